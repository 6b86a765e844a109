/*
 * Splits an amount into instalments and stores them as receivables or payables. Each controller
 * keeps the typed header in cab and the instalments in an in-memory grid, GradeParcelas, whose
 * rows can be rebalanced against a total after each post or delete. Iniciar prepares a fresh
 * split, while Redefinir loads the titles of an existing document so that they can be replaced.
 * Gerar fills the grid from the header, the person may edit it, and Confirmar checks it and writes
 * the titles in one transaction. Code that writes many rows switches rebalancing off first,
 * because each post would otherwise trigger it.
 */
#include "finance/titles/instalments/controller/gerar_parcelamento.h"

#include <charconv>
#include <vector>

#include "session/classe/sessao.h"
#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/instalments/model/parcelas.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/tpcobranca.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "session/company/orm/empresa.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {

const char* const kZero = "Valor nao poder ser zero.\rDigite algum valor para continuar.";
const char* const kNegativo = "Valor nao poder ser negativo.\rDigite algum valor para continuar.";

// Fills the field name into the shared message: "Centro de Custo" gives "Centro de Custo é um
// campo obrigatório."
std::string obrigatorioGp(const std::string& nome) { return core::replaceAll("%s é um campo obrigatório.", "%s", nome); }
std::string dinheiroGp(Currency v) { return app::formatNumber("###,###,##0.00", v); }

// A column the dataset does not have counts as null, so shared code can ask for it without
// checking first.
bool nuloGp(const db::Dataset& ds, const char* c) { return !ds.hasField(c) || ds.field(c).isNull(); }
std::int64_t inteiroGp(const db::Dataset& ds, const char* c) { return nuloGp(ds, c) ? 0 : ds.field(c).asInt64(); }
// In the headers and records 0 means "no code". The grid holds null for that, which is what the
// required-field checks look for.
void inteiroOuNulo(db::Dataset& ds, const char* c, std::int64_t v) {
  if (v == 0) ds.field(c).setNull();
  else ds.field(c).setInt64(v);
}

// The due day as typed: a whole number from 1 to 31.
int diaVencimento(const std::string& texto) {
  const std::string t = core::trimBlanks(texto);
  int v = 0;
  // The whole text must be consumed: "5x", "+5", an empty text and a number too large for int all
  // get the required-field message. "-3" and "32" parse and get their own refusals below, and "0"
  // is treated as not filled in.
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
    throw core::ValidationError("Dia de vencimento é um campo obrigatório.", "edtnudiavencimento");
  if (v < 0) throw core::ValidationError("Dia de vencimento não pode ser negativo.", "edtnudiavencimento");
  if (v > 31) throw core::ValidationError("Dia de vencimento não pode ser maior do que 31.", "edtnudiavencimento");
  if (v == 0) throw core::ValidationError("Dia de vencimento é um campo obrigatório.", "edtnudiavencimento");
  return v;
}

// A row of the chart of accounts or of the cost centres, found by its level number. A codigo of 0
// means that no such row exists.
struct Nivel {
  std::int32_t codigo = 0;
  std::string nome;
  bool ativo = true, bloqueado = false;
};
// A table name cannot be a bound parameter, so it is joined into the statement and must be one of
// the fixed names the callers pass; the typed level is bound. "plconta" reads cdplconta and
// nmplconta from plconta, so the table has to follow that naming.
Nivel lerNivel(const std::string& tabela, const std::string& nivel) {
  Nivel n;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cd" + tabela + ", nm" + tabela + ", boativar, bobloqueio from " + tabela +
                           " where cdempresa=:e and nunivel=:n");
  st.set("e", session().cdempresa());
  st.set("n", nivel);
  st.execute();
  if (st.fetch()) {
    n.codigo = static_cast<std::int32_t>(st.asInt64(0));
    n.nome = st.isNull(1) ? std::string() : core::trimRight(st.asString(1));
    // A null flag counts as active and not blocked: only an explicit "N" deactivates and only an
    // explicit "S" blocks.
    n.ativo = st.isNull(2) || st.asString(2) != "N";
    n.bloqueado = !st.isNull(3) && st.asString(3) == "S";
  }
  st.closeCursor();
  tr.commit();
  return n;
}

// The cost centre typed in a split dialog: its code and name, or the refusal.
Nivel centroCusto(const std::string& nivel) {
  const Nivel n = lerNivel("cntcusto", nivel);
  if (n.codigo == 0) throw core::ValidationError("Código " + nivel + " inexistente no Centro de Custo.", "edtnucntcusto");
  if (!n.ativo)
    throw core::ValidationError("Centro de Custo " + nivel + " - " + n.nome + "\restá desativado.", "edtnucntcusto");
  // A blocked centre is refused because it has subitems, so a title has to go to one of those
  // instead.
  if (n.bloqueado)
    throw core::ValidationError("Centro de Custo " + nivel + " - " + n.nome + "\rpossui subitens.", "edtnucntcusto");
  return n;
}

// Turns a level number into its code, with 0 for an empty level so that inteiroOuNulo then stores
// null.
std::int32_t codigoDoNivel(const std::string& tabela, const std::string& nivel) {
  return nivel.empty() ? 0 : static_cast<std::int32_t>(XRegistro::StrToCode(tabela, nivel, "nunivel"));
}

// Each row's value, for the rules that write the rows in place.
template <class F>
void cadaLinha(db::Dataset& m, F&& f) {
  // The guard puts the cursor back on the row the person was on. Each post fires the grid's
  // afterPost, so callers hold a SemRebalancear around this loop; otherwise a change of, say, the
  // account could rewrite the amounts.
  db::DatasetPositionGuard guarda(m);
  for (m.first(); !m.eof(); m.next()) {
    m.edit();
    f(m);
    m.post();
  }
}

// Takes a pointer to one of the company's flag fields, and only "S" counts as yes. Without a
// session the answer is false, so the account and the cost centre are then not required.
bool empresaSim(std::string masterdata::TEmpresa::*flag) {
  const app::TSessao* s = app::TSessao::instance();
  return s && s->empresa.*flag == "S";
}

// Switches rebalancing off for a scope and restores the earlier setting, not simply true. A fresh
// payable split runs with it off, and must still have it off after a bulk write. The destructor
// also restores it when a row is refused with an exception.
struct SemRebalancear {
  GradeParcelas& g;
  bool antes;
  explicit SemRebalancear(GradeParcelas& grade) : g(grade), antes(grade.rebalancear()) { g.setRebalancear(false); }
  ~SemRebalancear() { g.setRebalancear(antes); }
};

// Counts inside the caller's transaction, so that a check and the writes that depend on it run in
// the same one. No row or a null result counts as 0.
std::int64_t contarGp(db::Transaction& tr, const std::string& sql, const db::Params& p) {
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  const std::int64_t n = st.fetch() && !st.isNull(0) ? st.asInt64(0) : 0;
  st.closeCursor();
  return n;
}

// A null column becomes an empty Date, which the callers test with isEmpty.
core::Date dataGp(const db::Statement& st, int i) {
  return st.isNull(i) ? core::Date() : std::get<core::Date>(st.value(i));
}

}  // namespace

// ---------------------------------------------------------------- the rows

GradeParcelas::GradeParcelas(std::string campoValor) : mtb_(std::make_unique<db::Dataset>()), campo_(std::move(campoValor)) {}

GradeParcelas::~GradeParcelas() = default;

