/*
 * Runs the generic name search as a modal dialog over one query. The static entries build a dialog
 * on the stack and call ExibirBusca, which creates the SQL builder, opens the list, lays out the
 * columns and runs the dialog. Typing either queries again or, for a caller's own SQL, filters the
 * rows already loaded. The query's hooks keep `fcodigo` on the current row, and the entries return
 * it once the dialog is accepted. ExibirBusca has to run before busca() is used, since it creates
 * the object behind it.
 */
#include "ui/search/view/localizar.h"
#include "platform/widgets/qtext.h"
#include "ui/search/view/localizar_base.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

using orvane::platform::widgets::qs;

}  // namespace

TfrmLocalizar::TfrmLocalizar(QWidget* parent)
    : QDialog(parent), fq_(std::make_unique<db::Query>(persistence::session().confire())) {
  setObjectName("frmLocalizar");
  setWindowTitle("Localizar");
  auto* raiz = new QVBoxLayout(this);

  auto* linhaNome = new QHBoxLayout;
  auto* rotulo = new QLabel("&Nome", this);
  edtnome_ = new QLineEdit(this);
  edtnome_->setObjectName("edtnome");
  rotulo->setBuddy(edtnome_);
  widgets::installFocusColors(edtnome_);
  linhaNome->addWidget(rotulo);
  linhaNome->addWidget(edtnome_, 1);
  raiz->addLayout(linhaNome);

  auto* opcoes = new QGroupBox(QString::fromUtf8("Opções"), this);
  opcoes->setObjectName("rdgopcoes");
  auto* lo = new QHBoxLayout(opcoes);
  inicio_ = new QRadioButton(QString::fromUtf8("&Início do Campo"), opcoes);
  qualquer_ = new QRadioButton("&Qualquer parte do campo", opcoes);
  qualquer_->setChecked(true);
  lo->addWidget(inicio_);
  lo->addWidget(qualquer_);
  raiz->addWidget(opcoes);

  auto* barra = new QToolBar(this);
  QAction* filtro = barra->addAction("Filtro");
  filtro->setObjectName("actfiltro");
  filtro->setCheckable(true);
  QAction* agrupar = barra->addAction("Agrupar");
  agrupar->setObjectName("actagrupar");
  agrupar->setCheckable(true);
  QAction* excel = barra->addAction("Excel");
  excel->setObjectName("actexcel");
  ckballrecords_ = new QCheckBox("Todos os registros", this);
  ckballrecords_->setObjectName("ckballrecords");
  barra->addWidget(ckballrecords_);
  raiz->addWidget(barra);

  grd_ = new widgets::DataGrid(*fq_, this);
  grd_->setObjectName("grd");
  grd_->setReadOnly(true);
  grd_->setGroupBoxVisible(false);
  grd_->setInteraction(&persistence::session().interaction());
  grd_->setRowStyle(&TControllerCxGrid::AplicarNucor);
  LigarExportacao(*grd_);
  raiz->addWidget(grd_, 1);
  raiz->addWidget(Navegador(*grd_, this, "navlocalizar"));

  auto* rodape = new QHBoxLayout;
  btnnovo_ = new QPushButton("No&vo", this);
  btnnovo_->setObjectName("btnnovo");
  btnnovo_->setAutoDefault(false);
  rodape->addWidget(btnnovo_);
  rodape->addStretch();
  btnok_ = new QPushButton("&Ok", this);
  btnok_->setObjectName("btnok");
  btnok_->setDefault(true);
  btncancelar_ = new QPushButton("&Cancelar", this);
  btncancelar_->setObjectName("btncancelar");
  btncancelar_->setAutoDefault(false);
  rodape->addWidget(btnok_);
  rodape->addWidget(btncancelar_);
  raiz->addLayout(rodape);

  // Both hooks are needed: a freshly opened result and a move within it each change which row's
  // code would be returned.
  fq_->afterScroll = [this](db::Dataset&) { AtualizarCodigo(); };
  fq_->afterOpen = [this](db::Dataset&) { AtualizarCodigo(); };
  grd_->setFooterVisible(TRegistro::SetQueryLocalizar(*fq_, true).rodape);

  connect(edtnome_, &QLineEdit::textChanged, this, [this] { acao(this, [this] { edtnomePropertiesChange(); }); });
  // One connection serves both options: the two radio buttons exclude each other inside the group
  // box, so choosing either one toggles this one.
  connect(inicio_, &QRadioButton::toggled, this, [this](bool) { acao(this, [this] { rdgopcoesClick(); }); });
  connect(btnok_, &QPushButton::clicked, this, [this] {
    if (btnok_->isEnabled()) accept();
  });
  connect(btncancelar_, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnnovo_, &QPushButton::clicked, this, [this] { acao(this, [this] { btnNovoClick(); }); });
  // Activating a row doesn't go through the button, so its enabled state is checked here too;
  // otherwise a list with no row to choose could be accepted.
  connect(grd_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    if (btnok_->isEnabled()) accept();
  });
  connect(filtro, &QAction::toggled, this, [this](bool on) { grd_->setFilterRowVisible(on); });
  connect(agrupar, &QAction::toggled, this, [this](bool on) { grd_->setGroupBoxVisible(on); });
  connect(excel, &QAction::triggered, this, [this] { acao(this, [this] { ExportarGradeExcel(*grd_); }); });
  // The flag is the opposite of the box: unchecked passes true, as the constructor does at first,
  // and checked passes false. The footer follows what each call reports.
  connect(ckballrecords_, &QCheckBox::toggled, this, [this](bool on) {
    grd_->setFooterVisible(TRegistro::SetQueryLocalizar(*fq_, !on).rodape);
  });
  // The arrow keys move the list from any control of the dialog but the grid,
  // which moves by itself.
  for (QWidget* w : std::initializer_list<QWidget*>{edtnome_, inicio_, qualquer_, ckballrecords_, btnok_,
                                                    btncancelar_, btnnovo_})
    w->installEventFilter(this);
}

