/*
 * Generates the SQL scripts of audit triggers that write each insert, update and delete of a table
 * to its log table as JSON text, with separate rows for blobs. The database is only read here; the
 * scripts are written to files and not executed. ListarFieldTypeKey must run before Gerar, because
 * it fills the parallel lists of columns, types and keys from which the trigger lines are built.
 * Salvar writes one script and returns its text, and ExecutarLista joins all the texts, after the
 * JSON function they call, into log.sql.
 */
#include "persistence/logtrigger.h"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::persistence {
namespace db = platform::db;
namespace fs = std::filesystem;

namespace {

// Detail tables and their masters; a detail table's log rows also carry the
// master's code.
const std::vector<std::pair<std::string_view, std::string_view>>& detalhes() {
  // Names are in lower case because masterDe lowers its argument before comparing. A master can
  // itself be a detail: locacaodevolucao belongs to itlocacao, which belongs to locacao.
  static const std::vector<std::pair<std::string_view, std::string_view>> list = {
      {"itorcamento", "orcamento"},
      {"itpedido", "pedido"},
      {"itentrada", "entrada"},
      {"itordcompra", "ordcompra"},
      {"itrequisicao", "requisicao"},
      {"itlocacao", "locacao"},
      {"itcobranca", "cobranca"},
      {"itordproducao", "ordproducao"},
      {"itsaida", "saida"},
      {"autpagto", "entrada"},
      {"duplicata", "saida"},
      {"itordproducaomaterial", "ordproducao"},
      {"itordproducaocusto", "ordproducao"},
      {"itordproducaolotesaida", "ordproducao"},
      {"itordproducaorecurso", "ordproducao"},
      {"itordproducaofrete", "ordproducao"},
      {"locacaorevisao", "locacao"},
      {"locacaodevolucao", "itlocacao"},
      {"locacaoperiodo", "itlocacao"},
      {"itlocacaoacessorio", "itlocacao"},
      {"itorcamentocusto", "itorcamento"},
      {"itorcamentofrete", "itorcamento"},
      {"itorcamentomaterial", "itorcamento"},
      {"itorcamentorecurso", "itorcamento"},
  };
  return list;
}

// The pointer goes into the static list and stays valid for the whole run; binding the pair by
// reference is what makes that so. Null means that the table has no listed master.
const std::string_view* masterDe(const std::string& tabela) {
  std::string t = core::lowerAscii(tabela);
  for (const auto& [detalhe, master] : detalhes())
    if (detalhe == t) return &master;
  return nullptr;
}

// Blob columns of bank-slip layouts: they get no blob rows on insert and delete.
bool blobBoleto(const std::string& campo) {
  // Column names come from the catalogue, usually in upper case, so they are lowered before the
  // comparison.
  std::string c = core::lowerAscii(campo);
  return c == "dsboleto" || c == "dsboletocarne" || c == "dsboletofatura" || c == "dsboletofr";
}

// Tables whose blob rows of insert and delete restore by their own code alone.
bool semEmpresaNoBlob(const std::string& tabela) {
  std::string t = core::lowerAscii(tabela);
  return t == "duplicata" || t == "autpagto";
}

// Longest table name whose trigger ("<t>_au9") and log table ("log<t>") names
// stay within 31 characters.
constexpr std::size_t kMaxTabela = 27;

// The name is pasted unquoted into the generated SQL and into file names, so it must be a plain
// identifier. At 27 characters "_au9" makes 31 and the "log" prefix makes 30.
const std::string& tabelaValida(const std::string& tabela) {
  if (!core::isSqlIdentifier(tabela) || tabela.size() > kMaxTabela)
    throw std::invalid_argument("Nome inválido para tabela ou campo: " + tabela);
  return tabela;
}

// Binary mode keeps the CRLF line ends as they are. The state is tested again after close, because
// buffered data may fail only when it is flushed.
void gravarArquivo(const fs::path& arquivo, const std::string& texto) {
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  out.write(texto.data(), static_cast<std::streamsize>(texto.size()));
  out.close();
  if (!out) throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo.string() + ".");
}

// The last line gets its line end too, so texts can be put one after another without a separator.
std::string juntar(const std::vector<std::string>& linhas) {
  std::string s;
  for (const std::string& l : linhas) {
    s += l;
    s += "\r\n";
  }
  return s;
}

