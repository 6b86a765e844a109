#include "sales/quotations/view/registro.h"

#include <QWidget>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "messaging/email/model/eventoemail.h"
#include "messaging/email/orm/logemail.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/quotations/orm/tporcamento.h"
#include "platform/db/connection.h"
#include "sales/quotations/model/orcamento.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/view/analisecritica.h"
#include "sales/quotations/view/dialogos_orcamento.h"
#include "sales/quotations/view/orcamento.h"
#include "sales/quotations/view/tpcriterioorcamento.h"
#include "sales/quotations/view/tporcamento.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "sales/orders/controller/impressao_pedido.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_orcamento.h"

namespace orvane::sales::view {

void registerQuotationForms() {
  app::view::registerModuleForm("actorcamento", [](QWidget* owner) -> QWidget* { return new TfrmOrcamento(owner); });
  app::registerOpener("orcamento", [](std::int64_t codigo) {
    if (TfrmOrcamento* f = TfrmOrcamento::ativo()) f->Abrir(codigo);
  });
  setDesenhoOrcamento([](std::int32_t cditorcamento, const std::string& dsdesenho, bool copiar) {
    return Tfrmdlgdesenhoorcamento::dlgdesenhoorcamento(cditorcamento, dsdesenho, copiar);
  });
  setDeclinarOrcamento([](std::int32_t cdorcamento, std::int32_t cdstorcamento, bool editar) {
    return Tfrmdlgdeclinarorcamento::Declinar(cdorcamento, cdstorcamento, editar);
  });
  app::view::registerModuleForm("acttporcamento",
                                [](QWidget* owner) -> QWidget* { return new Tfrmtporcamento(owner); });
  app::view::registerModuleForm("acttpcriterioorcamento",
                                [](QWidget* owner) -> QWidget* { return new Tfrmtpcriterioorcamento(owner); });
  app::registerOpener("tporcamento", [](std::int64_t codigo) {
    if (Tfrmtporcamento* f = Tfrmtporcamento::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("tpcriterioorcamento", [](std::int64_t codigo) {
    if (Tfrmtpcriterioorcamento* f = Tfrmtpcriterioorcamento::ativo()) f->Abrir(codigo);
  });
  setAnaliseCritica([](const std::string& cdorcamento, const std::string& cditorcamento) {
    return Tfrmdlganalisecritica::ExecutarAnaliseCritica(cdorcamento, cditorcamento);
  });
  setJustificativa([](const std::string& titulo, std::string& texto) {
    return ui::view::Tfrmdlgjustificativa::DialogoJustificativa(titulo, texto, false);
  });
  instalarAprovacoesOrcamento();
  // A quotation's report sent by e-mail goes to its contact's address, else
  // to its customer's, as the form shows them; the copies, title and subject
  // are those of the e-mail event of the quotation's type.
  reports::view::TDTModuleMenuRelat::instalarEnderecoEmail("orcamento", [](platform::db::Dataset& d) {
    TOrcamento o;
    auto inteiro = [&d](const char* c) -> std::int64_t {
      return d.hasField(c) && !d.field(c).isNull() ? d.field(c).asInt64() : 0;
    };
    o.cdcliente = inteiro("cdcliente");
    o.cditcontcliente = static_cast<std::int32_t>(inteiro("cditcontcliente"));
    reports::view::TDTModuleMenuRelat::DadosEmail e;
    o.ObterEmail(e.email);
    const std::int64_t empresa = persistence::session().cdempresa();
    std::int64_t tipo = inteiro("cdtporcamento");
    if (tipo == 0 && inteiro("cdorcamento") != 0)
      tipo = persistence::TGetSQL::getInt("select cdtporcamento from orcamento where cdempresa=:e and cdorcamento=:o",
                                          {{"e", empresa}, {"o", inteiro("cdorcamento")}});
    TTPOrcamento t;
    messaging::TEventoEmail ev;
    if (tipo != 0 && t.Select(empresa, tipo) && t.cdeventoemail != 0 && ev.Select(empresa, t.cdeventoemail)) {
      e.listaemail = ev.emailcopia;
      e.dstitulo = messaging::TModelEventoEmail::TratarTitulo(ev.dstitulo, d);
      e.dsassunto =
          messaging::TModelEventoEmail::TratarAssunto(persistence::session().confire(), ev.dsassunto, ev.dssql, d);
    }
    return e;
  });
  // The quotation and picking-check searches: their lookups, the quotation
  // prints through the report runner and the status change of the rules.
  ui::registrarPesquisaTabela("orcamento", [] { return ui::view::LocalizarOrcamento(); });
  ui::registrarPesquisaTabela("conferenciapedido", [] { return ui::view::LocalizarConferenciaPedido(); });
  ui::view::registrarRelatorioOrcamento([](const ui::view::RelatorioOrcamento& r) {
    reports::TParamReport p;
    p.cdreport = r.cdreport;
    p.sqlwhere = r.sqlwhere;
    p.sqlwhere2 = r.sqlwhere2;
    if (r.email) {
      p.dssaida = "email";
      p.email = r.enderecoEmail;
      p.listaemail = r.listaemail;
      p.dstitulo = r.dstitulo;
      p.dsassunto = r.dsassunto;
    } else if (!r.preview) {
      p.dssaida = "printer";
    }
    const ExecutorRelatorio& executar = executorRelatorio();
    return executar ? executar(p) : false;
  });
  ui::view::registrarStatusOrcamento([](std::int64_t cdorcamento, std::int64_t cdstorcamento) {
    TOrcamento o;
    if (!o.Select(persistence::session().cdempresa(), cdorcamento)) return false;
    o.LerTipo();
    return TModelOrcamento::SetStatus(o, static_cast<std::int32_t>(cdstorcamento));
  });
}

}  // namespace orvane::sales::view
