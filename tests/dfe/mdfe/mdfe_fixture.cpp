/*
 * Builds complete MDF-e documents in memory, one filler per transport mode, and provides the
 * writing, schema, signing and text search helpers the tests share. A mode filler first calls
 * fillBase, which adds the single unloading municipality, then reaches that municipality through
 * Items(0) to attach its documents. The fillers append to lists and set totals by hand, so they
 * expect a new document and need counts kept in step with what they add. The values are fixed,
 * which lets tests search the written XML for exact text; changing one here can break a
 * replacement made in another test.
 */
#include "tests/dfe/mdfe/mdfe_fixture.h"

#include "platform/dfe/checks.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testmdfe {

namespace pd = orvane::platform::dfe;
using orvane::core::DateTime;

// The number n feeds both the document number and the numeric code, so different n give different
// keys: n = 501 gives code 10003507. The result depends on nothing else, so a test can call it
// again with the same arguments to get the key it expects. State 35 and March 2026 agree with cUF
// and dhEmi in fillBase.
std::string chaveValida(int modelo, int n) {
  return pd::montarChaveAcesso(35, 26, 3, "12345678000195", modelo, 1, n, 1, 10000000 + n * 7);
}

// Must run before the mode-specific part of a filler, because it creates infMunDescarga item 0. A
// second call on the same document would add another loading municipality, seal and authorised
// reader instead of replacing the first.
void fillBase(TMDFe& m, TModalMDFe modal, double versao) {
  m.infMDFe.versao = versao;
  TIde& i = m.Ide;
  i.cUF = 35;
  i.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  i.tpEmit = TTpEmitenteMDFe::teTransportadora;
  i.modelo = "58";
  i.serie = 1;
  // The reader tests look for this number as the literal <nMDF>123</nMDF>.
  i.nMDF = 123;
  i.cMDF = 12345670;
  i.modal = modal;
  i.dhEmi = DateTime::fromCivil(2026, 3, 5, 8, 7, 6);
  i.tpEmis = TZAZiTipoEmissao::teNormal;
  i.procEmi = TZAZiProcessoEmissao::peAplicativoContribuinte;
  i.verProc = "Orvane 1.0";
  i.UFIni = "SP";
  i.UFFim = "RJ";
  auto& mc = i.infMunCarrega.New();
  mc.cMunCarrega = 3550308;
  mc.xMunCarrega = "SAO PAULO";
  i.dhIniViagem = DateTime::fromCivil(2026, 3, 5, 9, 0, 0);

  Temit& e = m.emit;
  e.CNPJCPF = "12345678000195";
  e.IE = "111.222.333.444";
  e.xNome = "TRANSPORTES TESTE LTDA";
  e.xFant = "TESTE";
  e.enderEmit.xLgr = "RUA DAS FLORES";
  e.enderEmit.nro = "100";
  e.enderEmit.xBairro = "CENTRO";
  e.enderEmit.cMun = 3550308;
  e.enderEmit.xMun = "SAO PAULO";
  // The postal code is held as an integer, so the leading zero of 01001000 is lost here and comes
  // back when the writer pads to eight digits.
  e.enderEmit.CEP = 1001000;
  e.enderEmit.UF = "SP";
  e.enderEmit.fone = "(11) 3333-4444";
  e.enderEmit.email = "fiscal@teste.com.br";

  // The municipality is left without documents; the mode fillers add the kinds their mode carries.
  auto& md = m.infDoc.infMunDescarga.New();
  md.cMunDescarga = 3304557;
  md.xMunDescarga = "RIO DE JANEIRO";

  m.tot.vCarga = 15000.5;
  m.tot.cUnid = TUnidMed::uKG;
  m.tot.qCarga = 1250.75;
  m.lacres.New().nLacre = "L-0001";
  m.autXML.New().CNPJCPF = "11222333000181";
  m.infAdic.infCpl = "CARGA FRAGIL";
  m.infRespTec.CNPJ = "11444777000161";
  m.infRespTec.xContato = "SUPORTE ORVANE";
  m.infRespTec.email = "suporte@orvane.com.br";
  m.infRespTec.fone = "1133334444";
}

