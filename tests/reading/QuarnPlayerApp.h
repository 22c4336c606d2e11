#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"
#include "net/session/UserMgr.h"
#include "platform/audio/MicrophoneRecorder.h"
#include "platform/device/MicrophonePermission.h"
#include "platform/json/Json.h"
#include "platform/webview/ScriptedWebPage.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/player/QuarnUtil.h"
#include "reading/player/QuarnWebView.h"
#include "support/HomeStandInAssets.h"

namespace folimo::test {

// Which host the player layout carries: the scheme one ships, the bridge one stands in for it.
enum class PlayerHost { Scheme, Bridge };

inline std::string HostName(const testing::TestParamInfo<PlayerHost>& info) {
    return info.param == PlayerHost::Scheme ? "SchemeHost" : "BridgeHost";
}

// The app's scene against scripted answers, with the player layout of the host asked for, a
// scripted microphone and permission, and a record of the "ReadOver" flags sent.
class QuarnPlayerApp : public StandInAssets, public LoginApp {
protected:
    static constexpr const char* kIsLike = "/api/pb/mybooks/user/islike";
    static constexpr const char* kLike = "/api/pb/mybooks/user/like";
    static constexpr const char* kUnlike = "/api/pb/mybooks/user/like/remove";
    static constexpr const char* kReadingStart = "/api/pb/mybooks/user/reading/v2";
    static constexpr const char* kExit = "/api/pb/mybooks/user/reading/close";
    static constexpr const char* kFinished = "/api/pb/operate/v4/record";

    explicit QuarnPlayerApp(PlayerHost host = PlayerHost::Scheme)
        : StandInAssets({},
                        host == PlayerHost::Bridge ? std::initializer_list<Replacement>{{"QuarnTest/QuarnPlayerAlt.json",
                                                                                          "QuarnPrefab/QuarnPlayer2.json"}}
                                                   : std::initializer_list<Replacement>{}),
          LoginApp(StandInAssets::root()),
          host(host) {
        permission = &static_cast<ScriptedPermission&>(
            rt().InstallService<MicrophonePermission>(std::make_unique<ScriptedPermission>()));
        BrenvikEventManager::Instance().RegisterEventMessage(
            BrenvikEventName::ReadOver, BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) {
                if (auto* flag = dynamic_cast<const CommonBoolDataEventParams*>(p.get())) readOver.push_back(flag->boolData);
            }));
        Routes();
        SignIn(true);
    }

    // The answers every reading gets.
    void Routes() {
        Answer(kIsLike, Ok(R"({"isLike":0})"), HttpMethod::Post);
        Answer(kReadingStart, Ok(R"({"traceId":7})"), HttpMethod::Post);
        Answer(kExit, Ok("null"), HttpMethod::Post);
        Answer(kLike, Ok("null"), HttpMethod::Post);
        Answer(kUnlike, Ok("null"), HttpMethod::Post);
        Answer(kFinished, Ok("{}"), HttpMethod::Post);
    }
    // A parent with an account, or a guest.
    static void SignIn(bool account) {
        UserMgr::Instance().UserEntity = {"9", "Bearer t", account ? "p@example.test" : "", account ? 1 : 0, 0};
        UserMgr::Instance().UserLoginType = account ? LoginType::parent : LoginType::none;
    }

    static std::shared_ptr<PictureBooks> Book(const std::string& code = "FB2001") {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = code;
        book->bookName = "Moon boat";
        book->storyName = "moonboat";
        book->bookType = PictureBooks::BOOK_TYPE_BRENVIK;
        return book;
    }

    // Opens the book and lets the page load and say it is ready.
    ScriptedWebPage* OpenBook(const std::shared_ptr<PictureBooks>& book = Book()) {
        QuarnBookDownloader::EnterBook(book);
        RunFrames(8);
        return page();
    }
    static ScriptedWebViews& views() { return static_cast<ScriptedWebViews&>(Runtime::Require().Service<WebViewService>()); }
    static ScriptedWebPage* page() { return views().last(); }
    // The page sends "<scheme>://" and text, as the player page does.
    void Send(const std::string& text) { page()->Send(scheme + "://" + text); }
    static QuarnWebView* player() { return QuarnWebView::instance(); }
    static bool IsOpen(std::string_view name) { return UIManager::Instance()->FindUIByUiStack(name) != nullptr; }

    // The JSON bodies sent to path, in order.
    std::vector<json::Json> Bodies(std::string_view path) const {
        std::vector<json::Json> out;
        for (const auto& r : http->requests())
            if (r.url == std::string(kHost) + std::string(path)) out.push_back(json::ParseJson(r.body).value_or(json::Json()));
        return out;
    }
    // The scripts the page was asked to run that start with prefix.
    static std::vector<std::string> Scripts(std::string_view prefix) {
        std::vector<std::string> out;
        for (const auto& s : page()->scripts)
            if (s.starts_with(prefix)) out.push_back(s);
        return out;
    }

    const PlayerHost host;
    const std::string scheme = rt().settings().GetString("player_scheme");
    ScriptedPermission* permission = nullptr;
    std::vector<bool> readOver;
};

}  // namespace folimo::test
