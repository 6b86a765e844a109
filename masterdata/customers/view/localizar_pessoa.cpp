#include "masterdata/customers/view/localizar_pessoa.h"

#include <map>

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/rotina/tipo.h"
#include "core/text.h"
#include "masterdata/customers/controller/localizar_cliente.h"
#include "masterdata/customers/view/dialogos_cliente.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "persistence/model/main.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

std::map<std::string, TfrmLocalizarPessoa*>& instancias() {
  static std::map<std::string, TfrmLocalizarPessoa*> m;
  return m;
}
std::map<std::string, TfrmLocalizarPessoa::NovoPessoa>& novos() {
  static std::map<std::string, TfrmLocalizarPessoa::NovoPessoa> m;
  return m;
}

QString qs(const char* s) { return QString::fromUtf8(s); }

QPushButton* botao(const char* nome, const char* texto, QWidget* pai) {
  auto* b = new QPushButton(qs(texto), pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

std::int64_t numero(const QLineEdit* e) {
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 18) return 0;
  return core::parseInt64(t);
}

// A text criterion that turns what is typed into upper case.
QLineEdit* maiusculo(const char* nome, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    const QString up = t.toUpper();
    if (up == t) return;
    const int pos = e->cursorPosition();
    e->setText(up);
    e->setCursorPosition(pos);
  });
  return e;
}

// An edit mask of the kind "999.999.999-99;1;_" as a Qt input mask.
QString mascara(const std::string& m) { return QString::fromStdString(m.substr(0, m.find(';'))) + ";_"; }

// A masked text as the filter builders read it: unfilled places are blanks.
std::string textoMascarado(const QLineEdit* e) {
  return e->displayText().replace(QChar('_'), QChar(' ')).toStdString();
}

// A date criterion that may stay empty (its lowest date shows as nothing).
QDateEdit* dataCampo(const char* nome, QWidget* pai) {
  auto* d = new QDateEdit(pai);
  d->setObjectName(nome);
  d->setDisplayFormat("dd/MM/yyyy");
  d->setCalendarPopup(true);
  d->setMinimumDate(QDate(1899, 12, 30));
  d->setSpecialValueText(" ");
  d->setDate(d->minimumDate());
  return d;
}

QRadioButton* opcao(QButtonGroup* g, const char* nome, const char* texto, QWidget* pai) {
  auto* r = new QRadioButton(qs(texto), pai);
  r->setObjectName(nome);
  g->addButton(r);
  return r;
}

// "Início" / "Qualquer parte" of a name criterion, "Qualquer parte" at start.
QGroupBox* inicioQualquer(const char* nome, QWidget* pai) {
  auto* box = new QGroupBox(pai);
  box->setObjectName(nome);
  auto* l = new QHBoxLayout(box);
  auto* g = new QButtonGroup(box);
  l->addWidget(opcao(g, (std::string(nome) + "0").c_str(), "Início", box));
  QRadioButton* q = opcao(g, (std::string(nome) + "1").c_str(), "Qualquer parte", box);
  l->addWidget(q);
  q->setChecked(true);
  return box;
}

widgets::Column coluna(const char* campo, const char* caption, bool visivel = true, const char* nome = "") {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  c.name = nome;
  c.visible = visivel;
  return c;
}

}  // namespace

