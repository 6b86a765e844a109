/*
 * Saves or deletes a purchase order by comparing two copies of it: `tela` as edited and `dado` as
 * stored. The item codes present in one list and absent from the other decide which rows are
 * deleted, updated or inserted. Once the rows are written, both lists go to the steps that update
 * the sources, and the revision text is built from the same pair. `dado` must therefore keep its
 * stored values until the end of the operation.
 */
#include "purchasing/orders/controller/ordcompra.h"

#include <nlohmann/json.hpp>

#include "messaging/messages/model/mensagem.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/orders/controller/ordcompra_aviso.h"
#include "purchasing/orders/controller/ordcompra_status.h"
#include "purchasing/quotations/orm/gravacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;
using persistence::TGerar;

// The header and items must already be written in `tr`: the source steps receive the two item
// lists, but the notice reads the order back from the database by its code.
void TControllerOrdCompra::Salvar(db::Transaction& tr) {
  TControllerordcompraStOrdproducao::Salvar(tr, tela.ItOrdCompra, dado.ItOrdCompra);
  TControllerOrdCompraStRequisicao::Executar(tr, tela.ItOrdCompra, dado.ItOrdCompra);
  TControllerAquisicaoOrdcompraStatusSolicitacao::Executar(tr, tela.ItOrdCompra, dado.ItOrdCompra);
  TControllerOrdcompraAvisoMensagem::Executar(tr, tela.cdordcompra);
}

void TControllerOrdCompra::Salvar() {
  // One server time is taken for the whole save, so the header and its items carry the same stamp.
  const core::DateTime agora = session().serverTimestamp();
  db::Transaction tr(session().confire());
  // Whether the order is new depends on `dado`, not on `tela`, whose code is filled in just below.
  // A new order that already has a code in `tela` keeps it and is still inserted.
  const bool novo = dado.cdordcompra == 0;
  if (tela.cdempresa == 0) tela.cdempresa = session().cdempresa();
  if (tela.cdordcompra == 0) tela.cdordcompra = TGerar::GerarCodigo(tr, "ordcompra");
  if (novo) {
    tela.AtribuirInsercao(agora);
    tela.Insert(true);
    tr.execute(tela.SQLInsert(), tela.AllParams());
  } else {
    tela.Update(true, agora);
    tr.execute(tela.SQLUpdate(), tela.AllParams());
  }
  // With items 10 and 11 stored and 11 and an uncoded one on screen, this loop deletes 10; the
  // next one updates 11 and inserts the uncoded item under a generated code.
  for (const auto& d : dado.ItOrdCompra)
    if (tela.ItOrdCompra.indice(d->cditordcompra) < 0) {
      d->Delete(true);
      tr.execute(d->SQLDelete(), d->KeyParams());
    }
  for (auto& i : tela.ItOrdCompra) {
    i->cdordcompra = tela.cdordcompra;
    if (i->cdempresa == 0) i->cdempresa = tela.cdempresa;
    // An update needs the code to be among the stored items. An item with a code that `dado` lacks
    // is inserted under that code.
    if (i->cditordcompra != 0 && dado.ItOrdCompra.indice(i->cditordcompra) >= 0) {
      i->Update(true, agora);
      tr.execute(i->SQLUpdate(), i->AllParams());
    } else {
      if (i->cditordcompra == 0) i->cditordcompra = TGerar::GerarCodigo(tr, "itordcompra");
      i->AtribuirInsercao(agora);
      i->Insert(true);
      tr.execute(i->SQLInsert(), i->AllParams());
    }
  }
  Salvar(tr);
  if (!novo) GerarJsonRevisao(tr);
  tr.commit();
}

void TControllerOrdCompra::Delete() {
  db::Transaction tr(session().confire());
  Delete(tr);
  tr.commit();
}

