#include "platform/widgets/editors.h"
#include "platform/widgets/errortext.h"
#include "platform/widgets/campos.h"
#include "platform/widgets/qtext.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QCompleter>
#include <QEvent>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTimer>

#include <algorithm>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "platform/widgets/cellformat.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/verticalgrid.h"

namespace orvane::platform::widgets {
namespace {

using orvane::platform::widgets::qs;
std::string ss(const QString& s) { return s.toStdString(); }

class FocusColorFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      if (auto* w = qobject_cast<QWidget*>(watched)) {
        Color c = event->type() == QEvent::FocusIn ? kFocusColor : kExitColor;
        QPalette p = w->palette();
        p.setColor(QPalette::Base, QColor(c.red, c.green, c.blue));
        w->setPalette(p);
      }
    }
    return false;
  }
};

std::string digitsOf(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// Keys that would change a read-only combo's value.
bool changesValue(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Space: case Qt::Key_F4:
      return true;
    default:
      return !e->text().isEmpty() && e->text().at(0).isPrint();
  }
}

QDateTime toQt(const core::DateTime& dt) {
  core::CivilDateTime c = dt.civil();
  return QDateTime(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second));
}

// Text as compared while typing: accents and case left aside ("São" "SAO").
QString folded(const QString& text) {
  const QString d = text.normalized(QString::NormalizationForm_D);
  QString out;
  out.reserve(d.size());
  for (QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out.toUpper();
}

constexpr int kFoldedRole = Qt::UserRole + 40;

// A lookup list with its names folded in a role of their own, which the
// type-ahead compares what is typed with.
class FoldedNames : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == kFoldedRole) return folded(QIdentityProxyModel::data(index, Qt::DisplayRole).toString());
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

void installFocusColors(QWidget* control) {
  static FocusColorFilter* filter = new FocusColorFilter(qApp);
  control->installEventFilter(filter);
  QPalette p = control->palette();
  p.setColor(QPalette::Base, QColor(kExitColor.red, kExitColor.green, kExitColor.blue));
  control->setPalette(p);
}

void keepUpperCase(QLineEdit* edit) {
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
    const QString u = t.toUpper();
    if (u == t) return;
    const int pos = edit->cursorPosition();
    edit->setText(u);
    edit->setCursorPosition(pos);
    edit->setModified(true);
  });
}

namespace {

// The values a grid's model has refused so far (its source's, under proxies).
long refusalsOf(const QAbstractItemModel* model) {
  while (auto* p = qobject_cast<const QAbstractProxyModel*>(model)) model = p->sourceModel();
  if (auto* m = qobject_cast<const DatasetModel*>(model)) return m->refusals();
  if (auto* m = qobject_cast<const RecordModel*>(model)) return m->refusals();
  return 0;
}

// The open cell editor of `view` that holds `focus` writes into its cell and
// closes, as Tab or a click on another cell would have it do.
bool commitCellEditor(QAbstractItemView& view, QWidget* focus) {
  QWidget* editor = focus;
  while (editor && editor->parentWidget() != view.viewport()) editor = editor->parentWidget();
  if (!editor) return true;
  // A grid laid under a master row is no editor being typed in.
  const QModelIndex cell = view.indexAt(editor->geometry().center());
  if (!cell.isValid() || qobject_cast<DataGrid*>(editor) || view.indexWidget(cell) != editor) return true;
  QAbstractItemDelegate* delegate = view.itemDelegateForIndex(cell);
  if (!delegate) delegate = view.itemDelegate();
  if (!delegate) return true;
  const long before = refusalsOf(view.model());
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  return refusalsOf(view.model()) == before;
}

}  // namespace

