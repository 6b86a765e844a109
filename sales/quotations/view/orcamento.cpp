/*
 * Builds and drives the quotation record window: its queries, header fields, tab pages, actions,
 * print menus and the list of documents that came out of the quotation. The constructor makes the
 * queries first, then the fields and pages bound to them, then the rules controller and the
 * actions, because each stage uses pointers or object names made by an earlier one. The header
 * query is the master of the item, sub-item, history, payment and delivery queries, so the
 * header's code decides what the whole window shows. Most handlers stay thin and pass the work to
 * regras_, which works on the same datasets by reference. Widgets, bars and actions are often
 * found again by object name, so renaming one also cuts off the code that looks it up.
 */
#include "sales/quotations/view/orcamento.h"

#include <QAbstractItemView>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QActionGroup>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "session/classe/abertura.h"
#include "session/classe/sessao.h"
#include "session/view/componentes.h"
#include "session/view/permissaoform.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/controller/detalheorcamento.h"
#include "sales/quotations/controller/orcamento.h"
#include "sales/quotations/orm/orcamento.h"
#include "sales/quotations/view/detalheorcamento.h"
#include "sales/quotations/view/dialogos_orcamento.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/view/campos_documento.h"
#include "ui/record/view/campos_valor.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_orcamento.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Sums of money under a grid.
constexpr const char* kFormatoReal = "R$ ,0.00;-R$ ,0.00";

// Returns the query closed. A null tabela leaves it without an update table, as for the history,
// representative and contact lists, which are just read here. A null mestre means the caller must
// set the parameters itself; with a master, no setParam is made for the query in this window and
// the values come through the master link.
std::unique_ptr<db::Query> consulta(db::Connection& con, const std::string& sql, const char* tabela,
                                    db::Query* mestre) {
  auto q = std::make_unique<db::Query>(con);
  q->setSql(sql);
  if (tabela) q->setUpdateTable(tabela);
  if (mestre) q->setMaster(mestre);
  return q;
}

// The rows of a table below the quotation's items, all of them for the
// quotation (the grids show those of the focused item).
// Where the users' column layouts of the form's grids are kept.
ui::TControllerCxGrid& layoutsOrcamento() {
  // Built at the first call and shared by all windows of this form. The grids are handed its
  // address through setLayoutStore, so it has to outlive them, which a static does and a member of
  // one window would not.
  static ui::TControllerCxGrid l;
  return l;
}

// The three texts are joined with no separator, so colunas must begin with a comma and juncoes
// with a space. For example "ITORCAMENTOCUSTO" with ", P.NMPRODUTO" starts as SELECT
// ITORCAMENTOCUSTO.*, P.NMPRODUTO FROM ITORCAMENTOCUSTO. Pass fixed names here, never input, since
// they become SQL text; the company and quotation codes go in as parameters.
std::string abaixoDoItem(const std::string& tabela, const std::string& colunas, const std::string& juncoes) {
  // The subselect picks the rows through the items of the quotation because the filter is by
  // CDITORCAMENTO. One opening loads the rows of all items, so moving from item to item needs no
  // parameter of its own.
  return "SELECT " + tabela + ".*" + colunas + " FROM " + tabela + juncoes + " WHERE " + tabela +
         ".CDEMPRESA=:CDEMPRESA AND " + tabela + ".CDITORCAMENTO IN (SELECT CDITORCAMENTO FROM ITORCAMENTO WHERE "
         "CDEMPRESA=:CDEMPRESA AND CDORCAMENTO=:CDORCAMENTO)";
}

}  // namespace

// Returns a reference to the static pointer so that the constructor and destructor can assign it.
// It holds the first window built while the slot was free, not the newest one, and is null when
// that window is gone, so callers must test it.
TfrmOrcamento*& TfrmOrcamento::ativo() {
  static TfrmOrcamento* f = nullptr;
  return f;
}

// The order of the steps is fixed by what they use: criarCampos and criarPaginas bind to the
// queries of criarDados, the controller takes references to them, and criarAcoes looks up bars and
// widgets that the pages created.
TfrmOrcamento::TfrmOrcamento(QWidget* owner) : RecordFormWindow(owner, "frmorcamento", "Orçamento") {
  // Must exist before criarPaginas, which binds the summary panel to its dcresumo dataset.
  resumo_ = std::make_unique<TModelComercialOrcamento>();
  criarDados();
  criarCampos();
  criarPaginas();

  ui::TRegistro& reg = criarControlador("orcamento", "Orçamento", "o", *qry_);
  // The ten queries that have an update table. The history is left out: its query has none and its
  // grid is read-only. A new writable query of the window has to be added here as well as to the
  // afterOpen list below.
  std::vector<db::Query*> todos = {qry_.get(),      qrydetail_.get(), recurso_.get(),       material_.get(),
                                   custo_.get(),    frete_.get(),     desenho_.get(),       periodicidade_.get(),
                                   tpag_.get(),     entrega_.get()};
  reg.setSchemaAdapter(todos);
  // The header is skipped because it was already given to the controller when that was created;
  // the loop adds the other nine.
  for (db::Query* q : todos)
    if (q != qry_.get()) reg.addDataset(*q);
  // Has to be assigned before the open further down, since that opening is what brings up the
  // dependent queries. The active() test leaves those already open alone when the header is opened
  // again. The history is in this list although it is not in the one above, as it must be read but
  // not saved.
  qry_->afterOpen = [this](db::Dataset&) {
    for (db::Query* q : {qrydetail_.get(), recurso_.get(), material_.get(), custo_.get(), frete_.get(), desenho_.get(),
                         periodicidade_.get(), historico_.get(), tpag_.get(), entrega_.get()})
      if (!q->active()) q->open();
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // The window starts on code -1 instead of a quotation. The opening still takes place, so the
  // header and its dependent queries are active before regras_ receives them.
  qry_->setParam("CDORCAMENTO", std::int64_t{-1});
  qry_->open();
  // The controller keeps to the window's own queries: it gets references, not copies, so it must
  // be destroyed before them. The destructor sees to that by resetting it first.
  regras_ = std::make_unique<TControllerFormOrcamento>(
      tela(), reg,
      DatasetsOrcamento{*qry_, *qrydetail_, *recurso_, *material_, *custo_, *frete_, *desenho_, *periodicidade_,
                        *historico_, *tpag_, *entrega_, *contatos_, representantes_.get()});

  // The item columns the quotation type sets.
  auto alterarColuna = [this](const std::string& campo, const std::function<void(widgets::Column&)>& mudar) {
    // Works on a copy of the column set and puts it back just when readOnly or focusable really
    // changed, because setColumns replaces the whole set. Asking for read-only on a column that
    // already is read-only leaves mudou false, and the grid is not touched. A name that matches no
    // key changes nothing.
    std::vector<widgets::Column> cols = tbv_->columns();
    bool mudou = false;
    for (widgets::Column& c : cols)
      if (c.key() == campo) {
        // Copied before mudar edits the column in place; without it there would be nothing to
        // compare with. The "mudou ||" keeps a change found in an earlier column.
        const widgets::Column antes = c;
        mudar(c);
        mudou = mudou || antes.readOnly != c.readOnly || antes.focusable != c.focusable;
      }
    if (mudou) tbv_->setColumns(std::move(cols));
  };
  // These callbacks let the controller act on the item grid without knowing its widget. They
  // capture this, so they are valid as long as the window lives.
  regras_->colunasItem.mostrar = [this](const std::string& c, bool v) { tbv_->setColumnVisible(c, v); };
  // Runs the derived-documents list again for the action that is checked, for instance after
  // another quotation is shown. With none checked nothing happens, and the loop stops at the first
  // one found.
  regras_->consultaAtual = [this] {
    for (QAction* a : acoesConsulta_)
      if (a->isChecked()) {
        // The document type is what follows "actconsulta" in the action's name:
        // "actconsultapedido" without its first 11 characters gives "pedido". An action in this
        // list with a name shorter than the prefix would make substr throw, so the prefix must be
        // kept.
        AbrirConsulta(a->objectName().toStdString().substr(std::string("actconsulta").size()));
        return;
      }
  };
  // The two lists belong to the window, as they feed its combo boxes, so the controller asks for
  // them to be refilled through this callback.
  regras_->listasCliente = [this](std::int64_t cdcliente, bool condpagto, bool tpcobranca) {
    listasCliente(cdcliente, condpagto, tpcobranca);
  };
  regras_->colunasItem.somenteLeitura = [alterarColuna](const std::string& c, bool ro) {
    alterarColuna(c, [ro](widgets::Column& col) { col.readOnly = ro; });
  };
  regras_->colunasItem.focavel = [alterarColuna](const std::string& c, bool f) {
    alterarColuna(c, [f](widgets::Column& col) { col.focusable = f; });
  };
  // The action is looked up at each call, not now, because criarExibir creates the column toggles
  // later in the constructor. An unknown name counts as not checked.
  regras_->colunasItem.marcada = [this](const std::string& a) {
    const QAction* x = findChild<QAction*>(QString::fromStdString(a));
    return x && x->isChecked();
  };
  // Without a session there is no user to check, and the answer is false. Otherwise the result is
  // that of PermissaoColunaGrade for the session's user, with this window wrapped as the component
  // tree.
  regras_->colunasItem.ocultaPeloDireito = [this](const std::string& c) {
    app::TSessao* sessao = app::TSessao::instance();
    if (!sessao) return false;
    app::view::QtFormComponents componentes(this);
    return app::PermissaoColunaGrade(componentes, c, sessao->usuario);
  };

  ligarAcoes([this] { actSalvarExecute(); });
  // Drops whatever connections this window already has on the four actions before its own handlers
  // are attached below. Otherwise one click would run both.
  for (const char* a : {"actnovo", "actcancelar", "actexcluir", "acteditar"}) {
    QObject::disconnect(acao(a), &QAction::triggered, this, nullptr);
  }
  // Takes the new, cancel and delete handlers; editing is connected by itself just after, since
  // this call has no place for it.
  documento::ligarRegistro(*this, [this] { actNovoExecute(); }, [this] { actCancelarExecute(); },
                           [this] { actExcluirExecute(); });
  connect(acao("acteditar"), &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { actEditarExecute(); }); });
  // Must come before the menu and the bar are arranged below, because "actcopiar", "actimprimir"
  // and "actemail" are created in there.
  criarAcoes();
  // The "&Registro" menu: the record actions, "Copiar" and "E-mail".
  {
    // The menu shows the same QAction objects as the bars, so enabling or disabling one acts in
    // both places. The order of the names is the order of the entries, and a name that is not
    // found is left out.
    auto* barra = new QMenuBar(this);
    barra->setObjectName("mnuorcamento");
    QMenu* registro = barra->addMenu(QStringLiteral("&Registro"));
    for (const char* n : {"actnovo", "actabrir", "acteditar", "actsalvar", "actcancelar", "actexcluir", "actprimeiro",
                          "actanterior", "actproximo", "actultimo", "actcopiar", "actemail", "actfechar"})
      if (QAction* a = acao(n)) registro->addAction(a);
    adicionarMenu(barra);
  }
  // The record bar in its order: "Copiar" after the moves, "Fechar" last.
  {
    // "Copiar" was appended to the end of the bar by criarAcoes, so it is taken out and put back
    // just before "Imprimir". It is moved only when both exist, as insertAction needs the second
    // as its anchor.
    QToolBar* b = barraRegistro();
    if (QAction* c = acao("actcopiar"); c && acao("actimprimir")) {
      b->removeAction(c);
      b->insertAction(acao("actimprimir"), c);
    }
    // addAction appends, so removing and adding again makes "Fechar" the last button. Anything
    // added to the bar after this point would end up behind it.
    if (QAction* f = acao("actfechar")) {
      b->removeAction(f);
      b->addAction(f);
    }
  }
  registrarUso(this);
  concluir();
  // Purchase and production orders are listed only where the company uses them, the purchase
  // orders only when some purchase-order type takes quotation items.
  {
    const std::int64_t e = session().cdempresa();
    // The column name is pasted into the SQL and has to be a literal of this code; the company
    // code is bound as a parameter. Any answer other than "S" counts as switched off.
    auto ligada = [e](const char* coluna) {
      return persistence::TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                                          {{"e", e}}) == "S";
    };
    // The count runs only when the company flag is on, because && stops at a false left side. With
    // the flag at "S" but no purchase-order type that takes quotation items, the count is 0 and
    // the action stays hidden.
    const bool ordcompra =
        ligada("boordcompra") &&
        persistence::TGetSQL::getInt(
            "select count(*) from tpordcompra where cdempresa=:e and boitemorcamento='S'", {{"e", e}}) > 0;
    tela().setVisible("actconsultaordcompra", ordcompra);
    tela().setVisible("actconsultaordproducao", ligada("boordproducao"));
  }
  // The record states of the header decide the quotation's own actions.
  reg.setRegrasForm([this] {
    // "Gerar Pedido" and the contact insert never are enabled together: the first needs the header
    // not to be in edit, the second needs it to be. The tests of regras_ matter because the
    // destructor resets it while the controller that holds this function may still exist.
    const bool editando = qry_->editing();
    if (QAction* g = acao("actgerarpedido")) g->setEnabled(!editando && regras_ && regras_->GerarPedidoHabilitado());
    // A new contact becomes part of the quotation being written, so besides edit mode the
    // quotation type must have boitcontcliente at "S".
    if (QAction* c = acao("actinserircontato"))
      c->setEnabled(editando && regras_ && regras_->ftela.Ftela.tporcamento.boitcontcliente == "S");
    if (regras_) {
      regras_->ConfigurarAcoesItem();
      regras_->aprovados();
    }
  });
  // Only an empty slot is taken, so a second window opened beside the first does not replace it.
  if (!ativo()) ativo() = this;
}

