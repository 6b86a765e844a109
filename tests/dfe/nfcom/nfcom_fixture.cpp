/*
 * Builds the sample documents, access keys, schemas and signer that the NFCom tests share. The
 * fill functions work in layers: fillBase is the common part, fillResidencial and fillEmpresarial
 * add recipient, items and totals, and the others start from one of those and overwrite. They
 * expect a new document, since items are appended. Apart from an item's vProd, amounts are
 * literals, so a changed item must be carried into the totals by hand. escrever then turns the
 * document into XML, and the last helpers search that text.
 */
#include "tests/dfe/nfcom/nfcom_fixture.h"

#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testnfcom {

namespace pd = orvane::platform::dfe;
using orvane::core::DateTime;

// Distinct n give distinct keys with a common issuer, month and series. The last argument is
// 1000861 for n = 123 and keeps seven digits up to n = 1285714.
std::string chaveValida(int n) {
  return pd::montarChaveAcesso(35, 25, 3, "12345678000195", 62, 1, n, 1, 1000000 + n * 7);
}

namespace {

// The CEP is a number, so the leading zero of 01001000 is not held here.
void endereco(TEndereco& a) {
  a.xLgr = "RUA DAS FLORES";
  a.nro = "100";
  a.xBairro = "CENTRO";
  a.cMun = 3550308;
  a.xMun = "SAO PAULO";
  a.CEP = 1001000;
  a.UF = "SP";
  a.fone = "(11) 3333-4444";
  a.email = "fiscal@teste.com.br";
}

TDetCollectionItem& item(TNFCom& n, double vItem, double q) {
  TDetCollectionItem& d = n.Det.New();
  d.nItem = static_cast<int>(n.Det.Count());
  TProd& p = d.Prod;
  p.cProd = "PLANO" + std::to_string(d.nItem);
  p.xProd = "PLANO DE INTERNET 300 MEGA";
  p.cClass = "0400401";
  p.CFOP = 5307;
  p.uMed = TuMed::umUN;
  p.qFaturada = q;
  p.vItem = vItem;
  p.vProd = vItem * q;
  p.indDevolucao = TIndicador::tiNao;
  d.Imposto.indSemCST = TIndicador::tiNao;
  d.Imposto.ICMS.indSN = TIndicador::tiNao;
  d.gProcRef.indDevolucao = TIndicador::tiNao;
  return d;
}

}  // namespace

// Not a complete invoice: recipient, items, totals and billing are left to the callers.
void fillBase(TNFCom& n) {
  n.infNFCom.Versao = 1.00;
  TIde& i = n.Ide;
  i.cUF = 35;
  i.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  i.modelo = 62;
  i.serie = 1;
  i.nNF = 123;
  i.cNF = 1234567;
  i.dhEmi = DateTime::fromCivil(2025, 3, 1, 10, 0, 0);
  i.tpEmis = TZAZiTipoEmissao::teNormal;
  i.cMunFG = 3550308;
  i.finNFCom = TFinalidadeNFCom::fnNormal;
  i.tpFat = TTipoFaturamento::tfNormal;
  i.verProc = "Orvane 1.0";
  i.indPrePago = TIndicador::tiNao;
  i.indCessaoMeiosRede = TIndicador::tiNao;
  i.indNotaEntrada = TIndicador::tiNao;

  TEmit& e = n.Emit;
  e.CNPJ = "12345678000195";
  e.IE = "111.222.333.444";
  e.CRT = TCRT::crtRegimeNormal;
  e.xNome = "TELECOM TESTE LTDA";
  e.xFant = "TESTE NET";
  endereco(e.EnderEmit);

  Tassinante& a = n.assinante;
  a.iCodAssinante = "ASS0001";
  a.tpAssinante = TtpAssinante::taComercial;
  a.tpServUtil = TtpServUtil::suAcessoInternet;
  a.nContrato = "CT-2024-77";
  a.dContratoIni = DateTime::fromCivil(2024, 1, 15);
  a.NroTermPrinc = "11987654321";
  a.cUFPrinc = 35;

  n.autXML.New().CNPJCPF = "11222333000181";
  n.infAdic.infCpl = "OBRIGADO POR SER NOSSO CLIENTE";
  n.infRespTec.CNPJ = "11444777000161";
  n.infRespTec.xContato = "SUPORTE ORVANE";
  n.infRespTec.email = "suporte@orvane.com.br";
  n.infRespTec.fone = "1133334444";
}

