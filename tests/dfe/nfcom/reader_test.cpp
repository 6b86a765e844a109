#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "dfe/nfcom/xml/reader.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfcom/nfcom_fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testnfcom {

namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;
using orvane::core::DateTime;

namespace {

std::string ler(const std::string& arquivo) {
  std::ifstream f(std::string(ORVANE_NFCOM_TEST_DATA) + "/" + arquivo, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool lerTexto(TNFCom& n, const std::string& xml) {
  TNFComXmlReader r(&n);
  r.Arquivo = xml;
  return r.LerXml();
}

std::string mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nada)";
}

void assinar(TNFCom& n) {
  n.Signature.DigestValue = "ZGlnZXN0";
  n.Signature.SignatureValue = "YXNzaW5hdHVyYQ==";
  n.Signature.X509Certificate = "Y2VydGlmaWNhZG8=";
  n.infNFComSupl.qrCodNFCom = "https://dfe-portal.svrs.rs.gov.br/NFCom/QRCode?chNFCom=" +
                              n.infNFCom.ID.substr(5) + "&tpAmb=2";
}

void protocolo(TNFCom& n) {
  TProcDFe& p = n.procNFCom;
  p.tpAmb = orvane::dfe::TZAZiTipoAmbiente::taHomologacao;
  p.verAplic = "SVRS2025";
  p.chDFe = n.infNFCom.ID.substr(5);
  p.dhRecbto = DateTime::fromCivil(2025, 3, 1, 10, 0, 5);
  p.nProt = "3352500000012345";
  p.digVal = "ZGlnZXN0";
  p.cStat = 100;
  p.xMotivo = "Autorizado o uso da NFCom";
}

}  // namespace

// Writer, reader, writer: the same text and an equal document for every fixture, bare
// and signed inside nfcomProc with its protocol.
TEST(NFComReader, RoundTripOfEveryFixture) {
  const std::pair<const char*, void (*)(TNFCom&)> casos[] = {{"residencial", fillResidencial},
                                                             {"empresarial", fillEmpresarial},
                                                             {"ibscbs", fillIBSCBS},
                                                             {"central", fillCentral},
                                                             {"pgtovinc", fillPgtoVinc}};
  for (const auto& [nome, fill] : casos) {
    for (bool processado : {false, true}) {
      SCOPED_TRACE(std::string(nome) + (processado ? " nfcomProc" : ""));
      TNFCom n;
      fill(n);
      escrever(n);
      if (processado) {
        assinar(n);
        protocolo(n);
      }
      std::string xml = escrever(n);
      TNFCom lido;
      ASSERT_TRUE(lerTexto(lido, xml));
      std::string again = escrever(lido);
      EXPECT_EQ(again, xml);
      if (again != xml) {
        std::size_t i = 0;
        while (i < xml.size() && i < again.size() && xml[i] == again[i]) ++i;
        ADD_FAILURE() << xml.substr(i > 80 ? i - 80 : 0, 200) << "\n" << again.substr(i > 80 ? i - 80 : 0, 200);
      }
      // What was read reads back equal from its own text.
      TNFCom relido;
      ASSERT_TRUE(lerTexto(relido, again));
      EXPECT_TRUE(relido == lido);
    }
  }
}

// The document with payment links and referenced documents (a later technical note: no
// schema on hand) equals its golden text, signs, passes xmlsec1 and reads back.
TEST(NFComReader, PaymentLinksGoldenText) {
  TNFCom n;
  fillPgtoVinc(n);
  std::string xml = escrever(n);
  EXPECT_EQ(xml, ler("pgtovinc.xml"));
  std::string signedXml = signer().signText(xml, "NFCom", "infNFCom");
  auto file = t::scratchFolder("nfcom-pgtovinc") / "nfcom.xml";
  std::ofstream(file, std::ios::binary) << signedXml;
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infNFCom", &out)) << out;
  TNFCom lido;
  ASSERT_TRUE(lerTexto(lido, signedXml));
  EXPECT_EQ(lido.pgtoVinc.pgto.Items(0).CNPJBasePSP, "00360305");
  EXPECT_EQ(lido.Ide.gCompraGov.refDFe.Count(), 2u);
  EXPECT_FALSE(lido.Signature.SignatureValue.empty());
  EXPECT_EQ(lido.Signature.URI, "#" + n.infNFCom.ID);
}

