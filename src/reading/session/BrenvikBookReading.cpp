// The reading side of the book controller: opening a Mirel book in the host's reader and
// ending any reading.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engagement/atlas/AtlasLogic.h"
#include "engagement/settlement/SettlementPanel.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/request/NetWorkUtil.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/runtime/Time.h"
#include "platform/tasks/Awaiters.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/report/ReadReportLogic.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// The reader's wait panel never stays up longer than this, whatever keeps it waiting.
constexpr double kReaderStartWait = 15;

template <class T>
T* Logic() {
    return LogicMgr::Instance().GetLogicObjectByType<T>();
}

// The start-up data every reader start waits for.
RequestUtil::KeyList ReaderKeys() {
    return std::make_shared<const std::vector<std::string>>(std::vector<std::string>{
        std::string(RequestUtil::KAppKeyOk), std::string(RequestUtil::KReadBookCodesOk),
        std::string(RequestUtil::KUserReadBooksCallOk)});
}

void PlayBGM() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM();
}

bool SettlementOpen() { return ClassExtent::getPanel<UIBase>(nullptr, UILayoutConstants::SettlementName) != nullptr; }
}  // namespace

Task<> BrenvikBook::StartReader(std::shared_ptr<PictureBooks> book) {
    if (!book) return {};
    return StartReader(book->bookCode.value_or(""), book->bookName.value_or(""), book);
}

Task<> BrenvikBook::StartReader(std::string bookCode, std::string bookName, std::shared_ptr<PictureBooks> book) {
    const CancellationToken ct = destroyCancellationToken();
    if (NetWorkUtil::Instance().getNetworkStatus() == NetworkStatus::None) {
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::NetworkUnavailable));
        co_return;
    }
    const double giveUp = Time::realtimeSinceStartup() + kReaderStartWait;
    CommonToastTool::OpenCloseStartWaitAnim(true);
    if (auto* analytics = AmplitudeUtil::Instance())
        analytics->StartReading(bookName, bookCode, book ? book->GetBookType() : "");

    bool started = true;
    if (auto* mybooks = Logic<MybooksLogic>()) {
        auto posted = mybooks->PostReadingBook(bookCode, nullptr);
        const auto postedOrLate = [&posted, giveUp] { return posted.IsCompleted() || Time::realtimeSinceStartup() >= giveUp; };
        co_await WaitUntil(postedOrLate, ct);
        started = posted.IsCompleted();
        posted.Forget();  // a late answer still counts the book as read
    }
    if (started) {
        if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
        // Each start waits with a list of its own: a second start must not replace the first's waiter.
        auto ready = std::make_shared<bool>(false);
        const auto keysReady = [ready] { *ready = true; };
        RequestUtil::Instance().WaitForDatas(ReaderKeys(), keysReady);
        const auto readyOrLate = [ready, giveUp] { return *ready || Time::realtimeSinceStartup() >= giveUp; };
        co_await WaitUntil(readyOrLate, ct);
        started = *ready;
        if (!started) PlayBGM();
    }
    if (!started) {
        PicBookDebug::LogError("the reader of ", bookCode, " could not start within ", kReaderStartWait, " s");
        CommonToastTool::OpenCloseStartWaitAnim(false);
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::NetworkUnavailable));
        co_return;
    }
    CallSDKStartMirelBookReader(bookName, bookCode, book);
    TimeTools::StartRecordMirelReadTime().Forget();
}

void BrenvikBook::SDKCallStartReader(bool success) {
    CommonToastTool::OpenCloseStartWaitAnim(false);
    const auto book = RuningBehaviorStateMgr::Instance().GetReadingBookData();
    const std::string name = book ? book->bookName.value_or("") : "";
    if (auto* analytics = AmplitudeUtil::Instance()) {
        if (success)
            analytics->OpenMirelReaderSeccuss(name);
        else
            analytics->OpenMirelReaderFailed(name);
    }
    // The reading stays on: only the end of the reading ends it.
    if (!success) PicBookDebug::LogError("the host reader did not open ", name);
}

void BrenvikBook::SaveCurrentLookPage(const std::string& bookCode, int page) {
    UserMgr::Instance().SaveLookRecord(bookCode, page);
}

Task<> BrenvikBook::ReadOver(std::string bookCode, bool isReadFinish) {
    const CancellationToken ct = destroyCancellationToken();
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::None, nullptr);
    CommonToastTool::OpenCloseStartWaitAnim(false);
    ClassExtent::sendMessage(this, BrenvikEventName::ReadOver, std::make_shared<CommonBoolDataEventParams>(isReadFinish));
    if (!isReadFinish) {
        const auto record = LoadBookDataMgr::Instance().FindBookData(bookCode);
        if (!record) co_return;
        if (record->MadeByBrenvik()) PlayBGM();
        if (SettlementOpen()) ClassExtent::closeUI(this, UILayoutConstants::SettlementName, false);
        co_return;
    }
    PlayBGM();
    UserMgr::Instance().UpdateUserBookList(bookCode);
    auto* reports = Logic<ReadReportLogic>();
    if (UserMgr::Instance().UserLoginType == LoginType::student) {
        ClassExtent::openUI(this, UILayoutConstants::StudentReadOverUIPath, UILayoutConstants::StudentReadOverUIName);
        if (reports) reports->EndReport(bookCode).Forget();
        co_return;
    }
    if (SettlementOpen()) {
        PicBookDebug::LogError("当前有结算页已经打开！");
        co_return;
    }
    ClassExtent::openUI(this, UILayoutConstants::SettlementPath, UILayoutConstants::SettlementName);
    std::optional<SettlementData> settlement;
    if (reports) settlement = co_await reports->EndReport(bookCode);
    if (ct.IsCancellationRequested()) co_return;
    if (auto* atlas = Logic<AtlasLogic>()) atlas->SetGetAtlas(settlement ? settlement->atlasRecordResult : nullptr);
    auto* page = ClassExtent::getPanel<SettlementPanel>(this, UILayoutConstants::SettlementName);
    if (!page) {
        PicBookDebug::LogError("获取结算界面失败！");
        co_return;
    }
    page->InitLogic(std::move(settlement));
}

}  // namespace folimo
