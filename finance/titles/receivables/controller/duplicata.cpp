/*
 * Prepares bank slips for receivable titles, keeps a title in step with its settlements and shares
 * out its commission. Requests for one title check that it is open and has a slip setting before
 * TBoletoZazi draws it; a grid selection passes through selecaoDeUmaConfiguracao, which builds the
 * list given to TBoletoDuplicatas. The e-mail methods check that sending is possible, make the
 * PDF, then fill a PedidoEmailBoleto. Nothing is held between calls: company, user and connection
 * come from the session.
 */
#include "finance/titles/receivables/controller/duplicata.h"

#include <variant>

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/conta.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/model/setboleto.h"
#include "finance/titles/collection/orm/setboleto.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/model/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "masterdata/customers/model/cliente.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

const char* const kNotaNaoEnviada =
    "Não é possível emitir boleto de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a nota "
    "para depois imprimir o boleto.";
const char* const kNaoAberta = "Não pode imprimir boleto de Contas a Receber que não está em aberto.";

bool aberta(const TDuplicata& d) { return TControllerDuplicata::EmAberto(d); }

TDuplicata lerDuplicata(std::int32_t cd) {
  TDuplicata d;
  carregarRegistro(d, "select * from duplicata where cdempresa=:e and cdduplicata=:d",
                   {{"e", session().cdempresa()}, {"d", cd}});
  return d;
}

// The titles selected in a grid, in order, sharing one setting (0 when none
// of them has one).
TduplicataList selecaoDeUmaConfiguracao(const std::vector<std::int32_t>& selecionados, std::int32_t& referencia) {
  // Settings 0, 3, 0, 3 give referencia 3 and a list of four titles; 3 followed by 5 raises. The
  // list goes back only when each title has passed, so one refused title stops the whole
  // selection.
  referencia = 0;
  TduplicataList lista;
  for (std::int32_t cd : selecionados) {
    if (!TControllerDuplicata::verificarSeNota55JaFoiEnviada(cd)) throw core::ValidationError(kNotaNaoEnviada);
    TDuplicata* d = lista.New();
    *d = lerDuplicata(cd);
    // A title without setting stays in the list but takes no part in the comparison, so it can
    // come before the title that fixes referencia.
    if (d->cdsetboleto == 0) continue;
    if (referencia == 0) referencia = d->cdsetboleto;
    if (d->cdsetboleto != referencia)
      throw core::ValidationError(
          "Não é possível emitir boleto de configurações diferentes.\rFavor selecionar contas a receber somente de "
          "uma configuração de boleto.");
  }
  return lista;
}

}  // namespace

std::string TControllerDuplicata::ObterNossoNumeroSemDigitoVerificador(const std::string& numero) {
  const auto i = numero.find('-');
  return i == std::string::npos ? numero : numero.substr(0, i);
}

std::string TControllerDuplicata::ObterNossoNumeroDigitoVerificador(const std::string& numero) {
  // One character after the first dash is taken, so "12-34" gives "3"; a dash at the end gives an
  // empty text, as substr may start at the length.
  const auto i = numero.find('-');
  return i == std::string::npos ? std::string() : numero.substr(i + 1, 1);
}

bool TControllerDuplicata::ExisteBaixaConta(std::int32_t codigo) { return TModelDuplicata::ExisteBaixaConta(codigo); }

// The recalculation gets only the title's code and works on the database, so the row is read again
// afterwards and the caller goes on with the stored totals and status.
bool TControllerDuplicata::AjustarBaixa(TDuplicata& aduplicata) {
  if (aduplicata.cdduplicata == 0) return false;
  BalanceService::emTransacao([&](BalanceService& sv) { sv.recalcularDuplicata(aduplicata.cdduplicata); });
  carregarRegistro(aduplicata, "select * from duplicata where cdduplicata=:d", {{"d", aduplicata.cdduplicata}});
  return true;
}

