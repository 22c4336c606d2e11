/*
 * Gives each event of the bus a compile-time text and gathers them in the array All. The bus looks
 * handlers up by exact text, so two constants with equal text would share one handler list, and a
 * literal spelled like a constant misses wherever text and name differ. All is written out by
 * hand: a new constant also has to be added there, or a check over the array passes it by, while
 * the array's length follows from the list. The views point at string literals, so they stay valid
 * for the whole run.
 */
#pragma once

#include <array>
#include <string_view>

namespace folimo {

// The names the bus is keyed by. Several values differ from the constant's name;
// senders and handlers use the constants, never the text.
struct BrenvikEventName {
    // Text and constant differ in form here: handlers are filed under "openUI", so the literal
    // "OPEN_UI" would find none of them.
    static constexpr std::string_view OPEN_UI = "openUI";
    // The text adds a word the constant lacks: the key is "closeUIHidden", not "closeUI" or
    // "Close_UI".
    static constexpr std::string_view Close_UI = "closeUIHidden";
    static constexpr std::string_view AgreementBtnLoginClick = "AgreementBtnLoginClick";
    static constexpr std::string_view AgreementBtnCloseClick = "AgreementBtnCloseClick";
    static constexpr std::string_view BtnClickCountdown = "BtnClickCountdown";
    static constexpr std::string_view SenCodeError = "SenCodeError";
    static constexpr std::string_view SetPasswordOver = "SetPasswordOver";
    // The matching CreatAccountSuccess is in the reserved group at the end of the names. Both are
    // spelled Creat, in constant and text alike.
    static constexpr std::string_view CreatAccountFailed = "CreatAccountFailed";
    // A key apart from LoginOver: the bus compares whole texts, so a handler of one doesn't hear
    // the other.
    static constexpr std::string_view PostLoginOver = "PostLoginOver";
    static constexpr std::string_view LoginOver = "LoginOver";
    static constexpr std::string_view LoginError = "LoginError";
    // The text drops "One" and reads "IconDownLoadError", with a capital L in Load that the
    // success event doesn't have.
    static constexpr std::string_view IconOneDownLoadError = "IconDownLoadError";
    // The text swaps the first two words, "OneIcon" for "IconOne", so the pair of icon events has
    // no common prefix as keys.
    static constexpr std::string_view IconOneDownloadSuccess = "OneIconDownloadSuccess";
    static constexpr std::string_view AudioDownloadSuccess = "AudioDownloadSuccess";
    static constexpr std::string_view UpdateDownloadBookList = "UpdateDownloadBookList";
    static constexpr std::string_view totalMemory = "totalMemory";
    // The key is "AvailableMemory"; totalMemory above keeps its constant's text, small first
    // letter included, and case counts in the lookup.
    static constexpr std::string_view surplusMemory = "AvailableMemory";
    static constexpr std::string_view NetworkUnavailable = "NetworkUnavailable";
    static constexpr std::string_view MusicSetting = "MusicSetting";
    static constexpr std::string_view Downloading = "Downloading";
    // Separate from BookItemDownloadError below; a sender that wants both sets of handlers has to
    // send both names.
    static constexpr std::string_view DownloadError = "DownloadError";
    static constexpr std::string_view DownloadEnd = "DownloadEnd";
    static constexpr std::string_view StartDownload = "StartDownload";
    static constexpr std::string_view HideDownload = "HideDownload";
    // Spelled Updata in both constant and text, unlike the Update names elsewhere in the table.
    static constexpr std::string_view UpdataUserInfo = "UpdataUserInfo";
    static constexpr std::string_view ChangeNetWorkState = "ChangeNetWorkState";
    static constexpr std::string_view CloseNetWorkTip = "CloseNetWorkTip";
    static constexpr std::string_view DeleteDownloadBooks = "DeleteDownloadBooks";
    static constexpr std::string_view LockIsSuccess = "LockIsSuccess";
    static constexpr std::string_view WaitLoadIconIsOpen = "WaitLoadIconIsOpen";
    static constexpr std::string_view UpdateQianDaoBtnAnim = "UpdateQianDaoBtnAnim";
    // The names with the BookItem prefix continue after EventInBack and EventInMain. The prefix
    // means nothing to the bus: each name is registered, removed and sent on its own.
    static constexpr std::string_view BookItemHideDownloadIcon = "BookItemHideDownloadIcon";
    static constexpr std::string_view BookItemShowProgress = "BookItemShowProgress";
    static constexpr std::string_view BookItemSyncProgress = "BookItemSyncProgress";
    static constexpr std::string_view BookItemDownloadError = "BookItemDownloadError";
    static constexpr std::string_view BookItemHideLoad = "BookItemHideLoad";
    static constexpr std::string_view EventInBack = "EventInBack";
    static constexpr std::string_view EventInMain = "EventInMain";
    static constexpr std::string_view BookItemShowQueuing = "BookItemShowQueuing";
    static constexpr std::string_view BookItemSyncIsLoad = "BookItemSyncIsLoad";
    static constexpr std::string_view BookItemShowUnzipping = "BookItemShowUnzipping";
    static constexpr std::string_view OpenSign = "OpenSign";
    static constexpr std::string_view OpenGuid = "OpenGuid";
    static constexpr std::string_view CloseAds = "CloseAds";
    static constexpr std::string_view FeedToRead = "FeedToRead";
    static constexpr std::string_view ReadOver = "ReadOver";
    static constexpr std::string_view CloseAtlasGetUI = "CloseAtlasGetUI";
    // The text is "HeartAwardName", without the "Close" of the constant, whereas CloseAtlasGetUI
    // above keeps the word in its text.
    static constexpr std::string_view CloseHeartAwardName = "HeartAwardName";
    static constexpr std::string_view GetNewAtlas = "GetNewAtlas";
    static constexpr std::string_view ShareEnd = "ShareEnd";
    static constexpr std::string_view UpdateAtlasUI = "UpdateAtlasUI";
    static constexpr std::string_view CloseAndShowTip = "CloseAndShowTip";
    static constexpr std::string_view CloseRocket = "CloseRocket";
    static constexpr std::string_view OpenCodeScroll = "OpenCodeScroll";
    static constexpr std::string_view SetCodeText = "SetCodeText";
    // Not the same key as EventInBack: a handler registered for one is not called for the other.
    static constexpr std::string_view AppInBack = "AppInBack";
    static constexpr std::string_view AppComeBack = "AppComeBack";
    static constexpr std::string_view BackFromReportBooks = "BackFromReportBooks";
    static constexpr std::string_view ShowLiuziWindow = "ShowLiuziWindow";
    static constexpr std::string_view UnLikeEvent = "UnLikeEvent";
    static constexpr std::string_view DeleteBookPostEvent = "DeleteBookPostEvent";
    static constexpr std::string_view PostReadingOver = "PostReadingOver";
    static constexpr std::string_view PostLikeOver = "PostLikeOver";
    static constexpr std::string_view LikeToSignSuc = "LikeToSignSuc";
    static constexpr std::string_view CloseSignOrCreate = "CloseSignOrCreate";
    static constexpr std::string_view FillMyBooksFirstData = "FillMyBooksFirstData";
    static constexpr std::string_view ChangeStudent = "ChangeStudent";
    static constexpr std::string_view CreatStudentSuccess = "CreatStudentSuccess";
    static constexpr std::string_view UpdateStudentAssignment = "UpdateStudentAssignment";
    static constexpr std::string_view LogOut = "LogOut";
    static constexpr std::string_view SeatApply = "SeatApply";
    static constexpr std::string_view DeleteEvent = "DeleteEvent";
    static constexpr std::string_view StudentLoginOver = "StudentLoginOver";
    // The text is "SudentSeatSelect": it lacks the first t and the final ed of the constant. Code
    // that goes through the constant doesn't depend on the spelling, as long as no other name has
    // the same text.
    static constexpr std::string_view StudentSeatSelected = "SudentSeatSelect";
    static constexpr std::string_view StudentAfterClassClose = "StudentAfterClassClose";
    static constexpr std::string_view RoleSelectOpen = "RoleSelectOpen";

