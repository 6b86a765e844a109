/*
 * Builds the inputs the NF-e tests share: service tables on disk, a configured component and a
 * filled document. The table functions write their files on first use and then return the same
 * path for the rest of the process, and makeComponent points the component at them. fillBase fills
 * the header, the parties and one payment, then calls addItem, which keeps the document totals and
 * that payment in step with the items. tagIn and hasElement read the XML the tests get back.
 */
#include "tests/dfe/nfe_fixture.h"

#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/dfe/certificate.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testdfe {

using orvane::core::Currency;
using orvane::core::DateTime;
using namespace orvane::dfe;
using namespace orvane::dfe::nfe;

std::filesystem::path schemaFolder() {
  const char* src = std::getenv("ORVANE_SOURCE_DIR");
  // The environment variable wins over the path fixed at build time, so a moved source tree works
  // without a rebuild. Just an unset variable falls back: one set to empty text gives a path
  // relative to the working directory.
  std::filesystem::path root = src ? src : ORVANE_TEST_SOURCE_DIR;
  return root / "dfe" / "nfe" / "schemas" / "PL_010b_V1.30";
}

std::filesystem::path servicesTable() {
  // A static initialised by a lambda runs once, even when threads race for the first call, so
  // later calls do not rewrite a file that may be in use.
  static std::filesystem::path file = [] {
    auto dir = scratchFolder("services");
    auto f = dir / "servicos.ini";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is handed out.
    std::ofstream(f) << "[NFCe_SP_H]\n"
                        "URL-QRCode_2.00=https://127.0.0.1/nfce/qrcode\n"
                        "URL-QRCode_1.00=https://127.0.0.1/nfce/qrcode1?x=1\n"
                        "URL-QRCode_3.00=https://127.0.0.1/nfce/qrcode3\n"
                        "URL-ConsultaNFCe_2.00=https://127.0.0.1/nfce/consulta\n"
                        "URL-ConsultaNFCe_3.00=https://127.0.0.1/nfce/consulta3\n"
                        "[NFCe_PR_H]\nUsar=NFCe_SP_H\n";
    return f;
  }();
  return file;
}

std::filesystem::path servicesFolder() {
  static std::filesystem::path dir = [] {
    auto d = scratchFolder("services-table");
    // The tables work as a chain: autorizadores.csv turns state and model into an authorizer, and
    // this one turns model, authorizer, environment and service into an address. RJ with model 55
    // leads to SVRS and so to the svrs/h address. RJ with model 65 also leads to SVRS, which has
    // rows for model 55 alone, so that pair has no address here.
    std::ofstream(d / "servicos.csv") << "modelo;autorizador;ambiente;servico;operacao;versao;url\n"
                                         "55;SP;homologacao;NfeAutorizacao;NFeAutorizacao4;4.00;"
                                         "https://127.0.0.1/sp/h/NFeAutorizacao4\n"
                                         "55;SP;producao;NfeAutorizacao;NFeAutorizacao4;4.00;"
                                         "https://127.0.0.1/sp/p/NFeAutorizacao4\n"
                                         "55;SP;homologacao;RecepcaoEvento;NFeRecepcaoEvento4;1.00;"
                                         "https://127.0.0.1/sp/h/NFeRecepcaoEvento4\n"
                                         "55;SVRS;homologacao;NfeAutorizacao;NFeAutorizacao4;4.00;"
                                         "https://127.0.0.1/svrs/h/NFeAutorizacao4\n"
                                         "55;AN;homologacao;NfeDistribuicaoDFe;NFeDistribuicaoDFe;1.01;"
                                         "https://127.0.0.1/an/h/NFeDistribuicaoDFe\n"
                                         "65;SP;homologacao;NfeAutorizacao;NFeAutorizacao4;4.00;"
                                         "https://127.0.0.1/sp/h/NFCeAutorizacao4\n"
                                         "65;SP;producao;NfeAutorizacao;NFeAutorizacao4;4.00;"
                                         "https://127.0.0.1/sp/p/NFCeAutorizacao4\n";
    std::ofstream(d / "autorizadores.csv") << "uf;cuf;modelo;autorizador\nSP;35;55;SP\n"
                                              "SP;35;65;SP\nRJ;33;55;SVRS\nRJ;33;65;SVRS\n";
    // The two environments carry different QR code versions, 300 and 200, so a test can tell which
    // row was used.
    std::ofstream(d / "nfce_consulta.csv") << "uf;ambiente;url_qrcode;versao_qrcode;url_consulta\n"
                                              "SP;homologacao;https://127.0.0.1/sp/h/qrcode;300;"
                                              "https://127.0.0.1/sp/h/consulta\n"
                                              "SP;producao;https://127.0.0.1/sp/p/qrcode;200;"
                                              "https://127.0.0.1/sp/p/consulta\n";
    return d;
  }();
  return dir;
}

