#include "sped/efd_contribuicoes/reader/classe/importar.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "core/arquivo.h"
#include "core/text.h"
#include "sped/efd_contribuicoes/classe/zazi_sped_piscofins.h"

namespace orvane::sped::contribuicoes {

#define EFDPC_IMPORTADOR(X)                                                                         \
  void TZAZiSpedPCImportar_Bloco##X::AnalisaRegistro(const std::vector<std::string>& inDelimitador) { \
    TZAZiSpedPCImportar_Base::AnalisaRegistro(inDelimitador);                                        \
    CamposDoLeiaute = -1;                                                                            \
    Reconhecido = ZAZiSpedPisCofins->Bloco_##X().LerRegistro(CodigoRegistro(), *this);               \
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

namespace {

// The file's text without a copy when its bytes are plain ASCII (by far the
// usual file, already UTF-8): the view into `bytes`, else into `decodificado`.
std::string_view textoEfdSemCopia(std::string_view bytes, std::string& decodificado) {
  // A UTF-16 file says so by its byte-order mark; its zero bytes are no end of text.
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    decodificado = core::utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE');
    if (const std::size_t z = decodificado.find('\0'); z != std::string::npos) decodificado.resize(z);
    return decodificado;
  }
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // A character with code 0 ends the text.
  if (const std::size_t z = bytes.find('\0'); z != std::string_view::npos) bytes = bytes.substr(0, z);
  for (const char ch : bytes)
    if (static_cast<unsigned char>(ch) >= 0x80) {
      decodificado = core::decodeLegacyText(bytes);
      return decodificado;
    }
  return bytes;
}

}  // namespace

std::string TextoDoArquivoEfd(std::string_view bytes) {
  std::string decodificado;
  return std::string(textoEfdSemCopia(bytes, decodificado));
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
  // The component and the field event, given to each importer once.
  void preparar(TZAZiSPEDPisCofins* componente, const TZAZiSpedPCImportarGetColumn& evento) {
    for (TZAZiSpedPCImportar_Base* b :
         std::initializer_list<TZAZiSpedPCImportar_Base*>{&b0, &b1, &bA, &bC, &bD, &bF, &bI, &bM, &bP}) {
      b->ZAZiSpedPisCofins = componente;
      b->AntesInserirValor = evento;
    }
  }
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

// "|A||B|" gives "", "A", "", "B": the text after the last delimiter is not a
// field. The pieces are views into the line.
void cortar(std::string_view linha, std::vector<std::string_view>& pecas) {
  pecas.clear();
  const char* p = linha.data();
  const char* const fim = p + linha.size();
  const char* inicio = p;
  for (; p != fim; ++p)
    if (*p == '|') {
      pecas.emplace_back(inicio, static_cast<std::size_t>(p - inicio));
      inicio = p + 1;
    }
  if (inicio != fim) pecas.emplace_back(inicio, static_cast<std::size_t>(fim - inicio));
}

// Where a refused line is: its number in the file and its register.
std::string LugarDoErro(const std::string& registro, int linha, int campo = 0) {
  std::string lugar = "Linha " + std::to_string(linha) + " do arquivo (registro " + registro;
  if (campo > 1) lugar += std::string(", campo ") + (campo < 10 ? "0" : "") + std::to_string(campo);
  return lugar + "): ";
}

}  // namespace

void TZAZiSpedPCImportar::Importar() {
  if (Arquivo.empty()) throw std::runtime_error("Nome do arquivo de importação não foi informado.");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Arquivo, ec))
    throw std::runtime_error("Arquivo informado não existe.");
  // Read in pieces up to the program's limit: a file of gigabytes is refused
  // by its size, never taken into memory whole.
  const std::string bytes = core::lerArquivoInteiro(Arquivo);
  ImportarTexto(bytes);
}

