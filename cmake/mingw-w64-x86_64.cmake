# Cross-compiles the headless libraries and the simulator for 64-bit Windows with Debian's
# MinGW-w64, in its posix threads variant (std::thread and std::mutex need it):
#   cmake -S . -B build-mingw --toolchain cmake/mingw-w64-x86_64.cmake
# The window, the tests and the benchmarks need libraries that Debian builds for Linux only.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)

# nlohmann-json and CLI11 are header-only, so Debian's packages serve Windows too. They are
# reached through links in the build folder: the host's /usr/include never enters the build.
set(twentynine_overlay ${CMAKE_BINARY_DIR}/header-only)
foreach(link share/cmake/nlohmann_json include/nlohmann share/cmake/CLI11 include/CLI)
    if(NOT EXISTS ${twentynine_overlay}/usr/${link} AND EXISTS /usr/${link})
        get_filename_component(parent ${twentynine_overlay}/usr/${link} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK /usr/${link} ${twentynine_overlay}/usr/${link} SYMBOLIC)
    endif()
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${twentynine_overlay})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
