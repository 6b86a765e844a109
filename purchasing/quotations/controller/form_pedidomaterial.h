#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/datetime.h"
#include "purchasing/quotations/orm/pedidomaterial.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::purchasing {

// The rules of the material-order form ("Cotação") and of its supplier tab
// that do not depend on the screen (the form is purchasing/quotations/view/pedidomaterial.h).
class TRegrasFormPedidoMaterial {
 public:
  // A quote row of the grid after a change of its total, rates, freight,
  // discount, recoverability, DIFAL rate or ST value: ICMS and DIFAL on the
  // total plus freight less discount, IPI on the total plus freight, the final
  // value with IPI, ST and freight less discount, and the real value without
  // the taxes recovered and with DIFAL; money rounded to four decimals, halves
  // to even.
  static void CalcularCotacao(platform::db::Dataset& cotacao);
  // The code typed in the code edit as the order's code: seven digits or more
  // are refused ("Número de dígitos do Pedido de Material superior a 6 casas!").
  static void ConsistirCodigo(const std::string& texto);
  // One more supplier row: refused for an exclusive quotation that has one,
  // and once the type's maximum is reached (a maximum of 0 allows none).
  static void AdmitirFornecedor(const TTpPedidoMaterial& tipo, bool exclusivo, int linhas);

  // What "Gerar Ord Compra" is enabled by, for the focused supplier row.
  struct SituacaoFornecedor {
    bool editando = false;     // the header is being edited or inserted
    std::int32_t cdordcompra = 0;
    bool vencedor = false;     // the supplier wins some item
    std::int32_t cdcondpagto = 0;
    core::Date entrega;
    std::int32_t cdstpedidomaterial = 0;
  };
  static bool PodeGerarOrdCompra(const SituacaoFornecedor& s);
  // The checks before the purchase order of a supplier is made: every item
  // has a quantity, the delivery date is not before the server's date and the
  // supplier's rating allows orders.
  static void ConsistirGerarOrdCompra(const TitpedidomaterialList& itens, core::Date entrega,
                                      std::int64_t cdfornecedor);
  // The purchase-order type for the order of a supplier: the company's only
  // type without asking; with more, `escolher` is asked (it gets the first
  // type and answers the chosen one, or 0 to give up); 0 without types.
  static std::int32_t TipoOrdCompra(const std::function<std::int32_t(std::int32_t primeiro)>& escolher);
  // The supplier's contact for quotations: its first contact marked for
  // quotations; 0 when none.
  static std::int32_t ContatoCotacao(std::int64_t cdfornecedor);

  // "Enviar Email": the quotation request sheet of the supplier row attached
  // to an e-mail to its contact, title and body from the type's e-mail event
  // filled from the material order's header row, shown in the composer.
  // Refuses a type without event ("Evento de email não configurado no tipo
  // de cotação."), a row without contact and a contact without e-mail.
  static bool EnviarEmail(TPedidoMaterial& pedido, const TPedidoMaterialFornecedor& linha,
                          const platform::db::Dataset& cabecalho);
};

}  // namespace orvane::purchasing
