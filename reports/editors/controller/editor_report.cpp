/*
 * Supplies the rules behind editing a report definition: a starter template, the stored print
 * mode, a parse check before saving, row copies under a fresh number, and parameters filled into a
 * report's SQL. A copy draws its number from TGerar first, then lets the database build the new
 * row in a single insert-select. PrepararComando is the interactive part: it asks for conditions,
 * and without a first condition it passes one typed answer through ValorDigitado to
 * SubstituirParametros. The functions keep no state of their own; connection, dialogs and identity
 * stamps come from the current session.
 */
#include "reports/editors/controller/editor_report.h"

#include <cctype>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/report/engine.h"
#include "reports/definitions/orm/report.h"

namespace orvane::reports {

std::string TEditorReport::ModeloNovo() {
  return "report name=\"\"\n"
         "page size=A4 orientation=portrait margins=10,10,10,10\n"
         "font family=\"DejaVu Sans\" size=9\n"
         "band title ReportTitle1 height=10\n"
         "band master MasterData1 data=frxDBDataset1 height=5\n"
         "band pagefooter PageFooter1 height=6\n"
         "  text Memo1 x=0 y=0 w=190 h=6 align=right value=\"[Page#]\"\n";
}

std::string TEditorReport::ModoImpressao(const std::string& boimprimirdireto) {
  const std::string m = core::trimBlanks(boimprimirdireto);
  return m.empty() || m == "N" ? std::string("V") : m;
}

// A blank text is accepted, so a row can be saved before it has a template. The parsed result is
// thrown away; only the exception matters.
void TEditorReport::ConferirModelo(const std::string& dsscript) {
  if (core::trimBlanks(dsscript).empty()) return;
  try {
    // A number two screens share holds a layout for each, checked on its own.
    const std::vector<std::string> modelos = TReport::Modelos(dsscript);
    for (std::size_t i = 0; i < modelos.size(); ++i)
      platform::report::Template::parse(
          modelos[i], i == 0 ? std::string("Script do Relatório") : "Script do Relatório, modelo " + std::to_string(i + 1));
  } catch (const platform::report::ReportError& e) {
    throw core::ValidationError(e.what(), "dsscript");
  }
}

namespace {

// A new row of `tabela` made in the database from the row `onde` of the same
// table: the columns `iguais` copied as they are, the others given by `novos`
// ("column" -> SQL expression over the old row and the parameters).
void copiarLinha(const std::string& tabela, const std::vector<std::string>& iguais,
                 const std::vector<std::pair<std::string, std::string>>& novos, const std::string& onde,
                 const platform::db::Params& params) {
  // Both lists grow in step, because the database pairs them by position: iguais {a} with novos
  // {b, ":novo"} gives "(a, b) select a, :novo". Names and expressions enter the statement as they
  // are, while values travel in params.
  std::string colunas, valores;
  for (const std::string& c : iguais) {
    colunas += (colunas.empty() ? "" : ", ") + c;
    valores += (valores.empty() ? "" : ", ") + c;
  }
  for (const auto& [c, v] : novos) {
    colunas += (colunas.empty() ? "" : ", ") + c;
    valores += (valores.empty() ? "" : ", ") + v;
  }
  const std::int64_t n = persistence::session().confire().execute(
      "insert into " + tabela + " (" + colunas + ") select " + valores + " from " + tabela + " where " + onde, params);
  // An insert-select that matches no row still succeeds, so the row count is the only sign that
  // the source is missing.
  if (n != 1) throw core::ValidationError("O relatório a copiar não foi encontrado.");
}

}  // namespace

std::int32_t TEditorReport::CopiarReport(std::int32_t cdreport) {
  const std::int32_t novo = persistence::TGerar::GerarCodigo("report");
  // Every column of the definition, under the new number.
  std::vector<std::string> iguais;
  // The column list comes from the metadata, so a column added there is copied too. Number and
  // name are left out because novos supplies them, and an insert may not name a column twice.
  for (const auto& c : TReport::Meta().columns())
    if (c->name() != "cdreport" && c->name() != "nmreport") iguais.push_back(c->name());
  // A report "Vendas" copied under number 57 is named "Vendas57". The coalesce matters because a
  // null name would make the whole concatenation null.
  copiarLinha("report", iguais,
              {{"cdreport", ":novo"}, {"nmreport", "coalesce(nmreport, '') || cast(:sufixo as varchar(12))"}},
              "cdreport=:c", {{"novo", novo}, {"sufixo", std::to_string(novo)}, {"c", cdreport}});
  return novo;
}

std::int32_t TEditorReport::CopiarReportUser(std::int32_t cdreportuser) {
  persistence::SessionContext& s = persistence::session();
  const std::int32_t novo = persistence::TGerar::GerarCodigo("reportuser");
  const core::DateTime agora = s.serverTimestamp();
  // Unlike CopiarReport, this list is fixed, so a new column of the table must be added here to be
  // copied. The company in the condition makes another company's number match nothing and end in
  // the error of copiarLinha.
  copiarLinha("reportuser",
              {"cdempresa", "cdstreport", "cdtpreport", "cdform", "nusequenciamenu", "dsrelatorio", "dsscript",
               "dstitulo", "dsopcoes", "boimprimirdireto", "nucopia"},
              {{"cdreportuser", ":novo"},
               {"nmreportuser", "coalesce(nmreportuser, '') || cast(:sufixo as varchar(12))"},
               {"cdusuarioi", ":u"},
               {"cdusuarioa", ":u"},
               {"cdcomputadori", ":m"},
               {"cdcomputadora", ":m"},
               {"tsinclusao", ":t"},
               {"tsalteracao", ":t"}},
              "cdempresa=:e and cdreportuser=:c",
              {{"novo", novo},
               {"sufixo", std::to_string(novo)},
               {"u", s.cdusuario()},
               {"m", s.cdcomputador()},
               {"t", agora},
               {"e", s.cdempresa()},
               {"c", cdreportuser}});
  return novo;
}

// A number is an optional minus, digits and at most one point or comma with a digit before it and
// something after it. So "-12,5" becomes -12.5, while "1.234,5", "5," and "+5" come back as quoted
// literals.
std::string TEditorReport::ValorDigitado(const std::string& texto) {
  const std::string t = core::trimBlanks(texto);
  std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  // An empty text or a lone "-" leaves nothing to scan, so numero starts false and the text is
  // quoted.
  bool digitos = false, separador = false, numero = i < t.size();
  for (; i < t.size() && numero; ++i) {
    const char c = t[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digitos = true;
    } else if ((c == '.' || c == ',') && digitos && !separador && i + 1 < t.size()) {
      separador = true;
    } else {
      numero = false;
    }
  }
  if (numero && digitos) return core::replaceAll(t, ",", ".");
  // The literal takes the text as typed, with its outer blanks; trimming serves only the number
  // test.
  return core::quoteSql(texto);
}

// With the value 7, "x=:cd and h='10:30'" becomes "x=7 and h='10:30'". A doubled apostrophe flips
// the flag twice, so the scan stays inside the literal.
std::string TEditorReport::SubstituirParametros(const std::string& comando, const std::string& valor) {
  std::string out;
  bool literal = false;
  for (std::size_t i = 0; i < comando.size();) {
    const char c = comando[i];
    if (c == '\'') literal = !literal;
    const bool marca = !literal && c == ':' && i + 1 < comando.size() &&
                       (std::isalnum(static_cast<unsigned char>(comando[i + 1])) || comando[i + 1] == '_');
    if (!marca) {
      out += c;
      ++i;
      continue;
    }
    // The name runs as far as letters, digits and underscores go, so ":cd2" is one parameter.
    // Scanning resumes after it, and a colon inside valor is not taken for another parameter.
    std::size_t e = i + 1;
    while (e < comando.size() && (std::isalnum(static_cast<unsigned char>(comando[e])) || comando[e] == '_')) ++e;
    out += valor;
    i = e;
  }
  return out;
}

std::optional<std::string> TEditorReport::PrepararComando(const std::string& comando, int posicao) {
  if (comando.find(':') == std::string::npos) return comando;
  core::Interaction& pessoa = persistence::session().interaction();
  std::string sql = comando;
  // Remembers that :where1 was answered, which skips the single question at the end.
  bool primeiro = false;
  for (int i = 1; i <= 4; ++i) {
    const std::string marca = ":where" + std::to_string(i);
    if (core::upperAscii(sql).find(core::upperAscii(marca)) == std::string::npos) continue;
    const auto resposta = pessoa.askText("Parâmetro", "Digite o parâmetro where" + std::to_string(i), false);
    if (!resposta || resposta->empty()) return std::nullopt;
    if (i == 1) primeiro = true;
    // The answer is a condition: it enters as it is typed.
    std::string out;
    // Lower-casing ASCII keeps the length, so position p means the same place in both strings. The
    // search ignores case this way while the copied text keeps its own.
    const std::string baixo = core::lowerAscii(sql);
    for (std::size_t p = 0; p < sql.size();) {
      if (baixo.compare(p, marca.size(), marca) == 0) {
        out += *resposta;
        p += marca.size();
      } else {
        out += sql[p++];
      }
    }
    sql = out;
  }
  if (!primeiro) {
    const auto resposta = pessoa.askText("Parâmetro", "Digite o parâmetro " + std::to_string(posicao + 1), false);
    if (!resposta || resposta->empty()) return std::nullopt;
    sql = SubstituirParametros(sql, ValorDigitado(*resposta));
  }
  return sql;
}

}  // namespace orvane::reports
