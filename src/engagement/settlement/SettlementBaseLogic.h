#pragma once

#include <memory>
#include <optional>

#include "net/entities/SettlementData.h"

namespace folimo {

class HeartAwardData;
class SettlementPanel;

// One step of the end-of-book page's reward chain: it opens its reward panel and goes; the
// panel's close leads the page to the next step.
class SettlementBaseLogic {
public:
    SettlementBaseLogic(SettlementPanel* panel, std::optional<SettlementData> data);
    virtual ~SettlementBaseLogic() = default;
    SettlementBaseLogic(const SettlementBaseLogic&) = delete;
    SettlementBaseLogic& operator=(const SettlementBaseLogic&) = delete;

    // InitData, then InitUI, through the virtual table (a base constructor cannot reach it).
    void Start();

    virtual void InitData() {}
    virtual void InitUI() {}
    virtual void AddEvent() {}
    virtual void RemoveEvent() {}
    void OpenHeartAwardPanel(std::shared_ptr<HeartAwardData> award);
    void Dispose() {}

    SettlementPanel* panel;
    std::optional<SettlementData> data;
};

// The step built and started.
template <class Step>
std::unique_ptr<SettlementBaseLogic> MakeSettlementStep(SettlementPanel* panel, std::optional<SettlementData> data) {
    auto step = std::make_unique<Step>(panel, std::move(data));
    step->Start();
    return step;
}

}  // namespace folimo
