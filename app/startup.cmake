# Start-up, login, users and rights, version check and updates, error log.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORVANE_LIBDW REQUIRED IMPORTED_TARGET libdw)
list(APPEND APP_SOURCES classe/security.cpp classe/login.cpp classe/conectar.cpp)
list(APPEND APP_DEPS OpenSSL::Crypto PkgConfig::ORVANE_LIBDW ${CMAKE_DL_LIBS})
list(APPEND APP_DEPS platform_net)
list(APPEND APP_VIEW_SOURCES view/traducao.cpp view/login.cpp view/aplicacao.cpp)
