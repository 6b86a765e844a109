/*
 * Moves a rental item between statuses and keeps its quantities, billing periods, prices and
 * equipment balance in step. The operations that change an item share one path: emTransacaoLocacao
 * opens the transaction, lerItemLocacao loads the row, the fields change in memory, gravarNa
 * writes them and, for status and quantity changes, historico adds a history row. That history is
 * also input: ObterCdstatus and DesfazerRenovacao look up earlier statuses in it, so the order of
 * its rows decides later results. Periods work the same way, since RegistrarPeriodo saves the
 * values that undoing a renewal reads back.
 */
#include "services/rental/controller/itlocacao.h"
#include "services/rental/controller/transacao.h"
#include "services/rental/controller/locacao.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <thread>
#include <variant>

#include "core/errors.h"
#include "core/interaction.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/classe/gerar.h"
#include "platform/db/errors.h"
#include "persistence/sessioncontext.h"
#include "services/equipment/model/equipamento.h"
#include "services/rental/model/itlocacao.h"
#include "services/rental/orm/locacao.h"

namespace orvane::services {

namespace db = platform::db;

namespace {



// Accepts a Currency or a double; a value of any other type, such as the null of an absent row,
// becomes a zero amount. The price lookups depend on this, as they compare the result with zero to
// decide whether a price was found.
core::Currency moedaDe(const core::Value& v) {
  if (const auto* c = std::get_if<core::Currency>(&v)) return *c;
  if (const auto* d = std::get_if<double>(&v)) return core::Currency::fromDouble(*d);
  return {};
}


// Code 0 counts as no item and is answered without a query. On false the contents of `it` must not
// be used.
bool lerItemLocacao(db::Transaction& tr, std::int32_t cditlocacao, TItLocacao& it) {
  return cditlocacao != 0 && it.Select(tr, empresaSessao(), cditlocacao);
}

// Fractions of a day are floored, so 2.5 days advance the date by 2.
core::Date somarDias(core::Date d, double dias) {
  return core::Date(d.dateTime().addDays(static_cast<std::int64_t>(std::floor(dias))));
}

// The row copies the status held in `it`, so the new status must be set before this call. The
// INSERT text that comes back in `sql` is dropped, because boscript stays false and the row is
// written at once.
void historico(db::Transaction& tr, TItLocacao& it, const std::string& justificativa = {}) {
  std::string sql;
  TParametroRegistrarMudancaItem p;
  p.itlocacao = &it;
  p.dsjustificativa = justificativa;
  TControllerItLocacao::RegistrarMudancaStatus(tr, p, sql);
}

std::string nomeEvento(bool adicao) { return adicao ? "estorno de devolução" : "devolução"; }

// The period with the highest code counts as the latest, which relies on codes growing with each
// new period. Callers read 0 as an item without periods.
std::int32_t ultimoPeriodo(db::Transaction& tr, std::int32_t cditlocacao) {
  return static_cast<std::int32_t>(inteiroDe(
      tr.scalar("select max(cdlocacaoperiodo) from locacaoperiodo where cdempresa = :e and cditlocacao = :i",
                {{"e", empresaSessao()}, {"i", cditlocacao}})));
}

// The number of the invoice that bills the period, 0 when none.
std::int64_t notaDoPeriodo(db::Transaction& tr, std::int32_t cdlocacaoperiodo) {
  // One invoice number is enough here, as Reabrir uses it both as the test and in its message.
  return inteiroDe(tr.scalar("select first 1 s.nusaida from itsaida i join saida s on s.cdempresa = i.cdempresa and "
                            "s.cdsaida = i.cdsaida where i.cdempresa = :e and i.cdlocacaoperiodo = :p",
                            {{"e", empresaSessao()}, {"p", cdlocacaoperiodo}}));
}

// Whether the item's rental type prices by the day (its totals are then
// quantity x daily value x days).
bool diariaDoItem(db::Transaction& tr, std::int32_t cditlocacao) {
  // The flag belongs to the rental type, so the query goes from the item to its rental and from
  // there to the type.
  const core::Value v = tr.scalar(
      "select t.bodiaria from itlocacao i join locacao l on l.cdempresa = i.cdempresa and l.cdlocacao = i.cdlocacao "
      "join tplocacao t on t.cdempresa = l.cdempresa and t.cdtplocacao = l.cdtplocacao where i.cdempresa = :e and "
      "i.cditlocacao = :i",
      {{"e", empresaSessao()}, {"i", cditlocacao}});
  // A missing row or a null flag holds no string and so counts as not daily.
  const auto* s = std::get_if<std::string>(&v);
  return s && *s == "S";
}

// Counts the invoice items themselves, without the join to the invoice that notaDoPeriodo makes.
bool periodoFaturado(db::Transaction& tr, std::int32_t cdlocacaoperiodo) {
  return inteiroDe(tr.scalar("select count(*) from itsaida where cdempresa = :e and cdlocacaoperiodo = :p",
                            {{"e", empresaSessao()}, {"p", cdlocacaoperiodo}})) > 0;
}

}  // namespace

namespace {
}  // namespace

bool TControllerItLocacao::ExisteFaturamento(db::Transaction& tr, std::int32_t cditlocacao,
                                             std::int32_t cditsaidaIgnorar) {
  // Passing a code leaves that one invoice item out of the count; the default 0 matches no real
  // code, so the whole set counts.
  return inteiroDe(tr.scalar("select count(*) from itsaida where cdempresa = :e and cditlocacao = :i and "
                            "cditsaida <> :s",
                            {{"e", empresaSessao()}, {"i", cditlocacao}, {"s", cditsaidaIgnorar}})) > 0;
}

// With the history 6, 4, 1 from newest to oldest, position 2 gives 4, position 1 ignoring 6 also
// gives 4, and position 4 gives 0. The ignored rows are filtered out before counting, so they take
// up no position.
std::int32_t TControllerItLocacao::getStatusAnteriorAtual(db::Transaction& tr, std::int32_t cditlocacao,
                                                          std::int32_t posicao, std::int32_t ignorar) {
  if (posicao < 1) return 0;
  // The :g marker is in the text only when a status is to be ignored, and the parameter below is
  // added under the same condition; the two tests must stay alike.
  db::Statement st(tr, std::string("select cdstitlocacao from hstitlocacao where cdempresa = :e and cditlocacao = :i") +
                           (ignorar != 0 ? " and cdstitlocacao <> :g" : "") +
                           " order by tsinclusao desc, cdhstitlocacao desc");
  db::Params p{{"e", empresaSessao()}, {"i", cditlocacao}};
  if (ignorar != 0) p.add("g", ignorar);
  st.setAll(p);
  st.execute();
  std::int32_t status = 0;
  // Each pass overwrites the status, so the value left is that of the row at `posicao`. Running
  // out of rows resets it to 0 rather than leaving the oldest status found.
  for (std::int32_t n = 0; n < posicao; ++n) {
    if (!st.fetch()) {
      status = 0;
      break;
    }
    status = static_cast<std::int32_t>(inteiroDe(st.value(0)));
  }
  st.closeCursor();
  return status;
}

// Chooses the status from the balance after the move, while `item` still holds the balance before
// it. Call it before changing qtsaldo and before writing the new history row, since both feed the
// result.
std::int32_t TControllerItLocacao::ObterCdstatus(db::Transaction& tr, const TItLocacao& item, std::int32_t q,
                                                 bool adicao) {
  // With a balance of 6, a return of 4 gives 2 and the reversal of a return of 4 gives 10.
  const std::int32_t n = adicao ? item.qtsaldo + q : item.qtsaldo - q;
  const std::int32_t s = item.cdstitlocacao;
  std::int32_t status = 0;
  // On a reversal this means the balance was zero: 0 + 10 equals the 10 units coming back to the
  // item. If the item has been invoiced, the second newest history row gives the status, because
  // the newest one belongs to the state being left.
  if (n == q) {
    if (ExisteFaturamento(tr, item.cditlocacao))
      status = getStatusAnteriorAtual(tr, item.cditlocacao, 2);
    else if (s == 4)
      status = 6;
    else if (s == 5 || s == 6)
      status = 4;
    else if (s == 8)
      status = 7;
  } else if (n != 0) {
    // Some units remain out. An item of 10 in status 6 with a balance of 6 that reverses a return
    // of 4 reaches 10 again, its full quantity, so it takes the newest history status other than
    // 6; short of the full quantity it stays in 6.
    if (s == 4 || s == 5 || s == 7 || s == 9)
      status = 6;
    else if (s == 6)
      status = n == item.qtitem ? getStatusAnteriorAtual(tr, item.cditlocacao, 1, 6) : 6;
    else if (s == 8)
      status = 7;
  } else {
    // Nothing remains out: statuses 4, 6, 7 and 9 lead to 5 and the others to 2.
    status = (s == 4 || s == 6 || s == 7 || s == 9) ? 5 : 2;
  }
  // Zero stands both for a status no branch covers and for a history too short to answer. Throwing
  // here stops the callers before their first write.
  if (status == 0)
    throw core::ValidationError("Não foi possível definir o status do item " + std::to_string(item.cditlocacao) +
                                " na " + nomeEvento(adicao) + " de " + std::to_string(q) + " unidade(s) no status " +
                                std::to_string(s) + ".");
  return status;
}

// `parametro.itlocacao` must point to an item, as it is read without a null test. The text is
// returned in `sql` in both modes, and a history code is drawn even when boscript keeps the row
// from being written.
void TControllerItLocacao::RegistrarMudancaStatus(db::Transaction& tr, const TParametroRegistrarMudancaItem& parametro,
                                                  std::string& sql) {
  Thstitlocacao h;
  h.cdempresa = empresaSessao();
  h.cdhstitlocacao = persistence::TGerar::GerarCodigo(tr, "hstitlocacao");
  h.cditlocacao = parametro.itlocacao->cditlocacao;
  h.cdstitlocacao = parametro.itlocacao->cdstitlocacao;
  h.dsjustificativa = parametro.dsjustificativa;
  sql = h.Insert(true);
  if (!parametro.boscript) tr.execute(h.SQLInsert(), h.AllParams());
  // Runs after the insert and in the same transaction, so the rental's status update can see the
  // new history row. It receives the item's code, not the rental's.
  if (h.cdstitlocacao == 2 && !parametro.boscript) TModelLocacao::AtualizarStatus(tr, h.cditlocacao);
}

// The test for status 1 makes a repeated call harmless: the second one finds status 4, returns
// false and adds neither a history row nor another period.
bool TControllerItLocacao::AlterarAbertoParaContrato(std::int32_t cditlocacao, core::Date dtemissao) {
  return emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it) || it.cdstitlocacao != 1) return false;
    it.cdstitlocacao = 4;
    gravarNa(tr, it);
    historico(tr, it);
    RegistrarPeriodo(tr, it, dtemissao);
    return true;
  });
}

