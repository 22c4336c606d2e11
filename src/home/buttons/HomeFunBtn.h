#pragma once

#include <string>
#include <string_view>

#include "framework/event/BaseEventParams.h"
#include "net/entities/HomeFunctionResult.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class MainUI;
class SkeletonGraphic;

// The server-driven button of the home screen: function buttons, side adverts, the picture
// of an advert window and the button of an operation card.
class HomeFunBtn : public Component {
public:
    static constexpr std::string_view RankingAnimPath = "HomeBtn/paihangbang";
    static constexpr std::string_view RankingAnimName = "paihangbang";
    static constexpr std::string_view SignAnimPath = "HomeBtn/qiandao";
    static constexpr std::string_view SignAnimName = "animation";
    // The check-in button's name while a reward waits: the guides look for it.
    static constexpr std::string_view SignNodeName = "SignUINameHomeBtn";
    // A tap locks the button this long, so a double tap opens one panel.
    static constexpr double ClickLockSeconds = 2.0;

    Ref<Image> image;     // the icon
    Ref<Image> lanImage;  // the label under it
    Ref<SkeletonGraphic> anim;
    Ref<Image> animPicture;  // what the animation shows: the skeleton stand-in draws nothing itself
    HomeFunctionResult _data;
    MainUI* _mainUi = nullptr;  // the home panel that made the button; it outlives its buttons
    int btnType = 1;            // 1 function button, 2 advert, 3 operation card
    bool CanClick = true;

    // Function buttons and side adverts: icon, label and their downloads.
    void Init(HomeFunctionResult data, MainUI* mainUi);
    // Adverts windows and operation cards: the icon only.
    void InitView(HomeFunctionResult data, MainUI* mainUi);
    // The tap: an in-app panel or, behind the gate, a web page; adverts also report and close.
    void ClickEvent();
    // The in-app target named by relationContent; anything else opens nothing.
    void OpenUI();
    void SignBtnClickEvent();
    void JumpPanelFacoirite();
    void OnLocalize();
    void GetSprite(const EventParamsPtr& params);
    // The check-in look: animated while a reward waits (status 1 or 3), else the still picture.
    void SetSignBtnState();
    void UpdateQiandaoBtn(const EventParamsPtr& params);
    void SetHomeBtnAnim(std::string_view assetPath, std::string_view animName);

protected:
    void OnDestroy() override;

private:
    void SetShippedIcon(std::string_view path, bool nativeSize);
    void AskCover(const std::optional<std::string>& address, Image* into);
    void TintLabel();
    void ListenForIcons();
    void RequestSignState();
    Task<> ReleaseClickLater(CancellationToken ct);

    bool listensForIcons_ = false;
    bool listensForSign_ = false;
    bool localized_ = false;
};

}  // namespace folimo
