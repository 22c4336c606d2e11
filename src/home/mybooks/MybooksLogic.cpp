#include "home/mybooks/MybooksLogic.h"

#include "framework/log/PicBookDebug.h"
#include "framework/records/NewBookMarker.h"

namespace folimo {

void MybooksLogic::Init() { PicBookDebug::Log("not built yet: MybooksLogic::Init"); }

bool MybooksLogic::SaveToFile(const std::string& fileName, const std::string& data) {
    return NewBookMarker::Write(fileName, data);
}

std::string MybooksLogic::ReadFromFile(const std::string& fileName) { return NewBookMarker::Read(fileName); }

}  // namespace folimo
