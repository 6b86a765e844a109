#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::production {

// A material line of a production order: a component and the quantity the
// whole order takes of it.
class TItOrdProducaoMaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdProducaoMaterial)
 public:
  std::int32_t cditordproducaomaterial = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdtpequipamento = 0;
  double qtitem = 0;
  double qtpeca = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  std::string cddigitado;
  double qtconsumo = 0;
  double qtitem2 = 0;
  std::int32_t nusequencia = 0;
  double qtpesounitario = 0;
  std::string dsformula;
  std::string dsobservacao;
  // Values and recovery flags of a line copied from a quotation item.
  std::string dsposicao;
  core::Currency vlicms;
  core::Currency vlipi;
  core::Currency vlfrete;
  core::Currency vlfinal;
  core::Currency vlpis;
  core::Currency vlcofins;
  std::string borecuperaicms;
  std::string borecuperaipi;
  std::string borecuperapis;
  std::string borecuperacofins;
};

// A step of the order's routing: an equipment type with its preparation and
// operation hours. Status 1 waiting, 2 released, 3 in execution, 4 concluded.
class TItOrdProducaoRecurso : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdProducaoRecurso)
 public:
  std::int32_t cditordproducaorecurso = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdtpequipamento = 0;
  std::int32_t cdtpduracao = 0;
  std::int32_t cdstitordproducaorecurso = 0;
  std::int32_t cdtpduracaoliberacao = 0;
  double qtpreparacao = 0;
  double qtoperacao = 0;
  std::string dsobservacao;
  std::int32_t nusequencia = 0;
  // Hourly prices and totals of a step copied from a quotation item.
  core::Currency vlpreparacao;
  core::Currency vloperacao;
  core::Currency vltotalpreparacao;
  core::Currency vltotaloperacao;
  core::Currency vltotal;
};

// An outsourced service or other cost product of an order, with the days it
// adds to the lead time.
class TItOrdproducaoCusto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrdproducaoCusto)
 public:
  std::int32_t cditordproducaocusto = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdproduto = 0;
  core::Currency vltotal;
  std::string cddigitado;
  double qtitem = 0;
  core::Currency vlunitario;
  std::int32_t qtdias = 0;
  std::int32_t nusequencia = 0;
  std::string dsobservacao;
};

// One span of work appointed on an order.
class TApontamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TApontamento)
 public:
  std::int32_t cdapontamento = 0;
  std::int32_t cdtpapontamento = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cditordproducaorecurso = 0;
  core::Date dtemissao;
  double qtduracao = 0;
};

class TitordproducaomaterialList : public stock::TListaEstoque<TItOrdProducaoMaterial> {
 public:
  // Appends to `sql` the issue from stock, on `data`, of what each line has
  // not consumed yet: one exit move of the order (type 1, naming the first
  // line) with an item per line, each line's `qtconsumo` raised by its item
  // (relative update). A line whose product has no stock is told ("Produto …
  // está com o estoque zerado.") and skipped. False (nothing appended) for an
  // empty list or when no line has anything to issue. Refuses a date the
  // stock period does not accept.
  bool gerarBaixaEstoque(persistence::TCmdSQLList& sql, core::Date data);
  // Appends to `sql` the deletion of the issue moves of the lines (the move
  // naming each line, with its items, which give their consumption back).
  void EstornarBaixaEstoque(persistence::TCmdSQLList& sql);
};
class TitordproducaorecursoList : public stock::TListaEstoque<TItOrdProducaoRecurso> {
 public:
  // Preparation plus operation hours of every step.
  double getQthoraorcada() const;
};
class TitordproducaocustoList : public stock::TListaEstoque<TItOrdproducaoCusto> {
 public:
  // The largest lead time of the cost lines; 0 without lines.
  std::int32_t qtdiasMaximo() const;
};
class TApontamentoList : public stock::TListaEstoque<TApontamento> {};

// A production order: a quantity of one product to be made, with its material,
// resource and cost lines (loaded on demand, not columns).
class TOrdProducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrdProducao)
 public:
  std::int32_t cdordproducao = 0;
  std::int32_t cditpedido = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdstordproducao = 0;
  std::int32_t cdtpordproducao = 0;
  core::Date dtemissao;
  double qthoraorcada = 0;
  double qtitem = 0;
  std::int32_t nudiascusto = 0;
  std::string cddigitado;
  double qtproducao = 0;
  double qtfaturado = 0;  // the quantity the invoices have billed
  core::Date dtentrega;
  // From the sales-order item it was made for.
  std::string bodtinicio;
  std::int32_t qtdiascliente = 0;
  core::Date dtprventrega;
  std::string dsdesenho;
  double qtpeca = 0;
  double qtpeso = 0;
  std::string dsformula;
  std::int32_t cdtpgradevalor = 0;
  double qtquociente = 0;
  std::int32_t cdfuncionario = 0;
  std::int64_t cdtransportadora = 0;

  TitordproducaomaterialList ItOrdProducaoMaterial;
  TitordproducaorecursoList ItOrdProducaoRecurso;
  TitordproducaocustoList ItOrdProducaoCusto;
  TApontamentoList Apontamento;

  // The invoiced status from `qtfaturado`: 7 when nothing is invoiced, 10
  // when less than `qtitem` (a negative quantity included), 8 from `qtitem`
  // on. 7 and 10 clear `dtentrega`; 8 sets it to `dtfaturamento` unless
  // `manterDtentrega` (the company keeps the delivery date on invoicing).
  void ConfigurarStatusFaturado(core::Date dtfaturamento, bool manterDtentrega = false);
};

class TordproducaoList : public stock::TListaEstoque<TOrdProducao> {};

// The order type: who answers for its orders, whether a quotation's
// quantities are taken as they are ("caldeiraria"), and what entering a
// status does (an e-mail, the finished product's stock entry).
class TTpOrdproducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpOrdproducao)
 public:
  std::int32_t cdtpordproducao = 0;
  std::string nmtpordproducao;
  std::int32_t cdfuncionarioresponsavel = 0;
  std::string bocaldeiraria;
  std::string bobaixaestoquefaturado;  // the materials leave stock when the order is invoiced
  // An order entering this status sends the e-mail event below (both set).
  std::int32_t cdstordproducaoeventoemail = 0;
  std::int32_t cdeventoemailstordproducao = 0;
  // An order entering this status brings its finished product into stock.
  std::int32_t cdstordproducaogerarestoque = 0;
};

// An order status, one set for all companies: `bonovo` marks the status a new
// order takes; the other flags let an order in it be named on a document of
// that kind (outgoing invoice, goods receipt, purchase order, requisition,
// material order, purchase request, chemical heat).
class TStOrdproducao : public persistence::TPersistentObject {
  ORVANE_RECORD(TStOrdproducao)
 public:
  std::int32_t cdstordproducao = 0;
  std::string nmstordproducao;
  std::string bonovo;
  std::string bosaida;
  std::string boentrada;
  std::string boordcompra;
  std::string borequisicao;
  std::string bopedidomaterial;
  std::string bosolicitacao;
  std::string bocorridaquimica;
  std::string boalterarparasaida;  // invoicing may move an order out of this status
};

// One status an order entered.
class THstordproducao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(THstordproducao)
 public:
  std::int32_t cdhstordproducao = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdstordproducao = 0;
  std::string dsjustificativa;
};

// Registers the production records (app::registerAllRecords).
void registerProductionRecords();

}  // namespace orvane::production
