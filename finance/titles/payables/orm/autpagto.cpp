/*
 * Maps payable titles and their approval history to database columns, and holds the rules that
 * belong to one title or to a list of them. The column tables built in Meta also let an approval
 * copy what it wrote back into the object by column name. The approval methods share one path: ask
 * the installed signature handler, update the title and add a history row in one transaction, then
 * refresh the object. The list methods answer questions about titles, some from the loaded items
 * alone and others with queries for each title.
 */
#include "finance/titles/payables/orm/autpagto.h"

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using namespace persistence;
namespace db = platform::db;

namespace {
// A function-local static is created on first use, so a handler can be installed during start-up
// whatever the order in which globals are initialised.
Assinatura& assinaturaInstalada() {
  static Assinatura a;
  return a;
}
}  // namespace

// There is one handler for the whole process, and installing another replaces it.
void instalarAssinatura(Assinatura assinatura) { assinaturaInstalada() = std::move(assinatura); }

// With no handler installed the answer is false, so an approval is refused instead of going
// through unsigned. The request is passed by reference so that the handler can fill in the signer,
// whom aprovacao reads from pedido.cdusuario.
bool solicitarAssinatura(PedidoAssinatura& pedido) {
  const Assinatura& a = assinaturaInstalada();
  return a && a(pedido);
}