TfrmOrcamento::~TfrmOrcamento() {
  // Clears the slot only if it holds this window; closing a second window must not unregister the
  // first.
  if (ativo() == this) ativo() = nullptr;
  // Destroyed explicitly, ahead of the members, because it holds references to the queries and its
  // callbacks use the grids.
  regras_.reset();
}

// Creates the queries on the session's connection. Of these, only the representatives are opened
// here: the header is opened by the constructor and its dependants follow from there, while
// contatos_ stays closed until someone sets CDEMPRESA and CDCLIENTE.
void TfrmOrcamento::criarDados() {
  db::Connection& con = session().confire();
  // All joins are LEFT JOINs, so a quotation with no customer, product or employee still comes up,
  // with those names null. FUNCIONARIO is joined twice, as seller and as estimator, and the alias
  // on the second name keeps the two columns apart. Writes go to "orcamento"; the joined names are
  // for display.
  qry_ = consulta(con,
                  "SELECT ORCAMENTO.*, CLIENTE.RZSOCIAL, CLIENTE.NMCLIENTE, PRODUTO.NMPRODUTO, F.NMFUNCIONARIO, "
                  "O.NMFUNCIONARIO AS NMFUNCIONARIOORCAMENTISTA FROM ORCAMENTO "
                  "LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=ORCAMENTO.CDEMPRESA AND CLIENTE.CDCLIENTE=ORCAMENTO.CDCLIENTE "
                  "LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ORCAMENTO.CDEMPRESA AND PRODUTO.CDPRODUTO=ORCAMENTO.CDPRODUTO "
                  "LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=ORCAMENTO.CDEMPRESA AND F.CDFUNCIONARIO=ORCAMENTO.CDFUNCIONARIO "
                  "LEFT JOIN FUNCIONARIO O ON O.CDEMPRESA=ORCAMENTO.CDEMPRESA AND "
                  "O.CDFUNCIONARIO=ORCAMENTO.CDFUNCIONARIOORCAMENTISTA "
                  "WHERE ORCAMENTO.CDEMPRESA=:CDEMPRESA AND ORCAMENTO.CDORCAMENTO=:CDORCAMENTO",
                  "orcamento", nullptr);
  // The aliases keep the product's tax code and unit apart from columns of the item itself.
  // UNIDADE is joined through the product, so NMUNIDADE names the product's unit even when the
  // item carries another one in CDUNIDADE. The status name is needed by the grid's row style, and
  // the order by NUSEQUENCIA gives the rows their place on screen.
  qrydetail_ = consulta(
      con,
      "SELECT ITORCAMENTO.*, PRODUTO.NMPRODUTO, PRODUTO.NUCLFISCAL, PRODUTO.NUSTICMS AS NUSTICMSPRODUTO, "
      "PRODUTO.CDUNIDADE AS CDUNIDADEPRODUTO, UNIDADE.NMUNIDADE, PRODUTO.CDUNIDADE2, PRODUTO.QTESTOQUE, "
      "PRODUTO.QTMULTIPLO, PRODUTO.VLPRAZO, PRODUTO.CDTPPRODUTO, TPPRODUTO.NMTPPRODUTO, ST.NMSTITORCAMENTO FROM ITORCAMENTO "
      "LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=ITORCAMENTO.CDEMPRESA AND PRODUTO.CDPRODUTO=ITORCAMENTO.CDPRODUTO "
      "LEFT JOIN UNIDADE ON UNIDADE.CDEMPRESA=PRODUTO.CDEMPRESA AND UNIDADE.CDUNIDADE=PRODUTO.CDUNIDADE "
      "LEFT JOIN TPPRODUTO ON TPPRODUTO.CDEMPRESA=PRODUTO.CDEMPRESA AND TPPRODUTO.CDTPPRODUTO=PRODUTO.CDTPPRODUTO "
      "LEFT JOIN STITORCAMENTO ST ON ST.CDEMPRESA=ITORCAMENTO.CDEMPRESA AND "
      "ST.CDSTITORCAMENTO=ITORCAMENTO.CDSTITORCAMENTO "
      "WHERE ITORCAMENTO.CDEMPRESA=:CDEMPRESA AND ITORCAMENTO.CDORCAMENTO=:CDORCAMENTO ORDER BY ITORCAMENTO.NUSEQUENCIA",
      "itorcamento", qry_.get());
  {
    // "Total Prazo" has a column but nothing computes it.
    db::FieldDef prazo = db::FieldDef::of("vltotalprazo", db::FieldType::Numeric);
    // A calculated field gives the grid column something to bind to although the SELECT has no
    // such column. It is read-only, so nothing can be typed into it.
    prazo.kind = db::FieldKind::Calculated;
    prazo.readOnly = true;
    qrydetail_->defineFields({prazo});
  }
  // Each "#" is a place for the name of the joined table, filled in by junta. The leading space is
  // needed because the text is glued to the table name.
  const std::string produtoJ =
      " LEFT JOIN PRODUTO P ON P.CDEMPRESA=#.CDEMPRESA AND P.CDPRODUTO=#.CDPRODUTO";
  // Replaces the marks one at a time until none is left: junta("ITORCAMENTOCUSTO") ends in
  // P.CDEMPRESA=ITORCAMENTOCUSTO.CDEMPRESA AND P.CDPRODUTO=ITORCAMENTOCUSTO.CDPRODUTO. The name
  // given must not contain "#" itself, or the search would find a new mark each time and the loop
  // would not end.
  auto junta = [&](const std::string& t) {
    std::string j = produtoJ;
    for (std::size_t p; (p = j.find('#')) != std::string::npos;) j.replace(p, 1, t);
    return j;
  };
  recurso_ = consulta(con, abaixoDoItem("ITORCAMENTORECURSO", "", ""), "itorcamentorecurso", qry_.get());
  material_ = consulta(con, abaixoDoItem("ITORCAMENTOMATERIAL", ", P.NMPRODUTO, P.NUCLFISCAL", junta("ITORCAMENTOMATERIAL")),
                       "itorcamentomaterial", qry_.get());
  custo_ = consulta(con, abaixoDoItem("ITORCAMENTOCUSTO", ", P.NMPRODUTO", junta("ITORCAMENTOCUSTO")), "itorcamentocusto",
                    qry_.get());
  // Takes two joins, the product's from junta and the supplier's added by hand. Both are outer
  // joins, so a freight row without product or supplier is still listed.
  frete_ = consulta(con,
                    abaixoDoItem("ITORCAMENTOFRETE", ", P.NMPRODUTO, FORNECEDOR.NMFORNECEDOR",
                                 junta("ITORCAMENTOFRETE") +
                                     " LEFT JOIN FORNECEDOR ON FORNECEDOR.CDEMPRESA=ITORCAMENTOFRETE.CDEMPRESA AND "
                                     "FORNECEDOR.CDFORNECEDOR=ITORCAMENTOFRETE.CDFORNECEDOR"),
                    "itorcamentofrete", qry_.get());
  desenho_ = consulta(con, abaixoDoItem("ITORCAMENTODESENHO", "", ""), "itorcamentodesenho", qry_.get());
  periodicidade_ =
      consulta(con, abaixoDoItem("ITORCAMENTOPERIODICIDADE", "", ""), "itorcamentoperiodicidade", qry_.get());
  // Users and computers are joined by their code alone, while the status also needs the company,
  // since its codes are matched per company. Rows come in order of time, oldest first. With no
  // update table this query stays out of what the controller saves.
  historico_ = consulta(con,
                        "SELECT H.*, U.NMUSUARIO, C.NMCOMPUTADOR, S.NMSTORCAMENTO FROM HSTORCAMENTO H "
                        "LEFT JOIN USUARIO U ON U.CDUSUARIO=H.CDUSUARIO LEFT JOIN COMPUTADOR C ON "
                        "C.CDCOMPUTADOR=H.CDCOMPUTADOR LEFT JOIN STORCAMENTO S ON S.CDEMPRESA=H.CDEMPRESA AND "
                        "S.CDSTORCAMENTO=H.CDSTORCAMENTO WHERE H.CDEMPRESA=:CDEMPRESA AND H.CDORCAMENTO=:CDORCAMENTO "
                        "ORDER BY H.TSHISTORICO",
                        nullptr, qry_.get());
  tpag_ = consulta(con, "SELECT * FROM ORCAMENTOTPAG WHERE CDEMPRESA=:CDEMPRESA AND CDORCAMENTO=:CDORCAMENTO",
                   "orcamentotpag", qry_.get());
  entrega_ = consulta(con, "SELECT * FROM ORCAMENTOENTREGA WHERE CDEMPRESA=:CDEMPRESA AND CDORCAMENTO=:CDORCAMENTO",
                      "orcamentoentrega", qry_.get());
  // The representatives of the header's choice (filtered while editing).
  representantes_ = consulta(con,
                             "SELECT R.CDREPRESENTANTE, R.NMREPRESENTANTE, S.BOGERARINFO FROM REPRESENTANTE R "
                             "LEFT JOIN STREPRESENTANTE S ON S.CDEMPRESA=R.CDEMPRESA AND "
                             "S.CDSTREPRESENTANTE=R.CDSTREPRESENTANTE WHERE R.CDEMPRESA=:CDEMPRESA "
                             "ORDER BY R.NMREPRESENTANTE",
                             nullptr, nullptr);
  // This list has no master, so the company is set by hand. It is opened at once because the
  // representative combo in criarCampos reads its rows.
  representantes_->setParam("CDEMPRESA", session().cdempresa());
  representantes_->open();
  // Just defined here. The contact box of the customer group and the "Responsável" box of the
  // commercial page both show this one query, so loading another customer's contacts changes both.
  contatos_ = consulta(con,
                       "SELECT CDITCONTCLIENTE, NMITCONTCLIENTE FROM ITCONTCLIENTE WHERE CDEMPRESA=:CDEMPRESA AND "
                       "CDCLIENTE=:CDCLIENTE",
                       nullptr, nullptr);
}

