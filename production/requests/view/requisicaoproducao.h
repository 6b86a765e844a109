#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"

#include "ui/record/view/record_form_window.h"

namespace orvane::platform::db {
class Query;
}
namespace orvane::production {
class TControllerFormRequisicaoProducao;
}

namespace orvane::production::view {

// "Requisição de Produção": what the factory is asked to make. The header
// (type, status, dates, responsible and requesting employees) over the items
// and, beside them, the production orders generated for the item under the
// cursor. "Opções" generates the orders of the item or of every item (of the
// type's order type, while the status allows it), copies the request and
// shows its history; a status change is justified where the type asks.
class Tfrmrequisicaoproducao : public ui::view::registro::RecordFormWindow {
  Q_OBJECT
 public:
  explicit Tfrmrequisicaoproducao(QWidget* owner = nullptr);
  ~Tfrmrequisicaoproducao() override;

  bool Abrir(std::int64_t cdrequisicaoproducao);
  // A request of the quotation's chosen items (their product, quantity,
  // forecast, code and remarks), of that type and forecast, saved and opened.
  struct ItemOrcamento {
    std::int32_t cditorcamento = 0, cdproduto = 0;
    double qtitem = 0;
    core::Date dtprventrega;
    std::string cddigitado, dsobservacao;
  };
  bool Novo(std::int32_t cdorcamento, core::Date dtprevisao, std::int32_t cdtprequisicaoproducao,
            const std::vector<ItemOrcamento>& itens);
  void actSalvarExecute();
  // `todas`: every item; otherwise the item under the cursor.
  void GerarOrdemProducao(bool todas);
  void Copiar();
  // Deletes the order under the cursor in the orders pane, or every listed
  // one (`todas`), those whose status allows it.
  void ExcluirOrdens(bool todas);

  platform::db::Query& qry() const { return *qry_; }
  platform::db::Query& qryitens() const { return *itens_; }
  platform::db::Query& qryordens() const { return *ordens_; }
  static Tfrmrequisicaoproducao*& ativo();

 protected:
  void aoMostrar() override;

 private:
  void regras();
  std::int32_t codigo() const;
  std::unique_ptr<platform::db::Query> qry_, itens_, ordens_;
  std::unique_ptr<TControllerFormRequisicaoProducao> ctl_;
  std::int32_t statusAberto_ = 0;  // the status the request was opened with
};

}  // namespace orvane::production::view
