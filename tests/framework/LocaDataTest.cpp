/*
 * Checks how LocailzationData turns CSV text into a map from key to two strings, and what is left
 * after a load that fails. LoadText is fed tables from memory, while Load is asked for an asset
 * that does not exist. The error log is compared along with the map, since a bad table must be
 * reported exactly once.
 */
#include <gtest/gtest.h>

#include "framework/localization/LocailzationData.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

using LocaData = test::TestApp;
using Texts = std::array<std::string, 2>;

TEST_F(LocaData, RowsAfterTheHeaderFillKeysWithColumnsThreeAndFour) {
    LocailzationData data;
    ASSERT_TRUE(data.LoadText("No,Key,Short,Text\n"
                              "1,HELLO,Hi,Hello there,ignored\n"
                              "2,,no key,skipped\n"
                              "3,TWO_CELLS\n"
                              "4,HELLO,second,copy\n",
                              "test table"));
    // Four rows follow the header but two entries remain: the row without a key is skipped and the
    // second HELLO is refused.
    EXPECT_EQ(data.LanguageData.size(), 2u);
    EXPECT_FALSE(data.LanguageData.contains("Key")) << "the header is not an entry";
    EXPECT_EQ(data.LanguageData.at("HELLO"), (Texts{"Hi", "Hello there"})) << "a duplicate keeps the first row";
    // A row may end after its key, and the cells it lacks become empty strings.
    EXPECT_EQ(data.LanguageData.at("TWO_CELLS"), (Texts{"", ""}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Book Log-----多语言文件包含相同的key ：HELLO"});
}

TEST_F(LocaData, ATableThatCannotBeReadIsEmptyWithOneError) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    // In the first case letters follow a closing quote, which breaks the CSV record; the last two
    // are well formed but hold no rows.
    const Case kCases[] = {
        {"malformed record", "No,Key,Short,Text\n1,A,x,\"broken\"text\n", "数据格式有问题"},
        {"fewer than four columns", "No,Key\n1,A\n", "没有当前列的数据"},
        {"header only", "No,Key,Short,Text\n", "no entries"},
        {"empty text", "", "no entries"},
    };
    for (const auto& c : kCases) {
        log.Clear();
        LocailzationData data;
        // A good table goes in first, so an empty map afterwards proves that the failed load
        // cleared it.
        ASSERT_TRUE(data.LoadText("No,Key,Short,Text\n1,OLD,a,b", "test table"));
        EXPECT_FALSE(data.LoadText(c.text, "test table")) << c.what;
        EXPECT_TRUE(data.LanguageData.empty()) << c.what << ": the old entries are gone too";
        ASSERT_EQ(log.Errors().size(), 1u) << c.what << "\n" << log.All();
        EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << c.what << ": " << log.Errors()[0];
    }
}

TEST_F(LocaData, AMissingAssetIsEmptyWithOneError) {
    LocailzationData data;
    EXPECT_FALSE(data.Load("Language/xx"));
    EXPECT_TRUE(data.LanguageData.empty());
    EXPECT_EQ(log.Errors().size(), 1u) << log.All();
}

}  // namespace
