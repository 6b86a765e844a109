// The import of an NFS-e issued on the municipality's portal into its service invoice,
// in a city of an ABRASF 1.00 family (GovBr): the file read by that family's reader,
// the invoice marked authorised with the NFS-e's numbers and key, its receivables
// renumbered and the file kept as its document; the files of another taker, provider
// or value refused with nothing written.
#include <gtest/gtest.h>

#include <fstream>

#include "core/errors.h"
#include "dfe/nfse/core/componente.h"
#include "einvoice/imports/importacao/xml_nfse.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "platform/os/system.h"
#include "tests/dfe/nfse/abrasf1_familias.h"
#include "tests/einvoice/issue/fixture.h"

namespace orvane::einvoicetest {

namespace {

using einvoice::TImportacaoXMLNFSE;
using einvoice::TModelSaidaXML;

struct NFSePortal {
  std::string numero = "2024000000123";
  std::string tomador = "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>";
  std::string prestador = "12345678000195";
  std::string valor = "100.00";
  bool nfse = true;  // false: the RPS alone, as sent
  std::string rps = "77";
};

// A query answer saved from the portal, one element group a line, as portals write it.
std::string arquivoDoPortal(const NFSePortal& p) {
  std::string inf = "<IdentificacaoRps><Numero>" + p.rps + "</Numero><Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps>\r\n"
                    "<DataEmissaoRps>2024-05-10</DataEmissaoRps>\r\n<NaturezaOperacao>1</NaturezaOperacao>\r\n"
                    "<OptanteSimplesNacional>2</OptanteSimplesNacional>\r\n<IncentivadorCultural>2"
                    "</IncentivadorCultural>\r\n<Servico><Valores><ValorServicos>" + p.valor +
                    "</ValorServicos><IssRetido>2</IssRetido><ValorIss>2.00</ValorIss><Aliquota>0.02</Aliquota>"
                    "</Valores><ItemListaServico>1.01</ItemListaServico><Discriminacao>Analise de sistemas A &amp; "
                    "B</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio></Servico>\r\n";
  const std::string partes =
      "<PrestadorServico><IdentificacaoPrestador><Cnpj>" + p.prestador +
      "</Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal></IdentificacaoPrestador><RazaoSocial>EMITENTE TESTE"
      "</RazaoSocial></PrestadorServico>\r\n<TomadorServico><IdentificacaoTomador>" + p.tomador +
      "</IdentificacaoTomador><RazaoSocial>CLIENTE TESTE SA</RazaoSocial></TomadorServico>\r\n";
  if (!p.nfse)
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Rps xmlns=\"" + std::string(testnfse::kCurto) +
           "\"><InfRps Id=\"R77\">\r\n" + inf + partes + "</InfRps></Rps>\r\n";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ConsultarNfseResposta xmlns=\"" +
         std::string(testnfse::kCurto) + "\">\r\n<ListaNfse>\r\n<CompNfse>\r\n<Nfse>\r\n<InfNfse Id=\"N" + p.numero +
         "\">\r\n<Numero>" + p.numero + "</Numero>\r\n<CodigoVerificacao>AB12CD</CodigoVerificacao>\r\n"
         "<DataEmissao>2024-05-10T10:15:00</DataEmissao>\r\n" + inf + partes +
         "</InfNfse>\r\n</Nfse>\r\n</CompNfse>\r\n</ListaNfse>\r\n</ConsultarNfseResposta>\r\n";
}

class ImportacaoNFSe : public IssueFixture {
 protected:
  void SetUp() override {
    IssueFixture::SetUp();
    const testnfse::Familia f = testnfse::familia("GovBr");
    // São Paulo served by a GovBr municipality; nothing is sent, so no service listens.
    std::ofstream(platform::os::executableDir() / "ZAZiNFSeXServicos.ini", std::ios::binary)
        << "[3550308]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=GovBr\r\nVersao=1.00\r\nHomRecepcionar="
        << "https://127.0.0.1:9/GovBr\r\nHomNameSpace=" << f.nsTabela << "\r\n";
    dir = pasta / "nfse-importada" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    exec("delete from empresanfse where cdempresa = 1");
    exec("insert into empresanfse (cdempresa, cdformaemissaonfe, nmprefeitura, pathsalvar, boarquivosalvar) "
         "values (1, 1, 'Prefeitura de São Paulo', :p, 'N')",
         {{"p", dir.string()}});
    exec("update or insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
         "values (1, 9, '98', 'NFSE', '1', 0) matching (cdempresa, cdserie)");
    exec("update or insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, boduplicata, bovlduplicatadiferentevltotal) "
         "values (1, 9, 'SERVICO', 'S', 'N') matching (cdempresa, cdtpsaida)");
    estilo = empresa->tpsequencianuduplicata;
    empresa->tpsequencianuduplicata = 1;
  }
  void TearDown() override {
    empresa->tpsequencianuduplicata = estilo;
    std::filesystem::remove(platform::os::executableDir() / "ZAZiNFSeXServicos.ini");
    IssueFixture::TearDown();
  }
  // A service invoice of 100.00 not yet authorised, with two receivables.
  static std::int32_t servico(std::int32_t cd) {
    exec("insert into saida (cdempresa, cdsaida, nusaida, nurps, cdserie, cdtpsaida, cdcliente, nudocfiscalicms, "
         "nustdocumento, tpentsai, dtemissao, dtsaida, vlservico, vltotal, vlliquido) values (1, :c, 5, 5, 9, 9, 1, "
         "'98', '98', 'S', current_date, current_date, 100, 100, 100)",
         {{"c", cd}});
    for (int k = 1; k <= 2; ++k)
      exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdsaida, cdcliente, dtemissao, dtvencimento, "
           "vlduplicata, vlsaldo, cdtpag) values (1, :d, :n, :c, 1, current_date, current_date, 50, 50, 15)",
           {{"d", cd * 10 + k}, {"n", "5/" + std::string(1, static_cast<char>('A' + k - 1))}, {"c", cd}});
    return cd;
  }
  std::string arquivo(const std::string& nome, const NFSePortal& p) const {
    const auto f = dir / nome;
    std::ofstream(f, std::ios::binary) << arquivoDoPortal(p);
    return f.string();
  }
  static std::string titulos(std::int32_t cd) {
    return texto("select list(nuduplicata, ' ') from (select nuduplicata from duplicata where cdempresa = 1 and "
                 "cdsaida = :c order by cdduplicata)",
                 {{"c", cd}});
  }
  std::filesystem::path dir;
  std::int32_t estilo = 0;
};

TEST_F(ImportacaoNFSe, ThePortalsFileAttachesToItsInvoiceOnce) {
  const std::int32_t cd = servico(9301);
  const std::string f = arquivo("portal.xml", {});
  ASSERT_EQ(TImportacaoXMLNFSE::Executar(cd, f), cd);
  // The last nine digits of the 13-digit number are the invoice's; the key takes the whole number.
  EXPECT_EQ(coluna(cd, "nusaida"), "123");
  EXPECT_EQ(coluna(cd, "nurps"), "77");
  EXPECT_EQ(coluna(cd, "nuchavenfe"), "3524051234567800019556002024000000123");
  EXPECT_EQ(coluna(cd, "nustdocumento"), "00");
  EXPECT_EQ(coluna(cd, "nudocfiscalicms"), "98");
  EXPECT_EQ(titulos(cd), "123/A 123/B");
  // The file kept without the answer's wrappers, its NFS-e as the portal wrote it.
  const std::string xml = TModelSaidaXML::dsxml(cd, 1);
  EXPECT_EQ(xml.find("ConsultarNfseResposta"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("ListaNfse"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<CompNfse>\r\n<Nfse>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("A &amp; B"), std::string::npos) << xml;
  // The stored document loads into a component with the company's settings; a text that
  // is no XML loads nothing and says so.
  dfe::nfse::TZAZiNFSeX componente;
  ASSERT_TRUE(einvoice::TControllerFaturamentoNFSE::CarregarXMLNFSE(xml, componente));
  EXPECT_EQ(componente.NotasFiscais[0].NFSe().Numero, "2024000000123");
  EXPECT_FALSE(einvoice::TControllerFaturamentoNFSE::CarregarXMLNFSE("<CompNfse><Nfse>", componente));
  EXPECT_EQ(componente.NotasFiscais.Count(), 0u);

  // The same file again: still one document.
  ASSERT_EQ(TImportacaoXMLNFSE::Executar(cd, f), cd);
  EXPECT_EQ(numero("select count(*) from saidaxml where cdempresa = 1 and cdsaida = :c and cdtpsaidaxml = 1",
                   {{"c", cd}}),
            1);
  // No file chosen, or an invoice that does not exist: nothing.
  EXPECT_EQ(TImportacaoXMLNFSE::Executar(cd), 0);
  EXPECT_EQ(TImportacaoXMLNFSE::Executar(9399, f), 0);
}

TEST_F(ImportacaoNFSe, ATakerWhoIsAPersonIsAcceptedByTheCustomersCpf) {
  const std::int32_t cd = servico(9302);
  exec("update cliente set tppessoa = 'F', nucpf = '529.982.247-25' where cdempresa = 1 and cdcliente = 1");
  NFSePortal p;
  p.tomador = "<CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj>";
  p.numero = "456";
  EXPECT_EQ(TImportacaoXMLNFSE::Executar(cd, arquivo("cpf.xml", p)), cd);
  EXPECT_EQ(coluna(cd, "nusaida"), "456");
  exec("update cliente set tppessoa = 'J', nucpf = null where cdempresa = 1 and cdcliente = 1");
}

TEST_F(ImportacaoNFSe, AnotherTakerProviderOrValueIsRefusedAndNothingIsWritten) {
  const std::int32_t cd = servico(9303);
  struct Caso {
    const char* nome;
    NFSePortal portal;
    std::string erro;
  } casos[] = {
      {"tomador", {.tomador = "<CpfCnpj><Cnpj>99888777000166</Cnpj></CpfCnpj>"},
       "O tomador do xml CNPJ/CPF (99888777000166) diferente da nota (11.222.333/0001-81)."},
      {"sem tomador", {.tomador = ""}, "O tomador do xml CNPJ/CPF () diferente da nota (11.222.333/0001-81)."},
      {"valor", {.valor = "150.50"}, "Valor do Serviço do XML (150,50) diferente da nota (100,00)."},
      {"prestador", {.prestador = "99888777000166"},
       "O prestador do xml CNPJ (99888777000166) diferente da empresa ("},
      {"numero", {.numero = "12A"}, "Número da NFS-e do xml (12A) não é um número válido."},
      // The layout's RPS number has up to 15 digits; the invoice keeps a 32-bit one.
      {"rps grande", {.rps = "2147483648"}, "Número do RPS do xml (2147483648) não é um número válido."},
      {"rps", {.nfse = false}, "não é de uma NFS-e."},
  };
  for (const Caso& c : casos) {
    try {
      TImportacaoXMLNFSE::Executar(cd, arquivo(std::string(c.nome) + ".xml", c.portal));
      ADD_FAILURE() << c.nome << " was imported";
    } catch (const core::ValidationError& e) {
      EXPECT_NE(std::string(e.what()).find(c.erro), std::string::npos) << c.nome << ": " << e.what();
    }
  }
  // Damaged files: refused whole, with a message, and nothing written.
  const std::string inteiro = arquivoDoPortal({});
  std::string utf16 = "\xFF\xFE";
  for (char ch : inteiro) utf16 += {ch, '\0'};
  struct Danificado {
    const char* nome;
    std::string bytes;
    std::string erro;
  } danificados[] = {
      {"cortado", inteiro.substr(0, inteiro.size() / 2), "cortado.xml"},
      {"vazio", "", "vazio.xml"},
      {"utf16", utf16, "utf16.xml"},
      {"letra", arquivoDoPortal({.valor = "1O0.00"}), "ValorServicos"},
      {"grande", inteiro, "grande.xml"},
  };
  for (const Danificado& d : danificados) {
    SCOPED_TRACE(d.nome);
    const auto f = dir / (std::string(d.nome) + ".xml");
    std::ofstream(f, std::ios::binary) << d.bytes;
    if (std::string_view(d.nome) == "grande") std::filesystem::resize_file(f, 1ull << 30);
    try {
      TImportacaoXMLNFSE::Executar(cd, f.string());
      ADD_FAILURE() << "was imported";
    } catch (const core::ValidationError& e) {
      EXPECT_NE(std::string(e.what()).find(d.erro), std::string::npos) << e.what();
    }
    std::filesystem::remove(f);
  }
  // A device named as the file shows no size: it is refused once past any document's.
  try {
    TImportacaoXMLNFSE::Executar(cd, "/dev/zero");
    ADD_FAILURE() << "a device was imported";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo /dev/zero tem mais de 16777216 bytes, mais do que um xml de NFS-e.");
  }
  EXPECT_EQ(coluna(cd, "nustdocumento"), "98");
  EXPECT_EQ(coluna(cd, "nusaida"), "5");
  EXPECT_EQ(titulos(cd), "5/A 5/B");
  EXPECT_TRUE(TModelSaidaXML::dsxml(cd, 1).empty());
}

}  // namespace

}  // namespace orvane::einvoicetest