TfrmLocalizarPessoa::TfrmLocalizarPessoa(const std::string& tabela, QWidget* parent)
    : QDialog(parent), tabela_(tabela), cliente_(tabela == "cliente") {
  setObjectName(cliente_ ? "frmLocalizarcliente" : "frmLocalizarFornecedor");
  setWindowTitle(cliente_ ? "Localizar Cliente" : "Localizar Fornecedor");
  fnmpesquisa_ = cliente_ ? "nmcliente" : "nmfornecedor";
  db::Connection& con = persistence::session().confire();
  fqry_ = std::make_unique<db::Query>(con);
  fqryt_ = std::make_unique<db::Query>(con);

  paginas_ = new QTabWidget(this);
  paginas_->setObjectName("pgc");
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(paginas_);

  // ---- "Simples"
  auto* simples = new QWidget(paginas_);
  simples->setObjectName("tbsSimples");
  auto* ls = new QVBoxLayout(simples);
  auto* topo = new QHBoxLayout;
  auto* lbl = new QLabel("&Nome", simples);
  edtNome_ = maiusculo("edtNome", simples);
  lbl->setBuddy(edtNome_);
  topo->addWidget(lbl);
  topo->addWidget(edtNome_, 1);
  auto* opcoes = new QButtonGroup(simples);
  inicio_ = opcao(opcoes, "rdgopcoes0", cliente_ ? "&Início" : "&Início do campo", simples);
  qualquer_ = opcao(opcoes, "rdgopcoes1", cliente_ ? "&Qualquer parte" : "&Qualquer parte do campo", simples);
  qualquer_->setChecked(true);
  topo->addWidget(inicio_);
  topo->addWidget(qualquer_);
  auto* colunaBusca = new QButtonGroup(simples);
  nomeFantasia_ = opcao(colunaBusca, "rdgnmpesquisa0", "Nome Fantasia", simples);
  razaoSocial_ = opcao(colunaBusca, "rdgnmpesquisa1", "Razao Social", simples);
  nomeFantasia_->setChecked(true);
  topo->addWidget(nomeFantasia_);
  topo->addWidget(razaoSocial_);
  ls->addLayout(topo);
  grd_ = new widgets::DataGrid(*fqry_, simples);
  grd_->setObjectName("grd");
  grd_->setReadOnly(true);
  grd_->setGroupBoxVisible(false);
  QToolBar* barraSimples = barra(grd_, "", simples);
  ls->addWidget(barraSimples);
  ls->addWidget(grd_, 1);
  ls->addWidget(ui::view::Navegador(*grd_, simples, "navsimples"));
  auto* bs = new QHBoxLayout;
  btnNovo_ = botao("btnnovo", "&Novo", simples);
  btnOk_ = botao(cliente_ ? "btnOk" : "btnok", "&Ok", simples);
  auto* btnCancelar = botao(cliente_ ? "btnCancelar" : "btncancelar", "&Cancelar", simples);
  btnOk_->setDefault(true);
  bs->addWidget(btnNovo_);
  bs->addStretch(1);
  bs->addWidget(btnOk_);
  bs->addWidget(btnCancelar);
  ls->addLayout(bs);
  paginas_->addTab(simples, "Simples");

  // "Opções": the files of the current "Simples" row and, for customers, its
  // financial figures.
  auto* menu = new QMenu(this);
  menu->setObjectName("pmopcoes");
  auto* actarquivo = new QAction(qs("Arquivo(s)"), this);
  actarquivo->setObjectName("actarquivo");
  menu->addAction(actarquivo);
  connect(actarquivo, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (!fqry_->active() || fqry_->isEmpty()) return;
      ui::view::Tfrmdlgarquivo::Executar(tabela_, fqry_->field(cliente_ ? "cdcliente" : "cdfornecedor").asString(),
                                         "arquivo");
    });
  });
  if (cliente_) {
    auto* actfinanceiro = new QAction(qs("Estatística Financeira "), this);
    actfinanceiro->setObjectName("actestatisticafinanceira");
    actfinanceiro->setShortcut(QKeySequence("Ctrl+E"));
    actfinanceiro->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actfinanceiro);
    menu->addAction(actfinanceiro);
    connect(actfinanceiro, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        if (!fqry_->active() || fqry_->isEmpty() || fqry_->field("cdcliente").isNull()) return;
        dlgclientefinanceiro(fqry_->field("cdcliente").asInt64(), this);
      });
    });
  }
  auto* actopcoes = new QAction(qs("Opções"), this);
  actopcoes->setObjectName("actopcoes");
  actopcoes->setMenu(menu);
  barraSimples->addAction(actopcoes);
  if (auto* b = qobject_cast<QToolButton*>(barraSimples->widgetForAction(actopcoes)))
    b->setPopupMode(QToolButton::InstantPopup);

  // ---- "Normal"
  auto* normal = new QWidget(paginas_);
  normal->setObjectName("tbsNormal");
  auto* ln = new QVBoxLayout(normal);
  if (cliente_) criarNormalCliente(normal);
  else criarNormalFornecedor(normal);
  auto* btnFind = botao("btnFind", "&Localizar", normal);
  ln->addWidget(btnFind);
  grdt_ = new widgets::DataGrid(*fqryt_, normal);
  grdt_->setObjectName("grdt");
  grdt_->setReadOnly(true);
  grdt_->setGroupBoxVisible(false);
  ln->addWidget(barra(grdt_, "n", normal));
  ln->addWidget(grdt_, 1);
  ln->addWidget(ui::view::Navegador(*grdt_, normal, "navnormal"));
  auto* bn = new QHBoxLayout;
  btnNovot_ = botao("btnnovot", "&Novo", normal);
  btnOkt_ = botao("btnOkt", "&Ok", normal);
  btnOkt_->setDefault(true);
  auto* btnCancelart = botao("btnCancelart", "&Cancelar", normal);
  bn->addWidget(btnNovot_);
  bn->addStretch(1);
  bn->addWidget(btnOkt_);
  bn->addWidget(btnCancelart);
  ln->addLayout(bn);
  paginas_->addTab(normal, "Normal");

  for (widgets::DataGrid* g : {grd_, grdt_}) {
    g->setInteraction(persistence::hasSession() ? &persistence::session().interaction() : nullptr);
    ui::view::LigarExportacao(*g);
  }
  grd_->setFooterVisible(ui::TRegistro::SetQueryLocalizar(*fqry_, true).rodape);
  grdt_->setFooterVisible(ui::TRegistro::SetQueryLocalizar(*fqryt_, true).rodape);

  tmrnome_ = new QTimer(this);
  tmrnome_->setObjectName("tmrnome");
  tmrnome_->setSingleShot(true);
  tmrnome_->setInterval(500);
  connect(tmrnome_, &QTimer::timeout, this, [this] { ui::view::acao(this, [this] { consultarSimples(); }); });
  connect(edtNome_, &QLineEdit::textEdited, this, [this] { reiniciarTimer(); });
  for (QRadioButton* r : {inicio_, qualquer_})
    connect(r, &QRadioButton::clicked, this, [this] {
      reiniciarTimer();
      edtNome_->setFocus();
    });
  connect(nomeFantasia_, &QRadioButton::clicked, this, [this] { colunaPesquisa(); });
  connect(razaoSocial_, &QRadioButton::clicked, this, [this] { colunaPesquisa(); });
  connect(btnFind, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { localizarNormal(); }); });
  connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnOkt_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnCancelart, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnNovo_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { novo(); }); });
  connect(btnNovot_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { novo(); }); });
  connect(grd_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    if (btnOk_->isEnabled()) accept();
  });
  connect(grdt_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    if (btnOkt_->isEnabled()) accept();
  });
  btnOk_->setEnabled(false);
  btnOkt_->setEnabled(false);

  // Every key reaches the form first (arrows move the active list, F8 and
  // Esc); criteria take the entry and exit colours.
  for (QWidget* w : findChildren<QWidget*>()) {
    w->installEventFilter(this);
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w))
      if (!grd_->isAncestorOf(w) && !grdt_->isAncestorOf(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
          !qobject_cast<QDateEdit*>(w->parentWidget()))
        widgets::installFocusColors(w);
  }
  resize(960, 600);
}