bool commitPendingEdit(QWidget* scope) {
  // A field's rules may run an action while the value is being written: the
  // value being written is not written again.
  static bool writing = false;
  QWidget* focus = QApplication::focusWidget();
  if (writing || !focus || (scope && focus->window() != scope->window())) return true;
  writing = true;
  struct Done {
    ~Done() { writing = false; }
  } done;
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (auto* e = qobject_cast<DbEdit*>(w)) return e->commit();
    if (auto* d = qobject_cast<DbDateEdit*>(w)) return d->commit();
    if (auto* m = qobject_cast<DbMemo*>(w)) return m->commit();
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) return commitCellEditor(*v, focus);
    if (w->isWindow()) break;
  }
  return true;
}

std::string documentCharacters(MaskKind kind, std::string_view text) {
  if (kind != MaskKind::Cnpj) return digitsOf(text);
  std::string out;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) out += c;
    else if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string formatDocument(MaskKind kind, std::string_view text) {
  std::string d = documentCharacters(kind, text);
  auto pattern = [&](const char* p) {
    std::string out;
    std::size_t i = 0;
    for (const char* c = p; *c; ++c) out += *c == '#' ? d[i++] : *c;
    return out;
  };
  switch (kind) {
    case MaskKind::Cpf: return d.size() == 11 ? pattern("###.###.###-##") : d;
    case MaskKind::Cnpj: return d.size() == 14 ? pattern("##.###.###/####-##") : d;
    case MaskKind::Cep: return d.size() == 8 ? pattern("#####-###") : d;
    case MaskKind::Phone:
      switch (d.size()) {
        case 8: return pattern("####-####");
        case 9: return pattern("#####-####");
        // The house masks "(99)9999-9999" and "(99)99999-9999": a mobile
        // number with its area code fills a phone column of 14 exactly.
        case 10: return pattern("(##)####-####");
        case 11: return pattern("(##)#####-####");
        default: return d;
      }
  }
  return d;
}

// ====================================================================== FieldLink

FieldLink::FieldLink(db::Dataset& dataset, std::string field, QObject* parent)
    : QObject(parent), link_(std::make_unique<DatasetLink>(dataset, field, nullptr)), field_(std::move(field)) {
  setProperty(kCampoPropriedade, qs(field_));
  connect(link_.get(), &DatasetLink::scrolled, this, &FieldLink::refresh);
  connect(link_.get(), &DatasetLink::structureChanged, this, &FieldLink::refresh);
  connect(link_.get(), &DatasetLink::rowsChanged, this, &FieldLink::refresh);
  connect(link_.get(), &DatasetLink::stateChanged, this, &FieldLink::refresh);
  connect(link_.get(), &DatasetLink::fieldChanged, this, [this](int index) {
    db::Dataset* ds = this->dataset();
    if (ds && ds->fieldIndex(field_) == index) emit refresh();
  });
}

FieldLink::~FieldLink() = default;

db::Dataset* FieldLink::dataset() const { return link_->dataset(); }

bool FieldLink::hasField() const {
  db::Dataset* ds = dataset();
  return ds && ds->active() && ds->fieldIndex(field_) >= 0 && (ds->editing() || ds->recordCount() > 0);
}

db::Field FieldLink::field() const { return dataset()->field(field_); }

core::Value FieldLink::value() const { return hasField() ? field().value() : core::Value(core::Null{}); }

bool FieldLink::writable() const {
  if (!hasField()) return false;
  const db::FieldDef& d = field().def();
  return !d.readOnly && d.kind == db::FieldKind::Data;
}

namespace {
MissingSettingOffer& missingSettingOffer() {
  static MissingSettingOffer offer;
  return offer;
}
}  // namespace

void setMissingSettingOffer(MissingSettingOffer offer) { missingSettingOffer() = std::move(offer); }

