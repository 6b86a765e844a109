/*
 * Implements the money dialogs (transfer, expense or revenue, bank move) and the helpers they
 * share. Each dialog keeps its data and rules in a controller, c_: handlers copy widgets into it,
 * call one of its rules and repaint from it, usually inside ui::view::acao. The static entry
 * points build the dialog on the stack, open the controller, fill the widgets from it, and return
 * true when the user accepted. OK copies the pending fields, then confirms and saves before
 * accept(), so an exception on the way leaves the dialog open. Filling widgets can fire the same
 * signals as typing, which is why guards, signal blockers and modified flags appear throughout.
 */
#include "finance/bank/moves/view/dialogos.h"

#include "finance/bank/moves/view/campos_dialogo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStandardItemModel>
#include <QToolBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/settlements/view/baixa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar.h"
#include "ui/search/view/localizar_autpagto.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_duplicata.h"
#include "platform/widgets/editors.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using core::Currency;
using persistence::session;

namespace campos {

QString dinheiro(Currency v) { return QString::fromStdString(app::formatNumber("###,###,##0.00", v)); }
// An empty date becomes a null QDate, and deQDate turns an invalid QDate back into an empty date,
// so "no date" survives the trip both ways.
QDate paraQDate(core::Date d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}
core::Date deQDate(const QDate& d) {
  return d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date();
}

// The query must have an :e parameter and return the code in column 0 and the name in column 1.
// Clearing and refilling changes the current index, so a combo that is already connected fires its
// handlers unless the caller guards against it.
void encher(QComboBox* cbx, const std::string& sql) {
  cbx->clear();
  // Code 0 stands for "nothing chosen" in all these combos.
  cbx->addItem(QString(), 0);
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr, sql);
  s.set("e", session().cdempresa());
  s.execute();
  while (s.fetch())
    cbx->addItem(QString::fromStdString(core::trimRight(s.isNull(1) ? std::string() : s.asString(1))),
                 static_cast<int>(s.asInt64(0)));
  s.closeCursor();
  tr.commit();
}
// A code that is not in the list selects the blank first item. With codes 0, 3 and 8 loaded,
// asking for 5 gives index 0, and codigo() then returns 0.
void escolher(QComboBox* cbx, std::int32_t codigo) {
  const int i = cbx->findData(codigo);
  cbx->setCurrentIndex(i < 0 ? 0 : i);
}
// With no current item the data is an invalid QVariant, whose toInt() is 0, the same answer as for
// the blank item.
std::int32_t codigo(QComboBox* cbx) { return cbx->currentData().toInt(); }

// Cancel is wired here, but OK is returned unconnected: each dialog has to confirm and save before
// it may accept.
QPushButton* botoes(QDialog* d, QVBoxLayout* raiz) {
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  auto* ok = new QPushButton(QStringLiteral("&Ok"), d);
  ok->setObjectName(QStringLiteral("btnok"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), d);
  cancelar->setObjectName(QStringLiteral("btncancelar"));
  QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
  linha->addWidget(ok);
  linha->addWidget(cancelar);
  raiz->addLayout(linha);
  return ok;
}

}  // namespace campos

namespace {

QString dinheiroDlg(Currency v) { return campos::dinheiro(v); }
QDate paraQDateDlg(core::Date d) { return campos::paraQDate(d); }
core::Date deQDateDlg(const QDate& d) { return campos::deQDate(d); }
void encherDlg(QComboBox* cbx, const std::string& sql) { campos::encher(cbx, sql); }
void escolherDlg(QComboBox* cbx, std::int32_t codigo) { campos::escolher(cbx, codigo); }
std::int32_t codigoDlg(QComboBox* cbx) { return campos::codigo(cbx); }
// Only accounts with status 1 are listed, so an account in another status falls back to the blank
// item when escolherDlg looks for it.
const char* kContasDlg = "select cdconta, nmconta from conta where cdempresa=:e and cdstconta=1 order by nmconta";
QPushButton* botoesDlg(QDialog* d, QVBoxLayout* raiz) { return campos::botoes(d, raiz); }

}  // namespace

// ---------------------------------------------------------------- transfer

// One side of the transfer: its account, cost centre and chart account.
QGroupBox* Tfrmdlgtransferenciabancaria::lado(bool daOrigem) {
  // One call builds one side and sets that side's four members (account, cost centre, chart
  // account, chart name), so the constructor has to call it with true and with false before using
  // them. The suffix keeps the object names apart: "edtnuplcontaorigem" and "edtnuplcontadestino".
  const QString sufixo = daOrigem ? QStringLiteral("origem") : QStringLiteral("destino");
  auto* g = new QGroupBox(daOrigem ? QStringLiteral("Origem") : QStringLiteral("Destino"), this);
  g->setObjectName(QStringLiteral("gbx") + sufixo);
  auto* f = new QFormLayout(g);
  auto* conta = new QComboBox(g);
  conta->setObjectName(QStringLiteral("cbxcdconta") + sufixo);
  encherDlg(conta, kContasDlg);
  auto* centro = new QComboBox(g);
  centro->setObjectName(QStringLiteral("cbxnucntcusto") + sufixo);
  // The cost centre is kept by its level, a text, so the blank item carries an empty string here
  // and encherDlg, which stores integer codes, does not fit.
  centro->addItem(QString(), QString());
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select nunivel, nmcntcusto from cntcusto where cdempresa=:e order by nunivel");
    st.set("e", session().cdempresa());
    st.execute();
    while (st.fetch()) {
      const QString nivel = QString::fromStdString(core::trimRight(st.isNull(0) ? std::string() : st.asString(0)));
      const QString nome = QString::fromStdString(core::trimRight(st.isNull(1) ? std::string() : st.asString(1)));
      centro->addItem(nivel + QStringLiteral(" - ") + nome, nivel);
    }
    st.closeCursor();
    tr.commit();
  }
  auto* plano = new QLineEdit(g);
  plano->setObjectName(QStringLiteral("edtnuplconta") + sufixo);
  auto* nome = new QLabel(g);
  nome->setObjectName(QStringLiteral("lblnmplconta") + sufixo);
  auto* linha = new QWidget(g);
  auto* h = new QHBoxLayout(linha);
  h->setContentsMargins(0, 0, 0, 0);
  auto* busca = new QPushButton(QStringLiteral("..."), linha);
  busca->setObjectName(QStringLiteral("btnnuplconta") + sufixo);
  busca->setMaximumWidth(32);
  h->addWidget(plano);
  h->addWidget(busca);
  h->addWidget(nome, 1);
  f->addRow(QStringLiteral("Conta"), conta);
  f->addRow(QStringLiteral("Centro Custo"), centro);
  f->addRow(QStringLiteral("Plano Contas"), linha);
  // These are asked while the dialog is being constructed, before TransferirBancaria calls Abrir,
  // so the answers must not depend on what Abrir loads. A form row's label is a separate widget
  // and has to be hidden along with its field.
  const bool comCentro = c_.centroCustoVisivel(), comPlano = c_.planoContasVisivel();
  centro->setVisible(comCentro);
  if (QWidget* r = f->labelForField(centro)) r->setVisible(comCentro);
  linha->setVisible(comPlano);
  if (QWidget* r = f->labelForField(linha)) r->setVisible(comPlano);
  (daOrigem ? origem_ : destino_) = conta;
  (daOrigem ? centroOrigem_ : centroDestino_) = centro;
  (daOrigem ? planoOrigem_ : planoDestino_) = plano;
  (daOrigem ? nomeOrigem_ : nomeDestino_) = nome;
  connect(plano, &QLineEdit::editingFinished, this, [this, plano, nome, daOrigem] {
    // editingFinished also fires when the field merely loses focus. The modified flag is set by
    // typing and cleared by setText, so values filled in by the program do not run the rule.
    if (!plano->isModified()) return;
    // Cleared before the rule runs, so that losing the focus again, for instance to a message box,
    // does not run it a second time for the same text.
    plano->setModified(false);
    ui::view::acao(this, [&] {
      try {
        c_.AlterarPlanoContas(daOrigem, plano->text().toStdString());
      } catch (...) {
        // A refused level must not keep the previous name beside it. The exception goes on so that
        // the surrounding action still sees the refusal.
        nome->clear();
        plano->setFocus();
        throw;
      }
      nome->setText(QString::fromStdString(daOrigem ? c_.origem.nmplconta : c_.destino.nmplconta));
    });
  });
  auto pesquisar = [this, plano, nome, daOrigem] {
    ui::view::acao(this, [&] {
      // The search gets 2 for the side the money leaves and 1 for the side it enters, the same
      // split as in the expense and bank-move dialogs.
      const std::string nivel = ui::view::TfrmLocalizar::Pesquisar("plconta", daOrigem ? 2 : 1);
      if (nivel.empty()) return;
      // setText clears the modified flag, so editingFinished will not run the rule for this value;
      // that is why it is called directly on the next line.
      plano->setText(QString::fromStdString(nivel));
      c_.AlterarPlanoContas(daOrigem, nivel);
      nome->setText(QString::fromStdString(daOrigem ? c_.origem.nmplconta : c_.destino.nmplconta));
    });
  };
  connect(busca, &QPushButton::clicked, this, pesquisar);
  // The widget context limits F11 to the field that has the focus. Both sides register the same
  // key, and a wider context would make it ambiguous.
  auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), plano, nullptr, nullptr, Qt::WidgetShortcut);
  connect(f11, &QShortcut::activated, this, pesquisar);
  return g;
}

