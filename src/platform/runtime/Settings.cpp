/*
 * Reads settings from a JSON object and answers typed lookups in a fixed order: values forced
 * through Set, then the environment, then the loaded values, then the caller's fallback. Each
 * getter asks Override first, which steps aside for forced keys, and then FileValue. Malformed
 * environment text in the number and boolean getters is logged and gives the fallback, without
 * trying the file's value.
 */
#include "platform/runtime/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "platform/runtime/Log.h"

namespace folimo {

Settings Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        PlatformLog::Error("settings file missing: " + file.string());
        return {};
    }
    // The false turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    auto parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        PlatformLog::Error("settings file is not a JSON object: " + file.string());
        return {};
    }
    Settings s = FromJson(std::move(parsed));
    // Set only here, so settings built by FromJson alone report loaded() as false.
    s.loaded_ = true;
    return s;
}

Settings Settings::FromJson(nlohmann::json values) {
    Settings s;
    if (values.is_object()) s.values_ = std::move(values);
    return s;
}

std::string Settings::EnvName(std::string_view key) {
    std::string name = "FOLIMO_";
    // toupper is undefined for negative values, hence the cast to unsigned char. The key log_level
    // gives FOLIMO_LOG_LEVEL.
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void Settings::Set(std::string_view key, nlohmann::json value) { forced_[std::string(key)] = std::move(value); }

const nlohmann::json* Settings::FileValue(std::string_view key) const {
    const std::string k(key);
    // The pointer aims into the stored JSON, so use it before that entry is changed.
    if (auto it = forced_.find(k); it != forced_.end()) return &*it;
    if (auto it = values_.find(k); it != values_.end()) return &*it;
    return nullptr;
}

std::optional<std::string> Settings::Override(std::string_view key) const {
    // Without this the environment would beat a forced value, as getters ask here first. A
    // variable that is set but empty still counts as an override.
    if (forced_.contains(std::string(key))) return std::nullopt;
    if (const char* env = std::getenv(EnvName(key).c_str())) return std::string(env);
    return std::nullopt;
}

bool Settings::Has(std::string_view key) const { return Override(key) || FileValue(key); }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    if (auto env = Override(key)) return *env;
    if (const auto* v = FileValue(key)) {
        if (v->is_string()) return v->get<std::string>();
        // Other types come back as JSON text, the number 30 as "30". A null gives the fallback,
        // although Has reports it as present.
        if (!v->is_null()) return v->dump();
    }
    return std::string(fallback);
}

long long Settings::GetInt(std::string_view key, long long fallback) const {
    if (auto env = Override(key)) {
        long long out = 0;
        auto [p, ec] = std::from_chars(env->data(), env->data() + env->size(), out);
        // The whole text must be consumed: "12x" parses as 12 but stops before the x, so it is
        // refused, and an overflow shows in ec.
        if (ec == std::errc() && p == env->data() + env->size()) return out;
        PlatformLog::Error("setting " + EnvName(key) + " is not a whole number");
        return fallback;
    }
    if (const auto* v = FileValue(key); v && v->is_number()) return v->get<long long>();
    return fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    if (auto env = Override(key)) {
        char* end = nullptr;
        double out = std::strtod(env->c_str(), &end);
        // strtod stops at the first character it can't use, so "0.5s" leaves end on the s. Empty
        // text leaves end on the terminator and needs its own test.
        if (end && *end == '\0' && !env->empty()) return out;
        PlatformLog::Error("setting " + EnvName(key) + " is not a number");
        return fallback;
    }
    if (const auto* v = FileValue(key); v && v->is_number()) return v->get<double>();
    return fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    if (auto env = Override(key)) {
        // Matched exactly, so "TRUE" or "yes" is logged and gives the fallback.
        if (*env == "1" || *env == "true") return true;
        if (*env == "0" || *env == "false") return false;
        PlatformLog::Error("setting " + EnvName(key) + " is not true or false");
        return fallback;
    }
    if (const auto* v = FileValue(key); v && v->is_boolean()) return v->get<bool>();
    return fallback;
}

}  // namespace folimo
