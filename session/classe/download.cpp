/*
 * Fetches the installer with its detached signature and checks the pair against a configured
 * public key. baixar() has to finish before concluir(), which does the checking and reads the same
 * two files from pasta_. AbrirSuporteRemoto is independent of both and shares only the program's
 * folder and the installation settings.
 */
#include "session/classe/download.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "core/text.h"
#include "persistence/model/main.h"
#include "platform/net/http.h"
#include "platform/os/system.h"

namespace orvane::app {

namespace fs = std::filesystem;

namespace {
// Used twice: as the limit of the signature's transfer and as the size check before the file is
// read into memory.
constexpr std::uint64_t kMaxAssinatura = 64 * 1024;
}  // namespace

UpdateDownload::UpdateDownload(std::string endereco, std::string chave, fs::path pasta)
    : endereco_(core::trimBlanks(endereco)), chave_(std::move(chave)), pasta_(std::move(pasta)) {}

UpdateDownload UpdateDownload::daInstalacao() {
  return UpdateDownload(persistence::installationSetting(kSettingEnderecoAtualizacao),
                        persistence::installationSetting(kSettingChaveAtualizacao), platform::os::executableDir());
}

UpdateDownload::Estado UpdateDownload::baixar(
    const std::function<void(std::uint64_t total, std::uint64_t recebidos)>& progresso) {
  erro_.clear();
  // Without an address or a key nothing is transferred, as the signature could not be checked.
  if (endereco_.empty() || core::trimBlanks(chave_).empty()) return Estado::NaoConfigurado;
  // The installer's path begins with a slash, so those ending the address are removed.
  std::string base = endereco_;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const std::string url = base + kCaminhoInstalador;
  platform::net::HttpSettings hs;
  hs.connectTimeout = std::chrono::milliseconds(90000);
  platform::net::HttpClient http(hs);
  std::error_code ec;
  try {
    http.download(url, instalador(), {}, progresso);
    // A signature is a few hundred bytes: an answer far larger is not one and
    // stops the transfer instead of being read into memory later.
    platform::net::HttpSettings ss = hs;
    // Set on a copy of the settings, because the installer itself is far larger than this limit.
    ss.maxDownloadSize = kMaxAssinatura;
    platform::net::HttpClient(ss).download(url + ".sig", pasta_ / (std::string(kNomeInstalador) + ".sig"));
    return Estado::Finalizado;
  } catch (const std::exception& e) {
    // Both files go, even when only the signature failed; the error code keeps a file that was
    // never created from raising another exception.
    erro_ = e.what();
    fs::remove(instalador(), ec);
    fs::remove(pasta_ / (std::string(kNomeInstalador) + ".sig"), ec);
    return Estado::Encerrado;
  }
}

namespace {
// A file that cannot be opened gives an empty string, which the caller rejects.
std::string ler(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

bool UpdateDownload::assinaturaValida(const fs::path& arquivo, const fs::path& assinatura, const std::string& pem) {
  // The BIO reads directly from pem without copying it, so pem must stay alive while the key is
  // parsed.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  if (!bio) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                          EVP_PKEY_free);
  if (!key) return false;
  std::error_code ec;
  const std::uintmax_t tamanho = fs::file_size(assinatura, ec);
  if (ec || tamanho == 0 || tamanho > kMaxAssinatura) return false;
  const std::string sig = ler(assinatura);
  if (sig.empty()) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) return false;
  char buf[65536];
  // The last read comes up short and ends the loop, but gcount() still reports its bytes: 70000
  // bytes are digested as 65536 and then 4464. The installer is thus never held whole in memory.
  while (in) {
    in.read(buf, sizeof buf);
    if (in.gcount() > 0 && EVP_DigestVerifyUpdate(ctx.get(), buf, static_cast<std::size_t>(in.gcount())) != 1)
      return false;
  }
  // Only 1 means a match; 0 and negative results both become false.
  return EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(sig.data()), sig.size()) == 1;
}

bool UpdateDownload::concluir(core::Interaction& person) {
  if (person.ask(core::MessageKind::Information, "Download concluído com sucesso!\rRealizar a atualização agora?",
                 core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    return false;
  const fs::path sig = pasta_ / (std::string(kNomeInstalador) + ".sig");
  if (!assinaturaValida(instalador(), sig, chave_)) {
    // Failures to delete are ignored here, so the person is still told about the signature.
    std::error_code ec;
    fs::remove(instalador(), ec);
    fs::remove(sig, ec);
    person.error("A assinatura digital do instalador não é do fornecedor.\rO arquivo baixado foi apagado.");
    return false;
  }
  person.inform("O instalador foi baixado e verificado em " + instalador().string() +
                ".\rA instalação automática não está disponível neste sistema.");
  return true;
}

void AbrirSuporteRemoto(core::Interaction& person) {
  const fs::path pasta = platform::os::executableDir();
  // The names are tried in this order and the first one present is opened.
  for (const char* nome : {"TeamViewerQS_pt.exe", "TeamViewerQS.exe"})
    if (fs::exists(pasta / nome)) {
      platform::os::openFile(pasta / nome);
      return;
    }
  if (!person.confirm("Arquivo não existe no seu computador.\rBaixar o arquivo?")) return;
  const std::string url = core::trimBlanks(persistence::installationSetting(kSettingEnderecoSuporteRemoto));
  if (url.empty() || !platform::os::openUrl(url))
    person.inform("O endereço de download do suporte remoto não está configurado.");
}

}  // namespace orvane::app