// Binds the header's editors to qry_. The object names are part of the contract with the rest of
// the window: the rules, the double clicks and the tooltip in criarAcoes, and aoMostrar find
// widgets by them.
void TfrmOrcamento::criarCampos() {
  const Cabecalho cab = criarCabecalho("Orçamento");
  db::Query& q = *qry_;
  // The pairs continue in the grid returned by criarCabecalho, from the row and column set here,
  // instead of starting at its first cell.
  documento::Pares topo{cab.grade, this, 4};
  topo.linha = 1;
  topo.col = 3;
  topo.par("lbldtemissao", "Emissão", documento::nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  topo.par("lbldtprventrega", "Entrega", documento::nomeado(dataEdit(q, "dtprventrega", this), "edtdtprventrega"));
  topo.par("lblnudias", "Nº Dias", documento::nomeado(campo(q, "nudias", this), "edtnudias"));
  topo.par("lbldtvalidade", "Validade", documento::nomeado(dataEdit(q, "dtvalidade", this), "edtdtvalidade"));
  topo.par("lbldtresposta", "Resposta", documento::nomeado(dataEdit(q, "dtresposta", this), "edtdtresposta"));
  topo.par("lbldtfechamento", "Fechamento", documento::somenteLeitura(q, "dtfechamento", this, "txtdtfechamento"));
  topo.par("lblcdstorcamento", "Status", lookup(q, "cdstorcamento", "storcamento", this, {}, "cbxcdstorcamento"));
  // Only the active quotation types are offered for a quotation being written.
  topo.par("lblcdtporcamento", "Tipo",
           ativosAoEditar(q, lookup(q, "cdtporcamento", "tporcamento", this, {}, "cbxcdtporcamento"), "tporcamento"));
  // Gives the combo a list query owned by the window rather than a common lookup, because its rows
  // depend on the customer. "condpagto" yields the key cdcondpagto and the text nmcondpagto. The
  // combo is bound to the query object, so later code must refill it and not replace the
  // unique_ptr. The query has no SQL yet when it leaves here.
  auto listaPropria = [&](std::unique_ptr<db::Query>& lista, const std::string& tabela, const char* objeto) {
    lista = std::make_unique<db::Query>(session().confire());
    auto* c = new widgets::DbLookupCombo(q, "cd" + tabela, *lista, "cd" + tabela, "nm" + tabela, this);
    c->setObjectName(objeto);
    return c;
  };
  topo.par("lblcdcondpagto", "Condição Pagamento", listaPropria(listacondpagto_, "condpagto", "cbxcdcondpagto"));
  topo.par("lblcdtpcobranca", "Cobrança", listaPropria(listatpcobranca_, "tpcobranca", "cbxcdtpcobranca"));
  // Gives both lists their first contents, with customer code 0 and both flags off, since
  // listaPropria created them without SQL. It has to follow the two calls above, which create the
  // queries it refers to.
  listasCliente(0, false, false);
  topo.par("lblcdtppreco", "Tipo de Preço", lookup(q, "cdtppreco", "tppreco", this, {}, "cbxcdtppreco"));
  topo.par("lblcdtpag", "Pagto", lookup(q, "cdtpag", "tpag", this, {}, "cbxcdtpag"));
  topo.par("lblcdtband", "Bandeira", lookup(q, "cdtband", "tband", this, {}, "cbxcdtband"));
  // Entering a list reads it again (rows added meanwhile elsewhere): the
  // payment terms their own, the collection-type, price-type, payment-means
  // and card-brand boxes the collection types.
  const std::pair<const char*, db::Query*> releituras[] = {
      {"cbxcdcondpagto", listacondpagto_.get()}, {"cbxcdtpcobranca", listatpcobranca_.get()},
      {"cbxcdtppreco", listatpcobranca_.get()},  {"cbxcdtpag", listatpcobranca_.get()},
      {"cbxcdtband", listatpcobranca_.get()}};
  // The captured list is a plain pointer to a query that the window owns, so it stays good as long
  // as the box does. Boxes that are not found are skipped.
  for (auto [nome, lista] : releituras)
    if (QWidget* w = findChild<QWidget*>(nome))
      aoEvento(w, [this, lista](QEvent* e) {
        // Reacts only to the focus arriving, and only if the list is open, since there is nothing
        // to read again in a closed one. Returning false lets the box go on handling the event
        // itself.
        if (e->type() == QEvent::FocusIn && lista->active()) ui::view::acao(this, [lista] { lista->refresh(); });
        return false;
      });
  topo.par("lblnurevisao", "Nº Revisão", documento::nomeado(campo(q, "nurevisao", this), "edtnurevisao"));

  // The contact list is handed over here, and the returned pairs are then continued with the
  // representative, seller and the other fields, so that they share the customer group's grid.
  documento::GrupoCliente cli =
      documento::grupoCliente(*this, raiz(), q, "Cliente", "pnlcliente", "edtcdcliente", *contatos_);
  documento::Pares& c = cli.pares;
  // Built directly instead of through lookup() because it must show representantes_, the query
  // that is also given to the controller.
  auto* representante =
      new widgets::DbLookupCombo(q, "cdrepresentante", *representantes_, "cdrepresentante", "nmrepresentante", this);
  representante->setObjectName("cbxcdrepresentante");
  c.par("lblcdrepresentante", "Representante", representante);
  QWidget* vendedor = codigoBusca(q, "cdfuncionario", this, buscaTabela(q, "funcionario"));
  vendedor->setObjectName("edtcdfuncionario");
  c.par("lblcdfuncionario", "Vendedor", vendedor, documento::somenteLeitura(q, "nmfuncionario", this, "txtnmfuncionario"));
  QWidget* orcamentista = codigoBusca(q, "cdfuncionarioorcamentista", this, buscaTabela(q, "funcionario", "orcamentista"));
  orcamentista->setObjectName("edtcdfuncionarioorcamentista");
  c.par("lblcdfuncionarioorcamentista", "Orçamentista", orcamentista,
        documento::somenteLeitura(q, "nmfuncionarioorcamentista", this, "txtnmfuncionarioorcamentista"));
  c.par("lblnucotacao", "Cotação", documento::nomeado(campo(q, "nucotacao", this), "edtnucotacao"));
  c.par("lblnucontrato", "Contrato", documento::nomeado(campo(q, "nucontrato", this), "edtnucontrato"));
  c.par("lblreferencia", "Referência", documento::nomeado(campo(q, "dsreferencia", this), "edtdsreferencia"));

  Grade val = grupo("Valores", "gbxvalores", this);
  raiz()->addWidget(val.g->parentWidget());
  documento::Pares v{val.g, this, 4};
  v.par("lblvldesconto", "Desconto", documento::nomeado(valor(q, "prdesconto", this), "edtprdesconto"),
        documento::nomeado(valor(q, "vldesconto", this), "edtvldesconto"));
  v.par("lblvlacrescimo", "Acréscimo", documento::nomeado(valor(q, "vlacrescimo", this), "edtvlacrescimo"),
        documento::nomeado(valor(q, "pracrescimo", this), "edtpracrescimo"));
  v.so(documento::nomeado(marca(q, "bodescontoitem", "Desconto por item", this), "chkbodescontoitem"));
  v.par("lblvltotal", "Total", documento::numero(q, "vltotal", this, "edtvltotal", documento::kValor, false));
  v.par("lblvltotalcipi", "Total c IPI", documento::numero(q, "vltotalcipi", this, "edtvltotalcipi", documento::kValor, false));

  auto* frete = new QGroupBox("Frete", this);
  frete->setObjectName("gbxfrete");
  auto* fl = new QGridLayout(frete);
  documento::Pares f{fl, frete, 3};
  QWidget* transp = codigoBusca(q, "cdtransportadora", frete, buscaTabela(q, "transportadora"));
  transp->setObjectName("edtcdtransportadora");
  f.par("lblcdtransportadora", "Transportadora", transp);
  f.par("lblvlfrete", "Valor", documento::nomeado(valor(q, "vlfrete", frete), "edtvlfrete"));
  f.par("lblcdtpfrete", "Tipo", lookup(q, "cdtpfrete", "tpfrete", frete, {}, "cbxcdtpfrete"));
  f.par("lblnudiasentrega", "Nº dias entrega", documento::nomeado(campo(q, "nudiasentrega", frete), "edtnudiasentrega"));
  f.so(documento::nomeado(marca(q, "bofreteitem", "Frete por item", frete), "chkbofreteitem"));
  raiz()->addWidget(frete);

  auto* produto = new QGroupBox("Produto Principal", this);
  produto->setObjectName("gbxproduto");
  auto* pl = new QHBoxLayout(produto);
  auto* codigoProduto = new QLabel(QString::fromUtf8("Código"), produto);
  // The label needs its name: criarAcoes hangs a double click on it that opens the product.
  codigoProduto->setObjectName("lblcddigitado");
  pl->addWidget(codigoProduto);
  pl->addWidget(documento::nomeado(campo(q, "cddigitado", produto), "edtcddigitado"));
  pl->addWidget(documento::somenteLeitura(q, "nmproduto", produto, "txtnmproduto"));
  raiz()->addWidget(produto);
}

// Hides the base class method of the same name and calls it explicitly for the tab control. The
// item bar that Navegador creates here as "itorcamento" is looked up by criarAcoes, criarExibir
// and criarImpressao, so this has to run before them.
void TfrmOrcamento::criarPaginas() {
  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  db::Query& q = *qry_;
  auto pagina = [pgc](const char* nome, const char* titulo) { return documento::pagina(pgc, nome, titulo); };
  QWidget* produto = pagina("tbsProduto", "Produto");
  auto* pv = new QVBoxLayout(produto);
  tbv_ = new widgets::DataGrid(*qrydetail_, produto);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  // These lookup columns start hidden. They are brought up by an "Exibir" toggle, by the
  // controller through colunasItem, or by the user's stored layout.
  auto lista = [](const char* campo, const char* titulo, const char* tabela) {
    widgets::Column c = colunaLista(campo, titulo, tabela);
    c.visible = false;
    return c;
  };
  // Money sums in reais under the grid; the cells keep their own format.
  auto real = [](widgets::Column c) {
    // The mask is set after soma so that it wins over one that soma may put there. Only the footer
    // is affected.
    c = documento::soma(c);
    c.footerMask = kFormatoReal;
    return c;
  };
  // The product chosen by name where the company types names in the grid,
  // in place of the plain name.
  const bool porNome = persistence::hasSession() &&
                       persistence::TGetSQL::getStr("select boorcamentonmproduto from empresa where cdempresa=:e",
                                       {{"e", session().cdempresa()}}) == "S";
  // The product appears by name in one of two columns. With the company setting on, cdproduto is a
  // lookup and visible while nmproduto is hidden; with it off it is the other way round. Both are
  // in the set in either case, and only their visibility differs.
  widgets::Column produtoPorNome =
      porNome ? colunaLista("cdproduto", "Nome Produto", "produto") : documento::col("cdproduto", "Nome Produto");
  produtoPorNome.visible = porNome;
  // The field names are the keys used by the toggles of criarExibir, by the controller's column
  // callbacks and by the cell style, so a renamed field has to be changed there too. The order of
  // the list is the order before a stored layout is applied.
  tbv_->setColumns({
      documento::col("nusequencia", "N°", true, false),
      documento::col("nmtpproduto", "Tipo de Produto", true, false),
      documento::col("cddigitado", "Código Produto"),
      documento::col("nmproduto", "Nome Produto", true, !porNome),
      lista("cdunidade", "Un Comercial", "unidade"),
      produtoPorNome,
      documento::col("dsproduto", "Descrição", false, false),
      lista("cdtpitorcamento", "Tipo", "tpitorcamento"),
      documento::col("dtprventrega", "Prev Entrega", false, false),
      documento::col("dsformula", "Fórmula", false, false),
      documento::col("dsobservacao", "Observação", false, false),
      lista("cdstitorcamento", "Status", "stitorcamento"),
      lista("cdtpgradevalor", "Grade Valor", "tpgradevalor"),
      documento::col("bocertificado", "Certificado?", false, false),
      documento::col("boinftecnica", "Informação Técnica", false, false),
      lista("cddureza", "Dureza", "dureza"),
      lista("cdmaterial", "Material", "material"),
      documento::col("nucotacao", "Nº Cotação", false, false),
      documento::col("nuitem", "Nº Item", false, false),
      lista("cdcondpagto", "Cond Pagto", "condpagto"),
      documento::soma(documento::col("qtpeca", "Qt Peça", false, false)),
      documento::col("qtcomprimento1", "Comprimento", false, false),
      documento::col("qtlargura1", "Largura", false, false),
      documento::col("qtaltura1", "Espessura", false, false),
      documento::soma(documento::col("qtpeso", "Qtd Peso", false, false)),
      documento::col("dsdesenho", "Desenho", false, false),
      documento::col("dsdesenhoposicao", "Posição", false, false),
      documento::col("dsdesenhorevisao", "Revisão", false, false),
      lista("cdperiodicidade", "Periodicidade", "periodicidade"),
      documento::col("nuperiodicidade", "Nº", false, false),
      documento::soma(documento::col("qtitem", "Qtd")),
      [] {
        // Written as a small function called on the spot because focusable has no argument in the
        // col() calls used here. The approved quantity is shown and summed but cannot take the
        // focus.
        widgets::Column a = documento::soma(documento::col("qtaprovado", "Aprovado", true, false));
        a.focusable = false;
        return a;
      }(),
      documento::col("nuprazoentrega", "Prazo Entrega", false, false),
      documento::col("dtaprovacao", "Dt Aprovação", false, false),
      documento::col("vlcustoproduto", "Custo", true, false),
      real(documento::col("vlcustototal", "Custo Total", true, false)),
      documento::col("vlunitario", "Unitário"),
      real(documento::col("vltotal", "Total", true)),
      real(documento::col("vlfrete", "Frete", false, false)),
      real(documento::col("vldesconto", "Desconto", false, false)),
      comoValor(documento::col("prdesconto", "% Desconto", false, false)),
      comoValor(documento::col("prdescontoaprovado", "% Desconto Aprovado", true, false)),
      real(documento::col("vlacrescimo", "Acréscimo", false, false)),
      documento::col("vlprecoinicial", "Preço Inicial", false, false),
      documento::col("vlprecofinal", "Preço Final", false, false),
      documento::col("nuclassificacaoleilao", "Classificação Leilão", false, false),
      comoValor(documento::col("pracrescimo", "% Acréscimo", false, false)),
      lista("cdtpicms", "Tipo ICMS", "tpicms"),
      comoValor(documento::col("alicms", "% ICMS", false, false)),
      comoValor(documento::col("alicmsred", "% ICMS Red", false, false)),
      real(documento::col("vlicms", "ICMS", true, false)),
      documento::col("nuclfiscal", "NCM", true, false),
      comoValor(documento::col("almva", "% MVA", false, false)),
      real(documento::col("vlicmssubtrib", "ICMS Sub Trib", true, false)),
      comoValor(documento::col("alicmssubtrib", "% ICMS Sub Trib", false, false)),
      lista("cdtpipi", "Tipo IPI", "tpipi"),
      comoValor(documento::col("alipi", "% IPI", false, false)),
      real(documento::col("vlipi", "IPI", true, false)),
      real(documento::col("vltotalcipi", "Total C/ IPI", true, false)),
      comoValor(documento::col("aliss", "% ISS", false, false)),
      real(documento::col("vliss", "ISS", true, false)),
      documento::soma(documento::col("qtestoque", "Qtd Estoque", true, false)),
      documento::col("vlprazo", "Prazo", true, false),
      real(documento::col("vltotalprazo", "Total Prazo", true, false)),
      documento::col("cdinterno", "Cd Interno", false, false),
      documento::col("cditorcamento", " ", true, false),
      comoValor(documento::col("pfcpst", "% FCP ST", false, false)),
      documento::col("vlunitariokg", "Vl Unitário KG", true, false),
      documento::col("boipibcicms", "IPI na Base ICMS", false, false),
  });
  tbv_->setFooterVisible(true);
  // Each user's column layout of the items, kept as it is moved or resized
  // and applied now, before the column toggles and the type set theirs.
  const std::int64_t usuario = persistence::hasSession() ? session().cdusuario() : 0;
  // Layouts are stored under user, form and grid name, so changing one of the two texts makes the
  // saved layouts unreachable. Without a session the user code is 0. The columns must be set
  // before restoreLayout, which needs them to arrange.
  tbv_->setLayoutStore(&layoutsOrcamento(), widgets::LayoutKey{usuario, "frmorcamento", "tbv"});
  tbv_->restoreLayout();
  // A cancelled item red, bold and struck out in every column; the approved
  // quantity blue when all of it is approved, green when part of it.
  tbv_->setRowStyle([](const db::Dataset& d) {
    // The status is recognised by its name, not its code: "Cancelado" becomes "CANCELADO" and
    // matches, while a status renamed to something else would lose the style. A null or absent
    // name leaves the row plain.
    widgets::RowStyle st;
    if (d.hasField("nmstitorcamento") && !d.field("nmstitorcamento").isNull() &&
        core::upperLatin(d.field("nmstitorcamento").asString()) == "CANCELADO") {
      // Colours are written with blue in the high byte and red in the low one: 0x0000FF is the red
      // of a cancelled item, and 0xFF0000 below is blue.
      st.color = 0x0000FFu;
      st.bold = st.strikeOut = true;
    }
    return st;
  });
  // Starts from the row's style and returns it changed, so a cancelled item keeps its strike-out
  // in this cell as well. With a quantity of 10, an approval of 10 gives blue, 4 gives green, and
  // 0 or null leaves the row's own style.
  tbv_->setCellStyle([](const db::Dataset& d, const std::string& campo, widgets::RowStyle st) {
    if (campo != "qtaprovado") return st;
    const double aprovado = d.field("qtaprovado").isNull() ? 0 : d.field("qtaprovado").asDouble();
    const double qt = d.field("qtitem").isNull() ? 0 : d.field("qtitem").asDouble();
    // The test for more than zero comes first because nulls count as 0: without it an item with no
    // quantity and no approval would pass 0 >= 0 and be shown as fully approved.
    if (aprovado > 0 && aprovado >= qt) {
      st.color = 0xFF0000u;
      st.bold = true;
    } else if (aprovado > 0) {
      st.color = 0x008000u;
      st.bold = true;
    }
    return st;
  });
  QToolBar* tb = ui::view::Navegador(*tbv_, produto, "itorcamento");
  acoesDetalhe(tb, "actitorcamento", *qry_, *qrydetail_, this);
  // An item goes through the item bar's own "Excluir" (it asks and recomputes
  // the quotation), so the grid's second one is left out.
  if (QAction* a = tb->findChild<QAction*>("actitorcamentoexcluir")) {
    tb->removeAction(a);
    delete a;
  }
  pv->addWidget(tb);
  // Beside the items, the calculation panel: the periodicity rows of the focused item.
  auto* divisor = new QSplitter(Qt::Horizontal, produto);
  divisor->setObjectName("spltcalculo");
  divisor->addWidget(tbv_);
  auto* calculo = new QWidget(divisor);
  calculo->setObjectName("pnlcalculo");
  auto* cl = new QVBoxLayout(calculo);
  cl->setContentsMargins(0, 0, 0, 0);
  auto* pgcCalculo = new QTabWidget(calculo);
  pgcCalculo->setObjectName("pgccalculo");
  auto* periodicidade = new QWidget(pgcCalculo);
  periodicidade->setObjectName("tbsPeriodicidade");
  pgcCalculo->addTab(periodicidade, QString::fromUtf8("Periodicidade"));
  auto* perl = new QVBoxLayout(periodicidade);
  auto* gper = new widgets::DataGrid(*periodicidade_, periodicidade);
  gper->setObjectName("tbvitorcamentoperiodicidade");
  gper->setInteraction(&session().interaction());
  gper->setColumns({colunaLista("cdperiodicidade", "Periodicidade", "periodicidade"),
                    documento::soma(documento::col("qtitem", "Qtd")), documento::col("vlunitario", "Vl Unitário"),
                    documento::soma(documento::col("vltotal", "Vl Total"))});
  gper->setFooterVisible(true);
  // F12 tells who put the row in and who changed it last.
  ui::view::registro::informacaoRegistroF12(gper->view(), *periodicidade_, "itorcamentoperiodicidade");
  QToolBar* tper = ui::view::Navegador(*gper, periodicidade, "itorcamentoperiodicidade");
  acoesDetalhe(tper, "actitorcamentoperiodicidade", *qry_, *periodicidade_, this);
  perl->addWidget(tper);
  perl->addWidget(gper, 1);
  cl->addWidget(pgcCalculo);
  divisor->addWidget(calculo);
  // When the panel is shown, extra width is shared three parts to the items and one to the
  // calculation.
  divisor->setStretchFactor(0, 3);
  divisor->setStretchFactor(1, 1);
  // Starts hidden, so the item grid has the full width until the panel is made visible.
  calculo->hide();
  pv->addWidget(divisor, 1);

  documento::paginaMemo(pgc, q, "tbsObservacao", "Observação", "dsobservacao");
  documento::paginaMemo(pgc, q, "tbsObservacaoInterna", "Observação Interna", "dsobsinterna");

  criarConsulta(pagina("tbsConsulta", "Consulta"));
  QWidget* hist = pagina("tbsHistorico", "Histórico Status");
  auto* hl = new QVBoxLayout(hist);
  auto* gh = new widgets::DataGrid(*historico_, hist);
  gh->setObjectName("grdhistorico");
  // The rows tell what has happened to the quotation and are not edited here, in line with a query
  // that has no update table.
  gh->setReadOnly(true);
  gh->setColumns({documento::col("nmstorcamento", "Status"), documento::col("nmusuario", "Usuário"),
                  documento::col("nmcomputador", "Computador"), documento::col("tshistorico", "Data"),
                  documento::col("dsjustificativa", "Justificativa")});
  hl->addWidget(gh);

  QWidget* comercial = pagina("tbsComercial", "Comercial");
  auto* cg = new QGridLayout(comercial);
  documento::Pares cp{cg, comercial, 2};
  cp.par("lblcdorcamentoatravesde", "Contato através de",
         lookup(q, "cdorcamentoatravesde", "orcamentoatravesde", comercial, {}, "cbxcdorcamentoatravesde"));
  cp.par("lblhrresposta", "Horário Resposta", documento::nomeado(campo(q, "hrresposta", comercial), "edthrresposta"),
         documento::nomeado(campo(q, "hrrespostafinal", comercial), "edthrrespostafinal"));
  cp.par("lblcdperiodicidade", "Periodicidade",
         lookup(q, "cdperiodicidade", "periodicidade", comercial, {}, "cbxcdperiodicidade"),
         documento::nomeado(campo(q, "nuperiodicidade", comercial), "edtnuperiodicidade"));
  cp.par("lblprmulta", "% Multa", documento::nomeado(valor(q, "prmulta", comercial), "edtprmulta"));
  cp.par("lblprmoradiaria", "% Juro", documento::nomeado(valor(q, "prmoradiaria", comercial), "edtprmoradiaria"));
  cp.par("lblnudiasrescisao", "Nº dias rescisão",
         documento::nomeado(campo(q, "nudiasrescisao", comercial), "edtnudiasrescisao"));
  cp.par("lblnudiasmedicao", "Nº dias medição",
         documento::nomeado(campo(q, "nudiasmedicao", comercial), "edtnudiasmedicao"));
  // Shares the contact list of the customer group, so the responsible person is chosen among the
  // same contacts.
  auto* responsavel = new widgets::DbLookupCombo(q, "cditcontclienteresponsavel", *contatos_, "cditcontcliente",
                                                 "nmitcontcliente", comercial);
  responsavel->setObjectName("cbxcditcontclienteresponsavel");
  cp.par("lblcditcontclienteresponsavel", "Responsável", responsavel);
  cp.par("lblhrinicio", "Horário Atendimento", documento::nomeado(campo(q, "hrinicio", comercial), "edthrinicio"),
         documento::nomeado(campo(q, "hrfim", comercial), "edthrfim"));
  cp.par("lblcdperiodicidadeatendimento", "Periodicidade Atendimento",
         lookup(q, "cdperiodicidadeatendimento", "periodicidade", comercial, {}, "cbxcdperiodicidadeatendimento"),
         documento::nomeado(campo(q, "nuperiodicidadeatendimento", comercial), "edtnuperiodicidadeatendimento"));
  cp.par("lbldtemail", "Resposta E-mail", documento::nomeado(dataEdit(q, "dtemail", comercial), "edtdtemail"));
  cp.par("lblcdprioridade", "Prioridade", lookup(q, "cdprioridade", "prioridade", comercial, {}, "cbxcdprioridade"));
  cp.par("lblcdlistapreco", "Lista de Preço", lookup(q, "cdlistapreco", "listapreco", comercial, {}, "cbxcdlistapreco"));
  cp.par("lblcdtpentrega", "Tipo de Entrega", lookup(q, "cdtpentrega", "tpentrega", comercial, {}, "cbxcdtpentrega"));
  cp.par("lblnuorcamento", "Nº Orçamento", documento::nomeado(campo(q, "nuorcamento", comercial), "edtnuorcamento"));
  cp.par("lbldtprazo", "Data Prazo", documento::nomeado(dataEdit(q, "dtprazo", comercial), "edtdtprazo"));
  cp.par("lblhrprazo", "Horário Prazo", documento::nomeado(campo(q, "hrprazo", comercial), "edthrprazo"));
  cp.par("lbldstag", "Tag", documento::nomeado(campo(q, "dstag", comercial), "edtdstag"));
  // The four extra tags follow one naming pattern: "2" gives the field dstag2, the label lbldstag2
  // and the editor edtdstag2 under the title "Tag 2".
  for (const char* n : {"2", "3", "4", "5"}) {
    const std::string c = std::string("dstag") + n;
    // The c_str() pointers belong to temporaries that live until this whole statement ends, so
    // they are good for these calls but must not be stored.
    cp.par(("lbl" + c).c_str(), (std::string("Tag ") + n).c_str(),
           documento::nomeado(campo(q, c.c_str(), comercial), ("edt" + c).c_str()));
  }
  cp.par("lblnudiasgarantia", "Dias Garantia", documento::nomeado(campo(q, "nudiasgarantia", comercial), "edtnudiasgarantia"));
  cp.par("lblnudiasexecucao", "Dias Execução", documento::nomeado(campo(q, "nudiasexecucao", comercial), "edtnudiasexecucao"));
  cp.so(documento::nomeado(marca(q, "bomanutencao", "Manutenção em dia", comercial), "chkbomanutencao"));
  cp.so(documento::nomeado(marca(q, "boalmoco", "Almoço por conta do cliente", comercial), "chkboalmoco"));
  cp.so(documento::nomeado(marca(q, "boentregue", "Entregue", comercial), "chkboentregue"));

  // The cost summary of the whole quotation and its pie, refilled from the
  // items each time one of the two tabs comes to the front.
  QWidget* resumo = pagina("tbsResumo", "Resumo");
  std::vector<LinhaComposicao> linhasResumo;
  // The rows of the panel come from the model's own list of lines, so a line added there shows up
  // here without a change in the view.
  for (const auto& [c, t] : TModelComercialOrcamento::LinhasResumo()) linhasResumo.push_back({c, t, 0, "", true});
  auto* linhasPainel = new QWidget(resumo);
  linhasPainel->setMaximumWidth(720);
  // Bound to the model's dataset rather than to values, which is why refilling dcresumo is enough
  // to bring the panel up to date.
  painelComposicao(linhasPainel, resumo_->dcresumo, linhasResumo, "resumo");
  auto* rl = new QHBoxLayout(resumo);
  rl->addWidget(linhasPainel, 1);
  rl->addStretch(1);
  QWidget* grafico = pagina("tbsGrafico", "Gráfico");
  // The chart has no parent of its own; the view takes ownership of it.
  auto* vistaGrafico = new QChartView(new QChart, grafico);
  vistaGrafico->setObjectName("chtresumo");
  (new QVBoxLayout(grafico))->addWidget(vistaGrafico);
  // The sums are worked out when one of the two tabs is opened and not at each change of an item,
  // which saves the work while items are being typed. An edit made elsewhere therefore shows at
  // the next switch to the tab.
  connect(pgc, &QTabWidget::currentChanged, this, [this, pgc, resumo, grafico, vistaGrafico] {
    QWidget* atual = pgc->currentWidget();
    if (atual != resumo && atual != grafico) return;
    ui::view::acao(this, [this, vistaGrafico] {
      // regras_ does not exist yet while the pages are being built; it is read when the tab
      // changes, by which time the constructor has set it. The summary is refilled before the pie
      // is drawn, as both come from the same model.
      resumo_->Atualizar_resumo(*qrydetail_, regras_->ftela.Ftela.tporcamento.bocaldeiraria == "S");
      preencherPizza(vistaGrafico, resumo_->dcpizzapeca);
    });
  });

  QWidget* pagamento = pagina("tbsPagamento", "Pagamento");
  auto* pgl = new QVBoxLayout(pagamento);
  auto* gp = new widgets::DataGrid(*tpag_, pagamento);
  gp->setObjectName("tbvorcamentotpag");
  gp->setColumns({colunaLista("cdtpcobranca", "Tipo Cobrança", "tpcobranca"), colunaLista("cdtpag", "Tipo Pagamento", "tpag"),
                  colunaLista("cdtband", "Bandeira Cartão", "tband"), documento::col("dtprorrogacao", "Vencimento"),
                  [] {
                    widgets::Column v = documento::soma(documento::col("vlorcamentotpag", "Valor"));
                    v.footerMask = kFormatoReal;
                    return v;
                  }()});
  gp->setFooterVisible(true);
  // Same store as the items but another grid name, so the two layouts of one user do not overwrite
  // each other.
  gp->setLayoutStore(&layoutsOrcamento(), widgets::LayoutKey{usuario, "frmorcamento", "tbvorcamentotpag"});
  QToolBar* tp = ui::view::Navegador(*gp, pagamento, "orcamentotpag");
  acoesDetalhe(tp, "actorcamentotpag", *qry_, *tpag_, this);
  pgl->addWidget(tp);
  pgl->addWidget(gp, 1);
  auto* troco = new QWidget(pagamento);
  auto* tl = new QGridLayout(troco);
  documento::Pares tr{tl, troco, 1};
  tr.par("lblvltroco", "Troco", documento::numero(q, "vltroco", troco, "edtvltroco", documento::kValor, false));
  pgl->addWidget(troco);

  QWidget* entrega = pagina("tbsEntrega", "Endereço de Entrega");
  // Has to stay a QGridLayout: criarAcoes casts it back to add the address bar below the last row
  // and adds nothing if the cast fails.
  auto* eg = new QGridLayout(entrega);
  documento::Pares ep{eg, entrega, 2};
  // The fields of this page are bound to entrega_, so what is typed goes to the quotation's
  // delivery row and not to the header.
  db::Query& e = *entrega_;
  ep.par("lbldsendereco", "Endereço", documento::nomeado(campo(e, "dsendereco", entrega), "edtdsendereco"));
  ep.par("lbldsnumero", "Número", campo(e, "dsnumero", entrega));
  ep.par("lbldscomplemento", "Complemento", campo(e, "dscomplemento", entrega));
  ep.par("lblnmbairro", "Bairro", campo(e, "nmbairro", entrega));
  ep.par("lblnucep", "CEP", mascaraCep(e, "nucep", entrega));
  ep.par("lblcdmunicipio", "Município", lookup(e, "cdmunicipio", "municipiouf", entrega, {}, "cbxcdmunicipio"));
  ep.par("lbldsreferencia", "Referência", campo(e, "dsreferencia", entrega));
  ep.par("lblnufone", "Telefone", mascaraFone(e, "nufone", entrega));
}

void TfrmOrcamento::criarAcoes() {
  // Makes a named action owned by the window. Adding it to the window as well lets its shortcut
  // work even when no bar or menu shows it. The function is stored by value in the connection, so
  // anything it uses must be captured by copy or belong to the window; a reference to a local of
  // criarAcoes would dangle at the first click.
  auto ligar = [this](const char* nome, const char* texto, std::function<void()> f) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  QAction* gerar = ligar("actgerarpedido", "Gerar Pedido", [this] { actGerarPedidoExecute(); });
  gerar->setShortcut(QKeySequence("Ctrl+G"));
  // Disabled until the rules set in the constructor find that the quotation can become an order.
  gerar->setEnabled(false);
  barraRegistro()->addAction(gerar);
  // Gives the code of a quotation that is shown and not being edited, or 0. The callers take 0 as
  // "do nothing", so "Log", "Revisão" and the quotation's files do not respond while a record is
  // being written.
  auto codigo = [this]() -> std::int64_t {
    if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdorcamento").isNull()) return 0;
    return qry_->field("cdorcamento").asInt64();
  };
  std::vector<Opcao> opcoes = {
      {"Exibir motivo de Declinar Orçamento", "actexibirmotivodeclinarorcamento",
       [this] { regras_->ExibirMotivoDeclinar(); }},
      {"Grade de Produtos", "actdetail", [this] { tbv_->setFocus(); }},
      {"Log", "actlog",
       [codigo] {
         if (const std::int64_t c = codigo()) ui::view::Tfrmdlttabela::ExibirTabela("orcamento", c, "logorcamento");
       }},
      {"Recalcular", "actrecalcular", [this] { regras_->Recalcular(); }},
      {"Revisão", "actrevisao",
       [codigo] {
         if (const std::int64_t c = codigo())
           ui::view::Tfrmdlttabela::ExibirTabela("orcamentorevisao", c, "orcamentorevisao");
       }},
  };
  QAction* opc = criarOpcoes(opcoes);
  // The "Status" submenu: the company's active statuses in their order.
  auto* status = new QMenu(QString::fromUtf8("Status"), this);
  status->setObjectName("mnustatus");
  // Read once, while the window is built, so a status added later appears in windows opened after
  // that.
  db::Query s(session().confire());
  s.setSql("select cdstorcamento, nmstorcamento from storcamento where cdempresa=:e and boativar='S' order by nuordem");
  s.setParam("e", session().cdempresa());
  s.open();
  for (s.first(); !s.eof(); s.next()) {
    // Code and name are copied out of the row because the handlers run long after this local query
    // is gone.
    const std::int32_t cd = static_cast<std::int32_t>(s.field("cdstorcamento").asInt64());
    const std::string nome = s.field("nmstorcamento").asString();
    QAction* a = status->addAction(QString::fromStdString(nome));
    // The code makes the name unique: status 3 becomes "actmudarstatus3".
    a->setObjectName(QString::fromStdString("actmudarstatus" + std::to_string(cd)));
    a->setProperty("tag", 2);
    addAction(a);
    connect(a, &QAction::triggered, this,
            [this, cd, nome] { ui::view::acao(this, [this, cd, nome] { regras_->MudarStatus(cd, nome); }); });
  }
  if (QMenu* m = opc->menu()) {
    m->addAction(ligar("actgerarrequisicaoproducao", "Gerar Requisição Produção",
                       [this] { actGerarRequisicaoProducaoExecute(); }));
    m->addMenu(status);
  }
  // "Inserir" contact: the quick insert of the customer's contact, which becomes the quotation's.
  connect(findChild<QAction*>("actinserircontato"), &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // The contact is inserted under a customer, whose code is passed on to the insert dialog, so
      // a quotation without one is refused before the dialog opens.
      if (qry_->field("cdcliente").isNull())
        throw core::ValidationError("Preencha o cliente antes de inserir um contato.");
      std::string codigo;
      // Two outcomes leave the quotation as it is: the dialog answers false, or it answers true
      // but brings no code.
      if (!ui::view::NovoRegistroTabela("itcontcliente", "Contato Cliente", qry_->field("cdcliente").asString(), codigo,
                                        false, false) ||
          codigo.empty())
        return;
      regras_->ContatoInserido(core::parseInt64(codigo));
    });
  });
  // "Detalhar": the focused item's detail dialog; a write recomputes the
  // quotation, which opens again on the same item.
  QAction* detalhar = ligar("actdetalhar", "Detalhar", [this] {
    // With no item in focus there is nothing to detail, and the field reads below would have no
    // row.
    if (!qrydetail_->active() || qrydetail_->isEmpty()) return;
    TparamDetalheOrcamento p;
    // The detail dialog may write only when the window's own "Editar" is enabled, so it follows
    // the same state as the record. A missing action counts as no.
    p.boeditar = acao("acteditar") && acao("acteditar")->isEnabled();
    p.cdstorcamento = qry_->field("cdstorcamento").asInteger();
    p.cditorcamento = qrydetail_->field("cditorcamento").asInteger();
    p.cdtporcamento = qry_->field("cdtporcamento").asInteger();
    // A quotation with no customer asks with code 0 instead of reading a null field as a number.
    p.bonaceitaret = persistence::TGetSQL::getStr(
        "select bonaceitaret from cliente where cdempresa=:e and cdcliente=:c",
        {{"e", session().cdempresa()}, {"c", qry_->field("cdcliente").isNull() ? std::int64_t{0}
                                                                               : qry_->field("cdcliente").asInt64()}});
    // Taken before the dialog because Abrir loads the rows again and loses the place.
    const int linha = qrydetail_->recNo();
    if (!Tfrmdlgdetalheorcamento::dlgDetalharorcamento(p)) return;
    const std::int64_t cd = qry_->field("cdorcamento").asInt64();
    // Recalculates first and opens afterwards, so that the window reads the new totals. In the
    // other order it would show the old ones.
    TOrcamento::Recalcular(static_cast<std::int32_t>(cd));
    Abrir(cd);
    // The place is kept by row number, not by item code. With row 5 remembered and 4 rows left the
    // test fails, and the cursor stays where Abrir put it.
    if (linha > 0 && linha <= qrydetail_->recordCount()) qrydetail_->setRecNo(linha);
  });
  detalhar->setShortcut(QKeySequence("Alt+F2"));
  // The selected item rows, by code.
  auto selecionados = [this] {
    // Returns the codes of the marked rows, or that of the focused row when none is marked; with
    // no items at all the list is empty. With 11 and 14 marked the result holds both, and with no
    // mark and the focus on 12 it holds just 12.
    std::vector<std::int64_t> v;
    // Walking through the bookmarks moves the dataset's cursor; the guard puts it back on leaving,
    // so the focused item does not change for the user.
    db::DatasetPositionGuard g(*qrydetail_);
    for (db::Bookmark b : tbv_->selectedBookmarks()) {
      qrydetail_->gotoBookmark(b);
      v.push_back(qrydetail_->field("cditorcamento").asInt64());
    }
    // Reads the focused row directly, which is right because with no bookmarks the loop has not
    // moved the cursor.
    if (v.empty() && qrydetail_->active() && !qrydetail_->isEmpty())
      v.push_back(qrydetail_->field("cditorcamento").asInt64());
    return v;
  };
  // Asks for the top window at the time of the click and gives null when it is not the main
  // window, so users of this must test the result before opening another form.
  auto janela = [this]() { return dynamic_cast<app::JanelaPrincipal*>(window()); };
  QAction* excluirItem = ligar("actitemexcluir", "Excluir", [this] { regras_->ExcluirItem(); });
  // The selection is read when the action fires, not when it is created. The same holds for
  // "Reabrir" and the ICMS rate, so these three work on several items at once.
  QAction* declinar = ligar("actitdeclinar", "Declinar", [this, selecionados] { regras_->MudarStatusItens(selecionados(), 4); });
  declinar->setShortcut(QKeySequence("Alt+F3"));
  QAction* reabrir = ligar("actitreabrir", "Reabrir", [this, selecionados] { regras_->MudarStatusItens(selecionados(), 1); });
  reabrir->setShortcut(QKeySequence("Alt+F1"));
  // The search fills itens with the items picked. There is no test for an empty choice here, so
  // CopiarItens has to cope with an empty list.
  QAction* copiarItem = ligar("actcopiaritem", "Copiar Item", [this] {
    std::vector<std::int64_t> itens;
    std::string cd;
    ui::view::LocalizarOrcamentosMultiplos(itens, cd, 0);
    regras_->CopiarItens(itens);
  });
  QAction* duplicar = ligar("actduplicaritem", "Duplicar Item", [this] { regras_->DuplicarItem(); });
  QAction* aliquota = ligar("actalteraricms", "Alterar Alíquota do ICMS",
                            [this, selecionados] { regras_->AlterarAliquotaIcms(selecionados()); });
  QAction* substituir = ligar("actprodutosubstituir", "Substituir Produto",
                              [this] { regras_->SubstituirProduto(ui::pesquisas().Localizar("produto", false, "orcamento")); });
  QAction* arquivoItem = ligar("actarquivoitem", "Arquivo(s)", [this] {
    if (qrydetail_->active() && !qrydetail_->isEmpty())
      ui::view::Tfrmdlgarquivo::Executar("itorcamento", qrydetail_->field("cditorcamento").asString(), "arquivo");
  });
  auto* metodo = new QMenu(QString::fromUtf8("Método Processo"), this);
  metodo->addAction(ligar("actcreatemetodoprocessoitorcamento", "Criar método processo",
                          [this] { regras_->CriarMetodoProcessoItem(); }));
  metodo->addAction(ligar("actatualizarmetodoprocessoitem", "Atualizar Método Processo Item",
                          [this] { regras_->AtualizarMetodoProcessoItem(); }));
  metodo->addAction(ligar("actatualizarmetodoprocessotodos", "Atualizar Método Processo (todos)",
                          [this] { regras_->AtualizarMetodoProcessoTodos(); }));
  // The bar is the one made together with the item grid. If it were missing, the actions would
  // still exist on the window and keep their shortcuts, but would have no buttons.
  if (QToolBar* itens = findChild<QToolBar*>("itorcamento")) {
    for (QAction* a : {excluirItem, declinar, reabrir, detalhar, copiarItem, duplicar}) itens->addAction(a);
    auto* b = new QToolButton(itens);
    b->setText(QString::fromUtf8("Método Processo"));
    b->setObjectName("btnmetodoprocesso");
    b->setMenu(metodo);
    // The button has no action of its own, so a plain click opens the menu at once.
    b->setPopupMode(QToolButton::InstantPopup);
    itens->addWidget(b);
    for (QAction* a : {aliquota, arquivoItem, substituir}) itens->addAction(a);
  }
  // Lets more than one row be marked, which selecionados above depends on.
  tbv_->setMultiSelect(true);
  // Has to run before the item bar is put in order further down, because it adds the "Exibir"
  // button that the order places first.
  criarExibir();
  // Appended at the end for now; the constructor moves it next to "Imprimir" once that exists.
  QAction* copiar = ligar("actcopiar", "Copiar", [this] { regras_->Copiar(); });
  copiar->setShortcut(QKeySequence("Ctrl+B"));
  barraRegistro()->addAction(copiar);
  if (QMenu* m = opc->menu()) {
    m->addAction(ligar("actanalisecritica", "Análise Critica", [this] { regras_->AnaliseCritica(); }));
    m->addAction(ligar("actarquivo", "Arquivo(s)", [this, codigo] {
      if (const std::int64_t c = codigo()) ui::view::Tfrmdlgarquivo::Executar("orcamento", std::to_string(c), "arquivo");
    }));
    m->addAction(ligar("actcreatemetodoprocessoorcamento", "Criar método processo",
                       [this] { regras_->CriarMetodoProcesso(); }));
    m->addAction(ligar("actGerarCotacaoItorcamento", "Gerar cotação do MP do item do orçamento", [this, janela] {
      bool existente = false;
      // existente is set by the call and tells a quotation request found from one just made. A
      // result of 0 means there is nothing to show, so no question is asked.
      const std::int32_t cd = regras_->GerarCotacaoItem(existente);
      if (cd == 0) return;
      const std::string texto = existente ? "Já foi gerado a cotação " + std::to_string(cd) + ".\rDeseja visualizar?"
                                          : "Cotação " + std::to_string(cd) + " gerada.\rDeseja visualizar?";
      // Opens the record only after a yes, and only inside the main window. With code 57 newly
      // made, the question begins "Cotação 57 gerada."
      if (session().interaction().confirm(texto))
        if (auto* j = janela()) app::Abrirformulario(*j, "pedidomaterial", cd);
    }));
    m->addAction(ligar("actgerarcotacao", "Gerar cotação do MP do método processo do produto",
                       [this] { regras_->GerarCotacao(); }));
    m->addAction(ligar("actGerarRequisicao", "Gerar Requisição", [this, janela] {
      // Unlike the quotation request above, a new requisition is opened without asking; a result
      // of zero or less opens nothing.
      const std::int32_t cd = regras_->GerarRequisicao();
      if (cd > 0)
        if (auto* j = janela()) app::Abrirformulario(*j, "requisicao", cd);
    }));
    // The entries in their alphabetical order, the "Status" submenu last.
    const std::vector<std::string> ordem = {
        "actanalisecritica",  "actarquivo", "actcreatemetodoprocessoorcamento", "actexibirmotivodeclinarorcamento",
        "actGerarCotacaoItorcamento", "actgerarcotacao", "actGerarRequisicao", "actgerarrequisicaoproducao",
        "actdetail", "actlog", "actrecalcular", "actrevisao", "mnustatus"};
    // A copy of the list, because the menu itself is emptied and filled again below.
    QList<QAction*> entradas = m->actions();
    // The entry that stands for a submenu is named through its menu, which is how "mnustatus" can
    // be found in the order list.
    auto nome = [](QAction* a) {
      return (a->menu() ? a->menu()->objectName() : a->objectName()).toStdString();
    };
    // Entries are compared by their position in ordem: "actarquivo" at 1 comes before "actlog" at
    // 9. A name that is not listed gets 13, the length of the list, and lands at the end; the
    // stable sort keeps such entries in the order they had. The match is case-sensitive.
    std::stable_sort(entradas.begin(), entradas.end(), [&](QAction* a, QAction* b) {
      auto pos = [&](QAction* x) {
        return std::find(ordem.begin(), ordem.end(), nome(x)) - ordem.begin();
      };
      return pos(a) < pos(b);
    });
    // A menu cannot be sorted in place, so the entries are taken out and added again. Removing an
    // action from a menu does not delete it.
    for (QAction* a : entradas) m->removeAction(a);
    m->addActions(entradas);
  }
  // Puts the item "Imprimir" at the front of the item bar, ahead of "Duplicar Item", so the
  // ordering below does not move it.
  criarImpressao();
  // "Agrupar" and "Altura automática": the item grid's group-by box and rows
  // as high as their text, while the buttons are down; not kept for the user.
  if (QToolBar* itens = findChild<QToolBar*>("itorcamento")) {
    QAction* agrupar = itens->addAction(QString::fromUtf8("Agrupar"));
    agrupar->setObjectName("actagrupar");
    agrupar->setCheckable(true);
    // Connected to toggled, so the grid follows the button also when code changes its state.
    // Nothing is saved, unlike the toggles of criarExibir.
    connect(agrupar, &QAction::toggled, this, [this](bool on) { tbv_->setGroupBoxVisible(on); });
    QAction* altura = itens->addAction(QString::fromUtf8("Altura automática"));
    altura->setObjectName("actalturaautomatica");
    altura->setCheckable(true);
    connect(altura, &QAction::toggled, this, [this](bool on) { tbv_->setAutoRowHeight(on); });
    for (QAction* a : {agrupar, altura}) addAction(a);
    // After "Duplicar Item": the column toggles and grouping, the process
    // methods, the ICMS rate, the files, the row height, the product swap.
    const std::vector<std::string> ordem = {"btnexibir", "actagrupar", "btnmetodoprocesso", "actalteraricms",
                                            "actarquivoitem", "actalturaautomatica", "actprodutosubstituir"};
    // A button added with addWidget sits behind an unnamed action, so its name is read from the
    // widget, as for "btnexibir". For an ordinary action the bar makes a button with no name, and
    // the action's own name is used, as for "actalteraricms".
    auto nome = [itens](QAction* a) {
      QWidget* w = itens->widgetForAction(a);
      return (w && !w->objectName().isEmpty() ? w->objectName() : a->objectName()).toStdString();
    };
    QList<QAction*> todas = itens->actions();
    // Just the part of the bar to the right of "Duplicar Item" is sorted; the navigation and item
    // actions before it keep their places. If that action is not there, the bar is left as it is.
    const auto duplicar = std::find_if(todas.begin(), todas.end(),
                                       [](QAction* a) { return a->objectName() == "actduplicaritem"; });
    if (duplicar != todas.end()) {
      QList<QAction*> depois(duplicar + 1, todas.end());
      // Same scheme as for the menu: unlisted names share the position after the last listed one
      // and stay in their relative order.
      std::stable_sort(depois.begin(), depois.end(), [&](QAction* a, QAction* b) {
        auto pos = [&](QAction* x) { return std::find(ordem.begin(), ordem.end(), nome(x)) - ordem.begin(); };
        return pos(a) < pos(b);
      });
      // A toolbar keeps a widget's action when it is moved with insertAction.
      for (QAction* a : depois) {
        // Removing and appending each action in turn rebuilds the right-hand part in the sorted
        // order.
        itens->removeAction(a);
        itens->addAction(a);
      }
    }
  }
  // The delivery address: one of the customer's, or the one of the postal code.
  if (QWidget* entrega = findChild<QWidget*>("tbsEntrega")) {
    auto* barra = new QToolBar(entrega);
    barra->setObjectName("barraentrega");
    for (auto [nome, texto] : {std::pair{"actlocalizarentrega", "Localizar Endereço de Entrega do Cliente"},
                               std::pair{"actenderecocep", "Buscar endereço CEP no Site dos Correios"}}) {
      QAction* a = barra->addAction(QString::fromUtf8(texto));
      // The names must be set before the two connections below, which look the actions up through
      // acao.
      a->setObjectName(nome);
      addAction(a);
    }
    connect(acao("actlocalizarentrega"), &QAction::triggered, this,
            [this] { ui::view::acao(this, [this] { regras_->LocalizarEnderecoEntrega(); }); });
    connect(acao("actenderecocep"), &QAction::triggered, this,
            [this] { ui::view::acao(this, [this] { regras_->BuscarEnderecoCep(); }); });
    // rowCount() is the first free row, so with rows 0 to 3 in use the bar goes into row 4. The
    // column span of -1 stretches it to the right edge.
    if (auto* g = qobject_cast<QGridLayout*>(entrega->layout())) g->addWidget(barra, g->rowCount(), 0, 1, -1);
  }
  // The customer's description on its name, loaded as the mouse comes over it.
  if (QWidget* nome = findChild<QWidget*>("txtnmcliente"))
    aoEvento(nome, [this, nome](QEvent* e) {
      // Loads the text at each entry of the mouse, so it belongs to the customer shown at that
      // moment. Returning false lets the label process the event as usual.
      if (e->type() != QEvent::Enter) return false;
      ui::view::acao(this, [&] {
        // The text may separate its lines with carriage returns; they become line feeds, which a
        // tooltip breaks on.
        nome->setToolTip(QString::fromStdString(regras_->HintCliente()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
      });
      return false;
    });
  // Double clicks on header fields open the records they name, while browsing.
  auto abrirCampo = [this](const std::pair<std::string, std::int64_t>& alvo) {
    // An empty table name is the sign that there is nothing to open, as AbrirProdutoDoItem answers
    // while the quotation is being edited.
    if (alvo.first.empty()) return;
    if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, alvo.first, alvo.second);
  };
  // Pairs a widget with the table whose record it opens. The two product widgets lead to the same
  // table, and widgets that are not found are skipped.
  for (auto [nome, tabela] : {std::pair{"txtnmcliente", "cliente"}, std::pair{"txtnmproduto", "produto"},
                              std::pair{"lblcddigitado", "produto"}, std::pair{"lblcdtporcamento", "tporcamento"},
                              std::pair{"lblcdcondpagto", "condpagto"}}) {
    QWidget* w = findChild<QWidget*>(nome);
    if (!w) continue;
    const std::string t = tabela;
    aoEvento(w, [this, t, abrirCampo](QEvent* e) {
      // Other events pass through untouched. The double click is reported as handled, so the
      // widget does not also react to it in its own way.
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [this, t, abrirCampo] { abrirCampo(regras_->AbrirDoCabecalho(t)); });
      return true;
    });
  }
  // A double click on an item's product code opens the product, while browsing.
  connect(tbv_->view(), &QAbstractItemView::doubleClicked, this, [this, abrirCampo](const QModelIndex& i) {
    // The columns are read at the time of the click because the controller may have replaced the
    // set since. The index is checked against that set before it is used.
    const auto& cols = tbv_->model().columns();
    if (!i.isValid() || i.column() < 0 || i.column() >= static_cast<int>(cols.size())) return;
    // Only the product code column opens something; a double click elsewhere in the row is left to
    // the grid.
    if (cols[static_cast<std::size_t>(i.column())].field != "cddigitado") return;
    ui::view::acao(this, [this, abrirCampo] { abrirCampo(AbrirProdutoDoItem()); });
  });
}

