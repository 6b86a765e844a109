#pragma once
// The stock screens offscreen: the requisition session with the logged-in
// user read (the forms apply its rights), and dialogs run by the test's steps
// one showing after the other.
#include <QDialog>

#include <deque>
#include <functional>

#include "tests/stock/requisitions/requisicao_fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::stock::teste {

// Each showing of a dialog takes the next step, which plays the person and
// closes the dialog (accept, reject or a button); without a step the dialog
// is cancelled.
class Passos : public ui::view::ExecucaoDialogo {
 public:
  std::deque<std::function<void(QDialog&)>> passos;
  int mostrados = 0;
  int executar(QDialog& d) override {
    ++mostrados;
    d.setResult(QDialog::Rejected);
    d.show();
    if (passos.empty()) {
      d.reject();
    } else {
      auto p = std::move(passos.front());
      passos.pop_front();
      p(d);
    }
    d.hide();
    return d.result();
  }
};

class TelaEstoque : public RequisicaoFixture {
 protected:
  void SetUp() override {
    RequisicaoFixture::SetUp();
    ASSERT_TRUE(sessao->usuario.Select(std::int64_t{1}));
    sessao->empresa.bocntcusto = "N";
    ui::view::setExecucaoDialogo(&passos);
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    RequisicaoFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }

  Passos passos;
};

}  // namespace orvane::stock::teste
