// The CT-e INI interchange: the writer's frame and value forms, the reader's stop tests,
// aliases and errors, the refusal of lists longer than their index, and the round trip
// of a normal road CT-e.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "dfe/cte/errors.h"
#include "dfe/cte/interchange/inireader.h"
#include "dfe/cte/interchange/iniwriter.h"
#include "tests/dfe/cte/cte_fixture.h"

using namespace orvane::dfe;
using namespace orvane::dfe::cte;
using orvane::core::DateTime;
namespace tc = orvane::testcte;

namespace {

std::string ini(const TCTe& c) { return TCTeIniWriter(c).GravarIni(); }

TCTe read(const std::string& text) {
  TCTe c;
  TCTeIniReader r(c);
  r.Ambiente = 2;
  r.tpEmis = 1;
  r.LerIni(text);
  return c;
}

// The value of a key of a section of a written text.
std::string key(const std::string& text, const std::string& section, const std::string& k) {
  std::size_t s = text.find("[" + section + "]\r\n");
  if (s == std::string::npos) return "<no section>";
  std::size_t end = text.find("\r\n[", s + 1);
  std::string body = text.substr(s, end == std::string::npos ? std::string::npos : end - s);
  std::size_t p = body.find("\r\n" + k + "=");
  if (p == std::string::npos) return "<no key>";
  p += 3 + k.size();
  return body.substr(p, body.find("\r\n", p) - p);
}

// A normal road CT-e with units and seals on its NF-e, the road lists, the other-state
// ICMS and a remark over two lines.
TCTe road() {
  TCTe c;
  tc::fillRoad(c, tc::Docs::NFe);
  c.infCTe.Id = "CTe" + tc::chaveValida(57, 1234);
  c.Compl.xObs = "Linha 1\r\nLinha 2";
  c.ide.dhCont = DateTime::fromCivil(2024, 5, 30, 9, 15, 30);
  c.ide.xJust = "Falha de comunicacao com a SEFAZ autorizadora";
  auto& nfe = c.infCTeNorm.infDoc.infNFe.Items(0);
  auto& ut = nfe.infUnidTransp.New();
  ut.tpUnidTransp = TUnidTransp::utRodoReboque;
  ut.idUnidTransp = "ABC1D23";
  ut.qtdRat = 1.5;
  ut.lacUnidTransp.New().nLacre = "L-001";
  auto& uc = ut.infUnidCarga.New();
  uc.tpUnidCarga = TUnidCarga::ucPallet;
  uc.idUnidCarga = "PAL-9";
  uc.lacUnidCarga.New().nLacre = "L-002";
  nfe.infUnidCarga.New().idUnidCarga = "CONT-1";
  TRodo& r = c.infCTeNorm.rodo;
  r.CIOT = "123456789012";
  auto& vp = r.valePed.New();
  vp.CNPJForn = "11222333000181";
  vp.nCompra = "998877";
  auto& v = r.veic.New();
  v.RENAVAM = "12345678901";
  v.placa = "XYZ9A87";
  v.tara = 8000;
  v.tpRod = TTipoRodado::trCavaloMecanico;
  v.tpCar = TTipoCarroceria::tcFechada;
  v.UF = "SP";
  v.Prop.CNPJCPF = "11222333000181";
  v.Prop.UF = "MG";
  v.Prop.tpProp = TtpProp::tpOutros;
  r.lacRodo.New().nLacre = "LR-1";
  auto& m = r.moto.New();
  m.xNome = "JOSE MOTORISTA";
  m.CPF = "11144477735";
  TICMSOutraUF& o = c.imp.ICMS.ICMSOutraUF;
  o.CST = TCSTIcms::cstICMSOutraUF;
  o.vBCOutraUF = tc::moeda(1500);
  o.pICMSOutraUF = tc::moeda(4);
  o.vICMSOutraUF = tc::moeda(60);
  c.imp.infTribFed.vPIS = tc::moeda(9.75);
  return c;
}

// The hand-written text of a small normal road CT-e (data/ini/road_normal.ini), with
// the NF-e key of the fixture in place of NFEKEY.
std::string golden() {
  std::ifstream in(std::string(ORVANE_CTE_TEST_DATA) + "/ini/road_normal.ini", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t p = text.find("NFEKEY");
  if (p != std::string::npos) text.replace(p, 6, tc::chaveValida(55, 1));
  return text;
}

TCTe small() {
  TCTe c;
  c.infCTe.Id = "CTe" + tc::chaveValida(57, 10);
  c.infCTe.versao = 4.00;
  TIde& i = c.ide;
  i.cUF = 35;
  i.cCT = 1;
  i.CFOP = 5353;
  i.natOp = "FRETE";
  i.modelo = 57;
  i.serie = 1;
  i.nCT = 10;
  i.dhEmi = DateTime::fromCivil(2024, 1, 5, 10, 30, 0);
  i.tpImp = TZAZiTipoImpressao::tiRetrato;
  i.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  i.procEmi = TZAZiProcessoEmissao::peAplicativoContribuinte;
  i.verProc = "V1";
  i.cMunEnv = i.cMunIni = 3550308;
  i.xMunEnv = i.xMunIni = "SAO PAULO";
  i.UFEnv = i.UFIni = "SP";
  i.cMunFim = 3304557;
  i.xMunFim = "RIO DE JANEIRO";
  i.UFFim = "RJ";
  c.Compl.xObs = "Primeira linha\r\nSegunda linha";
  c.Compl.fluxo.pass.New().xPass = "CAMPINAS";
  TEmit& e = c.emit;
  e.CNPJ = "12345678000195";
  e.IE = "111222333444";
  e.xNome = "TRANSPORTES ORVANE LTDA";
  e.CRT = TCRT::crtRegimeNormal;
  e.enderEmit.xLgr = "RUA DAS CARGAS";
  e.enderEmit.nro = "100";
  e.enderEmit.xBairro = "CENTRO";
  e.enderEmit.cMun = 3550308;
  e.enderEmit.xMun = "SAO PAULO";
  e.enderEmit.CEP = 1310100;
  e.enderEmit.UF = "SP";
  e.enderEmit.fone = "1133334444";
  c.rem.CNPJCPF = "11222333000181";
  c.rem.xNome = "REMETENTE SA";
  c.rem.email = "rem@exemplo.com.br";
  c.rem.enderReme = {"AV INDUSTRIAL", "1", "", "", 3550308, "SAO PAULO", 1310200, "SP", 1058, "BRASIL"};
  c.dest.CNPJCPF = "11444777000161";
  c.dest.xNome = "DESTINATARIO LTDA";
  c.dest.enderDest = {"RUA D", "2", "", "", 3304557, "RIO DE JANEIRO", 20020000, "RJ", 1058, "BRASIL"};
  c.vPrest.vTPrest = c.vPrest.vRec = tc::moeda(150.5);
  auto& comp = c.vPrest.Comp.New();
  comp.xNome = "FRETE PESO";
  comp.vComp = tc::moeda(150.5);
  TICMS& icms = c.imp.ICMS;
  icms.SituTrib = icms.ICMS00.CST = TCSTIcms::cst00;
  icms.ICMS00.vBC = tc::moeda(150.5);
  icms.ICMS00.pICMS = tc::moeda(12);
  icms.ICMS00.vICMS = tc::moeda(18.06);
  TInfCTeNorm& n = c.infCTeNorm;
  n.infCarga.vCarga = tc::moeda(10000);
  n.infCarga.proPred = "DIVERSOS";
  auto& q = n.infCarga.infQ.New();
  q.cUnid = TUnidMed::uKG;
  q.tpMed = "PESO BRUTO";
  q.qCarga = tc::moeda(1234.5);
  auto& nfe = n.infDoc.infNFe.New();
  nfe.chave = tc::chaveValida(55, 1);
  nfe.dPrev = DateTime::fromCivil(2024, 1, 10);
  auto& u = nfe.infUnidTransp.New();
  u.idUnidTransp = "ABC1D23";
  u.lacUnidTransp.New().nLacre = "L-001";
  n.rodo.RNTRC = "12345678";
  n.rodo.dPrev = DateTime::fromCivil(2024, 1, 10);
  auto& m = n.rodo.moto.New();
  m.xNome = "JOSE MOTORISTA";
  m.CPF = "11144477735";
  c.autXML.New().CNPJCPF = "11222333000181";
  c.infRespTec.CNPJ = "12345678000195";
  c.infRespTec.xContato = "SUPORTE";
  return c;
}

}  // namespace

TEST(CTeIni, GoldenNormalRoad) {
  std::string want = golden();
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(ini(small()), want);
  // From the text side: read and written again it is the same text.
  TCTe back = read(want);
  back.infCTe.Id = small().infCTe.Id;
  EXPECT_EQ(ini(back), want);
}

TEST(CTeIni, WriterFrameAndValueForms) {
  TCTe c = road();
  std::string text = ini(c);
  const auto& nfe = c.infCTeNorm.infDoc.infNFe.Items(0);
  EXPECT_EQ(text.rfind("[infCTe]\r\nversao=4.00\r\n[ide]\r\ncCT=12345678\r\nCFOP=6353\r\n", 0), 0u) << text.substr(0, 80);
  EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
  EXPECT_EQ(text.find('\n', 0), text.find("\r\n", 0) + 1);
  // Date-times keep their time of day, dates are dates, whatever the locale.
  EXPECT_EQ(key(text, "ide", "dhEmi"), "31/05/2024 14:05:00");
  EXPECT_EQ(key(text, "ide", "dhCont"), "30/05/2024 09:15:30");
  EXPECT_EQ(key(text, "ICMS00", "pICMS"), "12");
  EXPECT_EQ(key(text, "compl", "dProg"), "03/06/2024");
  EXPECT_EQ(key(text, "compl", "hFim"), "17:30:00");
  EXPECT_EQ(key(text, "ICMSOutraUF", "CST"), "90");
  EXPECT_EQ(key(text, "infTribFed", "vPIS"), "9,75");
  EXPECT_EQ(key(text, "compl", "xObs"), "Linha 1\\x0D\\x0ALinha 2");
  // The units and seals of NF-e 1, nested by their parents' indexes.
  EXPECT_EQ(key(text, "infUnidTransp001001", "idUnidTransp"), "ABC1D23");
  EXPECT_EQ(key(text, "lacUnidTransp001001001", "nLacre"), "L-001");
  EXPECT_EQ(key(text, "infUnidCarga001001001", "idUnidCarga"), "PAL-9");
  EXPECT_EQ(key(text, "lacUnidCarga001001001001", "nLacre"), "L-002");
  std::string direct = std::to_string(nfe.infUnidCarga.Count());
  EXPECT_EQ(key(text, "infUnidCarga001" + std::string(3 - direct.size(), '0') + direct, "idUnidCarga"), "CONT-1");
  EXPECT_EQ(key(text, "veic001", "tpRod"), "03");
  EXPECT_EQ(key(text, "veic001", "PropUF"), "MG");
  EXPECT_EQ(key(text, "moto001", "xNome"), "JOSE MOTORISTA");
  // Sections come in the layout's order.
  std::vector<std::string> order{"[infCTe]", "[ide]", "[toma3]", "[toma4]", "[compl]", "[PASS001]", "[ObsCont001]",
                                 "[emit]", "[rem]", "[locColeta]", "[Exped]", "[Receb]", "[Dest]", "[locEnt]",
                                 "[vPrest]", "[Imp]", "[ICMS00]", "[ICMSOutraUF]", "[ICMSUFFim]", "[infTribFed]",
                                 "[Comp001]", "[Comp002]", "[infCarga]", "[infNFe001]", "[infUnidTransp001001]",
                                 "[Rodo]", "[veic001]", "[moto001]"};
  std::size_t last = 0;
  for (const auto& s : order) {
    std::size_t p = text.find(s + "\r\n");
    ASSERT_NE(p, std::string::npos) << s;
    EXPECT_GE(p, last) << s;
    last = p;
  }
}

TEST(CTeIni, RoundTripIsSymmetric) {
  TCTe c = road();
  std::string first = ini(c);
  TCTe back = read(first);
  back.infCTe.Id = c.infCTe.Id;  // the key is no key of the layout
  EXPECT_EQ(ini(back), first);
  EXPECT_EQ(back.ide.dhEmi, c.ide.dhEmi);
  EXPECT_EQ(back.Compl.xObs, "Linha 1\r\nLinha 2");
  EXPECT_EQ(back.Compl.Entrega.comData.dProg, c.Compl.Entrega.comData.dProg);
  EXPECT_EQ(back.Compl.Entrega.noInter.hFim, c.Compl.Entrega.noInter.hFim);
  EXPECT_EQ(back.imp.ICMS.SituTrib, TCSTIcms::cstICMSOutraUF);
  EXPECT_EQ(back.imp.ICMS.ICMSOutraUF.CST, TCSTIcms::cstICMSOutraUF);
  EXPECT_EQ(back.imp.ICMS.ICMS00.vICMS, c.imp.ICMS.ICMS00.vICMS);
  EXPECT_EQ(back.infCTeNorm.rodo.CIOT, "123456789012");
  ASSERT_EQ(back.infCTeNorm.rodo.veic.Count(), 1u);
  EXPECT_EQ(back.infCTeNorm.rodo.veic.Items(0).tpRod, TTipoRodado::trCavaloMecanico);
  EXPECT_EQ(back.infCTeNorm.rodo.veic.Items(0).Prop.tpProp, TtpProp::tpOutros);
  EXPECT_EQ(back.infCTeNorm.rodo.valePed.Items(0).nCompra, "998877");
  EXPECT_EQ(back.infCTeNorm.rodo.lacRodo.Items(0).nLacre, "LR-1");
  EXPECT_EQ(back.infCTeNorm.infDoc.infNFe.Items(0).infUnidTransp.Items(0).infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre,
            "L-002");
  EXPECT_EQ(back.rem.email, c.rem.email);
  EXPECT_EQ(back.imp.infTribFed.vPIS, c.imp.infTribFed.vPIS);
}

// The exempt and untaxed situations travel in the ICMS45 group under their own CST:
// each one comes back with its situation and its relief.
TEST(CTeIni, TheExemptSituationsKeepTheirGroup) {
  for (TCSTIcms cst : {TCSTIcms::cst40, TCSTIcms::cst41, TCSTIcms::cst51}) {
    SCOPED_TRACE(CSTICMSToStr(cst));
    TCTe c = road();
    c.imp.ICMS = TICMS();
    c.imp.ICMS.SituTrib = c.imp.ICMS.ICMS45.CST = cst;
    c.imp.ICMS.ICMS45.vICMSDeson = tc::moeda(7.5);
    c.imp.ICMS.ICMS45.cBenef = "SP123456";
    std::string text = ini(c);
    EXPECT_EQ(key(text, "ICMS45", "CST"), CSTICMSToStr(cst));
    TCTe back = read(text);
    EXPECT_EQ(back.imp.ICMS.SituTrib, cst);
    EXPECT_EQ(back.imp.ICMS.ICMS45.CST, cst);
    EXPECT_EQ(back.imp.ICMS.ICMS45.cBenef, "SP123456");
  }
}

TEST(CTeIni, DocumentsOfOneIndexKeepTheirOwnUnits) {
  // A paper invoice, an NF-e and another document, each number 1, each with a unit.
  TCTe c = road();
  TInfDoc& docs = c.infCTeNorm.infDoc;
  auto& nf = docs.infNF.New();
  nf.modelo = TpcteModeloNF::moNFProdutor;
  nf.nDoc = "123";
  nf.dEmi = DateTime::fromCivil(2024, 5, 20);
  nf.vNF = tc::moeda(300);
  nf.infUnidTransp.New().idUnidTransp = "NF-UNID";
  auto& o = docs.infOutros.New();
  o.tpDoc = TpcteTipoDocumento::tdOutros;
  o.descOutros = "PEDIDO";
  o.nDoc = "77";
  o.infUnidCarga.New().idUnidCarga = "OUT-CARGA";
  o.infUnidCarga.Items(0).lacUnidCarga.New().nLacre = "OUT-L";
  docs.infDCe.New().chave = tc::chaveValida(55, 77);
  auto& v = c.infCTeNorm.veicNovos.New();
  v.chassi = "9BWZZZ377VT004251";
  v.vUnit = tc::moeda(50000);
  c.infCTeNorm.cobr.fat.nFat = "F-1";
  auto& dup = c.infCTeNorm.cobr.dup.New();
  dup.nDup = "001";
  dup.dVenc = DateTime::fromCivil(2024, 6, 30);
  dup.vDup = tc::moeda(1500);
  std::string text = ini(c);
  EXPECT_EQ(key(text, "infUnidTranspNF001001", "idUnidTransp"), "NF-UNID");
  EXPECT_EQ(key(text, "infUnidTransp001001", "idUnidTransp"), "ABC1D23");
  EXPECT_EQ(key(text, "infUnidCargaOutros001001", "idUnidCarga"), "OUT-CARGA");
  EXPECT_EQ(key(text, "lacUnidCargaOutros001001001", "nLacre"), "OUT-L");
  TCTe back = read(text);
  back.infCTe.Id = c.infCTe.Id;
  EXPECT_EQ(ini(back), text);
  const TInfDoc& b = back.infCTeNorm.infDoc;
  ASSERT_EQ(b.infNF.Count(), docs.infNF.Count());
  EXPECT_EQ(b.infNF.Items(b.infNF.Count() - 1).infUnidTransp.Items(0).idUnidTransp, "NF-UNID");
  EXPECT_EQ(b.infNF.Items(b.infNF.Count() - 1).modelo, TpcteModeloNF::moNFProdutor);
  ASSERT_EQ(b.infOutros.Count(), docs.infOutros.Count());
  EXPECT_EQ(b.infOutros.Items(b.infOutros.Count() - 1).infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre, "OUT-L");
  EXPECT_EQ(b.infNFe.Items(0).infUnidTransp.Count(), docs.infNFe.Items(0).infUnidTransp.Count());
  EXPECT_EQ(b.infDCe.Count(), docs.infDCe.Count());
  EXPECT_EQ(back.infCTeNorm.veicNovos.Items(back.infCTeNorm.veicNovos.Count() - 1).chassi, "9BWZZZ377VT004251");
  EXPECT_EQ(back.infCTeNorm.cobr.dup.Items(back.infCTeNorm.cobr.dup.Count() - 1).dVenc, dup.dVenc);
}

TEST(CTeIni, UnitsInTheSharedSectionsOfThePublishedFormAreNotLost) {
  const std::string head = "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=57\r\ntpCTe=0\r\n";
  const std::string units =
      "[infUnidTransp001001]\r\ntpUnidTransp=1\r\nidUnidTransp=ABC1D23\r\n"
      "[lacUnidTransp001001001]\r\nnLacre=L1\r\n"
      "[infUnidCarga001001001]\r\ntpUnidCarga=1\r\nidUnidCarga=CONT1\r\n"
      "[lacUnidCarga001001001001]\r\nnLacre=C1\r\n[lacUnidCarga001001001002]\r\nnLacre=C2\r\n";
  const std::string nf = "[infNF001]\r\nmod=01\r\nnDoc=10\r\n";
  const std::string outros = "[infOutros001]\r\ntpDoc=99\r\nnDoc=20\r\n";
  const std::string nfe = "[infNFe001]\r\nchave=" + tc::chaveValida(55, 9) + "\r\n";
  auto count = [](const TinfUnidTranspCollection& t) {
    return t.Count() == 0 ? std::string("-")
                          : t.Items(0).idUnidTransp + "/" + std::to_string(t.Items(0).lacUnidTransp.Count()) + "/" +
                                std::to_string(t.Items(0).infUnidCarga.Count() == 0
                                                   ? 0u
                                                   : t.Items(0).infUnidCarga.Items(0).lacUnidCarga.Count());
  };
  struct Case {
    std::string text, nf, nfe, outros;
  } cases[] = {
      // Without an NF-e of that index the shared sections are the paper invoice's.
      {nf + units, "ABC1D23/1/2", "", ""},
      {outros + units, "", "", "ABC1D23/1/2"},
      {nf + outros + units, "ABC1D23/1/2", "", "ABC1D23/1/2"},
      // An NF-e of the same index claims them, as this system's writer means them.
      {nf + nfe + units, "-", "ABC1D23/1/2", ""},
  };
  for (const Case& k : cases) {
    TCTe d = read(head + k.text);
    const TInfDoc& docs = d.infCTeNorm.infDoc;
    if (!k.nf.empty()) {
      EXPECT_EQ(count(docs.infNF.Items(0).infUnidTransp), k.nf) << k.text;
    }
    if (!k.nfe.empty()) {
      EXPECT_EQ(count(docs.infNFe.Items(0).infUnidTransp), k.nfe) << k.text;
    }
    if (!k.outros.empty()) {
      EXPECT_EQ(count(docs.infOutros.Items(0).infUnidTransp), k.outros) << k.text;
    }
  }

  // Units of a document the text does not hold, in its own sections or the shared
  // ones, would be passed over: the text is refused naming the section.
  const std::string simp = "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=57\r\ntpCTe=5\r\n"
                           "[det001]\r\ncMunIni=3550308\r\n";
  struct Orfa {
    std::string text, secao;
  } orfas[] = {
      {head + nf + "[infUnidTranspNF002001]\r\nidUnidTransp=U\r\n", "infUnidTranspNF002001"},
      {head + outros + "[lacUnidCargaOutros003001001]\r\nnLacre=L\r\n", "lacUnidCargaOutros003001001"},
      {head + nf + nfe + "[infUnidCarga002001]\r\nidUnidCarga=C\r\n", "infUnidCarga002001"},
      {head + "[infUnidTransp001001]\r\nidUnidTransp=U\r\n", "infUnidTransp001001"},
      {simp + "[infUnidTransp002001001]\r\nidUnidTransp=U\r\n", "infUnidTransp002001001"},
  };
  for (const Orfa& o : orfas) {
    try {
      read(o.text);
      ADD_FAILURE() << o.text;
    } catch (const EZAZiCTeException& e) {
      EXPECT_NE(std::string(e.what()).find("A seção [" + o.secao + "] é de um documento"), std::string::npos)
          << e.what();
    }
  }
}

TEST(CTeIni, ReaderEdges) {
  const std::string head = "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=57\r\ntpCTe=0\r\n";
  // "FIM" or an empty end key ends a list; a member numbered past that end would be
  // dropped unread, so the text is refused naming it, at every depth and width.
  EXPECT_EQ(read(head + "[PASS001]\r\nxPass=FIM\r\n").Compl.fluxo.pass.Count(), 0u);
  EXPECT_EQ(read(head + "[PASS001]\r\nxPass=\r\n").Compl.fluxo.pass.Count(), 0u);
  EXPECT_EQ(read(head + "[PASS001]\r\nxPass=A\r\n[PASS003]\r\nxPass=FIM\r\n").Compl.fluxo.pass.Count(), 1u);
  struct Lacuna {
    std::string texto, secao, fim;
  } lacunas[] = {
      {"[PASS001]\r\nxPass=A\r\n[PASS003]\r\nxPass=C\r\n", "PASS003", "PASS002"},
      {"[PASS001]\r\nxPass=FIM\r\n[pass002]\r\nxPass=C\r\n", "pass002", "PASS001"},
      {"[Comp002]\r\nxNome=FRETE\r\nvComp=10\r\n", "Comp002", "Comp001"},
      {"[infNFe001]\r\nchave=1\r\n[infNFe1000]\r\nchave=2\r\n", "infNFe1000", "infNFe002"},
      {"[infNF001]\r\nmod=01\r\n[infUnidTransp001002]\r\nidUnidTransp=U\r\n", "infUnidTransp001002",
       "infUnidTransp001001"},
      {"[pgtoVinc01]\r\nnPag=1\r\n[pgtoVinc03]\r\nnPag=3\r\n", "pgtoVinc03", "pgtoVinc02"},
      {"[autXML01]\r\nCNPJCPF=-\r\n[autXML02]\r\nCNPJCPF=11222333000181\r\n", "autXML02", "autXML01"},
      {"[DocAnt001]\r\nxNome=A\r\n[idDocAntEle001002]\r\nchCTe=2\r\n", "idDocAntEle001002",
       "idDocAntEle001001"},
      {"[Rodo]\r\nRNTRC=12345678\r\n[veic002]\r\nRENAVAM=1\r\n", "veic002", "veic001"},
      {"[DocAnt001]\r\nxNome=A\r\n[idDocAntPap001002]\r\nnDoc=2\r\n", "idDocAntPap001002",
       "idDocAntPap001001"},
  };
  for (const Lacuna& l : lacunas) {
    try {
      read(head + l.texto);
      ADD_FAILURE() << l.texto;
    } catch (const EZAZiCTeException& e) {
      EXPECT_NE(std::string(e.what()).find("A seção [" + l.secao + "] vem depois do fim da lista em [" + l.fim + "]"),
                std::string::npos)
          << e.what();
    }
  }
  // The manifest codes of the air mode are keys of one section, refused the same way.
  EXPECT_THROW(read(head + "[aereo]\r\nCL=A\r\ncInfManu001=01\r\ncInfManu003=02\r\n"), EZAZiCTeException);
  // Both decimal separators; empty is 0; a text that is no number refuses the text, naming the key.
  struct Case {
    const char* text;
    double want;
  } money[] = {{"1.234,56", 1234.56}, {"1,234.56", 1234.56}, {"1234.56", 1234.56}, {"", 0}};
  for (const auto& m : money)
    EXPECT_DOUBLE_EQ(read(head + "[vPrest]\r\nvTPrest=" + m.text + "\r\n").vPrest.vTPrest.toDouble(), m.want)
        << m.text;
  for (const char* ruim : {"abc", "12a,50", "nan", "inf", "1.2.3x"}) {
    try {
      read(head + "[vPrest]\r\nvTPrest=" + ruim + "\r\n");
      ADD_FAILURE() << ruim;
    } catch (const EZAZiException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Conteúdo inválido para um número em [vPrest] vTPrest: \"") + ruim + "\"");
    }
  }
  // "\x41" reads "A" in text values.
  EXPECT_EQ(read(head + "[compl]\r\nxObs=\\x41B\r\n").Compl.xObs, "AB");
  // Older names still read: "Campo"/"Texto" and the sender's PaisCod.
  TCTe o = read(head + "[ObsCont001]\r\nCampo=C1\r\nTexto=T1\r\n[rem]\r\nPaisCod=1600\r\n");
  ASSERT_EQ(o.Compl.ObsCont.Count(), 1u);
  EXPECT_EQ(o.Compl.ObsCont.Items(0).xTexto, "T1");
  EXPECT_EQ(o.rem.enderReme.cPais, 1600);
  // Downloaders keep the digits and end at a value without any (one after it is refused above).
  TCTe x = read(head + "[autXML01]\r\nCNPJCPF=11.222.333/0001-81\r\n[autXML02]\r\nCNPJCPF=-\r\n[autXML03]\r\nCNPJCPF=.\r\n");
  ASSERT_EQ(x.autXML.Count(), 1u);
  EXPECT_EQ(x.autXML.Items(0).CNPJCPF, "11222333000181");
  // Codes outside their tables are refused; defaults from the reader and from the issuer's state.
  TCTe d = read(head + "forPag=\r\n[emit]\r\nUF=SP\r\n");
  EXPECT_EQ(d.ide.forPag, TpcteFormaPagamento::fpPago);
  EXPECT_EQ(d.ide.cUF, 35);
  EXPECT_EQ(d.ide.tpAmb, TZAZiTipoAmbiente::taHomologacao);
  struct Strict {
    const char* key;
    const char* message;
  } strict[] = {{"forPag=9", "Conteúdo inválido para um código da tabela em [ide] forPag: \"9\""},
                {"indGlobalizado=X", "Valor string inválido para TIndicador: X em [ide] indGlobalizado"},
                {"tpImp=7", "Valor string inválido para TZAZiTipoImpressao: 7 em [ide] tpImp"},
                {"modal=09", "Valor string inválido para TModal: 09 em [ide] modal"},
                {"[infQ001]\r\ncUnid=09", "Valor string inválido para TUnidMed: 09 em [infQ001] cUnid"},
                {"[infNF001]\r\nmod=55", "Valor string inválido para TpcteModeloNF: 55 em [infNF001] mod"},
                {"[infNFe001]\r\nchave=K\r\n[infUnidTransp001001]\r\nidUnidTransp=U\r\ntpUnidTransp=9",
                 "Valor string inválido para TUnidTransp: 9 em [infUnidTransp001001] tpUnidTransp"},
                {"[infNFe001]\r\nchave=K\r\n[infUnidCarga001001]\r\nidUnidCarga=U\r\ntpUnidCarga=9",
                 "Valor string inválido para TUnidCarga: 9 em [infUnidCarga001001] tpUnidCarga"},
                // Keys read outside the tables refuse their damage the same way.
                {"[toma3]\r\ntoma=7", "Conteúdo inválido para um código da tabela em [toma3] toma: \"7\""},
                {"[compl]\r\nTipoData=8", "Conteúdo inválido para um código da tabela em [compl] TipoData: \"8\""},
                {"[compl]\r\nTipoHora=1\r\ntpHor=X", "Conteúdo inválido para um código da tabela em [compl] tpHor: \"X\""},
                {"[compl]\r\nTipoData=4\r\ndIni=31/02/2024", "'31/02/2024' não é uma data válida em [compl] dIni"},
                {"[compl]\r\nTipoHora=1\r\nhProg=25:99", "'25:99' não é um horário válido em [compl] hProg"},
                {"[ICMSSN]\r\nindSN=1x", "Conteúdo inválido para um valor inteiro em [ICMSSN] indSN: \"1x\""},
                {"[infCteAnu]\r\nchCte=K\r\ndEmi=2024-13-01",
                 "'2024-13-01' não é uma data válida em [infCteAnu] dEmi"},
                // A time of day followed by anything but a zone is no date-time.
                {"dhEmi=05/01/2024 10:30xyz", "'05/01/2024 10:30xyz' não é uma data e hora válida em [ide] dhEmi"}};
  for (const auto& s : strict) {
    try {
      read(head + s.key + "\r\n");
      ADD_FAILURE() << s.key;
    } catch (const EZAZiException& e) {
      EXPECT_STREQ(e.what(), s.message);
    }
  }
  // A zone after the time of day is accepted and left out.
  for (const char* quando : {"2024-01-05T10:30:00-03:00", "05/01/2024 10:30:00Z", "05/01/2024 10:30:00 +0100"})
    EXPECT_EQ(read(head + "dhEmi=" + quando + "\r\n").ide.dhEmi, DateTime::fromCivil(2024, 1, 5, 10, 30)) << quando;
}

