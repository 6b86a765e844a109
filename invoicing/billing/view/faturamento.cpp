/*
 * Runs the window of a billing run: its header record, the pages with products, customers, orders,
 * invoices and receivables, and the actions that take a run from orders to invoices, slips and
 * e-mails. qry_ is the master and the five other queries take their keys from it. When a run is
 * opened, registroMudou rereads those queries and decides from the run's type and status which
 * pages show and which actions are released. A typical action takes the code from codigoAberto,
 * asks the person, calls a model or controller, and reopens the run with Abrir so that pages and
 * permissions follow the new status.
 */
#include "invoicing/billing/view/faturamento.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "session/classe/abertura.h"
#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/titles/collection/controller/cobranca.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/model/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "masterdata/customers/model/cliente.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/print/classe/print.h"
#include "invoicing/billing/controller/faturamento.h"
#include "invoicing/billing/model/excluir_saida.h"
#include "invoicing/billing/model/faturamento.h"
#include "invoicing/billing/model/faturamento_processo.h"
#include "invoicing/billing/model/gerar_faturamento.h"
#include "invoicing/billing/model/importacao_serasa.h"
#include "services/billing/orm/faturamento.h"
#include "invoicing/billing/view/dlg_produto.h"
#include "invoicing/billing/view/dlg_produto_mensalidade.h"
#include "invoicing/billing/view/envio_email.h"
#include "stock/products/controller/produto.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_cliente.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Runs `f` on a double click on the watched widget.
class DuploClique : public QObject {
 public:
  // The owner becomes the QObject parent, so the filter is destroyed together with it.
  DuploClique(QObject* dono, std::function<void()> f) : QObject(dono), f_(std::move(f)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // Other events continue on their normal path; the double click is consumed once f_ has run.
    if (e->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(o, e);
    f_();
    return true;
  }

 private:
  std::function<void()> f_;
};
constexpr const char* kMoeda = "R$ ,0.00;-R$ ,0.00";
// These constants are the object names of the actions. The controller, the screen and findChild
// address an action by its name, so creating, holding back and enabling it must use the same
// string.
constexpr const char* kGerarNota = "actGerarNotaFiscal";
constexpr const char* kExcluirSaida = "actexcluirsaida";
constexpr const char* kExcluirPedido = "actexcluirtppedido";
constexpr const char* kImportarPedido = "actImportarPedido";
constexpr const char* kImportarRecebido = "actimportarFaturamentoRecebido";
constexpr const char* kEnviarNFSE = "actEnviarNFSE";
constexpr const char* kEnviarNFSEGrade = "actenviarnfsegrade";
constexpr const char* kSaidaConsultarNFSE = "actsaidaconsultarnfse";
constexpr const char* kSaidaConsultarEnviarNFSE = "actsaidaconsultarnfseenviar";
constexpr const char* kImportarSerasa = "actImportarSerasa";
constexpr const char* kGerarCampanha = "actgerarcampanha";
constexpr const char* kGerarProduto = "actgerarproduto";
constexpr const char* kGerarCobranca = "actgerarcobranca";
constexpr const char* kEmailBoletoTodos = "actemailboletotodos";
constexpr const char* kImportarProduto = "actimportarproduto";
constexpr const char* kProdutoMensalidade = "actgerarprodutomensalidade";
constexpr const char* kGerarFaturamento = "actgerarfaturamento";
constexpr const char* kExcluirSelecionado = "actexcluirsaidaselecionado";
constexpr const char* kBoletas = "actImprimirBoletas";
constexpr const char* kBoletasSelecionadas = "actImprimirSelecaoBoletas";
constexpr const char* kBoletoRota = "actimprimirboletorota";
constexpr const char* kFatura = "actimprimirfatura";
constexpr const char* kContrato = "actverificacaocontrato";
constexpr const char* kEmailBoleto = "actemailboleto";
constexpr const char* kEmailFatura = "actemailfatura";
constexpr const char* kEmailFaturaTodos = "actemailfaturatodos";
constexpr const char* kEmailNFSeFatura = "actemailnfsefatura";

// The e-mail event of run `cd`'s billing type; false when the run is gone,
// refused when the type has none.
bool eventoDoTipo(std::int32_t cd, messaging::TEventoEmail& evento) {
  TFaturamento f;
  // A run that can no longer be loaded ends the caller quietly, while a missing event raises a
  // message the person can act on.
  if (!f.Carregar(cd)) return false;
  // The code is tested before Select is tried, so a type with no event and a type whose event was
  // deleted end in the same message.
  if (f.tpfaturamento.cdeventoemail == 0 || !evento.Select(session().cdempresa(), f.tpfaturamento.cdeventoemail))
    throw core::ValidationError("Evento de email não está definido no tipo de faturamento.");
  return true;
}

// The receivables of an invoice print or e-mail, with their free text: each
// must have a slip setting, all the same one (given back in `setboleto`).
finance::TduplicataList faturas(const std::vector<std::int64_t>& codigos, std::int32_t& setboleto) {
  finance::TduplicataList lista;
  // 0 means that no receivable has been seen yet, so the first one sets the setting that the
  // others must share. It stays 0 when the list of codes is empty.
  setboleto = 0;
  for (std::int64_t codigo : codigos) {
    finance::TDuplicata& d = *lista.New();
    d.Select(session().cdempresa(), codigo);
    finance::TModelDuplicata::GerarTextoLivre(d);
    if (d.cdsetboleto == 0)
      throw core::ValidationError("Duplicata " + d.nuduplicata + " " + "não está definido a configuração do boleto.");
    // With settings 3, 3 and 5 the third receivable throws. One print or e-mail run takes a single
    // setting, so mixed lists are refused before something is produced.
    if (setboleto != 0 && d.cdsetboleto != setboleto)
      throw core::ValidationError("Selecione apenas contas a receber que tenha a mesma confguração de boleto.");
    setboleto = d.cdsetboleto;
  }
  return lista;
}

// Builds a read-only page with a grid, summary footer and navigator, and returns the grid for
// further setup. The layout belongs to the page, so the caller can reach it later through
// pagina->layout(). The navigator's name is derived from the grid's, as in navgrdsaida.
widgets::DataGrid* grade(QWidget* pagina, db::Query& q, const char* nome, std::vector<widgets::Column> colunas) {
  auto* l = new QVBoxLayout(pagina);
  auto* g = new widgets::DataGrid(q, pagina);
  g->setObjectName(nome);
  g->setInteraction(&session().interaction());
  g->setReadOnly(true);
  for (auto& c : colunas) c.readOnly = true;
  g->setColumns(std::move(colunas));
  g->setFooterVisible(true);
  l->addWidget(g, 1);
  l->addWidget(ui::view::Navegador(*g, pagina, QString("nav") + nome));
  return g;
}
// Takes and returns the column by value, so that it can wrap coluna(...) directly inside a column
// list; largo works the same way.
widgets::Column soma(widgets::Column c) {
  c.footer = widgets::Summary::Sum;
  c.mask = kMoeda;
  c.width = 120;  // the footer's "R$ 0,00" whole
  return c;
}
widgets::Column largo(widgets::Column c, int largura) {
  c.width = largura;
  return c;
}
}  // namespace

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it. It holds the first window opened, or null.
TfrmFaturamento*& TfrmFaturamento::ativo() {
  static TfrmFaturamento* f = nullptr;
  return f;
}

