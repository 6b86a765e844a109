/*
 * Builds the product record form and connects its datasets, its rule controller and the shared
 * record controller. The constructor creates the two queries, the options menu, the header and the
 * pages, then the controllers, opens the queries, and attaches the rules last. From then on
 * dataset events carry control: a changed field or row calls ctl_, which shows or hides controls
 * through the callbacks in TelaProduto. visivel_ remembers what was asked for each control, and
 * retidas_ names the actions this database cannot serve. The record controller handles opening,
 * saving and deleting, while the steps registered on it add the work on the auxiliary and side
 * tables.
 */
#include "stock/products/view/produto.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "session/classe/abertura.h"
#include "session/classe/controllermain.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "stock/products/controller/frm_produto.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "stock/products/view/dialogos_produto.h"
#include "stock/products/view/grupo.h"
#include "stock/products/view/metodo_processo.h"
#include "stock/products/view/produto_campos.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/foto.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/cadastro.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Treats a missing column, a null and an empty string alike, so callers may read the field as soon
// as this returns false. hasField is tested first because the other two tests need the column to
// exist. A stored 0 does not count as empty.
bool vazioProdutoForm(const db::Dataset& ds, const char* campo) {
  return !ds.hasField(campo) || ds.field(campo).isNull() || ds.field(campo).asString().empty();
}

// The side tables the options open in the generic table editor, by action.
struct TabelaLateral {
  const char* texto;
  // The action's object name is also the key that lateral() looks up and that retidas_ stores.
  const char* acao;
  // This name is concatenated into the delete statement of the exclusion step, so it must stay a
  // fixed name from this table and never come from input.
  const char* tabela;
};
// One row serves three places: the menu entry, the check that the table exists, and the delete
// that goes with the product. A table added here therefore needs the columns cdempresa and
// cdproduto, and it shows up in the options only when criarOpcoesProduto also calls lado() with
// its action.
const TabelaLateral kLaterais[] = {
    {"Tipo de Sensor", "actprodutotpsensor", "produtotpsensor"},
    {"Acessório", "actprodutoacessorio", "produtoacessorio"},
    {"Fornecedor", "actitprodutofornecedor", "itprodutofornecedor"},
    {"Código do Produto no Cliente", "actprodutocliente", "produtocliente"},
    {"Produto Similar", "actprodutosimilar", "produtosimilar"},
    {"Desconto Promocional", "actdescontopromocional", "descontopromocional"},
    {"Grade", "actitgradevalor", "itgradevalor"},
    {"Composto", "actitproduto", "itproduto"},
    {"Custo Produção", "acthcustoproducaop", "hcustoproducaop"},
    {"Preço por Tipo de Cliente", "actprodutotpcliente", "produtotpcliente"},
    {"Produto Fornecedor XML Compra", "actprodutofornecedor", "produtofornecedor"},
    {"Origem do combustível", "actprodutoorigcomb", "produtoorigcomb"},
    {"Composição Química", "actprodutocomposicaoquimica", "produtocomposicaoquimica"},
    {"Propriedade Física", "actprodutopropriedadefisica", "produtopropriedadefisica"},
};

// Finds a row by its action's text, not by pointer, and answers null for an unknown name. lado()
// uses the result directly, so each name given to it has to be in kLaterais.
const TabelaLateral* lateral(const char* acao) {
  for (const TabelaLateral& t : kLaterais)
    if (std::string(t.acao) == acao) return &t;
  return nullptr;
}

}  // namespace

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it. It starts as null.
TfrmProduto*& TfrmProduto::ativo() {
  static TfrmProduto* f = nullptr;
  return f;
}

