# The automation client: late-bound calls by member name on automation objects,
# object creation and attachment, and the workbench's object and variant cells.
add_library(platform_automation STATIC
  ${CMAKE_CURRENT_LIST_DIR}/automation_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bstr_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/argument_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/call_observer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dispatch_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/member_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_cell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_creation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/variant_cell.cpp)
target_link_libraries(platform_automation PUBLIC workbench_options platform_text ole32 oleaut32 uuid)
