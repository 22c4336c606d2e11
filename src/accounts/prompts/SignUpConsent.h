#pragma once

namespace folimo {

class Toggle;

// What every sign-up form does about consent: the pair of ticks (one per language layout),
// the prompt that asks for it and the analytics of both.
namespace SignUpConsent {
void Tick(Toggle* en, Toggle* zh, bool on);
// Opens the consent prompt for a sign-up and logs its opening.
void Ask(const void* caller);
// Logs the consent given at the prompt.
void Given();
}  // namespace SignUpConsent

}  // namespace folimo
