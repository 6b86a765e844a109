/*
 * Maps the payment-condition tables and turns a condition plus a set of totals into dated
 * instalments. GerarParcela drives the work: it copies the totals into the `parcela` list, lets
 * calculaValorParcelas split them to the cent, then sets the due dates from either a month-end
 * rule or the day rows in `itcondpagto`. A substitution-tax amount becomes an extra instalment
 * placed in front. The day rows must be loaded before GerarParcela or isaprazo is called, because
 * both read them from memory.
 */
#include "session/payment/orm/condpagto.h"

#include <cfenv>
#include <cmath>

#include "session/rotina/datahora.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::masterdata {

using namespace persistence;

const RecordMeta& TStcondpagto::Meta() {
  // Built once on the first call; later calls return the same object, so references to it stay
  // valid.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TStcondpagto::cdstcondpagto, "cdstcondpagto", Pk));
    c.push_back(col(&TStcondpagto::nmstcondpagto, "nmstcondpagto"));
    c.push_back(col(&TStcondpagto::bonovo, "bonovo"));
    c.push_back(col(&TStcondpagto::boalterar, "boalterar"));
    c.push_back(col(&TStcondpagto::boexcluir, "boexcluir"));
    c.push_back(col(&TStcondpagto::bogerarinfo, "bogerarinfo"));
    c.push_back(col(&TStcondpagto::bogerarpedido, "bogerarpedido"));
    c.push_back(col(&TStcondpagto::bogerarsaida, "bogerarsaida"));
    c.push_back(col(&TStcondpagto::bogerarentrada, "bogerarentrada"));
    c.push_back(col(&TStcondpagto::nucor, "nucor"));
    return RecordMeta("stcondpagto", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TStcondpagto>(); });
  }();
  return meta;
}

const RecordMeta& TItcondpagto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItcondpagto::cditcondpagto, "cditcondpagto", Pk));
    c.push_back(col(&TItcondpagto::cdcondpagto, "cdcondpagto", FK));
    c.push_back(col(&TItcondpagto::nudias, "nudias", AObrigatorio));
    // This record and TCondpagto name TRegistroOrvane's description as their parent, while
    // TStcondpagto and TTpag name TPersistentObject's.
    return RecordMeta("itcondpagto", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItcondpagto>(); });
  }();
  return meta;
}

const RecordMeta& TCondpagto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCondpagto::cdcondpagto, "cdcondpagto", Pk));
    c.push_back(col(&TCondpagto::nmcondpagto, "nmcondpagto"));
    c.push_back(col(&TCondpagto::cdstcondpagto, "cdstcondpagto", FK));
    c.push_back(col(&TCondpagto::nudias, "nudias"));
    c.push_back(col(&TCondpagto::nuparcela, "nuparcela"));
    c.push_back(col(&TCondpagto::pracrescimo, "pracrescimo"));
    c.push_back(col(&TCondpagto::boentrada, "boentrada"));
    c.push_back(col(&TCondpagto::bosaida, "bosaida"));
    c.push_back(col(&TCondpagto::bocte, "bocte"));
    c.push_back(col(&TCondpagto::nucor, "nucor"));
    c.push_back(col(&TCondpagto::vlminimo, "vlminimo"));
    c.push_back(col(&TCondpagto::prjurosdesconto, "prjurosdesconto"));
    c.push_back(col(&TCondpagto::bolimitecredito, "bolimitecredito"));
    c.push_back(col(&TCondpagto::boapp, "boapp"));
    return RecordMeta("condpagto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCondpagto>(); });
  }();
  return meta;
}

const RecordMeta& TTpag::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpag::cdtpag, "cdtpag", Pk));
    c.push_back(col(&TTpag::nmtpag, "nmtpag", AObrigatorio));
    c.push_back(col(&TTpag::botband, "botband"));
    c.push_back(col(&TTpag::boativar, "boativar"));
    c.push_back(col(&TTpag::boapp, "boapp"));
    c.push_back(col(&TTpag::bolimitecredito, "bolimitecredito"));
    c.push_back(col(&TTpag::vlminimo, "vlminimo"));
    c.push_back(col(&TTpag::prjurosdesconto, "prjurosdesconto"));
    return RecordMeta("tpag", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TTpag>(); });
  }();
  return meta;
}

// ---------------------------------------------------------------- lists