// Takes a snapshot of the item as it stands in memory, so dates, days, quantity and unit value
// must be final before the call. vllocacao receives the unit value, not the total, and
// DesfazerRenovacao later copies it back as such.
void TControllerItLocacao::RegistrarPeriodo(db::Transaction& tr, const TItLocacao& item, core::Date dtemissao) {
  TLocacaoPeriodo p;
  p.cdempresa = empresaSessao();
  p.cdlocacaoperiodo = persistence::TGerar::GerarCodigo(tr, "locacaoperiodo");
  p.cditlocacao = item.cditlocacao;
  p.dtinicio = item.dtinicio;
  p.dtprevista = item.dtprevista;
  p.nudias = item.nudias;
  p.qtitem = item.qtitem;
  p.vllocacao = item.vlunitario;
  p.vlequipamento = item.vlequipamento;
  p.dtemissao = dtemissao;
  inserirNa(tr, p);
}

void TControllerItLocacao::AdicionarDevolucao(std::int32_t cditlocacao, std::int32_t cdlocacaodevolucao) {
  emTransacaoLocacao([&](db::Transaction& tr) { AdicionarDevolucao(tr, cditlocacao, cdlocacaodevolucao); });
}

// The return line must already be stored, because its quantity and value are read from the
// database. A missing item ends the call quietly, while a missing line is an error.
void TControllerItLocacao::AdicionarDevolucao(db::Transaction& tr, std::int32_t cditlocacao,
                                              std::int32_t cdlocacaodevolucao) {
  TItLocacao it;
  if (!lerItemLocacao(tr, cditlocacao, it)) return;
  TLocacaoDevolucao d;
  if (!d.Select(tr, empresaSessao(), cdlocacaodevolucao))
    throw core::ValidationError("Devolução " + std::to_string(cdlocacaodevolucao) + " inexistente.");
  // These limits keep the balance from growing through a negative return or falling below zero.
  // With 6 units out, a return of 6 is accepted and one of 7 refused.
  if (d.qtitem <= 0) throw core::ValidationError("Quantidade deve ser maior do que zero.");
  if (d.qtitem > it.qtsaldo)
    throw core::ValidationError("Quantidade não pode ser maior ao saldo (" + std::to_string(it.qtsaldo) +
                                ") da locação.");
  // Must precede the subtraction below, since ObterCdstatus subtracts the quantity itself: 10 out
  // with 4 returned has to be judged as 6, not as 2.
  const std::int32_t status = ObterCdstatus(tr, it, d.qtitem, false);
  masterdata::TEquipamento::AcrescentarSaldo(tr, it.cdequipamento, d.qtitem);
  it.cdstitlocacao = status;
  // Units pass from qtsaldo to qtdevolvido, so the sum of the two stays the same; ExcluirDevolucao
  // makes the opposite move.
  it.qtsaldo -= d.qtitem;
  it.qtdevolvido += d.qtitem;
  it.vlrecebido += d.vltotal;
  // The closing date and hour follow from the new status, so they change together with it.
  it.dtfinal = TItLocacao::ObterDtFinal(status);
  it.hrfinal = TItLocacao::ObterHrFinal(status);
  gravarNa(tr, it);
  historico(tr, it);
}