// The order of the steps matters: the options fill retidas_ before the controller reads it, the
// pages exist before the rule controller is built, and the rules are attached once both
// controllers are there. A form built while another is registered leaves ativo() as it is.
TfrmProduto::TfrmProduto(QWidget* owner) : RecordFormWindow(owner, "frmproduto", "Produto") {
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(TControllerFrmProduto::SqlProduto());
  qry_->setUpdateTable("produto");
  qrytpcliente_ = std::make_unique<db::Query>(con);
  qrytpcliente_->setSql(TControllerFrmProduto::SqlProdutoTpCliente());
  qrytpcliente_->setUpdateTable("produtotpcliente");
  // Makes the customer-type prices a detail of the product query, so their rows belong to the
  // current product.
  qrytpcliente_->setMaster(qry_.get());
  qryconsulta_ = std::make_unique<db::Query>(con);

  criarOpcoesProduto();
  criarCabecalhoProduto();
  QTabWidget* pgc = criarPaginas();
  // The many boxes of "Cadastro" scroll inside their page.
  auto* rolagem = new QScrollArea(pgc);
  // The scroll area, not the panel inside it, carries the page's name, because it is the widget
  // added as the tab and the one that "tbs" names refer to.
  rolagem->setObjectName("tbscadastro");
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  auto* cadastro = new QWidget(rolagem);
  cadastro->setObjectName("pnlcadastro");
  criarCadastro(cadastro);
  // Set only after criarCadastro has filled the panel, since QScrollArea wants the layout in place
  // first. The scroll area then owns the panel.
  rolagem->setWidget(cadastro);
  pgc->addTab(rolagem, "Cadastro");
  criarOutrasPaginas();
  pgc->setCurrentIndex(0);

  // These callbacks are how the rule controller changes the screen without knowing the form. They
  // look widgets up when called, and they capture this, so they must not outlive the form; ctl_,
  // which holds them, is a member.
  TelaProduto t;
  t.mostrar = [this](const std::string& nome, bool v) { mostrarControle(nome, v); };
  t.pagina = [this](const std::string& p) { mostrarPagina(p); };
  t.larguraUnidade = [this](int largura) {
    if (QWidget* u = findChild<QWidget*>("cdunidade")) u->setFixedWidth(largura);
  };
  ctl_ = std::make_unique<TControllerFrmProduto>(*qry_, *qrytpcliente_, tela(), std::move(t));
  if (QWidget* tipo = findChild<QWidget*>("cdtpproduto"))
    for (QLabel* l : tipo->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->buddy() == tipo)
        aoEvento(l, [this](QEvent* e) {
          // Returning false lets the label handle every other event as usual. A double click is
          // consumed even when nothing opens, that is, when the type is empty or the product is
          // being edited.
          if (e->type() != QEvent::MouseButtonDblClick) return false;
          if (!vazioProdutoForm(*qry_, "cdtpproduto") && !qry_->editing())
            abrirNoMain("tpproduto", qry_->field("cdtpproduto").asInt64());
          return true;
        });

  ui::TRegistro& reg = criarControlador("produto", "Produto", "o", *qry_);
  reg.setControleNome("nmproduto");
  // Hands over the actions collected by criarOpcoesProduto, which has already run at this point.
  for (const std::string& a : retidas_) reg.reter(a);
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdproduto", std::int64_t{-1});
  // The customer-type prices follow the product.
  qry_->afterOpen = [this](db::Dataset&) {
    if (!qrytpcliente_->active()) qrytpcliente_->open();
  };
  // afterOpen is assigned before this call, so the first open also opens the customer-type prices.
  // Later opens find that query active and leave it alone.
  qry_->open();
  reg.setSchemaAdapter({qry_.get(), qrytpcliente_.get()});
  // Runs with the save's own transaction, so the auxiliary data is written through the same
  // transaction as the product.
  reg.setPassoGravacao([this](db::Transaction& tr) { ctl_->GravarAuxiliar(tr); });
  // The product's side tables (its customer-type prices among them) go with it.
  reg.setPassoExclusao([this](db::Transaction& tr) {
    // A withheld action means its table was not found, and a delete on it would fail and stop the
    // whole exclusion. If produtosimilar is absent, for example, "actprodutosimilar" is in
    // retidas_ and no statement is sent for it. The code comes from excluindo_, which
    // actExcluirExecute sets before the controller starts.
    for (const TabelaLateral& t : kLaterais)
      if (std::find(retidas_.begin(), retidas_.end(), t.acao) == retidas_.end())
        tr.execute(std::string("delete from ") + t.tabela + " where cdempresa=:e and cdproduto=:c",
                   {{"e", session().cdempresa()}, {"c", excluindo_}});
  });
  // Attached after the first open, so that open triggers none of these handlers.
  ligarRegras();
  ligarAcoes([this] { actSalvarExecute(); });
  // "Excluir" shows why a deletion failed and opens the product again.
  if (QAction* excluir = acao("actexcluir")) {
    // A null receiver drops every connection of the signal. Without this the earlier handler would
    // run beside actExcluirExecute and one click would start two deletions. Since all listeners
    // are gone, registrarAcao and the new connect have to follow.
    disconnect(excluir, &QAction::triggered, nullptr, nullptr);
    ui::view::registro::registrarAcao(this, excluir);
    connect(excluir, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  }
  // Qt calls slots in the order they were connected, so these three handlers see the state left by
  // the handlers connected earlier. Testing editing() instead of assuming success keeps the
  // history page right when a new record, an edit or a cancel did not go through.
  connect(acao("actnovo"), &QAction::triggered, this, [this] {
    if (qry_->editing()) consultaVisivel(false);
  });
  connect(acao("acteditar"), &QAction::triggered, this, [this] {
    if (qry_->editing()) consultaVisivel(false);
  });
  connect(acao("actcancelar"), &QAction::triggered, this, [this] {
    if (!qry_->editing()) consultaVisivel(true);
  });
  registrarUso(this);
  // The line edit inside a combo box is skipped; only free-standing edits get the focus colours.
  for (QWidget* w : findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) && !w->parentWidget()->inherits("QComboBox")) widgets::installFocusColors(w);
  concluir();
  ctl_->AplicarEmpresa();
}

