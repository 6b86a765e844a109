list(APPEND UI_VIEW_TEST_SOURCES search/view_test.cpp dialogs/view_progressbar_test.cpp dialogs/view_dialogos_test.cpp dialogs/view_arquivo_test.cpp dialogs/view_dlttabela_test.cpp
  search/view_localizar_cliente_test.cpp search/view_localizar_cliente_digitacao_test.cpp
  search/view_localizar_funcionario_test.cpp)