void TControllerDuplicata::AtualizarSetBoleto(TDuplicata& d) {
  // A title that already has a setting leaves here, so a second call does not replace its rates
  // with the account's.
  if (d.cdsetboleto != 0) return;
  // With exactly one setting nobody is asked; with none or several the choice goes to
  // escolherSetBoleto, and a 0 from either way raises.
  std::int32_t cd = TControllerSetBoleto::qtsetboleto() == 1 ? TControllerSetBoleto::cdsetboletoContaAtiva()
                                                             : escolherSetBoleto(0);
  if (cd == 0) throw core::ValidationError("Não foi informado a configuração de boleto para o contas a receber.");
  TSetBoleto s;
  s.Ler(cd);
  TConta conta;
  carregarRegistro(conta, "select * from conta where cdempresa=:e and cdconta=:c",
                   {{"e", session().cdempresa()}, {"c", s.cdconta}});
  // Only a rate above zero replaces the title's own: an account with fine 2 and interest 0 on a
  // title with 1 and 0.5 leaves 2 and 0.5.
  if (conta.prmulta > 0) d.prmulta = conta.prmulta;
  if (conta.prjuros > 0) d.prmoradiaria = conta.prjuros;
  d.cdsetboleto = cd;
  db::Transaction tr(session().confire());
  tr.execute("update duplicata set cdsetboleto=:s, prmulta=:m, prmoradiaria=:j, tsalteracao=:ts, cdusuarioa=:u, "
             "cdcomputadora=:c where cdduplicata=:d",
             {{"s", cd},
              {"m", d.prmulta},
              {"j", d.prmoradiaria},
              {"ts", session().serverTimestamp()},
              {"u", session().cdusuario()},
              {"c", session().cdcomputador()},
              {"d", d.cdduplicata}});
  tr.commit();
}

// The left joins keep the title's row when it has neither invoice nor CT-e, and a title that is
// not found also answers true because enviada starts so.
bool TControllerDuplicata::verificarSeNota55JaFoiEnviada(std::int32_t acdduplicata) {
  const db::Params p{{"d", acdduplicata}, {"e", session().cdempresa()}};
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select s.nudocfiscalicms, s.nuchavenfe, d.cdsaida, d.cdcte, c.nuchavenfe, "
                   "(select cdmunicipio from empresa where cdempresa=d.cdempresa) from duplicata d "
                   "left join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida "
                   "left join cte c on c.cdempresa=d.cdempresa and c.cdcte=d.cdcte "
                   "where d.cdduplicata=:d and d.cdempresa=:e");
  st.setAll(p);
  st.execute();
  bool enviada = true;
  if (st.fetch()) {
    // Null becomes an empty text and blanks are trimmed, so a key of blanks counts as no key and a
    // padded model still equals "55".
    auto t = [&](int i) { return st.isNull(i) ? std::string() : core::trimBlanks(st.asString(i)); };
    const std::string modelo = t(0), chave = t(1), chaveCte = t(4);
    const bool temSaida = !st.isNull(2) && st.asInt64(2) != 0;
    const bool temCte = !st.isNull(3) && st.asInt64(3) != 0;
    const std::int64_t municipio = st.isNull(5) ? 0 : st.asInt64(5);
    if (temSaida && chave.empty() && (modelo == "55" || (modelo == "98" && municipio == 3131307))) enviada = false;
    if (temCte && chaveCte.empty()) enviada = false;
  }
  st.closeCursor();
  tr.commit();
  return enviada;
}

bool TControllerDuplicata::EmAberto(const TDuplicata& d) {
  std::int64_t st = d.cdstduplicata;
  // The max with coalesce turns a missing row into -1, which tells it from a stored status; then
  // the status in memory stands. A title held in memory as 1 but stored as 2 answers false.
  if (d.cdduplicata != 0) {
    const std::int64_t gravado = TGetSQL::getInt(
        "select coalesce(max(cdstduplicata), -1) from duplicata where cdempresa=:e and cdduplicata=:d",
        {{"e", d.cdempresa != 0 ? d.cdempresa : session().cdempresa()}, {"d", d.cdduplicata}});
    if (gravado != -1) st = gravado;
  }
  return st == 1 || st == 4;
}

