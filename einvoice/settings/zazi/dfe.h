#pragma once
// The DF-e settings object: the company's electronic-document settings rows
// (certificate, web services, NF-e, NFS-e, CT-e, CIOT, insurance, MDF-e,
// e-mail and printing) read, written and turned into the configuration of an
// NF-e component right before it is used; the mail link every configured
// component sends through; the conversions of the system's stored fiscal
// codes into the component's enumerations; and the summary of an NF-e XML.
#include <cstdint>
#include <string>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "dfe/ciot/codes/conversions.h"
#include "dfe/common/maillink.h"
#include "dfe/nfe/model/nfe.h"
#include "einvoice/settings/orm/empresa_dfe.h"
#include "session/company/orm/empresa_detalhe.h"

namespace orvane::dfe::nfe {
class TZAZiNFe;
}
namespace orvane::dfe::cte {
class TZAZiCTe;
enum class TVersaoCTe;
}

namespace orvane::dfe::ane {
class TZAZiANe;
}

namespace orvane::dfe::mdfe {
class TZAZiMDFe;
enum class TVersaoMDFe;
}

namespace orvane::dfe::nfcom {
class TZAZiNFCom;
}

namespace orvane::dfe::ciot {
class TZAZiCIOT;
}
namespace orvane::dfe::nfse {
class TZAZiNFSeX;
struct TCidadeLocal;
}
namespace orvane::dfe {
class TZAZiDFe;
}

namespace orvane::einvoice {

// Installation settings of the issue road (empty by default): the file of
// service addresses that takes the place of the shipped table's, the roots
// the authorities' server certificates must chain to, and the software
// house responsible for the issuing program (infRespTec).
inline constexpr std::string_view kSettingNFeArquivoServicos = "NFeArquivoServicos";
inline constexpr std::string_view kSettingNFeCertificadosConfiaveis = "NFeCertificadosConfiaveis";
// The file of CT-e service addresses that takes the place of the shipped table's.
inline constexpr std::string_view kSettingCTeArquivoServicos = "CTeArquivoServicos";
// The file of MDF-e service addresses; empty, the MDF-e reads the one of the NF-e
// (one file may hold every model's sections).
inline constexpr std::string_view kSettingMDFeArquivoServicos = "MDFeArquivoServicos";
// The installation's table of the CIOT operators' addresses (sections CIOT_XX_P and
// CIOT_XX_H); the built-in table names no host.
inline constexpr std::string_view kSettingCIOTArquivoServicos = "CIOTArquivoServicos";
// The file of NFCom service addresses (sections NFCom_<UF>_<P|H>) that takes the
// place of the table built from the official lists.
inline constexpr std::string_view kSettingNFComArquivoServicos = "NFComArquivoServicos";
inline constexpr std::string_view kSettingRespTecCNPJ = "RespTecCNPJ";
inline constexpr std::string_view kSettingRespTecContato = "RespTecContato";
inline constexpr std::string_view kSettingRespTecEmail = "RespTecEmail";
inline constexpr std::string_view kSettingRespTecFone = "RespTecFone";
// The software house's site text printed on the DANFE as the issuing system.
inline constexpr std::string_view kSettingRespTecSite = "RespTecSite";
// The national portal's public NF-e query page ("Consultar Receita").
inline constexpr std::string_view kSettingPaginaNFeNacional = "PaginaNFeNacional";

// The secret reference under which an NFC-e's component reads its security code
// (the value of `dsidtoken`, as the NFC-e filler reads the two columns).
inline constexpr const char* kReferenciaCSCNFCe = "empresanfe.dsidtoken";
// The secret reference under which the endorsement component reads the insurer password.
inline constexpr const char* kReferenciaSenhaATM = "empresaaverbacao.dssenhaatm";

// What the configured components send their mail through: the company's
// e-mail settings (empresaemail) handed to the system's sender, SMTP or the
// desktop client for "Outlook"; the document travels as an attached file, the
// blind copies as recipients of the envelope only and the reply-to addresses
// in the Reply-To header (SMTP).
class TEmailDFe : public dfe::TZAZiMailLink {
 public:
  void Enviar(const dfe::TMensagemDFe& mensagem) override;
  masterdata::TEmpresaEmail* configuracao = nullptr;

