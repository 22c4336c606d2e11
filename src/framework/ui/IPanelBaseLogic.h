#pragma once

namespace folimo {

// A panel's logic module: the panel hands its work to it and disposes it on close.
class IPanelBaseLogic {
public:
    virtual ~IPanelBaseLogic() = default;

    virtual void InitData() = 0;
    virtual void InitUI() = 0;
    virtual void Update() = 0;
    virtual void LateUpate() = 0;
    virtual void FixUpdate() = 0;
    virtual void AddEvent() = 0;
    virtual void RemoveEvent() = 0;
    virtual void Dispose() = 0;
};

}  // namespace folimo