// The order of the steps matters: the queries come first, then the widgets bound to them, then the
// actions and the controller, then the opening of the queries and the field handlers, and the
// actions are held back at the end.
TfrmFaturamento::TfrmFaturamento(QWidget* owner) : RecordFormWindow(owner, "frmfaturamento", "Faturamento") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM FATURAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDFATURAMENTO=:CDFATURAMENTO");
  qry_->setUpdateTable("faturamento");
  qrypedido_ = std::make_unique<db::Query>(con);
  qrypedido_->setSql(
      "SELECT PEDIDO.NUPEDIDO, PEDIDO.CDPEDIDO, PEDIDO.CDEMPRESA, PEDIDO.CDFATURAMENTO, CLIENTE.CDCLIENTE, "
      "CLIENTE.NMCLIENTE, PEDIDO.DTEMISSAO, PEDIDO.CDTPPEDIDO, CLIENTE.CDTPCLIENTEMENSALIDADE, CLIENTE.CDCONTRATO, "
      "PEDIDO.VLTOTAL, PEDIDO.CDSTPEDIDO FROM PEDIDO "
      "INNER JOIN CLIENTE ON CLIENTE.CDEMPRESA=PEDIDO.CDEMPRESA AND CLIENTE.CDCLIENTE=PEDIDO.CDCLIENTE "
      "WHERE PEDIDO.CDEMPRESA=:CDEMPRESA AND PEDIDO.CDFATURAMENTO=:CDFATURAMENTO ORDER BY PEDIDO.CDPEDIDO");
  // The detail takes CDEMPRESA and CDFATURAMENTO from the master's current row, which is why these
  // parameters are not set by hand for the five detail queries.
  qrypedido_->setMaster(qry_.get());
  qryitfatproduto_ = std::make_unique<db::Query>(con);
  qryitfatproduto_->setSql(
      "SELECT ITFATPRODUTO.*, PRODUTO.NMPRODUTO FROM ITFATPRODUTO LEFT JOIN PRODUTO ON "
      "PRODUTO.CDEMPRESA=ITFATPRODUTO.CDEMPRESA AND PRODUTO.CDPRODUTO=ITFATPRODUTO.CDPRODUTO "
      "WHERE ITFATPRODUTO.CDEMPRESA=:CDEMPRESA AND ITFATPRODUTO.CDFATURAMENTO=:CDFATURAMENTO "
      "ORDER BY ITFATPRODUTO.CDITFATPRODUTO");
  // The SELECT joins PRODUTO for the name shown, so the table that receives the changes has to be
  // named explicitly.
  qryitfatproduto_->setUpdateTable("itfatproduto");
  qryitfatproduto_->setMaster(qry_.get());
  qryitfatcliente_ = std::make_unique<db::Query>(con);
  // LEFT JOINs keep a listed customer visible even when its municipality or type is not filled in.
  // The joined columns are for display; the rows are saved in itfatcliente.
  qryitfatcliente_->setSql(
      "SELECT ITFATCLIENTE.*, CLIENTE.NMCLIENTE, CLIENTE.DSENDERECO, CLIENTE.DSNUMERO, CLIENTE.NMBAIRRO, "
      "MUNICIPIO.NMMUNICIPIO, TPCLIENTE.NMTPCLIENTE FROM ITFATCLIENTE "
      "LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=ITFATCLIENTE.CDEMPRESA AND CLIENTE.CDCLIENTE=ITFATCLIENTE.CDCLIENTE "
      "LEFT JOIN MUNICIPIO ON MUNICIPIO.CDMUNICIPIO=CLIENTE.CDMUNICIPIO "
      "LEFT JOIN TPCLIENTE ON TPCLIENTE.CDEMPRESA=CLIENTE.CDEMPRESA AND TPCLIENTE.CDTPCLIENTE=CLIENTE.CDTPCLIENTE "
      "WHERE ITFATCLIENTE.CDEMPRESA=:CDEMPRESA AND ITFATCLIENTE.CDFATURAMENTO=:CDFATURAMENTO "
      "ORDER BY ITFATCLIENTE.CDITFATCLIENTE");
  qryitfatcliente_->setUpdateTable("itfatcliente");
  qryitfatcliente_->setMaster(qry_.get());
  qrysaida_ = std::make_unique<db::Query>(con);
  // The document status comes through a LEFT JOIN, so an invoice whose status is not in
  // STDOCUMENTO still shows. COALESCE turns "nothing overdue" into 0 instead of null.
  qrysaida_->setSql(
      "SELECT SAIDA.CDEMPRESA, SAIDA.CDFATURAMENTO, SAIDA.CDSAIDA, SAIDA.NUSAIDA, CLIENTE.CDCLIENTE, "
      "CLIENTE.NMCLIENTE, CLIENTE.CDTPCLIENTEMENSALIDADE, CLIENTE.CDCONTRATO, CLIENTE.NUDIAMENSALIDADE, "
      "CLIENTE.BONGERARNFSE, CLIENTE.BONGERARCOBRANCA, SAIDA.DTEMISSAO, SAIDA.VLTOTAL, SAIDA.BOEMAILENVIADO, "
      "SAIDA.NUSTDOCUMENTO, STDOCUMENTO.NMSTDOCUMENTO, STDOCUMENTO.NUCOR, "
      // What the customer owes overdue: open receivables past their due date.
      "(SELECT COALESCE(SUM(D.VLSALDO), 0) FROM DUPLICATA D WHERE D.CDEMPRESA=CLIENTE.CDEMPRESA AND "
      "D.CDCLIENTE=CLIENTE.CDCLIENTE AND D.CDSTDUPLICATA=1 AND D.VLSALDO>0 AND D.DTPRORROGACAO<CURRENT_DATE) "
      "AS VLATRASADO FROM SAIDA "
      "INNER JOIN CLIENTE ON CLIENTE.CDEMPRESA=SAIDA.CDEMPRESA AND CLIENTE.CDCLIENTE=SAIDA.CDCLIENTE "
      "LEFT JOIN STDOCUMENTO ON STDOCUMENTO.NUSTDOCUMENTO=SAIDA.NUSTDOCUMENTO "
      "WHERE SAIDA.CDEMPRESA=:CDEMPRESA AND SAIDA.CDFATURAMENTO=:CDFATURAMENTO ORDER BY SAIDA.NUSAIDA");
  qrysaida_->setMaster(qry_.get());
  qryduplicata_ = std::make_unique<db::Query>(con);
  // The addresses and the charge are fetched by subqueries that give one value, because joining
  // ITCLIENTEEMAIL or ITCOBRANCA would repeat a receivable for each address or charge and inflate
  // the sum in the footer. LIST joins the addresses with semicolons.
  qryduplicata_->setSql(
      "SELECT SAIDA.CDEMPRESA, SAIDA.CDFATURAMENTO, DUPLICATA.CDSAIDA, DUPLICATA.NUDUPLICATA, CLIENTE.CDCLIENTE, "
      "CLIENTE.NMCLIENTE, CLIENTE.NMBAICBRNC, CLIENTE.BONGERARNFSE, CLIENTE.BONGERARCOBRANCA, DUPLICATA.DTEMISSAO, "
      "DUPLICATA.DTVENCIMENTO, DUPLICATA.DTPRORROGACAO, DUPLICATA.DTBAIXA, DUPLICATA.VLDUPLICATA, "
      "STDUPLICATA.NMSTDUPLICATA, DUPLICATA.CDDUPLICATA, DUPLICATA.NUNOSSONUMERO, DUPLICATA.CDSETBOLETO, "
      "SETBOLETO.NMSETBOLETO, (SELECT LIST(E.EMAIL, ';') FROM ITCLIENTEEMAIL E WHERE E.CDEMPRESA=CLIENTE.CDEMPRESA "
      "AND E.CDCLIENTE=CLIENTE.CDCLIENTE) AS EMAIL, (SELECT FIRST 1 I.CDCOBRANCA FROM ITCOBRANCA I WHERE "
      "I.CDEMPRESA=DUPLICATA.CDEMPRESA AND I.CDDUPLICATA=DUPLICATA.CDDUPLICATA) AS CDCOBRANCA FROM SAIDA "
      "INNER JOIN DUPLICATA ON DUPLICATA.CDEMPRESA=SAIDA.CDEMPRESA AND DUPLICATA.CDSAIDA=SAIDA.CDSAIDA "
      "INNER JOIN CLIENTE ON CLIENTE.CDEMPRESA=DUPLICATA.CDEMPRESA AND CLIENTE.CDCLIENTE=DUPLICATA.CDCLIENTE "
      "LEFT JOIN STDUPLICATA ON STDUPLICATA.CDSTDUPLICATA=DUPLICATA.CDSTDUPLICATA "
      "LEFT JOIN SETBOLETO ON SETBOLETO.CDEMPRESA=DUPLICATA.CDEMPRESA AND SETBOLETO.CDSETBOLETO=DUPLICATA.CDSETBOLETO "
      "WHERE SAIDA.CDEMPRESA=:CDEMPRESA AND SAIDA.CDFATURAMENTO=:CDFATURAMENTO ORDER BY DUPLICATA.NUDUPLICATA");
  qryduplicata_->setMaster(qry_.get());

  // ---- header
  const Cabecalho cab = criarCabecalho("Faturamento");
  // Places the caption at the given column and the widget in the next one, so callers pass 0, 2 or
  // 4 for the three pairs of a row.
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int coluna) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1);
    widgets::installFocusColors(w);
    return l;
  };
  // The object name given here is used again by setControleNome and by NewRecord below; the three
  // must agree.
  QWidget* tipo = lookup(*qry_, "cdtpfaturamento", "tpfaturamento", this, {}, "cbxcdtpfaturamento");
  tipo->setMinimumWidth(220);
  // A double click on "Tipo" opens the run's billing type.
  QLabel* lbltipo = rotulo("Tipo", tipo, 1, 2);
  lbltipo->setObjectName("lblcdtpfaturamento");
  lbltipo->installEventFilter(new DuploClique(lbltipo, [this] {
    ui::view::acao(this, [this] {
      // The window may hold no run, or a new one without a type yet; a double click then does
      // nothing.
      if (!qry_->active() || qry_->isEmpty() || qry_->field("cdtpfaturamento").isNull()) return;
      ui::view::AbrirRegistro(this, "tpfaturamento", qry_->field("cdtpfaturamento").asInt64());
    });
  }));
  QWidget* boleto = lookup(*qry_, "cdsetboleto", "setboleto", this, {}, "cbxcdsetboleto");
  boleto->setMinimumWidth(220);
  rotulo("Boleto", boleto, 1, 4);
  QWidget* emissao = dataEdit(*qry_, "dtfaturamento", this);
  emissao->setObjectName("edtdtfaturamento");
  rotulo("Emissão", emissao, 2, 0);
  QWidget* vencimento = dataEdit(*qry_, "dtvencimento", this);
  vencimento->setObjectName("edtdtvencimento");
  rotulo("Dt Vencimento", vencimento, 2, 2);
  // Both dates sit in one container so that ConfigurarTpFaturamento can show or hide the period as
  // a single field.
  periodo_ = new QWidget(this);
  {
    auto* l = new QHBoxLayout(periodo_);
    l->setContentsMargins(0, 0, 0, 0);
    inicio_ = dataEdit(*qry_, "dtinicio", periodo_);
    inicio_->setObjectName("edtdtinicio");
    termino_ = dataEdit(*qry_, "dttermino", periodo_);
    termino_->setObjectName("edtdttermino");
    auto* ate = new QLabel(QString::fromUtf8("até"), periodo_);
    ate->setBuddy(termino_);
    l->addWidget(inicio_);
    l->addWidget(ate);
    l->addWidget(termino_);
    l->addStretch(1);
    widgets::installFocusColors(inicio_);
    widgets::installFocusColors(termino_);
  }
  // The label is placed by hand and not through rotulo, because the focus colours belong to the
  // two date edits and not to their container.
  auto* lperiodo = new QLabel(QString::fromUtf8("Período"), this);
  lperiodo->setBuddy(periodo_);
  cab.grade->addWidget(lperiodo, 2, 4);
  cab.grade->addWidget(periodo_, 2, 5);

  // ---- pages
  QTabWidget* pgc = criarPaginas();
  // Kept outside the block because the double-click links are attached further down, after the
  // other grids exist.
  widgets::DataGrid* grdproduto = nullptr;
  widgets::DataGrid* grdcliente = nullptr;
  {
    // The run's products and customers, typed under the run and saved with it.
    auto pagina = [this, pgc](db::Query& q, const char* tabela, const char* titulo,
                              std::vector<widgets::Column> colunas) {
      QWidget* corpo = nullptr;
      // gradeDetalhe hands back the grid and sets corpo to the widget that has to go on the page,
      // so corpo is what the layout receives.
      widgets::DataGrid* g = gradeDetalhe(this, corpo, *qry_, q, tabela, std::move(colunas));
      g->setInteraction(&session().interaction());
      g->setFooterVisible(true);
      auto* pag = new QWidget(pgc);
      auto* l = new QVBoxLayout(pag);
      l->setContentsMargins(0, 0, 0, 0);
      l->addWidget(corpo, 1);
      pgc->addTab(pag, QString::fromUtf8(titulo));
      return g;
    };
    widgets::Column qt = coluna("qtitem", "Quantidade");
    qt.footer = widgets::Summary::Sum;
    widgets::Column total = soma(coluna("vltotal", "Total"));
    // The total is computed from quantity and price by the handlers below, so the cursor skips it.
    total.focusable = false;
    // The product name column is captioned "Proddu", as its users know it.
    widgets::Column nome = largo(coluna("nmproduto", "Proddu", true), 320);
    nome.focusable = false;
    widgets::Column unitario = coluna("vlunitario", "Valor Unitário");
    unitario.mask = kMoeda;
    widgets::DataGrid* produtos = grdproduto = pagina(*qryitfatproduto_, "itfatproduto", "Produto",
                                         {coluna("cddigitado", "Código"), nome, qt, unitario, total,
                                          colunaValor("prcontrato", "% Contrato")});
    // The grid asks for a search and buscarProduto fills the current row, or a new one when the
    // list is empty.
    connect(produtos, &widgets::DataGrid::searchRequested, this,
            [this] { ui::view::acao(this, [this] { buscarProduto(); }); });
    widgets::DataGrid* clientes = grdcliente = pagina(
        *qryitfatcliente_, "itfatcliente", "Cliente",
        {coluna("cdcliente", "Código"), largo(coluna("nmcliente", "Cliente", true), 280),
         largo(coluna("nmtpcliente", "Tipo", true), 140), largo(coluna("dsendereco", "Endereço", true), 260),
         coluna("dsnumero", "Número", true), largo(coluna("nmbairro", "Bairro", true), 160),
         largo(coluna("nmmunicipio", "Município", true), 160)});
    connect(clientes, &widgets::DataGrid::searchRequested, this,
            [this] { ui::view::acao(this, [this] { buscarClientes(); }); });
  }
  // The contracts show only for a company that keeps them.
  const bool contratos = TGetSQL::getStr("select bocontrato from empresa where cdempresa=:e",
                                         {{"e", session().cdempresa()}}) == "S";
  // Used by both the order and the invoice grids, so the column appears or stays away in both
  // together.
  auto contrato = [contratos] {
    widgets::Column c = colunaLista("cdcontrato", "Contrato", "contrato");
    c.visible = contratos;
    return c;
  };
  // A hidden column without a caption, for codes the grid carries but the person need not see.
  auto oculta = [](const char* campo) {
    widgets::Column c = coluna(campo, "", true);
    c.visible = false;
    return c;
  };
  auto* pagPedido = new QWidget(pgc);
  widgets::DataGrid* grdpedido = grade(pagPedido, *qrypedido_, "grdpedido",
        {coluna("nupedido", "Pedido", true), coluna("dtemissao", "Emissão", true),
         coluna("cdcliente", "Cd Cliente", true), largo(coluna("nmcliente", "Cliente", true), 320),
         soma(coluna("vltotal", "Valor", true)), colunaLista("cdstpedido", "Status", "stpedido"),
         colunaLista("cdtppedido", "Tipo", "tppedido"),
         colunaLista("cdtpclientemensalidade", "Mensalidade", "tpclientemensalidade"), contrato()});
  pgc->addTab(pagPedido, "Pedido");
  auto* pagSaida = new QWidget(pgc);
  widgets::Column atrasado = soma(coluna("vlatrasado", "Vl Atrasado", true));
  widgets::DataGrid* grdsaida = grade(pagSaida, *qrysaida_, "grdsaida",
        {coluna("nusaida", "Nota Fiscal", true), coluna("dtemissao", "Emissão", true),
         coluna("cdcliente", "Cd Cliente", true), largo(coluna("nmcliente", "Cliente", true), 320),
         soma(coluna("vltotal", "Valor", true)),
         colunaLista("cdtpclientemensalidade", "Mensalidade", "tpclientemensalidade"), contrato(), oculta("cdsaida"),
         largo(coluna("nmstdocumento", "Status", true), 140), coluna("bongerarnfse", "Não Gerar NFS-e", true),
         oculta("nucor"), coluna("bongerarcobranca", "Não Gerar Cobrança Bancária", true),
         coluna("boemailenviado", "Email Enviado", true), coluna("nudiamensalidade", "Dia Mensalidade", true),
         atrasado});
  // Several rows can be marked, as nfseDasNotas and the deletion of selected invoices work on the
  // marked ones.
  grdsaida->setMultiSelect(true);
  // The status in its own colour, else in the shared colours of the statuses.
  grdsaida->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle estilo) {
    // The status cell is the one that gets a colour; the rest of the row keeps the style it came
    // with.
    if (campo != "nmstdocumento") return estilo;
    if (row.hasField("nucor") && !row.field("nucor").isNull()) {
      estilo.bold = true;
      estilo.color = static_cast<unsigned>(row.field("nucor").asInt64());
      return estilo;
    }
    return ui::TControllerCxGrid::AplicarNucor(row);
  });
  {
    // The selected invoices' NFS-e, sent or asked for one by one.
    auto* barra = new QToolBar(pagSaida);
    barra->setObjectName("tlbsaida");
    // One pass per button: caption, object name and the mode that nfseDasNotas receives. The names
    // are the ones that regrasNFSE enables and disables.
    for (auto [texto, nome, modo] : {std::tuple{"Consultar NFSE", kSaidaConsultarNFSE, NFSeDasNotas::Consultar},
                                     std::tuple{"Consultar NFSE e Enviar", kSaidaConsultarEnviarNFSE,
                                                NFSeDasNotas::ConsultarEnviar},
                                     std::tuple{"Enviar", kEnviarNFSEGrade, NFSeDasNotas::Enviar}}) {
      auto* a = new QAction(QString::fromUtf8(texto), this);
      a->setObjectName(nome);
      a->setProperty("tag", 2);
      addAction(a);
      barra->addAction(a);
      // Copied to an ordinary variable because C++17 does not allow a lambda to capture a
      // structured binding directly.
      const NFSeDasNotas m = modo;
      connect(a, &QAction::triggered, this, [this, m] { ui::view::acao(this, [this, m] { nfseDasNotas(m); }); });
    }
    // The cast relies on grade having given the page a QVBoxLayout; position 0 puts the toolbar
    // above the grid.
    static_cast<QVBoxLayout*>(pagSaida->layout())->insertWidget(0, barra);
  }
  pgc->addTab(pagSaida, "Nota Fiscal");
  auto* pagDuplicata = new QWidget(pgc);
  widgets::DataGrid* grdduplicata = grade(pagDuplicata, *qryduplicata_, "grdduplicata",
        {coluna("nuduplicata", "Contas a Receber", true), coluna("dtemissao", "Emissão", true),
         coluna("cdcliente", "Cd Cliente", true), largo(coluna("nmcliente", "Cliente", true), 320),
         largo(coluna("nmbaicbrnc", "Bairro", true), 160), coluna("dtvencimento", "Vencimento", true),
         coluna("dtprorrogacao", "Prorrogação", true), soma(coluna("vlduplicata", "Valor", true)),
         largo(coluna("nmstduplicata", "Status", true), 120), oculta("cdduplicata"),
         coluna("nunossonumero", "Nosso Número", true), largo(coluna("nmsetboleto", "Boleto", true), 140),
         oculta("cdfaturamento"), oculta("cdsaida"), oculta("cdsetboleto"), coluna("cdcobranca", "Cobrança", true),
         coluna("bongerarnfse", "Não Gerar NFS-e", true),
         coluna("bongerarcobranca", "Não Gerar Cobrança Bancária", true), largo(coluna("email", "e-mail", true), 220),
         coluna("dtbaixa", "Dt Baixa", true)});
  grdduplicata->setMultiSelect(true);
  // A settled receivable's status in bold blue.
  grdduplicata->setCellStyle([](const db::Dataset& row, const std::string& campo, widgets::RowStyle estilo) {
    // The name is compared in capitals, so the way it is written in the status table does not
    // matter. A null status is tested first.
    if (campo == "nmstduplicata" && !row.field("nmstduplicata").isNull() &&
        core::upperLatin(row.field("nmstduplicata").asString()) == "QUITADA") {
      estilo.bold = true;
      estilo.color = 0xFF0000u;  // blue, as 0x00BBGGRR
    }
    return estilo;
  });
  // A double click on a cell that names a record opens it: the column's
  // field, the record's table and the field of its code.
  using Ligacao = std::tuple<const char*, const char*, const char*>;
  auto abrirDaGrade = [this](widgets::DataGrid* g, db::Dataset& q, std::vector<Ligacao> ligacoes) {
    // The query is captured by reference, which holds because the queries are members that live as
    // long as the window. The links are copied, since the list passed in is a temporary.
    connect(g, &widgets::DataGrid::rowActivated, this, [this, g, &q, ligacoes](db::Bookmark) {
      ui::view::acao(this, [&] {
        // The signal tells the row; the column clicked has to be taken from the view's current
        // index.
        const QModelIndex i = g->view()->currentIndex();
        const auto& cols = g->columns();
        if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() || !q.active() || q.isEmpty()) return;
        const std::string& campo = cols[static_cast<std::size_t>(i.column())].field;
        // The clicked column picks the link and the code is read from another field: a double
        // click on nuduplicata opens the record of table duplicata whose code is in cdduplicata. A
        // column without a link, or a null or 0 code, opens nothing.
        for (const auto& [coluna, tabela, chave] : ligacoes)
          if (campo == coluna && q.hasField(chave) && !q.field(chave).isNull() && q.field(chave).asInt64() != 0) {
            ui::view::AbrirRegistro(this, tabela, q.field(chave).asInt64());
            return;
          }
      });
    });
  };
  abrirDaGrade(grdpedido, *qrypedido_, {Ligacao{"nupedido", "pedido", "cdpedido"}, Ligacao{"cdcliente", "cliente", "cdcliente"}});
  abrirDaGrade(grdsaida, *qrysaida_, {Ligacao{"nusaida", "saida", "cdsaida"}, Ligacao{"cdcliente", "cliente", "cdcliente"}});
  abrirDaGrade(grdduplicata, *qryduplicata_,
               {Ligacao{"nuduplicata", "duplicata", "cdduplicata"}, Ligacao{"cdcliente", "cliente", "cdcliente"},
                Ligacao{"cdcobranca", "cobranca", "cdcobranca"}});
  abrirDaGrade(grdproduto, *qryitfatproduto_, {Ligacao{"cddigitado", "produto", "cdproduto"}});
  abrirDaGrade(grdcliente, *qryitfatcliente_, {Ligacao{"cdcliente", "cliente", "cdcliente"}});
  pgc->addTab(pagDuplicata, "Contas a Receber");

  // ---- controller
  criarOpcoes({{"Enviar NFSE", kEnviarNFSE, [this] { actEnviarNFSEExecute(); }},
               {"Excluir Nota Fiscal", kExcluirSaida, [this] { actexcluirsaidaExecute(); }},
               {"Excluir Nota Fiscal selecionada(s)", kExcluirSelecionado,
                [this] { actexcluirsaidaselecionadoExecute(); }},
               {"Excluir Pedido por Tipo", kExcluirPedido, [this] { actexcluirtppedidoExecute(); }},
               {"Gerar Campanha", kGerarCampanha, [this] { actgerarcampanhaExecute(); }},
               {"Gerar Cobrança", kGerarCobranca, [this] { actgerarcobrancaExecute(); }},
               {"&Gerar notas fiscais", kGerarNota, [this] { actGerarNotaFiscalExecute(); }},
               {"Gerar Notas Fiscais", kGerarFaturamento, [this] { actgerarfaturamentoExecute(); }},
               {"Gerar Produto", kGerarProduto, [this] { actgerarprodutoExecute(); }},
               {"Gerar Produto/Mensalidade", kProdutoMensalidade, [this] { actgerarprodutomensalidadeExecute(); }},
               {"Importar Faturamento recebido", kImportarRecebido, [this] { actimportarFaturamentoRecebidoExecute(); }},
               {"I&mportar pedidos", kImportarPedido, [this] { actImportarPedidoExecute(); }},
               {"Importar Serasa", kImportarSerasa, [this] { actImportarSerasaExecute(); }},
               {"Importar Produto", kImportarProduto, [this] { actimportarprodutoExecute(); }}});
  // Creates a menu action that is also added to the window, so that it is reachable outside the
  // open menu. fazer is copied into the connection because the parameter does not outlive this
  // call.
  auto entrada = [this](QMenu* menu, const char* texto, const char* nome, std::function<void()> fazer) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    a->setProperty("tag", 2);
    addAction(a);
    menu->addAction(a);
    connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
  };
  auto suspenso = [this](QMenu* menu, const char* texto, const char* nome) {
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    a->setMenu(menu);
    addAction(a);
    barraRegistro()->addAction(a);
    // The button exists only once the action is on the toolbar, hence the lookup after addAction.
    // The action has no handler of its own, so a plain click must open the menu at once.
    if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(a)))
      b->setPopupMode(QToolButton::InstantPopup);
    return a;
  };
  {
    auto* menu = new QMenu(this);
    menu->setObjectName("pmimprimir");
    entrada(menu, "643 - Boletas", kBoletas, [this] { actImprimirBoletasExecute(); });
    entrada(menu, "643 - Boletas selecionadas", kBoletasSelecionadas, [this] { actImprimirSelecaoBoletasExecute(); });
    entrada(menu, "643 - Boleto por Rota", kBoletoRota, [this] { actimprimirboletorotaExecute(); });
    entrada(menu, "Fatura", kFatura, [this] { actimprimirfaturaExecute(); });
    entrada(menu, "516 - Verificar Contrato", kContrato, [this] { actverificacaocontratoExecute(); });
    suspenso(menu, "Imprimir", "actImprimir")->setShortcut(QKeySequence("Ctrl+I"));
  }
  {
    // "Email" with its drop-down, beside "Opções".
    auto* menu = new QMenu(this);
    menu->setObjectName("pmemail");
    entrada(menu, "Boleto", kEmailBoleto, [this] { actemailboletoExecute(); });
    auto* boletos = new QAction("Boleto (todos)", this);
    boletos->setObjectName(kEmailBoletoTodos);
    boletos->setProperty("tag", 2);
    addAction(boletos);
    menu->addAction(boletos);
    connect(boletos, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actemailboletotodosExecute(); }); });
    entrada(menu, "Fatura", kEmailFatura, [this] { actemailfaturaExecute(); });
    entrada(menu, "Fatura (todos)", kEmailFaturaTodos, [this] { actemailfaturatodosExecute(); });
    entrada(menu, "NFS-e + Fatura", kEmailNFSeFatura, [this] { actemailnfsefaturaExecute(); });
    auto* email = new QAction("Email", this);
    email->setObjectName("actemail");
    email->setMenu(menu);
    addAction(email);
    barraRegistro()->addAction(email);
    if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(email)))
      b->setPopupMode(QToolButton::InstantPopup);
  }
  // These two actions were created by criarOpcoes, which takes no shortcut, so they are looked up
  // by name to receive one.
  if (auto* a = findChild<QAction*>(kImportarPedido)) a->setShortcut(QKeySequence("Ctrl+M"));
  if (auto* a = findChild<QAction*>(kGerarNota)) a->setShortcut(QKeySequence("Ctrl+G"));
  ui::TRegistro& reg = criarControlador("faturamento", "Faturamento", "o", *qry_);
  reg.setControleNome("cbxcdtpfaturamento");
  // Fills a new run. The general NewRecord works first on the code and common fields, and the
  // defaults of this window are written after it.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    const std::int64_t tipo = controlador().get_tipo_tabela_minumo();
    // The pending code passes through a local and is stored back, so that a change NewRecord makes
    // to it reaches the controller.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("faturamento", "Faturamento", "cd", &tela(), "edtcodigo", ds, pendente,
                             "cbxcdtpfaturamento");
    controlador().codigoinsercao = pendente;
    ds.field("cdtpfaturamento").setInt64(tipo);
    // The date comes from the server's clock, so a workstation with a wrong date does not shift
    // the run. Issue and due date start out equal.
    const core::Date hoje(session().serverTimestamp());
    ds.field("dtfaturamento").setDate(hoje);
    ds.field("dtvencimento").setDate(hoje);
    ds.field("cdstfaturamento").setInt64(persistence::XRegistro::Codigo_status_novo("faturamento"));
    const db::Params e = {{"e", session().cdempresa()}};
    // A slip setting is filled in just when the company has exactly one. With none or with two
    // there is no obvious choice, and the person has to pick.
    if (TGetSQL::getInt("select count(*) from setboleto where cdempresa=:e", e) == 1)
      ds.field("cdsetboleto").setInt64(TGetSQL::getInt("select cdsetboleto from setboleto where cdempresa=:e", e));
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Code -1 stands for "no run" at the start: the query is open and its fields are known before a
  // run is chosen.
  qry_->setParam("CDFATURAMENTO", std::int64_t{-1});
  qry_->open();
  // The details are opened after the master, since their parameters come from it.
  for (db::Query* q : {qrypedido_.get(), qryitfatproduto_.get(), qryitfatcliente_.get(), qrysaida_.get(),
                       qryduplicata_.get()})
    q->open();
  // These are the three datasets typed in this window. Orders, invoices and receivables are not
  // among them, as their grids are read-only.
  reg.setSchemaAdapter({qry_.get(), qryitfatproduto_.get(), qryitfatcliente_.get()});
  ligarDetalhe(*qry_, *qryitfatproduto_, {"cdfaturamento", "itfatproduto", true, true});
  ligarDetalhe(*qry_, *qryitfatcliente_, {"cdfaturamento", "itfatcliente", true, true});
  // A new run is posted before its first product or customer, and stays in
  // editing; a run being edited stays so while its lists are typed.
  for (db::Query* q : {qryitfatproduto_.get(), qryitfatcliente_.get()})
    q->beforeInsert = [this](db::Dataset&) {
      // Posting runs the beforePost check below, so a new run without a due date stops here with
      // its message and no detail row is begun.
      if (qry_->state() != db::Dataset::State::Insert) return;
      qry_->post();
      qry_->edit();
    };
  {
    // The handler that is already there is kept and called first; replacing it outright would lose
    // what it fills in on a new row.
    auto novo = qryitfatproduto_->onNewRecord;
    qryitfatproduto_->onNewRecord = [novo](db::Dataset& ds) {
      if (novo) novo(ds);
      ds.field("qtitem").setDouble(0);
    };
  }
  qryitfatproduto_->onValidate("cddigitado", [this](db::Field& f) {
    // The typed text may be the product's code or its alternative code, and the controller turns
    // it into the code. 0 means it found none, and the row is left as it is.
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
    if (cd == 0) return;
    db::Transaction tr(session().confire());
    db::Statement st(tr, "select cdproduto,nmproduto,vlvenda from produto where cdempresa=:e and "
                                          "cdproduto=:p");
    st.setAll({{"e", session().cdempresa()}, {"p", cd}});
    st.execute();
    // A code without a row in the company's products also leaves the line untouched.
    if (!st.fetch()) {
      st.closeCursor();
      return;
    }
    const std::string nome = st.asString(1);
    const double venda = st.isNull(2) ? 0.0 : st.asDouble(2);
    // The values needed are copied before the cursor is closed; a null sale price counts as 0.
    st.closeCursor();
    db::Query& q = *qryitfatproduto_;
    // A price the person changed stays while the product does not change.
    if (q.field("cdproduto").isNull() || q.field("cdproduto").asInt64() != cd) {
      q.field("vlunitario").setDouble(venda);
      // On a new row the quantity is still 0, so the total is 0 until the quantity is typed and
      // its own handler computes it again.
      q.field("vltotal").setDouble(app::TXRotinas::roundzv(venda * q.field("qtitem").asDouble(), true, false));
    }
    q.field("nmproduto").setString(nome);
    // The code is written last because the comparison above needs the product the row had before.
    q.field("cdproduto").setInt64(cd);
  });
  for (const char* campo : {"qtitem", "vlunitario"})
    qryitfatproduto_->onValidate(campo, [this](db::Field&) {
      // Quantity and price share this handler, so whichever is typed last brings the total up to
      // date. With 3 at 12.50 the total becomes 37.50.
      db::Query& q = *qryitfatproduto_;
      // To the cent by the decimal digits of the product, not by its binary value
      // (3 × 0,145 is 0,435 and goes to 0,44).
      const double v = q.field("vlunitario").asDouble() * q.field("qtitem").asDouble();
      q.field("vltotal").setDouble(app::TXRotinas::roundzv(v, true, false));
    });
  qryitfatproduto_->onValidate("prcontrato", [this](db::Field& f) {
    // An empty percentage and 0 are both accepted; the focus goes to the grid before the throw
    // because nothing after it would run.
    if (!f.isNull() && f.asDouble() < 0) {
      tela().setFocus("grditfatproduto");
      throw core::ValidationError("% não pode ser negativo.");
    }
  });
  // Typing a customer code fills the descriptive columns at once, without rereading the list. An
  // empty code passes, while an unknown one throws, unlike the product handler, which leaves the
  // row alone.
  qryitfatcliente_->onValidate("cdcliente", [this](db::Field& f) {
    if (f.isNull()) return;
    db::Transaction tr(session().confire());
    db::Statement st(tr,
                     "select c.nmcliente,c.dsendereco,c.dsnumero,c.nmbairro,m.nmmunicipio,t.nmtpcliente,c.cdcliente "
                     "from cliente c left join municipio m on m.cdmunicipio=c.cdmunicipio left join tpcliente t on "
                     "t.cdtpcliente=c.cdtpcliente and t.cdempresa=c.cdempresa where c.cdempresa=:e and c.cdcliente=:c");
    st.setAll({{"e", session().cdempresa()}, {"c", f.asInt64()}});
    st.execute();
    if (!st.fetch()) {
      st.closeCursor();
      throw core::ValidationError("Código " + core::formatInt(f.asInt64()) + " inexistente na tabela Cliente");
    }
    db::Query& q = *qryitfatcliente_;
    // The names follow the order of the first six columns of the SELECT, since the loop copies by
    // position. A column inserted there must be inserted here too.
    const char* campos[] = {"nmcliente", "dsendereco", "dsnumero", "nmbairro", "nmmunicipio", "nmtpcliente"};
    // Null columns, such as the municipality name of a customer without one, become empty text.
    for (int i = 0; i < 6; ++i) q.field(campos[i]).setString(st.isNull(i) ? std::string() : st.asString(i));
    st.closeCursor();
  });
  for (db::Query* q : {qryitfatproduto_.get(), qryitfatcliente_.get()})
    q->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  {
    auto aberto = qry_->afterOpen;
    // Installed after the queries were first opened, so that opening did not run registroMudou.
    // Later openings of the run do, after the handler that was there before.
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      registroMudou();
    };
  }
  qry_->beforePost = [this](db::Dataset& ds) {
    // This check guards every post of the run, including the automatic one made before its first
    // product or customer.
    if (ds.field("dtvencimento").isNull()) {
      tela().setFocus("edtdtvencimento");
      throw core::ValidationError("Data de vencimento é um campo obrigatório");
    }
    ui::TRegistro::set_update(ds);
  };
  qry_->onValidate("cdtpfaturamento", [this](db::Field& f) {
    // Pages and fields follow the type as soon as it is chosen, before the run is saved.
    if (!f.isNull()) ConfigurarTpFaturamento(f.asInt64());
  });

  ligarAcoes([this] { actSalvarExecute(); });
  reg.setRegrasForm([this] { regrasNFSE(); });
  registrarUso(this);
  concluir();
  // The actions that depend on a run start held back; registroMudou releases them when one is
  // opened.
  controlador().reter(kGerarNota);
  controlador().reter(kExcluirSaida);
  controlador().reter(kExcluirPedido);
  for (const char* a :
       {kImportarPedido, kImportarRecebido, kImportarProduto, kProdutoMensalidade, kEnviarNFSE, kEmailBoletoTodos, kImportarSerasa,
        kGerarCampanha, kGerarProduto, kGerarCobranca, kGerarFaturamento, kExcluirSelecionado, kBoletas,
        kBoletasSelecionadas, kBoletoRota, kFatura, kContrato, kEmailBoleto, kEmailFatura, kEmailFaturaTodos,
        kEmailNFSeFatura})
    controlador().reter(a);
  // Only the first window registers itself; a second one leaves the pointer as it is.
  if (!ativo()) ativo() = this;
}