// In the trigger body C gathers the JSON entries, V holds the condition that finds the record
// again, and Q is the text stored in SQL_Script.
const char* const kDeclaracoes[] = {
    "  DECLARE VARIABLE C BLOB SUB_TYPE TEXT;",
    "  DECLARE VARIABLE V BLOB SUB_TYPE TEXT;",
    "  DECLARE VARIABLE Q BLOB SUB_TYPE TEXT;",
};

// These are the values for nuversao and tslog, so every generated insert must name those two
// columns last and in this order.
const char* const kVersaoHora = "(select FIRST 1 nuversao from empresa),(select current_timestamp from rdb$database)";

}  // namespace

// ---------------------------------------------------------------------------

TLogTriggerBase::TLogTriggerBase(const fs::path& adiretorio, const std::string& atabela)
    : TLogTriggerBase(session().confire(), adiretorio, atabela) {}

TLogTriggerBase::TLogTriggerBase(db::Connection& connection, const fs::path& adiretorio, const std::string& atabela)
    : connection_(connection), fDirectory(adiretorio), fTable(tabelaValida(atabela)) {}

TLogTriggerBase::~TLogTriggerBase() = default;

// fField, fType and fSubType run in parallel, one index for one column, and fkey pairs with
// fkeyType in the same way. All are emptied first, so a second call does not add to the first.
void TLogTriggerBase::ListarFieldTypeKey() {
  fField.clear();
  fType.clear();
  fSubType.clear();
  fkey.clear();
  fkeyType.clear();
  // The catalogue stores unquoted names in upper case; fTable keeps the caller's spelling for the
  // generated text.
  const std::string n = core::quoteSql(core::upperAscii(fTable));

  db::Transaction tr(connection_, db::Transaction::Mode::ReadOnly);
  {
    // RDB$TYPES turns the numeric type into a name such as LONG or VARYING, which the tipo
    // functions compare. Ordering by position makes the JSON entries follow the column order.
    db::Statement st(tr,
                     "select RDB$RELATION_FIELDS.RDB$field_name,RDB$TYPES.rdb$type_name,RDB$FIELDS.rdb$field_sub_type "
                     "from RDB$RELATION_FIELDS inner join RDB$FIELDS on "
                     "RDB$RELATION_FIELDS.rdb$field_source=RDB$FIELDS.rdb$field_name inner join RDB$types on "
                     "RDB$types.rdb$field_name='RDB$FIELD_TYPE' and RDB$FIELDS.rdb$field_type=RDB$TYPES.rdb$type "
                     "where RDB$RELATION_FIELDS.RDB$RELATION_NAME=" +
                         n + " order by RDB$RELATION_FIELDS.RDB$field_position");
    st.execute();
    while (st.fetch()) {
      std::string campo = core::trimRight(st.asString(0));
      // Column names also go unquoted into the trigger, so one that would need quotes stops the
      // generation.
      if (!core::isSqlIdentifier(campo))
        throw std::invalid_argument("Nome inválido para tabela ou campo: " + fTable + "." + campo);
      fField.push_back(std::move(campo));
      fType.push_back(core::trimRight(st.asString(1)));
      // A null subtype becomes 0, which blobBinario treats as binary when the column is a blob.
      fSubType.push_back(st.isNull(2) ? 0 : static_cast<int>(st.asInt64(2)));
    }
  }
  {
    // Key columns are found through an index whose name begins with PK; a table without such an
    // index leaves fkey empty.
    db::Statement st(tr,
                     "SELECT RDB$INDEX_SEGMENTS.RDB$field_name,RDB$TYPES.rdb$type_name FROM RDB$INDICES inner join "
                     "RDB$INDEX_SEGMENTS on RDB$INDEX_SEGMENTS.rdb$index_name=RDB$INDICES.rdb$index_name INNER JOIN "
                     "RDB$RELATION_FIELDS ON RDB$RELATION_FIELDS.RDB$RELATION_NAME=RDB$INDICES.rdb$relation_name AND "
                     "RDB$RELATION_FIELDS.RDB$field_name=RDB$INDEX_SEGMENTS.RDB$field_name inner join RDB$FIELDS on "
                     "RDB$FIELDS.rdb$field_name=RDB$RELATION_FIELDS.rdb$field_source inner join RDB$types on "
                     "RDB$types.rdb$field_name='RDB$FIELD_TYPE' and RDB$FIELDS.rdb$field_type=RDB$TYPES.rdb$type "
                     "where RDB$INDICES.rdb$index_name like 'PK_%' AND RDB$INDICES.rdb$relation_name = " +
                         n);
    st.execute();
    while (st.fetch()) {
      std::string campo = core::trimRight(st.asString(0));
      if (!core::isSqlIdentifier(campo))
        throw std::invalid_argument("Nome inválido para tabela ou campo: " + fTable + "." + campo);
      fkey.push_back(std::move(campo));
      fkeyType.push_back(core::trimRight(st.asString(1)));
    }
  }
  // Both statements have left their scopes by now, so no cursor is open at the commit.
  tr.commit();
}

