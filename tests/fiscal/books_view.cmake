# The "Livro Fiscal" form and the asset form offscreen (one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_fiscal_books_view
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/books/view_livro_test.cpp
  DEPS fiscal_books_view app_modules testkit Qt6::Widgets Qt6::Test)
if(TARGET test_fiscal_books_view)
  set_tests_properties(test_fiscal_books_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()
# The screens' print templates beside the test binary, as beside the program.
file(GLOB _fiscal_modelos CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fiscal/*/modelos/*.rpt)
foreach(m IN LISTS _fiscal_modelos)
  get_filename_component(_nome ${m} NAME)
  configure_file(${m} ${CMAKE_CURRENT_BINARY_DIR}/${_nome} COPYONLY)
endforeach()