void fillResidencial(TNFCom& n) {
  fillBase(n);
  n.assinante.tpAssinante = TtpAssinante::taResidencial;
  TDest& d = n.Dest;
  d.xNome = "MARIA DA SILVA";
  d.CNPJCPF = "111.444.777-35";
  d.indIEDest = TindIEDest::inNaoContribuinte;
  endereco(d.EnderDest);
  d.EnderDest.xLgr = "AV PAULISTA";
  d.EnderDest.nro = "7";
  d.EnderDest.cPais = 1058;
  d.EnderDest.xPais = "BRASIL";
  n.assinante.TermAdic.New() = {"11912345678", 35};

  TDetCollectionItem& it = item(n, 99.9, 1);
  TImposto& t = it.Imposto;
  t.ICMS.CST = TCSTIcms::cst00;
  // Each amount is 99.90 times its rate, rounded to cents: 25% is 24.975 and becomes 24.98, 2% is
  // 1.998 and becomes 2.
  t.ICMS.vBC = 99.9;
  t.ICMS.pICMS = 25;
  t.ICMS.vICMS = 24.98;
  t.ICMS.pFCP = 2;
  t.ICMS.vFCP = 2;
  t.PIS = {TCSTPis::pis01, 99.9, 0.65, 0.65};
  t.COFINS = {TCSTCofins::cof01, 99.9, 3, 3};
  t.FUST = {99.9, 1, 1};
  it.infAdProd = "MENSALIDADE MARCO";

  TTotal& tot = n.Total;
  tot.vProd = 99.9;
  tot.vBC = 99.9;
  tot.vICMS = 24.98;
  tot.vFCP = 2;
  tot.vPIS = 0.65;
  tot.vCOFINS = 3;
  tot.vFUST = 1;
  tot.vNF = 99.9;

  TgFat& f = n.gFat;
  f.CompetFat = DateTime::fromCivil(2025, 3, 1);
  f.dVencFat = DateTime::fromCivil(2025, 3, 10);
  f.dPerUsoIni = DateTime::fromCivil(2025, 2, 1);
  f.dPerUsoFim = DateTime::fromCivil(2025, 2, 28);
  f.codBarras = "34191790010104351004791020150008291070026000";
  f.codDebAuto = "987654";
  f.codBanco = "341";
  f.codAgencia = "1234";
  endereco(f.enderCorresp);
  f.gPIX.urlQRCodePIX = "00020101021226830014br.gov.bcb.pix2561pix.teste.com.br/qr/v2/cobv/9d36b84f";
}

