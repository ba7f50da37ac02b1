# The WebAssembly build with Debian's Emscripten (the `web` preset; scripts/web.sh
# builds the libraries into LEXIGROVE_WEB_PREFIX first).
set(LEXIGROVE_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Libraries built for the web")
list(APPEND CMAKE_PREFIX_PATH ${LEXIGROVE_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${LEXIGROVE_WEB_PREFIX})

set(LEXIGROVE_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(LEXIGROVE_BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)

# Inside the page the game reads its files from the preloaded virtual file system.
set(LEXIGROVE_RUNTIME_ASSETS_DIR /assets)
set(LEXIGROVE_RUNTIME_SOUNDS_DIR /sounds)

# Catch blocks need exceptions at compile and link time; Emscripten's prebuilt
# libc++ has no variant for WebAssembly's native exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 finds the coroutine types in std::experimental and says so once per use.
target_compile_options(lexigrove_warnings INTERFACE -Wno-deprecated-experimental-coroutine)

# Emscripten's own system root has an SDL2 package that would fetch its ports
# from the network: name the prefix's packages directly.
foreach(pkg SDL2 SDL2_ttf SDL2_image SDL2_mixer pugixml)
  set(${pkg}_DIR ${LEXIGROVE_WEB_PREFIX}/lib/cmake/${pkg} CACHE PATH "" FORCE)
endforeach()
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
# The static packages name their targets <name>-static.
foreach(lib SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
if(NOT TARGET pugixml::pugixml AND TARGET pugixml::static)
  add_library(pugixml::pugixml ALIAS pugixml::static)
endif()

# GLM and nlohmann-json are headers, copied into the prefix.
add_library(lexigrove_web_headers INTERFACE)
target_include_directories(lexigrove_web_headers SYSTEM INTERFACE ${LEXIGROVE_WEB_PREFIX}/include)
add_library(glm::glm ALIAS lexigrove_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS lexigrove_web_headers)