TfrmLocalizar::~TfrmLocalizar() {
  // The hooks capture this dialog and write `fcodigo`, which is declared after `fq_` and therefore
  // destroyed before it. Dropping them first keeps an event raised while the query goes away from
  // writing to a dead string.
  fq_->afterScroll = nullptr;
  fq_->afterOpen = nullptr;
}

void TfrmLocalizar::AtualizarCodigo() {
  // The first column is taken as the code, so any SQL opened here must select it first. A closed
  // query, an empty list or a result without columns gives an empty code.
  fcodigo = fq_->active() && !fq_->isEmpty() && fq_->fieldCount() > 0 ? fq_->field(0).asString() : std::string();
}

void TfrmLocalizar::accept() {
  // The button, an activated row and "Novo" all end here, so the check covers every way of
  // accepting. When it refuses, the dialog stays open.
  if (okPermitido(*this)) QDialog::accept();
}

void TfrmLocalizar::atualizarOk() { btnok_->setEnabled(fq_->active() && !fq_->isEmpty()); }

// Replaces the rows with those of another SQL. The code and "&Ok" are refreshed after the open
// because the new result may be empty, which must leave no code and a disabled button.
void TfrmLocalizar::abrir(const std::string& sql) {
  fq_->close();
  fq_->open(sql);
  AtualizarCodigo();
  atualizarOk();
  widgets::DatasetLink::checkAll();
}

