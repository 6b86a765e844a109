// The distribution service against the local authority: what it sends, which items it
// names, lists and writes, and where.
#include <gtest/gtest.h>

#include <filesystem>

#include "dfe/nfe/webservices/webservices.h"
#include "tests/dfe/webservices/authority_fixture.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace fs = std::filesystem;

using DistributionTest = t::AuthorityTest;

namespace {

// The 44 digits hold the issuer's CNPJ at offset 6 (11222333000181) and the model, 55, at offset
// 20. The three builders below put this same key in their XML, so the expected file names can be
// put together from it.
const std::string kKey = "35261211222333000181550010000000701102030417";
const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

// xNome goes in as it is, with no escaping, so a caller can hand over a text such as "../../x"
// that would matter only if the name of the file were built from it.
std::string resNFe(const std::string& xNome) {
  return "<resNFe " + kNs + " versao=\"1.01\"><chNFe>" + kKey + "</chNFe><CNPJ>11222333000181</CNPJ><xNome>" +
         xNome +
         "</xNome><IE>110042490114</IE><dhEmi>2026-12-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.00</vNF>"
         "<digVal>abc=</digVal><dhRecbto>2026-12-10T10:01:00-03:00</dhRecbto><nProt>135260000000001</nProt>"
         "<cSitNFe>1</cSitNFe></resNFe>";
}

// The key stands twice, in the Id after "NFe" and in the protocol's chNFe; keep both on kKey,
// since the file name expected for this item is built from that constant.
std::string procNFe() {
  return "<nfeProc " + kNs + " versao=\"4.00\"><NFe><infNFe Id=\"NFe" + kKey +
         "\" versao=\"4.00\"><ide><tpNF>1</tpNF><dhEmi>2026-12-10T10:00:00-03:00</dhEmi></ide><emit><CNPJ>"
         "11222333000181</CNPJ><xNome>FORNECEDOR LTDA</xNome><IE>110042490114</IE></emit><total><ICMSTot><vNF>150.00"
         "</vNF></ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" +
         kKey + "</chNFe><dhRecbto>2026-12-10T10:01:00-03:00</dhRecbto><nProt>135260000000001</nProt><digVal>abc="
                "</digVal><cStat>100</cStat></infProt></protNFe></nfeProc>";
}

// The type 110110, the key and the sequence 1 are what the listed name is made of: "110110", then
// the key, then the sequence as two digits, "01".
std::string resEvento() {
  return "<resEvento " + kNs + " versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>11222333000181</CNPJ><chNFe>" + kKey +
         "</chNFe><dhEvento>2026-12-11T10:00:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1"
         "</nSeqEvento><xEvento>Carta de Correcao</xEvento><dhRecbto>2026-12-11T10:00:01-03:00</dhRecbto><nProt>"
         "135260000000002</nProt></resEvento>";
}

}  // namespace

