/*
 * Compiles XML schemas with libxml2, keeps them in a process-wide cache and checks texts,
 * documents or single elements against them. Loading prepares the libraries, then looks up or
 * compiles under one lock, and stores an object only once its compiled schema is set. Each
 * validation that reaches libxml2 goes through one function that makes a fresh context, so callers
 * share the compiled schema but not their messages.
 */
#include "platform/dfe/schema.h"

#include <libxml/xmlschemas.h>

#include <map>
#include <mutex>

#include "platform/dfe/init.h"
#include "platform/dfe/internal.h"

namespace orvane::platform::dfe {
namespace {

// Receives libxml2's structured errors as the user pointer of a context, so it must outlive that
// context's use. Warnings are skipped; past 50 errors only the count grows.
struct Messages {
  std::string text;
  int count = 0;
  static void add(void* user, xmlErrorPtr error) {
    auto* m = static_cast<Messages*>(user);
    if (!error || error->level == XML_ERR_WARNING) return;
    if (++m->count > 50) return;
    std::string s = error->message ? error->message : "erro de validação";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    if (!m->text.empty()) m->text += '\n';
    if (error->line > 0) m->text += "linha " + std::to_string(error->line) + ": ";
    // The element refused and the one holding it, so that a caller can say where its
    // value was typed ("enderReme/xBairro: ...").
    const auto* no = static_cast<const xmlNode*>(error->node);
    if (no && no->type == XML_ELEMENT_NODE && no->name && no->parent && no->parent->type == XML_ELEMENT_NODE &&
        no->parent->name)
      m->text += std::string(reinterpret_cast<const char*>(no->parent->name)) + "/" +
                 reinterpret_cast<const char*>(no->name) + ": ";
    m->text += s;
  }
};

// Guards the map behind cache(). It is held during compilation too, so threads asking for the same
// file compile it once and the later ones wait.
std::mutex cacheMutex;
// Compiled schemas stay for the life of the process.
std::map<std::filesystem::path, std::shared_ptr<const XmlSchema>>& cache() {
  static std::map<std::filesystem::path, std::shared_ptr<const XmlSchema>> c;
  return c;
}

// A null `element` means the whole document; otherwise `doc` is not used.
SchemaCheck run(void* schema, xmlDocPtr doc, xmlNodePtr element) {
  SchemaCheck r;
  xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(static_cast<xmlSchemaPtr>(schema));
  if (!v) {
    r.message = "Falha ao preparar a validação.";
    return r;
  }
  Messages m;
  xmlSchemaSetValidStructuredErrors(v, &Messages::add, &m);
  // Catches errors that go to the thread's handler instead of the context; their text serves only
  // when the context reported none.
  detail::ErrorCollector quiet;
  int rc = element ? xmlSchemaValidateOneElement(v, element) : xmlSchemaValidateDoc(v, doc);
  xmlSchemaFreeValidCtxt(v);
  // Internal failures of the validator give a negative code and so also count as not valid.
  r.valid = rc == 0;
  if (!r.valid) r.message = m.text.empty() ? (quiet.text().empty() ? "Documento inválido." : quiet.text()) : m.text;
  return r;
}

}  // namespace

XmlSchema::XmlSchema(std::filesystem::path file) : file_(std::move(file)) {}

XmlSchema::~XmlSchema() {
  if (schema_) xmlSchemaFree(static_cast<xmlSchemaPtr>(schema_));
}

std::shared_ptr<const XmlSchema> XmlSchema::load(const std::filesystem::path& file) {
  initialize();
  std::error_code ec;
  // Different spellings of one path lead to the same cache entry; if the path cannot be resolved,
  // it is used as given.
  std::filesystem::path key = std::filesystem::weakly_canonical(file, ec);
  if (ec) key = file;
  std::lock_guard lock(cacheMutex);
  if (auto it = cache().find(key); it != cache().end()) return it->second;
  if (!std::filesystem::is_regular_file(key, ec)) throw DfeError("Arquivo de schema não encontrado: " + file.string());
  Messages m;
  detail::ErrorCollector errors;
  xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(key.string().c_str());
  if (!p) throw DfeError("Falha ao abrir o schema " + file.string() + ".");
  xmlSchemaSetParserStructuredErrors(p, &Messages::add, &m);
  xmlSchemaPtr compiled = xmlSchemaParse(p);
  xmlSchemaFreeParserCtxt(p);
  // A failure throws before anything is stored, so a later call tries the file again.
  if (!compiled) throw DfeError("O schema " + file.string() + " não pôde ser compilado:\n" + m.text + errors.text());
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<XmlSchema> s(new XmlSchema(key));
  s->schema_ = compiled;
  cache()[key] = s;
  return s;
}

SchemaCheck XmlSchema::validate(std::string_view xml, const ParseLimits& limits) const {
  xmlDocPtr doc;
  try {
    doc = detail::parseUntrustedDoc(xml, limits.maxBytes);
  } catch (const XmlParseError& e) {
    return SchemaCheck{false, e.what()};
  }
  SchemaCheck r = run(schema_, doc, nullptr);
  // The parsed tree belongs to this call; the result holds its own copy of the messages, so
  // freeing the tree leaves it intact.
  xmlFreeDoc(doc);
  return r;
}

SchemaCheck XmlSchema::validate(const XmlDocument& doc) const {
  if (doc.empty()) return SchemaCheck{false, "Documento vazio."};
  return run(schema_, doc.native(), nullptr);
}

SchemaCheck XmlSchema::validate(XmlElement element) const {
  if (!element) return SchemaCheck{false, "Elemento não encontrado."};
  return run(schema_, element.native()->doc, element.native());
}

}  // namespace orvane::platform::dfe
