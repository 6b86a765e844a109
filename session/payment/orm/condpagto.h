#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::masterdata {

// The status of a payment term, with the per-document flags the document forms check.
class TStcondpagto : public persistence::TPersistentObject {
  ORVANE_RECORD(TStcondpagto)
 public:
  std::int32_t cdstcondpagto = 0;
  std::string nmstcondpagto;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::string bogerarpedido;
  std::string bogerarsaida;
  std::string bogerarentrada;
  std::int32_t nucor = 0;
};

// A day row of a payment term: the days from the issue date to one instalment.
class TItcondpagto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItcondpagto)
 public:
  std::int32_t cditcondpagto = 0;
  std::int32_t cdcondpagto = 0;
  std::int32_t nudias = 0;
};

// Ler takes the WHERE text, the ORDER BY text and the choice of a whole SELECT
// (the base's two-argument form is hidden: Ler("cdcondpagto=1", "nudias") must
// not read the order text as that choice).
class TitcondpagtoList : public persistence::TRecordList<TItcondpagto> {
 public:
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby = {}, bool boselect = false);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
};

// The request of a split: the issue date and the amounts to split.
struct TRecParcela {
  core::Date dtemissao;
  core::Currency valor;
  core::Currency vlcomissao;
  core::Currency vlicmssubtrib;  // billed as an instalment of its own; 0 for none
  core::Currency vlbasecofins;
  core::Currency vlcofins;
  core::Currency vlbasepis;
  core::Currency vlpis;

  // Clears the amounts; the date stays.
  void zerarvalores();
};

// One instalment.
struct TParcela {
  core::Currency valor;
  core::Date dtvencimento;
  core::Currency vlcomissao;
  core::Currency vlbasepis;
  core::Currency vlbasecofins;
  core::Currency vlpis;
  core::Currency vlcofins;
};

// The instalments of one split, with the totals being split.
class TparcelaList {
 public:
  core::Currency valor;
  core::Currency vlcomissao;
  core::Currency vlbasepis;
  core::Currency vlbasecofins;
  core::Currency vlpis;
  core::Currency vlcofins;
  std::int32_t nuparcela = 0;
  std::vector<std::unique_ptr<TParcela>> items;

  int Count() const { return static_cast<int>(items.size()); }
  TParcela& operator[](std::size_t i) { return *items.at(i); }
  const TParcela& operator[](std::size_t i) const { return *items.at(i); }
  TParcela* New();
  // Creates `nuparcela` instalments: each but the last receives the share of
  // every amount (rounded to the cent, halves to the even cent), the last what
  // remains, so each amount adds up exactly.
  void calculaValorParcelas();
  // Moves the last instalment to the front.
  void ColocarParcelaICMSSubTribPrimeiro();
};

// The share of one regular instalment: the amount divided by n, to the cent
// with halves to the even cent, in extended precision.
core::Currency parcelaRegular(core::Currency amount, std::int32_t n);

// A payment term with its status, its day rows and the instalments GerarParcela makes.
class TCondpagto : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCondpagto)
 public:
  std::int32_t cdcondpagto = 0;
  std::string nmcondpagto;
  std::int32_t cdstcondpagto = 0;
  std::int32_t nudias = 0;     // days after the end of a month; the day rows are not used then
  std::int32_t nuparcela = 0;  // instalments when 1 or more
  double pracrescimo = 0;
  std::string boentrada;
  std::string bosaida;
  std::string bocte;
  std::int32_t nucor = 0;
  core::Currency vlminimo;
  double prjurosdesconto = 0;
  std::string bolimitecredito;
  std::string boapp;

  TStcondpagto stcondpagto;
  TitcondpagtoList itcondpagto;
  TparcelaList parcela;

  // Fills the defaults of a new term (status 1, the three usage flags "S",
  // colour 1, each only when unset) and inserts it.
  std::string Insert(bool boscript = false);
  // Rebuilds `parcela` from the request (a copy; the caller's record is unchanged).
  void GerarParcela(TRecParcela RecParcela);
  // On credit: more than one day row, or one with days above 0, or days after
  // the end of a month.
  bool isaprazo() const;
};

class TcondpagtoList : public persistence::TRecordList<TCondpagto> {
 public:
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby = {}, bool boselect = false);
  bool Ler(platform::db::Dataset& ds) { return TRecordList::Ler(ds); }
};

// A payment means, with the rules the documents check.
class TTpag : public persistence::TPersistentObject {
  ORVANE_RECORD(TTpag)
 public:
  std::int32_t cdtpag = 0;
  std::string nmtpag;
  std::string botband;
  std::string boativar;
  std::string boapp;
  std::string bolimitecredito;
  core::Currency vlminimo;
  double prjurosdesconto = 0;
};

class TtpagList : public persistence::TRecordList<TTpag> {
 public:
  // The first row with the code, in load order; -1 when absent.
  int indice(std::int32_t codigo) const;
  core::Currency vlminimo(std::int32_t acdtpag) const;
};

}  // namespace orvane::masterdata
