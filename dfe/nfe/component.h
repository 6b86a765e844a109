#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dfe/nfe/model/nfe.h"
#include "dfe/nfe/notafiscal.h"
#include "dfe/nfe/servicetable.h"
#include "dfe/nfe/settings.h"

namespace orvane::platform::dfe {
class Certificate;
class XmlSigner;
class XmlSchema;
}  // namespace orvane::platform::dfe

namespace orvane::dfe::nfe {

// The NF-e component as far as documents go: settings, the invoices, signing with the
// configured certificate, schema lookup, the NFC-e QR code and consultation address
// and the contingency key. The web services come with their own part.
class TZAZiNFe {
 public:
  TZAZiNFe();
  ~TZAZiNFe();
  TZAZiNFe(const TZAZiNFe&) = delete;
  TZAZiNFe& operator=(const TZAZiNFe&) = delete;

  TConfiguracoesNFe Configuracoes;
  TNotasFiscais NotasFiscais;
  // When set, the issuer's CNPJ is not checked against the certificate before signing.
  std::function<void()> OnAntesDeAssinar;

  // The certificate of Certificados (file and password reference), loaded once;
  // or one given directly.
  void SetCertificado(std::shared_ptr<const platform::dfe::Certificate> certificate);
  const platform::dfe::XmlSigner& Assinador();

  std::string GetNomeModeloDFe() const;
  static std::string GetNameSpaceURI();
  static bool CstatConfirmada(int v);
  static bool CstatProcessado(int v);
  static bool CstatCancelada(int v);
  static bool EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int ufCodigo);
  static TSchemaNFe IdentificaSchema(const std::string& xml);
  static TpcnVersaoQrCode AjustarVersaoQRCode(TpcnVersaoQrCode versaoQR, TpcnVersaoDF versaoXML);

  // The schema file of a layout for a version (empty when there is none).
  std::filesystem::path GerarNomeArqSchema(TLayOut layout, double versaoServico);
  std::filesystem::path GerarNomeArqSchemaEvento(TSchemaNFe schema, double versaoServico) const;
  // The compiled schema of that file, compiled once per process.
  std::shared_ptr<const platform::dfe::XmlSchema> Schema(const std::filesystem::path& file);

  // An address of the services table ("NfeAutorizacao", "URL-QRCode", ...) for a model
  // prefix ("NFe", "NFCe"), a state or authorizer key ("SP", "SVRS", "SVC-AN"), an
  // environment and a version (the entry of the highest version not above it). The
  // override file's entries come first (the state's section, then its authorizer's),
  // then the table of WebServices.PathServicos (the shipped one when empty): the state's
  // rows, its authorizer's and, for NF-e, the national environment's. Empty when none.
  std::string LerURLDeParams(const std::string& modelo, const std::string& uf, TZAZiTipoAmbiente ambiente,
                             const std::string& servico, double versao);
  // The address, version and operation of the service of a layout for the configured
  // model, state (SVC-AN or SVC-RS in those contingencies) and environment, asked with
  // the configured layout version. `soapAction` gets the operation's WSDL namespace.
  // Raises EZAZiNFeException naming the state, the environment and the service when
  // there is no address.
  void LerServicoDeParams(TLayOut layout, double& versao, std::string& url, std::string& servico,
                          std::string& soapAction);
  // The version ("0.00") the table gives for the service of a layout; the configured
  // layout version when it has none.
  std::string LerVersaoDeParams(TLayOut layout);
  // Raises, as LerServicoDeParams does, unless every address the document needs once
  // signed is known: its authorisation service and, for an NFC-e, its state's QR-code
  // and consultation addresses. Signing asks this first.
  void VerificarServicos(const TNFe& nfe);
  // The NFC-e consultation address and QR-code text; both raise when the state has no
  // address in the table.
  std::string GetURLConsultaNFCe(int cUF, TZAZiTipoAmbiente tipoAmbiente, double versao);
  std::string GetURLQRCode(const TNFe& nfe);
  std::string GetURLQRCode(int cUF, TZAZiTipoAmbiente tipoAmbiente, const std::string& chaveNFe,
                           const std::string& destinatario, core::DateTime dataHoraEmissao, core::Currency valorTotalNF,
                           core::Currency valorTotalICMS, const std::string& digestValue, double versao);
  std::string GerarChaveContingencia(const TNFe& nfe) const;

  // The secret behind a settings reference (through Configuracoes.Segredos).
  std::string Segredo(const std::string& referencia, const std::string& oQue) const;

 private:
  std::string qrCodeV1V2(int version, const TNFe& nfe, int cUF, TZAZiTipoAmbiente tpAmb, const std::string& key,
                         const std::string& dest, core::DateTime emissao, core::Currency vNF, core::Currency vICMS,
                         const std::string& digest, TpcnVersaoQrCode adjusted);
  std::shared_ptr<const platform::dfe::Certificate> certificate_;
  std::unique_ptr<platform::dfe::XmlSigner> signer_;
  std::filesystem::path schemaFolderListed_;
  std::vector<std::filesystem::path> schemaFiles_;
  // The address or, with `obrigatorio`, an error naming what is missing.
  std::string endereco(const std::string& prefixo, const std::string& chave, TZAZiTipoAmbiente ambiente,
                       const std::string& servico, double versao, bool obrigatorio, ServiceAddress* found = nullptr);
  std::string urlQRCode(int cUF, TZAZiTipoAmbiente ambiente, double versao);
  std::string chaveServicos() const;
  const ServiceTable& tabelaServicos();
  std::filesystem::path overridesLoaded_;
  std::unique_ptr<TIniFile> overrides_;
  std::filesystem::path tableLoaded_;
  std::unique_ptr<ServiceTable> table_;
};

}  // namespace orvane::dfe::nfe
