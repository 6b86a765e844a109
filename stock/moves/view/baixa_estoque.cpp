/*
 * Runs the dialog that writes manual stock issues and entries one line at a time. The controller
 * c_ holds the line and its rules: a handler usually copies the screen into it with lerTela(),
 * calls the matching controller method and redraws with mostrar(). The flag mostrando_ keeps the
 * signals raised by that redrawing from starting another one. Executar() reuses one dialog for a
 * run of lines, calling preparar() between them, and brings the average-cost replay up before the
 * first line and after each one written.
 */
#include "stock/moves/view/baixa_estoque.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::stock::view {

namespace {

QString qsBaixa(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string sBaixa(const QString& s) { return s.toUtf8().toStdString(); }

// An empty date becomes an invalid QDate, and deQDate() turns an invalid one back into an empty
// date.
QDate paraQDate(core::Date d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}
core::Date deQDate(const QDate& d) {
  return d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date();
}
double numeroBaixa(const QLineEdit* e) {
  const std::string t = core::trimBlanks(sBaixa(e->text()));
  if (t.empty()) return 0;
  // A comma makes the dots thousands separators: "1.234,5" is passed on as "1234,5". Without a
  // comma the dot stays as the decimal point, so "1.234" is a little over one, not a thousand. An
  // empty box reads as 0.
  return core::parseDouble(t.find(',') != std::string::npos ? core::removeAll(t, '.') : t);
}
std::string quatroCasas(double v) { return app::formatNumber("###,###,##0.0000", v); }

}  // namespace

TfrmBaixaEstoque::TfrmBaixaEstoque(const std::string& tpmovtopadrao, QWidget* parent)
    : QDialog(parent), c_(tpmovtopadrao) {
  setObjectName("frmbaixaestoque");
  auto* g = new QGridLayout(this);
  int l = 0;
  // Places a label and its control on the next grid row and advances `l`, so the order of the
  // calls is the order on the form. `rotulo` hands the label back for the controls that mostrar()
  // hides, since the label must vanish with them.
  auto par = [&](const char* texto, QWidget* w, QLabel** rotulo = nullptr) {
    auto* r = new QLabel(QString::fromUtf8(texto), this);
    r->setBuddy(w);
    g->addWidget(r, l, 0);
    g->addWidget(w, l++, 1);
    if (rotulo) *rotulo = r;
  };
  auto* linhaProduto = new QWidget(this);
  auto* hp = new QHBoxLayout(linhaProduto);
  hp->setContentsMargins(0, 0, 0, 0);
  produto_ = new QLineEdit(linhaProduto);
  produto_->setObjectName("cdproduto");
  auto* busca = new QToolButton(linhaProduto);
  busca->setText("...");
  busca->setObjectName("btnlocalizarproduto");
  nome_ = new QLabel(linhaProduto);
  nome_->setObjectName("lblnmproduto");
  unidade_ = new QLabel(linhaProduto);
  unidade_->setObjectName("lblnmunidade");
  hp->addWidget(produto_);
  hp->addWidget(busca);
  hp->addWidget(nome_, 1);
  hp->addWidget(unidade_);
  par("Produto", linhaProduto);
  lote_ = new QComboBox(this);
  lote_->setObjectName("nulote");
  par("Lote", lote_, &lblLote_);
  tipo_ = new QComboBox(this);
  tipo_->setObjectName("cdtpmovto");
  // The type's code travels as item data; lerTela() and preparar() work with that code, not with
  // the position or the name.
  for (const auto& [cd, nome] : c_.tipos()) tipo_->addItem(qsBaixa(nome), cd);
  par("Tipo", tipo_);
  centro_ = new QComboBox(this);
  centro_->setObjectName("cdcntcusto");
  {
    platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr, "select cdcntcusto, nunivel, nmcntcusto from cntcusto where cdempresa=:e "
                                   "order by nunivel");
    st.set("e", persistence::session().cdempresa());
    st.execute();
    // The blank first entry carries code 0, which lets the user leave the line without a cost
    // centre.
    centro_->addItem("", 0);
    while (st.fetch())
      centro_->addItem(qsBaixa(st.asString(1) + " - " + st.asString(2)), static_cast<int>(st.asInt64(0)));
    tr.commit();
  }
  par("Centro Custo", centro_, &lblCentro_);
  data_ = new QDateEdit(this);
  data_->setObjectName("data");
  data_->setDisplayFormat("dd/MM/yyyy");
  data_->setCalendarPopup(true);
  par("Data", data_);
  qt_ = new QLineEdit(this);
  qt_->setObjectName("qtitem");
  par("Quantidade", qt_);
  qt2_ = new QLineEdit(this);
  qt2_->setObjectName("qtitem2");
  par("Quantidade 2", qt2_, &lblQt2_);
  valor_ = new QLineEdit(this);
  valor_->setObjectName("vlunitario");
  par("Valor Unitário", valor_, &lblValor_);
  obs_ = new QLineEdit(this);
  obs_->setObjectName("dsobservacao");
  par("Observação", obs_);
  auto* linhaEstoque = new QWidget(this);
  auto* he = new QHBoxLayout(linhaEstoque);
  he->setContentsMargins(0, 0, 0, 0);
  estoque_ = new QLabel(linhaEstoque);
  estoque_->setObjectName("lblqtestoque");
  estoque2_ = new QLabel(linhaEstoque);
  estoque2_->setObjectName("lblqtestoque2");
  he->addWidget(estoque_);
  he->addWidget(estoque2_, 1);
  par("Estoque", linhaEstoque);
  continuar_ = new QCheckBox(QString::fromUtf8("Continuar inserção"), this);
  continuar_->setObjectName("ckbcontinuar");
  g->addWidget(continuar_, l++, 1);
  auto* botoes = new QHBoxLayout;
  ok_ = new QPushButton("&Ok", this);
  ok_->setObjectName("btnok");
  cancelar_ = new QPushButton("&Cancelar", this);
  cancelar_->setObjectName("btncancelar");
  botoes->addStretch();
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar_);
  g->addLayout(botoes, l, 0, 1, 2);

  // The signals are connected once the boxes are filled and the controls exist. Adding the first
  // type already changes the current index, and mostrar() would then touch controls not yet
  // created.
  connect(produto_, &QLineEdit::editingFinished, this, [this] { produtoSaiu(); });
  connect(busca, &QToolButton::clicked, this, [this] { buscarProduto(); });
  // F11 in the code box is the search button.
  ui::view::registro::aoEvento(produto_, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F11) return false;
    buscarProduto();
    return true;
  });
  connect(data_, &QDateEdit::editingFinished, this, [this] { dataSaiu(); });
  // `activated` comes from the user's choice alone, so refilling the list in mostrar() does not
  // count as choosing a lot.
  connect(lote_, &QComboBox::activated, this, [this] { loteEscolhido(); });
  connect(qt_, &QLineEdit::editingFinished, this, [this] { quantidadeSaiu(); });
  connect(qt2_, &QLineEdit::editingFinished, this, [this] { quantidade2Saiu(); });
  // Unlike `activated`, this signal also follows changes made by code, which is why preparar()
  // raises mostrando_ before it selects the type.
  connect(tipo_, &QComboBox::currentIndexChanged, this, [this] { mostrar(); });
  connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
  enterAvanca();
  preparar(false);
}

