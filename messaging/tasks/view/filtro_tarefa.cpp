/*
 * Builds the dialogs that search tasks and lists and the one that changes many tasks at once.
 * TfrmFiltro supplies the shared parts: named editors, lists filled from tables, the button row
 * and the date check on confirming. Each derived constructor adds its rows to form_ and calls
 * botoes() once they are all there; later filtro() or copiar() finds the widgets again by object
 * name, so a name must match in both places. A list code of 0 means no choice. The Exibir
 * functions run a dialog and hand its result to the caller.
 */
#include "messaging/tasks/view/filtro_tarefa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "messaging/tasks/controller/filtro_tarefa.h"
#include "messaging/tasks/model/tarefa.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/view/localizar_cliente.h"

namespace orvane::messaging::view {

namespace db = platform::db;
using persistence::session;

TfrmFiltro::TfrmFiltro(const char* nome, const char* titulo, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(nome));
  setWindowTitle(QString::fromUtf8(titulo));
  auto* raiz = new QVBoxLayout(this);
  form_ = new QFormLayout;
  raiz->addLayout(form_);
}

// Must come after the rows are created, because the focus colours go to the children found at that
// moment. A line edit inside a combo is skipped, as the combo itself is coloured. OK is connected
// to the virtual accept(), so a click runs the date check below.
void TfrmFiltro::botoes() {
  auto* l = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("btnok"));
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btncancelar"));
  l->addStretch(1);
  l->addWidget(ok);
  l->addWidget(cancelar);
  static_cast<QVBoxLayout*>(layout())->addLayout(l);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  ui::view::registro::enterComoTab(this);
  // Light yellow while focused, white when left.
  for (QWidget* w : findChildren<QWidget*>())
    if ((qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget())) || qobject_cast<QComboBox*>(w))
      platform::widgets::installFocusColors(w);
}

QLineEdit* TfrmFiltro::novoEdit(const char* nome) {
  auto* e = new QLineEdit(this);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

// The mask also marks the field as a date for accept(). With nothing typed, text() gives "//", as
// Qt leaves out the blanks.
QLineEdit* TfrmFiltro::novaData(const char* nome) {
  QLineEdit* e = novoEdit(nome);
  e->setInputMask(QStringLiteral("99/99/9999;_"));
  return e;
}

// The statement must yield the code first and the name second, and must contain :e, which is bound
// in every case. Item 0 is blank with code 0, so a list in which nothing was picked reads as no
// choice.
void TfrmFiltro::preencher(QComboBox* c, const std::string& sql) {
  c->clear();
  c->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  db::Query q(session().confire());
  q.setSql(sql);
  q.setParam("e", session().cdempresa());
  q.open();
  for (q.first(); !q.eof(); q.next())
    c->addItem(QString::fromStdString(q.field(1).isNull() ? std::string() : q.field(1).asString()),
               QVariant::fromValue<qlonglong>(q.field(0).asInt64()));
}

// For "tptarefa" kept by company this runs "select cdtptarefa, nmtptarefa from tptarefa where
// cdempresa=:e order by nmtptarefa". For a table without company the condition becomes :e=:e,
// which filters nothing out but keeps the parameter that preencher binds.
QComboBox* TfrmFiltro::novaLista(const char* nome, const std::string& tabela) {
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(nome));
  const std::string t = core::checkSqlIdentifier(tabela);
  const bool empresa = session().tabelas().boempresa(t);
  preencher(c, "select cd" + t + ", nm" + t + " from " + t + (empresa ? " where cdempresa=:e" : " where :e=:e") +
                   " order by nm" + t);
  return c;
}

// These lookups go by type and object name and give null when there is no such widget. filtro()
// and copiar() use the edits and the check box directly, so they may only ask for names their
// constructor created.
QLineEdit* TfrmFiltro::edit(const char* nome) const { return findChild<QLineEdit*>(QString::fromLatin1(nome)); }
QComboBox* TfrmFiltro::combo(const char* nome) const { return findChild<QComboBox*>(QString::fromLatin1(nome)); }
QCheckBox* TfrmFiltro::marca(const char* nome) const { return findChild<QCheckBox*>(QString::fromLatin1(nome)); }

