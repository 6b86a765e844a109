/*
 * Maps the rental tables to record classes and supplies the rules that work on loaded contracts,
 * items, return lines and status lists. Each Meta() builds its column mapping once, and
 * registerRentalRecords hands the mappings to the persistence layer. TLocacao::LerTudo fills a
 * contract with its items and their accessories; the calculation methods then work in memory on
 * those lists, from item values up to the contract's totals. Most list reads share one query
 * helper that restricts rows to the session's company. Item and contract statuses are plain
 * numbers, and the permission methods decide by them.
 */
#include "services/rental/orm/locacao.h"

#include <cmath>
#include <stdexcept>

#include "core/arredondamento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::services {

using namespace persistence;
namespace db = platform::db;

namespace {
// Builds the mapping of a record that inherits the columns of TRegistroOrvane. The lambda lets the
// persistence layer create an empty R without knowing its type.
template <class R>
RecordMeta metaDe(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
// Same as metaDe, but with TPersistentObject as the parent mapping, so a table using it gets
// nothing from TRegistroOrvane and must list its own key columns in full.
template <class R>
RecordMeta metaSimples(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<R>(); });
}

// Read from the session on every call and not kept, so each query uses the company current at that
// moment.
std::int64_t empresa() { return session().cdempresa(); }

// Flags are stored as text: exactly "S" is yes, and anything else, an empty value or a lower-case
// "s" included, is no.
bool flag(const std::string& s) { return s == "S"; }

// Shared body of the Ler methods that filter by one column. The record type, and through it the
// table name, comes from the list's element type; the decltype expression is never evaluated, so
// an empty list is fine. The fixed ordering matters to callers that depend on position, such as
// the choice of the last period.
template <class L>
bool lerPorColuna(L& lista, const std::string& coluna, std::int64_t codigo, const std::string& ordem) {
  using R = std::remove_reference_t<decltype(*lista.items.front())>;
  return lista.LerSql("select * from " + R::Meta().table() + " where cdempresa = :e and " + coluna + " = :c order by " +
                          ordem,
                      {{"e", empresa()}, {"c", codigo}});
}

// Adds up one field over a list; an empty list gives zero. All the list totals below go through
// here, so they read the items as they stand in memory and never query the database.
template <class L, class F>
core::Currency somar(const L& lista, F campo) {
  core::Currency total;
  for (const auto& r : lista.items) total += campo(*r);
  return total;
}
}  // namespace

// Divides on the raw ten-thousandths and rounds to the nearest one, halves away from zero. For
// example 100.00 divided by 3 is raw 1000000 / 3, stored as 333333, that is 33.3333. A zero
// divisor throws a ValidationError carrying the caller's message.
core::Currency dividirValor(core::Currency valor, double divisor, const std::string& mensagem) {
  if (divisor == 0) throw core::ValidationError(mensagem);
  const long double q = static_cast<long double>(valor.raw()) / divisor;
  return core::Currency::fromRaw(static_cast<std::int64_t>(std::llround(q)));
}

// Rounds to whole cents, with exact halves going to the even cent. Raw 12350 (1.2350) gives q 123
// and remainder 50; 123 is odd, so the result is 1.24. Raw 12450 gives q 124, already even, and
// also ends as 1.24.
core::Currency arredondarCentavos(core::Currency valor) {
  const std::int64_t r = valor.raw();
  const std::int64_t passo = 100;  // ten-thousandths in a cent
  std::int64_t q = r / passo;
  std::int64_t resto = r % passo;
  // C++ division truncates toward zero, so a negative value leaves a negative remainder. Moving it
  // into 0..99 and lowering q makes the test below work for both signs: raw -12350 becomes q -124
  // with remainder 50, and the tie stays at -1.24.
  if (resto < 0) {
    resto += passo;
    --q;
  }
  if (resto * 2 > passo || (resto * 2 == passo && (q % 2 != 0))) ++q;
  return core::Currency::fromRaw(q * passo);
}

// ---- mappings