TfrmLocalizarPessoa::~TfrmLocalizarPessoa() {
  // The controls go while the lists they show and watch still exist.
  for (QWidget* w : findChildren<QWidget*>()) w->removeEventFilter(this);
  delete paginas_;
  auto& m = instancias();
  auto it = m.find(tabela_);
  if (it != m.end() && it->second == this) m.erase(it);
}

// ---------------------------------------------------------------- building

QToolBar* TfrmLocalizarPessoa::barra(widgets::DataGrid* grade, const char* sufixo, QWidget* pai) {
  auto* tb = new QToolBar(pai);
  tb->setObjectName(QString("bar") + sufixo);
  auto nome = [&](const char* n) { return QString(n) + sufixo; };
  QAction* filtro = tb->addAction("Filtro");
  filtro->setObjectName(nome("actfiltro"));
  filtro->setCheckable(true);
  QAction* agrupar = tb->addAction("Agrupar");
  agrupar->setObjectName(nome("actagrupar"));
  agrupar->setCheckable(true);
  QAction* excel = tb->addAction("Excel");
  excel->setObjectName(nome("actexcel"));
  QAction* limpar = tb->addAction(qs("Limpar Critério"));
  limpar->setObjectName(nome("actlimparcriterio"));
  connect(filtro, &QAction::toggled, grade, [grade](bool on) { grade->setFilterRowVisible(on); });
  connect(agrupar, &QAction::toggled, grade, [grade](bool on) { grade->setGroupBoxVisible(on); });
  connect(excel, &QAction::triggered, this, [this, grade] { ui::view::acao(this, [grade] { ui::view::ExportarGradeExcel(*grade); }); });
  connect(limpar, &QAction::triggered, this, [this] { limparCriterio(); });
  return tb;
}

QComboBox* TfrmLocalizarPessoa::lookup(const char* nome, const std::string& tabela, const std::string& campo,
                                       QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  c->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  lookups_.push_back({c, tabela, campo});
  preencher(lookups_.back());
  return c;
}

// The items of a lookup combo from the main data module's list of its table
// (as that list is filtered), keeping the chosen code when it is still there.
void TfrmLocalizarPessoa::preencher(const Lookup& l) {
  const qlonglong atual = l.combo->currentData().toLongLong();
  l.combo->blockSignals(true);
  l.combo->clear();
  l.combo->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  if (ui::view::registro::tabelaExiste(l.tabela) && persistence::hasDtmmain()) {
    db::Query& q = persistence::dtmmain().RetornarDataSourceTabela(l.tabela);
    if (l.tabela == "municipio") municipios_ = &q;
    const std::string cd = "cd" + l.tabela;
    const std::string nm = q.hasField(l.campo) ? l.campo : "nm" + l.tabela;
    if (q.active() && q.hasField(cd) && q.hasField(nm)) {
      db::DatasetPositionGuard guarda(q);
      for (q.first(); !q.eof(); q.next())
        if (!q.field(cd).isNull())
          l.combo->addItem(QString::fromStdString(q.field(nm).asString()),
                           QVariant::fromValue<qlonglong>(q.field(cd).asInt64()));
    }
  }
  if (l.tabela == "indiedest" && !ui::view::registro::tabelaExiste(l.tabela)) {
    // Without the table, the indicator's three values.
    const std::pair<qlonglong, const char*> itens[] = {
        {1, "1 - CONTRIBUINTE"}, {2, "2 - CONTRIBUINTE ISENTO"}, {9, "9 - NÃO CONTRIBUINTE"}};
    for (const auto& [cd, nm] : itens) l.combo->addItem(qs(nm), QVariant::fromValue<qlonglong>(cd));
  }
  const int i = l.combo->findData(QVariant::fromValue<qlonglong>(atual));
  l.combo->setCurrentIndex(i < 0 ? 0 : i);
  l.combo->blockSignals(false);
}

