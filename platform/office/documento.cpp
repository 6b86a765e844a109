/*
 * Builds a minimal .docx in memory and writes it as a zip package. inserirDepois splits incoming
 * text into paragraphs and drops characters XML cannot carry, corpo turns the paragraphs into the
 * main XML part, and salvar packs that part with two fixed ones. Failures in building or writing
 * are thrown as OfficeError.
 */
#include "platform/office/documento.h"

#include <libxml/xmlwriter.h>
#include <zip.h>

#include <memory>

#include "platform/office/workbook.h"

namespace orvane::platform::office {

namespace {

constexpr const char* kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// The part name here, the target in kRels and the name salvar gives the zip entry must agree, or a
// reader will not find the text.
const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char* kRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// The libxml2 writer returns -1 on failure and otherwise a byte count, so 0 is a success.
void checar(int rc, const char* passo) {
  if (rc < 0) throw OfficeError(std::string("Não foi possível montar o documento (") + passo + ").");
}

// The main part: one w:p per paragraph, its text in one run with the blanks kept.
std::string corpo(const std::vector<std::string>& paragrafos) {
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buf(xmlBufferCreate(), &xmlBufferFree);
  if (!buf) throw OfficeError("Sem memória para o documento.");
  xmlTextWriterPtr w = xmlNewTextWriterMemory(buf.get(), 0);
  if (!w) throw OfficeError("Sem memória para o documento.");
  // Declared after `buf`, so on an exception the writer is freed first, while the buffer it writes
  // to still exists.
  std::unique_ptr<xmlTextWriter, decltype(&xmlFreeTextWriter)> dono(w, &xmlFreeTextWriter);
  const auto x = [](const char* s) { return reinterpret_cast<const xmlChar*>(s); };
  checar(xmlTextWriterStartDocument(w, "1.0", "UTF-8", "yes"), "início");
  checar(xmlTextWriterStartElementNS(w, x("w"), x("document"), x(kW)), "documento");
  checar(xmlTextWriterStartElementNS(w, x("w"), x("body"), nullptr), "corpo");
  for (const std::string& p : paragrafos) {
    checar(xmlTextWriterStartElementNS(w, x("w"), x("p"), nullptr), "parágrafo");
    // An empty paragraph keeps its w:p without a run, so blank lines survive.
    if (!p.empty()) {
      checar(xmlTextWriterStartElementNS(w, x("w"), x("r"), nullptr), "trecho");
      checar(xmlTextWriterStartElementNS(w, x("w"), x("t"), nullptr), "texto");
      checar(xmlTextWriterWriteAttribute(w, x("xml:space"), x("preserve")), "espaços");
      checar(xmlTextWriterWriteString(w, x(p.c_str())), "texto");
      checar(xmlTextWriterEndElement(w), "texto");
      checar(xmlTextWriterEndElement(w), "trecho");
    }
    checar(xmlTextWriterEndElement(w), "parágrafo");
  }
  // Also closes the body and document elements, still open at this point.
  checar(xmlTextWriterEndDocument(w), "fim");
  // Freeing the writer flushes what it still holds; reading the buffer earlier could miss the end
  // of the XML.
  dono.reset();
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buf.get())),
                     static_cast<std::size_t>(xmlBufferLength(buf.get())));
}

}  // namespace

// Starts with one empty paragraph, so back() in inserirDepois is valid from the first character.
DocumentoTexto::DocumentoTexto() : paragrafos_(1) {}

// "a\r\nb" gives the paragraphs "a" and "b", while "a\nb" stays one paragraph, "ab". The unsigned
// cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative.
void DocumentoTexto::inserirDepois(std::string_view texto) {
  for (char c : texto) {
    // A line tab or page break pasted from another program ends the line
    // too; line feeds and the other control characters are left out (the
    // document's XML cannot carry them, and a word processor refuses a part
    // that does).
    if (c == '\r' || c == '\v' || c == '\f')
      paragrafos_.emplace_back();
    else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20)
      paragrafos_.back() += c;
  }
}

void DocumentoTexto::salvar(const std::filesystem::path& arquivo) const {
  // Built before the archive is opened, so a failure here leaves an existing file untouched.
  const std::string documento = corpo(paragrafos_);
  int erro = 0;
  zip_t* z = zip_open(arquivo.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  if (!z) throw OfficeError("Não foi possível criar o arquivo " + arquivo.string() + ".");
  const auto parte = [&](const char* nome, const std::string& conteudo) {
    // The source copies nothing: the texts outlive zip_close below.
    zip_source_t* src = zip_source_buffer(z, conteudo.data(), conteudo.size(), 0);
    // The archive owns the source only once zip_file_add succeeds; until then it must be freed
    // here.
    if (!src || zip_file_add(z, nome, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      zip_discard(z);
      throw OfficeError("Não foi possível gravar " + std::string(nome) + " em " + arquivo.string() + ".");
    }
  };
  // Named copies, because temporaries made in the calls to `parte` would be gone before zip_close
  // reads them.
  const std::string tipos = kContentTypes, relacoes = kRels;
  parte("[Content_Types].xml", tipos);
  parte("_rels/.rels", relacoes);
  parte("word/document.xml", documento);
  // The parts are read and written only now. A failed close leaves the archive open, so it still
  // has to be discarded.
  if (zip_close(z) < 0) {
    zip_discard(z);
    throw OfficeError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  }
}

}  // namespace orvane::platform::office
