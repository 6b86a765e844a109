#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

class QCompleter;

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "platform/db/dataset.h"
#include "platform/widgets/formsurface.h"

namespace orvane::core {
class MissingSetting;
}

namespace orvane::core {
class Interaction;
}

namespace orvane::platform::widgets {

class DatasetLink;
class DatasetModel;

// Paints an entry control pale yellow while it has the focus and white again
// when it leaves (the background of its palette).
void installFocusColors(QWidget* control);

// What the person types into `edit` shows in upper case, the cursor where it was
// (the boxes whose values are kept in capitals).
void keepUpperCase(QLineEdit* edit);

// Ends the typing in the control that has the focus in the window of `scope`
// (any window when null), as leaving it would: a data-aware editor writes
// what it shows into its field, a grid's open cell editor writes into its
// cell and closes. The record form's actions call it before they read the
// row, since a click on a tool button leaves the focus where it was. Controls
// that write as they change (check boxes, lists) have nothing pending. False
// when the field refused the value (the person has been told why).
bool commitPendingEdit(QWidget* scope);

// What a box does with a refusal for something not made yet (core::MissingSetting)
// raised by the value written: the record forms offer to make it there; without
// one it shows as any other refusal. While the offer runs the box still shows
// what was typed; it answers true when what the refusal names was made (the box
// then shows its field, which the offer may have written), false to give the
// person back what they typed.
using MissingSettingOffer = std::function<bool(QWidget* box, const core::MissingSetting& refusal)>;
void setMissingSettingOffer(MissingSettingOffer offer);

// The tie between an editor and a dataset field: the editor shows the field
// of the current row again whenever the row, the field or the state changes;
// it writes through the dataset (putting a browsing dataset in edit first), so
// the field's validation runs. A refused value shows its message and the
// editor shows the field's value again.
class FieldLink : public QObject {
  Q_OBJECT
 public:
  FieldLink(db::Dataset& dataset, std::string field, QObject* parent);
  ~FieldLink() override;

  db::Dataset* dataset() const;
  const std::string& fieldName() const { return field_; }
  // The field of the current row; false without an open dataset or field.
  bool hasField() const;
  db::Field field() const;
  core::Value value() const;
  // True when a value can be written now (open dataset with a row or
  // inserting, field not read-only).
  bool writable() const;
  bool write(const std::function<void(db::Field&)>& assign);
  // Whether the last write was refused for something not made yet that the
  // offer did not make: the editor shows what was typed again, to be
  // corrected or made another time.
  bool typingKept() const { return typingKept_; }
  void setInteraction(core::Interaction* interaction) { interaction_ = interaction; }

 signals:
  void refresh();

 private:
  std::unique_ptr<DatasetLink> link_;
  std::string field_;
  core::Interaction* interaction_ = nullptr;
  bool typingKept_ = false;
};

// Text of a text field (max length from the field's size, optional upper case).
class DbEdit : public QLineEdit {
  Q_OBJECT
 public:
  DbEdit(db::Dataset& dataset, std::string field, QWidget* parent = nullptr);
  FieldLink& link() const { return *link_; }
  void setUpperCase(bool on) { upper_ = on; }
  // Writes what was typed into the field; false when the field refused it.
  virtual bool commit();

 protected:
  virtual QString shownText() const;
  // What was typed goes, and the field's value shows again.
  void discardTyping();
  // Writes through `assign` what the person typed (`typed`); then the field's
  // value shows again, or, when the field kept the person's typing
  // (FieldLink::typingKept), what was typed, with the focus. The write's result.
  bool writeTyped(const QString& typed, const std::function<void(db::Field&)>& assign);
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  FieldLink* link_;
  bool upper_ = false;
  bool reading_ = false;
  bool writing_ = false;

 private:
  void reload();
};

// Brazilian documents and phones: the text shows with its punctuation while
// typed; the field keeps the punctuated text, or the characters alone. A CNPJ
// takes letters in its first twelve places (upper-cased as typed) and digits
// in its two check digits; the others take digits only.
enum class MaskKind { Cpf, Cnpj, Cep, Phone };
std::string formatDocument(MaskKind kind, std::string_view text);
// The characters of the document in `text`: its digits, and for a CNPJ its
// letters upper-cased too; punctuation and blanks left out.
std::string documentCharacters(MaskKind kind, std::string_view text);

class DbMaskEdit : public DbEdit {
  Q_OBJECT
 public:
  DbMaskEdit(db::Dataset& dataset, std::string field, MaskKind kind, QWidget* parent = nullptr);
  // The field keeps the document's characters without the punctuation.
  void setStoreUnmasked(bool on) { unmasked_ = on; }

