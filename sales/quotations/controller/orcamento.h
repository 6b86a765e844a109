#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "platform/db/dataset.h"
#include "sales/quotations/orm/orcamento.h"

namespace orvane::sales {

// The three states of the quotation being edited: as it was when editing
// began (`Fdados`), as on the screen (`Ftela`) and the copy of the first taken
// just before saving (`Fauxiliar`); the revision record of a saved quotation
// and the check before a deletion.
class TControllerOrcamento {
 public:
  TOrcamento Fdados;
  TOrcamento Ftela;
  TOrcamento Fauxiliar;

  // Fauxiliar becomes a copy of Fdados, header and items.
  void CopiarObjetoAuxiliar();
  // Refuses the deletion of the quotation Ftela holds when its items are in
  // sales orders, naming the orders.
  void checkExistePedido();
  // The revision text: a JSON object with the header's key columns and the
  // values changed between Fauxiliar and Ftela (before the change) under
  // "orcamento", and under "itorcamento" an array with one such object per
  // item of both whose values changed.
  std::string TextoRevisao() const;
  // Inserts the revision record of the saved quotation (the revision closed is
  // Ftela's number minus 1, the user, computer and time of Ftela's last change).
  TOrcamentorevisao GerarJsonRevisao();
};

// Field rules of the quotation form over its datasets.
class TControllerComercialOrcamento {
 public:
  // A change of the charge type (the header's `cdtpcobranca` holds the new one): with the type's `boitemvlunitariotpcobranca`,
  // the new charge type's payment means goes to the header and, when it moves
  // between cash and term, the item prices follow.
  static void qryCDTPCOBRANCAValidate(platform::db::Dataset& qry, platform::db::Dataset& qrydetail,
                                      TOrcamento& orcamento);
  // Every item row takes its product's cash or term price by the header's charge type.
  static void AlterarVlUnitarioTpCobranca(platform::db::Dataset& qry, platform::db::Dataset& qrydetail,
                                          TOrcamento& orcamento);
  static void qryitorcamentoperiodicidadeNewRecord(platform::db::Dataset& ds);
  // The item quantity and formula from its dimensions by its unit name
  // ("M3", "ML", "M2"; exact and case-sensitive).
  static void setCalculo(platform::db::Dataset& qrydetail);
};

// The two tables behind the cost-share pie charts of an item: the whole item
// and one piece.
class TModelComercialOrcamento {
 public:
  TModelComercialOrcamento();
  platform::db::Dataset dcpizzaitem;
  platform::db::Dataset dcpizzapeca;

  // Opens the table with its columns when closed, empties it otherwise.
  static void ConfigurarPizza(platform::db::Dataset& tabela);
  // A slice "<name> R$ <value>"; nothing for a zero value.
  static void adicionarValor(platform::db::Dataset& tabela, const std::string& nome, core::Currency valor);
  void Atualizar_pizza_item(const TITOrcamento& item, std::int32_t cdtpregime);
  void Atualizar_pizza_peca(const TITOrcamento& item);

  // The quotation's cost summary, one row with a column per composition
  // line: each item's per-piece value times its quantity, summed over the
  // items, and the net profit as a percentage of the summed operational sale
  // prices. Open from construction, so screens can bind to it.
  platform::db::Dataset dcresumo;
  // The composition lines of the summary, by column, in display order.
  static const std::vector<std::pair<const char*, const char*>>& LinhasResumo();
  // Refills `dcresumo` from the item rows (the cursor is kept) and the
  // per-piece pie `dcpizzapeca` from the same sums. With per-piece pricing
  // (`bocaldeiraria`) an item's per-piece values already are its whole
  // values, so only its sale price is times its quantity.
  void Atualizar_resumo(platform::db::Dataset& itens, bool bocaldeiraria);
};

}  // namespace orvane::sales
