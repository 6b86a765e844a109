#include "finance/bankslips/core/remessa.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/bancoclass.h"

// The remittance and return drivers of the component: the order of the calls to the
// bank layout, the file handling and the refusals.
namespace orvane::finance::bankslips {

namespace fs = std::filesystem;

namespace {

int contarRegistros(const std::string& item) {
  if (item.empty()) return 0;
  int n = 1;
  for (std::size_t p = item.find("\r\n"); p != std::string::npos; p = item.find("\r\n", p + 2)) ++n;
  return n;
}

// True when every byte of `s` is printable ASCII (32-126), the same in every code
// page. Eight bytes at a time: a byte below 32 or from 127 up sets its high bit in
// one of the two masks.
bool asciiImprimivel(std::string_view s) {
  constexpr std::uint64_t kUns = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  const char* p = s.data();
  std::size_t n = s.size();
  std::uint64_t fora = 0;
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    fora |= w | ((w - kUns * 32) & ~w) | (w + kUns);  // >= 128, < 32, 127 (127 + 1 sets the high bit)
  }
  if ((fora & kAltos) != 0) return false;
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) < 32 || static_cast<unsigned char>(*p) > 126) return false;
  return true;
}

// Appends the Windows-1252 bytes of UTF-8 text to `out`, one byte per character ('?'
// for what the code page cannot hold, and for each byte of invalid UTF-8). Returns
// whether a control character (below 32, or DEL) was among them.
bool acrescentarCp1252(std::string_view s, std::string& out) {
  const std::size_t base = out.size();
  out.resize(base + s.size());  // never longer than its UTF-8 text
  char* o = out.data() + base;
  bool controle = false;
  std::size_t i = 0;
  constexpr std::uint64_t kUns = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  while (i < s.size()) {
    // Runs of eight printable ASCII bytes are copied as they are.
    if (i + 8 <= s.size()) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      if (((w | ((w - kUns * 32) & ~w) | (w + kUns)) & kAltos) == 0) {
        std::memcpy(o, &w, 8);
        o += 8;
        i += 8;
        continue;
      }
    }
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      controle |= c < 32 || c == 127;
      *o++ = static_cast<char>(c);
      ++i;
      continue;
    }
    const std::size_t resto = s.size() - i;
    if ((c & 0xE0) == 0xC0 && resto >= 2 && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
      const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
      // Two-byte characters of Latin-1 are their own byte; the rest of the range
      // (U+0100 to U+07FF) is looked up below, never cut to its low byte.
      if (cp >= 0xA0 && cp <= 0xFF) {
        *o++ = static_cast<char>(cp);
        i += 2;
        continue;
      }
    }
    // Rare characters (the 0x80-0x9F block of the code page, or none) go the long way.
    std::size_t n = 1;
    if ((c & 0xE0) == 0xC0) n = 2;
    else if ((c & 0xF0) == 0xE0) n = 3;
    else if ((c & 0xF8) == 0xF0) n = 4;
    if (n > resto) n = 1;
    const std::string um = core::utf8ToCp1252(s.substr(i, n));
    if (um.size() == 1) {
      *o++ = um[0];
      i += n;
    } else {
      *o++ = '?';
      ++i;
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return controle;
}

}  // namespace

// --- the remittance list ----------------------------------------------------------------

void TCnabRemessa::Add(std::string item, std::size_t largura) {
  if (sink_) {
    if (temPendente_) sink_(pendente_, larguraPendente_);
    pendente_ = std::move(item);
    larguraPendente_ = largura;
    temPendente_ = true;
    const int n = contarRegistros(pendente_);
    if (count_ == 0) linhasPrimeiro_ = n;
    linhas_ += n;
  } else {
    const int n = contarRegistros(item);
    if (count_ == 0) linhasPrimeiro_ = n;
    linhas_ += n;
    itens_.push_back(std::move(item));
  }
  ++count_;
}

std::string& TCnabRemessa::Ultimo() {
  if (count_ == 0) throw std::logic_error("TCnabRemessa::Ultimo: the list is empty");
  return sink_ ? pendente_ : itens_.back();
}

void TCnabRemessa::Flush() {
  if (sink_ && temPendente_) {
    sink_(pendente_, larguraPendente_);
    temPendente_ = false;
    pendente_.clear();
  }
}

// --- files ----------------------------------------------------------------------------

std::string caminhoNaPasta(const std::string& pasta, const std::string& nome) {
  bool valido = !nome.empty() && nome != "." && nome != "..";
  for (unsigned char c : nome)
    if (c == '/' || c == '\\' || c < 32) valido = false;
  if (!valido) throw EZAZiBoleto("Nome de arquivo de remessa inválido: \"" + nome + "\"");
  return (fs::path(pasta) / nome).string();
}

