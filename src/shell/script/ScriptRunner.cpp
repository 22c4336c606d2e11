/*
 * Drives the running app through a parsed script, one step after another on the calling thread.
 * Run hands each step to RunStep, which acts on the scene through ScriptScene and the touch
 * helpers and runs app frames through frame_ where a step has to wait. The helpers return an empty
 * string for success and otherwise a phrase that reads on after the word "expected". The first
 * such phrase goes to ReportFailure and ends the run, and so does a step reached after the app has
 * asked to quit.
 */
#include "shell/script/ScriptRunner.h"

#include "framework/ui/UIManager.h"
#include "platform/push/PushClient.h"
#include "platform/render/ScreenCapture.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTest.h"
#include "shell/script/ScriptScene.h"

namespace folimo {

namespace {
// A node counts as inside itself, which the tap checks below rely on.
bool IsInside(const Node* node, const Node& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

// The node that a finger at the node's centre would press, or null when nothing takes it.
Node* PressedAt(const Node& node) {
    // The first hit is taken as the one in front.
    const auto hits = EventSystem::current().RaycastAll(ui::ScreenCenter(node));
    return hits.empty() ? nullptr : hits.front().graphic->node();
}

std::string Blocked(const Node* pressed) {
    return pressed ? "a tap, but it is blocked by " + ScriptScene::NameOf(*pressed) : "a tap, but nothing takes a touch there";
}

// One code point of UTF-8 text at a time (a bad byte goes alone).
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is
        // 14, so 3; 0xF0 >> 3 is 30, so 4. A stray continuation byte such as 0x80 matches none of
        // these and goes alone.
        std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 1;
        // A sequence cut off by the end of the text takes the bytes that are left.
        length = std::min(length, text.size() - i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}
}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, std::filesystem::path script, Frame frame, double stepTimeout,
                           std::FILE* out, std::FILE* err)
    : runtime_(runtime), script_(std::move(script)), frame_(std::move(frame)), stepTimeout_(stepTimeout), out_(out),
      err_(err) {}

int ScriptRunner::Run(const std::vector<ScriptStep>& steps) {
    for (const auto& step : steps) {
        const double started = Time::unscaledTime();
        // The quit request is looked at before the step, so a tap that makes the app quit passes
        // and the step after it fails, even when that one is "quit".
        const std::string expected = runtime_.quitRequested() ? "the app to be running; it has quit" : RunStep(step);
        if (!expected.empty()) {
            ReportFailure(step, expected);
            return kFailed;
        }
        std::fprintf(out_, "%d %s ok (%.2f s)\n", step.line, step.source.c_str(), Time::unscaledTime() - started);
        // Flushed after each step, so the log shows how far the script got while it is still
        // running.
        std::fflush(out_);
        // The step ends the script and does not itself ask the app to quit; steps after it are not
        // run.
        if (step.kind == ScriptStep::Kind::Quit) break;
    }
    return kPassed;
}

// Runs count frames but stops after the one in which the app asks to quit. A count of 0 runs none
// and passes.
std::string ScriptRunner::Frames(long long count) {
    for (long long i = 0; i < count; ++i) {
        frame_();
        if (runtime_.quitRequested()) return "the app to keep running; it quit";
    }
    return "";
}

std::string ScriptRunner::WaitFor(const ScriptStep& step, const std::function<bool()>& done, const std::string& what) {
    // A time of 0 is a real limit and means one look without a frame; a negative one stands for
    // the default.
    const double limit = step.within >= 0 ? step.within : stepTimeout_;
    const double until = Time::unscaledTime() + limit;
    // The condition is tested before the clock, so a state that already holds passes without a
    // frame, and one reached in the very frame that crosses the limit still passes.
    while (!done()) {
        if (Time::unscaledTime() >= until) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", limit);
            return what + " within " + seconds + " s";
        }
        if (auto quit = Frames(1); !quit.empty()) return quit;
    }
    return "";
}

