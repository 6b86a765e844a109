# The Qt forms of customers and suppliers and their searches (library masterdata_view).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
orvane_library(masterdata_view QT
  SOURCES view/cliente.cpp view/fornecedor.cpp view/formpessoa.cpp view/localizarpessoa.cpp view/novopessoa.cpp view/dialogoscliente.cpp view/fornecedor.h
  DEPS masterdata hr_orm ui_view app_view platform_widgets Qt6::Widgets)
