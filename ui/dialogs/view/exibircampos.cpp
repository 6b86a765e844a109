/*
 * Lets a person tick fields in a list of captions and returns the names behind the ticked ones.
 * The constructor sorts the captions and stores the names in the same row order, which is what
 * later turns a row back into a name. Typing in the search box completes a caption and Enter ticks
 * it, both through the event filter and completar working on the same box.
 */
#include "ui/dialogs/view/exibircampos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

#include "platform/widgets/editors.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::ui::view {

Tfrmexibircampos::Tfrmexibircampos(std::vector<std::string> nomes, std::vector<std::string> titulos,
                                   const std::vector<std::string>& escolhidos, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmexibircampos"));
  setWindowTitle(QStringLiteral("Exibir Campos"));
  resize(320, 460);
  // Missing captions become empty and surplus ones are dropped, so every index in ordem is valid
  // for both vectors.
  titulos.resize(nomes.size());
  // The captions in ascending (ordinal) order, each name staying with its caption.
  std::vector<std::size_t> ordem(nomes.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  // Indexes are sorted instead of strings, to keep both vectors aligned: captions "Valor", "Data",
  // "Nome" give the order 1, 2, 0. Equal captions keep their given order.
  std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) { return titulos[a] < titulos[b]; });
  auto* raiz = new QVBoxLayout(this);
  edt_ = new QLineEdit(this);
  edt_->setObjectName(QStringLiteral("edtpesquisa"));
  platform::widgets::keepUpperCase(edt_);
  raiz->addWidget(edt_);
  lista_ = new QListWidget(this);
  lista_->setObjectName(QStringLiteral("chklist"));
  raiz->addWidget(lista_, 1);
  for (std::size_t i : ordem) {
    // nomes_[i] must stay the name of list row i; marcados relies on it, so the list must not be
    // reordered afterwards.
    nomes_.push_back(nomes[i]);
    auto* item = new QListWidgetItem(QString::fromStdString(titulos[i]), lista_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    const bool marcado = std::find(escolhidos.begin(), escolhidos.end(), nomes[i]) != escolhidos.end();
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("btnok"));
  cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
  cancel_->setObjectName(QStringLiteral("btncancel"));
  botoes->addWidget(ok_);
  botoes->addWidget(cancel_);
  raiz->addLayout(botoes);
  platform::widgets::installFocusColors(edt_);
  platform::widgets::installFocusColors(lista_);
  edt_->installEventFilter(this);
  // textEdited fires for the person's typing but not for setText, so the completion does not
  // trigger itself.
  connect(edt_, &QLineEdit::textEdited, this, [this](const QString& t) { completar(t); });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmexibircampos::~Tfrmexibircampos() = default;

bool Tfrmexibircampos::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edt_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Noted before the box handles the key; otherwise Backspace over a selected completion would
    // bring it straight back.
    apagando_ = k->key() == Qt::Key_Backspace;
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      marcarDigitado();
      return true;  // Enter ticks; it does not close the dialog
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The first caption starting with the typed text (upper case) completes it,
// the completion selected, and becomes the current item.
void Tfrmexibircampos::completar(const QString& texto) {
  if (apagando_ || texto.isEmpty()) return;
  const QString busca = texto.toUpper();
  for (int i = 0; i < lista_->count(); ++i) {
    const QString titulo = lista_->item(i)->text();
    if (!titulo.toUpper().startsWith(busca)) continue;
    lista_->setCurrentRow(i);
    edt_->setText(titulo.toUpper());
    // Typing "DA" with the caption "Data" gives "DATA" with the last two letters selected, so the
    // next key typed replaces them.
    edt_->setSelection(static_cast<int>(texto.size()), static_cast<int>(titulo.size() - texto.size()));
    return;
  }
}

// Needs the whole caption, ignoring case, and ticks every row that carries it. It never unticks,
// and the box is cleared even without a match.
void Tfrmexibircampos::marcarDigitado() {
  const QString texto = edt_->text().toUpper();
  for (int i = 0; i < lista_->count(); ++i)
    if (lista_->item(i)->text().toUpper() == texto) lista_->item(i)->setCheckState(Qt::Checked);
  edt_->clear();
}

// The names come in the list's caption order, not in the order the caller passed.
std::vector<std::string> Tfrmexibircampos::marcados() const {
  std::vector<std::string> r;
  for (int i = 0; i < lista_->count(); ++i)
    if (lista_->item(i)->checkState() == Qt::Checked) r.push_back(nomes_[static_cast<std::size_t>(i)]);
  return r;
}

// escolhidos is replaced only on OK, possibly by an empty list; on cancel it keeps its content.
bool ExibirCampos(const std::vector<std::string>& nomes, const std::vector<std::string>& titulos,
                  std::vector<std::string>& escolhidos) {
  Tfrmexibircampos d(nomes, titulos, escolhidos);
  if (executarDialogo(d) != QDialog::Accepted) return false;
  escolhidos = d.marcados();
  return true;
}

}  // namespace orvane::ui::view
