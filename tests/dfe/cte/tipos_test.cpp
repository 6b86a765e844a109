#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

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

void complemento(TCTe& cte, int chaves, double versao = 4.00) {
  fillRoad(cte, Docs::NFe, false, versao);
  cte.ide.tpCTe = TpcteTipoCTe::tcComplemento;
  cte.infCteComp.chave = chaveValida(57, 60);
  for (int i = 0; i < chaves; ++i) cte.infCteComp10.New().chCTe = chaveValida(57, 60 + i);
}

void simplificado(TCTe& cte) {
  fillRoad(cte, Docs::NFe);
  cte.ide.tpCTe = TpcteTipoCTe::tcCTeSimp;
  cte.toma.Toma = TpcteTomador::tmRemetente;
  cte.toma.CNPJCPF = "11222333000181";
  cte.toma.IE = "ISENTO";
  cte.toma.xNome = "TOMADOR SA";
  cte.toma.enderToma = cte.rem.enderReme;
  cte.infCarga.vCarga = moeda(25000);
  cte.infCarga.proPred = "ELETRONICOS";
  auto& q = cte.infCarga.infQ.New();
  q.cUnid = TUnidMed::uKG;
  q.tpMed = "01";
  q.qCarga = moeda(320);
  cte.infModal.rodo.RNTRC = "12345678";
  for (int n = 0; n < 2; ++n) {
    auto& d = cte.det.New();
    d.cMunIni = 3550308;
    d.xMunIni = "SAO PAULO";
    d.cMunFim = 3304557;
    d.xMunFim = "RIO DE JANEIRO";
    d.vPrest = moeda(750);
    d.vRec = moeda(750);
    auto& c = d.Comp.New();
    c.xNome = "FRETE PESO";
    c.vComp = moeda(750);
    d.Comp.New().xNome = "SEM VALOR";  // left out
    if (n == 0) d.infNFe.New().chave = chaveValida(55, 10);
  }
  auto& a = cte.det[1].infdocAnt.New();
  a.chCTe = chaveValida(57, 70);
  a.tpPrest = TtpPrest::tpParcial;
  a.infNFeTranspParcial.New().chNFe = chaveValida(55, 20);
  a.infNFeTranspParcial.New().chNFe = chaveValida(55, 21);
  cte.total.vTPrest = moeda(1500);
  cte.total.vTRec = moeda(1500);
}

void gtve(TCTe& cte) {
  fillRoad(cte, Docs::NFe);
  cte.ide.modelo = 64;
  cte.ide.tpCTe = TpcteTipoCTe::tcGTVe;
  cte.ide.tpServ = TpcteTipoServico::tsGTV;
  cte.ide.dhSaidaOrig = DateTime::fromCivil(2024, 5, 31, 15, 0, 0);
  cte.ide.dhChegadaDest = DateTime::fromCivil(2024, 5, 31, 20, 0, 0);
  cte.origem = cte.emit.enderEmit;
  cte.destino = cte.emit.enderEmit;
  TdetGTV& d = cte.detGTV;
  auto& e = d.infEspecie.New();
  e.tpEspecie = TEspecie::teNumerario;
  e.vEspecie = 50000;
  e.tpNumerario = TtpNumerario::tnNacional;
  auto& f = d.infEspecie.New();
  f.tpEspecie = TEspecie::teMoeda;
  f.vEspecie = 1000;
  f.tpNumerario = TtpNumerario::tnEstrangeiro;
  f.xMoedaEstr = "DOLAR";
  d.qCarga = 2;
  auto& v = d.infVeiculo.New();
  v.placa = "ABC1D23";
  v.UF = "SP";
  v.RNTRC = "12345678";
}

