/*
 * Carries a save or delete of a purchase request over to the requisitions and production orders
 * its items refer to, sends the approval notice and writes revision rows. Salvar and Delete work
 * from the two copies in the controller and run their steps in one transaction. The
 * production-order part compares item lists through OrdensProducaoDocumento and passes the
 * resulting codes to the production services. GerarJsonRevisao is a step of its own, with its own
 * transaction.
 */
#include "purchasing/requests/controller/solicitacao.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/orders/controller/ordcompra_aviso.h"
#include "purchasing/orders/orm/producao_compras.h"
#include "purchasing/quotations/controller/stordproducao.h"
#include "purchasing/quotations/orm/gravacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;

namespace {


// The requisitions of `dado` that `tela` no longer holds (all of them without
// `tela`) are open again.
void liberarRequisicoes(db::Transaction& tr, const TitsolicitacaoList& dado, const TitsolicitacaoList* tela) {
  // With stored requisitions 10, 11 and 12 and a form that still holds 10 and 12, only 11 is
  // reopened. Without `tela` this list stays empty, so all three are.
  const std::vector<std::int32_t> naTela = tela ? codigosDaLista(tela->ListaCdRequisicao()) : std::vector<std::int32_t>();
  for (std::int32_t cd : codigosDaLista(dado.ListaCdRequisicao())) {
    if (std::find(naTela.begin(), naTela.end(), cd) != naTela.end()) continue;
    tr.execute("update requisicao set cdstrequisicao=1, cdusuarioa=:u, cdcomputadora=:c, tsalteracao=:t where "
               "cdempresa=:e and cdrequisicao=:r",
               {{"u", session().cdusuario()}, {"c", session().cdcomputador()}, {"t", session().serverTimestamp()},
                {"e", session().cdempresa()}, {"r", cd}});
  }
}

void moverSolicitacao(const OrdensProducaoDocumento& o, db::Transaction& tr, std::int64_t cdempresa) {
  ProducaoCompras& p = producaoCompras();
  // Codes to include go first, so a code present in both lists would end moved back.
  for (std::int32_t cd : o.paraIncluir()) p.AtualizarStatusSolicitacao(tr, cd);
  for (std::int32_t cd : o.paraExcluir()) p.VoltarStatusSolicitacao(tr, cd, cdempresa);
}

// The company comes from the first item. An empty list, such as a form whose items were all
// removed, falls back to the session's company.
std::int64_t empresaDeSolicitacao(const TitsolicitacaoList& l) { return l.empty() ? session().cdempresa() : l[0].cdempresa; }

std::int32_t codigoItemSolicitacao(const TItSolicitacao& i) { return i.cditsolicitacao; }

}  // namespace

void TControllerSolicitacaoStOrdproducao::Salvar(db::Transaction& tr, const TitsolicitacaoList& atela,
                                                 const TitsolicitacaoList& adado) {
  // Both lists have the same type, so swapping them would still compile: the form's list goes
  // first, the stored one second.
  moverSolicitacao(OrdensProducaoDocumento::Salvar(atela, adado, codigoItemSolicitacao), tr, empresaDeSolicitacao(atela));
}

void TControllerSolicitacaoStOrdproducao::Excluir(db::Transaction& tr, const TitsolicitacaoList& atela) {
  moverSolicitacao(OrdensProducaoDocumento::Excluir(atela), tr, empresaDeSolicitacao(atela));
}

void TControllerSolicitacaoStOrdproducao::Gerar(db::Transaction& tr, const TitsolicitacaoList& aitens) {
  moverSolicitacao(OrdensProducaoDocumento::Gerar(aitens), tr, empresaDeSolicitacao(aitens));
}

void TControllersolicitacao::Salvar() {
  emTransacao([&](db::Transaction& tr) {
    liberarRequisicoes(tr, dado.itsolicitacao, &tela.itsolicitacao);
    TControllerSolicitacaoStOrdproducao::Salvar(tr, tela.itsolicitacao, dado.itsolicitacao);
    // The notice runs in the same transaction, after the requisitions and production orders, so an
    // exception from it also stops their commit.
    if (tela.cdsolicitacao != 0) TControllerSolicitacaoAvisoMensagem::Executar(tr, tela.cdsolicitacao);
  });
}

