#pragma once

#include <string_view>

namespace folimo {

// Orders version texts by their dotted parts after an optional leading "V", numbers by
// value (so 2.10.0 follows 2.9.0) and any part that is not a number as text; a missing
// part counts as "0". Negative, zero or positive, as a comparison.
int CompareVersions(std::string_view a, std::string_view b);

}  // namespace folimo
