// The invoice form's return actions and its opening for a sales order.
#include <map>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "invoicing/invoices/controller/frm_saida.h"
#include "invoicing/invoices/controller/saida_novopedido.h"
#include "invoicing/invoices/controller/saida_novosaida.h"
#include "invoicing/invoices/controller/saida_vinculos.h"
#include "invoicing/invoices/model/itsaida.h"
#include "platform/widgets/datagrid.h"
#include <QLineEdit>
#include "invoicing/invoices/view/dialogo_gerar_saida.h"
#include "persistence/rotina/retornasql.h"
#include "core/text.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "sales/orders/model/pedido.h"
#include "sales/orders/orm/itpedido.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_entrada.h"
#include "ui/search/view/localizar_ordserv.h"
#include "ui/search/view/localizar_pedido.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "invoicing/types/orm/tpsaida.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "sales/orders/orm/pedido.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::invoicing::view {

// Builds two drop-down buttons on the record toolbar, one for returns and one for links. The
// entries get an object name and are also added to the form with addAction, not just to their
// menu, so they belong to the form's own actions. The steps they run each check the state of the
// invoice themselves; nothing here enables or disables them.
void Tfrmsaida::criarVinculos() {
  auto* devolucao = new QAction(QString::fromUtf8("Devolução"), this);
  devolucao->setObjectName("actdevolucaomenu");
  auto* menu = new QMenu(this);
  devolucao->setMenu(menu);
  addAction(devolucao);
  barraRegistro()->addAction(devolucao);
  // The toolbar action has no handler of its own, so a plain click must open the menu. Qt's
  // default mode would show it only while the button is held down.
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(devolucao)))
    b->setPopupMode(QToolButton::InstantPopup);
  QAction* saida = menu->addAction("Nota Fiscal");
  saida->setObjectName("actGerarDevolucaoSaida");
  saida->setProperty("tag", 2);
  addAction(saida);
  connect(saida, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actGerarDevolucaoSaidaExecute(); }); });
  QAction* compra = menu->addAction("Compra");
  compra->setObjectName("actGerarDevolucaoEntrada");
  compra->setProperty("tag", 2);
  // Visibility is decided once, here: the function behind gerarEntradaDevolucao() must be set
  // before this runs, or the entry stays hidden.
  compra->setVisible(static_cast<bool>(gerarEntradaDevolucao()));
  addAction(compra);
  connect(compra, &QAction::triggered, this,
          [this] { ui::view::acao(this, [this] { actGerarDevolucaoEntradaExecute(); }); });

  // The links of the focused item, on the saved invoice (browse only), and
  // the order items picked into new rows while the invoice is typed.
  auto* vinculos = new QAction(QString::fromUtf8("Vínculos"), this);
  vinculos->setObjectName("actvinculosmenu");
  auto* mv = new QMenu(this);
  vinculos->setMenu(mv);
  addAction(vinculos);
  barraRegistro()->addAction(vinculos);
  if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(vinculos)))
    b->setPopupMode(QToolButton::InstantPopup);
  // Adds one entry to the links menu. The step is copied into the connection because the action
  // fires long after this method has returned.
  auto entrada = [this, mv](const char* nome, const char* texto, int tag, std::function<void()> f) {
    QAction* a = mv->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    a->setProperty("tag", tag);
    addAction(a);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  // The text passed to vincular selects its branch and a leading minus means removal. It must
  // match exactly, since a text no branch knows does nothing and raises no error.
  entrada("actvincularpedido", "Vincular Pedido", 4, [this] { vincular("pedido"); });
  entrada("actdesvincularpedido", "Desvincular Pedido", 0, [this] { vincular("-pedido"); });
  entrada("actvincularentrada", "Vincular Compra", 4, [this] { vincular("entrada"); });
  entrada("actdesvincularentrada", "Desvincular Compra", 0, [this] { vincular("-entrada"); });
  entrada("actvincularordproducao", "Vincular Ordem Produção", 0, [this] { vincular("ordproducao"); });
  entrada("actitenspedido", "Itens do Pedido", 0, [this] { itensPedido(); });
}

