/*
 * Puts three dialogs in front of the advance controllers: one creates or shows an advance, one
 * transfers it and doubles as a plain number box, and one reverses it. An entry function builds
 * the dialog, fills it, runs it modally and returns whether it was accepted, or the amount typed.
 * The controller c_ holds the working state; in the first two dialogs a field handler copies the
 * widgets into it, calls a rule and repaints from it. OK reads the widgets again before saving, so
 * what is stored matches the screen.
 */
#include "finance/bank/advances/view/adiantamentos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/accounts/model/conta.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "finance/bank/moves/view/campos_dialogo.h"
#include "finance/bank/settlements/view/baixa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_adiantamento.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/view/localizar_base.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::finance::view {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace {

QString dinheiroAd(Currency v) { return campos::dinheiro(v); }
QDate paraQDateAd(core::Date d) { return campos::paraQDate(d); }
core::Date deQDateAd(const QDate& d) { return campos::deQDate(d); }
// Blank text means "no code" and becomes 0 without reaching the parser; codigoQAd is the inverse
// and shows 0 as an empty field, so an unset code survives a trip to the screen and back.
std::int64_t codigoTextoAd(const QString& t) {
  const std::string s = core::trimBlanks(t.toStdString());
  return s.empty() ? 0 : core::parseInt64(s);
}
QString codigoQAd(std::int64_t c) { return c ? QString::number(c) : QString(); }
// Blank counts as 0 here too, which matches the way mostrar() leaves a zero percentage or quantity
// empty.
double numeroAd(const QString& t) {
  const std::string s = core::trimBlanks(t.toStdString());
  return s.empty() ? 0 : core::parseDouble(s);
}
void encherAd(QComboBox* cbx, const std::string& sql) { campos::encher(cbx, sql); }
void escolherAd(QComboBox* cbx, std::int32_t codigo) { campos::escolher(cbx, codigo); }
std::int32_t codigoAd(QComboBox* cbx) { return campos::codigo(cbx); }
QPushButton* botoesAd(QDialog* d, QVBoxLayout* raiz) { return campos::botoes(d, raiz); }

// The object name matters beyond styling: validation errors in this code carry names such as
// "edtvalor" to say which control they concern.
QLineEdit* textoAd(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromUtf8(nome));
  return e;
}

// A row of the form whose label and field show and hide together.
void linhaAd(QFormLayout* f, const QString& rotulo, QWidget* campo, const char* nomeRotulo) {
  // The label gets the field's own parent and has the field as its buddy. visivelAd() depends on
  // both to find the label again.
  auto* l = new QLabel(rotulo, campo->parentWidget());
  l->setObjectName(QString::fromUtf8(nomeRotulo));
  l->setBuddy(campo);
  f->addRow(l, campo);
}
// Finds the label by its buddy among the labels under the field's parent, so it works only for
// rows made by linhaAd(). A label without a buddy, such as nmplconta_, has to be shown and hidden
// separately.
void visivelAd(QWidget* campo, bool v) {
  campo->setVisible(v);
  if (auto* f = campo->parentWidget())
    for (QLabel* l : f->findChildren<QLabel*>())
      if (l->buddy() == campo) l->setVisible(v);
}

// The :e parameter is not bound here; encherAd() passes just the SQL, so campos::encher has to
// supply it.
const char* kContasAd = "select cdconta, nmconta from conta where cdempresa=:e order by nmconta";

}  // namespace

// ---------------------------------------------------------------- advance

