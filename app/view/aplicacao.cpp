/*
 * Connects the start-up and the session to Qt. OrvaneApplication::notify is the path of events to
 * their receivers, so what a handler throws is caught there and passed to ExecutarAcao with the
 * person set by setPerson. A termination signal arrives through a socket notifier and ends the
 * event loops from inside them. QtIdleTimer and QtTelasInicio adapt a QTimer and the start-up
 * forms to the session's interfaces.
 */
#include "app/view/aplicacao.h"

#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "session/classe/erros.h"
#include "session/classe/versao.h"
#include "session/view/dialogos.h"
#include "app/view/login.h"
#include "platform/os/signals.h"

namespace orvane::app::view {

OrvaneApplication::OrvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool OrvaneApplication::notify(QObject* receiver, QEvent* event) {
  // A negative duration is Qt's mark for "none set", so a widget with its own time keeps it. The
  // time is set before the event is dispatched, because handling the event is what shows the hint.
  if (event->type() == QEvent::ToolTip && receiver->isWidgetType()) {
    auto* w = static_cast<QWidget*>(receiver);
    if (w->toolTipDuration() < 0) w->setToolTipDuration(kTempoDicaMs);
  }
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // The exception is kept and thrown again inside ExecutarAcao, so its original type is still
    // there to be told apart.
    std::exception_ptr e = std::current_exception();
    if (person_) ExecutarAcao(*person_, [e] { std::rethrow_exception(e); });
  }
  return false;
}

void OrvaneApplication::encerrarPorSinais() {
  if (platform::os::TerminationSignals::fd() < 0) return;
  auto* aviso = new QSocketNotifier(platform::os::TerminationSignals::fd(), QSocketNotifier::Read, this);
  connect(aviso, &QSocketNotifier::activated, this, [this, aviso] {
    if (platform::os::TerminationSignals::take() == 0) return;
    aviso->setEnabled(false);
    solicitarEncerramento();
    // Leaving the loops once is not enough: the start-up may open another
    // dialog or the main loop on its way out, and each of them ends too.
    auto* saida = new QTimer(this);
    saida->setInterval(50);
    connect(saida, &QTimer::timeout, this, [] { QCoreApplication::exit(0); });
    saida->start();
    QCoreApplication::exit(0);
  });
}

QtIdleTimer::QtIdleTimer() : timer_(std::make_unique<QTimer>()) {}
QtIdleTimer::~QtIdleTimer() = default;

void QtIdleTimer::configure(bool enabled, std::int64_t intervalMs) {
  enabled_ = enabled;
  // QTimer takes an int: 3000000000 ms, for instance, is cut to 2147483647 instead of wrapping to
  // a negative interval.
  timer_->setInterval(static_cast<int>(std::min<std::int64_t>(intervalMs, INT32_MAX)));
  if (enabled)
    timer_->start();
  else
    timer_->stop();
}

void QtIdleTimer::restart() {
  // A timer configured as off stays off, whoever reports activity.
  if (enabled_) timer_->start();
}

bool QtIdleTimer::enabled() const { return enabled_; }
std::int64_t QtIdleTimer::intervalMs() const { return timer_->interval(); }

std::int64_t QtTelasInicio::entrar(TSessao& sessao, PreparoLogin& preparo) {
  return TfrmLogin::Login(sessao, person_, preparo, enquantoDigita_);
}

std::int64_t QtTelasInicio::login(TSessao& sessao) { return TfrmLogin::Login(sessao, person_); }

bool QtTelasInicio::configurar(TSessao& sessao) {
  bool ok = false;
  ExecutarAcao(person_, [&] { ok = TfrmConfiguracao::Configurar(sessao.conexao, dtm_, person_); });
  return ok;
}

}  // namespace orvane::app::view
