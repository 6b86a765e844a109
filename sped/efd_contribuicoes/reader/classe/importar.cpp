#include "sped/efd_contribuicoes/reader/classe/importar.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "core/text.h"
#include "sped/efd_contribuicoes/classe/zazi_sped_piscofins.h"

namespace orvane::sped::contribuicoes {

#define EFDPC_IMPORTADOR(X)                                                                         \
  void TZAZiSpedPCImportar_Bloco##X::AnalisaRegistro(const std::vector<std::string>& inDelimitador) { \
    TZAZiSpedPCImportar_Base::AnalisaRegistro(inDelimitador);                                        \
    ZAZiSpedPisCofins->Bloco_##X().LerRegistro(CodigoRegistro(), *this);                             \
  }
EFDPC_IMPORTADOR(0)
EFDPC_IMPORTADOR(1)
EFDPC_IMPORTADOR(A)
EFDPC_IMPORTADOR(C)
EFDPC_IMPORTADOR(D)
EFDPC_IMPORTADOR(F)
EFDPC_IMPORTADOR(I)
EFDPC_IMPORTADOR(M)
EFDPC_IMPORTADOR(P)
#undef EFDPC_IMPORTADOR

std::string TextoDoArquivoEfd(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // A character with code 0 ends the text.
  if (const std::size_t z = bytes.find('\0'); z != std::string_view::npos) bytes = bytes.substr(0, z);
  // Plain ASCII, by far the usual file, is already UTF-8.
  bool ascii = true;
  for (const char ch : bytes)
    if (static_cast<unsigned char>(ch) >= 0x80) {
      ascii = false;
      break;
    }
  return ascii ? std::string(bytes) : core::decodeLegacyText(bytes);
}

namespace {

// One importer of each block for the whole file; each line starts it afresh.
struct Importadores {
  TZAZiSpedPCImportar_Bloco0 b0;
  TZAZiSpedPCImportar_Bloco1 b1;
  TZAZiSpedPCImportar_BlocoA bA;
  TZAZiSpedPCImportar_BlocoC bC;
  TZAZiSpedPCImportar_BlocoD bD;
  TZAZiSpedPCImportar_BlocoF bF;
  TZAZiSpedPCImportar_BlocoI bI;
  TZAZiSpedPCImportar_BlocoM bM;
  TZAZiSpedPCImportar_BlocoP bP;
  TZAZiSpedPCImportar_Base* de(char bloco) {
    switch (bloco) {
      case '0': return &b0;
      case '1': return &b1;
      case 'A': return &bA;
      case 'C': return &bC;
      case 'D': return &bD;
      case 'F': return &bF;
      case 'I': return &bI;
      case 'M': return &bM;
      case 'P': return &bP;
      default: return nullptr;
    }
  }
};

// "|A||B|" gives "", "A", "", "B": the text after the last delimiter is not a field.
void cortar(std::string_view linha, std::vector<std::string>& pecas) {
  std::size_t k = 0, i = 0;
  auto peca = [&](std::string_view v) {
    if (k < pecas.size()) pecas[k].assign(v);
    else pecas.emplace_back(v);
    ++k;
  };
  while (true) {
    const std::size_t f = linha.find('|', i);
    if (f == std::string_view::npos) {
      if (i < linha.size()) peca(linha.substr(i));
      break;
    }
    peca(linha.substr(i, f - i));
    i = f + 1;
  }
  pecas.resize(k);
}

}  // namespace

void TZAZiSpedPCImportar::Importar() {
  if (Arquivo.empty()) throw std::runtime_error("Nome do arquivo de importação não foi informado.");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Arquivo, ec))
    throw std::runtime_error("Arquivo informado não existe.");
  std::ifstream in(Arquivo, std::ios::binary);
  if (!in) throw std::runtime_error("Não foi possível abrir o arquivo \"" + Arquivo + "\".");
  std::string bytes;
  in.seekg(0, std::ios::end);
  bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
  in.seekg(0, std::ios::beg);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) throw std::runtime_error("Não foi possível ler o arquivo \"" + Arquivo + "\".");
  ImportarTexto(bytes);
}

void TZAZiSpedPCImportar::ImportarTexto(std::string_view bytes) {
  if (!ZAZiSpedPisCofins) throw std::logic_error("Componente de destino da importação não foi informado.");
  const std::string texto = TextoDoArquivoEfd(bytes);
  Importadores todos;
  std::vector<std::string> pecas;
  std::string linha;
  int linhaI = 0;
  const std::size_t n = texto.size();
  std::size_t i = 0;
  while (i < n) {
    // Lines end at CR, LF or CR LF.
    std::size_t f = texto.find('\n', i);
    if (f == std::string::npos) f = n;
    if (const void* cr = std::memchr(texto.data() + i, '\r', f - i))
      f = static_cast<std::size_t>(static_cast<const char*>(cr) - texto.data());
    std::string_view vista(texto.data() + i, f - i);
    i = f < n && texto[f] == '\r' && f + 1 < n && texto[f + 1] == '\n' ? f + 2 : f + 1;
    const int indice = linhaI++;
    if (vista.empty() || (vista.front() != '|' && vista.back() != '|')) continue;
    if (AntesDeInserirLinha) {
      linha.assign(vista);
      AntesDeInserirLinha(linha, indice);
      vista = linha;
    }
    cortar(vista, pecas);
    if (pecas.size() < 2 || pecas[1].empty()) continue;
    TZAZiSpedPCImportar_Base* imp = todos.de(pecas[1][0]);
    if (!imp) continue;
    imp->Indice = 1;
    imp->AntesInserirValor = AntesDeInserirColuna;
    imp->ZAZiSpedPisCofins = ZAZiSpedPisCofins;
    // The line's fields are lent to the importer rather than copied.
    imp->Delimitador.swap(pecas);
    try {
      imp->AnalisaRegistro(imp->Delimitador);
    } catch (const std::out_of_range&) {
      // A child whose parent has not been read yet.
      throw std::runtime_error(FormatarMensagem(
          "O registro %s da linha %s não tem o registro pai que deve vir antes dele no arquivo!",
          {imp->Delimitador[1], std::to_string(indice + 1)}));
    }
    imp->Delimitador.swap(pecas);
  }
}

}  // namespace orvane::sped::contribuicoes
