/*
 * Fills in new service orders, checks them before a save, numbers them, opens their first stage
 * and logs what a revision changed. The static methods work on the objects or codes passed to
 * them, while the others share three copies of one order. For the log, `CopiarObjetoAuxiliar` has
 * to run while `dados_` still holds the old values; `GerarNumeroRevisao` then raises the number on
 * `tela_`, and `GerarJsonRevisao` compares `auxiliar_` with `tela_`. The queries written here are
 * limited to the company given by `empresaOrdserv`.
 */
#include "services/orders/controller/ordserv.h"

#include <nlohmann/json.hpp>

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "services/orders/model/ordserv.h"
#include "services/orders/orm/ordserv.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {


// It always throws, so callers use it as a plain statement and the first failing check ends the
// validation. `palavra` opens the message, and `campo` travels with the error.
[[noreturn]] void obrigatorio(const std::string& palavra, const std::string& campo) {
  throw core::ValidationError(palavra + " é um campo obrigatório.", campo);
}

[[noreturn]] void inexistente(const std::string& codigo, const std::string& tabela, const std::string& campo) {
  throw core::ValidationError("Código " + codigo + " inexistente na tabela " + tabela, campo);
}

bool s(const std::string& flag) { return flag == "S"; }

// The key columns and the changed columns of a row with their values before
// the change, as JSON texts; null when no column changed.
nlohmann::json diferencaOrdserv(const persistence::TPersistentObject& antes, const persistence::TPersistentObject& depois) {
  // Rows are compared by display text, so two values that read the same count as unchanged.
  nlohmann::json chaves = nlohmann::json::object(), mudancas = nlohmann::json::object();
  for (const persistence::Column* c : antes.meta().columns()) {
    if (c->has(persistence::Ignore)) continue;
    const std::string valor = antes.DisplayText(*c);
    // Key columns are recorded without being compared, so the entry can be traced to its row; a
    // key that differs is not reported as a change.
    if (c->has(persistence::Pk))
      chaves[c->name()] = valor;
    else if (valor != depois.DisplayText(*c))
      mudancas[c->name()] = valor;
  }
  // This is tested before the keys are merged in, because the keys are there even for an untouched
  // row and would make it look changed.
  if (mudancas.empty()) return nullptr;
  chaves.update(mudancas);
  return chaves;
}

}  // namespace

TControllerOrdserv::TControllerOrdserv()
    : dados_(std::make_unique<TOrdServ>()), tela_(std::make_unique<TOrdServ>()), auxiliar_(std::make_unique<TOrdServ>()) {}
// Defined here because the header only forward-declares `TOrdServ`, and std::unique_ptr needs the
// complete type to delete it.
TControllerOrdserv::~TControllerOrdserv() = default;

// The search for a type comes first, so an order refused for lack of one leaves `o` untouched and
// takes no code from the generator.
void TControllerOrdserv::Novo(TOrdServ& o) {
  const std::int64_t tipo = TGetSQL::getInt("select min(cdtpordserv) from tpordserv where cdempresa=:e", {{"e", empresaOrdserv()}});
  if (tipo == 0)
    throw core::MissingSetting("Não há tipo de Ordem de Serviço cadastrado.\rCrie um tipo de Ordem de Serviço antes de "
                               "continuar.",
                               "tpordserv");
  o.cdempresa = empresaOrdserv();
  o.nurevisao = 0;
  o.cdordserv = persistence::TGerar::GerarCodigo("ordserv");
  o.cdfuncionarioatendente = static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdfuncionario from funcionario where cdempresa=:e and cdusuario=:u",
                      {{"e", empresaOrdserv()}, {"u", session().cdusuario()}}));
  // One reading serves both date and hour. Two readings around midnight could pair the old day
  // with the new day's hour.
  const core::DateTime agora = session().serverTimestamp();
  o.dtentrada = core::Date(agora);
  o.hrentrada = core::Time(agora);
  o.cdstordserv = static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdstordserv from stordserv where cdempresa=:e and bonovo='S' order by cdstordserv",
                      {{"e", empresaOrdserv()}}));
  o.cdtpordserv = static_cast<std::int32_t>(tipo);
  // The type's columns must be loaded before the next line, which reads the remark flag and the
  // remark from them.
  o.tpordserv.Select(empresaOrdserv(), tipo);
  if (s(o.tpordserv.boobservacaotpordserv)) o.dsobservacao = o.tpordserv.dsobservacao;
  o.cdprioridade = 1;
}

