/*
 * Checks the table of layout names and paths against the layouts themselves. Some entries are
 * compared value by value, and one layout is looked up in several letter cases. The largest test
 * reads the table's header as text, splits its entries into panel paths and item templates, scans
 * the source tree for the constants in use and loads the layout behind each path it finds. It
 * therefore depends on the header's wording, the order of its entries and its dividing comment,
 * and needs the source folder at run time.
 */
#include "folimo/BuildPaths.h"
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "UiProbePanel.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UILayoutPanels.h"
#include "platform/ui/Canvas.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {
using C = UILayoutConstants;

// These values do not follow from the constants' names: SignName holds "SignUIName", and
// CommonToastUIByKeyName holds a whole path. The compiler would accept a tidied value, so the
// strings are pinned here.
TEST(UiLayoutConstants, OddEntriesKeepTheirValues) {
    struct Case {
        std::string_view constant, value;
    };
    const Case names[] = {{C::LoginEmailUINames, "LoginEmail"},
                          {C::StartPanelName, "StartPanelUI"},
                          {C::MainUIName, "MainUIPreName"},
                          {C::SignName, "SignUIName"},
                          {C::SettingsPanelUIName, "SettingsPanelName"},
                          {C::StudentSettingsPanelUIName, "StudentSettingName"},
                          {C::SettlementName, "BookSettlementName"},
                          {C::DeletePathName, "DeletePrefabName"},
                          {C::DeleteOverUIPathName, "DeleteOverUIPrefabName"},
                          {C::CommonToastUIByKeyName, "prefabs/UI/Toast/CommonToastTipByKey"}};
    for (const auto& c : names) EXPECT_EQ(c.constant, c.value);
    EXPECT_EQ(C::CommonToastUIByKeyName, C::CommonToastUIByKeyPath);
    for (std::string_view path : {C::CommonSingleOkTipNameUI, C::UpdatePanelUIPath, C::OpenBookWaitTipUIPath})
        EXPECT_TRUE(path.starts_with("Prefabs/")) << path;
    // Each path has to contain at least one of the three spellings; which one is not checked.
    for (std::string_view spelt : {C::LoginAccountNewPath, C::LongBookCollection, C::AtlasSpecialGroup})
        EXPECT_TRUE(spelt.find("LoginResiterNew") != spelt.npos || spelt.find("Forc") != spelt.npos ||
                    spelt.find("Atlis") != spelt.npos)
            << spelt;
}

class UiLayoutCase : public PanelApp {};

TEST_F(UiLayoutCase, LayoutsAreFoundRegardlessOfLetterCase) {
    // The fixture lies under "prefabs/" while the table spells this path with "Prefabs/".
    ProbePanel* update = Open(std::string(C::UpdatePanelUIName), C::UpdatePanelUIPath);
    // Open gives null unless a probe panel of that name ended up on top, so a non-null result
    // shows that the path resolved.
    ASSERT_NE(update, nullptr);
    const Node* layout = ResourcesMgr::Instance().LoadPanelObject(kProbePath);
    for (std::string_view spelling : {"Prefabs/UI/Test/ProbePanel", "PREFABS/ui/test/probepanel"}) {
        // Pointer equality: every spelling has to yield the very same layout object, not a second
        // load of it.
        EXPECT_EQ(ResourcesMgr::Instance().LoadPanelObject(spelling), layout) << spelling;
        EXPECT_NE(Open("Spelt", spelling), nullptr) << spelling;
    }
}

