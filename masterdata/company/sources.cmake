# The company with its details, options and secret columns, the business
# sectors, the copy of basic tables between companies, and the employees.
list(APPEND MASTERDATA_ORM_SOURCES
  company/orm/funcionario.cpp)
# The records stand on the company and reference records the session keeps
# (session_orm), with the string and document utilities under them.
list(APPEND MASTERDATA_ORM_DEPS session_orm)
list(APPEND MASTERDATA_SOURCES company/model/empresa.cpp company/model/funcionario.cpp
  company/controller/funcionario.cpp)
# The company form with its options tree, and the employee form.
list(APPEND MASTERDATA_VIEW_SOURCES company/view/funcionario.cpp company/view/funcionario.h
  company/view/empresa.cpp company/view/empresa.h company/view/empresa_opcoes.cpp company/view/empresa_opcoes.h)
