/*
 * Shows the tickets and versions of the web database in one dialog and lets them be edited. A
 * click in the tree picks a query of the controller, its result is copied into a memory table, and
 * the grid on that table shows it; the page below edits one ticket held in editado_. The staff's
 * tables have grids of their own, whose rows are written as they are posted. Loading posts rows
 * and moves cursors too, so carregando_ is set around it to keep the datasets' handlers from
 * taking a load for the person's work.
 */
#include "app/view/dialogo_release.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "session/classe/catalogo.h"
#include "session/classe/sessao.h"
#include "session/view/dialogos.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"

namespace orvane::app::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

using orvane::platform::widgets::qs;

struct DefAcao {
  const char* nome;
  const char* texto;
};
// The order is that of the toolbar. The first text becomes the action's object name, by which
// acao() finds it, so a name changed here must change in the calls too.
const DefAcao kAcoes[] = {{"actnovo", "Novo"},
                          {"acteditar", "Editar"},
                          {"actacompanhamento", "Acompanhamento"},
                          {"acttela", "Tela"},
                          {"actversao", "Versão"},
                          {"actstatus", "Status"},
                          {"acttipo", "Tipo"},
                          {"actbaixar", "Baixar nova versão"},
                          {"actatualizaribttax", "Atualizar IBT Tax"}};

// Position of the named column, whatever its letter case, or -1 when the result has none. The
// first match wins.
int coluna(const db::WebResult& r, std::string_view nome) {
  for (std::size_t i = 0; i < r.columns.size(); ++i)
    if (core::equalsIgnoreCase(r.columns[i].name, nome)) return static_cast<int>(i);
  return -1;
}

// The rows of a web result into a memory table of fixed fields, by name
// (a field the result lacks stays empty).
void carregar(db::Dataset& ds, const db::WebResult& r) {
  ds.emptyDataset();
  // Entry i holds the result's column for field i of the table. With fields (cdzvtela, nmzvtela)
  // and a result ordered (nmzvtela, cdzvtela) the map is {1, 0}; a field that the result lacks
  // gets -1 and is skipped in each row.
  std::vector<int> mapa;
  for (const db::FieldDef& f : ds.fieldDefs()) mapa.push_back(coluna(r, f.name));
  for (const auto& linha : r.rows) {
    ds.append();
    for (std::size_t i = 0; i < mapa.size(); ++i) {
      if (mapa[i] < 0) continue;
      const core::Value& v = linha[static_cast<std::size_t>(mapa[i])];
      if (core::isNull(v)) continue;
      db::Field f = ds.field(static_cast<int>(i));
      // Codes pass through their text, so the result need not deliver them as integers; a
      // timestamp keeps its value, since its display text is a format for people; other texts lose
      // their trailing blanks.
      if (ds.fieldDef(static_cast<int>(i)).type == db::FieldType::BigInt) f.setAsString(core::displayText(v));
      else if (ds.fieldDef(static_cast<int>(i)).type == db::FieldType::Timestamp) f.setValue(v);
      else f.setString(core::trimRight(core::displayText(v)));
    }
    ds.post();
  }
  // Appending leaves the cursor on the last row, so it goes back to the top for the grid and for
  // aoMover.
  ds.first();
}

std::unique_ptr<db::Dataset> tabela(std::vector<db::FieldDef> campos) {
  auto ds = std::make_unique<db::Dataset>();
  ds->defineFields(std::move(campos));
  ds->open();
  return ds;
}

db::FieldDef cd(const char* n) { return db::FieldDef::of(n, db::FieldType::BigInt); }

widgets::Column col(const char* campo, const char* titulo, int largura = 0) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.width = largura;
  return c;
}

// The column keeps the address of the list, not a copy: a reload of the list reaches the grid
// without setting the columns again, and the dataset has to outlive the column's use.
widgets::Column lookup(const char* campo, const char* titulo, db::Dataset& lista, const char* chave, const char* nome) {
  widgets::Column c = col(campo, titulo, 150);
  c.lookup = &lista;
  c.lookupKey = chave;
  c.lookupList = nome;
  return c;
}

