/*
 * Wraps libxml2 trees for the DFe code: reads outside XML under limits, builds and changes
 * documents, and writes them back as text. Outside text goes through the size, blank and document
 * type checks before libxml2 parses it, and faults found on the way surface as XmlParseError with
 * messages in Portuguese. An XmlDocument owns the whole tree; an XmlElement is a bare pointer into
 * it and dangles once its node or document is freed. Text set on elements and attributes is first
 * cleaned to what XML 1.0 can carry, while escaping is left to libxml2 when the tree is saved.
 */
#include "platform/dfe/xml.h"

#include <atomic>
#include <cstdint>

#include <libxml/xmlsave.h>

#include <utility>

#include "platform/dfe/init.h"
#include "platform/dfe/internal.h"

namespace orvane::platform::dfe {
namespace detail {

// Takes over libxml2's structured error handler for the lifetime of this object and keeps the
// previous one to put back. libxml2 holds the address of this object meanwhile, so it must stay in
// place, and nested collectors must end in reverse order for the right handler to return.
ErrorCollector::ErrorCollector() {
  oldUser_ = xmlStructuredErrorContext;
  oldHandler_ = xmlStructuredError;
  xmlSetStructuredErrorFunc(this, &ErrorCollector::handler);
}

ErrorCollector::~ErrorCollector() { xmlSetStructuredErrorFunc(oldUser_, oldHandler_); }

void ErrorCollector::handler(void* user, xmlErrorPtr error) { static_cast<ErrorCollector*>(user)->add(error); }

namespace {

// What a damaged text has, as the person reads it: the parser's own wording is
// English, so the usual faults are told here and any other by its number.
std::string erroDeSintaxe(const xmlError& e) {
  // The switch works on a plain int, since libxml2 keeps the code in an int field rather than in
  // its enum type.
  const int codigo = e.code;
  // For the tag faults libxml2 passes the name of the tag in str1; it may be null, and the message
  // then ends without a name.
  const std::string nome = e.str1 ? std::string(e.str1) : std::string();
  const std::string tag = nome.empty() ? std::string() : " " + nome;
  switch (codigo) {
    case XML_ERR_DOCUMENT_END: return "há conteúdo depois do fim do documento";
    case XML_ERR_DOCUMENT_EMPTY: return "documento vazio";
    case XML_ERR_TAG_NOT_FINISHED:
    case XML_ERR_GT_REQUIRED:
    case XML_ERR_LTSLASH_REQUIRED: return "o documento acaba, ou uma tag se interrompe, antes de fechar a tag" + tag;
    case XML_ERR_TAG_NAME_MISMATCH: return "a tag de fechamento não corresponde à tag aberta" + tag;
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
    case XML_ERR_ENTITYREF_SEMICOL_MISSING:
    case XML_ERR_NAME_REQUIRED: return "um & que não inicia uma referência válida (use &amp;)";
    case XML_ERR_LT_IN_ATTRIBUTE: return "um < dentro do valor de um atributo";
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
    case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_HEX_CHARREF: return "caractere inválido no documento";
    case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
    case XML_ERR_ATTRIBUTE_NOT_STARTED:
    case XML_ERR_ATTRIBUTE_NOT_FINISHED: return "atributo sem valor entre aspas";
    case XML_ERR_ATTRIBUTE_REDEFINED: return "atributo repetido numa tag";
    case XML_ERR_EXTRA_CONTENT: return "há conteúdo depois do fim do documento";
    case XML_ERR_RESERVED_XML_NAME: return "declaração XML fora do início do documento";
    default: break;
  }
  return "erro de sintaxe (código " + std::to_string(codigo) + ")";
}

}  // namespace

// Adds one line per error to the text. Warnings are neither counted nor written; errors past the
// twentieth are counted but not written, so a badly damaged document cannot make the message grow
// without end.
void ErrorCollector::add(const xmlError* error) {
  if (!error || error->level == XML_ERR_WARNING) return;
  ++count_;
  if (count_ > 20) return;  // the first errors say enough
  std::string msg = error->message ? error->message : "erro desconhecido";
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == '\r' || msg.back() == ' ')) msg.pop_back();
  // Only parser errors are reworded. Those of other libxml2 domains, such as namespace errors,
  // keep the library's message, trimmed of its final line breaks and blanks.
  if (error->domain == XML_FROM_PARSER) msg = erroDeSintaxe(*error);
  if (!text_.empty()) text_ += '\n';
  if (error->line > 0) text_ += "linha " + std::to_string(error->line) + ": ";
  text_ += msg;
}

