/*
 * Builds a record form for one table from its definition: a query, a header with the name box and
 * a vertical grid whose rows fold like a tree. criarTipo comes first, because the later steps use
 * its query. ligarTipo then sets up the controller and opens that query, and criarGradeTipo makes
 * the grid that the row methods need. Folding state is kept by row index in niveis_, ocultas_ and
 * fechadas_, and aplicarAbertura alone turns it into shown and hidden rows.
 */
#include "ui/record/view/form_tipo.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <cctype>

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/verticalgrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"

namespace orvane::ui::view::registro {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// Works byte by byte. The cast to unsigned char matters because toupper is undefined for the
// negative values a plain char may hold.
std::string maiusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

TipoFormWindow::TipoFormWindow(QWidget* owner, const char* nomeForm, const DefinicaoTipo& definicao)
    : RecordFormWindow(owner, nomeForm, definicao.titulo), def_(definicao) {}

TipoFormWindow::~TipoFormWindow() = default;

bool TipoFormWindow::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

RecordFormWindow::Cabecalho TipoFormWindow::criarTipo() {
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql(def_.sql);
  qry_->setUpdateTable(def_.tabela);
  const Cabecalho cab = criarCabecalho(def_.titulo);
  nome_ = campo(*qry_, def_.nome, this, true);
  // ligarTipo builds the same "edt" + field name for the controller, so both must change together.
  nome_->setObjectName(QString::fromStdString(std::string("edt") + def_.nome));
  nome_->setMinimumWidth(320);
  // The caption lands in column 2 and the box in column 3, which is why column 3 gets the larger
  // stretch below.
  rotular(cab, "Nome", nome_, 1, 2);
  cab.grade->setColumnStretch(3, 2);
  cab.grade->setColumnStretch(5, 1);
  return cab;
}

// A column name cannot be a bound parameter, so `coluna` enters the SQL text as it stands: pass
// only names fixed in the code.
std::string TipoFormWindow::empresa(const char* coluna) {
  return persistence::TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                                      {{"e", session().cdempresa()}});
}

// The pair takes `colunas` + 1 grid columns: the caption at `coluna`, the control from the next
// one on.
void TipoFormWindow::rotular(const Cabecalho& cab, const char* texto, QWidget* w, int linha, int coluna,
                             int colunas) {
  auto* l = new QLabel(QString::fromUtf8(texto), this);
  l->setBuddy(w);
  cab.grade->addWidget(l, linha, coluna);
  cab.grade->addWidget(w, linha, coluna + 1, 1, colunas);
}

void TipoFormWindow::ligarTipo(const std::function<void(db::Dataset&)>& padroes) {
  const std::string controle = std::string("edt") + def_.nome;
  ui::TRegistro& reg = criarControlador(def_.tabela, def_.titulo, def_.artigo ? def_.artigo : "o", *qry_);
  reg.setControleNome(controle);
  // The pending insertion code goes through a local and is stored back after NewRecord. `padroes`
  // runs last, so its defaults win over values NewRecord put in the same fields.
  qry_->onNewRecord = [this, controle, padroes](db::Dataset& ds) {
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord(def_.tabela, def_.titulo, "cd", &tela(), "edtcodigo", ds, pendente, controle);
    controlador().codigoinsercao = pendente;
    if (padroes) padroes(ds);
  };
  const std::string chave = std::string("cd") + def_.tabela;
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // The SQL parameter bears the key's name in capitals: table "abc" gives key "cdabc" and
  // parameter "CDABC".
  qry_->setParam(maiusculas(chave), std::int64_t{-1});
  qry_->open();
  qry_->onChange(def_.nome, [this, chave](db::Field& f) {
    if (QLabel* pnl = findChild<QLabel*>("pnl"))
      pnl->setText(QString::fromStdString(std::string(def_.titulo) + " " + qry_->field(chave).asString() + " - " +
                                          f.asString()));
  });
}

void TipoFormWindow::criarGradeTipo(const std::vector<LinhaConfig>& linhas, std::vector<widgets::Column> colunas) {
  grade_ = new widgets::VerticalGrid(*qry_, std::move(colunas), this);
  grade_->setObjectName("vgd");
  grade_->setInteraction(&session().interaction());
  raiz()->addWidget(grade_, 1);
  // Group rows are level -1; a setting takes its table level.
  niveis_.assign(static_cast<std::size_t>(grade_->model().rowCount()), -1);
  // Entries without a field, or whose field has no grid row, are skipped. A field row that no
  // entry names stays at -1 and so folds like a group row.
  for (const LinhaConfig& l : linhas)
    if (l.campo && grade_->model().rowOf(l.campo) >= 0)
      niveis_[static_cast<std::size_t>(grade_->model().rowOf(l.campo))] = l.nivel;
}

// The row of `campo` and its descendants, which are the rows after it up to the first that is not
// deeper. With levels -1, 0, 1, 1, 0, row 1 gives rows 1, 2 and 3. Empty when the field has no
// row.
std::vector<int> TipoFormWindow::linhasDe(const std::string& campo) const {
  std::vector<int> r;
  const int linha = grade_->model().rowOf(campo);
  if (linha < 0) return r;
  const int n = static_cast<int>(niveis_.size());
  r.push_back(linha);
  for (int i = linha + 1; i < n && niveis_[static_cast<std::size_t>(i)] > niveis_[static_cast<std::size_t>(linha)];
       ++i)
    r.push_back(i);
  return r;
}

