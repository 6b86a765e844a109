/*
 * Moves rental items from status to status as they enter and leave invoices, and keeps the history
 * that later decisions read back. Inclusion and exclusion follow one path: lerItem loads the item,
 * the next status is chosen from the current one, gravarStatus stores it and a history row is
 * added. An item reaching 2 through TModelHstitlocacao::Inserir may also close its contract.
 * Methods that receive a transaction leave the commit to their caller, while AjustarStatus and the
 * runs over many contracts commit one invoice or contract at a time.
 */
#include "services/rental/model/itlocacao.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <variant>

#include "persistence/classe/gerar.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/os/settings.h"
#include "services/rental/controller/transacao.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/orm/locacao.h"

namespace orvane::services {

namespace db = platform::db;

namespace {



// Reads through the caller's transaction, so an item changed earlier in the same operation comes
// back with its new status. On false `it` has not been filled.
bool lerItem(db::Transaction& tr, std::int32_t cditlocacao, TItLocacao& it) {
  db::Statement st(tr, "select * from itlocacao where cdempresa = :e and cditlocacao = :i");
  st.setAll({{"e", empresaSessao()}, {"i", cditlocacao}});
  st.execute();
  if (!st.fetch()) return false;
  persistence::StatementRow row(st);
  it.fill(row, it.columnMap(row));
  st.closeCursor();
  return true;
}

// The item's status and (relative) invoiced units, keeping its other columns.
void gravarStatus(db::Transaction& tr, std::int32_t cditlocacao, std::int32_t status, double menosQtsaida = 0) {
  // The subtraction is done on the stored value, not on one loaded earlier, and a null qtsaida
  // counts as zero. The quantity is rounded to whole units first, so 2.6 takes off 3; the default
  // of 0 takes nothing off.
  tr.execute("update itlocacao set cdstitlocacao = :s, qtsaida = coalesce(qtsaida, 0) - :q where cdempresa = :e "
             "and cditlocacao = :i",
             {{"s", status}, {"q", static_cast<std::int32_t>(std::lround(menosQtsaida))}, {"e", empresaSessao()}, {"i", cditlocacao}});
}

// A history row without the contract check.
void registrarMudancaStatus(db::Transaction& tr, std::int32_t cditlocacao, std::int32_t status,
                            const std::string& dsjustificativa) {
  Thstitlocacao h;
  h.cdempresa = empresaSessao();
  // Code order stands for time order in this table: cdstitlocacaoAnteriorFaturado finds the latest
  // row by sorting on this code.
  h.cdhstitlocacao = persistence::TGerar::GerarCodigo(tr, "hstitlocacao");
  h.cditlocacao = cditlocacao;
  h.cdstitlocacao = status;
  h.dsjustificativa = dsjustificativa;
  // The time comes from the database server, so rows written from different workstations follow
  // one clock.
  h.tsinclusao = std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database"));
  h.tsalteracao = h.tsinclusao;
  h.Insert(true);
  tr.execute(h.SQLInsert(), h.AllParams());
}

// The status an invoiced item (8) goes back to when it leaves an invoice:
// 7 when something was received, the status before invoicing when it has
// returns, the status before the current one when another invoice still
// bills it (`posicao` rows back; 4 rows back when that was a closed 2), 4
// otherwise.
std::int32_t statusForaDaNota(db::Transaction& tr, const TItLocacao& it, std::int32_t cditsaida,
                              std::int32_t posicao) {
  // The order of the tests decides when several hold: an item with money received and returns goes
  // to 7 without its history being read.
  if (it.vlrecebido > core::Currency()) return 7;
  if (TModelItLocacao::ExisteDevolucao(tr, it.cditlocacao))
    return TModelHstitlocacao::cdstitlocacaoAnteriorFaturado(tr, it.cditlocacao, empresaSessao());
  if (TControllerItLocacao::ExisteFaturamento(tr, it.cditlocacao, cditsaida)) {
    const std::int32_t s = TControllerItLocacao::getStatusAnteriorAtual(tr, it.cditlocacao, posicao);
    return s == 2 ? TControllerItLocacao::getStatusAnteriorAtual(tr, it.cditlocacao, 4) : s;
  }
  return 4;
}

}  // namespace

// Advances an item that enters an invoice. A status without a case below is kept, but it is still
// written and still gets a history row; an item that is not found changes nothing.
void TModelItLocacao::ProcessarInclusaoItLocacaoNaNota(db::Transaction& tr, std::int32_t cditlocacao,
                                                       std::int32_t cdlocacaodevolucao,
                                                       const std::string& dsjustificativa) {
  TItLocacao it;
  if (!lerItem(tr, cditlocacao, it)) return;
  std::int32_t status = it.cdstitlocacao;
  switch (it.cdstitlocacao) {
    case 4:
    case 9:
      status = 8;
      break;
    case 5:
      // Whether this invoice finishes the item depends on its other returns, so the result is 2 or
      // 7.
      status = get_stitlocacao_devolucao(tr, cditlocacao, cdlocacaodevolucao);
      break;
    case 6:
      status = 7;
      break;
    case 7:
      // With 3 units still out the item goes to 8; with none left it goes to 2.
      status = it.qtsaldo != 0 ? 8 : 2;
      break;
    default:
      break;
  }
  gravarStatus(tr, cditlocacao, status);
  // Must follow gravarStatus: for status 2 this counts the contract's items as stored, and this
  // item would still count as open if its own update came later.
  TModelHstitlocacao::Inserir(tr, cditlocacao, status, dsjustificativa);
}

// The three lists run in parallel, one position per invoice line, and a difference in length is
// refused before anything is written. The invoiced quantity is taken back off qtsaida along with
// the status change.
void TModelItLocacao::processar_exclusao_locacao_saida(db::Transaction& tr, const std::vector<std::int32_t>& itens,
                                                       const std::vector<std::int32_t>& itenssaida,
                                                       const std::vector<double>& quantidades) {
  if (itenssaida.size() != itens.size() || quantidades.size() != itens.size())
    throw std::invalid_argument("processar_exclusao_locacao_saida: lists of different lengths");
  for (std::size_t i = 0; i < itens.size(); ++i) {
    TItLocacao it;
    if (!lerItem(tr, itens[i], it)) continue;
    std::int32_t status = it.cdstitlocacao;
    // Statuses 2 and 7 step back by a fixed rule, the reverse of 5 to 2 and 6 to 7 on inclusion.
    // Status 8 can be reached from more than one status, so it needs the item's receipts, returns
    // and history. Other statuses are kept.
    if (status == 8)
      status = statusForaDaNota(tr, it, itenssaida[i], 2);
    else if (status == 2)
      status = 5;
    else if (status == 7)
      status = 6;
    gravarStatus(tr, itens[i], status, quantidades[i]);
    TModelHstitlocacao::Inserir(tr, itens[i], status);
  }
}

// Differs from processar_exclusao_locacao_saida in three ways: qtsaida keeps its count, an item
// still billed elsewhere looks 1 row back in its history instead of 2, and the history row is
// written without the check that may close the contract.
void TModelItLocacao::processar_exclusao_locacao(db::Transaction& tr, const std::vector<std::int32_t>& itens,
                                                 const std::vector<std::int32_t>& itenssaida) {
  if (itenssaida.size() != itens.size())
    throw std::invalid_argument("processar_exclusao_locacao: lists of different lengths");
  for (std::size_t i = 0; i < itens.size(); ++i) {
    TItLocacao it;
    if (!lerItem(tr, itens[i], it)) continue;
    std::int32_t status = it.cdstitlocacao;
    if (status == 2)
      status = 5;
    else if (status == 7)
      status = 6;
    else if (status == 8)
      status = statusForaDaNota(tr, it, itenssaida[i], 1);
    gravarStatus(tr, itens[i], status);
    registrarMudancaStatus(tr, itens[i], status, {});
  }
}

bool TModelItLocacao::ExisteDevolucao(db::Transaction& tr, std::int32_t cditlocacao) {
  return inteiroDe(tr.scalar("select count(*) from locacaodevolucao where cdempresa = :e and cditlocacao = :i",
                           {{"e", empresaSessao()}, {"i", cditlocacao}})) > 0;
}

std::int32_t TModelItLocacao::get_stitlocacao_devolucao(db::Transaction& tr, std::int32_t cditlocacao,
                                                        std::int32_t cdlocacaodevolucao) {
  // No return line behind the invoice line: the item goes straight to 2.
  if (cdlocacaodevolucao == 0) return 2;
  // Counts the item's other returns that no invoice line refers to; the left join leaves cditsaida
  // null for those. With returns 10, 11 and 12 and only 10 invoiced, invoicing 11 still finds 12
  // and gives 7; invoicing 12 afterwards finds none and gives 2.
  const std::int64_t outras = inteiroDe(
      tr.scalar("select count(*) from locacaodevolucao d left join itsaida s on s.cdempresa = d.cdempresa and "
                "s.cdlocacaodevolucao = d.cdlocacaodevolucao where d.cdempresa = :e and d.cditlocacao = :i and "
                "s.cditsaida is null and d.cdlocacaodevolucao <> :d",
                {{"e", empresaSessao()}, {"i", cditlocacao}, {"d", cdlocacaodevolucao}}));
  return outras == 0 ? 2 : 7;
}

void TModelHstitlocacao::Inserir(db::Transaction& tr, std::int32_t cditlocacao, std::int32_t status,
                                 const std::string& dsjustificativa) {
  registrarMudancaStatus(tr, cditlocacao, status, dsjustificativa);
  // A contract closes when its last item reaches 2, so other statuses need no check.
  if (status == 2) TModelLocacao::AtualizarStatus(tr, cditlocacao);
}

// Skips the rows with status 8 and takes the newest of the rest: a history of 4, 5, 8, 8 gives 5.
std::int32_t TModelHstitlocacao::cdstitlocacaoAnteriorFaturado(db::Transaction& tr, std::int32_t cditlocacao,
                                                               std::int64_t cdempresa) {
  return static_cast<std::int32_t>(
      inteiroDe(tr.scalar("select first 1 cdstitlocacao from hstitlocacao where cdempresa = :e and cditlocacao = :i "
                        "and cdstitlocacao <> 8 order by cdhstitlocacao desc",
                        {{"e", cdempresa}, {"i", cditlocacao}})));
}

void TModelLocacao::AtualizarStatus(db::Transaction& tr, std::int32_t cditlocacao) {
  const std::int64_t cdlocacao = inteiroDe(tr.scalar(
      "select cdlocacao from itlocacao where cdempresa = :e and cditlocacao = :i", {{"e", empresaSessao()}, {"i", cditlocacao}}));
  // Without a contract code there is nothing to count or update.
  if (cdlocacao == 0) return;
  // Items at 2, 2 and 8 leave a count of one, and the contract keeps its status. This method only
  // ever closes a contract; it does not reopen one.
  const std::int64_t abertos =
      inteiroDe(tr.scalar("select count(*) from itlocacao where cdempresa = :e and cdlocacao = :l and cdstitlocacao <> 2",
                        {{"e", empresaSessao()}, {"l", cdlocacao}}));
  if (abertos == 0)
    tr.execute("update locacao set cdstlocacao = 2 where cdempresa = :e and cdlocacao = :l",
               {{"e", empresaSessao()}, {"l", cdlocacao}});
}

bool TModelItLocacao::IgnorarStatusFaturadoFechado(db::Transaction& tr, std::int32_t cditlocacao) {
  const std::int64_t st = inteiroDe(tr.scalar(
      "select cdstitlocacao from itlocacao where cdempresa = :e and cditlocacao = :i",
      {{"e", empresaSessao()}, {"i", cditlocacao}}));
  return st == 2 || st == 8;
}

// The final date comes before the initial one in the parameter list, and a swapped call would
// compile and usually match no invoice. Both dates are part of the range.
bool TModelItLocacao::AjustarStatus(std::int32_t cdtpsaida, core::Date dtfinal, core::Date dtinicial) {
  // The invoice codes are collected in a read-only transaction that ends before the first write.
  // Each invoice then commits separately, so an error stops the run but keeps the invoices already
  // adjusted.
  std::vector<std::int64_t> notas;
  {
    db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdsaida from saida where cdempresa = :e and cdtpsaida = :t and dtemissao between :a "
                         "and :b order by cdsaida");
    st.setAll({{"e", empresaSessao()}, {"t", cdtpsaida}, {"a", dtinicial}, {"b", dtfinal}});
    st.execute();
    while (st.fetch()) notas.push_back(inteiroDe(st.value(0)));
    st.closeCursor();
    tr.commit();
  }
  for (std::int64_t cdsaida : notas) {
    emTransacaoLocacao([&](db::Transaction& tr) {
      // Declared inside the block so that a retry after a conflict starts from an empty list.
      std::vector<std::pair<std::int32_t, std::int32_t>> itens;
      db::Statement st(tr, "select cditlocacao, coalesce(cdlocacaodevolucao, 0) from itsaida where cdempresa = :e and "
                           "cdsaida = :s and cditlocacao is not null order by cditsaida");
      st.setAll({{"e", empresaSessao()}, {"s", cdsaida}});
      st.execute();
      while (st.fetch())
        itens.emplace_back(static_cast<std::int32_t>(inteiroDe(st.value(0))),
                           static_cast<std::int32_t>(inteiroDe(st.value(1))));
      // The lines are fetched in full and the cursor is closed before the updates begin on the
      // same transaction.
      st.closeCursor();
      for (const auto& [item, devolucao] : itens) {
        // The status is read again for each line. An item on two lines of one invoice that reached
        // 8 or 2 on the first is skipped on the second and not advanced twice.
        if (IgnorarStatusFaturadoFechado(tr, item)) continue;
        ProcessarInclusaoItLocacaoNaNota(tr, item, devolucao, "Ajuste de Correção automática de Faturamento");
      }
    });
  }
  return true;
}

