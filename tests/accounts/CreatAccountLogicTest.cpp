/*
 * Exercises the dial-code lookups against small tables written to a temporary assets folder, then
 * against the table the app ships. Each test reaches the shared logic object through the logic
 * manager, so the table must be on disk and the app restarted before the first read. The device
 * country comes from the book controller, which a test adds to the scene only when it needs one.
 * The last test also joins the dial codes to the separate list of country names.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "accounts/input/PhoneCodeCountry.h"
#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/login/CreatAccountLogic.h"
#include "framework/core/LogicMgr.h"
#include "platform/files/Files.h"
#include "platform/json/Entity.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Node.h"
#include "reading/controller/BrenvikBook.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

class DialCodes : public test::TestApp {
protected:
    // Restarts on assets whose only file is text/countryCodes.json with this content.
    void ShipCodes(const std::string& json) {
        // The folder has to exist before the file is written, and the restart comes last because a
        // run keeps the table it has read.
        Files::CreateDirectories(assets.path() / "text");
        Files::WriteText(assets.path() / "text" / "countryCodes.json", json);
        RestartWithAssets(assets.path());
    }
    static CreatAccountLogic& Logic() { return *LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>(); }
    void SetDeviceCountry(const std::string& code) {
        // Only the first call adds the controller; later calls just change its country. A check
        // that needs a scene without a controller must therefore come before the first call.
        if (!BrenvikBook::Instance()) rt().Scene().CreateChild("Book")->AddComponent<BrenvikBook>();
        BrenvikBook::Instance()->countryCodeString = code;
    }
    static std::string NameOf(const PhoneCodeItemInfo* row) { return row ? row->name : "(null)"; }

    test::TempDir assets;
};

constexpr const char* kThreeRows = R"({"data": [
  {"name": "United States", "code": "US", "dial_code": "+1", "language": "en"},
  {"name": "China", "code": "CN", "dial_code": "+86", "language": "en"},
  {"name": "Japan", "code": "JP", "dial_code": "+81", "language": "en"}]})";

TEST_F(DialCodes, LookupsFindTheFirstMatchingRowAndFallBackToTheFirstRow) {
    ShipCodes(kThreeRows);
    auto& rows = Logic().CodeList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].dial_code, "+86");

    EXPECT_EQ(NameOf(Logic().GetCodeInfoByCountryCode()), "United States") << "no book controller: the device is in the US";
    struct Country {
        const char* code;
        const char* row;
    };
    // "cn" gets the first row although the table holds "CN", so the match is case-sensitive.
    // Unknown and empty codes fall back the same way.
    for (const Country c : {Country{"JP", "Japan"}, {"US", "United States"}, {"ZZ", "United States"}, {"", "United States"},
                            {"cn", "United States"}}) {
        SetDeviceCountry(c.code);
        EXPECT_EQ(NameOf(Logic().GetCodeInfoByCountryCode()), c.row) << '"' << c.code << '"';
    }
    EXPECT_EQ(NameOf(Logic().GetCodeInfobyCodeNumber("+86")), "China");
    EXPECT_EQ(NameOf(Logic().GetCodeInfobyCodeNumber("+999")), "United States");
    // The plus sign is part of the key: "86" does not match the row holding "+86".
    EXPECT_EQ(NameOf(Logic().GetCodeInfobyCodeNumber("86")), "United States");

    EXPECT_EQ(Logic().GetCodeInfoIndex(nullptr), 0);
    EXPECT_EQ(Logic().GetCodeInfoIndex(&rows[2]), 2);
    PhoneCodeItemInfo elsewhere{"Nowhere", "ZZ", "+0", "en"};
    // A row outside the table gives 0, just as null does, so an index of 0 does not prove that the
    // row was found.
    EXPECT_EQ(Logic().GetCodeInfoIndex(&elsewhere), 0);
    EXPECT_EQ(&Logic().CodeList(), &rows) << "one table for the run";
}

TEST_F(DialCodes, AMissingOrUnreadableTableIsEmptyWithOneErrorAndTheLookupsGiveNull) {
    // The empty entry must stay first, because it relies on the folder having no text directory
    // yet and the later entries create one. The others are cut-off JSON, data of the wrong type
    // and a missing data key.
    for (const char* content : {"", "{\"data\": [", "{\"data\": 5}", "{\"rows\": []}"}) {
        SCOPED_TRACE(std::string("content: ") + content);
        if (*content)
            ShipCodes(content);
        else
            RestartWithAssets(assets.path());  // no text folder at all
        // Cleared after the restart, so the single error counted below comes from the lookups.
        // Three reads and three lookups still log it once.
        log.Clear();
        for (int read = 0; read < 3; ++read) EXPECT_TRUE(Logic().CodeList().empty());
        EXPECT_EQ(Logic().GetCodeInfoByCountryCode(), nullptr);
        EXPECT_EQ(Logic().GetCodeInfobyCodeNumber("+1"), nullptr);
        EXPECT_EQ(Logic().GetCodeInfoIndex(nullptr), 0);
        EXPECT_EQ(log.Errors().size(), 1u) << log.All();
    }
}

TEST_F(DialCodes, TheShippedTablesHaveUsFirstThenChinaUniqueCodesAndACountryForEveryDialCode) {
    auto& rows = Logic().CodeList();
    ASSERT_GT(rows.size(), 100u) << log.All();
    EXPECT_EQ(rows[0].code, "US");
    EXPECT_EQ(rows[1].code, "CN");
    std::set<std::string> codes, dialCodes;
    for (const auto& row : rows) {
        EXPECT_TRUE(codes.insert(row.code).second) << row.code << " twice";
        EXPECT_EQ(row.code.size(), 2u) << row.name;
        EXPECT_TRUE(row.dial_code.size() > 1 && row.dial_code[0] == '+') << row.name << ": " << row.dial_code;
        EXPECT_FALSE(row.name.empty()) << row.code;
        dialCodes.insert(row.dial_code);
    }
    // Starts at 3 because each step looks one row back: the first pair compared is rows 2 and 3,
    // which leaves the two fixed rows at the top out of the sorting.
    for (std::size_t i = 3; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].name, rows[i].name) << "by name after China";

    const auto text = Resources::LoadText(PhoneCodeCountryList::Resource);
    ASSERT_TRUE(text.has_value());
    const auto countries = json::ParseAs<PhoneCodeCountryList>(*text);
    ASSERT_TRUE(countries.has_value());
    std::set<std::string> named;
    for (const auto& c : countries->data) {
        EXPECT_FALSE(c.city.empty()) << c.code;
        named.insert(c.code);
    }
    // In the country list the code field holds a dial code, so it is compared with dial_code and
    // not with the two-letter code.
    for (const auto& d : dialCodes) EXPECT_TRUE(named.contains(d)) << d << " has no country name";
}

}  // namespace
