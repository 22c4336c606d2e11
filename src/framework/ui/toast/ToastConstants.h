/*
 * Gathers the message strings that features hand to toasts and dialogs. Most are language keys, to
 * be resolved where they are shown, and a few are finished text. The two kinds have the same type,
 * so the caller must pick the matching way to show each.
 */
#pragma once

#include <string_view>

namespace folimo {

// Message keys that several features share; TipChinese, TipEnglish and PeopleGetText are shown as written.
struct ToastConstants {
    // A key goes to CommonToastTool::ShowCommToastByKey or to LocalizationText::SetKey; given to
    // ShowCommonToast, the key itself would appear on the screen. Those take a std::string, so
    // callers copy the view.
    static constexpr std::string_view Downloading = "PB_DOWNLOADING";
    static constexpr std::string_view CreatError = "REGISTER_FAIL";
    static constexpr std::string_view NetworkError = "NETWORK_ERR";
    static constexpr std::string_view NetworkTimeOut = "NETWORK_TIMEOUT";
    static constexpr std::string_view NetworkUnavailable = "NETWORK_UNAVAILABLE";
    // The question DownLoadNetTipUI sets each time it opens.
    static constexpr std::string_view DownloadDesForAndroid = "DOWNLOADING_DATA";
    static constexpr std::string_view IncorrectEmail = "EMAIL_WRONG";
    static constexpr std::string_view PasswordErr = "PWD_FORMAT_WRONG";
    static constexpr std::string_view PasswordLength = "PWD_SHORT";
    static constexpr std::string_view IncorrectPassword = "PWD_WRONG";
    static constexpr std::string_view VerificationSent = "VC_SENT";
    static constexpr std::string_view CodeShort = "VC_FORMAT_WRONG";
    static constexpr std::string_view CodeIsError = "VC_WRONG";
    static constexpr std::string_view RestPasswordError = "RESET_PWD_FAIL";
    static constexpr std::string_view MemoryFull = "STORAGE_FULL";
    static constexpr std::string_view ConfimDeleteBook = "CONFIRM_DELETE_PB";
    static constexpr std::string_view CheckInError = "CHECKIN_ERR";
    // Finished text, like TipEnglish: it does not follow a language switch, so whoever shows it
    // chooses between the two.
    static constexpr std::string_view TipChinese = "恭喜你，读完啦！快和我一起去探索更多的精彩内容吧！";
    static constexpr std::string_view TipEnglish =
        "Congratulations, you've finished reading this story! Let's go look for more fun content together!";
    // Begins with a space so that a count can be put straight in front: "12" gives "12 people have
    // already collected it".
    static constexpr std::string_view PeopleGetText = " people have already collected it";
    static constexpr std::string_view PhoneError = "PHONE_WRONG";
    static constexpr std::string_view LiuziFail = "COLLECT_REWOADS_FAIL";
    static constexpr std::string_view SUCCESSFULLYCOLLECT = "SUCCESSFULLY_COLLECT";
    static constexpr std::string_view FAILEDTOCOLLECT = "FAILED_TO_COLLECT";
    static constexpr std::string_view COLLECTIONCANCELLED = "COLLECTION_CANCELLED";
    static constexpr std::string_view CreatStudentError = "CreatStudentError";
    static constexpr std::string_view SentTo = "REQUEST_SENT_TO";
    static constexpr std::string_view Error = "LOOKS_LIKE";
    // A Mirel book the app has no copy of and cannot fetch.
    static constexpr std::string_view BookUnavailable = "PB_UNAVAILABLE";
};

}  // namespace folimo
