/*
 * Holds the strings that analytics events are made of, as compile-time views of literals, so they
 * can be passed and kept without copying or lifetime concerns. AmplitudeUtil picks an event name,
 * pairs property keys with the caller's values and hands them to the clients; BrenvikStartMgr
 * takes one name directly. Events, keys and values all have the same type, so the compiler does
 * not notice when one is used in another's place. The text is what the clients receive: renaming a
 * constant changes nothing for them, while editing its text starts a different event or property.
 */
#pragma once

#include <string_view>

namespace folimo {

// Every analytics event name, property key and shared property value, by feature.
// Some entries share a value on purpose (the guide reuses the sign-in names).
struct AmplitudeEventName {
    // Start and session
    static constexpr std::string_view AppOpen = "App Open";
    // Sent by BrenvikStartMgr::Quit with the run length under "Time_APP", a key written out there
    // and not listed among the keys below.
    static constexpr std::string_view AppClose = "App Close";
    static constexpr std::string_view AppLogin = "App Login";
    static constexpr std::string_view ClickSkip = "Click Skip";
    // AmplitudeUtil::EnterHome sends this with the caller's path text under Source.
    static constexpr std::string_view EnterHomepage = "Enter Homepage";
    static constexpr std::string_view BySkipEnterHome = "By clicking Skip button";
    static constexpr std::string_view ByLogin = "By clicking Login button and completing login process";
    static constexpr std::string_view ByCloseLogin = "By quiting in Login process";
    static constexpr std::string_view ByAutoEnter = "By antomatically entering";
    static constexpr std::string_view TokenOutLogin = "Login again with previous account";
    static constexpr std::string_view TokenOutOtherLogin = "Login with another account";
    static constexpr std::string_view TokenOutCreat = "Create a new account";

    // Books and reading
    static constexpr std::string_view OpenBookCover = "Open Book Cover";
    // AmplitudeUtil sends the start of a download to analytics only, but its success or failure to
    // attribution as well.
    static constexpr std::string_view DownloadStart = "Download Start";
    static constexpr std::string_view Downloadsucceed = "Download succeed";
    static constexpr std::string_view Downloadfailed = "Download failed";
    static constexpr std::string_view DownloadServerType = "Download server type";
    static constexpr std::string_view ChangeDownloadServerToMirel = "Switch download url to Mirel";
    static constexpr std::string_view StartReading = "Start Reading";
    // The popup and the in-book continue are separate events, so the place is told by the name and
    // not by a property.
    static constexpr std::string_view ContinueReading_popup = "Continue Reading_pop up";
    static constexpr std::string_view ContinueReading_inbook = "Continue Reading_in book";
    static constexpr std::string_view PauseReading = "Pause Reading";
    static constexpr std::string_view SwitchMode = "Switch Mode";
    static constexpr std::string_view QuitReading = "Quit Reading";
    // Of the two quit events, this one carries the reading time and also goes to attribution; Quit
    // Reading carries the book name alone.
    static constexpr std::string_view QuitConfirmed = "Quit Confirmed";
    // Three constants have texts that begin with "Complete Reading": this one, "Complete Reading
    // by Page" and "Complete Reading Page". AmplitudeUtil::CompleteReading sends this one, so a
    // search by prefix in a report mixes it with the others.
    static constexpr std::string_view CompleteReading = "Complete Reading";
    static constexpr std::string_view QuarnBookExit = "Complete Reading by Page";
    static constexpr std::string_view ReadAgain = "Read Again";
    static constexpr std::string_view ClickExploreMore = "Click Explore More";
    static constexpr std::string_view PlayRecord = "Click replay butto";
    // Sent by SendExhibitionData with the book name and, under Source, the page.
    static constexpr std::string_view Exhibition = "Exhibition";
    static constexpr std::string_view CompleteReadingPage = "Complete Reading Page";
    // The constant and its text differ in wording: EnterViewReports sends "View Reports".
    static constexpr std::string_view EnterReportView = "View Reports";
    // No method of AmplitudeUtil names this or the matching delete event; LikeBookRecord takes its
    // event name from the caller and adds the page as Source.
    static constexpr std::string_view AddToFavorites = "Click Add to My Favorites";
    static constexpr std::string_view GetRewardedForReading = "Get rewarded for reading";
    static constexpr std::string_view ShareSettlement = "Click share settlement button";
    static constexpr std::string_view DeleteFromFavorites = "Click Delete from My Favorites";

