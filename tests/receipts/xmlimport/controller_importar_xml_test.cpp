// The supplier XML import controller on a document model already read: the
// recipient, the authorisation, the situation a stand-alone, complementary
// or natural person's document takes, and the issuer found or prepared by
// its CNPJ or CPF.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "dfe/nfe/model/nfe.h"
#include "persistence/rotina/retornasql.h"
#include "receipts/xmlimport/controller/importar_xml.h"
#include "tests/support/testsession.h"

namespace orvane::receiptstest {
namespace {

using receipts::TControllerImportarXML;
namespace nfe = dfe::nfe;

class ImportarXmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exec("update empresa set nucnpj='11.222.333/0001-81' where cdempresa=1");
    exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj) values (1, 7, "
         "'ACME', 'ACME LTDA', 'J', '12.345.678/0001-95')");
    n.Ide.nNF = 55;
    n.Ide.serie = 1;
    n.Ide.modelo = 55;
    n.Ide.dEmi = core::DateTime::fromCivil(2026, 5, 4, 0, 0, 0);
    n.Dest.CNPJCPF = "11222333000181";
    n.Emit.CNPJCPF = "12345678000195";
    n.Emit.xNome = "Acme Ltda";
    n.Emit.EnderEmit.CEP = 1001000;
    n.Emit.EnderEmit.UF = "SP";
    n.procNFe.chNFe = "35260512345678000195550010000000551000000551";
  }
  void exec(const std::string& sql) { s.confire().execute(sql, {}); }
  testkit::TestSession s{"importar_xml"};
  nfe::TNFe n;
};

TEST_F(ImportarXmlTest, TheDocumentsSituationAndItsIssuerByCnpjOrCpf) {
  struct Caso {
    const char* nome;
    std::function<void(nfe::TNFe&)> mudar;
    std::string recusa;
    std::string situacao;
    std::int64_t fornecedor;
    std::string documento;  // of the supplier prepared, when none was found
  };
  const std::vector<Caso> casos = {
      {"a registered supplier", [](nfe::TNFe&) {}, "", "00", 7, ""},
      {"an issuer not registered is prepared with its CNPJ",
       [](nfe::TNFe& d) { d.Emit.CNPJCPF = "11444777000161"; }, "", "00", 0, "11.444.777/0001-61"},
      {"a natural person is of the special regime",
       [](nfe::TNFe& d) { d.Emit.CNPJCPF = "12345678909"; }, "", "08", 0, "123.456.789-09"},
      {"a stand-alone note of the tax office, whoever the recipient",
       [](nfe::TNFe& d) {
         d.Avulsa.CNPJ = "46377222000129";
         d.Dest.CNPJCPF = "99888777000166";
       },
       "", "08", 7, ""},
      {"a complementary document", [](nfe::TNFe& d) { d.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnComplementar; }, "",
       "06", 7, ""},
      {"complementary wins over stand-alone",
       [](nfe::TNFe& d) {
         d.Avulsa.CNPJ = "46377222000129";
         d.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnComplementar;
       },
       "", "06", 7, ""},
      {"a natural person's complementary document is still of the special regime",
       [](nfe::TNFe& d) {
         d.Emit.CNPJCPF = "12345678909";
         d.Ide.finNFe = nfe::TpcnFinalidadeNFe::fnComplementar;
       },
       "", "08", 0, "123.456.789-09"},
      {"another recipient", [](nfe::TNFe& d) { d.Dest.CNPJCPF = "99888777000166"; },
       "O Destinatário do xml (99.888.777/0001-66) não é o mesmo da empresa.", "", 0, ""},
      {"no protocol", [](nfe::TNFe& d) { d.procNFe.chNFe.clear(); }, "XML não autorizado.", "", 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    nfe::TNFe d = n;
    c.mudar(d);
    TControllerImportarXML x;
    try {
      x.AtribuirNFEObjeto(d);
      EXPECT_EQ(c.recusa, "");
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(e.what(), c.recusa);
      continue;
    }
    EXPECT_EQ(x.fentrada.nustdocumento, c.situacao);
    EXPECT_EQ(x.fentrada.cdfornecedor, c.fornecedor);
    EXPECT_EQ(x.fentrada.boipibcicms, "N") << "no IPI";
    if (c.fornecedor == 0) {
      const bool cpf = c.documento.size() == 14;
      EXPECT_EQ(cpf ? x.ffornecedor.nucpf : x.ffornecedor.nucnpj, c.documento);
      EXPECT_EQ(x.ffornecedor.tppessoa, cpf ? "F" : "J");
      // A postal code beginning with 0 keeps its eight digits.
      EXPECT_EQ(x.ffornecedor.nucep, "01001-000");
      EXPECT_EQ(x.ffornecedor.rzsocial, "ACME LTDA");
    }
  }
  // A natural person registered by the CPF, masked or as written, is found.
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, nucpf) values (1, 8, 'ANA', 'F', "
       "'123.456.789-09')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, tppessoa, nucpf) values (1, 9, 'BIA', 'F', "
       "'98765432100')");
  for (auto [cpf, cd] : {std::pair{"12345678909", 8}, {"98765432100", 9}}) {
    nfe::TNFe d = n;
    d.Emit.CNPJCPF = cpf;
    TControllerImportarXML x;
    x.AtribuirNFEObjeto(d);
    EXPECT_EQ(x.fentrada.cdfornecedor, cd) << cpf;
  }
}

