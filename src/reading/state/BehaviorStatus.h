#pragma once

namespace folimo {

// What the app is busy with.
enum class BehaviorStatus { None = 0, Downloading = 1, Reading = 2 };

}  // namespace folimo
