#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engagement/settlement/SettlementBaseLogic.h"
#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "net/entities/SettlementData.h"
#include "platform/runtime/Cancellation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class Button;
struct Font;
class Image;
class Node;
struct PictureBooks;
class Text;

// The end-of-book page: how many books the child has read, the finished book with its like
// toggle and "read again", books to read next, the report and a share. The reading end
// opens it without data and hands it the report's answer later; from that answer it runs
// the reward chain (hearts, the sticker, a limit notice) and ends with the mascot's greeting.
class SettlementPanel : public UIBase {
public:
    static constexpr std::string_view kPage = "Complete Reading Page";

    Ref<Button> returnBut;
    Ref<Text> bookNumText;
    Ref<Text> bookNumDes;
    Ref<Node> bookObj;
    Ref<Button> lookAgain;
    Ref<Button> viewReport;
    Ref<SkeletonGraphic> guid;
    Ref<Node> guidTip;
    Ref<Text> guidText_chinese;
    Ref<Text> guidText_english;
    Ref<Image> BookIcon;
    Ref<Node> content;
    Ref<Node> empty;
    Ref<Node> guidParent;
    Ref<Node> viewport;
    Ref<SkeletonGraphic> book_like;
    Ref<Node> likeBtn;
    Ref<Node> removeLikeBtn;
    std::shared_ptr<Font> enFont;
    std::shared_ptr<Font> chFont;

    std::optional<SettlementData> settlementData;
    // Shadows the panel module of UIBase, which this page does not use.
    std::shared_ptr<SettlementBaseLogic> logic;
    std::shared_ptr<PictureBooks> bookItemData;
    std::vector<std::shared_ptr<PictureBooks>> recommends;
    int readNum = 0;
    bool isLogin = false;

    void InitUI(const ObjectPtr& data) override;
    // What the report earned, or none (the page then awards nothing).
    void InitLogic(std::optional<SettlementData> data);
    std::unique_ptr<SettlementBaseLogic> GetLogic();
    void ShowGuid();
    void HidGuid();
    void Changelan();
    void initView();
    void SendDataToExhibition();
    void OnEndDrag();
    void IconDownSuccess(const EventParamsPtr& obj);
    void CloseUI(const EventParamsPtr& obj);

    // The chain, continued by the reward panels' closes.
    void CloseHeartAwardName(const EventParamsPtr& obj);
    void CloseAtlasGetUI(const EventParamsPtr& obj);
    void CloseAndShowTip(const EventParamsPtr& obj);
    void PostLoginOver(const EventParamsPtr& obj);

    // The like toggle.
    void SetBtnState(bool liked);
    void LikeBtnClick();
    void LikeBookRecord(const EventParamsPtr& obj);
    void LikeBookSuccess(bool ok);
    void RemoveLikeBtnClick();
    void ResetBtn();
    void UnLikeBook(const EventParamsPtr& obj);
    void CloseSignOrCreate(const EventParamsPtr& obj);

    void AgainHand();
    void GotoReport();
    void ShareBtnClick();
    void BackHand();

    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void OnClose() override;

protected:
    void OnDestroy() override;

private:
    std::string BookCode() const;
    Task<> Greet(CancellationToken ct);
    Task<> SendExhibitionLater(CancellationToken ct);
    Task<> ResetBtnLater(CancellationToken ct);

    CancellationTokenSource greeting_;    // the running greeting; a new one restarts it
    CancellationTokenSource exhibition_;  // the pending impressions; a drag's end moves them on
    // Set only while this page's like tap has sent the child to sign up.
    bool likeSentToSignUp_ = false;
    ListenerId returnClick_ = 0, againClick_ = 0, reportClick_ = 0;
};

}  // namespace folimo
