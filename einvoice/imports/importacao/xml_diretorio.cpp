#include "einvoice/imports/importacao/xml_diretorio.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "app/rotina/rotinas.h"
#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"

namespace orvane::einvoice {

namespace fs = std::filesystem;
using persistence::session;

namespace {

// The text-list dialog shows at most this many lines.
constexpr std::size_t kLinhasLista = 10000;

std::vector<fs::path> entradas(const fs::path& pasta) {
  std::vector<fs::path> r;
  for (const auto& e : fs::directory_iterator(pasta)) r.push_back(e.path());
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

bool TImportacaoXMLDiretorio::Executar() {
  const std::string pasta = app::TXRotinas::SelecionarDiretorio({});
  if (pasta.empty()) return false;
  return Executar(fs::path(pasta));
}

bool TImportacaoXMLDiretorio::Executar(const fs::path& pasta) {
  OpcoesImportacaoXML opcoes;
  opcoes.interativo = false;
  opcoes.diretorio = true;
  opcoes.detectarDuplicata = persistence::XRegistro::RegistroExiste("saida");
  auto progresso = session().interaction().startProgress("Importando XML", 2);
  NFeXmlImporter importador(opcoes);
  importador.usarProgresso(progresso.get());
  if (!opcoes.detectarDuplicata) importador.carregarCatalogo();

  std::function<void(const fs::path&)> percorrer = [&](const fs::path& p) {
    const std::vector<fs::path> lista = entradas(p);
    progresso->setMax(0, static_cast<double>(lista.empty() ? 0 : lista.size() - 1));
    progresso->setPosition(0, 0);
    for (const fs::path& e : lista) {
      progresso->step(0, e.filename().string());
      std::error_code ec;
      if (fs::is_directory(e, ec)) {
        percorrer(e);
        continue;
      }
      if (core::lowerAscii(e.extension().string()) != ".xml") continue;
      importador.importar(lerArquivoTexto(e.string()), e.string());
    }
  };
  percorrer(pasta);
  importador.gravar();
  progresso.reset();
  std::vector<std::string> linhas = importador.erros();
  if (linhas.size() > kLinhasLista) linhas.resize(kLinhasLista);
  if (!linhas.empty()) session().interaction().showText(core::join(linhas, "\n"), "Erros");
  return true;
}

}  // namespace orvane::einvoice
