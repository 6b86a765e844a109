/*
 * Checks the XML that TCTeXmlWriter produces from a TCTe, and the alerts it collects on the way. A
 * test starts from the sample road document of fillRoad, changes the fields under study and calls
 * escrever, which returns the XML, fills the alert text when given a string and uses a prepared
 * writer when one is passed. Values out of range are still written and reported one per line, so
 * many tests look at both results. Writing also changes the document itself (Id, cDV, a drawn cCT,
 * a country code), which matters wherever one object is written twice. Some tests read the XML
 * back through TCTeXmlReader or lerEEscrever to prove that nothing is lost or moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <tuple>

#include "core/text.h"
#include "dfe/cte/xml/reader.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::testcte;
namespace pd = orvane::platform::dfe;
using orvane::core::Currency;
using orvane::core::DateTime;

namespace {

// Empty text is answered before split is called, so "no alerts" counts as zero lines however split
// treats an empty string.
std::vector<std::string> linhas(const std::string& alerts) {
  return alerts.empty() ? std::vector<std::string>{} : orvane::core::split(alerts, '\n');
}

// Counts alert lines, not occurrences: a line that holds the part twice still adds one. Tests can
// therefore compare the result with the number of elements reported.
int comTexto(const std::string& alerts, const std::string& part) {
  int n = 0;
  for (const auto& l : linhas(alerts))
    if (l.find(part) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(CTeWriterKey, KeyIdCheckDigitAndDrawnCode) {
  TCTe cte;
  fillRoad(cte);
  TCTeXmlWriter w(cte);
  std::string xml = escrever(cte, nullptr, &w);
  // The key joins fixed-width fields: state 35, year and month 2405, the CNPJ 12345678000195,
  // model 57, series 001, number 000001234, emission type 1, code 12345678 and check digit 7, 44
  // characters in all. A change to any of these in the fixture changes this literal and the hash
  // expected further down.
  EXPECT_EQ(w.Chave(), "35240512345678000195570010000012341123456787");
  EXPECT_EQ(cte.infCTe.Id, "CTe35240512345678000195570010000012341123456787");
  EXPECT_EQ(cte.ide.cDV, 7);
  EXPECT_EQ(textoDe(xml, "cDV"), "7");
  EXPECT_EQ(w.ObterNomeArquivo(), "35240512345678000195570010000012341123456787-cte.xml");

  // cCT 0: a drawn eight-digit code goes into the key and into ide.cCT.
  std::string keys[2];
  // The two documents are filled alike, so keys that differ can only owe it to the drawn code and
  // the check digit that follows from it.
  for (std::string& k : keys) {
    TCTe d;
    fillRoad(d);
    d.ide.cCT = 0;
    std::string x = escrever(d);
    // Drops the three letters "CTe" that stand before the 44 characters of the key in the Id.
    k = d.infCTe.Id.substr(3);
    // The lower bound keeps the code at eight digits without a leading zero. With a smaller number
    // std::to_string would give fewer than the eight characters cut from position 35 of the key,
    // and the next comparison would not hold.
    EXPECT_GE(d.ide.cCT, 10000000);
    EXPECT_EQ(k.substr(35, 8), std::to_string(d.ide.cCT));
    EXPECT_EQ(textoDe(x, "cCT"), std::to_string(d.ide.cCT));
    EXPECT_TRUE(pd::validarChaveAcesso(k));
  }
  EXPECT_NE(keys[0], keys[1]);
}

TEST(CTeWriterKey, AlphanumericCnpjInUpperCaseWithItsCheckDigit) {
  std::string base = "12ABC34501DE";
  // The CNPJ gets its two check digits one after the other: the first over the 12 base characters,
  // the second over 13, the first digit included. The order matters, because the second depends on
  // the first.
  std::string cnpj = base + std::to_string(pd::modulo11(base));
  cnpj += std::to_string(pd::modulo11(cnpj));
  ASSERT_TRUE(pd::validarCNPJ(cnpj));
  TCTe cte;
  fillRoad(cte);
  std::string lower = cnpj;
  // The cast to unsigned char is needed because std::tolower has undefined behaviour for negative
  // values other than EOF.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  cte.emit.CNPJ = lower;  // typed in small letters
  std::string alerts;
  escrever(cte, &alerts);
  std::string key = cte.infCTe.Id.substr(3);
  // The issuer's CNPJ takes positions 6 to 19 of the key. It must come out in capitals although
  // the document holds small letters.
  EXPECT_EQ(key.substr(6, 14), cnpj);
  // The last character is the check digit over the 43 before it, letters included.
  EXPECT_EQ(key.back() - '0', pd::modulo11(key.substr(0, 43)));
  // Six digits for state, year and month, then the 12 characters of the CNPJ that may be letters.
  // The final 26 digits are its two check digits, model (2), series (3), number (9), emission type
  // (1), code (8) and the key's own digit.
  EXPECT_TRUE(std::regex_match(cte.infCTe.Id, std::regex("CTe[0-9]{6}[A-Z0-9]{12}[0-9]{26}")));
  EXPECT_TRUE(pd::validarChaveAcesso(key));
  EXPECT_EQ(alerts, "");
}

TEST(CTeWriterKey, HashCSRTOfTheCodeAndTheKeyNeverTheCodeItself) {
  const std::string csrt = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
  TCTe cte;
  fillRoad(cte);
  TCTeXmlWriter w(cte);
  // The writer holds the number and the code, not the document. The number is padded to three
  // digits on writing, so 5 becomes 005.
  w.IdCSRT = 5;
  w.CSRT = csrt;
  std::string alerts;
  std::string xml = escrever(cte, &alerts, &w);
  EXPECT_EQ(textoDe(xml, "idCSRT"), "005");
  // The hash depends on the code and on the whole access key, so this literal belongs to the
  // fixture exactly as filled. A new date, number or CNPJ in fillRoad means computing it again.
  EXPECT_EQ(textoDe(xml, "hashCSRT"), "nbedNnvxbL/6ew2MRbfiJj9zoUQ=");
  EXPECT_EQ(filhos(xml, "infRespTec"),
            (std::vector<std::string>{"CNPJ", "xContato", "email", "fone", "idCSRT", "hashCSRT"}));
  // The code itself must stay out of the XML, which carries its number and hash only.
  EXPECT_EQ(xml.find(csrt), std::string::npos);
  EXPECT_EQ(alerts, "");

  // Another key, another hash; without a code the group has four children.
  cte.ide.nCT = 1235;
  std::string other = escrever(cte, nullptr, &w);
  EXPECT_NE(textoDe(other, "hashCSRT"), "nbedNnvxbL/6ew2MRbfiJj9zoUQ=");
  w.CSRT.clear();
  // IdCSRT is still 5 here, yet idCSRT and hashCSRT both go: the code decides whether the pair is
  // written, not its number.
  EXPECT_EQ(filhos(escrever(cte, nullptr, &w), "infRespTec").size(), 4u);
}

TEST(CTeWriterFrame, RootsAndWrappersPerModel) {
  TCTe os;
  fillRoad(os);
  // Model 67 selects the CTeOS root, which carries versao itself, while the CTe and CTeSimp roots
  // below go without it. The sender and recipient filled by the fixture must not appear in this
  // kind.
  os.ide.modelo = 67;
  std::string x = escrever(os);
  EXPECT_NE(x.find("<CTeOS xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">"), std::string::npos);
  for (const char* g : {"rem", "exped", "receb", "dest"}) EXPECT_FALSE(temElemento(x, g)) << g;

  TCTe simp;
  fillRoad(simp);
  // The simplified kind is chosen by tpCTe, without touching the model.
  simp.ide.tpCTe = TpcteTipoCTe::tcCTeSimp;
  std::string s = escrever(simp);
  EXPECT_NE(s.find("<CTeSimp xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte"), std::string::npos);

  TCTe bare;
  fillRoad(bare);
  std::string b = escrever(bare);
  EXPECT_NE(b.find("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte"), std::string::npos);
  EXPECT_FALSE(temElemento(b, "protCTe"));
  // A protocol number is enough to wrap the document in cteProc and to add protCTe after it.
  // Without one the CTe element stays the root.
  bare.procCTe.nProt = "135240000012345";
  std::string p = escrever(bare);
  EXPECT_NE(p.find("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe"), std::string::npos);
  EXPECT_NE(p.find("</CTe><protCTe versao=\"4.00\">"), std::string::npos);
}

TEST(CTeWriterFrame, KindsAndLayoutsGroupsAndLimits) {
  // Eleven authorised readers: all written, one alert with the limit.
  TCTe cte;
  fillRoad(cte);
  // The fixture already brings one reader, so ten more make eleven, one above the limit.
  for (int i = 0; i < 10; ++i) cte.autXML.New().CNPJCPF = "11144477735";
  std::string alerts;
  std::string x = escrever(cte, &alerts);
  EXPECT_EQ(contar(x, "autXML"), 11);
  // ASSERT rather than EXPECT, since the next check reads the first line and needs it to exist.
  ASSERT_EQ(linhas(alerts).size(), 1u) << alerts;
  const std::string fim = "Máximo 10.";
  // Compares only the end of the line, so the check is on the limit and not on the wording before
  // it.
  EXPECT_EQ(linhas(alerts)[0].substr(linhas(alerts)[0].size() - fim.size()), fim) << alerts;

  // 2.00 never writes infRespTec; 4.00 never infCteAnu; complement and annulment kinds
  // have no infCTeNorm.
  TCTe v2;
  fillRoad(v2, Docs::NFe, false, 2.00);
  EXPECT_FALSE(temElemento(escrever(v2), "infRespTec"));
  for (TpcteTipoCTe tipo : {TpcteTipoCTe::tcAnulacao, TpcteTipoCTe::tcComplemento}) {
    TCTe k;
    fillRoad(k);
    k.ide.tpCTe = tipo;
    // The annulment key is filled on purpose: its group is then absent because of the layout, not
    // for lack of data.
    k.infCteAnu.chCTe = chaveValida(57, 9);
    k.infCteComp10.New().chCTe = chaveValida(57, 9);
    std::string a = escrever(k);
    EXPECT_FALSE(temElemento(a, "infCteAnu"));
    EXPECT_FALSE(temElemento(a, "infCTeNorm"));
    EXPECT_TRUE(temElemento(a, "infRespTec"));
  }
}

TEST(CTeWriterFrame, ElementRuleEmptyMandatoryAndValueOverMaximum) {
  TCTe cte;
  fillRoad(cte);
  cte.ide.natOp = "";
  cte.Compl.xCaracAd = "CARACTERISTICA LONGA";  // 20 characters, 15 allowed
  std::string alerts;
  std::string x = escrever(cte, &alerts);
  // A mandatory element without a value is kept as an empty tag, so the order of the children
  // holds and the alert points at something present in the XML.
  EXPECT_NE(x.find("<natOp/>"), std::string::npos);
  // The general count of one shows that natOp is the only missing value; the next check pins the
  // full text of that same alert.
  EXPECT_EQ(comTexto(alerts, "Nenhum valor informado"), 1) << alerts;
  EXPECT_EQ(comTexto(alerts, "ID:#008/natOp(Descrição da Natureza da Operação) - Nenhum valor informado."), 1)
      << alerts;
  // The value is neither cut nor dropped when it is over the maximum. Shortening it here would
  // hide from the user what the alert complains about.
  EXPECT_EQ(textoDe(x, "xCaracAd"), "CARACTERISTICA LONGA");
  EXPECT_EQ(comTexto(alerts, "#060/xCaracAd(Caracteristica adicional do transporte) - Tamanho maior que o máximo "
                             "permitido [CARACTERISTICA LONGA]."),
            1)
      << alerts;
  // A format without placeholders falls back to the default one.
  TCTeXmlWriter w(cte);
  // The text has no placeholder to put the alert's data in, so using it as it stands would lose
  // which element failed. The default form starts with "TAG: ID:#".
  w.Opcoes.FormatoAlerta = "alerta";
  escrever(cte, &alerts, &w);
  EXPECT_EQ(comTexto(alerts, "TAG: ID:#008/natOp"), 1) << alerts;
}

// The signature block follows the option and what the document holds; its reference
// names the key. Validating only collects the alerts and writes no element.
TEST(CTeWriterFrame, SignatureBlockByTheOptionAndValidationOnly) {
  using A = TZAZiTagAssinatura;
  struct Caso {
    A opcao;
    bool assinado;
    bool escrito;
  };
  // The cases cover four options: written only if signed, always, never, and only if not signed.
  // For the first and last the outcome turns on assinado; the middle two are tried with the
  // document state that would argue against them.
  for (const Caso& c : {Caso{A::taSomenteSeAssinada, false, false}, Caso{A::taSomenteSeAssinada, true, true},
                        Caso{A::taSempre, false, true}, Caso{A::taNunca, true, false},
                        Caso{A::taSomenteParaNaoAssinada, true, false},
                        Caso{A::taSomenteParaNaoAssinada, false, true}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.opcao)) + (c.assinado ? " assinado" : " sem assinatura"));
    TCTe cte;
    fillRoad(cte);
    if (c.assinado) {
      cte.signature.DigestValue = "ZGlnZXN0";
      cte.signature.SignatureValue = "dmFsb3I=";
      cte.signature.X509Certificate = "Y2VydA==";
    }
    TCTeXmlWriter w(cte);
    w.Opcoes.GerarTagAssinatura = c.opcao;
    std::string x = escrever(cte, nullptr, &w);
    // The block is the premise of the checks below, so a wrong result ends the test here instead
    // of adding misleading failures.
    ASSERT_EQ(temElemento(x, "Signature"), c.escrito);
    if (!c.escrito) continue;
    std::string key = cte.infCTe.Id.substr(3);
    EXPECT_NE(x.find("<Reference URI=\"#CTe" + key + "\">"), std::string::npos);
    // A block forced on an unsigned document has its elements but no values, while the reference
    // to the key is there in both cases.
    EXPECT_EQ(textoDe(x, "DigestValue"), c.assinado ? "ZGlnZXN0" : "");
    EXPECT_EQ(textoDe(x, "X509Certificate"), c.assinado ? "Y2VydA==" : "");
    // The signature follows infCte inside the document root.
    EXPECT_NE(x.find("</infCte><Signature"), std::string::npos);
  }

  TCTe cte;
  fillRoad(cte);
  cte.ide.natOp = "";
  TCTeXmlWriter w(cte);
  w.Opcoes.SomenteValidar = true;
  std::string alerts;
  // One element has a fault (natOp, empty) and one has none (nCT). Both must be missing from the
  // result, while the fault still gives its alert.
  std::string x = escrever(cte, &alerts, &w);
  EXPECT_EQ(comTexto(alerts, "ID:#008/natOp"), 1) << alerts;
  EXPECT_FALSE(temElemento(x, "natOp"));
  EXPECT_FALSE(temElemento(x, "nCT"));
}

// Which identification elements each kind writes, the contingency pair, the
// government purchase and when the complement is left out.
TEST(CTeWriterIde, KindsContingencyGovernmentPurchaseAndComplement) {
  // The CT-e OS: indIEToma right after tpServ, its empty start and end places left out,
  // its route states written; the CT-e writes the same places (a zero code as zeros)
  // and names them.
  TCTe os;
  fillRoad(os);
  os.ide.modelo = 67;
  TIde& i = os.ide;
  // All six place fields are emptied, because the CT-e OS leaves out places only when they are
  // empty; the same object is then written as a CT-e to show the contrast.
  i.cMunIni = i.cMunFim = 0;
  i.xMunIni = i.UFIni = i.xMunFim = i.UFFim = "";
  i.infPercurso.New().UFPer = "MG";
  std::vector<std::string> ide = filhos(escrever(os), "ide");
  auto serv = std::find(ide.begin(), ide.end(), "tpServ");
  ASSERT_NE(serv, ide.end());
  EXPECT_EQ(*(serv + 1), "indIEToma");
  // infPercurso directly after indIEToma also proves that nothing was written between them,
  // neither places nor retira.
  EXPECT_EQ(*(serv + 2), "infPercurso");
  EXPECT_EQ(std::count(ide.begin(), ide.end(), "cMunIni") + std::count(ide.begin(), ide.end(), "retira"), 0);
  os.ide.modelo = 57;
  std::string alerts;
  std::string x = escrever(os, &alerts);
  EXPECT_NE(x.find("<cMunIni>0000000</cMunIni><xMunIni/><UFIni/><cMunFim>0000000</cMunFim><xMunFim/><UFFim/>"),
            std::string::npos);
  // The four missing values are the two municipality names and the two states. The zero codes are
  // not among them, as they are written as seven zeros.
  EXPECT_EQ(comTexto(alerts, "Nenhum valor informado"), 4) << alerts;
  EXPECT_EQ(comTexto(alerts, "Conteúdo inválido"), 4) << alerts;
  // The route state is still in the object, but the CT-e does not write it.
  EXPECT_FALSE(temElemento(x, "infPercurso"));

  // The GTV-e: no emission process nor places, but its departure and arrival.
  TCTe g;
  fillRoad(g);
  g.ide.modelo = 64;
  g.ide.tpCTe = TpcteTipoCTe::tcGTVe;
  g.ide.dhSaidaOrig = DateTime::fromCivil(2024, 5, 31, 15, 0, 0);
  g.ide.dhChegadaDest = DateTime::fromCivil(2024, 5, 31, 20, 0, 0);
  std::string gx = escrever(g);
  // Looks inside ide alone, so an element of the same name elsewhere could not upset the check.
  for (const char* t : {"procEmi", "cMunIni", "UFFim", "retira"}) EXPECT_FALSE(temElemento(textoDe(gx, "ide"), t)) << t;
  EXPECT_EQ(textoDe(gx, "dhChegadaDest"), "2024-05-31T20:00:00-03:00");
  // An unset arrival is missing, not the first day of the calendar; an unset trip moment is left out.
  g.ide.dhChegadaDest = DateTime();
  gx = escrever(g, &alerts);
  EXPECT_EQ(gx.find("1899"), std::string::npos) << textoDe(gx, "ide");
  EXPECT_EQ(comTexto(alerts, "ID:#038/dhChegadaDest(Data de emissão) - Nenhum valor informado."), 1)
      << alerts;

  // Contingency adds its moment and its justification, here too short.
  TCTe c;
  fillRoad(c);
  c.ide.tpEmis = TZAZiTipoEmissao::teFSDA;
  c.ide.dhCont = DateTime::fromCivil(2024, 5, 31, 13, 0, 0);
  // Ten characters, below the minimum. Like a value that is too long, it is still written and the
  // alert quotes it.
  c.ide.xJust = "SEM SINAL.";
  x = escrever(c, &alerts);
  EXPECT_EQ(textoDe(x, "dhCont"), "2024-05-31T13:00:00-03:00");
  EXPECT_EQ(comTexto(alerts, "#058/xJust(Justificativa da entrada em contingência) - Tamanho menor que o mínimo "
                             "permitido [SEM SINAL.]."),
            1)
      << alerts;

  // The government purchase: written while its reduction is above zero, its keys read back.
  TCTe gov;
  fillRoad(gov);
  gov.ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
  gov.ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
  gov.ide.gCompraGov.pRedutor = 12.5;
  // Two references, so that the round trip below can show their order and number are kept.
  gov.ide.gCompraGov.refDFe.New().refDFeAnt = chaveValida(57, 40);
  gov.ide.gCompraGov.refDFe.New().refDFeAnt = chaveValida(57, 41);
  x = escrever(gov);
  // Each reference gives one refDFeAnt placed directly in gCompraGov, without a wrapper. pRedutor
  // stands between the entity and the operation, whatever the order in which the fields were set.
  EXPECT_EQ(filhos(x, "gCompraGov"), (std::vector<std::string>{"tpEnteGov", "pRedutor", "tpOperGov", "refDFeAnt",
                                                                "refDFeAnt"}));
  EXPECT_EQ(textoDe(x, "pRedutor"), "12.5000");
  TCTe back;
  lerEEscrever(x, &back);
  ASSERT_EQ(back.ide.gCompraGov.refDFe.Count(), 2u);
  EXPECT_EQ(back.ide.gCompraGov.refDFe[1].refDFeAnt, chaveValida(57, 41));
  EXPECT_EQ(back.ide.gCompraGov.tpEnteGov, TtpEnteGov::tcgMunicipios);
  // The entity, the operation and both keys are still set; the zero reduction alone removes the
  // whole group.
  gov.ide.gCompraGov.pRedutor = 0;
  EXPECT_FALSE(temElemento(escrever(gov), "gCompraGov"));

  // A complement that holds only a delivery date without its time is no complement;
  // with the time stated it is.
  TCTe e;
  fillRoad(e);
  // Clears the complement of the fixture, since any other content in it would be enough to have
  // compl written.
  e.Compl = TCompl();
  e.Compl.Entrega.TipoData = TpcteTipoDataPeriodo::tdNaData;
  e.Compl.Entrega.comData.tpPer = TpcteTipoDataPeriodo::tdAteData;
  e.Compl.Entrega.comData.dProg = DateTime::fromCivil(2024, 6, 3);
  // TipoData and TipoHora choose which sub-group of the delivery is written, while tpPer and tpHor
  // are the values written inside it. Here the date is chosen and the time is stated as not
  // informed.
  e.Compl.Entrega.TipoHora = TpcteTipoHorarioIntervalo::thNaoInformado;
  EXPECT_FALSE(temElemento(escrever(e), "compl"));
  e.Compl.Entrega.TipoHora = TpcteTipoHorarioIntervalo::thSemHorario;
  e.Compl.Entrega.semHora.tpHor = TpcteTipoHorarioIntervalo::thSemHorario;
  x = escrever(e);
  EXPECT_EQ(filhos(x, "compl"), (std::vector<std::string>{"Entrega"}));
  EXPECT_EQ(filhos(x, "Entrega"), (std::vector<std::string>{"comData", "semHora"}));
  // Read back, the date part is "on the date" and the exact kind stays in tpPer.
  TCTe lida;
  // The several date kinds share the element comData, so the reader can restore only the common
  // one in TipoData: tdAteData goes in through tpPer and comes back there, beside tdNaData in
  // TipoData.
  lerEEscrever(x, &lida);
  EXPECT_EQ(lida.Compl.Entrega.TipoData, TpcteTipoDataPeriodo::tdNaData);
  EXPECT_EQ(lida.Compl.Entrega.comData.tpPer, TpcteTipoDataPeriodo::tdAteData);
  EXPECT_EQ(lida.Compl.Entrega.TipoHora, TpcteTipoHorarioIntervalo::thSemHorario);
}

TEST(CTeWriterFormats, NumbersDatesOffsetsNumbersAbroadAndHomologation) {
  TCTe cte;
  fillRoad(cte);
  cte.vPrest.vTPrest = Currency::fromDouble(1234.5);
  cte.rem.enderReme.nro = "5";
  TCTeXmlWriter w(cte);
  // The padding of street numbers belongs to this writer's options. The later calls without a
  // writer do not get it.
  w.Opcoes.AjustarTagNro = true;
  std::string x = escrever(cte, nullptr, &w);
  EXPECT_EQ(textoDe(x, "vTPrest"), "1234.50");
  EXPECT_EQ(textoDe(x, "dProg"), "2024-06-03");
  EXPECT_EQ(textoDe(x, "dhEmi"), "2024-05-31T14:05:00-03:00");
  EXPECT_EQ(textoDe(textoDe(x, "enderReme"), "nro"), "005");
  // In the test environment the sender's name gives way to the official notice. Its wording
  // depends on the layout: CTE in 4.00, CT-E in 2.00 and 3.00, as the loop below checks.
  EXPECT_EQ(textoDe(textoDe(x, "rem"), "xNome"), "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

  // A recipient abroad.
  cte.dest.enderDest.cPais = 249;
  cte.dest.enderDest.xPais = "ESTADOS UNIDOS";
  std::string a = textoDe(escrever(cte), "dest");
  EXPECT_EQ(textoDe(a, "CNPJ"), "00000000000000");
  EXPECT_EQ(textoDe(a, "cMun"), "9999999");
  EXPECT_EQ(textoDe(a, "xMun"), "EXTERIOR");
  EXPECT_EQ(textoDe(a, "UF"), "EX");
  EXPECT_EQ(textoDe(a, "cPais"), "0249");

  for (double versao : {2.00, 3.00}) {
    TCTe old;
    fillRoad(old, Docs::NFe, false, versao);
    std::string o = escrever(old);
    // The offset from UTC is part of the moment from layout 3.00 on; 2.00 has local time only.
    EXPECT_EQ(textoDe(o, "dhEmi"), versao < 3 ? "2024-05-31T14:05:00" : "2024-05-31T14:05:00-03:00");
    EXPECT_EQ(textoDe(textoDe(o, "rem"), "xNome"), "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
  }

  // The QR code is written as a CDATA section.
  cte.infCTeSupl.qrCodCTe = "https://127.0.0.1/cte/qrcode?chCTe=1&tpAmb=2";
  std::string q = escrever(cte);
  EXPECT_NE(q.find("<qrCodCTe><![CDATA[https://127.0.0.1/cte/qrcode?chCTe=1&tpAmb=2]]></qrCodCTe>"),
            std::string::npos);
}

TEST(CTeWriterIBSCBS, GroupBySituationAndReversalLengths) {
  struct Caso {
    TCSTIBSCBS cst;
    bool grupo;
  };
  // For the CT-e, 000 and 200 bring the inner group gIBSCBS, and 410 and 222 do not. The outer
  // IBSCBS is written in all four cases.
  for (Caso c : {Caso{TCSTIBSCBS::cst000, true}, Caso{TCSTIBSCBS::cst200, true}, Caso{TCSTIBSCBS::cst410, false},
                 Caso{TCSTIBSCBS::cst222, false}}) {
    TCTe cte;
    fillRoad(cte);
    cte.imp.IBSCBS.CST = c.cst;
    std::string x = escrever(cte);
    EXPECT_TRUE(temElemento(x, "IBSCBS"));
    EXPECT_EQ(temElemento(x, "gIBSCBS"), c.grupo) << CSTIBSCBSToStr(c.cst);
  }
  struct Estorno {
    double ibs, cbs;
    int alertas;
  };
  // The two reversal values are checked apart: an amount with 14 integer digits in either one
  // gives one alert, while 987654.32 passes in both. The group is written each time.
  for (Estorno e : {Estorno{987654.32, 987654.32, 0}, Estorno{12345678901234.56, 1, 1}, Estorno{1, 12345678901234.56, 1}}) {
    TCTe cte;
    fillRoad(cte);
    cte.imp.IBSCBS.gEstornoCred.vIBSEstCred = e.ibs;
    cte.imp.IBSCBS.gEstornoCred.vCBSEstCred = e.cbs;
    std::string alerts;
    std::string x = escrever(cte, &alerts);
    EXPECT_TRUE(temElemento(x, "gEstornoCred"));
    EXPECT_EQ(static_cast<int>(linhas(alerts).size()), e.alertas) << alerts;
  }
  // The CT-e OS takes the group with 000 and 222, not with 200.
  for (Caso c : {Caso{TCSTIBSCBS::cst200, false}, Caso{TCSTIBSCBS::cst222, true}}) {
    TCTe os;
    fillRoad(os);
    os.ide.modelo = 67;
    os.imp.IBSCBS.CST = c.cst;
    EXPECT_EQ(temElemento(escrever(os), "gIBSCBS"), c.grupo) << CSTIBSCBSToStr(c.cst);
  }

  // The sub-groups: a government reduction brings gRed even with zero rates, the
  // government rates need the entity, and every sub-group present reads back.
  TCTe gov;
  fillRoad(gov);
  TgIBSCBS& b = gov.imp.IBSCBS.gIBSCBS;
  // A different sub-group is filled in each tax, so the checks can see that it lands between the
  // rate and the value and does not leak into the other tax.
  b.gIBSUF.gDif.pDif = 10;
  b.gIBSUF.gDif.vDif = 0.15;
  b.gCBS.gDevTrib.vDevTrib = 2.5;
  b.gTribCompraGov.pAliqIBSUF = 0.05;
  b.gTribCompraGov.vTribIBSUF = 0.75;
  b.gTribRegular.CSTReg = TCSTIBSCBS::cst000;
  b.gTribRegular.cClassTribReg = "000001";
  b.gTribRegular.pAliqEfetRegCBS = 0.9;
  gov.imp.IBSCBS.indDoacao = TIndicadorEx::tieNao;
  std::string g = escrever(gov);
  EXPECT_EQ(filhos(g, "gIBSUF"), (std::vector<std::string>{"pIBSUF", "gDif", "vIBSUF"}));
  EXPECT_EQ(filhos(g, "gCBS"), (std::vector<std::string>{"pCBS", "gDevTrib", "vCBS"}));
  // gTribCompraGov is already filled but not written, because no government entity is set yet;
  // gTribRegular is therefore the last child.
  EXPECT_EQ(filhos(g, "gIBSCBS").back(), "gTribRegular");
  // "No" is expressed by leaving the element out; only "yes" is written, as 1.
  EXPECT_FALSE(temElemento(g, "indDoacao"));
  // With a reduction and an entity the same object now writes gTribCompraGov, and gRed appears in
  // the municipal tax although its effective rate is zero.
  gov.ide.gCompraGov.pRedutor = 5;
  gov.ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
  gov.imp.IBSCBS.indDoacao = TIndicadorEx::tieSim;
  g = escrever(gov);
  EXPECT_EQ(filhos(g, "gIBSMun"), (std::vector<std::string>{"pIBSMun", "gRed", "vIBSMun"}));
  EXPECT_EQ(textoDe(textoDe(g, "gIBSMun"), "pAliqEfet"), "0.0000");
  EXPECT_EQ(filhos(g, "gIBSCBS").back(), "gTribCompraGov");
  EXPECT_EQ(textoDe(g, "indDoacao"), "1");
  TCTe back;
  // Comparing the full text catches a sub-group that is lost, added or moved in reading, which
  // checks on single fields could miss.
  EXPECT_EQ(lerEEscrever(g, &back), g);
  EXPECT_EQ(back.imp.IBSCBS.indDoacao, TIndicadorEx::tieSim);
  EXPECT_EQ(back.imp.IBSCBS.gIBSCBS.gTribRegular.CSTReg, TCSTIBSCBS::cst000);

  // Layout 3.00 has neither IBSCBS nor vTotDFe.
  TCTe v3;
  fillRoad(v3, Docs::NFe, false, 3.00);
  // The tax fields are filled so that their absence comes from the layout, not from an empty
  // object.
  v3.imp.IBSCBS.CST = TCSTIBSCBS::cst000;
  v3.imp.IBSCBS.cClassTrib = "000001";
  v3.imp.vTotDFe = Currency::fromUnits(10);
  std::string x = escrever(v3);
  EXPECT_FALSE(temElemento(x, "IBSCBS"));
  EXPECT_FALSE(temElemento(x, "vTotDFe"));
}

// Linked payments: the number and the transaction as attributes, the three children,
// a short payee reported, the limit of 99 reported after all items; a protocol read with
// its message writes back without it.
TEST(CTeWriterClosing, LinkedPaymentsAndTheProtocolMessage) {
  TCTe cte;
  fillRoad(cte);
  std::string x = escrever(cte);
  EXPECT_NE(x.find("<pgtoVinc><pgto nPag=\"1\" idTransacao=\"TX-0001\"><tpMeioPgto>17</tpMeioPgto>"
                   "<CNPJReceb>12345678000195</CNPJReceb><CNPJBasePSP>00000000</CNPJBasePSP></pgto></pgtoVinc>"),
            std::string::npos)
      << x;
  // Thirteen digits instead of fourteen, in the first payment only. The copies made below get a
  // correct number back, so the length alert must come up once.
  cte.pgtoVinc.pgto[0].CNPJReceb = "1234567800019";
  // The fixture brings payment 1 and the loop adds 2 to 100, one above the limit of 99. All
  // hundred are written.
  for (int n = 2; n <= 100; ++n) {
    auto& p = cte.pgtoVinc.pgto.New();
    p = cte.pgtoVinc.pgto[0];
    p.nPag = n;
    p.CNPJReceb = "12345678000195";
  }
  std::string alerts;
  x = escrever(cte, &alerts);
  EXPECT_EQ(contar(x, "pgto"), 100);
  ASSERT_EQ(linhas(alerts).size(), 2u) << alerts;
  // The order of the lines is part of the check: alerts about the items come while they are
  // written, the one about their number afterwards.
  EXPECT_EQ(linhas(alerts)[0],
            "TAG: ID:#44/CNPJReceb(CNPJ do recebedor do pagamento) - Tamanho menor que o mínimo permitido "
            "[1234567800019].");
  EXPECT_EQ(linhas(alerts)[1],
            "TAG: ID:#42/pgto() - Número de ocorrências maior que o máximo permitido - Máximo 99.");

  TCTe p;
  fillRoad(p);
  p.procCTe.nProt = "135240000012345";
  p.procCTe.cStat = 100;
  p.procCTe.xMotivo = "Autorizado o uso do CT-e";
  std::string proc = escrever(p);
  std::string comMsg = proc;
  // The 10 is the length of the closing tag, which the replacement puts back after the two message
  // elements.
  comMsg.replace(comMsg.find("</infProt>"), 10, "<cMsg>7</cMsg><xMsg>Aviso</xMsg></infProt>");
  TCTe back;
  // The result equals the document without the message, while cMsg was read into the object:
  // reading accepts it and writing leaves it out.
  EXPECT_EQ(lerEEscrever(comMsg, &back), proc);
  EXPECT_EQ(back.procCTe.cMsg, 7);
}

// The 3.00 and 2.00 packages are not kept: their documents are checked against the
// element tables of the layout (order, occurrence, length).
TEST(CTeWriterLayouts, Road300And200AgainstTheElementTables) {
  // The third argument of fillRoad is true for Docs::NFe alone, which is the case that expects the
  // substitution group infCteSub.
  for (Docs docs : {Docs::NF, Docs::NFe, Docs::Outros}) {
    TCTe cte;
    fillRoad(cte, docs, docs == Docs::NFe, 3.00);
    std::string alerts;
    std::string x = escrever(cte, &alerts);
    // The fixture must be complete for this layout, so any alert here points to a rule that
    // belongs to another one.
    EXPECT_EQ(alerts, "");
    EXPECT_EQ(filhos(x, "ide"),
              (std::vector<std::string>{"cUF", "cCT", "CFOP", "natOp", "mod", "serie", "nCT", "dhEmi", "tpImp",
                                        "tpEmis", "cDV", "tpAmb", "tpCTe", "procEmi", "verProc", "indGlobalizado",
                                        "cMunEnv", "xMunEnv", "UFEnv", "modal", "tpServ", "cMunIni", "xMunIni",
                                        "UFIni", "cMunFim", "xMunFim", "UFFim", "retira", "indIEToma", "toma3"}));
    std::vector<std::string> norm = {"infCarga", "infDoc", "docAnt", "infModal", "veicNovos", "cobr"};
    // The list is built in the order of the layout: the substitution comes after cobr and before
    // infGlobalizado, so the two pushes cannot be swapped.
    if (docs == Docs::NFe) norm.push_back("infCteSub");
    norm.push_back("infGlobalizado");
    EXPECT_EQ(filhos(x, "infCTeNorm"), norm);
    EXPECT_EQ(filhos(x, "rodo"), (std::vector<std::string>{"RNTRC", "occ"}));
    EXPECT_EQ(textoDe(x, "vCargaAverb"), "25000.00");
    // A quantity such as 1.50 has four characters, while layout 4.00 writes three decimals. The
    // documents of Docs::Outros hold no such element and textoDe then gives empty text.
    EXPECT_EQ(textoDe(x, "qtdRat").size(), docs == Docs::Outros ? 0u : 4u);  // two decimals
    if (docs == Docs::NFe) {
      EXPECT_EQ(filhos(x, "infCteSub"), (std::vector<std::string>{"chCte", "tomaICMS", "indAlteraToma"}));
    }
    EXPECT_TRUE(temElemento(x, "infRespTec"));
  }

  TCTe v2;
  fillRoad(v2, Docs::NF, true, 2.00);
  // Insurance and dangerous goods are added here because layout 2.00 writes both groups, and the
  // child list below fixes their places: seg before infModal, peri after it.
  auto& s = v2.infCTeNorm.seg.New();
  s.respSeg = TpcteRspSeg::rsTomadorServico;
  s.xSeg = "SEGURADORA";
  s.nApol = "AP-1";
  s.nAver = "AV-1";
  s.vCarga = Currency::fromDouble(25000);
  auto& p = v2.infCTeNorm.peri.New();
  p.nONU = "1203";
  p.xNomeAE = "GASOLINA";
  p.xClaRisco = "3";
  p.qTotProd = "200 L";
  v2.infCTeNorm.rodo.dPrev = DateTime::fromCivil(2024, 6, 3);
  v2.infCTeNorm.rodo.lota = TpcteLotacao::ltNao;
  v2.infCTeNorm.rodo.lacRodo.New().nLacre = "LAC-9";
  // A driver is set although lota is ltNao; the list expected for rodo below has the seals but no
  // driver.
  v2.infCTeNorm.rodo.moto.New().xNome = "MOTORISTA";
  // This reference makes the substitution group write tomaNaoICMS after chCte.
  v2.infCTeNorm.infCteSub.tomaNaoICMS.refCteAnu = chaveValida(57, 31);
  v2.ide.forPag = TpcteFormaPagamento::fpAPagar;
  std::string alerts;
  std::string x = escrever(v2, &alerts);
  EXPECT_EQ(alerts, "");
  std::vector<std::string> ide = filhos(x, "ide");
  // Payment terms come right after natOp in this layout, and the taker by role closes ide under
  // the name toma03 instead of toma3.
  EXPECT_EQ(ide[4], "forPag");
  EXPECT_EQ(ide.back(), "toma03");
  EXPECT_EQ(std::count(ide.begin(), ide.end(), "indGlobalizado") + std::count(ide.begin(), ide.end(), "indIEToma"), 0);
  // Nineteen characters are the date and time to the second, with no offset.
  EXPECT_EQ(textoDe(x, "dhEmi").size(), 19u);
  EXPECT_EQ(filhos(x, "infCTeNorm"), (std::vector<std::string>{"infCarga", "infDoc", "docAnt", "seg", "infModal", "peri",
                                                                "veicNovos", "cobr", "infCteSub"}));
  EXPECT_EQ(filhos(x, "seg"), (std::vector<std::string>{"respSeg", "xSeg", "nApol", "nAver", "vCarga"}));
  EXPECT_EQ(filhos(x, "peri"), (std::vector<std::string>{"nONU", "xNomeAE", "xClaRisco", "qTotProd"}));
  EXPECT_EQ(filhos(x, "rodo"), (std::vector<std::string>{"RNTRC", "dPrev", "lota", "occ", "lacRodo"}));
  EXPECT_EQ(filhos(x, "infCteSub"), (std::vector<std::string>{"chCte", "tomaNaoICMS"}));
  EXPECT_EQ(filhos(x, "idDocAntEle"), (std::vector<std::string>{"chave"}));
  EXPECT_FALSE(temElemento(x, "infRespTec"));
  EXPECT_FALSE(temElemento(x, "vCargaAverb"));
  EXPECT_FALSE(temElemento(x, "infGlobalizado"));
}

TEST(CTeWriterFrame, StateRegistrationsCheckedOnlyWhenAsked) {
  struct Caso {
    std::string emit, rem;
    bool validar;
    int alertas;
  };
  // The registrations ending in 114 pass and those ending in 115 fail; ISENTO is accepted in place
  // of a number. The last case has two bad ones and the check turned off, so it must stay silent.
  for (const Caso& c : {Caso{"110042490114", "ISENTO", true, 0}, Caso{"110042490115", "ISENTO", true, 1},
                        Caso{"110042490114", "110042490115", true, 1}, Caso{"110042490115", "110042490115", false, 0}}) {
    TCTe cte;
    fillRoad(cte);
    cte.emit.IE = c.emit;
    cte.rem.IE = c.rem;
    // The other registrations of the document are emptied or given a good number, so the alerts
    // counted below can come only from the issuer and the sender.
    cte.dest.IE = "";
    cte.infCTeNorm.docAnt.emiDocAnt[0].IE = "110042490114";
    cte.infCTeNorm.rodo.occ[0].emiOcc.IE = "110042490114";
    TCTeXmlWriter w(cte);
    w.Opcoes.ValidarInscricoes = c.validar;
    std::string alerts;
    escrever(cte, &alerts, &w);
    EXPECT_EQ(comTexto(alerts, "IE(Inscrição Estadual) - Conteúdo inválido"), c.alertas) << c.emit << " " << alerts;
    // The total must match too: no other alert may hide behind the count of registrations.
    EXPECT_EQ(static_cast<int>(linhas(alerts).size()), c.alertas) << alerts;
  }
}

TEST(CTeWriterKey, CSRTComesFromTheSettingsReference) {
  const std::string csrt = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
  orvane::dfe::TRespTecConf conf;
  conf.IdCSRT = 5;
  // The settings hold a reference, not the code. The function passed to UsarRespTec turns it into
  // the code, and answers with empty text for any other reference.
  conf.CSRT = "cofre:csrt";
  TCTe cte;
  fillRoad(cte);
  TCTeXmlWriter w(cte);
  w.UsarRespTec(conf, [&](std::string_view ref) { return ref == "cofre:csrt" ? csrt : std::string(); });
  std::string alerts;
  std::string xml = escrever(cte, &alerts, &w);
  EXPECT_EQ(textoDe(xml, "hashCSRT"), "nbedNnvxbL/6ew2MRbfiJj9zoUQ=");
  // Neither the code nor the reference to it may show up in the XML or in the alerts, both of
  // which leave the program.
  for (const std::string& secret : {csrt, conf.CSRT}) {
    EXPECT_EQ(xml.find(secret), std::string::npos);
    EXPECT_EQ(alerts.find(secret), std::string::npos);
  }
  // No store to resolve the reference: the writer is not given a code.
  TCTeXmlWriter sem(cte);
  try {
    // The settings ask for a code (IdCSRT is 5) but the resolver is empty. This must throw; the
    // line after it is reached only if it does not.
    sem.UsarRespTec(conf, {});
    ADD_FAILURE();
  } catch (const orvane::dfe::EZAZiException& e) {
    // The message names the setting concerned in words the user knows and must not quote the code.
    EXPECT_NE(std::string(e.what()).find("o código de segurança do responsável técnico"), std::string::npos);
    EXPECT_EQ(std::string(e.what()).find(csrt), std::string::npos);
  }
  // With number zero no code is wanted: the empty resolver is no longer an error, and the
  // reference still present in the settings is not copied into the writer.
  conf.IdCSRT = 0;
  sem.UsarRespTec(conf, {});
  EXPECT_TRUE(sem.CSRT.empty());
}

TEST(CTeWriterFormats, MunicipalitiesCompletedFromTheTableWhenAsked) {
  auto folder = orvane::testdfe::scratchFolder("cte-municipios");
  std::string file = (folder / "municipios.csv").string();
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the writer opens it. The rows hold municipality code, state code, state, name
  // and name in capitals.
  std::ofstream(file) << "3550308;35;SP;Sao Paulo;SAO PAULO\n3304557;33;RJ;Rio de Janeiro;RIO DE JANEIRO\n";
  TCTe cte;
  fillRoad(cte);
  cte.rem.enderReme.cMun = 0;            // found by name and state
  cte.dest.enderDest.xMun.clear();       // found by code
  TCTeXmlWriter w(cte);
  w.Opcoes.NormatizarMunicipios = true;
  w.Opcoes.PathArquivoMunicipios = file;
  std::string alerts;
  std::string x = escrever(cte, &alerts, &w);
  EXPECT_EQ(textoDe(textoDe(x, "enderReme"), "cMun"), "3550308");
  EXPECT_EQ(textoDe(textoDe(x, "enderDest"), "xMun"), "RIO DE JANEIRO");
  // No alert for the emptied fields shows that they are completed before their values are checked.
  EXPECT_EQ(alerts, "");
}

TEST(CTeWriterGroups, PartiesTakersAndDocuments) {
  struct Doc {
    std::string valor, tag, texto;
  };
  // Length decides between the two documents once the punctuation is gone: 11.222.333/0001-81
  // gives 14 digits and a CNPJ, and 1234 becomes a CPF padded to 11. An empty value is written as
  // a CNPJ of zeros.
  for (const Doc& d : {Doc{"11144477735", "CPF", "11144477735"}, Doc{"11.222.333/0001-81", "CNPJ", "11222333000181"},
                       Doc{"", "CNPJ", "00000000000000"}, Doc{"1234", "CPF", "00000001234"}}) {
    TCTe cte;
    fillRoad(cte);
    cte.rem.CNPJCPF = d.valor;
    cte.rem.IE = "";
    std::string rem = textoDe(escrever(cte), "rem");
    EXPECT_EQ(textoDe(rem, d.tag), d.texto) << d.valor;
    // An empty registration is left out here instead of being written as an empty tag.
    EXPECT_FALSE(temElemento(rem, "IE"));
  }
  // A named third-party taker suppresses the taker by role; a taker with only a CNPJ is
  // not written at all.
  TCTe cte;
  fillRoad(cte);
  // A CNPJ alone does not make a third-party taker, so toma3 stays. The name added below switches
  // the two groups; exactly one of them is written in each case.
  cte.ide.toma4.CNPJCPF = "11222333000181";
  std::string x = escrever(cte);
  EXPECT_TRUE(temElemento(x, "toma3"));
  EXPECT_FALSE(temElemento(x, "toma4"));
  cte.ide.toma4.xNome = "TOMADOR";
  x = escrever(cte);
  EXPECT_FALSE(temElemento(x, "toma3"));
  EXPECT_TRUE(temElemento(x, "toma4"));
  // A taker in full with its registration and no name is the only taker group, its
  // missing name told: the layout refuses a taker by role beside it.
  TCTe semNome;
  fillRoad(semNome);
  semNome.ide.toma4.toma = TpcteTomador::tmOutros;
  semNome.ide.toma4.IE = "123456789110";
  std::string alertas;
  const std::string y = escrever(semNome, &alertas);
  EXPECT_FALSE(temElemento(y, "toma3"));
  EXPECT_TRUE(temElemento(y, "toma4"));
  EXPECT_NE(alertas.find("xNome"), std::string::npos) << alertas;
  // The third-party taker keeps its name in homologation; writing leaves the Brazilian
  // country code on an address that had none.
  EXPECT_EQ(textoDe(textoDe(x, "toma4"), "xNome"), "TOMADOR");
  // The writer fills this in the caller's object, not only in the XML, so code that reuses the
  // document after writing finds 1058 there.
  EXPECT_EQ(cte.ide.toma4.enderToma.cPais, 1058);

  // Street numbers padded to three digits only when asked and only when numeric.
  for (const auto& [nro, escrito] : std::vector<std::pair<std::string, std::string>>{
           {"5", "005"}, {"42", "042"}, {"S/N", "S/N"}, {"1234", "1234"}}) {
    TCTe n;
    fillRoad(n);
    n.rem.enderReme.nro = nro;
    TCTeXmlWriter w(n);
    w.Opcoes.AjustarTagNro = true;
    EXPECT_EQ(textoDe(textoDe(escrever(n, nullptr, &w), "enderReme"), "nro"), escrito) << nro;
  }

  // The taker of a simplified CT-e is renamed in homologation whatever the layout; the
  // CT-e OS taker keeps its name.
  for (int modelo : {57, 67}) {
    TCTe t;
    fillRoad(t, Docs::NFe, false, 3.00);
    // For model 57 the kind is changed as well, since the group toma belongs to the simplified
    // CT-e and to the CT-e OS.
    t.ide.modelo = modelo;
    if (modelo == 57) t.ide.tpCTe = TpcteTipoCTe::tcCTeSimp;
    t.toma.CNPJCPF = "11222333000181";
    t.toma.xNome = "TOMADOR SA";
    t.toma.enderToma = t.rem.enderReme;
    std::string tx = escrever(t);
    // Searching from the start of the taker group keeps the xNome of the parties before it out of
    // the result. The text expected for 57 is the one of layout 4.00 although the document is
    // 3.00.
    EXPECT_EQ(textoDe(tx.substr(tx.find("<toma>")), "xNome"),
              modelo == 57 ? "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL" : "TOMADOR SA");
  }

  // A GTV-e place without a street is left out.
  TCTe g;
  fillRoad(g);
  g.ide.modelo = 64;
  g.ide.tpCTe = TpcteTipoCTe::tcGTVe;
  // Only the origin gets an address. The destination stays without a street, which is what leaves
  // it out.
  g.origem = g.emit.enderEmit;
  x = escrever(g);
  EXPECT_EQ(filhos(x, "origem").back(), "fone");
  EXPECT_FALSE(temElemento(x, "destino"));
}

TEST(CTeWriterGroups, ValuesAndTaxRules) {
  TCTe cte;
  fillRoad(cte);
  cte.vPrest.Comp.New().xNome = "SEM VALOR";
  cte.vPrest.Comp.New().vComp = Currency::fromDouble(5);
  // The two added components lack a value and a name respectively. Both are dropped, which leaves
  // the two of the fixture.
  EXPECT_EQ(contar(escrever(cte), "Comp"), 2);

  // An ICMS without a situation is written empty and named among the alerts.
  {
    TCTe sem;
    fillRoad(sem);
    sem.imp.ICMS.SituTrib = TCSTIcms::cstVazio;
    std::string alerts;
    const std::string x = escrever(sem, &alerts);
    // The tag ICMS is there with no children, unlike a group that is left out altogether.
    EXPECT_TRUE(filhos(x, "ICMS").empty());
    EXPECT_EQ(comTexto(alerts, "ICMS(Situação tributária do ICMS) - Nenhum valor informado."), 1) << alerts;
    // So is a cargo without any quantity.
    sem.infCTeNorm.infCarga.infQ.Clear();
    alerts.clear();
    escrever(sem, &alerts);
    EXPECT_EQ(comTexto(alerts, "infQ(Informações de quantidades da Carga) - Nenhum valor informado."), 1) << alerts;
  }

  // Interstate service to a non-contributor: ICMSUFFim even with zeros; inside one
  // state nothing.
  cte.ide.indIEToma = TindIEDest::inNaoContribuinte;
  EXPECT_EQ(textoDe(textoDe(escrever(cte), "ICMSUFFim"), "vBCUFFim"), "0.00");
  // SP is also the state where the service starts, so it is no longer interstate and the group
  // goes even for a non-contributor.
  cte.ide.UFFim = "SP";
  EXPECT_FALSE(temElemento(escrever(cte), "ICMSUFFim"));

  // CT-e OS of passengers: INSS due for a company taker, nothing for a person.
  TCTe os;
  fillRoad(os);
  os.ide.modelo = 67;
  os.ide.tpServ = TpcteTipoServico::tsTranspPessoas;
  os.toma.xNome = "EMPRESA TOMADORA";
  os.toma.CNPJCPF = "11222333000181";
  // For a company the element is written even at zero, because there the amount is due by rule and
  // not by being set.
  EXPECT_EQ(textoDe(textoDe(escrever(os), "infTribFed"), "vINSS"), "0.00");
  os.toma.CNPJCPF = "11144477735";
  EXPECT_FALSE(temElemento(escrever(os), "infTribFed"));
  // A person abroad owes INSS too; for a person at home only the amounts set are
  // written, and all five read back.
  os.toma.enderToma.cPais = 2496;
  EXPECT_TRUE(temElemento(textoDe(escrever(os), "infTribFed"), "vINSS"));
  os.toma.enderToma.cPais = 1058;
  os.imp.infTribFed.vPIS = Currency::fromDouble(3.25);
  os.imp.infTribFed.vCSLL = Currency::fromDouble(1.5);
  std::string fed = escrever(os);
  // The amounts that are zero, vINSS among them, are left out for a person at home.
  EXPECT_EQ(filhos(fed, "infTribFed"), (std::vector<std::string>{"vPIS", "vCSLL"}));
  TCTe lido;
  TCTeXmlReader leitor(&lido);
  leitor.Arquivo = fed;
  ASSERT_TRUE(leitor.LerXml());
  EXPECT_EQ(lido.imp.infTribFed.vPIS, os.imp.infTribFed.vPIS);
  EXPECT_EQ(lido.imp.infTribFed.vCSLL, os.imp.infTribFed.vCSLL);
  EXPECT_EQ(lido.imp.infTribFed.vINSS, Currency());
  os.ide.tpServ = TpcteTipoServico::tsExcessoBagagem;
  os.toma.CNPJCPF = "11222333000181";
  // Excess baggage follows the rule for passengers: with a company as taker, vINSS comes back at
  // zero and takes its place between the two amounts that were set.
  EXPECT_EQ(filhos(escrever(os), "infTribFed"), (std::vector<std::string>{"vPIS", "vINSS", "vCSLL"}));

  // Simples Nacional: CST 90 from 3.00 on.
  for (double versao : {2.00, 4.00}) {
    TCTe sn;
    fillRoad(sn, Docs::NFe, false, versao);
    sn.imp.ICMS.SituTrib = TCSTIcms::cstICMSSN;
    sn.imp.ICMS.ICMSSN.indSN = 1;
    const std::vector<std::string> esperado =
        versao < 3 ? std::vector<std::string>{"indSN"} : std::vector<std::string>{"CST", "indSN"};
    EXPECT_EQ(filhos(escrever(sn), "ICMSSN"), esperado);
  }
}

TEST(CTeWriterGroups, NormalCTeContentsLimitsAndRoad) {
  TCTe cte;
  fillRoad(cte, Docs::NF);
  cte.ide.tpServ = TpcteTipoServico::tsIntermediario;
  EXPECT_FALSE(temElemento(escrever(cte), "infDoc"));
  cte.ide.tpServ = TpcteTipoServico::tsNormal;

  // 991 paper invoices, a third earlier-document group, eleven collection orders.
  for (int i = 0; i < 990; ++i) cte.infCTeNorm.infDoc.infNF.New() = cte.infCTeNorm.infDoc.infNF[0];
  cte.infCTeNorm.docAnt.emiDocAnt[0].idDocAnt.New().idDocAntPap.New() =
      cte.infCTeNorm.docAnt.emiDocAnt[0].idDocAnt[0].idDocAntPap[0];
  for (int i = 0; i < 10; ++i) cte.infCTeNorm.rodo.occ.New() = cte.infCTeNorm.rodo.occ[0];
  std::string alerts;
  std::string x = escrever(cte, &alerts);
  EXPECT_EQ(contar(x, "infNF"), 991);
  // The whole list is compared, so the three excesses must be the only alerts and must come in the
  // order of the document: invoices, earlier documents, road.
  EXPECT_EQ(linhas(alerts),
            (std::vector<std::string>{
                "TAG: ID:#262/infNF(Informações da Nota Fiscal) - Número de ocorrências maior que o máximo permitido - "
                "Máximo 990.",
                "TAG: ID:#351/idDocAnt(Documentos de transporte anterior) - Número de ocorrências maior que o máximo "
                "permitido - Máximo 02.",
                "TAG: ID:#06/occ(Ordens de Coleta associados) - Número de ocorrências maior que o máximo permitido - "
                "Máximo 10."}));

  // Layout 4.00 road group: RNTRC and the orders only, whatever the object holds.
  TCTe r;
  fillRoad(r);
  r.infCTeNorm.rodo.RNTRC = "ISENTO";
  r.infCTeNorm.rodo.lota = TpcteLotacao::ltSim;
  // A vehicle and a seal are set to show that layout 4.00 ignores them rather than writing what it
  // finds.
  r.infCTeNorm.rodo.veic.New().placa = "ABC1D23";
  r.infCTeNorm.rodo.lacRodo.New().nLacre = "L";
  x = escrever(r);
  EXPECT_EQ(filhos(x, "rodo"), (std::vector<std::string>{"RNTRC", "occ"}));
  EXPECT_EQ(textoDe(x, "RNTRC"), "ISENTO");

  // Layout 2.00 with lotação: a fifth vehicle is written and reported.
  TCTe v2;
  fillRoad(v2, Docs::NFe, false, 2.00);
  TRodo& rodo = v2.infCTeNorm.rodo;
  rodo.dPrev = DateTime::fromCivil(2024, 6, 3);
  rodo.lota = TpcteLotacao::ltSim;
  // Each vehicle gets its basic data, so the only alert left is the one about their number, five
  // against a maximum of four.
  for (int i = 0; i < 5; ++i) {
    auto& v = rodo.veic.New();
    v.RENAVAM = "123456789";
    v.placa = "ABC1D23";
    v.tara = 1;
    v.capKG = 1;
    v.capM3 = 1;
    v.UF = "SP";
  }
  x = escrever(v2, &alerts);
  EXPECT_EQ(contar(x, "veic"), 5);
  EXPECT_EQ(linhas(alerts), (std::vector<std::string>{"TAG: ID:#21/veic(Veiculos) - Número de ocorrências maior que o "
                                                      "máximo permitido - Máximo 4."}));
}

// Units inside a document: units of cargo before units of transport, inside a unit of
// transport its seals, its cargo, then the apportioned quantity; read back, every seal
// stays in its own unit; unknown unit codes stop the reading with their type.
TEST(CTeWriterGroups, UnitsOfTransportAndCargoOrderCodesAndSeals) {
  TCTe cte;
  fillRoad(cte, Docs::NF);
  TInfNFCollectionItem& nf = cte.infCTeNorm.infDoc.infNF[0];
  // This unit of cargo lies directly in the invoice, outside any unit of transport, and has no
  // seals. The reader must not hand it those of a neighbour.
  auto& solta = nf.infUnidCarga.New();
  solta.tpUnidCarga = TUnidCarga::ucPallet;
  solta.idUnidCarga = "PAL9";
  auto& outra = cte.infCTeNorm.infDoc.infNF.New();
  outra = nf;
  // The second invoice is a copy of the first, so its seals get other names; otherwise a seal read
  // into the wrong invoice would go unnoticed.
  outra.infUnidTransp[0].infUnidCarga[0].lacUnidCarga[0].nLacre = "M2";
  outra.infUnidTransp[0].infUnidCarga[0].lacUnidCarga[1].nLacre = "M3";
  // Without these documents the whole docAnt group must disappear.
  cte.infCTeNorm.docAnt.emiDocAnt.Clear();
  std::string x = escrever(cte);
  std::vector<std::string> nfFilhos = filhos(x, "infNF");
  // The loose unit of cargo was added last to the object, yet it must come before the unit of
  // transport: the layout sets the order.
  EXPECT_EQ(std::vector<std::string>(nfFilhos.end() - 2, nfFilhos.end()),
            (std::vector<std::string>{"infUnidCarga", "infUnidTransp"}));
  EXPECT_EQ(filhos(x, "infUnidTransp"),
            (std::vector<std::string>{"tpUnidTransp", "idUnidTransp", "lacUnidTransp", "infUnidCarga", "qtdRat"}));
  EXPECT_EQ(textoDe(x, "tpUnidTransp"), "1");
  // Searches inside the unit of transport, because the loose pallet before it has a tpUnidCarga of
  // its own with another code.
  EXPECT_EQ(textoDe(textoDe(x, "infUnidTransp"), "tpUnidCarga"), "1");
  EXPECT_EQ(textoDe(x, "cUnid"), "01");
  EXPECT_EQ(textoDe(textoDe(x, "infUnidTransp"), "qtdRat"), "1.500");
  EXPECT_FALSE(temElemento(x, "docAnt"));

  TCTe back;
  lerEEscrever(x, &back);
  const TInfNFCollection& l = back.infCTeNorm.infDoc.infNF;
  ASSERT_EQ(l.Count(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const TinfUnidTranspCollectionItem& ut = l[k].infUnidTransp[0];
    EXPECT_EQ(ut.lacUnidTransp.Count(), 1u);
    ASSERT_EQ(ut.infUnidCarga[0].lacUnidCarga.Count(), 2u);
    // The second seal is L3 in the first invoice and M3 in the second. Together with the counts
    // this shows that no seal moved between invoices or between nested and loose units.
    EXPECT_EQ(ut.infUnidCarga[0].lacUnidCarga[1].nLacre, k == 0 ? "L3" : "M3");
    EXPECT_EQ(l[k].infUnidCarga.Count(), 1u);
    EXPECT_EQ(l[k].infUnidCarga[0].lacUnidCarga.Count(), 0u);
  }

  for (const auto& [de, para, msg] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"<tpUnidTransp>1</tpUnidTransp>", "<tpUnidTransp>9</tpUnidTransp>", "Valor string inválido para TUnidTransp: 9"},
           {"<tpUnidCarga>1</tpUnidCarga>", "<tpUnidCarga>8</tpUnidCarga>", "Valor string inválido para TUnidCarga: 8"}}) {
    std::string bad = x;
    // Changes the first occurrence only, which is enough: the reader must stop at the first
    // unknown code instead of taking a default value.
    bad.replace(bad.find(de), de.size(), para);
    TCTe r;
    TCTeXmlReader reader(&r);
    reader.Arquivo = bad;
    try {
      reader.LerXml();
      ADD_FAILURE() << "lido: " << para;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), msg);
    }
  }
}

TEST(CTeWriterGroups, BillingSubstitutionAndGlobalised) {
  TCTe cte;
  fillRoad(cte);
  // The bill is emptied and then given a net value of -5, which does not count as content. With no
  // instalments either, the whole cobr group is left out.
  cte.infCTeNorm.cobr.fat = {};
  cte.infCTeNorm.cobr.fat.vLiq = Currency::fromDouble(-5);
  cte.infCTeNorm.cobr.dup.Clear();
  EXPECT_FALSE(temElemento(escrever(cte), "cobr"));
  cte.infCTeNorm.cobr.dup.New().vDup = Currency::fromDouble(10);
  // The negative net value is still in the object; the instalment brings back cobr but not the
  // bill.
  EXPECT_EQ(filhos(escrever(cte), "cobr"), std::vector<std::string>{"dup"});

  struct Sub {
    double versao;
    std::string refNFe, refNFCnpj, refCteAnu;
    std::vector<std::string> filhos, toma;
  };
  const std::string nfe = chaveValida(55, 3);
  // Layout 4.00 writes no taker reference even when the keys are given. In 3.00 an NF-e key wins
  // over the paper invoice, the invoice is used when its CNPJ is the only thing set, and with
  // neither the annulment key takes the place of tomaICMS.
  for (const Sub& s : {Sub{4.00, nfe, "", nfe, {"chCte", "indAlteraToma"}, {}},
                       Sub{3.00, nfe, "11222333000181", "", {"chCte", "tomaICMS", "indAlteraToma"}, {"refNFe"}},
                       Sub{3.00, "", "11222333000181", "", {"chCte", "tomaICMS", "indAlteraToma"}, {"refNF"}},
                       Sub{3.00, "", "", nfe, {"chCte", "refCteAnu", "indAlteraToma"}, {}}}) {
    TCTe sub;
    fillRoad(sub, Docs::NFe, true, s.versao);
    sub.infCTeNorm.infCteSub.tomaICMS.refNFe = s.refNFe;
    sub.infCTeNorm.infCteSub.tomaICMS.refNF.CNPJCPF = s.refNFCnpj;
    sub.infCTeNorm.infCteSub.refCteAnu = s.refCteAnu;
    std::string x = escrever(sub);
    EXPECT_EQ(filhos(x, "infCteSub"), s.filhos) << s.versao;
    // An empty list means that the case has no tomaICMS, so there are no children to compare.
    if (!s.toma.empty()) {
      EXPECT_EQ(filhos(x, "tomaICMS"), s.toma);
    }
  }

  // A taker reference with neither key nor invoice writes the CT-e key, here empty and
  // reported.
  TCTe semRef;
  fillRoad(semRef, Docs::NFe, true, 3.00);
  TTomaICMS& t = semRef.infCTeNorm.infCteSub.tomaICMS;
  t.refNFe.clear();
  t.refNF.CNPJCPF.clear();
  t.refCte.clear();
  // The annulment key has to be empty as well, because it would otherwise be written instead of
  // tomaICMS.
  semRef.infCTeNorm.infCteSub.refCteAnu.clear();
  std::string semAlerts;
  std::string sx = escrever(semRef, &semAlerts);
  EXPECT_NE(sx.find("<tomaICMS><refCte/></tomaICMS>"), std::string::npos) << sx;
  EXPECT_EQ(comTexto(semAlerts, "ID:#407/refCte(Chave do DFe) - Nenhum valor informado."), 1) << semAlerts;

  TCTe g;
  fillRoad(g);
  // Blanks alone count as no text, so the group is left out instead of being reported as too
  // short. Ten real characters below are written about in an alert.
  g.infCTeNorm.infGlobalizado.xObs = "   ";
  EXPECT_FALSE(temElemento(escrever(g), "infGlobalizado"));
  g.infCTeNorm.infGlobalizado.xObs = "DEZ LETRAS";
  std::string alerts;
  escrever(g, &alerts);
  EXPECT_EQ(comTexto(alerts, "#387/xObs(Observações Gerais) - Tamanho menor que o mínimo permitido [DEZ LETRAS]"), 1)
      << alerts;
}

// The value groups: components without a name or a value are left out; the destination
// state's share goes with an interstate service to a non-contributor even at zero; the
// Simples Nacional group of layout 2.00 has only its indicator; layout 3.00 has no total.
TEST(CTeWriterValues, ComponentsShareOfTheDestinationStateSimplesAndTotals) {
  TCTe cte;
  fillRoad(cte);
  cte.vPrest.Comp.Clear();
  // The three components are value without name, name without value, and both. Only the last may
  // reach the XML.
  cte.vPrest.Comp.New().vComp = moeda(10);
  auto& semValor = cte.vPrest.Comp.New();
  semValor.xNome = "PEDAGIO";
  auto& bom = cte.vPrest.Comp.New();
  bom.xNome = "FRETE PESO";
  bom.vComp = moeda(100);
  // Starts from an empty group, so that zeros in the later result come from the rule and not from
  // data of the fixture.
  cte.imp.ICMSUFFim = TICMSUFFim();
  std::string x = escrever(cte);
  EXPECT_EQ(contar(x, "Comp"), 1) << x;
  EXPECT_NE(x.find("<Comp><xNome>FRETE PESO</xNome><vComp>100.00</vComp></Comp>"), std::string::npos);
  EXPECT_FALSE(temElemento(x, "ICMSUFFim"));
  cte.ide.indIEToma = TindIEDest::inNaoContribuinte;
  x = escrever(cte);
  ASSERT_TRUE(temElemento(x, "ICMSUFFim"));
  EXPECT_EQ(textoDe(x, "vICMSUFFim"), "0.00");
  // Start and end are made equal by copying, so the check holds whatever state the fixture uses.
  cte.ide.UFFim = cte.ide.UFIni;
  EXPECT_FALSE(temElemento(escrever(cte), "ICMSUFFim"));

  TCTe v2;
  fillRoad(v2, Docs::NFe, false, 2.00);
  v2.imp.ICMS.SituTrib = TCSTIcms::cstICMSSN;
  v2.imp.ICMS.ICMSSN.indSN = 1;
  EXPECT_EQ(filhos(escrever(v2), "ICMSSN"), std::vector<std::string>{"indSN"});
  TCTe v3;
  fillRoad(v3, Docs::NFe, false, 3.00);
  // The total is set to a real amount, so only the layout can be the reason for leaving it out.
  v3.imp.vTotDFe = moeda(1500);
  x = escrever(v3);
  EXPECT_FALSE(temElemento(x, "vTotDFe"));
  EXPECT_FALSE(temElemento(x, "IBSCBS"));
}
