/*
 * Queues book impressions and hands them to analytics one per frame. Records enter through the
 * static add, which filters by BookCode, and leave through Update. The lists live in a
 * runtime-wide cell, not in the component, so destroying the component clears only the instance
 * pointer.
 */
#include "shell/analytics/ExhibitionDataMgr.h"

#include <string>
#include <unordered_set>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ExhibitionDataMgr);

namespace {
struct State {
    ExhibitionDataMgr* instance = nullptr;
    std::vector<ExhibitionData> accepted;
    std::vector<ExhibitionData> staged;
    std::unordered_set<std::string> codes;  // of the accepted ones
};
State& Cell() { return RuntimeStatic<State>::Get(); }
}  // namespace

ExhibitionDataMgr* ExhibitionDataMgr::Instance() { return Cell().instance; }
std::vector<ExhibitionData>& ExhibitionDataMgr::ExhibitionDatas() { return Cell().accepted; }
std::vector<ExhibitionData>& ExhibitionDataMgr::StageExhibitionData() { return Cell().staged; }

void ExhibitionDataMgr::AddDataToExhibition(const ExhibitionData& data) {
    State& state = Cell();
    // insert reports false for a code already present, so A, B, A stages just A and B; an empty
    // code counts as one book.
    if (!state.codes.insert(data.BookCode).second) return;
    state.accepted.push_back(data);
    state.staged.push_back(data);
}

void ExhibitionDataMgr::Awake() { Cell().instance = this; }

void ExhibitionDataMgr::OnDestroy() {
    // Another instance may have published itself in Awake since then, and its pointer must stay.
    if (Cell().instance == this) Cell().instance = nullptr;
}

// One a frame, however many a list test found, so a long list never bursts.
void ExhibitionDataMgr::Update() {
    auto& staged = Cell().staged;
    if (staged.empty()) return;
    // Copied because the erase destroys the front element; the entry leaves the queue even when
    // there is no analytics instance.
    const ExhibitionData next = staged.front();
    staged.erase(staged.begin());
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SendExhibitionData(next.BookName, next.Source);
}

}  // namespace folimo