Tfrmdlgtransferenciabancaria::Tfrmdlgtransferenciabancaria(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgtransferenciabancaria"));
  setWindowTitle(QStringLiteral("Transferência entre Contas"));
  auto* raiz = new QVBoxLayout(this);
  auto* lados = new QHBoxLayout;
  lados->addWidget(lado(true));
  lados->addWidget(lado(false));
  raiz->addLayout(lados);
  origem_->setObjectName(QStringLiteral("cbxcdcontaorigem"));
  destino_->setObjectName(QStringLiteral("cbxcdcontadestino"));
  auto* f = new QFormLayout;
  data_ = new QDateEdit(this);
  data_->setObjectName(QStringLiteral("edtdtemissao"));
  data_->setCalendarPopup(true);
  valor_ = new QLineEdit(this);
  valor_->setObjectName(QStringLiteral("edtvalor"));
  historico_ = new QLineEdit(this);
  historico_->setObjectName(QStringLiteral("edtdshistorico"));
  saldo_ = new QLabel(this);
  saldo_->setObjectName(QStringLiteral("lblsaldo"));
  f->addRow(QStringLiteral("Saldo"), saldo_);
  f->addRow(QStringLiteral("Emissão"), data_);
  f->addRow(QStringLiteral("Valor"), valor_);
  f->addRow(QStringLiteral("Histórico"), historico_);
  raiz->addLayout(f);
  ok_ = botoesDlg(this, raiz);
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  // The leaving rule comes last. If it throws, the destination list, the balance and the OK button
  // already match the new origin.
  connect(origem_, &QComboBox::currentIndexChanged, this, [this] {
    ui::view::acao(this, [this] {
      ler();
      restringirDestino();
      c_.AtualizarSaldo();
      atualizar();
      c_.SairOrigem();
    });
  });
  // The history is kept in upper case as it is typed.
  platform::widgets::keepUpperCase(historico_);
  connect(destino_, &QComboBox::currentIndexChanged, this, [this] {
    ui::view::acao(this, [this] {
      ler();
      atualizar();
      c_.SairDestino();
    });
  });
  // The balance depends on the date as well as on the origin account, so it is computed again
  // before the screen is refreshed.
  connect(data_, &QDateEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      ler();
      c_.AtualizarSaldo();
      atualizar();
      c_.SairData();
    });
  });
  connect(valor_, &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      ler();
      atualizar();
      c_.SairValor();
    });
  });
  // Runs at each keystroke, so that OK follows the amount while it is typed. The rule for leaving
  // the amount waits for editingFinished.
  connect(valor_, &QLineEdit::textChanged, this, [this] {
    ler();
    ok_->setEnabled(c_.okHabilitado());
  });
}

// Copies the widgets into the controller. The chart accounts are missing because they get there
// through AlterarPlanoContas, which also finds their names.
void Tfrmdlgtransferenciabancaria::ler() {
  c_.origem.cdconta = codigoDlg(origem_);
  c_.destino.cdconta = codigoDlg(destino_);
  c_.origem.nucntcusto = centroOrigem_->currentData().toString().toStdString();
  c_.destino.nucntcusto = centroDestino_->currentData().toString().toStdString();
  c_.data = deQDateDlg(data_->date());
  c_.valor = valorDigitado(valor_->text());
  c_.dshistorico = historico_->text().toStdString();
}

// The destination offers every account but the origin (all while no origin
// is chosen).
void Tfrmdlgtransferenciabancaria::restringirDestino() {
  // A QComboBox uses a QStandardItemModel by default, and single items can be disabled through it;
  // with another kind of model nothing is restricted.
  auto* m = qobject_cast<QStandardItemModel*>(destino_->model());
  if (!m) return;
  const std::int32_t origem = codigoDlg(origem_);
  // All rows are set each time, so the account disabled for the previous origin becomes available
  // again. With origin 7, the row holding 7 is disabled and the blank row, holding 0, stays
  // enabled. Disabling does not change which item is current.
  for (int i = 0; i < destino_->count(); ++i)
    if (QStandardItem* it = m->item(i))
      it->setEnabled(origem == 0 || destino_->itemData(i).toInt() != origem);
}

void Tfrmdlgtransferenciabancaria::atualizar() {
  saldo_->setText(QStringLiteral("R$ ") + dinheiroDlg(c_.saldo()));
  ok_->setEnabled(c_.okHabilitado());
}

// Reads the widgets once more, so the rules see what is on screen now. Confirmar comes before
// Gravar, and an exception from either skips accept().
void Tfrmdlgtransferenciabancaria::btnokClick() {
  ler();
  c_.Confirmar();
  c_.Gravar();
  accept();
}

