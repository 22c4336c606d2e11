#pragma once

#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

namespace folimo::test {

struct ZipFixtureEntry {
    std::string name;
    std::string content;  // a folder when the name ends in "/"; a link's target when symlink is set
    bool symlink = false;
};

// Writes an archive with libzip, every file encrypted with the given method when it has a password.
void WriteArchive(const std::filesystem::path& file, const std::vector<ZipFixtureEntry>& entries,
                  zip_uint16_t method = ZIP_EM_NONE, const std::string& password = "");

}  // namespace folimo::test
