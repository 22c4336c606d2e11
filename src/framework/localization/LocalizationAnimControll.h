#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class SkeletonGraphic;

// Plays a character's English or Chinese animation, following the interface language
// while active.
class LocalizationAnimControll : public Component {
public:
    Ref<SkeletonGraphic> CheAnim;
    std::string en_animaName;
    std::string zh_animaName;

    // At the end of this frame, loops the current language's animation on track 0.
    void ChangeAnimBtLan();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> SwitchAtEndOfFrame();
};

}  // namespace folimo