TfrmBaixaEstoque::~TfrmBaixaEstoque() = default;

bool TfrmBaixaEstoque::continuar() const { return continuar_->isChecked(); }

// Starts an empty line: the controller is reset first, then the boxes follow it. The date survives
// only when the caller asks for it and the continue box is ticked. The cost centre and the tick
// itself are not touched, so they carry over to the next line.
void TfrmBaixaEstoque::preparar(bool manterData) {
  c_.Preparar(manterData && continuar());
  setWindowTitle(qsBaixa(c_.caption()));
  // Held up until the boxes agree with the controller; otherwise selecting the type would redraw
  // from a half-prepared form. The single mostrar() at the end does the redrawing.
  mostrando_ = true;
  produto_->clear();
  qt_->clear();
  qt2_->clear();
  valor_->clear();
  obs_->clear();
  tipo_->setCurrentIndex(tipo_->findData(c_.cdtpmovto));
  data_->setDate(paraQDate(c_.data));
  mostrando_ = false;
  mostrar();
}

void TfrmBaixaEstoque::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The product gets the focus when a type is already selected; with none, the focus stays where
  // Qt puts it.
  if (tipo_->currentIndex() >= 0) produto_->setFocus();
}

// Copies the boxes into the controller, with 0 for a list that has no selection. The product code
// is left out: it goes through ProdutoDigitado(), which resolves it.
void TfrmBaixaEstoque::lerTela() {
  c_.data = deQDate(data_->date());
  c_.cdtpmovto = tipo_->currentIndex() >= 0 ? tipo_->currentData().toInt() : 0;
  c_.cdcntcusto = centro_->currentIndex() >= 0 ? centro_->currentData().toInt() : 0;
  c_.qtitem = numeroBaixa(qt_);
  c_.qtitem2 = numeroBaixa(qt2_);
  c_.vlunitario = core::Currency::fromDouble(numeroBaixa(valor_));
  c_.dsobservacao = sBaixa(obs_->text());
  // isVisible() is false for as long as the dialog itself is not shown, so the controller is asked
  // as well; otherwise a lot would be lost on a form driven without being displayed. A product
  // without lots gives an empty lot.
  c_.nulote = lote_->isVisible() || c_.produtoLote() ? sBaixa(lote_->currentText()) : std::string();
}

