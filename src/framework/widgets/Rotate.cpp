/*
 * Takes the node's angles at Start, then adds to its own copy each frame and writes that back,
 * overriding turns made elsewhere.
 */
#include "framework/widgets/Rotate.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Rotate);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<Rotate>("Rotate");
    return true;
}();
}  // namespace

void Rotate::Start() { angle = node()->rectTransform().localEulerAngles(); }

void Rotate::Update() {
    // Scaled by frame time: a frame of 0.02 s adds 2 degrees.
    angle.y += kDegreesPerSecond * Time::deltaTime();
    node()->rectTransform().SetLocalEulerAngles(angle);
}

}  // namespace folimo