// The order matters: the builder must exist before the SQL is made, and the query must be open
// before the columns are chosen, since their field names come from the result. The dialog runs
// last and its result is returned.
int TfrmLocalizar::ExibirBusca(const std::string& tabela, const std::string& tblchamada, bool bonovo,
                               const std::string& sql, int acdnatureza, bool multi) {
  fbusca = std::make_unique<TLocalizarGenerico>(tabela, tblchamada, acdnatureza, sql);
  setWindowTitle(qs(fbusca->exibe()));
  btnnovo_->setVisible(bonovo);
  grd_->setMultiSelect(multi);
  abrir(fbusca->MontarSQLBusca());
  std::vector<widgets::Column> colunas;
  widgets::Column codigo;
  codigo.name = "colCodigo";
  // The result's own first column name is preferred, because a caller's SQL may name it
  // differently from the table's code field; the builder's name serves only when the result has no
  // columns. The name column below does the same with the second.
  codigo.field = fq_->fieldCount() > 0 ? fq_->fieldDef(0).name : fbusca->busca().cdfield;
  codigo.caption = "Código";
  colunas.push_back(codigo);
  widgets::Column nome;
  nome.name = "colNome";
  nome.field = fq_->fieldCount() > 1 ? fq_->fieldDef(1).name : fbusca->busca().nmfield;
  nome.caption = fbusca->exibe();
  colunas.push_back(nome);
  // The extra column is shown only when the builder names one and the result really holds it, as a
  // caller's SQL may not select it.
  if (!fbusca->campoExtra().empty() && fq_->hasField(fbusca->campoExtra())) {
    widgets::Column extra;
    extra.name = "tbvColumn1";
    extra.field = fbusca->campoExtra();
    extra.caption = fbusca->captionExtra();
    extra.width = fbusca->larguraExtra();
    colunas.push_back(extra);
  }
  if (fq_->hasField("nucor")) {
    widgets::Column cor;
    cor.field = "nucor";
    cor.visible = false;
    colunas.push_back(cor);
  }
  grd_->setColumns(std::move(colunas));
  return executarDialogo(*this);
}

void TfrmLocalizar::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  edtnome_->setFocus();
}

void TfrmLocalizar::edtnomePropertiesChange() {
  // Nothing can be searched before ExibirBusca has created the builder.
  if (!fbusca) return;
  const std::string digitado = edtnome_->text().toUpper().toStdString();
  if (edtnome_->text() != edtnome_->text().toUpper()) {
    // setText moves the cursor to the end, so its place is kept. With "sILVA" and the cursor after
    // the "s", the text becomes "SILVA" and the cursor goes back from 5 to 1, letting the user go
    // on typing in the middle.
    const int pos = edtnome_->cursorPosition();
    edtnome_->setText(qs(digitado));
    edtnome_->setCursorPosition(pos);
    return;  // the text change runs this again
  }
  const bool qualquer = qualquer_->isChecked();
  if (fbusca->consultaPropria()) {
    // The caller's own rows: the typed name filters them on the screen.
    const std::string chave = core::foldCase(digitado);
    // The name is the second column; a result with a single column is filtered on that one.
    const int nome = fq_->fieldCount() > 1 ? 1 : 0;
    if (chave.empty()) {
      fq_->setFiltered(false);
    } else {
      // Both sides are case-folded before comparing. Typing "AN" keeps "SANTANA" under any part of
      // the field, but not under its beginning, where "ANA" would stay. The values are captured by
      // copy because the predicate is used after this method returns.
      fq_->setFilterPredicate([chave, nome, qualquer](const db::Dataset& ds) {
        const std::string v = core::foldCase(ds.field(nome).asString());
        return qualquer ? v.find(chave) != std::string::npos : core::startsWith(v, chave);
      });
      fq_->setFiltered(true);
    }
    // This branch doesn't pass through abrir, so the code, the button and the linked controls are
    // brought up to date here; the filter may have hidden the current row or left none.
    AtualizarCodigo();
    atualizarOk();
    widgets::DatasetLink::checkAll();
    return;
  }
  abrir(fbusca->MontarSQLDigitado(digitado, qualquer));
  // When searching from the beginning, the cursor is put on a row whose name starts with the typed
  // text, ignoring case. It needs the second column for the name, and an empty text has nothing to
  // look for.
  if (!qualquer && !digitado.empty() && fq_->fieldCount() > 1) {
    db::LocateOptions o;
    o.caseInsensitive = true;
    o.partialKey = true;
    fq_->locate(fq_->fieldDef(1).name, core::Value(digitado), o);
    // abrir refreshed the linked controls before this move, so they are told again.
    widgets::DatasetLink::checkAll();
  }
}

void TfrmLocalizar::rdgopcoesClick() {
  edtnomePropertiesChange();
  edtnome_->setFocus();
}

