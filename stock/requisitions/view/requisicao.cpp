/*
 * Runs the material requisition window over three queries: the header, its items and the stock
 * moves made from those items. Moving to another header reloads both lists and copies the datasets
 * into `c_.tela`, from which the type rules, the button states and the stock operations work;
 * `c_.dado` keeps the record as last loaded, for the revision. Item edits stay in the query's
 * cache until the controller saves, so typing is checked by field validators and `beforePost`, and
 * the type's demands again on saving. Actions that change the database directly go through model
 * or controller classes and then reopen the record, because the datasets on screen would otherwise
 * show old rows.
 */
#include "stock/requisitions/view/requisicao.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/classe/sessao.h"
#include "session/view/permissaoform.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/moves/controller/gerar_movto.h"
#include "stock/moves/model/movto.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"
#include "stock/requisitions/classe/requisicao_baixa.h"
#include "stock/requisitions/model/requisicao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/exportar.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"
#include "stock/weight/view/calculo_peso.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_ordproducao.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::stock::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

bool nuloReq(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }
// Reads an empty field as 0, so callers can treat null and zero alike: an item with no
// `cdsolicitacao` and one holding 0 both count as having no purchase request.
double numeroReq(const db::Dataset& ds, const char* campo) {
  return nuloReq(ds, campo) ? 0 : ds.field(campo).asDouble();
}
std::string obrigatorioReq(const std::string& campo) { return campo + " é um campo obrigatório."; }

constexpr unsigned kVermelhoReq = 0x0000FF;  // 0x00BBGGRR
// Blue sits in the high byte here, the reverse of the RRGGBB notation, so 0xFF0000 is blue and
// 0x0000FF is red.
constexpr unsigned kAzulReq = 0xFF0000;
constexpr unsigned kVerdeReq = 0x008000;

}  // namespace

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// the same call that others use to read it.
Tfrmrequisicao*& Tfrmrequisicao::ativo() {
  static Tfrmrequisicao* f = nullptr;
  return f;
}

