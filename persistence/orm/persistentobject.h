#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace orvane::persistence {

// Column attributes of a record.
enum ColumnFlag : unsigned {
  NoFlags = 0,
  Pk = 1,            // key column: the key condition of SELECT, UPDATE and DELETE
  FK = 2,            // foreign key: a zero is stored as NULL in dataset rows and batch rows
  AObrigatorio = 4,  // mandatory: a zero integer is written as 0, an empty text as ''
  AZeroNulo = 8,     // a Currency zero is written as NULL
  Ignore = 16,       // not persisted
};

// The kind of a column follows from the member's type.
enum class ColumnKind { String, Integer, Int64, Currency, Double, DateTime, Date, Time };

class TPersistentObject;

// One persisted member of a record class.
class Column {
 public:
  Column(std::string name, ColumnKind kind, unsigned flags) : name_(std::move(name)), kind_(kind), flags_(flags) {}
  virtual ~Column() = default;

  const std::string& name() const { return name_; }
  ColumnKind kind() const { return kind_; }
  unsigned flags() const { return flags_; }
  bool has(ColumnFlag f) const { return (flags_ & f) != 0; }

  virtual core::Value get(const TPersistentObject& record) const = 0;
  // Assigns a value converted to the member's type (NULL gives 0, "" or the empty date).
  virtual void set(TPersistentObject& record, const core::Value& value) const = 0;
  // True when the member holds 0, the empty text or the empty date.
  virtual bool isZero(const TPersistentObject& record) const = 0;
  // The member of two records of this column's class: the same value; copied.
  virtual bool equal(const TPersistentObject& a, const TPersistentObject& b) const { return get(a) == get(b); }
  virtual void copy(TPersistentObject& to, const TPersistentObject& from) const { set(to, get(from)); }

 private:
  std::string name_;
  ColumnKind kind_;
  unsigned flags_;
};

namespace detail {
template <class T>
constexpr ColumnKind kindOf();
template <> constexpr ColumnKind kindOf<std::string>() { return ColumnKind::String; }
template <> constexpr ColumnKind kindOf<std::int32_t>() { return ColumnKind::Integer; }
template <> constexpr ColumnKind kindOf<std::int64_t>() { return ColumnKind::Int64; }
template <> constexpr ColumnKind kindOf<core::Currency>() { return ColumnKind::Currency; }
template <> constexpr ColumnKind kindOf<double>() { return ColumnKind::Double; }
template <> constexpr ColumnKind kindOf<core::DateTime>() { return ColumnKind::DateTime; }
template <> constexpr ColumnKind kindOf<core::Date>() { return ColumnKind::Date; }
template <> constexpr ColumnKind kindOf<core::Time>() { return ColumnKind::Time; }

// Converts a value read from a row or another record to a member type.
void assignValue(std::string& out, const core::Value& v);
void assignValue(std::int32_t& out, const core::Value& v);
void assignValue(std::int64_t& out, const core::Value& v);
void assignValue(core::Currency& out, const core::Value& v);
void assignValue(double& out, const core::Value& v);
void assignValue(core::DateTime& out, const core::Value& v);
void assignValue(core::Date& out, const core::Value& v);
void assignValue(core::Time& out, const core::Value& v);

inline bool zero(const std::string& v) { return v.empty(); }
inline bool zero(std::int32_t v) { return v == 0; }
inline bool zero(std::int64_t v) { return v == 0; }
inline bool zero(core::Currency v) { return v.isZero(); }
inline bool zero(double v) { return v == 0; }
inline bool zero(core::DateTime v) { return v.isEmpty(); }
inline bool zero(core::Date v) { return v.isEmpty(); }
inline bool zero(core::Time v) { return v.msOfDay() == 0; }

template <class Owner, class T>
class MemberColumn final : public Column {
 public:
  MemberColumn(T Owner::*member, std::string name, unsigned flags)
      : Column(std::move(name), kindOf<T>(), flags), member_(member) {}
  core::Value get(const TPersistentObject& r) const override {
    return core::Value(static_cast<const Owner&>(r).*member_);
  }
  void set(TPersistentObject& r, const core::Value& v) const override {
    assignValue(static_cast<Owner&>(r).*member_, v);
  }
  bool isZero(const TPersistentObject& r) const override { return zero(static_cast<const Owner&>(r).*member_); }
  bool equal(const TPersistentObject& a, const TPersistentObject& b) const override {
    return static_cast<const Owner&>(a).*member_ == static_cast<const Owner&>(b).*member_;
  }
  void copy(TPersistentObject& to, const TPersistentObject& from) const override {
    static_cast<Owner&>(to).*member_ = static_cast<const Owner&>(from).*member_;
  }