const RecordMeta& TTpLocacao::Meta() {
  // A function-local static: the mapping is built on the first call and the same object is
  // returned from then on, so references to it stay valid. The other Meta() methods follow the
  // same pattern.
  static const RecordMeta m = [] {
    using R = TTpLocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtplocacao, "cdtplocacao", Pk));
    c.push_back(col(&R::nmtplocacao, "nmtplocacao"));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdtpcliente, "cdtpcliente", FK));
    c.push_back(col(&R::nudias, "nudias"));
    c.push_back(col(&R::nudiainicial, "nudiainicial"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::bonmacessorio, "bonmacessorio"));
    c.push_back(col(&R::bodtprevista, "bodtprevista"));
    c.push_back(col(&R::boentregaparcial, "boentregaparcial"));
    c.push_back(col(&R::borenovarcontrato, "borenovarcontrato"));
    c.push_back(col(&R::boassociarfuncionariotroca, "boassociarfuncionariotroca"));
    c.push_back(col(&R::bousuarioentregue, "bousuarioentregue"));
    c.push_back(col(&R::boentregue, "boentregue"));
    c.push_back(col(&R::borecebido, "borecebido"));
    c.push_back(col(&R::booperador, "booperador"));
    c.push_back(col(&R::boacessorio, "boacessorio"));
    c.push_back(col(&R::bovlunitariozerado, "bovlunitariozerado"));
    c.push_back(col(&R::bodiaria, "bodiaria"));
    c.push_back(col(&R::bodiamenos, "bodiamenos"));
    c.push_back(col(&R::borepresentante, "borepresentante"));
    c.push_back(col(&R::boperiodicidade, "boperiodicidade"));
    c.push_back(col(&R::bonurevisao, "bonurevisao"));
    return metaDe<R>("tplocacao", std::move(c));
  }();
  return m;
}

// Built on TPersistentObject, and with no company column in its list, unlike the period, item and
// contract tables that lerPorColuna filters by company.
const RecordMeta& TStLocacao::Meta() {
  static const RecordMeta m = [] {
    using R = TStLocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdstlocacao, "cdstlocacao", Pk));
    c.push_back(col(&R::nmstlocacao, "nmstlocacao"));
    c.push_back(col(&R::nucor, "nucor"));
    c.push_back(col(&R::bonovo, "bonovo"));
    c.push_back(col(&R::boalterar, "boalterar"));
    c.push_back(col(&R::boexcluir, "boexcluir"));
    c.push_back(col(&R::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&R::bogerarsaida, "bogerarsaida"));
    return metaSimples<R>("stlocacao", std::move(c));
  }();
  return m;
}

const RecordMeta& TLocacaoPeriodo::Meta() {
  static const RecordMeta m = [] {
    using R = TLocacaoPeriodo;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdlocacaoperiodo, "cdlocacaoperiodo", Pk));
    c.push_back(col(&R::cditlocacao, "cditlocacao", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::dtinicio, "dtinicio"));
    c.push_back(col(&R::dtprevista, "dtprevista"));
    c.push_back(col(&R::nudias, "nudias"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vllocacao, "vllocacao"));
    c.push_back(col(&R::vlequipamento, "vlequipamento"));
    return metaDe<R>("locacaoperiodo", std::move(c));
  }();
  return m;
}

// One returned line of a rental item, with its own quantity, days and values. It points to the
// item through cditlocacao and to the return document, TDevolucaoLocacao, through
// cddevolucaolocacao; the two class names are easy to swap.
const RecordMeta& TLocacaoDevolucao::Meta() {
  static const RecordMeta m = [] {
    using R = TLocacaoDevolucao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdlocacaodevolucao, "cdlocacaodevolucao", Pk));
    c.push_back(col(&R::cditlocacao, "cditlocacao", FK));
    c.push_back(col(&R::cddevolucaolocacao, "cddevolucaolocacao", FK));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::nudias, "nudias"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::dtentrega, "dtentrega"));
    c.push_back(col(&R::hrentrega, "hrentrega"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nfdevolucao, "nfdevolucao"));
    return metaDe<R>("locacaodevolucao", std::move(c));
  }();
  return m;
}

// The return document as a whole: it belongs to the contract (cdlocacao), while the lines of
// TLocacaoDevolucao belong to its items.
const RecordMeta& TDevolucaoLocacao::Meta() {
  static const RecordMeta m = [] {
    using R = TDevolucaoLocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cddevolucaolocacao, "cddevolucaolocacao", Pk));
    c.push_back(col(&R::cdlocacao, "cdlocacao", FK | AObrigatorio));
    c.push_back(col(&R::dtentrega, "dtentrega", AObrigatorio));
    c.push_back(col(&R::hrentrega, "hrentrega", AObrigatorio));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nfdevolucao, "nfdevolucao"));
    return metaDe<R>("devolucaolocacao", std::move(c));
  }();
  return m;
}