// The sequence decides which message the person sees when several things are missing. Text in `d`
// is checked for being empty and for existing in its table, while the code columns of `o` are
// checked against 0, which stands for not filled in.
void TControllerOrdserv::ValidarOrdserv(const TOrdServ& o, const TTPOrdserv& t, const TOrdservDigitado& d) {
  if (o.cdstordserv == 0) obrigatorio("status da ordem serviço", "cdstordserv");
  // An optional customer may stay empty, but a typed code must exist either way. A type without
  // `bopessoa` skips both this block and the supplier one.
  if (s(t.bopessoa) && t.tpforncliente == "C") {
    if (d.cdcliente.empty() && s(t.boclienteobrigatorio)) obrigatorio("código do cliente", "cdcliente");
    if (!d.cdcliente.empty() && !XRegistro::CodigoExiste("cliente", d.cdcliente))
      inexistente(d.cdcliente, "Cliente", "cdcliente");
  }
  if (s(t.bopessoa) && t.tpforncliente == "F") {
    if (d.cdfornecedor.empty() && s(t.bofornecedorobrigatorio)) obrigatorio("código do fornecedor", "cdfornecedor");
    if (!d.cdfornecedor.empty() && !XRegistro::CodigoExiste("fornecedor", d.cdfornecedor))
      inexistente(d.cdfornecedor, "Fornecedor", "cdfornecedor");
  }
  if (s(t.bocontatoobrigatorio) && o.cditcontcliente == 0) obrigatorio("Contato", "cditcontcliente");
  if (s(t.bocondpagtoobrigatorio) && o.cdcondpagto == 0) obrigatorio("Condição de Pagamento", "cdcondpagto");
  if (s(t.botpcobrancaobrigatorio) && o.cdtpcobranca == 0) obrigatorio("Tipo de Cobrança", "cdtpcobranca");
  // The serial and asset number requirements count only inside this block, so a type that does not
  // use equipment ignores those flags.
  if (s(t.boequipamento)) {
    if (s(t.boequipamentoobrigatorio) && d.cdequipamento.empty()) obrigatorio("equipamento", "cdequipamento");
    if (!d.cdequipamento.empty() && !XRegistro::CodigoExiste("equipamento", d.cdequipamento))
      inexistente(d.cdequipamento, "Equipamento", "cdequipamento");
    if (s(t.bonuserieobrigatorio) && o.nuserie.empty())
      throw core::ValidationError("Nº de Série é um campo obrigatório.", "nuserie");
    if (s(t.bonupatrimonioobrigatorio) && o.nupatrimonio.empty())
      throw core::ValidationError("Nº de Patrimônio é um campo obrigatório.", "nupatrimonio");
  }
  if (s(t.boprodutoinsercaoobrigatorio) && o.itordserv.empty())
    throw core::ValidationError("Inserção de produto obrigatório na Ordem de Serviço.\rInsira um item antes de continuar.",
                                "itordserv");
  // One flag makes the forecast mandatory, but date and hour are each demanded only when the type
  // shows that field. With the date shown and the hour hidden, only the date is required. The
  // budget forecast below follows the same pattern.
  if (s(t.bopreventregaobrigatorio) && s(t.bodtpreventrega) && o.dtpreventrega.isEmpty())
    obrigatorio("data previsão de entrega", "dtpreventrega");
  // An hour of zero milliseconds stands for not filled in, so 00:00 does not satisfy a mandatory
  // hour.
  if (s(t.bopreventregaobrigatorio) && s(t.bohrpreventrega) && o.hrpreventrega.msOfDay() == 0)
    obrigatorio("hora previsão de entrega", "hrpreventrega");
  if (s(t.boprevorcamentoobrigatorio) && s(t.bodtprevorcamento) && o.dtprevorcamento.isEmpty())
    obrigatorio("data previsão de orçamento", "dtprevorcamento");
  if (s(t.boprevorcamentoobrigatorio) && s(t.bohrprevorcamento) && o.hrprevorcamento.msOfDay() == 0)
    obrigatorio("hora previsão de orçamento", "hrprevorcamento");
  if (s(t.botecnicoobrigatorio) && o.cdfuncionariotecnico == 0) obrigatorio("código do técnico", "cdfuncionariotecnico");
  if (s(t.boatendenteobrigatorio) && o.cdfuncionarioatendente == 0)
    obrigatorio("código do atendente", "cdfuncionarioatendente");
  if (s(t.bovendedorobrigatorio) && o.cdfuncionariovendedor == 0)
    obrigatorio("código do vendedor", "cdfuncionariovendedor");
  // The earlier equipment check looks at the typed text; this one looks at the resolved code, and
  // so stops text that never became a code.
  if (s(t.boequipamento) && s(t.boequipamentoobrigatorio) && o.cdequipamento == 0)
    obrigatorio("código do equipamento", "cdequipamento");
  if (s(t.botpvoltagemobrigatorio) && o.cdtpvoltagem == 0) obrigatorio("Tipo Voltagem", "cdtpvoltagem");
  if (s(t.boqtdequipamentoobrigatorio) && s(t.boequipamento) && o.nuseqequipamento.empty())
    obrigatorio("número sequência do equipamento", "nuseqequipamento");
}

