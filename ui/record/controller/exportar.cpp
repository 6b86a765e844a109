/*
 * Picks the path of the next grid export and supplies the object that opens it, which is a
 * replaceable one kept in a function-local static.
 */
#include "ui/record/controller/exportar.h"

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "persistence/lista/comandosql.h"
#include "platform/os/system.h"

namespace orvane::ui {

namespace {

class AbridorDoSistema : public AbridorArquivos {
 public:
  bool abrir(const std::filesystem::path& arquivo) override { return platform::os::openFile(arquivo); }
};

AbridorArquivos*& instalado() {
  static AbridorArquivos* a = nullptr;
  return a;
}

}  // namespace

AbridorArquivos& abridorArquivos() {
  static AbridorDoSistema sistema;
  return instalado() ? *instalado() : sistema;
}

// Only the pointer is kept, so the caller still owns the opener and must reset this before
// destroying it.
void setAbridorArquivos(AbridorArquivos* abridor) { instalado() = abridor; }

std::filesystem::path NomeArquivoExportacao() {
  const std::string pasta = app::PastaExportacaoExcel();
  if (pasta.empty()) throw core::Abort();
  return persistence::TCmdSQLList::NomeArquivoLivre(pasta, ".xlsx");
}

}  // namespace orvane::ui