TfrmFaturamento::~TfrmFaturamento() {
  // Compared first, so that closing a later window does not wipe out the pointer to the first.
  if (ativo() == this) ativo() = nullptr;
}

// Besides opening a run, this is how the actions refresh the window: opening the same code again
// rereads the record, the pages and the permissions.
bool TfrmFaturamento::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmFaturamento::aoMostrar() {
  // The window appears with its data locked and the cursor in the code field, ready for a run to
  // be chosen.
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText("Faturamento");
  edtcodigo()->setFocus();
}

// Shapes the window by the billing type, which is read afresh by its code. It is called when the
// type is changed and when a run is opened. With code 0 or a type that cannot be read, the pages
// stay as they were.
void TfrmFaturamento::ConfigurarTpFaturamento(std::int64_t cdtpfaturamento) {
  if (cdtpfaturamento == 0) return;
  TTpFaturamento t;
  if (!t.Select(session().cdempresa(), cdtpfaturamento)) return;
  paginaVisivel("Pedido", t.bopedido == "S");
  paginaVisivel("Cliente", t.bocliente == "S");
  paginaVisivel("Produto", t.boproduto == "S");
  // When the type bills products, their page comes to the front; an action that wants another page
  // has to ask for it after reopening the run.
  if (t.boproduto == "S") mostrarPagina("Produto");
  const bool periodo = t.boperiodo == "S";
  mostrarCampo(periodo_, periodo);
  // The NFS-e flag of the invoices and receivables matters only to service-invoice types.
  for (const char* grade : {"grdsaida", "grdduplicata"})
    if (auto* g = findChild<widgets::DataGrid*>(grade)) g->setColumnVisible("bongerarnfse", t.bonfse == "S");
}

