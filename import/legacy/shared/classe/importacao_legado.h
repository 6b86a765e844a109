#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/datetime.h"
#include "core/interaction.h"
#include "persistence/model/firedacarraydml.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

namespace orvane::import {

// Where a legacy database on a server is, and the account that reads it. Asked
// for every run and kept only while the source is opened: the password is never
// written anywhere, logged or shown.
struct TOrigemServidor {
  std::string servidor = "127.0.0.1";
  std::string banco;
  std::string usuario = "SYSDBA";
  std::string senha;
};

// How the source on a server is asked: the screens install a form with the four
// fields (server and user filled in beforehand); without one the person is
// asked box by box ("Servidor", "Banco de Dados", "Usuário", "Senha"). Nullopt
// ends the run without a word.
using PerguntaOrigem = std::function<std::optional<TOrigemServidor>(core::Interaction&)>;
void setPerguntaOrigem(PerguntaOrigem pergunta);
std::optional<TOrigemServidor> PerguntarOrigemServidor(core::Interaction& pessoa);

// The dates an import asks: a period (both dates offered filled in) and one
// date with its proposed value. The screens install their date dialogs;
// without them the person types "dd/mm/aaaa" (an empty answer keeps what was
// offered). False when the person cancels.
using PerguntaPeriodo = std::function<bool(core::Date& inicio, core::Date& fim, const std::string& titulo)>;
using PerguntaData = std::function<bool(core::Date& data, const std::string& titulo, const std::string& rotulo)>;
void setPerguntasData(PerguntaPeriodo periodo, PerguntaData data);
bool PerguntarPeriodo(core::Interaction& pessoa, core::Date& inicio, core::Date& fim, const std::string& titulo);
bool PerguntarData(core::Interaction& pessoa, core::Date& data, const std::string& titulo, const std::string& rotulo);

// The run of one legacy import: the source connection (its own, read only; never
// the session's), the progress strip, and one transaction on the company
// database in which every deletion and write of the run is made, committed by
// Concluir: a run that fails or is given up leaves the company as it was.
// A whole number of the source bound for a 32-bit column: one beyond that range (it
// would wrap into another code) refuses the run, naming the column.
std::int32_t Int32DaFonte(std::int64_t valor, std::string_view coluna);

class TImportacaoLegado {
 public:
  explicit TImportacaoLegado(std::string titulo, int barras = 2);
  virtual ~TImportacaoLegado();
  TImportacaoLegado(const TImportacaoLegado&) = delete;
  TImportacaoLegado& operator=(const TImportacaoLegado&) = delete;

  // The source on a server, as the person says ("Conectar" on the strip). False,
  // without connecting and without a message, when the server or the database
  // is left empty or the question cancelled. `semGatilhos`: the source's own
  // database triggers do not run for this attachment.
  bool ConectarServidor(bool semGatilhos = false);
  // The source as a file chosen on the company's server, read with the company
  // database's account. Cancelling raises "Não foi possível realizar a leitura
  // do arquivo."; an empty name answers false.
  bool ConectarArquivo();
  void AbrirArquivo(const std::filesystem::path& arquivo);

  platform::db::Connection& origem() { return origem_; }
  // Every row of a statement on the source.
  std::unique_ptr<platform::db::Query> Ler(const std::string& sql, const platform::db::Params& params = {});

  // The run's transaction on the company database (begun on first use).
  platform::db::Transaction& destino();
  void Concluir();
  // Gives the run's writes up (rolled back).
  void Desfazer();

  // The strip: `total` rows of a table, each step "Registro i de n - texto".
  // Starting a table on a bar clears the bars below it (the items of the
  // document before).
  void Iniciar(int total, std::string texto, int barra = 0);
  void Avancar(int barra = 0);
  void Avancar(int barra, std::string texto);
  void Passo(std::string_view texto, int barra = 0);
  // The texts of bar `barra` in the fixed-pitch font `familia` (texts padded
  // to one width line up).
  void FonteFixa(int barra, std::string familia);
  // Where the run stands: "Registro i de n - texto" of each bar in use.
  std::string Onde() const;

  // Runs the steps of an import. A source that does not fit what the import
  // reads (a column it lacks, a value that is no number or date, a number too
  // large for its column) refuses the whole run: the message names the row
  // where it stood, and the run's transaction, not committed, is given up;
  // `desfeito` closes the message (an import run step by step says only the
  // step was given up).
  void Executar(const std::function<void()>& passos, const char* desfeito = "nada foi gravado.");

