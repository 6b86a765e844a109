// The writing members of the settlement records (declared with the records in
// finance/titles/payables/orm/baixa.h): every one writes through the balance
// service, each operation in one transaction.
#include <cmath>

#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;

// Fills in a missing code and a missing type (1) on the record itself, then builds the text. The
// base is called with true whatever the caller passed; when boscript is false, the balance service
// includes the settlement in its own transaction. The text is returned either way.
std::string TBaixa::Insert(bool boscript) {
  if (cdbaixa == 0) cdbaixa = persistence::TGerar::GerarCodigo("baixa");
  if (cdtpbaixa == 0) cdtpbaixa = 1;
  std::string texto = TRegistroOrvane::Insert(true);
  if (!boscript) BalanceService::emTransacao([this](BalanceService& s) { s.incluirBaixa(*this); });
  return texto;
}

void TbaixaList::sqlInsert(persistence::TCmdSQLList& sql) {
  for (auto& b : items) {
    // Runs before the statement and parameters are taken, because it assigns the code and type
    // that they read from the record.
    const std::string texto = b->Insert(true);
    sql.Adicionar(persistence::SqlCommand{texto, b->SQLInsert(), b->AllParams()});
  }
}

// The extra condition is appended directly after the number, so it must be empty or start with its
// own " and ".
void TbaixaList::ZerarComissao(std::int32_t acdduplicata, const std::string& sqland) {
  TbaixaList lista;
  lista.Ler("cdduplicata=" + std::to_string(acdduplicata) + sqland, "", false);
  if (lista.empty()) return;
  persistence::SessionContext& sessao = persistence::session();
  // Read once, so all the settlements changed in this call carry the same alteration time.
  const core::DateTime agora = sessao.serverTimestamp();
  BalanceService::emTransacao([&](BalanceService& s) {
    for (auto& b : lista) {
      b->vlcomissao = {};
      b->tsalteracao = agora;
      b->cdusuarioa = sessao.cdusuario();
      b->cdcomputadora = sessao.cdcomputador();
      s.alterarColunasBaixa(b->cdempresa, b->cdbaixa,
                            {{"vlcomissao", Currency()},
                             {"tsalteracao", agora},
                             {"cdusuarioa", std::int64_t{b->cdusuarioa}},
                             {"cdcomputadora", std::int64_t{b->cdcomputadora}}});
    }
  });
}

void TbaixaList::ajustaDataBaixa() {
  BalanceService::emTransacao([&](BalanceService& s) {
    for (auto& b : items) {
      // Handles just settlements that have no date and are linked to a bank movement; the rest are
      // left untouched.
      if (!b->dtbaixa.isEmpty() || b->cdmovbancario == 0) continue;
      db::Statement q(s.transacao(), "select dtemissao from movbancario where cdempresa=:e and cdmovbancario=:m");
      q.setAll({{"e", b->cdempresa}, {"m", b->cdmovbancario}});
      q.execute();
      core::Date dia;
      // No row, a null date or a value that is not a plain date all leave the day empty, and the
      // settlement is then skipped without a write.
      if (q.fetch() && !q.isNull(0)) {
        core::Value v = q.value(0);
        if (const auto* d = std::get_if<core::Date>(&v)) dia = *d;
      }
      q.closeCursor();
      if (dia.isEmpty()) continue;
      b->dtbaixa = dia;
      s.alterarBaixa(*b);
    }
  });
}

