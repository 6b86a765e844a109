#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "finance/bank/accounts/orm/conta.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// A module of movement types, with the nature of its moves: "C" money in,
// "D" money out. 3 receivables, 4 payables, 5 and 6 a plain payment or deposit.
class TTpModulo : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpModulo)
 public:
  std::int32_t cdtpmodulo = 0;
  std::string nmtpmodulo;
  std::string cdnatureza;
};

// A movement type of a company. The codes 7 (cheque), 11 and 12 (the two sides
// of a transfer), 13 and 14 (customer and supplier advance), 200 and 201 (their
// reversals) are the system's own.
class TMovimentacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMovimentacao)
 public:
  std::int32_t cdmovimentacao = 0;
  std::int32_t cdtpmodulo = 0;
  std::string nmmovimentacao;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::int32_t cdconta = 0;
  std::string bohistorico;
  std::string boobservacao;
  std::string bodre;
  std::string boduplicatanossonumero;
  std::string nucntcontabil;  TTpModulo tpmodulo;  // owned, loaded on demand

  bool pagamentooudeposito() const { return cdtpmodulo == 5 || cdtpmodulo == 6; }
  // The title table whose settlements a move of this type carries.
  std::string tabelaTipo() const;
};

class TmovimentacaoList : public TListaFinanceira<TMovimentacao, &TMovimentacao::cdmovimentacao> {
 public:
  int Indice(std::int32_t acdmovimentacao) const { return indice(acdmovimentacao); }
  // The position, loading the type when absent; -1 with nothing added when it does not exist.
  int AdicionarSeNaoExistir(std::int32_t acdmovimentacao);
  TMovimentacao* AdicionarSeNaoExistirObjeto(std::int32_t acdmovimentacao);
  std::string nmmovimentacao(std::int32_t acdmovimentacao) const;
  std::string nomedocodigo(std::int32_t acdmovimentacao);
};

// The whole bank return file that produced a move. The file's bytes are kept
// in a binary column, written by TMovBancario::SalvarArquivoRetorno; the
// record maps only the key.
class TMovbancarioArquivoRetorno : public persistence::TPersistentObject {
  ORVANE_RECORD(TMovbancarioArquivoRetorno)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdmovbancario = 0;
  std::string arquivoretorno;
};

// A movement of money in an account: "D" money out (`vlpagamento`), "C" money
// in (`vldeposito`). `vlsaldo` is the account's running balance after the
// move. Moves are written only through the balance service (finance/balances).
class TMovBancario : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TMovBancario)
 public:
  std::int32_t cdmovbancario = 0;
  std::int32_t cdconta = 0;
  std::int32_t cdmovimentacao = 0;
  std::string cdnatureza;
  core::Date dtemissao;
  core::Currency vllancamento;
  core::Currency vlpagamento;
  core::Currency vldeposito;
  core::Currency vlsaldo;
  std::int32_t cdextrato = 0;
  std::string boconciliado;
  std::int32_t cdmovbancariodestino = 0;
  std::int32_t cdcontadestino = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::string numovbancario;
  std::string dshistorico;
  std::string dsnominal;
  std::string dsobservacao;
  std::string borateio;
  // Owned, loaded on demand, never persisted with the move.
  TbaixaList baixa;
  TConta conta;
  TMovimentacao movimentacao;
  TMovbancarioArquivoRetorno movbancarioarquivoretorno;

  // Stores the return file's text for this move at once.
  void SalvarArquivoRetorno(const std::string& arquivoText);
};

class TMovbancarioList : public TListaFinanceira<TMovBancario, &TMovBancario::cdmovbancario> {
 public:
  using TListaFinanceira::Ler;
  // One move per row of an open dataset, with a progress line per row. A
  // column that cannot be read is left empty and the row's other columns are
  // read all the same; the stored rows are not touched.
  bool Ler(platform::db::Dataset& ds);
  // The sum of `vllancamento` over the listed moves of a movement type.
  core::Currency ValorMovimentacacao(std::int32_t acdmovimentacao) const;
};

}  // namespace orvane::finance
