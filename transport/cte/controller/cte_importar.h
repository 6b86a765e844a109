#pragma once
// CT-e the company issued elsewhere brought into its CT-e records from the XML
// files of a folder: only authorised documents (a cteProc whose protocol is 100
// or 150 and whose signature holds) of the company, of the chosen CT-e type's
// series and not yet recorded; each with its parties (missing ones created as
// customers), values, taxes, delivery forecast, value components, cargo
// quantities, notes and NF-e keys, in one transaction.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::transport {

class TCteImportar {
 public:
  // Asks for the folder and the CT-e type; the lines of the documents left out
  // are shown at the end.
  static void importar();
  // The run on a folder and a type: the count of CT-e written; the lines of the
  // documents left out in `erros`.
  static int Importar(const std::filesystem::path& pasta, std::int32_t cdtpcte, std::vector<std::string>& erros);
};

}  // namespace orvane::transport
