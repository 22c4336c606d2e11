#pragma once

namespace folimo {

// The session kind; a guest session is `none` with a guest token.
enum class LoginType { parent = 0, student = 1, none = 2 };

}  // namespace folimo
