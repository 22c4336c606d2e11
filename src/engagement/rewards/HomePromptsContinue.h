#pragma once

namespace folimo {

// The notices reached from the home screen's start-up prompts hand the chain back to it.
void ContinueHomePrompts();

}  // namespace folimo