void os(TCTe& cte, TpcteTipoServico tpServ) {
  fillRoad(cte, Docs::NFe);
  cte.ide.modelo = 67;
  cte.ide.tpServ = tpServ;
  // The road fixture's complement stays: its flow, delivery dates and places for the
  // freight are not in the CT-e OS layout and must be left out of the text.
  cte.Compl.xCaracAd = "FRETAMENTO";
  cte.Compl.xObs = "Servico contratado";
  cte.toma.CNPJCPF = "11222333000181";
  cte.toma.IE = "ISENTO";
  cte.toma.xNome = "TOMADOR SA";
  cte.toma.enderToma = cte.rem.enderReme;
  TInfCTeNorm& n = cte.infCTeNorm;
  n.infServico.xDescServ = "TRANSPORTE";
  n.infServico.qCarga = moeda(12);
  auto& r = n.infDocRef.New();
  r.nDoc = "123";
  r.serie = "1";
  r.dEmi = DateTime::fromCivil(2024, 5, 30);
  r.vDoc = moeda(100);
  n.rodoOS.TAF = "123456789012";
  if (tpServ == TpcteTipoServico::tsTranspValores) {
    auto& g = n.infGTVe.New();
    g.chCTe = chaveValida(64, 80);
    auto& c = g.Comp.New();
    c.tpComp = TtpComp::tcCustodia;
    c.vComp = moeda(100);
    n.refCTeCanc = chaveValida(67, 81);
  }
}

struct Caso {
  const char* nome;
  void (*encher)(TCTe&);
  const char* raiz;
  const char* schema;
};

}  // namespace

