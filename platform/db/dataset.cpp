/*
 * Implements an in-memory table with a cursor, typed field access, editing, filtering, sorting,
 * aggregates and an optional log of pending changes. Rows are packed strings in a RowStore, which
 * clones share; position, filter, sort and edit buffer belong to each dataset. Field reads go
 * through currentData(), which picks the row being calculated or filtered, the edit buffer or the
 * stored row. Assignments need edit() or append() first, change the buffer and reach the store in
 * post(). Changes to the set of rows raise the store's version, which tells each dataset on it to
 * rebuild its filtered and sorted view.
 */
#include "platform/db/dataset.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "platform/db/rowstore.h"

namespace orvane::platform::db {

namespace {

// Raises a DbError whose text starts with the dataset's name, or with "Dataset" when it has none.
[[noreturn]] void stateError(const Dataset& ds, const char* what) {
  std::string n = ds.name.empty() ? std::string("Dataset") : ds.name;
  throw DbError(DbErrorKind::Other, 0, n + ": " + what);
}

// Order of two values of one field: NULL first, then by value.
int compareValues(const Value& a, const Value& b, bool caseInsensitive) {
  // Two NULLs compare equal and a NULL sorts before a value, so ascending order puts NULLs first
  // and descending order puts them last.
  bool na = core::isNull(a), nb = core::isNull(b);
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  if (auto* x = std::get_if<std::string>(&a)) {
    // Both values must hold the same kind here: std::get throws std::bad_variant_access when b is
    // not a string. Callers compare cells of one field, or values already converted to its type.
    const std::string& y = std::get<std::string>(b);
    int c = caseInsensitive ? core::foldCase(*x).compare(core::foldCase(y)) : x->compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // Brings numbers, booleans and dates to one scale, so an int32 can be compared with an int64 or
  // a Currency. Dates and times count in milliseconds; a kind not listed gives 0.
  auto num = [](const Value& v) -> long double {
    if (auto* p = std::get_if<std::int32_t>(&v)) return *p;
    if (auto* p = std::get_if<std::int64_t>(&v)) return static_cast<long double>(*p);
    if (auto* p = std::get_if<double>(&v)) return *p;
    if (auto* p = std::get_if<core::Currency>(&v)) return static_cast<long double>(p->raw()) / core::Currency::kScale;
    if (auto* p = std::get_if<bool>(&v)) return *p ? 1 : 0;
    if (auto* p = std::get_if<core::Date>(&v)) return static_cast<long double>(p->dateTime().ms());
    if (auto* p = std::get_if<core::Time>(&v)) return static_cast<long double>(p->dateTime().ms());
    if (auto* p = std::get_if<core::DateTime>(&v)) return static_cast<long double>(p->ms());
    return 0;
  };
  if (auto* x = std::get_if<core::Blob>(&a)) {
    const std::string& y = std::get<core::Blob>(b).bytes;
    return x->bytes < y ? -1 : (x->bytes > y ? 1 : 0);
  }
  long double x = num(a), y = num(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

// ============================================================== Field

const FieldDef& Field::def() const { return ds_->fieldDef(index_); }

std::string Field::displayName() const { return columnCaption(def()); }

// Having no current row reads as NULL too, so callers need not test for an empty dataset first.
bool Field::isNull() const {
  const std::string* data = ds_->currentData();
  return !data || rb::isNull(*data, index_);
}

Value Field::value() const {
  const std::string* data = ds_->currentData();
  if (!data) return core::Null{};
  return rb::get(ds_->store_->layout, *data, index_);
}

// The value before the change in progress. During an edit that is the stored row, which post() has
// not touched yet; during an insert there is none. While browsing, a row with a cached
// modification gives its content from before the first cached change.
Value Field::oldValue() const {
  if (ds_->state_ == Dataset::State::Edit && ds_->editRow_)
    return rb::get(ds_->store_->layout, ds_->editRow_->data, index_);
  if (ds_->state_ == Dataset::State::Insert) return core::Null{};
  Row* r = ds_->currentRow();
  if (!r) return core::Null{};
  const std::string& src = r->status == RowStatus::Modified ? r->original : r->data;
  return rb::get(ds_->store_->layout, src, index_);
}

std::int64_t Field::asInt64() const {
  Value v = value();
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  if (core::isNull(v)) return 0;
  if (auto* x = std::get_if<core::Currency>(&v)) return x->raw() / core::Currency::kScale;
  if (auto* x = std::get_if<double>(&v)) return static_cast<std::int64_t>(std::llround(*x));
  if (auto* x = std::get_if<bool>(&v)) return *x ? 1 : 0;
  if (auto* x = std::get_if<std::string>(&v)) {
    std::string t = core::trimBlanks(*x);
    if (t.empty()) return 0;
    try {
      return core::parseInt64(t);
    } catch (const std::invalid_argument&) {
      throw DbError(DbErrorKind::Other, 0, "Campo " + displayName() + ": '" + *x + "' não é um número inteiro válido.");
    }
  }
  // A date reads as its day number; times and timestamps are not accepted and fall through to the
  // error.
  if (auto* x = std::get_if<core::Date>(&v)) return x->dateTime().dayNumber();
  throw DbError(DbErrorKind::Other, 0, "Campo " + displayName() + " não pode ser lido como número inteiro.");
}

// Narrows asInt64() with a range check: 2147483647 passes and 2147483648 raises, instead of
// wrapping to a negative number.
std::int32_t Field::asInteger() const {
  std::int64_t v = asInt64();
  if (v < INT32_MIN || v > INT32_MAX)
    throw DbError(DbErrorKind::Other, 0, "Campo " + displayName() + ": valor fora do intervalo de um inteiro.");
  return static_cast<std::int32_t>(v);
}

// NULL and blank text give a default Currency. Booleans, dates and blobs have no conversion here
// and raise.
core::Currency Field::asCurrency() const {
  Value v = value();
  if (auto* x = std::get_if<core::Currency>(&v)) return *x;
  if (core::isNull(v)) return {};
  if (auto* x = std::get_if<std::int32_t>(&v)) return core::Currency::fromUnits(*x);
  if (auto* x = std::get_if<std::int64_t>(&v)) return core::Currency::fromUnits(*x);
  if (auto* x = std::get_if<double>(&v)) return core::Currency::fromDouble(*x);
  if (auto* x = std::get_if<std::string>(&v)) {
    std::string t = core::trimBlanks(*x);
    if (t.empty()) return {};
    try {
      return core::Currency::parse(t);
    } catch (const std::exception&) {
      throw DbError(DbErrorKind::Other, 0, "Campo " + displayName() + ": '" + *x + "' não é um valor válido.");
    }
  }
  throw DbError(DbErrorKind::Other, 0, "Campo " + displayName() + " não pode ser lido como valor.");
}

double Field::asDouble() const {
  Value v = value();
  if (auto* x = std::get_if<double>(&v)) return *x;
  if (core::isNull(v)) return 0;
  if (auto* x = std::get_if<core::Currency>(&v)) return x->toDouble();
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int64_t>(&v)) return static_cast<double>(*x);
  if (auto* x = std::get_if<bool>(&v)) return *x ? 1 : 0;
  if (auto* x = std::get_if<std::string>(&v)) {
    std::string t = core::trimBlanks(*x);
    if (t.empty()) return 0;
    try {
      return core::parseDouble(t);
    } catch (const std::invalid_argument&) {
      throw DbError(DbErrorKind::Other, 0, "Campo " + displayName() + ": '" + *x + "' não é um número válido.");
    }
  }
  // Timestamps and dates become a count of days; a plain time has no branch and raises.
  if (auto* x = std::get_if<core::DateTime>(&v)) return x->toDays();
  if (auto* x = std::get_if<core::Date>(&v)) return x->dateTime().toDays();
  throw DbError(DbErrorKind::Other, 0, "Campo " + displayName() + " não pode ser lido como número.");
}

std::string Field::asString() const { return core::displayText(value()); }

// NULL and blank text give a default DateTime. A date, a time or a double counting days is
// converted.
core::DateTime Field::asDateTime() const {
  Value v = value();
  if (auto* x = std::get_if<core::DateTime>(&v)) return *x;
  if (auto* x = std::get_if<core::Date>(&v)) return x->dateTime();
  if (auto* x = std::get_if<core::Time>(&v)) return x->dateTime();
  if (core::isNull(v)) return {};
  if (auto* x = std::get_if<std::string>(&v)) {
    core::DateTime dt;
    if (core::trimBlanks(*x).empty()) return {};
    // Text that cannot be parsed matches no later branch either and ends in the error at the
    // bottom.
    if (core::parseDateTimeText(*x, dt)) return dt;
  }
  if (auto* x = std::get_if<double>(&v)) return core::DateTime::fromDays(*x);
  throw DbError(DbErrorKind::Other, 0, "Campo " + displayName() + " não pode ser lido como data.");
}

core::Date Field::asDate() const { return core::Date(asDateTime()); }
core::Time Field::asTime() const { return core::Time(asDateTime()); }

// Text is true only when it is "S" after trimming and upper-casing: " s " is true, while "N", "1"
// and blank text are false. Other kinds go through asInt64(), so one it cannot convert raises.
bool Field::asBoolean() const {
  Value v = value();
  if (auto* x = std::get_if<bool>(&v)) return *x;
  if (auto* x = std::get_if<std::string>(&v)) return core::upperAscii(core::trimBlanks(*x)) == "S";
  if (core::isNull(v)) return false;
  return asInt64() != 0;
}

// Blobs and texts come back as their stored bytes; other kinds as their display text.
std::string Field::asBytes() const {
  Value v = value();
  if (auto* x = std::get_if<core::Blob>(&v)) return x->bytes;
  if (auto* x = std::get_if<std::string>(&v)) return *x;
  return asString();
}

void Field::setValue(const Value& v) { ds_->assign(index_, v); }

void Field::setAsString(std::string_view text) {
  // For types other than text, blank input means no value, so "  " sets a date or number to NULL.
  // In a text field "  " is kept as typed, and just the empty string becomes NULL, in the test
  // below.
  if (core::trimBlanks(text).empty() && def().type != FieldType::Text && def().type != FieldType::TextBlob) {
    setNull();
    return;
  }
  if (text.empty()) {
    setNull();
    return;
  }
  setValue(std::string(text));
}

// ============================================================== Dataset

Dataset::Dataset() : store_(std::make_shared<RowStore>()) {}
Dataset::~Dataset() = default;

// Replaces the store instead of changing it, so a clone made earlier keeps the old rows and
// fields. The dataset ends up closed and must be opened again.
void Dataset::defineFields(std::vector<FieldDef> defs) {
  if (active()) close();
  store_ = std::make_shared<RowStore>();
  store_->layout.build(std::move(defs));
  // Needed because the new store's version may equal the one the old view was built at, and view_
  // would still point at rows of the old store.
  invalidateView();
}

void Dataset::copyStructure(const Dataset& source) {
  std::vector<FieldDef> defs = source.fieldDefs();
  defineFields(std::move(defs));
}

int Dataset::fieldCount() const { return static_cast<int>(store_->layout.defs.size()); }
const FieldDef& Dataset::fieldDef(int i) const { return store_->layout.defs.at(static_cast<std::size_t>(i)); }
const std::vector<FieldDef>& Dataset::fieldDefs() const { return store_->layout.defs; }

int Dataset::fieldIndex(std::string_view n) const {
  // Bets that fields are asked for in column order: after a hit on column 0 the next call tries
  // column 1 first, which saves the folding and the map lookup when code reads a row from left to
  // right. A wrong guess costs one comparison.
  const Layout& l = store_->layout;
  if (nextLookup_ < l.defs.size() && core::equalsIgnoreCase(l.defs[nextLookup_].name, n))
    return static_cast<int>(nextLookup_++);
  // The buffer is kept per thread so that repeated lookups can reuse its memory.
  thread_local std::string key;
  core::foldCaseInto(n, key);
  auto it = l.byName.find(key);
  if (it == l.byName.end()) return -1;
  nextLookup_ = static_cast<std::size_t>(it->second) + 1;
  return it->second;
}

// The returned Field holds just the dataset and an index, so it reads whatever row is current when
// it is used and stays usable while the cursor moves. An unknown name raises FieldNotFound.
Field Dataset::field(std::string_view n) {
  int i = fieldIndex(n);
  if (i < 0) throw FieldNotFound(std::string(n), name);
  return Field(this, i);
}

Field Dataset::field(int i) {
  if (i < 0 || i >= fieldCount()) throw FieldNotFound("#" + std::to_string(i), name);
  return Field(this, i);
}

// The definitions live in the shared store, so this and the two setters below also change what
// clones see. An unknown field name raises.
void Dataset::setDisplayName(std::string_view f, std::string displayName) {
  store_->layout.defs[static_cast<std::size_t>(field(f).index())].displayName = std::move(displayName);
}
// Checked by post(), and just for fields of kind Data.
void Dataset::setRequired(std::string_view f, bool required) {
  store_->layout.defs[static_cast<std::size_t>(field(f).index())].required = required;
}
// Enforced by assign() outside calculation; loading and copying write to rows directly and ignore
// it.
void Dataset::setReadOnly(std::string_view f, bool readOnly) {
  store_->layout.defs[static_cast<std::size_t>(field(f).index())].readOnly = readOnly;
}

void Dataset::open() {
  // Opening an open dataset does nothing: the position stays and afterOpen does not run again.
  if (active()) return;
  setActiveBrowse();
  if (afterOpen) afterOpen(*this);
}

// The state changes first, since the callbacks fired by moveTo() and notifyChanged() may query the
// dataset and must find it active.
void Dataset::setActiveBrowse() {
  state_ = State::Browse;
  invalidateView();
  moveTo(0);
  notifyChanged();
}

// Drops an edit in progress without posting it. The rows stay in the store, so a later open()
// shows them again at the first row.
void Dataset::close() {
  state_ = State::Inactive;
  editRow_ = nullptr;
  editBuf_.clear();
  pos_ = -1;
  eof_ = bof_ = true;
  notifyChanged();
}

void Dataset::emptyDataset() {
  // An edit is cancelled, not posted: editRow_ would otherwise point at a row the next lines
  // destroy.
  if (editing()) cancel();
  store_->rows.clear();
  // Clearing the deleted rows as well leaves no pending changes, so these removals are not
  // recorded as deletions.
  store_->deleted.clear();
  ++store_->version;
  if (active()) moveTo(0);
  notifyChanged();
}

// Gives the dataset a fresh store for new columns, carrying over the cached-updates mode and what
// the program set on fields of the same name. Clones keep the previous store.
void Dataset::resetRows(std::vector<FieldDef> defs) {
  // A query keeps its display names and required flags set by the program,
  // and the calculated fields the program declared (after the columns).
  std::vector<FieldDef> old = store_->layout.defs;
  bool cached = store_->cached;
  store_ = std::make_shared<RowStore>();
  store_->cached = cached;
  for (FieldDef& d : defs) {
    for (const FieldDef& o : old) {
      if (core::equalsIgnoreCase(o.name, d.name)) {
        // A name set earlier wins over the one in the new definition; an empty one does not
        // overwrite it.
        if (!o.displayName.empty()) d.displayName = o.displayName;
        if (o.readOnly) d.readOnly = true;
        break;
      }
    }
  }
  // Calculated fields are added back unless the new columns already contain that name. With old
  // fields A, B and calculated T, and new columns A, C, the result is A, C, T.
  for (const FieldDef& o : old) {
    if (o.kind != FieldKind::Calculated) continue;
    bool tem = false;
    for (const FieldDef& d : defs) tem = tem || core::equalsIgnoreCase(o.name, d.name);
    if (!tem) defs.push_back(o);
  }
  store_->layout.build(std::move(defs));
  invalidateView();
}

void Dataset::beginLoad() { store_->rows.reserve(store_->rows.size() + 64); }

// Values are matched by position. Extra values are ignored and fields without one stay as
// emptyRow() made them: 3 values for 5 fields fill indexes 0 to 2. Calculated fields are filled
// afterwards, since they may depend on the loaded ones.
void Dataset::loadRow(const std::vector<Value>& values) {
  auto row = std::make_unique<Row>();
  row->data = store_->layout.emptyRow();
  for (std::size_t i = 0; i < values.size() && i < store_->layout.defs.size(); ++i)
    rb::put(store_->layout, row->data, static_cast<int>(i), values[i]);
  row->id = store_->nextId++;
  if (hasCalc()) runCalcFields(row->data);
  store_->rows.push_back(std::move(row));
}

// Raising the version once for the whole load spares a rebuild of the view per row. Until then, a
// filtered or sorted view built earlier does not show the new rows.
void Dataset::endLoad() { ++store_->version; }

// ---------------------------------------------------------------- view

bool Dataset::viewDirty() const { return !viewValid_ || viewVersion_ != store_->version; }

// For changes of this dataset's own settings or store. Changes to the rows raise the store's
// version instead, which also reaches the clones.
void Dataset::invalidateView() { viewValid_ = false; }

// Tests a row without moving the cursor: probe_ makes field reads inside the filter see this row.
// The former probe_ is put back even after an exception, since calls can nest, for instance in an
// aggregate that is already probing a row.
bool Dataset::passesFilter(Row* row) const {
  if (!filtered_) return true;
  if (!compiledFilter_ && !filterPred_) return true;
  const std::string* saved = probe_;
  probe_ = &row->data;
  bool ok = true;
  try {
    if (compiledFilter_) ok = compiledFilter_(*this);
    // The predicate runs just for rows the filter expression accepted; a row must pass both.
    if (ok && filterPred_) ok = filterPred_(*this);
  } catch (...) {
    probe_ = saved;
    throw;
  }
  probe_ = saved;
  return ok;
}

// Rebuilds the list of visible rows when it is out of date: filter first, then sort. It holds
// plain pointers to rows owned by the store.
const std::vector<Row*>& Dataset::view() const {
  if (!viewDirty()) return view_;
  view_.clear();
  view_.reserve(store_->rows.size());
  for (const auto& r : store_->rows)
    if (passesFilter(r.get())) view_.push_back(r.get());
  if (!sort_.empty()) {
    std::vector<int> idx;
    // Names are resolved again at each rebuild, because the layout may have been replaced since
    // setSort(). One that no longer exists gives -1 and is skipped by the comparison.
    for (const SortKey& k : sort_) idx.push_back(fieldIndex(k.field));
    const Layout& l = store_->layout;
    // A stable sort keeps rows with equal keys in store order, so their sequence does not change
    // from one rebuild to the next.
    std::stable_sort(view_.begin(), view_.end(), [&](Row* a, Row* b) {
      for (std::size_t k = 0; k < sort_.size(); ++k) {
        if (idx[k] < 0) continue;
        int c = compareValues(rb::get(l, a->data, idx[k]), rb::get(l, b->data, idx[k]), sort_[k].caseInsensitive);
        if (c != 0) return sort_[k].descending ? c > 0 : c < 0;
      }
      return false;
    });
  }
  viewVersion_ = store_->version;
  viewValid_ = true;
  return view_;
}

std::size_t Dataset::viewSize() const {
  // Without filter and sort, the view is the store's own row list, so no pointer list is built.
  if (!filtered_ && sort_.empty()) return store_->rows.size();
  return view().size();
}

// The row at a view index, or null past the end. Rows are allocated one by one, so the pointer
// survives growth of the list, but not the removal of that row.
Row* Dataset::rowAt(std::size_t i) const {
  if (!filtered_ && sort_.empty()) return i < store_->rows.size() ? store_->rows[i].get() : nullptr;
  const auto& v = view();
  return i < v.size() ? v[i] : nullptr;
}

Row* Dataset::currentRow() const {
  if (pos_ < 0) return nullptr;
  return rowAt(static_cast<std::size_t>(pos_));
}

// The order matters: a row being calculated or filtered comes before the edit buffer, and the
// buffer before the stored row. Filters and aggregates can thus read other rows while an edit is
// open.
const std::string* Dataset::currentData() const {
  if (probe_) return probe_;
  if (editing()) return &editBuf_;
  Row* r = currentRow();
  return r ? &r->data : nullptr;
}

std::string_view Dataset::packedRow() const {
  const std::string* d = currentData();
  return d ? std::string_view(*d) : std::string_view();
}

// In calculation mode the buffer is the row under calculation, even when no edit is open;
// otherwise it is the edit buffer, or null when not editing.
std::string* Dataset::editData() {
  if (calcMode_) return const_cast<std::string*>(probe_);
  if (!editing()) return nullptr;
  return &editBuf_;
}

// ---------------------------------------------------------------- navigation

int Dataset::recordCount() const { return active() ? static_cast<int>(viewSize()) : 0; }

// Counts from 1; 0 means no current row or a new record that is not posted yet.
int Dataset::recNo() const {
  if (state_ == State::Insert) return 0;
  return currentRow() ? static_cast<int>(pos_) + 1 : 0;
}

// Any listener can veto a move, and the first refusal ends the search. The navigation methods turn
// that into an error before the position changes.
bool Dataset::allowScroll() {
  for (auto& [id, l] : listeners_)
    if (l.canScroll && !l.canScroll()) return false;
  return true;
}

void Dataset::notifyChanged() {
  ++changes_;
  // Works on a copy, because a callback may add or remove listeners and so invalidate the
  // iteration.
  auto copy = listeners_;
  for (auto& [id, l] : copy)
    if (l.changed) l.changed();
}

void Dataset::fireAfterScroll() {
  if (afterScroll) afterScroll(*this);
  auto copy = listeners_;
  for (auto& [id, l] : copy)
    if (l.afterScroll) l.afterScroll();
}

// Sets the position without asking listeners or posting. The target is clamped: with 3 rows, 5
// lands on index 2 and -1 on index 0. afterScroll fires when the current row is another one than
// before, and for an empty view every time.
void Dataset::moveTo(long pos) {
  long n = static_cast<long>(viewSize());
  Row* before = currentRow();
  if (n == 0) {
    pos_ = -1;
    eof_ = bof_ = true;
  } else {
    pos_ = std::clamp(pos, 0L, n - 1);
    bof_ = pos_ == 0 && pos <= 0;
    eof_ = false;
  }
  if (currentRow() != before || n == 0) fireAfterScroll();
}

void Dataset::requireBrowse(const char* op) {
  if (!active()) stateError(*this, "o conjunto de dados não está aberto.");
  // Posts an open edit before moving. If post() raises, for instance for a missing required field,
  // the move does not happen and the edit stays open.
  if (editing()) post();
  (void)op;
}

void Dataset::first() {
  requireBrowse("first");
  if (!allowScroll()) stateError(*this, "salve ou cancele as alterações pendentes antes de mudar de registro.");
  moveTo(0);
  bof_ = true;
  eof_ = viewSize() == 0;
}

void Dataset::last() {
  requireBrowse("last");
  // Loads until fetchMore() returns false, since the last row is not known before that.
  while (fetchMore()) {
  }
  if (!allowScroll()) stateError(*this, "salve ou cancele as alterações pendentes antes de mudar de registro.");
  moveTo(static_cast<long>(viewSize()) - 1);
  eof_ = true;
}

void Dataset::next() {
  requireBrowse("next");
  long n = static_cast<long>(viewSize());
  // More rows are requested when the cursor stands on the last loaded one, so a forward loop loads
  // them as it goes.
  if (pos_ + 1 >= n && fetchMore()) n = static_cast<long>(viewSize());
  if (pos_ + 1 >= n) {
    // Stepping past the end just sets eof_; the cursor stays on the last row. With 3 rows, the
    // third next() from the first row leaves index 2 current and eof_ true.
    eof_ = true;
    return;
  }
  if (!allowScroll()) stateError(*this, "salve ou cancele as alterações pendentes antes de mudar de registro.");
  moveTo(pos_ + 1);
  bof_ = false;
}

void Dataset::prior() {
  requireBrowse("prior");
  if (pos_ <= 0) {
    bof_ = true;
    return;
  }
  if (!allowScroll()) stateError(*this, "salve ou cancele as alterações pendentes antes de mudar de registro.");
  moveTo(pos_ - 1);
  eof_ = false;
}

// Takes a number counted from 1 and loads until that many rows exist. Beyond the end it is
// clamped: 10 in a view of 4 rows goes to index 3.
void Dataset::setRecNo(int r) {
  requireBrowse("recno");
  while (static_cast<long>(viewSize()) < r && fetchMore()) {
  }
  if (!allowScroll()) stateError(*this, "salve ou cancele as alterações pendentes antes de mudar de registro.");
  moveTo(r - 1);
}

// A bookmark is the row's id, not its position, so it still names the same row after a sort or
// filter change. A record being inserted has no id yet.
Bookmark Dataset::bookmark() const {
  Row* r = state_ == State::Insert ? nullptr : currentRow();
  return r ? r->id : kNoBookmark;
}

bool Dataset::bookmarkValid(Bookmark b) const {
  if (b == kNoBookmark) return false;
  for (std::size_t i = 0, n = viewSize(); i < n; ++i)
    if (rowAt(i)->id == b) return true;
  return false;
}

// Searches the visible rows and returns false when the row is filtered out or gone. It does not
// fetch further rows.
bool Dataset::gotoBookmark(Bookmark b) {
  if (b == kNoBookmark || !active()) return false;
  if (editing()) post();
  for (std::size_t i = 0, n = viewSize(); i < n; ++i) {
    if (rowAt(i)->id == b) {
      // Going to the row that is already current neither asks the listeners nor fires a scroll
      // event.
      if (static_cast<long>(i) != pos_) {
        if (!allowScroll()) stateError(*this, "salve ou cancele as alterações pendentes antes de mudar de registro.");
        moveTo(static_cast<long>(i));
      }
      eof_ = bof_ = false;
      return true;
    }
  }
  return false;
}

// Moves to the first visible row matching all the fields named in a ';' list, paired with the
// values by position. Returns false and leaves the position unchanged when none matches; an
// unknown field or a wrong number of values raises.
bool Dataset::locate(std::string_view fields, const std::vector<Value>& values, LocateOptions opt) {
  requireBrowse("locate");
  std::vector<std::string> names = core::split(fields, ';');
  if (names.size() != values.size()) stateError(*this, "locate com número de valores diferente do número de campos.");
  std::vector<int> idx;
  for (const std::string& n : names) idx.push_back(field(core::trimBlanks(n)).index());
  const Layout& l = store_->layout;
  // Values converted once to the field types, so "5" finds the integer 5.
  std::vector<Value> want;
  for (std::size_t k = 0; k < idx.size(); ++k) {
    if (core::isNull(values[k]) || isTextType(l.defs[static_cast<std::size_t>(idx[k])].type)) {
      Value v = values[k];
      if (!core::isNull(v) && !std::holds_alternative<std::string>(v)) {
        // A scratch row does the conversion: the value is written as that field and read back in
        // the type its cells have.
        std::string tmp = l.emptyRow();
        rb::put(l, tmp, idx[k], v);
        v = rb::get(l, tmp, idx[k]);
      }
      want.push_back(v);
    } else {
      std::string tmp = l.emptyRow();
      rb::put(l, tmp, idx[k], values[k]);
      want.push_back(rb::get(l, tmp, idx[k]));
    }
  }
  // All remaining rows are loaded before the search, so a match beyond the loaded part is found
  // too.
  while (fetchMore()) {
  }
  for (std::size_t i = 0, n = viewSize(); i < n; ++i) {
    Row* r = rowAt(i);
    bool match = true;
    for (std::size_t k = 0; k < idx.size() && match; ++k) {
      Value have = rb::get(l, r->data, idx[k]);
      if (core::isNull(want[k]) || core::isNull(have)) {
        // A NULL matches just another NULL; it is never compared as a value.
        match = core::isNull(want[k]) && core::isNull(have);
        continue;
      }
      if (auto* ws = std::get_if<std::string>(&want[k])) {
        std::string h = std::get<std::string>(have);
        std::string w = *ws;
        if (opt.caseInsensitive) {
          h = core::foldCase(h);
          w = core::foldCase(w);
        }
        // partialKey concerns text alone: "Sil" then finds "Silva". With caseInsensitive both
        // sides were folded above, so "sil" finds it too.
        match = opt.partialKey ? core::startsWith(h, w) : h == w;
      } else {
        match = compareValues(have, want[k], false) == 0;
      }
    }
    if (match) {
      if (static_cast<long>(i) != pos_ || !currentRow()) {
        if (!allowScroll()) stateError(*this, "salve ou cancele as alterações pendentes antes de mudar de registro.");
        moveTo(static_cast<long>(i));
      }
      eof_ = bof_ = false;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- editing

void Dataset::append() {
  if (!active()) stateError(*this, "o conjunto de dados não está aberto.");
  if (editing()) post();
  // Runs before any state changes, so an exception here leaves the dataset browsing with no new
  // record.
  if (beforeInsert) beforeInsert(*this);
  editBuf_ = store_->layout.emptyRow();
  editRow_ = nullptr;
  // -1 makes post() add the row at the end; insert() sets another place afterwards.
  insertAt_ = -1;
  state_ = State::Insert;
  try {
    // Runs in Insert state so that it can assign default values. If it raises, the new record is
    // cancelled and the error passed on.
    if (onNewRecord) onNewRecord(*this);
  } catch (...) {
    cancel();
    throw;
  }
  notifyChanged();
}

void Dataset::insert() {
  if (!active()) stateError(*this, "o conjunto de dados não está aberto.");
  if (editing()) post();
  // Read after the pending edit is posted, since that may move the cursor, and stored after
  // append(), which resets insertAt_.
  long at = currentRow() ? pos_ : -1;
  append();
  insertAt_ = at;
}

void Dataset::edit() {
  if (!active()) stateError(*this, "o conjunto de dados não está aberto.");
  if (editing()) return;
  Row* r = currentRow();
  if (!r) stateError(*this, "não há registro para editar.");
  for (const FieldDef& d : store_->layout.defs)
    if (d.readOnly && false) (void)d;
  if (beforeEdit) beforeEdit(*this);
  editRow_ = r;
  // Edits go to a copy, so the stored row stays unchanged until post(), clones keep reading the
  // old values and cancel() just drops the copy.
  editBuf_ = r->data;
  state_ = State::Edit;
  notifyChanged();
}

void Dataset::checkBrowseMode() {
  if (editing()) post();
}

// Checks the edit buffer, runs the calculated fields, writes through if required and then moves
// the buffer into the store. An exception before that move leaves the dataset editing with the
// buffer intact, so the user can correct the record and post again.
void Dataset::post() {
  if (!editing()) return;
  // Comes before the required check, so a handler can still fill in missing values.
  if (beforePost) beforePost(*this);
  const Layout& l = store_->layout;
  for (std::size_t i = 0; i < l.defs.size(); ++i) {
    const FieldDef& d = l.defs[i];
    if (d.required && d.kind == FieldKind::Data && rb::isNull(editBuf_, static_cast<int>(i))) {
      throw core::ValidationError(columnCaption(d) + " é um campo obrigatório.", d.name);
    }
  }
  // Calculated before the write, so that writeThrough() and the stored row get the final values.
  if (hasCalc()) runCalcFields(editBuf_);
  auto values = [&](const std::string& b) {
    std::vector<Value> v;
    v.reserve(l.defs.size());
    for (std::size_t i = 0; i < l.defs.size(); ++i) v.push_back(rb::get(l, b, static_cast<int>(i)));
    return v;
  };
  if (state_ == State::Insert) {
    // Writes before the row enters the store: if the write raises, no unsaved row appears. With
    // cached updates, the row is marked Inserted instead.
    if (writesThrough_ && !store_->cached) writeThrough(RowStatus::Inserted, values(editBuf_), {});
    auto row = std::make_unique<Row>();
    row->data = std::move(editBuf_);
    row->id = store_->nextId++;
    row->status = store_->cached ? RowStatus::Inserted : RowStatus::Unmodified;
    Row* raw = row.get();
    // Insert places the row before the current one (in store order); append at the end.
    if (insertAt_ >= 0 && filtered_ == false && sort_.empty() &&
        static_cast<std::size_t>(insertAt_) <= store_->rows.size()) {
      // Without filter and sort, view index and store index are the same, so insertAt_ can be used
      // directly.
      store_->rows.insert(store_->rows.begin() + insertAt_, std::move(row));
    } else if (insertAt_ >= 0) {
      // With a filter or sort, insertAt_ counts visible rows, so the row itself is looked up in
      // the store. If none is found, the new row goes to the end.
      Row* at = rowAt(static_cast<std::size_t>(insertAt_));
      auto it = std::find_if(store_->rows.begin(), store_->rows.end(), [&](const auto& p) { return p.get() == at; });
      store_->rows.insert(it, std::move(row));
    } else {
      store_->rows.push_back(std::move(row));
    }
    // Must precede the search for the new row below, which would otherwise run on a view that
    // lacks it.
    ++store_->version;
    state_ = State::Browse;
    editBuf_.clear();
    // Follow the new row.
    for (std::size_t i = 0, n = viewSize(); i < n; ++i)
      if (rowAt(i) == raw) {
        pos_ = static_cast<long>(i);
        break;
      }
    eof_ = bof_ = false;
  } else {
    Row* r = editRow_;
    if (writesThrough_ && !store_->cached) {
      // An edit that changed no cell causes no write.
      bool changed = false;
      for (std::size_t i = 0; i < l.defs.size() && !changed; ++i)
        changed = !rb::sameCell(l, r->data, editBuf_, static_cast<int>(i));
      if (changed) writeThrough(RowStatus::Modified, values(editBuf_), values(r->data));
    }
    // Just the first change of an unmodified row saves its original. A value going from 10 to 12
    // to 15 leaves original 10 and data 15, one modification; a row still marked Inserted stays an
    // insert.
    if (store_->cached && r->status == RowStatus::Unmodified) {
      r->original = r->data;
      r->status = RowStatus::Modified;
    }
    r->data = std::move(editBuf_);
    editBuf_.clear();
    editRow_ = nullptr;
    state_ = State::Browse;
    if (filtered_ || !sort_.empty()) {
      // The new values may move the row in the sort order or hide it, so the view is rebuilt. The
      // cursor follows the row, or stays near its old index when the row is filtered out.
      ++store_->version;
      const auto& v = view();
      auto it = std::find(v.begin(), v.end(), r);
      if (it != v.end()) pos_ = static_cast<long>(it - v.begin());
      else pos_ = std::min<long>(pos_, static_cast<long>(v.size()) - 1);
    }
  }
  notifyChanged();
  if (afterPost) afterPost(*this);
}

void Dataset::cancel() {
  if (!editing()) return;
  bool wasInsert = state_ == State::Insert;
  editBuf_.clear();
  editRow_ = nullptr;
  state_ = State::Browse;
  // The position was kept during the insert; this sets bof_ and eof_ for it again.
  if (wasInsert) moveTo(pos_);
  notifyChanged();
}

// On a new, unposted record this just cancels the insert. Otherwise an open edit is dropped and
// the current row removed, and the next row takes its place.
void Dataset::deleteRecord() {
  if (!active()) stateError(*this, "o conjunto de dados não está aberto.");
  if (state_ == State::Insert) {
    cancel();
    return;
  }
  if (state_ == State::Edit) cancel();
  Row* r = currentRow();
  if (!r) stateError(*this, "não há registro para excluir.");
  if (beforeDelete) beforeDelete(*this);
  const Layout& l = store_->layout;
  if (writesThrough_ && !store_->cached) {
    std::vector<Value> orig;
    for (std::size_t i = 0; i < l.defs.size(); ++i) orig.push_back(rb::get(l, r->data, static_cast<int>(i)));
    // Written before the row leaves the store, so a failed write keeps it visible.
    writeThrough(RowStatus::Deleted, {}, orig);
  }
  auto it = std::find_if(store_->rows.begin(), store_->rows.end(), [&](const auto& p) { return p.get() == r; });
  // Ownership is taken out of the list first, because the row may still be needed in the deleted
  // list.
  std::unique_ptr<Row> owned = std::move(*it);
  store_->rows.erase(it);
  // A cached insert was never written, so deleting it leaves nothing to record. Other rows are
  // kept with their original values; a modified row already has them from its first change.
  if (store_->cached && owned->status != RowStatus::Inserted) {
    if (owned->status == RowStatus::Unmodified) owned->original = owned->data;
    owned->status = RowStatus::Deleted;
    store_->deleted.push_back(std::move(owned));
  }
  ++store_->version;
  long n = static_cast<long>(viewSize());
  long p = std::min(pos_, n - 1);
  // After the removal, the row at the old index is already the next one, and moveTo() would see no
  // change. With a negative position it sees no previous row. Deleting index 2 of 5 stays at 2;
  // deleting index 4 goes to 3.
  pos_ = -2;  // force the scroll event
  moveTo(p);
  notifyChanged();
  if (afterDelete) afterDelete(*this);
}

// Does nothing in this class. post() and deleteRecord() call it when writesThrough_ is set and
// updates are not cached: an insert passes new values, a deletion old ones, a modification both.
void Dataset::writeThrough(RowStatus, const std::vector<Value>&, const std::vector<Value>&) {}

// Fills the calculated fields of one packed row. While it runs, field reads see that row and
// assign() writes into it, accepting calculated fields alone. Both settings are restored
// afterwards, also on an exception.
void Dataset::runCalcFields(std::string& data) {
  const std::string* saved = probe_;
  bool savedMode = calcMode_;
  probe_ = &data;
  calcMode_ = true;
  try {
    // Runs before the lookups, so a lookup key may itself be a calculated field. Lookups run in
    // the order they were added, and a later one can use the result of an earlier one.
    if (onCalcFields) onCalcFields(*this);
    const Layout& l = store_->layout;
    for (const Lookup& lk : lookups_) {
      Value found = core::Null{};
      const Layout& sl = lk.source->store_->layout;
      // Scans the source's visible rows for each row calculated, so the cost grows with the
      // product of both sizes. A closed source has no rows and gives NULL.
      for (std::size_t r = 0, n = lk.source->active() ? lk.source->viewSize() : 0; r < n; ++r) {
        const std::string& row = lk.source->rowAt(r)->data;
        bool match = true;
        for (std::size_t k = 0; k < lk.keys.size() && match; ++k) {
          Value a = rb::get(l, data, lk.keys[k]), b = rb::get(sl, row, lk.sourceKeys[k]);
          // A NULL key matches nothing, not even a NULL in the source. The first row with all keys
          // equal supplies the result.
          match = !core::isNull(a) && compareValues(a, b, false) == 0;
        }
        if (match) {
          found = rb::get(sl, row, lk.result);
          break;
        }
      }
      rb::put(l, data, lk.field, found);
    }
  } catch (...) {
    probe_ = saved;
    calcMode_ = savedMode;
    throw;
  }
  probe_ = saved;
  calcMode_ = savedMode;
}

// Single entry point for field assignments. Needs an open edit or a running calculation, and
// refuses read-only fields. The new value is stored first, then the validating handlers run, then
// the change handlers, so both kinds read the new value.
void Dataset::assign(int index, const Value& v) {
  const Layout& l = store_->layout;
  const FieldDef& d = l.defs[static_cast<std::size_t>(index)];
  if (calcMode_) {
    if (d.kind != FieldKind::Calculated)
      stateError(*this, ("só campos calculados podem ser atribuídos no cálculo (" + d.name + ").").c_str());
    rb::put(l, *const_cast<std::string*>(probe_), index, v);
    return;
  }
  std::string* data = editData();
  if (!data) stateError(*this, ("o conjunto de dados não está em edição (campo " + d.name + ").").c_str());
  if (d.readOnly) stateError(*this, ("o campo " + d.name + " é somente leitura.").c_str());
  // Keep the old cell to put it back when a handler refuses the value.
  Value old = rb::get(l, *data, index);
  rb::put(l, *data, index, v);
  Field f(this, index);
  // Only a handler of this field is copied before it runs (it may add or
  // remove handlers); a dataset of a form carries hundreds of them, kept per
  // field so an assignment looks only at its own.
  auto run = [this, index, &f](bool validate) {
    // The bounds are tested again at each step, because a handler may add or remove handlers while
    // the loop runs.
    for (std::size_t k = 0; static_cast<std::size_t>(index) < handlers_.size() && k < handlers_[index].size(); ++k) {
      const Handler& r = handlers_[index][k];
      if (r.validate != validate || groupSuspended(r.group)) continue;
      Handler h = r;
      h.fn(f);
    }
  };
  try {
    run(true);
  } catch (...) {
    // A validating handler refuses by raising, and the old cell is put back. The test is needed
    // because the handler may have posted or cancelled the edit, leaving no buffer to restore.
    if (editing()) rb::put(l, editBuf_, index, old);
    throw;
  }
  // Change handlers run after validation has passed; if one raises, the new value stays in the
  // buffer.
  run(false);
}

void Dataset::addLookup(std::string_view f, std::string_view keyFields, Dataset& source,
                        std::string_view sourceKeyFields, std::string_view resultField) {
  Lookup lk;
  // The target must be a calculated field, because runCalcFields() overwrites it each time the row
  // is calculated.
  lk.field = field(f).index();
  if (fieldDef(lk.field).kind != FieldKind::Calculated)
    stateError(*this, ("o campo " + std::string(f) + " precisa ser calculado para ser de pesquisa.").c_str());
  // Keys pair up by position: "A;B" with "X;Y" means A equals X and B equals Y.
  for (const std::string& k : core::split(keyFields, ';')) lk.keys.push_back(field(core::trimBlanks(k)).index());
  for (const std::string& k : core::split(sourceKeyFields, ';'))
    lk.sourceKeys.push_back(source.field(core::trimBlanks(k)).index());
  if (lk.keys.size() != lk.sourceKeys.size())
    stateError(*this, "campos de pesquisa com número diferente de chaves.");
  // The source is referenced, not owned, so it must live as long as this dataset calculates rows.
  lk.source = &source;
  lk.result = source.field(resultField).index();
  lookups_.push_back(std::move(lk));
}

// ---------------------------------------------------------------- handlers

int Dataset::addHandler(std::string_view f, FieldHandler handler, std::string group, bool validate) {
  const int id = nextHandlerId_++;
  const auto index = static_cast<std::size_t>(field(f).index());
  // The list grows just as far as the highest field with a handler, which is why assign() checks
  // the size before indexing.
  if (handlers_.size() <= index) handlers_.resize(index + 1);
  handlers_[index].push_back({id, validate, std::move(group), std::move(handler)});
  return id;
}

int Dataset::onValidate(std::string_view f, FieldHandler handler, std::string group) {
  return addHandler(f, std::move(handler), std::move(group), true);
}

int Dataset::onChange(std::string_view f, FieldHandler handler, std::string group) {
  return addHandler(f, std::move(handler), std::move(group), false);
}

void Dataset::removeHandler(int id) {
  for (auto& list : handlers_)
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Handler& h) { return h.id == id; }), list.end());
}

void Dataset::removeValidateHandlers() {
  for (auto& list : handlers_)
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handler& h) { return h.validate; }), list.end());
}

// Suspensions add up: a group suspended twice needs two calls of resumeGroup() before its handlers
// run again.
void Dataset::suspendGroup(const std::string& g) { suspended_.push_back(g); }

void Dataset::resumeGroup(const std::string& g) {
  auto it = std::find(suspended_.begin(), suspended_.end(), g);
  if (it != suspended_.end()) suspended_.erase(it);
}

bool Dataset::groupSuspended(const std::string& g) const {
  // Handlers registered without a group cannot be suspended.
  if (g.empty()) return false;
  return std::find(suspended_.begin(), suspended_.end(), g) != suspended_.end();
}

int Dataset::addListener(Listener listener) {
  int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Dataset::releaseFieldNotices() {
  // Holds are counted: going from 2 to 1 is silent and going from 1 to 0 informs the listeners. A
  // release without a hold does nothing.
  if (noticeHolds_ == 0 || --noticeHolds_ > 0) return;
  auto copy = listeners_;
  for (auto& [id, l] : copy)
    if (l.noticesReleased) l.noticesReleased();
}

void Dataset::removeListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& p) { return p.first == id; }),
                   listeners_.end());
}

