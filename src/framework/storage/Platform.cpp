/*
 * Asks for the persistent data path once per Runtime and returns a reference to the kept string.
 */
#include "framework/storage/Platform.h"

#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
struct DataPath {
    std::string path = Application::persistentDataPath();
};
}  // namespace

const std::string& Platform::PERSISTENT_DATA_PATH() { return RuntimeStatic<DataPath>::Get().path; }

}  // namespace folimo