// Each kind of layout 4.00 validates signed against its published schema, passes
// xmlsec1 and reads back to the same text.
TEST(CTeTipos, Kinds400ValidateSignAndReadBack) {
  const Caso casos[] = {
      {"complemento", [](TCTe& c) { complemento(c, 2); }, "CTe", "cte_v4.00.xsd"},
      {"simplificado", simplificado, "CTeSimp", "cteSimp_v4.00.xsd"},
      {"gtve", gtve, "GTVe", "GTVe_v4.00.xsd"},
      {"os-pessoas", [](TCTe& c) { os(c, TpcteTipoServico::tsTranspPessoas); }, "CTeOS", "cteOS_v4.00.xsd"},
      {"os-valores", [](TCTe& c) { os(c, TpcteTipoServico::tsTranspValores); }, "CTeOS", "cteOS_v4.00.xsd"},
      // Chartered passengers with the vehicle, its owner and an occasional trip.
      {"os-fretamento",
       [](TCTe& c) {
         os(c, TpcteTipoServico::tsTranspPessoas);
         TRodoOS& r = c.infCTeNorm.rodoOS;
         r.veic.placa = "ABC1D23";
         r.veic.RENAVAM = "123456789";
         r.veic.UF = "SP";
         r.veic.prop.CNPJCPF = "11444777000161";
         r.veic.prop.TAF = "987654321098";
         r.veic.prop.xNome = "LOCADORA DE ONIBUS SA";
         r.veic.prop.IE = "ISENTO";
         r.veic.prop.UF = "SP";
         r.infFretamento.tpFretamento = TtpFretamento::tfEventual;
         r.infFretamento.dhViagem = DateTime::fromCivil(2024, 6, 2, 7, 30, 0);
       },
       "CTeOS", "cteOS_v4.00.xsd"},
      // A substitute CT-e OS names only the CT-e OS it replaces: its layout has no
      // indicator of a changed taker.
      {"os-substituto",
       [](TCTe& c) {
         os(c, TpcteTipoServico::tsTranspPessoas);
         c.ide.tpCTe = TpcteTipoCTe::tcSubstituto;
         c.infCTeNorm.infCteSub.chCte = chaveValida(67, 82);
         c.infCTeNorm.infCteSub.indAlteraToma = TIndicador::tiSim;
       },
       "CTeOS", "cteOS_v4.00.xsd"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TCTe cte;
    c.encher(cte);
    std::string alerts;
    std::string xml = escrever(cte, &alerts);
    EXPECT_EQ(alerts, "");
    std::string signedXml = assinador().signText(xml, c.raiz, "infCte");
    pd::SchemaCheck s = pd::XmlSchema::load(pastaSchemas() + "/" + c.schema)->validate(signedXml);
    EXPECT_TRUE(s.valid) << s.message << "\n" << xml;
    // The document's schema leaves the modal group to the modal's own.
    for (auto [grupo, xsd] : {std::pair{"rodo", "cteModalRodoviario_v4.00.xsd"},
                              std::pair{"rodoOS", "cteModalRodoviarioOS_v4.00.xsd"}}) {
      if (!temElemento(xml, grupo)) continue;
      auto doc = pd::XmlDocument::parseUntrusted(xml);
      pd::SchemaCheck m = pd::XmlSchema::load(pastaSchemas() + "/" + xsd)->validate(doc.root().find(grupo).standaloneXml());
      EXPECT_TRUE(m.valid) << grupo << ": " << m.message;
    }
    auto file = t::scratchFolder(std::string("cte-tipo-") + c.nome) / "cte.xml";
    std::ofstream(file, std::ios::binary) << signedXml;
    std::string out;
    EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infCte", &out)) << out;
    EXPECT_EQ(lerEEscrever(xml), xml);
  }
}

// Complement and annulment per layout: eleven keys in 4.00 write eleven groups with one
// alert ending "10"; 3.00 and 2.00 write one group, with chCTe and chave; the 4.00
// annulment has neither infCTeNorm nor infCteAnu; the 3.00 annulment and complement keep
// the element tables and read back to the same text.
TEST(CTeTipos, ComplementAndAnnulmentPerLayout) {
  TCTe c4;
  complemento(c4, 11);
  TCTeXmlWriter w(c4);
  std::string x = escrever(c4, nullptr, &w);
  EXPECT_EQ(contar(x, "infCteComp"), 11);
  ASSERT_EQ(w.ListaDeAlertas().size(), 1u) << w.Alertas();
  const std::string& a = w.ListaDeAlertas()[0];
  EXPECT_NE(a.find("infCteComp"), std::string::npos);
  EXPECT_EQ(a.substr(a.size() - 3), "10.");
  EXPECT_FALSE(temElemento(x, "infCTeNorm"));
  // The reader takes no more keys than the layout admits: eleven are refused by name, ten read back.
  TCTe back4;
  try {
    lerEEscrever(x, &back4);
    ADD_FAILURE() << "eleven complemented keys were read";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "O grupo infCteComp de infCte se repete 11 vezes; o leiaute admite até 10.");
  }
  TCTe c10, back10;
  complemento(c10, 10);
  lerEEscrever(escrever(c10), &back10);
  EXPECT_EQ(back10.infCteComp10.Count(), 10);

  struct Caso {
    double versao;
    const char* tag;
  };
  for (const Caso& c : {Caso{3.00, "chCTe"}, Caso{2.00, "chave"}}) {
    SCOPED_TRACE(c.versao);
    TCTe cte;
    complemento(cte, 3, c.versao);
    std::string alerts;
    std::string y = escrever(cte, &alerts);
    EXPECT_EQ(alerts, "");
    EXPECT_EQ(contar(y, "infCteComp"), 1);
    EXPECT_EQ(filhos(y, "infCteComp"), std::vector<std::string>{c.tag});
    TCTe back;
    std::string again = lerEEscrever(y, &back);
    // The 2.00 tag is read back too.
    EXPECT_EQ(back.infCteComp.chave, chaveValida(57, 60));
    EXPECT_EQ(again, y);
  }

  TCTe anu4;
  fillRoad(anu4);
  anu4.ide.tpCTe = TpcteTipoCTe::tcAnulacao;
  anu4.infCteAnu.chCTe = chaveValida(57, 90);
  anu4.infCteAnu.dEmi = DateTime::fromCivil(2024, 6, 1);
  std::string z = escrever(anu4);
  EXPECT_FALSE(temElemento(z, "infCTeNorm"));
  EXPECT_FALSE(temElemento(z, "infCteAnu"));

  TCTe anu3;
  fillRoad(anu3, Docs::NFe, false, 3.00);
  anu3.ide.tpCTe = TpcteTipoCTe::tcAnulacao;
  anu3.infCteAnu.chCTe = chaveValida(57, 90);
  anu3.infCteAnu.dEmi = DateTime::fromCivil(2024, 6, 1);
  std::string alerts;
  std::string v = escrever(anu3, &alerts);
  EXPECT_EQ(alerts, "");
  EXPECT_EQ(filhos(v, "infCteAnu"), (std::vector<std::string>{"chCte", "dEmi"}));
  EXPECT_EQ(textoDe(v, "dEmi"), "2024-06-01");
  EXPECT_FALSE(temElemento(v, "infCTeNorm"));
  EXPECT_EQ(lerEEscrever(v), v);
}