// Mirrors AdicionarDevolucao with the signs turned round. The line is read before it is deleted,
// because its quantity and value are needed to restore the item.
bool TControllerItLocacao::ExcluirDevolucao(std::int32_t cditlocacao, std::int32_t cdlocacaodevolucao) {
  return emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it) || it.cdequipamento == 0) return false;
    TLocacaoDevolucao d;
    if (!d.Select(tr, empresaSessao(), cdlocacaodevolucao)) return false;
    // Worked out from the balance before the units are added back, and before the new history row
    // could shift the positions ObterCdstatus counts.
    const std::int32_t status = ObterCdstatus(tr, it, d.qtitem, true);
    tr.execute("delete from locacaodevolucao where cdempresa = :e and cdlocacaodevolucao = :d",
               {{"e", empresaSessao()}, {"d", cdlocacaodevolucao}});
    it.cdstitlocacao = status;
    it.qtsaldo += d.qtitem;
    it.qtdevolvido -= d.qtitem;
    it.vlrecebido -= d.vltotal;
    gravarNa(tr, it);
    // The return line, the item and the equipment go together: an equipment no
    // longer registered leaves all three as they were.
    if (!TModelEquipamento::MoverSaldo(tr, it.cdequipamento, -d.qtitem,
                                       "Não existe saldo suficiente no equipamento para excluir a devolução."))
      throw core::ValidationError("Código " + std::to_string(it.cdequipamento) + " inexistente na tabela Equipamento");
    historico(tr, it);
    return true;
  });
}

