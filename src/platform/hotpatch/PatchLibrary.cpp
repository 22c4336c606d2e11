/*
 * Loads a shared library straight from a byte buffer. Open writes the bytes to an anonymous memory
 * file, seals it and hands its /proc path to the dynamic loader. The resulting object owns the
 * handle until its destructor closes it, after which addresses from Symbol must not be used.
 */
#include "platform/hotpatch/PatchLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/Files.h"

namespace folimo {

namespace {
// Closes the file on each way out of Open, also after success: the loader's mappings outlive the
// descriptor.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

std::unique_ptr<PatchLibrary> PatchLibrary::Open(std::span<const std::uint8_t> bytes, std::string& why) {
    Descriptor file;
    file.fd = ::memfd_create("folimo-hotpatch", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (file.fd < 0) {
        why = std::string("cannot create the patch's memory file: ") + std::strerror(errno);
        return nullptr;
    }
    if (!Files::WriteAll(file.fd, bytes.data(), bytes.size())) {
        why = "cannot write the patch's memory file";
        return nullptr;
    }
    // Sealing has to follow the write, because F_SEAL_WRITE refuses later ones; F_SEAL_SEAL then
    // fixes the set of seals.
    if (::fcntl(file.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        why = std::string("cannot seal the patch's memory file: ") + std::strerror(errno);
        return nullptr;
    }
    // Local: the patch's own symbols never become targets or answer other lookups.
    const std::string path = "/proc/self/fd/" + std::to_string(file.fd);
    // RTLD_NOW makes an unresolved function fail here instead of at its first call from the patch.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        why = std::string("cannot load the patch: ") + (error ? error : "unknown error");
        return nullptr;
    }
    return std::unique_ptr<PatchLibrary>(new PatchLibrary(handle));
}

PatchLibrary::~PatchLibrary() { ::dlclose(handle_); }

void* PatchLibrary::Symbol(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace folimo
