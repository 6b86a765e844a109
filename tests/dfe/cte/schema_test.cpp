#include <gtest/gtest.h>

#include <fstream>

#include "platform/dfe/certificate.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::testcte;
namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;

namespace {

std::shared_ptr<const pd::XmlSchema> schema(const std::string& name) {
  return pd::XmlSchema::load(pastaSchemas() + "/" + name);
}

const pd::XmlSigner& signer() {
  static pd::XmlSigner s(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(t::testCertificates().issuerP12, t::testCertificates().password)));
  return s;
}

struct Caso {
  const char* nome;
  Docs docs;
  bool substituto;
};

// The modal group as a document of its own, in the CT-e namespace.
std::string modalRodoviario(const std::string& xml) {
  auto doc = pd::XmlDocument::parseUntrusted(xml);
  return doc.root().find("rodo").standaloneXml();
}

}  // namespace

// Three road CT-e of layout 4.00, one per kind of document carried, normal and
// substitute between them, validate against the published schemas signed (the layout
// asks for the signature) and inside the processed wrapper; each signature passes the
// xmlsec1 command.
TEST(CTeSchema, RoadCTe400ValidatesSignedAndInsideCteProc) {
  const Caso casos[] = {{"infNF", Docs::NF, false}, {"infNFe", Docs::NFe, true}, {"infOutros", Docs::Outros, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TCTe cte;
    fillRoad(cte, c.docs, c.substituto);
    // Text with the characters of the markup goes escaped and comes back as typed.
    cte.Compl.xObs = "Carga fragil & <urgente> \"1 > 0\"";
    cte.emit.xNome = "Transportes A&B <Ltda>";
    std::string alerts;
    std::string xml = escrever(cte, &alerts);
    EXPECT_EQ(alerts, "");
    {
      pd::XmlDocument lido = pd::XmlDocument::parseUntrusted(xml);
      EXPECT_EQ(lido.root().find("xObs").text(), cte.Compl.xObs);
      EXPECT_EQ(lido.root().find("emit").child("xNome").text(), cte.emit.xNome);
    }
    EXPECT_TRUE(temElemento(xml, c.nome));
    for (const char* g : {"cobr", "docAnt", "veicNovos", "infGlobalizado", "IBSCBS", "pgtoVinc"})
      EXPECT_TRUE(temElemento(xml, g)) << g;
    EXPECT_EQ(temElemento(xml, "infCteSub"), c.substituto);

    pd::SchemaCheck modal = schema("cteModalRodoviario_v4.00.xsd")->validate(modalRodoviario(xml));
    EXPECT_TRUE(modal.valid) << modal.message;

    std::string signedXml = signer().signText(xml, "CTe", "infCte");
    pd::SchemaCheck s = schema("cte_v4.00.xsd")->validate(signedXml);
    EXPECT_TRUE(s.valid) << s.message;
    auto file = t::scratchFolder(std::string("cte-") + c.nome) / "cte.xml";
    std::ofstream(file, std::ios::binary) << signedXml;
    std::string out;
    EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infCte", &out)) << out;

    // The signed document read back and written as authorised: cteProc with protCTe.
    pd::XmlDocument parsed = pd::XmlDocument::parseUntrusted(signedXml);
    pd::XmlElement sig = parsed.root().child("Signature");
    cte.signature.DigestValue = sig.find("DigestValue").text();
    cte.signature.SignatureValue = sig.child("SignatureValue").text();
    cte.signature.X509Certificate = sig.find("X509Certificate").text();
    cte.procCTe.tpAmb = cte.ide.tpAmb;
    cte.procCTe.verAplic = "SP-CTe-2024";
    cte.procCTe.chCTe = cte.infCTe.Id.substr(3);
    cte.procCTe.dhRecbto = orvane::core::DateTime::fromCivil(2024, 5, 31, 14, 6, 10);
    cte.procCTe.nProt = "135240000012345";
    cte.procCTe.digVal = cte.signature.DigestValue;
    cte.procCTe.cStat = 100;
    cte.procCTe.xMotivo = "Autorizado o uso do CT-e";
    std::string proc = escrever(cte);
    pd::SchemaCheck p = schema("procCTe_v4.00.xsd")->validate(proc);
    EXPECT_TRUE(p.valid) << p.message;
    EXPECT_EQ(pd::verifySignature(proc, "infCte").valid, true);
  }
}

// The groups the road fixture leaves out, against the same schema: a taker in full, a
// recipient abroad, a sender by CPF and exempt, a government purchase with its
// references, the QR-code group and the software house's CSRT hash.
TEST(CTeSchema, ATakerInFullAPartyAbroadAGovernmentPurchaseAndTheSupplementValidate) {
  TCTe cte;
  fillRoad(cte, Docs::NFe, false);
  cte.rem.CNPJCPF = "111.444.777-35";
  cte.rem.IE = "ISENTO";
  TToma4& t = cte.ide.toma4;
  t.toma = TpcteTomador::tmOutros;
  t.CNPJCPF = "11.222.333/0001-81";
  t.IE = "123.456.789.110";
  t.xNome = "TOMADOR TERCEIRO LTDA";
  t.enderToma.xLgr = "RUA DO TOMADOR";
  t.enderToma.nro = "S/N";
  t.enderToma.xBairro = "CENTRO";
  t.enderToma.cMun = 3550308;
  t.enderToma.xMun = "SAO PAULO";
  t.enderToma.CEP = 1310400;
  t.enderToma.UF = "SP";
  cte.dest.CNPJCPF = "";
  cte.dest.IE = "";
  cte.dest.enderDest.cPais = 249;
  cte.dest.enderDest.xPais = "ESTADOS UNIDOS";
  TgCompraGovReduzido& gov = cte.ide.gCompraGov;
  gov.tpEnteGov = TtpEnteGov::tcgMunicipios;
  gov.pRedutor = 10;
  gov.tpOperGov = TtpOperGov::togFornecimento;
  gov.refDFe.New().refDFeAnt = chaveValida(55, 903);
  cte.infCTeSupl.qrCodCTe = "https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=" + std::string(44, '3') + "&tpAmb=2";
  TCTeXmlWriter w(cte);
  w.IdCSRT = 1;
  w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
  std::string alerts;
  const std::string xml = escrever(cte, &alerts, &w);
  EXPECT_EQ(alerts, "");
  for (const char* g : {"toma4", "gCompraGov", "refDFeAnt", "infCTeSupl", "hashCSRT"})
    EXPECT_TRUE(temElemento(xml, g)) << g;
  EXPECT_FALSE(temElemento(xml, "toma3"));
  EXPECT_NE(xml.find("<xMun>EXTERIOR</xMun><CEP>"), std::string::npos);
  const std::string signedXml = signer().signText(xml, "CTe", "infCte");
  pd::SchemaCheck s = schema("cte_v4.00.xsd")->validate(signedXml);
  EXPECT_TRUE(s.valid) << s.message;
}
