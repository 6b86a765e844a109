# Writes the city table the program ships (ZAZiNFSeXServicos.ini): one section per
# municipality of the IBGE list the database ships (its name and state), each served
# by the national standard, and the national standard's section with its version and
# the production and restricted-production (test) addresses of the national API.
#   cmake -DOUT=<ini> -DMUNICIPIOS=<cdmunicipio;cduf;nmmunicipio csv> -DUFS=<cduf;nmuf;sguf... csv> -P cidades.cmake
# The build stops on a code that is not seven digits of a known state.
cmake_policy(SET CMP0007 NEW)

# The data rows of a CSV file, each with its fields separated by "|".
function(read_rows file out)
  file(READ "${file}" text)
  string(REPLACE "\r" "" text "${text}")
  if(text MATCHES "[][\\]")
    message(FATAL_ERROR "${file}: brackets and backslashes are not expected")
  endif()
  string(REPLACE ";" "|" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" rows "${text}")
  list(REMOVE_AT rows 0)
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

read_rows("${UFS}" ufs)
foreach(l IN LISTS ufs)
  string(REPLACE "|" ";" f "${l}")
  list(GET f 0 cd)
  list(GET f 2 sg)
  set(_uf_${cd} "${sg}")
endforeach()

set(nl "\r\n")
set(t "; Tabela de cidades da NFS-e que acompanha o programa: cada município da lista do IBGE${nl}")
string(APPEND t "; emite pelo padrão nacional. O município que emite pelo sistema próprio é escolhido${nl}")
string(APPEND t "; na página NFSE da configuração da empresa (provedor, versão e endereços), que grava${nl}")
string(APPEND t "; a linha no banco de dados; essa linha vale sobre a desta tabela e não se perde quando${nl}")
string(APPEND t "; o programa é atualizado. Não edite este arquivo: ele é refeito a cada versão.${nl}")
string(APPEND t ";${nl}")
string(APPEND t "; Params=Chave1:Valor1[|Chave2:Valor2|Chave3:Valor31,Valor32...]${nl}${nl}")
# The national API: issuing, events and queries (SEFIN) and the national data
# environment (ADN) for the distribution of documents and the DANFSe, each with the
# paths the provider appends ("/nfse", "/dps/...", "/DFe/...", "/danfse/...").
string(APPEND t "[PadraoNacional]${nl}Versao=1.01${nl}")
string(APPEND t "ProRecepcionar=https://sefin.nfse.gov.br/SefinNacional${nl}")
string(APPEND t "ProConsultarDFe=https://adn.nfse.gov.br/contribuintes${nl}")
string(APPEND t "ProObterDANFSE=https://adn.nfse.gov.br${nl}")
string(APPEND t "ProLinkURL=https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=%ChaveAcesso%${nl}")
string(APPEND t "HomRecepcionar=https://sefin.producaorestrita.nfse.gov.br/SefinNacional${nl}")
string(APPEND t "HomConsultarDFe=https://adn.producaorestrita.nfse.gov.br/contribuintes${nl}")
string(APPEND t "HomObterDANFSE=https://adn.producaorestrita.nfse.gov.br${nl}")
string(APPEND t "HomLinkURL=https://www.nfse.gov.br/ConsultaPublica/?tpc=1&chave=%ChaveAcesso%${nl}")

read_rows("${MUNICIPIOS}" linhas)
set(n 0)
foreach(l IN LISTS linhas)
  string(REPLACE "|" ";" f "${l}")
  list(GET f 0 cd)
  list(GET f 1 uf)
  list(GET f 2 nome)
  # The code of the municipalities abroad is no municipality of the list.
  if(cd STREQUAL "9999999")
    continue()
  endif()
  if(NOT cd MATCHES "^[1-5][0-9][0-9][0-9][0-9][0-9][0-9]$" OR NOT DEFINED _uf_${uf})
    message(FATAL_ERROR "${MUNICIPIOS}: \"${l}\" is not a seven-digit IBGE code of a known state")
  endif()
  string(APPEND t "${nl}[${cd}]${nl}Nome=${nome}${nl}UF=${_uf_${uf}}${nl}Provedor=PadraoNacional${nl}")
  math(EXPR n "${n} + 1")
endforeach()
if(n LESS 5000)
  message(FATAL_ERROR "${MUNICIPIOS}: only ${n} municipalities")
endif()

file(WRITE "${OUT}.tmp" "${t}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.tmp" "${OUT}")
file(REMOVE "${OUT}.tmp")
