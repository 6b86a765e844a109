/*
 * Compares the edited requisition with its stored copy and turns the differences into a revision
 * text and into status changes of production orders. Items are paired by cditrequisicao, so one
 * found on a single side counts as added or removed. Order codes are gathered first and handed to
 * the production services afterwards, which lets an order wanted on both lists be settled before a
 * call goes out.
 */
#include "stock/requisitions/controller/requisicao.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "stock/requisitions/orm/servicos_requisicao.h"

namespace orvane::stock {

namespace {

// The key columns and the columns whose values differ, each with its stored
// value; null when only the keys would be listed and `soMudancas` is set.
nlohmann::json diferencaRequisicao(const persistence::TPersistentObject& antes, const persistence::TPersistentObject& depois,
                         bool soMudancas) {
  // Both records must share one column set, because the columns of `antes` also read `depois`. A
  // quantity edited from 5 to 8 is listed as 5, the value held in `antes`.
  nlohmann::json o = nlohmann::json::object();
  bool mudou = false;
  for (const persistence::Column* c : antes.meta().columns()) {
    const bool chave = c->has(persistence::Pk);
    const bool diferente = c->get(antes) != c->get(depois);
    if (!chave && !diferente) continue;
    mudou = mudou || diferente;
    o[c->name()] = antes.DisplayText(*c);
  }
  if (soMudancas && !mudou) return nlohmann::json();
  return o;
}

// Gathers order codes without duplicates and drops 0, which stands for an item with no order.
class Ordens {
 public:
  void incluir(std::int32_t cd) { adicionar(fincluir, cd); }
  void excluir(std::int32_t cd) { adicionar(fexcluir, cd); }
  void executar(std::int64_t cdempresa) {
    ProducaoRequisicao* p = producaoRequisicao();
    // Moving on wins over moving back. If one item changes from order 10 to 20 and another from 20
    // to 10, both lists hold both codes, and after this step the orders are only moved on.
    for (std::int32_t cd : fincluir) fexcluir.erase(std::remove(fexcluir.begin(), fexcluir.end(), cd), fexcluir.end());
    if (!p) return;
    for (std::int32_t cd : fincluir) p->AtualizarStatusRequisicao(cd);
    for (std::int32_t cd : fexcluir) p->VoltarStatusRequisicao(cd, cdempresa);
  }

 private:
  static void adicionar(std::vector<std::int32_t>& v, std::int32_t cd) {
    if (cd != 0 && std::find(v.begin(), v.end(), cd) == v.end()) v.push_back(cd);
  }
  std::vector<std::int32_t> fincluir, fexcluir;
};

// The list is empty when the last item was removed, so the session's company stands in.
std::int64_t empresaDeRequisicao(const TitrequisicaoList& l) {
  return l.Count() > 0 ? l[0].cdempresa : persistence::session().cdempresa();
}

}  // namespace

void TControllerRequisicao::Salvar() { TControllerRequisicaoStOrdproducao::Salvar(tela.itrequisicao, dado.itrequisicao); }
void TControllerRequisicao::Excluir() { TControllerRequisicaoStOrdproducao::Excluir(tela.itrequisicao); }

std::string TControllerRequisicao::TextoRevisao() const {
  nlohmann::json texto = nlohmann::json::object();
  texto["requisicao"] = diferencaRequisicao(dado, tela, false);
  nlohmann::json itens = nlohmann::json::array();
  for (const auto& a : dado.itrequisicao.items) {
    const int k = tela.itrequisicao.get_indice(a->cditrequisicao);
    // Removed items have no counterpart to compare with and are skipped; added ones are not
    // reached, as the loop runs over the stored items.
    if (k < 0) continue;
    nlohmann::json d = diferencaRequisicao(*a, tela.itrequisicao[static_cast<std::size_t>(k)], true);
    if (!d.is_null()) itens.push_back(std::move(d));
  }
  if (!itens.empty()) texto["itrequisicao"] = std::move(itens);
  // With the replace handler, bytes that are not valid UTF-8 become a replacement character; the
  // default handler would throw and no revision would be written.
  return texto.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Trequisicaorevisao TControllerRequisicao::GerarJsonRevisao() {
  Trequisicaorevisao r;
  r.cdempresa = tela.cdempresa;
  r.cdrequisicaorevisao = persistence::TGerar::GerarCodigo("requisicaorevisao");
  r.cdrequisicao = tela.cdrequisicao;
  r.cdusuario = tela.cdusuarioa;
  r.cdcomputador = tela.cdcomputadora;
  r.tsrevisao = tela.tsalteracao;
  // Counts on the number in `tela` having been raised already: with 5 there, the row gets 4.
  r.nurevisao = tela.nurevisao - 1;
  r.dsrevisao = TextoRevisao();
  r.Insert();
  return r;
}

void TControllerRequisicaoStOrdproducao::Salvar(const TitrequisicaoList& atela, const TitrequisicaoList& adado) {
  Ordens ordens;
  for (const auto& t : atela.items) {
    const int k = adado.get_indice(t->cditrequisicao);
    if (k < 0 || adado[static_cast<std::size_t>(k)].cdordproducao != t->cdordproducao) ordens.incluir(t->cdordproducao);
  }
  for (const auto& d : adado.items) {
    const int k = atela.get_indice(d->cditrequisicao);
    if (k < 0 || atela[static_cast<std::size_t>(k)].cdordproducao != d->cdordproducao) ordens.excluir(d->cdordproducao);
  }
  ordens.executar(empresaDeRequisicao(atela));
}

void TControllerRequisicaoStOrdproducao::Excluir(const TitrequisicaoList& atela) {
  Ordens ordens;
  for (const auto& t : atela.items) ordens.excluir(t->cdordproducao);
  ordens.executar(empresaDeRequisicao(atela));
}

}  // namespace orvane::stock