bool TLogTriggerBase::tipoBlob(std::string_view atipo) { return atipo == "BLOB" || atipo == "BLOB_ID"; }

// Floating types count here as well: the group is of values that can be compared with 0 and need
// no JSON escaping.
bool TLogTriggerBase::tipoInteiro(std::string_view atipo) {
  return atipo == "FLOAT" || atipo == "INT64" || atipo == "LONG" || atipo == "DOUBLE" || atipo == "SHORT";
}

bool TLogTriggerBase::tipoDate(std::string_view atipo) {
  return atipo == "TIME" || atipo == "DATE" || atipo == "TIMESTAMP";
}

bool TLogTriggerBase::tipoString(std::string_view atipo) {
  return atipo == "TEXT" || atipo == "CSTRING" || atipo == "VARYING";
}

bool TLogTriggerBase::tabelaDetalhe() const { return masterDe(fTable) != nullptr; }

// The listed master wins. Otherwise the first two characters are dropped, so "itnota" would give
// "nota", and a name of two characters or fewer gives an empty text.
std::string TLogTriggerBase::NomeTabelaMaster() const {
  if (const std::string_view* m = masterDe(fTable)) return std::string(*m);
  return fTable.size() > 2 ? fTable.substr(2) : std::string();
}

// The trailing comma lets the result stand at the front of a column list: "old" gives
// "old.cdempresa," and an empty prefix gives "cdempresa,".
std::string TLogTriggerBase::AplicarCDEmpresa(std::string_view aprefixo) const {
  std::string s;
  if (!aprefixo.empty()) {
    s = aprefixo;
    s += '.';
  }
  return s + "cdempresa,";
}

// For itpedido the prefix "new" gives "new.cdpedido,". A table without a master gives an empty
// text with or without a prefix, so the column list and the value list stay the same length.
std::string TLogTriggerBase::AplicarCDMaster(std::string_view aprefixo) const {
  if (!tabelaDetalhe()) return {};
  std::string s;
  if (!aprefixo.empty()) {
    s = aprefixo;
    s += '.';
  }
  return s + "cd" + NomeTabelaMaster() + ",";
}

// The identifier is checked before it enters the query. One fetched row settles the answer, and
// the cursor is closed explicitly before the commit.
bool TLogTriggerBase::TabelaExiste(const std::string& atabela) {
  core::checkSqlIdentifier(atabela);
  db::Transaction tr(connection_, db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select rdb$relation_name from rdb$relations where rdb$view_source is null and rdb$dbkey_length = 8 "
                   "and rdb$flags = 1 and rdb$relation_name=" +
                       core::quoteSql(core::upperAscii(atabela)) + " order by rdb$relation_name");
  st.execute();
  bool existe = st.fetch();
  st.closeCursor();
  tr.commit();
  return existe;
}

// Subtype 1 is text in Firebird; a blob of another subtype cannot go into the JSON text and is
// logged through its own row.
bool TLogTriggerBase::blobBinario(std::size_t i) const { return tipoBlob(fType[i]) && fSubType[i] != 1; }

// The comparison is exact, which works because both names come from the catalogue in the same
// spelling.
bool TLogTriggerBase::chave(const std::string& campo) const {
  for (const std::string& k : fkey)
    if (k == campo) return true;
  return false;
}

