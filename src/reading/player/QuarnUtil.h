#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/event/BaseEventParams.h"
#include "platform/device/MicrophonePermission.h"
#include "platform/json/Json.h"
#include "platform/ui/Ref.h"

namespace folimo {

class AudioClip;
class AudioSource;
class WebView;
struct PictureBooks;

// The own-made book open in the player, its voice recordings and the microphone permission,
// shared by the player panels, and what the app does with the page's requests. Main thread only.
class QuarnUtil {
public:
    using Args = std::map<std::string, std::string>;

    // The one object of this run; it carries the sign-in handler.
    static QuarnUtil& instance();

    std::string bookId;  // the story name: the book's folder under the player's assets
    std::string bookCode;
    std::string bookName;
    std::string appVersion;
    int startPage = 0;
    int favoriteStatus = 0;
    // The book is reopened once the sign-in its favourite button started is over.
    bool needRestore = false;
    // The only target of calls into the page: none with the bridge host.
    Ref<WebView> webview;
    std::shared_ptr<AudioClip> currClip;
    bool isRecordPlaying = false;
    bool isRequestingMicPermission = false;
    PermissionState currPer = PermissionState::Denied;

    static void ProcessMessage(const std::string& name, const Args& args);
    // data: the event's properties, or none.
    static void ProcessAmplitude(const std::string& name, const std::optional<json::Json>& data);
    static void ProcessRecord(const std::string& filename, const std::string& action, AudioSource* source);
    static void ProcessMicPermission(const std::string& action);
    // Per frame: tells the page the answer to a pending microphone request.
    static void Update();
    static void CallJS(const std::string& script);
    // callback: told true once saved; without one the page is told.
    static void SetFavorite(const std::string& bookCode, bool like, std::function<void(bool)> callback);
    // Reopens the book after the favourite's sign-in.
    static void RestoreBook();
    static void RegisterLoginOverInQuarn();
    static void UnRegisterLoginOverInQuarn();
    void OnLoginOverInQuarn(const EventParamsPtr& obj);

    // What the page is told once it has loaded: which book to play, from which page.
    static std::string StartScript();
    // The book being read, else the one the book controller has bound to bookCode; or null.
    static std::shared_ptr<PictureBooks> CurrentBook();
    // P/quarn/web-mobile: the player's page, its books and the recordings.
    static std::filesystem::path PlayerFolder();

private:
    // The sign-up or log-in page was left without a sign-in: the book is not reopened.
    void OnSignInAbandoned(const EventParamsPtr& obj);
    static BrenvikEventHandle AbandonedHandle();
    void Answered(int request, PermissionState state);

    int micRequest_ = 0;  // the request whose answer counts
    std::optional<PermissionState> micAnswer_;
};

}  // namespace folimo