namespace {

// Nests one cargo unit inside one transport unit, with a seal at both levels, so a round trip
// covers the whole depth. It takes the bare list because CT-e and carried MDF-e items both hold
// one.
void unidade(TinfUnidTranspCTeCollection& l) {
  auto& u = l.New();
  u.tpUnidTransp = TUnidTransp::utRodoReboque;
  u.idUnidTransp = "DEF4G56";
  u.lacUnidTransp.New().nLacre = "LT-77";
  auto& c = u.infUnidCarga.New();
  c.tpUnidCarga = TUnidCarga::ucContainer;
  c.idUnidCarga = "MSCU1234565";
  c.lacUnidCarga.New().nLacre = "LC-88";
  c.qtdRat = 1;
  u.qtdRat = 1;
}

void perigo(TPeriCTeCollection& l) {
  auto& p = l.New();
  p.nONU = "1203";
  p.xNomeAE = "GASOLINA";
  p.xClaRisco = "3";
  p.grEmb = "II";
  p.qTotProd = "1000 L";
  p.qVolTipo = "5 TAMBORES";
}

// Also fills the predominant product, which the mode fillers need along with the insurance.
void seguro(TMDFe& m) {
  auto& s = m.seg.New();
  s.respSeg = TRspSegMDFe::rsTomadorServico;
  s.CNPJCPF = "11222333000181";
  s.xSeg = "SEGURADORA TESTE";
  s.CNPJ = "11444777000161";
  s.nApol = "AP-123";
  s.aver.New().nAver = "AV-0001";
  m.prodPred.tpCarga = TCarga::tcCargaGeral;
  m.prodPred.xProd = "PECAS AUTOMOTIVAS";
  m.prodPred.NCM = "87089990";
  // The two places use the two ways of locating: loading by postal code, unloading by coordinates.
  m.prodPred.infLocalCarrega.CEP = 1001000;
  m.prodPred.infLocalDescarrega.latitude = -22.906847;
  m.prodPred.infLocalDescarrega.longitude = -43.172897;
}

}  // namespace

void fillRodo(TMDFe& m, double versao) {
  fillBase(m, TModalMDFe::moRodoviario, versao);
  m.Ide.tpTransp = TTransportadorMDFe::ttETC;
  m.Ide.infPercurso.New().UFPer = "MG";
  Trodo& r = m.rodo;
  // Registration and CIOT are held both directly on rodo and inside infANTT with equal values;
  // change them together.
  r.RNTRC = "12345678";
  r.CIOT = "123456789012";
  TinfANTT& a = r.infANTT;
  a.RNTRC = "12345678";
  auto& ciot = a.infCIOT.New();
  ciot.CIOT = "123456789012";
  ciot.CNPJCPF = "11144477735";
  auto& d = a.valePed.disp.New();
  d.CNPJForn = "11222333000181";
  d.CNPJPg = "12345678000195";
  d.nCompra = "998877";
  d.vValePed = 85.4;
  d.tpValePed = TtpValePed::tvpTAG;
  a.valePed.categCombVeic = TcategCombVeic::tcVeicCom5Eixos;
  auto& rd = r.valePed.disp.New();
  rd.CNPJForn = "11222333000181";
  rd.CNPJPg = "12345678000195";
  rd.nCompra = "998877";
  auto& ct = a.infContratante.New();
  ct.xNome = "INDUSTRIA CONTRATANTE SA";
  ct.CNPJCPF = "11222333000181";
  ct.infContrato.NroContrato = "CT-2026-01";
  ct.infContrato.vContratoGlobal = 50000;
  auto& p = a.infPag.New();
  p.xNome = "TRANSPORTES TESTE LTDA";
  p.CNPJCPF = "12345678000195";
  auto& comp = p.Comp.New();
  comp.tpComp = TComp::tcFrete;
  comp.vComp = 3200;
  auto& outros = p.Comp.New();
  outros.tpComp = TComp::tcOutros;
  outros.vComp = 100;
  outros.xComp = "CARGA E DESCARGA";
  // The payment adds up: freight 3200 plus other 100 makes the contract's 3300, and taking off the
  // advance of 1000 leaves the single instalment of 2300.
  p.vContrato = 3300;
  p.indAltoDesemp = TIndicador::tiSim;
  p.indPag = TIndPag::ipPrazo;
  p.vAdiant = 1000;
  auto& pr = p.infPrazo.New();
  pr.nParcela = 1;
  pr.dVenc = DateTime::fromCivil(2026, 4, 5);
  pr.vParcela = 2300;
  p.tpAntecip = TtpAntecip::taPermiteAntecipar;
  p.infBanc.codBanco = "001";
  p.infBanc.codAgencia = "1234";

  TveicTracao& t = r.veicTracao;
  t.cInt = "CAV01";
  t.placa = "ABC1D23";
  t.RENAVAM = "123456789";
  // A reader test swaps <tara>8000</tara> for a negative value, so this must stay different from
  // the trailer's 6000.
  t.tara = 8000;
  t.capKG = 25000;
  t.capM3 = 90;
  t.prop.CNPJCPF = "11144477735";
  t.prop.RNTRC = "87654321";
  t.prop.xNome = "JOSE DA SILVA";
  t.prop.IE = "ISENTO";
  t.prop.UF = "SP";
  t.prop.tpProp = TtpProp::tpTACIndependente;
  auto& c = t.condutor.New();
  c.xNome = "JOAO MOTORISTA";
  c.CPF = "11144477735";
  t.tpRod = TTipoRodado::trCavaloMecanico;
  t.tpCar = TTipoCarroceria::tcFechada;
  t.UF = "SP";
  auto& rb = r.veicReboque.New();
  rb.placa = "DEF4G56";
  rb.tara = 6000;
  rb.capKG = 30000;
  rb.tpCar = TTipoCarroceria::tcFechada;
  rb.UF = "SP";
  r.codAgPorto = "AG123";
  r.lacRodo.New().nLacre = "LR-01";

  auto& md = m.infDoc.infMunDescarga.Items(0);
  auto& cte = md.infCTe.New();
  cte.chCTe = chaveValida(57, 501);
  unidade(cte.infUnidTransp);
  perigo(cte.peri);
  auto& paper = md.infCT.New();
  paper.nCT = "4455";
  paper.serie = 1;
  paper.subser = 0;
  paper.dEmi = DateTime::fromCivil(2026, 3, 4);
  paper.vCarga = 1200;
  // Totals are not derived from the lists: one CT-e and one paper CT were added above, hence 1 and
  // 1.
  m.tot.qCTe = 1;
  m.tot.qCT = 1;
  seguro(m);
}

