/*
 * Shows one employee's days of a period in a grid and lets the person edit, calculate, save and
 * import them. The grid and the controller ctl_ work on the same query, qry_; a change in the
 * header leads to Atualizar, which has the controller load the rows and then sets the buttons
 * through estado. Two flags steer the window: carregando_ silences the header's handlers while
 * code fills its widgets, and editando_ marks unsaved work, during which refreshing, moving and
 * importing are refused. Toolbar actions run through executar, which logs them.
 */
#include "hr/timeclock/view/pessoal_pontotrabalho.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QStyle>
#include <QVBoxLayout>

#include <map>
#include <set>

#include "session/classe/abertura.h"
#include "session/classe/controllermain.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "hr/timeclock/controller/pessoal_pontotrabalho.h"
#include "hr/timeclock/importacao/relogix.h"
#include "persistence/model/main.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/gridmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::hr::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Indexed by DiaSemana's result, 1 to 7, hence the empty first entry. The grid's colour rule
// compares with these same texts, so a changed spelling must be changed there too.
const char* const kSemana[] = {"", "domingo", "segunda-feira", "terça-feira", "quarta-feira",
                               "quinta-feira", "sexta-feira", "sábado"};

QDate qdata(core::Date d) {
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}

// Columns are read-only unless asked otherwise, and the field name decides the format: one
// starting with "hr" is shown as hours and minutes.
widgets::Column colunaPonto(const char* campo, const char* titulo, const char* banda, bool editavel = false) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.band = banda;
  c.readOnly = !editavel;
  if (core::startsWith(c.field, "hr")) c.mask = "hh:nn";
  return c;
}

// An action's object name, caption and shortcut; an empty shortcut text means none.
struct AcaoPonto {
  const char* nome;
  const char* texto;
  const char* atalho;
};
// The names are the keys by which the actions are wired, enabled and logged. The two without a
// caption stay off the toolbar and are reached by F4 and F5.
const AcaoPonto kAcoes[] = {
    {"actfechar", "Fechar", "Ctrl+F4"},     {"actsetfocusrecurso", "", "F4"}, {"actatualizarquery", "", "F5"},
    {"actfiltro", "Filtro", ""},            {"actagrupar", "Agrupar", ""},    {"actexcel", "Excel", ""},
    {"actimportar", "Importar", ""},        {"actrelogix", "Relogix", ""},    {"actprimeiro", "Primeiro", ""},
    {"actanterior", "Anterior", ""},        {"actproximo", "Próximo", ""},    {"actultimo", "Ùltimo", ""},
    {"acteditar", "Editar", ""},            {"actCalcular", "Calcular", ""},  {"actsalvar", "Salvar", ""},
    {"actcancelar", "Cancelar", ""},        {"actatualizar", "Atualizar", ""},
};

}  // namespace

// Returned by reference so that the constructor and destructor can write it; null while no window
// is registered.
Tfrmpontotrabalho*& Tfrmpontotrabalho::ativo() {
  static Tfrmpontotrabalho* f = nullptr;
  return f;
}

