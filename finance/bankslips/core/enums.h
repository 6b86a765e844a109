#pragma once
#include <string>
#include <string_view>

// The enumerations shared by titles, the component, the bank layouts and the
// printing side. Value names are part of the interface (`nome(...)` gives the
// full name); screens show an occurrence by `texto(...)`.
namespace orvane::finance::bankslips {

enum TZAZiAceiteTitulo { atSim, atNao };
enum TZAZiTipoImpressao { tipCarne, tipNormal };
enum TZAZiTipoDiasIntrucao { diCorridos, diUteis };
enum TZAZiPessoa { pFisica, pJuridica, pOutras, pNenhum };
// The beneficiary uses only the first two values of TZAZiPessoa.
using TZAZiPessoaCedente = TZAZiPessoa;
enum TZAZiResponEmissao { tbCliEmite, tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite };
enum TZAZiIdentDistribuicao { tbBancoDistribui, tbClienteDistribui };
enum TZAZiCaracTitulo {
  tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor, tcDireta,
  tcSimplesRapComReg, tcCaucionadaRapComReg, tcDiretaEspecial
};
enum TZAZiCarteiraEnvio { tceCedente, tceBanco, tceBancoEmail };
enum TZAZiTipoCarteira { tctSimples, tctRegistrada, tctEletronica };
enum TZAZiCodigoDesconto { cdSemDesconto, cdValorFixo, cdPercentual };
enum TZAZiCodigoJuros { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
enum TZAZiCodigoMulta { cmValorFixo, cmPercentual, cmIsento };
enum TZAZiCodigoNegativacao {
  cnNenhum, cnProtestarCorrido, cnProtestarUteis, cnNaoProtestar, cnNegativar,
  cnNaoNegativar, cnCancelamento, cnNegativarUteis
};
enum TZAZiTipoDesconto {
  tdNaoConcederDesconto, tdValorFixoAteDataInformada, tdPercentualAteDataInformada,
  tdValorAntecipacaoDiaCorrido, tdValorAntecipacaoDiaUtil, tdPercentualSobreValorNominalDiaCorrido,
  tdPercentualSobreValorNominalDiaUtil, tdCancelamentoDesconto
};
enum TTipo_Pagamento {
  tpAceita_Qualquer_Valor, tpAceita_Valores_entre_Minimo_Maximo, tpNao_Aceita_Valor_Divergente,
  tpSomente_Valor_Minimo
};
enum TZAZiComplementoOcorrenciaOutrosDados {
  TCompDesconto, TCompJurosDia, TCompDescontoDiasAntecipacao, TCompDataLimiteDesconto,
  TCompCancelaProtestoAutomatico, TCompCarteiraCobranca, TCompCancelaNegativacaoAutomatica
};
enum TZAZiLayoutRemessa { c400, c240 };
enum TZAZiTipoCobranca {
  cobNenhum, cobBancoDoBrasil, cobSantander, cobCaixaEconomica, cobBradesco, cobItau,
  cobBancoMercantil, cobSicred, cobBancoob, cobBanrisul, cobBanestes, cobHSBC,
  cobBancoDoNordeste, cobBRB, cobBancoSafra, cobBancoCECRED
};

enum TZAZiTipoOcorrencia {
#define X(name) name,
#include "finance/bankslips/core/tipoocorrencia.inc"
#undef X
};
inline constexpr int kTipoOcorrenciaCount = static_cast<int>(toRetornoConfirmacaoInstrucaoAnuencia) + 1;

// PIX key kinds (the beneficiary's key; the payload writer does not use it).
enum TZAZiPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// Slip layouts and outputs of the printing component.
enum TZAZiBolLayOut {
  lPadrao, lCarne, lFatura, lPadraoEntrega, lReciboTopo, lPadraoEntrega2, lFaturaDetal,
  lTermica80mm, lPadraoPIX, lPrestaServicos, lCarneA5
};
enum TZAZiBoletoFCFiltro { fiNenhum, fiPDF, fiHTML, fiJPG };

// Full value names ("toRetornoLiquidado"); an out-of-range value gives "".
std::string_view nome(TZAZiTipoOcorrencia v);
std::string_view nome(TZAZiTipoCobranca v);
std::string_view nome(TZAZiPessoa v);
std::string_view nome(TZAZiCaracTitulo v);
std::string_view nome(TZAZiTipoDesconto v);
std::string_view nome(TZAZiCodigoJuros v);
std::string_view nome(TZAZiLayoutRemessa v);
// The name without its two-letter prefix ("RetornoLiquidado").
std::string_view nomeSemPrefixo(TZAZiTipoOcorrencia v);
// The occurrence as the screens show it: the words of its name after "to" and
// "Retorno" or "Remessa", in Portuguese spelling, lower case after the first
// but for acronyms ("Liquidado em cartório", "Título DDA não reconhecido
// pagador"); "" out of range.
std::string texto(TZAZiTipoOcorrencia v);

}  // namespace orvane::finance::bankslips
