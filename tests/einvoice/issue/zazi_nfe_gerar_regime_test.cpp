// The company's tax-regime type from the company form to the NF-e: the form's
// check of the assessment regime, the ICMS regime the company's invoices take
// and the CRT their XML declares.
#include <QAction>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "session/view/formularios.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/zazi/nfe_gerar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "masterdata/company/view/empresa.h"
#include "masterdata/customers/view/cliente.h"
#include "platform/os/system.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/masterdata/view_fixture.h"

namespace {

namespace einv = orvane::einvoicetest;
using State = db::Dataset::State;

class RegimeTributario : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    pasta = orvane::testkit::testDir() / ("einvoice-regime-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta / "config");
    orvane::platform::os::setConfigDir(pasta / "config");
    einv::prepararEmitente(pasta);
    ASSERT_TRUE(sessao->empresa.CarregarEmpresa(1));
    orvane::invoicing::sessionLists().empresa = &sessao->empresa;
  }
  void TearDown() override {
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    FormulariosPessoa::TearDown();
  }
  std::unique_ptr<mv::TfrmEmpresa> abrir() {
    if (!orvane::app::view::moduleForm("actempresa")) mv::registerForms();
    const auto* r = orvane::app::view::moduleForm("actempresa");
    if (!r) return nullptr;
    auto* f = dynamic_cast<mv::TfrmEmpresa*>(r->criar(nullptr));
    if (f) f->show();
    return std::unique_ptr<mv::TfrmEmpresa>(f);
  }
  // Edits the company, sets the two regimes ("" clears), saves; a refusal's
  // message, page and focused control (the edit then cancelled), all empty when
  // the row was saved.
  struct Recusa {
    std::string mensagem, pagina, foco;
  };
  Recusa salvar(mv::TfrmEmpresa& f, const char* regtrib, const char* regime) {
    person.clear();
    f.paginas()->setCurrentIndex(2);
    f.acao("acteditar")->trigger();
    EXPECT_EQ(f.qry().state(), State::Edit) << ultima();
    for (auto [c, v] : {std::pair{"cdtpregimetributario", regtrib}, {"cdtpregime", regime}}) {
      if (*v) f.qry().field(c).setString(v);
      else f.qry().field(c).setNull();
    }
    f.acao("actsalvar")->trigger();
    if (f.qry().state() == State::Browse) return {};
    Recusa r{ultima().empty() ? "not saved" : ultima(),
             f.paginas()->tabText(f.paginas()->currentIndex()).toStdString(),
             f.focusWidget() ? f.focusWidget()->objectName().toStdString() : ""};
    f.acao("actcancelar")->trigger();
    return r;
  }
  std::string nome(const std::string& regtrib) {
    return getStr("select nmtpregimetributario from tpregimetributario where cdtpregimetributario=:c",
                  {{"c", regtrib}});
  }
  std::filesystem::path pasta;
};

// Each tax-regime type against the assessment regimes: what the form refuses
// (on the page "Cadastro", the focus on "Reg Trib"), and for what it saves, the
// ICMS regime a new invoice takes from the company and the CRT and ICMS group of
// its NF-e.
TEST_F(RegimeTributario, TheFormsCheckTheInvoicesRegimeAndTheCrtFollowTheTaxRegimeType) {
  const std::string normalSimples = "O regime de apuração não pode ser simples nacional para o tipo de regime tributário ";
  const std::string simplesOutro = "não pode ter o regime de apuração diferente de simples nacional.";
  struct Caso {
    const char* regtrib;  // tpregimetributario: the NF-e's CRT codes
    const char* regime;   // tpregime: 1 Simples Nacional, 2 MEI, 3 Lucro Presumido, 4 Lucro Real
    bool salvo;
    std::int64_t icms;    // the invoice's cdtpregimeicms: 1 normal, 2 Simples Nacional
    const char* crt;
    const char* grupo;    // the item's ICMS group in the XML
  };
  const Caso casos[] = {
      {"3", "3", true, 1, "3", "ICMS00"},      {"3", "4", true, 1, "3", "ICMS00"},
      {"3", "1", false},                       {"3", "2", false},
      {"1", "1", true, 2, "1", "ICMSSN102"},   {"2", "1", true, 1, "2", "ICMS00"},
      {"4", "2", true, 2, "4", "ICMSSN102"},   {"1", "4", false},
      {"2", "3", false},                       {"4", "4", false},
      {"", "", true, 2, "1", "ICMSSN102"},
  };
  auto f = abrir();
  ASSERT_NE(f, nullptr);
  std::int32_t cd = 500;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.regtrib) + "/" + c.regime);
    const Recusa r = salvar(*f, c.regtrib, c.regime);
    if (!c.salvo) {
      const std::string esperada = c.regtrib == std::string("3")
                                       ? normalSimples + nome(c.regtrib) + "."
                                       : "O tipo de regime tributário " + nome(c.regtrib) + " " + simplesOutro;
      EXPECT_EQ(r.mensagem, esperada);
      EXPECT_EQ(r.pagina, "Cadastro");
      EXPECT_EQ(r.foco, "cdtpregimetributario");
      continue;
    }
    ASSERT_EQ(r.mensagem, "");
    EXPECT_EQ(sessao->empresa.cdtpregimetributario, c.regtrib) << "the session read the company again";
    EXPECT_EQ(sessao->empresa.get_cdtpregimeicms(), c.icms);

    // An invoice without a regime of its own, its item of the regime's kind.
    einv::notaEmitente(++cd, sessao->serverTimestamp());
    exec("update saida set cdtpregimeicms = 0 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
    exec("update itsaida set nusticms = :s where cdempresa = 1 and cdsaida = :c",
         {{"s", c.icms == 1 ? "00" : "102"}, {"c", cd}});
    orvane::dfe::nfe::TZAZiNFe comp;
    ASSERT_TRUE(orvane::einvoice::TNFEGerar::Executar(cd, comp));
    EXPECT_EQ(getInt("select cdtpregimeicms from saida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}), c.icms);
    const std::string xml = comp.NotasFiscais.Items(0).GerarXML();
    EXPECT_EQ(orvane::testdfe::tagIn(xml, "emit", "CRT"), c.crt);
    EXPECT_TRUE(orvane::testdfe::hasElement(xml, c.grupo)) << xml;
  }

  // A Simples Nacional company's invoice of the normal ICMS regime (its type asks
  // for it) goes out as the normal regime's; past the sub-limit the CRT stays.
  for (auto [regtrib, crt] : {std::pair{"1", "3"}, {"2", "2"}}) {
    ASSERT_EQ(salvar(*f, regtrib, "1").mensagem, "");
    einv::notaEmitente(++cd, sessao->serverTimestamp());
    orvane::dfe::nfe::TZAZiNFe comp;
    ASSERT_TRUE(orvane::einvoice::TNFEGerar::Executar(cd, comp));
    const std::string xml = comp.NotasFiscais.Items(0).GerarXML();
    EXPECT_EQ(orvane::testdfe::tagIn(xml, "emit", "CRT"), crt) << regtrib;
    EXPECT_TRUE(orvane::testdfe::hasElement(xml, "ICMS00")) << regtrib;
  }
}

}  // namespace