core::Date TModelLocacao::DataRecalcularValorEquipamento() {
  const std::string texto =
      platform::os::SettingsStore("machine").value("Software/Orvane/Locacao", "DataRecalcularValorEquipamento");
  int d = 0, m = 0, a = 0;
  // The setting is written day first: "15/03/2023" becomes 15 March 2023. Text that does not yield
  // three positive numbers, empty text included, falls back to 1 January 2022.
  if (std::sscanf(texto.c_str(), "%d/%d/%d", &d, &m, &a) == 3 && d > 0 && m > 0 && a > 0)
    return core::Date::fromCivil(a, m, d);
  return core::Date::fromCivil(2022, 1, 1);
}

// Recomputes item values and contract totals for contracts issued after `desde`; one issued on
// that very day is left out. An empty date stands for the configured one. Each contract commits by
// itself, so an error later in the run keeps those already done.
void TModelLocacao::RecalcularValorEquipamento(std::int64_t cdempresa, core::Date desde) {
  if (desde.isEmpty()) desde = DataRecalcularValorEquipamento();
  TlocacaoList contratos;
  contratos.LerSql("select * from locacao where cdempresa = :e and dtemissao > :d order by cdlocacao",
                   {{"e", cdempresa}, {"d", desde}});
  auto progresso = persistence::session().interaction().startProgress("Recalcular valor do equipamento", 1);
  progresso->setMax(0, contratos.Count());
  for (auto& l : contratos.items) {
    progresso->step(0, "Locação " + std::to_string(l->cdlocacao));
    emTransacaoLocacao([&](db::Transaction& tr) {
      // The items are loaded inside the transaction that rewrites them, and loaded again on a
      // retry.
      l->ItLocacao.LerSql(tr, "select * from itlocacao where cdempresa = :e and cdlocacao = :l order by cditlocacao",
                          {{"e", cdempresa}, {"l", l->cdlocacao}});
      for (auto& it : l->ItLocacao.items) {
        if (it->qtitem == 0) continue;
        it->CalcularVlunitarioEquipamento();
        it->CalcularVlTotal();
        tr.execute(it->SQLUpdate(), it->AllParams());
      }
      // Comes after the loop so that the totals are taken from items already recalculated.
      l->CalcularTotal();
      tr.execute(l->SQLUpdate(), l->AllParams());
    });
  }
}

