/*
 * Checks how the text of a driver script becomes steps, or one error. Each test hands a string to
 * ScriptParser::Parse and reads the result: errorLine 0 means success and the steps can be read,
 * any other value is the failing line, with error as the reason and no steps. The tests share no
 * state, so they can run in any order and need no running app.
 */
#include <gtest/gtest.h>

#include "shell/script/ScriptParser.h"

using namespace folimo;

namespace {

using K = ScriptStep::Kind;

TEST(ScriptParser, EachFormReadsAsItsStep) {
    struct Case {
        const char* line;
        K kind;
        std::string target;
        // The defaults from here on are the values the parser must leave in a step when the line
        // does not set them, because the loop compares each of these fields for each form. A
        // within of -1 means that no time limit was written, and a drag that names no frame count
        // takes 10.
        double number = 0;
        double within = -1;
        std::string text = "";
        double dy = 0;
        int frames = 10;
    };
    const Case kCases[] = {
        {"wait 30 frames", K::WaitFrames, "", 30},
        {"wait 1.5 s", K::WaitSeconds, "", 1.5},
        {"wait-panel StartPanelUI", K::WaitPanel, "StartPanelUI"},
        {"wait-panel MainUIPreName within 2.5 s", K::WaitPanel, "MainUIPreName", 0, 2.5},
        {"wait-node StartPanelUI/SkipBtn within 3 s", K::WaitNode, "StartPanelUI/SkipBtn", 0, 3},
        {"tap StartPanelUI/#2/Button", K::Tap, "StartPanelUI/#2/Button"},
        {"tap-text \"确定\"", K::TapText, "确定"},
        {R"(tap-text "say \"hi\" \\ there")", K::TapText, R"(say "hi" \ there)"},
        {"drag Panel/List 0 -200", K::Drag, "Panel/List", 0, -1, "", -200},
        {"drag Panel/List 10.5 0 4 frames", K::Drag, "Panel/List", 10.5, -1, "", 0, 4},
        {"type Panel/Name \"小 明\"", K::Type, "Panel/Name", 0, -1, "小 明"},
        {"back", K::Back, ""},
        {"snapshot out/first.png", K::Snapshot, "out/first.png"},
        {"assert-panel StartPanelUI  # still there", K::AssertPanel, "StartPanelUI"},
        {"quit", K::Quit, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        const auto parsed = ScriptParser::Parse(c.line);
        // The two asserts stop the test before steps[0] is read from an empty list.
        ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
        ASSERT_EQ(parsed.steps.size(), 1u);
        const auto& step = parsed.steps[0];
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.target, c.target);
        EXPECT_EQ(step.number, c.number);
        EXPECT_EQ(step.within, c.within);
        EXPECT_EQ(step.text, c.text);
        EXPECT_EQ(step.dy, c.dy);
        EXPECT_EQ(step.frames, c.frames);
    }
}

// Pairs are held in a vector rather than a map, so that "b=2 a=1" must come back with b first.
TEST(ScriptParser, APushStepKeepsItsPairsInOrderAndWhetherItWasOpened) {
    using Data = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* line;
        bool opened;
        Data data;
    };
    // A pair splits at its first equals sign, so "x=a=b" has the key x and the value a=b. An empty
    // value is allowed, quotes keep a space inside a pair, and a bare push is a valid step without
    // data.
    const Case kCases[] = {
        {"push opened a=RankingList", true, {{"a", "RankingList"}}},
        {"push b=2 a=1", false, {{"b", "2"}, {"a", "1"}}},
        {"push opened \"k=two words\" e= x=a=b", true, {{"k", "two words"}, {"e", ""}, {"x", "a=b"}}},
        {"push", false, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        const auto parsed = ScriptParser::Parse(c.line);
        ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
        ASSERT_EQ(parsed.steps.size(), 1u);
        EXPECT_EQ(parsed.steps[0].kind, K::Push);
        EXPECT_EQ(parsed.steps[0].opened, c.opened);
        EXPECT_EQ(parsed.steps[0].data, c.data);
    }
}

TEST(ScriptParser, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    const auto parsed = ScriptParser::Parse("# the road\n\nwait 2 frames\r\n   \n  back # the key\n");
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    ASSERT_EQ(parsed.steps.size(), 2u);
    EXPECT_EQ(parsed.steps[0].line, 3);
    EXPECT_EQ(parsed.steps[0].source, "wait 2 frames");
    EXPECT_EQ(parsed.steps[1].line, 5);
}

TEST(ScriptParser, AnErrorNamesItsLineAndReason) {
    struct Case {
        const char* script;
        int line;
        const char* reason;
    };
    const Case kCases[] = {
        {"back\ntapp x", 2, "unknown step \"tapp\""},
        {"wait 3 parsecs", 1, "unknown unit \"parsecs\""},
        {"wait x s", 1, "\"x\" is not a number"},
        {"wait 2", 1, "missing the unit"},
        {"\n\ntap", 3, "missing node path"},
        {"tap-text \"open", 1, "the quote is not closed"},
        {"wait-panel A within 2 frames", 1, "unknown unit \"frames\""},
        {"back now", 1, "unexpected \"now\""},
        {"push opened a", 1, "\"a\" is no KEY=VALUE pair"},
        {"push =RankingList", 1, "\"=RankingList\" is no KEY=VALUE pair"},
        {"push a=1 opened", 1, "\"opened\" is no KEY=VALUE pair"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.script);
        const auto parsed = ScriptParser::Parse(c.script);
        EXPECT_EQ(parsed.errorLine, c.line);
        // Only a part of the message is compared, so the parser may add words around the reason.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.steps.empty());
    }
}

}  // namespace