TfrmProduto::~TfrmProduto() {
  // Only the registered form clears the pointer, so destroying a second one leaves the first
  // reachable.
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmProduto::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// Answers 0 when the query is closed, has no row or has no code, and the option handlers take 0 as
// "nothing to act on". During an insert it returns whatever cdproduto holds at that moment.
std::int64_t TfrmProduto::codigoAberto() const {
  if (!qry_->active() || qry_->isEmpty() || vazioProdutoForm(*qry_, "cdproduto")) return 0;
  return qry_->field("cdproduto").asInt64();
}

void TfrmProduto::criarCabecalhoProduto() {
  const Cabecalho cab = criarCabecalho("Produto");
  pnl_ = cab.pnl;
  // The label of the code is taken from the first column of the header grid, beside the edit. The
  // cast gives null when another kind of widget sits there, which is why each use of lblcodigo_
  // tests it.
  if (QLayoutItem* i = cab.grade->itemAtPosition(1, 0)) {
    lblcodigo_ = qobject_cast<QLabel*>(i->widget());
    if (lblcodigo_) lblcodigo_->setObjectName("lblcodigo");
  }
  // Sends the code edit's keys to eventFilter, where F8, F12 and Enter get their meaning.
  cab.edtcodigo->installEventFilter(this);
  auto* lblnome = new QLabel("Nome", this);
  QWidget* nome = campo(*qry_, "nmproduto", this);
  lblnome->setBuddy(nome);
  nome->setMinimumWidth(420);
  cab.grade->addWidget(lblnome, 1, 2);
  cab.grade->addWidget(nome, 1, 3, 1, 3);
  // Enter in the name does nothing.
  aoEvento(nome, [](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
  });
  auto* lblgrupo = new QLabel("Grupo", this);
  lblgrupo->setObjectName("lblgrupo");
  QFont f = lblgrupo->font();
  f.setBold(true);
  f.setUnderline(true);
  lblgrupo->setFont(f);
  lblgrupo->setStyleSheet("color: blue;");
  QWidget* grupo = campos::busca(*qry_, "nunivel", this, [this] {
    // The search answers with the group's level, not its code. An empty answer leaves the field
    // untouched, and a chosen level written to nunivel sets off the GrupoSaiu rule just as typing
    // does.
    const std::string nivel = ui::pesquisas().Pesquisar("grupo", 0);
    if (nivel.empty()) return;
    qry_->field("nunivel").setString(nivel);
  });
  lblgrupo->setBuddy(grupo);
  grupo->setMaximumWidth(160);
  cab.grade->addWidget(lblgrupo, 2, 0);
  cab.grade->addWidget(grupo, 2, 1);
  cab.grade->addWidget(campos::nome(*qry_, "nmgrupo", this), 2, 2, 1, 2);
  cab.grade->addWidget(marca(*qry_, "boativar", "Ativar", this), 2, 4);
  cab.grade->setColumnStretch(5, 1);
  // A group made from the product (F2, Insert, or a click on "Grupo" while
  // no group is chosen) goes into the product by its level.
  cadastroDoCampo(grupo, "grupo", [this](const core::Value& chave) {
    // The registration hands back the group's key, while the product refers to its group by level,
    // so the level is read from the table. When no level is found the product keeps the one it
    // had.
    const std::string nivel =
        persistence::TGetSQL::getStr("select nunivel from grupo where cdempresa=:e and cdgrupo=:g",
                                     {{"e", session().cdempresa()}, {"g", core::displayText(chave)}});
    if (!nivel.empty()) qry_->field("nunivel").setString(nivel);
  });
  // A double click on "Grupo" opens the chosen group.
  aoEvento(lblgrupo, [this, grupo](QEvent* e) {
    // A plain click matters only while editing with no group chosen: it registers a new group. In
    // the other cases the release falls through to the next test and returns false, so a double
    // click can still follow and open the chosen group.
    if (e->type() == QEvent::MouseButtonRelease && qry_->editing() && vazioProdutoForm(*qry_, "cdgrupo"))
      return cadastrarNoCampo(grupo);
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    ui::view::acao(this, [this] {
      if (!vazioProdutoForm(*qry_, "cdgrupo")) TfrmGrupo::Exibir_Grupo(qry_->field("cdgrupo").asInteger(), this);
    });
    return true;
  });
}

void TfrmProduto::criarOpcoesProduto() {
  // Reads the code when an option is chosen, not when the menu is built, so the entries follow the
  // product on screen.
  auto codigo = [this] { return codigoAberto(); };
  auto tabela = [this](const char* t) {
    // The table name is copied into the closure, which therefore does not depend on the pointer it
    // was given.
    return [this, t = std::string(t)] { abrirTabela(t); };
  };
  std::vector<Opcao> entradas;
  // Adds a kLaterais row at this point of the list. The calls are mixed with the hand-written
  // entries below, so their sequence is the order criarOpcoes receives.
  auto lado = [&](const char* a) {
    const TabelaLateral* t = lateral(a);
    entradas.push_back({t->texto, t->acao, tabela(t->tabela)});
  };
  lado("actprodutoacessorio");
  entradas.push_back({"Arquivo(s)", "actarquivo", [codigo] {
                        if (const std::int64_t c = codigo())
                          ui::view::Tfrmdlgarquivo::Executar("produto", std::to_string(c), "arquivo");
                      }});
  lado("actprodutocliente");
  lado("actprodutocomposicaoquimica");
  lado("actitproduto");
  entradas.push_back({"Configuração do Combustível", "actcombustivel", [codigo] {
                        if (const std::int64_t c = codigo()) TfrmProdutoCombustivel::Exibir(static_cast<std::int32_t>(c));
                      }});
  entradas.push_back({"Configuração do Equipamento", "actequipamento", [codigo] {
                        if (const std::int64_t c = codigo()) TfrmProdutoEquipamento::Exibir(static_cast<std::int32_t>(c));
                      }});
  lado("acthcustoproducaop");
  lado("actdescontopromocional");
  lado("actitprodutofornecedor");
  // The photo is filed under the company on the product's own row, not under the session's
  // company.
  entradas.push_back({"Foto", "actfoto", [this, codigo] {
                        if (const std::int64_t c = codigo())
                          ui::view::TfrmDialogoFoto::Exibir("produto", c, qry_->field("cdempresa").asInt64());
                      }});
  lado("actitgradevalor");
  // The lot entry dialog comes with the bank reconciliation dialogs.
  entradas.push_back({"Inserir Lote", "actinserirlote", [] {
                        if (const auto& inserir = TControllerFrmProduto::InserirLote()) inserir();
                      }});
  entradas.push_back({"Método Processo", "actmetodoprocesso", [this] {
                        if (const std::int64_t c = codigoAberto())
                          Tfrmdlgmetodoprocesso::Executar(static_cast<std::int32_t>(c));
                      }});
  entradas.push_back({"Método Processo - Recriar Ordem de Produção com status Aberto", "actrecriarordproducao",
                      [this] {
                        // With no product open nothing is recreated and nothing is said. The
                        // message appears only when the controller reports true.
                        if (codigoAberto() == 0) return;
                        if (TControllerProduto::RecriarOrdProducaoAberto(ctl_->espelho()))
                          session().interaction().inform("Ordens de Produção recriadas.");
                      }});
  lado("actprodutoorigcomb");
  lado("actprodutotpcliente");
  lado("actprodutofornecedor");
  lado("actprodutosimilar");
  lado("actprodutopropriedadefisica");
  lado("actprodutotpsensor");
  // Has to come before the acao() lookups below, since "actarquivo" and "acthcustoproducaop" serve
  // as insertion points and are created from these entries.
  QAction* opcoes = criarOpcoes(entradas);

  // "Adicionar Tipo de Cliente" runs in browse and in edit.
  auto* adicionar = new QAction(QString::fromUtf8("Adicionar Tipo de Cliente"), this);
  adicionar->setObjectName("actadicionartpcliente");
  addAction(adicionar);
  connect(adicionar, &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { actAdicionarTpClienteExecute(); }); });
  QMenu* menu = opcoes->menu();
  QAction* arquivo = acao("actarquivo");
  menu->insertAction(arquivo, adicionar);
  // "Consulta": the history lists (built with the page) as a sub-menu.
  consultaMenu_ = new QMenu(QStringLiteral("Consulta"), this);
  consultaMenu_->setObjectName("pmconsulta");
  menu->insertMenu(acao("acthcustoproducaop"), consultaMenu_);
  // Actions whose table or subsystem does not stand stay off.
  for (const TabelaLateral& t : kLaterais)
    if (!tabelaExiste(t.tabela)) retidas_.push_back(t.acao);
  // The checks run once, while the form is built. retidas_ must be complete when the constructor
  // passes it on, and the exclusion step reads it again later.
  if (!TControllerFrmProduto::InserirLote()) retidas_.push_back("actinserirlote");
  if (!tabelaExiste("produtoequipamento")) retidas_.push_back("actequipamento");

  auto* copiar = new QAction("Copiar", this);
  copiar->setObjectName("actcopiar");
  copiar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(copiar);
  barraRegistro()->insertAction(opcoes, copiar);
  connect(copiar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actCopiarExecute(); }); });

  auto* grupo = new QAction(QString::fromUtf8("Aplicar Configuração do Grupo"), this);
  grupo->setObjectName("actaplicarconfiguracaogrupo");
  addAction(grupo);
  connect(grupo, &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { actAplicarConfiguracaoGrupoExecute(); }); });

  auto* imprimir = new QAction("Imprimir", this);
  imprimir->setObjectName("actimprimir");
  imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  auto* pmimprimir = new QMenu(this);
  pmimprimir->setObjectName("pmimprimir");
  imprimir->setMenu(pmimprimir);
  addAction(imprimir);
  barraRegistro()->insertAction(acao("actfechar"), imprimir);
  connect(imprimir, &QAction::triggered, this, [pmimprimir] { pmimprimir->popup(QCursor::pos()); });
  // The user reports of the form, each on the data component its options name
  // (the product shown when they name none); one naming a component the form
  // lacks says so when chosen instead of keeping the form from opening.
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuarioDataset(
      "", imprimir, reports::TMenuRelat::CodigoFormulario(objectName().toStdString()), "produto", this);

  // The "&Registro" menu: the record actions, the group's configuration and the options.
  auto* barra = new QMenuBar(this);
  barra->setObjectName("mnuproduto");
  QMenu* registro = barra->addMenu(QString::fromUtf8("&Registro"));
  // The menu reuses the existing QAction objects, so enabling or hiding one shows in every place
  // it appears. A name without an action is passed over.
  for (const char* n : {"actnovo", "actabrir", "acteditar", "actsalvar", "actcancelar", "actexcluir", "actprimeiro",
                        "actanterior", "actproximo", "actultimo", "actcopiar", "actaplicarconfiguracaogrupo"})
    if (QAction* a = acao(n)) registro->addAction(a);
  registro->addMenu(menu)->setText(QString::fromUtf8("Opções"));
  registro->addAction(acao("actfechar"));
  adicionarMenu(barra);
}