 private:
  T Owner::*member_;
};
}  // namespace detail

// Declares a column of a record class: col(&TLogin::cdusuario, "cdusuario", FK | AObrigatorio).
template <class Owner, class T>
std::unique_ptr<Column> col(T Owner::*member, std::string name, unsigned flags = NoFlags) {
  return std::make_unique<detail::MemberColumn<Owner, T>>(member, std::move(name), flags);
}
// The same for a literal name. Kept out of line: a record's Meta() declares a
// hundred columns, and the name's string and the column's allocation expanded
// at each of them made those functions most of an ORM file's compile time.
template <class Owner, class T>
[[gnu::noinline]] std::unique_ptr<Column> col(T Owner::*member, const char* name, unsigned flags = NoFlags) {
  return std::make_unique<detail::MemberColumn<Owner, T>>(member, std::string(name), flags);
}

// The mapping of one record class: its table and its columns in column order
// (the class's own columns, then its base's, then the base's base).
class RecordMeta {
 public:
  using Factory = std::function<std::unique_ptr<TPersistentObject>()>;
  RecordMeta(std::string table, std::vector<std::unique_ptr<Column>> own, const RecordMeta* base, Factory factory);

  const std::string& table() const { return table_; }
  const std::vector<const Column*>& columns() const { return columns_; }
  const RecordMeta* base() const { return base_; }
  // The column of that exact name, or null.
  const Column* find(std::string_view name) const;
  std::unique_ptr<TPersistentObject> create() const { return factory_ ? factory_() : nullptr; }

 private:
  std::string table_;
  std::vector<std::unique_ptr<Column>> own_;
  std::vector<const Column*> columns_;
  const RecordMeta* base_;
  Factory factory_;
};

// Every record class of the program, registered at start-up by the library that
// owns it (so that its mapping can be checked against the database catalogue).
void registerRecord(const RecordMeta& meta);
const std::vector<const RecordMeta*>& registeredRecords();

// One row to fill a record from: the current row of a dataset or of a statement.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual int indexOf(std::string_view name) const = 0;  // -1 when absent
  virtual core::Value value(int index) const = 0;
  virtual bool hasRow() const = 0;
};

class DatasetRow final : public RowSource {
 public:
  explicit DatasetRow(platform::db::Dataset& ds) : ds_(ds) {}
  int indexOf(std::string_view name) const override { return ds_.fieldIndex(name); }
  core::Value value(int index) const override { return ds_.field(index).value(); }
  bool hasRow() const override { return ds_.active() && !ds_.isEmpty(); }

 private:
  platform::db::Dataset& ds_;
};

class StatementRow final : public RowSource {
 public:
  explicit StatementRow(platform::db::Statement& st) : st_(st) {}
  int indexOf(std::string_view name) const override { return st_.columnIndex(name); }
  core::Value value(int index) const override { return st_.value(index); }
  bool hasRow() const override { return true; }

 private:
  platform::db::Statement& st_;
};

// The root of every persistent record. A record holds one row of one table in
// typed members; its RecordMeta is the whole mapping. Statements are built as
// literal SQL text (returned, and the text shown when a statement fails) and
// executed with bound parameters.
class TPersistentObject {
 public:
  TPersistentObject() = default;
  TPersistentObject(const TPersistentObject&) = default;
  TPersistentObject& operator=(const TPersistentObject&) = default;
  virtual ~TPersistentObject() = default;

