#pragma once

#include <memory>

namespace folimo {

struct PictureBooks;

// A finished book read again from an end page: the recommendations after it are asked for,
// and it opens in the player when it is own-made, else in the host's reader.
void ReadBookAgain(const std::shared_ptr<PictureBooks>& book);

}  // namespace folimo