Tfrmrequisicao::Tfrmrequisicao(QWidget* owner) : RecordFormWindow(owner, "frmrequisicao", "Requisição de Material") {
  // The first window takes the slot and a second one leaves it alone; openers therefore keep
  // addressing the first while it lives.
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // Left joins keep the header visible when its status or employee row is absent; an inner join
  // would make such a requisition look nonexistent.
  qry_->setSql(
      "SELECT REQUISICAO.*\n,NMSTREQUISICAO\n,FUNCIONARIO.NMFUNCIONARIO\nFROM REQUISICAO\n"
      "LEFT JOIN STREQUISICAO S ON S.CDSTREQUISICAO=REQUISICAO.CDSTREQUISICAO\n"
      "LEFT JOIN FUNCIONARIO ON FUNCIONARIO.CDEMPRESA=REQUISICAO.CDEMPRESA AND "
      "FUNCIONARIO.CDFUNCIONARIO=REQUISICAO.CDFUNCIONARIO\n"
      "WHERE REQUISICAO.CDEMPRESA=:CDEMPRESA AND REQUISICAO.CDREQUISICAO=:CDREQUISICAO");
  // The select also returns names from joined tables, so the table that receives the writes has to
  // be named.
  qry_->setUpdateTable("requisicao");
  // The item's purchase request: an item a request names stays as it is.
  qryit_ = std::make_unique<db::Query>(con);
  // `FIRST 1` holds the subselect to one value even if several request items point to the same
  // requisition item, which keeps one grid row per item. The other names come by left joins, so an
  // item without account, cost centre or production order is still listed.
  qryit_->setSql(
      "SELECT I.*, P.NMPRODUTO, P.QTESTOQUE, P.BODIVIDIR, P.PRUNIDADE, P.CDFORMA, P.BOATIVAR, U.NMUNIDADE, "
      "U2.NMUNIDADE NMUNIDADE2, "
      "(SELECT FIRST 1 S.CDSOLICITACAO FROM ITSOLICITACAO S WHERE S.CDEMPRESA=I.CDEMPRESA AND "
      "S.CDITREQUISICAO=I.CDITREQUISICAO) CDSOLICITACAO, PL.NMPLCONTA, CC.NMCNTCUSTO, OP.DTPRVENTREGA DTENTREGA "
      "FROM ITREQUISICAO I "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
      "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
      "LEFT JOIN UNIDADE U2 ON U2.CDEMPRESA=P.CDEMPRESA AND U2.CDUNIDADE=P.CDUNIDADE2 "
      "LEFT JOIN PLCONTA PL ON PL.CDEMPRESA=I.CDEMPRESA AND PL.CDPLCONTA=I.CDPLCONTA "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=I.CDEMPRESA AND CC.CDCNTCUSTO=I.CDCNTCUSTO "
      "LEFT JOIN ORDPRODUCAO OP ON OP.CDEMPRESA=I.CDEMPRESA AND OP.CDORDPRODUCAO=I.CDORDPRODUCAO "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDREQUISICAO=:CDREQUISICAO ORDER BY I.NUSEQUENCIA, I.CDITREQUISICAO");
  qryit_->setUpdateTable("itrequisicao", "cdempresa;cditrequisicao");
  {
    // What is still open of the item, never below zero.
    db::FieldDef aberta = db::FieldDef::of("qtaberta", db::FieldType::Double);
    // Computed per row and not part of the select. With 10 requested and 4 served it shows 6; with
    // 12 served the difference is -2 and it shows 0.
    aberta.kind = db::FieldKind::Calculated;
    aberta.readOnly = true;
    qryit_->defineFields({aberta});
    qryit_->onCalcFields = [](db::Dataset& d) {
      const double v = numeroReq(d, "qtitem") - numeroReq(d, "qtatendida");
      d.field("qtaberta").setDouble(v > 0 ? v : 0);
    };
  }
  qrymov_ = std::make_unique<db::Query>(con);
  // Moves are reached through the requisition item recorded on the move header. The inner joins
  // leave out moves tied to no item of this requisition, and a move with two product lines appears
  // as two rows.
  qrymov_->setSql(
      "SELECT MOVTO.CDMOVTO,MOVTO.DTEMISSAO,TPMOVTO.NMTPMOVTO,TPMOVTO.TPMOVTO,ITMOVTO.DSOBSERVACAO,ITMOVTO.VLTOTAL,"
      "ITMOVTO.QTITEM,ITMOVTO.VLUNITARIO,ITMOVTO.CDPRODUTO,ITMOVTO.CDDIGITADO,ITMOVTO.CDITMOVTO,PRODUTO.NMPRODUTO "
      "FROM MOVTO LEFT JOIN TPMOVTO ON TPMOVTO.CDEMPRESA=MOVTO.CDEMPRESA AND TPMOVTO.CDTPMOVTO=MOVTO.CDTPMOVTO "
      "INNER JOIN ITMOVTO ON ITMOVTO.CDMOVTO=MOVTO.CDMOVTO AND MOVTO.CDEMPRESA=ITMOVTO.CDEMPRESA "
      "INNER JOIN ITREQUISICAO ON ITREQUISICAO.CDITREQUISICAO=MOVTO.CDITREQUISICAO AND "
      "ITREQUISICAO.CDEMPRESA=MOVTO.CDEMPRESA "
      "INNER JOIN PRODUTO ON PRODUTO.CDPRODUTO=ITMOVTO.CDPRODUTO AND PRODUTO.CDEMPRESA=ITMOVTO.CDEMPRESA "
      "WHERE ITREQUISICAO.CDEMPRESA=:CDEMPRESA AND ITREQUISICAO.CDREQUISICAO=:CDREQUISICAO");

  criarOpcoes({});
  QToolBar* tb = barraRegistro();
  // Builds a toolbar action from a member function. The object name matters: `atualizarAcoes`
  // finds the actions by it to show or hide them, so renaming one here means renaming it there.
  // The method pointer is captured by value because the slot outlives this helper.
  auto acaoNova = [&](const char* nome, const char* texto, void (Tfrmrequisicao::*f)()) {
    QAction* a = tb->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, [this, f] { (this->*f)(); }); });
    return a;
  };
  acaoNova("actbaixar", "Baixar", &Tfrmrequisicao::actBaixarExecute);
  acaoNova("actdevolver", "Devolver", &Tfrmrequisicao::actDevolverExecute);
  acaoNova("actgerarsolicitacao", "Gerar Solic. Compras", &Tfrmrequisicao::actGerarSolicitacaoExecute);
  acaoNova("actcopiar", "Copiar", &Tfrmrequisicao::actCopiarExecute);
  // "Imprimir" and "Email": the form's user reports on the requisition shown.
  {
    using reports::view::TDTModuleMenuRelat;
    QAction* imprimir = TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
    imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QAction* email = TDTModuleMenuRelat::Botao(this, "actemail", "Email");
    for (QAction* a : {imprimir, email}) {
      tb->addAction(a);
      // A click opens the report menu at once; the button has no action of its own to run.
      if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(a))) b->setPopupMode(QToolButton::InstantPopup);
    }
    TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
    const std::int32_t cdform = reports::TMenuRelat::CodigoFormulario(objectName().toStdString());
    TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, cdform, "requisicao", qry_.get());
    TDTModuleMenuRelat::AdicionarRelatoriosUsuarioEmail("email", email, cdform, "requisicao", qry_.get());
  }
  QAction* revisao = tb->addAction(QString::fromUtf8("Revisão"));
  revisao->setObjectName("actrevisao");
  connect(revisao, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // A record without a code, or no record at all, has no revisions to show.
      if (codigoAtual() <= 0) return;
      ui::view::Tfrmdlttabela::ExibirTabela("requisicao", codigoAtual(), "requisicaorevisao");
    });
  });

  const Cabecalho cab = criarCabecalho("Requisição de Material");
  // Lays out a caption and its editor in neighbouring grid columns: a call with row 1, column 2
  // puts the label in column 2 and the editor in column 3. `largura` widens only the editor, so
  // the next pair on that row has to start beyond it.
  auto par = [&](const char* texto, QWidget* w, int linha, int coluna, int largura = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, largura);
    return l;
  };
  // Row 1 starts with the code edit of the header.
  par("Dt Emissão", dataEdit(*qry_, "dtemissao", this), 1, 2);
  QWidget* tipo = lookup(*qry_, "cdtprequisicao", "tprequisicao", this);
  QLabel* rotuloTipo = par("Tipo", tipo, 1, 4);
  rotuloTipo->setObjectName("lbltipo");
  // A double click on the caption opens the type in its form.
  aoEvento(rotuloTipo, [this](QEvent* e) {
    // Other events on the caption are passed over by returning false; the double click is
    // consumed.
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    ui::view::acao(this, [this] {
      if (!nuloReq(*qry_, "cdtprequisicao")) abrirTabela("tprequisicao", qry_->field("cdtprequisicao").asInt64());
    });
    return true;
  });
  par("Aplicação", ativosAoEditar(*qry_, lookup(*qry_, "cdtpaplicacao", "tpaplicacao", this), "tpaplicacao"), 2, 0);
  QWidget* solicitante = codigoBusca(*qry_, "cdfuncionario", this, buscaTabela(*qry_, "funcionario"));
  par("Solicitante", solicitante, 2, 2);
  // This label is not bound to the query. It is refreshed by hand in two places, the requester's
  // validator and `registroMudou`, and both are needed: one for typing, one for moving between
  // records.
  nmfuncionario_ = new QLabel(this);
  nmfuncionario_->setObjectName("lblnmfuncionario");
  cab.grade->addWidget(nmfuncionario_, 2, 4, 1, 2);
  // Kept as a member because `tipoMudou` shows or hides it according to the requisition type.
  dtprevista_ = dataEdit(*qry_, "dtprevista", this);
  par("Dt Prevista", dtprevista_, 3, 0);
  QWidget* revisaoCampo = campo(*qry_, "nurevisao", this);
  // The number is raised by the save itself, so it is shown but cannot be typed.
  revisaoCampo->setEnabled(false);
  par("Nº Revisão", revisaoCampo, 3, 2);

  QTabWidget* pgc = criarPaginas();
  auto* produto = new QWidget(pgc);
  produto->setObjectName("tbsproduto");
  pgc->addTab(produto, "Produto");
  {
    auto* l = new QVBoxLayout(produto);
    gradeit_ = new widgets::DataGrid(*qryit_, produto);
    gradeit_->setObjectName("grditrequisicao");
    gradeit_->setInteraction(&session().interaction());
    gradeit_->setFooterVisible(true);
    gradeit_->setColumns({coluna("nusequencia", "Nº", true), coluna("cddigitado", "Código"),
                          coluna("nmproduto", "Produto", true), coluna("nmunidade", "Unidade", true),
                          coluna("qtitem", "Quantidade"), coluna("qtatendida", "Qtd Atendida", true),
                          coluna("qtaberta", "Qtd em aberto", true),
                          coluna("qtestoque", "Qtd Estoque", true), coluna("nmunidade2", "Unidade 2", true),
                          coluna("qtitem2", "Quantidade 2"), coluna("qtpeca", "Qtd Peça"),
                          coluna("qtpesounitario", "Peso Unitário"), coluna("dsformula", "Fórmula", true),
                          coluna("cdordproducao", "Ordem de Produção"), coluna("cdsolicitacao", "Solicitação", true),
                          coluna("dtprevista", "Data Prevista"),
                          coluna("nuplconta", "Plano de Contas"), coluna("nmplconta", "Nome Plano de Contas", true),
                          coluna("nucntcusto", "Centro Custo"), coluna("nmcntcusto", "Nome Centro Custo", true),
                          coluna("dsobservacao", "Observação")});
    gradeit_->setCellStyle(&Tfrmrequisicao::EstiloItem);
    // The second quantity is typed only for a product with a second unit;
    // the production order only on an item no order's material made.
    gradeit_->setFocusRule([](const db::Dataset& r, const std::string& f) {
      // The same test guards the unit conversions in `regrasItens`: with a `prunidade` of 0
      // nothing would carry a typed second quantity over to the first.
      if (f == "qtitem2") return numeroReq(r, "prunidade") > 0;
      if (f == "cdordproducao") return !r.hasField("cditordproducaomaterial") || numeroReq(r, "cditordproducaomaterial") == 0;
      return true;
    });
    auto* barra = new QHBoxLayout;
    auto* incluir = new QPushButton("Incluir", produto);
    incluir->setObjectName("btnincluiritem");
    auto* excluir = new QPushButton("Excluir", produto);
    excluir->setObjectName("btnexcluiritem");
    barra->addWidget(ui::view::Navegador(*gradeit_, produto, "tbvNavigator"));
    barra->addWidget(incluir);
    barra->addWidget(excluir);
    barra->addStretch();
    l->addLayout(barra);
    l->addWidget(gradeit_, 1);
    connect(incluir, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { NovoItem(); }); });
    connect(excluir, &QPushButton::clicked, this,
            [this] { ui::view::acao(this, [this] { actExcluirItemExecute(); }); });
    // Every item's cost centre or account at once (while editing).
    auto* cntcusto = new QPushButton("Centro Custo", produto);
    cntcusto->setObjectName("btncntcusto");
    auto* plconta = new QPushButton("Plano Contas", produto);
    plconta->setObjectName("btnplconta");
    // Inserting at count - 1 keeps the stretch last. The bar holds four entries here, so this
    // button goes to index 3 and pushes the stretch to 4; the next call then inserts at 4, and all
    // buttons stay together on the left.
    barra->insertWidget(barra->count() - 1, cntcusto);
    barra->insertWidget(barra->count() - 1, plconta);
    connect(cntcusto, &QPushButton::clicked, this,
            [this] { ui::view::acao(this, [this] { PreencherItens("nucntcusto", "cntcusto"); }); });
    connect(plconta, &QPushButton::clicked, this,
            [this] { ui::view::acao(this, [this] { PreencherItens("nuplconta", "plconta"); }); });
    // A double click opens what the cell names; F11 opens the cell's search.
    connect(gradeit_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
      ui::view::acao(this, [this] {
        // The field under the cursor decides what opens; double clicks in other columns do
        // nothing.
        const std::string c = colunaAtual(*gradeit_);
        if (c == "cddigitado" && !nuloReq(*qryit_, "cdproduto")) abrirTabela("produto", qryit_->field("cdproduto").asInt64());
        if (c == "cdordproducao" && !nuloReq(*qryit_, "cdordproducao"))
          abrirTabela("ordproducao", qryit_->field("cdordproducao").asInt64());
        if (c == "cdsolicitacao" && numeroReq(*qryit_, "cdsolicitacao") != 0)
          abrirTabela("solicitacao", qryit_->field("cdsolicitacao").asInt64());
      });
    });
    connect(gradeit_, &widgets::DataGrid::searchRequested, this,
            [this] { ui::view::acao(this, [this] { BuscarNaCelula(); }); });
  }
  auto* obs = new QWidget(pgc);
  obs->setObjectName("tbsobservacao");
  pgc->addTab(obs, QString::fromUtf8("Observação"));
  (new QVBoxLayout(obs))->addWidget(memo(*qry_, "dsobservacao", obs));
  // This has to remain the third page: `abrirItens` writes the number of moves into the caption of
  // page index 2.
  auto* mov = new QWidget(pgc);
  mov->setObjectName("tbsmovimentacao");
  pgc->addTab(mov, QString::fromUtf8("Movimentação Estoque"));
  {
    auto* l = new QVBoxLayout(mov);
    grademov_ = new widgets::DataGrid(*qrymov_, mov);
    grademov_->setObjectName("grdmovto");
    grademov_->setInteraction(&session().interaction());
    grademov_->setReadOnly(true);
    // Entries red, exits blue.
    grademov_->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle st) {
      // Only "E" counts as an entry; another non-empty value is coloured as an exit, and an empty
      // one keeps the grid's own colour.
      if (campo == "nmtpmovto" && row.hasField("tpmovto") && !nuloReq(row, "tpmovto"))
        st.color = row.field("tpmovto").asString() == "E" ? kVermelhoReq : kAzulReq;
      return st;
    });
    grademov_->setColumns({coluna("cdmovto", "Código", true), coluna("dtemissao", "Data", true),
                           coluna("nmtpmovto", "Tipo", true), coluna("cddigitado", "Produto", true),
                           coluna("nmproduto", "Nome", true), coluna("qtitem", "Quantidade", true),
                           coluna("dsobservacao", "Observação", true)});
    auto* excluir = new QPushButton("Excluir", mov);
    excluir->setObjectName("btnexcluirmovto");
    l->addWidget(excluir, 0, Qt::AlignLeft);
    l->addWidget(grademov_, 1);
    connect(excluir, &QPushButton::clicked, this,
            [this] { ui::view::acao(this, [this] { actExcluirMovtoExecute(); }); });
    connect(grademov_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
      ui::view::acao(this, [this] {
        const std::string c = colunaAtual(*grademov_);
        if (c == "cddigitado" && !nuloReq(*qrymov_, "cdproduto"))
          abrirTabela("produto", qrymov_->field("cdproduto").asInt64());
        if (c == "cdmovto" && !nuloReq(*qrymov_, "cdmovto")) abrirTabela("movto", qrymov_->field("cdmovto").asInt64());
      });
    });
  }
  // Each user's column layout of both grids, applied now and saved as columns
  // move or resize (the store keeps nothing of its own and outlives the
  // grids); the "Exibir" choices come after it. A key of either grid exports it.
  static ui::TControllerCxGrid layouts;
  const std::int64_t usuario = session().cdusuario();
  // The columns must exist before a stored layout can be applied to them, so this follows
  // `setColumns`. The two grids differ in the last part of the key, which keeps their layouts
  // apart.
  gradeit_->setLayoutStore(&layouts, widgets::LayoutKey{usuario, "frmrequisicao", "tbvitrequisicao"});
  gradeit_->restoreLayout();
  grademov_->setLayoutStore(&layouts, widgets::LayoutKey{usuario, "frmrequisicao", "tbvconsulta"});
  grademov_->restoreLayout();
  ui::view::LigarExportacao(*grademov_);
  criarExibir();

  criarControlador("requisicao", "Requisição de Material", "a", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Code -1 stands for no requisition: the query opens empty but with its fields in place. The
  // header's handlers are attached further down, after this opening, so it does not set them off.
  qry_->setParam("CDREQUISICAO", std::int64_t{-1});
  qry_->open();
  abrirItens(-1);
  regrasItens();
  // Nothing in this form applies the items' cached changes by itself. Both queries are handed to
  // the controller so that header and items are handled by the same save.
  controlador().setSchemaAdapter({qry_.get(), qryit_.get()});

  qry_->onNewRecord = [this](db::Dataset& ds) {
    // The controller's pending insertion code is passed in and read back, so that a code set or
    // used up by `NewRecord` is not lost to the controller.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("requisicao", "Requisição de Material", "cd", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
    // The lowest type code of the company is the default. A company without types yields 0, which
    // stops the insertion with an instruction, since the form takes its rules from the type.
    const std::int64_t tipo = TGetSQL::getInt("select min(cdtprequisicao) from tprequisicao where cdempresa=:e",
                                              {{"e", session().cdempresa()}});
    if (tipo == 0)
      throw core::ValidationError("Não há tipo de requisição cadastrado.\rCrie um tipo de requisição antes de continuar.");
    ds.field("cdtprequisicao").setInt64(tipo);
    // Takes the date part of the server's clock, so the issue date does not depend on the
    // workstation's setting.
    ds.field("dtemissao").setDate(core::Date(session().serverTimestamp()));
    // The initial status is looked up through its `bonovo` mark instead of the constant for status
    // 1, so the table decides where a requisition starts.
    ds.field("cdstrequisicao").setInt64(TGetSQL::getInt("select first 1 cdstrequisicao from strequisicao where bonovo='S'"));
    ds.field("nurevisao").setInteger(0);
  };
  // Empties both lists before the new header appears. `registroMudou` returns early during an
  // insert, so without this the previous requisition's items would remain under the new one.
  qry_->beforeInsert = [this](db::Dataset&) { abrirItens(-1); };
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  qry_->afterScroll = [this](db::Dataset&) { registroMudou(); };
  qry_->onValidate("cdtprequisicao", [this](db::Field&) { tipoMudou(); });
  qry_->onValidate("cdfuncionario", [this](db::Field& f) {
    // An empty requester is accepted here and only clears the name; creating a purchase request is
    // what later insists on one.
    if (f.isNull() || f.asInt64() == 0) {
      nmfuncionario_->clear();
      return;
    }
    const std::int64_t e = session().cdempresa();
    // The employee is looked up within the current company, so a code that exists only in another
    // company is refused. The check comes before the name and cost centre are touched.
    if (TGetSQL::getInt("select count(*) from funcionario where cdempresa=:e and cdfuncionario=:c",
                        {{"e", e}, {"c", f.asInt64()}}) == 0)
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Funcionário", "cdfuncionario");
    nmfuncionario_->setText(QString::fromUtf8(
        TGetSQL::getStr("select nmfuncionario from funcionario where cdempresa=:e and cdfuncionario=:c",
                        {{"e", e}, {"c", f.asInt64()}})
            .c_str()));
    // The employee's cost centre only fills an empty field. Changing the requester later keeps the
    // centre already there, whether typed or taken from the first employee.
    if (nuloReq(*qry_, "cdcntcusto")) {
      const std::int64_t cc = TGetSQL::getInt(
          "select cdcntcusto from funcionario where cdempresa=:e and cdfuncionario=:c", {{"e", e}, {"c", f.asInt64()}});
      if (cc != 0) qry_->field("cdcntcusto").setInt64(cc);
    }
  });
  qry_->afterPost = [this](db::Dataset& ds) {
    if (nuloReq(ds, "cdrequisicao") || !qryit_->active()) return;
    const std::int64_t cd = ds.field("cdrequisicao").asInt64();
    db::DatasetPositionGuard guarda(*qryit_);
    for (qryit_->first(); !qryit_->eof(); qryit_->next()) {
      // Items already carrying the header's code are skipped. Editing them would mark unchanged
      // rows as pending, and `beforeEdit` refuses items with a purchase request, which would raise
      // an error after the header was posted.
      if (!nuloReq(*qryit_, "cdrequisicao") && qryit_->field("cdrequisicao").asInt64() == cd) continue;
      qryit_->edit();
      qryit_->field("cdrequisicao").setInt64(cd);
      qryit_->post();
    }
  };
  ligarAcoes([this] { actSalvarExecute(); });
  // Editing starts at the issue date.
  connect(acao("acteditar"), &QAction::triggered, this, [this] {
    // Qt calls slots in the order they were connected, so this one has to be connected after the
    // slot that starts the edit. If the edit was not started, the focus stays where it is.
    if (!qry_->editing()) return;
    if (auto* d = findChild<QWidget*>("dtemissao")) d->setFocus();
    atualizarAcoes();
  });
  // The delete moves the production orders of the deleted items back.
  QObject::disconnect(acao("actexcluir"), &QAction::triggered, this, nullptr);
  // The inherited slot is disconnected first; with both in place one click would run two deletes.
  connect(acao("actexcluir"), &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { actExcluirExecute(); }); });
  concluir();
  atualizarAcoes();
}