// Brings the window in line with the run just opened: the details are reread first, then pages and
// actions are set from the type and status. It also runs when no run is found, and then the
// actions end up held back.
void TfrmFaturamento::registroMudou() {
  for (db::Query* q : {qrypedido_.get(), qryitfatproduto_.get(), qryitfatcliente_.get(), qrysaida_.get(),
                       qryduplicata_.get()}) {
    // Closed and opened again so that the rows are fetched with the keys of the master's current
    // row.
    q->close();
    q->open();
  }
  TFaturamento f;
  const bool tem = !qry_->isEmpty() && !qry_->field("cdfaturamento").isNull();
  // The run is loaded as an object too, because its type and status carry the flags tested below.
  // Without a run f keeps its defaults, which is why the conditions are tied to tem.
  if (tem) f.Carregar(static_cast<std::int32_t>(qry_->field("cdfaturamento").asInt64()));
  if (tem) ConfigurarTpFaturamento(f.cdtpfaturamento);
  const bool faturado = tem && f.cdstfaturamento == kStFaturamentoFaturado;
  // Invoices and receivables have pages to show only in the billed status. This is why the
  // generating actions ask for "Nota Fiscal" after Abrir and not before.
  paginaVisivel("Nota Fiscal", faturado);
  paginaVisivel("Contas a Receber", faturado);
  // Invoices are generated from the orders while the status allows it.
  const bool gerar = tem && f.tpfaturamento.bopedido == "S" && f.stfaturamento.bogerarsaida == "S";
  permitir(kGerarNota, gerar);
  // The invoices are deleted once the status no longer generates them.
  permitir(kExcluirSaida, tem && f.stfaturamento.bogerarsaida != "S");
  permitir(kExcluirSelecionado, tem && f.stfaturamento.bogerarsaida != "S");
  // From the product list while the status generates invoices, past the
  // run's first status.
  permitir(kGerarFaturamento, tem && f.tpfaturamento.boproduto == "S" && f.cdstfaturamento != kStFaturamentoAberto &&
                                  f.stfaturamento.bogerarsaida == "S");
  // The slips print once the status no longer produces orders, invoices or
  // bar codes, and in the billed status, the one whose receivables stand
  // (it still marks bar codes to produce); the route's order for types with a
  // route.
  const bool imprimir = faturado || (tem && f.stfaturamento.bogerarpedido != "S" &&
                                     f.stfaturamento.bogerarsaida != "S" && f.stfaturamento.bogerarcdbarra != "S");
  permitir(kBoletas, imprimir);
  permitir(kBoletasSelecionadas, imprimir);
  permitir(kBoletoRota, imprimir && f.tpfaturamento.cdrota != 0);
  permitir(kFatura, tem);
  permitir(kContrato, tem);
  permitir(kEmailBoleto, faturado && f.tpfaturamento.bonfse != "S");
  permitir(kGerarCobranca, tem && f.stfaturamento.bogerarsaida != "S");
  const bool pedido = tem && f.tpfaturamento.bopedido == "S";
  // Example for a type that bills orders: with bogerarpedido "S" and bogerarsaida "N", deleting
  // orders by type, the two product generators and the product and Serasa imports are released,
  // while generating invoices stays held. Importing orders then depends on bonovo.
  const bool produzindo = f.stfaturamento.bogerarpedido == "S" || f.stfaturamento.bogerarsaida == "S";
  permitir(kExcluirPedido, pedido && produzindo);
  permitir(kProdutoMensalidade, pedido && produzindo);
  permitir(kGerarProduto, pedido && produzindo);
  permitir(kImportarPedido, pedido && (f.stfaturamento.bogerarsaida == "S" || f.stfaturamento.bonovo == "S"));
  permitir(kImportarProduto, pedido && f.stfaturamento.bogerarpedido == "S");
  permitir(kGerarCampanha, tem && f.tpfaturamento.bocampanha == "S");
  permitir(kImportarRecebido, tem);
  // The bureau's usage sheet brings orders while the run still takes them.
  permitir(kImportarSerasa, pedido && f.stfaturamento.bogerarpedido == "S");
  // "Enviar NFSE" shows for service-invoice types and works once the NFS-e
  // module has registered its sending.
  // The slips go by e-mail once the run is billed, when its invoices are not
  // service invoices (those go with their NFS-e).
  permitir(kEmailBoletoTodos, faturado && f.tpfaturamento.bonfse != "S");
  // The invoices with their slips, and with their NFS-e, for service-invoice
  // types.
  for (const char* a : {kEmailFatura, kEmailFaturaTodos, kEmailNFSeFatura})
    permitir(a, faturado && f.tpfaturamento.bonfse == "S");
  // Remembered for regrasNFSE, which also runs as a form rule, when f no longer exists.
  nfse_ = tem && f.tpfaturamento.bonfse == "S";
  // Released or held directly and not through permitir, because whether the button works is left
  // to regrasNFSE.
  if (nfse_)
    controlador().soltar(kEnviarNFSE);
  else
    controlador().reter(kEnviarNFSE);
  regrasNFSE();
}

