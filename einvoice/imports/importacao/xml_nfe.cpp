/*
 * Rebuilds the items of outgoing invoices from the XML text stored for them. The period run lists
 * its candidates first and hands the ones without items to the single-invoice method. That method
 * loads the text, checks codes and field layout, runs the importer's own checks and only then
 * writes items. A false result from it becomes, in the period run, a question whether to go on
 * with the next invoice.
 */
#include "einvoice/imports/importacao/xml_nfe.h"

#include <utility>
#include <vector>

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/orm/saida.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::einvoice {

using persistence::session;

bool TImportacaoXMLNFE::ImportarXMLNFE(invoicing::TSaida& saida) {
  const std::string xml = TModelSaidaXML::dsxml(saida.cdsaida, 1);
  if (xml.empty()) return false;
  dfe::nfe::TZAZiNFe componente;
  bool carregado = false;
  try {
    // The count is tested as well because Items(0) is read below: a text that loads but holds no
    // invoice is treated like one that does not load.
    carregado = componente.NotasFiscais.LoadFromString(xml) && componente.NotasFiscais.Count() > 0;
  } catch (const std::exception&) {
  }
  NFeXmlImporter importador(OpcoesImportacaoXML{});
  if (!carregado) return false;
  auto progresso = session().interaction().startProgress("Importando itens do XML", 2);
  importador.usarProgresso(progresso.get());
  const dfe::nfe::TNFe& nfe = componente.NotasFiscais.Items(0).NFe();
  std::string fora = codigoForaDaTabela(componente);
  if (fora.empty()) fora = campoForaDoLeiaute(nfe);
  if (!fora.empty()) {
    progresso.reset();
    session().interaction().showText("XML inválido da nota " + std::to_string(nfe.Ide.nNF) + ": " + fora, "Erros");
    return false;
  }
  if (!importador.verificar(nfe, {})) {
    // The importer holds only a raw pointer to the progress, so after this reset it may be asked
    // for its errors but not for work that reports progress.
    progresso.reset();
    session().interaction().showText(core::join(importador.erros(), "\n"), "Erros");
    return false;
  }
  importador.reconstruirItens(nfe, saida);
  return true;
}

bool TImportacaoXMLNFE::ImportarItensDoPeriodo(core::Date inicio, core::Date fim) {
  const std::int64_t empresa = session().cdempresa();
  std::vector<std::pair<std::int32_t, std::int64_t>> notas;  // code, number
  {
    // The list is read to its end and this transaction closed before the loop, so no cursor stays
    // open while items are written or a question waits for its answer.
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr,
                               "select cdsaida, nusaida from saida where cdempresa = :e and nudocfiscalicms = '55' and "
                               "dtemissao between :i and :f order by cdsaida");
    st.setAll({{"e", empresa}, {"i", inicio}, {"f", fim}});
    st.execute();
    while (st.fetch()) notas.emplace_back(static_cast<std::int32_t>(st.asInt64(0)), st.isNull(1) ? 0 : st.asInt64(1));
    tr.commit();
  }
  if (notas.empty()) return false;
  auto progresso = session().interaction().startProgress("Importando itens do XML", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (const auto& [cd, numero] : notas) {
    progresso->step(0, "Nota " + std::to_string(numero));
    // Tested here although ImportarXMLNFE tests it too: there an empty text returns false, which
    // would ask the person about an invoice that has nothing to import.
    if (TModelSaidaXML::dsxml(cd, 1).empty()) continue;
    // Invoices that already have items are passed over, so a second run over the same period does
    // not rebuild them.
    if (persistence::TGetSQL::getInt("select count(*) from itsaida where cdempresa = :e and cdsaida = :s",
                                     {{"e", empresa}, {"s", std::int64_t{cd}}}) > 0)
      continue;
    invoicing::TSaida saida;
    if (!saida.Select(empresa, cd)) continue;
    if (ImportarXMLNFE(saida)) continue;
    if (!session().interaction().confirm("Erro na importação da nota " + std::to_string(numero) + ".\r" +
                                         "Continuar?"))
      return false;
  }
  return true;
}

}  // namespace orvane::einvoice