Tfrmrequisicao::~Tfrmrequisicao() {
  // Only the window holding the slot clears it, so closing a second window does not cut the
  // openers off from the first, and no pointer to a destroyed window is left behind.
  if (ativo() == this) ativo() = nullptr;
}

// Gives 0 for a closed or empty query and for a record without a code, so a single `<= 0` test
// covers every case in which there is nothing to act on.
std::int64_t Tfrmrequisicao::codigoAtual() const {
  return qry_->active() && !qry_->isEmpty() && !nuloReq(*qry_, "cdrequisicao") ? qry_->field("cdrequisicao").asInt64()
                                                                               : 0;
}

bool Tfrmrequisicao::Abrir(std::int32_t codigo) { return controlador().RegistroAbrir(codigo); }

// Loads the items and stock moves of one requisition; -1 empties both lists.
void Tfrmrequisicao::abrirItens(std::int64_t cdrequisicao) {
  // A header scroll can arrive while items are still being typed. Reloading then would throw away
  // the cached rows, so both lists are left as they are until the changes are saved or cancelled.
  if (qryit_->active() && qryit_->hasPendingChanges()) return;
  qryit_->close();
  // Posting an item from here on changes only the cache. The mode is set while the query is
  // closed, before its rows are read.
  qryit_->setCachedUpdates(true);
  qryit_->setParam("CDEMPRESA", session().cdempresa());
  qryit_->setParam("CDREQUISICAO", cdrequisicao);
  qryit_->open();
  // These columns come from joined tables, yet the product validator writes them into the row.
  // They are unlocked after each opening so that a newly typed product shows its name, unit and
  // stock before the save.
  for (const char* c : {"nmproduto", "qtestoque", "bodividir", "prunidade", "cdforma", "boativar", "nmunidade",
                        "nmunidade2", "cdsolicitacao", "nmplconta", "nmcntcusto", "dtentrega"})
    if (qryit_->hasField(c)) qryit_->setReadOnly(c, false);
  qryit_->setDisplayName("cddigitado", "código do produto");
  qrymov_->close();
  qrymov_->setParam("CDEMPRESA", session().cdempresa());
  qrymov_->setParam("CDREQUISICAO", cdrequisicao);
  qrymov_->open();
  const int n = qrymov_->recordCount();
  if (QTabWidget* p = paginas()) {
    // Three moves give the caption "Movimentação Estoque (3)"; with none the number is dropped.
    // The ampersand is Qt's marker for a keyboard mnemonic and is not displayed.
    const QString t = n > 0 ? QString::fromUtf8("&Movimentação Estoque (%1)").arg(n)
                            : QString::fromUtf8("Movimentação Estoque");
    p->setTabText(2, t);
  }
}

