/*
 * Gathers the app's server addresses in two forms: functions that build a host or a whole page
 * address at run time, and constants that hold only a path. Hosts come without a trailing slash
 * and each path begins with one, so plain joining gives exactly one between them. Two predicates
 * compare a finished URL with a given host or with this machine.
 */
#pragma once

#include <string>
#include <string_view>

namespace folimo {

// The server's addresses. Hosts are settings of the build ("url_host",
// "server_url", "static_host"); a request's URL is a host followed by a path.
struct URLConstants {
    // Returned by value, so a string_view of the result is valid only within the same full
    // expression; keep the string if the view is needed longer.
    static std::string URL_HOST();
    static std::string SERVER_URL();
    // url addresses host itself or a path on it (not a longer host name that starts alike).
    static bool IsOnHost(std::string_view url, std::string_view host);
    // A plain "http://" address of this machine (127.0.0.1, [::1] or localhost, any port).
    static bool IsLoopbackHttp(std::string_view url);

    // CurrEnvironment starts as EnvironmentRelease. It is a plain string, so compare it with these
    // constants instead of repeating their text.
    static constexpr std::string_view EnvironmentDebug = "Debug";
    static constexpr std::string_view EnvironmentStage = "Stage";
    static constexpr std::string_view EnvironmentRelease = "Release";
    // Offered by a developer switch; the hosts do not depend on it.
    static std::string& CurrEnvironment();

    // These three are whole addresses with the "static_host" host already in front, unlike the
    // constants below, and must not be given another host.
    static std::string AgreementUrl();
    static std::string PrivacyUrl();
    static std::string FeedbackUrl();

    // App start and system
    static constexpr std::string_view AppKeyUrl = "/api/pb/secretKey/";
    // Ends in a slash, so whatever is appended must not bring its own. The spelling is part of the
    // address: changing "versionpgrade" would request another path.
    static constexpr std::string_view UpdateVersion = "/api/pb/versionpgrade/find/";
    static constexpr std::string_view SysBegin = "/api/pb/sys/begin";
    static constexpr std::string_view PatchInfoApi = "/api/pb/sys/hot-patching/download";
    static constexpr std::string_view PushTokenPost = "/api/pb/report/init";
    static constexpr std::string_view QuarnBookUI = "/api/pb/source/findUI";
    static constexpr std::string_view CampainActive = "/api/pb/activity/getActivity";
    static constexpr std::string_view Incentive = "/api/pb/activity/issue";

    // Session, login and account
    static constexpr std::string_view CollectUrlNew = "/api/pb/login/user/info/start/app";
    // The paths under login/user put phone or email in different places: last for login, checkUser
    // and register, but before the action for verifyCode and resetPassword. A shared suffix
    // therefore cannot turn one kind into the other.
    static constexpr std::string_view LoginPhone = "/api/pb/login/user/login/phone";
    static constexpr std::string_view LoginEmail = "/api/pb/login/user/login/email";
    static constexpr std::string_view InfoDataUrl = "/api/pb/user/info/";
    static constexpr std::string_view UpdataUserDataUrl = "/api/pb/user/update";
    static constexpr std::string_view AccountDestroy = "/api/pb/user/apply/destroy";
    static constexpr std::string_view UserNowStatus = "/api/pb/user/userNowStatus";
    static constexpr std::string_view CheckEmail = "/api/pb/login/user/checkUser/email";
    static constexpr std::string_view CheckPhone = "/api/pb/login/user/checkUser/phone";
    static constexpr std::string_view RegisterPhone = "/api/pb/login/user/register/phone";
    static constexpr std::string_view RegisterEmail = "/api/pb/login/user/register/email";
    static constexpr std::string_view SendCodePhone = "/api/pb/login/user/phone/verifyCode";
    static constexpr std::string_view ResetPasswordPhone = "/api/pb/login/user/phone/resetPassword";
    // Ends in a slash, while SendCodePhone does not, so the two cannot share joining code that
    // adds a separator.
    static constexpr std::string_view SendCodeEmail = "/api/pb/login/user/email/verifyCode/";
    static constexpr std::string_view ResetPasswordEmail = "/api/pb/login/user/email/resetPassword";
    // CodeUrl and ResetPasswordUrl lie under /api/pb/user/, without the login segment of the
    // similar paths above.
    static constexpr std::string_view CodeUrl = "/api/pb/user/verifyCode/";
    static constexpr std::string_view ResetPasswordUrl = "/api/pb/user/resetPassword";

