/*
 * Runs the employee search dialog with two pages: a quick list searched by name and status, and a
 * page of detailed criteria on the shared search base. The lists are separate queries, but both
 * report to escolhido, so the model keeps one chosen code, that of the row made current last. The
 * constructor builds both pages, hooks the queries, opens the quick list and then puts an event
 * filter on the widgets. Localizar refreshes the quick list, runs the dialog and returns the code,
 * or 0 when it was not accepted.
 */
#include "ui/search/view/localizar_funcionario.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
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
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_cliente_p.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace localizar_pessoa;

namespace {

// The status colour of both lists: the font takes the colour; 250 is also
// bold and struck out.
widgets::RowStyle corDoStatus(const db::Dataset& row) {
  // Missing, null, blank or "0" colours leave the row in the default style, and so does text that
  // is no number. "250" gives colour 250 with bold and strike-out, "255" just the colour.
  widgets::RowStyle s;
  if (!row.active() || !row.hasField("nucor")) return s;
  const db::Field f = row.field("nucor");
  if (f.isNull()) return s;
  const std::string t = core::trimBlanks(f.asString());
  if (t.empty() || t == "0") return s;
  try {
    s.color = static_cast<unsigned>(core::parseInt64(t));
  } catch (const std::invalid_argument&) {
    return s;
  }
  s.bold = s.strikeOut = t == "250";
  return s;
}

bool temTabela(const std::string& t) {
  return persistence::hasSession() && persistence::session().tabelas().indiceNome(t) >= 0;
}

// Puts the label in `col` and its field in the next column, so pairs in one row start at 0, 2 and
// so on. The buddy lets the label's & shortcut move the focus to the field. The field must already
// have its parent, which the label shares.
QLabel* par(QGridLayout* g, int linha, int col, const char* rotulo, QWidget* w) {
  auto* l = new QLabel(QString::fromUtf8(rotulo), w->parentWidget());
  l->setBuddy(w);
  g->addWidget(l, linha, col);
  g->addWidget(w, linha, col + 1);
  return l;
}

// The layout belongs to the new page, so callers get the page back through its parentWidget().
QGridLayout* novaPagina(QTabWidget* pgc, const char* nome, const char* titulo) {
  auto* w = new QWidget(pgc);
  w->setObjectName(nome);
  pgc->addTab(w, QString::fromUtf8(titulo));
  return new QGridLayout(w);
}

QLineEdit* mascarado(const char* nome, const char* m, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setInputMask(mascara(m));
  return e;
}

// The blank first entry stands for no choice; LerCriterios passes on the shown text, which is then
// empty.
QComboBox* lista(const char* nome, const std::vector<const char*>& itens, QWidget* pai) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  c->addItem(QString());
  for (const char* i : itens) c->addItem(QString::fromUtf8(i));
  return c;
}

// A masked edit returns its literals even when nothing is typed, so it goes through
// textoMascarado; the others are put in capitals. A name that finds no edit gives an empty text.
std::string texto(const QWidget* raiz, const char* nome) {
  const auto* e = raiz->findChild<QLineEdit*>(nome);
  if (!e) return {};
  if (!e->inputMask().isEmpty()) return textoMascarado(e);
  return e->text().toUpper().toStdString();
}

}  // namespace

TfrmLocalizarFuncionario::TfrmLocalizarFuncionario(QWidget* parent)
    : TfrmLocalizarFuncionario(std::make_unique<TLocalizarFuncionario>(persistence::session().confire()), parent) {}

