/*
 * Fills road CT-e documents with fixed data that agrees with itself, and turns them into XML and
 * back for the tests. fillRoad writes the model, escrever runs the writer over it, and
 * lerEEscrever reads a text and writes it again, so a test can compare both ends. The small search
 * helpers work on the XML as plain text, except filhos, which parses it. Access keys come from
 * chaveValida, so a test can rebuild a key from its model and number instead of copying it.
 */
#include "tests/dfe/cte/cte_fixture.h"

#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"
#include "dfe/cte/xml/reader.h"
#include "platform/dfe/certificate.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testcte {

namespace pd = orvane::platform::dfe;
using orvane::core::Currency;
using orvane::core::DateTime;

namespace {

Currency money(double v) { return Currency::fromDouble(v); }

// A template because it is applied to the address of several parties; what it needs from them is
// the same field names. Number and district are fixed.
template <class E>
void endereco(E& e, const std::string& lgr, int cMun, const std::string& xMun, int cep, const std::string& uf) {
  e.xLgr = lgr;
  e.nro = "100";
  e.xBairro = "Centro";
  e.cMun = cMun;
  e.xMun = xMun;
  e.CEP = cep;
  e.UF = uf;
}

}  // namespace

// State 35, year 24, month 5, series 1 and the issuer are fixed, so model and number alone decide
// the key. The numeric code grows by 7 with the number: 1 gives 10000007, 2 gives 10000014.
std::string chaveValida(int modelo, int n) {
  return pd::montarChaveAcesso(35, 24, 5, "12345678000195", modelo, 1, n, 1, 10000000 + n * 7);
}

