// The datasets of the DANFE and DANFC-e templates, filled from a document.
#include <gtest/gtest.h>

#include "platform/db/dataset.h"
#include "printforms/nfe/classe/danfe_fr.h"
#include "tests/printforms/documentos.h"

namespace {

using namespace orvane;
using namespace orvane::printforms;
using namespace orvane::dfe::nfe;
using core::Currency;
using core::DateTime;
namespace tp = orvane::testprint;

// Loads the document into the component's datasets.
template <class Componente>
TZAZiNFeFRClass& carregar(Componente& c, const TNFe& n) {
  // The document is kept by pointer and must be set before the load, which reads through it. The
  // returned datasets belong to the component, so the component has to outlive them, and a
  // reference taken once shows the new data after each later load.
  c.Dados().NFe = &n;
  c.Dados().CarregaDadosNFe();
  return c.Dados();
}

// Reads from the current record. An empty table gives "<vazio>", which keeps a missing row apart
// from a row whose field is blank.
std::string campo(TZAZiNFeFRClass& dm, const char* tabela, const char* nome) {
  platform::db::Dataset& ds = dm.Tabela(tabela);
  return ds.isEmpty() ? std::string("<vazio>") : ds.field(nome).asString();
}

TEST(DanfeDados, EmitenteMunicipioCepFoneEEndereco) {
  TNFe n;
  tp::preencher(n, 1);
  // XMun loses accents, dot and parentheses and goes to upper case but keeps the apostrophe, while
  // DADOS_ENDERECO keeps the name as typed.
  n.Emit.EnderEmit.xMun = "São José d'Oeste (RS).";
  // A five-digit CEP is filled with zeros on the right, giving 12345-000.
  n.Emit.EnderEmit.CEP = 12345;
  // The leading zero of the area code is dropped before formatting, so this prints as
  // (11)93333-4444. The recipient's empty phone stays empty, with no mask characters.
  n.Emit.EnderEmit.fone = "011933334444";
  n.Dest.EnderDest.xMun = "Itajaí";
  n.Dest.EnderDest.fone = "";
  TZAZiNFeDANFEFR d;
  d.ImprimeNomeFantasia = true;
  d.Site = "www.empresa.com.br";
  TZAZiNFeFRClass& dm = carregar(d, n);
  EXPECT_EQ(campo(dm, "Emitente", "XMun"), "SAO JOSE D'OESTE RS");
  EXPECT_EQ(campo(dm, "Emitente", "CEP"), "12345-000");
  EXPECT_EQ(campo(dm, "Emitente", "Fone"), "(11)93333-4444");
  EXPECT_EQ(campo(dm, "Emitente", "XNome"), "EMPRESA TESTE");
  EXPECT_EQ(campo(dm, "Emitente", "CNPJ"), "12.345.678/0001-95");
  EXPECT_EQ(campo(dm, "Emitente", "DESCR_CST"), "CST");
  EXPECT_EQ(campo(dm, "Emitente", "DADOS_ENDERECO"),
            "RUA DAS FLORES, 100 - CENTRO - São José d'Oeste (RS). - SP - CEP: 12345-000\r\n Fone: (11)93333-4444\r\n"
            "www.empresa.com.br");
  EXPECT_EQ(campo(dm, "Destinatario", "XMun"), "ITAJAI");
  EXPECT_EQ(campo(dm, "Destinatario", "Fone"), "");
  // The number is padded to nine digits and grouped by dots, so 1234 becomes 000.001.234.
  EXPECT_EQ(campo(dm, "Identificacao", "NNF"), "000.001.234");
  EXPECT_EQ(campo(dm, "Identificacao", "Id"), tp::chave(n));
  EXPECT_EQ(campo(dm, "Identificacao", "HoraSaida"), "11:00:00");
  EXPECT_EQ(campo(dm, "Identificacao", "VerProc"), "1.0");
}

TEST(DanfeDados, MarcasDaguaEmOrdemELegendasDoProtocolo) {
  struct Caso {
    int status;
    bool homologacao;
    std::string mensagem, legenda;
  };
  // Statuses 101 and 135 both stamp the note as cancelled, but only 101 changes the protocol
  // legend. The test environment line comes before the status line, and the strings are compared
  // exactly, including the order of CR and LF in each.
  const Caso casos[] = {
      {100, false, "", "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
      {101, false, "NFE CANCELADA\n\r", "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"},
      {135, false, "NFE CANCELADA\n\r", "PROTOCOLO DE AUTORIZAÇÃO DE USO"},
      {110, false, "NFe DENEGADA pelo Fisco\n\r", "PROTOCOLO DE DENEGAÇÃO DE USO"},
      {101, true, "SEM VALOR FISCAL\r\nNFE CANCELADA\n\r", "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"},
  };
  for (const Caso& c : casos) {
    TNFe n;
    tp::preencher(n, 1);
    n.procNFe.cStat = c.status;
    if (c.homologacao) n.Ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao;
    // A new component for each case keeps a watermark from an earlier status out of the next one.
    TZAZiNFeDANFEFR d;
    TZAZiNFeFRClass& dm = carregar(d, n);
    EXPECT_EQ(campo(dm, "Parametros", "Mensagem0"), c.mensagem) << c.status;
    EXPECT_EQ(campo(dm, "Parametros", "Contingencia_Descricao"), c.legenda) << c.status;
  }
  TNFe n;
  tp::preencher(n, 1);
  // Without a protocol, the missing authorization is stamped first and the caller's own watermark
  // follows it.
  n.procNFe.nProt.clear();
  TZAZiNFeDANFEFR d;
  d.MarcaDaguaMSG = "CÓPIA";
  TZAZiNFeFRClass& dm = carregar(d, n);
  EXPECT_EQ(campo(dm, "Parametros", "Mensagem0"), "Sem Autorização de Uso da SEFAZ\n\rCÓPIA");
  EXPECT_EQ(campo(dm, "Parametros", "Contingencia_Valor"), "NFe sem Autorização de Uso da SEFAZ");
}

TEST(DanfeDados, ProtocoloDadoPeloChamador) {
  TNFe n;
  tp::preencher(n, 1);
  TZAZiNFeDANFEFR d;
  // The caller's text takes precedence over the document's protocol. It is split at " - " into the
  // number and the receipt time, while Contingencia_Valor shows it whole.
  d.Protocolo = "135250000099999 - 11/06/2025 08:15:30";
  TZAZiNFeFRClass& dm = carregar(d, n);
  EXPECT_EQ(campo(dm, "Parametros", "nProt"), "135250000099999");
  EXPECT_EQ(dm.Tabela("Parametros").field("dhRecbto").asDateTime(), DateTime::fromCivil(2025, 6, 11, 8, 15, 30));
  EXPECT_EQ(campo(dm, "Parametros", "Contingencia_Valor"), d.Protocolo);
  // With no date part the receipt time is left empty. It is not filled from the document, which
  // has a receipt time of its own.
  d.Protocolo = "135250000099999";
  carregar(d, n);
  EXPECT_EQ(campo(dm, "Parametros", "nProt"), "135250000099999");
  EXPECT_TRUE(dm.Tabela("Parametros").field("dhRecbto").asDateTime().isEmpty());
  // An empty Protocolo brings back the number and time stored in the document.
  d.Protocolo.clear();
  carregar(d, n);
  EXPECT_EQ(campo(dm, "Parametros", "Contingencia_Valor"), "135250000012345 10/06/2025 10:31:05");
}

TEST(DanfeDados, ConsumidorDoDanfce) {
  TNFe n;
  tp::preencher(n, 1, 65);
  TZAZiNFeDANFCEFR c;
  TZAZiNFeFRClass& dm = carregar(c, n);
  // Without a CPF or CNPJ the consumer line says so instead of staying blank.
  EXPECT_EQ(campo(dm, "Destinatario", "Consumidor"), "CONSUMIDOR NÃO IDENTIFICADO");
  EXPECT_EQ(campo(dm, "Identificacao", "DEmi"), "10/06/2025 10:30:00");
  // Eleven digits are labelled and masked as a CPF. The name follows on the same line, and the
  // address takes the next two.
  n.Dest.CNPJCPF = "12345678909";
  n.Dest.xNome = "MARIA DA SILVA";
  n.Dest.EnderDest.xLgr = "RUA A";
  n.Dest.EnderDest.nro = "5";
  n.Dest.EnderDest.xBairro = "CENTRO";
  n.Dest.EnderDest.xMun = "Campinas";
  n.Dest.EnderDest.UF = "SP";
  carregar(c, n);
  EXPECT_EQ(campo(dm, "Destinatario", "Consumidor"),
            "CONSUMIDOR CPF: 123.456.789-09 MARIA DA SILVA\r\nRUA A, 5\r\nCENTRO - Campinas/SP");
  n.Ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao;
  carregar(c, n);
  EXPECT_EQ(campo(dm, "Identificacao", "MensagemFiscal"), "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
  EXPECT_EQ(campo(dm, "Parametros", "DescricaoViaEstabelec"), "Via Estabelecimento");
}

TEST(DanfeDados, FaturaPorVersaoDoLayout) {
  TNFe n;
  tp::preencher(n, 1);
  TZAZiNFeDANFEFR d;
  TZAZiNFeFRClass& dm = carregar(d, n);
  // In the layout the document starts with, no invoice data means no row at all.
  EXPECT_TRUE(dm.Tabela("Fatura").isEmpty());
  n.infNFe.Versao = 3.10;
  // In layout 3.10 the payment indicator alone is enough to create the row, with the cash payment
  // text.
  n.Ide.indPag = TpcnIndicadorPagamento::ipVista;
  carregar(d, n);
  EXPECT_EQ(dm.Tabela("Fatura").recordCount(), 1);
  EXPECT_EQ(campo(dm, "Fatura", "Pagamento"), "PAGAMENTO À VISTA");
  // Back in 4.00 the indicator is still set, but the invoice data now decides the text, giving
  // "DADOS DA FATURA".
  n.infNFe.Versao = 4.00;
  n.Cobr.Fat.nFat = "F-1";
  n.Cobr.Fat.vOrig = Currency::fromUnits(100);
  n.Cobr.Fat.vLiq = Currency::fromUnits(100);
  TDupCollectionItem& dup = n.Cobr.Dup.New();
  dup.nDup = "001";
  dup.dVenc = DateTime::fromCivil(2025, 7, 10);
  dup.vDup = Currency::fromUnits(100);
  carregar(d, n);
  EXPECT_EQ(campo(dm, "Fatura", "Pagamento"), "DADOS DA FATURA");
  EXPECT_EQ(campo(dm, "Duplicatas", "DVenc"), "10/07/2025");
  // The installment is still in the document. The reload has to empty the table filled by the load
  // before it.
  d.ExibeCampoDuplicata = false;
  carregar(d, n);
  EXPECT_TRUE(dm.Tabela("Duplicatas").isEmpty());
}

TEST(DanfeDados, PagamentosEtroco) {
  TNFe n;
  tp::preencher(n, 1, 65);
  TZAZiNFeDANFEFR d;
  TZAZiNFeFRClass& dd = carregar(d, n);
  // The DANFE fills the payment table only on request, with eipQuadro, while the DANFC-e below
  // fills it with no option set.
  EXPECT_TRUE(dd.Tabela("Pagamento").isEmpty());
  d.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipQuadro;
  carregar(d, n);
  EXPECT_EQ(dd.Tabela("Pagamento").recordCount(), 1);

  TZAZiNFeDANFCEFR c;
  TZAZiNFeFRClass& dm = carregar(c, n);
  EXPECT_EQ(dm.Tabela("Pagamento").recordCount(), 1);
  // Change becomes an extra row after the payments, which is why the last record is read. The
  // total paid includes it: 100 + 7 = 107.
  n.pag.vTroco = Currency::fromUnits(7);
  carregar(c, n);
  platform::db::Dataset& pg = dm.Tabela("Pagamento");
  // Stops the test here if the change row is missing, since the checks below would read another
  // record.
  ASSERT_EQ(pg.recordCount(), 2);
  pg.last();
  EXPECT_EQ(pg.field("tPag").asString(), "Troco R$");
  EXPECT_DOUBLE_EQ(pg.field("vPag").asDouble(), 7);
  EXPECT_DOUBLE_EQ(dm.Tabela("CalculoImposto").field("vTotPago").asDouble(), 107);
}

TEST(DanfeDados, DanfceSemItensContaOsItens) {
  TNFe n;
  tp::preencher(n, 3, 65);
  TZAZiNFeDANFCEFR c;
  c.ImprimeItens = false;
  TZAZiNFeFRClass& dm = carregar(c, n);
  EXPECT_TRUE(dm.Tabela("DadosProdutos").isEmpty());
  // The count comes from the document, so it stays at 3 while the product table is empty.
  EXPECT_EQ(dm.Tabela("Parametros").field("QtdeItens").asInteger(), 3);
}

TEST(DanfeDados, ItensComDescontoPercentualTributosEValores) {
  TNFe n;
  tp::preencher(n, 2);
  TDetCollectionItem& it = n.Det[0];
  // The item is worth 2 x 50 = 100. Discounts are 10 plus 2 of relieved ICMS, 12 in all, and the
  // net value is 100 - 12 + 4 of freight = 92.
  it.Prod.vDesc = Currency::fromUnits(10);
  it.Prod.vFrete = Currency::fromUnits(4);
  it.Imposto.vTotTrib = Currency::fromUnits(5);
  it.Imposto.ICMS.vICMSDeson = Currency::fromUnits(2);
  it.Prod.xProd = "CANETA|AZUL";
  TZAZiNFeDANFEFR d;
  d.ImprimeDescPorPercentual = true;
  d.ExibeTotalTributosItem = true;
  // Makes the relieved ICMS count as a discount, which is where the extra 2 in ValorDescontos
  // comes from.
  d.ExibeICMSDesoneradoComoDesconto = true;
  d.QuebraLinhaEmDetalhamentos = false;
  TZAZiNFeFRClass& dm = carregar(d, n);
  platform::db::Dataset& p = dm.Tabela("DadosProdutos");
  ASSERT_EQ(p.recordCount(), 2);
  p.first();
  EXPECT_EQ(p.field("vDesc").asString(), "10,00");  // 10 of 2 x 50,00
  // XProd turns "|" into a line break, while DescricaoProduto below keeps it as typed.
  EXPECT_EQ(p.field("XProd").asString(), "CANETA\r\nAZUL");
  // The tax of 5 is taken over the product value of 100, so freight and discount do not change the
  // 5,00%.
  EXPECT_EQ(p.field("infAdProd").asString(), " - Val Aprox Tributos: 5,00 (5,00%)");
  EXPECT_EQ(p.field("DescricaoProduto").asString(), "CANETA|AZUL - Val Aprox Tributos: 5,00 (5,00%)");
  EXPECT_EQ(p.field("ValorDescontos").asString(), "12,00");
  EXPECT_EQ(p.field("ValorLiquido").asString(), "92,00");
  EXPECT_EQ(p.field("VTotTrib").asString(), "5,00");
  EXPECT_EQ(p.field("CST").asString(), "00");
  EXPECT_EQ(p.field("Quantidade").asString(), "2,00");
  EXPECT_EQ(p.field("ChaveNFe").asString(), n.infNFe.ID);
  // The column title has to match the percentage now held in vDesc.
  EXPECT_EQ(campo(dm, "Parametros", "Desconto"), "%");
}

TEST(DanfeDados, InformacoesAdicionaisReunidasLinhaALinha) {
  TNFe n;
  tp::preencher(n, 1);
  n.Ide.NFref.New().refNFe = "35250612345678000195550010000000011000000011";
  n.InfAdic.infAdFisco = "ICMS DIFERIDO";
  n.InfAdic.infCpl = "PEDIDO 55|ENTREGA RAPIDA";
  TobsContCollectionItem& o = n.InfAdic.obsCont.New();
  o.xCampo = "VENDEDOR";
  o.xTexto = "ANA";
  TZAZiNFeDANFEFR d;
  d.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipAdicionais;
  TZAZiNFeFRClass& dm = carregar(d, n);
  // The order is fixed: references, payments, tax authority text, the named observations and then
  // the taxpayer's text, each closed by a line break.
  EXPECT_EQ(campo(dm, "InformacoesAdicionais", "OBS"),
            "NFe Ref.:(3525 0612 3456 7800 0195 5500 1000 0000 0110 0000 0011)\r\n"
            "Pagamento(s): (" + tPagToDescricao(TpcnFormaPagamento::fpDinheiro, "") + " R$100,00)\r\n"
            "ICMS DIFERIDO\r\nVENDEDOR: ANA\r\n PEDIDO 55\r\nENTREGA RAPIDA\r\n");
  // This field does not count line breaks: it is 1 for a text with six of them and 0 for an empty
  // one.
  EXPECT_EQ(dm.Tabela("InformacoesAdicionais").field("LinhasOBS").asInteger(), 1);
  TNFe vazio;
  tp::preencher(vazio, 1);
  // Reusing the component with a plain document must leave nothing behind from the one before.
  // What remains is this document's own payment, until the option is turned off.
  carregar(d, vazio);
  EXPECT_NE(campo(dm, "InformacoesAdicionais", "OBS"), "");  // the payments stay
  d.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipNunca;
  carregar(d, vazio);
  EXPECT_EQ(campo(dm, "InformacoesAdicionais", "OBS"), "");
  EXPECT_EQ(dm.Tabela("InformacoesAdicionais").field("LinhasOBS").asInteger(), 0);
}

TEST(DanfeDados, ContingenciaFSComChaveDeDadosExigeOComponente) {
  TNFe n;
  tp::preencher(n, 1);
  n.Ide.tpEmis = dfe::TZAZiTipoEmissao::teOffLine;
  TZAZiNFeDANFEFR d;
  TZAZiNFeFRClass& dm = carregar(d, n);
  // With teOffLine no description is given for a data key, and the document's own protocol is
  // still loaded.
  EXPECT_EQ(campo(dm, "Parametros", "ChaveAcesso_Descricao"), "");
  EXPECT_EQ(campo(dm, "Parametros", "nProt"), "135250000012345");
  n.Ide.tpEmis = dfe::TZAZiTipoEmissao::teDPEC;
  // With the document's number gone, the value can come only from the caller's text. In DPEC it is
  // shown as the registration number, not replaced by the notice of missing authorization.
  n.procNFe.nProt.clear();
  d.Protocolo = "REG-DPEC-1";
  carregar(d, n);
  EXPECT_EQ(campo(dm, "Parametros", "Contingencia_Descricao"), "NÚMERO DE REGISTRO DPEC");
  EXPECT_EQ(campo(dm, "Parametros", "Contingencia_Valor"), "REG-DPEC-1");
}

}  // namespace