TfrmLocalizarFuncionario::TfrmLocalizarFuncionario(std::unique_ptr<TLocalizarFuncionario> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Funcionário"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarFuncionario");
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName("pgc");
  // The base's own page leaves the dialog's layout and becomes a tab, which also hands its
  // ownership to paginas_; the destructor counts on that.
  layout()->removeWidget(pagina());
  layout()->addWidget(paginas_);
  // Must come before the other page is added: teclaPrevia and showEvent take index 0 for the quick
  // page and 1 for the detailed one.
  criarSimples();
  pagina()->setObjectName("tbsNormal");
  paginas_->addTab(pagina(), "Normal");
  // The quick page uses btnOk, btnCancelar, grd and the act names, so the base's widgets get names
  // of their own and a lookup by name does not meet two of them.
  btnOk()->setObjectName("btnOkt");
  btnCancelar()->setObjectName("btnCancelart");
  grd()->setObjectName("grdt");
  grd()->view()->setObjectName("tbvt");
  for (QAction* a : {actfiltro(), actagrupar(), actexcel(), actlimparcriterio()})
    a->setObjectName(a->objectName() + "n");
  ckballrecords()->hide();
  criarNormal();
  grd()->setRowStyle(&corDoStatus);
  grd_->setRowStyle(&corDoStatus);
  for (widgets::DataGrid* g : {grd_, grd()}) {
    g->setInteraction(persistence::hasSession() ? &persistence::session().interaction() : nullptr);
    LigarExportacao(*g);
  }

  // The chosen code follows the row that became current last in either list.
  db::Query& normal = modelo_->query();
  // The detailed query's earlier handlers are kept and called first, so whatever was attached
  // before still works. An empty one is skipped.
  auto anterior = normal.afterScroll;
  normal.afterScroll = [this, anterior](db::Dataset& ds) {
    if (anterior) anterior(ds);
    escolhido(modelo_->query());
  };
  auto abertura = normal.afterOpen;
  normal.afterOpen = [this, abertura](db::Dataset& ds) {
    if (abertura) abertura(ds);
    escolhido(modelo_->query());
  };
  // These replace whatever was set on the quick query before. They must be in place before
  // AbrirSimples, so that the first row of the opened list is already recorded.
  modelo_->simples().afterScroll = [this](db::Dataset&) { escolhido(modelo_->simples()); };
  modelo_->simples().afterOpen = [this](db::Dataset&) { escolhido(modelo_->simples()); };

  // The list of every employee, opened once; "&Ok" as it found rows.
  modelo_->AbrirSimples();
  btnOkSimples_->setEnabled(!modelo_->simples().isEmpty());

  connect(edtNome_, &QLineEdit::textEdited, this, [this] { acao(this, [this] { nomeAlterado(); }); });
  connect(inicio_, &QRadioButton::clicked, this, [this] {
    acao(this, [this] {
      // An any-part search leaves its own result in the list, so the list is opened again before
      // nomeAlterado positions it.
      modelo_->AbrirSimples();
      nomeAlterado();
    });
    edtNome_->setFocus();
  });
  connect(qualquer_, &QRadioButton::clicked, this, [this] {
    acao(this, [this] { nomeAlterado(); });
    edtNome_->setFocus();
  });
  for (QRadioButton* r : status_)
    connect(r, &QRadioButton::clicked, this, [this] { acao(this, [this] { statusAlterado(); }); });

  // The filter covers the widgets that exist now, so this loop has to stay after both pages are
  // built. Focus colours skip the editors inside the grids and the inner edits of combos and spin
  // boxes, whose outer widget is handled instead.
  for (QWidget* w : findChildren<QWidget*>()) {
    w->installEventFilter(this);
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
      if (!grd_->isAncestorOf(w) && !grd()->isAncestorOf(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
          !qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        widgets::installFocusColors(w);
  }
  resize(960, 600);
}

TfrmLocalizarFuncionario::~TfrmLocalizarFuncionario() {
  // Deleting children can still send events, and the filter would then reach a dialog half torn
  // down, so it comes off first. The pages go while modelo_ still lives, since the grids show its
  // queries; left to the base destructor, they would outlive it.
  for (QWidget* w : findChildren<QWidget*>()) w->removeEventFilter(this);
  delete paginas_;
}

void TfrmLocalizarFuncionario::escolhido(db::Query& lista) {
  // An inactive or empty list, or a null code, leaves the earlier choice as it is; it is not set
  // to 0.
  if (lista.active() && !lista.isEmpty() && lista.hasField("cdfuncionario") && !lista.field("cdfuncionario").isNull())
    modelo_->setCodigoEscolhido(lista.field("cdfuncionario").asInt64());
}

// ---------------------------------------------------------------- "Simples"

void TfrmLocalizarFuncionario::criarSimples() {
  auto* simples = new QWidget(paginas_);
  simples->setObjectName("tbsSimples");
  auto* ls = new QVBoxLayout(simples);
  auto* topo = new QHBoxLayout;
  auto* lbl = new QLabel("&Nome", simples);
  edtNome_ = maiusculo("edtNome", simples);
  lbl->setBuddy(edtNome_);
  topo->addWidget(lbl);
  topo->addWidget(edtNome_, 1);
  // A button group for each question keeps the name options and the status options exclusive among
  // themselves.
  auto* opcoes = new QButtonGroup(simples);
  inicio_ = opcao(opcoes, "rdgopcoes0", "&Início", simples);
  qualquer_ = opcao(opcoes, "rdgopcoes1", "&Qualquer parte", simples);
  qualquer_->setChecked(true);
  topo->addWidget(inicio_);
  topo->addWidget(qualquer_);
  auto* st = new QGroupBox(simples);
  st->setObjectName("rdgstatus");
  auto* stl = new QHBoxLayout(st);
  auto* stg = new QButtonGroup(st);
  // The index in status_ is the number given to FiltrarStatus, so the order carries meaning: 0
  // registered, 1 dismissed, 2 all.
  status_[0] = opcao(stg, "rdgstatus0", "&Registrado", st);
  status_[1] = opcao(stg, "rdgstatus1", "&Demitido", st);
  status_[2] = opcao(stg, "rdgstatus2", "Todos", st);
  status_[0]->setChecked(true);
  for (QRadioButton* r : status_) stl->addWidget(r);
  topo->addWidget(st);
  ls->addLayout(topo);

  grd_ = new widgets::DataGrid(modelo_->simples(), simples);
  grd_->setObjectName("grd");
  grd_->setReadOnly(true);
  grd_->setGroupBoxVisible(false);
  grd_->setColumns({coluna("CDFUNCIONARIO", "Código"), coluna("NMFUNCIONARIO", "Funcionário"),
                    coluna("NMFUNCAO", "Função"), coluna("NMLOCALTRABALHO", "Local Trabalho"),
                    coluna("NMSTFUNCIONARIO", "Status"), coluna("NUCOR", "", false)});

  auto* tb = new QToolBar(simples);
  tb->setObjectName("bar");
  QAction* filtro = tb->addAction("Filtro");
  filtro->setObjectName("actfiltro");
  filtro->setCheckable(true);
  QAction* agrupar = tb->addAction("Agrupar");
  agrupar->setObjectName("actagrupar");
  agrupar->setCheckable(true);
  QAction* excel = tb->addAction("Excel");
  excel->setObjectName("actexcel");
  connect(filtro, &QAction::toggled, grd_, [this](bool on) { grd_->setFilterRowVisible(on); });
  connect(agrupar, &QAction::toggled, grd_, [this](bool on) { grd_->setGroupBoxVisible(on); });
  connect(excel, &QAction::triggered, this, [this] { acao(this, [this] { ExportarGradeExcel(*grd_); }); });
  // "Opções": the employee's detail tables; a table this database lacks leaves its entry disabled.
  auto* menu = new QMenu(this);
  menu->setObjectName("pmopcoes");
  // The second text serves as table name, as the test for enabling the entry and as part of its
  // object name: "funcionarioferias" gives "actfuncionarioferias".
  const std::pair<const char*, const char*> detalhes[] = {{"Convênio", "funcionariotpconvenio"},
                                                          {"Dependente", "itfuncionariodependente"},
                                                          {"Férias", "funcionarioferias"},
                                                          {"Histórico de Cargo", "itfuncionariofuncao"}};
  for (auto [rotulo, tabela] : detalhes) {
    auto* a = new QAction(QString::fromUtf8(rotulo), this);
    a->setObjectName(QString::fromStdString(std::string("act") + tabela));
    a->setEnabled(temTabela(tabela));
    menu->addAction(a);
    // A copy for the handler, which runs after the loop has ended; before C++20 a lambda cannot
    // capture a structured binding.
    const std::string t = tabela;
    connect(a, &QAction::triggered, this, [this, t] {
      acao(this, [this, t] {
        db::Query& q = modelo_->simples();
        // Without a current employee there is no code to open the table for, so the click does
        // nothing.
        if (!q.active() || q.isEmpty() || q.field("cdfuncionario").isNull()) return;
        TRecTabela r;
        r.iniciar();
        r.nmtabela = t;
        r.codigo = q.field("cdfuncionario").asInt64();
        r.nmcodigo = "cdfuncionario";
        Tfrmdlttabela::Abrir_dlg_Tabela(r);
      });
    });
  }
  auto* actopcoes = new QAction(QString::fromUtf8("Opções"), this);
  actopcoes->setObjectName("actopcoes");
  actopcoes->setMenu(menu);
  tb->addAction(actopcoes);
  // The action has no handler of its own; InstantPopup makes a plain click on its button open the
  // menu.
  if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(actopcoes))) b->setPopupMode(QToolButton::InstantPopup);
  ls->addWidget(tb);
  ls->addWidget(grd_, 1);
  ls->addWidget(Navegador(*grd_, simples, "navsimples"));

  auto* bs = new QHBoxLayout;
  btnOkSimples_ = botao("btnOk", "&Ok", simples);
  auto* btnCancelar = botao("btnCancelar", "&Cancelar", simples);
  btnOkSimples_->setDefault(true);
  btnOkSimples_->setEnabled(false);
  bs->addStretch(1);
  bs->addWidget(btnOkSimples_);
  bs->addWidget(btnCancelar);
  ls->addLayout(bs);
  paginas_->addTab(simples, "Simples");
  connect(btnOkSimples_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  // Activating a row counts as Ok, but only while the button itself is enabled.
  connect(grd_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    if (btnOkSimples_->isEnabled()) accept();
  });
}

