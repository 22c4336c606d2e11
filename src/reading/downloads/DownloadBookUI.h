#pragma once

#include <memory>
#include <string>

#include "framework/event/BaseEventParams.h"
#include "framework/records/DownLoadBook.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"
#include "shell/analytics/ExhibitionMgr.h"
#include "shell/analytics/IExhibitionItem.h"

namespace folimo {

class Button;
class Image;
class Toggle;
struct PictureBooks;

// One book of the Downloads page: its cover and badges, a selection toggle for deleting,
// and a tap that opens the book.
class DownloadBookUI : public Component, public IExhibitionItem {
public:
    Ref<Image> sprite;
    std::string bookCode;
    std::string bookName;
    std::string quarnName;  // the own-made book's story name; empty for a Mirel book
    std::string page = std::string(ExhibitionMgr::MyBooksPage);  // the analytics page name
    bool isFree = false;
    Ref<Node> newIcon;
    Ref<Button> but;
    Ref<Node> freeIcon;
    std::string coverUrl;
    std::string isNew = "0";
    DownLoadBook bookDownLoadData;

    // Shows record on the tile: cover, texts, badges.
    void Bind(const DownLoadBook& record);
    // The toggle that selects the tile for deleting; null when the layout has none.
    Toggle* SelectToggle() const;
    bool IsSelected() const;

    void OnBtnClicked();
    void ButClick();
    std::shared_ptr<PictureBooks> CreatFindBook() const;
    bool MadeByBrenvik() const { return !quarnName.empty(); }
    void DestroyBook();
    void SetFree();
    void AddInfoToExition(const std::string& Page) override;
    Kind ExhibitionKind() const override { return Kind::DownloadsEntry; }
    static bool SaveToFile(const std::string& fileName, const std::string& data);
    static std::string ReadFromFile(const std::string& fileName);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BrenvikEventHandle CoverHandler();
    void OnCoverDownloaded(const EventParamsPtr& payload);
    Task<> ReEnableButton();
};

}  // namespace folimo
