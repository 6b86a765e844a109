/*
 * Builds the contract window and its rules over four chained queries: the contract, its items, its
 * negotiations and the instalments of the current negotiation. Opening a contract reopens the
 * other three and then applies the contract type, which decides which pages, fields and actions
 * are shown. Validators check the typed codes and fill in the matching names. Saving posts the
 * pending items and the contract, hands both to the controller and opens the stored record again.
 * Negotiations and instalments are only displayed here, and a dialog creates them.
 */
#include "services/contracts/view/contrato.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "session/classe/abertura.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "services/contracts/model/contrato.h"
#include "services/contracts/orm/contrato.h"
#include "services/contracts/view/dialogo_calculoprestacao.h"
#include "services/contracts/view/dialogo_negociacao.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {
// Group name shared by the handlers that compute an item's total and by the pause that keeps them
// from running while the total is written.
const char* kValores = "valores";

// Refuses a code that has no row. It always throws, so a caller may go on after it as if the row
// exists; campo is the object name of the control the error belongs to.
[[noreturn]] void inexistente(const db::Field& f, const char* tabela, const char* campo) {
  throw core::ValidationError(
      "Código " + f.asString() + " inexistente na tabela " + app::TXStr::Maiuscula(tabela), campo);
}
}  // namespace

// Holds the window that counts as the active one. The constructor fills it only when it is null
// and the destructor clears it only for the same window, so a second window never replaces or
// clears the first.
TfrmContrato*& TfrmContrato::ativo() {
  static TfrmContrato* f = nullptr;
  return f;
}