// Adds or removes one link of the focused item. It works on the saved row by its key, so it
// returns quietly while the header is being edited, when either dataset is closed or empty, or
// when the row has no cditsaida yet.
void Tfrmsaida::vincular(const std::string& qual) {
  platform::db::Query& q = regras_->qry();
  platform::db::Query& it = regras_->qryitsaida();
  if (q.editing() || !q.active() || q.isEmpty() || !it.active() || it.isEmpty() || it.field("cditsaida").isNull())
    return;
  const auto cdsaida = static_cast<std::int32_t>(q.field("cdsaida").asInt64());
  const auto cditsaida = static_cast<std::int32_t>(it.field("cditsaida").asInt64());
  // A null customer becomes 0. The order search then gets an empty filter instead of a code, and
  // the 0 is passed on to the link calls.
  const std::int64_t cliente = q.field("cdcliente").isNull() ? 0 : q.field("cdcliente").asInt64();
  bool mudou = false;
  if (qual == "pedido") {
    const std::int32_t cd = ui::view::LocalizarPedido(cliente == 0 ? std::string() : std::to_string(cliente));
    // A search that returns 0 chose nothing, so the method leaves before any link is touched and
    // without reopening the invoice.
    if (cd == 0) return;
    mudou = TControllerSaidaVinculos::VincularPedido(cditsaida, cd, cliente);
  } else if (qual == "-pedido") {
    mudou = TControllerSaidaVinculos::DesvincularPedido(cditsaida);
  } else if (qual == "entrada") {
    // One received item of the invoice item's product, of the invoice's supplier when it has one.
    const std::int64_t fornecedor = q.field("cdfornecedor").isNull() ? 0 : q.field("cdfornecedor").asInt64();
    const std::int64_t produto = it.field("cdproduto").isNull() ? 0 : it.field("cdproduto").asInt64();
    const std::int64_t cd = ui::view::LocalizarEntradaProduto(fornecedor, 0, produto);
    if (cd == 0) return;
    TControllerSaidaVinculos::VincularEntrada(cditsaida, static_cast<std::int32_t>(cd));
    // The result of VincularEntrada is not used, so reaching this line counts as a change; an
    // exception would leave before it.
    mudou = true;
  } else if (qual == "-entrada") {
    mudou = TControllerSaidaVinculos::DesvincularEntrada(cditsaida);
  } else if (qual == "ordproducao") {
    const std::int64_t cd = ui::PesquisarTabela("ordproducao");
    if (cd == 0) return;
    TControllerSaidaVinculos::VincularOrdProducao(cditsaida, static_cast<std::int32_t>(cd), cliente);
    mudou = true;
  }
  // Reopens the same invoice, by the code read at the start, so the grid shows the new state of
  // the link. It is skipped when the call reports that nothing changed.
  if (mudou) Abrir(cdsaida);
}

