/*
 * Applies a patch library to the running program by turning the entries of its operations into
 * jumps to the library's replacements, and undoes that on destruction. Load opens the library,
 * checks its table and every entry against the program, and only then writes, so a refusal during
 * the checks has nothing to undo. Written entries and their library are then both kept in the
 * object, because the jumps lead into the library's code.
 */
#include "platform/hotpatch/HotPatchRuntime.h"

#include <dlfcn.h>

#include <cstring>

#include "platform/hotpatch/FunctionEntry.h"
#include "platform/hotpatch/HotPatchAbi.h"
#include "platform/hotpatch/PatchLibrary.h"

namespace folimo {

namespace {
// The program's own image: targets are looked up among its exported operations only.
const void* ProgramBase() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ProgramBase), &info) == 0) return nullptr;
    return info.dli_fbase;
}

// RTLD_DEFAULT also searches the shared libraries, so a name such as malloc can resolve outside
// the program; comparing load addresses turns those away.
bool InProgram(void* symbol) {
    Dl_info info{};
    return ::dladdr(symbol, &info) != 0 && info.dli_fbase == ProgramBase();
}
}  // namespace

std::unique_ptr<HotPatchRuntime> HotPatchRuntime::CreateDefault(Runtime& runtime) {
    return std::make_unique<HotPatchRuntime>(runtime.version);
}

HotPatchRuntime::HotPatchRuntime(std::string appVersion) : appVersion_(std::move(appVersion)) {}

HotPatchRuntime::~HotPatchRuntime() {
    // Entries go back before the libraries close; otherwise a call could jump into unmapped code.
    for (auto it = patched_.rbegin(); it != patched_.rend(); ++it) it->Restore();
    patched_.clear();
    libraries_.clear();
}

bool HotPatchRuntime::Load(std::span<const std::uint8_t> bytes, std::string& why) {
#if !(defined(__x86_64__) && defined(__linux__))
    (void)bytes;
    why = "hot patches are supported on x86-64 Linux only";
    return false;
#else
    auto library = PatchLibrary::Open(bytes, why);
    if (!library) return false;
    const auto* patch = static_cast<const FolimoHotpatch*>(library->Symbol("folimo_hotpatch"));
    if (!patch || !patch->appVersion || (patch->count > 0 && !patch->entries)) {
        why = "the library exports no folimo_hotpatch table";
        return false;
    }
    if (appVersion_ != patch->appVersion) {
        why = "the patch is for app version " + std::string(patch->appVersion) + ", this is " + appVersion_;
        return false;
    }
    // Every entry is checked before the first is written.
    std::vector<FunctionEntry> entries;
    for (unsigned long i = 0; i < patch->count; ++i) {
        const FolimoHotpatchEntry& e = patch->entries[i];
        const std::string name = e.target ? e.target : "";
        if (!e.replacement || !e.original) {
            why = "entry " + std::to_string(i) + " (" + name + ") has no replacement or slot";
            return false;
        }
        void* symbol = name.empty() ? nullptr : ::dlsym(RTLD_DEFAULT, name.c_str());
        if (!symbol || !InProgram(symbol)) {
            why = "no app operation named " + name;
            return false;
        }
        auto entry = FunctionEntry::Inspect(symbol, why);
        if (!entry) {
            why = name + " cannot be patched: " + why;
            return false;
        }
        // Nothing is written yet, so Inspect still sees NOPs for a target listed twice. This
        // comparison catches it, even under two names for one address.
        for (const auto& earlier : entries) {
            if (earlier.original() == entry->original()) {
                why = name + " is replaced twice";
                return false;
            }
        }
        entries.push_back(*entry);
    }
    // The slot is filled before the jump is written, since a replacement may need its original on
    // its very first call.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        *patch->entries[i].original = entries[i].original();
        if (!entries[i].Redirect(patch->entries[i].replacement, why)) {
            // A failed Redirect changed nothing itself, so undoing starts one below: a failure at
            // i = 2 restores 1, then 0.
            for (std::size_t j = i; j-- > 0;) entries[j].Restore();
            return false;
        }
    }
    patched_.insert(patched_.end(), entries.begin(), entries.end());
    libraries_.push_back(std::move(library));
    return true;
#endif
}

}  // namespace folimo