// Enables the NFS-e actions when a sender is registered and the run is not being edited. It is
// called at the end of registroMudou and handed to the controller as a form rule, so it must not
// depend on a run being open.
void TfrmFaturamento::regrasNFSE() {
  const bool disponivel = TControllerFaturamento::EnvioNFSEDisponivel() && !qry_->editing();
  for (const char* a : {kEnviarNFSEGrade, kSaidaConsultarNFSE, kSaidaConsultarEnviarNFSE}) tela().setEnabled(a, disponivel);
  // For a type without service invoices the menu action is held back, so its state is left alone.
  if (!nfse_) return;
  tela().setEnabled(kEnviarNFSE, disponivel);
}

// Works on the marked invoices, or on the current one when none is marked, and keeps those whose
// status fits the request. The codes are collected first and sent afterwards, so the cursor does
// not move through the grid during the sending.
void TfrmFaturamento::nfseDasNotas(NFSeDasNotas modo) {
  const std::int32_t cd = codigoAberto();
  if (cd == 0 || !qrysaida_->active() || qrysaida_->isEmpty()) return;
  // The selected invoices not sent yet ("98") for "Enviar"; sent and waiting
  // for their NFS-e ("99") for the queries.
  const bool enviar = modo == NFSeDasNotas::Enviar;
  const std::string status = enviar ? "98" : "99";
  std::vector<std::int32_t> notas;
  {
    auto* grade = findChild<widgets::DataGrid*>("grdsaida");
    // The loop moves the query's cursor, and the guard puts it back. The block ends before the
    // query is closed further down, so the position is restored while the query is still open.
    db::DatasetPositionGuard volta(*qrysaida_);
    std::vector<db::Bookmark> marcas = grade ? grade->selectedBookmarks() : std::vector<db::Bookmark>{};
    // Nothing marked means the row the cursor is on.
    if (marcas.empty()) marcas.push_back(qrysaida_->bookmark());
    auto progresso = session().interaction().startProgress("Listando notas", 1);
    progresso->setMax(0, static_cast<double>(marcas.size()));
    for (db::Bookmark b : marcas) {
      progresso->step(0, "");
      // A mark whose row can no longer be reached is passed over, as is one without an invoice
      // code.
      if (!qrysaida_->gotoBookmark(b) || qrysaida_->field("cdsaida").isNull()) continue;
      // Invoices in another status are left out silently; a message comes only if none remains.
      // With statuses 98, 99 and 98 marked, "Enviar" takes the first and the third.
      if (qrysaida_->field("nustdocumento").asString() != status) continue;
      notas.push_back(static_cast<std::int32_t>(qrysaida_->field("cdsaida").asInt64()));
    }
  }
  if (notas.empty())
    throw core::ValidationError(enviar ? "Não existem notas com o status \"Não Enviado\"."
                                       : "Não existem notas com o status \"Enviado\".");
  if (enviar) {
    TControllerFaturamento::EnviarNotasNFSE(notas);
    // After sending, the invoice list alone is reread; the queries instead reopen the whole run.
    qrysaida_->close();
    qrysaida_->open();
    return;
  }
  TControllerFaturamento::ConsultarNotasNFSE(notas, modo == NFSeDasNotas::ConsultarEnviar);
  Abrir(cd);
}

