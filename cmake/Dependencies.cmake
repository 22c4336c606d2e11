# The Debian packages of the design's chosen libraries; scripts/deps.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
pkg_check_modules(FOLIMO_PC REQUIRED IMPORTED_TARGET
  sqlite3 libcurl libzip sndfile freetype2 libsodium openssl stb)
pkg_check_modules(FOLIMO_SDL2 IMPORTED_TARGET sdl2)
# The desktop runner's web pages; without it every web view is the scripted page.
pkg_check_modules(FOLIMO_WEBKIT IMPORTED_TARGET webkit2gtk-4.1 x11)

add_library(folimo_deps INTERFACE)
target_link_libraries(folimo_deps INTERFACE
  nlohmann_json::nlohmann_json PkgConfig::FOLIMO_PC Threads::Threads)
if(FOLIMO_SDL2_FOUND)
  target_link_libraries(folimo_deps INTERFACE PkgConfig::FOLIMO_SDL2)
  target_compile_definitions(folimo_deps INTERFACE FOLIMO_HAVE_SDL2=1)
endif()


find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
