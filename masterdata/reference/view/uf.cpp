/*
 * Builds the edit form of a state on two linked queries, the state's row and its rates per
 * destination state, and registers the module's forms with the application. The constructor fixes
 * the order: queries first, then header and controller, then opening and handlers, then the grid
 * and the save action. Later loads go through the controller, either from Abrir or from the opener
 * registered for "uf", which finds the form through the pointer held by ativo(). Scrolling the
 * master or changing its name rewrites the header text.
 */
#include "masterdata/reference/view/uf.h"
#include "masterdata/reference/view/tabela1.h"

#include "masterdata/reference/view/cfop.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <string_view>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

TfrmUF::TfrmUF(QWidget* owner) : RecordFormWindow(owner, "frmuf", "Unidade Federativa") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM UF WHERE CDUF=:CDUF");
  qry_->setUpdateTable("uf");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql("SELECT * FROM UFORIGEMDESTINO WHERE CDUF=:CDUF");
  qrydetail_->setUpdateTable("uforigemdestino");
  // The detail's :CDUF is not set anywhere in this form, unlike the master's; the link to qry_ is
  // what supplies it.
  qrydetail_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Unidade Federativa", "pnlcabecalho");
  pnl_ = cab.pnl;
  // Label and editor take two columns per field: Nome 2 and 3, Sigla 4 and 5, ICMS 6 and 7, IPI 8
  // and 9, which leaves 10 for the mark. The stretch set on column 3 depends on Nome staying
  // first.
  int col = 2;
  for (auto [rotulo, campoUf] : {std::pair{"Nome", "nmuf"}, std::pair{"Sigla", "sguf"}, std::pair{"ICMS", "alicms"},
                                 std::pair{"IPI", "alipi"}}) {
    cab.grade->addWidget(new QLabel(QString::fromUtf8(rotulo), this), 1, col++);
    // The rates read as rates ("12,00"), the name and the initials as typed.
    const bool taxa = std::string_view(campoUf).starts_with("al");
    cab.grade->addWidget(taxa ? valor(*qry_, campoUf, this) : campo(*qry_, campoUf, this), 1, col++);
  }
  cab.grade->addWidget(marca(*qry_, "bodigito9", "Dígito 9", this), 1, col++);
  // The name takes the header's room; the rates keep boxes of a number's width.
  cab.grade->setColumnStretch(3, 1);

  ui::TRegistro& reg = criarControlador("uf", "Unidade Federativa", "a", *qry_);
  reg.setControleNome("nmuf");
  // The form starts on the code -1, so both queries are open, with their fields available, before
  // a state is chosen.
  qry_->setParam("cduf", std::int64_t{-1});
  qry_->open();
  qrydetail_->open();
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get()});
  {
    // The handler already on the query is kept and called first, since assigning afterOpen
    // replaces it. The detail is opened again only if it is not active.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      if (!qrydetail_->active()) qrydetail_->open();
    };
  }
  // A new destination row takes the code of the current state, the column the detail's SELECT
  // filters by.
  qrydetail_->onNewRecord = [this](db::Dataset& ds) { ds.field("cduf").setValue(qry_->field("cduf").value()); };
  qrydetail_->beforePost = [](db::Dataset& ds) {
    // The destination is checked before the rate, so a row lacking both reports only the
    // destination.
    if (ds.field("cdufdestino").isNull())
      throw core::ValidationError("UF Destino é um campo obrigatório.", "cdufdestino");
    if (ds.field("alicms").isNull()) throw core::ValidationError("Alíquota é um campo obrigatório.", "alicms");
  };
  qry_->onChange("nmuf", [this](db::Field&) { atualizarCabecalho(); });
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };

  auto* corpo = new QWidget(this);
  auto* cl = new QVBoxLayout(corpo);
  auto* grade = new widgets::DataGrid(*qrydetail_, corpo);
  grade->setObjectName("grddestino");
  grade->setInteraction(&session().interaction());
  grade->setColumns({colunaLista("cdufdestino", "UF Destino", "uf", "nmuf", "cduf"), colunaValor("alicms", "Alíquota")});
  QToolBar* tb = ui::view::Navegador(*grade, corpo, "tlbdestino");
  acoesDetalhe(tb, "actdestino", *qry_, *qrydetail_, this);
  cl->addWidget(new QLabel(QStringLiteral("Destino"), corpo));
  cl->addWidget(tb);
  cl->addWidget(grade, 1);
  raiz()->addWidget(corpo, 1);

  // A destination row still being edited is posted before the save. That runs the beforePost
  // checks, and an exception from them leaves Salvar uncalled.
  ligarAcoes([this] {
    if (qrydetail_->editing()) qrydetail_->post();
    controlador().Salvar(true);
  });
  registrarUso(this);
  // The code edit too turns pale yellow while it holds the focus.
  coresDeFoco(this);
  concluir();
  // Hidden, the controller never enables them.
  tela().setEnabled("actnovo", false);
  tela().setVisible("actnovo", false);
  // The first form created stays the registered one; a second instance does not replace it.
  if (!ativo()) ativo() = this;
}

TfrmUF::~TfrmUF() {
  // Only the registered form clears the pointer, so closing another instance leaves it in place.
  if (ativo() == this) ativo() = nullptr;
}

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it. It is null while no form is registered, and callers must test it.
TfrmUF*& TfrmUF::ativo() {
  static TfrmUF* f = nullptr;
  return f;
}

bool TfrmUF::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// With the query closed, no row or a null code, the header falls back to the bare title. Code 35
// named São Paulo gives "Unidade Federativa 35 - São Paulo".
void TfrmUF::atualizarCabecalho() {
  if (!pnl_) return;
  if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "cduf")) {
    pnl_->setText("Unidade Federativa");
    return;
  }
  pnl_->setText(QString::fromStdString("Unidade Federativa " + qry_->field("cduf").asString() + " - " +
                                       textoDoCampo(*qry_, "nmuf")));
}

void registerReferenceForms() {
  // The main window's table form of every catalogued code table.
  app::view::registerTableForm(&AbrirFrmTabela1);
  app::view::registerModuleForm("actuf", [](QWidget* owner) -> QWidget* { return new TfrmUF(owner); });
  // The openers look the form up at call time, so they can be registered before one exists. With
  // no form registered the call does nothing.
  app::registerOpener("uf", [](std::int64_t codigo) {
    if (TfrmUF* f = TfrmUF::ativo()) f->controlador().RegistroAbrir(codigo);
  });
  app::view::registerModuleForm("actCFOP", [](QWidget* owner) -> QWidget* { return new Tfrmcfop(owner); });
  app::registerOpener("cfop", [](std::int64_t codigo) {
    if (Tfrmcfop* f = Tfrmcfop::ativo()) f->controlador().RegistroAbrir(codigo);
  });
}

}  // namespace orvane::masterdata::view
