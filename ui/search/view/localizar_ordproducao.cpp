/*
 * Runs the production-order search dialog: criteria edits on one side, a multi-select result grid
 * on the other, both over one model owned by modelo_. LerCriterios copies the edits' text into the
 * model, and the column toggles reach it through seguirToggles, which sets the optional groups in
 * modelo_->grupos. The "Opções" actions take the selected rows from selecionadas() and pass each
 * code to the handlers held by acoesOrdProducao(). Construction order matters: the criteria edits
 * must exist before criarExibir, which already shows or hides one of them. The free functions at
 * the end work through the instance given by Instancia.
 */
#include "ui/search/view/localizar_ordproducao.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <initializer_list>

#include "session/classe/sessao.h"
#include "session/view/permissaoform.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_cliente_p.h"

namespace orvane::ui::view {

using localizar_pessoa::coluna;

TfrmLocalizarOrdProducao::TfrmLocalizarOrdProducao(QWidget* parent)
    : TfrmLocalizarOrdProducao(std::make_unique<TLocalizarOrdProducao>(persistence::session().confire()), parent) {}

// The base gets a reference while the parameter still owns the model; the move into modelo_
// happens afterwards and leaves the model's address unchanged, so that reference stays good. The
// public constructor delegates here because the model has to exist before the base is initialised.
TfrmLocalizarOrdProducao::TfrmLocalizarOrdProducao(std::unique_ptr<TLocalizarOrdProducao> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Ordem Producao"), parent), modelo_(std::move(modelo)) {
  // The name is more than a label: the toggle handlers in criarExibir store their state under
  // objectName() in upper case, so renaming the form separates it from what users have already
  // saved.
  setObjectName("frmLocalizarOrdProducao");
  ckballrecords()->setVisible(TLocalizarBase::MostrarTodosRegistros());
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  AdicionarPeriodo(QString::fromUtf8("Previsão"), "dtprventrega");
  AdicionarPeriodo("Entrega", "dtentrega");
  AdicionarPeriodo("Nec Mat Prim", "dtmatprima");
  AdicionarFaixaValor("Qtd", "qtitem", {}, {}, " ,0.00;- ,0.00");
  AdicionarCodigo("Produto", "produto");
  AdicionarLookup("Tipo Grade", "cdtpgradevalor", "nmtpgradevalor", {}, {}, true);
  AdicionarLookup("Status", "cdstordproducao", "nmstordproducao", {}, {}, true);
  AdicionarLookup("Tipo", "cdtpordproducao", "nmtpordproducao", {}, {}, true);
  AdicionarLookup("Recurso", "cdtpequipamento", "nmtpequipamento", {}, {}, true);
  AdicionarLookup("Etapa", "cdetapa", "nmetapa", {}, {}, true);
  AdicionarTexto(QString::fromUtf8("Fórmula"), "edtdsformula");
  AdicionarTexto("Desenho", "edtdsdesenho");
  AdicionarTexto("Tag", "edtdstag");
  AdicionarTexto("Certificado", "edtnmordproducaocertificado");
  // The sales side, through the order's sales-order item.
  QWidget* cliente = AdicionarCodigo("Cliente", "cliente");
  edtcdorcamento_ = AdicionarTexto(QString::fromUtf8("Orçamento"), "edtcdorcamento");
  QWidget* orcamento = edtcdorcamento_;
  edtnupedido_ = AdicionarTexto("Pedido", "edtnupedido");
  QWidget* compra = AdicionarTexto("Ord Compra", "edtnucotacao");
  QWidget* item = AdicionarTexto(QString::fromUtf8("Ítem"), "edtnuitem");
  // An action placed inside the edit plays the part of the "..." button; its signal is connected
  // below, once both edits exist.
  btnorcamento_ = edtcdorcamento_->addAction(QIcon(), QLineEdit::TrailingPosition);
  btnorcamento_->setObjectName("btnorcamento");
  btnorcamento_->setText("...");
  btnpedido_ = edtnupedido_->addAction(QIcon(), QLineEdit::TrailingPosition);
  btnpedido_->setObjectName("btnpedido");
  btnpedido_->setText("...");
  connect(btnorcamento_, &QAction::triggered, this, [this] {
    acao(this, [this] {
      // A result of 0 means nothing was chosen, and the edit then keeps what it had.
      const std::int64_t cd = PesquisarTabela("orcamento");
      if (cd != 0) edtcdorcamento_->setText(QString::number(cd));
    });
  });
  connect(btnpedido_, &QAction::triggered, this, [this] {
    acao(this, [this] {
      // The search gives the internal cdpedido, but this criterion holds the order's number, so
      // the code is translated by a query limited to the session's company.
      const std::int64_t cd = PesquisarTabela("pedido");
      if (cd == 0) return;
      edtnupedido_->setText(QString::fromStdString(persistence::TGetSQL::getStr(
          "select nupedido from pedido where cdempresa=:e and cdpedido=:c",
          {{"e", persistence::session().cdempresa()}, {"c", cd}})));
    });
  });
  // These two edits are checked for existence when they lose the focus; eventFilter tells them
  // apart by comparing the watched pointer with the two members.
  edtcdorcamento_->installEventFilter(this);
  edtnupedido_->installEventFilter(this);
  const bool vendas = TLocalizarOrdProducao::TiposDePedido();
  // The sales criteria are created in either case and only hidden here, so Localizar, LerCriterios
  // and eventFilter can use the members and find the edits without asking whether sales types
  // exist.
  QWidget* const vendasW[] = {cliente, orcamento, edtnupedido_, compra, item};
  for (QWidget* w : vendasW) w->setVisible(vendas);
  // Captions are found through their buddy, so each follows its own edit. The label lblnmcliente
  // is matched by name instead of by buddy.
  for (QLabel* l : findChildren<QLabel*>())
    for (const QWidget* w : vendasW)
      if (l->buddy() == w || l->objectName() == "lblnmcliente") l->setVisible(vendas);
  // The invoice's number: the button opens the outgoing-invoice search and
  // writes the chosen invoice's number; a number no invoice of the company
  // has is refused on leaving the edit.
  edtnusaida_ = AdicionarBusca(
      "Nota Fiscal", "edtnusaida", {},
      [this] {
        // The search returns the invoice's code; InteirodoCodigo turns it into nusaida, the number
        // that this edit and ConferirExistente below work with.
        const std::int64_t c = PesquisarTabela("saida");
        if (c != 0)
          surface().setText("edtnusaida", std::to_string(persistence::XRegistro::InteirodoCodigo("saida", "nusaida", c)));
      },
      [this] { TLocalizar::ConferirExistente(surface(), "edtnusaida", "saida", "nusaida", "Nota Fiscal", true); });
  // Must come after edtnusaida_ is assigned: criarExibir ends in seguirToggles, which calls
  // setVisible on that edit without a null test.
  criarExibir(vendas);
  ColorirPorNucor();
  // The "Opções" actions and LocalizarTexto work over several rows at once, so multiple selection
  // is on from the start.
  grd()->setMultiSelect(true);
  SalvarLayouts("frmLocalizarOrdProducao");
  AdicionarImpressao();
  criarOpcoes();
}

namespace {

// The result's columns in grid order: the field, its caption, the toggle that
// shows it ("" when none governs it; a toggle marked * has no menu entry),
// whether it is one of the sales columns, and its footer: 1 a sum, 2 a sum
// also in each group's footer, 3 a sum of money.
struct ColunaOrdProducao {
  // Upper-case field name. It is also the key that toggle() compares exactly and, in lower case,
  // the end of the action's object name: NUSAIDA gives actnusaida.
  const char* campo;
  const char* titulo;
  const char* toggle;
  bool venda;
  int soma = 0;
};
// Two other places repeat these texts. A changed toggle caption must be changed in the menu list
// inside criarExibir too, and a renamed invoice, stock, purchase or planned-value field in the
// lists of seguirToggles; otherwise the menu entry or the group silently drops out.
const ColunaOrdProducao kColunas[] = {
    {"CDORDPRODUCAO", "Código", "", false},
    {"NMTPORDPRODUCAO", "Tipo", "Tipo", false},
    {"DTEMISSAO", "Emissão", "", false},
    {"DTPRVENTREGA", "Dt Prev Entrega", "Dt Prev Entrega", false},
    {"DTENTREGA", "Dt Entrega", "Dt Entrega", false},
    {"CDDIGITADO", "Cód Produto", "", false},
    {"NMPRODUTO", "Nome Produto", "", false},
    {"QTITEM", "Quantidade", "", false, 1},
    {"QTPRODUCAO", "Qtd Produção", "Qtd Produção", false, 1},
    {"QTFATURADO", "Qtd Faturado", "Qtd Faturado", false, 1},
    {"QTPECA", "Qtd Peça", "Qtd Peça", false, 1},
    {"QTPECAPRODUCAO", "Qtd Peça Produção", "*Qtd Peça Produção", false, 1},
    {"CDORCAMENTO", "Orcamento", "Orcamento", true},
    {"NUPEDIDO", "Pedido", "Pedido", true},
    {"NMCLIENTE", "Cliente", "", true},
    {"NMSTORDPRODUCAO", "Status", "", false},
    {"QTHORAORCADA", "Hora Orçada", "Hora Orçada", false, 2},
    {"QTDURACAO", "Hora Produzida", "Hora Trabalhada", false, 2},
    {"DSDESENHO", "Desenho", "Desenho", false},
    {"NUCOTACAO", "Ordem Compra", "Ordem Compra", true},
    {"NUITEM", "Item", "Nº Item", true},
    {"NUSAIDA", "Nota Fiscal", "Nota Fiscal", false},
    {"DTEMISSAONF", "Dt Emissão NF", "Dt Emissão Nota Fiscal", false},
    {"CDCFOP", "CFOP", "CFOP", false},
    {"NMTPSAIDA", "Tipo Nota Fiscal", "Tipo Nota Fiscal", false},
    {"NMETAPA", "Etapa", "Etapa", false},
    {"VLORCADA", "Vl Planejada", "*Vl Planejada", false, 3},
    {"VLPRODUTOENTRADA", "Valor Produto de Compra", "Valor Produto de Compra", false, 3},
    {"VLIPIENTRADA", "Valor IPI de Compra", "Valor IPI de Compra", false, 3},
    {"VLICMSENTRADA", "Valor ICMS de Compra", "Valor ICMS de Compra", false, 3},
    {"VLCONTABILENTRADA", "Valor Contábil de Compra", "Valor Contábil de Compra", false, 3},
    {"QTITEMENTRADA", "Qtd Compra", "Qtd Compra", false, 1},
    {"QTENTRADAMOVTO", "Qtd Mov Estoque Entrada ", "Qtd Mov Estoque Entrada ", false, 1},
    {"QTSAIDAMOVTO", "Qtd Mov Estoque Saída ", "Qtd Mov Estoque Saída ", false, 1},
    {"DTMATPRIMA", "Dt Necessidade MP", "Dt Necessidade MP", false},
    {"DTTERMINOPREVISTA", "Dt Término Prevista", "Dt Término Prevista", false},
    {"VLITPEDIDO", "Vl Item Pedido", "Valor do Item do Pedido", false, 3},
    {"NMTPGRADEVALOR", "Tipo de Grade", "", false},
    {"DSFORMULA", "Fórmula", "", false},
};

}  // namespace

// Goes over kColunas twice: first to build the grid's columns, then to make one checkable action
// for each row that names a toggle. The columns must be defined first, because the actions switch
// them by field name.
void TfrmLocalizarOrdProducao::criarExibir(bool vendas) {
  std::vector<platform::widgets::Column> colunas;
  for (const ColunaOrdProducao& c : kColunas) {
    // A column without a toggle is shown from the start, except a sales column while no sales type
    // exists: CDORDPRODUCAO passes true, NMCLIENTE passes the value of vendas. A column with a
    // toggle, such as NUPEDIDO, passes false, which agrees with its action starting unchecked.
    const bool semToggle = *c.toggle == 0;
    platform::widgets::Column col = coluna(c.campo, c.titulo, semToggle && (!c.venda || vendas));
    if (c.soma != 0) {
      col.footer = platform::widgets::Summary::Sum;
      col.width = 110;  // room for the sum under it, rows read or not
    }
    // Kind 2, the two hour columns, sums in the group footers as well as in the footer set above.
    if (c.soma == 2) col.groupFooter = platform::widgets::Summary::Sum;
    if (c.soma == 3) col.mask = "R$ ,0.00;-R$ ,0.00";
    colunas.push_back(std::move(col));
  }
  DefinirColunas(std::move(colunas));
  grd()->setFooterVisible(true);
  mnuexibir_ = new QMenu("Exibir", this);
  mnuexibir_->setObjectName("mnuexibir");
  // Collects the actions in column order, paired with their text. The loop further down adds them
  // to the menu in its own order by comparing texts exactly, so trailing blanks count and an
  // action whose text is not in that list gets no entry.
  std::vector<std::pair<QString, QAction*>> menu;
  for (const ColunaOrdProducao& c : kColunas) {
    if (*c.toggle == 0) continue;
    // The asterisk is a marker and not part of the caption: "*Vl Planejada" becomes an action with
    // the text "Vl Planejada", which is left out of the menu but can still be found with
    // toggle("VLORCADA").
    const bool semMenu = *c.toggle == '*';
    auto* a = new QAction(QString::fromUtf8(semMenu ? c.toggle + 1 : c.toggle), this);
    a->setObjectName(QString("act") + QString(c.campo).toLower());
    a->setCheckable(true);
    toggles_.emplace_back(c.campo, a);
    if (!semMenu) menu.emplace_back(a->text(), a);
    // toggled fires for a click and for setChecked alike, so restoring a state from code also
    // updates the grid and the groups. Saving hangs on triggered below, which setChecked does not
    // emit, so a restore is not written back.
    connect(a, &QAction::toggled, this, [this, campo = std::string(c.campo)](bool on) {
      grd()->setColumnVisible(campo, on);
      seguirToggles();
    });
    // The person's click is kept for the user; the next opening restores it.
    connect(a, &QAction::triggered, this, [this, a] {
      acao(this, [this, a] {
        app::TSessao* s = app::TSessao::instance();
        // Without a session object there is no user to keep the state for; the column has still
        // been switched by the toggled handler.
        if (!s) return;
        s->form.AdicionarSeNaoExistir(core::upperAscii(objectName().toStdString()));
        app::view::SalvarAcaoMarcada(this, a, s->usuario);
      });
    });
  }
  // The menu's own order.
  for (const char* t : {"Desenho", "Dt Emissão Nota Fiscal", "Dt Entrega", "Dt Necessidade MP", "Dt Prev Entrega",
                        "Dt Término Prevista", "Etapa", "CFOP", "Hora Orçada", "Hora Trabalhada", "Nº Item", "Nota Fiscal",
                        "Orcamento", "Ordem Compra", "Pedido", "Qtd Compra", "Qtd Faturado",
                        "Qtd Mov Estoque Entrada ", "Qtd Mov Estoque Saída ", "Qtd Peça", "Qtd Produção",
                        "Valor Contábil de Compra", "Valor do Item do Pedido", "Valor ICMS de Compra",
                        "Valor IPI de Compra", "Valor Produto de Compra", "Tipo", "Tipo Nota Fiscal"})
    for (const auto& [texto, a] : menu)
      if (texto == QString::fromUtf8(t)) mnuexibir_->addAction(a);
  // Without a toolbar named "bar" the menu and its actions still exist, and only the button is
  // left out.
  if (auto* barra = findChild<QToolBar*>("bar")) {
    auto* b = new QToolButton(barra);
    b->setObjectName("btnexibir");
    b->setText("Exibir");
    b->setMenu(mnuexibir_);
    b->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(b);
  }
  // Brings the model into step before the first search: the actions are new and unchecked here, so
  // all four groups become false and the invoice criterion is hidden.
  seguirToggles();
}

// The comparison is case-sensitive, so the field has to be given as in kColunas: "NUSAIDA" is
// found, "nusaida" gives null.
QAction* TfrmLocalizarOrdProducao::toggle(const char* campo) const {
  for (const auto& [c, a] : toggles_)
    if (c == campo) return a;
  return nullptr;
}

// Recomputes each group from the state of all its actions instead of from the one that changed, so
// a group stays on until its last column is switched off. With CDCFOP and NUSAIDA checked,
// unchecking CDCFOP leaves notaFiscal true. Only flags and visibility change here; no search is
// run.
void TfrmLocalizarOrdProducao::seguirToggles() {
  auto marcado = [this](std::initializer_list<const char*> campos) {
    // A field without an action counts as unchecked.
    for (const char* c : campos)
      if (QAction* a = toggle(c); a && a->isChecked()) return true;
    return false;
  };
  TLocalizarOrdProducao::Grupos& g = modelo_->grupos;
  g.notaFiscal = marcado({"CDCFOP", "NUSAIDA", "DTEMISSAONF", "NMTPSAIDA"});
  g.movto = marcado({"QTENTRADAMOVTO", "QTSAIDAMOVTO"});
  g.compra = marcado({"VLPRODUTOENTRADA", "VLICMSENTRADA", "VLIPIENTRADA", "VLCONTABILENTRADA", "QTITEMENTRADA"});
  g.planejado = marcado({"VLORCADA"});
  // "Nota Fiscal" (label and edit) only with the invoice's columns.
  edtnusaida_->setVisible(g.notaFiscal);
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == edtnusaida_) l->setVisible(g.notaFiscal);
}

