/*
 * Builds the form that edits one notice, with its users and its groups in two detail grids. The
 * notice query is the master: each time it opens the two detail queries are reopened, and a new
 * detail row copies its key. Dataset handlers draw the codes, check required fields and keep the
 * heading current, while saving first posts the open edits and then hands over to the record
 * controller. The registration function at the end ties the form to its menu action and to an
 * opener, which reaches the window through the shared pointer of ativo().
 */
#include "messaging/messages/view/aviso.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::messaging::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// A code typed in a list must name a row: "Código %s inexistente na tabela %s";
// a found row shows its name beside the code, an emptied code clears it.
void codigoExistente(db::Dataset& ds, const char* campo, const char* tabela, const char* exibe) {
  // The handler outlives this call and holds a reference to the dataset and the bare pointers, so
  // the names passed in must be literals or live as long as the dataset.
  ds.onValidate(campo, [&ds, tabela, exibe, campo](db::Field& f) {
    // Column names are derived from the table: "grupos" gives the name column "nmgrupos" and the
    // key "cdgrupos". A table that breaks this pattern cannot be used here.
    const std::string nome = std::string("nm") + tabela;
    if (f.isNull()) {
      if (ds.hasField(nome)) ds.field(nome).setNull();
      return;
    }
    if (!persistence::XRegistro::CodigoExiste(tabela, f.asInt64(), 0))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela " + exibe, campo);
    // Table and column names are joined into the SQL, so they have to come from the code itself;
    // the typed code is bound as :c.
    if (ds.hasField(nome))
      ds.field(nome).setString(persistence::TGetSQL::getStr(
          "select " + nome + " from " + std::string(tabela) + " where cd" + tabela + "=:c", {{"c", f.asInt64()}}));
  });
}

std::string textoDoCampo(db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() ? std::string() : f.asString();
}

}  // namespace