TEST(CTeIni, EntriesAndRefusals) {
  TCTe c;
  TCTeIniReader r(c);
  // What is not INI text is a file name, unless it cannot be one.
  struct Entrada {
    std::string argumento, erro;
  };
  for (const Entrada& e : {Entrada{"abc", "Arquivo: abc não encontrado."},
                           Entrada{"", "String INI informada não é válida."},
                           Entrada{"<CTe>x</CTe>", "String INI informada não é válida."},
                           Entrada{"{\"ide\": 1}", "String INI informada não é válida."},
                           Entrada{" [1, 2] ", "String INI informada não é válida."},
                           Entrada{std::string(255, 'a'), "String INI informada não é válida."}}) {
    try {
      r.LerIni(e.argumento);
      ADD_FAILURE() << e.argumento;
    } catch (const EZAZiCTeException& x) {
      EXPECT_EQ(std::string(x.what()), e.erro) << e.argumento;
    }
  }
  // A file named to LerIni is read as it is: its "\x41" stays.
  const std::filesystem::path arquivo =
      std::filesystem::temp_directory_path() / ("cte_lerini_" + std::to_string(::getpid()) + ".ini");
  {
    std::ofstream f(arquivo, std::ios::binary);
    f << "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=57\r\nnCT=12\r\n[compl]\r\nxObs=\\x41B\r\n";
  }
  TCTe lido;
  TCTeIniReader porNome(lido);
  porNome.Ambiente = 2;
  porNome.tpEmis = 1;
  EXPECT_TRUE(porNome.LerIni(arquivo.string()));
  EXPECT_EQ(lido.ide.nCT, 12);
  EXPECT_EQ(lido.Compl.xObs, "\\x41B");
  std::filesystem::remove(arquivo);
  try {
    r.LerIniArquivo("/nao/existe.ini");
    ADD_FAILURE();
  } catch (const EZAZiCTeException& e) {
    EXPECT_STREQ(e.what(), "Arquivo: /nao/existe.ini não encontrado.");
  }
  // A key given twice: which value stands cannot be told, so the text is refused naming
  // the line, the key and the section, and the document keeps what it held.
  {
    TCTe alvo = road();
    const TCTe antes = alvo;
    TCTeIniReader dobrada(alvo);
    try {
      dobrada.LerIni("[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=57\r\nnCT=12\r\nnCT=13\r\n");
      ADD_FAILURE();
    } catch (const std::exception& x) {
      EXPECT_STREQ(x.what(), "Linha 6 do INI: a chave \"nCT\" da seção [ide] aparece mais de uma vez; o texto não diz "
                             "qual valor vale.");
    }
    EXPECT_EQ(alvo.ide.nCT, antes.ide.nCT);
  }
  TCTe bad = road();
  bad.infCTe.Id = "CTe123";
  try {
    ini(bad);
    ADD_FAILURE();
  } catch (const EZAZiCTeException& e) {
    EXPECT_STREQ(e.what(), "CTe Inconsistente para gerar INI. Chave Inválida.");
  }
}

