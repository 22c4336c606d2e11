/*
 * Runs a page reader as one component that builds its own controls and refreshes them for each
 * page. Open sets the book, the face and the start time, then calls Build and Show in that order,
 * because Show writes to nodes that Build creates. Buttons, the back key and the timer in Update
 * lead to the same small set of methods, which change the state and report to the face. Finishing
 * the book and quitting both report first and then close, while the book and the start time are
 * still there to report.
 */
#include "platform/host/sim/ReaderStandIn.h"

#include <algorithm>

#include "platform/files/Files.h"
#include "platform/host/sim/HostFace.h"
#include "platform/host/sim/ReaderIcons.h"
#include "platform/image/Texture2D.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace folimo {

namespace {
constexpr Color kBackdrop{0.09, 0.09, 0.11, 1};
constexpr Color kChrome{0.25, 0.27, 0.32, 0.9};
constexpr Color kModeOn{0.95, 0.6, 0.15, 1};
constexpr Color kShade{0, 0, 0, 0.6};
constexpr Color kGo{0.2, 0.65, 0.35, 1};
constexpr Color kStop{0.8, 0.25, 0.22, 1};
constexpr Color kBlankPage{0.5, 0.5, 0.5, 1};

// With both anchors on one point, the size delta is the node's own size and the position is an
// offset from that point of the parent.
Node* Child(Node& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    Node* n = parent.CreateChild(name);
    auto& rt = n->rectTransform();
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return n;
}

// Anchors on opposite corners with a zero size delta make the node fill its parent.
Node* Stretched(Node& parent, const char* name) {
    Node* n = parent.CreateChild(name);
    auto& rt = n->rectTransform();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetSizeDelta({0, 0});
    return n;
}

Text* AddText(Node& n, double size) {
    auto* text = n.AddComponent<Text>();
    text->SetFont(std::make_shared<Font>(Font{"Default", {}}));
    text->fontSize = static_cast<int>(size);
    text->color = Color::white();
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return text;
}
}  // namespace

ReaderStandIn* ReaderStandIn::Open(MirelBook book, int page, HostFace& face) {
    Node* node = Runtime::Require().Scene().CreateChild("MirelReader");
    auto* reader = node->AddComponent<ReaderStandIn>();
    reader->book_ = std::move(book);
    // Only a pointer is kept, so the face must outlive the reader.
    reader->face_ = &face;
    reader->openedNs_ = Runtime::Require().time().unscaledTimeNs;
    reader->Build();
    // Page 0 becomes 1, and page 99 of a 12-page book becomes 12. The clamp needs at least one
    // page, which ReadBook ensures for books from the shelf. Show reports the page to the face
    // before the caller has the returned pointer.
    reader->Show(std::clamp(page, 1, reader->book_.pages));
    return reader;
}

// The question node itself holds this state; the null check covers the time before Build has made
// it.
bool ReaderStandIn::asking() const { return question_ && question_->activeSelf(); }

void ReaderStandIn::OnEnable() { EventSystem::current().TakeBackKey(this, [this] { OnBack(); }); }
void ReaderStandIn::OnDisable() { EventSystem::current().ReleaseBackKey(this); }

// The named node must exist already, which is why Build creates the nodes before it calls this.
// The name may be a path, as in "Question/Continue". The image is handed back so that the caller
// can set its sprite.
Button* ReaderStandIn::AddButton(const char* name, Image*& image) {
    Node* n = node()->Find(name);
    image = n->AddComponent<Image>();
    auto* button = n->AddComponent<Button>();
    button->targetGraphic = image;
    return button;
}

void ReaderStandIn::Build() {
    Node& root = *node();
    root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root.AddComponent<GraphicRaycaster>();
    const double w = Screen::width(), h = Screen::height();
    // The layout is measured in this unit: a screen 1080 high gives 120, and one 180 high gives
    // the minimum of 24 instead of 20.
    unit_ = std::max(24.0, h / 9);
    const double u = unit_;

    Stretched(root, "Backdrop")->AddComponent<Image>()->color = kBackdrop;
    // Shifted up by 0.55 units, the picture leaves 1.15 units free above it and 2.25 below, where
    // the page text and the number go.
    Node* picture = Child(root, "Picture", {0.5, 0.5}, {0, 0.55 * u}, {std::max(0.0, w - 3.2 * u), std::max(0.0, h - 3.4 * u)});
    picture_ = picture->AddComponent<RawImage>();
    picture_->raycastTarget = false;
    text_ = AddText(*Child(root, "PageText", {0.5, 0}, {0, 1.25 * u}, {std::max(0.0, w - 3.2 * u), 0.8 * u}), 0.34 * u);
    number_ = AddText(*Child(root, "PageNumber", {0.5, 0}, {0, 0.45 * u}, {3 * u, 0.6 * u}), 0.4 * u);

    const Vector2 button{u, u};
    Child(root, "Previous", {0, 0.5}, {0.8 * u, 0}, button);
    Child(root, "Next", {1, 0.5}, {-0.8 * u, 0}, button);
    Child(root, "Close", {1, 1}, {-0.8 * u, -0.8 * u}, button);
    Child(root, "Pause", {0, 1}, {0.8 * u, -0.8 * u}, button);
    Child(root, "Auto", {0, 1}, {2.0 * u, -0.8 * u}, button);
    // A throwaway slot for icons that stay as they are; the pause and mode images go to members
    // because their sprites change later.
    Image* icon = nullptr;
    AddButton("Previous", icon)->onClick.AddListener([this] { Previous(); });
    icon->SetSprite(MakeReaderIcon(ReaderIcon::Previous, kChrome));
    AddButton("Next", icon)->onClick.AddListener([this] { Next(); });
    icon->SetSprite(MakeReaderIcon(ReaderIcon::Next, kChrome));
    AddButton("Close", icon)->onClick.AddListener([this] { AskToLeave(); });
    icon->SetSprite(MakeReaderIcon(ReaderIcon::Close, kChrome));
    AddButton("Pause", pauseIcon_)->onClick.AddListener([this] { TogglePause(); });
    pauseIcon_->SetSprite(MakeReaderIcon(ReaderIcon::Pause, kChrome));
    AddButton("Auto", modeIcon_)->onClick.AddListener([this] { ToggleMode(); });
    modeIcon_->SetSprite(MakeReaderIcon(ReaderIcon::AutoTurn, kChrome));

    // The question covers the reader, so nothing behind it takes a touch.
    question_ = Stretched(root, "Question");
    question_->AddComponent<Image>()->color = kShade;
    Child(*question_, "Continue", {0.5, 0.5}, {-1.1 * u, 0}, {1.5 * u, 1.5 * u});
    Child(*question_, "Quit", {0.5, 0.5}, {1.1 * u, 0}, {1.5 * u, 1.5 * u});
    AddButton("Question/Continue", icon)->onClick.AddListener([this] { Continue(); });
    icon->SetSprite(MakeReaderIcon(ReaderIcon::Play, kGo));
    AddButton("Question/Quit", icon)->onClick.AddListener([this] { Quit(); });
    icon->SetSprite(MakeReaderIcon(ReaderIcon::Stop, kStop));
    question_->SetActive(false);
}

