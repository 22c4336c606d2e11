/*
 * Reduces what a node's enabled layout elements say to one number for each kind of size. The min,
 * preferred and flexible queries share one search and pass it a getter for the axis, with 0 as the
 * answer when no element has an opinion. Axis 0 means width and other values mean height.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/runtime/Node.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

namespace {
template <class Get>
double Property(const RectTransform& rect, Get get, double fallback) {
    if (!rect.node()) return fallback;
    double value = fallback;
    int best = -1000000;
    for (Component* c : rect.node()->Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c);
        if (!element || !c->enabled()) continue;
        const int priority = element->layoutPriority();
        const double v = get(*element);
        // Negative values are skipped before best is raised, so a high-priority element without an
        // opinion does not hide lower ones. Values 80, 50 and 60 with priorities 0, 1 and 1 give
        // 80, then 50, then 60.
        if (v < 0 || priority < best) continue;
        // A higher priority replaces; an equal one keeps the larger value.
        value = priority > best ? v : std::max(value, v);
        best = priority;
    }
    return value;
}
}  // namespace

double LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

double LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const double min = GetMinSize(rect, axis);
    const double preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                       : Property(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // Preferred never falls below the minimum: 100 and 60 give 100.
    return std::max(min, preferred);
}

double LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    if (!rect.node()) return false;
    for (auto* e : rect.node()->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return true;
    return false;
}

}  // namespace folimo
