/*
 * Maps the receivable title to the duplicata table and handles titles in lists. Meta describes the
 * columns to the persistence base, with the open commission as the one column that is calculated
 * when written. A list loads rows or appends new records, and recalculates that commission after
 * loading. It then answers totals from memory and asks the database, title by title, about
 * settlements and collections. Pointers handed out by a list stay owned by it and die with their
 * entry.
 */
#include "finance/titles/receivables/orm/duplicata.h"

#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/payables/orm/valores.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using namespace persistence;
namespace db = platform::db;

namespace {
// `vlcomissaoaberta`: written as the rule computes it from the record's face
// value, settled total and commission (what the balance service stores and
// the database keeps), read into the member as stored.
class ColunaComissaoAberta final : public Column {
 public:
  ColunaComissaoAberta() : Column("vlcomissaoaberta", ColumnKind::Currency, NoFlags) {}
  // Calculates instead of returning the member, so a change to the face value, settled total or
  // commission reaches the database even if nobody refreshed vlcomissaoaberta.
  core::Value get(const TPersistentObject& r) const override {
    return core::Value(static_cast<const TDuplicata&>(r).ValorComissaoAberta());
  }
  void set(TPersistentObject& r, const core::Value& v) const override {
    detail::assignValue(static_cast<TDuplicata&>(r).vlcomissaoaberta, v);
  }
  // Tests the calculated amount, to agree with what get delivers.
  bool isZero(const TPersistentObject& r) const override {
    return static_cast<const TDuplicata&>(r).ValorComissaoAberta().isZero();
  }
  // Compares the members as they stand, not the calculated amounts; the list's loading methods
  // refresh the member so that it matches the rule.
  bool equal(const TPersistentObject& a, const TPersistentObject& b) const override {
    return static_cast<const TDuplicata&>(a).vlcomissaoaberta == static_cast<const TDuplicata&>(b).vlcomissaoaberta;
  }
  void copy(TPersistentObject& to, const TPersistentObject& from) const override {
    static_cast<TDuplicata&>(to).vlcomissaoaberta = static_cast<const TDuplicata&>(from).vlcomissaoaberta;
  }
};
}  // namespace