std::int32_t TControllerOrdserv::EtapaInicial(const TTPOrdserv& tipo) { return tipo.cdetapa != 0 ? tipo.cdetapa : 1; }

// std::stoi throws when the generated text does not begin with a number or does not fit an int.
std::int32_t TControllerOrdserv::GerarNumero(const TTPOrdserv& tipo) {
  return std::stoi(persistence::TGerar::GerarCodigo("nuordserv", "nuordserv", "ordserv", tipo.nugerarcodigo));
}

std::int32_t TControllerOrdserv::GerarEtapaInicial(std::int32_t cdordserv, std::int32_t cdtpordserv) {
  TTPOrdserv tipo;
  tipo.Select(empresaOrdserv(), cdtpordserv);
  // The check for an existing entry, the new code and the insert all go through this transaction,
  // and the commit comes last. The early return leaves before anything is inserted.
  db::Transaction tr(session().confire());
  if (!core::isNull(tr.scalar("select first 1 cditetapa from itetapa where cdempresa=:e and cdordserv=:o",
                              {{"e", empresaOrdserv()}, {"o", cdordserv}})))
    return 0;
  const core::DateTime agora = session().serverTimestamp();
  TItEtapa it;
  it.cdempresa = empresaOrdserv();
  it.cditetapa = persistence::TGerar::GerarCodigo(tr, "itetapa");
  it.cdordserv = cdordserv;
  it.cdetapa = EtapaInicial(tipo);
  it.cdstitetapa = 1;
  it.dtinicio = core::Date(agora);
  it.hrinicio = core::Time(agora);
  it.Insert(true);
  tr.execute(it.SQLInsert(), it.AllParams());
  tr.commit();
  return it.cditetapa;
}

// The order's own code is left out of the count, so saving it again under the same number is no
// clash.
bool TControllerOrdserv::NumeroEmUso(std::int32_t nuordserv, std::int32_t cdordserv) {
  return TGetSQL::getInt("select count(*) from ordserv where cdempresa=:e and nuordserv=:n and cdordserv<>:o",
                         {{"e", empresaOrdserv()}, {"n", nuordserv}, {"o", cdordserv}}) > 0;
}

// The total must be set first, since both taxes are taken from it. Rates are percentages: 3 units
// at 10.00 give 30.00, ICMS at 18 gives 5.40 and IPI at 5 gives 1.50.
void TControllerOrdserv::CalcularItem(TItOrdserv& item) {
  item.vltotal = item.vlunitario.times(item.qtitem);
  item.vlicms = item.vltotal.times(item.alicms / 100);
  item.vlipi = core::Currency::fromDouble(app::TXRotinas::roundzv(item.vltotal.toDouble() * item.alipi / 100, true, false));
}

// A rate of 7.5 over 200.00 gives 15.00. The last rounding argument differs from the one used for
// IPI in `CalcularItem`, so the two calls are not interchangeable.
core::Currency TControllerOrdserv::DescontoDoPercentual(double prdesconto, core::Currency vlproduto) {
  return core::Currency::fromDouble(app::TXRotinas::roundzv(prdesconto * vlproduto.toDouble() / 100, true, true));
}

// Order 1230 without revisions gives 1231; if its highest revision is 1232, the next is 1233.
// Order 1235 is refused, and on a refusal `nova` is left untouched.
bool TControllerOrdserv::PrepararRevisao(std::int32_t cdordserv, TOrdServ& nova) {
  TOrdServ origem;
  if (!origem.Select(empresaOrdserv(), cdordserv) || origem.nuordserv % 10 != 0) return false;
  nova.cdordservanterior = origem.cdordserv;
  nova.cdcliente = origem.cdcliente;
  nova.cdequipamento = origem.cdequipamento;
  // Revisions are found by their link to the order being copied, and a result of 0 means there is
  // none yet.
  const std::int64_t ultima =
      TGetSQL::getInt("select max(nuordserv) from ordserv where cdempresa=:e and cdordservanterior=:o",
                      {{"e", empresaOrdserv()}, {"o", cdordserv}});
  nova.nuordserv = static_cast<std::int32_t>((ultima != 0 ? ultima : origem.nuordserv) + 1);
  return true;
}