// Gives the table and code to open, or an empty pair when there is no item, the item has no
// product, or the header is in edit. An item of product 120 gives {"produto", 120}.
std::pair<std::string, std::int64_t> TfrmOrcamento::AbrirProdutoDoItem() const {
  if (qry_->editing() || !qrydetail_->active() || qrydetail_->isEmpty() || qrydetail_->field("cdproduto").isNull())
    return {};
  return {"produto", qrydetail_->field("cdproduto").asInt64()};
}

// Runs after the item bar and "actfechar" exist, since both serve as places to insert at. It
// creates "actimprimir" and "actemail", which the constructor later uses for the bar order and the
// menu.
void TfrmOrcamento::criarImpressao() {
  // "Imprimir" and "E-mail" with the user reports of the form on the quotation
  // shown, the items' "Imprimir" with those of the item grid on the focused item.
  using reports::TMenuRelat;
  using reports::view::TDTModuleMenuRelat;
  QAction* imprimir = TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence("Ctrl+I"));
  imprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QAction* email = TDTModuleMenuRelat::Botao(this, "actemail", "E-mail");
  QAction* item = TDTModuleMenuRelat::Botao(this, "actimprimiritem", "Imprimir");
  QAction* fechar = acao("actfechar");
  // Each is inserted directly before "Fechar", so the result reads "Imprimir", "E-mail", "Fechar".
  // Their buttons open the report menu on a plain click.
  for (QAction* a : {imprimir, email}) {
    barraRegistro()->insertAction(fechar, a);
    if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(a))) b->setPopupMode(QToolButton::InstantPopup);
  }
  if (QToolBar* itens = findChild<QToolBar*>("itorcamento")) {
    // Goes to the front of the item bar. With an empty bar the anchor is null, and insertAction
    // then appends.
    itens->insertAction(itens->actions().isEmpty() ? nullptr : itens->actions().first(), item);
    if (auto* b = qobject_cast<QToolButton*>(itens->widgetForAction(item))) b->setPopupMode(QToolButton::InstantPopup);
  }
  // Gives the report module names for the two datasets, before any report is attached to the
  // buttons.
  TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  TDTModuleMenuRelat::NomearDados(this, "qrydetail", *qrydetail_);
  // The reports are found by the window's object name, so changing that name would also detach the
  // reports registered for it.
  const std::int32_t cdform = TMenuRelat::CodigoFormulario(objectName().toStdString());
  TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, cdform, "orcamento", qry_.get());
  TDTModuleMenuRelat::AdicionarRelatoriosUsuarioEmail("email", email, cdform, "orcamento", qry_.get());
  // The item grid's reports are registered under a form row of their own.
  if (app::TSessao* sessao = app::TSessao::instance()) sessao->form.AdicionarSeNaoExistir(kFormItens);
  TDTModuleMenuRelat::AdicionarRelatoriosUsuarioQuery("", item, TMenuRelat::CodigoFormulario(kFormItens), "itorcamento",
                                                      qrydetail_.get());
}

