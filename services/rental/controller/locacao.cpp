/*
 * Keeps a rental's totals, equipment balances, status history and revision record in line with its
 * items. The controller holds three copies of one rental: dados_ as stored, tela_ as edited, and
 * auxiliar_ as a snapshot of dados_. Salvar compares dados_ with tela_ to find the stock moves,
 * and JsonRevisao compares auxiliar_ with tela_ to list the old values, so CopiarObjetoAuxiliar
 * has to run while dados_ still holds them. Salvar and Excluir move balances and write no rental
 * row themselves.
 */
#include "services/rental/controller/locacao.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "services/equipment/model/equipamento.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/controller/transacao.h"
#include "services/rental/orm/locacao.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::TGetSQL;

namespace {




// Takes `q` units of the equipment, refusing with its balance when it lacks them.
void tomar(db::Transaction& tr, std::int32_t cdequipamento, std::int32_t q, const std::string& mensagem = {}) {
  // MoverSaldo refuses with the text it is given; the "-" is a filler, replaced here by the
  // caller's message or by one that shows the current balance.
  try {
    TModelEquipamento::MoverSaldo(tr, cdequipamento, -q, "-");
  } catch (const core::ValidationError&) {
    if (!mensagem.empty()) throw core::ValidationError(mensagem);
    throw core::ValidationError("Equipamento possui saldo (" + std::to_string(TModelEquipamento::Saldo(tr, cdequipamento)) +
                                ") " + "insuficiente para ser locado.\r" + "Selecione outro equipamento para continuar.");
  }
}

// The difference of two rows of one record class, built with the JSON
// library: the key columns and every changed column with its value before the
// change, as texts; null when nothing but the keys would be listed.
nlohmann::json diferenca(const persistence::TPersistentObject& antes, const persistence::TPersistentObject& depois) {
  // Both rows must be of the same class, because the columns come from `antes` and are read from
  // both. If vltotal went from 100 to 120, the result holds the keys and vltotal "100"; the new
  // value is not included.
  nlohmann::json j = nlohmann::json::object();
  bool mudou = false;
  for (const persistence::Column* c : antes.meta().columns()) {
    if (c->has(persistence::Ignore)) continue;
    const std::string a = antes.DisplayText(*c);
    if (c->has(persistence::Pk)) {
      j[c->name()] = a;
    } else if (a != depois.DisplayText(*c)) {
      j[c->name()] = a;
      mudou = true;
    }
  }
  return mudou ? j : nlohmann::json(nullptr);
}

}  // namespace

TControllerLocacao::TControllerLocacao()
    : dados_(std::make_unique<TLocacao>()), tela_(std::make_unique<TLocacao>()), auxiliar_(std::make_unique<TLocacao>()) {}
// Defined here, where TLocacao is a complete type, as deleting the three copies requires.
TControllerLocacao::~TControllerLocacao() = default;

void TControllerLocacao::CalcularTotal(std::int32_t cdlocacao) {
  emTransacaoLocacao([&](db::Transaction& tr) { CalcularTotal(tr, cdlocacao); });
}

// Each item is recalculated and written first, then the rental's own total is taken from the same
// objects in memory. A rental that cannot be read is left alone.
void TControllerLocacao::CalcularTotal(db::Transaction& tr, std::int32_t cdlocacao) {
  TLocacao l;
  if (!l.LerTudo(tr, cdlocacao)) return;
  for (auto& it : l.ItLocacao.items) {
    it->CalcularVlAcessorio();
    gravarNa(tr, *it);
  }
  l.CalcularTotal();
  gravarNa(tr, l);
}

