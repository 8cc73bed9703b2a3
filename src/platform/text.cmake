add_library(platform_text STATIC
  ${CMAKE_CURRENT_LIST_DIR}/runtime_error.cpp)
target_link_libraries(platform_text PUBLIC workbench_options)