// The app's code and its layouts, read as shipped.
class UiShippedLayouts : public TestApp {
protected:
    // Takes src to be a sibling of the assets folder.
    static std::filesystem::path SourceRoot() { return std::filesystem::path(FOLIMO_SOURCE_ASSETS).parent_path() / "src"; }
    // A file that cannot be opened reads as an empty string. For the table, the search for the
    // dividing comment then fails the test.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// A layout path the code names must be shipped: a panel's with a panel class on a canvas
// root, an item template's as a layout.
TEST_F(UiShippedLayouts, EveryLayoutTheCodeNamesIsShippedAndAPanelsRootIsAPanel) {
    const auto table = SourceRoot() / "framework" / "ui" / "UILayoutConstants.h";
    const std::string header = Read(table);
    // Splits the table by position: declarations after this comment are item templates, those
    // before it are panel entries.
    const auto templates = header.find("// Item templates");
    ASSERT_NE(templates, std::string::npos);

    std::map<std::string, std::string> panelPaths, templatePaths;
    bool isPath = false;  // panel entries alternate: a name, then its path
    const std::string_view decl = "static constexpr std::string_view ";
    for (auto at = header.find(decl); at != std::string::npos; at = header.find(decl, at + 1)) {
        const auto nameStart = at + decl.size();
        const auto nameEnd = header.find(" = \"", nameStart);
        // A search that starts from npos finds nothing, so if nameEnd was not found, valueEnd is
        // npos too, and the one check below covers both.
        const auto valueEnd = header.find("\";", nameEnd);
        ASSERT_NE(valueEnd, std::string::npos);
        const std::string name = header.substr(nameStart, nameEnd - nameStart);
        // Skips the four characters of the separator (space, equals sign, space, quote): nameEnd +
        // 4 is the value's first character, and the length leaves out the same four.
        const std::string value = header.substr(nameEnd + 4, valueEnd - nameEnd - 4);
        if (at > templates) {
            templatePaths[name] = value;
        } else {
            // The first panel entry is taken as a name, the second as its path, the third as a
            // name again. A single entry without its partner shifts all later ones, and the
            // MainUIPath check below fails if that happens ahead of it.
            if (isPath) panelPaths[name] = value;
            isPath = !isPath;
        }
    }
    ASSERT_EQ(panelPaths["MainUIPath"], "prefabs/UI/MainUI/MainUI");
    std::set<std::string> openable;
    for (const auto& [panel, path] : kUILayoutPanels) openable.insert(std::string(path));
    for (const auto& [name, path] : panelPaths) EXPECT_TRUE(openable.contains(path)) << name << " is missing from kUILayoutPanels";
    ASSERT_EQ(templatePaths["PageCard"], "prefabs/UI/MainUI/Page/pageCard");

    const std::string_view prefix = "UILayoutConstants::";
    std::set<std::string> used;
    for (const auto& file : std::filesystem::recursive_directory_iterator(SourceRoot())) {
        const auto ext = file.path().extension();
        // The table of panels names them all; what counts is what the rest of the code opens.
        if (file.path() == table || file.path().filename() == "UILayoutPanels.h" || (ext != ".h" && ext != ".cpp"))
            continue;
        const std::string text = Read(file.path());
        for (auto at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
            // Takes identifier characters after the prefix until the first other one:
            // "UILayoutConstants::PageCard)" gives PageCard. This is a plain text search, so
            // mentions in comments count too, and a use has to be spelt with the full prefix.
            auto end = at + prefix.size();
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
            used.insert(text.substr(at + prefix.size(), end - at - prefix.size()));
        }
    }
    // Without a known hit, a scan that found nothing would let the loop below pass without
    // checking a single layout.
    ASSERT_TRUE(used.contains("MainUIName")) << "the panel manager names the home screen";

    // Opened or instantiated (by the request layer, the book tiles) before their layouts are
    // built. An entry goes once its layout ships, and this list only shrinks.
    const std::set<std::string> stillToShip = {};

    // A used name found in neither map is passed over. Panel names such as MainUIName end here, as
    // only their paths were stored.
    for (const auto& name : used) {
        if (auto it = panelPaths.find(name); it != panelPaths.end()) {
            const Node* layout = ResourcesMgr::Instance().LoadPanelObject(it->second);
            // A listed name has to load as null, so an entry cannot stay on the list after its
            // layout ships.
            if (stillToShip.contains(name)) {
                EXPECT_EQ(layout, nullptr) << name << " is shipped now: take it off the list";
                continue;
            }
            if (!layout) {
                ADD_FAILURE() << name << ": no layout at " << it->second;
                continue;
            }
            EXPECT_NE(layout->GetComponent<UIBase>(), nullptr) << name << ": the root of " << it->second << " is no panel";
            EXPECT_NE(layout->GetComponent<Canvas>(), nullptr) << name << ": the root of " << it->second << " has no canvas";
        } else if (auto t = templatePaths.find(name); t != templatePaths.end()) {
            const Node* layout = ResourcesMgr::Instance().LoadPanelObject(t->second);
            if (stillToShip.contains(name))
                EXPECT_EQ(layout, nullptr) << name << " is shipped now: take it off the list";
            else
                EXPECT_NE(layout, nullptr) << name << ": no layout at " << t->second;
        }
    }
}

}  // namespace
