/*
 * Turns a CSV language table into a map from key to two text variants. Load fetches the text and
 * hands it to LoadText, which reads the cells through CsvStreamReader and leaves either a filled
 * map or, after a failure, an empty one.
 */
#include "framework/localization/LocailzationData.h"

#include "framework/localization/CsvStreamReader.h"
#include "framework/localization/LocaAssets.h"
#include "framework/log/PicBookDebug.h"

namespace folimo {

namespace {
// Columns count from 1, as in GetCell; the second variant is taken from the column after
// kFirstTextColumn.
constexpr int kKeyColumn = 2;
constexpr int kFirstTextColumn = 3;
}  // namespace

bool LocailzationData::Load(std::string_view path) {
    LanguageData.clear();
    const auto text = LoadLanguageTable(path);
    if (!text) {
        PicBookDebug::LogError("language table missing: ", path);
        return false;
    }
    return LoadText(*text, path);
}

bool LocailzationData::LoadText(std::string_view text, std::string_view what) {
    LanguageData.clear();
    CsvStreamReader csv;
    std::string error;
    auto fail = [&] {
        LanguageData.clear();
        PicBookDebug::LogError("language table ", what, ": ", error);
        return false;
    };
    if (!csv.LoadText(text, error)) return fail();
    // Row 1 is the header.
    for (int row = 2; row <= csv.RowCount(); ++row) {
        auto key = csv.GetCell(row, kKeyColumn, error);
        if (!key) return fail();
        // Skips blank lines and rows without a key; a row too short to have one yields an empty
        // cell here.
        if (key->empty()) continue;
        auto variant0 = csv.GetCell(row, kFirstTextColumn, error);
        auto variant1 = variant0 ? csv.GetCell(row, kFirstTextColumn + 1, error) : std::nullopt;
        if (!variant1) return fail();
        // The first row with a key wins; later ones are logged and dropped.
        if (LanguageData.contains(*key)) {
            PicBookDebug::LogError("多语言文件包含相同的key ：", *key);
            continue;
        }
        LanguageData.emplace(std::move(*key), std::array<std::string, 2>{std::move(*variant0), std::move(*variant1)});
    }
    if (LanguageData.empty()) {
        error = "no entries";
        return fail();
    }
    return true;
}

}  // namespace folimo
