#pragma once

#include <memory>

namespace folimo {

class Sprite;
struct Color;

enum class ReaderIcon { Previous, Next, Close, Pause, Play, AutoTurn, Stop };

// The reader stand-in's icons: a white sign on a round disc of the given colour, drawn in
// code, since the host brings its own pictures and none of the app's.
std::shared_ptr<Sprite> MakeReaderIcon(ReaderIcon icon, const Color& disc);

}  // namespace folimo