// Needs regras_, so it can be called once the constructor is through. The controller's answer is
// passed on unchanged.
bool TfrmOrcamento::Abrir(std::int64_t cdorcamento) { return regras_->Abrir(cdorcamento); }

void TfrmOrcamento::criarExibir() {
  // "Exibir": optional item columns; each toggle's state is kept for the user.
  auto* exibir = new QMenu(QString::fromUtf8("Exibir"), this);
  // One menu entry: the name of its action, the text shown, and the grid columns it governs, which
  // may be several.
  struct Toggle {
    const char* nome;
    const char* texto;
    std::vector<const char*> colunas;
  };
  // The column names must match those set in criarPaginas. Some entries act on a group:
  // "actexibiripi" shows or hides vlipi, alipi and vltotalcipi together.
  const std::vector<Toggle> toggles = {
      {"actexibiracrescimo", "Acréscimo", {"vlacrescimo", "pracrescimo"}},
      {"actexibircdinterno", "Cd Interno", {"cdinterno"}},
      {"actexibirdtaprovacao", "Data de Aprovação", {"dtaprovacao"}},
      {"actexibirdtprventrega", "Data de Previsão Entrega", {"dtprventrega"}},
      {"actexibirdesconto", "Desconto", {"vldesconto", "prdesconto"}},
      {"actexibirprdescontoaprovado", "% Desconto Aprovado", {"prdescontoaprovado"}},
      {"actexibirdsproduto", "Descrição produto", {"dsproduto"}},
      {"actexibirdsdesenho", "Desenho", {"dsdesenho"}},
      {"actexibircddureza", "Dureza", {"cddureza"}},
      {"actexibirPFCPST", "% FCP ST", {"pfcpst"}},
      {"actexibirdsformula", "Fórmula", {"dsformula"}},
      {"actexibirvlfrete", "Frete", {"vlfrete"}},
      {"actexibiricms", "ICMS", {"vlicms", "alicms"}},
      {"actexibiripi", "IPI", {"vlipi", "alipi", "vltotalcipi"}},
      {"actexibircdmaterial", "Material", {"cdmaterial"}},
      {"actexibirnuitem", "Nº Item", {"nuitem"}},
      {"actexibirnusequencia", "Nº Sequência", {"nusequencia"}},
      {"actexibirnuclfiscal", "NCM", {"nuclfiscal"}},
      {"actexibirdsobservacao", "Observação", {"dsobservacao"}},
      {"actexibirdsdesenhoposicao", "Posição", {"dsdesenhoposicao"}},
      {"actexibirNUPRAZOENTREGA", "Prazo de Entrega", {"nuprazoentrega"}},
      {"actexibirdsdesenhorevisao", "Revisão", {"dsdesenhorevisao"}},
      {"actexibirqtaprovado", "Qtd Aprovado", {"qtaprovado"}},
      {"actexibirqtestoque", "Qtd Estoque", {"qtestoque"}},
      {"actexibirqtpeca", "Qtd Peça", {"qtpeca"}},
      {"actexibirqtpeso", "Qtd Peso", {"qtpeso"}},
      {"actexibirnmtpproduto", "Tipo Produto", {"nmtpproduto"}},
      {"actexibircdunidade", "Unidade Comercial", {"cdunidade"}},
      {"actexibirvlunitariokg", "Vl Unitário KG", {"vlunitariokg"}},
      {"actexibirvlprazo", "Valor Prazo", {"vlprazo"}},
      {"actexibirvltotalprazo", "Valor Total Prazo", {"vltotalprazo"}},
  };
  for (const Toggle& t : toggles) {
    QAction* a = exibir->addAction(QString::fromUtf8(t.texto));
    a->setObjectName(t.nome);
    a->setCheckable(true);
    QStringList cols;
    for (const char* c : t.colunas) cols << c;
    // Stored on the action because the local table is gone after this method; both the click below
    // and aoMostrar read the columns from this property.
    a->setProperty("colunas", cols);
    addAction(a);
    // triggered fires for the user's click and not when code calls setChecked, so setting a toggle
    // from code does not save it again.
    connect(a, &QAction::triggered, this, [this, a](bool on) {
      // The columns change first and the choice is saved after, so the grid already follows the
      // click if saving fails.
      for (const QString& c : a->property("colunas").toStringList()) tbv_->setColumnVisible(c.toStdString(), on);
      ui::view::acao(this, [this, a] { documento::salvarMarcada(this, a); });
    });
  }
  if (QToolBar* itens = findChild<QToolBar*>("itorcamento")) {
    auto* b = new QToolButton(itens);
    b->setText(QString::fromUtf8("Exibir"));
    // The bar order in criarAcoes finds the button by this name.
    b->setObjectName("btnexibir");
    b->setMenu(exibir);
    b->setPopupMode(QToolButton::InstantPopup);
    itens->addWidget(b);
  }
}

