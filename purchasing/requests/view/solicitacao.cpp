/*
 * Runs the purchase request form: it loads a request with its items, applies the rules while they
 * are typed, saves them with a revision and starts quotations and purchase orders. qry_ holds the
 * request and qryit_ its items, whose edits are cached until a save. A move of qry_ calls
 * registroMudou, which reopens the items, refills the records in c_ and sets the actions. In c_,
 * tela follows the form while dado keeps the request as last loaded. The flags salvando_ and
 * excluindo_ protect dado during a save or deletion. Actions that change a stored request end by
 * opening it again.
 */
#include "purchasing/requests/view/solicitacao.h"

#include <QAction>
#include <QHBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>
#include <string_view>
#include <vector>

#include "session/classe/abertura.h"
#include "session/classe/sessao.h"
#include "session/view/permissaoform.h"
#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "purchasing/quotations/orm/pedidomaterial.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "purchasing/requests/controller/servicos_estoque.h"
#include "stock/moves/controller/gerar_movto.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "purchasing/requests/model/solicitacao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_requisicao.h"
#include "purchasing/quotations/view/itens_compra.h"

namespace orvane::purchasing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

using itens::inteiro;
using itens::nulo;
using itens::numero;
using itens::obrigatorio;
std::int64_t empresa() { return session().cdempresa(); }

// A column of the given width (pixels); `soma` sums it under the grid.
widgets::Column larga(widgets::Column c, int largura, bool soma = false) {
  c.width = largura;
  if (soma) c.footer = widgets::Summary::Sum;
  return c;
}

// "Exibir": the optional item columns, each option showing its columns while
// checked. A user who never unticked one sees them all.
struct OpcaoExibir {
  // The object name of the menu action; AplicarExibicao finds the action by it.
  const char* nome;
  const char* texto;
  // Grid column names, which must match those given to setColumns; an option may govern several.
  std::vector<const char*> colunas;
};
const std::vector<OpcaoExibir> kExibir = {
    {"actexibirnusequencia", "Nº", {"nusequencia"}},
    {"actexibirrequisicao", "Requisição Material", {"cdrequisicao"}},
    {"actexibirordproducao", "Ordem Produção", {"cdordproducao"}},
    {"actexibirplconta", "Plano de Contas", {"nuplconta", "nmplconta"}},
    {"actexibircntcusto", "Centro de Custo", {"nucntcusto", "nmcntcusto"}},
    {"actexibircotacao", "Cotação", {"cdpedidomaterial"}},
    {"actexibirordcompra", "Ordem de Compra", {"cdordcompra"}},
    {"actexibirunidade", "Unidade", {"nmunidade"}},
    {"actexibirestoque", "Estoque", {"qtestoque"}},
    {"actexibirqtpeca", "Peça", {"qtpeca"}},
    {"actexibirqtpesounitario", "Peso Unitário", {"qtpesounitario"}},
    {"actexibirdsformula", "Fórmula", {"dsformula"}},
    {"actexibirunidade2", "Unidade 2", {"nmunidade2"}},
    {"actexibirqtitem2", "Quantidade 2", {"qtitem2"}},
    {"actexibirdsobservacao", "Observação", {"dsobservacao"}},
    {"actexibirdtprevista", "Data Prevista", {"dtprevista"}},
};

// The rule that makes the quantity from pieces and unit weight.
const char* const kRegraPeso = "peso";

constexpr unsigned kVermelho = 0x0000FF;  // 0x00BBGGRR
// Blue 0, green 0x80 (128) and red 0 give the dark green of served items.
constexpr unsigned kVerde = 0x008000;

}  // namespace

// Returns a reference to the one shared pointer, so that the constructor and destructor can assign
// through it. The first form opened holds it until destroyed; a form created meanwhile does not
// take it over.
TfrmSolicitacao*& TfrmSolicitacao::ativo() {
  static TfrmSolicitacao* f = nullptr;
  return f;
}

