# The fiscal books: records, lists, period rules and the generator.
orvane_test(test_fiscal_books
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/books/orm_listas_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/books/model_lp1a_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/books/controller_lp1aciapi_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/books/classe_livrofiscal_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/books/controller_frm_livro_test.cpp
  DEPS fiscal_books app_modules testkit_persistence DB SERVER)
