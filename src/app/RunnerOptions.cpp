/*
 * Turns the command line into a RunnerOptions and holds the help text. Parse walks the arguments
 * once, takes the following argument where an option needs a value, and stops at the first error.
 * The rules on which options go together are checked after the walk, and only while no error is
 * set. Nothing is printed here: the caller acts on help and error.
 */
#include "app/RunnerOptions.h"

#include <charconv>
#include <cstdlib>

#include "framework/ui/UILayoutPanels.h"

namespace folimo {

namespace {
// The whole text has to be the number: "12x" stops early and is refused, and so is a value too
// large for long long. "-1" parses but fails the range test, so -1 keeps its meaning of no limit.
bool ParseNumber(const std::string& text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= 0;
}
// Takes what strtod takes, so "1e2" gives 100 and "0.5" gives a half. Empty text needs its own
// test, since strtod would return 0 with end already at the terminator.
bool ParseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && out >= 0;
}
}  // namespace

const char* RunnerOptions::Usage() {
    return "usage: folimo [options]\n"
           "  --frames N     stop after N frames\n"
           "  --seconds S    stop after S seconds of frame time\n"
           "  --snapshot F   run without a window, then write the screen to the PNG file F\n"
           "  --web-page U   open the address U in the in-app web page at start\n"
           "  --open NAME    open the panel NAME (a panel name of UILayoutConstants) at start\n"
           "  --script F     run the driver script F without a window (see the README for its steps)\n"
           "  --window       with --script: show the run in the window\n"
           "  --step-timeout S  with --script: how long a wait may take unless it says (default 10 s)\n"
           "  --deep-link U  hand the link U to the running app and exit (1: no running app)\n"
           "  --help         show this text\n";
}

RunnerOptions RunnerOptions::Parse(const std::vector<std::string>& args) {
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            // The walk goes on after this, so help and error can both be set; main looks at help
            // first.
            o.help = true;
        } else if (a == "--frames") {
            if (!hasValue || !ParseNumber(args[++i], o.frames)) o.error = "--frames needs a number";
        } else if (a == "--seconds") {
            if (!hasValue || !ParseSeconds(args[++i], o.seconds)) o.error = "--seconds needs a number of seconds";
        } else if (a == "--snapshot") {
            if (hasValue) o.snapshot = args[++i];
            if (o.snapshot.empty()) o.error = "--snapshot needs a file name";
        } else if (a == "--open" && hasValue) {
            o.open = args[++i];
            // Unknown names are refused here, which lets main dereference the result of
            // PanelLayoutPath without a test.
            if (!PanelLayoutPath(o.open)) o.error = "--open needs a panel name, not " + o.open;
        } else if (a == "--script" && hasValue) {
            o.script = args[++i];
            if (o.script.empty()) o.error = "--script needs a file name";
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--step-timeout" && hasValue) {
            if (!ParseSeconds(args[++i], o.stepTimeout)) o.error = "--step-timeout needs a number of seconds";
        } else if (a == "--deep-link" && hasValue) {
            o.deepLink = args[++i];
            if (o.deepLink.empty()) o.error = "--deep-link needs a link";
        } else if (a == "--web-page" && hasValue) {
            o.webPage = args[++i];
            if (o.webPage.empty()) o.error = "--web-page needs an address";
        } else {
            o.error = "unknown option: " + a;
        }
        if (!o.error.empty()) break;
    }
    // Both limits start at -1, so a value of 0 or more means that the option was given, even as 0.
    if (o.error.empty() && !o.script.empty() && (!o.snapshot.empty() || o.frames >= 0 || o.seconds >= 0))
        o.error = "--script runs until its last step: it takes no --snapshot, --frames or --seconds";
    if (o.error.empty() && !o.script.empty() && !o.open.empty()) o.error = "--script opens its panels itself: it takes no --open";
    if (o.error.empty() && o.script.empty() && (o.window || o.stepTimeout != 10))
        o.error = "--window and --step-timeout go with --script";
    // Two arguments are exactly the option and its link.
    if (o.error.empty() && !o.deepLink.empty() && args.size() != 2) o.error = "--deep-link takes no other options";
    return o;
}

}  // namespace folimo