TEST(CTeIni, IndexWidths) {
  // The 1000th NF-e widens its index and comes back.
  TCTe c = road();
  auto& nfes = c.infCTeNorm.infDoc.infNFe;
  while (nfes.Count() < 1000) nfes.New().chave = tc::chaveValida(55, static_cast<int>(nfes.Count()) + 1);
  std::string text = ini(c);
  EXPECT_EQ(key(text, "infNFe1000", "chave"), nfes.Items(999).chave);
  EXPECT_EQ(key(text, "infNFe100", "chave"), nfes.Items(99).chave);
  TCTe back = read(text);
  back.infCTe.Id = c.infCTe.Id;  // the key is no key of the layout
  EXPECT_EQ(back.infCTeNorm.infDoc.infNFe.Count(), 1000u);
  EXPECT_EQ(ini(back), text);

  // Units on the 1000th NF-e and a 1000th passage point are refused, naming the group.
  struct Case {
    std::function<void(TCTe&)> grow;
    const char* group;
  } cases[] = {
      {[](TCTe& d) { d.infCTeNorm.infDoc.infNFe.Items(999).infUnidTransp.New().idUnidTransp = "X"; }, "infUnidTransp"},
      {[](TCTe& d) {
         while (d.Compl.fluxo.pass.Count() < 1000) d.Compl.fluxo.pass.New().xPass = "P";
       },
       "PASS"},
      {[](TCTe& d) {
         while (d.autXML.Count() < 100) d.autXML.New().CNPJCPF = "11222333000181";
       },
       "autXML"},
  };
  for (const auto& k : cases) {
    TCTe d = c;
    k.grow(d);
    try {
      ini(d);
      ADD_FAILURE() << k.group;
    } catch (const EZAZiCTeException& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("grupo ") + k.group + ":"), std::string::npos) << e.what();
    }
  }

  // A text numbering a member past its width is refused on reading too, naming the
  // group; a full list of 999 (or 99) reads.
  const std::string head = "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=57\r\ntpCTe=0\r\n";
  auto membros = [](const std::string& prefixo, int width, int n, const std::string& chave, const std::string& v) {
    std::string t;
    for (int i = 1; i <= n; ++i) {
      std::string ix = std::to_string(i);
      if (static_cast<int>(ix.size()) < width) ix.insert(0, static_cast<std::size_t>(width) - ix.size(), '0');
      t += "[" + prefixo + ix + "]\r\n" + chave + "=" + v + "\r\n";
    }
    return t;
  };
  EXPECT_EQ(read(head + membros("PASS", 3, 999, "xPass", "P")).Compl.fluxo.pass.Count(), 999u);
  EXPECT_EQ(read(head + membros("autXML", 2, 99, "CNPJCPF", "11222333000181")).autXML.Count(), 99u);
  struct Demais {
    std::string texto;
    const char* grupo;
  } demais[] = {{membros("PASS", 3, 1000, "xPass", "P"), "PASS"},
                {membros("autXML", 2, 100, "CNPJCPF", "11222333000181"), "autXML"},
                {"[infNF001]\r\nmod=01\r\n" + membros("infUnidTransp001", 3, 1000, "idUnidTransp", "U"),
                 "infUnidTransp"}};
  for (const Demais& d : demais) {
    try {
      read(head + d.texto);
      ADD_FAILURE() << d.grupo;
    } catch (const EZAZiCTeException& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("CTe com mais de ") + (std::string(d.grupo) == "autXML" ? "99" : "999") +
                    " membros no grupo " + d.grupo + ": o layout INI não os comporta.");
    }
  }
}

