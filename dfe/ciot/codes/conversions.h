/*
 * Declares scoped enumerations whose member order is part of their behaviour, because the name
 * tables behind the ToStr and StrTo functions are matched by position. The ToIni and IniTo
 * functions go through explicit code pairs, so an INI code can differ from the ordinal. The
 * component uses the operation, layout and version types to decide what may be sent and which
 * service address is looked up. Inserting a member in the middle of an enumeration shifts the
 * texts of the members after it unless its table is changed as well.
 */
#pragma once
// The CIOT enumerations and their texts: the operators' message texts (ToStr/StrTo),
// the INI codes of a contract (ToIni/IniTo) and the service names of the address table.
#include <string>
#include <string_view>

#include "dfe/common/conversions.h"

namespace orvane::dfe::ciot {

// Held by the component. SetStatus raises OnStatusChange only when the value really changes;
// sending a mail goes to stCIOTEmail and back to stCIOTIdle.
enum class TStatusZAZiCIOT { stCIOTIdle, stCIOTEnviar, stCIOTRetEnviar, stCIOTEmail, stCIOTEnvioWebService };
enum class TSchemaCIOT { schErro, schEnviar };
// Both version functions ignore their argument while this is the only member; a second one would
// need them to distinguish.
enum class TVersaoCIOT { ve500 };
// OperacaoDisponivel knows operations for ieFrete and iPamcard only, so with iNone or iRepom
// Enviar refuses a contract that was not loaded from XML.
enum class TCIOTIntegradora { iNone, ieFrete, iRepom, iPamcard };
// The order must match the service names, since the position selects the name that starts the
// address key. The mixed "Lay" and "lay" spellings have no effect on that text.
enum class TLayOutCIOT {
  LayeFreteLogon, layeFreteProprietarios, LayeFreteVeiculos, LayeFreteMotoristas, LayeFreteOperacaoTransporte,
  LayeFreteFaturamentoTransportadora, LayPamcard
};
// The ordinals are visible outside through TpTipoContaToInt, so existing members should keep their
// places.
enum class tpTipoConta { tcIndefinido, tcContaCorrente, tcContaPoupanca, tcContaPagamentos };
enum class tpTipoEmbalagem {
  teIndefinido, teBigbag, tePallet, teGranel, teContainer, teSaco, teCaixa, teUnitario, teFardo, teTanque
};
enum class TpTipoViagem { Indefinido, Padrao, TAC_Agregado, Frota, Fracionado };
enum class TpUnidadeDeMedidaDaMercadoria { umIndefinido, umTonelada, umKg };
// INI codes are one above the ordinals: SemQuebra is 0 here and "1" in an INI text.
enum class TpViagemTipoDeCalculo { SemQuebra, QuebraSomenteUltrapassado, QuebraIntegral };
enum class TpTipoProporcao { tpNenhum, tpPorcentagem, tpValorAbsoluto };
enum class TpDiferencaFrete { SemDiferenca, SomenteUltrapassado, Integral };
enum class TpDiferencaFreteBaseCalculo { QuantidadeDesembarque, QuantidadeMenor };
// Starts with a real type rather than an undefined one, and its INI codes are one above the
// ordinals: DepositoAgendado is 4 here and "5" there.
enum class TpTipoPagamento { TransferenciaBancaria, eFRETE, Parceiro, Outros, DepositoAgendado };
enum class TpTipoCategoriaPagamento { tcpAdiantamento, tcpEstadia, tcpQuitacao, tcpSemCategoria, tcpFrota };
// Unlike the payment types, these INI codes equal the ordinals, from "0" for edNenhum to "2" for
// edCliente.
enum class TpEntregaDocumentacao { edNenhum, edRedeCredenciada, edCliente };
enum class TpTipoRodado { trNaoAplicavel, trTruck, trToco, trCavalo };
enum class TpTipoCarroceria { tcNaoAplicavel, tcAberta, tcFechadaOuBau, tcGranelera, tcPortaContainer, tcSider };
enum class tpTipoPessoa { tpIndefinido, tpFisica, tpJuridica };
enum class TpTipoProprietario { tpTAC, tpETC, tpCTC };
enum class tpEstadoCIOT { ecEmViagem, ecEncerrado, ecCancelado };
// Position, message text and INI code are the same number, 0 to 12: tpCargaGeral is 5 and "5" in
// both forms. A member inserted in the middle would break this for those after it.
enum class tpTipoCarga {
  tpNaoAplicavel, tpGranelsolido, tpGranelLiquido, tpFrigorificada, tpConteinerizada, tpCargaGeral, tpNeogranel,
  tpPerigosaGranelSolido, tpPerigosaGranelLiquido, tpPerigosaCargaFrigorificada, tpPerigosaConteinerizada,
  tpPerigosaCargaGeral, tpGranelPressurizada
};
// The position is written as the text, 0 to 13, so tdpNotaFiscal goes out as "6".
enum class tpTipoDocumentoPamcard {
  tdpNaoAplicavel, tdpManifesto, tdpRomaneio, tdpPlanoViagem, tdpAWB, tdpConhecimento, tdpNotaFiscal,
  tdpDocumentoProprioCliente, tdpNumeroPedido, tdpOrdemVenda, tdpNumeroLoad, tdpOrdemColeta,
  tdpAutorizacaoCarregamento, tdpAutorizacaoSaida
};
// The order matters in three places: the operation names, the integers of IntToTpOperacao and the
// comparison in OperacaoDisponivel, which gives eFrete everything up to
// opRegistrarPagamentoQuitacao, ordinal 17. A member inserted before that one becomes available to
// eFrete without further change.
enum class TpOperacao {
  opLogin, opLogout, opGravarProprietario, opGravarVeiculo, opGravarMotorista, opAdicionar, opAdicionarViagem,
  opAdicionarPagamento, opObterCodigoIOT, opObterPdf, opRetificar, opCancelar, opCancelarPagamento, opEncerrar,
  opConsultarTipoCarga, opAlterarDataLiberacaoPagamento, opRegistrarQtdeMercadoriaDesembarque,
  opRegistrarPagamentoQuitacao, opIncluirRota, opRoteirizar, opIncluirCartaoPortador, opConsultaViagem,
  opConsultaParcela, opConsultarCartao, opConsultarConta, opConsultarFavorecido, opConsultarFrota,
  opConsultarRNTRC, opConsultarTAG, opPagamentoPedagio
};

// Message texts; StrTo raises EZAZiException "Valor string inválido para <type>: <text>".
// INI codes; IniTo reports an unknown code through ok (false, first value).
std::string TpTipoContaToStr(tpTipoConta v);
std::string TpTipoContaToIni(tpTipoConta v);
tpTipoConta IniToTpTipoConta(bool& ok, std::string_view s);
int TpTipoContaToInt(tpTipoConta v);

std::string TpTipoEmbalagemToStr(tpTipoEmbalagem v);
std::string TpTipoEmbalagemToIni(tpTipoEmbalagem v);
tpTipoEmbalagem IniToTpTipoEmbalagem(bool& ok, std::string_view s);

std::string TpTipoViagemToStr(TpTipoViagem v);
// Fracionado has no INI code: it writes an empty text and no code reads back as it.
std::string TpTipoViagemToIni(TpTipoViagem v);
TpTipoViagem IniToTpTipoViagem(bool& ok, std::string_view s);

std::string TpTipoPagamentoToStr(TpTipoPagamento v);
std::string TpTipoPagamentoToIni(TpTipoPagamento v);
// Test ok before using the result, because the first value is an ordinary payment type.
TpTipoPagamento IniToTpTipoPagamento(bool& ok, std::string_view s);

std::string TpUnidadeDeMedidaDaMercadoriaToStr(TpUnidadeDeMedidaDaMercadoria v);
std::string TpUnidadeDeMedidaDaMercadoriaToIni(TpUnidadeDeMedidaDaMercadoria v);
TpUnidadeDeMedidaDaMercadoria IniToTpUnidadeDeMedidaDaMercadoria(bool& ok, std::string_view s);

std::string TpViagemTipoDeCalculoToStr(TpViagemTipoDeCalculo v);
std::string TpViagemTipoDeCalculoToIni(TpViagemTipoDeCalculo v);
TpViagemTipoDeCalculo IniToTpViagemTipoDeCalculo(bool& ok, std::string_view s);

std::string TpTipoProporcaoToStr(TpTipoProporcao v);
std::string TpTipoProporcaoToIni(TpTipoProporcao v);
TpTipoProporcao IniToTpTipoProporcao(bool& ok, std::string_view s);

std::string TpDiferencaFreteToStr(TpDiferencaFrete v);
std::string TpDiferencaFreteToIni(TpDiferencaFrete v);
TpDiferencaFrete IniToTpDiferencaFrete(bool& ok, std::string_view s);

std::string TpDiferencaFreteBaseCalculoToStr(TpDiferencaFreteBaseCalculo v);
std::string TpDiferencaFreteBaseCalculoToIni(TpDiferencaFreteBaseCalculo v);
TpDiferencaFreteBaseCalculo IniToTpDiferencaFreteBaseCalculo(bool& ok, std::string_view s);

std::string TpTipoCategoriaPagamentoToStr(TpTipoCategoriaPagamento v);
std::string TpTipoCategoriaPagamentoToIni(TpTipoCategoriaPagamento v);
TpTipoCategoriaPagamento IniToTpTipoCategoriaPagamento(bool& ok, std::string_view s);

std::string TpEntregaDocumentacaoToStr(TpEntregaDocumentacao v);
std::string TpEntregaDocumentacaoToIni(TpEntregaDocumentacao v);
TpEntregaDocumentacao IniToTpEntregaDocumentacao(bool& ok, std::string_view s);

std::string TpTipoRodadoToStr(TpTipoRodado v);
// Takes the message text such as "Toco", not the INI code "2"; the code goes through
// IniToTpTipoRodado.
TpTipoRodado StrToTpTipoRodado(std::string_view s);
std::string TpTipoRodadoToIni(TpTipoRodado v);
TpTipoRodado IniToTpTipoRodado(bool& ok, std::string_view s);

std::string TpTipoCarroceriaToStr(TpTipoCarroceria v);
TpTipoCarroceria StrToTpTipoCarroceria(std::string_view s);
std::string TpTipoCarroceriaToIni(TpTipoCarroceria v);
TpTipoCarroceria IniToTpTipoCarroceria(bool& ok, std::string_view s);

std::string TpTipoPessoaToStr(tpTipoPessoa v);
tpTipoPessoa StrToTpTipoPessoa(std::string_view s);
std::string TpTipoPessoaToIni(tpTipoPessoa v);
tpTipoPessoa IniToTpTipoPessoa(bool& ok, std::string_view s);

TpTipoProprietario StrToTpTipoProprietario(std::string_view s);
tpEstadoCIOT StrToTpEstadoCIOT(std::string_view s);

std::string TpTipoCargaToStr(tpTipoCarga v);
// Accepts the numeric texts "0" to "12", as the message text of this type is its number.
tpTipoCarga StrToTpTipoCarga(std::string_view s);
std::string TpTipoCargaToIni(tpTipoCarga v);
tpTipoCarga IniToTpTipoCarga(bool& ok, std::string_view s);

std::string TpTipoDocumentoPamcardToStr(tpTipoDocumentoPamcard v);

// Gives the ordinal that IntToTpOperacao turns back into the same operation.
int TpOperacaoToInt(TpOperacao v);
// Raises EZAZiException "Valor inteiro inválido para TpOperacao: <n>" outside 0..29.
TpOperacao IntToTpOperacao(int n);
// The value's name without "op" (AdicionarViagem); the INI section names.
std::string TpOperacaoToStr(TpOperacao v);

// Returns the service name without the version, for example "eFreteLogon"; the caller adds "_5.00"
// to get the table key.
std::string LayOutCIOTToServico(TLayOutCIOT v);
double VersaoCIOTToDbl(TVersaoCIOT v);
int VersaoCIOTToInt(TVersaoCIOT v);

}  // namespace orvane::dfe::ciot
