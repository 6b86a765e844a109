// The invoice model's correction of item totals and ICMS from the authorised
// XML. Each invoice in one transaction of its own.
#include <map>
#include <vector>

#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/model/nfe.h"
#include "dfe/nfe/xml/reader.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/model/saida.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

bool TModelSaida::CorrigirVltotalVlICMS(core::Date fim, core::Date inicio, std::int64_t acdempresa,
                                        std::vector<std::int64_t>* ignoradas) {
  struct Nota {
    std::int32_t cdsaida;
    std::int64_t nusaida;
  };
  std::vector<Nota> notas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdsaida, nusaida from saida where cdempresa = :e and dtemissao between :i and :f "
                         "order by cdsaida");
    st.setAll({{"e", acdempresa}, {"i", inicio}, {"f", fim}});
    st.execute();
    while (st.fetch())
      notas.push_back({static_cast<std::int32_t>(sales::inteiroDe(st.value(0))), sales::inteiroDe(st.value(1))});
  }
  std::vector<std::int64_t> puladas;
  std::string contagem;  // the numbers whose items do not pair with the document's
  std::string naoLidas;  // "number: reason" of each stored XML that does not load
  auto progresso = session().interaction().startProgress("Corrigindo valores das notas", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (const Nota& n : notas) {
    progresso->step(0, "Nota Fiscal " + core::formatInt(n.nusaida));
    const std::string autorizada = einvoice::TModelSaidaXML::dsxml(n.cdsaida, 1);
    if (autorizada.empty() || !einvoice::TModelSaidaXML::dsxml(n.cdsaida, 2).empty()) continue;
    dfe::nfe::TNFe nfe;
    dfe::nfe::TNFeXmlReader leitor(&nfe);
    leitor.Arquivo = autorizada;
    try {
      if (!leitor.LerXml()) continue;
    } catch (const std::exception& e) {
      // A stored document that does not load leaves its invoice as it is,
      // and is listed with the reader's reason.
      puladas.push_back(n.nusaida);
      naoLidas += core::formatInt(n.nusaida) + ": " + e.what() + "\n";
      continue;
    }
    // The document's items by their number (the det element's nItem; the
    // reader keeps them in document order).
    std::map<int, const dfe::nfe::TDetCollectionItem*> det;
    {
      const auto dets = leitor.Document().root().find("infNFe").children("det");
      for (std::size_t i = 0; i < nfe.Det.Count(); ++i) {
        int numero = nfe.Det[i].Prod.nItem;
        if (i < dets.size() && dets[i].hasAttribute("nItem")) {
          try {
            numero = static_cast<int>(core::parseInt64(dets[i].attribute("nItem")));
          } catch (const std::exception&) {
          }
        }
        det[numero] = &nfe.Det[i];
      }
    }
    db::Transaction tr(session().confire());
    std::vector<std::pair<std::int32_t, std::int32_t>> itens;  // cditsaida, nitem
    {
      db::Statement st(tr, "select cditsaida, nitem from itsaida where cdempresa = :e and cdsaida = :s order by "
                           "nitem, cditsaida");
      st.setAll({{"e", acdempresa}, {"s", n.cdsaida}});
      st.execute();
      while (st.fetch())
        itens.emplace_back(static_cast<std::int32_t>(sales::inteiroDe(st.value(0))),
                           static_cast<std::int32_t>(sales::inteiroDe(st.value(1))));
    }
    // Paired by item number; an invoice whose items and document items do
    // not pair one to one (a document repeating an item number among them)
    // is skipped and listed.
    bool pareia = itens.size() == det.size() && det.size() == nfe.Det.Count();
    for (const auto& [cd, nitem] : itens)
      if (!det.count(nitem)) pareia = false;
    if (!pareia) {
      puladas.push_back(n.nusaida);
      contagem += core::formatInt(n.nusaida) + "\n";
      continue;
    }
    for (const auto& [cd, nitem] : itens) {
      const dfe::nfe::TDetCollectionItem& d = *det[nitem];
      tr.execute("update itsaida set vltotal = :t, vlicms = :i where cdempresa = :e and cditsaida = :c",
                 {{"t", d.Prod.vProd}, {"i", d.Imposto.ICMS.vICMS}, {"e", acdempresa}, {"c", cd}});
    }
    tr.commit();
  }
  if (!puladas.empty()) {
    std::string texto;
    if (!contagem.empty())
      texto += "Notas fiscais não corrigidas: a quantidade de itens difere da do XML autorizado.\n" + contagem;
    if (!naoLidas.empty()) texto += "Notas fiscais não corrigidas: o XML autorizado não pôde ser lido.\n" + naoLidas;
    session().interaction().showText(texto, "Corrigir valores das notas");
  }
  if (ignoradas) *ignoradas = puladas;
  return true;
}

}  // namespace orvane::invoicing
