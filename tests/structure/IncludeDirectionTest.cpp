#include "folimo/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of src a file may include from; the longest folder naming the including
// file holds. The platform knows nothing of the app, the framework nothing of the
// subsystems above it (they provide what it calls), and a subsystem includes another
// only where it calls that one's operations: such a call gets a row for the folder that
// makes it. README.md ("Code") says the same in words.
struct Rule {
    std::string folder;
    std::vector<std::string> mayInclude;
};

// Every subsystem builds on the platform, the framework, server access and analytics.
Rule Subsystem(std::string folder, std::vector<std::string> calls = {}) {
    std::vector<std::string> may{"platform", "framework", "net", "shell/analytics", folder.substr(0, folder.find('/'))};
    may.insert(may.end(), calls.begin(), calls.end());
    return {std::move(folder), std::move(may)};
}

// Server access reads the seat and the profiles from this one header, not from the profile
// screens, which call back into it.
constexpr const char* kStudentLogic = "accounts/profile/StudentLogic.h";

const std::vector<std::string> kMyBooksLists = {"platform",
                                                "framework",
                                                "shell/analytics",
                                                "home",
                                                "net/catalogue/LoadBookDataMgr.h",
                                                "reading/tiles/MyBooksItem.h",
                                                "reading/controller/BrenvikBook.h",
                                                "reading/installer/QuarnBookDownloader.h"};

