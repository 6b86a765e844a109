#include <gtest/gtest.h>

#include <string>

#include "dfe/ciot/codes/conversions.h"

using namespace orvane::dfe;
using namespace orvane::dfe::ciot;

namespace {
std::string raised(auto f) {
  try {
    f();
  } catch (const EZAZiException& e) {
    return e.what();
  }
  return "(nada)";
}
}  // namespace

// INI codes: unknown codes give ok false and the first value; case is ignored.
TEST(CIOTCodigos, IniCodesReportUnknownThroughOk) {
  bool ok = true;
  EXPECT_EQ(IniToTpTipoPagamento(ok, "0"), TpTipoPagamento::TransferenciaBancaria);
  EXPECT_FALSE(ok);
  EXPECT_EQ(IniToTpTipoPagamento(ok, "5"), TpTipoPagamento::DepositoAgendado);
  EXPECT_TRUE(ok);
  EXPECT_EQ(IniToTpDiferencaFreteBaseCalculo(ok, "2"), TpDiferencaFreteBaseCalculo::QuantidadeMenor);
  EXPECT_TRUE(ok);
  EXPECT_EQ(IniToTpDiferencaFreteBaseCalculo(ok, "0"), TpDiferencaFreteBaseCalculo::QuantidadeDesembarque);
  EXPECT_FALSE(ok);
  EXPECT_EQ(IniToTpTipoCarga(ok, "12"), tpTipoCarga::tpGranelPressurizada);
  EXPECT_TRUE(ok);
  // The trip kind lists four codes: Fracionado writes none and none reads back as it.
  EXPECT_EQ(TpTipoViagemToIni(TpTipoViagem::Fracionado), "");
  EXPECT_EQ(TpTipoViagemToIni(TpTipoViagem::Frota), "3");
  EXPECT_EQ(IniToTpTipoViagem(ok, "4"), TpTipoViagem::Indefinido);
  EXPECT_FALSE(ok);
  EXPECT_EQ(IniToTpTipoViagem(ok, ""), TpTipoViagem::Indefinido);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TpTipoCategoriaPagamentoToIni(TpTipoCategoriaPagamento::tcpFrota), "5");
  EXPECT_EQ(TpViagemTipoDeCalculoToIni(TpViagemTipoDeCalculo::SemQuebra), "1");
}

// Message texts read back exactly (case counts) and raise with the type's name.
TEST(CIOTCodigos, MessageTextsAreExact) {
  EXPECT_EQ(StrToTpTipoRodado("Truck"), TpTipoRodado::trTruck);
  EXPECT_EQ(raised([] { StrToTpTipoRodado("truck"); }), "Valor string inválido para TpTipoRodado: truck");
  EXPECT_EQ(StrToTpTipoCarga("12"), tpTipoCarga::tpGranelPressurizada);
  EXPECT_EQ(raised([] { StrToTpTipoCarga("13"); }), "Valor string inválido para tpTipoCarga: 13");
  EXPECT_EQ(raised([] { StrToTpEstadoCIOT("Aberto"); }), "Valor string inválido para TpEstadoCIOT: Aberto");
  EXPECT_EQ(StrToTpEstadoCIOT("Cancelado"), tpEstadoCIOT::ecCancelado);
  EXPECT_EQ(StrToTpTipoProprietario("CTC"), TpTipoProprietario::tpCTC);
  EXPECT_EQ(raised([] { StrToTpTipoPessoa(""); }), "Valor string inválido para tpTipoPessoa: ");
  EXPECT_EQ(StrToTpTipoCarroceria("FechadaOuBau"), TpTipoCarroceria::tcFechadaOuBau);
  EXPECT_EQ(TpEntregaDocumentacaoToStr(TpEntregaDocumentacao::edNenhum), "");
  EXPECT_EQ(TpTipoProporcaoToStr(TpTipoProporcao::tpValorAbsoluto), "Absoluto");
  EXPECT_EQ(TpTipoPagamentoToStr(TpTipoPagamento::eFRETE), "eFRETE");
  EXPECT_EQ(TpTipoDocumentoPamcardToStr(tpTipoDocumentoPamcard::tdpAutorizacaoSaida), "13");
  EXPECT_EQ(TpTipoContaToInt(tpTipoConta::tcContaPagamentos), 3);
}

TEST(CIOTCodigos, OperationsAndServices) {
  EXPECT_EQ(IntToTpOperacao(29), TpOperacao::opPagamentoPedagio);
  EXPECT_EQ(IntToTpOperacao(0), TpOperacao::opLogin);
  EXPECT_EQ(raised([] { IntToTpOperacao(30); }), "Valor inteiro inválido para TpOperacao: 30");
  EXPECT_EQ(raised([] { IntToTpOperacao(-1); }), "Valor inteiro inválido para TpOperacao: -1");
  EXPECT_EQ(TpOperacaoToInt(TpOperacao::opConsultarTipoCarga), 14);
  EXPECT_EQ(TpOperacaoToStr(TpOperacao::opAdicionarViagem), "AdicionarViagem");
  EXPECT_EQ(TpOperacaoToStr(TpOperacao::opRegistrarQtdeMercadoriaDesembarque), "RegistrarQtdeMercadoriaDesembarque");
  EXPECT_EQ(LayOutCIOTToServico(TLayOutCIOT::LayeFreteLogon), "eFreteLogon");
  EXPECT_EQ(LayOutCIOTToServico(TLayOutCIOT::layeFreteProprietarios), "eFreteProprietarios");
  EXPECT_EQ(LayOutCIOTToServico(TLayOutCIOT::LayPamcard), "Pamcard");
  EXPECT_EQ(VersaoCIOTToInt(TVersaoCIOT::ve500), 5);
  EXPECT_DOUBLE_EQ(VersaoCIOTToDbl(TVersaoCIOT::ve500), 5.0);
}
