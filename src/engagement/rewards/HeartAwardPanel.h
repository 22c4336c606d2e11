#pragma once

#include <memory>

#include "engagement/rewards/HeartAwardBaseLogic.h"
#include "engagement/rewards/HeartAwardData.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class Node;
class Text;

// Shows hearts the server granted with the heart's animation; what follows (closing, the
// sign-up offer, hearts flying into the home header) is the logic of the data's type.
class HeartAwardPanel : public UIBase {
public:
    static constexpr int kMaxHearts = 50;  // more would never land in a child's patience

    Ref<Node> heartAnim;
    Ref<Node> btnContainer;
    Ref<Button> closeBtn;
    Ref<Button> signUpBtn;
    Ref<Node> infoObj;
    Ref<Text> tmp;
    Ref<Text> BtnRichText;
    Ref<Text> GetTitle;
    Ref<Text> n3;
    Ref<Node> heartTwObj;

    std::shared_ptr<HeartAwardData> heartAwardData;
    // Shadows the panel module of UIBase, which this panel does not use.
    std::shared_ptr<HeartAwardBaseLogic> logic;

    void InitUI(const ObjectPtr& data) override;
    void UnRegisterEventMessage() override;
    void OnClose() override;

protected:
    void OnDestroy() override;

private:
    // Disposed at once and freed after the current callback: the logic itself may be closing the panel.
    void ReleaseAwardLogic();
};

}  // namespace folimo
