/*
 * Runs a one-second countdown as a coroutine and shows it in a Text. StartTimer splits the
 * remaining time into hours, minutes and seconds; CountDown then alternates a wait, Step and Show
 * until Step reports the end, and Finish calls back.
 */
#include "framework/time/CountDownText.h"

#include <cstdio>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CountDownText);

namespace {
std::string TwoDigits(int n) {
    char out[16];
    std::snprintf(out, sizeof out, "%02d", n);
    return out;
}
}  // namespace

void CountDownText::Awake() {
    if (!timerText) timerText = node()->GetComponent<Text>();
}

// Nothing here restarts the countdown on enable; that takes a new StartTimer.
void CountDownText::OnDisable() { cts_.Cancel(); }

void CountDownText::StartTimer(DateTime timeData, std::function<void()> overAction) {
    // Cancelled before the fields change, so an earlier countdown does not keep stepping the same
    // numbers.
    cts_.Cancel();
    cts_ = CancellationTokenSource();
    TimerOverAction = std::move(overAction);
    // Rounds down: with 0.4 seconds left the span is 0 and the timer finishes at once.
    const auto span = std::chrono::floor<std::chrono::seconds>(timeData - UtcNow());
    if (span.count() <= 0) {
        _hour = _minute = _secode = 0;
        Show();
        Finish();
        return;
    }
    // Whole days are dropped: the text shows at most 23 hours.
    const long long total = span.count() % 86400;
    // A span of 90061 seconds leaves 3661 after the day is dropped, shown as 01:01:01.
    _hour = static_cast<int>(total / 3600);
    _minute = static_cast<int>(total / 60 % 60);
    _secode = static_cast<int>(total % 60);
    CountDown(this, cts_.Token()).Forget();
}

Task<> CountDownText::CountDown(CountDownText* self, CancellationToken ct) {
    self->Show();
    for (;;) {
        co_await Delay(1.0, ct);
        if (!self->Step()) break;
        self->Show();
    }
    self->Finish();
}

// Borrows from the next larger unit: 01:00:00 becomes 00:59:59.
bool CountDownText::Step() {
    if (--_secode >= 0) return true;
    if (_minute > 0) {
        --_minute;
        _secode = 59;
        return true;
    }
    if (_hour > 0) {
        --_hour;
        _minute = 59;
        _secode = 59;
        return true;
    }
    _secode = 0;
    return false;
}

void CountDownText::Show() {
    if (timerText) timerText->SetText(TwoDigits(_hour) + ":" + TwoDigits(_minute) + ":" + TwoDigits(_secode));
}

void CountDownText::Finish() {
    if (TimerOverAction) TimerOverAction();
}

}  // namespace folimo
