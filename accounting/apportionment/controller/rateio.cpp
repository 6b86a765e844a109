/*
 * Splits the value of an invoice, an invoice item or a bill into `rateio` rows, each with its
 * account, cost centre and employee. `Preparar` comes first: it refuses a document already split
 * at another level and opens `qry_`, which the other steps work on. Rows then come from a stored
 * type, a CSV file or typing, and the field rules turn level codes into codes and names. They stay
 * in the query's cache until `Confirmar` compares their total with the rounded source value and
 * writes them, together with the changes to the source document, in one transaction.
 */
#include "accounting/apportionment/controller/rateio.h"

#include <cmath>
#include <stdexcept>

#include "accounting/accounts/model/plconta.h"
#include "accounting/apportionment/orm/tprateio.h"
#include "accounting/costcentres/controller/cntcusto.h"
#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::accounting {

namespace db = platform::db;
using persistence::TGetSQL;

namespace {

// Read from the session at each use, so every query here works on the company current at that
// moment.
std::int64_t empresa() { return persistence::session().cdempresa(); }
core::Interaction& person() { return persistence::session().interaction(); }

// The result points into the session object and is not owned by the caller. It is null when there
// is no session, and the callers then treat the company's switches as off.
const masterdata::TEmpresa* dadosEmpresa() {
  const app::TSessao* s = app::TSessao::instance();
  return s ? &s->empresa : nullptr;
}

bool vazio(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }

// The source row's columns as texts (dates dd/mm/yyyy); empty when there is no such row.
std::vector<std::string> lerLinha(db::Connection& con, const std::string& sql, const db::Params& p,
                                  std::size_t colunas) {
  // Reads the first row only. The parameters are set before the open because the statement needs
  // them to run.
  db::Query q(con);
  q.setSql(sql);
  for (const auto& [nome, valor] : p.items()) q.setParam(nome, valor);
  q.open();
  std::vector<std::string> out;
  // An empty vector means that there is no row, whereas a row with null columns gives empty
  // strings. Callers rely on the difference: they test `empty()` first and only then index into
  // the result.
  if (q.isEmpty()) return out;
  for (std::size_t i = 0; i < colunas; ++i) {
    db::Field f = q.field(static_cast<int>(i));
    out.push_back(f.isNull() ? std::string() : f.asString());
  }
  return out;
}

// Whether the company has a `rateio` row whose `coluna` is one of the values
// the sub-select gives (or equals `:v`).
bool existeRateio(const std::string& coluna, const std::string& valores, const db::Params& p) {
  // The caller's parameters are copied so that the company can be added as `:e`, which the
  // sub-selects use as well. `coluna` and `valores` are joined into the text unchecked, so they
  // must remain fixed strings from the code. The `in (...)` form serves both cases: a sub-select
  // with many codes, or the single `:v`.
  db::Params q = p;
  q.add("e", empresa());
  return TGetSQL::getInt("select count(*) from rateio where cdempresa=:e and " + coluna + " in (" + valores + ")",
                         q) > 0;
}

// One conflicting level: the rows already apportioned there and the text shown.
struct Conflito {
  // Names the column of `rateio` to search. The three members point at string literals, so a
  // Conflito can be copied freely and owns nothing.
  const char* coluna;
  const char* valores;  // a sub-select (company :e, key :v) or ":v"
  const char* mensagem;
};

// Code 0 means that the item has no product, so no query is made; a missing product gives an empty
// name as well.
std::string produto(db::Connection& con, std::int64_t cdproduto) {
  if (cdproduto == 0) return {};
  const auto l = lerLinha(con, "select nmproduto from produto where cdempresa=:e and cdproduto=:p",
                          {{"e", empresa()}, {"p", cdproduto}}, 1);
  return l.empty() ? std::string() : l[0];
}

}  // namespace

// ---------------------------------------------------------------- values

