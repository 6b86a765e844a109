#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db
namespace orvane::platform::widgets {
class FormSurface;
}

namespace orvane::transport {

// The datasets of the load dispatch form: the dispatch with its carrier's
// name, its orders with their names and invoice number, the products of the
// current order (cached updates saved together).
struct ConsultasTransporte {
  ConsultasTransporte();
  ~ConsultasTransporte();
  std::unique_ptr<platform::db::Query> qry;
  std::unique_ptr<platform::db::Query> pedidos;
  std::unique_ptr<platform::db::Query> itens;
  std::vector<platform::db::Query*> todas() const;
};

// The rules of "Transporte" that need no widgets: the dispatch's dates and
// carrier, the orders typed by number with their products, the products typed
// by code, the order totals, and which orders the invoices are made of.
class TControllerFormTransporte {
 public:
  TControllerFormTransporte(ConsultasTransporte& c, platform::widgets::FormSurface& tela);

  void LigarCampos();
  void NovoRegistro();
  // The dispatch's checks before it is posted.
  void ConsistirTransporte();
  // The orders' rows the invoices of "Gerar todas as Notas Fiscais" take.
  std::vector<std::int32_t> PedidosParaNota();
  // The current row's order may be invoiced; its customer and payment terms.
  void ConsistirPedidoNota(std::string& cdcliente, std::int32_t& cdcondpagto);
  // After a save of a stored dispatch: status 2 once every order is invoiced, back to 1 otherwise.
  static void AtualizarStatus(std::int32_t cdtransporte);
  static std::string nusaida(std::int32_t cdtransporte, std::int32_t cdpedido);

  // While the save stores the rows the per-row rules stay quiet.
  bool gravando = false;
  // The person answers "Deseja inserí-lo assim mesmo?".
  std::function<bool(const std::string&)> confirmar;

 private:
  void validarPedido();
  void carregarItens(std::int32_t cdpedido, bool todos);
  void validarProduto();
  void totalizarPedido();
  void filtrarItens();
  void falhar(const std::string& controle, const std::string& mensagem);

  ConsultasTransporte& c_;
  platform::widgets::FormSurface& tela_;
  bool totalizando_ = false;
};

}  // namespace orvane::transport