// In SQL a null operand makes the whole concatenation null, so without coalesce one null column
// would wipe out the entries gathered so far. Types that are neither number nor date, text blobs
// included, go through the escaping function.
std::string TLogTriggerBase::valorJson(std::size_t i, std::string_view aprefixo) const {
  std::string col = std::string(aprefixo) + "." + fField[i];
  // Numbers and dates hold nothing that JSON must escape.
  if (tipoInteiro(fType[i]) || tipoDate(fType[i])) return "coalesce(" + col + ",'')";
  return "coalesce(orvane_json_str(" + col + "),'')";
}

// An existing file of that name is overwritten. The text is also returned so that the caller can
// add it to the joined script.
std::string TLogTriggerBase::Salvar(const std::vector<std::string>& linhas, const std::string& nome) const {
  std::string texto = juntar(linhas);
  gravarArquivo(fDirectory / nome, texto);
  return texto;
}

// ---------------------------------------------------------------------------

TLogTriggerJsonInsert::TLogTriggerJsonInsert(db::Connection& connection, const fs::path& adiretorio,
                                             const std::string& atabela, const std::string& atpop)
    : TLogTriggerBase(connection, adiretorio, atabela), ftpop(atpop) {
  // The value becomes the row prefix in the generated code and also decides between insert and
  // delete, so no other word may pass.
  if (ftpop != "new" && ftpop != "old")
    throw std::invalid_argument("Operação de trigger inválida: " + atpop);
}

std::string TLogTriggerJsonInsert::Executar(const fs::path& adiretorio, const std::string& atabela,
                                            const std::string& atpop) {
  return Executar(session().confire(), adiretorio, atabela, atpop);
}

std::string TLogTriggerJsonInsert::Executar(db::Connection& connection, const fs::path& adiretorio,
                                            const std::string& atabela, const std::string& atpop) {
  TLogTriggerJsonInsert t(connection, adiretorio, atabela, atpop);
  // Gerar works from the lists filled here; with them empty the trigger would log no column at
  // all.
  t.ListarFieldTypeKey();
  return t.Gerar();
}

// Builds the insert trigger from "new" or the delete trigger from "old". For cliente and "new" the
// trigger is cliente_aI9, the logged operation is 'I' and the file is "cliente insert.sql".
std::string TLogTriggerJsonInsert::Gerar() {
  const std::string& T = fTable;
  const std::string& P = ftpop;
  const bool insercao = P == "new";
  const std::string L = insercao ? "I" : "D";
  const std::string E = insercao ? "insert" : "delete";
  const std::string MC = AplicarCDMaster("");
  const std::string PMC = AplicarCDMaster(P);

  std::vector<std::string> s;
  // Statements inside the body end in semicolons, so the script's terminator is changed to ^ until
  // the trigger is complete.
  s.push_back("SET TERM ^ ;");
  // CREATE OR ALTER lets the script be run again over an existing trigger.
  s.push_back("CREATE OR ALTER trigger " + T + "_a" + L + "9 for " + T);
  s.push_back("active after " + E + " position 9");
  s.push_back("AS");
  for (const char* d : kDeclaracoes) s.push_back(d);
  s.push_back("BEGIN");
  // A declared variable starts as null, and appending to null would give null, so C must begin as
  // an empty text.
  s.push_back("  c='';");
  // Every entry begins with a comma; the first one is cut when the text is
  // closed, so null columns anywhere leave no stray comma.
  for (std::size_t i = 0; i < fField.size(); ++i) {
    if (blobBinario(i)) continue;
    const std::string& F = fField[i];
    // Every value is written between quotes, numbers too: a CDCLIENTE of 7 adds ,"CDCLIENTE":"7"
    // to C.
    s.push_back("  IF(" + P + "." + F + " IS NOT NULL)THEN c=c||',\"" + F + "\":\"'||" + valorJson(i, P) +
                "||'\"';");
  }
  // Taking C from its second character drops the leading comma: ,"A":"1","B":"2" in table cliente
  // becomes {"cliente":{"A":"1","B":"2"}}.
  s.push_back("  q='{\"" + T + "\":{'||SUBSTRING(:C FROM 2)||'}}';");
  // Column names and values are two lists matched by position. MC and PMC are both filled or both
  // empty, which keeps them aligned.
  s.push_back("  insert into LOG" + T + "(cdempresa," + MC + "CD" + T +
              ",USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(" + P + ".cdempresa," + PMC + P + ".CD" + T +
              ",user,'" + L + "',:Q," + kVersaoHora + ");");
  for (std::size_t i = 0; i < fField.size(); ++i) {
    const std::string& F = fField[i];
    // Text blobs pass here as well, so one that is not a bank-slip column appears in the JSON and
    // again in a row of its own.
    if (!tipoBlob(fType[i]) || blobBoleto(F)) continue;
    // Null blobs and those holding nothing but blanks get no row.
    s.push_back("  IF((" + P + "." + F + " is not null) and (trim(" + P + "." + F + ")<>'')) THEN");
    s.push_back("  BEGIN");
    // V becomes for example "CDduplicata=7" for the two exceptions, and "CDEMPRESA=1 and
    // CDcliente=7" for the other tables.
    if (semEmpresaNoBlob(T))
      s.push_back("    V='CD" + T + "='||" + P + ".CD" + T + ";");
    else
      s.push_back("    V='CDEMPRESA='||" + P + ".CDEMPRESA||' and CD" + T + "='||" + P + ".CD" + T + ";");
    // :BLOB is part of the stored text, a parameter for whoever runs the logged UPDATE; the
    // content itself goes into Blob_field of the same row.
    s.push_back("    q='UPDATE " + T + " SET " + F + "=:BLOB ';");
    s.push_back("    IF(V<>'')THEN");
    s.push_back("      Q=Q||' WHERE '||V;");
    s.push_back("    insert into log" + T + "(cdempresa," + MC + "CD" + T +
                ",USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(" + P + ".cdempresa," + PMC + P +
                ".CD" + T + ",user,'B',:Q," + P + "." + F + "," + kVersaoHora + ");");
    s.push_back("  END");
  }
  // The body is closed, ^ ends the CREATE statement, and the semicolon becomes the terminator
  // again for the next script in log.sql.
  s.push_back("END");
  s.push_back("^");
  s.push_back("SET TERM ; ^");
  return Salvar(s, T + " " + E + ".sql");
}