  static const RecordMeta& Meta();
  // The mapping of the most-derived class.
  virtual const RecordMeta& meta() const = 0;
  const std::string& tableName() const { return meta().table(); }

  // Dataset state the typed lists use to tell new records from the others.
  platform::db::Dataset::State state = platform::db::Dataset::State::Browse;

  // ---- statements (boscript false: run now; true: only build the text)
  std::string Insert(bool boscript = false);
  std::string Update(bool boscript = false);
  std::string Delete(bool boscript = false);
  static std::string Delete(bool boscript, const std::string& tabela, std::int64_t codigoempresa,
                            std::int32_t codigo);
  std::string SQLInsert() const;
  std::string SQLUpdate() const;
  std::string SQLDelete() const;

  // ---- loading
  bool Select();
  bool Select(std::int64_t AValue);
  bool SelectEmpresa(std::int64_t acdempresa, std::int64_t AValue);
  bool Select(std::int64_t acdempresa, std::int64_t AValue);
  // The same read in the caller's transaction (several reads of one step in one).
  bool Select(platform::db::Transaction& tr, std::int64_t acdempresa, std::int64_t AValue);
  bool SelectWhere(const std::string& sqlwhere);
  bool SelectFrom(const std::string& value);
  bool Select(platform::db::Dataset& dataset);
  bool Select(platform::db::Dataset* dataset) { return dataset ? Select(*dataset) : false; }
  // Fills the record from a row; `map` (one source index per column, from
  // columnMap) avoids looking the names up again for every row of a list.
  void fill(const RowSource& row, const std::vector<int>& map);
  std::vector<int> columnMap(const RowSource& row) const;  // throws FieldNotFound

  // ---- values
  std::string GetValue(const Column& c) const;
  std::string GetValueString(const Column& c) const;
  static bool IgnorarCampos(const Column& c) { return c.has(Ignore); }
  static bool CampoChaveEstrangeira(const Column& c) { return c.has(FK); }
  static bool CampoObrigatorio(const Column& c) { return c.has(AObrigatorio); }
  // The value a statement binds for a column: NULL or a typed value, by the
  // column's attributes (the literal texts print exactly this).
  core::Value SqlValue(const Column& c) const;
  // The value's display text ("1234,5", "30/12/1899", "14/12/2026 23:51:53").
  std::string DisplayText(const Column& c) const;
  static std::string Literal(const core::Value& v);

  // ---- rows of datasets, copies and differences
  bool Atribuir(platform::db::Dataset& dataset) const;
  bool AtribuirNoKey(platform::db::Dataset& dataset) const;
  void CopiarObjeto(const TPersistentObject& AParam);
  std::string JsonDiferenca(const std::string& atabela, const TPersistentObject& aParam) const;

  // Key conditions (" WHERE cdcor=5 AND cdempresa=1"); empty when a text key is empty.
  std::string KeyCondition() const;
  std::string KeyConditionParams() const;
  platform::db::Params KeyParams() const;
  platform::db::Params AllParams() const;
  platform::db::Params NonKeyParams() const;

 private:
  bool atribuir(platform::db::Dataset& dataset, bool withKeys) const;
  bool selectStatement(const std::string& sql, const platform::db::Params& params = {});
  bool selectStatement(platform::db::Transaction& tr, const std::string& sql, const platform::db::Params& params);
  void setKey(std::int64_t acdempresa, std::int64_t AValue);
  // By the key columns as set, in `tr` or in a read-only transaction of its own.
  bool selectByKey(platform::db::Transaction* tr);
};

// Declares the mapping members of a record class.
#define ORVANE_RECORD(Class)          \
 public:                              \
  static const ::orvane::persistence::RecordMeta& Meta(); \
  const ::orvane::persistence::RecordMeta& meta() const override { return Meta(); }

}  // namespace orvane::persistence
