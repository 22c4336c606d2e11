/*
 * Checks what an input field accepts, what it shows and when an edit ends. The fixture wires a
 * field to a label and a placeholder and records both of its events. Typing counts only while the
 * field has focus, so the tests tap it before InsertText; SetText works without focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
class UiInputField : public test::TestApp {
protected:
    UiInputField() {
        Node* canvas = test::MakeRootCanvas();
        Node* node = test::MakeRect(*canvas, "Input", {400, 80});
        node->AddComponent<Image>();
        field = node->AddComponent<InputField>();
        label = test::MakeRect(*node, "Text", {400, 80})->AddComponent<Text>();
        // Label and placeholder lie over the whole field and must not take the tap meant for it.
        label->raycastTarget = false;
        placeholder = test::MakeRect(*node, "Placeholder", {400, 80})->AddComponent<Text>();
        placeholder->raycastTarget = false;
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        RunFrames(1);
    }
    // The Runtime outlives this fixture's members, and ending the Runtime ends the edit.
    ~UiInputField() override {
        // The listeners write to changes and ends through this. An edit that a test leaves open
        // would otherwise end after those vectors are gone.
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};
}  // namespace

TEST_F(UiInputField, TypingFollowsTheContentTypeAndTheCharacterLimit) {
    // A limit of 0 means no limit, and a limit counts characters, not bytes: 4 keeps "李明ab". A
    // number keeps only a leading minus; an address loses spaces, a second @ and a repeated dot; a
    // line break is dropped from a standard field.
    const struct {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputField::ContentType::Standard, 0, "Li Ming 李明", "Li Ming 李明"},
        {InputField::ContentType::Standard, 4, "李明abc", "李明ab"},
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputField::ContentType::EmailAddress, 0, "a b@c@d..e", "ab@cd.e"},
        {InputField::ContentType::Password, 6, "pass word!", "pass w"},
        {InputField::ContentType::Standard, 0, "two\nlines", "twolines"},
    };
    for (const auto& c : cases) {
        // Emptied first, so text kept in the last round does not count against the new type and
        // limit.
        field->SetText("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        ui::Tap(*field->node());
        ASSERT_TRUE(field->isFocused()) << c.typed;
        field->InsertText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
}

TEST_F(UiInputField, APasswordShowsMaskedAndThePlaceholderShowsWhileEmpty) {
    field->contentType = InputField::ContentType::Password;
    EXPECT_TRUE(placeholder->enabled());
    field->SetText("密码ab");
    // Two Chinese and two Latin characters give four stars, one per character whatever its length
    // in bytes.
    EXPECT_EQ(label->text(), "****");
    EXPECT_FALSE(placeholder->enabled());
    field->contentType = InputField::ContentType::Standard;
    // Setting contentType alone is followed by an explicit refresh, which rewrites the label from
    // the unmasked text.
    field->ForceLabelUpdate();
    EXPECT_EQ(label->text(), "密码ab");
}

TEST_F(UiInputField, EditingEndsWhenSomethingElseIsTouched) {
    ui::Tap(*field->node());
    field->InsertText("42");
    EXPECT_EQ(changes, (std::vector<std::string>{"42"}));
    EXPECT_TRUE(ends.empty());
    // A point near the corner of the screen, well away from the field.
    ui::TapAt({5, 5});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
    field->InsertText("7");
    EXPECT_EQ(field->text(), "42") << "no typing without focus";
}
