/*
 * Builds the payment-terms form and keeps a term and its day rows together while they are edited
 * and saved. The master query qry_ feeds the header and fields, and qrydetail_ follows it as its
 * detail and feeds the grid. Handlers on both datasets fill keys and defaults, check required
 * fields and refresh the title. Saving first settles the edits in progress, then checks that days,
 * instalments and day rows agree, and only then hands over to the record controller. One open form
 * is kept in ativo(), where the registered opener finds it.
 */
#include "masterdata/payment/view/condpagto.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A null field reads as 0, so the save rules treat blank and zero alike.
std::int64_t inteiro(db::Dataset& ds, const char* campo) {
  return campoNulo(ds, campo) ? 0 : ds.field(campo).asInt64();
}
// A number box of the term, right-aligned; `mascara` the money shown.
QWidget* numero(db::Dataset& ds, const char* nome, QWidget* pai, const char* mascara = nullptr) {
  auto* e = new widgets::DbNumberEdit(ds, nome, pai);
  e->setObjectName(nome);
  if (mascara) e->setMask(mascara);
  return e;
}

}  // namespace

TfrmCondPagto::TfrmCondPagto(QWidget* owner) : RecordFormWindow(owner, "frmcondpagto", "Condição de Pagamento") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM CONDPAGTO WHERE CDEMPRESA=:CDEMPRESA AND CDCONDPAGTO=:CDCONDPAGTO");
  qry_->setUpdateTable("condpagto");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql("SELECT * FROM ITCONDPAGTO WHERE CDEMPRESA=:CDEMPRESA AND CDCONDPAGTO=:CDCONDPAGTO");
  qrydetail_->setUpdateTable("itcondpagto");
  // The detail takes its parameters from the current master row, which is why only qry_ has them
  // set below.
  qrydetail_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Condição de Pagamento", "pnlcabecalho");
  pnl_ = cab.pnl;
  cab.grade->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 2);
  cab.grade->addWidget(campo(*qry_, "nmcondpagto", this), 1, 3);
  cab.grade->addWidget(new QLabel(QStringLiteral("Status"), this), 1, 4);
  cab.grade->addWidget(lookup(*qry_, "cdstcondpagto", "stcondpagto", this), 1, 5);
  // The name takes the header's width; the status box keeps the width of its texts.
  cab.grade->setColumnStretch(3, 1);
  ui::TRegistro& reg = criarControlador("condpagto", "Condição de Pagamento", "a", *qry_);
  reg.setControleNome("nmcondpagto");
  // Both parameters must be set before the open. Code -1 stands for no term chosen yet, and the
  // title treats it the same way.
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdcondpagto", std::int64_t{-1});
  qry_->open();
  qrydetail_->open();
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get()});
  {
    // The handler already on afterOpen is kept and runs first. The day rows are then closed and
    // opened again, so that they belong to the term just read and not to the previous one.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qrydetail_->close();
      qrydetail_->open();
    };
  }

  qry_->onNewRecord = [this](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    // The general defaults come first, since the code generated below must be the one that stays
    // in the row. The same code is also kept in codigoinsercao.
    ui::TRegistro::NewRecord("condpagto", "Condição de Pagamento", "cd", &tela(), "edtcodigo", ds, pendente,
                             "nmcondpagto");
    for (const char* bo : {"boentrada", "bosaida", "bocte"}) ds.field(bo).setString("S");
    ds.field("nucor").setInteger(0);
    const std::int64_t cd = persistence::TGerar::GerarCodigo("condpagto");
    ds.field("cdcondpagto").setInt64(cd);
    controlador().codigoinsercao = cd;
  };
  qry_->beforePost = [this](db::Dataset& ds) {
    // A name of blanks alone counts as empty. The focus moves before the raise because nothing
    // after the throw runs.
    if (core::trimBlanks(textoDoCampo(ds, "nmcondpagto")).empty()) {
      if (tela().has("nmcondpagto")) tela().setFocus("nmcondpagto");
      throw core::ValidationError("nome é um campo obrigatório.", "nmcondpagto");
    }
    ui::TRegistro::set_update(ds);
  };
  qry_->onChange("nmcondpagto", [this](db::Field&) { atualizarCabecalho(); });
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };
  // A day row of a term being typed posts the term first, so it has its code.
  qrydetail_->beforeInsert = [this](db::Dataset&) {
    // Posting runs the term's own beforePost, so a term without a name is refused here before a
    // day row is started.
    if (qry_->editing()) qry_->post();
  };
  qrydetail_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    // The link to the term is copied from the master row, which needs its code by now; the day row
    // gets a generated key of its own.
    ds.field("cdcondpagto").setValue(qry_->field("cdcondpagto").value());
    ds.field("cditcondpagto").setInt64(persistence::TGerar::GerarCodigo("itcondpagto"));
    ui::TRegistro::set_insert(ds);
  };
  qrydetail_->beforePost = [](db::Dataset& ds) {
    if (ds.field("nudias").isNull()) throw core::ValidationError("Número de dias é um campo obrigatório.", "nudias");
    ui::TRegistro::set_update(ds);
  };

  auto* corpo = new QWidget(this);
  auto* cl = new QVBoxLayout(corpo);
  auto* campos = new QWidget(corpo);
  auto* gl = new QGridLayout(campos);
  Grade g{gl, campos};
  db::Dataset& ds = *qry_;
  g.par("Dia fora mês", campo(ds, "nudias", campos));
  g.par("Cor", caixaCor(ds, "nucor", campos));
  g.par("% Acréscimo", numero(ds, "pracrescimo", campos));
  g.par("Nº Parcelas", campo(ds, "nuparcela", campos));
  g.par("Valor Mínimo Pedido", numero(ds, "vlminimo", campos, "R$ ,0.00;-R$ ,0.00"));
  g.par("% Acréscimo (positico)/Desconto(Negativo)", numero(ds, "prjurosdesconto", campos));
  g.par("", marca(ds, "boentrada", "Compra", campos));
  g.par("", marca(ds, "bosaida", "Nota Fiscal", campos));
  g.par("", marca(ds, "bocte", "CTE", campos));
  g.par("", marca(ds, "bolimitecredito", "Verificar Limite crédito do cliente", campos));
  g.par("", marca(ds, "boapp", "Usar no App", campos));
  cl->addWidget(campos);
  auto* grade = new widgets::DataGrid(*qrydetail_, corpo);
  grade->setObjectName("grddetail");
  grade->setInteraction(&session().interaction());
  grade->setColumns({coluna("nudias", "Dias")});
  QToolBar* tb = ui::view::Navegador(*grade, corpo, "tlbdetail");
  acoesDetalhe(tb, "actdetail", *qry_, *qrydetail_, this);
  cl->addWidget(tb);
  cl->addWidget(grade, 1);
  raiz()->addWidget(corpo, 1);

  // The status list is read again each time its box is entered (not when the
  // focus comes back from its own list).
  if (auto* status = findChild<QComboBox*>("cdstcondpagto"))
    aoEvento(status, [](QEvent* e) {
      // The event type is tested first, because only a focus event may be cast to QFocusEvent to
      // read its reason.
      if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason &&
          tabelaExiste("stcondpagto"))
        persistence::dtmmain().RetornarDataSourceTabela("stcondpagto");
      return false;
    });

  // "Imprimir" (Ctrl+I) has no print of its own for terms: it offers the
  // user's reports of the form on the term shown. It stands after "Salvar".
  view::pessoa::menuImprimir(this, barraRegistro(), *qry_, "condpagto", {}, acao("actexcluir"));
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  // The box in use is painted pale yellow, white again when left.
  coresDeFoco(this);
  concluir();
  // The "&Registro" menu holds the record actions of the toolbar.
  auto* barra = new QMenuBar(this);
  barra->setObjectName("mnucondpagto");
  QMenu* registro = barra->addMenu(QStringLiteral("&Registro"));
  // The menu follows the order of this list, and a name for which acao returns null is left out.
  for (const char* n : {"actnovo", "actabrir", "acteditar", "actsalvar", "actimprimir", "actexcluir", "actcancelar",
                        "actprimeiro", "actanterior", "actproximo", "actultimo", "actfechar"})
    if (QAction* a = acao(n)) registro->addAction(a);
  adicionarMenu(barra);
  // With two forms open, the first stays the registered one.
  if (!ativo()) ativo() = this;
}

