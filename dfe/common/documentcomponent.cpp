/*
 * Supplies what the document families have in common: certificate and signer, secrets, status,
 * mail, key queries, schema files and service addresses. Certificate, signer, services table and
 * override file are made on first use and kept; the signer is dropped together with its
 * certificate, and the two tables are loaded again when their configured path changes. Failures in
 * getting any of these leave through Recusar as the family's own exception. Event mails are put
 * together from the three virtual methods of the derived component.
 */
#include "dfe/common/documentcomponent.h"

#include <ostream>
#include <set>
#include <system_error>

#include "core/text.h"
#include "dfe/common/documentlist.h"
#include "dfe/common/maillink.h"
#include "dfe/common/webservice.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"

namespace orvane::dfe {

namespace pd = platform::dfe;

namespace {

// The host of an address (lower case, with its port); empty for one that is no https
// address or that carries credentials.
std::string hostDoEndereco(const std::string& url) {
  std::string u = core::lowerAscii(core::trimControl(url));
  if (u.rfind("https://", 0) != 0) return {};
  std::string rest = u.substr(8);
  // The port stays in the result, so one name with and without a port counts as two hosts.
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string::npos) return {};
  return authority;
}

}  // namespace

DocumentComponent::DocumentComponent(const DocumentFamily& familia, DocumentSettings& ajustes)
    : familia_(familia), ajustes_(ajustes) {}
DocumentComponent::~DocumentComponent() = default;

void DocumentComponent::Recusar(const std::string& texto) const {
  familia_.recusar(texto);
  throw EZAZiDFeException(texto);  // a family's refusal always raises
}

TGeralConf& DocumentComponent::ConfGeral() { return Ajustes().GrupoGeral(); }
TArquivosConf& DocumentComponent::ConfArquivos() { return Ajustes().GrupoArquivos(); }
TWebServicesConf& DocumentComponent::ConfWebServices() { return Ajustes().WebServices; }
TCertificadosConf& DocumentComponent::ConfCertificados() { return Ajustes().Certificados; }

// ---------------- certificate and secrets ----------------

void DocumentComponent::SetCertificado(std::shared_ptr<const pd::Certificate> certificate) {
  certificate_ = std::move(certificate);
  // The signer was built over the earlier certificate, so it goes too. After a null certificate
  // the next use asks the configured sources again.
  signer_.reset();
}

std::function<std::string()> DocumentComponent::senhaCertificado() const {
  // The password is resolved only when this function is called. It captures this, so it must not
  // outlive the component.
  return [this] { return Segredo(Ajustes().Certificados.Senha, "a senha do certificado"); };
}

std::shared_ptr<const pd::Certificate> DocumentComponent::Certificado() {
  if (certificate_) return certificate_;
  try {
    certificate_ = CertificadoDasFontes(senhaCertificado());
  } catch (const EZAZiException& e) {
    Recusar(e.what());
  }
  return certificate_;
}

// Looks only at the kept certificate and the settings, so true does not promise that Certificado
// succeeds.
bool DocumentComponent::TemCertificado() const {
  const TCertificadosConf& c = Ajustes().Certificados;
  return certificate_ || !c.ArquivoPFX.empty() || !c.DadosPFX.empty() || !c.NumeroSerie.empty();
}

const pd::XmlSigner& DocumentComponent::Assinador() {
  if (signer_) return *signer_;
  // Outside the try because Certificado already refuses with the family's exception. The signer
  // returned below is valid until SetCertificado drops it.
  auto certificate = Certificado();
  try {
    signer_ = std::make_unique<pd::XmlSigner>(certificate);
  } catch (const pd::DfeError& e) {
    Recusar(e.what());
  }
  return *signer_;
}

std::string DocumentComponent::Segredo(const std::string& referencia, const std::string& oQue) const {
  try {
    return pd::resolveSecret(Ajustes().Segredos, referencia, oQue);
  } catch (const pd::DfeError& e) {
    Recusar(e.what());
  }
}

void DocumentComponent::DefinirStatusCodigo(int status) {
  if (status == status_) return;
  // Stored before the handler runs, so a handler that reads StatusCodigo sees the new value.
  status_ = status;
  if (OnStatusChange) OnStatusChange();
}

