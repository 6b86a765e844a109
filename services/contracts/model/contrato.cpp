/*
 * Copies contracts and contract types, applies correction indexes to negotiated instalments, and
 * calculates instalment plans for a lot. Copies and corrections each run in one transaction and
 * commit at the end, so an early return commits nothing. A correction recomputes the instalments
 * after a pivot, writes them over the stored rows and carries the new amounts to their
 * receivables. The calculator touches no stored contract: processar fills its fields in a fixed
 * order, each step reading results of earlier ones.
 */
#include "services/contracts/model/contrato.h"

#include <cmath>

#include "core/errors.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/receivables/model/duplicata.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "services/contracts/orm/contrato.h"
#include "services/contracts/orm/correcao.h"

namespace orvane::services {

using namespace persistence;
namespace db = platform::db;
using core::Currency;
using core::Date;

namespace {
std::int64_t empresaContrato() { return session().cdempresa(); }

// The insert runs on the caller's transaction, so the row lasts only if the caller commits.
template <class R>
void inserirContrato(db::Transaction& tr, R& r) {
  r.InsertRegistra(true);
  tr.execute(r.SQLInsert(), r.AllParams());
}
template <class R>
void gravarContrato(db::Transaction& tr, R& r) {
  r.Update(true);
  tr.execute(r.SQLUpdate(), r.AllParams());
}
}  // namespace

// ---- copies

std::int32_t TModelContrato::Copiar(std::int32_t cdcontrato) {
  db::Transaction tr(session().confire());
  TContrato c;
  if (!c.Select(tr, empresaContrato(), cdcontrato)) return 0;
  const db::Params chave{{"e", empresaContrato()}, {"c", cdcontrato}};
  // Items and negotiations are read with the old code, before the contract gets its new one. The
  // instalments of a negotiation are not read, so the copy has none.
  c.ItContrato.LerSql(tr, "select * from itcontrato where cdempresa = :e and cdcontrato = :c order by cditcontrato",
                      chave);
  c.ItContratoNegociacao.LerSql(
      tr, "select * from itcontratonegociacao where cdempresa = :e and cdcontrato = :c order by cditcontratonegociacao",
      chave);
  // Generated before the children are written, because each item and negotiation has to carry the
  // new contract code besides its own new key.
  c.cdcontrato = TGerar::GerarCodigo(tr, "contrato");
  inserirContrato(tr, c);
  for (auto& i : c.ItContrato) {
    i->cdcontrato = c.cdcontrato;
    i->cditcontrato = TGerar::GerarCodigo(tr, "itcontrato");
    inserirContrato(tr, *i);
  }
  for (auto& n : c.ItContratoNegociacao) {
    n->cdcontrato = c.cdcontrato;
    n->cditcontratonegociacao = TGerar::GerarCodigo(tr, "itcontratonegociacao");
    inserirContrato(tr, *n);
  }
  tr.commit();
  return c.cdcontrato;
}

std::int32_t TModelContrato::CopiarTipo(std::int32_t cdtpcontrato) {
  db::Transaction tr(session().confire());
  TTpContrato t;
  if (!t.Select(tr, empresaContrato(), cdtpcontrato)) return 0;
  t.cdtpcontrato = TGerar::GerarCodigo(tr, "tpcontrato");
  // Has to follow the new code, which nomeDaCopia takes as an argument.
  t.nmtpcontrato = persistence::nomeDaCopia("tpcontrato", "nmtpcontrato", t.nmtpcontrato, t.cdtpcontrato);
  inserirContrato(tr, t);
  tr.commit();
  return t.cdtpcontrato;
}

// ---- corrections

ResultadoReajuste TModelCorrecao::realizar_ajuste(TItTpCorrecao& indice) {
  // Takes the active negotiations of the index's kind whose term includes the index date.
  // `aplicado` becomes true only after the commit; until then the result can only list
  // receivables.
  ResultadoReajuste resultado;
  db::Transaction tr(session().confire());
  TitcontratonegociacaoList negociacoes;
  negociacoes.LerSql(tr,
                     "select * from itcontratonegociacao where cdempresa = :e and cdtpcorrecao = :t and "
                     "dtemissao <= :d and dttermino >= :d and boativo = 'S' order by cditcontratonegociacao",
                     {{"e", empresaContrato()}, {"t", indice.cdtpcorrecao}, {"d", indice.dtemissao}});
  finance::BalanceService saldos(tr);
  const long double p = indice.prjuro;
  bool alterou = false;
  for (auto& n : negociacoes) {
    TitcontratoparcelaList& parcelas = n->ItContratoParcela;
    parcelas.LerSql(tr,
                    "select * from itcontratoparcela where cdempresa = :e and cditcontratonegociacao = :n "
                    "order by nuparcela, cditcontratoparcela",
                    {{"e", empresaContrato()}, {"n", n->cditcontratonegociacao}});
    const int k = parcelas.indice_parcela_data_superitor(indice.dtemissao);
    // Position 0 is skipped, so the first instalment is never the pivot and its negotiation stays
    // as it is.
    if (k == 0) continue;
    TItContratoParcela& pivo = parcelas[static_cast<std::size_t>(k)];
    const Currency b = pivo.vlsaldodevedor;
    // A working negotiation that is never stored: it starts at the pivot's date with the corrected
    // balance, and only its generated instalments are used.
    TItContratoNegociacao t;
    // A balance of 1000 with an index of 5 becomes 1050; the 50 is recorded below as `vlreajuste`.
    t.vlsaldo = arredondarContrato(emReais(b) * p / 100 + emReais(b));
    t.dtemissao = pivo.dtparcela;
    t.nudia = n->nudia;
    t.prjuro = n->prjuro;
    t.nmitcontratonegociacao = n->nmitcontratonegociacao;
    // The instalments after the pivot. With 12 in all and the pivot at position 3, 8 remain, at
    // positions 4 to 11. With none left there is nothing to recompute.
    t.nuparcelas = n->nuparcelas - k - 1;
    t.boativo = "S";
    if (t.nuparcelas < 1) continue;
    t.gerar_parcelas();
    pivo.prcorrecao = indice.prjuro;
    pivo.vlsaldodevedorreajustado = t.vlsaldo;
    pivo.vlreajuste = arredondarContrato(emReais(b) * p / 100);
    gravarContrato(tr, pivo);
    for (int j = 0; j < t.ItContratoParcela.Count(); ++j) {
      const std::size_t pos = static_cast<std::size_t>(k + 1 + j);
      // Guards against a negotiation whose `nuparcelas` is larger than the number of rows actually
      // stored.
      if (pos >= parcelas.items.size()) break;
      TItContratoParcela& r = parcelas[pos];
      const TItContratoParcela& nova = t.ItContratoParcela[static_cast<std::size_t>(j)];
      // Only amounts and the correction rate are copied; the stored row keeps its key, number and
      // date, so the receivable found through `cditcontratoparcela` still matches.
      r.vlparcela = nova.vlparcela;
      r.vlsaldo = nova.vlsaldo;
      r.vljuros = nova.vljuros;
      r.vljurosadicional = nova.vljurosadicional;
      r.vlsaldocorrigido = nova.vlsaldocorrigido;
      r.vlamortizacao = nova.vlamortizacao;
      r.vlsaldodevedor = nova.vlsaldodevedor;
      r.prcorrecao = nova.prcorrecao;
      gravarContrato(tr, r);
      db::Statement st(tr, "select cdduplicata, nuduplicata from duplicata where cditcontratoparcela = :p and cdempresa = :e");
      st.setAll({{"p", r.cditcontratoparcela}, {"e", empresaContrato()}});
      st.execute();
      if (!st.fetch()) continue;  // an instalment without receivable
      const std::int32_t cdduplicata = static_cast<std::int32_t>(st.asInt64(0));
      const std::string nuduplicata = st.isNull(1) ? std::string() : st.asString(1);
      // A receivable with a settlement keeps its amount and is reported by number, although its
      // instalment has already been rewritten above.
      if (finance::TModelDuplicata::ExisteBaixaConta(cdduplicata)) {
        resultado.baixadas.push_back(nuduplicata);
        continue;
      }
      tr.execute("update duplicata set vlduplicata = :v where cdduplicata = :d",
                 {{"v", r.vlparcela}, {"d", cdduplicata}});
      // Runs after the update because the balance has to be worked out from the new amount.
      saldos.recalcularDuplicata(cdduplicata);
    }
    alterou = true;
  }
  // Without a changed negotiation the index is not marked, so a later run will try it again.
  if (!alterou) return resultado;
  // Saved in the same transaction as the instalments: the mark makes Reajustar skip this index,
  // which keeps the correction from being applied twice.
  indice.boreajustado = "S";
  gravarContrato(tr, indice);
  tr.commit();
  resultado.aplicado = true;
  return resultado;
}

// Each index has a transaction of its own, so an exception leaves the earlier ones committed. True
// means that at least one pending index was tried, even if nothing changed; `aplicado` in the
// results tells which took effect. `resultados` may be null.
bool TModelCorrecao::Reajustar(TittpcorrecaoList& lista, std::vector<ResultadoReajuste>* resultados) {
  bool rodou = false;
  for (auto& i : lista) {
    if (i->boreajustado == "S") continue;
    ResultadoReajuste r = realizar_ajuste(*i);
    if (resultados) resultados->push_back(std::move(r));
    rodou = true;
  }
  return rodou;
}

bool TModelCorrecao::Reajustar(std::int32_t cdtpcorrecao, std::vector<ResultadoReajuste>* resultados) {
  TittpcorrecaoList lista;
  lista.Ler("cdtpcorrecao", std::int64_t{cdtpcorrecao});
  return Reajustar(lista, resultados);
}

// ---- the instalment calculator

void TCalculoPrestacao::setvlimovel() {
  vlimovel = arredondarContrato(emReais(vlmetroquadrado) * static_cast<long double>(qttamanholote));
}

// The remainder is dropped: 125 instalments with a period of 12 months give 10 periodic ones.
// Without a period the answer is 0, which also avoids dividing by zero.
std::int32_t TCalculoPrestacao::getqtparcelaperiodica() const { return numes == 0 ? 0 : qtparcelas / numes; }

// Compounds the monthly rate over the period and cuts it to four decimals: 1 percent over 6 months
// is 0.06152, used as 0.0615.
double TCalculoPrestacao::taxaPeriodica() const {
  const long double c = std::pow(1 + static_cast<long double>(prjuros) / 100, static_cast<long double>(numes)) - 1;
  // A hair above the product keeps 0.0615 from reading as 0.0614999...
  return static_cast<double>(std::trunc(c * 10000 + 1e-9L) / 10000);
}

Currency TCalculoPrestacao::CalcularValorPeriodica() const {
  const long double r = taxaPeriodica();
  const long double n = qtparcelaperiodica;
  const long double v = emReais(vlparcelaperiodica);
  const long double pv = r == 0 ? v * n : v * (1 - std::pow(1 + r, -n)) / r;
  return arredondarContrato(std::fabs(pv));
}

// Rounds in stages, so merging the steps into one formula can change the result. For 1000 at 10
// percent in one instalment, `c` is 1.1, `t` 11 and `f` 110, which gives 1100.
Currency TCalculoPrestacao::CalcularParcelaMensal(std::int32_t n, Currency valor) const {
  if (prjuros == 0) return n == 0 ? Currency() : arredondarContrato(emReais(valor) / n);
  const long double c = std::pow(1 + static_cast<long double>(prjuros) / 100, static_cast<long double>(n));
  // With a rate above zero, this catches `n` equal to 0, where the factor is 1 and the division
  // below would fail.
  if (c - 1 == 0) return Currency();
  const Currency t = arredondarContrato(prjuros * c);
  const Currency f = t.isZero() ? Currency() : arredondarContrato(emReais(t) / (c - 1));
  return arredondarContrato(emReais(valor) * emReais(f) / 100);
}

void TCalculoPrestacao::processar() {
  TPeriodicidade periodicidade;
  // Read first because the periodic count, the periodic rate and the first periodic date all use
  // it. No periodicity, or one not found, gives 0.
  numes = cdperiodicidade != 0 && periodicidade.Select(empresaContrato(), cdperiodicidade) ? periodicidade.numes : 0;
  setvlimovel();
  // CalcularValorPeriodica reads this field and not the getter, so it has to be set before the
  // call.
  qtparcelaperiodica = getqtparcelaperiodica();
  vlperiodicidade = CalcularValorPeriodica();
  if (!vlperiodicidade.isZero() && vlimovel.isZero())
    throw core::ValidationError("Informe o Valor M2 e o Tamanho do lote antes das parcelas intermediárias.");
  vlfinanciamento = vlimovel - vlentrada - vlperiodicidade;
  vlparcelamensal = CalcularParcelaMensal(qtparcelas, vlfinanciamento);
  // The check above guarantees a property value other than 0 whenever there is a periodic value,
  // so the division is defined. Periodic instalments worth 20000 on a property of 100000 give 20.
  prperiodicidade = vlperiodicidade.isZero() ? 0 : vlperiodicidade.toDouble() / vlimovel.toDouble() * 100;
  // The 1 is only a filler: without an issue date both first due dates stay empty.
  const int dia = dtemissao.isEmpty() ? 1 : dtemissao.civil().day;
  dtprimeiramensal = dtemissao.isEmpty() ? Date() : somarMeses(dtemissao, 1, dia);
  dtprimeiraperiodica = dtemissao.isEmpty() ? Date() : somarMeses(dtemissao, numes, dia);
}

}  // namespace orvane::services
