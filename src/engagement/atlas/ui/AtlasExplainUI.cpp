/*
 * Fills the detail page of one sticker from the album cell that opened it and handles its buttons.
 * InitUI copies the sticker and category out of the cell, and the later methods work from those
 * copies. Voice playback runs from BtnEventPlayAudio to PlayHeld, directly when a clip is held,
 * else through FindVoice, which reads the cached file or starts a download that ends in
 * OnAudioDownloaded. _audioIsPlay records that the voice is wanted, even before a clip exists, so
 * a late clip plays only if the user has not stopped it. UnRegisterEventMessage ends the waves,
 * the listening and the sound.
 */
#include "engagement/atlas/ui/AtlasExplainUI.h"

#include "engagement/atlas/AtlasLogic.h"
#include "engagement/atlas/ui/AtlasItem.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/localization/LocalizationText.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/cache/AudioClipData.h"
#include "net/cache/AudioDownloader.h"
#include "net/cache/DownLoaderMgr.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/rules/BookReadRulesModel.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AtlasExplainUI);
// Nothing here calls these handlers directly; they are registered so that the layout's buttons can
// reach them.
FOLIMO_REGISTER_UI_ACTION(AtlasExplainUI, BtnEventGetNow);
FOLIMO_REGISTER_UI_ACTION(AtlasExplainUI, BtnEventShare);
FOLIMO_REGISTER_UI_ACTION(AtlasExplainUI, BtnEventPlayAudio);
FOLIMO_REGISTER_UI_ACTION(AtlasExplainUI, CloseBtnClick);

namespace {
// The variable exists for its initializer, which registers the fields during static
// initialization.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AtlasExplainUI>("AtlasExplainUI")
        .Field("atlasIcon", &AtlasExplainUI::atlasIcon)
        .Field("GetText", &AtlasExplainUI::GetText)
        .Field("GetTextByData", &AtlasExplainUI::GetTextByData)
        .Field("TitleText", &AtlasExplainUI::TitleText)
        .Field("AtlasExplainText", &AtlasExplainUI::AtlasExplainText)
        .Field("GetBtn", &AtlasExplainUI::GetBtn)
        .Field("ShareBtn", &AtlasExplainUI::ShareBtn)
        .Field("PlayAudioBtn", &AtlasExplainUI::PlayAudioBtn)
        .Field("PlayBtnImage", &AtlasExplainUI::PlayBtnImage)
        .Field("PlayIngBtnImage", &AtlasExplainUI::PlayIngBtnImage)
        .Field("ShareRewardHint", &AtlasExplainUI::ShareRewardHint)
        .Field("ShareToFriends", &AtlasExplainUI::ShareToFriends);
    return true;
}();

constexpr std::string_view kGained = "STICKER_GAINED_INFO_1";
constexpr std::string_view kUngained[] = {"STICKER_UNGAIN_INFO_1", "STICKER_UNGAIN_INFO_2", "STICKER_UNGAIN_INFO_3",
                                          "STICKER_UNGAIN_INFO_4", "STICKER_UNGAIN_INFO_5", "STICKER_UNGAIN_INFO_6"};

AtlasLogic* Atlas() { return LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>(); }
// Registering and unregistering both build their handle here, so they name the same method and
// object.
BrenvikEventHandle AudioHandle(AtlasExplainUI* self) {
    return BrenvikEventHandle::Of<&AtlasExplainUI::OnAudioDownloaded>(self);
}
void Event(std::string_view name) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(name);
}
template <class T>
void SetShown(const Ref<T>& target, bool shown) {
    if (T* t = target.get()) {
        if constexpr (std::is_same_v<T, Node>)
            t->SetActive(shown);
        else
            t->node()->SetActive(shown);
    }
}
void ShowChild(const Ref<Image>& image, std::size_t index, bool shown) {
    // The index check lets a layout with fewer children pass without an out-of-range access.
    if (Image* i = image.get(); i && index < i->node()->childCount()) i->node()->GetChild(index)->SetActive(shown);
}
}  // namespace

void AtlasExplainUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // The page expects a boxed Ref to a cell; with other data, a destroyed cell or a cell without
    // a sticker it returns before filling anything.
    const auto* item = As<Ref<AtlasItem>>(data);
    AtlasItem* cell = item ? item->get() : nullptr;
    if (!cell || !cell->atItemData) return;
    AtlasItemRef = cell;
    // The sticker is shared and the category copied, so the page does not depend on the cell,
    // which a refill of the album page can delete.
    sticker_ = cell->atItemData;
    category_ = cell->ClassifyResultm;
    // A clip left from an earlier sticker would otherwise be played for this one.
    _audioClip = nullptr;
    Event(AmplitudeEventName::OpenAtlasEx);
    AtlasLogic* atlas = Atlas();
    if (atlas) atlas->SetCurrentAltas(sticker_);

    if (Image* icon = atlasIcon.get()) {
        // The picture is taken from the cell as it is now; nothing here loads it or waits for it.
        icon->SetSprite(cell->AtlasIconCai ? cell->AtlasIconCai->sprite() : nullptr);
        // Without its picture the image would draw as a plain square.
        icon->color = icon->sprite() ? Color::white() : Color::clear();
    }
    if (Text* title = TitleText.get()) title->SetText(sticker_->atlasName.value_or(""));
    if (Text* about = AtlasExplainText.get()) about->SetText(sticker_->atlasExplain.value_or(""));

    const bool gained = sticker_->IsGet();
    // An ungained sticker shows only the get button. A gained one shows the share button with
    // either the reward hint or, once the first share was rewarded, the plain share text. Without
    // album data it counts as not rewarded, so the hint shows.
    const bool rewarded = atlas && atlas->AtlasData && atlas->AtlasData->rewardsFlag;
    SetShown(GetBtn, !gained);
    SetShown(ShareBtn, gained);
    SetShown(ShareToFriends, gained && rewarded);
    SetShown(ShareRewardHint, gained && !rewarded);
    SetShown(PlayAudioBtn, !AudioUrl().empty());
    SetPlaying(false);
    SetGetText();
}

std::string AtlasExplainUI::AudioUrl() const { return sticker_ ? sticker_->audioUrl.value_or("") : ""; }

void AtlasExplainUI::SetGetText() {
    // Both texts start hidden, because each path below shows at most one of them.
    SetShown(GetText, false);
    SetShown(GetTextByData, false);
    if (!sticker_) return;
    std::string_view key;
    const std::string explain = sticker_->gainExplain.value_or("");
    const bool treasure = category_.specialType == ClassifyAtlas::SpecialRareTreasure;
    const AtlasLogic* atlas = Atlas();
    if (sticker_->IsGet()) {
        key = kGained;
    } else if (treasure) {
        // A treasure names the book that gains it, whatever the server wrote.
        key = sticker_->pictureBook ? kUngained[5] : std::string_view{};
    } else if (!explain.empty()) {
        // The server's own wording goes into the plain text and returns, so the localized text
        // stays hidden.
        if (Text* byData = GetTextByData.get()) {
            byData->SetText(explain);
            byData->node()->SetActive(true);
        }
        return;
    } else if (category_.form == ClassifyAtlas::FormCommon) {
        const int common = atlas ? atlas->GetAtlasCountDefault : 0;
        // The hint changes with the stickers gained in common categories: 0 gives
        // STICKER_UNGAIN_INFO_1, 1 gives INFO_2, and 2 or more give INFO_3.
        key = kUngained[common <= 0 ? 0 : common == 1 ? 1 : 2];
    } else if (category_.specialType == ClassifyAtlas::SpecialEasterEgg) {
        // Without a gained easter egg the key is STICKER_UNGAIN_INFO_4; from the first one on it
        // is INFO_5.
        key = kUngained[atlas && atlas->GetAtlasCountCaiDan > 0 ? 4 : 3];
    }
    if (LocalizationText* text = GetText.get()) {
        text->node()->SetActive(true);
        text->SetKey(std::string(key));
    }
}