// Tells the controller whether the action may be used and sets the button accordingly at once.
// While the run is being edited a permitted action is still hidden and disabled, since it would
// work on data not saved yet.
void TfrmFaturamento::permitir(const char* acao, bool permitida) {
  if (permitida)
    controlador().soltar(acao);
  else
    controlador().reter(acao);
  tela().setVisible(acao, permitida && !qry_->editing());
  tela().setEnabled(acao, permitida && !qry_->editing());
}

void TfrmFaturamento::actexcluirtppedidoExecute() {
  if (!qry_->active() || qry_->isEmpty()) return;
  const std::int64_t tipo = ui::view::SelecionarTipo("tppedido");
  // 0 means the picker was left without a choice.
  if (tipo == 0) return;
  if (!session().interaction().confirm("Deseja excluir os pedidos do tipo " +
                                       persistence::XRegistro::CodeToName("tppedido", tipo) + " deste faturamento?"))
    return;
  const std::int64_t cd = qry_->field("cdfaturamento").asInt64();
  excluirpedidopelotipo(static_cast<std::int32_t>(cd), static_cast<std::int32_t>(tipo));
  session().interaction().inform("Pedidos excluídos.");
  // The run is reopened so that the order page and the permissions match what is left.
  Abrir(cd);
}

void TfrmFaturamento::actexcluirsaidaExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  if (!session().interaction().confirm("Deseja excluir as notas fiscais não enviadas do faturamento " +
                                       core::formatInt(cd) + "?"))
    return;
  const ExclusaoSaidas r = excluirsaida(cd);
  // The result object words the message itself, as the request covers only invoices not yet sent
  // and the outcome depends on what was found.
  session().interaction().inform(r.mensagem());
  Abrir(cd);
}

// The code of the open run, or 0 when there is none. The actions use 0 as their signal to end
// without a message.
std::int32_t TfrmFaturamento::codigoAberto() const {
  if (!qry_->active() || qry_->isEmpty()) return 0;
  return static_cast<std::int32_t>(qry_->field("cdfaturamento").asInt64());
}

void TfrmFaturamento::actImportarPedidoExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  TFaturamento f;
  if (!f.Carregar(cd)) return;
  f.tpfaturamento.CheckTpMensalidade();
  // The type's model decides where orders come from: model 1 reads a usage file chosen by the
  // person, model 2 works without a file, and other models import nothing.
  if (f.tpfaturamento.cdtpfaturamentomodelo == 1) {
    const auto arquivo =
        session().interaction().chooseOpenFile("Arquivo de utilização", "Arquivos CSV (*.csv *.txt);;Todos (*)");
    // Closing the file dialog without a choice also ends here, with a message and not silently.
    if (!arquivo) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
    if (!TFaturamentoMorvel::Executar(cd, *arquivo)) return;
  } else if (f.tpfaturamento.cdtpfaturamentomodelo == 2) {
    if (!TFaturamentoContabilidade::Processar(cd)) return;
  } else {
    return;
  }
  Abrir(cd);
  // Asked for after Abrir, because reopening the run may bring the product page to the front.
  mostrarPagina("Pedido");
}

void TfrmFaturamento::actEnviarNFSEExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  // When the controller reports that nothing was sent, there is neither a message nor a refresh.
  if (!TControllerFaturamento::EnviarNFSE(cd)) return;
  session().interaction().inform("Enviado as notas de serviço eletrônicas.");
  Abrir(cd);
}

void TfrmFaturamento::actimportarFaturamentoRecebidoExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  core::Interaction& pessoa = session().interaction();
  pessoa.inform("Selecione o faturamento");
  const std::int64_t origem = ui::PesquisarTabela("faturamento");
  // The first choice names the run to copy from; leaving it empty ends the import.
  if (origem == 0) return;
  pessoa.inform("Agora selecione o produto");
  const std::int64_t produto = ui::pesquisas().Localizar("produto", false, "faturamento");
  // The source run goes first and the open run second. Both are integers, so a swap would compile
  // and copy in the wrong direction.
  if (!TControllerFaturamento::ImportarFaturamentoRecebido(static_cast<std::int32_t>(origem), cd,
                                                           static_cast<std::int32_t>(produto)))
    return;
  pessoa.inform("Faturamento importado.");
  Abrir(cd);
}

void TfrmFaturamento::actemailboletotodosExecute() { EnviarEmailDuplicatas(1); }

void TfrmFaturamento::EnviarEmailDuplicatas(int tipo) {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  messaging::TEventoEmail evento;
  if (!eventoDoTipo(cd, evento)) return;
  const TFaturamentoEmailDuplicataList lista = ListarEmailDuplicatas(cd);
  // Without receivables to send the form is not opened.
  if (lista.empty()) return;
  // An invoice needs its slip's setting: the batch would otherwise stop at
  // that row.
  if (tipo == 3)
    for (const auto& e : lista.items)
      if (e->cdsetboleto == 0)
        throw core::ValidationError("Duplicata " + e->nuduplicata + " " +
                                    "não está definido a configuração do boleto.");
  // The form does the sending while it is open; the message follows only when its sender reports
  // that something went out.
  if (Tfrmfaturamentoenvioemail::Enviar(tipo, lista, tipo == 3 ? "dsboletofatura" : "dsboleto", evento))
    session().interaction().inform("Email enviado.");
}