void fillAereo(TMDFe& m) {
  fillBase(m, TModalMDFe::moAereo);
  m.aereo.nac = "PR";
  m.aereo.matr = "GTLA";
  m.aereo.nVoo = "AB1234";
  m.aereo.cAerEmb = "SBGR";
  m.aereo.cAerDes = "SBGL";
  m.aereo.dVoo = DateTime::fromCivil(2026, 3, 5);
  auto& cte = m.infDoc.infMunDescarga.Items(0).infCTe.New();
  cte.chCTe = chaveValida(57, 502);
  // Partial delivery: 4 of 10 volumes.
  cte.infEntregaParcial.qtdTotal = 10;
  cte.infEntregaParcial.qtdParcial = 4;
  cte.indPrestacaoParcial = TIndicadorEx::tieSim;
  cte.infNFePrestParcial.New().chNFe = chaveValida(55, 901);
  m.tot.qCTe = 1;
  seguro(m);
}

void fillAquav(TMDFe& m) {
  fillBase(m, TModalMDFe::moAquaviario);
  // Overrides the carrier type set by fillBase, so it has to come after that call.
  m.Ide.tpEmit = TTpEmitenteMDFe::teTranspCargaPropria;
  Taquav& a = m.aquav;
  a.CNPJAgeNav = "11222333000181";
  a.irin = "PP1234";
  a.tpEmb = "01";
  a.cEmbar = "EMB01";
  a.xEmbar = "NAVIO TESTE";
  a.nViagem = "2026";
  a.cPrtEmb = "BRSSZ";
  a.cPrtDest = "BRRIO";
  a.prtTrans = "PORTO DE ITAGUAI";
  a.tpNav = TTipoNavegacao::tnCabotagem;
  auto& tc = a.infTermCarreg.New();
  tc.cTermCarreg = "T001";
  tc.xTermCarreg = "TERMINAL SANTOS";
  auto& td = a.infTermDescarreg.New();
  td.cTermDescarreg = "T002";
  td.xTermDescarreg = "TERMINAL RIO";
  auto& ec = a.infEmbComb.New();
  ec.cEmbComb = "BAL01";
  ec.xBalsa = "BALSA 1";
  auto& uc = a.infUnidCargaVazia.New();
  uc.idUnidCargaVazia = "MSCU7654321";
  uc.tpUnidCargaVazia = TUnidCarga::ucContainer;
  auto& ut = a.infUnidTranspVazia.New();
  ut.idUnidTranspVazia = "BALSA2";
  ut.tpUnidTranspVazia = TUnidTransp::utRodoReboque;
  a.MMSI = "710000001";
  auto& md = m.infDoc.infMunDescarga.Items(0);
  auto& nfe = md.infNFe.New();
  nfe.chNFe = chaveValida(55, 902);
  perigo(nfe.peri);
  // The paper invoice shows up in the text only under layout 1.00, which a reader test selects by
  // changing versao after this filler.
  auto& nf = md.infNF.New();
  nf.CNPJ = "12345678000195";
  nf.UF = "SP";
  nf.nNF = 777;
  nf.serie = 1;
  nf.dEmi = DateTime::fromCivil(2026, 3, 4);
  nf.vNF = 980.1;
  auto& tr = md.infMDFeTransp.New();
  tr.chMDFe = chaveValida(58, 903);
  unidade(tr.infUnidTransp);
  m.tot.qNFe = 1;
  m.tot.qNF = 1;
  m.tot.qMDFe = 1;
  seguro(m);
}