// Attaches the item handlers once. They hang on the query object, not on its rows, so they stay in
// force each time `abrirItens` reopens it.
void Tfrmrequisicao::regrasItens() {
  qryit_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    // The item gets its own code as soon as the row is added, not at the save, so it can be
    // identified while it is still only cached.
    ds.field("cditrequisicao").setInt64(persistence::TGerar::GerarCodigo("itrequisicao"));
    // A header still without a code leaves the item's link empty; the header's `afterPost` or the
    // item's `beforePost` fills it in.
    if (!nuloReq(*qry_, "cdrequisicao")) ds.field("cdrequisicao").setInt64(qry_->field("cdrequisicao").asInt64());
    ds.field("qtitem").setDouble(1);
    ds.field("qtatendida").setDouble(0);
    // Numbered from the count of rows, not from the highest number: with three items listed the
    // next one gets 4.
    ds.field("nusequencia").setInteger(ds.recordCount() + 1);
  };
  qryit_->onValidate("cddigitado", [this](db::Field& f) {
    // What is typed is resolved to a product code first. A result of 0 ends the validation through
    // `Abort`, not through a message built here.
    const std::int32_t cd = TControllerProduto::CodigoProdutoDigitado(f.asString());
    if (cd == 0) throw core::Abort();
    TProduto p;
    if (!p.Select(session().cdempresa(), cd))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Produto", "cddigitado");
    // All refusals come before the first field is written, so a rejected product leaves the row
    // with its earlier data.
    TControllerProduto::CheckDados(p, "requisicao", false);
    if (!listasProdutos().tpproduto.boestoque(p.cdtpproduto))
      throw core::ValidationError("produto " + core::formatInt(cd) + " - " + p.nmproduto + "\r" +
                                  "não pode ser usado porque está configurado que não controla estoque.");
    // Copies into the row what the joins would bring only after a reopening. More than display
    // depends on it: the quantity validators read `prunidade` and `bodividir`, and `EstiloItem`
    // reads `boativar` and `qtestoque`.
    qryit_->field("cdproduto").setInt64(cd);
    qryit_->field("nmproduto").setString(p.nmproduto);
    qryit_->field("qtestoque").setDouble(p.qtestoque);
    qryit_->field("bodividir").setString(p.bodividir);
    qryit_->field("prunidade").setDouble(p.prunidade);
    qryit_->field("boativar").setString(p.boativar);
    if (p.cdforma != 0) qryit_->field("cdforma").setInt64(p.cdforma);
    qryit_->field("nmunidade").setString(TGetSQL::getStr(
        "select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", session().cdempresa()}, {"u", p.cdunidade}}));
    qryit_->field("nmunidade2").setString(TGetSQL::getStr(
        "select nmunidade from unidade where cdempresa=:e and cdunidade=:u", {{"e", session().cdempresa()}, {"u", p.cdunidade2}}));
    // A lot entered for the previous product must not stay on the row once the product changes.
    qryit_->field("nulote").setNull();
  });
  // Shared by the two quantity validators, each of which writes the other's field. Setting
  // `qtitem` recalculates `qtitem2`, whose validator then finds the flag set and returns; without
  // it the two would keep calling each other, and the typed value could be replaced by one
  // converted back.
  static bool convertendo = false;
  qryit_->onValidate("qtitem", [this](db::Field& f) {
    // Without a positive `prunidade` there is nothing to convert by, and the second quantity is
    // left as it stands.
    if (convertendo || numeroReq(*qryit_, "prunidade") <= 0) return;
    convertendo = true;
    qryit_->field("qtitem2").setDouble(TControllerProduto::CalcularQtItem2(
        qryit_->field("bodividir").asString(), f.isNull() ? 0 : f.asDouble(), numeroReq(*qryit_, "prunidade")));
    convertendo = false;
  });
  qryit_->onValidate("qtitem2", [this](db::Field& f) {
    if (convertendo || numeroReq(*qryit_, "prunidade") <= 0) return;
    convertendo = true;
    // The reverse path: a typed second quantity decides the first. An emptied field is converted
    // as 0.
    qryit_->field("qtitem").setDouble(TControllerProduto::CalcularQtitem(
        qryit_->field("bodividir").asString(), f.isNull() ? 0 : f.asDouble(), numeroReq(*qryit_, "prunidade")));
    convertendo = false;
  });
  // Pieces times unit weight gives the quantity: 4 pieces of 2.5 make 10. While either is 0 or
  // empty, the typed quantity stands. Writing `qtitem` runs its own validator, so the second
  // quantity follows as well.
  auto peso = [this](db::Field&) {
    const double pecas = numeroReq(*qryit_, "qtpeca"), unitario = numeroReq(*qryit_, "qtpesounitario");
    if (pecas != 0 && unitario != 0) qryit_->field("qtitem").setDouble(pecas * unitario);
  };
  qryit_->onValidate("cdordproducao", [this](db::Field&) {
    persistence::ValidarOrdProducao(*qryit_, "cdordproducao", "requisicao");
  });
  qryit_->onValidate("nulote", [this](db::Field&) { persistence::ValidarNumeroLote(*qryit_, "nulote"); });
  // An item a purchase request was made of is neither changed nor deleted here.
  auto daSolicitacao = [](db::Dataset& ds) {
    if (numeroReq(ds, "cdsolicitacao") != 0)
      throw core::ValidationError("Item da solicitação de compra " + ds.field("cdsolicitacao").asString() +
                                  " não pode ser alterado nem excluído.");
  };
  // The refusal also meets edits started by code, so a loop that changes many items has to step
  // over these rows first, as `PreencherItens` does.
  qryit_->beforeEdit = daSolicitacao;
  qryit_->beforeDelete = daSolicitacao;
  qryit_->onValidate("qtpeca", peso);
  qryit_->onValidate("qtpesounitario", peso);
  qryit_->beforePost = [this](db::Dataset& ds) {
    // Both fields are needed: the typed text alone does not prove that it was resolved to a
    // product.
    if (nuloReq(ds, "cddigitado") || nuloReq(ds, "cdproduto"))
      throw core::ValidationError(obrigatorioReq("código do produto"), "cddigitado");
    // These flags are those `tipoMudou` last loaded for the header's type. Items posted before a
    // change of type were checked against the earlier type's flags.
    const TTpRequisicao& t = c_.tela.tprequisicao;
    if (t.bocntcustoobrigatorio == "S" && nuloReq(ds, "nucntcusto"))
      throw core::ValidationError(obrigatorioReq("Centro de Custo"), "nucntcusto");
    // Pieces are demanded only if the type asks for them and the product has a `cdforma`; with a
    // `cdforma` of 0 the item passes with no pieces.
    if (t.boqtpecaobrigatoriodimensional == "S" && numeroReq(ds, "cdforma") != 0 && numeroReq(ds, "qtpeca") == 0)
      throw core::ValidationError(obrigatorioReq("quantidade de peça"), "qtpeca");
    persistence::ValidarDiferenteZero(ds, "qtitem");
    persistence::ValidarNaoNegativo(ds, "qtitem");
    // Covers an item started before the header had a code.
    if (nuloReq(ds, "cdrequisicao") && !nuloReq(*qry_, "cdrequisicao"))
      ds.field("cdrequisicao").setInt64(qry_->field("cdrequisicao").asInt64());
    ui::TRegistro::set_update(ds);
  };
}

