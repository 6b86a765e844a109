/*
 * One table of text pairs serves two paths: Texto searches it directly, while a translator
 * installed by ChangeValues lets Qt's own dialogs draw on it. Qt asks that translator first and
 * falls back to its catalogue when the answer is a null string. Both paths compare the whole
 * source text, ampersand included.
 */
#include "app/view/traducao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>

namespace orvane::app::view {

namespace {

const std::pair<const char*, const char*> kTextos[] = {
    {"Warning", "Atenção"},         {"Error", "Erro"},
    {"Information", "Information"}, {"Confirm", "Confirm"},
    {"&Yes", "&Sim"},               {"&No", "&Não"},
    {"OK", "OK"},                   {"Cancel", "Cancelar"},
    {"&Help", "&Ajuda"},            {"Help", "Ajuda"},
    {"&Abort", "&Abortar"},         {"Abort", "&Abortar"},
    {"&Retry", "&Repetir"},         {"Retry", "&Repetir"},
    {"&Ignore", "&Ignorar"},        {"Ignore", "&Ignorar"},
    {"&All", "&Tudo"},              {"N&o to All", "N&ao para Tudo"},
    {"Yes to &All", "Sim para &Tudo"}, {"&Close", "&Fechar"},
    {"Close", "&Fechar"},
};

class Tradutor final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // With no catalogue loaded, the base class would report itself empty, and installTranslator
  // would then return false without sending LanguageChange.
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    (void)disambiguation;
    (void)n;
    if (!source) return {};
    const std::string c = context ? context : "";
    // Other contexts get a null string, so "Close" used elsewhere is not replaced from this table.
    if (c != "QPlatformTheme" && c != "QDialogButtonBox" && c != "QMessageBox") return {};
    for (const auto& [from, to] : kTextos)
      if (std::string(source) == from) return QString::fromUtf8(to);
    return {};
  }
};

}  // namespace

void TTraducao::ChangeValues() {
  static Tradutor* instalado = nullptr;
  // Without an application nothing is marked as installed, so a later call can still do the work.
  if (instalado || !QCoreApplication::instance()) return;
  const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(brasil);
  // The translator installed last is asked first: the toolkit's catalogue
  // goes in before the program's own texts.
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (qt->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  instalado = new Tradutor(QCoreApplication::instance());
  QCoreApplication::installTranslator(instalado);
}

// Ignores context: "Abort" gives "&Abortar", but "Yes" comes back unchanged because only "&Yes" is
// listed.
std::string TTraducao::Texto(const std::string& original) {
  for (const auto& [from, to] : kTextos)
    if (original == from) return to;
  return original;
}

}  // namespace orvane::app::view