// Adds up the posted values, skipping nulls, and leaves the cursor where it was.
Currency GradeParcelas::Soma() const {
  Currency s;
  db::Dataset& m = *mtb_;
  db::DatasetPositionGuard guarda(m);
  for (m.first(); !m.eof(); m.next())
    if (!m.field(campo_).isNull()) s += m.field(campo_).asCurrency();
  return s;
}

// Rebalancing is off while the rows go, so that removing them cannot redistribute the total over
// those still left.
void GradeParcelas::Limpar() {
  SemRebalancear s(*this);
  mtb_->emptyDataset();
}

// Runs from afterPost and afterDelete, and once at the end of Gerar. It reads the values, lets
// parcelas::Rebalancear adjust them around the current row and writes back the ones that changed.
// It does nothing while switched off, while it is itself writing, on an empty grid or while a row
// is being edited, since the loop has to move the cursor.
void GradeParcelas::Rebalancear() {
  if (!rebalancear_ || reescrevendo_) return;
  db::Dataset& m = *mtb_;
  if (m.editing() || m.isEmpty()) return;
  std::vector<Currency> v;
  {
    // The inner scope matters: the guard must have put the cursor back before m.recNo() is read
    // below, as that number tells the calculation which row is the current one.
    db::DatasetPositionGuard guarda(m);
    for (m.first(); !m.eof(); m.next()) v.push_back(m.field(campo_).isNull() ? Currency() : m.field(campo_).asCurrency());
  }
  const std::vector<Currency> antes = v;
  if (!parcelas::Rebalancear(v, m.recNo(), total)) return;
  // Each m.post() below fires afterPost and so re-enters this method; the flag makes those inner
  // calls return at once. Fim lowers it on every way out, including an exception.
  reescrevendo_ = true;
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{reescrevendo_};
  db::DatasetPositionGuard guarda(m);
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Only changed rows are posted. If antes is {60.00, 50.00} and v comes back as {60.00, 40.00},
    // index 0 is skipped and only record 2 is edited, as record numbers start at 1.
    if (v[i] == antes[i]) continue;
    m.setRecNo(static_cast<int>(i) + 1);
    m.edit();
    try {
      m.field(campo_).setCurrency(v[i]);
      m.post();
    } catch (...) {
      // The column's validator refuses zero and negative values, so an adjustment can be rejected
      // here. Cancelling takes the row out of edit mode before the error goes on to the caller.
      m.cancel();
      throw;
    }
  }
}

// ---------------------------------------------------------------- what both dialogs share

template <class Cab>
GeracaoParcelas<Cab>::GeracaoParcelas(std::string campoValor)
    : grade_(std::move(campoValor)),
      boplconta_(empresaSim(&masterdata::TEmpresa::boplconta)),
      bocntcusto_(empresaSim(&masterdata::TEmpresa::bocntcusto)) {}

template <class Cab>
GeracaoParcelas<Cab>::~GeracaoParcelas() = default;

// Copies the header's billing kind to each row, together with the payment code tied to that kind.
// A kind without a payment code leaves the row's CDTPAG as it was, and so does clearing the kind,
// which only sets CDTPCOBRANCA to null.
template <class Cab>
void GeracaoParcelas<Cab>::TpCobrancaMudou() {
  TtpcobrancaList lista;
  lista.Ler("", "", false);
  SemRebalancear s(grade_);
  cadaLinha(grade_.mtb(), [&](db::Dataset& m) {
    inteiroOuNulo(m, "CDTPCOBRANCA", cab.cdtpcobranca);
    std::int32_t tpag = 0, tband = 0;
    if (cab.cdtpcobranca) lista.PreencherTpag(cab.cdtpcobranca, tpag, tband);
    if (tpag) m.field("CDTPAG").setInt64(tpag);
  });
}

// Does for the header what TpCobrancaMudou does for the rows: the payment code follows the billing
// kind when the kind has one, and otherwise stays as chosen.
template <class Cab>
void GeracaoParcelas<Cab>::TpCobrancaSaiu() {
  if (!cab.cdtpcobranca) return;
  TtpcobrancaList lista;
  lista.Ler("", "", false);
  std::int32_t tpag = 0, tband = 0;
  lista.PreencherTpag(cab.cdtpcobranca, tpag, tband);
  if (tpag) cab.cdtpag = tpag;
}

// Overwrites the payment code in every row, including rows where another was picked; 0 clears it
// to null.
template <class Cab>
void GeracaoParcelas<Cab>::TpagMudou() {
  SemRebalancear s(grade_);
  cadaLinha(grade_.mtb(), [&](db::Dataset& m) { inteiroOuNulo(m, "CDTPAG", cab.cdtpag); });
}

template <class Cab>
void GeracaoParcelas<Cab>::PlcontaMudou() {
  SemRebalancear s(grade_);
  cadaLinha(grade_.mtb(), [&](db::Dataset& m) { inteiroOuNulo(m, "CDPLCONTA", cab.cdplconta); });
}

template <class Cab>
void GeracaoParcelas<Cab>::CntcustoMudou() {
  SemRebalancear s(grade_);
  cadaLinha(grade_.mtb(), [&](db::Dataset& m) { inteiroOuNulo(m, "CDCNTCUSTO", cab.cdcntcusto); });
}

// The receivable grid declares this column in lower case and the payable grid in capitals, so this
// shared code relies on field names being matched without regard to case.
template <class Cab>
void GeracaoParcelas<Cab>::HistoricoConfirmado() {
  SemRebalancear s(grade_);
  cadaLinha(grade_.mtb(), [&](db::Dataset& m) { m.field("DSHISTORICO").setString(cab.dshistorico); });
}

template <class Cab>
void GeracaoParcelas<Cab>::CntcustoSaiu() {
  const std::string nivel = core::trimBlanks(cab.nucntcusto);
  // The code and name are cleared before the lookup, so a refused level cannot leave the previous
  // centre's code behind the newly typed number.
  cab.cdcntcusto = 0;
  cab.nmcntcusto.clear();
  if (nivel.empty()) return;
  const Nivel n = centroCusto(nivel);
  cab.cdcntcusto = n.codigo;
  cab.nmcntcusto = n.nome;
}

// For each item the company requires, both the header and every row must have it: a row whose
// account was cleared in the grid is refused even if the header is filled. The account is checked
// before the cost centre, so that message comes first when both are missing.
template <class Cab>
void GeracaoParcelas<Cab>::conferirContaECentro() const {
  db::Dataset& m = grade_.mtb();
  bool semConta = false, semCentro = false;
  {
    db::DatasetPositionGuard guarda(m);
    for (m.first(); !m.eof(); m.next()) {
      semConta = semConta || nuloGp(m, "CDPLCONTA");
      semCentro = semCentro || nuloGp(m, "CDCNTCUSTO");
    }
  }
  if (boplconta_ && (core::trimBlanks(cab.nuplconta).empty() || semConta))
    throw core::ValidationError(obrigatorioGp("Plano de contas"), "edtnuplconta");
  if (bocntcusto_ && (core::trimBlanks(cab.nucntcusto).empty() || semCentro))
    throw core::ValidationError(obrigatorioGp("Centro de Custo"), "edtnucntcusto");
}

