/*
 * Turns an incoming link into an open account page with its e-mail handed to the sign-up logic.
 * Awake registers the listener, and each link then passes the sign-in check and AppLinkParts
 * before a page opens; the address follows after a short delay. OnDestroy undoes this by
 * cancelling the pending delay, removing the listener and giving up the shared instance.
 */
#include "accounts/deeplink/ProcessDeepLinkMngr.h"

#include <optional>
#include <string_view>
#include <vector>

#include "accounts/input/RegexUtil.h"
#include "accounts/login/CreatAccountLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/log/PicBookDebug.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/session/UserMgr.h"
#include "platform/deeplink/DeepLinkService.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ProcessDeepLinkMngr);

namespace {
struct InstanceCell {
    ProcessDeepLinkMngr* instance = nullptr;
};

constexpr double kEmailDelay = 0.1;

std::vector<std::string> SplitAtQuestionMarks(std::string_view url) {
    std::vector<std::string> parts;
    for (;;) {
        const auto mark = url.find('?');
        parts.emplace_back(url.substr(0, mark));
        if (mark == std::string_view::npos) return parts;
        url.remove_prefix(mark + 1);
    }
}

// The link's parts when it is one of this app's: its scheme, an e-mail part that reads as
// an address, and the form part. None for anything else.
std::optional<std::vector<std::string>> AppLinkParts(const std::string& url) {
    const std::string scheme = Runtime::Require().settings().GetString("deep_link_scheme");
    // An unset scheme is refused first, since the prefix would otherwise shrink to "://".
    if (scheme.empty() || !url.starts_with(scheme + "://")) return std::nullopt;
    auto parts = SplitAtQuestionMarks(url);
    // The count is checked before parts[1] is read. Parts beyond the third are accepted and
    // ignored. Passing false keeps VerifyEmail from showing a toast for a link the user did not
    // type.
    if (parts.size() < 3 || !RegexUtil::VerifyEmail(parts[1], false)) return std::nullopt;
    return parts;
}

bool ParentSignedIn() {
    const UserMgr& user = UserMgr::Instance();
    return user.UserLoginType == LoginType::parent && user.IsAccountUser();
}
}  // namespace

ProcessDeepLinkMngr* ProcessDeepLinkMngr::Instance() { return RuntimeStatic<InstanceCell>::Get().instance; }

void ProcessDeepLinkMngr::Awake() {
    RuntimeStatic<InstanceCell>::Get().instance = this;
    Runtime::Require().Service<DeepLinkService>().SetListener(
        [this](const std::string& url) { onDeepLinkActivated(url); });
}

void ProcessDeepLinkMngr::OnDestroy() {
    destroy_.Cancel();
    // The listener captures this object, so it must be removed before the object is gone.
    // FindService is used because the service may be absent here, and null is skipped.
    if (auto* links = Runtime::Require().FindService<DeepLinkService>()) links->SetListener(nullptr);
    auto& cell = RuntimeStatic<InstanceCell>::Get();
    // A newer instance may have put itself in the cell during its own Awake, so the entry is
    // cleared only when it still points here.
    if (cell.instance == this) cell.instance = nullptr;
}

void ProcessDeepLinkMngr::onDeepLinkActivated(const std::string& url) {
    if (ParentSignedIn()) {
        PicBookDebug::Log("deep link ignored: a parent is signed in");
        return;
    }
    // Outside input: a link that is not wholly one of ours does nothing, and is never quoted.
    const auto parts = AppLinkParts(url);
    if (!parts) {
        PicBookDebug::LogWarning("deep link ignored: not one of this app's links");
        return;
    }
    // Only exactly "1" opens the new-password page; "0", "2" or an empty third part opens the
    // sign-up page.
    if ((*parts)[2] == "1")
        ClassExtent::openUI(this, UILayoutConstants::SetPasswordNewUIPath, UILayoutConstants::SetPasswordNewUIName);
    else
        ClassExtent::openUI(this, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
    // The coroutine takes the address by value because parts is destroyed when this method
    // returns, while the delay is still running.
    StoreEmailLater((*parts)[1], destroy_.Token()).Forget();
}

Task<> ProcessDeepLinkMngr::StoreEmailLater(std::string email, CancellationToken ct) {
    co_await Delay(kEmailDelay, ct);
    // The logic object is looked up after the wait, so no pointer is held across it; if there is
    // none, the address is dropped.
    if (auto* signUp = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>()) signUp->InputEmail = std::move(email);
}

}  // namespace folimo