bool TipoFormWindow::linhaVisivel(const std::string& campo) const {
  const int r = grade_->model().rowOf(campo);
  return r >= 0 && !grade_->isRowHidden(r);
}

// Unlike linhaVisivel, this ignores folding: a row inside a closed group still counts as
// available.
bool TipoFormWindow::linhaDisponivel(const std::string& campo) const {
  const int r = grade_->model().rowOf(campo);
  return r >= 0 && !ocultas_.count(r);
}

void TipoFormWindow::ocultar(const std::string& campo, bool sim) {
  const std::vector<int> r = linhasDe(campo);
  if (r.empty()) return;
  // A row hidden by the company takes its children with it.
  for (int i : r) {
    // Showing a row also clears marks set on its children separately, so a child that must stay
    // hidden has to be hidden again afterwards.
    if (sim) ocultas_.insert(i);
    else ocultas_.erase(i);
  }
  aplicarAbertura();
}

bool TipoFormWindow::temFilhos(int linha) const {
  const auto i = static_cast<std::size_t>(linha);
  if (i >= niveis_.size()) return false;
  if (niveis_[i] < 0) return true;
  return i + 1 < niveis_.size() && niveis_[i + 1] > niveis_[i];
}

// One pass from top to bottom. With levels -1, 0, 1, 0 and row 1 closed, row 1 shows and sets the
// limit to 0, row 2 is hidden, and row 3 lifts the limit and shows. Levels must stay below 1000,
// the mark for no closed row.
void TipoFormWindow::aplicarAbertura() {
  const int n = static_cast<int>(niveis_.size());
  int fechado = 1000;  // rows deeper than this level are held by a closed row
  for (int r = 0; r < n; ++r) {
    const int nivel = niveis_[static_cast<std::size_t>(r)];
    if (nivel <= fechado) fechado = 1000;
    grade_->setRowHidden(r, nivel > fechado || ocultas_.count(r) > 0);
    // Only the outermost closed row sets the limit. A closed row inside it keeps its own mark and
    // is still closed when the outer one opens.
    if (fechado == 1000 && fechadas_.count(r)) fechado = nivel;
  }
}

void TipoFormWindow::alternar(int linha) {
  if (!temFilhos(linha)) return;
  if (fechadas_.count(linha)) fechadas_.erase(linha);
  else fechadas_.insert(linha);
  aplicarAbertura();
}

void TipoFormWindow::alternarAoClicar() {
  connect(grade_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    // Only clicks in the caption column fold, so a click on a value leaves the rows as they are.
    if (i.column() == 0) alternar(i.row());
  });
}

void TipoFormWindow::fecharGrupos() {
  fechadas_.clear();
  // The first group opens with its continuations: a group row of the same
  // caption (written with trailing blanks) that goes on with the group's own
  // rows after a nested group. Closed, they hid rows of the first group.
  const widgets::RecordModel& m = grade_->model();
  auto titulo = [&m](int r) { return m.data(m.index(r, 0), Qt::DisplayRole).toString().trimmed(); };
  const QString primeiro = niveis_.empty() ? QString() : titulo(0);
  // Starting at 1 keeps the first row open. With group captions "A", "B" and "A  ", only "B"
  // closes; a field row captioned "A" with children closes too, as it is no category.
  for (int r = 1; r < static_cast<int>(niveis_.size()); ++r)
    if (temFilhos(r) && !(m.isCategory(r) && titulo(r) == primeiro)) fechadas_.insert(r);
  aplicarAbertura();
}

// `copiar` takes the current record's code and returns the copy's; `nenhum` is the result that
// means no copy was made.
void TipoFormWindow::criarCopiar(std::function<std::int64_t(std::int64_t)> copiar, std::int64_t nenhum) {
  copiar_ = std::move(copiar);
  nenhum_ = nenhum;
  auto* a = new QAction("Copiar", this);
  a->setObjectName("actcopiar");
  a->setProperty("tag", 2);
  addAction(a);
  barraRegistro()->addAction(a);
  connect(a, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actcopiarExecute(); }); });
}

void TipoFormWindow::concluirTipo(bool semImprimir) {
  if (semImprimir)
    if (QAction* imprimir = acao("actimprimir")) imprimir->setEnabled(false);
  // Called after criarCopiar, so that the copy action is among those the usage log takes.
  registrarUso(this);
  concluir();
}

void TipoFormWindow::mostrarTipo() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8(def_.titulo));
}

// The checks run only during an edit, and an exception from them skips the save. Focus returns to
// the code box only when the save succeeds.
void TipoFormWindow::salvarTipo(const std::function<void()>& consistir) {
  if (qry_->editing()) consistir();
  if (controlador().Salvar(true)) edtcodigo()->setFocus();
}

void TipoFormWindow::actcopiarExecute() {
  // Copying reads the key of the current row, so it needs an open query with a row and no edit in
  // progress.
  if (qry_->editing() || !qry_->active() || qry_->isEmpty()) return;
  const std::int64_t novo = copiar_(qry_->field(std::string("cd") + def_.tabela).asInt64());
  if (novo != nenhum_) Abrir(novo);
}

}  // namespace orvane::ui::view::registro
