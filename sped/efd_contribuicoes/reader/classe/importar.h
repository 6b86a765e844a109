#pragma once
// The reader that loads an existing EFD-Contribuições file back into the
// component: each accepted line is cut into its fields and handed to the
// importer of its block, which adds the register to the component's block.
// Nothing is cleared: files read one after another accumulate (a head office
// reads its branches' files before writing its own).
#include <functional>
#include <string>
#include <vector>

#include "sped/efd_contribuicoes/classe/importar_base.h"

namespace orvane::sped::contribuicoes {

class TZAZiSPEDPisCofins;

// Called for each accepted line before it is cut; may change it.
using TZAZiSpedPCImportarLinha = std::function<void(std::string& Linha, int LinhaI)>;

// The importers of the nine blocks read in a file: each hands its lines to its block.
#define EFDPC_IMPORTADOR(X)                                                       \
  class TZAZiSpedPCImportar_Bloco##X : public TZAZiSpedPCImportar_Base {           \
   public:                                                                        \
    void AnalisaRegistro(const std::vector<std::string>& inDelimitador) override; \
  };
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

class TZAZiSpedPCImportar {
 public:
  std::string Arquivo;
  TZAZiSPEDPisCofins* ZAZiSpedPisCofins = nullptr;
  TZAZiSpedPCImportarLinha AntesDeInserirLinha;
  TZAZiSpedPCImportarGetColumn AntesDeInserirColuna;
  // A file closes with its 9999, whose count is its number of lines; false
  // only for text this program put together from a file already read whole.
  bool ExigirEncerramento = true;

  // Reads the whole file into the component. Raises for an empty name, a
  // missing or empty file, a file not closed by 9999 or whose 9999 counts
  // other lines than it has, and, naming the line, for a line cut short, an unknown
  // register, a line with more or fewer fields than its register, a field
  // that is not of its type and a register without its parent. A refused file
  // adds nothing to the component. The line and field events are called once
  // for the check of the whole file and once more as it is read in.
  void Importar();

  // The same for text already in memory (the file's bytes).
  void ImportarTexto(std::string_view bytes);
};

// The file's bytes as UTF-8 text: UTF-16 or UTF-8 by their byte-order mark,
// UTF-8 when valid as such, otherwise Windows-1252.
std::string TextoDoArquivoEfd(std::string_view bytes);

}  // namespace orvane::sped::contribuicoes