// Redraws from the controller and decides which boxes the current product and type need. It does
// not write the date, the unit value or the note, so what was typed there stays.
void TfrmBaixaEstoque::mostrar() {
  if (mostrando_) return;
  mostrando_ = true;
  nome_->setText(qsBaixa(c_.nmproduto));
  unidade_->setText(qsBaixa(c_.nmunidade));
  // Without a product the balance is left blank rather than shown as zero.
  estoque_->setText(c_.cdproduto != 0 ? qsBaixa(quatroCasas(c_.qtestoque)) : QString());
  estoque2_->setText(c_.cdproduto != 0 && c_.segundaUnidade() ? qsBaixa(quatroCasas(c_.qtestoque2())) : QString());
  lote_->clear();
  for (const std::string& n : c_.lotes) lote_->addItem(qsBaixa(n));
  // Clearing the list lost the selection, so the controller's lot is looked up again; a name not
  // in the list leaves nothing selected.
  lote_->setCurrentIndex(lote_->findText(qsBaixa(c_.nulote)));
  lote_->setVisible(c_.produtoLote());
  lblLote_->setVisible(c_.produtoLote());
  centro_->setVisible(c_.bocntcusto());
  lblCentro_->setVisible(c_.bocntcusto());
  qt2_->setVisible(c_.segundaUnidade());
  lblQt2_->setVisible(c_.segundaUnidade());
  // A change of type comes straight here without lerTela(), so the new type has to reach the
  // controller before valorDigitado() is asked.
  c_.cdtpmovto = tipo_->currentIndex() >= 0 ? tipo_->currentData().toInt() : 0;
  const bool valor = c_.valorDigitado();
  valor_->setVisible(valor);
  lblValor_->setVisible(valor);
  // Quantities are written back once there is a product, because the controller may have changed
  // them; until then the typed text is left alone. A zero is shown as an empty box.
  if (c_.cdproduto != 0) {
    qt_->setText(c_.qtitem != 0 ? qsBaixa(core::formatDouble(c_.qtitem, ',')) : QString());
    qt2_->setText(c_.qtitem2 != 0 ? qsBaixa(core::formatDouble(c_.qtitem2, ',')) : QString());
  }
  mostrando_ = false;
}

void TfrmBaixaEstoque::enterAvanca() {
  // Leaving a box runs its own handler, as Tab does; the product goes on to
  // its lot when it has lots, the second quantity back to the date when "&Ok"
  // is off. Enter never confirms the line from a box.
  auto seguir = [this](QWidget* w, std::function<QWidget*()> proximo) {
    // Returning true swallows Enter, so it does not go on to the dialog's default button; other
    // keys go on to the box. `proximo` is called at each key press because the next control
    // depends on what is visible or enabled then. A null result means there is nothing more to
    // focus.
    ui::view::registro::aoEvento(w, [proximo](QEvent* e) {
      if (e->type() != QEvent::KeyPress) return false;
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
      QWidget* destino = proximo();
      if (destino) destino->setFocus(Qt::TabFocusReason);
      return true;
    });
  };
  seguir(data_, [this]() -> QWidget* {
    focusNextChild();
    return nullptr;
  });
  seguir(produto_, [this]() -> QWidget* {
    tipo_->setFocus(Qt::TabFocusReason);  // leaving the box resolves the product
    if (focusWidget() != tipo_) return nullptr;  // refused: the focus stays on the product
    // Asked only after the focus has moved, because resolving the product is what shows or hides
    // the lot box.
    return lote_->isVisible() ? static_cast<QWidget*>(lote_) : tipo_;
  });
  seguir(lote_, [this]() -> QWidget* { return tipo_; });
  seguir(qt_, [this]() -> QWidget* { return ok_; });
  seguir(valor_, [this]() -> QWidget* { return ok_; });
  seguir(qt2_, [this]() -> QWidget* { return ok_->isEnabled() ? static_cast<QWidget*>(ok_) : data_; });
}

