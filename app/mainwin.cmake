# The main window: the action catalogue, opening records, the company's module
# switches and the rights on forms (headless), and the window with its form
# manager (Qt).
list(APPEND APP_SOURCES
  classe/catalogo.cpp
  classe/catalogo_dados.cpp
  classe/permissao.cpp
  classe/modulos.cpp
  classe/abertura.cpp
  classe/principal.cpp
  classe/icones.cpp
  classe/usuarioaction.cpp)
list(APPEND APP_ORM_SOURCES orm/usuarioaction.cpp)
list(APPEND APP_VIEW_SOURCES view/formmanager.cpp view/componentes.cpp view/formularios.cpp view/permissaoform.cpp)
list(APPEND APP_VIEW_DEPS platform_widgets)

# Prints the main window's actions that no module builds yet (scripts/update-readme).
add_executable(orvane-pending pending.cpp)
target_link_libraries(orvane-pending PRIVATE app app_view app_modules)