core::Currency ArredondarCentavos(core::Currency valor) {
  // Rounds to whole cents, a half going to the even cent. The raw value counts ten-thousandths:
  // 1.2350 is 12350, which gives 123 cents and a rest of 50, and as 123 is odd it becomes 1.24.
  // With 1.2250 the 122 is even and stays, giving 1.22.
  const std::int64_t raw = valor.raw();
  std::int64_t cent = raw / 100, resto = raw % 100;
  // Division truncates toward zero, so a negative value is first moved to the cent below, which
  // makes the rest positive and lets one rule serve both signs. -1.2350 gives -123 and -50, then
  // -124 and 50, and stays at -1.24.
  if (resto < 0) {
    resto += 100;
    cent -= 1;
  }
  if (resto > 50 || (resto == 50 && (cent % 2 != 0))) cent += 1;
  return core::Currency::fromRaw(cent * 100);
}

core::Currency ParteDoValor(core::Currency valor, double percentual) {
  // In integers: a half cent of the share must be seen as one, which the
  // product in floating point misses (1.09 at 50 % is 54.50000000000001 cents).
  // The percentage is taken with the six decimals it can be typed with.
  if (!std::isfinite(percentual) || std::fabs(percentual) > 1e9)
    throw std::invalid_argument("rateio: percentual fora da faixa");
  // 33.333333 % becomes 33333333. The range test above keeps the scaled number within the 64 bits
  // of `llround`. The product needs 128 bits: 100,000,000.00 at 100 % is 10^12 times 10^8, or
  // 10^20, more than 64 bits hold.
  const auto p = static_cast<__int128>(std::llround(percentual * 1e6));
  // raw is in ten-thousandths; the share in cents is raw * p / (10^4 * 10^6).
  const __int128 num = static_cast<__int128>(valor.raw()) * p;
  const __int128 den = static_cast<__int128>(10000) * 1000000;
  // The same rounding as in `ArredondarCentavos`, on the exact fraction. For 1.09 at 50 %, 10900
  // times 50000000 divided by 10^10 leaves 54 and exactly one half; 54 is even, so the share is
  // 0.54.
  __int128 q = num / den, r = num % den;
  if (r < 0) {
    r += den;
    q -= 1;
  }
  if (2 * r > den || (2 * r == den && q % 2 != 0)) q += 1;
  return core::Currency::fromRaw(static_cast<std::int64_t>(q) * 100);
}

// ---------------------------------------------------------------- the dialog's rules

TControllerRateio::TControllerRateio(db::Connection& connection, TrateioParametro parametro)
    : con_(connection), parametro_(std::move(parametro)), valor_(ArredondarCentavos(parametro_.valor)) {
  // Checked at once because the table name is later joined into SQL, and because `verificarNivel`
  // treats whatever is not a bill or an invoice as an invoice item. A new source needs an entry
  // here and a branch there.
  static const char* const fontes[] = {"saida", "itsaida", "duplicata", "entrada", "itentrada", "autpagto"};
  bool conhecida = false;
  for (const char* f : fontes) conhecida = conhecida || parametro_.tabela == f;
  if (!conhecida) throw std::invalid_argument("rateio: tabela de origem desconhecida: " + parametro_.tabela);
}

TControllerRateio::~TControllerRateio() = default;

// Without a session, or with any value other than "S", the column stays hidden.
bool TControllerRateio::mostrarCentroCusto() const {
  const auto* e = dadosEmpresa();
  return e && e->bocntcusto == "S";
}

bool TControllerRateio::mostrarFuncionario() const {
  const auto* e = dadosEmpresa();
  return e && e->boplcontarateiofuncionario == "S";
}

// The conflict check runs before the query is opened, so a refused document raises its message
// with no rows loaded.
void TControllerRateio::Preparar() {
  verificarNivel();
  abrir();
}

