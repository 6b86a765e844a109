#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/rotina/referencias.h"

namespace orvane::masterdata {

// The columns that hold a person's code and the statements that move it: the
// persistence core's finder, whose key is "cd" + the person table.
using persistence::adicionarMovimento;
using persistence::ColunaReferencia;
using persistence::colunasReferencia;

// The code as decimal text (what the renumbering rules compare).
std::string codigoTexto(std::int64_t codigo);
// The digits of a document without leading zeros: the code the document
// makes; "" when none are left or the document holds letters (an alphanumeric
// CNPJ makes no code).
std::string digitosSemZeros(const std::string& documento);

}  // namespace orvane::masterdata