void TfrmFaturamento::actgerarcobrancaExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  // Several receivables selected: those; else the whole run.
  std::int32_t cobranca = 0;
  auto* grade = findChild<widgets::DataGrid*>("grdduplicata");
  const std::vector<db::Bookmark> marcas = grade ? grade->selectedBookmarks() : std::vector<db::Bookmark>{};
  // A single marked row does not count as a selection: with one row marked the whole run is
  // charged, with three marked just those three.
  if (marcas.size() > 1) {
    finance::TduplicataList lista;
    const db::Bookmark atual = qryduplicata_->bookmark();
    for (db::Bookmark b : marcas) {
      if (!qryduplicata_->gotoBookmark(b)) continue;
      finance::TDuplicata& d = *lista.New();
      d.Select(session().cdempresa(), qryduplicata_->field("cdduplicata").asInt64());
    }
    // Reading the marked rows moved the cursor, so it returns to where the person left it.
    qryduplicata_->gotoBookmark(atual);
    cobranca = finance::TControllerCobranca::gerar_Cobranca_Faturamento(lista);
  } else {
    cobranca = finance::TControllerCobranca::gerar_Cobranca_Faturamento(cd);
  }
  // The result is a code or a signal: -1 says the charge existed already, other values up to 0 end
  // quietly, and a positive one is the code of the new charge.
  if (cobranca == -1) {
    session().interaction().inform("Cobrança já foi gerada.");
    return;
  }
  if (cobranca <= 0) return;
  if (!session().interaction().confirm("Cobrança gerada com sucesso!\rAbrir a cobrança?")) return;
  // The form can be opened only inside the main window; when this window sits in another one, the
  // charge exists but is not shown.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, "cobranca", cobranca);
}

void TfrmFaturamento::actgerarprodutoExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  // False covers a cancelled dialog, so the run is neither refreshed nor announced as changed.
  if (!GerarProduto(cd, this)) return;
  session().interaction().inform("Produto gerado!");
  Abrir(cd);
}

void TfrmFaturamento::actgerarcampanhaExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  // Unlike most of the generators here, a false result is raised as an error, telling the person
  // that there was no campaign to produce.
  if (!TFaturamentoCampanha::GerarCampanha(cd)) throw core::ValidationError("Não há campanha para ser gerada.");
  Abrir(cd);
  session().interaction().inform("Campanha gerada!");
}

void TfrmFaturamento::actImportarSerasaExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  const auto arquivo = session().interaction().chooseOpenFile("", "Planilhas (*.xlsx *.xls);;Todos (*)");
  if (!arquivo) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
  // The run is reopened only if the import reports success, so after a failure the pages keep what
  // they showed.
  if (TImportacaoSerasa::Executar(cd, *arquivo)) Abrir(cd);
}

void TfrmFaturamento::actimportarprodutoExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  const auto arquivo = session().interaction().chooseOpenFile("Arquivo de produtos", "Arquivos CSV (*.csv *.txt);;Todos (*)");
  if (!arquivo) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
  session().interaction().inform("Selecione o produto para aplicar na importação.");
  const auto produto = static_cast<std::int32_t>(ui::view::LocalizarProduto());
  // The product is asked for after the file; without one nothing is imported.
  if (produto == 0) return;
  if (TFaturamentoImportarProduto::Importar(cd, *arquivo, produto)) Abrir(cd);
}

void TfrmFaturamento::actgerarprodutomensalidadeExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  TFaturamentoProdutoMensalidadeR r;
  if (!SelecionarProdutoMensalidade(r, this)) return;
  // At least one product is required, and at least one customer type, fee kind or contract. A
  // customer code range or a date alone is not enough, and the request is dropped without a
  // message.
  if (r.produto.empty() || (r.cdtpclientemensalidade.empty() && r.cdcontrato.empty() && r.cdtpcliente.empty()))
    return;
  // The dialog fills the filters but not the run, so the run is added here before the generation.
  r.cdfaturamento = cd;
  // Orders made here are invoiced by "&Gerar notas fiscais" as imported
  // ones are: the generation puts the run at "orders generated" with them.
  if (!TFaturamentoProdutoMensalidade::Gerar(r)) return;
  Abrir(cd);
}

void TfrmFaturamento::actSalvarExecute() {
  // Taking the focus away makes the field being typed hand its text to the dataset, so the checks
  // and the saving see the latest value.
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qry_->editing()) {
    const core::Date hoje(session().serverTimestamp());
    const db::Field& inicio = qry_->field("dtinicio");
    const db::Field& termino = qry_->field("dttermino");
    // Today is still accepted as the start; only a later day is refused. The server's date is the
    // measure, not the workstation's.
    if (!inicio.isNull() && inicio.asDate() > hoje) {
      tela().setFocus("edtdtinicio");
      throw core::ValidationError("A data de início deve ser anterior à data de hoje!");
    }
    // Equal dates pass, so a period may be a single day. With one of the two missing there is
    // nothing to compare.
    if (!inicio.isNull() && !termino.isNull() && inicio.asDate() > termino.asDate()) {
      tela().setFocus("edtdttermino");
      throw core::ValidationError("A data de término deve ser posterior à data de início!");
    }
  }
  if (!controlador().Salvar(true)) return;
  // Reopening after the save lets registroMudou set pages and actions for the saved type and
  // status.
  if (!qry_->isEmpty()) Abrir(qry_->field("cdfaturamento").asInt64());
}

void TfrmFaturamento::actGerarNotaFiscalExecute() {
  if (!qry_->active() || qry_->isEmpty()) return;
  const std::int64_t cd = qry_->field("cdfaturamento").asInt64();
  // Orders with a negative balance stop the generation before the person is asked to confirm.
  if (TModelFaturamento::ExisteSaldoNegativoPedido(static_cast<std::int32_t>(cd))) return;
  if (!session().interaction().confirm("Você deseja gerar as notas fiscais para os pedidos?")) return;
  if (!TGerarFaturamento::GerarFaturamento(static_cast<std::int32_t>(cd)))
    throw core::ValidationError("Não foi possível gerar as notas fiscais.");
  session().interaction().inform("Notas fiscais geradas com sucesso.");
  Abrir(cd);
  // The page becomes visible while the run is reopened in its billed status, so it can be brought
  // forward only now.
  mostrarPagina("Nota Fiscal");
}

// Builds the condition of the slip report so that the slips come out in the order shown on screen.
// duplicatas narrows it to a list of codes and cdrota to a route; an empty list and 0 leave them
// out.
std::string TfrmFaturamento::whereBoleto(std::int32_t cd, const std::string& duplicatas, std::int32_t cdrota) const {
  std::string ordem;
  bool crescente = true;
  if (auto* g = findChild<widgets::DataGrid*>("grdduplicata")) {
    QHeaderView* h = g->view()->horizontalHeader();
    // Without a sort mark on the grid the order stays empty and ascending.
    if (h->isSortIndicatorShown() && h->sortIndicatorSection() >= 0) {
      // The sortable columns of the grid and the report's names for them.
      static const std::pair<const char*, const char*> colunas[] = {
          {"Contas a Receber", "NUDUPLICATA"}, {"Cd Cliente", "CDCLIENTE"},   {"Cliente", "NMCLIENTE"},
          {"Bairro", "NMBAICBRNC"},           {"Emissão", "DTEMISSAO"},      {"Vencimento", "DTVENCIMENTO"},
          {"Valor", "VLDUPLICATA"},           {"Status", "NMSTDUPLICATA"}};
      // The column is recognised by its caption, not its position, so moving columns in the grid
      // does no harm. The captions in the table must therefore match those given to grdduplicata;
      // a column not in the table, such as "Nosso Número", leaves the order empty.
      const std::string titulo =
          g->view()->model()->headerData(h->sortIndicatorSection(), Qt::Horizontal).toString().toStdString();
      for (const auto& [texto, campo] : colunas)
        if (titulo == texto) ordem = campo;
      crescente = h->sortIndicatorOrder() == Qt::AscendingOrder;
    }
  }
  return WhereBoleto(cd, duplicatas, cdrota, ordem, crescente);
}

// Reads one field from the marked rows of a grid. Reading moves the query's cursor, which is put
// back before returning. A grid not found, a closed query or an empty one gives an empty list, and
// null values are passed over.
std::vector<std::int64_t> TfrmFaturamento::selecionados(const char* nome, db::Query& q, const char* campo) const {
  std::vector<std::int64_t> codigos;
  auto* g = findChild<widgets::DataGrid*>(nome);
  if (!g || !q.active() || q.isEmpty()) return codigos;
  const db::Bookmark atual = q.bookmark();
  for (db::Bookmark b : g->selectedBookmarks())
    if (q.gotoBookmark(b) && !q.field(campo).isNull()) codigos.push_back(q.field(campo).asInt64());
  q.gotoBookmark(atual);
  return codigos;
}

void TfrmFaturamento::buscarProduto() {
  db::Query& q = *qryitfatproduto_;
  // The search writes into the list, so it is offered only while the run or the list itself is
  // being edited.
  if (!qry_->editing() && !q.editing()) return;
  const std::int64_t cd = ui::view::LocalizarProduto();
  if (cd == 0) return;
  // The alternative code is preferred because it is what a person would type; without one the
  // product's own code is used.
  const std::string alternativo =
      TGetSQL::getStr("select cdalternativo from produto where cdempresa=:e and cdproduto=:p",
                      {{"e", session().cdempresa()}, {"p", cd}});
  if (!q.editing()) {
    // With rows present the current one is changed, and a row is added only to an empty list.
    if (q.isEmpty())
      q.append();
    else
      q.edit();
  }
  // Writing the typed code is enough: its validation handler looks the product up and fills in
  // code, name, price and total.
  q.field("cddigitado").setString(alternativo.empty() ? core::formatInt(cd) : alternativo);
}

// A row already being edited is taken for the customer; otherwise a new one is appended. Setting
// the code runs its validation, so an unknown customer throws before the post.
void TfrmFaturamento::adicionarCliente(std::int64_t cdcliente) {
  db::Query& q = *qryitfatcliente_;
  if (!q.editing()) q.append();
  q.field("cdcliente").setInt64(cdcliente);
  q.post();
}