  // Deletes the session company's rows of the table (and the further condition,
  // bound parameters), inside the run; the rows deleted. The codes of a
  // register (customers, suppliers, products, units and the like) deleted
  // whole are kept: a run that ends without one of them that a row of the
  // company still names (an order, an invoice, a title, a stock move) is
  // refused, naming the record and the table (ConferirVinculos).
  std::int64_t ExcluirDaEmpresa(const std::string& tabela, const std::string& condicao = {},
                                const platform::db::Params& params = {});
  // A new record of a batch, read at the row where the run stands (Onde): a
  // text of it too long for its column is refused naming that row.
  template <class L>
  auto* Novo(L& lista) {
    auto* r = lista.New();
    lidoEm_[r] = Onde();
    return r;
  }
  // A batch of records of the run; a text of the source longer than its
  // column refuses the run before the batch is sent, naming the record, the
  // column and the row it was read at (ConferirTextos, Novo).
  template <class L>
  void Inserir(const L& lista) {
    for (const auto& r : lista.items) ConferirNaLinha(*r);
    if (lista.Count() > 0) try {
        persistence::TModelFiredacArrayDML::Insert(destino(), lista);
      } catch (const platform::db::DbError& e) {
        LoteRecusado(e, Registros(lista));
      }
    for (const auto& r : lista.items) lidoEm_.erase(r.get());
  }
  template <class L>
  void Atualizar(const L& lista) {
    for (const auto& r : lista.items) ConferirNaLinha(*r);
    if (lista.Count() > 0) try {
        persistence::TModelFiredacArrayDML::Update(destino(), lista);
      } catch (const platform::db::DbError& e) {
        LoteRecusado(e, Registros(lista));
      }
    for (const auto& r : lista.items) lidoEm_.erase(r.get());
  }
  // Every text of the record fits its column of the company database: one
  // that does not (a legacy column wider than ours) refuses the run, naming
  // the table, the column, the record's key and the text, before it is sent.
  void ConferirTextos(const persistence::TPersistentObject& registro);
  // A new code of the table's generator.
  std::int32_t NovoCodigo(const std::string& tabela);
  // The server's time, read once per run.
  core::DateTime Agora();

  // The state code of an abbreviation (trimmed, upper case): 0 when unknown.
  std::int32_t Estado(const std::string& sguf);
  // The municipality of the state (0: any state, the first by code) whose name
  // is the text trimmed and in upper case; 0 when none.
  std::int32_t Municipio(std::int32_t cduf, const std::string& nome);
  bool MunicipioExiste(std::int32_t cdmunicipio);
  // The item type of the fiscal files ("00" to "99") a source text names: a
  // single digit is the type it stands for ("7" is "07"), blank is none; a
  // code of no item type refuses the run.
  std::string TipoItem(const std::string& texto);
  // A row of the run names a record of the company's `tabela` (key
  // cd<tabela>: imported before in this run or already there); one the
  // company lacks refuses the run: "<nome> <codigo> não está cadastrado.".
  void Cadastrado(const std::string& tabela, const std::string& nome, std::int64_t codigo);
  // The company unit of that name (upper case), made in the run when the
  // company has none; 0 for a blank name.
  std::int32_t Unidade(const std::string& nome);

  core::Interaction& pessoa();

 private:
  struct Barra {
    int total = 0;
    int posicao = 0;
    std::string texto;
  };
  std::string titulo_;
  int barras_;
  platform::db::Connection origem_;
  std::unique_ptr<core::Progress> pgb_;
  std::vector<std::pair<int, std::string>> fontes_;
  core::Progress& progresso();
  std::unique_ptr<platform::db::Transaction> destino_;
  Barra barra_[3];
  core::DateTime agora_;
  std::map<std::string, std::int64_t> unidades_;
  // The codes of the registers deleted whole in the run, by table.
  std::map<std::string, std::set<std::int64_t>> excluidos_;
  // Refuses the run when a code deleted from a register and not imported
  // again is still named by a row of the company.
  void ConferirVinculos();
  // ConferirTextos, its refusal naming the row the record was read at.
  void ConferirNaLinha(const persistence::TPersistentObject& registro);
  template <class L>
  static std::vector<const persistence::TPersistentObject*> Registros(const L& lista) {
    std::vector<const persistence::TPersistentObject*> v;
    v.reserve(lista.items.size());
    for (const auto& r : lista.items) v.push_back(r.get());
    return v;
  }
  // Called while the server's refusal of a batch is handled: passes on the
  // data layer's own errors and a lost connection, and refuses the run at the
  // row the record the server names (its key) was read at.
  [[noreturn]] void LoteRecusado(const platform::db::DbError& erro,
                                 const std::vector<const persistence::TPersistentObject*>& registros);
  // Where each record made by Novo and not yet written was read. The keys
  // are only compared, never followed.
  std::map<const persistence::TPersistentObject*, std::string> lidoEm_;
  // The character widths of the text columns, by table.
  std::map<std::string, std::map<std::string, std::size_t>> larguras_;
};

}  // namespace orvane::import
