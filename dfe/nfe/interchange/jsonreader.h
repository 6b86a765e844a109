#pragma once
#include <filesystem>
#include <string>

#include "dfe/nfe/model/nfe.h"

namespace orvane::dfe::nfe {

// Fills one document from the NF-e JSON interchange text. A member that is missing or
// null reads as empty, zero or no date; a group that is missing keeps what the
// document holds. A text that does not fit the layout is refused whole and leaves the
// document as it was: "String JSON informada não é válida", "Objeto JSON incorreto ou
// inválido" (with the position of a syntax error), the missing "NFe" or "infNFe"
// object, a strict code, a bad date or letters in a number (each naming its member).
// Texts nested deeper than 64 levels or larger than 64 MiB are refused. The writer is
// jsonwriter.h.
class TNFeJSONReader {
 public:
  explicit TNFeJSONReader(TNFe& nfe) : NFe(nfe) {}
  TNFe& NFe;

  // The JSON text itself; it is never taken as a file name.
  bool LerJSON(const std::string& jsonText);
  // A JSON file, read as UTF-8 or else as Windows-1252; a missing file raises
  // "Arquivo: <name> não encontrado.".
  bool LerJSONArquivo(const std::filesystem::path& file);
};

}  // namespace orvane::dfe::nfe