TfrmGerarAdiantamento::TfrmGerarAdiantamento(QWidget* parent) : QDialog(parent) {
  // Widgets are created and wired here but stay without data until abrir() runs. The captions that
  // depend on customer or supplier are also left to abrir().
  setObjectName(QStringLiteral("frmGerarAdiantamento"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  pessoa_ = new ui::view::EdtCodigo(this);
  pessoa_->setObjectName(QStringLiteral("edtcdpessoa"));
  nmpessoa_ = new QLabel(this);
  nmpessoa_->setObjectName(QStringLiteral("lblrzsocial"));
  auto* linhaPessoa = new QHBoxLayout;
  linhaPessoa->addWidget(pessoa_);
  linhaPessoa->addWidget(nmpessoa_, 1);
  lblpessoa_ = new QLabel(this);
  lblpessoa_->setObjectName(QStringLiteral("lblpessoa"));
  f->addRow(lblpessoa_, linhaPessoa);
  historico_ = textoAd(this, "edtdshistorico");
  historico_->setMaxLength(100);
  // textEdited fires for typing but not for setText(), so the upper-casing does not call itself.
  // setText() moves the cursor to the end; without restoring the position, typing in the middle of
  // the text would jump.
  connect(historico_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = historico_->cursorPosition();
    historico_->setText(t.toUpper());
    historico_->setCursorPosition(p);
  });
  linhaAd(f, QStringLiteral("Histórico"), historico_, "lbldshistorico");
  valor_ = textoAd(this, "edtvalor");
  linhaAd(f, QStringLiteral("Valor"), valor_, "lblvalor");
  nuplconta_ = textoAd(this, "edtnuplconta");
  nmplconta_ = new QLabel(this);
  nmplconta_->setObjectName(QStringLiteral("lblnmplconta"));
  linhaAd(f, QStringLiteral("Plano Contas"), nuplconta_, "lblnuplconta");
  f->addRow(QString(), nmplconta_);
  cntcusto_ = new QComboBox(this);
  cntcusto_->setObjectName(QStringLiteral("cbxcdcntcusto"));
  linhaAd(f, QStringLiteral("Centro Custo"), cntcusto_, "lblcdcntcusto");
  data_ = new QDateEdit(this);
  data_->setObjectName(QStringLiteral("edtdtemissao"));
  data_->setCalendarPopup(true);
  linhaAd(f, QStringLiteral("Data Emissão"), data_, "lbldtemissao");
  conta_ = new QComboBox(this);
  conta_->setObjectName(QStringLiteral("cbxcdconta"));
  linhaAd(f, QStringLiteral("Conta"), conta_, "lblcdconta");
  representante_ = new QComboBox(this);
  representante_->setObjectName(QStringLiteral("cbxcdrepresentante"));
  linhaAd(f, QStringLiteral("Representante"), representante_, "lblcdrepresentante");
  prcomissao_ = textoAd(this, "edtprcomissao");
  linhaAd(f, QStringLiteral("% Comissão"), prcomissao_, "lblprcomissao");
  vlcomissao_ = new QLabel(this);
  vlcomissao_->setObjectName(QStringLiteral("lblvlcomissao"));
  linhaAd(f, QStringLiteral("Valor Comissão"), vlcomissao_, "lblrotulovlcomissao");
  tipo_ = new QComboBox(this);
  tipo_->setObjectName(QStringLiteral("cbxcdtpadiantamento"));
  linhaAd(f, QStringLiteral("Tipo"), tipo_, "lbltipo");
  qtitem_ = textoAd(this, "edtqtitem");
  linhaAd(f, QStringLiteral("Qtd"), qtitem_, "lblqtitem");
  ordproducao_ = textoAd(this, "edtcdordproducao");
  linhaAd(f, QStringLiteral("Ord Produção"), ordproducao_, "lblcdordproducao");
  observacao_ = textoAd(this, "edtdsobservacao");
  linhaAd(f, QStringLiteral("Observação"), observacao_, "lbldsobservacao");
  raiz->addLayout(f);
  ok_ = botoesAd(this, raiz);

  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  // Wraps a controller rule as a handler: widgets to c_, then the rule, then c_ back to the
  // widgets. Reading first lets the rule see the latest text, and repainting afterwards shows
  // whatever it changed. While lendo_ is set the handler does nothing, because the change came
  // from the program and not from the person.
  auto regra = [this](std::function<void()> r) {
    return [this, r] {
      if (lendo_) return;
      ui::view::acao(this, [this, r] {
        ler();
        r();
        mostrar();
      });
    };
  };
  connect(pessoa_, &QLineEdit::editingFinished, this, regra([this] { c_.SairPessoa(); }));
  // The wrapper has already read the old code from the field, so the chosen one is written to c_
  // afterwards, and the final repaint puts it on the screen. A cancelled search returns 0 and
  // leaves the person as typed.
  connect(pessoa_, &ui::view::EdtCodigo::pesquisar, this, regra([this] {
            const std::int64_t cd = ui::PesquisarTabela(c_.cliente() ? "cliente" : "fornecedor");
            if (cd == 0) return;
            c_.cdpessoa = cd;
            c_.SairPessoa();
          }));
  connect(nuplconta_, &QLineEdit::editingFinished, this, regra([this] { c_.SairPlconta(); }));
  // F11: the chart of accounts of the advance's nature.
  ui::view::registro::aoEvento(nuplconta_, [this](QEvent* e) {
    // Anything but an F11 key press is declined with false, so the field goes on handling it
    // normally.
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F11) return false;
    ui::view::acao(this, [this] {
      // Nature 1 is used for a customer's advance and 2 for a supplier's. The reversal dialog
      // passes the two the other way round, since there the money flows back.
      const std::string nu = ui::pesquisas().Pesquisar("plconta", c_.cliente() ? 1 : 2);
      if (nu.empty()) return;
      // The number goes into the widget before ler() runs; in the other order ler() would copy the
      // old text into c_ and SairPlconta() would check that.
      nuplconta_->setText(QString::fromStdString(nu));
      ler();
      c_.SairPlconta();
      mostrar();
    });
    return true;
  });
  connect(data_, &QDateEdit::editingFinished, this, regra([this] { c_.SairData(); }));
  // activated fires only when the person picks an entry, unlike currentIndexChanged, so filling or
  // selecting by code does not trigger this rule. The type combo shares the account's rule.
  connect(conta_, &QComboBox::activated, this, regra([this] { c_.SairConta(); }));
  connect(tipo_, &QComboBox::activated, this, regra([this] { c_.SairConta(); }));
  connect(ordproducao_, &QLineEdit::editingFinished, this, regra([this] { c_.SairOrdProducao(); }));
  // Amount, percentage and quantity all lead to the same commission recalculation.
  for (QLineEdit* e : {valor_, prcomissao_, qtitem_})
    connect(e, &QLineEdit::editingFinished, this, regra([this] { c_.CalcularComissao(); }));
  // currentIndexChanged also fires when the combo is filled or selected by code; the lendo_ guard
  // in the wrapper is what stops those changes from running the rule. Visibility is refreshed
  // before the focus moves because visibilidade() also enables the percentage field, and Qt gives
  // no focus to a disabled widget.
  connect(representante_, &QComboBox::currentIndexChanged, this, regra([this] {
            c_.CalcularComissao();
            visibilidade();
            if (c_.comissaoVisivel()) prcomissao_->setFocus();
          }));
}

