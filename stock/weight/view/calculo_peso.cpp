/*
 * Builds the weight dialog from the controller's page table and keeps the boxes and captions in
 * maps keyed by control name. An edit in a box runs recalcular(), which reads the boxes of the
 * page for nmforma_, lets the controller compute, and refreshes the texts and the Ok button from
 * peso_. carregar() prepares boxes, engine and page for a product, and Calcular() wraps it all in
 * one modal run. nmforma_ and the visible page must change together, because the calculation
 * follows nmforma_ and not the page on screen.
 */
#include "stock/weight/view/calculo_peso.h"
#include "platform/widgets/qtext.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "session/rotina/numbermask.h"
#include "core/text.h"
#include "platform/widgets/editors.h"
#include "stock/weight/controller/calculo_peso.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::stock::view {

namespace {

using orvane::platform::widgets::qs;

// The parent owns the label. Its text can be selected so that a person can copy a result, and the
// object name makes it findable.
QLabel* valor(QWidget* parent, const char* nome) {
  auto* l = new QLabel(parent);
  l->setObjectName(nome);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

}  // namespace

Tfrmcalculopeso::Tfrmcalculopeso(QWidget* parent) : QDialog(parent) {
  setObjectName("frmcalculopeso");
  setWindowTitle(QStringLiteral("Cálculo do Peso"));

  auto* raiz = new QVBoxLayout(this);

  auto* cabecalho = new QGridLayout;
  forma_ = valor(this, "lblforma");
  material_ = valor(this, "lblmaterial");
  pesoespecifico_ = valor(this, "lblpesoespecifico");
  cabecalho->addWidget(new QLabel(QStringLiteral("Forma:"), this), 0, 0);
  cabecalho->addWidget(forma_, 0, 1);
  cabecalho->addWidget(new QLabel(QStringLiteral("Material:"), this), 1, 0);
  cabecalho->addWidget(material_, 1, 1);
  cabecalho->addWidget(new QLabel(QStringLiteral("Peso Específico:"), this), 2, 0);
  cabecalho->addWidget(pesoespecifico_, 2, 1);
  raiz->addLayout(cabecalho);

  // Digits with one decimal comma or point; anything else is not a value.
  auto* numeros = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), this);
  paginas_ = new QStackedWidget(this);
  for (const PaginaPeso& p : paginasPeso()) {
    auto* pagina = new QWidget(paginas_);
    // mostrarPagina() finds the page by this object name, so it has to stay equal to
    // PaginaPeso::nome.
    pagina->setObjectName(qs(p.nome));
    auto* campos = new QFormLayout(pagina);
    for (const CaixaPeso& c : p.caixas) {
      auto* legenda = new QLabel(qs(c.legenda), pagina);
      // Drops the first three letters of the box name: "edtlado1" gives the caption "lbllado1".
      legenda->setObjectName(qs("lbl" + c.nome.substr(3)));
      auto* edit = new QLineEdit(pagina);
      edit->setObjectName(qs(c.nome));
      edit->setValidator(numeros);
      edit->setAlignment(Qt::AlignRight);
      legenda->setBuddy(edit);
      platform::widgets::installFocusColors(edit);
      // textChanged also fires when code sets the text, which is why carregar() blocks signals
      // while it fills the boxes.
      connect(edit, &QLineEdit::textChanged, this, [this] { recalcular(); });
      campos->addRow(legenda, edit);
      // The maps hold plain pointers to widgets that Qt's parents own. Control names must be
      // unique across pages, since a repeated one would replace the earlier entry.
      caixas_[c.nome] = edit;
      legendas_[c.nome] = legenda;
    }
    paginas_->addWidget(pagina);
  }
  raiz->addWidget(paginas_);

  auto* resultado = new QGridLayout;
  formula_ = valor(this, "lblformula");
  calculo_txt_ = valor(this, "lblcalculo");
  peso_txt_ = valor(this, "lblpeso");
  resultado->addWidget(new QLabel(QStringLiteral("Fórmula"), this), 0, 0);
  resultado->addWidget(formula_, 0, 1);
  resultado->addWidget(new QLabel(QStringLiteral("Cálculo"), this), 1, 0);
  resultado->addWidget(calculo_txt_, 1, 1);
  resultado->addWidget(new QLabel(QStringLiteral("Peso (kg):"), this), 2, 0);
  resultado->addWidget(peso_txt_, 2, 1);
  raiz->addLayout(resultado);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  ok_->setObjectName("btnok");
  // Without this, Enter pressed in a box could trigger a button of the dialog.
  ok_->setAutoDefault(false);
  cancelar_ = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar_->setObjectName("btncancelar");
  cancelar_->setAutoDefault(false);
  botoes->addWidget(ok_);
  botoes->addWidget(cancelar_);
  raiz->addLayout(botoes);
  connect(ok_, &QPushButton::clicked, this, [this] {
    // Repeats the condition that enables the button, so an accepted dialog has a weight above 0.
    if (peso_ > 0) accept();
  });
  connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);

  mostrarPagina(paginaDaForma("").nome);
  // Comes last because it writes to the result labels and the Ok button, which must exist by then.
  recalcular();
}

