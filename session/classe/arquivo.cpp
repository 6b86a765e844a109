/*
 * Moves files and texts between the disk, blob columns and attachment folders, and wraps the file
 * dialogs. The blob writers read a file whole first, then write one row in a single transaction.
 * An attachment is a row holding the original name plus a copy on disk named after the row's key,
 * so adding and exporting both locate the copy through PastaAnexo and ArquivoAnexo. Table and
 * column names joined into the SQL pass through ident first. Database, company and dialogs come
 * from the current session.
 */
#include "session/classe/arquivo.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "session/rotina/detail.h"
#include "session/rotina/rotinas.h"
#include "core/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::app {

namespace db = platform::db;
namespace fs = std::filesystem;
using persistence::session;

namespace {

// Names cannot be bound as parameters, so they are checked here before being joined into a
// statement.
const std::string& ident(const std::string& s) { return core::checkSqlIdentifier(s); }

// Blanks around the number are accepted, so " 15 " gives 15, but "15a" or an empty text throws
// invalid_argument quoting the text as it came.
std::int64_t codeOf(const std::string& text) {
  std::string t = core::trimBlanks(text);
  if (t.empty() || t.find_first_not_of("-0123456789") != std::string::npos) throw std::invalid_argument("Código inválido: " + text);
  return core::parseInt64(t);
}

// A text, or a blob column's file, read whole: up to the program's limit.
std::string readFile(const fs::path& file) { return core::lerArquivoInteiro(file); }

core::Interaction& person() { return session().interaction(); }

// Takes a count of either integer width. Any other value, null included, gives 0, which sends the
// callers to their insert branch.
std::int64_t count(const core::Value& v) {
  if (auto* x = std::get_if<std::int64_t>(&v)) return *x;
  if (auto* x = std::get_if<std::int32_t>(&v)) return *x;
  return 0;
}

// The audit columns of a new row and their values.
void auditColumns(std::vector<std::string>& cols, db::Params& params) {
  persistence::SessionContext& s = session();
  // Read once, so that tsinclusao and tsalteracao of a new row are equal.
  const core::DateTime now = s.serverTimestamp();
  for (const char* c : {"cdusuarioi", "cdusuarioa"}) {
    cols.push_back(c);
    params.add(c, s.cdusuario());
  }
  for (const char* c : {"cdcomputadori", "cdcomputadora"}) {
    cols.push_back(c);
    params.add(c, s.cdcomputador());
  }
  for (const char* c : {"tsinclusao", "tsalteracao"}) {
    cols.push_back(c);
    params.add(c, now);
  }
}

// Each placeholder carries its column's own name: columns a and b give "(a,b) values (:a,:b)". So
// params must hold a value under the name of every entry in cols.
std::int64_t insertRow(db::Transaction& tr, const std::string& t, const std::vector<std::string>& cols,
                       const db::Params& params) {
  std::string names, values;
  for (const std::string& c : cols) {
    names += (names.empty() ? "" : ",") + ident(c);
    values += (values.empty() ? ":" : ",:") + c;
  }
  return tr.execute("insert into " + ident(t) + " (" + names + ") values (" + values + ")", params);
}

// Writes `value` into `field` of the row of `t` whose `keyColumn` is `code`
// (and of the session company when the table is company-bound), inserting the
// row when there is none; one transaction, so a failure leaves nothing behind.
void writeBlob(const std::string& t, const std::string& keyColumn, std::int64_t code, const std::string& field,
               const core::Value& value, bool withAudit) {
  ident(t);
  ident(keyColumn);
  ident(field);
  // For a company-bound table the filter also holds cdempresa, so a row with the same code in
  // another company is not touched.
  const bool bound = session().tabelas().boempresa(t);
  // Gives every statement its own set, because the update adds valor to its copy and the count
  // must not have it.
  auto keyParams = [&] {
    db::Params p{{"codigo", code}};
    if (bound) p.add("cdempresa", session().cdempresa());
    return p;
  };
  const std::string where = keyColumn + "=:codigo" + (bound ? " and cdempresa=:cdempresa" : "");
  db::Transaction tr(session().confire());
  core::Value n = tr.scalar("select count(*) from " + t + " where " + where, keyParams());
  if (count(n) > 0) {
    db::Params p = keyParams();
    p.add("valor", value);
    tr.execute("update " + t + " set " + field + "=:valor where " + where, p);
  } else {
    // The new row gets cdempresa even when the table is not company-bound, so the table needs that
    // column for this branch.
    std::vector<std::string> cols{keyColumn, "cdempresa"};
    db::Params p{{keyColumn, code}, {"cdempresa", session().cdempresa()}};
    // Only an insert fills the audit columns; the update above changes nothing but the field.
    if (withAudit) auditColumns(cols, p);
    cols.push_back(field);
    p.add(field, value);
    insertRow(tr, t, cols, p);
  }
  tr.commit();
}

// entradaxml is keyed by its parent's column, so its key becomes cdentrada; other tables use "cd"
// plus their own name.
std::string blobKeyTable(const std::string& atbl) { return atbl == "entradaxml" ? "entrada" : atbl; }

// Only the name of a stored attachment counts, never a folder it may carry.
std::string plainName(const std::string& filename) {
  std::string n = filename;
  if (auto p = n.find_last_of("/\\"); p != std::string::npos) n = n.substr(p + 1);
  return n;
}

// A type of its own lets the callers report a failed copy and carry on, while other errors pass
// through them.
class CopyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// With copy_options::none an existing target is an error, so a file already there is not
// overwritten.
void copyNew(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (!fs::copy_file(source, target, fs::copy_options::none, ec) || ec)
    throw CopyError("Erro ao copiar " + source.string() + " para " + target.string());
}

// Accepts "*.txt", ".txt" or "txt" alike: "nota" becomes "nota.txt", while "nota.xml" keeps its
// own extension. The pattern "*.*" adds nothing.
std::string withDefaultExtension(std::string path, const std::string& defaultExt) {
  std::string ext = defaultExt;
  if (core::startsWith(ext, "*")) ext = ext.substr(1);
  if (!ext.empty() && ext[0] != '.') ext = "." + ext;
  if (!path.empty() && !ext.empty() && ext != ".*" && fs::path(path).extension().empty()) path += ext;
  return path;
}

// Binary mode keeps the line endings as given, and an existing file is replaced.
void writeText(const fs::path& file, const std::string& content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Não foi possível criar o arquivo " + file.string() + ".");
  out << content;
  // Closing flushes the buffer, so the check after it also catches a write that fails late, as on
  // a full disk.
  out.close();
  if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + file.string() + ".");
}