// A member whose key ends its list on reading (empty or "FIM") would be lost and the
// members after it refused with the text: the writer refuses the document, naming it.
TEST(CTeIni, AMemberWithoutTheKeyThatEndsItsListIsRefusedOnWriting) {
  struct Case {
    std::function<void(TCTe&)> spoil;
    const char* message;
  } cases[] = {
      {[](TCTe& d) { d.infCTeNorm.rodo.moto.New().xNome = ""; }, "[moto002] sem xNome"},
      {[](TCTe& d) {
         d.infCTeNorm.rodo.lacRodo.Items(0).nLacre = "FIM";
         d.infCTeNorm.rodo.lacRodo.New().nLacre = "LR-2";
       },
       "[lacre001] sem nLacre"},
      {[](TCTe& d) { d.infCTeNorm.rodo.valePed.New().CNPJForn = " "; }, "[valePed002] sem CNPJForn"},
  };
  for (const auto& k : cases) {
    TCTe d = road();
    k.spoil(d);
    try {
      ini(d);
      ADD_FAILURE() << k.message;
    } catch (const EZAZiCTeException& e) {
      EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
    }
  }
}

namespace {

// A model that is none of the CT-e's carries only its identification and protocol; the
// government-purchase group is read only with a reduction, its references end only at "FIM".
TEST(CTeIni, OtherModelsAndTheGovernmentPurchase) {
  const std::string outro =
      "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=65\r\nnCT=7\r\n[emit]\r\nxNome=EMITENTE\r\nUF=SP\r\n"
      "[vPrest]\r\nvTPrest=10\r\n[compl]\r\nxObs=OBS\r\n[procCTe]\r\nnProt=135240000000001\r\n";
  TCTe o = read(outro);
  EXPECT_EQ(o.ide.nCT, 7);
  EXPECT_TRUE(o.emit.xNome.empty());
  EXPECT_EQ(o.ide.cUF, 0);
  EXPECT_DOUBLE_EQ(o.vPrest.vTPrest.toDouble(), 0);
  EXPECT_TRUE(o.Compl.xObs.empty());
  EXPECT_EQ(o.procCTe.nProt, "135240000000001");

  TCTe w = road();
  w.ide.modelo = 65;
  w.procCTe.cStat = 100;
  w.procCTe.nProt = "135240000000001";
  std::string text = ini(w);
  for (const char* s : {"[infCTe]", "[ide]", "[toma3]", "[procCTe]"}) EXPECT_NE(text.find(s), std::string::npos) << s;
  for (const char* s : {"[emit]", "[vPrest]", "[compl]", "[infCarga]", "[Rodo]"})
    EXPECT_EQ(text.find(s), std::string::npos) << s;

  const std::string head = "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=57\r\ntpCTe=0\r\n";
  // Without a reduction the codes of the group are not read, so a bad one is no error.
  TCTe semReducao = read(head + "pRedutor=0\r\ntpEnteGov=X\r\n[refDFe001]\r\nrefDFeAnt=A\r\n");
  EXPECT_EQ(semReducao.ide.gCompraGov.refDFe.Count(), 0u);
  try {
    read(head + "pRedutor=10\r\ntpEnteGov=X\r\n");
    ADD_FAILURE();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Valor string inválido para TtpEnteGov: X em [ide] tpEnteGov");
  }
  TCTe gov = read(head + "pRedutor=10\r\ntpEnteGov=1\r\ntpOperGov=1\r\n[refDFe001]\r\nrefDFeAnt=\r\n"
                         "[refDFe002]\r\nrefDFeAnt=" + tc::chaveValida(55, 3) + "\r\n[refDFe003]\r\nrefDFeAnt=FIM\r\n");
  ASSERT_EQ(gov.ide.gCompraGov.refDFe.Count(), 2u);
  EXPECT_TRUE(gov.ide.gCompraGov.refDFe.Items(0).refDFeAnt.empty());
  EXPECT_DOUBLE_EQ(gov.ide.gCompraGov.pRedutor, 10);
  // A reference after the "FIM" would be dropped unread: the text is refused.
  EXPECT_THROW(read(head + "pRedutor=10\r\ntpEnteGov=1\r\ntpOperGov=1\r\n[refDFe001]\r\nrefDFeAnt=FIM\r\n"
                           "[refDFe002]\r\nrefDFeAnt=X\r\n"),
               EZAZiCTeException);
}

}  // namespace