// Prepares the queries, builds the widgets on them, opens both datasets empty and then attaches
// the rules. The rules come after the opening, so opening the empty request does not run them.
TfrmSolicitacao::TfrmSolicitacao(QWidget* owner)
    : RecordFormWindow(owner, "frmsolicitacao", "Solicitação de Compras") {
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // The joins are outer ones, so a request without a matching status or employee still loads.
  // Changes go to SOLICITACAO alone; the joined names are there to be shown.
  qry_->setSql(
      "SELECT S.*, ST.NMSTSOLICITACAO, F.NMFUNCIONARIO FROM SOLICITACAO S "
      "LEFT JOIN STSOLICITACAO ST ON ST.CDEMPRESA=S.CDEMPRESA AND ST.CDSTSOLICITACAO=S.CDSTSOLICITACAO "
      "LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=S.CDEMPRESA AND F.CDFUNCIONARIO=S.CDFUNCIONARIO "
      "WHERE S.CDEMPRESA=:CDEMPRESA AND S.CDSOLICITACAO=:CDSOLICITACAO");
  qry_->setUpdateTable("solicitacao");
  qryit_ = std::make_unique<db::Query>(con);
  // The order and the quotation come from subselects limited to one row. A join would repeat an
  // item that sits in two purchase orders, and the grid sums would then count it twice.
  qryit_->setSql(
      "SELECT I.*, SI.NMSTITSOLICITACAO, "
      "(SELECT FIRST 1 IO.CDORDCOMPRA FROM ITORDCOMPRA IO WHERE IO.CDEMPRESA=I.CDEMPRESA AND "
      "IO.CDITSOLICITACAO=I.CDITSOLICITACAO) CDORDCOMPRA, "
      "(SELECT FIRST 1 IP.CDPEDIDOMATERIAL FROM ITPEDIDOMATERIAL IP WHERE IP.CDEMPRESA=I.CDEMPRESA AND "
      "IP.CDITSOLICITACAO=I.CDITSOLICITACAO) CDPEDIDOMATERIAL, "
      "PL.NMPLCONTA, CC.NMCNTCUSTO, P.NMPRODUTO, P.QTESTOQUE, P.BODIVIDIR, P.PRUNIDADE, P.CDFORMA, "
      "U.NMUNIDADE, U2.NMUNIDADE NMUNIDADE2 FROM ITSOLICITACAO I "
      "LEFT JOIN STITSOLICITACAO SI ON SI.CDSTITSOLICITACAO=I.CDSTITSOLICITACAO "
      "LEFT JOIN PLCONTA PL ON PL.CDEMPRESA=I.CDEMPRESA AND PL.CDPLCONTA=I.CDPLCONTA "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=I.CDEMPRESA AND CC.CDCNTCUSTO=I.CDCNTCUSTO "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
      "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
      "LEFT JOIN UNIDADE U2 ON U2.CDEMPRESA=P.CDEMPRESA AND U2.CDUNIDADE=P.CDUNIDADE2 "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDSOLICITACAO=:CDSOLICITACAO ORDER BY I.NUSEQUENCIA, I.CDITSOLICITACAO");
  // The key columns are named because the rows come from several joined tables and an update has
  // to find its own ITSOLICITACAO row.
  qryit_->setUpdateTable("itsolicitacao", "cdempresa;cditsolicitacao");

  criarOpcoes({{"Revisão", "actrevisao",
                [this] {
                  if (codigoAtual() > 0)
                    ui::view::Tfrmdlttabela::ExibirTabela("solicitacao", codigoAtual(), "solicitacaorevisao");
                }}});
  QToolBar* tb = barraRegistro();
  // The handler f is copied into the connection, as the action outlives this constructor.
  auto acaoNova = [&](const char* nome, const char* texto, std::function<void()> f) {
    QAction* a = tb->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  acaoNova("actcopiar", "Copiar", [this] { actCopiarExecute(); });
  acaoNova("actgerarcotacao", "Gerar Cotação", [this] { actGerarCotacaoExecute(); });
  acaoNova("actgerarordcompra", "Gerar Ord Compra", [this] { actGerarOrdCompraExecute(); });
  // 4 declines the current item and 1 reopens it; both go through MudarStatusItem, which saves the
  // whole request.
  acaoNova("actdeclinar", "Declinar", [this] { MudarStatusItem(4); });
  acaoNova("actreabrir", "Reabrir", [this] { MudarStatusItem(1); });
  {
    using reports::view::TDTModuleMenuRelat;
    QAction* imprimir = TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
    imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QAction* email = TDTModuleMenuRelat::Botao(this, "actemail", "Email");
    for (QAction* a : {imprimir, email}) {
      tb->addAction(a);
      if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(a))) b->setPopupMode(QToolButton::InstantPopup);
    }
    TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
    const std::int32_t cdform = reports::TMenuRelat::CodigoFormulario(objectName().toStdString());
    TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, cdform, "solicitacao", qry_.get());
    TDTModuleMenuRelat::AdicionarRelatoriosUsuarioEmail("email", email, cdform, "solicitacao", qry_.get());
  }
  criarExibir(tb);

  const Cabecalho cab = criarCabecalho("Solicitação de Compras");
  // Puts a caption and its editor in neighbouring grid cells, so column 2 means label in 2 and
  // editor in 3. It returns the editor, which lets callers keep those that are moved, hidden or
  // refilled later.
  auto par = [&](const char* texto, QWidget* w, int linha, int coluna, int largura = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, largura);
    return w;
  };
  par("Dt Emissão", dataEdit(*qry_, "dtemissao", this), 1, 2);
  QWidget* tipo = par("Tipo", lookup(*qry_, "cdtpsolicitacao", "tpsolicitacao", this, {}, "cbxcdtpsolicitacao"), 1, 4);
  // A double click on the caption opens the type in its form.
  for (int i = 0; i < cab.grade->count(); ++i) {
    // par does not give back the label, so it is found through its buddy. Grid items that hold no
    // label turn into null here and are passed over.
    auto* l = qobject_cast<QLabel*>(cab.grade->itemAt(i)->widget());
    if (!l || l->buddy() != tipo) continue;
    l->setObjectName("lbltipo");
    aoEvento(l, [this](QEvent* e) {
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [this] { abrirTabela("tpsolicitacao", inteiro(*qry_, "cdtpsolicitacao")); });
      return true;
    });
  }
  aplicacao_ = qobject_cast<widgets::DbLookupCombo*>(
      par("Aplicação", lookup(*qry_, "cdtpaplicacao", "tpaplicacao", this, {}, "cbxcdtpaplicacao"), 2, 0));
  par("Solicitante", codigoBusca(*qry_, "cdfuncionario", this, buscaTabela(*qry_, "funcionario")), 2, 2);
  nmfuncionario_ = new QLabel(this);
  nmfuncionario_->setObjectName("lblnmfuncionario");
  cab.grade->addWidget(nmfuncionario_, 2, 4, 1, 2);
  dtprevista_ = par("Dt Prevista", dataEdit(*qry_, "dtprevista", this), 3, 0);
  // Kept together with revisao_ and dtprevista_ because tipoMudou rearranges this row of the grid.
  cabecalho_ = cab.grade;
  revisao_ = campo(*qry_, "nurevisao", this);
  // The revision number is not typed: a new request starts at 0 and salvar raises it.
  revisao_->setEnabled(false);
  par("Nº Revisão", revisao_, 3, 2);

  QTabWidget* pgc = criarPaginas();
  auto* produto = new QWidget(pgc);
  produto->setObjectName("tbsproduto");
  pgc->addTab(produto, QString::fromUtf8("Produto"));
  {
    auto* l = new QVBoxLayout(produto);
    gradeit_ = new widgets::DataGrid(*qryit_, produto);
    gradeit_->setObjectName("grditsolicitacao");
    gradeit_->setInteraction(&session().interaction());
    gradeit_->setFooterVisible(true);
    gradeit_->setColumns(
        {coluna("nusequencia", "N°", true), coluna("cdrequisicao", "Requis Material", true),
         coluna("cdpedidomaterial", "Cotação", true), coluna("cdordproducao", "Ord Produção"),
         coluna("cdordcompra", "Ordem Compra", true), coluna("cddigitado", "Código"),
         larga(coluna("nmproduto", "Produto", true), 240), coluna("nmunidade", "Unidade", true),
         larga(coluna("qtestoque", "Estoque", true), 90, true), larga(coluna("qtpeca", "Peça"), 70),
         larga(coluna("qtpesounitario", "Peso Unit"), 80),
         coluna("dsformula", "Fórmula", true), larga(coluna("qtitem", "Quantidade"), 90, true),
         larga(coluna("qtatendida", "Qtd Atendida", true), 90, true), coluna("vlunitario", "Vl Unitário"),
         larga(coluna("vltotal", "Vl Total", true), 100, true), coluna("nmunidade2", "Unidade 2", true),
         larga(coluna("qtitem2", "Quantidade 2"), 90, true), coluna("dsobservacao", "Observação"),
         coluna("nuplconta", "Cód Plano Contas"), coluna("nmplconta", "Plano Contas", true),
         coluna("dtprevista", "Data Prevista"), coluna("nucntcusto", "Cód Centro Custo"),
         coluna("nmcntcusto", "Centro de Custo", true)});
    // Declined items in red, bold and struck out; served ones in green and bold.
    gradeit_->setRowStyle([](const db::Dataset& row) {
      widgets::RowStyle s;
      // The colour depends on the status name in capitals, not on its code. A status renamed in
      // the table would lose its style, and a row without a status stays plain.
      const std::string st = row.hasField("nmstitsolicitacao") && !nulo(row, "nmstitsolicitacao")
                                 ? core::upperLatin(row.field("nmstitsolicitacao").asString())
                                 : std::string();
      if (st == "CANCELADO") {
        s.color = kVermelho;
        s.bold = s.strikeOut = true;
      } else if (st == "LIQUIDADO") {
        s.color = kVerde;
        s.bold = true;
      }
      return s;
    });
    // An item made from a production order's material keeps that order; the
    // second quantity is typed only for a product that converts between units.
    gradeit_->setFocusRule([](const db::Dataset& row, const std::string& campo) {
      // The row's own fields decide, so the answer changes from item to item. When the needed
      // column is absent the order stays open to typing, while the second quantity does not.
      if (campo == "cdordproducao")
        return !row.hasField("cditordproducaomaterial") || inteiro(row, "cditordproducaomaterial") == 0;
      if (campo == "qtitem2") return row.hasField("prunidade") && numero(row, "prunidade") > 0;
      return true;
    });
    auto* barra = new QHBoxLayout;
    barra->addWidget(ui::view::Navegador(*gradeit_, produto, "tbvNavigator"));
    auto* incluir = new QPushButton("Incluir", produto);
    incluir->setObjectName("btnincluiritem");
    auto* cntcusto = new QPushButton("Centro Custo", produto);
    cntcusto->setObjectName("btncntcusto");
    auto* plconta = new QPushButton("Plano Contas", produto);
    plconta->setObjectName("btnplconta");
    for (QPushButton* b : {incluir, cntcusto, plconta}) barra->addWidget(b);
    barra->addStretch();
    l->addLayout(barra);
    l->addWidget(gradeit_, 1);
    connect(incluir, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { NovoItem(); }); });
    connect(cntcusto, &QPushButton::clicked, this,
            [this] { ui::view::acao(this, [this] { PreencherItens("nucntcusto", "cntcusto"); }); });
    connect(plconta, &QPushButton::clicked, this,
            [this] { ui::view::acao(this, [this] { PreencherItens("nuplconta", "plconta"); }); });
    connect(gradeit_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
      ui::view::acao(this, [this] {
        // The column under the cursor chooses the record to open. The column and the field can
        // differ: on cddigitado the product is opened by cdproduto, not by the code as typed. A
        // null link opens nothing.
        const std::string c = itens::colunaAtual(*gradeit_);
        const struct {
          const char* coluna;
          const char* campo;
          const char* tabela;
        } abrir[] = {{"cddigitado", "cdproduto", "produto"},
                     {"cdordproducao", "cdordproducao", "ordproducao"},
                     {"cdordcompra", "cdordcompra", "ordcompra"},
                     {"cdpedidomaterial", "cdpedidomaterial", "pedidomaterial"},
                     {"cdrequisicao", "cdrequisicao", "requisicao"}};
        for (const auto& a : abrir)
          if (c == a.coluna && !nulo(*qryit_, a.campo)) abrirTabela(a.tabela, inteiro(*qryit_, a.campo));
      });
    });
    itens::ligarBusca(this, *gradeit_, *qry_, *qryit_, "", false);
    // F11 in "Requis Material": the requisition items chosen come in as items.
    connect(gradeit_, &widgets::DataGrid::searchRequested, this, [this] {
      ui::view::acao(this, [this] {
        // New rows can be taken while the request is being edited, hence the test before the
        // import.
        if (qry_->editing() && itens::colunaAtual(*gradeit_) == "cdrequisicao") ImportarRequisicao();
      });
    });
  }
  auto* obs = new QWidget(pgc);
  obs->setObjectName("tbsobservacao");
  pgc->addTab(obs, QString::fromUtf8("Observação"));
  (new QVBoxLayout(obs))->addWidget(memo(*qry_, "dsobservacao", obs));

  // The second unit's columns only for a company that keeps stock in two units.
  duasUnidades_ =
      TGetSQL::getStr("select boprodutoqtestoque2 from empresa where cdempresa=:e", {{"e", empresa()}}) == "S";
  if (!duasUnidades_)
    for (const char* c : {"nmunidade2", "qtitem2"}) gradeit_->setColumnVisible(c, false);
  // Each user's column layout of the items, applied now and saved as columns
  // move or resize (the store keeps nothing of its own and outlives the grid).
  static ui::TControllerCxGrid layouts;
  gradeit_->setLayoutStore(&layouts, widgets::LayoutKey{session().cdusuario(), "frmsolicitacao", "tbv"});
  // Comes after setColumns, since a stored layout can apply only to columns that exist. aoMostrar
  // later sets the visibility of the optional columns again from the menu.
  gradeit_->restoreLayout();

  criarControlador("solicitacao", "Solicitação de Compras", "a", *qry_);
  qry_->setParam("CDEMPRESA", empresa());
  // -1 stands for no request throughout this form: the datasets open with their columns, which the
  // editors need, but without rows.
  qry_->setParam("CDSOLICITACAO", std::int64_t{-1});
  qry_->open();
  abrirItens(-1);
  // Attached once, as abrirItens later closes and opens this same dataset object rather than
  // making a new one.
  regrasItens();
  controlador().setSchemaAdapter({qry_.get(), qryit_.get()});
  controlador().setRegrasForm([this] { atualizarAcoes(); });

  // Fills a new request with its defaults. The lowest type code of the company is taken, and
  // without any type the insertion is refused, because the type decides what the form requires and
  // which accounts new items receive.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    const std::int64_t tipo =
        TGetSQL::getInt("select min(cdtpsolicitacao) from tpsolicitacao where cdempresa=:e", {{"e", empresa()}});
    if (tipo == 0)
      throw core::ValidationError(
          "Não há tipo de solicitação cadastrado.\rCrie um tipo de solicitação antes de continuar.");
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("solicitacao", "Solicitação de Compras", "cd", &tela(), "edtcodigo", ds, pendente);
    // A code is generated here when NewRecord left the field null. Either way the code goes back
    // into codigoinsercao, so that the controller and the row agree on it.
    if (nulo(ds, "cdsolicitacao")) {
      pendente = persistence::TGerar::GerarCodigo("solicitacao");
      ds.field("cdsolicitacao").setInt64(pendente);
      edtcodigo()->setText(QString::number(pendente));
    }
    controlador().codigoinsercao = pendente;
    ds.field("cdtpsolicitacao").setInt64(tipo);
    ds.field("dtemissao").setDate(core::Date(session().serverTimestamp()));
    // The starting status is found by its bonovo flag instead of a fixed code.
    ds.field("cdstsolicitacao")
        .setInt64(TGetSQL::getInt("select first 1 cdstsolicitacao from stsolicitacao where cdempresa=:e and "
                                  "bonovo='S'",
                                  {{"e", empresa()}}));
    ds.field("nurevisao").setInteger(0);
    tipoMudou();
  };
  // registroMudou leaves at once in the insert state, so the items of the request shown before are
  // cleared here.
  qry_->beforeInsert = [this](db::Dataset&) { abrirItens(-1); };
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  qry_->afterScroll = [this](db::Dataset&) { registroMudou(); };
  qry_->onValidate("cdtpsolicitacao", [this](db::Field&) { tipoMudou(); });
  qry_->onValidate("cdfuncionario", [this](db::Field& f) {
    if (f.isNull() || f.asInt64() == 0) {
      nmfuncionario_->clear();
      return;
    }
    const std::string nome = TGetSQL::getStr("select nmfuncionario from funcionario where cdempresa=:e and "
                                             "cdfuncionario=:c",
                                             {{"e", empresa()}, {"c", f.asInt64()}});
    // The count tells a missing employee from one whose name is blank: the first is refused, the
    // second accepted with an empty label.
    if (TGetSQL::getInt("select count(*) from funcionario where cdempresa=:e and cdfuncionario=:c",
                        {{"e", empresa()}, {"c", f.asInt64()}}) == 0)
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Funcionário", "cdfuncionario");
    nmfuncionario_->setText(QString::fromUtf8(nome.c_str()));
  });
  itens::levarCodigoAosItens(*qry_, *qryit_, "cdsolicitacao");
  ligarAcoes([this] { actSalvarExecute(); });
  if (QAction* a = acao("actexcluir")) {
    // Drops every receiver of the standard delete action, so that a click runs actExcluirExecute
    // alone. Left connected, the earlier handler would run as well and the deletion be asked for
    // twice.
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    ui::view::registro::registrarAcao(this, a);
    connect(a, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  }
  concluir();
  atualizarAcoes();
}