// One purchase or sale can be split on the invoice, on its items or on its bills, but on only one
// of these levels, or the same value would be counted twice. Each branch reads the source row for
// the caption, finds the invoice code `v` and lists the other two levels. A source row that does
// not exist ends the check without an error and leaves the caption as it was.
void TControllerRateio::verificarNivel() {
  const std::string& t = parametro_.tabela;
  const db::Params chave{{"e", empresa()}, {"c", std::int64_t{parametro_.codigo}}};
  std::vector<Conflito> conflitos;
  std::int64_t v = 0;
  if (t == "autpagto" || t == "duplicata") {
    const bool pagar = t == "autpagto";
    const auto l = lerLinha(con_,
                            pagar ? "select nuautpagto, dtemissao, cdentrada from autpagto where cdempresa=:e and "
                                    "cdautpagto=:c"
                                  : "select nuduplicata, dtemissao, cdsaida from duplicata where cdempresa=:e and "
                                    "cdduplicata=:c",
                            chave, 3);
    if (l.empty()) return;
    caption_ = std::string(pagar ? "Contas a Pagar " : "Contas a Receber ") + l[0] + " - Emissão " + l[1];
    // A bill entered without an invoice has no code here. `v` is then 0 and nothing can conflict
    // with it, so the method returns with just the caption set. The same happens when the invoice
    // named by the bill no longer exists.
    v = l[2].empty() ? 0 : core::parseInt64(l[2]);
    const bool existe =
        v != 0 && TGetSQL::getInt(pagar ? "select count(*) from entrada where cdempresa=:e and cdentrada=:v"
                                        : "select count(*) from saida where cdempresa=:e and cdsaida=:v",
                                  {{"e", empresa()}, {"v", v}}) > 0;
    if (!existe) return;
    if (pagar)
      conflitos = {{"cdentrada", ":v",
                    "Não é possível fazer o rateio pelo contas a pagar porque já está feito pelo nota fiscal de compra."},
                   {"cditentrada", "select cditentrada from itentrada where cdempresa=:e and cdentrada=:v",
                    "Não é possível fazer o rateio pelo contas a pagar porque já está feito pelo item da nota fiscal "
                    "de compra."}};
    else
      conflitos = {{"cdsaida", ":v",
                    "Não é possível fazer o rateio pelo contas a receber porque já está feito pelo nota fiscal."},
                   {"cditsaida", "select cditsaida from itsaida where cdempresa=:e and cdsaida=:v",
                    "Não é possível fazer o rateio pelo contas a receber porque já está feito pelo item da nota "
                    "fiscal."}};
  } else if (t == "entrada" || t == "saida") {
    // The invoice is its own key, so `v` is its code, and the sub-selects reach down to its bills
    // and its items.
    const bool compra = t == "entrada";
    const auto l = lerLinha(con_,
                            compra ? "select nuentrada, dtemissao from entrada where cdempresa=:e and cdentrada=:c"
                                   : "select nusaida, dtemissao from saida where cdempresa=:e and cdsaida=:c",
                            chave, 2);
    if (l.empty()) return;
    caption_ = std::string(compra ? "Compra " : "Nota Fiscal ") + l[0] + " - Emissão " + l[1];
    v = parametro_.codigo;
    if (compra)
      conflitos = {{"cdautpagto", "select cdautpagto from autpagto where cdempresa=:e and cdentrada=:v",
                    "Não é possível fazer o rateio pela nota fiscal de compra porque já está feito pelo contas a "
                    "pagar da nota fiscal de compra."},
                   {"cditentrada", "select cditentrada from itentrada where cdempresa=:e and cdentrada=:v",
                    "Não é possível fazer o rateio pela nota fiscal de compra porque já está feito pelo item da nota "
                    "fiscal de compra."}};
    else
      conflitos = {{"cdduplicata", "select cdduplicata from duplicata where cdempresa=:e and cdsaida=:v",
                    "Não é possível fazer o rateio pela nota fiscal porque já está feito pelo contas a receber da "
                    "nota fiscal."},
                   {"cditsaida", "select cditsaida from itsaida where cdempresa=:e and cdsaida=:v",
                    "Não é possível fazer o rateio pela nota fiscal porque já está feito pelo item da nota fiscal."}};
  } else {
    // For item 70 of purchase 15, `v` is 15: rows on purchase 15 itself and on any of its bills
    // are conflicts. Rows on the other items of the same purchase are not, since each item is
    // split by itself.
    const bool compra = t == "itentrada";
    const auto l = lerLinha(con_,
                            compra ? "select cddigitado, cdproduto, cdentrada from itentrada where cdempresa=:e and "
                                     "cditentrada=:c"
                                   : "select cddigitado, cdproduto, cdsaida from itsaida where cdempresa=:e and "
                                     "cditsaida=:c",
                            chave, 3);
    if (l.empty()) return;
    caption_ = "Produto " + l[0] + " - " + produto(con_, l[1].empty() ? 0 : core::parseInt64(l[1]));
    v = l[2].empty() ? 0 : core::parseInt64(l[2]);
    if (compra)
      conflitos = {{"cdentrada", ":v",
                    "Não é possível fazer o rateio pelo item da nota fiscal de compra porque já está feito pela nota "
                    "fiscal de compra."},
                   {"cdautpagto", "select cdautpagto from autpagto where cdempresa=:e and cdentrada=:v",
                    "Não é possível fazer o rateio pelo item da nota fiscal de compra porque já está feito pelo "
                    "contas a pagar da nota fiscal de compra."}};
    else
      conflitos = {{"cdsaida", ":v",
                    "Não é possível fazer o rateio pelo item da nota fiscal porque já está feito pela nota fiscal."},
                   {"cdduplicata", "select cdduplicata from duplicata where cdempresa=:e and cdsaida=:v",
                    "Não é possível fazer o rateio pelo item da nota fiscal porque já está feito pelo contas a "
                    "receber da nota fiscal."}};
  }
  // The first conflict found ends the check, so the order of each list decides which message is
  // shown when both levels have rows.
  for (const Conflito& c : conflitos)
    if (existeRateio(c.coluna, c.valores, {{"v", v}})) throw core::ValidationError(c.mensagem);
}

