/*
 * Implements what the document components share: the log whose handler can turn an error into a
 * normal return, file saving, certificate lookup, HTTPS settings and mail sending. Settings and
 * the certificate come from virtual methods of the derived class, so the only state kept privately
 * here is the cached client identity. A DfeError met while opening a certificate leaves
 * CertificadoDasFontes as EZAZiDFeException.
 */
#include "dfe/common/component.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

#include "core/interaction.h"
#include "dfe/common/maillink.h"
#include "dfe/integrator/integrador.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/certificate_source.h"
#include "platform/dfe/secretstore.h"
#include "platform/net/http.h"

namespace orvane::dfe {

bool TZAZiDFe::IntegradorAtivo() const { return Integrador && Integrador->Configurado(); }

namespace net = platform::net;

core::DateTime TRelogioDFe::agora() const {
  if (Agora) return Agora();
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  return core::DateTime::fromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

void TRelogioDFe::aguardar(int ms) const {
  if (ms <= 0) return;
  if (Aguardar) Aguardar(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TZAZiDFe::TZAZiDFe() = default;
TZAZiDFe::~TZAZiDFe() = default;

void TZAZiDFe::FazerLog(const std::string& mensagem, bool& tratado) {
  // Cleared first, so the caller's old value never counts: without a handler the flag stays false
  // and GerarException throws.
  tratado = false;
  if (OnGerarLog) OnGerarLog(mensagem, tratado);
}

bool TZAZiDFe::GerarException(const std::string& mensagem) {
  bool tratado = false;
  FazerLog("ERRO: " + mensagem, tratado);
  if (!tratado) throw EZAZiDFeException(mensagem);
  return true;
}

void TZAZiDFe::Gravar(const std::string& nomeArquivo, const std::string& conteudo, const std::filesystem::path& pasta) {
  namespace fs = std::filesystem;
  fs::path name(nomeArquivo);
  if (nomeArquivo.empty()) throw EZAZiDFeException("Nome de arquivo não informado");
  // Names are made of prefixes the answers carry: nothing may lead out of the folder.
  if (name.has_parent_path() || name.is_absolute() || nomeArquivo == "." ||
      nomeArquivo == ".." || nomeArquivo.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
    throw EZAZiDFeException("Nome de arquivo inválido: \"" + nomeArquivo + "\".");
  fs::path folder = pasta;
  if (folder.empty()) {
    try {
      folder = ConfArquivos().GetPath({}, "", "", "", {}, "");
    } catch (const EZAZiException& e) {
      throw EZAZiDFeException(e.what());
    }
  } else {
    std::error_code ec;
    // An error in creating the folder is not raised here. It shows below, since a stream that
    // could not open its file stays failed through the write.
    fs::create_directories(folder, ec);
  }
  fs::path file = folder / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
  out.flush();
  bool ok = static_cast<bool>(out);
  out.close();
  if (!ok || out.fail()) throw EZAZiDFeException("Não foi possível gravar o arquivo " + file.string());
}

std::vector<std::shared_ptr<const platform::dfe::CertificateSource>> TZAZiDFe::FontesCertificado(
    std::function<std::string()> senha) {
  namespace pd = platform::dfe;
  const TCertificadosConf& c = ConfCertificados();
  // Static, so the address handed to the token source stays valid after this method returns.
  static const pd::SecretStore secrets;
  pd::CertificateSources fontes;
  if (!c.DadosPFX.empty()) fontes.push_back(pd::storedPkcs12Source(c.DadosPFX, senha));
  if (!c.ArquivoPFX.empty()) fontes.push_back(pd::pkcs12FileSource(c.ArquivoPFX, senha));
  fontes.push_back(pd::tokenSource({c.ModuloPKCS11}, {Pessoa, &secrets}));
  return fontes;
}

std::shared_ptr<const platform::dfe::Certificate> TZAZiDFe::CertificadoDasFontes(std::function<std::string()> senha) {
  try {
    return platform::dfe::openCertificate(FontesCertificado(std::move(senha)), ConfCertificados().NumeroSerie);
  } catch (const platform::dfe::DfeError& e) {
    throw EZAZiDFeException(e.what());
  }
}

net::HttpSettings TZAZiDFe::ConfiguracoesHttp() {
  const TWebServicesConf& w = ConfWebServices();
  net::HttpSettings s;
  // At least 1 ms, so a zero or negative TimeOut does not reach the HTTP layer. The connect limit
  // is cut to the same value and cannot outlast the whole exchange.
  std::chrono::milliseconds limit(std::max(w.TimeOut, 1));
  s.timeout = limit;
  s.connectTimeout = std::min(limit, s.connectTimeout);
  s.userAgent = "Orvane";
  s.maxResponseSize = 16u << 20;
  s.tls.caFile = w.CertificadosConfiaveis;
  s.tls.caPath = w.PastaCertificadosConfiaveis;
  s.tls.minVersion = w.SSLType == TSSLTipo::TLSv1_3 ? net::TlsVersion::Tls1_3 : net::TlsVersion::Tls1_2;
  if (w.NivelSegurancaTLS >= 0) s.tls.securityLevel = w.NivelSegurancaTLS;
  if (TemCertificado()) {
    auto certificate = Certificado();
    // Compares the object, not its content: the identity is rebuilt only when Certificado returns
    // another one. Holding the old certificate keeps its address from being reused by a new one,
    // and identityOf_ is set last, so a failed build is tried again on the next call.
    if (certificate != identityOf_) {
      identity_ = std::make_shared<const net::ClientIdentity>(certificate->nativeKey(), certificate->nativeCertificate());
      identityOf_ = certificate;
    }
    s.tls.clientIdentity = identity_;
  }
  return s;
}

void TZAZiDFe::EnviarPeloMail(const TMensagemDFe& mensagem, const std::function<void(bool)>& status) {
  status(true);
  try {
    MAIL->Enviar(mensagem);
  } catch (...) {
    status(false);
    throw;
  }
  // Stands outside the try block, so a status handler that throws here is not called a second time
  // by the catch.
  status(false);
}

}  // namespace orvane::dfe