// ---------------------------------------------------------------- filter and sort

void Dataset::setFilter(std::string expression) {
  // Posted first, while the cursor still refers to the current view.
  if (editing()) post();
  filterText_ = std::move(expression);
  // Blank text removes the expression. A filter takes effect only while filtered_ is on.
  compiledFilter_ = core::trimBlanks(filterText_).empty() ? nullptr : compileFilter(filterText_, *this);
  invalidateView();
  if (active()) moveTo(0);
  notifyChanged();
}

void Dataset::setFilterPredicate(std::function<bool(const Dataset&)> predicate) {
  if (editing()) post();
  filterPred_ = std::move(predicate);
  invalidateView();
  if (active()) moveTo(0);
  notifyChanged();
}

void Dataset::setFiltered(bool on) {
  if (editing()) post();
  filtered_ = on;
  invalidateView();
  if (active()) moveTo(0);
  notifyChanged();
}

void Dataset::setSort(std::vector<SortKey> keys) {
  if (editing()) post();
  for (const SortKey& k : keys) field(k.field);  // unknown names raise now
  // Remembers the row by id, so the same record stays current in the new order; if it cannot be
  // found, the cursor goes to the first row.
  Bookmark b = bookmark();
  sort_ = std::move(keys);
  invalidateView();
  if (active() && !gotoBookmark(b)) moveTo(0);
  notifyChanged();
}

