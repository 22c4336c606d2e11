#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "shell/analytics/IExhibitionItem.h"

namespace folimo {

struct CategoryPositionConten;
struct PictureBooks;

// The base of every book tile. A tile is subscribed to its events exactly while it is
// active: handlers compare by (tile, operation), so however often a tile is shown again
// it is subscribed once. The impression tracker finds tiles in a list by their IExhibitionItem.
class BookItemBase : public Component, public IExhibitionItem {
public:
    Kind ExhibitionKind() const override { return Kind::BookTile; }
    // Binds the tile to a home content entry.
    virtual void init(const std::shared_ptr<CategoryPositionConten>& data);
    // Binds the tile to a book.
    virtual void Init(const std::shared_ptr<PictureBooks>& data);
    virtual void RegisterEventMessage();
    virtual void UnRegisterEventMessage();
    // Records an impression of the tile's book on page.
    void AddInfoToExition(const std::string& page) override;
    // Tells the tile which page it is on.
    virtual void SetPage(const std::string& page);

protected:
    void OnEnable() final;
    void OnDisable() final;
};

}  // namespace folimo
