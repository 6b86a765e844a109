#pragma once
// The security manager's tests: a session over a copy of the template
// database (user 1, ADMINISTRADOR) and the dialogs run by the test's steps,
// one step per dialog shown, in order.
#include <QDialog>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::securitytest {

// Runs each dialog without a modal loop: the next step drives it and returns
// its result; a dialog without a step is cancelled.
class Roteiro : public ui::view::ExecucaoDialogo {
 public:
  std::deque<std::function<int(QDialog&)>> passos;
  int mostrados = 0;
  int executar(QDialog& d) override {
    ++mostrados;
    d.setResult(0);
    d.show();
    int r = QDialog::Rejected;
    if (!passos.empty()) {
      auto p = std::move(passos.front());
      passos.pop_front();
      r = p(d);
    }
    d.hide();
    return r;
  }
};

class SegurancaFixture : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ui::view::setExecucaoDialogo(&roteiro);
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }
  std::int64_t count(const std::string& sql, const platform::db::Params& p = {}) { return getInt(sql, p); }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  std::vector<std::string> textos() const {
    std::vector<std::string> t;
    for (const auto& m : person.messages()) t.push_back(m.text);
    return t;
  }
  void usuario(int cd, const std::string& login, const std::string& status = "A") {
    exec("insert into usuario (cdusuario, usulogin, nmusuario, usustatus) values (:c, :l, :l, :s)",
         {{"c", cd}, {"l", login}, {"s", status}});
  }
  void grupo(int cd, const std::string& nome) {
    exec("insert into grupos (cdgrupos, nmgrupos) values (:c, :n)", {{"c", cd}, {"n", nome}});
  }

  Roteiro roteiro;
};

}  // namespace orvane::securitytest