// The table is built on the first call and the same object is returned afterwards. Each entry ties
// a member to its column name. Since aprovacao looks columns up by these names, renaming one here
// means changing the names in its SQL too. TRegistroID's table is passed as the parent.
const RecordMeta& TAutPagto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The title's code alone is the key, which is why updates and reads by cdautpagto need no
    // company beside it.
    c.push_back(col(&TAutPagto::cdautpagto, "cdautpagto", Pk));
    c.push_back(col(&TAutPagto::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TAutPagto::cdstautpagto, "cdstautpagto", FK));
    c.push_back(col(&TAutPagto::cdtppagamento, "cdtppagamento", FK));
    c.push_back(col(&TAutPagto::cdentrada, "cdentrada", FK));
    c.push_back(col(&TAutPagto::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TAutPagto::cdtpcobranca, "cdtpcobranca", FK));
    c.push_back(col(&TAutPagto::cdplconta, "cdplconta", FK));
    c.push_back(col(&TAutPagto::cdusuariobaixa, "cdusuariobaixa", FK));
    c.push_back(col(&TAutPagto::cdconta, "cdconta", FK));
    c.push_back(col(&TAutPagto::cdparcelamentosaida, "cdparcelamentosaida", FK));
    c.push_back(col(&TAutPagto::cdusuarioaprovacaofinanceiro, "cdusuarioaprovacaofinanceiro", FK));
    c.push_back(col(&TAutPagto::cdcomputadoraprovacaofinanceiro, "cdcomputadoraprovacaofinanceiro", FK));
    c.push_back(col(&TAutPagto::cdusuarioautpagto, "cdusuarioautpagto", FK));
    c.push_back(col(&TAutPagto::cdcomputadorautpagto, "cdcomputadorautpagto", FK));
    c.push_back(col(&TAutPagto::cdusuarioaprovacao, "cdusuarioaprovacao", FK));
    c.push_back(col(&TAutPagto::cdcomputadoraprovacao, "cdcomputadoraprovacao", FK));
    c.push_back(col(&TAutPagto::cdusuariodesaprovacao, "cdusuariodesaprovacao", FK));
    c.push_back(col(&TAutPagto::cdcomputadordesaprovacao, "cdcomputadordesaprovacao", FK));
    c.push_back(col(&TAutPagto::cdsaida, "cdsaida", FK));
    c.push_back(col(&TAutPagto::nustcofins, "nustcofins", FK));
    c.push_back(col(&TAutPagto::nustpis, "nustpis", FK));
    c.push_back(col(&TAutPagto::cdnat_bc_cred, "cdnat_bc_cred", FK));
    c.push_back(col(&TAutPagto::cdind_orig_cred, "cdind_orig_cred", FK));
    c.push_back(col(&TAutPagto::cdplcontabil0500, "cdplcontabil0500", FK));
    c.push_back(col(&TAutPagto::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&TAutPagto::cdtpag, "cdtpag", FK));
    c.push_back(col(&TAutPagto::cdmovimentacao, "cdmovimentacao", FK));
    // From here on the columns carry no flag. That includes nucntcusto and nuplconta, although
    // cdcntcusto and cdplconta above are marked FK.
    c.push_back(col(&TAutPagto::nucntcusto, "nucntcusto"));
    c.push_back(col(&TAutPagto::nuautpagto, "nuautpagto"));
    c.push_back(col(&TAutPagto::dtemissao, "dtemissao"));
    c.push_back(col(&TAutPagto::dtvencimento, "dtvencimento"));
    c.push_back(col(&TAutPagto::dtprorrogacao, "dtprorrogacao"));
    c.push_back(col(&TAutPagto::vlautpagto, "vlautpagto"));
    c.push_back(col(&TAutPagto::prmoradiaria, "prmoradiaria"));
    c.push_back(col(&TAutPagto::dshistorico, "dshistorico"));
    c.push_back(col(&TAutPagto::dtbaixa, "dtbaixa"));
    c.push_back(col(&TAutPagto::vlbaixa, "vlbaixa"));
    c.push_back(col(&TAutPagto::vlprevisto, "vlprevisto"));
    c.push_back(col(&TAutPagto::vldesconto, "vldesconto"));
    c.push_back(col(&TAutPagto::prmulta, "prmulta"));
    c.push_back(col(&TAutPagto::vlmulta, "vlmulta"));
    c.push_back(col(&TAutPagto::dsobservacao, "dsobservacao"));
    c.push_back(col(&TAutPagto::vldevolucao, "vldevolucao"));
    c.push_back(col(&TAutPagto::vlabatimento, "vlabatimento"));
    c.push_back(col(&TAutPagto::vlsaldo, "vlsaldo"));
    c.push_back(col(&TAutPagto::vldeducao, "vldeducao"));
    c.push_back(col(&TAutPagto::vlacrescimo, "vlacrescimo"));
    c.push_back(col(&TAutPagto::vljuros, "vljuros"));
    c.push_back(col(&TAutPagto::vlrecebido, "vlrecebido"));
    c.push_back(col(&TAutPagto::boenviado, "boenviado"));
    c.push_back(col(&TAutPagto::boimpressa, "boimpressa"));
    c.push_back(col(&TAutPagto::nuplconta, "nuplconta"));
    c.push_back(col(&TAutPagto::dsparcela, "dsparcela"));
    c.push_back(col(&TAutPagto::dtentrada, "dtentrada"));
    c.push_back(col(&TAutPagto::tsaprovacao, "tsaprovacao"));
    c.push_back(col(&TAutPagto::tsautpagto, "tsautpagto"));
    c.push_back(col(&TAutPagto::tsaprovacaofinanceiro, "tsaprovacaofinanceiro"));
    c.push_back(col(&TAutPagto::vlcambialpositivo, "vlcambialpositivo"));
    c.push_back(col(&TAutPagto::vlcambialnegativo, "vlcambialnegativo"));
    c.push_back(col(&TAutPagto::vlbasepis, "vlbasepis"));
    c.push_back(col(&TAutPagto::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&TAutPagto::alpis, "alpis"));
    c.push_back(col(&TAutPagto::alcofins, "alcofins"));
    c.push_back(col(&TAutPagto::vlpis, "vlpis"));
    c.push_back(col(&TAutPagto::vlcofins, "vlcofins"));
    c.push_back(col(&TAutPagto::dsdocumento, "dsdocumento"));
    c.push_back(col(&TAutPagto::vltarifa, "vltarifa"));
    c.push_back(col(&TAutPagto::xpag, "xpag"));
    c.push_back(col(&TAutPagto::borateio, "borateio"));
    c.push_back(col(&TAutPagto::qthora, "qthora"));
    // The factory lets code that holds only the metadata create an empty title.
    return RecordMeta("autpagto", std::move(c), &TRegistroID::Meta(), [] { return std::make_unique<TAutPagto>(); });
  }();
  return meta;
}

