#pragma once

namespace folimo {

// Where the pager rests within the current category.
enum class PagePosState { other = 0, left = 1, right = 2 };

}  // namespace folimo
