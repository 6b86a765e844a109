/*
 * Loads the masked edit from the opened field value and, on commit, writes changed text protected
 * and reloads, so the edit ends up showing what the field holds.
 */
#include "platform/widgets/secretedit.h"
#include "platform/widgets/qtext.h"

#include <exception>

namespace orvane::platform::widgets {
namespace {

using orvane::platform::widgets::qs;

}  // namespace

DbSecretEdit::DbSecretEdit(db::Dataset& dataset, std::string field, SecretCodec codec, QWidget* parent)
    : DbEdit(dataset, std::move(field), parent), codec_(std::move(codec)) {
  setEchoMode(QLineEdit::Password);
  // Virtual calls made while DbEdit is being constructed do not reach this class's shownText, so
  // the text is loaded here.
  reading_ = true;
  setText(shownText());
  setModified(false);
  reading_ = false;
}

QString DbSecretEdit::shownText() const {
  if (!link_->hasField() || link_->field().isNull()) return {};
  try {
    return qs(codec_.open(link_->field().asString()));
  } catch (const std::exception&) {
    return {};
  }
}

bool DbSecretEdit::commit() {
  if (reading_ || !isModified()) return true;
  // Cleared before the write, so a commit re-entered during it returns at the test above.
  setModified(false);
  const std::string plain = text().toStdString();
  bool ok = link_->write([&](db::Field& f) {
    if (plain.empty()) f.setNull();
    else f.setString(codec_.protect(plain));
  });
  reading_ = true;
  setText(shownText());
  setModified(false);
  reading_ = false;
  return ok;
}

}  // namespace orvane::platform::widgets
