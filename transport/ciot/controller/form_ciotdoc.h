#pragma once
#include <memory>
#include <vector>

namespace orvane::platform::db {
class Dataset;
class Query;
}  // namespace orvane::platform::db

namespace orvane::transport {

// The datasets of the CIOT form: the operation with its parties' names, its
// trips, the documents of every trip (showing those of the current trip), the
// payments and the instalments; cached, saved together.
struct ConsultasCiot {
  ConsultasCiot();
  ~ConsultasCiot();
  std::unique_ptr<platform::db::Query> qry;
  std::unique_ptr<platform::db::Query> ciotviagem;
  std::unique_ptr<platform::db::Query> ciotnota;
  std::unique_ptr<platform::db::Query> ciotpagto;
  std::unique_ptr<platform::db::Query> ciotparcela;
  void abrirDetalhes();
  std::vector<platform::db::Query*> todas() const;
  // The defaults of a new operation and of new rows, the plate and the parties'
  // names; editing and deleting follow the status.
  void LigarCampos();
  void NovoRegistro();
};

}  // namespace orvane::transport