// The instalments pay the bill the document names: its net value after the
// bill's discount, or the document's total when it names no bill.
TEST_F(ImportarXmlTest, TheInstalmentsPayTheBillsNetValueOrTheTotal) {
  n.Total.ICMSTot.vNF = core::Currency::fromUnits(100);
  const struct {
    const char* caso;
    std::int64_t vOrig, vDesc, vLiq;
    std::vector<std::int64_t> parcelas;
    std::string recusa;
  } casos[] = {
      {"no bill: the total", 0, 0, 0, {60, 40}, ""},
      {"a bill with its discount: its net value", 100, 10, 90, {50, 40}, ""},
      {"instalments of the total against a discounted bill", 100, 10, 90, {50, 50},
       "A soma das parcelas do xml (100,00) difere do valor líquido da fatura (90,00)."},
      {"no bill, short of the total", 0, 0, 0, {50, 40},
       "A soma das parcelas do xml (90,00) difere do valor total da nota fiscal (100,00)."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    nfe::TNFe d = n;
    d.Cobr.Fat.vOrig = core::Currency::fromUnits(c.vOrig);
    d.Cobr.Fat.vDesc = core::Currency::fromUnits(c.vDesc);
    d.Cobr.Fat.vLiq = core::Currency::fromUnits(c.vLiq);
    for (std::int64_t v : c.parcelas) {
      auto& dup = d.Cobr.Dup.New();
      dup.dVenc = core::DateTime::fromCivil(2026, 6, 4, 0, 0, 0);
      dup.vDup = core::Currency::fromUnits(v);
    }
    TControllerImportarXML x;
    try {
      x.AtribuirNFEObjeto(d);
      EXPECT_EQ(c.recusa, "");
      EXPECT_EQ(x.fentrada.autpagto.Count(), c.parcelas.size());
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(e.what(), c.recusa);
    }
  }
}

// The document's ICMS base carries the IPI only when it exceeds the products
// by exactly the IPI.
TEST_F(ImportarXmlTest, IpiInTheIcmsBaseWhenTheBaseExceedsTheProductsByTheIpi) {
  const struct {
    const char* caso;
    std::int64_t vProd, vBC, vIPI;
    const char* boipibcicms;
  } casos[] = {{"base = products + IPI", 1000, 1100, 100, "S"},
               {"base = products", 1000, 1000, 100, "N"},
               {"no IPI", 1000, 1000, 0, "N"},
               {"base above by another value", 1000, 1150, 100, "N"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    nfe::TNFe d = n;
    d.Total.ICMSTot.vProd = core::Currency::fromUnits(c.vProd);
    d.Total.ICMSTot.vBC = core::Currency::fromUnits(c.vBC);
    d.Total.ICMSTot.vIPI = core::Currency::fromUnits(c.vIPI);
    d.Total.ICMSTot.vNF = core::Currency::fromUnits(c.vProd + c.vIPI);
    TControllerImportarXML x;
    x.AtribuirNFEObjeto(d);
    EXPECT_EQ(x.fentrada.boipibcicms, c.boipibcicms);
  }
}

// An issuer registered only as a customer is offered as the customer; refused,
// and then not registered as a supplier, the import stops without a message
// and without asking about a customer registration.
TEST_F(ImportarXmlTest, AnIssuerKnownOnlyAsACustomerIsOfferedAndRefusedStopsTheImport) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj) values (1, 31, 'BETA', "
       "'BETA SA', 'J', '11.444.777/0001-61')");
  nfe::TNFe d = n;
  d.Emit.CNPJCPF = "11444777000161";
  const std::string oferta =
      "Não foi encontrado um fornecedor cadastrado para esta nota.\rMas foi encontrado um cliente cadastrado.\rDeseja "
      "usar o cliente?";
  {
    s.person.answer(core::ButtonYes);
    TControllerImportarXML x;
    x.AtribuirNFEObjeto(d);
    ASSERT_FALSE(s.person.messages().empty());
    EXPECT_EQ(s.person.messages().back().text, oferta);
    EXPECT_EQ(x.fentrada.cdcliente, 31);
    EXPECT_EQ(x.fentrada.tpforncliente, "C");
    EXPECT_EQ(x.fentrada.cdfornecedor, 0);
  }
  s.person.clear();
  s.person.answer(core::ButtonNo);  // not the customer
  s.person.answer(core::ButtonNo);  // not registered as a supplier
  TControllerImportarXML x;
  x.AtribuirNFEObjeto(d);
  EXPECT_EQ(x.fentrada.cdcliente, 0);
  EXPECT_EQ(x.fentrada.tpforncliente, "F");
  EXPECT_THROW(x.CheckCarregarNF(true, x.fentrada.dtemissao), core::Abort);
  ASSERT_EQ(s.person.messages().size(), 2u);
  EXPECT_EQ(s.person.messages()[0].text, oferta);
  EXPECT_EQ(s.person.messages()[1].text.rfind("O fornecedor ACME LTDA (11.444.777/0001-61) não existe no sistema.", 0),
            0u);
}

