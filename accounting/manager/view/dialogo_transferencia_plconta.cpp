/*
 * Lets the person choose two accounts by level code and hands back their record codes. Transferir
 * builds the dialog on the stack, presets the origin, runs it and turns the accepted texts into
 * codes. Each editor is known by a suffix, "plcontaorigem" or "plcontadestino", from which its
 * widget names are built; sair and buscar take that suffix. The lookups are confined to the
 * session company. OK follows the two texts, whether typed, preset or picked in a search.
 */
#include "accounting/manager/view/dialogo_transferencia_plconta.h"
#include "platform/widgets/qtext.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "accounting/accounts/model/plconta.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::accounting::view {

namespace {

using orvane::platform::widgets::qs;

// The account of a level code of the session company: its code and nature (0 when none).
std::int64_t codigo(const std::string& nunivel) {
  if (nunivel.empty()) return 0;
  return persistence::TGetSQL::getInt("select cdplconta from plconta where cdempresa=:e and nunivel=:n",
                                      {{"e", persistence::session().cdempresa()}, {"n", nunivel}});
}
int natureza(const std::string& nunivel) {
  // An empty editor gives nature 0 without a query; buscar meets this case while the other account
  // is not filled yet.
  if (nunivel.empty()) return 0;
  return static_cast<int>(persistence::TGetSQL::getInt(
      "select cdnatureza from plconta where cdempresa=:e and nunivel=:n",
      {{"e", persistence::session().cdempresa()}, {"n", nunivel}}));
}
// The reverse of codigo: a preset origin arrives as a record code, and the editor holds level
// codes.
std::string nivel(std::int64_t cdplconta) {
  return persistence::TGetSQL::getStr("select nunivel from plconta where cdempresa=:e and cdplconta=:c",
                                      {{"e", persistence::session().cdempresa()}, {"c", cdplconta}});
}

// F11 runs the editor's search.
class Teclas : public QObject {
 public:
  // The dialog is the parent and so deletes the filter. Only the pointer to the suffix is kept, so
  // the text must outlive the filter; the constructor passes string literals.
  Teclas(Tfrmdlgtransferenciaplconta* d, const char* sufixo) : QObject(d), d_(d), sufixo_(sufixo) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F11) {
      ui::view::acao(d_, [this] { d_->buscar(sufixo_); });
      // True consumes the key, so the editor itself does not see F11.
      return true;
    }
    return false;
  }

 private:
  Tfrmdlgtransferenciaplconta* d_;
  const char* sufixo_;
};

}  // namespace

Tfrmdlgtransferenciaplconta::Tfrmdlgtransferenciaplconta(QWidget* parent) : QDialog(parent) {
  setObjectName("frmdlgtransferenciaplconta");
  setWindowTitle(QString::fromUtf8("Transferência entre Plano de Contas"));
  auto* grade = new QGridLayout(this);
  // Builds one row and stores its editor in the member passed by reference. For "plcontaorigem"
  // the names become "edtnuplcontaorigem", "btnplcontaorigem" and "lblnmplcontaorigem"; buscar
  // finds the label by that name, so the prefixes must stay in step.
  auto linha = [&](int r, const char* titulo, const char* sufixo, QLineEdit*& edt) {
    grade->addWidget(new QLabel(QString::fromUtf8(titulo), this), r, 0);
    edt = new QLineEdit(this);
    edt->setObjectName(QString("edtnu") + sufixo);
    platform::widgets::installFocusColors(edt);
    edt->installEventFilter(new Teclas(this, sufixo));
    // Leaving a changed editor runs its exit step.
    connect(edt, &QLineEdit::editingFinished, this,
            [this, sufixo] { ui::view::acao(this, [this, sufixo] { sair(sufixo); }); });
    grade->addWidget(edt, r, 1);
    auto* btn = new QToolButton(this);
    btn->setObjectName(QString("btn") + sufixo);
    btn->setText("...");
    connect(btn, &QToolButton::clicked, this, [this, sufixo] { ui::view::acao(this, [this, sufixo] { buscar(sufixo); }); });
    grade->addWidget(btn, r, 2);
    auto* lbl = new QLabel(this);
    lbl->setObjectName(QString("lblnm") + sufixo);
    lbl->setStyleSheet("color: blue");
    grade->addWidget(lbl, r, 3);
    // Setting the text from code emits this signal too, so a search result or a preset also
    // updates OK. The lambda reads both editors, so both rows must exist before either text
    // changes.
    connect(edt, &QLineEdit::textChanged, this, [this] {
      btnok_->setEnabled(!edtorigem_->text().isEmpty() && !edtdestino_->text().isEmpty());
    });
  };
  btnok_ = new QPushButton("OK", this);
  btnok_->setObjectName("btnok");
  btnok_->setDefault(true);
  btnok_->setEnabled(false);
  linha(0, "Plano Origem", "plcontaorigem", edtorigem_);
  linha(1, "Plano Destino", "plcontadestino", edtdestino_);
  auto* btncancelar = new QPushButton("Cancelar", this);
  btncancelar->setObjectName("btncancelar");
  grade->addWidget(btnok_, 2, 2);
  grade->addWidget(btncancelar, 2, 3);
  connect(btnok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
  tela_ = std::make_unique<platform::widgets::WidgetSurface>(this);
}

Tfrmdlgtransferenciaplconta::~Tfrmdlgtransferenciaplconta() = default;

void Tfrmdlgtransferenciaplconta::sair(const char* sufixo) {
  ui::TLocalizar::EditLocalizarExit(*tela_, "plconta", sufixo, "nu");
  btnok_->setEnabled(!edtorigem_->text().isEmpty() && !edtdestino_->text().isEmpty());
}

void Tfrmdlgtransferenciaplconta::buscar(const char* sufixo) {
  const bool origem = std::string(sufixo) == "plcontaorigem";
  QLineEdit* edt = origem ? edtorigem_ : edtdestino_;
  QLineEdit* outro = origem ? edtdestino_ : edtorigem_;
  const std::string nunivel = ui::pesquisas().Pesquisar("plconta", natureza(core::trimBlanks(outro->text().toStdString())));
  // An empty result leaves the editor and its name as they were.
  if (nunivel.empty()) return;
  edt->setText(qs(nunivel));
  tela_->setText(std::string("lblnm") + sufixo, TModelPlconta::NomedoNivel(nunivel));
  if (!origem) sair(sufixo);
}

bool Tfrmdlgtransferenciaplconta::Transferir(std::int32_t& acdplcontaorigem, std::int32_t& acdplcontadestino,
                                             QWidget* parent) {
  Tfrmdlgtransferenciaplconta d(parent);
  if (acdplcontaorigem != 0) {
    d.edtorigem_->setText(qs(nivel(acdplcontaorigem)));
    // Setting the text does not emit editingFinished, so the exit step is run by hand for the
    // preset account.
    d.sair("plcontaorigem");
  }
  // Leaves before either argument is written, so a cancelled dialog keeps the caller's codes.
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return false;
  acdplcontaorigem = static_cast<std::int32_t>(codigo(core::trimBlanks(d.edtorigem_->text().toStdString())));
  acdplcontadestino = static_cast<std::int32_t>(codigo(core::trimBlanks(d.edtdestino_->text().toStdString())));
  return true;
}

}  // namespace orvane::accounting::view