// Reuses the same item row for the new period and overwrites its dates, days and quantity; the
// earlier values survive in the previous locacaoperiodo row.
void TControllerItLocacao::renovar(const std::string& bodiaria, std::int32_t cditlocacao, core::Date dtemissao,
                                   double dias) {
  emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it)) return;
    // An item with no units out has nothing to renew. The checks come before the first assignment,
    // so a refusal writes nothing.
    if (it.qtsaldo == 0) throw core::ValidationError("Não é possível renovar porque o saldo está zerado.");
    if (it.cdstitlocacao == 2 && !TModelEquipamento::ExisteSaldoLocacaoEquipamento(tr, it.cdequipamento, it.qtitem))
      throw core::ValidationError("Não existe saldo suficiente para renovar a locação.");
    if (dias <= 0) throw core::ValidationError("Nº de dias deve ser maior do que zero.");
    // Both new dates count from the old expected date, which the lines below overwrite. If that
    // date is the 10th and the renewal is for 5 days, the period runs from the 11th to the 15th,
    // five days with both ends included.
    const core::Date prevista = it.dtprevista;
    it.dtinicio = somarDias(prevista, 1);
    it.dtprevista = somarDias(prevista, dias);
    it.cdstitlocacao = 9;
    // The renewal covers the units still out: an item of 10 with 4 returned is renewed as an item
    // of 6. The equipment value and total below use this new quantity, so it has to be set first.
    it.qtitem = it.qtsaldo;
    it.qtsaida = 0;
    it.nudias = dias;
    it.vlequipamento = ObterVlequipamento(tr, it.cdequipamento, it.qtitem);
    // A daily price stays the unit value; the total takes every unit for every day,
    // as the item's rows and value corrections reckon it.
    if (bodiaria != "S") it.vlunitario = ObterPrecoLocacao(tr, it.cdequipamento, it.qtsaldo, dias);
    // Six units at 20 for 30 days come to 3600 when the price is daily, and to 120 when the unit
    // value already covers the whole period.
    it.vltotal = TControllerLocacao::ObterVlTotalItem(it.qtitem, it.vlunitario, it.nudias, bodiaria == "S");
    gravarNa(tr, it);
    historico(tr, it);
    RegistrarPeriodo(tr, it, dtemissao);
  });
}

