#include "ui/search/view/localizar_base.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "app/classe/sessao.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/numberformat.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/search/classe/localizar.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;
namespace db = platform::db;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The slots of the kept instances, so the end of the session destroys them
// while the connection they read from is still open.
std::vector<TfrmLocalizarBase*>& vivas() {
  static std::vector<TfrmLocalizarBase*> v;
  static const bool ligado = [] {
    if (QCoreApplication* app = QCoreApplication::instance())
      QObject::connect(app, &QCoreApplication::aboutToQuit, [] { TfrmLocalizarBase::DescartarInstancias(); });
    return true;
  }();
  (void)ligado;
  return v;
}

// A date criterion that may stay empty: its lowest date shows as nothing.
QDateEdit* dataCriterio(const std::string& nome, QWidget* pai) {
  auto* d = new QDateEdit(pai);
  d->setObjectName(qs(nome));
  d->setDisplayFormat("dd/MM/yyyy");
  d->setCalendarPopup(true);
  d->setMinimumDate(QDate(1899, 12, 30));
  d->setSpecialValueText(" ");
  d->setDate(d->minimumDate());
  return d;
}

std::string textoData(const QDateEdit* d) {
  if (d->date() == d->minimumDate()) return {};
  return d->date().toString("dd/MM/yyyy").toStdString();
}

// A number criterion shown as its display format shows a positive value:
// the text before the digits, the grouping and the decimals.
QDoubleSpinBox* valorCriterio(const std::string& nome, const std::string& formato, QWidget* pai) {
  auto* v = new QDoubleSpinBox(pai);
  v->setObjectName(qs(nome));
  v->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  const std::string positivo = formato.substr(0, formato.find(';'));
  const std::size_t digitos = positivo.find_first_of("#0,.");
  v->setGroupSeparatorShown(positivo.find(',') != std::string::npos);
  v->setDecimals(widgets::maskDecimals(formato));
  std::string antes = positivo.substr(0, digitos == std::string::npos ? positivo.size() : digitos);
  if (core::trimBlanks(antes).empty()) antes.clear();
  v->setPrefix(qs(antes));
  v->setRange(-1e14, 1e14);
  v->setButtonSymbols(QAbstractSpinBox::NoButtons);
  v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return v;
}

core::Currency moeda(const QDoubleSpinBox* v) {
  return core::Currency::parse(QString::number(v->value(), 'f', std::min(v->decimals(), 4)).toStdString());
}

}  // namespace

// ---------------------------------------------------------------- EdtCodigo

EdtCodigo::EdtCodigo(QWidget* parent) : QLineEdit(parent) {
  botao_ = addAction(QIcon(), QLineEdit::TrailingPosition);
  botao_->setText("...");
  botao_->setToolTip("Localizar (F11)");
  connect(botao_, &QAction::triggered, this, &EdtCodigo::pesquisar);
  widgets::installFocusColors(this);
}