// Status history of a rental item; THStLocacao below is the equivalent for the whole contract.
const RecordMeta& Thstitlocacao::Meta() {
  static const RecordMeta m = [] {
    using R = Thstitlocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdhstitlocacao, "cdhstitlocacao", Pk));
    c.push_back(col(&R::cditlocacao, "cditlocacao", FK));
    c.push_back(col(&R::cdstitlocacao, "cdstitlocacao", FK));
    c.push_back(col(&R::dsjustificativa, "dsjustificativa"));
    return metaDe<R>("hstitlocacao", std::move(c));
  }();
  return m;
}

const RecordMeta& THStLocacao::Meta() {
  static const RecordMeta m = [] {
    using R = THStLocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdhstlocacao, "cdhstlocacao", Pk));
    c.push_back(col(&R::cdlocacao, "cdlocacao", FK));
    c.push_back(col(&R::cdstlocacao, "cdstlocacao", FK));
    c.push_back(col(&R::dsjustificativa, "dsjustificativa"));
    return metaDe<R>("hstlocacao", std::move(c));
  }();
  return m;
}

// An accessory names both its item and the contract, so a change of contract code has to reach
// cdlocacao here as well as in the items.
const RecordMeta& TItLocacaoAcessorio::Meta() {
  static const RecordMeta m = [] {
    using R = TItLocacaoAcessorio;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditlocacaoacessorio, "cditlocacaoacessorio", Pk));
    c.push_back(col(&R::cditlocacao, "cditlocacao", FK | AObrigatorio));
    c.push_back(col(&R::cdlocacao, "cdlocacao", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdstitlocacaoacessorio, "cdstitlocacaoacessorio", FK | AObrigatorio));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::nmitlocacaoacessorio, "nmitlocacaoacessorio"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vlitlocacaoacessorio, "vlitlocacaoacessorio", AObrigatorio));
    return metaDe<R>("itlocacaoacessorio", std::move(c));
  }();
  return m;
}

const RecordMeta& Thlocacaoequipamento::Meta() {
  static const RecordMeta m = [] {
    using R = Thlocacaoequipamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdhlocacaoequipamento, "cdhlocacaoequipamento", Pk));
    c.push_back(col(&R::cditlocacao, "cditlocacao", FK | AObrigatorio));
    c.push_back(col(&R::cdequipamento, "cdequipamento", FK | AObrigatorio));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::dthistorico, "dthistorico", AObrigatorio));
    c.push_back(col(&R::hrhistorico, "hrhistorico", AObrigatorio));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    return metaDe<R>("hlocacaoequipamento", std::move(c));
  }();
  return m;
}

const RecordMeta& Tlocacaorevisao::Meta() {
  static const RecordMeta m = [] {
    using R = Tlocacaorevisao;
    std::vector<std::unique_ptr<Column>> c;
    // The company is declared as part of the key here because this mapping does not have
    // TRegistroOrvane as its parent.
    c.push_back(col(&R::cdempresa, "cdempresa", Pk));
    c.push_back(col(&R::cdlocacaorevisao, "cdlocacaorevisao", Pk));
    c.push_back(col(&R::cdlocacao, "cdlocacao", FK | AObrigatorio));
    c.push_back(col(&R::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&R::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&R::tsrevisao, "tsrevisao", AObrigatorio));
    c.push_back(col(&R::nurevisao, "nurevisao", AObrigatorio));
    c.push_back(col(&R::dsrevisao, "dsrevisao", AObrigatorio));
    return metaSimples<R>("locacaorevisao", std::move(c));
  }();
  return m;
}

// The key joins equipment type and number of days, so one type can hold a different price for each
// rental length.
const RecordMeta& TTpEquipamentoPreco::Meta() {
  static const RecordMeta m = [] {
    using R = TTpEquipamentoPreco;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", Pk));
    c.push_back(col(&R::nudias, "nudias", Pk));
    c.push_back(col(&R::vlpreco, "vlpreco"));
    return metaDe<R>("tpequipamentopreco", std::move(c));
  }();
  return m;
}

