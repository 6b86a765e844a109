/*
 * Colours edits through their palette's Base colour, which also serves as the error mark: red is
 * recognised by reading the palette back. Each corDeFoco call installs an event filter that
 * repaints on focus changes and is owned by the edit.
 */
#include "session/view/estilo.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

namespace orvane::app::view {

namespace {

void fundo(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

class Foco final : public QObject {
 public:
  Foco(QObject* parent, bool branco) : QObject(parent), branco_(branco) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && e->type() == QEvent::FocusIn) fundo(w, QColor(255, 255, 147));
    if (w && e->type() == QEvent::FocusOut && branco_) fundo(w, Qt::white);
    // False lets the edit still receive the focus event; true would swallow it.
    return false;
  }

 private:
  bool branco_;
};

}  // namespace

void corDeFoco(QWidget* edit, bool brancoAoSair) {
  edit->installEventFilter(new Foco(edit, brancoAoSair));
  if (auto* line = qobject_cast<QLineEdit*>(edit))
    QObject::connect(line, &QLineEdit::textChanged, line, [line] {
      // Only red is repainted, so ordinary typing leaves the palette alone.
      if (line->palette().color(QPalette::Base) == QColor(Qt::red)) corNormal(line);
    });
}

void marcarErro(QWidget* edit) { fundo(edit, Qt::red); }

void corNormal(QWidget* edit) {
  fundo(edit, edit->hasFocus() ? QColor(255, 255, 147) : QColor(Qt::white));
}

}  // namespace orvane::app::view
