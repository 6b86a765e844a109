/*
 * Maps the contract records to their tables, reads them by company, plans the instalments of a
 * negotiation and stores them with their receivables. The session supplies the company code, the
 * connection, the server time and the progress display. A negotiation goes through two steps:
 * gerar_parcelas builds the instalments in memory, then Salvar writes everything and calls
 * Gerar_duplicatas halfway, since receivables need the instalment codes. Salvar refuses an empty
 * instalment list, so the first step must come before it. The grace and proportional-value rules
 * of TContrato work on its fields alone and touch no database.
 */
#include "services/contracts/orm/contrato.h"

#include <cmath>

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::services {

using namespace persistence;
namespace db = platform::db;
using core::Currency;
using core::Date;

namespace {
// R is both the record described and the type the factory lambda creates, so a caller has to pass
// the same class whose members its columns point to.
template <class R>
RecordMeta metaContrato(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}

// Asked of the session on each call rather than cached, so reads follow the company the session
// holds at that moment.
std::int64_t empresaContrato() { return session().cdempresa(); }

// R is deduced from the list's element type inside decltype, which is not evaluated, so calling
// front() there is fine on an empty list. Company and code travel as bound parameters, while
// column and order become part of the SQL text.
template <class L>
bool lerContratoPorColuna(L& lista, const std::string& coluna, std::int64_t codigo, const std::string& ordem) {
  using R = std::remove_reference_t<decltype(*lista.items.front())>;
  // The column comes from the code, never from what a person typed.
  return lista.LerSql("select * from " + R::Meta().table() + " where cdempresa = :e and " + coluna +
                          " = :c order by " + ordem,
                      {{"e", empresaContrato()}, {"c", codigo}});
}

}  // namespace

Currency arredondarContrato(long double valor) {
  // nearbyint rounds halves to even in the default rounding mode.
  return Currency::fromRaw(static_cast<std::int64_t>(std::nearbyintl(valor * Currency::kScale)));
}

long double emReais(Currency c) { return static_cast<long double>(c.raw()) / Currency::kScale; }

std::int64_t diasEntre(Date a, Date b) {
  // Day numbers ignore the time of day. The start day is not counted: from the 1st to the 30th
  // gives 29, which is why callers wanting both ends add 1.
  const std::int64_t d = b.dateTime().dayNumber() - a.dateTime().dayNumber();
  return d > 0 ? d : 0;
}

// Counts months from zero so that division and remainder carry the year: December 2024 plus 1 is
// 2024 * 12 + 11 + 1 = 24300, giving year 2025 and month 0 + 1, January. The day of `data` itself
// is ignored; only `dia` decides it, and a value below 1 becomes 1.
Date somarMeses(Date data, int meses, int dia) {
  const core::CivilDateTime c = data.civil();
  int total = c.year * 12 + (c.month - 1) + meses;
  const int ano = total / 12, mes = total % 12 + 1;
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  const int ultimo = mes == 2 && bissexto ? 29 : dias[mes - 1];
  return Date::fromCivil(ano, mes, dia < 1 ? 1 : (dia > ultimo ? ultimo : dia));
}

// ---- mappings

const RecordMeta& TTpContrato::Meta() {
  // Built on the first call and kept for the whole run, so other code may hold references or
  // pointers to it, as registerContractRecords does.
  static const RecordMeta m = [] {
    using R = TTpContrato;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpcontrato, "cdtpcontrato", Pk));
    c.push_back(col(&R::nmtpcontrato, "nmtpcontrato"));
    c.push_back(col(&R::boproduto, "boproduto"));
    c.push_back(col(&R::bocliente, "bocliente"));
    c.push_back(col(&R::bovlcontrato, "bovlcontrato"));
    c.push_back(col(&R::bodtiniciofinal, "bodtiniciofinal"));
    c.push_back(col(&R::boordserv, "boordserv"));
    c.push_back(col(&R::bovlexcedente, "bovlexcedente"));
    c.push_back(col(&R::bocondpagto, "bocondpagto"));
    c.push_back(col(&R::bopaciente, "bopaciente"));
    c.push_back(col(&R::bomensalidade, "bomensalidade"));
    c.push_back(col(&R::bonegociacao, "bonegociacao"));
    return metaContrato<R>("tpcontrato", std::move(c));
  }();
  return m;
}

