#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/widgets/editors.h"

namespace orvane::platform::widgets {

// A secret (a password) kept protected in its field: the edit shows the open
// text masked and writes what is typed through `protect`, never the typed text
// itself. A stored value `open` cannot read (it throws) shows empty and stays
// as it is until something is typed. An emptied edit writes null.
struct SecretCodec {
  std::function<std::string(std::string_view)> protect;
  std::function<std::string(std::string_view)> open;
};
class DbSecretEdit : public DbEdit {
  Q_OBJECT
 public:
  DbSecretEdit(db::Dataset& dataset, std::string field, SecretCodec codec, QWidget* parent = nullptr);

 protected:
  QString shownText() const override;
  bool commit() override;

 private:
  SecretCodec codec_;
};

}  // namespace orvane::platform::widgets