// Built once, on the first call, and shared by all titles afterwards. A new persisted field needs
// its line here. The flags mark the primary key, the foreign keys and the mandatory columns, and
// the metadata of TRegistroID is passed along as the base.
const RecordMeta& TDuplicata::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TDuplicata::cdduplicata, "cdduplicata", Pk));
    c.push_back(col(&TDuplicata::cdstduplicata, "cdstduplicata", FK | AObrigatorio));
    c.push_back(col(&TDuplicata::cdtppagamento, "cdtppagamento", FK));
    c.push_back(col(&TDuplicata::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&TDuplicata::cdsaida, "cdsaida", FK));
    c.push_back(col(&TDuplicata::cdcliente, "cdcliente", FK));
    c.push_back(col(&TDuplicata::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TDuplicata::cdplconta, "cdplconta", FK));
    c.push_back(col(&TDuplicata::cdconta, "cdconta", FK));
    c.push_back(col(&TDuplicata::cdnegociacaosaida, "cdnegociacaosaida", FK));
    c.push_back(col(&TDuplicata::cdcte, "cdcte", FK));
    c.push_back(col(&TDuplicata::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TDuplicata::cdsetboleto, "cdsetboleto", FK));
    c.push_back(col(&TDuplicata::cdusuariobaixa, "cdusuariobaixa", FK));
    c.push_back(col(&TDuplicata::cdusuariol, "cdusuariol", FK));
    c.push_back(col(&TDuplicata::cdcomputadorl, "cdcomputadorl", FK));
    c.push_back(col(&TDuplicata::cdtpduplicata, "cdtpduplicata", FK | AObrigatorio));
    c.push_back(col(&TDuplicata::cdbancodevolucao, "cdbancodevolucao", FK));
    c.push_back(col(&TDuplicata::cditcontratoparcela, "cditcontratoparcela", FK));
    c.push_back(col(&TDuplicata::cdstregcobranca, "cdstregcobranca", FK));
    c.push_back(col(&TDuplicata::cdtpag, "cdtpag", FK));
    c.push_back(col(&TDuplicata::cdtband, "cdtband", FK));
    c.push_back(col(&TDuplicata::nustpis, "nustpis", FK));
    c.push_back(col(&TDuplicata::nustcofins, "nustcofins", FK));
    c.push_back(col(&TDuplicata::cdplcontabil0500, "cdplcontabil0500", FK));
    c.push_back(col(&TDuplicata::cdnat_bc_cred, "cdnat_bc_cred", FK));
    c.push_back(col(&TDuplicata::cdind_orig_cred, "cdind_orig_cred", FK));
    c.push_back(col(&TDuplicata::cdmovimentacao, "cdmovimentacao", FK));
    c.push_back(col(&TDuplicata::nucntcusto, "nucntcusto"));
    c.push_back(col(&TDuplicata::nuduplicata, "nuduplicata", AObrigatorio));
    c.push_back(col(&TDuplicata::nuagencia, "nuagencia"));
    c.push_back(col(&TDuplicata::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TDuplicata::dtvencimento, "dtvencimento", AObrigatorio));
    c.push_back(col(&TDuplicata::dtentrada, "dtentrada"));
    c.push_back(col(&TDuplicata::dtprorrogacao, "dtprorrogacao"));
    c.push_back(col(&TDuplicata::vlduplicata, "vlduplicata", AObrigatorio));
    c.push_back(col(&TDuplicata::dshistorico, "dshistorico"));
    c.push_back(col(&TDuplicata::dtbaixa, "dtbaixa"));
    c.push_back(col(&TDuplicata::vlbaixa, "vlbaixa"));
    c.push_back(col(&TDuplicata::vldesconto, "vldesconto"));
    c.push_back(col(&TDuplicata::vldevolucao, "vldevolucao"));
    c.push_back(col(&TDuplicata::vlabatimento, "vlabatimento"));
    c.push_back(col(&TDuplicata::prmoradiaria, "prmoradiaria"));
    c.push_back(col(&TDuplicata::vlsaldo, "vlsaldo"));
    c.push_back(col(&TDuplicata::vldeducao, "vldeducao"));
    c.push_back(col(&TDuplicata::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&TDuplicata::vlrecebido, "vlrecebido"));
    c.push_back(col(&TDuplicata::prmulta, "prmulta"));
    c.push_back(col(&TDuplicata::vlmulta, "vlmulta"));
    c.push_back(col(&TDuplicata::vljuros, "vljuros"));
    c.push_back(col(&TDuplicata::vlcomissao, "vlcomissao"));
    c.push_back(col(&TDuplicata::nuboleta, "nuboleta"));
    c.push_back(col(&TDuplicata::boenviado, "boenviado"));
    c.push_back(col(&TDuplicata::boimpressa, "boimpressa"));
    c.push_back(col(&TDuplicata::nucaixa, "nucaixa"));
    c.push_back(col(&TDuplicata::dsobservacao, "dsobservacao"));
    c.push_back(col(&TDuplicata::nunossonumero, "nunossonumero"));
    c.push_back(col(&TDuplicata::nunossonumerodigitoverificador, "nunossonumerodigitoverificador"));
    c.push_back(col(&TDuplicata::nuplconta, "nuplconta"));
    c.push_back(col(&TDuplicata::vljurosnrecebido, "vljurosnrecebido"));
    c.push_back(col(&TDuplicata::dsparcela, "dsparcela"));
    c.push_back(col(&TDuplicata::tsliberado, "tsliberado"));
    c.push_back(col(&TDuplicata::nucpfcnpj, "nucpfcnpj"));
    c.push_back(col(&TDuplicata::nucpfcnpj2, "nucpfcnpj2"));
    c.push_back(col(&TDuplicata::nmemitente, "nmemitente"));
    c.push_back(col(&TDuplicata::nmemitente2, "nmemitente2"));
    c.push_back(col(&TDuplicata::nucontacorrente, "nucontacorrente"));
    c.push_back(col(&TDuplicata::tppessoa, "tppessoa"));
    c.push_back(col(&TDuplicata::dsobservacaoboleto, "dsobservacaoboleto"));
    // The only column with its own class, because its written value comes from ValorComissaoAberta
    // and not from the member.
    c.push_back(std::make_unique<ColunaComissaoAberta>());
    c.push_back(col(&TDuplicata::dsmensagem, "dsmensagem"));
    c.push_back(col(&TDuplicata::dstextolivre, "dstextolivre"));
    c.push_back(col(&TDuplicata::vlcambialpositivo, "vlcambialpositivo"));
    c.push_back(col(&TDuplicata::vlcambialnegativo, "vlcambialnegativo"));
    c.push_back(col(&TDuplicata::vlretencaopis, "vlretencaopis"));
    c.push_back(col(&TDuplicata::vlretencaocofins, "vlretencaocofins"));
    c.push_back(col(&TDuplicata::vlretencaocontribsocial, "vlretencaocontribsocial"));
    c.push_back(col(&TDuplicata::vlretencaoirrf, "vlretencaoirrf"));
    c.push_back(col(&TDuplicata::vlretencaoiss, "vlretencaoiss"));
    c.push_back(col(&TDuplicata::vlretencaoinss, "vlretencaoinss"));
    c.push_back(col(&TDuplicata::vlliquidosemretencao, "vlliquidosemretencao"));
    c.push_back(col(&TDuplicata::vlliquidosemipi, "vlliquidosemipi"));
    c.push_back(col(&TDuplicata::vlretencao, "vlretencao"));
    c.push_back(col(&TDuplicata::vlbasepis, "vlbasepis"));
    c.push_back(col(&TDuplicata::vlpis, "vlpis"));
    c.push_back(col(&TDuplicata::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&TDuplicata::vlcofins, "vlcofins"));
    c.push_back(col(&TDuplicata::vlbaseipi, "vlbaseipi"));
    c.push_back(col(&TDuplicata::vlipi, "vlipi"));
    c.push_back(col(&TDuplicata::vlicms, "vlicms"));
    c.push_back(col(&TDuplicata::vltarifa, "vltarifa"));
    c.push_back(col(&TDuplicata::vliss, "vliss"));
    c.push_back(col(&TDuplicata::xpag, "xpag"));
    c.push_back(col(&TDuplicata::borateio, "borateio"));
    c.push_back(col(&TDuplicata::vljurosantecipacao, "vljurosantecipacao"));
    c.push_back(col(&TDuplicata::caut, "caut"));
    c.push_back(col(&TDuplicata::alpis, "alpis"));
    c.push_back(col(&TDuplicata::alcofins, "alcofins"));
    c.push_back(col(&TDuplicata::dsdocumento, "dsdocumento"));
    return RecordMeta("duplicata", std::move(c), &TRegistroID::Meta(), [] { return std::make_unique<TDuplicata>(); });
  }();
  return meta;
}