TLinhasRetorno decodificarLinhas(std::string_view bytes) {
  std::string texto;
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    texto = core::decodeLegacyText(bytes.substr(3));
  } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") {
    texto = core::utf16ToUtf8(bytes.substr(2), false);
  } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") {
    texto = core::utf16ToUtf8(bytes.substr(2), true);
  } else {
    texto = core::decodeLegacyText(bytes);
  }
  TLinhasRetorno linhas;
  linhas.reserve(texto.size() / 240 + 1);
  std::size_t inicio = 0;
  const std::size_t n = texto.size();
  for (std::size_t i = 0; i < n; ++i) {
    char c = texto[i];
    if (c != '\r' && c != '\n') continue;
    linhas.emplace_back(texto.substr(inicio, i - inicio), linhas.size() + 1);
    if (c == '\r' && i + 1 < n && texto[i + 1] == '\n') ++i;
    inicio = i + 1;
  }
  if (inicio < n) linhas.emplace_back(texto.substr(inicio), linhas.size() + 1);
  while (!linhas.empty()) {
    const std::string& ultima = linhas.back().text();
    if (ultima.empty() || ultima == "\x1A") {
      linhas.pop_back();
    } else if (ultima.back() == '\x1A') {
      // An end-of-file mark written right after the last record.
      linhas.back() = CnabLine(ultima.substr(0, ultima.size() - 1), linhas.size());
    } else {
      break;
    }
  }
  return linhas;
}

// --- remittance -------------------------------------------------------------------------

std::string TZAZiBoleto::caminhoRemessa() {
  std::string caminho = !NomeArqRemessa.empty() ? caminhoNaPasta(DirArqRemessa, NomeArqRemessa)
                                                : banco_->CalcularNomeArquivoRemessa();
  // Whatever the layout computes, the file goes into the remittance folder.
  const fs::path p(caminho);
  const std::string arquivo = p.filename().string();
  caminhoNaPasta(DirArqRemessa, arquivo);
  if (p.parent_path().lexically_normal() != (fs::path(DirArqRemessa) / arquivo).parent_path().lexically_normal())
    throw EZAZiBoleto("O arquivo de remessa deve ficar na pasta " + DirArqRemessa + ": " + caminho);
  return caminho;
}

