#include <gtest/gtest.h>

#include "framework/records/NewBookMarker.h"
#include "platform/files/Files.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

using NewBookMarkers = test::TestApp;

TEST_F(NewBookMarkers, AMarkerIsReplacedWholeAndNamedOnlyByASafeBookCode) {
    EXPECT_EQ(NewBookMarker::Read("B1"), "") << "no marker yet";
    EXPECT_TRUE(NewBookMarker::Write("B1", "1"));
    EXPECT_TRUE(NewBookMarker::Write("B1", "0"));
    EXPECT_EQ(NewBookMarker::Read("B1"), "0");
    EXPECT_EQ(Files::ReadText(dataPath() / "book_is_new" / "B1.txt"), "0");
    for (const char* code : {"../escape", "a/b", "", ".."}) {
        EXPECT_FALSE(NewBookMarker::Write(code, "1")) << code;
        EXPECT_EQ(NewBookMarker::Read(code), "") << code;
    }
    EXPECT_FALSE(Files::Exists(dataPath() / "escape.txt"));
}

}  // namespace
