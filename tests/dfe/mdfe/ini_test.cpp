// The MDF-e INI interchange: a hand-written golden text, round trips of the four modes
// with their documents, units, seals, insurance and protocol, the reader's loop keys,
// gates and flags, the entries and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "dfe/mdfe/errors.h"
#include "dfe/mdfe/events/evento.h"
#include "dfe/mdfe/interchange/inireader.h"
#include "dfe/mdfe/interchange/iniwriter.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"

namespace mdfeini {

using namespace orvane::dfe;
using namespace orvane::dfe::mdfe;
using orvane::core::DateTime;
namespace tm = orvane::testmdfe;

std::string ini(const TMDFe& m) { return TMDFeIniWriter(m).GravarIni(); }

TMDFe read(const std::string& text) {
  TMDFe m;
  TMDFeIniReader r(m);
  r.VersaoDF = TVersaoMDFe::ve300;
  r.Ambiente = 2;
  r.tpEmis = 1;
  r.LerIni(text);
  return m;
}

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

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
}

std::string withKey(TMDFe& m, int n = 77) {
  std::string k = tm::chaveValida(58, n);
  m.infMDFe.Id = "MDFe" + k;
  return k;
}

// The manifest of data/ini/air_small.ini.
TMDFe small() {
  TMDFe m;
  std::string k = withKey(m, 7);
  m.infMDFe.versao = 3.00;
  TIde& i = m.Ide;
  i.cUF = 35;
  i.tpEmit = TTpEmitenteMDFe::teTransportadora;
  i.modelo = "58";
  i.serie = 1;
  i.nMDF = 7;
  i.cMDF = 1234567;
  i.modal = TModalMDFe::moAereo;
  i.dhEmi = DateTime::fromCivil(2026, 3, 5, 8, 7, 6);
  i.tpEmis = TZAZiTipoEmissao::teNormal;
  i.procEmi = TZAZiProcessoEmissao::peAplicativoContribuinte;
  i.verProc = "V1";
  i.UFIni = "SP";
  i.UFFim = "RJ";
  i.dhIniViagem = DateTime::fromCivil(2026, 3, 5);
  i.indCarregaPosterior = TIndicador::tiSim;
  auto& c = i.infMunCarrega.New();
  c.cMunCarrega = 3550308;
  c.xMunCarrega = "SAO PAULO";
  Temit& e = m.emit;
  e.CNPJCPF = "12345678000195";
  e.IE = "111222333444";
  e.xNome = "TRANSPORTES ORVANE LTDA";
  e.enderEmit.xLgr = "RUA DAS CARGAS";
  e.enderEmit.nro = "100";
  e.enderEmit.xBairro = "CENTRO";
  e.enderEmit.cMun = 3550308;
  e.enderEmit.xMun = "SAO PAULO";
  e.enderEmit.CEP = 1310100;
  e.enderEmit.UF = "SP";
  e.enderEmit.fone = "1133334444";
  m.aereo.nac = "PR";
  m.aereo.matr = "GUN";
  m.aereo.nVoo = "AB1234";
  m.aereo.cAerEmb = "GRU";
  m.aereo.cAerDes = "GIG";
  m.aereo.dVoo = DateTime::fromCivil(2026, 3, 5);
  auto& d = m.infDoc.infMunDescarga.New();
  d.cMunDescarga = 3304557;
  d.xMunDescarga = "RIO DE JANEIRO";
  d.infCTe.New().chCTe = tm::chaveValida(57, 1);
  m.prodPred.tpCarga = TCarga::tcCargaGeral;
  m.prodPred.xProd = "PECAS";
  m.prodPred.NCM = "87089990";
  m.prodPred.infLocalCarrega.CEP = 1310100;
  m.prodPred.infLocalDescarrega.CEP = 20020000;
  m.prodPred.infLocalDescarrega.latitude = -22.9;
  m.prodPred.infLocalDescarrega.longitude = -43.2;
  m.tot.qCTe = 1;
  m.tot.vCarga = 1500.5;
  m.tot.qCarga = 12.25;
  m.tot.cUnid = TUnidMed::uKG;
  m.infAdic.infCpl = "Primeira linha\r\nSegunda linha";
  m.infRespTec.CNPJ = "12345678000195";
  m.infRespTec.xContato = "SUPORTE";
  TProcDFe& p = m.procMDFe;
  p.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  p.verAplic = "SVRS-1";
  p.chDFe = k;
  p.dhRecbto = DateTime::fromCivil(2026, 3, 5, 8, 9, 10);
  p.nProt = "935260000000001";
  p.digVal = "abc=";
  p.cStat = 100;
  p.xMotivo = "Autorizado o uso do MDF-e";
  return m;
}