const RecordMeta& TStContrato::Meta() {
  static const RecordMeta m = [] {
    using R = TStContrato;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdstcontrato, "cdstcontrato", Pk));
    c.push_back(col(&R::nmstcontrato, "nmstcontrato"));
    c.push_back(col(&R::nucor, "nucor"));
    c.push_back(col(&R::bonovo, "bonovo"));
    c.push_back(col(&R::boalterar, "boalterar"));
    c.push_back(col(&R::boexcluir, "boexcluir"));
    c.push_back(col(&R::bogerarinfo, "bogerarinfo"));
    return metaContrato<R>("stcontrato", std::move(c));
  }();
  return m;
}

const RecordMeta& TItContrato::Meta() {
  static const RecordMeta m = [] {
    using R = TItContrato;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditcontrato, "cditcontrato", Pk));
    c.push_back(col(&R::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&R::cdcontrato, "cdcontrato", FK));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::vlexcedente, "vlexcedente"));
    return metaContrato<R>("itcontrato", std::move(c));
  }();
  return m;
}

// The copy constructor and assignment of the instalment also walk these columns. A field added to
// the class but not mapped here would neither be stored nor copied; the receivable is the
// exception, copied by hand there.
const RecordMeta& TItContratoParcela::Meta() {
  static const RecordMeta m = [] {
    using R = TItContratoParcela;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditcontratoparcela, "cditcontratoparcela", Pk));
    c.push_back(col(&R::cditcontratonegociacao, "cditcontratonegociacao", FK));
    c.push_back(col(&R::nuparcela, "nuparcela"));
    c.push_back(col(&R::dtparcela, "dtparcela"));
    c.push_back(col(&R::vlsaldo, "vlsaldo"));
    c.push_back(col(&R::vljuros, "vljuros"));
    c.push_back(col(&R::vljurosadicional, "vljurosadicional"));
    c.push_back(col(&R::vlsaldocorrigido, "vlsaldocorrigido"));
    c.push_back(col(&R::vlamortizacao, "vlamortizacao"));
    c.push_back(col(&R::vlsaldodevedor, "vlsaldodevedor"));
    c.push_back(col(&R::vlparcela, "vlparcela"));
    c.push_back(col(&R::prcorrecao, "prcorrecao"));
    c.push_back(col(&R::cdittpcorrecao, "cdittpcorrecao", FK));
    c.push_back(col(&R::vlsaldodevedorreajustado, "vlsaldodevedorreajustado"));
    c.push_back(col(&R::vlreajuste, "vlreajuste"));
    return metaContrato<R>("itcontratoparcela", std::move(c));
  }();
  return m;
}

const RecordMeta& TItContratoNegociacao::Meta() {
  static const RecordMeta m = [] {
    using R = TItContratoNegociacao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditcontratonegociacao, "cditcontratonegociacao", Pk));
    c.push_back(col(&R::cdcontrato, "cdcontrato", FK));
    c.push_back(col(&R::cdtpcorrecao, "cdtpcorrecao", FK));
    c.push_back(col(&R::cdperiodicidade, "cdperiodicidade", FK));
    c.push_back(col(&R::vlsaldo, "vlsaldo"));
    c.push_back(col(&R::nudia, "nudia"));
    c.push_back(col(&R::vlparcela, "vlparcela"));
    c.push_back(col(&R::prjuro, "prjuro"));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::nmitcontratonegociacao, "nmitcontratonegociacao", AObrigatorio));
    c.push_back(col(&R::nuparcelas, "nuparcelas"));
    c.push_back(col(&R::dttermino, "dttermino"));
    c.push_back(col(&R::boativo, "boativo"));
    return metaContrato<R>("itcontratonegociacao", std::move(c));
  }();
  return m;
}