void TfrmLocalizarFuncionario::nomeAlterado() {
  const std::string nome = edtNome_->text().toUpper().toStdString();
  // Any part runs ConsultarSimples for the text and then applies the status filter again to the
  // result. The start option only asks the model to position the list. Typing "sil" sends "SIL"
  // either way.
  if (qualquer_->isChecked()) {
    modelo_->ConsultarSimples(nome);
    statusAlterado();
  } else {
    modelo_->PosicionarSimples(nome);
  }
}

void TfrmLocalizarFuncionario::statusAlterado() {
  // Starts from 2, all, and tests just the first two buttons, so no checked button also means all.
  // With the second one checked the loop ends with 1.
  int escolha = 2;
  for (int i = 0; i < 2; ++i)
    if (status_[i]->isChecked()) escolha = i;
  modelo_->FiltrarStatus(escolha);
}

// ---------------------------------------------------------------- "Normal"

void TfrmLocalizarFuncionario::criarNormal() {
  // Fills the base's page. LerCriterios looks up the field names given here, so a rename has to be
  // made in both places.
  QGridLayout* topo = painelCriterios();
  QWidget* normal = pagina();
  par(topo, 0, 0, "No&me", maiusculo("edtNmfuncionario", normal));
  auto* rdg = new QGroupBox(normal);
  rdg->setObjectName("rdgnome");
  auto* rl = new QHBoxLayout(rdg);
  auto* rg = new QButtonGroup(rdg);
  QRadioButton* ini = opcao(rg, "rdgnome0", "&Início", rdg);
  rl->addWidget(ini);
  rl->addWidget(opcao(rg, "rdgnome1", "&Qualquer parte", rdg));
  ini->setChecked(true);
  topo->addWidget(rdg, 0, 2);
  RegistrarCriterio(rg);

  auto* pgc = new QTabWidget(normal);
  pgc->setObjectName("pgccriterio");
  topo->addWidget(pgc, 1, 0, 1, 3);

  QGridLayout* e = novaPagina(pgc, "tbsendereco", "Endereço");
  QWidget* pe = e->parentWidget();
  par(e, 0, 0, "&Endereço", maiusculo("edtdsendereco", pe));
  par(e, 0, 2, "&Nº", maiusculo("edtdsnumero", pe));
  par(e, 1, 0, "&Compl.", maiusculo("edtdscomplemento", pe));
  par(e, 1, 2, "&Bairro", maiusculo("edtnmbairro", pe));
  par(e, 2, 0, "Fone", mascarado("edtnufone", "(99)9999-9999;1;_", pe));
  // These combos are found again as cbxcduf and cbxcdmunicipio; leaving the first narrows the
  // second through filtrarMunicipios.
  AdicionarLookup("&UF", "cduf", "sguf", {e, 3, 0});
  AdicionarLookup("Cidade", "cdmunicipio", "nmmunicipio", {e, 3, 2});

  QGridLayout* d = novaPagina(pgc, "tbsdatas", "Datas");
  AdicionarPeriodo("Admissão", "dtadmissao", {d, 0, 0});
  AdicionarPeriodo("Demissão", "dtdemissao", {d, 1, 0});
  AdicionarPeriodo("Nascimento", "dtnascimento", {d, 2, 0});

  QGridLayout* o = novaPagina(pgc, "tbsdocumentos", "Documentos");
  QWidget* po = o->parentWidget();
  par(o, 0, 0, "CPF", mascarado("edtnucpf", "999.999.999-99;1;_", po));
  par(o, 0, 2, "Tit Eleitor", maiusculo("edtnutituloeleitor", po));
  par(o, 1, 0, "Identidade", maiusculo("edtnuidentid", po));
  par(o, 1, 2, "Cart Trab", maiusculo("edtnucarteiratrabalho", po));
  par(o, 2, 0, "INSS", maiusculo("edtnuinss", po));
  par(o, 2, 2, "Crachá", maiusculo("edtnucracha", po));

  QGridLayout* u = novaPagina(pgc, "tbsoutras", "Outras");
  QWidget* pu = u->parentWidget();
  AdicionarLookup("Função", "cdfuncao", "nmfuncao", {u, 0, 0}, {}, true);
  AdicionarLookup("Setor", "cdsetor", "nmsetor", {u, 0, 2}, {}, true);
  AdicionarLookup("Turno", "cdturno", "nmturno", {u, 1, 0}, {}, true);
  AdicionarLookup("Escolaridade", "cdescolaridade", "nmescolaridade", {u, 1, 2}, {}, true);
  AdicionarLookup("Status", "cdstfuncionario", "nmstfuncionario", {u, 2, 0}, {}, true);
  AdicionarLookup("Loc. Tr.", "cdlocaltrabalho", "nmlocaltrabalho", {u, 2, 2}, {}, true);
  AdicionarLookup("Centro Custo", "cdcntcusto", "nmcntcusto", {u, 3, 0}, {}, true);
  // At most nine digits, so the largest entry, 999999999, fits a 32-bit integer; empty is accepted
  // too. Both ends of the range share the validator.
  auto* validador = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), pu);
  auto* cdi = new QLineEdit(pu);
  // The endings i and f mark the two ends of the range; completarFaixa is given the common part,
  // edtcdfuncionario.
  cdi->setObjectName("edtcdfuncionarioi");
  cdi->setValidator(validador);
  auto* cdf = new QLineEdit(pu);
  cdf->setObjectName("edtcdfuncionariof");
  cdf->setValidator(validador);
  par(u, 4, 0, "Cd. Funcion", cdi);
  par(u, 4, 2, "Até", cdf);

  QGridLayout* p = novaPagina(pgc, "tbsdadospessoais", "Dados Pessoais");
  QWidget* pp = p->parentWidget();
  par(p, 0, 0, "Mãe", maiusculo("edtnmmae", pp));
  par(p, 0, 2, "Pai", maiusculo("edtnmpai", pp));
  par(p, 1, 0, "Conjuge", maiusculo("edtnmconjuge", pp));
  // A plain edit, not one from maiusculo: this text reaches the model in the case it was typed.
  auto* email = new QLineEdit(pp);
  email->setObjectName("edtemail");
  par(p, 1, 2, "email", email);
  // The words themselves are the criterion, since LerCriterios takes the current text and no code;
  // changing one changes what is searched.
  par(p, 2, 0, "Sexo", lista("cbxsexo", {"MASCULINO", "FEMININO", "INDETERMINADO"}, pp));
  par(p, 2, 2, "Estado Civil", lista("cbxestcivil", {"SOLTEIRO", "CASADO", "DIVORCIADO", "VIÚVO", "AMASIADO"}, pp));

  QGridLayout* v = novaPagina(pgc, "tbsvalores", "Valores");
  AdicionarFaixaValor("Salário Fixo", "vlsalario", {v, 0, 0});
  AdicionarFaixaValor("Salário Hora", "vlsalariohora", {v, 1, 0});
  AdicionarFaixaValor("% Comissão", "prcomissao", {v, 2, 0}, {}, " ,0.00;- ,0.00");

  DefinirColunas({coluna("CDFUNCIONARIO", "Código"), coluna("NMFUNCIONARIO", "Nome"),
                  coluna("DSENDERECO", "Endereço"), coluna("DSNUMERO", "Nº"),
                  coluna("DSCOMPLEMENTO", "Complemento"), coluna("NMBAIRRO", "Bairro"),
                  coluna("NMMUNICIPIO", "Cidade"), coluna("SGUF", "UF"), coluna("NUCEP", "CEP"),
                  coluna("NMSTFUNCIONARIO", "Status"), coluna("NUCOR", "", false),
                  coluna("DTNASCIMENTO", "Nascimento"), coluna("DTADMISSAO", "Admissão"),
                  coluna("DTDEMISSAO", "Demissão"), coluna("NUCPF", "CPF"),
                  coluna("NUTITULOELEITOR", "Título Eleitor"), coluna("NUCARTEIRATRABALHO", "Carteira Trabalho"),
                  coluna("NUIDENTID", "Identidade"), coluna("NUINSS", "INSS"), coluna("NUCRACHA", "Crachá"),
                  coluna("NUFONE1", "Fone 1"), coluna("NUFONE2", "Fone 2"), coluna("NUFONE3", "Fone 3"),
                  coluna("NMFUNCAO", "Função"), coluna("NMCNTCUSTO", "Centro Custo"),
                  coluna("NMLOCALTRABALHO", "Local Trabalho"), coluna("NMESCOLARIDADE", "Escolaridade"),
                  coluna("NMTURNO", "Turno"), coluna("NMSETOR", "Setor"), coluna("NMMAE", "Mãe"),
                  coluna("NMPAI", "Pai"), coluna("NMCONJUGE", "Conjuge"), coluna("CDSEXO", "Sexo"),
                  coluna("CDESTCIVIL", "Estado Cívil"), coluna("VLSALARIO", "Salário"),
                  coluna("VLSALARIOHORA", "Salário Hora"), coluna("PRCOMISSAO", "% Comissão")});

  // Stays null when the data module or the table is absent; filtrarMunicipios and Localizar both
  // allow for that.
  if (persistence::hasDtmmain() && temTabela("municipio"))
    municipios_ = &persistence::dtmmain().RetornarDataSourceTabela("municipio");
}