// The outer joins only bring in names to show, and they keep rows that have no employee or cost
// centre. The text is completed with the column that links `rateio` to the source, checked as an
// identifier because it cannot be a parameter.
void TControllerRateio::abrir() {
  qry_ = std::make_unique<db::Query>(con_);
  const std::string origem = core::checkSqlIdentifier(campoOrigem());
  qry_->setSql(
      "SELECT R.*, F.NMFUNCIONARIO, P.NMPLCONTA, C.NMCNTCUSTO FROM RATEIO R "
      "LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=R.CDEMPRESA AND F.CDFUNCIONARIO=R.CDFUNCIONARIO "
      "LEFT JOIN PLCONTA P ON P.CDEMPRESA=R.CDEMPRESA AND P.CDPLCONTA=R.CDPLCONTA "
      "LEFT JOIN CNTCUSTO C ON C.CDEMPRESA=R.CDEMPRESA AND C.CDCNTCUSTO=R.CDCNTCUSTO "
      "WHERE R.CDEMPRESA=:CDEMPRESA AND R." +
      core::upperAscii(origem) + "=:CODIGO ORDER BY R.CDRATEIO");
  // Names the table and the key used for writing, as the statement itself reads from four tables.
  qry_->setUpdateTable("rateio", "cdempresa;cdrateio");
  qry_->setParam("CDEMPRESA", empresa());
  qry_->setParam("CODIGO", std::int64_t{parametro_.codigo});
  // From here on inserts, edits and deletes stay in memory, so closing the dialog without
  // `Confirmar` leaves the stored rows as they were.
  qry_->setCachedUpdates(true);
  qry_->open();
  qry_->setDisplayName("nuplconta", "Plano de Contas");
  qry_->setDisplayName("nucntcusto", "Centro de Custo");
  qry_->setDisplayName("cdfuncionario", "Cód Funcionário");
  qry_->setDisplayName("vlrateio", "Valor");
  qry_->setDisplayName("qthora", "Qtd Hora");
  qry_->setRequired("vlrateio", true);
  instalarRegras();
}