// Simplified CT-e items: positions, components, NF-e tag, previous documents and their
// limit counted per item.
TEST(CTeTipos, SimplifiedItems) {
  TCTe cte;
  simplificado(cte);
  std::string x = escrever(cte);
  EXPECT_NE(x.find("<det nItem=\"1\">"), std::string::npos);
  EXPECT_NE(x.find("<det nItem=\"2\">"), std::string::npos);
  std::vector<std::string> det1 = filhos(x, "det");
  EXPECT_EQ(std::count(det1.begin(), det1.end(), "Comp"), 1);  // the component without value is left out
  EXPECT_EQ(filhos(x, "infNFe"), std::vector<std::string>{"chNFe"});
  EXPECT_FALSE(temElemento(x, "chave"));
  TCTe back;
  lerEEscrever(x, &back);
  ASSERT_EQ(back.det.Count(), 2);
  ASSERT_EQ(back.det[1].infdocAnt.Count(), 1);
  const auto& parcial = back.det[1].infdocAnt[0].infNFeTranspParcial;
  ASSERT_EQ(parcial.Count(), 2);
  EXPECT_EQ(parcial[0].chNFe, chaveValida(55, 20));
  EXPECT_EQ(parcial[1].chNFe, chaveValida(55, 21));
  EXPECT_EQ(back.det[1].infdocAnt[0].tpPrest, TtpPrest::tpParcial);

  // 991 previous documents: one alert in one item, none spread over two.
  struct Caso {
    int primeiro, segundo;
    std::size_t alertas;
  };
  for (const Caso& c : {Caso{991, 0}, Caso{500, 491}}) {
    TCTe s;
    simplificado(s);
    s.det[1].infdocAnt.Clear();
    for (int n = 0; n < c.primeiro; ++n) s.det[0].infdocAnt.New().chCTe = chaveValida(57, 70);
    for (int n = 0; n < c.segundo; ++n) s.det[1].infdocAnt.New().chCTe = chaveValida(57, 70);
    s.det[0].infNFe.Clear();
    TCTeXmlWriter w(s);
    escrever(s, nullptr, &w);
    std::size_t n = 0;
    for (const auto& a : w.ListaDeAlertas()) n += a.find("infDocAnt") != std::string::npos;
    EXPECT_EQ(n, c.primeiro > 990 ? 1u : 0u) << w.Alertas();
  }
}

// GTV-e, CT-e OS documents and the cancelled CT-e key of a CT-e OS of values.
TEST(CTeTipos, GTVeAndCTeOSGroups) {
  TCTe g;
  gtve(g);
  EXPECT_EQ(filhos(escrever(g), "detGTV"),
            (std::vector<std::string>{"infEspecie", "infEspecie", "qCarga", "infVeiculo"}));

  TCTe o;
  os(o, TpcteTipoServico::tsTranspValores);
  o.ide.tpCTe = TpcteTipoCTe::tcSubstituto;
  o.infCTeNorm.infCteSub.chCte = chaveValida(67, 82);
  o.infCTeNorm.cobr.fat.nFat = "FAT-1";
  o.infCTeNorm.cobr.fat.vOrig = moeda(1500);
  o.infCTeNorm.cobr.fat.vLiq = moeda(1500);
  auto& bpe = o.infCTeNorm.infDocRef.New();
  bpe.nDoc = "999";
  bpe.chBPe = chaveValida(63, 5);
  std::string x = escrever(o);
  std::vector<std::string> norm = filhos(x, "infCTeNorm");
  auto pos = [&](const char* n) { return std::find(norm.begin(), norm.end(), n) - norm.begin(); };
  EXPECT_EQ(pos("refCTeCanc"), pos("infCteSub") + 1) << x;
  EXPECT_EQ(pos("cobr"), pos("refCTeCanc") + 1);
  EXPECT_EQ(norm.front(), "infServico");
  EXPECT_EQ(filhos(x, "infServico"), (std::vector<std::string>{"xDescServ", "infQ"}));
  auto doc = pd::XmlDocument::parseUntrusted(x);
  std::vector<std::vector<std::string>> refs;
  for (pd::XmlElement r : doc.root().find("infCTeNorm").children("infDocRef")) {
    refs.emplace_back();
    for (pd::XmlElement c = r.firstChild(); c; c = c.nextSibling())
      if (!c.name().empty()) refs.back().push_back(c.name());
  }
  EXPECT_EQ(refs, (std::vector<std::vector<std::string>>{{"nDoc", "serie", "dEmi", "vDoc"}, {"chBPe"}}));

  o.infCTeNorm.refCTeCanc.clear();
  o.infCTeNorm.infServico.qCarga = moeda(0);
  std::string y = escrever(o);
  EXPECT_FALSE(temElemento(y, "refCTeCanc"));
  EXPECT_FALSE(temElemento(y, "infQ"));
  TCTe back;
  lerEEscrever(x, &back);
  EXPECT_EQ(back.infCTeNorm.infServico.qCarga, moeda(12));
  EXPECT_EQ(back.infCTeNorm.refCTeCanc, chaveValida(67, 81));
  // The CT-e OS reads its taker and no sender; a GTV-e reads its own groups by the
  // kind its identification states, whatever the root is called.
  EXPECT_EQ(back.toma.xNome, "TOMADOR SA");
  EXPECT_EQ(back.rem.xNome, "");
  std::string gx = escrever(g);
  gx.replace(gx.find("<GTVe "), 6, "<CTe ");
  gx.replace(gx.rfind("</GTVe>"), 7, "</CTe>");
  TCTe lida;
  TCTeXmlReader r(&lida);
  r.Arquivo = gx;
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(lida.detGTV.infEspecie.Count(), 2u);
  EXPECT_EQ(lida.detGTV.infEspecie[1].xMoedaEstr, "DOLAR");
  EXPECT_EQ(lida.origem.xMun, g.origem.xMun);
  EXPECT_EQ(lida.ide.dhChegadaDest, g.ide.dhChegadaDest);
}

