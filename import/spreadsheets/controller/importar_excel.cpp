/*
 * Loads a spreadsheet into one database table, guided by a definition whose items tie a sheet
 * column, a fixed value or a lookup to a table column. The definition is checked against the table
 * catalogue first; then each sheet row becomes a map of column to text, is completed by the rules
 * of its table, converted to the column types and inserted through one prepared statement. Lookups
 * read what earlier items of the same row have put in the map, so the order of the items matters.
 * All rows share one transaction, and the first bad row ends the run with its number in the
 * message.
 */
#include "import/spreadsheets/controller/importar_excel.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session/classe/arquivo.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "import/spreadsheets/controller/importacao.h"
#include "import/spreadsheets/importacao/planilha.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/office/leitor.h"

namespace orvane::import {

namespace db = platform::db;
using app::TXStr;
using persistence::session;

namespace {

// Only s is lowered, so the prefix has to be given in lower case.
bool comeca(const std::string& s, const char* prefixo) {
  return core::lowerAscii(s).rfind(prefixo, 0) == 0;
}

// The form in which table and column names are compared with the catalogue.
std::string maiusculo(const std::string& s) { return core::upperAscii(core::trimBlanks(s)); }

// A table of the catalogue: whether it is kept per company and may be filled
// by an import, and its columns as the database holds them (upper case).
struct Tabela {
  std::string nome;  // upper case
  bool empresa = false, importavel = false;
  std::set<std::string> colunas;
  // Accepts any case and surrounding blanks: " cdCliente " finds CDCLIENTE.
  bool tem(const std::string& c) const { return colunas.count(maiusculo(c)) > 0; }
};

// Takes the flags from the application's own table and the columns from Firebird's system tables.
// Gives nothing when either of them does not know the name.
std::optional<Tabela> catalogo(db::Transaction& tr, const std::string& nome) {
  Tabela t;
  t.nome = maiusculo(nome);
  {
    db::Statement st(tr, "select boempresa, boimportavel from tabela where nmtabela=:t");
    st.set("t", t.nome);
    st.execute();
    if (!st.fetch()) return std::nullopt;
    // A null flag counts as no; only "S" is a yes.
    t.empresa = !st.isNull(0) && core::trimBlanks(st.asString(0)) == "S";
    t.importavel = !st.isNull(1) && core::trimBlanks(st.asString(1)) == "S";
    st.closeCursor();
  }
  // Firebird pads these names with blanks and holds unquoted ones in upper case, hence the trim
  // and the upper-case parameter.
  db::Statement st(tr, "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name=:t");
  st.set("t", t.nome);
  st.execute();
  while (st.fetch()) t.colunas.insert(core::trimBlanks(st.asString(0)));
  st.closeCursor();
  // A catalogue entry without a relation in the database is treated like an unknown table.
  if (t.colunas.empty()) return std::nullopt;
  return t;
}

// The definition checked against the catalogue before any row is read.
struct Conferida {
  Tabela alvo;
  // Holds neither municipio nor unidade, which have lookups of their own.
  std::map<std::string, Tabela> auxiliares;  // by lower-case name
};

// Throws at the first thing that does not fit. The result is also what auxiliar relies on to find
// its tables, so it must come from the same definition that is then imported.
Conferida conferir(db::Transaction& tr, const TImportacao& d) {
  Conferida c;
  const std::string nome = core::trimBlanks(d.nmtabela);
  std::optional<Tabela> alvo = catalogo(tr, nome);
  if (!alvo) throw core::ValidationError("A tabela " + nome + " não está no catálogo de tabelas.");
  if (!alvo->importavel) throw core::ValidationError("A tabela " + nome + " não está liberada para importação.");
  c.alvo = *alvo;
  for (const TItImportacao& i : d.itimportacao.lista) {
    if (!c.alvo.tem(i.nmcampo))
      throw core::ValidationError("A tabela " + nome + " não tem a coluna " + core::trimBlanks(i.nmcampo) + ".");
    const std::string aux = core::lowerAscii(core::trimBlanks(i.nmtabela2));
    // No lookup, or one of the two with fixed queries in auxiliar: there are no columns to check.
    if (aux.empty() || aux == "municipio" || aux == "unidade") continue;
    // Several items may use the same auxiliary table; it is read from the catalogue once.
    if (!c.auxiliares.count(aux)) {
      std::optional<Tabela> t = catalogo(tr, aux);
      if (!t) throw core::ValidationError("A tabela auxiliar " + aux + " não está no catálogo de tabelas.");
      c.auxiliares[aux] = *t;
    }
    const Tabela& t = c.auxiliares[aux];
    // The lookup returns the column that bears the target's own name, so both must exist there: an
    // item filling cdgrupo by way of nmgrupo needs cdgrupo and nmgrupo in the auxiliary table.
    for (const std::string& col : {i.nmcampo, i.nmcampo2})
      if (!t.tem(col))
        throw core::ValidationError("A tabela auxiliar " + aux + " não tem a coluna " + core::trimBlanks(col) + ".");
  }
  // A fixed company is refused before any file is chosen.
  for (const TItImportacao& i : d.itimportacao.lista)
    if (maiusculo(i.nmcampo) == "CDEMPRESA" && !core::trimBlanks(i.vlpadrao).empty())
      persistence::ConferirEmpresas(std::vector<std::string>{i.vlpadrao});
  return c;
}

// True when something is left after the punctuation is removed, so "../-" counts as no document.
bool temDigitos(const std::string& s) { return !TXStr::removechar(s).empty(); }

// The row being built: column (lower case) to its text; absent is null.
using Linha = std::map<std::string, std::string>;

// An absent column reads as empty text, without adding an entry to the row.
std::string campo(const Linha& l, const char* c) {
  auto it = l.find(c);
  return it == l.end() ? std::string() : it->second;
}
// Empty and absent are the same thing to the rules below.
bool nulo(const Linha& l, const char* c) { return campo(l, c).empty(); }

// The completion rules of the tables that have them.
void completar(db::Transaction& tr, const std::string& tabela, Linha& l) {
  const std::string t = core::lowerAscii(tabela);
  // Draws a code only when the row brings none, within the run's transaction.
  auto gerar = [&](const char* coluna, const char* nome) {
    if (nulo(l, coluna)) l[coluna] = std::to_string(persistence::TGerar::GerarCodigo(tr, nome));
  };
  // Drops a leading minus from the text, before any conversion: "-150" becomes "150".
  auto positivo = [&](const char* coluna) {
    const std::string v = campo(l, coluna);
    if (!v.empty() && v[0] == '-') l[coluna] = v.substr(1);
  };
  if (t == "cliente") {
    if (nulo(l, "cdempresa")) l["cdempresa"] = std::to_string(session().cdempresa());
    // Each address column on the left is copied to its twin on the right, but only into an empty
    // twin; a value the sheet brought for the twin stays.
    const std::pair<const char*, const char*> gemeos[] = {
        {"cduf", "cdufcbrnc"},           {"cdmunicipio", "cdmunicipiocbrnc"}, {"dsendereco", "dsendcbrnc"},
        {"dsnumero", "dsnumcbrnc"},      {"dscomplemento", "dscomcbrnc"},     {"nmbairro", "nmbaicbrnc"}};
    for (const auto& [de, para] : gemeos)
      if (!nulo(l, de) && nulo(l, para)) l[para] = l[de];
    if (nulo(l, "nmcliente")) l["nmcliente"] = campo(l, "rzsocial");
    if (nulo(l, "cdstcliente")) l["cdstcliente"] = "1";
    // Set on every row, replacing any value from the sheet: no registration, or "ISENTO" in any
    // case, gives 3 and anything else 1.
    const std::string ie = core::trimBlanks(campo(l, "nuinscest"));
    l["cdindiedest"] = ie.empty() || core::upperAscii(ie) == "ISENTO" ? "3" : "1";
    // A row that brings its code keeps it, and its tppessoa is left alone. Otherwise the documents
    // decide both; the CPF is tested last, so it wins when the two are filled.
    if (nulo(l, "cdcliente")) {
      if (temDigitos(campo(l, "nucnpj"))) l["tppessoa"] = "J";
      if (temDigitos(campo(l, "nucpf"))) l["tppessoa"] = "F";
      const std::string d =
          temDigitos(campo(l, "nucpf")) ? TXStr::removechar(campo(l, "nucpf")) : TXStr::removechar(campo(l, "nucnpj"));
      if (d.empty()) throw core::ValidationError("Cliente sem CPF nem CNPJ para formar o código.");
      // Passing through a number drops leading zeros: "012.345.678-90" gives the code 1234567890.
      l["cdcliente"] = core::formatInt(core::parseInt64(d));
    }
  } else if (t == "fornecedor") {
    if (nulo(l, "nmfornecedor")) l["nmfornecedor"] = campo(l, "rzsocial");
    if (nulo(l, "cdstfornecedor")) l["cdstfornecedor"] = "1";
  } else if (t == "autpagto") {
    // Comes before the next line, which uses the new code as the document number when the sheet
    // has none.
    gerar("cdautpagto", "autpagto");
    if (nulo(l, "nuautpagto")) l["nuautpagto"] = campo(l, "cdautpagto");
    positivo("vlautpagto");
    positivo("vlsaldo");
  } else if (t == "plconta") {
    gerar("cdplconta", "plconta");
  } else if (t == "cntcusto") {
    gerar("cdcntcusto", "cntcusto");
  }
}

// A cell's whole number ("2" or "2.0"); nothing for another text, which the
// column's conversion refuses.
std::optional<std::int64_t> inteiro(const std::string& texto) {
  try {
    const double d = core::parseDouble(core::trimBlanks(texto));
    // Must precede the cast, since casting a double out of range is undefined in C++. The upper
    // bound is excluded because it is one past the largest 64-bit integer, and the negated form
    // also turns away NaN.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return std::nullopt;
    const auto i = static_cast<std::int64_t>(d);
    // The round trip finds fractions: 2.5 becomes 2, which differs, and no number is returned.
    if (static_cast<double>(i) == d) return i;
  } catch (const std::invalid_argument&) {
  }
  return std::nullopt;
}

// A text as the value of a column of the given type.
core::Value converter(const db::FieldDef& def, const std::string& coluna, const std::string& texto) {
  using T = db::FieldType;
  // The typed conversions use the trimmed text; text columns and the error message get it as it
  // came.
  const std::string t = core::trimBlanks(texto);
  // Only builds the error; each place that uses it does the throwing.
  auto recusa = [&] { return core::ValidationError("Valor " + texto + " inválido para a coluna " + coluna + "."); };
  try {
    switch (def.type) {
      case T::SmallInt:
      case T::Integer:
      case T::BigInt: {
        // A whole number within the column's range; a larger one is refused
        // before it is turned into an integer.
        const double limite = def.type == T::SmallInt  ? 32768.0
                              : def.type == T::Integer ? 2147483648.0
                                                       : 9223372036854775808.0;
        const double d = core::parseDouble(t);
        // The limit itself is allowed only on the negative side, so a SmallInt takes -32768 to
        // 32767.
        if (!(d >= -limite && d < limite)) throw recusa();
        const auto i = static_cast<std::int64_t>(d);
        // Catches what the range lets through, such as 10.5.
        if (static_cast<double>(i) != d) throw recusa();
        return i;
      }
      case T::Numeric:
        return core::Currency::fromDouble(core::parseDouble(t));
      case T::Double:
        return core::parseDouble(t);
      case T::Date:
      case T::Timestamp: {
        core::Date d;
        // Written dates are tried first, then the day number a spreadsheet keeps, such as 45382
        // for 31/03/2024. Text that is neither fails in parseDouble and is refused by the handler
        // below.
        if (core::parseDateText(t, d)) return d;
        if (auto s = platform::office::WorkbookReader::dateFromSerial(core::parseDouble(t))) return *s;
        throw recusa();
      }
      case T::Boolean:
        // Any other text counts as false and is not refused; "S" has to be in upper case.
        return t == "S" || t == "1" || core::lowerAscii(t) == "true";
      default:
        return texto;
    }
  } catch (const std::invalid_argument&) {
    // Gives a failed number parse the same message as a value out of range.
    throw recusa();
  }
}

// Turns a cell text into a code through the item's auxiliary table.
std::string auxiliar(db::Transaction& tr, const Conferida& c, const TItImportacao& i, const Linha& l,
                     const std::string& texto) {
  const std::string aux = core::lowerAscii(core::trimBlanks(i.nmtabela2));
  // Names are searched without accents and in upper case: "São Paulo" is looked up as "SAO PAULO".
  const std::string v = core::upperAscii(TXStr::RetiraAcentos(texto, false));
  if (aux == "municipio") {
    // The state is read from the row built so far, as a numeric code, so the item for cduf has to
    // stand before the municipality's in the definition. Without it the lookup gives nothing.
    const std::string uf = core::trimBlanks(campo(l, "cduf"));
    if (uf.empty() || v.empty()) return {};
    db::Statement st(tr, "select first 1 cdmunicipio from municipio where cduf=:u and nmmunicipio=:n");
    st.set("u", core::parseInt64(uf));
    st.set("n", v);
    st.execute();
    // A name that is not found gives an empty text, which leaves the column unset.
    const std::string r = st.fetch() ? core::formatInt(st.asInt64(0)) : std::string();
    st.closeCursor();
    return r;
  }
  if (aux == "unidade") {
    // Created in the run's transaction, so a failed run leaves none behind;
    // the rows after it find the one made.
    const std::int64_t e = session().cdempresa();
    db::Statement st(tr, "select first 1 cdunidade from unidade where cdempresa=:e and nmunidade=:n");
    st.set("e", e);
    st.set("n", v);
    st.execute();
    const bool achou = st.fetch();
    const std::string r = achou ? core::formatInt(st.asInt64(0)) : std::string();
    st.closeCursor();
    // Only a missing unit goes on to be created.
    if (achou) return r;
    const std::int32_t cd = persistence::TGerar::GerarCodigo(tr, "unidade");
    tr.execute(
        "insert into unidade (cdempresa, cdunidade, nmunidade, cdusuarioi, cdcomputadori, tsinclusao) values (:e, :c, "
        ":n, :u, :k, :t)",
        {{"e", e}, {"c", cd}, {"n", v}, {"u", session().cdusuario()}, {"k", session().cdcomputador()},
         {"t", session().serverTimestamp()}});
    return core::formatInt(cd);
  }
  // Relies on conferir having entered the table; at() would throw for a name it did not see.
  const Tabela& t = c.auxiliares.at(aux);
  // Table and column names cannot be bound as parameters, so each one taken from the definition
  // passes through checkSqlIdentifier before it joins the text. The searched value is bound.
  std::string sql = "select first 1 " + core::checkSqlIdentifier(core::lowerAscii(core::trimBlanks(i.nmcampo))) +
                    " from " + core::checkSqlIdentifier(aux) + " where " +
                    core::checkSqlIdentifier(core::lowerAscii(core::trimBlanks(i.nmcampo2))) + "=:v";
  // A table kept per company is searched within the session's company only.
  if (t.empresa) sql += " and cdempresa=:e";
  db::Statement st(tr, sql);
  st.set("v", v);
  if (t.empresa) st.set("e", session().cdempresa());
  st.execute();
  // A null code is treated like a missing row, and trailing blanks of a fixed-width column are
  // cut.
  const std::string r = st.fetch() && !st.isNull(0) ? core::trimRight(st.asString(0)) : std::string();
  st.closeCursor();
  return r;
}

}  // namespace

// The interactive form. False means that no file was chosen; a definition or row that is refused
// arrives as an exception.
bool TImportarExcel::Importar(const TImportacao& value) {
  {
    // Ends before the file dialog opens, so no transaction is held while the user chooses.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    conferir(tr, value);
    tr.commit();
  }
  const std::string arquivo = app::TArquivo::AbrirArquivo("", "");
  if (arquivo.empty()) return false;
  // Checks the definition again in its own transaction, as the catalogue may have changed during
  // the dialog.
  Importar(value, arquivo);
  return true;
}

// Can be called without the interactive form, since it does its own checking. Rows become
// permanent only at the commit after the loop.
void TImportarExcel::Importar(const TImportacao& value, const std::filesystem::path& arquivo) {
  db::Transaction tr(session().confire());
  const Conferida c = conferir(tr, value);
  // Opened after the check, so a wrong definition is reported before the file is touched.
  const Planilha planilha(arquivo);
  const std::string tabela = core::lowerAscii(c.alvo.nome);
  // Every row goes into a company the user may work in.
  const persistence::EmpresasDoUsuario empresas;
  const std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Importando planilha", 1);
  // Prepared at the first row and reused; entry p of colunas is the column of parameter p.
  std::unique_ptr<db::Statement> ins;
  std::vector<std::string> colunas;
  int linhas = 0;
  // Starts at row 1, so a heading row would be imported as data. The first empty cell in column A
  // ends the sheet, and rows below such a gap are not read.
  for (int linha = 1; !planilha.texto("A", linha).empty(); ++linha) {
    progresso->step(0, "Importar Planilha " + std::to_string(linha));
    try {
      Linha l;
      for (const TItImportacao& i : value.itimportacao.lista) {
        const std::string col = core::lowerAscii(core::trimBlanks(i.nmcampo));
        const std::string celula = core::trimBlanks(i.nmcelula);
        // An item without a cell contributes only its fixed value.
        if (!celula.empty()) {
          std::string v;
          // Date columns are known by their prefix and kept as display text, which converter
          // parses back. A cell that holds no date leaves the column unset.
          if (comeca(col, "dt")) {
            if (const auto d = planilha.data(celula, linha)) v = core::displayDate(*d);
          } else {
            v = planilha.valor(celula, linha);
            // A document number used as the customer's code loses its punctuation, since the
            // column takes a number.
            if (col == "cdcliente") v = TXStr::removechar(core::trimBlanks(v));
            else if (col.rfind("nufone", 0) == 0) v = TControllerImportacao::TratarFone(v);
          }
          // Comes after the clean-up above, so the lookup searches the treated text.
          if (!core::trimBlanks(i.nmtabela2).empty()) v = auxiliar(tr, c, i, l, v);
          if (!v.empty()) l[col] = v;
        }
        // A filled vlpadrao replaces whatever the cell gave. If two items name the same column,
        // the later one that has a value stays.
        if (!i.vlpadrao.empty()) l[col] = i.vlpadrao;
        // Value columns left empty are stored as zero, not null.
        if (comeca(col, "vl") && nulo(l, col.c_str())) l[col] = "0";
      }
      // Follows the whole item loop, as its rules fill only what the sheet has left empty.
      completar(tr, tabela, l);
      // The stamps of a new row: who and when, and the session's company.
      if (c.alvo.tem("cdempresa") && nulo(l, "cdempresa")) l["cdempresa"] = std::to_string(session().cdempresa());
      // Checked after completion, so it sees the company that will be written, whether it came
      // from a cell, a fixed value or the session. "2.0" is checked as 2.
      if (const std::optional<std::int64_t> e = inteiro(campo(l, "cdempresa"))) empresas.conferir({*e});
      // Overwrites anything the sheet brought: the row is signed by whoever runs the import.
      for (const char* u : {"cdusuarioi", "cdusuarioa"})
        if (c.alvo.tem(u)) l[u] = std::to_string(session().cdusuario());
      for (const char* k : {"cdcomputadori", "cdcomputadora"})
        if (c.alvo.tem(k)) l[k] = std::to_string(session().cdcomputador());
      if (!ins) {
        // One statement for the sheet: every column a row may fill.
        std::set<std::string> todas;
        for (const TItImportacao& i : value.itimportacao.lista)
          todas.insert(core::lowerAscii(core::trimBlanks(i.nmcampo)));
        for (const auto& [k, _] : l) todas.insert(k);
        // Columns that completar or the stamps may fill in some rows and not in the first. The
        // statement is built only once, so a column newly filled by completar belongs here too, or
        // its value in later rows would not be written.
        for (const char* s : {"cdempresa", "cdusuarioi", "cdusuarioa", "cdcomputadori", "cdcomputadora",
                              "tsinclusao", "tsalteracao", "cdindiedest", "tppessoa", "cdcliente", "nmcliente",
                              "cdstcliente", "nmfornecedor", "cdstfornecedor", "nuautpagto", "cdautpagto",
                              "cdplconta", "cdcntcusto", "cdufcbrnc", "cdmunicipiocbrnc", "dsendcbrnc",
                              "dsnumcbrnc", "dscomcbrnc", "nmbaicbrnc"})
          todas.insert(s);
        std::string nomes, valores;
        for (const std::string& k : todas) {
          // The list above serves every table, so names the target lacks are dropped here.
          if (!c.alvo.tem(k)) continue;
          // Filled in the same pass as the two texts below, which keeps its order equal to that of
          // the parameters.
          colunas.push_back(k);
          nomes += (nomes.empty() ? "" : ", ") + core::checkSqlIdentifier(k);
          valores += (valores.empty() ? ":" : ", :") + k;
        }
        ins = std::make_unique<db::Statement>(
            tr, "insert into " + core::checkSqlIdentifier(tabela) + " (" + nomes + ") values (" + valores + ")");
      }
      // Refuses a value that has no column in the target, which the statement would otherwise
      // leave out unnoticed.
      for (const auto& [k, _] : l)
        if (!c.alvo.tem(k)) throw core::ValidationError("A tabela " + c.alvo.nome + " não tem a coluna " + k + ".");
      const std::vector<db::FieldDef>& defs = ins->paramDefs();
      for (std::size_t p = 0; p < colunas.size(); ++p) {
        const std::string& k = colunas[p];
        // Starts as null, and every parameter is set in every row, so no value of the row before
        // is carried over.
        core::Value v = core::Null{};
        // Both time stamps come from the server, whatever the sheet holds.
        if (k == "tsinclusao" || k == "tsalteracao") {
          v = session().serverTimestamp();
        } else if (!nulo(l, k.c_str())) {
          std::string texto = l[k];
          // Text columns are stored without accents; their case is not changed here.
          if (defs[p].type == db::FieldType::Text) texto = TXStr::RetiraAcentos(texto, false);
          v = converter(defs[p], k, texto);
        }
        ins->set(p, v);
      }
      ins->execute();
      ++linhas;
    } catch (const core::ValidationError& e) {
      // A validation message is kept as it is, while other errors pass through MensagemErro first.
      // In both cases the new exception leaves the loop and no further row is read.
      throw core::ValidationError("Linha " + std::to_string(linha) + ": " + e.what());
    } catch (const std::exception& e) {
      throw core::ValidationError("Linha " + std::to_string(linha) + ": " + persistence::MensagemErro(e));
    }
  }
  // The statement belongs to the transaction and is released before the commit.
  ins.reset();
  tr.commit();
  // Told after the commit, when the new rows can be read by others; a sheet without rows announces
  // nothing.
  if (linhas > 0) persistence::avisarTabela(tabela);
}

}  // namespace orvane::import