// Adds the header values both controllers write back to their source document. The names must
// match the placeholders in the two update statements. Zero codes and empty numbers go in as null;
// the history is passed as it stands.
template <class Cab>
void GeracaoParcelas<Cab>::parametrosDoDocumento(db::Params& u) const {
  u.add("cdplconta", cab.cdplconta ? core::Value(cab.cdplconta) : core::Value());
  u.add("nuplconta", cab.nuplconta.empty() ? core::Value() : core::Value(cab.nuplconta));
  u.add("cdcntcusto", cab.cdcntcusto ? core::Value(cab.cdcntcusto) : core::Value());
  u.add("nucntcusto", cab.nucntcusto.empty() ? core::Value() : core::Value(cab.nucntcusto));
  u.add("cdtpcobranca", cab.cdtpcobranca ? core::Value(cab.cdtpcobranca) : core::Value());
  u.add("cdtpag", cab.cdtpag ? core::Value(cab.cdtpag) : core::Value());
  u.add("dshistorico", cab.dshistorico);
}

// The member templates are defined in this source file, so each header type needs its explicit
// instantiation here; a third kind of split would need another line or it would not link.
template class GeracaoParcelas<CabecalhoParcelamentoDuplicata>;
template class GeracaoParcelas<CabecalhoParcelamentoAutpagto>;

// ---------------------------------------------------------------- receivables

TControllerGerarParcelamentoDuplicata::TControllerGerarParcelamentoDuplicata() : GeracaoParcelas("vlduplicata") {
  ligar();
}

TControllerGerarParcelamentoDuplicata::~TControllerGerarParcelamentoDuplicata() = default;

// Defines the columns, opens the grid and ties its events to this controller. The handlers capture
// this, so the controller must stay at the same address for as long as the grid is used.
void TControllerGerarParcelamentoDuplicata::ligar() {
  db::Dataset& m = grade_.mtb();
  m.defineFields({db::FieldDef::of("dtvencimento", db::FieldType::Date), db::FieldDef::numeric("vlduplicata", 4),
                  db::FieldDef::of("cdtpcobranca", db::FieldType::Integer), db::FieldDef::text("dshistorico", 100),
                  db::FieldDef::of("CDCLIENTE", db::FieldType::BigInt), db::FieldDef::of("CDPLCONTA", db::FieldType::Integer),
                  db::FieldDef::text("NMCLIENTE", 100), db::FieldDef::of("CDTPAG", db::FieldType::Integer),
                  db::FieldDef::of("CDCNTCUSTO", db::FieldType::Integer)});
  m.open();
  m.onValidate("vlduplicata", [](db::Field& f) {
    if (f.isNull() || f.asCurrency().isZero()) throw core::ValidationError(kZero, "vlduplicata");
    if (f.asCurrency() < Currency()) throw core::ValidationError(kNegativo, "vlduplicata");
  });
  // The validator runs when a value is assigned. A new row whose amount was never touched would
  // get past it, so a null amount is caught again on post.
  m.beforePost = [](db::Dataset& d) {
    if (d.field("vlduplicata").isNull()) throw core::ValidationError(kZero, "vlduplicata");
  };
  m.onNewRecord = [this](db::Dataset&) { preencherLinha(); };
  m.afterPost = [this](db::Dataset&) { grade_.Rebalancear(); };
  m.afterDelete = [this](db::Dataset&) { grade_.Rebalancear(); };
  // The rows follow the total in both entries.
  grade_.setRebalancear(true);
}

// Runs through onNewRecord at every append, whether the person or the code adds the row. It leaves
// the due date and the amount empty; code that loads stored titles overwrites the other columns
// afterwards.
void TControllerGerarParcelamentoDuplicata::preencherLinha() {
  db::Dataset& m = grade_.mtb();
  inteiroOuNulo(m, "CDCLIENTE", cab.cdcliente);
  m.field("NMCLIENTE").setString(cab.nmcliente);
  inteiroOuNulo(m, "CDPLCONTA", cab.cdplconta);
  inteiroOuNulo(m, "CDCNTCUSTO", cab.cdcntcusto);
  inteiroOuNulo(m, "cdtpcobranca", cab.cdtpcobranca);
  inteiroOuNulo(m, "CDTPAG", cab.cdtpag);
  m.field("dshistorico").setString(cab.dshistorico);
}

void TControllerGerarParcelamentoDuplicata::NovaLinha() { preencherLinha(); }

// Zeroing both document codes makes this a fresh split whose titles belong to no invoice or CT-e.
void TControllerGerarParcelamentoDuplicata::Iniciar() {
  cdsaida_ = cdcte_ = 0;
  cab.dtemissao = core::Date(session().serverTimestamp());
}

// Opens an existing document for a new split: the invoice if cdsaida is not 0, otherwise the CT-e.
// The values are collected in the copy c, and cab is replaced only after the document was found
// and all its titles passed the checks, so a refusal there leaves the header and the grid
// untouched.
void TControllerGerarParcelamentoDuplicata::Redefinir(std::int32_t cdsaida, std::int32_t cdcte) {
  const bool nota = cdsaida != 0;
  Cabecalho c = cab;
  db::Params p{{"e", session().cdempresa()}, {"c", nota ? cdsaida : cdcte}};
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, nota ? "select nusaida nudocumento,vlliquido,dtemissao,cdcliente,dshistorico,nuplconta,"
                                "nucntcusto,cdtpcobranca,cdtpag,cdcondpagto from saida where cdempresa=:e and cdsaida=:c"
                              : "select nucte nudocumento,vlreceber vlliquido,dtemissao,cdremetente,cdexpedidor,"
                                "cdrecebedor,cddestinatario,cdtomador,CDCTETPTOMADOR,dshistorico,nuplconta,nucntcusto,"
                                "cdtpcobranca,cdtpag,cdcondpagto from cte where cdempresa=:e and cdcte=:c");
    st.setAll(p);
    st.execute();
    if (!st.fetch()) throw core::ValidationError(nota ? "Nota fiscal não encontrada." : "CT-e não encontrado.");
    auto txt = [&](int i) { return st.isNull(i) ? std::string() : core::trimRight(st.asString(i)); };
    auto num = [&](int i) { return st.isNull(i) ? std::int64_t{0} : st.asInt64(i); };
    c.nudocumento = txt(0);
    c.vltotal = st.isNull(1) ? Currency() : Currency::parse(st.asString(1));
    c.vlparcela = Currency();
    c.dtemissao = dataGp(st, 2);
    // Columns 0 to 2 mean the same in both queries, and then they part. The invoice has the
    // customer in column 3 and the shared tail from 4; the CT-e has five parties in 3 to 7, the
    // payer selector in 8 and the tail from 9. A change to either select list must keep this index
    // in step.
    int i = 3;
    if (nota) {
      c.cdcliente = num(i++);
    } else {
      const std::int64_t partes[5] = {num(3), num(4), num(5), num(6), num(7)};
      const std::int64_t tomador = num(8);
      // The selector is 1-based: 4 takes partes[3], which is cddestinatario. A selector outside 1
      // to 5, or null, leaves the split without a customer.
      c.cdcliente = tomador >= 1 && tomador <= 5 ? partes[tomador - 1] : 0;
      i = 9;
    }
    c.dshistorico = txt(i++);
    c.nuplconta = txt(i++);
    c.nucntcusto = txt(i++);
    // For these three codes a null or 0 in the document keeps what cab already held, while the
    // texts above are replaced even by an empty value.
    if (const std::int64_t v = num(i++)) c.cdtpcobranca = static_cast<std::int32_t>(v);
    if (const std::int64_t v = num(i++)) c.cdtpag = static_cast<std::int32_t>(v);
    if (const std::int64_t v = num(i++)) c.cdcondpagto = static_cast<std::int32_t>(v);
    st.closeCursor();
    tr.commit();
  }
  c.nmcliente = c.cdcliente ? core::trimRight(TGetSQL::getStr(
                                  "select nmcliente from cliente where cdempresa=:e and cdcliente=:c",
                                  {{"e", session().cdempresa()}, {"c", c.cdcliente}}))
                            : std::string();
  TduplicataList titulos;
  titulos.Ler(std::string(nota ? "cdsaida=" : "cdcte=") + core::formatInt(nota ? cdsaida : cdcte), "cdduplicata", false);
  // One unsuitable title refuses the whole document, because confirming deletes all of them. A
  // title is unsuitable if it is in a bank collection, if its balance differs from its value or if
  // it already carries bank-slip data.
  for (const auto& t : titulos) {
    if (TGetSQL::getInt("select count(*) from itcobranca where cdduplicata=:d", {{"d", t->cdduplicata}}) > 0)
      throw core::ValidationError(
          "Redefinir contas a receber nao é possível.\rExiste algum contas a receber que faz parte da cobrança bancária.");
    if (t->vlduplicata != t->vlsaldo)
      throw core::ValidationError(
          "Redefinir contas a receber nao é possível.\rExiste algum contas a receber quitado integral ou parcialmente.");
    if (!core::trimBlanks(t->nunossonumero).empty() || t->cdsetboleto > 0)
      throw core::ValidationError(
          "Redefinir contas a receber nao é possível.\rExiste algum contas a receber que possui informação de boleto.");
  }
  cab = c;
  cdsaida_ = cdsaida;
  cdcte_ = cdcte;
  // The document supplies only the level numbers; these calls look up the codes and names that
  // belong to them.
  if (!cab.nuplconta.empty()) PlcontaSaiu();
  if (!cab.nucntcusto.empty()) CntcustoSaiu();
  grade_.Limpar();
  grade_.total = cab.vltotal;
  // The stored amounts have to appear as they are, even if their sum differs from the document
  // total, so the posts below must not rebalance them.
  SemRebalancear s(grade_);
  db::Dataset& m = grade_.mtb();
  for (const auto& t : titulos) {
    m.append();
    m.field("dtvencimento").setDate(t->dtvencimento);
    m.field("vlduplicata").setCurrency(t->vlduplicata);
    inteiroOuNulo(m, "cdtpcobranca", t->cdtpcobranca);
    m.field("dshistorico").setString(t->dshistorico);
    inteiroOuNulo(m, "CDCLIENTE", t->cdcliente);
    inteiroOuNulo(m, "CDPLCONTA", t->cdplconta);
    m.field("NMCLIENTE").setString(cab.nmcliente);
    inteiroOuNulo(m, "CDTPAG", t->cdtpag);
    inteiroOuNulo(m, "CDCNTCUSTO", t->cdcntcusto);
    m.post();
  }
}

