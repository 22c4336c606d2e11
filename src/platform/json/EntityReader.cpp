/*
 * Turns the first failure of an entity read into one message, "Type.field: reason". Clearing ok_
 * makes later Field calls return at once, so that message is not overwritten.
 */
#include "platform/json/Entity.h"

#include "platform/runtime/Log.h"

namespace folimo::json {

EntityReader::EntityReader(const Json& value, const char* type, std::string* error)
    : value_(value), type_(type), error_(error) {
    if (!value_.is_object()) {
        ok_ = false;
        if (error_) *error_ = std::string(type_) + ": expected an object";
    }
}

void EntityReader::Fail(const char* key, const std::string& why) {
    ok_ = false;
    if (error_) *error_ = std::string(type_) + "." + key + ": " + why;
}

void LogReadFailure(const std::string& why) { PlatformLog::Error("cannot read JSON: " + why); }

}  // namespace folimo::json