void EdtCodigo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F11) {
    emit pesquisar();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString t = event->text();
  if (!t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
    char32_t key = t.at(0).unicode();
    TLocalizar::KeyPressControl(key);
    if (key == 0) return;
  }
  QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- RadioSimNao

RadioSimNao::RadioSimNao(const QString& titulo, QWidget* parent) : QWidget(parent) {
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  grupo_ = new QGroupBox(titulo, this);
  auto* g = new QHBoxLayout(grupo_);
  const char* nomes[] = {"Sim", "Não", "Ambos"};
  for (int i = 0; i < 3; ++i) {
    itens_[i] = new QRadioButton(QString::fromUtf8(nomes[i]), grupo_);
    g->addWidget(itens_[i]);
  }
  itens_[2]->setChecked(true);
  l->addWidget(grupo_);
}

int RadioSimNao::indice() const {
  for (int i = 0; i < 3; ++i)
    if (itens_[i]->isChecked()) return i;
  return -1;
}

void RadioSimNao::setIndice(int i) {
  if (i >= 0 && i < 3) {
    itens_[i]->setChecked(true);
    return;
  }
  for (QRadioButton* r : itens_) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
}

// ---------------------------------------------------------------- TfrmLocalizarBase

TfrmLocalizarBase::TfrmLocalizarBase(TLocalizarBase& modelo, const QString& caption, QWidget* parent)
    : QDialog(parent), modelo_(modelo) {
  setWindowTitle(caption);
  auto* externo = new QVBoxLayout(this);
  pagina_ = new QWidget(this);
  pagina_->setObjectName("tbsfamilia");
  externo->addWidget(pagina_);
  auto* raiz = new QVBoxLayout(pagina_);
  raiz->setContentsMargins(0, 0, 0, 0);

  auto* painel = new QWidget(this);
  painel->setObjectName("pnlcriterio");
  criterios_ = new QGridLayout(painel);
  raiz->addWidget(painel);

  auto* linhaBotoes = new QHBoxLayout;
  btnFind_ = new QPushButton("&Localizar", this);
  btnFind_->setObjectName("btnFind");
  btnFind_->setAutoDefault(false);
  ckballrecords_ = new QCheckBox("Todos os registros", this);
  ckballrecords_->setObjectName("ckballrecords");
  ckballrecords_->setVisible(TLocalizarBase::MostrarTodosRegistros());
  linhaBotoes->addWidget(btnFind_);
  linhaBotoes->addWidget(ckballrecords_);
  linhaBotoes->addStretch();
  raiz->addLayout(linhaBotoes);

  barra_ = new QToolBar(this);
  barra_->setObjectName("bar");
  actfiltro_ = barra_->addAction("Filtro");
  actfiltro_->setObjectName("actfiltro");
  actfiltro_->setCheckable(true);
  actagrupar_ = barra_->addAction("Agrupar");
  actagrupar_->setObjectName("actagrupar");
  actagrupar_->setCheckable(true);
  actexcel_ = barra_->addAction("Excel");
  actexcel_->setObjectName("actexcel");
  actlimparcriterio_ = barra_->addAction(QString::fromUtf8("Limpar Critério"));
  actlimparcriterio_->setObjectName("actlimparcriterio");
  raiz->addWidget(barra_);

  grd_ = new widgets::DataGrid(modelo_.query(), this);
  grd_->setObjectName("grd");
  grd_->setReadOnly(true);
  grd_->setGroupBoxVisible(false);
  grd_->setInteraction(persistence::hasSession() ? &persistence::session().interaction() : nullptr);
  raiz->addWidget(grd_, 1);
  raiz->addWidget(Navegador(*grd_, this, "navlocalizar"));

  auto* rodape = rodape_ = new QHBoxLayout;
  rodape->addStretch();
  btnOk_ = new QPushButton("&Ok", this);
  btnOk_->setObjectName("btnOk");
  btnOk_->setDefault(true);
  btnOk_->setEnabled(false);
  btnCancelar_ = new QPushButton("&Cancelar", this);
  btnCancelar_->setObjectName("btnCancelar");
  btnCancelar_->setAutoDefault(false);
  rodape->addWidget(btnOk_);
  rodape->addWidget(btnCancelar_);
  raiz->addLayout(rodape);

  surface_ = std::make_unique<widgets::WidgetSurface>(this);

  connect(btnFind_, &QPushButton::clicked, this, [this] { btnFindClick(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] {
    if (btnOk_->isEnabled()) accept();
  });
  connect(btnCancelar_, &QPushButton::clicked, this, &QDialog::reject);
  connect(grd_, &widgets::DataGrid::rowActivated, this, [this](platform::db::Bookmark) {
    if (btnOk_->isEnabled()) accept();
  });
  connect(actfiltro_, &QAction::toggled, this, [this](bool on) { grd_->setFilterRowVisible(on); });
  connect(actagrupar_, &QAction::toggled, this, [this](bool on) { grd_->setGroupBoxVisible(on); });
  connect(actexcel_, &QAction::triggered, this, [this] { acao(this, [this] { ExportarGradeExcel(*grd_); }); });
  connect(actlimparcriterio_, &QAction::triggered, this, [this] { LimparCriterio(); });
  connect(ckballrecords_, &QCheckBox::toggled, this, [this](bool on) {
    const TRegistro::ModoBusca m = modelo_.ConfigurarBusca(on);
    grd_->setFooterVisible(m.rodape);
  });
  grd_->setFooterVisible(modelo_.ConfigurarBusca(false).rodape);
  observarTeclas(grd_->view());
}

TfrmLocalizarBase::~TfrmLocalizarBase() {
  if (!esquecer_) return;
  esquecer_();
  auto& v = vivas();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TfrmLocalizarBase::guardarInstancia(std::function<void()> esquecer) {
  esquecer_ = std::move(esquecer);
  vivas().push_back(this);
}

void TfrmLocalizarBase::DescartarInstancias() {
  const std::vector<TfrmLocalizarBase*> copia = vivas();
  for (TfrmLocalizarBase* f : copia) delete f;
}

void TfrmLocalizarBase::observarTeclas(QWidget* w) {
  w->installEventFilter(this);
  if (w != grd_->view()) widgets::installFocusColors(w);
}

QLineEdit* TfrmLocalizarBase::AdicionarTexto(const QString& rotulo, const QString& nome) {
  auto* l = new QLabel(rotulo, this);
  auto* e = new QLineEdit(this);
  e->setObjectName(nome);
  l->setBuddy(e);
  criterios_->addWidget(l, linha_, 0);
  criterios_->addWidget(e, linha_, 1, 1, 2);
  ++linha_;
  observarTeclas(e);
  return e;
}

EdtCodigo* TfrmLocalizarBase::AdicionarCodigo(const QString& rotulo, const std::string& tabela) {
  auto* l = new QLabel(rotulo, this);
  auto* e = new EdtCodigo(this);
  e->setObjectName(qs("edtcd" + tabela));
  auto* nome = new QLabel(this);
  nome->setObjectName(qs("lblnm" + tabela));
  nome->setProperty("tag", 2);
  l->setBuddy(e);
  criterios_->addWidget(l, linha_, 0);
  criterios_->addWidget(e, linha_, 1);
  criterios_->addWidget(nome, linha_, 2);
  ++linha_;
  observarTeclas(e);
  const std::string edt = "edtcd" + tabela;
  connect(e, &EdtCodigo::pesquisar, this, [this, edt] { acao(this, [&] { TLocalizar::PesquisarEdit(*surface_, edt); }); });
  e->setProperty("orvaneTabela", qs(tabela));
  return e;
}

RadioSimNao* TfrmLocalizarBase::AdicionarSimNao(const QString& titulo, const QString& nome) {
  auto* r = new RadioSimNao(titulo, this);
  r->setObjectName(nome);
  criterios_->addWidget(r, linha_, 0, 1, 3);
  ++linha_;
  return r;
}

QLabel* TfrmLocalizarBase::colocar(const QString& rotulo, QWidget* w, LugarCriterio& lugar, int deslocamento) {
  auto* l = new QLabel(rotulo, w->parentWidget());
  l->setBuddy(w);
  QGridLayout* g = lugar.grade ? lugar.grade : criterios_;
  const int linha = lugar.grade ? lugar.linha : linha_;
  g->addWidget(l, linha, lugar.coluna + deslocamento);
  g->addWidget(w, linha, lugar.coluna + deslocamento + 1);
  return l;
}

std::pair<QDateEdit*, QDateEdit*> TfrmLocalizarBase::AdicionarPeriodo(const QString& rotulo, const std::string& nome,
                                                                        LugarCriterio lugar,
                                                                        const std::string& controle) {
  const CriterioLocalizar* c = modelo_.criterio(nome);
  if (!c || c->tipo != CriterioLocalizar::Tipo::Periodo) throw std::logic_error("no period " + nome);
  QWidget* pai = lugar.grade && lugar.grade->parentWidget() ? lugar.grade->parentWidget() : this;
  const std::string n = "edt" + (controle.empty() ? c->nome : controle);
  std::pair<QDateEdit*, QDateEdit*> par{dataCriterio(n + "i", pai), dataCriterio(n + "f", pai)};
  colocar(rotulo, par.first, lugar, 0);
  colocar("Entre", par.second, lugar, 2);
  if (!lugar.grade) ++linha_;
  observarTeclas(par.first);
  observarTeclas(par.second);
  periodos_.emplace_back(c->nome, par);
  return par;
}

std::pair<QDoubleSpinBox*, QDoubleSpinBox*> TfrmLocalizarBase::AdicionarFaixaValor(const QString& rotulo,
                                                                                    const std::string& nome,
                                                                                    LugarCriterio lugar,
                                                                                    const std::string& controle,
                                                                                    const std::string& formato) {
  const CriterioLocalizar* c = modelo_.criterio(nome);
  if (!c || c->tipo != CriterioLocalizar::Tipo::FaixaValor) throw std::logic_error("no range " + nome);
  QWidget* pai = lugar.grade && lugar.grade->parentWidget() ? lugar.grade->parentWidget() : this;
  const std::string n = "edt" + (controle.empty() ? c->nome : controle);
  std::pair<QDoubleSpinBox*, QDoubleSpinBox*> par{valorCriterio(n + "i", formato, pai),
                                                   valorCriterio(n + "f", formato, pai)};
  colocar(rotulo, par.first, lugar, 0);
  colocar("Entre", par.second, lugar, 2);
  if (!lugar.grade) ++linha_;
  observarTeclas(par.first);
  observarTeclas(par.second);
  faixas_.emplace_back(c->nome, par);
  return par;
}

QComboBox* TfrmLocalizarBase::AdicionarLookup(const QString& rotulo, const std::string& nome,
                                              const std::string& campoNome, LugarCriterio lugar,
                                              const std::string& controle, bool recarregar) {
  const CriterioLocalizar* c = modelo_.criterio(nome);
  if (!c || c->tipo != CriterioLocalizar::Tipo::Lookup) throw std::logic_error("no lookup " + nome);
  QWidget* pai = lugar.grade && lugar.grade->parentWidget() ? lugar.grade->parentWidget() : this;
  auto* combo = new QComboBox(pai);
  combo->setObjectName(qs("cbx" + (controle.empty() ? c->nome : controle)));
  colocar(rotulo, combo, lugar, 0)->setObjectName(qs("lbl" + (controle.empty() ? c->nome : controle)));
  if (!lugar.grade) ++linha_;
  observarTeclas(combo);
  lookups_.push_back({combo, c->nome, core::lowerAscii(campoNome), recarregar, {}});
  PreencherLookup(combo);
  return combo;
}

TfrmLocalizarBase::Lookup* TfrmLocalizarBase::lookupDe(QComboBox* combo) {
  for (Lookup& l : lookups_)
    if (l.combo == combo) return &l;
  return nullptr;
}

void TfrmLocalizarBase::ItensSemTabela(QComboBox* combo, std::vector<std::pair<std::int64_t, QString>> itens) {
  if (Lookup* l = lookupDe(combo)) {
    l->semTabela = std::move(itens);
    PreencherLookup(combo);
  }
}

// The items from the main data module's list of the table (as that list is
// filtered now), the choice kept while the list still has it.
void TfrmLocalizarBase::PreencherLookup(QComboBox* combo) {
  Lookup* l = lookupDe(combo);
  const CriterioLocalizar* c = l ? modelo_.criterio(l->nome) : nullptr;
  if (!c) return;
  const qlonglong atual = combo->currentData().toLongLong();
  combo->blockSignals(true);
  combo->clear();
  combo->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  const bool existe = persistence::hasSession() && persistence::session().tabelas().indiceNome(c->tabela) >= 0;
  if (existe && persistence::hasDtmmain()) {
    db::Query& q = persistence::dtmmain().RetornarDataSourceTabela(c->tabela);
    const std::string cd = "cd" + c->tabela;
    const std::string nm = q.hasField(l->campoNome) ? l->campoNome : "nm" + c->tabela;
    if (q.active() && q.hasField(cd) && q.hasField(nm)) {
      db::DatasetPositionGuard guarda(q);
      for (q.first(); !q.eof(); q.next())
        if (!q.field(cd).isNull())
          combo->addItem(qs(q.field(nm).asString()), QVariant::fromValue<qlonglong>(q.field(cd).asInt64()));
    }
  } else {
    for (const auto& [cd, texto] : l->semTabela) combo->addItem(texto, QVariant::fromValue<qlonglong>(cd));
  }
  const int i = combo->findData(QVariant::fromValue<qlonglong>(atual));
  combo->setCurrentIndex(i < 0 ? 0 : i);
  combo->blockSignals(false);
}

void TfrmLocalizarBase::ConfigurarListas() {
  for (const Lookup& l : lookups_) PreencherLookup(l.combo);
}

void TfrmLocalizarBase::RegistrarCriterio(QButtonGroup* grupo) { grupos_.push_back(grupo); }

void TfrmLocalizarBase::ObservarControle(QWidget* w) { observarTeclas(w); }

void TfrmLocalizarBase::lerCriteriosPadrao() {
  for (const auto& [nome, par] : periodos_)
    if (CriterioLocalizar* c = modelo_.criterio(nome)) {
      c->dataInicio = textoData(par.first);
      c->dataFim = textoData(par.second);
    }
  for (const auto& [nome, par] : faixas_)
    if (CriterioLocalizar* c = modelo_.criterio(nome)) {
      c->valorInicio = moeda(par.first);
      c->valorFim = moeda(par.second);
    }
  for (const Lookup& l : lookups_)
    if (CriterioLocalizar* c = modelo_.criterio(l.nome)) c->codigo = l.combo->currentData().toLongLong();
}

void TfrmLocalizarBase::DefinirColunas(std::vector<widgets::Column> colunas) { grd_->setColumns(std::move(colunas)); }

void TfrmLocalizarBase::SalvarLayouts(const std::string& nomeFormulario) {
  const std::int64_t usuario = persistence::hasSession() ? persistence::session().cdusuario() : 0;
  grd_->setLayoutStore(&layouts_, widgets::LayoutKey{usuario, nomeFormulario, "tbv"});
  acao(this, [this] { grd_->restoreLayout(); });
}

void TfrmLocalizarBase::ColorirPorNucor() { grd_->setRowStyle(&TControllerCxGrid::AplicarNucor); }

int TfrmLocalizarBase::ExecutarModal() {
  modelo_.NovaEntrada();
  atualizarOk();
  return executarDialogo(*this);
}

std::int64_t TfrmLocalizarBase::Executar() {
  // A cancelled call gives 0 even when a row is current.
  return ExecutarModal() == QDialog::Accepted ? modelo_.Codigo() : 0;
}

void TfrmLocalizarBase::atualizarOk() { btnOk_->setEnabled(modelo_.query().active() && modelo_.OkHabilitado()); }

void TfrmLocalizarBase::btnFindClick() {
  acao(this, [this] {
    lerCriteriosPadrao();
    LerCriterios();
    try {
      modelo_.Localizar();
    } catch (...) {
      atualizarOk();
      widgets::DatasetLink::checkAll();
      throw;
    }
    atualizarOk();
    widgets::DatasetLink::checkAll();
  });
}

void TfrmLocalizarBase::LimparCriterio() {
  // Editors inside the grids and the line edits of spin, date and combo boxes are not criteria.
  auto criterio = [this](QWidget* w) {
    for (widgets::DataGrid* g : findChildren<widgets::DataGrid*>())
      if (g->isAncestorOf(w)) return false;
    QWidget* pai = w->parentWidget();
    return !qobject_cast<QAbstractSpinBox*>(pai) && !qobject_cast<QComboBox*>(pai);
  };
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (criterio(e)) e->clear();
  for (QDateEdit* d : findChildren<QDateEdit*>())
    if (criterio(d)) d->setDate(d->minimumDate());
  for (QDoubleSpinBox* v : findChildren<QDoubleSpinBox*>())
    if (criterio(v)) v->setValue(0);
  for (QComboBox* c : findChildren<QComboBox*>())
    if (criterio(c)) c->setCurrentIndex(lookupDe(c) ? 0 : -1);
  for (QCheckBox* c : findChildren<QCheckBox*>()) c->setChecked(false);
  for (RadioSimNao* r : findChildren<RadioSimNao*>()) r->setIndice(-1);
  for (QButtonGroup* g : grupos_)
    if (QAbstractButton* b = g->checkedButton()) {
      g->setExclusive(false);
      b->setChecked(false);
      g->setExclusive(true);
    }
  for (QLabel* l : findChildren<QLabel*>())
    if (l->property("tag").toInt() == 2) l->clear();
}

bool TfrmLocalizarBase::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool naGrade = watched == grd_->view();
    if (contarEnter_ && !naGrade) {
      int tecla = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ? 13
                  : k->key() == Qt::Key_Up                                ? 38
                  : k->key() == Qt::Key_Down                              ? 40
                                                                          : k->key();
      switch (modelo_.ContarEnter(tecla)) {
        case TLocalizarBase::AcaoEnter::Localizar:
          btnFindClick();
          return true;
        case TLocalizarBase::AcaoEnter::Ok:
          accept();
          return true;
        case TLocalizarBase::AcaoEnter::Nenhuma:
          if (tecla == 13) return true;
          break;
      }
    }
    if (!naGrade && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
      if (modelo_.Seta(k->key() == Qt::Key_Up ? 38 : 40)) {
        widgets::DatasetLink::checkAll();
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusIn) {
    // A list that must be fresh is read again as its combo is entered.
    if (auto* combo = qobject_cast<QComboBox*>(watched))
      if (Lookup* l = lookupDe(combo); l && l->recarregar) acao(this, [&] { PreencherLookup(combo); });
  } else if (event->type() == QEvent::FocusOut) {
    auto* w = qobject_cast<QWidget*>(watched);
    const QString tabela = w ? w->property("orvaneTabela").toString() : QString();
    if (!tabela.isEmpty() && isVisible()) {
      const std::string t = tabela.toStdString();
      acao(this, [&] { TLocalizar::EditLocalizarExit(*surface_, t, "", "cd"); });
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmLocalizarBase::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
      modelo_.Seta(event->key() == Qt::Key_Up ? 38 : 40)) {
    widgets::DatasetLink::checkAll();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace orvane::ui::view
