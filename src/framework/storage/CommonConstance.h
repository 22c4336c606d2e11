/*
 * Groups fixed strings and server result numbers as compile-time constants, so using them needs no
 * set-up and no instance.
 */
#pragma once

#include <string_view>

namespace folimo {

struct CommonConstance {
    // The trailing space is part of the value, so a token can follow directly: with "abc" it gives
    // "Bearer abc".
    static constexpr std::string_view TokenUserPrefix = "Bearer ";
    static constexpr std::string_view BrenvikBookFuncIsDownloaded = "SDKCallCheckBookIsDownLoad";
    static constexpr std::string_view BrenvikBookFuncDecompress = "CallSDKDecompress";
    static constexpr std::string_view FormalRead = "FORMAL_READ";
    static constexpr std::string_view ShareText = "By reading picture books with Folimo, I have obtained a card!";
    static constexpr std::string_view WELCOME_TO_CLASS_KEY = "WELCOME_TO_CLASS";
};

// Named server result codes.
struct ErrorCodeConstants {
    static constexpr int Success = 200;
    static constexpr int NotExistAccount = 10014;
    static constexpr int PasswordError = 10003;
};

}  // namespace folimo
