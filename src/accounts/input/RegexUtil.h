#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace folimo {

// The input rules of the account, reset, report and phone forms, and the width-based
// clipping of names. Text is UTF-8; lengths and widths count UTF-16 units, as the server's
// other clients do.
class RegexUtil {
public:
    // Not empty, with a "." at or after the first "@". A failure shows "EMAIL_WRONG" when asked.
    static bool VerifyEmail(std::string_view email, bool showCommonEmailToast);
    // At least 8 units, an ASCII digit and an ASCII letter, no white space and no CJK
    // ideograph. A failure always shows its toast: "PWD_WRONG", "PWD_SHORT" or "PWD_FORMAT_WRONG".
    static bool VerifyPasswor(std::string_view password);
    // At least minLength units that read as a signed 64-bit decimal number; shows nothing.
    static bool VerifyNumber(std::string_view text, int minLength);
    // The longest prefix of whole characters whose width fits in clipLength, followed by
    // "..." when something was cut. CJK ideographs and full-width forms count 2 per unit.
    static std::string NewTextClipByLength(int clipLength, std::string_view text);
    // Without white space at either end.
    static std::string_view Trim(std::string_view text);
    // The form names are compared in by a search: spaces " " removed, ASCII letters and the
    // Latin letters U+00C0 to U+024F lower-cased, every other character as it is.
    static std::string FoldForSearch(std::string_view text);
    // The length in UTF-16 units; a byte that starts no valid character counts 1.
    static std::size_t Utf16Length(std::string_view text);
    // The longest prefix of whole characters of at most maxUnits UTF-16 units, followed by
    // "..." when something was cut, so a character outside the basic plane is never halved.
    static std::string ClipByUnits(std::size_t maxUnits, std::string_view text);
};

}  // namespace folimo
