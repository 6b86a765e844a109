#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "platform/db/errors.h"
#include "platform/db/fielddef.h"

namespace orvane::platform::db {

using core::Value;
class Dataset;
struct RowStore;
struct Row;

// A field of a dataset, as a small handle (dataset and column index). Reads
// come from the current row (the edit buffer while editing); writes need the
// edit or insert state and run the field's validation handlers.
class Field {
 public:
  Field(Dataset* dataset, int index) : ds_(dataset), index_(index) {}

  const FieldDef& def() const;
  const std::string& name() const { return def().name; }
  FieldType type() const { return def().type; }
  int index() const { return index_; }
  // The caption a screen shows: the display name when there is one, else the
  // catalogue's or a text made of the name (columnCaption). Files that name
  // their columns for a reader take name() instead.
  std::string displayName() const;

  bool isNull() const;
  Value value() const;
  // The value before the current edit (the stored row while editing; the
  // original of a row changed in cached updates otherwise).
  Value oldValue() const;

  // Typed reads; NULL reads as 0, the empty text or the empty date.
  std::int32_t asInteger() const;
  std::int64_t asInt64() const;
  core::Currency asCurrency() const;
  double asDouble() const;
  // The display text: ',' as decimal separator without grouping, dates as
  // dd/mm/yyyy, date-times with the time left out at midnight.
  std::string asString() const;
  core::Date asDate() const;
  core::Time asTime() const;
  core::DateTime asDateTime() const;
  // Boolean fields, or the text "S".
  bool asBoolean() const;
  std::string asBytes() const;

  void setValue(const Value& v);
  void setNull() { setValue(core::Null{}); }
  void setInteger(std::int32_t v) { setValue(v); }
  void setInt64(std::int64_t v) { setValue(v); }
  void setCurrency(core::Currency v) { setValue(v); }
  void setDouble(double v) { setValue(v); }
  void setString(std::string v) { setValue(std::move(v)); }
  void setDateTime(core::DateTime v) { setValue(v); }
  void setDate(core::Date v) { setValue(v); }
  void setBoolean(bool v) { setValue(v); }
  // Parses a display text by the field's type (',' or '.' decimals, dd/mm/yyyy
  // dates); an empty text clears the field.
  void setAsString(std::string_view text);

 private:
  Dataset* ds_;
  int index_;
};

struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;  // texts match when they begin with the value
};

struct SortKey {
  std::string field;
  bool descending = false;
  bool caseInsensitive = false;
};

using Bookmark = std::uint64_t;
constexpr Bookmark kNoBookmark = 0;

enum class RowStatus { Unmodified, Inserted, Modified, Deleted };

// One pending change of cached updates: the row as it is now (empty for a
// deletion) and the row as it was stored (empty for an insertion).
struct PendingChange {
  RowStatus status;
  std::vector<Value> current;
  std::vector<Value> original;
};

// Rows of typed fields in memory, with a cursor. Used directly as a memory
// table and as the base of queries. Rows are packed buffers; field names are
// resolved to indexes once (case-insensitively).
class Dataset {
 public:
  enum class State { Inactive, Browse, Edit, Insert };

  Dataset();
  virtual ~Dataset();
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;

  std::string name;  // for messages

  // ---- structure
  void defineFields(std::vector<FieldDef> defs);
  // Copies the field definitions of another dataset (no rows).
  void copyStructure(const Dataset& source);
  int fieldCount() const;
  const FieldDef& fieldDef(int index) const;
  const std::vector<FieldDef>& fieldDefs() const;
  int fieldIndex(std::string_view name) const;  // -1 when absent
  bool hasField(std::string_view name) const { return fieldIndex(name) >= 0; }
  Field field(std::string_view name);  // throws FieldNotFound
  Field field(int index);
  // Read access from const code (filters, aggregates); do not write through it.
  Field field(std::string_view name) const { return const_cast<Dataset*>(this)->field(name); }
  Field field(int index) const { return const_cast<Dataset*>(this)->field(index); }
  Field operator[](std::string_view name) { return field(name); }
  void setDisplayName(std::string_view field, std::string displayName);
  void setRequired(std::string_view field, bool required);
  void setReadOnly(std::string_view field, bool readOnly);

  // ---- life
  // Activates a memory table (empty unless rows were appended before).
  void open();
  virtual void close();
  bool active() const { return state_ != State::Inactive; }
  State state() const { return state_; }
  bool editing() const { return state_ == State::Edit || state_ == State::Insert; }
  // Removes every row and every pending change.
  void emptyDataset();

  // ---- navigation
  void first();
  void last();
  void next();
  void prior();
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool isEmpty() const { return recordCount() == 0; }
  int recordCount() const;
  int recNo() const;  // 1-based, 0 when there is no current row
  void setRecNo(int recNo);
  Bookmark bookmark() const;
  bool gotoBookmark(Bookmark b);
  bool bookmarkValid(Bookmark b) const;
  // Moves to the first row whose fields (names separated by ';') equal the values.
  bool locate(std::string_view fields, const std::vector<Value>& values, LocateOptions options = {});
  bool locate(std::string_view field, const Value& value, LocateOptions options = {}) {
    return locate(field, std::vector<Value>{value}, options);
  }

