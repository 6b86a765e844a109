/*
 * Builds and runs the purchase-order window: its queries, fields, pages, grids and actions. The
 * order query is the master; the items, instalments, advances, bank data and delivery address hang
 * from it and are saved with it, while the status history, receipts and supplier contacts are
 * plain queries read again as the record changes. Business decisions are delegated to the rules
 * object, regras_, which receives the datasets and a column adapter over the item grid. The
 * constructor's order matters: queries, then widgets bound to them, then the record controller,
 * the rules and finally the actions. Most handlers run through ui::view::acao and look at the
 * rules and datasets when triggered, not when wired.
 */
#include "purchasing/orders/view/ordcompra.h"

#include "purchasing/orders/view/pesagem.h"
#include "purchasing/rating/view/avaliacaoiqf.h"
#include "finance/bank/advances/view/adiantamentos.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/novo_tabela.h"

#include <QFocusEvent>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/datasetlink.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/editors.h"
#include "purchasing/orders/controller/form_ordcompra.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "purchasing/orders/model/ordcompra.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "ui/record/view/campos_documento.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/cadastro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "stock/weight/view/calculo_peso.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_adiantamento.h"
#include "ui/search/view/localizar_pedido.h"
#include "ui/search/view/localizar_requisicao.h"
#include "ui/search/view/localizar_solicitacao.h"

namespace orvane::purchasing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

// The item grid as the rules see it: columns shown, hidden or locked by field.
class TfrmOrdCompra::Colunas final : public ColunasOrdCompra {
 public:
  explicit Colunas(widgets::DataGrid& g) : g_(g) {}
  // Like setColumnReadOnly, goes through alterar, so a field name the grid does not have is
  // ignored without an error.
  void setColumnVisible(const std::string& c, bool v) override {
    alterar(c, [v](widgets::Column& col) { col.visible = v; });
  }
  void setColumnReadOnly(const std::string& c, bool ro) override {
    alterar(c, [ro](widgets::Column& col) { col.readOnly = ro; });
  }
  // Sets a column's mask, or gives the column back its own when the mask passed is empty. For a
  // column whose own mask is M, a call with "R$ ,0.00" stores M and shows the new mask; a later
  // call with an empty string finds M in mascaras_ and restores it.
  void setColumnMask(const std::string& c, const std::string& m) override {
    std::vector<widgets::Column> cols = g_.columns();
    bool mudou = false;
    for (widgets::Column& col : cols) {
      if (col.key() != c) continue;
      // try_emplace inserts only when the key is absent. From the second call on col.mask may
      // already be a replaced mask, and overwriting the stored one would lose the original for
      // good.
      auto [it, novo] = mascaras_.try_emplace(c, col.mask);
      const std::string& alvo = m.empty() ? it->second : m;
      if (col.mask != alvo) {
        col.mask = alvo;
        mudou = true;
      }
    }
    if (mudou) g_.setColumns(std::move(cols));
  }
  // A field without a column in the grid answers false, the same as a hidden one.
  bool columnVisible(const std::string& c) const override {
    for (const widgets::Column& col : g_.columns())
      if (col.key() == c) return col.visible;
    return false;
  }

 private:
  // Applies a change to a copy of the columns and gives the copy back to the grid only if
  // something differed, so rules that repeat the same setting on every record do not reset the
  // grid. The comparison covers visible and readOnly alone: a change to another property made
  // through here would be dropped unless one of those two also changed.
  template <class F>
  void alterar(const std::string& c, F f) {
    std::vector<widgets::Column> cols = g_.columns();
    bool mudou = false;
    for (widgets::Column& col : cols)
      if (col.key() == c) {
        const bool v = col.visible, ro = col.readOnly;
        f(col);
        mudou = mudou || v != col.visible || ro != col.readOnly;
      }
    if (mudou) g_.setColumns(std::move(cols));
  }
  widgets::DataGrid& g_;
  std::map<std::string, std::string> mascaras_;  // each column's own mask, kept at its first change
};

namespace {


}  // namespace

namespace {
// Keeps the hook in a function-local static, so it exists from the first call, whichever source
// file installs it and however early. It stays empty until instalarRateio is called, and
// RateioOrdproducao tests for that.
TfrmOrdCompra::Rateio& rateioInstalado() {
  static TfrmOrdCompra::Rateio r;
  return r;
}
}  // namespace

// Replaces the hook installed before, if there was one; windows already open use the new one too,
// since it is read at the moment of the action.
void TfrmOrdCompra::instalarRateio(Rateio rateio) { rateioInstalado() = std::move(rateio); }

namespace {
TfrmOrdCompra::GerarSaida& gerarSaidaInstalada() {
  static TfrmOrdCompra::GerarSaida g;
  return g;
}
}  // namespace

void TfrmOrdCompra::instalarGerarSaida(GerarSaida gerar) { gerarSaidaInstalada() = std::move(gerar); }

// Apportions the focused item through the installed hook. It needs a stored state: it does nothing
// while the order is being edited, without items, or on an item with no code yet. When the hook
// answers true the order is opened again, so the screen shows the rows as they now are in the
// database.
void TfrmOrdCompra::RateioOrdproducao() {
  if (!rateioInstalado() || qry_->editing() || !qryitordcompra_->active() || qryitordcompra_->isEmpty()) return;
  const db::Field item = qryitordcompra_->field("cditordcompra");
  if (item.isNull()) return;
  if (rateioInstalado()(item.asInteger(), qryitordcompra_->field("qtitem").asDouble()))
    Abrir(qry_->field("cdordcompra").asInt64());
}

// Returns a reference to the pointer itself, so the constructor and the destructor assign through
// it.
TfrmOrdCompra*& TfrmOrdCompra::ativo() {
  static TfrmOrdCompra* f = nullptr;
  return f;
}

