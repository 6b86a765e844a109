# String, date, number and document utilities (no database, no Qt).
orvane_library(session_rotina
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/detail.cpp
    ${CMAKE_CURRENT_LIST_DIR}/numbermask.cpp
    ${CMAKE_CURRENT_LIST_DIR}/strings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/datahora.cpp
    ${CMAKE_CURRENT_LIST_DIR}/numero.cpp
    ${CMAKE_CURRENT_LIST_DIR}/validadocumento.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tipo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/classe_interna.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rotinas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/partilha.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aniversario.cpp
  DEPS core)
