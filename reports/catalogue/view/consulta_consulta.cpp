#include "reports/catalogue/view/consulta_consulta.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/classe/controllermain.h"
#include "app/view/formularios.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/lista_codigos.h"

namespace orvane::reports::view {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

const QDate kVazia(1899, 12, 30);

QDateEdit* editorData(const char* nome, QWidget* pai) {
  auto* d = new QDateEdit(pai);
  d->setObjectName(nome);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  d->setMinimumDate(kVazia);
  d->setSpecialValueText(QStringLiteral(" "));
  d->setDate(kVazia);
  return d;
}

std::optional<core::Date> lerData(const QDateEdit* d) {
  if (!d || d->date() == kVazia) return std::nullopt;
  return core::Date::fromCivil(d->date().year(), d->date().month(), d->date().day());
}

void preencher(QTreeWidgetItem* pai, QTreeWidget* arvore, const arvore::No& no) {
  auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
  item->setText(0, q(no.texto));
  for (const arvore::No& f : no.filhos) preencher(item, arvore, f);
}

// The table a tab's lookups search: senders and recipients are customers, a
// supervisor and a technician employees.
std::string busca(const filtros::Aba& a) {
  const std::string t = a.tabela;
  return t == "supervisor" ? std::string("funcionario") : t;
}

}  // namespace