void TfrmProduto::abrirTabela(const std::string& tabela) {
  const std::int64_t c = codigoAberto();
  // No product means no key to filter the editor by, so it is not opened.
  if (c == 0) return;
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = tabela;
  r.codigo = c;
  r.nmcodigo = "cdproduto";
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
  // The prices' grid shows what the editor stored.
  if (tabela == "produtotpcliente" && !qry_->editing()) Abrir(c);
}

void TfrmProduto::abrirNoMain(const std::string& tabela, std::int64_t codigo) {
  // Does nothing when the form's top-level window is not the main window, for example when it
  // stands alone.
  if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*janela, tabela, codigo);
}

// Chooses the route by the name's prefix: "act" and "tbs" names go through tela(), anything else
// is looked up as a field widget. The request is stored first, exactly as asked, so the state
// rules can apply it again later.
void TfrmProduto::mostrarControle(const std::string& nome, bool visivel) {
  visivel_[nome] = visivel;
  if (nome.rfind("act", 0) == 0 && visivel && tela().has(nome) && tela().tag(nome) == 2 && !qry_->editing()) {
    tela().setVisible(nome, true);
    tela().setEnabled(nome, true);
    return;
  }
  if (nome.rfind("act", 0) == 0 || nome.rfind("tbs", 0) == 0) {
    // The options (tag 2) stay out of sight while the product is edited.
    if (nome.rfind("act", 0) == 0 && tela().has(nome) && tela().tag(nome) == 2 && qry_->editing()) visivel = false;
    // From here the local value may differ from the stored one. Asking to show an option with tag
    // 2 during an edit leaves true in visivel_ but passes false to the screen, so the option is
    // hidden now without being recorded as hidden.
    if (tela().has(nome)) tela().setVisible(nome, visivel);
    if (nome.rfind("act", 0) == 0 && tela().has(nome)) tela().setEnabled(nome, visivel);
    return;
  }
  mostrarCampo(findChild<QWidget*>(QString::fromStdString(nome)), visivel);
}

