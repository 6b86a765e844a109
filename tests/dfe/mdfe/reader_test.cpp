#include <gtest/gtest.h>

#include <functional>

#include "dfe/mdfe/xml/reader.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"

using namespace orvane::testmdfe;
namespace pd = orvane::platform::dfe;
using orvane::core::DateTime;

namespace {

bool ler(TMDFe& m, const std::string& xml) {
  TMDFeXmlReader r(&m);
  r.Arquivo = xml;
  return r.LerXml();
}

std::string substituir(std::string s, const std::string& de, const std::string& para) {
  std::size_t p = s.find(de);
  if (p != std::string::npos) s.replace(p, de.size(), para);
  return s;
}

std::string erroDe(const std::string& xml) {
  TMDFe m;
  try {
    ler(m, xml);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// Writer, reader, writer: the same text for every mode and both layouts, bare and
// inside mdfeProc; the protocol is read back.
TEST(MDFeReader, RoundTripOfEveryModeAndLayout) {
  struct Caso {
    const char* nome;
    std::function<void(TMDFe&)> fill;
  };
  const Caso casos[] = {
      {"rodo 3.00", [](TMDFe& m) { fillRodo(m); }},
      {"rodo 1.00", [](TMDFe& m) { fillRodo(m, 1.00); }},
      {"aereo", [](TMDFe& m) { fillAereo(m); }},
      {"aquav", [](TMDFe& m) { fillAquav(m); }},
      {"aquav 1.00",
       [](TMDFe& m) {
         fillAquav(m);
         m.infMDFe.versao = 1;
       }},
      {"ferrov", [](TMDFe& m) { fillFerrov(m); }},
      {"mdfeProc",
       [](TMDFe& m) {
         fillRodo(m);
         m.infMDFeSupl.qrCodMDFe = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=1&tpAmb=2";
         m.signature.DigestValue = "ZGlnZXN0";
         m.signature.SignatureValue = "c2lnbmF0dXJl";
         m.signature.X509Certificate = "Y2VydA==";
         m.procMDFe.tpAmb = TZAZiTipoAmbiente::taHomologacao;
         m.procMDFe.verAplic = "SVRS202603";
         m.procMDFe.chDFe = "35260312345678000195580010000001231123456708";
         m.procMDFe.dhRecbto = DateTime::fromCivil(2026, 3, 5, 8, 10, 0);
         m.procMDFe.nProt = "935260000012345";
         m.procMDFe.digVal = "ZGlnZXN0";
         m.procMDFe.cStat = 100;
         m.procMDFe.xMotivo = "Autorizado o uso do MDF-e";
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TMDFe m;
    c.fill(m);
    std::string primeiro = escrever(m);
    TMDFe lido;
    ASSERT_TRUE(ler(lido, primeiro));
    EXPECT_EQ(escrever(lido), primeiro);
    if (std::string(c.nome) == "mdfeProc") {
      EXPECT_EQ(lido.procMDFe.nProt, "935260000012345");
      EXPECT_EQ(lido.procMDFe.cStat, 100);
      EXPECT_EQ(lido.procMDFe.tpAmb, TZAZiTipoAmbiente::taHomologacao);
      EXPECT_EQ(lido.infMDFeSupl.qrCodMDFe, m.infMDFeSupl.qrCodMDFe);
      EXPECT_EQ(lido.signature.SignatureValue, "c2lnbmF0dXJl");
    }
  }
}

// Codes outside their table are refused, naming the element (those that decide what
// else is read and the others alike), and the protocol's environment too; a refused text
// leaves the manifest as it was; integers keep their sign.
TEST(MDFeReader, CodesOutsideTheirTablesAreRefused) {
  TMDFe m;
  fillRodo(m);
  const std::string xml = escrever(m);
  struct Caso {
    const char* de;
    const char* para;
    const char* erro;
  };
  const Caso casos[] = {
      {"<modal>1</modal>", "<modal>7</modal>", "modal"},
      {"<tpEmit>1</tpEmit>", "<tpEmit>9</tpEmit>", "tpEmit"},
      {"<tpAmb>2</tpAmb>", "<tpAmb>3</tpAmb>", "tpAmb"},
      {"<nMDF>123</nMDF>", "<nMDF>12a</nMDF>", "nMDF"},
      {"<infMDFe ", "<infMDFX ", "Arquivo xml incorreto."},
      {" versao=\"3.00\"", "", "Não encontrei o atributo: versao"},
      {"<tpTransp>1</tpTransp>", "<tpTransp>7</tpTransp>", "Valor inválido em tpTransp: \"7\""},
      {"<cUnid>01</cUnid>", "<cUnid>1</cUnid>", "Valor inválido em cUnid: \"1\""},
      {"<tpCarga>05</tpCarga>", "<tpCarga>5</tpCarga>", "Valor inválido em tpCarga: \"5\""},
      {"<respSeg>2</respSeg>", "<respSeg>3</respSeg>", "Valor inválido em respSeg: \"3\""},
      {"<tpComp>04</tpComp>", "<tpComp>05</tpComp>", "Valor inválido em tpComp: \"05\""},
      {"<indPag>1</indPag>", "<indPag>2</indPag>", "Valor inválido em indPag: \"2\""},
      {"</ide>", "<indCanalVerde>S</indCanalVerde></ide>", "Valor inválido em indCanalVerde: \"S\""},
      {"<mod>58</mod>", "<mod>57</mod>", "Valor inválido em mod: \"57\""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.de);
    std::string alterado = substituir(xml, c.de, c.para);
    if (std::string(c.de) == "<infMDFe ") alterado = substituir(alterado, "</infMDFe>", "</infMDFX>");
    std::string e = erroDe(alterado);
    EXPECT_NE(e.find(c.erro), std::string::npos) << e;
  }
  for (const Caso& c : casos) ASSERT_NE(xml.find(c.de), std::string::npos) << c.de;

  // A manifest already read keeps every value when a later text is refused near its end.
  TMDFe antes;
  ASSERT_TRUE(ler(antes, xml));
  const std::string danificado =
      substituir(substituir(xml, "<nMDF>123</nMDF>", "<nMDF>124</nMDF>"), "<cUnid>01</cUnid>", "<cUnid>99</cUnid>");
  EXPECT_THROW(ler(antes, danificado), EZAZiException);
  EXPECT_EQ(antes.Ide.nMDF, 123);
  EXPECT_EQ(escrever(antes), xml);

  TMDFe neg;
  ASSERT_TRUE(ler(neg, substituir(xml, "<tara>8000</tara>", "<tara>-8000</tara>")));
  EXPECT_EQ(neg.rodo.veicTracao.tara, -8000);
  // A negative number filled with zeros by the writer reads back as itself.
  neg.emit.enderEmit.CEP = -5;
  neg.rodo.infANTT.infPag.Items(0).infPrazo.Items(0).nParcela = -1;
  std::string negativo = escrever(neg);
  EXPECT_EQ(textoDe(negativo, "CEP"), "000000-5");
  TMDFe relido;
  ASSERT_TRUE(ler(relido, negativo));
  EXPECT_EQ(relido.emit.enderEmit.CEP, -5);
  EXPECT_EQ(relido.rodo.infANTT.infPag.Items(0).infPrazo.Items(0).nParcela, -1);
  EXPECT_EQ(escrever(relido), negativo);

  // A paper invoice's number empty or not a whole number refuses the text.
  TMDFe aquav;
  fillAquav(aquav);
  aquav.infMDFe.versao = 1.00;  // paper invoices belong to layout 1.00
  const std::string comNF = escrever(aquav);
  ASSERT_NE(comNF.find("<nNF>777</nNF>"), std::string::npos);
  for (const char* nNF : {"", "77x"}) {
    std::string e = erroDe(substituir(comNF, "<nNF>777</nNF>", std::string("<nNF>") + nNF + "</nNF>"));
    EXPECT_EQ(e, std::string("Conteúdo inválido para um número inteiro em nNF: \"") + nNF + "\"");
  }

  TMDFe vazio;
  EXPECT_THROW(ler(vazio, ""), EZAZiException);
  TMDFeXmlReader semDestino(nullptr);
  semDestino.Arquivo = xml;
  EXPECT_THROW(semDestino.LerXml(), EZAZiException);
}

// Lenient readings: lists replaced, payer CPF, CDATA, blanks of an endorsement, decimal
// forms, the older vehicle name, indicators below layout 3.
TEST(MDFeReader, LenientReadings) {
  TMDFe m;
  fillRodo(m);
  std::string xml = escrever(m);
  TMDFe lido;
  ASSERT_TRUE(ler(lido, xml));
  ASSERT_TRUE(ler(lido, xml));
  EXPECT_EQ(lido.infDoc.infMunDescarga.Count(), 1u);
  EXPECT_EQ(lido.rodo.veicTracao.condutor.Count(), 1u);

  std::string v = substituir(xml, "<CNPJPg>12345678000195</CNPJPg>", "<CPFPg>11144477735</CPFPg>");
  v = substituir(v, "<nAver>AV-0001</nAver>", "<nAver>  AV-0001 </nAver>");
  v = substituir(v, "<vCarga>15000.50</vCarga>", "<vCarga>1.234,50</vCarga>");
  v = substituir(v, "<veicTracao>", "<veicPrincipal>");
  v = substituir(v, "</veicTracao>", "</veicPrincipal>");
  v = substituir(v, "</ide>", "<indCanalVerde>1</indCanalVerde></ide>");
  TMDFe b;
  ASSERT_TRUE(ler(b, v));
  EXPECT_EQ(b.rodo.infANTT.valePed.disp.Items(0).CNPJPg, "11144477735");
  EXPECT_EQ(b.seg.Items(0).aver.Items(0).nAver, "  AV-0001 ");
  EXPECT_DOUBLE_EQ(b.tot.vCarga, 1234.5);
  EXPECT_EQ(b.rodo.veicTracao.placa, "ABC1D23");
  EXPECT_EQ(b.Ide.indCanalVerde, TIndicador::tiSim);

  TMDFe c;
  ASSERT_TRUE(ler(c, substituir(substituir(v, "versao=\"3.00\"", "versao=\"1.00\""), "", "")));
  EXPECT_EQ(c.Ide.indCanalVerde, TIndicador::tiNao);

  // A proc without the document reads the protocol only.
  TMDFe p;
  ASSERT_TRUE(ler(p, "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><protMDFe "
                     "versao=\"3.00\"><infProt><tpAmb>1</tpAmb><nProt>1</nProt><cStat>100</cStat></infProt>"
                     "</protMDFe></mdfeProc>"));
  EXPECT_EQ(p.procMDFe.nProt, "1");
  EXPECT_EQ(p.infMDFe.Id, "");
}

// Hostile texts are refused by the safe parser before anything is read.
TEST(MDFeReader, HostileXmlIsRefused) {
  const std::string bomba =
      "<?xml version=\"1.0\"?><!DOCTYPE MDFe [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
      "<MDFe><infMDFe Id=\"&b;\" versao=\"3.00\"/></MDFe>";
  const std::string externo =
      "<?xml version=\"1.0\"?><!DOCTYPE MDFe SYSTEM \"http://127.0.0.1:9/mdfe.dtd\"><MDFe><infMDFe Id=\"x\" "
      "versao=\"3.00\"/></MDFe>";
  for (const std::string& xml : {bomba, externo}) {
    TMDFe m;
    EXPECT_THROW(ler(m, xml), std::exception);
    EXPECT_EQ(m.infMDFe.Id, "");
  }
}

// A group repeated past the layout's maximum refuses the manifest, naming the group and
// its parent, before an item is made for each; the maximum itself still reads.
TEST(MDFeReader, GroupsRepeatedPastTheLayoutsMaximumAreRefused) {
  TMDFe rodo, aquav;
  fillRodo(rodo);
  fillAquav(aquav);
  const std::string xmlRodo = escrever(rodo), xmlAquav = escrever(aquav);
  // The text with as many more empty groups after `depois` as make `total`, the written ones counted.
  auto repetido = [](const std::string& xml, const std::string& depois, const std::string& grupo, int total) {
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
    const std::string* xml;
    std::string depois, grupo, pai;
    int maximo;
  };
  for (const Caso& c : {Caso{&xmlRodo, "<ide>", "infMunCarrega", "ide", 50},
                        Caso{&xmlRodo, "<ide>", "infPercurso", "ide", 25},
                        Caso{&xmlRodo, "<veicTracao>", "condutor", "veicTracao", 10},
                        Caso{&xmlRodo, "<rodo>", "veicReboque", "rodo", 3},
                        Caso{&xmlRodo, "<infDoc>", "infMunDescarga", "infDoc", 1000},
                        Caso{&xmlRodo, "<infMunDescarga>", "infCTe", "infMunDescarga", 20000},
                        Caso{&xmlRodo, "</emit>", "autXML", "infMDFe", 10},
                        Caso{&xmlAquav, "<aquav>", "infTermCarreg", "aquav", 5},
                        Caso{&xmlAquav, "<aquav>", "infEmbComb", "aquav", 30},
                        // A group the layout admits once, given twice: which one is the
                        // manifest's cannot be told.
                        Caso{&xmlRodo, "</ide>", "ide", "infMDFe", 1}, Caso{&xmlRodo, "</emit>", "emit", "infMDFe", 1},
                        Caso{&xmlRodo, "</tot>", "tot", "infMDFe", 1}, Caso{&xmlRodo, "</infDoc>", "infDoc", "infMDFe", 1},
                        Caso{&xmlRodo, "</rodo>", "rodo", "infModal", 1}}) {
    EXPECT_EQ(erroDe(repetido(*c.xml, c.depois, c.grupo, c.maximo + 1)),
              "O grupo " + c.grupo + " de " + c.pai + " se repete " + std::to_string(c.maximo + 1) +
                  " vezes; o leiaute admite até " + std::to_string(c.maximo) + ".")
        << c.grupo;
  }
  TMDFe dez;
  ASSERT_TRUE(ler(dez, repetido(xmlRodo, "<veicTracao>", "condutor", 10)));
  EXPECT_EQ(dez.rodo.veicTracao.condutor.Count(), 10u);
}

// A value or an inner group the layout gives once, given twice with another content:
// which copy is the manifest's cannot be told, so it is refused naming it, never read
// with its first copy.
TEST(MDFeReader, ValuesAndInnerGroupsGivenTwiceAreRefused) {
  TMDFe rodo;
  fillRodo(rodo);
  const std::string xml = escrever(rodo);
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
           Caso{"tot", "vCarga", "1.00", "A tag vCarga de tot aparece 2 vezes; o leiaute admite uma só."},
           Caso{"ide", "nMDF", "2", "A tag nMDF de ide aparece 2 vezes; o leiaute admite uma só."},
           Caso{"emit", "CNPJ", "11111111000191", "A tag CNPJ de emit aparece 2 vezes; o leiaute admite uma só."},
           Caso{"veicTracao", "placa", "ZZZ9999", "A tag placa de veicTracao aparece 2 vezes; o leiaute admite uma só."},
           Caso{"emit", "enderEmit", "", "O grupo enderEmit de emit se repete 2 vezes; o leiaute admite até 1."},
       })
    EXPECT_EQ(erroDe(dobrado(c.dentro, c.tag, c.outro)), c.erro) << c.tag;
  EXPECT_EQ(erroDe(xml), "");
}