namespace {

TEST(CTeIni, ComplementPartiesAndTaxesRead) {
  const std::string head = "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=57\r\ntpCTe=0\r\n";
  // The older field names win over the newer; a text without any field name ends the list.
  TCTe o = read(head + "[ObsCont001]\r\nCampo=A\r\nxCampo=B\r\n[ObsCont002]\r\nxCampo=C\r\nTexto=T\r\n"
                       "[ObsCont003]\r\nxTexto=SO TEXTO\r\n");
  ASSERT_EQ(o.Compl.ObsCont.Count(), 2u);
  EXPECT_EQ(o.Compl.ObsCont.Items(0).xCampo, "A");
  EXPECT_EQ(o.Compl.ObsCont.Items(1).xCampo, "C");
  EXPECT_EQ(o.Compl.ObsCont.Items(1).xTexto, "T");

  // A taker without a name is no taker; a period fills only the period.
  TCTe t = read(head + "[toma4]\r\nCNPJCPF=11222333000181\r\nfone=1133334444\r\n"
                       "[compl]\r\nTipoData=4\r\ntpPer=4\r\ndIni=01/06/2024\r\ndFim=05/06/2024\r\ndProg=09/06/2024\r\n");
  EXPECT_TRUE(t.ide.toma4.CNPJCPF.empty());
  EXPECT_EQ(t.Compl.Entrega.TipoData, TpcteTipoDataPeriodo::tdNoPeriodo);
  EXPECT_EQ(t.Compl.Entrega.noPeriodo.dIni, DateTime::fromCivil(2024, 6, 1));
  EXPECT_EQ(t.Compl.Entrega.noPeriodo.dFim, DateTime::fromCivil(2024, 6, 5));
  EXPECT_TRUE(t.Compl.Entrega.comData.dProg.isEmpty());
  EXPECT_EQ(read(head).Compl.Entrega.TipoData, TpcteTipoDataPeriodo::tdNaoInformado);

  // Two ICMS groups: both filled, the later decides; the older section still gives the totals;
  // a destination share of only zeros is no share.
  TCTe i = read(head + "[Imp]\r\ninfAdFisco=FISCO\r\n[ICMS]\r\nvTotTrib=12,5\r\ninfAdFisco=VELHO\r\n"
                       "[ICMS00]\r\nCST=00\r\nvBC=100\r\npICMS=12\r\nvICMS=12\r\n[ICMS90]\r\nCST=90\r\nvBC=50\r\n"
                       "[ICMSUFFim]\r\nvBCUFFim=0\r\npICMSInter=0,00\r\n");
  EXPECT_EQ(i.imp.ICMS.SituTrib, TCSTIcms::cst90);
  EXPECT_DOUBLE_EQ(i.imp.ICMS.ICMS00.vBC.toDouble(), 100);
  EXPECT_DOUBLE_EQ(i.imp.ICMS.ICMS90.vBC.toDouble(), 50);
  EXPECT_DOUBLE_EQ(i.imp.vTotTrib.toDouble(), 12.5);
  EXPECT_EQ(i.imp.infAdFisco, "FISCO");
  EXPECT_DOUBLE_EQ(i.imp.ICMSUFFim.vBCUFFim.toDouble(), 0);
  TCTe f = read(head + "[ICMSUFFim]\r\nvICMSUFIni=3,5\r\nvBCUFFim=100\r\n");
  EXPECT_DOUBLE_EQ(f.imp.ICMSUFFim.vBCUFFim.toDouble(), 100);
  EXPECT_DOUBLE_EQ(f.imp.ICMSUFFim.vICMSUFIni.toDouble(), 3.5);
  try {
    read(head + "[ICMS20]\r\nCST=7\r\n");
    ADD_FAILURE();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Valor string inválido para TCSTIcms: 7 em [ICMS20] CST");
  }
}

}  // namespace