bool FieldLink::write(const std::function<void(db::Field&)>& assign) {
  typingKept_ = false;
  db::Dataset* ds = dataset();
  if (!ds) return false;
  try {
    if (!writable()) {
      const std::string nome = ds->hasField(field_) ? ds->field(field_).displayName() : field_;
      throw core::ValidationError("O campo " + nome + " não pode ser alterado agora.", field_);
    }
    if (!ds->editing()) ds->edit();
    db::Field f = ds->field(field_);
    assign(f);
  } catch (const core::Abort&) {
    emit refresh();
    return false;
  } catch (const std::exception& e) {
    if (auto* missing = dynamic_cast<const core::MissingSetting*>(&e); missing && missingSettingOffer()) {
      typingKept_ = !missingSettingOffer()(qobject_cast<QWidget*>(parent()), *missing);
      emit refresh();
      return false;
    }
    emit refresh();
    const std::string texto = errorText(e);
    if (interaction_) interaction_->error(texto);
    else QMessageBox::warning(qobject_cast<QWidget*>(parent()), QApplication::applicationDisplayName(), QString::fromStdString(texto));
    return false;
  }
  link_->check();
  return true;
}

// ====================================================================== DbEdit

DbEdit::DbEdit(db::Dataset& dataset, std::string field, QWidget* parent)
    : QLineEdit(parent), link_(new FieldLink(dataset, std::move(field), this)) {
  setObjectName(QStringLiteral("edt%1").arg(qs(link_->fieldName())));
  connect(link_, &FieldLink::refresh, this, &DbEdit::reload);
  connect(this, &QLineEdit::editingFinished, this, [this] { commit(); });
  if (db::Dataset* ds = link_->dataset()) {
    int i = ds->fieldIndex(link_->fieldName());
    if (i >= 0 && ds->fieldDef(i).type == db::FieldType::Text && ds->fieldDef(i).size > 0) setMaxLength(ds->fieldDef(i).size);
  }
  installFocusColors(this);
  reload();
}

QString DbEdit::shownText() const {
  return link_->hasField() ? qs(core::trimRight(link_->field().asString())) : QString();
}

void DbEdit::reload() {
  if (writing_ || (hasFocus() && isModified())) return;  // the person is typing
  reading_ = true;
  setText(shownText());
  // A text longer than the box shows from its start, not scrolled to its end.
  if (!hasFocus()) setCursorPosition(0);
  setModified(false);
  reading_ = false;
}

bool DbEdit::commit() {
  if (reading_ || !isModified()) return true;
  setModified(false);
  const QString typed = text();
  std::string t = ss(typed);
  if (upper_) t = core::upperLatin(t);
  return writeTyped(typed, [&](db::Field& f) { f.setAsString(t); });
}

bool DbEdit::writeTyped(const QString& typed, const std::function<void(db::Field&)>& assign) {
  // While the value is written (and a refusal's offer runs) the box shows what
  // was typed: the focus coming back to it does not read the field over it.
  writing_ = true;
  const bool ok = link_->write(assign);
  writing_ = false;
  if (ok || !link_->typingKept()) {
    reload();
    return ok;
  }
  reading_ = true;
  setText(typed);
  setModified(true);
  reading_ = false;
  // Once the move of the focus that left the box (a Tab) is over, the focus
  // comes back, and the text is the person's typing again, which leaving the
  // box takes (the line edit forgets the typing as it ends its editing).
  QTimer::singleShot(0, this, [this, typed] {
    if (!isModified() || text() != typed) return;
    reading_ = true;
    clear();
    insert(typed);
    setModified(true);
    reading_ = false;
    setFocus(Qt::OtherFocusReason);
  });
  return ok;
}

void DbEdit::discardTyping() {
  setModified(false);
  reload();
}

void DbEdit::focusInEvent(QFocusEvent* event) {
  // The text to type over first (a number shows without its mask), then the
  // line edit's own entry, which chooses all of it when entered by Tab.
  if (!isModified()) reload();
  QLineEdit::focusInEvent(event);
}

void DbEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!isModified()) reload();
}

// ====================================================================== DbMaskEdit

