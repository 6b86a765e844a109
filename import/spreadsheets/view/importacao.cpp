/*
 * Builds the window that edits an import definition over two linked queries, one for the
 * definition and one for its items, and registers it with the application. Most behaviour hangs on
 * dataset events: opening a record reloads its items and copies both into importacao_, posting
 * checks and normalises the fields, and deleting removes the items in the same step. Saving posts
 * the items before the definition and then opens the record again. Running an import copies the
 * datasets into importacao_ once more, so it works from the rows then held in the window.
 */
#include "import/spreadsheets/view/importacao.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/classe/controllermain.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "import/spreadsheets/controller/servicos_estoque.h"
#include "import/spreadsheets/importacao/excel.h"
#include "import/spreadsheets/importacao/excel_update_produto.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"

namespace orvane::import::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {
std::string textoCampoImp(db::Dataset& ds, const char* c) {
  db::Field f = ds.field(c);
  return f.isNull() ? std::string() : core::trimBlanks(f.asString());
}
}  // namespace

// Returns a reference to the pointer, so the constructor and destructor can write it as well as
// read it.
TfrmImportacao*& TfrmImportacao::ativo() {
  static TfrmImportacao* f = nullptr;
  return f;
}

TfrmImportacao::TfrmImportacao(QWidget* owner) : RecordFormWindow(owner, "frmimportacao1", "Importação") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM IMPORTACAO WHERE CDEMPRESA=:CDEMPRESA AND CDIMPORTACAO=:CDIMPORTACAO");
  qry_->setUpdateTable("importacao");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql(
      "SELECT * FROM ITIMPORTACAO WHERE CDEMPRESA=:CDEMPRESA AND CDIMPORTACAO=:CDIMPORTACAO ORDER BY CDITIMPORTACAO");
  qrydetail_->setUpdateTable("itimportacao");
  // Only qry_ is given parameter values below; the item query's parameters of the same names
  // depend on this link.
  qrydetail_->setMaster(qry_.get());

  const Cabecalho cab = criarCabecalho("Importação");
  // Puts the label in the given column and the field in the next one: "Nome" with 1, 2, 3 has its
  // label in column 2 and its field across columns 3 to 5.
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int coluna, int colunas = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, colunas);
  };
  rotulo("Nome", campo(*qry_, "nmimportacao", this), 1, 2, 3);
  rotulo("Tabela", campo(*qry_, "nmtabela", this), 2, 0);
  rotulo("Tipo", lookup(*qry_, "cdtpimportacao", "tpimportacao", this), 2, 2);
  auto* buscar = new QAction(QStringLiteral("Buscar Campos"), this);
  buscar->setObjectName("actbuscarcampos");
  buscar->setProperty("tag", 3);
  buscar->setEnabled(false);
  addAction(buscar);
  auto* btnbuscar = new QToolButton(this);
  btnbuscar->setObjectName("btnbuscarcampos");
  btnbuscar->setDefaultAction(buscar);
  cab.grade->addWidget(btnbuscar, 2, 4);
  connect(buscar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actBuscarCamposExecute(); }); });

  auto* importar = new QAction(QStringLiteral("Importar"), this);
  importar->setObjectName("actimportar");
  importar->setProperty("tag", 2);
  importar->setEnabled(false);
  addAction(importar);
  barraRegistro()->addAction(importar);
  connect(importar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actImportarExecute(); }); });

  ui::TRegistro& reg = criarControlador("importacao", "Importação", "a", *qry_);
  reg.setControleNome("nmimportacao");
  // "Importar" runs a definition already saved.
  reg.setRegrasForm([this] {
    // This rule only switches the action off; it never switches it on.
    if (!qry_->active() || qry_->isEmpty() || qry_->editing()) tela().setEnabled("actimportar", false);
  });
  {
    // The handler already installed is kept and run first, so the type set here is not overwritten
    // by it.
    auto novo = qry_->onNewRecord;
    qry_->onNewRecord = [novo](db::Dataset& ds) {
      if (novo) novo(ds);
      ds.field("cdtpimportacao").setInt64(1);
    };
  }
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDIMPORTACAO", std::int64_t{-1});
  qry_->open();
  qrydetail_->open();
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get()});
  // Kept from the row about to go, because the delete step below takes the code from this member
  // and not from the dataset.
  qry_->beforeDelete = [this](db::Dataset& ds) { codigoExcluido_ = ds.field("cdimportacao").asInt64(); };
  reg.setPassoExclusao([this](db::Transaction& tr) {
    db::Statement st(tr, "delete from itimportacao where cdempresa=:e and cdimportacao=:c");
    st.setAll({{"e", session().cdempresa()}, {"c", codigoExcluido_}});
    st.execute();
  });
  {
    auto aberto = qry_->afterOpen;
    // The items are closed and opened again so that they belong to the record just opened;
    // lerDefinicao must come after that, as it walks those rows.
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      qrydetail_->close();
      qrydetail_->open();
      lerDefinicao();
    };
  }
  // Values are trimmed before the test, so blanks alone count as missing. The name is tested
  // first: with both empty, the message is about "Nome".
  qry_->beforePost = [this](db::Dataset& ds) {
    for (const char* c : {"nmimportacao", "nmtabela"})
      if (textoCampoImp(ds, c).empty()) {
        const std::string nome = std::string(c) == "nmtabela" ? "Tabela" : "Nome";
        throw core::ValidationError(nome + " é um campo obrigatório.", c);
      }
    ui::TRegistro::set_update(ds);
  };
  ligarDetalhe(*qry_, *qrydetail_, {"cdimportacao", "itimportacao", true, true});
  {
    // The cell, fixed value and auxiliary columns are kept in upper case.
    auto antes = qrydetail_->beforePost;
    // Upper-casing comes before the earlier handler, which therefore sees the text as it will be
    // stored. Null fields stay null.
    qrydetail_->beforePost = [antes](db::Dataset& ds) {
      for (const char* c : {"nmcelula", "vlpadrao", "nmtabela2", "nmcampo2"}) {
        db::Field f = ds.field(c);
        if (!f.isNull()) f.setString(core::upperLatin(f.asString()));
      }
      if (antes) antes(ds);
    };
  }

  QWidget* corpo = nullptr;
  gradeDetalhe(this, corpo, *qry_, *qrydetail_, "itimportacao",
               {coluna("nmcampo", "Campo"), coluna("nmcelula", "Célula"), coluna("vlpadrao", "Valor Padrão"),
                coluna("nmtabela2", "Tabela Auxiliar"), coluna("nmcampo2", "Campo auxiliar")});
  raiz()->addWidget(corpo, 1);

  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // Only the first window open takes the slot; one opened while it is held leaves it alone.
  if (!ativo()) ativo() = this;
}

