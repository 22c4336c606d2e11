#pragma once

#include <memory>
#include <string>

#include "framework/ui/UIBase.h"
#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class RectTransform;
struct CategoryPositionConten;

// What the second-level pages share: a row of book tiles under content, whose parent is the
// visible area the impressions are tested in. A page builds its tiles once and never
// rebuilds them, so a closed page is destroyed, never kept for reuse.
class SecondPageBase : public UIBase {
public:
    static constexpr double kTileScale = 1.1;

    Ref<RectTransform> content;

    void OnEndDrag();
    void SendDataToExhibition();
    void CloseUIToHide() override;

protected:
    // What the tiles and impressions report.
    virtual std::string PageName() const = 0;
    // The page's entry from its open data, a Box<std::shared_ptr<CategoryPositionConten>>; null (logged) without one.
    std::shared_ptr<CategoryPositionConten> Entry(const ObjectPtr& data) const;
    // Lays the row out now and records the tiles seen in it.
    void ExhibitNow();

private:
    Task<> ExhibitionLater(CancellationToken ct);
};

}  // namespace folimo