TfrmCondPagto::~TfrmCondPagto() {
  // A form that was not the registered one must leave the pointer alone, or the opener would lose
  // the form still in use.
  if (ativo() == this) ativo() = nullptr;
}

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it.
TfrmCondPagto*& TfrmCondPagto::ativo() {
  static TfrmCondPagto* f = nullptr;
  return f;
}

bool TfrmCondPagto::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmCondPagto::atualizarCabecalho() {
  if (!pnl_) return;
  // Without a current row there is no code or name to read, so the title falls back to the plain
  // form name.
  if (!qry_->active() || qry_->isEmpty()) {
    pnl_->setText(QString::fromUtf8("Condição de Pagamento"));
    return;
  }
  const std::string cd = campoNulo(*qry_, "cdcondpagto") ? "-1" : qry_->field("cdcondpagto").asString();
  const std::string nome = textoDoCampo(*qry_, "nmcondpagto");
  // Code 12 named "30 DIAS" shows "Condição de Pagamento 12 - 30 DIAS"; a null code or -1 leaves
  // the number out.
  pnl_->setText(QString::fromStdString(cd == "-1" ? "Condição de Pagamento - " + nome
                                                   : "Condição de Pagamento " + cd + " - " + nome));
}

void TfrmCondPagto::actSalvarExecute() {
  db::Dataset& ds = *qry_;
  // With no edit open and no changes pending in either dataset, the controller is called directly
  // and the rules below are skipped.
  if (!ds.editing() && !qrydetail_->editing() && !qrydetail_->hasPendingChanges() && !qry_->hasPendingChanges()) {
    controlador().Salvar(true);
    return;
  }
  // The box in use loses the focus before any value is read, so its focus-out handling has already
  // run.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // An open day row is posted before the rows are looked at, so it counts in temDias. One without
  // days raises in beforePost and stops the save.
  if (qrydetail_->editing()) qrydetail_->post();
  const bool temDias = qrydetail_->active() && !qrydetail_->isEmpty();
  const std::int64_t dias = inteiro(ds, "nudias"), parcelas = inteiro(ds, "nuparcela");
  // Always throws, so the checks that follow a call to it run only when the earlier ones passed.
  auto recusar = [this](const std::string& m, const char* campo) {
    if (tela().has(campo)) tela().setFocus(campo);
    throw core::ValidationError(m, campo);
  };
  const std::string juntos = "\"Nº Parcelas\" funciona junto com \"Dias fora mês\"";
  // The two blocks mirror each other: 5 days with 3 instalments and no rows passes, 5 days with 0
  // instalments stops at "nuparcela", and 0 days with 3 instalments stops at "nudias".
  if (dias > 0) {
    if (temDias)
      recusar("A grade de dias não pode ser preenchida quando \"Dias fora mês\" está preenchido.\r" + juntos, "nudias");
    if (parcelas < 1)
      recusar("\"Nº parcelas\" é um campo obrigatório quando \"Dia fora mês\" está preenchido.", "nuparcela");
  }
  if (parcelas > 0) {
    if (temDias)
      recusar("A grade de dias não pode ser preenchida quando \"Nº Parcelas\" está preenchido.\r" + juntos, "nuparcela");
    if (dias < 1) recusar("\"Dia fora mês\" é um campo obrigatório quando \"Nº parcelas\" está preenchido.", "nudias");
  }
  // A term with neither rows nor numbers is accepted only under these two names, compared in
  // capitals after trimming blanks.
  if (!temDias && dias == 0 && parcelas == 0) {
    const std::string nome = core::trimBlanks(textoDoCampo(ds, "nmcondpagto"));
    if (nome != "SEM PAGAMENTO" && nome != "SEM PAGTO") recusar("número de dias é um campo obrigatório.", "nudias");
  }
  // The focus returns to the code box only after a successful save; otherwise it is left where it
  // is.
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

void registerPaymentForms() {
  app::view::registerModuleForm("actCondpagto", [](QWidget* owner) -> QWidget* { return new TfrmCondPagto(owner); });
  app::registerOpener("condpagto", [](std::int64_t codigo) {
    // Does nothing when no form is registered in ativo().
    if (TfrmCondPagto* f = TfrmCondPagto::ativo()) f->controlador().RegistroAbrir(codigo);
  });
}

}  // namespace orvane::masterdata::view
