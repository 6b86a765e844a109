#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::stock {

// The period rules every stock document passes, moves and documents alike: a
// date on or before the company's initial stock date ("Data Estoque Inicial")
// or on or before the end of its latest fiscal book moves no stock.
// `operacao` opens the fiscal book's refusal ("Operação de inserção da
// movimentação de estoque 12\r").
void VerificarPeriodoEstoque(core::Date data, const std::string& operacao);
// The first of them alone: "Só pode inserir, alterar ou excluir com data acima da Data Estoque Inicial (...)".
void VerificarDataEstoqueInicial(core::Date data);

// What a stock document that is not a stock move (a goods receipt, an
// invoice) does to
// its products, by the rules the moves follow in the database: each date that
// moves something passes the period rules; only products whose type keeps
// stock move; their quantity and available quantities move by the document's
// difference in one statement, their stock value with them, and their pending
// average-cost date comes down to the earliest date touched, so the pending
// recalculation replays them. The copy being written counts with +1, the copy
// it replaces with -1; a re-save that changes nothing moves nothing.
// The other writers of the products' balance columns (stock, available
// quantities, stock value), which the database refuses to anyone else
// (trigger produto_estoque; the moves and SaldoDocumentoEstoque go through
// the procedure estoque_produto):
// - the average-cost replays (the recalculation runs, the history from the
//   production book) mark their transaction before they write the balances
//   and the costs they work out (the costs they write mark nothing for a new
//   replay, and the database lets them write the stored costs of a booked
//   day). The mark is given only after VerificarRecalculoNoLivro for the
//   replay's first day `adti`, so no replay writes inside a fiscal book the
//   company or the user may not reach;
void EscritaDoRecalculo(platform::db::Transaction& tr, core::Date adti);
// The mark as a statement, for a replay that writes through a statement list;
// the same check first, naming the chosen products.
persistence::SqlCommand MarcaDoRecalculo(core::Date adti, const std::vector<std::string>& produtos = {});
// A replay from `adti` on a company that keeps fiscal books, when `adti` is on
// or before the last book's final date L: refused unless the company lets
// replays run inside a booked period (borecalculocustomedioslp1a) and the
// user holds the right borecalculoretroativo. The products chosen, when
// given, are named in the refusals (one product: its own text).
void VerificarRecalculoNoLivro(core::Date adti, const std::vector<std::string>& produtos = {});
// - the products' available quantities recomputed from their stock and the
//   quantities held for orders and shipping (0: every product of the company);
void AjustarDisponivel(platform::db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdproduto);
// - the quantities a product holds for sales orders and for shipping moved by
//   signed amounts, its available quantities with them.
void MoverCompromisso(platform::db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdproduto, double pedido,
                      double transporte);

// The one writer of a lot's balances (stock, received and issued quantities,
// which the database refuses to anyone else: trigger itlote_estoque), for
// every road that moves a lot: moves them by signed amounts through the
// procedure estoque_lote, in the caller's transaction. A dated move passes the
// period rules first (an empty date passes none: the lot rebuild); a lot that
// does not exist moves nothing. A receipt's entry is (q, q, 0), an exit
// (-q, 0, q), an entry move or a return (q, 0, -q).
void MoverLote(platform::db::Transaction& tr, std::int64_t cdempresa, std::int32_t cditlote, double estoque,
               double entrada, double saida, core::Date data);
// The statement MoverLote runs, with its parameters named e, l, q, n, s and d.
extern const char* const kMoverLote;

class SaldoDocumentoEstoque {
 public:
  void somar(std::int32_t cdproduto, core::Date data, double qt, core::Currency valor);
  // A change that moves no quantity nor value but that the average-cost
  // replay reads (a discount, a tax): the product is marked from that day.
  void marcar(std::int32_t cdproduto, core::Date data);
  // In the caller's transaction; refusals come before anything is written.
  void gravar(platform::db::Transaction& tr, std::int64_t cdempresa, const std::string& operacao) const;
  // The products whose stock the document moves.
  std::set<std::int32_t> produtos() const;
  bool vazio() const { return fvariacoes.empty(); }

 private:
  struct Variacao {
    double qt = 0;
    core::Currency valor;
    bool marca = false;
    bool move() const;
  };
  std::map<std::pair<std::int32_t, std::int64_t>, Variacao> fvariacoes;  // product, day
};

}  // namespace orvane::stock
