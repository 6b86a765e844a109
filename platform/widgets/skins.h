#pragma once
#include <QString>

namespace orvane::platform::widgets {

// The look of the whole application, as far as Qt's styles and palettes give
// it: the kinds of the classic look-and-feel controller and named skins.
class LookAndFeel {
 public:
  enum class Kind { Office11, UltraFlat, Standard, Flat };
  static void setKind(Kind kind);
  // A named skin ("DarkSide", "Black", "Office2007Green"...); an unknown name
  // keeps the look as it is. True when the name is known.
  static bool setSkin(const QString& name);
  // The current look: a kind's name ("Office11"...) or the skin's.
  static QString current();
};

}  // namespace orvane::platform::widgets
