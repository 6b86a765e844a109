/*
 * Rebuilds lots one product at a time: the product codes are read first, then each product's lots
 * are deleted, reloaded in memory from its entry documents, drawn down by its exits and inserted
 * again. The list fitlote carries one product's lots through all these steps. Balances travel
 * apart from the lot records, which are inserted with zeros before kMoverLote writes the
 * quantities.
 */
#include "stock/lots/classe/calcular_itlote.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "stock/moves/orm/saldo_documento.h"
#include "stock/moves/orm/valores.h"

namespace orvane::stock {

using namespace persistence;
namespace db = platform::db;

namespace {

// The entries that become lots, in the order they are consumed: by source
// first, by date second.
const char* const kEntradas[] = {
    "SELECT i.cdempresa, i.qtitem, i.vlunitario, i.cdusuarioi, i.cdcomputadori, i.tsinclusao FROM itentrada i "
    "JOIN entrada e ON e.cdempresa=i.cdempresa AND e.cdentrada=i.cdentrada "
    "WHERE i.cdempresa=:e AND i.cdproduto=:p AND e.dtsaida<=:d ORDER BY e.dtsaida, i.cditentrada",
    "SELECT i.cdempresa, i.qtitem, i.vlunitario, i.cdusuarioi, i.cdcomputadori, i.tsinclusao FROM itmovto i "
    "JOIN movto m ON m.cdempresa=i.cdempresa AND m.cdmovto=i.cdmovto "
    "JOIN tpmovto t ON t.cdempresa=m.cdempresa AND t.cdtpmovto=m.cdtpmovto "
    "WHERE i.cdempresa=:e AND i.cdproduto=:p AND t.tpmovto='E' AND m.dtemissao<=:d ORDER BY m.dtemissao, i.cditmovto",
    "SELECT i.cdempresa, i.qtitem, i.vlunitario, i.cdusuarioi, i.cdcomputadori, i.tsinclusao FROM itsaida i "
    "JOIN saida s ON s.cdempresa=i.cdempresa AND s.cdsaida=i.cdsaida "
    "WHERE i.cdempresa=:e AND i.cdproduto=:p AND s.tpentsai='E' AND s.dtsaida<=:d ORDER BY s.dtsaida, i.cditsaida",
};

// Only the quantity is read, because these exits name no lot. All entries are loaded before the
// first exit is applied, so an exit's date is compared with the limit :d and not with the dates of
// the lots.
const char* const kSaidas[] = {
    "SELECT i.qtitem FROM itsaida i JOIN saida s ON s.cdempresa=i.cdempresa AND s.cdsaida=i.cdsaida "
    "WHERE i.cdempresa=:e AND i.cdproduto=:p AND s.tpentsai='S' AND s.dtsaida<=:d ORDER BY s.dtsaida, i.cditsaida",
    "SELECT i.qtitem FROM itmovto i JOIN movto m ON m.cdempresa=i.cdempresa AND m.cdmovto=i.cdmovto "
    "JOIN tpmovto t ON t.cdempresa=m.cdempresa AND t.cdtpmovto=m.cdtpmovto "
    "WHERE i.cdempresa=:e AND i.cdproduto=:p AND t.tpmovto='S' AND m.dtemissao<=:d ORDER BY m.dtemissao, i.cditmovto",
};

// Takes `qt` from the lots in their order, skipping empty ones.
void consumir(TitloteList& lotes, double qt) {
  // With lots of 5, 0 and 10 and a qt of 8, the first lot drops to 0 and leaves 3 to take, the
  // second is skipped and the third ends at 7. A zero or negative qt changes nothing.
  for (auto& l : lotes) {
    if (qt <= 0) return;
    if (l->qtestoque <= 0) continue;
    // A qt equal to the lot's balance takes the other branch, which empties the lot and brings qt
    // to 0.
    if (qt < l->qtestoque) {
      l->qtestoque -= qt;
      qt = 0;
    } else {
      qt -= l->qtestoque;
      l->qtestoque = 0;
    }
  }
}

}  // namespace

void TCalcularItLote::Calcular(const std::vector<std::string>& cdproduto, core::Date adtfinal) {
  // Without a date every lot would be deleted and none rebuilt.
  if (adtfinal.isEmpty()) throw core::ValidationError("Data é um campo obrigatório.");
  std::string sql = "select cdproduto from produto where cdempresa=" + core::formatInt(session().cdempresa());
  TMontarSQL::lista(cdproduto, "produto", "cdproduto", sql, 1);
  std::vector<std::int32_t> produtos;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql + " order by cdproduto");
    st.execute();
    while (st.fetch()) produtos.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
  }
  core::Interaction& pessoa = session().interaction();
  auto progresso = pessoa.startProgress("Calcular Lote", 1);
  progresso->setMax(0, static_cast<double>(produtos.size()));
  TCalcularItLote calculo;
  for (std::int32_t p : produtos) {
    progresso->step(0, "Produto " + core::formatInt(p));
    // One object serves all the products, so without this the previous product's lots would be
    // consumed and inserted again along with the current ones.
    calculo.fitlote.Clear();
    calculo.fdtfinal = adtfinal;
    calculo.calcularProduto(p);
  }
  progresso.reset();
  pessoa.inform("Cálculo de Lote concluído.");
}