// Sorts ascending and case-sensitively by a ';' list. Blank parts are dropped, so "A; B;" gives
// the keys A and B, and a blank list removes the sort.
void Dataset::setIndexFieldNames(std::string_view fields) {
  std::vector<SortKey> keys;
  for (const std::string& n : core::split(fields, ';')) {
    std::string t = core::trimBlanks(n);
    if (!t.empty()) keys.push_back({t, false, false});
  }
  setSort(std::move(keys));
}

// ---------------------------------------------------------------- aggregates

template <class F>
void Dataset::forEachVisible(std::string_view filter, F&& fn) const {
  // The given filter narrows the rows the dataset already shows; it does not replace the dataset's
  // own filter.
  std::function<bool(const Dataset&)> extra;
  if (!core::trimBlanks(filter).empty()) extra = compileFilter(filter, *this);
  const std::string* saved = probe_;
  try {
    for (std::size_t i = 0, n = active() ? viewSize() : 0; i < n; ++i) {
      Row* r = rowAt(i);
      // Lets the filter and the callback read fields of this row without moving the cursor or
      // firing events. Stored data is read, so an edit not yet posted does not count.
      probe_ = &r->data;
      if (extra && !extra(*this)) continue;
      fn(r->data);
    }
  } catch (...) {
    probe_ = saved;
    throw;
  }
  probe_ = saved;
}