// The order of the steps matters: the queries exist before the controls bound to them, and the
// controller exists before the handlers that call it or wrap the ones already set.
TfrmContrato::TfrmContrato(QWidget* owner) : RecordFormWindow(owner, "frmcontrato", "Contrato") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // The names come through LEFT JOINs, so a contract without a customer or with an empty product
  // code still opens, with a null name. PRODUTO is joined three times, hence the aliases that keep
  // the three product names apart.
  qry_->setSql(
      "SELECT C.*, CL.NMCLIENTE, P.NMPRODUTO, PE.NMPRODUTO AS NMPRODUTOEXCEDENTE, PC.NMPRODUTO AS NMPRODUTOCARENCIA "
      "FROM CONTRATO C LEFT JOIN CLIENTE CL ON CL.CDEMPRESA=C.CDEMPRESA AND CL.CDCLIENTE=C.CDCLIENTE "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=C.CDEMPRESA AND P.CDPRODUTO=C.CDPRODUTO "
      "LEFT JOIN PRODUTO PE ON PE.CDEMPRESA=C.CDEMPRESA AND PE.CDPRODUTO=C.CDPRODUTOEXCEDENTE "
      "LEFT JOIN PRODUTO PC ON PC.CDEMPRESA=C.CDEMPRESA AND PC.CDPRODUTO=C.CDPRODUTOCARENCIA "
      "WHERE C.CDEMPRESA=:CDEMPRESA AND C.CDCONTRATO=:CDCONTRATO");
  // The select also returns columns of CLIENTE and PRODUTO; this names the one table that receives
  // the changes.
  qry_->setUpdateTable("contrato");
  qrydetail_ = std::make_unique<db::Query>(con);
  qrydetail_->setSql(
      "SELECT I.*, P.NMPRODUTO FROM ITCONTRATO I LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND "
      "P.CDPRODUTO=I.CDPRODUTO WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDCONTRATO=:CDCONTRATO ORDER BY I.CDITCONTRATO");
  qrydetail_->setUpdateTable("itcontrato", "cdempresa;cditcontrato");
  // No parameter is set by hand on the dependent queries. Their parameters bear the names of
  // columns in the master's row, so those names must stay equal.
  qrydetail_->setMaster(qry_.get());
  qrynegociacao_ = std::make_unique<db::Query>(con);
  qrynegociacao_->setSql(
      "SELECT * FROM ITCONTRATONEGOCIACAO WHERE CDEMPRESA=:CDEMPRESA AND CDCONTRATO=:CDCONTRATO ORDER BY "
      "CDITCONTRATONEGOCIACAO");
  qrynegociacao_->setMaster(qry_.get());
  qryparcela_ = std::make_unique<db::Query>(con);
  qryparcela_->setSql(
      "SELECT * FROM ITCONTRATOPARCELA WHERE CDEMPRESA=:CDEMPRESA AND "
      "CDITCONTRATONEGOCIACAO=:CDITCONTRATONEGOCIACAO ORDER BY NUPARCELA");
  // The master here is the negotiation, not the contract: the instalments shown are those of the
  // negotiation the upper grid stands on.
  qryparcela_->setMaster(qrynegociacao_.get());

  // ---- header
  const Cabecalho cab = criarCabecalho("Contrato");
  cab.lblcodigo->setText(QStringLiteral("Contrato"));
  // Puts a caption in the given column and its control in the next one, so each pair takes two.
  // The name, at column 2, has its control in column 3, which is the one that stretches further
  // down.
  auto rotulo = [&](const char* texto, QWidget* w, int linha, int coluna, int colunas = 1) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1, 1, colunas);
    widgets::installFocusColors(w);
    return l;
  };
  QWidget* nome = campo(*qry_, "nmcontrato", this, true);
  nome->setObjectName("edtnmcontrato");
  nome->setMinimumWidth(300);
  rotulo("Nome", nome, 1, 2);
  QWidget* tipo = lookup(*qry_, "cdtpcontrato", "tpcontrato", this, {}, "cbxcdtpcontrato");
  // A double click on "Tipo" opens the contract type (actabrirtpcontrato).
  rotulo("Tipo", tipo, 1, 4)->installEventFilter(this);
  // Status, issue and validity dates on one line under the name.
  auto* linha2 = new QWidget(this);
  auto* l2 = new QHBoxLayout(linha2);
  l2->setContentsMargins(0, 0, 0, 0);
  // The controls are created with the window as parent and move to the line's own widget here, so
  // that the line can lay them out.
  auto noLinha = [&](const char* texto, QWidget* w) {
    auto* l = new QLabel(QString::fromUtf8(texto), linha2);
    l->setBuddy(w);
    w->setParent(linha2);
    l2->addWidget(l);
    l2->addWidget(w);
    l2->addSpacing(12);
    widgets::installFocusColors(w);
  };
  QWidget* status = lookup(*qry_, "cdstcontrato", "stcontrato", this, {}, "cbxcdstcontrato");
  status->setMinimumWidth(180);
  noLinha("Status", status);
  noLinha("Emissão", dataEdit(*qry_, "dtemissao", this));
  inicio_ = dataEdit(*qry_, "dtinicio", this);
  inicio_->setObjectName("edtdtinicio");
  noLinha("Início", inicio_);
  final_ = dataEdit(*qry_, "dtfinal", this);
  final_->setObjectName("edtdtfinal");
  noLinha("Final", final_);
  l2->addStretch(1);
  // Spans columns 0 to 5, the last being the one that holds the control of the type.
  cab.grade->addWidget(linha2, 2, 0, 1, 6);
  cab.grade->setColumnStretch(3, 1);

  // ---- customer
  gbxcliente_ = new QGroupBox("Cliente", this);
  gbxcliente_->setObjectName("gbxcliente");
  {
    auto* g = new QGridLayout(gbxcliente_);
    QWidget* cd = codigoBusca(*qry_, "cdcliente", gbxcliente_, buscaTabela(*qry_, "cliente"));
    cd->setObjectName("edtcdcliente");
    auto* r = new QLabel(QString::fromUtf8("Código"), gbxcliente_);
    r->setBuddy(cd);
    // Display only: the validator of cdcliente fills it. That validator also looks this control up
    // by its object name to set the tooltip, so a new name must be changed there too.
    QWidget* nm = campo(*qry_, "nmcliente", gbxcliente_, false);
    nm->setObjectName("edtnmcliente");
    nm->setEnabled(false);
    g->addWidget(r, 0, 0);
    g->addWidget(cd, 0, 1);
    g->addWidget(nm, 0, 2);
    g->setColumnStretch(2, 1);
    widgets::installFocusColors(cd);
  }
  raiz()->addWidget(gbxcliente_);

  // ---- pages
  QTabWidget* pgc = criarPaginas();
  auto* pagProduto = new QWidget(pgc);
  auto* lp = new QVBoxLayout(pagProduto);
  {
    auto* valores = new QGroupBox("Valores", pagProduto);
    valores->setObjectName("gbxvalores");
    auto* g = new QGridLayout(valores);
    // Amounts as money ("1.234,50"), quantities with three decimals; typed as plain numbers.
    auto numero = [this](const char* nome, const char* mascara, QWidget* pai) {
      auto* e = new widgets::DbNumberEdit(*qry_, nome, pai);
      e->setMask(mascara);
      return e;
    };
    vlcontrato_ = numero("vlcontrato", "#,##0.00", valores);
    vlcontrato_->setObjectName("edtvlcontrato");
    auto par = [&](QGridLayout* gl, QWidget* dono, const char* texto, QWidget* w, int linha, int coluna) {
      auto* l = new QLabel(QString::fromUtf8(texto), dono);
      l->setBuddy(w);
      gl->addWidget(l, linha, coluna);
      gl->addWidget(w, linha, coluna + 1);
      widgets::installFocusColors(w);
    };
    par(g, valores, "Valor do Contrato", vlcontrato_, 0, 0);
    // The search goes through produto(), which writes the chosen code into the field, so the name
    // is left to the field's validator.
    QWidget* prod = codigoBusca(*qry_, "cdproduto", valores, [this] { produto("cdproduto", "nmproduto"); });
    prod->setObjectName("edtcdproduto");
    par(g, valores, "Produto do Contrato", prod, 1, 0);
    QWidget* nmprod = campo(*qry_, "nmproduto", valores, false);
    nmprod->setEnabled(false);
    g->addWidget(nmprod, 1, 2);
    // Kept in a member, like the other controls that aplicarTipo shows or hides by the contract
    // type.
    excedente_ = codigoBusca(*qry_, "cdprodutoexcedente", valores,
                             [this] { produto("cdprodutoexcedente", "nmprodutoexcedente"); });
    excedente_->setObjectName("edtcdprodutoexcedente");
    par(g, valores, "Produto excedente", excedente_, 2, 0);
    nmexcedente_ = campo(*qry_, "nmprodutoexcedente", valores, false);
    nmexcedente_->setObjectName("edtnmprodutoexcedente");
    nmexcedente_->setEnabled(false);
    g->addWidget(nmexcedente_, 2, 2);
    mensalidade_ = marca(*qry_, "bomensalidade", "Permanecer mensalidade", valores);
    mensalidade_->setObjectName("cbxbomensalidade");
    g->addWidget(mensalidade_, 3, 1, 1, 2);
    g->setColumnStretch(2, 1);

    auto* carencia = new QGroupBox("Carência", pagProduto);
    carencia->setObjectName("gbxcarencia");
    auto* gc = new QGridLayout(carencia);
    par(gc, carencia, "Nº de dias", campo(*qry_, "nudiascarencia", carencia), 0, 0);
    QWidget* pc = codigoBusca(*qry_, "cdprodutocarencia", carencia,
                              [this] { produto("cdprodutocarencia", "nmprodutocarencia"); });
    pc->setObjectName("edtcdprodutocarencia");
    par(gc, carencia, "Produto", pc, 1, 0);
    QWidget* nmpc = campo(*qry_, "nmprodutocarencia", carencia, false);
    nmpc->setEnabled(false);
    gc->addWidget(nmpc, 1, 2);
    par(gc, carencia, "Quantidade", numero("qtitemcarencia", "#,##0.000", carencia), 2, 0);
    gc->setColumnStretch(2, 1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(valores, 3);
    linha->addWidget(carencia, 2);
    lp->addLayout(linha);
  }
  // aplicarTipo refers to the pages by these captions, so a caption changed here must be changed
  // there as well.
  pgc->addTab(pagProduto, "Produto");

  auto* pagOs = new QWidget(pgc);
  {
    auto* g = new QGridLayout(pagOs);
    auto par = [&](const char* texto, QWidget* w, int linha) {
      auto* l = new QLabel(QString::fromUtf8(texto), pagOs);
      l->setBuddy(w);
      g->addWidget(l, linha, 0);
      g->addWidget(w, linha, 1);
      widgets::installFocusColors(w);
    };
    par("Nº Dias Preventiva", campo(*qry_, "nudiapreventiva", pagOs), 0);
    par("Qtd Horas Atendimento", campo(*qry_, "hratendimento", pagOs), 1);
    par("Qtd horas Resolução", campo(*qry_, "hrresolucao", pagOs), 2);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);
  }
  pgc->addTab(pagOs, "Ordem Serviço");

  auto* pagNeg = new QWidget(pgc);
  {
    auto* l = new QVBoxLayout(pagNeg);
    auto* spl = new QSplitter(Qt::Vertical, pagNeg);
    auto* grdneg = new widgets::DataGrid(*qrynegociacao_, spl);
    grdneg->setObjectName("grdnegociacao");
    grdneg->setInteraction(&session().interaction());
    // Negotiations come from the dialog opened by actnegociacaoExecute, not from typing in the
    // grid.
    grdneg->setReadOnly(true);
    grdneg->setColumns({coluna("nmitcontratonegociacao", "Negociação", true), coluna("dtemissao", "Emissão", true),
                        coluna("dttermino", "Término", true),
                        // "Tipo Correcao" and the items' "Valor Untiário" are captioned as they always were.
                        colunaLista("cdtpcorrecao", "Tipo Correcao", "tpcorrecao"),
                        colunaLista("cdperiodicidade", "Intermediária", "periodicidade"),
                        colunaValor("vlsaldo", "Saldo", true), coluna("nudia", "Dia Vencimento", true),
                        colunaValor("vlparcela", "Parcela", true), colunaValor("prjuro", "Juros", true),
                        coluna("nuparcelas", "Nº Parcelas", true), coluna("boativo", "Ativado", true)});
    {
      // Widths are set by position: 0 is the name, 1 and 2 the dates, 3 and 4 the lists, 5 the
      // balance and 7 the instalment amount. A column inserted above shifts these numbers.
      std::vector<widgets::Column> c = grdneg->columns();
      c[0].width = 200;
      c[1].width = c[2].width = 90;
      c[3].width = c[4].width = 130;
      c[5].width = c[7].width = 100;
      grdneg->setColumns(std::move(c));
    }
    auto* baixo = new QWidget(spl);
    auto* lb = new QVBoxLayout(baixo);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(new QLabel("Parcelas", baixo));
    auto* grdparc = new widgets::DataGrid(*qryparcela_, baixo);
    grdparc->setObjectName("grdparcela");
    grdparc->setInteraction(&session().interaction());
    grdparc->setReadOnly(true);
    std::vector<widgets::Column> cols = {
        coluna("nuparcela", "Nº Parcela", true),       coluna("dtparcela", "Data", true),
        colunaValor("vlparcela", "Valor Parcela", true), colunaValor("vlsaldo", "Saldo", true),
        coluna("vljuros", "Juros", true),              coluna("vljurosadicional", "Juros Adicional", true),
        colunaValor("vlsaldocorrigido", "Saldo Corrigido", true), coluna("vlamortizacao", "Amortização", true),
        colunaValor("vlsaldodevedor", "Saldo Devedor", true), colunaValor("prcorrecao", "% Correção", true),
        colunaValor("vlreajuste", "Valor Reajuste", true),
        colunaValor("vlsaldodevedorreajustado", "Saldo Devedor Reajustado", true)};
    // Positions 4, 5 and 7 are interest, additional interest and amortization, the columns where a
    // total over the instalments has a meaning. A sum of running balances, such as column 3 or 8,
    // would have none.
    for (int i : {4, 5, 7}) {
      cols[static_cast<std::size_t>(i)].footer = widgets::Summary::Sum;
      cols[static_cast<std::size_t>(i)].mask = "R$ ,0.00;-R$ ,0.00";
    }
    for (auto& c : cols) c.readOnly = true;
    cols[1].width = 90;
    for (int i : {2, 3, 4, 6, 7, 8, 10}) cols[static_cast<std::size_t>(i)].width = 105;
    cols[11].width = 190;  // "Saldo Devedor Reajustado" whole
    grdparc->setColumns(std::move(cols));
    grdparc->setFooterVisible(true);
    lb->addWidget(grdparc, 1);
    lb->addWidget(ui::view::Navegador(*grdparc, baixo, "navparcela"));
    // Extra height is shared one to two, in favour of the instalments.
    spl->setStretchFactor(0, 1);
    spl->setStretchFactor(1, 2);
    l->addWidget(spl, 1);
  }
  pgc->addTab(pagNeg, QString::fromUtf8("Negociação"));

  // ---- controller
  criarOpcoes({});
  ui::TRegistro& reg = criarControlador("contrato", "Contrato", "o", *qry_);
  reg.setControleNome("edtnmcontrato");
  // Gives a new contract its code and its starting values: type, issue date, new status and the
  // monthly fee flag off.
  qry_->onNewRecord = [this](db::Dataset& ds) {
    const std::int64_t tipo = controlador().get_tipo_tabela_minumo();
    // NewRecord works on a local copy of the pending code, and the value it leaves there goes back
    // to the controller, so the next insertion starts from the current state.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("contrato", "Contrato", "cd", &tela(), "edtcodigo", ds, pendente, "edtnmcontrato");
    controlador().codigoinsercao = pendente;
    ds.field("cdtpcontrato").setInt64(tipo);
    // The issue date follows the server's clock, so a workstation with a wrong date does not
    // affect it.
    ds.field("dtemissao").setDate(core::Date(session().serverTimestamp()));
    ds.field("cdstcontrato").setInt64(persistence::XRegistro::Codigo_status_novo("contrato"));
    ds.field("bomensalidade").setString("N");
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Opening with code -1 gives the queries their fields before a contract is chosen. Masters open
  // before the queries that depend on them: the contract first, the instalments last.
  qry_->setParam("CDCONTRATO", std::int64_t{-1});
  qry_->open();
  qrydetail_->open();
  qrynegociacao_->open();
  qryparcela_->open();
  // The contract and its items are saved as one set. The negotiation and instalment queries stay
  // out because the window does not change them.
  reg.setSchemaAdapter({qry_.get(), qrydetail_.get()});
  // Runs before the row goes away, so the code is kept in codigoExcluido_ for the deletion step
  // below, when the field can no longer be read. A single negotiation is enough to refuse the
  // deletion, and the count is taken from the database, not from the open grid.
  qry_->beforeDelete = [this](db::Dataset& ds) {
    codigoExcluido_ = ds.field("cdcontrato").asInt64();
    if (TGetSQL::getInt("select count(*) from itcontratonegociacao where cdempresa = :e and cdcontrato = :c",
                        {{"e", session().cdempresa()}, {"c", codigoExcluido_}}) > 0)
      throw core::ValidationError("Contrato possui negociação e não pode ser excluído.");
  };
  // The items are deleted through the transaction received here, not through a connection of its
  // own, so they share the fate of the rest of that transaction.
  reg.setPassoExclusao([this](db::Transaction& tr) {
    tr.execute("delete from itcontrato where cdempresa = :e and cdcontrato = :c",
               {{"e", session().cdempresa()}, {"c", codigoExcluido_}});
  });
  {
    // A handler may already be set on the query. It is kept and called first, since a plain
    // assignment would drop it.
    auto aberto = qry_->afterOpen;
    qry_->afterOpen = [this, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      // The instalments come last because they depend on the current negotiation, which is known
      // only after that query has been opened again.
      for (db::Query* q : {qrydetail_.get(), qrynegociacao_.get(), qryparcela_.get()}) {
        q->close();
        q->open();
      }
      // With no contract, or one without a type, the pages and fields stay as the previous
      // contract left them.
      if (!ds.isEmpty() && !ds.field("cdtpcontrato").isNull()) aplicarTipo(ds.field("cdtpcontrato").asInt64());
    };
  }
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };

  // ---- field rules
  qry_->onValidate("cdcliente", [this](db::Field& f) {
    // Clearing the code is allowed and clears the name too; zero counts as empty.
    if (f.isNull() || f.asInt64() == 0) {
      qry_->field("nmcliente").setNull();
      return;
    }
    const db::Params p{{"e", session().cdempresa()}, {"c", f.asInt64()}};
    if (TGetSQL::getInt("select count(*) from cliente where cdempresa = :e and cdcliente = :c", p) == 0)
      inexistente(f, "cliente", "edtcdcliente");
    // A customer without a status is not held back by one.
    const db::Params s{{"e", session().cdempresa()},
                       {"s", TGetSQL::getInt("select cdstcliente from cliente where cdempresa = :e and cdcliente = :c",
                                             p)}};
    // Refuses only when the status row exists and its flag is not "S". A status marked "N" or left
    // blank stops the customer, while a status code with no row in stcliente lets it pass.
    if (TGetSQL::getInt("select count(*) from stcliente where cdempresa = :e and cdstcliente = :s", s) > 0 &&
        TGetSQL::getStr("select bogerarinfo from stcliente where cdempresa = :e and cdstcliente = :s", s) != "S")
      throw core::ValidationError(
          "Cliente está no status " +
              TGetSQL::getStr("select nmstcliente from stcliente where cdempresa = :e and cdstcliente = :s", s) +
              "\rque não permite ser inserido no Contrato.",
          "edtcdcliente");
    // Written only after the checks, so a refused customer does not change the name on screen.
    qry_->field("nmcliente").setString(
        TGetSQL::getStr("select nmcliente from cliente where cdempresa = :e and cdcliente = :c", p));
    // The customer's summary (document, address, phone) on the name.
    masterdata::TCliente c;
    // A failed read gives an empty text, which removes the tooltip of the customer shown before.
    // The summary separates its lines with carriage returns, turned into line feeds for Qt.
    const std::string resumo = c.Select(session().cdempresa(), f.asInt64()) ? c.hint_rzsocial() : std::string();
    if (QWidget* nm = findChild<QWidget*>("edtnmcliente"))
      nm->setToolTip(QString::fromStdString(resumo).replace(QChar('\r'), QChar('\n')));
  });
  for (auto [c, n, o] : {std::tuple{"cdproduto", "nmproduto", "edtcdproduto"},
                         {"cdprodutoexcedente", "nmprodutoexcedente", "edtcdprodutoexcedente"},
                         {"cdprodutocarencia", "nmprodutocarencia", "edtcdprodutocarencia"}}) {
    // Copied into strings that the handler captures by value, because it runs long after this loop
    // has ended.
    const std::string nomeCampo = n, controle = o;
    qry_->onValidate(c, [this, nomeCampo, controle](db::Field& f) {
      if (f.isNull() || f.asInt64() == 0) {
        qry_->field(nomeCampo).setNull();
        return;
      }
      const std::string nm =
          TGetSQL::getStr("select nmproduto from produto where cdempresa = :e and cdproduto = :c",
                          {{"e", session().cdempresa()}, {"c", f.asInt64()}});
      // The count decides whether the product exists, not the name: a product with an empty name
      // is accepted. The error comes before the name field is written.
      if (TGetSQL::getInt("select count(*) from produto where cdempresa = :e and cdproduto = :c",
                          {{"e", session().cdempresa()}, {"c", f.asInt64()}}) == 0)
        throw core::ValidationError("Código " + f.asString() + " inexistente na tabela " +
                                        app::TXStr::Maiuscula("produto"),
                                    controle);
      qry_->field(nomeCampo).setString(nm);
    });
  }
  qry_->onValidate("cdtpcontrato", [this](db::Field& f) {
    // An empty type is accepted here and leaves the layout as it is; a type that cannot be read is
    // refused below.
    if (f.isNull() || f.asInt64() == 0) return;
    TTpContrato t;
    if (!t.Select(session().cdempresa(), f.asInt64())) inexistente(f, "tipo contrato", "cbxcdtpcontrato");
    aplicarTipo(f.asInt64());
  });

  // ---- items
  ligarDetalhe(*qry_, *qrydetail_, {"cdcontrato", "itcontrato", true, false});
  {
    // Keeps the handler already set on the items and runs it first, then adds the zeros, so that
    // quantity and price are not null in a new row.
    auto novo = qrydetail_->onNewRecord;
    qrydetail_->onNewRecord = [novo](db::Dataset& ds) {
      if (novo) novo(ds);
      ds.field("qtitem").setDouble(0);
      ds.field("vlunitario").setCurrency(core::Currency());
    };
  }
  qrydetail_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  // Turns what was typed into a product code. An empty text is accepted and keeps the product
  // already in the row, while a text that matches no product, or a product that cannot be read,
  // aborts the change.
  qrydetail_->onValidate("cddigitado", [this](db::Field& f) {
    const std::string digitado = f.asString();
    if (digitado.empty()) return;
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(digitado);
    if (cd == 0) throw core::Abort();
    stock::TProduto p;
    if (!p.Select(session().cdempresa(), cd)) throw core::Abort();
    stock::TControllerProduto::CheckDados(p, "contrato", false);
    // Name and code are written together after the product has been read and checked, so the row
    // never gets one without the other from a refused text.
    qrydetail_->field("nmproduto").setString(p.nmproduto);
    qrydetail_->field("cdproduto").setInt64(cd);
  });
  // Total of the item: price times quantity, rounded after the multiplication. A quantity of 3 at
  // 12,50 gives 37,50, and a null quantity counts as zero. The group is suspended so that writing
  // the total cannot start these handlers again.
  auto total = [this](db::Field&) {
    db::SuspendHandlers pausa(*qrydetail_, kValores);
    const double qt = qrydetail_->field("qtitem").isNull() ? 0 : qrydetail_->field("qtitem").asDouble();
    qrydetail_->field("vltotal").setCurrency(
        arredondarContrato(emReais(qrydetail_->field("vlunitario").asCurrency()) * qt));
  };
  qrydetail_->onChange("qtitem", total, kValores);
  qrydetail_->onChange("vlunitario", total, kValores);

  QWidget* corpo = nullptr;
  std::vector<widgets::Column> colunas = {coluna("cddigitado", "Código"),
                                          coluna("nmproduto", "Produto", true),
                                          coluna("qtitem", "Quantidade"),
                                          colunaValor("vlunitario", "Valor Untiário"),
                                          colunaValor("vltotal", "Valor Total", true),
                                          colunaValor("vlexcedente", "Excedente")};
  // Positions again: 1 is the product name, 2 the quantity and 4 the total, the last two summed in
  // the footer.
  colunas[1].width = 300;
  colunas[2].footer = widgets::Summary::Sum;
  colunas[4].footer = widgets::Summary::Sum;
  grditens_ = gradeDetalhe(this, corpo, *qry_, *qrydetail_, "itcontrato", std::move(colunas));
  grditens_->setFooterVisible(true);
  lp->addWidget(corpo, 1);
  connect(grditens_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      // The search does nothing unless the contract or an item is being edited, so it cannot start
      // a change in a contract that is only being viewed.
      if (!qry_->editing() && !qrydetail_->editing()) return;
      const std::int64_t cd = ui::pesquisas().Localizar("produto", false, "contrato");
      if (cd == 0) return;
      // The item enters editing only after a product was chosen; a cancelled search returns zero
      // and leaves the row alone. The code then goes into cddigitado, the same field that is typed
      // by hand, so both ways meet the same validator.
      if (!qrydetail_->editing()) qrydetail_->edit();
      qrydetail_->field("cddigitado").setString(std::to_string(cd));
    });
  });

  ligarAcoes([this] { actSalvarExecute(); });

  // "Imprimir": the user reports of the contract.
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence("Ctrl+I"));
  // The same tag as the contract actions below, so printing follows their rule of visibility.
  imprimir->setProperty("tag", 2);
  barraRegistro()->addAction(imprimir);
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(imprimir)))
    b->setPopupMode(QToolButton::InstantPopup);
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qrydetail", *qrydetail_);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario(
      "", imprimir, reports::TMenuRelat::CodigoFormulario(objectName().toStdString()), "contrato", qry_.get());

  // ---- contract actions (shown with a stored contract that is not being edited)
  struct Acao {
    // Becomes the action's object name. aplicarTipo finds the negotiation and patient actions by
    // it, so the texts must match.
    const char* nome;
    const char* texto;
    void (TfrmContrato::*fazer)();
  };
  for (const Acao& a : {Acao{"actnegociacao", "Negociação", &TfrmContrato::actnegociacaoExecute},
                        Acao{"actcalculoprestacao", "Cálculo Prestação", &TfrmContrato::actcalculoprestacaoExecute},
                        Acao{"actcopiar", "Copiar", &TfrmContrato::actcopiarExecute},
                        Acao{"actitcontratopaciente", "Nº de Pacientes por Data",
                             &TfrmContrato::actitcontratopacienteExecute}}) {
    auto* x = new QAction(QString::fromUtf8(a.texto), this);
    x->setObjectName(a.nome);
    x->setProperty("tag", 2);
    // Starts disabled because no contract is open yet.
    x->setEnabled(false);
    addAction(x);
    barraRegistro()->addAction(x);
    // The method pointer is copied because a refers to an element of the loop's temporary list,
    // which is gone by the time the action is triggered.
    auto fazer = a.fazer;
    connect(x, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, [this, fazer] { (this->*fazer)(); }); });
  }
  auto* abrirTipo = new QAction(this);
  abrirTipo->setObjectName("actabrirtpcontrato");
  abrirTipo->setToolTip("tpcontrato");
  addAction(abrirTipo);
  connect(abrirTipo, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      if (!qry_->active() || qry_->isEmpty() || qry_->field("cdtpcontrato").isNull()) return;
      // Opens the type only when the form sits inside the main window; in any other window the
      // cast gives null and nothing happens.
      if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window()))
        app::Abrirformulario(*j, "tpcontrato", qry_->field("cdtpcontrato").asInt64());
    });
  });
  registrarUso(this);
  concluir();
  if (!ativo()) ativo() = this;
}