// Replaces the grid with equal instalments on monthly due dates. The account and the cost centre
// are demanded here only for a fresh split.
void TControllerGerarParcelamentoDuplicata::Gerar() {
  if (!redefinindo()) {
    if (boplconta_ && core::trimBlanks(cab.nuplconta).empty())
      throw core::ValidationError(obrigatorioGp("Plano de contas"), "edtnuplconta");
    if (bocntcusto_ && core::trimBlanks(cab.nucntcusto).empty())
      throw core::ValidationError(obrigatorioGp("Centro de Custo"), "edtnucntcusto");
  }
  const int dia = diaVencimento(cab.nudiavencimento);
  // A count below 1 is taken as a single instalment.
  const int n = cab.nuparcela < 1 ? 1 : cab.nuparcela;
  core::CivilDateTime e = cab.dtemissao.civil();
  int ano = e.year, mes = e.month;
  // With an issue on 20 March and due day 10, counting normally starts in April. With boavista it
  // starts in March; as 10 March is before the issue, the first due date is then moved to 20
  // March.
  if (!cab.boavista) parcelas::ProximoMes(ano, mes);
  std::vector<core::Date> datas = parcelas::Vencimentos(ano, mes, dia, n);
  // A first due date before the issue falls on the issue itself.
  if (!datas.empty() && datas.front() < cab.dtemissao) datas.front() = cab.dtemissao;
  const std::vector<Currency> valores = parcelas::DividirIgual(cab.vltotal, n);
  grade_.Limpar();
  // The total has to be set before the final Rebalancear, which adjusts the rows towards this
  // figure and not towards cab.
  grade_.total = cab.vltotal;
  db::Dataset& m = grade_.mtb();
  {
    // Until the last row is in, the sum is short of the total, and rebalancing after each post
    // would distort the rows already added.
    SemRebalancear s(grade_);
    for (int i = 0; i < n; ++i) {
      m.append();
      try {
        m.field("dtvencimento").setDate(datas[static_cast<std::size_t>(i)]);
        m.field("vlduplicata").setCurrency(valores[static_cast<std::size_t>(i)]);
        m.post();
      } catch (...) {
        // A refused amount, such as the zero shares of a zero total, would leave the row half
        // inserted; cancelling discards it before the error is passed on.
        m.cancel();
        throw;
      }
    }
  }
  // The posts above ran with rebalancing off, so it is called once by hand, with the last row as
  // the current one.
  m.last();
  grade_.Rebalancear();
}

// Splits the total by a payment condition, one instalment per entry of itcondpagto, each due its
// number of days after the issue. Sorting by nudias puts the due dates in ascending order.
void TControllerGerarParcelamentoDuplicata::EscolherCondPagto(std::int32_t cdcondpagto) {
  cab.cdcondpagto = cdcondpagto;
  std::vector<int> dias;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select nudias from itcondpagto where cdempresa=:e and cdcondpagto=:c order by nudias");
    st.set("e", session().cdempresa());
    st.set("c", cdcondpagto);
    st.execute();
    while (st.fetch()) dias.push_back(static_cast<int>(st.asInt64(0)));
    st.closeCursor();
    tr.commit();
  }
  // A condition without entries leaves the present rows alone, although the header already holds
  // the chosen condition.
  if (dias.empty()) return;
  const int n = static_cast<int>(dias.size());
  const Currency parte = parcelas::Parcela(cab.vltotal, n);
  grade_.Limpar();
  grade_.total = cab.vltotal;
  db::Dataset& m = grade_.mtb();
  SemRebalancear s(grade_);
  Currency soma;
  for (int i = 0; i < n; ++i) {
    // The last instalment takes whatever is left, so the sum matches the total to the cent. With a
    // total of 100.00 and a share of 33.33, the rows are 33.33, 33.33 and 33.34.
    const Currency v = i == n - 1 ? cab.vltotal - soma : parte;
    soma += v;
    m.append();
    try {
      m.field("dtvencimento").setDate(parcelas::MaisDias(cab.dtemissao, dias[static_cast<std::size_t>(i)]));
      m.field("vlduplicata").setCurrency(v);
      m.post();
    } catch (...) {
      m.cancel();
      throw;
    }
  }
}

// The total follows from the instalment: 3 times 33.33 makes it 99.99. TotalSaiu goes the other
// way.
void TControllerGerarParcelamentoDuplicata::ParcelaSaiu() { cab.vltotal = cab.vlparcela * cab.nuparcela; }

void TControllerGerarParcelamentoDuplicata::TotalSaiu() {
  // A count of 0 gives an instalment of zero, so the division is never asked for with 0 parts.
  cab.vlparcela = cab.nuparcela == 0 ? Currency() : parcelas::Parcela(cab.vltotal, cab.nuparcela);
}

