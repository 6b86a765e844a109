# The outgoing-invoice search offscreen on real rows.
list(APPEND UI_VIEW_TEST_SOURCES search/view_localizar_saida_test.cpp)
