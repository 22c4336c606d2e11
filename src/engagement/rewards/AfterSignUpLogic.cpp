/*
 * Runs the end of the sign-up award, once the heart's disappear animation completes. With the home
 * screen open and the sign-up screen not, it lowers the header's count, launches one copy of the
 * heart after another and adds one to the count per landing. FlyIn waits for these flights, then
 * closes the panel and sends OpenGuid. Otherwise it skips the flight, sends PostLoginOver and
 * closes at once.
 */
#include "engagement/rewards/AfterSignUpLogic.h"

#include <algorithm>

#include "engagement/rewards/HeartAwardPanel.h"
#include "framework/event/BaseEventParams.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/sound/SoundManager.h"
#include "framework/tools/AppInstance.h"
#include "framework/tools/AppUtils.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/main/MainUI.h"
#include "net/session/UserMgr.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweens.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

namespace {
constexpr int kHeartLayer = 3001;

bool IsOpen(std::string_view name) {
    UIManager* manager = UIManager::Instance();
    return manager && manager->CheckOpen(name);
}

// The home screen in the panel stack, whose header counts the hearts.
MainUI* Home() { return ClassExtent::getPanel<MainUI>(nullptr, UILayoutConstants::MainUIName); }
}  // namespace

// The sum may pass 360, which is the same rotation: an angle of 200 from GetAngle360 gives 421,
// drawn like 61.
float AfterSignUpLogic::FlightAngle(Vector2 destination, Vector2 start) {
    return HeartBaseAngle + 180 + AppUtils::GetAngle360(destination, start);
}

void AfterSignUpLogic::InitData() {
    HeartAwardBaseLogic::InitData();
    MoveOverHearr = 0;
}

void AfterSignUpLogic::DisappearPlayComplete() {
    // Copied before the event goes out, so the close after it reads no member of this object.
    HeartAwardPanel* closing = panel;
    if (!IsOpen(UILayoutConstants::MainUIName) || IsOpen(UILayoutConstants::SignName)) {
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::PostLoginOver);
        closing->CloseUIDestroy();
        return;
    }
    SetInitTick();
    if (panel->heartAnim) panel->heartAnim->SetActive(false);
    FlyIn(panel->Ct()).Forget();
}

void AfterSignUpLogic::SetInitTick() {
    // The session's balance already includes the award: with 10 tickets and 3 hearts the header
    // drops to 7, and three landings bring it back to 10. A negative result leaves the header as
    // it is.
    const int before = UserMgr::Instance().Ticket - HeartCount();
    if (MainUI* home = Home(); home && before >= 0) home->SetTickets(before);
}

void AfterSignUpLogic::UpdateTick() {
    if (MainUI* home = Home()) home->SetTickets(home->Tickets() + 1);
}

// Runs under the panel's cancellation token, so the waits in here and in CreateHeart end with it.
Task<> AfterSignUpLogic::FlyIn(CancellationToken ct) {
    co_await CreateHeart(ct);
    const int count = HeartCount();
    // A flight killed before it lands (its heart destroyed with the panel) never counts.
    const auto done = [this, count] {
        // The second test also holds for an empty list, so an award of no hearts, or a panel
        // without heartTwObj, goes straight on to the close.
        return MoveOverHearr >= count || std::ranges::none_of(flights_, [](const auto& t) { return t->IsActive(); });
    };
    co_await WaitUntil(done, ct);
    ClassExtent::SetRewardUiLayer(this, UILayerEnum::RESET);
    panel->CloseUIDestroy();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenGuid, std::make_shared<BaseEventParams>());
}

Vector2 AfterSignUpLogic::Destination() const {
    MainUI* home = Home();
    // A point given in the data wins over the header's counter; without either, the screen origin
    // is used.
    const Vector2 screen = data->DestScreenPoint != Vector2{} ? data->DestScreenPoint
                           : home                             ? home->GetRewardScreenPoint()
                                                              : Vector2{};
    // The copies are created under this same parent, so the converted point can serve directly as
    // their tween target.
    Node* parent = panel->heartTwObj ? panel->heartTwObj->parent() : nullptr;
    Vector2 local;
    if (!parent || !Camera::ScreenPointToLocalPointInRectangle(parent->rectTransform(), screen, AppInstance::MainUICamera(), local))
        return {};
    return local;
}

Task<> AfterSignUpLogic::CreateHeart(CancellationToken ct) {
    // Raised before the first copy appears; FlyIn puts the layer back once the flights are over.
    ClassExtent::SetRewardUiLayer(this, UILayerEnum::MAX_TOP);
    Node* heart = panel->heartTwObj.get();
    if (!heart) co_return;
    Vector2 destination = Destination();
    const Vector3 start = heart->rectTransform().localPosition();
    const float angle = FlightAngle(destination, {start.x, start.y});
    // Added after the angle is taken, so the copies are turned toward the point without the offset
    // but land beside it.
    destination += Vector2{heartOffsetX, heartOffsetY};

    // A flight can end after the panel has let go of this object. The callback therefore holds it
    // weakly and touches neither the copy nor the counter once it is gone.
    const std::weak_ptr<HeartAwardBaseLogic> self = weak_from_this();
    for (int i = 0; i < HeartCount(); ++i) {
        Node* copy = Node::Instantiate(*heart, heart->parent());
        copy->rectTransform().SetLocalEulerAngles({0, 0, angle});
        copy->SetActive(true);
        AppUtils::AdjUiLayer(copy, UILayerEnum::MAX_TOP, kHeartLayer);
        const auto landed = [self, copy] {
            auto owner = std::static_pointer_cast<AfterSignUpLogic>(self.lock());
            if (!owner) return;
            copy->SetActive(false);
            ++owner->MoveOverHearr;
            owner->UpdateTick();
        };
        auto flight = tween::AnchorPos(copy->rectTransform(), destination, HeartMoveTime);
        flight->OnComplete(landed);
        // Kept so that FlyIn can ask each tween whether it is still active.
        flights_.push_back(std::move(flight));
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayClipByPath("Sound/HearAward/heart_fly", false, 1, {});
        // Launches overlap, since a flight lasts longer than the gap: three hearts start at about
        // 0, 200 and 400 ms, and the last lands near 1400 ms.
        co_await Delay(HeartCreateSpace / 1000.0, ct);
    }
}

}  // namespace folimo
