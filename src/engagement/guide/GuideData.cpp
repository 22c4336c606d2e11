/*
 * Picks the Chinese or English text and voice address of a line by asking GuideManager at each
 * call, so a language change shows at once.
 */
#include "engagement/guide/GuideData.h"

#include "engagement/guide/GuideManager.h"

namespace folimo {

namespace {
bool Chinese() { return GuideManager::Instance().LangType() == GuideConstant::LangType::Chinese; }
}  // namespace

const std::string& GuideActionData::LeadContent() const { return Chinese() ? leadContentZh : leadContentEn; }

const std::string& GuideActionData::VoiceUrl() const { return Chinese() ? voicePacketZhUrl : voicePacketEnUrl; }

}  // namespace folimo