void fillEmpresarial(TNFCom& n) {
  fillBase(n);
  n.Emit.CRT = TCRT::crtSimplesNacional;
  TDest& d = n.Dest;
  d.xNome = "ACME COMERCIO LTDA";
  d.CNPJCPF = "11.222.333/0001-81";
  d.indIEDest = TindIEDest::inContribuinte;
  d.IE = "110.042.490.114";
  d.IM = "12345";
  endereco(d.EnderDest);

  TDetCollectionItem& a = item(n, 150, 2.5);
  a.Imposto.ICMS.CST = TCSTIcms::cstICMSSN;
  a.Imposto.ICMS.indSN = TIndicador::tiSim;
  // The base is 375: FUNTTEL at 0.5% is 1.875, held as 1.88, and the COFINS withheld is 3%, 11.25.
  a.Imposto.FUNTTEL = {375, 0.5, 1.88};
  a.Imposto.retTrib.vRetPIS = 2.44;
  a.Imposto.retTrib.vRetCOFINS = 11.25;

  TDetCollectionItem& b = item(n, 20, 3);
  b.chNFComAnt = chaveValida(100);
  b.nItemAnt = 2;
  b.Imposto.ICMS.CST = TCSTIcms::cst90;
  b.Imposto.ICMS.vBC = 60;
  b.Imposto.ICMS.pICMS = 18;
  b.Imposto.ICMS.vICMS = 10.8;
  b.gProcRef.vItem = 20;
  b.gProcRef.qFaturada = 3;
  b.gProcRef.vProd = 60;
  b.gProcRef.vBC = 60;
  b.gProcRef.pICMS = 18;
  b.gProcRef.vICMS = 10.8;
  b.gProcRef.gProc.New() = {TtpProc::tpJusticaEstadual, "0001234-56.2024.8.26.0100"};
  b.gRessarc.tpRessarc = TtpRessarc::tpOutros;
  b.gRessarc.dRef = DateTime::fromCivil(2025, 2, 10);
  b.gRessarc.nProcesso = "PROC-9";
  b.gRessarc.xObs = "RESSARCIMENTO POR INTERRUPCAO";

  TTotal& tot = n.Total;
  // 375 and 60 make 435, while vBC counts just the second item, as the first has no ICMS base. The
  // withheld amounts are not taken off vNF.
  tot.vProd = 435;
  tot.vBC = 60;
  tot.vICMS = 10.8;
  tot.vFUNTTEL = 1.88;
  tot.vRetPIS = 2.44;
  tot.vRetCOFINS = 11.25;
  tot.vNF = 435;

  // It substitutes a paper invoice of the ICMS agreement 115.
  n.Ide.finNFCom = TFinalidadeNFCom::fnSubstituicao;
  n.gSub.gNF = {"12345678000195", 22, "001", 4321, DateTime::fromCivil(2024, 12, 1), "0123456789abcdef0123456789ABCDEF"};
  n.gSub.motSub = TmotSub::msErroCadastral;

  n.gFidelidade = {"1500", DateTime::fromCivil(2025, 2, 28), "200", DateTime::fromCivil(2025, 2, 20)};
  n.gFat.CompetFat = DateTime::fromCivil(2025, 3, 1);
  n.gFat.dVencFat = DateTime::fromCivil(2025, 3, 15);
  n.gFat.codBarras = "34191790010104351004791020150008291070026000";
}

void fillIBSCBS(TNFCom& n) {
  fillEmpresarial(n);
  n.Emit.CRT = TCRT::crtRegimeNormal;
  TDetCollectionItem& a = n.Det.Items(0);
  // Clears the ICMS left by fillEmpresarial. The 10% reduction brings 375 down to 337.5; 18% of
  // that is 60.75, and 18% of the 37.5 removed is 6.75.
  a.Imposto.ICMS = {};
  a.Imposto.ICMS.CST = TCSTIcms::cst20;
  a.Imposto.ICMS.indSN = TIndicador::tiNao;
  a.Imposto.ICMS.pRedBC = 10;
  a.Imposto.ICMS.vBC = 337.5;
  a.Imposto.ICMS.pICMS = 18;
  a.Imposto.ICMS.vICMS = 60.75;
  a.Imposto.ICMS.vICMSDeson = 6.75;
  a.Imposto.ICMS.cBenef = "SP123456AB";
  TIBSCBS& t = a.Imposto.IBSCBS;
  t.CST = TCSTIBSCBS::cst000;
  t.cClassTrib = "000001";
  TgIBSCBS& g = t.gIBSCBS;
  g.vBC = 375;
  g.gIBSUF.pIBS = 0.1;
  g.gIBSUF.gDif = {10, 0.04};
  g.gIBSUF.vIBS = 0.34;
  g.gIBSMun.pIBS = 0.0;
  g.gIBSMun.gDevTrib.vDevTrib = 0.01;
  g.gIBSMun.vIBS = 0;
  g.vIBS = 0.34;
  g.gCBS.pCBS = 0.9;
  // A 20% cut takes the rate from 0.9 to 0.72, and 0.72% of 375 is 2.7.
  g.gCBS.gRed = {20, 0.72};
  g.gCBS.vCBS = 2.7;
  g.gTribRegular = {TCSTIBSCBS::cst200, "200001", 0.1, 0.38, 0, 0, 0.9, 3.38};
  t.gEstornoCred = {0.05, 0.1};
  TIBSCBSTot& b = n.Total.IBSCBSTot;
  b.vBCIBSCBS = 375;
  b.gIBS.gIBSUFTot = {0.04, 0, 0.34};
  b.gIBS.gIBSMunTot = {0, 0.01, 0};
  b.gIBS.vIBS = 0.34;
  b.gCBS = {0, 0, 2.7};
  b.gEstornoCred = {0.05, 0.1};
  // 435 of vNF plus 0.34 of IBS and 2.70 of CBS.
  n.Total.vTotDFe = 438.04;
}

