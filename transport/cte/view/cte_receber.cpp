/*
 * Fills the receivables bar of the CT-e form and carries out its actions on the titles of the CT-e
 * on screen. ligarAcoesReceber creates the actions, and each menu entry runs one of the helpers
 * above it through ui::view::acao. The helpers keep no state between clicks: they take the CT-e
 * from consultas().qry and the focused title from consultas().duplicata when they run, and query
 * the stored titles where they need the whole list. After a settlement that reports success,
 * form.Abrir loads the CT-e again.
 */
#include "transport/cte/view/cte_receber.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/settlements/controller/baixa.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "messaging/email/classe/formatar_email.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "reports/print/classe/print.h"
#include "transport/cte/controller/form_cte.h"
#include "transport/cte/view/cte.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::transport::view {

namespace db = platform::db;
using persistence::session;

namespace {

// active() is tested first, so a closed dataset is never asked whether it is empty.
bool receberTemLinha(db::Dataset& d) { return d.active() && !d.isEmpty(); }

// Gives 0 for a closed or empty dataset and for a null field; the callers read 0 as "nothing
// selected" and stop.
std::int32_t receberCodigo(db::Dataset& d, const char* campo) {
  return receberTemLinha(d) && !d.field(campo).isNull() ? d.field(campo).asInteger() : 0;
}

// The CT-e's titles as stored (only the open ones with `abertas`).
finance::TduplicataList receberTitulos(std::int32_t cdcte, bool abertas) {
  finance::TduplicataList l;
  // With `abertas` the status condition goes between the where clause and the order, and the
  // leading blanks of the pieces keep the words apart. The order by code is relied on by
  // receberSlips, which takes the last entry of the list.
  l.LerSql(std::string("select * from duplicata where cdempresa=:e and cdcte=:c") +
               (abertas ? " and cdstduplicata in (1, 4)" : "") + " order by cdduplicata",
           {{"e", session().cdempresa()}, {"c", cdcte}});
  return l;
}

// Prints every open title of the CT-e, not just the focused one; the focused title only supplies
// the customer for the advance question and the code for the invoice check.
void receberSlips(TfrmCTE& form, bool carne) {
  db::Dataset& q = *form.consultas().qry;
  db::Dataset& d = *form.consultas().duplicata;
  const std::int32_t cd = receberCodigo(q, "cdcte");
  const std::int32_t titulo = receberCodigo(d, "cdduplicata");
  if (cd == 0 || titulo == 0) return;
  const std::int64_t cliente = d.field("cdcliente").isNull() ? 0 : d.field("cdcliente").asInt64();
  // The question appears only for a customer with an advance, and any answer other than Yes ends
  // the printing without an error. A title without a customer skips it.
  if (cliente != 0 && finance::TModelAdntCliente::ClientePossuiAdiantamento(session().cdempresa(), cliente) &&
      session().interaction().ask(core::MessageKind::Information,
                                  "Cliente possui adiantamento.\rDeseja realmente imprimir a boleta?",
                                  core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    return;
  // Comes before any output, so a refusal leaves nothing half printed.
  if (!finance::TControllerDuplicata::verificarSeNota55JaFoiEnviada(titulo))
    throw core::ValidationError(
        "Não é possível emitir boleto de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a "
        "nota para depois imprimir o boleto.");
  finance::TduplicataList abertas = receberTitulos(cd, true);
  if (abertas.empty()) return;
  if (carne) {
    finance::TBoletoDuplicatas::ImprimirCarneZazi(abertas);
    return;
  }
  // The slip settings of the last title, where the walk through the titles ends.
  finance::TduplicataList todas = receberTitulos(cd, false);
  // The last title counts whatever its status: with titles 10 and 11 open and 12 in another
  // status, 10 and 11 are printed with the slip setting of 12.
  const std::int32_t setboleto = todas.empty() ? 0 : todas.items.back()->cdsetboleto;
  finance::TBoletoDuplicatas::ImprimirBoletoZazi(abertas, setboleto, "dsboleto");
}

// Prints report 331 for the focused title alone, or sends it by e-mail when `email` is set; the
// output is the only difference between the two.
void receberRelatorio(TfrmCTE& form, bool email) {
  const std::int32_t titulo = receberCodigo(*form.consultas().duplicata, "cdduplicata");
  if (titulo == 0) return;
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 331;
  // Both fields carry a bare code as text, not a "where" condition as report 326 receives in
  // registro.cpp.
  p.sqlwhere = core::formatInt(titulo);
  p.sqlwhere2 = core::formatInt(session().cdempresa());
  if (email) p.dssaida = "email";
  reports::TfrmPrint::print(p);
}

void receberEmailSlips(TfrmCTE& form) {
  const std::int32_t cd = receberCodigo(*form.consultas().qry, "cdcte");
  // A row in the title grid is required, but which one is focused does not matter: the PDF list is
  // made from the CT-e's stored titles.
  if (cd == 0 || !receberTemLinha(*form.consultas().duplicata)) return;
  finance::TduplicataList titulos = receberTitulos(cd, false);
  messaging::TPFormatarEmail pedido;
  pedido.inicializar(false);
  pedido.bodeletefile = false;
  pedido.listfile = finance::TBoletoDuplicatas::GerarListaPDFBoleto(titulos, 0, "dsboleto");
  messaging::Formatar_Email(pedido);
}

// Settles the focused title or, with `todas`, the titles of the CT-e together. Both ways offer the
// customer's advance first and open the settlement form only if that did not already do the job.
void receberBaixar(TfrmCTE& form, bool todas) {
  db::Dataset& q = *form.consultas().qry;
  db::Dataset& d = *form.consultas().duplicata;
  const std::int32_t cd = receberCodigo(q, "cdcte");
  const std::int32_t focado = receberCodigo(d, "cdduplicata");
  // A CT-e being edited is left alone, because a successful settlement ends in form.Abrir(cd),
  // which loads the CT-e again.
  if (cd == 0 || focado == 0 || q.editing()) return;
  if (!todas) {
    // The order of the two calls matters: when check_adnt_cliente returns true, BaixarDocumento is
    // not called for the same title.
    if (finance::TModelAdntCliente::check_adnt_cliente(focado) || finance::BaixarDocumento("duplicata", focado))
      form.Abrir(cd);
    return;
  }
  // Made once, for the focused title, and before the walk below, so a refusal stops the whole
  // batch before an advance is offered.
  if (!finance::TControllerDuplicata::verificarSeNota55JaFoiEnviada(focado))
    throw core::ValidationError(
        "Não é possível baixar contas a receber de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor "
        "enviar a nota antes de baixar o contas a receber.");
  // The advance is offered title by title; the focused title stays focused.
  bool ultimaComAdiantamento = false;
  {
    // The inner block limits the guard's life: the row is put back before Abrir or the settlement
    // form runs.
    db::DatasetPositionGuard guarda(d);
    for (d.first(); !d.eof(); d.next()) {
      const std::int32_t titulo = receberCodigo(d, "cdduplicata");
      // Each turn overwrites the flag, so the last title decides: results true, false go on to the
      // settlement form, while false, true reopen the CT-e and stop.
      ultimaComAdiantamento = titulo != 0 && finance::TModelAdntCliente::check_adnt_cliente(titulo);
    }
  }
  if (ultimaComAdiantamento) {
    form.Abrir(cd);
    return;
  }
  // The settlement form takes the CT-e's open titles together.
  std::vector<finance::TituloSelecionado> selecao;
  // Queried after the walk, so the balances and statuses are those the advances left in the
  // database.
  for (const auto& t : receberTitulos(cd, true).items) {
    finance::TituloSelecionado s;
    s.nudocumento = t->nuduplicata;
    s.cdpessoa = t->cdcliente;
    s.cddocumento = t->cdduplicata;
    s.vlface = t->vlduplicata;
    s.vlsaldo = t->vlsaldo;
    s.dtprorrogacao = t->dtprorrogacao;
    s.prmoradiaria = t->prmoradiaria;
    s.prmulta = t->prmulta;
    selecao.push_back(s);
  }
  // The list is passed only from two titles up; with one or none the form works from `focado`
  // alone. The vector is local, so the pointer is good only during this call.
  if (finance::BaixarDocumento("duplicata", focado, selecao.size() > 1 ? &selecao : nullptr)) form.Abrir(cd);
}

// Adds a button with an empty menu to the bar and returns the menu for receberEntrada to fill. The
// form owns both action and menu, since setMenu does not take ownership.
QMenu* receberMenu(TfrmCTE& form, QToolBar* barra, const char* nome, const char* texto) {
  auto* a = new QAction(QString::fromUtf8(texto), &form);
  a->setObjectName(nome);
  a->setProperty("tag", 2);
  auto* m = new QMenu(&form);
  a->setMenu(m);
  barra->addAction(a);
  // The button exists only once addAction has run. The action itself has no handler, so a plain
  // click must open the menu.
  if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(a))) b->setPopupMode(QToolButton::InstantPopup);
  return m;
}

// `fazer` is moved into the connection and lives as long as it does. The form is the connection's
// context, so the captured reference is not used after the form is destroyed.
void receberEntrada(TfrmCTE& form, QMenu* menu, const char* nome, const char* texto, std::function<void()> fazer) {
  auto* a = new QAction(QString::fromUtf8(texto), &form);
  a->setObjectName(nome);
  a->setProperty("tag", 2);
  menu->addAction(a);
  QObject::connect(a, &QAction::triggered, &form, [&form, fazer = std::move(fazer)] { ui::view::acao(&form, fazer); });
}

}  // namespace