std::string ScriptRunner::RunStep(const ScriptStep& step) {
    using K = ScriptStep::Kind;
    switch (step.kind) {
    case K::WaitFrames:
        return Frames(static_cast<long long>(step.number));
    case K::WaitSeconds: {
        const double until = Time::unscaledTime() + step.number;
        while (Time::unscaledTime() < until)
            if (auto quit = Frames(1); !quit.empty()) return quit;
        return "";
    }
    case K::WaitPanel:
        return WaitFor(step, [&] { return ScriptScene::FindPanel(step.target) != nullptr; },
                       "the panel " + step.target + " to open");
    case K::WaitNode:
        // The path is looked up afresh on each test, since nodes can come and go while frames run.
        // A node that exists but is hidden does not count yet.
        return WaitFor(step, [&] {
            const Node* node = ScriptScene::FindNode(step.target);
            return node && node->activeInHierarchy();
        }, "the node " + step.target + " to show");
    case K::Tap:
        return TapNode(step);
    case K::TapText:
        return TapText(step);
    case K::Drag: {
        // Unlike a tap, a drag does not check what lies over the node; it has to exist and be
        // active.
        const Node* node = ScriptScene::FindNode(step.target);
        if (!node || !node->activeInHierarchy()) return "the node " + step.target + " to drag";
        ui::Drag(*node, {0, 0}, {step.number, step.dy}, step.frames);
        return runtime_.quitRequested() ? "the app to keep running; it quit" : "";
    }
    case K::Type:
        return Type(step);
    case K::Back:
        ui::PressBack();
        return "";
    case K::Snapshot:
        return ScreenCapture::SaveScreenshot(step.target) ? "" : "the screen written to " + step.target;
    case K::AssertPanel:
        // This looks once and does not wait, so a panel that is still to open needs a wait-panel
        // step before it.
        return ScriptScene::FindPanel(step.target) ? "" : "the panel " + step.target + " open";
    case K::Push:
        // The client hands it on through the main-thread queue, which the next frame drains.
        runtime_.Service<PushClient>().Deliver({step.data, step.opened});
        return Frames(1);
    case K::Quit:
        return "";
    }
    return "a known step";
}

std::string ScriptRunner::TapNode(const ScriptStep& step) {
    const Node* node = ScriptScene::FindNode(step.target);
    if (!node || !node->activeInHierarchy()) return "the node " + step.target + " to tap";
    const Node* pressed = PressedAt(*node);
    // The press must land on the node or on something inside it. A button's own icon in front of
    // it is fine, while a popup covering the button fails the step before a tap is made.
    if (!pressed || !IsInside(pressed, *node)) return Blocked(pressed);
    ui::Tap(*node);
    return "";
}

std::string ScriptRunner::TapText(const ScriptStep& step) {
    // FindText passes over inactive nodes, so there is no separate check for that here.
    const Node* label = ScriptScene::FindText(step.target);
    if (!label) return "a text \"" + step.target + "\" to tap";
    // A label is mostly not a touch target itself: the button it sits on takes the press.
    const Node* pressed = PressedAt(*label);
    // Either the press lands inside the label, or the label lies inside what takes the press, at
    // whatever depth.
    if (!pressed || !(IsInside(pressed, *label) || IsInside(label, *pressed))) return Blocked(pressed);
    ui::Tap(*label);
    return "";
}

std::string ScriptRunner::Type(const ScriptStep& step) {
    const Node* node = ScriptScene::FindNode(step.target);
    auto* field = node && node->activeInHierarchy() ? node->GetComponent<InputField>() : nullptr;
    if (!field) return "an input field at " + step.target;
    // The text goes in between activating and deactivating the field, a whole character at a time,
    // so that a multi-byte one is not split over two calls. The frame at the end lets the app run
    // once before the next step.
    field->ActivateInputField();
    for (const auto& character : Characters(step.text)) field->InsertText(character);
    field->DeactivateInputField();
    return Frames(1);
}

void ScriptRunner::ReportFailure(const ScriptStep& step, const std::string& expected) {
    std::fprintf(err_, "%s:%d: %s: expected %s; seen: %s\n", script_.string().c_str(), step.line, step.source.c_str(),
                 expected.c_str(), ScriptScene::Seen().c_str());
    auto snapshot = script_;
    snapshot += ".fail-" + std::to_string(step.line) + ".png";
    if (ScreenCapture::SaveScreenshot(snapshot))
        std::fprintf(err_, "the screen is in %s\n", snapshot.string().c_str());
    std::fflush(err_);
}

}  // namespace folimo