bool Tfrmdlgtransferenciabancaria::TransferirBancaria(std::int32_t cdconta) {
  Tfrmdlgtransferenciabancaria d;
  // The controller is opened first because the widgets below are filled from what it loaded.
  d.c_.Abrir(cdconta);
  {
    // Without the blockers, selecting the origin would run its handler, and ler() would copy the
    // still blank destination over the account that Abrir has just set.
    const QSignalBlocker b1(d.origem_), b2(d.destino_), b3(d.planoOrigem_), b4(d.planoDestino_);
    escolherDlg(d.origem_, d.c_.origem.cdconta);
    escolherDlg(d.destino_, d.c_.destino.cdconta);
    for (bool o : {true, false}) {
      TControllerTransferencia::Lado& l = o ? d.c_.origem : d.c_.destino;
      QComboBox* centro = o ? d.centroOrigem_ : d.centroDestino_;
      const int i = centro->findData(QString::fromStdString(l.nucntcusto));
      // A level that is not in the list leaves the blank item selected.
      if (i >= 0) centro->setCurrentIndex(i);
      (o ? d.planoOrigem_ : d.planoDestino_)->setText(QString::fromStdString(l.nuplconta));
      // The name is read straight from the table, so showing a preset account does not run the
      // rule that a typed one goes through.
      l.nmplconta = persistence::TGetSQL::getStr("select nmplconta from plconta where cdempresa=:e and nunivel=:n",
                                                 {{"e", session().cdempresa()}, {"n", l.nuplconta}});
      (o ? d.nomeOrigem_ : d.nomeDestino_)->setText(QString::fromStdString(core::trimRight(l.nmplconta)));
    }
  }
  // setDate does not emit editingFinished, so the date rule is not run while the dialog opens.
  d.data_->setDate(paraQDateDlg(d.c_.data));
  d.restringirDestino();
  d.atualizar();
  // With the destination already known, the amount is the next thing to type.
  if (d.c_.destino.cdconta != 0) d.valor_->setFocus();
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

// ---------------------------------------------------------------- expense and revenue

TfrmdlgDespesa::TfrmdlgDespesa(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgDespesa"));
  auto* raiz = new QVBoxLayout(this);
  auto* f = new QFormLayout;
  conta_ = new QComboBox(this);
  conta_->setObjectName(QStringLiteral("cbxcdconta"));
  mov_ = new QComboBox(this);
  mov_->setObjectName(QStringLiteral("cbxcdmovimentacao"));
  // The local pointer keeps the EdtCodigo type, which the connection to its pesquisar signal at
  // the end of the constructor needs.
  auto* pessoa = new ui::view::EdtCodigo(this);
  pessoa_ = pessoa;
  pessoa_->setObjectName(QStringLiteral("edtcdpessoa"));
  nmpessoa_ = new QLineEdit(this);
  nmpessoa_->setObjectName(QStringLiteral("edtnmpessoa"));
  lblpessoa_ = new QLabel(this);
  emissao_ = new QDateEdit(this);
  emissao_->setObjectName(QStringLiteral("edtdtemissao"));
  emissao_->setCalendarPopup(true);
  valor_ = new QLineEdit(this);
  valor_->setObjectName(QStringLiteral("edtvalor"));
  numero_ = new QLineEdit(this);
  numero_->setObjectName(QStringLiteral("edtnumovbancario"));
  historico_ = new QLineEdit(this);
  historico_->setObjectName(QStringLiteral("edtdshistorico"));
  vencimento_ = new QDateEdit(this);
  vencimento_->setObjectName(QStringLiteral("edtdtvencimento"));
  vencimento_->setCalendarPopup(true);
  baixa_ = new QDateEdit(this);
  baixa_->setObjectName(QStringLiteral("edtdtbaixa"));
  baixa_->setCalendarPopup(true);
  observacao_ = new QPlainTextEdit(this);
  observacao_->setObjectName(QStringLiteral("edtdsobservacao"));
  observacao_->setMaximumHeight(60);
  // A level number with its name beside it (and a search for the chart).
  auto nivel = [this](const char* nome, QLineEdit*& edit, QLabel*& rotulo, bool busca) {
    auto* linha = new QWidget(this);
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    // edit and rotulo are references to the caller's member pointers, so this call is what sets
    // plano_ and nmplano_, or centro_ and nmcentro_.
    edit = new QLineEdit(linha);
    edit->setObjectName(QStringLiteral("edtnu") + QString::fromUtf8(nome));
    h->addWidget(edit);
    if (busca) {
      auto* b = new QPushButton(QStringLiteral("..."), linha);
      b->setObjectName(QStringLiteral("btnnu") + QString::fromUtf8(nome));
      b->setMaximumWidth(32);
      h->addWidget(b);
    }
    rotulo = new QLabel(linha);
    rotulo->setObjectName(QStringLiteral("lblnm") + QString::fromUtf8(nome));
    h->addWidget(rotulo, 1);
    return linha;
  };
  // Kept because abrir and GerarExtrato need the form later to find and hide the label of a row.
  form_ = f;
  linhaPlano_ = nivel("plconta", plano_, nmplano_, true);
  linhaCentro_ = nivel("cntcusto", centro_, nmcentro_, true);
  auto* linhaPessoa = new QHBoxLayout;
  linhaPessoa->addWidget(pessoa_);
  linhaPessoa->addWidget(nmpessoa_, 1);
  f->addRow(QStringLiteral("Conta"), conta_);
  f->addRow(QStringLiteral("Movimentação"), mov_);
  f->addRow(lblpessoa_, linhaPessoa);
  f->addRow(QStringLiteral("Emissão"), emissao_);
  f->addRow(QStringLiteral("Vencimento"), vencimento_);
  f->addRow(QStringLiteral("Baixa"), baixa_);
  f->addRow(QStringLiteral("Valor"), valor_);
  f->addRow(QStringLiteral("Cheque"), numero_);
  f->addRow(QStringLiteral("Histórico"), historico_);
  f->addRow(QStringLiteral("Observação"), observacao_);
  f->addRow(QStringLiteral("Plano Contas"), linhaPlano_);
  f->addRow(QStringLiteral("Centro Custo"), linhaCentro_);
  raiz->addLayout(f);
  link_ = new QPushButton(QStringLiteral("Link"), this);
  link_->setObjectName(QStringLiteral("btnlink"));
  // Shown by GerarExtrato alone, since a link needs a statement line.
  link_->hide();
  raiz->addWidget(link_, 0, Qt::AlignLeft);
  ok_ = botoesDlg(this, raiz);
  encherDlg(conta_, kContasDlg);
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(link_, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      // The list is filled when the dialog was opened on statement lines. The link is made from
      // the first of them, after ler() has brought the controller up to date with the screen.
      if (extratos_.empty()) return;
      ler();
      c_.CriarLink(extratos_.front());
    });
  });
  connect(plano_, &QLineEdit::editingFinished, this, [this] {
    if (!plano_->isModified()) return;
    plano_->setModified(false);
    ui::view::acao(this, [this] {
      // Cleared before the rule, so that a refused level is never shown beside the name of the one
      // before it.
      nmplano_->clear();
      try {
        c_.AlterarPlanoContas(plano_->text().toStdString());
      } catch (...) {
        // Gives the focus back with the text selected, so that typing replaces the refused level.
        plano_->setFocus();
        plano_->selectAll();
        throw;
      }
      nmplano_->setText(QString::fromStdString(c_.nmplconta));
    });
  });
  connect(centro_, &QLineEdit::editingFinished, this, [this] {
    if (!centro_->isModified()) return;
    centro_->setModified(false);
    ui::view::acao(this, [this] {
      nmcentro_->clear();
      try {
        c_.AlterarCentroCusto(centro_->text().toStdString());
      } catch (...) {
        centro_->setFocus();
        centro_->selectAll();
        throw;
      }
      nmcentro_->setText(QString::fromStdString(c_.nmcntcusto));
    });
  });
  auto pesquisarPlano = [this] {
    ui::view::acao(this, [this] {
      // Kind 1 for a revenue ("duplicata"), 2 for the other types.
      const std::string nivel = ui::view::TfrmLocalizar::Pesquisar("plconta", c_.tipo == "duplicata" ? 1 : 2);
      if (nivel.empty()) return;
      plano_->setText(QString::fromStdString(nivel));
      c_.AlterarPlanoContas(nivel);
      nmplano_->setText(QString::fromStdString(c_.nmplconta));
    });
  };
  // The nivel helper kept the button in a local variable, so it is found again by the object name
  // built there: "btnnu" plus "plconta".
  if (auto* b = findChild<QPushButton*>(QStringLiteral("btnnuplconta"))) connect(b, &QPushButton::clicked, this, pesquisarPlano);
  auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), plano_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(f11, &QShortcut::activated, this, pesquisarPlano);
  auto pesquisarCentro = [this] {
    ui::view::acao(this, [this] {
      const std::string nivel = ui::view::TfrmLocalizar::Pesquisar("cntcusto", 0);
      if (nivel.empty()) return;
      centro_->setText(QString::fromStdString(nivel));
      c_.AlterarCentroCusto(nivel);
      nmcentro_->setText(QString::fromStdString(c_.nmcntcusto));
    });
  };
  if (auto* b = findChild<QPushButton*>(QStringLiteral("btnnucntcusto"))) connect(b, &QPushButton::clicked, this, pesquisarCentro);
  auto* f11Centro = new QShortcut(QKeySequence(Qt::Key_F11), centro_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(f11Centro, &QShortcut::activated, this, pesquisarCentro);
  // The history is kept in upper case as it is typed.
  platform::widgets::keepUpperCase(historico_);
  // Leaving the account or the issue date: a deactivated account, a closed cash day.
  connect(conta_, &QComboBox::activated, this, [this] {
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so abrir
    // can select the account without running ler() over a half-filled dialog.
    ui::view::acao(this, [this] {
      ler();
      c_.SairConta();
    });
  });
  connect(emissao_, &QDateEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      ler();
      c_.SairEmissao();
    });
  });
  connect(mov_, &QComboBox::currentIndexChanged, this, [this] {
    c_.cdmovimentacao = codigoDlg(mov_);
    numero_->setEnabled(c_.chequeHabilitado());
  });
  connect(pessoa_, &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      // A blank field means no person and is passed on as 0, which clears the name.
      const std::string t = core::trimBlanks(pessoa_->text().toStdString());
      definirPessoa(t.empty() ? 0 : core::parseInt64(t));
    });
  });
  // Typing a name completes the first name of a supplier (customer) that begins
  // with it, the completed part selected, and takes that person's code;
  // Backspace clears the name and the code.
  connect(nmpessoa_, &QLineEdit::textEdited, this, [this](const QString& texto) {
    ui::view::acao(this, [this, texto] {
      // The person is a customer for a revenue and a supplier otherwise. The same word also forms
      // the field name passed on, such as "edtnmcliente".
      const std::string tabela = c_.tipo == "duplicata" ? "cliente" : "fornecedor";
      const QString maiusculo = texto.toUpper();
      const auto c = ui::TFrm::PreencherNomeListView(maiusculo.toStdString(), "edtnm" + tabela, tabela);
      if (!c) {
        // No name matches, so the text is just put in upper case. textEdited is not emitted by
        // setText, so this does not call the handler again.
        if (maiusculo != texto) nmpessoa_->setText(maiusculo);
        return;
      }
      // While further letters still lead to the same person, the code is left alone, so the
      // person's rule and default accounts are not applied again for each letter.
      if (c->codigo != std::to_string(c_.cdpessoa)) {
        pessoa_->setText(QString::fromStdString(c->codigo));
        definirPessoa(core::parseInt64(c->codigo));
      }
      const QString nome = QString::fromStdString(c->texto);
      nmpessoa_->setText(nome);
      // Typing "com" with "COMERCIAL" found gives a selection from position 3 of length 6, so
      // "ERCIAL" is selected and the next key replaces it.
      nmpessoa_->setSelection(static_cast<int>(maiusculo.size()), static_cast<int>(nome.size() - maiusculo.size()));
    });
  });
  // Backspace must not reach the field: it would delete just the selected tail, and the resulting
  // textEdited would complete the same name again. Returning true swallows the key.
  ui::view::registro::aoEvento(nmpessoa_, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Backspace) return false;
    pessoa_->clear();
    nmpessoa_->clear();
    c_.DefinirPessoa(0);
    return true;
  });
  // F11 or the button: the supplier search for an expense, the customer search for a revenue.
  connect(pessoa, &ui::view::EdtCodigo::pesquisar, this, [this] {
    ui::view::acao(this, [this] {
      const std::int64_t cd = ui::PesquisarTabela(c_.tipo == "duplicata" ? "cliente" : "fornecedor");
      // Zero means the search ended without a choice, and the current person stays.
      if (cd == 0) return;
      pessoa_->setText(QString::number(cd));
      definirPessoa(cd);
    });
  });
}