Tfrmconsulta::Tfrmconsulta(QWidget* owner)
    : RecordFormWindow(owner, TConsulta::kForm, "Consulta"), ctl_(std::make_unique<TConsulta>()) {
  // The catalogue edits no record: of the base's record actions it keeps none.
  QToolBar* tb = barraRegistro();
  tb->clear();
  tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tb->setIconSize(QSize(32, 32));
  for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) delete a;
  actGerar_ = new QAction(QStringLiteral("Gerar"), this);
  actGerar_->setObjectName("actGerar");
  actGerar_->setToolTip(QStringLiteral("Gerar"));
  actGerar_->setEnabled(false);
  actfechar_ = new QAction(QStringLiteral("Fechar"), this);
  actfechar_->setObjectName("actfechar");
  actfechar_->setToolTip(QStringLiteral("Fechar"));
  actfechar_->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
  actfechar_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  for (QAction* a : {actGerar_, actfechar_}) {
    addAction(a);
    tb->addAction(a);
  }
  connect(actGerar_, &QAction::triggered, this, [this] { actGerarExecute(); });
  connect(actfechar_, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] { app::TControllerMain::LogSiteAction(TConsulta::kForm, "actfechar"); });
    close();
  });
  setAttribute(Qt::WA_DeleteOnClose);

  auto* divisor = new QSplitter(this);
  raiz()->addWidget(divisor, 1);
  trv_ = new QTreeWidget(divisor);
  trv_->setObjectName("trv");
  trv_->setHeaderHidden(true);
  trv_->setSelectionBehavior(QAbstractItemView::SelectRows);
  trv_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  trv_->setMinimumWidth(320);

  auto* direita = new QWidget(divisor);
  auto* v = new QVBoxLayout(direita);
  pnl_ = new QLabel(QStringLiteral("Consulta"), direita);
  pnl_->setObjectName("pnl");
  QFont fonte = pnl_->font();
  fonte.setBold(true);
  fonte.setItalic(true);
  pnl_->setFont(fonte);
  v->addWidget(pnl_);

  auto* datas = new QWidget(direita);
  datas->setObjectName("pnldatas");
  auto* g = new QGridLayout(datas);
  int linha = 0;
  for (const filtros::ParData& p : filtros::Pares()) {
    auto* rotulo = new QLabel(QString::fromUtf8(p.rotulo), datas);
    auto* ate = new QLabel(QStringLiteral("&Até"), datas);
    QDateEdit* i = editorData(p.edti, datas);
    QDateEdit* f = editorData(p.edtf, datas);
    rotulo->setBuddy(i);
    ate->setBuddy(f);
    g->addWidget(rotulo, linha, 0);
    g->addWidget(i, linha, 1);
    g->addWidget(ate, linha, 2);
    g->addWidget(f, linha, 3);
    ++linha;
    datas_[p.edti] = i;
    datas_[p.edtf] = f;
    pares_[p.filtro] = {rotulo, i, ate, f};
    if (std::string(p.filtro) == "data") {
      lbldti_ = rotulo;
      lbldtf_ = ate;
    }
    for (QWidget* w : pares_[p.filtro]) w->setVisible(false);
  }
  auto* lblquebra = new QLabel(QStringLiteral("Quebra"), datas);
  cbxquebra_ = new QComboBox(datas);
  cbxquebra_->setObjectName("cbxquebra");
  cbxquebra_->addItems({QStringLiteral("Cliente"), QStringLiteral("Etapa"), QStringLiteral("Status")});
  lblquebra->setBuddy(cbxquebra_);
  g->addWidget(lblquebra, linha, 0);
  g->addWidget(cbxquebra_, linha, 1);
  lblquebra->setVisible(false);
  cbxquebra_->setVisible(false);
  g->setColumnStretch(4, 1);
  v->addWidget(datas);

  QTabWidget* pgc = criarPaginas();
  v->addWidget(pgc, 1);
  for (const filtros::Aba& a : filtros::Abas()) {
    // A tab whose table is not in this database is not offered.
    if (*a.tabela && !ui::view::registro::tabelaExiste(busca(a))) continue;
    auto* pagina = new QWidget(pgc);
    pagina->setObjectName(q(std::string("tbs") + a.filtro));
    auto* pv = new QVBoxLayout(pagina);
    auto* lista = new ui::view::CriterioLista(a.filtro, *a.tabela ? busca(a) : std::string(), true, pagina);
    pv->addWidget(lista);
    if (std::string(a.filtro) == "cliente") {
      ckbclienteinversa_ = new QCheckBox(QStringLiteral("Seleção inversa"), pagina);
      ckbclienteinversa_->setObjectName("ckbclienteinversa");
      pv->addWidget(ckbclienteinversa_);
    } else if (std::string(a.filtro) == "produto") {
      ckbprodutoinversa_ = new QCheckBox(QStringLiteral("Seleção inversa"), pagina);
      ckbprodutoinversa_->setObjectName("ckbprodutoinversa");
      pv->addWidget(ckbprodutoinversa_);
    }
    pgc->addTab(pagina, QString::fromUtf8(a.caption));
    abas_[a.filtro] = lista;
    paginas_[a.filtro] = pagina;
    pgc->setTabVisible(pgc->count() - 1, false);
  }
  pgc->setVisible(false);

  ctl_->focar = [this](const std::string& controle) {
    if (auto it = paginas_.find(controle); it != paginas_.end()) {
      paginas()->setCurrentWidget(it->second);
    } else if (QDateEdit* d = data(controle)) {
      d->setFocus();
    }
  };

  for (const arvore::No& r : ctl_->CarregarArvore()) preencher(nullptr, trv_, r);
  // The second node in display order is opened with everything below it.
  if (trv_->topLevelItemCount() > 0) {
    QTreeWidgetItem* primeiro = trv_->topLevelItem(0);
    QTreeWidgetItem* segundo = primeiro->childCount() > 0 ? primeiro->child(0) : trv_->topLevelItem(1);
    if (segundo) segundo->setExpanded(true), trv_->expandItem(segundo);
    if (segundo) for (QTreeWidgetItem* p = segundo->parent(); p; p = p->parent()) p->setExpanded(true);
  }
  connect(trv_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual, QTreeWidgetItem*) {
    if (atual) trvChange(atual);
  });
  connect(trv_, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (QTreeWidgetItem* i = trv_->currentItem()) i->setExpanded(true);
  });
  resize(1000, 640);
}

Tfrmconsulta::~Tfrmconsulta() = default;

ui::view::CriterioLista* Tfrmconsulta::aba(const std::string& filtro) const {
  auto it = abas_.find(filtro);
  return it == abas_.end() ? nullptr : it->second;
}

QDateEdit* Tfrmconsulta::data(const std::string& nome) const {
  auto it = datas_.find(nome);
  return it == datas_.end() ? nullptr : it->second;
}

std::vector<std::string> Tfrmconsulta::abasVisiveis() const { return visiveis_; }

std::vector<std::string> Tfrmconsulta::caminho(QTreeWidgetItem* item) const {
  std::vector<std::string> c;
  for (QTreeWidgetItem* i = item; i; i = i->parent()) c.insert(c.begin(), i->text(0).toStdString());
  return c;
}