Tfrmpontotrabalho::Tfrmpontotrabalho(QWidget* owner) : RecordFormWindow(owner, "frmpontotrabalho", "Ponto Trabalho") {
  qry_ = std::make_unique<db::Query>(session().confire());
  {
    // The weekday is no database column: it is declared as a calculated field and filled for each
    // row from the day's date.
    db::FieldDef semana = db::FieldDef::text("semana", 20);
    semana.kind = db::FieldKind::Calculated;
    semana.readOnly = true;
    qry_->defineFields({semana});
    qry_->onCalcFields = [](db::Dataset& d) {
      // A row that has no date yet keeps an empty weekday, which the cell style below allows for.
      if (d.field("dtemissao").isNull()) return;
      d.field("semana").setString(kSemana[DiaSemana(d.field("dtemissao").asDate())]);
    };
  }
  ctl_ = std::make_unique<TControllerPontoTrabalho>(*qry_);

  // The screen edits no single record: its own actions replace the record toolbar's.
  QToolBar* tb = barraRegistro();
  tb->clear();
  // Clearing the toolbar does not delete the actions. They are deleted here, before the new ones
  // are created, because those become direct children of the window too and would be caught by the
  // same search.
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) delete a;
  for (const AcaoPonto& a : kAcoes) {
    auto* act = new QAction(QString::fromUtf8(a.texto), this);
    act->setObjectName(a.nome);
    if (*a.atalho) act->setShortcut(QKeySequence(QString::fromUtf8(a.atalho)));
    // The shortcut answers only while the focus is inside this window, so other open forms can use
    // the same keys.
    act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut works only for an action attached to a widget; this is what keeps F4 and F5 alive
    // without a toolbar button.
    addAction(act);
  }
  // The name is captured as a bare pointer and used at every trigger, so it must be a string
  // literal or other text that outlives the window.
  auto liga = [this](const char* nome, std::function<void()> f) {
    connect(acao(nome), &QAction::triggered, this, [this, nome, f = std::move(f)] { executar(nome, f); });
  };
  liga("actfechar", [this] { close(); });
  // The edit and the grid used by these functions are created further down; that works because
  // nothing runs before an action is triggered.
  liga("actsetfocusrecurso", [this] { edtcdfuncionario_->setFocus(); });
  liga("actatualizarquery", [this] { Atualizar(); });
  liga("actatualizar", [this] { Atualizar(); });
  // Qt switches a checkable action before it emits triggered, so isChecked already gives the new
  // state.
  liga("actfiltro", [this] { grd_->setFilterRowVisible(acao("actfiltro")->isChecked()); });
  liga("actagrupar", [this] { grd_->setGroupBoxVisible(acao("actagrupar")->isChecked()); });
  liga("actexcel", [this] { ui::view::ExportarGradeExcel(*grd_); });
  liga("actrelogix", [this] { Importar(); });
  for (const char* m : {"actprimeiro", "actanterior", "actproximo", "actultimo"})
    liga(m, [this, m] { Mover(m); });
  liga("acteditar", [this] { Editar(); });
  liga("actCalcular", [this] { Calcular(); });
  liga("actsalvar", [this] { Salvar(); });
  liga("actcancelar", [this] { Cancelar(); });
  acao("actfiltro")->setCheckable(true);
  acao("actagrupar")->setCheckable(true);
  tb->addAction(acao("actfechar"));
  tb->addSeparator();
  for (const char* n : {"actfiltro", "actagrupar", "actexcel"}) tb->addAction(acao(n));
  {
    auto* menu = new QMenu(this);
    menu->setObjectName("pumimportar");
    menu->addAction(acao("actrelogix"));
    auto* b = new QToolButton(tb);
    b->setObjectName("btnimportar");
    b->setDefaultAction(acao("actimportar"));
    b->setMenu(menu);
    // With an instant popup a click opens the menu and does not trigger the button's own action,
    // which is why actimportar is wired to nothing.
    b->setPopupMode(QToolButton::InstantPopup);
    tb->addWidget(b);
  }
  tb->addSeparator();
  for (const char* n : {"actprimeiro", "actanterior", "actproximo", "actultimo"}) tb->addAction(acao(n));
  tb->addSeparator();
  for (const char* n : {"acteditar", "actCalcular", "actsalvar", "actcancelar", "actatualizar"}) tb->addAction(acao(n));

  // Header: the employee and the period.
  auto* cab = new QWidget(this);
  auto* g = new QGridLayout(cab);
  auto* pnl = new QLabel(QString::fromUtf8("Ponto Trabalho"), cab);
  pnl->setObjectName("pnl");
  QFont fonte = pnl->font();
  fonte.setBold(true);
  fonte.setPointSize(fonte.pointSize() + 3);
  pnl->setFont(fonte);
  g->addWidget(pnl, 0, 0, 1, 6);
  auto* lbl = new QLabel(QString::fromUtf8("Funcionário (F4)"), cab);
  lbl->setObjectName("lblfuncionario");
  g->addWidget(lbl, 1, 0);
  edtcdfuncionario_ = new QLineEdit(cab);
  edtcdfuncionario_->setObjectName("edtcdfuncionario");
  edtcdfuncionario_->setMaximumWidth(90);
  g->addWidget(edtcdfuncionario_, 1, 1);
  cbxfuncionario_ = new QComboBox(cab);
  cbxfuncionario_->setObjectName("cbxcdfuncionario");
  cbxfuncionario_->setMinimumWidth(300);
  g->addWidget(cbxfuncionario_, 1, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Início"), cab), 1, 3);
  dti_ = new QDateEdit(cab);
  dti_->setObjectName("dtpinicio");
  dti_->setCalendarPopup(true);
  dti_->setDisplayFormat("dd/MM/yyyy");
  g->addWidget(dti_, 1, 4);
  g->addWidget(new QLabel(QString::fromUtf8("Término"), cab), 1, 5);
  dtf_ = new QDateEdit(cab);
  dtf_->setObjectName("dtptermino");
  dtf_->setCalendarPopup(true);
  dtf_->setDisplayFormat("dd/MM/yyyy");
  g->addWidget(dtf_, 1, 6);
  g->setColumnStretch(7, 1);
  raiz()->addWidget(cab);
  carregarFuncionarios();

  // The grid of days.
  grd_ = new widgets::DataGrid(*qry_, this);
  grd_->setObjectName("grd");
  grd_->setInteraction(&session().interaction());
  std::vector<widgets::Column> cols = {
      colunaPonto("dtemissao", "Dia", "Data"), colunaPonto("semana", "Semana", "Data"),
      colunaPonto("boferiado", "Feriado", "Data"), colunaLista("cdturno", "Turno", "turno"),
      colunaPonto("hrponto1", "Entrada", "1º Período", true), colunaPonto("hrponto2", "Saída", "1º Período", true),
      colunaPonto("hrponto3", "Entrada", "2º Período", true), colunaPonto("hrponto4", "Saída", "2º Período", true)};
  // Columns are addressed by position from here on: 0 day, 1 weekday, 2 holiday, 3 shift, 4 to 7
  // the punches. A column inserted among the first eight shifts these indexes.
  cols[2].visible = false;
  cols[0].width = 82;
  cols[1].width = 100;
  cols[3].band = "Data";
  cols[3].width = 110;
  for (std::size_t i = 4; i < 8; ++i) cols[i].width = 60;
  for (auto [campo, titulo] : {std::pair{"hrtrabalhada", "H. Trab."}, {"hrnoturno", "H. Not."}, {"hrabonada", "H. Abonada"},
                               {"hratraso", "Atraso"}, {"hrdebito", "H. Débito"}, {"hrextra", "H. Extra"},
                               {"hrextra50", "H Extra 50%"}, {"hrextra100", "H Extra 100%"}, {"hrcredito", "H. Crédito"}}) {
    widgets::Column c = colunaPonto(campo, titulo, "Totalizadores");
    // The footer adds up the hours of the days shown.
    c.footer = widgets::Summary::Sum;
    c.width = 88;
    c.visible = std::string(campo) != "hrextra";
    cols.push_back(c);
  }
  for (int i = 1; i <= 4; ++i) {
    const std::string campo = "cdtpabono" + std::to_string(i);
    widgets::Column c = colunaLista(campo.c_str(), ("Abono " + std::to_string(i)).c_str(), "tpabonoabreviado",
                                    "nmabreviado", "cdtpabono");
    c.band = "Abono";
    c.width = 70;
    cols.push_back(c);
  }
  // The colours of the four allowance cells travel in hidden columns; the cell style takes them
  // from the row.
  for (int i = 1; i <= 4; ++i) {
    widgets::Column c = colunaPonto(("nucor" + std::to_string(i)).c_str(), "", "Cor");
    c.field = "NUCOR" + std::to_string(i);
    c.visible = false;
    cols.push_back(c);
  }
  cols.push_back(colunaPonto("dsobservacao", "Observação", "Observação", true));
  grd_->setColumns(std::move(cols));
  grd_->setFooterVisible(true);
  grd_->setReadOnly(true);
  grd_->setMultiSelect(true);
  // Cells and not whole rows are selected, because AdicionarOcorrencia makes one entry per
  // selected punch cell.
  grd_->view()->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Weekends and holidays in green; an allowance cell in its kind's colour.
  grd_->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle s) {
    const std::string semana = row.field("semana").isNull() ? std::string() : row.field("semana").asString();
    const bool verde = semana == "sábado" || semana == "domingo" ||
                       (!row.field("boferiado").isNull() && row.field("boferiado").asString() == "S");
    if (verde) s.color = 0x008000;
    const std::string c = core::lowerAscii(campo);
    // Ten characters are the nine of "cdtpabono" plus one digit: "cdtpabono3" takes its colour
    // from "nucor3".
    if (c.size() == 10 && c.rfind("cdtpabono", 0) == 0) {
      const std::string cor = std::string("nucor") + c.back();
      // This runs after the green rule and so wins over it; an empty or zero colour leaves the
      // cell as it was.
      if (row.hasField(cor) && !row.field(cor).isNull() && row.field(cor).asInt64() != 0)
        s.color = static_cast<unsigned>(row.field(cor).asInt64());
    }
    return s;
  });
  raiz()->addWidget(ui::view::Navegador(*grd_, this, "tlbgrd"));
  raiz()->addWidget(grd_, 1);
  pum_ = new QMenu(this);
  pum_->setObjectName("pumocorrencia");
  grd_->view()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grd_->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The menu is rebuilt at every right click, so it offers the occurrence kinds known at that
    // moment.
    ui::view::acao(this, [this] { reconstruirMenu(); });
    pum_->popup(grd_->view()->viewport()->mapToGlobal(p));
  });

  // The code edit's button searches an employee; a double click on the label
  // opens the employee shown in the employee form.
  {
    QAction* busca = edtcdfuncionario_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                  QLineEdit::TrailingPosition);
    busca->setObjectName("actbuscafuncionario");
    connect(busca, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        if (const std::int64_t cd = ui::PesquisarTabela("funcionario")) setFuncionario(static_cast<std::int32_t>(cd));
      });
    });
    aoEvento(lbl, [this](QEvent* e) {
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      // Nothing opens without an employee code, or when this form does not sit in the main window.
      if (const std::int32_t cd = funcionario())
        if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, "funcionario", cd);
      return true;
    });
  }
  // The employee and the dates refresh the days.
  connect(edtcdfuncionario_, &QLineEdit::editingFinished, this, [this] {
    // Text that is no number and a code that does not exist both end as 0, which selects the blank
    // entry of the box. The edit keeps what was typed, and Atualizar takes the employee from the
    // edit.
    if (carregando_) return;
    ui::view::acao(this, [this] {
      const std::string t = core::trimBlanks(edtcdfuncionario_->text().toStdString());
      std::int64_t cd = 0;
      if (!t.empty()) {
        try {
          cd = core::parseInt64(t);
        } catch (const std::exception&) {
          cd = 0;
        }
      }
      if (cd != 0 && !persistence::XRegistro::CodigoExiste("funcionario", cd)) cd = 0;
      carregando_ = true;
      // findData gives -1 for an employee missing from the list; max turns that into the blank
      // first entry.
      cbxfuncionario_->setCurrentIndex(std::max(0, cbxfuncionario_->findData(static_cast<qlonglong>(cd))));
      carregando_ = false;
      Atualizar();
    });
  });
  // activated is emitted for a choice made by the person and not for setCurrentIndex, so filling
  // the box from code does not come through here.
  connect(cbxfuncionario_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (carregando_) return;
    const qlonglong cd = cbxfuncionario_->currentData().toLongLong();
    carregando_ = true;
    edtcdfuncionario_->setText(cd ? QString::number(cd) : QString());
    carregando_ = false;
    ui::view::acao(this, [this] { Atualizar(); });
  });
  for (QDateEdit* e : {dti_, dtf_})
    connect(e, &QDateEdit::dateChanged, this, [this] {
      // dateChanged is also emitted when code sets a date; without the flag, setPeriodo would
      // refresh once with the new start and the old end.
      if (!carregando_) ui::view::acao(this, [this] { Atualizar(); });
    });
  for (QWidget* w : std::initializer_list<QWidget*>{edtcdfuncionario_, cbxfuncionario_, dti_, dtf_})
    widgets::installFocusColors(w);
  // Entering the code edit or the box reads the employees again: one saved
  // elsewhere meanwhile is there to be chosen.
  for (QWidget* w : std::initializer_list<QWidget*>{edtcdfuncionario_, cbxfuncionario_})
    aoEvento(w, [this](QEvent* e) {
      // Not when the box's own list closes: the choice just made stays as it is.
      if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        carregarFuncionarios();
      return false;
    });

  // The handlers are already connected at this point, but setPeriodo silences them and refreshes
  // once for both dates.
  const auto periodo = TControllerPontoTrabalho::MesAtual();
  setPeriodo(periodo.first, periodo.second);
  estado(false);
  registrarUso(this);
  // The first window open stays the registered one; a second does not replace it.
  if (!ativo()) ativo() = this;
}