// Gives 0 alike for a missing list, for no selection and for the blank item.
std::int64_t TfrmFiltro::codigo(const char* nome) const {
  const QComboBox* c = combo(nome);
  return c && c->currentIndex() >= 0 ? c->currentData().toLongLong() : 0;
}

// An empty date stands for both untouched and unreadable text; accept() tells the two apart before
// the values are used.
core::Date TfrmFiltro::data(const char* nome) const {
  core::Date d;
  const QLineEdit* e = edit(nome);
  if (e && core::parseDateText(e->text().toStdString(), d)) return d;
  return {};
}

// Keeps the dialog from closing on a date that was typed but cannot be read, which data() would
// otherwise turn into no date at all. Untouched "//" has no digit and passes; "12//", with only
// the day typed, has digits and so must parse. The first bad field takes the focus and ends the
// check.
void TfrmFiltro::accept() {
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    if (e->inputMask().isEmpty()) continue;
    const std::string t = e->text().toStdString();
    if (t.find_first_of("0123456789") == std::string::npos || !data(e->objectName().toLatin1().constData()).isEmpty())
      continue;
    e->setFocus();
    // Raised within acao, like the errors of the other handlers; the return then skips
    // QDialog::accept(), so the dialog stays open.
    ui::view::acao(this, [t] { throw core::ValidationError("Data inválida: " + t + "."); });
    return;
  }
  QDialog::accept();
}

namespace {

void periodo(TfrmFiltro* f, QFormLayout* form, const char* rotulo, QLineEdit* de, QLineEdit* ate) {
  auto* l = new QHBoxLayout;
  l->addWidget(de);
  l->addWidget(new QLabel(QStringLiteral("Entre"), f));
  l->addWidget(ate);
  form->addRow(QString::fromUtf8(rotulo), l);
}

}  // namespace

// The customer has both a code field and a list, which must stay in step: a change in either one
// updates the other and reloads the contacts.
TfrmFiltrarTarefa::TfrmFiltrarTarefa(QWidget* parent) : TfrmFiltro("frmfiltrartarefa", "Localizar Tarefa", parent) {
  QLineEdit* cd = novoEdit("edtcdtarefa");
  ui::view::registro::somenteDigitos(cd);
  form_->addRow(QStringLiteral("Código"), cd);
  form_->addRow(QStringLiteral("Tag"), novoEdit("edtdstag"));
  form_->addRow(QStringLiteral("Descrição"), novoEdit("edtnmtarefa"));
  form_->addRow(QStringLiteral("Acompanhamento"), novoEdit("edtacompanhamento"));
  form_->addRow(QStringLiteral("Ação"), novoEdit("edtacao"));
  auto* cliente = new QHBoxLayout;
  QLineEdit* cdcliente = novoEdit("edtcdcliente");
  ui::view::registro::somenteDigitos(cdcliente);
  auto* cbxcliente = new QComboBox(this);
  cbxcliente->setObjectName(QStringLiteral("cbxcdcliente"));
  preencher(cbxcliente, "select cdcliente, nmcliente from cliente where cdempresa=:e order by nmcliente");
  auto* busca = new QPushButton(QStringLiteral("..."), this);
  busca->setObjectName(QStringLiteral("btncliente"));
  cliente->addWidget(cdcliente);
  cliente->addWidget(cbxcliente, 1);
  cliente->addWidget(busca);
  form_->addRow(QStringLiteral("Cliente"), cliente);
  auto* contato = new QComboBox(this);
  contato->setObjectName(QStringLiteral("cbxcditcontcliente"));
  contato->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  form_->addRow(QStringLiteral("Contato"), contato);
  form_->addRow(QStringLiteral("Tipo"), novaLista("cbxcdtptarefa", "tptarefa"));
  form_->addRow(QStringLiteral("Prioridade"), novaLista("cbxcdprioridade", "prioridade"));
  form_->addRow(QStringLiteral("Projeto"), novaLista("cbxcdprojeto", "projeto"));
  form_->addRow(QStringLiteral("Criador"), novaLista("cbxcdfuncionario", "funcionario"));
  form_->addRow(QStringLiteral("Tipo 1"), novaLista("cbxcdtptarefa1", "tptarefa1"));
  form_->addRow(QStringLiteral("Status"), novaLista("cbxcdsttarefa", "sttarefa"));
  periodo(this, form_, "Emissão", novaData("edtdtemissao"), novaData("edtdtemissao1"));
  periodo(this, form_, "Término", novaData("edtdttermino"), novaData("edtdttermino1"));
  periodo(this, form_, "Previsão", novaData("edtdtprevista"), novaData("edtdtprevista1"));
  botoes();
  connect(cdcliente, &QLineEdit::editingFinished, this, [this] { ui::view::acao(this, [this] { clienteDigitado(); }); });
  // activated fires only on the user's choice, not on setCurrentIndex, so clienteDigitado can move
  // the list without coming back here.
  connect(cbxcliente, qOverload<int>(&QComboBox::activated), this, [this, cdcliente, cbxcliente] {
    const qlonglong c = cbxcliente->currentData().toLongLong();
    cdcliente->setText(c ? QString::number(c) : QString());
    carregarContatos();
  });
  connect(busca, &QPushButton::clicked, this, [this, cdcliente] {
    ui::view::acao(this, [this, cdcliente] {
      if (const std::int64_t c = ui::view::LocalizarCliente(false)) {
        cdcliente->setText(QString::number(c));
        // setText does not emit editingFinished, so the list and the contacts are brought up to
        // date by this call.
        clienteDigitado();
      }
    });
  });
}