// An entry's visibility comes from the production types and its enabled state from whether a
// handler is present. Both are read once, here, so handlers must be in place before the dialog is
// built to have their entries enabled. The methods behind the entries test the handler again when
// they run.
void TfrmLocalizarOrdProducao::criarOpcoes() {
  auto* barra = findChild<QToolBar*>("bar");
  // Without the toolbar the whole menu is skipped and the action members stay null.
  if (!barra) return;
  auto* menu = new QMenu(QString::fromUtf8("Opções"), this);
  menu->setObjectName("mnuopcoes");
  actbaixacompra_ = menu->addAction(QString::fromUtf8("Gerar Baixa de Estoque de Compra"));
  actbaixacompra_->setObjectName("actgerarbaixaitentrada");
  actbaixamateriaprima_ = menu->addAction(QString::fromUtf8("Gerar Baixa de Estoque Matéria-Prima"));
  actbaixamateriaprima_->setObjectName("actgerarbaixaestoquemateriaprima");
  actentradaestoque_ = menu->addAction(QString::fromUtf8("Gerar Entrada de Estoque de Produto Acabado"));
  actentradaestoque_->setObjectName("actgerarentradaestoque");
  actrequisicao_ = menu->addAction(QString::fromUtf8("Gerar Requisição Material"));
  actrequisicao_->setObjectName("actgerarrequisicao");
  mnustatus_ = menu->addMenu("Status");
  mnustatus_->setObjectName("mnustatus");
  const AcoesOrdProducao& a = acoesOrdProducao();
  actbaixacompra_->setEnabled(static_cast<bool>(a.baixaCompra));
  actrequisicao_->setVisible(TLocalizarOrdProducao::AlgumTipo("bogerarrequisicao"));
  actrequisicao_->setEnabled(static_cast<bool>(a.requisicao));
  connect(actrequisicao_, &QAction::triggered, this, [this] { acao(this, [this] { GerarRequisicao(); }); });
  connect(actbaixacompra_, &QAction::triggered, this, [this] { acao(this, [this] { GerarBaixaCompra(); }); });
  actbaixamateriaprima_->setVisible(TLocalizarOrdProducao::AlgumTipo("bomaterialbaixarestoque"));
  // Both handlers are needed: one tells whether an order has raw material, the other takes it out
  // of stock.
  actbaixamateriaprima_->setEnabled(a.temMateriaPrima && a.baixaMateriaPrima);
  actentradaestoque_->setVisible(TLocalizarOrdProducao::AlgumTipo("boentradaestoque"));
  actentradaestoque_->setEnabled(static_cast<bool>(a.entradaProdutoAcabado));
  connect(actbaixamateriaprima_, &QAction::triggered, this, [this] { acao(this, [this] { GerarBaixaMateriaPrima(); }); });
  connect(actentradaestoque_, &QAction::triggered, this, [this] { acao(this, [this] { GerarEntradaEstoque(); }); });
  // The status entries come from the table, one per row in code order; without a session the
  // submenu stays empty.
  if (persistence::hasSession()) {
    platform::db::Query q(persistence::session().confire());
    q.setSql("select cdstordproducao, nmstordproducao from stordproducao order by cdstordproducao");
    q.open();
    for (; !q.eof(); q.next()) {
      // Copied into a local because the lambda runs long after the query has moved on. Status 3
      // gets the object name actstatus3 and calls MudarStatus(3).
      const auto st = static_cast<std::int32_t>(q.field("cdstordproducao").asInt64());
      QAction* s = mnustatus_->addAction(QString::fromStdString(q.field("nmstordproducao").asString()));
      s->setObjectName(QString("actstatus%1").arg(st));
      s->setEnabled(static_cast<bool>(a.status));
      connect(s, &QAction::triggered, this, [this, st] { acao(this, [this, st] { MudarStatus(st); }); });
    }
  }
  auto* b = new QToolButton(barra);
  b->setObjectName("btnopcoes");
  b->setText(QString::fromUtf8("Opções"));
  b->setMenu(menu);
  b->setPopupMode(QToolButton::InstantPopup);
  barra->addWidget(b);
}