// Item 0 is blank and stands for no choice. The other items show the name and carry the code as
// text, the form in which escolher searches and escolhido converts back. Walking the rows leaves
// the dataset's cursor at its end.
void encher(QComboBox* cbx, db::Dataset& ds, const char* chave, const char* nome) {
  cbx->clear();
  cbx->addItem(QString(), QString());
  for (ds.first(); !ds.eof(); ds.next())
    cbx->addItem(qs(ds.field(nome).asString()), qs(ds.field(chave).asString()));
}

// The blank item's empty data converts to 0, the code that codigoTexto turns back into empty text.
std::int32_t escolhido(const QComboBox* cbx) { return cbx->currentData().toString().toInt(); }

// A value that the list does not hold selects the blank item at index 0, not index -1, where the
// box would have no current item.
void escolher(QComboBox* cbx, const std::string& valor) {
  const int i = cbx->findData(qs(valor));
  cbx->setCurrentIndex(i < 0 ? 0 : i);
}

std::string codigoTexto(std::int64_t v) { return v == 0 ? std::string() : core::formatInt(v); }

}  // namespace

// Builds the widgets and empty tables; the rows come later, from FormShow at the first showing.
// The order matters: the actions exist before acao() looks them up, and the lists before the
// lookup columns that point to them.
TfrmRelease::TfrmRelease(std::unique_ptr<TControllerDialogoRelease> controller, QWidget* parent)
    : QDialog(parent), ctl_(std::move(controller)) {
  setObjectName("frmRelease");
  setWindowTitle("Release");
  auto* raiz = new QVBoxLayout(this);
  bar_ = new QToolBar("Release", this);
  bar_->setObjectName("bar");
  bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  for (const DefAcao& d : kAcoes) {
    auto* a = new QAction(QString::fromUtf8(d.texto), this);
    a->setObjectName(d.nome);
    addAction(a);
    bar_->addAction(a);
  }
  raiz->addWidget(bar_);
  // Hidden at first because no ticket list is loaded yet: aoClicar decides later about the
  // new-ticket action, and aoMover about the editing one.
  for (const char* n : {"actnovo", "acteditar", "actacompanhamento"}) acao(n)->setVisible(false);
  connect(acao("actnovo"), &QAction::triggered, this, [this] { executar([this] { novo(); }); });
  connect(acao("acteditar"), &QAction::triggered, this, [this] { executar([this] { editar(); }); });
  // Each connection owns a copy of its table name, which has to equal a name in defs below, since
  // tabelaEquipe finds the grid by it.
  for (const auto& [n, t] : std::vector<std::pair<const char*, const char*>>{
           {"acttela", "zvtela"}, {"actstatus", "zvstchamado"}, {"acttipo", "zvtpchamado"}, {"actversao", "zvversao"}})
    connect(acao(n), &QAction::triggered, this, [this, t = std::string(t)] { executar([this, t] { tabelaEquipe(t); }); });
  connect(acao("actbaixar"), &QAction::triggered, this, [this] {
    executar([this] { Tfrmdownload::AbrirDownload(persistence::session().interaction(), this); });
  });
  connect(acao("actatualizaribttax"), &QAction::triggered, this,
          [this] { executar([this] { ctl_->AtualizarTabelaIbttax(persistence::session().interaction()); }); });

  // These lists serve twice: the grids translate codes to names through them, and carregarCombos
  // fills the ticket page's boxes from them.
  tipos_ = tabela({cd("cdzvtpchamado"), db::FieldDef::text("nmzvtpchamado", 100)});
  status_ = tabela({cd("cdzvstchamado"), db::FieldDef::text("nmzvstchamado", 100)});
  telas_ = tabela({cd("cdzvtela"), db::FieldDef::text("nmzvtela", 100)});
  versoes_ = tabela({cd("cdzvversao"), db::FieldDef::text("nuversao", 20)});
  stversoes_ = tabela({cd("cdzvstversao"), db::FieldDef::text("nmzvstversao", 100)});
  chamados_ = tabela({cd("cdzvchamado"), cd("cdzvtpchamado"), cd("cdtarefa"), cd("cdzvtela"), cd("cdzvstchamado"),
                      cd("cdzvversao"), db::FieldDef::text("cnpj", 20), db::FieldDef::text("dszvchamado", 8000)});
  chamados_->name = "qrychamado";

  trv_ = new QTreeWidget(this);
  trv_->setObjectName("trv");
  trv_->setHeaderHidden(true);
  connect(trv_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { clicar(i); });

  grades_ = new QStackedWidget(this);
  auto* pagina = new QWidget(this);
  auto* pl = new QVBoxLayout(pagina);
  pl->setContentsMargins(0, 0, 0, 0);
  grdchamado_ = new widgets::DataGrid(*chamados_, pagina);
  grdchamado_->setObjectName("grdchamado");
  // Widths that keep the ticket's text in view beside the tree at the dialog's size.
  auto largura = [](widgets::Column c, int w) {
    c.width = w;
    return c;
  };
  grdchamado_->setColumns({col("cdzvchamado", "Código", 60),
                           largura(lookup("cdzvtpchamado", "Tipo", *tipos_, "cdzvtpchamado", "nmzvtpchamado"), 100),
                           col("cdtarefa", "Tarefa", 55),
                           largura(lookup("cdzvtela", "Tela/Processo", *telas_, "cdzvtela", "nmzvtela"), 130),
                           largura(lookup("cdzvstchamado", "Status", *status_, "cdzvstchamado", "nmzvstchamado"), 110),
                           largura(lookup("cdzvversao", "Versão", *versoes_, "cdzvversao", "nuversao"), 90),
                           col("dszvchamado", "Chamado", 270)});
  grdchamado_->setReadOnly(true);
  pl->addWidget(grdchamado_, 1);
  pl->addWidget(ui::view::Navegador(*grdchamado_, pagina, "navchamado"));
  grades_->addWidget(pagina);
  // A load moves the cursor for each row it appends. The flag keeps aoMover out of that, and
  // mostrarChamados calls it once at the end.
  chamados_->afterScroll = [this](db::Dataset&) {
    if (!carregando_) aoMover();
  };

  // The staff's tables, edited in their grids: each row written as posted.
  struct DefTabela {
    // Names the table for the controller, the entry in equipe_ and the object names of the grid
    // and its navigator. The first of the fields must be the table's key, because the afterPost
    // handler takes it as fieldDef(0).
    const char* nome;
    std::vector<db::FieldDef> campos;
    std::vector<widgets::Column> colunas;
  };
  std::vector<DefTabela> defs;
  defs.push_back({"zvtela", {cd("cdzvtela"), db::FieldDef::text("nmzvtela", 100)}, {col("cdzvtela", "Código"), col("nmzvtela", "Tela", 300)}});
  defs.push_back({"zvstchamado", {cd("cdzvstchamado"), db::FieldDef::text("nmzvstchamado", 100)},
                  {col("cdzvstchamado", "Código"), col("nmzvstchamado", "Status", 300)}});
  defs.push_back({"zvtpchamado", {cd("cdzvtpchamado"), db::FieldDef::text("nmzvtpchamado", 100)},
                  {col("cdzvtpchamado", "Código"), col("nmzvtpchamado", "Tipo", 300)}});
  defs.push_back({"zvversao",
                  {cd("cdzvversao"), db::FieldDef::text("nuversao", 20), cd("cdzvstversao"),
                   db::FieldDef::of("ts", db::FieldType::Timestamp), db::FieldDef::of("tsdisponivel", db::FieldType::Timestamp),
                   db::FieldDef::text("boobrigatorio", 1)},
                  {col("cdzvversao", "Código"), col("nuversao", "Versão", 100),
                   lookup("cdzvstversao", "Status", *stversoes_, "cdzvstversao", "nmzvstversao"),
                   col("ts", "Criado em ", 140), col("tsdisponivel", "Liberado em ", 140),
                   col("boobrigatorio", "Atualização obrigatória")}});
  for (DefTabela& d : defs) {
    Tabela t;
    t.linhas = tabela(std::move(d.campos));
    // A new version starts as not mandatory until the person changes it.
    if (std::string(d.nome) == "zvversao")
      t.linhas->onNewRecord = [](db::Dataset& ds) { ds.field("boobrigatorio").setString("N"); };
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    t.grade = new widgets::DataGrid(*t.linhas, w);
    t.grade->setObjectName(QString("grd") + d.nome);
    t.grade->setColumns(std::move(d.colunas));
    l->addWidget(t.grade, 1);
    l->addWidget(ui::view::Navegador(*t.grade, w, QString("nav") + d.nome));
    grades_->addWidget(w);
    const std::string nome = d.nome;
    // Runs for rows that the person posts. Rows posted by carregar are skipped, or opening a table
    // would write back all that was just read. The name is captured by value because the loop's
    // string is gone when the handler runs.
    t.linhas->afterPost = [this, nome](db::Dataset& ds) {
      if (carregando_) return;
      std::vector<std::pair<std::string, core::Value>> valores;
      for (int i = 0; i < ds.fieldCount(); ++i) valores.emplace_back(ds.fieldDef(i).name, ds.field(i).value());
      const std::int64_t codigo = ctl_->GravarLinha(nome, valores);
      const std::string chave = ds.fieldDef(0).name;
      // GravarLinha answers with the row's code, which may differ from the one in the grid: a row
      // that holds 0 when 12 comes back is edited to 12, so that its next posting refers to the
      // stored row. That correction is itself a post, and carregando_ keeps it from being written
      // a second time.
      if (ds.field(chave).asInt64() != codigo) {
        carregando_ = true;
        ds.edit();
        ds.field(chave).setInt64(codigo);
        ds.post();
        carregando_ = false;
      }
    };
    // Moving the entry does not move the dataset or the grid, which are held by pointer, so the
    // grid and the handler set above stay attached.
    equipe_.emplace(nome, std::move(t));
  }

  // The ticket page.
  tbschamado_ = new QGroupBox("Chamado", this);
  tbschamado_->setObjectName("tbschamado");
  auto* f = new QFormLayout(tbschamado_);
  cbxtela = new QComboBox(tbschamado_);
  cbxtela->setObjectName("cbxtela");
  cbxtipo = new QComboBox(tbschamado_);
  cbxtipo->setObjectName("cbxtipo");
  cbxstatus = new QComboBox(tbschamado_);
  cbxstatus->setObjectName("cbxstatus");
  memdszvchamado = new QPlainTextEdit(tbschamado_);
  memdszvchamado->setObjectName("memdszvchamado");
  cbxcliente = new QComboBox(tbschamado_);
  cbxcliente->setObjectName("cbxcliente");
  cbxversao = new QComboBox(tbschamado_);
  cbxversao->setObjectName("cbxversao");
  edttarefa = new QLineEdit(tbschamado_);
  edttarefa->setObjectName("edttarefa");
  f->addRow("Tela/Processo", cbxtela);
  f->addRow("Tipo", cbxtipo);
  f->addRow("Status", cbxstatus);
  f->addRow("Chamado", memdszvchamado);
  f->addRow("Cliente", cbxcliente);
  f->addRow(QString::fromUtf8("Versão"), cbxversao);
  f->addRow("Tarefa", edttarefa);
  auto* botoes = new QHBoxLayout;
  btnok = new QPushButton("Ok", tbschamado_);
  btnok->setObjectName("btnok");
  btncancelar = new QPushButton("Cancelar", tbschamado_);
  btncancelar->setObjectName("btncancelar");
  botoes->addStretch();
  botoes->addWidget(btnok);
  botoes->addWidget(btncancelar);
  f->addRow(botoes);
  connect(btnok, &QPushButton::clicked, this, [this] { executar([this] { ok(); }); });
  connect(btncancelar, &QPushButton::clicked, this, [this] { executar([this] { cancelar(); }); });
  // The staff's fields.
  for (QWidget* w : {static_cast<QWidget*>(cbxcliente), static_cast<QWidget*>(cbxversao), static_cast<QWidget*>(edttarefa)}) {
    // The form layout shows the label as a widget of its own, so it is hidden together with its
    // field.
    w->setVisible(ctl_->ModoEquipe());
    if (QWidget* l = f->labelForField(w)) l->setVisible(ctl_->ModoEquipe());
  }

  auto* divisao = new QSplitter(this);
  divisao->addWidget(trv_);
  auto* direita = new QWidget(this);
  auto* dl = new QVBoxLayout(direita);
  dl->setContentsMargins(0, 0, 0, 0);
  dl->addWidget(grades_, 1);
  dl->addWidget(tbschamado_);
  divisao->addWidget(direita);
  divisao->setStretchFactor(1, 1);
  // The two parts add up to the dialog's starting width of 1140; the stretch factor gives further
  // width to the right side.
  divisao->setSizes({300, 840});
  raiz->addWidget(divisao, 1);
  for (const char* n : {"acttela", "actstatus", "acttipo", "actversao"}) acao(n)->setVisible(ctl_->ModoEquipe());
  tbschamado_->setVisible(false);
  resize(1140, 640);
}