void TControllerGerarParcelamentoDuplicata::ClienteSaiu() {
  if (cab.cdcliente == 0) {
    cab.nmcliente.clear();
    return;
  }
  const std::string nome = core::trimRight(TGetSQL::getStr(
      "select nmcliente from cliente where cdempresa=:e and cdcliente=:c", {{"e", session().cdempresa()}, {"c", cab.cdcliente}}));
  // An empty name may also come from a customer registered without one, so the count decides
  // whether the code really does not exist.
  if (nome.empty() && TGetSQL::getInt("select count(*) from cliente where cdempresa=:e and cdcliente=:c",
                                      {{"e", session().cdempresa()}, {"c", cab.cdcliente}}) == 0)
    throw core::ValidationError("Código " + core::formatInt(cab.cdcliente) + " inexistente na tabela Cliente",
                                "edtcdcliente");
  cab.nmcliente = nome;
}

void TControllerGerarParcelamentoDuplicata::PlcontaSaiu() {
  const std::string nivel = core::trimBlanks(cab.nuplconta);
  cab.cdplconta = 0;
  cab.nmplconta.clear();
  if (nivel.empty()) return;
  const Nivel n = lerNivel("plconta", nivel);
  if (n.codigo == 0)
    throw core::ValidationError("Código " + nivel + " inexistente na tabela Plano Contas", "edtnuplconta");
  cab.cdplconta = n.codigo;
  cab.nmplconta = n.nome;
}

void TControllerGerarParcelamentoDuplicata::Conferir() {
  db::Dataset& m = grade_.mtb();
  // Closes a row still in edit before anything reads the grid, so the checks and the insert see
  // the amounts last typed.
  m.checkBrowseMode();
  if (!redefinindo()) conferirContaECentro();
}

// Builds the title number. A fresh split of document "1234" gives "1234/2" for the second row;
// without a document number and with 3 instalments it is "2/3". On a re-split the suffix follows
// the company's sequence setting, which also takes the number of rows.
std::string TControllerGerarParcelamentoDuplicata::numero(int i, int n) const {
  if (redefinindo()) {
    const app::TSessao* s = app::TSessao::instance();
    const int tp = s ? s->empresa.tpsequencianuduplicata : 0;
    return cab.nudocumento + masterdata::TEmpresa::Obtertpsequencianuautpagto(tp, n, i);
  }
  if (!core::trimBlanks(cab.nudocumento).empty()) return cab.nudocumento + "/" + core::formatInt(i);
  return core::formatInt(i) + "/" + core::formatInt(cab.nuparcela);
}

// Writes the grid as receivables and returns 0 for an empty grid, 1 after a re-split and otherwise
// the code of the first title created. Everything from the re-check to the last insert shares one
// transaction, committed only at the end.
std::int32_t TControllerGerarParcelamentoDuplicata::Confirmar() {
  Conferir();
  db::Dataset& m = grade_.mtb();
  if (m.isEmpty()) return 0;
  const app::TSessao* sessao = app::TSessao::instance();
  const double mora = sessao ? sessao->empresa.prmoradiaria : 0, multa = sessao ? sessao->empresa.prmulta : 0;
  const std::int64_t empresa = session().cdempresa();
  db::Transaction tr(session().confire());
  if (redefinindo()) {
    const bool nota = cdsaida_ != 0;
    const std::string doc = nota ? "cdsaida" : "cdcte";
    // These two parameters serve the check and the delete. The update needs more, so it works on
    // the copy u.
    const db::Params p{{"e", empresa}, {"c", nota ? cdsaida_ : cdcte_}};
    // What was checked on opening is checked again under this transaction.
    if (contarGp(tr, "select count(*) from duplicata d where d.cdempresa=:e and d." + doc +
                        "=:c and (d.vlduplicata<>d.vlsaldo or d.cdsetboleto>0 or coalesce(d.nunossonumero, '')<>'' or "
                        "exists (select 1 from itcobranca i where i.cdduplicata=d.cdduplicata) or exists (select 1 from "
                        "baixa b where b.cdduplicata=d.cdduplicata))",
                    p) > 0)
      throw core::ValidationError(
          "Redefinir contas a receber nao é possível.\rExiste algum contas a receber quitado integral ou parcialmente.");
    db::Params u = p;
    parametrosDoDocumento(u);
    u.add("cdcondpagto", cab.cdcondpagto ? core::Value(cab.cdcondpagto) : core::Value());
    // The document takes over the account, cost centre, billing data and history chosen in the
    // dialog, so that it agrees with its new titles.
    tr.execute(std::string("update ") + (nota ? "saida" : "cte") +
                   " set cdplconta=:cdplconta, nuplconta=:nuplconta, cdcntcusto=:cdcntcusto, nucntcusto=:nucntcusto, "
                   "cdcondpagto=:cdcondpagto, cdtpcobranca=:cdtpcobranca, cdtpag=:cdtpag, dshistorico=:dshistorico "
                   "where cdempresa=:e and " + doc + "=:c",
               u);
    // The old titles must go before the loop below: the new ones carry the same document code and
    // would be deleted with them.
    tr.execute("delete from duplicata where cdempresa=:e and " + doc + "=:c", p);
  }
  // One timestamp is read for the whole batch, so all titles of a split share it.
  const core::DateTime agora = session().serverTimestamp();
  const int n = m.recordCount();
  std::int32_t primeiro = 0;
  db::DatasetPositionGuard guarda(m);
  int i = 0;
  for (m.first(); !m.eof(); m.next()) {
    ++i;
    TDuplicata d;
    d.cdempresa = empresa;
    d.cdduplicata = persistence::TGerar::GerarCodigo(tr, "duplicata");
    if (!primeiro) primeiro = d.cdduplicata;
    d.cdtpduplicata = 1;
    d.cdstduplicata = 1;
    d.cdplconta = cab.cdplconta;
    // The level number is stored only along with a resolved code, so a title never carries a
    // number without its code.
    d.nuplconta = cab.cdplconta ? cab.nuplconta : std::string();
    d.cdcntcusto = cab.cdcntcusto;
    d.nucntcusto = cab.cdcntcusto ? cab.nucntcusto : std::string();
    d.cdsaida = cdsaida_;
    d.cdcte = cdcte_;
    d.cdcliente = cab.cdcliente;
    // Billing kind, payment code, due date and amount come from the row. Customer, account, cost
    // centre and history come from the header, so they are the same on every title.
    d.cdtpcobranca = static_cast<std::int32_t>(inteiroGp(m, "cdtpcobranca"));
    d.cdtpag = static_cast<std::int32_t>(inteiroGp(m, "CDTPAG"));
    d.nuduplicata = numero(i, n);
    d.dtemissao = d.dtentrada = cab.dtemissao;
    d.dtvencimento = d.dtprorrogacao = m.field("dtvencimento").isNull() ? core::Date() : m.field("dtvencimento").asDate();
    // A new title is entirely open: its balance equals its value. Redefinir and the re-check above
    // rely on that equality to recognise a title nobody has paid on.
    d.vlduplicata = d.vlsaldo = m.field("vlduplicata").asCurrency();
    d.dshistorico = cab.dshistorico;
    d.prmoradiaria = mora;
    d.prmulta = multa;
    const persistence::SqlCommand c = persistence::ComandoInsercao(d, agora);
    tr.execute(c.sql, c.params);
  }
  tr.commit();
  return redefinindo() ? 1 : primeiro;
}

// ---------------------------------------------------------------- payables

TControllerGerarParcelamentoAutpagto::TControllerGerarParcelamentoAutpagto() : GeracaoParcelas("vlautpagto") {
  ligar();
}

TControllerGerarParcelamentoAutpagto::~TControllerGerarParcelamentoAutpagto() = default;

