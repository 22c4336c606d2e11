#pragma once

#include "framework/core/SingletonBase.h"
#include "framework/ui/UIManager.h"

namespace folimo {

// The in-memory catalogue: home data, adverts, rankings, loaded covers, the books on the
// device. Created on first use; the panel manager starts it before any screen exists.
class LoadBookDataMgr : public SingletonBase<LoadBookDataMgr>, public CatalogueStart {
public:
    LoadBookDataMgr() = default;

    // Registers the catalogue's image and download-list handlers and reads the download list.
    void init() override;
};

}  // namespace folimo