// Starts from a blank type, so that clearing the field drops the previous type's flags: nothing is
// then required and the expected date is hidden.
void Tfrmrequisicao::tipoMudou() {
  c_.tela.tprequisicao = TTpRequisicao();
  if (!nuloReq(*qry_, "cdtprequisicao"))
    c_.tela.tprequisicao.Select(session().cdempresa(), qry_->field("cdtprequisicao").asInt64());
  mostrarCampo(dtprevista_, c_.tela.tprequisicao.bodtprevista == "S");
}

// Copies what the datasets hold now, edits included, into a fresh requisition and assigns it to
// `c_.tela` at the end; an error on the way leaves the earlier copy whole.
void Tfrmrequisicao::lerTela() {
  TRequisicao r;
  if (qry_->active() && !qry_->isEmpty()) r.Select(*qry_);
  if (qryit_->active() && !qryit_->isEmpty()) {
    // Reading the items moves the query's cursor; the guard puts it back, so the person's row in
    // the grid does not change.
    db::DatasetPositionGuard guarda(*qryit_);
    r.itrequisicao.Ler(*qryit_);
  }
  r.tprequisicao.Select(session().cdempresa(), r.cdtprequisicao);
  c_.tela = r;
}

void Tfrmrequisicao::registroMudou() {
  // A header being inserted has no stored items to load, and a reload would work against the
  // values just set by `onNewRecord`.
  if (qry_->state() == db::Dataset::State::Insert) return;
  // The items have to be loaded before `lerTela`, which copies them from the query.
  abrirItens(codigoAtual() > 0 ? codigoAtual() : -1);
  lerTela();
  tipoMudou();
  nmfuncionario_->setText(QString::fromUtf8(qry_->active() && !qry_->isEmpty() && qry_->hasField("nmfuncionario")
                                                ? qry_->field("nmfuncionario").asString().c_str()
                                                : ""));
  // `c_.dado` is the state before the person's changes. Saving and deleting move the query as
  // well, and taking a new copy then would lose the earlier state while it is still needed.
  if (!salvando_ && !excluindo_) c_.dado = c_.tela;
  atualizarAcoes();
}