// A person set (0 clears it): its name beside the code, then its default chart
// account and cost centre; an unknown code leaves the field selected.
void TfrmdlgDespesa::definirPessoa(std::int64_t codigo) {
  // The name is emptied first, so an unknown code does not keep the previous person's name beside
  // it.
  nmpessoa_->clear();
  try {
    c_.DefinirPessoa(codigo);
  } catch (...) {
    pessoa_->setFocus();
    pessoa_->selectAll();
    throw;
  }
  nmpessoa_->setText(QString::fromStdString(c_.nmpessoa));
  // Clearing the person leaves the chart account and cost centre as they are; they are replaced
  // when a person is set.
  if (codigo != 0) mostrarContas();
}

// The person's default chart account and cost centre, each through its rule.
void TfrmdlgDespesa::mostrarContas() {
  // Copies are taken because the rules below work on the same controller that holds these two
  // fields.
  const std::string plano = c_.nuplconta, centro = c_.nucntcusto;
  plano_->setText(QString::fromStdString(plano));
  centro_->setText(QString::fromStdString(centro));
  nmplano_->clear();
  nmcentro_->clear();
  // A person without a default level skips the rule, leaving both the field and its name empty.
  if (!plano.empty()) {
    c_.AlterarPlanoContas(plano);
    nmplano_->setText(QString::fromStdString(c_.nmplconta));
  }
  if (!centro.empty()) {
    c_.AlterarCentroCusto(centro);
    nmcentro_->setText(QString::fromStdString(c_.nmcntcusto));
  }
}

void TfrmdlgDespesa::abrir(const std::string& tipo, std::int32_t cdconta) {
  // The caption, the person label, the movement list and the visible fields are all asked from the
  // controller below, and they depend on the type given here.
  c_.Abrir(tipo, cdconta);
  setWindowTitle(QString::fromStdString(c_.caption()));
  lblpessoa_->setText(QString::fromStdString(c_.pessoa()));
  mov_->clear();
  mov_->addItem(QString(), 0);
  for (const auto& [cd, nome] : c_.movimentacoes()) mov_->addItem(QString::fromStdString(nome), cd);
  escolherDlg(conta_, c_.cdconta);
  escolherDlg(mov_, c_.cdmovimentacao);
  emissao_->setDate(paraQDateDlg(c_.dtemissao));
  // A date edit ignores an invalid date and would keep whatever it showed, so an empty due date
  // falls back to the issue date. The settlement date below is treated the same way.
  vencimento_->setDate(paraQDateDlg(c_.dtvencimento.isEmpty() ? c_.dtemissao : c_.dtvencimento));
  baixa_->setDate(paraQDateDlg(c_.dtbaixa.isEmpty() ? c_.dtemissao : c_.dtbaixa));
  QFormLayout* f = form_;
  // The label is a separate widget from the row, so both are switched together; otherwise a
  // caption would stand beside an empty space.
  for (auto [linha, visivel] : {std::pair{linhaPlano_, c_.planoContasVisivel()}, std::pair{linhaCentro_, c_.centroCustoVisivel()}}) {
    linha->setVisible(visivel);
    if (f)
      if (QWidget* r = f->labelForField(linha)) r->setVisible(visivel);
  }
  numero_->setVisible(c_.chequeVisivel());
  numero_->setEnabled(c_.chequeHabilitado());
}

