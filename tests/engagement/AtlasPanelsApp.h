/*
 * Adds a fixture that opens the album panels in the app scene and reads back what they did: which
 * tab is on, which sounds were started, which analytics were logged and which animation is
 * playing. A test applies an album, gains a sticker if it needs one, calls OpenAlbum and then
 * advances time before it looks. The sound log belongs to the audio service and is not erased
 * here; a start index held by the fixture decides how much of it counts.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AtlasTestApp.h"
#include "engagement/atlas/ui/AtlasCommonPanel.h"
#include "engagement/atlas/ui/AtlasItem.h"
#include "engagement/atlas/ui/AtlasSpecialPanel.h"
#include "engagement/atlas/ui/AtlasToggle.h"
#include "engagement/atlas/ui/AtlasUI.h"
#include "engagement/atlas/ui/AtlisItemGroup.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTest.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {

// The album panels in the app scene, with the sounds they played and the analytics they logged.
class AtlasPanels : public AtlasApp {
protected:
    AtlasPanels() {
        for (std::string_view name :
             {BrenvikEventName::GetNewAtlas, BrenvikEventName::CloseAtlasGetUI, BrenvikEventName::FeedToRead})
            Watch(name);
        // Taps land on cells of their real size.
        Screen::SetResolution(1920, 1080);
    }

    AtlasUI* OpenAlbum() {
        ClassExtent::openUI(nullptr, UILayoutConstants::AtlasUIPath, UILayoutConstants::AtlasUIName);
        RunFrames(2);
        return Album();
    }
    static AtlasUI* Album() { return ClassExtent::getPanel<AtlasUI>(nullptr, UILayoutConstants::AtlasUIName); }
    // Gives the index of the tab that is on when there is exactly one. With none or several on it
    // gives -2, which equals no tab index, so a comparison with an expected tab fails in both
    // cases.
    static int Selected(const AtlasUI& album) {
        int selected = -1, count = 0;
        for (std::size_t i = 0; i < album.AtlasToggles.size(); ++i)
            if (album.AtlasToggles[i]->_isOn) selected = static_cast<int>(i), ++count;
        return count == 1 ? selected : -2;
    }
    // The cast is unchecked: the runtime's AudioOutput has to be a RecordingAudioOutput.
    RecordingAudioOutput& output() { return static_cast<RecordingAudioOutput&>(rt().Service<AudioOutput>()); }
    // The sounds started since the last ForgetSounds.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (std::size_t i = soundsSeen_; i < output().played().size(); ++i) names.push_back(output().played()[i].clip);
        return names;
    }
    void ForgetSounds() { soundsSeen_ = output().played().size(); }
    long Analytics(std::string_view event) {
        return std::ranges::count_if(RecordedAnalytics().events, [event](const auto& e) { return e.name == event; });
    }
    // A pending sticker, gained by reading, as the read-over answer gives it.
    void Gain(int atlasId) {
        auto record = std::make_shared<AtlasRecordResult>();
        record->atlasFlag = true;
        record->atlasResult = album::Sticker(atlasId, true);
        atlas().SetGetAtlas(record);
    }
    static std::string CurrentAnimation(const Ref<SkeletonGraphic>& s) {
        const auto track = s->animationState().GetCurrent(0);
        return track ? track->animationName : "";
    }

private:
    std::size_t soundsSeen_ = 0;
};

}  // namespace folimo::test
