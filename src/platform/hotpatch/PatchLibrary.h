#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace folimo {

// A shared library loaded from bytes in memory: they go into a sealed anonymous file, so
// the code that runs is exactly the bytes the caller checked, whatever happens on disk.
class PatchLibrary {
public:
    // Null, with why, when the bytes cannot be loaded.
    static std::unique_ptr<PatchLibrary> Open(std::span<const std::uint8_t> bytes, std::string& why);
    ~PatchLibrary();
    PatchLibrary(const PatchLibrary&) = delete;
    PatchLibrary& operator=(const PatchLibrary&) = delete;

    void* Symbol(const char* name) const;

private:
    explicit PatchLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace folimo
