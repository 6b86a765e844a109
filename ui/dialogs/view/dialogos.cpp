/*
 * Small modal dialogs that ask for one thing (a justification, a number or key, dates, a type, a
 * quantity) or show a text, mostly opened through functions that hide the dialog class. Such a
 * function builds the dialog on the stack, fills its controls, runs it through executarDialogo and
 * reads the controls after it closes. Where OK has something to check, the check runs inside acao:
 * a ValidationError is shown there and accept() is never reached, so the dialog stays open.
 * Reference arguments are written after the dialog returns, in most cases only when it was
 * accepted.
 */
#include "ui/dialogs/view/dialogos.h"
#include "platform/widgets/qtext.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <fstream>

#include "session/rotina/datahora.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/classe/localizar.h"

namespace orvane::ui::view {

namespace {

using orvane::platform::widgets::qs;

std::string obrigatorio(const std::string& campo) { return campo + " é um campo obrigatório."; }

// An empty core::Date becomes an invalid QDate, and deQDate turns an invalid QDate back into an
// empty core::Date, so "no date" has one form on each side.
QDate paraQDate(core::Date d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}

core::Date deQDate(const QDate& d) {
  return d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date();
}

// The object name matters beyond styling: when an error names a field, acao looks for a child
// widget of that name to focus. It is read as Latin-1, so names here stay plain ASCII.
QDateEdit* novaData(QWidget* parent, const char* nome) {
  auto* e = new QDateEdit(parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setCalendarPopup(true);
  e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  platform::widgets::installFocusColors(e);
  return e;
}

QDoubleSpinBox* novaCalculadora(QWidget* parent, const char* nome, int decimais) {
  auto* e = new QDoubleSpinBox(parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  // A QDoubleSpinBox starts with the range 0 to 99.99 and clamps what it is given, so without this
  // line a value of 150 would turn into 99.99 and negatives into 0.
  e->setRange(-1e12, 1e12);
  // setValue rounds to this number of decimals: with 4, a value of 1.23456 is held and read back
  // as 1.2346.
  e->setDecimals(decimais);
  e->setButtonSymbols(QAbstractSpinBox::NoButtons);
  platform::widgets::installFocusColors(e);
  return e;
}

QPushButton* botao(QWidget* parent, const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, parent);
  b->setObjectName(QString::fromLatin1(nome));
  // Buttons inside a QDialog are auto-default unless told otherwise, and Enter in a field would
  // then click one of them. With this off, Enter reaches only a button that a dialog marks with
  // setDefault(true).
  b->setAutoDefault(false);
  return b;
}

// "&Ok" / "&Cancelar" at the bottom right of a dialog.
void rodape(QDialog* d, QBoxLayout* raiz, QPushButton* ok, QPushButton* cancelar) {
  auto* l = new QHBoxLayout;
  l->addStretch();
  l->addWidget(ok);
  // Cancel may be null, for a dialog with OK alone. Only Cancel is wired here, because it means
  // reject() everywhere; each dialog connects its own OK, which may have checks to make first.
  if (cancelar) {
    l->addWidget(cancelar);
    QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
  }
  raiz->addLayout(l);
}

// Keeps the ASCII digits and drops everything else: "12.345-6" gives "123456". Comparing the
// result with the input is also how callers test that a text is digits only. The direct range test
// also copes with the bytes of accented UTF-8 letters, which may be negative as char.
std::string digitos(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// Digits, Backspace, Enter and Ctrl+V only.
class EdtNumero : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  // Only a printable character typed without Ctrl goes to the filter, which refuses it by setting
  // key to 0. Arrows (no text), Backspace (not printable) and the paste shortcut pass straight to
  // QLineEdit. Pasted text is therefore not filtered, and code that needs pure digits has to test
  // the text itself.
  void keyPressEvent(QKeyEvent* event) override {
    const QString t = event->text();
    if (!event->matches(QKeySequence::Paste) && !t.isEmpty() && t.at(0).isPrint() &&
        !(event->modifiers() & Qt::ControlModifier)) {
      char32_t key = t.at(0).unicode();
      TLocalizar::KeyPressControl(key);
      if (key == 0) return;
    }
    QLineEdit::keyPressEvent(event);
  }
};

}  // namespace

// ====================================================================== justification

Tfrmdlgjustificativa::Tfrmdlgjustificativa(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgjustificativa"));
  setWindowTitle(QStringLiteral("Justificativa"));
  resize(394, 271);
  auto* raiz = new QVBoxLayout(this);
  mem_ = new QPlainTextEdit(this);
  mem_->setObjectName(QStringLiteral("memjustificativa"));
  platform::widgets::installFocusColors(mem_);
  raiz->addWidget(mem_, 1);
  ok_ = botao(this, "btnok", QStringLiteral("&Ok"));
  cancelar_ = botao(this, "btncancelar", QStringLiteral("&Cancelar"));
  rodape(this, raiz, ok_, cancelar_);
  tmr_ = new QTimer(this);
  tmr_->setObjectName(QStringLiteral("tmr"));
  // Two seconds, repeating until stopped. The timer is only prepared here; DialogoJustificativa
  // starts it when the dialog should confirm itself.
  tmr_->setInterval(2000);
  connect(tmr_, &QTimer::timeout, this, [this] { tmrTimer(); });
  connect(ok_, &QPushButton::clicked, this, [this] { btnokClick(); });
}

void Tfrmdlgjustificativa::btnokClick() {
  acao(this, [this] {
    // Blanks alone count as empty, but the trimmed copy serves only this test:
    // DialogoJustificativa hands back the text as typed, outer blanks included.
    if (core::trimBlanks(mem_->toPlainText().toStdString()).empty()) {
      // The error carries only a message and no field name, so acao has no control to look for and
      // the focus is set here before the throw.
      mem_->setFocus();
      throw core::ValidationError(obrigatorio("justificativa"));
    }
    // The timer repeats, so it is stopped before accept(); otherwise another tick could confirm a
    // dialog that is already closing.
    tmr_->stop();
    accept();
  });
}

// The timer takes the same path as a click on OK, so the check for an empty text holds for the
// automatic answer too.
void Tfrmdlgjustificativa::tmrTimer() { btnokClick(); }

// A press that reaches the dialog itself ends the countdown, and from then on the person has to
// answer with a button.
void Tfrmdlgjustificativa::mousePressEvent(QMouseEvent* event) {
  tmr_->stop();
  QDialog::mousePressEvent(event);
}

void Tfrmdlgjustificativa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The timer is already running here when the dialog was opened with abotime, because it is
  // started before the dialog is shown. In that case OK gets the focus instead of the memo.
  if (tmr_->isActive()) ok_->setFocus();
}

// dsjustificativa is both the proposed text and the answer; after a cancel it keeps its old value
// and the result is false. With abotime the window stays on top and confirms the proposed text
// after two seconds unless the person steps in.
bool Tfrmdlgjustificativa::DialogoJustificativa(const std::string& dstitulo, std::string& dsjustificativa,
                                                bool abotime) {
  Tfrmdlgjustificativa d;
  if (abotime) {
    // Set before the dialog runs, since changing a window flag hides a window that is already
    // visible.
    d.setWindowFlag(Qt::WindowStaysOnTopHint);
    d.tmr_->start();
  }
  d.setWindowTitle(qs(dstitulo));
  d.mem_->setPlainText(qs(dsjustificativa));
  if (executarDialogo(d) != QDialog::Accepted) return false;
  dsjustificativa = d.mem_->toPlainText().toStdString();
  return true;
}

// Uses the justification dialog as a message window: Cancel is disabled, the timer is never
// started, and neither the result nor the text is read back.
void Tfrmdlgjustificativa::Informacao(const std::string& dstitulo, const std::string& dsinformacao) {
  Tfrmdlgjustificativa d;
  d.setWindowFlag(Qt::WindowStaysOnTopHint);
  d.setWindowTitle(qs(dstitulo));
  d.mem_->setPlainText(qs(dsinformacao));
  d.cancelar_->setEnabled(false);
  executarDialogo(d);
}

// ====================================================================== number or key

TfrmdlginfNumIntervencao::TfrmdlginfNumIntervencao(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlginfNumIntervencao"));
  setWindowTitle(QStringLiteral("Informe o Número"));
  resize(324, 63);
  auto* raiz = new QVBoxLayout(this);
  auto* linha = new QHBoxLayout;
  lbl_ = new QLabel(QStringLiteral("Número"), this);
  lbl_->setObjectName(QStringLiteral("lbl"));
  edt_ = new EdtNumero(this);
  edt_->setObjectName(QStringLiteral("edtcdintervencao"));
  edt_->setMinimumWidth(252);
  platform::widgets::installFocusColors(edt_);
  // Both editors share the row, and configurar shows one of them. The numeric one starts hidden
  // and disabled, so the text field is the editor in use by default.
  dbl_ = novaCalculadora(this, "edtdouble", 4);
  dbl_->setVisible(false);
  dbl_->setEnabled(false);
  linha->addWidget(lbl_);
  linha->addWidget(edt_, 1);
  linha->addWidget(dbl_, 1);
  raiz->addLayout(linha);
  ok_ = botao(this, "btnok", QStringLiteral("&Ok"));
  cancelar_ = botao(this, "btncancelar", QStringLiteral("&Cancelar"));
  rodape(this, raiz, ok_, cancelar_);
  connect(ok_, &QPushButton::clicked, this, [this] { btnokClick(); });
}

// Turns the one dialog into the question asked. tbl selects the check that btnokClick makes:
// "saida", "locacao", or empty for none; exibe is the name used in its messages. With numero the
// spin box replaces the text field.
void TfrmdlginfNumIntervencao::configurar(const std::string& caption, const std::string& rotulo,
                                          const std::string& tbl, const std::string& exibe, bool numero) {
  setWindowTitle(qs(caption));
  lbl_->setText(qs(rotulo));
  ftbl = tbl;
  fexibe = exibe;
  // Visibility and enabling change together, and the focus comes last because a disabled widget
  // cannot take it.
  edt_->setVisible(!numero);
  edt_->setEnabled(!numero);
  dbl_->setVisible(numero);
  dbl_->setEnabled(numero);
  (numero ? static_cast<QWidget*>(dbl_) : edt_)->setFocus();
}

void TfrmdlginfNumIntervencao::btnokClick() {
  acao(this, [this] {
    // Without a table OK accepts whatever is in the field, even nothing. The questions that use
    // the spin box also pass here, as they are configured with an empty table.
    if (!ftbl.empty()) {
      const std::string texto = core::trimBlanks(edt_->text().toStdString());
      if (texto.empty()) {
        edt_->setFocus();
        throw core::ValidationError(obrigatorio("número da " + fexibe));
      }
      if (ftbl == "saida") {
        const std::string n = digitos(texto);
        // The order of the tests matters: the text is parsed only once it is known to be digits,
        // and 18 digits is the longest length that surely fits in 64 bits (the limit is about
        // 9.22e18, a 19-digit number). The table's existence is tested before it is queried. The
        // number must belong to the session's company.
        const bool existe = n == texto && n.size() <= 18 && persistence::TInterbase::ExisteTabela("saida") &&
                            persistence::TGetSQL::getInt(
                                "select count(*) from saida where nusaida=:n and cdempresa=:e",
                                {{"n", core::parseInt64(n)}, {"e", persistence::session().cdempresa()}}) > 0;
        if (!existe) {
          edt_->setFocus();
          throw core::ValidationError("Código " + texto + " inexistente na tabela " + app::TXStr::Maiuscula(fexibe));
        }
      }
      if (ftbl == "locacao") {
        const std::int64_t e = persistence::session().cdempresa();
        // Nine digits at most, so the largest value is 999999999, which also fits in 32 bits.
        // Anything else is reported as not existing, without a query.
        const bool numero = digitos(texto) == texto && texto.size() <= 9;
        const bool existe = numero && persistence::TGetSQL::getInt(
                                          "select count(*) from locacao where cdempresa=:e and cdlocacao=:c",
                                          {{"e", e}, {"c", core::parseInt64(texto)}}) > 0;
        if (!existe) {
          edt_->setFocus();
          throw core::ValidationError("Código " + texto + " inexistente na tabela " + app::TXStr::Maiuscula(fexibe));
        }
        const std::int64_t cd = core::parseInt64(texto);
        // The rental must belong to the client that InformeCodigoLocacao stored in fcdcliente_
        // before showing the dialog. A rental with no client reads as 0, so it does not match a
        // real client code.
        if (persistence::TGetSQL::getInt("select coalesce(cdcliente, 0) from locacao where cdempresa=:e and "
                                         "cdlocacao=:c",
                                         {{"e", e}, {"c", cd}}) != fcdcliente_) {
          edt_->setFocus();
          throw core::ValidationError("A locação não pertence ao cliente da nota.");
        }
        // The answer is a single item code, so a rental with several items would be ambiguous and
        // is refused here. This is what lets the next query take the first row without an order.
        if (persistence::TGetSQL::getInt("select count(*) from itlocacao where cdempresa=:e and cdlocacao=:c",
                                         {{"e", e}, {"c", cd}}) > 1) {
          edt_->setFocus();
          throw core::ValidationError("A locação possui mais de um item.");
        }
        // What is kept is the item's code, not the rental number typed: for rental 120 whose only
        // item is 345, fcodigo_ becomes 345.
        fcodigo_ = static_cast<std::int32_t>(persistence::TGetSQL::getInt(
            "select first 1 cditlocacao from itlocacao where cdempresa=:e and cdlocacao=:c", {{"e", e}, {"c", cd}}));
      }
    }
    accept();
  });
}

// Returns the key as typed, with no check of its length or digits. An empty result means cancelled
// or confirmed with nothing typed.
std::string TfrmdlginfNumIntervencao::InformeChaveNFE() {
  TfrmdlginfNumIntervencao d;
  d.configurar("Download Chave NFE", "Chave", "", "", false);
  if (executarDialogo(d) != QDialog::Accepted) return {};
  return d.edt_->text().toStdString();
}

// A text returned from here was found in saida for the session's company when OK was pressed;
// empty means cancelled, as OK refuses an empty field.
std::string TfrmdlginfNumIntervencao::InformeNumeroNota() {
  TfrmdlginfNumIntervencao d;
  d.configurar("Informe o número da Nota Fiscal", "Nota Fiscal", "saida", "Nota Fiscal", false);
  if (executarDialogo(d) != QDialog::Accepted) return {};
  return d.edt_->text().toStdString();
}

std::int32_t TfrmdlginfNumIntervencao::InformeCodigoLocacao(std::int64_t acdcliente) {
  TfrmdlginfNumIntervencao d;
  d.configurar("Informe o número da Locação", "Locação", "locacao", "Locação", false);
  // Has to be set before the dialog runs, because btnokClick compares the rental's client with it.
  // The result is the item code, or 0 on cancel.
  d.fcdcliente_ = acdcliente;
  if (executarDialogo(d) != QDialog::Accepted) return 0;
  return d.fcodigo_;
}

// Asks with the same words as InformeNumeroNota but passes no table, so the number is not looked
// up and may be one that does not exist yet.
std::string TfrmdlginfNumIntervencao::InformeNovoNumeroNota() {
  TfrmdlginfNumIntervencao d;
  d.configurar("Informe o número da Nota Fiscal", "Nota Fiscal", "", "Nota Fiscal", false);
  if (executarDialogo(d) != QDialog::Accepted) return {};
  return d.edt_->text().toStdString();
}

// Uses the text field, not the spin box, so the number is parsed here. Cancel, an empty field and
// a typed 0 all give 0, and the caller cannot tell them apart.
double TfrmdlginfNumIntervencao::InformeNumeroDias() {
  TfrmdlginfNumIntervencao d;
  d.configurar("Informe o número de dias para renovar", "Número Dias", "", "", false);
  if (executarDialogo(d) != QDialog::Accepted) return 0;
  const std::string t = core::trimBlanks(d.edt_->text().toStdString());
  if (t.empty()) return 0;
  return core::parseDouble(t);
}

double TfrmdlginfNumIntervencao::PorcentagemReajuste() {
  return ValorDouble("Informe a porcentagem de reajustes", "%");
}

std::optional<double> TfrmdlginfNumIntervencao::PorcentagemReajusteDigitada() {
  return ValorDigitado("Informe a porcentagem de reajustes", "%");
}

double TfrmdlginfNumIntervencao::ValorDouble(const std::string& acaption, const std::string& alabel) {
  // Squeezes the optional into a plain double, with -1 standing for cancel. Callers that must tell
  // a cancel from every typed number use ValorDigitado, whose range includes negatives.
  return ValorDigitado(acaption, alabel).value_or(-1);
}

std::optional<double> TfrmdlginfNumIntervencao::ValorDigitado(const std::string& acaption, const std::string& alabel) {
  TfrmdlginfNumIntervencao d;
  d.configurar(acaption, alabel, "", "", true);
  if (executarDialogo(d) != QDialog::Accepted) return std::nullopt;
  return d.dbl_->value();
}

// Shows the key reduced to its digits, in a field from which it can be copied. There is nothing to
// decide, so Cancel is hidden and the result is ignored.
void TfrmdlginfNumIntervencao::Exibir_chave_nfe(const std::string& exibe, std::int64_t nusaida,
                                                const std::string& chave) {
  std::string c = chave;
  TfrmdlginfNumIntervencao d;
  d.configurar(exibe + " " + core::formatInt(nusaida) + " Validada", "Chave", "", "", false);
  d.cancelar_->setVisible(false);
  d.edt_->setText(qs(digitos(c)));
  executarDialogo(d);
}

// Unlike Exibir_chave_nfe, this writes the field back to chave, again reduced to digits. It does
// so however the dialog was closed, so an edit counts even without OK.
void TfrmdlginfNumIntervencao::Exibir_chave_nfe_consulta(const std::string& exibe, std::int64_t nusaida,
                                                         std::string& chave) {
  TfrmdlginfNumIntervencao d;
  d.configurar(exibe + " " + core::formatInt(nusaida) + " Validada", "Chave", "", "", false);
  d.cancelar_->setVisible(false);
  d.edt_->setText(qs(digitos(chave)));
  executarDialogo(d);
  chave = digitos(d.edt_->text().toStdString());
}

// ====================================================================== dates

Tfrmdlgdatabalanco::Tfrmdlgdatabalanco(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgdatabalanco"));
  resize(260, 223);
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  lbldti_ = new QLabel(QStringLiteral("Informe a data do Estoque"), this);
  lbldti_->setObjectName(QStringLiteral("lbldti"));
  dti_ = novaData(this, "edtdti");
  f->addRow(lbldti_, dti_);
  lbldtf_ = new QLabel(QStringLiteral("Final"), this);
  lbldtf_->setObjectName(QStringLiteral("lbldtf"));
  dtf_ = novaData(this, "edtdtf");
  f->addRow(lbldtf_, dtf_);
  lblcodigo_ = new QLabel(QStringLiteral("Código"), this);
  lblcodigo_->setObjectName(QStringLiteral("lblcodigo"));
  // The two code fields and the quantity share one row and one label; each entry function shows
  // the ones it needs and renames the label to match.
  auto* codigos = new QHBoxLayout;
  cdi_ = new QSpinBox(this);
  cdi_->setObjectName(QStringLiteral("edtcodigoi"));
  cdi_->setRange(0, 2'000'000'000);
  cdf_ = new QSpinBox(this);
  cdf_->setObjectName(QStringLiteral("edtcodigof"));
  cdf_->setRange(0, 2'000'000'000);
  qt_ = novaCalculadora(this, "edtqtitem", 4);
  codigos->addWidget(cdi_);
  codigos->addWidget(qt_);
  codigos->addWidget(cdf_);
  f->addRow(lblcodigo_, codigos);
  raiz->addLayout(f);
  auto* grupo = new QGroupBox(QStringLiteral("Observação"), this);
  auto* lg = new QVBoxLayout(grupo);
  obs_ = new QPlainTextEdit(grupo);
  obs_->setObjectName(QStringLiteral("memdsobservacao"));
  lg->addWidget(obs_);
  grupoObs_ = grupo;
  raiz->addWidget(grupo);
  auto* lv = new QHBoxLayout;
  lblvalor_ = new QLabel(QStringLiteral("Valor"), this);
  // Two decimals for the money value against four for the quantity; setValue rounds to them, and
  // that rounded value is what is read back.
  vl_ = novaCalculadora(this, "edtvalor", 2);
  vl_->setPrefix(QStringLiteral("R$ "));
  lv->addWidget(lblvalor_);
  lv->addWidget(vl_);
  raiz->addLayout(lv);
  ok_ = botao(this, "btnok", QStringLiteral("&OK"));
  ok_->setDefault(true);
  cancelar_ = botao(this, "btncancelar", QStringLiteral("Cancelar"));
  rodape(this, raiz, ok_, cancelar_);
  // Only the first date, its label and the buttons start visible. Each entry function shows the
  // rest of what it asks for, so a control added to this dialog belongs in this list too.
  for (QWidget* w : std::initializer_list<QWidget*>{lbldtf_, dtf_, lblcodigo_, cdi_, cdf_, qt_, grupo, lblvalor_, vl_})
    w->setVisible(false);
  connect(ok_, &QPushButton::clicked, this, [this] { btnokClick(); });
}

void Tfrmdlgdatabalanco::btnokClick() {
  acao(this, [this] {
    // Only dlgdataqtitem sets fboqtitem; the date questions accept at once. The exact comparison
    // with 0 works because the spin box has already rounded: 0.00004 is held as 0.0000 and is
    // refused as missing.
    if (fboqtitem) {
      if (qt_->value() == 0) {
        qt_->setFocus();
        throw core::ValidationError("Quantidade é um campo obrigatório.");
      }
      if (qt_->value() < 0) {
        qt_->setFocus();
        throw core::ValidationError("Quantidade não pode ser negativo.");
      }
    }
    accept();
  });
}

bool Tfrmdlgdatabalanco::dlgDataBalanco(core::Date& dtbalanco, const std::string& acaption,
                                        const std::string& albldti) {
  Tfrmdlgdatabalanco d;
  d.setWindowTitle(qs(acaption));
  d.lbldti_->setText(qs(albldti));
  // A QDateEdit has no empty state to show, so an empty incoming date is replaced by the one from
  // DtBanco. On cancel dtbalanco stays as it was.
  d.dti_->setDate(paraQDate(dtbalanco.isEmpty() ? app::TXDataHora::DtBanco() : dtbalanco));
  if (executarDialogo(d) != QDialog::Accepted) return false;
  dtbalanco = deQDate(d.dti_->date());
  return true;
}

// With boatual the incoming dates are ignored and both ends start at the DtBanco date; without it
// they start from dti and dtf. Both are written only on OK, and their order is not compared.
bool Tfrmdlgdatabalanco::dlgDataInicioFinal(core::Date& dti, core::Date& dtf, bool boatual, const std::string& titulo) {
  Tfrmdlgdatabalanco d;
  d.setWindowTitle(titulo.empty() ? QStringLiteral("Data de Emissão") : qs(titulo));
  d.lbldti_->setText(QStringLiteral("Início"));
  d.lbldtf_->setVisible(true);
  d.dtf_->setVisible(true);
  // Read once for both fields, so start and end agree even if the day changes in between.
  const core::Date hoje = boatual ? app::TXDataHora::DtBanco() : core::Date();
  d.dti_->setDate(paraQDate(boatual ? hoje : dti));
  d.dtf_->setDate(paraQDate(boatual ? hoje : dtf));
  if (executarDialogo(d) != QDialog::Accepted) return false;
  dti = deQDate(d.dti_->date());
  dtf = deQDate(d.dtf_->date());
  return true;
}

bool Tfrmdlgdatabalanco::dlgDataInicioFinal(core::Date& dti, core::Date& dtf, std::string& codigoi,
                                            std::string& codigof, const std::string& tabela, bool boatual) {
  Tfrmdlgdatabalanco d;
  d.setWindowTitle(QStringLiteral("Data de Emissão"));
  d.lbldti_->setText(QStringLiteral("Início"));
  d.lbldtf_->setVisible(true);
  d.dtf_->setVisible(true);
  d.lblcodigo_->setText(qs(tabela));
  d.lblcodigo_->setVisible(true);
  d.cdi_->setVisible(true);
  d.cdf_->setVisible(true);
  auto valor = [](const std::string& s) {
    // Gives the spin box a number or 0 for "none": " 12 " becomes 12, while "12a", an empty text
    // and anything over nine digits become 0. The length limit keeps the cast to int within range.
    const std::string t = core::trimBlanks(s);
    return !t.empty() && t.size() <= 9 && digitos(t) == t ? static_cast<int>(core::parseInt64(t)) : 0;
  };
  d.cdi_->setValue(valor(codigoi));
  d.cdf_->setValue(valor(codigof));
  const core::Date hoje = boatual ? app::TXDataHora::DtBanco() : core::Date();
  d.dti_->setDate(paraQDate(boatual ? hoje : dti));
  d.dtf_->setDate(paraQDate(boatual ? hoje : dtf));
  if (executarDialogo(d) != QDialog::Accepted) return false;
  dti = deQDate(d.dti_->date());
  dtf = deQDate(d.dtf_->date());
  // Zero means not filled in. The end code falls back to the start code: 5 and 0 give "5" and "5",
  // 5 and 9 give "5" and "9". With 0 as the start, codigoi keeps the caller's text, and codigof
  // copies that text unless it has a value of its own.
  if (d.cdi_->value() > 0) codigoi = core::formatInt(d.cdi_->value());
  codigof = codigoi;
  if (d.cdf_->value() > 0) codigof = core::formatInt(d.cdf_->value());
  return true;
}

// dtdata and dsobservacao are outputs only: the date starts at the DtBanco date and the note
// starts empty. qtitem and avlunitaro are proposals as well as answers. All four stay untouched on
// cancel.
bool Tfrmdlgdatabalanco::dlgdataqtitem(core::Date& dtdata, double& qtitem, std::string& dsobservacao,
                                       core::Currency& avlunitaro) {
  Tfrmdlgdatabalanco d;
  // Switches on the quantity check in btnokClick, so it must be set before the dialog runs.
  d.fboqtitem = true;
  d.setWindowTitle(QStringLiteral("Estoque"));
  d.dti_->setDate(paraQDate(app::TXDataHora::DtBanco()));
  d.lblcodigo_->setText(QStringLiteral("Quantidade"));
  d.lblcodigo_->setVisible(true);
  d.qt_->setVisible(true);
  d.qt_->setValue(qtitem);
  d.grupoObs_->setVisible(true);
  d.lblvalor_->setVisible(true);
  d.vl_->setVisible(true);
  d.vl_->setValue(avlunitaro.toDouble());  // the caller's proposal
  d.qt_->setFocus();
  if (executarDialogo(d) != QDialog::Accepted) return false;
  dtdata = deQDate(d.dti_->date());
  qtitem = d.qt_->value();
  dsobservacao = d.obs_->toPlainText().toStdString();
  avlunitaro = core::Currency::fromDouble(d.vl_->value());
  return true;
}

// ====================================================================== type

TfrmdlgTipo::TfrmdlgTipo(const std::string& tbl, QWidget* parent) : QDialog(parent), ftbl(core::lowerAscii(tbl)) {
  setObjectName(QStringLiteral("frmdlgTipo"));
  resize(376, 64);
  const std::string exibe = persistence::session().tabelas().nmexibe(ftbl);
  setWindowTitle(qs("Selecione " + exibe));
  auto* raiz = new QVBoxLayout(this);
  auto* linha = new QHBoxLayout;
  lbl_ = new QLabel(qs(exibe), this);
  lbl_->setObjectName(QStringLiteral("lbldocumento"));
  cbx_ = new QComboBox(this);
  cbx_->setObjectName(QStringLiteral("cbxcdtppedido"));
  linha->addWidget(lbl_);
  linha->addWidget(cbx_, 1);
  raiz->addLayout(linha);
  ok_ = botao(this, "btnok", QStringLiteral("&OK"));
  ok_->setDefault(true);
  rodape(this, raiz, ok_, botao(this, "btncancelar", QStringLiteral("Cancelar")));
  connect(ok_, &QPushButton::clicked, this, [this] { btnokClick(); });

  // The rows of the type table (the company's when it keeps them per company).
  const std::string t = core::checkSqlIdentifier(ftbl);
  platform::db::Query qry(persistence::session().confire());
  // Table and column names cannot be bound as parameters, so the name is joined into the SQL,
  // which is why it goes through checkSqlIdentifier first. For a table "cor" kept per company this
  // builds: select cdcor, nmcor from cor where cdempresa=:cdempresa order by nmcor.
  std::string sql = "select cd" + t + ", nm" + t + " from " + t;
  if (persistence::session().tabelas().boempresa(t)) {
    sql += " where cdempresa=:cdempresa";
    qry.setParam("cdempresa", persistence::session().cdempresa());
  }
  qry.setSql(sql + " order by nm" + t);
  qry.open();
  for (qry.first(); !qry.eof(); qry.next())
    cbx_->addItem(qs(qry.field(0).asString()), QVariant::fromValue<qlonglong>(qry.field(0).asInt64()));
  // The first pass stored each code as item data, with the code as provisional text; this one puts
  // the names in. Combo indexes start at 0 and record numbers at 1, so item 0 takes record 1. It
  // relies on the items still being in query order.
  for (int i = 0; i < cbx_->count(); ++i) {
    qry.setRecNo(i + 1);
    cbx_->setItemText(i, qs(qry.field(1).asString()));
  }
  // A combo box selects its first item by itself when items are added. Clearing that makes the
  // person choose, and lets btnokClick notice when they have not.
  cbx_->setCurrentIndex(-1);
}

std::int64_t TfrmdlgTipo::codigo() const {
  return cbx_->currentIndex() < 0 ? 0 : cbx_->currentData().toLongLong();
}

void TfrmdlgTipo::btnokClick() {
  acao(this, [this] {
    if (cbx_->currentIndex() < 0) {
      cbx_->setFocus();
      throw core::ValidationError(obrigatorio(ftbl));
    }
    accept();
  });
}

// Returns 0 on cancel. The dialog's constructor already queries the database, before acao is
// involved, so an error there goes to the caller of this function.
std::int64_t SelecionarTipo(const std::string& tabela) {
  TfrmdlgTipo d(tabela);
  if (executarDialogo(d) != QDialog::Accepted) return 0;
  return d.codigo();
}

// ====================================================================== quantity

Tfrmviewdialogoquantidade::Tfrmviewdialogoquantidade(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmviewdialogoquantidade"));
  setWindowTitle(QStringLiteral("Alterar a Quantidade"));
  resize(285, 87);
  auto* raiz = new QVBoxLayout(this);
  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Quantidade"), this));
  qtd_ = new QSpinBox(this);
  qtd_->setObjectName(QStringLiteral("edtqtd"));
  // Wide, but inside the 32-bit int that QSpinBox holds (about 2.147 billion). Negatives can be
  // entered; AlterarQuantidade turns them down afterwards.
  qtd_->setRange(-2'000'000'000, 2'000'000'000);
  linha->addWidget(qtd_, 1);
  raiz->addLayout(linha);
  ok_ = botao(this, "btnok", QStringLiteral("&Ok"));
  rodape(this, raiz, ok_, botao(this, "btncancelar", QStringLiteral("&Cancelar")));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

bool Tfrmviewdialogoquantidade::AlterarQuantidade(const std::string& atitulo, int& aqtd) {
  Tfrmviewdialogoquantidade d;
  d.setWindowTitle(qs(atitulo));
  d.qtd_->setValue(aqtd);
  if (executarDialogo(d) != QDialog::Accepted) return false;
  // Checked after the dialog has closed, so the error goes to the caller instead of keeping the
  // dialog open, and aqtd keeps its old value. Zero is accepted.
  if (d.qtd_->value() < 0) throw core::ValidationError("Quantidade não pode ser negativo.");
  aqtd = d.qtd_->value();
  return true;
}

// ====================================================================== two values

TfrmdlgCompararChave::TfrmdlgCompararChave(const TParametroCompararChave& p, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgCompararChave"));
  setWindowTitle(qs(p.titulo));
  resize(418, 155);
  auto* raiz = new QVBoxLayout(this);
  t1_ = new QLabel(qs(p.texto1), this);
  t1_->setWordWrap(true);
  raiz->addWidget(t1_);
  auto* f = new QFormLayout;
  auto campo = [this](const std::string& v) {
    auto* e = new QLineEdit(qs(v), this);
    // Read-only instead of disabled, so the values can still be selected and copied; without a
    // frame they look like plain text.
    e->setReadOnly(true);
    e->setFrame(false);
    e->setMinimumWidth(346);
    e->setBackgroundRole(QPalette::Button);
    return e;
  };
  c1_ = campo(p.campo1);
  c2_ = campo(p.campo2);
  f->addRow(QStringLiteral("Gerada"), c1_);
  f->addRow(QStringLiteral("Receita"), c2_);
  raiz->addLayout(f);
  t2_ = new QLabel(qs(p.texto2), this);
  t2_->setWordWrap(true);
  raiz->addWidget(t2_);
  ok_ = botao(this, "btnok", QStringLiteral("&Ok"));
  ok_->setDefault(true);
  rodape(this, raiz, ok_, botao(this, "btncancelar", QStringLiteral("&Cancelar")));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

// True only for OK; Cancel, Esc and closing the window all give false, so the caller can treat
// this as a confirmation.
bool TfrmdlgCompararChave::Mensagem(const TParametroCompararChave& parametro) {
  TfrmdlgCompararChave d(parametro);
  return executarDialogo(d) == QDialog::Accepted;
}

// ====================================================================== text viewer

TfrmRichEdit::TfrmRichEdit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRichEdit"));
  setWindowTitle(QStringLiteral("Editor"));
  resize(858, 504);
  auto* raiz = new QVBoxLayout(this);
  auto* barra = new QToolBar(this);
  QAction* salvar = barra->addAction(QStringLiteral("Salvar"));
  salvar->setObjectName(QStringLiteral("actSalvar"));
  salvar->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
  raiz->addWidget(barra);
  rce_ = new QPlainTextEdit(this);
  rce_->setObjectName(QStringLiteral("rce"));
  rce_->setReadOnly(true);
  rce_->setLineWrapMode(QPlainTextEdit::NoWrap);
  raiz->addWidget(rce_, 1);
  // Saving goes through acao so that the error thrown when the file cannot be written is shown to
  // the person and does not cross the Qt event handler.
  connect(salvar, &QAction::triggered, this, [this] { acao(this, [this] { actSalvarExecute(); }); });
}

void TfrmRichEdit::actSalvarExecute() {
  auto arquivo = persistence::session().interaction().chooseSaveFile(
      "Salvar", "Arquivo Texto|*.txt|Todos os arquivos|*.*", "");
  if (!arquivo) return;
  std::filesystem::path p = *arquivo;
  // Only a name with no extension gets one: "lista" becomes "lista.txt", "lista.csv" stays.
  // Anything after the last dot counts, so "lista.2" stays too.
  if (p.extension().empty()) p += ".txt";
  // Binary mode keeps the line ends as '\n' on Windows too, and trunc replaces the content of an
  // existing file.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << rce_->toPlainText().toStdString();
  if (!rce_->toPlainText().isEmpty()) out << '\n';
  // Closed before the test, because buffered text may only reach the disk now. A failed open,
  // write or final flush all leave the stream in error and are reported together.
  out.close();
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + p.string() + ".");
}

bool ExibirListaRichEdit(const std::vector<std::string>& lista, bool maximizado, bool textoPlano) {
  (void)textoPlano;
  TfrmRichEdit d;
  if (maximizado) d.setWindowState(Qt::WindowMaximized);
  std::size_t n = lista.size();
  // The limit counts entries, not lines on screen. The person is told the full total first, then
  // sees the first kMaxLinhas entries.
  if (n > static_cast<std::size_t>(TfrmRichEdit::kMaxLinhas)) {
    persistence::session().interaction().inform("Houve " + core::formatInt(static_cast<std::int64_t>(n)) +
                                                " erros.\r" + "Serão exibidos somente " +
                                                core::formatInt(TfrmRichEdit::kMaxLinhas) + ".");
    n = TfrmRichEdit::kMaxLinhas;
  }
  QString texto;
  for (std::size_t i = 0; i < n; ++i) {
    // Breaks go between entries, not after the last: three entries give two breaks.
    // actSalvarExecute adds the final one when it writes the file.
    if (i) texto += QLatin1Char('\n');
    texto += qs(lista[i]);
  }
  d.rce()->setPlainText(texto);
  executarDialogo(d);
  return true;
}

bool ExibirTextoRichEdit(const std::string& texto, bool maximizado, bool textoPlano) {
  (void)textoPlano;
  // An empty text opens nothing and gives false, whereas ExibirListaRichEdit opens the viewer even
  // for an empty list. True means the text was shown, not that the person accepted anything.
  if (texto.empty()) return false;
  TfrmRichEdit d;
  if (maximizado) d.setWindowState(Qt::WindowMaximized);
  d.rce()->setPlainText(qs(texto));
  executarDialogo(d);
  return true;
}

}  // namespace orvane::ui::view