// Expects a fresh document: the lists get their items through New(), so a second call on the same
// one would add another set of price components, cargo amounts and invoices. The layout decides
// two groups: IBS/CBS from 4.00 on and the globalised remark from 3.00 on.
void fillRoad(TCTe& cte, Docs docs, bool substituto, double versao) {
  cte.infCTe.versao = versao;
  TIde& i = cte.ide;
  i.cUF = 35;
  i.cCT = 12345678;
  i.CFOP = 6353;
  i.natOp = "PRESTACAO DE SERVICO DE TRANSPORTE";
  i.modelo = 57;
  i.serie = 1;
  i.nCT = 1234;
  i.dhEmi = DateTime::fromCivil(2024, 5, 31, 14, 5, 0);
  i.tpImp = TZAZiTipoImpressao::tiRetrato;
  i.tpEmis = TZAZiTipoEmissao::teNormal;
  i.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  // Goes with infCteSub near the end, which is filled under the same flag.
  i.tpCTe = substituto ? TpcteTipoCTe::tcSubstituto : TpcteTipoCTe::tcNormal;
  i.procEmi = TZAZiProcessoEmissao::peAplicativoContribuinte;
  i.verProc = "Orvane 1.0";
  i.indGlobalizado = TIndicador::tiSim;
  i.cMunEnv = 3550308;
  i.xMunEnv = "SAO PAULO";
  i.UFEnv = "SP";
  i.modal = TModal::mdRodoviario;
  i.tpServ = TpcteTipoServico::tsNormal;
  i.cMunIni = 3550308;
  i.xMunIni = "SAO PAULO";
  i.UFIni = "SP";
  i.cMunFim = 3304557;
  i.xMunFim = "RIO DE JANEIRO";
  i.UFFim = "RJ";
  i.retira = TpcteRetira::rtNao;
  i.indIEToma = TindIEDest::inContribuinte;
  i.toma03.Toma = TpcteTomador::tmRemetente;

  TCompl& c = cte.Compl;
  c.xCaracAd = "CARGA SECA";
  c.xEmi = "JOAO";
  c.fluxo.xOrig = "SAO";
  c.fluxo.pass.New().xPass = "CPS";
  c.fluxo.xDest = "RIO";
  c.Entrega.TipoData = TpcteTipoDataPeriodo::tdNaData;
  c.Entrega.comData.tpPer = TpcteTipoDataPeriodo::tdNaData;
  c.Entrega.comData.dProg = DateTime::fromCivil(2024, 6, 3);
  c.Entrega.TipoHora = TpcteTipoHorarioIntervalo::thNoIntervalo;
  c.Entrega.noInter.tpHor = TpcteTipoHorarioIntervalo::thNoIntervalo;
  // The field is a time of day. 30/12/1899 is day zero of the Delphi date, so the value is 08:00
  // with no day.
  c.Entrega.noInter.hIni = DateTime::fromCivil(1899, 12, 30, 8, 0, 0);
  c.Entrega.noInter.hFim = DateTime::fromCivil(1899, 12, 30, 17, 30, 0);
  c.origCalc = "SAO PAULO";
  c.destCalc = "RIO DE JANEIRO";
  c.xObs = "Entrega em horario comercial";
  auto& o = c.ObsCont.New();
  o.xCampo = "Pedido";
  o.xTexto = "PED-778";

  TEmit& e = cte.emit;
  e.CNPJ = "12345678000195";
  e.IE = "111222333444";
  e.xNome = "TRANSPORTES ORVANE LTDA";
  e.xFant = "ORVANE";
  endereco(e.enderEmit, "RUA DAS CARGAS", 3550308, "SAO PAULO", 1310100, "SP");
  e.enderEmit.fone = "1133334444";
  e.CRT = TCRT::crtRegimeNormal;

  // Written with punctuation, while the parties below use bare digits, so a document from here
  // brings both forms to the writer.
  cte.rem.CNPJCPF = "11.222.333/0001-81";
  cte.rem.IE = "ISENTO";
  cte.rem.xNome = "REMETENTE INDUSTRIA SA";
  cte.rem.fone = "1122223333";
  endereco(cte.rem.enderReme, "AV INDUSTRIAL", 3550308, "SAO PAULO", 1310200, "SP");
  cte.rem.email = "rem@exemplo.com.br";
  cte.exped.CNPJCPF = "11444777000161";
  cte.exped.xNome = "EXPEDIDOR LTDA";
  endereco(cte.exped.enderExped, "RUA B", 3550308, "SAO PAULO", 1310300, "SP");
  cte.receb.CNPJCPF = "11144477735";
  cte.receb.xNome = "RECEBEDOR PESSOA";
  endereco(cte.receb.enderReceb, "RUA C", 3304557, "RIO DE JANEIRO", 20010000, "RJ");
  cte.dest.CNPJCPF = "11444777000161";
  cte.dest.IE = "12345678";
  cte.dest.xNome = "DESTINATARIO COMERCIO LTDA";
  endereco(cte.dest.enderDest, "RUA D", 3304557, "RIO DE JANEIRO", 20020000, "RJ");

  // The two components below add up to this total: 1200.00 + 300.00 = 1500.00. Change one and the
  // total has to follow.
  cte.vPrest.vTPrest = money(1500.00);
  cte.vPrest.vRec = money(1500.00);
  auto& comp = cte.vPrest.Comp.New();
  comp.xNome = "FRETE PESO";
  comp.vComp = money(1200.00);
  auto& comp2 = cte.vPrest.Comp.New();
  comp2.xNome = "PEDAGIO";
  comp2.vComp = money(300.00);

  TImp& t = cte.imp;
  t.ICMS.SituTrib = TCSTIcms::cst00;
  t.ICMS.ICMS00.CST = TCSTIcms::cst00;
  t.ICMS.ICMS00.vBC = money(1500.00);
  t.ICMS.ICMS00.pICMS = money(12.00);
  t.ICMS.ICMS00.vICMS = money(180.00);
  t.vTotTrib = money(250.00);
  if (versao >= 4.00) {
    t.IBSCBS.CST = TCSTIBSCBS::cst000;
    t.IBSCBS.cClassTrib = "000001";
    TgIBSCBS& g = t.IBSCBS.gIBSCBS;
    // The rates are percentages: 0.1 % of 1500.00 is 1.50 for IBS, and 0.9 % is 13.50 for CBS. The
    // document total below adds both to the service: 1500.00 + 1.50 + 13.50 = 1515.00.
    g.vBC = 1500.00;
    g.gIBSUF.pIBS = 0.1;
    g.gIBSUF.vIBS = 1.50;
    g.gIBSMun.pIBS = 0;
    g.gIBSMun.vIBS = 0;
    g.vIBS = 1.50;
    g.gCBS.pCBS = 0.9;
    g.gCBS.vCBS = 13.50;
    t.vTotDFe = Currency::fromDouble(1515);
  }

  auto& p = cte.pgtoVinc.pgto.New();
  p.nPag = 1;
  p.idTransacao = "TX-0001";
  p.tpMeioPgto = "17";
  p.CNPJReceb = "12345678000195";
  p.CNPJBasePSP = "00000000";

  TInfCTeNorm& n = cte.infCTeNorm;
  n.infCarga.vCarga = money(25000.00);
  n.infCarga.proPred = "MAQUINAS";
  n.infCarga.xOutCat = "PALETIZADA";
  auto& q = n.infCarga.infQ.New();
  q.cUnid = TUnidMed::uKG;
  q.tpMed = "PESO BRUTO";
  q.qCarga = money(1250.5);
  n.infCarga.vCargaAverb = money(25000.00);
  // The cases exclude one another, so a document carries one kind of origin document.
  switch (docs) {
    case Docs::NF: {
      auto& nf = n.infDoc.infNF.New();
      nf.modelo = TpcteModeloNF::moNF011AAvulsa;
      nf.serie = "1";
      nf.nDoc = "4455";
      nf.dEmi = DateTime::fromCivil(2024, 5, 30);
      nf.vBC = money(1000);
      nf.vICMS = money(180);
      nf.vProd = money(1000);
      nf.vNF = money(1000);
      nf.nCFOP = 5101;
      nf.nPeso = money(120.5);
      auto& ut = nf.infUnidTransp.New();
      ut.tpUnidTransp = TUnidTransp::utRodoTracao;
      ut.idUnidTransp = "ABC1D23";
      ut.lacUnidTransp.New().nLacre = "L1";
      auto& uc = ut.infUnidCarga.New();
      uc.tpUnidCarga = TUnidCarga::ucContainer;
      uc.idUnidCarga = "CONT1";
      uc.lacUnidCarga.New().nLacre = "L2";
      uc.lacUnidCarga.New().nLacre = "L3";
      ut.qtdRat = 1.5;
      break;
    }
    case Docs::NFe: {
      auto& nfe = n.infDoc.infNFe.New();
      nfe.chave = chaveValida(55, 901);
      nfe.dPrev = DateTime::fromCivil(2024, 6, 3);
      auto& uc = nfe.infUnidCarga.New();
      uc.tpUnidCarga = TUnidCarga::ucPallet;
      uc.idUnidCarga = "PAL1";
      uc.qtdRat = 2.25;
      // A second NF-e with nothing but its key, next to a first one with forecast and pallet.
      n.infDoc.infNFe.New().chave = chaveValida(55, 902);
      break;
    }
    case Docs::Outros: {
      auto& out = n.infDoc.infOutros.New();
      out.tpDoc = TpcteTipoDocumento::tdOutros;
      out.descOutros = "DECLARACAO DE CONTEUDO";
      out.nDoc = "77";
      out.dEmi = DateTime::fromCivil(2024, 5, 29);
      out.vDocFisc = money(500);
      break;
    }
  }
  auto& emi = n.docAnt.emiDocAnt.New();
  emi.CNPJCPF = "11222333000181";
  emi.IE = "123456789";
  emi.UF = "SP";
  emi.xNome = "TRANSPORTADORA ANTERIOR";
  auto& id = emi.idDocAnt.New();
  auto& pap = id.idDocAntPap.New();
  pap.tpDoc = TpcteTipoDocumentoAnterior::daDTA;
  pap.serie = "1";
  pap.nDoc = "998";
  pap.dEmi = DateTime::fromCivil(2024, 5, 20);
  // Another idDocAnt of the same issuer: the paper document and the electronic one sit in separate
  // items.
  auto& ele = emi.idDocAnt.New().idDocAntEle.New();
  ele.chCTe = chaveValida(57, 55);
  ele.chave = ele.chCTe;

  n.rodo.RNTRC = "12.345.678";
  auto& occ = n.rodo.occ.New();
  occ.serie = "1";
  occ.nOcc = 55;
  occ.dEmi = DateTime::fromCivil(2024, 5, 30);
  occ.emiOcc.CNPJ = "11222333000181";
  occ.emiOcc.cInt = "0042";
  occ.emiOcc.IE = "123456789";
  occ.emiOcc.UF = "SP";

  auto& v = n.veicNovos.New();
  v.chassi = "9BWZZZ377VT004251";
  v.cCor = "01";
  v.xCor = "BRANCO";
  v.cMod = "123456";
  v.vUnit = money(80000);
  v.vFrete = money(500);
  n.cobr.fat.nFat = "FAT-1";
  n.cobr.fat.vOrig = money(1500);
  n.cobr.fat.vLiq = money(1500);
  auto& d = n.cobr.dup.New();
  d.nDup = "001";
  d.dVenc = DateTime::fromCivil(2024, 6, 30);
  d.vDup = money(1500);
  if (substituto) {
    n.infCteSub.chCte = chaveValida(57, 77);
    n.infCteSub.indAlteraToma = TIndicador::tiSim;
    n.infCteSub.tomaICMS.refNFe = chaveValida(55, 78);
  }
  if (versao >= 3.00) n.infGlobalizado.xObs = "CT-e globalizado de cargas fracionadas";

  cte.autXML.New().CNPJCPF = "11444777000161";
  cte.infRespTec.CNPJ = "12345678000195";
  cte.infRespTec.xContato = "SUPORTE ORVANE";
  cte.infRespTec.email = "suporte@orvane.com.br";
  cte.infRespTec.fone = "1130304040";
}