Tfrmpontotrabalho::~Tfrmpontotrabalho() {
  // A window that was not the registered one must leave the entry alone.
  if (ativo() == this) ativo() = nullptr;
  // A window closing while its employee or a date has the focus takes the
  // focus away from them after this form's members are gone: their changes
  // must not refresh the days any more.
  for (QWidget* w : std::initializer_list<QWidget*>{edtcdfuncionario_, cbxfuncionario_, dti_, dtf_}) w->blockSignals(true);
}

// The focus goes to the days when there are any, otherwise to the employee code, the first thing
// to fill in.
void Tfrmpontotrabalho::aoMostrar() {
  if (qry_->active() && !qry_->isEmpty()) grd_->setFocus();
  else edtcdfuncionario_->setFocus();
}

void Tfrmpontotrabalho::executar(const char* nome, const std::function<void()>& fazer) {
  ui::view::acao(this, [this, nome, &fazer] {
    // Logged before the work, so an action that fails is in the log as well.
    app::TControllerMain::LogSiteAction(objectName().toStdString(), nome);
    fazer();
  });
}

// An invalid date in the edit becomes an empty Date.
core::Date Tfrmpontotrabalho::data(QDateEdit* e) const {
  const QDate d = e->date();
  return d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date{};
}

// The code edit, not the box, decides the employee. Blank or unreadable text gives 0, meaning none
// chosen.
std::int32_t Tfrmpontotrabalho::funcionario() const {
  const std::string t = core::trimBlanks(edtcdfuncionario_->text().toStdString());
  if (t.empty()) return 0;
  try {
    return static_cast<std::int32_t>(core::parseInt64(t));
  } catch (const std::exception&) {
    return 0;
  }
}

