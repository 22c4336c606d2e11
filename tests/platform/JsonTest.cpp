/*
 * Pins down how JSON text turns into plain records and back. Small structs are bound to their keys
 * with FOLIMO_ENTITY, parsed from literal text and written out again, so the tests cover both the
 * generic parser and the per-field conversions. Failures are expected as empty results with an
 * error text that names the field, not as exceptions. Written text has to keep field order, 64-bit
 * values and nulls, since several tests compare it character by character.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Entity.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

struct BookRecord {
    std::string url;
    std::string bookCode;
    std::string bookName;
    // Optional because a null here must stay distinct from an empty text; the plain strings above
    // cannot tell the two apart.
    std::optional<std::string> quarnName;
    bool isfree = false;
};
// The names double as the JSON keys, and their order here is the order the write-back tests expect
// in the text.
FOLIMO_ENTITY(BookRecord, url, bookCode, bookName, quarnName, isfree)

struct Envelope {
    std::string code;
    std::string message;
};
FOLIMO_ENTITY(Envelope, code, message)

struct Child {
    std::int64_t id = 0;
    std::string name;
    int grade = 0;
    float score = 0;
    std::vector<std::string> tags;
};
FOLIMO_ENTITY(Child, id, name, grade, score, tags)

struct Family {
    std::string userID;
    std::vector<Child> children;
    std::optional<Child> favourite;
    // Holds whatever JSON stands under the key, unconverted, and is written back with its own key
    // order.
    json::Json extra;
};
FOLIMO_ENTITY(Family, userID, children, favourite, extra)

class Json : public test::TestApp {};

TEST_F(Json, UnknownKeysAreIgnoredAndMissingKeysKeepTheirDefaults) {
    auto book = json::ParseAs<BookRecord>(R"({"bookCode":"B1","surprise":{"a":[1,2]},"isfree":true})");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->bookCode, "B1");
    EXPECT_EQ(book->url, "");
    EXPECT_FALSE(book->quarnName.has_value());
    EXPECT_TRUE(book->isfree);
}

// A null read into a plain string gives an empty one, while in the optional it gives no value.
TEST_F(Json, NullAndEmptyTextStayApart) {
    auto withNull = json::ParseAs<BookRecord>(R"({"quarnName":null,"bookName":null})");
    auto withEmpty = json::ParseAs<BookRecord>(R"({"quarnName":""})");
    ASSERT_TRUE(withNull && withEmpty);
    EXPECT_EQ(withNull->quarnName, std::nullopt);
    EXPECT_EQ(withNull->bookName, "");
    EXPECT_EQ(withEmpty->quarnName, std::optional<std::string>(""));
}

TEST_F(Json, NumbersAndNumericTextsConvertBothWays) {
    struct Case {
        const char* text;
        std::string code;
    };
    // The last number is 2^64 - 1, too large for a signed 64-bit integer and not exact as a
    // double, so its digits survive only if it is kept as an unsigned integer.
    const Case cases[] = {{R"({"code":10008})", "10008"},
                          {R"({"code":"10008"})", "10008"},
                          {R"({"code":-3})", "-3"},
                          {R"({"code":1.5})", "1.5"},
                          {R"({"code":18446744073709551615})", "18446744073709551615"}};
    for (const auto& c : cases) {
        auto envelope = json::ParseAs<Envelope>(c.text);
        ASSERT_TRUE(envelope) << c.text;
        EXPECT_EQ(envelope->code, c.code) << c.text;
    }

    auto family = json::ParseAs<Family>(R"({"userID":123})");
    ASSERT_TRUE(family);
    EXPECT_EQ(family->userID, "123");

    // The other direction: texts fill number fields. The id lies above 2^32, so it also shows that
    // the upper half is kept.
    auto child = json::ParseAs<Child>(R"({"id":"4294967296123","grade":"7","score":"2.5"})");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->id, 4294967296123);
    EXPECT_EQ(child->grade, 7);
    EXPECT_FLOAT_EQ(child->score, 2.5f);
}

TEST_F(Json, FieldHelpersReadTextAndWholeNumbersWhateverTheirForm) {
    // The id is 2^53 + 1, the first whole number a double cannot hold, so reading it by way of a
    // double would give 9007199254740992. The value of big does not fit a signed 32-bit int.
    auto reply = json::ParseJson(R"({"code":10008,"text":"10008","id":"9007199254740993","big":3000000000,"flag":true})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(json::TextOf(*reply, "code"), "10008");
    EXPECT_EQ(json::TextOf(*reply, "text"), "10008");
    // A boolean counts as neither text nor number here: it gives no value instead of "true" or 1.
    EXPECT_EQ(json::TextOf(*reply, "flag"), std::nullopt);
    EXPECT_EQ(json::TextOf(*reply, "absent"), std::nullopt);
    EXPECT_EQ(json::Int64Of(*reply, "id"), 9007199254740993);
    EXPECT_EQ(json::Int64Of(*reply, "big"), 3000000000);
    EXPECT_EQ(json::Int64Of(*reply, "text"), 10008);
    EXPECT_EQ(json::Int64Of(*reply, "flag"), std::nullopt);
    // Looking up a key in something that is not an object finds nothing and does not fail.
    EXPECT_EQ(json::Find(json::Json::array(), "code"), nullptr);
}

TEST_F(Json, SixtyFourBitIdsRoundTrip) {
    Child child;
    // The 1 is widened before the shift, as 1 << 31 does not fit an int. The sum is 2147483653,
    // the digits looked for below.
    child.id = (std::int64_t{1} << 31) + 5;
    child.name = "Mei";
    const std::string text = json::ToText(child);
    EXPECT_NE(text.find("\"id\":2147483653"), std::string::npos) << text;
    auto back = json::ParseAs<Child>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, child.id);

    auto largest = json::ParseAs<Child>(R"({"id":9223372036854775807})");
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->id, INT64_MAX);
}

TEST_F(Json, AWrongTypeFailsTheParseAsAValue) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Each entry pairs a text with a piece the error must contain. The grade of 2^32 would become
    // 0 if cut to 32 bits, and 1e300 is beyond the range of a float, so both must fail instead of
    // being stored altered.
    const Case cases[] = {
        {R"({"id":"12a"})", "Child.id"},
        {R"({"id":true})", "Child.id"},
        {R"({"id":1.5})", "Child.id"},
        {R"({"grade":4294967296})", "Child.grade"},
        {R"({"name":{"first":"Mei"}})", "Child.name"},
        {R"({"name":[]})", "Child.name"},
        {R"({"name":false})", "Child.name"},
        {R"({"tags":"one"})", "Child.tags"},
        {R"({"tags":["a",{}]})", "Child.tags"},
        {R"({"score":"fast"})", "Child.score"},
        {R"({"score":1e300})", "Child.score"},
        {R"([1,2])", "Child: expected an object"},
        {R"(null)", "null"},
        {R"({"id":)", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(json::ParseAs<Child>(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " gave " << error;
    }
    EXPECT_TRUE(log.Contains("cannot read JSON"));

    std::string error;
    EXPECT_FALSE(json::ParseAs<Family>(R"({"children":[{"id":1},{"id":"x"}]})", &error));
    // The path grows outward through the nesting: the record and field, the zero-based index in
    // the list, then the inner record and field. The first child is valid, so the index is 1.
    EXPECT_EQ(error, "Family.children: [1]: Child.id: expected a whole number");
}

TEST_F(Json, DeepNestingFailsTheParseInsteadOfTheStack) {
    const auto nested = [](int depth) {
        // The object around the brackets is a level of its own, so a depth of kMaxJsonDepth - 1
        // brackets reaches the limit exactly and one more goes past it.
        return R"({"userID":"u","extra":)" + std::string(static_cast<std::size_t>(depth), '[') +
               std::string(static_cast<std::size_t>(depth), ']') + "}";
    };
    EXPECT_TRUE(json::ParseAs<Family>(nested(json::kMaxJsonDepth - 1))) << "the limit itself is allowed";
    for (int depth : {json::kMaxJsonDepth, 20000}) {
        std::string error;
        EXPECT_FALSE(json::ParseAs<Family>(nested(depth), &error)) << depth;
        EXPECT_NE(error.find("nested deeper than"), std::string::npos) << depth << " gave " << error;
    }
}

TEST_F(Json, AFailedReadLeavesTheTargetAsItWas) {
    Child child;
    child.name = "kept";
    std::string error;
    // The name is valid and the id is not. Filling the target field by field could leave it with
    // the new name, so a failed read must not touch it at all.
    EXPECT_FALSE(FromJson(*json::ParseJson(R"({"name":"other","id":"x"})"), child, &error));
    EXPECT_EQ(child.name, "kept");
}

TEST_F(Json, RecordsWriteBackByteIdenticalInDeclarationOrder) {
    // An optional without a value is written as null and not left out, and empty texts and false
    // values are written too; otherwise the texts would differ.
    const std::string stored =
        R"([{"url":"https://x/c.png","bookCode":"B7","bookName":"Moon","quarnName":null,"isfree":false},)"
        R"({"url":"","bookCode":"B8","bookName":"","quarnName":"story_8","isfree":true}])";
    auto books = json::ParseAs<std::vector<BookRecord>>(stored);
    ASSERT_TRUE(books);
    ASSERT_EQ(books->size(), 2u);
    EXPECT_EQ(json::ToText(*books), stored);
    EXPECT_EQ(json::ToText(std::vector<BookRecord>{}), "[]");
}

TEST_F(Json, NestedRecordsOpenDataAndFloatsWriteAsTheyRead) {
    // The score is a float, whose 0.1 is 0.100000001490116 as a double; it has to come out as the
    // short 0.1. In extra, z must stay ahead of a, so its keys are not sorted.
    const std::string text =
        R"({"userID":"u1","children":[{"id":3,"name":"A","grade":2,"score":0.1,"tags":["x"]}],)"
        R"("favourite":null,"extra":{"z":1,"a":[true,null]}})";
    auto family = json::ParseAs<Family>(text);
    ASSERT_TRUE(family);
    EXPECT_EQ(json::ToText(*family), text);
}

TEST_F(Json, InvalidUtf8IsReplacedWhenWritten) {
    BookRecord book;
    // Neither byte can occur in UTF-8, and each is replaced by its own U+FFFD, the bytes EF BF BD.
    // The letter o is no hex digit, so it ends the escape before it.
    book.bookName = std::string("Mo\xff\xfeon");
    std::string text;
    EXPECT_NO_THROW(text = json::ToText(book));
    EXPECT_NE(text.find("\"bookName\":\"Mo\xEF\xBF\xBD\xEF\xBF\xBDon\""), std::string::npos) << text;
    EXPECT_TRUE(json::ParseJson(text));
}

TEST_F(Json, IndentedTextUsesTwoBlanksInFieldOrder) {
    Envelope envelope{"200", "ok"};
    EXPECT_EQ(json::DumpIndented(ToJson(envelope)), "{\n  \"code\": \"200\",\n  \"message\": \"ok\"\n}");
}

TEST_F(Json, ParseNeverThrowsOnBrokenText) {
    // Besides unfinished text, these hold a trailing comma, a byte that is not UTF-8, a second
    // value after the first and a number too large for a double.
    const char* texts[] = {"{", "[1,]", "\"\xff\"", "{\"a\":1}{", "nul", "1e99999"};
    for (const char* t : texts) {
        std::string error;
        EXPECT_EQ(json::ParseJson(t, &error), std::nullopt) << t;
        EXPECT_FALSE(error.empty()) << t;
    }
}

}  // namespace
}  // namespace folimo