// A history row is keyed by company and code together. It builds on TPersistentObject and not on
// TRegistroID, and lists its company column itself.
const RecordMeta& THAprovacaoAutpagto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&THAprovacaoAutpagto::cdempresa, "cdempresa", Pk));
    c.push_back(col(&THAprovacaoAutpagto::cdhaprovacaoautpagto, "cdhaprovacaoautpagto", Pk));
    c.push_back(col(&THAprovacaoAutpagto::cdautpagto, "cdautpagto", FK | AObrigatorio));
    c.push_back(col(&THAprovacaoAutpagto::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&THAprovacaoAutpagto::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&THAprovacaoAutpagto::cdtphaprovacaoautpagto, "cdtphaprovacaoautpagto", FK | AObrigatorio));
    c.push_back(col(&THAprovacaoAutpagto::tsaprovacao, "tsaprovacao", AObrigatorio));
    // Outside the key, this is the one column without AObrigatorio; aprovacao fills it with A or
    // D.
    c.push_back(col(&THAprovacaoAutpagto::cdtipo, "cdtipo"));
    return RecordMeta("haprovacaoautpagto", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<THAprovacaoAutpagto>(); });
  }();
  return meta;
}

TAutPagto::TAutPagto() = default;
// Defaulted here, where the included fornecedor.h makes TFornecedor a complete type, as destroying
// the owned supplier requires.
TAutPagto::~TAutPagto() = default;
// Both copy operations hand the fields to CopiarObjeto, so what a copy carries is decided there.
// The assignment skips the call when the object is assigned to itself.
TAutPagto::TAutPagto(const TAutPagto& other) : TRegistroID(other) { CopiarObjeto(other); }
TAutPagto& TAutPagto::operator=(const TAutPagto& other) {
  if (this != &other) CopiarObjeto(other);
  return *this;
}

// Creates an empty supplier on first use and does not load it from the database. Its code may
// therefore differ from the title's, which aprovacao checks before using the name.
masterdata::TFornecedor& TAutPagto::fornecedor() {
  if (!fornecedor_) fornecedor_ = std::make_unique<masterdata::TFornecedor>();
  return *fornecedor_;
}

// Puts the title back to open and unsettled. The balance is taken from vlautpagto, so the amount
// must be set before this call: an amount of 500.00 gives a balance of 500.00 and status 1.
void TAutPagto::Inicializar() {
  dtbaixa = {};
  vlsaldo = vlautpagto;
  vlbaixa = vlprevisto = vldesconto = vlmulta = vldevolucao = vlabatimento = vldeducao = vlacrescimo = vljuros =
      vlrecebido = {};
  prmoradiaria = prmulta = 0;
  cdstautpagto = 1;
}

// Moves a prorogation date that falls on a weekend to the following Monday. Only "S" turns it on,
// an empty date is left alone, and dtvencimento does not change.
void TAutPagto::ProrrogarParaSegunda(const std::string& aboprorrogar) {
  if (aboprorrogar != "S" || dtprorrogacao.isEmpty()) return;
  // Day 0 (30/12/1899) was a Saturday.
  const std::int64_t n = dtprorrogacao.dateTime().dayNumber();
  // In C++ the remainder of a negative number is negative, so 7 is added before the second
  // remainder. Day -1, a Friday, gives 6 and not -1.
  const int dia = static_cast<int>(((n % 7) + 7) % 7);  // 0 Saturday, 1 Sunday
  // Day 0 becomes day 2, a Monday, and day 1 becomes day 2 as well. The weekday was worked out
  // beforehand, so at most one of the two shifts applies.
  if (dia == 0) dtprorrogacao = core::Date(dtprorrogacao.dateTime().addDays(2));
  if (dia == 1) dtprorrogacao = core::Date(dtprorrogacao.dateTime().addDays(1));
}

// For callers without a transaction: opens one, writes the row through the overload below and
// commits.
void TAutPagto::RegistrarHistoricoAprovacao(std::int32_t acdtphaprovacaoautpagto, const std::string& acdtipo) {
  db::Transaction tr(session().confire());
  RegistrarHistoricoAprovacao(tr, acdtphaprovacaoautpagto, acdtipo);
  tr.commit();
}

