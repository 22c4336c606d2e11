#pragma once

#include "engagement/atlas/ClassifyAtlas.h"
#include "platform/runtime/Component.h"

namespace folimo {

// A page of the album: it shows one category.
class AtlasPanelBase : public Component {
public:
    virtual void FillAtlas(const ClassifyAtlas& category) { (void)category; }

    // The normalised scroll position that centres the item at index of a row of items of
    // width w and spacing s, in content of width C seen through a view of width V.
    static double CentredPosition(double w, double s, double C, double V, int index);
};

}  // namespace folimo
