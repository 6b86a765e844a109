#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// A stock move type of a company: every item of a move of the type enters
// ("E") or leaves ("S") the stock. Codes 1 (exit) and 2 (entry) are used by
// the moves written by code; the by-product types are found by name.
class TTpMovto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpMovto)
 public:
  std::int32_t cdtpmovto = 0;
  std::string nmtpmovto;
  std::string tpmovto;
  std::string bovalor;
  std::string bovlvenda;
  std::string bolote;

  // "S" for "E", "E" for "S", empty for anything else.
  std::string tpmovtoContrario() const;
  // The opposite letter and the letter of the company's type of that code;
  // empty when there is no such type.
  static std::string tpmovtoAocontrario(std::int32_t acdtpmovto);
  static std::string tpmovtoNormal(std::int32_t acdtpmovto);
};

// One product line of a stock move; the quantity is positive, the move's type
// gives the direction. The database keeps the product's stock in step with it.
class TItmovto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItmovto)
 public:
  std::int32_t cditmovto = 0;
  std::int32_t cditordproducaomaterial = 0;
  std::int32_t cdmovto = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cditlote = 0;
  double qtitem = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  std::string cddigitado;
  core::Currency vlsaldovalor;
  std::string dsobservacao;
  double qtitem2 = 0;
  std::string nucntcusto;
  std::string nuplconta;
  std::string nulote;
  core::Currency vlcustomedio;

  // With a cost centre and a level code, the level code is first taken from
  // the cost centre as it stands now; then the stamped INSERT (run unless
  // `boscript`).
  std::string Insert(bool boscript = false);
  // Appends to `sql` the reversal of a linked production material line's
  // consumption (through the production services, when installed) and the
  // item's DELETE; runs the whole list unless `boscript`. The list's text.
  std::string Delete(persistence::TCmdSQLList& sql, bool boscript);
  // The same statements in a list of their own.
  std::string Delete(bool boscript = false);
};

class TitmovtoList : public TListaEstoque<TItmovto> {
 public:
  bool ExisteItordproducaoMaterial() const;
  // The stamped INSERT of every item, bound.
  void sqlInsert(persistence::TCmdSQLList& sql);
  // The statements of every item's Delete.
  void sqlDelete(persistence::TCmdSQLList& sql);
  // The sum of qtitem for "qtitem"; 0 for any other field.
  double Sum(const std::string& nmfield) const;
};

// A stock move: its type says whether its items enter or leave the stock.
// Writing, changing or deleting one is refused on or before the company's
// initial stock date and on or before the end of its latest fiscal book.
class TMovto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMovto)
 public:
  TTpMovto tpmovto;
  TitmovtoList ItMovto;

  std::int32_t cdmovto = 0;
  std::int32_t cdtpmovto = 0;
  std::int32_t cditrequisicao = 0;
  std::int32_t cditsaida = 0;
  std::int32_t cditentrada = 0;
  std::int32_t cditordserv = 0;
  std::int32_t cditmovtobaixa = 0;
  std::int32_t cditlocacaoacessorio = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cditordproducaorecurso = 0;
  std::int32_t cditordproducaomaterial = 0;
  std::int32_t cditordproducao = 0;
  std::int32_t cdapontamento = 0;
  core::Date dtemissao;

  // Appends to `sql`, running nothing, what deletes the move with its items
  // and undoes their effects: the produced quantity of a production order's
  // output (through the production services, when installed), the consumed
  // quantity of material lines, the balances of the items' lots (each lot
  // moved by the difference, so several items of one lot count each), the
  // items and the move.
  void excluir(persistence::TCmdSQLList& sql);

  // "Só pode inserir, alterar ou excluir com data acima da Data Estoque Inicial (...)".
  void VerificarEmpresaDtCustomedio() const;
  // The initial stock date first, then the end of the latest fiscal book.
  void VerificarSepodeInserir() const;
  void VerificarSepodeEditar() const;
  void VerificarSepodeExcluir() const;
  void VerificarLivroFiscal() const;

 private:
  void verificar(const std::string& operacao) const;
};

class TmovtoList : public TListaEstoque<TMovto> {
 public:
  int indice(std::int32_t acdmovto) const { return indiceDe(&TMovto::cdmovto, acdmovto); }
  // The position of the move with the code, loaded and appended when missing.
  int AdicionarSeNaoExistir(std::int32_t value);
  // Deletes every move of the list in one transaction (no period checks).
  void Excluir();
};

class TtpmovtoList : public TListaEstoque<TTpMovto> {
 public:
  int indice(std::int32_t value) const { return indiceDe(&TTpMovto::cdtpmovto, value); }
  // The type of that code, loaded and appended when missing.
  TTpMovto& AdicionarSeNaoExistir(std::int32_t value);
};

}  // namespace orvane::stock
