// A file-local type of the same name as one in RuntimeStateTest.cpp, for the test that
// each keeps its own per-Runtime state.
#include "platform/runtime/Runtime.h"

namespace {
struct CounterState {
    int value = 100;
};
}  // namespace

int& OtherFilesCounterState() { return folimo::RuntimeStatic<CounterState>::Get().value; }
