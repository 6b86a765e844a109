/*
 * Copies rows dropped on a grid into that grid's dataset. The picker is a child of the target grid
 * and listens to its drop signal; add can also be called directly with a source model and
 * bookmarks. Each row is read by field name, checked against the key fields, then appended and
 * posted on its own. An error ends the run, but rows already posted stay and are counted.
 */
#include "platform/widgets/rowpicker.h"
#include "platform/widgets/errortext.h"

#include "core/errors.h"
#include "core/text.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"

namespace orvane::platform::widgets {

RowPicker::RowPicker(DataGrid& target, std::string keyFields) : QObject(&target), target_(&target) {
  // Blank parts between semicolons are dropped; with no key left, the duplicate search in add is
  // skipped.
  for (const std::string& k : core::split(keyFields, ';'))
    if (!core::trimBlanks(k).empty()) keys_.push_back(core::trimBlanks(k));
  target.setAcceptRowDrops(true);
  connect(&target, &DataGrid::rowsDropped, this, [this](const RowsMimeData* rows) {
    if (rows && rows->source) add(*rows->source, rows->bookmarks);
  });
}

int RowPicker::add(const DatasetModel& source, const std::vector<db::Bookmark>& bookmarks) {
  db::Dataset* ds = target_->dataset();
  if (!ds || !ds->active()) return 0;
  int added = 0;
  std::vector<db::Bookmark> seen;
  try {
    ds->checkBrowseMode();
    for (db::Bookmark b : bookmarks) {
      if (std::find(seen.begin(), seen.end(), b) != seen.end()) continue;
      seen.push_back(b);
      int row = source.rowOf(b);
      if (row < 0) continue;
      auto values = source.rowValues(row);
      // A key field the source lacks is searched for as Null.
      auto valueOf = [&](const std::string& field) -> core::Value {
        for (const auto& [name, v] : values)
          if (core::equalsIgnoreCase(name, field)) return v;
        return core::Null{};
      };
      std::vector<core::Value> key;
      for (const std::string& k : keys_) key.push_back(valueOf(k));
      // The guard lives only in this block, so it is released before the append moves the cursor.
      if (!keys_.empty()) {
        // The target's own cursor search: a row already collected stays single.
        db::DatasetPositionGuard keepPlace(*ds);
        if (ds->locate(core::join(keys_, ";"), key)) continue;
      }
      ds->append();
      try {
        for (int i = 0; i < ds->fieldCount(); ++i) {
          const db::FieldDef& f = ds->fieldDef(i);
          // Fields the source has no value for are left as append set them.
          if (f.kind != db::FieldKind::Data || f.readOnly) continue;
          for (const auto& [name, v] : values)
            if (core::equalsIgnoreCase(name, f.name)) ds->field(i).setValue(v);
        }
        ds->post();
      } catch (...) {
        // Discards the half-filled record before the error goes on to the outer handlers, which
        // end the loop.
        ds->cancel();
        throw;
      }
      ++added;
    }
  } catch (const core::Abort&) {
  } catch (const std::exception& e) {
    // The message reaches the person through the target grid.
    emit target_->model().errorRaised(QString::fromStdString(errorText(e)));
  }
  // Reached after an error too, since rows may have been posted before it.
  DatasetLink::checkAll();
  if (added > 0) emit rowsPicked(added);
  return added;
}

}  // namespace orvane::platform::widgets