TDuplicata::TDuplicata() = default;
TDuplicata::~TDuplicata() = default;
// Both copy operations leave the fields to CopiarObjeto, and assignment skips it when source and
// target are the same title.
TDuplicata::TDuplicata(const TDuplicata& other) : TRegistroID(other) { CopiarObjeto(other); }
TDuplicata& TDuplicata::operator=(const TDuplicata& other) {
  if (this != &other) CopiarObjeto(other);
  return *this;
}

// Creates the customer on first access, so the reference is always valid, but nothing is loaded
// here: until someone fills it, it is a fresh TCliente and not the row of cdcliente.
masterdata::TCliente& TDuplicata::cliente() {
  if (!cliente_) cliente_ = std::make_unique<masterdata::TCliente>();
  return *cliente_;
}

// The commission still open, in proportion to the unsettled part of the face value. With a title
// of 1000.00, 250.00 settled and a commission of 50.00, 75 percent is open and the result is
// 37.50. A settled total above the face value gives a negative amount.
core::Currency TDuplicata::ValorComissaoAberta() const {
  // A zero face value would otherwise be the divisor below.
  if (vlduplicata.isZero()) return {};
  // Converting to long double first keeps the fraction of the percentage, which is not rounded
  // until moeda.
  const long double p = (static_cast<long double>(vlduplicata.raw()) - vlbaixa.raw()) * 100 / vlduplicata.raw();
  return moeda(p * vlcomissao.raw() / 100 / core::Currency::kScale);
}

