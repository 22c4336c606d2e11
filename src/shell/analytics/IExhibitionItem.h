#pragma once

#include <string>

namespace folimo {

// A list entry whose book can be reported as seen: implemented by the components of book
// tiles and of Downloads entries, found on the nodes of a scrolled list.
class IExhibitionItem {
public:
    enum class Kind { BookTile, DownloadsEntry };

    virtual ~IExhibitionItem() = default;

    virtual Kind ExhibitionKind() const = 0;
    // Records an impression of the entry's book on the page.
    virtual void AddInfoToExition(const std::string& page) = 0;
};

}  // namespace folimo