void Tfrmpontotrabalho::carregarFuncionarios() {
  if (!persistence::hasDtmmain()) return;
  // Taken before the box is cleared, to select the same employee again at the end; one who has
  // left the list falls back to the blank entry.
  const qlonglong atual = cbxfuncionario_->currentData().toLongLong();
  // The previous value is put back at the end, not plain false, so a call made while the header is
  // already being filled does not switch its handlers on again.
  const bool antes = carregando_;
  carregando_ = true;
  cbxfuncionario_->clear();
  cbxfuncionario_->addItem(QString(), 0);
  try {
    db::Dataset& l = persistence::dtmmain().RetornarDataSourceTabela("funcionario");
    // The list belongs to the main data module and not to this form, so its current row is guarded
    // while the loop walks through it.
    db::DatasetPositionGuard guarda(l);
    for (l.first(); !l.eof(); l.next())
      cbxfuncionario_->addItem(QString::fromStdString(l.field("nmfuncionario").asString()),
                               static_cast<qlonglong>(l.field("cdfuncionario").asInt64()));
  } catch (const std::exception&) {
    // Without the list the box stays empty; the code edit still takes a code.
  }
  cbxfuncionario_->setCurrentIndex(std::max(0, cbxfuncionario_->findData(atual)));
  carregando_ = antes;
}