TfrmImportacao::~TfrmImportacao() {
  // Closing a window that does not hold the slot must not clear it for the one that does.
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmImportacao::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Starts from an empty definition, so without a current record nothing of the previous one
// remains. It moves the cursor of the item query and leaves it on the first row, so a caller
// cannot count on its position afterwards.
void TfrmImportacao::lerDefinicao() {
  importacao_ = TImportacao();
  if (!qry_->active() || qry_->isEmpty()) return;
  importacao_.cdimportacao = static_cast<std::int32_t>(qry_->field("cdimportacao").asInt64());
  importacao_.cdtpimportacao =
      qry_->field("cdtpimportacao").isNull() ? 0 : static_cast<std::int32_t>(qry_->field("cdtpimportacao").asInt64());
  importacao_.nmimportacao = textoCampoImp(*qry_, "nmimportacao");
  importacao_.nmtabela = textoCampoImp(*qry_, "nmtabela");
  importacao_.itimportacao.lista.clear();
  if (!qrydetail_->active()) return;
  for (qrydetail_->first(); !qrydetail_->eof(); qrydetail_->next()) {
    TItImportacao i;
    i.cditimportacao = static_cast<std::int32_t>(qrydetail_->field("cditimportacao").asInt64());
    // Taken from the definition and not from the row, so every item carries the code of the record
    // shown.
    i.cdimportacao = importacao_.cdimportacao;
    i.nmcampo = textoCampoImp(*qrydetail_, "nmcampo");
    i.nmcelula = textoCampoImp(*qrydetail_, "nmcelula");
    i.vlpadrao = textoCampoImp(*qrydetail_, "vlpadrao");
    i.nmtabela2 = textoCampoImp(*qrydetail_, "nmtabela2");
    i.nmcampo2 = textoCampoImp(*qrydetail_, "nmcampo2");
    importacao_.itimportacao.lista.push_back(i);
  }
  qrydetail_->first();
}

void TfrmImportacao::actSalvarExecute() {
  // Leaving the field makes an editor that writes its value on losing focus do so before the posts
  // below.
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qrydetail_->editing()) qrydetail_->post();
  if (qry_->editing()) qry_->post();
  if (!controlador().Salvar(true)) return;
  // Reached only when the save succeeded; opening the record again runs afterOpen, which refreshes
  // the items and importacao_.
  if (!qry_->isEmpty()) Abrir(qry_->field("cdimportacao").asInt64());
}

