/*
 * Draws up to three progress bars for nested loops and keeps the window usable enough to repaint
 * while a loop runs. Each bar has its own position and maximum in b_, and avancar moves a bar by
 * one step and redraws its value. The strip's height doubles as state: 22 means only the first bar
 * is in use, and showing the second or third grows it to 43 or 62. The constructor disables the
 * loop's window and the destructor enables it again, so the strip must live as long as the loop.
 */
#include "ui/dialogs/view/progressbar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <cmath>

#include "core/text.h"

namespace orvane::ui::view {

namespace {
// The bars count in thousandths of their maximum, so fractional or very large maxima still fit the
// integer range of QProgressBar.
constexpr int kEscala = 1000;
constexpr int kLargura = 600;
}  // namespace

Tfrmprogressbar::Tfrmprogressbar(QWidget* janela)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmprogressbar"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The bars end at 21, 42 and 62 pixels, within the strip heights of 22, 43 and 62.
  const int topo[3] = {0, 21, 42};
  const int alto[3] = {21, 21, 20};
  for (int i = 0; i < 3; ++i) {
    auto* p = new QProgressBar(this);
    p->setObjectName(QStringLiteral("pgb%1").arg(i + 1));
    p->setRange(0, kEscala);
    p->setValue(0);
    p->setTextVisible(i > 0);
    p->setFormat(QString());
    p->setGeometry(0, topo[i], kLargura, alto[i]);
    p->setVisible(i == 0);
    b_[i].pgb = p;
  }
  // The caption is a child of the first bar, so it hides together with it.
  lbl_ = new QLabel(b_[0].pgb);
  lbl_->setObjectName(QStringLiteral("lbl"));
  QFont f = lbl_->font();
  f.setBold(true);
  f.setPointSize(8);
  lbl_->setFont(f);
  lbl_->setAttribute(Qt::WA_TranslucentBackground);
  lbl_->move(6, 2);
  altura(22);
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());

  janela_ = janela ? janela->window() : QApplication::activeWindow();
  if (janela_ == this) janela_ = nullptr;
  // Only a window that was enabled is disabled and remembered. A second strip opened on the same
  // window finds it disabled and leaves the enabling to the first one.
  if (janela_ && janela_->isEnabled()) {
    janela_->setEnabled(false);
    janelaAtiva_ = true;
  }
}

// janela_ is a QPointer, so it reads as null if the window was destroyed during the loop.
Tfrmprogressbar::~Tfrmprogressbar() {
  if (janelaAtiva_ && janela_) janela_->setEnabled(true);
}

void Tfrmprogressbar::altura(int h) { setFixedSize(kLargura, h); }

