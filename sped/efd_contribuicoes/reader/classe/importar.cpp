#include "sped/efd_contribuicoes/reader/classe/importar.h"

#include <filesystem>
#include <fstream>
#include <iterator>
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
  return core::decodeLegacyText(bytes);
}

namespace {

std::unique_ptr<TZAZiSpedPCImportar_Base> importadorDo(char bloco) {
  switch (bloco) {
    case '0': return std::make_unique<TZAZiSpedPCImportar_Bloco0>();
    case '1': return std::make_unique<TZAZiSpedPCImportar_Bloco1>();
    case 'A': return std::make_unique<TZAZiSpedPCImportar_BlocoA>();
    case 'C': return std::make_unique<TZAZiSpedPCImportar_BlocoC>();
    case 'D': return std::make_unique<TZAZiSpedPCImportar_BlocoD>();
    case 'F': return std::make_unique<TZAZiSpedPCImportar_BlocoF>();
    case 'I': return std::make_unique<TZAZiSpedPCImportar_BlocoI>();
    case 'M': return std::make_unique<TZAZiSpedPCImportar_BlocoM>();
    case 'P': return std::make_unique<TZAZiSpedPCImportar_BlocoP>();
    default: return nullptr;
  }
}

// "|A||B|" gives "", "A", "", "B": the text after the last delimiter is no piece.
void cortar(std::string_view linha, std::vector<std::string>& pecas) {
  pecas.clear();
  std::size_t i = 0;
  while (true) {
    const std::size_t f = linha.find('|', i);
    if (f == std::string_view::npos) {
      if (i < linha.size()) pecas.emplace_back(linha.substr(i));
      break;
    }
    pecas.emplace_back(linha.substr(i, f - i));
    i = f + 1;
  }
}

}  // namespace

void TZAZiSpedPCImportar::Importar() {
  if (Arquivo.empty()) throw std::runtime_error("Nome do arquivo de importação não foi informado.");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Arquivo, ec))
    throw std::runtime_error("Arquivo informado não existe.");
  std::ifstream in(Arquivo, std::ios::binary);
  if (!in) throw std::runtime_error("Não foi possível abrir o arquivo \"" + Arquivo + "\".");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("Não foi possível ler o arquivo \"" + Arquivo + "\".");
  ImportarTexto(bytes);
}

void TZAZiSpedPCImportar::ImportarTexto(std::string_view bytes) {
  if (!ZAZiSpedPisCofins) throw std::logic_error("Componente de destino da importação não foi informado.");
  const std::string texto = TextoDoArquivoEfd(bytes);
  std::vector<std::string> pecas;
  std::string linha;
  int linhaI = 0;
  std::size_t i = 0;
  while (i < texto.size()) {
    // Lines end at CR, LF or CR LF.
    std::size_t f = texto.find_first_of("\r\n", i);
    if (f == std::string::npos) f = texto.size();
    linha.assign(texto, i, f - i);
    i = f < texto.size() && texto[f] == '\r' && f + 1 < texto.size() && texto[f + 1] == '\n' ? f + 2 : f + 1;
    const int indice = linhaI++;
    if (linha.empty() || (linha.front() != '|' && linha.back() != '|')) continue;
    if (AntesDeInserirLinha) AntesDeInserirLinha(linha, indice);
    cortar(linha, pecas);
    if (pecas.size() < 2 || pecas[1].empty()) continue;
    std::unique_ptr<TZAZiSpedPCImportar_Base> imp = importadorDo(pecas[1][0]);
    if (!imp) continue;
    imp->AntesInserirValor = AntesDeInserirColuna;
    imp->ZAZiSpedPisCofins = ZAZiSpedPisCofins;
    try {
      imp->AnalisaRegistro(pecas);
    } catch (const std::out_of_range&) {
      // A child whose parent has not been read yet.
      throw std::runtime_error(FormatarMensagem(
          "O registro %s da linha %s não tem o registro pai que deve vir antes dele no arquivo!",
          {pecas[1], std::to_string(indice + 1)}));
    }
  }
}

}  // namespace orvane::sped::contribuicoes
