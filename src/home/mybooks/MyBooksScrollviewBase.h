#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/mybooks/MyBooksDataCtrType.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class MyBooksItem;
class MyBooksUI;
class MybookNonePanel;
class MybooksLogic;
class ScrollRect;
struct CommonPage;
struct PictureBooks;

// One My books list, a horizontal row of tiles that pages itself in as it is scrolled.
// It owns its tiles; the reading and already-read lists use it as it is.
class MyBooksScrollviewBase : public Component {
public:
    static constexpr double kPagingPosition = 0.8;

    // Which list this is, set in the layout.
    MyBooksDataCtrType scrollType = MyBooksDataCtrType::none;
    // The tiles in the order they were added.
    std::vector<Ref<MyBooksItem>> books;
    Ref<ScrollRect> scrollRect;
    Ref<MyBooksUI> booksUI;
    // A page is being fetched or its tiles built, or an unlike or a deletion is under way.
    bool IsUpdateing = false;
    std::int32_t currentEndPageNum = 1;
    Ref<MybookNonePanel> NonePanel;
    MybooksLogic* _logic = nullptr;
    bool isNoneData = false;
    bool isInit = false;

    // Takes the module and listens to the scroll position; busy until the first page.
    void InitScrollView();
    // Empties the list and asks for its page 1 again.
    virtual void ResetScrollView();
    // Fills the list from its first page (never null).
    virtual void IniFirstPageData(std::shared_ptr<CommonPage> page);
    // A tile's unlike button was pressed; only the favourites list acts on it.
    virtual void UnLikeBtnEvent(MyBooksItem* item);
    // A later page, or null when it did not come: its tiles go after the others.
    void AddBookItem(std::shared_ptr<CommonPage> page);
    // A page asked for again, or null: the books not shown yet get tiles.
    void UpdatePageData(std::shared_ptr<CommonPage> page);
    // The placeholder or the scroll view, when this is the list on screen.
    void TryShowScrollview();
    void HideScrollview();
    // Every tile brings its look up to date.
    void UpdateBookShowState();

    void OnValueChangeEvent(Vector2 position);
    // Tiles for the books, one per frame, in the books' order; stops with the list or a reset.
    Task<std::vector<MyBooksItem*>> CreatBookItem(std::vector<std::shared_ptr<PictureBooks>> list, std::int32_t pageNum);
    Task<MyBooksItem*> InstantiateBook(std::shared_ptr<PictureBooks> book, std::int32_t pageNum);

protected:
    void OnDestroy() override;
    // The download list's controls follow whenever its scroll view comes on screen.
    virtual void OnScrollviewShown() {}

    static std::string CodeOf(const MyBooksItem& tile);
    bool HasTile(const std::string& bookCode) const;
    // Destroys the tiles that match, the last one first.
    void RemoveTiles(const std::function<bool(const MyBooksItem&)>& matches);

private:
    Task<> FillFirstPage(std::shared_ptr<CommonPage> page);
    // Builds and appends the tiles; the end page moves only when one is given.
    Task<> AppendTiles(std::vector<std::shared_ptr<PictureBooks>> list, std::int32_t pageNum,
                       std::optional<std::int32_t> endPageNum);
    Node* Content() const;

    ListenerId scrollListener_ = 0;
    // Raised by every reset, so that a build for the old tiles stops.
    std::uint64_t buildRun_ = 0;
};

}  // namespace folimo
