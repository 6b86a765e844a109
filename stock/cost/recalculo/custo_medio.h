#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::core {
class Progress;
}

namespace orvane::stock {

// The running values of a product: quantity N, stock value V and average cost C.
struct SaldoCusto {
  double qtestoque = 0;
  core::Currency vlsaldovalor;
  core::Currency vlcustomedio;
};

// What a rule writes back on a receipt or invoice item.
struct ValorItem {
  core::Currency vlcustomedio;
  core::Currency vlsaldovalor;
};

// What a rule writes back on a move item (`atualizar` false: nothing).
struct ValorItemMovto {
  bool atualizar = false;
  core::Currency vlunitario;
  core::Currency vltotal;
  core::Currency vlcustomedio;
  core::Currency vlsaldovalor;
};

// The average-cost rules, one per kind of stock document, as functions of the
// running values; n is the item's quantity. A money product or quotient is
// rounded to four decimals, ties to even; an average is taken only while N > 0.
namespace regra {
// 1, goods receipt: the full real cost enters, even when it brings a negative
// stock back above zero.
ValorItem compra(SaldoCusto& s, double n, core::Currency vlcustoreal);
// 2, invoice of the entry kind: at the average cost unless the invoice is an
// import or its CFOP carries cost (`custoDaNota`); then its real cost, of
// which a negative stock keeps only the part of the quantity left above zero
// (an item of quantity 0 brings no value).
ValorItem notaEntrada(SaldoCusto& s, double n, core::Currency vlcustoreal, bool custoDaNota);
// 3, invoice of the exit kind: out at the average cost; at or below zero value
// and cost become 0.
ValorItem notaSaida(SaldoCusto& s, double n);
// 4, entry move: at the average cost when the type says so (`bovalor`),
// otherwise with its own value, of which a negative stock keeps only the part
// of the quantity left above zero. `w` receives the value the item brought.
ValorItemMovto movtoEntrada(SaldoCusto& s, double n, core::Currency vlunitario, core::Currency vltotal,
                            bool bovalor, core::Currency& w);
// 4, finished-product rule: the output of a production order valued at `m`,
// the materials its exit moves consumed; an item of quantity 0 has unit value 0.
void movtoEntradaProducao(SaldoCusto& s, ValorItemMovto& item, double n, core::Currency w, core::Currency m);
// 5, exit move: at the average cost when the type says so (the item is then
// written), otherwise its own value leaves; at or below zero the value is 0
// and the cost stays.
ValorItemMovto movtoSaida(SaldoCusto& s, double n, core::Currency vltotal, bool bovalor);
}  // namespace regra

// A row of the negative-stock report: an exit move that left the product's
// running quantity below zero.
class TRecErro {
 public:
  std::int32_t cdmovto = 0;
  std::int32_t cdproduto = 0;
  double qtestoque = 0;
  core::Date dtemissao;
  double qtitem = 0;
  std::string nmproduto;

  // The report line: code, name, running quantity, move, date, item quantity.
  std::string GerarString() const;
};

// The report of the rows, by product, highest first: the lines, then the
// product codes once each; empty without rows.
std::string RelatorioRecErro(std::vector<TRecErro> linhas);

// A product filter of a run: a condition on the tables `produto` and
// `tpproduto` with its bound values; empty for every product.
struct FiltroProduto {
  std::string sql;
  platform::db::Params params;
};

// The average-cost engine: replays, day by day and per product, every
// document that moved stock in a period (goods receipts, invoices of both
// kinds, entry and exit moves), starting from each product's last history
// row before it; writes the running values back onto the items it replayed,
// keeps one history row per product and day and leaves the final values on
// the products, all in the transaction of the run. The runs choose the
// products, the filter and the order of the day's documents.
class TCustoMedio {
 public:
  virtual ~TCustoMedio();

  // The kinds of documents, each read by one stream.
  enum Fluxo { Compra, NotaSaida, NotaEntrada, MovtoEntrada, MovtoSaida };

 protected:
  // How a run differs: its progress texts and the day's order of the streams.
  struct Roteiro {
    std::string prefixo;                   // before every step text
    std::array<std::string, 5> abertura;   // the table names of the streams, by Fluxo
    std::array<Fluxo, 5> ordem;            // the day's replay order
    std::string legendaDia;                // before the date on the day's progress line
  };

  TCustoMedio();

 public:
  // The SELECT of the products to replay: every product that is not auxiliary
  // and passes the filter (cdproduto, nmproduto, the values of its last history
  // row before :dti, bocustomediomateriaprima), with :cdempresa and :dti.
  std::string makesqlProduto() const;
  // The history the run rewrites: from :dti on, of the products it replays.
  std::string sqlExcluirHistorico() const;
  // The five streams, with :cdempresa, :dti, :dtf and the filter's values.
  std::string makesqlentrada() const;
  std::string makesqlsaidaSaida() const;
  std::string makesqlsaidaEntrada() const;
  std::string makesqlmovtoEntrada() const;
  std::string makesqlmovtoSaida() const;

 protected:
  // Replays the period and writes everything in one transaction; the
  // negative-stock report is shown after the commit. The products' rows are
  // locked (in code order) before anything is read: another workstation's
  // replay of the same products waits for this one, and no document moving
  // their stock commits between the reading of their moves and the writing of
  // the balances they sum to. A lock conflict runs the whole replay again.
  void Recalcular(const Roteiro& roteiro);

  bool fbocustomediomateriaprima = false;
  core::Date fdti;
  core::Date fdtf;
  FiltroProduto ffiltro;

 private:
  struct Produto {
    std::int32_t cdproduto = 0;
    std::string nmproduto;
    bool bocustomediomateriaprima = false;
    SaldoCusto saldo;
  };
  struct Historico {
    std::int32_t cdproduto = 0;
    core::Date dthistorico;
    SaldoCusto saldo;
  };
  struct ItemValor {
    std::int32_t codigo = 0;
    ValorItem valor;
  };
  struct ItemMovtoValor {
    std::int32_t cditmovto = 0;
    ValorItemMovto valor;
  };
  class Stream;

  void RecalcularUmaVez(const Roteiro& roteiro);
  void TravarProdutos(platform::db::Transaction& tr);
  void LerProduto(platform::db::Transaction& tr);
  void ExcluirHistorico(platform::db::Transaction& tr);
  void replay(Stream& fluxo, core::Date dia);
  void aplicar(Stream& fluxo, Produto& produto);
  core::Currency materiaisConsumidos(std::int32_t cdordproducao);
  void AtualizarHCustoMedio(std::int32_t acdproduto, core::Date adtemissao, const SaldoCusto& saldo);
  void AtualizarDados(platform::db::Transaction& tr, core::Progress& progresso);
  void AtualizarProdutos(platform::db::Transaction& tr);
  void ExibirTexto();

  std::vector<Produto> fp;
  std::unordered_map<std::int32_t, std::size_t> fpIndice;
  std::vector<Historico> fh;
  std::unordered_map<std::int64_t, std::size_t> fhIndice;
  std::vector<ItemValor> fitentrada;
  std::vector<ItemValor> fitsaida;
  std::vector<ItemMovtoValor> fitmovto;
  std::vector<TRecErro> frecerro;
  std::unique_ptr<platform::db::Statement> fmateriais;
};

}  // namespace orvane::stock