// Writes through the caller's transaction and does not commit, so the history row stands or falls
// with the change it records. The object must already carry its cdautpagto.
void TAutPagto::RegistrarHistoricoAprovacao(db::Transaction& tr, std::int32_t acdtphaprovacaoautpagto,
                                            const std::string& acdtipo) {
  THAprovacaoAutpagto h;
  h.cdempresa = session().cdempresa();
  h.cdhaprovacaoautpagto = TGerar::GerarCodigo(tr, "haprovacaoautpagto");
  h.cdautpagto = cdautpagto;
  h.cdtphaprovacaoautpagto = acdtphaprovacaoautpagto;
  h.cdusuario = session().cdusuario();
  h.cdcomputador = session().cdcomputador();
  h.tsaprovacao = session().serverTimestamp();
  h.cdtipo = acdtipo;
  tr.execute(h.SQLInsert(), h.AllParams());
}

// Carries out one approval step. The signature is requested before any transaction is opened, and
// a refusal returns false with neither the row nor the object changed.
bool TAutPagto::aprovacao(Passo passo) {
  const char* prefixo = nullptr;
  switch (passo) {
    case Passo::Aprovar:
    case Passo::AprovarAutpagto: prefixo = "Aprovar o pagamento do Contas a Pagar "; break;
    case Passo::AprovarFinanceiro: prefixo = "Aprovar para o financeiro o pagamento do Contas a Pagar "; break;
    case Passo::Desaprovar:
    case Passo::DesaprovarAutpagto: prefixo = "Desaprovar o pagamento do Contas a Pagar "; break;
    case Passo::DesaprovarFinanceiro: prefixo = "Desaprovar para o financeiro o pagamento do Contas a Pagar "; break;
  }
  std::string nome;
  // The supplier already in memory is used only if its code matches the title's; otherwise the
  // name is queried. A title without a supplier shows code 0 and an empty name.
  if (fornecedor_ && fornecedor_->cdfornecedor == cdfornecedor)
    nome = fornecedor_->nmfornecedor;
  else if (cdfornecedor != 0)
    nome = TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f",
                           {{"e", cdempresa ? cdempresa : session().cdempresa()}, {"f", cdfornecedor}});
  PedidoAssinatura pedido;
  pedido.texto = std::string(prefixo) + nuautpagto + "\r" + "para o fornecedor " + core::formatInt(cdfornecedor) +
                 " - " + nome + "\r" + "com o valor de " + app::formatNumber("###,###,##0.00", vlautpagto) + "\r" + ".";
  if (!solicitarAssinatura(pedido)) return false;

  // The time is taken after the signature, so the record shows when the step was granted and not
  // when it was requested.
  const std::int32_t computador = session().cdcomputador();
  const core::DateTime agora = session().serverTimestamp();
  std::string colunas;
  db::Params p;
  // Adds one user, computer and optional time group to the SET list, with null values when limpar
  // is true. For cdusuarioaprovacao it writes "cdusuarioaprovacao=:u_cdusuarioaprovacao". The
  // one-letter prefixes are stripped again when the object is refreshed. The trailing comma is
  // valid because the change stamp columns are appended after the switch.
  auto definir = [&](const char* usuario, const char* comp, const char* ts, bool limpar) {
    colunas += std::string(usuario) + "=:u_" + usuario + "," + comp + "=:c_" + comp;
    // The approval columns take the signer's code, while cdusuarioa below takes the session's
    // user, so the two can differ.
    p.add(std::string("u_") + usuario, limpar ? core::Value(core::Null{}) : core::Value(std::int64_t{pedido.cdusuario}));
    p.add(std::string("c_") + comp, limpar ? core::Value(core::Null{}) : core::Value(std::int64_t{computador}));
    if (ts) {
      colunas += std::string(",") + ts + "=:t_" + ts;
      p.add(std::string("t_") + ts, limpar ? core::Value(core::Null{}) : core::Value(agora));
    }
    colunas += ",";
  };
  // The history type is 1 for Aprovar and Desaprovar and 2 for the other steps. The letter tells
  // an approval, A, from a withdrawal, D.
  int tipo = 2;
  std::string letra = "A";
  switch (passo) {
    case Passo::Aprovar:
      definir("cdusuarioaprovacao", "cdcomputadoraprovacao", "tsaprovacao", false);
      tipo = 1;
      break;
    case Passo::AprovarAutpagto: definir("cdusuarioautpagto", "cdcomputadorautpagto", "tsautpagto", false); break;
    case Passo::AprovarFinanceiro:
      definir("cdusuarioaprovacaofinanceiro", "cdcomputadoraprovacaofinanceiro", "tsaprovacaofinanceiro", false);
      break;
    case Passo::Desaprovar:
      // Records who withdrew the approval, then clears the approval group. DesaprovarAutpagto
      // writes the same two withdrawal columns, so a later withdrawal of either kind replaces the
      // earlier one. No time column goes with them, hence the nullptr.
      definir("cdusuariodesaprovacao", "cdcomputadordesaprovacao", nullptr, false);
      definir("cdusuarioaprovacao", "cdcomputadoraprovacao", "tsaprovacao", true);
      tipo = 1;
      letra = "D";
      break;
    case Passo::DesaprovarAutpagto:
      definir("cdusuariodesaprovacao", "cdcomputadordesaprovacao", nullptr, false);
      definir("cdusuarioautpagto", "cdcomputadorautpagto", "tsautpagto", true);
      letra = "D";
      break;
    case Passo::DesaprovarFinanceiro:
      // The financial step only clears its own group; who withdrew it is not kept on the title,
      // and the history row marks the event.
      definir("cdusuarioaprovacaofinanceiro", "cdcomputadoraprovacaofinanceiro", "tsaprovacaofinanceiro", true);
      letra = "D";
      break;
  }
  colunas += "tsalteracao=:tsalteracao,cdusuarioa=:cdusuarioa,cdcomputadora=:cdcomputadora";
  p.add("tsalteracao", agora);
  p.add("cdusuarioa", std::int64_t{session().cdusuario()});
  p.add("cdcomputadora", std::int64_t{computador});
  p.add("cdautpagto", std::int64_t{cdautpagto});

  // The title and its history row are committed together, so neither is stored without the other.
  db::Transaction tr(session().confire());
  tr.execute("update autpagto set " + colunas + " where cdautpagto=:cdautpagto", p);
  RegistrarHistoricoAprovacao(tr, tipo, letra);
  tr.commit();

  // The record in memory follows what was written.
  for (const auto& [nome_, valor] : p.items()) {
    // Turns "u_cdusuarioaprovacao" back into "cdusuarioaprovacao". Names such as tsalteracao have
    // no underscore in second place and pass unchanged. This runs after the commit, so the object
    // does not show an approval that was not stored.
    std::string coluna = nome_.size() > 2 && nome_[1] == '_' ? nome_.substr(2) : nome_;
    if (const Column* c = meta().find(coluna)) c->set(*this, valor);
  }
  return true;
}

