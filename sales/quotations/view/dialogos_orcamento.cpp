/*
 * Runs the modal dialogs that work on a quotation: declining it with reasons, finding other items
 * with the same drawing, listing a product's purchases, and turning the quotation into an order or
 * a production requisition. Each entry function builds its dialog on the stack and runs it through
 * executarDialogo. Decline edits stay in cached datasets until aplicar writes them together with
 * the status change; the two lookups only read. The order dialog works on the rows held by dados_
 * and, once accepted, GerarPedido passes the chosen items to the sales-order form or to an
 * installed callback.
 */
#include "sales/quotations/view/dialogos_orcamento.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdio>
#include <tuple>

#include "session/classe/abertura.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/registro.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/orders/view/pedido.h"
#include "sales/quotations/controller/gerarpedido.h"
#include "sales/quotations/model/orcamento.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using persistence::TGetSQL;

// ---------------------------------------------------------------- decline

Tfrmdlgdeclinarorcamento::Tfrmdlgdeclinarorcamento(std::int32_t cdorcamento, bool editar, QWidget* parent)
    : QDialog(parent), fcdorcamento_(cdorcamento), editar_(editar) {
  setObjectName("frmdlgdeclinarorcamento");
  setWindowTitle(QString::fromUtf8("Declinar Orçamento"));
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM DECLINARORCAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDORCAMENTO=:CDORCAMENTO");
  qry_->setUpdateTable("declinarorcamento");
  // With cached updates a post changes only the copy in memory. Cancelling the dialog therefore
  // leaves both tables untouched, and aplicar is the one place that sends the changes to the
  // database.
  qry_->setCachedUpdates(true);
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql(
      "SELECT I.*, T.NMTPDECLINARORCAMENTO FROM ITDECLINARORCAMENTO I LEFT JOIN TPDECLINARORCAMENTO T ON "
      "T.CDEMPRESA=I.CDEMPRESA AND T.CDTPDECLINARORCAMENTO=I.CDTPDECLINARORCAMENTO WHERE I.CDEMPRESA=:CDEMPRESA AND "
      "I.CDORCAMENTO=:CDORCAMENTO ORDER BY I.CDITDECLINARORCAMENTO");
  // The joined reason name serves the grid only; the changes are written to itdeclinarorcamento
  // alone.
  qrydetail_->setUpdateTable("itdeclinarorcamento");
  qrydetail_->setCachedUpdates(true);
  // The audit hook has to be in place before the first append below, because the rows created on
  // opening go through post and need their audit columns as much as those edited by hand.
  for (db::Query* q : {qry_.get(), qrydetail_.get()}) {
    q->setParam("CDEMPRESA", session().cdempresa());
    q->setParam("CDORCAMENTO", std::int64_t{cdorcamento});
    q->beforePost = [](db::Dataset& d) { persistence::AtribuirAuditoriaDataSet(d); };
    q->open();
  }
  // The first time a quotation is opened for declining, it gets a header and one reason row per
  // active type, each answered 'S'. With three active types the grid starts with three rows. Once
  // a header exists this block is skipped and the stored answers are shown as they are; view mode
  // creates nothing.
  if (editar_ && qry_->isEmpty()) {
    qry_->append();
    qry_->field("cdempresa").setInt64(session().cdempresa());
    qry_->field("cdorcamento").setInt64(cdorcamento);
    qry_->field("dtemissao").setDate(app::TXDataHora::DtBanco());
    qry_->post();
    db::Query t(con);
    t.setSql(
        "select cdtpdeclinarorcamento, nmtpdeclinarorcamento from tpdeclinarorcamento where cdempresa=:e and "
        "boativo='S'");
    t.setParam("e", session().cdempresa());
    t.open();
    for (t.first(); !t.eof(); t.next()) {
      qrydetail_->append();
      qrydetail_->field("cdempresa").setInt64(session().cdempresa());
      // The row codes are drawn while the dialog opens, not when OK is pressed.
      qrydetail_->field("cditdeclinarorcamento").setInt64(persistence::TGerar::GerarCodigo("itdeclinarorcamento"));
      qrydetail_->field("cdorcamento").setInt64(cdorcamento);
      qrydetail_->field("cdtpdeclinarorcamento").setInt64(t.field("cdtpdeclinarorcamento").asInt64());
      // The name comes from a join that does not run for a row appended in memory, so it is copied
      // by hand; without it the reason column would stay blank for the new rows.
      qrydetail_->field("nmtpdeclinarorcamento").setString(t.field("nmtpdeclinarorcamento").asString());
      qrydetail_->field("boresposta").setString("S");
      qrydetail_->post();
    }
  }
  auto* l = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  using namespace ui::view::registro;
  QWidget* data = dataEdit(*qry_, "dtemissao", this);
  data->setObjectName("edtdtemissao");
  topo->addWidget(new QLabel("Data", this), 0, 0);
  topo->addWidget(data, 0, 1);
  QWidget* obs = memo(*qry_, "dsobservacao", this);
  obs->setObjectName("memdsobservacao");
  topo->addWidget(new QLabel(QString::fromUtf8("Observação"), this), 1, 0);
  topo->addWidget(obs, 1, 1);
  l->addLayout(topo);
  auto* g = new widgets::DataGrid(*qrydetail_, this);
  g->setObjectName("grdmotivo");
  g->setColumns({coluna("nmtpdeclinarorcamento", "Motivo", true), coluna("boresposta", "Resposta")});
  // View mode locks the grid here and the two header editors further down; the OK button stays,
  // but Declinar then writes nothing.
  g->setReadOnly(!editar_);
  l->addWidget(g, 1);
  l->addWidget(ui::view::Navegador(*g, this, "grdmotivonav"));
  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton("&OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  QPushButton* cancelar = botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  // A row still being edited is not yet in the cache, so both datasets are posted before the
  // dialog closes. Leaving this out would lose the last cell typed. Nothing reaches the database
  // here: accept only ends the dialog, and Declinar then calls aplicar.
  connect(ok, &QPushButton::clicked, this, [this] {
    for (db::Query* q : {qrydetail_.get(), qry_.get()})
      if (q->editing()) q->post();
    accept();
  });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(botoes);
  data->setEnabled(editar_);
  obs->setEnabled(editar_);
}

// Defined where db::Query is a complete type, which unique_ptr needs in order to delete it.
Tfrmdlgdeclinarorcamento::~Tfrmdlgdeclinarorcamento() = default;

// Stores the decline data and moves the quotation to status `cdstorcamento`. Returns false when
// the quotation cannot be read or the write fails. It reads the cached datasets of this dialog, so
// it must run after OK has posted them and while the dialog object still exists.
bool Tfrmdlgdeclinarorcamento::aplicar(std::int32_t cdstorcamento) {
  TOrcamento o;
  if (!o.Select(session().cdempresa(), fcdorcamento_)) return false;
  // The type must be loaded before the justification is worked out, since the type decides whether
  // one is asked for.
  o.LerTipo();
  // The observation is the justification of the new status; a type that
  // wants status changes justified asks for one when it is empty.
  const std::string obs = TModelOrcamento::JustificativaMudancaStatus(
      o, qry_->isEmpty() || qry_->field("dsobservacao").isNull() ? std::string()
                                                                  : qry_->field("dsobservacao").asString());
  // Any question to the user has been answered by now, so the transaction does not stay open
  // waiting for a person.
  try {
    // The cached header and reasons share one transaction with the status update and the history
    // row. An exception in any of them undoes all, so the status cannot change without its reasons
    // and history.
    db::applyUpdates(session().confire(), {qry_.get(), qrydetail_.get()}, [&](db::Transaction& tr) {
      // The new status is an update of the quotation: its audit columns say who changed it and when.
      const db::Params p{{"e", session().cdempresa()}, {"c", fcdorcamento_}, {"s", cdstorcamento},
                         {"u", session().cdusuario()}, {"m", session().cdcomputador()}};
      tr.execute(
          "update orcamento set cdstorcamento=:s, cdusuarioa=:u, cdcomputadora=:m, tsalteracao=current_timestamp "
          "where cdempresa=:e and cdorcamento=:c",
          p);
      // The history keeps one row per status change with its own justification, while orcamento
      // holds only the current status. The code is generated on `tr`, the same transaction as the
      // insert.
      tr.execute(
          "insert into hstorcamento (cdempresa, cdhstorcamento, cdorcamento, cdstorcamento, cdusuario, cdcomputador, "
          "tshistorico, dsjustificativa) values (:e, :h, :c, :s, :u, :m, current_timestamp, :j)",
          {{"e", session().cdempresa()},
           {"h", persistence::TGerar::GerarCodigo(tr, "hstorcamento")},
           {"c", fcdorcamento_},
           {"s", cdstorcamento},
           {"u", session().cdusuario()},
           {"m", session().cdcomputador()},
           {"j", obs}});
    });
  } catch (const std::exception& e) {
    // Declinar has already closed the dialog at this point, so the failure is reported in a
    // message and the caller just sees false.
    session().interaction().ask(core::MessageKind::Error, persistence::MensagemErro(e), core::ButtonOk);
    return false;
  }
  return true;
}

// True only when the dialog was open for editing, was accepted and aplicar wrote everything. In
// view mode the result is false whichever button closes it.
bool Tfrmdlgdeclinarorcamento::Declinar(std::int32_t cdorcamento, std::int32_t cdstorcamento, bool editar) {
  Tfrmdlgdeclinarorcamento d(cdorcamento, editar);
  if (ui::view::executarDialogo(d) != QDialog::Accepted || !editar) return false;
  return d.aplicar(cdstorcamento);
}

// ---------------------------------------------------------------- drawing and purchases

Tfrmdlgdesenhoorcamento::Tfrmdlgdesenhoorcamento(std::int32_t cditorcamento, const std::string& dsdesenho, bool copiar,
                                                 QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmdlgdesenhoorcamento");
  setWindowTitle(QString::fromStdString("Desenho " + dsdesenho));
  db::Connection& con = session().confire();
  qrydetail_ = std::make_unique<db::Query>(con);
  // Finds the company's other items whose drawing text is equal to `dsdesenho`; the item the
  // search starts from is left out. Product, unit, shape and the rest are left joins, so an item
  // without one of them is still listed with blank columns. The quotation's own NUCOTACAO gets an
  // alias to keep it apart from the item's column of that name, which is the one the grid shows.
  qrydetail_->setSql(
      "SELECT I.*, O.DTEMISSAO, O.NUCOTACAO NUCOTACAOORCAMENTO, P.NMPRODUTO, P.CDALTERNATIVO, P.NUCLFISCAL, "
      "P.CDFORMA, F.NMFORMA, G.NMTPGRADEVALOR, U.NMUNIDADE, T.BOSERVICO FROM ITORCAMENTO I "
      "INNER JOIN ORCAMENTO O ON O.CDEMPRESA=I.CDEMPRESA AND O.CDORCAMENTO=I.CDORCAMENTO LEFT JOIN PRODUTO P ON "
      "P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND "
      "U.CDUNIDADE=P.CDUNIDADE LEFT JOIN FORMA F ON F.CDFORMA=P.CDFORMA LEFT JOIN TPGRADEVALOR G ON "
      "G.CDEMPRESA=I.CDEMPRESA AND G.CDTPGRADEVALOR=I.CDTPGRADEVALOR LEFT JOIN TPPRODUTO T ON "
      "T.CDEMPRESA=P.CDEMPRESA AND T.CDTPPRODUTO=P.CDTPPRODUTO WHERE I.CDEMPRESA=:CDEMPRESA AND I.DSDESENHO=:DSDESENHO AND "
      "I.CDITORCAMENTO<>:CDITORCAMENTO ORDER BY I.CDORCAMENTO, I.NUSEQUENCIA");
  qrydetail_->setParam("CDEMPRESA", session().cdempresa());
  qrydetail_->setParam("DSDESENHO", dsdesenho);
  qrydetail_->setParam("CDITORCAMENTO", std::int64_t{cditorcamento});
  // Builds a detail query of the item list. Its parameters are not set by hand: CDEMPRESA and
  // CDITORCAMENTO are named after fields of the master and follow its current row. Renaming either
  // side would break the link.
  auto sub = [&](const char* sql) {
    auto q = std::make_unique<db::Query>(con);
    q->setSql(sql);
    q->setMaster(qrydetail_.get());
    return q;
  };
  recurso_ = sub("SELECT * FROM ITORCAMENTORECURSO WHERE CDEMPRESA=:CDEMPRESA AND CDITORCAMENTO=:CDITORCAMENTO");
  material_ = sub(
      "SELECT M.*, P.NMPRODUTO, P.NUCLFISCAL FROM ITORCAMENTOMATERIAL M LEFT JOIN PRODUTO P ON P.CDEMPRESA=M.CDEMPRESA "
      "AND P.CDPRODUTO=M.CDPRODUTO WHERE M.CDEMPRESA=:CDEMPRESA AND M.CDITORCAMENTO=:CDITORCAMENTO");
  custo_ = sub(
      "SELECT C.*, P.NMPRODUTO FROM ITORCAMENTOCUSTO C LEFT JOIN PRODUTO P ON P.CDEMPRESA=C.CDEMPRESA AND "
      "P.CDPRODUTO=C.CDPRODUTO WHERE C.CDEMPRESA=:CDEMPRESA AND C.CDITORCAMENTO=:CDITORCAMENTO");
  // The master opens first so that the three details have a current item to take their parameters
  // from.
  qrydetail_->open();
  for (db::Query* q : {recurso_.get(), material_.get(), custo_.get()}) q->open();
  using ui::view::registro::coluna;
  using ui::view::registro::colunaValor;
  using ui::view::registro::colunaLista;
  auto* l = new QVBoxLayout(this);
  auto* g = new widgets::DataGrid(*qrydetail_, this);
  g->setObjectName("grditens");
  g->setReadOnly(true);
  g->setColumns({coluna("cdorcamento", "Orçamento"), coluna("dtemissao", "Emissão"), coluna("cddigitado", "Código"),
                 coluna("cdalternativo", "Alternativo"), coluna("nmproduto", "Produto"),
                 coluna("dtprventrega", "Previsão"), coluna("dsobservacao", "Observação"),
                 coluna("dsdesenho", "Desenho"), coluna("dsdesenhoposicao", "Posição"),
                 coluna("dsdesenhorevisao", "Revisão"), coluna("nucotacao", "Cotação"), coluna("nuitem", "Item"),
                 coluna("nmtpgradevalor", "Grade Valor"), coluna("nmforma", "Forma"), coluna("qtpeca", "Peças"),
                 coluna("qtitem", "Quantidade"), coluna("qtaprovado", "Aprovado"), coluna("vlunitario", "Unitário"),
                 coluna("vltotal", "Total"), coluna("vlfrete", "Frete"), coluna("vldesconto", "Desconto"),
                 colunaLista("cdtpicms", "Tipo ICMS", "tpicms"), colunaValor("alicms", "% ICMS"),
                 coluna("vlicms", "Vl ICMS"), colunaValor("almva", "% MVA"), colunaValor("alicmssubtrib", "% ICMS ST"),
                 coluna("vlicmssubtrib", "Vl ICMS ST"), colunaLista("cdtpipi", "Tipo IPI", "tpipi"),
                 colunaValor("alipi", "% IPI"), coluna("vlipi", "Vl IPI"), coluna("vltotalcipi", "Total c/ IPI"),
                 coluna("nuprazoentrega", "Prazo"), coluna("dtaprovacao", "Aprovação"),
                 coluna("nuclfiscal", "NCM")});
  l->addWidget(g, 1);
  l->addWidget(ui::view::Navegador(*g, this, "grditensnav"));
  auto* pg = new QTabWidget(this);
  // Adds one read-only tab on a detail query; since the queries are linked to the item grid, its
  // contents change with the selected item.
  auto aba = [pg](db::Query& q, const char* titulo, std::vector<widgets::Column> cols) {
    auto* w = new widgets::DataGrid(q, pg);
    w->setReadOnly(true);
    w->setColumns(std::move(cols));
    pg->addTab(w, QString::fromUtf8(titulo));
  };
  aba(*recurso_, "Recursos",
      {ui::view::registro::colunaLista("cdtpequipamento", "Equipamento", "tpequipamento"),
       coluna("qtpreparacao", "Qtd Preparação"), coluna("vlpreparacao", "Vl Preparação"),
       coluna("vltotalpreparacao", "Total Preparação"), coluna("qtoperacao", "Qtd Operação"),
       coluna("vloperacao", "Vl Operação"), coluna("vltotaloperacao", "Total Operação"),
       coluna("dsobservacao", "Observação")});
  // The columns for recoverable taxes hold a flag, so they are drawn as check boxes instead of
  // text.
  auto recupera = [](const char* campo) {
    widgets::Column c = coluna(campo, "Recupera");
    c.kind = widgets::ColumnKind::Check;
    return c;
  };
  aba(*material_, "Matéria-Prima",
      {coluna("cddigitado", "Código"), coluna("nmproduto", "Nome"), coluna("qtpeca", "Peças"),
       coluna("qtpesounitario", "Peso Unitário"), coluna("qtitem", "Quantidade"), coluna("vlunitario", "Valor"),
       coluna("vltotal", "Total"), coluna("dsposicao", "Posição"), coluna("nuclfiscal", "NCM"),
       colunaValor("alicms", "% ICMS"), coluna("vlicms", "Vl ICMS"), recupera("borecuperaicms"), colunaValor("alipi", "% IPI"),
       coluna("vlipi", "Vl IPI"), recupera("borecuperaipi"), colunaValor("alpis", "% PIS"), coluna("vlpis", "Vl PIS"),
       recupera("borecuperapis"), colunaValor("alcofins", "% COFINS"), coluna("vlcofins", "Vl COFINS"),
       recupera("borecuperacofins"), coluna("vlfrete", "Frete"), coluna("vlfinal", "Valor Final"),
       coluna("dsformula", "Medidas")});
  aba(*custo_, "Serviço Terceirizado",
      {coluna("cddigitado", "Código"), coluna("nmproduto", "Nome"), coluna("qtitem", "Quantidade"),
       coluna("vlunitario", "Valor"), coluna("vltotal", "Total")});
  l->addWidget(pg, 1);
  auto* botoes = new QDialogButtonBox(this);
  // Both captions have the accept role. With `copiar` the person can confirm or cancel; without it
  // there is only one button, and pressing it also ends the dialog as accepted.
  QPushButton* ok = botoes->addButton(copiar ? "&Ok" : "&Fechar", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  if (copiar) {
    QPushButton* c = botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
    c->setObjectName("btncancelar");
    connect(c, &QPushButton::clicked, this, &QDialog::reject);
  }
  l->addWidget(botoes);
}

Tfrmdlgdesenhoorcamento::~Tfrmdlgdesenhoorcamento() = default;

// The choice is simply the row the cursor is on, with no separate tick. Returns 0 when the query
// is closed or found no items, so 0 must be read as "nothing chosen".
std::int32_t Tfrmdlgdesenhoorcamento::escolhido() const {
  return qrydetail_->active() && !qrydetail_->isEmpty() ? qrydetail_->field("cditorcamento").asInteger() : 0;
}

// Returns the code of the selected item, or 0 after a cancel or an empty list. When `copiar` is
// false, "Fechar" still returns the current row's code, so a caller that only wants to show the
// drawing should ignore the result.
std::int32_t Tfrmdlgdesenhoorcamento::dlgdesenhoorcamento(std::int32_t cditorcamento, const std::string& dsdesenho,
                                                          bool copiar) {
  Tfrmdlgdesenhoorcamento d(cditorcamento, dsdesenho, copiar);
  return ui::view::executarDialogo(d) == QDialog::Accepted ? d.escolhido() : 0;
}

Tfrmdlgentradaproduto::Tfrmdlgentradaproduto(std::int64_t cdproduto, QWidget* parent) : QDialog(parent) {
  setObjectName("frmdlgentradaproduto");
  setWindowTitle("Compra Produto");
  qry_ = std::make_unique<db::Query>(session().confire());
  // Newest purchase first. The supplier is a left join, so a purchase without a matching supplier
  // still shows its price.
  qry_->setSql(
      "SELECT ENTRADA.NUENTRADA, ENTRADA.DTEMISSAO, FORNECEDOR.NMFORNECEDOR, ITENTRADA.VLUNITARIO FROM ITENTRADA "
      "INNER JOIN ENTRADA ON ENTRADA.CDEMPRESA=ITENTRADA.CDEMPRESA AND ENTRADA.CDENTRADA=ITENTRADA.CDENTRADA LEFT JOIN "
      "FORNECEDOR ON FORNECEDOR.CDEMPRESA=ENTRADA.CDEMPRESA AND FORNECEDOR.CDFORNECEDOR=ENTRADA.CDFORNECEDOR WHERE "
      "ITENTRADA.CDEMPRESA=:e AND ITENTRADA.CDPRODUTO=:p ORDER BY ENTRADA.DTEMISSAO DESC");
  qry_->setParam("e", session().cdempresa());
  qry_->setParam("p", cdproduto);
  qry_->open();
  using ui::view::registro::coluna;
  auto* l = new QVBoxLayout(this);
  auto* g = new widgets::DataGrid(*qry_, this);
  g->setObjectName("grdentrada");
  g->setReadOnly(true);
  g->setColumns({coluna("nuentrada", "Compra"), coluna("dtemissao", "Emissão"), coluna("nmfornecedor", "Fornecedor"),
                 coluna("vlunitario", "Valor Unitário")});
  l->addWidget(g, 1);
  l->addWidget(ui::view::Navegador(*g, this, "grdentradanav"));
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The standard Close button has the reject role, so `rejected` is the signal it raises.
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  l->addWidget(botoes);
}

Tfrmdlgentradaproduto::~Tfrmdlgentradaproduto() = default;

// Only shows the list; how the dialog was closed does not matter.
void Tfrmdlgentradaproduto::Executar(std::int64_t cdproduto) {
  Tfrmdlgentradaproduto d(cdproduto);
  ui::view::executarDialogo(d);
}

// ---------------------------------------------------------------- order from a quotation

TfrmdlgGerarPedido::TfrmdlgGerarPedido(QWidget* parent)
    : QDialog(parent), dados_(std::make_unique<TGerarPedidoOrcamento>()) {
  // The constructor only lays out widgets and connects them. The type list, the rows and the
  // suggested date come from preparar, which has to be called before the dialog is shown.
  setObjectName("frmdlggerarpedido");
  setWindowTitle("Gerar Pedido");
  auto* l = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  tipo_ = new QComboBox(this);
  tipo_->setObjectName("cbxtipo");
  nucotacao_ = new QLineEdit(this);
  nucotacao_->setObjectName("edtnucotacao");
  previsao_ = new QLineEdit(this);
  previsao_->setObjectName("edtdtprevisao");
  lblnucotacao_ = new QLabel("Ordem Compra", this);
  lblnucotacao_->setObjectName("lblnucotacao");
  topo->addWidget(new QLabel("Tipo", this), 0, 0);
  topo->addWidget(tipo_, 0, 1);
  topo->addWidget(lblnucotacao_, 0, 2);
  topo->addWidget(nucotacao_, 0, 3);
  topo->addWidget(new QLabel(QString::fromUtf8("Previsão"), this), 0, 4);
  topo->addWidget(previsao_, 0, 5);
  l->addLayout(topo);
  auto* barra = new QToolBar(this);
  barra->setObjectName("tlbselecao");
  for (auto [nome, texto, modo] : {std::tuple{"actselecionartudo", "Selecionar tudo", 'S'},
                                   std::tuple{"actinverterselecao", "Inverter seleção", 'I'},
                                   std::tuple{"actdesmarcartudo", "Desmarcar tudo", 'N'}}) {
    QAction* a = barra->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    // A plain copy for the lambda to capture, since structured bindings cannot be captured before
    // C++20. It also gives each action its own mode: 'S' marks all rows, 'I' inverts the marks and
    // 'N' clears them.
    const char m = modo;
    connect(a, &QAction::triggered, this, [this, m] { ui::view::acao(this, [this, m] { dados_->Selecionar(m); }); });
  }
  l->addWidget(barra);
  // The grid edits the dataset of dados_ directly, so the ticks and quantities are already there
  // when Confirmar runs and need not be copied on OK.
  grd_ = new widgets::DataGrid(dados_->mtb, this);
  grd_->setObjectName("grd");
  using ui::view::registro::coluna;
  grd_->setColumns({coluna("boativar", " "), coluna("cddigitado", "Código", true), coluna("nmproduto", "Produto", true),
                    coluna("qtitem", "Quantidade"), coluna("dtprventrega", "Data de Previsão"),
                    coluna("dsdesenho", "Desenho", true), coluna("dsdesenhoposicao", "Posição desenho", true)});
  l->addWidget(grd_, 1);
  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton("&OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  QPushButton* cancelar = botoes->addButton("Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  // btnokClick throws again after placing the focus, so it must run inside acao and not be
  // connected directly to the button.
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(botoes);
  connect(tipo_, &QComboBox::currentIndexChanged, this, [this] { ui::view::acao(this, [this] { tipoMudou(); }); });
  connect(previsao_, &QLineEdit::editingFinished, this, [this] { ui::view::acao(this, [this] { previsaoMudou(); }); });
  // Rows cannot be added; deleting the last one is refused.
  ui::view::registro::aoEvento(grd_, [this](QEvent* e) {
    // Returning true consumes the event before the grid sees it; false lets the grid handle it as
    // usual.
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Insert || k->key() == Qt::Key_Down) return k->key() == Qt::Key_Insert;
    // Only Ctrl+Delete removes a row, and it goes through dados_ so that its rule on the last row
    // applies. Delete without Ctrl falls through to the grid.
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      ui::view::acao(this, [this] { dados_->ExcluirLinha(); });
      return true;
    }
    return false;
  });
}

// Defined where TGerarPedidoOrcamento is a complete type, as the unique_ptr holding it requires.
TfrmdlgGerarPedido::~TfrmdlgGerarPedido() = default;

// Returns the type code stored as item data, not the position in the list; 0 means that nothing is
// selected.
std::int32_t TfrmdlgGerarPedido::tipoEscolhido() const {
  return tipo_->currentIndex() < 0 ? 0 : tipo_->currentData().toInt();
}

// Fills the dialog for one quotation. `tabela` is the target table and becomes part of the SQL
// text, so it must be a bare table name such as "pedido". `posicao` and `desenho` decide whether
// the two drawing columns are shown.
void TfrmdlgGerarPedido::preparar(const std::string& tabela, std::int32_t cdorcamento, bool posicao, bool desenho) {
  // A result other than 0 is the code of the one type to be used; it is selected and locked
  // further down.
  const std::int32_t unico = dados_->Preparar(tabela, cdorcamento);
  // All names in the query derive from this prefix: "pedido" gives table tppedido with columns
  // cdtppedido and nmtppedido.
  const std::string tp = "tp" + tabela;
  // Adding the first item to an empty combo box selects it and emits currentIndexChanged, which
  // would run tipoMudou for a type nobody chose. The blocker lasts until the end of this method.
  QSignalBlocker b(tipo_);
  tipo_->clear();
  db::Query t(session().confire());
  // For orders only the types marked for quotations are offered; other targets list every type of
  // the company. The code is field 0 and the name field 1, the order the loop below relies on.
  t.setSql("select cd" + tp + ", nm" + tp + " from " + tp + " where cdempresa=:e" +
           (tabela == "pedido" ? " and boorcamento='S'" : "") + " order by nm" + tp);
  t.setParam("e", session().cdempresa());
  t.open();
  for (t.first(); !t.eof(); t.next())
    tipo_->addItem(QString::fromStdString(t.field(1).asString()), static_cast<int>(t.field(0).asInt64()));
  // Starts with no type selected, so tipoEscolhido gives 0 until the person picks one.
  tipo_->setCurrentIndex(-1);
  if (!dados_->forcamento.dtprventrega.isEmpty()) {
    const core::CivilDateTime c = dados_->forcamento.dtprventrega.civil();
    char b2[16];
    // Day and month are padded to two digits: day 7 of month 3 starts as "07/03/". The full text
    // takes ten characters plus the terminator, which fits the buffer. Setting the text does not
    // emit editingFinished, so previsaoMudou does not run here.
    std::snprintf(b2, sizeof b2, "%02d/%02d/%04d", c.day, c.month, c.year);
    previsao_->setText(b2);
  }
  // Any target other than an order has no purchase-order number, so its field and label are hidden
  // for good; tipoMudou changes their visibility for "pedido" only.
  if (tabela != "pedido") {
    nucotacao_->hide();
    lblnucotacao_->hide();
    setWindowTitle(QString::fromUtf8("Gerar Requisição de Produção"));
  }
  if (unico != 0) {
    tipo_->setCurrentIndex(tipo_->findData(unico));
    // Called by hand because the combo box signals are still blocked; otherwise the rules of the
    // fixed type would not be applied.
    tipoMudou();
    tipo_->setEnabled(false);
  }
  grd_->setColumnVisible("dsdesenho", desenho);
  grd_->setColumnVisible("dsdesenhoposicao", posicao);
}

// Tells dados_ about the new type and adapts the screen to its answer. With no type selected it
// leaves everything as it was. MudarTipo runs for every target, but only an order shows or hides
// the purchase-order field and the date column.
void TfrmdlgGerarPedido::tipoMudou() {
  const std::int32_t cd = tipoEscolhido();
  if (cd == 0) return;
  const TGerarPedidoOrcamento::Tela t = dados_->MudarTipo(cd);
  if (dados_->ftbl == "pedido") {
    nucotacao_->setVisible(t.ordemCompra);
    lblnucotacao_->setVisible(t.ordemCompra);
    grd_->setColumnVisible("dtprventrega", t.dataPrevisao);
  }
}

// Runs when editing ends, on Enter or on leaving the field, so dados_ is not handed a half-typed
// date at each key.
void TfrmdlgGerarPedido::previsaoMudou() { dados_->Previsao(previsao_->text().toStdString()); }

// Closes the dialog only if Confirmar accepts the data. An exception skips accept, so the dialog
// stays open with everything typed.
void TfrmdlgGerarPedido::btnokClick() {
  try {
    dados_->Confirmar(tipoEscolhido(), nucotacao_->text().toStdString());
  } catch (const core::ValidationError& e) {
    // The field names in the error are the object names given to these widgets in the constructor;
    // renaming one side alone would stop the focus from moving. The error is then thrown on for
    // acao to deal with.
    if (e.field() == "cbxtipo") tipo_->setFocus();
    else if (e.field() == "edtnucotacao") nucotacao_->setFocus();
    throw;
  }
  accept();
}

namespace {
// Holds the installed callback. As a local static it is created on first use, so it can be
// installed during start-up whatever the order in which other statics are initialised.
TfrmdlgGerarPedido::NovaRequisicao& novaRequisicao() {
  static TfrmdlgGerarPedido::NovaRequisicao n;
  return n;
}
}  // namespace

// Takes the function that opens a new production requisition, replacing any installed earlier. It
// must be called before GerarPedido is used for "requisicaoproducao".
void TfrmdlgGerarPedido::instalarRequisicaoProducao(NovaRequisicao nova) { novaRequisicao() = std::move(nova); }

// Runs the dialog and passes its result on. False means that it was cancelled or that there was
// nowhere to send the items. For a target other than "requisicaoproducao" or "pedido", true only
// says that the dialog was accepted.
bool TfrmdlgGerarPedido::GerarPedido(const std::string& tabela, std::int32_t cdorcamento, bool posicao, bool desenho,
                                     QWidget* origem) {
  TfrmdlgGerarPedido d;
  d.preparar(tabela, cdorcamento, posicao, desenho);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  if (tabela == "requisicaoproducao") {
    // With no callback installed the function returns false even though the person pressed OK.
    // Otherwise the callback gets the chosen items, and true means that it was called, not that a
    // requisition was saved.
    if (!novaRequisicao()) return false;
    novaRequisicao()(origem, cdorcamento, d.dados_->fitorcamento,
                     TGerarPedidoOrcamento::DataPrevisao(d.previsao_->text().toStdString()), d.tipoEscolhido());
    return true;
  }
  if (tabela != "pedido") return true;
  // The sales-order form, brought forward by the main window, builds and
  // saves the order from the chosen items.
  // When the person stays on the current form (or the action is off) no
  // order is made, not even in an order form left open behind it.
  auto* janela = origem ? dynamic_cast<app::JanelaPrincipal*>(origem->window()) : nullptr;
  // Without `origem`, or when its window is not the main window, `janela` is null and this step is
  // skipped; the order form must then already be active.
  if (janela && !janela->executarAcao("actPedido")) return false;
  // Asked only after the action has run, since that is what brings the form forward. No active
  // form means no order and a false result.
  TfrmPedido* pedido = TfrmPedido::ativo();
  if (!pedido) return false;
  const core::Date previsao = TGerarPedidoOrcamento::DataPrevisao(d.previsao_->text().toStdString());
  // The items, date and type are read from `d`, which is closed but still alive here. The
  // purchase-order number is passed in upper case: "oc-12a" becomes "OC-12A".
  pedido->regras().NovoOrcamento(cdorcamento, d.dados_->fitorcamento, previsao, d.tipoEscolhido(),
                                 core::upperLatin(d.nucotacao_->text().toStdString()));
  return true;
}

}  // namespace orvane::sales::view