// Works on two-byte units and ignores an odd last byte. The caller has already cut off the byte
// order mark.
std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  char32_t high = 0;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    char32_t unit = bigEndian ? (a << 8 | b) : (b << 8 | a);
    char32_t cp;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // The first half of a surrogate pair is only kept until the second completes it: D83D then
      // DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A second half with no first half kept is
      // dropped.
      high = unit;
      continue;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (!high) continue;
      cp = 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
      high = 0;
    } else {
      cp = unit;
    }
    // The size of the code point decides between one and four bytes: E9 becomes C3 A9, and 20AC
    // becomes E2 82 AC.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------- blob columns

bool TArquivo::SaveStringToBlo(const std::string& atbl, std::int64_t acodigo, const std::string& afield,
                               const std::string& atexto) {
  writeBlob(atbl, "cd" + blobKeyTable(atbl), acodigo, afield, atexto, true);
  return true;
}

bool TArquivo::SaveFile(const std::string& atbl, std::int64_t acodigo, const std::string& afield,
                        const fs::path& afilename) {
  const core::Blob bytes{readFile(afilename)};
  // This table is keyed by cdmovbancario instead of its own name, and its new rows get no audit
  // columns.
  const bool retorno = atbl == "movbancarioarquivoretorno";
  writeBlob(atbl, retorno ? "cdmovbancario" : "cd" + blobKeyTable(atbl), acodigo, afield, bytes, !retorno);
  return true;
}

