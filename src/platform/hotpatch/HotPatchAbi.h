#pragma once

// What a patch library exports: one C symbol, folimo_hotpatch, of type FolimoHotpatch.
// A patch is built against these headers alone and links against nothing of the app.
extern "C" {

struct FolimoHotpatchEntry {
    const char* target;  // mangled name of the app operation it replaces
    void* replacement;   // same signature as the target
    void** original;     // receives the address that runs the target's own body
};

struct FolimoHotpatch {
    const char* appVersion;  // the app version it was built for
    const FolimoHotpatchEntry* entries;
    unsigned long count;
};

}
