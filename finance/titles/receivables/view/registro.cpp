/*
 * Connects the title screens to the rest of the program through shared registries. The two
 * instalar functions fill tables of callbacks through which the receivables and payables searches
 * settle, print, re-classify and delete titles. registerTitleForms calls both, then registers form
 * factories, record openers and rights trees under string keys. The callbacks capture nothing, so
 * session values such as the company are read when an action runs, not when it is installed.
 */
#include "finance/titles/instalments/view/parcelamento.h"
#include "finance/titles/payables/view/autpagto.h"
#include "finance/titles/payables/view/consulta_autpagto.h"
#include "finance/titles/receivables/view/consulta_duplicata.h"
#include "finance/titles/receivables/view/duplicata.h"
#include "finance/titles/renegotiations/view/negociacao.h"

#include "session/classe/catalogo.h"
#include "session/classe/permissao.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "finance/bank/settlements/view/baixa.h"
#include "finance/titles/payables/controller/consulta_autpagto.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/controller/consulta_duplicata.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "persistence/sessioncontext.h"
#include "reports/print/classe/print.h"
#include "finance/titles/payables/model/autpagto.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "ui/search/controller/localizar_autpagto.h"
#include "ui/search/controller/localizar_duplicata.h"
#include "ui/search/view/localizar_autpagto.h"
#include "ui/search/view/localizar_duplicata.h"
#include "ui/search/view/localizar_negociacao.h"