// Starts a new rental from the units still out. If one equipment lacks stock, the error ends the
// whole copy, so no partial rental remains.
std::int32_t TControllerLocacao::Copiar(std::int32_t cdlocacao) {
  return emTransacaoLocacao([&](db::Transaction& tr) -> std::int32_t {
    TLocacao velha;
    if (!velha.LerTudo(tr, cdlocacao)) return 0;
    const core::DateTime agora = persistence::session().serverTimestamp();
    TLocacao nova;
    nova.CopiarObjeto(velha);
    nova.cdlocacao = persistence::TGerar::GerarCodigo(tr, "locacao");
    // The copy begins in the lowest-coded status marked as new, whatever the status of the old
    // rental.
    nova.cdstlocacao = static_cast<std::int32_t>(
        inteiroDe(tr.scalar("select first 1 cdstlocacao from stlocacao where bonovo = 'S' order by cdstlocacao")));
    nova.dtfinal = {};
    nova.hrfinal = {};
    nova.cdlocacaoanterior = 0;
    // The rental is inserted before its items, which refer to its code; its totals are written
    // once the items have been added up.
    inserirNa(tr, nova);
    core::Currency total;
    for (const auto& v : velha.ItLocacao.items) {
      // Fully returned items are not copied. An item of 10 with 4 returned is copied as an item of
      // 6.
      if (v->qtsaldo <= 0) continue;
      TItLocacao it;
      it.CopiarObjeto(*v);
      it.cdlocacao = nova.cdlocacao;
      it.cditlocacao = persistence::TGerar::GerarCodigo(tr, "itlocacao");
      it.cdstitlocacao = 1;
      it.qtitem = v->qtsaldo;
      it.qtsaldo = v->qtsaldo;
      // The price is looked up again for the item's days, so the copy takes the current table
      // price and not the old rental's.
      it.vlunitario = TControllerItLocacao::PrecoPorDias(tr, v->cdequipamento, v->nudias);
      it.vltotal = it.vlunitario * it.qtitem;
      it.vlrecebido = {};
      it.qtsaida = 0;
      it.qtdevolvido = 0;
      it.dtinicio = core::Date(agora);
      it.hrinicio = core::Time(agora);
      it.dtfinal = {};
      it.hrfinal = {};
      // A copied item puts its units out again, so they are taken from the equipment before the
      // row is inserted.
      tomar(tr, it.cdequipamento, it.qtitem, "Não existe saldo suficiente para copiar a locação.");
      inserirNa(tr, it);
      for (const auto& a : v->itlocacaoacessorio.items) {
        TItLocacaoAcessorio c;
        c.CopiarObjeto(*a);
        c.cditlocacaoacessorio = persistence::TGerar::GerarCodigo(tr, "itlocacaoacessorio");
        c.cditlocacao = it.cditlocacao;
        c.cdlocacao = nova.cdlocacao;
        inserirNa(tr, c);
      }
      total += it.vltotal;
    }
    nova.vltotal = total;
    nova.vlrecebido = {};
    gravarNa(tr, nova);
    return nova.cdlocacao;
  });
}

// The history row takes its status from `l`, so the new status is set before
// RegistrarMudancaStatus is called.
bool TControllerLocacao::MudarStatus(std::int32_t cdlocacao, std::int32_t cdstlocacao,
                                     const std::string& dsjustificativa) {
  emTransacaoLocacao([&](db::Transaction& tr) {
    TLocacao l;
    if (!l.Select(tr, empresaSessao(), cdlocacao)) return;
    l.cdstlocacao = cdstlocacao;
    gravarNa(tr, l);
    TParametroRegistrarMudanca p;
    p.locacao = &l;
    p.dsjustificativa = dsjustificativa;
    std::string sql;
    RegistrarMudancaStatus(tr, p, sql);
  });
  return true;
}

void TControllerLocacao::RegistrarMudancaStatus(db::Transaction& tr, const TParametroRegistrarMudanca& parametro,
                                                std::string& sql) {
  THStLocacao h;
  h.cdempresa = empresaSessao();
  h.cdhstlocacao = persistence::TGerar::GerarCodigo(tr, "hstlocacao");
  h.cdlocacao = parametro.locacao->cdlocacao;
  h.cdstlocacao = parametro.locacao->cdstlocacao;
  h.dsjustificativa = parametro.dsjustificativa;
  // The qualified call uses the base version of Insert, even if THStLocacao has its own. It
  // supplies the text for `sql`; the row itself is written below, unless boscript is set.
  sql = h.TRegistroOrvane::Insert(true);
  if (!parametro.boscript) tr.execute(h.SQLInsert(), h.AllParams());
}

