#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "dfe/common/errors.h"
#include "dfe/common/settings.h"

namespace orvane::core {
class Interaction;
}
namespace orvane::platform::dfe {
class Certificate;
class CertificateSource;
class XmlSigner;
}  // namespace orvane::platform::dfe
namespace orvane::dfe {
class TZAZiMailLink;
struct TMensagemDFe;
}  // namespace orvane::dfe
namespace orvane::dfe::integrator {
class TZAZiIntegrador;
}
namespace orvane::platform::net {
class ClientIdentity;
struct HttpSettings;
}  // namespace orvane::platform::net

namespace orvane::dfe {

// The clock of the web services: the local time that names files and that answers are
// compared with, and the waits between queries. Tests replace both.
struct TRelogioDFe {
  // The civil time of the installation now; empty: the machine's clock.
  std::function<core::DateTime()> Agora;
  // Blocks for that many milliseconds; empty: sleeps.
  std::function<void(int ms)> Aguardar;

  core::DateTime agora() const;
  void aguardar(int ms) const;
};

// What every electronic-document component (NF-e, CT-e, MDF-e...) has beneath its own
// documents: the log with its handled flag, the raising of its errors, the writing of
// files into the save folder, its status and transmit events, the clock of its web
// services and the HTTPS settings that carry them (trust store, time-out, TLS version
// and the company's certificate as client certificate).
class TZAZiDFe {
 public:
  TZAZiDFe();
  virtual ~TZAZiDFe();
  TZAZiDFe(const TZAZiDFe&) = delete;
  TZAZiDFe& operator=(const TZAZiDFe&) = delete;

  // Receives every log text; setting `tratado` marks it handled (not shown, and an
  // error is then not raised: the call that met it stops with false instead).
  std::function<void(const std::string& mensagem, bool& tratado)> OnGerarLog;
  // The component's status changed.
  std::function<void()> OnStatusChange;
  // When set, does the exchange itself: envelope, address, SOAP action and content type
  // in; HTTP status, internal error code (0 when none) and answer out.
  std::function<void(const std::string& envelope, const std::string& url, const std::string& soapAction,
                     const std::string& mimeType, int& httpCode, int& erroInterno, std::string& resposta)>
      OnTransmit;
  // Just before a request goes out: its message as it goes (signed). A failure raised
  // here stops the call before anything is sent; the hook stays for the next call.
  std::function<void(const std::string& mensagem)> BeforeTransmit;
  // After an answer was read: the envelope sent and the HTTP status.
  std::function<void(const std::string& envelope, int httpCode)> OnTransmitted;
  // A transmission failed: may mark it handled (the call goes on with an empty answer)
  // or ask for a retry.
  std::function<void(int httpCode, int erroInterno, const std::string& soapAction, const std::string& envelope,
                     const std::string& url, bool& tratado, bool& retentar)>
      OnTransmitError;
  // Shows logged texts that no handler took, when WebServices.Visualizar is on.
  core::Interaction* Pessoa = nullptr;
  TRelogioDFe Relogio;

  // Hands the text to OnGerarLog; `tratado` tells whether the handler took it.
  void FazerLog(const std::string& mensagem, bool& tratado);
  // Logs "ERRO: " + message and raises EZAZiDFeException, unless the log handler marks
  // it handled: then it returns true.
  bool GerarException(const std::string& mensagem);
  // Writes the text as the file `nomeArquivo` (a plain name, no folder) into `pasta`, or
  // into the save folder (Arquivos.PathSalvar and its separation) when empty. Raises
  // EZAZiDFeException when the name is empty ("Nome de arquivo não informado"), is not
  // a plain file name or the file cannot be written.
  void Gravar(const std::string& nomeArquivo, const std::string& conteudo, const std::filesystem::path& pasta = {});

  // The HTTPS settings of a web-service call: WebServices.TimeOut for the whole
  // exchange, the trust store, the TLS version and the company's certificate, when one
  // is configured, as client certificate.
  platform::net::HttpSettings ConfiguracoesHttp();

  virtual TGeralConf& ConfGeral() = 0;
  virtual TArquivosConf& ConfArquivos() = 0;
  virtual TWebServicesConf& ConfWebServices() = 0;
  virtual TCertificadosConf& ConfCertificados() = 0;
  // Whether a certificate is configured (a loaded one or a PKCS#12 file).
  virtual bool TemCertificado() const = 0;
  // The company's certificate: it signs the documents and identifies the company to
  // the authority. Raises when it cannot be loaded.
  virtual std::shared_ptr<const platform::dfe::Certificate> Certificado() = 0;
  // The signer over that certificate.
  virtual const platform::dfe::XmlSigner& Assinador() = 0;
  // The fiscal integrator through which the web services go (not owned; none: they
  // transmit directly). An NF-e of model 55 never goes through it.
  integrator::TZAZiIntegrador* Integrador = nullptr;
  // What sends the component's mail (not owned; none: mail calls refuse).
  TZAZiMailLink* MAIL = nullptr;
  // An integrator is attached and its folders are set.
  virtual bool IntegradorAtivo() const;

 protected:
  // Where the company's certificate is looked for, in this order: the certificate
  // file kept in the database, the certificate file on disk (both opened with the
  // password `senha` gives), then the tokens plugged into the workstation, whose
  // PIN is asked of Pessoa once per token for the whole run (and kept in the
  // installation's secret store only when the person says so).
  std::vector<std::shared_ptr<const platform::dfe::CertificateSource>> FontesCertificado(
      std::function<std::string()> senha);
  // The certificate of ConfCertificados() from those sources: the one whose serial
  // number NumeroSerie names, or without a number the stored file's, else the
  // file's. Raises EZAZiDFeException when none holds it or it cannot be opened.
  std::shared_ptr<const platform::dfe::Certificate> CertificadoDasFontes(std::function<std::string()> senha);
  // Sends the message through MAIL, with the component's mail status set by
  // `status(true)` meanwhile and its idle status by `status(false)` afterwards,
  // also when the sending fails. MAIL must be attached.
  void EnviarPeloMail(const TMensagemDFe& mensagem, const std::function<void(bool enviando)>& status);

 private:
  std::shared_ptr<const platform::dfe::Certificate> identityOf_;
  std::shared_ptr<const platform::net::ClientIdentity> identity_;
};

}  // namespace orvane::dfe
