# The bank slip: the print component of the bank-slip component, its datasets, the
# PDF protection and the built-in FEBRABAN layouts (library printforms_boleto,
# apart from the fiscal documents; the program's registration installs it as
# the collection's printed form, app/modulos.cpp).
list(APPEND PRINTFORMS_BOLETO_SOURCES boleto/classe/boleto_fr.cpp boleto/rotina/protecao_pdf.cpp)

# The layouts of the bank-slip settings' columns, built into the library from
# their files: a setting whose column holds no template of ours prints with them.
set(_boleto_modelos_cpp ${CMAKE_CURRENT_BINARY_DIR}/boleto_modelos_padrao.cpp)
set(_boleto_casos "")
foreach(_coluna dsboleto dsboletocarne dsboletofatura)
  set(_arquivo ${CMAKE_CURRENT_LIST_DIR}/modelos/${_coluna}.fr3)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_arquivo})
  file(READ ${_arquivo} _texto)
  string(APPEND _boleto_casos "  if (coluna == \"${_coluna}\") return R\"orvanemodelo(${_texto})orvanemodelo\";\n")
endforeach()
file(CONFIGURE OUTPUT ${_boleto_modelos_cpp} CONTENT "// Generated from printforms/boleto/modelos/*.fr3.
#include <string>
#include <string_view>

namespace orvane::printforms {

std::string ModeloBoletoPadrao(std::string_view coluna) {
@_boleto_casos@  return {};
}

}  // namespace orvane::printforms
" @ONLY)
list(APPEND PRINTFORMS_BOLETO_SOURCES ${_boleto_modelos_cpp})
