# Start-up, login, users and rights, version check and updates, error log.
list(APPEND APP_ORM_SOURCES orm/registros.cpp orm/modelusuario.cpp)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORVANE_LIBDW REQUIRED IMPORTED_TARGET libdw)
list(APPEND APP_SOURCES classe/zvversao.cpp classe/versao.cpp classe/erros.cpp classe/controllermain.cpp
  classe/security.cpp classe/login.cpp classe/conectar.cpp)
list(APPEND APP_DEPS OpenSSL::Crypto PkgConfig::ORVANE_LIBDW ${CMAKE_DL_LIBS})
list(APPEND APP_SOURCES classe/assinatura.cpp classe/parametro.cpp classe/download.cpp)
list(APPEND APP_DEPS platform_net)
list(APPEND APP_VIEW_SOURCES view/traducao.cpp view/estilo.cpp view/login.cpp view/dialogos.cpp view/aplicacao.cpp
  view/shown_report.cpp)
