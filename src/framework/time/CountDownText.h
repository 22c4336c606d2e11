#pragma once

#include <functional>
#include <string>

#include "framework/time/DateTime.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"

namespace folimo {

class Text;

// Counts down to a moment as "hh:mm:ss", once a second, then calls back.
class CountDownText : public Component {
public:
    // timeData is in UTC. A moment already past shows zeros and calls back at once.
    void StartTimer(DateTime timeData, std::function<void()> overAction);

    std::function<void()> TimerOverAction;
    Text* timerText = nullptr;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static Task<> CountDown(CountDownText* self, CancellationToken ct);
    // False once the countdown has run out.
    bool Step();
    void Show();
    void Finish();

    int _hour = 0;
    int _minute = 0;
    int _secode = 0;
    CancellationTokenSource cts_;
};

}  // namespace folimo