// What the reader refuses, and the edge cases of its value rules.
TEST(NFComReader, ErrorsAndEdgeCases) {
  TNFCom base;
  fillResidencial(base);
  const std::string xml = escrever(base);
  auto trocar = [&](const std::string& de, const std::string& para) {
    std::string s = xml;
    std::size_t p = s.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) s.replace(p, de.size(), para);
    return s;
  };

  struct Erro {
    const char* nome;
    std::function<void()> f;
    std::string msg;
  };
  const Erro erros[] = {
      {"sem destino",
       [&] {
         TNFComXmlReader r(nullptr);
         r.Arquivo = xml;
         r.LerXml();
       },
       "Destino não informado, informe a classe [TNFCom] de destino."},
      {"sem texto",
       [] {
         TNFCom n;
         lerTexto(n, "");
       },
       "Arquivo xml da NFCom não carregado."},
      {"raiz NFComProc",
       [] {
         TNFCom n;
         lerTexto(n, "<NFComProc><NFCom><infNFCom Id=\"x\" versao=\"1.00\"/></NFCom></NFComProc>");
       },
       "Arquivo xml incorreto."},
      {"sem Id",
       [] {
         TNFCom n;
         lerTexto(n, "<NFCom><infNFCom versao=\"1.00\"/></NFCom>");
       },
       "Não encontrei o atributo: Id"},
      {"sem versao",
       [] {
         TNFCom n;
         lerTexto(n, "<NFCom><infNFCom Id=\"NFCom1\"/></NFCom>");
       },
       "Não encontrei o atributo: versao"},
      {"sem indIEDest",
       [&] {
         TNFCom n;
         lerTexto(n, trocar("<indIEDest>9</indIEDest>", ""));
       },
       "Valor string inválido para TindIEDest: "},
  };
  for (const Erro& e : erros) EXPECT_EQ(mensagem(e.f), e.msg) << e.nome;
  {
    TNFCom n;
    EXPECT_NE(mensagem([&] { lerTexto(n, trocar("<det nItem=\"1\">", "<det nItem=\"um\">")); }), "(nada)");
    // Refused whole: nothing read before the bad item (identification, issuer) reaches the document.
    EXPECT_TRUE(n == TNFCom());
    TNFCom lido;
    ASSERT_TRUE(lerTexto(lido, xml));
    const TNFCom antes = lido;
    EXPECT_NE(mensagem([&] { lerTexto(lido, trocar("<dhEmi>", "<dhEmi>x")); }), "(nada)");
    EXPECT_TRUE(lido == antes);
    // A whole number with other characters is refused naming its element, never read as 0.
    const std::pair<const char*, const char*> inteiros[] = {{"<nNF>", "nNF"}, {"<CFOP>", "CFOP"}, {"<cMun>", "cMun"}};
    for (const auto& [marca, nome] : inteiros) {
      const std::string dano = std::string(marca) + "1a";
      std::string m = mensagem([&] { lerTexto(lido, trocar(marca, dano)); });
      EXPECT_NE(m.find(std::string("em ") + nome + ": \""), std::string::npos) << m;
      EXPECT_TRUE(lido == antes) << nome;
    }
    // A competence of year zero and a whole quantity no whole number holds are refused by
    // name too, never a date error without its place or a quantity made up.
    TNFCom e;
    fillEmpresarial(e);
    std::string ex = escrever(e);
    const std::size_t g = ex.find("<gProcRef><vItem>20.00</vItem><qFaturada>3</qFaturada>");
    ASSERT_NE(g, std::string::npos);
    ex.replace(ex.find("<qFaturada>3</qFaturada>", g), 24, "<qFaturada>99999999999.0000</qFaturada>");
    const std::pair<std::string, const char*> danos[] = {
        {trocar("<CompetFat>202503</CompetFat>", "<CompetFat>000012</CompetFat>"), "CompetFat"}, {ex, "qFaturada"}};
    for (const auto& [texto, nome] : danos) {
      TNFCom n;
      const std::string m = mensagem([&] { lerTexto(n, texto); });
      EXPECT_NE(m.find(std::string("em ") + nome + ": \""), std::string::npos) << m;
      EXPECT_TRUE(n == TNFCom()) << nome;
    }
  }

  // An nfcomProc without its NFCom: the protocol read, false without error.
  {
    TNFCom n;
    EXPECT_FALSE(lerTexto(n, "<nfcomProc xmlns=\"http://www.portalfiscal.inf.br/nfcom\" versao=\"1.00\"><protNFCom "
                             "versao=\"1.00\"><infProt><tpAmb>2</tpAmb><nProt>335</nProt><cStat>100</cStat>"
                             "<cMsg>7</cMsg><xMsg>ok</xMsg></infProt></protNFCom></nfcomProc>"));
    EXPECT_EQ(n.procNFCom.nProt, "335");
    EXPECT_EQ(n.procNFCom.cMsg, 7);
  }
  // indSemCST skips every ICMS group even when present; ICMS40 with 41 reads cst41;
  // ICMSSN (written with CST 90) reads back as the simplified regime with indSN.
  {
    TNFCom n;
    ASSERT_TRUE(lerTexto(n, trocar("<imposto>", "<imposto><indSemCST>1</indSemCST>")));
    EXPECT_EQ(n.Det.Items(0).Imposto.indSemCST, TIndicador::tiSim);
    EXPECT_EQ(n.Det.Items(0).Imposto.ICMS.vICMS, 0);
    TNFCom m;
    ASSERT_TRUE(lerTexto(m, trocar("<ICMS00><CST>00</CST>", "<ICMS40><CST>41</CST>").replace(
                               trocar("<ICMS00><CST>00</CST>", "<ICMS40><CST>41</CST>").find("</ICMS00>"), 9,
                               "</ICMS40>")));
    EXPECT_EQ(m.Det.Items(0).Imposto.ICMS.CST, TCSTIcms::cst41);
    TNFCom sn;
    fillEmpresarial(sn);
    TNFCom snLido;
    ASSERT_TRUE(lerTexto(snLido, escrever(sn)));
    EXPECT_EQ(snLido.Det.Items(0).Imposto.ICMS.CST, TCSTIcms::cstICMSSN);
    EXPECT_EQ(snLido.Det.Items(0).Imposto.ICMS.indSN, TIndicador::tiSim);
  }
  // Competence, leading zeros, a whole quantity written with decimals, CDATA markers,
  // the issuer's CPF, and a second reading appending the items again.
  {
    TNFCom n;
    std::string s = trocar("<CompetFat>202503</CompetFat>", "<CompetFat>202401</CompetFat>");
    ASSERT_TRUE(lerTexto(n, s));
    EXPECT_EQ(n.gFat.CompetFat, DateTime::fromCivil(2024, 1, 1));
    ASSERT_TRUE(lerTexto(n, s));
    EXPECT_EQ(n.Det.Count(), 2u);
    EXPECT_EQ(n.autXML.Count(), 2u);

    TNFCom e;
    fillEmpresarial(e);
    std::string ex = escrever(e);
    ex.replace(ex.find("<qFaturada>3</qFaturada></gProcRef>") == std::string::npos ? 0 : 0, 0, "");
    std::size_t p = ex.find("<gProcRef><vItem>20.00</vItem><qFaturada>3</qFaturada>");
    ASSERT_NE(p, std::string::npos);
    ex.replace(ex.find("<qFaturada>3</qFaturada>", p), 24, "<qFaturada>3.0000</qFaturada>");
    std::size_t q = ex.find("<emit><CNPJ>12345678000195</CNPJ>");
    ASSERT_NE(q, std::string::npos);
    ex.replace(q, 33, "<emit><CPF>11144477735</CPF>");
    TNFCom el;
    ASSERT_TRUE(lerTexto(el, ex));
    EXPECT_EQ(el.Det.Items(1).gProcRef.qFaturada, 3);
    EXPECT_EQ(el.Emit.CNPJ, "11144477735");

    TNFCom c;
    ASSERT_TRUE(lerTexto(c, trocar("</infNFCom>", "</infNFCom><infNFComSupl><qrCodNFCom><![CDATA[https://x/"
                                                  "?a=1&b=2]]></qrCodNFCom></infNFComSupl>")));
    EXPECT_EQ(c.infNFComSupl.qrCodNFCom, "https://x/?a=1&b=2");
  }
}

