/*
 * Turns the announcements of one dataset into Qt signals. Each constructor registers a listener
 * and field change handlers, then stores a first signature; later announcements run check(), which
 * compares a fresh signature with the stored one and emits what differs. Field assignments go
 * through assigned() instead, which keeps them back while the dataset holds its notices, until
 * released() runs. A process-wide list lets checkAll() reach the living links.
 */
#include "platform/widgets/datasetlink.h"


#include <algorithm>

namespace orvane::platform::widgets {
namespace {

std::vector<DatasetLink*>& links() {
  static std::vector<DatasetLink*> all;
  return all;
}

}  // namespace

DatasetLink::DatasetLink(db::Dataset& dataset, QObject* parent) : QObject(parent), ds_(&dataset) {
  // The token lives only inside the dataset's listener: when the dataset is
  // destroyed its listeners go with it and the weak pointer expires.
  auto token = std::make_shared<int>(0);
  alive_ = token;
  db::Dataset::Listener l;
  l.afterScroll = [this, token] {
    check();
    emit scrolled();
  };
  l.changed = [this, token] { check(); };
  l.noticesReleased = [this, token] { released(); };
  listener_ = ds_->addListener(std::move(l));
  attachHandlers();
  last_ = current();
  links().push_back(this);
}

// The listener and handlers capture this, so they must be taken off a dataset that outlives the
// link. When dataset() gives null they went with the dataset, and nothing is left to remove.
DatasetLink::~DatasetLink() {
  auto& all = links();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (db::Dataset* ds = dataset()) {
    detachHandlers();
    ds->removeListener(listener_);
  }
}

db::Dataset* DatasetLink::dataset() const { return alive_.expired() ? nullptr : ds_; }

DatasetLink::DatasetLink(db::Dataset& dataset, std::string field, QObject* parent) : QObject(parent), ds_(&dataset) {
  field_ = std::move(field);
  auto token = std::make_shared<int>(0);
  alive_ = token;
  db::Dataset::Listener l;
  l.afterScroll = [this, token] {
    check();
    emit scrolled();
  };
  l.changed = [this, token] { check(); };
  l.noticesReleased = [this, token] { released(); };
  listener_ = ds_->addListener(std::move(l));
  attachHandlers();
  last_ = current();
  links().push_back(this);
}

void DatasetLink::attachHandlers() {
  db::Dataset* ds = dataset();
  if (!ds) return;
  if (!field_.empty()) {
    const int i = ds->fieldIndex(field_);
    if (i >= 0) handlers_.push_back(ds->onChange(ds->fieldDef(i).name, [this](db::Field& f) { assigned(f.index()); }));
    return;
  }
  for (int i = 0; i < ds->fieldCount(); ++i)
    handlers_.push_back(ds->onChange(ds->fieldDef(i).name, [this](db::Field& f) { assigned(f.index()); }));
}

void DatasetLink::assigned(int field) {
  db::Dataset* ds = dataset();
  if (!ds || !ds->fieldNoticesHeld()) {
    emit fieldChanged(field);
    return;
  }
  // An all-fields link cannot tell which rows the held assignments touched.
  pending_ = field_.empty() ? -1 : field;
}

void DatasetLink::released() {
  if (pending_ == kNone) return;
  const int field = pending_;
  pending_ = kNone;
  emit fieldChanged(field);
}

void DatasetLink::detachHandlers() {
  if (db::Dataset* ds = dataset())
    for (int id : handlers_) ds->removeHandler(id);
  handlers_.clear();
}

DatasetLink::Signature DatasetLink::current() const {
  Signature s;
  db::Dataset* ds = dataset();
  if (!ds) return s;
  // The address of the field definitions stands for the row store: check() compares it and never
  // reads through it.
  s.store = &ds->fieldDefs();
  s.active = ds->active();
  s.state = ds->state();
  s.count = ds->active() ? ds->recordCount() : 0;
  s.filter = ds->filter();
  s.filtered = ds->filtered();
  for (const db::SortKey& k : ds->sort()) s.sort.push_back(k.field + (k.descending ? " desc" : ""));
  s.changes = ds->changeCount();
  return s;
}

void DatasetLink::check() {
  // A callback that arrives while signatures are compared and handlers swapped is dropped. The
  // flag is cleared before the signals, so a slot may check again, against a last_ already
  // updated.
  if (checking_) return;
  checking_ = true;
  Signature now = current();
  Signature before = last_;
  last_ = now;
  if (before.store != now.store) {
    // A new row store comes with its own fields: handlers follow the new names.
    detachHandlers();
    attachHandlers();
  }
  checking_ = false;
  if (before.store != now.store || before.active != now.active) {
    emit structureChanged();
    return;
  }
  // A change count going from 7 to 8 in the same state counts as changed rows; if the state moved
  // too and nothing else differs, only stateChanged goes out.
  if (before.count != now.count || before.filter != now.filter || before.filtered != now.filtered ||
      before.sort != now.sort || (before.changes != now.changes && before.state == now.state))
    emit rowsChanged();
  if (before.state != now.state) emit stateChanged();
}

void DatasetLink::checkAll() {
  std::vector<DatasetLink*> copy = links();
  // A slot may destroy links during the round, so a copy is walked and each pointer is looked up
  // in the live list before use.
  for (DatasetLink* l : copy)
    if (std::find(links().begin(), links().end(), l) != links().end()) l->check();
}

}  // namespace orvane::platform::widgets