// Takes one of two paths. An invoiced last period is kept and the item is set to 8; otherwise that
// period is deleted and the item gets its earlier values back. Both write the item and a history
// row and return true.
bool TControllerItLocacao::DesfazerRenovacao(std::int32_t cditlocacao) {
  // Set inside the transaction and read after it, so the notice to the person appears once the
  // work is finished and no transaction waits for an answer.
  bool corrigido = false;
  const bool feito = emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it)) return false;
    TlocacaoperiodoList periodos;
    periodos.LerSql(tr, "select * from locacaoperiodo where cdempresa = :e and cditlocacao = :i order by "
                        "cdlocacaoperiodo",
                    {{"e", empresaSessao()}, {"i", cditlocacao}});
    if (periodos.empty()) return false;
    // The list is ordered by period code, so its last entry is the newest period. The reference
    // stays valid because the list is not changed afterwards.
    const TLocacaoPeriodo& ultimo = *periodos.items.back();
    if (periodoFaturado(tr, ultimo.cdlocacaoperiodo)) {
      it.cdstitlocacao = 8;
      corrigido = true;
    } else {
      // Looks for the newest history status that differs from the current one: with 9, 4, 1 and
      // the item in 9, the result is 4. Zero means there is no such row, and the undo is refused
      // before anything is written.
      const std::int32_t anterior = getStatusAnteriorAtual(tr, cditlocacao, 1, it.cdstitlocacao);
      if (anterior == 0)
        throw core::ValidationError("Não foi possível definir o status do item " + std::to_string(cditlocacao) +
                                    " ao desfazer a renovação.");
      const TLocacaoPeriodo& volta = periodos[static_cast<std::size_t>(periodos.IndiceAntePenultimo())];
      it.cdstitlocacao = anterior;
      it.nudias = volta.nudias;
      it.vlunitario = volta.vllocacao;
      it.dtinicio = volta.dtinicio;
      it.dtprevista = volta.dtprevista;
      // RegistrarPeriodo saves no total, so it is reckoned again from the restored unit value and
      // days. The rental type is consulted because this method, unlike renovar, is not told
      // whether the price is daily.
      it.vltotal = TControllerLocacao::ObterVlTotalItem(it.qtitem, it.vlunitario, it.nudias, diariaDoItem(tr, cditlocacao));
      tr.execute("delete from locacaoperiodo where cdempresa = :e and cdlocacaoperiodo = :p",
                 {{"e", empresaSessao()}, {"p", ultimo.cdlocacaoperiodo}});
    }
    gravarNa(tr, it);
    historico(tr, it);
    return true;
  });
  if (corrigido)
    persistence::session().interaction().inform(
        "Não foi registrado a mudança de status no faturamento.\rO sistema vai corrigir, favor tentar novamente.");
  return feito;
}

// The reverse of AlterarAbertoParaContrato. An item in another status, or one without a period, is
// left as it is.
void TControllerItLocacao::Reabrir(std::int32_t cditlocacao) {
  emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it) || it.cdstitlocacao != 4) return;
    const std::int32_t periodo = ultimoPeriodo(tr, cditlocacao);
    if (periodo == 0) return;
    // The invoice test comes before the first write, because an invoice item would otherwise keep
    // pointing to a period that no longer exists.
    if (const std::int64_t nota = notaDoPeriodo(tr, periodo); nota != 0)
      throw core::ValidationError("Não pode reabrir porque tem um período associado à nota fiscal " +
                                  std::to_string(nota) + ".\rExclua a nota fiscal primeiro para continuar.");
    it.cdstitlocacao = 1;
    gravarNa(tr, it);
    historico(tr, it);
    tr.execute("delete from locacaoperiodo where cdempresa = :e and cdlocacaoperiodo = :p",
               {{"e", empresaSessao()}, {"p", periodo}});
  });
}

// One picker is shared by the whole program and returned by reference, so a caller installs it by
// assigning to the result. While it is empty, TrocarEquipamento does nothing and returns false.
std::function<std::int32_t()>& TControllerItLocacao::escolherHook() {
  static std::function<std::int32_t()> hook;
  return hook;
}

