/*
 * Unpacks ZIP files to disk through libzip, within given limits. Opening an archive copies its
 * directory into entries_, and the checks and the extraction both work from that copy. ExtractAll
 * runs Check over all entries before it writes, then turns each name into a path with
 * ZipResolveInside and streams file data through the shared buffer_ in ExtractFile. A password has
 * to be set before encrypted entries are extracted. Failures travel up as a ZipResult, and the
 * first one ends the run.
 */
#include "platform/zip/ZipArchive.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/Files.h"
#include "platform/zip/ZipEntryPath.h"

namespace folimo {

namespace {
constexpr std::size_t kBufferBytes = 256 * 1024;

ZipResult Failed(std::string error) { return {false, std::move(error)}; }

std::string ErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // The text belongs to e, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

bool IsSymlink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
    // For entries made on Unix the upper 16 bits hold the file mode. Attributes of 0xA1FF0000
    // shift down to 0xA1FF, and the type bits 0xA000 are those of a symbolic link.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}
}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::filesystem::path& file, std::string* error) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        if (error) *error = "cannot open " + file.filename().string() + ": " + ErrorText(code);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here on the object owns the
    // handle.
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive));
}

ZipArchive::ZipArchive(zip_t* archive) : archive_(archive) {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        ZipEntry entry;
        // An entry whose data cannot be read is still added, without a name. This keeps positions
        // in entries_ equal to the archive's indexes, which ExtractFile relies on, and Check
        // refuses the nameless entry later.
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) == 0) {
            entry.name = st.name ? st.name : "";
            entry.size = st.size;
            entry.compressedSize = st.comp_size;
            entry.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        }
        entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
        entry.isSymlink = IsSymlink(archive_, static_cast<zip_uint64_t>(i));
        entries_.push_back(std::move(entry));
    }
}

// Closes the handle without writing; the archive is opened read-only, so there are no changes to
// save.
ZipArchive::~ZipArchive() { zip_discard(archive_); }

void ZipArchive::SetPassword(const std::string& password) {
    zip_set_default_password(archive_, password.empty() ? nullptr : password.c_str());
}

std::string ZipArchive::LastError() const { return zip_strerror(archive_); }

ZipResult ZipArchive::Check(const ZipLimits& limits) const {
    if (entries_.size() > limits.maxEntries)
        return Failed("the archive has " + std::to_string(entries_.size()) + " entries, more than the limit");
    std::uint64_t total = 0;
    for (const auto& e : entries_) {
        if (auto problem = ZipEntryNameProblem(e.name)) return Failed(*problem);
        if (e.isSymlink) return Failed("a link entry " + e.name);
        total += e.size;
        // The second test catches a sum that wraps around: 10 plus an entry of 2^64 - 5 bytes
        // gives 5, which is under the limit but smaller than the entry.
        if (total > limits.maxTotalBytes || total < e.size) return Failed("the archive expands beyond the size limit");
    }
    return {true, ""};
}

ZipResult ZipArchive::ExtractAll(const std::filesystem::path& target, const ZipLimits& limits,
                                 const std::function<void(const ZipProgress&)>& progress) {
    if (auto checked = Check(limits); !checked) return checked;
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    if (ec) return Failed("cannot create the target folder: " + ec.message());

    ZipProgress done;
    done.entriesTotal = entries_.size();
    // Cannot wrap, because Check has already added up the same sizes.
    for (const auto& e : entries_) done.bytesTotal += e.size;
    buffer_.resize(kBufferBytes);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const ZipEntry& e = entries_[i];
        std::string error;
        // Creates missing folders as it goes, so a directory entry is finished after this call and
        // has no data to write.
        auto to = ZipResolveInside(target, e.name, e.isDirectory, &error);
        if (!to) return Failed(error);
        if (!e.isDirectory) {
            // ExtractFile advances bytesDone itself, block by block, but the callback hears of it
            // only once the entry is complete.
            if (auto written = ExtractFile(i, *to, done.bytesDone, limits); !written) return written;
        }
        ++done.entriesDone;
        if (progress) progress(done);
    }
    return {true, ""};
}

ZipResult ZipArchive::ExtractFile(std::size_t index, const std::filesystem::path& to, std::uint64_t& bytesDone,
                                  const ZipLimits& limits) {
    const ZipEntry& e = entries_[index];
    zip_file_t* in = zip_fopen_index(archive_, index, 0);
    if (!in) return Failed(e.name + ": " + LastError());
    // O_NOFOLLOW makes the open fail if the last part of the path is a link by now, although
    // ZipResolveInside found none. O_TRUNC empties an existing file, so no old tail remains behind
    // shorter data.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        zip_fclose(in);
        return Failed("cannot create " + e.name + ": " + std::strerror(errno));
    }
    std::string error;
    std::uint64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer_.data(), buffer_.size());
        if (n < 0) {
            error = e.name + ": " + zip_file_strerror(in);
            break;
        }
        if (n == 0) break;
        // written counts this entry alone, bytesDone the whole archive. The test comes before the
        // write, so a block that goes over either bound never reaches the disk.
        written += static_cast<std::uint64_t>(n);
        // The sizes in the directory were checked against the limits; the data must keep to them.
        if (written > e.size || bytesDone + static_cast<std::uint64_t>(n) > limits.maxTotalBytes) {
            error = e.name + ": more data than the archive declares";
            break;
        }
        if (!Files::WriteAll(out, buffer_.data(), static_cast<std::size_t>(n))) {
            error = "cannot write " + e.name + ": " + std::strerror(errno);
            break;
        }
        bytesDone += static_cast<std::uint64_t>(n);
    }
    // Both handles are closed on every way out of the loop. A close error is noted only when there
    // is no earlier one, so the first cause is what the caller sees.
    if (const int closed = zip_fclose(in); closed != 0 && error.empty()) error = e.name + ": " + ErrorText(closed);
    // Some systems report a failed write only at close, so the file counts as written after this.
    if (::close(out) != 0 && error.empty()) error = "cannot write " + e.name + ": " + std::strerror(errno);
    if (error.empty()) return {true, ""};
    ::unlink(to.c_str());
    return Failed(error);
}

}  // namespace folimo
