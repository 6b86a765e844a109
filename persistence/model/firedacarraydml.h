#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/lista/recordlist.h"
#include "persistence/orm/persistentobject.h"
#include "platform/db/dataset.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::persistence {

// How the columns of a record become the values of a batch row. Both rules bind
// typed values (the member's own type): a foreign key holding 0 or an empty
// text binds NULL, the empty date binds NULL, every other value is bound as the
// record holds it (an empty text stays an empty text, the text "null" stays that
// text, a zero amount stays zero). Under the full rule a foreign key named
// `cdorigem` keeps its 0.
enum class BatchRule { Full, Plain };

enum class BatchOperation { Insert, Update, Delete };

// The statements whose text is written out with fixed columns.
enum class FixedStatement {
  DeleteExtrato,
  UpdateSaldoArrayDML,
  updateBoconciliadoArrayDML,
  updateSaldoConta,
  InsertHCustoMedio,
  updateItEntrada,
  updateItMovto,
  updateItSaida,
  UpdateItEntradaLote,
  UpdateItLoteEntrada,
  UpdateDsespecie,
  UpdateProdutoPrincipal,
  UpdateNuCotacaoOrcamento,
  Updateqtproducao,
  UpdatePavoPedidos,
};

// Options of one batch write of a record list.
struct BatchOptions {
  BatchRule rule = BatchRule::Full;
  // Shows a progress window while the rows are bound, one step per record with
  // the text of record i (from 1) of n; an empty text shows the counter alone.
  bool progress = false;
  std::function<std::string(int i, int n)> progressText;
  // Amount columns whose zero binds NULL.
  std::vector<std::string> zeroAsNull;
  // Text columns whose empty text binds NULL ("*": every text column).
  std::vector<std::string> emptyAsNull;
  // Columns bound exactly as the record holds them, with no NULL rule.
  std::vector<std::string> asHeld;
  // Writes with this fixed statement instead of one built from the record.
  std::optional<FixedStatement> fixed;

  static BatchOptions plain() {
    BatchOptions o;
    o.rule = BatchRule::Plain;
    return o;
  }
  BatchOptions& withProgress(std::function<std::string(int, int)> text = {}) {
    progress = true;
    progressText = std::move(text);
    return *this;
  }
};

// The options of the program's lists by table ("saida", "duplicata" ...): the
// rule, progress window and single-column additions each list is written with.
// A table the program lists nothing for is written with the full rule alone.
BatchOptions batchOptionsFor(BatchOperation operation, std::string_view table);

// One parameter of a fixed statement: where its value comes from and the type
// it is bound as.
enum class FixedType { Integer, Int64, Currency, Double, DateTime, Text };
enum class FixedSource {
  Member,          // the record's column (or the dataset's field) named `source`
  SessionCompany,  // the session company's code
  Null,            // NULL in every row
};
struct FixedParam {
  std::string name;
  FixedSource from = FixedSource::Member;
  std::string source;
  FixedType type = FixedType::Integer;
  bool nullWhenZero = false;
};
struct FixedStatementDef {
  FixedStatement id;
  std::string member;  // the operation that writes it
  std::string sql;
  std::vector<FixedParam> params;
};
const FixedStatementDef& fixedStatement(FixedStatement id);
const std::vector<FixedStatementDef>& fixedStatements();

// Writes a whole record list (or the rows of a dataset) with one statement and
// one array execution, in a transaction of its own on the session's company
// connection: committed when every row is written, rolled back as a whole on
// any failure. Nothing is caught; an empty list does nothing. The statement
// comes from the first record's class; no audit or company column is stamped,
// so callers fill them before the call. Every row is bound before anything is
// sent, so a value that cannot be bound leaves the database untouched. An
// insert of many rows leaves out the columns that bind NULL in every row and
// have no default of their own (the rows stored are the same, with fewer
// parameters to send). The members taking a transaction write inside the
// caller's (on the session's company connection), so several writes commit or
// roll back together: they neither commit nor roll back.
class TModelFiredacArrayDML {
 public:
  // The records of a list by position, first to last.
  struct Records {
    std::size_t count = 0;
    std::function<const TPersistentObject&(std::size_t)> at;
  };
  template <class T>
  static Records records(const TRecordList<T>& list) {
    return {list.items.size(), [&list](std::size_t i) -> const TPersistentObject& { return *list.items[i]; }};
  }
  static Records record(const TPersistentObject& r) {
    return {1, [&r](std::size_t) -> const TPersistentObject& { return r; }};
  }

