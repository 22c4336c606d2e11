/*
 * Runs the report tab: account users see a week's reading figures and chart, others a form for a
 * phone number and a way to registration. Each activation passes through RegisterEventMessage into
 * InitView, which returns to week 0; ShowWeek requests the week and ReportsData fills labels,
 * chart and share button from the answer. The last accepted answer stays in currentData, booknum
 * and readTime_, from which ReadMore and Share build the data for the panels they open. The
 * request and unit helpers also serve the reading log.
 */
#include "engagement/report/ReportUI.h"

#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/input/RegexUtil.h"
#include "accounts/login/CreatAccountLogic.h"
#include "accounts/profile/StudentInfo.h"
#include "accounts/profile/StudentLogic.h"
#include "engagement/report/ReportWeek.h"
#include "engagement/share/ReportShareUi.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ReportUI);
FOLIMO_REGISTER_UI_ACTION(ReportUI, GetPreWeekData);
FOLIMO_REGISTER_UI_ACTION(ReportUI, GetNextWeekData);
FOLIMO_REGISTER_UI_ACTION(ReportUI, ReadMore);
FOLIMO_REGISTER_UI_ACTION(ReportUI, Share);
FOLIMO_REGISTER_UI_ACTION(ReportUI, ShowReportRule);
FOLIMO_REGISTER_UI_ACTION(ReportUI, BtnClickOpenCodeScroll);
FOLIMO_REGISTER_UI_ACTION(ReportUI, GetRewardBtn);
FOLIMO_REGISTER_UI_ACTION(ReportUI, CreateAccount);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ReportUI>("ReportUI")
        .Field("panelName", &ReportUI::panelName)
        .Field("day", &ReportUI::day)
        .Field("lineChart", &ReportUI::lineChart)
        .Field("reprotsPanel", &ReportUI::reprotsPanel)
        .Field("emailPanel", &ReportUI::emailPanel)
        .Field("userHeader", &ReportUI::userHeader)
        .Field("PhoneCode", &ReportUI::PhoneCode)
        .Field("PhoneNumber", &ReportUI::PhoneNumber)
        .Field("nameText", &ReportUI::nameText)
        .Field("rightBtn", &ReportUI::rightBtn)
        .Field("leftBtn", &ReportUI::leftBtn)
        .Field("bookCounts", &ReportUI::bookCounts)
        .Field("bookTimes", &ReportUI::bookTimes)
        .Field("BookTime", &ReportUI::BookTime)
        .Field("shareBtn", &ReportUI::shareBtn)
        .Field("bookdes", &ReportUI::bookdes)
        .Field("timedes", &ReportUI::timedes)
        .Field("loadFail", &ReportUI::loadFail);
    return true;
}();

constexpr std::string_view kLeadSource = "Report page_visitor";
constexpr std::string_view kRegisterSource = "Reports";

void Event(std::string_view name) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(name);
}
void SetText(const Ref<Text>& label, const std::string& value) {
    if (Text* t = label.get()) t->SetText(value);
}
void SetShown(const Ref<Node>& node, bool shown) {
    if (Node* n = node.get()) n->SetActive(shown);
}
bool English() { return LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English; }
// Registering and unregistering both build their handles here, so the two sides name the same
// method and object.
BrenvikEventHandle InitViewHandle(ReportUI* self) { return BrenvikEventHandle::Of<&ReportUI::OnInitView>(self); }
BrenvikEventHandle CodeHandle(ReportUI* self) { return BrenvikEventHandle::Of<&ReportUI::ChangeCodeText>(self); }
}  // namespace

// Languages other than English use one form for all counts. In English 1 gives "book", while 0 and
// 2 give "books".
std::string ReportBookUnit(int books) {
    if (!English()) return "书";
    return books == 1 ? "book" : "books";
}

std::string ReportMinuteUnit(int minutes) {
    if (!English()) return "分钟";
    return minutes == 1 ? "minute" : "minutes";
}