// The steps below depend on their order. Widgets bind to queries, so the queries come first; the
// controller takes the master query; the column adapter needs the grid made by criarPaginas; and
// the rules take references to all of these. Handlers wired earlier may name regras_ because they
// do not run until later.
TfrmOrdCompra::TfrmOrdCompra(QWidget* owner) : RecordFormWindow(owner, "frmordcompra", "Ordem de Compra") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // LEFT JOINs keep the order visible when a reference is empty or its record is gone. The
  // quotation supplier is picked with MIN because several rows may point to the same order: with
  // rows 8 and 11 for one order, a plain join would return the order twice, while MIN joins row 8
  // alone.
  qry_->setSql(
      "SELECT O.*, S.NMSTORDCOMPRA, PF.NUCOTACAO, F.NMFORNECEDOR, F.RZSOCIAL, C.EMAIL, "
      "FT.NMFORNECEDOR AS NMFORNECEDORTRANSPORTADORA, TF.NMTRANSPORTADORA AS NMTRANSPORTADORAFORNECEDOR, "
      "T.NMTRANSPORTADORA, CC.NMCNTCUSTO, PC.NMPLCONTA, CL.NMCLFORNECEDOR, "
      "FS.NMFUNCIONARIO AS NMFUNCIONARIOSOLICITANTE, FA.NMFUNCIONARIO AS NMFUNCIONARIOAPROVACAO, "
      "FF.NMFUNCIONARIO AS NMFUNCIONARIOFINANCEIRO, FC.NMFUNCIONARIO AS NMFUNCIONARIOCONTATO FROM ORDCOMPRA O "
      "LEFT JOIN STORDCOMPRA S ON S.CDSTORDCOMPRA=O.CDSTORDCOMPRA "
      "LEFT JOIN PEDIDOMATERIALFORNECEDOR PF ON PF.CDEMPRESA=O.CDEMPRESA AND PF.CDPEDIDOMATERIALFORNECEDOR=(SELECT "
      "MIN(X.CDPEDIDOMATERIALFORNECEDOR) FROM PEDIDOMATERIALFORNECEDOR X WHERE X.CDEMPRESA=O.CDEMPRESA AND "
      "X.CDORDCOMPRA=O.CDORDCOMPRA) "
      "LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=O.CDEMPRESA AND F.CDFORNECEDOR=O.CDFORNECEDOR "
      "LEFT JOIN ITCONTFORNECEDOR C ON C.CDEMPRESA=O.CDEMPRESA AND C.CDITCONTFORNECEDOR=O.CDITCONTFORNECEDOR "
      "LEFT JOIN FORNECEDOR FT ON FT.CDEMPRESA=O.CDEMPRESA AND FT.CDFORNECEDOR=O.CDFORNECEDORTRANSPORTADORA "
      "LEFT JOIN TRANSPORTADORA TF ON TF.CDEMPRESA=O.CDEMPRESA AND TF.CDTRANSPORTADORA=O.CDTRANSPORTADORAFORNECEDOR "
      "LEFT JOIN TRANSPORTADORA T ON T.CDEMPRESA=O.CDEMPRESA AND T.CDTRANSPORTADORA=O.CDTRANSPORTADORA "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=O.CDEMPRESA AND CC.CDCNTCUSTO=O.CDCNTCUSTO "
      "LEFT JOIN PLCONTA PC ON PC.CDEMPRESA=O.CDEMPRESA AND PC.CDPLCONTA=O.CDPLCONTA "
      "LEFT JOIN CLFORNECEDOR CL ON CL.CDCLFORNECEDOR=F.CDCLFORNECEDOR "
      "LEFT JOIN FUNCIONARIO FS ON FS.CDEMPRESA=O.CDEMPRESA AND FS.CDFUNCIONARIO=O.CDFUNCIONARIOSOLICITANTE "
      "LEFT JOIN FUNCIONARIO FA ON FA.CDEMPRESA=O.CDEMPRESA AND FA.CDFUNCIONARIO=O.CDFUNCIONARIOAPROVACAO "
      "LEFT JOIN FUNCIONARIO FF ON FF.CDEMPRESA=O.CDEMPRESA AND FF.CDFUNCIONARIO=O.CDFUNCIONARIOFINANCEIRO "
      "LEFT JOIN FUNCIONARIO FC ON FC.CDEMPRESA=O.CDEMPRESA AND FC.CDFUNCIONARIO=O.CDFUNCIONARIOCONTATO "
      "WHERE O.CDEMPRESA=:CDEMPRESA AND O.CDORDCOMPRA=:CDORDCOMPRA");
  // Writes go to ordcompra alone; the names brought in by the joins are for display.
  qry_->setUpdateTable("ordcompra");
  qryitordcompra_ = std::make_unique<db::Query>(con);
  // The four subselects read the production order behind the item's outgoing lot. They share the
  // same filter and ordering, so FIRST 1 takes the same lot row in each and the values belong
  // together: with lot rows 7 and 9, all four come from row 7. A join in their place would repeat
  // the item once per lot and inflate the footers.
  qryitordcompra_->setSql(
      "SELECT I.*, P.NMPRODUTO, P.NUCLFISCAL, P.NUSTICMS, P.CDFORMA, U.NMUNIDADE, CC.NMCNTCUSTO, PC.NMPLCONTA, "
      "F.NMFUNCIONARIO, TP.NMTPPRODUTO, TI.NMTPITEM, TPP.NMTPPEDIDO, "
      "(SELECT FIRST 1 O.DTPROCESSO FROM ITORDPRODUCAOLOTESAIDA L JOIN ORDPRODUCAO O ON O.CDEMPRESA=L.CDEMPRESA AND "
      "O.CDORDPRODUCAO=L.CDORDPRODUCAO WHERE L.CDEMPRESA=I.CDEMPRESA AND L.CDITORDCOMPRA=I.CDITORDCOMPRA ORDER BY "
      "L.CDITORDPRODUCAOLOTESAIDA) DTPROCESSO, "
      "(SELECT FIRST 1 O.QTTAMBORENVASADO FROM ITORDPRODUCAOLOTESAIDA L JOIN ORDPRODUCAO O ON O.CDEMPRESA=L.CDEMPRESA AND "
      "O.CDORDPRODUCAO=L.CDORDPRODUCAO WHERE L.CDEMPRESA=I.CDEMPRESA AND L.CDITORDCOMPRA=I.CDITORDCOMPRA ORDER BY "
      "L.CDITORDPRODUCAOLOTESAIDA) QTTAMBORENVASADO, "
      "(SELECT FIRST 1 O.DSTAG FROM ITORDPRODUCAOLOTESAIDA L JOIN ORDPRODUCAO O ON O.CDEMPRESA=L.CDEMPRESA AND "
      "O.CDORDPRODUCAO=L.CDORDPRODUCAO WHERE L.CDEMPRESA=I.CDEMPRESA AND L.CDITORDCOMPRA=I.CDITORDCOMPRA ORDER BY "
      "L.CDITORDPRODUCAOLOTESAIDA) DSTAG, "
      "(SELECT FIRST 1 OC.NMORDPRODUCAOCLASSIFICACAO FROM ITORDPRODUCAOLOTESAIDA L JOIN ORDPRODUCAO O ON O.CDEMPRESA=L.CDEMPRESA AND "
      "O.CDORDPRODUCAO=L.CDORDPRODUCAO LEFT JOIN ORDPRODUCAOCLASSIFICACAO OC ON "
      "OC.CDEMPRESA=O.CDEMPRESA AND OC.CDORDPRODUCAOCLASSIFICACAO=O.CDORDPRODUCAOCLASSIFICACAO WHERE L.CDEMPRESA=I.CDEMPRESA AND L.CDITORDCOMPRA=I.CDITORDCOMPRA ORDER BY "
      "L.CDITORDPRODUCAOLOTESAIDA) NMORDPRODUCAOCLASSIFICACAO "
      "FROM ITORDCOMPRA I "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
      "LEFT JOIN TPPRODUTO TP ON TP.CDEMPRESA=P.CDEMPRESA AND TP.CDTPPRODUTO=P.CDTPPRODUTO "
      "LEFT JOIN TPITEM TI ON TI.CDTPITEM=P.CDTPITEM "
      "LEFT JOIN ORDPRODUCAO OP ON OP.CDEMPRESA=I.CDEMPRESA AND OP.CDORDPRODUCAO=I.CDORDPRODUCAO "
      "LEFT JOIN ITPEDIDO IP ON IP.CDEMPRESA=OP.CDEMPRESA AND IP.CDITPEDIDO=OP.CDITPEDIDO "
      "LEFT JOIN PEDIDO PD ON PD.CDEMPRESA=IP.CDEMPRESA AND PD.CDPEDIDO=IP.CDPEDIDO "
      "LEFT JOIN TPPEDIDO TPP ON TPP.CDEMPRESA=PD.CDEMPRESA AND TPP.CDTPPEDIDO=PD.CDTPPEDIDO "
      "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
      "LEFT JOIN CNTCUSTO CC ON CC.CDEMPRESA=I.CDEMPRESA AND CC.CDCNTCUSTO=I.CDCNTCUSTO "
      "LEFT JOIN PLCONTA PC ON PC.CDEMPRESA=I.CDEMPRESA AND PC.CDPLCONTA=I.CDPLCONTA "
      "LEFT JOIN FUNCIONARIO F ON F.CDEMPRESA=I.CDEMPRESA AND F.CDFUNCIONARIO=I.CDFUNCIONARIO "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDORDCOMPRA=:CDORDCOMPRA ORDER BY I.NUSEQUENCIA, I.CDITORDCOMPRA");
  qryitordcompra_->setUpdateTable("itordcompra");
  // Creates a detail query tied to the order. The key argument is for tables whose update key has
  // to be named; without it setUpdateTable is left to its default. setMaster is what links the
  // detail to the order on screen.
  auto detalhe = [&](std::unique_ptr<db::Query>& q, const std::string& sql, const char* tabela,
                     const char* chave = nullptr) {
    q = std::make_unique<db::Query>(con);
    q->setSql(sql);
    if (chave) q->setUpdateTable(tabela, chave);
    else q->setUpdateTable(tabela);
    q->setMaster(qry_.get());
  };
  // The items query was created without the helper, so its link to the order is made here.
  qryitordcompra_->setMaster(qry_.get());
  detalhe(qryordcompraautpagto_,
          "SELECT * FROM ORDCOMPRAAUTPAGTO WHERE CDEMPRESA=:CDEMPRESA AND CDORDCOMPRA=:CDORDCOMPRA "
          "ORDER BY DTPRORROGACAO, CDORDCOMPRAAUTPAGTO",
          "ordcompraautpagto");
  // The advance's value, balance and dates are joined for display; the rows written are those of
  // the link table, and vlusado is the link's own amount.
  detalhe(qryordcompraadntfornecedor_,
          "SELECT L.*, A.VLADNTFORNECEDOR, A.VLUTILIZADO, A.VLSALDO, A.DTEMISSAO, A.DSOBSERVACAO "
          "FROM ORDCOMPRAADNTFORNECEDOR L LEFT JOIN ADNTFORNECEDOR A ON A.CDEMPRESA=L.CDEMPRESA AND "
          "A.CDADNTFORNECEDOR=L.CDADNTFORNECEDOR WHERE L.CDEMPRESA=:CDEMPRESA AND L.CDORDCOMPRA=:CDORDCOMPRA",
          "ordcompraadntfornecedor");
  detalhe(qryordcompraconta_,
          "SELECT * FROM ORDCOMPRACONTA WHERE CDEMPRESA=:CDEMPRESA AND CDORDCOMPRA=:CDORDCOMPRA", "ordcompraconta");
  // The update key is the order's own key, so an order is meant to have a single delivery address
  // row.
  detalhe(qryordcompraentrega_,
          "SELECT * FROM ORDCOMPRAENTREGA WHERE CDEMPRESA=:CDEMPRESA AND CDORDCOMPRA=:CDORDCOMPRA", "ordcompraentrega",
          "cdempresa;cdordcompra");
  // This query, the receipts and the contacts have no master. Nothing refreshes them by itself,
  // which is why abrirConsultas closes and opens them for the record shown.
  qryhstordcompra_ = std::make_unique<db::Query>(con);
  qryhstordcompra_->setSql(
      "SELECT H.CDSTORDCOMPRA, S.NMSTORDCOMPRA, H.CDUSUARIOI, U.NMUSUARIO, C.NMCOMPUTADOR, H.TSINCLUSAO AS "
      "TSHISTORICO, H.DSJUSTIFICATIVA FROM HSTORDCOMPRA H LEFT JOIN STORDCOMPRA S ON "
      "S.CDSTORDCOMPRA=H.CDSTORDCOMPRA LEFT JOIN USUARIO U ON U.CDUSUARIO=H.CDUSUARIOI LEFT JOIN COMPUTADOR C ON "
      "C.CDCOMPUTADOR=H.CDCOMPUTADORI WHERE H.CDEMPRESA=:CDEMPRESA AND H.CDORDCOMPRA=:CDORDCOMPRA "
      "ORDER BY H.TSINCLUSAO, H.CDHSTORDCOMPRA");
  qryentrada_ = std::make_unique<db::Query>(con);
  // Sums only the receipt items that came from this order, so the figures can be lower than the
  // whole receipt's. COALESCE keeps the subtraction from turning null when no item has a discount:
  // items of 100 and 50, with a discount of 10 on the first and null on the second, give 150 - 10
  // = 140; with both null, 150 - 0.
  qryentrada_->setSql(
      "SELECT E.CDENTRADA, E.NUENTRADA, E.DTEMISSAO, E.DTSAIDA, SUM(I.VLTOTAL) - SUM(COALESCE(I.VLDESCONTO, 0)) AS "
      "VLTOTAL, SUM(I.VLICMS) AS VLICMS, SUM(I.VLIPI) AS VLIPI FROM ENTRADA E JOIN ITENTRADA I ON "
      "I.CDEMPRESA=E.CDEMPRESA AND I.CDENTRADA=E.CDENTRADA WHERE I.CDEMPRESA=:CDEMPRESA AND "
      "I.CDORDCOMPRA=:CDORDCOMPRA GROUP BY E.CDENTRADA, E.NUENTRADA, E.DTEMISSAO, E.DTSAIDA ORDER BY E.CDENTRADA");
  qryitcontfornecedor_ = std::make_unique<db::Query>(con);
  qryitcontfornecedor_->setSql(
      "SELECT CDITCONTFORNECEDOR, NMITCONTFORNECEDOR FROM ITCONTFORNECEDOR WHERE CDEMPRESA=:CDEMPRESA AND "
      "CDFORNECEDOR=:CDFORNECEDOR ORDER BY NMITCONTFORNECEDOR");
  // Opened with supplier -1, which is meant to match no row: the list starts empty but active,
  // ready for the contact combo that binds to it.
  qryitcontfornecedor_->setParam("CDEMPRESA", session().cdempresa());
  qryitcontfornecedor_->setParam("CDFORNECEDOR", std::int64_t{-1});
  qryitcontfornecedor_->open();

  // The fields are laid out before the pages, and both before the controller and the rules, which
  // work on widgets that must already exist.
  criarCampos();
  criarPaginas();

  ui::TRegistro& reg = criarControlador("ordcompra", "Ordem de Compra", "a", *qry_);
  // Names the master first and then the five details that are saved with it. A new detail table
  // has to be added here, in the addDataset loop, in the afterOpen list and in DatasetsOrdCompra,
  // or it will be missing from one of those steps.
  reg.setSchemaAdapter({qry_.get(), qryitordcompra_.get(), qryordcompraautpagto_.get(),
                        qryordcompraadntfornecedor_.get(), qryordcompraconta_.get(), qryordcompraentrega_.get()});
  for (db::Query* q : {qryitordcompra_.get(), qryordcompraautpagto_.get(), qryordcompraadntfornecedor_.get(),
                       qryordcompraconta_.get(), qryordcompraentrega_.get()})
    reg.addDataset(*q);
  // Set before the first open below, so that open already brings the details up. The active() test
  // avoids opening again a detail that the master link has opened.
  qry_->afterOpen = [this](db::Dataset&) {
    for (db::Query* q : {qryitordcompra_.get(), qryordcompraautpagto_.get(), qryordcompraadntfornecedor_.get(),
                         qryordcompraconta_.get(), qryordcompraentrega_.get()})
      if (!q->active()) q->open();
  };
  // Opens on a code that no order should have, giving an empty but active form. The rules built
  // next receive datasets that are already open.
  qry_->setParam("CDEMPRESA", session().cdempresa());
  qry_->setParam("CDORDCOMPRA", std::int64_t{-1});
  qry_->open();
  // Must exist before the rules, which get a bare pointer to it. The destructor relies on the
  // reverse order and drops the rules first.
  colunas_ = std::make_unique<Colunas>(*tbv_);
  regras_ = std::make_unique<TControllerFormOrdCompra>(
      tela(), reg,
      DatasetsOrdCompra{*qry_, *qryitordcompra_, *qryordcompraautpagto_, *qryordcompraadntfornecedor_,
                        *qryordcompraconta_, *qryordcompraentrega_},
      colunas_.get());
  // Lets the rules open another order through this window without knowing the window's class.
  regras_->abrir = [this](std::int32_t cd) { return Abrir(cd); };
  regras_->refluir = [this] {
    if (QWidget* g = findChild<QWidget*>("gbxfornecedor")) refluirPares(g);
  };
  // The contacts follow the supplier.
  qry_->onChange("cdfornecedor", [this](db::Field& fld) {
    // A query's parameter takes effect at the next open, so the list is closed, given the new
    // supplier and opened. A cleared supplier becomes -1 and leaves the contact list empty.
    qryitcontfornecedor_->close();
    qryitcontfornecedor_->setParam("CDFORNECEDOR", fld.isNull() ? std::int64_t{-1} : fld.asInt64());
    qryitcontfornecedor_->open();
  });
  // Assigned after the rules exist, because the first open above would otherwise call Mostrar
  // through an empty pointer.
  qry_->afterScroll = [this](db::Dataset&) {
    regras_->Mostrar();
    abrirConsultas();
  };
  // The actions by type and status have the last word over the record rules.
  reg.setRegrasForm([this] {
    // The pointer is empty once the destructor has reset it, and a late callback from the
    // controller then leaves without touching the rules.
    if (!regras_) return;
    // The type is applied first and the actions after it, since availability by status has to
    // settle what the type made possible. The application list comes last and looks at whether its
    // combo was left visible.
    regras_->AplicarTipo(regras_->ftela.tela.cdtpordcompra);
    regras_->AplicarAcoes();
    filtrarAplicacoes();
  });

  criarAcoes();
  // The save action gets this window's own routine, which moves the focus out of the current
  // editor before saving.
  ligarAcoes([this] { actSalvarExecute(); });
  // Removes the connections from the delete action to this window and connects the rules' deletion
  // in their place. It has to follow criarAcoes and ligarAcoes, and leaving it out could run a
  // standard deletion beside this one.
  QObject::disconnect(acao("actexcluir"), &QAction::triggered, this, nullptr);
  connect(acao("actexcluir"), &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->Excluir(); }); });
  ligarAberturas();
  ligarReleituras();
  registrarUso(this);
  concluir();
  // The first window open takes the place, and later ones do not displace it. It becomes free
  // again when that window is destroyed.
  if (!ativo()) ativo() = this;
}