TfrmSolicitacao::~TfrmSolicitacao() {
  // A second form must not clear the pointer while the first is still open.
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmSolicitacao::Abrir(std::int32_t codigo) { return controlador().RegistroAbrir(codigo); }

// Gives 0 when the query is closed or has no row, so callers test for a value above 0 before
// acting on a stored request.
std::int64_t TfrmSolicitacao::codigoAtual() const {
  return qry_->active() && !qry_->isEmpty() ? inteiro(*qry_, "cdsolicitacao") : 0;
}

// Loads the items of a request. Unsaved item changes make it return without doing anything, as
// closing the dataset would lose them; the rows then stay those of the request already loaded.
void TfrmSolicitacao::abrirItens(std::int64_t cd) {
  if (qryit_->active() && qryit_->hasPendingChanges()) return;
  qryit_->close();
  qryit_->setCachedUpdates(true);
  qryit_->setParam("CDEMPRESA", empresa());
  qryit_->setParam("CDSOLICITACAO", cd);
  qryit_->open();
  // These columns come from joins or subselects, yet the cddigitado rule writes several of them to
  // show the product just typed. The permission is given again after each opening, for the columns
  // present.
  for (const char* c : {"nmstitsolicitacao", "cdordcompra", "cdpedidomaterial", "nmplconta", "nmcntcusto",
                        "nmproduto", "qtestoque", "bodividir", "prunidade", "cdforma", "nmunidade", "nmunidade2"})
    if (qryit_->hasField(c)) qryit_->setReadOnly(c, false);
  qryit_->setDisplayName("cddigitado", "código do produto");
}

// Attaches the defaults and checks of an item. The rules feed one another: pieces and unit weight
// make the quantity, the quantity makes the second quantity and the total, and the second quantity
// can make the first.
void TfrmSolicitacao::regrasItens() {
  qryit_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(empresa());
    ds.field("cditsolicitacao").setInt64(persistence::TGerar::GerarCodigo("itsolicitacao"));
    if (!nulo(*qry_, "cdsolicitacao")) ds.field("cdsolicitacao").setInt64(inteiro(*qry_, "cdsolicitacao"));
    ds.field("qtitem").setDouble(1);
    // The type's accounts are defaults that the user may replace. The internal code and the number
    // shown are set together so that they name the same account; code 0 means the type has none.
    const TTpSolicitacao& t = c_.tela.tpsolicitacao;
    if (t.cdplconta != 0) {
      ds.field("cdplconta").setInt64(t.cdplconta);
      ds.field("nuplconta").setString(t.nuplconta);
    }
    if (t.cdcntcusto != 0) {
      ds.field("cdcntcusto").setInt64(t.cdcntcusto);
      ds.field("nucntcusto").setString(t.nucntcusto);
    }
    // With three rows counted, the new item becomes number 4.
    ds.field("nusequencia").setInteger(ds.recordCount() + 1);
    // Item statuses are read without a company, in line with the join that names them in the item
    // query.
    ds.field("cdstitsolicitacao")
        .setInt64(TGetSQL::getInt("select first 1 cdstitsolicitacao from stitsolicitacao where bonovo='S'"));
  };
  qryit_->onValidate("cddigitado", [this](db::Field& f) {
    // A blank code is let through here, so the user can leave the cell; beforePost refuses the row
    // if it is still blank.
    if (core::trimBlanks(f.asString()).empty()) return;
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
    // No product was determined, so the entry is abandoned without a message from this rule.
    if (cd == 0) throw core::Abort();
    stock::TProduto p;
    if (!p.Select(empresa(), cd))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Produto", "cddigitado");
    stock::TControllerProduto::CheckDados(p, "solicitacao", false);
    qryit_->field("cdproduto").setInt64(cd);
    qryit_->field("nmproduto").setString(p.nmproduto);
    qryit_->field("qtestoque").setDouble(p.qtestoque);
    qryit_->field("bodividir").setString(p.bodividir);
    qryit_->field("prunidade").setDouble(p.prunidade);
    // A product without a form gets null, not 0. beforePost reads this field to decide whether
    // pieces can be required.
    if (p.cdforma != 0) qryit_->field("cdforma").setInt64(p.cdforma);
    else qryit_->field("cdforma").setNull();
    qryit_->field("nmunidade").setString(TGetSQL::getStr(
        "select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", empresa()}, {"u", p.cdunidade}}));
    qryit_->field("nmunidade2").setString(TGetSQL::getStr(
        "select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", empresa()}, {"u", p.cdunidade2}}));
    // The quantity may have been set before the product was known, as with the default of 1. The
    // qtitem rule could not convert it then, so the second quantity is worked out now.
    if (p.prunidade > 0)
      qryit_->field("qtitem2").setDouble(stock::TControllerProduto::CalcularQtItem2(p.bodividir, numero(*qryit_, "qtitem"),
                                                                                    p.prunidade));
  });
  // Shared by the rules of quantity and unit price, so whichever changes last renews the total: 4
  // at 2.50 gives 10.00.
  auto total = [this] {
    qryit_->field("vltotal").setCurrency(core::Currency::fromDouble(
        app::TXRotinas::roundzv(numero(*qryit_, "vlunitario") * numero(*qryit_, "qtitem"), true, false)));
  };
  qryit_->onValidate("qtitem", [this, total](db::Field& f) {
    const double q = f.isNull() ? 0 : f.asDouble();
    // Zero and empty pass, a negative quantity does not. The Produto page is brought forward
    // first, so that the user sees the cell the message is about.
    if (q < 0) {
      mostrarPagina("Produto");
      throw core::ValidationError("Quantidade não pode ser NEGATIVO.", "qtitem");
    }
    // convertendo_ stops the two quantity rules from calling each other without end. While it is
    // set, the write to qtitem2 below does not come back to change qtitem.
    if (!convertendo_ && numero(*qryit_, "prunidade") > 0) {
      convertendo_ = true;
      qryit_->field("qtitem2").setDouble(stock::TControllerProduto::CalcularQtItem2(
          qryit_->field("bodividir").asString(), q, numero(*qryit_, "prunidade")));
      convertendo_ = false;
    }
    // Outside the conversion test, so the total follows also when the quantity came from qtitem2
    // or from the weight rule.
    total();
  });
  qryit_->onValidate("qtitem2", [this](db::Field& f) {
    // Returns when the qtitem rule made this change, or when the product has no factor between its
    // units.
    if (convertendo_ || numero(*qryit_, "prunidade") <= 0) return;
    convertendo_ = true;
    qryit_->field("qtitem").setDouble(stock::TControllerProduto::CalcularQtitem(
        qryit_->field("bodividir").asString(), f.isNull() ? 0 : f.asDouble(), numero(*qryit_, "prunidade")));
    convertendo_ = false;
  });
  // Pieces times unit weight: 4 pieces of 2.5 make a quantity of 10. Writing qtitem sets off its
  // own rule, which then renews the second quantity and the total.
  auto peso = [this](db::Field&) {
    qryit_->field("qtitem").setDouble(numero(*qryit_, "qtpeca") * numero(*qryit_, "qtpesounitario"));
  };
  // Both are registered under the group name kRegraPeso, which lets ImportarRequisicao switch them
  // off together and leave the other rules running.
  qryit_->onValidate("qtpeca", peso, kRegraPeso);
  qryit_->onValidate("qtpesounitario", peso, kRegraPeso);
  qryit_->onValidate("vlunitario", [this, total](db::Field& f) {
    if (!f.isNull() && f.asDouble() < 0) {
      mostrarPagina("Produto");
      throw core::ValidationError("Valor Unitário não pode ser NEGATIVO.", "vlunitario");
    }
    total();
  });
  qryit_->onValidate("cdordproducao",
                     [this](db::Field&) { persistence::ValidarOrdProducao(*qryit_, "cdordproducao", "solicitacao"); });
  qryit_->onValidate("nuplconta", [this](db::Field& f) { ui::ValidarNuplconta(f, *qryit_, 0, {}, true); });
  qryit_->onValidate("nucntcusto", [this](db::Field&) { ui::ValidarNucntcusto(*qryit_, "", false, true); });
  qryit_->beforePost = [this](db::Dataset& ds) {
    // Both are tested because a typed code does not by itself prove that a product was found;
    // cdproduto is filled at the end of a successful lookup.
    if (nulo(ds, "cddigitado") || nulo(ds, "cdproduto"))
      throw core::ValidationError(obrigatorio("código do produto"), "cddigitado");
    // Three conditions must meet: the type asks for pieces, the product has a form and no pieces
    // were given. Other products pass without them.
    if (c_.tela.tpsolicitacao.boqtpecaobrigatoriodimensional == "S" && inteiro(ds, "cdforma") != 0 &&
        numero(ds, "qtpeca") == 0)
      throw core::ValidationError(obrigatorio("quantidade de peça"), "qtpeca");
    ui::TRegistro::set_update(ds);
  };
}

