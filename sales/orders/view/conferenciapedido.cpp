/*
 * Builds the window for one check record and its lines, and sends each action to the record
 * controller or to the check controller. A master query holds the record and a detail query its
 * lines; opening or scrolling the master refreshes which actions are enabled. Adding and removing
 * lines run in controller loops that work by the record's code, after which the window reopens
 * that code to show the stored rows. The code read through codigo() is the gate for these actions:
 * 0 stops them.
 */
#include "sales/orders/view/conferenciapedido.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/rotina/datahora.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "sales/orders/controller/conferenciapedido.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

// Returned by reference so that the slot itself can be assigned. The constructor fills it only
// when it is empty, so a second window opened meanwhile does not replace the first, and does not
// take its place when the first is destroyed.
TfrmConferenciaPedido*& TfrmConferenciaPedido::ativo() {
  static TfrmConferenciaPedido* f = nullptr;
  return f;
}

TfrmConferenciaPedido::TfrmConferenciaPedido(QWidget* owner)
    : RecordFormWindow(owner, "frmconferenciapedido", "Conferência de Pedido") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(
      "SELECT C.*,F.NMFUNCIONARIO,S.NMSTCONFERENCIAPEDIDO FROM CONFERENCIAPEDIDO C LEFT JOIN FUNCIONARIO F ON "
      "F.CDEMPRESA=C.CDEMPRESA AND F.CDFUNCIONARIO=C.CDFUNCIONARIO LEFT JOIN STCONFERENCIAPEDIDO S ON "
      "S.CDEMPRESA=C.CDEMPRESA AND S.CDSTCONFERENCIAPEDIDO=C.CDSTCONFERENCIAPEDIDO WHERE C.CDEMPRESA=:CDEMPRESA AND "
      "C.CDCONFERENCIAPEDIDO=:CDCONFERENCIAPEDIDO");
  // The select also brings names from two joined tables, so the table that receives the changes is
  // named apart from it.
  qry_->setUpdateTable("conferenciapedido");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql(
      "SELECT I.*,P.NMPRODUTO FROM ITCONFERENCIAPEDIDO I LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND "
      "P.CDPRODUTO=I.CDPRODUTO WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDCONFERENCIAPEDIDO=:CDCONFERENCIAPEDIDO ORDER BY "
      "I.CDITCONFERENCIAPEDIDO");
  // No values are set here for the detail's two parameters; both carry the names of columns of
  // this master.
  qrydetail_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Conferência de Pedido");
  auto* nupedido = campo(*qry_, "nupedido", this);
  nupedido->setObjectName("edtnupedido");
  nupedido->setEnabled(false);
  cab.grade->addWidget(new QLabel("Pedido", this), 1, 3);
  cab.grade->addWidget(nupedido, 1, 4);
  // A double-click on the order number opens the sales order.
  aoEvento(nupedido, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    ui::view::acao(this, [this] {
      // The order opens only from a record being browsed; during an edit, or with no order code,
      // the double-click does nothing.
      if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdpedido").isNull()) return;
      ui::view::AbrirRegistro(this, "pedido", qry_->field("cdpedido").asInt64());
    });
    return true;
  });
  auto* func = campo(*qry_, "nmfuncionario", this, false);
  func->setObjectName("txtnmfuncionario");
  func->setEnabled(false);
  cab.grade->addWidget(new QLabel(QString::fromUtf8("Funcionário"), this), 2, 0);
  cab.grade->addWidget(func, 2, 1);
  auto* st = campo(*qry_, "nmstconferenciapedido", this, false);
  st->setObjectName("txtnmstconferenciapedido");
  st->setEnabled(false);
  cab.grade->addWidget(new QLabel("Status", this), 2, 3);
  cab.grade->addWidget(st, 2, 4);
  QTabWidget* pgc = criarPaginas();
  auto* pagina = new QWidget(pgc);
  pagina->setObjectName("tbsItens");
  pgc->addTab(pagina, "Itens");
  auto* l = new QVBoxLayout(pagina);
  auto* tb = new QToolBar(pagina);
  tb->setObjectName("tlbitens");
  // The member pointer is captured by value because the connection outlives this lambda, which
  // ends with the constructor. The action is added to the window as well as to the toolbar.
  auto ligar = [this, tb](const char* nome, const char* texto, void (TfrmConferenciaPedido::*f)()) {
    QAction* a = tb->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, [this, f] { (this->*f)(); }); });
  };
  ligar("actinserir", "Inserir", &TfrmConferenciaPedido::actInserirExecute);
  ligar("actremover", "Remover", &TfrmConferenciaPedido::actRemoverExecute);
  l->addWidget(tb);
  auto* g = new widgets::DataGrid(*qrydetail_, pagina);
  g->setObjectName("tbv");
  g->setReadOnly(true);
  g->setColumns({coluna("cddigitado", "Código", true), coluna("nmproduto", "Produto", true),
                 coluna("qtitem", "Quantidade", true)});
  l->addWidget(g, 1);
  // A double-click opens the product of the line.
  connect(g, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      // The bookmark is ignored: the product comes from the current row of the detail query.
      // Outside a main window the cast gives null and nothing opens.
      if (qrydetail_->isEmpty()) return;
      if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window()))
        app::Abrirformulario(*j, "produto", qrydetail_->field("cdproduto").asInt64());
    });
  });

  ui::TRegistro& reg = criarControlador("conferenciapedido", "Conferência de Pedido", "a", *qry_);
  reg.addDataset(*qrydetail_);
  // The handlers are assigned before the open() below, so they already serve that first opening,
  // and the detail is opened along with the master.
  qry_->afterOpen = [this](db::Dataset&) {
    if (!qrydetail_->active()) qrydetail_->open();
  };
  qry_->afterScroll = [this](db::Dataset&) { acoesLeitura(); };
  qry_->onNewRecord = [this](db::Dataset& d) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("conferenciapedido", "Conferência de Pedido", "cd", &tela(), "edtcodigo", d, pendente);
    d.field("dtemissao").setDate(app::TXDataHora::DtBanco());
    const std::int64_t st = persistence::XRegistro::Codigo_status_novo("conferenciapedido");
    // A status of 0 means that none is defined for new records, and the field is then left as it
    // was.
    if (st != 0) d.field("cdstconferenciapedido").setInt64(st);
    d.field("qtitem").setDouble(0);
  };
  qry_->beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Code -1 stands for no record: the query gets its columns, which the bound fields need, while
  // the window waits for a code.
  qry_->setParam("CDCONFERENCIAPEDIDO", std::int64_t{-1});
  qry_->open();
  ligarAcoes([this] { controlador().Salvar(true); });
  for (const char* a : {"actnovo", "actexcluir"}) {
    // ligarAcoes has just connected the standard handlers. This drops every connection from these
    // two signals to the window, so it must come after ligarAcoes and before the connects below;
    // otherwise a click would run both handlers, or lose the new one.
    QObject::disconnect(acao(a), &QAction::triggered, this, nullptr);
  }
  connect(acao("actnovo"), &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actNovoExecute(); }); });
  connect(acao("actexcluir"), &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  reg.setRegrasForm([this] { acoesLeitura(); });
  // "Imprimir": the user reports of the form on the check shown.
  {
    using reports::view::TDTModuleMenuRelat;
    QAction* imprimir = TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
    imprimir->setShortcut(QKeySequence("Ctrl+I"));
    imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    barraRegistro()->insertAction(acao("actfechar"), imprimir);
    // The menu opens on a plain click, with no need to hold the button or hit its arrow.
    if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(imprimir)))
      b->setPopupMode(QToolButton::InstantPopup);
    TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
    TDTModuleMenuRelat::AdicionarRelatoriosUsuario(
        "", imprimir, reports::TMenuRelat::CodigoFormulario(objectName().toStdString()), "conferenciapedido",
        qry_.get());
  }
  registrarUso(this);
  // The code is entered with its text selected and is pale yellow while in use.
  if (QLineEdit* cd = edtcodigo()) {
    widgets::installFocusColors(cd);
    aoEvento(cd, [cd](QEvent* e) {
      if (e->type() == QEvent::FocusIn) cd->selectAll();
      return false;
    });
  }
  concluir();
  if (!ativo()) ativo() = this;
}

