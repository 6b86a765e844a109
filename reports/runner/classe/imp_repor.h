#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::persistence {
class TInstrucaoSQL;
}
namespace orvane::platform::db {
class Dataset;
class Query;
}

namespace orvane::reports {

// What the print form lends a runner: its five queries, its first memory
// table and the dataset that "frxDBDataset1" shows (the first query, or the
// memory table once lines are added to it).
struct DadosRelatorio {
  std::array<platform::db::Query*, 5> qry{};
  platform::db::Dataset* mtbl = nullptr;
  platform::db::Dataset* dbd1 = nullptr;
};

// Runs the SQL commands of a stored definition for the print form: the first
// command with its parameters filled, the others as independent queries or as
// detail queries linked to the first, and the blank lines that fill whole
// pages or whole groups when the first query asks for them.
class TImp_repor {
 public:
  TImp_repor(DadosRelatorio& dados, const std::string& dsrelatorio, std::int32_t cdreport, const std::string& sqlwhere,
             const std::string& sqlwhere2, const std::string& sqlwhere3, core::Date dti, core::Date dtf,
             persistence::TInstrucaoSQL* parBloco);

  // The print form's entry: creates a runner, configures it and returns its result.
  static bool run(DadosRelatorio& dados, const std::string& dsrelatorio, std::int32_t cdreport,
                  const std::string& sqlwhere, const std::string& sqlwhere2, const std::string& sqlwhere3,
                  core::Date dti, core::Date dtf, persistence::TInstrucaoSQL* parBloco);
  // True whenever it returns; failures are exceptions ("Não existem Registros
  // para este Relatório." when the first query has no row).
  bool configurar();

  // Every ":where1" to ":where4" (any case) replaced by the piece of that number
  // of `parametros` (four pieces, each ended by "#"); empty when the first piece is.
  static std::string substituir(const std::string& texto, const std::string& parametros);
  // The first command with its parameters filled in one pass over the
  // command's own text: ":DTI" and ":DTF" by the dates as 'mm/dd/yyyy'
  // literals, ":WHERE3", ":WHERE2" and ":WHERE" by the three conditions, and
  // any other colon parameter (up to the next blank or line break) by the first
  // condition. The command is upper-cased; a value enters as it is given and is
  // never searched for parameters itself, so a colon or a marker inside a
  // typed value stays part of that value.
  static std::string preencherParametros(const std::string& comando, const std::string& dti, const std::string& dtf,
                                         const std::string& sqlwhere, const std::string& sqlwhere2,
                                         const std::string& sqlwhere3);
  // Whether a condition is the four-piece form of `substituir`: a "#" outside
  // its quoted literals (a "#" inside a typed text is that text's own).
  static bool pecasDeParametro(const std::string& sqlwhere);
  // Opens a stored statement: only a SELECT or a WITH runs (in a read-only
  // transaction, as every query); anything else is refused before it reaches
  // the database.
  static void abrirConsulta(platform::db::Query& q, const std::string& sql);
  // Throws core::ValidationError unless the statement is a SELECT or a WITH.
  static void checarConsulta(const std::string& sql);

  // The delinquency figures of a customer over the report's period that the
  // delinquency report (480) writes into each of its rows; none for a customer
  // that does not exist (its row is left as it is). The customer model
  // installs it with the customer forms; without one the rows keep the query's values.
  struct AtrasoCliente {
    core::Currency maiorAtraso, medioAtraso, maiorAcumulo, maiorFatura;
  };
  using Inadimplencia = std::function<std::optional<AtrasoCliente>(std::int64_t cdcliente, core::Date dti, core::Date dtf)>;
  static void instalarInadimplencia(Inadimplencia inadimplencia);

 private:
  void primeiroComando(const std::string& comando);
  void lerConfiguracaoLinhas();
  void completarPaginas();
  void completarGrupos();
  void inadimplencia();

  DadosRelatorio& d_;
  std::string fdsrelatorio;
  std::int32_t fcdreport;
  std::string fsqlwhere, fsqlwhere2, fsqlwhere3;
  core::Date fdti, fdtf;
  persistence::TInstrucaoSQL* fparBloco;
  std::vector<std::string> fcdfields;
  std::vector<std::string> fsql;
  int fnulinhas = 0, fnulinha = 0, fnugrupolinha = 0, fnupagina = 0;
  std::string fcdgrupolinha;
};

}  // namespace orvane::reports
