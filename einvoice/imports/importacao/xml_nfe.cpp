#include "einvoice/imports/importacao/xml_nfe.h"

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "einvoice/xmlstore/orm/saidaxml.h"
#include "invoicing/invoices/orm/saida.h"
#include "persistence/sessioncontext.h"

namespace orvane::einvoice {

using persistence::session;

bool TImportacaoXMLNFE::ImportarXMLNFE(invoicing::TSaida& saida) {
  const std::string xml = TModelSaidaXML::dsxml(saida.cdsaida, 1);
  if (xml.empty()) return false;
  dfe::nfe::TZAZiNFe componente;
  bool carregado = false;
  try {
    carregado = componente.NotasFiscais.LoadFromString(xml) && componente.NotasFiscais.Count() > 0;
  } catch (const std::exception&) {
  }
  NFeXmlImporter importador(OpcoesImportacaoXML{});
  if (!carregado) return false;
  auto progresso = session().interaction().startProgress("Importando itens do XML", 2);
  importador.usarProgresso(progresso.get());
  const dfe::nfe::TNFe& nfe = componente.NotasFiscais.Items(0).NFe();
  if (!importador.verificar(nfe, {})) {
    progresso.reset();
    session().interaction().showText(core::join(importador.erros(), "\n"), "Erros");
    return false;
  }
  importador.reconstruirItens(nfe, saida);
  return true;
}

}  // namespace orvane::einvoice
