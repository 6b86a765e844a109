#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dfe/common/component.h"
#include "dfe/common/maillink.h"
#include "dfe/nfe/events/eventonfe.h"
#include "dfe/nfe/messages/inut.h"
#include "dfe/nfe/model/nfe.h"
#include "dfe/nfe/notafiscal.h"
#include "dfe/common/servicetable.h"
#include "dfe/nfe/settings.h"
#include "platform/dfe/certificate.h"

namespace orvane::platform::dfe {
class Certificate;
class XmlSigner;
class XmlSchema;
}  // namespace orvane::platform::dfe

namespace orvane::dfe::nfe {

class TWebServices;
class TZAZiDFeDANFeReport;

// The correction letters the issuing screens fill; EnviarCartaCorrecao sends them.
struct TCartaCorrecao {
  TEventoNFe CCe;
};

// The NF-e component: settings, the invoices, signing with the configured certificate,
// schema lookup, the NFC-e QR code and consultation address, the contingency key, and
// the authority's web services (WebServices, dfe/nfe/webservices/) with the calls that
// send a batch, query a document and void numbers.
class TZAZiNFe : public TZAZiDFe {
 public:
  TZAZiNFe();
  ~TZAZiNFe() override;
  TZAZiNFe(const TZAZiNFe&) = delete;
  TZAZiNFe& operator=(const TZAZiNFe&) = delete;

  TConfiguracoesNFe Configuracoes;
  TNotasFiscais NotasFiscais;
  TCartaCorrecao CartaCorrecao;
  // The event batch to send (and the one the event forms print).
  TEventoNFe EventoNFe;
  // The number-voiding request (printed by the voiding form).
  TinutNFe InutNFe;
  // When set, the issuer's CNPJ is not checked against the certificate before signing.
  std::function<void()> OnAntesDeAssinar;

  // The certificate of Certificados from the component's certificate sources (by
  // serial number the company's stored file or file when it is that one, else the
  // token that holds it; without one the stored file, then the file, with the
  // password reference), loaded once; or one given directly.
  void SetCertificado(std::shared_ptr<const platform::dfe::Certificate> certificate);
  const platform::dfe::XmlSigner& Assinador() override;
  std::shared_ptr<const platform::dfe::Certificate> Certificado() override;
  bool TemCertificado() const override;
  TGeralConf& ConfGeral() override { return Configuracoes.Geral; }
  TArquivosConf& ConfArquivos() override { return Configuracoes.Arquivos; }
  TWebServicesConf& ConfWebServices() override { return Configuracoes.WebServices; }
  TCertificadosConf& ConfCertificados() override { return Configuracoes.Certificados; }

  // Where a certificate the chooser lists lies.
  enum class OrigemCertificado { Armazenado, Arquivo, Token };
  struct CertificadoDisponivel {
    platform::dfe::CertificateSummary certificado;
    OrigemCertificado origem;
    std::string local;  // "banco de dados", the file's path, or the token's label
  };
  // The certificates these settings reach, each serial number once, in the order the
  // serial number finds them: the stored file's, the file's, then those of every token
  // plugged in (the PKCS#11 modules p11-kit registers and ModuloPKCS11; no PIN is
  // asked). A stored file or file that does not open is left out, and why goes to
  // `falhas`; a module that cannot be read raises EZAZiNFeException.
  std::vector<CertificadoDisponivel> LerCertificadosStore(std::vector<std::string>* falhas = nullptr);

  // The attached print component (not owned); nullptr when none.
  TZAZiDFeDANFeReport* DANFE() const { return danfe_; }
  // Links both ways: the previous component's back link is cleared, the new one's
  // (detached from any other NF-e component first) points here. Giving the same
  // component again changes nothing.
  void SetDANFE(TZAZiDFeDANFeReport* danfe);
  // The event and voiding forms of the attached print component for the loaded event
  // batch and voiding request. Without one: "Componente DANFE não associado." through
  // GerarException.
  void ImprimirEvento();
  void ImprimirEventoPDF();
  void ImprimirInutilizacao();
  void ImprimirInutilizacaoPDF();

