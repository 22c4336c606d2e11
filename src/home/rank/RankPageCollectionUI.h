#pragma once

#include <string>

#include "home/second/SecondPageForCollection.h"

namespace folimo {

// The page of one ranking: the collection page, titled by a language key.
class RankPageCollectionUI : public SecondPageForCollection {
protected:
    void ShowTitle(const std::string& name) override;
};

}  // namespace folimo