void TfrmOrcamento::listasCliente(std::int64_t cdcliente, bool condpagto, bool tpcobranca) {
  // Refills the two queries created in criarCampos, so it must not be called before them. The
  // combos keep the same query objects and see the new rows.
  persistence::Tdtmmain::ListasDoCliente(*listacondpagto_, *listatpcobranca_, cdcliente, condpagto, tpcobranca);
}

void TfrmOrcamento::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* barra = new QToolBar(pagina);
  barra->setObjectName("consulta");
  // The third text of each row is what AbrirConsulta receives, and it must equal the action's name
  // without "actconsulta", because the constructor's consultaAtual derives the type from that
  // name.
  acoesConsulta_ = ui::view::AcoesConsulta(
      this, barra,
      {{"actconsultapedido", "Pedido", "pedido"},
       {"actconsultaordproducao", "Ordem Produção", "ordproducao"},
       {"actconsultarequisicaoproducao", "Requisição Produção", "requisicaoproducao"},
       {"actconsultaordcompra", "Ordem de Compra", "ordcompra"},
       {"actconsultaentrada", "Compra", "entrada"},
       {"actconsultasaida", "Nota Fiscal", "saida"}},
      [this](const std::string& t) { AbrirConsulta(t); });
  // Created without SQL; AbrirConsulta gives it a new statement for each kind of document. It has
  // to exist before the grid that is bound to it.
  consulta_ = std::make_unique<db::Query>(session().confire());
  grdconsulta_ = new widgets::DataGrid(*consulta_, pagina);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  // The bookmark is not needed, as the cursor is already on the row. What matters is the column of
  // the current cell, because it decides which record opens.
  connect(grdconsulta_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      const QModelIndex atual = grdconsulta_->view()->currentIndex();
      if (!atual.isValid()) return;
      const auto& cols = grdconsulta_->model().columns();
      // The columns change with each kind of document, so the index is checked against the present
      // set.
      if (atual.column() < 0 || atual.column() >= static_cast<int>(cols.size())) return;
      const auto [tabela, codigo] = AbrirEmConsulta(cols[static_cast<std::size_t>(atual.column())].field);
      if (tabela.empty()) return;
      if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
    });
  });
  l->addWidget(barra);
  l->addWidget(grdconsulta_, 1);
  // The prefix "navconsulta" is used again in AbrirConsulta to find the filter and export buttons.
  l->addWidget(ui::view::Navegador(*grdconsulta_, pagina, "navconsulta"));
}