namespace {

// Lines the writer makes again on its own (block 9, the closing counts and the
// revenue summary) and that are therefore not read.
bool refeitaPeloGerador(std::string_view codigo) {
  if (!codigo.empty() && codigo[0] == '9') return true;
  if (codigo.size() == 4 && codigo.substr(1) == "990") return true;
  return codigo == "0900";
}

struct Eventos {
  const TZAZiSpedPCImportarLinha& linha;
  const TZAZiSpedPCImportarGetColumn& coluna;
  bool encerramento;
};

// Every line of the text into the component. A line that does not fit the
// layout (cut short, an unknown register, more or fewer fields than its
// register has, a field that is not of its type, a child before its parent)
// ends the reading with the line named.
void lerTexto(TZAZiSPEDPisCofins& componente, std::string_view texto, const Eventos& ev) {
  Importadores todos;
  todos.preparar(&componente, ev.coluna);
  std::vector<std::string_view> pecas;
  std::string linha;
  int linhaI = 0;
  // The file closes with 9999, which counts its lines: a file cut at the end
  // of a line is told by it.
  int lidas = 0;
  int ultima = 0;
  std::string ultimoCodigo;
  std::string qtdLin;
  const std::size_t n = texto.size();
  std::size_t i = 0;
  while (i < n) {
    // Lines end at CR, LF or CR LF.
    std::size_t f = texto.find('\n', i);
    if (f == std::string_view::npos) f = n;
    if (const void* cr = std::memchr(texto.data() + i, '\r', f - i))
      f = static_cast<std::size_t>(static_cast<const char*>(cr) - texto.data());
    std::string_view vista(texto.data() + i, f - i);
    i = f < n && texto[f] == '\r' && f + 1 < n && texto[f + 1] == '\n' ? f + 2 : f + 1;
    const int indice = linhaI++;
    if (vista.empty()) continue;
    if (ev.linha) {
      linha.assign(vista);
      ev.linha(linha, indice);
      vista = linha;
      if (vista.empty()) continue;
    }
    const std::string numero = std::to_string(indice + 1);
    if (vista.size() < 2 || vista.front() != '|' || vista.back() != '|')
      throw std::runtime_error("Linha " + numero +
                               " do arquivo: a linha não começa e termina com o delimitador \"|\"; o arquivo "
                               "está incompleto ou não é da EFD-Contribuições.");
    cortar(vista, pecas);
    if (pecas.size() < 2 || pecas[1].empty())
      throw std::runtime_error("Linha " + numero + " do arquivo: a linha não tem o código do registro.");
    const std::string codigo(pecas[1]);
    ++lidas;
    ultima = indice + 1;
    ultimoCodigo = codigo;
    if (codigo == "9999") qtdLin = pecas.size() > 2 ? std::string(pecas[2]) : std::string();
    if (refeitaPeloGerador(codigo)) continue;
    TZAZiSpedPCImportar_Base* imp = todos.de(codigo[0]);
    if (!imp) throw std::runtime_error(LugarDoErro(codigo, indice + 1) + "registro desconhecido na EFD-Contribuições.");
    imp->Indice = 1;
    imp->Reconhecido = false;
    // The line's fields are lent to the importer as views rather than copied.
    struct Emprestimo {
      TZAZiSpedPCImportar_Base* imp;
      ~Emprestimo() { imp->Vistas = nullptr; }
    } emprestimo{imp};
    imp->Vistas = &pecas;
    try {
      imp->AnalisaRegistro(imp->Delimitador);
    } catch (const std::out_of_range&) {
      // A child whose parent has not been read yet.
      throw std::runtime_error(FormatarMensagem(
          "O registro %s da linha %s não tem o registro pai que deve vir antes dele no arquivo!",
          {codigo, numero}));
    } catch (const EConversaoErro& e) {
      // A field that does not fit: the file is refused at the line and field
      // that hold it (numbered as the layout numbers them, REG being 01).
      throw EConversaoErro(LugarDoErro(codigo, indice + 1, imp->Indice) + e.what());
    } catch (const std::runtime_error& e) {
      // A code read outside a field table names its field too; a missing
      // parent is found before any field is read.
      throw std::runtime_error(LugarDoErro(codigo, indice + 1, imp->Indice) + e.what());
    }
    if (!imp->Reconhecido)
      throw std::runtime_error(LugarDoErro(codigo, indice + 1) + "registro desconhecido na EFD-Contribuições.");
    const int campos = static_cast<int>(pecas.size()) - 2;
    const int leiaute = std::max(imp->CamposDoLeiaute, imp->Indice - 1);
    if (campos != leiaute)
      throw std::runtime_error(LugarDoErro(codigo, indice + 1) + "a linha tem " + std::to_string(campos) +
                               " campos e o registro tem " + std::to_string(leiaute) + " no leiaute do arquivo.");
  }
  if (!ev.encerramento) return;
  if (lidas == 0) throw std::runtime_error("O arquivo está vazio: não é um arquivo da EFD-Contribuições.");
  if (ultimoCodigo != "9999")
    throw std::runtime_error("Linha " + std::to_string(ultima) + " do arquivo (registro " + ultimoCodigo +
                             "): o arquivo termina sem o registro 9999 de encerramento; está incompleto.");
  if (qtdLin != std::to_string(lidas))
    throw std::runtime_error(LugarDoErro("9999", ultima) + "o registro informa " + qtdLin + " linhas e o arquivo tem " +
                             std::to_string(lidas) + "; o arquivo está incompleto ou foi alterado.");
}

}  // namespace

void TZAZiSpedPCImportar::ImportarTexto(std::string_view bytes) {
  if (!ZAZiSpedPisCofins) throw std::logic_error("Componente de destino da importação não foi informado.");
  std::string decodificado;
  const std::string_view texto = textoEfdSemCopia(bytes, decodificado);
  const Eventos eventos{AntesDeInserirLinha, AntesDeInserirColuna, ExigirEncerramento};
  // The file is read first into a component of its own, so that a file refused
  // at some line leaves nothing of its earlier lines in the one being filled.
  {
    TZAZiSPEDPisCofins prova;
    prova.setOnError([](const std::string&) {});
    lerTexto(prova, texto, eventos);
  }
  lerTexto(*ZAZiSpedPisCofins, texto, eventos);
}

}  // namespace orvane::sped::contribuicoes