namespace {

std::size_t skipBlanks(std::string_view t, std::size_t i) {
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
  return i;
}

}  // namespace

// Looks for a document type declaration by walking over what may stand before the root: a byte
// order mark, blanks, processing instructions (the XML declaration among them) and comments. The
// first other thing decides: "<!" means a declaration, while a tag, plain text or the end of the
// input means none. The text DOCTYPE inside a comment or in the content is thus not mistaken for
// one.
bool hasDoctype(std::string_view t) {
  std::size_t i = 0;
  if (t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  for (;;) {
    i = skipBlanks(t, i);
    if (t.compare(i, 2, "<?") == 0) {
      std::size_t e = t.find("?>", i + 2);
      // An instruction or comment that never closes is not reported as a DOCTYPE; the parser then
      // rejects it with its own syntax message.
      if (e == std::string_view::npos) return false;
      i = e + 2;
    } else if (t.compare(i, 4, "<!--") == 0) {
      std::size_t e = t.find("-->", i + 4);
      if (e == std::string_view::npos) return false;
      i = e + 3;
    } else {
      return t.compare(i, 2, "<!") == 0;
    }
  }
}

// Returns a document the caller must free with xmlFreeDoc, always with a root element and without
// a DTD; every refusal is an XmlParseError. The cheap checks run before the parser sees the text,
// and the size check also comes before the length is narrowed to int.
xmlDocPtr parseUntrustedDoc(std::string_view text, std::size_t maxBytes) {
  initialize();
  if (text.size() > maxBytes)
    throw XmlParseError("Documento XML recusado: " + std::to_string(text.size()) + " bytes, acima do limite de " +
                        std::to_string(maxBytes) + " bytes.");
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) throw XmlParseError("Documento XML vazio.");
  if (hasDoctype(text))
    throw XmlParseError("Documento XML recusado: declarações de tipo de documento (DTD) e entidades não são aceitas.");
  // Must exist before the parser runs, as it receives the errors only while alive, and its text is
  // still needed for the message below.
  ErrorCollector errors;
  // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR, XML_PARSE_XINCLUDE or
  // XML_PARSE_HUGE: no entity is substituted, nothing is loaded, the default limits hold.
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOWARNING);
  if (!doc) {
    throw XmlParseError("XML mal formado: " + (errors.text().empty() ? std::string("documento inválido") : errors.text()));
  }
  // Checked again on the tree, because the scan above compares single bytes: in UTF-16, for
  // example, the two characters of "<!" are not adjacent bytes and the scan does not see them.
  if (doc->intSubset || doc->extSubset) {
    xmlFreeDoc(doc);
    throw XmlParseError("Documento XML recusado: declarações de tipo de documento (DTD) e entidades não são aceitas.");
  }
  if (!xmlDocGetRootElement(doc)) {
    xmlFreeDoc(doc);
    throw XmlParseError("XML mal formado: documento sem elemento raiz.");
  }
  return doc;
}

}  // namespace detail

using detail::S;
using detail::X;

