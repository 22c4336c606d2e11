#pragma once

#include <memory>
#include <utility>

#include "framework/tick/Tick.h"
#include "framework/ui/IPanelBaseLogic.h"

namespace folimo {

// The usual logic module: runs on the frame scheduler from its start until Dispose.
template <class Panel, class Data>
class PanelBaseLogic : public IPanelBaseLogic {
public:
    // A module of type L (derived from this one), started once it is whole: its start steps
    // call overrides, which a constructor would not reach.
    template <class L>
    static std::unique_ptr<IPanelBaseLogic> Create(Panel* _panel, std::shared_ptr<Data> _panelData) {
        auto logic = std::make_unique<L>(_panel, std::move(_panelData));
        static_cast<PanelBaseLogic&>(*logic).Begin();
        return logic;
    }

    void InitData() override {}
    void InitUI() override {}
    void Update() override {}
    void LateUpate() override {}
    void FixUpdate() override {}
    void AddEvent() override {}
    void RemoveEvent() override {}
    void Dispose() override {
        Tick::RemoveUpdate(UpdateAction());
        Tick::RemoveLateUpdate(LateUpdateAction());
        Tick::RemoveFixUpdate(FixUpdateAction());
    }

    Panel* panel;
    std::shared_ptr<Data> panelData;

protected:
    PanelBaseLogic(Panel* _panel, std::shared_ptr<Data> _panelData) : panel(_panel), panelData(std::move(_panelData)) {}

private:
    void Begin() {
        Tick::AddUpdate(UpdateAction());
        Tick::AddLateUpdate(LateUpdateAction());
        Tick::AddFixUpdate(FixUpdateAction());
        InitData();
        InitUI();
        AddEvent();
    }
    TickAction UpdateAction() { return TickAction::Of<&IPanelBaseLogic::Update>(this); }
    TickAction LateUpdateAction() { return TickAction::Of<&IPanelBaseLogic::LateUpate>(this); }
    TickAction FixUpdateAction() { return TickAction::Of<&IPanelBaseLogic::FixUpdate>(this); }
};

}  // namespace folimo