namespace orvane::finance::view {

namespace {

// What the receivables search does through the finance screens.
void instalarAcoesDuplicata() {
  // This must stay a reference: the assignments below fill the shared table itself, and a copy
  // would be lost on return.
  ui::AcoesDuplicata& a = ui::acoesDuplicata();
  // The argument order changes here: the search passes the due date and then today, while
  // JuroDocumento takes today first. The daily rate also goes from double to Currency.
  a.juro = [](core::Currency saldo, double prmoradiaria, core::Date vencimento, core::Date hoje) {
    return TControllerMovbancario::JuroDocumento(hoje.dateTime(), vencimento, core::Currency::fromDouble(prmoradiaria),
                                                 saldo);
  };
  a.baixar = [](std::int32_t cd, const std::vector<std::int32_t>& selecao) {
    // A true result ends the action as done, and the settlement form is not opened.
    if (TModelAdntCliente::check_adnt_cliente(cd)) return true;
    std::vector<TituloSelecionado> titulos;
    // Each selected title is read again within the session's company, so the form gets current
    // balances rather than those in the grid. A title that is not found is skipped without a
    // message.
    for (std::int32_t c : selecao) {
      TDuplicata d;
      if (!carregarRegistro(d, "select * from duplicata where cdempresa=:e and cdduplicata=:d",
                            {{"e", persistence::session().cdempresa()}, {"d", c}}))
        continue;
      TituloSelecionado t;
      t.nudocumento = d.nuduplicata;
      t.cdpessoa = d.cdcliente;
      t.cddocumento = d.cdduplicata;
      t.vlface = d.vlduplicata;
      t.vlsaldo = d.vlsaldo;
      t.dtprorrogacao = d.dtprorrogacao;
      t.prmoradiaria = d.prmoradiaria;
      t.prmulta = d.prmulta;
      titulos.push_back(t);
    }
    // The list is passed only when at least two titles were loaded; otherwise cd alone says what
    // to settle. With three selected and two of them not found, one remains and the pointer is
    // null. The list is local, so the pointer is good only during this call.
    return Tfrmbaixa::BaixarDocumento("duplicata", cd, titulos.size() > 1 ? &titulos : nullptr);
  };
  a.imprimirBoleto = [](const std::vector<std::int32_t>& cds) { TControllerDuplicata::ImprimirBoletoCxGrid(cds); };
  // Copies the callback assigned just above, so it has to come after it. Printing is shared by
  // slips and booklets, while the e-mail callbacks below differ.
  a.imprimirCarne = a.imprimirBoleto;
  a.emailBoleto = [](const std::vector<std::int32_t>& cds) { TControllerDuplicata::emailboletoCxGrid(cds); };
  a.emailCarne = [](const std::vector<std::int32_t>& cds) { TControllerDuplicata::emailcarneCxGrid(cds); };
  a.alterarPlconta = [](const std::vector<std::int32_t>& cds, const std::string& nivel) {
    return alterarPlcontaTitulos("duplicata", cds, nivel);
  };
  a.imprimir = [](std::int32_t cdreport, std::int32_t cd) {
    reports::TParamReport r;
    // Runs before the fields are filled, so that initialising cannot overwrite them.
    r.inicializar();
    r.cdreport = cdreport;
    // The title's code, and the session's company as the second condition.
    r.sqlwhere = core::formatInt(cd);
    r.sqlwhere2 = core::formatInt(persistence::session().cdempresa());
    reports::TfrmPrint::print(r);
  };
  // The company comes from the caller here, not from the session as in baixar. False means the
  // title was not found; a refusal is thrown as a ValidationError carrying the reason, and true
  // means Delete ran.
  a.excluir = [](std::int64_t cdempresa, std::int32_t cd) {
    TDuplicata d;
    if (!carregarRegistro(d, "select * from duplicata where cdempresa=:e and cdduplicata=:d",
                          {{"e", cdempresa}, {"d", cd}}))
      return false;
    // The title as it is now decides, not the row the grid read: one that an
    // invoice, a CT-e or a renegotiation took meanwhile, or that was settled,
    // stays with its settlements.
    if (d.cdsaida != 0) throw core::ValidationError("Não pode excluir um contas a receber de uma nota fiscal.");
    // As with the other origin codes, zero means the title did not come from such a document. The
    // checks run in order, so the first one that matches gives the message.
    if (d.cdcte != 0) throw core::ValidationError("Não pode excluir um contas a receber de um CTE.");
    if (d.cdnegociacaosaida != 0)
      throw core::ValidationError("Não pode excluir um contas a receber de uma negociação.");
    // A face value of 100.00 with a balance of 60.00 is refused by the comparison alone.
    // ExisteBaixaConta covers a title that has a settlement although its balance still equals its
    // face value.
    if (d.vlsaldo != d.vlduplicata || TControllerDuplicata::ExisteBaixaConta(cd))
      throw core::ValidationError("Não é possível excluir contas a receber que possui baixa.");
    d.Delete();
    return true;
  };
}

// What the payables search does through the finance screens: the settlement
// form, deleting a manual open title, the stored reports.
void instalarAcoesAutpagto() {
  ui::AcoesAutpagto& a = ui::acoesAutpagto();
  // Follows the same path as the receivables callback, with the supplier's advances checked first
  // and autpagto as the document type.
  a.baixar = [](std::int32_t cd, const std::vector<std::int32_t>& selecao) {
    if (TModelAdntfornecedor::check_adnt_fornecedor(cd)) return true;
    std::vector<TituloSelecionado> titulos;
    for (std::int32_t c : selecao) {
      TAutPagto t;
      if (!carregarRegistro(t, "select * from autpagto where cdempresa=:e and cdautpagto=:a",
                            {{"e", persistence::session().cdempresa()}, {"a", c}}))
        continue;
      TituloSelecionado s;
      s.nudocumento = t.nuautpagto;
      s.cdpessoa = t.cdfornecedor;
      s.cddocumento = t.cdautpagto;
      s.vlface = t.vlautpagto;
      s.vlsaldo = t.vlsaldo;
      s.dtprorrogacao = t.dtprorrogacao;
      s.prmoradiaria = t.prmoradiaria;
      s.prmulta = t.prmulta;
      titulos.push_back(s);
    }
    // As for receivables, null unless two or more titles were loaded, and the list lives only
    // until this call returns.
    return Tfrmbaixa::BaixarDocumento("autpagto", cd, titulos.size() > 1 ? &titulos : nullptr);
  };
  // Unlike the receivables deletion, a refusal throws nothing: a title not found and a title not
  // allowed to go both return false, so the caller cannot tell them apart.
  a.excluir = [](std::int64_t cdempresa, std::int32_t cd) {
    TAutPagto t;
    if (!carregarRegistro(t, "select * from autpagto where cdempresa=:e and cdautpagto=:a",
                          {{"e", cdempresa}, {"a", cd}}))
      return false;
    // Only a manual open title with its balance whole goes.
    if (t.vlsaldo.isZero() || t.cdstautpagto != 1 || t.cdentrada != 0) return false;
    t.Delete();
    return true;
  };
  // Takes a ready-made condition from the search, where the receivables callback builds its own
  // from the title and company codes.
  a.imprimir = [](std::int32_t cdreport, const std::string& where) { reports::TfrmPrint::print(cdreport, where); };
  a.alterarDatas = [](int tipo, const std::vector<std::int32_t>& cds, core::Date data) {
    using A = TModelAutpagto::AlteracaoData;
    // Only 0 and 1 are tested; every other tipo, 2 included, sets the issue date equal to the due
    // date.
    const A alteracao = tipo == 0 ? A::Vencimento : tipo == 1 ? A::EmissaoEntrada : A::EmissaoIgualVencimento;
    return TModelAutpagto::AlterarDatas(alteracao, cds, data);
  };
  a.alterarPlconta = [](const std::vector<std::int32_t>& cds, const std::string& nivel) {
    return alterarPlcontaTitulos("autpagto", cds, nivel);
  };
}

}  // namespace

// No form is built here: the factories are stored and run later, each with the owner it is given.
void registerTitleForms() {
  ui::view::registrarPesquisasAutpagto();
  instalarAcoesAutpagto();
  ui::view::registrarPesquisasNegociacao();
  ui::view::registrarPesquisasDuplicata();
  instalarAcoesDuplicata();
  app::view::registerModuleForm("actDuplicata", [](QWidget* owner) -> QWidget* { return new TfrmDuplicata(owner); });
  // The opener does not create the form. It loads the record into the instance that ativo()
  // returns, and when there is none the code is dropped silently, so the form has to be open
  // first. The other three openers work the same way.
  app::registerOpener("duplicata", [](std::int64_t codigo) {
    if (TfrmDuplicata* f = TfrmDuplicata::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actconsultaduplicata",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaDuplicata(owner); });
  app::view::registerModuleForm("actconsultaautpagto",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaAutpagto(owner); });
  // Rights trees are keyed by the controller's kForm, not by the action name under which the form
  // is registered. Only the two consultation screens register one here.
  app::RegistrarArvoreDireitos(TControllerConsultaDuplicata::kForm, &TControllerConsultaDuplicata::Nos);
  app::RegistrarArvoreDireitos(TControllerConsultaAutpagto::kForm, &TControllerConsultaAutpagto::Nos);
  app::view::registerModuleForm("actAutpagto", [](QWidget* owner) -> QWidget* { return new TfrmAutPagto(owner); });
  app::registerOpener("autpagto", [](std::int64_t codigo) {
    if (TfrmAutPagto* f = TfrmAutPagto::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actparcelamento", [](QWidget* owner) -> QWidget* { return new Tfrmparcelamento(owner); });
  app::registerOpener("parcelamento", [](std::int64_t codigo) {
    if (Tfrmparcelamento* f = Tfrmparcelamento::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actnegociacao", [](QWidget* owner) -> QWidget* { return new Tfrmnegociacao(owner); });
  // The opener key "negociacao" and the form key "actnegociacao" are separate strings; renaming
  // either means changing whoever looks it up, as the compiler will not catch a mismatch.
  app::registerOpener("negociacao", [](std::int64_t codigo) {
    if (Tfrmnegociacao* f = Tfrmnegociacao::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::finance::view
