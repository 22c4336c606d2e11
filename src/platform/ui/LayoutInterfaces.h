#pragma once

namespace folimo {

// A component that tells layout groups how large its node wants to be. Negative
// values mean "no opinion"; the highest priority with an opinion wins.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual double minWidth() const { return -1; }
    virtual double preferredWidth() const { return -1; }
    virtual double flexibleWidth() const { return -1; }
    virtual double minHeight() const { return -1; }
    virtual double preferredHeight() const { return -1; }
    virtual double flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

// A component that places or sizes rectangles when the layout is rebuilt: horizontally
// for the whole tree first, then vertically.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Places its node's children.
class ILayoutGroup : public ILayoutController {};
// Sizes its own node; runs before the groups on the same node.
class ILayoutSelfController : public ILayoutController {};

}  // namespace folimo