  // ---- editing
  void append();
  void insert();
  void edit();
  void post();
  void cancel();
  void deleteRecord();
  // Posts when editing; does nothing otherwise.
  void checkBrowseMode();

  // ---- events (one handler each; set to {} to remove)
  std::function<void(Dataset&)> onNewRecord;
  std::function<void(Dataset&)> beforeInsert;
  std::function<void(Dataset&)> beforeEdit;
  std::function<void(Dataset&)> beforePost;
  std::function<void(Dataset&)> afterPost;
  std::function<void(Dataset&)> beforeDelete;
  std::function<void(Dataset&)> afterDelete;
  std::function<void(Dataset&)> afterScroll;
  std::function<void(Dataset&)> afterOpen;
  // Computes the calculated fields of the current row (writes are allowed there).
  std::function<void(Dataset&)> onCalcFields;
  // A lookup field: a calculated field (FieldKind::Calculated) that takes
  // `resultField` of the row of `source` whose `sourceKeyFields` equal this
  // row's `keyFields` (names separated by ';'), or NULL when there is none.
  void addLookup(std::string_view field, std::string_view keyFields, Dataset& source,
                 std::string_view sourceKeyFields, std::string_view resultField);

  // Field validation: runs when the field is assigned, by the user or by code,
  // after the new value is in the row; raising refuses the value (the old
  // value comes back). Handlers may assign other fields. A handler belongs to
  // a group, and groups can be suspended around bulk changes.
  using FieldHandler = std::function<void(Field&)>;
  int onValidate(std::string_view field, FieldHandler handler, std::string group = {});
  // Runs after a successful assignment (after validation).
  int onChange(std::string_view field, FieldHandler handler, std::string group = {});
  void removeHandler(int id);
  // Removes the validation handlers of every field; change handlers stay.
  void removeValidateHandlers();
  void suspendGroup(const std::string& group);
  void resumeGroup(const std::string& group);
  bool groupSuspended(const std::string& group) const;

  // ---- filter and sort (no re-query)
  // An expression such as "vlunitario>0 and cduf=5", "cduf is null",
  // "nmcliente like 'A%'"; empty removes the filter.
  void setFilter(std::string expression);
  const std::string& filter() const { return filterText_; }
  void setFilterPredicate(std::function<bool(const Dataset&)> predicate);
  // The predicate the code set (null without one); a second cursor over the
  // same rows applies it to show what this cursor sees.
  const std::function<bool(const Dataset&)>& filterPredicate() const { return filterPred_; }
  void setFiltered(bool on);
  bool filtered() const { return filtered_; }
  void setSort(std::vector<SortKey> keys);
  // Field names separated by ';' (ascending).
  void setIndexFieldNames(std::string_view fields);
  const std::vector<SortKey>& sort() const { return sort_; }

  // ---- aggregates over the rows the cursor sees (and an optional further filter)
  Value sum(std::string_view field, std::string_view filter = {}) const;
  double sumDouble(std::string_view field, std::string_view filter = {}) const;
  Value min(std::string_view field, std::string_view filter = {}) const;
  Value max(std::string_view field, std::string_view filter = {}) const;
  int count(std::string_view field = {}, std::string_view filter = {}) const;  // non-null values

  // ---- clones and copies
  // A second cursor over the same rows, with its own position, filter and sort.
  std::unique_ptr<Dataset> cloneCursor();
  // Appends every row the source's cursor sees (from its first row), copying
  // fields by name; with `withStructure` the fields are first redefined as the
  // source's.
  void copyFrom(Dataset& source, bool withStructure = true);
  // Appends a row of values in field order, without events or validation.
  void appendValues(const std::vector<Value>& values);
  // The current row's values in field order.
  std::vector<Value> rowValues() const;
  // The current row's cells as the dataset packs them (empty without a row):
  // two rows of one field layout with equal packed cells hold equal values, a
  // cheap test that a row has not changed since it was read.
  std::string_view packedRow() const;

  // ---- cached updates (the change log is kept with the rows)
  bool cachedUpdates() const;
  void setCachedUpdates(bool on);
  bool hasPendingChanges() const;
  int pendingCount() const;
  std::vector<PendingChange> pendingChanges() const;
  // Forgets the change log (after a successful apply).
  void commitUpdates();
  // Brings every row back as it was stored and forgets the log.
  void cancelUpdates();
  RowStatus rowStatus() const;