    // Home and library
    static constexpr std::string_view OpenLibrary = "Open Library";
    // Arrives in two shapes: AmplitudeUtil::OpenTab adds Source and Tab ID, MainOpenTab adds only
    // Tab Name. Whoever reads the event has to accept either.
    static constexpr std::string_view OpenTab = "Open Tab";
    // ClickAdsEvent sends this with the ad's name under Ad Name.
    static constexpr std::string_view EnterAdPopup = "Enter Ad Popup";
    static constexpr std::string_view EnterCollection = "Enter Collection";
    static constexpr std::string_view EnterOperatingActivity = "Enter Operating Activity";
    static constexpr std::string_view EnterTopPicks = "Enter Top Picks";
    static constexpr std::string_view EnterHotList = "Enter Hot List";
    static constexpr std::string_view EnterPraiseList = "Enter Praise List";
    static constexpr std::string_view EnterNewBooksList = "Enter New Books List";
    static constexpr std::string_view SearchSuccessfully = "Search successfully";

    // Accounts
    static constexpr std::string_view ClickCreateaccount_button = "Click Create account_button";
    static constexpr std::string_view ClickCreatBtn = "Click Create account_icon";
    // The click and "Login with email" below are separate events with similar texts; do not swap
    // them.
    static constexpr std::string_view ClickLoginBtn = "Click Login with email";
    static constexpr std::string_view Loginwithemail = "Login with email";
    static constexpr std::string_view CreateAccount = "Create account";
    static constexpr std::string_view ClickLoginRegisterUIQuit = "Click Close Login_1";
    static constexpr std::string_view ClickCloseCreat = "Click Close Create";
    static constexpr std::string_view ClickSend = "Click Send";
    static constexpr std::string_view ForgetPassword = "Click Forgot password";
    static constexpr std::string_view ClickAlreadyhaveone = "Click Already have one";
    // Agree, Cancel and closing the popup are each sent with a Source, so the same event can come
    // from several places and still be told apart.
    static constexpr std::string_view ClickAgree = "Click Agree";
    static constexpr std::string_view ClickCancel = "Click Cancel";
    static constexpr std::string_view ClosePrivacyPolicyPopup = "Close Privacy Policy Popup";
    static constexpr std::string_view Verificationcodeverified = "Verification code verified";
    static constexpr std::string_view Incorrectverificationcode = "Incorrect verification code";
    static constexpr std::string_view Invalidverificationcode = "Invalid verification code";
    // RegisterSuccess sends this with the caller's text under Source.
    static constexpr std::string_view CreateAccountSuccessfully = "Create account successfully";
    // The value goes under the key "Range": an age text of "3-5" becomes Range = "3-5".
    static constexpr std::string_view SetAgeSuccessfully = "Set age successfully";
    static constexpr std::string_view SetGenderSuccessfully = "Set gender successfully";
    // The digit is in the constant's name only; the text sent does not contain it, so reports must
    // match on the wording.
    static constexpr std::string_view RegisterSource1 = "Complete reading page - Reading Rewards";
    static constexpr std::string_view RegisterSource2 = "Home page - Click on tokens";
    static constexpr std::string_view RegisterSource3 = "Daily rewards - Collect Daily rewards";
    static constexpr std::string_view RegisterSource5 = "Click Collect to Favorites";

    // Daily sign-in
    static constexpr std::string_view ClickSignInButton = "Click sign in button";
    static constexpr std::string_view CollectDailyRewards = "Collect Daily rewards";
    static constexpr std::string_view ClickReadToEarnReward = "Click read to earn reward";
    static constexpr std::string_view CollectReadingRewards = "Collect Reading rewards";
    static constexpr std::string_view ClickComeBackTomorrow = "Click come back tomorrow";
    // Clickreturnbutton in the sticker album group differs from this name only in letter case but
    // holds another text. A slip in case compiles and sends the wrong event.
    static constexpr std::string_view ClickReturnButton = "Click return button";
    static constexpr std::string_view ClickRuleButton = "Click rule button";
    static constexpr std::string_view ClickSignUpNowButton = "Click sign up now button";
    static constexpr std::string_view ClickRewardButton = "Click reward button";
    static constexpr std::string_view ClickSignRecords = "Click Check-in record button";

