# A hot-patch library: built against the app's headers with the app's flags, linked against
# nothing of the app (its references resolve against the program that loads it).
file(READ ${CMAKE_SOURCE_DIR}/assets/config/app.json folimo_app_settings)
string(JSON FOLIMO_APP_VERSION GET ${folimo_app_settings} version)

function(folimo_add_patch name source)
  add_library(${name} MODULE ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
endfunction()