// ---------------- mail ----------------

void DocumentComponent::EnviarEmail(const TMensagemDFe& mensagem) {
  // Tested before the status changes, so a missing mail link fires no OnStatusChange.
  if (!MAIL) Recusar("Componente ZAZiMail não associado");
  DefinirStatusCodigo(familia_.statusEmail);
  try {
    MAIL->Enviar(mensagem);
  } catch (...) {
    // Without this a failed send would leave the component in the mail status.
    DefinirStatusCodigo(0);
    throw;
  }
  DefinirStatusCodigo(0);
}

bool DocumentComponent::GravarStream(std::ostream& saida) {
  saida << TextoDoEvento();
  return static_cast<bool>(saida);
}

void DocumentComponent::EnviarEmailEvento(const std::string& para, const std::string& assunto,
                                          const std::vector<std::string>& mensagem,
                                          const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                                          const std::vector<std::string>& replyTo) {
  TMensagemDFe m{para, assunto, mensagem, cc, {}, replyTo, anexos};
  m.Documento = TextoDoEvento();
  std::string pdf = PdfDoEvento();
  if (!pdf.empty()) m.Anexos.push_back(pdf);
  // An Id of "ID1101" with the suffix "-procEventoCTe.xml" gives "1101-procEventoCTe.xml".
  m.NomeDocumento = pd::onlyDigits(IdDoEvento()) + familia_.sufixoEvento;
  EnviarEmail(m);
}

// ---------------- queries ----------------

bool DocumentComponent::ConsultarDocumentos(DocumentList& documentos, const std::string& chave,
                                            const std::string& semNada, TDFeWebService& consulta,
                                            const std::function<void(const std::string&)>& definirChave) {
  const bool porChave = !core::trimControl(chave).empty();
  if (documentos.Count() == 0 && !porChave) return !GerarException(semNada);
  if (porChave) {
    documentos.Clear();
    definirChave(chave);
    return consulta.Executar() || !GerarException(consulta.Msg);
  }
  for (std::size_t i = 0; i < documentos.Count(); ++i) {
    // One query object serves all the documents, so the key has to be set before each Executar.
    definirChave(documentos.Documento(i).NumID());
    if (!consulta.Executar() && GerarException(consulta.Msg)) return false;
  }
  return true;
}

// ---------------- schemas ----------------

std::filesystem::path DocumentComponent::PastaSchemas() const {
  const std::filesystem::path& p = Ajustes().GrupoArquivos().PathSchemas;
  return p.empty() ? familia_.pastaSchemas() : p;
}

std::filesystem::path DocumentComponent::ArquivoDeSchema(const std::string& nome, double versao) {
  std::filesystem::path folder = PastaSchemas();
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code a folder that cannot be opened does not throw here; the list stays empty
  // and the refusal below reports it.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && core::lowerAscii(e.path().extension().string()) == ".xsd") files.push_back(e.path());
  if (files.empty()) Recusar("Nenhum arquivo de Schema encontrado na pasta: \n" + folder.string());
  const std::string prefix = core::lowerAscii(nome) + "_v";
  std::filesystem::path best;
  double bestVersion = 0;
  for (const auto& f : files) {
    std::string fn = core::lowerAscii(f.filename().string());
    // The 4 is the length of ".xsd". In "cte_v4.00.xsd" the prefix "cte_v" takes 5 of 13
    // characters, which leaves 13 - 5 - 4 = 4 for "4.00".
    if (fn.rfind(prefix, 0) != 0 || fn.size() < prefix.size() + 4) continue;
    double v = 0;
    try {
      v = core::parseDouble(fn.substr(prefix.size(), fn.size() - prefix.size() - 4));
    } catch (const std::exception&) {
      continue;
    }
    // The small tolerance lets a version equal to versao pass despite rounding. With files 3.00
    // and 4.00, a versao of 3.5 picks 3.00 and a versao of 2 picks none.
    if (v > 0 && v <= versao + 1e-9 && v > bestVersion) {
      bestVersion = v;
      best = f;
    }
  }
  return best;
}

std::shared_ptr<const pd::XmlSchema> DocumentComponent::Schema(const std::filesystem::path& file) {
  try {
    return pd::XmlSchema::load(file);
  } catch (const pd::DfeError& e) {
    Recusar(e.what());
  }
}