// Puts the customers chosen in a multiple search into the run's list. A single choice goes into
// the current row, as typing a code would; several choices are added as new rows.
void TfrmFaturamento::buscarClientes() {
  db::Query& q = *qryitfatcliente_;
  if (!qry_->editing() && !q.editing()) return;
  std::vector<std::int64_t> escolhidos;
  // The search answers with text holding one code per line. Lines that are blank or hold something
  // other than digits are dropped, so " 12 ", an empty line and "30" give 12 and 30.
  for (const std::string& linha : core::split(ui::view::LocalizarClientesMultiplos(false), '\n')) {
    const std::string t = core::trimBlanks(core::trimControl(linha));
    if (!t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
      escolhidos.push_back(std::stoll(t));
  }
  if (escolhidos.empty()) return;
  if (escolhidos.size() == 1) {
    if (!q.editing()) {
      if (q.isEmpty())
        q.append();
      else
        q.edit();
    }
    q.field("cdcliente").setInt64(escolhidos[0]);
    q.post();
    return;
  }
  // A row half typed is posted before the scan, since walking through the list would otherwise
  // leave it.
  if (q.editing()) q.post();
  std::vector<std::int64_t> listados;
  const db::Bookmark atual = q.bookmark();
  for (q.first(); !q.eof(); q.next())
    if (!q.field("cdcliente").isNull()) listados.push_back(q.field("cdcliente").asInt64());
  q.gotoBookmark(atual);
  for (std::int64_t c : escolhidos) {
    // Customers already listed are skipped, and those just added join the comparison: with 5 and 8
    // listed, choosing 8, 9 and 9 adds 9 once.
    if (std::find(listados.begin(), listados.end(), c) != listados.end()) continue;
    adicionarCliente(c);
    listados.push_back(c);
  }
}

void TfrmFaturamento::actgerarfaturamentoExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  TFaturamento f;
  if (!f.Carregar(cd)) return;
  const db::Params p = {{"e", session().cdempresa()}, {"f", cd}};
  // The count is taken from the database, not from the grid, so products typed but not saved do
  // not count.
  if (TGetSQL::getInt("select count(*) from itfatproduto where cdempresa=:e and cdfaturamento=:f", p) == 0)
    throw core::ValidationError(
        "Inserção de Produto obrigatório para gerar faturamento.\rInsira algum produto para poder continuar.");
  // Only a type that bills the listed customers needs them; the others bill
  // the customers of type 3.
  if (f.tpfaturamento.bocliente == "S" &&
      TGetSQL::getInt("select count(*) from itfatcliente where cdempresa=:e and cdfaturamento=:f", p) == 0)
    throw core::ValidationError(
        "Inserção de Cliente obrigatório para gerar faturamento.\rInsira algum Cliente para poder continuar.");
  // The same generator serves the runs billed from orders and those billed from the product list;
  // the checks before it are what differ.
  if (!TGerarFaturamento::GerarFaturamento(cd)) throw core::ValidationError("Não foi possível gerar as notas fiscais.");
  session().interaction().inform("Notas fiscais geradas com sucesso.");
  Abrir(cd);
  mostrarPagina("Nota Fiscal");
}

void TfrmFaturamento::actexcluirsaidaselecionadoExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0 || qrysaida_->isEmpty()) return;
  const std::vector<std::int64_t> notas = selecionados("grdsaida", *qrysaida_, "cdsaida");
  // Without marked rows nothing happens: the current row is not taken in its place, as this is a
  // deletion.
  if (notas.empty()) return;
  if (!session().interaction().confirm("Deseja excluir as notas fiscais selecionadas que não foram enviadas?")) return;
  // The list restricts the deletion to these invoices; called without it, as in
  // actexcluirsaidaExecute, the function covers the run.
  const ExclusaoSaidas r = excluirsaida(cd, &notas);
  session().interaction().inform(r.mensagem());
  Abrir(cd);
}

void TfrmFaturamento::actImprimirBoletasExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  // An empty list and route 0 ask for the slips of the whole run.
  reports::TfrmPrint::print(643, whereBoleto(cd, {}, 0));
}

void TfrmFaturamento::actImprimirSelecaoBoletasExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0 || qryduplicata_->isEmpty()) return;
  std::string lista;
  for (std::int64_t d : selecionados("grdduplicata", *qryduplicata_, "cdduplicata"))
    lista += (lista.empty() ? "" : ", ") + core::formatInt(d);
  // This stop is essential: an empty list would reach whereBoleto as "no restriction" and print
  // the whole run.
  if (lista.empty()) return;
  reports::TfrmPrint::print(643, whereBoleto(cd, lista, 0));
}

void TfrmFaturamento::actimprimirboletorotaExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  TFaturamento f;
  if (!f.Carregar(cd)) return;
  // The route belongs to the billing type, which is read afresh here; registroMudou releases the
  // action only for types that have one.
  reports::TfrmPrint::print(643, whereBoleto(cd, {}, f.tpfaturamento.cdrota));
}

void TfrmFaturamento::actimprimirfaturaExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0 || qryduplicata_->isEmpty()) return;
  std::int32_t setboleto = 0;
  // Just the marked receivables are printed, with no fallback to the current row. faturas throws
  // if one lacks a slip setting or if the settings differ, so printing starts with a single valid
  // setting.
  finance::TduplicataList lista = faturas(selecionados("grdduplicata", *qryduplicata_, "cdduplicata"), setboleto);
  if (lista.empty()) return;
  finance::TBoletoDuplicatas::ImprimirBoletoZazi(lista, setboleto, "dsboletofatura");
}

void TfrmFaturamento::actverificacaocontratoExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  // The run's code, and the session's company as the second condition.
  reports::TParamReport p;
  // The object is initialised before its fields are set, so that the ones not mentioned here hold
  // the defaults.
  p.inicializar();
  p.cdreport = 516;
  p.sqlwhere = core::formatInt(cd);
  p.sqlwhere2 = core::formatInt(persistence::session().cdempresa());
  reports::TfrmPrint::print(p);
}

void TfrmFaturamento::actemailboletoExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  messaging::TEventoEmail evento;
  if (!eventoDoTipo(cd, evento)) return;
  // The row under the cursor supplies the receivable, the customer and the texts, so an empty list
  // has nothing to send.
  if (qryduplicata_->isEmpty()) return;
  db::Query& d = *qryduplicata_;
  reports::TParamReport p;
  p.inicializar();
  p.cdreport = 643;
  p.sqlwhere = WhereBoletoDuplicata(cd, static_cast<std::int32_t>(d.field("cdduplicata").asInt64()));
  // This differs from the "emaildireto" of the batch form, and the preview is not switched off
  // here.
  p.dssaida = "email";
  p.email = masterdata::TModelCliente::getListaEmailBoleto(d.field("cdcliente").asInt64());
  p.listaemail = evento.emailcopia;
  p.dstitulo = messaging::TModelEventoEmail::TratarTitulo(evento.dstitulo, d);
  p.dsassunto = messaging::TModelEventoEmail::TratarAssunto(evento.dsassunto, d);
  p.nomepdf = "Boleto " + d.field("nuduplicata").asString();
  reports::TfrmPrint::print(p);
}

// The marked receivables, or the current one when none is marked, so that the e-mail action also
// works on a row that was merely clicked.
std::vector<std::int64_t> TfrmFaturamento::duplicatasEscolhidas() const {
  std::vector<std::int64_t> codigos = selecionados("grdduplicata", *qryduplicata_, "cdduplicata");
  if (codigos.empty() && qryduplicata_->active() && !qryduplicata_->isEmpty() &&
      !qryduplicata_->field("cdduplicata").isNull())
    codigos.push_back(qryduplicata_->field("cdduplicata").asInt64());
  return codigos;
}

void TfrmFaturamento::actemailfaturaExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0) return;
  messaging::TEventoEmail evento;
  if (!eventoDoTipo(cd, evento)) return;
  if (qryduplicata_->isEmpty()) return;
  // Everything is checked before the first e-mail is composed.
  std::int32_t setboleto = 0;
  finance::TduplicataList lista = faturas(duplicatasEscolhidas(), setboleto);
  // The loop moves the cursor to each receivable in turn; the guard returns it to the person's row
  // even if a sending throws.
  db::DatasetPositionGuard volta(*qryduplicata_);
  for (auto& d : lista) {
    // The receivable's row fills the event's placeholders.
    if (!qryduplicata_->locate("cdduplicata", core::Value(std::int64_t{d->cdduplicata}))) continue;
    // The query itself is passed as the source of the texts, so it has to stand on this
    // receivable's row. The addresses are read per customer, not taken from the grid.
    finance::TControllerDuplicata::EnviarFatura(d->cdduplicata, setboleto,
                                                {evento.dstitulo, evento.dsassunto, evento.emailcopia},
                                                *qryduplicata_, false,
                                                masterdata::TModelCliente::getListaEmailBoleto(d->cdcliente));
  }
}

void TfrmFaturamento::actemailfaturatodosExecute() { EnviarEmailDuplicatas(3); }

void TfrmFaturamento::actemailnfsefaturaExecute() {
  const std::int32_t cd = codigoAberto();
  if (cd == 0 || qryduplicata_->isEmpty()) return;
  messaging::TEventoEmail evento;
  if (!eventoDoTipo(cd, evento)) return;
  TFaturamentoEmailDuplicataList lista;
  const std::vector<std::int64_t> escolhidas = selecionados("grdduplicata", *qryduplicata_, "cdduplicata");
  if (!escolhidas.empty()) lista = ListarEmailNFSeDuplicatas(cd, escolhidas);
  // The whole run is used when nothing is marked, and also when none of the marked receivables
  // qualifies.
  if (lista.empty()) lista = ListarEmailNFSeDuplicatas(cd, {});
  if (lista.empty()) throw core::ValidationError("Nenhum cliente está configurado o boleto.");
  // Kind 2 makes the form send the NFS-e with the invoice and slip. Its result is not used, so no
  // closing message follows.
  Tfrmfaturamentoenvioemail::Enviar(2, lista, "dsboletofatura", evento);
}

}  // namespace orvane::services::view
