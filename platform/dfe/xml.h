#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dfe/errors.h"

struct _xmlDoc;
struct _xmlNode;

// A small DOM for electronic documents on libxml2: the writers build their documents
// with it, the signer signs it in place and the schema check validates it without a
// second parse. Outside XML comes in only through XmlDocument::parseUntrusted.
namespace orvane::platform::dfe {

// Limits for parsing outside XML.
struct ParseLimits {
  std::size_t maxBytes = 16u * 1024u * 1024u;
};

// A borrowed handle to an element of an XmlDocument; valid while the document lives
// and the element is not removed. A default handle is "no element".
class XmlElement {
 public:
  XmlElement() = default;
  explicit XmlElement(_xmlNode* node) : node_(node) {}
  explicit operator bool() const { return node_ != nullptr; }
  _xmlNode* native() const { return node_; }

  // A new last child element in this element's namespace.
  XmlElement addChild(std::string_view name);
  // A new last child element holding the text as character data.
  XmlElement addChild(std::string_view name, std::string_view text);
  // A new last child element that declares `namespaceUri` as its default namespace.
  XmlElement addChildNs(std::string_view name, std::string_view namespaceUri);
  // Replaces the content with character data (escaped on output) or a CDATA section.
  void setText(std::string_view text);
  void setCData(std::string_view text);
  void setAttribute(std::string_view name, std::string_view value);
  // Moves `child` (an element of this document created detached or elsewhere) to the
  // end of this element.
  void append(XmlElement child);
  // Unlinks and frees this element.
  void remove();
  // Renames the element (its namespace kept).
  void setName(std::string_view name);

  std::string name() const;
  std::string namespaceUri() const;
  // The prefix the element's namespace is declared under; empty for a default namespace.
  std::string namespacePrefix() const;
  // The concatenated text of the element and its descendants.
  std::string text() const;
  // The content of the element's first child node when that node is text;
  // false otherwise (no children, or an element or comment first).
  bool firstChildText(std::string& out) const;
  std::string attribute(std::string_view name) const;
  bool hasAttribute(std::string_view name) const;
  XmlElement parent() const;
  XmlElement firstChild() const;
  XmlElement nextSibling() const;
  // The first child element with this local name (any namespace).
  XmlElement child(std::string_view name) const;
  std::vector<XmlElement> children(std::string_view name) const;
  // The first element with this local name in this element's subtree (itself included).
  XmlElement find(std::string_view name) const;
  // The element as text, exactly as it would be written inside its document.
  std::string outerXml() const;
  // The element as a text of its own: the namespaces it uses from its ancestors are
  // declared on it, so the text parses by itself.
  std::string standaloneXml() const;

 private:
  _xmlNode* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&& other) noexcept;
  XmlDocument& operator=(XmlDocument&& other) noexcept;
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Parses outside XML with network access, DTD loading and entity substitution off;
  // a document type declaration, an entity, a text above the size limit or any
  // well-formedness error is refused with XmlParseError naming the problem.
  static XmlDocument parseUntrusted(std::string_view text, const ParseLimits& limits = {});
  // How many outside texts parseUntrusted was given in this process, refused ones
  // included (a reader's one parse per document is checked with it).
  static std::size_t parseCount();

  // Drops everything; the document is empty again.
  void clear();
  bool empty() const;
  // A new root element in the given namespace (declared as the default namespace),
  // replacing any previous root.
  XmlElement createRoot(std::string_view name, std::string_view namespaceUri);
  // The same with the namespace declared under `prefix`: the root and every element made
  // like it are written in that prefix.
  XmlElement createRoot(std::string_view name, std::string_view namespaceUri, std::string_view prefix);
  // A new element not yet placed in the tree (free it by appending it somewhere or
  // with remove()); in the namespace of `like` when given.
  XmlElement createElement(std::string_view name, XmlElement like = {});
  XmlElement root() const;
  void setRoot(XmlElement element);

  // The document as UTF-8 text, never reformatted: with or without the XML declaration
  // (version 1.0, encoding UTF-8), indented only when asked.
  std::string toString(bool withDeclaration = true, bool indent = false) const;

  _xmlDoc* native() const { return doc_; }

 private:
  _xmlDoc* doc_ = nullptr;
};

// The text between the first `open` and the next `close` after it, markers excluded;
// empty when either is absent.
std::string textBetween(std::string_view text, std::string_view open, std::string_view close);
// Escapes &, <, > and " for element content and attribute values.
std::string escapeXml(std::string_view text);

}  // namespace orvane::platform::dfe
