#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session/classe/assinatura.h"
#include "purchasing/orders/orm/ordcompra.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

class TSolicitacao;

// The signature dialog of the purchasing approvals: asks for a user and a
// password; true with the signer's code in `pedido.cdusuario`. The screen
// library installs the dialog; without it the person is asked for the login
// and the password as texts, with the dialog's three attempts.
using AssinaturaCompras = std::function<bool(app::TRAssinaturaDigital& pedido)>;
void setAssinaturaCompras(AssinaturaCompras assinatura);
bool solicitarAssinaturaCompras(app::TRAssinaturaDigital& pedido);

// The employee of a user in the session's company; 0 when the user is none.
std::int32_t funcionarioDoUsuario(std::int32_t cdusuario);

// The purchase order's operations: approval by manager and finance, with the
// signature of another user when the logged-in one may not; disapproval,
// printing above a value band, declining, reopening, rating and status
// changes with their history; creation from a request, from a quotation's
// winners and as a copy; and the maintenance tasks of the report catalogue.
// Each operation writes in one transaction: a failure leaves nothing of it.
class TModelOrdCompra {
 public:
  TModelOrdCompra() = delete;

  // One order's outcome in the list forms: whether it changed, or the refusal
  // that left it unchanged.
  struct Resultado {
    std::int32_t cdordcompra = 0;
    bool alterada = false;
    std::string mensagem;
  };

  // Approves an open order: with the logged-in user when the approval types
  // admit them (process 1 as manager, else process 2 as finance), otherwise
  // with a signer. An order over the budget of its production orders is shown
  // first under "Valor acima do orçamento" and needs a signer of process 11.
  // False when the signature is cancelled.
  static bool Aprovar(std::int32_t cdordcompra);
  // The orders of the text (one code a line), approved by one signer listed in
  // process 1 or 2; each order in its own transaction, each with its outcome
  // (a refused order is left as it was and the run goes on). Empty when the
  // list is empty or the signature is cancelled.
  static std::vector<Resultado> Aprovar(const std::string& cdordcompras);
  static std::vector<Resultado> Desaprovar(const std::string& cdordcompras);
  // Takes back the approval of an approved order (status 1 again).
  static bool Desaprovar(std::int32_t cdordcompra);
  static bool EstaAprovada(std::int32_t cdordcompra);
  static bool AprovadaOuMarcaDagua(std::int32_t cdordcompra);
  // Whether the order may be printed: always, unless its value lies in a band
  // of process 6 and neither the logged-in user nor a signer may approve it.
  static bool ImprimirAprovacao(std::int32_t cdordcompra);
  // Status 6; the items let go of their production orders.
  static void Declinar(std::int32_t cdordcompra);
  // Clears the manager approval; status 3 when an item was received, else 1.
  static bool Reabrir(std::int32_t cdordcompra);
  // Writes a different status with its history row, in one transaction.
  static bool SetStatus(TOrdCompra& ordcompra, std::int32_t cdstordcompra);
  static bool SetStatus(platform::db::Transaction& tr, TOrdCompra& ordcompra, std::int32_t cdstordcompra);
  // The status the goods received give the order, in the caller's
  // transaction (the receipt's): 2 once every item is received in full, 3
  // while only part is; with nothing received any more, back to approved (5)
  // when it holds a manager's or finance approval, else open (1). A rated (4)
  // or declined (6) order keeps its status. Through SetStatus, with its
  // history row; true when the status changed.
  static bool AtualizarStatusRecebimento(platform::db::Transaction& tr, std::int32_t cdordcompra);
  // The history row of the status the order holds.
  static void RegistrarMudancaStatus(platform::db::Transaction& tr, const TOrdCompra& ordcompra);
  // Status 4 once the supplier was rated (every item, for types that rate per item).
  static void AtualizarStatus4Avaliado(std::int32_t cdordcompra);
  // The same in the caller's transaction (the one that stores the rating).
  static void AtualizarStatus4Avaliado(platform::db::Transaction& tr, std::int32_t cdordcompra);
  // The over-budget lines of the order's production orders; empty when none.
  static std::string ValorOrdCompraMaiorOrcamento(std::int32_t cdordcompra, const std::string& bosemipi);

  // A copy of the order with its items and planned payables, issued today with
  // the same lead time, open, without approvals, quotation or source links;
  // its code, 0 when the source does not exist.
  static std::int32_t Copiar(std::int32_t cdordcompra);
  // An order from every item of the request; 0 (nothing written) when the
  // type takes the buyer from the user and the user is no employee. The
  // request becomes status 5.
  static std::int32_t Novo(std::int32_t cdsolicitacao, std::int32_t cdtpordcompra, std::int64_t cdfornecedor,
                           std::int32_t cdcondpagto);
  // The order of one winning supplier of a quotation (items with a quantity
  // asked and a winning quote of the supplier); its code. The supplier's row
  // takes the order; the quotation becomes status 2 once no winner is left
  // without an order.
  static std::int32_t Novo(std::int32_t cdpedidomaterial, std::int32_t cdtpordcompra, std::int64_t cdfornecedor);
  // An order from the chosen items of a request (the request object as the
  // generation dialog holds it): each item's quantity is added to what the
  // request item was served, and the request takes the status its items imply.
  static std::int32_t GerarOrdCompra(std::int32_t cdtpordcompra, std::int32_t cdcondpagto, TSolicitacao& solicitacao,
                                     std::int64_t cdfornecedor);

  // Orders of types counting only priced items: the header quantity again, for
  // every company, in one transaction.
  static void AjustarQtItem();
  // The logged-in company's orders whose carrier is a supplier get the carrier
  // record of that supplier (found by CNPJ or CPF, or made of it), in one
  // transaction; tells "Inseridos <n> transportadora(s)" and answers n.
  static int ImportarFornecedorTransportadora();
};

// The maintenance tasks of the report catalogue's "Ordem Compra" area.
void registrarFuncoesOrdCompra();

}  // namespace orvane::purchasing
