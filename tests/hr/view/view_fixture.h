#pragma once
// The fixture of the HR screen tests: a session on a copy of the template
// with the main data module's lookup lists, a shift 08:00-12:00/13:00-18:00
// on weekdays and an employee admitted on 10/01/2026 who follows it.
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "hr/timeclock/view/formularios.h"
#include "persistence/model/main.h"
#include "tests/ui/fixture.h"
#include "ui/search/view/localizar_base.h"

namespace hrtest {

namespace db = orvane::platform::db;

// With ORVANE_SCREENSHOT_DIR set, the screens are saved there as pictures.
[[maybe_unused]] inline void foto(QWidget& w, const char* nome) {
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  w.resize(1366, 700);
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + nome + ".png");
}

class TelasRh : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    script(
        "INSERT INTO turno (cdempresa, cdturno, nmturno) VALUES (1, 1, 'COMERCIAL');"
        "INSERT INTO itturno (cdempresa, cditturno, cdturno, cddia, hrinicio1, hrtermino1, hrinicio2, hrtermino2) "
        "  SELECT 1, d.cddia, 1, d.cddia, '08:00', '12:00', '13:00', '18:00' FROM dia d WHERE d.cddia BETWEEN 2 AND 6;"
        "INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario, dtadmissao, cdturno, cdstfuncionario) "
        "  VALUES (1, 7, 'ANA PONTO', '2026-01-10', 1, 1);"
        "INSERT INTO funcionario (cdempresa, cdfuncionario, nmfuncionario, dtadmissao, cdstfuncionario) "
        "  VALUES (1, 8, 'SEM TURNO', '2020-01-01', 1);");
    dtm = std::make_unique<orvane::persistence::Tdtmmain>();
    dtm->confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(dtm.get());
  }
  void TearDown() override {
    orvane::ui::view::TfrmLocalizarBase::DescartarInstancias();
    orvane::persistence::setDtmmain(nullptr);
    dtm.reset();
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  std::unique_ptr<orvane::persistence::Tdtmmain> dtm;
};

}  // namespace hrtest
