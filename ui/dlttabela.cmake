# The generic table editor and the column set-up of editable grids.
list(APPEND UI_SOURCES record/colunas.cpp dialogs/dlttabela.cpp)
list(APPEND UI_VIEW_SOURCES view/dlttabela.cpp)
list(APPEND UI_VIEW_SOURCES view/progressbar.cpp)
list(APPEND UI_VIEW_SOURCES view/dialogos.cpp)
list(APPEND UI_SOURCES dialogs/arquivo.cpp)
list(APPEND UI_VIEW_SOURCES view/arquivo.cpp)
list(APPEND UI_VIEW_SOURCES view/mudaretapa.cpp)
list(APPEND UI_VIEW_SOURCES view/foto.cpp)
