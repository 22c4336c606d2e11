/*
 * Init records the knob's off position, hooks the toggle and draws the first state without a
 * slide. From then on a toggle change passes through Changed, which redraws the switch with a
 * slide and then tells the caller's action. The listener captures this component, so it is removed
 * in OnDestroy or in the destructor, whichever comes first.
 */
#include "framework/widgets/OFF.h"

#include "platform/anim/Tweens.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(OFF);

namespace {
auto SpriteField(std::shared_ptr<Sprite> OFF::*member) {
    return [member](OFF& c, const nlohmann::json& v, LayoutContext& ctx, const std::string& what) {
        if (!v.is_string()) return ctx.Fail(what + " must be an asset path");
        c.*member = Resources::LoadSprite(v.get<std::string>());
    };
}

[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<OFF>("OFF")
        .Field("toggle", &OFF::toggle)
        .Field("bg", &OFF::bg)
        .Custom("off", SpriteField(&OFF::off))
        .Custom("on", SpriteField(&OFF::on))
        .Field("offBG", &OFF::offBG);
    return true;
}();
}  // namespace

OFF::~OFF() { StopListening(); }

void OFF::Init(bool active, std::function<void(bool)> changeAction) {
    Toggle* t = toggle.get();
    if (!t) return;
    if (Image* knob = offBG.get()) {
        const Vector3 p = knob->node()->rectTransform().localPosition();
        StartPos = {p.x, p.y};
    }
    changeAction_ = std::move(changeAction);
    // Set silently, since a listener from an earlier Init may still be attached and would call the
    // new action.
    t->SetIsOnWithoutNotify(active);
    // One listener however often it is set up again.
    StopListening();
    listener_ = t->onValueChanged.AddListener([this](bool value) { Changed(value); });
    listened_ = t;
    ToggleOnClick(active, true);
}

void OFF::Changed(bool value) {
    ToggleOnClick(value, false);
    if (changeAction_) changeAction_(value);
}

void OFF::ToggleOnClick(bool isOn, bool isInit) {
    if (Node* back = bg.get()) back->SetActive(isOn);
    Image* knob = offBG.get();
    if (!knob) return;
    knob->SetSprite(isOn ? on : off);
    RectTransform& rect = knob->node()->rectTransform();
    // The two ends mirror each other about x 0: an off position of -30 puts on at 30, at the same
    // height.
    const Vector3 to{isOn ? -StartPos.x : StartPos.x, StartPos.y, 0};
    // An earlier slide still running would otherwise go on moving the knob towards its old end.
    tween::Kill(&rect);
    if (isInit)
        rect.SetLocalPosition(to);
    else
        tween::LocalMove(rect, to, kMoveSeconds);
}

void OFF::OnDestroy() {
    StopListening();
    if (Image* knob = offBG.get()) tween::Kill(&knob->node()->rectTransform());
}

void OFF::StopListening() {
    if (Toggle* t = listened_.get()) t->onValueChanged.RemoveListener(listener_);
    listened_ = nullptr;
}

}  // namespace folimo