void TfrmProduto::ligarRegras() {
  db::Query& q = *qry_;
  // The field rules are one group, which "Copiar" holds while it fills the copy.
  const std::string regras = TControllerFrmProduto::kRegras;
  q.onNewRecord = [this](db::Dataset& ds) {
    // The pending insertion code passes through a local and is written back before NovoRegistro
    // runs, so the controller's field holds the value NewRecord left in it.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("produto", "Produto", "cd", &tela(), "edtcodigo", ds, pendente, "nmproduto");
    controlador().codigoinsercao = pendente;
    ctl_->NovoRegistro();
  };
  q.beforePost = [this](db::Dataset&) { ctl_->AntesGravar(); };
  // Runs whenever the current row changes, so the mirror, the type's layout, the title and the
  // open history list follow the product. A product without a type leaves the present layout in
  // place.
  q.afterScroll = [this](db::Dataset&) {
    ctl_->RecarregarEspelho();
    if (!vazioProdutoForm(*qry_, "cdtpproduto")) ctl_->AplicarTipo(qry_->field("cdtpproduto").asInteger());
    atualizarTitulo();
    if (!consultaAtiva_.empty()) ui::view::acao(this, [this] { Consultar(consultaAtiva_); });
  };
  q.onChange("vlcusto", [this](db::Field&) { ctl_->CustoMudou(); }, regras);
  q.onChange("prlucro", [this](db::Field&) { ctl_->LucroMudou(); }, regras);
  q.onChange("vlvenda", [this](db::Field&) { ctl_->VendaMudou(); }, regras);
  q.onChange("nmproduto", [this](db::Field&) { atualizarTitulo(); }, regras);
  // The type has a group of its own, so holding the kRegras group alone does not silence this
  // handler.
  q.onChange("cdtpproduto", [this](db::Field&) { ctl_->TipoSaiu(); }, "tipo");
  q.onValidate("nuclfiscal", [this](db::Field&) { ctl_->NcmMudou(); }, regras);
  q.onValidate("dtestoque", [this](db::Field&) { ctl_->DtEstoqueMudou(); }, regras);
  q.onValidate("cdprodutoauxiliar", [this](db::Field&) { ctl_->ProdutoAuxiliarMudou(); }, regras);
  for (const char* st : {"nustpis", "nustcofins"})
    q.onValidate(st, [this, c = std::string(st)](db::Field&) { ctl_->SituacaoEscolhida(c); }, regras);
  db::Query& tp = *qrytpcliente_;
  tp.onNewRecord = [this](db::Dataset&) { ctl_->NovaLinhaTpCliente(); };
  // A price typed for a new product carries the product's provisional key,
  // which the save replaces by the product's code: the product is not posted
  // before its rows.
  tp.beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  tp.onChange("prlucro", [this](db::Field&) { ctl_->LucroTpClienteMudou(); }, regras);
  tp.onChange("vlvenda", [this](db::Field&) { ctl_->VendaTpClienteMudou(); }, regras);
  // Leaving the group, the name, the codes with a search button and the
  // accounts: their rules run as the value enters the row.
  q.onChange(
      "nunivel", [this](db::Field& f) { ctl_->GrupoSaiu(f.isNull() ? std::string() : f.asString()); }, regras);
  // A second handler for the name, beside the one that refreshes the title.
  q.onChange("nmproduto", [this](db::Field&) { ctl_->NomeSaiu(); }, regras);
  for (const char* c : {"cdcclass", "cdlistaservico", "cdnbs", "cdfornecedor", "cdplcontabil0500"})
    q.onValidate(c, [this, c = std::string(c)](db::Field&) { ctl_->CodigoSaiu(c); }, regras);
  for (const char* c : {"nuplconta", "nuplcontasaida", "nucntcusto", "nucntcustosaida"})
    q.onValidate(c, [this, c = std::string(c)](db::Field&) { ctl_->ContaSaiu(c); }, regras);
  // The state rules of the record controller first; the layout of the type has the last word.
  controlador().setRegrasForm([this] {
    // Only the entries stored as false are applied again: they hide actions that the state rules
    // may just have shown. An entry stored as true is left to those rules, so it cannot force an
    // action on in the wrong state.
    const bool editando = qry_->editing();
    for (const auto& [nome, v] : visivel_)
      if (nome.rfind("act", 0) == 0 && tela().has(nome) && !v) {
        tela().setVisible(nome, false);
        tela().setEnabled(nome, false);
      }
    // The group's configuration writes into the row, so it is offered only while editing, whereas
    // the history page is offered only in browse.
    if (tela().has("actaplicarconfiguracaogrupo")) tela().setEnabled("actaplicarconfiguracaogrupo", editando);
    consultaVisivel(!editando);
  });
}