// The item list is emptied first, so a second call does not add the items twice. The items are
// copied one by one, so later changes to dados_ do not reach the snapshot.
void TControllerLocacao::CopiarObjetoAuxiliar() {
  auxiliar_->CopiarObjeto(*dados_);
  auxiliar_->ItLocacao.Clear();
  for (const auto& it : dados_->ItLocacao.items) auxiliar_->ItLocacao.New()->CopiarObjeto(*it);
}

// Turns the differences between stored and edited items into two lists: units to give back and
// units to take. An item whose equipment and balance are unchanged appears in neither.
void TControllerLocacao::Salvar(db::Transaction& tr) {
  std::map<std::int32_t, const TItLocacao*> antes;
  // The map borrows pointers to the items of dados_, which must not change until the moves are
  // done.
  for (const auto& d : dados_->ItLocacao.items) antes[d->cditlocacao] = d.get();
  std::vector<std::pair<std::int32_t, std::int32_t>> tomar_, devolver;
  for (const auto& t : tela_->ItLocacao.items) {
    auto a = antes.find(t->cditlocacao);
    if (a == antes.end()) {
      tomar_.emplace_back(t->cdequipamento, t->qtsaldo);
      continue;
    }
    const TItLocacao& d = *a->second;
    // A changed item gives back its whole old balance and takes its whole new one, which handles a
    // new quantity and a new equipment alike.
    if (d.cdequipamento != t->cdequipamento || d.qtsaldo != t->qtsaldo) {
      devolver.emplace_back(d.cdequipamento, d.qtsaldo);
      tomar_.emplace_back(t->cdequipamento, t->qtsaldo);
    }
    antes.erase(a);
  }
  // Items matched on the screen were erased above, so those left here have been removed from the
  // rental and give their units back.
  for (const auto& [codigo, d] : antes) devolver.emplace_back(d->cdequipamento, d->qtsaldo);
  // Giving back comes first so that the rental can reuse its own units. With 3 in stock and an
  // item going from 5 to 8, the balance rises to 8 and then falls to 0; taking 8 first would be
  // refused.
  for (const auto& [equipamento, q] : devolver) TModelEquipamento::MoverSaldo(tr, equipamento, q);
  for (const auto& [equipamento, q] : tomar_) tomar(tr, equipamento, q);
}

void TControllerLocacao::Salvar() {
  emTransacaoLocacao([&](db::Transaction& tr) { Salvar(tr); });
}

// Items are paired by code, so one that exists on only one side, added or removed, is not listed.
// With no differences the result is an empty object.
std::string TControllerLocacao::JsonRevisao() const {
  nlohmann::json revisao = nlohmann::json::object();
  const nlohmann::json contrato = diferenca(*auxiliar_, *tela_);
  if (!contrato.is_null()) revisao["locacao"] = contrato;
  nlohmann::json itens = nlohmann::json::array();
  for (const auto& a : auxiliar_->ItLocacao.items)
    for (const auto& t : tela_->ItLocacao.items)
      if (a->cditlocacao == t->cditlocacao) {
        const nlohmann::json item = diferenca(*a, *t);
        if (!item.is_null()) itens.push_back(item);
      }
  if (!itens.empty()) revisao["itlocacao"] = itens;
  return revisao.dump();
}

void TControllerLocacao::GerarJsonRevisao() {
  Tlocacaorevisao r;
  // Company, user, computer and time come from the edited rental when it has them, and from the
  // session otherwise.
  r.cdempresa = tela_->cdempresa != 0 ? tela_->cdempresa : empresaSessao();
  r.cdlocacao = tela_->cdlocacao;
  r.cdlocacaorevisao = persistence::TGerar::GerarCodigo("locacaorevisao");
  r.cdusuario = tela_->cdusuarioa != 0 ? tela_->cdusuarioa : persistence::session().cdusuario();
  r.cdcomputador = tela_->cdcomputadora != 0 ? tela_->cdcomputadora : persistence::session().cdcomputador();
  r.tsrevisao = tela_->tsalteracao.isEmpty() ? persistence::session().serverTimestamp() : tela_->tsalteracao;
  // The row describes the revision being replaced, so a rental now at revision 3 stores its
  // earlier values under 2.
  r.nurevisao = tela_->nurevisao - 1;
  r.dsrevisao = JsonRevisao();
  r.Insert();
}

void TControllerLocacao::Excluir() {
  emTransacaoLocacao([&](db::Transaction& tr) { Excluir(tr); });
}

