#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/value.h"

namespace orvane::platform::db {
class Dataset;
class Field;
class Query;
}  // namespace orvane::platform::db

namespace orvane::services {

class TOrdServ;

// The datasets of the service-order form: the header and its detail lists.
struct TDadosFormOrdserv {
  platform::db::Query& qry;            // ordserv
  platform::db::Query& itens;          // itordserv
  platform::db::Query& externos;       // itordservexterno
  platform::db::Query& acessorios;     // itacessorio
  platform::db::Query& defapr;         // itdefapr
  platform::db::Query& defenc;         // itdefenc
  platform::db::Query& equipamentos;   // itequipamento
};

// The field rules of the service-order form, without the screen: the type
// (refused while inactive, then laid out and its remark copied), the
// customer and the supplier (refused when unknown or in a status that takes
// no order), the equipment (its data copied, its customer too when the type
// asks), the seven employee roles (name beside the code, unknown codes
// refused), the durations, the collection type's payment means, the items'
// product, price, cost and markup, taxes and discounts, the outside services,
// accessories and defects, and the totals recomputed from the lists. The
// form is services/orders/view/ordserv.h; what the rules change on the screen
// goes through the hooks below.
class TControllerFormOrdserv {
 public:
  explicit TControllerFormOrdserv(TDadosFormOrdserv d);
  ~TControllerFormOrdserv();

  // The screen's parts the rules move: the type's layout, the customer's
  // contacts and hint, the priority's colour, the discount mode.
  std::function<void()> aoMudarTipo;
  std::function<void()> aoMudarPessoa;
  std::function<void()> aoMudarPrioridade;
  std::function<void()> aoMudarModoDesconto;

  // The group of the order's and the items' discount rules, detached while
  // the totals are written back.
  static constexpr const char* kGrupoDescontos = "descontos-ordserv";
  // The group of the items' product rules.
  static constexpr const char* kGrupoItens = "regras-itordserv";

  // The rules of an item row the work queue shares: the product of a code
  // typed (its data and grade price for the order's customer `cdcliente`; an
  // inactive product refused, and with `conferir` the product's checks for a
  // service order), the defaults of a new row (quantity 1, unit
  // value and total 0) and a row posted (total, ICMS and IPI; a product
  // required when the order's type asks).
  static void ProdutoDigitado(platform::db::Dataset& itens, platform::db::Field& f, const std::string& cdcliente,
                              bool conferir);
  static void PrecoDoItem(platform::db::Dataset& itens, const std::string& cdcliente);
  static void NovoItem(platform::db::Dataset& itens);
  static void PostarItem(platform::db::Dataset& itens, std::int64_t cdtpordserv);
  // An accessory or defect code of the company's `tabela`, its name beside
  // it; another refused with "Código … inexistente na tabela " + `exibe`.
  static void CodigoDaTabela(platform::db::Dataset& ds, platform::db::Field& f, const char* tabela, const char* exibe);

  // Attaches every rule to the datasets.
  void instalar();

  // The header totals from the item lists: the order's discount shared over
  // the items (or theirs summed), products, services, outside services,
  // quantity and total; the items take their shares when the discount is the
  // order's. Without items the stored totals stay.
  void RecalcularTotais();
  // The return's duration, when the person leaves its end time.
  void DuracaoDevolucao();
  // Sets the equipment of the order being typed: false for 0 or a code the
  // company does not have (nothing changes then).
  bool AplicarEquipamento(std::int32_t cdequipamento);

  // `fim` − `inicio` as a time of day (not checked for an end before the start).
  static core::Time Duracao(core::Time inicio, core::Time fim);

 private:
  void tipo(platform::db::Field& f);
  // The customer or supplier rule: `tomado` false is the check of a value
  // typed, true what follows once it is taken.
  void pessoa(platform::db::Field& f, const char* tabela, const char* exibe, bool tomado);
  void equipamento(platform::db::Field& f);
  void funcionario(platform::db::Field& f, const std::string& nome);
  void tpcobranca(platform::db::Field& f);
  void descontoOrdemPercentual(platform::db::Field& f);
  void descontoOrdemValor(platform::db::Field& f);

  void instalarItens();
  std::string cliente() const;
  void itemCusto();
  void itemAliquota(platform::db::Field& f, const char* imposto);
  void itemDescontoPercentual(platform::db::Field& f);
  void itemDescontoValor(platform::db::Field& f);
  void externoProduto(platform::db::Field& f);
  // A column the query joins for the screen (read-only there), written by a rule.
  static void escreverJuntado(platform::db::Dataset& ds, const char* campo, const core::Value& v);

  TDadosFormOrdserv d_;
};

}  // namespace orvane::services