void TfrmProduto::atualizarTitulo() {
  if (!pnl_) return;
  // Anything without a positive code, such as an empty query, gives the plain title "Produto".
  // Code 42 named "Parafuso" gives "Produto 42 - Parafuso"; without a name the text ends after the
  // dash.
  const std::int64_t c = qry_->active() && !qry_->isEmpty() && !vazioProdutoForm(*qry_, "cdproduto")
                             ? qry_->field("cdproduto").asInt64()
                             : 0;
  if (c <= 0) {
    pnl_->setText("Produto");
    return;
  }
  pnl_->setText(QString::fromStdString("Produto " + std::to_string(c) + " - " +
                                       (vazioProdutoForm(*qry_, "nmproduto") ? std::string()
                                                                              : qry_->field("nmproduto").asString())));
}

void TfrmProduto::consultaVisivel(bool visivel) {
  if (tela().has("tbsconsulta")) tela().setVisible("tbsconsulta", visivel);
}

void TfrmProduto::aoMostrar() {
  ctl_->AplicarMostrar();
  // The alternative code's caption as the field catalogue abbreviates it.
  const std::string abrev =
      persistence::XRegistro::CampodoCampo("campo", "nmcampo", "CDALTERNATIVO", "nmdisplayabrev", true);
  if (QWidget* alt = findChild<QWidget*>("cdalternativo"))
    for (QLabel* l : alt->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->buddy() == alt) l->setText(QString::fromStdString(abrev.empty() ? "Cód. Alternat" : abrev));
  // Sets the mode before the caption is read on the next line, so the label matches the mode the
  // form starts in.
  ctl_->ModoPadrao();
  if (lblcodigo_) lblcodigo_->setText(QString::fromUtf8(ctl_->TextoModo().c_str()));
  atualizarTitulo();
}