void fillCentral(TNFCom& n) {
  fillResidencial(n);
  n.Ide.tpFat = TTipoFaturamento::tfCentralizado;
  TICMS& c = n.Det.Items(0).Imposto.ICMS;
  // The reset also puts indSN back to its starting value, so it is set to no again below. The
  // exempted 24.98 takes the place of the charged tax here and in the totals.
  c = {};
  c.CST = TCSTIcms::cst41;
  c.vICMSDeson = 24.98;
  c.cBenef = "SP000001AB";
  c.indSN = TIndicador::tiNao;
  n.Total.vBC = n.Total.vICMS = n.Total.vFCP = 0;
  n.Total.vICMSDeson = 24.98;
  n.Det.Items(0).Imposto.ICMSUFDest.New() = {33, 99.9, 2, 20, 12, 2, 7.98, 0, "RJ000001AB"};
  n.gFat = {};
  n.gFatCentral = {"11222333000181", 35};
  n.gCofat.chNFComLocal = chaveValida(555);
}

void fillPgtoVinc(TNFCom& n) {
  fillIBSCBS(n);
  // Undoes the substitution inherited through fillIBSCBS: the purpose and gSub are changed
  // together.
  n.Ide.finNFCom = TFinalidadeNFCom::fnNormal;
  n.gSub = {};
  TgCompraGovReduzido& g = n.Ide.gCompraGov;
  g.tpEnteGov = TtpEnteGov::tcgMunicipios;
  g.pRedutor = 5;
  g.tpOperGov = TtpOperGov::togFornecimento;
  g.refDFe.New().refDFeAnt = chaveValida(300);
  g.refDFe.New().refDFeAnt = chaveValida(301);
  // Pairs of rate and amount on the base of 375: 0.1 gives 0.38, 0.01 gives 0.04 and 0.9 gives
  // 3.38.
  n.Det.Items(0).Imposto.IBSCBS.gIBSCBS.gTribCompraGov = {0.1, 0.38, 0.01, 0.04, 0.9, 3.38};
  TpgtoCollectionItem& p = n.pgtoVinc.pgto.New();
  p.nPag = 1;
  p.idTransacao = "E1234567820250301100000000000001";
  p.tpMeioPgto = "17";
  p.CNPJReceb = "12345678000195";
  p.CNPJBasePSP = "00360305";
}

// n is not const because writing also stores the access key in it, which the INI tests need before
// GravarIni. A writer passed in must already be bound to n, as only that writer is run; the alerts
// are taken after GerarXml.
std::string escrever(TNFCom& n, std::string* alerts, TNFComXmlWriter* writer) {
  TNFComXmlWriter own(n);
  TNFComXmlWriter& w = writer ? *writer : own;
  w.GerarXml();
  if (alerts) *alerts = w.Alertas();
  return w.XmlText();
}

std::shared_ptr<const pd::XmlSchema> schema(const std::string& name) {
  return pd::XmlSchema::load(std::string(ORVANE_NFCOM_SCHEMA_DIR) + "/" + name);
}

// Created at the first call and reused, so the certificate file is loaded once per run.
const pd::XmlSigner& signer() {
  namespace t = orvane::testdfe;
  static pd::XmlSigner s(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(t::testCertificates().issuerP12, t::testCertificates().password)));
  return s;
}

// The character after the name matters: vICMS must not be found in vICMSDeson.
bool temElemento(const std::string& xml, const std::string& name) {
  return xml.find("<" + name + ">") != std::string::npos || xml.find("<" + name + " ") != std::string::npos ||
         xml.find("<" + name + "/>") != std::string::npos;
}

// The start tag is matched without attributes, so an element that carries some is not found by
// this helper.
std::string textoDe(const std::string& xml, const std::string& name) {
  return pd::textBetween(xml, "<" + name + ">", "</" + name + ">");
}

// Counts start tags; closing tags begin with a slash and do not match. The character after the
// name excludes longer names, and a text that ends right after the name gives a null character,
// which is not counted.
int contar(const std::string& xml, const std::string& name) {
  int n = 0;
  for (std::size_t p = 0; (p = xml.find("<" + name, p)) != std::string::npos; ++p) {
    char c = p + name.size() + 1 < xml.size() ? xml[p + name.size() + 1] : '\0';
    if (c == '>' || c == ' ' || c == '/') ++n;
  }
  return n;
}

}  // namespace orvane::testnfcom