namespace {
// The columns of a settlement that take the receivable's share, in order.
struct Parte {
  // Ties a settlement column to the receivable field it takes a share of. The member pointers let
  // one loop compute, adjust and write all the amounts.
  const char* nome;
  Currency TBaixa::*baixa;
  Currency TDuplicata::*duplicata;
  bool resto;  // takes the remainder on the last row of a settled title
};
// The names are passed as column names to the update, so each must match its column in baixa as
// well as the two fields beside it.
const Parte kPartes[] = {
    {"vlretencaoinss", &TBaixa::vlretencaoinss, &TDuplicata::vlretencaoinss, false},
    {"vlretencaocontribsocial", &TBaixa::vlretencaocontribsocial, &TDuplicata::vlretencaocontribsocial, false},
    {"vlretencaoirrf", &TBaixa::vlretencaoirrf, &TDuplicata::vlretencaoirrf, false},
    {"vlretencaoiss", &TBaixa::vlretencaoiss, &TDuplicata::vlretencaoiss, false},
    {"vlretencaopis", &TBaixa::vlretencaopis, &TDuplicata::vlretencaopis, false},
    {"vlretencaocofins", &TBaixa::vlretencaocofins, &TDuplicata::vlretencaocofins, false},
    {"vlretencao", &TBaixa::vlretencao, &TDuplicata::vlretencao, false},
    {"vlliquidosemretencao", &TBaixa::vlliquidosemretencao, &TDuplicata::vlliquidosemretencao, false},
    {"vlliquidosemipi", &TBaixa::vlliquidosemipi, &TDuplicata::vlliquidosemipi, false},
    {"vlbasecofins", &TBaixa::vlbasecofins, &TDuplicata::vlbasecofins, true},
    {"vlcofins", &TBaixa::vlcofins, &TDuplicata::vlcofins, true},
    {"vlbasepis", &TBaixa::vlbasepis, &TDuplicata::vlbasepis, true},
    {"vlpis", &TBaixa::vlpis, &TDuplicata::vlpis, true},
    {"vlbaseipi", &TBaixa::vlbaseipi, &TDuplicata::vlbaseipi, true},
    {"vlipi", &TBaixa::vlipi, &TDuplicata::vlipi, true},
    {"vlicms", &TBaixa::vlicms, &TDuplicata::vlicms, true},
    {"vliss", &TBaixa::vliss, &TDuplicata::vliss, true},
};

// Empty tax status codes are written as null, not as empty text.
db::Params colunasDasPartes(const TBaixa& b) {
  db::Params p{{"nustcofins", b.nustcofins.empty() ? core::Value(core::Null{}) : core::Value(b.nustcofins)},
               {"nustpis", b.nustpis.empty() ? core::Value(core::Null{}) : core::Value(b.nustpis)}};
  for (const Parte& c : kPartes) p.add(c.nome, b.*c.baixa);
  return p;
}
}  // namespace

// This form opens its own transaction; the one below works inside the transaction of the service
// it is given.
void TbaixaList::DistribuirRetencao(TDuplicata& duplicata) {
  BalanceService::emTransacao([&](BalanceService& s) { DistribuirRetencao(duplicata, s); });
}

void TbaixaList::DistribuirRetencao(TDuplicata& duplicata, BalanceService& servico) {
  TbaixaList lista;
  lista.Ler(duplicata.cdduplicata, "cdduplicata");
  if (lista.empty()) return;
  for (auto& b : lista) {
    b->nustcofins = duplicata.nustcofins;
    b->nustpis = duplicata.nustpis;
    // A receivable of face value 0 gives every share 0.
    const long double razao = duplicata.vlduplicata.isZero()
                                  ? 0.0L
                                  : (static_cast<long double>(b->vlbaixa.raw()) - b->vldevolucao.raw()) /
                                        duplicata.vlduplicata.raw();
    // Raw values carry the factor kScale. It cancels out in the ratio, so only the receivable's
    // amount has to be divided by it.
    for (const Parte& c : kPartes)
      (*b).*c.baixa = centavos(razao * ((duplicata.*c.duplicata).raw()) / Currency::kScale);
  }
  // A title still open waits for its last settlement before taking remainders.
  if (duplicata.cdstduplicata != 1 && duplicata.cdstduplicata != 4) {
    // The last row read gets what the others left, so that rounding loses nothing. A vlpis of
    // 10.00 over three equal settlements of the whole title gives 3.33, 3.33 and 10.00 - 6.66 =
    // 3.34. With a single settlement the others sum to zero and it takes the full amount.
    TBaixa& ultima = *lista.items.back();
    for (const Parte& c : kPartes) {
      if (!c.resto) continue;
      Currency outras;
      for (std::size_t i = 0; i + 1 < lista.items.size(); ++i) outras += (*lista.items[i]).*c.baixa;
      ultima.*c.baixa = duplicata.*c.duplicata - outras;
    }
  }
  // Written only now, after the remainders have replaced the last row's rounded shares.
  for (auto& b : lista) servico.alterarColunasBaixa(b->cdempresa, b->cdbaixa, colunasDasPartes(*b));
}

}  // namespace orvane::finance