void TfrmLocalizarPessoa::criarNormalCliente(QWidget* normal) {
  auto* ln = static_cast<QVBoxLayout*>(normal->layout());
  auto* topo = new QGridLayout;
  auto par = [&](QGridLayout* g, int linha, int col, const char* rotulo, QWidget* w, const char* nomeRotulo = nullptr) {
    auto* l = new QLabel(qs(rotulo), w->parentWidget());
    if (nomeRotulo) l->setObjectName(nomeRotulo);
    l->setBuddy(w);
    g->addWidget(l, linha, col);
    g->addWidget(w, linha, col + 1);
    return l;
  };
  par(topo, 0, 0, "No&me", maiusculo("edtNmcliente", normal));
  topo->addWidget(inicioQualquer("rdgnome", normal), 0, 2);
  par(topo, 1, 0, "&Rz Social", maiusculo("edtrzsocial", normal));
  topo->addWidget(inicioQualquer("rdgrzsocial", normal), 1, 2);
  ln->addLayout(topo);

  auto* pgc = new QTabWidget(normal);
  pgc->setObjectName("pgccriterio");
  auto pagina = [&](const char* nome, const char* titulo) {
    auto* w = new QWidget(pgc);
    w->setObjectName(nome);
    pgc->addTab(w, qs(titulo));
    return new QGridLayout(w);
  };

  QGridLayout* e = pagina("tbsendereco", "Endereço");
  QWidget* pe = e->parentWidget();
  cbxTpPessoa_ = new QComboBox(pe);
  cbxTpPessoa_->setObjectName("cbxTpPessoa");
  cbxTpPessoa_->addItems({qs("Física"), qs("Jurídica")});
  cbxTpPessoa_->setCurrentIndex(-1);
  par(e, 0, 0, "&Pessoa", cbxTpPessoa_);
  edtnucnpjcpf_ = new QLineEdit(pe);
  edtnucnpjcpf_->setObjectName("edtnucnpjcpf");
  edtnucnpjcpf_->setInputMask(mascara("999.999.999-99;1;_"));
  lblnucnpjcpf_ = par(e, 0, 2, "CNP&J", edtnucnpjcpf_, "lblnucnpjcpf");
  lblnucnpjcpf_->hide();
  edtnucnpjcpf_->hide();
  par(e, 1, 0, "&Endereço", maiusculo("edtDsEndereco", pe));
  par(e, 1, 2, "&Bairro", maiusculo("edtNmBairro", pe));
  auto* fone = new QLineEdit(pe);
  fone->setObjectName("edtnufone1");
  fone->setInputMask(mascara("(99)9999-9999;1;_"));
  par(e, 2, 0, "Fone", fone);
  par(e, 2, 2, "Insc Est", maiusculo("edtnuinscest", pe));
  par(e, 3, 0, "UF", lookup("cbxcduf", "uf", "sguf", pe));
  par(e, 3, 2, "Município", lookup("cbxcdmunicipio", "municipio", "nmmunicipio", pe));
  par(e, 4, 0, "Indic IE", lookup("cbxcdindiedest", "indiedest", "nmindiedest", pe));

  QGridLayout* d = pagina("tbsdatas", "Datas");
  QWidget* pd = d->parentWidget();
  const char* datas[][3] = {{"Nascimento", "edtdtnascimentoi", "edtdtnascimentof"},
                            {"Cadastro", "edtdtcadastroi", "edtdtcadastrof"},
                            {"Sócio", "edtdtcadastrosocioi", "edtdtcadastrosociof"},
                            {"Consulta SPC", "edtdtconsultaspci", "edtdtconsultaspcf"},
                            {"Desfiliação", "edtDTDESFILIACAOi", "edtDTDESFILIACAOf"}};
  int linha = 0;
  for (const auto& p : datas) {
    par(d, linha, 0, p[0], dataCampo(p[1], pd));
    par(d, linha, 2, "Entre", dataCampo(p[2], pd));
    ++linha;
  }

  QGridLayout* o = pagina("tbsoutras", "Outras");
  QWidget* po = o->parentWidget();
  par(o, 0, 0, "Status", lookup("cbxcdstcliente", "stcliente", "nmstcliente", po));
  par(o, 0, 2, "Repres.", lookup("cbxcdrepresentante", "representante", "nmrepresentante", po), "lblrepresentante");
  par(o, 1, 0, "Ramo", lookup("cbxcdrmatividade", "rmatividade", "nmrmatividade", po), "lblrmatividade");
  par(o, 1, 2, "Tipo", lookup("cbxcdtpcliente", "tpcliente", "nmtpcliente", po), "lbltpcliente");
  par(o, 2, 0, "Mensal", lookup("cbxcdtpclientemensalidade", "tpclientemensalidade", "nmtpclientemensalidade", po),
      "lbltpclientemensalidade");
  par(o, 2, 2, "Contrato", lookup("cbxcdcontrato", "contrato", "nmcontrato", po));
  par(o, 3, 0, "Tp Compra", lookup("cbxCDTPCLIENTECOMPRA", "tpclientecompra", "nmtpclientecompra", po));

  QGridLayout* f = pagina("tbsfaixa", "Faixa");
  QWidget* pf = f->parentWidget();
  auto* validador = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,18}"), pf);
  for (const char* n : {"edtcdclientei", "edtcdclientef"}) {
    auto* c = new QLineEdit(pf);
    c->setObjectName(n);
    c->setValidator(validador);
  }
  par(f, 0, 0, "Cd. Cliente", findChild<QLineEdit*>("edtcdclientei"));
  par(f, 0, 2, "Até", findChild<QLineEdit*>("edtcdclientef"));
  ln->addWidget(pgc);

  // What the company does not use stays out of sight.
  mostrar("lblrepresentante", pessoa::opcaoSim("borepresentante"));
  mostrar("cbxcdrepresentante", pessoa::opcaoSim("borepresentante"));
  mostrar("lblrmatividade", pessoa::opcaoSim("boclientermatividade"));
  mostrar("cbxcdrmatividade", pessoa::opcaoSim("boclientermatividade"));
  mostrar("lbltpcliente", pessoa::opcaoSim("boclientetpcliente"));
  mostrar("cbxcdtpcliente", pessoa::opcaoSim("boclientetpcliente"));
  mostrar("lbltpclientemensalidade", pessoa::opcaoSim("boclientemensalidade"));
  mostrar("cbxcdtpclientemensalidade", pessoa::opcaoSim("boclientemensalidade"));
  if (!pessoa::opcaoSim("bocodigocontabil")) colunasOcultas_.push_back("NUCNTCONTABIL");
  if (!pessoa::opcaoSim("boclientetpcliente")) colunasOcultas_.push_back("NMTPCLIENTE");
  if (!pessoa::opcaoSim("boclientemensalidade")) colunasOcultas_.push_back("NMTPCLIENTEMENSALIDADE");
  if (!pessoa::opcaoSim("bocontrato")) colunasOcultas_.push_back("NMCONTRATO");

  connect(cbxTpPessoa_, &QComboBox::currentIndexChanged, this, [this] { tipoPessoa(); });
}