// Brings items of the customer's orders into the invoice. The search fills two results: a list of
// chosen items, each giving a row of its own, or just an order code, which only fills the order
// number of the row being typed.
void Tfrmsaida::itensPedido() {
  platform::db::Query& q = regras_->qry();
  if (q.field("cdcliente").isNull()) {
    // The focus moves before the throw, so the user is already on the field that the message asks
    // for.
    focar(q, "cdcliente");
    throw core::ValidationError("Selecione um cliente antes de selecionar um pedido.");
  }
  const std::string cliente = q.field("cdcliente").asString();
  std::vector<std::int64_t> itens;
  std::string cdpedido;
  ui::view::LocalizarItensPedido(cliente, itens, cdpedido);
  platform::db::Query& it = regras_->qryitsaida();
  if (itens.empty()) {
    // An order chosen without items touches only a row that is already in edit; otherwise nothing
    // is written. The search returns the code, while the row shows the number, hence the lookup.
    if (!cdpedido.empty() && it.editing())
      it.field("nupedido").setString(persistence::TGetSQL::getStr(
          "select nupedido from pedido where cdempresa=:e and cdpedido=:p",
          {{"e", persistence::session().cdempresa()}, {"p", core::parseInt64(cdpedido)}}));
    return;
  }
  const std::int64_t empresa = persistence::session().cdempresa();
  // An order item with a discount rate of its own: the invoice takes its
  // discounts by item.
  for (std::int64_t cd : itens) {
    sales::TITPedido o;
    if (!o.Select(empresa, cd) || o.prdesconto <= 0) continue;
    if (q.field("boitemdesconto").asString() != "S") {
      if (!q.editing()) q.edit();
      q.field("boitemdesconto").setString("S");
    }
    // One item is enough, because the flag belongs to the whole invoice: with rates 0, 5 and 3 the
    // second item sets it and the third is never read. Doing this before the rows are added means
    // that the header handed to PreencherItemPedido already carries the flag.
    break;
  }
  // Orders already read, by code. Three items of the same order cost one read and one check of
  // that order, not three.
  std::map<std::int64_t, sales::TPedido> pedidos;
  for (std::int64_t cd : itens) {
    sales::TITPedido o;
    if (!o.Select(empresa, cd)) continue;
    if (sales::TModelItPedido::NaoPodeFaturarRequisicaoNaoBaixada(cd)) {
      persistence::session().interaction().inform("O produto " + o.cddigitado + " possui requisição não baixada.");
      // Only this item is left out; the loop goes on with the others, so part of the selection may
      // still come in.
      continue;
    }
    if (!q.editing()) q.edit();
    auto lido = pedidos.find(o.cdpedido);
    if (lido == pedidos.end()) {
      lido = pedidos.emplace(o.cdpedido, sales::TPedido()).first;
      // The order is stored before it is checked. If the check throws, the whole method ends, so a
      // refused order is never reused from the map, but rows of earlier items have already been
      // posted.
      lido->second.Select(empresa, o.cdpedido);
      // The order's status must allow invoicing, and the order must be the
      // invoice customer's, as for an order number typed on the row.
      TModelItSaida::ConsistirNuPedido(lido->second.nupedido, core::parseInt64(cliente));
    }
    const sales::TPedido& p = lido->second;
    // A row already open for insertion takes the first item. The post below closes it, and the
    // next item then appends a row of its own.
    if (it.state() != platform::db::Dataset::State::Insert) it.append();
    TControllerSaidaVinculos::PreencherItemPedido(it, o, p, q);
    it.post();
  }
}

// Brings items of a purchase into the invoice for return. The invoice type decides the party: "C"
// requires the customer, any other value the supplier, and the same choice picks the field
// checked, the message and the search filter.
void Tfrmsaida::itensCompra() {
  platform::db::Query& q = regras_->qry();
  const bool cliente = regras_->ftela().tela.tpsaida.tpforncliente == "C";
  const char* parte = cliente ? "cdcliente" : "cdfornecedor";
  if (q.field(parte).isNull()) {
    focar(q, parte);
    throw core::ValidationError(cliente ? "Selecione um cliente antes de selecionar a compra."
                                        : "Selecione um fornecedor antes de selecionar a compra.");
  }
  // Only one of the two codes is filled and the other is 0, so the search is never narrowed by
  // both parties at once.
  const std::int64_t cdcliente = cliente ? q.field("cdcliente").asInt64() : 0;
  const std::int64_t cdfornecedor = cliente ? 0 : q.field("cdfornecedor").asInt64();
  std::vector<std::int64_t> itens;
  const std::int64_t cdentrada = ui::view::LocalizarItEntrada(cdfornecedor, cdcliente, itens);
  platform::db::Query& it = regras_->qryitsaida();
  const std::int64_t empresa = persistence::session().cdempresa();
  if (itens.empty()) {
    // A purchase chosen without items only fills the number of the row being typed, just as
    // itensPedido does for an order.
    if (cdentrada != 0 && it.editing())
      it.field("nuentrada").setString(persistence::TGetSQL::getStr(
          "select nuentrada from entrada where cdempresa=:e and cdentrada=:c", {{"e", empresa}, {"c", cdentrada}}));
    return;
  }
  if (!q.editing()) q.edit();
  // One query serves the whole loop. It is closed before its parameters change and opened again
  // for each item.
  platform::db::Query compra(persistence::session().confire());
  compra.setSql(
      "select i.cditentrada, i.cdentrada, e.nuentrada, i.cdproduto, i.cddigitado, i.qtitem, i.qtsaida, i.vlunitario, "
      "i.vldesconto, i.alicms, i.alipi from itentrada i join entrada e on e.cdempresa = i.cdempresa and e.cdentrada = "
      "i.cdentrada where i.cdempresa = :e and i.cditentrada = :c");
  for (std::int64_t cd : itens) {
    compra.close();
    compra.setParam("e", empresa);
    compra.setParam("c", cd);
    compra.open();
    // An item that the query does not find under the current company is skipped without a message.
    if (compra.isEmpty()) continue;
    if (it.state() != platform::db::Dataset::State::Insert) it.append();
    // The typed code first: the product rules it runs fill the rest of the row.
    for (const char* c : {"cddigitado", "cdproduto", "cditentrada", "cdentrada", "nuentrada"})
      it.field(c).setValue(compra.field(c).value());
    const double qtitem = compra.field("qtitem").asDouble();
    // What is left to return is the quantity bought less what has already gone out. With 10
    // bought, 4 out and a discount of 5.00, the row gets quantity 6 and discount 6 * 5.00 / 10 =
    // 3.00. A purchased quantity of 0 skips the discount, which avoids dividing by zero.
    const double resta = qtitem - compra.field("qtsaida").asDouble();
    it.field("qtitem").setDouble(resta);
    it.field("vlunitario").setDouble(compra.field("vlunitario").asDouble());
    // The discount's share of the quantity returned.
    if (qtitem != 0)
      it.field("vldesconto").setCurrency(
          core::Currency::fromDouble(resta * compra.field("vldesconto").asDouble() / qtitem));
    // Only rates above zero are copied, so a purchase without a rate does not overwrite the one
    // that the row already holds.
    for (const char* c : {"alicms", "alipi"})
      if (compra.field(c).asDouble() > 0) it.field(c).setDouble(compra.field(c).asDouble());
    it.post();
  }
}