// Copies code and issue date out of the grid before any action runs, so the callers' loops do not
// depend on the query's position or on the query staying open.
std::vector<std::pair<std::int32_t, core::Date>> TfrmLocalizarOrdProducao::selecionadas() const {
  std::vector<std::pair<std::int32_t, core::Date>> v;
  platform::db::Query& q = modelo_->query();
  // With no result the list is empty and the callers' loops do nothing.
  if (!q.active() || q.isEmpty()) return v;
  // Reading a row means moving the query to it; the guard puts the query back on the person's row
  // on leaving.
  platform::db::DatasetPositionGuard guarda(q);
  for (const platform::db::Bookmark& b : grd()->selectedBookmarks()) {
    q.gotoBookmark(b);
    v.emplace_back(static_cast<std::int32_t>(q.field("cdordproducao").asInt64()), q.field("dtemissao").asDate());
  }
  return v;
}

// data is both input and output: the caller passes the same variable for every order, so a date
// given for one order is what the dialog receives for the next.
bool TfrmLocalizarOrdProducao::dataEstoque(core::Date emissao, bool todasEmissao, core::Date& data) {
  if (todasEmissao) {
    data = emissao;
    return true;
  }
  return Tfrmdlgdatabalanco::dlgDataBalanco(data, "Estoque", "Informe a data do Estoque");
}

