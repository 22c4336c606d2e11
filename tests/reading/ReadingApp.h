#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engagement/atlas/AtlasLogic.h"
#include "engagement/settlement/SettlementPanel.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/UIEventParams.h"
#include "framework/records/PictureBooks.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"
#include "platform/audio/AudioSource.h"
#include "reading/controller/BrenvikBook.h"
#include "support/HostBridgeDouble.h"

namespace folimo::test {

// The sticker album as the reading end sees it: the sticker ids it was given, 0 for none.
class RecordingAtlas : public AtlasLogic {
public:
    std::vector<int> given;
    void SetGetAtlas(std::shared_ptr<AtlasRecordResult> record) override {
        given.push_back(record && record->atlasResult ? record->atlasResult->atlasId : 0);
    }
};

// The app's scene with a host double, a recording sticker album and a record of the
// "ReadOver" flags sent.
class ReadingApp : public LoginApp {
protected:
    ReadingApp() {
        BrenvikBook::Instance()->SetSdkLogicImplement(&host);
        auto owned = std::make_unique<RecordingAtlas>();
        atlas = owned.get();
        LogicMgr::Instance().logicDic["folimo::AtlasLogic"] = std::move(owned);
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::ReadOver, BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) {
                if (auto* flag = dynamic_cast<const CommonBoolDataEventParams*>(p.get())) readOver.push_back(flag->boolData);
            }));
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::OPEN_UI, BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) {
                auto* open = dynamic_cast<const OpenUIEventParams*>(p.get());
                if (open && open->uiName == UILayoutConstants::SettlementName)
                    reportsAtSettlementOpen = Sent("/api/pb/operate/v4/record");
            }));
    }
    ~ReadingApp() override {
        if (BrenvikBook* book = BrenvikBook::Instance()) book->SetSdkLogicImplement(nullptr);
    }

    static BrenvikBook& controller() { return *BrenvikBook::Instance(); }
    static bool IsOpen(std::string_view name) { return UIManager::Instance()->FindUIByUiStack(name) != nullptr; }
    static bool WaitPanelOpen() { return IsOpen(UILayoutConstants::OpenBookWaitTipUIName); }
    static SettlementPanel* Settlement() {
        return dynamic_cast<SettlementPanel*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::SettlementName));
    }
    // The end-of-book page was handed the report's answer (and so started its chain).
    static int SettlementStarts() {
        const SettlementPanel* page = Settlement();
        return page && page->logic ? 1 : 0;
    }
    static bool MusicPlaying() {
        const SoundManager* sound = SoundManager::Instance();
        return sound && sound->sourceBgm && sound->sourceBgm->isPlaying();
    }
    static std::shared_ptr<PictureBooks> Book(const std::string& code, int bookType = PictureBooks::BOOK_TYPE_MIREL) {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = code;
        book->bookName = "N";
        book->bookType = bookType;
        return book;
    }
    // The requests sent to path so far.
    int Sent(std::string_view path) const {
        int n = 0;
        for (const auto& p : Paths()) n += p.starts_with(path);
        return n;
    }

    // The reader starts the host was asked for (the request headers ask it for the device id too).
    std::vector<std::string> ReaderStarts() const {
        std::vector<std::string> starts;
        for (const auto& call : host.calls)
            if (call.starts_with("StartReader(")) starts.push_back(call);
        return starts;
    }

    HostBridgeDouble host;
    RecordingAtlas* atlas = nullptr;
    std::vector<bool> readOver;
    int reportsAtSettlementOpen = -1;  // finished-book reports sent when the end-of-book page was asked for
};

}  // namespace folimo::test
