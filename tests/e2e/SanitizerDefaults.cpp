#include "folimo/BuildPaths.h"

// WebKitGTK, GTK and their libraries keep what they allocate until the process ends, and the
// script engine trips a false type check; the sanitizers are told so in this binary only.
extern "C" const char* __ubsan_default_options() {
    return "suppressions=" FOLIMO_TEST_FIXTURES "/sanitizers/webkit-ubsan.supp";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgtk-3\n"
           "leak:libgdk-3\n"
           "leak:libwebkit2gtk-4.1\n"
           "leak:libjavascriptcoregtk-4.1\n"
           "leak:libglib-2.0\n"
           "leak:libgobject-2.0\n"
           "leak:libgio-2.0\n"
           "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libcairo\n"
           "leak:libX11\n"
           "leak:libdbus-1\n"
           "leak:libatk\n"
           "leak:libEGL\n"
           "leak:libGLX\n";
}