void TfrmOrdCompra::ligarReleituras() {
  // Entering a list reads it again (rows added meanwhile elsewhere): the terms
  // and the order types their own, the payment-means and billing-type boxes
  // the payment means.
  const std::pair<const char*, std::vector<const char*>> releituras[] = {
      {"cbxcdcondpagto", {"condpagto"}},
      {"cbxcdtpordcompra", {"tpordcompra"}},
      {"cbxcdtpag", {"tpag"}},
      {"cbxcdtpcobranca", {"tpag", "tpcobranca"}}};
  // Combos that are not found are skipped. The names must match those given in criarCampos,
  // because a mistyped one would just stop the re-read, with no error.
  for (const auto& [nome, tabelas] : releituras)
    if (auto* w = findChild<widgets::DbLookupCombo*>(nome))
      aoEvento(w, [this, tabelas](QEvent* e) {
        // Back from its own drop-down the box keeps the list the choice came from.
        if (e->type() != QEvent::FocusIn || static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason)
          return false;
        ui::view::acao(this, [&] {
          for (const char* t : tabelas) persistence::dtmmain().RetornarDataSourceTabela(t);
        });
        // False lets the event go on to the combo, which still needs it to take the focus
        // normally.
        return false;
      });
}

// Wires the double clicks that open related records. Each entry lists the widgets that react, the
// table to open and the order field holding the key, so a new shortcut is one more line in the
// table.
void TfrmOrdCompra::ligarAberturas() {
  struct Abertura {
    std::vector<const char*> widgets;
    const char* tabela;
    const char* campo;
  };
  const Abertura aberturas[] = {
      {{"txtnmfornecedor", "txtrzsocial", "txtnmclfornecedor"}, "fornecedor", "cdfornecedor"},
      {{"lblcdcondpagto"}, "condpagto", "cdcondpagto"},
      {{"lblcdtpordcompra"}, "tpordcompra", "cdtpordcompra"},
      {{"txtnucotacao"}, "pedidomaterial", "cdpedidomaterial"},
  };
  for (const Abertura& a : aberturas)
    for (const char* nome : a.widgets) {
      QWidget* w = findChild<QWidget*>(nome);
      if (!w) continue;
      // The event filter outlives this method, so table and field are captured by value as
      // strings. A double click is consumed with true; everything else passes on to the widget.
      aoEvento(w, [this, tabela = std::string(a.tabela), campo = std::string(a.campo)](QEvent* e) {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        ui::view::acao(this, [&] { abrirRelacionado(tabela, campo); });
        return true;
      });
    }
  // The supplier's corporate data is the hint of its name, read as the mouse comes over it.
  for (const char* nome : {"txtnmfornecedor", "txtrzsocial"})
    if (QWidget* w = findChild<QWidget*>(nome))
      aoEvento(w, [this, w](QEvent* e) {
        // The hint is read when the mouse enters, so it follows the supplier of the moment. An
        // order without a supplier clears the text, which keeps the previous supplier's data from
        // staying in the hint.
        if (e->type() != QEvent::Enter) return false;
        ui::view::acao(this, [&] {
          const db::Query& q = *qry_;
          const bool tem = q.active() && !q.isEmpty() && !q.field("cdfornecedor").isNull();
          const std::string texto =
              tem ? masterdata::TFornecedor::hintRzsocialDireto(q.field("cdfornecedor").asInt64()) : std::string();
          // The text uses "\r" between its lines, while a Qt tooltip breaks at "\n".
          w->setToolTip(QString::fromStdString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        });
        return false;
      });
  if (auto* grade = findChild<widgets::DataGrid*>("grdentrada"))
    connect(grade->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
      // The row clicked is the query's current row by then, so the key is read from the query and
      // not from the index.
      if (!i.isValid() || !qryentrada_->active() || qryentrada_->isEmpty()) return;
      ui::view::acao(this, [this] {
        const db::Field f = qryentrada_->field("cdentrada");
        if (!f.isNull() && f.asInt64() != 0) ui::view::AbrirRegistro(this, "entrada", f.asInt64());
      });
    });
}

// Keeps the application list in step with the editing state: active applications while the order
// is typed, the unrestricted list while it is only shown, so an old order can still display an
// application since retired. aplicacoesAtivas_ remembers the last state applied and avoids
// reloading the list on every call.
void TfrmOrdCompra::filtrarAplicacoes() {
  auto* aplicacao = findChild<widgets::DbLookupCombo*>("cbxcdtpaplicacao");
  const bool editando = qry_->editing();
  // isHidden tells whether the combo itself was hidden. isVisible would also be false while the
  // window or its parent is not on screen yet, and the button would be lost at that moment.
  if (auto* novo = findChild<QPushButton*>("btnnovotpaplicacao"))
    novo->setVisible(editando && aplicacao && !aplicacao->isHidden());
  if (!aplicacao || editando == aplicacoesAtivas_) return;
  aplicacoesAtivas_ = editando;
  ui::view::registro::listarSoAtivos(*aplicacao, "tpaplicacao", editando);
}

// Opens the record behind a field of the order, in browse state only, so a double click in a field
// being edited does not leave the order halfway. A missing field, a null or a zero code returns
// false and opens nothing.
bool TfrmOrdCompra::abrirRelacionado(const std::string& tabela, const std::string& campo) {
  db::Query& q = *qry_;
  if (!q.active() || q.isEmpty() || q.state() != db::Dataset::State::Browse || !q.hasField(campo) ||
      q.field(campo).isNull() || q.field(campo).asInt64() == 0)
    return false;
  return ui::view::AbrirRegistro(this, tabela, q.field(campo).asInt64());
}

// The pointer is cleared only when it is this window's, since another window may hold the place.
// The rules go first, while the grid adapter, the queries and the widgets they refer to still
// exist; left to the members' own destruction, that would depend on the declaration order.
TfrmOrdCompra::~TfrmOrdCompra() {
  if (ativo() == this) ativo() = nullptr;
  regras_.reset();
}

