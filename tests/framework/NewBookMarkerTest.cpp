/*
 * Checks that a book's marker is a small text file under book_is_new in the data folder, that a
 * second write replaces the first, and that unsuitable codes are refused for reading and writing
 * alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/records/NewBookMarker.h"
#include "platform/files/Files.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

using NewBookMarkers = test::TestApp;

TEST_F(NewBookMarkers, AMarkerIsReplacedWholeAndNamedOnlyByASafeBookCode) {
    EXPECT_EQ(NewBookMarker::Read("B1"), "") << "no marker yet";
    EXPECT_FALSE(Files::Exists(dataPath() / "book_is_new")) << "a read makes no folder";
    EXPECT_TRUE(NewBookMarker::Write("B1", "1"));
    EXPECT_TRUE(NewBookMarker::Write("B1", "0"));
    EXPECT_EQ(NewBookMarker::Read("B1"), "0");
    EXPECT_EQ(Files::ReadText(dataPath() / "book_is_new" / "B1.txt"), "0");
    // One character over the longest accepted code; the 128-character write below covers the other
    // side of the limit.
    const std::string tooLong(129, 'a');
    for (const std::string code : {"../escape", "a/b", "", "..", tooLong.c_str()}) {
        EXPECT_FALSE(NewBookMarker::Write(code, "1")) << code;
        EXPECT_EQ(NewBookMarker::Read(code), "") << code;
    }
    EXPECT_TRUE(NewBookMarker::Write(std::string(128, 'a'), "1")) << "128 characters are a name still";
    // Where "../escape" would have landed if it had been joined to the folder unchecked.
    EXPECT_FALSE(Files::Exists(dataPath() / "escape.txt"));
    // Lists the text files in the whole data folder, so a refused code that left one anywhere
    // would show up. Sorting makes the order fixed: 'B' comes before 'a' in byte order.
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataPath()))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            written.push_back(std::filesystem::relative(entry.path(), dataPath()).generic_string());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"book_is_new/B1.txt", "book_is_new/" + std::string(128, 'a') + ".txt"}));
}

}  // namespace