void TModelLocacao::TrocarCodigoAntigo() {
  TlocacaoList contratos;
  contratos.LerSql("select * from locacao where cdempresa = :e order by cdlocacao", {{"e", empresaSessao()}});
  auto progresso = persistence::session().interaction().startProgress("Locação", 1);
  progresso->setMax(0, contratos.Count());
  int i = 0;
  for (auto& l : contratos.items) {
    progresso->step(0, "item: " + std::to_string(++i) + " Locação " + std::to_string(l->cdlocacao));
    // A contract without an old code has nothing to swap. The swap writes its copy with cdantigo
    // at 0, so a second run after an interruption passes over the contracts already done.
    if (l->cdantigo == 0) continue;
    emTransacaoLocacao([&](db::Transaction& tr) { TrocarCodigoAntigo(tr, *l); });
  }
}

void TModelLocacao::TrocarCodigoAntigo(db::Transaction& tr, const TLocacao& contrato) {
  if (contrato.cdantigo == 0) return;
  // The company is the contract's own; the session's is used when the contract carries none.
  const std::int64_t e = contrato.cdempresa != 0 ? contrato.cdempresa : empresaSessao();
  // The order is insert, repoint, delete, so the dependent rows have a contract to name
  // throughout. For contract 120 with cdantigo 45, row 45 is inserted, the rows naming 120 are
  // moved to 45, and 120 is deleted last.
  TLocacao copia;
  copia.CopiarObjeto(contrato);
  copia.cdlocacao = contrato.cdantigo;
  copia.cdantigo = 0;
  tr.execute(copia.SQLInsert(), copia.AllParams());
  // Every row that names the contract follows it: the old row's deletion
  // would take its attached files with it, and leave its accessories and
  // revision log naming a contract that is gone.
  for (const char* tabela : {"itlocacao", "itlocacaoacessorio", "devolucaolocacao", "hstlocacao", "locacaorevisao",
                             "locacaoarquivo", "itsaida"})
    tr.execute(std::string("update ") + tabela + " set cdlocacao = :n where cdempresa = :e and cdlocacao = :v",
               {{"n", copia.cdlocacao}, {"e", e}, {"v", contrato.cdlocacao}});
  // Other contracts can name this one as their predecessor. That link sits in a different column,
  // so the loop above does not reach it.
  tr.execute("update locacao set cdlocacaoanterior = :n where cdempresa = :e and cdlocacaoanterior = :v",
             {{"n", copia.cdlocacao}, {"e", e}, {"v", contrato.cdlocacao}});
  tr.execute("delete from locacao where cdempresa = :e and cdlocacao = :v", {{"e", e}, {"v", contrato.cdlocacao}});
}

// Takes the return line with the highest code among all the contract's items, not the latest
// delivery date. A result that is not a currency value, such as null, gives zero.
core::Currency TModelLocacao::ObterVlUltimaDevolucao(std::int32_t cdlocacao, std::int64_t cdempresa) {
  const core::Value v = persistence::TGetSQL::scalar(
      "select first 1 d.vltotal from locacaodevolucao d join itlocacao i on i.cdempresa = d.cdempresa and "
      "i.cditlocacao = d.cditlocacao where d.cdempresa = :e and i.cdlocacao = :l order by d.cdlocacaodevolucao desc",
      {{"e", cdempresa}, {"l", cdlocacao}});
  if (const auto* c = std::get_if<core::Currency>(&v)) return *c;
  return {};
}

}  // namespace orvane::services