// Expects a page within 1..pages; Open, Previous and Next see to that.
void ReaderStandIn::Show(int page) {
    page_ = page;
    // A page turned by hand thus gets the full automatic interval as well.
    sinceTurn_ = 0;
    const auto bytes = Files::ReadBytes(book_.Picture(page));
    auto texture = bytes ? Texture2D::FromBytes(*bytes, book_.Picture(page).string()) : nullptr;
    // Without a usable picture the page becomes a plain grey area, and the reading goes on.
    picture_->color = texture ? Color::white() : kBlankPage;
    picture_->SetTexture(texture);
    // The picture keeps its shape inside the area left between the controls.
    auto& rt = picture_->node()->rectTransform();
    const double areaW = std::max(0.0, Screen::width() - 3.2 * unit_), areaH = std::max(0.0, Screen::height() - 3.4 * unit_);
    if (texture && texture->width() > 0 && texture->height() > 0) {
        // The smaller ratio fits both sides: on a 1920 by 1080 screen the area is 1536 by 672, so
        // a 1000 by 1000 picture is scaled by 0.672 to 672 by 672. Small pictures are enlarged the
        // same way.
        const double scale = std::min(areaW / texture->width(), areaH / texture->height());
        rt.SetSizeDelta({texture->width() * scale, texture->height() * scale});
    } else {
        rt.SetSizeDelta({areaW, areaH});
    }
    // A page without text must still set the empty string, or the previous page's text would stay.
    text_->SetText(book_.PageText(page).value_or(""));
    number_->SetText(std::to_string(page) + " / " + std::to_string(book_.pages));
    face_->PageShown(book_, page);
}

void ReaderStandIn::Previous() {
    if (page_ > 1) Show(page_ - 1);
}

// On the last page this ends the book instead of turning, whether a press or the automatic turn
// called it.
void ReaderStandIn::Next() {
    if (page_ < book_.pages) return Show(page_ + 1);
    face_->Completed(book_, Seconds());
    Close();
}

void ReaderStandIn::AskToLeave() {
    face_->BackAsked(book_);
    // Showing the question also stops the automatic turn, since Update checks asking().
    question_->SetActive(true);
}

void ReaderStandIn::Continue() {
    question_->SetActive(false);
    face_->ContinueChosen(book_);
}

void ReaderStandIn::Quit() {
    face_->QuitChosen(book_, Seconds());
    Close();
}

// Pausing holds only the timer in Update; the buttons still turn pages. The time counted so far is
// kept: paused after 3 of the 5 seconds, the page turns 2 seconds after play.
void ReaderStandIn::TogglePause() {
    paused_ = !paused_;
    if (paused_)
        face_->Paused(book_);
    else
        face_->Played(book_);
    // The icon shows what the next press does, so a paused reader shows the play sign.
    pauseIcon_->SetSprite(MakeReaderIcon(paused_ ? ReaderIcon::Play : ReaderIcon::Pause, kChrome));
}

void ReaderStandIn::ToggleMode() {
    automatic_ = !automatic_;
    // Counting starts afresh, so the first automatic turn comes a full interval after the switch.
    sinceTurn_ = 0;
    face_->ModeSwitched(book_, automatic_);
    modeIcon_->SetSprite(MakeReaderIcon(ReaderIcon::AutoTurn, automatic_ ? kModeOn : kChrome));
}

// The back key asks to leave; on the question it answers "continue", as a dialog's back does.
void ReaderStandIn::OnBack() {
    if (asking())
        Continue();
    else
        AskToLeave();
}

void ReaderStandIn::Update() {
    if (!automatic_ || paused_ || asking()) return;
    sinceTurn_ += Time::unscaledDeltaTime();
    // Next either restarts the count through Show or closes the reader, so one interval leads to
    // one turn.
    if (sinceTurn_ >= kAutoTurnSeconds) Next();
}

// Measured from opening on the unscaled clock, so pauses and time spent on the question count too.
double ReaderStandIn::Seconds() const {
    return NsToSeconds(Runtime::Require().time().unscaledTimeNs - openedNs_);
}

void ReaderStandIn::Close() {
    // Released at once, so the key does not depend on when the destroyed node is disabled.
    EventSystem::current().ReleaseBackKey(this);
    Node::Destroy(node());
}

}  // namespace folimo