  // The event batch's message (built when empty) into the stream.
  bool GravarStream(std::ostream& saida);
  // Sends through the mail link (status stNFeEmail meanwhile); "Componente ZAZiMail não
  // associado" without one.
  void EnviarEmail(const TMensagemDFe& mensagem);
  // Mails the event batch: its XML as "<digits of the first event id>-procEventoNFe.xml"
  // and the event form's PDF.
  void EnviarEmailEvento(const std::string& para, const std::string& assunto, const std::vector<std::string>& mensagem,
                         const std::vector<std::string>& cc = {}, const std::vector<std::string>& anexos = {},
                         const std::vector<std::string>& replyTo = {});

  // The web-service facade, made on first use.
  TWebServices& WebServices();
  // Sends the invoices as one batch: refuses an empty collection ("ERRO: Nenhuma NF-e
  // adicionada ao Lote") and a batch over the limit of its model before anything is
  // signed, signs and validates every invoice, then runs WebServices().Envia. A handled
  // refusal stops the call with false.
  bool Enviar(std::int64_t lote, bool sincrono = false, bool zipado = false);
  // The same, then, with `imprimir` and a print component attached, every confirmed
  // invoice printed in collection order.
  bool Enviar(std::int64_t lote, bool imprimir, bool sincrono, bool zipado);
  // The situation of the invoice with that key (the collection is emptied first) or,
  // with no key, of every invoice of the collection by its own key. A query that fails
  // raises its Msg, unless the log handler marks it handled: then false.
  bool Consultar(const std::string& chave = {}, bool extrairEventos = false);
  // Copies the correction letters of CartaCorrecao.CCe into EventoNFe and sends them.
  bool EnviarCartaCorrecao(std::int64_t idLote);
  // Sends the events of EventoNFe as one batch: refuses none and more than 20 before
  // anything is sent; completes each event (sequence 1 when none, the configured
  // environment; with invoices loaded, the CNPJ and key of its invoice, or of the first
  // one when it has no key, and for a cancellation without protocol the invoice's, or
  // the authority's by a query). A refused batch raises its Msg (false when the log
  // handler takes it); each event's own result is in its RetInfEvento.
  bool EnviarEvento(std::int64_t idLote);
  // Cancels every loaded invoice by event, after a query for its protocol. A failure
  // is raised with the authority's reason when it gave one, the failure itself kept as
  // the nested cause.
  bool Cancelamento(const std::string& justificativa, std::int64_t lote = 0);
  // Lists, creates or revokes the NFC-e security codes (WebServices().AdministrarCSCNFCe).
  bool AdministrarCSC(const std::string& raizCNPJ, TpcnIndOperacao indOP, int idCsc, const std::string& codigoCsc);
  // The distribution service's queries (WebServices().DistribuicaoDFe); a failure
  // raises its Msg (false when the log handler takes it).
  bool DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU, const std::string& nsu,
                       const std::string& chNFe);
  bool DistribuicaoDFePorUltNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU);
  bool DistribuicaoDFePorNSU(int cUFAutor, const std::string& cnpjCpf, const std::string& nsu);
  bool DistribuicaoDFePorChaveNFe(int cUFAutor, const std::string& cnpjCpf, const std::string& chNFe);
  // Voids a range of numbers of the configured model (WebServices().Inutiliza).
  bool Inutilizar(const std::string& cnpj, const std::string& justificativa, int ano, int serie, int numeroInicial,
                  int numeroFinal);
  TStatusZAZiNFe Status() const { return status_; }
  // Fires OnStatusChange only when the value changes.
  void SetStatus(TStatusZAZiNFe status);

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
  // The service of a layout for a model, a region (a state, "SVC-AN", "SVC-RS") and an
  // environment, asked with a version; an empty address when the table has none.
  ServiceAddress ServicoDaTabela(TpcnModeloDF modelo, const std::string& regiao, TZAZiTipoAmbiente ambiente,
                                 TLayOut layout, double versao);
  // The state, or the contingency authority the emission form names.
  std::string RegiaoServicos(const std::string& uf) const;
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
  // The certificate password, read from the secret store when a file is opened.
  std::function<std::string()> senhaCertificado() const;
  std::shared_ptr<const platform::dfe::Certificate> certificate_;
  std::unique_ptr<TWebServices> webServices_;
  TZAZiDFeDANFeReport* danfe_ = nullptr;
  // The attached print component, or "Componente DANFE não associado." raised through
  // GerarException (nullptr when the log handler took it).
  TZAZiDFeDANFeReport* danfeOuErro();
  TStatusZAZiNFe status_ = TStatusZAZiNFe::stIdle;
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