Value Dataset::sum(std::string_view f, std::string_view filter) const {
  int i = field(f).index();
  const Layout& l = store_->layout;
  FieldType t = l.defs[static_cast<std::size_t>(i)].type;
  // Amounts with up to four decimals are added as Currency, which avoids the rounding errors of a
  // double. Integers add up in 64 bits, and the rest as double. NULLs are skipped, and no rows
  // give a zero total, not NULL.
  if (t == FieldType::Numeric && l.defs[static_cast<std::size_t>(i)].scale <= 4) {
    core::Currency total;
    forEachVisible(filter, [&](const std::string& b) {
      Value v = rb::get(l, b, i);
      if (auto* c = std::get_if<core::Currency>(&v)) total += *c;
    });
    return total;
  }
  if (isIntegerType(t)) {
    std::int64_t total = 0;
    forEachVisible(filter, [&](const std::string& b) {
      if (!rb::isNull(b, i)) total += rb::i64(l, b, i);
    });
    return total;
  }
  return sumDouble(f, filter);
}

double Dataset::sumDouble(std::string_view f, std::string_view filter) const {
  Field fld = field(f);
  double total = 0;
  // Reads through the Field, which sees the probed row; a NULL adds 0.
  forEachVisible(filter, [&](const std::string&) { total += fld.asDouble(); });
  return total;
}