std::string golden() {
  std::ifstream in(std::string(ORVANE_MDFE_TEST_DATA) + "/ini/air_small.ini", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  replaceAll(text, "MDFEKEY", tm::chaveValida(58, 7));
  replaceAll(text, "CTEKEY", tm::chaveValida(57, 1));
  return text;
}

// INI -> manifest -> INI gives the same text, and the read manifest writes the XML of
// the original; returns the text.
std::string roundTrip(const TMDFe& m) {
  std::string text = ini(m);
  EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
  TMDFe back = read(text);
  // The key, its check digit and the environment are the caller's.
  back.infMDFe.Id = m.infMDFe.Id;
  back.Ide.cDV = m.Ide.cDV;
  back.Ide.tpAmb = m.Ide.tpAmb;
  EXPECT_EQ(ini(back), text);
  TMDFe a = m;
  std::string xml = tm::escrever(a);
  EXPECT_NE(xml.find("<infMDFe"), std::string::npos);
  EXPECT_EQ(tm::escrever(back), xml);
  return text;
}

TEST(MDFeIni, Golden) {
  std::string want = golden();
  ASSERT_FALSE(want.empty());
  std::string got = ini(small());
  EXPECT_EQ(got, want);
  EXPECT_EQ(got.rfind("[infMDFe]\r\nID=MDFe" + tm::chaveValida(58, 7) + "\r\nversao=3\r\n[ide]\r\ncUF=35\r\n", 0), 0u);
  // From the text side: read and written again it is the same text.
  // The protocol is not read: a text never makes a manifest authorised.
  TMDFe back = read(want);
  EXPECT_EQ(back.procMDFe.nProt, "");
  EXPECT_EQ(back.procMDFe.cStat, 0);
  back.infMDFe.Id = small().infMDFe.Id;
  back.procMDFe = small().procMDFe;
  EXPECT_EQ(ini(back), want);
  EXPECT_EQ(back.Ide.dhEmi, DateTime::fromCivil(2026, 3, 5, 8, 7, 6));
  EXPECT_EQ(back.infAdic.infCpl, "Primeira linha\r\nSegunda linha");
}

// The four modes with their documents, units, seals and insurance.
TEST(MDFeIni, ModesRoundTrip) {
  struct Case {
    const char* name;
    std::function<void(TMDFe&)> fill;
    std::vector<std::string> sections;
  } cases[] = {
      {"rodo", [](TMDFe& m) { tm::fillRodo(m); },
       {"Rodo", "infANTT", "infCIOT001", "valePed", "disp001", "infContratante001", "infPag001", "Comp001001",
        "infPrazo001001", "infBanc001", "veicTracao", "moto001", "reboque01", "lacRodo001", "DESC001",
        "infCTe001001", "infCT001001", "seg001", "aver001001", "prodPred", "tot", "lacres001", "autXML01"}},
      {"aereo", tm::fillAereo, {"aereo", "DESC001", "infCTe001001", "infNFePrestParcial001001001"}},
      {"aquav", tm::fillAquav,
       {"aquav", "infTermCarreg1", "infTermDescarreg1", "infEmbComb01", "infUnidCargaVazia001",
        "infUnidTranspVazia001", "infNFe001001", "infNF001001", "infMDFeTransp001001"}},
      {"ferrov", tm::fillFerrov, {"ferrov", "vag001", "vag002"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TMDFe m;
    k.fill(m);
    withKey(m);
    std::string text = roundTrip(m);
    std::size_t last = 0;
    for (const auto& s : k.sections) {
      std::size_t p = text.find("[" + s + "]\r\n");
      ASSERT_NE(p, std::string::npos) << s;
      EXPECT_GE(p, last) << s;
      last = p;
    }
  }
  // A contract goes out only with its number and its value; instalments only with a
  // payment in instalments, and only such a payment reads them.
  TMDFe r;
  tm::fillRodo(r);
  withKey(r);
  r.rodo.infANTT.infContratante.Items(0).infContrato.vContratoGlobal = 0;
  r.rodo.infANTT.infPag.Items(0).indPag = TIndPag::ipVista;
  const std::string semContrato = ini(r);
  EXPECT_EQ(key(semContrato, "infContratante001", "NroContrato"), "<no key>");
  EXPECT_EQ(semContrato.find("[infPrazo001001]"), std::string::npos);
  for (const char* indPag : {"0", "1"})
    EXPECT_EQ(read("[ide]\r\nmodal=1\r\n[infPag001]\r\nCNPJCPF=1\r\nindPag=" + std::string(indPag) +
                   "\r\n[infPrazo001001]\r\nvParcela=5\r\n")
                  .rodo.infANTT.infPag.Items(0)
                  .infPrazo.Count(),
              indPag[0] == '1' ? 1u : 0u)
        << indPag;
  // The rail manifest's train keeps its time of day.
  TMDFe f;
  tm::fillFerrov(f);
  f.ferrov.dhTrem = DateTime::fromCivil(2026, 3, 5, 22, 15, 0);
  withKey(f);
  EXPECT_EQ(key(ini(f), "ferrov", "dhTrem"), "05/03/2026 22:15:00");
}

// A CT-e, an NF-e and an MDF-e at one position of a municipality keep their own units
// and dangerous goods; a 1000th CT-e widens its index.
TEST(MDFeIni, CarriedDocumentsKeepTheirOwnUnits) {
  TMDFe m;
  tm::fillRodo(m);
  withKey(m);
  auto& mun = m.infDoc.infMunDescarga.Items(0);
  auto unit = [](TinfUnidTranspCTeCollection& l, const std::string& id) {
    auto& u = l.New();
    u.idUnidTransp = id;
    u.lacUnidTransp.New().nLacre = id + "-L";
    auto& c = u.infUnidCarga.New();
    c.idUnidCarga = id + "-C";
    c.lacUnidCarga.New().nLacre = id + "-CL";
  };
  auto& nfe = mun.infNFe.New();
  nfe.chNFe = tm::chaveValida(55, 3);
  unit(nfe.infUnidTransp, "NFE");
  nfe.peri.New().nONU = "1090";
  auto& md = mun.infMDFeTransp.New();
  md.chMDFe = tm::chaveValida(58, 4);
  unit(md.infUnidTransp, "MDFE");
  std::string text = roundTrip(m);
  EXPECT_EQ(key(text, "infUnidTranspNFe001001001", "idUnidTransp"), "NFE");
  EXPECT_EQ(key(text, "lacUnidCargaMDFe001001001001001", "nLacre"), "MDFE-CL");
  EXPECT_EQ(key(text, "periNFe001001001", "nONU"), "1090");
  TMDFe back = read(text);
  const auto& b = back.infDoc.infMunDescarga.Items(0);
  EXPECT_EQ(b.infNFe.Items(0).infUnidTransp.Items(0).infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre, "NFE-CL");
  EXPECT_EQ(b.infCTe.Items(0).infUnidTransp.Count(), mun.infCTe.Items(0).infUnidTransp.Count());

  // The 1000th CT-e in infCTe00101000, read back in order.
  TMDFe big;
  tm::fillAereo(big);
  withKey(big);
  auto& l = big.infDoc.infMunDescarga.Items(0).infCTe;
  while (l.Count() < 1000) l.New().chCTe = tm::chaveValida(57, 2000 + static_cast<int>(l.Count()));
  std::string t = ini(big);
  EXPECT_EQ(key(t, "infCTe001999", "chCTe"), l.Items(998).chCTe);
  EXPECT_EQ(key(t, "infCTe00101000", "chCTe"), l.Items(999).chCTe);
  TMDFe bb = read(t);
  ASSERT_EQ(bb.infDoc.infMunDescarga.Items(0).infCTe.Count(), 1000u);
  EXPECT_EQ(bb.infDoc.infMunDescarga.Items(0).infCTe.Items(999).chCTe, l.Items(999).chCTe);

  // Lists the layout cannot hold are refused, naming the group.
  struct Refusal {
    std::function<void(TMDFe&)> grow;
    const char* group;
  } refusals[] = {
      {[](TMDFe& x) { x.infDoc.infMunDescarga.Items(0).infCTe.Items(999).peri.New().nONU = "1"; }, "infCTe"},
      {[](TMDFe& x) {
         while (x.aquav.infTermCarreg.Count() < 10) x.aquav.infTermCarreg.New().cTermCarreg = "T";
         x.Ide.modal = TModalMDFe::moAquaviario;
       },
       "infTermCarreg"},
      {[](TMDFe& x) {
         while (x.autXML.Count() < 100) x.autXML.New().CNPJCPF = "1";
       },
       "autXML"},
  };
  for (const auto& r : refusals) {
    TMDFe x = big;
    r.grow(x);
    try {
      ini(x);
      ADD_FAILURE() << r.group;
    } catch (const EZAZiMDFeException& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("grupo ") + r.group + ":"), std::string::npos) << e.what();
    }
  }
}

TEST(MDFeIni, NestedGroupsInTheSharedSectionsOfThePublishedFormAreNotLost) {
  const std::string head = "[infMDFe]\r\nversao=3.00\r\n[IDE]\r\nModal=1\r\n[DESC001]\r\ncMunDescarga=3550308\r\n"
                           "xMunDescarga=SAO PAULO\r\n";
  const std::string nested =
      "[peri001001001]\r\nnONU=1203\r\n"
      "[infUnidTransp001001001]\r\nidUnidTransp=ABC1D23\r\ntpUnidTransp=1\r\n"
      "[lacUnidTransp001001001001]\r\nnLacre=L1\r\n"
      "[infUnidCarga001001001001]\r\nidUnidCarga=CONT1\r\ntpUnidCarga=1\r\n"
      "[lacUnidCarga001001001001001]\r\nnLacre=C1\r\n";
  const std::string cte = "[infCTe001001]\r\nchCTe=" + tm::chaveValida(57, 1) + "\r\n";
  const std::string nfe = "[infNFe001001]\r\nchNFe=" + tm::chaveValida(55, 2) + "\r\n";
  const std::string mdfe = "[infMDFeTransp001001]\r\nchMDFe=" + tm::chaveValida(58, 3) + "\r\n";
  auto shown = [](const TPeriCTeCollection& p, const TinfUnidTranspCTeCollection& u) {
    if (u.Count() == 0) return std::to_string(p.Count()) + "/-";
    const TinfUnidTranspCollectionItem& t = u.Items(0);
    return std::to_string(p.Count()) + "/" + t.idUnidTransp + "/" + std::to_string(t.lacUnidTransp.Count()) + "/" +
           (t.infUnidCarga.Count() ? t.infUnidCarga.Items(0).lacUnidCarga.Items(0).nLacre : std::string("-"));
  };
  struct Case {
    std::string text, cte, nfe, mdfe;
  } cases[] = {
      // The manifest of an own-cargo carrier: the shared sections are its NF-e's.
      {nfe + nested, "", "1/ABC1D23/1/C1", ""},
      {mdfe + nested, "", "", "1/ABC1D23/1/C1"},
      // A document of a kind written earlier at the same position claims them.
      {cte + nfe + nested, "1/ABC1D23/1/C1", "0/-", ""},
      {nfe + mdfe + nested, "", "1/ABC1D23/1/C1", "0/-"},
  };
  for (const Case& k : cases) {
    TMDFe m = read(head + k.text);
    const TinfMunDescargaCollectionItem& d = m.infDoc.infMunDescarga.Items(0);
    if (!k.cte.empty()) {
      EXPECT_EQ(shown(d.infCTe.Items(0).peri, d.infCTe.Items(0).infUnidTransp), k.cte) << k.text;
    }
    if (!k.nfe.empty()) {
      EXPECT_EQ(shown(d.infNFe.Items(0).peri, d.infNFe.Items(0).infUnidTransp), k.nfe) << k.text;
    }
    if (!k.mdfe.empty()) {
      EXPECT_EQ(shown(d.infMDFeTransp.Items(0).peri, d.infMDFeTransp.Items(0).infUnidTransp), k.mdfe) << k.text;
    }
  }
}

TEST(MDFeIni, ReaderEdges) {
  const std::string head = "[infMDFe]\r\nversao=3.00\r\n[IDE]\r\nModal=1\r\n";
  // An empty name and "FIM" end the municipalities.
  EXPECT_EQ(read(head + "[CARR001]\r\nxMunCarrega=A\r\n[CARR002]\r\nxMunCarrega=\r\n").Ide.infMunCarrega.Count(), 1u);
  EXPECT_EQ(read(head + "[CARR001]\r\nxMunCarrega=FIM\r\n").Ide.infMunCarrega.Count(), 0u);
  // A member numbered past the end of its list would be dropped unread and the manifest
  // sent short of it: the text is refused naming it and where the list ended.
  const std::string rodo = "[Rodo]\r\n[infANTT]\r\nRNTRC=12345678\r\n";
  struct Lacuna {
    std::string texto, secao, fim;
  } lacunas[] = {
      {"[CARR001]\r\nxMunCarrega=A\r\n[CARR003]\r\nxMunCarrega=C\r\n", "CARR003", "CARR002"},
      {"[CARR001]\r\nxMunCarrega=FIM\r\n[carr002]\r\nxMunCarrega=C\r\n", "carr002", "CARR001"},
      {"[DESC001]\r\nxMunDescarga=A\r\n[infCTe001002]\r\nchCTe=1\r\n", "infCTe001002", "infCTe001001"},
      {"[DESC001]\r\nxMunDescarga=A\r\n[infNFe001001]\r\nchNFe=1\r\n[infNFe00101000]\r\nchNFe=2\r\n",
       "infNFe00101000", "infNFe001002"},
      {"[DESC001]\r\nxMunDescarga=A\r\n[infNFe001001]\r\nchNFe=1\r\n[periNFe001001001]\r\nnONU=1234\r\n"
       "[infUnidTranspNFe001001002]\r\nidUnidTransp=U\r\n",
       "infUnidTranspNFe001001002", "infUnidTranspNFe001001001"},
      {"[seg001]\r\nrespSeg=1\r\n[seg003]\r\nrespSeg=1\r\n", "seg003", "seg002"},
      {"[autXML02]\r\nCNPJCPF=11222333000181\r\n", "autXML02", "autXML01"},
      {rodo + "[reboque02]\r\nplaca=ABC1234\r\n", "reboque02", "reboque01"},
  };
  for (const Lacuna& l : lacunas) {
    try {
      read(head + l.texto);
      ADD_FAILURE() << l.texto;
    } catch (const EZAZiMDFeException& e) {
      EXPECT_NE(std::string(e.what()).find("A seção [" + l.secao + "] vem depois do fim da lista em [" + l.fim + "]"),
                std::string::npos)
          << e.what();
    }
  }
  // Decimals with either separator; numbers that are no number refuse the text, naming the key.
  struct Num {
    const char* text;
    double want;
  } nums[] = {{"1.234,56", 1234.56}, {"1,234.56", 1234.56}, {"12.5", 12.5}, {"", 0}};
  for (const auto& n : nums)
    EXPECT_DOUBLE_EQ(read(head + "[disp001]\r\nCNPJForn=1\r\nvValePed=" + n.text + "\r\n")
                         .rodo.infANTT.valePed.disp.Items(0)
                         .vValePed,
                     n.want)
        << n.text;
  struct Ruim {
    const char* text;
    const char* message;
  } ruins[] = {{"[disp001]\r\nCNPJForn=1\r\nvValePed=abc\r\n", "Conteúdo inválido para um número em [disp001] vValePed: \"abc\""},
               {"serie=abc\r\n", "Conteúdo inválido para um valor inteiro em [ide] serie: \"abc\""},
               {"cUF=SP\r\n", "Conteúdo inválido para um valor inteiro em [ide] cUF: \"SP\""},
               // A code outside its table would issue a manifest of another kind of issuer.
               {"tpEmit=9\r\n", "Conteúdo inválido para um código da tabela em [ide] tpEmit: \"9\""},
               {"[valePed]\r\ncategCombVeic=99\r\n", "Conteúdo inválido para um código da tabela em [valePed] categCombVeic: \"99\""},
               {"[seg001]\r\nrespSeg=7\r\nxSeg=X\r\n", "Conteúdo inválido para um código da tabela em [seg001] respSeg: \"7\""}};
  // The refused text leaves the document it was read into as it was.
  for (const auto& r : ruins) {
    TMDFe m = small();
    const std::string antes = ini(m);
    TMDFeIniReader leitor(m);
    try {
      leitor.LerIni(head + r.text);
      ADD_FAILURE() << r.text;
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
    EXPECT_EQ(ini(m), antes) << r.text;
  }
  EXPECT_EQ(read(head + "serie=\r\n").Ide.serie, 1);
  EXPECT_EQ(read(head + "tpEmit=\r\n").Ide.tpEmit, TTpEmitenteMDFe::teTransportadora);
  // "\x41" reads "A" in text values.
  EXPECT_EQ(read(head + "[infAdic]\r\ninfCpl=\\x41B\r\n").infAdic.infCpl, "AB");
  // Flags: "S" and "1" yes, "N", "0" and empty no, anything else refused.
  struct Flag {
    const char* text;
    TIndicador want;
  } flags[] = {{"S", TIndicador::tiSim}, {"1", TIndicador::tiSim}, {"N", TIndicador::tiNao},
               {"0", TIndicador::tiNao}, {"", TIndicador::tiNao}};
  for (const auto& f : flags)
    EXPECT_EQ(read(head + "indCanalVerde=" + f.text + "\r\n").Ide.indCanalVerde, f.want) << f.text;
  try {
    read(head + "indCanalVerde=X\r\n");
    ADD_FAILURE();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Valor string inválido para TIndicador: X em [ide] indCanalVerde");
  }
  // A bad date stops the reading; "0" and a missing date are no date.
  EXPECT_THROW(read(head + "dhEmi=31/02/2024\r\n"), std::exception);
  EXPECT_EQ(read(head + "dhEmi=0\r\n").Ide.dhEmi, DateTime());
  // The issuer's state gives cUF; "CNPJCPF" wins over "CNPJ".
  TMDFe e = read(head + "[emit]\r\nUF=SP\r\nCNPJ=1\r\nCNPJCPF=2\r\n");
  EXPECT_EQ(e.Ide.cUF, 35);
  EXPECT_EQ(e.emit.CNPJCPF, "2");
  // Only the mode named is read.
  TMDFe air = read("[ide]\r\nmodal=2\r\n[aereo]\r\nnac=PR\r\n[veicTracao]\r\nplaca=ABC\r\n");
  EXPECT_EQ(air.aereo.nac, "PR");
  EXPECT_EQ(air.rodo.veicTracao.placa, "");
  // Payments only from infPag001 on: one without it is refused, not dropped. The bank
  // data are the PIX key, else the institution's CNPJ, else the bank and branch.
  EXPECT_THROW(read(head + "[infPag002]\r\nCNPJCPF=1\r\n"), EZAZiMDFeException);
  const std::string pag = head + "[infPag001]\r\nCNPJCPF=1\r\n[infBanc001]\r\n";
  TMDFe b = read(pag + "PIX=chave\r\nCNPJIPEF=11222333000181\r\ncodBanco=001\r\ncodAgencia=1234\r\n");
  const TinfBanc& pix = b.rodo.infANTT.infPag.Items(0).infBanc;
  EXPECT_EQ(pix.PIX + "|" + pix.CNPJIPEF + "|" + pix.codBanco + "|" + pix.codAgencia, "chave|||");
  TMDFe ip = read(pag + "PIX=\r\nCNPJIPEF=11222333000181\r\ncodBanco=001\r\n");
  const TinfBanc& ipef = ip.rodo.infANTT.infPag.Items(0).infBanc;
  EXPECT_EQ(ipef.PIX + "|" + ipef.CNPJIPEF + "|" + ipef.codBanco, "|11222333000181|");
  TMDFe bc = read(pag + "codBanco=001\r\ncodAgencia=1234\r\n");
  EXPECT_EQ(bc.rodo.infANTT.infPag.Items(0).infBanc.codAgencia, "1234");
  EXPECT_EQ(read(head + "[infPag001]\r\nCNPJCPF=1\r\n").rodo.infANTT.infPag.Items(0).infBanc.codBanco, "");
  // Owners: the tractor's owner without IE is exempt, a trailer's stays without one; a
  // tractor with a plate and no tpRod is a truck.
  TMDFe o = read(head + "[veicTracao]\r\nplaca=ABC\r\nCNPJCPF=1\r\n[reboque01]\r\nplaca=DEF\r\nCNPJCPF=2\r\n");
  EXPECT_EQ(o.rodo.veicTracao.prop.IE, "ISENTO");
  EXPECT_EQ(o.rodo.veicTracao.tpRod, TTipoRodado::trTruck);
  ASSERT_EQ(o.rodo.veicReboque.Count(), 1u);
  EXPECT_EQ(o.rodo.veicReboque.Items(0).prop.IE, "");
  TMDFe o2 = read(head + "[veicTracao]\r\nplaca=ABC\r\ntpRod=03\r\nCNPJCPF=1\r\nIE=123\r\n");
  EXPECT_EQ(o2.rodo.veicTracao.prop.IE, "123");
  EXPECT_EQ(o2.rodo.veicTracao.tpRod, TTipoRodado::trCavaloMecanico);
  // A contractor with only idEstrangeiro; devices under the older "valePed" name.
  TMDFe c = read(head + "[infContratante001]\r\nidEstrangeiro=X1\r\n[valePed001]\r\nCNPJForn=9\r\n");
  ASSERT_EQ(c.rodo.infANTT.infContratante.Count(), 1u);
  EXPECT_EQ(c.rodo.infANTT.infContratante.Items(0).CNPJCPF, "");
  EXPECT_EQ(c.rodo.infANTT.valePed.disp.Items(0).CNPJForn, "9");
  // Insurance: a section of its own or its endorsements make an entry.
  TMDFe s = read(head + "[seg001]\r\nrespSeg=2\r\nCNPJCPF=1\r\n[aver002001]\r\nnAver=A\r\n");
  ASSERT_EQ(s.seg.Count(), 2u);
  EXPECT_EQ(s.seg.Items(1).aver.Items(0).nAver, "A");
  // A section counts only when it holds a key; an insurance after such an empty one is
  // refused rather than dropped.
  EXPECT_EQ(read(head + "[seg001]\r\n").seg.Count(), 0u);
  EXPECT_THROW(read(head + "[seg001]\r\n[seg002]\r\nxSeg=X\r\n"), EZAZiMDFeException);
  EXPECT_EQ(read(head + "[disp001]\r\n[valePed001]\r\nCNPJForn=9\r\n").rodo.infANTT.valePed.disp.Items(0).CNPJForn,
            "9");
  // Location sections only with the product.
  EXPECT_EQ(read(head + "[infLocalCarrega]\r\nCEP=1\r\n").prodPred.infLocalCarrega.CEP, 0);
  TMDFe a = read(head + "[autXML01]\r\nCNPJCPF=11.222.333/0001-81\r\n[autXML02]\r\nCNPJCPF=abc\r\n");
  ASSERT_EQ(a.autXML.Count(), 1u);
  EXPECT_EQ(a.autXML.Items(0).CNPJCPF, "11222333000181");
  // An empty unloading municipality ends the list; a document named under it would be
  // dropped unread, so the text is refused.
  const std::string desc = head + "[DESC001]\r\ncMunDescarga=3550308\r\nxMunDescarga=SAO PAULO\r\n[DESC002]\r\n"
                                  "xMunDescarga=\r\n";
  ASSERT_EQ(read(desc).infDoc.infMunDescarga.Count(), 1u);
  EXPECT_THROW(read(desc + "[infCTe002001]\r\nchCTe=K2\r\n"), EZAZiMDFeException);
  // The counts of paper documents are read.
  EXPECT_EQ(read(head + "[tot]\r\nqCT=3\r\nqNF=2\r\n").tot.qCT, 3);
}

TEST(MDFeIni, EntriesAndRefusals) {
  TMDFe m;
  TMDFeIniReader r(m);
  try {
    r.LerIni("");
    ADD_FAILURE();
  } catch (const EZAZiMDFeException& e) {
    EXPECT_STREQ(e.what(), "String INI informada não é válida.");
  }
  // Text that is no INI text is taken as a file name, unless it cannot be one.
  for (const std::string& t : {std::string("<a>b</a>"), std::string("{\"a\": 1}"), std::string("[1, 2]"),
                               std::string(300, 'a')}) {
    try {
      r.LerIni(t);
      ADD_FAILURE() << t;
    } catch (const EZAZiMDFeException& e) {
      EXPECT_STREQ(e.what(), "String INI informada não é válida.") << t;
    }
  }
  try {
    r.LerIni("/nao/existe.ini");
    ADD_FAILURE();
  } catch (const EZAZiMDFeException& e) {
    EXPECT_STREQ(e.what(), "Arquivo: /nao/existe.ini não encontrado.");
  }
  {
    const std::filesystem::path f = std::filesystem::temp_directory_path() / "orvane_mdfe_ini_nome.ini";
    std::ofstream(f, std::ios::binary) << "[ide]\r\nmodal=2\r\n[aereo]\r\nnac=PR\r\n";
    TMDFe lido;
    TMDFeIniReader porNome(lido);
    EXPECT_TRUE(porNome.LerIni(f.string()));
    std::filesystem::remove(f);
    EXPECT_EQ(lido.aereo.nac, "PR");
  }
  try {
    r.LerIniArquivo("/nao/existe.ini");
    ADD_FAILURE();
  } catch (const EZAZiMDFeException& e) {
    EXPECT_STREQ(e.what(), "Arquivo: /nao/existe.ini não encontrado.");
  }
  // A key given twice: which value stands cannot be told, so the text is refused naming
  // the line, the key and the section.
  try {
    read("[infMDFe]\r\nversao=3.00\r\n[ide]\r\nmodal=2\r\n[aereo]\r\nnac=PR\r\nnac=SP\r\n");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Linha 7 do INI: a chave \"nac\" da seção [aereo] aparece mais de uma vez; o texto não diz "
                           "qual valor vale.");
  }
  TMDFe bad = small();
  bad.infMDFe.Id.clear();
  try {
    ini(bad);
    ADD_FAILURE();
  } catch (const EZAZiMDFeException& e) {
    EXPECT_STREQ(e.what(), "MDFe Inconsistente para gerar INI. Chave Inválida.");
  }
  // A list one past what its index width holds is refused whole, naming the group,
  // instead of being read up to the width with the rest dropped.
  struct Longa {
    const char* grupo;
    int largura;
    const char* chave;
  } longas[] = {{"autXML", 2, "CNPJCPF=1"}, {"reboque", 2, "placa=ABC1234"}, {"CARR", 3, "xMunCarrega=A"}};
  for (const auto& l : longas) {
    const int max = l.largura == 2 ? 99 : 999;
    std::string texto = "[infMDFe]\r\nversao=3.00\r\n[IDE]\r\nModal=1\r\n";
    for (int i = 1; i <= max + 1; ++i) {
      std::string n = std::to_string(i);
      while (static_cast<int>(n.size()) < l.largura) n.insert(0, "0");
      texto += "[" + std::string(l.grupo) + n + "]\r\n" + l.chave + "\r\n";
    }
    try {
      read(texto);
      ADD_FAILURE() << l.grupo;
    } catch (const EZAZiMDFeException& e) {
      EXPECT_EQ(std::string(e.what()), "MDFe com mais de " + std::to_string(max) + " membros no grupo " + l.grupo +
                                           ": o layout INI não os comporta.");
    }
  }
}

// Each event of an INI batch keeps its own details; a text with the unnumbered detail
// sections gives them to every event.
TEST(MDFeIni, EventsKeepTheirOwnDetails) {
  std::string k1 = tm::chaveValida(58, 1), k2 = tm::chaveValida(58, 2);
  TEventoMDFe h;
  ASSERT_TRUE(h.LerFromIni("[EVENTO001]\nchMDFe=" + k1 + "\ntpEvento=110116\n[EVENTO002]\nchMDFe=" + k2 +
                           "\ntpEvento=110116\n[infViagens001]\nqtdViagens=1\n[infViagens002]\nqtdViagens=2\n"
                           "[infPag001001]\nCNPJCPF=11222333000181\n[Comp001001001]\nvComp=10\n"
                           "[infPag002001]\nCNPJCPF=11444777000161\n[infPag002002]\nCNPJCPF=11144477735\n"
                           "[infDoc0020001]\nchNFe=N2\n"));
  ASSERT_EQ(h.Evento.Count(), 2u);
  const TDetEvento& a = h.Evento.Items(0).InfEvento.detEvento;
  const TDetEvento& b = h.Evento.Items(1).InfEvento.detEvento;
  EXPECT_EQ(a.infViagens.qtdViagens, 1);
  EXPECT_EQ(b.infViagens.qtdViagens, 2);
  ASSERT_EQ(a.infPag.Count(), 1u);
  EXPECT_EQ(a.infPag.Items(0).Comp.Count(), 1u);
  ASSERT_EQ(b.infPag.Count(), 2u);
  EXPECT_EQ(b.infPag.Items(1).CNPJCPF, "11144477735");
  EXPECT_EQ(a.infDoc.Count(), 0u);
  ASSERT_EQ(b.infDoc.Count(), 1u);
  TEventoMDFe old;
  ASSERT_TRUE(old.LerFromIni("[EVENTO001]\nchMDFe=" + k1 + "\n[EVENTO002]\nchMDFe=" + k2 +
                             "\n[infViagens]\nqtdViagens=3\n"));
  EXPECT_EQ(old.Evento.Items(1).InfEvento.detEvento.infViagens.qtdViagens, 3);
}

}  // namespace mdfeini