// Interest of one day on the balance: prmoradiaria is applied as a percentage for thirty days and
// divided by 30. A balance of 1000.00 at 3 gives 30.00 for the period and 1.00 a day.
core::Currency TDuplicata::getValorMoraJuros() const {
  const long double saldo = static_cast<long double>(vlsaldo.raw()) / core::Currency::kScale;
  return moeda((saldo * (1 + prmoradiaria / 100.0L) - saldo) / 30);
}

// ---- the list

TDuplicata* TduplicataList::New() {
  // Asks the company row for both rates on every call. A loop creating many titles can read them
  // once and use the overload below.
  const std::int64_t e = session().cdempresa();
  return New(TGetSQL::getDouble("select prmoradiaria from empresa where cdempresa=:e", {{"e", e}}),
             TGetSQL::getDouble("select prmulta from empresa where cdempresa=:e", {{"e", e}}));
}

// Status and type are mandatory columns, so a new title starts with both filled. The caller still
// has to supply the number, dates and value.
TDuplicata* TduplicataList::New(double prmoradiaria, double prmulta) {
  TDuplicata* d = TRecordList::New();
  d->prmoradiaria = prmoradiaria;
  d->prmulta = prmulta;
  d->cdstduplicata = 1;
  d->cdtpduplicata = 1;
  return d;
}

// With boselect, sqlwhere is a complete select statement and sqlorderby is ignored; otherwise the
// two are built into a select on duplicata.
bool TduplicataList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  bool lido = LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("duplicata", sqlwhere, sqlorderby, true));
  // Loading puts the stored amount into the member, so it is replaced by the calculated one to
  // match the other fields of the row.
  for (auto& d : items) d->vlcomissaoaberta = d->ValorComissaoAberta();
  return lido;
}

bool TduplicataList::Ler(std::int64_t codigo, const std::string& cdfield) {
  bool lido = LerSql(TGetSQL::selectFrom("duplicata", codigo, cdfield, ""));
  for (auto& d : items) d->vlcomissaoaberta = d->ValorComissaoAberta();
  return lido;
}

// Returns the position of the first match, or -1; callers must test for it before indexing.
int TduplicataList::Indice(std::int32_t value) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdduplicata == value) return static_cast<int>(i);
  return -1;
}

int TduplicataList::Indice(std::int64_t acdempresa, std::int32_t acdduplicata) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdduplicata == acdduplicata && items[i]->cdempresa == acdempresa) return static_cast<int>(i);
  return -1;
}

// A title already in the list is returned as it is, with any unsaved changes, and without a query.
// On a miss a record is appended and then loaded.
TDuplicata* TduplicataList::CodigoToObjeto(std::int32_t acdduplicata) {
  int i = Indice(acdduplicata);
  if (i >= 0) return items[i].get();
  TDuplicata* d = TRecordList::New();
  d->Select(acdduplicata);
  d->vlcomissaoaberta = d->ValorComissaoAberta();
  return d;
}

// Takes the company from the argument, not from the session, both in the search and in the select.
TDuplicata* TduplicataList::CodigoToObjeto(std::int64_t acdempresa, std::int32_t acdduplicata) {
  int i = Indice(acdempresa, acdduplicata);
  if (i >= 0) return items[i].get();
  TDuplicata* d = TRecordList::New();
  d->cdduplicata = acdduplicata;
  d->cdempresa = acdempresa;
  carregarRegistro(*d, "select * from duplicata where cdempresa=:e and cdduplicata=:c",
                   {{"e", acdempresa}, {"c", acdduplicata}});
  d->vlcomissaoaberta = d->ValorComissaoAberta();
  return d;
}