void TfrmLocalizarPessoa::criarNormalFornecedor(QWidget* normal) {
  auto* ln = static_cast<QVBoxLayout*>(normal->layout());
  auto* g = new QGridLayout;
  auto par = [&](int linha, int col, const char* rotulo, QWidget* w, const char* nomeRotulo = nullptr) {
    auto* l = new QLabel(qs(rotulo), normal);
    if (nomeRotulo) l->setObjectName(nomeRotulo);
    l->setBuddy(w);
    g->addWidget(l, linha, col);
    g->addWidget(w, linha, col + 1);
    return l;
  };
  par(0, 0, "N&ome", maiusculo("edtNmfornecedor", normal));
  par(0, 2, "&Rz Social", maiusculo("edtRzSocial", normal));
  par(1, 0, "&Endereço", maiusculo("edtDsEndereco", normal));
  par(1, 2, "&Bairro", maiusculo("edtNmBairro", normal));
  cbxTpPessoa_ = new QComboBox(normal);
  cbxTpPessoa_->setObjectName("cbxTpPessoa");
  cbxTpPessoa_->addItems({qs("Física"), qs("Jurídica")});
  cbxTpPessoa_->setCurrentIndex(-1);
  par(2, 0, "&Pessoa", cbxTpPessoa_);
  edtnucnpjcpf_ = new QLineEdit(normal);
  edtnucnpjcpf_->setObjectName("edtnucnpjcpf");
  edtnucnpjcpf_->setInputMask(mascara("999.999.999-99;1;_"));
  lblnucnpjcpf_ = par(2, 2, "CNP&J", edtnucnpjcpf_, "lblnucnpjcpf");
  lblnucnpjcpf_->hide();
  edtnucnpjcpf_->hide();
  par(3, 0, "UF", lookup("cbxcduf", "uf", "nmuf", normal));
  par(3, 2, "Município", lookup("cbxcdmunicipio", "municipio", "nmmunicipio", normal));
  auto* fone = new QLineEdit(normal);
  fone->setObjectName("edtnufone1");
  fone->setInputMask(mascara("(99)9999-9999;1;_"));
  par(4, 0, "Fone", fone);
  par(4, 2, "Tp Fornecimento", lookup("cbxcdtpfornecimento", "tpfornecimento", "nmtpfornecimento", normal));
  par(5, 0, "Classific. IQF", lookup("cbxcdclfornecedor", "clfornecedor", "nmclfornecedor", normal),
      "lblclfornecedor");
  par(5, 2, "Tipo", lookup("cbxCDTPFORNECEDOR", "tpfornecedor", "nmtpfornecedor", normal));
  par(6, 0, "Cadastro", dataCampo("edtdtcadastroi", normal));
  par(6, 2, "Entre", dataCampo("edtdtcadastrof", normal));
  auto* critico = new QGroupBox(qs("Crítico para Compra"), normal);
  critico->setObjectName("rdgcritico");
  auto* lc = new QHBoxLayout(critico);
  auto* grupo = new QButtonGroup(critico);
  lc->addWidget(opcao(grupo, "rdgcritico0", "Sim", critico));
  lc->addWidget(opcao(grupo, "rdgcritico1", "Não", critico));
  QRadioButton* todas = opcao(grupo, "rdgcritico2", "Todas", critico);
  lc->addWidget(todas);
  todas->setChecked(true);
  g->addWidget(critico, 7, 0, 1, 4);
  ln->addLayout(g);

  const bool iqf = pessoa::opcaoSim("bofornecedoriqf");
  mostrar("rdgcritico", iqf);
  mostrar("lblclfornecedor", iqf);
  mostrar("cbxcdclfornecedor", iqf);
  if (!pessoa::opcaoSim("bocodigocontabil")) colunasOcultas_.push_back("NUCNTCONTABIL");

  connect(cbxTpPessoa_, &QComboBox::currentIndexChanged, this, [this] { tipoPessoa(); });
}

void TfrmLocalizarPessoa::mostrar(const char* nome, bool visivel) {
  if (auto* w = findChild<QWidget*>(nome)) w->setVisible(visivel);
}