void fillFerrov(TMDFe& m) {
  fillBase(m, TModalMDFe::moFerroviario);
  Tferrov& f = m.ferrov;
  f.xPref = "A123";
  f.dhTrem = DateTime::fromCivil(2026, 3, 5, 10, 30, 0);
  f.xOri = "SPO";
  f.xDest = "RJO";
  // Has to match the number of passes of the loop below, which makes wagons 1001 and 1002 in
  // sequence 1 and 2.
  f.qVag = 2;
  for (int n = 1; n <= 2; ++n) {
    auto& v = f.vag.New();
    v.pesoBC = 60.5;
    v.pesoR = 58.25;
    v.tpVag = "GDT";
    v.serie = "ABC";
    v.nVag = 1000 + n;
    v.nSeq = n;
    v.TU = 80;
  }
  auto& cte = m.infDoc.infMunDescarga.Items(0).infCTe.New();
  cte.chCTe = chaveValida(57, 504);
  m.tot.qCTe = 1;
  seguro(m);
}

// When a writer is passed, text and alerts come from it and m only builds the unused local one, so
// the caller must have built that writer on the document it means to test.
std::string escrever(TMDFe& m, std::string* alerts, TMDFeXmlWriter* writer) {
  TMDFeXmlWriter own(m);
  TMDFeXmlWriter& w = writer ? *writer : own;
  w.GerarXml();
  if (alerts) *alerts = w.Alertas();
  return w.XmlText();
}

std::string pastaSchemas() { return ORVANE_MDFE_SCHEMA_DIR; }

// Loads the file again at every call; nothing is cached here.
std::shared_ptr<const pd::XmlSchema> schema(const std::string& name) {
  return pd::XmlSchema::load(pastaSchemas() + "/" + name);
}

// Built on the first call and kept until the program ends, so the reference may be held and the
// certificate is opened once.
const pd::XmlSigner& signer() {
  namespace t = orvane::testdfe;
  static pd::XmlSigner s(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(t::testCertificates().issuerP12, t::testCertificates().password)));
  return s;
}

// Matching the character after the name keeps longer names apart: asking for infCT does not find
// <infCTe>.
bool temElemento(const std::string& xml, const std::string& name) {
  return xml.find("<" + name + ">") != std::string::npos || xml.find("<" + name + " ") != std::string::npos ||
         xml.find("<" + name + "/>") != std::string::npos;
}

// The opening mark includes the bracket, so an element written with attributes is not matched.
std::string textoDe(const std::string& xml, const std::string& name) {
  return pd::textBetween(xml, "<" + name + ">", "</" + name + ">");
}

// Counts opening and self-closed tags: for name a, the text <a><ab/></a><a/> gives 2, since <ab
// fails the check on the next character and </a does not start with <a.
int contar(const std::string& xml, const std::string& name) {
  int n = 0;
  for (std::size_t p = 0; (p = xml.find("<" + name, p)) != std::string::npos; ++p) {
    // The null character stands in when the text ends right after the name, which then is not
    // counted.
    char c = p + name.size() + 1 < xml.size() ? xml[p + name.size() + 1] : '\0';
    if (c == '>' || c == ' ' || c == '/') ++n;
  }
  return n;
}

}  // namespace orvane::testmdfe
