#include "accounts/input/RegexUtil.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include <locale.h>
#include <wctype.h>

#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "platform/ui/Utf8.h"

namespace folimo {

namespace {
// One character of UTF-8 text. A byte that starts no valid sequence (a stray continuation,
// a cut-short or overlong sequence, a surrogate, a value above U+10FFFF) is a character of
// its own with valid false.
struct Utf8Char {
    char32_t cp = 0;
    std::size_t bytes = 1;
    bool valid = false;
    int units() const { return valid && cp > 0xFFFF ? 2 : 1; }  // in UTF-16
};

Utf8Char CharAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1, true};
    const std::size_t len = (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return {b, 1, false};
    char32_t cp = b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return {b, 1, false};
        cp = (cp << 6) | (c & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {b, 1, false};
    return {cp, len, true};
}

// Calls fn(character, byte offset) for each character in order until fn returns false.
template <class Fn>
void ForEachChar(std::string_view s, Fn fn) {
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char c = CharAt(s, i);
        if (!fn(c, i)) return;
        i += c.bytes;
    }
}

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsCjkIdeograph(char32_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Width of one character for clipping: each UTF-16 unit counts 2 when it is a CJK ideograph
// or in U+FF00..U+FFFF, 1 otherwise (so a character outside the basic plane counts 2).
int ClipWidth(const Utf8Char& c) {
    if (!c.valid) return 1;
    if (c.cp > 0xFFFF) return 2;
    return IsCjkIdeograph(c.cp) || c.cp >= 0xFF00 ? 2 : 1;
}

// The longest prefix of whole characters whose summed measure stays within limit, with
// "..." when something was cut.
template <class Measure>
std::string ClipWhole(std::string_view text, std::size_t limit, Measure measure) {
    std::size_t total = 0;
    std::size_t cut = std::string_view::npos;
    ForEachChar(text, [&](const Utf8Char& c, std::size_t offset) {
        total += measure(c);
        if (total <= limit) return true;
        cut = offset;
        return false;
    });
    if (cut == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, cut)) + "...";
}

// The C library's Unicode case table, whatever locale the process runs in.
class UnicodeCase {
public:
    UnicodeCase() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {}
    ~UnicodeCase() {
        if (locale_) freelocale(locale_);
    }
    UnicodeCase(const UnicodeCase&) = delete;
    UnicodeCase& operator=(const UnicodeCase&) = delete;

    char32_t Lower(char32_t cp) const {
        if (cp >= U'A' && cp <= U'Z') return cp + (U'a' - U'A');
        if (cp < 0xC0 || cp > 0x24F || !locale_) return cp;
        return static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), locale_));
    }

private:
    locale_t locale_;
};

bool Fail(std::string_view toastKey) {
    CommonToastTool::ShowCommToastByKey(std::string(toastKey));
    return false;
}
}  // namespace

bool RegexUtil::VerifyEmail(std::string_view email, bool showCommonEmailToast) {
    const std::size_t at = email.find('@');
    if (at != std::string_view::npos && email.find('.', at) != std::string_view::npos) return true;
    if (showCommonEmailToast) Fail(ToastConstants::IncorrectEmail);
    return false;
}

bool RegexUtil::VerifyPasswor(std::string_view password) {
    if (password.empty()) return Fail(ToastConstants::IncorrectPassword);
    bool valid = true, digit = false, letter = false, forbidden = false;
    ForEachChar(password, [&](const Utf8Char& c, std::size_t) {
        valid = valid && c.valid;
        digit = digit || IsAsciiDigit(c.cp);
        letter = letter || IsAsciiLetter(c.cp);
        forbidden = forbidden || IsWhiteSpace(c.cp) || IsCjkIdeograph(c.cp);
        return true;
    });
    // Text that is not UTF-8 has no length in characters to judge; it is refused as malformed.
    if (!valid) return Fail(ToastConstants::PasswordErr);
    if (Utf16Length(password) <= 7) return Fail(ToastConstants::PasswordLength);
    if (!digit || !letter || forbidden) return Fail(ToastConstants::PasswordErr);
    return true;
}

bool RegexUtil::VerifyNumber(std::string_view text, int minLength) {
    if (text.empty() || Utf16Length(text) < static_cast<std::size_t>(std::max(minLength, 0))) return false;
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (negative || text.front() == '+')) text.remove_prefix(1);
    // Unsigned digits only, so no second sign gets through; the range is checked by sign.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return magnitude <= kMax + (negative ? 1 : 0);
}

std::string_view RegexUtil::Trim(std::string_view text) {
    std::size_t first = text.size(), end = 0;
    ForEachChar(text, [&](const Utf8Char& c, std::size_t offset) {
        if (c.valid && IsWhiteSpace(c.cp)) return true;
        first = std::min(first, offset);
        end = offset + c.bytes;
        return true;
    });
    return first < end ? text.substr(first, end - first) : std::string_view();
}

std::string RegexUtil::FoldForSearch(std::string_view text) {
    const UnicodeCase cases;
    std::string out;
    ForEachChar(text, [&](const Utf8Char& c, std::size_t offset) {
        if (!c.valid) out += text[offset];
        else if (c.cp != U' ') out += EncodeUtf8(cases.Lower(c.cp));
        return true;
    });
    return out;
}

std::size_t RegexUtil::Utf16Length(std::string_view text) {
    std::size_t n = 0;
    ForEachChar(text, [&n](const Utf8Char& c, std::size_t) {
        n += c.units();
        return true;
    });
    return n;
}

std::string RegexUtil::ClipByUnits(std::size_t maxUnits, std::string_view text) {
    return ClipWhole(text, maxUnits, [](const Utf8Char& c) { return static_cast<std::size_t>(c.units()); });
}

std::string RegexUtil::NewTextClipByLength(int clipLength, std::string_view text) {
    // Every character measures at least 1, so a negative length clips like 0.
    return ClipWhole(text, static_cast<std::size_t>(std::max(clipLength, 0)),
                     [](const Utf8Char& c) { return static_cast<std::size_t>(ClipWidth(c)); });
}

}  // namespace folimo