DbMaskEdit::DbMaskEdit(db::Dataset& dataset, std::string field, MaskKind kind, QWidget* parent)
    : DbEdit(dataset, std::move(field), parent), kind_(kind) {
  setMaxLength(32767);
  switch (kind) {
    case MaskKind::Cpf: setInputMask(QStringLiteral("000.000.000-00;_")); break;
    // ">" upper-cases the letters as they are typed; "n" is a letter or digit.
    case MaskKind::Cnpj: setInputMask(QStringLiteral(">nn.nnn.nnn/nnnn-00;_")); break;
    case MaskKind::Cep: setInputMask(QStringLiteral("00000-000;_")); break;
    case MaskKind::Phone:
      setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9() -]{0,16}")), this));
      break;
  }
  // However narrow the layout it stands in, the box shows a whole value
  // through its mask.
  const char* inteiro = kind == MaskKind::Cpf    ? "000.000.000-00"
                        : kind == MaskKind::Cnpj ? "00.000.000/0000-00"
                        : kind == MaskKind::Cep  ? "00000-000"
                                                 : "(00)00000-0000";
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QMargins m = textMargins();
  // The line edit's own margin of two pixels a side and the cursor's pixel.
  const QSize texto(fontMetrics().horizontalAdvance(QString::fromLatin1(inteiro)) + m.left() + m.right() + 5,
                    fontMetrics().height());
  setMinimumWidth(style()->sizeFromContents(QStyle::CT_LineEdit, &opt, texto, this).width());
  reading_ = true;
  setText(shownText());
  setModified(false);
  reading_ = false;
}

QString DbMaskEdit::shownText() const { return qs(formatDocument(kind_, ss(DbEdit::shownText()))); }

bool DbMaskEdit::commit() {
  if (reading_ || !isModified()) return true;
  setModified(false);
  std::string chars = documentCharacters(kind_, ss(text()));
  std::string stored = unmasked_ ? chars : formatDocument(kind_, chars);
  const QString typed = text();
  return writeTyped(typed, [&](db::Field& f) {
    if (chars.empty()) f.setNull();
    else f.setString(stored);
  });
}

// ====================================================================== DbNumberEdit

DbNumberEdit::DbNumberEdit(db::Dataset& dataset, std::string field, QWidget* parent)
    : DbEdit(dataset, std::move(field), parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.]*,?[0-9]*")), this));
  setMaxLength(32);
  reading_ = true;
  setText(shownText());
  setModified(false);
  reading_ = false;
}

void DbNumberEdit::setMask(std::string mask) {
  mask_ = std::move(mask);
  if (hasFocus() && isModified()) return;  // the person is typing
  reading_ = true;
  setText(shownText());
  setModified(false);
  reading_ = false;
}

QString DbNumberEdit::shownText() const {
  if (!link_->hasField()) return {};
  db::Field f = link_->field();
  // Typed without grouping; shown through the mask (the field's own by default).
  if (hasFocus()) return qs(f.asString());
  return qs(widgets::displayText(f.value(), f.def(), mask_));
}

bool DbNumberEdit::commit() {
  if (reading_ || !isModified()) return true;
  setModified(false);
  const QString typed = text();
  std::string t = normalizeNumberText(ss(typed));
  return writeTyped(typed, [&](db::Field& f) { f.setAsString(t); });
}

// ====================================================================== DbButtonEdit

DbButtonEdit::DbButtonEdit(db::Dataset& dataset, std::string field, QWidget* parent)
    : DbEdit(dataset, std::move(field), parent) {
  QPixmap dots(16, 16);
  dots.fill(Qt::transparent);
  {
    QPainter p(&dots);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(dots.rect(), Qt::AlignCenter, QStringLiteral("…"));
  }
  button_ = addAction(QIcon(dots), QLineEdit::TrailingPosition);
  button_->setToolTip(QStringLiteral("Localizar"));
  connect(button_, &QAction::triggered, this, [this] {
    discardTyping();
    emit searchRequested();
  });
}

void DbButtonEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F11) {
    discardTyping();
    emit searchRequested();
    return;
  }
  DbEdit::keyPressEvent(event);
}

void DbMaskEdit::keyPressEvent(QKeyEvent* event) {
  // An empty masked edit takes typing from its first position, wherever the
  // cursor was left: Qt would drop the keys typed past the blanks.
  const QString t = event->text();
  if (!inputMask().isEmpty() && !t.isEmpty() && t[0].isLetterOrNumber() && documentCharacters(kind_, ss(text())).empty() &&
      cursorPosition() != 0)
    setCursorPosition(0);
  DbEdit::keyPressEvent(event);
}