// Every call adds a fresh set of actions and connections, so it is meant to run once per form.
void ligarAcoesReceber(TfrmCTE& form, QToolBar* barra, platform::widgets::DataGrid* grade) {
  auto* adicionar = new QAction(QStringLiteral("Adicionar Contas a Receber"), &form);
  adicionar->setObjectName("actadicionarduplicata");
  barra->addAction(adicionar);
  QObject::connect(adicionar, &QAction::triggered, &form, [&form] {
    ui::view::acao(&form, [&form] {
      db::Dataset& q = *form.consultas().qry;
      if (!q.editing()) return;
      // The result replaces the whole observation, which is why the current text is handed in
      // along with the titles.
      q.field("dsobservacao")
          .setString(form.regras().ftela.getduplicata(*form.consultas().duplicata, q.field("dsobservacao").asString()));
    });
  });
  QMenu* imprimir = receberMenu(form, barra, "actimprimirduplicata", "Imprimir");
  receberEntrada(form, imprimir, "actimprimirboleto", "Boleto", [&form] { receberSlips(form, false); });
  receberEntrada(form, imprimir, "actimprimircarne", "Carnê", [&form] { receberSlips(form, true); });
  receberEntrada(form, imprimir, "actimprimirduplicataduplicata", "331 - Duplicata",
                 [&form] { receberRelatorio(form, false); });
  QMenu* email = receberMenu(form, barra, "actemailduplicata", "Email");
  receberEntrada(form, email, "actemailboleto", "Boleto", [&form] { receberEmailSlips(form); });
  receberEntrada(form, email, "actemailduplicataduplicata", "331 - Duplicata", [&form] { receberRelatorio(form, true); });
  QMenu* baixar = receberMenu(form, barra, "actbaixar", "Baixar");
  receberEntrada(form, baixar, "actbaixaduplicata", "Contas a Receber", [&form] { receberBaixar(form, false); });
  receberEntrada(form, baixar, "actbaixaduplicataall", "Todas as contas a receber",
                 [&form] { receberBaixar(form, true); });
  // A double click on a title opens it (actabrirduplicata).
  auto* abrir = new QAction(&form);
  abrir->setObjectName("actabrirduplicata");
  abrir->setToolTip(QStringLiteral("duplicata"));
  // Added to the form and not to the bar, so it has no button; the double click below triggers it.
  form.addAction(abrir);
  QObject::connect(abrir, &QAction::triggered, &form, [&form] {
    ui::view::acao(&form, [&form] {
      if (form.consultas().qry->editing()) return;
      form.AbrirRelacionado("duplicata", receberCodigo(*form.consultas().duplicata, "cdduplicata"));
    });
  });
  // The bookmark is not used: the action reads the title dataset's current row instead.
  QObject::connect(grade, &platform::widgets::DataGrid::rowActivated, abrir, [abrir](db::Bookmark) { abrir->trigger(); });
  // F11 on the account or cost-centre column: its search fills the focused title while the CT-e is edited.
  QObject::connect(grade, &platform::widgets::DataGrid::searchRequested, &form, [&form, grade] {
    // The column is -1 when no cell is current. The view's column number serves as index into
    // columns(), so the two must stay in the same order.
    const int c = grade->view()->currentIndex().column();
    if (c < 0 || c >= static_cast<int>(grade->columns().size())) return;
    const std::string coluna = grade->columns()[static_cast<std::size_t>(c)].field;
    // The number and the name column of a pair lead to the same table: on "nmcntcusto" the search
    // runs on "cntcusto" and the choice is written to "nucntcusto". Other columns give an empty
    // name and do nothing.
    const std::string tabela = coluna == "nuplconta" || coluna == "nmplconta"     ? "plconta"
                               : coluna == "nucntcusto" || coluna == "nmcntcusto" ? "cntcusto"
                                                                                  : "";
    if (tabela.empty()) return;
    ui::view::acao(&form, [&form, &tabela] {
      db::Dataset& d = *form.consultas().duplicata;
      if (!form.consultas().qry->editing() || !receberTemLinha(d)) return;
      // The chart's search gives the level number.
      const std::string nivel = ui::pesquisas().Pesquisar(tabela, 0);
      if (nivel.empty()) return;
      // The title enters edit mode only after a choice, so a cancelled search leaves it untouched.
      if (!d.editing()) d.edit();
      d.field("nu" + tabela).setString(nivel);
    });
  });
}

}  // namespace orvane::transport::view
