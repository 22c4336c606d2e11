#pragma once

#include <memory>
#include <string_view>

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
struct CategoryPositionConten;

// Offers the three rankings built from the catalogue; each opens its page of books.
class RankUI : public UIBase {
public:
    Ref<Image> HotImage;
    Ref<Image> GoodImage;
    Ref<Image> NewImage;
    // False from a ranking's opening until this panel is on top again, so a second tap
    // opens no second page.
    bool CanClick = true;

    void InitUI(const ObjectPtr& data) override;
    void RankHotBtnClick();
    void RankNewBtnClick();
    void RankGoodBtnClick();
    void OpenRankBooks(const std::shared_ptr<CategoryPositionConten>& content);
    void ResumeUI() override;

private:
    struct Ranking;
    void OpenRanking(const Ranking& ranking);
};

}  // namespace folimo
