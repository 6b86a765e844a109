#pragma once
#include <memory>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Connection;
class Dataset;
class Query;
}

namespace orvane::production {

// The quality checklists of a production order. Each kind is a header row
// of the order (finishing, check list, hydraulics, light line, assembly,
// entry and final inspection) with its item tables; inserting a header makes
// the items of each table that has questions, one per question in the
// questions' order. Every row is cached with the order and saved with it.
struct ColunaChecklist {
  const char* campo;
  const char* titulo;
  const char* lista;  // the answers' table of a drop-down, or null
};
struct ItensChecklist {
  const char* tabela;
  const char* titulo;
  // The questions the items are made from (every column read is copied into
  // the item's column of that name); null for rows added by hand.
  const char* perguntas;
  std::vector<ColunaChecklist> colunas;
};
struct KindChecklist {
  const char* flag;    // the order type's switch of its page
  const char* tabela;  // the header table
  const char* titulo;
  std::vector<ColunaChecklist> cabecalho;
  std::vector<ItensChecklist> itens;
};
const std::vector<KindChecklist>& Checklists();

class TControllerChecklists {
 public:
  // Over the order's header dataset `ordem` (company and order code).
  TControllerChecklists(platform::db::Connection& con, platform::db::Query& ordem);
  ~TControllerChecklists();

  struct Conjunto {
    const KindChecklist* kind;
    std::unique_ptr<platform::db::Query> cabecalho;
    std::vector<std::unique_ptr<platform::db::Query>> itens;
  };
  std::vector<Conjunto>& conjuntos() { return conjuntos_; }
  Conjunto* conjunto(const std::string& tabela);
  // Every dataset, headers before their items.
  std::vector<platform::db::Query*> datasets();

 private:
  void criarItens(Conjunto& c);
  platform::db::Query& ordem_;
  std::vector<Conjunto> conjuntos_;
};

}  // namespace orvane::production