void TZAZiBoleto::escreverRemessa(int numeroRemessa, std::ostream& out) {
  TZAZiBancoClass& layout = banco_->BancoClass();
  const bool c240Layout = LayoutRemessa == c240;
  const std::size_t padrao = c240Layout ? 240 : 400;
  if (!layout.PossuiRemessa(LayoutRemessa))
    throw EZAZiBoleto("O layout do banco " + layout.Nome() + " não gera arquivos de remessa CNAB " +
                      std::to_string(padrao) + ".");

  // Records are gathered in Windows-1252 into one buffer, handed to the stream in
  // blocks: each record is converted, counted and checked in one pass.
  constexpr std::size_t kBloco = 1 << 16;
  std::string saida, semAcentos;
  saida.reserve(kBloco + 2048);
  const auto esvaziar = [&] {
    out.write(saida.data(), static_cast<std::streamsize>(saida.size()));
    saida.clear();
  };
  int registro = 0;
  auto gravar = [&](const std::string& item, std::size_t declarada) {
    const std::size_t largura = declarada != 0 ? declarada : padrao;
    std::size_t inicio = 0;
    while (true) {
      const std::size_t fim = item.find("\r\n", inicio);
      std::string_view registroTexto = std::string_view(item).substr(
          inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
      ++registro;
      const std::size_t antes = saida.size();
      bool controle = false;
      if (asciiImprimivel(registroTexto)) {
        // Printable ASCII is the same in every code page and needs no conversion.
        saida.append(registroTexto);
      } else if (RemoveAcentosArqRemessa) {
        semAcentos = removeAccents(registroTexto);
        controle = acrescentarCp1252(semAcentos, saida);
      } else {
        controle = acrescentarCp1252(registroTexto, saida);
      }
      if (saida.size() - antes != largura || controle) {
        saida.resize(antes);
        esvaziar();
        throw EZAZiBoleto("O registro " + std::to_string(registro) + " do arquivo de remessa tem " +
                          std::to_string(core::utf8Length(RemoveAcentosArqRemessa ? removeAccents(registroTexto)
                                                                                  : std::string(registroTexto))) +
                          " caracteres" + (controle ? " e caracteres de controle" : "") + "; o layout CNAB " +
                          std::to_string(padrao) + " exige registros de " + std::to_string(largura) +
                          (largura != padrao ? " para este registro." : "."));
      }
      saida += "\r\n";
      if (saida.size() >= kBloco) esvaziar();
      if (fim == std::string::npos) break;
      inicio = fim + 2;
    }
  };
  TCnabRemessa remessa(gravar);
  auto semDetalhe = [&](const TZAZiTitulo& titulo, int indice) {
    return EZAZiBoleto("O layout do banco " + layout.Nome() + " não gerou registro de detalhe para o título " +
                       std::to_string(indice + 1) + " (documento " + titulo.NumeroDocumento + ").");
  };

  // While the layout writes one title, the next one is brought into the cache: a
  // title is some two kilobytes, and layouts read it field by field from all over.
  const auto trazerProximo = [&](int i) {
    if (i + 1 >= lista_.Count()) return;
    const char* p = reinterpret_cast<const char*>(&lista_[i + 1]);
    for (std::size_t b = 0; b < sizeof(TZAZiTitulo); b += 64) __builtin_prefetch(p + b);
  };
  int indice = 0;
  if (c240Layout) {
    remessa.Add(banco_->GerarRegistroHeader240(numeroRemessa));
    for (const auto& titulo : lista_) {
      trazerProximo(indice);
      std::string detalhe = banco_->GerarRegistroTransacao240(*titulo);
      if (detalhe.empty()) throw semDetalhe(*titulo, indice);
      remessa.Add(std::move(detalhe));
      ++indice;
    }
    remessa.Add(banco_->GerarRegistroTrailler240(remessa));
  } else {
    banco_->GerarRegistroHeader400(numeroRemessa, remessa);
    for (const auto& titulo : lista_) {
      trazerProximo(indice);
      const int antes = remessa.Count();
      banco_->GerarRegistroTransacao400(*titulo, remessa);
      if (remessa.Count() == antes) throw semDetalhe(*titulo, indice);
      ++indice;
    }
    banco_->GerarRegistroTrailler400(remessa);
  }
  remessa.Flush();
  esvaziar();
  if (!out) throw EZAZiBoleto("Erro ao gravar o arquivo de remessa.");
}

std::string TZAZiBoleto::GerarRemessaStream(int numeroRemessa, std::ostream& out) {
  if (lista_.Count() == 0) throw EZAZiBoleto("Lista de Boletos está vazia");
  ChecarDadosObrigatorios();
  const std::string caminho = caminhoRemessa();
  escreverRemessa(numeroRemessa, out);
  return caminho;
}

std::string TZAZiBoleto::GerarRemessa(int numeroRemessa) {
  if (lista_.Count() == 0) throw EZAZiBoleto("Lista de Boletos está vazia");
  ChecarDadosObrigatorios();
  std::error_code ec;
  bool pastaOk = !DirArqRemessa.empty();
  if (pastaOk) {
    fs::create_directories(fs::path(DirArqRemessa), ec);
    pastaOk = fs::is_directory(fs::path(DirArqRemessa), ec);
  }
  if (!pastaOk) throw EZAZiBoleto("Diretório inválido:\r\n" + DirArqRemessa);

  const std::string caminho = caminhoRemessa();
  const fs::path temporario = fs::path(caminho + ".parcial");
  std::vector<char> buffer(1 << 16);
  {
    std::ofstream arquivo;
    arquivo.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    arquivo.open(temporario, std::ios::binary | std::ios::trunc);
    if (!arquivo) throw EZAZiBoleto("Não foi possível criar o arquivo de remessa " + temporario.string());
    try {
      escreverRemessa(numeroRemessa, arquivo);
      arquivo.close();
      if (arquivo.fail()) throw EZAZiBoleto("Erro ao gravar o arquivo de remessa " + caminho);
    } catch (...) {
      arquivo.close();
      fs::remove(temporario, ec);
      throw;
    }
  }
  fs::rename(temporario, fs::path(caminho), ec);
  if (ec) {
    fs::remove(temporario, ec);
    throw EZAZiBoleto("Não foi possível gravar o arquivo de remessa " + caminho);
  }
  return caminho;
}

// --- return -----------------------------------------------------------------------------

TZAZiTipoCobranca TZAZiBoleto::GetTipoCobranca(int numeroBanco, const std::string&) {
  switch (numeroBanco) {
    case 1: return cobBancoDoBrasil;
    case 4: return cobBancoDoNordeste;
    case 8:
    case 33:
    case 353: return cobSantander;
    case 21: return cobBanestes;
    case 41: return cobBanrisul;
    case 70: return cobBRB;
    case 85: return cobBancoCECRED;
    case 104: return cobCaixaEconomica;
    case 237: return cobBradesco;
    case 341: return cobItau;
    case 389: return cobBancoMercantil;
    case 399: return cobHSBC;
    case 422: return cobBancoSafra;
    case 748: return cobSicred;
    case 756: return cobBancoob;
    default:
      throw EZAZiBoleto("Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: " +
                        std::to_string(numeroBanco));
  }
}

void TZAZiBoleto::LerRetorno() {
  lista_.Clear();
  arquivoRetornoLido_.clear();
  if (NomeArqRetorno.empty()) throw EZAZiBoleto("NomeArqRetorno deve ser informado.");
  std::error_code ec;
  fs::path arquivo(NomeArqRetorno);
  if (!fs::is_regular_file(arquivo, ec)) arquivo = fs::path(DirArqRetorno) / NomeArqRetorno;
  const std::string caminho = arquivo.string();
  if (!fs::is_regular_file(arquivo, ec)) throw EZAZiBoleto("Arquivo não encontrado:\r\n" + caminho);

  // Records are numbered in six digits: no return holds more than 999999 records of
  // 400 characters and their line ends, twice that in UTF-16. A larger file is not
  // read into memory at all.
  constexpr std::uintmax_t kMaxBytesRetorno = 999999ull * 402 * 2;
  const std::uintmax_t tamanhoArquivo = fs::file_size(arquivo, ec);
  if (!ec && tamanhoArquivo > kMaxBytesRetorno)
    throw EZAZiBoleto("O arquivo de retorno tem " + std::to_string(tamanhoArquivo) +
                      " bytes, mais do que cabe em um arquivo CNAB 240 ou CNAB 400:\r\n" + caminho);

  std::string bytes;
  {
    std::ifstream in(arquivo, std::ios::binary);
    if (!in) throw EZAZiBoleto("Não foi possível abrir o arquivo de retorno:\r\n" + caminho);
    in.seekg(0, std::ios::end);
    const auto tamanho = in.tellg();
    in.seekg(0, std::ios::beg);
    if (tamanho > 0) {
      bytes.resize(static_cast<std::size_t>(tamanho));
      in.read(bytes.data(), tamanho);
    }
    if (!in && !in.eof()) throw EZAZiBoleto("Erro ao ler o arquivo de retorno:\r\n" + caminho);
  }
  // The encoding is settled before any line is measured: widths count characters.
  const TLinhasRetorno linhas = decodificarLinhas(bytes);
  if (linhas.empty())
    throw EZAZiBoleto("O Arquivo de Retorno (" + caminho + ")\r\nestá vazio.\r\n Não há dados para processar");
  arquivoRetornoLido_ = std::move(bytes);

  const CnabLine& primeira = linhas.front();
  std::string bancoArquivo;
  if (primeira.size() == 240) {
    if (primeira.at(143) != '2')
      throw EZAZiBoleto(caminho + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240 válido.");
    bancoArquivo = primeira.copy(1, 3);
    LayoutRemessa = c240;
  } else if (primeira.size() == 400) {
    if (!core::startsWith(primeira.text(), "02RETORNO"))
      throw EZAZiBoleto(caminho + "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400 válido.");
    bancoArquivo = primeira.copy(77, 3);
    LayoutRemessa = c400;
  } else {
    throw EZAZiBoleto(caminho +
                      "\r\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. Tamanho da linha inesperado.");
  }
  // Every record of the file has the width of its first line: a longer or shorter
  // one is a damaged file, whose columns can no longer be trusted.
  const std::size_t largura = primeira.size();
  for (std::size_t i = 1; i < linhas.size(); ++i)
    if (!linhas[i].empty() && linhas[i].size() != largura)
      throw EZAZiBoleto("A linha " + std::to_string(i + 1) + " do arquivo de retorno tem " +
                        std::to_string(linhas[i].size()) + " caracteres; um arquivo CNAB " + std::to_string(largura) +
                        " tem linhas de " + std::to_string(largura) + " caracteres:\r\n" + caminho);

  auto tresDigitos = [](int n) { return zeroFillCut(core::formatInt(n), 3); };
  const bool doBanco = bancoArquivo == tresDigitos(banco_->Numero()) ||
                       (banco_->NumeroCorrespondente() != 0 && bancoArquivo == tresDigitos(banco_->NumeroCorrespondente()));
  if (!doBanco) {
    if (!LeCedenteRetorno) throw EZAZiBoleto("Arquivo de retorno de banco diferente do Cedente");
    banco_->setTipoCobranca(GetTipoCobranca(static_cast<int>(toIntOr(bancoArquivo, 0))));
  }

  try {
    if (LayoutRemessa == c240) banco_->LerRetorno240(linhas);
    else banco_->LerRetorno400(linhas);
  } catch (...) {
    // No title of a file that could not be read completely is handed on.
    lista_.Clear();
    throw;
  }
}

}  // namespace orvane::finance::bankslips
