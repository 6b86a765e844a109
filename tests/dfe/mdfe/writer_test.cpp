/*
 * Checks the MDF-e writer by filling a TMDFe from the fixture, changing the fields under test,
 * running the writer and searching the XML and the alert text. The writer works on the caller's
 * TMDFe: it sees changes made after its construction, and a run stores the Id, the check digit and
 * a drawn numeric code back in it. Checks mainly go through escrever, which returns the XML and
 * can hand out the alerts or take a prepared writer. Bad values surface as alerts beside a
 * finished XML, while a non-numeric model and an unknown secret reference throw.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::testmdfe;
namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;
using orvane::core::DateTime;

namespace {

// Splits alert text into lines without their line ends and drops blank ones, so the size of the
// result is the number of alerts. For "a\r\n\r\nb" the loop cuts "a\r", "\r" and "b" and returns
// {"a", "b"}; the last piece has no line feed, so e falls back to the size of the text and p then
// passes it.
std::vector<std::string> linhas(const std::string& s) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while (p < s.size()) {
    std::size_t e = s.find('\n', p);
    if (e == std::string::npos) e = s.size();
    std::string l = s.substr(p, e - p);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!l.empty()) out.push_back(l);
    p = e + 1;
  }
  return out;
}

}  // namespace

// The key from the identification: check digit, Id, cDV and cMDF stored back.
TEST(MDFeWriter, KeyOfThePublishedExample) {
  TMDFe m;
  fillRodo(m);
  m.emit.CNPJCPF = "11.222.333/0001-81";
  TMDFeXmlWriter w(m);
  w.GerarXml();
  // The 44 digits are 35 (state), 2603 (year and month), 11222333000181 (issuer), 58 (model), 001
  // (series), 000000123 (number), 1 (emission type), 12345670 (code) and 7 (check digit). The
  // punctuation of the CNPJ set above does not reach the key.
  EXPECT_EQ(w.Chave(), "35260311222333000181580010000001231123456707");
  EXPECT_EQ(m.infMDFe.Id, "MDFe35260311222333000181580010000001231123456707");
  EXPECT_EQ(m.Ide.cDV, 7);
  EXPECT_EQ(m.Ide.cMDF, 12345670);
  EXPECT_EQ(w.ObterNomeArquivo(), "35260311222333000181580010000001231123456707-MDFe.xml");
  EXPECT_NE(w.XmlText().find("Id=\"MDFe35260311222333000181580010000001231123456707\""), std::string::npos);

  // An 11-digit CPF takes three leading zeros in the key and is written as CPF.
  m.emit.CNPJCPF = "11144477735";
  std::string xml = escrever(m);
  // Offset 10 skips "MDFe" (4 characters), the state (2) and the year with the month (4); the 14
  // characters after it are the issuer's field.
  EXPECT_EQ(m.infMDFe.Id.substr(4 + 6, 14), "00011144477735");
  EXPECT_EQ(textoDe(xml, "emit").substr(0, 21), "<CPF>11144477735</CPF");
}

// A code of 0 or -1 is drawn and kept for the next run; a drawn code is never the
// number nor a refused code.
TEST(MDFeWriter, DrawnNumericCodes) {
  for (int inicial : {0, -1}) {
    TMDFe m;
    fillRodo(m);
    m.Ide.cMDF = inicial;
    TMDFeXmlWriter w(m);
    w.GerarXml();
    std::string primeira = w.Chave();
    EXPECT_TRUE(pd::validarCodigoNumerico(m.Ide.cMDF, m.Ide.nMDF));
    // The second run finds the code drawn by the first one in m.Ide.cMDF. Were it not stored
    // there, a new draw would give the same manifest another key.
    w.GerarXml();
    EXPECT_EQ(w.Chave(), primeira);
  }
  // Eight-digit codes held as integers: 0 is 00000000, and 1234567 is 01234567, the one sequence
  // that loses its leading zero. The others repeat one digit or count upwards, passing from 9 to
  // 0.
  const std::set<int> recusados = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                                   77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                                   56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
  for (int i = 0; i < 1000; ++i) {
    int c = SortearCodigoMDFe(42);
    ASSERT_NE(c, 42);
    ASSERT_EQ(recusados.count(c), 0u) << c;
    ASSERT_GE(c, 0);
    ASSERT_LE(c, 99999998);
  }
  // A model that is no number stops the run before the document is touched.
  {
    TMDFe x;
    fillRodo(x);
    TMDFeXmlWriter w(x);
    // The first run is needed so that there is a document to lose: after the second one throws,
    // root() must still be there. The model therefore has to be converted before the old document
    // is discarded.
    w.GerarXml();
    x.Ide.modelo = "5B";
    EXPECT_THROW(w.GerarXml(), EZAZiException);
    EXPECT_TRUE(w.Document().root());
  }
  // Another negative code gives eight zeros.
  TMDFe m;
  fillRodo(m);
  m.Ide.cMDF = -5;
  escrever(m);
  EXPECT_EQ(m.Ide.cMDF, 0);
}

// The hash of the technical responsible's code joined to the key, and the code taken
// from the secret store by the settings' reference.
TEST(MDFeWriter, HashCSRTFromTheSecretStore) {
  TMDFe m;
  fillRodo(m);
  // These values fix every part of the key, because the expected hash depends on it: 41, 1806, the
  // issuer, 55, 890, 000000604, 1, 02819069 and the check digit 7. The code is given as 2819069
  // and padded to eight digits. Changing one of them changes the key and so the hash.
  m.Ide.cUF = 41;
  m.Ide.dhEmi = DateTime::fromCivil(2018, 6, 10, 10, 0, 0);
  m.emit.CNPJCPF = "78393592000146";
  m.Ide.modelo = "55";
  m.Ide.serie = 890;
  m.Ide.nMDF = 604;
  m.Ide.cMDF = 2819069;
  TMDFeXmlWriter w(m);
  TRespTecConf conf;
  conf.IdCSRT = 1;
  conf.CSRT = "csrt-mdfe";
  pd::SecretResolver segredos = [](std::string_view ref) -> std::string {
    if (ref == "csrt-mdfe") return "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    throw pd::DfeError("segredo desconhecido");
  };
  w.UsarRespTec(conf, segredos);
  w.GerarXml();
  ASSERT_EQ(w.Chave(), "41180678393592000146558900000006041028190697");
  std::string xml = w.XmlText();
  EXPECT_EQ(textoDe(xml, "idCSRT"), "001");
  // Base64 text of 28 characters with one padding sign stands for 20 bytes, the size of a SHA-1
  // digest. The IdCSRT of 1 checked above is written with three digits.
  EXPECT_EQ(textoDe(xml, "hashCSRT"), "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
  EXPECT_EQ(xml.find("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), std::string::npos);
  EXPECT_EQ(w.Alertas().find("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"), std::string::npos);

  conf.CSRT = "desconhecido";
  // The resolver throws DfeError for a name it does not know, and the caller has to be able to
  // catch it as EZAZiException. It happens in UsarRespTec itself, before a run is started.
  EXPECT_THROW(w.UsarRespTec(conf, segredos), EZAZiException);
}

// Values by their kind and the writer's options.
TEST(MDFeWriter, ValueFormats) {
  struct Caso {
    const char* nome;
    std::function<void(TMDFe&, TMDFeXmlWriter&)> prepara;
    const char* elemento;
    const char* esperado;
  };
  // The expected texts show one rule for each kind of value: money has two decimals (1234.5
  // becomes 1234.50), quantities four (12 becomes 12.0000) and coordinates six. CEP and instalment
  // numbers are integers, so their leading zeros are put back to eight and three digits (1310100
  // becomes 01310100). Date-times carry the offset in layout 3.00 and not in 1.00.
  const Caso casos[] = {
      {"vCarga", [](TMDFe& m, TMDFeXmlWriter&) { m.tot.vCarga = 1234.5; }, "vCarga", "1234.50"},
      {"qCarga", [](TMDFe& m, TMDFeXmlWriter&) { m.tot.qCarga = 12; }, "qCarga", "12.0000"},
      {"qCarga suprimido",
       [](TMDFe& m, TMDFeXmlWriter& w) {
         m.tot.qCarga = 12;
         w.Opcoes.SuprimirDecimais = true;
       },
       "qCarga", "12"},
      {"CEP", [](TMDFe& m, TMDFeXmlWriter&) { m.emit.enderEmit.CEP = 1310100; }, "CEP", "01310100"},
      {"latitude",
       [](TMDFe& m, TMDFeXmlWriter&) {
         m.prodPred.infLocalCarrega.CEP = 0;
         m.prodPred.infLocalCarrega.latitude = -23.55052;
         m.prodPred.infLocalCarrega.longitude = -46.633308;
       },
       "latitude", "-23.550520"},
      {"nParcela", [](TMDFe& m, TMDFeXmlWriter&) { m.rodo.infANTT.infPag.Items(0).infPrazo.Items(0).nParcela = 1; },
       "nParcela", "001"},
      {"dhEmi 3.00", [](TMDFe&, TMDFeXmlWriter&) {}, "dhEmi", "2026-03-05T08:07:06-03:00"},
      {"dhEmi 1.00", [](TMDFe& m, TMDFeXmlWriter&) { m.infMDFe.versao = 1; }, "dhEmi", "2026-03-05T08:07:06"},
      {"cDV zero written", [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.cMDF = 12345679; }, "cMDF", "12345679"},
      {"fone digits", [](TMDFe&, TMDFeXmlWriter&) {}, "fone", "1133334444"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TMDFe m;
    fillRodo(m);
    TMDFeXmlWriter w(m);
    c.prepara(m, w);
    std::string xml = escrever(m, nullptr, &w);
    EXPECT_EQ(textoDe(xml, c.elemento), c.esperado);
  }
}

// Alerts of limits and lengths, in the default pattern (the level placeholder, which the
// writers have no level for, comes out empty); the values are written anyway.
TEST(MDFeWriter, AlertsOfLimitsAndLengths) {
  TMDFe m;
  fillRodo(m);
  for (int i = 0; i < 50; ++i) {
    auto& c = m.Ide.infMunCarrega.New();
    c.cMunCarrega = 3550308;
    c.xMunCarrega = "SAO PAULO";
  }
  // The nine characters of the opening CDATA marker and the three of the closing one count towards
  // the length: 25 + 12 = 37, which is still below the minimum.
  m.infMDFeSupl.qrCodMDFe = std::string(25, 'x');  // 37 characters with the CDATA markers
  std::string alerts;
  std::string xml = escrever(m, &alerts);
  EXPECT_EQ(contar(xml, "infMunCarrega"), 51);
  std::vector<std::string> l = linhas(alerts);
  // Exactly two alerts are allowed. The fixture's town and the fifty added make 51, and the limit
  // is reported once for the whole list, not once for each town.
  ASSERT_EQ(l.size(), 2u) << alerts;
  EXPECT_EQ(l[0],
            "TAG: ID:#20/infMunCarrega() - Número de ocorrências maior que o máximo permitido - Máximo 50.");
  EXPECT_EQ(l[1].rfind("TAG: ID:#318/qrCodMDFe(Texto do QR-Code para consulta) - Tamanho menor que o "
                       "mínimo permitido",
                       0),
            0u)
      << l[1];
  EXPECT_NE(xml.find("<qrCodMDFe><![CDATA[" + std::string(25, 'x') + "]]></qrCodMDFe>"), std::string::npos);

  // An empty mandatory text and an invalid state code.
  TMDFe v;
  fillRodo(v);
  v.emit.xNome.clear();
  v.Ide.cUF = 77;
  escrever(v, &alerts);
  EXPECT_NE(alerts.find("ID:#22/xNome(Razão social ou Nome) - Nenhum valor informado."), std::string::npos);
  EXPECT_NE(alerts.find("ID:#5/cUF(Código IBGE da UF) - Conteúdo inválido."), std::string::npos);
}

// The documents written follow the issuer kind and the later-loading indicator; the
// carried MDF-e follow the waterway mode.
TEST(MDFeWriter, DocumentsFollowTheIssuerKind) {
  struct Caso {
    TTpEmitenteMDFe tpEmit;
    bool posterior;
    TModalMDFe modal;
    bool cte, nfe, mdfe;
  };
  // All rows write the same three kinds of document: the fixture's CT-e and the NF-e and MDF-e
  // added below. The header decides what comes out: teTransportadora selects the CT-e, the other
  // two kinds the NF-e, later loading suppresses both, and the waterway mode adds the carried
  // MDF-e in either case. In the fifth row, loading later by water, the MDF-e alone is left.
  const Caso casos[] = {
      {TTpEmitenteMDFe::teTransportadora, false, TModalMDFe::moRodoviario, true, false, false},
      {TTpEmitenteMDFe::teTranspCargaPropria, false, TModalMDFe::moRodoviario, false, true, false},
      {TTpEmitenteMDFe::teTranspCTeGlobalizado, false, TModalMDFe::moRodoviario, false, true, false},
      {TTpEmitenteMDFe::teTransportadora, true, TModalMDFe::moRodoviario, false, false, false},
      {TTpEmitenteMDFe::teTranspCargaPropria, true, TModalMDFe::moAquaviario, false, false, true},
      {TTpEmitenteMDFe::teTranspCargaPropria, false, TModalMDFe::moAquaviario, false, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.tpEmit) * 10 + c.posterior);
    TMDFe m;
    fillRodo(m);
    m.Ide.tpEmit = c.tpEmit;
    m.Ide.modal = c.modal;
    m.Ide.indCarregaPosterior = c.posterior ? TIndicador::tiSim : TIndicador::tiNao;
    auto& md = m.infDoc.infMunDescarga.Items(0);
    md.infNFe.New().chNFe = chaveValida(55, 905);
    md.infMDFeTransp.New().chMDFe = chaveValida(58, 906);
    std::string xml = escrever(m);
    EXPECT_EQ(temElemento(xml, "infCTe"), c.cte);
    EXPECT_EQ(temElemento(xml, "infNFe"), c.nfe);
    EXPECT_EQ(temElemento(xml, "infMDFeTransp"), c.mdfe);
    EXPECT_EQ(temElemento(xml, "indCarregaPosterior"), c.posterior);
  }
}

// A road manifest of layout 1.00 is exactly the text of the layout's 1.00 rows, and its
// signature passes the xmlsec1 command.
TEST(MDFeWriter, Road100GoldenTextSigned) {
  TMDFe m;
  fillBase(m, TModalMDFe::moRodoviario, 1.00);
  // Fields that layout 1.00 lacks are filled throughout this setup. The golden text has no place
  // for them, so a writer that lets one through fails the comparison, and one that complains about
  // them fails the check for empty alerts.
  m.Ide.tpTransp = TTransportadorMDFe::ttETC;           // not in 1.00
  m.Ide.indCanalVerde = TIndicador::tiSim;              // not below 3
  m.rodo.RNTRC = "1234-5678";
  m.rodo.CIOT = "123456789012";
  m.rodo.infANTT.RNTRC = "99999999";                    // 3.00 position, not written
  m.rodo.veicTracao.placa = "ABC1234";
  m.rodo.veicTracao.tara = 8000;
  m.rodo.veicTracao.tpRod = TTipoRodado::trCavaloMecanico;
  m.rodo.veicTracao.tpCar = TTipoCarroceria::tcFechada;
  m.rodo.veicTracao.UF = "SP";
  auto& d = m.rodo.valePed.disp.New();
  d.CNPJForn = "11222333000181";
  d.CNPJPg = "12345678000195";
  d.nCompra = "998877";
  d.vValePed = 50;                                      // 3.00 only
  m.rodo.lacRodo.New().nLacre = "X";                    // 3.00 only
  auto& md = m.infDoc.infMunDescarga.Items(0);
  md.infCTe.New().chCTe = chaveValida(57, 501);
  md.infCTe.Items(0).indReentrega = "1";                // 3.00 only
  auto& ct = md.infCT.New();
  ct.nCT = "4455";
  ct.serie = 1;
  ct.dEmi = DateTime::fromCivil(2026, 3, 4);
  ct.vCarga = 1200;
  m.seg.New().nApol = "AP";                             // 3.00 only
  m.prodPred.xProd = "PECAS";                           // 3.00 only
  m.tot.qCTe = 1;
  m.tot.qCT = 1;
  m.tot.qNF = 1;
  std::string alerts;
  TMDFeXmlWriter w(m);
  escrever(m, &alerts, &w);
  EXPECT_EQ(alerts, "");
  const std::string chave = "35260312345678000195580010000001231123456708";
  // Comparing the whole text also fixes the order of the elements and the form of the values:
  // trCavaloMecanico is written as 03, tcFechada as 02, and the hyphen of the RNTRC is dropped.
  // The subser of the infCT is not set above and still appears, as 0.
  const std::string golden =
      "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe" + chave +
      "\" versao=\"1.00\"><ide><cUF>35</cUF><tpAmb>2</tpAmb><tpEmit>1</tpEmit><mod>58</mod><serie>1</serie>"
      "<nMDF>123</nMDF><cMDF>12345670</cMDF><cDV>8</cDV><modal>1</modal><dhEmi>2026-03-05T08:07:06</dhEmi>"
      "<tpEmis>1</tpEmis><procEmi>0</procEmi><verProc>Orvane 1.0</verProc><UFIni>SP</UFIni><UFFim>RJ</UFFim>"
      "<infMunCarrega><cMunCarrega>3550308</cMunCarrega><xMunCarrega>SAO PAULO</xMunCarrega></infMunCarrega>"
      "<dhIniViagem>2026-03-05T09:00:00</dhIniViagem></ide>"
      "<emit><CNPJ>12345678000195</CNPJ><IE>111222333444</IE><xNome>TRANSPORTES TESTE LTDA</xNome>"
      "<xFant>TESTE</xFant><enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro>"
      "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>01001000</CEP><UF>SP</UF><fone>1133334444</fone>"
      "<email>fiscal@teste.com.br</email></enderEmit></emit>"
      "<infModal versaoModal=\"1.00\"><rodo><RNTRC>12345678</RNTRC><CIOT>123456789012</CIOT>"
      "<veicTracao><placa>ABC1234</placa><tara>8000</tara><tpRod>03</tpRod><tpCar>02</tpCar><UF>SP</UF>"
      "</veicTracao><valePed><disp><CNPJForn>11222333000181</CNPJForn><CNPJPg>12345678000195</CNPJPg>"
      "<nCompra>998877</nCompra></disp></valePed></rodo></infModal>"
      "<infDoc><infMunDescarga><cMunDescarga>3304557</cMunDescarga><xMunDescarga>RIO DE JANEIRO</xMunDescarga>"
      "<infCTe><chCTe>" + chaveValida(57, 501) + "</chCTe></infCTe>"
      "<infCT><nCT>4455</nCT><serie>1</serie><subser>0</subser><dEmi>2026-03-04</dEmi><vCarga>1200.00</vCarga>"
      "</infCT></infMunDescarga></infDoc>"
      "<tot><qCTe>1</qCTe><qCT>1</qCT><qNF>1</qNF><vCarga>15000.50</vCarga><cUnid>01</cUnid>"
      "<qCarga>1250.7500</qCarga></tot><lacres><nLacre>L-0001</nLacre></lacres>"
      "<autXML><CNPJ>11222333000181</CNPJ></autXML><infAdic><infCpl>CARGA FRAGIL</infCpl></infAdic>"
      "</infMDFe></MDFe>";
  EXPECT_EQ(w.Document().toString(false), golden);

  pd::XmlSigner signer(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(t::testCertificates().issuerP12, t::testCertificates().password)));
  std::string signedXml = signer.signText(w.XmlText(), "MDFe", "infMDFe");
  auto file = t::scratchFolder("mdfe-100") / "mdfe.xml";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the external command opens it.
  std::ofstream(file, std::ios::binary) << signedXml;
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infMDFe", &out)) << out;
  // The signature's reference must name the Id of infMDFe, which is "MDFe" and the key; otherwise
  // a verifier finds no element to digest.
  EXPECT_NE(signedXml.find("URI=\"#MDFe" + chave + "\""), std::string::npos);
}

// Layout details of the mode groups.
TEST(MDFeWriter, ModeGroupRules) {
  {
    // Only the axle category: no regulator group at all.
    TMDFe m;
    fillBase(m, TModalMDFe::moRodoviario);
    m.rodo.veicTracao.placa = "ABC1234";
    m.rodo.infANTT.valePed.categCombVeic = TcategCombVeic::tcVeicCom2Eixos;
    std::string xml = escrever(m);
    EXPECT_FALSE(temElemento(xml, "infANTT"));
    EXPECT_FALSE(temElemento(xml, "valePed"));
    EXPECT_FALSE(temElemento(xml, "codAgPorto"));
  }
  {
    // Payer by length; cash payment without instalments; PIX alone; four trailers.
    TMDFe m;
    fillRodo(m);
    auto& d = m.rodo.infANTT.valePed.disp.New();
    d.CNPJForn = "11222333000181";
    d.CNPJPg = "11144477735";
    auto& p = m.rodo.infANTT.infPag.Items(0);
    // The fixture's payment holds an instalment, so the missing infPrazo below comes from the
    // payment at sight and not from empty data.
    p.indPag = TIndPag::ipVista;
    p.infBanc.PIX = "fiscal@teste.com.br";
    for (int i = 0; i < 3; ++i) m.rodo.veicReboque.New().placa = "XYZ9876";
    std::string alerts;
    std::string xml = escrever(m, &alerts);
    EXPECT_EQ(textoDe(xml, "CPFPg"), "11144477735");
    EXPECT_FALSE(temElemento(xml, "infPrazo"));
    EXPECT_EQ(textoDe(xml, "infBanc"), "<PIX>fiscal@teste.com.br</PIX>");
    EXPECT_EQ(contar(xml, "veicReboque"), 4);
    EXPECT_NE(alerts.find("ID:#15/veicReboque() - Número de ocorrências maior que o máximo permitido - Máximo 3."),
              std::string::npos);
  }
  {
    // Waterway 1.00 writes the agency's CNPJ and none of the 3.00 elements.
    TMDFe m;
    fillAquav(m);
    m.infMDFe.versao = 1;
    std::string xml = escrever(m);
    EXPECT_TRUE(temElemento(xml, "CNPJAgeNav"));
    for (const char* e : {"irin", "prtTrans", "tpNav", "xBalsa", "infUnidTranspVazia", "peri", "prodPred", "seg"})
      EXPECT_FALSE(temElemento(xml, e)) << e;
    EXPECT_TRUE(temElemento(xml, "infNF"));
  }
  {
    // Rail 1.00: plain date-time, wagons without the 3.00 weights.
    TMDFe m;
    fillFerrov(m);
    m.infMDFe.versao = 1;
    std::string xml = escrever(m);
    EXPECT_EQ(textoDe(xml, "dhTrem"), "2026-03-05T10:30:00");
    EXPECT_FALSE(temElemento(xml, "pesoBC"));
  }
  {
    // Rail 3.00: the release time with the state's offset; a train without one leaves
    // the element out and its mode group still validates.
    TMDFe m;
    fillFerrov(m);
    EXPECT_EQ(textoDe(escrever(m), "dhTrem"), "2026-03-05T10:30:00-03:00");
    m.ferrov.dhTrem = {};
    std::string alerts;
    std::string xml = escrever(m, &alerts);
    EXPECT_FALSE(temElemento(xml, "dhTrem"));
    EXPECT_EQ(alerts, "");
    auto doc = orvane::platform::dfe::XmlDocument::parseUntrusted(xml);
    // The mode schema takes ferrov as its root element, so the group is cut out of the manifest
    // and made a text of its own before it is validated.
    orvane::platform::dfe::SchemaCheck s =
        schema("mdfeModalFerroviario_v3.00.xsd")->validate(doc.root().find("ferrov").standaloneXml());
    EXPECT_TRUE(s.valid) << s.message;
  }
  {
    // A road CT-e writes no partial delivery; the air one does.
    TMDFe m;
    fillRodo(m);
    // The quantity is filled in, so its absence from the XML comes from the road mode.
    m.infDoc.infMunDescarga.Items(0).infCTe.Items(0).infEntregaParcial.qtdTotal = 10;
    EXPECT_FALSE(temElemento(escrever(m), "infEntregaParcial"));
    TMDFe a;
    fillAereo(a);
    std::string xml = escrever(a);
    EXPECT_EQ(textoDe(xml, "infEntregaParcial"), "<qtdTotal>10.0000</qtdTotal><qtdParcial>4.0000</qtdParcial>");
  }
}

// What a run leaves out and how it frames the document: empty optional groups, a
// carrier kind not given, an IE without digits, a partial signature, a layout number
// other than 3, a protocol, and a run that only validates.
TEST(MDFeWriter, WhatIsLeftOutAndHowTheDocumentIsFramed) {
  struct Caso {
    const char* nome;
    std::function<void(TMDFe&, TMDFeXmlWriter&)> prepara;
    // A row checks just the names it lists. An alerta of nullptr means that the alerts are not
    // looked at, not that there must be none.
    std::vector<std::string> presentes, ausentes;
    const char* alerta;
  };
  // A text of spaces counts as empty and takes its group with it. "ISENTO" holds no digits and so
  // counts as a missing IE. The signature is left out when its certificate is missing, even with a
  // digest and a value. Version 2 keeps the RNTRC but has none of the 3.00 groups listed. A run
  // that only validates writes groups without their fields and still records alerts.
  const Caso casos[] = {
      {"infAdic de espaços",
       [](TMDFe& m, TMDFeXmlWriter&) { m.infAdic.infAdFisco = "   ", m.infAdic.infCpl = " "; }, {}, {"infAdic"},
       nullptr},
      {"sem tipo de transportador", [](TMDFe& m, TMDFeXmlWriter&) { m.Ide.tpTransp = TTransportadorMDFe::ttNenhum; },
       {"tpEmit"}, {"tpTransp"}, nullptr},
      {"IE ISENTO", [](TMDFe& m, TMDFeXmlWriter&) { m.emit.IE = "ISENTO"; }, {}, {},
       "ID:#26/IE(Inscrição Estadual) - Nenhum valor informado."},
      {"assinatura parcial",
       [](TMDFe& m, TMDFeXmlWriter&) {
         m.signature.DigestValue = "ZGlnZXN0";
         m.signature.SignatureValue = "c2ln";
         m.signature.X509Certificate.clear();
       },
       {"MDFe"}, {"Signature"}, nullptr},
      {"versão 2", [](TMDFe& m, TMDFeXmlWriter&) {
         m.infMDFe.versao = 2;
         m.Ide.indCanalVerde = TIndicador::tiSim;
       },
       {"RNTRC"}, {"indCanalVerde", "infANTT", "seg", "prodPred", "infRespTec"}, nullptr},
      {"com protocolo",
       [](TMDFe& m, TMDFeXmlWriter&) {
         m.procMDFe.nProt = "935260000000001";
         m.procMDFe.cStat = 100;
       },
       {"mdfeProc", "protMDFe", "infProt"}, {}, nullptr},
      {"somente validar",
       [](TMDFe& m, TMDFeXmlWriter& w) {
         m.emit.xNome.clear();
         w.Opcoes.SomenteValidar = true;
       },
       {"ide", "emit"}, {"cUF", "xNome", "nMDF"}, "ID:#22/xNome(Razão social ou Nome) - Nenhum valor informado."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TMDFe m;
    fillRodo(m);
    TMDFeXmlWriter w(m);
    c.prepara(m, w);
    std::string alerts;
    std::string xml = escrever(m, &alerts, &w);
    for (const auto& e : c.presentes) EXPECT_TRUE(temElemento(xml, e)) << e;
    for (const auto& e : c.ausentes) EXPECT_FALSE(temElemento(xml, e)) << e;
    if (c.alerta) {
      EXPECT_NE(alerts.find(c.alerta), std::string::npos) << alerts;
    }
  }
  // The protocol follows the document inside mdfeProc; without one the document is the root.
  TMDFe p;
  fillRodo(p);
  p.procMDFe.nProt = "935260000000001";
  // Takes nine characters from the first tag after the XML declaration, just enough for
  // "<mdfeProc". The text must have a declaration: without "?>" the search ends in npos and substr
  // throws.
  auto raiz = [](const std::string& xml) { return xml.substr(xml.find('<', xml.find("?>")), 9); };
  std::string proc = escrever(p);
  EXPECT_EQ(raiz(proc), "<mdfeProc");
  EXPECT_LT(proc.find("</MDFe>"), proc.find("<protMDFe"));
  TMDFe s;
  fillRodo(s);
  EXPECT_EQ(raiz(escrever(s)).substr(0, 6), "<MDFe ");
}

// The road group's optional parts: a contract without global value, a trailer's and the
// traction vehicle's capacity, an owner without IE, the seals, and the layout 1.00
// vouchers.
TEST(MDFeWriter, RoadGroupOptionalParts) {
  TMDFe m;
  fillRodo(m);
  // The fixture's contractors, trailers and seals are removed first, so that the checks below see
  // the entries added here and no others.
  m.rodo.infANTT.infContratante.Clear();
  m.rodo.veicReboque.Clear();
  m.rodo.lacRodo.Clear();
  auto& c = m.rodo.infANTT.infContratante.New();
  c.xNome = "CONTRATANTE TESTE";
  c.CNPJCPF = "11222333000181";
  c.infContrato.NroContrato = "CT-1";
  c.infContrato.vContratoGlobal = 0;
  m.rodo.veicTracao.capKG = 0;
  auto& rb = m.rodo.veicReboque.New();
  rb.placa = "XYZ9876";
  rb.capKG = 0;
  m.rodo.veicTracao.prop.CNPJCPF = "11222333000181";
  m.rodo.veicTracao.prop.xNome = "PROPRIETARIO";
  m.rodo.veicTracao.prop.UF = "SP";
  m.rodo.veicTracao.prop.IE.clear();
  m.rodo.lacRodo.New().nLacre = "LR-1";
  std::string alerts;
  std::string xml = escrever(m, &alerts);
  EXPECT_FALSE(temElemento(xml, "infContrato"));
  // A capacity of zero is treated differently by vehicle: a trailer writes it as 0, the traction
  // vehicle leaves it out. Both groups can hold a capKG, so the trailer's text is isolated before
  // the value is looked up in it.
  EXPECT_EQ(textoDe(textoDe(xml, "veicReboque"), "capKG"), "0");
  EXPECT_FALSE(temElemento(textoDe(xml, "veicTracao").substr(0, textoDe(xml, "veicTracao").find("<prop>")), "capKG"));
  std::string dono = textoDe(xml, "prop");
  // Either form of an empty element is accepted. Unlike the issuer's IE, a missing IE of the owner
  // is written empty and gives no alert.
  EXPECT_TRUE(dono.find("<IE></IE>") != std::string::npos || dono.find("<IE/>") != std::string::npos) << dono;
  EXPECT_EQ(alerts.find("IE(Inscrição Estadual)"), std::string::npos) << alerts;
  EXPECT_EQ(textoDe(xml, "lacRodo"), "<nLacre>LR-1</nLacre>");

  // Layout 1.00 with vouchers held only in the regulator group: valePed stays empty.
  TMDFe v1;
  fillRodo(v1);
  v1.infMDFe.versao = 1;
  v1.rodo.valePed.disp.Clear();
  auto& d = v1.rodo.infANTT.valePed.disp.New();
  d.CNPJForn = "11222333000181";
  std::string x1 = escrever(v1);
  // The group's tags are there but no voucher is: in layout 1.00 the vouchers come from
  // rodo.valePed, and that list is empty here.
  EXPECT_TRUE(temElemento(x1, "valePed"));
  EXPECT_FALSE(temElemento(x1, "disp"));
  EXPECT_FALSE(temElemento(x1, "infANTT"));
  EXPECT_FALSE(temElemento(x1, "lacRodo"));
}

// Insurance of an own-cargo carrier without insurer, the loading place alone, a wrong
// CT-e key and too many authorised readers.
TEST(MDFeWriter, DocumentsInsuranceProductAndReaders) {
  TMDFe m;
  fillRodo(m);
  m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria;
  m.infDoc.infMunDescarga.Items(0).infNFe.New().chNFe = chaveValida(55, 907);
  TSegCollectionItem& s = m.seg.Items(0);
  s.xSeg.clear();
  m.prodPred.infLocalCarrega.CEP = 1001000;
  // An unloading place without data is still written, as an empty element, where an infAdic
  // without data disappears altogether.
  m.prodPred.infLocalDescarrega.latitude = 0;
  m.prodPred.infLocalDescarrega.longitude = 0;
  while (m.autXML.Count() < 11) m.autXML.New().CNPJCPF = "11222333000181";
  std::string alerts;
  std::string xml = escrever(m, &alerts);
  std::string seg = textoDe(xml, "seg");
  EXPECT_TRUE(temElemento(seg, "infResp"));
  EXPECT_FALSE(temElemento(seg, "infSeg"));
  EXPECT_TRUE(temElemento(seg, "nAver"));
  EXPECT_EQ(textoDe(xml, "infLocalCarrega"), "<CEP>01001000</CEP>");
  std::string lot = textoDe(xml, "infLotacao");
  EXPECT_TRUE(lot.find("<infLocalDescarrega></infLocalDescarrega>") != std::string::npos ||
              lot.find("<infLocalDescarrega/>") != std::string::npos)
      << lot;
  EXPECT_EQ(contar(xml, "autXML"), 11);
  EXPECT_NE(alerts.find("ID:#304/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10."),
            std::string::npos)
      << alerts;

  TMDFe k;
  fillRodo(k);
  std::string chave = k.infDoc.infMunDescarga.Items(0).infCTe.Items(0).chCTe;
  // Replaces the last digit, which is the check digit, by a different one: 0 becomes 1 and any
  // other digit becomes 0. The key keeps its length and its other parts, so the check digit is all
  // that can give it away.
  chave.back() = chave.back() == '0' ? '1' : '0';
  k.infDoc.infMunDescarga.Items(0).infCTe.Items(0).chCTe = chave;
  escrever(k, &alerts);
  EXPECT_NE(alerts.find("ID:#049/chCTe(Chave de acesso do CT-e referenciado) - Conteúdo inválido."), std::string::npos)
      << alerts;
  // An empty key: an element without content, both alerts.
  k.infDoc.infMunDescarga.Items(0).infCTe.Items(0).chCTe.clear();
  // Needed because the alert of invalid content expected below has the same text as the one from
  // the run before. If that one stayed in the string, it could satisfy the search by itself.
  alerts.clear();
  const std::string vazia = escrever(k, &alerts);
  EXPECT_NE(vazia.find("<chCTe/>"), std::string::npos);
  EXPECT_NE(alerts.find("ID:#049/chCTe(Chave de acesso do CT-e referenciado) - Nenhum valor informado."),
            std::string::npos)
      << alerts;
  EXPECT_NE(alerts.find("ID:#049/chCTe(Chave de acesso do CT-e referenciado) - Conteúdo inválido."), std::string::npos)
      << alerts;
}
