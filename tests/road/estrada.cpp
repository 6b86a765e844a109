#include "tests/road/estrada.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "tests/support/testkit.h"

namespace orvane::roadtest {

std::filesystem::path diaDeixado() {
  return testkit::testDir() / (testkit::useServer() ? "road-day-server.fdb" : "road-day.fdb");
}

int Roteiro::executar(QDialog& d) {
  d.setResult(QDialog::Rejected);
  d.show();
  QCoreApplication::processEvents();
  vistos.push_back(d.windowTitle().toStdString());
  if (passos.empty()) return QDialog::Rejected;
  auto p = std::move(passos.front());
  passos.pop_front();
  const int r = p(d);
  d.hide();
  return r;
}

void Previas::preview(const platform::report::Document& d, const platform::report::PreviewOptions&) {
  paginas.push_back(d.pageCount());
}

std::string texto(const std::string& sql, const platform::db::Params& p) {
  return core::trimRight(persistence::TGetSQL::getStr(sql, p));
}
std::int64_t numero(const std::string& sql, const platform::db::Params& p) {
  return persistence::TGetSQL::getInt(sql, p);
}
core::Currency valor(const std::string& sql, const platform::db::Params& p) {
  return persistence::TGetSQL::getCurr(sql, p);
}

void acionar(QWidget& w, const char* nome) {
  QAction* a = w.findChild<QAction*>(nome);
  ASSERT_NE(a, nullptr) << nome;
  ASSERT_TRUE(a->isEnabled()) << nome << " is disabled";
  a->trigger();
  QCoreApplication::processEvents();
}

std::string digitar(platform::db::Dataset& q, const std::vector<std::pair<const char*, std::string>>& valores) {
  for (const auto& [campo, v] : valores) {
    try {
      q.field(campo).setAsString(v);
    } catch (const std::exception& e) {
      return std::string(campo) + ": " + e.what();
    }
  }
  return {};
}

}  // namespace orvane::roadtest
