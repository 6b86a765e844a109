#pragma once
// The windows a screen opens over itself (ui::view::ExecucaoDialogo), in the
// order they open, each driven by the next of the test's steps while it is
// shown; a window without a step closes at once, unaccepted.
#include <QCoreApplication>
#include <QDialog>

#include <deque>
#include <functional>
#include <utility>

#include "ui/dialogs/view/dialogo.h"

namespace orvane::uitest {

struct JanelasEmPassos : ui::view::ExecucaoDialogo {
  std::deque<std::function<void(QDialog&)>> passos;
  int vistas = 0;
  int executar(QDialog& d) override {
    ++vistas;
    d.setResult(QDialog::Rejected);
    d.show();
    QCoreApplication::processEvents();
    if (!passos.empty()) {
      auto p = std::move(passos.front());
      passos.pop_front();
      p(d);
    }
    d.hide();
    return d.result();
  }
};

}  // namespace orvane::uitest
