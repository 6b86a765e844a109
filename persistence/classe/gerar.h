#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace orvane::persistence {

// The name of a table's generator for one company: "gen", the table's catalogue
// code left-padded with "0" to 4 characters (cut to its first 4 when longer), and
// the CNPJ reduced to its digits.
std::string nomeGenerator(std::int32_t cdtabela, const std::string& cnpj);

// The name of a copy: the original's name followed by the copy's code, the
// name shortened (by whole characters) so that both fit the column's width,
// since the person typed nothing that could be shortened.
std::string nomeDaCopia(const std::string& tabela, const std::string& coluna, const std::string& nome,
                        std::int64_t codigo);

// New codes from the database's generators, and document numbers within a series.
// A code is only handed out when no row of its table holds it, so a generator
// that lags behind the data catches up by itself. Generator, table and column
// names are checked identifiers; values are bound.
class TGerar {
 public:
  // The next code of a table: the global generator "cd<table>_gen" for the tables
  // of the global list, the next number of series `cdregistro` for "serie" (its
  // documents in `tbldestino`), otherwise the table's company generator stepped by
  // `nugerarcodigo` (1 when 0), created on first use at the table's highest code.
  // A table missing from the catalogue raises before any generator is touched.
  static std::int32_t GerarCodigo(const std::string& nmtabela, const std::string& cdregistro = {},
                                  std::int32_t nugerarcodigo = 1, const std::string& tbldestino = "saida",
                                  const std::string& anucnpj = {});
  // The same within the caller's transaction: the series increment and the
  // checks run in `tr`, so a series number belongs to the document saved in it
  // (the series row stays locked until `tr` ends). Generator creation runs in
  // transactions of its own on the same connection.
  static std::int32_t GerarCodigo(platform::db::Transaction& tr, const std::string& nmtabela,
                                  const std::string& cdregistro = {}, std::int32_t nugerarcodigo = 1,
                                  const std::string& tbldestino = "saida", const std::string& anucnpj = {});
  // `quantidade` new codes of a table at once: one step of its generator (the
  // global one for the tables of the global list) when no row holds any code
  // of the block, otherwise code by code as GerarCodigo gives them. The codes
  // in ascending order; none for 0.
  static std::vector<std::int32_t> GerarCodigos(const std::string& nmtabela, std::int32_t quantidade);
  // Steps "<nmgenerator>_gen" by `passo` (1 when 0 or less) until no row of
  // `tblfonte` holds the value in `nmfield`; the value as text.
  static std::string GerarCodigo(const std::string& nmgenerator, const std::string& nmfield,
                                 const std::string& tblfonte, std::int32_t passo = 1);
  // Steps "cd<tabela>_gen" until no row of the table holds the value as its code.
  static std::int32_t Gerar_Codigo(const std::string& tabela);

  // Sets the table's company generator to `avalue` (the table's highest code in
  // the session company when 0). A generator is never moved below a value it may
  // have handed out: it moves down only when `acdabandonado` (the code being given
  // back after a deletion or an abandoned insert) is given and the generator's
  // current value is still that code; otherwise it only moves forward. The
  // generator is created when missing. An empty `anucnpj` means the session
  // company's CNPJ.
  static void AlterarSequencia(const std::string& anmtabela, std::int64_t avalue, const std::string& anucnpj,
                               std::int64_t acdabandonado = 0);
};

}  // namespace orvane::persistence
