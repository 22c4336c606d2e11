#include "platform/hotpatch/FunctionEntry.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/runtime/Log.h"

namespace folimo {

namespace {
// Length of the NOP instruction at code, or 0 when it is not one. Compilers pad with
// single-byte NOPs or the multi-byte forms (prefixes 66/2E, then 0F 1F /0).
std::size_t NopLength(const std::uint8_t* code, std::size_t left) {
    std::size_t n = 0;
    while (n < left && (code[n] == 0x66 || code[n] == 0x2E)) ++n;
    if (n < left && code[n] == 0x90) return n + 1;
    if (n + 2 >= left || code[n] != 0x0F || code[n + 1] != 0x1F) return 0;
    const std::uint8_t modrm = code[n + 2];
    if (((modrm >> 3) & 7) != 0) return 0;
    const int mod = modrm >> 6, rm = modrm & 7;
    if (mod == 3) return 0;
    std::size_t length = n + 3;
    if (rm == 4) {
        if (length >= left) return 0;
        const bool noBase = (code[length] & 7) == 5 && mod == 0;
        ++length;
        if (noBase) length += 4;
    } else if (mod == 0 && rm == 5) {
        length += 4;
    }
    if (mod == 1) length += 1;
    if (mod == 2) length += 4;
    return length <= left ? length : 0;
}

// The bytes are whole NOP instructions, the last one ending at the end.
bool AllNops(const std::uint8_t* code, std::size_t size) {
    for (std::size_t at = 0; at < size;) {
        const std::size_t n = NopLength(code + at, size - at);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

// jmp [rip-14]: through the 8 bytes before the entry; then a 2-byte NOP.
constexpr std::uint8_t kJump[FunctionEntry::kPadding] = {0xFF, 0x25, 0xF2, 0xFF, 0xFF, 0xFF, 0x66, 0x90};

void StoreEntry(std::uint8_t* entry, const std::uint8_t (&bytes)[FunctionEntry::kPadding]) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    // One aligned 8-byte store: a thread entering the function sees the old or the new entry.
    __atomic_store_n(reinterpret_cast<std::uint64_t*>(entry), word, __ATOMIC_SEQ_CST);
}
}  // namespace

FunctionEntry::FunctionEntry(std::uint8_t* entry) : entry_(entry) {
    std::memcpy(saved_.data(), entry - kPadding, saved_.size());
}

std::optional<FunctionEntry> FunctionEntry::Inspect(void* symbol, std::string& why) {
    auto* entry = static_cast<std::uint8_t*>(symbol);
    if (reinterpret_cast<std::uintptr_t>(entry) % kPadding != 0) {
        why = "its entry is not 8-byte aligned";
        return std::nullopt;
    }
    // Each half on its own, so an instruction never straddles the entry.
    if (!AllNops(entry - kPadding, kPadding) || !AllNops(entry, kPadding)) {
        why = "it has no free patchable padding (not an app operation, or patched already)";
        return std::nullopt;
    }
    return FunctionEntry(entry);
}

template <class Write>
bool FunctionEntry::WithWritableCode(Write&& write, std::string& why) {
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(entry_ - kPadding) & ~(pageSize - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(entry_ + kPadding);
    void* pages = reinterpret_cast<void*>(first);
    const std::size_t length = end - first;
    // Executable throughout: other threads may run code on the same pages meanwhile.
    if (::mprotect(pages, length, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) {
        why = std::string("cannot make the code writable: ") + std::strerror(errno);
        return false;
    }
    write();
    __builtin___clear_cache(reinterpret_cast<char*>(entry_ - kPadding), reinterpret_cast<char*>(entry_ + kPadding));
    // The change is made; pages left writable are worth a line, not an undo.
    if (::mprotect(pages, length, PROT_READ | PROT_EXEC) != 0)
        PlatformLog::Warning(std::string("patched code stays writable: ") + std::strerror(errno));
    return true;
}

bool FunctionEntry::Redirect(void* replacement, std::string& why) {
    return WithWritableCode(
        [&] {
            // The address first: the jump that reads it is written last.
            std::memcpy(entry_ - kPadding, &replacement, sizeof replacement);
            StoreEntry(entry_, kJump);
        },
        why);
}

bool FunctionEntry::Restore() {
    std::string why;
    return WithWritableCode(
        [&] {
            std::uint8_t entry[kPadding];
            std::memcpy(entry, saved_.data() + kPadding, kPadding);
            StoreEntry(entry_, entry);
            std::memcpy(entry_ - kPadding, saved_.data(), kPadding);
        },
        why);
}

}  // namespace folimo