const RecordMeta& TContrato::Meta() {
  static const RecordMeta m = [] {
    using R = TContrato;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdcontrato, "cdcontrato", Pk));
    c.push_back(col(&R::cdstcontrato, "cdstcontrato", FK | AObrigatorio));
    c.push_back(col(&R::cdtpcontrato, "cdtpcontrato", FK | AObrigatorio));
    c.push_back(col(&R::cdcliente, "cdcliente", FK));
    c.push_back(col(&R::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&R::cdperiodicidade, "cdperiodicidade", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdprodutoexcedente, "cdprodutoexcedente", FK));
    c.push_back(col(&R::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&R::cdprodutocarencia, "cdprodutocarencia", FK));
    c.push_back(col(&R::nmcontrato, "nmcontrato", AObrigatorio));
    c.push_back(col(&R::dtinicio, "dtinicio"));
    c.push_back(col(&R::dtfinal, "dtfinal"));
    c.push_back(col(&R::nudiapreventiva, "nudiapreventiva"));
    c.push_back(col(&R::hratendimento, "hratendimento"));
    c.push_back(col(&R::hrresolucao, "hrresolucao"));
    c.push_back(col(&R::vlcontrato, "vlcontrato"));
    c.push_back(col(&R::nuparcelas, "nuparcelas"));
    c.push_back(col(&R::vlparcela, "vlparcela"));
    c.push_back(col(&R::prcomissao, "prcomissao"));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::dtrefinanciamento, "dtrefinanciamento"));
    c.push_back(col(&R::dtpagamento, "dtpagamento"));
    c.push_back(col(&R::bomensalidade, "bomensalidade"));
    c.push_back(col(&R::nudiascarencia, "nudiascarencia"));
    c.push_back(col(&R::qtitemcarencia, "qtitemcarencia"));
    return metaContrato<R>("contrato", std::move(c));
  }();
  return m;
}

// ---- instalments

TItContratoParcela::TItContratoParcela() : duplicata_(std::make_unique<finance::TDuplicata>()) {}
// Written out because the unique_ptr member rules out a default copy. The receivable is cloned, so
// the two instalments never share one. Declaring the copy also suppresses the implicit move, so
// moving an instalment copies it and leaves the source with its receivable.
TItContratoParcela::TItContratoParcela(const TItContratoParcela& o)
    : TRegistroOrvane(o), duplicata_(std::make_unique<finance::TDuplicata>(*o.duplicata_)) {
  for (const Column* c : Meta().columns()) c->copy(*this, o);
}
// Assigns into the receivable already owned instead of replacing the pointer, so a reference
// obtained earlier from duplicata() stays valid.
TItContratoParcela& TItContratoParcela::operator=(const TItContratoParcela& o) {
  if (this == &o) return *this;
  TRegistroOrvane::operator=(o);
  for (const Column* c : Meta().columns()) c->copy(*this, o);
  *duplicata_ = *o.duplicata_;
  return *this;
}
TItContratoParcela::~TItContratoParcela() = default;

bool TitcontratoparcelaList::Ler(const std::string& coluna, std::int64_t codigo) {
  return lerContratoPorColuna(*this, coluna, codigo, "nuparcela, cditcontratoparcela");
}

TItContratoParcela* TitcontratoparcelaList::Insert(std::int32_t cditcontratonegociacao) {
  TItContratoParcela* p = New();
  p->cditcontratonegociacao = cditcontratonegociacao;
  return p;
}

// Relies on the rows being in due-date order. With due dates 10 Jan, 10 Feb and 10 Mar, 15 Jan
// gives 1, while 15 Feb gives 0 because the last row is not examined.
int TitcontratoparcelaList::indice_parcela_data_superitor(Date data) const {
  for (int i = 0; i + 1 < Count(); ++i)
    if ((*this)[i].dtparcela > data) return i;
  return 0;
}

// ---- negotiations