Tfrmaviso::Tfrmaviso(QWidget* owner) : RecordFormWindow(owner, "frmaviso", "Aviso") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("select * from aviso where cdempresa=:cdempresa and cdaviso=:cdaviso");
  qry_->setUpdateTable("aviso");
  qryusuario_ = std::make_unique<db::Query>(con);
  // The joined name is only for display; edits are written to the table named by setUpdateTable.
  // The left join keeps a row whose user is missing from usuario.
  qryusuario_->setSql(
      "select a.*, u.nmusuario from avisousuario a left join usuario u on u.cdusuario=a.cdusuario "
      "where a.cdempresa=:cdempresa and a.cdaviso=:cdaviso order by a.cdavisousuario");
  qryusuario_->setUpdateTable("avisousuario");
  // The detail's :cdempresa and :cdaviso are not set anywhere in this form; they follow the
  // master's current row.
  qryusuario_->setMaster(qry_.get());
  qrygrupos_ = std::make_unique<db::Query>(con);
  qrygrupos_->setSql(
      "select a.*, g.nmgrupos from avisogrupos a left join grupos g on g.cdgrupos=a.cdgrupos "
      "where a.cdempresa=:cdempresa and a.cdaviso=:cdaviso order by a.cdavisogrupos");
  qrygrupos_->setUpdateTable("avisogrupos");
  qrygrupos_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Aviso", "pnlcabecalho");
  pnl_ = cab.pnl;
  cab.grade->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 2);
  cab.grade->addWidget(campo(*qry_, "nmaviso", this), 1, 3);
  cab.grade->addWidget(new QLabel(QStringLiteral("Tipo Aviso"), this), 2, 0);
  cab.grade->addWidget(lookup(*qry_, "cdtpaviso", "tpaviso", this), 2, 1, 1, 3);
  ui::TRegistro& reg = criarControlador("aviso", "Aviso", "o", *qry_);
  reg.setControleNome("nmaviso");
  // This first opening happens before the handlers below are attached, so none of them runs for
  // it.
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdaviso", std::int64_t{-2});
  qry_->open();
  qryusuario_->open();
  qrygrupos_->open();
  reg.setSchemaAdapter({qry_.get(), qryusuario_.get(), qrygrupos_.get()});
  {
    // The handler already in place is kept and called first; plain assignment would drop it.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      for (db::Query* d : {qryusuario_.get(), qrygrupos_.get()}) {
        // An open query has to be closed to be read again, here with the key of the notice just
        // opened.
        d->close();
        d->open();
      }
    };
  }
  {
    auto novo = qry_->onNewRecord;
    qry_->onNewRecord = [novo](db::Dataset& ds) {
      if (novo) novo(ds);
      // The key is drawn when the record starts and not when it is saved, so that users and groups
      // can copy it right away.
      ds.field("cdaviso").setInt64(persistence::TGerar::GerarCodigo("aviso"));
      ds.field("cdempresa").setInt64(session().cdempresa());
    };
  }
  // Runs on every post of the notice, also the one started by a detail insert. A name made of
  // blanks trims to "" and counts as missing; the exception then stops the post.
  qry_->beforePost = [this](db::Dataset& ds) {
    for (const auto& [c, nome] : {std::pair{"nmaviso", "Nome"}, std::pair{"cdtpaviso", "Tipo Aviso"}})
      if (core::trimBlanks(textoDoCampo(ds, c)).empty()) {
        // The focus moves before the throw, so the user is already in the missing field when the
        // message appears.
        if (tela().has(c)) tela().setFocus(c);
        throw core::ValidationError(std::string(nome) + " é um campo obrigatório.", c);
      }
    ui::TRegistro::set_update(ds);
  };
  qry_->onChange("nmaviso", [this](db::Field&) { atualizarCabecalho(); });
  qry_->afterScroll = [this](db::Dataset&) { atualizarCabecalho(); };
  // A user or group typed while the notice is new posts the notice first.
  auto detalhe = [this](db::Query& d, const char* chave, const char* tabela) {
    // A detail row needs its notice, so pending edits of the notice are posted first. When name or
    // type is missing, that post throws and the error surfaces here.
    d.beforeInsert = [this](db::Dataset&) {
      if (qry_->editing()) qry_->post();
    };
    d.onNewRecord = [this, chave, tabela](db::Dataset& ds) {
      // Without the copied key the new row would belong to no notice and would not come back when
      // the detail is reopened.
      ds.field("cdaviso").setValue(qry_->field("cdaviso").value());
      ds.field("cdempresa").setInt64(session().cdempresa());
      ds.field(chave).setInt64(persistence::TGerar::GerarCodigo(tabela));
      ui::TRegistro::set_insert(ds);
    };
    d.beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  };
  detalhe(*qryusuario_, "cdavisousuario", "avisousuario");
  detalhe(*qrygrupos_, "cdavisogrupos", "avisogrupos");
  codigoExistente(*qryusuario_, "cdusuario", "usuario", "Usuário");
  codigoExistente(*qrygrupos_, "cdgrupos", "grupos", "Grupo");

  QTabWidget* pgc = criarPaginas();
  // The code with its search button (and F11), the name beside it.
  auto pagina = [&](const char* titulo, db::Query& d, const char* nome, const char* campo) {
    auto* corpo = new QWidget(this);
    auto* cl = new QVBoxLayout(corpo);
    auto* grade = new widgets::DataGrid(d, corpo);
    grade->setObjectName(QString::fromLatin1("grd") + nome);
    grade->setInteraction(&session().interaction());
    widgets::Column codigo = coluna(campo, titulo);
    codigo.editor = widgets::Editor::Search;
    widgets::Column nomeCol = coluna(("nm" + std::string(nome)).c_str(), "Nome", true);
    nomeCol.width = 320;
    grade->setColumns({codigo, nomeCol});
    // The slot outlives the lambda that builds the page: d refers to a query owned by the form,
    // and nome and campo are pointers to literals, so all three remain valid.
    connect(grade, &widgets::DataGrid::searchRequested, this, [this, grade, &d, nome, campo] {
      ui::view::acao(this, [this, grade, &d, nome, campo] {
        // The search only writes while the notice itself is being edited and the grid has a row to
        // receive the code.
        if (!qry_->editing() || d.isEmpty()) return;
        const QModelIndex i = grade->view()->currentIndex();
        // A search asked for from a cell outside the code column is ignored.
        if (!i.isValid() || grade->model().column(i.column()).field != campo) return;
        const std::int64_t cd = ui::pesquisas().Localizar(nome, false, "aviso");
        // Zero or less means that nothing was chosen, and the row keeps its code.
        if (cd <= 0) return;
        if (!d.editing()) d.edit();
        d.field(campo).setInt64(cd);
      });
    });
    QToolBar* tb = ui::view::Navegador(*grade, corpo, (std::string("tlb") + nome).c_str());
    acoesDetalhe(tb, (std::string("act") + nome).c_str(), *qry_, d, this);
    cl->addWidget(tb);
    cl->addWidget(grade, 1);
    pgc->addTab(corpo, QString::fromUtf8(titulo));
  };
  pagina("Usuário", *qryusuario_, "usuario", "cdusuario");
  pagina("Grupo", *qrygrupos_, "grupos", "cdgrupos");

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // Only the first living window is remembered; a second one does not take its place.
  if (!ativo()) ativo() = this;
}

Tfrmaviso::~Tfrmaviso() {
  // Cleared only by the window it points to, so closing another one does not cut off the first,
  // and no pointer to a destroyed form remains.
  if (ativo() == this) ativo() = nullptr;
}

// Returns a reference to the static pointer, so that constructor and destructor can assign through
// it.
Tfrmaviso*& Tfrmaviso::ativo() {
  static Tfrmaviso* f = nullptr;
  return f;
}

bool Tfrmaviso::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void Tfrmaviso::atualizarCabecalho() {
  if (!pnl_) return;
  // With no row to show the heading is the bare "Aviso"; with code 15 and name "Inventário" it
  // becomes "Aviso 15 - Inventário".
  if (!qry_->active() || qry_->isEmpty()) {
    pnl_->setText(QStringLiteral("Aviso"));
    return;
  }
  pnl_->setText(QString::fromStdString("Aviso " + textoDoCampo(*qry_, "cdaviso") + " - " +
                                       textoDoCampo(*qry_, "nmaviso")));
}

void Tfrmaviso::actSalvarExecute() {
  // A cell still being edited is not in its dataset's posted rows yet, so both grids are posted
  // before the notice and before Salvar. A failing check throws here and Salvar is not reached.
  for (db::Query* d : {qryusuario_.get(), qrygrupos_.get()})
    if (d->editing()) d->post();
  if (qry_->editing()) qry_->post();
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
}

void registrarAviso() {
  app::view::registerModuleForm("actaviso", [](QWidget* owner) -> QWidget* { return new Tfrmaviso(owner); });
  app::registerOpener("aviso", [](std::int64_t codigo) {
    // The opener loads the code into a window that is already open; without one it does nothing.
    if (Tfrmaviso* f = Tfrmaviso::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::messaging::view