  // One e-mail with the company's settings `cfg`: to `para`, copies `cc`
  // (";"-separated), from the logged-in user's name; the files attached and,
  // with `excluir`, deleted once it has left. Logged against the record. True
  // when the message went to the desktop's mail client, which reads the files
  // later (none may be deleted then).
  static bool EnviarEmpresa(const masterdata::TEmpresaEmail& cfg, const std::string& para, const std::string& cc,
                            const std::string& titulo, const std::string& mensagem,
                            const std::vector<std::string>& anexos, bool excluir, const std::string& tabela = {},
                            const std::string& codigo = {});
};

class TDfeZazi {
 public:
  TDfeZazi();
  // The session's instance.
  static TDfeZazi& sessao();

  // Rereads the session company's settings rows; a company without a row keeps
  // the defaults: the company's state, 5 attempts, 5000 ms, emission form 1.
  void LerConfiguracao();
  // Writes the company's certificate, web-service, NF-e, CT-e, CIOT, MDF-e,
  // e-mail and printing rows (each updated when it exists, else inserted), each
  // statement in its own transaction. The NFS-e and insurance rows are the
  // settings form's.
  void GravarConfiguracao();
  // The NF-e component configured from the rows read: certificate, general
  // settings, folders, web services and the mail link.
  void AplicarConfiguracao(dfe::nfe::TZAZiNFe& componente) const;
  // The CT-e component configured from the CT-e row (empresacte): certificate,
  // general settings (model CT-e, the row's layout version and emission form),
  // folders (each one set must exist: "Diretório <folder> ... do CTE não existe."),
  // web services, the mail link and, with a DACTE linked, its print settings.
  void AplicarConfiguracao(dfe::cte::TZAZiCTe& componente) const;
  // The MDF-e component from the MDF-e row (empresamdfe): certificate, general
  // settings, folders, the same web services and, when it has one, its DAMDFE.
  void AplicarConfiguracao(dfe::mdfe::TZAZiMDFe& componente) const;
  // The CIOT component configured from the company's CIOT row: mail, certificate,
  // general settings (the operator from its code, the user, the password and the
  // integrator hash as references to the protected columns), folders (each set folder
  // must exist) and web services.
  void AplicarConfiguracao(dfe::ciot::TZAZiCIOT& componente) const;
  // The CIOT operator of a settings code: 2 eFrete, 3 REPOM, 4 Pamcard, any other none.
  static dfe::ciot::TCIOTIntegradora ObterIntegradoraCIOT(std::int32_t codigo);
  // The endorsement component from the insurance row (empresaaverbacao): the mail
  // link, certificate, the same web services, general settings with the insurer's
  // login (its password behind kReferenciaSenhaATM) and the insurer, which creates
  // its provider, and the folders once the CT-e folders are checked.
  void AplicarConfiguracao(dfe::ane::TZAZiANe& componente) const;
  // The NFCom component from the NF-e row (empresanfe), which NFCom shares: the mail
  // link, certificate, general settings (emission form, saving, layout 1.00), folders
  // (schemas in the NF-e schema folder followed by "NFCom"), the same web services and,
  // with a DANFCom linked, its print type and logo.
  void AplicarConfiguracao(dfe::nfcom::TZAZiNFCom& componente) const;
  // The company's NFS-e settings (empresanfse), the mail link, its certificate and web services,
  // the city table and its municipality (which chooses the provider), and the
  // settings of the linked DANFSe.
  void AplicarConfiguracao(dfe::nfse::TZAZiNFSeX& componente) const;
  // The installation's row of a municipality as the component lays it over the city
  // table.
  static dfe::nfse::TCidadeLocal CidadeLocal(const TNFSeCidade& c);
  // What every issuing worker does once its component is configured: the company
  // certificate's expiry date read once from the certificate (when the row has none,
  // and, with `comSerie`, names a serial number; a failure there is only a missed
  // reminder), the expiry warning, and "Está no ambiente de homologação.".
  void AvisarEmissao(dfe::TZAZiDFe& componente, bool comSerie);
  // Each CT-e folder that is set must exist: "Diretório <folder> ... do CTE não existe.".
  void VerificarPastasCTe() const;
  // The folder of the session company's electronic-document files when its
  // settings name none: "empresas/<code>/nfe" in the user's data folder.
  static std::filesystem::path PastaDaEmpresa();
  // Raises "Diretório <folder><ending>" for a folder that is set and does not exist.
  static void ExigirPasta(const std::string& pasta, const char* final);

