/*
 * Checks the business rules for NF-e (modelo 55) and NFC-e (modelo 65) documents by comparing the
 * error lines they yield, text and order, with literal expectations. Most cases go through
 * fails(), which fills a base document, applies one change, runs the XML writer over it and only
 * then the rules, so a case states just its difference from a document that passes. The
 * registration (IE) check can be replaced for the whole process, so the test that installs a
 * replacement has to remove it again before it ends. One test takes the route through the
 * component's invoices instead of fails().
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/text.h"
#include "dfe/nfe/rules/validarregras.h"
#include "dfe/nfe/xml/writer.h"
#include "tests/dfe/nfe_fixture.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
using orvane::core::Currency;
using orvane::core::DateTime;

namespace {

// Amounts come in as decimal text, so limits such as 10.001 against 10.002 do not depend on a
// floating-point literal.
Currency C(const char* v) { return Currency::parse(v); }

// The base document of the fixture, changed, written (key, check digit, code) and
// checked one minute after its issue; the failed rules' lines, header left out.
std::vector<std::string> fails(int modelo, const std::function<void(TNFe&)>& change,
                               std::int64_t agoraAfterEmiMs = 60000, std::string* erros = nullptr) {
  TNFe n;
  t::fillBase(n, modelo);
  // An NFC-e to an ICMS contributor is refused with 789, so the base document for 65 needs this
  // value to pass. It is set before the change runs, which lets a case put the contributor back.
  if (modelo == 65) n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
  // An empty function means the base document is checked as it is; calling it unguarded would
  // throw std::bad_function_call.
  if (change) change(n);
  TNFeXmlWriter w(n);
  // The returned text is not used; the call is here for what it fills in on the document. Rules
  // that look at the code or the key need it to run after the change and before Validar.
  w.GerarXml();
  TNFeValidarRegras r(n);
  // These settings describe the receiving side and stay fixed, while a case alters the document. A
  // production document or an SVC emission type therefore disagrees with them and gives 252 or
  // 570.
  r.Ambiente = TZAZiTipoAmbiente::taHomologacao;
  r.tpEmis = 1;
  r.CodigoUF = 35;
  r.UF = "SP";
  // The moment of checking is derived from the issue time and not from the clock, so the results
  // do not depend on when the tests run. A negative offset puts the check before the issue.
  bool ok = r.Validar(n.Ide.dEmi.addMs(agoraAfterEmiMs));
  // Hands out the raw text, header and line breaks included, for the test that checks the format
  // itself.
  if (erros) *erros = r.Erros;
  // Holds for each call: the returned flag is true exactly when no error text was produced.
  EXPECT_EQ(ok, r.Erros.empty());
  std::vector<std::string> lines;
  for (std::string l : orvane::core::split(r.Erros, '\n')) {
    // Lines end in CR LF and the split is at LF only, so a CR is left at the end of each piece and
    // would spoil the comparison.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // The break after the last line leaves an empty piece, which is dropped along with the header.
    // What remains is one entry per failed rule, in the order reported.
    if (!l.empty() && l.rfind("Erro(s)", 0) != 0) lines.push_back(l);
  }
  return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(NFeRules, CorrectDocumentsPassAndTheTextHasItsHeaderAndLineBreaks) {
  EXPECT_EQ(fails(55, {}), Lines{});
  EXPECT_EQ(fails(65, {}), Lines{});
  std::string erros;
  // The change undoes the non-contributor value that fails() sets for 65, so exactly one rule
  // fails and the whole text can be compared below.
  Lines l = fails(65, [](TNFe& n) { n.Dest.indIEDest = TindIEDest::inContribuinte; }, 60000, &erros);
  EXPECT_EQ(l, Lines{"789-Rejeição: NFC-e para destinatário contribuinte de ICMS"});
  EXPECT_EQ(erros, "Erro(s) nas Regras de negócios da NF-e: 1234\r\n"
                   "789-Rejeição: NFC-e para destinatário contribuinte de ICMS\r\n");
}

TEST(NFeRules, SeededFaultsGiveExactlyTheirLines) {
  struct Case {
    const char* name;
    int modelo;
    // May be left empty, as in the rows that vary only the time.
    std::function<void(TNFe&)> change;
    // Compared as a whole vector, so an extra line, a lost line or a different order fails the
    // case. The texts have to match to the character, including the space that ends the lines of
    // 209 and 897.
    Lines expected;
    // Comes last and has a default, so that rows not concerned with time can omit it. The 703 rows
    // use it to show that an issue 299 s ahead of the check passes and one 301 s ahead does not.
    std::int64_t agoraAfterEmiMs = 60000;
  };
  // The suffix counts items from 1, so Det[0] is reported as item 1.
  const std::string r528 = "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: 1]";
  std::vector<Case> cases = {
      {"528 within 0.01", 55,
       [](TNFe& n) {
         // The base tax is 18.00, so 18.01 is exactly 0.01 away and still accepted, while 18.02 in
         // the next case is not. The total moves with the item, so the two agree and only the 528
         // comparison is tested.
         n.Det[0].Imposto.ICMS.vICMS = C("18.01");
         n.Total.ICMSTot.vICMS = C("18.01");
       },
       {}},
      {"528 beyond 0.01", 55,
       [](TNFe& n) {
         n.Det[0].Imposto.ICMS.vICMS = C("18.02");
         n.Total.ICMSTot.vICMS = C("18.02");
       },
       {r528}},
      {"703 at 299 s", 55, {}, {}, -299000},
      {"703 at 301 s", 55, {}, {"703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"}, -301000},
      {"704 at 9 minutes", 65, {}, {}, 9 * 60000},
      {"704 at 11 minutes", 65, {}, {"704-Rejeição: NFC-e com Data-Hora de emissão atrasada"}, 11 * 60000},
      {"totals 0.001 apart", 55,
       [](TNFe& n) {
         // Freight of 10 raises the invoice from 100 to 110, so vNF and the payment follow it;
         // otherwise the total and payment rules would report too. Only the freight total is left
         // off, by 0.001, which is tolerated.
         n.Det[0].Prod.vFrete = C("10");
         n.Total.ICMSTot.vFrete = C("10.001");
         n.Total.ICMSTot.vNF = C("110");
         n.pag[0].vPag = C("110");
       },
       {}},
      {"totals 0.002 apart", 55,
       [](TNFe& n) {
         n.Det[0].Prod.vFrete = C("10");
         // A difference of 0.002 is already too much, so the limit for totals is much narrower
         // than the 0.01 allowed for 528.
         n.Total.ICMSTot.vFrete = C("10.002");
         n.Total.ICMSTot.vNF = C("110");
         n.pag[0].vPag = C("110");
       },
       {"535-Rejeição: Total do Frete difere do somatório dos itens"}},
      {"610 with the exempted ICMS added", 55,
       [](TNFe& n) {
         // The exempted 5 is entered on the item and in the totals, yet vNF keeps its base value
         // of 100. The case shows that a total from which the 5 was not taken off is accepted.
         n.Det[0].Imposto.ICMS.vICMSDeson = C("5");
         n.Total.ICMSTot.vICMSDeson = C("5");
       },
       {}},
      {"610 off", 55, [](TNFe& n) { n.Total.ICMSTot.vNF = C("100.5"); n.pag[0].vPag = C("100.5"); },
       {"610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."}},
      {"871 twice", 55,
       [](TNFe& n) {
         n.Ide.finNFe = TpcnFinalidadeNFe::fnDevolucao;
         n.Ide.NFref.New().refNFe = "35240512345678000195550010000001231123456786";
         // A second payment beside the one from the base document. The rule reports per payment,
         // so the same line is expected twice.
         n.pag.New().tPag = TpcnFormaPagamento::fpCheque;
       },
       {"871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento",
        "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento"}},
      {"867 once for the second instalment", 55,
       [](TNFe& n) {
         n.Cobr.Fat.nFat = "1";
         n.Cobr.Fat.vOrig = C("100");
         n.Cobr.Fat.vLiq = C("100");
         auto& a = n.Cobr.Dup.New();
         a.nDup = "001";
         a.dVenc = DateTime::fromCivil(2025, 8, 10);
         a.vDup = C("50");
         auto& b = n.Cobr.Dup.New();
         b.nDup = "002";
         // A month earlier than the first instalment, which breaks the ascending order. The
         // amounts still add up to the net value, 50 + 50 = 100, so the sum rule 851 stays quiet.
         b.dVenc = DateTime::fromCivil(2025, 7, 10);
         b.vDup = C("50");
       },
       {"867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
        "anterior"}},
      {"version 3.10 with payments", 55, [](TNFe& n) { n.infNFe.Versao = 3.10; },
       {"701-Rejeição: Versão inválida", "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento"}},
      {"725 exact four digits", 65, [](TNFe& n) { n.Det[0].Prod.CFOP = "510"; },
       {"725-Rejeição: NFC-e com CFOP inválido [nItem: 1]"}},
      {"725 listed code", 65, [](TNFe& n) { n.Det[0].Prod.CFOP = "5.405"; }, {}},
      {"208 with 13 digits", 55, [](TNFe& n) { n.Dest.CNPJCPF = "1122233300018"; },
       {"208-Rejeição: CNPJ do destinatário inválido"}},
      {"208 with 12 digits", 55, [](TNFe& n) { n.Dest.CNPJCPF = "112223330001"; },
       {"208-Rejeição: CNPJ do destinatário inválido"}},
      {"237 invalid CPF", 55, [](TNFe& n) { n.Dest.CNPJCPF = "11144477736"; },
       {"237-Rejeição: CPF do destinatário inválido"}},
      {"542 with 12 digits", 55,
       [](TNFe& n) {
         // The number has 12 digits, so it is not taken for a CPF and falls to the CNPJ rule. The
         // recipient rows show the same split: 11 digits lead to 237, while 12 or 13 lead to 208.
         n.Transp.Transporta.CNPJCPF = "112223330001";
         n.Transp.Transporta.xNome = "TRANSPORTES";
       },
       {"542-Rejeição: CNPJ do Transportador inválido"}},
      {"897 code of zeros", 55, [](TNFe& n) { n.Ide.cNF = -2; },
       {"897-Rejeição: Código numérico em formato inválido "}},
      {"NFC-e with freight and billing", 65,
       [](TNFe& n) {
         // The changes touch billing before the item, but the expected lines follow the order in
         // which the rules report, not the order of these assignments.
         n.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
         n.Cobr.Fat.nFat = "1";
         n.Det[0].Imposto.ICMS.CST = TCSTIcms::cst10;
       },
       {"753-Rejeição: NFC-e com Frete", "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)",
        "766-Rejeição: NFC-e Item com CST indevido [nItem: 1]"}},
      {"contingency without justification", 55, [](TNFe& n) { n.Ide.tpEmis = TZAZiTipoEmissao::teContingencia; },
       {"557-A Justificativa de entrada em contingência deve ser informada"}},
      {"normal emission with a justification", 55, [](TNFe& n) { n.Ide.xJust = "QUEDA DO SISTEMA DE TESTE"; },
       {"556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal"}},
      {"contingency entered tomorrow", 55,
       [](TNFe& n) {
         n.Ide.tpEmis = TZAZiTipoEmissao::teContingencia;
         n.Ide.xJust = "QUEDA DO SISTEMA DE TESTE";
         // The check runs one minute after the issue, so an entry 24 hours after it lies in the
         // future. The justification is filled in to keep 557 out of the result.
         n.Ide.dhCont = n.Ide.dEmi.addMs(24 * 3600000LL);
       },
       {"558-Rejeição: Data de entrada em contingência posterior a data de recebimento"}},
      {"contingency entered 31 days ago", 55,
       [](TNFe& n) {
         n.Ide.tpEmis = TZAZiTipoEmissao::teContingencia;
         n.Ide.xJust = "QUEDA DO SISTEMA DE TESTE";
         // The LL suffix is needed: 31 days are 2,678,400,000 ms, more than a 32-bit int can hold.
         n.Ide.dhCont = n.Ide.dEmi.addMs(-31 * 24 * 3600000LL);
       },
       {"569-Rejeição: Data de entrada em contingência muito atrasada"}},
      {"SVC form while the normal service is used", 55, [](TNFe& n) { n.Ide.tpEmis = TZAZiTipoEmissao::teSVCAN; },
       {"570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC"}},
      {"production document to the homologation service", 55,
       [](TNFe& n) { n.Ide.tpAmb = TZAZiTipoAmbiente::taProducao; },
       {"252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do "
        "ambiente do Web Service)"}},
      {"issuer's state against its municipalities and registration", 55, [](TNFe& n) { n.Emit.EnderEmit.UF = "RJ"; },
       {"271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente",
        "273-Rejeição: Código Município do Emitente: difere da UF do emitente",
        "209-Rejeição: IE do emitente inválida "}},
      {"issuer without registration", 55, [](TNFe& n) { n.Emit.IE.clear(); },
       {"229-Rejeição: IE do emitente não informada"}},
      {"complementary invoice of another issuer and state", 55,
       [](TNFe& n) {
         n.Ide.finNFe = TpcnFinalidadeNFe::fnComplementar;
         auto& r = n.Ide.NFref.New().RefNF;
         // Differs from state 35 of the base document and the CNPJ below differs from its issuer,
         // so the one reference breaks two rules.
         r.cUF = 33;
         r.CNPJ = "11222333000181";
         r.nNF = 5;
       },
       {"269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada",
        "678-Rejeição: NF referenciada com UF diferente da NF-e complementar"}},
      {"pick-up abroad with a Brazilian municipality (case-blind EX)", 55,
       [](TNFe& n) {
         n.Retirada.xMun = "SAO PAULO";
         n.Retirada.cMun = 3550308;
         // Lower case on purpose: the pick-up rule still takes it for EX and demands 9999999. The
         // municipality is also compared with the UF, hence the second line.
         n.Retirada.UF = "ex";
       },
       {"513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
        "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada"}},
      {"delivery compares EX exactly", 55,
       [](TNFe& n) {
         n.Entrega.xMun = "SAO PAULO";
         n.Entrega.cMun = 3550308;
         // Here lower case is not recognised as EX, so the 9999999 rule is not applied and only
         // the mismatch between municipality and UF is reported.
         n.Entrega.UF = "ex";
       },
       {"279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega"}},
      {"authorised readers", 55,
       [](TNFe& n) {
         // Length decides the rule for each reader: 11 digits are checked as a CPF (325), 14 as a
         // CNPJ (323). Both numbers have a wrong last check digit.
         n.autXML.New().CNPJCPF = "11144477736";
         n.autXML.New().CNPJCPF = "11222333000182";
       },
       {"325-Rejeição: CPF autorizado para download inválido", "323-Rejeição: CNPJ autorizado para download inválido"}},
      {"interstate operation inside the state", 55,
       [](TNFe& n) {
         n.Ide.idDest = TpcnDestinoOperacao::doInterestadual;
         n.Entrega.xMun = "SAO PAULO";
         n.Entrega.cMun = 3550308;
         // The delivery is in the issuer's own state, which contradicts the interstate destination
         // set above. Municipality and UF agree, so 279 does not join in.
         n.Entrega.UF = "SP";
       },
       {"772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente"}},
      {"bill discount above its original value", 55,
       [](TNFe& n) {
         n.Cobr.Fat.nFat = "1";
         n.Cobr.Fat.vOrig = C("100");
         // The net value is left unset, so 902 follows as well: 100 - 120 = -20, which is not 0.
         n.Cobr.Fat.vDesc = C("120");
       },
       {"895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura",
        "902-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto"}},
      {"instalments below the net value", 55,
       [](TNFe& n) {
         n.Cobr.Fat.vOrig = C("100");
         n.Cobr.Fat.vLiq = C("100");
         auto& a = n.Cobr.Dup.New();
         a.nDup = "001";
         a.dVenc = DateTime::fromCivil(2025, 7, 10);
         // One instalment of 90 against a net value of 100. Its number and due date are valid, so
         // only the sum is wrong.
         a.vDup = C("90");
       },
       {"851-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura"}},
      {"instalment without number due before the issue", 55,
       [](TNFe& n) {
         n.Cobr.Fat.vOrig = C("100");
         n.Cobr.Fat.vLiq = C("100");
         auto& a = n.Cobr.Dup.New();
         // The day before the issue. Although there is no earlier instalment to compare with, 867
         // is expected beside 894, so a first due date before the issue breaks both rules.
         a.dVenc = DateTime::fromCivil(2025, 6, 9);
         a.vDup = C("100");
       },
       {"857-Rejeição: Número da parcela inválido ou não informado",
        "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão",
        "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
        "anterior"}},
      {"GTIN with a wrong check digit and no taxable GTIN", 55,
       [](TNFe& n) {
         // The weighted sum of the first twelve digits is 73, so the check digit has to be 7 and
         // the 8 here is wrong. The number still counts as informed, which is why 885 also asks
         // for the taxable GTIN.
         n.Det[0].Prod.cEAN = "7891000315508";
         n.Det[0].Prod.cEANTrib = "SEM GTIN";
       },
       {"611-Rejeição: GTIN (cEAN) inválido [nItem: 1]",
        "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: 1]"}},
      {"taxable GTIN alone", 55,
       [](TNFe& n) {
         // This literal counts as having no GTIN, so the valid number below stands alone.
         n.Det[0].Prod.cEAN = "SEM GTIN";
         n.Det[0].Prod.cEANTrib = "7891000315507";
       },
       {"886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: 1]"}},
      {"LPG in units with percentages off 100", 55,
       [](TNFe& n) {
         auto& c = n.Det[0].Prod.comb;
         c.cProdANP = 210203001;
         // 50 + 40 = 90, short of the 100 required, while the unit rule reports separately because
         // the item keeps the unit of the base document.
         c.pGLP = C("50");
         c.pGNn = C("40");
       },
       {"854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: 1]",
        "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 [nItem: 1]"}},
      {"LPG percentages on another fuel", 55,
       [](TNFe& n) {
         // With a product code that is not LPG, a percentage is itself the error. The 10 is not
         // also reported as differing from 100.
         n.Det[0].Prod.comb.cProdANP = 320102001;
         n.Det[0].Prod.comb.pGLP = C("10");
       },
       {"461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de GLP "
        "[nItem: 1]"}},
      {"batch made after the issue and expiring before it was made", 55,
       [](TNFe& n) {
         auto& r = n.Det[0].Prod.rastro.New();
         r.nLote = "L1";
         r.qLote = C("2");
         // Lies one day after the issue, and so after the moment of checking too. The expiry date
         // below is a day earlier than this, which brings the second line.
         r.dFab = DateTime::fromCivil(2025, 6, 11);
         r.dVal = DateTime::fromCivil(2025, 6, 10);
       },
       {"877-Rejeição: Data de fabricação maior que a data de processamento [nItem: 1]",
        "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: 1]"}},
      {"medicine sold without traceability", 55,
       [](TNFe& n) { n.Det[0].Prod.med.New().cProdANVISA = "1234567890123"; },
       {"873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: 1]"}},
      {"change missing", 55,
       [](TNFe& n) { n.pag[0].vPag = C("120"); },
       {"866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota"}},
      {"change wrong", 55,
       [](TNFe& n) {
         // Paid 120 on a total of 100, so the change due is 20 and the 10 below is wrong. With no
         // change given at all, as in the case before, the line is 866 instead. The change belongs
         // to the list of payments, not to one payment.
         n.pag[0].vPag = C("120");
         n.pag.vTroco = C("10");
       },
       {"869-Rejeição: Valor do troco incorreto"}},
      {"NFC-e of another kind of operation", 65,
       [](TNFe& n) {
         n.Ide.dSaiEnt = n.Ide.dEmi;
         n.Ide.tpNF = TTipoNFe::tnEntrada;
         n.Ide.idDest = TpcnDestinoOperacao::doInterestadual;
         n.Ide.tpImp = TZAZiTipoImpressao::tiRetrato;
         n.Ide.finNFe = TpcnFinalidadeNFe::fnComplementar;
         n.Ide.indFinal = TpcnConsumidorFinal::cfNao;
         n.Ide.indPres = TpcnPresencaComprador::pcInternet;
       },
       {"705-Rejeição: NFC-e com data de entrada/saída", "706-Rejeição: NFC-e para operação de entrada",
        "707-NFC-e para operação interestadual ou com o exterior", "709-Rejeição: NFC-e com formato de DANFE inválido",
        "715-Rejeição: Rejeição: NFC-e com finalidade inválida",
        "716-Rejeição: NFC-e em operação não destinada a consumidor final",
        "717-Rejeição: NFC-e em operação não presencial"}},
      {"NFC-e with groups of the NF-e", 65,
       [](TNFe& n) {
         // Each group gets just enough content to count as present; the values need not be
         // plausible, because an NFC-e may not carry these groups at all.
         n.Ide.NFref.New().refNFe = "35240512345678000195550010000001231123456786";
         n.Emit.IEST = "123";
         n.Dest.IE = "1";
         n.Dest.ISUF = "1";
         n.Transp.Transporta.xNome = "T";
         n.Transp.retTransp.vServ = C("10");
         n.Transp.veicTransp.placa = "ABC1234";
         n.Transp.Reboque.New();
         n.Transp.vagao = "V";
         n.Transp.balsa = "B";
         n.compra.xPed = "P";
         n.cana.safra = "2025";
       },
       {"708-Rejeição: NFC-e não pode referenciar documento fiscal",
        "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário",
        "729-Rejeição: NFC-e com informação da IE do destinatário", "730-Rejeição: NFC-e com Inscrição Suframa",
        "754-Rejeição: NFC-e com dados do Transportador",
        "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte",
        "756-Rejeição: NFC-e com dados do veículo de Transporte",
        "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte",
        "758-Rejeição: NFC-e com dados do Vagão de Transporte", "759-Rejeição: NFC-e com dados da Balsa de Transporte",
        "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)",
        "763-Rejeição: NFC-e com dados de aquisição de Cana"}},
      {"NFC-e item with groups of the NF-e", 65,
       [](TNFe& n) {
         auto& d = n.Det[0];
         // This CST breaks two rules, the general list of CSTs allowed on an NFC-e (766) and the
         // specific one for deferral (740), and they are reported apart from each other.
         d.Imposto.ICMS.CST = TCSTIcms::cst51;
         d.Prod.veicProd.chassi = "9BWZZZ377VT004251";
         d.Prod.arma.New();
         d.Prod.nRECOPI = "1";
         d.Imposto.IPI.cEnq = "999";
         d.Imposto.II.vBc = C("10");
         d.Imposto.PISST.vBc = C("10");
         d.Imposto.COFINSST.vBC = C("10");
       },
       {"766-Rejeição: NFC-e Item com CST indevido [nItem: 1]", "736-Rejeição: NFC-e com grupo de Veículos novos [nItem: 1]",
        "738-Rejeição: NFC-e com grupo de Armamentos [nItem: 1]", "348-Rejeição: NFC-e com grupo RECOPI [nItem: 1]",
        "740-Rejeição: NFC-e com CST 51-Diferimento [nItem: 1]", "742-Rejeição: NFC-e com grupo do IPI [nItem: 1]",
        "743-Rejeição: NFC-e com grupo do II [nItem: 1]", "746-Rejeição: NFC-e com grupo do PIS-ST [nItem: 1]",
        "749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: 1]"}},
      {"NFC-e paid short and without payment", 65,
       [](TNFe& n) {
         // The payment type and the amount are judged independently: 899 comes from the type, 865
         // from 50 being less than the total of 100.
         n.pag[0].tPag = TpcnFormaPagamento::fpSemPagamento;
         n.pag[0].vPag = C("50");
       },
       {"899-Rejeição: Informado incorretamente o campo meio de pagamento",
        "865-Rejeição: Total dos pagamentos menor que o total da nota"}},
  };
  // The name is streamed so that a failure tells which row broke; the loop goes on to the
  // remaining rows.
  for (const auto& c : cases) EXPECT_EQ(fails(c.modelo, c.change, c.agoraAfterEmiMs), c.expected) << c.name;
}

// Shows three states in turn: the built-in check refuses the carrier's number, an installed check
// replaces it, and removal brings the built-in one back.
TEST(NFeRules, AnInstalledStateRegistrationCheckTakesThePlaceOfTheLibrarys) {
  auto change = [](TNFe& n) {
    n.Transp.Transporta.xNome = "TRANSPORTES";
    n.Transp.Transporta.IE = "111";
    n.Transp.Transporta.UF = "RJ";
  };
  // Stops the test if a check is already installed, since the first expectation relies on the
  // built-in one.
  ASSERT_FALSE(ValidadorIEInstalado());
  EXPECT_EQ(fails(55, change), Lines{"544-Rejeição: IE do Transportador inválida"});
  std::vector<std::string> asked;
  // The lambda holds a reference to the local vector above, so it must not stay installed once
  // this test returns. It accepts any number and records what it was asked.
  InstalarValidadorIE([&](std::string_view ie, std::string_view uf) {
    asked.push_back(std::string(uf) + ":" + std::string(ie));
    return true;
  });
  EXPECT_EQ(fails(55, change), Lines{});
  // The installed check is asked once for the issuer and then once for the carrier. It receives
  // the number as typed, with its punctuation, so a replacement has to cope with dots itself.
  EXPECT_EQ(asked, (std::vector<std::string>{"SP:110.042.490.114", "RJ:111"}));
  // Passing null uninstalls. The expectations before this are EXPECT and not ASSERT, so a failure
  // there does not skip the removal.
  InstalarValidadorIE(nullptr);
  EXPECT_FALSE(ValidadorIEInstalado());
  EXPECT_EQ(fails(55, change), Lines{"544-Rejeição: IE do Transportador inválida"});
}

TEST(NFeRules, TheInvoiceChecksTheDocumentAsItWillBeWritten) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  n.NFe().Ide.cNF = 0;  // the writer draws the code first
  EXPECT_TRUE(n.ValidarRegrasdeNegocios(n.NFe().Ide.dEmi.addMs(60000))) << n.ErroRegrasdeNegocios();
  // The identifier is the prefix NFe followed by the 44-digit access key, 47 characters in all.
  // Its presence shows that the document was completed before the rules ran.
  EXPECT_EQ(n.NFe().infNFe.ID.size(), 47u);
  NotaFiscal& m = comp->NotasFiscais.Add();
  t::fillBase(m.NFe(), 55);
  // No longer matches the sum of the items, which triggers 531.
  m.NFe().Total.ICMSTot.vBC = C("99");
  std::string erros;
  // No moment of checking is passed here, unlike the call on a single invoice. The test below
  // therefore searches for one line and does not compare the whole text.
  EXPECT_FALSE(comp->NotasFiscais.ValidarRegrasdeNegocios(erros));
  EXPECT_NE(erros.find("531-Rejeição: Total da BC ICMS difere do somatório dos itens"), std::string::npos) << erros;
}

// Without any check installed, the library's own rule of each state applies.
TEST(NFeRules, TheStatesRegistrationCheckDrivesRules209And544) {
  // An installed check would be asked instead of the state rules that this table is about.
  ASSERT_FALSE(ValidadorIEInstalado());
  struct Case {
    const char* name;
    // An empty transpIE means that no carrier is filled in at all, whatever transpUF holds.
    std::string emitIE, transpIE, transpUF;
    Lines expected;
  };
  // Each number is judged by the form of its own state. 0623079040081 is refused for the issuer in
  // SP but accepted, with punctuation, for a carrier in MG. ISENTO passes for both parties, and a
  // carrier without a state gets 544 besides 559, as no state's rule can accept its number.
  const Case cases[] = {
      {"valid issuer, no carrier", "110.042.490.114", "", "", {}},
      {"issuer's check digit", "110.042.490.113", "", "", {"209-Rejeição: IE do emitente inválida "}},
      {"issuer of another state's form", "0623079040081", "", "", {"209-Rejeição: IE do emitente inválida "}},
      {"exempt issuer", "ISENTO", "", "", {}},
      {"carrier of Minas Gerais", "110042490114", "062.307.904/0081", "MG", {}},
      {"carrier registration of another state", "110042490114", "110.042.490.114", "MG",
       {"544-Rejeição: IE do Transportador inválida"}},
      {"carrier without state", "110042490114", "110042490114", "",
       {"559-Rejeição: UF do Transportador não informada", "544-Rejeição: IE do Transportador inválida"}},
      {"exempt carrier", "110042490114", "ISENTO", "RJ", {}},
  };
  for (const auto& c : cases) {
    Lines got = fails(55, [&](TNFe& n) {
      n.Emit.IE = c.emitIE;
      // Leaves the carrier group as the base document has it, so only the issuer's number is under
      // test.
      if (c.transpIE.empty()) return;
      // The name is filled in along with the number, so the carrier is a plausible one and the
      // lines expected concern only its registration and state.
      n.Transp.Transporta.xNome = "TRANSPORTES";
      n.Transp.Transporta.IE = c.transpIE;
      n.Transp.Transporta.UF = c.transpUF;
    });
    EXPECT_EQ(got, c.expected) << c.name;
  }
}
