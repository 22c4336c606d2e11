// clang 19 with libstdc++ 12: the type_info of two different types, each file's
// anonymous-namespace Cell, compare equal (and so do their std::type_index keys).
// libstdc++ compares type names unless a name starts with '*', which g++ puts before the
// names of types local to a file and clang does not.
//
//   clang++-19 -std=c++20 clang_typeinfo_names_a.cpp clang_typeinfo_names_b.cpp && ./a.out  -> equal: yes
//   g++ -std=c++20 clang_typeinfo_names_a.cpp clang_typeinfo_names_b.cpp && ./a.out         -> equal: no
#include <cstdio>
#include <typeinfo>

namespace {
struct Cell {};
}  // namespace

const std::type_info& OtherFilesCell();

int main() {
    const bool equal = typeid(Cell) == OtherFilesCell();
    std::printf("equal: %s\n", equal ? "yes" : "no");
    return equal ? 1 : 0;
}
