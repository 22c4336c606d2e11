#pragma once

#include <string>

namespace folimo {

class ZipUtil {
public:
    // Unpacks every entry of the archive into outputPath (created when missing), replacing
    // files of the same path and leaving others. password: empty for none. False, with the
    // reason in the log, when the archive cannot be opened or an entry cannot be written;
    // entries that would land outside outputPath fail the unpack before anything is written.
    // Blocks; any thread.
    static bool UnzipFile(const std::string& filePathName, const std::string& outputPath, const std::string& password);
};

}  // namespace folimo