// The money columns are filled at different stages: vlacessorio, vltotal and vlunitarioequipamento
// come from the Calcular methods below, while vldesconto and prdesconto may be overwritten by
// RatearPRDesconto when the discount is given on the contract.
const RecordMeta& TItLocacao::Meta() {
  static const RecordMeta m = [] {
    using R = TItLocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditlocacao, "cditlocacao", Pk));
    c.push_back(col(&R::cdlocacao, "cdlocacao", FK | AObrigatorio));
    c.push_back(col(&R::cditlocacaoanterior, "cditlocacaoanterior", FK));
    c.push_back(col(&R::cdstitlocacao, "cdstitlocacao", FK | AObrigatorio));
    c.push_back(col(&R::cdequipamento, "cdequipamento", FK));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&R::nucntcusto, "nucntcusto"));
    c.push_back(col(&R::cdplconta, "cdplconta", FK));
    c.push_back(col(&R::nuplconta, "nuplconta"));
    c.push_back(col(&R::cdperiodicidade, "cdperiodicidade", FK));
    c.push_back(col(&R::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&R::qtsaldo, "qtsaldo", AObrigatorio));
    c.push_back(col(&R::qtdevolvido, "qtdevolvido"));
    c.push_back(col(&R::qtsaida, "qtsaida"));
    c.push_back(col(&R::nudias, "nudias", AObrigatorio));
    c.push_back(col(&R::dtinicio, "dtinicio", AObrigatorio));
    c.push_back(col(&R::hrinicio, "hrinicio", AObrigatorio));
    c.push_back(col(&R::dtprevista, "dtprevista"));
    c.push_back(col(&R::dtfinal, "dtfinal"));
    c.push_back(col(&R::hrfinal, "hrfinal"));
    c.push_back(col(&R::vlunitario, "vlunitario", AObrigatorio));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::vlequipamento, "vlequipamento", AObrigatorio));
    c.push_back(col(&R::vlunitarioequipamento, "vlunitarioequipamento"));
    c.push_back(col(&R::vlacessorio, "vlacessorio", AObrigatorio));
    c.push_back(col(&R::vlcaucao, "vlcaucao", AObrigatorio));
    c.push_back(col(&R::vlacrescimo, "vlacrescimo", AObrigatorio));
    c.push_back(col(&R::vlfrete, "vlfrete"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    c.push_back(col(&R::vlrecebido, "vlrecebido", AObrigatorio));
    return metaDe<R>("itlocacao", std::move(c));
  }();
  return m;
}

// The contract's vldesconto, vlequipamento, vlrecebido and vltotal are sums over its items,
// rewritten by CalcularTotal; a value set by hand in one of them lasts only until the next
// calculation, except that vldesconto first serves as the amount to spread.
const RecordMeta& TLocacao::Meta() {
  static const RecordMeta m = [] {
    using R = TLocacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdlocacao, "cdlocacao", Pk));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdclientecoresponsavel, "cdclientecoresponsavel", FK));
    c.push_back(col(&R::cdstlocacao, "cdstlocacao", FK));
    c.push_back(col(&R::cdtplocacao, "cdtplocacao", FK));
    c.push_back(col(&R::cduf, "cduf", FK));
    c.push_back(col(&R::cdmunicipio, "cdmunicipio", FK));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::cdfuncionarioentregue, "cdfuncionarioentregue", FK));
    c.push_back(col(&R::cdoperador, "cdoperador", FK));
    c.push_back(col(&R::cdlocacaoanterior, "cdlocacaoanterior", FK));
    c.push_back(col(&R::cditcontcliente, "cditcontcliente", FK));
    c.push_back(col(&R::cdtpag, "cdtpag", FK));
    c.push_back(col(&R::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&R::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::dtprevista, "dtprevista"));
    c.push_back(col(&R::dtfinal, "dtfinal"));
    c.push_back(col(&R::hrfinal, "hrfinal"));
    c.push_back(col(&R::dsendereco, "dsendereco"));
    c.push_back(col(&R::dsnumero, "dsnumero"));
    c.push_back(col(&R::dscomplemento, "dscomplemento"));
    c.push_back(col(&R::nmbairro, "nmbairro"));
    c.push_back(col(&R::nucep, "nucep"));
    c.push_back(col(&R::nucxpostal, "nucxpostal"));
    c.push_back(col(&R::nmcontato, "nmcontato"));
    c.push_back(col(&R::nufone1, "nufone1"));
    c.push_back(col(&R::nufone2, "nufone2"));
    c.push_back(col(&R::nufone3, "nufone3"));
    c.push_back(col(&R::nufax, "nufax"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nunfsaida, "nunfsaida"));
    c.push_back(col(&R::nunfdevolucao, "nunfdevolucao"));
    c.push_back(col(&R::vlequipamento, "vlequipamento"));
    c.push_back(col(&R::vldesconto, "vldesconto"));
    c.push_back(col(&R::prdesconto, "prdesconto"));
    c.push_back(col(&R::bodescontoitem, "bodescontoitem"));
    c.push_back(col(&R::vlrecebido, "vlrecebido"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::vlbaixa, "vlbaixa"));
    c.push_back(col(&R::vlsaldo, "vlsaldo"));
    c.push_back(col(&R::vldevolucao, "vldevolucao"));
    c.push_back(col(&R::vlabatimento, "vlabatimento"));
    c.push_back(col(&R::vldeducao, "vldeducao"));
    c.push_back(col(&R::cdantigo, "cdantigo"));
    c.push_back(col(&R::nurevisao, "nurevisao"));
    return metaDe<R>("locacao", std::move(c));
  }();
  return m;
}