void TfrmLocalizarPessoa::colunasNormal() {
  if (colunasNormal_) return;
  colunasNormal_ = true;
  std::vector<widgets::Column> cols;
  if (cliente_) {
    cols = {coluna("CDCLIENTE", "Código"),       coluna("NMCLIENTE", "Nome"),
            coluna("RZSOCIAL", "Razão Social"),   coluna("NUFONE1", "Fone"),
            coluna("DSENDERECO", "Endereço"),     coluna("DSNUMERO", "Nº"),
            coluna("NMBAIRRO", "Bairro"),         coluna("NMMUNICIPIO", "Município"),
            coluna("SGUF", "UF"),                 coluna("NUCEP", "CEP"),
            coluna("TPPESSOA", "Tp Pessoa"),      coluna("NMSTCLIENTE", "Status"),
            coluna("NMRMATIVIDADE", "Ramo Atividade"), coluna("NUCOR", "Cor", false),
            coluna("NUCNPJ", "CNPJ"),             coluna("NUCPF", "CPF"),
            coluna("NUINSCEST", "Inscrição Estadual"), coluna("NMTPCLIENTE", "Tipo Cliente"),
            coluna("NMTPCLIENTEMENSALIDADE", "Tipo Mensalidade"), coluna("NMCONTRATO", "Contrato"),
            coluna("NUCNTCONTABIL", "Código Contábil"), coluna("EMAIL", "Email"),
            coluna("NMTPCLIENTECOMPRA", "Tp Compra")};
  } else {
    cols = {coluna("CDFORNECEDOR", "Código"),   coluna("NMFORNECEDOR", "Nome"),
            coluna("RZSOCIAL", "Razão Social"),  coluna("DSENDERECO", "Endereço"),
            coluna("DSNUMERO", "Nº"),            coluna("NMBAIRRO", "Bairro"),
            coluna("NMMUNICIPIO", "Município"),  coluna("SGUF", "UF"),
            coluna("NUCEP", "CEP"),              coluna("TPPESSOA", "Tp Pessoa"),
            coluna("NUCNPJ", "CNPJ"),            coluna("NUCPF", "CPF"),
            coluna("NUINSCEST", "Nº Inscrição Estadual"), coluna("NUCNTCONTABIL", "Conta Contábil"),
            coluna("DTCADASTRO", "Dt Cadastro")};
  }
  for (widgets::Column& c : cols)
    for (const std::string& o : colunasOcultas_)
      if (c.field == o) c.visible = false;
  grdt_->setColumns(cols);
}

// ---------------------------------------------------------------- instances

TfrmLocalizarPessoa& TfrmLocalizarPessoa::instancia(const std::string& tabela) {
  auto& m = instancias();
  auto it = m.find(tabela);
  if (it == m.end()) it = m.emplace(tabela, new TfrmLocalizarPessoa(tabela)).first;
  return *it->second;
}

void TfrmLocalizarPessoa::descartarInstancias() {
  auto copia = instancias();
  for (auto& [t, f] : copia) delete f;
  instancias().clear();
}

void TfrmLocalizarPessoa::setNovo(const std::string& tabela, NovoPessoa novo) { novos()[tabela] = std::move(novo); }

// ---------------------------------------------------------------- "Simples"

void TfrmLocalizarPessoa::reiniciarTimer() {
  tmrnome_->stop();
  tmrnome_->start();
}

void TfrmLocalizarPessoa::colunaPesquisa() {
  const bool nome = nomeFantasia_->isChecked();
  fnmpesquisa_ = nome ? (cliente_ ? "nmcliente" : "nmfornecedor") : "rzsocial";
  std::vector<widgets::Column> cols = grd_->columns();
  for (auto& c : cols)
    if (c.name == "nome") {
      c.field = core::upperAscii(fnmpesquisa_);
      c.caption = nome ? (cliente_ ? "Cliente" : "Fornecedor") : "Razao Social";
    }
  if (colunas_) grd_->setColumns(cols);
  reiniciarTimer();
}

void TfrmLocalizarPessoa::atualizarOk() { btnOk_->setEnabled(fqry_->active() && !fqry_->isEmpty()); }

void TfrmLocalizarPessoa::consultarSimples() {
  tmrnome_->stop();
  const std::string nome = edtNome_->text().toStdString();
  const bool contem = !inicio_->isChecked();
  const std::string sql = cliente_ ? TLocalizarClienteSql::ConsultaSimples(fnmpesquisa_, nome, contem)
                                   : TLocalizarFornecedorSql::ConsultaSimples(fnmpesquisa_, nome, contem);
  if (!sql.empty()) {
    fqry_->close();
    fqry_->setSql(sql);
    fqry_->open();
    if (!colunas_) {
      colunas_ = true;
      const std::string campo = core::upperAscii(fnmpesquisa_);
      const char* titulo = fnmpesquisa_ == "rzsocial" ? "Razao Social" : (cliente_ ? "Cliente" : "Fornecedor");
      if (cliente_)
        grd_->setColumns({coluna("CDCLIENTE", "Código"), coluna(campo.c_str(), titulo, true, "nome"),
                          coluna("NUCNPJCPF", "Documento"), coluna("NUFONE1", "Telefone"),
                          coluna("NMSTCLIENTE", "Status"), coluna("NMTPCLIENTE", "Tipo"), coluna("NUCOR", "", false),
                          coluna("NMINDIEDEST", "Indicador Inscrição Estadual"),
                          coluna("NMTPPESSOA", "Tipo de Pessoa"), coluna("NMMUNICIPIO", "Município"),
                          coluna("SGUF", "UF"), coluna("EMAIL", "")});
      else
        grd_->setColumns({coluna("CDFORNECEDOR", "Código"), coluna(campo.c_str(), titulo, true, "nome"),
                          coluna("NUCNPJCPF", "CNPJ/CPF"), coluna("NUFONE1", "Telefone"),
                          coluna("NMMUNICIPIO", "Município"), coluna("SGUF", "UF")});
    }
  }
  atualizarOk();
}

// ---------------------------------------------------------------- "Normal"

std::string TfrmLocalizarPessoa::textoCriterio(const char* nome) const {
  const auto* e = findChild<QLineEdit*>(nome);
  if (!e) return {};
  if (!e->inputMask().isEmpty()) return textoMascarado(e);
  return e->text().toUpper().toStdString();
}