// Loads the record of the chosen type and adapts the form to it. New items take their accounts
// from this record, and salvar and the items' beforePost read their requirements from it.
void TfrmSolicitacao::tipoMudou() {
  TTpSolicitacao& t = c_.tela.tpsolicitacao;
  // Emptied first, so that clearing the type leaves no flags or accounts of the previous one
  // behind.
  t = TTpSolicitacao();
  if (!nulo(*qry_, "cdtpsolicitacao")) t.Select(empresa(), inteiro(*qry_, "cdtpsolicitacao"));
  tela().setVisible("actgerarordcompra", t.boordcompra == "S");
  mostrarCampo(dtprevista_, t.bodtprevista == "S");
  // Without the forecast the revision takes its place, leaving no hole before it.
  if (QGridLayout* g = cabecalho_) {
    // With the forecast shown, the revision caption goes to column 2 and its field to 3; without
    // it they go to 0 and 1.
    const int coluna = t.bodtprevista == "S" ? 2 : 0;
    for (int i = 0; i < g->count(); ++i)
      if (auto* l = qobject_cast<QLabel*>(g->itemAt(i)->widget()); l && l->buddy() == revisao_) {
        // removeWidget takes the two out of the layout without deleting them. It also shifts the
        // positions that the loop counts over, which is why the loop ends right after the move.
        g->removeWidget(l);
        g->removeWidget(revisao_);
        g->addWidget(l, 3, coluna);
        g->addWidget(revisao_, 3, coluna + 1);
        break;
      }
  }
}

