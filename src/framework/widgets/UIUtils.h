#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

class SkeletonGraphic;

// Placement helpers that panels call.
class UIUtils {
public:
    // Puts trans under a new "boneFollow" node beside it that follows the bone, scale included.
    static void BindBorn(Node* trans, SkeletonGraphic* skeletonAni, const std::string& boneName);
    // Moves origin over target, as seen through the panel manager's camera.
    static void FollowPos(Node* origin, Node* target);

    // Exactly countNeed children of parentTrans shown (copies of itemTemplate added when too
    // few), the rest hidden; their T components in child order.
    template <class T>
    static std::vector<T*> AddChildrenInLayoutGroup(Node* parentTrans, const Node* itemTemplate, int countNeed) {
        std::vector<T*> list;
        if (!parentTrans) return list;
        const int have = static_cast<int>(parentTrans->childCount());
        for (int i = 0; i < std::max(have, countNeed); ++i) {
            Node* child = i < have ? parentTrans->GetChild(static_cast<std::size_t>(i)) : NewChild(parentTrans, itemTemplate);
            if (!child) break;
            child->SetActive(i < countNeed);
            if (i < countNeed)
                if (T* c = child->GetComponent<T>()) list.push_back(c);
        }
        return list;
    }

private:
    // A copy of itemTemplate under parent at scale 1 and position 0; null without a template.
    static Node* NewChild(Node* parent, const Node* itemTemplate);
};

}  // namespace folimo