TfrmConferenciaPedido::~TfrmConferenciaPedido() {
  if (ativo() == this) ativo() = nullptr;
}

// Gives the code only for a stored record being browsed. With record 57 on screen it returns 57;
// once that record is being edited, or the query is closed, empty or has a null code, it returns 0
// and the line actions and deletion do nothing.
std::int32_t TfrmConferenciaPedido::codigo() const {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdconferenciapedido").isNull()) return 0;
  return qry_->field("cdconferenciapedido").asInteger();
}

void TfrmConferenciaPedido::acoesLeitura() {
  const bool aberta = codigo() != 0;
  if (QAction* a = acao("actinserir")) a->setEnabled(aberta);
  // This can run from the master's events before the detail is open, so active() is tested before
  // isEmpty(). Removing also needs at least one line.
  if (QAction* a = acao("actremover")) a->setEnabled(aberta && qrydetail_->active() && !qrydetail_->isEmpty());
}

bool TfrmConferenciaPedido::Abrir(std::int64_t cd) { return controlador().RegistroAbrir(cd); }

// Asks for the order first, so that giving up (code 0) leaves the shown record untouched. The
// record is then created, saved and reopened before the first product is read, because the reading
// loop works on a stored code.
void TfrmConferenciaPedido::actNovoExecute() {
  std::string nupedido;
  const std::int32_t cdpedido = TControllerConferenciaPedido::PerguntarPedido(nupedido);
  if (cdpedido == 0) return;
  if (!controlador().Novo()) return;
  qry_->field("cdpedido").setInt64(cdpedido);
  qry_->field("nupedido").setString(nupedido);
  qry_->field("cdfuncionario").setInt64(TControllerConferenciaPedido::FuncionarioUsuario());
  // Taken straight from the field, since codigo() returns 0 while the new record is being edited.
  const std::int64_t cd = qry_->field("cdconferenciapedido").asInt64();
  if (!controlador().Salvar(false)) return;
  // Reopening also loads the employee and status names, which come from the joins and are not set
  // above. actInserirExecute then finds the record through codigo().
  Abrir(cd);
  actInserirExecute();
}

