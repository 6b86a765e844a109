// The CT-e INI interchange beyond the road CT-e: previous documents, substitution, the
// other modes with the air mode's dangerous goods, IBS/CBS, payment links, the protocol
// and the sequences of the complement, annulment, simplified CT-e, CT-e OS and GTV-e.
// Every kind goes INI -> document -> INI to the same text, and the document read back
// writes the same XML as the original.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "dfe/cte/errors.h"
#include "dfe/cte/interchange/inireader.h"
#include "dfe/cte/interchange/iniwriter.h"
#include "tests/dfe/cte/cte_fixture.h"

using namespace orvane::dfe;
using namespace orvane::dfe::cte;
using orvane::core::DateTime;
namespace tc = orvane::testcte;

namespace inikinds {

// The writer is a temporary over the given document, so each call renders the document's current
// state. The tests rely on this to compare a document before and after a read.
std::string ini(const TCTe& c) { return TCTeIniWriter(c).GravarIni(); }

// Reads `text` into a fresh document. The reader holds a reference to `c`, so LerIni fills the
// very object that is returned. A refusal leaves as an exception and the half-built document is
// lost, which is why ReaderEdges drives the reader directly when it has to look at the target
// afterwards.
TCTe read(const std::string& text, TVersaoCTe versao = TVersaoCTe::ve400) {
  TCTe c;
  TCTeIniReader r(c);
  r.VersaoDF = versao;
  r.Ambiente = 2;
  r.tpEmis = 1;
  r.LerIni(text);
  return c;
}

// Returns the raw text of one key of one section, before any conversion, so a test can check the
// exact form of a number or date. A missing section or key gives a marker text instead of failing,
// which lets a test assert absence by comparing with "<no key>".
std::string key(const std::string& text, const std::string& section, const std::string& k) {
  // The closing bracket and line end are part of the search, so asking for "infCTe" does not stop
  // at "[infCTeNorm]".
  std::size_t s = text.find("[" + section + "]\r\n");
  if (s == std::string::npos) return "<no section>";
  // The section runs up to the line end before the next header, or to the end of the text when it
  // is the last one.
  std::size_t end = text.find("\r\n[", s + 1);
  std::string body = text.substr(s, end == std::string::npos ? std::string::npos : end - s);
  // The leading line end and the "=" pin the whole key name: "UF" matches neither "propUF=" nor
  // "UFPer=". The first key is found too, because the header's own line end stands before it.
  std::size_t p = body.find("\r\n" + k + "=");
  if (p == std::string::npos) return "<no key>";
  // Skips two characters of line end, the key and the "=". For "CL" in "\r\nCL=G" that is 3 + 2,
  // which lands on "G".
  p += 3 + k.size();
  // For the last key of a section there is no further line end in `body`; npos - p is then a huge
  // count, and substr cuts it to what is left.
  return body.substr(p, body.find("\r\n", p) - p);
}

// Lists the section names in the order of the text. Repeated names stay repeated, so callers can
// count them.
std::vector<std::string> sections(const std::string& text) {
  std::vector<std::string> out;
  std::size_t p = 0;
  while ((p = text.find('[', p)) != std::string::npos) {
    // A bracket opens a section only at the start of the text or right after a line feed; one
    // inside a value is passed over. For "[ide]" at 0 the closing bracket is at 4, so 4 - 0 - 1 =
    // 3 characters are taken.
    if (p == 0 || text[p - 1] == '\n') out.push_back(text.substr(p + 1, text.find(']', p) - p - 1));
    ++p;
  }
  return out;
}

// `want` appear in `text` as sections in this order (others may stand between them).
void inOrder(const std::string& text, const std::vector<std::string>& want) {
  auto got = sections(text);
  std::size_t at = 0;
  // Each search starts just past the previous match, so a name that exists but stands earlier
  // counts as missing. With sections a, b, c and want {a, c}, `at` goes 0, 1, 3.
  for (const auto& w : want) {
    auto it = std::find(got.begin() + static_cast<long>(at), got.end(), w);
    // The fatal assertion returns from this helper alone, which is why the helper is void. The
    // calling test goes on, so one case out of order does not hide the results of the next.
    ASSERT_NE(it, got.end()) << w << " missing or out of order";
    at = static_cast<std::size_t>(it - got.begin()) + 1;
  }
}

// INI -> document -> INI gives the same text, and the read document writes the XML of
// the original; returns the text.
std::string roundTrip(const TCTe& c) {
  std::string text = ini(c);
  // Two line ends in a row would mean a blank line somewhere in the text; the layout is expected
  // to have none, not even between sections.
  EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
  TCTe back = read(text);
  // Both fields are put back from the original before anything is compared; otherwise the XML of
  // the read document could differ by them alone, with the reader at no fault.
  back.infCTe.Id = c.infCTe.Id;  // the key is no key of the layout
  back.ide.cDV = c.ide.cDV;
  EXPECT_EQ(ini(back), text);
  // `c` is const here, so the XML is written from a mutable copy, just as it is from `back`.
  TCTe a = c;
  std::string xml = tc::escrever(a);
  // Guards the comparison below: two empty or failed outputs would be equal and prove nothing.
  EXPECT_NE(xml.find("<infCte"), std::string::npos);
  EXPECT_EQ(tc::escrever(back), xml);
  return text;
}

// The Id is the prefix "CTe" followed by the key. normal() depends on that prefix being three
// characters long when it cuts the bare key out again.
void withKey(TCTe& c, int n = 500) { c.infCTe.Id = "CTe" + tc::chaveValida(57, n); }

// Fills the air mode. Order and values matter here, since ModesRoundTrip checks single entries by
// position: the second and third handling codes, and the unit and quantity of the second dangerous
// good.
void aereo(TAereo& a) {
  a.nMinu = 1234;
  a.nOCA = "12345678901";
  a.dPrevAereo = DateTime::fromCivil(2024, 6, 3);
  a.natCarga.xDime = "120X080X050";
  // Three codes, to show the numbering of a list of plain keys: they come out as cInfManu001 to
  // cInfManu003, and the third has a two-digit value, "10".
  a.natCarga.cinfManu.New().nInfManu = TpInfManu::imCEEAV;
  a.natCarga.cinfManu.New().nInfManu = TpInfManu::imAPCDEA;
  a.natCarga.cinfManu.New().nInfManu = TpInfManu::imPI965;
  a.natCarga.cIMP = "REF";
  a.tarifa.CL = "G";
  a.tarifa.cTar = "0001";
  a.tarifa.vTar = tc::moeda(150.25);
  for (int i = 0; i < 2; ++i) {
    auto& p = a.peri.New();
    p.nONU = i == 0 ? "1203" : "1090";
    p.qTotEmb = "10 CAIXAS";
    // The quantity is a text field. "35,5" has to come back with its comma exactly as given, not
    // as a number written anew.
    p.qTotProd = i == 0 ? "200" : "35,5";
    p.uniAP = i == 0 ? TpUniMed::umLitros : TpUniMed::umKG;
  }
}

// Fills the water mode with two barges and two containers, so that both numbering levels are used:
// detContLacre001002 is the second seal of the first container.
void aquav(TAquav& a) {
  a.vPrest = tc::moeda(1500);
  a.vAFRMM = tc::moeda(375);
  a.nBooking = "BK-1";
  a.xNavio = "NAVIO ORVANE";
  a.balsa.New().xBalsa = "BALSA 1";
  a.balsa.New().xBalsa = "BALSA 2";
  a.nViag = "123";
  a.direc = TpcteDirecao::drSul;
  a.prtEmb = "SANTOS";
  a.irin = "PP1234";
  a.tpNav = TTipoNavegacao::tnCabotagem;
  for (int i = 0; i < 2; ++i) {
    auto& d = a.detCont.New();
    d.nCont = i == 0 ? "MSCU1234565" : "TGHU7654321";
    // The seals come out as L1A, L1B, L2A and L2B. Each name tells its container and position, so
    // a seal attached to the wrong container shows up.
    d.Lacre.New().nLacre = "L" + std::to_string(i + 1) + "A";
    d.Lacre.New().nLacre = "L" + std::to_string(i + 1) + "B";
    // Just the first container carries a paper invoice as well as an electronic one, so the two
    // containers differ in which sections they need.
    if (i == 0) {
      auto& nf = d.infDoc.infNF.New();
      nf.serie = "1";
      nf.nDoc = "4521";
      nf.unidRat = 1.5;
    }
    // Keys 70 and 71, one for each container; the test looks for 71 under the second.
    d.infDoc.infNFe.New().chave = tc::chaveValida(55, 70 + i);
    d.infDoc.infNFe.Items(0).unidRat = 2;
  }
}

void multimodal(TMultimodal& m) {
  m.COTM = "COTM-0001";
  m.indNegociavel = TpcnindNegociavel::inNegociavel;
  m.xSeg = "SEGURADORA ORVANE";
  m.CNPJ = "11444777000161";
  m.nApol = "AP-77";
  m.nAver = "AV-12345";
}

// Fills the rail mode with mutual traffic. The two parties of that traffic are given different
// values, origin and destination, so that swapping them in reading or writing changes the text.
void ferrov(TFerrov& f) {
  f.tpTraf = TpcteTipoTrafego::ttMutuo;
  f.trafMut.respFat = TpcteTrafegoMutuo::tmOrigem;
  f.trafMut.ferrEmi = TpcteTrafegoMutuo::tmDestino;
  f.trafMut.chCTeFerroOrigem = tc::chaveValida(57, 41);
  // The layouts from 3.00 on keep the freight in the mutual traffic.
  f.trafMut.vFrete = tc::moeda(900);
  // Same amount as in the mutual traffic above. The test reads the freight back from trafMut, so
  // the two should be changed together.
  f.vFrete = tc::moeda(900);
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
  e.enderFerro.CEP = 1310100;
  e.enderFerro.UF = "SP";
}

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

// Builds a normal CT-e of the given mode, with a protocol, on top of the road fixture. Everything
// outside the mode's own block is the same for each mode, so the differences between the texts
// come from the mode.
TCTe normal(TModal modal) {
  TCTe c;
  tc::fillRoad(c, tc::Docs::NFe);
  withKey(c);
  c.ide.modal = modal;
  TInfCTeNorm& n = c.infCTeNorm;
  switch (modal) {
    case TModal::mdAereo: aereo(n.aereo); break;
    case TModal::mdAquaviario: aquav(n.aquav); break;
    case TModal::mdFerroviario: ferrov(n.ferrov); break;
    case TModal::mdDutoviario: duto(n.duto); break;
    case TModal::mdMultimodal: multimodal(n.multimodal); break;
    default: break;
  }
  // The road block has to go for the other modes: left in place it could bring a [Rodo] section
  // into their text, and ModesRoundTrip requires that there be none.
  if (modal != TModal::mdRodoviario) n.rodo = TRodo();
  c.procCTe.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  c.procCTe.verAplic = "SP-CTe-2024";
  // Drops the three characters "CTe" and keeps the bare key. This needs the Id that withKey has
  // set above.
  c.procCTe.chCTe = c.infCTe.Id.substr(3);
  c.procCTe.dhRecbto = DateTime::fromCivil(2024, 5, 31, 14, 6, 12);
  c.procCTe.nProt = "135240000012345";
  // The value itself ends in "=", the character that also separates key from value in the text.
  c.procCTe.digVal = "abc+/=";
  c.procCTe.cStat = 100;
  c.procCTe.xMotivo = "Autorizado o uso do CT-e";
  return c;
}

// A complement has no normal group, so that group is reset after the road fixture has filled it;
// resetting it first would have no effect. The single key (60) and the list (61 and 62) all
// differ, so a mix-up between the two forms is seen when the text is read back.
void complemento(TCTe& c) {
  tc::fillRoad(c, tc::Docs::NFe);
  withKey(c);
  c.ide.tpCTe = TpcteTipoCTe::tcComplemento;
  c.infCTeNorm = TInfCTeNorm();
  c.infCteComp.chave = tc::chaveValida(57, 60);
  for (int i = 0; i < 2; ++i) c.infCteComp10.New().chCTe = tc::chaveValida(57, 61 + i);
}

// The fixture is built with 3.00 here, while the text is still read with the default ve400 of
// read(). The test therefore also covers reading with a layout version other than the one passed
// to the fixture.
void anulacao(TCTe& c) {
  tc::fillRoad(c, tc::Docs::NFe, false, 3.00);
  withKey(c);
  c.ide.tpCTe = TpcteTipoCTe::tcAnulacao;
  c.infCTeNorm = TInfCTeNorm();
  c.infCteAnu.chCTe = tc::chaveValida(57, 66);
  c.infCteAnu.dEmi = DateTime::fromCivil(2024, 5, 20);
}

// Keeps the normal group, unlike the complement and the annulment, because the substitution data
// lives inside it.
void substituto(TCTe& c) {
  tc::fillRoad(c, tc::Docs::NFe, true);
  withKey(c);
  c.ide.tpCTe = TpcteTipoCTe::tcSubstituto;
  TTomaICMS& t = c.infCTeNorm.infCteSub.tomaICMS;
  t.refCte = tc::chaveValida(57, 79);
}

// Empties what the simplified form does not carry and fills its own groups. Cargo, mode, billing
// and totals sit directly in the document here instead of in infCTeNorm, and each delivery in
// `det` has its own places, price components and documents.
void simplificado(TCTe& c) {
  tc::fillRoad(c, tc::Docs::NFe);
  withKey(c);
  c.ide.tpCTe = TpcteTipoCTe::tcCTeSimp;
  // With the municipality codes at zero the writer leaves the keys out altogether; the test
  // expects "<no key>" for cMunIni, not a zero.
  c.ide.cMunIni = c.ide.cMunFim = 0;
  c.ide.xMunIni = c.ide.xMunFim = "";
  c.infCTeNorm = TInfCTeNorm();
  c.rem = TRem();
  c.exped = TExped();
  c.receb = TReceb();
  c.dest = TDest();
  c.ide.toma4 = TToma4();
  c.vPrest = TVPrest();
  c.toma.Toma = TpcteTomador::tmOutros;
  c.toma.indIEToma = TindIEDest::inNaoContribuinte;
  c.toma.CNPJCPF = "11222333000181";
  c.toma.xNome = "TOMADOR SA";
  c.toma.email = "toma@exemplo.com.br";
  // The values are positional, so they depend on the order of the fields in the address type; a
  // field added or moved there shifts what each value means.
  c.toma.enderToma = {"AV INDUSTRIAL", "1", "", "CENTRO", 3550308, "SAO PAULO", 1310200, "SP", 1058, "BRASIL"};
  c.infCarga.vCarga = tc::moeda(25000);
  c.infCarga.proPred = "ELETRONICOS";
  auto& q = c.infCarga.infQ.New();
  q.cUnid = TUnidMed::uKG;
  q.tpMed = "01";
  q.qCarga = tc::moeda(320);
  c.infModal.rodo.RNTRC = "12345678";
  for (int n = 0; n < 2; ++n) {
    auto& d = c.det.New();
    d.cMunIni = 3550308;
    d.xMunIni = "SAO PAULO";
    d.cMunFim = 3304557;
    d.xMunFim = "RIO DE JANEIRO";
    // Two deliveries of 750 make up the 1500 of the invoice and of the totals below.
    d.vPrest = d.vRec = tc::moeda(750);
    auto& k = d.Comp.New();
    k.xNome = "FRETE PESO";
    k.vComp = tc::moeda(750);
    // The documents of the second delivery go four levels deep, each level adding three digits to
    // the section name: lacUnidTransp002001001001 is delivery 2, NF-e 1, transport unit 1, seal 1.
    if (n == 1) {
      auto& nfe = d.infNFe.New();
      nfe.chave = tc::chaveValida(55, 10);
      auto& u = nfe.infUnidTransp.New();
      u.tpUnidTransp = TUnidTransp::utRodoReboque;
      u.idUnidTransp = "ABC1D23";
      u.lacUnidTransp.New().nLacre = "S-1";
    }
  }
  // The first delivery has a previous document instead of NF-e, with two partial notes, so the
  // last index is seen to grow: infNFeTranspParcial001001001, then 001001002.
  auto& a = c.det[0].infdocAnt.New();
  a.chCTe = tc::chaveValida(57, 70);
  a.tpPrest = TtpPrest::tpParcial;
  a.infNFeTranspParcial.New().chNFe = tc::chaveValida(55, 20);
  a.infNFeTranspParcial.New().chNFe = tc::chaveValida(55, 21);
  c.cobr.fat.nFat = "F-9";
  c.cobr.fat.vOrig = c.cobr.fat.vLiq = tc::moeda(1500);
  c.total.vTPrest = c.total.vTRec = tc::moeda(1500);
}

// Builds a GTV-e. Price and taxes stay as the road fixture left them, so the absence of [vPrest]
// and [Imp] from the text is decided by the kind of document and not by empty data.
void gtve(TCTe& c) {
  tc::fillRoad(c, tc::Docs::NFe);
  c.infCTe.Id = "CTe" + tc::chaveValida(57, 501);
  c.ide.modelo = 64;
  c.ide.tpCTe = TpcteTipoCTe::tcGTVe;
  c.ide.tpServ = TpcteTipoServico::tsGTV;
  c.ide.dhSaidaOrig = DateTime::fromCivil(2024, 5, 31, 15, 0, 0);
  c.ide.dhChegadaDest = DateTime::fromCivil(2024, 5, 31, 20, 0, 0);
  c.infCTeNorm = TInfCTeNorm();
  c.origem = c.emit.enderEmit;
  c.destino = c.emit.enderEmit;
  // Both addresses start as copies of the issuer's. The different street is what makes a swap of
  // origin and destination visible.
  c.destino.xLgr = "RUA DO COFRE";
  TdetGTV& d = c.detGTV;
  auto& e = d.infEspecie.New();
  e.tpEspecie = TEspecie::teNumerario;
  e.vEspecie = 50000;
  auto& f = d.infEspecie.New();
  f.tpEspecie = TEspecie::teMoeda;
  // More decimals than the text keeps: it comes out as "1000,5679", and the 1.23456 below as
  // "1,2346". The document read back holds the rounded values and still has to give the same XML
  // as the original.
  f.vEspecie = 1000.56789;
  f.tpNumerario = TtpNumerario::tnEstrangeiro;
  f.xMoedaEstr = "DOLAR";
  d.qCarga = 1.23456;
  auto& v = d.infVeiculo.New();
  v.placa = "ABC1D23";
  v.UF = "SP";
  v.RNTRC = "12345678";
}

// Builds a CT-e OS from the road fixture by emptying the parties and replacing the normal group as
// a whole, so that no cargo or road data of the fixture is carried along.
void os(TCTe& c) {
  tc::fillRoad(c, tc::Docs::NFe);
  c.infCTe.Id = "CTe" + tc::chaveValida(57, 502);
  c.ide.modelo = 67;
  c.ide.tpServ = TpcteTipoServico::tsTranspValores;
  c.ide.infPercurso.New().UFPer = "MG";
  c.Compl = TCompl();
  c.Compl.xCaracAd = "FRETAMENTO";
  c.Compl.xObs = "Servico contratado";
  c.rem = TRem();
  c.exped = TExped();
  c.receb = TReceb();
  c.dest = TDest();
  c.ide.toma4 = TToma4();
  c.toma.CNPJCPF = "11222333000181";
  c.toma.IE = "ISENTO";
  c.toma.xNome = "TOMADOR SA";
  c.toma.enderToma = {"AV INDUSTRIAL", "1", "", "CENTRO", 3550308, "SAO PAULO", 1310200, "SP", 1058, "BRASIL"};
  c.imp.IBSCBS.CST = TCSTIBSCBS::cst222;
  c.imp.infTribFed.vPIS = tc::moeda(9.75);
  TInfCTeNorm n;
  n.infServico.xDescServ = "TRANSPORTE DE VALORES";
  n.infServico.qCarga = tc::moeda(12);
  auto& r = n.infDocRef.New();
  r.nDoc = "123";
  r.serie = "1";
  r.dEmi = DateTime::fromCivil(2024, 5, 30);
  r.vDoc = tc::moeda(100);
  n.infDocRef.New().chBPe = tc::chaveValida(57, 83);  // a bus ticket, without a number
  auto& s = n.seg.New();
  s.respSeg = TpcteRspSeg::rsEmitenteCTe;
  s.xSeg = "SEGURADORA SA";
  s.nApol = "AP-1";
  n.rodoOS.TAF = "123456789012";
  n.rodoOS.veic.placa = "XYZ9A87";
  n.rodoOS.veic.RENAVAM = "12345678901";
  // The vehicle has SP and its owner MG below, so reading one in place of the other is noticed.
  n.rodoOS.veic.UF = "SP";
  n.rodoOS.veic.prop.CNPJCPF = "11444777000161";
  n.rodoOS.veic.prop.TAF = "210987654321";
  n.rodoOS.veic.prop.xNome = "PROPRIETARIO LTDA";
  n.rodoOS.veic.prop.IE = "111222333444";
  n.rodoOS.veic.prop.UF = "MG";
  n.rodoOS.veic.prop.tpProp = TtpProp::tpTACIndependente;
  n.rodoOS.infFretamento.tpFretamento = TtpFretamento::tfEventual;
  n.rodoOS.infFretamento.dhViagem = DateTime::fromCivil(2024, 6, 2, 7, 30, 0);
  auto& g = n.infGTVe.New();
  // The first argument follows the model of the document referred to: 64 as in gtve(), and 67 for
  // the cancelled CT-e OS further down.
  g.chCTe = tc::chaveValida(64, 80);
  auto& k = g.Comp.New();
  k.tpComp = TtpComp::tcMalote;
  k.vComp = tc::moeda(100);
  k.xComp = "MALOTE";
  n.refCTeCanc = tc::chaveValida(67, 81);
  // The billing data of the fixture is saved into the new group before the next line overwrites
  // the old one; the other way round it would be lost, and [cobr] and [dup001] with it.
  n.cobr = c.infCTeNorm.cobr;
  c.infCTeNorm = n;
}

// The CT-e OS of data/ini/os_small.ini.
TCTe smallOS() {
  // Starts from an empty document, not from the shared fixture, so that a change in the fixture
  // cannot disturb the hand-written text. A value changed here that the writer puts out has to be
  // changed in the data file too.
  TCTe c;
  c.infCTe.Id = "CTe" + tc::chaveValida(57, 20);
  c.infCTe.versao = 4.00;
  TIde& i = c.ide;
  i.cUF = 35;
  i.cCT = 2;
  i.CFOP = 5357;
  i.natOp = "TRANSPORTE DE PESSOAS";
  i.modelo = 67;
  i.serie = 1;
  i.nCT = 20;
  i.dhEmi = DateTime::fromCivil(2024, 1, 5, 10, 30, 0);
  i.tpImp = TZAZiTipoImpressao::tiRetrato;
  i.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  i.procEmi = TZAZiProcessoEmissao::peAplicativoContribuinte;
  i.verProc = "V1";
  i.cMunEnv = i.cMunIni = 3550308;
  i.xMunEnv = i.xMunIni = "SAO PAULO";
  i.UFEnv = i.UFIni = "SP";
  i.cMunFim = 3106200;
  i.xMunFim = "BELO HORIZONTE";
  i.UFFim = "MG";
  i.tpServ = TpcteTipoServico::tsTranspPessoas;
  i.infPercurso.New().UFPer = "MG";
  c.Compl.xCaracAd = "FRETAMENTO";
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
  c.toma.indIEToma = TindIEDest::inNaoContribuinte;
  c.toma.CNPJCPF = "11222333000181";
  c.toma.xNome = "TOMADOR SA";
  c.toma.email = "toma@exemplo.com.br";
  c.toma.enderToma = {"AV INDUSTRIAL", "1", "", "", 3550308, "SAO PAULO", 1310200, "SP", 1058, "BRASIL"};
  // The amounts hang together: on 2500, ICMS at 12% is 300, PIS of 16.25 is 0.65% and COFINS of 75
  // is 3%.
  c.vPrest.vTPrest = c.vPrest.vRec = tc::moeda(2500);
  auto& k = c.vPrest.Comp.New();
  k.xNome = "FRETAMENTO";
  k.vComp = tc::moeda(2500);
  TICMS& icms = c.imp.ICMS;
  // One assignment sets both the situation and the CST inside its group, so that the two agree.
  icms.SituTrib = icms.ICMS00.CST = TCSTIcms::cst00;
  icms.ICMS00.vBC = tc::moeda(2500);
  icms.ICMS00.pICMS = tc::moeda(12);
  icms.ICMS00.vICMS = tc::moeda(300);
  c.imp.infTribFed.vPIS = tc::moeda(16.25);
  c.imp.infTribFed.vCOFINS = tc::moeda(75);
  TInfCTeNorm& n = c.infCTeNorm;
  n.infServico.xDescServ = "TRANSPORTE DE PASSAGEIROS";
  auto& s = n.seg.New();
  s.respSeg = TpcteRspSeg::rsEmitenteCTe;
  s.xSeg = "SEGURADORA SA";
  s.nApol = "AP-1";
  n.rodoOS.TAF = "123456789012";
  n.rodoOS.veic.placa = "XYZ9A87";
  n.rodoOS.veic.RENAVAM = "12345678901";
  n.rodoOS.veic.UF = "SP";
  TPropOS& p = n.rodoOS.veic.prop;
  p.CNPJCPF = "11444777000161";
  p.TAF = "210987654321";
  p.xNome = "PROPRIETARIO LTDA";
  p.UF = "MG";
  p.tpProp = TtpProp::tpTACIndependente;
  n.rodoOS.infFretamento.tpFretamento = TtpFretamento::tfEventual;
  n.rodoOS.infFretamento.dhViagem = DateTime::fromCivil(2024, 1, 6, 7, 30, 0);
  c.infRespTec.CNPJ = "12345678000195";
  c.infRespTec.xContato = "SUPORTE";
  return c;
}

// A CT-e OS against its hand-written text, both ways.
TEST(CTeIniKinds, GoldenOS) {
  // Opened as binary because the writer ends lines with CR LF; text mode would turn them into a
  // bare LF on Windows and the comparison would fail.
  std::ifstream in(std::string(ORVANE_CTE_TEST_DATA) + "/ini/os_small.ini", std::ios::binary);
  std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that cannot be opened also gives an empty string. Stopping here reports that plainly
  // instead of as a long text difference.
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(ini(smallOS()), want);
  TCTe back = read(want);
  back.infCTe.Id = smallOS().infCTe.Id;
  EXPECT_EQ(ini(back), want);
}

// Every mode of a normal CT-e, each written in its own sections only, with the
// protocol, and back.
TEST(CTeIniKinds, ModesRoundTrip) {
  struct Case {
    TModal modal;
    // For every mode but road, the second name has to be the mode's own section: the loop below
    // uses order[1] to tell it from the foreign ones.
    std::vector<std::string> order;
  } cases[] = {
      {TModal::mdRodoviario, {"infCTe", "ide", "toma3", "toma4", "compl", "emit", "rem", "vPrest", "Imp", "ICMS00",
                              "ICMSUFFim", "infTribFed", "IBSCBS", "gIBSCBS", "gIBSUF", "gIBSMun", "gCBS",
                              "pgtoVinc01", "Comp001", "infCarga", "infQ001", "infNFe001", "infUnidCarga001001",
                              "infNFe002", "emiDocAnt001", "idDocAntPap001001", "idDocAntEle001001", "Rodo", "occ001",
                              "veicNovos001", "cobr", "dup001", "infGlobalizado", "autXML01", "infRespTec",
                              "infCTeSupl", "procCTe"}},
      {TModal::mdAereo, {"emiDocAnt001", "aereo", "peri001", "infTotAP001", "peri002", "infTotAP002", "veicNovos001"}},
      {TModal::mdAquaviario, {"emiDocAnt001", "aquav", "balsa001", "balsa002", "detCont001", "detContLacre001001",
                              "detContLacre001002", "detContInfNF001001", "detContInfNFe001001", "detCont002",
                              "detContInfNFe002001", "veicNovos001"}},
      {TModal::mdFerroviario, {"emiDocAnt001", "ferrov", "ferroEnv001", "veicNovos001"}},
      {TModal::mdDutoviario, {"emiDocAnt001", "duto", "veicNovos001"}},
      {TModal::mdMultimodal, {"emiDocAnt001", "multimodal", "veicNovos001"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.modal));
    TCTe c = normal(k.modal);
    std::string text = roundTrip(c);
    inOrder(text, k.order);
    auto names = sections(text);
    // No other mode's section may appear, not even an empty one. The road case is left out of this
    // check; its second name is "ide", not a mode.
    for (const char* other : {"Rodo", "aereo", "aquav", "ferrov", "duto", "multimodal"})
      if (std::string(other) != k.order[1] && k.modal != TModal::mdRodoviario) {
        EXPECT_EQ(std::count(names.begin(), names.end(), other), 0) << other;
      }
  }
  // The values that tell the forms apart.
  std::string air = ini(normal(TModal::mdAereo));
  // Keys and sections count from 1 while Items counts from 0, so cInfManu002 is Items(1) of the
  // list filled in aereo().
  EXPECT_EQ(key(air, "aereo", "cInfManu002"), "02");
  EXPECT_EQ(key(air, "aereo", "cInfManu003"), "10");
  EXPECT_EQ(key(air, "infTotAP002", "uniAP"), "1");
  TCTe a = read(air);
  ASSERT_EQ(a.infCTeNorm.aereo.peri.Count(), 2u);
  EXPECT_EQ(a.infCTeNorm.aereo.peri.Items(1).qTotProd, "35,5");
  EXPECT_EQ(a.infCTeNorm.aereo.natCarga.cinfManu.Items(2).nInfManu, TpInfManu::imPI965);
  std::string rail = ini(normal(TModal::mdFerroviario));
  EXPECT_EQ(key(rail, "ferrov", "chCTeFerroOrigem"), tc::chaveValida(57, 41));
  EXPECT_EQ(read(rail).infCTeNorm.ferrov.trafMut.vFrete, tc::moeda(900));
  TCTe water = read(ini(normal(TModal::mdAquaviario)));
  ASSERT_EQ(water.infCTeNorm.aquav.detCont.Count(), 2u);
  EXPECT_EQ(water.infCTeNorm.aquav.detCont.Items(0).Lacre.Items(1).nLacre, "L1B");
  EXPECT_EQ(water.infCTeNorm.aquav.detCont.Items(1).infDoc.infNFe.Items(0).chave, tc::chaveValida(55, 71));
  TCTe multi = read(ini(normal(TModal::mdMultimodal)));
  EXPECT_EQ(multi.infCTeNorm.multimodal.COTM, "COTM-0001");
  EXPECT_EQ(multi.infCTeNorm.multimodal.indNegociavel, TpcnindNegociavel::inNegociavel);
  // Rail keys read alike whatever the reader's layout version.
  EXPECT_EQ(read(rail, TVersaoCTe::ve200).infCTeNorm.ferrov.trafMut.chCTeFerroOrigem, tc::chaveValida(57, 41));
  TCTe p = read(ini(normal(TModal::mdRodoviario)));
  EXPECT_EQ(p.procCTe.dhRecbto, DateTime::fromCivil(2024, 5, 31, 14, 6, 12));
  EXPECT_EQ(p.procCTe.cStat, 100);
  EXPECT_EQ(p.procCTe.tpAmb, TZAZiTipoAmbiente::taHomologacao);
  // This transaction id and the CBS amount below come from the shared road fixture, not from this
  // file, and have to follow it when it changes.
  EXPECT_EQ(p.pgtoVinc.pgto.Items(0).idTransacao, "TX-0001");
  EXPECT_DOUBLE_EQ(p.imp.IBSCBS.gIBSCBS.gCBS.vCBS, 13.5);
}

// The other kinds, each in the order of its own sequence, and back.
TEST(CTeIniKinds, KindsRoundTrip) {
  struct Case {
    const char* name;
    std::function<void(TCTe&)> fill;
    std::vector<std::string> order;
    // Sections that must not appear. Names are compared whole, so the simplified form can forbid
    // "Comp001" and still require "Comp001001".
    std::vector<std::string> absent;
  } cases[] = {
      {"complemento", complemento,
       {"infCTe", "ide", "toma3", "toma4", "compl", "emit", "vPrest", "Imp", "pgtoVinc01", "Comp001", "infCteComp01",
        "infCteComp02", "autXML01", "infRespTec", "infCTeSupl"},
       {"infCarga", "Rodo"}},
      {"anulacao", anulacao,
       {"infCTe", "ide", "toma3", "compl", "emit", "vPrest", "Imp", "Comp001", "autXML01", "infRespTec", "infCTeSupl",
        "infCteAnu"},
       {"infCarga"}},
      {"substituto", substituto,
       {"infCTe", "ide", "toma3", "Comp001", "infCarga", "Rodo", "veicNovos001", "cobr", "dup001", "infCTeSub",
        "tomaICMS", "infGlobalizado", "autXML01"},
       {}},
      {"simplificado", simplificado,
       {"infCTe", "ide", "toma3", "compl", "emit", "toma", "infCarga", "infQ001", "det001", "Comp001001",
        "infDocAnt001001", "infNFeTranspParcial001001001", "infNFeTranspParcial001001002", "det002", "Comp002001",
        "infNFe002001", "infUnidTransp002001001", "lacUnidTransp002001001001", "Rodo", "aereo", "aquav", "cobr",
        "Imp", "ICMS00", "IBSCBS", "pgtoVinc01", "total", "autXML01", "infRespTec", "infCTeSupl"},
       {"toma4", "rem", "vPrest", "Comp001"}},
      {"gtve", gtve,
       {"infCTe", "ide", "compl", "emit", "rem", "Dest", "origem", "destino", "detGTV", "infEspecie001",
        "infEspecie002", "infVeiculo001", "autXML01", "infRespTec", "infCTeSupl"},
       {"toma3", "vPrest", "Imp"}},
      {"os", os,
       {"infCTe", "ide", "infPercurso001", "compl", "emit", "toma", "vPrest", "Comp001", "Imp", "infTribFed",
        "IBSCBS", "pgtoVinc01", "infCTeNorm", "infServico", "infDocRef001", "seg001", "RodoOS", "veic001", "prop001",
        "infFretamento", "infCteSub", "cobr", "dup001", "infGTVe001", "infGTVeComp001001", "autXML01", "infRespTec",
        "infCTeSupl"},
       {"toma3", "toma4", "rem"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TCTe c;
    k.fill(c);
    std::string text = roundTrip(c);
    inOrder(text, k.order);
    auto names = sections(text);
    for (const auto& a : k.absent) EXPECT_EQ(std::count(names.begin(), names.end(), a), 0) << a;
  }
  // What the sequences carry that the layout tables left to one side.
  TCTe s;
  simplificado(s);
  std::string simp = ini(s);
  EXPECT_EQ(key(simp, "toma", "indIEToma"), "9");
  EXPECT_EQ(key(simp, "toma", "email"), "toma@exemplo.com.br");
  EXPECT_EQ(key(simp, "ide", "cMunIni"), "<no key>");
  TCTe sb = read(simp);
  // The count is asserted, not merely expected, where entries are then taken by index: on a short
  // list the test stops before reaching past its end.
  ASSERT_EQ(sb.det.Items(0).infdocAnt.Items(0).infNFeTranspParcial.Count(), 2u);
  EXPECT_EQ(sb.toma.Toma, TpcteTomador::tmOutros);
  TCTe o;
  os(o);
  std::string ostext = ini(o);
  // The owner's fields are written under names of their own, propUF and ProptpProp; ReaderEdges
  // shows that the plain UF and tpProp are read as well.
  EXPECT_EQ(key(ostext, "prop001", "propUF"), "MG");
  EXPECT_EQ(key(ostext, "prop001", "ProptpProp"), "1");
  EXPECT_EQ(key(ostext, "infFretamento", "dhViagem"), "02/06/2024 07:30:00");
  EXPECT_EQ(key(ostext, "infTribFed", "vPIS"), "9,75");
  TCTe ob = read(ostext);
  EXPECT_EQ(ob.infCTeNorm.seg.Items(0).xSeg, "SEGURADORA SA");
  // The second reference has a bus ticket key and no number. It still has to be counted as an
  // entry.
  ASSERT_EQ(ob.infCTeNorm.infDocRef.Count(), 2u);
  EXPECT_EQ(ob.infCTeNorm.infDocRef.Items(1).chBPe, tc::chaveValida(57, 83));
  EXPECT_EQ(ob.infCTeNorm.rodoOS.veic.prop.UF, "MG");
  TCTe g;
  gtve(g);
  std::string gt = ini(g);
  EXPECT_EQ(key(gt, "detGTV", "qCarga"), "1,2346");
  EXPECT_EQ(key(gt, "infEspecie002", "vEspecie"), "1000,5679");
  EXPECT_EQ(key(gt, "ide", "dhSaidaOrig"), "31/05/2024 15:00:00");
  TCTe an;
  anulacao(an);
  EXPECT_EQ(read(ini(an)).infCteAnu.chCTe, tc::chaveValida(57, 66));
  TCTe cp;
  complemento(cp);
  TCTe cb = read(ini(cp));
  EXPECT_EQ(cb.infCteComp.chave, tc::chaveValida(57, 60));
  ASSERT_EQ(cb.infCteComp10.Count(), 2u);
  EXPECT_EQ(cb.infCteComp10.Items(0).chCTe, tc::chaveValida(57, 61));
}

// Older names and forms still read; strict codes of these sections name their type.
TEST(CTeIniKinds, ReaderEdges) {
  // Smallest start of a text for model 57. It ends with a line end, so each case can append its
  // sections directly.
  const std::string head = "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=57\r\ntpCTe=0\r\n";
  // Previous documents under the older section names, in two groups.
  TCTe d = read(head +
                "[DocAnt001]\r\nxNome=ANTERIOR\r\n[idDocAnt001001]\r\nnDoc=1\r\ntpDoc=08\r\n[idDocAnt001002]\r\nnDoc=2\r\n"
                "[idDocAntEle001001]\r\nchCTe=K1\r\n");
  ASSERT_EQ(d.infCTeNorm.docAnt.emiDocAnt.Count(), 1u);
  const auto& emi = d.infCTeNorm.docAnt.emiDocAnt.Items(0);
  // The two paper documents gather in the first group and the electronic one gets a second group
  // of its own, although the text numbers them all under the same issuer.
  ASSERT_EQ(emi.idDocAnt.Count(), 2u);
  EXPECT_EQ(emi.idDocAnt.Items(0).idDocAntPap.Count(), 2u);
  EXPECT_EQ(emi.idDocAnt.Items(0).idDocAntPap.Items(0).tpDoc, TpcteTipoDocumentoAnterior::daDTA);
  EXPECT_EQ(emi.idDocAnt.Items(1).idDocAntEle.Items(0).chCTe, "K1");
  // One-digit manifest codes of the first layout; the dangerous good's total in peri.
  TCTe a = read(head + "[aereo]\r\nCL=G\r\ncInfManu001=2\r\ncInfManu002=01\r\ncInfManu003=FIM\r\n"
                       "[peri001]\r\nnONU=1203\r\nqTotProd=5\r\n");
  // Three keys but two entries: "FIM" adds none. A plain "2" is read like "02".
  ASSERT_EQ(a.infCTeNorm.aereo.natCarga.cinfManu.Count(), 2u);
  EXPECT_EQ(a.infCTeNorm.aereo.natCarga.cinfManu.Items(0).nInfManu, TpInfManu::imAPCDEA);
  EXPECT_EQ(a.infCTeNorm.aereo.peri.Items(0).qTotProd, "5");
  // tomaICMS's refCteAnu is the substitution's in older texts.
  TCTe s = read(head + "[infCteSub]\r\nchCte=K\r\n[tomaICMS]\r\nrefCteAnu=A\r\n");
  // The value lands in two places, the substitution and its tomaNaoICMS. Without an [infCteSub]
  // section, as in the last check, the substitution's field stays empty.
  EXPECT_EQ(s.infCTeNorm.infCteSub.refCteAnu, "A");
  EXPECT_EQ(s.infCTeNorm.infCteSub.tomaNaoICMS.refCteAnu, "A");
  EXPECT_EQ(read(head + "[tomaICMS]\r\nrefCteAnu=A\r\n").infCTeNorm.infCteSub.refCteAnu, "");
  // CT-e OS: insurance under "infSeg", a bus ticket alone, the owner's older keys.
  const std::string os = "[infCTe]\r\nversao=4.00\r\n[ide]\r\nmod=67\r\ntpCTe=0\r\n";
  TCTe o = read(os + "[infSeg001]\r\nrespSeg=4\r\nxSeg=S\r\n[infDocRef001]\r\nchBPe=B1\r\n[infDocRef002]\r\nnDoc=\r\n"
                     "[RodoOS]\r\nTAF=1\r\n[veic001]\r\nplaca=P1\r\nUF=SP\r\n[prop001]\r\nUF=RJ\r\ntpProp=2\r\n");
  ASSERT_EQ(o.infCTeNorm.seg.Count(), 1u);
  EXPECT_EQ(o.infCTeNorm.seg.Items(0).respSeg, TpcteRspSeg::rsEmitenteCTe);
  // Of the two references the one with a ticket key counts; the other, with an empty number and no
  // key, is dropped.
  ASSERT_EQ(o.infCTeNorm.infDocRef.Count(), 1u);
  EXPECT_EQ(o.infCTeNorm.infDocRef.Items(0).chBPe, "B1");
  EXPECT_EQ(o.infCTeNorm.rodoOS.veic.prop.UF, "RJ");
  EXPECT_EQ(o.infCTeNorm.rodoOS.veic.prop.tpProp, TtpProp::tpOutros);
  // A time of receipt or a payment number that is not one refuses the text, naming the key.
  struct Ruim {
    const char* text;
    const char* message;
  } ruins[] = {{"[procCTe]\r\ncStat=100\r\ndhRecbto=ontem\r\n",
                "Conteúdo inválido para data e hora em [procCTe] dhRecbto: \"ontem\""},
               {"[pgtoVinc01]\r\nnPag=x\r\n", "Conteúdo inválido para um valor inteiro em [pgtoVinc01] nPag: \"x\""}};
  // Each text has to throw. ADD_FAILURE records the case where the reader accepts it, and the loop
  // then goes on with the next text.
  for (const auto& r : ruins) {
    try {
      read(head + r.text);
      ADD_FAILURE() << r.text;
    } catch (const EZAZiException& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  struct Strict {
    // Holds the full text, because some cases start from the model 57 head and others from the
    // model 67 one.
    std::string text;
    // The complete message, blanks included. A key that is absent is reported like an empty value,
    // hence the two spaces before "em" for tpNav and ProptpProp.
    const char* message;
  } strict[] = {
      {head + "[aquav]\r\nxNavio=N\r\n", "Valor string inválido para TTipoNavegacao:  em [aquav] tpNav"},
      {head + "[duto]\r\ndIni=01/06/2024\r\nclassDuto=7\r\n", "Valor string inválido para TclassDuto: 7 em [duto] classDuto"},
      {head + "[IBSCBS]\r\nCST=999\r\n", "Valor string inválido para TCSTIBSCBS: 999 em [IBSCBS] CST"},
      {head + "[IBSCBS]\r\nCST=000\r\nindDoacao=X\r\n", "Valor string inválido para TIndicadorEx: X em [IBSCBS] indDoacao"},
      {head + "[infCteSub]\r\nchCte=K\r\nindAlteraToma=2\r\n", "Valor string inválido para TIndicador: 2 em [infCteSub] indAlteraToma"},
      {os + "[RodoOS]\r\nTAF=1\r\n[veic001]\r\nplaca=P\r\n", "Valor string inválido para TtpProp:  em [veic001] ProptpProp"},
      // One vehicle: a second would take the first one's place without a word.
      {os + "[RodoOS]\r\nTAF=1\r\n[veic001]\r\nplaca=P1\r\ntpProp=2\r\n[veic002]\r\nplaca=P2\r\ntpProp=2\r\n",
       "Seção [veic002] a mais: o CT-e OS leva um só veículo."},
  };
  // The refused text leaves the document it was read into as it was.
  for (const auto& k : strict) {
    // Starts from a filled document and uses the reader directly: read() makes its own document,
    // which would be gone after the exception.
    TCTe c = normal(TModal::mdRodoviario);
    const std::string antes = ini(c);
    TCTeIniReader r(c);
    r.VersaoDF = TVersaoCTe::ve400;
    try {
      r.LerIni(k.text);
      ADD_FAILURE() << k.text;
    } catch (const EZAZiException& e) {
      EXPECT_STREQ(e.what(), k.message);
    }
    // Checked after the exception, so a reader that had already stored some sections before
    // meeting the bad value would fail here.
    EXPECT_EQ(ini(c), antes) << k.text;
  }
  // A wagon number that is no integer is a conversion error.
  EXPECT_THROW(read(head + "[ferrov]\r\ntpTraf=0\r\n[detVag001]\r\nnVag=A\r\n"), std::exception);
}

// Lists the layout cannot hold are refused, naming the group, and nothing is written.
TEST(CTeIniKinds, Refusals) {
  struct Case {
    // Enlarges one list of a valid road document past what the section names can number.
    std::function<void(TCTe&)> grow;
    // Name expected in the message. The sections pgtoVinc01 and infCteComp01 have two digits, so
    // 100 entries is the first size that no longer fits.
    const char* group;
  } cases[] = {
      {[](TCTe& c) {
         // Adds a second group to an issuer that the fixture already has. The reader can produce
         // two groups from older texts, as ReaderEdges shows, but the writer refuses them.
         auto& emi = c.infCTeNorm.docAnt.emiDocAnt.Items(0);
         emi.idDocAnt.New().idDocAntPap.New().nDoc = "2";
       },
       "emiDocAnt001"},
      {[](TCTe& c) {
         while (c.pgtoVinc.pgto.Count() < 100) c.pgtoVinc.pgto.New().nPag = 1;
       },
       "pgtoVinc"},
      {[](TCTe& c) {
         // The list of complemented keys belongs to the complement's sequence, so the kind has to
         // be changed for the writer to reach it.
         c.ide.tpCTe = TpcteTipoCTe::tcComplemento;
         while (c.infCteComp10.Count() < 100) c.infCteComp10.New().chCTe = "K";
       },
       "infCteComp"},
  };
  for (const auto& k : cases) {
    TCTe c = normal(TModal::mdRodoviario);
    k.grow(c);
    try {
      ini(c);
      ADD_FAILURE() << k.group;
    } catch (const EZAZiCTeException& e) {
      // The name is matched with "grupo " before it and a colon after it, so a longer group name
      // that merely begins the same does not pass.
      EXPECT_NE(std::string(e.what()).find(std::string("grupo ") + k.group + ":"), std::string::npos) << e.what();
    }
  }
}

}  // namespace inikinds
