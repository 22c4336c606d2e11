#pragma once

namespace folimo {

// When a state machine applies a change: at its next Update, or inside ChangeState.
enum class StateChangeType { Default = 0, Immediately = 1 };

}  // namespace folimo