void TfrmLocalizarFuncionario::filtrarMunicipios() {
  if (!municipios_) return;
  auto* uf = findChild<QComboBox*>("cbxcduf");
  // No state chosen passes 0. The filter is set on the shared list, so the combo has to be filled
  // again to show it, and Localizar takes it off at the end.
  persistence::Tdtmmain::Municipio_Filtro_(uf ? uf->currentData().toLongLong() : 0, *municipios_);
  if (auto* m = findChild<QComboBox*>("cbxcdmunicipio")) PreencherLookup(m);
}

void TfrmLocalizarFuncionario::LerCriterios() {
  TLocalizarFuncionario::Textos& c = modelo_->textos;
  c.nmfuncionario = texto(this, "edtNmfuncionario");
  c.nmfuncionarioContem = !findChild<QRadioButton*>("rdgnome0")->isChecked();
  c.dsendereco = texto(this, "edtdsendereco");
  c.nmmae = texto(this, "edtnmmae");
  c.nmpai = texto(this, "edtnmpai");
  // Used without a null test, as are the lists and code edits below: criarNormal must have created
  // the widgets under these names.
  c.email = findChild<QLineEdit*>("edtemail")->text().toStdString();
  c.nmconjuge = texto(this, "edtnmconjuge");
  c.dsnumero = texto(this, "edtdsnumero");
  c.dscomplemento = texto(this, "edtdscomplemento");
  c.nmbairro = texto(this, "edtnmbairro");
  c.nutituloeleitor = texto(this, "edtnutituloeleitor");
  c.nuidentid = texto(this, "edtnuidentid");
  c.nucarteiratrabalho = texto(this, "edtnucarteiratrabalho");
  c.nuinss = texto(this, "edtnuinss");
  c.nucracha = texto(this, "edtnucracha");
  c.fone = texto(this, "edtnufone");
  c.cpf = texto(this, "edtnucpf");
  c.sexo = findChild<QComboBox*>("cbxsexo")->currentText().toStdString();
  c.estcivil = findChild<QComboBox*>("cbxestcivil")->currentText().toStdString();
  c.cdfuncionarioi = numero(findChild<QLineEdit*>("edtcdfuncionarioi"));
  c.cdfuncionariof = numero(findChild<QLineEdit*>("edtcdfuncionariof"));
}

