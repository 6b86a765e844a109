/*
 * Builds the sample documents, the configured component and the file look-ups that the endorsement
 * tests share. The XML builders take the key from one function, so a test can recompute the key of
 * document `n` and look for it in an answer or a file name. The component comes back with no
 * insurer chosen: the caller picks one afterwards, and the provider then takes its addresses from
 * the services file set here.
 */
#include "tests/dfe/ane/ane_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/dfe/certificate.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"

namespace orvane::testane {

// The pieces add up to 44 digits: 6 + 14 + 2 + 3 + 9 + 1 + 8 + 1. For n = 10 the number becomes
// "000000010". `n` must be non-negative and have at most nine digits, because the padding count is
// unsigned.
std::string chave(const std::string& modelo, int n) {
  std::string num = std::to_string(n);
  num.insert(0, 9 - num.size(), '0');
  return "352612" + std::string("12345678000195") + modelo + "001" + num + "1" + "00000001" + "0";
}

std::string cte(int n, bool quebras) {
  const std::string nl = quebras ? "\r\n" : "";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + nl + "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\">" +
         nl + "<CTe><infCTe Id=\"CTe" + chave("57", n) + "\" versao=\"4.00\">" + nl + "<ide><nCT>" +
         std::to_string(n) + "</nCT></ide>" + nl + "<obs>Transporte &amp; entrega</obs></infCTe>" + nl +
         "<infCTeSupl><qrCodCTe>https://qr/?chCTe=" + chave("57", n) + "</qrCodCTe></infCTeSupl>" + nl +
         "</CTe></cteProc>";
}

std::string nfe(int n) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>"
         "<infNFe Id=\"NFe" + chave("55", n) + "\" versao=\"4.00\"><ide><nNF>" + std::to_string(n) +
         "</nNF></ide></infNFe></NFe></nfeProc>";
}

std::string mdfe(int n) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\">\n"
         "<MDFe><infMDFe Id=\"MDFe" + chave("58", n) + "\" versao=\"3.00\"><ide><nMDF>" + std::to_string(n) +
         "</nMDF></ide></infMDFe>\n<infMDFeSupl><qrCodMDFe>x</qrCodMDFe></infMDFeSupl></MDFe></mdfeProc>";
}

std::unique_ptr<dfe::ane::TZAZiANe> componente(const std::filesystem::path& pasta,
                                               const std::filesystem::path& servicos) {
  const auto& certs = testdfe::testCertificates();
  auto c = std::make_unique<dfe::ane::TZAZiANe>();
  // A reference, so the assignments below change the component itself and not a copy of its
  // settings.
  auto& cfg = c->Configuracoes;
  cfg.WebServices.Ambiente = dfe::TZAZiTipoAmbiente::taHomologacao;
  cfg.WebServices.ArquivoServicos = servicos;
  cfg.WebServices.CertificadosConfiaveis = nettest::pki().caCert;
  cfg.WebServices.TimeOut = 3000;
  cfg.Arquivos.PathSalvar = pasta;
  cfg.Geral.Usuario = "usuario";
  cfg.Geral.Senha = "averbacao.senha";
  cfg.Geral.CodATM = "00001";
  cfg.Segredos = [](std::string_view ref) -> std::string {
    if (ref == "averbacao.senha") return "senha";
    throw platform::dfe::DfeError("Segredo desconhecido");
  };
  c->SetCertificado(std::make_shared<const platform::dfe::Certificate>(
      platform::dfe::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
  return c;
}

std::vector<std::string> arquivos(const std::filesystem::path& pasta) {
  std::vector<std::string> r;
  std::error_code ec;
  // With the error code, a folder that does not exist gives an empty list instead of an exception.
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta, ec))
    if (e.is_regular_file()) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

std::string ler(const std::filesystem::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives the first match in an unspecified order, or an empty path, so the suffix must fit one
// file: "-sit.xml" would also match "-con-sit.xml".
std::filesystem::path achar(const std::filesystem::path& pasta, const std::string& sufixo) {
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta, ec)) {
    std::string n = e.path().filename().string();
    if (n.size() >= sufixo.size() && n.compare(n.size() - sufixo.size(), sufixo.size(), sufixo) == 0) return e.path();
  }
  return {};
}

}  // namespace orvane::testane