// ---- records

std::string THStLocacao::Insert(bool boscript) {
  // A code is generated only when none was set, so a caller that already chose one keeps it.
  // TLocacaoPeriodo::Insert keeps the same rule.
  if (cdhstlocacao == 0) cdhstlocacao = TGerar::GerarCodigo("hstlocacao");
  return TRegistroOrvane::Insert(boscript);
}

std::string TLocacaoPeriodo::Insert(bool boscript) {
  if (cdlocacaoperiodo == 0) cdlocacaoperiodo = TGerar::GerarCodigo("locacaoperiodo");
  return TRegistroOrvane::Insert(boscript);
}

// Movement 1 puts the accessory in status 2 and movement 2 puts it back in status 1; any other
// movement leaves the status alone but still saves the row. An accessory that does not exist is
// ignored without an error.
void TItLocacaoAcessorio::AlterarStatus(std::int32_t cditlocacaoacessorio, std::int32_t tpmovimento) {
  TItLocacaoAcessorio a;
  if (!a.Select(empresa(), cditlocacaoacessorio)) return;
  if (tpmovimento == 1)
    a.cdstitlocacaoacessorio = 2;
  else if (tpmovimento == 2)
    a.cdstitlocacaoacessorio = 1;
  a.Update();
}

// Sums the accessories held in memory, so they must be loaded first, as TLocacao::LerTudo does;
// with an unloaded list the value becomes zero.
void TItLocacao::CalcularVlAcessorio() { vlacessorio = itlocacaoacessorio.vlitlocacaoacessorio(); }

// Unit price times quantity only: days, accessories, freight and discount do not enter here.
// CalcularTotal adds or subtracts the amounts that belong in the contract's total.
void TItLocacao::CalcularVlTotal() { vltotal = vlunitario * qtitem; }

// Spreads the item's equipment value over its units, to four decimal places; a quantity of zero
// throws a ValidationError and leaves the old unit value in place.
void TItLocacao::CalcularVlunitarioEquipamento() {
  vlunitarioequipamento = dividirValor(vlequipamento, qtitem, "Quantidade deve ser maior do que zero.");
}

// Only status 2 (closed) has an end date, taken from the server's clock rather than the local
// machine's. Other statuses get an empty date, so assigning the result also clears the end of an
// item that is reopened. ObterHrFinal does the same for the time.
core::Date TItLocacao::ObterDtFinal(std::int32_t status) {
  return status == 2 ? core::Date(session().serverTimestamp()) : core::Date();
}

core::Time TItLocacao::ObterHrFinal(std::int32_t status) {
  return status == 2 ? core::Time(session().serverTimestamp()) : core::Time();
}

// Closed items (2) and those in status 5 cannot take a return, nor can status 1 or an unknown
// number.
bool TItLocacao::PodeDevolver() const {
  switch (cdstitlocacao) {
    case 3: case 4: case 6: case 7: case 8: case 9: return true;
    default: return false;
  }
}

// Differs from PodeDevolver: statuses 2 and 5 allow a return to be deleted though they accept no
// new one, while 4, 8 and 9 accept a return but do not allow deletion. Statuses 3, 6 and 7 allow
// both.
bool TItLocacao::PodeExcluirDevolucao() const {
  switch (cdstitlocacao) {
    case 2: case 3: case 5: case 6: case 7: return true;
    default: return false;
  }
}

// Statuses 3, 7 and 8 can always be renewed; status 4 depends on the company setting, which the
// caller passes in so that this rule needs no database access.
bool TItLocacao::podeRenovar(std::int32_t status, bool renovarContrato) {
  return status == 3 || status == 7 || status == 8 || (status == 4 && renovarContrato);
}

bool TItLocacao::podeRenovar() const {
  // The status test comes first so that the company setting is queried only for status 4, the one
  // case where it changes the answer.
  const bool renovar =
      cdstitlocacao == 4 &&
      TGetSQL::getStr("select bolocacaorenovarcontrato from empresa where cdempresa = :e", {{"e", empresa()}}) == "S";
  return podeRenovar(cdstitlocacao, renovar);
}