// Brings items of a service order into the invoice, following the same steps as itensCompra. It
// differs in two ways: the party is the customer whatever the invoice type, and the full quantity
// is taken, with nothing deducted for earlier invoices.
void Tfrmsaida::itensOrdServ() {
  platform::db::Query& q = regras_->qry();
  if (q.field("cdcliente").isNull()) {
    focar(q, "cdcliente");
    throw core::ValidationError("Selecione um cliente antes de selecionar um ordserv.");
  }
  std::vector<std::int64_t> itens;
  std::string cdordserv;
  ui::view::LocalizarItensOrdserv(q.field("cdcliente").asString(), itens, cdordserv);
  platform::db::Query& it = regras_->qryitsaida();
  const std::int64_t empresa = persistence::session().cdempresa();
  if (itens.empty()) {
    if (!cdordserv.empty() && it.editing())
      it.field("nuordserv").setString(persistence::TGetSQL::getStr(
          "select nuordserv from ordserv where cdempresa=:e and cdordserv=:c",
          {{"e", empresa}, {"c", core::parseInt64(cdordserv)}}));
    return;
  }
  if (!q.editing()) q.edit();
  platform::db::Query servico(persistence::session().confire());
  servico.setSql(
      "select i.cditordserv, i.cdordserv, o.nuordserv, i.cdproduto, i.cddigitado, i.qtitem, i.vlunitario, "
      "i.vldesconto from itordserv i join ordserv o on o.cdempresa = i.cdempresa and o.cdordserv = i.cdordserv "
      "where i.cdempresa = :e and i.cditordserv = :c");
  for (std::int64_t cd : itens) {
    servico.close();
    servico.setParam("e", empresa);
    servico.setParam("c", cd);
    servico.open();
    if (servico.isEmpty()) continue;
    if (it.state() != platform::db::Dataset::State::Insert) it.append();
    // The typed code first: the product rules it runs fill the rest of the row.
    for (const char* c : {"cddigitado", "cdproduto", "cditordserv", "cdordserv", "nuordserv"})
      it.field(c).setValue(servico.field(c).value());
    // This quantity is the divisor of the discount, while the multiplier is read back from the row
    // after being set, so the discount follows what the row really holds. With 4 in both places, a
    // discount of 8.00 comes over whole; a row holding 2 would get 4.00.
    const double qtitem = servico.field("qtitem").asDouble();
    it.field("qtitem").setDouble(qtitem);
    it.field("vlunitario").setDouble(servico.field("vlunitario").asDouble());
    // The row's share of the item's discount.
    if (qtitem != 0)
      it.field("vldesconto").setCurrency(core::Currency::fromDouble(
          it.field("qtitem").asDouble() * servico.field("vldesconto").asDouble() / qtitem));
    it.post();
  }
}

