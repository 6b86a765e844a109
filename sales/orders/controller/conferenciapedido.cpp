/*
 * Checks the goods of an order unit by unit as product codes are read. Each accepted reading
 * raises the confirmed quantity of one order item and adds a row for one unit to the check; a
 * removal undoes both. The two writes share a transaction, so the counter and the rows move
 * together. The loops ask for codes until the person cancels, and each reading is committed before
 * the next is asked for. A check can be deleted only once its readings are gone.
 */
#include "sales/orders/controller/conferenciapedido.h"

#include <chrono>
#include <optional>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/registro.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/retry.h"
#include "stock/products/controller/produto.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// A product read from the reading dialog; nullopt when it was cancelled.
std::optional<std::int32_t> lerProduto(std::string& digitado) {
  const std::optional<std::string> t =
      session().interaction().askText("Leitura Código Barras", "Produto", false);
  // A blank answer counts as a cancel, and this is how both loops end.
  if (!t || core::trimBlanks(*t).empty()) return std::nullopt;
  digitado = core::trimBlanks(*t);
  const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(digitado);
  // An unknown code throws instead of returning nullopt, so it leaves the calling loop; the
  // readings committed before it stay.
  if (cd == 0) throw core::ValidationError("Código " + digitado + " inexistente na tabela Produto");
  return cd;
}

// Builds a new set at each call, so a caller may add its own parameters to it.
db::Params conferencia(std::int32_t cd) { return {{"e", session().cdempresa()}, {"c", cd}}; }

}  // namespace

// Zero means that the session's user is not linked to an employee of the company.
std::int32_t TControllerConferenciaPedido::FuncionarioUsuario() {
  return static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdfuncionario from funcionario where cdempresa=:e and cdusuario=:u",
                      {{"e", session().cdempresa()}, {"u", session().cdusuario()}}));
}

// Returns 0 on a cancel or a blank answer. The employee is checked before the question, so a user
// who may not create a check is not asked for a number. `nupedido` receives the trimmed text,
// which Conferir later uses in its messages.
std::int32_t TControllerConferenciaPedido::PerguntarPedido(std::string& nupedido) {
  if (FuncionarioUsuario() == 0)
    throw core::ValidationError("Usuário deve ser um funcionário para inserir um novo registro.");
  const std::optional<std::string> t = session().interaction().askText("Pedido", "Informe o número do Pedido", false);
  if (!t || core::trimBlanks(*t).empty()) return 0;
  nupedido = core::trimBlanks(*t);
  const std::int64_t cd = TGetSQL::getInt("select first 1 cdpedido from pedido where cdempresa=:e and nupedido=:n",
                                          {{"e", session().cdempresa()}, {"n", nupedido}});
  if (cd == 0) throw core::ValidationError("Código " + nupedido + " inexistente na tabela PEDIDO");
  return static_cast<std::int32_t>(cd);
}

// Finds the order's items of the product that still have something to confirm, takes one unit from
// the first that yields it, then records the reading. Exactly one unit is confirmed per call, or
// none when it throws.
void TControllerConferenciaPedido::Conferir(std::int32_t cdconferencia, std::int32_t cdpedido,
                                            const std::string& nupedido, const std::string& cddigitado) {
  const std::int32_t produto = stock::TControllerProduto::CodigoProdutoDigitado(cddigitado);
  // The line keeps the product's own code, whatever code was read for it.
  const std::string codigo = std::to_string(produto);
  // A conflict with another workstation's check of the same item runs the reading
  // again, which then sees the unit that workstation confirmed.
  db::RetryPolicy politica;
  politica.attempts = 20;
  politica.delay = std::chrono::milliseconds(5);
  db::retryOnConflict(
      [&] {
        db::Transaction tr(session().confire());
        const db::Params p{{"e", session().cdempresa()}, {"p", cdpedido}, {"r", produto}};
        bool algum = false;
        // With item 10 at 3 of 3 confirmed and item 11 at 1 of 2, only 11 becomes a candidate.
        std::vector<std::int64_t> candidatos;
        {
          db::Statement itens(tr,
                              "select cditpedido, qtitem, qtconferencia from itpedido where cdempresa=:e and "
                              "cdpedido=:p and cdproduto=:r order by cditpedido");
          itens.setAll(p);
          itens.execute();
          while (itens.fetch()) {
            // Tells the two refusals apart: the product is not in the order at all, or it is there
            // but fully confirmed.
            algum = true;
            const double qt = itens.isNull(1) ? 0 : itens.asDouble(1);
            const double conf = itens.isNull(2) ? 0 : itens.asDouble(2);
            if (qt - conf != 0) candidatos.push_back(itens.asInt64(0));
          }
          // The reading ends before the updates of the same rows begin.
          itens.closeCursor();
        }
        if (!algum) throw core::ValidationError("Produto " + codigo + " não faz parte do Pedido " + nupedido + ".");
        // The unit is taken by an update that checks, under the row's lock, that the
        // item still has one to confirm: another workstation checking the same order
        // may have confirmed it since the reading above.
        std::int64_t escolhido = 0;
        // Items are tried in the order of their codes. An update that changes no row means the
        // item was completed meanwhile, so the next candidate is tried: at 1 of 2 the update makes
        // it 2 of 2, and a further one would match nothing.
        for (const std::int64_t item : candidatos) {
          if (tr.execute("update itpedido set qtconferencia=coalesce(qtconferencia, 0)+1 where cdempresa=:e and "
                         "cditpedido=:t and coalesce(qtitem, 0)-coalesce(qtconferencia, 0)<>0",
                         {{"e", session().cdempresa()}, {"t", item}}) != 0) {
            escolhido = item;
            break;
          }
        }
        // Reached with no candidates or with all of them lost to others. Nothing has been written
        // at this point.
        if (escolhido == 0) throw core::ValidationError("Todos os itens deste produto já foram conferidos.");
        // The row keeps the order item that gave the unit, because a product may be on several
        // items and Remover must return the unit to the right one.
        tr.execute(
            "insert into itconferenciapedido (cdempresa, cditconferenciapedido, cditpedido, cdconferenciapedido, "
            "cdproduto, qtitem, cddigitado, cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, "
            "tsalteracao) values (:e, :i, :t, :c, :r, 1, :d, :u, :u, :m, :m, current_timestamp, current_timestamp)",
            {{"e", session().cdempresa()},
             {"i", persistence::TGerar::GerarCodigo(tr, "itconferenciapedido")},
             {"t", escolhido},
             {"c", cdconferencia},
             {"r", produto},
             {"d", codigo},
             {"u", session().cdusuario()},
             {"m", session().cdcomputador()}});
        tr.commit();
      },
      politica);
}

