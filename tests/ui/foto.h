#pragma once
// With ORVANE_SCREENSHOT_DIR set, a window as a picture there for a person to
// judge: a form at the common screen size of 1366×768, a dialog at its own.
#include <QApplication>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <cstdlib>

namespace orvane::uitest {

inline void fotografar(QWidget& w, const char* nome, bool telaComum = true) {
  const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  if (telaComum) w.resize(1366, 768);
  QApplication::processEvents();
  w.grab().save(QString::fromUtf8(dir) + "/" + nome + ".png");
}

// Every tab page that holds w brought to the front, so a picture shows it.
inline void mostrarPaginaDe(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget()))
      if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) abas->setCurrentWidget(w);
}

}  // namespace orvane::uitest