// Fills a record from what the two datasets hold at the moment, not from a fresh query of the
// request. A closed or empty query gives a blank record. The type is read separately, as it is not
// a column of the request.
void TfrmSolicitacao::lerSolicitacao(TSolicitacao& s) {
  s = TSolicitacao();
  if (qry_->active() && !qry_->isEmpty()) {
    s.Select(*qry_);
    s.cdempresa = empresa();
  }
  if (qryit_->active() && !qryit_->isEmpty()) {
    // Ler walks through the rows, so the user's current item is guarded.
    db::DatasetPositionGuard guarda(*qryit_);
    s.itsolicitacao.Ler(*qryit_);
  }
  if (s.cdtpsolicitacao != 0) s.tpsolicitacao.Select(empresa(), s.cdtpsolicitacao);
}

// Brings items, records, caption and actions in line with the request qry_ now stands on. An
// insertion is left alone, since onNewRecord and beforeInsert prepare it.
void TfrmSolicitacao::registroMudou() {
  if (qry_->state() == db::Dataset::State::Insert) return;
  abrirItens(codigoAtual() > 0 ? codigoAtual() : -1);
  lerSolicitacao(c_.tela);
  // A save or deletion also moves the query. Refreshing dado then would replace the earlier state
  // of the request that c_ still needs.
  if (!salvando_ && !excluindo_) {
    lerSolicitacao(c_.dado);
    tipoMudou();
    if (QLabel* pnl = findChild<QLabel*>("pnl"))
      pnl->setText(QString::fromUtf8(
          ("Solicitação de Compras " + (codigoAtual() > 0 ? std::to_string(codigoAtual()) : "")).c_str()));
  }
  // Taken from the joined column, because the cdfuncionario rule acts on a changed field and not
  // on a loaded one.
  nmfuncionario_->setText(QString::fromUtf8(
      qry_->active() && !qry_->isEmpty() && !nulo(*qry_, "nmfuncionario") ? qry_->field("nmfuncionario").asString().c_str()
                                                                          : ""));
  atualizarAcoes();
}

