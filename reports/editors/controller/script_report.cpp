/*
 * Writes rows of REPORT or REPORTUSER as SQL statements, and reads and runs such scripts. On the
 * way out, Exportar takes the text from Texto, the file name from Arquivo and the folder from the
 * person. On the way back, Ler decodes a file and Executar splits the text into statements and
 * runs them in one transaction. The two directions depend on each other: Executar finds statement
 * ends by counting apostrophes, so every quoted value Texto writes must have them balanced.
 */
#include "reports/editors/controller/script_report.h"

#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace orvane::reports {

namespace db = platform::db;
namespace fs = std::filesystem;

namespace {

bool colunaAuditoria(const std::string& nome) {
  const std::string n = core::lowerAscii(nome);
  return n == "cdusuarioi" || n == "cdusuarioa" || n == "cdcomputadori" || n == "cdcomputadora";
}

// Writes two digits per byte, high half first, so the bytes 4F 0A give x'4F0A' and no bytes give
// x''. The unsigned loop variable keeps bytes above 7F from becoming negative indexes.
std::string hex(const std::string& bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string out = "x'";
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out + "'";
}

// A column's value as an SQL literal of the script.
std::string literal(const db::Field& f) {
  // Null is tested before the audit names, so an empty audit column stays null and only a filled
  // one becomes 1.
  if (f.isNull()) return "null ";
  if (colunaAuditoria(f.name())) return "1";
  const core::Value v = f.value();
  switch (f.type()) {
    case db::FieldType::Text:
    case db::FieldType::TextBlob: return core::quoteSql(f.asString());
    case db::FieldType::Timestamp: return core::quoteSql(core::sqlTimestamp(f.asDateTime()));
    case db::FieldType::Date: return core::quoteSql(core::sqlDate(f.asDate()));
    case db::FieldType::Time: return core::quoteSql(core::displayTime(f.asTime()));
    case db::FieldType::Numeric: return f.asCurrency().toString();
    case db::FieldType::Double: return core::formatDouble(f.asDouble());
    case db::FieldType::Boolean: return f.asBoolean() ? "true" : "false";
    case db::FieldType::Blob: return hex(f.asBytes());
    // Every type without a case above is written as a 64-bit integer; a new type that is not an
    // integer needs its own case.
    default: return core::formatInt(f.asInt64());
  }
}

}  // namespace

std::string TScriptReport::Texto(const std::string& tabela, std::int64_t codigo) {
  const std::string t = core::upperAscii(tabela);
  // The table name goes straight into the SQL and also forms the key column, so only these two
  // names pass. REPORT with 12 starts the script with "delete from REPORT where cdREPORT=12".
  if (t != "REPORT" && t != "REPORTUSER") throw std::invalid_argument("Tabela de relatório desconhecida: " + tabela);
  const bool empresa = t == "REPORTUSER";
  std::string out = "delete from " + t + " where cd" + t + "=" + core::formatInt(codigo);
  // A user report belongs to one company: only its row is removed and recreated.
  if (empresa) out += " and cdempresa=" + core::formatInt(persistence::session().cdempresa());
  out += ";\n";
  db::Query q(persistence::session().confire());
  q.open(persistence::TGetSQL::selectFrom(core::lowerAscii(t), core::formatInt(codigo), ""));
  // When the query finds no row, the script holds the delete alone.
  for (q.first(); !q.eof(); q.next()) {
    std::string colunas, valores;
    for (int i = 0; i < q.fieldCount(); ++i) {
      const db::Field f = q.field(i);
      if (i > 0) {
        colunas += ", ";
        valores += ",";
      }
      colunas += f.name();
      valores += literal(f);
    }
    out += "insert into " + t + "(" + colunas + ")values(" + valores + ");\n";
  }
  return out;
}

fs::path TScriptReport::Arquivo(const fs::path& pasta, const std::string& tabela, std::int64_t codigo) {
  return pasta / (core::upperAscii(tabela) + " " + core::formatInt(codigo) + ".rep");
}

bool TScriptReport::Exportar(const std::string& tabela, std::int64_t codigo) {
  // The script is built before the folder is asked for, so an unknown table or a failed query
  // shows up before the person has chosen anything.
  const std::string texto = Texto(tabela, codigo);
  const auto pasta = persistence::session().interaction().chooseFolder("Selecione a pasta do script");
  if (!pasta || pasta->empty()) return false;
  const fs::path arquivo = Arquivo(*pasta, tabela, codigo);
  // An existing file of the same name is replaced. Binary mode keeps the line ends as Texto wrote
  // them.
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  if (!out) throw core::ValidationError("Não foi possível criar o arquivo " + arquivo.string() + ".");
  out << texto;
  out.close();
  // Closing flushes what is still buffered, so a full disk may show only now; hence the second
  // test of the stream.
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  return true;
}

std::string TScriptReport::Ler(const fs::path& arquivo) {
  std::ifstream in(arquivo, std::ios::binary);
  if (!in) throw core::ValidationError("Arquivo não encontrado: " + arquivo.string());
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The byte order mark is not part of the SQL and would otherwise stand in front of the first
  // statement.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  return core::decodeLegacyText(bytes);
}

// The whole script is split before the transaction begins, so an unclosed literal is refused with
// nothing run. "a='x;y';b" yields two statements, a='x;y' and b.
void TScriptReport::Executar(db::Connection& con, const std::string& script) {
  std::vector<std::string> comandos;
  std::string atual;
  bool literal = false;
  for (char c : script) {
    if (c == '\'') literal = !literal;  // a doubled apostrophe leaves and enters again
    if (c == ';' && !literal) {
      // Pieces holding only blanks or line breaks are dropped, such as the line end after the last
      // semicolon.
      if (!core::trimControl(atual).empty()) comandos.push_back(core::trimControl(atual));
      atual.clear();
      continue;
    }
    atual += c;
  }
  if (literal) throw core::ValidationError("Script de relatório inválido: texto sem o apóstrofo final.");
  if (!core::trimControl(atual).empty()) comandos.push_back(core::trimControl(atual));
  db::Transaction tr(con);
  for (const std::string& c : comandos) tr.execute(c);
  tr.commit();
}

}  // namespace orvane::reports
