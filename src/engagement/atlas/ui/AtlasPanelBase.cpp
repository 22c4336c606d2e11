#include "engagement/atlas/ui/AtlasPanelBase.h"

#include <algorithm>

namespace folimo {

double AtlasPanelBase::CentredPosition(double w, double s, double C, double V, int index) {
    // Content no wider than the view does not scroll (and would divide by zero or less).
    if (C <= V) return 0;
    return std::clamp((w / 2 + index * (w + s) - V / 2) / (C - V), 0.0, 1.0);
}

}  // namespace folimo