// ---------------------------------------------------------------------------

TLogTriggerJsonUpdate::TLogTriggerJsonUpdate(db::Connection& connection, const fs::path& adiretorio,
                                             const std::string& atabela)
    : TLogTriggerBase(connection, adiretorio, atabela) {}

std::string TLogTriggerJsonUpdate::Executar(const fs::path& adiretorio, const std::string& atabela) {
  return Executar(session().confire(), adiretorio, atabela);
}

std::string TLogTriggerJsonUpdate::Executar(db::Connection& connection, const fs::path& adiretorio,
                                            const std::string& atabela) {
  TLogTriggerJsonUpdate t(connection, adiretorio, atabela);
  // The column and key lists must be filled before Gerar, which reads them without checking.
  t.ListarFieldTypeKey();
  return t.Gerar();
}

// Builds the update trigger. Unlike the insert and delete version it writes the key columns first
// and then just the columns whose value changed.
std::string TLogTriggerJsonUpdate::Gerar() {
  const std::string& T = fTable;
  const std::string MC = AplicarCDMaster("");
  // The log row is filed under the old codes, while the JSON carries the new ones, so a changed
  // key shows both.
  const std::string PMC = AplicarCDMaster("old");

  std::vector<std::string> s;
  s.push_back("SET TERM ^ ;");
  s.push_back("CREATE OR ALTER trigger " + T + "_au9 for " + T);
  s.push_back("active after update position 0");
  s.push_back("AS");
  for (const char* d : kDeclaracoes) s.push_back(d);
  s.push_back("BEGIN");
  s.push_back("  c = '';");
  // The key entries, then one entry per changed column; each begins with a
  // comma and the first comma is cut when the text is closed.
  for (std::size_t k = 0; k < fkey.size(); ++k) {
    // The key is looked up among the columns to learn its type. If it is not found there, it is
    // escaped as text, which suits a value of unknown type.
    std::size_t i = 0;
    while (i < fField.size() && fField[i] != fkey[k]) ++i;
    std::string valor = i < fField.size() ? valorJson(i, "new") : "coalesce(orvane_json_str(new." + fkey[k] + "),'')";
    // Key entries have no condition, so the JSON identifies the record even when its key did not
    // change.
    s.push_back(" c=c||',\"" + fkey[k] + "\":\"'||" + valor + "||'\"';");
  }
  // Key columns are already there with their new values; a second entry with
  // the same name would make an ambiguous JSON object.
  for (std::size_t i = 0; i < fField.size(); ++i) {
    const std::string& F = fField[i];
    if (chave(F) || blobBinario(i)) continue;
    // A comparison with null is never true in SQL, so both sides get a default. A change from 5 to
    // null compares 0 with 5 and is logged; null to 0 compares 0 with 0 and is not.
    if (tipoInteiro(fType[i]))
      s.push_back("  IF(coalesce(NEW." + F + ",0)<>coalesce(OLD." + F + ",0)) THEN c=c||',\"" + F + "\":\"'||" +
                  valorJson(i, "new") + "||'\"';");
    else
      s.push_back("  IF(coalesce(NEW." + F + ",'')<>coalesce(OLD." + F + ",'')) THEN c=c||',\"" + F + "\":\"'||" +
                  valorJson(i, "new") + "||'\"';");
  }
  // The condition is set once, from the new codes, and serves all the blob rows below; after the
  // update the record is found under those codes.
  s.push_back("  V='CDEMPRESA='||NEW.CDEMPRESA||' and CD" + T + "='||NEW.CD" + T + ";");
  s.push_back("  q='{\"" + T + "\":{'||SUBSTRING(:C FROM 2)||'}}';");
  // This insert has no condition, so an update that changed none of the compared columns still
  // leaves a row, holding the key entries alone.
  s.push_back("  insert into LOG" + T + "(cdempresa," + MC + "CD" + T +
              ",USULOGIN,OPERACAO,SQL_Script,nuversao,tslog)VALUES(old.cdempresa," + PMC + "OLD.CD" + T +
              ",user,'U',:Q," + kVersaoHora + ");");
  for (std::size_t i = 0; i < fField.size(); ++i) {
    const std::string& F = fField[i];
    // Bank-slip columns are not skipped here as they are on insert and delete, so their changes
    // are logged.
    if (!tipoBlob(fType[i])) continue;
    // A blob that was emptied also differs from its old value; its row is then written with the
    // new, empty or null, content.
    s.push_back("  IF (coalesce(NEW." + F + ",'')<>coalesce(OLD." + F + ",'')) THEN");
    s.push_back("  BEGIN");
    s.push_back("    q='UPDATE " + T + " SET " + F + "=:BLOB ';");
    s.push_back("    IF(V<>'')THEN");
    s.push_back("      Q=Q||' WHERE '||V;");
    s.push_back("    IF(Q<>'')THEN");
    s.push_back("      insert into LOG" + T + "(cdempresa," + MC + "CD" + T +
                ",USULOGIN,OPERACAO,SQL_Script,Blob_field,nuversao,tslog)VALUES(old.cdempresa," + PMC + "OLD.CD" +
                T + ",user,'B',:Q,new." + F + "," + kVersaoHora + ");");
    s.push_back("  END");
  }
  s.push_back("END");
  s.push_back("^");
  s.push_back("SET TERM ; ^");
  return Salvar(s, T + " update.sql");
}