// Unlike CodigoToObjeto, this reports a title that does not exist with nullptr and leaves the list
// as it was. The search runs from the end, so the latest entry wins if a code is repeated.
TDuplicata* TduplicataList::AdicionarSeNaoExistir(std::int32_t acdduplicata) {
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if ((*it)->cdduplicata == acdduplicata) return it->get();
  TDuplicata* d = TRecordList::New();
  if (!d->Select(acdduplicata)) {
    // New appended the record at the end, so this removes exactly that one. It also destroys it,
    // which is why d must not be used after this point.
    items.pop_back();
    return nullptr;
  }
  d->vlcomissaoaberta = d->ValorComissaoAberta();
  return d;
}

// Writes title by title and opens no transaction here, as do the other loops that call Insert,
// Delete or Update.
void TduplicataList::insert() {
  for (auto& d : items) d->Insert(false);
}

void TduplicataList::SQLInsert(bool boscript) {
  for (auto& d : items) d->Insert(boscript);
}

// Turns each title into one command holding its text, statement and parameters, and appends it in
// list order to the caller's command list. The unnamed flag has no effect.
void TduplicataList::SQLInsert(TCmdSQLList& sql, bool) {
  for (auto& d : items) {
    const std::string texto = d->InsertRegistra(true);
    sql.Adicionar(SqlCommand{texto, d->SQLInsert(), d->AllParams()});
  }
}

void TduplicataList::Excluir(bool boscript) {
  for (auto& d : items) d->Delete(boscript);
}

void TduplicataList::Excluir(TCmdSQLList& sql, bool) {
  for (auto& d : items) sql.Adicionar(comandoExcluir(*d));
}

// Gives all titles of the list the same inclusion time.
void TduplicataList::AtribuirInsercao(core::DateTime atsinclusao) {
  for (auto& d : items) d->AtribuirInsercao(atsinclusao);
}

// Moves the titles to a new issue date and saves each at once. With a new date of 10 March, a
// title due on 5 March becomes due on 10 March, with its extended date too, while one due on 20
// March keeps both dates.
void TduplicataList::AtualizarDtEmissao(core::Date adtemissao) {
  for (auto& d : items) {
    d->dtemissao = adtemissao;
    d->dtentrada = adtemissao;
    if (d->dtvencimento < adtemissao) {
      d->dtvencimento = adtemissao;
      d->dtprorrogacao = adtemissao;
    }
    d->Update(false);
  }
}

bool TduplicataList::DtVencimentoMaiorDtEmissao(core::Date adtemissao) const {
  return QTD_PARC_dtvencimentomaiordtemissao(adtemissao) > 0;
}

// Counts strictly later due dates: a title due on the issue date itself is left out.
// DtVencimentoMaiorDtEmissao and the total below follow the same limit.
int TduplicataList::QTD_PARC_dtvencimentomaiordtemissao(core::Date adtemissao) const {
  int n = 0;
  for (const auto& d : items)
    if (d->dtvencimento > adtemissao) ++n;
  return n;
}

core::Currency TduplicataList::vltotaldtvencimentomaiordtemissao(core::Date adtemissao) const {
  core::Currency t;
  for (const auto& d : items)
    if (d->dtvencimento > adtemissao) t += d->vlduplicata;
  return t;
}

// The member pointer selects which amount to add, so the totals below share this one loop. An
// empty list gives zero.
core::Currency TduplicataList::soma(core::Currency TDuplicata::*campo) const {
  core::Currency t;
  for (const auto& d : items) t += (*d).*campo;
  return t;
}