namespace {

std::string str(std::string_view v) { return std::string(v); }

// The text as XML 1.0 can carry it: a character the standard leaves out (a control
// other than tab, line feed and carriage return, U+FFFE, U+FFFF) becomes a blank and a
// byte that is no UTF-8 a question mark. Written as it came, the document could not be
// read back, signed or sent, whichever writer put it there.
std::string legivelEmXml(std::string_view t) {
  // Quick path: text made only of printable ASCII, tabs and line breaks is returned as it is. The
  // slow loop starts at the first byte that needs a look, which may well be a valid accented
  // letter.
  std::size_t i = 0;
  while (i < t.size()) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) break;
    ++i;
  }
  if (i == t.size()) return std::string(t);
  std::string s(t.substr(0, i));
  s.reserve(t.size());
  while (i < t.size()) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c < 0x80) {
      s += (c < 0x20 && c != '\t' && c != '\n' && c != '\r') ? ' ' : static_cast<char>(c);
      ++i;
      continue;
    }
    // Length of the sequence as the lead byte announces it; 0 marks a byte that cannot lead, such
    // as a continuation byte. For "é", bytes C3 A9, n is 2 and cp starts as 3; the loop then gives
    // 3 * 64 + 0x29 = 0xE9.
    const std::size_t n = c >= 0xF8 ? 0 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    std::uint32_t cp = n == 4 ? c & 0x07u : n == 3 ? c & 0x0Fu : c & 0x1Fu;
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    bool ok = n != 0 && i + n <= t.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const unsigned char d = static_cast<unsigned char>(t[i + k]);
      ok = (d & 0xC0) == 0x80;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8 either.
    const std::uint32_t menor = n == 4 ? 0x10000u : n == 3 ? 0x800u : 0x80u;
    ok = ok && cp >= menor && cp <= 0x10FFFFu && !(cp >= 0xD800u && cp <= 0xDFFFu);
    // Only one byte is skipped, so that a valid character right after a stray byte is kept. The
    // overlong pair C0 80 therefore becomes two question marks, and a Latin-1 E9 before "a"
    // becomes "?a".
    if (!ok) {
      s += '?';
      ++i;
      continue;
    }
    if (cp == 0xFFFEu || cp == 0xFFFFu) s += ' ';
    else s.append(t.substr(i, n));
    i += n;
  }
  return s;
}

// Appends the text raw: libxml2 takes it literally here and escapes & and < when saving, so
// callers must not escape it first. Empty text adds no node, which leaves the element without
// children.
void addText(xmlNodePtr node, std::string_view text) {
  if (text.empty()) return;
  const std::string t = legivelEmXml(text);
  xmlNodeAddContentLen(node, reinterpret_cast<const xmlChar*>(t.data()), static_cast<int>(t.size()));
}

// Compares the local name only; prefix and namespace do not count. child, children and find all
// inherit this.
bool nameIs(xmlNodePtr n, std::string_view name) {
  return n->type == XML_ELEMENT_NODE && n->name && std::string_view(reinterpret_cast<const char*>(n->name)) == name;
}

}  // namespace

// ---- XmlElement ----

XmlElement XmlElement::addChild(std::string_view name) {
  // The child shares its parent's namespace pointer, so it is saved with the same prefix and
  // without declaring the namespace again.
  xmlNodePtr n = xmlNewDocNode(node_->doc, node_->ns, X(str(name).c_str()), nullptr);
  xmlAddChild(node_, n);
  return XmlElement(n);
}

XmlElement XmlElement::addChild(std::string_view name, std::string_view text) {
  XmlElement e = addChild(name);
  addText(e.node_, text);
  return e;
}

XmlElement XmlElement::addChildNs(std::string_view name, std::string_view namespaceUri) {
  xmlNodePtr n = xmlNewDocNode(node_->doc, nullptr, X(str(name).c_str()), nullptr);
  xmlAddChild(node_, n);
  // Declaring the namespace on the node does not yet put the node in it; xmlSetNs does. Children
  // added later with addChild inherit it from this element.
  xmlNsPtr ns = xmlNewNs(n, X(str(namespaceUri).c_str()), nullptr);
  xmlSetNs(n, ns);
  return XmlElement(n);
}

void XmlElement::setText(std::string_view text) {
  // Frees the former children, so handles to them become invalid. The new text is not passed here
  // because xmlNodeSetContent would read an & in it as the start of a reference; addText takes it
  // literally.
  xmlNodeSetContent(node_, nullptr);
  addText(node_, text);
}

