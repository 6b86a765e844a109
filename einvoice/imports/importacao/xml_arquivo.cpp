#include "einvoice/imports/importacao/xml_arquivo.h"

#include "session/classe/arquivo.h"
#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "persistence/sessioncontext.h"

namespace orvane::einvoice {

using persistence::session;

std::int32_t TImportacaoXMLArquivo::Executar(const std::string& arquivo) {
  std::string nome = arquivo;
  if (nome.empty()) nome = app::TArquivo::AbrirArquivoXML();
  if (nome.empty()) return 0;
  auto progresso = session().interaction().startProgress("Importando XML", 2);
  NFeXmlImporter importador(OpcoesImportacaoXML{});
  importador.usarProgresso(progresso.get());
  progresso->setText(0, nome);
  importador.importar(lerArquivoTexto(nome), nome);
  importador.gravar();
  progresso.reset();
  if (!importador.erros().empty()) session().interaction().showText(core::join(importador.erros(), "\n"), "Erros");
  return importador.ultimaSaida();
}

}  // namespace orvane::einvoice