// Copies the widgets into the controller. The chart account and cost centre are left out: they
// arrive through their own rules, which check the level and find the name.
void TfrmdlgDespesa::ler() {
  c_.cdconta = codigoDlg(conta_);
  c_.cdmovimentacao = codigoDlg(mov_);
  const std::string p = core::trimBlanks(pessoa_->text().toStdString());
  c_.cdpessoa = p.empty() ? 0 : core::parseInt64(p);
  c_.dtemissao = deQDateDlg(emissao_->date());
  c_.dtvencimento = deQDateDlg(vencimento_->date());
  c_.dtbaixa = deQDateDlg(baixa_->date());
  // The same fallback as in abrir: without a due or settlement date, the issue date is used.
  if (c_.dtvencimento.isEmpty()) c_.dtvencimento = c_.dtemissao;
  if (c_.dtbaixa.isEmpty()) c_.dtbaixa = c_.dtemissao;
  c_.valor = valorDigitado(valor_->text());
  c_.numovbancario = numero_->text().toStdString();
  c_.dshistorico = historico_->text().toStdString();
  c_.dsobservacao = observacao_->toPlainText().toStdString();
}

void TfrmdlgDespesa::btnokClick() {
  ler();
  // Opened on statement lines, the dialog hands the whole list to the controller's GerarExtrato
  // and does not call Confirmar or Gravar here.
  if (!extratos_.empty()) {
    c_.GerarExtrato(extratos_);
    accept();
    return;
  }
  c_.Confirmar();
  c_.Gravar();
  accept();
}

