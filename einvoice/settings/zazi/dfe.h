#pragma once
// The DF-e settings object: the company's electronic-document settings
// (empresacertificado, empresawebservice, empresanfe) turned into the
// configuration of an NF-e component right before it is used, and the
// conversions of the system's stored fiscal codes into the component's
// enumerations that the NF-e filler uses.
#include <cstdint>
#include <string>
#include <string_view>

#include "dfe/nfe/model/nfe.h"
#include "masterdata/company/orm/empresa_detalhe.h"

namespace orvane::dfe::nfe {
class TZAZiNFe;
}

namespace orvane::einvoice {

// Installation settings of the issue road (empty by default): the file of
// service addresses that takes the place of the shipped table's, the roots
// the authorities' server certificates must chain to, and the software
// house responsible for the issuing program (infRespTec).
inline constexpr std::string_view kSettingNFeArquivoServicos = "NFeArquivoServicos";
inline constexpr std::string_view kSettingNFeCertificadosConfiaveis = "NFeCertificadosConfiaveis";
inline constexpr std::string_view kSettingRespTecCNPJ = "RespTecCNPJ";
inline constexpr std::string_view kSettingRespTecContato = "RespTecContato";
inline constexpr std::string_view kSettingRespTecEmail = "RespTecEmail";
inline constexpr std::string_view kSettingRespTecFone = "RespTecFone";

// The secret reference under which an NFC-e's component reads its security code
// (the value of `dsidtoken`, as the NFC-e filler reads the two columns).
inline constexpr const char* kReferenciaCSCNFCe = "empresanfe.dsidtoken";

// The company's NF-e and NFC-e settings row (`empresanfe`); flags "S"/"N".
struct TEmpresaNFE {
  std::int64_t cdempresa = 0;
  std::int32_t cdversaodfnfe = 0;
  std::int32_t cdformaemissaonfe = 0;
  std::int32_t cdformaemissaonfce = 0;
  std::int32_t cdnfeforcargerartagrejeicao938 = 0;
  std::string bosalvar, bopastamensal, boaddliteral, boemissaopathnfe, bosalvarpathevento, bosepararporcnpj,
      bosepararpormodelo;
  std::string dspathinu, dspathnfe, dspathevento, dspathschemas, dspathsalvar;
  std::string dsidtoken, dstoken;
  std::string boexibirerroschema, boretiraacentos, dsformatoalerta, dscontingencia, bosalvarnfe;
  std::string bounidade2tributavel;
};

// The company's printing settings row (`empresadanfe`).
struct TEmpresaDanfe {
  std::int32_t cdtpimpressaodanfe = 0;
  std::string dspathlogomarca, dspathdanfe, dspathdanfenfce;
};

class TDfeZazi {
 public:
  // The session's instance.
  static TDfeZazi& sessao();

  // Rereads the session company's settings rows; a company without a row keeps
  // the defaults: the company's state, 5 attempts, 5000 ms, emission form 1.
  void LerConfiguracao();
  // The NF-e component configured from the rows read: certificate, general
  // settings, folders and web services.
  void AplicarConfiguracao(dfe::nfe::TZAZiNFe& componente) const;

  masterdata::TEmpresaCertificado certificado;
  masterdata::TEmpresaWebservice webservice;
  TEmpresaNFE nfe;
  TEmpresaDanfe danfe;

  // ---- settings codes
  static dfe::TZAZiTipoEmissao ObterTpcnTipoEmissao(std::int32_t codigo);
  static dfe::TZAZiTipoImpressao ObterTpcnTipoImpressao(std::int32_t codigo);

  // ---- stored code -> NF-e document (the fallback of each table when nothing matches)
  static dfe::TCSTIcms GetICMSCST(const std::string& v);
  static dfe::TCSOSNIcms GetCSOSNIcms(const std::string& v);
  static dfe::nfe::TpcnCstIpi GetIPICST(const std::string& v);
  static dfe::TCSTPis GetPisCST(const std::string& v);
  static dfe::TCSTCofins GetCofinsCST(const std::string& v);
  static dfe::TOrigemMercadoria GetOrigem(const std::string& v);
  static dfe::nfe::TpcnDeterminacaoBaseIcms getModBC(std::int32_t v);
  static dfe::nfe::TpcnDeterminacaoBaseIcmsST GetModBCSt(std::int32_t v);
  static dfe::nfe::TpcnFinalidadeNFe getNFEFinalidade(std::int32_t v);
  static dfe::nfe::TpcnPresencaComprador getIndPress(const std::string& v);
  // Raises "Tipo de Frete <code> inválido." for an unknown code.
  static dfe::nfe::TpcnModalidadeFrete SetModFrete(const std::string& v);
  static dfe::nfe::TpcnIndEscala ObterIndEscala(std::int32_t v);
  static dfe::nfe::TpcnFormaPagamento ObtertPag(std::int32_t v);
  static dfe::nfe::TpcnBandeiraCartao ObtertBand(std::int32_t v);
};

}  // namespace orvane::einvoice
