/*
 * Feeds hand-set numbers into layout by returning plain fields from the ILayoutElement getters.
 * Writing a field requests nothing by itself; call SetDirty afterwards, as enabling and disabling
 * do.
 */
#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace folimo {

// Sizes set by hand for a layout group's child; -1 leaves one to the other elements.
class LayoutElement : public Component, public ILayoutElement {
public:
    // Counts only while this component is enabled, and keeps the node out of a group's child list
    // altogether.
    bool ignoreLayout = false;
    double minWidthValue = -1;
    double minHeightValue = -1;
    double preferredWidthValue = -1;
    double preferredHeightValue = -1;
    double flexibleWidthValue = -1;
    double flexibleHeightValue = -1;
    // Above the interface's default of 0, so a size set here beats elements that keep that
    // default.
    int priority = 1;

    double minWidth() const override { return minWidthValue; }
    double minHeight() const override { return minHeightValue; }
    double preferredWidth() const override { return preferredWidthValue; }
    double preferredHeight() const override { return preferredHeightValue; }
    double flexibleWidth() const override { return flexibleWidthValue; }
    double flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
};

}  // namespace folimo
