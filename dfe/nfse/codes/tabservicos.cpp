/*
 * Reads service lists from text files and hands back UTF-8. One function returns the whole of a
 * file the caller names; the other scans TabServicos.txt beside the executable for one code's
 * description. Both return empty text when the file is absent, and both give the shared reader the
 * same size limit.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/arquivos.h"
#include "platform/os/system.h"

namespace orvane::dfe::nfse {

namespace {

std::string textoDoArquivo(const std::string& bytes) {
  std::string t;
  auto comeca = [&](std::string_view bom) { return bytes.compare(0, bom.size(), bom) == 0; };
  if (comeca("\xEF\xBB\xBF"))
    t = bytes.substr(3);
  else if (comeca("\xFF\xFE"))
    t = core::utf16ToUtf8(std::string_view(bytes).substr(2), false);
  else if (comeca("\xFE\xFF"))
    t = core::utf16ToUtf8(std::string_view(bytes).substr(2), true);
  else
    t = core::decodeLegacyText(bytes);
  // Text after the first NUL is dropped, so the search never sees it.
  std::size_t nul = t.find('\0');
  if (nul != std::string::npos) t.resize(nul);
  return t;
}

}  // namespace

namespace {

// No service list comes near this: a larger file is refused unread.
constexpr std::uintmax_t kMaxBytesTabela = 64u << 20;

}  // namespace

std::string LerTabelaDeServicos(const std::string& nome) {
  if (core::trimControl(nome).empty()) return {};
  if (!std::ifstream(nome, std::ios::binary)) return {};
  std::string texto = leitura::TextoDoArquivo<std::runtime_error>(nome, kMaxBytesTabela, "uma tabela de serviços");
  // Valid UTF-8 is kept as it is; "São" in CP1252 has the byte E3 followed by "o", which is not
  // valid UTF-8, so it is converted.
  return core::isValidUtf8(texto) ? texto : core::cp1252ToUtf8(texto);
}

std::string ObterDescricaoServicoArquivo(std::string_view codigo) {
  // An empty code would equal the empty first word of a blank line.
  if (codigo.empty()) return {};
  std::filesystem::path arquivo = platform::os::executableDir() / "TabServicos.txt";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(arquivo, ec)) return {};
  const std::string bytes =
      leitura::TextoDoArquivo<std::runtime_error>(arquivo, kMaxBytesTabela, "uma tabela de serviços");
  std::string texto = textoDoArquivo(bytes);
  std::size_t p = 0;
  while (p <= texto.size()) {
    std::size_t fim = texto.find_first_of("\r\n", p);
    std::string_view linha = std::string_view(texto).substr(p, fim == std::string::npos ? std::string::npos : fim - p);
    std::size_t b = 0;
    while (b < linha.size() && static_cast<unsigned char>(linha[b]) <= 0x20) ++b;
    std::size_t e = b;
    while (e < linha.size() && static_cast<unsigned char>(linha[e]) > 0x20) ++e;
    if (linha.substr(b, e - b) == codigo) {
      std::string descricao = core::trimControl(linha.substr(e));
      // A matching line with no description does not end the search; a later line with the same
      // code can still answer.
      if (!descricao.empty()) return descricao;
    }
    if (fim == std::string::npos) break;
    p = fim + 1;
    // CR LF counts as one line break.
    if (texto[fim] == '\r' && p < texto.size() && texto[p] == '\n') ++p;
  }
  return {};
}

}  // namespace orvane::dfe::nfse