// Works in two stages: the choice, the checks and the question to the person run first, and the
// transaction opens only after the answer. A slow reply therefore holds no transaction open.
bool TControllerItLocacao::TrocarEquipamento(std::int32_t cditlocacao) {
  const std::int32_t escolhido = escolherHook() ? escolherHook()() : 0;
  if (escolhido == 0) return false;
  TItLocacao it;
  if (!it.Select(empresaSessao(), cditlocacao)) return false;
  if (escolhido == it.cdequipamento)
    throw core::ValidationError("Selecione equipamento diferente da locação para realizar a troca.");
  masterdata::TEquipamento e1, e2;
  e1.Select(empresaSessao(), it.cdequipamento);
  if (!e2.Select(empresaSessao(), escolhido)) return false;
  // The comparison uses the units still out, not the item's original quantity: with 10 rented and
  // 4 returned, the new equipment needs 6.
  if (e2.qtsaldo < it.qtsaldo)
    throw core::ValidationError("O equipamento selecionado " + std::to_string(e2.cdequipamento) + " - " +
                                e2.nmequipamento + "\r" + "está com o saldo de (" + std::to_string(e2.qtsaldo) +
                                ") insuficiente para a troca.\r" + "O saldo da locação do equipamento " +
                                std::to_string(e1.cdequipamento) + " - " + e1.nmequipamento + "\r" + "está com " +
                                std::to_string(it.qtsaldo) + ".");
  const auto justificativa =
      persistence::session().interaction().askText("Justificativa", "Justificativa da troca do equipamento", false);
  // A cancelled question ends the exchange before anything has been written.
  if (!justificativa) return false;
  return emTransacaoLocacao([&](db::Transaction& tr) {
    const core::DateTime agora = persistence::session().serverTimestamp();
    Thlocacaoequipamento h;
    h.cdempresa = empresaSessao();
    h.cdhlocacaoequipamento = persistence::TGerar::GerarCodigo(tr, "hlocacaoequipamento");
    h.cditlocacao = it.cditlocacao;
    // The history row keeps the equipment being replaced; the new one is recorded on the item
    // itself.
    h.cdequipamento = e1.cdequipamento;
    h.dthistorico = core::Date(agora);
    h.hrhistorico = core::Time(agora);
    h.cdfuncionario = static_cast<std::int32_t>(
        inteiroDe(tr.scalar("select first 1 cdfuncionario from funcionario where cdempresa = :e and cdusuario = :u",
                           {{"e", empresaSessao()}, {"u", persistence::session().cdusuario()}})));
    h.dsobservacao = *justificativa;
    inserirNa(tr, h);
    // The old equipment gets back the units that are out and the new one gives up the same number.
    // The message on the second move covers a balance that has dropped since the check above.
    TModelEquipamento::MoverSaldo(tr, e1.cdequipamento, it.qtsaldo);
    TModelEquipamento::MoverSaldo(tr, e2.cdequipamento, -it.qtsaldo,
                                  "O equipamento selecionado " + std::to_string(e2.cdequipamento) + " - " +
                                      e2.nmequipamento + "\rnão tem saldo suficiente para a troca.");
    // The item is read again inside the transaction, so the new equipment fields are set on the
    // row as it stands now and not on the copy loaded before the question.
    TItLocacao atual;
    lerItemLocacao(tr, cditlocacao, atual);
    atual.cdequipamento = e2.cdequipamento;
    atual.vlunitarioequipamento = e2.vlequipamento;
    atual.cddigitado = std::to_string(e2.cdequipamento);
    // The equipment value covers the units still out: 6 units worth 500 each give 3000.
    atual.vlequipamento = e2.vlequipamento * atual.qtsaldo;
    gravarNa(tr, atual);
    return true;
  });
}

// Sets the requested status as given, without consulting ObterCdstatus, and moves neither
// quantities nor equipment. The justification goes into the history row.
bool TControllerItLocacao::MudarStatus(std::int32_t cditlocacao, std::int32_t status,
                                       const std::string& dsjustificativa) {
  emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it)) return;
    it.cdstitlocacao = status;
    gravarNa(tr, it);
    historico(tr, it, dsjustificativa);
  });
  return true;
}

