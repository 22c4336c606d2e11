#pragma once

#include <nlohmann/json.hpp>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class BookItemBase;
class Text;

// One book of the reading log: its tile, which opens or downloads it as any tile does, its
// name and the minutes read.
class ReportSingleBook : public Component {
public:
    static constexpr std::string_view kPage = "Reading Log";

    ReportSingleBook() = default;
    ReportSingleBook(const ReportSingleBook& other)
        : Component(other),
          tileRoot(other.tileRoot),
          bookName(other.bookName),
          readTime(other.readTime),
          Time(other.Time),
          timeDes(other.timeDes),
          readRule(other.readRule) {}

    Ref<Node> tileRoot;  // the book tile is placed here
    BookItemBase* bookTile = nullptr;
    Ref<Text> bookName;
    Ref<Text> readTime;
    Ref<Node> Time;
    Ref<Text> timeDes;
    Ref<Node> readRule;
    int time = 0;

    void InitView(const nlohmann::ordered_json& bookJson);
};

}  // namespace folimo
