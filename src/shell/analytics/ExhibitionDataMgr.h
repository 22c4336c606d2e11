#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "shell/analytics/ExhibitionData.h"

namespace folimo {

// Keeps every book's first impression of the run and reports the staged ones, one per
// frame, in the order they were accepted. A component of the app's scene.
class ExhibitionDataMgr : public Component {
public:
    // The component of the scene, or null before it is created.
    static ExhibitionDataMgr* Instance();

    // Every impression accepted in this run, and those of them not reported yet, oldest first.
    static std::vector<ExhibitionData>& ExhibitionDatas();
    static std::vector<ExhibitionData>& StageExhibitionData();

    // Accepted unless a record of the same book was accepted earlier in the run, on any page.
    static void AddDataToExhibition(const ExhibitionData& data);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace folimo
