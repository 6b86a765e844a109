/*
 * Fills a document per case, writes it to XML, signs it and checks the result against the schema
 * and the xmlsec1 command. The signature values are then copied back into the same object, a
 * protocol is added, and one more writing gives the processed form, checked against its own
 * schema. A single writer serves all three writings of a case, so the key it holds after the first
 * feeds the QR code and the protocol.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "dfe/nfcom/xml/reader.h"
#include "platform/dfe/schema.h"
#include "tests/dfe/nfcom/nfcom_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::testnfcom;
namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;

namespace {

struct Caso {
  const char* nome;
  std::function<void(TNFCom&)> fill;
  // Element names that must appear in the written XML, so a fixture that stops covering a group
  // fails even if it still validates.
  std::vector<const char*> elementos;
};

// The signature values of a signed text copied into the document.
void copiarAssinatura(TNFCom& n, const std::string& signedXml) {
  pd::XmlDocument parsed = pd::XmlDocument::parseUntrusted(signedXml);
  pd::XmlElement sig = parsed.root().child("Signature");
  // In an XML signature DigestValue and X509Certificate lie below nested elements, hence find;
  // SignatureValue is a direct child of Signature.
  n.Signature.DigestValue = sig.find("DigestValue").text();
  n.Signature.SignatureValue = sig.child("SignatureValue").text();
  n.Signature.X509Certificate = sig.find("X509Certificate").text();
}

}  // namespace

// Every fixture validates against the document schema once signed, passes the xmlsec1
// command, and validates again inside nfcomProc with its protocol.
TEST(NFComSchema, FixturesValidateSignedAndInsideNfcomProc) {
  const Caso casos[] = {
      {"residencial", fillResidencial,
       {"CPF", "ICMS00", "pFCP", "PIS", "COFINS", "FUST", "gFat", "dPerUsoIni", "codBanco", "enderCorresp", "gPIX",
        "NroTermAdic", "cPais"}},
      {"empresarial", fillEmpresarial,
       {"CNPJ", "ICMSSN", "indSN", "FUNTTEL", "ICMS90", "gProcRef", "gProc", "gRessarc", "gFidelidade", "IM", "gSub",
        "gNF", "CompetEmis", "hash115", "motSub"}},
      {"ibscbs", fillIBSCBS,
       {"ICMS20", "vICMSDeson", "cBenef", "IBSCBS", "gIBSCBS", "gDif", "gDevTrib", "gRed", "gTribRegular",
        "gEstornoCred", "IBSCBSTot", "vTotDFe"}},
      {"central", fillCentral, {"ICMS40", "ICMSUFDest", "cBenefUFDest", "gFatCentral", "gCofat", "chNFComLocal"}},
      // The residential note with its item untaxed (41), deferred (51) and without CST.
      {"isenta", [](TNFCom& n) {
         fillResidencial(n);
         // Clears the tax values left by the residential fixture, so only the CST set next
         // remains; the totals are zeroed to agree with the item.
         n.Det.Items(0).Imposto.ICMS = {};
         // CST 41 has no group of its own here: it is expected inside ICMS40.
         n.Det.Items(0).Imposto.ICMS.CST = orvane::dfe::nfcom::TCSTIcms::cst41;
         n.Total.vBC = 0;
         n.Total.vICMS = 0;
         n.Total.vFCP = 0;
       }, {"ICMS40"}},
      {"diferida", [](TNFCom& n) {
         fillResidencial(n);
         n.Det.Items(0).Imposto.ICMS = {};
         n.Det.Items(0).Imposto.ICMS.CST = orvane::dfe::nfcom::TCSTIcms::cst51;
         n.Total.vBC = 0;
         n.Total.vICMS = 0;
         n.Total.vFCP = 0;
       }, {"ICMS51"}},
      {"sem CST", [](TNFCom& n) {
         fillResidencial(n);
         // Here the ICMS values of the fixture stay in place and only the flag changes.
         n.Det.Items(0).Imposto.indSemCST = orvane::dfe::nfcom::TIndicador::tiSim;
         n.Total.vBC = 0;
         n.Total.vICMS = 0;
         n.Total.vFCP = 0;
       }, {"indSemCST"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFCom n;
    c.fill(n);
    TNFComXmlWriter w(n);
    w.IdCSRT = 1;
    w.CSRT = "ABC123";
    // The supplement is required: its QR code carries the key of a first writing.
    escrever(n, nullptr, &w);
    n.infNFComSupl.qrCodNFCom = "https://dfe-portal.svrs.rs.gov.br/NFCom/QRCode?chNFCom=" + w.Chave() + "&tpAmb=2";
    std::string alerts;
    // Alerts are collected from this writing, not the first, which ran before the QR code was
    // filled.
    std::string xml = escrever(n, &alerts, &w);
    EXPECT_EQ(alerts, "");
    for (const char* e : c.elementos) EXPECT_TRUE(temElemento(xml, e)) << e;

    std::string signedXml = signer().signText(xml, "NFCom", "infNFCom");
    pd::SchemaCheck s = schema("nfcom_v1.00.xsd")->validate(signedXml);
    EXPECT_TRUE(s.valid) << s.message << "\n" << signedXml;
    auto file = t::scratchFolder(std::string("nfcom-") + c.nome) / "nfcom.xml";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command reads it; binary mode keeps the signed bytes unchanged.
    std::ofstream(file, std::ios::binary) << signedXml;
    std::string out;
    EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infNFCom", &out)) << out;

    // Signed, with its protocol: the processed document.
    copiarAssinatura(n, signedXml);
    TProcDFe& p = n.procNFCom;
    p.tpAmb = TZAZiTipoAmbiente::taHomologacao;
    p.verAplic = "SVRS2025";
    p.chDFe = w.Chave();
    p.dhRecbto = orvane::core::DateTime::fromCivil(2025, 3, 1, 10, 0, 5);
    p.nProt = "3352500000012345";
    // Must follow copiarAssinatura, which fills the digest repeated here.
    p.digVal = n.Signature.DigestValue;
    p.cStat = 100;
    p.xMotivo = "Autorizado o uso da NFCom";
    std::string proc = escrever(n, nullptr, &w);
    pd::SchemaCheck sp = schema("procNFCom_v1.00.xsd")->validate(proc);
    EXPECT_TRUE(sp.valid) << sp.message << "\n" << proc;
  }
}