void Tfrmprogressbar::processar() {
  // Repaints and timers run. The loop's window is disabled, so a click or key
  // that arrives now is dropped there instead of waiting to run the action
  // again once the loop is over.
  QApplication::processEvents(janelaAtiva_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

// Whole numbers print without decimals, 12.0 as "12". Below 1e15 a double holds whole numbers
// exactly and the cast to 64 bits cannot overflow.
std::string Tfrmprogressbar::numero(double v) {
  if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e15) return core::formatInt(static_cast<std::int64_t>(v));
  return core::formatDouble(v, ',');
}

// Bars are numbered from 1 here and in texto, but from 0 in avancar and registro. A number outside
// 1 to 3 gives null.
QProgressBar* Tfrmprogressbar::pgb(int i) const { return i >= 1 && i <= 3 ? b_[i - 1].pgb : nullptr; }
QString Tfrmprogressbar::legenda() const { return lbl_->text(); }
QString Tfrmprogressbar::texto(int barra) const {
  return barra >= 1 && barra <= 3 ? QString::fromStdString(b_[barra - 1].texto) : QString();
}

// With max 4, the first step gives 1/4 and a bar value of 250. A maximum of zero or less draws an
// empty bar, and a position beyond the maximum draws a full one, though pos itself is not limited.
void Tfrmprogressbar::avancar(int i) {
  Barra& b = b_[i];
  b.pos += 1;
  const double frac = b.max > 0 ? std::clamp(b.pos / b.max, 0.0, 1.0) : 0.0;
  b.pgb->setValue(static_cast<int>(frac * kEscala));
}

double Tfrmprogressbar::max1() const { return b_[0].max; }
double Tfrmprogressbar::max2() const { return b_[1].max; }
double Tfrmprogressbar::max3() const { return b_[2].max; }
double Tfrmprogressbar::progress1() const { return b_[0].pos; }
double Tfrmprogressbar::progress2() const { return b_[1].pos; }
double Tfrmprogressbar::progress3() const { return b_[2].pos; }

// Goes through setProgress1, so it also lets pending events run, which setMax2 and setMax3 do not.
void Tfrmprogressbar::setMax1(double v) {
  b_[0].max = v;
  setProgress1(0);
}
void Tfrmprogressbar::setMax2(double v) {
  b_[1].max = v;
  b_[1].pos = 0;
  b_[1].pgb->setValue(0);
}
void Tfrmprogressbar::setMax3(double v) {
  b_[2].max = v;
  b_[2].pos = 0;
  b_[2].pgb->setValue(0);
}

// avancar adds 1, so the position is set one short: 5 is stored as 4 and then stepped to 5.
void Tfrmprogressbar::setProgress1(double v) {
  b_[0].pos = v - 1;
  avancar(0);
  processar();
}

void Tfrmprogressbar::setProgress2(double v) {
  if (height() == 22) {
    altura(43);
    b_[1].pgb->show();
    fvisible2 = true;
  }
  b_[1].pos = v - 1;
  avancar(1);
}

void Tfrmprogressbar::setProgress3(double v) {
  if (height() != 62) {
    altura(62);
    b_[2].pgb->show();
    fvisible3 = true;
  }
  b_[2].pos = v - 1;
  avancar(2);
}

// Setting this text also counts as one step. At the maximum the full bar is shown by processar
// first and only then returns to zero for the next round.
void Tfrmprogressbar::setTexto1(const std::string& t) {
  b_[0].texto = t;
  lbl_->setText(QString::fromStdString(t));
  lbl_->adjustSize();
  avancar(0);
  processar();
  if (b_[0].pos == b_[0].max) {
    b_[0].pos = 0;
    b_[0].pgb->setValue(0);
  }
}

void Tfrmprogressbar::setTexto2(const std::string& t) {
  b_[1].texto = t;
  b_[1].pgb->setFormat(QString::fromStdString(t));
}

void Tfrmprogressbar::setTexto3(const std::string& t) {
  b_[2].texto = t;
  b_[2].pgb->setFormat(QString::fromStdString(t));
}

void Tfrmprogressbar::setVisible1(bool v) {
  fvisible1 = v;
  b_[0].pgb->setVisible(v);
}

// Hiding returns the height to 22, which is what makes the next setProgress2 or AdicionarRegistro2
// show the bar again.
void Tfrmprogressbar::setVisible2(bool v) {
  fvisible2 = v;
  b_[1].pgb->setVisible(v);
  if (!v) altura(22);
}

void Tfrmprogressbar::setVisible3(bool v) {
  fvisible3 = v;
  b_[2].pgb->setVisible(v);
  if (!v) altura(43);
}

// Position 3 of 10 with the message "Ana" gives "Registro 3 de 10 - Ana"; an empty message leaves
// out the dash.
std::string Tfrmprogressbar::registro(int i, const std::string& mensagem) const {
  std::string s = "Registro " + numero(b_[i].pos) + " de " + numero(b_[i].max);
  if (!mensagem.empty()) s += " - " + mensagem;
  return s;
}

void Tfrmprogressbar::AdicionarRegistro(const std::string& mensagem) {
  avancar(0);
  lbl_->setText(QString::fromStdString(registro(0, mensagem)));
  lbl_->adjustSize();
  processar();
  if (b_[0].pos == b_[0].max) {
    b_[0].pos = 0;
    b_[0].pgb->setValue(0);
  }
}

// Refreshes the caption and the window without moving the position.
void Tfrmprogressbar::AdicionarRegistrosSemAcumular(const std::string& mensagem) {
  lbl_->setText(QString::fromStdString(registro(0, mensagem)));
  lbl_->adjustSize();
  processar();
}

void Tfrmprogressbar::AdicionarRegistro2(const std::string& mensagem) {
  if (height() == 22) {
    altura(43);
    b_[1].pgb->show();
    fvisible2 = true;
  }
  avancar(1);
  setTexto2(registro(1, mensagem));
  processar();
}

void Tfrmprogressbar::AdicionarRegistro3(const std::string& mensagem) {
  if (height() != 62) {
    altura(62);
    b_[2].pgb->show();
    fvisible3 = true;
  }
  avancar(2);
  setTexto3(registro(2, mensagem));
  processar();
}

// Steps the bar without running events or changing the caption, so it suits loops where that work
// would cost too much per step.
void Tfrmprogressbar::AdicionarRegistroSilencioso() {
  avancar(0);
  if (b_[0].pos == b_[0].max) {
    b_[0].pos = 0;
    b_[0].pgb->setValue(0);
  }
}

void Tfrmprogressbar::AdicionarProgresso(const std::string& mensagem) {
  b_[0].texto = mensagem;
  b_[0].pgb->setFormat(QString::fromStdString(mensagem));
  avancar(0);
  processar();
  // The return to zero here comes at 100 steps, not at the bar's own maximum.
  if (b_[0].pos == 100) {
    b_[0].pos = 0;
    b_[0].pgb->setValue(0);
  }
}

}  // namespace orvane::ui::view