void Tfrmrequisicao::atualizarAcoes() {
  const bool editando = qry_->editing();
  // True only for a stored record that is being viewed; the stock actions work on saved data and
  // are therefore withheld during an edit.
  const bool registro = codigoAtual() > 0 && !editando;
  const std::int32_t st = c_.tela.cdstrequisicao;
  auto ajustar = [&](const char* nome, bool ativo) {
    tela().setEnabled(nome, ativo);
    tela().setVisible(nome, ativo);
  };
  // Only an open requisition, status 1, may be edited or deleted. While editing, these two actions
  // are left as they were set elsewhere.
  if (!editando && registro) {
    tela().setEnabled("actexcluir", st == strequisicao::kAberta);
    tela().setEnabled("acteditar", st == strequisicao::kAberta);
  }
  // Some statuses offer both actions: a partly served requisition (3) can be settled further or
  // returned. A fully served one (2) can only be returned, and a fully returned one (4) offers
  // neither.
  ajustar("actbaixar", registro && c_.tela.PodeBaixarEstoque());
  ajustar("actdevolver", registro && (st == strequisicao::kAtendida || st == strequisicao::kAtendidaParcial ||
                                      st == strequisicao::kDevolvidaParcial));
  tela().setVisible("actgerarsolicitacao", registro && st == strequisicao::kAberta);
  tela().setEnabled("btnexcluiritem", registro);
  // This button deletes stored items straight away through the model, so it is hidden while the
  // items may hold cached changes.
  tela().setVisible("btnexcluiritem", !editando);
}

// Reads the shown record again after something outside the datasets changed it. The reload passes
// through `registroMudou`, which also renews `c_.tela`; callers that go on working with `c_.tela`
// depend on that.
void Tfrmrequisicao::reabrir() {
  const std::int64_t cd = codigoAtual();
  if (cd > 0) controlador().RegistroAbrir(cd);
}

void Tfrmrequisicao::NovoItem() {
  if (!qry_->editing()) return;
  // A new header is posted before its first item, so the item can take its code, and is then put
  // back into editing because the person has not saved yet.
  if (qry_->state() == db::Dataset::State::Insert) {
    qry_->post();
    qry_->edit();
  }
  // Posts an item still being typed. If `beforePost` refuses it, the error stops here and no
  // further row is added.
  qryit_->checkBrowseMode();
  qryit_->append();
}

void Tfrmrequisicao::actSalvarExecute() {
  if (!qry_->editing()) {
    controlador().Salvar(true);
    return;
  }
  // Taking the focus away makes the active editor hand its text to the query; otherwise the last
  // value typed could escape the checks and the save.
  if (QWidget* w = focusWidget()) w->clearFocus();
  qryit_->checkBrowseMode();
  // Reads the type again, so the checks below follow the type now chosen and its present flags.
  tipoMudou();
  const TTpRequisicao& t = c_.tela.tprequisicao;
  // The date is demanded only if the type also shows it; otherwise the person would be asked for a
  // field that is hidden.
  if (t.bodtprevistaobrigatorio == "S" && t.bodtprevista == "S" && nuloReq(*qry_, "dtprevista"))
    throw core::ValidationError(obrigatorioReq("data prevista"), "dtprevista");
  // Unlike the cost centre, the account is checked here and not when an item is posted, so this
  // pass covers items already stored too. The first item without one stops the save.
  if (t.boplcontaobrigatorio == "S") {
    db::DatasetPositionGuard guarda(*qryit_);
    for (qryit_->first(); !qryit_->eof(); qryit_->next())
      if (nuloReq(*qryit_, "nuplconta")) throw core::ValidationError(obrigatorioReq("Plano de Contas"), "nuplconta");
  }
  // Set for the whole save so that the scroll events it causes leave `c_.dado` at the values from
  // before the edit, which the revision needs.
  salvando_ = true;
  try {
    if (!controlador().Salvar(true)) {
      salvando_ = false;
      return;
    }
    // The order counts: read the saved values, raise the revision number, build the revision text,
    // then store it. Built earlier, the text would come before the number it belongs to.
    lerTela();
    c_.tela.GerarNumeroRevisao();
    c_.GerarJsonRevisao();
    c_.Salvar();
  } catch (...) {
    // The flag must come down on failure too; left up, `registroMudou` would no longer renew
    // `c_.dado` for records opened afterwards.
    salvando_ = false;
    throw;
  }
  salvando_ = false;
  reabrir();
  c_.dado = c_.tela;
  edtcodigo()->setFocus();
}

