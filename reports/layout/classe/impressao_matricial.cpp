/*
 * Splits a layout script into sections, runs its query and turns the rows into paged text, a
 * workbook or expanded message lines. One object serves one report: SepararSecoes fills the
 * section lists and opens the query, LerConfiguracao then reads the report name and page length,
 * and only after both can lines be printed, because ImprimirLinha needs the page length and the
 * footer size. Finished lines gather in flinhas, while fnulin counts those on the current page.
 * ProcessarDataSet uses only the piece formatting, on a query of its own, and none of the page
 * state.
 */
#include "reports/layout/classe/impressao_matricial.h"

#include "messaging/email/model/eventoemail.h"

#include "session/rotina/datahora.h"
#include "session/rotina/detail.h"
#include "session/rotina/numbermask.h"
#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "persistence/lista/comandosql.h"
#include "platform/db/sqltext.h"
#include "platform/office/workbook.h"
#include "platform/os/system.h"

namespace orvane::reports {

using platform::db::Dataset;

namespace {

using app::detail::lineListText;
using app::detail::splitLines;

// The largest width, count of spaces or lines per page a script may ask for: the
// text is held whole in memory, so a larger number is refused, not laid out.
constexpr int kMaximoRoteiro = 10000;

// The integer of a layout text; anything else, or a number above the maximum, is
// refused, naming the piece.
int inteiro(const std::string& s, const std::string& peca) {
  const std::string t = core::trimBlanks(s);
  bool ok = !t.empty();
  for (std::size_t i = 0; i < t.size() && ok; ++i) ok = (t[i] >= '0' && t[i] <= '9') || (i == 0 && t[i] == '-');
  if (!ok || t == "-") throw core::ValidationError("'" + s + "' não é um número inteiro válido (" + peca + ")");
  // The sign and leading zeros do not count: "0000000012" has two significant digits and passes,
  // while ten or more are refused here, before the cast to int could overflow.
  const std::size_t zeros = t.find_first_not_of("-0");
  if (zeros != std::string::npos && t.size() - zeros > 9)
    throw core::ValidationError("'" + s + "' é maior do que " + std::to_string(kMaximoRoteiro) + " (" + peca + ")");
  const int n = static_cast<int>(core::parseInt64(t));
  if (n > kMaximoRoteiro)
    throw core::ValidationError("'" + s + "' é maior do que " + std::to_string(kMaximoRoteiro) + " (" + peca + ")");
  // A negative number is returned as it is: ESPACO and the cut in FormatarCampo raise it to 0, and
  // a negative LINHAS= means no page breaks.
  return n;
}

// Null, an empty text and types without a branch here, such as dates, count as 0.
double numero(const core::Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* l = std::get_if<std::int64_t>(&v)) return static_cast<double>(*l);
  if (const auto* s = std::get_if<std::string>(&v)) return s->empty() ? 0 : core::parseDouble(*s);
  return 0;
}

// False leaves the caller's field blank; a text counts as a date only if parseDateTimeText can
// read it.
bool dataHora(const core::Value& v, core::DateTime& out) {
  if (const auto* d = std::get_if<core::Date>(&v)) out = d->dateTime();
  else if (const auto* t = std::get_if<core::DateTime>(&v)) out = *t;
  else if (const auto* h = std::get_if<core::Time>(&v)) out = h->dateTime();
  else if (const auto* s = std::get_if<std::string>(&v)) return core::parseDateTimeText(*s, out);
  else return false;
  return true;
}

// A value of the data inside an HTML paragraph: its markup characters as text.
std::string textoHtml(const std::string& v) {
  std::string r;
  r.reserve(v.size());
  for (const char c : v) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

}  // namespace

TImpressaoMatricial::TImpressaoMatricial(platform::db::Connection& conexao)
    : fq(std::make_unique<platform::db::Query>(conexao)) {}
TImpressaoMatricial::~TImpressaoMatricial() = default;

std::string TImpressaoMatricial::Impressao(platform::db::Connection& aconexao, const std::string& adsscript,
                                           const std::string& adswhere, bool aboparagrafo) {
  // A new object for each call starts with empty sections, page 0 and an unopened query, so
  // nothing carries over between reports.
  TImpressaoMatricial e(aconexao);
  return e.GerarTexto(adsscript, adswhere, aboparagrafo);
}

// Needs only [SQL1] followed by [LAYOUT] in the script: the configuration is not read and no line
// is laid out. Nothing here deletes the file; that is left to whoever receives the path.
std::string TImpressaoMatricial::ArquivoExcel(platform::db::Connection& aconexao, const std::string& adsscript,
                                              const std::string& adswhere, bool) {
  TImpressaoMatricial e(aconexao);
  e.fdswhere = adswhere;
  e.SepararSecoes(adsscript);
  if (!e.faberta || e.fq->isEmpty()) return {};
  const std::filesystem::path arquivo =
      persistence::TCmdSQLList::NomeArquivoLivre(platform::os::userTempDir(), ".xlsx");
  platform::office::Workbook wb(arquivo);
  wb.addSheet("Plan1");
  platform::db::Query& q = *e.fq;
  for (int c = 0; c < q.fieldCount(); ++c) wb.write(0, c, q.fieldDef(c).name);
  int linha = 1;
  for (q.first(); !q.eof(); q.next(), ++linha)
    for (int c = 0; c < q.fieldCount(); ++c) {
      const core::Value v = q.field(c).value();
      wb.write(linha, c, v, std::holds_alternative<core::Currency>(v) ? "#,##0.00" : "");
    }
  wb.close();
  return arquivo.string();
}

// Pads valor to qte characters by the letter after the comma at pff, in either case; a letter
// other than e, d or c leaves it as it is. The length is counted in UTF-8 characters, not bytes,
// so accented text still lines up. A value already as wide as qte is not cut here.
void TImpressaoMatricial::AlinhaCampo(const std::string& lin, std::string& valor, int qte, std::size_t pff) {
  const int len = static_cast<int>(core::utf8Length(valor));
  if (pff + 1 >= lin.size() || len >= qte) return;
  const char a = static_cast<char>(std::tolower(static_cast<unsigned char>(lin[pff + 1])));
  // Centring puts the odd space on the right: a 5-character value in width 10 gets 2 before and 3
  // after.
  const int falta = qte - len;
  if (a == 'e') valor = app::detail::padChars(valor, qte, " ", false);
  else if (a == 'd') valor = app::detail::padChars(valor, qte, " ", true);
  else if (a == 'c') valor = std::string(falta / 2, ' ') + valor + std::string(falta - falta / 2, ' ');
}

void TImpressaoMatricial::FormatarCampo(const std::string& lin, const core::Value& campo, std::string& texto, int qte,
                                        std::size_t pff, bool html) {
  std::string valor;
  // The format option: "f" three places after the comma, the kind two further,
  // the format text from there to the closing parenthesis.
  if (pff + 7 < lin.size() && lin[pff + 3] == 'f') {
    // In "SQL1.vl(12,d,f,n,moeda)" the first comma is at 10, so f is at 13, n at 15 and the mask
    // starts at 17; the length 23 - 1 - 17 = 5 drops the closing parenthesis. The offsets are
    // fixed, so a space added before the f keeps the option from being recognised.
    const char tipo = lin[pff + 5];
    const std::string formato = lin.substr(pff + 7, lin.size() - 1 - (pff + 7));
    if (tipo == 'd' || tipo == 'h') {
      core::DateTime dt;
      if (!core::isNull(campo) && dataHora(campo, dt)) valor = app::TXDataHora::FormatDateTime(formato, dt);
    } else if (tipo == 'n' && !core::isNull(campo)) {
      const std::string f = core::lowerAscii(formato);
      const char* mascara = f == "moeda"      ? "###,###,##0.00"
                            : f == "inteiro"  ? "###,###,##0"
                            : f == "decimal1" ? "###,###,##0.0"
                            : f == "decimal3" ? "###,###,##0.000"
                            : f == "decimal4" ? "###,###,##0.0000"
                                              : nullptr;
      // An unknown mask name leaves valor empty, as a null or an unreadable date does; AlinhaCampo
      // still pads it, so the columns after it keep their place.
      if (mascara) {
        if (const auto* c = std::get_if<core::Currency>(&campo)) valor = app::formatNumber(mascara, *c);
        else valor = app::formatNumber(mascara, numero(campo));
      }
    }
  } else if (!core::isNull(campo)) {
    // Only an unformatted value is cut to the width; a formatted one longer than qte stays whole
    // and pushes the rest of the line to the right.
    valor = std::string(app::detail::leftChars(core::displayText(campo), static_cast<std::size_t>(std::max(qte, 0))));
  }
  // Alignment comes before escaping because the width counts visible characters: "&" fills one
  // column though its HTML form has five characters.
  AlinhaCampo(lin, valor, qte, pff);
  texto += html ? textoHtml(valor) : valor;
}

void TImpressaoMatricial::processarLinha(const std::string& lin, std::string& texto, int anupagina,
                                         const std::string& anmrelatorio, Dataset* adataset, bool html) {
  // Keywords match in either case by how the piece begins, except relatorio.pagina, which must be
  // the whole piece. Pieces are not trimmed, so one with a space before SQL1 is plain text.
  const std::string alto = core::upperAscii(lin.substr(0, 6));
  auto largura = [&](std::size_t& virgula) {
    const std::size_t abre = lin.find('(');
    // The width stands between the first parenthesis and the first comma. The comma's position
    // goes back to the caller because FormatarCampo finds alignment and format by their distance
    // from it.
    virgula = lin.find(',');
    if (abre == std::string::npos || virgula == std::string::npos || virgula < abre)
      throw core::ValidationError("Largura inválida no roteiro: " + lin);
    return inteiro(lin.substr(abre + 1, virgula - abre - 1), lin);
  };
  if (alto == "ESPACO") {
    const std::size_t fecha = lin.find(')');
    const std::string n = lin.size() > 7 ? lin.substr(7, fecha == std::string::npos ? std::string::npos : fecha - 7)
                                         : std::string();
    texto += std::string(static_cast<std::size_t>(std::max(0, inteiro(n, lin))), ' ');
  } else if (alto.substr(0, 4) == "SQL1") {
    const std::size_t abre = lin.find('(');
    const std::string coluna = lin.size() > 5 ? lin.substr(5, abre == std::string::npos ? std::string::npos : abre - 5)
                                              : std::string();
    std::size_t virgula;
    const int qte = largura(virgula);
    if (!adataset) throw core::ValidationError("Roteiro sem consulta para o campo " + lin);
    core::Value v;
    // COUNT is tested before the columns, so a query column of that name cannot be reached.
    if (core::equalsIgnoreCase(coluna, "COUNT")) v = static_cast<std::int64_t>(adataset->recordCount());
    else v = adataset->field(coluna).value();
    FormatarCampo(lin, v, texto, qte, virgula, html);
  } else if (core::lowerAscii(lin) == "relatorio.pagina") {
    texto += std::to_string(anupagina);
  } else if (core::lowerAscii(lin.substr(0, 14)) == "relatorio.nome") {
    std::size_t virgula;
    const int qte = largura(virgula);
    FormatarCampo(lin, anmrelatorio, texto, qte, virgula, html);
  } else {
    texto += lin;
  }
}

void TImpressaoMatricial::ImprimirLinha(const std::string& linha) {
  std::string texto;
  // Query pieces in a repeated header or footer read the row that is current when the break comes.
  for (const std::string& peca : core::split(linha, '+'))
    processarLinha(peca, texto, fnupagina, fnmrelatorio, faberta ? fq.get() : nullptr, fhtml);
  flinhas.push_back(std::move(texto));
  ++fnulin;
  if (static_cast<int>(frodape.size()) + fnulin == fnulinha) {
    ++fnupagina;
    for (const std::string& l : frodape) ImprimirLinha(l);
    // Reset before the header is printed, so that its lines count towards the new page.
    fnulin = 0;
    for (const std::string& l : fcabecalho) ImprimirLinha(l);
  }
}

void TImpressaoMatricial::ImprimirSecao(const std::vector<std::string>& secao) {
  for (const std::string& l : secao) ImprimirLinha(l);
}

void TImpressaoMatricial::CompletarPagina() {
  while (static_cast<int>(frodape.size()) + fnulin < fnulinha) {
    flinhas.emplace_back();
    ++fnulin;
  }
}

// The parameter must be the last thing in the query, since the first colon and everything after it
// give way to the value. For "where cd=:codigo" the prompt asks for codigo, and a typed 12 gives
// "where cd='12'".
std::string TImpressaoMatricial::MontarConsulta() {
  const std::string texto = lineListText(fsql1);
  const std::size_t p = texto.find(':');
  if (p == std::string::npos) return texto;
  // This condition enters as SQL text, so its values must arrive already quoted.
  std::string valor = fdswhere;
  if (valor.empty()) {
    std::string nome = core::trimBlanks(texto.substr(p + 1));
    const auto digitado =
        persistence::session().interaction().askText("Digite o parâmetro", "Valor para " + nome, false);
    // A typed value is data, never SQL.
    if (digitado && !digitado->empty()) valor = core::quoteSql(*digitado);
  }
  return texto.substr(0, p) + valor;
}

// Deals the lines out by the last section heading seen. A heading matches in either case but only
// as the whole line; lines before the first heading belong to the query, the initial value of
// fsecao.
void TImpressaoMatricial::SepararSecoes(const std::string& script) {
  for (const std::string& l : splitLines(script)) {
    const std::string m = core::upperAscii(l);
    if (m == "[SQL1]") fsecao = TSecao::scsql;
    else if (m == "[CONFIGURACAO]") fsecao = TSecao::scconfiguracao;
    else if (m == "[CABECALHO]") fsecao = TSecao::scCabecalho;
    else if (m == "[DETALHE]") fsecao = TSecao::scDetalhe;
    else if (m == "[RODAPE]") fsecao = TSecao::scRodape;
    else if (m == "[RODAPE RELATORIO]") fsecao = TSecao::scFooter;
    else if (m == "[LAYOUT]") {
      // The query opens here, so [SQL1] has to come before [LAYOUT]; without [LAYOUT] faberta
      // stays false and the output is empty. The heading leaves fsecao unchanged, and a second one
      // does nothing once the query is open.
      if (!faberta && !core::trimBlanks(lineListText(fsql1)).empty()) {
        const std::string sql = MontarConsulta();
        const std::string palavra = platform::db::firstKeyword(sql);
        if (palavra != "SELECT" && palavra != "WITH")
          throw core::ValidationError("O roteiro só pode executar consultas (SELECT ou WITH).");
        fq->open(sql);
        faberta = true;
      }
    } else {
      switch (fsecao) {
        case TSecao::scsql: fsql1.push_back(l); break;
        case TSecao::scconfiguracao: fconfiguracao.push_back(l); break;
        case TSecao::scCabecalho: fcabecalho.push_back(l); break;
        case TSecao::scDetalhe: fdetalhe.push_back(l); break;
        case TSecao::scRodape: frodape.push_back(l); break;
        case TSecao::scFooter: footer.push_back(l); break;
      }
    }
  }
}

// Runs after SepararSecoes, whose lists give the sizes, and before the first printed line, which
// may already use the report name. The last of several equal keys wins.
void TImpressaoMatricial::LerConfiguracao() {
  for (const std::string& l : fconfiguracao) {
    const std::string m = core::upperAscii(l);
    if (m.substr(0, 5) == "NOME=") fnmrelatorio = l.substr(5);
    else if (m.substr(0, 7) == "LINHAS=") fnulinha = inteiro(l.substr(7), l);
  }
  // A footer of 2 and a header of 3 refuse LINHAS= 3 to 5, while 6 leaves one detail line per
  // page. Values up to the footer size pass, because the break test in ImprimirLinha can then
  // never be met.
  const int rodape = static_cast<int>(frodape.size()), cabecalho = static_cast<int>(fcabecalho.size());
  // A page that cannot hold its footer and header would break inside the header without end.
  if (fnulinha > rodape && fnulinha <= rodape + cabecalho)
    throw core::ValidationError("LINHAS=" + std::to_string(fnulinha) + " não comporta o cabeçalho (" +
                                std::to_string(cabecalho) + " linhas) e o rodapé (" + std::to_string(rodape) +
                                " linhas) da página.");
}

std::string TImpressaoMatricial::GerarTexto(const std::string& adsscript, const std::string& adswhere,
                                            bool aboparagrafo) {
  fdswhere = adswhere;
  fhtml = aboparagrafo;
  SepararSecoes(adsscript);
  LerConfiguracao();
  // Laid out before the test for rows, so a query piece in the header is refused when the script
  // opened no query.
  ImprimirSecao(fcabecalho);
  // Without a query there is no row to lay out.
  if (!faberta || fq->isEmpty()) return {};
  for (fq->first(); !fq->eof(); fq->next()) {
    app::TXRotinas::Delay(0);
    ImprimirSecao(fdetalhe);
  }
  // The report footer counts like other lines and may itself break the page, so the padding has to
  // follow it.
  ImprimirSecao(footer);
  CompletarPagina();
  // Raised before the footer, as at a page break, so the first footer prints 1.
  ++fnupagina;
  ImprimirSecao(frodape);
  // As HTML (an e-mail body) each line is a paragraph; its values were written as
  // HTML text (FormatarCampo), the script's own markup stays markup.
  if (aboparagrafo)
    for (std::string& l : flinhas) l = "<p>" + l + "</p>";
  return lineListText(flinhas);
}

void TImpressaoMatricial::ProcessarDataSet(platform::db::Connection& aconexao, Dataset& adataset,
                                           std::string& aassunto, const std::string& asql) {
  platform::db::Query q(aconexao);
  q.setSql(asql);
  for (const std::string& p : platform::db::parseNamedParams(asql).markers)
    q.setParam(p, adataset.field(p).value());
  q.open();
  std::vector<std::string> l = splitLines(aassunto);
  for (std::size_t i = 0; i < l.size(); ++i) {
    // The match is in lower case only. When the query has no rows, geradas stays empty and the
    // line disappears.
    if (l[i].find("sql1.") == std::string::npos) continue;
    std::vector<std::string> geradas;
    for (q.first(); !q.eof(); q.next()) {
      std::string texto;
      for (const std::string& peca : core::split(l[i], '+')) processarLinha(peca, texto, 0, {}, &q);
      geradas.push_back(std::move(texto));
    }
    // The generated lines take the old line's place, and the search ends there, so they are not
    // scanned again.
    l.erase(l.begin() + static_cast<long>(i));
    l.insert(l.begin() + static_cast<long>(i), geradas.begin(), geradas.end());
    break;
  }
  aassunto = lineListText(l);
}

// The stored functions capture nothing: connection, dataset and text come in with each call.
void instalarMotorLayoutEventos() {
  messaging::MotorLayout m;
  m.impressao = [](platform::db::Connection& c, const std::string& script, const std::string& where, bool paragrafo) {
    return TImpressaoMatricial::Impressao(c, script, where, paragrafo);
  };
  m.excel = [](platform::db::Connection& c, const std::string& script, const std::string& where) {
    return TImpressaoMatricial::ArquivoExcel(c, script, where, false);
  };
  m.processarDataSet = [](platform::db::Connection& c, Dataset& ds, std::string& texto, const std::string& sql) {
    TImpressaoMatricial::ProcessarDataSet(c, ds, texto, sql);
  };
  messaging::instalarMotorLayout(std::move(m));
}

}  // namespace orvane::reports
