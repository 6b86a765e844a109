/*
 * Stands in for the person at the screens of the road tests. Dialogs and print previews reach the
 * overrides here, which consume a queue of steps or record what was shown, so a test can look at
 * it afterwards. The picture helpers do their work only when a folder is configured, and they
 * share one set of names. Failed checks are reported through GoogleTest, while typed values report
 * a refusal by their returned text.
 */
#include "tests/road/estrada.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <iostream>
#include <set>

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
  // The step leaves the queue before it runs, so a dialog it opens in turn is answered by the next
  // step, not by this one again.
  auto p = std::move(passos.front());
  passos.pop_front();
  const int r = p(d);
  d.hide();
  return r;
}

void Previas::preview(const platform::report::Document& d, const platform::report::PreviewOptions&) {
  paginas.push_back(d.pageCount());
  if (pasta.empty()) return;
  // The count was pushed above, so the first preview is previa-1.pdf.
  const std::filesystem::path f = pasta / ("previa-" + std::to_string(paginas.size()) + ".pdf");
  d.writePdf(f, {});
  arquivos.push_back(f.string());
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

std::filesystem::path pastaDeRetratos() {
  const char* p = std::getenv("ORVANE_ROAD_PICTURES");
  return p && *p ? std::filesystem::path(p) : std::filesystem::path();
}
bool retratoNovo(const std::string& nome) {
  static std::set<std::string> tirados;
  // The name is recorded only when a folder is set; insert gives false for a name already taken,
  // by a window or by a PDF.
  return !pastaDeRetratos().empty() && tirados.insert(nome).second;
}
void retrato(QWidget& w, const std::string& nome) {
  if (!retratoNovo(nome)) return;
  const std::filesystem::path png = pastaDeRetratos() / (nome + ".png");
  std::filesystem::create_directories(png.parent_path());
  QScreen* tela = QGuiApplication::primaryScreen();
  if (tela && !qobject_cast<QDialog*>(&w)) w.setGeometry(tela->availableGeometry());
  w.show();
  w.raise();
  w.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, 5000)) << nome;
  QTest::qWait(400);
  if (!w.grab().save(QString::fromStdString(png.string()), "PNG")) ADD_FAILURE() << "the picture " << png;
  std::cout << "[ road ] picture " << png.string() << "\n";
}
void retratoDoPdf(const std::filesystem::path& pdf, const std::string& nome) {
  if (!retratoNovo(nome)) return;
  const std::filesystem::path png = pastaDeRetratos() / nome;
  std::filesystem::create_directories(png.parent_path());
  // With -singlefile, pdftoppm adds ".png" but no page number, so the name passed has no extension
  // and the check below appends it.
  const std::string comando =
      "pdftoppm -r 80 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + png.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(comando.c_str()), 0) << comando;
  EXPECT_TRUE(std::filesystem::exists(png.string() + ".png")) << "the picture of " << pdf;
  std::cout << "[ road ] picture " << png.string() << ".png\n";
}

void acionar(QWidget& w, const char* nome) {
  QAction* a = w.findChild<QAction*>(nome);
  // A failed ASSERT leaves only this function; the caller goes on.
  ASSERT_NE(a, nullptr) << nome;
  ASSERT_TRUE(a->isEnabled()) << nome << " is disabled";
  a->trigger();
  QCoreApplication::processEvents();
}

std::string digitar(platform::db::Dataset& q, const std::vector<std::pair<const char*, std::string>>& valores) {
  // Fields are set in the order given, and a refusal leaves the earlier ones set and the later
  // ones untouched.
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