std::string TfrmLocalizarPessoa::dataCriterio(const char* nome) const {
  const auto* d = findChild<QDateEdit*>(nome);
  if (!d || d->date() == d->minimumDate()) return {};
  return d->date().toString("dd/MM/yyyy").toStdString();
}

std::int64_t TfrmLocalizarPessoa::codigoCriterio(const char* nome) const {
  const auto* c = findChild<QComboBox*>(nome);
  return c ? c->currentData().toLongLong() : 0;
}

void TfrmLocalizarPessoa::tipoPessoa() {
  const QString t = cbxTpPessoa_->currentText();
  const bool fisica = cbxTpPessoa_->currentIndex() == 0, juridica = cbxTpPessoa_->currentIndex() == 1;
  lblnucnpjcpf_->setVisible(fisica || juridica);
  edtnucnpjcpf_->setVisible(fisica || juridica);
  if (!fisica && !juridica) return;
  lblnucnpjcpf_->setText(fisica ? "CPF" : "CNPJ");
  edtnucnpjcpf_->setInputMask(mascara(app::MascaraCPFCNPJ(fisica ? "CPF" : "CNPJ")));
}

void TfrmLocalizarPessoa::filtrarMunicipios() {
  if (!municipios_) return;
  persistence::Tdtmmain::Municipio_Filtro_(codigoCriterio("cbxcduf"), *municipios_);
  for (const Lookup& l : lookups_)
    if (l.tabela == "municipio") preencher(l);
}

void TfrmLocalizarPessoa::localizarNormal() {
  // The criteria both searches share, under the same control names.
  const std::string tppessoa = cbxTpPessoa_->currentIndex() < 0 ? "" : cbxTpPessoa_->currentText().toStdString();
  auto comuns = [&](auto& c) {
    c.tppessoa = tppessoa;
    c.documento = tppessoa.empty() ? "" : textoMascarado(edtnucnpjcpf_);
    c.dsendereco = textoCriterio("edtDsEndereco");
    c.nmbairro = textoCriterio("edtNmBairro");
    c.fone = textoCriterio("edtnufone1");
    c.cdmunicipio = codigoCriterio("cbxcdmunicipio");
    c.cduf = codigoCriterio("cbxcduf");
    c.dtcadastroi = dataCriterio("edtdtcadastroi");
    c.dtcadastrof = dataCriterio("edtdtcadastrof");
  };
  std::string sql;
  if (cliente_) {
    TLocalizarClienteSql::Criterios c;
    comuns(c);
    c.nmcliente = textoCriterio("edtNmcliente");
    c.nmclienteContem = !findChild<QRadioButton*>("rdgnome0")->isChecked();
    c.rzsocial = textoCriterio("edtrzsocial");
    c.rzsocialContem = !findChild<QRadioButton*>("rdgrzsocial0")->isChecked();
    c.nuinscest = textoCriterio("edtnuinscest");
    c.cdindiedest = codigoCriterio("cbxcdindiedest");
    c.cdstcliente = codigoCriterio("cbxcdstcliente");
    c.cdrepresentante = codigoCriterio("cbxcdrepresentante");
    c.cdrmatividade = codigoCriterio("cbxcdrmatividade");
    c.cdtpcliente = codigoCriterio("cbxcdtpcliente");
    c.cdtpclientemensalidade = codigoCriterio("cbxcdtpclientemensalidade");
    c.cdcontrato = codigoCriterio("cbxcdcontrato");
    c.cdtpclientecompra = codigoCriterio("cbxCDTPCLIENTECOMPRA");
    std::pair<std::string*, const char*> datas[] = {
        {&c.dtnascimentoi, "edtdtnascimentoi"},       {&c.dtnascimentof, "edtdtnascimentof"},
        {&c.dtcadastrosocioi, "edtdtcadastrosocioi"}, {&c.dtcadastrosociof, "edtdtcadastrosociof"},
        {&c.dtconsultaspci, "edtdtconsultaspci"},     {&c.dtconsultaspcf, "edtdtconsultaspcf"},
        {&c.dtdesfiliacaoi, "edtDTDESFILIACAOi"},     {&c.dtdesfiliacaof, "edtDTDESFILIACAOf"}};
    for (auto& [campo, nome] : datas) *campo = dataCriterio(nome);
    c.cdclientei = numero(findChild<QLineEdit*>("edtcdclientei"));
    c.cdclientef = numero(findChild<QLineEdit*>("edtcdclientef"));
    sql = TLocalizarClienteSql::MontarConsulta(c);
  } else {
    TLocalizarFornecedorSql::Criterios c;
    comuns(c);
    c.nmfornecedor = textoCriterio("edtNmfornecedor");
    c.rzsocial = textoCriterio("edtRzSocial");
    c.cdtpfornecimento = codigoCriterio("cbxcdtpfornecimento");
    c.cdtpfornecedor = codigoCriterio("cbxCDTPFORNECEDOR");
    c.cdclfornecedor = codigoCriterio("cbxcdclfornecedor");
    c.critico = 2;
    for (int i = 0; i < 2; ++i)
      if (findChild<QRadioButton*>(QString("rdgcritico%1").arg(i))->isChecked()) c.critico = i;
    sql = TLocalizarFornecedorSql::MontarConsulta(c);
  }
  fqryt_->close();
  fqryt_->setSql(sql);
  fqryt_->open();
  colunasNormal();
  btnOkt_->setEnabled(!fqryt_->isEmpty());
}