void TControllerLocacao::Excluir(db::Transaction& tr) { Excluir(tr, *dados_); }

// Gives back the units still out; those already returned went back to the equipment with their
// return and must not be counted twice.
void TControllerLocacao::Excluir(db::Transaction& tr, const TLocacao& contrato) {
  for (const auto& it : contrato.ItLocacao.items)
    if (it->qtsaldo != 0) TModelEquipamento::MoverSaldo(tr, it->cdequipamento, it->qtsaldo);
}

// Stops at the first item found on an invoice and names that invoice. It reads the items of tela_,
// so the rental must be loaded there.
void TControllerLocacao::VerificarSeExisteNotaFatura() {
  for (const auto& it : tela_->ItLocacao.items) {
    const std::int64_t nota =
        TGetSQL::getInt("select first 1 s.nusaida from itsaida i join saida s on s.cdempresa = i.cdempresa and "
                        "s.cdsaida = i.cdsaida where i.cdempresa = :e and i.cditlocacao = :i and i.cdsaida >= 1",
                        {{"e", empresaSessao()}, {"i", it->cditlocacao}});
    if (nota != 0)
      throw core::ValidationError("Não pode excluir a locação porque existe a nota de fatura " + std::to_string(nota) +
                                  " associada a ela.");
  }
}

void TControllerLocacao::VerificarSeExisteDevolucao() {
  for (const auto& it : tela_->ItLocacao.items)
    if (TGetSQL::getInt("select count(*) from locacaodevolucao where cdempresa = :e and cditlocacao = :i",
                        {{"e", empresaSessao()}, {"i", it->cditlocacao}}) > 0)
      throw core::ValidationError("Não pode excluir a locação porque existe devolução para o equipamento " +
                                  it->cddigitado + ".");
}

// The first day counts as day one, hence the minus 1: 30 days from 1 March end on 30 March, or on
// 31 March with nudiainicial 1. The sum is made in milliseconds so that fractional days are
// carried into it.
core::Date TControllerLocacao::ObterDtPrevista(core::Date dtinicio, double nudias, std::int32_t nudiainicial) {
  const double dias = nudias - 1 + nudiainicial;
  return core::Date(dtinicio.dateTime().addMs(static_cast<std::int64_t>(std::llround(dias * 86400000.0))));
}

core::Currency TControllerLocacao::ObterVlTotalItem(std::int32_t qtitem, core::Currency vlunitario, double nudias,
                                                    bool bodiaria) {
  const core::Currency t = vlunitario * qtitem;
  return bodiaria ? t.times(nudias) : t;
}

// The inverse of ObterVlTotalItem: 600 for 2 units over 10 days gives 30 a day, or 300 each when
// the price is not daily. Days are tested first so that zero days are not reported as a missing
// quantity.
core::Currency TControllerLocacao::ObterVlUnitarioItem(core::Currency vltotal, std::int32_t qtitem, double nudias,
                                                       bool bodiaria) {
  if (bodiaria && nudias == 0) throw core::ValidationError("Número de dias não pode ser igual a zero.");
  return dividirValor(vltotal, bodiaria ? qtitem * nudias : qtitem, "Quantidade é um campo obrigatório.");
}

// Adds what this stored item already holds to the equipment's balance, because Salvar gives those
// units back before taking the new quantity. With 3 in stock and 5 on the item, up to 8 can be
// requested.
std::int32_t TControllerLocacao::SaldoDisponivel(std::int32_t cditlocacao, std::int32_t cdequipamento) {
  std::int32_t saldo = static_cast<std::int32_t>(
      TGetSQL::getInt("select coalesce(qtsaldo, 0) from equipamento where cdempresa = :e and cdequipamento = :c",
                      {{"e", empresaSessao()}, {"c", cdequipamento}}));
  for (const auto& d : dados_->ItLocacao.items)
    if (d->cditlocacao == cditlocacao && d->cdequipamento == cdequipamento) saldo += d->qtsaldo;
  return saldo;
}

// One instance, created on the first call, is shared by its users; changes made through the
// reference are seen by all of them.
DocumentosLocacao& documentosLocacao() {
  static DocumentosLocacao d;
  return d;
}

}  // namespace orvane::services