// NULLs are ignored, and the result is NULL when no visible row has a value. Texts compare
// case-sensitively.
Value Dataset::min(std::string_view f, std::string_view filter) const {
  int i = field(f).index();
  const Layout& l = store_->layout;
  Value best = core::Null{};
  forEachVisible(filter, [&](const std::string& b) {
    Value v = rb::get(l, b, i);
    if (!core::isNull(v) && (core::isNull(best) || compareValues(v, best, false) < 0)) best = v;
  });
  return best;
}

Value Dataset::max(std::string_view f, std::string_view filter) const {
  int i = field(f).index();
  const Layout& l = store_->layout;
  Value best = core::Null{};
  forEachVisible(filter, [&](const std::string& b) {
    Value v = rb::get(l, b, i);
    if (!core::isNull(v) && (core::isNull(best) || compareValues(v, best, false) > 0)) best = v;
  });
  return best;
}

int Dataset::count(std::string_view f, std::string_view filter) const {
  // Without a field name each visible row counts; with one, just the rows where it is not NULL.
  int i = f.empty() ? -1 : field(f).index();
  int n = 0;
  forEachVisible(filter, [&](const std::string& b) {
    if (i < 0 || !rb::isNull(b, i)) ++n;
  });
  return n;
}

// ---------------------------------------------------------------- clones and copies

