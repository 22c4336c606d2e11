/*
 * Forwards static calls to the PrefsStore of the current Runtime, looked up anew each time, so a
 * Runtime must exist. The setters drop the store's success flag; a failed write shows only in the
 * log.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/prefs/PrefsStore.h"

namespace folimo {

namespace {
PrefsStore& Store() { return Runtime::Require().Service<PrefsStore>(); }
}  // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    // The lookup matches the kind too: after SetInt on a key, GetString returns the default
    // although HasKey is true.
    return Store().FindString(key).value_or(std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().FindInt(key).value_or(defaultValue); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().FindFloat(key).value_or(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

void PlayerPrefs::Save() { Store().Save(); }

}  // namespace folimo
