#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/main/MainUI.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/AppSceneApp.h"
#include "support/HomeStandInAssets.h"

namespace folimo::test {

// Class assignments the test sets by hand; a reload only counts.
class HandStudents : public StudentLogic {
public:
    int assignmentReloads = 0;
    Task<> GetStudentAssignment(bool) override {
        ++assignmentReloads;
        co_return;
    }
};

inline std::shared_ptr<Sprite> Picture(int size) {
    return Sprite::Create(Texture2D::Create(ImageData{size, size, std::vector<std::uint8_t>(size * size * 4, 200)}));
}

// The shipped home screen and tiles with scripted HTTP and a manual clock at 1920 x 1080.
class HomeApp : public StandInAssets, public AppSceneApp {
protected:
    static constexpr std::string_view kHost = "http://api.test";

    HomeApp()
        : StandInAssets({"Test/HomeNeighbour.json"}),
          AppSceneApp(root()) {
        Screen::SetResolution(1920, 1080);
        rt().mutableSettings().Set("url_host", std::string(kHost));
        http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt()));
        // The check-in button asks for today's status: by default the reward is claimed.
        CheckinStatus(ScriptedHttpClient::Answer::Reply(200, R"({"code":200,"data":{"checkinStatus":2}})"));
        auto owned = std::make_unique<HandStudents>();
        students = owned.get();
        LogicMgr::Instance().logicDic["folimo::StudentLogic"] = std::move(owned);
    }
    ~HomeApp() override { Shutdown(); }

    // The catalogue takes reply as its home reply; "" leaves it without one.
    void HomeReply(const std::string& reply) {
        if (!reply.empty()) {
            http->Replace(HttpMethod::Get, std::string(kHost) + "/api/pb/home/info/all",
                          ScriptedHttpClient::Answer::Reply(200, reply));
            Task<> load = LoadBookDataMgr::Instance().GetMainUIAllData();
            for (int i = 0; i < 60 && !load.IsCompleted(); ++i) RunFrames(1);
        }
        RequestUtil::Instance().SetDataOk(RequestUtil::KMainUIAllDataOk, true);
    }
    void CheckinStatus(ScriptedHttpClient::Answer answer) {
        http->Replace(HttpMethod::Post, std::string(kHost) + "/api/pb/checkin/user/status", std::move(answer));
    }
    static void OpsIn() { RequestUtil::Instance().SetDataOk(RequestUtil::KOpsConfigurationOk, true); }

    MainUI* OpenHome() {
        ClassExtent::openUI(this, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
        return MainUI::Instance();
    }
    // Frames of 10 ms until the home screen is ready (at most 30 s of frame time).
    bool RunUntilReady() {
        for (int i = 0; i < 3000; ++i) {
            if (MainUI::Instance() && MainUI::Instance()->MainuiIsReady) return true;
            RunFrames(1, 0.01);
        }
        return false;
    }
    // Opened, filled and the pager's points computed.
    MainUI* ReadyHome(const std::string& reply) {
        HomeReply(reply);
        OpsIn();
        MainUI* home = OpenHome();
        if (!RunUntilReady()) return nullptr;
        Advance(0.6, 0.01);
        return home;
    }

    // The catalogue holds a picture for the address, as after its download.
    static std::shared_ptr<Sprite> Loaded(const std::string& url, int size = 8) {
        auto icon = std::make_shared<BookIcon>(url);
        icon->sprite = Picture(size);
        LoadBookDataMgr::Instance().dicSprite[url] = icon;
        return icon->sprite;
    }
    // The catalogue's report of the address's finished download.
    static void Downloaded(const std::string& url) {
        auto params = std::make_shared<IconDownLoadOverParams>();
        params->bookIcon = LoadBookDataMgr::Instance().dicSprite.at(url);
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::IconOneDownloadSuccess, params);
    }

    static std::vector<Node*> Children(const Ref<RectTransform>& parent) {
        return parent ? parent->node()->Children() : std::vector<Node*>{};
    }
    static std::vector<std::string> Names(const std::vector<Node*>& nodes) {
        std::vector<std::string> names;
        for (const Node* n : nodes) names.push_back(n->name());
        return names;
    }

    ScriptedHttpClient* http = nullptr;
    HandStudents* students = nullptr;
};

}  // namespace folimo::test
