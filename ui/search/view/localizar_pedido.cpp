#include "ui/search/view/localizar_pedido.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/rotina/datahora.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "persistence/rotina/retornasql.h"
#include "ui/record/view/frm.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using Visao = TLocalizarPedido::Visao;

namespace {

std::function<bool(std::int64_t, std::int64_t)>& statusPedido() {
  static std::function<bool(std::int64_t, std::int64_t)> f;
  return f;
}

std::function<bool(std::int32_t, std::int64_t, bool)>& impressaoPedido() {
  static std::function<bool(std::int32_t, std::int64_t, bool)> f;
  return f;
}

widgets::Column col(const char* campo, const char* titulo, const char* banda = "") {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.band = banda;
  return c;
}

double quantidade(const db::Dataset& d, const char* c) { return d.field(c).isNull() ? 0 : d.field(c).asDouble(); }

// "Atendida": bold blue when all was served, bold green when part was.
widgets::RowStyle atendida(const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
  if (campo != "qtatendida") return s;
  const double at = quantidade(d, "qtatendida");
  if (at >= quantidade(d, "qtitem")) {
    s.bold = true;
    s.color = 0xFF0000u;
  } else if (at > 0) {
    s.bold = true;
    s.color = 0x008000u;
  }
  return s;
}

bool empresa(const char* flag) {
  return persistence::hasSession() &&
         persistence::TGetSQL::getStr(std::string("select ") + flag + " from empresa where cdempresa=:e",
                                      {{"e", persistence::session().cdempresa()}}) == "S";
}

std::int64_t codigo(const QLineEdit* e) {
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (t.empty()) return 0;
  try {
    return core::parseInt64(t);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void registrarImpressaoPedido(std::function<bool(std::int32_t, std::int64_t, bool)> imprimir) {
  impressaoPedido() = std::move(imprimir);
}

void registrarStatusPedido(std::function<bool(std::int64_t, std::int64_t)> setStatus) {
  statusPedido() = std::move(setStatus);
  if (TfrmLocalizarPedido* f = TfrmLocalizarBase::InstanciaAtual<TfrmLocalizarPedido>())
    f->modeloPedido().setStatus = statusPedido();
}

TfrmLocalizarPedido::TfrmLocalizarPedido(QWidget* parent)
    : TfrmLocalizarPedido(std::make_unique<TLocalizarPedido>(persistence::session().confire()), parent) {}

TfrmLocalizarPedido::TfrmLocalizarPedido(std::unique_ptr<TLocalizarPedido> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Pedido"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarPedido");
  modelo_->setStatus = statusPedido();
  modelo_->PresetRepresentante();
  cliente_ = AdicionarCodigo("Cliente", "cliente");
  AdicionarLookup("Tipo", "cdtppedido", "nmtppedido");
  AdicionarLookup("Cond. Pagto", "cdcondpagto", "nmcondpagto");
  AdicionarLookup("Status", "cdstpedido", "nmstpedido");
  AdicionarLookup("Tp Cob", "cdtpcobranca", "nmtpcobranca");
  AdicionarLookup("Tp Pagt", "cdtpag", "nmtpag");
  if (modelo_->representanteFixo == 0) AdicionarLookup("Representante", "cdrepresentante", "nmrepresentante");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo("Entrega", "dtprventrega");
  AdicionarPeriodo("Fechamento", "dtfechamento");
  AdicionarFaixaValor("Total", "vltotal");
  AdicionarLookup("Grupo", "cdgrupo", "nmgrupo");
  ordcompra_ = AdicionarTexto("Ord Compra", "edtnucotacao");
  desenho_ = AdicionarTexto("Desenho", "edtdsdesenho");
  cotacao_ = AdicionarTexto(QString::fromUtf8("Cotação"), "edtnucotacaoorcamento");
  item_ = AdicionarTexto(QString::fromUtf8("Ítem"), "edtnuitem");
  // The supplier, when an order type asks for one.
  fornecedor_ = AdicionarCodigo("Fornecedor", "fornecedor");
  const bool comFornecedor =
      persistence::hasSession() &&
      persistence::TGetSQL::getInt("select count(*) from tppedido where cdempresa=:e and bofornecedor='S'",
                                   {{"e", persistence::session().cdempresa()}}) > 0;
  fornecedor_->setVisible(comFornecedor);
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == fornecedor_ || l->objectName() == "lblnmfornecedor") l->setVisible(comFornecedor);

  DefinirColunas({col("nupedido", "Pedido"), col("dtemissao", "Emissão"), col("dtfechamento", "Fechamento"),
                  col("cdcliente", "Código"), col("nmcliente", "Cliente"), col("nmstpedido", "Status"),
                  col("cddigitado", "Cód Produto"), col("nmproduto", "Nome Produto"), col("vltotal", "Total"),
                  col("dtprventrega", "Entrega"), col("qtitem", "Qt Pedido"), col("qtatendida", "Qt Atendida"),
                  col("nmtppedido", "Tipo"), col("stlogistica", "Logística"), col("nucotacao", "Ord Compra")});
  grd()->setMultiSelect(true);
  ColorirPorNucor();

  // The item level (view "Pedido+Itens") and the collected items below it.
  const bool ordproducao = empresa("boordproducao");
  itens_ = new widgets::DataGrid(modelo_->itens(), this);
  itens_->setObjectName("grditens");
  itens_->setReadOnly(true);
  itens_->setMultiSelect(true);
  widgets::Column cdordproducao = col("cdordproducao", "Cód Ord Produção");
  widgets::Column nmstordproducao = col("nmstordproducao", "Status Ord Produção");
  cdordproducao.visible = nmstordproducao.visible = ordproducao;
  widgets::Column cditpedido = col("cditpedido", "");
  cditpedido.visible = false;
  itens_->setColumns({col("cddigitado", "Código"), col("nmproduto", "Produto"), col("qtitem", "Pedida"),
                      col("qtatendida", "Atendida"), col("vlunitario", "Unitário"), col("vltotal", "Total"),
                      cditpedido, cdordproducao, nmstordproducao});
  itens_->setCellStyle(&atendida);
  itens_->hide();
  coletados_ = new widgets::DataGrid(modelo_->coletadosDataset(), this);
  coletados_->setObjectName("grdcoletados");
  coletados_->setReadOnly(true);
  coletados_->setAcceptRowDrops(true);
  coletados_->setFooterVisible(true);
  coletados_->setColumns({col("nupedido", "Pedido", "Pedido"), col("dtemissao", "Emissão", "Pedido"),
                          col("cddigitado", "Código", "Produto"), col("nmproduto", "Nome", "Produto"),
                          col("qtitem", "Pedida", "Quantidade"), col("qtatendida", "Atendida", "Quantidade"),
                          col("vlunitario", "Unitário", "Valor"), col("vltotal", "Total", "Valor")});
  coletados_->setCellStyle(&atendida);
  auto* barra = Navegador(*coletados_, this, "navcoletados");
  QAction* excluir = barra->addAction("Excluir");
  excluir->setObjectName("actexcluircoletado");
  // Rows leave the list without confirmation.
  connect(excluir, &QAction::triggered, this, [this] {
    acao(this, [this] {
      db::Dataset& c = modelo_->coletadosDataset();
      if (!c.isEmpty()) c.deleteRecord();
    });
  });
  barraColetados_ = barra;
  if (auto* raiz = qobject_cast<QVBoxLayout*>(pagina()->layout())) {
    const int i = raiz->indexOf(grd());
    raiz->insertWidget(i + 2, itens_, 1);
    raiz->insertWidget(i + 3, coletados_, 1);
    raiz->insertWidget(i + 4, barra);
  }
  mostrarColetados(false);
  connect(coletados_, &widgets::DataGrid::rowsDropped, this,
          [this](const widgets::RowsMimeData* linhas) { acao(this, [this, linhas] { soltar(linhas); }); });

  // "Visualizar": the four views, "Pedido" at start.
  auto* grupo = new QActionGroup(this);
  auto* menu = new QMenu(QString::fromUtf8("Visualizar"), this);
  for (auto [v, t] : std::vector<std::pair<Visao, const char*>>{{Visao::Pedido, "Pedido"},
                                                                 {Visao::PedidoItens, "Pedido+Itens"},
                                                                 {Visao::PedidoProduto, "Pedido+Produto"},
                                                                 {Visao::Estoque, "Estoque disponível"}}) {
    QAction* a = menu->addAction(QString::fromUtf8(t));
    a->setCheckable(true);
    grupo->addAction(a);
    const Visao visao = v;
    connect(a, &QAction::triggered, this, [this, visao] { escolherVisao(visao); });
    visoes_.push_back(a);
  }
  visoes_.front()->setChecked(true);
  // "Opções" > "Status": one entry per order status.
  auto* opcoes = new QMenu(QString::fromUtf8("Opções"), this);
  QMenu* status = opcoes->addMenu("Status");
  if (persistence::hasSession()) {
    db::Query q(persistence::session().confire());
    q.setSql("select cdstpedido, nmstpedido from stpedido where cdempresa=:e order by cdstpedido");
    q.setParam("e", persistence::session().cdempresa());
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      const std::int64_t st = q.field("cdstpedido").asInt64();
      QAction* a = status->addAction(QString::fromStdString(q.field("nmstpedido").asString()));
      a->setObjectName(QString("actstatus%1").arg(st));
      connect(a, &QAction::triggered, this, [this, st] { acao(this, [this, st] { alterarStatus(st); }); });
    }
  }
  auto* alterar = new QMenu("Alterar", this);
  QAction* entrega = alterar->addAction("Data de entrega");
  entrega->setObjectName("actdtprventrega");
  connect(entrega, &QAction::triggered, this, [this] {
    acao(this, [this] {
      if (!modelo_->query().active() || modelo_->query().isEmpty()) return;
      core::Date d = app::TXDataHora::DtBanco();
      if (Tfrmdlgdatabalanco::dlgDataBalanco(d, "Alterar data de entrega", "Informe a nova data de entrega"))
        alterarEntrega(d);
    });
  });
  // The prints: one report per selected order, with the preview or straight
  // to the printer.
  auto* imprimirMenu = new QMenu("Imprimir", this);
  auto* direto = new QMenu("Imprimir Direto Impressora", this);
  struct Relatorio {
    const char* nome;
    const char* titulo;
    std::int32_t cdreport;
  };
  auto entrada = [this, ordproducao](QMenu* m, const Relatorio& r, bool preview) {
    QAction* a = m->addAction(QString::fromUtf8(r.titulo));
    a->setObjectName(QString::fromUtf8(r.nome) + (preview ? "" : "direto"));
    const std::int32_t cd = r.cdreport;
    connect(a, &QAction::triggered, this, [this, cd, preview] { acao(this, [this, cd, preview] { imprimir(cd, preview); }); });
    if (cd == 503) a->setVisible(ordproducao);
  };
  entrada(imprimirMenu, {"actimprimirmodotexto2", "Modo Texto 2", 550}, true);
  for (const Relatorio& r : {Relatorio{"actimprimirorcamento", "Orçamento", 333}, Relatorio{"actimprimirvenda", "309 - Venda", 309},
                             Relatorio{"actimprimirvendasimples", "312 - Venda Simples", 312},
                             Relatorio{"actimprimirordemproducao", "503 - Ordem Produção", 503}}) {
    entrada(imprimirMenu, r, true);
    entrada(direto, r, false);
  }
  if (QToolBar* barra = findChild<QToolBar*>("bar")) {
    for (QMenu* m : {imprimirMenu, direto, menu, opcoes, alterar}) {
      auto* b = new QToolButton(barra);
      b->setText(m->title());
      b->setMenu(m);
      b->setPopupMode(QToolButton::InstantPopup);
      barra->addWidget(b);
    }
  }
}