// Sets the edit and the box together with the handlers silenced, then refreshes once. A code that
// is not in the list shows a blank box but still counts, as the edit holds it.
void Tfrmpontotrabalho::setFuncionario(std::int32_t cdfuncionario) {
  carregando_ = true;
  edtcdfuncionario_->setText(cdfuncionario ? QString::number(cdfuncionario) : QString());
  const int i = cbxfuncionario_->findData(static_cast<qlonglong>(cdfuncionario));
  cbxfuncionario_->setCurrentIndex(i < 0 ? 0 : i);
  carregando_ = false;
  ui::view::acao(this, [this] { Atualizar(); });
}

// Both dates are set before the single refresh, so the days are not loaded for a half-changed
// period.
void Tfrmpontotrabalho::setPeriodo(core::Date dti, core::Date dtf) {
  carregando_ = true;
  dti_->setDate(qdata(dti));
  dtf_->setDate(qdata(dtf));
  carregando_ = false;
  ui::view::acao(this, [this] { Atualizar(); });
}

void Tfrmpontotrabalho::Atualizar() {
  // Reloading now would replace rows that hold unsaved changes.
  if (editando_) return;
  grd_->setUpdatesEnabled(false);
  // The destructor turns painting on again on every way out, including an exception from the
  // controller; otherwise the grid would stay frozen.
  struct Repintar {
    QWidget* w;
    ~Repintar() { w->setUpdatesEnabled(true); }
  } repintar{grd_};
  ctl_->Atualizar(funcionario(), data(dti_), data(dtf_));
  // Must follow the load, because estado looks at whether the query has rows.
  estado(false);
}

