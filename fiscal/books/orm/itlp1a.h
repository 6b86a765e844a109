#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"

namespace orvane::fiscal {

// Tax kinds of the fiscal book.
enum TpImposto : std::int32_t { ImpostoICMS = 1, ImpostoIPI = 2, ImpostoPIS = 3, ImpostoCOFINS = 4 };

// One row of a fiscal book: one document, CFOP and tax kind with its accounting
// value and the credited (or debited), exempt and other parts. Marker rows of
// voided, cancelled and denied documents carry only the status text.
class TItLp1a : public persistence::TPersistentObject {
  ORVANE_RECORD(TItLp1a)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cditlp1a = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdsaida = 0;
  std::int32_t cdcfop = 0;
  std::int32_t cdtpimposto = 0;
  std::int32_t cdentrada = 0;
  std::int32_t cduf = 0;
  std::int32_t cdtpop1a = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdcte = 0;
  std::string tpsaient;
  core::Date dtentrada;
  std::string nmespecie;
  std::string nuserie;
  std::int64_t nudocumento = 0;
  std::string nuemitente;
  core::Date dtemissao;
  core::Currency vlcontabil;
  core::Currency vlbase;
  core::Currency vlimposto;
  core::Currency vlisentas;
  core::Currency vloutras;
  std::string dsobservacao;
  core::Currency vlbaseicmssubtrib;
  double alicmssubtrib = 0;
  core::Currency vlicmssubtrib;
};

class Titlp1aList : public persistence::TRecordList<TItLp1a> {};

// The book's assessment of one tax kind and CFOP (both directions add to it).
class TItApuracao : public persistence::TPersistentObject {
  ORVANE_RECORD(TItApuracao)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cditapuracao = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdtpimposto = 0;
  std::int32_t cdcfop = 0;
  core::Currency vlcontabil;
  core::Currency vlbase;
  core::Currency vlimposto;
  core::Currency vlisentas;
  core::Currency vloutras;
  std::string tpsaient;
  core::Currency vloutroscreditos;  // not a column
  core::Currency vloutrosdebitos;   // not a column
};

// Which CFOPs count for the CIAP coefficient (columns of the CFOP table).
struct CfopCiapi {
  std::function<bool(std::int32_t)> bosaidaciapi;
  std::function<bool(std::int32_t)> botributadaciapi;
};

class TitapuracaoList : public persistence::TRecordList<TItApuracao> {
 public:
  int indicetpimpostocfop(std::int32_t acdtpimposto, std::int32_t acdcfop) const;
  // Adds the item to the row of its tax kind and CFOP, appending the row (code
  // from the counter, which then moves on) when there is none.
  void Adicionaritapuracao(const TItLp1a& itlp1a, std::int32_t& acditapuracao);
  // ICMS exits whose CFOP counts as an exit for CIAP: accounting values.
  core::Currency vlcontabilSicms(const CfopCiapi& cfop) const;
  // ICMS exits whose CFOP is taxed for CIAP: bases, plus the accounting value of exports.
  core::Currency vlbaseSicmsCIAPI(const CfopCiapi& cfop) const;
  core::Currency vlbaseSicms() const;
};

// The book's assessment of one tax kind and CFOP group (1000, 2000, 3000 entries;
// 5000, 6000, 7000 exits).
class TItApuf : public persistence::TPersistentObject {
  ORVANE_RECORD(TItApuf)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cditapuf = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdtpimposto = 0;
  std::int32_t cdcfop = 0;
  std::string tpsaient;
  core::Currency vlcontabil;
  core::Currency vlbase;
  core::Currency vlimposto;
  core::Currency vlisentas;
  core::Currency vloutras;
};

class TitapufList : public persistence::TRecordList<TItApuf> {
 public:
  // The first row of the tax kind whose CFOP starts with the same digit; -1 when none.
  int indicetpimpostocfop(std::int32_t acdtpimposto, std::int32_t acdcfop) const;
  // Adds the item to its group row; a CFOP without one is shown and refused.
  void Adicionaritapuf(const TItLp1a& itlp1a);
  core::Currency vlimposto(const std::string& tpsaient, std::int32_t cdtpimposto) const;
  core::Currency vlimpostoEicms() const { return vlimposto("E", ImpostoICMS); }
  core::Currency vlimpostoEipi() const { return vlimposto("E", ImpostoIPI); }
  core::Currency vlimpostoEpis() const { return vlimposto("E", ImpostoPIS); }
  core::Currency vlimpostoEcofins() const { return vlimposto("E", ImpostoCOFINS); }
  core::Currency vlimpostoSicms() const { return vlimposto("S", ImpostoICMS); }
  core::Currency vlimpostoSipi() const { return vlimposto("S", ImpostoIPI); }
  core::Currency vlimpostoSpis() const { return vlimposto("S", ImpostoPIS); }
  core::Currency vlimpostoScofins() const { return vlimposto("S", ImpostoCOFINS); }
};

// The book's assessment of one state, direction and tax kind: a document's
// rows of different taxes add to rows of their own, never to one figure.
class TItUfp1a : public persistence::TPersistentObject {
  ORVANE_RECORD(TItUfp1a)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cditufp1a = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cduf = 0;
  std::int32_t cdtpimposto = 0;
  core::Currency vlcontabil;
  core::Currency vlbase;
  core::Currency vloutras;
  core::Currency vlimposto;
  core::Currency vlisentas;
  std::string tpsaient;
};

class Titufp1aList : public persistence::TRecordList<TItUfp1a> {
 public:
  // Consumer documents ("02", "2D", "65") without a state add to the company's
  // state `cdufempresa`.
  void Adicionaritufp1a(const TItLp1a& itlp1a, std::int32_t& acditufp1a, std::int32_t cdufempresa);
  // The last row of that state, direction and tax kind; -1 when none.
  int ObterIndice(std::int32_t cduf, const std::string& tpsaient, std::int32_t cdtpimposto) const;
};

}  // namespace orvane::fiscal