void Tfrmrequisicao::actExcluirExecute() {
  lerTela();
  // A copy is needed because the delete moves the query to another record, and `registroMudou`
  // then overwrites `c_.tela` with it.
  const TRequisicao antes = c_.tela;
  excluindo_ = true;
  bool excluiu = false;
  try {
    excluiu = controlador().Excluir();
  } catch (...) {
    excluindo_ = false;
    throw;
  }
  excluindo_ = false;
  // When nothing was deleted, the follow-up for the production orders must not run.
  if (!excluiu) return;
  // The items as they were before the delete; then the record now shown.
  c_.tela = antes;
  // Works from `c_.tela`, which for this call holds the deleted requisition again; the next lines
  // bring back the record on screen.
  c_.Excluir();
  lerTela();
  c_.dado = c_.tela;
}

void Tfrmrequisicao::actBaixarExecute() {
  lerTela();
  if (c_.tela.itrequisicao.Count() == 0) throw core::ValidationError("Não há produto na requisição de material.");
  int resultado = 0;
  // Each pass may change the requisition, so the record is reopened and the next pass starts from
  // fresh data. The loop ends on 1 or -1, and only 1 goes on to the settlement below.
  do {
    resultado = TCclasseRequisicaoBaixa::BaixaOpDtEntrega(c_.tela);
    reabrir();
  } while (resultado != 1 && resultado != -1);
  if (resultado == 1) {
    TCclasseRequisicaoBaixa::pode_baixar(c_.tela);
    reabrir();
  }
}

void Tfrmrequisicao::actDevolverExecute() {
  if (codigoAtual() <= 0) return;
  lerTela();
  // The record is reopened after this call, so that `GerarMovto` works from the data as this step
  // leaves it.
  TCclasseRequisicaoBaixa::pode_baixar(c_.tela);
  reabrir();
  if (TControllerGerarMovto::GerarMovto(c_.tela, 2)) {
    // Average cost is recalculated only if moves were generated; a cancelled return changes no
    // stock and needs no reload.
    TRecalculoCustoMedio::ExecutarDtEstoque();
    reabrir();
  }
}

void Tfrmrequisicao::actGerarSolicitacaoExecute() {
  if (codigoAtual() <= 0 || qry_->editing()) return;
  if (nuloReq(*qry_, "cdfuncionario"))
    throw core::ValidationError("Solicitante é um campo obrigatório.", "cdfuncionario");
  lerTela();
  const std::int32_t cd = TControllerGerarMovto::GerarSolicitacao(c_.tela);
  // A code of 0 means no request was made, so there is nothing to reload or open.
  if (cd == 0) return;
  // Reloading comes first so that the items show their new request number and become locked
  // against changes.
  reabrir();
  abrirTabela("solicitacao", cd);
}

void Tfrmrequisicao::actCopiarExecute() {
  if (codigoAtual() <= 0 || qry_->editing()) return;
  // The copy is made from a code alone, not from the form's data, which is why an open edit is
  // turned away above.
  const std::int32_t copia = TModelRequisicao::Copiar(static_cast<std::int32_t>(codigoAtual()));
  if (copia != 0) Abrir(copia);
}

void Tfrmrequisicao::actExcluirItemExecute() {
  if (qry_->editing() || qryit_->isEmpty()) return;
  // Codes are collected before anything is deleted. One selected item with a purchase request
  // raises the error during this pass, so a mixed selection deletes nothing.
  std::vector<std::int32_t> codigos;
  {
    db::DatasetPositionGuard guarda(*qryit_);
    std::vector<db::Bookmark> marcados = gradeit_->selectedBookmarks();
    // With no rows marked, the current row is the one meant.
    if (marcados.empty()) marcados.push_back(qryit_->bookmark());
    for (db::Bookmark b : marcados) {
      if (!qryit_->gotoBookmark(b)) continue;
      if (numeroReq(*qryit_, "cdsolicitacao") != 0)
        throw core::ValidationError("Item da solicitação de compra " + qryit_->field("cdsolicitacao").asString() +
                                    " não pode ser alterado nem excluído.");
      codigos.push_back(qryit_->field("cditrequisicao").asInteger());
    }
  }
  if (!session().interaction().confirm("Tem certeza que deseja excluir?")) return;
  // Deletes by code, independent of the query's cursor, and reloads once at the end instead of
  // after each item.
  for (std::int32_t cd : codigos) TModelRequisicao::ExcluirItem(cd);
  reabrir();
}

void Tfrmrequisicao::actExcluirMovtoExecute() {
  if (qrymov_->isEmpty()) return;
  std::vector<std::int32_t> codigos;
  {
    db::DatasetPositionGuard guarda(*qrymov_);
    std::vector<db::Bookmark> marcados = grademov_->selectedBookmarks();
    if (marcados.empty()) marcados.push_back(qrymov_->bookmark());
    for (db::Bookmark b : marcados)
      if (qrymov_->gotoBookmark(b)) codigos.push_back(qrymov_->field("cditmovto").asInteger());
  }
  // The chosen lines go to the model in a single call; cost and screen are renewed only if it
  // reports success.
  if (TModelMovto::ExcluirItem(codigos)) {
    TRecalculoCustoMedio::ExecutarDtEstoque();
    reabrir();
  }
}

// Colours a cell by its field and the row's values; a cell that meets no condition keeps the style
// it came with. The name is lowered first so that its letter case does not matter.
widgets::RowStyle Tfrmrequisicao::EstiloItem(const db::Dataset& row, const std::string& campo, widgets::RowStyle s) {
  const std::string c = core::lowerAscii(campo);
  if (c == "nmproduto" && row.hasField("boativar") && row.field("boativar").asString() == "N") {
    s.color = kVermelhoReq;
    s.bold = s.strikeOut = true;
  } else if (c == "qtaberta" && row.hasField("qtaberta") && numeroReq(row, "qtaberta") > 0) {
    s.color = kAzulReq;
    s.bold = true;
  } else if (c == "qtatendida" && numeroReq(row, "qtatendida") > 0) {
    // Of 10 requested, 10 served shows blue and 4 served shows green; with nothing served the cell
    // is left plain.
    s.color = numeroReq(row, "qtatendida") >= numeroReq(row, "qtitem") ? kAzulReq : kVerdeReq;
    s.bold = true;
  } else if (c == "qtestoque" && row.hasField("qtestoque")) {
    s.color = numeroReq(row, "qtestoque") <= 0 ? kVermelhoReq : kAzulReq;
    s.bold = true;
  }
  return s;
}

// Gives the field name under the grid's cursor, or an empty text without a current cell. It relies
// on the view's column index matching the position in `columns()`.
std::string Tfrmrequisicao::colunaAtual(widgets::DataGrid& g) {
  const QModelIndex i = g.view()->currentIndex();
  const auto& cols = g.columns();
  if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return {};
  return cols[static_cast<std::size_t>(i.column())].field;
}