bool TControllerItLocacao::AlterarQuantidade(std::int32_t cditlocacao, const std::string& campo,
                                             std::int32_t quantidade) {
  // Another field name is a mistake in the calling code, not in what a person typed, hence
  // invalid_argument instead of a validation message.
  if (campo != "qtdevolvido" && campo != "qtsaida" && campo != "qtsaldo")
    throw std::invalid_argument("AlterarQuantidade: " + campo);
  if (quantidade < 0) throw core::ValidationError("Quantidade não pode ser negativa.");
  return emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it)) return false;
    // Points into the local item, so assigning through it below changes the field that gravarNa
    // then writes.
    std::int32_t* alvo = campo == "qtdevolvido" ? &it.qtdevolvido : campo == "qtsaida" ? &it.qtsaida : &it.qtsaldo;
    const std::int32_t anterior = *alvo;
    // An unchanged quantity counts as done but adds no history row.
    if (anterior == quantidade) return true;
    // Of the three quantities, the balance is the one that moves equipment. Lowering it from 10 to
    // 7 gives 3 units back to the equipment; raising it from 7 to 10 passes -3 and takes them.
    if (campo == "qtsaldo" && it.cdequipamento != 0)
      TModelEquipamento::MoverSaldo(tr, it.cdequipamento, anterior - quantidade,
                                    "O equipamento " + std::to_string(it.cdequipamento) +
                                        " não tem saldo para a quantidade " + std::to_string(quantidade) + ".");
    *alvo = quantidade;
    gravarNa(tr, it);
    historico(tr, it, "Alteração de " + campo + ": " + std::to_string(anterior) + " para " + std::to_string(quantidade));
    return true;
  });
}

namespace {

// Shared path of both value corrections: `aplicar` sets the unit value and the total, and the rest
// follows from them. The item must be written before CalcularTotal, which loads the rental's items
// from the database in this transaction.
bool gravarValor(std::int32_t cditlocacao, const std::function<void(TItLocacao&)>& aplicar) {
  return emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it)) return false;
    aplicar(it);
    gravarNa(tr, it);
    // The period stores the unit value, as RegistrarPeriodo does, so undoing a later renewal
    // brings back the corrected price. An item without a period skips this step.
    if (const std::int32_t p = ultimoPeriodo(tr, cditlocacao); p != 0)
      tr.execute("update locacaoperiodo set vllocacao = :v where cdempresa = :e and cdlocacaoperiodo = :p",
                 {{"v", it.vlunitario}, {"e", empresaSessao()}, {"p", p}});
    // The rental's totals follow the corrected item in the same transaction.
    TControllerLocacao::CalcularTotal(tr, it.cdlocacao);
    return true;
  });
}

}  // namespace

// Three units at 20 total 60, or 600 for 10 days at a daily price.
bool TControllerItLocacao::AlterarValorUnitario(std::int32_t cditlocacao, core::Currency vlunitario, bool bodiaria) {
  return gravarValor(cditlocacao, [&](TItLocacao& it) {
    it.vlunitario = vlunitario;
    it.vltotal = vlunitario * it.qtitem;
    if (bodiaria) it.vltotal = it.vltotal.times(it.nudias);
  });
}

// The inverse of AlterarValorUnitario: a total of 600 for 3 units gives 200 each, and a daily
// price over 10 days brings that to 20. The two divisions are separate so that each zero divisor
// has its own message.
bool TControllerItLocacao::AlterarValorTotal(std::int32_t cditlocacao, core::Currency vltotal, bool bodiaria) {
  return gravarValor(cditlocacao, [&](TItLocacao& it) {
    it.vltotal = vltotal;
    it.vlunitario = dividirValor(vltotal, it.qtitem, "Quantidade deve ser maior do que zero.");
    if (bodiaria) it.vlunitario = dividirValor(it.vlunitario, it.nudias, "Número de dias deve ser maior do que zero.");
  });
}

// Runs the lookup in a short read-only transaction for callers that have none open.
core::Currency TControllerItLocacao::ObterPrecoLocacao(std::int32_t cdequipamento, std::int32_t quantidade,
                                                       double dias) {
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const core::Currency v = ObterPrecoLocacao(tr, cdequipamento, quantidade, dias);
  tr.commit();
  return v;
}

// The type's flat price wins and is not multiplied by the days. The quantity is not used, since
// the result is the price of one unit. Equipment without a type costs zero.
core::Currency TControllerItLocacao::ObterPrecoLocacao(db::Transaction& tr, std::int32_t cdequipamento,
                                                       std::int32_t, double dias) {
  if (cdequipamento == 0 || dias == 0) return {};
  const std::int64_t tipo = inteiroDe(tr.scalar(
      "select cdtpequipamento from equipamento where cdempresa = :e and cdequipamento = :c",
      {{"e", empresaSessao()}, {"c", cdequipamento}}));
  if (tipo == 0) return {};
  const core::Currency fixo = moedaDe(tr.scalar(
      "select vllocacao from tpequipamento where cdempresa = :e and cdtpequipamento = :t", {{"e", empresaSessao()}, {"t", tipo}}));
  // A zero or absent flat price means the type is priced by its table.
  if (fixo > core::Currency()) return fixo;
  return PrecoPorDias(tr, cdequipamento, dias);
}

