#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ui/UIBase.h"
#include "platform/json/Entity.h"
#include "platform/runtime/Object.h"
#include "platform/ui/Ref.h"

namespace folimo {

// One line of a guide: text, voice and animations in both guide languages.
struct GuideActionData {
    std::string leadContentZh;
    std::string leadContentEn;
    int animal = 0;  // index into GuideConstant::TigerAniList
    std::string voicePacketZhUrl;
    std::string voicePacketEnUrl;
    int fingerAnimal = 0;           // index into GuideConstant::FingerAniList
    int fingerRelationElement = 0;  // index into GuideConstant::FingerElementList; 0 or less: no finger
    int forceLead = 0;              // non-zero: the guide cannot be closed during this line

    // In the guide language of the moment.
    const std::string& LeadContent() const;
    const std::string& VoiceUrl() const;
};
FOLIMO_ENTITY(GuideActionData, leadContentZh, leadContentEn, animal, voicePacketZhUrl, voicePacketEnUrl, fingerAnimal,
              fingerRelationElement, forceLead)

// One step group: lines played one after another.
struct GuideChildData {
    std::int64_t id = 0;
    std::string leadName;
    std::vector<GuideActionData> leadResGroups;
    std::string remark;
};
FOLIMO_ENTITY(GuideChildData, id, leadName, leadResGroups, remark)

// A guide as the server defines it (GuideConstant's enumerations give the numbers' meaning).
struct GuideData {
    std::int64_t id = 0;
    std::string triggerName;
    int triggerType = 0;
    int triggerRate = 0;
    int pageLocation = 0;  // a key of GuideConstant::UIDic
    int triggerTime = 0;   // minutes
    std::string version;
    std::vector<GuideChildData> relationLeadSubs;
    int leadType = 0;

    // Not in the server's form: the page the guide was opened for, null once it is gone.
    Ref<UIBase> UiBase;
};
FOLIMO_ENTITY(GuideData, id, triggerName, triggerType, triggerRate, pageLocation, triggerTime, version,
              relationLeadSubs, leadType)

// The guide panel's open data: the guide and the step group to start at.
class GuideDataParam : public Object {
public:
    GuideDataParam(folimo::GuideData guide, int index) : GuideData(std::move(guide)), Index(index) {}

    folimo::GuideData GuideData;
    int Index = 0;
};

}  // namespace folimo