// ---------------------------------------------------------------- code entry

bool TfrmProduto::eventFilter(QObject* o, QEvent* e) {
  // Only key presses in the code edit are handled here; everything else goes to the base class.
  // The special keys are tested before the digit filter and return true, so neither the edit nor
  // the base class sees them.
  if (o != edtcodigo() || e->type() != QEvent::KeyPress) return RecordFormWindow::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() == Qt::Key_F8) {
    ProximoModo();
    return true;
  }
  if (k->key() == Qt::Key_F12) {
    ui::view::acao(this, [this] { ui::TRegistro::ExibirInformacaoRegistro(*qry_, 123, "produto"); });
    return true;
  }
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    ui::view::acao(this, [this] { CodigoDigitado(); });
    return true;
  }
  // In mode "Código" only digits, Backspace, Enter and paste reach the edit.
  if (ctl_->modo() == TControllerFrmProduto::ModoCodigo::Codigo && !k->text().isEmpty() && k->text()[0].isPrint() &&
      !k->text()[0].isDigit() && !k->matches(QKeySequence::Paste))
    return true;
  // Keys without printable text, such as the arrows, Backspace and Ctrl+C, also arrive here in
  // mode "Código". Pasted text is not filtered, so it reaches CodigoDigitado as it is.
  return RecordFormWindow::eventFilter(o, e);
}

void TfrmProduto::ProximoModo() {
  ctl_->ProximoModo();
  if (lblcodigo_) lblcodigo_->setText(QString::fromUtf8(ctl_->TextoModo().c_str()));
}