// Sets which actions are offered, from the edit state and the status of the request. The flag
// turns away calls made while it is already running, as changing controls can lead back here.
void TfrmSolicitacao::atualizarAcoes() {
  if (atualizando_) return;
  atualizando_ = true;
  const bool editando = qry_->editing();
  // While the request is typed the application list offers the active ones only.
  if (aplicacao_ && editando != aplicacoesAtivas_) {
    aplicacoesAtivas_ = editando;
    ui::view::registro::listarSoAtivos(*aplicacao_, "tpaplicacao", editando);
  }
  const bool registro = codigoAtual() > 0 && !editando;
  const std::int32_t st = c_.tela.cdstsolicitacao;
  // Editing and deleting belong to status 1, open. During typing or without a request these two
  // actions are left as they stand.
  if (registro) {
    tela().setVisible("acteditar", st == 1);
    tela().setVisible("actexcluir", st == 1);
    tela().setEnabled("acteditar", st == 1);
    tela().setEnabled("actexcluir", st == 1);
  }
  // A quotation is offered for an open request that has none yet; an existing one hides the
  // action.
  tela().setVisible("actgerarcotacao",
                    registro && st == 1 && TitpedidomaterialList::existe_cotacao("cdsolicitacao", codigoAtual()) == 0);
  // Both the status and the type must allow it. A partly served request still qualifies here,
  // although it can no longer be edited.
  tela().setVisible("actgerarordcompra",
                    registro && c_.tela.StatusPermiteGerarOrdCompra() && c_.tela.tpsolicitacao.boordcompra == "S");
  atualizando_ = false;
}

// Loads the stored request again, which also renews the joined columns such as status, quotation
// and purchase order.
void TfrmSolicitacao::reabrir() {
  const std::int64_t cd = codigoAtual();
  if (cd > 0) controlador().RegistroAbrir(cd);
}

void TfrmSolicitacao::NovoItem() { itens::novoItem(*qry_, *qryit_); }