// The one place where editando_ changes, so buttons, header and grid stay in step with it. The
// move and import actions keep their buttons enabled and refuse by themselves while editing.
void Tfrmpontotrabalho::estado(bool editando) {
  editando_ = editando;
  const bool linhas = qry_->active() && !qry_->isEmpty();
  acao("acteditar")->setEnabled(!editando && linhas);
  acao("actatualizar")->setEnabled(!editando && linhas);
  for (const char* n : {"actsalvar", "actcancelar", "actCalcular"}) acao(n)->setEnabled(editando);
  // The employee and the period are locked during editing, so the header keeps describing the rows
  // being edited.
  for (QWidget* w : std::initializer_list<QWidget*>{edtcdfuncionario_, cbxfuncionario_, dti_, dtf_})
    w->setEnabled(!editando);
  grd_->setReadOnly(!editando);
}

void Tfrmpontotrabalho::Editar() {
  if (!qry_->active() || qry_->isEmpty()) return;
  estado(true);
}

void Tfrmpontotrabalho::Calcular() {
  if (!editando_) return;
  // The dates are still those the rows were loaded with, since the header is locked.
  ctl_->Calcular(data(dti_), data(dtf_));
}

void Tfrmpontotrabalho::Salvar() {
  if (!editando_) return;
  ctl_->Salvar();
  // Reached only if the controller saved without raising; after a failure the window stays in
  // editing mode and the changes can be corrected or cancelled.
  estado(false);
}

void Tfrmpontotrabalho::Cancelar() {
  if (!editando_) return;
  ctl_->Cancelar();
  estado(false);
}

