#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/datetime.h"

#include "ui/search/controller/localizar_base.h"

// The production-order search: the family's criteria over table
// `ordproducao` (dates, quantity, grade type, status, type, product,
// resource) and the sales-side references of the order's sales-order item
// (customer, quotation, sales order, purchase-order number, item number),
// with formula, design and tag. The dialog is
// ui/search/view/localizar_ordproducao.h.
namespace orvane::ui {

class TLocalizarOrdProducao : public TLocalizarBase {
 public:
  // The typed criteria; the periods, "Qtd" and the lookups `cdtpgradevalor`,
  // `cdstordproducao`, `cdtpordproducao`, `cdtpequipamento` are declared criteria.
  struct Textos {
    std::string cdproduto, cdcliente;  // the code edits' texts
    std::string cdorcamento, nupedido;
    std::string dsformula, dsdesenho, dstag, nucotacao, nuitem, nmordproducaocertificado;
    std::string nusaida;  // "Nota Fiscal": counts only while the invoice group is on
  };
  // The optional parts of the statement, on while one of their columns shows:
  // the invoice of the order's sales-order item (one row per invoice item),
  // the stock moves of the order, the purchases for it, the planned value.
  struct Grupos {
    bool notaFiscal = false, movto = false, compra = false, planejado = false;
  };
  explicit TLocalizarOrdProducao(platform::db::Connection& connection);
  ~TLocalizarOrdProducao() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;

  // Whether some production type of the company is sales based (`bopedido`
  // "S"): the sales criteria and columns are offered only then.
  static bool TiposDePedido();
  // Whether some production type of the company has that flag "S".
  static bool AlgumTipo(const std::string& flag);

  Textos textos;
  Grupos grupos;
};

// What the search's actions do to an order, installed by production (empty
// until then: the actions stay disabled). Each raises the person's text when
// the order refuses it.
struct AcoesOrdProducao {
  // The status chosen by hand; false when the order is gone or already has it.
  std::function<bool(std::int32_t cdordproducao, std::int32_t cdstordproducao)> status;
  // The finished product enters stock on `data` with what is still to be
  // produced, added to the produced quantity.
  std::function<bool(std::int32_t cdordproducao, core::Date data)> entradaProdutoAcabado;
  // Whether the order's material lines have something left to issue.
  std::function<bool(std::int32_t cdordproducao)> temMateriaPrima;
  // Issues from stock, on `data`, what the material lines have not consumed.
  std::function<bool(std::int32_t cdordproducao, core::Date data)> baixaMateriaPrima;
  // The goods-receipt items bought for the order leave stock for it.
  std::function<bool(std::int32_t cdordproducao)> baixaCompra;
  // A material requisition of the order's lines: its code, 0 when it was not
  // written, below 0 when the order has no material lines.
  std::function<std::int32_t(std::int32_t cdordproducao)> requisicao;
};
const AcoesOrdProducao& acoesOrdProducao();
void instalarAcoesOrdProducao(AcoesOrdProducao acoes);

}  // namespace orvane::ui
