#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "net/entities/CategoryPositionConten.h"

namespace folimo {

class BookItemBase;
class Node;
class RectTransform;

// What the card kinds share: the split of contents into two rows and the placing of items.
namespace CardRows {

using Contents = std::vector<CategoryPositionConten>;

// Contents of rowNum 1 and of every other row, each ascending by rowNumSort.
std::pair<Contents, Contents> Split(const Contents& contents);
// The item layout copied, or null when it does not ship.
Node* Instantiate(std::string_view path);
// The item under row at scale 1, placed as its layout has it or at the row's origin.
void Attach(Node& item, RectTransform* row, bool keepPlacement);
// The tile component of an item, handed its content.
BookItemBase* Fill(Node& item, const CategoryPositionConten& content);

}  // namespace CardRows

}  // namespace folimo
