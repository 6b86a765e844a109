/*
 * Loads and copies material orders, changes their status, prepares a supplier's quotation request
 * for the e-mail composer and records an item's last purchase. Ler fills the whole tree of order,
 * items, quote rows and suppliers, and Copiar builds on it; ExisteVencedorEmAberto rereads only
 * the parts it needs. Copiar and SetStatus write through emTransacao, so their rows are stored
 * together, whereas Inserir joins the caller's transaction and leaves the commit to it.
 */
#include "purchasing/quotations/model/pedidomaterial.h"

#include <optional>
#include <string>
#include <variant>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "messaging/email/orm/logemail.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/approval/controller/assinatura_processo.h"
#include "purchasing/quotations/orm/gravacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;
using persistence::TGerar;

namespace {

// The receipt number as a number (its digits; 0 when it has none or too many).
std::int32_t numeroDe(const std::string& texto) {
  // Drops everything but digits: "12.345-6" gives 123456. Ten or more digits give 0, because only
  // up to nine, at most 999999999, are certain to fit the 32-bit result.
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d += c;
  if (d.empty() || d.size() > 9) return 0;
  return static_cast<std::int32_t>(core::parseInt64(d));
}

// The item must already have its code, as the quote rows are looked up by it.
void lerCotacoes(TItPedidoMaterial& item) {
  item.itpedidomaterialfornecedor.LerMestre("cditpedidomaterial", item.cditpedidomaterial);
}

}  // namespace

bool TModelPedidoMaterial::Ler(TPedidoMaterial& pedido, std::int32_t cdpedidomaterial) {
  if (!pedido.Select(cdpedidomaterial)) return false;
  // A type or status code of 0 means none is set, and the matching member object is then left
  // unread.
  if (pedido.cdtppedidomaterial != 0) pedido.tppedidomaterial.Select(pedido.cdempresa, pedido.cdtppedidomaterial);
  if (pedido.cdstpedidomaterial != 0) pedido.stpedidomaterial.Select(pedido.cdstpedidomaterial);
  pedido.ItPedidoMaterial.LerMestre("cdpedidomaterial", cdpedidomaterial);
  // Has to follow the reading of the items, whose codes select the quote rows.
  for (auto& i : pedido.ItPedidoMaterial) lerCotacoes(*i);
  pedido.PedidoMaterialFornecedor.LerMestre("cdpedidomaterial", cdpedidomaterial);
  return true;
}

std::int32_t TModelPedidoMaterial::Copiar(std::int32_t cdpedidomaterial) {
  TPedidoMaterial origem;
  // Leaves before any new code is generated when the source order does not exist.
  if (!Ler(origem, cdpedidomaterial)) return 0;
  const core::Date hoje = dataServidor();
  TPedidoMaterial copia;
  // Everything is copied first and the fields that must differ are overwritten afterwards.
  // Swapping the two would bring the source's code, dates, approver and status back.
  copia.CopiarObjeto(origem);
  copia.cdempresa = origem.cdempresa;
  copia.cdpedidomaterial = TGerar::GerarCodigo("pedidomaterial");
  copia.dtemissao = copia.dtemprego = hoje;
  copia.cdusuarioaprovador = 0;
  copia.cdstpedidomaterial = 1;
  for (const auto& i : origem.ItPedidoMaterial) {
    TItPedidoMaterial* n = copia.ItPedidoMaterial.New();
    n->CopiarObjeto(*i);
    n->cdempresa = i->cdempresa;
    n->cdpedidomaterial = copia.cdpedidomaterial;
    // The new item code must be set before the quote rows are copied, since each of them carries
    // it as its link to the item.
    n->cditpedidomaterial = TGerar::GerarCodigo("itpedidomaterial");
    for (const auto& q : i->itpedidomaterialfornecedor) {
      TItPedidoMaterialFornecedor* c = n->itpedidomaterialfornecedor.New();
      c->CopiarObjeto(*q);
      c->cdempresa = q->cdempresa;
      c->cditpedidomaterial = n->cditpedidomaterial;
      // Clears the copied quote only after its links are set.
      c->Zerar();
    }
  }
  for (const auto& f : origem.PedidoMaterialFornecedor) {
    TPedidoMaterialFornecedor* n = copia.PedidoMaterialFornecedor.New();
    n->CopiarObjeto(*f);
    n->cdempresa = f->cdempresa;
    n->cdpedidomaterial = copia.cdpedidomaterial;
    // Supplier rows have a code of their own, so each copy needs a new one besides the new order
    // code.
    n->cdpedidomaterialfornecedor = TGerar::GerarCodigo("pedidomaterialfornecedor");
    n->Zerar();
  }
  // Parents go in before the rows that refer to them: the order, then each item followed by its
  // quote rows, then the suppliers. An order with 2 items, 3 quote rows on each and 3 suppliers
  // makes 1 + 2 + 6 + 3 = 12 inserts.
  emTransacao([&](db::Transaction& tr) {
    inserirRegistraEm(tr, copia);
    for (auto& i : copia.ItPedidoMaterial) {
      inserirRegistraEm(tr, *i);
      for (auto& q : i->itpedidomaterialfornecedor) inserirRegistraEm(tr, *q);
    }
    for (auto& f : copia.PedidoMaterialFornecedor) inserirRegistraEm(tr, *f);
  });
  return copia.cdpedidomaterial;
}