// Sets up the payable grid, whose rows also carry their own number, supplier and issue and entry
// dates. Unlike the receivable grid it does not switch rebalancing on here; Iniciar and Redefinir
// decide that.
void TControllerGerarParcelamentoAutpagto::ligar() {
  db::Dataset& m = grade_.mtb();
  m.defineFields({db::FieldDef::of("dtvencimento", db::FieldType::Date), db::FieldDef::numeric("vlautpagto", 4),
                  db::FieldDef::text("NUAUTPAGTO", 15), db::FieldDef::of("DTEMISSAO", db::FieldType::Date),
                  db::FieldDef::of("CDCNTCUSTO", db::FieldType::Integer), db::FieldDef::of("CDPLCONTA", db::FieldType::Integer),
                  db::FieldDef::text("DSHISTORICO", 255), db::FieldDef::of("CDFORNECEDOR", db::FieldType::BigInt),
                  db::FieldDef::of("CDTPCOBRANCA", db::FieldType::Integer), db::FieldDef::of("DTENTRADA", db::FieldType::Date),
                  db::FieldDef::of("CDTPAG", db::FieldType::Integer)});
  m.open();
  // A row of no value or below zero would become a payable of nothing or a credit
  // posing as a debt: refused as it is typed or generated, as the receivable rows are.
  m.onValidate("vlautpagto", [](db::Field& f) {
    if (f.isNull() || f.asCurrency().isZero()) throw core::ValidationError(kZero, "vlautpagto");
    if (f.asCurrency() < Currency()) throw core::ValidationError(kNegativo, "vlautpagto");
  });
  m.beforePost = [](db::Dataset& d) {
    if (d.field("vlautpagto").isNull()) throw core::ValidationError(kZero, "vlautpagto");
  };
  auto data = [](const db::Dataset& d, const char* c) { return d.field(c).isNull() ? core::Date() : d.field(c).asDate(); };
  // The date rules compare the new value with the other date in the same row and pass while either
  // is empty, so a row can be filled step by step. With a due date of 10 May, an issue on 10 May
  // is accepted and one on 12 May refused.
  m.onValidate("DTEMISSAO", [data, &m](db::Field& f) {
    const db::Dataset& d = m;
    const core::Date v = data(d, "dtvencimento");
    if (!f.isNull() && !v.isEmpty() && f.asDate() > v)
      throw core::ValidationError("Data de emissão não pode ser maior do que a data de vencimento.", "DTEMISSAO");
  });
  m.onValidate("DTENTRADA", [data, &m](db::Field& f) {
    const db::Dataset& d = m;
    const core::Date v = data(d, "dtvencimento");
    if (!f.isNull() && !v.isEmpty() && f.asDate() > v)
      throw core::ValidationError("Data de entrada não pode ser maior do que a data de vencimento.", "DTENTRADA");
  });
  // The same rule seen from the other side: without it, moving the due date could put it before an
  // issue date already accepted.
  m.onValidate("dtvencimento", [data, &m](db::Field& f) {
    const db::Dataset& d = m;
    const core::Date e = data(d, "DTEMISSAO");
    if (!f.isNull() && !e.isEmpty() && f.asDate() < e)
      throw core::ValidationError("Data de vencimento não pode ser menor do que a data de emissão.", "dtvencimento");
  });
  m.onNewRecord = [this](db::Dataset&) { NovaLinha(); };
  m.afterPost = [this](db::Dataset&) { grade_.Rebalancear(); };
  m.afterDelete = [this](db::Dataset&) { grade_.Rebalancear(); };
}

void TControllerGerarParcelamentoAutpagto::NovaLinha() {
  db::Dataset& m = grade_.mtb();
  // A zero instalment is left null, because assigning it would trip the validator and make it
  // impossible to append a row at all.
  if (!cab.vlparcela.isZero()) m.field("vlautpagto").setCurrency(cab.vlparcela);
  inteiroOuNulo(m, "CDFORNECEDOR", cab.cdfornecedor);
  inteiroOuNulo(m, "CDCNTCUSTO", cab.cdcntcusto);
  inteiroOuNulo(m, "CDPLCONTA", cab.cdplconta);
  if (!cab.dtemissao.isEmpty()) m.field("DTEMISSAO").setDate(cab.dtemissao);
  m.field("DSHISTORICO").setString(cab.dshistorico);
  inteiroOuNulo(m, "CDTPCOBRANCA", cab.cdtpcobranca);
  inteiroOuNulo(m, "CDTPAG", cab.cdtpag);
}

void TControllerGerarParcelamentoAutpagto::Iniciar() {
  cdentrada_ = 0;
  nuentrada_.clear();
  // In a fresh split the rows are independent: editing one does not change the others, and
  // Conferir compares the sum with the total instead.
  grade_.setRebalancear(false);
  const core::Date hoje(session().serverTimestamp());
  cab.dtinicial = cab.dtemissao = cab.dtentrada = hoje;
}

// Opens a purchase for a new split. As with receivables, the values gather in a copy and reach cab
// only after the purchase was found and its titles proved unpaid; the grid then receives the
// stored titles.
void TControllerGerarParcelamentoAutpagto::Redefinir(std::int32_t cdentrada) {
  Cabecalho c = cab;
  std::string nuentrada;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select nuentrada, vltotal, dshistorico, nuplconta, nucntcusto, dtemissao, dtsaida, "
                         "cdfornecedor, cdtpcobranca, cdtpag from entrada where cdempresa=:e and cdentrada=:c");
    st.set("e", session().cdempresa());
    st.set("c", cdentrada);
    st.execute();
    if (!st.fetch()) throw core::ValidationError("Compra não encontrada.");
    auto txt = [&](int i) { return st.isNull(i) ? std::string() : core::trimRight(st.asString(i)); };
    auto num = [&](int i) { return st.isNull(i) ? std::int64_t{0} : st.asInt64(i); };
    nuentrada = txt(0);
    c.nudocumento = nuentrada;
    // The instalment starts out equal to the full total, as if the purchase were paid in one go.
    c.vltotal = c.vlparcela = st.isNull(1) ? Currency() : Currency::parse(st.asString(1));
    c.dshistorico = txt(2);
    c.nuplconta = txt(3);
    c.nucntcusto = txt(4);
    c.dtemissao = dataGp(st, 5);
    // The purchase's dtsaida serves both as the start for the due dates and as the entry date.
    c.dtinicial = c.dtentrada = dataGp(st, 6);
    c.cdfornecedor = num(7);
    if (const std::int64_t v = num(8)) c.cdtpcobranca = static_cast<std::int32_t>(v);
    if (const std::int64_t v = num(9)) c.cdtpag = static_cast<std::int32_t>(v);
    st.closeCursor();
    tr.commit();
  }
  c.nmfornecedor = c.cdfornecedor ? core::trimRight(TGetSQL::getStr(
                                        "select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c",
                                        {{"e", session().cdempresa()}, {"c", c.cdfornecedor}}))
                                  : std::string();
  TautpagtoList titulos;
  titulos.Ler("cdentrada=" + core::formatInt(cdentrada), "cdautpagto", false);
  // A balance that differs from the value means something was already paid, and confirming would
  // delete that title.
  for (const auto& t : titulos)
    if (t->vlautpagto != t->vlsaldo)
      throw core::ValidationError(
          "Redefinir contas a pagar não é possível.\rExiste algum contas a pagar quitado integral ou parcialmente.");
  cab = c;
  cdentrada_ = cdentrada;
  nuentrada_ = nuentrada;
  if (!cab.nuplconta.empty()) PlcontaSaiu();
  if (!cab.nucntcusto.empty()) CntcustoSaiu();
  grade_.Limpar();
  grade_.total = cab.vltotal;
  db::Dataset& m = grade_.mtb();
  {
    SemRebalancear s(grade_);
    for (const auto& t : titulos) {
      m.append();
      // Appending has already put the header's values into the row; the assignments from here on
      // replace them with what each stored title holds.
      m.field("dtvencimento").setDate(t->dtvencimento);
      m.field("vlautpagto").setCurrency(t->vlautpagto);
      m.field("NUAUTPAGTO").setString(t->nuautpagto);
      m.field("DTEMISSAO").setDate(t->dtemissao);
      inteiroOuNulo(m, "CDCNTCUSTO", t->cdcntcusto);
      inteiroOuNulo(m, "CDPLCONTA", t->cdplconta);
      m.field("DSHISTORICO").setString(t->dshistorico);
      inteiroOuNulo(m, "CDFORNECEDOR", t->cdfornecedor);
      inteiroOuNulo(m, "CDTPCOBRANCA", t->cdtpcobranca);
      if (!t->dtentrada.isEmpty()) m.field("DTENTRADA").setDate(t->dtentrada);
      inteiroOuNulo(m, "CDTPAG", t->cdtpag);
      m.post();
    }
  }
  // Only a re-split keeps the rows on the receipt's total.
  grade_.setRebalancear(true);
}