// Moves the list to the typed code, then reloads the contacts. An empty or "0" code goes to the
// blank item 0; for 25 the list is searched for an item whose data is 25, and a code not found
// throws. Callers run it inside acao for that reason.
void TfrmFiltrarTarefa::clienteDigitado() {
  QLineEdit* cd = edit("edtcdcliente");
  QComboBox* c = combo("cbxcdcliente");
  const std::string codigo = core::trimBlanks(cd->text().toStdString());
  if (codigo.empty() || codigo == "0") c->setCurrentIndex(0);
  else {
    const int i = c->findData(QVariant::fromValue<qlonglong>(core::parseInt64(codigo)));
    if (i < 0) {
      cd->setFocus();
      throw core::ValidationError("Código " + codigo + " inexistente na tabela Cliente");
    }
    c->setCurrentIndex(i);
  }
  carregarContatos();
}

// Starts over from the blank item, so a contact of the former customer cannot stay selected. Each
// text is the name and nufone1 parted by a space, a null counting as empty; the code behind it is
// what filtro() reads.
void TfrmFiltrarTarefa::carregarContatos() {
  QComboBox* contato = combo("cbxcditcontcliente");
  contato->clear();
  contato->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  const std::string cd = core::trimBlanks(edit("edtcdcliente")->text().toStdString());
  if (cd.empty()) return;
  db::Query q(session().confire());
  q.setSql(
      "select cditcontcliente, nmitcontcliente, nufone1 from itcontcliente where cdempresa=:e and cdcliente=:c "
      "order by nmitcontcliente");
  q.setParam("e", session().cdempresa());
  q.setParam("c", core::parseInt64(cd));
  q.open();
  for (q.first(); !q.eof(); q.next())
    contato->addItem(QString::fromStdString((q.field(1).isNull() ? std::string() : q.field(1).asString()) + " " +
                                            (q.field(2).isNull() ? std::string() : q.field(2).asString())),
                     QVariant::fromValue<qlonglong>(q.field(0).asInt64()));
}

// The customer comes from the list, which clienteDigitado moves to the typed code. Pairs such as
// emissao and emissaoate hold the two ends of a period, and an end left blank is passed on as an
// empty date.
std::string TfrmFiltrarTarefa::filtro() const {
  FiltroTarefa f;
  f.codigo = edit("edtcdtarefa")->text().toStdString();
  f.tag = edit("edtdstag")->text().toStdString();
  f.descricao = edit("edtnmtarefa")->text().toStdString();
  f.acompanhamento = edit("edtacompanhamento")->text().toStdString();
  f.acao = edit("edtacao")->text().toStdString();
  f.cliente = codigo("cbxcdcliente");
  f.contato = codigo("cbxcditcontcliente");
  f.tipo = codigo("cbxcdtptarefa");
  f.prioridade = codigo("cbxcdprioridade");
  f.projeto = codigo("cbxcdprojeto");
  f.criador = codigo("cbxcdfuncionario");
  f.tipo1 = codigo("cbxcdtptarefa1");
  f.status = codigo("cbxcdsttarefa");
  f.emissao = data("edtdtemissao");
  f.emissaoate = data("edtdtemissao1");
  f.termino = data("edtdttermino");
  f.terminoate = data("edtdttermino1");
  f.previsao = data("edtdtprevista");
  f.previsaoate = data("edtdtprevista1");
  return MontarFiltroTarefa(f);
}