// The file of a document is refused before it is read when it is a folder,
// cannot be read or is larger than any document.
TEST(ArquivoImportarXml, AFileThatCannotBeADocumentIsRefusedBeforeItIsRead) {
  namespace fs = std::filesystem;
  const fs::path pasta = fs::temp_directory_path() / ("importar_xml_" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  const fs::path grande = pasta / "grande.xml";
  {
    std::ofstream o(grande, std::ios::binary);
  }
  fs::resize_file(grande, (16u << 20) + 1);  // sparse: nothing to write
  const fs::path pequeno = pasta / "nota.xml";
  {
    std::ofstream o(pequeno, std::ios::binary);
    o << "<nfeProc/>";
  }
  const struct {
    fs::path arquivo;
    std::string recusa;
  } casos[] = {{pasta, "Não foi possível ler o arquivo " + pasta.string() + ": é uma pasta."},
               {grande, "Arquivo xml inválido."},
               // a device shows no size on disk and never ends
               {"/dev/zero", "Arquivo xml inválido."},
               {pasta / "falta.xml", "Não foi possível ler o arquivo " + (pasta / "falta.xml").string() + "."}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo.string());
    try {
      TControllerImportarXML::LerArquivo(c.arquivo);
      ADD_FAILURE() << "accepted";
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(e.what(), c.recusa);
    }
  }
  EXPECT_EQ(TControllerImportarXML::LerArquivo(pequeno), "<nfeProc/>");
  fs::remove_all(pasta);
}

}  // namespace
}  // namespace orvane::receiptstest