  masterdata::TEmpresaCertificado certificado;
  masterdata::TEmpresaWebservice webservice;
  TEmpresaNFE nfe;
  TEmpresaNFSE nfse;
  TEmpresaCTE cte;
  masterdata::TEmpresaCIOT ciot;
  TEmpresaAverbacao averbacao;
  TEmpresaMDFE mdfe;
  masterdata::TEmpresaEmail email;
  TEmpresaDanfe danfe;
  // The mail component shared by every configured component.
  mutable TEmailDFe ZAZiMail;

  // ---- the summary of the last NF-e read by LoadNFEXML
  std::int32_t nuserie = 0;
  std::int32_t nunota = 0;
  std::string cdtpfrete;
  std::string nuchavenfe;
  std::int64_t cdemitente = 0;
  std::int64_t cddestinatario = 0;
  std::string dsxml;
  std::string rzsocialemitente;
  std::string nuplaca;
  std::string rzsocialdestinatario;
  double psliquido = 0;
  double psbruto = 0;
  core::Currency vltotal;
  core::Currency vlfrete;
  core::Date dtemissao;
  // Reads an NF-e text into the summary; a party that is no customer yet is
  // registered through the quick new-customer form (0 when the person cancels).
  // "XML não é de uma nfe." for a text that holds no NF-e.
  void LoadNFEXML(const std::string& xml);
  void LoadNFE(const std::filesystem::path& arquivo);
  // The customer whose CPF (11 digits) or CNPJ is the document; 0 when none.
  static std::int64_t get_cdcliente(const std::string& documento);
  // The DANFE of an NF-e stored in `tbl` ("saidaxml", "entradaxml",
  // "distribuicaodfe") under the row `codigo`, with preview and printer dialog;
  // "XML não encontrado na tabela." when there is none.
  static void ImprimirBanco(const std::string& tbl, std::int64_t codigo);

  // ---- settings codes
  static dfe::TZAZiTipoEmissao ObterTpcnTipoEmissao(std::int32_t codigo);
  static dfe::TZAZiTipoImpressao ObterTpcnTipoImpressao(std::int32_t codigo);
  // 200 ve200, 400 ve400, any other code ve300.
  static dfe::cte::TVersaoCTe ObterTVersaoCTe(std::int32_t codigo);
  // 1 the layout 1.00, any other code 3.00.
  static dfe::mdfe::TVersaoMDFe ObterTVersaoMDFe(std::int32_t codigo);
  // The freight-mode code of the document's enumeration; raises "Modalidade do
  // Frete inválido." for a value outside its table.
  static std::string ConverterTpfrete(dfe::nfe::TpcnModalidadeFrete v);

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

  // ---- NF-e document -> stored code (the import of issued documents). The
  // members taking an output text leave it as it was for a value outside
  // their table; the others give their table's fallback (dfe_importacao.cpp).
  static void convertercsticms(dfe::TCSTIcms v, std::string& saida);
  static std::string nusticms(dfe::TCSTIcms v);
  static void ConverterCSOSNIcms(dfe::TCSOSNIcms v, std::string& saida);
  static void convertercstipi(dfe::nfe::TpcnCstIpi v, std::string& saida);
  static void convertercstpis(dfe::TCSTPis v, std::string& saida);
  static void convertercstcofins(dfe::TCSTCofins v, std::string& saida);
  static std::string CdOrigem(dfe::TOrigemMercadoria v);
  static std::int32_t SetModBC(dfe::nfe::TpcnDeterminacaoBaseIcms v);
  static std::int32_t getcdnfefinalidade(dfe::nfe::TpcnFinalidadeNFe v);
  static void getcdindpres(dfe::nfe::TpcnPresencaComprador v, std::string& saida);
  static std::int32_t ObtertCodigoPag(dfe::nfe::TpcnFormaPagamento v);
};

}  // namespace orvane::einvoice