// Turns a column of the list into the record to open. In the "saida" list nusaida gives {"saida",
// its cdsaida} and cddigitado gives {"produto", its cdproduto}, while vltotal gives an empty pair.
// Nothing opens while the quotation is in edit or no list is loaded.
std::pair<std::string, std::int64_t> TfrmOrcamento::AbrirEmConsulta(const std::string& campo) const {
  if (qry_->editing() || ftbl_consulta_.empty() || !consulta_->active() || consulta_->isEmpty()) return {};
  const std::string c = core::lowerAscii(campo);
  std::string tabela;
  // The product code opens the product in the purchase and invoice lists alone; in the others it
  // matches neither branch.
  if (c == "cddigitado" && (ftbl_consulta_ == "entrada" || ftbl_consulta_ == "saida"))
    tabela = "produto";
  else if (c == "nu" + ftbl_consulta_ || c == "cd" + ftbl_consulta_) tabela = ftbl_consulta_;
  if (tabela.empty()) return {};
  const std::string chave = "cd" + tabela;
  // The key has to be in the SELECT even if no column shows it, which is why the order query reads
  // cdpedido while the grid shows nupedido. A missing or null key opens nothing.
  if (!consulta_->hasField(chave) || consulta_->field(chave).isNull()) return {};
  return {tabela, consulta_->field(chave).asInt64()};
}

