#pragma once

namespace folimo {

class Node;

// An item made but not yet placed in its panel: destroyed when the build ends before it is,
// so a closed panel leaves nothing on the root canvas.
class UnplacedItem {
public:
    explicit UnplacedItem(Node* node) : node_(node) {}
    ~UnplacedItem();
    UnplacedItem(const UnplacedItem&) = delete;
    UnplacedItem& operator=(const UnplacedItem&) = delete;
    void Placed() { node_ = nullptr; }

    // Under the root canvas at scale 1 and the origin, laid out at once, so it can be
    // measured before it is placed.
    static void Measure(Node& item, bool keepPlacement);

private:
    Node* node_;
};

}  // namespace folimo