std::string escrever(TCTe& cte, std::string* alerts, TCTeXmlWriter* writer) {
  // With a writer given, cte does not reach the output: the document written is the one that
  // writer was built on. The local writer is constructed in any case, but stays idle then.
  TCTeXmlWriter own(cte);
  TCTeXmlWriter& w = writer ? *writer : own;
  w.GerarXml();
  if (alerts) *alerts = w.Alertas();
  return w.XmlText();
}

std::string pastaSchemas() { return ORVANE_CTE_SCHEMA_DIR; }

bool temElemento(const std::string& xml, const std::string& name) {
  // The character after the name is part of each pattern, so a search for CNPJ does not match an
  // element CNPJCPF.
  return xml.find("<" + name + ">") != std::string::npos || xml.find("<" + name + " ") != std::string::npos ||
         xml.find("<" + name + "/>") != std::string::npos;
}

std::string textoDe(const std::string& xml, const std::string& name) {
  // Looks for the opening tag without attributes, so an element that has attributes is not
  // matched.
  return pd::textBetween(xml, "<" + name + ">", "</" + name + ">");
}

int contar(const std::string& xml, const std::string& name) {
  int n = 0;
  // A tag matches at most one of the three forms, so adding up the counts does not count one
  // twice. Closing tags have a slash before the name and match none.
  for (const std::string& open : {"<" + name + ">", "<" + name + " ", "<" + name + "/>"}) {
    std::size_t p = 0;
    while ((p = xml.find(open, p)) != std::string::npos) {
      ++n;
      p += open.size();
    }
  }
  return n;
}

Currency moeda(double v) { return Currency::fromDouble(v); }

const pd::XmlSigner& assinador() {
  // Created on the first call and kept for the run, so the certificate file is not loaded again
  // for each signature.
  static pd::XmlSigner s(std::make_shared<const pd::Certificate>(pd::Certificate::fromPkcs12File(
      orvane::testdfe::testCertificates().issuerP12, orvane::testdfe::testCertificates().password)));
  return s;
}

std::string lerEEscrever(const std::string& xml, TCTe* into) {
  TCTe own;
  TCTe& back = into ? *into : own;
  TCTeXmlReader r(&back);
  // Arquivo takes the XML text itself here, not a path.
  r.Arquivo = xml;
  r.LerXml();
  return escrever(back);
}

std::vector<std::string> filhos(const std::string& xml, const std::string& name) {
  auto doc = pd::XmlDocument::parseUntrusted(xml);
  std::vector<std::string> out;
  pd::XmlElement e = doc.root().find(name);
  // With no such element, e is empty and the loop does not start, which gives an empty list.
  for (pd::XmlElement c = e ? e.firstChild() : pd::XmlElement(); c; c = c.nextSibling())
    if (!c.name().empty()) out.push_back(c.name());
  return out;
}

}  // namespace orvane::testcte