// A group repeated past what the layout admits is refused whole, naming it and its
// parent, before any item is kept: a text of many empty groups would otherwise hold a
// model item for each.
TEST(NFComReader, AGroupRepeatedPastTheLayoutIsRefused) {
  TNFCom base;
  fillResidencial(base);
  const std::string xml = escrever(base);
  auto repetir = [](const std::string& grupo, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += grupo;
    return s;
  };
  struct Caso {
    const char* antes;  // the groups go in front of this text, beside the fixture's own
    std::string grupos;
    std::string msg;
  };
  const Caso casos[] = {
      {"<total>", repetir("<det nItem=\"1\"/>", 990), "O grupo det de infNFCom se repete 991 vezes; o leiaute admite até 990."},
      {"</infNFCom>", repetir("<autXML><CNPJ>12345678000195</CNPJ></autXML>", 10),
       "O grupo autXML de infNFCom se repete 11 vezes; o leiaute admite até 10."},
      {"</infNFCom>", "<pgtoVinc>" + repetir("<pgto nPag=\"1\"/>", 100) + "</pgtoVinc>",
       "O grupo pgto de pgtoVinc se repete 100 vezes; o leiaute admite até 99."},
      // A group the layout admits once, given twice: which one is the note's cannot be told.
      {"<total>", "<ide/>", "O grupo ide de infNFCom se repete 2 vezes; o leiaute admite até 1."},
      {"<total>", "<emit/>", "O grupo emit de infNFCom se repete 2 vezes; o leiaute admite até 1."},
      {"<total>", "<dest/>", "O grupo dest de infNFCom se repete 2 vezes; o leiaute admite até 1."},
  };
  for (const Caso& c : casos) {
    std::string s = xml;
    std::size_t p = s.find(c.antes);
    ASSERT_NE(p, std::string::npos) << c.antes;
    s.insert(p, c.grupos);
    TNFCom n;
    EXPECT_EQ(mensagem([&] { lerTexto(n, s); }), c.msg);
    EXPECT_EQ(n.Det.Count(), 0u) << c.msg;
  }
  // Inside an item: the tax's destination states and the process references.
  std::string s = xml;
  std::size_t p = s.find("</imposto>");
  ASSERT_NE(p, std::string::npos);
  s.insert(p, repetir("<ICMSUFDest cUFDest=\"35\"/>", 1000));
  TNFCom n;
  EXPECT_EQ(mensagem([&] { lerTexto(n, s); }),
            "O grupo ICMSUFDest de imposto se repete 1000 vezes; o leiaute admite até 999.");
  // Two ICMS groups of different kinds in one item: neither is taken for the item's tax.
  std::string icms = xml;
  icms.insert(icms.find("</imposto>"), "<ICMS90><CST>90</CST><vBC>1.00</vBC><pICMS>1.00</pICMS><vICMS>0.01</vICMS></ICMS90>");
  TNFCom dois;
  EXPECT_NE(mensagem([&] { lerTexto(dois, icms); }).find(" e ICMS90 de imposto dão dois ICMS ao item"), std::string::npos)
      << mensagem([&] { lerTexto(dois, icms); });
  EXPECT_EQ(dois.Det.Count(), 0u);
  // The totals given twice.
  std::string totais = xml;
  totais.insert(totais.find("<total>"), "<total/>");
  TNFCom t;
  EXPECT_EQ(mensagem([&] { lerTexto(t, totais); }), "O grupo total de infNFCom se repete 2 vezes; o leiaute admite até 1.");
}