bool TArquivo::FileToBlob(const std::string& atbl, std::int64_t acodigo, const std::string& afield,
                          const fs::path& afilename) {
  // Read before the transaction opens, so the transaction is not held during the file access.
  const core::Blob bytes{readFile(afilename)};
  ident(atbl);
  ident(afield);
  db::Transaction tr(session().confire());
  // Here acodigo is the company's code itself, and the row is created when the company has none
  // yet.
  if (atbl == "arquivocertificado") {
    const db::Params key{{"codigo", acodigo}};
    core::Value n = tr.scalar("select count(*) from arquivocertificado where cdempresa=:codigo", key);
    if (count(n) > 0) {
      tr.execute("update arquivocertificado set " + afield + "=:valor where cdempresa=:codigo",
                 {{"valor", bytes}, {"codigo", acodigo}});
    } else {
      insertRow(tr, atbl, {"cdempresa", afield}, {{"cdempresa", acodigo}, {afield, bytes}});
    }
  } else {
    // In other tables the row must already exist; it is updated but not created.
    std::string sql = "update " + atbl + " set " + afield + "=:valor where cd" + atbl + "=:codigo";
    db::Params p{{"valor", bytes}, {"codigo", acodigo}};
    if (session().tabelas().boempresa(atbl)) {
      sql += " and cdempresa=:cdempresa";
      p.add("cdempresa", session().cdempresa());
    }
    // No row matched the code, or the code belongs to another company; throwing here skips the
    // commit.
    if (tr.execute(sql, p) == 0)
      throw db::DbError(db::DbErrorKind::Other, 0,
                        "Registro " + core::formatInt(acodigo) + " não encontrado na tabela " + atbl + ".");
  }
  tr.commit();
  return true;
}

bool TArquivo::Adicionar_Arquivo_Extrato(const fs::path& filename) {
  const core::Blob bytes{readFile(filename)};
  const std::int32_t code = persistence::TGerar::GerarCodigo("extratofile");
  std::vector<std::string> cols{"cdextratofile", "cdempresa"};
  db::Params p{{"cdextratofile", code}, {"cdempresa", session().cdempresa()}};
  auditColumns(cols, p);
  cols.insert(cols.end(), {"dsfile", "filename"});
  // The path is stored as given, folder included, unlike attachments, which keep the bare file
  // name.
  p.add("dsfile", bytes).add("filename", filename.string());
  db::Transaction tr(session().confire());
  insertRow(tr, "extratofile", cols, p);
  tr.commit();
  return true;
}

// ---------------------------------------------------------------- attachments

std::string TArquivo::ExtensaoAnexo(const std::string& filename) {
  // Only an extension of three or four characters counts: foto.jpg gives jpg and nota.xlsx gives
  // xlsx, but a.gz gives nothing.
  const std::size_t n = filename.size();
  if (n >= 4 && filename[n - 4] == '.') return filename.substr(n - 3);
  if (n >= 5 && filename[n - 5] == '.') return filename.substr(n - 4);
  return {};
}

fs::path TArquivo::PastaAnexo(const std::string& parentKind) {
  // The folder is a column of the session company's row: ordserv reads dspathordserv. A missing
  // column or a blank value gives an empty path, which AdicionarArquivos reports as not
  // configured.
  const std::string column = "dspath" + ident(parentKind);
  if (!persistence::TInterbase::ExisteCampoNaTabela("empresa", column)) return {};
  return core::trimBlanks(persistence::XRegistro::StrdoCodigo("empresa", column, session().cdempresa()));
}

fs::path TArquivo::ArquivoAnexo(const fs::path& folder, std::int64_t key, const std::string& filename) {
  // The copy is named by the key, so files with equal names do not collide: key 12 with foto.jpg
  // gives 12.jpg.
  const std::string ext = ExtensaoAnexo(plainName(filename));
  const std::string name = core::formatInt(key);
  if (!ext.empty()) return folder / (name + "." + ext);
  std::error_code ec;
  // Without a recognised extension the copy may also exist as "12."; that name is used only when
  // "12" is absent.
  if (!fs::exists(folder / name, ec) && fs::exists(folder / (name + "."), ec)) return folder / (name + ".");
  return folder / name;
}

