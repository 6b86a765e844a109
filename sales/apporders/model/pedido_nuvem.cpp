/*
 * Turns one order of the online application into a saved sales order. The figures are checked
 * first, then names are resolved into codes, then the records are filled in memory, and only then
 * does a transaction write them. The caller's order is untouched until every lookup has succeeded,
 * and afterwards it holds the filled order with its items. A refusal is a ValidationError with a
 * message for the person.
 */
#include "sales/apporders/model/pedido_nuvem.h"

#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/retry.h"
#include "sales/orders/model/compromisso.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/orders/orm/pedido.h"
#include "sales/orders/orm/transacao.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;

namespace {

// The largest item or order total the order's money columns take with room to add up.
constexpr long double kLimiteValor = 1e13L;

// Zero is accepted as a total or a price, but not as a quantity. The order number is measured in
// characters, not bytes, so accented letters count once. Items are numbered from 1 in the
// messages.
void conferirFiguras(const TFirebaseOrder& order) {
  if (core::utf8Length(order.documentname) > 60)
    throw core::ValidationError("Pedido do aplicativo: o número do pedido tem mais de 60 caracteres.");
  const long double total = ld(order.totalPrice);
  if (total < 0 || total > kLimiteValor)
    throw core::ValidationError("Pedido do aplicativo: total do pedido inválido.");
  for (std::size_t k = 0; k < order.itorder.size(); ++k) {
    const TFirebaseItorder& a = order.itorder[k];
    const std::string lugar = "Pedido do aplicativo, item " + std::to_string(k + 1) + ": ";
    // The finite test is needed for NaN, which compares false with both limits and would pass the
    // other two conditions.
    if (!std::isfinite(a.quantity) || a.quantity <= 0 || a.quantity > kLimiteValor)
      throw core::ValidationError(lugar + "quantidade inválida.");
    const long double preco = ld(a.price);
    // The line's product is limited, not just its factors: a price of 2,000,000 times a quantity
    // of 10,000,000 is 2e13 and is refused.
    if (preco < 0 || preco * static_cast<long double>(a.quantity) > kLimiteValor)
      throw core::ValidationError(lugar + "preço inválido.");
  }
}

}  // namespace

void TModelPedidoNuvem::OrderToPedido(TPedido& pedido, const TFirebaseOrder& order) {
  // The application's figures are checked and everything the order names is
  // looked up first, so a refusal writes nothing.
  conferirFiguras(order);
  const std::int64_t cdtppedido = persistence::XRegistro::NameToCode("tppedido", "internet");
  if (cdtppedido == 0)
    throw core::ValidationError("Não está configurado um tipo de pedido com o nome \"INTERNET\".");
  const std::string codigo = core::upperAscii(order.clienteid);
  const std::int64_t cdrepresentante = persistence::TGetSQL::getInt(
      "select cdrepresentante from representante where cdempresa=:e and cdrepresentantenuvem=:c",
      {{"e", session().cdempresa()}, {"c", codigo}});
  if (cdrepresentante == 0)
    throw core::ValidationError("Não está configurado um representante com o código de internet \"" + codigo + "\".");
  // Runs parallel to order.itorder: entry k is the product of item k, and a repeated title simply
  // repeats its code.
  std::vector<std::int64_t> produtos;
  for (const TFirebaseItorder& i : order.itorder) {
    const std::int64_t cd = persistence::XRegistro::NameToCode("produto", i.title);
    // An item without a product would be an order line nothing can bill or stock.
    if (cd == 0)
      throw core::ValidationError("Não está cadastrado um produto com o nome \"" + core::upperAscii(i.title) + "\".");
    produtos.push_back(cd);
  }

  // The defaults come first, so that the values assigned below replace them.
  pedido.ConfigurarPedido();
  pedido.cdtppedido = static_cast<std::int32_t>(cdtppedido);
  pedido.cdrepresentante = static_cast<std::int32_t>(cdrepresentante);
  pedido.nupedidonuvem = order.documentname;
  // The application's total is taken as sent, while vlproduto is summed from the items. A total of
  // 95.00 over items worth 100.00 is kept as 95.00, with vlproduto 100.00.
  pedido.vltotal = order.totalPrice;
  pedido.vlliquido = order.totalPrice;
  pedido.itpedido.Clear();
  for (std::size_t k = 0; k < order.itorder.size(); ++k) {
    const TFirebaseItorder& a = order.itorder[k];
    TITPedido* i = pedido.itpedido.New();
    i->qtitem = a.quantity;
    i->vlunitario = a.price;
    i->cdproduto = static_cast<std::int32_t>(produtos[k]);
    i->cddigitado = std::to_string(produtos[k]);
    i->vltotal = moeda(ld(i->vlunitario) * static_cast<long double>(i->qtitem));
    pedido.ConfigurarItPedido(*i);
    i->ConfigurarItPedidoProduto();
    // Summed after the configuring calls, because vlicms is not assigned in this loop and must
    // come from them.
    pedido.vlproduto += i->vltotal;
    pedido.vlicms += i->vlicms;
  }

  // The records are complete by now, so a repeated attempt inserts the same data with the same
  // stamp.
  db::retryOnConflict([&] {
    db::Transaction tr(session().confire());
    // The order's own inclusion time stamps the items too.
    const core::DateTime agora = pedido.tsinclusao;
    inserirEm(tr, pedido, agora);
    for (auto& i : pedido.itpedido.items) inserirEm(tr, *i, agora);
    moveCommitments(tr, {}, commitmentsOf(pedido.itpedido, statusReservesShipping(tr, pedido.cdstpedido)));
    tr.commit();
    return 0;
  });
}

// The order is not read, so the refusal is the same for any order; the message sends the person to
// the normal invoicing instead.
void TModelPedidoNuvem::DistribuirSaida(const TPedido&) {
  throw core::ValidationError(
      "Não é possível distribuir o pedido em várias NFC-e.\rCada NFC-e deve registrar uma venda real ao consumidor; "
      "fature o pedido com \"Gerar Nota\".");
}

}  // namespace orvane::sales
