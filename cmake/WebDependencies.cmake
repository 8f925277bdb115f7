# The browser build's libraries. Emscripten looks for packages only inside its own sysroot, so the
# header-only ones are taken from the machine's Debian packages as header folders, and Box2D is
# built to WebAssembly from Debian's source package (unpacked by scripts/setup-web).
set(DENTIST_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(COPY /usr/include/nlohmann /usr/include/CLI DESTINATION "${DENTIST_WEB_INCLUDE}")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${DENTIST_WEB_INCLUDE}")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${DENTIST_WEB_INCLUDE}")

# Exceptions carry the scene loader's errors: catch them in the browser too. The stand-ins for the
# outside services answer from threads of their own, as on the desktop: web workers sharing the
# module's memory, which the page may use when it is served cross-origin isolated (make serve does).
add_compile_options(-fexceptions -pthread -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -pthread "SHELL:-s PTHREAD_POOL_SIZE=16")

if(NOT DENTIST_BOX2D_SOURCE OR NOT EXISTS "${DENTIST_BOX2D_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "Box2D's sources are not at '${DENTIST_BOX2D_SOURCE}': run scripts/setup-web (make web does)")
endif()
set(BOX2D_BUILD_UNIT_TESTS OFF CACHE BOOL "" FORCE)
set(BOX2D_BUILD_TESTBED OFF CACHE BOOL "" FORCE)
add_subdirectory("${DENTIST_BOX2D_SOURCE}" box2d EXCLUDE_FROM_ALL SYSTEM)
add_library(box2d::box2d ALIAS box2d)


# The game's subsystems are linked whole (their components register themselves); CMake does not
# know how for emscripten's linker, which takes the usual flags.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
