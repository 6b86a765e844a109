#include "dfe/nfse/codes/arquivos.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/text.h"
#include "dfe/nfse/codes/tipos.h"
#include "platform/os/system.h"

namespace orvane::dfe::nfse {

namespace {

std::string preenchido(std::int64_t n, std::size_t largura) {
  std::string s = std::to_string(n);
  if (s.size() < largura) s.insert(0, largura - s.size(), '0');
  return s.substr(0, largura);
}

bool soDigitos(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

bool letraOuDigito(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string GerarNomeNFSe(int codigoUF, core::DateTime dataEmissao, std::string_view cnpj, int modelo,
                          std::int64_t numero) {
  if (codigoUF < 11 || codigoUF > 53)
    throw EZAZiException("Código de UF inválido para o nome da NFS-e: " + std::to_string(codigoUF));
  if (dataEmissao.isEmpty()) throw EZAZiException("Data de emissão não informada para o nome da NFS-e");
  bool cpf = cnpj.size() == 11 && soDigitos(cnpj);
  bool cnpjOk = cnpj.size() == 14;
  for (char c : cnpj) cnpjOk = cnpjOk && letraOuDigito(c);
  if (!cpf && !cnpjOk)
    throw EZAZiException("CNPJ/CPF inválido para o nome da NFS-e: \"" + std::string(cnpj) + "\"");
  if (numero < 0 || numero > 999999999999999LL)
    throw EZAZiException("Número inválido para o nome da NFS-e: " + std::to_string(numero));
  core::CivilDateTime d = dataEmissao.civil();
  return preenchido(codigoUF, 2) + preenchido(d.year % 100, 2) + preenchido(d.month, 2) + std::string(cnpj) +
         preenchido(modelo, 2) + preenchido(numero, 15);
}

namespace {

bool fimDoNome(std::string_view texto, std::size_t pos) {
  if (pos >= texto.size()) return false;
  char c = texto[pos];
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The first "<" + name whose name ends there, from `inicio`.
std::size_t abertura(std::string_view texto, std::string_view nome, std::size_t inicio = 0) {
  std::string procurado = "<" + std::string(nome);
  for (std::size_t p = texto.find(procurado, inicio); p != std::string_view::npos;
       p = texto.find(procurado, p + 1))
    if (fimDoNome(texto, p + procurado.size())) return p;
  return std::string_view::npos;
}

// The element at `s` (an opening found in `busca`, a copy of `texto` or the same
// text), cut out of `texto`; nullopt-like npos marks when its closing is missing.
bool cortar(std::string_view texto, std::string_view busca, std::string_view nome, std::size_t s, bool manterTags,
            std::string& out) {
  std::size_t fimAbertura = busca.find('>', s);
  if (fimAbertura == std::string_view::npos) return false;
  std::string fechamento = "</" + std::string(nome) + ">";
  std::size_t e = busca.find(fechamento, fimAbertura + 1);
  if (e == std::string_view::npos) return false;
  if (manterTags)
    out = std::string(texto.substr(s, e + fechamento.size() - s));
  else
    out = std::string(texto.substr(fimAbertura + 1, e - fimAbertura - 1));
  return true;
}

}  // namespace

std::string ExtrairConteudoTag(std::string_view xml, std::string_view tag, bool manterTags, bool comPrefixo) {
  std::string r;
  std::size_t s = abertura(xml, tag);
  if (s != std::string_view::npos && cortar(xml, xml, tag, s, manterTags, r)) return r;
  if (!comPrefixo) return {};
  std::size_t k = xml.find(":" + std::string(tag));
  if (k == std::string_view::npos || k == 0) return {};
  std::size_t lt = xml.rfind('<', k - 1);
  std::size_t ini = lt == std::string_view::npos ? 0 : lt + 1;
  std::string nome = core::upperAscii(std::string(xml.substr(ini, k - ini)) + ":" + std::string(tag));
  std::string maiusculo = core::upperAscii(xml);
  s = abertura(maiusculo, nome);
  if (s != std::string_view::npos && cortar(xml, maiusculo, nome, s, manterTags, r)) return r;
  return {};
}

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
  std::size_t nul = t.find('\0');
  if (nul != std::string::npos) t.resize(nul);
  return t;
}

}  // namespace

std::string ObterDescricaoServicoArquivo(std::string_view codigo) {
  if (codigo.empty()) return {};
  std::filesystem::path arquivo = platform::os::executableDir() / "TabServicos.txt";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(arquivo, ec)) return {};
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw std::runtime_error("Não foi possível abrir o arquivo " + arquivo.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Não foi possível ler o arquivo " + arquivo.string());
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
      if (!descricao.empty()) return descricao;
    }
    if (fim == std::string::npos) break;
    p = fim + 1;
    if (texto[fim] == '\r' && p < texto.size() && texto[p] == '\n') ++p;
  }
  return {};
}

}  // namespace orvane::dfe::nfse