void TfrmGerarAdiantamento::abrir(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo, bool bofechado,
                                  std::int64_t cdpessoa, std::int32_t cdordcompra, Currency valor) {
  // Stays set until the end of the method, so that filling the combos and painting the fields does
  // not run the rules against a half-filled form.
  lendo_ = true;
  c_.Abrir(tipo, cdconta, codigo, bofechado, cdpessoa, cdordcompra, valor);
  setWindowTitle(QString::fromStdString(c_.caption()));
  lblpessoa_->setText(QString::fromStdString(c_.rotuloPessoa()));
  encherAd(conta_, kContasAd);
  encherAd(cntcusto_, "select cdcntcusto, nmcntcusto from cntcusto where cdempresa=:e order by nmcntcusto");
  // Table and column names are built from one stem: for a customer the query selects
  // cdtpadntcliente and nmtpadntcliente from tpadntcliente. The stem is one of two literals, so no
  // typed text gets into the SQL.
  const std::string t = c_.cliente() ? "adntcliente" : "adntfornecedor";
  encherAd(tipo_, "select cdtp" + t + ", nmtp" + t + " from tp" + t + " where cdempresa=:e order by nmtp" + t);
  if (c_.representanteVisivel())
    encherAd(representante_, "select cdrepresentante, nmrepresentante from representante where cdempresa=:e "
                             "order by nmrepresentante");
  // The combos must be filled by now, because mostrar() selects entries in them by code.
  mostrar();
  const bool editavel = !c_.somenteLeitura();
  for (QWidget* w : std::initializer_list<QWidget*>{data_, valor_, conta_, representante_, prcomissao_, cntcusto_,
                                                    nuplconta_, historico_, observacao_})
    w->setEnabled(editavel);
  // The person and the amount have their own conditions in the controller. valor_ is also in the
  // list above, so this has to come after the loop for valorHabilitado() to have the last word.
  pessoa_->setEnabled(c_.pessoaHabilitada());
  valor_->setEnabled(c_.valorHabilitado());
  lendo_ = false;
}

