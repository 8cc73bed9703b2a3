# Texts, numbers, files, the ini file, the program's directory and the date: the
# part of the window runtime that is free of windows, so its rules test plainly.
add_library(platform_text STATIC
  ${CMAKE_CURRENT_LIST_DIR}/runtime_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_split.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/date_time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_text.cpp)
target_link_libraries(platform_text PUBLIC workbench_options)
