#pragma once
#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace orvane::platform::widgets {

// Watches one dataset for the screen: scrolls, field assignments and changes
// of rows or state arrive as the dataset announces them; what changed is told
// apart by comparing a small signature.
//
// The link notices when its dataset is destroyed and then goes quiet, so a
// form may destroy its queries before its widgets.
class DatasetLink : public QObject {
  Q_OBJECT
 public:
  explicit DatasetLink(db::Dataset& dataset, QObject* parent = nullptr);
  // A link that reports the assignments of one field only (an editor's): a
  // form of many editors over a wide row keeps one change handler per editor.
  DatasetLink(db::Dataset& dataset, std::string field, QObject* parent);
  ~DatasetLink() override;

  // Null once the dataset is gone.
  db::Dataset* dataset() const;
  bool alive() const { return dataset() != nullptr; }
  // Compares the signature now and emits what changed.
  void check();
  // Checks every link of the process (after code changed datasets behind the screen).
  static void checkAll();

 signals:
  void scrolled();
  // A field of the current row was assigned; -1 when fields of several rows
  // may have changed while the dataset held its notices.
  void fieldChanged(int field);
  // The rows were replaced (re-open, new structure, activation or close).
  void structureChanged();
  // Rows came or went with the same structure.
  void rowsChanged();
  // Browse, edit or insert changed.
  void stateChanged();

 private:
  struct Signature {
    const void* store = nullptr;
    bool active = false;
    db::Dataset::State state = db::Dataset::State::Inactive;
    int count = 0;
    std::string filter;
    bool filtered = false;
    std::vector<std::string> sort;
    std::uint64_t changes = 0;
    bool operator==(const Signature&) const = default;
  };
  Signature current() const;
  void attachHandlers();
  void assigned(int field);
  void released();
  void detachHandlers();

  db::Dataset* ds_;
  std::weak_ptr<int> alive_;
  int listener_ = 0;
  std::vector<int> handlers_;
  std::string field_;  // empty: every field
  Signature last_;
  bool checking_ = false;
  // Assignments heard while the dataset held its notices: kNone, the one
  // field assigned, or -1 for several.
  static constexpr int kNone = -2;
  int pending_ = kNone;
};

}  // namespace orvane::platform::widgets
