/*
 * Fills in missing product GTINs by matching goods receipt lines with the items of the supplier's
 * NF-e XML. The run first walks the company's products and, for each one lacking a GTIN, tries its
 * receipts in ascending code until one yields a match, keeping the pairs found in memory. After
 * the whole search it opens the writing transaction and updates the products together. The two
 * phases must stay apart, because an XML that cannot be read or an invalid GTIN throws during the
 * search, before any update.
 */
#include "stock/products/classe/produto_ean.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/component.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::stock {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

std::int64_t EProdutoEan() { return session().cdempresa(); }

std::vector<std::int64_t> inteiros(const std::string& sql, const db::Params& params) {
  std::vector<std::int64_t> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  while (st.fetch()) out.push_back(st.asInt64(0));
  tr.commit();
  return out;
}

struct ItemCompra {
  double vlunitario = 0;
  double qtitem = 0;
};

std::vector<ItemCompra> itensDaCompra(std::int64_t cdentrada, std::int32_t cdproduto) {
  std::vector<ItemCompra> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select vlunitario, qtitem from itentrada where cdempresa=:e and cdentrada=:c and cdproduto=:p "
                   "order by cditentrada");
  st.setAll({{"e", EProdutoEan()}, {"c", cdentrada}, {"p", std::int64_t{cdproduto}}});
  st.execute();
  while (st.fetch()) out.push_back({st.asDouble(0), st.asDouble(1)});
  tr.commit();
  return out;
}

// Converts the receipt's double to Currency first, so both sides are compared in the same type.
bool mesmaQuantidade(core::Currency qTrib, double qtitem) {
  return qTrib == core::Currency::fromDouble(qtitem);
}

struct Gtins {
  std::string cean, ceantrib;
};

// A GTIN as the NF-e layout writes it: GTIN-8, -12, -13 or -14 digits, the
// literal "SEM GTIN", or nothing (older layouts).
bool gtinDoLeiaute(const std::string& g) {
  if (g.empty() || g == "SEM GTIN") return true;
  const std::size_t n = g.size();
  return (n == 8 || n == 12 || n == 13 || n == 14) && g.find_first_not_of("0123456789") == std::string::npos;
}

// Must not return: buscarNaCompra goes on to use the loaded note right after the catch block that
// calls it.
[[noreturn]] void recusarCompra(std::int64_t cdentrada, const std::string& motivo) {
  throw core::ValidationError("O XML da compra " + std::to_string(cdentrada) +
                              " não pôde ser lido; nenhum produto foi alterado.\r" + motivo);
}

// The GTINs of the first NF-e item of the receipt's XML that matches an item
// of the product; none when none does. A stored XML that cannot be read is
// refused naming its receipt.
std::optional<Gtins> buscarNaCompra(std::int64_t cdentrada, const TProduto& produto) {
  const std::string xml =
      TGetSQL::getStr("select dsxml from entradaxml where cdempresa=:e and cdentrada=:c", {{"e", EProdutoEan()}, {"c", cdentrada}});
  // A receipt without XML is no error; the caller moves on to the next receipt.
  if (xml.empty()) return std::nullopt;
  dfe::nfe::TZAZiNFe nfe;
  try {
    // A false result counts as no match, whereas an exception refuses the receipt and ends the
    // run.
    if (!nfe.NotasFiscais.LoadFromString(xml)) return std::nullopt;
  } catch (const std::exception& e) {
    recusarCompra(cdentrada, e.what());
  }
  const auto& det = nfe.NotasFiscais.Items(0).NFe().Det;
  for (const ItemCompra& item : itensDaCompra(cdentrada, produto.cdproduto)) {
    for (std::size_t i = 0; i < det.Count(); ++i) {
      const auto& prod = det[i].Prod;
      // Unit price and quantity must both match: a line of 5 units at 10.00 skips an XML item of 5
      // at 9.90 and one of 6 at 10.00.
      if (prod.vUnTrib != item.vlunitario || !mesmaQuantidade(prod.qTrib, item.qtitem)) continue;
      // A GTIN off the layout would be stored as the product's and refused
      // wherever the product goes next; the receipt is refused naming it.
      for (const auto& [tag, valor] : {std::pair{"cEAN", &prod.cEAN}, std::pair{"cEANTrib", &prod.cEANTrib}})
        if (!gtinDoLeiaute(*valor))
          recusarCompra(cdentrada, std::string("Conteúdo inválido para um GTIN em ") + tag + ": \"" +
                                       dfe::leitura::ValorMostrado(*valor) + "\"");
      return Gtins{prod.cEAN, prod.cEANTrib};
    }
  }
  return std::nullopt;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// TProdutoList, and unique_ptr needs the full type to delete it.
TClasseProdutoEAN::TClasseProdutoEAN() : produtos_(std::make_unique<TProdutoList>()) {}
TClasseProdutoEAN::~TClasseProdutoEAN() = default;

bool TClasseProdutoEAN::Executar() {
  TClasseProdutoEAN worker;
  worker.processar();
  return true;
}

void TClasseProdutoEAN::processar() {
  produtos_->Ler("cdempresa=" + std::to_string(EProdutoEan()), "", false);
  auto progresso = session().interaction().startProgress("Produto", 1);
  progresso->setMax(0, produtos_->Count());
  // Every product is searched before any is written: a receipt whose XML
  // cannot be read stops the run with nothing changed.
  std::vector<std::pair<TProduto*, Gtins>> achados;
  for (auto& p : *produtos_) {
    progresso->step(0, "Produto " + std::to_string(p->cdproduto) + " - " + p->nmproduto);
    // Skipped only when both codes are filled; a product with either one empty is searched.
    if (!p->cean.empty() && !p->ceantrib.empty()) continue;
    const auto compras = inteiros(
        "select distinct entrada.cdentrada from entrada inner join itentrada on itentrada.cdempresa=entrada.cdempresa "
        "and itentrada.cdentrada=entrada.cdentrada where itentrada.cdempresa=:e and itentrada.cdproduto=:p "
        "order by entrada.cdentrada",
        {{"e", EProdutoEan()}, {"p", std::int64_t{p->cdproduto}}});
    for (std::int64_t c : compras)
      if (std::optional<Gtins> g = buscarNaCompra(c, *p)) {
        // The raw pointer stays valid because produtos_ is not changed until the updates are done.
        achados.emplace_back(p.get(), std::move(*g));
        break;
      }
  }
  if (achados.empty()) return;
  db::Transaction tr(session().confire());
  // Read once so that all rows of the run carry the same change time.
  const core::DateTime agora = session().serverTimestamp();
  for (auto& [produto, g] : achados) {
    produto->cean = g.cean;
    produto->ceantrib = g.ceantrib;
    tr.execute(
        "update produto set cean=:a, ceantrib=:b, cdusuarioa=:u, cdcomputadora=:m, tsalteracao=:t "
        "where cdempresa=:e and cdproduto=:p",
        {{"a", produto->cean},
         {"b", produto->ceantrib},
         {"u", session().cdusuario()},
         {"m", session().cdcomputador()},
         {"t", agora},
         {"e", EProdutoEan()},
         {"p", std::int64_t{produto->cdproduto}}});
  }
  // One commit for the whole batch: an update that throws leaves the loop before reaching it.
  tr.commit();
}

}  // namespace orvane::stock