// Cancelling the date dialog skips that order alone. With three orders, "no" to the question and
// the second dialog cancelled, the first and the third are still entered.
void TfrmLocalizarOrdProducao::GerarEntradaEstoque() {
  const AcoesOrdProducao& a = acoesOrdProducao();
  if (!a.entradaProdutoAcabado) return;
  const auto ordens = selecionadas();
  bool todas = false;
  core::Date data;  // the server's date at the first dialog, then the one given last
  for (std::size_t i = 0; i < ordens.size(); ++i) {
    // Asked once, before the first order, and only when there is more than one; a single order
    // goes straight to the date dialog.
    if (i == 0 && ordens.size() > 1)
      todas = persistence::session().interaction().confirm(
          "Aplicar a data de emissão para a entrada de estoque em todos as Ordens de Produção?");
    if (!dataEstoque(ordens[i].second, todas, data)) continue;
    a.entradaProdutoAcabado(ordens[i].first, data);
  }
}

void TfrmLocalizarOrdProducao::GerarBaixaMateriaPrima() {
  const AcoesOrdProducao& a = acoesOrdProducao();
  if (!a.temMateriaPrima || !a.baixaMateriaPrima) return;
  const auto ordens = selecionadas();
  bool todas = false;
  core::Date data;
  for (std::size_t i = 0; i < ordens.size(); ++i) {
    if (i == 0 && ordens.size() > 1)
      todas = persistence::session().interaction().confirm(
          "Aplicar a data de emissão para a baixa de estoque em todos as Ordens de Produção?");
    // Tested before the date, so nobody is asked for a date for an order that has no raw material
    // to take out.
    if (!a.temMateriaPrima(ordens[i].first)) continue;
    if (!dataEstoque(ordens[i].second, todas, data)) continue;
    a.baixaMateriaPrima(ordens[i].first, data);
  }
}