// The CT-e OS insurance has no endorsement nor cargo value; a GTV-e component without
// value is left out; past 999 GTV-e documents all are written and the alert carries the
// bare field code.
TEST(CTeTipos, OSInsuranceAndGTVeDocuments) {
  TCTe o;
  os(o, TpcteTipoServico::tsTranspValores);
  auto& s = o.infCTeNorm.seg.New();
  s.respSeg = TpcteRspSeg::rsEmitenteCTe;
  s.xSeg = "SEGURADORA";
  s.nApol = "AP-1";
  s.nAver = "AV-1";
  s.vCarga = moeda(1000);
  auto& nada = o.infCTeNorm.infGTVe[0].Comp.New();
  nada.tpComp = TtpComp::tcOutros;
  nada.xComp = "SEM VALOR";
  for (int i = 0; i < 999; ++i) o.infCTeNorm.infGTVe.New() = o.infCTeNorm.infGTVe[0];
  std::string alerts;
  std::string x = escrever(o, &alerts);
  EXPECT_EQ(filhos(x, "seg"), (std::vector<std::string>{"respSeg", "xSeg", "nApol"}));
  EXPECT_EQ(contar(x, "infGTVe"), 1000);
  EXPECT_EQ(contar(textoDe(x, "infCTeNorm"), "Comp"), 1000);
  EXPECT_FALSE(temElemento(x, "xComp"));
  EXPECT_EQ(alerts, "TAG: ID:#/infGTVe(Informações do GTVe) - Número de ocorrências maior que o máximo permitido - "
                    "Máximo 999.");
}

// A group the layout of the kind wants at least once, taken out, is named among the
// alerts rather than left to the schema check's own words.
TEST(CTeTipos, GroupsTheKindWantsAreNamedWhenMissing) {
  struct P {
    const char* trecho;
    std::function<void(TCTe&)> encher;
  };
  const P ps[] = {
      {"/det(Detalhamento", [](TCTe& c) { simplificado(c); c.det.Clear(); }},
      {"/det(Documentos do item 1", [](TCTe& c) {
         simplificado(c);
         for (auto& d : c.det) {
           d.infNFe.Clear();
           d.infdocAnt.Clear();
         }
       }},
      {"/infEspecie(", [](TCTe& c) { gtve(c); c.detGTV.infEspecie.Clear(); }},
      {"/infVeiculo(", [](TCTe& c) { gtve(c); c.detGTV.infVeiculo.Clear(); }},
      {"/infCteComp(", [](TCTe& c) { complemento(c, 0); }},
  };
  for (const P& p : ps) {
    SCOPED_TRACE(p.trecho);
    TCTe cte;
    p.encher(cte);
    std::string alerts;
    escrever(cte, &alerts);
    EXPECT_NE(alerts.find(p.trecho), std::string::npos) << alerts;
    EXPECT_NE(alerts.find("Nenhum valor informado"), std::string::npos) << alerts;
  }
}