TfrmLocalizarPedido::~TfrmLocalizarPedido() = default;

QAction* TfrmLocalizarPedido::acaoVisao(Visao v) const { return visoes_[static_cast<std::size_t>(v)]; }

void TfrmLocalizarPedido::escolherVisao(Visao v) {
  modelo_->visao = v;
  acaoVisao(v)->setChecked(true);
  const bool produto = v == Visao::PedidoProduto;
  for (const char* c : {"cddigitado", "nmproduto"}) grd()->setColumnVisible(c, produto);
  grd()->setColumnVisible("stlogistica", v == Visao::Estoque);
  itens_->setVisible(v == Visao::PedidoItens);
}

void TfrmLocalizarPedido::mostrarColetados(bool on) {
  coletados_->setVisible(on);
  barraColetados_->setVisible(on);
  grd()->setDragRows(on);
  itens_->setDragRows(on);
}

// A drop on the collected list: the order the drag started on (the current
// one) gives its open items; dragged item rows give themselves.
void TfrmLocalizarPedido::soltar(const widgets::RowsMimeData* linhas) {
  if (linhas && linhas->source == &itens_->model()) {
    db::Query& i = modelo_->itens();
    std::vector<std::int64_t> codigos;
    {
      db::DatasetPositionGuard g(i);
      for (db::Bookmark b : linhas->bookmarks)
        if (i.gotoBookmark(b)) codigos.push_back(i.field("cditpedido").asInt64());
    }
    modelo_->ColetarItens(codigos);
    return;
  }
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  modelo_->ColetarPedido(q.field("cdpedido").asInt64());
}