  // ---- generic members: the statement of the record mapping (SQLInsert,
  // SQLUpdate, SQLDelete), with the options the program gives the list's table,
  // or explicit ones. They return false for an empty list, true after the write.
  template <class T>
  static bool Insert(const TRecordList<T>& list) {
    return write(BatchOperation::Insert, records(list), batchOptionsFor(BatchOperation::Insert, T::Meta().table()));
  }
  template <class T>
  static bool Insert(const TRecordList<T>& list, const BatchOptions& options) {
    return write(BatchOperation::Insert, records(list), options);
  }
  template <class T>
  static bool Update(const TRecordList<T>& list) {
    return write(BatchOperation::Update, records(list), batchOptionsFor(BatchOperation::Update, T::Meta().table()));
  }
  template <class T>
  static bool Update(const TRecordList<T>& list, const BatchOptions& options) {
    return write(BatchOperation::Update, records(list), options);
  }
  template <class T>
  static bool update(const TRecordList<T>& list) {
    return Update(list);
  }
  template <class T>
  static bool Insert(platform::db::Transaction& transaction, const TRecordList<T>& list) {
    return write(BatchOperation::Insert, records(list), batchOptionsFor(BatchOperation::Insert, T::Meta().table()),
                 &transaction);
  }
  template <class T>
  static bool Update(platform::db::Transaction& transaction, const TRecordList<T>& list) {
    return write(BatchOperation::Update, records(list), batchOptionsFor(BatchOperation::Update, T::Meta().table()),
                 &transaction);
  }
  // Updates only what changed: each record of `list` is compared with the
  // record of the same key in `before` (the rows as they were read), column by
  // column in the values the update of the table binds, and its UPDATE sets
  // only the columns that differ. Records with the same changed columns go by
  // one array write; a record `before` lacks is written whole and a record
  // with no difference is not written. Returns the rows written.
  template <class T>
  static std::size_t UpdateChanged(platform::db::Transaction& transaction, const TRecordList<T>& list,
                                   const TRecordList<T>& before) {
    return updateChanged(transaction, records(list), records(before),
                         batchOptionsFor(BatchOperation::Update, T::Meta().table()));
  }
  // One statement of such an update and the rows it writes (values in the
  // order of the statement's parameters).
  struct ChangedRows {
    std::string sql;
    std::vector<std::vector<core::Value>> rows;
  };
  static std::vector<ChangedRows> changedRows(const Records& records, const Records& before,
                                              const BatchOptions& options);
  static std::size_t updateChanged(platform::db::Transaction& transaction, const Records& records,
                                   const Records& before, const BatchOptions& options);

  // Deletes each record's row by its key columns.
  template <class T>
  static bool Delete(const TRecordList<T>& list) {
    return write(BatchOperation::Delete, records(list), batchOptionsFor(BatchOperation::Delete, T::Meta().table()));
  }

  // ---- members with fixed statements over record lists (the records need the
  // named columns; see fixedStatements()).
  template <class T>
  static void UpdateSaldoArrayDML(const TRecordList<T>& extrato) {
    runFixed(FixedStatement::UpdateSaldoArrayDML, records(extrato));
  }
  template <class T>
  static void updateBoconciliadoArrayDML(const TRecordList<T>& movbancario) {
    runFixed(FixedStatement::updateBoconciliadoArrayDML, records(movbancario));
  }
  template <class T>
  static void updateSaldoConta(const TRecordList<T>& movbancario) {
    runFixed(FixedStatement::updateSaldoConta, records(movbancario));
  }
  template <class T>
  static void updateItEntrada(const TRecordList<T>& aitentrada) {
    runFixed(FixedStatement::updateItEntrada, records(aitentrada));
  }
  template <class T>
  static void updateItMovto(const TRecordList<T>& aitmovto) {
    runFixed(FixedStatement::updateItMovto, records(aitmovto));
  }
  template <class T>
  static void updateItSaida(const TRecordList<T>& aitsaida) {
    runFixed(FixedStatement::updateItSaida, records(aitsaida));
  }
  template <class T>
  static void UpdateItEntradaLote(const TRecordList<T>& aitentrada) {
    runFixed(FixedStatement::UpdateItEntradaLote, records(aitentrada));
  }
  template <class T>
  static void UpdateItLoteEntrada(const TRecordList<T>& aitloteentrada) {
    runFixed(FixedStatement::UpdateItLoteEntrada, records(aitloteentrada));
  }
  template <class T>
  static void UpdateDsespecie(const TRecordList<T>& entrada) {
    runFixed(FixedStatement::UpdateDsespecie, records(entrada));
  }
  template <class T>
  static void UpdateProdutoPrincipal(const TRecordList<T>& pedido) {
    runFixed(FixedStatement::UpdateProdutoPrincipal, records(pedido));
  }
  template <class T>
  static void UpdateNuCotacaoOrcamento(const TRecordList<T>& pedido) {
    runFixed(FixedStatement::UpdateNuCotacaoOrcamento, records(pedido));
  }
  template <class T>
  static void Updateqtproducao(const TRecordList<T>& ordproducao) {
    runFixed(FixedStatement::Updateqtproducao, records(ordproducao));
  }

  // ---- members with fixed statements over the rows of a dataset (walked from
  // its first row to its end); the company is the session's. With a
  // transaction they write inside it.
  static bool InsertHCustoMedio(platform::db::Dataset& amtb, platform::db::Transaction* transaction = nullptr);

  // ---- the mechanism under every member
  // Without a transaction, in one of their own.
  static bool write(BatchOperation operation, const Records& records, const BatchOptions& options,
                    platform::db::Transaction* transaction = nullptr);
  static bool runFixed(FixedStatement id, const Records& records, platform::db::Transaction* transaction = nullptr);
  static bool runFixed(FixedStatement id, platform::db::Dataset& rows,
                       platform::db::Transaction* transaction = nullptr);
};

}  // namespace orvane::persistence
