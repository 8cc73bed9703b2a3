# 32-bit Windows, the target the workbench is written for. Built and linked on every
# test run; this machine cannot run 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