// The keys come from `dado`, so edits in `tela` can't redirect the delete; the session's company
// stands in when `dado` has none. Detail rows go before the header they belong to.
void TControllerOrdCompra::Delete(db::Transaction& tr) {
  const std::int64_t empresa = dado.cdempresa != 0 ? dado.cdempresa : session().cdempresa();
  const db::Params chave{{"e", empresa}, {"o", dado.cdordcompra}};
  for (const char* t : {"itordcompra", "ordcompraautpagto", "ordcompraaprovacao", "hstordcompra", "ordcompraentrega",
                        "ordcompraconta", "ordcompraadntfornecedor"})
    tr.execute(std::string("delete from ") + t + " where cdempresa=:e and cdordcompra=:o", chave);
  tr.execute("delete from ordcompra where cdempresa=:e and cdordcompra=:o", chave);
  // The emptied list is what makes the two steps below see the items as removed. They can still be
  // told which ones, because `dado` stays in memory after its rows are gone.
  tela.ItOrdCompra.Clear();
  TControllerOrdCompraStRequisicao::Executar(tr, tela.ItOrdCompra, dado.ItOrdCompra);
  TControllerAquisicaoOrdcompraStatusSolicitacao::Executar(tr, tela.ItOrdCompra, dado.ItOrdCompra);
  messaging::TModelMensagem::ExcluirMensagem(tr, empresa, dado.cdordcompra);
  // Each production order the stored items served goes back once: the save
  // step would give them back as removed items too, and a second return walks
  // the order's history on to the status the purchase order gave it.
  TControllerordcompraStOrdproducao::Excluir(tr, dado.ItOrdCompra);
}

// Uses the object's own difference when there is one; otherwise compares the values as displayed,
// column by column. The result holds the earlier values: a quantity shown as 10 before and 12
// after is recorded as 10, together with the key columns. Empty when nothing differs.
std::string DiferencaRevisao(const persistence::TPersistentObject& antes, const std::string& tabela,
                             const persistence::TPersistentObject& depois) {
  std::string texto = antes.JsonDiferenca(tabela, depois);
  if (!texto.empty()) return texto;
  nlohmann::json campos = nlohmann::json::object();
  bool diferente = false;
  for (const persistence::Column* c : antes.meta().columns()) {
    if (c->has(persistence::Ignore)) continue;
    const persistence::Column* o = depois.meta().find(c->name());
    if (!o || o->has(persistence::Ignore)) continue;
    const std::string a = antes.DisplayText(*c);
    const bool muda = a != depois.DisplayText(*o);
    if (muda) diferente = true;
    if (muda || o->has(persistence::Pk)) campos[c->name()] = a;
  }
  // Key columns are collected even when equal, so a filled `campos` alone doesn't mean a change.
  if (!diferente) return {};
  nlohmann::json r;
  r[tabela] = std::move(campos);
  // The replace handler puts a substitute character in place of invalid UTF-8, where the default
  // handler would throw and stop the save.
  return r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string TControllerOrdCompra::GerarJsonRevisao() const {
  std::string texto = DiferencaRevisao(dado, "ordcompra", tela);
  std::string itens;
  // Set as soon as one stored item is still on screen, changed or not. An unchanged order with a
  // kept item gives {"itens":[]}, while one with no kept item gives the header's difference alone,
  // possibly empty.
  bool casado = false;
  for (const auto& d : dado.ItOrdCompra) {
    const int k = tela.ItOrdCompra.indice(d->cditordcompra);
    if (k < 0) continue;
    casado = true;
    const std::string diferenca = DiferencaRevisao(*d, "itordcompra", tela.ItOrdCompra[static_cast<std::size_t>(k)]);
    if (diferenca.empty()) continue;
    if (!itens.empty()) itens += ",";
    itens += diferenca;
  }
  if (!casado) return texto;
  // {"ordcompra":{...}} loses its closing brace and takes the items' array.
  texto = texto.empty() ? "{" : texto.substr(0, texto.size() - 1) + ",";
  return texto + "\"itens\":[" + itens + "]}";
}

// Reads the user, computer and time from `tela`, so it must run after the header's update. The row
// is numbered one above the order's revision, 3 for an order at 2, and `tela` keeps its own
// number.
void TControllerOrdCompra::GerarJsonRevisao(db::Transaction& tr) {
  Tordcomprarevisao r;
  r.cdempresa = tela.cdempresa != 0 ? tela.cdempresa : session().cdempresa();
  r.cdordcompra = tela.cdordcompra;
  r.cdordcomprarevisao = TGerar::GerarCodigo(tr, "ordcomprarevisao");
  r.cdusuario = tela.cdusuarioa;
  r.cdcomputador = tela.cdcomputadora;
  r.tsrevisao = tela.tsalteracao;
  r.nurevisao = tela.nurevisao + 1;
  r.dsrevisao = GerarJsonRevisao();
  tr.execute(r.SQLInsert(), r.AllParams());
}

}  // namespace orvane::purchasing