int TArquivo::AdicionarArquivos(const std::string& codigo, const std::string& tbl, const std::string& tblpai,
                                std::size_t afinal, const std::vector<fs::path>& arquivos) {
  const std::int64_t parent = codeOf(codigo);
  ident(tbl);
  ident(tblpai);
  // afinal is the length of the suffix to cut from tbl: ordservarquivo with 7 leaves ordserv.
  const fs::path folder = PastaAnexo(tbl.substr(0, afinal < tbl.size() ? tbl.size() - afinal : 0));
  if (folder.empty()) throw core::ValidationError("Caminho não está definido no Cadastro=>Empresa.");
  int added = 0;
  for (const fs::path& file : arquivos) {
    const std::int32_t key = persistence::TGerar::GerarCodigo(tbl);
    const fs::path target = ArquivoAnexo(folder, key, file.filename().string());
    // The file goes first: a row is only added for a copy that exists.
    try {
      copyNew(file, target);
    } catch (const CopyError& e) {
      // A failed copy is shown and left out of the count, and the remaining files are still tried.
      person().error(e.what());
      continue;
    }
    try {
      std::vector<std::string> cols{"cd" + tbl, "cd" + tblpai, "cdempresa", "filename"};
      db::Params p{{"cd" + tbl, key}, {"cd" + tblpai, parent}, {"cdempresa", session().cdempresa()},
                   {"filename", file.filename().string()}};
      auditColumns(cols, p);
      // One transaction per file, so a later failure leaves the attachments already added in
      // place.
      db::Transaction tr(session().confire());
      insertRow(tr, tbl, cols, p);
      tr.commit();
    } catch (...) {
      // The copy has no committed row, so it is removed before the error goes on. Passing ec keeps
      // a failed removal from replacing the original exception.
      std::error_code ec;
      fs::remove(target, ec);
      throw;
    }
    ++added;
  }
  return added;
}

bool TArquivo::AdicionarArquivoCaminho(const std::string& codigo, const std::string& tbl, const std::string& tblpai,
                                       std::size_t afinal) {
  // Called only for its check: a bad code or a missing folder is reported before the person is
  // asked to choose files.
  codeOf(codigo);
  ident(tbl);
  if (PastaAnexo(tbl.substr(0, afinal < tbl.size() ? tbl.size() - afinal : 0)).empty())
    throw core::ValidationError("Caminho não está definido no Cadastro=>Empresa.");
  const std::vector<fs::path> chosen = person().chooseOpenFiles("Arquivo", "Todos os arquivos (*)");
  if (chosen.empty()) return false;
  // The count is not used: true means that files were chosen, and failed copies have already been
  // shown.
  AdicionarArquivos(codigo, tbl, tblpai, afinal, chosen);
  return true;
}

bool TArquivo::CarregarArquivoBanco(const std::string& atbl, const std::string& acodigo,
                                    std::vector<TArquivoAnexo>& itens) {
  // acodigo is a complete SQL condition, not a bare code. When it is empty, itens keeps what it
  // had.
  if (acodigo.empty()) return false;
  const std::string t = core::upperAscii(ident(atbl));
  itens.clear();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // The parentheses keep an "or" inside acodigo from reaching past the company filter.
  db::Statement st(tr, "SELECT CD" + t + ",FILENAME" + ",DSOBSERVACAO " + "FROM " + t + " " +
                           "WHERE cdempresa=:cdempresa and (" + acodigo + ") ORDER BY CD" + t);
  st.set("cdempresa", session().cdempresa());
  st.execute();
  while (st.fetch())
    itens.push_back({st.isNull(1) ? std::string() : st.asString(1), st.asString(0),
                     st.isNull(2) ? std::string() : st.asString(2)});
  tr.commit();
  return true;
}

fs::path TArquivo::Exportar_Arquivo_Banco_path(const fs::path& path, const std::string& tbl, const std::string& cdfield,
                                               const std::string& atipo, const std::string& afinal) {
  const std::int64_t key = codeOf(cdfield);
  // tbl and atipo together name the parent kind and afinal completes the attachment table, the
  // reverse of the cut made in AdicionarArquivos.
  const std::string attachments = ident(tbl + atipo + afinal);
  const std::string filename = plainName(persistence::XRegistro::StrdoCodigo(attachments, "filename", key));
  const fs::path source = ArquivoAnexo(PastaAnexo(tbl + atipo), key, filename);
  const fs::path target = path / filename;
  // Without a stored name the target would be the folder itself, so this ends as a copy error.
  if (filename.empty()) throw CopyError("Erro ao copiar " + source.string() + " para " + target.string());
  copyNew(source, target);
  return target;
}

bool TArquivo::Exportar_Arquivo_Banco(const std::string& tbl, const std::string& cdfield, const std::string& atipo,
                                      const std::string& afinal) {
  const std::string folder = TXRotinas::SelecionarDiretorio({});
  if (folder.empty()) return false;
  try {
    Exportar_Arquivo_Banco_path(folder, tbl, cdfield, atipo, afinal);
    return true;
  } catch (const CopyError& e) {
    // Only copy failures turn into a message and false; an invalid code or a database error
    // reaches the caller.
    person().error(e.what());
    return false;
  }
}