// The handler takes the order's code alone, so no date is asked and the issue date in the pair is
// ignored.
void TfrmLocalizarOrdProducao::GerarBaixaCompra() {
  const AcoesOrdProducao& a = acoesOrdProducao();
  if (!a.baixaCompra) return;
  for (const auto& [cd, emissao] : selecionadas()) a.baixaCompra(cd);
}

void TfrmLocalizarOrdProducao::GerarRequisicao() {
  const AcoesOrdProducao& a = acoesOrdProducao();
  if (!a.requisicao) return;
  for (const auto& [cd, emissao] : selecionadas()) {
    // The result has three meanings: above zero it is the new requisition's number, zero is a
    // failure to write it, and a negative value passes without a message.
    const std::int32_t r = a.requisicao(cd);
    if (r > 0)
      persistence::session().interaction().inform("Requisição " + std::to_string(r) +
                                                  " gerada para a Ordem de Produção " + std::to_string(cd) + ".");
    else if (r == 0)
      persistence::session().interaction().error("Requisição não foi gerada para a Ordem de Produção " +
                                                 std::to_string(cd) + ".\nNão foi possível gravar a requisição.");
  }
}

void TfrmLocalizarOrdProducao::MudarStatus(std::int32_t cdstordproducao) {
  const AcoesOrdProducao& a = acoesOrdProducao();
  if (!a.status) return;
  bool mudou = false;
  // The call stands to the left of || on purpose: with mudou first, short-circuiting would stop
  // calling the handler after the first order that changed.
  for (const auto& [cd, emissao] : selecionadas()) mudou = a.status(cd, cdstordproducao) || mudou;
  // One new search after the loop is enough to show the new statuses; if no order changed, the
  // grid is left as it is.
  if (mudou) btnFindClick();
}

