#pragma once

#include <string>

namespace folimo {

// The language-table key of a month's name (1 to 12).
inline std::string MonthKey(int month) { return "MONTH_" + std::to_string(month); }

}  // namespace folimo