// ---------------------------------------------------------------- dialogs and text files

std::string TArquivo::FiltroDialogo(const std::string& filter) {
  if (filter.empty()) return {};
  std::vector<std::string> parts = core::split(filter, '|');
  std::vector<std::string> out;
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    const std::string desc = parts[i];
    const std::string pattern = i + 1 < parts.size() ? parts[i + 1] : parts[i];
    std::string pats = core::replaceAll(pattern, ";", " ");
    // A description that already has a parenthesis is kept as it is, and a lone "*.a;*.b" becomes
    // "*.a *.b".
    if (desc == pattern || desc.find('(') != std::string::npos)
      out.push_back(desc == pattern ? pats : desc);
    else
      out.push_back(desc + " (" + pats + ")");
  }
  return core::join(out, ";;");
}

std::string TArquivo::AbrirArquivo(const topendialogrecord& avalue) {
  // Cancelling gives an empty text here, while the overload taking a title and an extension throws
  // a ValidationError.
  auto chosen = person().chooseOpenFile(avalue.Title, FiltroDialogo(avalue.Filter));
  return chosen ? chosen->string() : std::string();
}

std::string TArquivo::AbrirArquivo(const std::string& atitle, const std::string& adefaultext) {
  auto chosen = person().chooseOpenFile(atitle, adefaultext.empty() ? std::string() : FiltroDialogo(adefaultext));
  if (!chosen) throw core::ValidationError("Não foi possível realizar a leitura do arquivo.");
  return chosen->string();
}

std::string TArquivo::AbrirArquivoXML() {
  return AbrirArquivo(topendialogrecord{
      "Selecione a NFE ou CTE", "*.XML",
      "Arquivos XML (*.XML)|*.XML|Arquivos NFE (*-nfe.XML)|*-nfe.XML|Todos os Arquivos (*.*)|*.*", false});
}

std::string TArquivo::SalvarArquivo(const std::string& afilename, const std::string& defaulext) {
  // defaulext serves as both filter and extension: "*.xml" filters the dialog and turns a chosen
  // "nota" into "nota.xml".
  auto chosen = person().chooseSaveFile({}, FiltroDialogo(defaulext), afilename);
  if (!chosen) return {};
  return withDefaultExtension(chosen->string(), defaulext);
}

std::string TArquivo::SalvarArquivoTexto(const std::string& texto, const std::string& nomearquivo) {
  // The name is fixed by the caller, so a second call with the same one replaces the earlier
  // temporary file.
  const fs::path file = fs::path(TXRotinas::GetDiretorioTemporario()) / nomearquivo;
  writeText(file, detail::lineListText(detail::splitLines(texto)));
  return file.string();
}

std::string TArquivo::TextoDoArquivo(const std::string& nmfile) {
  if (nmfile.empty()) return {};
  const std::string bytes = readFile(nmfile);
  std::string text;
  // The byte order mark picks the decoding and is cut off first: FF FE means little-endian UTF-16
  // and FE FF big-endian. Text after a UTF-8 mark, or without a mark, goes to decodeLegacyText.
  if (core::startsWith(bytes, "\xEF\xBB\xBF"))
    text = core::decodeLegacyText(std::string_view(bytes).substr(3));
  else if (core::startsWith(bytes, "\xFF\xFE"))
    text = utf16ToUtf8(std::string_view(bytes).substr(2), false);
  else if (core::startsWith(bytes, "\xFE\xFF"))
    text = utf16ToUtf8(std::string_view(bytes).substr(2), true);
  else
    text = core::decodeLegacyText(bytes);
  // Lines are rebuilt in the same way as SalvarArquivoTexto writes them.
  return detail::lineListText(detail::splitLines(text));
}

// Unlike TextoDoArquivo, this does no decoding and no line handling.
std::string TArquivo::ConteudoDoArquivo(const fs::path& file) { return readFile(file); }

bool TArquivo::SalvarRichEditComoTexto(const std::string& conteudo) {
  auto chosen = person().chooseSaveFile({}, FiltroDialogo("Arquivo Texto|*.txt|Todos os arquivos|*.*"), {});
  if (!chosen) return false;
  // The content is written as given, without rebuilding its lines; .txt is added only when the
  // chosen name has no extension.
  writeText(withDefaultExtension(chosen->string(), "*.txt"), conteudo);
  return true;
}

}  // namespace orvane::app