// ---------------- the services table ----------------

const ServiceTable& DocumentComponent::ListaDeServicos() {
  const std::filesystem::path& configured = Ajustes().WebServices.PathServicos;
  std::filesystem::path folder = configured.empty() ? familia_.pastaServicos() : configured;
  if (!table_ || tableLoaded_ != folder) {
    try {
      table_ = std::make_unique<ServiceTable>(ServiceTable::load(folder, familia_.listaServicos));
    } catch (const EZAZiException& e) {
      Recusar(e.what());
    }
    // Noted only after a successful load, so a folder that failed is tried again on the next call
    // instead of being answered with the earlier table.
    tableLoaded_ = folder;
  }
  return *table_;
}

const TIniFile* DocumentComponent::ArquivoDeServicos() {
  const auto& file = Ajustes().WebServices.ArquivoServicos;
  if (file.empty()) return nullptr;
  // Only the path is compared; changed contents under the same path are not read again.
  if (!overrides_ || overridesLoaded_ != file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
      Recusar(std::string("Arquivo de serviços ") + familia_.artigo + " " + familia_.nome +
              " não encontrado: " + file.string());
    overrides_ = std::make_unique<TIniFile>(TIniFile::load(file));
    overridesLoaded_ = file;
  }
  return overrides_.get();
}

std::string DocumentComponent::SecaoFinal(std::string secao) {
  // The caller must make sure that an override file is configured, since ArquivoDeServicos gives
  // null without one.
  const TIniFile& ini = *ArquivoDeServicos();
  std::set<std::string> vistas;
  for (;;) {
    // If A uses B and B uses C, the result is C. If C in turn names "a", the lower-case name is
    // already in the set and the chain is refused instead of looping forever.
    if (!vistas.insert(core::lowerAscii(secao)).second)
      Recusar("Redirecionamento circular detectado: Sessão \"" + secao + "\" no arquivo \"" +
              Ajustes().WebServices.ArquivoServicos.string() + "\"");
    std::string redirect = core::trimControl(ini.ReadString(secao, "Usar", ""));
    if (redirect.empty()) return secao;
    secao = redirect;
  }
}

std::string DocumentComponent::EnderecoDoArquivo(const std::string& secao, const std::string& servico, double versao,
                                                 double& versaoAchada) {
  const TIniFile& ini = *ArquivoDeServicos();
  std::string section = SecaoFinal(secao);
  const std::string nome = core::lowerAscii(servico);
  const std::string prefix = nome + "_";
  std::string best;
  // Starts below the 0 of the bare key, so that key can still win when no versioned one fits.
  double bestVersion = -1;
  for (const auto& key : ini.Keys(section)) {
    std::string lower = core::lowerAscii(key);
    double v = -1;
    if (lower == nome) {
      v = 0;
    } else if (lower.rfind(prefix, 0) == 0) {
      try {
        v = core::parseDouble(key.substr(prefix.size()));
      } catch (const std::exception&) {
        continue;
      }
    } else {
      continue;
    }
    std::string value = core::trimControl(ini.ReadString(section, key, ""));
    // A key without a value is passed over, so a lower version can answer. With "svc", "svc_3.00"
    // and "svc_4.00" filled and a versao of 3.5, the address of "svc_3.00" is returned and
    // versaoAchada is 3.
    if (value.empty() || v > versao + 1e-9 || v <= bestVersion) continue;
    bestVersion = v;
    best = value;
  }
  versaoAchada = bestVersion;
  return best;
}

bool DocumentComponent::HostDaTabela(const std::string& url) {
  std::string host = hostDoEndereco(url);
  // Must come before the loop: lines whose value is no https address also yield an empty host and
  // would match an empty one.
  if (host.empty()) return false;
  // The file is searched as plain lines, so an address counts whatever section or key it stands
  // under.
  if (const TIniFile* ini = ArquivoDeServicos())
    for (const auto& line : core::split(ini->toText(), '\n')) {
      std::size_t eq = line.find('=');
      if (eq != std::string::npos && hostDoEndereco(line.substr(eq + 1)) == host) return true;
    }
  return ListaDeServicos().TemHost(host);
}

}  // namespace orvane::dfe