const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"platform", {"platform"}},
        // The bottom of the platform: tasks wait in the scheduler the runtime owns, and
        // every node owns its RectTransform.
        {"platform/runtime", {"platform/runtime", "platform/ui"}},
        {"framework", {"platform", "framework"}},
        Subsystem("net"),
        // The named server operations hand their answers to the logic that asked.
        Subsystem("net/request", {"accounts/input", kStudentLogic, "home/main", "home/mybooks",
                                  "reading/controller", "reading/installer"}),
        // The start-up fan-out fills every subsystem's data. Of the guides only the list and the
        // voices: the guide engine reads the session and the caches of server access in turn.
        Subsystem("net/startup", {"accounts/classroom", "engagement/atlas", "engagement/guide/GuideLogic.h",
                                  "engagement/guide/GuideManager.h", "home/mybooks", "reading/controller",
                                  "reading/report"}),
        // A book starts its own installer's jobs.
        Subsystem("net/entities", {"reading/installer"}),
        // The start-up loads ask the sticker album after the adverts.
        Subsystem("net/catalogue", {"engagement/atlas"}),
        // The loading screen waits for the home screen and starts the sticker pictures' download.
        Subsystem("net/loading", {"engagement/atlas", "home/main"}),
        // The session keeps the behaviour state and the child profiles up to date.
        Subsystem("net/session", {kStudentLogic, "reading/state"}),
        // The post-login chain: the class seat, the input rules, the child profiles, the
        // sticker album and the start-up pop-ups.
        Subsystem("net/login",
                  {"accounts/classroom", "accounts/input", kStudentLogic, "engagement/atlas", "shell/update"}),
        Subsystem("reading"),
        // The controller's reading side: a reading is reported at its start, and its end leads
        // to the sticker album and the end-of-book page. It has a folder of its own, since the
        // request layer includes the controller's.
        Subsystem("reading/session", {"home/mybooks", "engagement/atlas", "engagement/settlement"}),
        // The reader's page reports are the child's page turns too.
        Subsystem("reading/bridge", {"accounts/profile"}),
        // An own-made book opens once My books says whether it is a favourite, and its reading
        // start is reported there. A book entity starts its installer, so this row is the one
        // file that calls up, and it needs nothing of server access.
        {"reading/installer/QuarnBookDownloaderEnterBook.cpp",
         {"platform", "framework", "shell/analytics", "reading", "home/mybooks"}},
        // The player's favourite button saves the favourite, or sends a guest to sign up first;
        // the page is told the guide language.
        Subsystem("reading/player", {"home/mybooks", "accounts/login", "engagement/guide"}),
        // The download overlay leads to the Downloads tab of the settings panel.
        Subsystem("reading/wait", {"accounts/settings"}),
        // The My books tile calls back into its list and keeps the new-book marker through
        // the My books logic.
        Subsystem("reading/tiles", {"home/mybooks"}),
        // The Downloads page shows the storage figures the host last reported.
        Subsystem("reading/downloads", {"shell/app"}),
        // The home screen shows the selected child and its class assignments and opens the
        // account tab (a row of its own would meet the request layer's and the loading screen's
        // calls into it); its pop-ups keep their cursor on the book controller, show the first
        // run's guide tip, ask the check-in status and start the guides.
        Subsystem("home", {"accounts/profile", "accounts/settings", "reading/controller", "shell/update",
                           "engagement/sign", "engagement/guide"}),
        // Page cards and the free-books block are made of book tiles.
        Subsystem("home/cards", {"reading/tiles"}),
        Subsystem("home/free", {"reading/tiles"}),
        // The search results and the second-level pages are rows of book tiles.
        Subsystem("home/second", {"reading/tiles"}),
        // My books' lists are rows of tiles and take deleted downloads off the device (the
        // host's delete for a partner's book, the installer's folder for an own-made one). These
        // files only, each header named: the tiles, the installer and server access call into
        // the My books logic beside them.
        {"home/mybooks/MyBooksScrollviewBase.cpp", kMyBooksLists},
        {"home/mybooks/MyBooksLikeView.cpp", kMyBooksLists},
        {"home/mybooks/MyBooksScrollviewDownLoad.cpp", kMyBooksLists},
        Subsystem("accounts"),
        // The classroom home builds its cards with the home card factory; its end page reads the
        // book just finished and opens it again. Rows of their own files, naming the parts of
        // server access they use, since the start-up fan-out and the login call the classroom.
        {"accounts/classroom/StudentMainUI.cpp",
         {"platform", "framework", "shell/analytics", "accounts", "net/session", "home/main"}},
        {"accounts/classroom/StudentReadOverUI.cpp",
         {"platform", "framework", "shell/analytics", "accounts", "net/cache", "net/catalogue", "net/session",
          "reading/controller", "reading/state"}},
        // A sign-up that began from a favourite likes the book being read; the end of a
        // registration asks the gift-box logic and shows the new-registration reward.
        Subsystem("accounts/profile/ui", {"home/mybooks", "reading/state", "home/liuzi/LiuziShowLogic.h",
                                          "shell/update/StartPlayTipLogic.h"}),
        // The opening page enters the app, starts the start-up flow and reads the ops
        // configuration the book controller keeps.
        Subsystem("accounts/start", {"reading/controller", "shell/app", "shell/startup"}),
        // Account creation reads the ops configuration the book controller keeps and hides the
        // home screen's gift box.
        Subsystem("accounts/login", {"reading/controller", "home/main", "home/liuzi"}),
        // The settings tab switches the music and posts the guide language; the panel places the
        // report tab.
        Subsystem("accounts/settings", {"engagement/guide", "engagement/report", "shell/app"}),
        // A rare treasure's sticker page opens or downloads the book that gains it. The row is the
        // subsystem's: one under the album's folder would meet the rows that call the album.
        Subsystem("engagement", {"reading/controller", "reading/installer", "reading/rules"}),
        // The guide points at the home pager's first card, scrolling the pager there and holding its drag.
        Subsystem("engagement/guide/ui", {"home/main"}),
        // The sign-up hearts fly into the home screen's header, and the notices reached from
        // its pop-ups hand the chain back to it.
        Subsystem("engagement/rewards", {"home/main", "home/liuzi"}),
        // The end-of-book page likes the finished book, opens it again with its tiles, reader or
        // player, and leads to the sign-up and the parent's report.
        Subsystem("engagement/settlement", {"home/mybooks", "reading/tiles", "reading/controller", "reading/state",
                                            "accounts/login", "accounts/settings"}),
        // The guides stay quiet while a book is being read.
        Subsystem("engagement/guide", {"reading/state"}),
        // The check-in's sign-up prompt names where the sign-up came from.
        Subsystem("engagement/sign", {"accounts/login"}),
        // The share cards show the selected child and hand their picture to the host's share sheet.
        Subsystem("engagement/share", {"accounts/profile", "reading/controller"}),
        // The weekly report shows the selected child, checks and files the guest's phone number,
        // starts an account's creation, and lists the week's books as tiles.
        Subsystem("engagement/report", {"accounts/profile", "accounts/input", "accounts/login", "reading/controller",
                                        "reading/tiles"}),
        // Start-up builds the scene and starts every subsystem; the runner runs it all.
        {"shell", {"platform", "framework", "net", "reading", "home", "accounts", "engagement", "shell"}},
        {"app", {"platform", "framework", "net", "reading", "home", "accounts", "engagement", "shell", "app"}},
    };
    return rules;
}

