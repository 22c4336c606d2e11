/*
 * Answers touch and key queries from the current event system and keeps no state of its own; the
 * multi-touch switch goes to Application.
 */
#include "platform/ui/Input.h"

#include "platform/ui/EventSystem.h"

namespace folimo {

int Input::touchCount() { return static_cast<int>(EventSystem::current().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = EventSystem::current().touches();
    // With two touches, 2 and -1 both give a default Touch, whose finger 0 and phase Began look
    // like a real one.
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<std::size_t>(index)];
}

bool Input::GetKeyDown(KeyCode key) { return EventSystem::current().keyDown(key); }
bool Input::GetKey(KeyCode key) { return EventSystem::current().keyHeld(key); }
bool Input::GetKeyUp(KeyCode key) { return EventSystem::current().keyUp(key); }
bool Input::multiTouchEnabled() { return Application::multiTouchEnabled(); }
void Input::SetMultiTouchEnabled(bool on) { Application::SetMultiTouchEnabled(on); }

}  // namespace folimo