bool TControllerOrdserv::GerarNota(std::int32_t cdordserv) {
  TOrdServ o;
  if (!o.Select(empresaOrdserv(), cdordserv)) return false;
  o.tpordserv.Select(empresaOrdserv(), o.cdtpordserv);
  TModelOrdserv::checkList(o.tpordserv, cdordserv, "entrada");
  // The items are counted in the database, so lines not yet stored do not count.
  if (TGetSQL::getInt("select count(*) from itordserv where cdempresa=:e and cdordserv=:o",
                      {{"e", empresaOrdserv()}, {"o", cdordserv}}) == 0)
    throw core::ValidationError("Para gerar nota fiscal é necessário o preenchimento do Produto.");
  // Calling an empty std::function throws, so without an installed dialog the answer is simply
  // that no invoice was made.
  if (!gerarNotaHook()) return false;
  return gerarNotaHook()(cdordserv, o.cdcliente == 0 ? std::string() : std::to_string(o.cdcliente), o.cdcondpagto,
                         o.cdtpcobranca, o.cdtpag);
}

// The reference is to a single static function object, so assigning to the result installs the
// dialog for later callers.
TControllerOrdserv::GerarNotaFn& TControllerOrdserv::gerarNotaHook() {
  static GerarNotaFn f;
  return f;
}

void TControllerOrdserv::CopiarObjetoAuxiliar() {
  auxiliar_->CopiarObjeto(*dados_);
  // Without this, a second save would append the items again, and `JsonRevisao` would report each
  // changed item more than once.
  auxiliar_->itordserv.Clear();
  for (const auto& it : dados_->itordserv.items) auxiliar_->itordserv.New()->CopiarObjeto(*it);
}

// The question is asked only for types with `bonurevisao` at "S"; a refusal leaves the number as
// it is and stores nothing.
bool TControllerOrdserv::GerarNumeroRevisao() {
  TTPOrdserv tipo;
  tipo.Select(empresaOrdserv(), tela_->cdtpordserv);
  if (!s(tipo.bonurevisao)) return false;
  if (!session().interaction().confirm("Gerar número de revisão?")) return false;
  ++tela_->nurevisao;
  tela_->Update();
  return true;
}

std::string TControllerOrdserv::JsonRevisao() const {
  nlohmann::json revisao = nlohmann::json::object();
  const nlohmann::json ordem = diferencaOrdserv(*auxiliar_, *tela_);
  if (!ordem.is_null()) revisao["ordserv"] = ordem;
  nlohmann::json itens = nlohmann::json::array();
  // Items are paired by `cditordserv`, so one that exists on only one side, added or removed, does
  // not appear in the log. With no differences at all the result is an empty object.
  for (const auto& a : auxiliar_->itordserv.items)
    for (const auto& t : tela_->itordserv.items)
      if (a->cditordserv == t->cditordserv) {
        const nlohmann::json item = diferencaOrdserv(*a, *t);
        if (!item.is_null()) itens.push_back(item);
      }
  if (!itens.empty()) revisao["itordserv"] = itens;
  return revisao.dump();
}

// User, computer and time come from the order's own change stamp where it is filled in, and from
// the session where it is 0 or empty.
void TControllerOrdserv::GerarJsonRevisao() {
  Tordservrevisao r;
  r.cdempresa = tela_->cdempresa != 0 ? tela_->cdempresa : empresaOrdserv();
  r.cdordserv = tela_->cdordserv;
  r.cdordservrevisao = persistence::TGerar::GerarCodigo("ordservrevisao");
  r.cdusuario = tela_->cdusuarioa != 0 ? tela_->cdusuarioa : session().cdusuario();
  r.cdcomputador = tela_->cdcomputadora != 0 ? tela_->cdcomputadora : session().cdcomputador();
  r.tsrevisao = tela_->tsalteracao.isEmpty() ? session().serverTimestamp() : tela_->tsalteracao;
  // The logged values are those from before the change, so they go under the previous number: with
  // 3 on screen the row is stored as revision 2. This relies on the number having been raised
  // already.
  r.nurevisao = tela_->nurevisao - 1;
  r.dsrevisao = JsonRevisao();
  r.Insert();
}

}  // namespace orvane::services