// Hands the answer back with the offset it was asked for, so the caller can compare it with the
// week it shows by then.
void RequestReportWeek(const Component& owner, int offset, std::function<void(const std::string&, int)> onAnswer) {
    // Taken before sending and tested before onAnswer runs: the callers' lambdas hold a bare this,
    // which must not be used after the owner is destroyed.
    const LivenessToken life = owner.Liveness();
    NetWorkMgr::Callback answer = [life, offset, onAnswer = std::move(onAnswer)](const std::string& text) {
        if (life.alive()) onAnswer(text, offset);
    };
    NetWorkMgr::Instance()
        .SendDataByGet(ReportWeek::At(offset).RequestPath(), std::move(answer), UserMgr::Instance().Token(), "")
        .Forget();
}

void ReportUI::Awake() {
    UIBase::Awake();
    uiName = panelName;
    _logicCreat = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>();
    // Stays null when there is no logic object; RegisterEventMessage then shows an empty dial
    // code.
    currentPhoneInfo = _logicCreat ? _logicCreat->GetCodeInfoByCountryCode() : nullptr;
}

void ReportUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    // This event and the next share one handler, so a user update and a return from the reading
    // log both reload the tab from week 0.
    bus.RegisterEventMessage(BrenvikEventName::UpdataUserInfo, InitViewHandle(this));
    bus.RegisterEventMessage(BrenvikEventName::BackFromReportBooks, InitViewHandle(this));
    bus.RegisterEventMessage(BrenvikEventName::SetCodeText, CodeHandle(this));
    // Registration is the first step of every activation of the tab.
    InitView();
    // currentPhoneInfo outlives a deactivation, so a country code chosen earlier is shown again,
    // while the typed number is cleared.
    SetText(PhoneCode, currentPhoneInfo ? currentPhoneInfo->dial_code : std::string());
    if (InputField* phone = PhoneNumber.get()) phone->SetTextWithoutNotify("");
}

// Mirrors RegisterEventMessage: a handle added there needs its removal here, or the bus goes on
// calling a tab that is no longer active.
void ReportUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(BrenvikEventName::UpdataUserInfo, InitViewHandle(this));
    bus.UnRegisterEventMessage(BrenvikEventName::BackFromReportBooks, InitViewHandle(this));
    bus.UnRegisterEventMessage(BrenvikEventName::SetCodeText, CodeHandle(this));
}

void ReportUI::OnInitView(const EventParamsPtr&) { InitView(); }

void ReportUI::InitView() {
    // Reset before ShowWeek below, which takes heading, request and button states from it.
    offset = 0;
    const bool account = UserMgr::Instance().IsAccountUser();
    SetShown(reprotsPanel, account);
    SetShown(emailPanel, !account);
    if (Image* head = userHeader.get()) head->SetSprite(UserMgr::Instance().GetUserHeadSp());
    auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
    const auto selected = students ? students->GetSelStudent() : nullptr;
    // With no selected student the name is blanked, so the one shown before does not remain.
    SetText(nameText, selected ? selected->GetNameSplit() : std::string());
    ShowWeek();
}

void ReportUI::ShowWeek() {
    SetText(day, ReportWeek::At(offset).TabHeading());
    // Only account users cause a request; for others the heading and buttons are still set, under
    // a panel that InitView has hidden.
    if (UserMgr::Instance().IsAccountUser())
        RequestReportWeek(*this, offset, [this](const std::string& text, int week) { ReportsData(text, week); });
    ReportWeek::SetButtons(leftBtn.get(), rightBtn.get(), offset);
}

void ReportUI::GetPreWeekData() {
    // At the oldest week a press does nothing, not even log its event. From week 0 it moves to -1.
    if (offset <= ReportWeek::kOldest) return;
    Event(AmplitudeEventName::ClickLeftButton);
    --offset;
    ShowWeek();
}

void ReportUI::GetNextWeekData() {
    // Week 0 is the upper end, so offset does not become positive.
    if (offset >= 0) return;
    Event(AmplitudeEventName::ClickRightButton);
    ++offset;
    ShowWeek();
}