bool TfrmdlgDespesa::Gerar_Movimentacao(const std::string& tipo, std::int32_t cdconta) {
  TfrmdlgDespesa d;
  d.abrir(tipo, cdconta);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

bool TfrmdlgDespesa::GerarExtrato(std::int32_t cdconta, const std::vector<std::int32_t>& extratos) {
  // Without statement lines no dialog is opened, and the answer is the same as for a cancelled
  // one.
  if (extratos.empty()) return false;
  TfrmdlgDespesa d;
  d.abrir("autpagto", cdconta);
  // Set after abrir. A list that is not empty is what sends btnokClick and the link button down
  // the statement path.
  d.extratos_ = extratos;
  d.conta_->setEnabled(false);
  // A single line supplies the dates, amount, number and history, and its dates and amount are
  // then locked. With several lines there is no single value to show, so those fields are hidden
  // instead.
  if (extratos.size() == 1) {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // The line's own note is preferred, and its category name is used when the note is null. The
    // left join keeps lines that have no category.
    db::Statement s(tr, "select e.dtemissao, e.vlextrato, e.nuextrato, coalesce(e.dsobservacao, c.nmcatextrato) from "
                        "extrato e left join catextrato c on c.cdempresa=e.cdempresa and c.cdcatextrato=e.cdcatextrato "
                        "where e.cdempresa=:e and e.cdextrato=:x");
    s.setAll({{"e", session().cdempresa()}, {"x", extratos.front()}});
    s.execute();
    if (s.fetch()) {
      if (!s.isNull(0))
        for (QDateEdit* e : {d.emissao_, d.vencimento_, d.baixa_}) e->setDate(paraQDateDlg(std::get<core::Date>(s.value(0))));
      // The amount is shown without its sign: a line of -150.00 appears as 150.00.
      Currency v = s.isNull(1) ? Currency() : std::get<Currency>(s.value(1));
      d.valor_->setText(dinheiroDlg(v < Currency() ? -v : v));
      d.numero_->setText(QString::fromStdString(s.isNull(2) ? std::string() : core::trimRight(s.asString(2))));
      d.historico_->setText(QString::fromStdString(s.isNull(3) ? std::string() : core::trimRight(s.asString(3))));
    }
    s.closeCursor();
    tr.commit();
    for (QWidget* w : std::initializer_list<QWidget*>{d.emissao_, d.vencimento_, d.baixa_, d.valor_}) w->setEnabled(false);
  } else {
    // Hidden fields are still read by ler(); hiding affects the display alone, and each label goes
    // with its field.
    QFormLayout* f = d.form_;
    for (QWidget* w : std::initializer_list<QWidget*>{d.emissao_, d.vencimento_, d.baixa_, d.valor_, d.numero_,
                                                      d.historico_, d.observacao_}) {
      w->hide();
      if (f)
        if (QWidget* r = f->labelForField(w)) r->hide();
    }
  }
  d.link_->show();
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

// ---------------------------------------------------------------- bank move

namespace {

// Describes one column of the settlements grid. The pointer to a TBaixa member lets one table
// drive the dataset fields, the grid columns, the validation and the filling of rows, so a column
// is added in a single place.
struct ColunaMovBaixa {
  const char* campo;
  const char* titulo;
  Currency TBaixa::*valor;  // null: a text of the row
};
// The order matters: the dataset fields are defined in this order and atualizarGrade appends the
// row values in it, so the two must not drift apart.
const ColunaMovBaixa kColunasMovBaixa[] = {
    {"nubaixa", "Documento", nullptr},
    {"rzsocialautpagto", "Fornecedor", nullptr},
    {"rzsocialduplicata", "Cliente", nullptr},
    {"vlbaixa", "Baixa", &TBaixa::vlbaixa},
    {"vlmulta", "Multa", &TBaixa::vlmulta},
    {"vljuro", "Juro", &TBaixa::vljuro},
    {"vltaxa", "Taxa", &TBaixa::vltaxa},
    {"vldesconto", "Desconto", &TBaixa::vldesconto},
    {"vlabatimento", "Abatimento", &TBaixa::vlabatimento},
    {"vldevolucao", "Devolução", &TBaixa::vldevolucao},
    {"vltarifa", "Tarifa", &TBaixa::vltarifa},
    {"vljurosantecipacao", "Juros Antecipação", &TBaixa::vljurosantecipacao},
    {"vlliquido", "Líquido", &TBaixa::vlliquido},
};

}  // namespace

// Builds the widgets, then the dataset, then the grid that works on it, and connects the edit
// handlers last. The dataset must exist before the grid, and the combos are filled before their
// signals are connected.
Tfrmmovbancario::Tfrmmovbancario(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmmovbancario"));
  setWindowTitle(QStringLiteral("Movimento Bancário"));
  resize(960, 600);
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  auto novoEdit = [this](const char* nome, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromUtf8(nome));
    // A size of 0 means no limit, as for the amount.
    if (tamanho > 0) e->setMaxLength(tamanho);
    return e;
  };
  conta_ = new QComboBox(this);
  conta_->setObjectName(QStringLiteral("cbxcdconta"));
  mov_ = new QComboBox(this);
  mov_->setObjectName(QStringLiteral("cbxcdmovimentacao"));
  data_ = new QDateEdit(this);
  data_->setObjectName(QStringLiteral("edtdtemissao"));
  data_->setCalendarPopup(true);
  valor_ = novoEdit("edtvllancamento", 0);
  numero_ = novoEdit("edtnumovbancario", 10);
  nominal_ = novoEdit("edtdsnominal", 100);
  historico_ = novoEdit("edtdshistorico", 255);
  nuplconta_ = novoEdit("edtnuplconta", 100);
  documento_ = novoEdit("edtdocumento", 15);
  platform::widgets::keepUpperCase(numero_);
  platform::widgets::keepUpperCase(historico_);
  lblnumero_ = new QLabel(QStringLiteral("Número"), this);
  lblnominal_ = new QLabel(QStringLiteral("Nominal"), this);
  lblhistorico_ = new QLabel(QStringLiteral("Histórico"), this);
  lblplconta_ = new QLabel(QStringLiteral("Plano Contas"), this);
  nmplconta_ = new QLabel(this);
  nmplconta_->setObjectName(QStringLiteral("lblnmplconta"));
  btnplconta_ = new QPushButton(QStringLiteral("..."), this);
  btnplconta_->setObjectName(QStringLiteral("btnnuplconta"));
  btnplconta_->setMaximumWidth(32);
  conciliado_ = new QCheckBox(QStringLiteral("Conciliado"), this);
  conciliado_->setObjectName(QStringLiteral("ckbboconciliado"));
  g->addWidget(new QLabel(QStringLiteral("Conta"), this), 0, 0);
  g->addWidget(conta_, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 2);
  g->addWidget(data_, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("Movimentação"), this), 1, 0);
  g->addWidget(mov_, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Valor"), this), 1, 2);
  g->addWidget(valor_, 1, 3);
  g->addWidget(lblnumero_, 2, 0);
  g->addWidget(numero_, 2, 1);
  g->addWidget(conciliado_, 2, 3);
  g->addWidget(lblnominal_, 3, 0);
  g->addWidget(nominal_, 3, 1, 1, 3);
  g->addWidget(lblhistorico_, 4, 0);
  g->addWidget(historico_, 4, 1, 1, 3);
  {
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(nuplconta_);
    linha->addWidget(btnplconta_);
    linha->addWidget(nmplconta_, 1);
    g->addWidget(lblplconta_, 5, 0);
    g->addLayout(linha, 5, 1, 1, 3);
  }
  g->setColumnStretch(1, 1);
  raiz->addLayout(g);

  gbxobservacao_ = new QGroupBox(QStringLiteral("Observação"), this);
  gbxobservacao_->setObjectName(QStringLiteral("gbxobservacao"));
  observacao_ = new QPlainTextEdit(gbxobservacao_);
  observacao_->setObjectName(QStringLiteral("memdsobservacao"));
  observacao_->setMaximumHeight(60);
  (new QVBoxLayout(gbxobservacao_))->addWidget(observacao_);
  raiz->addWidget(gbxobservacao_);

  // The statement line the move is made from.
  gbxextrato_ = new QGroupBox(QStringLiteral("Extrato"), this);
  gbxextrato_->setObjectName(QStringLiteral("gbxextrato"));
  {
    auto* l = new QHBoxLayout(gbxextrato_);
    extrato_ = new QLabel(gbxextrato_);
    extrato_->setObjectName(QStringLiteral("lblextrato"));
    diferenca_ = new QLabel(gbxextrato_);
    diferenca_->setObjectName(QStringLiteral("lbldiferenca"));
    link_ = new QPushButton(QStringLiteral("Link"), gbxextrato_);
    link_->setObjectName(QStringLiteral("btnlink"));
    nmcatextrato_ = new QLabel(gbxextrato_);
    nmcatextrato_->setObjectName(QStringLiteral("lblnmcatextrato"));
    l->addWidget(extrato_, 1);
    l->addWidget(diferenca_);
    l->addWidget(link_);
    l->addWidget(nmcatextrato_);
  }
  raiz->addWidget(gbxextrato_);

  // The titles are typed by number or chosen in their search, several at once.
  btndocumento_ = new QPushButton(QStringLiteral("..."), this);
  btndocumento_->setObjectName(QStringLiteral("btndocumento"));
  btndocumento_->setMaximumWidth(32);
  {
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(QStringLiteral("Documento"), this);
    rotulo->setObjectName(QStringLiteral("lbldocumento"));
    linha->addWidget(rotulo);
    linha->addWidget(documento_);
    linha->addWidget(btndocumento_);
    linha->addStretch();
    raiz->addLayout(linha);
  }
  mtb_ = std::make_unique<db::Dataset>();
  mtb_->name = "qrybaixa";
  {
    std::vector<db::FieldDef> defs;
    for (const ColunaMovBaixa& c : kColunasMovBaixa) {
      db::FieldDef d = c.valor ? db::FieldDef::numeric(c.campo, 2) : db::FieldDef::text(c.campo, 100);
      d.displayName = c.titulo;
      defs.push_back(d);
    }
    mtb_->defineFields(defs);
  }
  mtb_->open();
  grade_ = new widgets::DataGrid(*mtb_, this);
  grade_->setObjectName(QStringLiteral("grdbaixa"));
  {
    std::vector<widgets::Column> cols;
    for (const ColunaMovBaixa& c : kColunasMovBaixa) {
      widgets::Column col;
      col.field = c.campo;
      col.caption = c.titulo;
      const std::string campo = c.campo;
      // The net amount is read-only because the controller works it out from the other amounts.
      // The document column is read-only too but can still take the focus, unlike the two name
      // columns.
      col.readOnly = !c.valor || campo == "vlliquido";
      col.focusable = campo != "vlliquido" && campo != "rzsocialautpagto" && campo != "rzsocialduplicata";
      if (c.valor) {
        col.mask = "###,###,##0.00";
        col.editor = widgets::Editor::Currency;
        col.footer = widgets::Summary::Sum;
        col.width = 74;
      } else {
        col.width = campo == "nubaixa" ? 90 : 140;
      }
      cols.push_back(col);
    }
    grade_->setColumns(cols);
  }
  grade_->setFooterVisible(true);
  grade_->setInteraction(&session().interaction());
  // Static, because the grid keeps a pointer to it: the store outlives each dialog and is shared
  // by all of them. The key separates the layouts by user.
  static ui::TControllerCxGrid layouts;
  grade_->setLayoutStore(&layouts, widgets::LayoutKey{session().cdusuario(), "frmmovbancario", "tbvbaixa"});
  // Comes after setColumns, so that there are columns for the saved layout to act on.
  grade_->restoreLayout();
  // Rows come from the titles, never from the grid itself.
  mtb_->beforeInsert = [](db::Dataset&) { throw core::Abort(); };
  for (const ColunaMovBaixa& c : kColunasMovBaixa) {
    // The text columns and the net amount take no typed value, so they get no validation.
    if (!c.valor || std::string(c.campo) == "vlliquido") continue;
    // The member pointer and the field name are copied into the handler, so one lambda serves all
    // the amount columns.
    Currency TBaixa::*coluna = c.valor;
    const std::string campo = c.campo;
    mtb_->onValidate(c.campo, [this, coluna, campo](db::Field& f) {
      // The handler writes to the row itself, and atualizar() refills the rows; neither is input
      // from the user, and both run with the flag set.
      if (atualizando_) return;
      // recNo counts from 1 and c_.baixas from 0: record 3 is index 2. The rows must therefore
      // stay in the same order as c_.baixas.
      const auto linha = static_cast<std::size_t>(mtb_->recNo() - 1);
      std::string recusa;
      try {
        // A cell that was emptied counts as zero.
        c_.AlterarLinha(linha, coluna, f.isNull() ? Currency() : f.asCurrency());
      } catch (const core::ValidationError& e) {
        // The value above the title's balance is brought down to it.
        recusa = e.what();
      }
      // The controller's value is written back, not the typed one, because the rule may have
      // changed it. The net amount is refreshed with it.
      const TBaixa& b = c_.baixas.at(linha);
      atualizando_ = true;
      mtb_->field(campo).setCurrency(b.*coluna);
      mtb_->field("vlliquido").setCurrency(b.vlliquido);
      atualizando_ = false;
      // Only the fields around the grid are refreshed. atualizar() would rebuild the rows and
      // cancel the edit that is being validated.
      atualizarCampos();
      // The message waits until the row and the totals show the accepted value, so the user reads
      // it beside the corrected figures.
      if (!recusa.empty()) session().interaction().error(recusa);
    });
  }
  raiz->addWidget(grade_, 1);
  auto* nav = ui::view::Navegador(*grade_, this, QStringLiteral("navbaixa"));
  navegador_ = nav;
  {
    QAction* excluir = nav->addAction(QStringLiteral("Excluir"));
    excluir->setObjectName(QStringLiteral("navbaixaexcluir"));
    connect(excluir, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        if (mtb_->isEmpty() || c_.somenteLeitura()) return;
        // A pending edit is dropped before the deletion, as it belongs to the row that is going
        // away.
        if (mtb_->editing()) mtb_->cancel();
        c_.ExcluirLinha(static_cast<std::size_t>(mtb_->recNo() - 1));
        atualizar();
      });
    });
  }
  raiz->addWidget(nav);
  ok_ = botoesDlg(this, raiz);
  // The combos are filled before the connections below, so filling them here does not run the
  // account and movement rules.
  encherDlg(conta_, kContasDlg);
  encherMovimentacoes();
  connect(ok_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(mov_, &QComboBox::currentIndexChanged, this, [this] {
    // atualizarCampos also changes the index; with the flag set that is a repaint and not a choice
    // by the user.
    if (atualizando_) return;
    ui::view::acao(this, [this] {
      // The destructor repaints the dialog whether the rule returns or throws, so after a refusal
      // the combo shows the value the controller holds. The account, date and title search
      // handlers use the same device.
      struct Mostrar {
        Tfrmmovbancario* f;
        ~Mostrar() { f->atualizar(); }
      } mostrar{this};
      c_.AlterarMovimentacao(codigoDlg(mov_));
    });
  });
  connect(conta_, &QComboBox::currentIndexChanged, this, [this] {
    if (atualizando_) return;
    ui::view::acao(this, [this] {
      struct Mostrar {
        Tfrmmovbancario* f;
        ~Mostrar() { f->atualizar(); }
      } mostrar{this};
      c_.AlterarConta(codigoDlg(conta_));
    });
  });
  connect(data_, &QDateEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      struct Mostrar {
        Tfrmmovbancario* f;
        ~Mostrar() { f->atualizar(); }
      } mostrar{this};
      c_.AlterarData(deQDateDlg(data_->date()));
    });
  });
  connect(valor_, &QLineEdit::editingFinished, this, [this] {
    // When the controller keeps the amount closed to typing, the text in the field is not sent
    // back to it.
    if (!c_.valorHabilitado()) return;
    ui::view::acao(this, [this] {
      // If the rule throws, atualizar() is not reached and the typed amount stays on screen to be
      // corrected.
      c_.AlterarValor(valorDigitado(valor_->text()));
      atualizar();
    });
  });
  connect(numero_, &QLineEdit::editingFinished, this, [this] {
    if (!numero_->isModified()) return;
    numero_->setModified(false);
    ui::view::acao(this, [this] {
      try {
        c_.AlterarNumero(numero_->text().toStdString());
      } catch (...) {
        // A refused number gets the focus back with its text kept, ready to be corrected.
        numero_->setFocus();
        throw;
      }
    });
  });
  connect(nuplconta_, &QLineEdit::editingFinished, this, [this] {
    if (!nuplconta_->isModified()) return;
    nuplconta_->setModified(false);
    ui::view::acao(this, [this] {
      try {
        c_.AlterarPlanoContas(nuplconta_->text().toStdString());
      } catch (...) {
        nuplconta_->setFocus();
        nmplconta_->clear();
        throw;
      }
      nmplconta_->setText(QString::fromStdString(c_.nmplconta()));
    });
  });
  auto pesquisarPlano = [this] {
    if (c_.somenteLeitura()) return;
    ui::view::acao(this, [this] {
      // Kind 2 for a debit move and 1 otherwise, matching the expense and revenue split above.
      const std::string nivel = ui::view::TfrmLocalizar::Pesquisar("plconta", c_.mov.cdnatureza == "D" ? 2 : 1);
      if (nivel.empty()) return;
      nuplconta_->setText(QString::fromStdString(nivel));
      c_.AlterarPlanoContas(nivel);
      nmplconta_->setText(QString::fromStdString(c_.nmplconta()));
    });
  };
  connect(btnplconta_, &QPushButton::clicked, this, pesquisarPlano);
  {
    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), nuplconta_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(f11, &QShortcut::activated, this, pesquisarPlano);
  }
  connect(conciliado_, &QCheckBox::toggled, this, [this](bool v) {
    // toggled also fires when atualizarCampos sets the box from the controller, so the flag keeps
    // that from counting as a change.
    if (!atualizando_) c_.AlterarConciliado(v);
  });
  connect(link_, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      // The history normally reaches the controller when OK is pressed. It is copied early here so
      // that CriarLink works with the text on screen.
      c_.mov.dshistorico = historico_->text().toStdString();
      c_.CriarLink();
      atualizar();
    });
  });
  connect(btndocumento_, &QPushButton::clicked, this, [this] {
    if (c_.somenteLeitura()) return;
    ui::view::acao(this, [this] {
      // Each title is reduced to its code and number, so customer titles and supplier titles go
      // through the same AdicionarTitulos call.
      std::vector<std::pair<std::int64_t, std::string>> titulos;
      if (c_.receber())
        for (const auto& l : ui::view::LocalizarDuplicatasLista("1")) titulos.emplace_back(l.cdduplicata, l.nuduplicata);
      else
        for (const auto& l : ui::view::LocalizarAutPagtoLista("1")) titulos.emplace_back(l.cdautpagto, l.nuautpagto);
      // The rows added before a refusal stay on screen.
      struct Mostrar {
        Tfrmmovbancario* f;
        ~Mostrar() { f->atualizar(); }
      } mostrar{this};
      c_.AdicionarTitulos(titulos);
    });
  });
  connect(documento_, &QLineEdit::returnPressed, this, [this] {
    ui::view::acao(this, [this] {
      // The field is emptied after the title was accepted; a refused number stays there to be
      // corrected.
      c_.AdicionarDocumento(documento_->text().toStdString());
      documento_->clear();
      atualizar();
    });
  });
}

