#pragma once
// With ORVANE_SCREENSHOT_DIR set, a window as a picture there for a person to
// judge: a form at the common screen size of 1366×768, a dialog at its own.
#include <QApplication>
#include <QString>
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

}  // namespace orvane::uitest
