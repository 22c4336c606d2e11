#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip/ZipLimits.h"

struct zip;

namespace folimo {

struct ZipEntry {
    std::string name;
    std::uint64_t size = 0;  // uncompressed
    std::uint64_t compressedSize = 0;
    bool isDirectory = false;
    bool isSymlink = false;
    bool encrypted = false;
};

struct ZipProgress {
    std::size_t entriesDone = 0;
    std::size_t entriesTotal = 0;
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;
};

// Success, or the reason of the failure (never the password).
struct ZipResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

// A ZIP archive opened for reading, with traditional PKWARE or AES entries. One
// thread at a time; any thread.
class ZipArchive {
public:
    // Null when the file is missing, not an archive, or damaged; *error says which.
    static std::unique_ptr<ZipArchive> Open(const std::filesystem::path& file, std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The password of every encrypted entry; empty: none.
    void SetPassword(const std::string& password);
    const std::vector<ZipEntry>& Entries() const { return entries_; }

    // Writes every entry under target (created when missing), in the archive's order,
    // keeping the entries' folders and replacing files of the same path. The archive
    // is checked first: an entry that is absolute, has a ".." part or is a link, or a
    // total beyond the limits, fails the unpack before anything is written. Files of
    // entries written before a later failure stay; the file being written is removed.
    ZipResult ExtractAll(const std::filesystem::path& target, const ZipLimits& limits,
                         const std::function<void(const ZipProgress&)>& progress = {});

private:
    explicit ZipArchive(::zip* archive);
    ZipResult Check(const ZipLimits& limits) const;
    ZipResult ExtractFile(std::size_t index, const std::filesystem::path& to, std::uint64_t& bytesDone,
                          const ZipLimits& limits);
    std::string LastError() const;

    ::zip* archive_;
    std::vector<ZipEntry> entries_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace folimo
