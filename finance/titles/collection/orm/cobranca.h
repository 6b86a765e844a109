#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "finance/titles/payables/orm/lista.h"
#include "persistence/orm/registro.h"

namespace orvane::finance {

// One receivable of a collection.
class TItCobranca : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItCobranca)
 public:
  std::int32_t cditcobranca = 0;
  std::int32_t cdcobranca = 0;
  std::int32_t cdduplicata = 0;
  std::string nuduplicata;
  std::string bocancelamento;  // "S": automatic debit, ask the bank to cancel
};

class TitcobrancaList : public TListaFinanceira<TItCobranca, &TItCobranca::cditcobranca> {
 public:
  // The rows whose field (a checked column name) holds the code, in code order.
  bool Ler(const std::string& afield, std::int64_t acodigo);
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
    return TListaFinanceira::Ler(sqlwhere, sqlorderby, boselect);
  }
  bool Ler(platform::db::Dataset& ds) { return TListaFinanceira::Ler(ds); }
  bool ExisteDuplicata(std::int32_t acdduplicata) const;
};

// A customer to take out of automatic debit.
class TItCobrancaExclusao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItCobrancaExclusao)
 public:
  std::int32_t cditcobrancaexclusao = 0;
  std::int32_t cdcobranca = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdtpitcobrancaexclusao = 0;
  std::string dsjustificativa;
};

// A change of a customer's identification at the company.
class TItCobrancaIdentificacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItCobrancaIdentificacao)
 public:
  std::int32_t cditcobrancaidentificacao = 0;
  std::int32_t cdtpitcobrancaidentificacao = 0;
  std::int32_t cdcobranca = 0;
  std::int64_t cdcliente = 0;
  std::string cdclienteantigo;  // empty: the row takes the customer out
};

// A customer to enrol in automatic debit.
class TItCobrancaAdesao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItCobrancaAdesao)
 public:
  std::int32_t cditcobrancaadesao = 0;
  std::int32_t cdcobranca = 0;
  std::int64_t cdcliente = 0;
};

// The rows of a collection, in code order.
template <class T, std::int32_t T::*Codigo>
class TListaDaCobranca : public TListaFinanceira<T, Codigo> {
 public:
  bool Ler(std::int32_t acdcobranca) {
    return this->LerSql("select * from " + T::Meta().table() + " where cdempresa=:e and cdcobranca=:c order by cd" +
                            T::Meta().table(),
                        {{"e", persistence::session().cdempresa()}, {"c", acdcobranca}});
  }
};
using TitcobrancaexclusaoList = TListaDaCobranca<TItCobrancaExclusao, &TItCobrancaExclusao::cditcobrancaexclusao>;
using TitcobrancaidentificacaoList =
    TListaDaCobranca<TItCobrancaIdentificacao, &TItCobrancaIdentificacao::cditcobrancaidentificacao>;
using TitcobrancaadesaoList = TListaDaCobranca<TItCobrancaAdesao, &TItCobrancaAdesao::cditcobrancaadesao>;

// A collection: one batch sent to the bank under one bank-slip setting, a
// CNAB remittance of slip titles (kind 1) or an automatic-debit file (kind 2).
class TCobranca : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCobranca)
 public:
  std::int32_t cdcobranca = 0;
  std::int32_t cdsetboleto = 0;
  std::int32_t cdtpremessa = 0;
  std::int32_t nuremessa = 0;
  core::Date dtemissao;

  // Owned, loaded by Ler, never persisted with the collection.
  TitcobrancaList itcobranca;
  TitcobrancaexclusaoList itcobrancaexclusao;
  TitcobrancaadesaoList itcobrancaadesao;
  TitcobrancaidentificacaoList itcobrancaIdentificacao;

  // The collection of the session company with its four lists; false when none.
  bool Ler(std::int32_t acdcobranca);
};

// The reasons of the automatic-debit rows (tables without company).
class TTpItCobrancaExclusao : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpItCobrancaExclusao)
 public:
  std::int32_t cdtpitcobrancaexclusao = 0;
  std::string nmtpitcobrancaexclusao;
};
class TTpItCobrancaIdentificacao : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpItCobrancaIdentificacao)
 public:
  std::int32_t cdtpitcobrancaidentificacao = 0;
  std::string nmtpitcobrancaidentificacao;
};

class TTpItCobrancaExclusaoList : public persistence::TRecordList<TTpItCobrancaExclusao> {
 public:
  // Every row of the table.
  bool LerTudo();
  // The reason's name; empty when the code is not listed.
  std::string nome(std::int32_t codigo) const;
};
class TtpitcobrancaidentificacaoList : public persistence::TRecordList<TTpItCobrancaIdentificacao> {
 public:
  bool LerTudo();
  std::string nome(std::int32_t codigo) const;
};

// A customer's account for automatic debit.
class TClienteDebitoAutomatico : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TClienteDebitoAutomatico)
 public:
  std::int32_t cdclientedebitoautomatico = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdbanco = 0;
  std::string nuagencia;
  std::string nuconta;

  // The customer's first debit account; false (and empty values) when none.
  bool LerDoCliente(std::int64_t acdcliente);
};

// A remittance file written for a collection; the file's text is kept in the
// blob `dsarquivo`, written apart (TModelCobrancaArquivo).
class TCobrancaArquivo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCobrancaArquivo)
 public:
  std::int32_t cdcobrancaarquivo = 0;
  std::int32_t cdcobranca = 0;
  std::int32_t nuremessa = 0;
  std::string filename;
};

}  // namespace orvane::finance
