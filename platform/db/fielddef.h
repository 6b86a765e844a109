#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace orvane::platform::db {

enum class FieldType {
  SmallInt,   // 16-bit integer
  Integer,    // 32-bit integer
  BigInt,     // 64-bit integer
  Numeric,    // fixed point (NUMERIC/DECIMAL), `scale` decimals, up to 18 digits
  Double,
  Text,       // CHAR/VARCHAR, `size` characters
  Date,
  Time,
  Timestamp,
  Boolean,
  TextBlob,   // BLOB SUB_TYPE TEXT
  Blob,       // binary BLOB
};

enum class FieldKind { Data, Calculated };

struct FieldDef {
  std::string name;
  FieldType type = FieldType::Text;
  int size = 0;           // characters for Text
  int scale = 0;          // decimals for Numeric
  bool required = false;  // NOT NULL
  bool fixedChar = false; // CHAR: read values are right-trimmed
  bool readOnly = false;
  FieldKind kind = FieldKind::Data;
  std::string displayName;  // caption; falls back to the name
  std::string relation;     // table the column comes from, when known
  std::string origin;       // column name in that table

  static FieldDef text(std::string name, int size, bool required = false) {
    FieldDef f;
    f.name = std::move(name);
    f.type = FieldType::Text;
    f.size = size;
    f.required = required;
    return f;
  }
  static FieldDef of(std::string name, FieldType type, bool required = false) {
    FieldDef f;
    f.name = std::move(name);
    f.type = type;
    f.required = required;
    if (type == FieldType::Numeric) f.scale = 4;
    return f;
  }
  static FieldDef numeric(std::string name, int scale, bool required = false) {
    FieldDef f = of(std::move(name), FieldType::Numeric, required);
    f.scale = scale;
    return f;
  }
};

// The catalogue of column captions a screen shows (the company database's
// column catalogue): the caption of a column name, empty when it has none.
// The session installs it; without one every column goes by its name.
using CaptionCatalogue = std::function<std::string(std::string_view column)>;
void setCaptionCatalogue(CaptionCatalogue catalogue);
// The caption of a column that has none of its own on screen: its display
// name, else the catalogue's (by the column's name, then its origin), else a
// readable text made of the name.
std::string columnCaption(const FieldDef& field);
// The caption the field's display name or the catalogue gives it; empty when
// only a text made of its name could name it.
std::string givenCaption(const FieldDef& field);
// A column name as words: the type prefix the names carry read as its word
// or left out ("boativar" "Ativar", "dtemissao" "Data Emissao"), the first
// letter upper-cased.
std::string readableColumnName(std::string_view name);

const char* fieldTypeName(FieldType type);
bool isTextType(FieldType type);
bool isIntegerType(FieldType type);
bool isDateType(FieldType type);

}  // namespace orvane::platform::db