// A value or an inner group the layout gives once, given twice with another content:
// which copy is the note's cannot be told, so it is refused naming it, never read with
// its first copy.
TEST(NFComReader, ValuesAndInnerGroupsGivenTwiceAreRefused) {
  TNFCom base;
  fillResidencial(base);
  const std::string xml = escrever(base);
  auto dobrado = [&](const std::string& dentro, const std::string& tag, const std::string& outro) {
    std::string x = xml;
    const std::size_t d = x.find("<" + dentro + ">");
    EXPECT_NE(d, std::string::npos) << dentro;
    const std::size_t a = x.find("<" + tag + ">", d);
    const std::size_t f = x.find("</" + tag + ">", a);
    EXPECT_NE(a, std::string::npos) << tag;
    std::string copia = outro.empty() ? x.substr(a, f + tag.size() + 3 - a) : "<" + tag + ">" + outro + "</" + tag + ">";
    return x.insert(f + tag.size() + 3, copia);
  };
  struct Caso {
    std::string dentro, tag, outro, erro;
  };
  for (const Caso& c : {
           Caso{"total", "vNF", "1.00", "A tag vNF de total aparece 2 vezes; o leiaute admite uma só."},
           Caso{"ide", "nNF", "2", "A tag nNF de ide aparece 2 vezes; o leiaute admite uma só."},
           Caso{"emit", "CNPJ", "11111111000191", "A tag CNPJ de emit aparece 2 vezes; o leiaute admite uma só."},
           Caso{"prod", "vProd", "9.99", "A tag vProd de prod aparece 2 vezes; o leiaute admite uma só."},
           Caso{"emit", "enderEmit", "", "O grupo enderEmit de emit se repete 2 vezes; o leiaute admite até 1."},
           Caso{"total", "ICMSTot", "", "O grupo ICMSTot de total se repete 2 vezes; o leiaute admite até 1."},
       }) {
    TNFCom n;
    EXPECT_EQ(mensagem([&] { lerTexto(n, dobrado(c.dentro, c.tag, c.outro)); }), c.erro) << c.tag;
  }
  TNFCom n;
  EXPECT_EQ(mensagem([&] { lerTexto(n, xml); }), "(nada)");
}

}  // namespace orvane::testnfcom