bool TitcondpagtoList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  // With boselect true, sqlwhere is taken as the complete statement and sqlorderby is ignored;
  // otherwise it is only the condition of a select built here.
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("itcondpagto", sqlwhere, sqlorderby, true));
}

bool TcondpagtoList::Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect) {
  return LerSql(boselect ? sqlwhere : TGetSQL::selectWhere("condpagto", sqlwhere, sqlorderby, true));
}

int TtpagList::indice(std::int32_t codigo) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpag == codigo) return static_cast<int>(i);
  return -1;
}

// An unknown payment type gives zero, the same as a type without a minimum, so callers need no
// separate check.
core::Currency TtpagList::vlminimo(std::int32_t acdtpag) const {
  int i = indice(acdtpag);
  return i < 0 ? core::Currency() : items[i]->vlminimo;
}

// ---------------------------------------------------------------- instalments

void TRecParcela::zerarvalores() {
  // Only the amounts are zeroed; the issue date stays.
  valor = vlcomissao = vlicmssubtrib = vlbasecofins = vlcofins = vlbasepis = vlpis = core::Currency();
}

// Appends a blank instalment that the list owns. `nuparcela` is not touched, so it can differ from
// the number of items.
TParcela* TparcelaList::New() {
  items.push_back(std::make_unique<TParcela>());
  return items.back().get();
}

core::Currency parcelaRegular(core::Currency amount, std::int32_t n) {
  // The exact quotient of the amount (in ten-thousandths) by the count, to the
  // cent, a half cent going to the even cent: 0.59 over 2 is 0.295 and gives
  // 0.30, though 0.295 in binary lies below the half. A negative amount rounds
  // as its magnitude.
  if (n <= 0) return core::Currency();
  // Raw amounts count ten-thousandths, so the extra factor of 100 makes the quotient come out in
  // whole cents. For 0.59 over 2 this is 5900 / 200: 29 cents with remainder 100.
  const __int128 divisor = static_cast<__int128>(n) * 100;
  const bool negativo = amount.raw() < 0;
  // Widening before the sign change matters: the lowest 64-bit value has no positive counterpart
  // in 64 bits.
  const __int128 valor = negativo ? -static_cast<__int128>(amount.raw()) : static_cast<__int128>(amount.raw());
  __int128 centavos = valor / divisor;
  const __int128 resto = valor % divisor;
  // Doubling the remainder compares it with half the divisor without fractions. In 0.59 over 2 the
  // tie meets an odd 29 and goes up to 30; in 0.25 over 2 it meets an even 12 and stays there.
  if (2 * resto > divisor || (2 * resto == divisor && centavos % 2 != 0)) ++centavos;
  return core::Currency::fromRaw(static_cast<std::int64_t>((negativo ? -centavos : centavos) * 100));
}

// Appends `nuparcela` instalments without clearing the list, so the caller must empty it first.
// All but the last get the rounded share, and the last takes what is left, which makes the
// instalments add up exactly to the total: 100.00 over 3 gives 33.33, 33.33 and 33.34.
void TparcelaList::calculaValorParcelas() {
  if (nuparcela <= 0) return;
  struct Amount {
    core::Currency total;
    // The pointer to member lets one loop fill all six amounts, each with its own share and
    // remainder.
    core::Currency TParcela::*member;
    core::Currency share;
    core::Currency rest;
  };
  Amount amounts[] = {{valor, &TParcela::valor, {}, {}},           {vlcomissao, &TParcela::vlcomissao, {}, {}},
                      {vlbasepis, &TParcela::vlbasepis, {}, {}},   {vlbasecofins, &TParcela::vlbasecofins, {}, {}},
                      {vlpis, &TParcela::vlpis, {}, {}},           {vlcofins, &TParcela::vlcofins, {}, {}}};
  for (Amount& a : amounts) {
    a.share = parcelaRegular(a.total, nuparcela);
    a.rest = a.total;
  }
  for (std::int32_t i = 1; i <= nuparcela; ++i) {
    TParcela* p = New();
    for (Amount& a : amounts) {
      p->*a.member = i < nuparcela ? a.share : a.rest;
      // The amount just assigned is subtracted at once, so at the last instalment `rest` holds the
      // total less all earlier shares.
      a.rest -= p->*a.member;
    }
  }
}