// Asks the controller which optional rows apply. Called on each repaint and when the
// representative changes, since the commission percentage can be edited only once a representative
// is chosen and the form is not read-only.
void TfrmGerarAdiantamento::visibilidade() {
  visivelAd(nuplconta_, c_.plcontaVisivel());
  nmplconta_->setVisible(c_.plcontaVisivel());
  visivelAd(cntcusto_, c_.cntcustoVisivel());
  visivelAd(representante_, c_.representanteVisivel());
  visivelAd(prcomissao_, c_.comissaoVisivel());
  visivelAd(vlcomissao_, c_.comissaoVisivel());
  prcomissao_->setEnabled(!c_.somenteLeitura() && c_.cdrepresentante != 0);
  visivelAd(ordproducao_, c_.ordproducaoVisivel());
}

// Paints the whole form from c_. The previous lendo_ is restored instead of being cleared, because
// abrir() calls this with the flag already set and still needs it afterwards.
void TfrmGerarAdiantamento::mostrar() {
  const bool antes = lendo_;
  lendo_ = true;
  pessoa_->setText(codigoQAd(c_.cdpessoa));
  nmpessoa_->setText(QString::fromStdString(c_.nmpessoa));
  // A zero amount is shown as an empty field, not as a formatted zero; the percentage, the
  // quantity and the codes follow the same rule.
  valor_->setText(c_.valor.isZero() ? QString() : dinheiroAd(c_.valor));
  historico_->setText(QString::fromStdString(c_.dshistorico));
  observacao_->setText(QString::fromStdString(c_.dsobservacao));
  nuplconta_->setText(QString::fromStdString(c_.nuplconta));
  nmplconta_->setText(QString::fromStdString(c_.nmplconta));
  data_->setDate(paraQDateAd(c_.dtemissao));
  escolherAd(conta_, c_.cdconta);
  escolherAd(cntcusto_, c_.cdcntcusto);
  escolherAd(representante_, c_.cdrepresentante);
  escolherAd(tipo_, c_.cdtpadiantamento);
  prcomissao_->setText(c_.prcomissao == 0 ? QString() : QString::fromStdString(core::formatDouble(c_.prcomissao, ',')));
  vlcomissao_->setText(dinheiroAd(c_.vlcomissao));
  qtitem_->setText(c_.qtitem == 0 ? QString() : QString::fromStdString(core::formatDouble(c_.qtitem, ',')));
  ordproducao_->setText(codigoQAd(c_.cdordproducao));
  visibilidade();
  lendo_ = antes;
}

// The reverse of mostrar(), without the two values that are only displayed: the person's name and
// the computed commission.
void TfrmGerarAdiantamento::ler() {
  c_.cdpessoa = codigoTextoAd(pessoa_->text());
  c_.valor = valorDigitado(valor_->text());
  c_.dshistorico = core::trimRight(historico_->text().toStdString());
  c_.dsobservacao = observacao_->text().toStdString();
  c_.nuplconta = core::trimBlanks(nuplconta_->text().toStdString());
  c_.dtemissao = deQDateAd(data_->date());
  c_.cdconta = codigoAd(conta_);
  c_.cdcntcusto = codigoAd(cntcusto_);
  // With the representative row hidden the combo is not filled by abrir(), so its content is
  // ignored and the code is forced to 0.
  c_.cdrepresentante = c_.representanteVisivel() ? codigoAd(representante_) : 0;
  c_.prcomissao = numeroAd(prcomissao_->text());
  c_.cdtpadiantamento = codigoAd(tipo_);
  c_.qtitem = numeroAd(qtitem_->text());
  c_.cdordproducao = static_cast<std::int32_t>(codigoTextoAd(ordproducao_->text()));
}

// A read-only form just closes. Otherwise the commission is recomputed from the values just read,
// then confirmed and saved; an exception on the way skips accept() and the form stays open.
void TfrmGerarAdiantamento::btnokClick() {
  ler();
  if (c_.somenteLeitura()) {
    accept();
    return;
  }
  c_.CalcularComissao();
  c_.Confirmar();
  c_.Gravar();
  accept();
}

bool TfrmGerarAdiantamento::GerarAdiantamento(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo,
                                              bool bofechado, std::int64_t cdpessoa, std::int32_t cdordcompra,
                                              Currency valor) {
  TfrmGerarAdiantamento d;
  d.abrir(tipo, cdconta, codigo, bofechado, cdpessoa, cdordcompra, valor);
  const bool aceito = ui::view::executarDialogo(d) == QDialog::Accepted;
  // Closing a read-only form with OK also counts as accepted, so the second condition keeps the
  // caller from taking it for a new advance.
  return aceito && !d.c_.somenteLeitura();
}