// Each of these fixes one step of aprovacao; false means that the signature was not given.
bool TAutPagto::Aprovar() { return aprovacao(Passo::Aprovar); }
bool TAutPagto::AprovarAutpagto() { return aprovacao(Passo::AprovarAutpagto); }
bool TAutPagto::AprovarFinanceiro() { return aprovacao(Passo::AprovarFinanceiro); }
bool TAutPagto::Desaprovar() { return aprovacao(Passo::Desaprovar); }
bool TAutPagto::DesaprovarAutpagto() { return aprovacao(Passo::DesaprovarAutpagto); }
bool TAutPagto::DesaprovarFinanceiro() { return aprovacao(Passo::DesaprovarFinanceiro); }

// ---- the list

bool TautpagtoList::AchouBaixa() const {
  // Runs one query per title and stops at the first that has a settlement. An empty list gives
  // false.
  for (const auto& t : items)
    if (TGetSQL::getInt("select count(*) from baixa where cdautpagto=:c", {{"c", t->cdautpagto}}) > 0) return true;
  return false;
}

// Throws for the first title that blocks the deletion and returns normally when none does. The
// status is tested before the settlements, so a title failing both is reported for its status.
void TautpagtoList::VerificarBaixa() const {
  for (const auto& t : items) {
    // The trailing blanks of a padded column are trimmed, so "S " still counts as "S". Any other
    // value, a blank one included, refuses the deletion.
    const std::string bo = core::trimRight(
        TGetSQL::getStr("select boexcluir from stautpagto where cdstautpagto=:s", {{"s", t->cdstautpagto}}));
    if (bo != "S")
      throw core::ValidationError("Nota Fiscal não pode ser excluída.\rO status do contas a pagar " +
                                  core::formatInt(t->cdautpagto) + " não permite a sua exclusão.");
    // The settlement's code doubles as the found flag: 0 is read as no settlement.
    if (TGetSQL::getInt("select first 1 cdbaixa from baixa where cdautpagto=:c", {{"c", t->cdautpagto}}) != 0)
      throw core::ValidationError("Nota Fiscal não pode ser excluída.\rO contas a pagar " +
                                  core::formatInt(t->cdautpagto) + " possui baixa no movimento bancário.");
  }
}

