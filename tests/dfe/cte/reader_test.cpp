#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/dfe/certificate.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "dfe/cte/xml/reader.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::testcte;
namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;
using orvane::core::Currency;
using orvane::core::DateTime;

namespace {

void ler(TCTe& cte, const std::string& xml) {
  TCTeXmlReader r(&cte);
  r.Arquivo = xml;
  ASSERT_TRUE(r.LerXml());
}

// Written, read into a new document and written again.
std::string idaEVolta(const std::string& xml) {
  TCTe back;
  ler(back, xml);
  return escrever(back);
}

std::string mensagem(const std::string& xml, TCTe* cte = nullptr) {
  TCTe own;
  TCTeXmlReader r(cte ? cte : &own);
  r.Arquivo = xml;
  try {
    r.LerXml();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// Every element prefixed with "c:" and the namespace bound to that prefix.
std::string comPrefixo(const std::string& xml) {
  std::string s = std::regex_replace(xml, std::regex("<(/?)([A-Za-z])"), "<$1c:$2");
  s = std::regex_replace(s, std::regex("<c:\\?xml"), "<?xml");
  return std::regex_replace(s, std::regex("xmlns=\""), "xmlns:c=\"");
}

// A canonical dump of a document: local names, attributes in order of name, trimmed
// texts; prefixes and the blanks between elements do not count.
void dump(pd::XmlElement e, std::string& out) {
  out += "<" + e.name();
  std::vector<std::string> attrs;
  for (const char* a : {"Id", "versao", "versaoModal", "xCampo", "nPag", "idTransacao", "URI", "Algorithm"})
    if (e.hasAttribute(a)) attrs.push_back(std::string(a) + "=" + e.attribute(a));
  std::sort(attrs.begin(), attrs.end());
  for (const auto& a : attrs) out += " " + a;
  out += ">";
  bool hasChild = false;
  for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling())
    if (!c.name().empty()) {
      hasChild = true;
      dump(c, out);
    }
  if (!hasChild) {
    std::string t = e.text();
    t.erase(0, t.find_first_not_of(" \r\n\t"));
    t.erase(t.find_last_not_of(" \r\n\t") + 1);
    out += t;
  }
  out += "</" + e.name() + ">";
}

std::string canonico(const std::string& xml) {
  auto d = pd::XmlDocument::parseUntrusted(xml);
  std::string out;
  dump(d.root(), out);
  return out;
}

}  // namespace

TEST(CTeReader, TheFiveMessages) {
  TCTeXmlReader none(nullptr);
  none.Arquivo = "<CTe/>";
  EXPECT_THROW(
      {
        try {
          none.LerXml();
        } catch (const std::exception& e) {
          EXPECT_STREQ(e.what(), "Destino não informado, informe a classe [TCTe] de destino.");
          throw;
        }
      },
      std::exception);
  EXPECT_EQ(mensagem(""), "Arquivo Xml do CTe não carregado.");
  EXPECT_EQ(mensagem("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><ide/></CTe>"), "Arquivo Xml incorreto.");
  EXPECT_EQ(mensagem("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\"><protCTe/></cteProc>"),
            "Arquivo Xml incorreto.");
  EXPECT_EQ(mensagem("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte versao=\"4.00\"/></CTe>"),
            "Não encontrei o atributo: Id.");
  EXPECT_EQ(mensagem("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe1\"/></CTe>"),
            "Não encontrei o atributo: versão.");
}

TEST(CTeReader, WriteReadWriteGivesTheSameTextInEveryLayout) {
  struct Caso {
    Docs docs;
    bool substituto;
    double versao;
  };
  for (Caso c : {Caso{Docs::NF, false, 4.00}, Caso{Docs::NFe, true, 4.00}, Caso{Docs::Outros, false, 4.00},
                 Caso{Docs::NFe, true, 3.00}, Caso{Docs::NF, true, 2.00}}) {
    SCOPED_TRACE(std::to_string(c.versao) + " " + std::to_string(static_cast<int>(c.docs)));
    TCTe cte;
    fillRoad(cte, c.docs, c.substituto, c.versao);
    // Groups the reader must not lose: relief of ICMS, internal codes with zeros,
    // the 2.00 insurance and dangerous goods, payments and a protocol.
    cte.imp.ICMS.SituTrib = TCSTIcms::cst20;
    cte.imp.ICMS.ICMS20.CST = TCSTIcms::cst20;
    cte.imp.ICMS.ICMS20.pRedBC = Currency::fromDouble(10);
    cte.imp.ICMS.ICMS20.vBC = Currency::fromDouble(1350);
    cte.imp.ICMS.ICMS20.pICMS = Currency::fromDouble(12);
    cte.imp.ICMS.ICMS20.vICMS = Currency::fromDouble(162);
    cte.imp.ICMS.ICMS20.vICMSDeson = Currency::fromDouble(12.5);
    cte.imp.ICMS.ICMS20.cBenef = "SP810001";
    if (c.versao < 3) {
      TRodo& r = cte.infCTeNorm.rodo;
      r.dPrev = DateTime::fromCivil(2024, 6, 3);
      r.lota = TpcteLotacao::ltSim;
      auto& v = r.veic.New();
      v.cInt = "0042";
      v.RENAVAM = "123456789";
      v.placa = "ABC1D23";
      v.tara = 8000;
      v.capKG = 20000;
      v.capM3 = 90;
      v.tpRod = TTipoRodado::trTruck;
      v.tpCar = TTipoCarroceria::tcFechada;
      v.UF = "SP";
      auto& m = r.moto.New();
      m.xNome = "JOSE MOTORISTA";
      m.CPF = "11144477735";
      auto& s = cte.infCTeNorm.seg.New();
      s.respSeg = TpcteRspSeg::rsRemetente;
      s.xSeg = "SEGURADORA";
      auto& p = cte.infCTeNorm.peri.New();
      p.nONU = "1203";
      p.xNomeAE = "GASOLINA";
      p.xClaRisco = "3";
      p.qTotProd = "200 L";
    }
    std::string xml = escrever(cte);
    EXPECT_EQ(idaEVolta(xml), xml);

    cte.procCTe.tpAmb = TZAZiTipoAmbiente::taHomologacao;
    cte.procCTe.verAplic = "SP-CTe";
    cte.procCTe.chCTe = cte.infCTe.Id.substr(3);
    cte.procCTe.dhRecbto = DateTime::fromCivil(2024, 5, 31, 14, 6, 10);
    cte.procCTe.nProt = "135240000012345";
    cte.procCTe.digVal = "Xe0zXnrf5oLN3pcZlalMPxvHdxM=";
    cte.procCTe.cStat = 100;
    cte.procCTe.xMotivo = "Autorizado o uso do CT-e";
    std::string proc = escrever(cte);
    EXPECT_EQ(idaEVolta(proc), proc);
    TCTe back;
    ler(back, proc);
    EXPECT_EQ(back.procCTe.nProt, "135240000012345");
    EXPECT_EQ(back.procCTe.cStat, 100);
    EXPECT_EQ(back.imp.ICMS.ICMS20.cBenef, "SP810001");
    if (c.versao < 3) {
      EXPECT_EQ(back.infCTeNorm.rodo.veic[0].cInt, "0042");
      EXPECT_EQ(back.infCTeNorm.peri.Count(), 1u);
      EXPECT_EQ(back.infCTeNorm.rodo.lota, TpcteLotacao::ltSim);
    }
  }
}

TEST(CTeReader, BareRootPrefixedElementsAndQrCodeForms) {
  TCTe cte;
  fillRoad(cte);
  cte.infCTeSupl.qrCodCTe = "https://127.0.0.1/cte/qrcode?chCTe=1&tpAmb=2";
  std::string xml = escrever(cte);
  TCTe bare;
  ler(bare, xml);
  EXPECT_TRUE(bare.procCTe.nProt.empty());
  EXPECT_EQ(bare.infCTeSupl.qrCodCTe, "https://127.0.0.1/cte/qrcode?chCTe=1&tpAmb=2");
  EXPECT_EQ(bare.ide.toma03.Toma, TpcteTomador::tmRemetente);
  EXPECT_EQ(bare.Compl.Entrega.TipoData, TpcteTipoDataPeriodo::tdNaData);
  EXPECT_EQ(bare.Compl.Entrega.TipoHora, TpcteTipoHorarioIntervalo::thNoIntervalo);
  EXPECT_EQ(bare.infCTeNorm.rodo.occ[0].emiOcc.cInt, "0042");

  std::string prefixed = comPrefixo(xml);
  ASSERT_NE(prefixed.find("<c:infCte"), std::string::npos);
  EXPECT_EQ(idaEVolta(prefixed), xml);

  // A QR text whose markers were written escaped reads the same.
  std::string escaped = std::regex_replace(xml, std::regex("<!\\[CDATA\\[(.*)\\]\\]>"), "&lt;![CDATA[$1]]&gt;");
  escaped = std::regex_replace(escaped, std::regex("&tpAmb"), "&amp;tpAmb");
  ASSERT_NE(escaped, xml);
  TCTe e;
  ler(e, escaped);
  EXPECT_EQ(e.infCTeSupl.qrCodCTe, "https://127.0.0.1/cte/qrcode?chCTe=1&tpAmb=2");
}

TEST(CTeReader, SignatureWithoutKeyInfoUnknownCodesAndHostileXml) {
  TCTe cte;
  fillRoad(cte);
  std::string xml = escrever(cte);
  std::string sig =
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#CTe1\">"
      "<DigestValue>ZGlnZXN0</DigestValue></Reference></SignedInfo><SignatureValue>c2lnbmF0dXJl</SignatureValue>"
      "</Signature></CTe>";
  std::string signedXml = xml;
  signedXml.replace(signedXml.rfind("</CTe>"), 6, sig);
  TCTe s;
  ler(s, signedXml);
  EXPECT_EQ(s.signature.URI, "#CTe1");
  EXPECT_EQ(s.signature.DigestValue, "ZGlnZXN0");
  EXPECT_EQ(s.signature.SignatureValue, "c2lnbmF0dXJl");
  EXPECT_EQ(s.signature.X509Certificate, "");

  struct Caso {
    std::string de, para, msg;
  };
  for (const Caso& c : {Caso{"<tpAmb>2</tpAmb>", "<tpAmb>7</tpAmb>", "Valor string inválido para TZAZiTipoAmbiente: 7"},
                        Caso{"<modal>01</modal>", "<modal>09</modal>", "Valor string inválido para TModal: 09"},
                        Caso{"<CST>00</CST>", "<CST>77</CST>", "Valor string inválido para TCSTIcms: 77"},
                        Caso{"<cUnid>01</cUnid>", "<cUnid>07</cUnid>", "Valor string inválido para TUnidMed: 07"},
                        // A damaged amount of the service values or of the ICMS names its element.
                        Caso{"<vTPrest>", "<vTPrest>x", "Conteúdo inválido para um valor em vTPrest"},
                        Caso{"<vBC>", "<vBC>1.2.", "Conteúdo inválido para um valor em vBC"},
                        Caso{"<vRec>", "<vRec>1,2", "Conteúdo inválido para um valor em vRec"},
                        // So do a damaged issue date-time and a damaged forecast date.
                        Caso{"<dhEmi>", "<dhEmi>31/", "Conteúdo inválido para data em dhEmi"},
                        Caso{"<dPrev>", "<dPrev>x", "Conteúdo inválido para data em dPrev"}}) {
    std::string bad = xml;
    bad.replace(bad.find(c.de), c.de.size(), c.para);
    EXPECT_NE(mensagem(bad).find(c.msg), std::string::npos) << mensagem(bad);
  }
  // A code the CT-e tables do not know refuses the document, naming the element.
  for (const Caso& c : {Caso{"<tpServ>0</tpServ>", "<tpServ>5</tpServ>", "Valor string inválido para tpServ: 5"},
                        Caso{"<tpCTe>0</tpCTe>", "<tpCTe>9</tpCTe>", "Valor string inválido para tpCTe: 9"},
                        Caso{"<retira>", "<retira>7", "Valor string inválido para retira: 7"},
                        Caso{"<toma>", "<toma>8", "Valor string inválido para toma: 8"},
                        Caso{"<tpDoc>", "<tpDoc>9", "Valor string inválido para tpDoc: 9"}}) {
    std::string bad = xml;
    ASSERT_NE(bad.find(c.de), std::string::npos) << c.de;
    bad.replace(bad.find(c.de), c.de.size(), c.para);
    EXPECT_NE(mensagem(bad).find(c.msg), std::string::npos) << mensagem(bad);
  }

  TCTe nf;
  fillRoad(nf, Docs::NF);
  std::string n = escrever(nf);
  n.replace(n.find("<mod>01</mod>"), 13, "<mod>1</mod>");
  EXPECT_EQ(mensagem(n), "Valor string inválido para TpcteModeloNF: 1");

  const std::string entidades =
      "<?xml version=\"1.0\"?><!DOCTYPE CTe [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
      "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe1\" versao=\"4.00\"><ide><natOp>&b;</natOp>"
      "</ide></infCte></CTe>";
  const std::string externo =
      "<?xml version=\"1.0\"?><!DOCTYPE CTe SYSTEM \"http://127.0.0.1:9/cte.dtd\">"
      "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe1\" versao=\"4.00\"/></CTe>";
  for (const std::string& hostil : {entidades, externo}) {
    TCTe h;
    TCTeXmlReader r(&h);
    r.Arquivo = hostil;
    EXPECT_THROW(r.LerXml(), pd::XmlParseError);
    EXPECT_EQ(h.ide.natOp, "");
  }
}

TEST(CTeReader, MissingPaymentNumberFails) {
  TCTe cte;
  fillRoad(cte);
  std::string xml = escrever(cte);
  std::string semNumero = xml;
  semNumero.replace(semNumero.find(" nPag=\"1\""), 9, "");
  EXPECT_NE(mensagem(semNumero), "");
  std::string naoInteiro = xml;
  naoInteiro.replace(naoInteiro.find(" nPag=\"1\""), 9, " nPag=\"1.5\"");
  EXPECT_NE(mensagem(naoInteiro), "");
}

// A group repeated past the layout's maximum refuses the document, naming the group and
// its parent, before an item is made for each: a text of empty groups would otherwise
// hold a model item per element. The maximum itself still reads.
TEST(CTeReader, GroupsRepeatedPastTheLayoutsMaximumAreRefused) {
  TCTe cte;
  fillRoad(cte);
  const std::string xml = escrever(cte);
  // The document with as many more empty groups as make `total`, the ones written counted.
  auto repetido = [&](const std::string& depois, const std::string& grupo, int total) {
    int escritos = 0;
    for (const std::string& abre : {"<" + grupo + ">", "<" + grupo + " "})
      for (std::size_t q = xml.find(abre); q != std::string::npos; q = xml.find(abre, q + 1)) ++escritos;
    std::string itens;
    for (int i = escritos; i < total; ++i) itens += "<" + grupo + "/>";
    std::string x = xml;
    const std::size_t p = x.find(depois);
    EXPECT_NE(p, std::string::npos) << depois;
    return x.insert(p + depois.size(), itens);
  };
  struct Caso {
    std::string depois, grupo, pai;
    int maximo;
  };
  for (const Caso& c : {Caso{"<rodo>", "occ", "rodo", 10}, Caso{"<compl>", "ObsCont", "compl", 10},
                        Caso{"<compl>", "ObsFisco", "compl", 10}, Caso{"<ide>", "infPercurso", "ide", 25},
                        Caso{"</emit>", "autXML", "infCte", 10},
                        // A group the layout admits once, given twice: which one is the
                        // document's cannot be told.
                        Caso{"</ide>", "ide", "infCte", 1}, Caso{"</emit>", "emit", "infCte", 1},
                        Caso{"</vPrest>", "vPrest", "infCte", 1}, Caso{"</infCarga>", "infCarga", "infCTeNorm", 1},
                        Caso{"</rodo>", "rodo", "infModal", 1}}) {
    EXPECT_EQ(mensagem(repetido(c.depois, c.grupo, c.maximo + 1)),
              "O grupo " + c.grupo + " de " + c.pai + " se repete " + std::to_string(c.maximo + 1) +
                  " vezes; o leiaute admite até " + std::to_string(c.maximo) + ".");
  }
  TCTe dez;
  ler(dez, repetido("<rodo>", "occ", 10));
  EXPECT_EQ(dez.infCTeNorm.rodo.occ.Count(), 10u);
}

// A value or a group the layout gives once, given twice with another content: which
// copy is the document's cannot be told, so the document is refused naming it, never
// read with its first copy (an amount, a party's CNPJ, an address).
TEST(CTeReader, ValuesAndInnerGroupsGivenTwiceAreRefused) {
  TCTe cte;
  fillRoad(cte);
  const std::string xml = escrever(cte);
  // The document with the first element `tag` inside `dentro` repeated right after
  // itself, its text changed to `outro` when it is a value.
  auto dobrado = [&](const std::string& dentro, const std::string& tag, const std::string& outro) {
    std::string x = xml;
    const std::size_t d = x.find("<" + dentro + ">");
    EXPECT_NE(d, std::string::npos) << dentro;
    const std::size_t a = x.find("<" + tag + ">", d);
    const std::size_t f = x.find("</" + tag + ">", a);
    EXPECT_NE(a, std::string::npos) << tag;
    std::string copia = x.substr(a, f + tag.size() + 3 - a);
    if (!outro.empty()) copia = "<" + tag + ">" + outro + "</" + tag + ">";
    return x.insert(f + tag.size() + 3, copia);
  };
  struct Caso {
    std::string dentro, tag, outro, erro;
  };
  for (const Caso& c : {
           Caso{"vPrest", "vTPrest", "1.00", "A tag vTPrest de vPrest aparece 2 vezes; o leiaute admite uma só."},
           Caso{"ide", "nCT", "2", "A tag nCT de ide aparece 2 vezes; o leiaute admite uma só."},
           Caso{"ide", "dhEmi", "2020-01-01T00:00:00-03:00", "A tag dhEmi de ide aparece 2 vezes; o leiaute admite uma só."},
           Caso{"emit", "CNPJ", "11111111000191", "A tag CNPJ de emit aparece 2 vezes; o leiaute admite uma só."},
           Caso{"infCarga", "vCarga", "9.99", "A tag vCarga de infCarga aparece 2 vezes; o leiaute admite uma só."},
           Caso{"emit", "enderEmit", "", "O grupo enderEmit de emit se repete 2 vezes; o leiaute admite até 1."},
           Caso{"imp", "ICMS", "", "O grupo ICMS de imp se repete 2 vezes; o leiaute admite até 1."},
       })
    EXPECT_EQ(mensagem(dobrado(c.dentro, c.tag, c.outro)), c.erro) << c.tag;
  // Two ICMS groups of different kinds: neither is taken for the service's tax.
  {
    std::string x = xml;
    x.insert(x.find("</ICMS>"), "<ICMS90><CST>90</CST><pRedBC>0.00</pRedBC><vBC>1.00</vBC><pICMS>1.00</pICMS>"
                                "<vICMS>0.01</vICMS><vCred>0.00</vCred></ICMS90>");
    EXPECT_EQ(mensagem(x), "Os grupos ICMS00 e ICMS90 de ICMS dão dois ICMS ao CT-e; o leiaute admite um só.");
  }
  // A model of no CT-e family is refused, not read as a CT-e OS without its parties.
  {
    std::string x = xml;
    x.replace(x.find("<mod>57</mod>"), 13, "<mod>58</mod>");
    EXPECT_EQ(mensagem(x), "Valor string inválido para mod: 58");
  }
  // The document as written reads.
  EXPECT_EQ(mensagem(xml), "");
}

// A CT-e 4.00 typed from the schema, with optional groups in the places the schema
// allows (indented, default namespace): signed, it validates against the schema; in that
// form and in its prefixed form it reads into the model and is written back equal to
// itself after canonicalisation.
TEST(CTeReader, HandWrittenCTe400ReadsAndWritesBackEqual) {
  std::ifstream in(std::string(ORVANE_CTE_TEST_DATA) + "/cte400_manual.xml", std::ios::binary);
  std::string typed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(typed.empty());
  static pd::XmlSigner signer(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(t::testCertificates().issuerP12, t::testCertificates().password)));
  std::string signedXml = signer.signText(typed, "CTe", "infCte");
  pd::SchemaCheck check = pd::XmlSchema::load(pastaSchemas() + "/cte_v4.00.xsd")->validate(signedXml);
  ASSERT_TRUE(check.valid) << check.message;

