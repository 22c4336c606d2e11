#pragma once

#include <cstdint>
#include <string_view>

namespace folimo::devserver {

// What a Range header asks of a file of a given size. One range only: a list of
// ranges, another unit or a malformed header asks for the whole file.
struct ByteRange {
    enum class Kind { Whole, Part, Unsatisfiable } kind = Kind::Whole;
    std::uint64_t first = 0;
    std::uint64_t last = 0;  // inclusive

    static ByteRange Parse(std::string_view header, std::uint64_t size);
};

}  // namespace folimo::devserver
