#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"

// Thin wrappers over the data-access layer's query and memory table, used by
// code that reads the database outside the record forms, and the operations
// the forms run on an open query to sum, validate and search their detail
// grids. The operations work on a second cursor over the query's rows, so the
// query's own position never moves.
namespace orvane::persistence {

// The fetch modes of TClasseFDQuery, in this order: on explicit request, in
// rowsets as the cursor moves, everything at open, everything but failing when
// more rows than the maximum exist.
enum class TCQMode { moManual, moOnDemand, moAll, moExactRecsMax };

// A read query over a connection that fetches all rows when it opens.
class TClasseQuery {
 public:
  explicit TClasseQuery(platform::db::Connection& conexao);
  // Over the session's company connection (`confire`).
  TClasseQuery();

  void open();
  void open(const std::string& asql);
  void close();
  void next();
  bool eof() const;
  // Throws platform::db::FieldNotFound when the query has no such field.
  platform::db::Field FieldByName(const std::string& FieldName);
  int recordcount() const;
  TClasseQuery& Refresh();
  // Fetches rowsets of 10000 rows as the cursor moves, for large results.
  void OnDemand();

  platform::db::Query q;
};

// An updatable query without a fixed connection: it starts on the session's
// company connection when there is a session, and the caller attaches its own
// with q.setConnection. Edits write through to the update table the caller sets.
class TClasseFDQuery {
 private:
  // Without a session, q starts on a connection of its own that is never
  // opened, until the caller attaches one.
  std::unique_ptr<platform::db::Connection> semConexao_;

 public:
  TClasseFDQuery();
  explicit TClasseFDQuery(platform::db::Connection& conexao);

  TCQMode mode() const { return Fmode; }
  // Stores the mode and switches q to the matching fetch mode; a value outside
  // the four is only stored.
  void setMode(TCQMode value);

  platform::db::Query q;

 private:
  TCQMode Fmode = TCQMode::moAll;
};

// An in-memory table.
class TDataClient {
 public:
  TDataClient();

  // Recreates m with the source's fields and appends all its rows, from the first.
  void CopyDataSet(TClasseQuery& source);
  void CopyDataSet(TDataClient& source);
  // Adds an index named Nome on the fields of nmfield (names separated by ";");
  // when boativo it becomes the table's order (descending when bodescendente).
  void adicionarIndice(const std::string& Nome, const std::string& nmfield, bool boativo, bool bodescendente);
  // The index that orders m, empty when none.
  const std::string& indiceAtivo() const { return ativo_; }

  platform::db::Dataset m;

 private:
  struct Indice {
    std::string nome;
    std::vector<platform::db::SortKey> campos;
  };
  void copiar(platform::db::Dataset& source);
  std::vector<Indice> indices_;
  std::string ativo_;
};

// ---- operations on an open query

// Sum of the field, as a floating number, over the rows that satisfy the
// filter (the dataset filter syntax, "vlunitario>0").
double SomarCampoFiltrado(platform::db::Dataset& query, const std::string& filtro, const std::string& campo);
// Refuses (core::ValidationError "<display name> duplicado.") when another row
// holds the current value of the field and, when `campo2` is given, also the
// current value of `campo2`. The row being edited is not compared with its own
// stored version; a new row is compared with every stored row.
platform::db::Dataset& ValidarCampoDuplicado(platform::db::Dataset& query, const platform::db::Field& campo,
                                             const std::string& campo2);
// Refuses unless the field sums to 100 over all rows (compared as the text of
// the sum with at most 15 significant digits).
platform::db::Dataset& ValidarSoma100(platform::db::Dataset& query, const platform::db::Field& campo);
// True when some row's field, as text, equals the value exactly.
bool ExisteValorNoCampo(platform::db::Dataset& query, const std::string& campo, const std::string& valor);
// Refuses when the query has no row, naming the table by its catalogue name.
platform::db::Dataset& ValidarTabelaComRegistro(platform::db::Dataset& query, const std::string& tabela);
// Clears the read-only flag of every field.
void LiberarCamposSomenteLeitura(platform::db::Dataset& query);

}  // namespace orvane::persistence