// Saves in a fixed order: finish the typing, check, store, then record the revision. All the
// checks come before salvando_ is set, so a refusal leaves nothing stored and no flag to undo.
void TfrmSolicitacao::salvar() {
  // Taking the focus away lets an editor that writes its value on leaving do so before the fields
  // are checked.
  if (QWidget* w = focusWidget()) w->clearFocus();
  qryit_->checkBrowseMode();
  if (nulo(*qry_, "cdfuncionario")) throw core::ValidationError(obrigatorio("funcionário"), "cdfuncionario");
  // Read again so that the requirements below are those of the type now chosen.
  tipoMudou();
  const TTpSolicitacao& t = c_.tela.tpsolicitacao;
  {
    db::DatasetPositionGuard guarda(*qryit_);
    // Checked here for every item and not just on posting, because the type may have changed after
    // a row was entered.
    for (qryit_->first(); !qryit_->eof(); qryit_->next()) {
      if (t.bocntcustoobrigatorio == "S" && nulo(*qryit_, "nucntcusto"))
        throw core::ValidationError(obrigatorio("Centro de Custo"), "nucntcusto");
      if (t.boplcontaobrigatorio == "S" && nulo(*qryit_, "nuplconta"))
        throw core::ValidationError(obrigatorio("Plano de contas"), "nuplconta");
    }
  }
  salvando_ = true;
  try {
    // False means that nothing more is to follow: no revision is raised and the form stays as it
    // is.
    if (!controlador().Salvar(true)) {
      salvando_ = false;
      return;
    }
    // Read after the datasets were saved, so tela has the new state while dado still has the old.
    // The number is raised before the revision is written: a new request goes from 0 to 1 with its
    // first save.
    lerSolicitacao(c_.tela);
    c_.Salvar();
    c_.tela.GerarNumeroRevisao();
    c_.GerarJsonRevisao();
  } catch (...) {
    // Reset on failure too; otherwise registroMudou would go on treating every later move as part
    // of a save and leave dado out of date.
    salvando_ = false;
    throw;
  }
  salvando_ = false;
  // Reopened with the flag already down, so registroMudou refreshes dado and the caption. The
  // saved state becomes the base for the next comparison.
  reabrir();
  lerSolicitacao(c_.dado);
}

void TfrmSolicitacao::actSalvarExecute() {
  // With nothing being edited the controller alone answers; the checks and the revision in salvar
  // are skipped.
  if (!qry_->editing()) {
    controlador().Salvar(true);
    return;
  }
  salvar();
  edtcodigo()->setFocus();
}

// excluindo_ keeps dado on the request being deleted while the query moves off it. c_.Delete runs
// after the controller reports that the deletion took place, and the flag is lowered on both ways
// out.
void TfrmSolicitacao::actExcluirExecute() {
  excluindo_ = true;
  try {
    if (controlador().Excluir()) c_.Delete();
  } catch (...) {
    excluindo_ = false;
    throw;
  }
  excluindo_ = false;
}

void TfrmSolicitacao::actCopiarExecute() {
  // The copy is made from the code alone, so unsaved typing would not be part of it.
  if (codigoAtual() <= 0 || qry_->editing()) return;
  const std::int32_t copia = TModelSolicitacao::Copiar(static_cast<std::int32_t>(codigoAtual()));
  if (copia >= 0) Abrir(copia);
}

void TfrmSolicitacao::actGerarCotacaoExecute() {
  if (codigoAtual() <= 0 || qry_->editing()) return;
  // Filled again from the datasets so that the generator receives the request as now loaded.
  lerSolicitacao(c_.tela);
  const std::int32_t cd = GerarCotacaoSolicitacao(c_.tela);
  // 0 means that no quotation was made, and the form stays as it is. Otherwise the request is
  // reopened first, which shows the new link on its items, and then the quotation is opened.
  if (cd == 0) return;
  reabrir();
  abrirTabela("pedidomaterial", cd);
}

// Works like the quotation: a result of 0 changes nothing, any other code refreshes the request
// and opens the purchase order.
void TfrmSolicitacao::actGerarOrdCompraExecute() {
  if (codigoAtual() <= 0 || qry_->editing()) return;
  lerSolicitacao(c_.tela);
  const std::int32_t cd = GerarOrdCompraSolicitacao(c_.tela);
  if (cd == 0) return;
  reabrir();
  abrirTabela("ordcompra", cd);
}

// Changes the status of the current item and saves the request. It needs a stored request that is
// not being edited, as it starts and ends an edit of its own.
void TfrmSolicitacao::MudarStatusItem(std::int32_t cdst) {
  if (codigoAtual() <= 0 || qry_->editing() || qryit_->isEmpty()) return;
  if (cdst == 1) {
    // Reopening is accepted from 4 or 2. An item already at 1 is refused before the request enters
    // editing.
    const std::int64_t atual = inteiro(*qryit_, "cdstitsolicitacao");
    if (atual != 4 && atual != 2) throw core::ValidationError("Status não está como cancelado ou atendido.");
  }
  // The item is remembered by code because Editar and salvar can load the rows again; it is
  // located once before the change and once after the save.
  const std::int64_t item = inteiro(*qryit_, "cditsolicitacao");
  controlador().Editar();
  std::exception_ptr falha;
  try {
    qryit_->locate("cditsolicitacao", item);
    qryit_->edit();
    // Declining and reopening both cut the item's link to the material requisition, so a reopened
    // item does not get it back.
    qryit_->field("cdrequisicao").setNull();
    qryit_->field("cditrequisicao").setNull();
    qryit_->field("cdstitsolicitacao").setInt64(cdst);
    qryit_->post();
  } catch (...) {
    falha = std::current_exception();
  }
  // The save runs also when the change failed; the failure is told afterwards.
  salvar();
  qryit_->locate("cditsolicitacao", item);
  if (falha) std::rethrow_exception(falha);
}

