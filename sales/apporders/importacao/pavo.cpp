/*
 * Moves the waiting rows of pavo_pedidos into the session company as sales orders or quotations,
 * in one transaction that is run again on a conflict. Importar reads the rows in code order, skips
 * numbers already known, checks the codes a row names and then builds its record. Orders are
 * inserted at once with their items and commitments, while quotations gather in a list written
 * after the loop. The flags are set in memory on the way and reach the table just before the
 * commit.
 */
#include "sales/apporders/importacao/pavo.h"

#include <string>

#include "core/errors.h"
#include "core/value.h"
#include "persistence/sessioncontext.h"
#include "platform/db/retry.h"
#include "sales/apporders/model/pavo.h"
#include "sales/apporders/orm/pedidoapp.h"
#include "sales/orders/model/compromisso.h"
#include "sales/orders/orm/pedido.h"
#include "sales/orders/orm/transacao.h"
#include "sales/quotations/model/orcamento.h"
#include "sales/quotations/orm/itorcamento.h"
#include "sales/quotations/orm/orcamento.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;

namespace {

// Whether a row of the company carries that number.
bool existe(db::Transaction& tr, const char* sql, const std::string& numero) {
  return inteiroDe(tr.scalar(sql, {{"e", session().cdempresa()}, {"n", numero}})) > 0;
}

// An external order must carry its date and name a customer and products of
// the company, and the representative, payment terms, collection kind and
// order (or quotation) kind it names, when it names one, must be the
// company's: one that does not refuses the whole run, naming the order,
// before anything stays.
void conferirCadastro(db::Transaction& tr, const TPAVO_Pedidos& h, bool orcamento) {
  const std::string onde = "Pedido Pavo " + std::to_string(h.codigo_pedido);
  // The order and the quotation take their issue date from it.
  if (h.data_pedido.isEmpty()) throw core::ValidationError(onde + ": data do pedido inválida; nada foi importado.");
  const std::int64_t e = session().cdempresa();
  if (inteiroDe(tr.scalar("select count(*) from cliente where cdempresa=:e and cdcliente=:c",
                          {{"e", e}, {"c", std::int64_t{h.codigo_cliente}}})) == 0)
    throw core::ValidationError(onde + ": o cliente " + std::to_string(h.codigo_cliente) +
                                " não existe; nada foi importado.");
  struct Codigo {
    std::int32_t valor;
    const char *tabela, *coluna, *nome;
  };
  // The last entry follows the kind of document: type 7 is looked up in tporcamento for a
  // quotation and in tppedido for an order. Table and column names come from these literals and
  // the value is bound as a parameter; a valor of 0 counts as not named.
  const Codigo codigos[] = {
      {h.codigo_vendedor, "representante", "cdrepresentante", "o representante"},
      {h.codigo_prazo_pagamento, "condpagto", "cdcondpagto", "a condição de pagamento"},
      {h.codigo_forma_pagamento, "tpcobranca", "cdtpcobranca", "o tipo de cobrança"},
      {h.codigo_tipo_pedido, orcamento ? "tporcamento" : "tppedido", orcamento ? "cdtporcamento" : "cdtppedido",
       orcamento ? "o tipo de orçamento" : "o tipo de pedido"}};
  for (const Codigo& c : codigos)
    if (c.valor != 0 &&
        inteiroDe(tr.scalar(std::string("select count(*) from ") + c.tabela + " where cdempresa=:e and " + c.coluna +
                                "=:c",
                            {{"e", e}, {"c", std::int64_t{c.valor}}})) == 0)
      throw core::ValidationError(onde + ": " + c.nome + " " + std::to_string(c.valor) +
                                  " não existe; nada foi importado.");
  // Answers with the first item, in item order, whose product the company lacks. Null means that
  // none is missing, which is also the answer for an order without items.
  const core::Value item =
      tr.scalar("select first 1 i.codigo_produto from pavo_pedidos_itens i where i.codigo_pedido=:p and not exists "
                "(select 1 from produto r where r.cdempresa=:e and r.cdproduto=i.codigo_produto) order by i.item",
                {{"e", e}, {"p", std::int64_t{h.codigo_pedido}}});
  if (!core::isNull(item))
    throw core::ValidationError(onde + ": o produto " + std::to_string(inteiroDe(item)) +
                                " não existe; nada foi importado.");
}

// The header is filled first because the items are built from p, and the order is inserted ahead
// of its items. The commitments move from an empty set, since a new order held nothing before;
// whether they also reserve for shipping depends on the status the order was given.
void importarPedido(db::Transaction& tr, TPAVO_Pedidos& h, core::DateTime agora) {
  TPedido p;
  TModelPedidoPavo::AtribuirPedidoPavo(p, h, agora);
  TITPedidoList itens;
  TModelPedidoPavo::ImportarItPedidoPavo(h.codigo_pedido, p, false, itens);
  inserirEm(tr, p, agora);
  for (const auto& i : itens.items) inserirEm(tr, *i, agora);
  moveCommitments(tr, {}, commitmentsOf(itens, statusReservesShipping(tr, p.cdstpedido)));
  h.codigo_pedido_erp = p.cdpedido;
}

// The new quotation with its items, written with the others after the orders.
void importarOrcamento(TorcamentoList& orcamentos, TPAVO_Pedidos& h, core::DateTime agora) {
  TOrcamento& o = *orcamentos.New();
  TModelOrcamento::AtribuirPedidoPavo(o, h, agora);
  TModelOrcamento::ImportarItPedidoPavo(h.codigo_pedido, o, false, o.itorcamento);
  h.codigo_pedido_erp = o.cdorcamento;
}

}  // namespace

