# The common dialogs: the progress strip, the generic table editor, the
# attached files, memo and photo dialogs, the document chooser, quick insert
# and stage change, the column chooser, and the small input and message dialogs, with the runner
# every dialog is shown through.
list(APPEND UI_SOURCES
  dialogs/controller/selecionar_entrada.cpp
  dialogs/controller/novo_tabela.cpp
  dialogs/controller/dlttabela.cpp
  dialogs/controller/arquivo.cpp)
list(APPEND UI_VIEW_SOURCES
  dialogs/view/dialogo.cpp
  dialogs/view/novo_tabela.cpp
  dialogs/view/dlttabela.cpp
  dialogs/view/progressbar.cpp
  dialogs/view/dialogos.cpp
  dialogs/view/arquivo.cpp
  dialogs/view/mudar_etapa.cpp
  dialogs/view/foto.cpp
  dialogs/view/exibircampos.cpp)