// ---------------------------------------------------------------- transfer and number box

Tfrmdlgtransferiradntcliente::Tfrmdlgtransferiradntcliente(QWidget* parent) : QDialog(parent) {
  // The same window serves the transfer and the number box; transferencia_ tells them apart, and
  // numero() switches it off after construction.
  setObjectName(QStringLiteral("frmdlgtransferiradntcliente"));
  setWindowTitle(QStringLiteral("Transferir Adiantamento de Cliente"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  pessoa_ = new ui::view::EdtCodigo(this);
  pessoa_->setObjectName(QStringLiteral("edtcdpessoa"));
  nmpessoa_ = new QLabel(this);
  nmpessoa_->setObjectName(QStringLiteral("lblrzsocial"));
  lblpessoa_ = new QLabel(this);
  lblpessoa_->setObjectName(QStringLiteral("lblpessoa"));
  auto* linhaPessoa = new QHBoxLayout;
  linhaPessoa->addWidget(pessoa_);
  linhaPessoa->addWidget(nmpessoa_, 1);
  f->addRow(lblpessoa_, linhaPessoa);
  valor_ = textoAd(this, "edtvalor");
  f->addRow(QStringLiteral("Valor"), valor_);
  data_ = new QDateEdit(this);
  data_->setObjectName(QStringLiteral("edtdtemissao"));
  data_->setCalendarPopup(true);
  lbldata_ = new QLabel(QStringLiteral("Emissão"), this);
  f->addRow(lbldata_, data_);
  saldo_ = new QLabel(this);
  saldo_->setObjectName(QStringLiteral("lblsaldo"));
  lblsaldo_ = new QLabel(QStringLiteral("Saldo"), this);
  f->addRow(lblsaldo_, saldo_);
  raiz->addLayout(f);
  ok_ = botoesAd(this, raiz);
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  // Unlike the wrapper in the advance form, this one needs no guard: atualizar() changes only
  // labels and the OK button, which trigger none of the handlers below. In number box mode the
  // rule is skipped.
  auto regra = [this](std::function<void()> r) {
    return [this, r] {
      ui::view::acao(this, [this, r] {
        ler();
        if (transferencia_) r();
        atualizar();
      });
    };
  };
  connect(pessoa_, &QLineEdit::editingFinished, this, regra([this] { c_.SairPessoa(); }));
  connect(pessoa_, &ui::view::EdtCodigo::pesquisar, this, regra([this] {
            const std::int64_t cd = ui::PesquisarTabela(c_.rotuloPessoa() == "Cliente" ? "cliente" : "fornecedor");
            if (cd == 0) return;
            c_.cdpessoa = cd;
            // atualizar() does not write the edit fields, so the chosen code has to be put in the
            // field here. Otherwise the next ler() would bring the old code back into c_.
            pessoa_->setText(codigoQAd(cd));
            c_.SairPessoa();
          }));
  connect(valor_, &QLineEdit::editingFinished, this, regra([this] {
            if (transferencia_) c_.SairValor();
          }));
  // The empty rule still has an effect: the wrapper copies the date into c_ and reevaluates the OK
  // button.
  connect(data_, &QDateEdit::editingFinished, this, regra([] {}));
}

void Tfrmdlgtransferiradntcliente::ler() {
  c_.cdpessoa = codigoTextoAd(pessoa_->text());
  c_.valor = valorDigitado(valor_->text());
  c_.dtemissao = deQDateAd(data_->date());
}

// The OK button follows the controller only in a transfer; in the number box it stays as numero()
// left it.
void Tfrmdlgtransferiradntcliente::atualizar() {
  nmpessoa_->setText(QString::fromStdString(c_.nmpessoa));
  saldo_->setText(dinheiroAd(c_.saldo()));
  if (transferencia_) ok_->setEnabled(c_.okHabilitado());
}

void Tfrmdlgtransferiradntcliente::btnokClick() {
  ler();
  // In the number box nothing is saved. Zero is accepted and only amounts below it are refused: 0
  // closes the box, -5 raises the error and keeps it open.
  if (!transferencia_) {
    if (c_.valor < Currency()) throw core::ValidationError("Valor não pode ser negatvo.", "edtvalor");
    accept();
    return;
  }
  // Repeats the check made on leaving the field, now on the value just read, before the transfer
  // is recorded.
  c_.SairValor();
  c_.Gravar();
  accept();
}

bool Tfrmdlgtransferiradntcliente::TransferirAdiantamento(const std::string& tabela, std::int32_t acodigo,
                                                          std::int64_t acdpessoa) {
  Tfrmdlgtransferiradntcliente d;
  // The controller has to be opened first, since the label, the date and the balance shown below
  // are taken from it.
  d.c_.Abrir(tabela, acodigo, acdpessoa);
  d.lblpessoa_->setText(QString::fromStdString(d.c_.rotuloPessoa()));
  d.data_->setDate(paraQDateAd(d.c_.dtemissao));
  d.atualizar();
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

// Reduces the transfer dialog to its amount field and never opens the controller on an advance.
// `valor` is written only after OK, so a cancelled box leaves the caller's amount as it was. With
// comecarVazio the field starts blank instead of showing that amount.
bool Tfrmdlgtransferiradntcliente::numero(const QString& caption, Currency& valor, bool comecarVazio) {
  Tfrmdlgtransferiradntcliente d;
  d.transferencia_ = false;
  d.setWindowTitle(caption);
  for (QWidget* w : std::initializer_list<QWidget*>{d.pessoa_, d.nmpessoa_, d.lblpessoa_, d.data_, d.lbldata_,
                                                    d.saldo_, d.lblsaldo_})
    w->setVisible(false);
  d.valor_->setText(comecarVazio ? QString() : dinheiroAd(valor));
  d.ok_->setEnabled(true);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  valor = valorDigitado(d.valor_->text());
  return true;
}

// Cancelling gives a zero Currency, the same result as typing 0; the two functions below behave
// alike.
Currency Tfrmdlgtransferiradntcliente::QtItemECF() {
  Currency v;
  return numero(QStringLiteral("Informe a quantidade"), v, true) ? v : Currency();
}
Currency Tfrmdlgtransferiradntcliente::AcrescimoItemECF() {
  Currency v;
  return numero(QStringLiteral("Informe o acréscimo"), v, true) ? v : Currency();
}
Currency Tfrmdlgtransferiradntcliente::DescontoItemECF() {
  Currency v;
  return numero(QStringLiteral("Informe o desconto"), v, true) ? v : Currency();
}
// Works on a copy and starts from the current amount. The caller's value changes only when the
// result is true.
bool Tfrmdlgtransferiradntcliente::Alterar_Valor_locacao(Currency& vllocacao) {
  Currency v = vllocacao;
  if (!numero(QStringLiteral("Alterar valor da locação"), v, false)) return false;
  vllocacao = v;
  return true;
}

// ---------------------------------------------------------------- reversal

TfrmEstornoAdiantamento::TfrmEstornoAdiantamento(const std::string& tipo, QWidget* parent)
    : QDialog(parent), c_(tipo) {
  // The controller is built from `tipo` in the initializer list, so its caption is available from
  // the first lines of the body.
  setObjectName(QStringLiteral("frmEstornoAdiantamento"));
  setWindowTitle(QString::fromStdString(c_.caption()));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  adiantamento_ = new ui::view::EdtCodigo(this);
  adiantamento_->setObjectName(QStringLiteral("edtcdadiantamento"));
  pessoa_ = new QLabel(this);
  pessoa_->setObjectName(QStringLiteral("lblpessoa"));
  auto* linha = new QHBoxLayout;
  linha->addWidget(adiantamento_);
  linha->addWidget(pessoa_, 1);
  f->addRow(QStringLiteral("Adiantamento"), linha);
  valor_ = textoAd(this, "edtvalor");
  linhaAd(f, QStringLiteral("Valor"), valor_, "lblvalor");
  data_ = new QDateEdit(this);
  data_->setObjectName(QStringLiteral("edtdtemissao"));
  data_->setCalendarPopup(true);
  linhaAd(f, QStringLiteral("Data"), data_, "lbldtemissao");
  conta_ = new QComboBox(this);
  conta_->setObjectName(QStringLiteral("cbxcdconta"));
  linhaAd(f, QStringLiteral("Conta"), conta_, "lblcdconta");
  cntcusto_ = new QComboBox(this);
  cntcusto_->setObjectName(QStringLiteral("cbxcdcntcusto"));
  linhaAd(f, QStringLiteral("Centro Custo"), cntcusto_, "lblcdcntcusto");
  nuplconta_ = textoAd(this, "edtnuplconta");
  linhaAd(f, QStringLiteral("Plano Contas"), nuplconta_, "lblnuplconta");
  historico_ = textoAd(this, "edtdshistorico");
  linhaAd(f, QStringLiteral("Histórico"), historico_, "lbldshistorico");
  observacao_ = textoAd(this, "edtdsobservacao");
  linhaAd(f, QStringLiteral("Observação"), observacao_, "lbldsobservacao");
  raiz->addLayout(f);
  ok_ = botoesAd(this, raiz);
  // Filled during construction so that GerarEstorno() can select the starting account as soon as
  // the object exists.
  encherAd(conta_, kContasAd);
  encherAd(cntcusto_, "select cdcntcusto, nmcntcusto from cntcusto where cdempresa=:e order by nmcntcusto");
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(adiantamento_, &ui::view::EdtCodigo::pesquisar, this, [this] {
    ui::view::acao(this, [this] {
      const std::int64_t cd = c_.cliente() ? ui::view::LocalizarAdntCliente(1)
                                           : ui::view::TfrmLocalizarAdntFornecedor::Localizaradntfornecedor(1, 0);
      if (cd != 0) escolher(static_cast<std::int32_t>(cd));
    });
  });
  connect(adiantamento_, &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      const std::int64_t cd = codigoTextoAd(adiantamento_->text());
      // Leaving the field blank or with the code already chosen does nothing. escolher() rewrites
      // the amount, so without this test tabbing through the field would discard an amount the
      // person had already changed.
      if (cd != 0 && cd != c_.fcdadiantamento) escolher(static_cast<std::int32_t>(cd));
    });
  });
  // F11: the chart of accounts of the reversal's nature.
  ui::view::registro::aoEvento(nuplconta_, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F11) return false;
    ui::view::acao(this, [this] {
      const std::string nu = ui::pesquisas().Pesquisar("plconta", c_.cliente() ? 2 : 1);
      if (!nu.empty()) nuplconta_->setText(QString::fromStdString(nu));
    });
    return true;
  });
  // Refuses an account whose cash is closed on the chosen date. The message is tied to the control
  // that was changed, so the caller passes its name. It also stores the account in c_, which the
  // check on the account combo reads next.
  auto caixa = [this](const char* controle) {
    c_.fcdconta = codigoAd(conta_);
    const core::Date d = deQDateAd(data_->date());
    if (!TControllerMovbancario::CaixaAberto(c_.fcdconta, d))
      throw core::ValidationError("Caixa encontra-se fechado na data " + core::displayDate(d) + ".", controle);
  };
  connect(data_, &QDateEdit::editingFinished, this, [this, caixa] { ui::view::acao(this, [caixa] { caixa("edtdtemissao"); }); });
  connect(conta_, &QComboBox::activated, this, [this, caixa] {
    ui::view::acao(this, [this, caixa] {
      caixa("cbxcdconta");
      if (TModelConta::Desativada(c_.fcdconta)) throw core::Abort();
    });
  });
}

