# The window runtime: windows built from their descriptions, units by name, event
# binding, the message loop, message boxes, the file-open dialog and the end of program.
add_library(platform_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/container_forwarding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_binding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exit_routines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_file_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_property.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_prompts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_procedure.cpp)
target_link_libraries(platform_window PUBLIC
  workbench_options platform_text user32 gdi32 comctl32 comdlg32 ole32 uxtheme)
