/*
 * Checks which node receives pointer events and in what order. A probe component on the card
 * appends each event with its node's name to a trace owned by the fixture, and the tests compare
 * the whole trace, so a missing, extra or misplaced event fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiTest.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
// Writes every pointer event it gets, with its node's name, to the test's trace.
class PointerProbe : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    // Has to be set before the first event, since Note writes through it directly.
    std::vector<std::string>* trace = nullptr;

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) { trace->push_back(std::string(what) + " " + node()->name()); }
};

class UiEventSystem : public test::TestApp {
protected:
    std::vector<std::string> trace;
};
}  // namespace

TEST_F(UiEventSystem, EventsBubbleToTheNearestHandlerAndEnterAndExitFollowTheFinger) {
    Node* canvas = test::MakeRootCanvas();
    Node* card = test::MakeRect(*canvas, "Card", {300, 300});
    // The card has a handler but no image, so the touch hits the picture inside it and the events
    // climb to the card.
    card->AddComponent<PointerProbe>()->trace = &trace;
    Node* picture = test::MakeRect(*card, "Picture", {200, 200});
    picture->AddComponent<Image>();  // no handler of its own
    RunFrames(1);

    ui::Tap(*picture);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter Card", "down Card", "up Card", "click Card", "exit Card"}));

    // Pressed, dragged off and released: no click, and the exit comes when the finger leaves.
    trace.clear();
    ui::Drag(*picture, {0, 0}, {0, 400}, 4);
    // 400 up is beyond the card's half height of 150. The card still gets the up event, because it
    // took the press.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter Card", "down Card", "exit Card", "up Card"}));
}
