/*
 * Converts between Qt's text document and the RTF model, and uses both directions in an editor
 * bound to a database field. Field text goes through lerCorpo and carregarDocumento into the
 * editor; on the way back documentoDe and escreverRtf produce the RTF that gravar writes. The
 * document's modified flag ties the two together: reload clears it after loading, typing sets it,
 * and gravar writes only while it is set.
 */
#include "messaging/email/view/texto_rico.h"
#include "platform/widgets/qtext.h"

#include <QBrush>
#include <QColor>
#include <QFocusEvent>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "platform/db/dataset.h"
#include "platform/widgets/editors.h"

namespace orvane::messaging::view {

namespace {

using orvane::platform::widgets::qs;
std::string s(const QString& t) { return t.toStdString(); }

// Qt alignments are bit flags that may also carry a vertical part, so each is tested with a mask
// and not by equality. Whatever matches none counts as left.
Alinhamento alinhamentoDe(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return Alinhamento::Centro;
  if (a & Qt::AlignRight) return Alinhamento::Direita;
  if (a & Qt::AlignJustify) return Alinhamento::Justificado;
  return Alinhamento::Esquerda;
}

Qt::Alignment alinhamentoQt(Alinhamento a) {
  switch (a) {
    case Alinhamento::Centro: return Qt::AlignHCenter;
    case Alinhamento::Direita: return Qt::AlignRight;
    case Alinhamento::Justificado: return Qt::AlignJustify;
    case Alinhamento::Esquerda: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

DocumentoRtf documentoDe(const QTextDocument& documento) {
  DocumentoRtf d;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
    Paragrafo p;
    p.alinhamento = alinhamentoDe(b.blockFormat().alignment());
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const QTextCharFormat cf = frag.charFormat();
      FormatoTexto f;
      // Bold or any heavier weight counts as bold; a semi-bold weight does not.
      f.negrito = cf.fontWeight() >= QFont::Bold;
      f.italico = cf.fontItalic();
      f.sublinhado = cf.fontUnderline();
      f.tachado = cf.fontStrikeOut();
      // Font, size and colour are copied only when the fragment sets them itself. Otherwise the
      // run keeps the model's defaults, and loading it again leaves the editor's own font in
      // effect.
      if (cf.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList familias = cf.fontFamilies().toStringList();
        if (!familias.isEmpty()) f.fonte = s(familias.first());
      }
      if (cf.hasProperty(QTextFormat::FontPointSize)) f.tamanho = cf.fontPointSize();
      if (cf.hasProperty(QTextFormat::ForegroundBrush)) {
        f.temCor = true;
        // Drops the alpha byte: opaque red 0xffff0000 is kept as 0xff0000, and carregarDocumento
        // puts the 0xff back.
        f.cor = cf.foreground().color().rgb() & 0xffffffu;
      }
      std::string texto = s(frag.text());
      // Line separators of the editor end the line as a paragraph does.
      for (std::size_t k; (k = texto.find("\xe2\x80\xa8")) != std::string::npos;) texto.replace(k, 3, 1, ' ');
      // Neighbouring fragments of equal format are joined, so bold "ab" followed by bold "cd"
      // gives one run "abcd".
      if (!p.trechos.empty() && p.trechos.back().formato == f)
        p.trechos.back().texto += texto;
      else
        p.trechos.push_back({texto, f});
    }
    d.paragrafos.push_back(std::move(p));
  }
  // An empty Qt document still has one block. Reducing it to no paragraphs lets gravar recognise
  // empty text and store null.
  if (d.paragrafos.size() == 1 && d.paragrafos[0].trechos.empty()) d.paragrafos.clear();
  return d;
}

void carregarDocumento(QTextDocument& documento, const DocumentoRtf& doc) {
  documento.clear();
  QTextCursor c(&documento);
  for (std::size_t i = 0; i < doc.paragrafos.size(); ++i) {
    const Paragrafo& p = doc.paragrafos[i];
    QTextBlockFormat bf;
    bf.setAlignment(alinhamentoQt(p.alinhamento));
    // A cleared document already holds one block, so the first paragraph reuses it; inserting one
    // here would leave a blank line at the top.
    if (i == 0)
      c.setBlockFormat(bf);
    else
      c.insertBlock(bf, QTextCharFormat());
    for (const Trecho& t : p.trechos) {
      QTextCharFormat cf;
      if (t.formato.negrito) cf.setFontWeight(QFont::Bold);
      if (t.formato.italico) cf.setFontItalic(true);
      if (t.formato.sublinhado) cf.setFontUnderline(true);
      if (t.formato.tachado) cf.setFontStrikeOut(true);
      if (!t.formato.fonte.empty()) cf.setFontFamilies({qs(t.formato.fonte)});
      if (t.formato.tamanho > 0) cf.setFontPointSize(t.formato.tamanho);
      if (t.formato.temCor) cf.setForeground(QColor::fromRgb(static_cast<QRgb>(0xff000000u | t.formato.cor)));
      c.insertText(qs(t.texto), cf);
    }
  }
}

DbTextoRico::DbTextoRico(platform::db::Dataset& dataset, std::string field, QWidget* parent)
    : QTextEdit(parent), link_(new platform::widgets::FieldLink(dataset, std::move(field), this)) {
  setObjectName(QStringLiteral("mem%1").arg(qs(link_->fieldName())));
  setAcceptRichText(true);
  connect(link_, &platform::widgets::FieldLink::refresh, this, &DbTextoRico::reload);
  platform::widgets::installFocusColors(this);
  reload();
}

void DbTextoRico::reload() {
  // A refresh must not overwrite what the person is still typing, so a changed document with the
  // focus is left alone.
  if (hasFocus() && document()->isModified()) return;
  const std::string texto = link_->hasField() ? link_->field().asString() : std::string();
  carregarDocumento(*document(), lerCorpo(texto));
  // Filling the document counts as a modification. Without this reset, merely leaving the editor
  // would write the field.
  document()->setModified(false);
}

void DbTextoRico::gravar() {
  if (!document()->isModified()) return;
  // Cleared before the write, so a gravar called again while the field is being written returns at
  // once.
  document()->setModified(false);
  const DocumentoRtf doc = documentoDe(*document());
  const std::string rtf = doc.paragrafos.empty() ? std::string() : escreverRtf(doc);
  link_->write([&](platform::db::Field& f) {
    if (rtf.empty())
      f.setNull();
    else
      f.setAsString(rtf);
  });
}

void DbTextoRico::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  gravar();
}

}  // namespace orvane::messaging::view
