#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace folimo {

struct ZipLimits;

// A Mirel book the host has installed.
struct MirelBook {
    std::string code;
    std::string title;
    int pages = 0;
    std::filesystem::path folder;  // book.json, pages/N.png and pages/N.txt

    std::filesystem::path Picture(int page) const;
    std::optional<std::string> PageText(int page) const;
};

// The simulated host's book store: archives arrive at <data>/mirelbook/<code>.zip and are
// installed under <data>/mirelhost/<code>/. A code is one safe path segment, or nothing.
class MirelShelf {
public:
    explicit MirelShelf(std::filesystem::path dataFolder);

    // Unpacks and checks the book beside its old copy, then puts it in place, so a failure
    // leaves the old copy or nothing. The archive is deleted either way. Blocking; any thread.
    bool Install(const std::string& code, const ZipLimits& limits) const;
    std::optional<MirelBook> Find(const std::string& code) const;
    bool Remove(const std::string& code) const;

private:
    std::filesystem::path archives_;
    std::filesystem::path root_;
};

}  // namespace folimo