// Members are destroyed before QWidget deletes the child widgets, so without the explicit delete
// mtb_ would be gone while the grid still refers to it.
Tfrmmovbancario::~Tfrmmovbancario() {
  // The grid goes before the rows it shows.
  delete grade_;
  grade_ = nullptr;
}

// Refills the movement list when its query has changed. atualizar() calls this each time, and
// comparing the SQL text avoids running the same query again.
void Tfrmmovbancario::encherMovimentacoes() {
  const std::string sql = c_.sqlMovimentacoes();
  if (sql == sqlMovimentacoes_) return;
  sqlMovimentacoes_ = sql;
  // The earlier value is put back at the end, so this can be called both inside and outside a
  // guarded section. The guard is needed because refilling changes the combo's index.
  const bool antes = atualizando_;
  atualizando_ = true;
  encherDlg(mov_, sql);
  escolherDlg(mov_, c_.mov.cdmovimentacao);
  atualizando_ = antes;
}

// Opens the controller and then shows its move. The constructor filled the movement list before
// the type was known, so the list is checked again here.
void Tfrmmovbancario::abrir(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo, const std::string& stcaixa) {
  c_.Gerar_movimento(tipo, cdconta, codigo, stcaixa);
  if (tipo == "editar" || tipo == "visualizar")
    setWindowTitle(QStringLiteral("Movimento Bancário %1").arg(codigo));
  encherMovimentacoes();
  // The number, nominal, history and note are written to the screen here and not in
  // atualizarCampos, so text the user has typed but not yet saved survives each refresh.
  numero_->setText(QString::fromStdString(c_.mov.numovbancario));
  nominal_->setText(QString::fromStdString(c_.mov.dsnominal));
  historico_->setText(QString::fromStdString(c_.mov.dshistorico));
  observacao_->setPlainText(QString::fromStdString(c_.mov.dsobservacao));
  nuplconta_->setText(QString::fromStdString(c_.mov.nuplconta));
  gbxextrato_->setVisible(tipo == "extrato");
  ok_->setVisible(tipo != "visualizar");
  atualizar();
}