bool TControllerDuplicata::ImprimirBoletoZazi(TDuplicata& d, const std::string& tipo) {
  if (TControllerSetBoleto::qtsetboleto() == 0) {
    session().interaction().inform(kSemImpressaoBoleto);
    return false;
  }
  if (!aberta(d)) throw core::ValidationError(kNaoAberta);
  AtualizarSetBoleto(d);
  if (d.cdsetboleto == 0) return false;
  return TBoletoZazi().ImprimirBoleto(d, tipo);
}

std::string TControllerDuplicata::gerarPDFBoletoZAZI(TDuplicata& d, std::int32_t acdsetboleto,
                                                     const std::string& alayout) {
  if (!verificarSeNota55JaFoiEnviada(d.cdduplicata)) throw core::ValidationError(kNotaNaoEnviada);
  if (!aberta(d)) throw core::ValidationError(kNaoAberta);
  if (TControllerSetBoleto::qtsetboleto() == 0) {
    session().interaction().inform(kSemImpressaoBoleto);
    return {};
  }
  if (alayout == "dsboletofatura") TModelDuplicata::GerarTextoLivre(d);
  // The offered setting is used only by a title that has none, and "is null" limits the update to
  // a row still without one. As d then has a setting, AtualizarSetBoleto returns at once and the
  // account's rates are not copied.
  if (acdsetboleto != 0 && d.cdsetboleto == 0) {
    db::Transaction tr(session().confire());
    tr.execute("update duplicata set cdsetboleto=:s where cdduplicata=:d and cdsetboleto is null",
               {{"s", acdsetboleto}, {"d", d.cdduplicata}});
    tr.commit();
    d.cdsetboleto = acdsetboleto;
  }
  AtualizarSetBoleto(d);
  if (d.cdsetboleto == 0) return {};
  return TBoletoZazi().GerarPDFBoleto(d.cdsetboleto, d, alayout);
}

bool TControllerDuplicata::ImprimirBoletoCxGrid(const std::vector<std::int32_t>& selecionados) {
  if (selecionados.empty()) return false;
  std::int32_t referencia = 0;
  TduplicataList lista = selecaoDeUmaConfiguracao(selecionados, referencia);
  return TBoletoDuplicatas::ImprimirBoletoZazi(lista, referencia, "dsboleto");
}

namespace {

// The slip e-mail of `lista` to its first customer, with the files `anexos`
// ("\r"-separated) and the company's slip e-mail event.
bool enviarBoletos(const TduplicataList& lista, const std::string& anexos, const db::Dataset* linha = nullptr) {
  // lista must hold at least one title, which both callers check, because the addresses come from
  // the first one's customer.
  PedidoEmailBoleto pedido;
  pedido.linha = linha;
  pedido.destinatarios = masterdata::TModelCliente::GetListaEmail(lista[0].cdcliente);
  for (const std::string& a : core::split(anexos, '\r'))
    if (!a.empty()) pedido.anexos.push_back(a);
  const std::int64_t evento = TGetSQL::getInt("select cdeventoemailduplicataboleto from empresa where cdempresa=:e",
                                              {{"e", session().cdempresa()}});
  // Without an event on the company, title, subject and copies stay empty and the message is still
  // handed over.
  if (evento != 0) {
    const db::Params p{{"e", session().cdempresa()}, {"c", evento}};
    pedido.titulo = TGetSQL::getStr("select dstitulo from eventoemail where cdempresa=:e and cdeventoemail=:c", p);
    pedido.assunto = TGetSQL::getStr("select dsassunto from eventoemail where cdempresa=:e and cdeventoemail=:c", p);
    pedido.copias = TGetSQL::getStr("select emailcopia from eventoemail where cdempresa=:e and cdeventoemail=:c", p);
  }
  return enviarEmailBoleto(pedido);
}

void exigirEmail() {
  // Nothing is numbered or written while the e-mail road is not there.
  if (!entradasCobranca().EnviarEmailBoleto)
    throw core::ValidationError("O envio de boletos por e-mail ainda não está disponível.");
}

}  // namespace