void TItContratoNegociacao::gerar_parcelas() {
  // A rate of zero or below has no French table: -100 % gives instalments of nothing and
  // -200 % over an even count divides by zero; whoever calls, it is refused here.
  if (!(prjuro > 0)) throw core::ValidationError("% de Juros deve ser maior do que zero.");
  if (nuparcelas < 1) throw core::ValidationError("Número de Parcelas deve ser maior do que 1.");
  const long double i = static_cast<long double>(prjuro) / 100;
  // Growth of one real over the whole term. With a positive rate and at least one instalment it is
  // above 1 mathematically, which keeps the divisor a - 1 below from being zero.
  const long double a = std::pow(1 + i, static_cast<long double>(nuparcelas));
  // Constant payment: balance * i * a / (a - 1). prjuro is still a percentage here, hence the
  // final division by 100. For 1000.00 at 1 % in 2 instalments, a = 1.0201 and the value is
  // 507.5124.
  vlparcela = arredondarContrato(emReais(vlsaldo) * (prjuro * a / (a - 1)) / 100);
  auto progresso = session().interaction().startProgress("Gerando parcelas", 1);
  if (progresso) progresso->setMax(0, nuparcelas);
  Currency saldo = vlsaldo;
  Date data = dtemissao;
  for (int k = 1; k <= nuparcelas; ++k) {
    // Each date starts from the previous one but takes its day from nudia again, so a short month
    // does not shift the later ones: with day 31, 31 January is followed by 28 February and then
    // 31 March.
    data = somarMeses(data, 1, nudia);
    // Appends to whatever the list already holds while numbering restarts at 1, so the list has to
    // be empty when a plan is generated again.
    TItContratoParcela* p = ItContratoParcela.Insert(cditcontratonegociacao);
    p->vlparcela = vlparcela;
    p->nuparcela = k;
    p->dtparcela = data;
    p->vlsaldo = saldo;
    p->vljuros = arredondarContrato(emReais(saldo) * prjuro / 100);
    p->vlsaldocorrigido = p->vlsaldo + p->vljuros;
    p->vljurosadicional = Currency();
    p->vlamortizacao = p->vlparcela - p->vljuros;
    // Becomes the opening balance of the next row. In the 1000.00 example the first row has
    // interest 10.0000 and leaves 502.4876; the second has interest 5.0249 and leaves 0.0001,
    // because every row is rounded to four decimals and the last payment is not adjusted.
    p->vlsaldodevedor = p->vlsaldocorrigido - vlparcela;
    saldo = p->vlsaldodevedor;
    if (progresso) progresso->step(0, "");
  }
  if (!ItContratoParcela.empty()) dttermino = ItContratoParcela[ItContratoParcela.Count() - 1].dtparcela;
}

// Only fills the receivables in memory; Salvar inserts them afterwards. The instalments must
// already have their codes, since each receivable stores the code of its own.
void TItContratoNegociacao::Gerar_duplicatas(db::Transaction& tr) {
  // Stays 0 when the contract is not found or has no customer; the receivables are then filled
  // with customer 0 rather than refused.
  std::int64_t cdcliente = 0;
  {
    db::Statement st(tr, "select cdcliente from contrato where cdempresa = :e and cdcontrato = :c");
    st.setAll({{"e", empresaContrato()}, {"c", cdcontrato}});
    st.execute();
    if (st.fetch() && !st.isNull(0)) cdcliente = st.asInt64(0);
  }
  const int n = ItContratoParcela.Count();
  auto progresso = session().interaction().startProgress("Gerando contas a receber", 1);
  if (progresso) progresso->setMax(0, n);
  for (auto& p : ItContratoParcela) {
    finance::TDuplicata& d = p->duplicata();
    // Starts from a blank receivable so that no value of an earlier filling survives in a field
    // not set below.
    d = finance::TDuplicata();
    d.cdduplicata = TGerar::GerarCodigo(tr, "duplicata");
    d.cdcliente = cdcliente;
    d.cditcontratoparcela = p->cditcontratoparcela;
    // The total is the number of rows in the list, not nuparcelas. Instalment 3 of 12 in contract
    // 57 gives the part "3/12" and the number "57-3/12-".
    const std::string parcela = std::to_string(p->nuparcela) + "/" + std::to_string(n);
    d.nuduplicata = std::to_string(cdcontrato) + "-" + parcela + "-";
    d.dsparcela = parcela;
    d.dtemissao = d.dtentrada = dtemissao;
    d.dtvencimento = d.dtprorrogacao = p->dtparcela;
    d.vlduplicata = p->vlparcela;
    d.cdstduplicata = 1;
    if (progresso) progresso->step(0, "");
  }
}