bool TModelPedidoMaterial::SetStatus(TPedidoMaterial& pedido, std::int32_t cdstpedidomaterial) {
  // Looks at the supplier list in memory, so the caller must have loaded the order with its
  // suppliers, as Ler does.
  if (cdstpedidomaterial == 7 && pedido.PedidoMaterialFornecedor.empty())
    throw core::ValidationError("Não pode aprovar Cotação porque não foi informado o fornecedor.");
  // Both old values are kept so that the object can be put back if there is no signature or the
  // write fails.
  const std::int32_t anterior = pedido.cdstpedidomaterial;
  const std::int32_t aprovadorAnterior = pedido.cdusuarioaprovador;
  if (cdstpedidomaterial == 7) {
    // The signature is obtained before the transaction begins, so none is held open while it is
    // pending. A result of 0 means nobody signed.
    pedido.cdusuarioaprovador = AssinaturaAprovacaoProcesso(3, core::Currency());
    if (pedido.cdusuarioaprovador == 0) {
      pedido.cdusuarioaprovador = aprovadorAnterior;
      return false;
    }
  }
  // The type is read again only when the one held is not the order's, because its flag decides
  // whether a justification is asked for.
  if (pedido.tppedidomaterial.cdtppedidomaterial != pedido.cdtppedidomaterial && pedido.cdtppedidomaterial != 0)
    pedido.tppedidomaterial.Select(pedido.cdempresa, pedido.cdtppedidomaterial);
  THStPedidoMaterial h;
  if (pedido.tppedidomaterial.bojustificarmudancastatus == "S") {
    std::optional<std::string> t = session().interaction().askText("Justificar mudança de status", "Justificativa", false);
    // Without an answer the status change still goes ahead, and the history row keeps its default
    // justification.
    if (t) h.dsjustificativa = *t;
  }
  // Set in memory before the transaction, because atualizarEm stores the object as it stands.
  pedido.cdstpedidomaterial = cdstpedidomaterial;
  h.cdempresa = session().cdempresa();
  h.cdhstpedidomaterial = TGerar::GerarCodigo("hstpedidomaterial");
  h.cdpedidomaterial = pedido.cdpedidomaterial;
  h.cdstpedidomaterial = cdstpedidomaterial;
  h.cdusuario = session().cdusuario();
  h.cdcomputador = session().cdcomputador();
  h.tshistorico = session().serverTimestamp();
  try {
    emTransacao([&](db::Transaction& tr) {
      // The history row and the order share this transaction, so a status is not stored without
      // its history, nor the reverse.
      tr.execute(h.SQLInsert(), h.AllParams());
      atualizarEm(tr, pedido);
    });
  } catch (...) {
    // The transaction failed, so the object returns to the status and approver it had on entry,
    // and the caller gets the original exception.
    pedido.cdstpedidomaterial = anterior;
    pedido.cdusuarioaprovador = aprovadorAnterior;
    throw;
  }
  return true;
}

bool TModelPedidoMaterial::ExisteVencedorEmAberto(TPedidoMaterial& pedido) {
  // Reads into the caller's own pedido rather than a copy, so the lists it held are affected by
  // this check.
  pedido.PedidoMaterialFornecedor.LerMestre("cdpedidomaterial", pedido.cdpedidomaterial);
  pedido.ItPedidoMaterial.LerMestre("cdpedidomaterial", pedido.cdpedidomaterial);
  for (auto& i : pedido.ItPedidoMaterial) lerCotacoes(*i);
  for (const auto& f : pedido.PedidoMaterialFornecedor) {
    // A supplier that already has a purchase order is settled. If supplier 5 wins an item and has
    // order 80, while supplier 9 has no order and wins nothing, the answer is false; it turns true
    // once 9 wins an item.
    if (f->cdordcompra != 0) continue;
    for (const auto& i : pedido.ItPedidoMaterial)
      for (const auto& q : i->itpedidomaterialfornecedor)
        if (q->cdfornecedor == f->cdfornecedor && q->bovencedor == "S") return true;
  }
  return false;
}

