#pragma once

namespace folimo {

// The way in for a parent: the log-in-again page with the last account-creation record,
// or account creation from the opening page when there is none.
void OpenParentEntry(const void* caller);

}  // namespace folimo