std::unique_ptr<TZAZiNFe> makeComponent(TpcnModeloDF modelo) {
  auto c = std::make_unique<TZAZiNFe>();
  auto& cfg = c->Configuracoes;
  cfg.Arquivos.PathSchemas = schemaFolder();
  cfg.Geral.SetModeloDF(modelo);
  cfg.Geral.SetIdCSC("1");
  // A reference, not the code itself: the value comes from the Segredos function below when it is
  // asked for.
  cfg.Geral.SetCSC("ref:csc");
  cfg.WebServices.PathServicos = servicesFolder();
  cfg.WebServices.ArquivoServicos = servicesTable();
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taHomologacao;
  // Static, so the function below can use the map without capturing it and stays valid for as long
  // as a component lives.
  static const std::map<std::string, std::string> secrets = {
      {"ref:csc", "0123456789ABCDEF0123456789ABCDEF0123"}, {"ref:csrt", "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"}};
  cfg.Segredos = [](std::string_view ref) {
    auto it = secrets.find(std::string(ref));
    // An unknown reference throws instead of giving an empty text, so a mistyped name fails at the
    // lookup rather than as a wrong hash later.
    if (it == secrets.end()) throw std::runtime_error("segredo desconhecido");
    return it->second;
  };
  const auto& certs = testCertificates();
  c->SetCertificado(std::make_shared<const orvane::platform::dfe::Certificate>(
      orvane::platform::dfe::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
  return c;
}

// The caller picks the item number and has to keep it unique, as nothing here checks it. Totals
// are added up at the time of the call: a test that later changes a value through the returned
// reference must correct the totals itself.
TDetCollectionItem& addItem(TNFe& n, int number) {
  TDetCollectionItem& d = n.Det.New();
  TProd& p = d.Prod;
  p.nItem = number;
  p.cProd = "P" + std::to_string(number);
  p.xProd = "PRODUTO DE TESTE " + std::to_string(number);
  p.NCM = "84713012";
  // Read from the document when the item is added, so idDest must be set first. Changing it after
  // fillBase leaves 5102 on the first item.
  p.CFOP = n.Ide.idDest == TpcnDestinoOperacao::doInterna ? "5102" : "6102";
  p.uCom = "UN";
  p.qCom = Currency::fromUnits(2);
  p.vUnCom = 50.0;
  // The amounts agree with each other: 2 units at 50.00 make 100.00, and on that base 18% is
  // 18.00, 1.65% is 1.65 and 7.6% is 7.60. A test that changes one of them has to change its
  // partners.
  p.vProd = Currency::fromUnits(100);
  p.uTrib = "UN";
  p.qTrib = Currency::fromUnits(2);
  p.vUnTrib = 50.0;
  TICMS& icms = d.Imposto.ICMS;
  icms.orig = TOrigemMercadoria::oeNacional;
  icms.CST = TCSTIcms::cst00;
  icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
  icms.vBC = Currency::fromUnits(100);
  icms.pICMS = Currency::fromUnits(18);
  icms.vICMS = Currency::fromUnits(18);
  d.Imposto.PIS.CST = TCSTPis::pis01;
  d.Imposto.PIS.vBC = Currency::fromUnits(100);
  d.Imposto.PIS.pPIS = Currency::parse("1.65");
  d.Imposto.PIS.vPIS = Currency::parse("1.65");
  d.Imposto.COFINS.CST = TCSTCofins::cof01;
  d.Imposto.COFINS.vBC = Currency::fromUnits(100);
  d.Imposto.COFINS.pCOFINS = Currency::parse("7.6");
  d.Imposto.COFINS.vCOFINS = Currency::parse("7.6");
  TICMSTot& t = n.Total.ICMSTot;
  t.vBC += icms.vBC;
  t.vICMS += icms.vICMS;
  t.vProd += p.vProd;
  t.vPIS += d.Imposto.PIS.vPIS;
  t.vCOFINS += d.Imposto.COFINS.vCOFINS;
  // The document's value grows by the goods alone; the taxes above do not add to it.
  t.vNF += p.vProd;
  // A single payment follows the total: after a second item vNF is 200.00 and so is vPag. With no
  // payment or with several, the split is left to the test.
  if (n.pag.Count() == 1) n.pag[0].vPag = t.vNF;
  return d;
}

// Expects an empty document, because it appends and adds up. A second call on the same one would
// give two items, two payments and doubled totals, with neither payment updated.
void fillBase(TNFe& n, int modelo) {
  TIde& ide = n.Ide;
  ide.cUF = 35;
  ide.cNF = 10203040;
  ide.natOp = "VENDA DE MERCADORIA";
  ide.modelo = modelo;
  ide.serie = 1;
  ide.nNF = 1234;
  ide.dEmi = DateTime::fromCivil(2025, 6, 10, 10, 30, 0);
  // A model 65 document gets an empty date here, where model 55 leaves half an hour after issue.
  ide.dSaiEnt = modelo == 55 ? DateTime::fromCivil(2025, 6, 10, 11, 0, 0) : DateTime();
  ide.tpNF = TTipoNFe::tnSaida;
  ide.idDest = TpcnDestinoOperacao::doInterna;
  ide.cMunFG = 3550308;
  ide.tpImp = modelo == 55 ? TZAZiTipoImpressao::tiRetrato : TZAZiTipoImpressao::tiNFCe;
  ide.tpEmis = TZAZiTipoEmissao::teNormal;
  ide.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  ide.finNFe = TpcnFinalidadeNFe::fnNormal;
  ide.indFinal = modelo == 65 ? TpcnConsumidorFinal::cfConsumidorFinal : TpcnConsumidorFinal::cfNao;
  ide.indPres = TpcnPresencaComprador::pcPresencial;
  ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
  ide.procEmi = TZAZiProcessoEmissao::peAplicativoContribuinte;
  ide.verProc = "Orvane 26.6";

  TEmit& e = n.Emit;
  e.CNPJCPF = "12345678000195";
  e.xNome = "EMPRESA TESTE LTDA";
  e.xFant = "EMPRESA TESTE";
  e.EnderEmit.xLgr = "RUA DAS FLORES";
  e.EnderEmit.nro = "100";
  e.EnderEmit.xBairro = "CENTRO";
  e.EnderEmit.cMun = 3550308;
  e.EnderEmit.xMun = "São Paulo";
  e.EnderEmit.UF = "SP";
  // The postal code is an integer, so its leading zero is lost: 1001000 stands for 01001-000.
  e.EnderEmit.CEP = 1001000;
  e.EnderEmit.fone = "(11) 3333-4444";
  e.IE = "110.042.490.114";
  e.CRT = TpcnCRT::crtRegimeNormal;

  // A model 65 document is left without a recipient, so a test that needs one must fill Dest
  // itself.
  if (modelo == 55) {
    TDest& d = n.Dest;
    d.CNPJCPF = "11222333000181";
    d.xNome = "CLIENTE TESTE SA";
    d.EnderDest.xLgr = "AVENIDA BRASIL";
    d.EnderDest.nro = "2000";
    d.EnderDest.xBairro = "JARDIM";
    d.EnderDest.cMun = 3550308;
    d.EnderDest.xMun = "São Paulo";
    d.EnderDest.UF = "SP";
    d.EnderDest.CEP = 1310100;
    d.indIEDest = TindIEDest::inContribuinte;
    d.IE = "987654321000";
  }
  n.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
  TpagCollectionItem& p = n.pag.New();
  p.tPag = TpcnFormaPagamento::fpDinheiro;
  n.infNFe.Versao = 4.00;
  // Has to come last: addItem reads idDest for the CFOP and sets the payment's value, which it can
  // do just when the payment already exists.
  addItem(n, 1);
}

// Parses the text and looks for the tag inside the group, so the same name elsewhere in the
// document does not interfere. An absent group, an absent tag and an empty element all give "";
// hasElement tells the last two apart.
std::string tagIn(const std::string& xml, const std::string& group, const std::string& tag) {
  auto doc = orvane::platform::dfe::XmlDocument::parseUntrusted(xml);
  auto g = doc.root().find(group);
  if (!g) return {};
  auto t = g.find(tag);
  return t ? t.text() : std::string();
}

// Searches the text without parsing it, so it also works on fragments. The character after the
// name is part of the search: "PIS" is found in <PIS>, <PIS a="1"> and <PIS/>, but not in <PISNT>.
bool hasElement(const std::string& xml, const std::string& tag) {
  return xml.find("<" + tag + ">") != std::string::npos || xml.find("<" + tag + " ") != std::string::npos ||
         xml.find("<" + tag + "/>") != std::string::npos;
}

}  // namespace orvane::testdfe