    // Child profiles and classroom
    static constexpr std::string_view StudentList = "/api/pb/user/student/list";
    static constexpr std::string_view StudentChange = "/api/pb/user/student/default/update";
    static constexpr std::string_view StudentAmend = "/api/pb/user/student/update";
    static constexpr std::string_view StudentCreat = "/api/pb/user/student/create";
    static constexpr std::string_view studentHistory = "/api/pb/user/student/history";
    static constexpr std::string_view FindClass = "/api/pb/class/info";
    // SeatApply is the beginning of CancelClass, so a test for it on a request's URL has to
    // compare the whole path, not a prefix.
    static constexpr std::string_view SeatApply = "/api/pb/class/seat/apply";
    static constexpr std::string_view CancelClass = "/api/pb/class/seat/apply/cancel";
    static constexpr std::string_view MainAssgiment = "/api/pb/home/student/task";
    // Ends in seat/student/info, while StudentCheckClassTime ends in seat/info/app: similar text,
    // different endpoints.
    static constexpr std::string_view StudentLogin = "/api/pb/class/seat/student/info";
    static constexpr std::string_view StudentSeatSelect = "/api/pb/class/seat/select";
    static constexpr std::string_view StudentCheckClassTime = "/api/pb/class/seat/info/app";

    // Catalogue and library
    static constexpr std::string_view MainUIData = "/api/pb/home/info/all";
    // The three Rank lists share one path and differ in the last number alone, so a change of the
    // path has to be made in all three.
    static constexpr std::string_view RankHot = "/api/pb/getPbListByTypeId/38";
    static constexpr std::string_view RankGood = "/api/pb/getPbListByTypeId/39";
    static constexpr std::string_view RankNew = "/api/pb/getPbListByTypeId/37";
    static constexpr std::string_view AdvList = "/api/pb/adv/list";
    static constexpr std::string_view GetSearchList = "/api/pb/search/list";
    static constexpr std::string_view Recommend = "/api/pb/read/finish/recommend";

    // My books and reading records
    static constexpr std::string_view MybooksList = "/api/pb/mybooks/list";
    static constexpr std::string_view MybooksLikeList = "/api/pb/mybooks/user/like/list";
    static constexpr std::string_view MyBooksDownloadList = "/api/pb/mybooks/user/download/list";
    static constexpr std::string_view MybooksReadingList = "/api/pb/mybooks/user/reading/list";
    static constexpr std::string_view MyBookReadEndList = "/api/pb/mybooks/user/read/record/list";
    // LikePost is a prefix of LikeRemove and MybooksLikeList, and DownloadPost of DownloadRemove,
    // UpLocalDownloadBooks and MyBooksDownloadList; match whole paths here as well.
    static constexpr std::string_view LikePost = "/api/pb/mybooks/user/like";
    static constexpr std::string_view LikeRemove = "/api/pb/mybooks/user/like/remove";
    static constexpr std::string_view DownloadPost = "/api/pb/mybooks/user/download";
    static constexpr std::string_view DownloadRemove = "/api/pb/mybooks/user/download/remove";
    static constexpr std::string_view UpLocalDownloadBooks = "/api/pb/mybooks/user/download/synchro";
    static constexpr std::string_view BookIsLike = "/api/pb/mybooks/user/islike";
    static constexpr std::string_view ReadPostV2 = "/api/pb/mybooks/user/reading/v2";
    static constexpr std::string_view TurnPage = "/api/pb/mybooks/user/reading/turn/page";
    static constexpr std::string_view CloseBook = "/api/pb/mybooks/user/reading/close";
    static constexpr std::string_view ReadOverReportV4 = "/api/pb/operate/v4/record";
    // Differs from ReadOverReportV4 by the missing v4 segment; the two are separate addresses.
    static constexpr std::string_view RecordUrl = "/api/pb/operate/record";
    // The name says V2 and the path report3; only the path is part of the URL, so go by it.
    static constexpr std::string_view ReadBookCountUrlV2 = "/api/pb/operate/report3";
    static constexpr std::string_view ReportUrl = "/api/pb/operate/v2/report";

    // Rewards and engagement
    static constexpr std::string_view AtlasList = "/api/pb/atlas/list";
    static constexpr std::string_view GetShare = "/api/pb/rewards/share";
    static constexpr std::string_view RewardConfig = "/api/pb/rewards/config";
    static constexpr std::string_view UserLights = "/api/pb/rewards/register";
    static constexpr std::string_view RewardsLogin = "/api/pb/rewards/login";
    // The constants from here to SignHistory share /api/pb/checkin/user/, which their names do not
    // show; searching for the path finds them together.
    static constexpr std::string_view FirstPageStateApi = "/api/pb/checkin/user/status";
    static constexpr std::string_view SginPageDataApi = "/api/pb/checkin/user/list";
    static constexpr std::string_view SginPageSginApi = "/api/pb/checkin/user/checkin";
    static constexpr std::string_view TipsDataApi = "/api/pb/checkin/user/tips/get";
    static constexpr std::string_view SignHistory = "/api/pb/checkin/user/history/list";
    static constexpr std::string_view GuideList = "/api/pb/lead/list";

    // Phone-number form
    static constexpr std::string_view PhoneVerify = "/api/pb/sys/phone/verify";
    // The one path here outside /api/pb/, so code that adds or expects that prefix does not fit
    // it.
    static constexpr std::string_view ZoHoPhone = "/webapi/surveyResult";  // on SERVER_URL
    static constexpr std::string_view Retainedcapital = "/api/pb/user/retainedcapital/collect";
};

}  // namespace folimo