  for (const std::string& form : {signedXml, comPrefixo(signedXml)}) {
    TCTe read;
    ler(read, form);
    EXPECT_EQ(read.ide.toma4.xNome, "TOMADOR TERCEIRO LTDA");
    EXPECT_EQ(read.ide.gCompraGov.pRedutor, 5);
    EXPECT_EQ(read.dest.enderDest.cPais, 2496);
    EXPECT_EQ(read.imp.ICMS.SituTrib, TCSTIcms::cst90);
    EXPECT_EQ(read.infCTeNorm.infDoc.infNFe[0].infUnidTransp[0].infUnidCarga[0].lacUnidCarga.Count(), 2u);
    EXPECT_EQ(read.infCTeSupl.qrCodCTe,
              "https://127.0.0.1/cte/qrcode?chCTe=35240512345678000195570010000012341123456787&tpAmb=1");
    EXPECT_FALSE(read.signature.X509Certificate.empty());
    std::string alerts;
    std::string again = escrever(read, &alerts);
    EXPECT_EQ(canonico(again), canonico(signedXml));
    EXPECT_EQ(alerts, "");
  }
}

// Every ICMS situation group that carries the relief pair writes it and reads it back;
// ICMS45 keeps the situation its CST names.
TEST(CTeReader, IcmsSituationsWithReliefReadBack) {
  struct Caso {
    TCSTIcms situacao;
    const char* grupo;
    const char* cst;
  };
  for (const Caso& c : {Caso{TCSTIcms::cst20, "ICMS20", "20"}, Caso{TCSTIcms::cst41, "ICMS45", "41"},
                        Caso{TCSTIcms::cst51, "ICMS45", "51"}, Caso{TCSTIcms::cst60, "ICMS60", "60"},
                        Caso{TCSTIcms::cst90, "ICMS90", "90"}, Caso{TCSTIcms::cstICMSOutraUF, "ICMSOutraUF", "90"}}) {
    SCOPED_TRACE(c.grupo);
    TCTe cte;
    fillRoad(cte);
    TICMS& i = cte.imp.ICMS;
    i.SituTrib = c.situacao;
    TCSTIcms cst = c.situacao == TCSTIcms::cstICMSOutraUF ? TCSTIcms::cst90 : c.situacao;
    i.ICMS20.CST = i.ICMS45.CST = i.ICMS60.CST = i.ICMS90.CST = i.ICMSOutraUF.CST = cst;
    i.ICMS20.vICMSDeson = i.ICMS45.vICMSDeson = i.ICMS60.vICMSDeson = i.ICMS90.vICMSDeson =
        i.ICMSOutraUF.vICMSDeson = Currency::fromDouble(12.5);
    i.ICMS20.cBenef = i.ICMS45.cBenef = i.ICMS60.cBenef = i.ICMS90.cBenef = i.ICMSOutraUF.cBenef = "SP810001";
    std::string xml = escrever(cte);
    std::string g = textoDe(xml, c.grupo);
    EXPECT_EQ(textoDe(g, "CST"), c.cst);
    EXPECT_EQ(textoDe(g, "vICMSDeson"), "12.50");
    EXPECT_EQ(textoDe(g, "cBenef"), "SP810001");
    TCTe back;
    ler(back, xml);
    EXPECT_EQ(back.imp.ICMS.SituTrib, c.situacao);
    EXPECT_EQ(escrever(back), xml);
  }
  // The relief and the document total are amounts: a half cent of the largest amount
  // the layout takes rounds up (as a double it would read .994 and round down), and
  // the amounts read back are the cents written.
  TCTe cte;
  fillRoad(cte);
  cte.imp.ICMS.SituTrib = TCSTIcms::cst20;
  cte.imp.ICMS.ICMS20.CST = TCSTIcms::cst20;
  cte.imp.ICMS.ICMS20.cBenef = "SP810001";
  cte.imp.ICMS.ICMS20.vICMSDeson = Currency::parse("9999999999998.995");
  cte.imp.vTotDFe = Currency::parse("9999999999998.995");
  std::string xml = escrever(cte);
  EXPECT_EQ(textoDe(textoDe(xml, "ICMS20"), "vICMSDeson"), "9999999999999.00");
  EXPECT_EQ(textoDe(textoDe(xml, "imp"), "vTotDFe"), "9999999999999.00");
  TCTe back;
  ler(back, xml);
  EXPECT_EQ(back.imp.ICMS.ICMS20.vICMSDeson, Currency::parse("9999999999999"));
  EXPECT_EQ(back.imp.vTotDFe, Currency::parse("9999999999999"));
}