// "Novo" makes a row in the table's own form (the quick insert, starting from
// the typed name, for a table that has none) and chooses it.
void TfrmLocalizar::btnNovoClick() {
  if (!fbusca) return;
  const auto chave = registro::cadastrar(this, fbusca->tabela(), 0, {}, edtnome_->text().toStdString());
  // No key means no row was made: the search stays open as it was.
  if (!chave || core::isNull(*chave)) return;
  // The list isn't opened again, so the new row isn't its current one and the key is written
  // straight into `fcodigo`. Accepting follows at once, before a move in the list could overwrite
  // it.
  fcodigo = core::displayText(*chave);
  accept();
}

std::string TfrmLocalizar::codigosSelecionados() {
  std::vector<db::Bookmark> marcados = grd_->selectedBookmarks();
  // With one marked row or none, `fcodigo` is the answer; this also returns the key of a row just
  // made with "Novo". With rows 5, 8 and 12 marked, the result is "5\r\n8\r\n12", without a final
  // line break.
  if (marcados.size() <= 1) return fcodigo;
  std::string out;
  {
    // Visiting the marked rows moves the query, so its position is guarded. The inner block ends
    // before AtualizarCodigo, which then reads the code of the row the user left current.
    db::DatasetPositionGuard guarda(*fq_);
    for (db::Bookmark b : marcados) {
      // A bookmark that can no longer be reached is skipped and adds no empty line.
      if (!fq_->gotoBookmark(b)) continue;
      if (!out.empty()) out += "\r\n";
      out += fq_->field(0).asString();
    }
  }
  AtualizarCodigo();
  return out;
}

bool TfrmLocalizar::eventFilter(QObject* watched, QEvent* event) {
  if (watched != grd_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // The key is consumed after moving the list; otherwise a radio button holding the focus would
    // also take the arrow and switch the search option. With no rows it goes on to the control as
    // usual.
    if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && fq_->active() && !fq_->isEmpty()) {
      if (k->key() == Qt::Key_Down) fq_->next();
      else fq_->prior();
      widgets::DatasetLink::checkAll();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- entry routines

std::int64_t TfrmLocalizar::Localizar(const std::string& tabela, bool bonovo, const std::string& tblchamada) {
  TfrmLocalizar f;
  // 0 stands both for a cancelled search and for an empty code, so a row whose key is 0 can't be
  // told apart from a cancel.
  if (f.ExibirBusca(tabela, tblchamada, bonovo, {}, 0) != QDialog::Accepted || f.codigo().empty()) return 0;
  return core::parseInt64(f.codigo());
}

std::string TfrmLocalizar::LocalizarMultiSelect(const std::string& tabela, bool bonovo,
                                                const std::string& tblchamada) {
  TfrmLocalizar f;
  if (f.ExibirBusca(tabela, tblchamada, bonovo, {}, 0, true) != QDialog::Accepted) return {};
  return f.codigosSelecionados();
}

std::string TfrmLocalizar::LocalizarString(const std::string& tabela, bool bonovo, const std::string& tblchamada) {
  TfrmLocalizar f;
  // An empty text means cancelled here, and the code isn't converted, which suits keys that aren't
  // numbers.
  if (f.ExibirBusca(tabela, tblchamada, bonovo, {}, 0) != QDialog::Accepted) return {};
  return f.codigo();
}

std::string TfrmLocalizar::Pesquisar(const std::string& tabela, int acdnatureza) {
  TfrmLocalizar f;
  if (f.ExibirBusca(tabela, {}, false, {}, acdnatureza) != QDialog::Accepted) return {};
  return f.codigo();
}

std::string TfrmLocalizar::Pesquisar(const std::string& tabela, const std::string& sql) {
  TfrmLocalizar f;
  // A caller's SQL replaces the table's own; "Novo" is hidden in both forms of Pesquisar.
  if (f.ExibirBusca(tabela, {}, false, sql, 0) != QDialog::Accepted) return {};
  return f.codigo();
}

}  // namespace orvane::ui::view