void TparcelaList::ColocarParcelaICMSSubTribPrimeiro() {
  // Expects the tax instalment at the end, where New put it; the others move back one place in
  // unchanged order. With fewer than two items there is nothing to move, and on an empty list
  // end() - 1 would be invalid.
  if (items.size() < 2) return;
  // The whole instalment moves, so every instalment keeps its own tax shares.
  std::rotate(items.begin(), items.end() - 1, items.end());
}

// ---------------------------------------------------------------- TCondpagto

std::string TCondpagto::Insert(bool boscript) {
  // Zero or an empty string counts as not filled in. The defaults are set on the object before the
  // inherited Insert, so they reach the new row and the caller sees them too.
  if (cdstcondpagto == 0) cdstcondpagto = 1;
  if (boentrada.empty()) boentrada = "S";
  if (bosaida.empty()) bosaida = "S";
  if (bocte.empty()) bocte = "S";
  if (nucor == 0) nucor = 1;
  return TRegistroOrvane::Insert(boscript);
}

void TCondpagto::GerarParcela(TRecParcela RecParcela) {
  // Discards the previous result, so the method can be called again on the same condition without
  // instalments piling up.
  parcela.items.clear();
  // An explicit count wins over the number of day rows. With neither, n is 0 and no regular
  // instalments are made.
  const std::int32_t n = nuparcela >= 1 ? nuparcela : itcondpagto.Count();
  parcela.nuparcela = n;
  parcela.valor = RecParcela.valor;
  parcela.vlcomissao = RecParcela.vlcomissao;
  parcela.vlbasepis = RecParcela.vlbasepis;
  parcela.vlbasecofins = RecParcela.vlbasecofins;
  parcela.vlpis = RecParcela.vlpis;
  parcela.vlcofins = RecParcela.vlcofins;
  // The count and all the totals must be in `parcela` before this call, and the due dates can be
  // set only after it, because it creates the items.
  parcela.calculaValorParcelas();

  const core::DateTime emissao = RecParcela.dtemissao.dateTime();
  if (nudias >= 1) {
    // Each due date falls `nudias` days after the end of the month of the previous one.
    core::DateTime d = emissao;
    for (auto& p : parcela.items) {
      // The first day of the next month is already day one, hence the minus 1. With nudias 5, an
      // issue on 10 January gives 5 February, then 5 March. With nudias 30 the first falls on 2
      // March in a common year, so the next counts from 1 April and gives 30 April.
      d = app::TXDataHora::Primeiro_dia_mes_proximo(d).addDays(nudias - 1);
      p->dtvencimento = core::Date(d);
    }
  } else {
    // Instalment i is due the days of the i-th day row after the issue date; an
    // instalment beyond the loaded rows takes the days of the last row.
    for (std::size_t i = 0; i < parcela.items.size(); ++i) {
      // Stays 0 when there are no day rows, which makes the instalment due on the issue date. The
      // emptiness test also keeps Count() - 1 from becoming a huge index. With rows of 30 and 60
      // days, three instalments fall due after 30, 60 and 60 days.
      std::int32_t dias = 0;
      if (!itcondpagto.empty())
        dias = itcondpagto[std::min(i, static_cast<std::size_t>(itcondpagto.Count() - 1))].nudias;
      parcela.items[i]->dtvencimento = core::Date(emissao.addDays(dias));
    }
  }

  // The tax is charged whole and not divided among the instalments. It adds one item beyond
  // parcela.nuparcela, which still counts only the regular ones.
  if (RecParcela.vlicmssubtrib > core::Currency()) {
    TParcela* st = parcela.New();
    st->valor = RecParcela.vlicmssubtrib;
    // Shares the due date of the first regular instalment, still at the front at this point. When
    // n is 0 the front item would be `st` itself, with no date set, so the issue date is used.
    st->dtvencimento = n > 0 ? parcela.items.front()->dtvencimento : RecParcela.dtemissao;
    parcela.ColocarParcelaICMSSubTribPrimeiro();
  }
}

// Day rows take precedence, and `nudias` decides only when there are none. A single row of 0 days
// is not on credit; rows of 0 and 30 days are.
bool TCondpagto::isaprazo() const {
  if (itcondpagto.empty()) return nudias >= 1;
  return itcondpagto.Count() > 1 || itcondpagto[0].nudias > 0;
}

}  // namespace orvane::masterdata