void TfrmImportacao::actBuscarCamposExecute() {
  app::TControllerMain::LogSiteAction(objectName().toStdString(), "actbuscarcampos");
  if (qry_->field("cdtpimportacao").isNull()) {
    if (tela().has("cdtpimportacao")) tela().setFocus("cdtpimportacao");
    throw core::ValidationError("Tipo de importação é um campo obrigatório.", "cdtpimportacao");
  }
  // A temporary definition is used, so importacao_ stays as it was until it is next read from the
  // datasets.
  TImportacao d;
  d.cdimportacao = static_cast<std::int32_t>(qry_->field("cdimportacao").asInt64());
  d.nmtabela = textoCampoImp(*qry_, "nmtabela");
  if (!d.BuscarCampos()) return;
  // The first rows are written over in place; rows beyond the table's columns stay.
  if (qrydetail_->editing()) qrydetail_->post();
  qrydetail_->first();
  for (const TItImportacao& i : d.itimportacao.lista) {
    // With three rows and a table of five columns, rows 1 to 3 keep their codes and only change
    // column, while rows 4 and 5 are appended with the codes generated for the fourth and fifth
    // columns.
    if (qrydetail_->eof()) {
      qrydetail_->append();
      qrydetail_->field("cditimportacao").setInt64(i.cditimportacao);
    } else {
      qrydetail_->edit();
    }
    qrydetail_->field("nmcampo").setString(i.nmcampo);
    // The cell, fixed value and auxiliary table belonged to the column the row named before, so
    // they are cleared with it.
    for (const char* c : {"nmcelula", "vlpadrao", "nmtabela2", "nmcampo2"}) qrydetail_->field(c).setNull();
    qrydetail_->post();
    qrydetail_->next();
  }
  qrydetail_->first();
}

void TfrmImportacao::actImportarExecute() {
  app::TControllerMain::LogSiteAction(objectName().toStdString(), "actimportar");
  lerDefinicao();
  // A false result, as when no file was named, ends without a message; errors leave by exception.
  if (importacao_.importar()) session().interaction().inform("Importação concluída!");
}

void registerImportForms() {
  app::view::registerModuleForm("actimportacao1", [](QWidget* owner) -> QWidget* { return new TfrmImportacao(owner); });
  app::registerOpener("importacao", [](std::int64_t codigo) {
    // Does nothing when no window is open: the opener only moves an existing one to the record and
    // does not create it.
    if (TfrmImportacao* f = TfrmImportacao::ativo()) f->controlador().RegistroAbrir(codigo);
  });
  app::registerAction("actimportarexcelproduto", [] { TImportacaoExcel::Produto(); });
  app::registerAction("actimportarexcelupdateproduto", [] { TImportacaoExcelUpdateProduto::Importar(); });
  instalarServicosEstoque();
}

}  // namespace orvane::import::view