// A double click on a row of the item, title and related-document grids
// opens, in its own form, the record the clicked column names; nothing while
// the invoice is being edited or when the row has no such record.
namespace {

// A double click on a caption of the header runs the form's opening.
class DuploClique : public QObject {
 public:
  // The owner is passed as the QObject parent, so the filter is deleted together with the caption
  // it watches.
  DuploClique(QObject* dono, std::function<void()> f) : QObject(dono), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonDblClick) {
      f_();
      // Returning true stops the double click here, so the widget does not also handle it in its
      // own way.
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> f_;
};

// The mouse entering a caption runs the form's step (the caption's hint).
class AoEntrar : public QObject {
 public:
  AoEntrar(QObject* dono, std::function<void()> f) : QObject(dono), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Enter) f_();
    // The event is passed on, unlike in DuploClique, so the caption still receives its own enter
    // handling.
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> f_;
};

}  // namespace

// Connects the grids and the captions of the header to the forms of the records they show. The
// connections and filters stay in place for the life of the widgets, so this is meant to run once,
// after the grids and captions exist; a second run would open each record twice.
void Tfrmsaida::ligarAberturas() {
  struct Rota {
    // The clicked column and the key field often differ: a click on nupedido shows the order's
    // number, but the record is opened by the cdpedido of the same row.
    const char* coluna;
    const char* tabela;
    const char* campo;
  };
  auto ligar = [this](platform::widgets::DataGrid* g, std::vector<Rota> rotas) {
    if (!g) return;
    connect(g, &platform::widgets::DataGrid::rowActivated, this, [this, g, rotas](platform::db::Bookmark) {
      ui::view::acao(this, [this, g, &rotas] {
        platform::db::Dataset* d = g->dataset();
        if (regras_->qry().editing() || !d || !d->active() || d->isEmpty()) return;
        // The bookmark sent with the signal is not used. The row is the dataset's current one and
        // the column is the view's current one, checked against the column list before it serves
        // as an index.
        const QModelIndex i = g->view()->currentIndex();
        const auto& cols = g->columns();
        if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return;
        const std::string coluna = cols[static_cast<std::size_t>(i.column())].field;
        for (const Rota& r : rotas) {
          if (coluna != r.coluna) continue;
          // The first route for the column settles the matter: a missing field, a null or a 0 ends
          // the search without opening anything.
          if (!d->hasField(r.campo) || d->field(r.campo).isNull() || d->field(r.campo).asInt64() == 0) return;
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) {
              // The record opens in the first main window found among the application's top-level
              // widgets; without one, nothing happens.
              app::Abrirformulario(*janela, r.tabela, d->field(r.campo).asInt64());
              return;
            }
          return;
        }
      });
    });
  };
  ligar(tbv_, {{"nupedido", "pedido", "cdpedido"},
               {"nusaidadevolucao", "saida", "cdsaidadevolucao"},
               {"nuentrada", "entrada", "cdentrada"},
               {"cddigitado", "produto", "cdproduto"},
               {"cdordcompra", "ordcompra", "cdordcompra"},
               {"cdordproducao", "ordproducao", "cdordproducao"},
               {"cdorcamento", "orcamento", "cdorcamento"},
               {"cdlocacao", "locacao", "cdlocacao"}});
  ligar(grdduplicata_, {{"nuduplicata", "duplicata", "cdduplicata"}});
  ligar(grdautpagto_, {{"nuautpagto", "autpagto", "cdautpagto"}, {"cdfornecedor", "fornecedor", "cdfornecedor"}});
  // These grids share one list of routes. A route for a column that a grid does not have simply
  // never matches.
  for (platform::widgets::DataGrid* g : grdconsulta_)
    ligar(g, {{"cddigitado", "produto", "cdproduto"}, {"nuentrada", "entrada", "cdentrada"}, {"nusaida", "saida", "cdsaida"}});
  // The captions of the header open the record of their box; the recipient's
  // the customer, else the supplier.
  auto abrir = [this](const char* tabela, const char* campo) {
    platform::db::Query& h = regras_->qry();
    if (h.editing() || !h.active() || h.isEmpty() || !h.hasField(campo) || h.field(campo).isNull() ||
        h.field(campo).asInt64() == 0)
      return false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w))
        return app::Abrirformulario(*janela, tabela, h.field(campo).asInt64());
    return false;
  };
  // A QLabel has no double-click signal, so an event filter supplies it. A widget that findChild
  // did not find is passed over.
  auto rotulo = [this](QWidget* l, std::function<void()> f) {
    if (l) l->installEventFilter(new DuploClique(l, [this, f] { ui::view::acao(this, f); }));
  };
  rotulo(findChild<QLabel*>("lblcdtpsaida"), [abrir] { abrir("tpsaida", "cdtpsaida"); });
  rotulo(findChild<QLabel*>("lblcdcondpagto"), [abrir] { abrir("condpagto", "cdcondpagto"); });
  rotulo(findChild<QLabel*>("lblcdrepresentante"), [abrir] { abrir("representante", "cdrepresentante"); });
  rotulo(findChild<QLabel*>("lblnuordserv"), [abrir] { abrir("ordserv", "cdordserv"); });
  // The recipient's caption and its name open the customer, else the supplier;
  // the service order's and the coupon's numbers, the service order.
  for (const char* nome : {"lbldestinatario", "txtrzsocialc"})
    rotulo(findChild<QWidget*>(nome), [abrir] {
      if (!abrir("cliente", "cdcliente")) abrir("fornecedor", "cdfornecedor");
    });
  for (const char* nome : {"txtNUORDSERV", "txtNUCUPOM"})
    rotulo(findChild<QWidget*>(nome), [abrir] { abrir("ordserv", "cdordserv"); });
  // The recipient's caption shows the party's registration as its hint, read
  // once for the invoice and party shown.
  if (QLabel* l = findChild<QLabel*>("lbldestinatario"))
    l->installEventFilter(new AoEntrar(l, [this, l] {
      ui::view::acao(this, [this, l] {
        platform::db::Query& h = regras_->qry();
        if (!h.active() || h.isEmpty()) return;
        const std::string tipo = regras_->ftela().tela.tpsaida.tpforncliente;
        // A type that names neither customer nor supplier leaves the hint as it is.
        const char* campo = tipo == "C" ? "cdcliente" : tipo == "F" ? "cdfornecedor" : nullptr;
        if (!campo) return;
        const std::int64_t cd = h.field(campo).isNull() ? 0 : h.field(campo).asInt64();
        const std::string saida = h.field("cdsaida").isNull() ? std::string() : h.field("cdsaida").asString();
        // The key joins type, invoice and party: customer 7 on invoice 15 gives "C15:7". The colon
        // keeps invoice 15 with party 7 apart from invoice 1 with party 57.
        const QString chave = QString::fromStdString(tipo + saida + ":" + std::to_string(cd));
        if (l->property("dicadestinatario").toString() == chave) return;
        // The key is stored before the read, so a party that is not found is not looked up again
        // each time the mouse enters.
        l->setProperty("dicadestinatario", chave);
        std::string dica;
        if (cd != 0 && tipo == "C") {
          masterdata::TCliente c;
          if (c.Select(persistence::session().cdempresa(), cd)) dica = c.hint_rzsocial();
        } else if (cd != 0) {
          dica = masterdata::TFornecedor::hintRzsocialDireto(cd);
        }
        // Carriage returns become line feeds so that the hint breaks into lines. An empty text
        // clears the hint left by the previous party.
        l->setToolTip(QString::fromStdString(dica).replace(QChar('\r'), QChar('\n')));
      });
    }));
  if (QWidget* t = findChild<QWidget*>("gbxtransportadora"))
    for (QLabel* l : t->findChildren<QLabel*>())
      if (l->text() == QStringLiteral("Transportadora")) rotulo(l, [abrir] { abrir("transportadora", "cdtransportadora"); });
}

