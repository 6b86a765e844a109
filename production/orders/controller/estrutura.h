#pragma once
#include <memory>
#include <vector>

namespace orvane::platform::db {
class Connection;
class Query;
}

namespace orvane::production {

// The drawing structure of a production order: its drawings (revision,
// weight, hours, painting) and, under each drawing, its parts and its planned
// steps. The rows of every drawing of the order are read with the order, so
// that rows typed under a new drawing stay while the drawings move; a new
// part or step belongs to the drawing on screen. Every row is cached with the
// order and saved with it.
class TControllerEstrutura {
 public:
  // Over the order's header dataset `ordem` (company and order code).
  TControllerEstrutura(platform::db::Connection& con, platform::db::Query& ordem);
  ~TControllerEstrutura();
  // The field rules, once the datasets were opened.
  void ligarCampos();

  platform::db::Query& estrutura() const { return *estrutura_; }
  platform::db::Query& detalhe() const { return *detalhe_; }
  platform::db::Query& recurso() const { return *recurso_; }
  // The three, drawings first.
  std::vector<platform::db::Query*> datasets() const;

 private:
  platform::db::Query& ordem_;
  std::unique_ptr<platform::db::Query> estrutura_, detalhe_, recurso_;
};

}  // namespace orvane::production