std::unique_ptr<Dataset> Dataset::cloneCursor() {
  auto c = std::make_unique<Dataset>();
  c->name = name;
  // The clone shares rows, layout and pending changes, but has its own position, filter, sort and
  // edit state. Handlers and lookups are not copied.
  c->store_ = store_;
  if (active()) c->setActiveBrowse();
  return c;
}

// Appends the source's visible rows in the source's order. With withStructure the own fields and
// rows are replaced first.
void Dataset::copyFrom(Dataset& source, bool withStructure) {
  if (withStructure) {
    copyStructure(source);
    open();
  }
  if (!active()) open();
  if (editing()) post();
  const Layout& sl = source.store_->layout;
  const Layout& l = store_->layout;
  std::vector<int> map(l.defs.size(), -1);
  // Fields pair up by name: targets A, B, C and source C, A give the map 1, -1, 0. A target with
  // -1 keeps its empty value.
  for (std::size_t i = 0; i < l.defs.size(); ++i) map[i] = source.fieldIndex(l.defs[i].name);
  bool sourceEditing = source.editing();
  (void)sourceEditing;
  for (std::size_t r = 0, n = source.active() ? source.viewSize() : 0; r < n; ++r) {
    Row* sr = source.rowAt(r);
    auto row = std::make_unique<Row>();
    row->data = l.emptyRow();
    for (std::size_t i = 0; i < l.defs.size(); ++i)
      if (map[i] >= 0) rb::put(l, row->data, static_cast<int>(i), rb::get(sl, sr->data, map[i]));
    row->id = store_->nextId++;
    // With cached updates, copied rows count as pending inserts; otherwise they are stored as
    // unmodified.
    row->status = store_->cached ? RowStatus::Inserted : RowStatus::Unmodified;
    store_->rows.push_back(std::move(row));
  }
  ++store_->version;
  moveTo(0);
  notifyChanged();
}