// Lays out the header, the supplier group and the freight and totals group. The object names are
// more than labels: ligarReleituras, ligarAberturas and filtrarAplicacoes find these widgets by
// name, so a rename here has to be followed there.
void TfrmOrdCompra::criarCampos() {
  const Cabecalho cab = criarCabecalho("Ordem de Compra");
  db::Query& q = *qry_;
  Pares topo{cab.grade, this, 4};
  // Continues in the header's own grid from row 1, column 3, leaving the cells before it to the
  // header.
  topo.linha = 1;
  topo.col = 3;
  topo.par("lblcdtpordcompra", "Tipo", lookup(q, "cdtpordcompra", "tpordcompra", this, {}, "cbxcdtpordcompra"));
  topo.par("lbldtemissao", "Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));
  topo.par("lbldtentrega", "Entrega", nomeado(dataEdit(q, "dtentrega", this), "edtdtentrega"));
  topo.par("lblnudias", "Nº dias", nomeado(campo(q, "nudias", this), "edtnudias"));
  topo.par("lblnmstordcompra", "Status", somenteLeitura(q, "nmstordcompra", this, "txtnmstordcompra"));
  topo.par("lblnurevisao", "Revisão", somenteLeitura(q, "nurevisao", this, "txtnurevisao"));
  topo.par("lblnucotacao", "Cotação", somenteLeitura(q, "nucotacao", this, "txtnucotacao"));
  // The delivery date and the number of days call the rules when the focus leaves, not at each
  // key, so a half-typed value triggers nothing. The save counts on this: it clears the focus
  // first, and that produces the same event.
  aoEvento(findChild<QWidget*>("edtdtentrega"), [this](QEvent* e) {
    if (e->type() == QEvent::FocusOut) ui::view::acao(this, [this] { regras_->SairEntrega(); });
    return false;
  });
  aoEvento(findChild<QWidget*>("edtnudias"), [this](QEvent* e) {
    if (e->type() == QEvent::FocusOut) ui::view::acao(this, [this] { regras_->SairNudias(); });
    return false;
  });

  Grade g = grupo("Fornecedor", "gbxfornecedor", this);
  raiz()->addWidget(g.g->parentWidget());
  Pares f{g.g, this, 3};
  QWidget* forn = codigoBusca(q, "cdfornecedor", this, buscaTabela(q, "fornecedor"));
  forn->setObjectName("edtcdfornecedor");
  // The name or, when the order type says so, the corporate name.
  auto* nomes = new QWidget(this);
  auto* ln = new QHBoxLayout(nomes);
  ln->setContentsMargins(0, 0, 0, 0);
  ln->addWidget(somenteLeitura(q, "nmfornecedor", nomes, "txtnmfornecedor"));
  QWidget* rz = somenteLeitura(q, "rzsocial", nomes, "txtrzsocial");
  rz->setVisible(false);
  ln->addWidget(rz);
  f.par("lblnmfornecedor", "Fornecedor", forn, nomes);
  // The list comes from qryitcontfornecedor_, which holds the contacts of the current supplier, so
  // what can be chosen changes as soon as the supplier does.
  auto* contato = new widgets::DbLookupCombo(q, "cditcontfornecedor", *qryitcontfornecedor_, "cditcontfornecedor",
                                             "nmitcontfornecedor", this);
  contato->setObjectName("cbxcditcontfornecedor");
  f.par("lblcditcontfornecedor", "Contato", contato, somenteLeitura(q, "email", this, "txtemail"));
  f.par("lblnmclfornecedor", "IQF", somenteLeitura(q, "nmclfornecedor", this, "txtnmclfornecedor"));
  QWidget* comprador = codigoBusca(q, "cdfuncionariocontato", this, buscaTabela(q, "funcionario", "contato"));
  comprador->setObjectName("edtcdfuncionariocontato");
  f.par("lblcdfuncionariocontato", "Comprador", comprador,
        somenteLeitura(q, "nmfuncionariocontato", this, "txtnmfuncionariocontato"));
  QWidget* solicitante = codigoBusca(q, "cdfuncionariosolicitante", this, buscaTabela(q, "funcionario", "solicitante"));
  solicitante->setObjectName("edtcdfuncionariosolicitante");
  f.par("lblcdfuncionariosolicitante", "Solicitante", solicitante,
        somenteLeitura(q, "nmfuncionariosolicitante", this, "txtnmfuncionariosolicitante"));
  f.par("lblnusolicitacao", "Nº Solicitação", nomeado(campo(q, "nusolicitacao", this), "edtnusolicitacao"));
  f.par("lblcdcondpagto", "Cond Pagto", lookup(q, "cdcondpagto", "condpagto", this, {}, "cbxcdcondpagto"));
  f.par("lblcdtpcobranca", "Tipo Cobrança", lookup(q, "cdtpcobranca", "tpcobranca", this, {}, "cbxcdtpcobranca"));
  f.par("lblcdtpag", "Pagamento", lookup(q, "cdtpag", "tpag", this, {}, "cbxcdtpag"));
  {
    // The application with its quick insert, offered while the order is typed.
    auto* aplicacao = new QWidget(this);
    auto* la = new QHBoxLayout(aplicacao);
    la->setContentsMargins(0, 0, 0, 0);
    la->addWidget(lookup(q, "cdtpaplicacao", "tpaplicacao", aplicacao, {}, "cbxcdtpaplicacao"), 1);
    auto* novo = new QPushButton(QStringLiteral("+"), aplicacao);
    novo->setObjectName("btnnovotpaplicacao");
    novo->setMaximumWidth(28);
    novo->setVisible(false);
    la->addWidget(novo);
    connect(novo, &QPushButton::clicked, this, [this] {
      ui::view::acao(this, [this] {
        // The button could still be clicked after editing ended, and writing the field then would
        // fail or change an order that is only being shown.
        if (!qry_->editing()) return;
        std::string codigo;
        // A cancelled dialog or a blank code leaves the application as it was.
        if (!ui::view::NovoRegistroTabela("tpaplicacao", "Tipo Aplicação", "", codigo, false, false) ||
            core::trimBlanks(codigo).empty())
          return;
        // The new application joins the list before it is chosen.
        aplicacoesAtivas_ = false;
        filtrarAplicacoes();
        qry_->field("cdtpaplicacao").setInt64(core::parseInt64(codigo));
      });
    });
    f.par("lblcdtpaplicacao", "Aplicação", aplicacao);
  }
  // The cost centre and the account by level code: the search gives the
  // level code of the row chosen, and one made from here (F2, the save's
  // refusal) comes back by its level code too.
  QWidget* cntcusto = codigoBusca(q, "nucntcusto", this, [&q] {
    if (q.editing()) ui::TRegistro::ButtonEdit(q, "cntcusto", "nucntcusto", false);
  });
  cntcusto->setObjectName("edtnucntcusto");
  f.par("lblnucntcusto", "Centro Custo", cntcusto, somenteLeitura(q, "nmcntcusto", this, "txtnmcntcusto"));
  QWidget* plconta = codigoBusca(q, "nuplconta", this, [&q] {
    if (q.editing()) ui::TRegistro::ButtonEdit(q, "plconta", "nuplconta", false, 2);
  });
  plconta->setObjectName("edtnuplconta");
  f.par("lblnuplconta", "Plano Contas", plconta, somenteLeitura(q, "nmplconta", this, "txtnmplconta"));
  // Both fields take the same callback, with the field name built from the table: "cntcusto" gives
  // "nucntcusto" and "plconta" gives "nuplconta". The new record arrives by its key, which
  // StrdoCodigo turns into the level code the field expects. The table name is copied into a
  // string because the callback runs long after the loop.
  for (auto [controle, tabela] : {std::pair{cntcusto, "cntcusto"}, std::pair{plconta, "plconta"}}) {
    const std::string t = tabela;
    cadastroDoCampo(controle, t, [&q, t](const core::Value& chave) {
      // The order is put into edit state when it is not already, since a field can be written only
      // then.
      if (!q.editing()) q.edit();
      q.field("nu" + t).setString(
          persistence::XRegistro::StrdoCodigo(t, "nunivel", core::parseInt64(core::displayText(chave))));
      widgets::DatasetLink::checkAll();
    });
  }
  f.so(nomeado(marca(q, "bocertificado", "Certificado Qualidade", this), "chkbocertificado"));

  Grade t = grupo("Frete e Totais", "pnltotal", this);
  raiz()->addWidget(t.g->parentWidget());
  Pares tot{t.g, this, 4};
  {
    QWidget* frete = lookup(q, "cdtpfrete", "tpfrete", this, {}, "cbxcdtpfrete");
    // As wide as its longest name: the column beside the values is narrow.
    if (auto* c = qobject_cast<QComboBox*>(frete)) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tot.par("lblcdtpfrete", "Tipo Frete", frete);
  }
  // There are two ways to name the carrier, a supplier or a carrier record, each with its code and
  // name. All four widgets sit in one row under a single label.
  QWidget* transpF = codigoBusca(q, "cdfornecedortransportadora", this, buscaTabela(q, "fornecedor", "transportadora"));
  transpF->setObjectName("edtcdfornecedortransportadora");
  QWidget* transpT =
      codigoBusca(q, "cdtransportadorafornecedor", this, buscaTabela(q, "transportadora", "fornecedor"));
  transpT->setObjectName("edtcdtransportadorafornecedor");
  auto* transp = new QWidget(this);
  auto* tl = new QGridLayout(transp);
  tl->setContentsMargins(0, 0, 0, 0);
  tl->addWidget(transpF, 0, 0);
  tl->addWidget(somenteLeitura(q, "nmfornecedortransportadora", transp, "txtnmfornecedortransportadora"), 0, 1);
  tl->addWidget(transpT, 0, 2);
  tl->addWidget(somenteLeitura(q, "nmtransportadorafornecedor", transp, "txtnmtransportadorafornecedor"), 0, 3);
  tot.par("lbltransportadora", "Transportadora", transp);
  tot.par("lblpsfrete", "Peso Frete", nomeado(campo(q, "psfrete", this), "edtpsfrete"));
  // Each value with its "Lançar por item" box beside it, never on another line.
  tot.par("lblvlfrete", "Valor Frete", numero(q, "vlfrete", this, "edtvlfrete"),
          nomeado(marca(q, "bofreteitem", "Lançar por item", this), "chkbofreteitem"));
  tot.par("lblvldesconto", "Desconto", numero(q, "vldesconto", this, "edtvldesconto"),
          nomeado(marca(q, "bodescontoitem", "Lançar por item", this), "chkbodescontoitem"));
  tot.par("lblvlseguro", "Seguro", numero(q, "vlseguro", this, "edtvlseguro"),
          nomeado(marca(q, "boseguroitem", "Lançar por item", this), "chkboseguroitem"));
  tot.par("lblvloutdespesa", "Out Despesa", numero(q, "vloutdespesa", this, "edtvloutdespesa"),
          nomeado(marca(q, "booutdespesaitem", "Lançar por item", this), "chkbooutdespesaitem"));
  tot.par("lblvltotal", "Total", numero(q, "vltotal", this, "edtvltotal", kValor, false));
}

// Builds the tabs in the order they appear: items, the three editable detail grids, approval,
// delivery address, cargo, the two consultation grids and the notes. tbv_ is created here, so
// whatever works on the item grid has to run later.
void TfrmOrdCompra::criarPaginas() {
  // The qualified name calls the base class's method. Without it the call would find this method
  // and recurse.
  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  auto pag = [pgc](const char* nome, const char* titulo) { return pagina(pgc, nome, titulo); };
  QWidget* produto = pag("tbsProduto", "Produto");
  auto* pv = new QVBoxLayout(produto);
  tbv_ = new widgets::DataGrid(*qryitordcompra_, produto);
  tbv_->setObjectName("tbv");
  tbv_->setInteraction(&session().interaction());
  auto media = [](widgets::Column c) {
    c.footer = widgets::Summary::Average;
    return c;
  };
  // List columns start hidden and appear through the "Exibir" toggles or the rules.
  auto lista = [](const char* campo, const char* titulo, const char* tabela) {
    return oculta(colunaLista(campo, titulo, tabela));
  };
  // The field names here are the keys used by the rules, by the "Exibir" table in criarExibir and
  // by the double-click and F11 handlers, so renaming one means following it through all of them.
  // Whether a column is wrapped in oculta also decides how its toggle starts for a user without a
  // stored choice.
  tbv_->setColumns({
      oculta(col("nupedido", "Pedido Venda")),
      oculta(col("cdsolicitacao", "Cód Solic. Compra", true)),
      oculta(col("cdrequisicao", "Cód Req Mat", true)),
      oculta(col("cdordproducao", "Cód Ord Prod")),
      oculta(col("cdorcamento", "Cód Orçamento")),
      lista("cdtpaplicacao", "Tipo Aplicação", "tpaplicacao"),
      col("nusequencia", "N°", true, true, 40),
      col("cddigitado", "Cód Produto", false, true, 90),
      col("nmproduto", "Nome Produto", true, true, 240),
      oculta(col("nuclfiscal", "NCM", true)),
      oculta(col("nusticms", "St ICMS", true)),
      col("nmunidade", "Un", true, true, 40),
      col("dtpreventrega", "Prev Entrega", false, true, 90),
      col("dsobservacao", "Observação", false, true, 160),
      oculta(col("bocertificado", "Certificado")),
      col("nucntcusto", "Cód Centro Custo", false, true, 90),
      col("nmcntcusto", "Centro Custo", true, true, 140),
      col("nuplconta", "Cód Plano Conta", false, true, 90),
      col("nmplconta", "Plano Contas", true, true, 140),
      soma(col("qtitem", "Qtd", false, true, 80)),
      soma(col("qtatendida", "Atendida", true, true, 80)),
      soma(col("qtpeca", "Qt Peça", false, true, 70)),
      col("qtpesounitario", "Peso Unit", false, true, 70),
      oculta(col("dsformula", "Fórmula")),
      col("vlpeca", "Vl Peça", false, true, 70),
      media(col("vlunitario", "Vl Unitário", false, true, 90)),
      soma(col("vltotal", "Vl Total", true, true, 100), true),
      comoValor(col("alicms", "% ICMS", false, true, 60)),
      comoValor(col("alicmsred", "% Redução BC ICMS", false, true, 70)),
      soma(col("vlicms", "Vl ICMS", true, true, 80), true),
      soma(col("vlicmssubtrib", "ICMS Sub Trib", false, true, 80), true),
      comoValor(col("alipi", "% IPI", false, true, 60)),
      soma(col("vlipi", "Vl IPI", true, true, 80), true),
      col("boipibcicms", "IPI na base ICMS", false, true, 70),
      oculta(soma(col("vlfrete", "Vl Frete"), true)),
      oculta(soma(col("vldesconto", "Vl Desconto"), true)),
      oculta(soma(col("vlseguro", "Seguro"), true)),
      oculta(soma(col("vloutdespesa", "Out Despesa"), true)),
      oculta(soma(col("psbruto", "Peso Bruto"))),
      oculta(soma(col("pstara", "Peso Tara"))),
      oculta(media(col("qtumidade", "Qt Umidade"))),
      oculta(col("qtumidadecorrigida", "Umidade Corrigida", true)),
      oculta(media(col("nucor", "Nº Cor"))),
      oculta(col("nucorcorrigida", "Cor Corrigida")),
      oculta(col("nulote", "Nº Lote")),
      lista("cdtpitordcompra", "Tipo", "tpitordcompra"),
      lista("cdstitordcompra", "Status", "stitordcompra"),
      lista("cdtpflorada", "Florada", "tpflorada"),
      lista("cdtpitordcompraestado", "Estado Mel", "tpitordcompraestado"),
      lista("cdtpestadomel", "Tp Estado Mel", "tpestadomel"),
      lista("cdtppreestufa", "Tipo Pré-Estufa", "tppreestufa"),
      oculta(col("nuetiquetarevisada", "Etiqueta Revisada")),
      oculta(col("qtcarbono", "Qtd Carbono")),
      oculta(col("qthmf", "HMF")),
      oculta(col("qtglifosato", "Qtd Glifosato")),
      oculta(col("nmtpproduto", "Tipo de Produto", true)),
      oculta(col("nmtpitem", "Tipo de Item", true)),
      oculta(col("nunf", "Nº NF")),
      oculta(col("cdfuncionario", "Cód Solicitante")),
      oculta(col("nmfuncionario", "Nome Solicitante", true)),
      oculta(col("nmtppedido", "Tipo de Pedido da OP", true)),
      oculta(col("dtprocesso", "Dt Processo", true)),
      oculta(col("qttamborenvasado", "Qtd Tambor Envasado", true)),
      oculta(col("dstag", "Tag Ord Produção", true)),
      oculta(col("nmordproducaoclassificacao", "Classificação Ord Produção", true)),
      lista("cdcertificacao", "Certificação", "certificacao"),
      oculta(col("borateio", "Rateio Ord Prod")),
      oculta(col("nucr", "Nº CR", true)),
  });
  // "Atendida": blue and bold once the quantity is received, green and bold
  // while part of it is.
  tbv_->setCellStyle([](const db::Dataset& d, const std::string& campo, widgets::RowStyle st) {
    if (campo != "qtatendida") return st;
    // Null quantities count as zero. For 10 ordered, 10 or more received takes the first style, 4
    // takes the second and 0 keeps the row's style. The test for more than zero comes first
    // because an item of quantity 0 with nothing received would otherwise pass as complete.
    const double atendida = d.field("qtatendida").isNull() ? 0 : d.field("qtatendida").asDouble();
    const double qt = d.field("qtitem").isNull() ? 0 : d.field("qtitem").asDouble();
    if (atendida > 0 && atendida >= qt) {
      st.color = 0xFF0000u;
      st.bold = true;
    } else if (atendida > 0) {
      st.color = 0x008000u;
      st.bold = true;
    }
    return st;
  });
  // A double click opens the record of the code under it.
  connect(tbv_->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // The clicked index is used as a position in the grid's column list, so it is checked against
    // the list's size before use.
    const auto& cols = tbv_->columns();
    if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() || !qryitordcompra_->active() ||
        qryitordcompra_->isEmpty())
      return;
    static const std::pair<const char*, const char*> kAbrir[] = {{"cddigitado", "produto"},
                                                                 {"cdorcamento", "orcamento"},
                                                                 {"cdsolicitacao", "solicitacao"},
                                                                 {"cdordproducao", "ordproducao"},
                                                                 {"cdrequisicao", "requisicao"}};
    const std::string campo = cols[static_cast<std::size_t>(i.column())].field;
    for (const auto& [coluna, tabela] : kAbrir) {
      if (campo != coluna) continue;
      // The product column shows the code as typed, which is not the record's key, so the product
      // is opened by cdproduto. The other columns hold the key themselves.
      const std::string chave = campo == "cddigitado" ? "cdproduto" : campo;
      const db::Field f = qryitordcompra_->field(chave);
      if (!f.isNull() && f.asInt64() != 0) ui::view::AbrirRegistro(this, tabela, f.asInt64());
    }
  });
  // A type that apportions over production orders: the apportionment flag is
  // typed only on an item with a production order, and the production order
  // only on an item that is not apportioned.
  tbv_->setFocusRule([this](const db::Dataset& it, const std::string& campo) {
    // Returning true lets the cell take the focus, and every other column always does. The type is
    // read from the rules at each call, so a change of order type takes effect at once. An item
    // with production order 50 can have the flag typed; once the flag is "S" its production order
    // is closed to typing.
    if (campo != "borateio" && campo != "cdordproducao") return true;
    if (!regras_ || regras_->ftela.tela.tpordcompra.boordproducaorateio != "S") return true;
    if (campo == "borateio") return !it.field("cdordproducao").isNull() && it.field("cdordproducao").asInt64() != 0;
    // The flag is trimmed before the comparison, so a value padded with blanks still counts as
    // "S".
    return it.field("borateio").isNull() || core::trimBlanks(it.field("borateio").asString()) != "S";
  });
  // F11 on a code cell: its search while the order is typed; on the request
  // and requisition codes, the import of their items.
  connect(tbv_, &widgets::DataGrid::searchRequested, this, [this] {
    ui::view::acao(this, [this] {
      // The focused column decides what the search does. Each special case returns, and what is
      // left goes to the plain table of searches at the end. Nothing happens unless the order
      // itself is being edited.
      const QModelIndex i = tbv_->view()->currentIndex();
      const auto& cols = tbv_->columns();
      if (!qry_->editing() || !i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return;
      const std::string campo = cols[static_cast<std::size_t>(i.column())].field;
      db::Query& it = *qryitordcompra_;
      if (campo == "cdsolicitacao" || campo == "cdrequisicao") {
        // The dialogs fill the list with the chosen items, and it is handed to the rules as it
        // comes, even if nothing was chosen.
        std::vector<std::int64_t> itens;
        if (campo == "cdsolicitacao") {
          ui::view::TfrmLocalizarSolicitacao busca(this);
          busca.LocalizarSolicitacao(itens);
          regras_->ImportarSolicitacao(itens);
        } else {
          ui::view::LocalizarItensRequisicao(itens);
          regras_->ImportarRequisicao(itens);
        }
        return;
      }
      if (campo == "cddigitado") {
        // Several products can be chosen at once; the codes come in one string, which the rules
        // turn into items. An empty string means that nothing was chosen.
        const std::string codigos = ui::pesquisas().LocalizarMultiSelect("produto", false, "ordcompra");
        if (!codigos.empty()) regras_->AdicionarProdutos(codigos);
        return;
      }
      if (campo == "nupedido") {
        // The search returns the sales order's key, but the item keeps its number, so the number
        // is read before being stored. Zero means that no order was chosen.
        const std::int32_t cdpedido = ui::view::LocalizarPedido("");
        if (cdpedido == 0) return;
        // An empty grid has no row to edit, so a row is appended; otherwise the current one is put
        // into edit state. A row already being typed is kept as it is.
        if (!it.editing()) it.isEmpty() ? it.append() : it.edit();
        it.field("nupedido").setValue(persistence::TGetSQL::scalar(
            "select nupedido from pedido where cdempresa=:e and cdpedido=:p",
            {{"e", session().cdempresa()}, {"p", cdpedido}}));
        return;
      }
      if (campo == "qtpesounitario") {
        // The calculation needs the item's product, so an item without one is left alone.
        if (it.isEmpty() || it.field("cdproduto").isNull()) return;
        std::string formula = it.field("dsformula").isNull() ? std::string() : it.field("dsformula").asString();
        double peso = it.field("qtpesounitario").isNull() ? 0 : it.field("qtpesounitario").asDouble();
        // Formula and weight go in with the item's current values and come back changed. The
        // dialog also opens over a locked grid, to show the calculation, but then its result is
        // dropped.
        if (!stock::view::Tfrmcalculopeso::Calcular(tbv_->readOnly(), it.field("cdproduto").asString(), formula, peso) ||
            tbv_->readOnly())
          return;
        if (!it.editing()) it.edit();
        // The two are written together, so the stored weight keeps matching the formula it came
        // from.
        it.field("dsformula").setString(formula);
        it.field("qtpesounitario").setDouble(peso);
        return;
      }
      static const std::pair<const char*, const char*> kBusca[] = {{"cdorcamento", "orcamento"},
                                                                   {"cdordproducao", "ordproducao"},
                                                                   {"cdfuncionario", "funcionario"},
                                                                   {"nucntcusto", "cntcusto"},
                                                                   {"nuplconta", "plconta"}};
      for (const auto& [coluna, tabela] : kBusca) {
        if (campo != coluna) continue;
        if (!it.editing()) it.isEmpty() ? it.append() : it.edit();
        // The column name is also the key field asked of the search. The accounts plan passes the
        // same extra argument as its field in the supplier group; the two calls should stay alike
        // so that both give the same kind of code.
        ui::TRegistro::ButtonEdit(it, tabela, coluna, false, campo == "nuplconta" ? 2 : 0);
      }
    });
  });
  tbv_->setFooterVisible(true);
  // A type that counts only priced items sums the quantity of the items whose unit price is above zero.
  tbv_->setFooterValue("qtitem", [this]() -> std::optional<core::Value> {
    // Other types return no value, leaving the column with its ordinary sum. For items of 5 at
    // price 0 and 3 at price 10, the ordinary sum is 8 and this one 3.
    if (!regras_ || regras_->ftela.tela.tpordcompra.boqtitemvlunitario != "S" || !qryitordcompra_->active())
      return std::nullopt;
    return core::Value(persistence::SomarCampoFiltrado(*qryitordcompra_, "vlunitario>0", "qtitem"));
  });
  // criarAcoes looks for this bar by the name "tbvNavigator" to place the apportionment action on
  // it.
  QToolBar* tbi = ui::view::Navegador(*tbv_, produto, "tbvNavigator");
  acoesDetalhe(tbi, "actitordcompra", *qry_, *qryitordcompra_, this);
  // The rating of the focused item, for types rating per item.
  QAction* iqfitem = new QAction(QStringLiteral("IQF"), this);
  iqfitem->setObjectName("actIQFItem");
  addAction(iqfitem);
  tbi->addAction(iqfitem);
  connect(iqfitem, &QAction::triggered, this, [this] {
    // True rates the focused item; the "IQF" entry of the options passes false for the order as a
    // whole.
    ui::view::acao(this, [this] { regras_->AvaliarIQF(true, &Tfrmdlgavaliacaoiqf::AvaliarIQF); });
  });
  // Called after setColumns, because the toggles are made for columns the grid already has and
  // start from their default visibility.
  criarExibir(tbi);
  // Long names and notes wrap inside their cells while this is on.
  QAction* altura = tbi->addAction(QString::fromUtf8("Altura Automática"));
  altura->setObjectName("actalturaautomatica");
  altura->setCheckable(true);
  connect(altura, &QAction::toggled, this, [this](bool on) { tbv_->setAutoRowHeight(on); });
  // The focused item's CR number.
  QAction* cr = new QAction(QStringLiteral("Informar CR"), this);
  cr->setObjectName("actInformarCR");
  addAction(cr);
  // With this policy the view's context menu is made of the view's own actions, so the action has
  // to be added to the view as well as to the window.
  tbv_->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
  tbv_->view()->addAction(cr);
  connect(cr, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->InformarCR(); }); });
  pv->addWidget(tbi);
  pv->addWidget(tbv_, 1);

  // Describes one editable detail page. The name is the root of three object names:
  // "ordcompraconta" gives the grid "grdordcompraconta", the bar "tlbordcompraconta" and the
  // action prefix "actordcompraconta".
  struct Detalhe {
    const char* pagina;
    const char* titulo;
    db::Query* q;
    const char* nome;
    std::vector<widgets::Column> colunas;
  };
  std::vector<Detalhe> detalhes;
  detalhes.push_back({"tbsParcela", "Parcelas", qryordcompraautpagto_.get(), "ordcompraautpagto",
                      {col("dtprorrogacao", "Vencimento"), soma(col("vlordcompraautpagto", "Valor"), true),
                       col("vlsaldo", "Saldo", true)}});
  detalhes.push_back({"tbsBancario", "Dados Bancários", qryordcompraconta_.get(), "ordcompraconta",
                      {colunaLista("cdbanco", "Banco", "banco"), col("nuagencia", "Agência"),
                       col("nucntcorrente", "Conta Corrente"), col("nmtitular", "Titular"),
                       col("nucpfcnpj", "CPF/CNPJ"), soma(col("vlemissao", "Valor"), true)}});
  // A code typed or chosen from its search through the cell's button.
  auto busca = [](widgets::Column c) {
    c.editor = widgets::Editor::Search;
    return c;
  };
  detalhes.push_back({"tbsAdiantamento", "Adiantamento Fornecedor", qryordcompraadntfornecedor_.get(),
                      "ordcompraadntfornecedor",
                      {busca(col("cdadntfornecedor", "Código")), col("dtemissao", "Emissão", true),
                       col("vladntfornecedor", "Valor", true), col("vlutilizado", "Utilizado", true),
                       col("vlsaldo", "Saldo", true), soma(col("vlusado", "Valor Usado"), true),
                       col("dsobservacao", "Observação", true)}});
  // Columns wide enough for their captions and amounts.
  auto larguras = [](std::vector<widgets::Column>& cols) {
    // Fills in only the widths left at zero, so a width given in the column's definition is kept.
    for (widgets::Column& c : cols)
      if (c.width == 0) c.width = 130;
  };
  for (Detalhe& d : detalhes) {
    larguras(d.colunas);
    QWidget* p = pag(d.pagina, d.titulo);
    auto* l = new QVBoxLayout(p);
    auto* grade = new widgets::DataGrid(*d.q, p);
    grade->setObjectName(QString::fromStdString(std::string("grd") + d.nome));
    grade->setInteraction(&session().interaction());
    // The columns are moved into the grid and the entry is spent, so anything that adjusts them,
    // as larguras does, must come before.
    grade->setColumns(std::move(d.colunas));
    grade->setFooterVisible(true);
    QToolBar* tb = ui::view::Navegador(*grade, p, QString::fromStdString(std::string("tlb") + d.nome));
    acoesDetalhe(tb, (std::string("act") + d.nome).c_str(), *qry_, *d.q, this);
    l->addWidget(tb);
    l->addWidget(grade, 1);
    // The handlers below are for the advances grid alone; the other pages are finished here.
    if (d.q != qryordcompraadntfornecedor_.get()) continue;
    // A double click beside the code opens the linked advance.
    connect(grade->view(), &QAbstractItemView::doubleClicked, this, [this, grade](const QModelIndex& i) {
      // The code column is left out because a double click there belongs to its editor and search
      // button.
      const auto& cols = grade->columns();
      db::Query& a = *qryordcompraadntfornecedor_;
      if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() || !a.active() || a.isEmpty() ||
          cols[static_cast<std::size_t>(i.column())].field == "cdadntfornecedor")
        return;
      ui::view::acao(this, [this, &a] {
        const db::Field f = a.field("cdadntfornecedor");
        if (!f.isNull() && f.asInt64() != 0) ui::view::AbrirRegistro(this, "adntfornecedor", f.asInt64());
      });
    });
    // The code's button or F11: the open advances of the order's supplier,
    // several at once, each linked in a row of its own.
    connect(grade, &widgets::DataGrid::searchRequested, this, [this, grade] {
      ui::view::acao(this, [this, grade] {
        const QModelIndex i = grade->view()->currentIndex();
        const auto& cols = grade->columns();
        // The search applies to the code column, and only while the order is being edited.
        if (!qry_->editing() || !i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() ||
            cols[static_cast<std::size_t>(i.column())].field != "cdadntfornecedor")
          return;
        // An order without a supplier passes 0 to the search.
        const db::Field fornecedor = qry_->field("cdfornecedor");
        std::string codigos;
        ui::view::TfrmLocalizarAdntFornecedor::LocalizaradntfornecedorMult(
            1, codigos, fornecedor.isNull() ? 0 : fornecedor.asInt64());
        db::Query& a = *qryordcompraadntfornecedor_;
        // The codes come separated by "\r". A row already being typed takes the first one; after
        // its post the grid is no longer editing, so each following code gets an appended row. For
        // "12\r15\r" on a new row, 12 fills that row, 15 goes to another, and the empty piece at
        // the end is skipped.
        for (const std::string& codigo : core::split(codigos, '\r')) {
          if (codigo.empty()) continue;
          if (!a.editing()) a.append();
          a.field("cdadntfornecedor").setString(codigo);
          a.post();
        }
      });
    });
  }

  db::Query& q = *qry_;
  QWidget* aprovacao = pag("tbsAprovacao", "Aprovação");
  auto* al = new QVBoxLayout(aprovacao);
  // Both groups are read-only: date and approver are shown here but changed through the approval
  // actions. The tuple's field name also forms the label and text names, so "tsaprovacao" gives
  // "lbltsaprovacao" and "txttsaprovacao".
  for (auto [titulo, nome, ts, func] :
       {std::tuple{"Aprovação Gerência", "gbxaprovacaogerencia", "tsaprovacao", "nmfuncionarioaprovacao"},
        std::tuple{"Aprovação Financeiro", "gbxaprovacaofinanceiro", "tsaprovacaofinanceiro",
                   "nmfuncionariofinanceiro"}}) {
    Grade g = grupo(titulo, nome, aprovacao);
    Pares p{g.g, this, 2};
    p.par((std::string("lbl") + ts).c_str(), "Data", somenteLeitura(q, ts, aprovacao, (std::string("txt") + ts).c_str()));
    p.par((std::string("lbl") + func).c_str(), "Aprovador",
          somenteLeitura(q, func, aprovacao, (std::string("txt") + func).c_str()));
    al->addWidget(g.g->parentWidget());
  }
  al->addStretch(1);

  // These fields are bound to the delivery address dataset and not to the order, so they have no
  // row to write to until the address action below creates or edits one.
  db::Query& e = *qryordcompraentrega_;
  QWidget* entrega = pag("tbsEnderecoEntrega", "Endereço de Entrega");
  auto* el = new QVBoxLayout(entrega);
  Grade ge = grupo("Endereço", "gbxentrega", entrega);
  Pares pe{ge.g, this, 3};
  pe.par("lblnucep", "CEP", nomeado(mascaraCep(e, "nucep", entrega), "edtnucep"));
  pe.par("lbldsendereco", "Endereço", nomeado(campo(e, "dsendereco", entrega), "edtdsendereco"));
  pe.par("lbldsnumero", "Número", nomeado(campo(e, "dsnumero", entrega), "edtdsnumero"));
  pe.par("lbldscomplemento", "Complemento", nomeado(campo(e, "dscomplemento", entrega), "edtdscomplemento"));
  pe.par("lblnmbairro", "Bairro", nomeado(campo(e, "nmbairro", entrega), "edtnmbairro"));
  pe.par("lblnucxpostal", "Caixa Postal", nomeado(campo(e, "nucxpostal", entrega), "edtnucxpostal"));
  pe.par("lblcduf", "UF", lookup(e, "cduf", "uf", entrega, "sguf", "cbxcduf"));
  QWidget* municipio = lookup(e, "cdmunicipio", "municipio", entrega, {}, "cbxcdmunicipio");
  // Ties the list of municipalities to the state chosen in cduf of the same row.
  cidadeDoEstado(e, "cduf", municipio);
  pe.par("lblcdmunicipio", "Município", municipio);
  pe.par("lblnufone", "Fone", nomeado(mascaraFone(e, "nufone", entrega), "edtnufone"));
  pe.par("lblnufax", "Fax", nomeado(mascaraFone(e, "nufax", entrega), "edtnufax"));
  pe.par("lbldsreferencia", "Referência", nomeado(campo(e, "dsreferencia", entrega), "edtdsreferencia"));
  el->addWidget(ge.g->parentWidget());
  auto* novoEndereco = new QAction(QString::fromUtf8("Informar endereço"), this);
  novoEndereco->setObjectName("actordcompraentregainserir");
  auto* cep = new QAction(QString::fromUtf8("Buscar endereço CEP no Site dos Correios"), this);
  cep->setObjectName("actenderecocep");
  addAction(cep);
  connect(cep, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { regras_->BuscarEnderecoCep(); }); });
  auto* tbe = new QToolBar(entrega);
  tbe->addAction(novoEndereco);
  tbe->addAction(cep);
  // Inserted at position 0 because the address group is already in the layout and the bar belongs
  // above it.
  el->insertWidget(0, tbe);
  connect(novoEndereco, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      // An order keeps a single address row: the first use appends it and later ones edit it.
      // Without an order in edit state the address would have no save to go with.
      if (!qry_->editing()) return;
      if (qryordcompraentrega_->isEmpty()) qryordcompraentrega_->append();
      else qryordcompraentrega_->edit();
    });
  });
  el->addStretch(1);

  QWidget* carga = pag("tbsCarga", "Averbação de Carga");
  auto* cl = new QVBoxLayout(carga);
  Grade gc = grupo("Carga", "gbxcarga", carga);
  Pares pc{gc.g, this, 2};
  QWidget* transp = codigoBusca(q, "cdtransportadora", carga, buscaTabela(q, "transportadora"));
  transp->setObjectName("edtcdtransportadora");
  pc.par("lblcdtransportadora", "Transportadora", transp,
         somenteLeitura(q, "nmtransportadora", carga, "txtnmtransportadora"));
  pc.par("lblnuplaca", "Placa", nomeado(campo(q, "nuplaca", carga), "edtnuplaca"));
  cl->addWidget(gc.g->parentWidget());
  cl->addStretch(1);

  // Describes a consultation page: a grid whose columns are read-only, without the navigator and
  // actions of the detail pages. The names here are complete object names, and ligarAberturas
  // finds "grdentrada" by its own.
  struct Consulta {
    const char* pagina;
    const char* titulo;
    db::Query* q;
    const char* nome;
    std::vector<widgets::Column> colunas;
  };
  std::vector<Consulta> consultas;
  consultas.push_back({"tbsHistorico", "Histórico de Status", qryhstordcompra_.get(), "grdhstordcompra",
                       {col("nmstordcompra", "Status", true), col("nmusuario", "Usuário", true),
                        col("nmcomputador", "Computador", true), col("tshistorico", "Data", true),
                        col("dsjustificativa", "Justificativa", true)}});
  consultas.push_back({"tbsEntrada", "Entradas", qryentrada_.get(), "grdentrada",
                       {col("nuentrada", "Nº Entrada", true), col("dtemissao", "Emissão", true),
                        col("dtsaida", "Saída", true), soma(col("vltotal", "Total", true), true),
                        soma(col("vlicms", "ICMS", true), true), soma(col("vlipi", "IPI", true), true)}});
  for (Consulta& c : consultas) {
    larguras(c.colunas);
    QWidget* p = pag(c.pagina, c.titulo);
    auto* l = new QVBoxLayout(p);
    auto* grade = new widgets::DataGrid(*c.q, p);
    grade->setObjectName(c.nome);
    grade->setInteraction(&session().interaction());
    grade->setColumns(std::move(c.colunas));
    grade->setFooterVisible(true);
    l->addWidget(grade, 1);
  }
  paginaMemo(pgc, q, "tbsObservacao", "Observação", "dsobservacao");
}