void ReportUI::ReportsData(const std::string& text, int requestOffset) {
    // Paging quickly can bring an older week's answer last.
    if (requestOffset != offset) return;
    const auto parsed = ReportReply::Parse(text);
    // A week whose answer failed says so: the figures of the week shown before must not stand
    // under its heading, nor go into its log or share card.
    const bool failed = !parsed;
    // A failed answer goes on as a default reply, so the steps below overwrite every figure
    // without a second path; only the two counts look at failed, to show a dash.
    const ReportReply reply = parsed.value_or(ReportReply{});
    SetShown(loadFail, failed);
    // Kept for ReadMore and Share, which send no request of their own.
    currentData = reply.weekData;
    booknum = reply.books;
    readTime_ = reply.readTime;
    SetText(bookCounts, failed ? "-" : std::to_string(reply.books));
    SetText(bookTimes, failed ? "-" : std::to_string(reply.readTime));
    SetText(bookdes, ReportBookUnit(reply.books));
    SetText(timedes, ReportMinuteUnit(reply.readTime));
    // Hidden only when books were read but no minutes counted: 2 books with 0 minutes hide it, 0
    // books with 0 minutes leave it shown.
    SetShown(BookTime, !(reply.readTime == 0 && reply.books > 0));
    if (LineChart* chart = lineChart.get()) ReportShareUi::ShowWeek(*chart, currentData);
    // A week without books has nothing to put on the share card, so the button is locked until an
    // answer with books arrives.
    if (Button* share = shareBtn.get()) share->SetInteractable(reply.books != 0);
}

void ReportUI::ReadMore() {
    Event(AmplitudeEventName::ClickViewReadingLog);
    // Carries the week and its figures over, so that ReportBookUI::InitUI can list it without
    // asking again.
    auto data = std::make_shared<ReportDetailData>();
    data->offset = offset;
    data->bookNum = booknum;
    data->details = currentData;
    ClassExtent::openUI(this, UILayoutConstants::ReportBooksPath, UILayoutConstants::ReportBooksName, data);
}

void ReportUI::Share() {
    Event(AmplitudeEventName::ClickShareButton);
    // Takes the figures already held, without an offset, so the card receives no week number from
    // here.
    auto data = std::make_shared<ReportShareData>();
    data->readBooks = booknum;
    data->readTimes = readTime_;
    data->readData = currentData;
    ClassExtent::openUI(this, UILayoutConstants::ReportSharePath, UILayoutConstants::ReportShareName, data);
}

void ReportUI::ShowReportRule() {
    Event(AmplitudeEventName::ClickReadingStats);
    ClassExtent::openUI(this, UILayoutConstants::ReportRulePath, UILayoutConstants::ReportRuleName);
}

// Only announces the wish to choose; a new code reaches this tab through the SetCodeText event, in
// ChangeCodeText.
void ReportUI::BtnClickOpenCodeScroll() { BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenCodeScroll); }

void ReportUI::ChangeCodeText(const EventParamsPtr& params) {
    const auto* code = dynamic_cast<const CommonStringDataEventParams*>(params.get());
    // Null or parameters of another type are ignored, and the shown code stays.
    if (!code) return;
    // A code without a matching entry keeps the earlier currentPhoneInfo, while the label still
    // takes the received text.
    if (_logicCreat)
        if (PhoneCodeItemInfo* row = _logicCreat->GetCodeInfobyCodeNumber(code->strData)) currentPhoneInfo = row;
    SetText(PhoneCode, code->strData);
}

void ReportUI::GetRewardBtn() {
    const std::string number = PhoneNumber ? PhoneNumber->text() : std::string();
    // A missing input field counts as an empty number. A rejected number ends here with a toast,
    // before anything is sent or counted as a lead.
    if (!RegexUtil::VerifyNumber(number, 6)) {
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::PhoneError));
        return;
    }
    // The dial code is read from the label, not from currentPhoneInfo, so what is sent is what the
    // user sees.
    NetWorkMgr::Instance().SendPhoneNumberToZoho(number, PhoneCode ? PhoneCode->text() : std::string());
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->ClassLeads(kLeadSource);
}

void ReportUI::CreateAccount() {
    // Stored on the logic object before the panel opens, so the source is already in place when
    // registration starts.
    if (_logicCreat) _logicCreat->RegisterSource = std::string(kRegisterSource);
    Event(AmplitudeEventName::ClickCreatBtn);
    ClassExtent::openUI(this, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
}

}  // namespace folimo
