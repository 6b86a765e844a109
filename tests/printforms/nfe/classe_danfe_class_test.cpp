// The DANFE and DANFC-e text builders: item details, approximate taxes, referenced
// documents, payments, contingency notes and the option writers.
#include <gtest/gtest.h>

#include "printforms/nfe/classe/danfe_fr.h"
#include "tests/printforms/documentos.h"

namespace {

using namespace orvane;
using namespace orvane::printforms;
using namespace orvane::dfe::nfe;
using core::Currency;
namespace tp = orvane::testprint;

// Line break the builders put between pieces of text by default. Tests that turn
// QuebraLinhaEmDetalhamentos off expect " - " in the same places.
const std::string kCRLF = "\r\n";

TEST(DanfeTextos, DescontoPorPercentual) {
  TZAZiNFeDANFEFR d;
  // With the percentage option off, the discount comes back as the plain value, 10.
  EXPECT_DOUBLE_EQ(d.ManterVDesc(2, 50, Currency::fromUnits(10)), 10);
  d.ImprimeDescPorPercentual = true;
  EXPECT_DOUBLE_EQ(d.ManterVDesc(2, 50, Currency::fromUnits(10)), 10);
  // This case tells a percentage from a value: 10 on 4 x 50 = 200 is 5%, while 10 on 2 x 50 gives
  // 10 either way.
  EXPECT_DOUBLE_EQ(d.ManterVDesc(4, 50, Currency::fromUnits(10)), 5);
  // A zero quantity makes the gross value zero, and the result must be 0 instead of a division by
  // zero.
  EXPECT_DOUBLE_EQ(d.ManterVDesc(0, 50, Currency::fromUnits(10)), 0);
}

TEST(DanfeTextos, TributosAproximadosDoItemComPercentual) {
  TNFe n;
  tp::preencher(n, 1);
  TDetCollectionItem& it = n.Det[0];
  it.Imposto.vTotTrib = Currency::fromUnits(5);
  // The four amounts add up to 100, so a tax of 5 is 5,00% of the note value but 6,25% of the 80
  // in products. Freight, insurance and IPI count only in the first base.
  it.Prod.vProd = Currency::fromUnits(80);
  it.Prod.vFrete = Currency::fromUnits(10);
  it.Prod.vSeg = Currency::fromUnits(5);
  it.Imposto.IPI.vIPI = Currency::fromUnits(5);
  TZAZiNFeDANFEFR d;
  EXPECT_EQ(d.ManterValAprox(n, 0), "");  // not asked for
  d.ExibeTotalTributosItem = true;
  d.SetTributosPercentual(TpcnPercentualTributos::ptValorNF);
  EXPECT_EQ(d.ManterValAprox(n, 0), kCRLF + "Val Aprox Tributos: 5,00 (5,00%)");
  d.SetTributosPercentual(TpcnPercentualTributos::ptValorProdutos);
  EXPECT_EQ(d.ManterValAprox(n, 0), kCRLF + "Val Aprox Tributos: 5,00 (6,25%)");
  // With no product value there is no base to divide by, so the amount stays and the percentage in
  // parentheses is dropped.
  it.Prod.vProd = Currency();
  EXPECT_EQ(d.ManterValAprox(n, 0), kCRLF + "Val Aprox Tributos: 5,00");
  // The document has one item, so index 3 is out of range and gives an empty text.
  EXPECT_EQ(d.ManterValAprox(n, 3), "");
}

TEST(DanfeTextos, PercentualPersonalizadoSoComATabelaPersonalizada) {
  TZAZiNFeDANFEFR d;
  // The custom percentage is accepted only while ptPersonalizado is selected. Set before that, it
  // is ignored and stays 0, so the mode has to be chosen first.
  d.SetTributosPercentualPersonalizado(12);
  EXPECT_EQ(d.TributosPercentualPersonalizado(), 0);
  d.SetTributosPercentual(TpcnPercentualTributos::ptPersonalizado);
  d.SetTributosPercentualPersonalizado(12);
  EXPECT_EQ(d.ManterVTribPerc(100, 50, 10), 12);
  // Leaving the custom mode also resets the stored percentage to 0. The result is then worked out
  // again: 10 on a base of 100 is 10%, with the 50 unused.
  d.SetTributosPercentual(TpcnPercentualTributos::ptValorNF);
  EXPECT_EQ(d.TributosPercentualPersonalizado(), 0);
  EXPECT_EQ(d.ManterVTribPerc(100, 50, 10), 10);
  EXPECT_EQ(d.ManterVTribPerc(0, 50, 10), 0);
}

TEST(DanfeTextos, DocumentosReferenciados) {
  TNFe n;
  tp::preencher(n, 1);
  // Digits 21 and 22 of a 44-digit access key hold the document model: 55 in the first two keys
  // and 57 in the CT-e key. Keys are printed in groups of four digits.
  const std::string k1 = "35250612345678000195550010000000011000000011";
  const std::string k2 = "35250612345678000195550010000000021000000022";
  const std::string cte = "35250612345678000195570010000000031000000033";
  n.Ide.NFref.New().refNFe = k1;
  n.Ide.NFref.New().refNFe = k2;
  n.Ide.NFref.New().refCTe = cte;
  TZAZiNFeDANFEFR d;
  // Consecutive references of the same kind share one label, so the second NF-e key follows
  // without repeating "NFe Ref.:".
  EXPECT_EQ(d.ManterDocreferenciados(n),
            "NFe Ref.:(3525 0612 3456 7800 0195 5500 1000 0000 0110 0000 0011), "
            "(3525 0612 3456 7800 0195 5500 1000 0000 0210 0000 0022), "
            "CTe Ref.:(3525 0612 3456 7800 0195 5700 1000 0000 0310 0000 0033)" +
                kCRLF);
  TNFe c;
  tp::preencher(c, 1);
  // This key is stored in refNFe like the others, but its model digits are 65, and that turns the
  // label into "NFCe Ref.".
  c.Ide.NFref.New().refNFe = "35250612345678000195650010000000011000000011";
  TNFrefCollectionItem& nf = c.Ide.NFref.New();
  nf.RefNF.CNPJ = "12345678000195";
  nf.RefNF.serie = 2;
  nf.RefNF.nNF = 77;
  nf.RefNF.modelo = 1;
  d.QuebraLinhaEmDetalhamentos = false;
  EXPECT_EQ(d.ManterDocreferenciados(c),
            "NFCe Ref.:(3525 0612 3456 7800 0195 6500 1000 0000 0110 0000 0011), "
            "NF Ref.:(série: 2 número: 77 emit: 12.345.678/0001-95 modelo: 1) - ");
  // The switch wins over the content: the references are still in the document, yet nothing is
  // printed.
  d.ExibeDadosDocReferenciados = false;
  EXPECT_EQ(d.ManterDocreferenciados(c), "");
}

TEST(DanfeTextos, PagamentosNasInformacoesAdicionais) {
  TNFe n;
  tp::preencher(n, 1);
  n.pag[0].vPag = Currency::fromUnits(10);
  TpagCollectionItem& cartao = n.pag.New();
  cartao.tPag = TpcnFormaPagamento::fpCartaoCredito;
  cartao.vPag = Currency::fromUnits(5);
  TZAZiNFeDANFEFR d;
  // Payments stay out of the additional information until eipAdicionais is selected.
  EXPECT_EQ(d.ManterPagamentos(n), "");
  d.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipAdicionais;
  // All payments go inside one pair of parentheses, in document order. The names come from
  // tPagToDescricao, so the test does not depend on their wording.
  EXPECT_EQ(d.ManterPagamentos(n), "Pagamento(s): (" + tPagToDescricao(TpcnFormaPagamento::fpDinheiro, "") +
                                       " R$10,00, " + tPagToDescricao(TpcnFormaPagamento::fpCartaoCredito, "") +
                                       " R$5,00)" + kCRLF);
}

TEST(DanfeTextos, VeiculoComASelecaoPadrao) {
  TNFe n;
  tp::preencher(n, 1);
  TveicProd& v = n.Det[0].Prod.veicProd;
  v.chassi = "9BWZZZ377VT004251";
  // The colour code and, further down, the power are filled but missing from the expected text,
  // because the default selection leaves them out.
  v.cCor = "01";
  v.xCor = "PRATA";
  v.nSerie = "123";
  v.tpComb = "02";
  v.nMotor = "M123";
  v.anoMod = 2025;
  v.anoFab = 2024;
  v.pot = "100";
  TZAZiNFeDANFEFR d;
  d.QuebraLinhaEmDetalhamentos = false;
  EXPECT_EQ(d.ManterVeiculos(n, 0), " - CHASSI: 9BWZZZ377VT004251 - NOME DA COR: PRATA - NÚMERO DE SÉRIE: 123 - "
                                    "COMBUSTÍVEL: " + VeiculosCombustivelStr("02") +
                                        " - NÚMERO DO MOTOR: M123 - ANO DO MODELO: 2025 - ANO DE FABRICAÇÃO: 2024 - ");
  // The chassis decides whether the block exists at all: without it the other filled fields print
  // nothing.
  v.chassi.clear();
  EXPECT_EQ(d.ManterVeiculos(n, 0), "");
}

TEST(DanfeTextos, MedicamentoDoLayout400) {
  TNFe n;
  tp::preencher(n, 1);
  TMedCollectionItem& m = n.Det[0].Prod.med.New();
  m.cProdANVISA = "1234567890123";
  m.nLote = "L1";
  m.vPMC = Currency::fromUnits(30);
  TZAZiNFeDANFEFR d;
  d.QuebraLinhaEmDetalhamentos = false;
  // Even with no detail selected, the ANVISA registration is printed in this layout.
  d.DetMedicamentos.clear();
  EXPECT_EQ(d.ManterMedicamentos(n, 0), " - Registro ANVISA 1234567890123 - ");
  // The lot is selected too, but it does not show until the version drops to 3.10, where the
  // registration disappears in turn. The lot then comes before the PMC, so the print order is not
  // the order of this list.
  d.DetMedicamentos = {TDetMedicamento::dm_vPMC, TDetMedicamento::dm_nLote};
  EXPECT_EQ(d.ManterMedicamentos(n, 0), " - Registro ANVISA 1234567890123 - PMC: R$30,00 - ");
  n.infNFe.Versao = 3.10;
  EXPECT_EQ(d.ManterMedicamentos(n, 0), " - LOTE: L1 - PMC: R$30,00 - ");
}

TEST(DanfeTextos, CombustivelComEncerrante) {
  TNFe n;
  tp::preencher(n, 1);
  TComb& c = n.Det[0].Prod.comb;
  c.cProdANP = 320102001;
  c.UFcons = "SP";
  c.encerrante.nBico = 3;
  c.encerrante.nTanque = 1;
  c.encerrante.vEncIni = Currency::parse("1000.5");
  c.encerrante.vEncFin = Currency::parse("1040.25");
  TZAZiNFeDANFEFR d;
  d.QuebraLinhaEmDetalhamentos = false;
  // Clearing the selection removes the ANP code and the consumption state, while the pump meter
  // readings are still printed. They carry three decimals, so 1000.5 becomes 1.000,500.
  d.DetCombustiveis.clear();
  EXPECT_EQ(d.ManterCombustivel(n, 0),
            " - ENCERRANTE - BICO: 3 - TANQUE: 1 - NO INÍCIO: 1.000,500 - NO FINAL: 1.040,250 - ");
}

TEST(DanfeTextos, ContingenciaProtocoloESuframa) {
  TNFe n;
  tp::preencher(n, 1);
  TZAZiNFeDANFEFR d;
  // Normal emission has no contingency note. The notes below end in "|", which stands for a line
  // break until the full text is assembled.
  EXPECT_EQ(d.ManterContingencia(n), "");
  n.Ide.tpEmis = dfe::TZAZiTipoEmissao::teContingencia;
  EXPECT_EQ(d.ManterContingencia(n), "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|");
  EXPECT_EQ(d.ManterProtocolo(n), "PROTOCOLO DE AUTORIZAÇÃO DE USO: 135250000012345 10/06/2025 10:31:05|");
  // DPEC prints its own note with start and reason, and the authorization protocol is left out
  // even though the document still has one. The start shows as blanks here.
  n.Ide.tpEmis = dfe::TZAZiTipoEmissao::teDPEC;
  n.Ide.xJust = "SEM LINK";
  EXPECT_EQ(d.ManterContingencia(n), "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL "
                                     "DO BRASIL|DATA/HORA INÍCIO:  |MOTIVO CONTINGÊNCIA: SEM LINK|");
  EXPECT_EQ(d.ManterProtocolo(n), "");
  n.Dest.ISUF = "123456789";
  EXPECT_EQ(d.ManterSuframa(n), "INSCRIÇÃO SUFRAMA: 123456789|");
  n.InfAdic.infCpl = "PEDIDO 55|ENTREGA RAPIDA";
  // The assembled text turns every "|" into CR LF, both those added by the builders and those
  // typed in infCpl, so none may remain.
  const std::string todos = d.ManterInformacoesDadosAdicionais(n);
  EXPECT_NE(todos.find("INSCRIÇÃO SUFRAMA: 123456789\r\n"), std::string::npos);
  EXPECT_NE(todos.find("PEDIDO 55\r\nENTREGA RAPIDA"), std::string::npos);
  EXPECT_EQ(todos.find('|'), std::string::npos);
}

TEST(DanfeTextos, DescontoEAcrescimoPorColuna) {
  TZAZiNFeDANFEFR d;
  // By default the discount column shows even for a zero value. idaiNunca hides it even for 5, and
  // idaiComValor shows it from the first cent.
  EXPECT_TRUE(d.ManterColunaDesconto(0));
  d.ImprimeDescAcrescItem = TpcnImprimeDescAcrescItem::idaiNunca;
  EXPECT_FALSE(d.ManterColunaDesconto(5));
  d.ImprimeDescAcrescItem = TpcnImprimeDescAcrescItem::idaiComValor;
  EXPECT_FALSE(d.ManterColunaDesconto(0));
  EXPECT_TRUE(d.ManterColunaDesconto(0.01));
}

TEST(DanfceTextos, UmaOuDuasLinhasEDescricaoDoPagamento) {
  TZAZiNFeDANFCEFR c;
  c.SetImprimeEmDuasLinhas(true);
  // The two options exclude each other, so turning this one on turns the two-line option off.
  // Turning it off again does not bring the other back.
  c.SetImprimeEmUmaLinha(true);
  EXPECT_TRUE(c.ImprimeEmUmaLinha());
  EXPECT_FALSE(c.ImprimeEmDuasLinhas());
  c.SetImprimeEmUmaLinha(false);
  EXPECT_FALSE(c.ImprimeEmUmaLinha());
  EXPECT_FALSE(c.ImprimeEmDuasLinhas());

  TpagCollectionItem p;
  p.tPag = TpcnFormaPagamento::fpCartaoCredito;
  p.tBand = TpcnBandeiraCartao::bcVisa;
  p.cAut = "A1B2";
  const std::string tipo = tPagToDescricao(p.tPag, "") + " ";
  // The text ends in a space after the card brand. When the authorization is selected, "- Aut:"
  // follows that same space.
  EXPECT_EQ(c.ManterDescricaoPagamentos(p), tipo + tBandToDescricao(p.tBand) + " ");
  c.DescricaoPagamentos.insert(TDescricaoPagamento::icaAutorizacao);
  EXPECT_EQ(c.ManterDescricaoPagamentos(p), tipo + tBandToDescricao(p.tBand) + " - Aut: A1B2");
}

TEST(DanfeTextos, ItemComInformacaoAdicionalEPedido) {
  TNFe n;
  tp::preencher(n, 1);
  // The outer spaces are trimmed, and with line breaks off the "|" inside becomes " - ".
  n.Det[0].infAdProd = "  LOTE 7|VALIDADE 12/2026 ";
  n.Det[0].Prod.xPed = "PC-9";
  n.Det[0].Prod.nItemPed = "3";
  TZAZiNFeDANFEFR d;
  d.QuebraLinhaEmDetalhamentos = false;
  d.ImprimeXPedNItemPed = true;
  EXPECT_EQ(d.ManterXProd(n, 0), "PRODUTO DE TESTE 1 - LOTE 7 - VALIDADE 12/2026 - N.Pedido = PC-9  N.Item = 3");
  // With this option the builder returns nothing, although the item still has its additional text.
  d.ExibeInforAdicProduto = TZAZiDFeDANFeReport::TinfAdcProd::infSeparadamente;
  EXPECT_EQ(d.ManterinfAdProd(n, 0), "");
  EXPECT_EQ(d.ManterXProd(n, 5), "");
}

TEST(DanfeTextos, ArmasERastreabilidade) {
  TNFe n;
  tp::preencher(n, 1);
  TArmaCollectionItem& a = n.Det[0].Prod.arma.New();
  a.tpArma = TpcnTipoArma::taUsoRestrito;
  a.nSerie = "S1";
  a.nCano = "C1";
  a.descr = "PISTOLA";
  TRastroCollectionItem& r = n.Det[0].Prod.rastro.New();
  r.nLote = "L9";
  r.qLote = Currency::parse("2.5");
  r.dFab = core::DateTime::fromCivil(2025, 1, 2);
  r.dVal = core::DateTime::fromCivil(2026, 3, 4);
  TZAZiNFeDANFEFR d;
  d.QuebraLinhaEmDetalhamentos = false;
  // The default selection prints all four weapon fields. Narrowing DetArmamentos at the end leaves
  // just the description.
  EXPECT_EQ(d.ManterArma(n, 0), " - TIPO DE ARMA: " + ArmaTipoStr(TpcnTipoArma::taUsoRestrito) +
                                    " - No. SÉRIE ARMA: S1 - No. SÉRIE CANO: C1 - DESCRIÇÃO ARMA: PISTOLA - ");
  EXPECT_EQ(d.ManterRastro(n, 0), " - LOTE: L9 - QTD: 2,500 - FAB: 02/01/2025 - VAL: 04/03/2026 - ");
  r.cAgreg = "AG1";
  d.DetRastros = {TDetRastro::dr_nLote, TDetRastro::dr_cAgreg};
  EXPECT_EQ(d.ManterRastro(n, 0), " - LOTE: L9 - C.AGREGAÇÃO: AG1 - ");
  // Unlike medicines and fuel, traceability has no part that is always printed: an empty selection
  // gives an empty text.
  d.DetRastros.clear();
  EXPECT_EQ(d.ManterRastro(n, 0), "");
  d.DetArmamentos = {TDetArmamento::da_descr};
  EXPECT_EQ(d.ManterArma(n, 0), " - DESCRIÇÃO ARMA: PISTOLA - ");
}

TEST(DanfeTextos, CodigoNomeUnidadesQuantidadesESituacaoDoItem) {
  TZAZiNFeDANFEFR d;
  EXPECT_EQ(d.ManterCodigo(" 7891234567895 ", " P1 "), "P1");
  d.ImprimeCodigoEan = true;
  EXPECT_EQ(d.ManterCodigo(" 7891234567895 ", " P1 "), "7891234567895");
  // "SEM GTIN" is what a product without a barcode carries, so it counts as no EAN and the product
  // code is used, as it is for a blank one.
  EXPECT_EQ(d.ManterCodigo("SEM GTIN", "P1"), "P1");
  EXPECT_EQ(d.ManterCodigo("  ", "P1"), "P1");

  EXPECT_EQ(d.ManterNomeImpresso("RAZAO", "FANTASIA"), "RAZAO");
  d.ImprimeNomeFantasia = true;
  EXPECT_EQ(d.ManterNomeImpresso("RAZAO", "FANTASIA"), "FANTASIA");
  // A blank trade name falls back to the company name, so the printed name is not left empty.
  EXPECT_EQ(d.ManterNomeImpresso("RAZAO", " "), "RAZAO");

  EXPECT_EQ(d.ManterUnidades(" UN ", " CX "), "UN" + kCRLF + "CX");
  EXPECT_EQ(d.ManterUnidades("UN", ""), "UN");
  // A second quantity of 0 means there is no second line, just as an empty second unit does above.
  EXPECT_EQ(d.ManterQuantidades(2.5, 0), "2,50");
  EXPECT_EQ(d.ManterQuantidades(2.5, 12), "2,50" + kCRLF + "12,00");
  // With false, a whole quantity loses its decimals, where the other calls print two.
  EXPECT_EQ(d.FormatarQuantidade(12, false), "12");
  EXPECT_EQ(d.ManterVprod(Currency::fromUnits(3), Currency::fromUnits(10)), "10,00");
  d.ImprimeTotalLiquido = true;
  // The first argument is the discount: 10 - 3 = 7 once the net total is asked for, and the full
  // 10 before that.
  EXPECT_EQ(d.ManterVprod(Currency::fromUnits(3), Currency::fromUnits(10)), "7,00");
  // With the option off, the column shows a formatted zero, not a blank.
  EXPECT_EQ(d.ManterdvTotTrib(Currency::fromUnits(4)), "0,00");
  d.ExibeTotalTributosItem = true;
  EXPECT_EQ(d.ManterdvTotTrib(Currency::fromUnits(4)), "4,00");

  // The simple national regime prints the CSOSN, except for the single-phase CSTs.
  const struct {
    TpcnCRT crt;
    dfe::TCSTIcms cst;
    const char* esperado;
  } casos[] = {
      {TpcnCRT::crtRegimeNormal, dfe::TCSTIcms::cst00, "00"},
      {TpcnCRT::crtSimplesNacional, dfe::TCSTIcms::cst00, "102"},
      {TpcnCRT::crtMEI, dfe::TCSTIcms::cst00, "102"},
      {TpcnCRT::crtSimplesNacional, dfe::TCSTIcms::cst61, "61"},
      {TpcnCRT::crtSimplesNacional, dfe::TCSTIcms::cst02, "02"},
  };
  // The CSOSN passed is the same in every row, so the regime and the CST alone decide which code
  // is printed.
  for (const auto& c : casos)
    EXPECT_EQ(d.ManterCst(c.crt, dfe::TCSOSNIcms::csosn102, c.cst), c.esperado) << c.esperado;
}

}  // namespace
