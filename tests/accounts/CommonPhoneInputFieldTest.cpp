/*
 * Exercises the shipped phone field and its dial-code picker inside a small sign-up form built in
 * code. PhoneForm places the field, OpenForm initialises it for a device country, and taps on real
 * nodes then drive it, while the tests compare the visible cells with the table owned by
 * CreatAccountLogic. That table is shared: each row holds one link to the cell showing it, so
 * scrolling, a second field and destruction all have to keep the links right. A second fixture
 * runs the field on assets that lack the table.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <vector>

#include "accounts/input/CommonPhoneInputField.h"
#include "accounts/input/InputBgUI.h"
#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/input/PhoneCodeItemUI.h"
#include "accounts/login/CreatAccountLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "platform/RenderTestScene.h"
#include "platform/UiTestScene.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "support/AppSceneApp.h"

using namespace folimo;

namespace {

// Loaded by Label for the tab texts.
constexpr const char* kFont = "Font/Mostardesign - Sofia Pro Soft Regular";

// Reads the value as RRGGBBAA and scales each byte to 0..1. 0xE8A33DFF gives red 232/255, about
// 0.91, and alpha 255/255, so 1; a value ending in 00 is fully transparent.
constexpr Color Rgba(unsigned v) {
    return {((v >> 24) & 0xFF) / 255.0, ((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// A sign-up form as the account screens build one: phone and e-mail tabs over two forms,
// the shipped phone field placed in the phone form, the dial label written by the form.
class PhoneForm : public test::AppSceneApp {
protected:
    // A constructor cannot use ASSERT macros, as they return a value-less result, so the steps
    // after the layout check each allow for null and the failure is recorded with EXPECT.
    PhoneForm() {
        Screen::SetResolution(960, 540);
        LocaliZationMgr::Init();
        Node* canvas = rt().Scene().CreateChild("HostForm");
        auto* c = canvas->AddComponent<Canvas>();
        c->sortingOrder = 500;
        canvas->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        canvas->AddComponent<GraphicRaycaster>();
        host = canvas;
        Node* form = Box(*canvas, "Form", {1000, 900}, {0, 0}, Rgba(0xFFFDF6FFU));
        tabs = form->AddComponent<InputBgUI>();
        // The handlers read tabs when tapped, not now, so they follow the member. The Phone tab
        // starts selected, which has to agree with the e-mail form being switched off below.
        tabs->PhoneBtn = Tab(*form, "PhoneBtn", "Phone", -250, true, [this] { tabs->BtnClickPhoneToggle(); });
        tabs->EmailBtn = Tab(*form, "EmailBtn", "E-mail", 250, false, [this] { tabs->BtnClickEmailToggle(); });
        tabs->PhoneCreatPanel = Box(*form, "PhoneForm", {900, 700}, {0, -80}, Rgba(0x00000000U));
        tabs->EnailCreatPanel = Box(*form, "EmailForm", {900, 700}, {0, -80}, Rgba(0x00000000U));
        tabs->EnailCreatPanel->SetActive(false);

        const Node* layout = Resources::LoadLayout(CommonPhoneInputField::LayoutPath);
        EXPECT_NE(layout, nullptr) << log.All();
        Node* placed = layout ? Node::Instantiate(*layout, tabs->PhoneCreatPanel.get()) : nullptr;
        if (placed) placed->rectTransform().SetAnchoredPosition({0, 250});
        field = placed ? placed->GetComponent<CommonPhoneInputField>() : nullptr;
        EXPECT_NE(field, nullptr);
    }

    // A second phone field on the same screen, as when a form opens over another.
    CommonPhoneInputField* PlaceSecondField() {
        // Cloned from the live field into the e-mail form, so both fields exist at once and work
        // on the same table.
        Node* copy = Node::Instantiate(*field->node(), tabs->EnailCreatPanel.get());
        return copy->GetComponent<CommonPhoneInputField>();
    }

    // What the host form does when it opens.
    void OpenForm(const std::string& deviceCountry) {
        // The country must be set before Init, which picks the preselected row from it.
        BrenvikBook::Instance()->countryCodeString = deviceCountry;
        field->Init("2025550123");
        // The field leaves the first dial label to its host, so the form writes it here. Without a
        // matching table row there is nothing to write.
        if (field->currentPhoneInfo) field->CodeInputField->SetText(field->currentPhoneInfo->dial_code);
        RunFrames(1);
    }

    // The frame beforehand lets pending layout settle, so the tap lands where the node is now. A
    // path that leads nowhere gives false, the same as a tap that hits nothing.
    bool TapIn(const std::string& path) {
        RunFrames(1);
        const Node* n = field->node()->Find(path);
        return n && ui::Tap(*n);
    }
    // The logic's own table by reference, not a copy: tests compare row addresses with
    // currentPhoneInfo.
    std::vector<PhoneCodeItemInfo>& Rows() { return LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>()->CodeList(); }
    std::vector<LoopListViewItem*> Shown() const { return field->codeListView->ShownItems(); }
    static PhoneCodeItemUI* Cell(LoopListViewItem* item) { return item->node()->GetComponent<PhoneCodeItemUI>(); }
    int FirstShown() const {
        // The order of the shown items is not relied on, so the minimum is searched. With nothing
        // shown the result stays 1 << 30, which matches no row.
        int first = 1 << 30;
        for (auto* item : Shown()) first = std::min(first, item->itemIndex);
        return first;
    }
    // Looks at the visible cells alone. Comparing the result with a one-element list proves both
    // that the right row is marked and that no other visible one is.
    std::vector<int> Marked() const {
        std::vector<int> marked;
        for (auto* item : Shown())
            if (Cell(item)->SelImage->activeSelf()) marked.push_back(item->itemIndex);
        return marked;
    }
    // Checks the whole chain of parents, so a picker inside a hidden phone form does not count as
    // open.
    bool PickerOpen() const { return field->CodeUIObj->activeInHierarchy(); }

    Node* host = nullptr;
    InputBgUI* tabs = nullptr;
    CommonPhoneInputField* field = nullptr;

private:
    static Node* Box(Node& parent, const std::string& name, Vector2 size, Vector2 pos, Color colour) {
        Node* n = test::MakeRect(parent, name, size, pos);
        n->AddComponent<Image>()->color = colour;
        return n;
    }
    static Node* Label(Node& parent, const std::string& name, const std::string& value, Color colour) {
        Node* n = test::MakeRect(parent, name, {400, 100});
        auto* text = n->AddComponent<Text>();
        text->SetFont(Resources::LoadFont(kFont));
        text->fontSize = 40;
        text->alignment = TextAnchor::MiddleCenter;
        // The text is kept out of ray casts so that it does not cover the tab that has to receive
        // the tap.
        text->raycastTarget = false;
        text->color = colour;
        text->SetText(value);
        return n;
    }
    static Node* Tab(Node& form, const std::string& name, const std::string& label, double x, bool selected,
                     std::function<void()> onTap) {
        Node* tab = Box(form, name, {400, 100}, {x, 360}, Rgba(0xF3E6CCFFU));
        tab->AddComponent<Button>()->onClick.AddListener(std::move(onTap));
        Label(*tab, "Label", label, Rgba(0x8C7A62FFU));
        // The selected look lies over the whole tab with the same label in white. It ignores ray
        // casts too, so a selected tab can still be tapped.
        Node* look = Box(*tab, "Selected", {400, 100}, {0, 0}, Rgba(0xE8A33DFFU));
        look->GetComponent<Image>()->raycastTarget = false;
        Label(*look, "Label", label, Rgba(0xFFFFFFFFU));
        look->SetActive(selected);
        return tab;
    }
};

TEST_F(PhoneForm, InitWritesThePhoneAndPreselectsTheDeviceCountryAndThePickerOpensOnIt) {
    struct Open {
        const char* country;
        const char* firstRow;
    };
    // ZZ matches no country in the table and falls back to the United States. The same field is
    // opened three times, so each round also has to replace the previous selection.
    for (const Open o : {Open{"CN", "China(+86)"}, {"DE", "Germany(+49)"}, {"ZZ", "United States(+1)"}}) {
        SCOPED_TRACE(o.country);
        OpenForm(o.country);
        EXPECT_EQ(field->inputPhone->text(), "2025550123");
        EXPECT_FALSE(PickerOpen());
        ASSERT_TRUE(TapIn("CodeBtn"));
        ASSERT_TRUE(PickerOpen());
        RunFrames(1);
        // The index is looked up from the selected row's address, so the test does not depend on
        // the table's order.
        const int selected = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>()->GetCodeInfoIndex(field->currentPhoneInfo);
        EXPECT_EQ(FirstShown(), selected) << "the selected row is the first visible one";
        // Fatal, because the next check goes through this item.
        ASSERT_NE(field->codeListView->GetShownItemByItemIndex(selected), nullptr);
        EXPECT_EQ(Cell(field->codeListView->GetShownItemByItemIndex(selected))->CodeText->text(), o.firstRow);
        EXPECT_EQ(Marked(), std::vector<int>{selected});
        EXPECT_EQ(field->CodeInputField->text(), Rows()[selected].dial_code);
        ASSERT_TRUE(TapIn("CodeUIObj/Title/CloseBtn"));
        EXPECT_FALSE(PickerOpen()) << "the close control hides the picker";
    }
}

TEST_F(PhoneForm, TappingARowSelectsItMovesTheOnlyMarkAndKeepsThePickerOpen) {
    OpenForm("CN");
    ASSERT_TRUE(TapIn("CodeBtn"));
    RunFrames(1);
    // Two rows below the preselected one, so the mark has to move. China is row 1 and the picker
    // opens on it, which makes the pick row 3.
    const int pick = FirstShown() + 2;
    LoopListViewItem* item = field->codeListView->GetShownItemByItemIndex(pick);
    ASSERT_NE(item, nullptr);
    // The second tap proves that choosing the selected row again neither clears it nor closes the
    // picker.
    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap == 0 ? "first tap" : "the selected row again");
        RunFrames(1);
        ASSERT_TRUE(ui::Tap(*item->node()));
        EXPECT_EQ(field->CodeInputField->text(), Rows()[pick].dial_code);
        EXPECT_EQ(field->currentPhoneInfo, &Rows()[pick]);
        EXPECT_EQ(Marked(), std::vector<int>{pick});
        EXPECT_TRUE(PickerOpen());
    }

    // Cells scrolled out are reused for other rows: a row points only at a cell that shows it.
    ui::Drag(*field->codeListView->node(), {0, -100}, {0, 200}, 6);
    RunFrames(2);
    // A precondition for the checks below: while the picked row is visible, its cell has not been
    // given to another row.
    ASSERT_EQ(field->codeListView->GetShownItemByItemIndex(pick), nullptr) << "the drag scrolls the picked row out";
    // From row to cell: each visible row must link to the very cell that shows it.
    for (auto* shown : Shown()) EXPECT_EQ(Rows()[shown->itemIndex].PhoneCodeItemUim, Cell(shown)) << shown->itemIndex;
    // From cell back to row, over the whole table: a row out of view may have no link, but a link
    // it has must lead to a cell bound to that row.
    for (auto& row : Rows())
        EXPECT_TRUE(!row.PhoneCodeItemUim || row.PhoneCodeItemUim->CodeData == &row) << row.name << " points at a rebound cell";
    // The picked row is out of view at this point, so every visible cell must be unmarked,
    // including one that carried the mark before it was reused.
    for (auto* shown : Shown())
        EXPECT_EQ(Cell(shown)->SelImage->activeSelf(), shown->itemIndex == pick) << "a rebound cell shows its own row's mark";

    // Takes the field and its cells away, while the table lives on in CreatAccountLogic. Links
    // left in the rows would then point at freed cells. The fixture's pointers into the form must
    // not be used after this.
    Node::Destroy(host);
    RunFrames(1);
    for (const auto& row : Rows()) EXPECT_EQ(row.PhoneCodeItemUim, nullptr) << row.name << " still points at a destroyed cell";
}

TEST_F(PhoneForm, TwoFieldsOverOneTableKeepTheirOwnSelectionAndMarks) {
    OpenForm("CN");
    ASSERT_TRUE(TapIn("CodeBtn"));
    RunFrames(1);
    // The other field binds the same rows to its own cells after this one did.
    tabs->BtnClickEmailToggle();
    CommonPhoneInputField* other = PlaceSecondField();
    // The device country is still CN, so this field selects China as well.
    other->Init("");
    other->BtnEventOpenPhoneCodeUI();
    RunFrames(1);
    // Back to the first form, since its cells must be visible to be tapped.
    tabs->BtnClickPhoneToggle();
    RunFrames(1);

    // China is row 1, so this picks row 2. The rows now link to the other field's cells, so the
    // old mark can be cleared only if this picker goes by its own cells.
    const int pick = FirstShown() + 1;
    ASSERT_TRUE(ui::Tap(*field->codeListView->GetShownItemByItemIndex(pick)->node()));
    EXPECT_EQ(Marked(), std::vector<int>{pick}) << "this picker's old mark is cleared";
    EXPECT_EQ(field->CodeInputField->text(), Rows()[pick].dial_code);
    // The selection belongs to each field, although the rows are common to both.
    EXPECT_EQ(other->currentPhoneInfo, &Rows()[1]);
    for (auto* item : other->codeListView->ShownItems())
        EXPECT_EQ(Cell(item)->SelImage->activeSelf(), item->itemIndex == 1) << "the other picker keeps its mark on China";
}

TEST_F(PhoneForm, TheClearControlEmptiesThePhone) {
    OpenForm("US");
    ASSERT_TRUE(TapIn("PhoneBg/ClearBtn"));
    EXPECT_EQ(field->inputPhone->text(), "");
    EXPECT_EQ(field->CodeInputField->text(), "+1") << "the dial code stays";
}

TEST_F(PhoneForm, TheTabsShowOneFormAtATimeAndSwapTheirSelectedLooks) {
    OpenForm("US");
    struct Step {
        const char* tab;
        bool phoneShown;
    };
    // E-mail is tapped twice in a row to show that a tap on the selected tab changes nothing and
    // does not toggle back.
    for (const Step s : {Step{"PhoneBtn", true}, {"EmailBtn", false}, {"EmailBtn", false}, {"PhoneBtn", true}}) {
        SCOPED_TRACE(s.tab);
        RunFrames(1);
        // The tabs lie outside the field's node, so the path starts at the host and not through
        // TapIn.
        ASSERT_TRUE(ui::Tap(*host->Find(std::string("Form/") + s.tab)));
        EXPECT_EQ(tabs->PhoneCreatPanel->activeSelf(), s.phoneShown);
        EXPECT_EQ(tabs->EnailCreatPanel->activeSelf(), !s.phoneShown);
        EXPECT_EQ(tabs->PhoneBtn->Find("Selected")->activeSelf(), s.phoneShown);
        EXPECT_EQ(tabs->EmailBtn->Find("Selected")->activeSelf(), !s.phoneShown);
    }
}

TEST_F(PhoneForm, ThePickerOpenOverTheFormIsKeptForReview) {
    for (auto language : {LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified}) {
        LocaliZationMgr::SetLanguage(language);
        OpenForm("CN");
        ASSERT_TRUE(TapIn("CodeBtn"));
        RunFrames(1);
        const ImageData& frame = test::DrawScreen();
        test::KeepSnapshot(frame, language == LanguageTypeVorn::English ? "phone_field_picker_en" : "phone_field_picker_zh");
        // A minimal check that something was drawn: at least one pixel differs from black. The
        // rest is left to the eye.
        EXPECT_GT(test::CountUnlike(frame, test::kBlack, 0, 0, frame.width, frame.height), 0);
        // Closed again, so the next language starts from a hidden picker.
        ASSERT_TRUE(TapIn("CodeUIObj/Title/CloseBtn"));
    }
}

// The shipped field on assets without the dial-code table.
class PhoneFieldWithoutTable : public test::TestApp {
protected:
    PhoneFieldWithoutTable() {
        const auto layout = std::filesystem::path("layouts") / (std::string(CommonPhoneInputField::LayoutPath) + ".json");
        // copy_file does not create directories, so the layout's folder has to exist first.
        std::filesystem::create_directories((assets.path() / layout).parent_path());
        std::filesystem::copy_file(std::filesystem::path(FOLIMO_SOURCE_ASSETS) / layout, assets.path() / layout);
        // The restart makes the app read from the folder that holds this one layout, which is how
        // the table comes to be absent.
        RestartWithAssets(assets.path());
    }
    test::TempDir assets;
};

TEST_F(PhoneFieldWithoutTable, ShowsAnEmptyPickerAndNoDialCode) {
    const Node* layout = Resources::LoadLayout(CommonPhoneInputField::LayoutPath);
    ASSERT_NE(layout, nullptr) << log.All();
    Node* canvas = test::MakeRootCanvas();
    auto* field = Node::Instantiate(*layout, canvas)->GetComponent<CommonPhoneInputField>();
    field->Init("2025550123");
    // No table means no selection, yet the phone number is still written.
    EXPECT_EQ(field->currentPhoneInfo, nullptr);
    EXPECT_EQ(field->inputPhone->text(), "2025550123");
    field->BtnEventOpenPhoneCodeUI();
    RunFrames(2);
    EXPECT_TRUE(field->CodeUIObj->activeSelf());
    EXPECT_EQ(field->codeListView->shownItemCount(), 0);
    EXPECT_EQ(field->CodeInputField->text(), "");
    const auto errors = log.Errors();
    // Init and opening the picker both run without the table, but its absence is reported once,
    // not once per use.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](const std::string& e) { return e.find("dial codes") != std::string::npos; }),
              1)
        << log.All();
}

}  // namespace