Tfrmcalculopeso::~Tfrmcalculopeso() = default;

void Tfrmcalculopeso::carregar(bool readonly, const std::string& cdproduto) {
  // Set on every load, so a dialog loaded again with another flag gets its boxes enabled or
  // disabled anew.
  for (const std::string& nome : caixasDoProduto()) caixas_.at(nome)->setEnabled(!readonly);
  const ProdutoPeso produto = carregarProdutoPeso(cdproduto);
  nmforma_ = produto.nmforma;
  // The filled boxes recalculate once, after the engine knows the product; a
  // dimension of 0 leaves its box empty for the person to type.
  for (const auto& [nome, v] : valoresDoProduto(produto)) {
    QLineEdit* e = caixas_.at(nome);
    // Lives for one turn of the loop, so the box sends its signals again as soon as it is filled.
    const QSignalBlocker bloqueio(e);
    e->setText(v != 0 ? qs(core::formatDouble(v, app::kDecimalSeparator)) : QString());
  }
  forma_->setText(qs(produto.nmforma));
  material_->setText(qs(produto.nmmaterial));
  pesoespecifico_->setText(qs(core::formatDouble(produto.qtpesoespecifico, app::kDecimalSeparator)));
  prepararCalculo(calculo_, produto);

  const PaginaPeso& pagina = paginaDaForma(produto.nmforma);
  mostrarPagina(pagina.nome);
  // Writes every caption of the page, not just the changed one, so that "Altura" from an earlier
  // square bar goes back to its usual text.
  for (const CaixaPeso& c : pagina.caixas) legendas_.at(c.nome)->setText(qs(legendaCaixa(c, produto.nmforma)));
  recalcular();
}

void Tfrmcalculopeso::recalcular() {
  const PaginaPeso& pagina = paginaDaForma(nmforma_);
  // Only the boxes of this page are read; text left in other pages has no effect on the weight.
  peso_ = recalcularPeso(calculo_, pagina, [this](const std::string& nome) {
    return valorCaixa(caixas_.at(nome)->text().toStdString());
  });
  formula_->setText(qs(calculo_.dsformula));
  calculo_txt_->setText(qs(calculo_.dscalculo));
  peso_txt_->setText(qs(app::formatNumber("###,###,##0.000", peso_)));
  ok_->setEnabled(peso_ > 0);
}

void Tfrmcalculopeso::mostrarPagina(const std::string& nome) {
  // The pages not shown take no room, so the dialog fits the one it shows.
  for (int i = 0; i < paginas_->count(); ++i) {
    QWidget* p = paginas_->widget(i);
    const bool atual = p->objectName().toStdString() == nome;
    p->setSizePolicy(atual ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                     atual ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    if (atual) paginas_->setCurrentWidget(p);
  }
  adjustSize();
}

std::string Tfrmcalculopeso::paginaAtual() const {
  QWidget* w = paginas_->currentWidget();
  return w ? w->objectName().toStdString() : std::string();
}

// An unknown name gives null here, whereas the at() lookups in carregar() and recalcular() throw.
QLineEdit* Tfrmcalculopeso::caixa(const std::string& nome) const {
  auto it = caixas_.find(nome);
  return it == caixas_.end() ? nullptr : it->second;
}

QLabel* Tfrmcalculopeso::legenda(const std::string& nome) const {
  auto it = legendas_.find(nome);
  return it == legendas_.end() ? nullptr : it->second;
}

void Tfrmcalculopeso::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs at each showing, after carregar() has settled the shape, so the cursor starts in that
  // page's own first box to fill.
  if (QLineEdit* e = caixa(paginaDaForma(nmforma_).foco)) e->setFocus();
}

bool Tfrmcalculopeso::Calcular(bool readonly, const std::string& cdproduto, std::string& dsformula,
                               double& qtpeso) {
  Tfrmcalculopeso dialogo;
  dialogo.carregar(readonly, cdproduto);
  // Any result other than Accepted, such as closing the window, counts as a cancel.
  if (ui::view::executarDialogo(dialogo) != QDialog::Accepted) return false;
  dsformula = dialogo.formula();
  qtpeso = dialogo.peso();
  return true;
}

}  // namespace orvane::stock::view