// The action's name selects the step. Previous and next are reckoned from the start date alone,
// and any name other than the first three goes to the last period.
void Tfrmpontotrabalho::Mover(const std::string& a) {
  if (editando_) return;
  std::pair<core::Date, core::Date> p;
  if (a == "actprimeiro") p = TControllerPontoTrabalho::Primeiro();
  else if (a == "actanterior") p = TControllerPontoTrabalho::Anterior(data(dti_));
  else if (a == "actproximo") p = TControllerPontoTrabalho::Proximo(data(dti_));
  else p = TControllerPontoTrabalho::Ultimo();
  setPeriodo(p.first, p.second);
}

void Tfrmpontotrabalho::Importar() {
  if (editando_) return;
  core::Date i = data(dti_), f = data(dtf_);
  // The dialog starts from the header's period; declining it ends the import before anything is
  // touched.
  if (!ui::view::Tfrmdlgdatabalanco::dlgDataInicioFinal(i, f, false, "Data")) return;
  // A false result needs no message here, as the import has already told the person that there
  // were no punches. The import covers the company's employees, not just the one shown.
  if (ImportarPontoPeriodo(i, f)) {
    session().interaction().inform("Importação concluída com sucesso.");
    Atualizar();
  }
}

void Tfrmpontotrabalho::reconstruirMenu() {
  // Clearing also deletes the old entries, which belong to the menu.
  pum_->clear();
  for (const std::string& nome : TControllerPontoTrabalho::TiposOcorrencia()) {
    QAction* a = pum_->addAction(QString::fromStdString(app::TXStr::Maiuscula(nome)));
    connect(a, &QAction::triggered, this, [this, a] {
      ui::view::acao(this, [this, a] {
        // The kind is read back from the entry's caption, so it is passed on in upper case, as
        // shown.
        const std::string tipo = a->text().toStdString();
        if (session().interaction().ask(core::MessageKind::Confirmation,
                                        "Tem certeza que deseja adicionar uma OCORRÊNCIA DE RH " + tipo + "?",
                                        core::ButtonYes | core::ButtonNo) == core::ButtonNo)
          return;
        AdicionarOcorrencia(tipo);
      });
    });
  }
}

QMenu* Tfrmpontotrabalho::menuOcorrencias() { return pum_; }

// Turns the selected punch cells into pairs of day and time and hands them to the controller,
// whose result it returns. Selecting the first entry and the last exit of one day gives two pairs;
// a selected total or weekday cell gives none.
int Tfrmpontotrabalho::AdicionarOcorrencia(const std::string& tipo) {
  if (!qry_->active() || qry_->isEmpty()) return 0;
  std::vector<std::pair<core::Date, core::Time>> celulas;
  widgets::DatasetModel& m = grd_->model();
  for (const QModelIndex& i : grd_->view()->selectionModel()->selectedIndexes()) {
    // Grid rows need not match the dataset's rows once the grid is filtered or grouped, so the
    // position is translated first; a row without a source record, or the insert row, is skipped.
    const int origem = grd_->rows().sourceRowOf(i.row());
    if (origem < 0 || m.isInsertRow(origem)) continue;
    const std::string campo = core::lowerAscii(m.column(i.column()).field);
    if (campo != "hrponto1" && campo != "hrponto2" && campo != "hrponto3" && campo != "hrponto4") continue;
    const core::Value dia = m.value(origem, m.columnOf("dtemissao"));
    const core::Value hora = m.value(origem, i.column());
    const auto* d = std::get_if<core::Date>(&dia);
    const auto* h = std::get_if<core::Time>(&hora);
    if (!d) continue;
    // An empty punch cell still counts, with an empty time, so an occurrence can be added for a
    // missing punch.
    celulas.emplace_back(*d, h ? *h : core::Time{});
  }
  return TControllerPontoTrabalho::AdicionarOcorrencias(tipo, funcionario(), celulas);
}

}  // namespace orvane::hr::view