void XmlElement::setCData(std::string_view text) {
  xmlNodeSetContent(node_, nullptr);
  const std::string t = legivelEmXml(text);
  // Unlike setText, an empty text still leaves a node here, an empty CDATA section.
  xmlAddChild(node_, xmlNewCDataBlock(node_->doc, reinterpret_cast<const xmlChar*>(t.data()), static_cast<int>(t.size())));
}

void XmlElement::setAttribute(std::string_view name, std::string_view value) {
  // Replaces an attribute of the same name if there is one. The value is given unescaped; libxml2
  // escapes it on saving.
  xmlSetProp(node_, X(str(name).c_str()), X(legivelEmXml(value).c_str()));
}

// Moves the child with its whole subtree, not a copy. It is unlinked first, since otherwise its
// former parent and siblings would still point to it.
void XmlElement::append(XmlElement child) {
  if (!child.node_) return;
  xmlUnlinkNode(child.node_);
  xmlAddChild(node_, child.node_);
}

// Frees the node and everything below it. Only this handle is emptied; other handles to the node
// or its descendants dangle afterwards.
void XmlElement::remove() {
  if (!node_) return;
  xmlUnlinkNode(node_);
  xmlFreeNode(node_);
  node_ = nullptr;
}

std::string XmlElement::name() const { return node_ ? S(node_->name) : std::string(); }

std::string XmlElement::namespacePrefix() const {
  return node_ && node_->ns && node_->ns->prefix ? S(node_->ns->prefix) : std::string();
}

std::string XmlElement::namespaceUri() const { return node_ && node_->ns ? S(node_->ns->href) : std::string(); }

// Joins the text of all descendants in document order, not just the element's own: an element with
// "1" and then a child holding "2" gives "12". libxml2 returns an allocated copy, hence the
// xmlFree.
std::string XmlElement::text() const {
  if (!node_) return {};
  xmlChar* c = xmlNodeGetContent(node_);
  std::string s = S(c);
  xmlFree(c);
  return s;
}

void XmlElement::setName(std::string_view name) {
  if (node_) xmlNodeSetName(node_, X(str(name).c_str()));
}

// True only when the very first child is a text node; an element, comment or CDATA section in that
// place gives false and leaves `out` untouched. No descendant text is joined, unlike text().
bool XmlElement::firstChildText(std::string& out) const {
  if (!node_ || !node_->children || node_->children->type != XML_TEXT_NODE) return false;
  out = S(node_->children->content);
  return true;
}

std::string XmlElement::attribute(std::string_view name) const {
  if (!node_) return {};
  xmlChar* c = xmlGetProp(node_, X(str(name).c_str()));
  std::string s = S(c);
  xmlFree(c);
  return s;
}

// Tells presence alone, so an attribute with an empty value counts as present.
bool XmlElement::hasAttribute(std::string_view name) const {
  return node_ && xmlHasProp(node_, X(str(name).c_str())) != nullptr;
}

XmlElement XmlElement::parent() const {
  // The parent of the root is the document node, not an element, so the root yields an empty
  // handle.
  if (!node_ || !node_->parent || node_->parent->type != XML_ELEMENT_NODE) return {};
  return XmlElement(node_->parent);
}