void AtlasExplainUI::BtnEventPlayAudio() {
    Event(AmplitudeEventName::Clickplayaudiobutton);
    if (Button* button = PlayAudioBtn.get()) {
        // The button is locked for kVoiceButtonLock, one second, so quick taps cannot start and
        // stop the voice in a row.
        button->SetInteractable(false);
        UnlockVoiceButton(Ct()).Forget();
    }
    // A press while the voice is wanted means stop, also when its clip is still being read or
    // downloaded.
    if (_audioIsPlay) {
        SetPlaying(false);
        if (SoundManager* sound = SoundManager::Instance()) sound->StopClip();
        return;
    }
    // This is set before the clip is looked for, because FindVoice and OnAudioDownloaded check it
    // to decide whether to play.
    SetPlaying(true);
    if (_audioClip)
        PlayHeld();
    else
        FindVoice(Ct()).Forget();
}

Task<> AtlasExplainUI::UnlockVoiceButton(CancellationToken ct) {
    co_await Delay(kVoiceButtonLock, ct);
    if (Button* button = PlayAudioBtn.get()) button->SetInteractable(true);
}

Task<> AtlasExplainUI::FindVoice(CancellationToken ct) {
    const std::string url = AudioUrl();
    // The cache names a voice by its whole address, never by server text.
    const AudioClipData voice(url, AudioType::MPEG);
    auto clip = co_await AudioDownloader::ReadAudioClipFromFile(voice.fileName + AudioDownloader::GetSuffix(voice),
                                                                 AudioType::MPEG);
    // The page may have closed or been given another sticker during the read, so the address is
    // compared again before the clip is kept.
    if (ct.IsCancellationRequested() || url != AudioUrl()) co_return;
    if (clip) {
        _audioClip = std::move(clip);
        // After a stop during the read the clip is still kept, and the next press plays it at
        // once.
        if (_audioIsPlay) PlayHeld();
        co_return;
    }
    // Listening starts before the download, so even a quick finish is heard. The flag prevents a
    // second registration when the user stops and presses again while the download runs.
    if (!listening_) {
        listening_ = true;
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::AudioDownloadSuccess, AudioHandle(this));
    }
    if (auto* downloader = DownLoaderMgr::Instance().GetDownLoader<AudioDownloader>())
        downloader->StartDownload(std::make_shared<AudioClipData>(url, AudioType::MPEG));
}

void AtlasExplainUI::OnAudioDownloaded(const EventParamsPtr& params) {
    const auto* done = dynamic_cast<const AudioLoadOverEventParams*>(params.get());
    // The event may be about another voice, so only a clip with this sticker's address is taken,
    // and only while none is held.
    if (!done || done->url != AudioUrl() || _audioClip || !done->audioClip) return;
    _audioClip = done->audioClip;
    // The clip is now held for later presses, so no further event is needed.
    StopListening();
    if (_audioIsPlay) PlayHeld();
}

void AtlasExplainUI::PlayHeld() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // The callback holds a Ref rather than a bare pointer, because the page can be gone when the
    // sound ends.
    sound->PlayClipByRes(_audioClip, false, 1, [page = Ref<AtlasExplainUI>(this)] {
        if (page) page->SetPlaying(false);
    });
}

void AtlasExplainUI::SetPlaying(bool playing) {
    _audioIsPlay = playing;
    SetShown(PlayBtnImage, !playing);
    SetShown(PlayIngBtnImage, playing);
    // The previous wave loop is cancelled on every change, so two loops never drive the same
    // images; the new loop needs a fresh source.
    waves_.Cancel();
    waves_ = CancellationTokenSource();
    if (playing) Waves(waves_.Token()).Forget();
}

