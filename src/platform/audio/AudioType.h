#pragma once

namespace folimo {

// How a downloaded sound is to be decoded.
enum class AudioType { WAV, MPEG };

}  // namespace folimo