    // Raised and handled by nobody; kept so that the names stay taken.
    static constexpr std::string_view LoginCollectOver = "LoginCollectOver";
    // The reserved names are listed in All like the others, so a check for equal texts over the
    // array also covers a new event that reuses one of them.
    static constexpr std::string_view RegisterCountdownUpdate = "RegisterCountdownUpdate";
    static constexpr std::string_view SendTimerOver = "SendTimerOver";
    static constexpr std::string_view RegisterUiNextClick = "RegisterUiNextClick";
    static constexpr std::string_view CreatAccountSuccess = "CreatAccountSuccess";
    static constexpr std::string_view RecommendDataReady = "RecommendDataReady";
    static constexpr std::string_view OpenBookSettlement = "OpenBookSettlement";
    static constexpr std::string_view ChangeBook = "ChangeBook";
    static constexpr std::string_view SendEmailSuccess = "SendEmailSuccess";
    static constexpr std::string_view ExhibitionDataChange = "ExhibitionDataChange";

    // Every name above, for checks over the whole table.
    static constexpr std::array All{
        OPEN_UI, Close_UI, AgreementBtnLoginClick, AgreementBtnCloseClick, BtnClickCountdown, SenCodeError,
        SetPasswordOver, CreatAccountFailed, PostLoginOver, LoginOver, LoginError, IconOneDownLoadError,
        IconOneDownloadSuccess, AudioDownloadSuccess, UpdateDownloadBookList, totalMemory, surplusMemory,
        NetworkUnavailable, MusicSetting, Downloading, DownloadError, DownloadEnd, StartDownload, HideDownload,
        UpdataUserInfo, ChangeNetWorkState, CloseNetWorkTip, DeleteDownloadBooks, LockIsSuccess,
        WaitLoadIconIsOpen, UpdateQianDaoBtnAnim, BookItemHideDownloadIcon, BookItemShowProgress,
        BookItemSyncProgress, BookItemDownloadError, BookItemHideLoad, EventInBack, EventInMain,
        BookItemShowQueuing, BookItemSyncIsLoad, BookItemShowUnzipping, OpenSign, OpenGuid, CloseAds,
        FeedToRead, ReadOver, CloseAtlasGetUI, CloseHeartAwardName, GetNewAtlas, ShareEnd, UpdateAtlasUI,
        CloseAndShowTip, CloseRocket, OpenCodeScroll, SetCodeText, AppInBack, AppComeBack, BackFromReportBooks,
        ShowLiuziWindow, UnLikeEvent, DeleteBookPostEvent, PostReadingOver, PostLikeOver, LikeToSignSuc,
        CloseSignOrCreate, FillMyBooksFirstData, ChangeStudent, CreatStudentSuccess, UpdateStudentAssignment,
        LogOut, SeatApply, DeleteEvent, StudentLoginOver, StudentSeatSelected, StudentAfterClassClose,
        RoleSelectOpen, LoginCollectOver, RegisterCountdownUpdate, SendTimerOver, RegisterUiNextClick,
        CreatAccountSuccess, RecommendDataReady, OpenBookSettlement, ChangeBook, SendEmailSuccess,
        ExhibitionDataChange};
};

}  // namespace folimo