// Takes back the earliest reading of the product in this check, whichever code was read for it,
// and lowers the order item named in that row. Readings of other checks of the same order are not
// touched.
void TControllerConferenciaPedido::Remover(std::int32_t cdconferencia, const std::string& cddigitado) {
  const std::int32_t produto = stock::TControllerProduto::CodigoProdutoDigitado(cddigitado);
  const std::string codigo = std::to_string(produto);
  db::Transaction tr(session().confire());
  db::Params p = conferencia(cdconferencia);
  p.add("r", produto);
  std::int64_t linha = 0, item = 0;
  {
    db::Statement l(tr,
                    "select first 1 cditconferenciapedido, cditpedido from itconferenciapedido where cdempresa=:e and "
                    "cdconferenciapedido=:c and cdproduto=:r order by cditconferenciapedido");
    l.setAll(p);
    l.execute();
    if (!l.fetch()) throw core::ValidationError("Produto " + codigo + " não encontrado.");
    linha = l.asInt64(0);
    item = l.asInt64(1);
    l.closeCursor();
  }
  // Removes the row and gives its unit back in the same transaction; one without the other would
  // leave the item's counter out of step with the readings.
  tr.execute("delete from itconferenciapedido where cdempresa=:e and cditconferenciapedido=:l",
             {{"e", session().cdempresa()}, {"l", linha}});
  tr.execute("update itpedido set qtconferencia=coalesce(qtconferencia, 0)-1 where cdempresa=:e and cditpedido=:t",
             {{"e", session().cdempresa()}, {"t", item}});
  tr.commit();
}

// Returns how many units were confirmed, or 0 without asking anything when the check does not
// exist. The order is read once, before the loop, and serves all the readings.
int TControllerConferenciaPedido::LoopInserir(std::int32_t cdconferencia, const std::function<void()>& aposLeitura) {
  db::Query c(session().confire());
  c.setSql("select cdpedido, nupedido from conferenciapedido where cdempresa=:e and cdconferenciapedido=:c");
  c.setParam("e", session().cdempresa());
  c.setParam("c", cdconferencia);
  c.open();
  if (c.isEmpty()) return 0;
  const std::int32_t cdpedido = c.field("cdpedido").asInteger();
  const std::string nupedido = c.field("nupedido").asString();
  int n = 0;
  for (;;) {
    std::string digitado;
    if (!lerProduto(digitado)) return n;
    Conferir(cdconferencia, cdpedido, nupedido, digitado);
    ++n;
    // Called after the commit, so the callback can already read the new unit from the database. It
    // may be left empty.
    if (aposLeitura) aposLeitura();
  }
}

// The check is not looked up first: one that does not exist shows itself at the first reading,
// when Remover finds no row for the product.
int TControllerConferenciaPedido::LoopRemover(std::int32_t cdconferencia, const std::function<void()>& aposLeitura) {
  int n = 0;
  for (;;) {
    std::string digitado;
    if (!lerProduto(digitado)) return n;
    Remover(cdconferencia, digitado);
    ++n;
    if (aposLeitura) aposLeitura();
  }
}

// Only verifies and deletes nothing, so it has to be called before the deletion. Readings still
// present hold units in the order's items, which Remover gives back one at a time.
void TControllerConferenciaPedido::ConsistirExclusao(std::int32_t cdconferencia) {
  if (TGetSQL::getInt("select count(*) from itconferenciapedido where cdempresa=:e and cdconferenciapedido=:c",
                      conferencia(cdconferencia)) > 0)
    throw core::ValidationError("Exclusão permitida somente se não houver itens na conferência.");
}

}  // namespace orvane::sales
