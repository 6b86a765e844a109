// The company's accounting codes form offscreen over a real database copy.
#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "accounting/settings/orm/empresacontabil.h"
#include "accounting/manager/view/gerenciador_gerenciador.h"
#include "accounting/settings/view/empresacontabil.h"
#include "core/errors.h"
#include "masterdata/company/model/empresa.h"
#include "session/view/formularios.h"
#include "platform/db/query.h"
#include "tests/accounting/view_fixture.h"
#include "tests/ui/foto.h"

namespace orvane::accountingtest {
namespace {

using accounting::view::Tfrmempresacontabil;

class FormEmpresaContabil : public TelasContabeis {
 protected:
  static Tfrmempresacontabil& form(QDialog& d) { return dynamic_cast<Tfrmempresacontabil&>(d); }
  static std::string recusa(db::Dataset& q, const std::string& campo, const std::string& valor) {
    try {
      q.field(campo).setString(valor);
    } catch (const core::ValidationError& e) {
      return e.what();
    }
    return {};
  }
};

// Each field takes only an account of its part's nature: an expense account
// for receivable "Juros" is refused, a revenue one accepted with its name;
// "&Cancelar" leaves no row, the first "&OK" creates the company's row.
TEST_F(FormEmpresaContabil, TheFirstOkCreatesTheRowWithAccountsOfTheRightNature) {
  roteiro.passos = [&](QDialog& d) {
    db::Query& q = form(d).qry();
    EXPECT_EQ(q.state(), db::Dataset::State::Insert);
    EXPECT_EQ(recusa(q, "nuplcontaduplicatajuros", "1.02"), "");
    d.findChild<QPushButton*>("btncancelar")->click();
    return d.result();
  };
  EXPECT_FALSE(Tfrmempresacontabil::ExibirEmpresaContabil(1));
  EXPECT_EQ(getInt("select count(*) from empresacontabil"), 0);

  roteiro.passos = [&](QDialog& d) {
    db::Query& q = form(d).qry();
    const std::string r = recusa(q, "nuplcontaduplicatajuros", "2.01");
    EXPECT_NE(r.find("O plano de contas de despesa 2.01 - ALUGUEL"), std::string::npos) << r;
    EXPECT_TRUE(q.field("cdplcontaduplicatajuros").isNull());
    EXPECT_EQ(recusa(q, "nuplcontaduplicatajuros", "1.02"), "");
    EXPECT_EQ(q.field("cdplcontaduplicatajuros").asInteger(), 3);
    EXPECT_EQ(q.field("nmplcontaduplicatajuros").asString(), "JUROS RECEBIDOS");
    orvane::uitest::fotografar(d, "empresacontabil", false);
    // Payable "Juros" takes an expense account; a synthetic one is refused.
    EXPECT_NE(recusa(q, "nuplcontaautpagtojuros", "2"), "");
    EXPECT_EQ(recusa(q, "nuplcontaautpagtojuros", "2.02"), "");
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  EXPECT_TRUE(Tfrmempresacontabil::ExibirEmpresaContabil(1)) << ultima();
  EXPECT_EQ(getStr("select cdplcontaduplicatajuros || ';' || nuplcontaduplicatajuros || ';' || "
                   "cdplcontaautpagtojuros || ';' || nuplcontaautpagtojuros || ';' || cdusuarioi "
                   "from empresacontabil where cdempresa=1"),
            "3;1.02;6;2.02;1");

  // Opened again: the row in edit mode with the names shown, the focused field
  // light yellow; an emptied field
  // clears its account, and OK stores it as not set.
  roteiro.passos = [&](QDialog& d) {
    db::Query& q = form(d).qry();
    EXPECT_EQ(q.state(), db::Dataset::State::Edit);
    auto* nome = d.findChild<QLineEdit*>("edtnmplcontaautpagtojuros");
    EXPECT_TRUE(nome && nome->text() == "ENERGIA");
    // The field that has the focus is light yellow, white again when left.
    if (auto* campo = d.findChild<QLineEdit*>("edtnuplcontaautpagtojuros")) {
      QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
      // As drawn: a style sheet of its own would paint over the form's colours.
      const auto fundo = [campo] {
        const QImage i = campo->grab().toImage();
        return QColor(i.pixel(i.width() * 3 / 5, i.height() / 2));
      };
      QApplication::sendEvent(campo, &entra);
      EXPECT_EQ(fundo(), QColor(255, 255, 147));
      QApplication::sendEvent(campo, &sai);
      EXPECT_EQ(fundo(), QColor(Qt::white));
    } else {
      ADD_FAILURE() << "no account field";
    }
    EXPECT_EQ(recusa(q, "nuplcontaautpagtojuros", ""), "");
    EXPECT_TRUE(q.field("cdplcontaautpagtojuros").isNull());
    EXPECT_TRUE(q.field("nmplcontaautpagtojuros").isNull());
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  EXPECT_TRUE(Tfrmempresacontabil::ExibirEmpresaContabil(1)) << ultima();
  EXPECT_EQ(getInt("select count(*) from empresacontabil where cdplcontaautpagtojuros is null and "
                   "nuplcontaautpagtojuros is null and cdplcontaduplicatajuros=3"),
            1);
}

// The company form's "Contábil" opens the form for the company it shows; OK
// tells the company form to read the session's data again.
TEST_F(FormEmpresaContabil, TheCompanyFormsActionOpensItForItsCompany) {
  accounting::view::registerForms();
  const masterdata::OpcaoEmpresaFn* contabil = masterdata::acaoOpcoesEmpresa("actcontabil");
  ASSERT_NE(contabil, nullptr);
  roteiro.passos = [&](QDialog& d) {
    EXPECT_EQ(form(d).qry().field("cdempresa").asInt64(), 1);
    EXPECT_EQ(d.windowTitle().toStdString(), "Contábil");
    // The eighteen fields and the buttons fit a 1366x768 screen.
    EXPECT_LE(d.sizeHint().height(), 740) << d.sizeHint().height();
    EXPECT_LE(d.sizeHint().width(), 1366);
    if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) d.grab().save(QString::fromUtf8(dir) + "/contabil.png");
    d.findChild<QPushButton*>("btnok")->click();
    return d.result();
  };
  EXPECT_TRUE((*contabil)(1)) << ultima();
  EXPECT_EQ(getInt("select count(*) from empresacontabil where cdempresa=1"), 1);
  orvane::app::view::clearFormRegistrations();
}

// The component accounts the ledger asks for by name: only fine, interest,
// discount, rebate and return, of receivables or payables.
TEST(EmpresaContabil, TheAccountOfAComponentByItsName) {
  accounting::TEmpresaContabil e;
  e.nuplcontaautpagtojuros = "2.02";
  e.nuplcontaduplicatamulta = "1.05";
  e.nuplcontaautpagtotarifa = "1.09";
  EXPECT_EQ(e.tpcontaempresa("juros", "autpagto"), "2.02");
  EXPECT_EQ(e.tpcontaempresa("multa", "duplicata"), "1.05");
  EXPECT_EQ(e.tpcontaempresa("multa", "autpagto"), "");
  EXPECT_EQ(e.tpcontaempresa("tarifa", "autpagto"), "") << "not a component asked by name";
  EXPECT_EQ(e.tpcontaempresa("juros", "cheque"), "");
}

}  // namespace
}  // namespace orvane::accountingtest
