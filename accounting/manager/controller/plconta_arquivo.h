#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::accounting {

// One line of a chart file: level code, name and the parent's level code
// (empty for a root).
struct LinhaPlanoContas {
  std::string nunivel;
  std::string nmplconta;
  std::string nunivelpai;
};

// The chart of accounts written to and read from a text file ("nunivel;name;
// parent nunivel", parents first, no header), and copied from another company
// of the database. The person is the session's; lookups are within the
// session company.
class TPlanoContasArquivo {
 public:
  // The lines of the company's chart in level-code order.
  static std::vector<LinhaPlanoContas> Linhas(std::int64_t acdempresa);
  // Asks for a file and writes the chart; false when no file was chosen.
  static bool Exportar();
  // Reads the whole file and checks it (every line with a name, every parent on
  // an earlier line) before anything is written; then, in one transaction, the
  // current chart is removed when the person asks for it (every reference to it
  // cleared first) and the file's accounts inserted, active, without nature.
  // A cancelled file choice raises "Não foi possível realizar a leitura do
  // arquivo.". True when the file was imported.
  static bool Importar();
  // The lines of a chart file, checked: a line without a name or with more
  // than three fields, a parent not on
  // an earlier line, or a level code that does not follow `mascara` right below
  // its parent is refused with its message, and so is a file without any
  // account.
  static std::vector<LinhaPlanoContas> LerArquivo(const std::string& texto, const std::string& mascara = {});
  // A copy of company `acdempresa`'s chart with new codes, parents first
  // (level-code order), each copy's parent found through the codes of the
  // copies made before it; one batch, all or nothing.
  static bool ImportarOutraEmpresa(std::int64_t acdempresa);
  // A copy of company `acdempresa`'s chart keeping codes and parent codes,
  // leaving out the names the session company already has; one batch; the
  // session company's account generator is moved past the highest code copied.
  static void ImportarOutroCNPJ(std::int64_t acdempresa);
};

}  // namespace orvane::accounting
