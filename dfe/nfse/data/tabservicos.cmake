# Writes the service-list table the program ships beside itself (TabServicos.ini), where
# the NFS-e writers and readers look up a service-list code's description: one section
# per LC 116/2003 item (four digits) and per national service code (six digits), each
# with its "Descricao", from the lists a new database carries.
#   cmake -DOUT=<ini> -DITENS=<cdlistaservico;nmlistaservico csv> -DCODIGOS=<cdnfsetribnac;nmnfsetribnac csv>
#         -P tabservicos.cmake
# The build stops on a code that is not a number of its width, a repeated code, an
# empty description or a field it cannot read.
cmake_policy(SET CMP0007 NEW)
cmake_policy(SET CMP0057 NEW)

set(nl "\r\n")
set(sc "<ponto-e-virgula>")

# The rows of a two-column CSV file as "code<sc>description" (a description holding
# ";" comes quoted, its quotes doubled).
function(read_rows file out)
  file(READ "${file}" text)
  string(REPLACE "\r" "" text "${text}")
  if(text MATCHES "[][\\]" OR text MATCHES "${sc}")
    message(FATAL_ERROR "${file}: brackets, backslashes and \"${sc}\" are not expected")
  endif()
  string(REPLACE ";" "${sc}" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" rows "${text}")
  list(REMOVE_AT rows 0)
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

# Appends the sections of `file`, its codes left-padded with zeros to `width` digits.
function(append_sections file width out count)
  read_rows("${file}" rows)
  set(t "${${out}}")
  set(n 0)
  set(seen "")
  foreach(row IN LISTS rows)
    string(FIND "${row}" "${sc}" p)
    if(p LESS 1)
      message(FATAL_ERROR "${file}: \"${row}\" has no code and description")
    endif()
    string(SUBSTRING "${row}" 0 ${p} code)
    string(LENGTH "${sc}" l)
    math(EXPR p "${p} + ${l}")
    string(SUBSTRING "${row}" ${p} -1 desc)
    if(desc MATCHES "^\"(.*)\"$")
      set(desc "${CMAKE_MATCH_1}")
      string(REPLACE "\"\"" "\"" desc "${desc}")
    elseif(desc MATCHES "\"" OR desc MATCHES "${sc}")
      message(FATAL_ERROR "${file}: the description of ${code} is not a field")
    endif()
    string(REPLACE "${sc}" ";" desc "${desc}")
    string(STRIP "${desc}" desc)
    string(LENGTH "${code}" lc)
    if(NOT code MATCHES "^[0-9]+$" OR lc GREATER ${width} OR desc STREQUAL "")
      message(FATAL_ERROR "${file}: \"${code}\" is not a code of ${width} digits with a description")
    endif()
    math(EXPR zeros "${width} - ${lc}")
    string(REPEAT "0" ${zeros} pad)
    set(code "${pad}${code}")
    if(code IN_LIST seen)
      message(FATAL_ERROR "${file}: ${code} repeats")
    endif()
    list(APPEND seen "${code}")
    string(APPEND t "${nl}[${code}]${nl}Descricao=${desc}${nl}")
    math(EXPR n "${n} + 1")
  endforeach()
  set(${out} "${t}" PARENT_SCOPE)
  set(${count} ${n} PARENT_SCOPE)
endfunction()

set(t "; Tabela de serviços da NFS-e que acompanha o programa: cada item da lista de serviços da${nl}")
string(APPEND t "; LC 116/2003 (quatro dígitos) e cada código de tributação nacional (seis dígitos), com a${nl}")
string(APPEND t "; descrição que os leiautes dos municípios usam. Não edite este arquivo: ele é refeito a${nl}")
string(APPEND t "; cada versão.${nl}")
append_sections("${ITENS}" 4 t itens)
append_sections("${CODIGOS}" 6 t codigos)
if(itens LESS 200 OR codigos LESS 300)
  message(FATAL_ERROR "${ITENS}, ${CODIGOS}: only ${itens} items and ${codigos} codes")
endif()

file(WRITE "${OUT}.tmp" "${t}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