// Checks the code before anything changes. A refused code is replaced in the field by the one the
// controller still holds, blank if there is none; an accepted one brings in the person and the
// suggested reversal amount.
bool TfrmEstornoAdiantamento::escolher(std::int32_t codigo) {
  if (!c_.ConsistirCodigo(codigo)) {
    adiantamento_->setText(codigoQAd(c_.fcdadiantamento));
    adiantamento_->setFocus();
    return false;
  }
  c_.Configurar(codigo);
  adiantamento_->setText(codigoQAd(codigo));
  pessoa_->setText(QString::fromStdString(c_.pessoa()));
  valor_->setText(dinheiroAd(c_.fvlestorno));
  return true;
}

// Validates field by field and copies each value to c_ once it has passed. Some checks throw,
// while the Consistir calls return false, which puts the focus on the field and leaves the dialog
// open. GerarEstorno() comes last because it works from the values gathered in c_.
void TfrmEstornoAdiantamento::btnokClick() {
  if (somenteLeitura_) {
    accept();
    return;
  }
  // Both tests are needed: clearing the field after a choice does not reset fcdadiantamento, so
  // the text has to be looked at as well.
  if (c_.fcdadiantamento == 0 || codigoTextoAd(adiantamento_->text()) == 0)
    throw core::ValidationError("Adiantamento é um campo obrigatório.", "edtcdadiantamento");
  c_.fcdconta = codigoAd(conta_);
  if (c_.fcdconta == 0) ui::recusarCadastro("conta é um campo obrigatório.", "cbxcdconta", "conta");
  const Currency v = valorDigitado(valor_->text());
  if (!c_.ConsistirValor(v)) {
    valor_->setFocus();
    return;
  }
  c_.fvlestorno = v;
  const core::Date d = deQDateAd(data_->date());
  if (d.isEmpty()) throw core::ValidationError("data de emissão é um campo obrigatório.", "edtdtemissao");
  if (!c_.ConsistirData(d)) {
    data_->setFocus();
    return;
  }
  c_.fdtemissao = d;
  c_.fcdcntcusto = codigoAd(cntcusto_);
  if (bocntcusto_ && c_.fcdcntcusto == 0)
    throw core::ValidationError("Centro de Custo é um campo obrigatório.", "cbxcdcntcusto");
  // The controller gets the cost centre both by code and by level number; without a centre the
  // query is skipped and the level is empty.
  c_.fnucntcusto = c_.fcdcntcusto ? core::trimRight(persistence::TGetSQL::getStr(
                                        "select nunivel from cntcusto where cdempresa=:e and cdcntcusto=:c",
                                        {{"e", session().cdempresa()}, {"c", c_.fcdcntcusto}}))
                                  : std::string();
  // Cleared first, so a company that does not use the chart of accounts sends none, and an earlier
  // attempt at OK leaves nothing behind.
  c_.fnuplconta.clear();
  c_.fcdplconta = 0;
  if (boplconta_) {
    const std::string nu = core::trimBlanks(nuplconta_->text().toStdString());
    if (!c_.ConsistirPlconta(nu)) {
      nuplconta_->setFocus();
      return;
    }
    c_.fnuplconta = nu;
    // The person types the level number; the code is looked up only after ConsistirPlconta() has
    // accepted that number.
    c_.fcdplconta = static_cast<std::int32_t>(persistence::TGetSQL::getInt(
        "select cdplconta from plconta where cdempresa=:e and nunivel=:n", {{"e", session().cdempresa()}, {"n", nu}}));
  }
  c_.fdshistorico = historico_->text().toStdString();
  c_.fdsobservacao = observacao_->text().toStdString();
  c_.GerarEstorno();
  accept();
}

