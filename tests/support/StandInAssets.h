#pragma once

#include <filesystem>
#include <string_view>

#include "support/TestApp.h"

namespace folimo::test {

// The shipped assets in a private folder, where a test puts its own layouts beside the
// shipped ones or in their place (pages that ship with another feature, a form to host a widget).
class StandInAssets {
public:
    StandInAssets();
    const std::filesystem::path& root() const { return dir_.path(); }
    // The layout at path (as the code names it) becomes the given file, or the given text.
    void LinkLayout(std::string_view path, const std::filesystem::path& file) const;
    void WriteLayout(std::string_view path, std::string_view json) const;

private:
    std::filesystem::path LayoutFile(std::string_view path) const;

    TempDir dir_;
};

}  // namespace folimo::test
