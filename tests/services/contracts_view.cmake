# The contract screens offscreen.
if(TARGET services_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_services_contracts_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/contracts/view_test.cpp
    DEPS services_view testkit Qt6::Widgets Qt6::Test)
  if(TARGET test_services_contracts_view)
    set_tests_properties(test_services_contracts_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
  endif()
endif()