XmlElement XmlElement::firstChild() const {
  if (!node_) return {};
  for (xmlNodePtr c = node_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return XmlElement(c);
  return {};
}

XmlElement XmlElement::nextSibling() const {
  if (!node_) return {};
  for (xmlNodePtr c = node_->next; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return XmlElement(c);
  return {};
}

XmlElement XmlElement::child(std::string_view name) const {
  if (!node_) return {};
  for (xmlNodePtr c = node_->children; c; c = c->next)
    if (nameIs(c, name)) return XmlElement(c);
  return {};
}

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (xmlNodePtr c = node_->children; c; c = c->next)
    if (nameIs(c, name)) out.emplace_back(c);
  return out;
}

// Searches in document order, beginning with this element itself, and returns the first match.
// With a holding b and d, and b holding c, the order is a, b, c, d: from c the walk climbs to b,
// which has a next sibling, and moves on to d.
XmlElement XmlElement::find(std::string_view name) const {
  if (!node_) return {};
  // Iterative walk: outside documents may be deep.
  xmlNodePtr n = node_;
  while (n) {
    if (nameIs(n, name)) return XmlElement(n);
    // Only elements are entered: the children of an entity reference node belong to the entity's
    // declaration, and climbing from there would not lead back to this tree.
    if (n->children && n->type == XML_ELEMENT_NODE) {
      n = n->children;
      continue;
    }
    while (n && n != node_ && !n->next) n = n->parent;
    // Back at the starting element the search ends, before its own siblings would be visited.
    if (!n || n == node_) break;
    n = n->next;
  }
  return {};
}

// Writes the element as it stands in its document, without added formatting. Namespaces declared
// on an ancestor are not repeated, so the result may not be readable alone; standaloneXml is for
// that.
std::string XmlElement::outerXml() const {
  if (!node_) return {};
  xmlBufferPtr buf = xmlBufferCreate();
  xmlNodeDump(buf, node_->doc, node_, 0, 0);
  std::string s(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<std::size_t>(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  return s;
}

std::string XmlElement::standaloneXml() const {
  if (!node_) return {};
  xmlDocPtr doc = xmlNewDoc(X("1.0"));
  xmlNodePtr copy = xmlDocCopyNode(node_, doc, 1);
  if (!copy) {
    xmlFreeDoc(doc);
    return {};
  }
  // From here on the copy belongs to `doc`, and the single xmlFreeDoc at the end releases both.
  // The original tree is not changed.
  xmlDocSetRootElement(doc, copy);
  // Declares on the copy the namespaces its names use from the original ancestors.
  xmlDOMWrapCtxtPtr ctx = xmlDOMWrapNewCtxt();
  xmlDOMWrapReconcileNamespaces(ctx, copy, 0);
  xmlDOMWrapFreeCtxt(ctx);
  xmlBufferPtr buf = xmlBufferCreate();
  xmlNodeDump(buf, doc, copy, 0, 0);
  std::string s(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<std::size_t>(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  xmlFreeDoc(doc);
  return s;
}

// ---- XmlDocument ----

XmlDocument::XmlDocument() {
  initialize();
  doc_ = xmlNewDoc(X("1.0"));
}

XmlDocument::~XmlDocument() {
  if (doc_) xmlFreeDoc(doc_);
}

// The source is left without a document. createRoot and createElement make a new one when they
// find none, and empty, root and toString treat it as empty.
XmlDocument::XmlDocument(XmlDocument&& other) noexcept : doc_(std::exchange(other.doc_, nullptr)) {}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept {
  if (this != &other) {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = std::exchange(other.doc_, nullptr);
  }
  return *this;
}

namespace {
// Shared by the whole process and atomic, since documents may be parsed on several threads.
std::atomic<std::size_t> contagemParse{0};
}  // namespace

std::size_t XmlDocument::parseCount() { return contagemParse.load(); }

XmlDocument XmlDocument::parseUntrusted(std::string_view text, const ParseLimits& limits) {
  // Counted before parsing, so refused and malformed texts count too.
  contagemParse.fetch_add(1);
  XmlDocument d;
  xmlFreeDoc(d.doc_);
  // Emptied before the parse because that may throw: the destructor of `d` would otherwise free
  // the same document a second time.
  d.doc_ = nullptr;
  d.doc_ = detail::parseUntrustedDoc(text, limits.maxBytes);
  return d;
}

// Every handle into the old tree becomes invalid; the document itself can be filled again at once.
void XmlDocument::clear() {
  if (doc_) xmlFreeDoc(doc_);
  doc_ = xmlNewDoc(X("1.0"));
}

bool XmlDocument::empty() const { return !doc_ || !xmlDocGetRootElement(doc_); }

// Makes the new element the root and declares a non-empty namespace on it as the default one,
// which addChild then passes down.
XmlElement XmlDocument::createRoot(std::string_view name, std::string_view namespaceUri) {
  if (!doc_) doc_ = xmlNewDoc(X("1.0"));
  xmlNodePtr n = xmlNewDocNode(doc_, nullptr, X(str(name).c_str()), nullptr);
  if (!namespaceUri.empty()) xmlSetNs(n, xmlNewNs(n, X(str(namespaceUri).c_str()), nullptr));
  xmlNodePtr old = xmlDocSetRootElement(doc_, n);
  // libxml2 hands back the replaced root unlinked but not freed, so it is freed here, and handles
  // into that tree end with it.
  if (old) xmlFreeNode(old);
  return XmlElement(n);
}

XmlElement XmlDocument::createRoot(std::string_view name, std::string_view namespaceUri, std::string_view prefix) {
  // A prefix needs a namespace to stand for; if either is empty the prefix is dropped and the
  // two-argument form decides.
  if (prefix.empty() || namespaceUri.empty()) return createRoot(name, namespaceUri);
  if (!doc_) doc_ = xmlNewDoc(X("1.0"));
  xmlNodePtr n = xmlNewDocNode(doc_, nullptr, X(str(name).c_str()), nullptr);
  xmlSetNs(n, xmlNewNs(n, X(str(namespaceUri).c_str()), X(str(prefix).c_str())));
  xmlNodePtr old = xmlDocSetRootElement(doc_, n);
  if (old) xmlFreeNode(old);
  return XmlElement(n);
}

// The element is tied to this document but not yet in its tree: until append or setRoot places it,
// freeing the document does not free it. It borrows the namespace pointer of `like`, so the
// element that declares that namespace must outlive it; an empty `like` gives no namespace.
XmlElement XmlDocument::createElement(std::string_view name, XmlElement like) {
  if (!doc_) doc_ = xmlNewDoc(X("1.0"));
  return XmlElement(xmlNewDocNode(doc_, like ? like.native()->ns : nullptr, X(str(name).c_str()), nullptr));
}

XmlElement XmlDocument::root() const { return XmlElement(doc_ ? xmlDocGetRootElement(doc_) : nullptr); }

void XmlDocument::setRoot(XmlElement element) {
  if (!element) return;
  // Unlinked before the old root is freed, so an element taken from inside the current tree
  // survives the loss of the rest.
  xmlUnlinkNode(element.native());
  xmlNodePtr old = xmlDocSetRootElement(doc_, element.native());
  if (old && old != element.native()) xmlFreeNode(old);
}

std::string XmlDocument::toString(bool withDeclaration, bool indent) const {
  if (!doc_ || !xmlDocGetRootElement(doc_)) return {};
  xmlBufferPtr buf = xmlBufferCreate();
  int options = (withDeclaration ? 0 : XML_SAVE_NO_DECL) | (indent ? XML_SAVE_FORMAT : 0);
  xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", options);
  // With the declaration the whole document is written, including comments or instructions beside
  // the root; without it only the root element is.
  if (withDeclaration) {
    xmlSaveDoc(ctx, doc_);
  } else {
    xmlSaveTree(ctx, xmlDocGetRootElement(doc_));
  }
  // Closing flushes what libxml2 still holds, so the buffer must not be read before this.
  xmlSaveClose(ctx);
  std::string s(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<std::size_t>(xmlBufferLength(buf)));
  xmlBufferFree(buf);
  // xmlSaveDoc ends the document with a line break; the unindented form drops it, the indented one
  // keeps it.
  if (!indent && !s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// ---- text helpers ----

std::string textBetween(std::string_view text, std::string_view open, std::string_view close) {
  std::size_t a = text.find(open);
  if (a == std::string_view::npos) return {};
  a += open.size();
  std::size_t b = text.find(close, a);
  if (b == std::string_view::npos) return {};
  return std::string(text.substr(a, b - a));
}

// For text put into XML by hand; values given to XmlElement must stay unescaped, or they would be
// escaped twice. The apostrophe is left alone, so an attribute value escaped here belongs between
// double quotes.
std::string escapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace orvane::platform::dfe
