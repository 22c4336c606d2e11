#pragma once

namespace folimo {

// Base of pooled items: free until the pool hands it out, free again once recycled.
class ReuseItem {
public:
    virtual ~ReuseItem() = default;

    bool IsFree() const { return _isFree; }

    virtual void OnInit() { _isFree = false; }
    virtual void OnRecycle() { _isFree = true; }

private:
    bool _isFree = true;
};

}  // namespace folimo
