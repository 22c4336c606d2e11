#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/ui/UILayoutConstants.h"

namespace folimo::GuideConstant {

// Page keys of the guide list, to the panels they name.
inline constexpr std::array<std::pair<int, std::string_view>, 2> UIDic = {{
    {1, UILayoutConstants::MainUIName},
    {2, UILayoutConstants::SignName},
}};

// The mascot's line animations, by a line's `animal`.
inline constexpr std::array<std::string_view, 3> TigerAniList = {"dazhaohu", "jieshao", "speak"};
// The finger's animations, by a line's `fingerAnimal`.
inline constexpr std::array<std::string_view, 1> FingerAniList = {"click1"};
// The scene nodes a finger can point at, by a line's `fingerRelationElement`; 0 means no
// finger, so the first entry is never a target.
inline constexpr std::array<std::string_view, 9> FingerElementList = {
    "ShowPos1-1",   "ShowPos1-2",   "ShowPos2-1",   "Free now",     "SignUINameHomeBtn",
    "CloseButton",  "SignButton_1", "SignButton_3", "SignButton_4",
};

enum class LangType { English = 1, Chinese = 2 };
enum class TriggerType { OpenUI = 1, AppTime = 2, UiNoOperate = 3 };
// 0 and 1 open every time, 2 at most once a calendar day, anything else never.
enum class OpenOpportunity { None = 0, EveryTime = 1, FirstEveryTimeDay = 2 };
// What a tap on the pointed button does.
enum class LeadType { ChildTab = 1, GroupTab = 2, StepTabs = 3 };

inline constexpr std::string_view GuideUIName = UILayoutConstants::GuideUIName;
inline constexpr std::string_view GuideUIPath = UILayoutConstants::GuideUIPath;
inline constexpr std::string_view GuideLangUIName = UILayoutConstants::GuideLangUIName;
inline constexpr std::string_view GuideLangUIPath = UILayoutConstants::GuideLangUIPath;
inline constexpr std::string_view GuideIndulgeUIName = UILayoutConstants::GuideIndulgeUIName;
inline constexpr std::string_view GuideIndulgeUI = UILayoutConstants::GuideIndulgeUI;

// The stored guide language's key: per app version, so a new version asks again.
std::string LangKey();

// The panel a page key names, or none.
std::optional<std::string_view> PageName(int pageLocation);
// The element a finger index names; none for indexes outside the list.
std::optional<std::string_view> FingerElement(int index);

}  // namespace folimo::GuideConstant