// Looks first for a row with exactly this number of days, with no nearest match. Given rows for 1
// day at 10 and 30 days at 200, 30 days cost 200 while 12 days cost 12 × 10 = 120.
core::Currency TControllerItLocacao::PrecoPorDias(db::Transaction& tr, std::int32_t cdequipamento, double dias) {
  if (cdequipamento == 0 || dias == 0) return {};
  const db::Params p{{"e", empresaSessao()}, {"c", cdequipamento}, {"d", dias}};
  const core::Currency preco = moedaDe(
      tr.scalar("select p.vlpreco from tpequipamentopreco p join equipamento q on q.cdempresa = p.cdempresa and "
                "q.cdtpequipamento = p.cdtpequipamento where p.cdempresa = :e and q.cdequipamento = :c and p.nudias = :d",
                p));
  if (preco > core::Currency()) return preco;
  const core::Currency diaria = moedaDe(
      tr.scalar("select p.vlpreco from tpequipamentopreco p join equipamento q on q.cdempresa = p.cdempresa and "
                "q.cdtpequipamento = p.cdtpequipamento where p.cdempresa = :e and q.cdequipamento = :c and p.nudias = 1",
                {{"e", empresaSessao()}, {"c", cdequipamento}}));
  // Without a one-day row the daily price is zero, and so is the result.
  return diaria.times(dias);
}

// Uses the price table directly and passes over the type's flat price that ObterPrecoLocacao would
// prefer. The result covers the item's whole quantity; a missing item gives zero.
core::Currency TControllerItLocacao::ObterVllocacao(std::int32_t cditlocacao) {
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  TItLocacao it;
  core::Currency v;
  if (lerItemLocacao(tr, cditlocacao, it)) v = PrecoPorDias(tr, it.cdequipamento, it.nudias) * it.qtitem;
  tr.commit();
  return v;
}

// Returns the value of all the units together, not of one: 6 units worth 500 each give 3000.
core::Currency TControllerItLocacao::ObterVlequipamento(db::Transaction& tr, std::int32_t cdequipamento,
                                                        std::int32_t quantidade) {
  if (cdequipamento == 0) return {};
  return moedaDe(tr.scalar("select vlequipamento from equipamento where cdempresa = :e and cdequipamento = :c",
                           {{"e", empresaSessao()}, {"c", cdequipamento}})) *
         quantidade;
}

// Replaces the unit value with the table price for the item's own days. It has to be set before
// CalcularVlTotal, which reckons the item's total.
void TControllerItLocacao::AtualizarValorLocacao(std::int32_t cditlocacao) {
  emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it)) return;
    it.vlunitario = PrecoPorDias(tr, it.cdequipamento, it.nudias);
    it.CalcularVlTotal();
    gravarNa(tr, it);
  });
}

// The copy stays in the same rental, since the item's code is the one field replaced before the
// insert.
std::int32_t TControllerItLocacao::Copiar(std::int32_t cditlocacao) {
  return emTransacaoLocacao([&](db::Transaction& tr) {
    TItLocacao it;
    if (!lerItemLocacao(tr, cditlocacao, it)) return 0;
    TitlocacaoacessorioList acessorios;
    // The accessories are looked up by the original code, as the copy has none of its own yet.
    acessorios.LerSql(tr, "select * from itlocacaoacessorio where cdempresa = :e and cditlocacao = :i",
                      {{"e", empresaSessao()}, {"i", cditlocacao}});
    // The loaded object itself becomes the copy: it takes a new code and is inserted as another
    // row, while the original row stays untouched. The accessories below are handled the same way
    // and point to the new item.
    it.cditlocacao = persistence::TGerar::GerarCodigo(tr, "itlocacao");
    inserirNa(tr, it);
    for (auto& a : acessorios.items) {
      a->cditlocacaoacessorio = persistence::TGerar::GerarCodigo(tr, "itlocacaoacessorio");
      a->cditlocacao = it.cditlocacao;
      inserirNa(tr, *a);
    }
    return it.cditlocacao;
  });
}

}  // namespace orvane::services
