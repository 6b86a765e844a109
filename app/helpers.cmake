# Files in blob tables and file dialogs, the postal-code lookup, the HTML
# conversion and the general routines that use the session or the system.
list(APPEND APP_SOURCES
  classe/arquivo.cpp
  classe/cep.cpp
  classe/converterhtml.cpp
  classe/rotinas_sistema.cpp
  classe/xregistro_cep.cpp)
list(APPEND APP_DEPS platform_net)