    // Guide
    static constexpr std::string_view GuideChinese = "Click the Chinese button";
    static constexpr std::string_view GuideEnglish = "Click the English button";
    static constexpr std::string_view GuideShowPos1 = "Click picture book display position 1-1";
    static constexpr std::string_view GuideFreeBooks = "Click Free books";
    static constexpr std::string_view GuideSignReward = "Collect Daily rewards";
    static constexpr std::string_view GuideReadReward = "Collect Reading rewards";
    static constexpr std::string_view GuideTomorrow = "Click come back tomorrow";
    static constexpr std::string_view GuideBack = "Click return button";

    // Sticker album
    static constexpr std::string_view Clickpokedexbutton = "Click pokedex button";
    // Sent by AtlasClickTab with the type's name and a count as text.
    static constexpr std::string_view Clickpokedextypebutton = "Click pokedex type button";
    // Sent by AtlasTypeGetNumber with a count and no type name.
    static constexpr std::string_view CollectAllCategories = "Collect All Categories";
    static constexpr std::string_view Clickreturnbutton = "Click return pokedex button";
    static constexpr std::string_view Clickplayaudiobutton = "Click play audio button";
    static constexpr std::string_view Clickgetpokedexbutton = "Click get pokedex button";
    static constexpr std::string_view Clickgosharebutton = "Click go share button";
    static constexpr std::string_view Clickpokedexregisterbutton = "Click pokedex register button";
    static constexpr std::string_view Clickseepokedexbutton = "Click see pokedex button";
    static constexpr std::string_view OpenAtlasEx = "Open pokedex page";
    static constexpr std::string_view OpenAtlasGet = "Open get pokedex page";

    // Free class offer
    static constexpr std::string_view RewardPopsUP = "1V1 reward pops up";
    // LiuziSend adds whether the user has an account, under "User type", a key written out in that
    // method.
    static constexpr std::string_view LiuziSend = "Click get now button in 1V1 reward popup";
    static constexpr std::string_view IKnow = "Click OK button in receive rewards successfully popup";
    static constexpr std::string_view ClassLeads = "Click get 1v1 live class_leads";

    // Weekly reading report
    static constexpr std::string_view ClickLeftButton = "Click left button";
    static constexpr std::string_view ClickRightButton = "Click right button";
    // The reading log has its own pair of left and right names; the pair above does not mention
    // the log.
    static constexpr std::string_view ClickLeftButtonInLog = "Click left button in reading log";
    static constexpr std::string_view ClickRightButtonInLog = "Click right button in reading log";
    static constexpr std::string_view ClickViewReadingLog = "Click view reading log button";
    static constexpr std::string_view ClickGoRead = "Click go read button";
    static constexpr std::string_view ClickShareButton = "Click share button";
    static constexpr std::string_view ClickReadingStats = "Click reading stats";

    // Property keys
    static constexpr std::string_view Source = "Source";
    // In AmplitudeUtil's book events analytics gets the name and attribution gets the id, so the
    // two reports share no book key.
    static constexpr std::string_view BookName = "Book Name";
    static constexpr std::string_view BookId = "Book ID";
    // ReadAgain fills this itself with "Original" or "Third-party"; the other book methods pass on
    // the caller's text.
    static constexpr std::string_view Origin = "Origin";
    static constexpr std::string_view Purpose = "Purpose";
    // Spelled with an underscore, unlike Book Name or Tab ID. Keys must match to the character.
    static constexpr std::string_view Time_Reading = "Time_Reading";
    static constexpr std::string_view Mode = "Mode";
    static constexpr std::string_view TabID = "Tab ID";
    static constexpr std::string_view TabName = "Tab Name";
    static constexpr std::string_view AdName = "Ad Name";
    static constexpr std::string_view CollectionName = "Collection Name";
    static constexpr std::string_view OperatingActivityName = "Operating Activity Name";
    static constexpr std::string_view TypeName = "Type Name";
    // Counts go through text-only pairs, so 12 is sent as "12".
    static constexpr std::string_view Number = "Number";
    static constexpr std::string_view UserAge = "Range";
    // Same text as Type below: an event that carried both would have one key twice.
    static constexpr std::string_view UserGender = "Type";
    static constexpr std::string_view Type = "Type";
    static constexpr std::string_view Method = "Method";
    static constexpr std::string_view Result = "Result";
    static constexpr std::string_view Batch = "Batch";
    static constexpr std::string_view Channel = "Channel";

    // Property values
    static constexpr std::string_view Automatically = "Automatically";
    static constexpr std::string_view Manually = "Manually";
};

}  // namespace folimo
