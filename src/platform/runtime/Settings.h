#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace folimo {

// Settings of the build: assets/config/app.json, read once, where an environment
// variable FOLIMO_<KEY> (the key upper-cased) overrides the file's value.
class Settings {
public:
    Settings() = default;
    static Settings Load(const std::filesystem::path& file);
    static Settings FromJson(nlohmann::json values);

    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    long long GetInt(std::string_view key, long long fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    bool Has(std::string_view key) const;
    // Whether a settings file was read; built-in fallbacks answer otherwise.
    bool loaded() const { return loaded_; }

    // For tests and the runner's options; wins over the file and the environment.
    void Set(std::string_view key, nlohmann::json value);

    static std::string EnvName(std::string_view key);

private:
    // The raw text of an override, or the file's value.
    std::optional<std::string> Override(std::string_view key) const;
    const nlohmann::json* FileValue(std::string_view key) const;

    nlohmann::json values_ = nlohmann::json::object();
    nlohmann::json forced_ = nlohmann::json::object();
    bool loaded_ = false;
};

}  // namespace folimo
