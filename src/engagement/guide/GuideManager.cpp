#include "engagement/guide/GuideManager.h"

#include "framework/log/PicBookDebug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

FOLIMO_PROVIDE(PanelOpenListener, []() -> PanelOpenListener* { return &GuideManager::Instance(); });

namespace {
constexpr std::string_view kEnglish = "English";
constexpr std::string_view kChinese = "Chinese";
}  // namespace

std::string GuideConstant::LangKey() { return Runtime::Require().version + "guided_language_selection"; }

GuideConstant::LangType GuideManager::LangType() const {
    if (_langType != 0) return static_cast<GuideConstant::LangType>(_langType);
    // Read again each time: another run of the settings may have changed it.
    return PlayerPrefs::GetString(GuideConstant::LangKey(), kEnglish) == kChinese ? GuideConstant::LangType::Chinese
                                                                                 : GuideConstant::LangType::English;
}

void GuideManager::SetLangType(GuideConstant::LangType lang) {
    _langType = static_cast<int>(lang);
    PlayerPrefs::SetString(GuideConstant::LangKey(), lang == GuideConstant::LangType::Chinese ? kChinese : kEnglish);
    PlayerPrefs::Save();
}

void GuideManager::OpenUIEvent(UIBase* /*uiBase*/) {}

void GuideManager::DownloadGuideAudio() { PicBookDebug::Log("not built yet: GuideManager::DownloadGuideAudio"); }

void GuideManager::StartGuide() { PicBookDebug::Log("not built yet: GuideManager::StartGuide"); }

}  // namespace folimo
