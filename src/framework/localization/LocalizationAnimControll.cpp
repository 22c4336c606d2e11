/*
 * Switches a skeleton animation between two names as the interface language changes. OnEnable adds
 * a listener and also calls ChangeAnimBtLan once itself, because a switch raised while the
 * component was disabled did not reach it. Each call starts a task that waits for the end of the
 * frame, then reads the language and sets the animation. OnDisable takes the listener out again.
 */
#include "framework/localization/LocalizationAnimControll.h"

#include "framework/localization/LocaliZationMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LocalizationAnimControll);

namespace {
[[maybe_unused]] const bool registeredSchema = [] {
    SchemaBuilder<LocalizationAnimControll>("LocalizationAnimControll")
        .Field("CheAnim", &LocalizationAnimControll::CheAnim)
        .Field("en_animaName", &LocalizationAnimControll::en_animaName)
        .Field("zh_animaName", &LocalizationAnimControll::zh_animaName);
    return true;
}();

// Remove finds a registration by equality, so OnEnable and OnDisable both build their handle here
// from the same method and object.
LocalizeNotification::Listener Listener(LocalizationAnimControll* self) {
    return LocalizeNotification::Listener::Of<&LocalizationAnimControll::ChangeAnimBtLan>(self);
}
}  // namespace

void LocalizationAnimControll::ChangeAnimBtLan() { SwitchAtEndOfFrame().Forget(); }

Task<> LocalizationAnimControll::SwitchAtEndOfFrame() {
    co_await EndOfFrame(destroyCancellationToken());
    SkeletonGraphic* anim = CheAnim.get();
    if (!anim) {
        PlatformLog::Error("LocalizationAnimControll has no animation to switch");
        co_return;
    }
    // Read after the wait, so two switches within one frame both end on the later language.
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    anim->animationState().SetAnimation(0, english ? en_animaName : zh_animaName, true);
}

void LocalizationAnimControll::OnEnable() {
    LocaliZationMgr::OnLocalize().Add(Listener(this));
    ChangeAnimBtLan();
}

void LocalizationAnimControll::OnDisable() { LocaliZationMgr::OnLocalize().Remove(Listener(this)); }

}  // namespace folimo
