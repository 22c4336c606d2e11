/*
 * Exercises the sticker detail page and the pop-up for a newly gained sticker, both fed by an
 * album that each test describes in a few lines. Apply hands the album data to the app, OpenDetail
 * finds the sticker's category and taps its cell, and the tests then look at the page, at recorded
 * events, sounds and requests, and at the download queue. The HTTP answers are scripted and time
 * moves by frames, so the waits are repeatable. Records are cleared just before the step under
 * test, since opening panels leaves entries of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AtlasPanelsApp.h"
#include "engagement/atlas/ui/AtlasExplainUI.h"
#include "engagement/atlas/ui/AtlasGetUI.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/localization/LocalizationText.h"
#include "framework/records/DownLoadBook.h"
#include "net/cache/AudioDownloader.h"
#include "net/cache/CacheFileName.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/controller/DownloadInfo.h"
#include "support/HostBridgeDouble.h"

using namespace folimo;
using namespace folimo::test;
using namespace folimo::test::album;

namespace {

// The scripted answers, the request counts and the name of the cached file all derive from this
// one address.
constexpr const char* kVoice = "http://api.test/static/audio/atlas-1.mp3";

// A mono 16-bit WAV of n samples at 8 kHz: the voice the server sends.
std::string Wav(std::uint32_t samples) {
    std::string out;
    auto put = [&](std::uint32_t v, int bytes) {
        // Lowest byte first, as WAV wants it: 8000 is 0x1F40 and is written as 40 1F 00 00.
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    // The size after RIFF counts what follows it: 36 bytes of headers plus two bytes a sample.
    // 8000 samples give 36 + 16000 = 16036.
    out += "RIFF", put(36 + samples * 2, 4), out += "WAVE";
    // In order: a 16-byte format block, PCM, one channel, 8000 samples a second, 16000 bytes a
    // second (8000 x 2), two bytes a frame and 16 bits a sample.
    out += "fmt ", put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    out += "data", put(samples * 2, 4);
    // The two bytes written keep the low 16 bits, so the values climb in steps of 97 and wrap:
    // sample 676 would be 65572 and becomes 36.
    for (std::uint32_t i = 0; i < samples; ++i) put(i * 97, 2);
    return out;
}

std::shared_ptr<PictureBooks> Book(const std::string& code) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = code;
    // The name is built from the code so that a test can look for "Book MB1001" inside a longer
    // text.
    book->bookName = "Book " + code;
    return book;
}

class AtlasDetail : public AtlasPanels {
protected:
    // Null when the page is not open, which the tests also use to see that it has closed.
    AtlasExplainUI* Detail() { return ClassExtent::getPanel<AtlasExplainUI>(nullptr, UILayoutConstants::AtlasExplainUIName); }
    // Opens the album on the sticker's category and taps its cell.
    AtlasExplainUI* OpenDetail(int atlasId) {
        // An album left open by an earlier round is used again, so a loop over cases opens it once
        // unless a case closes it.
        AtlasUI* album = Album() ? Album() : OpenAlbum();
        RunFrames(2);  // an album answer just applied refills the page first
        // Finds the category by looking for the id in the album's data and switches to its index;
        // the cells on screen belong to one category at a time.
        for (std::size_t i = 0; i < album->AtlasData.size(); ++i)
            for (const auto& group : album->AtlasData[i].classifyList)
                for (const auto& s : *group.atlasList)
                    if (s->atlasId == atlasId) album->ChangeAtlas(static_cast<int>(i));
        RunFrames(1);  // the page is laid out before a finger finds the cell
        std::vector<AtlasItem*> cells;
        // Cells of the special page and of the common groups go into one list, so the search below
        // need not know which kind of page is showing.
        for (const auto& cell : album->SpecialPanel->AtlasItemes) cells.push_back(cell.get());
        for (const auto& group : album->CommonPanel->creatGrup)
            for (const auto& cell : group->itemList) cells.push_back(cell.get());
        // Cells may exist without data and are passed over. The result is null when no cell
        // carries the id or the finger does not reach it.
        for (AtlasItem* cell : cells)
            if (cell && cell->atItemData && cell->atItemData->atlasId == atlasId) {
                if (!ui::Tap(*cell->node())) return nullptr;
                RunFrames(1);
                return Detail();
            }
        return nullptr;
    }
    static bool Shown(const Node* n) { return n && n->activeSelf(); }
    template <class T>
    static bool Shown(const Ref<T>& c) {
        return c && c->node()->activeSelf();
    }
    // The page has two text fields, one for the server's wording and one for a localisation key.
    // The prefix shows which is visible, so a right text in the wrong field still fails.
    std::string GainText(AtlasExplainUI* page) {
        if (Shown(page->GetTextByData)) return "data: " + page->GetTextByData->text();
        return Shown(page->GetText) ? "key: " + page->GetText->KeyString : "none";
    }
};

TEST_F(AtlasDetail, TheInfoTextTellsHowToGainTheStickerOrThatItIsGained) {
    struct Case {
        const char* name;
        std::vector<ClassifyAtlas> album;
        int atlasId;
        std::string shows;
    };
    // Ids run on from the group's first, so index 3 is sticker 4. It stays ungained while up to
    // three are gained, which lets the tests vary the count without changing the sticker they
    // open.
    const auto common = [](int gained, std::string explain = "") {
        auto group = Group(1, 4, gained);
        (*group.atlasList)[3]->gainExplain = explain;
        return std::vector<ClassifyAtlas>{Kind(kCommon, 0, {group}), Kind(kSpecial, kEgg, {Group(20, 2, 0)})};
    };
    const auto eggs = [](int gained) { return std::vector<ClassifyAtlas>{Kind(kSpecial, kEgg, {Group(20, 3, gained)})}; };
    // The explanation is set here as well, although a rare treasure is expected to show a key and
    // not this text.
    const auto treasure = [](bool book) {
        auto group = Group(30, 1, 0);
        (*group.atlasList)[0]->gainExplain = "Read X";
        if (book) (*group.atlasList)[0]->pictureBook = Book("MB1001");
        return std::vector<ClassifyAtlas>{Kind(kSpecial, kRare, {group})};
    };
    // For a common sticker the key follows the number gained: 0, 1 and 2 give INFO_1, INFO_2 and
    // INFO_3, unless the server sent a text. A treasure without a book shows the key field with an
    // empty key.
    const Case cases[] = {
        {"common, none gained", common(0), 4, "key: STICKER_UNGAIN_INFO_1"},
        {"common, one gained", common(1), 4, "key: STICKER_UNGAIN_INFO_2"},
        {"common, two gained", common(2), 4, "key: STICKER_UNGAIN_INFO_3"},
        {"common with the server's text", common(1, "Read X"), 4, "data: Read X"},
        {"easter egg, none gained", eggs(0), 22, "key: STICKER_UNGAIN_INFO_4"},
        {"easter egg, one gained", eggs(1), 22, "key: STICKER_UNGAIN_INFO_5"},
        {"rare treasure with its book", treasure(true), 30, "key: STICKER_UNGAIN_INFO_6"},
        {"rare treasure without a book", treasure(false), 30, "key: "},
        {"gained", common(2), 1, "key: STICKER_GAINED_INFO_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.album);
        AtlasExplainUI* page = OpenDetail(c.atlasId);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(GainText(page), c.shows);
        // Taken from the sticker the page holds. Getting and sharing exclude each other, so one
        // flag decides both buttons.
        const bool gained = page->AtlasItemRef->atItemData->IsGet();
        EXPECT_EQ(Shown(page->GetBtn), !gained);
        EXPECT_EQ(Shown(page->ShareBtn), gained);
        EXPECT_EQ(page->TitleText->text(), "sticker " + std::to_string(c.atlasId));
        // The scripted count is seven times the id, 28 for sticker 4 and 154 for 22, so a number
        // kept from a sticker with another id is noticed.
        EXPECT_EQ(atlas().GetAltasReadPeopleNum(), c.atlasId * 7);
        // The page has to go before the next case, whose tap is meant for the album behind it.
        page->CloseUIDestroy();
        RunFrames(1);
    }
    const std::string treasureText = LocaliZationMgr::Get("STICKER_UNGAIN_INFO_6").first;
    Apply(treasure(true));
    OpenDetail(30);
    // Checks the finished text and not its key, because the book's name is filled in only when the
    // text is built.
    EXPECT_NE(Detail()->GetText->text().find("Book MB1001"), std::string::npos) << Detail()->GetText->text();
}

TEST_F(AtlasDetail, AGainedStickerOffersSharingWithTheRewardHintUntilTheRewardIsGranted) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded);
        Apply({Kind(kCommon, 0, {Group(1, 4, 1)})}, rewarded);
        AtlasExplainUI* page = OpenDetail(1);
        ASSERT_NE(page, nullptr);
        // The hint and the plain label take turns: the hint shows while the reward is open, the
        // label once it has been granted.
        EXPECT_EQ(Shown(page->ShareRewardHint.get()), !rewarded);
        EXPECT_EQ(Shown(page->ShareToFriends.get()), rewarded);
        EXPECT_FALSE(Shown(page->PlayAudioBtn)) << "no voice";
        ui::PressBack();
        RunFrames(2);
        EXPECT_EQ(Detail(), nullptr) << "the back key closes the page";
    }
    // With nothing gained there is nothing to share, so neither of the two may show, whatever the
    // reward's state.
    Apply({Kind(kCommon, 0, {Group(1, 4, 0)})});
    AtlasExplainUI* page = OpenDetail(2);
    EXPECT_FALSE(Shown(page->ShareRewardHint.get()));
    EXPECT_FALSE(Shown(page->ShareToFriends.get()));
}

// Adds a sticker with a voice and the means to watch it play. A test places a file at CachedVoice
// or scripts an answer before OpenVoiced, then reads the playing state from the page's flag and
// its images together.
class AtlasVoice : public AtlasDetail {
protected:
    AtlasExplainUI* OpenVoiced() {
        auto group = Group(1, 4, 1);
        (*group.atlasList)[0]->audioUrl = kVoice;
        Apply({Kind(kCommon, 0, {group})});
        return OpenDetail(1);
    }
    static std::filesystem::path CachedVoice() {
        // Built by the same naming function as the cache, so a file written here is the one the
        // page finds. The tests store WAV data under the .mp3 name, so the content has to decide
        // how it is decoded.
        return AudioDownloader::CacheFolder() / (CacheFileName(kVoice) + ".mp3");
    }
    void Tap(AtlasExplainUI* page) {
        ui::Tap(*page->PlayAudioBtn->node());
        // The three frames are part of the timing: at 60 frames a second they take 0.05 s, which
        // the wave test subtracts.
        RunFrames(3);
    }
    bool Playing(AtlasExplainUI* page) {
        // The flag and both images must agree; a page that changes its state but not its look does
        // not count as playing.
        return page->_audioIsPlay && Shown(page->PlayIngBtnImage) && !Shown(page->PlayBtnImage);
    }
    std::vector<bool> Waves(AtlasExplainUI* page) {
        // The two waves are the first two children of the playing image, in the order in which
        // they light up.
        const Node* playing = page->PlayIngBtnImage->node();
        return {playing->GetChild(0)->activeSelf(), playing->GetChild(1)->activeSelf()};
    }
};

TEST_F(AtlasVoice, ACachedVoicePlaysOnceThenThePageRests) {
    ASSERT_TRUE(Files::CreateDirectories(AudioDownloader::CacheFolder()));
    const std::string wav = Wav(8000);  // one second
    ASSERT_TRUE(Files::WriteBytes(CachedVoice(), std::vector<std::uint8_t>(wav.begin(), wav.end())));
    AtlasExplainUI* page = OpenVoiced();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Shown(page->PlayAudioBtn));
    // Opening the panels may make sounds of its own, and those would end the wait below at once.
    ForgetSounds();
    Tap(page);
    ASSERT_TRUE(RunFramesUntil([&] { return !Sounds().empty(); }, 5));
    EXPECT_TRUE(Playing(page));
    EXPECT_EQ(Requests("/static/audio/atlas-1.mp3"), 0) << "the cache served it";
    // The clip lasts 8000 / 8000 = 1 second, so 1.2 seconds take the page past its end.
    Advance(1.2);
    EXPECT_FALSE(page->_audioIsPlay) << "the clip's end rests the page";
    EXPECT_TRUE(Shown(page->PlayBtnImage));
    // Still one sound after the end, so the voice did not start over.
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(AtlasVoice, AVoiceNotCachedIsFetchedOnceAndOnlyItsOwnArrivalPlays) {
    // The answer is held back so that the page is still waiting after the tap's three frames and
    // five more.
    Answer("/static/audio/atlas-1.mp3", ScriptedHttpClient::Answer::Reply(200, Wav(16000)).After(20));
    AtlasExplainUI* page = OpenVoiced();
    ASSERT_NE(page, nullptr);
    ForgetSounds();
    Tap(page);
    RunFrames(5);
    EXPECT_TRUE(Playing(page)) << "the playing look while the voice loads";
    // The event goes to every listener, so the page has to compare the address with its own before
    // it plays the clip.
    BrenvikEventManager::Instance().SendEventMessage(
        BrenvikEventName::AudioDownloadSuccess,
        std::make_shared<AudioLoadOverEventParams>(AudioClip::Create("other", std::vector<std::int16_t>(100), 1, 1000),
                                                   "http://api.test/static/audio/other.mp3"));
    EXPECT_TRUE(Sounds().empty()) << "another sticker's voice";
    ASSERT_TRUE(RunFramesUntil([&] { return !Sounds().empty(); }, 5));
    EXPECT_EQ(Requests("/static/audio/atlas-1.mp3"), 1);
    // The page keeps the clip it received, and the file goes into the cache as well.
    EXPECT_NE(page->_audioClip, nullptr);
    EXPECT_TRUE(Files::Exists(CachedVoice())) << "kept for the next opening";
}

TEST_F(AtlasVoice, TheButtonRestsASecondAfterATapAndTheWavesStepWhilePlaying) {
    // Without an answer no clip starts or ends, so the waves and the button are the only things
    // that change with time.
    Answer("/static/audio/atlas-1.mp3", ScriptedHttpClient::Answer::NoAnswer());
    AtlasExplainUI* page = OpenVoiced();
    ASSERT_NE(page, nullptr);
    Tap(page);
    ASSERT_TRUE(Playing(page));
    EXPECT_FALSE(page->PlayAudioBtn->interactable());
    EXPECT_EQ(Waves(page), (std::vector<bool>{false, false}));
    // The tap already took 0.05 s, so this ends at about 0.31 s, just past the first step at 0.3.
    // The next two waits end near 0.61 and 0.91, and the waves go from none to one, two and none
    // again.
    Advance(0.3 - 3 / 60.0 + 0.01);
    EXPECT_EQ(Waves(page), (std::vector<bool>{true, false}));
    Advance(0.3);
    EXPECT_EQ(Waves(page), (std::vector<bool>{true, true}));
    Advance(0.3);
    EXPECT_EQ(Waves(page), (std::vector<bool>{false, false}));
    // At about 0.91 s the button is still resting. The tap's frames bring the time to 0.96 and the
    // next wait to about 1.16, past the second.
    Tap(page);
    EXPECT_TRUE(Playing(page)) << "a second tap within a second is not taken";
    Advance(0.2);
    ASSERT_TRUE(page->PlayAudioBtn->interactable());
    Tap(page);
    EXPECT_FALSE(page->_audioIsPlay);
    EXPECT_TRUE(Shown(page->PlayBtnImage));
    const auto rest = Waves(page);
    Advance(1);
    // The two states are compared with each other and not with a fixed pattern, since a stop may
    // catch the waves at any step.
    EXPECT_EQ(Waves(page), rest) << "the waves stop with the playing state";
}

TEST_F(AtlasVoice, ClosingThePageWhilePlayingStopsTheVoiceAndTheListening) {
    ASSERT_TRUE(Files::CreateDirectories(AudioDownloader::CacheFolder()));
    // Ten seconds of sound, so the silence after the close comes from the close and not from the
    // clip's end.
    const std::string wav = Wav(80000);
    ASSERT_TRUE(Files::WriteBytes(CachedVoice(), std::vector<std::uint8_t>(wav.begin(), wav.end())));
    AtlasExplainUI* page = OpenVoiced();
    Tap(page);
    ASSERT_TRUE(RunFramesUntil([&] { return !output().Sounding().empty(); }, 5));
    page->CloseUIDestroy();
    RunFrames(2);
    EXPECT_TRUE(output().Sounding().empty());
}

TEST_F(AtlasDetail, GetNowLeadsARareTreasureToItsBookAndCloseTheAlbum) {
    struct Case {
        const char* name;
        bool treasure, onDevice, listFull;
        std::vector<std::string> opened;  // panels asked for after the tap, but for an opened book's
        bool opensBook, queues;
    };
    // Stands in for the host side that the book controller calls. The controller holds a plain
    // pointer to this local object, so it is cleared at the end of the test.
    HostBridgeDouble host;
    BrenvikBook::Instance()->SetSdkLogicImplement(&host);
    // The book opened last: opening it leaves tips of its own open.
    const Case cases[] = {
        {"the list is full", true, false, true, {std::string(UILayoutConstants::CommonSingleOkTipName)}, false, false},
        {"to download", true, false, false, {std::string(UILayoutConstants::BookDownWaitName)}, false, true},
        {"a common sticker", false, false, false, {}, false, false},
        {"on the device", true, true, false, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = Group(30, 1, 0);
        (*group.atlasList)[0]->pictureBook = Book("MB1002");
        (*group.atlasList)[0]->pictureBook->bookType = 1;  // own-made: queued by the open rules
        // The case that is no treasure uses the egg kind but keeps the book, so it is the kind and
        // not the book that decides whether the button leads on.
        Apply({Kind(kSpecial, c.treasure ? kRare : kEgg, {group})});
        auto& catalogue = LoadBookDataMgr::Instance();
        catalogue.DownloadBooks.clear();
        if (c.onDevice) {
            // A record with the book's code in the catalogue is what makes the book count as being
            // on the device.
            DownLoadBook record;
            record.bookCode = "MB1002";
            catalogue.DownloadBooks.push_back(record);
        }
        BrenvikBook* books = BrenvikBook::Instance();
        ASSERT_NE(books, nullptr);
        // The controller is a singleton and would carry the jobs of one case into the next.
        books->downloadQueue.clear();
        if (c.listFull)
            for (int i = 0; i < 6; ++i) {
                auto job = std::make_shared<DownloadInfo>();
                job->bookItemData = Book("Q" + std::to_string(i));
                job->working = true;  // taken already: the controller starts nothing
                books->downloadQueue.push_back(std::move(job));
            }
        AtlasExplainUI* page = OpenDetail(30);
        ASSERT_NE(page, nullptr);
        // The book is held here because the button closes the page, after which the page may no
        // longer be read.
        const auto book = page->AtlasItemRef->atItemData->pictureBook;
        // Cleared after the page has opened, so the records below hold nothing but the effects of
        // the button.
        bus().opened.clear();
        bus().events.clear();
        RecordedAnalytics().events.clear();
        host.calls.clear();
        page->BtnEventGetNow();
        // The storage question is put once when a book is to be queued and not at all in the other
        // cases.
        const bool storageAsked = std::ranges::count(host.calls, "GetDeviceMemorey()") == 1;
        EXPECT_EQ(storageAsked, c.queues);
        // The test gives the host's answer itself; the book is expected in the queue only after
        // it.
        if (storageAsked) books->SDKCallGetMemory("64GB", "12GB");
        RunFrames(3);
        ASSERT_FALSE(AnalyticsEventTexts().empty());
        EXPECT_EQ(AnalyticsEventTexts()[0], "Click get pokedex button {}");
        if (!c.opensBook) EXPECT_EQ(bus().OpenedNames(), c.opened);
        EXPECT_EQ(bus().Count(BrenvikEventName::FeedToRead), c.opensBook ? 1 : 0);
        EXPECT_EQ(books->FindDownloadInfo("MB1002") != nullptr, c.queues) << "queued after the storage check";
        EXPECT_EQ(book->_downloader != nullptr, c.queues);
        // The waiting panel must get the same book object, so that progress noted on it is seen by
        // both.
        if (c.queues) EXPECT_EQ(*As<std::shared_ptr<PictureBooks>>(bus().opened.back()->data), book);
        EXPECT_EQ(Detail(), nullptr);
        EXPECT_FALSE(IsOpen(UILayoutConstants::AtlasUIName)) << "the album is hidden";
        // The panels are closed and the queue emptied by hand, so the next case starts with the
        // album reachable by a tap.
        ClassExtent::closeUI(nullptr, UILayoutConstants::CommonSingleOkTipName, false);
        ClassExtent::closeUI(nullptr, UILayoutConstants::BookDownWaitName, false);
        books->downloadQueue.clear();
        RunFrames(1);
    }
    BrenvikBook::Instance()->SetSdkLogicImplement(nullptr);
}

TEST_F(AtlasDetail, ShareOpensTheShareCardForAnAccountAndTheSignUpPromptForAGuest) {
    // All four are gained, so sharing is offered and the account's status alone decides what
    // opens.
    Apply({Kind(kCommon, 0, {Group(1, 4, 4)})});
    for (int status : {1, 0}) {
        SCOPED_TRACE(status);
        UserMgr::Instance().UserEntity.status = status;
        AtlasExplainUI* page = OpenDetail(2);
        ASSERT_NE(page, nullptr);
        bus().opened.clear();
        page->BtnEventShare();
        ASSERT_EQ(bus().opened.size(), 1u);
        const auto& open = *bus().opened[0];
        if (status == 1) {
            EXPECT_EQ(open.uiName, UILayoutConstants::ShareShotUIName);
            // The card receives the very sticker object of the page, not an equal copy.
            EXPECT_EQ(*As<std::shared_ptr<AtlasResult>>(open.data), page->AtlasItemRef->atItemData);
        } else {
            EXPECT_EQ(open.uiName, UILayoutConstants::RegisterShareTipName);
        }
        // Both the opened panel and the page have to go, or they would cover the album when the
        // next round taps a cell.
        ClassExtent::closeUI(nullptr, open.uiName, false);
        page->CloseUIDestroy();
        RunFrames(1);
    }
}

// Opens the pop-up by itself, without the reading that would lead to it. A sticker has to be
// gained first, since the pop-up takes the newest gained one from the atlas logic.
class AtlasGainPopUp : public AtlasPanels {
protected:
    AtlasGetUI* OpenPopUp() {
        ClassExtent::openUI(nullptr, UILayoutConstants::AtlasGetUIPath, UILayoutConstants::AtlasGetUIName);
        RunFrames(1);
        return ClassExtent::getPanel<AtlasGetUI>(nullptr, UILayoutConstants::AtlasGetUIName);
    }
};

TEST_F(AtlasGainPopUp, TheStickerIsRevealedOnlyOnceItsPictureIsIn) {
    // 4 x 4 pixels with four bytes each make the 64 bytes.
    const auto png = EncodePng(ImageData{4, 4, std::vector<std::uint8_t>(64, 200)});
    // The delay leaves a stretch in which the pop-up is open but its picture is not in, which is
    // what the first checks need.
    Answer("/static/atlas/5.png", ScriptedHttpClient::Answer::Reply(200, std::string(png.begin(), png.end())).After(10));
    Apply({Kind(kCommon, 0, {Group(5, 4, 0)})});
    Gain(5);
    ForgetSounds();
    AtlasGetUI* popUp = OpenPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->_atlasResult, atlas().GetNewAtlasResult());
    // Animation and sound both wait for the picture; they must not run over an empty frame.
    EXPECT_FALSE(popUp->ShouJiAnim->node()->activeSelf());
    EXPECT_TRUE(Sounds().empty());
    ASSERT_TRUE(RunFramesUntil([&] { return popUp->ShouJiAnim->node()->activeSelf(); }, 5));
    EXPECT_NE(popUp->AtlasImage->sprite(), nullptr);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"heart_get"});
    EXPECT_EQ(CurrentAnimation(popUp->ShouJiAnim), "animation1");
    // A second is enough for the first animation to end and hand over to the second, which then
    // loops.
    Advance(1);
    const auto track = popUp->ShouJiAnim->animationState().GetCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->animationName, "animation2");
    EXPECT_TRUE(track->loop);
    EXPECT_NE(popUp->GetText->text().find("sticker 5"), std::string::npos) << popUp->GetText->text();
}

TEST_F(AtlasGainPopUp, ItsButtonsLeadToTheAlbumOrOnInTheRewardChain) {
    Apply({Kind(kCommon, 0, {Group(5, 4, 0)})});
    Gain(5);
    // Opened beneath the pop-up to show that going to the album closes it as well.
    ClassExtent::openUI(nullptr, UILayoutConstants::SettlementPath, UILayoutConstants::SettlementName);
    RunFrames(1);
    AtlasGetUI* popUp = OpenPopUp();
    ASSERT_NE(popUp, nullptr);
    // Cleared once here and not again, so the counts below add up over both ways out.
    bus().events.clear();
    popUp->BtnEventOpenAtlasUIBtn();
    RunFrames(2);
    EXPECT_TRUE(IsOpen(UILayoutConstants::AtlasUIName));
    EXPECT_FALSE(IsOpen(UILayoutConstants::AtlasGetUIName));
    EXPECT_FALSE(IsOpen(UILayoutConstants::SettlementName));
    EXPECT_EQ(bus().Count(BrenvikEventName::CloseAtlasGetUI), 0) << "the album's close goes on with the chain";
    // The event held back when the album opened is sent now, so the reward chain goes on once and
    // not twice.
    Album()->CloseBtnClick();
    RunFrames(1);
    EXPECT_EQ(bus().Count(BrenvikEventName::CloseAtlasGetUI), 1);

    popUp = OpenPopUp();
    ASSERT_NE(popUp, nullptr);
    popUp->BtnEventCloseBtn();
    RunFrames(1);
    EXPECT_FALSE(IsOpen(UILayoutConstants::AtlasGetUIName));
    // One from the album's close above and one from closing the pop-up directly.
    EXPECT_EQ(bus().Count(BrenvikEventName::CloseAtlasGetUI), 2);
}

}  // namespace