// Adds a row by field position without going through edit mode, so neither the assignment handlers
// nor the required check run. Opens the dataset if necessary.
void Dataset::appendValues(const std::vector<Value>& values) {
  if (!active()) open();
  if (editing()) post();
  auto row = std::make_unique<Row>();
  const Layout& l = store_->layout;
  row->data = l.emptyRow();
  for (std::size_t i = 0; i < values.size() && i < l.defs.size(); ++i)
    rb::put(l, row->data, static_cast<int>(i), values[i]);
  row->id = store_->nextId++;
  row->status = store_->cached ? RowStatus::Inserted : RowStatus::Unmodified;
  if (hasCalc()) runCalcFields(row->data);
  store_->rows.push_back(std::move(row));
  ++store_->version;
  // The cursor moves just when there was no current row; otherwise it stays where it was.
  if (pos_ < 0) moveTo(0);
  notifyChanged();
}

// Includes unposted changes while editing; empty when there is no current row.
std::vector<Value> Dataset::rowValues() const {
  std::vector<Value> v;
  const std::string* data = currentData();
  if (!data) return v;
  const Layout& l = store_->layout;
  for (std::size_t i = 0; i < l.defs.size(); ++i) v.push_back(rb::get(l, *data, static_cast<int>(i)));
  return v;
}

