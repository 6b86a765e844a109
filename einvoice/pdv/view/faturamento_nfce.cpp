// The layout of the point-of-sale screen and its refresh from the rules.
#include "einvoice/pdv/view/faturamento_nfce.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoice::view {

namespace {

using orvane::platform::widgets::qs;
QString dinheiro(core::Currency v) { return qs(app::TXStr::getmoeda(v)); }

// The object name is the label's handle: rotulo() finds it by that name at each refresh, so a name
// changed here must change there too. The "0,00" stands until the first refresh, and the parent
// widget owns the label.
QLabel* rotuloValor(const char* nome, QWidget* pai, int tamanho) {
  auto* l = new QLabel(QStringLiteral("0,00"), pai);
  l->setObjectName(nome);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont f = l->font();
  f.setPointSize(tamanho);
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Starts with headers and no rows; the cells are read-only because the tables just mirror what the
// controller holds. An empty column list is valid and gives a table without columns, as the
// consultation page uses it.
QTableWidget* tabela(const char* nome, const QStringList& colunas, QWidget* pai) {
  auto* t = new QTableWidget(0, colunas.size(), pai);
  t->setObjectName(nome);
  t->setHorizontalHeaderLabels(colunas);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->verticalHeader()->setVisible(false);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// The row must exist already, so setRowCount() comes before any call. setItem() hands the item to
// the table and deletes the one that was in the cell, which lets a refresh refill the same rows
// again and again without leaking.
void celula(QTableWidget* t, int linha, int coluna, const QString& texto, bool direita = false) {
  auto* i = new QTableWidgetItem(texto);
  if (direita) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  t->setItem(linha, coluna, i);
}

}  // namespace

// The order matters: the controller exists before montar(), and atualizar() comes last because it
// looks up by name the widgets and actions that montar() creates.
Tfrmnfce::Tfrmnfce(QWidget* parent) : QDialog(parent), c_(std::make_unique<TControllerFaturamentoNFCE>()) {
  setObjectName("frmnfce");
  setWindowTitle(QStringLiteral("PDV"));
  // Set before the dialog is shown, since changing the flags of a visible window hides it.
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setFixedSize(768, 587);
  montar();
  atualizar();
}

Tfrmnfce::~Tfrmnfce() = default;

// The dialog lives on the stack until executarDialogo() returns. Its controller goes with it, and
// so does a sale held just in memory.
void Tfrmnfce::Exibir() {
  Tfrmnfce f;
  ui::view::executarDialogo(f);
}

// Searches all descendants of the dialog and gives null for an unknown name. The callers use the
// result at once, so a name passed here has to match exactly one set in criarAcao() or in the
// loops of montarPagamento().
QAction* Tfrmnfce::acao(const char* nome) const { return findChild<QAction*>(QString::fromUtf8(nome)); }
QLabel* Tfrmnfce::rotulo(const char* nome) const { return findChild<QLabel*>(QString::fromUtf8(nome)); }

// Ties a name, a caption, a key and a handler together. The action belongs to the dialog and is
// added to it, so its key works even where no button shows it, as with F8, F9 and F10.
QAction* Tfrmnfce::criarAcao(const char* nome, const QString& texto, const QKeySequence& tecla,
                             void (Tfrmnfce::*f)()) {
  auto* a = new QAction(texto, this);
  a->setObjectName(nome);
  // The consultation actions pass an empty key and are reached through their buttons. With a key,
  // window context makes it fire wherever the focus is in this window, for example while a code is
  // being typed.
  if (!tecla.isEmpty()) {
    a->setShortcut(tecla);
    a->setShortcutContext(Qt::WindowShortcut);
  }
  addAction(a);
  // The handler runs inside executar(), so the screen is refreshed after it. The shortcut of a
  // disabled action does not fire, so the enabling done in atualizar() also decides which keys
  // work in a state.
  connect(a, &QAction::triggered, this, [this, f] { executar([this, f] { (this->*f)(); }); });
  return a;
}

// The common road of keys, buttons and typed input: run the step, then redraw from the controller.
// A handler therefore changes the rules and need not repaint amounts, pages or enabled states
// itself. The refresh is reached when acao() returns normally.
void Tfrmnfce::executar(const std::function<void()>& fazer) {
  ui::view::acao(this, fazer);
  atualizar();
}

// The actions are created before the pages, because montarConsulta() and montarBotoes() fetch them
// by name to put them on buttons; building those first would find null.
void Tfrmnfce::montar() {
  auto* raiz = new QVBoxLayout(this);
  mensagem_ = new QLabel(this);
  mensagem_->setObjectName("lbMensagem");
  mensagem_->setAlignment(Qt::AlignCenter);
  QFont f = mensagem_->font();
  f.setPointSize(20);
  f.setBold(true);
  mensagem_->setFont(f);
  raiz->addWidget(mensagem_);

  // The main actions and their keys.
  criarAcao("actAbrirVenda", QStringLiteral("Abrir Venda (F2)"), Qt::Key_F2, &Tfrmnfce::abrirVenda);
  criarAcao("actCancelarVenda", QStringLiteral("Cancelar\nVenda (F3)"), Qt::Key_F3, &Tfrmnfce::cancelarVenda);
  criarAcao("actpagamento", QStringLiteral("Pagamento (F4)"), Qt::Key_F4, &Tfrmnfce::pagamento);
  criarAcao("actlocalizarproduto", QStringLiteral("Localizar\nProduto (F5)"), Qt::Key_F5,
            &Tfrmnfce::localizarProduto);
  criarAcao("actlocalizarCliente", QStringLiteral("Localizizar\nCliente (F6)"), Qt::Key_F6,
            &Tfrmnfce::localizarCliente);
  criarAcao("actFinalizarVenda", QStringLiteral("Emitir NFC-e (F7)"), Qt::Key_F7, &Tfrmnfce::finalizarVenda);
  criarAcao("actdescontoitem", QStringLiteral("Desconto (F8)"), Qt::Key_F8, &Tfrmnfce::descontoItem);
  criarAcao("actacrescimoitem", QStringLiteral("Acréscimo (F9)"), Qt::Key_F9, &Tfrmnfce::acrescimoItem);
  criarAcao("actqtitem", QStringLiteral("Quantidade (F10)"), Qt::Key_F10, &Tfrmnfce::quantidadeItem);
  criarAcao("actexcluiritem", QStringLiteral("Excluir item\n(Ctrl+Del)"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
            &Tfrmnfce::excluirItem);
  criarAcao("actConsulta", QStringLiteral("Consulta"), {}, &Tfrmnfce::consulta);
  criarAcao("actMapaResumo", QStringLiteral("Mapa de Resumo"), {}, &Tfrmnfce::mapaResumo);
  criarAcao("actmovimentacaofinanceira", QStringLiteral("Movimentação Financeira"), {},
            &Tfrmnfce::movimentacaoFinanceira);

  auto* meio = new QHBoxLayout;
  nb1_ = new QStackedWidget(this);
  nb1_->setObjectName("nb1");
  // The order of insertion is the page index atualizar() uses: 0 items, 1 payment, 2 consultation.
  // The side stack nb2_ below follows the same idea with 0 for the item summary and 1 for the
  // payment summary.
  nb1_->addWidget(montarItens());
  nb1_->addWidget(montarPagamento());
  nb1_->addWidget(montarConsulta());
  nb2_ = new QStackedWidget(this);
  nb2_->setObjectName("nb2");
  nb2_->addWidget(montarResumoItem());
  nb2_->addWidget(montarResumoPagamento());
  nb2_->setFixedWidth(250);
  meio->addWidget(nb1_, 1);
  meio->addWidget(nb2_);
  raiz->addLayout(meio, 1);
  raiz->addWidget(montarBotoes());
}

QWidget* Tfrmnfce::montarItens() {
  auto* w = new QWidget(this);
  w->setObjectName("tsitem");
  auto* l = new QVBoxLayout(w);
  itens_ = tabela("grditem",
                  {QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtd"),
                   QStringLiteral("Valor Unitário"), QStringLiteral("Valor Total"), QStringLiteral("Desconto"),
                   QStringLiteral("Acréscimo")},
                  w);
  // At the screen's fixed size the row's number, code, quantity, price and total
  // stay in sight beside a description of some width; the item's discount and
  // increase, shown on the right for the current row, are a scroll away.
  for (const auto& [coluna, largura] : {std::pair{0, 42}, {1, 58}, {2, 130}, {3, 40}, {4, 104}, {5, 86}})
    itens_->setColumnWidth(coluna, largura);
  itens_->installEventFilter(this);
  // Runs when the person moves through the rows; atualizar() blocks the table's signals while it
  // refills. The description replaces the message until the next refresh writes the controller's
  // message back.
  connect(itens_, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
    const auto& i = c_->itens();
    // Qt reports row -1 when there is no current cell, and the table can differ from the sale's
    // items until the next refresh, so the row is checked against the items before it indexes
    // them.
    if (linha < 0 || static_cast<std::size_t>(linha) >= i.size()) return;
    mensagem_->setText(qs(i[static_cast<std::size_t>(linha)].Descricao));
    mostrarItemAtual();
  });
  l->addWidget(itens_, 1);
  pnlproduto_ = new QWidget(w);
  pnlproduto_->setObjectName("pnlproduto");
  auto* p = new QHBoxLayout(pnlproduto_);
  p->addWidget(new QLabel(QStringLiteral("PRODUTO"), pnlproduto_));
  produto_ = new QLineEdit(pnlproduto_);
  produto_->setObjectName("edProduto");
  // The filter sees a key before the field does: "*" can be taken as a quantity mark instead of
  // being typed, and Enter is used here instead of reaching the dialog's default button.
  produto_->installEventFilter(this);
  p->addWidget(produto_, 1);
  l->addWidget(pnlproduto_);
  return w;
}

QWidget* Tfrmnfce::montarPagamento() {
  auto* w = new QWidget(this);
  w->setObjectName("tspagamento");
  auto* l = new QVBoxLayout(w);
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Valor"), w));
  valor_ = new QLineEdit(w);
  valor_->setObjectName("edtvalor");
  valor_->installEventFilter(this);
  linha->addWidget(valor_, 1);
  l->addLayout(linha);
  auto* botoes = new QGridLayout;
  int n = 0;
  for (const AcaoPagamentoPDV& a : acoesPagamentoPDV()) {
    auto* act = new QAction(QString::fromUtf8(a.caption), this);
    act->setObjectName(a.acao);
    addAction(act);
    // The lambda keeps a reference to an element of the list acoesPagamentoPDV() returns, not a
    // copy. That list must outlive the screen and must not be rebuilt while it is open. The brand
    // loop below relies on bandeirasPDV() in the same way.
    connect(act, &QAction::triggered, this, [this, &a] { executar([this, &a] { escolherPagamento(a); }); });
    auto* b = new QToolButton(w);
    // Swaps the three-letter prefix: an action named "actdinheiro" gets the button "btndinheiro".
    // focarDinheiro() and reject() look buttons up by such names, so action names need a prefix of
    // exactly three characters.
    b->setObjectName(QString::fromUtf8("btn") + QString::fromUtf8(a.acao).mid(3));
    b->setDefaultAction(act);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Fills a grid three columns wide, row by row: the fifth button has n = 4 and lands in row 1,
    // column 1.
    botoes->addWidget(b, n / 3, n % 3);
    ++n;
  }
  l->addLayout(botoes);
  pnlbandeira_ = new QWidget(w);
  pnlbandeira_->setObjectName("pnlbandeira");
  auto* bl = new QGridLayout(pnlbandeira_);
  n = 0;
  for (const BandeiraPDV& b : bandeirasPDV()) {
    auto* act = new QAction(QString::fromUtf8(b.caption), this);
    // The brand code makes the name unique: code 2 gives "actbandeira2". Two entries with the same
    // code would share a name, and a search by name would return one of them.
    act->setObjectName(QStringLiteral("actbandeira") + QString::number(b.cdtband));
    act->setData(b.cdtband);
    addAction(act);
    connect(act, &QAction::triggered, this, [this, &b] { executar([this, &b] { escolherBandeira(b); }); });
    auto* btn = new QToolButton(pnlbandeira_);
    btn->setDefaultAction(act);
    btn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bl->addWidget(btn, n / 3, n % 3);
    ++n;
  }
  l->addWidget(pnlbandeira_);
  l->addStretch(1);
  return w;
}

QWidget* Tfrmnfce::montarConsulta() {
  auto* w = new QWidget(this);
  w->setObjectName("tsconsulta");
  auto* l = new QVBoxLayout(w);
  auto* linha = new QHBoxLayout;
  dtinicial_ = new QDateEdit(QDate::currentDate(), w);
  dtinicial_->setObjectName("edtdtinicial");
  dtinicial_->setCalendarPopup(true);
  dtinicial_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  dtfinal_ = new QDateEdit(QDate::currentDate(), w);
  dtfinal_->setObjectName("edtdtfinal");
  dtfinal_->setCalendarPopup(true);
  dtfinal_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  linha->addWidget(dtinicial_);
  linha->addWidget(dtfinal_);
  for (const char* nome : {"actMapaResumo", "actmovimentacaofinanceira"}) {
    // The fixed-width screen holds eight buttons in a row: a one-line caption is shown on two
    // lines (the action's own text stays as it is, for menus, shortcuts and tests).
    QAction* a = acao(nome);
    // "Mapa de Resumo" becomes "Mapa", a line break, then "de Resumo": just the first space is
    // replaced. Tool buttons show the icon text, so text() keeps its single line. The copy is
    // needed because replace() changes the string in place.
    if (!a->text().contains(QLatin1Char('\n'))) {
      QString dois = a->text();
      const auto i = dois.indexOf(QLatin1Char(' '));
      if (i > 0) a->setIconText(dois.replace(i, 1, QLatin1Char('\n')));
    }
    auto* b = new QToolButton(w);
    b->setDefaultAction(a);
    linha->addWidget(b);
  }
  l->addLayout(linha);
  // No columns yet, unlike the other tables: what the columns are depends on the consultation that
  // is run.
  consulta_ = tabela("grdconsulta", {}, w);
  l->addWidget(consulta_, 1);
  return w;
}

QWidget* Tfrmnfce::montarResumoItem() {
  auto* w = new QWidget(this);
  w->setObjectName("tsresumoitem");
  auto* l = new QVBoxLayout(w);
  auto par = [&](const char* legenda, const char* nomeLegenda, const char* nome, int tamanho) {
    auto* c = new QLabel(QString::fromUtf8(legenda), w);
    // Captions get a name where the refresh has to find them: those of discount and increase are
    // hidden together with their values. The rest stay visible and need none.
    if (nomeLegenda) c->setObjectName(nomeLegenda);
    l->addWidget(c);
    l->addWidget(rotuloValor(nome, w, tamanho));
  };
  par("QUANTIDADE", nullptr, "lblquantidade", 14);
  par("VALOR UNITÁRIO", nullptr, "lblvalorunitario", 14);
  par("TOTAL DO PRODUTO", nullptr, "lbltotalproduto", 14);
  par("DESCONTO", "lblcaptiondesconto", "lbldesconto", 14);
  par("ACRESCIMO", "lblcaptionacrescimo", "lblacrescimo", 14);
  l->addStretch(1);
  par("TOTAL", nullptr, "lbltotal", 24);
  return w;
}

QWidget* Tfrmnfce::montarResumoPagamento() {
  auto* w = new QWidget(this);
  w->setObjectName("tsresumopagamento");
  auto* l = new QVBoxLayout(w);
  pagamentos_ = tabela("grdpagamento", {QStringLiteral("Pagamento"), QStringLiteral("Valor")}, w);
  // The means takes what the value leaves: "CARTÃO DE CRÉDITO" on one line.
  pagamentos_->horizontalHeader()->setStretchLastSection(false);
  pagamentos_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  pagamentos_->setColumnWidth(1, 80);
  l->addWidget(pagamentos_, 1);
  // These names end in "s" where the item summary has lbldesconto and lblacrescimo. Both pages
  // live in one dialog and rotulo() searches all of it, so equal names would send the amounts to
  // the wrong page.
  auto par = [&](const char* legenda, const char* nome, int tamanho) {
    l->addWidget(new QLabel(QString::fromUtf8(legenda), w));
    l->addWidget(rotuloValor(nome, w, tamanho));
  };
  par("SUBTOTAL", "lblsubtotal", 12);
  par("DESCONTO", "lbldescontos", 12);
  par("ACRESCIMO", "lblacrescimos", 12);
  par("PAGAMENTOS", "lblpagamentos", 12);
  par("TROCO", "lbltroco", 12);
  par("TOTAL A PAGAR", "lbltotalapagar", 18);
  return w;
}

QWidget* Tfrmnfce::montarBotoes() {
  auto* w = new QWidget(this);
  w->setObjectName("pnlbotoes");
  auto* l = new QHBoxLayout(w);
  for (const char* nome : {"actAbrirVenda", "actCancelarVenda", "actpagamento", "actlocalizarproduto",
                           "actlocalizarCliente", "actFinalizarVenda", "actexcluiritem", "actConsulta"}) {
    // The fixed-width screen holds eight buttons in a row: a one-line caption is shown on two
    // lines (the action's own text stays as it is, for menus, shortcuts and tests).
    QAction* a = acao(nome);
    // Captions that already hold a break, such as the one of F3, are left alone. "Abrir Venda
    // (F2)" breaks after "Abrir"; "Consulta" has no space, indexOf() gives -1 and the caption
    // stays on one line.
    if (!a->text().contains(QLatin1Char('\n'))) {
      QString dois = a->text();
      const auto i = dois.indexOf(QLatin1Char(' '));
      if (i > 0) a->setIconText(dois.replace(i, 1, QLatin1Char('\n')));
    }
    auto* b = new QToolButton(w);
    b->setDefaultAction(a);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    l->addWidget(b);
  }
  return w;
}

// The row the item summary describes: the table's current row when it points at an item, else the
// last item, and -1 for a sale without items. With three items and no current row the result is 2.
int Tfrmnfce::linhaAtual() const {
  const int n = static_cast<int>(c_->itens().size());
  if (n == 0) return -1;
  const int r = itens_->currentRow();
  return r >= 0 && r < n ? r : n - 1;
}

void Tfrmnfce::mostrarItemAtual() {
  const auto& itens = c_->itens();
  const int r = linhaAtual();
  const ItemPDV vazio;
  // Without items the empty ItemPDV stands in, so the labels fall back to zero amounts and the
  // discount and increase lines disappear. Both branches are const objects, so this binds a
  // reference and copies nothing.
  const ItemPDV& i = r >= 0 ? itens[static_cast<std::size_t>(r)] : vazio;
  rotulo("lblquantidade")->setText(qs(core::formatDouble(i.Quantidade, ',')));
  rotulo("lblvalorunitario")->setText(dinheiro(i.ValorUnitario));
  rotulo("lbltotalproduto")->setText(dinheiro(i.ValorTotal));
  rotulo("lbldesconto")->setText(dinheiro(i.VLDESCONTO));
  rotulo("lblacrescimo")->setText(dinheiro(i.VLACRESCIMO));
  for (const char* n : {"lbldesconto", "lblcaptiondesconto"}) rotulo(n)->setVisible(!i.VLDESCONTO.isZero());
  for (const char* n : {"lblacrescimo", "lblcaptionacrescimo"}) rotulo(n)->setVisible(!i.VLACRESCIMO.isZero());
}

// Redraws the whole screen from the controller. The widgets hold no state of the sale apart from
// the current row and the text being typed, so this can run after any step, also one that changed
// nothing.
void Tfrmnfce::atualizar() {
  const TControllerFaturamentoNFCE& c = *c_;
  const TStatusPDV st = c.status();
  using S = TStatusPDV;
  const bool venda = st == S::stpdvvenda;
  // A closed state counts as free as long as the cash account itself is not closed; with
  // caixaFechado() true, neither a sale nor the consultation can be started.
  const bool livre = st == S::stpdvcaixalivre || st == S::stpdvconsulta || (st == S::stpdvfechado && !c.caixaFechado());
  mensagem_->setText(qs(c.mensagem()));
  acao("actAbrirVenda")->setEnabled(livre);
  acao("actConsulta")->setEnabled(livre);
  for (const char* nome : {"actpagamento", "actexcluiritem", "actlocalizarproduto", "actlocalizarCliente",
                           "actdescontoitem", "actacrescimoitem", "actqtitem"})
    acao(nome)->setEnabled(venda);
  // A sale waiting to be issued may be dropped as well (one not issued always may).
  acao("actCancelarVenda")->setEnabled(venda || st == S::stpdvfinalizar);
  acao("actFinalizarVenda")->setEnabled(st == S::stpdvfinalizar);
  for (const AcaoPagamentoPDV& a : acoesPagamentoPDV()) acao(a.acao)->setEnabled(c.acoesPagamentoAtivas());
  pnlbandeira_->setVisible(c.bandeirasVisiveis());
  // Reads the enabled state set a few lines above, so it must stay after it. The product panel is
  // visible while a sale is under way, paying and issuing included; the field in it accepts input
  // just in stpdvvenda.
  pnlproduto_->setVisible(!acao("actAbrirVenda")->isEnabled() && st != S::stpdvfechado);
  produto_->setEnabled(venda);
  valor_->setEnabled(c.valorAtivo());

  // The items and the current one.
  const auto& itens = c.itens();
  // A new item becomes the current one; otherwise the current row stays.
  const bool novo = static_cast<int>(itens.size()) > itens_->rowCount();
  // Taken before setRowCount(), which can itself move the current row. With row 0 selected among
  // three, adding a fourth item makes 4 > 3 and selects row 3; a changed quantity leaves the count
  // equal and keeps row 0.
  const int atual = novo ? static_cast<int>(itens.size()) - 1 : itens_->currentRow();
  // Without this, resizing and selecting would fire currentCellChanged in the middle of the refill
  // and overwrite the controller's message with an item's description.
  itens_->blockSignals(true);
  itens_->setRowCount(static_cast<int>(itens.size()));
  for (std::size_t k = 0; k < itens.size(); ++k) {
    const ItemPDV& i = itens[k];
    const int r = static_cast<int>(k);
    celula(itens_, r, 0, QString::number(i.Item));
    celula(itens_, r, 1, qs(i.Codigo));
    celula(itens_, r, 2, qs(i.Descricao));
    celula(itens_, r, 3, qs(core::formatDouble(i.Quantidade, ',')), true);
    celula(itens_, r, 4, dinheiro(i.ValorUnitario), true);
    celula(itens_, r, 5, dinheiro(i.ValorTotal), true);
    celula(itens_, r, 6, dinheiro(i.VLDESCONTO), true);
    celula(itens_, r, 7, dinheiro(i.VLACRESCIMO), true);
  }
  // After a deletion the old row may be past the end: with row 3 current and three items left, 3
  // is out of range and row 2 is taken.
  if (!itens.empty()) itens_->setCurrentCell(atual >= 0 && atual < itens_->rowCount() ? atual : itens_->rowCount() - 1, 0);
  itens_->blockSignals(false);
  // Called by hand because the blocked signal did not do it, and after setCurrentCell(), since
  // linhaAtual() reads the table's current row.
  mostrarItemAtual();
  rotulo("lbltotal")->setText(dinheiro(c.vlTotal()));

  // The payment entries and amounts.
  const auto& pg = c.pagamentos();
  pagamentos_->setRowCount(static_cast<int>(pg.size()));
  for (std::size_t k = 0; k < pg.size(); ++k) {
    // A description typed for the means follows its name after a dash; without one the name stands
    // alone.
    const std::string nome = pg[k].xpag.empty() ? pg[k].nmtpag : pg[k].nmtpag + " - " + pg[k].xpag;
    celula(pagamentos_, static_cast<int>(k), 0, qs(nome));
    celula(pagamentos_, static_cast<int>(k), 1, dinheiro(pg[k].Valor), true);
  }
  rotulo("lblsubtotal")->setText(dinheiro(c.subtotal()));
  rotulo("lbldescontos")->setText(dinheiro(c.descontos()));
  rotulo("lblacrescimos")->setText(dinheiro(c.acrescimos()));
  rotulo("lblpagamentos")->setText(dinheiro(c.totalPago()));
  rotulo("lbltroco")->setText(dinheiro(c.troco()));
  // Cash above the amount due leaves that amount at 0,00 and the rest in TROCO.
  const core::Currency devido = c.vlapagar();
  rotulo("lbltotalapagar")->setText(dinheiro(devido > core::Currency() ? devido : core::Currency()));

  // The pages of the state.
  const bool pagando = st == S::stpdvpagamento || st == S::stpdvfinalizar;
  // Paying and waiting to be issued share the payment pages, so the entries stay in sight until
  // the sale is issued or dropped. The consultation changes just the main stack; the side stack
  // shows the item summary then.
  nb1_->setCurrentIndex(st == S::stpdvconsulta ? 2 : pagando ? 1 : 0);
  nb2_->setCurrentIndex(pagando ? 1 : 0);
}

// Returning true consumes the key, so the widget does not handle it as well. Events that are not
// key presses, and keys not listed here, go on to QDialog.
bool Tfrmnfce::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() != QEvent::KeyPress) return QDialog::eventFilter(objeto, evento);
  auto* k = static_cast<QKeyEvent*>(evento);
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (objeto == produto_) {
    // Compares the text produced and not the key code, so the asterisk of the keypad and that of
    // the main keyboard both count.
    if (k->text() == QStringLiteral("*")) {
      executar([this] {
        // "3" followed by "*" sets the next quantity to 3 and empties the field for the product
        // code. Text that is no number stays to be corrected; the asterisk is consumed in both
        // cases.
        if (c_->quantidade(produto_->text().toStdString())) produto_->clear();
      });
      return true;
    }
    if (enter) {
      executar([this] { produtoDigitado(); });
      return true;
    }
  } else if (objeto == valor_ && enter) {
    executar([this] { valorDigitado(); });
    return true;
  } else if (objeto == itens_ && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
    // Goes through the action and not straight to the handler, so the deletion passes through
    // executar() and the table is refreshed.
    acao("actexcluiritem")->trigger();
    return true;
  }
  return QDialog::eventFilter(objeto, evento);
}

// Esc and closing the window both arrive here. While paying, this drops the chosen means and keeps
// the dialog open; the other states go on to QDialog::reject().
void Tfrmnfce::reject() {
  using S = TStatusPDV;
  const S st = c_->status();
  if (st == S::stpdvpagamento) {
    executar([this] { c_->cancelarEscolha(); });
    // Comes after executar(), whose refresh sets which payment buttons are enabled: a disabled
    // button would not take the focus.
    if (QToolButton* b = findChild<QToolButton*>("btncartaocredito")) b->setFocus();
    return;
  }
  QDialog::reject();
}

// The button exists when the list of payment actions holds one named "actdinheiro"; without it the
// focus stays where it is.
void Tfrmnfce::focarDinheiro() {
  if (QToolButton* b = findChild<QToolButton*>("btndinheiro")) b->setFocus();
}

}  // namespace orvane::einvoice::view