void Tfrmrequisicao::abrirTabela(const std::string& tabela, std::int64_t codigo) {
  // Following a link is refused during an edit, so the person does not leave a half-typed
  // requisition; code 0 means the cell names nothing.
  if (qry_->editing() || codigo == 0) return;
  // A form that is not hosted in the main window has nowhere to open the other record, and the
  // call does nothing.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

void Tfrmrequisicao::BuscarNaCelula() {
  if (!qry_->editing()) return;
  const std::string campo = colunaAtual(*gradeit_);
  // The searches return their choice as text, written at the end through `setString`, so it passes
  // the same field validators as a typed value. An empty text means that nothing was chosen.
  std::string valor;
  if (campo == "cddigitado") {
    ui::TParametroLocalizarProduto p;
    p.tblorigem = "borequisicao";
    // The type's flag goes into the search, so it can follow the chosen requisition type.
    p.boestoque = c_.tela.tprequisicao.boprodutoestoque;
    const std::int64_t cd = ui::view::LocalizarProdutoParametros(p);
    if (cd != 0) valor = std::to_string(cd);
  } else if (campo == "cdordproducao") {
    const std::int64_t cd = ui::view::LocalizarOrdProducao("");
    if (cd != 0) valor = std::to_string(cd);
  } else if (campo == "nucntcusto" || campo == "nuplconta") {
    valor = ui::pesquisas().Pesquisar(campo == "nucntcusto" ? "cntcusto" : "plconta", 0);
  } else if (campo == "qtpesounitario") {
    if (nuloReq(*qryit_, "cdproduto")) return;
    std::string formula = qryit_->field("dsformula").asString();
    double peso = numeroReq(*qryit_, "qtpesounitario");
    // When the calculation is not accepted, neither the formula nor the weight is written.
    if (!Tfrmcalculopeso::Calcular(false, qryit_->field("cdproduto").asString(), formula, peso)) return;
    if (qryit_->state() == db::Dataset::State::Browse) qryit_->edit();
    qryit_->field("dsformula").setString(formula);
    // Setting the weight runs its validator, which recalculates the quantity if pieces are filled
    // in: 3 pieces at a calculated 1.5 give 4.5.
    qryit_->field("qtpesounitario").setDouble(peso);
    return;
  } else {
    return;
  }
  if (valor.empty()) return;
  // Starts an edit only if the row is not already being edited or inserted. For an item with a
  // purchase request this is where `beforeEdit` refuses.
  if (qryit_->state() == db::Dataset::State::Browse) qryit_->edit();
  qryit_->field(campo).setString(valor);
}

void Tfrmrequisicao::PreencherItens(const std::string& campo, const std::string& tabela) {
  if (!qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  // Asks once and applies the answer to the whole list; leaving the search without a choice
  // changes nothing.
  const std::string valor = ui::pesquisas().Pesquisar(tabela, 0);
  if (valor.empty()) return;
  qryit_->checkBrowseMode();
  db::DatasetPositionGuard guarda(*qryit_);
  for (qryit_->first(); !qryit_->eof(); qryit_->next()) {
    // Editing such an item would raise an error and end the loop with only part of the list
    // filled.
    if (numeroReq(*qryit_, "cdsolicitacao") != 0) continue;
    qryit_->edit();
    qryit_->field(campo).setString(valor);
    // Each post runs the full item checks, so a row that fails them stops the loop there; rows
    // before it keep the new value in the cache.
    qryit_->post();
  }
}

// "Exibir": the item columns the person shows, kept per user.
void Tfrmrequisicao::criarExibir() {
  auto* menu = new QMenu("Exibir", this);
  menu->setObjectName("mnuexibir");
  // An entry may govern several columns: "Plano de Contas" switches both the number and the name,
  // so the pair stays together.
  const struct {
    const char* texto;
    const char* nome;
    std::vector<std::string> campos;
  } itens[] = {{"Ordem de Produção", "actexibirordproducao", {"cdordproducao"}},
               {"Solicitação", "actexibirsolicitacao", {"cdsolicitacao"}},
               {"Fórmula", "actexibirformula", {"dsformula"}},
               {"Qtd Estoque", "actexibirqtestoque", {"qtestoque"}},
               {"Qtd Peça", "actexibirqtpeca", {"qtpeca"}},
               {"Unidade", "actexibirunidade", {"nmunidade"}},
               {"Peso Unitário", "actexibirpesounitario", {"qtpesounitario"}},
               {"Observação", "actexibirobservacao", {"dsobservacao"}},
               {"Qtd Atendida", "actexibirqtatendida", {"qtatendida"}},
               {"Data Prevista", "actexibirdtprevista", {"dtprevista"}},
               {"Unidade 2", "actexibirunidade2", {"nmunidade2"}},
               {"Quantidade 2", "actexibirqtitem2", {"qtitem2"}},
               {"Plano de Contas", "actexibirplconta", {"nuplconta", "nmplconta"}},
               {"Data de Entrega da Ordem de Produção", "actexibirdtentrega", {"dtentrega"}},
               {"Qtd em aberto", "actexibirqtaberta", {"qtaberta"}},
               {"Nº", "actexibirnusequencia", {"nusequencia"}},
               {"Centro Custo", "actexibircntcusto", {"nucntcusto", "nmcntcusto"}}};
  for (const auto& i : itens) {
    QAction* a = menu->addAction(QString::fromUtf8(i.texto));
    a->setObjectName(i.nome);
    a->setCheckable(true);
    // Checked before the slots are connected, so this initial state neither touches the columns
    // nor is saved.
    a->setChecked(true);
    // Copied for the slot, because the table is local and gone when the menu is used.
    const std::vector<std::string> campos = i.campos;
    // `toggled` also fires when code changes the mark, so a choice restored by code takes effect
    // on the grid. `triggered` fires on the person's own click, so only that is saved.
    connect(a, &QAction::toggled, this, [this, campos](bool on) {
      for (const std::string& c : campos) gradeit_->setColumnVisible(c, on);
    });
    connect(a, &QAction::triggered, this, [this, a] {
      ui::view::acao(this, [this, a] {
        app::TSessao* s = app::TSessao::instance();
        if (!s) return;
        // The form's entry is ensured under its upper-case name before the mark that belongs to it
        // is saved.
        s->form.AdicionarSeNaoExistir(core::upperAscii(objectName().toStdString()));
        app::view::SalvarAcaoMarcada(this, a, s->usuario);
      });
    });
  }
  auto* b = new QToolButton(barraRegistro());
  b->setObjectName("btnexibir");
  b->setText("Exibir");
  b->setMenu(menu);
  b->setPopupMode(QToolButton::InstantPopup);
  barraRegistro()->addWidget(b);
}

void Tfrmrequisicao::aoMostrar() {
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Requisição de Material"));
  // Button states are worked out again when the form is shown, from the record it holds at that
  // moment.
  atualizarAcoes();
}

}  // namespace orvane::stock::view
