# The employee rules other modules ask for: restrictions, agreement values.
list(APPEND HR_ORM_SOURCES employees/orm/funcionarioferias.cpp)
list(APPEND HR_SOURCES employees/controller/funcionario.cpp)
