#pragma once
// The fixture of the customer and supplier form tests: a session over a copy
// of the template database with a customer status and a municipality, dialogs
// driven by the test's own steps.
#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "database/schema.h"
#include "ui/search/view/localizar_cliente.h"
#include "persistence/model/main.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"

// Named, not file-local: the test fixtures of the including files derive from these.
namespace masterdata_view_fixture {

namespace db = orvane::platform::db;
namespace mv = orvane::masterdata::view;

// With ORVANE_SCREENSHOT_DIR set (tests/masterdata/view_screenshots.sh), the
// road's screens are saved there as pictures.
[[maybe_unused]] inline void foto(QWidget& w, const char* nome) {
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + nome + ".png");
}

// Runs a dialog without a modal loop: the test's steps drive it, then it
// closes with the result the steps chose.
class Roteiro : public orvane::ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class FormulariosPessoa : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    orvane::ui::setPesquisas(nullptr);
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo, boalterar, boexcluir) "
         "values (1, 1, 'ATIVO', 'S', 'S', 'S')");
    script("UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (35, 'SAO PAULO', 'SP', 18, 0) "
           "MATCHING (cduf);"
           "UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3550308, 35, 'SAO PAULO') "
           "MATCHING (cdmunicipio);");
    orvane::ui::view::setExecucaoDialogo(&roteiro);
  }
  // Stores again the definition of a report the program ships (a test removed it to
  // see the print form without it).
  void restaurarDefinicao(int cd) {
    for (const auto& r : orvane::database::shippedReports())
      if (r.code == cd)
        exec("insert into report (cdreport, nmreport, dsrelatorio, dsscript, boimprimirdireto) "
             "values (:c, :n, :r, :t, 'V')",
             {{"c", cd}, {"n", std::string(r.name)}, {"r", std::string(r.query)}, {"t", std::string(r.layout)}});
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::ui::view::TfrmLocalizarPessoa::descartarInstancias();
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  Roteiro roteiro;
};

// The main data module's lookup lists over the test's database, while it lives.
struct ListasPrincipais {
  orvane::persistence::Tdtmmain dtm;
  explicit ListasPrincipais(const std::filesystem::path& file) {
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
  }
  ~ListasPrincipais() {
    orvane::ui::view::TfrmLocalizarPessoa::descartarInstancias();
    orvane::persistence::setDtmmain(nullptr);
  }
};

}  // namespace masterdata_view_fixture

using namespace masterdata_view_fixture;
