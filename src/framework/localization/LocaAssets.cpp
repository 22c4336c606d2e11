/*
 * Looks a table up in the Runtime's listing of .csv files under lang and reads the file found.
 * Only a failed lookup is logged here; the result of the read is passed on as it is.
 */
#include "framework/localization/LocaAssets.h"

#include <memory>

#include "platform/files/Files.h"
#include "platform/resources/AssetFiles.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
// The tables folder, listed once per Runtime.
struct LanguageTables {
    AssetFiles files{Runtime::Require().streamingAssetsPath() / "lang", {".csv"}, {"language"}};
};
}  // namespace

std::optional<std::string> LoadLanguageTable(std::string_view path) {
    auto file = RuntimeStatic<LanguageTables>::Get().files.Find(path);
    if (!file) {
        PlatformLog::Warning("no language table at \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    return Files::ReadText(*file);
}

}  // namespace folimo
