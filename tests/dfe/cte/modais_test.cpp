/*
 * Checks how the transport-mode groups of a CT-e are written, validated and read back under
 * layouts 2.00, 3.00 and 4.00. Five filler functions put sample values into one group each, and
 * comModal calls the fitting one on top of the fixture's document. The tests write that model with
 * escrever and look at the text for child order, padding, left-out elements and alerts. Several
 * then pass the text to TCTeXmlReader or lerEEscrever and compare the result. The expected strings
 * depend on the fillers' values, so a change to a filler means rechecking the lists and figures
 * below.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/cte/xml/reader.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::testcte;
namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;
using orvane::core::Currency;
using orvane::core::DateTime;

namespace {

// Fills fields for several layouts at once and leaves the choice to the writer: xLAgEmi, IdT and
// cIMP are expected in the 2.00 text but not in 3.00, and peri the other way round. The two
// handling codes must stay in this order, because Modal200Forms reads imAPQI back at index 1.
void aereo(TAereo& a) {
  a.nMinu = 1234;
  a.nOCA = "12345678901";
  a.dPrevAereo = DateTime::fromCivil(2024, 6, 3);
  a.xLAgEmi = "AGENTE";
  a.IdT = "TOMA-1";
  a.natCarga.xDime = "120X080X050";
  a.natCarga.cinfManu.New().nInfManu = TpInfManu::imCEEAV;
  a.natCarga.cinfManu.New().nInfManu = TpInfManu::imAPQI;
  a.natCarga.cIMP = "REF";
  a.tarifa.CL = "G";
  a.tarifa.cTar = "0001";
  a.tarifa.vTar = moeda(150.25);
  auto& p = a.peri.New();
  p.nONU = "1203";
  p.qTotEmb = "10 CAIXAS";
  p.qTotProd = "200";
  p.uniAP = TpUniMed::umLitros;
}

// Creates one barge and one container with one seal. The limit cases in Figures add three more of
// either to reach four, and they index detCont[0], so the container has to exist.
void aquav(TAquav& a) {
  a.vPrest = moeda(1500);
  a.vAFRMM = moeda(375);
  a.nBooking = "BK-1";
  a.xNavio = "NAVIO ORVANE";
  a.balsa.New().xBalsa = "BALSA 1";
  a.nViag = "123";
  a.direc = TpcteDirecao::drSul;
  a.prtEmb = "SANTOS";
  a.irin = "PP1234";
  auto& c = a.detCont.New();
  c.nCont = "ABCU1234567";
  c.Lacre.New().nLacre = "LAC-1";
  auto& nfe = c.infDoc.infNFe.New();
  nfe.chave = chaveValida(55, 1);
  nfe.unidRat = 2;
  a.tpNav = TTipoNavegacao::tnCabotagem;
}

// The traffic type must be ttMutuo for trafMut to be written; with ttProprio the group disappears
// even though its fields stay filled. The railway is expected inside trafMut in 3.00 and directly
// under ferrov in 2.00.
void ferrov(TFerrov& f) {
  f.tpTraf = TpcteTipoTrafego::ttMutuo;
  f.trafMut.respFat = TpcteTrafegoMutuo::tmOrigem;
  f.trafMut.ferrEmi = TpcteTrafegoMutuo::tmDestino;
  f.trafMut.vFrete = moeda(900);
  f.trafMut.chCTeFerroOrigem = chaveValida(57, 41);
  f.fluxo = "FLX-1";
  auto& e = f.ferroEnv.New();
  e.CNPJ = "11444777000161";
  e.cInt = "FER1";
  e.IE = "111222333444";
  e.xNome = "FERROVIA PARCEIRA SA";
  e.enderFerro.xLgr = "RUA DOS TRILHOS";
  e.enderFerro.nro = "10";
  e.enderFerro.xBairro = "CENTRO";
  e.enderFerro.cMun = 3550308;
  e.enderFerro.xMun = "SAO PAULO";
  // Held as a number, so the leading zero is missing here; the writer pads it to eight digits and
  // 1310100 comes out as "01310100".
  e.enderFerro.CEP = 1310100;
  e.enderFerro.UF = "SP";
  f.ferroEnv.New();  // neither CNPJ nor name: not written
}

// The tariff and both codes are given values that get written. Figures later resets the three to
// zero and Nenhum to show that the elements are then left out.
void duto(TDuto& d) {
  d.vTar = 1.5;
  d.dIni = DateTime::fromCivil(2024, 6, 1);
  d.dFim = DateTime::fromCivil(2024, 6, 30);
  d.classDuto = TclassDuto::tcdGasoduto;
  d.tpContratacao = TtpContratacao::tcPontaPonto;
  d.codPontoEntrada = "PE01";
  d.codPontoSaida = "PS01";
  d.nContrato = "CT-2024";
}

// xSeg decides whether the insurance group is written in 3.00; the CNPJ, policy and endorsement
// fields alone do not bring it out.
void multimodal(TMultimodal& m) {
  m.COTM = "COTM-123";
  m.indNegociavel = TpcnindNegociavel::inNegociavel;
  m.xSeg = "SEGURADORA";
  m.CNPJ = "11444777000161";
  m.nApol = "AP-1";
  m.nAver = "AV-1";
}

// One row of the 4.00 run: grupo is the element looked up in the written text and schema is the
// file that element must satisfy on its own.
struct Modal {
  const char* nome;
  const char* grupo;
  const char* schema;
  TModal modal;
  // Rows that give four values leave this null, so the caller tests it before calling.
  void (*ajustar)(TInfCTeNorm&) = nullptr;
};

// nome also names the scratch folder of the signed file, which is why the two rail rows, sharing
// group and schema, carry different names.
const Modal kModais[] = {
    {"aereo", "aereo", "cteModalAereo_v4.00.xsd", TModal::mdAereo},
    {"aquav", "aquav", "cteModalAquaviario_v4.00.xsd", TModal::mdAquaviario},
    {"ferrov", "ferrov", "cteModalFerroviario_v4.00.xsd", TModal::mdFerroviario},
    // The mutual traffic's freight is required by the layout even when it is zero.
    {"ferrov-mutuo-sem-frete", "ferrov", "cteModalFerroviario_v4.00.xsd", TModal::mdFerroviario,
     [](TInfCTeNorm& n) { n.ferrov.trafMut.vFrete = moeda(0); }},
    {"duto", "duto", "cteModalDutoviario_v4.00.xsd", TModal::mdDutoviario},
    {"multimodal", "multimodal", "cteMultiModal_v4.00.xsd", TModal::mdMultimodal},
};

// Builds the fixture's document first and then changes it: the modal is set after fillRoad so that
// the fixture cannot overwrite it, and the filler adds the matching group. versao goes to
// fillRoad, which makes the same model usable for each layout.
void comModal(TCTe& cte, TModal modal, double versao) {
  fillRoad(cte, Docs::NFe, false, versao);
  cte.ide.modal = modal;
  TInfCTeNorm& n = cte.infCTeNorm;
  switch (modal) {
    case TModal::mdAereo: aereo(n.aereo); break;
    case TModal::mdAquaviario: aquav(n.aquav); break;
    case TModal::mdFerroviario: ferrov(n.ferrov); break;
    case TModal::mdDutoviario: duto(n.duto); break;
    case TModal::mdMultimodal: multimodal(n.multimodal); break;
    // Road needs no filler because fillRoad has already supplied its group.
    case TModal::mdRodoviario: break;
  }
}

}  // namespace

// Each modal of layout 4.00: the group validates against its own schema, the CT-e signed
// against the CT-e schema and passes xmlsec1, and the document read back writes again
// to the same text.
TEST(CTeModais, Modal400ValidatesSignsAndReadsBack) {
  for (const Modal& m : kModais) {
    SCOPED_TRACE(m.nome);
    TCTe cte;
    comModal(cte, m.modal, 4.00);
    // Has to follow comModal, since ferrov sets the freight to 900 and would undo the zero of the
    // adjusted row.
    if (m.ajustar) m.ajustar(cte.infCTeNorm);
    std::string alerts;
    std::string xml = escrever(cte, &alerts);
    EXPECT_EQ(alerts, "");
    // Fatal on failure, because the schema check below takes this element out of the document and
    // needs it to be there.
    ASSERT_TRUE(temElemento(xml, m.grupo));
    auto doc = pd::XmlDocument::parseUntrusted(xml);
    // The modal's schema describes the group alone, so the element is cut out as a document of its
    // own instead of validating the whole CT-e.
    pd::SchemaCheck g = pd::XmlSchema::load(pastaSchemas() + "/" + m.schema)->validate(doc.root().find(m.grupo).standaloneXml());
    EXPECT_TRUE(g.valid) << g.message;

    std::string signedXml = assinador().signText(xml, "CTe", "infCte");
    pd::SchemaCheck s = pd::XmlSchema::load(pastaSchemas() + "/cte_v4.00.xsd")->validate(signedXml);
    EXPECT_TRUE(s.valid) << s.message;
    auto file = t::scratchFolder(std::string("cte-modal-") + m.nome) / "cte.xml";
    // Binary mode keeps the signed bytes unchanged, and the temporary stream is closed at the end
    // of this statement, so xmlsec1 finds a complete file.
    std::ofstream(file, std::ios::binary) << signedXml;
    std::string out;
    EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infCte", &out)) << out;

    // Uses the unsigned text, so the comparison covers the model's content and not the signature.
    EXPECT_EQ(lerEEscrever(xml), xml);
  }
}

// Layout 3.00 (no schema package kept): the element order of each modal group as the
// layout's tables give it, no alert on occurrence or length, and the same text after a
// read back.
TEST(CTeModais, Modal300AgainstTheElementTablesAndReadBack) {
  struct Caso {
    TModal modal;
    const char* grupo;
    // Direct children of grupo in the order they must appear in the text.
    std::vector<std::string> filhos;
  };
  // A field the fillers set but a row does not list must be absent in 3.00, such as nBooking and
  // prtEmb for water or xLAgEmi and IdT for air. The rail row looks inside trafMut; the children
  // of ferrov itself are checked after the loop.
  const Caso casos[] = {
      {TModal::mdAereo, "aereo", {"nMinu", "nOCA", "dPrevAereo", "natCarga", "tarifa", "peri"}},
      {TModal::mdAquaviario, "aquav", {"vPrest", "vAFRMM", "xNavio", "balsa", "nViag", "direc", "irin", "detCont", "tpNav"}},
      {TModal::mdFerroviario, "trafMut", {"respFat", "ferrEmi", "vFrete", "chCTeFerroOrigem", "ferroEnv"}},
      {TModal::mdDutoviario,
       "duto",
       {"vTar", "dIni", "dFim", "classDuto", "tpContratacao", "codPontoEntrada", "codPontoSaida", "nContrato"}},
      {TModal::mdMultimodal, "multimodal", {"COTM", "indNegociavel", "seg"}},
  };
  for (const Caso& c : casos) {
    TCTe cte;
    comModal(cte, c.modal, 3.00);
    std::string alerts;
    std::string xml = escrever(cte, &alerts);
    SCOPED_TRACE(c.grupo);
    EXPECT_EQ(alerts, "");
    EXPECT_EQ(filhos(xml, c.grupo), c.filhos);
    EXPECT_EQ(lerEEscrever(xml), xml);
  }
  TCTe f;
  comModal(f, TModal::mdFerroviario, 3.00);
  std::string x = escrever(f);
  EXPECT_EQ(filhos(x, "ferrov"), (std::vector<std::string>{"tpTraf", "trafMut", "fluxo"}));
  // The filler adds two railways, and the blank one must leave no element behind.
  EXPECT_EQ(contar(x, "ferroEnv"), 1);
  EXPECT_EQ(filhos(x, "enderFerro"), (std::vector<std::string>{"xLgr", "nro", "xBairro", "cMun", "xMun", "CEP", "UF"}));
  EXPECT_EQ(textoDe(x, "CEP"), "01310100");
  // A rail document has no natCarga, so this shows that filhos gives an empty list for an absent
  // element.
  EXPECT_EQ(filhos(x, "natCarga"), std::vector<std::string>{});
  // Changes the type alone: trafMut is still filled in the model, and the writer must drop it
  // because of tpTraf.
  f.infCTeNorm.ferrov.tpTraf = TpcteTipoTrafego::ttProprio;
  EXPECT_EQ(filhos(escrever(f), "ferrov"), (std::vector<std::string>{"tpTraf", "fluxo"}));

  TCTe a;
  comModal(a, TModal::mdAereo, 3.00);
  std::string ax = escrever(a);
  // cIMP holds "REF" in the model but is not expected here, unlike in layout 2.00.
  EXPECT_EQ(filhos(ax, "natCarga"), (std::vector<std::string>{"xDime", "cInfManu", "cInfManu"}));
  // The same code, imCEEAV, takes two digits here and one digit in the 2.00 text.
  EXPECT_EQ(textoDe(ax, "cInfManu"), "01");
  EXPECT_EQ(filhos(ax, "peri"), (std::vector<std::string>{"nONU", "qTotEmb", "infTotAP"}));
}

// Layout 2.00: tarifa before natCarga with the agent and taker fields and no peri;
// tpNav before irin; the rail group with its railways and wagons; no multimodal seg.
TEST(CTeModais, Modal200Forms) {
  TCTe a;
  comModal(a, TModal::mdAereo, 2.00);
  std::string ax = escrever(a);
  EXPECT_EQ(filhos(ax, "aereo"), (std::vector<std::string>{"nMinu", "nOCA", "dPrevAereo", "xLAgEmi", "IdT", "tarifa",
                                                           "natCarga"}));
  EXPECT_EQ(filhos(ax, "natCarga"), (std::vector<std::string>{"xDime", "cInfManu", "cInfManu", "cIMP"}));
  EXPECT_EQ(textoDe(ax, "cInfManu"), "1");
  // The one-digit handling codes read back as written.
  TCTe aBack;
  EXPECT_EQ(lerEEscrever(ax, &aBack), ax);
  // Stops the test if an item was lost, since the next line indexes the second one.
  ASSERT_EQ(aBack.infCTeNorm.aereo.natCarga.cinfManu.Count(), 2u);
  EXPECT_EQ(aBack.infCTeNorm.aereo.natCarga.cinfManu[1].nInfManu, TpInfManu::imAPQI);

  TCTe w;
  comModal(w, TModal::mdAquaviario, 2.00);
  EXPECT_EQ(filhos(escrever(w), "aquav"),
            (std::vector<std::string>{"vPrest", "vAFRMM", "nBooking", "xNavio", "balsa", "nViag", "direc", "prtEmb",
                                      "tpNav", "irin", "detCont"}));

  TCTe f;
  comModal(f, TModal::mdFerroviario, 2.00);
  f.infCTeNorm.ferrov.idTrem = "TREM1";
  // The wagon is added here because the shared rail filler has none.
  auto& v = f.infCTeNorm.ferrov.detVag.New();
  v.nVag = 42;
  v.pesoR = moeda(60);
  v.pesoBC = moeda(60);
  std::string fx = escrever(f);
  EXPECT_EQ(filhos(fx, "ferrov"), (std::vector<std::string>{"tpTraf", "trafMut", "fluxo", "idTrem", "ferroEnv", "detVag"}));
  // vFrete and the origin key are filled in the model, yet in 2.00 the group carries just these
  // two children.
  EXPECT_EQ(filhos(fx, "trafMut"), (std::vector<std::string>{"respFat", "ferrEmi"}));
  // Read back, the railways and wagons of layout 2.00 are kept.
  TCTe back;
  // Reads into a model instead of comparing texts, so that the counts and the wagon number can be
  // checked directly.
  TCTeXmlReader r(&back);
  r.Arquivo = fx;
  r.LerXml();
  EXPECT_EQ(back.infCTeNorm.ferrov.ferroEnv.Count(), 1);
  ASSERT_EQ(back.infCTeNorm.ferrov.detVag.Count(), 1);
  EXPECT_EQ(back.infCTeNorm.ferrov.detVag[0].nVag, 42);
}

// The figures of the modal groups.
TEST(CTeModais, Figures) {
  // Numbers are padded with zeros to the field's width: 1234 becomes nine digits here, and wagon
  // 42 becomes eight digits below.
  TCTe a;
  comModal(a, TModal::mdAereo, 4.00);
  EXPECT_EQ(textoDe(escrever(a), "nMinu"), "000001234");

  TCTe f;
  comModal(f, TModal::mdFerroviario, 2.00);
  f.infCTeNorm.ferrov.detVag.New().nVag = 42;
  EXPECT_EQ(textoDe(escrever(f), "nVag"), "00000042");

  TCTe d;
  comModal(d, TModal::mdDutoviario, 4.00);
  // The tariff is written with six decimal places, so 1.5 gives "1.500000".
  EXPECT_EQ(textoDe(escrever(d), "vTar"), "1.500000");
  d.infCTeNorm.duto.vTar = 0;
  d.infCTeNorm.duto.classDuto = TclassDuto::tcdNenhum;
  d.infCTeNorm.duto.tpContratacao = TtpContratacao::tcNenhum;
  std::string dx = escrever(d);
  EXPECT_FALSE(temElemento(dx, "vTar"));
  EXPECT_FALSE(temElemento(dx, "classDuto"));
  EXPECT_FALSE(temElemento(dx, "tpContratacao"));
  TCTe dBack;
  TCTeXmlReader dr(&dBack);
  dr.Arquivo = dx;
  dr.LerXml();
  // A missing element reads as tcdNenhum without an error, whereas ReaderCodes expects an
  // exception for an element holding an unknown code.
  EXPECT_EQ(dBack.infCTeNorm.duto.classDuto, TclassDuto::tcdNenhum);

  // A fourth barge or seal: one alert ending "3", all four written.
  struct Limite {
    const char* tag;
    void (*encher)(TAquav&);
  };
  const Limite limites[] = {
      {"balsa", [](TAquav& q) { for (int i = 0; i < 3; ++i) q.balsa.New().xBalsa = "B"; }},
      {"lacre", [](TAquav& q) { for (int i = 0; i < 3; ++i) q.detCont[0].Lacre.New().nLacre = "L"; }},
  };
  for (const Limite& l : limites) {
    SCOPED_TRACE(l.tag);
    TCTe w;
    comModal(w, TModal::mdAquaviario, 4.00);
    l.encher(w.infCTeNorm.aquav);
    // The test keeps its own writer and hands it to escrever, so the alert list can be examined
    // after the text is produced.
    TCTeXmlWriter wr(w);
    std::string x = escrever(w, nullptr, &wr);
    EXPECT_EQ(contar(x, l.tag), 4);
    ASSERT_EQ(wr.ListaDeAlertas().size(), 1u) << wr.Alertas();
    const std::string& a = wr.ListaDeAlertas()[0];
    // The alert must hold the element's path, for instance "/balsa(", which ties it to the
    // repeated element and not to some other group.
    EXPECT_NE(a.find(std::string("/") + l.tag + "("), std::string::npos) << a;
    // The size is tested first because size() - 2 would wrap round on a shorter text and compare
    // would throw.
    EXPECT_TRUE(a.size() > 3 && a.compare(a.size() - 2, 2, "3.") == 0) << a;
  }

  // natCarga with only cIMP: left out in 3.00, written in 2.00.
  for (double versao : {3.00, 2.00}) {
    TCTe n;
    comModal(n, TModal::mdAereo, versao);
    n.infCTeNorm.aereo.natCarga.xDime.clear();
    n.infCTeNorm.aereo.natCarga.cinfManu.Clear();
    std::string x = escrever(n);
    // One expression covers both passes: 2.00 < 3 expects the group present, and 3.00 < 3 is false
    // and expects it absent. Both values are exact as doubles.
    EXPECT_EQ(temElemento(x, "natCarga"), versao < 3);
    EXPECT_EQ(temElemento(x, "cIMP"), versao < 3);
  }

  // Multimodal: never seg in 2.00; in 3.00 only with xSeg.
  TCTe m2;
  comModal(m2, TModal::mdMultimodal, 2.00);
  EXPECT_FALSE(temElemento(escrever(m2), "seg"));
  TCTe m3;
  comModal(m3, TModal::mdMultimodal, 3.00);
  EXPECT_TRUE(temElemento(escrever(m3), "seg"));
  // The other insurance fields stay filled, so the group's absence below comes from xSeg alone.
  m3.infCTeNorm.multimodal.xSeg.clear();
  EXPECT_FALSE(temElemento(escrever(m3), "seg"));
}

// An unknown code stops the reading: the strict conversions with their own message, the
// list conversions naming the element.
TEST(CTeModais, ReaderCodes) {
  // de is replaced by para in a correctly written text, and mensagem is the full text of the
  // exception.
  struct Caso {
    TModal modal;
    const char *de, *para, *mensagem;
  };
  const Caso casos[] = {
      {TModal::mdDutoviario, "<classDuto>1</classDuto>", "<classDuto>9</classDuto>",
       "Valor string inválido para TclassDuto: 9"},
      {TModal::mdDutoviario, "<tpContratacao>1</tpContratacao>", "<tpContratacao>7</tpContratacao>",
       "Valor string inválido para TtpContratacao: 7"},
      {TModal::mdAquaviario, "<tpNav>1</tpNav>", "<tpNav>5</tpNav>", "Valor string inválido para TTipoNavegacao: 5"},
      {TModal::mdAquaviario, "<direc>S</direc>", "<direc>X</direc>", "Valor string inválido para direc: X"},
      {TModal::mdAereo, "<cInfManu>01</cInfManu>", "<cInfManu>77</cInfManu>", "Valor string inválido para cInfManu: 77"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.para);
    TCTe cte;
    comModal(cte, c.modal, 4.00);
    std::string xml = escrever(cte);
    std::size_t p = xml.find(c.de);
    // Without this check a changed filler value would make replace throw out_of_range for npos,
    // hiding the real cause.
    ASSERT_NE(p, std::string::npos) << xml;
    xml.replace(p, std::string(c.de).size(), c.para);
    TCTe back;
    TCTeXmlReader r(&back);
    r.Arquivo = xml;
    try {
      r.LerXml();
      // Reached when the reader accepts the unknown code; without it such a case would pass
      // silently.
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.mensagem);
    }
  }
}

// The modal frame: the layout's version on infModal for every modal, nothing inside for
// a modal the simplified CT-e does not carry, the carrier registration as its digits;
// the CT-e OS road group with its vehicle and chartering; every modal group present
// is read, whatever modal the identification names.
TEST(CTeModais, FrameRoadOSAndEveryGroupRead) {
  TCTe f;
  comModal(f, TModal::mdFerroviario, 3.00);
  std::string fx = escrever(f);
  EXPECT_NE(fx.find("<infModal versaoModal=\"3.00\"><ferrov>"), std::string::npos);
  TCTe simp;
  fillRoad(simp);
  // The rail group is filled all the same, so the empty infModal expected below is the writer's
  // choice for this document type.
  simp.ide.tpCTe = TpcteTipoCTe::tcCTeSimp;
  simp.ide.modal = TModal::mdFerroviario;
  ferrov(simp.infCTeNorm.ferrov);
  EXPECT_NE(escrever(simp).find("<infModal versaoModal=\"4.00\"/>"), std::string::npos);

  TCTe r;
  fillRoad(r);
  // The dot and the hyphen are dropped on writing, leaving "12345678".
  r.infCTeNorm.rodo.RNTRC = "1234.567-8";
  EXPECT_EQ(textoDe(escrever(r), "RNTRC"), "12345678");

  TCTe os;
  fillRoad(os);
  os.ide.modelo = 67;
  os.ide.tpServ = TpcteTipoServico::tsTranspPessoas;
  // A reference into os, so the later changes made through it appear in the next escrever(os).
  TRodoOS& ro = os.infCTeNorm.rodoOS;
  ro.TAF = "123456789012";
  ro.infFretamento.tpFretamento = TtpFretamento::tfEventual;
  ro.infFretamento.dhViagem = DateTime::fromCivil(2024, 6, 1, 7, 30, 0);
  std::string ox = escrever(os);
  EXPECT_EQ(filhos(ox, "rodoOS"), (std::vector<std::string>{"TAF", "infFretamento"}));
  EXPECT_EQ(textoDe(ox, "dhViagem"), "2024-06-01T07:30:00-03:00");
  // dhViagem keeps its value from the occasional charter above; the writer must leave it out
  // because the type is now continuous.
  ro.infFretamento.tpFretamento = TtpFretamento::tpContinuo;
  ro.veic.placa = "ABC1D23";
  ro.veic.UF = "SP";
  // Fourteen digits, so the value is expected under the CNPJ element.
  ro.veic.prop.CNPJCPF = "11222333000181";
  ro.veic.prop.NroRegEstadual = std::string(25, '7');
  ro.veic.prop.xNome = "LOCADORA";
  ro.veic.prop.UF = "SP";
  ox = escrever(os);
  EXPECT_EQ(filhos(ox, "rodoOS"), (std::vector<std::string>{"TAF", "veic", "infFretamento"}));
  // The order follows the layout and not the assignments: UF is set before the owner but comes
  // after prop.
  EXPECT_EQ(filhos(ox, "veic"), (std::vector<std::string>{"placa", "prop", "UF"}));
  EXPECT_EQ(filhos(ox, "prop"), (std::vector<std::string>{"CNPJ", "NroRegEstadual", "xNome", "UF", "tpProp"}));
  EXPECT_FALSE(temElemento(ox, "dhViagem"));
  TCTe osBack;
  EXPECT_EQ(lerEEscrever(ox, &osBack), ox);
  EXPECT_EQ(osBack.infCTeNorm.rodoOS.veic.prop.xNome, "LOCADORA");
  EXPECT_EQ(osBack.infCTeNorm.rodoOS.infFretamento.tpFretamento, TtpFretamento::tpContinuo);

  // Road and air under one infModal: both are read.
  TCTe a;
  comModal(a, TModal::mdAereo, 4.00);
  std::string ax = escrever(a);
  std::string both = ax;
  // Replaces the seven characters of the opening tag with a road group followed by the same tag.
  // The identification still names air, so reading the road group shows that the modal code does
  // not select what is read.
  both.replace(both.find("<aereo>"), 7, "<rodo><RNTRC>87654321</RNTRC></rodo><aereo>");
  TCTe lida;
  TCTeXmlReader reader(&lida);
  reader.Arquivo = both;
  ASSERT_TRUE(reader.LerXml());
  EXPECT_EQ(lida.infCTeNorm.rodo.RNTRC, "87654321");
  EXPECT_EQ(lida.infCTeNorm.aereo.nOCA, "12345678901");
}
