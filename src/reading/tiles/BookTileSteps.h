#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace folimo {

class Component;

// What every book tile with a download state shows and plays, and the network check of a
// tap on a book that is not on the device.
namespace BookTileSteps {

inline constexpr std::string_view kQueuedText = "waiting...";
inline constexpr std::string_view kErrorText = "Click to continue";

// "waiting N%", the percentage as a whole number.
std::string WaitingText(float percent);
void PlayOnce(std::string_view sound);
// Offline the child gets the toast and "NetworkUnavailable" goes out; on carrier data the
// child is asked first, and "no" sends "HideDownload". goOn runs when the tap may go on,
// and only while tile lives.
void CheckNetworkThen(const Component& tile, std::function<void()> goOn);

}  // namespace BookTileSteps

}  // namespace folimo
