#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"

namespace orvane::core {
class Interaction;
}
namespace orvane::platform::db {
class Connection;
class Query;
}

namespace orvane::accounting {

// What a document form asks of the apportionment: the source table ("saida",
// "itsaida", "duplicata", "entrada", "itentrada" or "autpagto") and the key of
// its row, the nature of the accounts allowed (1 revenue, 2 expense), the
// value to spread, and the account and cost centre that CSV lines whose own
// are not found fall back to (0: none).
struct TrateioParametro {
  std::string tabela;
  std::int32_t codigo = 0;
  int cdnatureza = 0;
  core::Currency valor;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
};

// One line of an apportionment CSV file: account name; cost-centre name;
// employee name; value ("1.234,56": points dropped, comma as decimal separator).
struct TImportarCSV {
  std::string nmplconta;
  core::Currency valor;
  std::string nmcntcusto;
  std::string nmfuncionario;
  // Parses `atexto`; a line of fewer than four fields or whose fourth is not a
  // number raises core::ValidationError.
  void ImportarCSV(std::string_view atexto);
};

// The lines of an apportionment CSV file, its header line left out.
class TImportarCSVList {
 public:
  std::vector<std::unique_ptr<TImportarCSV>> items;
  TImportarCSV& New();
  // Asks the person for the file and parses it whole; false when no file was chosen.
  bool Ler(core::Interaction& person);
  // Parses the whole text (a leading byte-order mark chooses UTF-8 or UTF-16;
  // otherwise UTF-8, or Windows-1252 for older files) before keeping any line.
  void LerTexto(std::string_view conteudo);
  void LerArquivo(const std::filesystem::path& arquivo);
};

// The value rounded to cents, a half cent going to the even cent.
core::Currency ArredondarCentavos(core::Currency valor);
// A share `percentual` % of `valor` rounded to cents, a half cent going to
// the even cent; exact for a percentage of up to six decimals.
core::Currency ParteDoValor(core::Currency valor, double percentual);

// Removes the company's apportionment rows that repeat another row of the same
// document: the same source (title, invoice, entry, their items, bank move),
// account, cost centre, employee, value and hours. The oldest row (lowest
// code) stays, as does every row that is not repeated. Returns how many rows
// went, in one transaction of `connection`.
int ExcluirRateioRepetido(platform::db::Connection& connection, std::int64_t cdempresa);

// The rules of the apportionment dialog, without its widgets: the level check
// of the document, the rows of `rateio` of the source in a cached query, the
// account, cost-centre and employee checks of a row, applying a type,
// importing CSV lines and the confirmation, which writes the rows, the
// source's flag and the clearing of the documents' own accounts in one
// transaction.
class TControllerRateio {
 public:
  TControllerRateio(platform::db::Connection& connection, TrateioParametro parametro);
  ~TControllerRateio();
  TControllerRateio(const TControllerRateio&) = delete;
  TControllerRateio& operator=(const TControllerRateio&) = delete;

  const TrateioParametro& parametro() const { return parametro_; }
  // V: the request's value rounded to cents (the precision of `vlrateio`).
  core::Currency valor() const { return valor_; }
  platform::db::Query& qry() const { return *qry_; }

  // Before the dialog shows: the level check of the source (raises the
  // conflict's text), the caption line ("Valor" when the source is not
  // found), then the rows of the source, nothing written until Confirmar.
  void Preparar();
  const std::string& caption() const { return caption_; }
  // The company's settings that show the cost-centre and the employee columns.
  bool mostrarCentroCusto() const;
  bool mostrarFuncionario() const;

  // Replaces the rows with the items of the type (found within the company),
  // the shares of V rounded to cents and the difference put on the last row;
  // false (nothing changed) when there is no such type.
  bool AplicarTipo(std::int32_t cdtprateio);
  // "&Adicionar Tipo": the type chosen in the search, then "Tipo de Rateio aplicado.".
  void AdicionarTipo();
  // Adds a row per line, in order: account, cost centre and employee found by
  // name, else the request's defaults; a refused row stops the import, the
  // rows added so far staying.
  void Importar(const TImportarCSVList& linhas);
  // "&Importar CSV": the file chosen by the person, parsed whole, then imported.
  void ImportarCSV();

  // "&OK": every row with an account, the total equal to V (no rows: the
  // notice for titles), then in one transaction the rows, the source's
  // `borateio` and, with rows, the clearing of the source's and its items'
  // accounts; without rows an item takes back its header's accounts. A
  // refusal or a failed write leaves everything pending and nothing written.
  void Confirmar();

  // The source column of the rows ("cd" + table).
  std::string campoOrigem() const { return "cd" + parametro_.tabela; }

 private:
  void verificarNivel();
  void abrir();
  void instalarRegras();
  void novaLinha(const std::string& nuplconta, const std::string& nucntcusto, std::int32_t cdfuncionario,
                 core::Currency vlrateio, double qthora);

  platform::db::Connection& con_;
  TrateioParametro parametro_;
  core::Currency valor_;
  std::string caption_ = "Valor";
  std::unique_ptr<platform::db::Query> qry_;
};

}  // namespace orvane::accounting
