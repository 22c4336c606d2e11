#include "folimo/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of src a file may include from; the longest folder naming the including
// file holds. The platform knows nothing of the app, the framework nothing of the
// subsystems above it (they register what it calls), and a subsystem includes another
// only where it calls that one's operations. README.md ("Code") says the same in words.
struct Rule {
    std::string_view folder;
    std::vector<std::string_view> mayInclude;
};
const Rule kRules[] = {
    {"platform", {"platform"}},
    // The bottom of the platform: tasks wait in the scheduler the runtime owns, and every
    // node owns its RectTransform.
    {"platform/runtime", {"platform/runtime", "platform/ui"}},
    {"framework", {"platform", "framework"}},
    // Server access, called by every subsystem above it.
    {"net", {"platform", "framework", "net"}},
    {"reading", {"platform", "framework", "net", "reading"}},
    // Home screens show book tiles of the reading subsystem.
    {"home", {"platform", "framework", "net", "reading", "home"}},
    {"accounts", {"platform", "framework", "net", "accounts"}},
    {"engagement", {"platform", "framework", "net", "engagement"}},
    // Start-up builds the scene and starts every subsystem.
    {"shell", {"platform", "framework", "net", "reading", "home", "accounts", "engagement", "shell"}},
    {"app", {"platform", "framework", "net", "reading", "home", "accounts", "engagement", "shell", "app"}},
};

fs::path SourceRoot() { return fs::path(FOLIMO_SOURCE_ASSETS).parent_path() / "src"; }

bool Within(std::string_view path, std::string_view folder) {
    return path.substr(0, folder.size()) == folder && (path.size() == folder.size() || path[folder.size()] == '/');
}

const Rule* RuleFor(std::string_view file) {
    const Rule* best = nullptr;
    for (const Rule& rule : kRules)
        if (Within(file, rule.folder) && (!best || rule.folder.size() > best->folder.size())) best = &rule;
    return best;
}

bool Allowed(const Rule& rule, std::string_view included) {
    for (std::string_view folder : rule.mayInclude)
        if (Within(included, folder)) return true;
    return false;
}

// The quoted includes of a file that name a file of src (generated and system headers are not ours).
std::vector<std::string> SourceIncludes(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, include) && fs::exists(SourceRoot() / m[1].str())) found.push_back(m[1].str());
    }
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

// Two folders that may include each other are one layer in two places: the table keeps a hierarchy.
TEST(IncludeDirections, NoTwoFoldersMayIncludeEachOther) {
    for (const Rule& a : kRules)
        for (const Rule& b : kRules) {
            if (a.folder >= b.folder || Within(a.folder, b.folder) || Within(b.folder, a.folder)) continue;
            EXPECT_FALSE(Allowed(a, b.folder) && Allowed(b, a.folder)) << a.folder << " and " << b.folder;
        }
}

}  // namespace