TfrmRelease::~TfrmRelease() = default;

// Searches the dialog's direct children, where the constructor puts the actions, and not the
// actions that toolbar or editors own. A name missing from kAcoes gives null, which the callers do
// not expect.
QAction* TfrmRelease::acao(const char* nome) const { return findChild<QAction*>(nome, Qt::FindDirectChildrenOnly); }

// The grid of the page now in front. Page 0 is the tickets' because it was added first; a staff
// page is recognised by being its grid's parent widget.
widgets::DataGrid* TfrmRelease::grade() const {
  if (grades_->currentIndex() == 0) return grdchamado_;
  for (const auto& [n, t] : equipe_)
    if (t.grade->parentWidget() == grades_->currentWidget()) return t.grade;
  return grdchamado_;
}

// The qualified name is needed: within the class, acao alone is the lookup of a toolbar action.
void TfrmRelease::executar(const std::function<void()>& fazer) { ui::view::acao(this, fazer); }

void TfrmRelease::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt sends a show event again when a hidden dialog reappears; the lists and the tree are built
  // at the first one.
  if (mostrado_) return;
  mostrado_ = true;
  // Without the web database's lists the dialog has nothing to show: after the
  // error it closes instead of staying open empty.
  bool carregou = false;
  executar([this, &carregou] {
    FormShow();
    carregou = true;
  });
  // Queued with a zero timer, so the dialog is closed from the event loop and not in the middle of
  // its own show event.
  if (!carregou) QTimer::singleShot(0, this, &QDialog::reject);
}