core::Currency TduplicataList::vlduplicata() const { return soma(&TDuplicata::vlduplicata); }
core::Currency TduplicataList::vlbaseipi() const { return soma(&TDuplicata::vlbaseipi); }
core::Currency TduplicataList::vlipi() const { return soma(&TDuplicata::vlipi); }
core::Currency TduplicataList::vlbasepis() const { return soma(&TDuplicata::vlbasepis); }
core::Currency TduplicataList::vlpis() const { return soma(&TDuplicata::vlpis); }
core::Currency TduplicataList::vlbasecofins() const { return soma(&TDuplicata::vlbasecofins); }
core::Currency TduplicataList::vlcofins() const { return soma(&TDuplicata::vlcofins); }
core::Currency TduplicataList::vlicms() const { return soma(&TDuplicata::vlicms); }
core::Currency TduplicataList::vliss() const { return soma(&TDuplicata::vliss); }

// Stops at the first title whose cdtpag is 1 and returns its value, not a sum; vltroco only needs
// to know whether it is above zero.
core::Currency TduplicataList::vldinheiro() const {
  for (const auto& d : items)
    if (d->cdtpag == 1) return d->vlduplicata;
  return {};
}

// Change exists only when the titles exceed the total and one of them was paid in cash. Titles of
// 120.00 against a total of 100.00 give 20.00; without a cash title the result is zero.
core::Currency TduplicataList::vltroco(core::Currency avltotal) const {
  const core::Currency s = vlduplicata();
  if (avltotal < s && vldinheiro() > core::Currency()) return s - avltotal;
  return {};
}

// A single title due on the issue date counts as tpVista. A later due date, or more than one title
// whatever their dates, counts as tpPrazo.
IndicadorPagamento TduplicataList::IND_PGTO(std::int32_t acdsaida, core::Date adtemissao) {
  if (adtemissao < core::Date::fromCivil(2012, 7, 1)) return IndicadorPagamento::tpNenhum;
  // Only an empty list is loaded, and it stays filled afterwards. A list that already has titles
  // is judged as it is, without looking at acdsaida, so it must hold the titles of that invoice.
  if (items.empty()) Ler(acdsaida, "cdsaida");
  if (items.empty()) return IndicadorPagamento::tpNenhum;
  if (items.size() > 1) return IndicadorPagamento::tpPrazo;
  return items.front()->dtvencimento == adtemissao ? IndicadorPagamento::tpVista : IndicadorPagamento::tpPrazo;
}

// Judges the sum, so one zero instalment among others with value passes. An empty list passes too.
void TduplicataList::VerificarSeEstaZerado() const {
  if (!items.empty() && vlduplicata().isZero()) throw core::ValidationError("Valor do contas a receber está zerado.");
}

// Runs one query per title and stops at the first with a settlement, so a list without any costs
// as many queries as it has titles.
bool TduplicataList::CheckBaixa() const {
  for (const auto& d : items)
    if (TGetSQL::getInt("select count(*) from baixa where cdduplicata=:c", {{"c", d->cdduplicata}}) > 0) return true;
  return false;
}

bool TduplicataList::AchouBaixa() const { return CheckBaixa(); }

// Looks for the first title with a cdsetboleto. Its number is returned, or raised in the error
// when bosemretorno is set; an empty text means that no title has one.
std::string TduplicataList::checkboleto(bool bosemretorno) const {
  for (const auto& d : items) {
    if (d->cdsetboleto == 0) continue;
    if (bosemretorno) throw core::ValidationError("Contas a receber " + d->nuduplicata + " já foi gerado o boleto.");
    return d->nuduplicata;
  }
  return {};
}

// Stops at the first title found in a collection and hands back both codes. When it returns false,
// vcdcobranca is 0 and vnuduplicata keeps what the caller had in it.
bool TduplicataList::checkcobrancaviculada(std::int32_t& vcdcobranca, std::string& vnuduplicata) const {
  // Set before the loop so that an empty list also leaves a defined 0.
  vcdcobranca = 0;
  for (const auto& d : items) {
    vcdcobranca = static_cast<std::int32_t>(
        TGetSQL::getInt("select first 1 cdcobranca from itcobranca where cdduplicata=:c", {{"c", d->cdduplicata}}));
    if (vcdcobranca != 0) {
      vnuduplicata = d->nuduplicata;
      return true;
    }
  }
  return false;
}

}  // namespace orvane::finance
