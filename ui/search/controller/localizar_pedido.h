#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/currency.h"
#include "ui/search/controller/localizar_base.h"

// The sales-order search: the criteria of its panel, one WHERE text per view
// (a criterion on a table the view does not join filters through EXISTS over
// the order's items), the four statements (orders, orders with their items,
// one row per item, orders with stock available), the items collected by
// dragging orders or items, and the status and delivery-date changes of the
// selected orders. The order rules themselves (the status change) come from
// sales through a hook. The dialog is ui/search/view/localizar_pedido.h.
namespace orvane::ui {

class TLocalizarPedido : public TLocalizarBase {
 public:
  enum class Visao { Pedido, PedidoItens, PedidoProduto, Estoque };

  struct Faixa {
    core::Currency inicio, fim;
  };
  struct Periodo {
    std::string inicio, fim;  // dd/mm/yyyy, empty when not filled
  };
  // What the panel holds; codes are 0 and texts empty when not filled.
  struct Painel {
    std::string nuitem, cotacao, ordcompra, desenho;
    std::int64_t cdgrupo = 0, cdproduto = 0, cdorcamento = 0, cdordproducao = 0, cdstordproducao = 0,
                 cdprodutoprincipal = 0, cdcliente = 0, cdpaciente = 0, cdfornecedor = 0, cdrepresentante = 0,
                 cdcondpagto = 0, cdstpedido = 0, cdtppedido = 0, cdtpcobranca = 0, cdtpag = 0,
                 cdorcamentoatravesde = 0;
    Faixa vlicms, alicms, vlipi, alipi, vlproduto, vltotal, vlfrete, vldesconto;
    Periodo emissao, fechamento, faturamento, entrega;
  };
  // A collected item, as the list below the grid holds it.
  struct ItemColetado {
    std::int64_t cdpedido = 0, cditpedido = 0;
    std::string cddigitado, nmproduto, nupedido;
    double qtitem = 0, qtatendida = 0;
    core::Currency vlunitario, vltotal;
    std::string dtemissao;
  };

  explicit TLocalizarPedido(platform::db::Connection& connection);
  ~TLocalizarPedido() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override;
  std::string CondicoesFixas() const override;
  void Criterios(std::string& where) const override;

  // The WHERE text of a view (the company, the fixed conditions, then each
  // filled criterion in the panel's order).
  std::string MontarCriterio(Visao visao) const;
  std::string MontarConsultaPedido() const;
  std::string MontarConsultaProduto() const;
  std::string MontarConsultaEstoque() const;
  std::string MontarConsultaItens() const;

  // "&Localizar": the statement of the current view (the item view when its
  // product column shows), then the items when the view shows them.
  void Localizar();
  platform::db::Query& itens() { return *itens_; }

  Visao visao = Visao::Pedido;
  // A user layout can show the item's product column in any view.
  bool colunaProdutoVisivel = false;
  Painel painel;
  // "Limpar Critério": the panel empties; a representative preset for the
  // user stays.
  void LimparCriterio();
  // The declared lookups, periods and ranges the dialog's standard controls
  // fill, copied into the panel.
  void LerPadrao();
  // The representative preset for the logged-in user when the company asks
  // for it (a fixed condition; 0 when none).
  std::int64_t representanteFixo = 0;
  void PresetRepresentante();

  // ---- collecting items
  // The collected items in the list's order (rows deleted from its grid are gone).
  std::vector<ItemColetado> coletados() const;
  // The list below the grid: CDPEDIDO, CDDIGITADO, NMPRODUTO, QTITEM,
  // QTATENDIDA, VLUNITARIO, VLTOTAL, CDITPEDIDO, NUPEDIDO, DTEMISSAO.
  platform::db::Dataset& coletadosDataset() { return *coletados_; }
  void LimparColetados();
  // The customer of the call that left items collected.
  std::string clienteColetados;
  // An order dropped: its items still open, skipping those already collected.
  // Returns how many were added.
  int ColetarPedido(std::int64_t cdpedido);
  // Items dropped (the selected rows of the item level, by item code): those
  // already collected are skipped and the others added. Returns how many.
  int ColetarItens(const std::vector<std::int64_t>& cditpedidos);

  // ---- changes of the selected orders
  // Applies the order rules' status change to each order in turn; true from
  // any of them refreshes the grid once. An error ends the walk.
  std::function<bool(std::int64_t cdpedido, std::int64_t cdstpedido)> setStatus;
  bool AlterarStatus(const std::vector<std::int64_t>& cdpedidos, std::int64_t cdstpedido);
  // The new delivery date on each order and its items whose date differs;
  // refreshes once when any order was found.
  bool AlterarEntrega(const std::vector<std::int64_t>& cdpedidos, core::Date data);
  // How many times the order query was refreshed by a change (for the screen).
  int atualizacoes() const { return atualizacoes_; }

 private:
  void criterios(std::string& where, const std::set<std::string>& juntadas) const;
  std::string criterioItens() const;
  void atualizar();
  bool coletar(platform::db::Dataset& d);
  std::unique_ptr<platform::db::Query> itens_;
  std::unique_ptr<platform::db::Dataset> coletados_;
  int atualizacoes_ = 0;
};

}  // namespace orvane::ui