// Refills the five lists in place, keeping the datasets that the lookup columns point to, and then
// rebuilds the boxes from them. The boxes lose their selection here; mostrarNoPagina sets it when
// a ticket is opened.
void TfrmRelease::carregarCombos() {
  carregando_ = true;
  carregar(*tipos_, ctl_->Tipos());
  carregar(*status_, ctl_->Status());
  carregar(*telas_, ctl_->Telas());
  carregar(*versoes_, ctl_->Versoes());
  carregar(*stversoes_, ctl_->StatusVersao());
  carregando_ = false;
  encher(cbxtipo, *tipos_, "cdzvtpchamado", "nmzvtpchamado");
  encher(cbxstatus, *status_, "cdzvstchamado", "nmzvstchamado");
  encher(cbxtela, *telas_, "cdzvtela", "nmzvtela");
  encher(cbxversao, *versoes_, "cdzvversao", "nuversao");
  cbxcliente->clear();
  cbxcliente->addItem(QString(), QString());
  // The customers go straight from the result into the box, since no grid needs them: the name is
  // shown and the cnpj is the item's data, which ok() stores in the ticket.
  const db::WebResult clientes = ctl_->Clientes();
  const int cc = coluna(clientes, "cnpj"), cn = coluna(clientes, "nome");
  for (const auto& linha : clientes.rows)
    cbxcliente->addItem(qs(core::displayText(linha[static_cast<std::size_t>(cn)])),
                        qs(core::displayText(linha[static_cast<std::size_t>(cc)])));
}