// Reads again the three queries that have no master, each time the form moves to a record. With no
// order on screen they are opened with -1, which empties the grids and keeps them from showing the
// previous order's rows.
void TfrmOrdCompra::abrirConsultas() {
  const bool tem = qry_->active() && !qry_->isEmpty() && !qry_->field("cdordcompra").isNull();
  const std::int64_t cd = tem ? qry_->field("cdordcompra").asInt64() : -1;
  for (db::Query* q : {qryhstordcompra_.get(), qryentrada_.get()}) {
    q->close();
    q->setParam("CDEMPRESA", session().cdempresa());
    q->setParam("CDORDCOMPRA", cd);
    q->open();
  }
  // The contacts are read here as well as in the supplier's change handler: that one serves typing
  // in the field, this one the arrival at another order. The company was set once in the
  // constructor and stays in the query.
  qryitcontfornecedor_->close();
  qryitcontfornecedor_->setParam("CDFORNECEDOR",
                                 tem && !qry_->field("cdfornecedor").isNull() ? qry_->field("cdfornecedor").asInt64()
                                                                               : std::int64_t{-1});
  qryitcontfornecedor_->open();
}

// Creates the actions and the bars' buttons. It comes after the pages, because the apportionment
// action goes on the item grid's bar, and after the rules, although the handlers reach those only
// when triggered.
void TfrmOrdCompra::criarAcoes() {
  // Makes an action that belongs to the window and is known by its object name. The function is
  // copied into the connection, so the caller's temporary may go away, and it runs through
  // ui::view::acao like the window's other handlers.
  auto ligar = [this](const char* nome, const char* texto, std::function<void()> f) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  QAction* opcoes = criarOpcoes({
      {"Arquivo(s)", "actArquivo", [this] {
         // Attachments are kept by the order's code, so an order that has no code yet has nowhere
         // to put them.
         if (qry_->active() && !qry_->isEmpty() && !qry_->field("cdordcompra").isNull())
           ui::view::Tfrmdlgarquivo::Executar("ordcompra", qry_->field("cdordcompra").asString(), "arquivo");
       }},
      {"Atendido", "actAtendido", [this] { regras_->Atendido(); }},
      {"Declinar", "actDeclinar", [this] { regras_->Declinar(); }},
      {"IQF", "actIQF", [this] { regras_->AvaliarIQF(false, &Tfrmdlgavaliacaoiqf::AvaliarIQF); }},
      {"Reabrir", "actReabrir", [this] { Reabrir(); }},
      {"Aprovação", "actAprovacao", [this] { regras_->Aprovar(); }},
      {"Desaprovação", "actDesaprovacao", [this] { regras_->Desaprovar(); }},
      {"Pesagem", "actPesagem", [this] { TfrmDialogoOrdcompraPesagem::Pesagem(this); }},
      {"Gerar adiantamento de Fornecedor", "actGerarAdiantamento", [this] { GerarAdiantamento(); }},
      {"Revisão", "actRevisao", [this] { Revisao(); }},
      {"Copiar", "actCopiar", [this] { regras_->Copiar(); }},
  });
  // Shown by the order type and status; the documents they make come with
  // their own screens.
  QAction* saida = ligar("actGerarSaida", "Gerar Nota Fiscal", [this] {
    // The hook is looked up at the click, so one installed after the window was opened also works.
    // Without a hook the action does nothing.
    if (gerarSaidaInstalada()) regras_->GerarSaida(gerarSaidaInstalada());
  });
  saida->setVisible(false);
  saida->setEnabled(false);
  QAction* rateio = ligar("actRateioOrdproducao", "Rateio Ordem de Produção", [this] { RateioOrdproducao(); });
  rateio->setVisible(false);
  rateio->setEnabled(false);
  // On the item grid's bar, beside the items it apportions.
  if (auto* itens = findChild<QToolBar*>(QStringLiteral("tbvNavigator"))) itens->addAction(rateio);
  else if (opcoes && opcoes->menu()) opcoes->menu()->addAction(rateio);
  QAction* compra = ligar("actGerarCompra", "Gerar compra", [this] { regras_->GerarCompra(); });
  compra->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
  compra->setVisible(false);
  compra->setEnabled(false);
  QToolBar* barra = barraRegistro();
  QAction* imprimir = reports::view::TDTModuleMenuRelat::Botao(this, "actimprimir", "Imprimir");
  imprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
  QAction* email = reports::view::TDTModuleMenuRelat::Botao(this, "actemail", "e-mail");
  // "Gerar Nota Fiscal" and "Gerar compra" on the toolbar, shown by the order
  // type and status.
  barra->addAction(saida);
  barra->addAction(compra);
  barra->addAction(imprimir);
  barra->addAction(email);
  // The number in the caption is the same one handed to EnviarEmail, and the two must be changed
  // together. The actions start hidden and are placed under the e-mail button when it has a menu.
  for (auto [nome, texto, cd] : {std::tuple{"actemailmodelo1", "323 - Modelo 1", 323},
                                 std::tuple{"actemailmodelo2", "313 - Modelo 2", 313},
                                 std::tuple{"actemailmodelo3", "314 - Modelo 3", 314},
                                 std::tuple{"actemailmodelo4", "337 - Modelo 4", 337}}) {
    const std::int32_t modelo = cd;
    QAction* a = ligar(nome, texto, [this, modelo] { regras_->EnviarEmail(modelo); });
    a->setVisible(false);
    if (email->menu()) email->menu()->addAction(a);
  }
  // Publishes the two datasets to the reports under fixed names. A report that refers to "qry" or
  // "qryitordcompra" depends on them, so they cannot follow a rename of the members.
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qryitordcompra", *qryitordcompra_);
  // The user's reports over the order are listed for printing here and for e-mail below with the
  // same number and table, so a change to one call belongs in the other.
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, 26, "ordcompra", qry_.get());
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, 70, "itordcompra",
                                                                 qryitordcompra_.get());
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuarioEmail("email", email, 26, "ordcompra", qry_.get());
}

