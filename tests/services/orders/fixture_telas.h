// The service-order screens' fixture: a session over a database copy with
// the main data module, a customer, an equipment type with its entry
// question, a service-order type and order 20 of that customer; the dialogs
// the screens open closed at once, unless a test runs them its own way.
#pragma once
#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/model/main.h"
#include "platform/report/engine.h"
#include "services/orders/controller/ordserv.h"
#include "services/orders/model/ordserv.h"
#include "tests/platform/report/reading.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::servicestest {

namespace db = orvane::platform::db;
namespace ui = orvane::ui;
using namespace orvane::services;

// With ORVANE_SCREENSHOT_DIR set, the screen as a 1366×768 picture there.
inline void foto(QWidget& w, const char* nome) {
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  w.resize(1366, 768);
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + nome + ".png");
}

// The dialogs the screens open are closed at once (the check-list left unanswered).
class Fechar : public ui::view::ExecucaoDialogo {
 public:
  int executar(QDialog& d) override {
    ++abertos;
    d.show();
    return QDialog::Rejected;
  }
  int abertos = 0;
};

// The order's reports as the reader sees them: each preview written to a PDF.
class LeitorOrdserv : public orvane::platform::report::Previewer {
 public:
  LeitorOrdserv() : arquivo_(std::filesystem::temp_directory_path() / ("ordserv-" + std::to_string(::getpid()) + ".pdf")) {
    orvane::platform::report::setPreviewer(this);
  }
  ~LeitorOrdserv() override {
    orvane::platform::report::setPreviewer(nullptr);
    std::error_code ec;
    std::filesystem::remove(arquivo_, ec);
  }
  void preview(const orvane::platform::report::Document& d, const orvane::platform::report::PreviewOptions&) override {
    d.writePdf(arquivo_, {});
    texto = orvane::testreport::joinLines(orvane::testreport::lines(orvane::testreport::pdfText(arquivo_)));
    ++vezes;
  }
  std::string texto;
  int vezes = 0;

 private:
  std::filesystem::path arquivo_;
};

class TelasOrdserv : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&fechar);
    exec("update empresa set boordserv='S' where cdempresa=1");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 7, 'OFICINA BETA')");
    exec("insert into tpequipamento (cdempresa, cdtpequipamento, nmtpequipamento) values (1, 1, 'MOTOR')");
    exec("insert into tpequipamentoentrada (cdempresa, cdtpequipamentoentrada, cdtpequipamento, "
         "nmtpequipamentoentrada, boativo, nusequencia) values (1, 1, 1, 'VEIO COM CABO?', 'S', 1)");
    exec("insert into tpordserv (cdempresa, cdtpordserv, nmtpordserv, cdetapa, boativar, boproduto, boobservacao, "
         "boentrada, tpforncliente, bopessoa, boequipamento) values (1, 1, 'BANCADA', 1, 'S', 'S', 'S', 'S', 'C', "
         "'S', 'S')");
    exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdtpordserv, cdetapa, cdstordserv, cdcliente, "
         "cdcondpagto, cdtpcobranca, cdtpag, cdtpequipamento, dtentrada) values (1, 500, 20, 1, 1, 1, 7, 3, 4, 5, 1, "
         "'2027-03-01')");
  }
  void TearDown() override {
    TControllerOrdserv::gerarNotaHook() = {};
    TModelOrdserv::dialogoCheckListHook() = {};
    ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  Fechar fechar;
  orvane::persistence::Tdtmmain dtm;
};


}  // namespace orvane::servicestest
