#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/event/BaseEventParams.h"
#include "home/mybooks/MyBooksScrollviewBase.h"

namespace folimo {

class Button;

// The downloaded-books list: a delete toggle on each tile, select-all and delete buttons.
// Deleting removes the books' files and records first, then reports the codes.
class MyBooksScrollviewDownLoad : public MyBooksScrollviewBase {
public:
    Ref<Button> selectAllBtn;
    Ref<Button> deleteBtn;
    // The tiles of the deletion in progress.
    std::vector<Ref<MyBooksItem>> deleteBook;
    // A deletion report is awaited.
    bool isWaiting = false;
    bool eventIsRegister = false;

    void IniFirstPageData(std::shared_ptr<CommonPage> page) override;
    void DeleteBtnClick();
    void SelectAllBtnEvent();
    // The delete button follows the tiles' delete toggles.
    virtual void SetDeleteBtnState();
    void DeleteBooksBtnEvent();
    void DeleteBookLocalRes(MyBooksItem& tile);
    void DeleteBookEvent(const EventParamsPtr& payload);
    void AddbewDownLoad(const EventParamsPtr& payload);

protected:
    void OnDestroy() override;
    void OnScrollviewShown() override { SetDeleteBtnState(); }

private:
    void SetControlsInteractable(bool on);
    Task<> AddNewDownload(std::string bookCode);

    // Both buttons and every toggle stay off while a deletion is under way.
    bool controlsLocked_ = false;
};

}  // namespace folimo
