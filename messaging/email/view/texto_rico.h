#pragma once
#include <string>

#include <QTextEdit>

#include "messaging/email/classe/rtf.h"

class QTextDocument;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class FieldLink;
}

namespace orvane::messaging::view {

// The rich text of an editor and back: paragraphs with their alignment, runs
// with their character format (what the RTF reader and writer know).
DocumentoRtf documentoDe(const QTextDocument& documento);
void carregarDocumento(QTextDocument& documento, const DocumentoRtf& doc);

// A memo of a text field that holds rich text: the stored text (RTF, or plain
// text as older rows hold it) is shown formatted, and leaving the editor after
// a change writes the editor's text back as RTF through the field.
class DbTextoRico : public QTextEdit {
  Q_OBJECT
 public:
  DbTextoRico(platform::db::Dataset& dataset, std::string field, QWidget* parent = nullptr);
  platform::widgets::FieldLink& link() const { return *link_; }
  // Writes a pending change to the field now (as leaving the editor does).
  void gravar();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void reload();
  platform::widgets::FieldLink* link_;
};

}  // namespace orvane::messaging::view
