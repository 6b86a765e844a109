#include "dfe/nfse/codes/arquivos.h"

#include "core/text.h"
#include "dfe/nfse/codes/tipos.h"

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

// The first "<" + name whose name ends there, from `inicio`. An element written
// self-closing holds nothing and has no closing tag: it is passed over, so that the
// closing tag of a later element of the name never closes it (which would cut the
// later element's opening tag into the content).
std::size_t abertura(std::string_view texto, std::string_view nome, std::size_t inicio = 0) {
  std::string procurado = "<" + std::string(nome);
  for (std::size_t p = texto.find(procurado, inicio); p != std::string_view::npos;
       p = texto.find(procurado, p + 1)) {
    if (!fimDoNome(texto, p + procurado.size())) continue;
    const std::size_t fim = texto.find('>', p);
    if (fim != std::string_view::npos && texto[fim - 1] == '/') continue;
    return p;
  }
  return std::string_view::npos;
}

// The element at `s` (an opening found in `busca`, a copy of `texto` or the same
// text), cut out of `texto`; false when its closing tag is missing.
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

}  // namespace orvane::dfe::nfse