// The handlers capture `this` and are kept by `qry_`, so the controller must stay at the same
// address for as long as the query is in use.
void TControllerRateio::instalarRegras() {
  db::Query& q = *qry_;
  q.onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(empresa());
    // The key is drawn when the row is created, not when it is saved.
    ds.field("cdrateio").setInt64(persistence::TGerar::GerarCodigo("rateio"));
    ds.field(campoOrigem()).setInt64(parametro_.codigo);
  };
  q.beforePost = [](db::Dataset& ds) { ui::TRegistro::setUpdate(ds); };
  q.onValidate("nuplconta", [this](db::Field& f) {
    // Emptying the level clears the code and the name too; otherwise the row would keep pointing
    // at the former account. `Confirmar` later refuses a row left without an account.
    if (vazio(*qry_, "nuplconta")) {
      qry_->field("cdplconta").setNull();
      qry_->field("nmplconta").setNull();
      return;
    }
    // The nature from the parameters goes along to the validation of the typed level.
    TModelPlconta::ValidarNuplconta(f, *qry_, parametro_.cdnatureza, {}, true);
  });
  q.onValidate("nucntcusto", [this](db::Field&) {
    if (vazio(*qry_, "nucntcusto")) {
      qry_->field("cdcntcusto").setNull();
      qry_->field("nmcntcusto").setNull();
      return;
    }
    TControllerCntcusto::ValidarNucntcusto(*qry_, {}, true, true);
  });
  // The employee is typed by code, so there is no level to translate. Null or 0 only clears the
  // name, and an unknown code is refused with the field named in the error.
  q.onValidate("cdfuncionario", [this](db::Field& f) {
    if (f.isNull() || f.asInt64() == 0) {
      qry_->field("nmfuncionario").setNull();
      return;
    }
    const auto l = lerLinha(con_, "select nmfuncionario from funcionario where cdempresa=:e and cdfuncionario=:c",
                            {{"e", empresa()}, {"c", f.asInt64()}}, 1);
    if (l.empty()) throw core::ValidationError("Funcionário " + f.asString() + " inexistente.", "cdfuncionario");
    qry_->field("nmfuncionario").setString(l[0]);
  });
}

// Sets the levels and not the codes, because it is the field rules that find the code and the
// name. Empty texts and zeros leave their field unset; the value is always written, even when it
// is zero.
void TControllerRateio::novaLinha(const std::string& nuplconta, const std::string& nucntcusto,
                                  std::int32_t cdfuncionario, core::Currency vlrateio, double qthora) {
  db::Query& q = *qry_;
  q.append();
  try {
    if (!nuplconta.empty()) q.field("nuplconta").setString(nuplconta);
    if (!nucntcusto.empty()) q.field("nucntcusto").setString(nucntcusto);
    if (cdfuncionario != 0) q.field("cdfuncionario").setInteger(cdfuncionario);
    q.field("vlrateio").setCurrency(vlrateio);
    if (qthora != 0) q.field("qthora").setDouble(qthora);
    q.post();
  } catch (...) {
    // A refused field or post must not leave a half-filled row in the grid. The test is needed
    // because the row may no longer be in edit when the error arrives. Rows added earlier stay.
    if (q.editing()) q.cancel();
    throw;
  }
}

// Replaces the current rows by the shares of a stored type. When the type cannot be read it
// returns false before touching anything.
bool TControllerRateio::AplicarTipo(std::int32_t cdtprateio) {
  TTpRateio tipo;
  if (!tipo.LerTudo(cdtprateio)) return false;
  db::Query& q = *qry_;
  if (q.editing()) q.cancel();
  // Going back to the first row each time empties the query whatever the cursor does after a
  // delete. The deletions wait in the cache like other changes.
  while (!q.isEmpty()) {
    q.first();
    q.deleteRecord();
  }
  core::Currency soma;
  for (const auto& item : tipo.ittprateio.items) {
    const core::Currency parte = ParteDoValor(valor_, item->prrateio);
    novaLinha(item->nuplconta, item->nucntcusto, item->cdfuncionario, parte, item->qthora);
    soma += parte;
  }
  // Rounded shares seldom add up exactly, so the last row takes the difference. 100.00 in three
  // parts of 33.333333 % gives 33.33 each, 99.99 together, and the last becomes 33.34. It also
  // takes up percentages that do not reach 100: with 50 % and 40 % the last row goes from 40.00 to
  // 50.00. A type without items leaves no row to correct.
  if (soma != valor_ && !q.isEmpty()) {
    q.last();
    q.edit();
    q.field("vlrateio").setCurrency(q.field("vlrateio").asCurrency() + (valor_ - soma));
    q.post();
  }
  return true;
}

void TControllerRateio::AdicionarTipo() {
  const std::int64_t cd = ui::PesquisarTabela("tprateio");
  // No choice was made in the search, so the rows stay as they are.
  if (cd <= 0) return;
  if (AplicarTipo(static_cast<std::int32_t>(cd))) person().inform("Tipo de Rateio aplicado.");
}

