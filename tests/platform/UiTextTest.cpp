/*
 * Checks the rich text parser and the Text component that shows its result. The parser is called
 * directly with a base colour and size, which a run keeps unless a tag changes them. The component
 * is created on a scene node and watched through its draw version and its preferred size.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
class UiText : public test::TestApp {};
}  // namespace

TEST_F(UiText, RichTextSplitsIntoRunsAndKeepsTagsItDoesNotKnow) {
    // The seven runs are a, b, c, d, e, the unknown u tag with its text, and the sprite. The size
    // tag sits inside the red one, so d is both red and 30.
    const auto runs = ParseRichText("a<b>b</b><color=red>c<size=30>d</size></color><color=#00FF0080>e</color><u>f</u><sprite=\"EmojiOne\" name=\"taoxin\">",
                                    Color::white(), 20, false, false);
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].size, 20);
    EXPECT_EQ(runs[3].size, 30);
    EXPECT_EQ(runs[3].color, (Color{1, 0, 0, 1}));
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(runs[4].color.a, 128 / 255.0, 1e-9);
    EXPECT_EQ(runs[5].text, "<u>f</u>") << "an unknown tag stays as written";
    EXPECT_EQ(runs[6].spriteAtlas, "EmojiOne");
    EXPECT_EQ(runs[6].spriteName, "taoxin");
    // A closing tag with nothing open and a colour that cannot be read both stay as text in the
    // first run.
    EXPECT_EQ(ParseRichText("</b>x<color=nope>y", Color::white(), 10, false, false)[0].text, "</b>x<color=nope>y");
}

TEST_F(UiText, SettingTextRedrawsOnlyWhenItChanges) {
    auto* text = rt().Scene().CreateChild("Label")->AddComponent<Text>();
    const auto start = text->drawVersion();
    text->SetText("one");
    EXPECT_EQ(text->drawVersion(), start + 1);
    text->SetText("one");
    EXPECT_EQ(text->drawVersion(), start + 1) << "the same text changes nothing";
    // Clearing the text is one change; clearing it again is none.
    text->SetText("");
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(text->drawVersion(), start + 2);
    text->SetText("");
    EXPECT_EQ(text->drawVersion(), start + 2);
}

TEST_F(UiText, PreferredSizeNeedsAFontAndGrowsWithTheText) {
    auto* text = rt().Scene().CreateChild("Label")->AddComponent<Text>();
    text->fontSize = 20;
    text->SetText("ab你好<color=red>c</color>");
    EXPECT_EQ(text->preferredWidth(), 0) << "without a font nothing is measured";
    text->SetFont(std::make_shared<Font>(Font{"Test", {}}));
    const double wide = text->preferredWidth();
    EXPECT_GT(wide, 0);
    text->SetText("ab");
    EXPECT_LT(text->preferredWidth(), wide);
    const double oneLine = text->preferredHeight();
    text->SetText("ab\nab");
    EXPECT_GT(text->preferredHeight(), oneLine);
}
