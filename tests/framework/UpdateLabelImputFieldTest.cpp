/*
 * Checks that a password field described by a layout takes its properties from there, shows its
 * text masked, and redraws its label only when asked to. The one test reads the layout,
 * instantiates it under the scene, and switches contentType back and forth with a MyUpdateLabel
 * call after each change. It ends with a layout that the reader has to refuse.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/widgets/UpdateLabelImputField.h"
#include "platform/resources/LayoutReader.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

class UpdateLabelField : public test::TestApp {};

// A password field as the account forms lay it out, with the input field's own properties.
constexpr const char* kLayout = R"({
  "name": "Pass",
  "components": [{"type": "UpdateLabelImputField", "contentType": "Password", "text": "abc12345",
                  "textComponent": "Label", "characterLimit": 20}],
  "children": [{"name": "Label", "components": [{"type": "Text"}]}]
})";

TEST_F(UpdateLabelField, ALayoutSetsItLikeAnInputFieldAndItRedrawsItsLabelAfterTheMaskChanges) {
    std::vector<std::string> errors;
    auto layout = ReadLayout(kLayout, "pass.json", errors);
    ASSERT_NE(layout, nullptr) << (errors.empty() ? "" : errors[0]);
    Node* node = Node::Instantiate(*layout, &rt().Scene());
    auto* field = node->GetComponent<UpdateLabelImputField>();
    ASSERT_NE(field, nullptr);
    Text* label = field->textComponent.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(field->characterLimit, 20);
    // "abc12345" has eight characters, so the mask is eight asterisks.
    EXPECT_EQ(label->text(), "********");

    field->contentType = InputField::ContentType::Standard;
    EXPECT_EQ(label->text(), "********") << "the mask alone does not redraw";
    field->MyUpdateLabel();
    EXPECT_EQ(label->text(), "abc12345");
    field->contentType = InputField::ContentType::Password;
    field->MyUpdateLabel();
    EXPECT_EQ(label->text(), "********");

    // The vector already served the first read, so it is emptied to make the count below belong to
    // this layout alone. One unknown property is enough to refuse the whole layout.
    errors.clear();
    EXPECT_EQ(ReadLayout(R"({"components": [{"type": "UpdateLabelImputField", "noSuchProperty": 1}]})", "bad.json", errors),
              nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