// Builds the number for instalment h, counted from 1. A re-split takes the purchase number and a
// letter, with h - 1 because the letters are indexed from 0. A fresh split of document "88" gives
// "88/2"; without a document number and with 5 instalments it is "2/5".
std::string TControllerGerarParcelamentoAutpagto::numero(int h) const {
  if (redefinindo() && !nuentrada_.empty()) return nuentrada_ + "/" + parcelas::Letra(static_cast<std::size_t>(h - 1));
  if (!core::trimBlanks(cab.nudocumento).empty()) return cab.nudocumento + "/" + core::formatInt(h);
  return core::formatInt(h) + "/" + core::formatInt(cab.nuparcela);
}

void TControllerGerarParcelamentoAutpagto::Gerar() {
  if (!redefinindo()) {
    if (boplconta_ && core::trimBlanks(cab.nuplconta).empty())
      throw core::ValidationError(obrigatorioGp("Plano de contas"), "edtnuplconta");
    if (cab.cdfornecedor == 0) throw core::ValidationError(obrigatorioGp("fornecedor"), "edtcdfornecedor");
    if (bocntcusto_ && core::trimBlanks(cab.nucntcusto).empty())
      throw core::ValidationError(obrigatorioGp("Centro de Custo"), "edtnucntcusto");
  }
  // Due dates are counted from dtinicial. Keeping the issue and entry dates no later than it stops
  // the generated rows from breaking the grid's date rules.
  if (cab.dtemissao > cab.dtinicial)
    throw core::ValidationError("Data de início não pode ser menor do que a data de emissão.", "edtdtinicial");
  if (cab.dtentrada > cab.dtinicial)
    throw core::ValidationError("Data de início não pode ser menor do que a data de entrada.", "edtdtinicial");
  // The count can be smaller than nuparcela, since a split may begin at a later instalment; a
  // start beyond the last one is refused here.
  const int c = Quantidade();
  if (c < 1) throw core::ValidationError("Nº Parcelas deve ser maior ou igual a Parcela Inicial.", "edtnuparcela");
  const std::vector<Currency> valores = parcelas::DividirIgual(cab.vltotal, c);
  const int dia = diaVencimento(cab.nudiavencimento);
  std::vector<core::Date> datas;
  if (cab.nudias > 0) {
    core::Date d = cab.dtinicial;
    // Each date builds on the one before, and the first is already one interval after the start:
    // from 1 March with 30 days come 31 March and 30 April.
    for (int i = 0; i < c; ++i) datas.push_back(d = parcelas::MaisDias(d, cab.nudias));
  } else {
    const core::CivilDateTime s = cab.dtinicial.civil();
    int ano = s.year, mes = s.month;
    // The start month is used only if the due day has not passed in it. With due day 10, a start
    // on the 20th moves to the next month, while a start on the 10th stays.
    if (s.day > dia) parcelas::ProximoMes(ano, mes);
    datas = parcelas::Vencimentos(ano, mes, dia, c);
  }
  grade_.Limpar();
  grade_.total = cab.vltotal;
  db::Dataset& m = grade_.mtb();
  {
    SemRebalancear sem(grade_);
    for (int i = 0; i < c; ++i) {
      // The numbering goes on from the initial instalment: with nuparcelainicial 3, the first two
      // rows are numbered 3 and 4.
      const int h = cab.nuparcelainicial + i;
      const core::Date vence = datas[static_cast<std::size_t>(i)];
      m.append();
      try {
        // The due date goes in first, so the issue and entry dates assigned below are checked
        // against this row's own due date.
        m.field("dtvencimento").setDate(vence);
        m.field("vlautpagto").setCurrency(valores[static_cast<std::size_t>(i)]);
        m.field("NUAUTPAGTO").setString(numero(h));
        // With boemissaovencimento each row is issued and entered on its own due date, which the
        // date rules accept because they refuse only later dates.
        m.field("DTEMISSAO").setDate(cab.boemissaovencimento ? vence : cab.dtemissao);
        m.field("DTENTRADA").setDate(cab.boemissaovencimento ? vence : cab.dtentrada);
        // The codes are looked up again from the level numbers in the header, replacing what
        // NovaLinha copied from cab.
        inteiroOuNulo(m, "CDCNTCUSTO", codigoDoNivel("cntcusto", core::trimBlanks(cab.nucntcusto)));
        inteiroOuNulo(m, "CDPLCONTA", codigoDoNivel("plconta", core::trimBlanks(cab.nuplconta)));
        inteiroOuNulo(m, "CDTPCOBRANCA", cab.cdtpcobranca);
        inteiroOuNulo(m, "CDTPAG", cab.cdtpag);
        inteiroOuNulo(m, "CDFORNECEDOR", cab.cdfornecedor);
        m.field("DSHISTORICO").setString(cab.dshistorico);
        m.post();
      } catch (...) {
        m.cancel();
        throw;
      }
    }
  }
  m.last();
  // Has an effect only on a re-split; after Iniciar rebalancing is off and the call returns at
  // once.
  grade_.Rebalancear();
}

// Carries the header's issue date to every row. The grid's date rule applies to each, so a date
// after some row's due date is refused.
void TControllerGerarParcelamentoAutpagto::DataConfirmada() {
  SemRebalancear s(grade_);
  cadaLinha(grade_.mtb(), [&](db::Dataset& m) {
    if (cab.dtemissao.isEmpty()) m.field("DTEMISSAO").setNull();
    else m.field("DTEMISSAO").setDate(cab.dtemissao);
  });
}

// The total covers only the instalments being generated, not those before the initial one.
void TControllerGerarParcelamentoAutpagto::ParcelaSaiu() { cab.vltotal = cab.vlparcela * Quantidade(); }

void TControllerGerarParcelamentoAutpagto::TotalSaiu() {
  cab.vlparcela = cab.nuparcela == 0 || Quantidade() < 1 ? Currency() : parcelas::Parcela(cab.vltotal, Quantidade());
}

// parcelaHabilitada tells which amount the person controls. If it is the instalment, the total is
// worked out from it; otherwise the instalment is worked out from the total. A count of 0 becomes
// 1 first.
void TControllerGerarParcelamentoAutpagto::NuParcelaSaiu(bool parcelaHabilitada) {
  if (cab.nuparcela == 0) cab.nuparcela = 1;
  if (parcelaHabilitada) ParcelaSaiu();
  else TotalSaiu();
}