void TfrmOrdCompra::criarExibir(QToolBar* barra) {
  // "Exibir": optional item columns; each toggle's state is kept for the user.
  // Only the toggles whose columns the grid has; with no stored choice each
  // toggle starts as its columns are shown by default.
  const std::vector<VistaColunas> vistas = {
      {"actexibirnupedido", "Pedido de Venda", {"nupedido"}},
      {"actexibircdsolicitacao", "Solicitação", {"cdsolicitacao"}},
      {"actexibircdrequisicao", "Requisição Material", {"cdrequisicao"}},
      {"actexibircdordproducao", "Ordem de Produção", {"cdordproducao"}},
      {"actexibircdorcamento", "Orçamento", {"cdorcamento"}},
      {"actexibircdtpaplicacao", "Tipo de Aplicação", {"cdtpaplicacao"}},
      {"actexibirnuclfiscal", "NCM", {"nuclfiscal"}},
      {"actexibirunidade", "Unidade", {"nmunidade"}},
      {"actexibircntcusto", "Centro de Custo", {"nucntcusto", "nmcntcusto"}},
      {"actexibirplconta", "Plano de Contas", {"nuplconta", "nmplconta"}},
      {"actexibiricms", "ICMS", {"alicms", "alicmsred", "vlicms", "vlicmssubtrib"}},
      {"actexibiripi", "IPI", {"alipi", "vlipi", "boipibcicms"}},
      {"actexibirsolicitante", "Solicitante", {"cdfuncionario", "nmfuncionario"}},
      {"actexibirdsobservacao", "Observação", {"dsobservacao"}},
      {"actexibirpeca", "Peça", {"qtpeca", "vlpeca", "qtpesounitario"}},
      {"actexibirdsformula", "Fórmula", {"dsformula"}},
      {"actexibirnusequencia", "Nº Sequência", {"nusequencia"}},
      {"actexibirdtpreventrega", "Data de Previsão Entrega", {"dtpreventrega"}},
      {"actexibirnusticms", "Situação Tributária ICMS", {"nusticms"}},
      {"actexibirbocertificado", "Certificado", {"bocertificado"}},
      {"actexibirpsbruto", "Peso Bruto", {"psbruto"}},
      {"actexibirpstara", "Peso Tara", {"pstara"}},
      {"actexibirumidade", "Umidade", {"qtumidade", "qtumidadecorrigida"}},
      {"actexibircor", "Cor", {"nucor", "nucorcorrigida"}},
      {"actexibirnulote", "Nº Lote", {"nulote"}},
      {"actexibircdtpitordcompra", "Tipo do Item da Ordem de Compra", {"cdtpitordcompra"}},
      {"actexibircdstitordcompra", "Status", {"cdstitordcompra"}},
      {"actexibircdtpflorada", "Florada", {"cdtpflorada"}},
      {"actexibircdtpitordcompraestado", "Tipo Item da Ordem de Compra", {"cdtpitordcompraestado"}},
      {"actexibirnmtpproduto", "Tipo de Produto", {"nmtpproduto"}},
      {"actexibirnmtpitem", "Tipo de Item do Produto", {"nmtpitem"}},
      {"actexibirnunf", "Nº NF", {"nunf"}},
      {"actexibirnmtppedido", "Tipo de Pedido da OP", {"nmtppedido"}},
      {"actexibirqthmf", "Qtd HMF", {"qthmf"}},
      {"actexibirqtglifosato", "Qtd Glifosato", {"qtglifosato"}},
      {"actexibirdtprocesso", "Data do Processo", {"dtprocesso"}},
      {"actexibircdtpestadomel", "Tipo Estado Mel", {"cdtpestadomel"}},
      {"actexibirqttamborenvasado", "Qtd Tambor Envasado", {"qttamborenvasado"}},
      {"actexibircdtppreestufa", "Tipo Pré-Estufa", {"cdtppreestufa"}},
      {"actexibirnuetiquetarevisada", "Etiqueta Revisada", {"nuetiquetarevisada"}},
      {"actexibirqtcarbono", "Qtd Carbono", {"qtcarbono"}},
      {"actexibirordproducaoclassificacao", "Classificação Ord Produção", {"nmordproducaoclassificacao"}},
      {"actexibirdstag", "Tag Ord Produção", {"dstag"}},
      {"actexibircdcertificacao", "Certificação", {"cdcertificacao"}},
      {"actexibirnucr", "Nº CR", {"nucr"}},
  };
  // The toggles made from this table are visited again in aoMostrar, through each action's
  // "colunas" property.
  menuExibir(this, barra, *tbv_, vistas);
}