void TfrmLocalizarPessoa::limparCriterio() {
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (!grd_->isAncestorOf(e) && !grdt_->isAncestorOf(e) && !qobject_cast<QComboBox*>(e->parentWidget()) &&
        !qobject_cast<QDateEdit*>(e->parentWidget()))
      e->clear();
  for (QDateEdit* d : findChildren<QDateEdit*>()) d->setDate(d->minimumDate());
  for (const Lookup& l : lookups_) l.combo->setCurrentIndex(0);
  cbxTpPessoa_->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- results

void TfrmLocalizarPessoa::novo() {
  auto it = novos().find(tabela_);
  if (it == novos().end() || !it->second) return;
  fcodigo_ = it->second();
  if (fcodigo_ != 0) accept();
}

std::int64_t TfrmLocalizarPessoa::codigoAtual() const {
  if (fcodigo_ != 0) return fcodigo_;
  db::Query& q = paginas_->currentIndex() == 0 ? *fqry_ : *fqryt_;
  if (!q.active() || q.isEmpty()) return 0;
  return q.field(cliente_ ? "CDCLIENTE" : "CDFORNECEDOR").asInt64();
}

std::string TfrmLocalizarPessoa::codigosSelecionados() const {
  const bool simples = paginas_->currentIndex() == 0;
  db::Query& q = simples ? *fqry_ : *fqryt_;
  std::string codigos = ui::view::ObterMultiSelect(tabela_, *(simples ? grd_ : grdt_));
  if (codigos.empty() && cliente_ && q.active() && !q.isEmpty()) codigos = q.field("cdcliente").asString();
  return codigos;
}

// ---------------------------------------------------------------- entry routines

void TfrmLocalizarPessoa::preparar(bool multiplo, bool bonovo) {
  grd_->setMultiSelect(multiplo);
  grdt_->setMultiSelect(multiplo);
  const bool temNovo = bonovo && novos().count(tabela_) && novos()[tabela_];
  btnNovo_->setVisible(temNovo);
  btnNovot_->setVisible(temNovo);
  if (fqry_->active()) {
    const std::string sql = fqry_->sql();
    fqry_->close();
    fqry_->setSql(sql);
    fqry_->open();
  }
  atualizarOk();
  fcodigo_ = 0;
}

namespace {
// Whatever way the dialog closes, the shared municipality list is seen whole again.
struct SemFiltroMunicipios {
  db::Query* lista;
  ~SemFiltroMunicipios() {
    if (lista) lista->setFiltered(false);
  }
};
}  // namespace

std::int64_t TfrmLocalizarPessoa::Localizar(const std::string& tabela, bool bonovo) {
  TfrmLocalizarPessoa& f = instancia(tabela);
  f.preparar(false, bonovo);
  int r = 0;
  {
    SemFiltroMunicipios guarda{f.municipios_};
    r = ui::view::executarDialogo(f);
  }
  return r == QDialog::Accepted ? f.codigoAtual() : 0;
}

std::string TfrmLocalizarPessoa::LocalizarMultiplos(const std::string& tabela, bool bonovo) {
  TfrmLocalizarPessoa& f = instancia(tabela);
  f.preparar(true, bonovo);
  int r = 0;
  {
    SemFiltroMunicipios guarda{f.municipios_};
    r = ui::view::executarDialogo(f);
  }
  return r == QDialog::Accepted ? f.codigosSelecionados() : std::string();
}

// ---------------------------------------------------------------- keys and events

bool TfrmLocalizarPessoa::teclaPrevia(QKeyEvent* k) {
  if (k->key() == Qt::Key_F8 && cliente_) {
    paginas_->setCurrentIndex(paginas_->currentIndex() == 0 ? 1 : 0);
    return true;
  }
  if (k->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
    db::Query& q = paginas_->currentIndex() == 0 ? *fqry_ : *fqryt_;
    if (q.active() && !q.isEmpty()) {
      if (k->key() == Qt::Key_Up) q.prior();
      else q.next();
      return true;
    }
  }
  return false;
}

bool TfrmLocalizarPessoa::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && teclaPrevia(static_cast<QKeyEvent*>(event))) return true;
  if (event->type() == QEvent::FocusIn) {
    // A lookup list is read again whenever its combo is entered.
    for (const Lookup& l : lookups_)
      if (l.combo == watched && l.tabela != "municipio" && l.tabela != "uf" && l.tabela != "indiedest")
        ui::view::acao(this, [&] { preencher(l); });
  } else if (event->type() == QEvent::FocusOut) {
    const QString nome = watched->objectName();
    if (nome == "cbxcduf") {
      ui::view::acao(this, [this] { filtrarMunicipios(); });
    } else if (nome == "edtcdclientei" || nome == "edtcdclientef") {
      auto* i = findChild<QLineEdit*>("edtcdclientei");
      auto* f = findChild<QLineEdit*>("edtcdclientef");
      if (nome == "edtcdclientei" && numero(i) != 0 && numero(f) == 0) f->setText(i->text());
      if (nome == "edtcdclientef" && numero(f) != 0 && numero(i) == 0) i->setText(f->text());
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmLocalizarPessoa::keyPressEvent(QKeyEvent* event) {
  if (teclaPrevia(event)) return;
  QDialog::keyPressEvent(event);
}

void TfrmLocalizarPessoa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (paginas_->currentIndex() == 0) {
    edtNome_->setFocus();
    if (cliente_) edtNome_->selectAll();
  } else if (cliente_) {
    findChild<QLineEdit*>("edtNmcliente")->setFocus();
  }
}

}  // namespace orvane::masterdata::view
