// The other file of clang_typeinfo_names_a.cpp.
#include <typeinfo>

namespace {
struct Cell {};
}  // namespace

const std::type_info& OtherFilesCell() { return typeid(Cell); }