void TfrmProduto::CodigoDigitado() {
  QLineEdit* e = edtcodigo();
  const std::string texto = core::trimBlanks(e->text().toStdString());
  if (texto.empty()) return;
  // Kept so that a failed search can put the open product's code back in the edit, or clear it
  // when no product is open.
  const std::int64_t aberto = codigoAberto();
  auto voltar = [e, aberto] {
    e->setText(aberto > 0 ? QString::number(aberto) : QString());
    e->selectAll();
  };
  // Read before CodigoDoTexto, because the caption is refreshed after that call and the mode may
  // have changed by then. The branch below must follow the mode in which the text was typed.
  const bool porCodigo = ctl_->modo() == TControllerFrmProduto::ModoCodigo::Codigo;
  const auto codigo = ctl_->CodigoDoTexto(texto);
  if (!porCodigo) {
    if (!codigo) {
      session().interaction().error("Código " + texto + " inexistente na tabela Produto");
      voltar();
      return;
    }
    if (lblcodigo_) lblcodigo_->setText(QString::fromUtf8(ctl_->TextoModo().c_str()));
    // Replaces the typed text with the code found, so the record controller continues as if the
    // code had been typed. If "ABC" leads to product 57, the edit holds 57 when CodigoKeyPress
    // runs.
    e->setText(QString::number(*codigo));
  }
  // 13 is the character of the Enter key, which eventFilter has consumed and which is passed on
  // here by hand.
  char32_t tecla = 13;
  const bool novo = acao("actnovo") && acao("actnovo")->isEnabled();
  controlador().CodigoKeyPress(tecla, novo);
  e->selectAll();
}

// ---------------------------------------------------------------- actions

void TfrmProduto::actSalvarExecute() {
  // The value being typed enters the row.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // The product's own rules run before the record controller saves. When that save answers false,
  // the history page stays as it was and the focus does not move to the code edit.
  ctl_->Salvar();
  if (!controlador().Salvar(true)) return;
  consultaVisivel(true);
  edtcodigo()->setFocus();
}

void TfrmProduto::actExcluirExecute() {
  const std::int64_t aberto = codigoAberto();
  // Must be set before Excluir, because the exclusion step takes the code for the side tables from
  // here. The local copy serves the handlers below, which need the code after the dataset may have
  // moved.
  excluindo_ = aberto;
  try {
    controlador().Excluir();
  } catch (const core::Abort&) {
    // An Abort travels on unchanged, without a message of its own. The handlers go from specific
    // to general so that a database error, already shown, does not reach the last one and appear
    // twice. Each path reopens the product and ends in an Abort, so a failed deletion never looks
    // like a finished one.
    if (aberto > 0) Abrir(aberto);
    throw;
  } catch (const db::DbError&) {
    // The record controller showed why; the product comes back.
    if (aberto > 0) Abrir(aberto);
    throw core::Abort();
  } catch (const std::exception& ex) {
    session().interaction().error(persistence::MensagemErro(ex));
    if (aberto > 0) Abrir(aberto);
    throw core::Abort();
  }
}

void TfrmProduto::actAplicarConfiguracaoGrupoExecute() {
  if (!qry_->editing()) return;
  const std::string nome = vazioProdutoForm(*qry_, "nmgrupo") ? std::string() : qry_->field("nmgrupo").asString();
  // The group is found through the name shown on the row. A missing or unknown name gives 0 and
  // ends here, before the user is asked anything.
  const std::int64_t g = persistence::XRegistro::NameToCode("grupo", nome);
  if (g == 0) return;
  if (!session().interaction().confirm("Deseja aplicar as configurações do Grupo a este produto?")) return;
  ctl_->AplicarGrupo(static_cast<std::int32_t>(g));
}

void TfrmProduto::actAdicionarTpClienteExecute() {
  // Taken before the edit begins, so both paths below use the same answer.
  const bool gradeVisivel = ctl_->tipo().botpcliente == "S";
  if (acao("acteditar") && acao("acteditar")->isEnabled() && !qry_->editing()) {
    // From browse the action is complete in itself: it opens the edit, adds the rows and saves.
    // When the product is already being edited it only adds the rows, and the user's own save or
    // cancel decides about them.
    controlador().Editar();
    ctl_->AdicionarTiposCliente(gradeVisivel);
    actSalvarExecute();
    return;
  }
  ctl_->AdicionarTiposCliente(gradeVisivel);
}

void TfrmProduto::actCopiarExecute() {
  if (qry_->editing() || codigoAberto() == 0) return;
  // The copy starts its new record by triggering "Novo", so it takes the same path as a click,
  // including the onNewRecord defaults and the hiding of the history page.
  ctl_->Copiar([this] {
    if (QAction* novo = acao("actnovo")) novo->trigger();
  });
  // "Novo" may not have led to an insert, and then there is no copy to lay out.
  if (qry_->state() != db::Dataset::State::Insert) return;
  if (!vazioProdutoForm(*qry_, "cdtpproduto")) ctl_->AplicarTipo(qry_->field("cdtpproduto").asInteger());
  // The handler that refreshes the title belongs to the rules held while the copy is filled, so
  // the title is set here explicitly.
  atualizarTitulo();
}

}  // namespace orvane::stock::view
