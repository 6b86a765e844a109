/*
 * Asks for the number, series, dates and payment terms of a copy of a stored receipt and has the
 * controller store it. The controller loads the starting values and decides which of due date and
 * terms is shown. OK copies the editors to the controller and checks them, leaving the dialog open
 * on an error; Copiar stores the copy only after the dialog was accepted.
 */
#include "receipts/entries/view/copiar_entrada.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/errors.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/widgets/editors.h"
#include "receipts/entries/controller/copiar_entrada.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::receipts::view {

namespace {
QDate paraQt(core::Date d) {
  if (d.isEmpty()) return {};
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}
core::Date deQt(const QDate& d) { return d.isValid() ? core::Date::fromCivil(d.year(), d.month(), d.day()) : core::Date(); }
}  // namespace

Tfrmcopiarentrada::Tfrmcopiarentrada(std::int32_t acdentrada, QWidget* parent)
    : QDialog(parent), c_(std::make_unique<TControllerCopiarEntrada>(acdentrada)) {
  setObjectName("frmcopiarentrada");
  setWindowTitle(QString::fromUtf8("Copiar Nota de Serviço"));
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  int linha = 0;
  // Adds one label and editor row and returns the label, because the due-date and terms rows must
  // later hide label and editor together.
  auto par = [&](const char* nome, const char* texto, QWidget* w) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setObjectName(nome);
    l->setBuddy(w);
    g->addWidget(l, linha, 0);
    g->addWidget(w, linha, 1);
    platform::widgets::installFocusColors(w);
    ++linha;
    return l;
  };
  edtnuentrada_ = new QLineEdit(this);
  edtnuentrada_->setObjectName("edtnuentrada");
  edtnuentrada_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  par("lblnuentrada", "Nº nota fiscal", edtnuentrada_);
  edtnuserie_ = new QLineEdit(QString::fromStdString(c_->nuserie), this);
  edtnuserie_->setObjectName("edtnuserie");
  par("lblnuserie", "Nº Série", edtnuserie_);
  auto data = [this](const char* nome, core::Date d) {
    auto* e = new QDateEdit(this);
    e->setObjectName(nome);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    if (!d.isEmpty()) e->setDate(paraQt(d));
    return e;
  };
  edtdtemissao_ = data("edtdtemissao", c_->dtemissao);
  par("lbldtemissao", "Emissão", edtdtemissao_);
  edtdtvencimento_ = data("edtdtvencimento", c_->dtvencimento);
  QLabel* lv = par("lbldtvencimento", "Vencimento", edtdtvencimento_);
  cbxcdcondpagto_ = new QComboBox(this);
  cbxcdcondpagto_->setObjectName("cbxcdcondpagto");
  // The blank first entry carries code 0, meaning no payment terms, and is also the fallback when
  // the receipt's terms are not in the list: findData then gives -1, which max raises to position
  // 0.
  cbxcdcondpagto_->addItem(QString(), 0);
  {
    platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement s(tr, "select cdcondpagto, nmcondpagto from condpagto where cdempresa=:e order by nmcondpagto");
    s.setAll({{"e", persistence::session().cdempresa()}});
    s.execute();
    while (s.fetch())
      cbxcdcondpagto_->addItem(QString::fromStdString(s.isNull(1) ? std::string() : s.asString(1)),
                               static_cast<int>(s.asInt64(0)));
    s.closeCursor();
    tr.commit();
  }
  cbxcdcondpagto_->setCurrentIndex(std::max(0, cbxcdcondpagto_->findData(c_->cdcondpagto)));
  QLabel* lc = par("lblcdcondpagto", "Condição de Pagamento", cbxcdcondpagto_);
  edtdtvencimento_->setVisible(c_->vencimentoVisivel);
  lv->setVisible(c_->vencimentoVisivel);
  edtdtvencimento_->setEnabled(c_->vencimentoHabilitado);
  cbxcdcondpagto_->setVisible(c_->condpagtoVisivel);
  lc->setVisible(c_->condpagtoVisivel);
  raiz->addLayout(g);
  // Leaving the issue date lets the controller work out the due date again. An empty result leaves
  // the editor as it was, since a date editor cannot show an empty date.
  connect(edtdtemissao_, &QDateEdit::editingFinished, this, [this] {
    c_->dtemissao = deQt(edtdtemissao_->date());
    c_->SairEmissao();
    if (!c_->dtvencimento.isEmpty()) edtdtvencimento_->setDate(paraQt(c_->dtvencimento));
  });
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName("btncancelar");
  botoes->addWidget(ok);
  botoes->addWidget(cancelar);
  raiz->addLayout(botoes);
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmcopiarentrada::~Tfrmcopiarentrada() = default;

// Runs twice for one copy: before the checks on OK, and again in Copiar once the dialog has
// closed.
void Tfrmcopiarentrada::lerCampos() {
  c_->nuentrada = edtnuentrada_->text().trimmed().toStdString();
  c_->nuserie = edtnuserie_->text().trimmed().toStdString();
  c_->dtemissao = deQt(edtdtemissao_->date());
  // A disabled due date is the controller's own value, so the editor must not overwrite it.
  if (edtdtvencimento_->isEnabled()) c_->dtvencimento = deQt(edtdtvencimento_->date());
  // Once the dialog is closed isVisible() is false even for a combo the user filled in. The
  // controller's flag keeps the chosen terms on that second reading, and terms that were not
  // offered go as 0.
  c_->cdcondpagto = cbxcdcondpagto_->isVisible() || c_->condpagtoVisivel ? cbxcdcondpagto_->currentData().toInt() : 0;
}

// The validation error names its field by the widget's object name, so the editor is found by it
// and focused. Rethrowing skips accept(), which keeps the dialog open with what was typed.
void Tfrmcopiarentrada::btnokClick() {
  lerCampos();
  try {
    c_->Consistir();
  } catch (const core::ValidationError& e) {
    if (auto* w = findChild<QWidget*>(QString::fromStdString(e.field()))) w->setFocus();
    throw;
  }
  accept();
}

std::int32_t Tfrmcopiarentrada::Copiar(std::int32_t acdentrada, QWidget* parent) {
  Tfrmcopiarentrada d(acdentrada, parent);
  if (ui::view::executarDialogo(d) != QDialog::Accepted) return 0;
  d.lerCampos();
  d.copia_ = d.c_->Gravar();
  return d.copia_;
}

}  // namespace orvane::receipts::view