void TfrmLocalizarPedido::imprimir(std::int32_t cdreport, bool preview) {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  if (!impressaoPedido()) {
    persistence::session().interaction().inform("A impressão não está disponível.");
    return;
  }
  for (std::int64_t cd : selecionados())
    if (!impressaoPedido()(cdreport, cd, preview)) break;
}

std::vector<std::int64_t> TfrmLocalizarPedido::selecionados() const {
  std::vector<std::int64_t> out;
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return out;
  db::DatasetPositionGuard g(q);
  for (db::Bookmark b : grd()->selectedBookmarks())
    if (q.gotoBookmark(b)) out.push_back(q.field("cdpedido").asInt64());
  if (out.empty()) out.push_back(q.field("cdpedido").asInt64());
  return out;
}

void TfrmLocalizarPedido::alterarStatus(std::int64_t cdstpedido) { modelo_->AlterarStatus(selecionados(), cdstpedido); }

void TfrmLocalizarPedido::alterarEntrega(core::Date data) { modelo_->AlterarEntrega(selecionados(), data); }

void TfrmLocalizarPedido::LerCriterios() {
  TLocalizarPedido& m = *modelo_;
  m.LerPadrao();
  m.painel.cdcliente = codigo(cliente_);
  m.painel.ordcompra = ordcompra_->text().toUpper().toStdString();
  m.painel.desenho = desenho_->text().toUpper().toStdString();
  m.painel.cotacao = cotacao_->text().toStdString();
  m.painel.nuitem = item_->text().toStdString();
  m.painel.cdfornecedor = codigo(fornecedor_);
}

