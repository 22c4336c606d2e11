/*
 * Names the asset path of each sound, so callers pass a constant to the clip lookup instead of
 * spelling the path. Paths have no file extension.
 */
#pragma once

#include <string_view>

namespace folimo {

// Asset paths of the sounds shipped with the app.
struct AudioPathConstants {
    static constexpr std::string_view Bgm = "Sound/BGM";
    static constexpr std::string_view download_finish = "Sound/download_finish";
    static constexpr std::string_view S1 = "Sound/S1";
    static constexpr std::string_view S2 = "Sound/S2";
    static constexpr std::string_view S3 = "Sound/S3";
    // The path has a hyphen where the C++ name has an underscore; the two are not interchangeable.
    static constexpr std::string_view s_back_1 = "Sound/s_back-1";
    static constexpr std::string_view s_button = "Sound/s_button";
    // The space belongs to the path.
    static constexpr std::string_view s_opening_scene = "Sound/s_opening scene";
    static constexpr std::string_view start_download = "Sound/start_download";
    static constexpr std::string_view v_logo_1 = "Sound/v_logo_1";
    // The folder is spelled the same way in both heart paths. The text is the lookup key, so it
    // can change only together with the asset.
    static constexpr std::string_view heartAppear = "Sound/HearAward/heart_get";
    static constexpr std::string_view heartFly = "Sound/HearAward/heart_fly";
    static constexpr std::string_view guideLang = "Sound/guide_lang";
    static constexpr std::string_view guideDuigou = "Sound/guide_duigou";
    static constexpr std::string_view settle_chinese = "Sound/Settlement/settlement_chinese";
    static constexpr std::string_view settle_english = "Sound/Settlement/settlement_english";
};

}  // namespace folimo