// ---------------------------------------------------------------- entry routine

std::int64_t TfrmLocalizarFuncionario::Localizar() {
  // The order matters: the status filter is set, the list refreshed and its current row recorded,
  // so that Ok without moving the cursor returns the row on show and not one from an earlier
  // search.
  statusAlterado();
  modelo_->AtualizarSimples();
  escolhido(modelo_->simples());
  // Whatever way the dialog closes, the shared municipality list is seen whole again.
  struct SemFiltroMunicipios {
    db::Query* lista;
    ~SemFiltroMunicipios() {
      if (lista) lista->setFiltered(false);
    }
  } guarda{municipios_};
  if (ExecutarModal() != QDialog::Accepted) return 0;
  // The code comes from the model and not from a grid, as either page may have set it.
  return modelo_->CodigoEscolhido();
}

std::int64_t LocalizarFuncionario() {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarFuncionario>().Localizar();
}

// ---------------------------------------------------------------- keys and events

bool TfrmLocalizarFuncionario::teclaPrevia(QKeyEvent* k) {
  // Escape is handled here so that it closes the dialog before the focused widget can use the key
  // itself.
  if (k->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  // The arrows move in the list of the page on show: index 1 is the detailed query, anything else
  // the quick one.
  return moverComSetas(k, paginas_->currentIndex() == 1 ? modelo_->query() : modelo_->simples());
}

bool TfrmLocalizarFuncionario::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && teclaPrevia(static_cast<QKeyEvent*>(event))) return true;
  // Losing the focus is only observed: the event still goes on to the base. Leaving the state
  // combo narrows the cities; other names go to completarFaixa with the common name of the code
  // range.
  if (event->type() == QEvent::FocusOut) {
    const QString nome = watched->objectName();
    if (nome == "cbxcduf") {
      acao(this, [this] { filtrarMunicipios(); });
    } else {
      completarFaixa(*this, nome, "edtcdfuncionario");
    }
  }
  return TfrmLocalizarBase::eventFilter(watched, event);
}

void TfrmLocalizarFuncionario::keyPressEvent(QKeyEvent* event) {
  // Keys that arrive at the dialog itself get the same treatment as those caught by the filter.
  if (teclaPrevia(event)) return;
  QDialog::keyPressEvent(event);
}

void TfrmLocalizarFuncionario::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The name edit gets the focus only when the quick page is on show; on the other page it is
  // hidden.
  if (paginas_->currentIndex() == 0) edtNome_->setFocus();
}

}  // namespace orvane::ui::view