void TfrmRelease::FormShow() {
  tbschamado_->setVisible(false);
  carregarCombos();
  trv_->clear();
  // The node texts are more than labels: aoClicar chooses the query by comparing them, so a text
  // changed here has to change there as well.
  auto* chamados = new QTreeWidgetItem(trv_, QStringList{"Chamados"});
  new QTreeWidgetItem(chamados, QStringList{qs("da " + ctl_->contexto().nmempresa)});
  new QTreeWidgetItem(chamados, QStringList{"Em aberto"});
  auto* versao = new QTreeWidgetItem(trv_, QStringList{QString::fromUtf8("Versão")});
  for (const std::string& t : ctl_->NosVersao()) new QTreeWidgetItem(versao, QStringList{qs(t)});
  trv_->expandAll();
}

// Finds a node by its exact texts; an empty filho asks for the top node itself, and null means
// that there is no such node.
QTreeWidgetItem* TfrmRelease::no(const std::string& pai, const std::string& filho) const {
  for (int i = 0; i < trv_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* p = trv_->topLevelItem(i);
    if (p->text(0).toStdString() != pai) continue;
    if (filho.empty()) return p;
    for (int j = 0; j < p->childCount(); ++j)
      if (p->child(j)->text(0).toStdString() == filho) return p->child(j);
  }
  return nullptr;
}

