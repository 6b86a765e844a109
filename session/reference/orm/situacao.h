#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::masterdata {

// An IPI tax situation code.
class TStIPI : public persistence::TPersistentObject {
  ORVANE_RECORD(TStIPI)
 public:
  std::string nuStIPI;
  std::string nmStIPI;
  std::string tpentsai;
  std::string boaliquota;
};

// A PIS tax situation code; `vlbase` is a working amount callers accumulate.
class TStPis : public persistence::TPersistentObject {
  ORVANE_RECORD(TStPis)
 public:
  std::string nustpis;
  std::string nmstpis;
  std::string tpentsai;
  std::string boaliquota;
  std::string cdind_oper;
  std::string borecupera;
  std::string bospedpiscofins;
  core::Currency vlbase;

  // True exactly for "04", "06", "07", "08" and "09".
  static bool situacao_tributaria_eh_isenta(const std::string& nust);
};

class TStCofins : public persistence::TPersistentObject {
  ORVANE_RECORD(TStCofins)
 public:
  std::string nuStCofins;
  std::string nmStCofins;
  std::string tpentsai;
  std::string boaliquota;
  std::string cdind_oper;
  std::string borecupera;
  std::string bospedpiscofins;
  core::Currency vlbase;

  static bool situacao_tributaria_eh_isenta(const std::string& nust);
};

class TModbcicms : public persistence::TPersistentObject {
  ORVANE_RECORD(TModbcicms)
 public:
  std::int32_t cdmodbcicms = 0;
  std::string nmmodbcicms;
  std::int32_t numodbcicms = 0;
};

class TModbcsticms : public persistence::TPersistentObject {
  ORVANE_RECORD(TModbcsticms)
 public:
  std::int32_t cdmodbcsticms = 0;
  std::string nmmodbcsticms;
  std::int32_t numodbcsticms = 0;
};

// The origin of goods.
class TOrigem : public persistence::TPersistentObject {
  ORVANE_RECORD(TOrigem)
 public:
  std::string cdorigem;
  std::string nmorigem;
  std::string bonacional;
};

// The IPI situations. Ler takes a WHERE text (or a join) and shows a progress
// window while it reads.
class TstipiList : public persistence::TRecordList<TStIPI> {
 public:
  bool Ler(const std::string& sqlwhere);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
  int indice(const std::string& nustipi) const;
  bool Existe(const std::string& nustipi) const;
  bool boaliquota(const std::string& codigo) const;
  std::string tpentsai(const std::string& codigo) const;
};

class TstpisList : public persistence::TRecordList<TStPis> {
 public:
  bool Ler(const std::string& sqlwhere);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
  // The last entry with the code.
  int indice(const std::string& codigo) const;
  bool Existe(const std::string& codigo) const;
  bool boaliquota(const std::string& codigo) const;
  bool borecupera(const std::string& codigo) const;
  std::string tpentsai(const std::string& codigo) const;
  std::string nustseexistir(const std::string& codigo) const;
  bool bospedpiscofins(const std::string& anustpis) const;
};

class TstcofinsList : public persistence::TRecordList<TStCofins> {
 public:
  bool Ler(const std::string& sqlwhere);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
  int indice(const std::string& codigo) const;
  bool Existe(const std::string& codigo) const;
  bool boaliquota(const std::string& codigo) const;
  bool borecupera(const std::string& codigo) const;
  std::string tpentsai(const std::string& codigo) const;
  std::string nustseexistir(const std::string& codigo) const;
  std::string Ind_oper(const std::string& nustcofins) const;
};

class TmodbcicmsList : public persistence::TRecordList<TModbcicms> {
 public:
  // The layout number of the modality; -1 when absent.
  std::int32_t numodbcicms(std::int32_t acodigo) const;
};

class TmodbcsticmsList : public persistence::TRecordList<TModbcsticms> {
 public:
  std::int32_t numodbcsticms(std::int32_t acodigo) const;
};

// The origins; Ler appends the caller's text to "SELECT origem.* FROM origem "
// unchanged (the caller writes its own WHERE).
class TorigemList : public persistence::TRecordList<TOrigem> {
 public:
  bool Ler(const std::string& sqlwhere);
  int indice(const std::string& cdorigem) const;
  bool bonacional(const std::string& cdorigem) const;
};

// The SELECT a situation list runs for a WHERE text: "SELECT T.* FROM T", a blank,
// and the text, "where " put before it unless it is a join; upper-cased.
std::string sqlSituacao(const std::string& tabela, const std::string& sqlwhere);

}  // namespace orvane::masterdata