// Offers an advance for the order shown, with its supplier and total as the starting values. A
// missing supplier goes as 0 and a missing total as zero. The message appears only when the dialog
// reports that an advance was made.
void TfrmOrdCompra::GerarAdiantamento() {
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdordcompra").isNull()) return;
  const db::Field total = qry_->field("vltotal");
  if (finance::view::TfrmGerarAdiantamento::GerarAdiantamento(
          "adntfornecedor", 0, 0, false, qry_->field("cdfornecedor").isNull() ? 0 : qry_->field("cdfornecedor").asInt64(),
          static_cast<std::int32_t>(qry_->field("cdordcompra").asInt64()),
          total.isNull() ? core::Currency{} : total.asCurrency()))
    session().interaction().inform("Adiantamento de Fornecedor gerado.");
}

void TfrmOrdCompra::Revisao() {
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdordcompra").isNull()) return;
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = "ordcomprarevisao";
  r.nmcodigo = "cdordcompra";
  r.codigo = qry_->field("cdordcompra").asInt64();
  // The revisions are opened for reading: inserting, changing and deleting are all switched off in
  // the dialog.
  r.boinserir = r.boalterar = r.boexcluir = false;
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

// Reopens for editing the order whose code is in the box, which may differ from the one shown.
// With 120 shown and 135 typed, a yes opens 135 and then reopens it; a no puts 120 back in the box
// and stops. An empty box, or the same code, goes straight to the rules.
void TfrmOrdCompra::Reabrir() {
  const std::string mostrado =
      qry_->active() && !qry_->isEmpty() && !qry_->field("cdordcompra").isNull() ? qry_->field("cdordcompra").asString()
                                                                                  : std::string();
  const std::string digitado = core::trimBlanks(edtcodigo()->text().toStdString());
  if (!digitado.empty() && digitado != mostrado) {
    const bool abrirOutro = session().interaction().confirm("No momento está aberto o registro " + mostrado +
                                                            "\rvocê gostaria de abrir registro " + digitado +
                                                            " para edição?");
    if (!abrirOutro) edtcodigo()->setText(QString::fromStdString(mostrado));
    // Accepts digits only and fewer than ten of them, so the largest code is 999999999 and fits in
    // 32 bits. Anything else becomes 0, which is treated below as not found.
    const std::int64_t codigo = digitado.find_first_not_of("0123456789") == std::string::npos && digitado.size() < 10
                                    ? core::parseInt64(digitado)
                                    : 0;
    if (!abrirOutro || codigo == 0 || !Abrir(codigo)) {
      // The order asked for was not opened, so the item grid is locked and the order still on
      // screen is not reopened by mistake.
      tbv_->setReadOnly(true);
      return;
    }
  }
  regras_->Reabrir();
}

// Goes through the record controller, so the order is loaded the same way from a search, a new
// order or another window.
bool TfrmOrdCompra::Abrir(std::int64_t cdordcompra) { return controlador().RegistroAbrir(cdordcompra); }

// The two overloads differ in what their first number means: here it is a material quotation, and
// with a fourth argument, the payment terms, it is a purchase request. Both have the model create
// the order and then open it; a code of 0 means nothing was created and gives false.
bool TfrmOrdCompra::Novo(std::int32_t cdpedidomaterial, std::int32_t cdtpordcompra, std::int64_t cdfornecedor) {
  const std::int32_t cd = TModelOrdCompra::Novo(cdpedidomaterial, cdtpordcompra, cdfornecedor);
  return cd != 0 && Abrir(cd);
}

bool TfrmOrdCompra::Novo(std::int32_t cdsolicitacao, std::int32_t cdtpordcompra, std::int64_t cdfornecedor,
                         std::int32_t cdcondpagto) {
  const std::int32_t cd = TModelOrdCompra::Novo(cdsolicitacao, cdtpordcompra, cdfornecedor, cdcondpagto);
  return cd != 0 && Abrir(cd);
}

void TfrmOrdCompra::actSalvarExecute() {
  // Taking the focus away makes the editor being typed in finish first, and fires the focus-out
  // handlers of the delivery date and the number of days. Without it, a save by shortcut could
  // miss the last value typed.
  if (QWidget* w = focusWidget()) w->clearFocus();
  regras_->Salvar();
}

void TfrmOrdCompra::aoMostrar() {
  // The item columns follow their "Exibir" toggles as the user left them.
  for (QAction* a : actions())
    for (const QString& c : a->property("colunas").toStringList()) tbv_->setColumnVisible(c.toStdString(), a->isChecked());
  // The window starts locked, with the focus in the code box, ready for an order's code to be
  // typed.
  controlador().set_readonly_dados(true);
  if (QLabel* pnl = findChild<QLabel*>("pnl")) pnl->setText(QString::fromUtf8("Ordem de Compra"));
  edtcodigo()->setFocus();
}

}  // namespace orvane::purchasing::view