fs::path SourceRoot() { return fs::path(FOLIMO_SOURCE_ASSETS).parent_path() / "src"; }

bool Within(std::string_view path, std::string_view folder) {
    return path.substr(0, folder.size()) == folder && (path.size() == folder.size() || path[folder.size()] == '/');
}

const Rule* RuleFor(std::string_view file) {
    const Rule* best = nullptr;
    for (const Rule& rule : Rules())
        if (Within(file, rule.folder) && (!best || rule.folder.size() > best->folder.size())) best = &rule;
    return best;
}

bool Allowed(const Rule& rule, std::string_view included) {
    for (const std::string& folder : rule.mayInclude)
        if (Within(included, folder)) return true;
    return false;
}

// The quoted include a line names, or "" (only leading blanks before "#" and around "include").
std::string QuotedInclude(std::string_view line) {
    const auto skipBlanks = [&line] { line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size())); };
    skipBlanks();
    if (!line.starts_with('#')) return "";
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include")) return "";
    line.remove_prefix(7);
    skipBlanks();
    if (!line.starts_with('"')) return "";
    const auto end = line.find('"', 1);
    return end == std::string_view::npos ? "" : std::string(line.substr(1, end - 1));
}

// The quoted includes of a file that name a file of src (generated and system headers are not ours).
std::vector<std::string> SourceIncludes(const fs::path& file) {
    std::vector<std::string> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (std::string name = QuotedInclude(line); !name.empty() && fs::exists(SourceRoot() / name))
            found.push_back(std::move(name));
    return found;
}

TEST(IncludeDirections, EveryIncludeOfTheSourcesGoesAnAllowedWay) {
    ASSERT_TRUE(fs::is_directory(SourceRoot())) << SourceRoot();
    std::vector<std::string> wrong;
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SourceRoot())) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        const std::string file = fs::relative(entry.path(), SourceRoot()).generic_string();
        const Rule* rule = RuleFor(file);
        if (!rule) {
            wrong.push_back(file + ": its folder has no rule");
            continue;
        }
        for (const std::string& included : SourceIncludes(entry.path()))
            if (!Allowed(*rule, included)) wrong.push_back(file + " includes " + included);
    }
    EXPECT_GT(files, 100u) << "the source tree was not found";
    std::string list;
    for (const auto& w : wrong) list += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << "includes outside the allowed directions:" << list;
}

// Two layers that may include each other whole are one layer in two places: the table keeps a hierarchy.
TEST(IncludeDirections, NoTwoLayersMayIncludeEachOther) {
    const auto top = [](const std::string& folder) { return folder.substr(0, folder.find('/')); };
    for (const Rule& a : Rules())
        for (const Rule& b : Rules()) {
            if (a.folder >= b.folder || (top(a.folder) == top(b.folder) && top(a.folder) != "platform")) continue;
            if (Within(a.folder, b.folder) || Within(b.folder, a.folder)) continue;
            EXPECT_FALSE(Allowed(a, b.folder) && Allowed(b, a.folder)) << a.folder << " and " << b.folder;
        }
}

}  // namespace