TfrmLocalizarOrdProducao::~TfrmLocalizarOrdProducao() = default;

bool TfrmLocalizarOrdProducao::eventFilter(QObject* watched, QEvent* event) {
  // isVisible() leaves out focus changes that happen while the dialog is not on screen.
  if (event->type() == QEvent::FocusOut && (watched == edtcdorcamento_ || watched == edtnupedido_) && isVisible()) {
    auto* e = static_cast<QLineEdit*>(watched);
    const std::string t = core::trimBlanks(e->text().toStdString());
    // Blank means no criterion and is accepted.
    if (!t.empty()) {
      const bool orcamento = watched == edtcdorcamento_;
      bool existe = false;
      // The quotation is looked up by its numeric code, so text such as "12a" counts as missing
      // without reaching the query. The sales order is looked up by nupedido, which may hold other
      // characters.
      if (orcamento) {
        existe = t.find_first_not_of("0123456789") == std::string::npos &&
                 persistence::TGetSQL::getInt("select count(*) from orcamento where cdempresa=:e and cdorcamento=:c",
                                              {{"e", persistence::session().cdempresa()}, {"c", t}}) > 0;
      } else {
        existe = persistence::TGetSQL::getInt("select count(*) from pedido where cdempresa=:e and nupedido=:n",
                                              {{"e", persistence::session().cdempresa()}, {"n", t}}) > 0;
      }
      if (!existe) {
        // The focus goes back before the message is raised, so the person returns to the edit that
        // needs correcting.
        e->setFocus();
        // The exception is thrown inside acao and not directly from the filter, since Qt does not
        // support exceptions passing through its event delivery.
        acao(this, [&] {
          throw core::ValidationError("Código " + t + " inexistente na tabela " +
                                      (orcamento ? std::string("Orçamento") : std::string("Pedido")));
        });
      }
    }
  }
  // The event is passed on even after a refusal, so the edit and the base class still see the loss
  // of focus.
  return TfrmLocalizarBase::eventFilter(watched, event);
}