bool TControllerDuplicata::emailboletoCxGrid(const std::vector<std::int32_t>& selecionados, const db::Dataset* linha) {
  if (selecionados.empty()) return false;
  exigirEmail();
  std::int32_t referencia = 0;
  TduplicataList lista = selecaoDeUmaConfiguracao(selecionados, referencia);
  if (lista.empty()) return false;
  return enviarBoletos(lista, TBoletoDuplicatas::GerarListaPDFBoleto(lista, 0, "dsboleto"), linha);
}

bool TControllerDuplicata::emailcarneCxGrid(const std::vector<std::int32_t>& selecionados) {
  if (selecionados.empty()) return false;
  exigirEmail();
  std::int32_t referencia = 0;
  TduplicataList lista = selecaoDeUmaConfiguracao(selecionados, referencia);
  if (lista.empty()) return false;
  const std::string carne = TBoletoDuplicatas::GerarListaPDFCarne(lista);
  if (carne.empty()) return false;
  return enviarBoletos(lista, carne);
}

bool TControllerDuplicata::EnviarFatura(std::int32_t acdduplicata, std::int32_t acdsetboleto,
                                        const MensagemEvento& evento, const db::Dataset& linha, bool direto,
                                        const std::string& emails) {
  exigirEmail();
  TDuplicata d = lerDuplicata(acdduplicata);
  if (d.cdduplicata == 0) return false;
  // This call can raise for an unsent document or a title that is not open, and can store a
  // setting on the title. An empty name means no slip was made, and nothing is sent.
  const std::string fatura = gerarPDFBoletoZAZI(d, acdsetboleto, "dsboletofatura");
  if (fatura.empty()) return false;
  PedidoEmailBoleto pedido;
  pedido.titulo = evento.titulo;
  pedido.assunto = evento.assunto;
  pedido.copias = evento.copias;
  pedido.linha = &linha;
  pedido.anexos.push_back(fatura);
  pedido.destinatarios = emails;
  pedido.direto = direto;
  return enviarEmailBoleto(pedido);
}

// Needs the caller's open transaction in sv: rows are read and written through it, and nothing is
// committed here.
void TControllerDuplicata::RecalcularComissaoBaixa(BalanceService& sv, const TDuplicata& d) {
  struct Linha {
    std::int64_t cdempresa;
    std::int32_t cdbaixa;
    core::Currency vlbaixa;
  };
  // The rows are collected and the cursor closed before alterarColunasBaixa changes settlements
  // through the same service. The order by code decides which settlement is the last.
  std::vector<Linha> linhas;
  {
    db::Statement st(sv.transacao(), "select cdempresa, cdbaixa, vlbaixa from baixa where cdduplicata=:d order by cdbaixa");
    st.set("d", d.cdduplicata);
    st.execute();
    while (st.fetch())
      linhas.push_back({st.asInt64(0), static_cast<std::int32_t>(st.asInt64(1)),
                        st.isNull(2) ? core::Currency() : core::Currency::parse(st.asString(2))});
    st.closeCursor();
  }
  if (linhas.empty()) return;
  core::Currency resto = d.vlcomissao;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    // The share is settlement times commission divided by title value, and 0 for a title value of
    // zero, which would divide by zero. Raw amounts carry the scale factor: one cancels in the
    // division and kScale takes out the other. Working in long double avoids integer overflow in
    // the product.
    core::Currency c = d.vlduplicata.isZero()
                           ? core::Currency()
                           : centavos(static_cast<long double>(linhas[i].vlbaixa.raw()) * d.vlcomissao.raw() /
                                      d.vlduplicata.raw() / core::Currency::kScale);
    resto -= c;
    // Title 300.00, commission 10.00, three settlements of 100.00: each share is 3.33, resto ends
    // at 0.01 and the last becomes 3.34. With only two settlements and 100.00 still open, both
    // stay at 3.33.
    if (i + 1 == linhas.size() && d.vlsaldo.isZero() && !resto.isZero()) c += resto;
    sv.alterarColunasBaixa(linhas[i].cdempresa, linhas[i].cdbaixa, {{"vlcomissao", c}});
  }
}

}  // namespace orvane::finance