// Makes the node current even when the call does not come from the mouse, because ok() reloads the
// list from the tree's current item.
void TfrmRelease::clicar(QTreeWidgetItem* n) {
  if (!n) return;
  trv_->setCurrentItem(n);
  executar([this, n] { aoClicar(n); });
}

void TfrmRelease::aoClicar(QTreeWidgetItem* n) {
  // Hidden first and shown again just for the company's own list, so a click on a heading also
  // leaves it hidden while the grid keeps its rows.
  acao("actnovo")->setVisible(false);
  if (!n->parent() || n->childCount() > 0) return;
  grades_->setCurrentIndex(0);
  const std::string t = n->text(0).toStdString();
  if (n->parent()->text(0) == QString::fromUtf8("Versão")) {
    mostrarChamados(ctl_->ChamadosDaVersao(TControllerDialogoRelease::VersaoDoNo(t)), false);
  } else if (t == "Em aberto") {
    mostrarChamados(ctl_->ChamadosEmAberto(), false);
  } else {
    // Must come before the list is shown: mostrarChamados ends in aoMover, which passes this
    // action's visibility to PodeEditar.
    acao("actnovo")->setVisible(true);
    mostrarChamados(ctl_->ChamadosDaEmpresa(), true);
  }
}

void TfrmRelease::mostrarChamados(const db::WebResult& r, bool versaoVisivel) {
  carregando_ = true;
  carregar(*chamados_, r);
  carregando_ = false;
  grdchamado_->setColumnVisible("cdzvversao", versaoVisivel);
  aoMover();
}

// Decides whether the current row may be edited. An empty list has no status to ask about, so 0 is
// used and the action is hidden without consulting the controller.
void TfrmRelease::aoMover() {
  const std::int32_t st = chamados_->isEmpty() ? 0 : chamados_->field("cdzvstchamado").asInteger();
  const bool pode = !chamados_->isEmpty() && ctl_->PodeEditar(acao("actnovo")->isVisible(), st);
  acao("acteditar")->setVisible(pode);
}

// Switches between browsing and the ticket page. While the page is open the tree and the grids are
// locked, so the node that ok() reloads is still the one the person started from.
void TfrmRelease::edicao(bool ligada) {
  editando_ = ligada;
  tbschamado_->setVisible(ligada);
  grades_->setEnabled(!ligada);
  trv_->setEnabled(!ligada);
  acao("actnovo")->setEnabled(!ligada);
}