// An edit that does not exist reads as empty text, the same as a blank criterion.
QString TfrmLocalizarOrdProducao::texto(const char* nome) const {
  const auto* e = findChild<QLineEdit*>(nome);
  return e ? e->text() : QString();
}

void TfrmLocalizarOrdProducao::LerCriterios() {
  // Upper-casing is done on the QString, before the conversion to UTF-8, so accented letters
  // change too: "ação" becomes "AÇÃO". The product and customer codes below are taken as typed.
  auto maiusculas = [this](const char* nome) { return texto(nome).toUpper().toStdString(); };
  TLocalizarOrdProducao::Textos& t = modelo_->textos;
  t.cdproduto = texto("edtcdproduto").toStdString();
  t.cdcliente = texto("edtcdcliente").toStdString();
  t.cdorcamento = maiusculas("edtcdorcamento");
  t.nupedido = maiusculas("edtnupedido");
  t.dsformula = maiusculas("edtdsformula");
  t.dsdesenho = maiusculas("edtdsdesenho");
  t.dstag = maiusculas("edtdstag");
  t.nucotacao = maiusculas("edtnucotacao");
  t.nuitem = maiusculas("edtnuitem");
  t.nusaida = maiusculas("edtnusaida");
  t.nmordproducaocertificado = maiusculas("edtnmordproducaocertificado");
}

