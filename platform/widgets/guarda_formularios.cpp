#include "platform/widgets/guarda_formularios.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

#include <map>
#include <vector>

#include "platform/widgets/dialogs.h"

namespace orvane::platform::widgets {

namespace {

// The box a wheel over `w` would change: the list, date or number box itself
// or the one whose part (the line edit inside) is under the pointer.
QWidget* caixaDaRoda(QObject* o) {
  for (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow(); w = w->parentWidget())
    if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) return w;
  return nullptr;
}

class Guarda final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Polish:
        // The wheel gives no focus: a box reached by scrolling is not taken.
        if (auto* w = qobject_cast<QWidget*>(o);
            w && (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) &&
            w->focusPolicy() == Qt::WheelFocus)
          w->setFocusPolicy(Qt::StrongFocus);
        break;
      case QEvent::Wheel:
        if (QWidget* caixa = caixaDaRoda(o); caixa && !caixa->hasFocus() && !caixa->isAncestorOf(QApplication::focusWidget())) {
          // Handed to the scroll area that holds the box: the form scrolls.
          QAbstractScrollArea* area = nullptr;
          for (QWidget* w = caixa->parentWidget(); w && !area; w = w->isWindow() ? nullptr : w->parentWidget())
            area = qobject_cast<QAbstractScrollArea*>(w);
          if (area && area->viewport()) {
            auto* roda = static_cast<QWheelEvent*>(e);
            QWidget* vista = area->viewport();
            QWheelEvent copia(vista->mapFromGlobal(roda->globalPosition()), roda->globalPosition(), roda->pixelDelta(),
                              roda->angleDelta(), roda->buttons(), roda->modifiers(), roda->phase(), roda->inverted());
            QCoreApplication::sendEvent(vista, &copia);
          }
          return true;
        }
        break;
      case QEvent::Show:
        // A dialog that opens is where the keyboard goes, not the window behind
        // it; it opens whole (never below the size its contents ask for), and
        // while a modal one is up no progress strip stays drawn over it.
        if (auto* d = qobject_cast<QDialog*>(o); d && d->isWindow()) {
          const QSize dica = d->sizeHint();
          if (dica.isValid() && (d->width() < dica.width() || d->height() < dica.height()))
            d->resize(d->size().expandedTo(dica));
          if (d->isModal() && !aparte_.count(d)) {
            std::vector<QPointer<QWidget>> escondidas;
            for (QWidget* w : QApplication::topLevelWidgets())
              if (w != d && qobject_cast<ProgressWindow*>(w) && w->isVisible()) {
                w->hide();
                escondidas.emplace_back(w);
              }
            if (!escondidas.empty()) {
              aparte_[d] = std::move(escondidas);
              connect(d, &QObject::destroyed, this, [this, d] { devolver(d); });
            }
          }
          QPointer<QDialog> dlg(d);
          QTimer::singleShot(0, d, [dlg] {
            if (!dlg || !dlg->isVisible()) return;
            dlg->raise();
            dlg->activateWindow();
            // The keyboard on its first control when nothing inside has it yet.
            if (dlg->isAncestorOf(QApplication::focusWidget())) return;
            if (QWidget* f = dlg->focusWidget()) {
              f->setFocus(Qt::ActiveWindowFocusReason);
              return;
            }
            for (QWidget* c = dlg->nextInFocusChain(); c && c != dlg; c = c->nextInFocusChain())
              if (dlg->isAncestorOf(c) && (c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled()) {
                c->setFocus(Qt::ActiveWindowFocusReason);
                break;
              }
          });
        }
        break;
      case QEvent::Hide:
        if (auto* d = qobject_cast<QDialog*>(o); d && aparte_.count(d)) devolver(d);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void devolver(QObject* d) {
    auto it = aparte_.find(d);
    if (it == aparte_.end()) return;
    for (const QPointer<QWidget>& w : it->second)
      if (w) w->show();
    aparte_.erase(it);
  }
  std::map<QObject*, std::vector<QPointer<QWidget>>> aparte_;
};

}  // namespace

void instalarGuardaDeFormularios() {
  static QPointer<Guarda> guarda;
  if (guarda || !qApp) return;
  guarda = new Guarda(qApp);
  qApp->installEventFilter(guarda);
}

}  // namespace orvane::platform::widgets
