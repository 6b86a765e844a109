/*
 * Builds a dialog with three tabbed pages, a tree and two read-only texts, and fills them all from
 * one XML text. The static entry point creates the dialog, loads it and runs it only if loading
 * reports something to show.
 */
#include "einvoice/xmlstore/view/xmltotreeview.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <vector>

#include "core/text.h"
#include "einvoice/xmlstore/controller/arvore_xml.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::einvoice::view {

// The pages and the button have Qt parents inside the dialog, so they are destroyed with it.
Tfrmdlgxmltotreeview::Tfrmdlgxmltotreeview(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmdlgxmltotreeview"));
  auto* layout = new QVBoxLayout(this);
  pgc_ = new QTabWidget(this);
  pgc_->setObjectName(QStringLiteral("pgc"));
  trv_ = new QTreeWidget(pgc_);
  trv_->setObjectName(QStringLiteral("trv"));
  trv_->setHeaderHidden(true);
  // The document laid out one element a line, as a browser shows an XML file.
  wbxml_ = new QPlainTextEdit(pgc_);
  wbxml_->setObjectName(QStringLiteral("WBXml"));
  wbxml_->setReadOnly(true);
  wbxml_->setLineWrapMode(QPlainTextEdit::NoWrap);
  mem_ = new QPlainTextEdit(pgc_);
  mem_->setObjectName(QStringLiteral("mem"));
  mem_->setReadOnly(true);
  pgc_->addTab(trv_, QStringLiteral("Tree View"));
  pgc_->addTab(wbxml_, QStringLiteral("XML"));
  pgc_->addTab(mem_, QStringLiteral("Texto"));
  layout->addWidget(pgc_, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  fechar_ = new QPushButton(QStringLiteral("Fechar"), this);
  fechar_->setObjectName(QStringLiteral("btnfechar"));
  rodape->addWidget(fechar_);
  layout->addLayout(rodape);
  connect(fechar_, &QPushButton::clicked, this, &QDialog::accept);
  resize(800, 600);
}

bool Tfrmdlgxmltotreeview::carregar(const std::string& titulo, const std::string& xml) {
  // Parsing comes before any widget is touched: if the parser raises an error, the title and pages
  // keep what they had.
  const std::vector<NoXML> nos = ArvoreXML(xml);
  setWindowTitle(QString::fromStdString(titulo));
  mem_->setPlainText(QString::fromStdString(TextoXMLExibido(xml)));
  wbxml_->setPlainText(QString::fromStdString(XMLIndentado(xml)));
  // Deletes the items of an earlier load, so calling this again replaces the tree instead of
  // extending it.
  trv_->clear();
  // Position in this vector equals the node's index in the list. Since parents come first, a node
  // with parent 0 finds its item already at position 0; skipping a node here would shift every
  // later lookup.
  std::vector<QTreeWidgetItem*> itens;
  itens.reserve(nos.size());
  for (const NoXML& n : nos) {
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(n.texto)});
    if (n.pai < 0) trv_->addTopLevelItem(item);
    else itens[static_cast<std::size_t>(n.pai)]->addChild(item);
    itens.push_back(item);
  }
  trv_->expandAll();
  // A parsed text has its root element, shown even when nothing under it
  // makes a tree node; only an empty text gives a document without nodes.
  return !core::trimBlanks(TextoXMLExibido(xml)).empty();
}

void Tfrmdlgxmltotreeview::ExibirXMLEmArvore(const std::string& titulo, const std::string& xml, bool) {
  // The dialog lives on the stack, so a blank text or a parser error destroys it without it being
  // shown.
  Tfrmdlgxmltotreeview dialogo;
  if (!dialogo.carregar(titulo, xml)) return;
  ui::view::executarDialogo(dialogo);
}

}  // namespace orvane::einvoice::view
