#pragma once

#include <memory>
#include <string>

namespace folimo {

class BookItemBase;
class Node;
struct PictureBooks;

namespace BookTiles {

// A single-book tile bound to book on page, placed under parent at scale and at its
// origin; null (logged) when the tile layout is missing.
BookItemBase* Create(const std::shared_ptr<PictureBooks>& book, const std::string& page, Node* parent, double scale);

}  // namespace BookTiles

}  // namespace folimo