// Here the customer has no list, only a code field with the name beside it, so a typed code is
// checked against the database when the field is left.
TfrmFiltrarLista::TfrmFiltrarLista(QWidget* parent) : TfrmFiltro("frmfiltrarlista", "Localizar Lista", parent) {
  form_->addRow(QStringLiteral("Tag"), novoEdit("edtdstag"));
  form_->addRow(QStringLiteral("Lista"), novoEdit("edtnmlista"));
  form_->addRow(QStringLiteral("Tipo"), novaLista("cbxcdtplista", "tplista"));
  form_->addRow(QStringLiteral("Prioridade"), novaLista("cbxcdprioridade", "prioridade"));
  form_->addRow(QStringLiteral("Criador"), novaLista("cbxcdfuncionario", "funcionario"));
  form_->addRow(QStringLiteral("Tipo 1"), novaLista("cbxcdtplista1", "tplista1"));
  form_->addRow(QStringLiteral("Status"), novaLista("cbxcdstlista", "stlista"));
  QLineEdit* cliente = novoEdit("edtcdcliente");
  ui::view::registro::somenteDigitos(cliente);
  auto* nome = new QLabel(this);
  nome->setObjectName(QStringLiteral("lblnmcliente"));
  auto* busca = new QPushButton(QStringLiteral("..."), this);
  busca->setObjectName(QStringLiteral("btncliente"));
  auto* linhaCliente = new QHBoxLayout;
  linhaCliente->addWidget(cliente);
  linhaCliente->addWidget(nome, 1);
  linhaCliente->addWidget(busca);
  form_->addRow(QStringLiteral("Cliente"), linhaCliente);
  // The search (its button or F11 in the code) fills the code and the name beside it.
  const auto localizar = [this, cliente, nome] {
    ui::view::acao(this, [cliente, nome] {
      if (const std::int64_t c = ui::view::LocalizarCliente(false)) {
        cliente->setText(QString::number(c));
        nome->setText(QString::fromStdString(persistence::XRegistro::CodeToName("cliente", c)));
      }
    });
  };
  connect(busca, &QPushButton::clicked, this, localizar);
  // The shortcut works only while the code field has the focus, and the action is deleted together
  // with that field.
  auto* f11 = new QAction(cliente);
  f11->setShortcut(QKeySequence(Qt::Key_F11));
  f11->setShortcutContext(Qt::WidgetShortcut);
  cliente->addAction(f11);
  connect(f11, &QAction::triggered, this, localizar);
  periodo(this, form_, "Emissão", novaData("edtdtemissao"), novaData("edtdtemissao1"));
  periodo(this, form_, "Término", novaData("edtdttermino"), novaData("edtdttermino1"));
  periodo(this, form_, "Previsão", novaData("edtdtprevista"), novaData("edtdtprevista1"));
  botoes();
  connect(cliente, &QLineEdit::editingFinished, this, [this, cliente, nome] {
    ui::view::acao(this, [cliente, nome] {
      // Cleared first, so that an empty, "0" or unknown code does not leave the former customer's
      // name on show.
      nome->clear();
      const std::string cd = core::trimBlanks(cliente->text().toStdString());
      if (cd.empty() || cd == "0") return;
      if (!persistence::XRegistro::CodigoExiste("cliente", core::parseInt64(cd), session().cdempresa())) {
        cliente->setFocus();
        throw core::ValidationError("Código " + cd + " inexistente na tabela Cliente");
      }
      nome->setText(QString::fromStdString(persistence::XRegistro::CodeToName("cliente", core::parseInt64(cd))));
    });
  });
}

