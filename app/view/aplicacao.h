#pragma once
#include <QApplication>

#include <functional>
#include <memory>

#include "app/classe/conectar.h"
#include "session/classe/sessao.h"

class QTimer;

namespace orvane::persistence {
class Tdtmmain;
}

namespace orvane::app::view {

// How long a hint stays on the screen, unless a widget sets its own time.
inline constexpr int kTempoDicaMs = 20000;

// The application object: an exception that escapes an event handler reaches
// the error handler here instead of ending the program, and hints stay
// visible for kTempoDicaMs.
class OrvaneApplication : public QApplication {
 public:
  OrvaneApplication(int& argc, char** argv);
  void setPerson(core::Interaction* person) { person_ = person; }
  bool notify(QObject* receiver, QEvent* event) override;
  // Ends the run on SIGTERM and SIGINT (blocked by
  // platform::os::TerminationSignals::block before the application was
  // created): the request reaches the event loop, marks the run as ending
  // (solicitarEncerramento) and leaves every event loop, the main one and
  // those of open dialogs (an open question counts as cancelled), until the
  // program is out of them; then the start-up's own end closes the database.
  void encerrarPorSinais();

 private:
  core::Interaction* person_ = nullptr;
};

// The session's idle timer on a Qt timer; its expiry does nothing.
class QtIdleTimer final : public IdleTimer {
 public:
  QtIdleTimer();
  ~QtIdleTimer() override;
  void configure(bool enabled, std::int64_t intervalMs) override;
  void restart() override;
  bool enabled() const override;
  std::int64_t intervalMs() const override;

 private:
  std::unique_ptr<QTimer> timer_;
  bool enabled_ = false;
};

// The login form and the connection-settings dialog of the start-up.
class QtTelasInicio final : public TelasInicio {
 public:
  QtTelasInicio(persistence::Tdtmmain& dtm, core::Interaction& person) : dtm_(dtm), person_(person) {}
  std::int64_t entrar(TSessao& sessao, PreparoLogin& preparo) override;
  std::int64_t login(TSessao& sessao) override;
  bool configurar(TSessao& sessao) override;
  // Work the login form does not need, run while the person types (once the
  // form is filled).
  void enquantoDigita(std::function<void()> trabalho) { enquantoDigita_ = std::move(trabalho); }

 private:
  persistence::Tdtmmain& dtm_;
  core::Interaction& person_;
  std::function<void()> enquantoDigita_;
};

}  // namespace orvane::app::view