void TItContratoNegociacao::Salvar() {
  // The receivables of a negotiation are money owed: a balance of zero or below, or a
  // negotiation without instalments, is refused before anything is written.
  if (!(vlsaldo > Currency())) throw core::ValidationError("Valor do Saldo deve ser maior do que zero.");
  if (ItContratoParcela.empty()) throw core::ValidationError("Gere as parcelas antes de continuar.");
  db::Transaction tr(session().confire());
  // A negotiation created through the list's Insert already has a code and keeps it; one built
  // directly arrives with 0 and gets its code inside this transaction.
  if (cditcontratonegociacao == 0) cditcontratonegociacao = TGerar::GerarCodigo(tr, "itcontratonegociacao");
  // Read once so that the negotiation, its instalments and its receivables all carry the same
  // insertion time.
  const core::DateTime agora = session().serverTimestamp();
  AtribuirInsercao(agora);
  Insert(true);
  tr.execute(SQLInsert(), AllParams());
  for (auto& p : ItContratoParcela) {
    // Set again on every row because the negotiation may have had code 0 when gerar_parcelas
    // created them.
    p->cditcontratonegociacao = cditcontratonegociacao;
    p->cditcontratoparcela = TGerar::GerarCodigo(tr, "itcontratoparcela");
    p->AtribuirInsercao(agora);
    p->Insert(true);
    tr.execute(p->SQLInsert(), p->AllParams());
  }
  // Has to run after the loop above, which gives the instalments their codes, and before the one
  // below, which inserts what it fills.
  Gerar_duplicatas(tr);
  for (auto& p : ItContratoParcela) {
    finance::TDuplicata& d = p->duplicata();
    d.AtribuirInsercao(agora);
    d.Insert(true);
    tr.execute(d.SQLInsert(), d.AllParams());
  }
  tr.commit();
}

bool TitcontratonegociacaoList::Ler(const std::string& coluna, std::int64_t codigo) {
  return lerContratoPorColuna(*this, coluna, codigo, "cditcontratonegociacao");
}

// The code is drawn here, outside any transaction of this class, and Salvar later keeps it because
// it is not 0.
TItContratoNegociacao* TitcontratonegociacaoList::Insert(std::int32_t cdcontrato) {
  TItContratoNegociacao* n = New();
  n->cdcontrato = cdcontrato;
  n->cditcontratonegociacao = TGerar::GerarCodigo("itcontratonegociacao");
  return n;
}

// ---- items

bool TitcontratoList::Ler(const std::string& coluna, std::int64_t codigo) {
  return lerContratoPorColuna(*this, coluna, codigo, "cditcontrato");
}

TItContrato* TitcontratoList::Insert(std::int32_t cdcontrato) {
  TItContrato* i = New();
  i->cdcontrato = cdcontrato;
  i->cditcontrato = TGerar::GerarCodigo("itcontrato");
  return i;
}

// Does not stop at the first match, so a later item overrides an earlier one. After Ler the list
// is ordered by item code, which makes the highest code win.
Currency TitcontratoList::VlUnitario(std::int32_t cdproduto) const {
  Currency valor;
  for (const auto& i : items)
    if (i->cdproduto == cdproduto) valor = i->vlunitario;
  return valor;
}

// ---- contracts