namespace {

// The IBS/CBS groups are written only with a base, and the amounts only for the
// situations that carry them in the document's model.
TEST(CTeIni, TheIbsCbsGroupsFollowTheBaseTheSituationAndTheModel) {
  using C = TCSTIBSCBS;
  struct Caso {
    int modelo;
    C cst;
    double vBC, pRegular, vEstorno;
    std::vector<std::string> presentes, ausentes;
  } casos[] = {
      {57, C::cst410, 100, 0, 0, {"IBSCBS"}, {"gIBSCBS", "gIBSUF"}},
      {57, C::cst000, 100, 0, 0, {"IBSCBS", "gIBSCBS", "gIBSUF", "gIBSMun", "gCBS"}, {"gTribRegular", "gEstornoCred"}},
      {57, C::cst000, 100, 5, 1, {"gIBSCBS", "gTribRegular", "gEstornoCred"}, {}},
      {57, C::cst000, 0, 5, 1, {}, {"IBSCBS", "gIBSCBS", "gEstornoCred"}},
      {67, C::cst410, 100, 0, 0, {"IBSCBS", "gIBSCBS", "gCBS"}, {}},
      {67, C::cst200, 100, 0, 0, {"IBSCBS"}, {"gIBSCBS"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.modelo) + " " + std::to_string(static_cast<int>(c.cst)) + " vBC " +
                 std::to_string(c.vBC));
    TCTe d = road();
    d.ide.modelo = c.modelo;
    TIBSCBS& b = d.imp.IBSCBS;
    b.CST = c.cst;
    b.gIBSCBS.vBC = c.vBC;
    b.gIBSCBS.gTribRegular.pAliqEfetRegIBSUF = c.pRegular;
    b.gEstornoCred.vIBSEstCred = c.vEstorno;
    std::string text = ini(d);
    for (const auto& s : c.presentes) EXPECT_NE(text.find("[" + s + "]"), std::string::npos) << s;
    for (const auto& s : c.ausentes) EXPECT_EQ(text.find("[" + s + "]"), std::string::npos) << s;
  }
}

}  // namespace