Task<> AtlasExplainUI::Waves(CancellationToken ct) {
    ShowChild(PlayIngBtnImage, 0, false);
    ShowChild(PlayIngBtnImage, 1, false);
    // With kWaveStep at 0.3, the first wave shows after 0.3 seconds, both after 0.6 and none after
    // 0.9, then the cycle repeats. The loop has no exit of its own and relies on its token being
    // cancelled.
    constexpr bool kSteps[3][2] = {{true, false}, {true, true}, {false, false}};
    for (;;)
        for (const auto& step : kSteps) {
            co_await Delay(kWaveStep, ct);
            ShowChild(PlayIngBtnImage, 0, step[0]);
            ShowChild(PlayIngBtnImage, 1, step[1]);
        }
}

void AtlasExplainUI::StopListening() {
    if (!listening_) return;
    listening_ = false;
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::AudioDownloadSuccess, AudioHandle(this));
}

void AtlasExplainUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    waves_.Cancel();
    StopListening();
    // The sound is stopped only if this page wanted it, so closing a silent page does not cut off
    // another sound. The flag is cleared directly, without touching the images.
    if (_audioIsPlay) {
        _audioIsPlay = false;
        if (SoundManager* sound = SoundManager::Instance()) sound->StopClip();
    }
}

void AtlasExplainUI::BtnEventGetNow() {
    Event(AmplitudeEventName::Clickgetpokedexbutton);
    const auto book = sticker_ ? sticker_->pictureBook : nullptr;
    const bool treasure =
        category_.form == ClassifyAtlas::FormSpecial && category_.specialType == ClassifyAtlas::SpecialRareTreasure;
    // Without a treasure's book there is nothing to open, so the album is closed along with this
    // page.
    if (!treasure || !book) {
        ClassExtent::closeUI(this, UILayoutConstants::AtlasUIName, true);
        CloseUIDestroy();
        return;
    }
    BrenvikBook* books = BrenvikBook::Instance();
    // A downloaded book goes straight to reading. Otherwise a full download list only shows a tip,
    // and with room in the list the download starts and the waiting page opens.
    if (LoadBookDataMgr::Instance().CheckDownLoad(book->bookCode.value_or(""))) {
        BookReadRulesModel::Instance().ReadBookClick(true, book, nullptr);
    } else if (books && books->DownloadListIsFull()) {
        CommonToastTool::OpenSingleBtnTip(std::string(ToastConstants::Downloading), nullptr);
    } else {
        // The downloader is kept on the shared book record and made only when absent, so an
        // existing one is not replaced. It must be there before ReadBookClick and the waiting page
        // get the book.
        if (!book->_downloader) book->_downloader = std::make_shared<QuarnBookDownloader>(book);
        BookReadRulesModel::Instance().ReadBookClick(false, book, nullptr);
        ClassExtent::openUI(this, UILayoutConstants::BookDownWait, UILayoutConstants::BookDownWaitName, MakeBox(book));
    }
    CloseUIDestroy();
    ClassExtent::closeUI(this, UILayoutConstants::AtlasUIName, true);
}

void AtlasExplainUI::BtnEventShare() {
    Event(AmplitudeEventName::Clickgosharebutton);
    // Only account users reach the share page, which receives the sticker; others get the
    // registration tip instead.
    if (UserMgr::Instance().IsAccountUser())
        ClassExtent::openUI(this, UILayoutConstants::ShareShotUI, UILayoutConstants::ShareShotUIName, MakeBox(sticker_));
    else
        ClassExtent::openUI(this, UILayoutConstants::RegisterShareTipUI, UILayoutConstants::RegisterShareTipName);
}

void AtlasExplainUI::CloseBtnClick() { CloseUIDestroy(); }

void AtlasExplainUI::Update() {
    // Escape closes the page like its close button, but not while the page is paused.
    if (!IsUiPause() && Input::GetKeyDown(KeyCode::Escape)) CloseUIDestroy();
}

}  // namespace folimo