// One answer carries a summary, a full document, an event and a CT-e. Saving documents is on and
// saving events is off, so a listed name and a written file can be told apart: three names are
// listed, two files exist.
TEST_F(DistributionTest, DocumentsAreWrittenEventsOnlyListedAndNothingLeavesTheFolder) {
  comp->Configuracoes.Arquivos.Salvar = true;
  comp->Configuracoes.Arquivos.SalvarEvento = false;
  authority->distribution({{"000000000000101", "resNFe_v1.01.xsd", resNFe("../../x"), ""},
                           {"000000000000102", "procNFe_v4.00.xsd", procNFe(), ""},
                           {"000000000000103", "resEvento_v1.01.xsd", resEvento(), ""},
                           {"000000000000104", "procCTe_v4.00.xsd", "<cteProc/>", ""}},
                          "000000000000104", "000000000000104");
  // The caller passes "100", and the request checked below carries it filled with zeros to 15
  // digits, 000000000000100.
  ASSERT_TRUE(comp->DistribuicaoDFePorUltNSU(35, "11222333000181", "100"));
  TDistribuicaoDFe& d = comp->WebServices().DistribuicaoDFe;
  auto rq = authority->requests().back();
  EXPECT_EQ(rq.path, "/NFe/AN/NFeDistribuicaoDFe");
  // The body element is named after the operation here, unlike the status service, whose body
  // element is nfeDadosMsg.
  EXPECT_EQ(rq.bodyElement, "nfeDistDFeInteresse");
  EXPECT_NE(rq.message.find("<ultNSU>000000000000100</ultNSU>"), std::string::npos);

  // An ASSERT, because the lines below index the list up to 2 and a shorter one would be read past
  // its end.
  ASSERT_EQ(d.ListaArqs().size(), 3u);
  EXPECT_EQ(fs::path(d.ListaArqs()[0]).filename(), kKey + "-resNFe.xml");
  EXPECT_EQ(fs::path(d.ListaArqs()[1]).filename(), kKey + "-nfe.xml");
  EXPECT_EQ(fs::path(d.ListaArqs()[2]).filename(), "110110" + kKey + "01-resEventoNFe.xml");
  // The CT-e item stays among the items read, at index 3, but gets no name and so no place in the
  // list.
  EXPECT_TRUE(d.retDistDFeInt().docZip[3].NomeArq.empty());
  // weakly_canonical resolves ".." and links even for a path that does not exist, which the listed
  // but unwritten event needs.
  fs::path base = fs::weakly_canonical(folder / "salvos");
  for (const std::string& f : d.ListaArqs()) {
    std::string p = fs::weakly_canonical(f).string();
    // rfind with position 0 matches only at the start, so it asks whether p begins with the base.
    // The added "/" keeps a neighbour such as "salvos2" from passing as "salvos".
    EXPECT_EQ(p.rfind(base.string() + "/", 0), 0u) << f;
  }
  std::error_code ec;
  EXPECT_TRUE(fs::exists(d.ListaArqs()[0], ec));
  EXPECT_TRUE(fs::exists(d.ListaArqs()[1], ec));
  EXPECT_FALSE(fs::exists(d.ListaArqs()[2], ec)) << "an event is not written without SalvarEvento";
  // From a folder one level below "salvos", "../../x" leads exactly here.
  EXPECT_FALSE(fs::exists(folder / "x", ec));
}

// With no items the answer is 137 and the call still returns true, so a caller must look at cStat
// or the empty list to tell it from a delivery. The NSU of fifteen nines is compared as text, in
// the request and in the answer.
TEST_F(DistributionTest, NothingFoundIsTrueAndTheHighestNSURoundTrips) {
  authority->distribution({}, "999999999999999", "999999999999999");
  ASSERT_TRUE(comp->DistribuicaoDFePorUltNSU(35, "11222333000181", "999999999999999"));
  TDistribuicaoDFe& d = comp->WebServices().DistribuicaoDFe;
  EXPECT_EQ(d.retDistDFeInt().cStat, 137);
  EXPECT_TRUE(d.ListaArqs().empty());
  EXPECT_EQ(d.retDistDFeInt().ultNSU, "999999999999999");
  EXPECT_NE(authority->requests().back().message.find("<ultNSU>999999999999999</ultNSU>"), std::string::npos);
}

// An answer that stops on a schema outside the list is refused before the items read
// ahead of it are named, listed or written.
TEST_F(DistributionTest, AnAnswerReadOnlyInPartIsNoSuccessAndWritesNothing) {
  // Saving is on, so a missing file can only come from the refusal and not from the switch.
  comp->Configuracoes.Arquivos.Salvar = true;
  authority->distribution({{"000000000000001", "resNFe_v1.01.xsd", resNFe("FORNECEDOR"), ""},
                           {"000000000000002", "resNFe_v1.01.xsd", resNFe("FORNECEDOR"), ""},
                           {"000000000000003", "resXYZ_v1.00.xsd", "<x/>", ""}},
                          "000000000000003", "000000000000003");
  // The service is filled and run directly, which shows the plain result of Executar together with
  // its Msg.
  TDistribuicaoDFe& d = comp->WebServices().DistribuicaoDFe;
  d.CNPJCPF = "11222333000181";
  d.ultNSU = "0";
  EXPECT_FALSE(d.Executar());
  // The two summaries ahead of the third item stay readable in docZip; a filled docZip is
  // therefore no sign of success.
  EXPECT_EQ(d.retDistDFeInt().docZip.Count(), 2u);
  EXPECT_NE(d.Msg.find("schresXYZ"), std::string::npos);
  EXPECT_TRUE(d.ListaArqs().empty());
  // Only names of summaries are looked for, so other saved copies would not fail the test.
  for (const std::string& f : savedFiles()) EXPECT_EQ(f.find("-resNFe.xml"), std::string::npos) << f;
}