// ---------------------------------------------------------------- cached updates

bool Dataset::cachedUpdates() const { return store_->cached; }
void Dataset::setCachedUpdates(bool on) {
  // Refused while changes are pending, since writing through would never send them.
  if (!on && hasPendingChanges()) stateError(*this, "há alterações pendentes.");
  store_->cached = on;
}

bool Dataset::hasPendingChanges() const { return pendingCount() > 0; }

// Counts rows, not edits: a row changed three times counts once.
int Dataset::pendingCount() const {
  int n = static_cast<int>(store_->deleted.size());
  for (const auto& r : store_->rows)
    if (r->status != RowStatus::Unmodified) ++n;
  return n;
}

std::vector<PendingChange> Dataset::pendingChanges() const {
  const Layout& l = store_->layout;
  auto values = [&](const std::string& b) {
    std::vector<Value> v;
    for (std::size_t i = 0; i < l.defs.size(); ++i) v.push_back(rb::get(l, b, static_cast<int>(i)));
    return v;
  };
  // Inserted and modified rows come in store order, followed by the deletions. Inserts carry new
  // values alone and deletions original values alone.
  std::vector<PendingChange> out;
  for (const auto& r : store_->rows) {
    if (r->status == RowStatus::Inserted) out.push_back({RowStatus::Inserted, values(r->data), {}});
    else if (r->status == RowStatus::Modified) out.push_back({RowStatus::Modified, values(r->data), values(r->original)});
  }
  for (const auto& r : store_->deleted) out.push_back({RowStatus::Deleted, {}, values(r->original)});
  return out;
}

// Marks the pending changes as done without writing anything, so it belongs after they have been
// stored.
void Dataset::commitUpdates() {
  for (auto& r : store_->rows) {
    r->status = RowStatus::Unmodified;
    r->original.clear();
  }
  store_->deleted.clear();
  notifyChanged();
}

// Undoes pending changes: inserted rows go, modified rows get their original back, deleted rows
// return. An open edit is cancelled first, since its row may be among those removed.
void Dataset::cancelUpdates() {
  if (editing()) cancel();
  auto& rows = store_->rows;
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto& r) { return r->status == RowStatus::Inserted; }),
             rows.end());
  for (auto& r : rows) {
    if (r->status == RowStatus::Modified) {
      r->data = std::move(r->original);
      r->original.clear();
      r->status = RowStatus::Unmodified;
    }
  }
  for (auto& r : store_->deleted) {
    r->data = std::move(r->original);
    r->original.clear();
    r->status = RowStatus::Unmodified;
    // A restored row goes to the end of the store, not to its former place.
    rows.push_back(std::move(r));
  }
  store_->deleted.clear();
  ++store_->version;
  if (active()) moveTo(0);
  notifyChanged();
}

RowStatus Dataset::rowStatus() const {
  if (state_ == State::Insert) return RowStatus::Inserted;
  Row* r = currentRow();
  return r ? r->status : RowStatus::Unmodified;
}

}  // namespace orvane::platform::db