 protected:
  bool commit() override;

 protected:
  QString shownText() const override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  MaskKind kind_;
  bool unmasked_ = false;
};

// Numbers and money: the mask while shown ("1.234,50"), the plain number
// while typed ("1234,5"); right-aligned.
class DbNumberEdit : public DbEdit {
  Q_OBJECT
 public:
  DbNumberEdit(db::Dataset& dataset, std::string field, QWidget* parent = nullptr);
  // The mask the value shows through from now on (the text shown follows).
  void setMask(std::string mask);
  bool commit() override;

 protected:
  QString shownText() const override;

 private:
  std::string mask_;
};

// A field edited with its ellipsis button (or F11), which asks for a search;
// the search replaces what was typed, which is not written first.
class DbButtonEdit : public DbEdit {
  Q_OBJECT
 public:
  DbButtonEdit(db::Dataset& dataset, std::string field, QWidget* parent = nullptr);
  QAction* button() const { return button_; }

 signals:
  void searchRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QAction* button_;
};

// Dates (or date and time) with a calendar; an empty field shows blank.
class DbDateEdit : public QDateTimeEdit {
  Q_OBJECT
 public:
  DbDateEdit(db::Dataset& dataset, std::string field, bool withTime = false, QWidget* parent = nullptr);
  FieldLink& link() const { return *link_; }
  bool isEmptyDate() const;
  // Writes the date shown into the field when it differs; false when refused.
  bool commit();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  // Tab and Shift+Tab leave the edit (its sections are walked with the arrows).
  bool focusNextPrevChild(bool next) override;

 private:
  void reload();
  FieldLink* link_;
  bool withTime_;
  bool reading_ = false;
};

class DbMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  DbMemo(db::Dataset& dataset, std::string field, QWidget* parent = nullptr);
  FieldLink& link() const { return *link_; }
  // Writes the text typed into the field; false when refused.
  bool commit();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void reload();
  FieldLink* link_;
  bool reading_ = false;
};

// "S"/"N" flags (or a Boolean field).
class DbCheckBox : public QCheckBox {
  Q_OBJECT
  Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly)
 public:
  DbCheckBox(db::Dataset& dataset, std::string field, const QString& caption, QWidget* parent = nullptr);
  FieldLink& link() const { return *link_; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on);

 protected:
  void nextCheckState() override;

 private:
  void reload();
  FieldLink* link_;
  bool readOnly_ = false;
};

// A fixed list of values, each shown by its text.
class DbComboBox : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly)
 public:
  DbComboBox(db::Dataset& dataset, std::string field, QWidget* parent = nullptr);
  void addValue(const std::string& value, const QString& text);
  FieldLink& link() const { return *link_; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on) { readOnly_ = on; }

 protected:
  void showPopup() override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void reload();
  FieldLink* link_;
  std::vector<std::string> values_;
  bool reading_ = false;
  bool readOnly_ = false;
};

// A code field chosen from a lookup dataset: the list shows code and name,
// the box the name, the field takes the code.
class DbLookupCombo : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly)
 public:
  DbLookupCombo(db::Dataset& dataset, std::string field, db::Dataset& lookup, std::string keyField,
                std::string listField, QWidget* parent = nullptr);
  FieldLink& link() const { return *link_; }
  DatasetModel& listModel() const { return *list_; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on);
  // Typing finds a name: the box takes text, and the names that begin with
  // what is typed (accents and case aside: "São P" finds "SAO PAULO") drop
  // down to choose from; leaving the box without choosing shows its value again.
  void setTypeAhead();
  // The names the type-ahead offers for `typed`, in list order.
  QStringList completions(const QString& typed) const;

 protected:
  void showPopup() override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void reload();
  void choose(int row);
  FieldLink* link_;
  DatasetModel* list_;
  QCompleter* completer_ = nullptr;
  int keyColumn_ = 0;
  bool reading_ = false;
  bool readOnly_ = false;
};

// A picture kept in a binary field.
class DbImage : public QLabel {
  Q_OBJECT
 public:
  DbImage(db::Dataset& dataset, std::string field, QWidget* parent = nullptr);
  FieldLink& link() const { return *link_; }
  // Stores the picture's bytes in the field (validation as for any field).
  bool setImage(const std::string& bytes);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void reload();
  FieldLink* link_;
};

}  // namespace orvane::platform::widgets
