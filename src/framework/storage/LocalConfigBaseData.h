#pragma once

namespace folimo {

// Base of the records kept in local configuration files (AppUtils::ReadConfig / WriteConfig).
struct LocalConfigBaseData {};

}  // namespace folimo