// One title with an account is enough; this does not tell whether the others have one.
bool TautpagtoList::plcontapreenchido() const {
  for (const auto& t : items)
    if (t->cdplconta != 0) return true;
  return false;
}

bool TautpagtoList::DtVencimentoMaiorDtEmissao(core::Date adtemissao) const {
  return QTD_PARC_dtvencimentomaiordtemissao(adtemissao) > 0;
}

// The comparison is strict, so a title due on the issue date itself is not counted. With an issue
// date of 10/05 and due dates of 10/05, 10/06 and 10/07 the result is 2.
int TautpagtoList::QTD_PARC_dtvencimentomaiordtemissao(core::Date adtemissao) const {
  int n = 0;
  for (const auto& t : items)
    if (t->dtvencimento > adtemissao) ++n;
  return n;
}

// Adds up the full amounts, not the balances, so settlements do not lower the total. It selects
// the same titles as the count above.
core::Currency TautpagtoList::vltotaldtvencimentomaiordtemissao(core::Date adtemissao) const {
  core::Currency s;
  for (const auto& t : items)
    if (t->dtvencimento > adtemissao) s += t->vlautpagto;
  return s;
}

// Works on the loaded items alone; a receipt code of 0 takes them all. Two titles both due on the
// issue date give n = 2 and m = 2, hence "1" and not "0".
std::string TautpagtoList::ind_pagto(std::int32_t acdentrada, core::Date adtemissao, core::Date adtinicio) const {
  int n = 0, m = 0;
  for (const auto& t : items) {
    if (acdentrada != 0 && t->cdentrada != acdentrada) continue;
    ++n;
    if (t->dtvencimento == adtemissao) ++m;
  }
  // Cash only when the receipt has a single title and it is due on the issue date.
  if (n == 1 && m == 1) return "0";
  if (n > 0) return "1";
  // Reached only when no title matched. A start date of 01/07/2012 or later gives "2", an earlier
  // one "9".
  return adtinicio >= core::Date::fromCivil(2012, 7, 1) ? "2" : "9";
}

// Unlike ind_pagto, this tests the issue date against 01/07/2012 before looking at titles, so an
// earlier date returns without a query.
IndicadorPagamentoEntrada TautpagtoList::IND_PGTO(std::int32_t acdentrada, core::Date adtemissao) {
  if (adtemissao < core::Date::fromCivil(2012, 7, 1)) return IndicadorPagamentoEntrada::tpSemPagamento;
  // An empty list is loaded by receipt and stays loaded. A list that already holds titles is used
  // as it stands, without filtering by acdentrada, so it should contain only that receipt's
  // titles.
  if (items.empty()) Ler(acdentrada, "cdentrada");
  if (items.empty()) return IndicadorPagamentoEntrada::tpSemPagamento;
  // More than one title counts as term payment even if they are all due on the issue date.
  if (items.size() > 1) return IndicadorPagamentoEntrada::tpPrazo;
  return items.front()->dtvencimento == adtemissao ? IndicadorPagamentoEntrada::tpVista
                                                   : IndicadorPagamentoEntrada::tpPrazo;
}

}  // namespace orvane::finance