// Loads the contract in a read-only transaction of its own; use the other overload when the caller
// already has one open, so that its uncommitted changes are seen.
bool TLocacao::LerTudo(std::int32_t codigo) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  const bool achou = LerTudo(tr, codigo);
  tr.commit();
  return achou;
}

bool TLocacao::LerTudo(db::Transaction& tr, std::int32_t codigo) {
  // Cleared before the lookup so that, when the contract is not found, no items of a previously
  // loaded one remain in this object.
  ItLocacao.Clear();
  if (!Select(tr, empresa(), codigo)) return false;
  ItLocacao.Ler(tr, codigo);
  // Accessories are read with one query per item, in the same transaction. Without this step
  // CalcularVlAcessorio would find empty lists and zero the accessory values.
  for (auto& it : ItLocacao.items)
    it->itlocacaoacessorio.LerSql(tr, "select * from itlocacaoacessorio where cdempresa = :e and cditlocacao = :i "
                                      "order by cditlocacaoacessorio",
                                  {{"e", empresa()}, {"i", it->cditlocacao}});
  if (cdtplocacao != 0) tplocacao.Select(tr, empresa(), cdtplocacao);
  return true;
}

// Items must already hold their own vlacessorio and vltotal, as these are summed and not
// recomputed. With item totals of 100.00 and 50.00, a discount of 15.00, freight of 10.00 and
// nothing else, the contract's total is 145.00. Equipment value, deposit (vlcaucao) and amount
// received stay out of it.
void TLocacao::CalcularTotal() {
  // Must come before the sums: it turns the contract's discount into item discounts, and the next
  // line reads them back. For a contract without items it does nothing, so the contract's discount
  // then becomes zero.
  if (bodescontoitem != "S") ItLocacao.RatearPRDesconto(bodescontoitem, prdesconto, vldesconto);
  vldesconto = ItLocacao.Vldesconto();
  vlequipamento = ItLocacao.vlequipamento();
  vlrecebido = ItLocacao.vlrecebido();
  vltotal = ItLocacao.vlacessorio() + ItLocacao.vlacrescimo() + ItLocacao.vltotal() - vldesconto + ItLocacao.vlfrete();
}

// Returns true only when a new number was saved. The type must ask for revision numbers and the
// user must confirm; in either refusal nothing changes. The type is loaded again when the one in
// memory is not the contract's, as happens after the type was changed.
bool TLocacao::GerarNumeroRevisao() {
  if (tplocacao.cdtplocacao != cdtplocacao && cdtplocacao != 0) tplocacao.Select(empresa(), cdtplocacao);
  if (!flag(tplocacao.bonurevisao)) return false;
  if (!session().interaction().confirm("Gerar número de revisão?")) return false;
  ++nurevisao;
  Update();
  return true;
}

// Of the statuses 1 to 9, only 2 and 5 refuse the exchange; an unknown status refuses it too.
bool TLocacao::BoTrocar() const {
  switch (cdstlocacao) {
    case 1: case 3: case 4: case 6: case 7: case 8: case 9: return true;
    default: return false;
  }
}

// ---- lists

bool TlocacaoperiodoList::Ler(const std::string& coluna, std::int64_t codigo) {
  return lerPorColuna(*this, coluna, codigo, "cdlocacaoperiodo");
}

// The period with the latest start date. On equal dates the later one in the list wins, which
// after Ler is the one with the higher code. Returns 0 when there are no periods.
std::int32_t TlocacaoperiodoList::cdlocacaoperiodoultimo() const {
  const TLocacaoPeriodo* ultimo = nullptr;
  for (const auto& p : items)
    if (!ultimo || !(p->dtinicio < ultimo->dtinicio)) ultimo = p.get();
  return ultimo ? ultimo->cdlocacaoperiodo : 0;
}

// Index of the entry just before the last: 5 entries give 3. A single entry gives 0, and an empty
// list gives -1, which the caller must check before indexing.
int TlocacaoperiodoList::IndiceAntePenultimo() const { return Count() >= 2 ? Count() - 2 : Count() - 1; }

// Deletes the rows from the database as well as emptying the list; returns true for an empty list
// too.
bool TlocacaoperiodoList::Delete() {
  for (auto& p : items) p->Delete();
  Clear();
  return true;
}

bool TlocacaodevolucaoList::Ler(const std::string& coluna, std::int64_t codigo) {
  return lerPorColuna(*this, coluna, codigo, "cdlocacaodevolucao");
}