// Picks SQL and columns for one kind of document, runs it for the shown quotation and then records
// the kind. The statements all use the same two parameters, :e for the company and :o for the
// quotation, so a new kind must keep to them.
void TfrmOrcamento::AbrirConsulta(const std::string& tabela) {
  db::Query& q = *consulta_;
  // Closing and forgetting the kind come before any return, so with no quotation shown the former
  // list does not linger and AbrirEmConsulta refuses to open from it.
  q.close();
  ftbl_consulta_.clear();
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdorcamento").isNull()) return;
  const std::string t = core::lowerAscii(tabela);
  std::vector<widgets::Column> colunas;
  // For money: a sum in the footer with the mask in reais. The next helper sums quantities with no
  // mask of its own.
  auto moeda = [](widgets::Column c) {
    c.footer = widgets::Summary::Sum;
    c.footerMask = kFormatoReal;
    return c;
  };
  auto qtd = [](widgets::Column c) {
    c.footer = widgets::Summary::Sum;
    return c;
  };
  if (t == "pedido") {
    // One row for each order item that came from this quotation, not for each order: an order with
    // 3 items of which 2 were quoted here gives 2 rows, and the sums cover just those 2.
    q.setSql(
        "select pedido.nupedido, pedido.dtemissao, pedido.cdpedido, itpedido.cddigitado, produto.nmproduto, "
        "itpedido.vlunitario, itpedido.vltotal, itpedido.qtitem from pedido inner join itpedido on "
        "itpedido.cdempresa=pedido.cdempresa and itpedido.cdpedido=pedido.cdpedido inner join produto on "
        "produto.cdempresa=itpedido.cdempresa and produto.cdproduto=itpedido.cdproduto inner join itorcamento on "
        "itorcamento.cdempresa=itpedido.cdempresa and itorcamento.cditorcamento=itpedido.cditorcamento where "
        "itorcamento.cdempresa=:e and itorcamento.cdorcamento=:o");
    colunas = {documento::col("nupedido", "Pedido"), documento::col("dtemissao", "Emissão"), documento::col("cddigitado", "Cód Produto"),
               documento::col("nmproduto", "Nome Produto"), qtd(documento::col("qtitem", "Quantidade")),
               documento::col("vlunitario", "Vl Unitário"), moeda(documento::col("vltotal", "Total"))};
  } else if (t == "ordproducao") {
    // Production orders have no direct link to the quotation here; they are reached through the
    // order item and from there to the quotation item. One without an order item is therefore not
    // listed. The status is an outer join, so an order without one still shows.
    q.setSql(
        "select ordproducao.cdordproducao, ordproducao.dtemissao, ordproducao.cddigitado, ordproducao.dtprventrega, "
        "stordproducao.nmstordproducao, produto.nmproduto, itorcamento.nusequencia, ordproducao.qtitem from "
        "ordproducao left join stordproducao on stordproducao.cdstordproducao=ordproducao.cdstordproducao inner join "
        "itpedido on itpedido.cdempresa=ordproducao.cdempresa and itpedido.cditpedido=ordproducao.cditpedido inner join "
        "itorcamento on itorcamento.cdempresa=itpedido.cdempresa and itorcamento.cditorcamento=itpedido.cditorcamento "
        "inner join pedido on pedido.cdempresa=itpedido.cdempresa and pedido.cdpedido=itpedido.cdpedido inner join "
        "produto on produto.cdempresa=ordproducao.cdempresa and produto.cdproduto=ordproducao.cdproduto where "
        "itorcamento.cdempresa=:e and itorcamento.cdorcamento=:o");
    colunas = {documento::col("cdordproducao", "Ordem Produção"), documento::col("dtemissao", "Emissão"),
               documento::col("dtprventrega", "Previsão"), documento::col("nusequencia", "Nº"), documento::col("cddigitado", "Cód Produto"),
               documento::col("nmproduto", "Produto"), documento::col("qtitem", "Quantidade"), documento::col("nmstordproducao", "Status")};
  } else if (t == "requisicaoproducao") {
    // Requisition items point straight to the quotation item, so no sales order is needed for them
    // to appear. The status is an inner join here, and a requisition without one is left out.
    q.setSql(
        "select requisicaoproducao.cdrequisicaoproducao, requisicaoproducao.dtemissao, "
        "itrequisicaoproducao.dtprventrega, itrequisicaoproducao.cddigitado, produto.nmproduto, "
        "itrequisicaoproducao.qtproducao, strequisicaoproducao.nmstrequisicaoproducao, itrequisicaoproducao.qtitem "
        "from requisicaoproducao inner join itrequisicaoproducao on "
        "itrequisicaoproducao.cdempresa=requisicaoproducao.cdempresa and "
        "itrequisicaoproducao.cdrequisicaoproducao=requisicaoproducao.cdrequisicaoproducao inner join "
        "strequisicaoproducao on strequisicaoproducao.cdstrequisicaoproducao=requisicaoproducao.cdstrequisicaoproducao "
        "inner join produto on produto.cdempresa=itrequisicaoproducao.cdempresa and "
        "produto.cdproduto=itrequisicaoproducao.cdproduto inner join itorcamento on "
        "itorcamento.cdempresa=itrequisicaoproducao.cdempresa and "
        "itorcamento.cditorcamento=itrequisicaoproducao.cditorcamento where itorcamento.cdempresa=:e and "
        "itorcamento.cdorcamento=:o");
    colunas = {documento::col("cdrequisicaoproducao", "Requisição Produção"), documento::col("dtemissao", "Emissão"),
               documento::col("dtprventrega", "Previsão"), documento::col("cddigitado", "Cód Produto"),
               documento::col("nmproduto", "Produto"), qtd(documento::col("qtitem", "Quantidade")),
               qtd(documento::col("qtproducao", "Produção")),
               documento::col("nmstrequisicaoproducao", "Status")};
  } else if (t == "ordcompra") {
    // The purchase item carries the quotation's own code, so the item table of the quotation is
    // not joined at all.
    q.setSql(
        "select ordcompra.cdordcompra, ordcompra.dtemissao, itordcompra.cddigitado, itordcompra.vlunitario, "
        "itordcompra.vltotal, stordcompra.nmstordcompra, produto.nmproduto, itordcompra.qtitem, itordcompra.cdproduto "
        "from ordcompra left join stordcompra on stordcompra.cdstordcompra=ordcompra.cdstordcompra inner join "
        "itordcompra on itordcompra.cdempresa=ordcompra.cdempresa and itordcompra.cdordcompra=ordcompra.cdordcompra "
        "inner join produto on produto.cdempresa=itordcompra.cdempresa and produto.cdproduto=itordcompra.cdproduto "
        "where ordcompra.cdempresa=:e and itordcompra.cdorcamento=:o");
    colunas = {documento::col("cdordcompra", "Ord Compra"), documento::col("nmstordcompra", "Status"),
               documento::col("dtemissao", "Emissão"), documento::col("cddigitado", "Cód Produto"),
               documento::col("nmproduto", "Produto"), qtd(documento::col("qtitem", "Quantidade")),
               documento::col("vlunitario", "Vl Unitário"), moeda(documento::col("vltotal", "Vl Total"))};
  } else if (t == "entrada") {
    // Also filtered by the quotation code on the item. cdproduto is read without a column of its
    // own, because AbrirEmConsulta needs it to open the product.
    q.setSql(
        "select entrada.cdentrada, entrada.nuentrada, entrada.dtemissao, entrada.dtsaida, entrada.cdfornecedor, "
        "fornecedor.nmfornecedor, itentrada.cddigitado, itentrada.vlunitario, itentrada.vltotal, itentrada.vlicms, "
        "itentrada.vlipi, produto.nmproduto, itentrada.qtsaida, itentrada.qtitem, itentrada.cdproduto from entrada "
        "left join fornecedor on fornecedor.cdempresa=entrada.cdempresa and fornecedor.cdfornecedor=entrada.cdfornecedor "
        "inner join itentrada on itentrada.cdempresa=entrada.cdempresa and itentrada.cdentrada=entrada.cdentrada "
        "inner join produto on produto.cdempresa=itentrada.cdempresa and produto.cdproduto=itentrada.cdproduto where "
        "entrada.cdempresa=:e and itentrada.cdorcamento=:o");
    colunas = {documento::col("nuentrada", "Nº Compra"), documento::col("dtemissao", "Dt Emissão"), documento::col("dtsaida", "Dt Entrada"),
               documento::col("cdfornecedor", "Cód Fornecedor"), documento::col("nmfornecedor", "Nome Fornecedor"),
               documento::col("cddigitado", "Cód Produto"), documento::col("nmproduto", "Nome Produto"), qtd(documento::col("qtitem", "Qtd")),
               documento::col("vlunitario", "Vl Unitário"), moeda(documento::col("vltotal", "Vl Total")),
               moeda(documento::col("vlicms", "ICMS")), moeda(documento::col("vlipi", "IPI")), qtd(documento::col("qtsaida", "Qtd Saída"))};
  } else if (t == "saida") {
    // Invoice items lead to the quotation through the order item, so what was invoiced without an
    // order is not shown. cdsaida and cdproduto are read as the keys for opening the invoice and
    // the product.
    q.setSql(
        "select saida.cdsaida, saida.nusaida, saida.dtemissao, saida.dtsaida, saida.cdfornecedor, "
        "fornecedor.nmfornecedor, itsaida.cddigitado, itsaida.vlunitario, itsaida.vltotal, itsaida.vlicms, "
        "itsaida.vlipi, produto.nmproduto, itsaida.qtitem, itsaida.cdproduto from saida left join fornecedor on "
        "fornecedor.cdempresa=saida.cdempresa and fornecedor.cdfornecedor=saida.cdfornecedor inner join itsaida on "
        "itsaida.cdempresa=saida.cdempresa and itsaida.cdsaida=saida.cdsaida inner join itpedido on "
        "itpedido.cdempresa=itsaida.cdempresa and itpedido.cditpedido=itsaida.cditpedido inner join itorcamento on "
        "itorcamento.cdempresa=itpedido.cdempresa and itorcamento.cditorcamento=itpedido.cditorcamento inner join "
        "produto on produto.cdempresa=itsaida.cdempresa and produto.cdproduto=itsaida.cdproduto where "
        "saida.cdempresa=:e and itorcamento.cdorcamento=:o");
    colunas = {documento::col("nusaida", "Nº Nota Fiscal"), documento::col("dtemissao", "Dt Emissão"), documento::col("dtsaida", "Dt Saída"),
               documento::col("cdfornecedor", "Cód Fornecedor"), documento::col("nmfornecedor", "Nome Fornecedor"),
               documento::col("cddigitado", "Cód Produto"), documento::col("nmproduto", "Nome Produto"), qtd(documento::col("qtitem", "Qtd")),
               documento::col("vlunitario", "Vl Unitário"), moeda(documento::col("vltotal", "Total")), moeda(documento::col("vlicms", "ICMS")),
               moeda(documento::col("vlipi", "IPI"))};
  } else {
    // An unknown kind leaves the list closed and no kind recorded.
    return;
  }
  // The same query object serves all kinds, so parameters left from the last statement are cleared
  // before the two are set.
  q.clearParams();
  q.setParam("e", session().cdempresa());
  q.setParam("o", qry_->field("cdorcamento").asInt64());
  q.open();
  // Recorded only after the opening succeeded. If it throws, the kind stays empty and no double
  // click can act on a list that was not loaded.
  ftbl_consulta_ = t;
  grdconsulta_->setColumns(std::move(colunas));
  grdconsulta_->setFooterVisible(true);
  // The purchase and sales invoices are listed without the filter and export buttons.
  const bool botoes = t != "entrada" && t != "saida";
  // The visibility is set both ways, because the same two buttons serve all lists and have to come
  // back after an invoice list.
  for (const char* n : {"navconsultafiltrar", "navconsultaexportar"})
    if (QAction* a = findChild<QAction*>(n)) a->setVisible(botoes);
}

// Only turns columns on. A toggle that is not checked leaves its columns as the layout and the
// quotation type set them, and actions without the "colunas" property give an empty list and are
// passed over.
void TfrmOrcamento::aoMostrar() {
  // The item columns follow their "Exibir" toggles as the user left them.
  for (QAction* a : actions())
    for (const QString& c : a->property("colunas").toStringList())
      if (a->isChecked()) tbv_->setColumnVisible(c.toStdString(), true);
  // The window opens for reading; editing starts through its own action.
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Orçamento"));
  mostrarPagina("Observação");
  // Comes second because the page shown last is the one left in front.
  mostrarPagina("Produto");
  // Label and box go together, and any answer other than "S" hides both.
  const bool rep = persistence::TGetSQL::getStr("select borepresentante from empresa where cdempresa=:e",
                                                {{"e", session().cdempresa()}}) == "S";
  for (const char* n : {"lblcdrepresentante", "cbxcdrepresentante"})
    if (QWidget* w = findChild<QWidget*>(n)) w->setVisible(rep);
  edtcodigo()->setFocus();
}

void TfrmOrcamento::actNovoExecute() { regras_->Novo(); }
void TfrmOrcamento::actEditarExecute() { regras_->Editar(); }

void TfrmOrcamento::actSalvarExecute() {
  // Taking the focus away makes an editor that writes on leaving put its text into the dataset
  // before the record is saved. Without this, a value just typed and followed by the save shortcut
  // could be missed.
  if (QWidget* w = focusWidget()) w->clearFocus();
  regras_->Salvar();
}

void TfrmOrcamento::actCancelarExecute() { regras_->Cancelar(); }
void TfrmOrcamento::actExcluirExecute() { regras_->Excluir(); }

// Checks what an order cannot do without and leaves the choice of items to the dialog. A closed or
// empty header ends quietly, while missing payment terms are reported to the user.
void TfrmOrcamento::actGerarPedidoExecute() {
  if (!qry_->active() || qry_->isEmpty()) return;
  // A null code and a code of 0 both count as not filled in.
  if (qry_->field("cdcondpagto").isNull() || qry_->field("cdcondpagto").asInt64() == 0)
    throw core::ValidationError("condição de pagamento é um campo obrigatório.");
  const std::int64_t cd = qry_->field("cdorcamento").asInt64();
  // Reads the state of a column toggle by name, and a toggle that is not found counts as off. The
  // dialog thus follows what the user has chosen to see in the item grid.
  auto marcada = [this](const char* n) {
    QAction* a = findChild<QAction*>(n);
    return a && a->isChecked();
  };
  // The position flag comes before the drawing flag. Both are bool, so swapping them would compile
  // without a word.
  TfrmdlgGerarPedido::GerarPedido("pedido", static_cast<std::int32_t>(cd), marcada("actexibirdsdesenhoposicao"),
                                  marcada("actexibirdsdesenho"), this);
}

// Uses the same dialog with another target table. Payment terms are not asked for on this path,
// and both column flags are passed as false whatever the toggles say.
void TfrmOrcamento::actGerarRequisicaoProducaoExecute() {
  if (!qry_->active() || qry_->isEmpty()) return;
  TfrmdlgGerarPedido::GerarPedido("requisicaoproducao", static_cast<std::int32_t>(qry_->field("cdorcamento").asInt64()),
                                  false, false, this);
}

}  // namespace orvane::sales::view
