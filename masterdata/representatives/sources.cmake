# Sales representatives with their groups, price lists and commission types.
list(APPEND MASTERDATA_ORM_SOURCES representatives/orm/representante.cpp)
list(APPEND MASTERDATA_SOURCES representatives/model/representante.cpp
  representatives/controller/relatorio_representante.cpp)
list(APPEND MASTERDATA_VIEW_SOURCES representatives/view/representante.cpp representatives/view/representante.h
  representatives/view/consulta_representante.cpp representatives/view/consulta_representante.h)
set_source_files_properties(representatives/controller/relatorio_representante.cpp
  representatives/view/consulta_representante.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