bool TModelPedidoMaterial::Enviar_Email_Cotacao(TPedidoMaterial& pedido, std::int32_t cdpedidomaterialfornecedor,
                                                const std::string& email) {
  if (pedido.tppedidomaterial.cdtppedidomaterial != pedido.cdtppedidomaterial)
    pedido.tppedidomaterial.Select(pedido.cdempresa, pedido.cdtppedidomaterial);
  messaging::TEventoEmail evento;
  // The event belongs to the type, so the order's type has to be in place first, which the check
  // above ensures.
  evento.Select(pedido.cdempresa, pedido.tppedidomaterial.cdeventoemail);
  // The condition names the table in full, so the event's query must use pedidomaterialfornecedor
  // under that name, not under an alias. Both values are integers turned into text.
  const std::string condicao = "pedidomaterialfornecedor.cdempresa=" + std::to_string(pedido.cdempresa) +
                               " and pedidomaterialfornecedor.cdpedidomaterialfornecedor=" +
                               std::to_string(cdpedidomaterialfornecedor);
  // The same finished query feeds both the message text and the workbook, so the two describe the
  // same supplier row.
  const std::string sql = app::TXStr::StringParametro(evento.dssql, condicao, false);
  messaging::TPFormatarEmail m;
  m.dsassunto = messaging::TModelEventoEmail::TratarEmail(sql);
  m.dstitulo = "Cotação " + std::to_string(pedido.cdpedidomaterial);
  m.listfile = messaging::TModelEventoEmail::GerarExcel(sql);
  m.bodeletefile = true;
  m.email = email;
  m.nmtabela = "Cotação";
  m.cdtabela = std::to_string(pedido.cdpedidomaterial);
  m.bodireto = false;
  messaging::Formatar_Email(m);
  return true;
}

void TModelItpedidoMaterialUltimaCompra::Inserir(db::Transaction& tr, std::int32_t cditpedidomaterial,
                                                 std::int32_t cdproduto, std::int64_t cdempresa) {
  TItPedidoMaterialUltimaCompra compra;
  {
    // The newest issue date comes first and, within one day, the higher receipt code: of receipts
    // 40 and 41 issued on the same date, 41 is taken. The left join keeps a receipt whose supplier
    // row is not found, with blank supplier fields.
    db::Statement st(tr,
                     "select first 1 e.nuentrada, ie.vlunitario, e.dtemissao, f.nmfornecedor, f.nufone1, f.nmcontato "
                     "from entrada e inner join itentrada ie on ie.cdempresa=e.cdempresa and ie.cdentrada=e.cdentrada "
                     "left join fornecedor f on f.cdempresa=e.cdempresa and f.cdfornecedor=e.cdfornecedor "
                     "where e.cdempresa=:e and ie.cdproduto=:p order by e.dtemissao desc, e.cdentrada desc");
    st.set("e", cdempresa);
    st.set("p", cdproduto);
    st.execute();
    // A product that was never received stores nothing, and a row the item already has stays as it
    // is.
    if (!st.fetch()) return;
    compra.nuentrada = st.isNull(0) ? 0 : numeroDe(st.asString(0));
    compra.vlunitario = st.isNull(1) ? core::Currency() : core::Currency::fromDouble(st.asDouble(1));
    if (!st.isNull(2)) persistence::detail::assignValue(compra.dtemissao, st.value(2));
    compra.nmfornecedor = st.isNull(3) ? std::string() : st.asString(3);
    compra.nufone1 = st.isNull(4) ? std::string() : st.asString(4);
    compra.nmcontato = st.isNull(5) ? std::string() : st.asString(5);
  }
  TItPedidoMaterialUltimaCompra existente;
  existente.cditpedidomaterialultimacompra = 0;
  bool existe = false;
  {
    db::Statement st(tr,
                     "select first 1 * from itpedidomaterialultimacompra where cdempresa=:e and cditpedidomaterial=:i");
    st.set("e", cdempresa);
    st.set("i", cditpedidomaterial);
    st.execute();
    if (st.fetch()) {
      persistence::StatementRow row(st);
      existente.fill(row, existente.columnMap(row));
      existe = true;
    }
  }
  // For an unchanged product the recorded purchase stays, even if a newer receipt has come in
  // since. Only a change of product on the item replaces it.
  if (existe && existente.cdproduto == cdproduto) return;
  compra.cdproduto = cdproduto;
  compra.cdempresa = cdempresa;
  compra.cditpedidomaterial = cditpedidomaterial;
  if (existe) {
    // Reuses the key of the existing row, so the update replaces the old product's purchase and
    // the item does not gain a second row.
    compra.cditpedidomaterialultimacompra = existente.cditpedidomaterialultimacompra;
    tr.execute(compra.SQLUpdate(), compra.AllParams());
  } else {
    // A new code is generated only on this path, where a row is really added.
    compra.cditpedidomaterialultimacompra = TGerar::GerarCodigo("itpedidomaterialultimacompra");
    tr.execute(compra.SQLInsert(), compra.AllParams());
  }
}

std::int32_t TModelItContFornecedor::ObterContatoCotacao(std::int64_t cdfornecedor, std::int64_t cdempresa) {
  // Uses a read-only transaction of its own, so contacts a caller has changed but not yet
  // committed are not seen here.
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  const core::Value v =
      tr.scalar("select first 1 cditcontfornecedor from itcontfornecedor where cdempresa=:e and cdfornecedor=:f and "
                "bocotacao='S' order by cditcontfornecedor",
                {{"e", cdempresa}, {"f", cdfornecedor}});
  tr.commit();
  // The value may arrive as a 32-bit or a 64-bit integer, so both are tried. Anything else, such
  // as a null, falls through to 0.
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<std::int32_t>(*i);
  return 0;
}

}  // namespace orvane::purchasing