// Adds to the rows already there, unlike `AplicarTipo`, and does not adjust the total, which is
// compared only in `Confirmar`. A line that is refused stops the import, and the lines before it
// remain.
void TControllerRateio::Importar(const TImportarCSVList& linhas) {
  // Goes from the code back to the level, because `novaLinha` expects levels. Without a code it
  // gives an empty text, which leaves the field unset.
  auto nivelDe = [](const std::string& tabela, std::int64_t codigo) -> std::string {
    if (codigo <= 0) return {};
    return TGetSQL::getStr("select nunivel from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c",
                           {{"e", empresa()}, {"c", codigo}});
  };
  // Matches the whole name, trimmed and in capitals. When several items share a name, the lowest
  // code wins, so repeated imports give the same result; a blank name gives 0.
  auto porNome = [](const std::string& tabela, const std::string& nome) -> std::int64_t {
    if (core::trimBlanks(nome).empty()) return 0;
    return TGetSQL::getInt("select first 1 cd" + tabela + " from " + tabela + " where cdempresa=:e and nm" + tabela +
                               "=:n order by cd" + tabela,
                           {{"e", empresa()}, {"n", core::upperLatin(core::trimBlanks(nome))}});
  };
  for (const auto& l : linhas.items) {
    std::int64_t conta = porNome("plconta", l->nmplconta);
    // An unknown or blank account falls back to the one in the parameters, as does the cost centre
    // below. The employee has no such default and is left unset.
    if (conta == 0) conta = parametro_.cdplconta;
    std::int64_t centro = porNome("cntcusto", l->nmcntcusto);
    if (centro == 0) centro = parametro_.cdcntcusto;
    const std::int64_t funcionario = porNome("funcionario", l->nmfuncionario);
    // A value of more than two decimals is kept in cents as the shares are.
    novaLinha(nivelDe("plconta", conta), nivelDe("cntcusto", centro), static_cast<std::int32_t>(funcionario),
              ArredondarCentavos(l->valor), 0);
  }
}

void TControllerRateio::ImportarCSV() {
  TImportarCSVList linhas;
  if (!linhas.Ler(person())) return;
  Importar(linhas);
}

