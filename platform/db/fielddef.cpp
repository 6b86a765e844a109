/*
 * Finds the text a screen shows for a column and classifies field types. The caption comes from
 * the field itself, else from one catalogue function shared by the whole process, else from the
 * words made of the column name. Installing a catalogue affects the captions asked for afterwards.
 */
#include "platform/db/fielddef.h"

#include <utility>

#include "core/text.h"

namespace orvane::platform::db {

namespace {

// Built on first use and empty until one is installed; an empty std::function tests false, so the
// lookup is skipped.
CaptionCatalogue& catalogue() {
  static CaptionCatalogue c;
  return c;
}

}  // namespace

void setCaptionCatalogue(CaptionCatalogue c) { catalogue() = std::move(c); }

std::string givenCaption(const FieldDef& f) {
  if (!f.displayName.empty()) return f.displayName;
  if (const CaptionCatalogue& c = catalogue()) {
    // The origin gives an aliased column a second chance when the catalogue does not know its
    // alias.
    for (const std::string* n : {&f.name, &f.origin}) {
      if (n->empty()) continue;
      std::string t = c(*n);
      if (!t.empty()) return t;
    }
  }
  return {};
}

std::string columnCaption(const FieldDef& f) {
  std::string t = givenCaption(f);
  return t.empty() ? readableColumnName(f.name) : t;
}

std::string readableColumnName(std::string_view name) {
  static const std::pair<const char*, const char*> kPrefixos[] = {
      {"bo", ""},      {"cd", "Código"},  {"nm", "Nome"},    {"nu", "Número"},  {"dt", "Data"},
      {"vl", "Valor"}, {"qt", "Quantidade"}, {"pr", "%"},    {"al", "Alíquota"}, {"ps", "Peso"},
      {"hr", "Hora"},  {"ts", "Data/Hora"}, {"ds", ""},      {"sg", "Sigla"}};
  std::string n = core::lowerAscii(core::trimBlanks(name));
  std::string palavra;
  // A name of just two letters is not split: "cd" becomes "Cd", while "cdproduto" becomes "Código
  // Produto".
  if (n.size() > 2) {
    for (const auto& [p, w] : kPrefixos)
      if (n.compare(0, 2, p) == 0) {
        palavra = w;
        n.erase(0, 2);
        break;
      }
  }
  // Only an ASCII letter is raised; a digit, or the first byte of an accented letter, stays as it
  // is.
  if (!n.empty() && n[0] >= 'a' && n[0] <= 'z') n[0] = static_cast<char>(n[0] - 'a' + 'A');
  if (palavra.empty()) return n;
  return n.empty() ? palavra : palavra + " " + n;
}

const char* fieldTypeName(FieldType t) {
  switch (t) {
    case FieldType::SmallInt: return "SMALLINT";
    case FieldType::Integer: return "INTEGER";
    case FieldType::BigInt: return "BIGINT";
    case FieldType::Numeric: return "NUMERIC";
    case FieldType::Double: return "DOUBLE PRECISION";
    case FieldType::Text: return "VARCHAR";
    case FieldType::Date: return "DATE";
    case FieldType::Time: return "TIME";
    case FieldType::Timestamp: return "TIMESTAMP";
    case FieldType::Boolean: return "BOOLEAN";
    case FieldType::TextBlob: return "BLOB SUB_TYPE TEXT";
    case FieldType::Blob: return "BLOB";
  }
  return "?";
}

bool isTextType(FieldType t) { return t == FieldType::Text || t == FieldType::TextBlob; }
bool isIntegerType(FieldType t) {
  return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::BigInt;
}
bool isDateType(FieldType t) { return t == FieldType::Date || t == FieldType::Time || t == FieldType::Timestamp; }

}  // namespace orvane::platform::db