void TfrmConferenciaPedido::actInserirExecute() {
  const std::int32_t cd = codigo();
  if (cd == 0) return;
  // Reopens the check when the method ends, whether the loop returns or throws, so the lines on
  // screen match what was stored. It keeps its own copy of the code because the query may be
  // reopened during the loop.
  struct Reabrir {
    TfrmConferenciaPedido& f;
    std::int32_t cd;
    ~Reabrir() { f.Abrir(cd); }
  } reabrir{*this, cd};
  TControllerConferenciaPedido::LoopInserir(cd, [this, cd] { Abrir(cd); });
}

// Same pattern as actInserirExecute: the code is fixed at the start, the loop may refresh the
// window through the callback, and the destructor reopens the check at the end.
void TfrmConferenciaPedido::actRemoverExecute() {
  const std::int32_t cd = codigo();
  if (cd == 0) return;
  struct Reabrir {
    TfrmConferenciaPedido& f;
    std::int32_t cd;
    ~Reabrir() { f.Abrir(cd); }
  } reabrir{*this, cd};
  TControllerConferenciaPedido::LoopRemover(cd, [this, cd] { Abrir(cd); });
}

void TfrmConferenciaPedido::actExcluirExecute() {
  const std::int32_t cd = codigo();
  if (cd == 0) return;
  // Its result is not used, so only an exception from it keeps Excluir from running; the order of
  // the two calls matters.
  TControllerConferenciaPedido::ConsistirExclusao(cd);
  controlador().Excluir();
}

void TfrmConferenciaPedido::aoMostrar() {
  // The data fields are read-only in this window: lines change through the loops, and a new record
  // is filled by actNovoExecute.
  controlador().set_readonly_dados(true);
  acoesLeitura();
  edtcodigo()->setFocus();
}

}  // namespace orvane::sales::view
