#pragma once
// The person at the modal dialogs a test opens: the dialogs run through these
// instead of a modal loop.
#include <QCoreApplication>
#include <QDialog>

#include <functional>

#include "ui/dialogs/view/dialogo.h"

namespace orvane::uitest {

// Each dialog shown is answered by `passos`, which acts on it and returns its
// result (rejected without one); `mostrados` counts the dialogs shown.
class RoteiroDialogo : public ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  int mostrados = 0;
  int executar(QDialog& d) override {
    ++mostrados;
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

// The person acts on each dialog while it is shown (`passo`); the dialog's own
// result, rejected unless the step accepted it, is the answer.
class ConduzirDialogo : public ui::view::ExecucaoDialogo {
 public:
  std::function<void(QDialog&)> passo;
  int executar(QDialog& d) override {
    d.setResult(QDialog::Rejected);
    d.show();
    QCoreApplication::processEvents();
    if (passo) passo(d);
    d.hide();
    return d.result();
  }
};

}  // namespace orvane::uitest
