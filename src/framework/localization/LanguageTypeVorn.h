#pragma once

namespace folimo {

// The interface language. Not the guide voice language, whose enum numbers differ.
enum class LanguageTypeVorn { ChineseSimplified = 0, English = 1 };

}  // namespace folimo