std::string TfrmFiltrarLista::filtro() const {
  FiltroLista f;
  f.tag = edit("edtdstag")->text().toStdString();
  f.lista = edit("edtnmlista")->text().toStdString();
  f.tipo = codigo("cbxcdtplista");
  f.prioridade = codigo("cbxcdprioridade");
  f.criador = codigo("cbxcdfuncionario");
  f.tipo1 = codigo("cbxcdtplista1");
  f.status = codigo("cbxcdstlista");
  // The code is read from the field itself, as this dialog has no customer list; blank text gives
  // 0.
  const std::string cd = core::trimBlanks(edit("edtcdcliente")->text().toStdString());
  f.cliente = cd.empty() ? 0 : core::parseInt64(cd);
  f.emissao = data("edtdtemissao");
  f.emissaoate = data("edtdtemissao1");
  f.termino = data("edtdttermino");
  f.terminoate = data("edtdttermino1");
  f.previsao = data("edtdtprevista");
  f.previsaoate = data("edtdtprevista1");
  return MontarFiltroLista(f);
}

// The dialog opens blank rather than with the tasks' present values, because a field left
// untouched means that column is not changed.
Tfrmsetchangetarefa::Tfrmsetchangetarefa(QWidget* parent) : TfrmFiltro("frmsetchangetarefa", "Mudar a Tarefa", parent) {
  form_->addRow(QStringLiteral("Status"), novaLista("cbxcdsttarefa", "sttarefa"));
  form_->addRow(QStringLiteral("Emissão"), novaData("edtdtemissao"));
  form_->addRow(QStringLiteral("Tipo"), novaLista("cbxcdtptarefa", "tptarefa"));
  form_->addRow(QStringLiteral("Previsão"), novaData("edtdtprevisao"));
  form_->addRow(QStringLiteral("Término"), novaData("edtdttermino"));
  form_->addRow(QStringLiteral("Tipo 1"), novaLista("cbxcdtptarefa1", "tptarefa1"));
  form_->addRow(QStringLiteral("Prioridade"), novaLista("cbxcdprioridade", "prioridade"));
  QLineEdit* tag = novoEdit("edtdstag");
  tag->setMaxLength(20);  // the task's tag column
  form_->addRow(QStringLiteral("Tag"), tag);
  form_->addRow(QStringLiteral("Projeto"), novaLista("cbxcdprojeto", "projeto"));
  auto* fim = new QCheckBox(QStringLiteral("Finalizar encaminhamento"), this);
  fim->setObjectName(QStringLiteral("ckbencaminhamento"));
  form_->addRow(QString(), fim);
  botoes();
}

// Fills the new values and the company but not lstcdtarefa, which stays as the caller set it.
// Codes turn from number to text on the way: 3 becomes "3", while 0 becomes empty, which TTarefa
// takes as no change.
void Tfrmsetchangetarefa::copiar(TTarefa& t) const {
  t.dtemissao = data("edtdtemissao");
  t.dtprevisao = data("edtdtprevisao");
  t.dttermino = data("edtdttermino");
  auto texto = [this](const char* c) {
    const std::int64_t v = codigo(c);
    return v ? std::to_string(v) : std::string();
  };
  t.cdsttarefa = texto("cbxcdsttarefa");
  t.cdtptarefa = texto("cbxcdtptarefa");
  t.cdtptarefa1 = texto("cbxcdtptarefa1");
  t.cdprojeto = texto("cbxcdprojeto");
  t.cdprioridade = texto("cbxcdprioridade");
  t.boencaminhamento = marca("ckbencaminhamento")->isChecked();
  t.dstag = edit("edtdstag")->text().toStdString();
  t.cdempresa = session().cdempresa();
}

// Cancelling gives a single space, so the text the caller passed in is replaced in either case.
void ExibirFiltrarTarefa(std::string& filtro) {
  TfrmFiltrarTarefa d;
  filtro = ui::view::executarDialogo(d) == QDialog::Accepted ? d.filtro() : " ";
}

void ExibirFiltrarLista(std::string& filtro) {
  TfrmFiltrarLista d;
  filtro = ui::view::executarDialogo(d) == QDialog::Accepted ? d.filtro() : " ";
}

// tarefa is filled from the dialog on Cancel as well; only the returned value says whether the
// change was confirmed.
bool ExibirSetChangeTarefa(TTarefa& tarefa) {
  Tfrmsetchangetarefa d;
  const bool ok = ui::view::executarDialogo(d) == QDialog::Accepted;
  d.copiar(tarefa);
  return ok;
}

}  // namespace orvane::messaging::view