std::int32_t LocalizarPedido(const std::string& cdcliente) {
  TfrmLocalizarPedido& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.acaoVisao(Visao::Pedido)->setVisible(true);
  f.mostrarColetados(false);
  f.edtcdcliente()->setEnabled(cdcliente.empty());
  if (!cdcliente.empty()) f.edtcdcliente()->setText(QString::fromStdString(cdcliente));
  if (f.modeloPedido().query().active()) f.modeloPedido().query().refresh();
  return static_cast<std::int32_t>(f.Executar());
}

void LocalizarItensPedido(const std::string& cdcliente, std::vector<std::int64_t>& itens, std::string& cdpedido) {
  cdpedido.clear();
  TfrmLocalizarPedido& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  TLocalizarPedido& m = f.modeloPedido();
  m.LimparColetados();
  f.escolherVisao(Visao::PedidoItens);
  f.acaoVisao(Visao::Pedido)->setVisible(false);
  f.mostrarColetados(!cdcliente.empty());
  if (!cdcliente.empty()) {
    f.edtcdcliente()->setText(QString::fromStdString(cdcliente));
    f.edtcdcliente()->setEnabled(false);
  }
  if (m.query().active()) {
    f.btnFindClick();
    if (m.query().active() && !m.query().isEmpty() && m.query().field("cdcliente").asString() != cdcliente)
      m.query().close();
  }
  if (f.ExecutarModal() != QDialog::Accepted) return;
  if (cdcliente.empty()) {
    if (m.itens().active() && !m.itens().isEmpty()) itens.push_back(m.itens().field("cditpedido").asInt64());
  } else {
    for (const auto& i : m.coletados()) itens.push_back(i.cditpedido);
    m.LimparColetados();
  }
  if (m.query().active() && !m.query().isEmpty()) cdpedido = m.query().field("cdpedido").asString();
}

}  // namespace orvane::ui::view