// An empty code is ignored, so the user can leave the box without naming a product.
void TfrmBaixaEstoque::produtoSaiu() {
  if (mostrando_ || produto_->text().trimmed().isEmpty()) return;
  ui::view::acao(this, [this] {
    // The screen is read before the product is resolved, so that the controller works with the
    // current date and type and mostrar() does not overwrite a typed quantity with an older one.
    // The box then takes the code as the controller keeps it.
    lerTela();
    c_.ProdutoDigitado(sBaixa(produto_->text()));
    produto_->setText(qsBaixa(c_.cddigitado));
    mostrar();
  });
}

void TfrmBaixaEstoque::buscarProduto() {
  ui::view::acao(this, [this] {
    const std::int64_t cd = ui::pesquisas().Localizar("produto", false, "bomovto");
    // Leaving the search without a choice gives 0 and changes nothing on the form.
    if (cd == 0) return;
    lerTela();
    c_.ProdutoDigitado(core::formatInt(cd), true);
    produto_->setText(qsBaixa(c_.cddigitado));
    mostrar();
  });
}

void TfrmBaixaEstoque::dataSaiu() {
  ui::view::acao(this, [this] {
    lerTela();
    c_.DataAlterada();
    mostrar();
  });
}

void TfrmBaixaEstoque::loteEscolhido() {
  ui::view::acao(this, [this] {
    // The lot goes in as an argument, without lerTela(); the quantities redrawn afterwards are
    // those the controller already holds from when their boxes were left.
    c_.LoteEscolhido(sBaixa(lote_->currentText()));
    mostrar();
  });
}

void TfrmBaixaEstoque::quantidadeSaiu() {
  // The controller may adjust either quantity in answer to this one, so both are redrawn.
  // quantidade2Saiu() is the same path from the other side.
  ui::view::acao(this, [this] {
    lerTela();
    c_.QuantidadeAlterada();
    mostrar();
  });
}

void TfrmBaixaEstoque::quantidade2Saiu() {
  ui::view::acao(this, [this] {
    lerTela();
    c_.Quantidade2Alterada();
    mostrar();
  });
}

void TfrmBaixaEstoque::ok() {
  ui::view::acao(this, [this] {
    // Read once more because the unit value, the note and the cost centre have no handler of their
    // own to pass them on.
    lerTela();
    c_.Salvar();
    // Reached only when Salvar() returns; an exception skips it, so the line is not reported as
    // accepted and what was typed stays in the boxes.
    accept();
  });
}

bool TfrmBaixaEstoque::Baixar() { return Executar("S"); }
bool TfrmBaixaEstoque::Entrar() { return Executar("E"); }

// The result turns true with the first line written and stays so: two lines saved and the third
// cancelled still give true, while cancelling the first gives false.
bool TfrmBaixaEstoque::Executar(const std::string& tpmovtopadrao) {
  TRecalculoCustoMedio::ExecutarDtEstoque();
  TfrmBaixaEstoque f(tpmovtopadrao);
  bool resultado = false;
  bool primeira = true;
  do {
    // The constructor has already prepared the first line, so only the later ones are prepared
    // here, with the date kept.
    if (!primeira) f.preparar(true);
    primeira = false;
    if (ui::view::executarDialogo(f) != QDialog::Accepted) break;
    resultado = true;
    // The controller's notices come after the dialog has closed on a written line, and before
    // preparar() resets the controller for the next one.
    f.controlador().Avisos();
    TRecalculoCustoMedio::ExecutarDtEstoque();
  } while (f.continuar());
  return resultado;
}

}  // namespace orvane::stock::view
