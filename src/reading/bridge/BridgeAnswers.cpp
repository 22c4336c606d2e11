/*
 * Turns answers of the native host into changes of the app: the read time is stored, pages are
 * saved and reported, a waiting unpack callback is called and a reading is closed. The functions
 * keep no state of their own and work on shared singletons, several of which are checked for null
 * first. When a reading is left early, the read time has to be stored before ReportExit, which
 * sends whatever TimeTools holds at that moment.
 */
#include "reading/bridge/BridgeAnswers.h"

#include <charconv>
#include <memory>

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/records/PictureBooks.h"
#include "framework/sound/SoundManager.h"
#include "framework/storage/CommonConstance.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/state/RuningBehaviorStateMgr.h"

namespace folimo {

namespace {
constexpr int kUnreadableReadSeconds = 300;
}  // namespace

// A missing code, name or book all come back as empty text, so callers test code.empty() to learn
// whether there is a reading to act on.
BridgeAnswers::ReadingBook BridgeAnswers::BookBeingRead() {
    const auto book = RuningBehaviorStateMgr::Instance().GetReadingBookData();
    if (!book) return {};
    return {book->bookCode.value_or(""), book->bookName.value_or(""), book->GetBookType()};
}

std::optional<int> BridgeAnswers::WholeNumber(std::string_view text) {
    int value = 0;
    // from_chars stops at the first character that does not fit, so "95.5" yields 95 with end at
    // the point; comparing end with the end of the text is what rejects it. Overflow sets error,
    // and a leading minus is accepted.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void BridgeAnswers::StoreReadTime(std::string_view seconds) {
    TimeTools::ReadTime() = WholeNumber(seconds).value_or(kUnreadableReadSeconds);
    TimeTools::ReadTimeIsGet() = true;
}

void BridgeAnswers::AnswerDecompress(const std::string& bookCode, bool ok) {
    BrenvikBook* controller = BrenvikBook::Instance();
    if (!controller) return;
    // FindFunc returns the callback by value, so the callback can bind a new one for the same book
    // while it runs.
    if (auto callback = controller->FindFunc(bookCode, CommonConstance::BrenvikBookFuncDecompress))
        callback(json::Json{{"result", ok ? "True" : "False"}});
}

void BridgeAnswers::AnswerPageShown(const std::string& bookCode, int page) {
    // Saving and reporting are independent: without a controller the page turn is still reported.
    if (BrenvikBook* controller = BrenvikBook::Instance()) controller->SaveCurrentLookPage(bookCode, page);
    if (auto* student = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>())
        student->TurnPage(bookCode, page).Forget();
}

void BridgeAnswers::CloseSettlement() {
    if (ClassExtent::getPanel<UIBase>(nullptr, UILayoutConstants::SettlementName))
        ClassExtent::closeUI(nullptr, UILayoutConstants::SettlementName, false);
}

void BridgeAnswers::PlayBGM() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM();
}

void BridgeAnswers::SendReadOverFalse() {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::ReadOver,
                                                     std::make_shared<CommonBoolDataEventParams>(false));
}

void BridgeAnswers::ReportExit(const std::string& bookCode) {
    NetWorkMgr::Instance()
        .ExitReadingReport(bookCode, UserMgr::Instance().GetBookRecord(bookCode), TimeTools::ReadTime())
        .Forget();
    // The state changes only after the report call has been given its record and read time.
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::None, nullptr);
}

}  // namespace folimo
