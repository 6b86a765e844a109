#include "platform/db/fielddef.h"

namespace orvane::platform::db {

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