bool TImportacaoPavo::Importar() {
  bool importou = false;
  db::retryOnConflict([&] {
    // Each attempt starts over: the lists are local to it and importou turns true only after the
    // commit, so a conflict leaves no answer of an earlier attempt behind.
    importou = false;
    db::Transaction tr(session().confire());
    Tpavo_pedidosList cabecalhos;
    if (!lerLista(tr, cabecalhos, "select * from pavo_pedidos where importado=0 order by codigo_pedido")) {
      tr.commit();
      return 0;
    }
    const core::DateTime agora = agoraEm(tr);
    TorcamentoList orcamentos;
    for (const auto& h : cabecalhos.items) {
      const std::string numero = std::to_string(h->codigo_pedido);
      const int classe = h->codclassificacaoped;
      if (classe == 0 || classe == 1) {
        // A number already taken is passed over before the checks, so its codes are not validated
        // and importado stays 0 as read.
        if (existe(tr, "select count(*) from pedido where cdempresa=:e and nupedido=:n", numero)) continue;
        conferirCadastro(tr, *h, false);
        importarPedido(tr, *h, agora);
      } else if (classe == 4) {
        if (existe(tr, "select count(*) from orcamento where cdempresa=:e and nuorcamento=:n", numero)) continue;
        conferirCadastro(tr, *h, true);
        importarOrcamento(orcamentos, *h, agora);
      } else {
        continue;
      }
      h->importado = 1;
      h->data_hora_importacao = agora;
    }
    // The quotations go in as a list, and their items follow once the record they belong to is
    // there.
    orcamentos.InserirRegistro(tr, agora);
    for (const auto& o : orcamentos.items)
      for (const auto& i : o->itorcamento.items) inserirEm(tr, *i, agora);
    // Every order read gets its flag; the skipped ones keep 0.
    for (const auto& h : cabecalhos.items)
      tr.execute("UPDATE PAVO_PEDIDOS SET IMPORTADO=:IMPORTADO WHERE CODIGO_PEDIDO=:CODIGO_PEDIDO",
                 {{"IMPORTADO", std::int64_t{h->importado}}, {"CODIGO_PEDIDO", std::int64_t{h->codigo_pedido}}});
    tr.commit();
    // True even when every row read was skipped; only an empty read answers false.
    importou = true;
    return 0;
  });
  return importou;
}

void TImportacaoPavo::Executar() {
  if (Importar()) session().interaction().inform("Importação concluída!");
}

}  // namespace orvane::sales