// Each product commits on its own: an error partway leaves the earlier products rebuilt and the
// later ones untouched.
void TCalcularItLote::calcularProduto(std::int32_t cdproduto) {
  const std::int64_t e = session().cdempresa();
  const db::Params params{{"e", e}, {"p", cdproduto}, {"d", fdtfinal}};
  db::Transaction tr(session().confire());
  // The delete has no date condition, so lots from documents after fdtfinal go too, and the
  // queries below bring back only entries up to that date.
  tr.execute("delete from itlote where cdempresa=:e and cdproduto=:p", {{"e", e}, {"p", cdproduto}});

  for (int fonte = 0; fonte < 3; ++fonte) {
    db::Statement st(tr, kEntradas[fonte]);
    st.setAll(params);
    st.execute();
    while (st.fetch()) {
      TItLote* l = fitlote.New();
      l->cdempresa = st.asInt64(0);
      l->cdproduto = cdproduto;
      l->qtestoque = l->qtentrada = numero(st.value(1));
      // Source 1 is the entry-move query, whose unit value is converted by moeda directly, while
      // the other two pass through numero first. Reordering kEntradas means changing this index.
      l->vlcusto = fonte == 1 ? moeda(st.value(2)) : moedaDe(numero(st.value(2)));
      l->cdusuarioi = l->cdusuarioa = static_cast<std::int32_t>(st.asInt64(3));
      l->cdcomputadori = l->cdcomputadora = static_cast<std::int32_t>(st.asInt64(4));
      l->tsinclusao = l->tsalteracao = instante(st.value(5));
    }
    st.closeCursor();
  }
  for (const char* saida : kSaidas) {
    db::Statement st(tr, saida);
    st.setAll(params);
    st.execute();
    while (st.fetch()) consumir(fitlote, numero(st.value(0)));
    st.closeCursor();
  }
  // The lots go in with no balances and receive theirs from the lots' one
  // writer, undated (the rebuild replays every period).
  std::vector<std::vector<core::Value>> saldos;
  for (auto& l : fitlote) {
    l->cditlote = TGerar::GerarCodigo(tr, "itlote");
    // The quantities must be copied before the next line zeroes them in the record. Positions 2
    // and 3 hold stock and entry, and the loop after the insert reads them back by those indexes.
    saldos.push_back({l->cdempresa, std::int64_t{l->cditlote}, l->qtestoque, l->qtentrada, 0.0, core::Value()});
    l->qtestoque = l->qtentrada = l->qtsaida = 0;
  }
  TModelFiredacArrayDML::Insert(tr, fitlote);
  for (std::size_t i = 0; i < saldos.size(); ++i) {  // the list keeps what was rebuilt
    fitlote.items[i]->qtestoque = std::get<double>(saldos[i][2]);
    fitlote.items[i]->qtentrada = std::get<double>(saldos[i][3]);
  }
  // A product with no entries up to the date has no rows to write, and its transaction then
  // amounts to the delete.
  if (!saldos.empty()) {
    db::ArrayWriter w(tr, kMoverLote);
    w.execute(saldos);
  }
  tr.commit();
}

}  // namespace orvane::stock