bool Tfrmconsulta::escolher(const std::vector<std::string>& caminho) {
  QTreeWidgetItem* atual = nullptr;
  for (std::size_t n = 0; n < caminho.size(); ++n) {
    QTreeWidgetItem* achado = nullptr;
    const int total = atual ? atual->childCount() : trv_->topLevelItemCount();
    for (int i = 0; i < total && !achado; ++i) {
      QTreeWidgetItem* c = atual ? atual->child(i) : trv_->topLevelItem(i);
      if (c->text(0).toStdString() == caminho[n]) achado = c;
    }
    if (!achado) return false;
    atual = achado;
  }
  if (!atual) return false;
  trv_->setCurrentItem(atual);
  return true;
}

void Tfrmconsulta::trvChange(QTreeWidgetItem* item) {
  ui::view::acao(this, [&] {
    const TConsulta::Escolha e = ctl_->Escolher(caminho(item));
    pnl_->setText(q(e.cabecalho));
    // A root keeps its filters; "Gerar" follows the node.
    actGerar_->setEnabled(e.gerar);
    for (auto& [filtro, controles] : pares_)
      for (QWidget* w : controles) w->setVisible(false);
    for (const std::string& p : e.visiveis.pares)
      for (QWidget* w : pares_[p]) mostrarCampo(w, true);
    lbldti_->setText(q(e.visiveis.rotuloInicial));
    lbldtf_->setText(e.visiveis.rotuloFinal.empty() ? QString() : QStringLiteral("&Até"));
    paresVisiveis_ = e.visiveis.pares;
    mostrarCampo(cbxquebra_, e.visiveis.quebra);
    QTabWidget* pgc = paginas();
    pgc->setVisible(false);
    visiveis_.clear();
    for (auto& [filtro, pagina] : paginas_) pgc->setTabVisible(pgc->indexOf(pagina), false);
    for (const std::string& f : e.visiveis.abas) {
      auto it = paginas_.find(f);
      if (it == paginas_.end()) continue;
      paginaVisivel(pgc->tabText(pgc->indexOf(it->second)).toStdString(), true);
      if (pgc->isTabVisible(pgc->indexOf(it->second))) visiveis_.push_back(f);
    }
    if (!visiveis_.empty()) {
      pgc->setCurrentWidget(paginas_[visiveis_.front()]);
      pgc->setVisible(true);
    }
  });
}

void Tfrmconsulta::lerTela() {
  TConsulta& c = *ctl_;
  // Only the filters on screen restrict: the tabs shown, the pairs shown.
  c.LimparListas();
  for (const std::string& f : visiveis_) {
    std::vector<std::string> itens;
    for (const auto& i : abas_[f]->lista().itens) itens.push_back(i.codigo);
    c.DefinirLista(f, itens);
  }
  c.estado.datas.clear();
  for (const filtros::ParData& p : filtros::Pares())
    if (std::find(paresVisiveis_.begin(), paresVisiveis_.end(), p.filtro) != paresVisiveis_.end())
      c.estado.datas[p.filtro] = Periodo{lerData(data(p.edti)), lerData(data(p.edtf))};
  c.estado.clienteinversa = ckbclienteinversa_ && ckbclienteinversa_->isChecked() &&
                            std::find(visiveis_.begin(), visiveis_.end(), "cliente") != visiveis_.end();
  c.estado.quebra = cbxquebra_->currentText().toStdString();
}

void Tfrmconsulta::actGerarExecute() {
  QTreeWidgetItem* item = trv_->currentItem();
  if (!item || !actGerar_->isEnabled()) return;
  focusNextChild();
  const std::vector<std::string> c = caminho(item);
  ui::view::mudarcontroles(this, false);
  ui::view::acao(this, [&] {
    lerTela();
    ctl_->Gerar(c);
  });
  ui::view::mudarcontroles(this, true);
  trv_->setCurrentItem(item);
}

void registerForms() {
  funcoes::registrarRotinasCadastro();
  app::view::registerModuleForm("actConsulta", [](QWidget* owner) -> QWidget* { return new Tfrmconsulta(owner); });
}

}  // namespace orvane::reports::view