  // ---- for subclasses and the layer itself
  struct Listener {
    std::function<void()> afterScroll;
    std::function<bool()> canScroll;  // false refuses a move of this cursor
    // After rows or the state changed: open, close, post, cancel, delete, a
    // new filter or sort, rows appended or fetched, updates cancelled.
    std::function<void()> changed;
    // When the last hold of field notices ends (see holdFieldNotices).
    std::function<void()> noticesReleased;
  };
  // Counts the changes announced to listeners.
  std::uint64_t changeCount() const { return changes_; }
  int addListener(Listener listener);
  void removeListener(int id);
  // While held, the screen hears of field assignments once, when the last
  // hold ends, instead of at every assignment: a bulk write-back of hundreds
  // of cells repaints its grid and editors once. Change handlers still run at
  // each assignment.
  void holdFieldNotices() { ++noticeHolds_; }
  void releaseFieldNotices();
  bool fieldNoticesHeld() const { return noticeHolds_ > 0; }

 protected:
  // Called while posting a row of a dataset that writes through (not cached).
  virtual void writeThrough(RowStatus kind, const std::vector<Value>& current, const std::vector<Value>& original);
  // Called when the cursor reaches the end of the fetched rows.
  virtual bool fetchMore() { return false; }
  // Replaces every row with the given structure (loading a query).
  void resetRows(std::vector<FieldDef> defs);
  void beginLoad();
  void loadRow(const std::vector<Value>& values);
  void endLoad();
  void setActiveBrowse();
  void fireAfterScroll();
  void notifyChanged();
  bool writesThrough_ = false;
  std::shared_ptr<RowStore> store_;
  // Where the next name lookup tries first: a record reading the fields in
  // their order finds each one without hashing its name.
  mutable std::size_t nextLookup_ = 0;

 private:
  friend class Field;
  struct Handler {
    int id;
    bool validate;
    std::string group;
    FieldHandler fn;
  };

  const std::string* currentData() const;
  std::string* editData();
  Row* currentRow() const;
  const std::vector<Row*>& view() const;
  std::size_t viewSize() const;
  Row* rowAt(std::size_t i) const;
  void invalidateView();
  bool viewDirty() const;
  void moveTo(long pos);
  bool allowScroll();
  void requireBrowse(const char* op);
  void runCalcFields(std::string& data);
  void assign(int index, const Value& v);
  bool passesFilter(Row* row) const;
  template <class F>
  void forEachVisible(std::string_view filter, F&& fn) const;

  State state_ = State::Inactive;
  long pos_ = -1;
  bool eof_ = true;
  bool bof_ = true;
  std::string editBuf_;
  Row* editRow_ = nullptr;
  long insertAt_ = -1;
  bool calcMode_ = false;
  mutable const std::string* probe_ = nullptr;

  std::string filterText_;
  std::function<bool(const Dataset&)> filterPred_;
  std::function<bool(const Dataset&)> compiledFilter_;
  bool filtered_ = false;
  std::vector<SortKey> sort_;
  mutable std::vector<Row*> view_;
  mutable std::uint64_t viewVersion_ = ~0ull;
  mutable bool viewValid_ = false;

  struct Lookup {
    int field;
    std::vector<int> keys;
    Dataset* source;
    std::vector<int> sourceKeys;
    int result;
  };
  bool hasCalc() const { return onCalcFields || !lookups_.empty(); }
  std::vector<Lookup> lookups_;
  int addHandler(std::string_view field, FieldHandler handler, std::string group, bool validate);
  std::vector<std::vector<Handler>> handlers_;  // by field index
  std::vector<std::string> suspended_;
  int nextHandlerId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
  std::uint64_t changes_ = 0;
  int noticeHolds_ = 0;
};

// Holds a dataset's field notices for the life of the object.
class HoldFieldNotices {
 public:
  explicit HoldFieldNotices(Dataset& ds) : ds_(ds) { ds_.holdFieldNotices(); }
  ~HoldFieldNotices() { ds_.releaseFieldNotices(); }
  HoldFieldNotices(const HoldFieldNotices&) = delete;
  HoldFieldNotices& operator=(const HoldFieldNotices&) = delete;

 private:
  Dataset& ds_;
};

// Cursor position and state kept while a loop walks the dataset, restored on exit.
class DatasetPositionGuard {
 public:
  explicit DatasetPositionGuard(Dataset& ds) : ds_(ds), bookmark_(ds.bookmark()) {}
  ~DatasetPositionGuard() {
    if (bookmark_ != kNoBookmark) ds_.gotoBookmark(bookmark_);
  }

 private:
  Dataset& ds_;
  Bookmark bookmark_;
};

// Suspends a group of field handlers for the life of the object.
class SuspendHandlers {
 public:
  SuspendHandlers(Dataset& ds, std::string group) : ds_(ds), group_(std::move(group)) { ds_.suspendGroup(group_); }
  ~SuspendHandlers() { ds_.resumeGroup(group_); }

 private:
  Dataset& ds_;
  std::string group_;
};

// Compiles a filter expression over a dataset's fields into a predicate.
// Throws DbError with the position of the error for a malformed expression.
std::function<bool(const Dataset&)> compileFilter(std::string_view expression, const Dataset& dataset);

}  // namespace orvane::platform::db