void TControllerGerarParcelamentoAutpagto::FornecedorSaiu() {
  cab.nmfornecedor.clear();
  if (cab.cdfornecedor == 0) return;
  masterdata::TFornecedor f;
  if (!f.Select(cab.cdfornecedor))
    throw core::ValidationError("Código " + core::formatInt(cab.cdfornecedor) + " inexistente na tabela Fornecedor",
                                "edtcdfornecedor");
  cab.nmfornecedor = f.nmfornecedor;
  // The supplier's own account and cost centre replace whatever the header held. Only codes are
  // stored with the supplier, so the level number is fetched and passed through the same lookup as
  // a typed one, including its refusals.
  if (f.cdplconta) {
    const std::string nivel = XRegistro::StrdoCodigo("plconta", "nunivel", f.cdplconta);
    if (!nivel.empty()) {
      cab.nuplconta = nivel;
      PlcontaSaiu();
    }
  }
  if (f.cdcntcusto) {
    const std::string nivel = XRegistro::StrdoCodigo("cntcusto", "nunivel", f.cdcntcusto);
    if (!nivel.empty()) {
      cab.nucntcusto = nivel;
      CntcustoSaiu();
    }
  }
}

// Looks up the typed account, clearing the old code and name first so that a refusal leaves none
// behind. Besides an unknown level it refuses a deactivated account and one with subitems.
void TControllerGerarParcelamentoAutpagto::PlcontaSaiu() {
  const std::string nivel = core::trimBlanks(cab.nuplconta);
  cab.cdplconta = 0;
  cab.nmplconta.clear();
  if (nivel.empty()) return;
  const Nivel n = lerNivel("plconta", nivel);
  if (n.codigo == 0)
    throw core::ValidationError("Código " + nivel + " inexistente na tabela Plano de Contas.", "edtnuplconta");
  if (!n.ativo)
    throw core::ValidationError("Plano de contas " + nivel + " - " + n.nome + "\restá desativado.", "edtnuplconta");
  if (n.bloqueado)
    throw core::ValidationError("Plano de contas " + nivel + " - " + n.nome + "\rpossui subitens.", "edtnuplconta");
  cab.cdplconta = n.codigo;
  cab.nmplconta = n.nome;
}

void TControllerGerarParcelamentoAutpagto::Conferir() {
  db::Dataset& m = grade_.mtb();
  m.checkBrowseMode();
  if (!redefinindo()) conferirContaECentro();
  const Currency soma = grade_.Soma();
  // With a total of 300.00, a sum of 299.99 is refused and 310.00 passes. The grid admits no zero
  // or negative amounts, so a sum of zero means an empty grid, for which Confirmar returns 0.
  if (soma > Currency() && soma < cab.vltotal)
    throw core::ValidationError("A soma dos valores do contas a pagar (R$ " + dinheiroGp(soma) + ") " +
                                "é menor do que o valor total (" + "R$" + " " + dinheiroGp(cab.vltotal) + ").");
  // A sum above the total is taken as typed (interest or charges the person
  // adds to the split).
}

// Writes the grid as payables in one transaction, with the same return values as the receivable
// version: 0 for an empty grid, 1 after a re-split, otherwise the first code created.
std::int32_t TControllerGerarParcelamentoAutpagto::Confirmar() {
  Conferir();
  db::Dataset& m = grade_.mtb();
  if (m.isEmpty()) return 0;
  const std::int64_t empresa = session().cdempresa();
  db::Transaction tr(session().confire());
  if (redefinindo()) {
    const db::Params p{{"e", empresa}, {"c", cdentrada_}};
    // Redefinir checked the titles when the dialog opened, and a payment may have arrived since.
    // This count also looks for entries in baixa, so a title with one is caught even if its
    // balance equals its value.
    if (contarGp(tr, "select count(*) from autpagto a where a.cdempresa=:e and a.cdentrada=:c and (a.vlautpagto<>a.vlsaldo "
                    "or exists (select 1 from baixa b where b.cdautpagto=a.cdautpagto))",
                    p) > 0)
      throw core::ValidationError(
          "Redefinir contas a pagar não é possível.\rExiste algum contas a pagar quitado integral ou parcialmente.");
    // Deleting comes before the inserts because the new titles carry the same cdentrada.
    tr.execute("delete from autpagto where cdempresa=:e and cdentrada=:c", p);
    db::Params u = p;
    parametrosDoDocumento(u);
    tr.execute("update entrada set cdplconta=:cdplconta, nuplconta=:nuplconta, cdcntcusto=:cdcntcusto, "
               "nucntcusto=:nucntcusto, cdtpcobranca=:cdtpcobranca, cdtpag=:cdtpag, dshistorico=:dshistorico where "
               "cdempresa=:e and cdentrada=:c",
               u);
  }
  const core::DateTime agora = session().serverTimestamp();
  std::int32_t primeiro = 0;
  db::DatasetPositionGuard guarda(m);
  for (m.first(); !m.eof(); m.next()) {
    TAutPagto a;
    a.cdempresa = empresa;
    a.cdautpagto = persistence::TGerar::GerarCodigo(tr, "autpagto");
    if (!primeiro) primeiro = a.cdautpagto;
    a.cdentrada = cdentrada_;
    a.cdstautpagto = 1;
    // Here supplier, account, cost centre and history come from the row, so each payable can
    // differ from the header.
    a.cdfornecedor = inteiroGp(m, "CDFORNECEDOR");
    a.cdtpag = static_cast<std::int32_t>(inteiroGp(m, "CDTPAG"));
    a.cdtpcobranca = static_cast<std::int32_t>(inteiroGp(m, "CDTPCOBRANCA"));
    a.cdplconta = static_cast<std::int32_t>(inteiroGp(m, "CDPLCONTA"));
    // The row keeps only the code, so the level number is read back from the table to match an
    // account changed in the grid.
    a.nuplconta = a.cdplconta ? XRegistro::StrdoCodigo("plconta", "nunivel", a.cdplconta) : std::string();
    a.cdcntcusto = static_cast<std::int32_t>(inteiroGp(m, "CDCNTCUSTO"));
    a.nucntcusto = a.cdcntcusto ? XRegistro::StrdoCodigo("cntcusto", "nunivel", a.cdcntcusto) : std::string();
    a.nuautpagto = m.field("NUAUTPAGTO").isNull() ? std::string() : m.field("NUAUTPAGTO").asString();
    a.dtemissao = m.field("DTEMISSAO").isNull() ? core::Date() : m.field("DTEMISSAO").asDate();
    a.dtentrada = m.field("DTENTRADA").isNull() ? core::Date() : m.field("DTENTRADA").asDate();
    a.dtvencimento = a.dtprorrogacao = m.field("dtvencimento").isNull() ? core::Date() : m.field("dtvencimento").asDate();
    // Value and balance start out equal, which is how the checks for a re-split recognise an
    // unpaid title.
    a.vlautpagto = a.vlsaldo = m.field("vlautpagto").asCurrency();
    a.dshistorico = m.field("DSHISTORICO").isNull() ? std::string() : m.field("DSHISTORICO").asString();
    const persistence::SqlCommand c = persistence::ComandoInsercao(a, agora);
    tr.execute(c.sql, c.params);
  }
  tr.commit();
  return redefinindo() ? 1 : primeiro;
}

}  // namespace orvane::finance