// QLabel has no double-click signal, hence the filter. It does not ask which label was clicked:
// the constructor installs it on the "Tipo" caption alone, and another label given this filter
// would open the type too. Returning true ends the event here.
bool TfrmContrato::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(o))
    if (QAction* a = findChild<QAction*>("actabrirtpcontrato")) {
      a->trigger();
      return true;
    }
  return RecordFormWindow::eventFilter(o, e);
}

TfrmContrato::~TfrmContrato() {
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmContrato::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// The window appears with its data locked and the cursor on the code, ready for a contract to be
// looked up.
void TfrmContrato::aoMostrar() {
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText("Contrato");
  edtcodigo()->setFocus();
}

// Shapes the window by the flags of the contract type, where only "S" turns something on. A type
// with bonegociacao "N" loses both the negotiation page and its action. Zero or a type that cannot
// be read changes nothing. It runs after a contract is opened and when the type is validated.
void TfrmContrato::aplicarTipo(std::int64_t cdtpcontrato) {
  if (cdtpcontrato == 0) return;
  TTpContrato t;
  if (!t.Select(session().cdempresa(), cdtpcontrato)) return;
  auto s = [](const std::string& v) { return v == "S"; };
  // The type's actions follow the tag rule (shown while a stored contract is
  // not being edited) only when the type has them.
  auto acao = [this](const char* nome, bool tem) {
    // Holding the action back in the controller matters as much as hiding it: otherwise the tag
    // rule could show it again at the next change of state.
    if (tem) controlador().soltar(nome);
    else controlador().reter(nome);
    // Applies the result at once. An action the type has still stays hidden while the contract is
    // being edited.
    tela().setVisible(nome, tem && !qry_->editing());
  };
  acao("actitcontratopaciente", s(t.bopaciente));
  paginaVisivel("Produto", s(t.boproduto));
  mostrarCampo(inicio_, s(t.bodtiniciofinal));
  mostrarCampo(final_, s(t.bodtiniciofinal));
  mostrarCampo(gbxcliente_, s(t.bocliente));
  paginaVisivel("Ordem Serviço", s(t.boordserv));
  mostrarCampo(vlcontrato_, s(t.bovlcontrato));
  // One flag governs three places: the product code, its name and the column in the items grid.
  mostrarCampo(excedente_, s(t.bovlexcedente));
  mostrarCampo(nmexcedente_, s(t.bovlexcedente));
  grditens_->setColumnVisible("vlexcedente", s(t.bovlexcedente));
  mostrarCampo(mensalidade_, s(t.bomensalidade));
  paginaVisivel("Negociação", s(t.bonegociacao));
  acao("actnegociacao", s(t.bonegociacao));
}

void TfrmContrato::NovoItem() {
  // The contract enters editing before the item is added, so that both are pending together when
  // the save comes.
  if (!qry_->editing()) qry_->edit();
  qrydetail_->append();
}

void TfrmContrato::produto(const char* campo, const char* /*nome*/) {
  const std::int64_t cd = ui::pesquisas().Localizar("produto", false, "contrato");
  // Zero means that nothing was chosen. This test comes before edit(), so a cancelled search does
  // not put the contract into editing.
  if (cd == 0) return;
  if (!qry_->editing()) qry_->edit();
  qry_->field(campo).setInt64(cd);
}

void TfrmContrato::actSalvarExecute() {
  // Taking the focus away lets the control hand over what was just typed; otherwise the last value
  // could be missing from the posted row.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // The item is posted before its contract, and both before Salvar, which then finds no row still
  // being edited.
  if (qrydetail_->editing()) qrydetail_->post();
  if (qry_->editing()) qry_->post();
  // When the save does not succeed the window stays as it is, with the typed data. After a
  // successful one the contract is opened again, which also refreshes the dependent queries.
  if (!controlador().Salvar(true)) return;
  if (!qry_->isEmpty()) Abrir(qry_->field("cdcontrato").asInt64());
}

void TfrmContrato::actnegociacaoExecute() {
  if (!qry_->active() || qry_->isEmpty()) return;
  const std::int64_t cd = qry_->field("cdcontrato").asInt64();
  // Reopens the contract only when the dialog reports success, so the new negotiation and its
  // instalments appear.
  if (TfrmdlgGerarNegociacaoContrato::GerarNegociacaoContrato(static_cast<std::int32_t>(cd), this)) Abrir(cd);
}

void TfrmContrato::actcalculoprestacaoExecute() { TfrmdlgCalculoPrestacao::Executar(this); }

void TfrmContrato::actcopiarExecute() {
  // Copying is refused during editing because Copiar receives only the code, and values not yet
  // saved could not reach the copy. A result of zero leaves the current contract open; any other
  // code is opened in its place.
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const std::int32_t copia = TModelContrato::Copiar(static_cast<std::int32_t>(qry_->field("cdcontrato").asInt64()));
  if (copia != 0) Abrir(copia);
}

void TfrmContrato::actitcontratopacienteExecute() {
  if (!qry_->active() || qry_->isEmpty()) return;
  // iniciar() comes first, so that it cannot undo the values set after it. The generic table
  // dialog is then limited to the patient rows of this contract through cdcontrato.
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = "itcontratopaciente";
  r.nmcodigo = "cdcontrato";
  r.codigo = qry_->field("cdcontrato").asInt64();
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

}  // namespace orvane::services::view
