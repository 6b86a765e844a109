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

Currency C(const char* v) { return Currency::parse(v); }

// The base document of the fixture, changed, written (key, check digit, code) and
// checked one minute after its issue; the failed rules' lines, header left out.
std::vector<std::string> fails(int modelo, const std::function<void(TNFe&)>& change,
                               std::int64_t agoraAfterEmiMs = 60000, std::string* erros = nullptr) {
  TNFe n;
  t::fillBase(n, modelo);
  if (modelo == 65) n.Dest.indIEDest = TindIEDest::inNaoContribuinte;
  if (change) change(n);
  TNFeXmlWriter w(n);
  w.GerarXml();
  TNFeValidarRegras r(n);
  r.Ambiente = TZAZiTipoAmbiente::taHomologacao;
  r.tpEmis = 1;
  r.CodigoUF = 35;
  r.UF = "SP";
  bool ok = r.Validar(n.Ide.dEmi.addMs(agoraAfterEmiMs));
  if (erros) *erros = r.Erros;
  EXPECT_EQ(ok, r.Erros.empty());
  std::vector<std::string> lines;
  for (std::string l : orvane::core::split(r.Erros, '\n')) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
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
  Lines l = fails(65, [](TNFe& n) { n.Dest.indIEDest = TindIEDest::inContribuinte; }, 60000, &erros);
  EXPECT_EQ(l, Lines{"789-Rejeição: NFC-e para destinatário contribuinte de ICMS"});
  EXPECT_EQ(erros, "Erro(s) nas Regras de negócios da NF-e: 1234\r\n"
                   "789-Rejeição: NFC-e para destinatário contribuinte de ICMS\r\n");
}

TEST(NFeRules, SeededFaultsGiveExactlyTheirLines) {
  struct Case {
    const char* name;
    int modelo;
    std::function<void(TNFe&)> change;
    Lines expected;
    std::int64_t agoraAfterEmiMs = 60000;
  };
  const std::string r528 = "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: 1]";
  std::vector<Case> cases = {
      {"528 within 0.01", 55,
       [](TNFe& n) {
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
         n.Det[0].Prod.vFrete = C("10");
         n.Total.ICMSTot.vFrete = C("10.001");
         n.Total.ICMSTot.vNF = C("110");
         n.pag[0].vPag = C("110");
       },
       {}},
      {"totals 0.002 apart", 55,
       [](TNFe& n) {
         n.Det[0].Prod.vFrete = C("10");
         n.Total.ICMSTot.vFrete = C("10.002");
         n.Total.ICMSTot.vNF = C("110");
         n.pag[0].vPag = C("110");
       },
       {"535-Rejeição: Total do Frete difere do somatório dos itens"}},
      {"610 with the exempted ICMS added", 55,
       [](TNFe& n) {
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
         n.Transp.Transporta.CNPJCPF = "112223330001";
         n.Transp.Transporta.xNome = "TRANSPORTES";
       },
       {"542-Rejeição: CNPJ do Transportador inválido"}},
      {"897 code of zeros", 55, [](TNFe& n) { n.Ide.cNF = -2; },
       {"897-Rejeição: Código numérico em formato inválido "}},
      {"NFC-e with freight and billing", 65,
       [](TNFe& n) {
         n.Transp.modFrete = TpcnModalidadeFrete::mfContaEmitente;
         n.Cobr.Fat.nFat = "1";
         n.Det[0].Imposto.ICMS.CST = TCSTIcms::cst10;
       },
       {"753-Rejeição: NFC-e com Frete", "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)",
        "766-Rejeição: NFC-e Item com CST indevido [nItem: 1]"}},
      {"contingency without justification", 55, [](TNFe& n) { n.Ide.tpEmis = TZAZiTipoEmissao::teContingencia; },
       {"557-A Justificativa de entrada em contingência deve ser informada"}},
  };
  for (const auto& c : cases) EXPECT_EQ(fails(c.modelo, c.change, c.agoraAfterEmiMs), c.expected) << c.name;
}

TEST(NFeRules, StateRegistrationRulesUseTheInstalledCheck) {
  auto change = [](TNFe& n) {
    n.Transp.Transporta.xNome = "TRANSPORTES";
    n.Transp.Transporta.IE = "111";
    n.Transp.Transporta.UF = "RJ";
  };
  ASSERT_FALSE(ValidadorIEInstalado());
  EXPECT_EQ(fails(55, change), Lines{});
  std::vector<std::string> asked;
  InstalarValidadorIE([&](std::string_view ie, std::string_view uf) {
    asked.push_back(std::string(uf) + ":" + std::string(ie));
    return uf == "SP";
  });
  EXPECT_EQ(fails(55, change), Lines{"544-Rejeição: IE do Transportador inválida"});
  EXPECT_EQ(asked, (std::vector<std::string>{"SP:123.456.789.110", "RJ:111"}));
  InstalarValidadorIE(nullptr);
  EXPECT_FALSE(ValidadorIEInstalado());
}

TEST(NFeRules, TheInvoiceChecksTheDocumentAsItWillBeWritten) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  n.NFe().Ide.cNF = 0;  // the writer draws the code first
  EXPECT_TRUE(n.ValidarRegrasdeNegocios(n.NFe().Ide.dEmi.addMs(60000))) << n.ErroRegrasdeNegocios();
  EXPECT_EQ(n.NFe().infNFe.ID.size(), 47u);
  NotaFiscal& m = comp->NotasFiscais.Add();
  t::fillBase(m.NFe(), 55);
  m.NFe().Total.ICMSTot.vBC = C("99");
  std::string erros;
  EXPECT_FALSE(comp->NotasFiscais.ValidarRegrasdeNegocios(erros));
  EXPECT_NE(erros.find("531-Rejeição: Total da BC ICMS difere do somatório dos itens"), std::string::npos) << erros;
}