// ---------------------------------------------------------------------------

const std::vector<std::string>& TLogTrigger::Tabelas() {
  // The tables taken when the caller gives no list, in the order their triggers appear in log.sql.
  // Each must have cdempresa, a code column named "cd" plus the table name, and a log table,
  // because the generated triggers name all three.
  static const std::vector<std::string> list = {
      "autpagto", "cliente", "cobranca", "devolucaolocacao", "duplicata", "entrada", "equipamento",
      "itcobranca", "itentrada", "itlocacao", "itlocacaoacessorio", "itorcamento", "itorcamentocusto",
      "itorcamentofrete", "itorcamentomaterial", "itorcamentorecurso", "itordcompra", "itordproducao",
      "itordproducaocusto", "itordproducaolotesaida", "itordproducaomaterial", "itordproducaorecurso",
      "itordproducaofrete", "itpedido", "itrequisicao", "itsaida", "locacao", "locacaodevolucao",
      "locacaoperiodo", "locacaorevisao", "mdfe", "orcamento", "ordcompra", "ordproducao", "pedido",
      "pedidoarquivo", "pedidodesenho", "pedidotpag", "produto", "rateio", "requisicao", "saida", "serie",
      "setboleto", "tpsaida",
  };
  return list;
}

std::string TLogTrigger::FuncaoJson() {
  // The same function as in the schema script database/01_persistence_audit.sql.
  // It works on the bytes, 5000 at a time: every character it escapes is ASCII,
  // so cutting a multi-byte character between two pieces does no harm, and a
  // piece grows at most six-fold, within the 32765 bytes of a VARCHAR.
  static const std::vector<std::string> linhas = {
      "SET TERM ^ ;",
      "CREATE OR ALTER FUNCTION orvane_json_str (v BLOB SUB_TYPE TEXT)",
      "RETURNS BLOB SUB_TYPE TEXT",
      "AS",
      "DECLARE VARIABLE b BLOB SUB_TYPE TEXT CHARACTER SET OCTETS;",
      "DECLARE VARIABLE r BLOB SUB_TYPE TEXT CHARACTER SET OCTETS;",
      "DECLARE VARIABLE s VARCHAR(32765) CHARACTER SET OCTETS;",
      "DECLARE VARIABLE n INTEGER;",
      "DECLARE VARIABLE p INTEGER;",
      "DECLARE VARIABLE i INTEGER;",
      "BEGIN",
      "  IF (v IS NULL) THEN RETURN NULL;",
      "  b = v;",
      "  n = OCTET_LENGTH(b);",
      "  r = '';",
      "  p = 1;",
      "  WHILE (p <= n) DO",
      "  BEGIN",
      "    s = SUBSTRING(b FROM p FOR 5000);",
      "    p = p + 5000;",
      "    IF (POSITION('\\' IN s) > 0) THEN s = REPLACE(s, '\\', '\\\\');",
      "    IF (POSITION('\"' IN s) > 0) THEN s = REPLACE(s, '\"', '\\\"');",
      "    i = 0;",
      "    WHILE (i < 32) DO",
      "    BEGIN",
      "      IF (POSITION(ASCII_CHAR(i) IN s) > 0) THEN",
      "        s = REPLACE(s, ASCII_CHAR(i), DECODE(i, 8, '\\b', 9, '\\t', 10, '\\n', 12, '\\f', 13, '\\r',",
      "          '\\u00' || SUBSTRING('0123456789abcdef' FROM BIN_SHR(i, 4) + 1 FOR 1)",
      "                 || SUBSTRING('0123456789abcdef' FROM BIN_AND(i, 15) + 1 FOR 1)));",
      "      i = i + 1;",
      "    END",
      "    r = r || s;",
      "  END",
      "  RETURN r;",
      "END^",
      "SET TERM ; ^",
      "GRANT EXECUTE ON FUNCTION orvane_json_str TO PUBLIC;",
  };
  return juntar(linhas);
}