// A return line is open while no invoice item refers to it. The left join keeps lines without a
// match, and the null test on the invoice item's key then leaves only those. The company is part
// of the join because codes are looked up within one company.
bool TlocacaodevolucaoList::LerAbertas(std::int32_t cditlocacao) {
  return LerSql("select d.* from locacaodevolucao d left join itsaida s on s.cdempresa = d.cdempresa and "
                "s.cdlocacaodevolucao = d.cdlocacaodevolucao where d.cdempresa = :e and d.cditlocacao = :i and "
                "s.cditsaida is null order by d.cdlocacaodevolucao",
                {{"e", empresa()}, {"i", cditlocacao}});
}

bool TitlocacaoacessorioList::Ler(std::int64_t codigo, const std::string& coluna) {
  return lerPorColuna(*this, coluna, codigo, "cditlocacaoacessorio");
}

// Each accessory's value counts once, as stored; qtitem does not multiply it.
core::Currency TitlocacaoacessorioList::vlitlocacaoacessorio() const {
  return somar(*this, [](const TItLocacaoAcessorio& a) { return a.vlitlocacaoacessorio; });
}

bool ThstitlocacaoList::Ler(const std::string& coluna, std::int64_t codigo) {
  return lerPorColuna(*this, coluna, codigo, "cdhstitlocacao");
}

bool ThstlocacaoList::Ler(const std::string& coluna, std::int64_t codigo) {
  return lerPorColuna(*this, coluna, codigo, "cdhstlocacao");
}

bool TdevolucaolocacaoList::Ler(const std::string& coluna, std::int64_t codigo) {
  return lerPorColuna(*this, coluna, codigo, "cddevolucaolocacao");
}

// Looks only in the loaded list, so a status that is not in it, or an empty list, denies the
// change. boexcluir answers for deletion in the same way.
bool TstlocacaoList::boalterar(std::int32_t cdstlocacao) const {
  for (const auto& s : items)
    if (s->cdstlocacao == cdstlocacao) return flag(s->boalterar);
  return false;
}

bool TstlocacaoList::boexcluir(std::int32_t cdstlocacao) const {
  for (const auto& s : items)
    if (s->cdstlocacao == cdstlocacao) return flag(s->boexcluir);
  return false;
}

bool TitlocacaoList::Ler(std::int64_t cdlocacao) { return lerPorColuna(*this, "cdlocacao", cdlocacao, "cditlocacao"); }

// Same rows and order as the overload above, but read inside the caller's transaction, which
// LerTudo needs to keep the contract and its items in one view.
bool TitlocacaoList::Ler(db::Transaction& tr, std::int64_t cdlocacao) {
  return LerSql(tr, "select * from itlocacao where cdempresa = :e and cdlocacao = :l order by cditlocacao",
                {{"e", empresa()}, {"l", cdlocacao}});
}

// The item codes joined for use in an SQL list, for example "12,15,18". An empty list gives an
// empty string, which is not valid inside in (...), so check for items first.
std::string TitlocacaoList::cditlocacaowhere() const {
  std::string s;
  for (const auto& it : items) {
    if (!s.empty()) s += ",";
    s += std::to_string(it->cditlocacao);
  }
  return s;
}

// One item without an expected date is enough for false; an empty list gives true.
bool TitlocacaoList::dtprevistapreenchida() const {
  for (const auto& it : items)
    if (it->dtprevista.isEmpty()) return false;
  return true;
}