// Works in two stages: first it checks the rows in memory, where an error leaves the database
// untouched, then it writes everything in one transaction. Having no rows is valid and means that
// the apportionment is removed.
void TControllerRateio::Confirmar() {
  db::Query& q = *qry_;
  q.checkBrowseMode();
  core::Currency soma;
  // The walk below moves the cursor, so the user's place is kept and restored once all rows have
  // passed.
  const db::Bookmark volta = q.bookmark();
  for (q.first(); !q.eof(); q.next()) {
    // The cursor stays on the first row without an account.
    if (q.field("cdplconta").isNull() || q.field("cdplconta").asInt64() == 0)
      throw core::ValidationError("Plano de Contas é um campo obrigatório.", "nuplconta");
    soma += q.field("vlrateio").asCurrency();
  }
  if (volta != db::kNoBookmark) q.gotoBookmark(volta);
  const bool comLinhas = !q.isEmpty();
  const std::string& t = parametro_.tabela;
  // Only a notice; the removal goes on. Bills are told because, unlike invoice items, they do not
  // get an account back from another record further down.
  if (!comLinhas && (t == "duplicata" || t == "autpagto"))
    person().inform("Para zerar o rateio é necessário selecionar o plano de contas para o documento.");
  // An exact comparison works because Currency counts in whole units: 99.99 against 100.00 is
  // refused. It is skipped without rows, where the sum is 0.
  if (comLinhas && soma != valor_) throw core::ValidationError("Total do Rateio está diferente do valor de origem.");

  const std::string origem = core::checkSqlIdentifier(campoOrigem());
  core::checkSqlIdentifier(t);
  const db::Params chave{{"e", empresa()}, {"c", std::int64_t{parametro_.codigo}}};
  const char* const limpar = "cdplconta=null, nuplconta=null, cdcntcusto=null, nucntcusto=null";
  db::Transaction tr(con_);
  // Writes the cached rows inside this transaction, so they stand or fall together with the
  // changes to the source document below.
  q.applyInsertsUpdates(tr);
  q.applyDeletes(tr);
  // Records on the source document whether it is split, so the flag and the rows change together.
  tr.execute("update " + t + " set borateio=:b where cdempresa=:e and " + origem + "=:c",
             {{"b", std::string(comLinhas ? "S" : "N")}, {"e", empresa()}, {"c", std::int64_t{parametro_.codigo}}});
  if (!comLinhas && (t == "itsaida" || t == "itentrada")) {
    // The item takes back what its header names.
    const std::string cab = t == "itsaida" ? "saida" : "entrada";
    // Finds the item's invoice through the column that both tables share, `cdsaida` or
    // `cdentrada`.
    db::Statement st(tr, "select h.cdplconta, h.nuplconta, h.cdcntcusto, h.nucntcusto from " + cab + " h join " + t +
                             " i on i.cdempresa=h.cdempresa and i.cd" + cab + "=h.cd" + cab +
                             " where i.cdempresa=:e and i." + origem + "=:c");
    st.setAll(chave);
    st.execute();
    std::vector<std::pair<std::string, core::Value>> valores;
    if (st.fetch()) {
      const char* const colunas[] = {"cdplconta", "nuplconta", "cdcntcusto", "nucntcusto"};
      // Even positions are codes and odd ones are level texts. Nulls, blanks and zero codes are
      // skipped so that they do not overwrite what the item holds. With account 12, level 1.02,
      // cost centre 0 and no cost centre level, only the first two columns are set.
      for (int i = 0; i < 4; ++i) {
        if (st.isNull(i)) continue;
        const std::string texto = st.asString(i);
        if (core::trimBlanks(texto).empty() || (i % 2 == 0 && st.asInt64(i) == 0)) continue;
        valores.emplace_back(colunas[i], i % 2 == 0 ? core::Value(st.asInt64(i)) : core::Value(texto));
      }
    }
    st.closeCursor();
    // An invoice that names neither account nor cost centre leaves nothing to set, and an update
    // with an empty list would not be valid SQL.
    if (!valores.empty()) {
      std::string sets;
      db::Params p = chave;
      for (const auto& [coluna, valor] : valores) {
        // Each column name also serves as its parameter name, which works because the names come
        // from the fixed array above and differ from `e` and `c`.
        sets += (sets.empty() ? "" : ", ") + coluna + "=:" + coluna;
        p.add(coluna, valor);
      }
      tr.execute("update " + t + " set " + sets + " where cdempresa=:e and " + origem + "=:c", p);
    }
  }
  if (comLinhas) {
    const auto* e = dadosEmpresa();
    // Once split, the document's own account and cost centre give way to those of the rows. A
    // purchase keeps them when the company's switch is "S". The condition on the two codes avoids
    // rewriting a document that has neither.
    if (!(t == "entrada" && e && e->boentradarateionremover == "S"))
      tr.execute("update " + t + " set " + limpar + " where cdempresa=:e and " + origem +
                     "=:c and (cdplconta is not null or cdcntcusto is not null)",
                 chave);
    // The items of a split invoice lose theirs too, in `itentrada` or `itsaida`. For a purchase
    // this happens whatever the switch above says.
    if (t == "entrada" || t == "saida")
      tr.execute(std::string("update it") + t + " set " + limpar + " where cdempresa=:e and " + origem + "=:c", chave);
  }
  tr.commit();
  // Comes after the commit, so that an error before it leaves the changes pending in the query.
  q.commitUpdates();
}

// Removes the rows of one company that repeat another in all twelve columns, keeping the one with
// the lowest `cdrateio`: of identical rows 5, 8 and 9, only 5 stays. A difference in any of the
// columns keeps both rows.
int ExcluirRateioRepetido(db::Connection& connection, std::int64_t cdempresa) {
  static const char* const kIguais[] = {"cdduplicata", "cdautpagto", "cdentrada", "cdsaida", "cditsaida", "cditentrada",
                                        "cdmovbancario", "cdplconta", "cdcntcusto", "cdfuncionario", "vlrateio", "qthora"};
  std::string sql = "delete from rateio r where r.cdempresa=:e and exists (select 1 from rateio o where "
                    "o.cdempresa=r.cdempresa and o.cdrateio<r.cdrateio";
  // `is not distinct from` takes two nulls as equal. With a plain `=` a null column would never
  // match, and columns such as the employee or the unused source keys can be null.
  for (const char* c : kIguais) sql += std::string(" and o.") + c + " is not distinct from r." + c;
  sql += ")";
  return static_cast<int>(connection.execute(sql, {{"e", cdempresa}}));
}

}  // namespace orvane::accounting