// Creates a return invoice for the one shown and opens it in this same form. A result of 0 means
// that none was created, and the current invoice stays.
void Tfrmsaida::actGerarDevolucaoSaidaExecute() {
  platform::db::Query& q = regras_->qry();
  if (q.editing() || !q.active() || q.isEmpty() || q.field("cdsaida").isNull()) return;
  // The refusal applies only when the type is found and marked "S"; a type that cannot be read
  // does not block the return.
  TTpSaida tipo;
  if (tipo.Select(persistence::session().cdempresa(), q.field("cdtpsaida").asInt64()) && tipo.boiss == "S")
    throw core::ValidationError("Não pode fazer devolução de nota fiscal de serviço.");
  const std::int32_t cd =
      TfrmdlgGerarSaida::GerarSaidaDevolucao(static_cast<std::int32_t>(q.field("cdsaida").asInt64()));
  if (cd != 0) Abrir(cd);
}

// Holds the function that creates a return purchase. The static is shared by all instances of the
// form and handed out by reference so that other code can assign it; until then it is empty and
// tests as false.
std::function<std::int32_t(std::int32_t)>& Tfrmsaida::gerarEntradaDevolucao() {
  static std::function<std::int32_t(std::int32_t)> f;
  return f;
}

// Creates a return purchase from the invoice. The function is tested before use because calling an
// empty std::function throws. Unlike the return invoice, the result opens in its own form through
// the main window, and this form keeps its record.
void Tfrmsaida::actGerarDevolucaoEntradaExecute() {
  platform::db::Query& q = regras_->qry();
  if (q.editing() || !q.active() || q.isEmpty() || q.field("cdsaida").isNull() || !gerarEntradaDevolucao()) return;
  TTpSaida tipo;
  if (tipo.Select(persistence::session().cdempresa(), q.field("cdtpsaida").asInt64()) && tipo.boiss == "S")
    throw core::ValidationError("Não pode fazer devolução de nota fiscal de serviço.");
  const std::int32_t cd = gerarEntradaDevolucao()(static_cast<std::int32_t>(q.field("cdsaida").asInt64()));
  if (cd == 0) return;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(w)) {
      app::Abrirformulario(*janela, "entrada", cd);
      return;
    }
}

