// The summary of an NF-e text read for the CT-e: an issuer that is no customer
// yet is offered in the quick new-customer form, filled from the NF-e; the
// recipient already registered is found by its CNPJ.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "dfe/nfe/xml/writer.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/view/registro.h"
#include "einvoice/settings/zazi/dfe.h"
#include "masterdata/customers/view/novo_pessoa.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/issue/emitente.h"
#include "tests/masterdata/view_fixture.h"

namespace {

namespace einv = orvane::einvoicetest;
namespace znfe = orvane::dfe::nfe;

class ResumoNFe : public FormulariosPessoa {
 protected:
  void SetUp() override {
    FormulariosPessoa::SetUp();
    // The process id in the name keeps test processes that run side by side out of each other's
    // directory.
    pasta = orvane::testkit::testDir() / ("einvoice-resumo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta / "config");
    orvane::platform::os::setConfigDir(pasta / "config");
    einv::prepararEmitente(pasta);
    // Copied before registerForms runs, so that TearDown puts back the dialogs that stood here
    // before the test.
    dialogos = orvane::einvoice::dialogosNFe();
    orvane::einvoice::view::registerForms();
  }
  void TearDown() override {
    orvane::einvoice::dialogosNFe() = dialogos;
    FormulariosPessoa::TearDown();
    // With an error_code remove_all reports a failure in ec instead of throwing, so a directory
    // that stays behind does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
  }
  // An NF-e of a supplier that is no customer to customer 1.
  static std::string nota(const std::string& cnpj = "11444777000161") {
    znfe::TNFe n;
    // fillBase supplies the whole document, recipient included; the lines below replace the
    // issuer's data.
    orvane::testdfe::fillBase(n, 55);
    n.Emit.CNPJCPF = cnpj;
    n.Emit.xNome = "Fornecedor Bom Ltda";
    n.Emit.xFant = "Fornecedor Bom";
    n.Emit.EnderEmit.xLgr = "Rua Um";
    n.Emit.EnderEmit.nro = "1234 - Galpão 3";
    // The postal code is a number here, so 01001-000 loses its leading zero, and writing that zero
    // would make the literal octal. The form has to bring it back.
    n.Emit.EnderEmit.CEP = 1001000;
    n.Emit.IE = "110042490114";
    znfe::TNFeXmlWriter w(n);
    w.GerarXml();
    return w.XmlText();
  }
  std::filesystem::path pasta;
  orvane::einvoice::DialogosNFe dialogos;
};

TEST_F(ResumoNFe, AnIssuerThatIsNoCustomerIsRegisteredFromTheNFe) {
  namespace mv = orvane::masterdata::view;
  // Filled by the script while the form is open and compared once LoadNFEXML has returned.
  std::string nome, razao, cep, cnpj, endereco, numero;
  std::int64_t indicador = 0, uf = 0;
  roteiro.passos = [&](QDialog& d) -> int {
    // The cast to a reference throws std::bad_cast on another dialog, so no other form can pass
    // for this one.
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    auto& q = novo.qry();
    nome = q.field("nmcliente").asString();
    razao = q.field("rzsocial").asString();
    cep = q.field("nucep").asString();
    cnpj = q.field("nucnpj").asString();
    endereco = q.field("dsendereco").asString();
    numero = q.field("dsnumero").asString();
    indicador = q.field("cdindiedest").asInt64();
    uf = q.field("cduf").asInt64();
    novo.salvar();
    return novo.result();
  };
  orvane::einvoice::TDfeZazi resumo;
  resumo.LoadNFEXML(nota());
  EXPECT_EQ(nome, "FORNECEDOR BOM") << "the issuer's trade name";
  EXPECT_EQ(razao, "FORNECEDOR BOM LTDA");
  EXPECT_EQ(endereco, "RUA UM");
  // "1234 - Galpão 3" is cut after ten characters and put in capitals: "1234 - GAL".
  EXPECT_EQ(numero, "1234 - GAL") << "the number as long as the register keeps it";
  EXPECT_EQ(cep, "01001-000") << "the leading zero of the postal code is kept";
  EXPECT_EQ(cnpj, "11.444.777/0001-61");
  EXPECT_EQ(indicador, 1) << "a state registration: a contributor";
  EXPECT_EQ(uf, 35);
  EXPECT_GT(resumo.cdemitente, 0) << ultima();
  EXPECT_EQ(getStr("select nmcliente from cliente where cdcliente = :c", {{"c", resumo.cdemitente}}),
            "FORNECEDOR BOM");
  EXPECT_EQ(resumo.cddestinatario, 1) << "the recipient's CNPJ is customer 1";
  EXPECT_EQ(resumo.psbruto, 0.0);

  // Now a customer: read again, nothing is asked.
  roteiro.passos = [](QDialog&) -> int {
    ADD_FAILURE() << "asked again";
    return QDialog::Rejected;
  };
  // A second object starts without the codes the first one filled in, so the issuer has to be
  // found again from the NFe.
  orvane::einvoice::TDfeZazi outra;
  outra.LoadNFEXML(nota());
  EXPECT_EQ(outra.cdemitente, resumo.cdemitente);
}

TEST_F(ResumoNFe, ACancelledNewCustomerLeavesTheIssuerWithoutCode) {
  namespace mv = orvane::masterdata::view;
  roteiro.passos = [](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    novo.cancelar();
    return novo.result();
  };
  orvane::einvoice::TDfeZazi resumo;
  resumo.LoadNFEXML(nota());
  // Zero stands for an issuer without a customer code; the recipient is still found, as the last
  // check shows.
  EXPECT_EQ(resumo.cdemitente, 0);
  // The register holds the CNPJ with its punctuation, so the bare 11444777000161 of the NF-e would
  // match no row here.
  EXPECT_EQ(getInt("select count(*) from cliente where nucnpj = '11.444.777/0001-61'"), 0);
  EXPECT_EQ(resumo.cddestinatario, 1);
}

// An issuer with an alphanumeric CNPJ is registered under that CNPJ (not as a person)
// and found by it the next time.
TEST_F(ResumoNFe, AnAlphanumericCnpjIsRegisteredAndFoundWithItsLetters) {
  namespace mv = orvane::masterdata::view;
  std::string cnpj, cpf;
  roteiro.passos = [&](QDialog& d) -> int {
    auto& novo = dynamic_cast<mv::TfrmNovoPessoa&>(d);
    cnpj = novo.qry().field("nucnpj").asString();
    cpf = novo.qry().field("nucpf").asString();
    novo.salvar();
    return novo.result();
  };
  orvane::einvoice::TDfeZazi resumo;
  resumo.LoadNFEXML(nota("12ABC34501DE35"));
  // The letters stay in place and the mask cuts the fourteen characters as 2, 3, 3, 4 and 2.
  EXPECT_EQ(cnpj, "12.ABC.345/01DE-35");
  EXPECT_EQ(cpf, "");
  // The test stops here on a zero code, because two issuers not found would both be 0 and pass the
  // comparison at the end.
  ASSERT_GT(resumo.cdemitente, 0) << ultima();
  roteiro.passos = [](QDialog&) -> int {
    ADD_FAILURE() << "asked again";
    return QDialog::Rejected;
  };
  orvane::einvoice::TDfeZazi outra;
  outra.LoadNFEXML(nota("12ABC34501DE35"));
  EXPECT_EQ(outra.cdemitente, resumo.cdemitente);
}

}  // namespace