// Splits the contract's discount over the items in two steps: the percentage on each item, rounded
// to cents, then the remaining difference. Three items of 33.33 at 10% get 3.33 each, 9.99 in all;
// if the contract says 10.00, the missing 0.01 goes to the last item, which ends with 3.34. With
// per-item discounts ("S") the items are left as typed.
void TitlocacaoList::RatearPRDesconto(const std::string& bodescontoitem, double prdesconto,
                                      core::Currency vldesconto) {
  if (bodescontoitem == "S" || items.empty()) return;
  core::Currency soma;
  for (auto& it : items) {
    // Earlier discounts are wiped here, so repeating the calculation does not build on old values.
    if (prdesconto == 0 || it->vltotal.isZero()) {
      it->vldesconto = {};
      it->prdesconto = 0;
    } else {
      it->prdesconto = prdesconto;
      it->vldesconto = arredondarCentavos(it->vltotal.times(prdesconto / 100.0));
    }
    // The rounded values are added, so the difference computed later includes what rounding gained
    // or lost.
    soma += it->vldesconto;
  }
  // A discount in value with nothing given by percentage, such as 20.00 with prdesconto 0, is
  // refused here; otherwise the step below would load it all onto the last items.
  if (vldesconto > soma && soma.isZero()) throw core::ValidationError("Não foi possível ratear o desconto.");
  if (vldesconto == soma) return;
  // The header's value may no longer be its percentage of the items (an item
  // exchanged or renewed since): the difference goes from the last item up, each
  // discount within its item's total; a value the items cannot take is refused.
  std::vector<core::Parcela> parcelas;
  // Each entry points at the item's own vldesconto, so the spreading writes straight into the
  // items, with the item's total as its limit. The item's prdesconto keeps the contract's
  // percentage even when its value is adjusted.
  for (auto& it : items) parcelas.push_back({&it->vldesconto, it->vltotal});
  // The difference is negative when the contract's discount is below the sum, and the items then
  // give some back. When this throws, the item discounts have already changed in memory, so the
  // contract should not be saved from that state.
  if (!core::espalharDoUltimo(parcelas, vldesconto - soma).isZero())
    throw core::ValidationError("Não foi possível ratear o desconto.");
}

// Works on the items only; call TLocacao::CalcularTotal afterwards to bring the contract's sums
// into line. An item with quantity zero throws and stops the loop, with the items before it
// already recalculated.
void TitlocacaoList::RecalcularVlEquipamento() {
  for (auto& it : items) {
    it->CalcularVlunitarioEquipamento();
    it->CalcularVlTotal();
  }
}

bool TitlocacaoList::StatusDiferente() const {
  if (items.empty()) return true;
  for (const auto& it : items)
    if (it->cdstitlocacao != items.front()->cdstitlocacao) return true;
  return false;
}

// The empty check is needed because the loop alone would answer true, and a contract without items
// would pass as having all of them in the status asked for.
bool TitlocacaoList::todosstatusiguaisa(std::int32_t status) const {
  if (items.empty()) return false;
  for (const auto& it : items)
    if (it->cdstitlocacao != status) return false;
  return true;
}

// Saves all items through UpdateSemLog, not the Update used for single records in this file.
void TitlocacaoList::update() {
  for (auto& it : items) it->UpdateSemLog();
}

core::Currency TitlocacaoList::vlacessorio() const { return somar(*this, [](const TItLocacao& i) { return i.vlacessorio; }); }
core::Currency TitlocacaoList::vlacrescimo() const { return somar(*this, [](const TItLocacao& i) { return i.vlacrescimo; }); }
// Available to callers, but CalcularTotal does not use it: the deposit is not part of the
// contract's total.
core::Currency TitlocacaoList::vlcaucao() const { return somar(*this, [](const TItLocacao& i) { return i.vlcaucao; }); }
core::Currency TitlocacaoList::Vldesconto() const { return somar(*this, [](const TItLocacao& i) { return i.vldesconto; }); }
core::Currency TitlocacaoList::vlequipamento() const {
  return somar(*this, [](const TItLocacao& i) { return i.vlequipamento; });
}
core::Currency TitlocacaoList::vltotal() const { return somar(*this, [](const TItLocacao& i) { return i.vltotal; }); }
core::Currency TitlocacaoList::vlfrete() const { return somar(*this, [](const TItLocacao& i) { return i.vlfrete; }); }
core::Currency TitlocacaoList::vlrecebido() const { return somar(*this, [](const TItLocacao& i) { return i.vlrecebido; }); }

// The same rule as for items, applied to a set of contracts: none selected counts as different, so
// an action that needs one common status does not go ahead on an empty list.
bool TlocacaoList::StatusDiferente() const {
  if (items.empty()) return true;
  for (const auto& l : items)
    if (l->cdstlocacao != items.front()->cdstlocacao) return true;
  return false;
}

// Calling each Meta() here builds the mappings, and the static objects they return outlive this
// function, so the registry can refer to them. A new record class in this module needs its own
// entry in this list.
void registerRentalRecords() {
  for (const RecordMeta* m :
       {&TLocacao::Meta(), &TItLocacao::Meta(), &TTpLocacao::Meta(), &TStLocacao::Meta(), &TLocacaoPeriodo::Meta(),
        &TLocacaoDevolucao::Meta(), &TDevolucaoLocacao::Meta(), &Thstitlocacao::Meta(), &THStLocacao::Meta(),
        &TItLocacaoAcessorio::Meta(), &Thlocacaoequipamento::Meta(), &Tlocacaorevisao::Meta(),
        &TTpEquipamentoPreco::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::services