bool TfrmEstornoAdiantamento::GerarEstorno(const std::string& tipo, std::int32_t cdconta, std::int32_t, bool bofechado) {
  TfrmEstornoAdiantamento d(tipo);
  // The account is set in the combo and in c_ alike, because selecting it by code does not fire
  // the activated handler that would store it.
  escolherAd(d.conta_, cdconta);
  d.c_.fcdconta = cdconta;
  // The date starts from the server's clock, not from that of the workstation.
  d.data_->setDate(paraQDateAd(core::Date(session().serverTimestamp())));
  // A column name cannot be a bound parameter, so it is joined to the SQL text; the callers pass
  // only the two literals below. Just "S" counts as true, so an empty result means the feature is
  // off.
  auto flag = [](const char* coluna) {
    return core::trimBlanks(persistence::TGetSQL::getStr(std::string("select ") + coluna +
                                                             " from empresa where cdempresa=:e",
                                                         {{"e", session().cdempresa()}})) == "S";
  };
  d.boplconta_ = flag("boplconta");
  d.bocntcusto_ = flag("bocntcusto");
  visivelAd(d.nuplconta_, d.boplconta_);
  visivelAd(d.cntcusto_, d.bocntcusto_);
  // With bofechado the form is for viewing: the inputs are disabled, OK only closes it and the
  // result is false even then.
  d.somenteLeitura_ = bofechado;
  for (QWidget* w : std::initializer_list<QWidget*>{d.data_, d.adiantamento_, d.valor_, d.conta_, d.cntcusto_,
                                                    d.nuplconta_, d.historico_, d.observacao_})
    w->setEnabled(!bofechado);
  return ui::view::executarDialogo(d) == QDialog::Accepted && !bofechado;
}

}  // namespace orvane::finance::view
