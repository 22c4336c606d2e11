/*
 * Builds zip archives for tests from a list of entries, adding folders, files and links through
 * libzip and stopping the calling test's helper with a fatal assertion at the first failure.
 */
#include "support/ZipFixtures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace folimo::test {

void WriteArchive(const std::filesystem::path& file, const std::vector<ZipFixtureEntry>& entries, zip_uint16_t method,
                  const std::string& password) {
    int error = 0;
    zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& e : entries) {
        if (!e.name.empty() && e.name.back() == '/') {
            ASSERT_GE(zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        // The final 0 leaves the buffer with the caller: libzip reads it only at zip_close, so
        // entries must stay unchanged until then.
        zip_source_t* src = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
        const zip_int64_t index = zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << e.name;
        if (e.symlink)
            zip_file_set_external_attributes(z, index, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
        if (!password.empty()) {
            ASSERT_EQ(zip_file_set_encryption(z, index, method, password.c_str()), 0);
        }
    }
    // The archive is written to disk here, so errors in the data or the encryption can first show
    // up at this point.
    ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
}

}  // namespace folimo::test