// Works like gerarEntradaDevolucao, for the manifest: the function receives the parent widget, the
// invoice code and the access key.
std::function<void(QWidget*, std::int32_t, const std::string&)>& Tfrmsaida::gerarMdfe() {
  static std::function<void(QWidget*, std::int32_t, const std::string&)> f;
  return f;
}

// Hands the saved invoice to the manifest function, and does nothing while that function is unset
// or the invoice is being edited.
void Tfrmsaida::actGerarMDFEExecute() {
  platform::db::Query& q = regras_->qry();
  if (q.editing() || !q.active() || q.isEmpty() || q.field("cdsaida").isNull() || !gerarMdfe()) return;
  const std::string chave = q.field("nuchavenfe").asString();
  // The manifest lists the invoice by its access key.
  if (chave.empty())
    throw core::ValidationError("Nota fiscal " + q.field("nusaida").asString() + " não possui chave de acesso.");
  gerarMdfe()(this, static_cast<std::int32_t>(q.field("cdsaida").asInt64()), chave);
}

void Tfrmsaida::LimparCodigo() { edtcodigo()->clear(); }

void Tfrmsaida::AplicarGradeItem() {
  if (tbv_) tbv_->restoreLayout();
}

bool Tfrmsaida::Visivel(const std::string& controle) {
  QWidget* w = findChild<QWidget*>(QString::fromStdString(controle));
  // isVisibleTo(this) ignores whether the form itself is on screen, so a control counts as visible
  // even before the form is shown. An unknown name gives false.
  return w && w->isVisibleTo(this);
}

bool Tfrmsaida::Novo(const std::string& cdtpsaida, const std::string& cdcfop, const std::string& nusaida) {
  // The controller takes the number before the CFOP, the reverse of this method's order. All three
  // are strings, so a swap would compile without complaint.
  return TControllerSaidaNovoSaida::Novo(*this, cdtpsaida, nusaida, cdcfop);
}

// Creates an invoice from an order and, if asked, sends it at once. NovaNotaDoPedido fills enviar,
// so its result must be tested first; sending then needs a nonzero result and an action that
// exists and is enabled.
void Tfrmsaida::NovoPedido(sales::TPedido& pedido, std::int32_t cdtpsaida) {
  bool enviar = false;
  ui::view::acao(this, [&] {
    if (NovaNotaDoPedido(*this, pedido, cdtpsaida, enviar) != 0 && enviar)
      if (QAction* a = acao("actnfeenviar"); a && a->isEnabled()) a->trigger();
  });
}

}  // namespace orvane::invoicing::view