// Repaints the fields around the grid from the controller. It leaves the rows alone, so the cell
// validation can call it in the middle of an edit.
void Tfrmmovbancario::atualizarCampos() {
  // Saved and restored rather than reset to false, so that a caller's own guard still holds
  // afterwards.
  const bool antes = atualizando_;
  atualizando_ = true;
  escolherDlg(conta_, c_.mov.cdconta);
  escolherDlg(mov_, c_.mov.cdmovimentacao);
  data_->setDate(paraQDateDlg(c_.mov.dtemissao));
  valor_->setText(dinheiroDlg(c_.mov.vllancamento));
  const bool leitura = c_.somenteLeitura();
  valor_->setEnabled(c_.valorHabilitado());
  for (QWidget* w : std::initializer_list<QWidget*>{lblnumero_, numero_, lblnominal_, nominal_})
    w->setVisible(c_.numeroVisivel());
  lblhistorico_->setVisible(c_.historicoVisivel());
  historico_->setVisible(c_.historicoVisivel());
  gbxobservacao_->setVisible(c_.observacaoVisivel());
  const bool plano = c_.planoContasVisivel();
  for (QWidget* w : std::initializer_list<QWidget*>{lblplconta_, nuplconta_, btnplconta_, nmplconta_}) w->setVisible(plano);
  // Written only when it differs, because setText would move the cursor and clear the modified
  // flag that editingFinished relies on.
  if (nuplconta_->text().toStdString() != c_.mov.nuplconta) nuplconta_->setText(QString::fromStdString(c_.mov.nuplconta));
  nmplconta_->setText(QString::fromStdString(c_.nmplconta()));
  conciliado_->setChecked(c_.mov.boconciliado == "S");
  conciliado_->setEnabled(c_.conciliadoHabilitado());
  const bool grade = c_.gradeVisivel();
  for (QWidget* w : std::initializer_list<QWidget*>{documento_, btndocumento_, grade_, navegador_}) w->setVisible(grade);
  // This label has no member and is found by the object name given in the constructor.
  if (QWidget* r = findChild<QWidget*>(QStringLiteral("lbldocumento"))) r->setVisible(grade);
  // One character per column in table order, '1' for visible: a string starting with "110" shows
  // the document and the supplier and hides the customer. The grid is touched when this pattern
  // changes, not at each refresh.
  std::string visiveis;
  for (const ColunaMovBaixa& c : kColunasMovBaixa) visiveis += c_.colunaVisivel(c.campo) ? '1' : '0';
  if (visiveis != colunasVisiveis_) {
    colunasVisiveis_ = visiveis;
    for (const ColunaMovBaixa& c : kColunasMovBaixa) grade_->setColumnVisible(c.campo, c_.colunaVisivel(c.campo));
  }
  const std::string cor = c_.corExtrato();
  extrato_->setText(QStringLiteral("%1   Valor %2")
                        .arg(QString::fromStdString(c_.descricaoExtrato()), dinheiroDlg(c_.valorExtrato())));
  // "vermelho" gives red and "azul" blue; whatever else the controller answers is shown in green.
  extrato_->setStyleSheet(cor == "vermelho" ? QStringLiteral("color: red")
                          : cor == "azul"   ? QStringLiteral("color: blue")
                                            : QStringLiteral("color: green"));
  const std::string rotulo = c_.rotuloDiferenca();
  const Currency dif = c_.diferenca();
  diferenca_->setVisible(!rotulo.empty());
  // The sign is dropped because the label tells the direction: -25.00 is shown as the label
  // followed by 25.00.
  diferenca_->setText(QStringLiteral("%1 %2").arg(QString::fromStdString(rotulo), dinheiroDlg(dif < Currency() ? -dif : dif)));
  diferenca_->setStyleSheet(rotulo == "Falta" ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
  const bool link = c_.linkVisivel();
  link_->setVisible(link);
  nmcatextrato_->setVisible(link);
  nmcatextrato_->setText(QString::fromStdString(c_.nmcatextrato()));
  // The amount and the "Conciliado" box are not in this list: their own rules have already enabled
  // or disabled them above.
  for (QWidget* w : std::initializer_list<QWidget*>{conta_, mov_, data_, numero_, nominal_, historico_, nuplconta_,
                                                    btnplconta_, observacao_, documento_, btndocumento_})
    w->setEnabled(!leitura);
  grade_->setReadOnly(leitura);
  ok_->setEnabled(c_.okHabilitado());
  atualizando_ = antes;
}

// Rebuilds the rows from c_.baixas, one record per settlement in the same order, which the
// handlers rely on when they turn recNo into an index.
void Tfrmmovbancario::atualizarGrade() {
  // An open edit is cancelled because its row is about to be removed; values already validated are
  // in c_.baixas and come back with the new rows.
  if (mtb_->editing()) mtb_->cancel();
  const int linha = mtb_->recNo();
  mtb_->emptyDataset();
  for (const TBaixa& b : c_.baixas) {
    std::vector<core::Value> v;
    for (const ColunaMovBaixa& c : kColunasMovBaixa) {
      // The name goes into one of two columns. For a row with cdautpagto set, the supplier column
      // compares true with true and takes the name, while the customer column compares false with
      // true and stays null. With cdautpagto 0 the two swap.
      const std::string campo = c.campo;
      if (c.valor)
        v.emplace_back(b.*(c.valor));
      else if (campo == "nubaixa")
        v.emplace_back(b.nubaixa);
      else if ((campo == "rzsocialautpagto") == (b.cdautpagto != 0))
        v.emplace_back(c_.razaoSocial(b));
      else
        v.emplace_back(core::Null{});
    }
    mtb_->appendValues(v);
  }
  // Returns to the former position within the new bounds. If record 5 of 5 was deleted, min(5, 4)
  // gives record 4; a position of 0 is raised to 1. An empty grid has no record to go to.
  if (!mtb_->isEmpty()) mtb_->setRecNo(std::min(std::max(linha, 1), mtb_->recordCount()));
}

// Full repaint: the movement list comes first, so that atualizarCampos finds the current movement
// in it, then the rows, then the fields. It leaves atualizando_ false, so it must not be called
// inside a guarded section.
void Tfrmmovbancario::atualizar() {
  encherMovimentacoes();
  atualizando_ = true;
  atualizarGrade();
  atualizando_ = false;
  atualizarCampos();
}

void Tfrmmovbancario::btnokClick() {
  // Posting completes a cell that is still being edited, so its value is not left out of what gets
  // saved.
  if (mtb_->editing()) mtb_->post();
  // These four texts have no earlier way into the move, apart from the number's rule and the link
  // button's copy of the history. The account, movement, date, amount and chart account were
  // passed on by their own handlers.
  c_.mov.numovbancario = core::upperAscii(numero_->text().toStdString());
  c_.mov.dsnominal = nominal_->text().toStdString();
  c_.mov.dshistorico = historico_->text().toStdString();
  c_.mov.dsobservacao = observacao_->toPlainText().toStdString();
  c_.Confirmar();
  // The dialog closes when Gravar returns true; on false it stays open with everything the user
  // typed.
  if (c_.Gravar()) accept();
}

// The dialog and its controller live for this one call. The caller learns whether the user
// accepted, which for this dialog means that Gravar returned true.
bool Tfrmmovbancario::Gerar_movimento(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo,
                                      const std::string& stcaixa) {
  Tfrmmovbancario d;
  d.abrir(tipo, cdconta, codigo, stcaixa);
  return ui::view::executarDialogo(d) == QDialog::Accepted;
}

}  // namespace orvane::finance::view