bool TContrato::LerTudo(std::int32_t codigo) {
  // True means only that the contract row was found; the results of the reads below are not
  // checked. When it is not found, the type and both lists keep what they held before. The
  // instalments of the negotiations are not loaded here.
  if (!Select(empresaContrato(), codigo)) return false;
  // Cleared first so that a reused object does not keep the type of the previous contract when
  // this one has none.
  tpcontrato = TTpContrato();
  if (cdtpcontrato != 0) tpcontrato.Select(empresaContrato(), cdtpcontrato);
  ItContrato.Ler("cdcontrato", std::int64_t{cdcontrato});
  ItContratoNegociacao.Ler("cdcontrato", std::int64_t{cdcontrato});
  return true;
}

// Subtracts day numbers directly instead of using diasEntre, so a registration after dtfim gives a
// negative difference and counts as within the grace period. With 30 days and an end on 30 June, a
// registration on 31 May is exactly 30 days away and still inside.
bool TContrato::PeriodoCarencia(Date dtfim, Date dtcadastro) const {
  return nudiascarencia > 0 &&
         nudiascarencia >= dtfim.dateTime().dayNumber() - dtcadastro.dateTime().dayNumber();
}

// All three conditions must hold, and a quantity equal to qtitemcarencia is still within the
// limit.
bool TContrato::ProdutoCarente(std::int32_t produto, Date dtfim, Date dtcadastro, double quantidade) const {
  return PeriodoCarencia(dtfim, dtcadastro) && produto == cdprodutocarencia && quantidade <= qtitemcarencia;
}

Currency TContrato::vlcontratoProporcional(Date cadastro, Date inicio, Date fim) const {
  if (nudiascarencia == 0) {
    // Without grace days both ends count. For 300.00 over 1 to 30 June and a registration on the
    // 16th, (14 + 1) / (29 + 1) gives 150.00. A registration on the first day, or outside the
    // period, leaves the full value.
    if (inicio < cadastro && cadastro <= fim)
      return arredondarContrato(emReais(vlcontrato) * (diasEntre(cadastro, fim) + 1) / (diasEntre(inicio, fim) + 1));
    return vlcontrato;
  }
  // With grace days the charge runs from the end of the grace, and the days are counted without
  // the extra 1. Registered on 6 June with 10 days, it starts on the 16th: 300.00 * 14 / 29 =
  // 144.8276. The strict comparisons below also guarantee a divisor of at least 2.
  const Date carencia(cadastro.dateTime().addDays(nudiascarencia));
  if (inicio < carencia && carencia < fim)
    return arredondarContrato(emReais(vlcontrato) * diasEntre(carencia, fim) / diasEntre(inicio, fim));
  return vlcontrato;
}

bool TcontratoList::Ler(const std::string& coluna, std::int64_t codigo) {
  return lerContratoPorColuna(*this, coluna, codigo, "cdcontrato");
}

int TcontratoList::Indice(std::int32_t cdcontrato) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i].cdcontrato == cdcontrato) return i;
  return -1;
}

// Code 0 is turned away before any query, and a contract that cannot be read is never appended, so
// a failed call leaves the list unchanged. Only the contract's own row is read; its type, items
// and negotiations stay empty until LerTudo.
int TcontratoList::AdicionarSeNaoExistir(std::int32_t cdcontrato) {
  if (cdcontrato == 0) return -1;
  const int i = Indice(cdcontrato);
  if (i >= 0) return i;
  auto c = std::make_unique<TContrato>();
  if (!c->Select(empresaContrato(), cdcontrato)) return -1;
  items.push_back(std::move(c));
  return Count() - 1;
}

// The list keeps ownership. Since it stores unique_ptrs, the returned pointer survives later
// additions but not the removal of its element.
TContrato* TcontratoList::AdicionarSeNaoExistirContrato(std::int32_t cdcontrato) {
  const int i = AdicionarSeNaoExistir(cdcontrato);
  return i < 0 ? nullptr : items[static_cast<std::size_t>(i)].get();
}

// Calling each Meta() here also builds the mappings. A new record class of this module has to be
// added to this list to be registered with the others.
void registerContractRecords() {
  for (const RecordMeta* m : {&TContrato::Meta(), &TItContrato::Meta(), &TItContratoNegociacao::Meta(),
                              &TItContratoParcela::Meta(), &TTpContrato::Meta(), &TStContrato::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::services