// ====================================================================== DbDateEdit

DbDateEdit::DbDateEdit(db::Dataset& dataset, std::string field, bool withTime, QWidget* parent)
    : QDateTimeEdit(parent), link_(new FieldLink(dataset, std::move(field), this)), withTime_(withTime) {
  setObjectName(QStringLiteral("edt%1").arg(qs(link_->fieldName())));
  setCalendarPopup(true);
  setDisplayFormat(withTime ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
  // The lowest date stands for an empty field.
  setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
  setSpecialValueText(QStringLiteral(" "));
  connect(link_, &FieldLink::refresh, this, &DbDateEdit::reload);
  connect(this, &QDateTimeEdit::editingFinished, this, [this] { commit(); });
  installFocusColors(this);
  reload();
}

bool DbDateEdit::focusNextPrevChild(bool next) {
  // The next control that takes Tab outside this edit (its own line edit is
  // in the focus chain too).
  QWidget* n = this;
  for (int i = 0; i < 1000; ++i) {
    n = next ? n->nextInFocusChain() : n->previousInFocusChain();
    if (!n || n == this) return false;
    if (isAncestorOf(n)) continue;
    if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled()) {
      n->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return false;
}

bool DbDateEdit::isEmptyDate() const { return dateTime() == minimumDateTime(); }

void DbDateEdit::reload() {
  reading_ = true;
  core::Value v = link_->value();
  core::DateTime dt;
  if (auto* d = std::get_if<core::Date>(&v)) dt = d->dateTime();
  else if (auto* t = std::get_if<core::DateTime>(&v)) dt = *t;
  setDateTime(dt.isEmpty() ? minimumDateTime() : toQt(dt));
  reading_ = false;
}

bool DbDateEdit::commit() {
  if (reading_ || !link_->hasField()) return true;
  core::Value now = link_->value();
  QDateTime shown = dateTime();
  core::DateTime dt;
  if (!isEmptyDate()) {
    QDate d = shown.date();
    QTime t = withTime_ ? shown.time() : QTime(0, 0);
    dt = core::DateTime::fromCivil(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
  }
  core::DateTime before;
  if (auto* d = std::get_if<core::Date>(&now)) before = d->dateTime();
  else if (auto* t = std::get_if<core::DateTime>(&now)) before = *t;
  if (before == dt) return true;
  return link_->write([&](db::Field& f) {
    if (dt.isEmpty()) f.setNull();
    else if (withTime_) f.setDateTime(dt);
    else f.setDate(core::Date(dt));
  });
}

void DbDateEdit::focusOutEvent(QFocusEvent* event) {
  QDateTimeEdit::focusOutEvent(event);
  commit();
}

// ====================================================================== DbMemo

DbMemo::DbMemo(db::Dataset& dataset, std::string field, QWidget* parent)
    : QPlainTextEdit(parent), link_(new FieldLink(dataset, std::move(field), this)) {
  setObjectName(QStringLiteral("mem%1").arg(qs(link_->fieldName())));
  connect(link_, &FieldLink::refresh, this, &DbMemo::reload);
  installFocusColors(this);
  reload();
}

void DbMemo::reload() {
  if (hasFocus() && document()->isModified()) return;
  reading_ = true;
  setPlainText(link_->hasField() ? qs(link_->field().asString()) : QString());
  document()->setModified(false);
  reading_ = false;
}

bool DbMemo::commit() {
  if (reading_ || !document()->isModified()) return true;
  document()->setModified(false);
  std::string t = ss(toPlainText());
  return link_->write([&](db::Field& f) { f.setAsString(t); });
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  commit();
}

// ====================================================================== DbCheckBox

DbCheckBox::DbCheckBox(db::Dataset& dataset, std::string field, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), link_(new FieldLink(dataset, std::move(field), this)) {
  setObjectName(QStringLiteral("ckb%1").arg(qs(link_->fieldName())));
  connect(link_, &FieldLink::refresh, this, &DbCheckBox::reload);
  reload();
}

void DbCheckBox::setReadOnly(bool on) {
  readOnly_ = on;
  setFocusPolicy(on ? Qt::NoFocus : Qt::StrongFocus);
}

void DbCheckBox::reload() {
  core::Value v = link_->value();
  bool on = false;
  if (auto* b = std::get_if<bool>(&v)) on = *b;
  else if (auto* s = std::get_if<std::string>(&v)) on = core::upperAscii(core::trimBlanks(*s)) == "S";
  setChecked(on);
}

void DbCheckBox::nextCheckState() {
  if (readOnly_) return;
  bool on = !isChecked();
  if (link_->write([&](db::Field& f) {
        if (f.type() == db::FieldType::Boolean) f.setBoolean(on);
        else f.setString(on ? "S" : "N");
      }))
    setChecked(on);
  else
    reload();
}

// ====================================================================== DbComboBox

DbComboBox::DbComboBox(db::Dataset& dataset, std::string field, QWidget* parent)
    : QComboBox(parent), link_(new FieldLink(dataset, std::move(field), this)) {
  setObjectName(QStringLiteral("cbx%1").arg(qs(link_->fieldName())));
  connect(link_, &FieldLink::refresh, this, &DbComboBox::reload);
  connect(this, &QComboBox::activated, this, [this](int i) {
    if (reading_ || i < 0 || i >= static_cast<int>(values_.size())) return;
    std::string v = values_[static_cast<std::size_t>(i)];
    if (!link_->write([&](db::Field& f) { f.setAsString(v); })) reload();
  });
  installFocusColors(this);
}

void DbComboBox::addValue(const std::string& value, const QString& text) {
  values_.push_back(value);
  reading_ = true;
  addItem(text);
  reading_ = false;
  reload();
}

void DbComboBox::reload() {
  reading_ = true;
  std::string v = link_->hasField() ? core::trimBlanks(link_->field().asString()) : std::string();
  int at = -1;
  for (std::size_t i = 0; i < values_.size(); ++i)
    if (core::equalsIgnoreCase(values_[i], v)) at = static_cast<int>(i);
  setCurrentIndex(at);
  reading_ = false;
}

void DbComboBox::showPopup() {
  if (!readOnly_) QComboBox::showPopup();
}
void DbComboBox::keyPressEvent(QKeyEvent* event) {
  if (readOnly_ && changesValue(event)) return;
  QComboBox::keyPressEvent(event);
}
void DbComboBox::wheelEvent(QWheelEvent* event) {
  if (!readOnly_) QComboBox::wheelEvent(event);
}

// ====================================================================== DbLookupCombo

DbLookupCombo::DbLookupCombo(db::Dataset& dataset, std::string field, db::Dataset& lookup, std::string keyField,
                             std::string listField, QWidget* parent)
    : QComboBox(parent), link_(new FieldLink(dataset, std::move(field), this)), list_(new DatasetModel(lookup, this)) {
  setObjectName(QStringLiteral("cbx%1").arg(qs(link_->fieldName())));
  Column key, name;
  key.field = std::move(keyField);
  name.field = std::move(listField);
  // The list of one table: its code and its name, as the table's own grid
  // titles them; any other list column by its caption.
  key.caption = "Código";
  if (core::equalsIgnoreCase(name.field, "nm" + key.field.substr(std::min<std::size_t>(2, key.field.size()))))
    name.caption = "Nome";
  list_->setColumns({key, name});
  list_->setReadOnly(true);
  auto* popup = new QTableView;
  popup->setSelectionBehavior(QAbstractItemView::SelectRows);
  popup->verticalHeader()->hide();
  popup->horizontalHeader()->setStretchLastSection(true);
  popup->setShowGrid(false);
  setView(popup);
  setModel(list_);
  setModelColumn(1);
  // As wide as the form gives it, not as its longest name: the list opens as wide as its rows.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(10);
  connect(link_, &FieldLink::refresh, this, &DbLookupCombo::reload);
  connect(list_, &QAbstractItemModel::modelReset, this, &DbLookupCombo::reload);
  connect(this, &QComboBox::activated, this, [this](int row) { choose(row); });
  installFocusColors(this);
  reload();
}

void DbLookupCombo::reload() {
  reading_ = true;
  int at = -1;
  if (link_->hasField() && !link_->field().isNull()) {
    std::string want = link_->field().asString();
    for (int r = 0; r < list_->rowCount() && at < 0; ++r)
      if (displayText(list_->value(r, keyColumn_), db::FieldDef::text("", 0), {}) == want) at = r;
  }
  setCurrentIndex(at);
  reading_ = false;
}

void DbLookupCombo::choose(int row) {
  if (reading_ || row < 0) return;
  core::Value code = list_->value(row, keyColumn_);
  if (!link_->write([&](db::Field& f) { f.setValue(code); })) reload();
}

void DbLookupCombo::setReadOnly(bool on) {
  readOnly_ = on;
  if (QLineEdit* e = lineEdit()) e->setReadOnly(on);
}

void DbLookupCombo::setTypeAhead() {
  if (completer_) return;
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  lineEdit()->setReadOnly(readOnly_);
  auto* names = new FoldedNames(this);
  names->setSourceModel(list_);
  completer_ = new QCompleter(names, this);
  completer_->setCompletionColumn(modelColumn());
  completer_->setCompletionRole(kFoldedRole);
  completer_->setCaseSensitivity(Qt::CaseSensitive);
  completer_->setFilterMode(Qt::MatchStartsWith);
  completer_->setCompletionMode(QCompleter::PopupCompletion);
  completer_->setWidget(lineEdit());
  connect(lineEdit(), &QLineEdit::textEdited, completer_, [this](const QString& t) {
    if (readOnly_) return;
    completer_->setCompletionPrefix(folded(t));
    if (!t.isEmpty()) completer_->complete();
  });
  connect(completer_, QOverload<const QModelIndex&>::of(&QCompleter::activated), this,
          [this, names](const QModelIndex& i) {
            auto* proxy = qobject_cast<QAbstractProxyModel*>(completer_->completionModel());
            const QModelIndex n = proxy ? proxy->mapToSource(i) : i;
            const int row = names->mapToSource(n).row();
            reading_ = true;
            setCurrentIndex(row);
            reading_ = false;
            choose(row);
          });
  reload();
}

QStringList DbLookupCombo::completions(const QString& typed) const {
  QStringList out;
  const QString f = folded(typed);
  for (int r = 0; r < list_->rowCount(); ++r) {
    const QString n = list_->index(r, modelColumn()).data(Qt::DisplayRole).toString();
    if (folded(n).startsWith(f)) out << n;
  }
  return out;
}

void DbLookupCombo::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // What was typed and not chosen gives way to the box's value.
  if (completer_ && event->reason() != Qt::PopupFocusReason) reload();
}

void DbLookupCombo::showPopup() {
  if (readOnly_) return;
  auto* lista = static_cast<QTableView*>(view());
  lista->resizeColumnsToContents();
  const int largura = lista->horizontalHeader()->length() + lista->verticalScrollBar()->sizeHint().width() +
                      2 * lista->frameWidth();
  lista->setMinimumWidth(std::min(largura, screen() ? screen()->availableGeometry().width() : largura));
  QComboBox::showPopup();
}
void DbLookupCombo::keyPressEvent(QKeyEvent* event) {
  if (readOnly_ && changesValue(event)) return;
  QComboBox::keyPressEvent(event);
}
void DbLookupCombo::wheelEvent(QWheelEvent* event) {
  if (!readOnly_) QComboBox::wheelEvent(event);
}

// ====================================================================== DbImage

DbImage::DbImage(db::Dataset& dataset, std::string field, QWidget* parent)
    : QLabel(parent), link_(new FieldLink(dataset, std::move(field), this)) {
  setObjectName(QStringLiteral("img%1").arg(qs(link_->fieldName())));
  setAlignment(Qt::AlignCenter);
  setMinimumSize(32, 32);
  connect(link_, &FieldLink::refresh, this, &DbImage::reload);
  reload();
}

void DbImage::reload() {
  QPixmap pm;
  if (link_->hasField()) {
    std::string bytes = link_->field().asBytes();
    pm.loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  if (pm.isNull()) {
    clear();
    return;
  }
  setPixmap(pm.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DbImage::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  reload();
}

bool DbImage::setImage(const std::string& bytes) {
  return link_->write([&](db::Field& f) { f.setValue(core::Blob{bytes}); });
}

// ====================================================================== calendars

namespace {

// The calendar of an empty date opens at today's month: date edits stand for
// the empty date with their lowest one (shown blank), whose month (janeiro
// 1900) is no place to start choosing from. Only the month shown changes: the
// date stays empty until a day is chosen. Every date edit of the program has
// it, the data-aware ones, the grids' cells and the forms' own.
class EmptyDateCalendarAtToday final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* calendar = qobject_cast<QCalendarWidget*>(watched);
    if (!calendar) return false;
    for (QWidget* p = calendar->parentWidget(); p; p = p->parentWidget()) {
      auto* edit = qobject_cast<QDateTimeEdit*>(p);
      if (!edit) continue;
      const QDate today = QDate::currentDate();
      if (edit->calendarWidget() == calendar && edit->date() == edit->minimumDate() &&
          today > edit->minimumDate() && today <= edit->maximumDate())
        calendar->setCurrentPage(today.year(), today.month());
      break;
    }
    return false;
  }
};

// A date typed into a date edit takes, with its separators or without them.
// The empty date is the edit's lowest one shown blank, with no sections to
// type into, so the edit would drop every digit: the first digit gives it
// today's date with its first section chosen, and the digits typed go over it
// section by section ("15042026" or "15/04/2026"); a part not typed keeps
// today's; in a date already there, the first digit typed into a section
// goes over it. A section filled moves on to the next by itself, so the separator
// typed right after it is the same move, not one more. Every date edit of the
// program has it, as the calendar above.
class TypingADate final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* edit = qobject_cast<QDateTimeEdit*>(watched);
    if (!edit || edit->isReadOnly()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString t = key->text();
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool digit = plain && t.size() == 1 && t[0].isDigit();
    const bool separator = plain && t.size() == 1 && t[0].isPunct();
    // The digit before this key filled its section and moved on.
    const bool moved = last_ == edit && edit->currentSectionIndex() != sectionBefore_;
    const bool continuing = last_ == edit && !moved;
    last_ = nullptr;
    if (separator && moved) return true;
    if (!digit) return false;
    if (!edit->specialValueText().isEmpty() && edit->date() == edit->minimumDate()) {
      const QDate today = QDate::currentDate();
      if (today <= edit->minimumDate() || today > edit->maximumDate()) return false;
      edit->setDateTime(QDateTime(today, QTime(0, 0)));
      edit->setSelectedSection(edit->sectionAt(0));
    } else if (!continuing && edit->currentSection() != QDateTimeEdit::NoSection) {
      // The first digit of a section goes over it, wherever the click left
      // the cursor in it (put among its digits it would be refused).
      edit->setSelectedSection(edit->currentSection());
    }
    last_ = edit;
    sectionBefore_ = edit->currentSectionIndex();
    return false;
  }

 private:
  QPointer<QDateTimeEdit> last_;
  int sectionBefore_ = -1;
};

void installEmptyDateCalendarAtToday() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->installEventFilter(new EmptyDateCalendarAtToday(app));
    app->installEventFilter(new TypingADate(app));
  }
}

}  // namespace

// Installed once the application object exists, in the program and in every
// test that builds screens.
Q_COREAPP_STARTUP_FUNCTION(installEmptyDateCalendarAtToday)

}  // namespace orvane::platform::widgets
