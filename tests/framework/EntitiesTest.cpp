/*
 * Checks how the framework's record types are written with json::ToText and read back with
 * json::ParseAs. Some tests compare the exact text, because key order and explicit nulls belong to
 * the stored form; others parse a literal and look at single fields. A parse that fails gives an
 * empty result, so each test asserts on the result before it looks inside.
 */
#include "framework/records/AtlasResult.h"
#include "framework/records/CreatUserInfoNew.h"
#include "framework/records/StudentAccountData.h"
#include "framework/records/UserAccountData.h"
#include "platform/json/Entity.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

class Entities : public test::TestApp {};

TEST_F(Entities, SavedLoginIsWrittenWithTokenAndReadFromEitherSpelling) {
    UserAccountData saved{"parent@example.test", "123", "abc"};
    EXPECT_EQ(json::ToText(saved), R"({"Account":"parent@example.test","userID":"123","token":"abc"})");
    for (std::string_view text : {R"({"Account":"a","userID":"1","token":"t1"})", R"({"Account":"a","userID":"1","Token":"t1"})"}) {
        auto read = json::ParseAs<UserAccountData>(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->token, "t1") << text;
    }
    // A JSON number is accepted where the record holds a string and becomes its digits: 123 is
    // read as "123".
    auto numericId = json::ParseAs<UserAccountData>(R"({"Account":"a","userID":123,"token":"t"})");
    ASSERT_TRUE(numericId);
    EXPECT_EQ(numericId->userID, "123");
}

TEST_F(Entities, RecordsKeepTheirStoredFieldOrderAndNulls) {
    StudentAccountData child;
    child.id = 5000000000;  // above 32 bits
    child.name = "Mei";
    const std::string text = json::ToText(child);
    EXPECT_EQ(text, R"({"id":5000000000,"name":"Mei","avatar":null,"grade":0,"createTime":null,"jwtToken":null,"jwtExpireTime":null})");
    auto back = json::ParseAs<StudentAccountData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(json::ToText(*back), text);
}

TEST_F(Entities, StickerCarriesItsWholeBook) {
    // The book carries a key named extra that is passed over without failing the parse.
    auto atlas = json::ParseAs<AtlasResult>(R"({"atlasId":7,"pictureBook":{"bookCode":"B1","bookType":1,"extra":true},"count":2})");
    ASSERT_TRUE(atlas);
    ASSERT_NE(atlas->pictureBook, nullptr);
    EXPECT_EQ(atlas->pictureBook->bookCode, "B1");
    EXPECT_TRUE(atlas->pictureBook->IsBrenvik());
    // A null book still parses and leaves the pointer null, so readers must test pictureBook
    // before using it.
    auto none = json::ParseAs<AtlasResult>(R"({"atlasId":7,"pictureBook":null})");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->pictureBook, nullptr);
    EXPECT_FALSE(json::ParseAs<CreatUserInfoNew>(R"({"id":"not a number"})"));
}

}  // namespace
