#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::sales {

// The rows that price a quotation item, each keyed to the item by
// `cditorcamento`. Quantities and values are per unit of the item's markup
// multiplier (one piece, or the item's quantity).

// Machine or equipment hours for preparation and operation.
class TItorcamentoRecurso : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItorcamentoRecurso)
 public:
  std::int32_t cditorcamentorecurso = 0;
  std::int32_t cditorcamento = 0;
  std::int32_t cdtpequipamento = 0;
  std::int32_t cdtpduracao = 0;
  double qtpreparacao = 0;
  double qtoperacao = 0;
  core::Currency vlpreparacao;
  core::Currency vloperacao;
  core::Currency vltotaloperacao;
  core::Currency vltotalpreparacao;
  core::Currency vltotal;
  std::string dsobservacao;
  std::int32_t nusequencia = 0;

  // A new price: sets it and the matching total (price × hours); false when
  // the price is the one held.
  bool AtualizarPreparacao(core::Currency preco);
  bool AtualizarOperacao(core::Currency preco);
};

// A material with its taxes and the part of them the company recovers.
class titorcamentomaterial : public persistence::TRegistroOrvane {
  ORVANE_RECORD(titorcamentomaterial)
 public:
  std::int32_t cditorcamentomaterial = 0;
  std::int32_t cditorcamento = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdmaterial = 0;
  std::int32_t cdforma = 0;
  double qtitem = 0;
  double qtpesounitario = 0;
  double qtpeca = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  std::string cddigitado;
  std::string dsposicao;
  double alicms = 0;
  double alipi = 0;
  std::string borecuperaicms;
  std::string borecuperaipi;
  core::Currency vlicms;
  core::Currency vlipi;
  core::Currency vlfrete;
  core::Currency vlfinal;
  double alpis = 0;
  double alcofins = 0;
  core::Currency vlpis;
  core::Currency vlcofins;
  std::string borecuperapis;
  std::string borecuperacofins;
  std::string dsformula;
  double nufator = 0;
  std::string dsobservacao;
  core::Currency vlunitario1;
  core::Currency vlunitario2;
  core::Currency vltotal1;
  core::Currency vltotal2;
  std::string nuncm;
  core::Currency vldiferencial;
  core::Currency vlultimacompra;
  core::Date dtultimacompra;
  std::int32_t nusequencia = 0;

  // The cost that enters the markup for the regime (4 recovers PIS and
  // COFINS); sets the PIS and COFINS recovery flags to match the regime.
  core::Currency ObterValorFinal(std::int32_t cdtpregime);
  void Calcular(std::int32_t cdtpregime) { vlfinal = ObterValorFinal(cdtpregime); }
  // The taxes from the rates, then the final value (times `nufator` when above 0).
  void setvalorfinal(std::int32_t cdtpregime);
};

// Another cost: a product taken as a cost of the item.
class titorcamentocusto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(titorcamentocusto)
 public:
  std::int32_t cditorcamentocusto = 0;
  std::int32_t cditorcamento = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdunidade = 0;
  core::Currency vltotal;
  std::string cddigitado;
  double qtitem = 0;
  core::Currency vlunitario;
  double nufator = 0;
  core::Currency vlfinal;
  std::string dsobservacao;
  std::int32_t nusequencia = 0;
  std::int32_t qtdias = 0;
};

class TItOrcamentoDesenho : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItOrcamentoDesenho)
 public:
  std::int32_t cditorcamentodesenho = 0;
  std::int32_t cditorcamento = 0;
  std::string dsdesenho;
  std::string dsdesenhoposicao;
  std::string dsdesenhorevisao;
  std::int32_t nurevisao = 0;
  double qtpeso = 0;
};

// A file attached to the item; the file is kept in the company's item-file
// folder under the row's code and the extension of `filename`.
class TItorcamentoArquivo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItorcamentoArquivo)
 public:
  std::int32_t cditorcamentoarquivo = 0;
  std::int32_t cditorcamento = 0;
  std::string dsarquivo;
  std::string dsobservacao;
  std::string filename;
};

class TItorcamentoFrete : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItorcamentoFrete)
 public:
  std::int32_t cditorcamentofrete = 0;
  std::int32_t cditorcamento = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdproduto = 0;
  core::Currency vltotal;
  std::string cddigitado;
  double qtitem = 0;
  core::Currency vlunitario;
  std::string dsobservacao;
  std::int32_t nusequencia = 0;
  std::string dshistorico;
};

// The lists: `Ler(codigo, "cditorcamento")` reads one item's rows of the
// logged-in company; every load empties the list first.
template <class T>
class TListaItorcamento : public stock::TListaEstoque<T> {
 public:
  using stock::TListaEstoque<T>::Ler;
  // The item's rows in their order.
  bool LerItem(std::int32_t cditorcamento) { return this->Ler(cditorcamento, "cditorcamento"); }
};

class TitorcamentorecursoList : public TListaItorcamento<TItorcamentoRecurso> {
 public:
  // Every row takes the current preparation and operation prices of its
  // equipment type (each type read once); a row whose price changed is saved.
  // With `alterados` the changed rows are collected there instead of saved.
  void AtualizarPreco(std::vector<TItorcamentoRecurso*>* alterados = nullptr);
  // Appends a copy of every row of `origem` for the item `destino`, with new
  // codes, and adds its INSERT to the script.
  void Copiar(std::int32_t origem, std::int32_t destino, persistence::TCmdSQLList& script);
  double qtoperacao() const;
  double qtpreparacao() const;
  core::Currency vltotaloperacao() const;
  core::Currency vltotalpreparacao() const;
};

class TitorcamentomaterialList : public TListaItorcamento<titorcamentomaterial> {
 public:
  void Copiar(std::int32_t origem, std::int32_t destino, persistence::TCmdSQLList& script);
  // vltotal + vlfrete + vlipi + vldiferencial of every row.
  core::Currency Vlbruto() const;
  core::Currency vldiferencial() const;
  core::Currency vlfinal() const;
  core::Currency vlfrete() const;
  core::Currency vlipi() const;
  core::Currency vltotal() const;
};

class TitorcamentocustoList : public TListaItorcamento<titorcamentocusto> {
 public:
  void Copiar(std::int32_t origem, std::int32_t destino, persistence::TCmdSQLList& script);
  core::Currency VlTotal() const;
};

class TitorcamentodesenhoList : public TListaItorcamento<TItOrcamentoDesenho> {
 public:
  double qtpeso() const;
};

class TitorcamentoarquivoList : public TListaItorcamento<TItorcamentoArquivo> {};

class TitorcamentofreteList : public TListaItorcamento<TItorcamentoFrete> {
 public:
  void Copiar(std::int32_t origem, std::int32_t destino, persistence::TCmdSQLList& script);
  core::Currency VlTotal() const;
};

}  // namespace orvane::sales