// Fills the page from a ticket, the staff's hidden fields included. A code of 0 becomes empty text
// and so selects the blank item.
void TfrmRelease::mostrarNoPagina(const Chamado& c) {
  escolher(cbxtela, codigoTexto(c.cdzvtela));
  escolher(cbxtipo, codigoTexto(c.cdzvtpchamado));
  escolher(cbxstatus, codigoTexto(c.cdzvstchamado));
  escolher(cbxversao, codigoTexto(c.cdzvversao));
  escolher(cbxcliente, c.cnpj);
  memdszvchamado->setPlainText(qs(c.dszvchamado));
  edttarefa->setText(qs(codigoTexto(c.cdtarefa)));
}

void TfrmRelease::novo() {
  editado_ = TControllerDialogoRelease::Novo();
  mostrarNoPagina(editado_);
  edicao(true);
}

void TfrmRelease::editar() {
  if (chamados_->isEmpty()) return;
  // The ticket is read again through the controller instead of being taken from the grid's row. A
  // code of 0 means that none was read, and the page stays closed.
  editado_ = ctl_->Ler(chamados_->field("cdzvchamado").asInt64());
  if (editado_.cdzvchamado == 0) return;
  mostrarNoPagina(editado_);
  edicao(true);
}

void TfrmRelease::ok() {
  editado_.cdzvtela = escolhido(cbxtela);
  editado_.cdzvtpchamado = escolhido(cbxtipo);
  editado_.cdzvstchamado = escolhido(cbxstatus);
  editado_.dszvchamado = memdszvchamado->toPlainText().toStdString();
  // Outside staff mode these fields are hidden, and editado_ keeps the values it got from Ler or
  // Novo.
  if (ctl_->ModoEquipe()) {
    editado_.cdzvversao = escolhido(cbxversao);
    editado_.cnpj = cbxcliente->currentData().toString().toStdString();
    // Empty or non-numeric text gives 0, no task.
    editado_.cdtarefa = edttarefa->text().toInt();
  }
  // Saving comes before the page is closed: if Gravar throws, the page stays open with what the
  // person typed.
  const std::int64_t codigo = ctl_->Gravar(editado_);
  edicao(false);
  // Repeats the current node's query so the grid shows the saved data, then looks for the saved
  // ticket by its code. The flag holds back the scroll handler during the search, and aoMover runs
  // once after it.
  if (QTreeWidgetItem* n = trv_->currentItem()) aoClicar(n);
  carregando_ = true;
  chamados_->locate("cdzvchamado", core::Value(codigo));
  carregando_ = false;
  aoMover();
}

// Nothing was written yet, so dropping the copy in editado_ is enough to give up the changes.
void TfrmRelease::cancelar() {
  editado_ = Chamado{};
  edicao(false);
}

// Loads a staff table afresh at each opening and brings its page forward. Names without an entry
// in equipe_ end here, so the last branch below is left with zvversao.
void TfrmRelease::tabelaEquipe(const std::string& nome) {
  auto it = equipe_.find(nome);
  if (it == equipe_.end()) return;
  db::WebResult r;
  if (nome == "zvtela") r = ctl_->Telas();
  else if (nome == "zvstchamado") r = ctl_->Status();
  else if (nome == "zvtpchamado") r = ctl_->Tipos();
  else r = ctl_->Versoes();
  // Needed above all here: these datasets write each posted row through GravarLinha, and the load
  // posts one row after another.
  carregando_ = true;
  carregar(*it->second.linhas, r);
  carregando_ = false;
  grades_->setCurrentWidget(it->second.grade->parentWidget());
}

void TfrmRelease::AbrirRelease(QWidget* parent) {
  TSessao* s = TSessao::instance();
  if (!s) return;
  // The dialog lives on the stack and owns its controller, so both end when executarDialogo
  // returns.
  TfrmRelease d(std::make_unique<TControllerDialogoRelease>(s->consite(), TControllerDialogoRelease::ContextoSessao()),
                parent);
  ui::view::executarDialogo(d);
}

// Binds the dialog to the main window's action of this name; nothing is built until the action is
// triggered.
void registerReleaseForms() {
  registerAction("actlogalteracao", [] { TfrmRelease::AbrirRelease(); });
}

}  // namespace orvane::app::view
