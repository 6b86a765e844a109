#pragma once
// With ORVANE_SCREENSHOT_DIR set, a window as a picture there for a person to
// judge: a form at the common screen size of 1366×768, a dialog at its own.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <cstdlib>
#include <map>
#include <string>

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

// The shown boxes of a group of caption and box pairs (two a line) stand one
// after the other: no line but the last (or one before a pair that takes a
// whole line) has an empty place, none is empty.
// Empty when so, else the line with the hole.
inline std::string buracoNaGrade(QWidget* grupo) {
  auto* g = grupo ? qobject_cast<QGridLayout*>(grupo->layout()) : nullptr;
  if (!g) return "sem grade";
  std::map<int, std::map<int, int>> linhas;  // line -> first column -> columns taken
  for (int i = 0; i < g->count(); ++i) {
    auto* r = qobject_cast<QLabel*>(g->itemAt(i)->widget());
    QWidget* campo = r ? r->buddy() : nullptr;  // or the row of boxes holding it
    while (campo && campo != grupo && g->indexOf(campo) < 0) campo = campo->parentWidget();
    if (!campo || campo == grupo || !campo->isVisibleTo(grupo)) continue;
    int linha = 0, coluna = 0, l = 0, c = 0;
    g->getItemPosition(g->indexOf(campo), &linha, &coluna, &l, &c);
    linhas[linha][coluna] = c;
  }
  if (linhas.empty()) return "sem campos";
  const int ultima = linhas.rbegin()->first;
  for (int k = 0; k <= ultima; ++k) {
    const auto& l = linhas[k];
    const bool esquerda = l.count(1) > 0, cheia = (esquerda && l.at(1) >= 3) || (esquerda && l.count(3) > 0);
    // A line ends short only before a pair that takes a whole line.
    const bool antesDeInteira = k < ultima && linhas[k + 1].count(1) > 0 && linhas[k + 1].at(1) >= 3;
    if (!esquerda || (k < ultima && !cheia && !antesDeInteira)) return "linha " + std::to_string(k);
  }
  return {};
}

}  // namespace orvane::uitest