// Writes one chosen account or cost centre into every item, replacing what was there. An empty
// choice changes nothing. Each write goes through the column's own rule, just as if the number had
// been typed.
void TfrmSolicitacao::PreencherItens(const std::string& campo, const std::string& tabela) {
  if (!qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  const std::string valor = ui::pesquisas().Pesquisar(tabela, 0);
  if (valor.empty()) return;
  qryit_->checkBrowseMode();
  db::DatasetPositionGuard guarda(*qryit_);
  for (qryit_->first(); !qryit_->eof(); qryit_->next()) {
    qryit_->edit();
    qryit_->field(campo).setString(valor);
    qryit_->post();
  }
}

void TfrmSolicitacao::abrirTabela(const std::string& tabela, std::int64_t codigo) {
  // Another record is not opened from a request being edited. Outside the main window the call
  // does nothing.
  if (qry_->editing() || codigo == 0) return;
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

// Turns each chosen requisition item into an item of this request. The values are first copied
// into r, so the reading transaction has ended before the item rules run their own queries.
void TfrmSolicitacao::ImportarRequisicao() {
  std::vector<std::int64_t> escolhidos;
  if (ui::view::LocalizarItensRequisicao(escolhidos) == 0) return;
  for (const std::int64_t cd : escolhidos) {
    struct {
      std::int64_t cdrequisicao = 0, cdordproducao = 0;
      std::string cddigitado, dsformula, dsobservacao, nuplconta;
      double qtitem = 0, qtpeca = 0, qtpesounitario = 0;
    } r;
    {
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      db::Statement st(tr,
                       "select cdrequisicao, cdordproducao, cddigitado, dsformula, dsobservacao, nuplconta, qtitem, "
                       "qtpeca, qtpesounitario from itrequisicao where cdempresa=:e and cditrequisicao=:i");
      st.set("e", empresa());
      st.set("i", cd);
      st.execute();
      const bool achou = st.fetch();
      if (achou) {
        // The positions follow the select list, from 0 for cdrequisicao to 8 for qtpesounitario;
        // reordering the columns means changing these numbers. Nulls become empty text or 0.
        auto texto = [&st](int i) { return st.isNull(i) ? std::string() : st.asString(i); };
        auto valor = [&st](int i) { return st.isNull(i) ? 0.0 : st.asDouble(i); };
        r.cdrequisicao = st.isNull(0) ? 0 : st.asInt64(0);
        r.cdordproducao = st.isNull(1) ? 0 : st.asInt64(1);
        r.cddigitado = texto(2);
        r.dsformula = texto(3);
        r.dsobservacao = texto(4);
        r.nuplconta = texto(5);
        r.qtitem = valor(6);
        r.qtpeca = valor(7);
        r.qtpesounitario = valor(8);
      }
      tr.commit();
      // A requisition item that can no longer be found is skipped, and the remaining ones are
      // still imported.
      if (!achou) continue;
    }
    // The row being typed takes the first one; each other gets its own.
    if (qryit_->state() != db::Dataset::State::Insert) itens::novoItem(*qry_, *qryit_);
    // The requisition's quantity stands: pieces and weight do not make it.
    qryit_->suspendGroup(kRegraPeso);
    try {
      qryit_->field("cditrequisicao").setInt64(cd);
      qryit_->field("cdrequisicao").setInt64(r.cdrequisicao);
      // The product goes before the quantity: its rule loads the factor between the units, which
      // the quantity rule then uses for the second quantity.
      qryit_->field("cddigitado").setString(r.cddigitado);
      qryit_->field("qtitem").setDouble(r.qtitem);
      qryit_->field("dsformula").setString(r.dsformula);
      qryit_->field("dsobservacao").setString(r.dsobservacao);
      // An empty account is not written, so the default that the request type gave the new row
      // remains.
      if (!r.nuplconta.empty()) qryit_->field("nuplconta").setString(r.nuplconta);
      if (r.cdordproducao != 0) qryit_->field("cdordproducao").setInt64(r.cdordproducao);
      // With the weight rule suspended, a quantity of 10 stays 10 even if 3 pieces of 2 are set,
      // where the rule would make it 6.
      if (r.qtpeca > 0) qryit_->field("qtpeca").setDouble(r.qtpeca);
      if (r.qtpesounitario > 0) qryit_->field("qtpesounitario").setDouble(r.qtpesounitario);
    } catch (...) {
      // Resumed on failure as well, or pieces and weight would stop making the quantity for as
      // long as the form is open.
      qryit_->resumeGroup(kRegraPeso);
      throw;
    }
    qryit_->resumeGroup(kRegraPeso);
    // Posting takes the row out of the insert state, so the next requisition item gets a row of
    // its own.
    qryit_->post();
  }
}

// Builds the menu of optional columns from kExibir. Every option starts checked, and aoMostrar
// applies the checks to the grid later.
void TfrmSolicitacao::criarExibir(QToolBar* barra) {
  auto* exibir = new QMenu(QString::fromUtf8("Exibir"), this);
  exibir->setObjectName("mnuexibir");
  for (const auto& [nome, texto, colunas] : kExibir) {
    QAction* a = exibir->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    a->setCheckable(true);
    a->setChecked(true);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, a](bool) {
      // The grid changes first, whether or not there is a session in which to keep the choice.
      AplicarExibicao(a->objectName().toStdString());
      ui::view::acao(this, [this, a] {
        app::TSessao* s = app::TSessao::instance();
        if (!s) return;
        // The form is entered in the session's list under its name in capitals before the option
        // is saved for the user.
        s->form.AdicionarSeNaoExistir(core::upperAscii(objectName().toStdString()));
        app::view::SalvarAcaoMarcada(this, a, s->usuario);
      });
    });
  }
  auto* b = new QToolButton(barra);
  b->setText(QString::fromUtf8("Exibir"));
  b->setObjectName("btnexibir");
  b->setMenu(exibir);
  b->setPopupMode(QToolButton::InstantPopup);
  barra->addWidget(b);
}

// Shows or hides the columns of one option by its action name, or those of every option when the
// name is empty.
void TfrmSolicitacao::AplicarExibicao(const std::string& opcao) {
  for (const auto& [nome, texto, colunas] : kExibir) {
    if (!opcao.empty() && opcao != nome) continue;
    const QAction* a = findChild<QAction*>(QString::fromUtf8(nome));
    if (!a) continue;
    for (const char* c : colunas) {
      // The second unit stays hidden where the company keeps one unit.
      const bool segunda = std::string_view(c) == "nmunidade2" || std::string_view(c) == "qtitem2";
      // In a company with one unit, checking "Unidade 2" still leaves nmunidade2 hidden, while
      // "Peça" shows qtpeca as usual.
      gradeit_->setColumnVisible(c, a->isChecked() && (duasUnidades_ || !segunda));
    }
  }
}

void TfrmSolicitacao::aoMostrar() {
  // The user's checks of the options came back with the rights.
  AplicarExibicao({});
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Solicitação de Compras"));
  atualizarAcoes();
}

}  // namespace orvane::purchasing::view
