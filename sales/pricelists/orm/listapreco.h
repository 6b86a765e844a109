#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::sales {

// A price line: the sale price of a product in a list, an optional
// promotional price for a period, a quantity band (either bound 0 or less:
// every quantity), the limits of discount and surcharge a salesperson may
// grant and the discount applied automatically.
class TItListapreco : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItListapreco)
 public:
  std::int32_t cditlistapreco = 0;
  std::int32_t cdlistapreco = 0;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  core::Currency vlvenda;
  double prdescontomaximo = 0;
  double prdescontoautomatico = 0;
  core::Currency vlpromocional;
  core::Date dtiniciopromocao;
  core::Date dtfimpromocao;
  core::Date dtlancamentoate;
  core::Currency vlipi;
  core::Currency vlprecotravado;
  double pracrescimo = 0;
  double qtembalagem = 0;
  double qtiteminicial = 0;
  double qtitemfinal = 0;
  std::string bovendafracionada;

  bool semFaixa() const { return qtiteminicial <= 0 || qtitemfinal <= 0; }
  bool contem(double qtitem) const { return semFaixa() || (qtiteminicial <= qtitem && qtitem <= qtitemfinal); }
};

class TitlistaprecoList : public stock::TListaEstoque<TItListapreco> {
 public:
  // The price of the product at the quantity and date: the first line of the
  // product whose band holds the quantity, its promotional price within the
  // promotion's days (both included), else its sale price; 0 without a line.
  core::Currency vlvendaEvlpromocional(std::int32_t cdproduto, core::Date data, double qtitem) const;
  // The automatic discount rate of the line chosen the same way; 0 without one.
  double prdescontoAutomatico(std::int32_t cdproduto, core::Date data, double qtitem) const;
  // The first positive limit of the product's lines below the rate; 0 when none.
  double CheckDescontoMaximo(std::int32_t cdproduto, double prdesconto) const;
  double CheckAcrescimoMaximo(std::int32_t cdproduto, double pracrescimo) const;

 private:
  const TItListapreco* linha(std::int32_t cdproduto, double qtitem) const;
};

class TStListaPreco : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStListaPreco)
 public:
  std::int32_t cdstlistapreco = 0;
  std::string nmstlistapreco;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
};

// A price list of the company; `dscondpagto` holds the codes of the payment
// terms allowed with it, kept from its payment-terms rows.
class TListaPreco : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TListaPreco)
 public:
  std::int32_t cdlistapreco = 0;
  std::int32_t cdstlistapreco = 0;
  std::string nmlistapreco;
  core::Currency vlminimo;
  std::string bofreteembutido;
  std::string boprecocomimpostos;
  std::string dscondpagto;
  std::string bolimpardescontoautomatico;

  TitlistaprecoList itlistapreco;
};

class TListaPrecoCondpagto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TListaPrecoCondpagto)
 public:
  std::int32_t cdlistaprecocondpagto = 0;
  std::int32_t cdlistapreco = 0;
  std::int32_t cdcondpagto = 0;
};

class TlistaprecocondpagtoList : public stock::TListaEstoque<TListaPrecoCondpagto> {
 public:
  // The payment-terms codes joined by "," in list order.
  std::string dscondpagto() const;
  // True for an empty list (no restriction) or when a row has the code.
  bool Existecondpagto(std::int32_t cdcondpagto) const;
};

}  // namespace orvane::sales
