#pragma once

namespace folimo {

// The first-open marker kept at analytics start: empty becomes "true" with the
// first-use time recorded, "true" becomes "false", anything else stays.
void KeepFirstOpenMarker();

}  // namespace folimo