bool TLogTrigger::ExecutarLista() { return ExecutarLista(session().confire(), session().interaction()); }

bool TLogTrigger::ExecutarLista(db::Connection& connection, core::Interaction& interaction) {
  return ExecutarLista(connection, interaction, Tabelas());
}

bool TLogTrigger::ExecutarLista(db::Connection& connection, core::Interaction& interaction,
                                const std::vector<std::string>& tabelas) {
  // A cancelled choice returns false before any file is written.
  std::optional<fs::path> pasta = interaction.chooseFolder("");
  if (!pasta || pasta->empty()) return false;
  // The function comes first in the joined script because the triggers after it refer to it when
  // they are created.
  std::string todos = FuncaoJson();
  for (const std::string& t : tabelas) {
    // Each call also leaves its own file in the folder, three for a table. An exception at a later
    // table keeps the files already written.
    todos += TLogTriggerJsonUpdate::Executar(connection, *pasta, t);
    todos += TLogTriggerJsonInsert::Executar(connection, *pasta, t, "new");
    todos += TLogTriggerJsonInsert::Executar(connection, *pasta, t, "old");
  }
  // Written after all tables have succeeded, so a failed generation leaves an earlier log.sql
  // untouched.
  gravarArquivo(*pasta / "log.sql", todos);
  interaction.inform("Arquivos gerados.");
  return true;
}

}  // namespace orvane::persistence