std::int64_t TfrmLocalizarOrdProducao::Localizar(const std::string& nupedido) {
  if (!nupedido.empty()) edtnupedido_->setText(QString::fromStdString(nupedido));
  // Set on every call because the dialog is reused: after a call with "1234" has locked the edit,
  // a call with an empty number has to free it again.
  edtnupedido_->setEnabled(nupedido.empty());
  return Executar();
}

std::string TfrmLocalizarOrdProducao::LocalizarTexto() {
  grd()->setMultiSelect(true);
  // Anything but Accepted gives an empty text, the same result as accepting with no row selected.
  if (ExecutarModal() != QDialog::Accepted) return {};
  return ObterMultiSelect("ordproducao", *grd());
}

std::int64_t LocalizarOrdProducao(const std::string& nupedido) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarOrdProducao>().Localizar(nupedido);
}

void LocalizarOrdProducoesTexto(std::string& saida) {
  // Emptied before the dialog opens, so the caller's old text is gone even if the search ends in
  // an exception.
  saida.clear();
  saida = TfrmLocalizarBase::Instancia<TfrmLocalizarOrdProducao>().LocalizarTexto();
}

// Makes the dialog reachable by table name, once for a single code and once for a list of codes.
// The single search passes an empty number, which leaves the "Pedido" edit free.
void registrarPesquisaOrdProducao() {
  registrarPesquisaTabela("ordproducao", [] { return LocalizarOrdProducao(""); });
  // A criteria list of production orders (the report filters) adds the orders chosen here.
  registrarPesquisaMultipla("ordproducao", [] {
    std::string codigos;
    LocalizarOrdProducoesTexto(codigos);
    return codigos;
  });
}

}  // namespace orvane::ui::view
