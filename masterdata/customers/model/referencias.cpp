/*
 * Turns a code into decimal text and a document into its code's text, where code 0 means no code
 * and gives "".
 */
#include "masterdata/customers/model/referencias.h"

#include "session/rotina/validadocumento.h"

namespace orvane::masterdata {

std::string codigoTexto(std::int64_t codigo) { return std::to_string(codigo); }

std::string digitosSemZeros(const std::string& documento) {
  const std::int64_t codigo = app::TCheckDocument::CodigoDoDocumento(documento);
  return codigo == 0 ? std::string() : codigoTexto(codigo);
}

}  // namespace orvane::masterdata