bool TControllerSolicitacaoAvisoMensagem::Executar(std::int32_t cdsolicitacao) {
  // For callers without a transaction. The commit is reached when no notice was due as well, but
  // not after an exception.
  db::Transaction tr(persistence::session().confire());
  const bool enviado = Executar(tr, cdsolicitacao);
  tr.commit();
  return enviado;
}

bool TControllerSolicitacaoAvisoMensagem::Executar(db::Transaction& tr, std::int32_t cdsolicitacao) {
  TSolicitacao s;
  if (!s.Select(tr, persistence::session().cdempresa(), cdsolicitacao)) return false;
  if (s.cdstsolicitacao != 1) return false;
  TTpSolicitacao tipo;
  // The type is read only when the request has one, and its approval flag is looked at only once
  // the type was found.
  if (s.cdtpsolicitacao == 0 || !tipo.Select(tr, s.cdempresa, s.cdtpsolicitacao) || tipo.boaprovacao != "S")
    return false;
  AvisoAprovadores aviso;
  aviso.coluna = "cdsolicitacao";
  aviso.codigo = s.cdsolicitacao;
  aviso.cdempresa = s.cdempresa;
  aviso.cdtpprocessointerno = 15;
  aviso.cdmensagempadrao = 3;
  const std::string codigo = std::to_string(s.cdsolicitacao);
  aviso.trocasTitulo = {{"<cdsolicitacao>", codigo}, {"<dtemissao>", core::displayDate(s.dtemissao)}};
  aviso.trocasCorpo = {{"<cdsolicitacao>", codigo}};
  return avisarAprovadores(tr, aviso);
}

void TControllersolicitacao::Delete() {
  emTransacao([&](db::Transaction& tr) {
    liberarRequisicoes(tr, dado.itsolicitacao, nullptr);
    // The items of the request deleted: after the delete the form holds
    // whatever record it shows next, most often none.
    TControllerSolicitacaoStOrdproducao::Excluir(tr, dado.itsolicitacao);
  });
}

std::string TControllersolicitacao::TextoRevisao() const {
  const std::string cabecalho = DiferencaRevisao(dado, "solicitacao", tela);
  // An empty difference text is not valid JSON and parse would throw on it, so it becomes an empty
  // object.
  nlohmann::json texto = cabecalho.empty() ? nlohmann::json::object() : nlohmann::json::parse(cabecalho);
  nlohmann::json itens = nlohmann::json::array();
  bool algum = false;
  for (const auto& a : dado.itsolicitacao) {
    // Items are paired by code. With stored items 1, 2, 3 and form items 1, 3, 4, only 1 and 3 are
    // compared; the deleted 2 and the added 4 leave no entry.
    auto twin = std::find_if(tela.itsolicitacao.begin(), tela.itsolicitacao.end(),
                             [&](const auto& t) { return t->cditsolicitacao == a->cditsolicitacao; });
    if (twin == tela.itsolicitacao.end()) continue;
    algum = true;
    const std::string d = DiferencaRevisao(*a, "itsolicitacao", **twin);
    if (!d.empty()) itens.push_back(nlohmann::json::parse(d));
  }
  // The key appears as soon as one stored item is still held, so it can be an empty array when
  // none of them changed.
  if (algum) texto["itens"] = std::move(itens);
  // Texts with invalid UTF-8 would make dump throw; the replace handler puts a substitute
  // character in their place.
  return texto.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Tsolicitacaorevisao TControllersolicitacao::GerarJsonRevisao() {
  Tsolicitacaorevisao r;
  r.cdempresa = tela.cdempresa != 0 ? tela.cdempresa : session().cdempresa();
  r.cdsolicitacaorevisao = persistence::TGerar::GerarCodigo("solicitacaorevisao");
  r.cdsolicitacao = tela.cdsolicitacao;
  r.cdusuario = tela.cdusuarioa;
  r.cdcomputador = tela.cdcomputadora;
  r.tsrevisao = tela.tsalteracao;
  // `tela` must already carry the raised number: with 4 in the form, the row is stored as revision
  // 3.
  r.nurevisao = tela.nurevisao - 1;
  r.dsrevisao = TextoRevisao();
  emTransacao([&](db::Transaction& tr) { tr.execute(r.SQLInsert(), r.AllParams()); });
  return r;
}

}  // namespace orvane::purchasing
