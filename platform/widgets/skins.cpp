/*
 * Switches the application's style and palette together and remembers the name of the look last
 * applied. Both setters first install a style, then a palette, either built from a few colours by
 * tinted or taken from the style itself, and record the name last. The style, the palette and the
 * name are global to the process, so a change reaches every widget that has no style or palette of
 * its own.
 */
#include "platform/widgets/skins.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace orvane::platform::widgets {

namespace {

QString currentLook = QStringLiteral("Office11");

// The factory returns null for a style it does not have; the present style then stays and only the
// palette changes. QApplication takes ownership of the style.
void useStyle(const QString& name) {
  if (QStyle* s = QStyleFactory::create(name)) QApplication::setStyle(s);
}

QPalette tinted(const QColor& window, const QColor& base, const QColor& text, const QColor& button,
                const QColor& highlight) {
  QPalette p;
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::Highlight, highlight);
  p.setColor(QPalette::HighlightedText, Qt::white);
  // Disabled entries (menus, toolbar buttons, fields) are drawn halfway
  // between the text and the window, so they read as greyed on light and dark
  // skins alike; the styles' raised copy of a disabled text takes the base
  // colour and does not show.
  const QColor cinza((text.red() + window.red()) / 2, (text.green() + window.green()) / 2,
                     (text.blue() + window.blue()) / 2);
  // With black text on the Office11 window (227, 239, 255) the integer halves give (113, 119,
  // 127).
  for (QPalette::ColorRole r : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, r, cinza);
  p.setColor(QPalette::Disabled, QPalette::Light, base);
  return p;
}

}  // namespace

void LookAndFeel::setKind(Kind kind) {
  switch (kind) {
    case Kind::Office11:
      useStyle(QStringLiteral("Fusion"));
      QApplication::setPalette(tinted(QColor(227, 239, 255), Qt::white, Qt::black, QColor(214, 228, 250),
                                      QColor(49, 106, 197)));
      currentLook = QStringLiteral("Office11");
      break;
    case Kind::UltraFlat:
      useStyle(QStringLiteral("Fusion"));
      QApplication::setPalette(tinted(QColor(245, 245, 245), Qt::white, Qt::black, QColor(240, 240, 240),
                                      QColor(51, 153, 255)));
      // Spelled unlike the enumerator UltraFlat; code that compares current() has to use this
      // spelling.
      currentLook = QStringLiteral("Ultraflat");
      break;
    case Kind::Standard:
      useStyle(QStringLiteral("Windows"));
      // The palette is asked of the style just installed, so useStyle has to come first.
      QApplication::setPalette(QApplication::style()->standardPalette());
      currentLook = QStringLiteral("Standard");
      break;
    case Kind::Flat:
      useStyle(QStringLiteral("Fusion"));
      QApplication::setPalette(QApplication::style()->standardPalette());
      currentLook = QStringLiteral("Flat");
      break;
  }
}

// Names are matched exactly, case included.
bool LookAndFeel::setSkin(const QString& name) {
  if (name == QLatin1String("DarkSide") || name == QLatin1String("Black")) {
    useStyle(QStringLiteral("Fusion"));
    const QColor window = name == QLatin1String("Black") ? QColor(20, 20, 20) : QColor(45, 45, 48);
    // lighter(130) raises the brightness by 30 percent, so on Black the buttons go from 20 to 26
    // and stand out from the window.
    QApplication::setPalette(tinted(window, QColor(30, 30, 30), QColor(230, 230, 230), window.lighter(130),
                                    QColor(0, 122, 204)));
  } else if (name == QLatin1String("Office2007Green")) {
    useStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(tinted(QColor(228, 240, 226), Qt::white, Qt::black, QColor(210, 230, 205),
                                    QColor(70, 140, 60)));
  } else {
    // Returns before currentLook is assigned, so current() still names the look in force.
    return false;
  }
  currentLook = name;
  return true;
}

QString LookAndFeel::current() { return currentLook; }

}  // namespace orvane::platform::widgets
