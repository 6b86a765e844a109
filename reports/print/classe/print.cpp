/*
 * Carries one report request from its stored definition to paper, preview, PDF, CSV or e-mail. The
 * print overloads reduce their arguments to a TParamReport and run it on a TfrmPrint that lives
 * for that call and is reachable through frmPrint meanwhile. executar then works in a fixed order:
 * copy the request to fdados, read the definition, choose between two layouts where a number has
 * them, fill the datasets, lay out the pages and hand the document to saida. Each stage reads what
 * the former ones left in the form's fields. Modules extend it through number-keyed registries of
 * coded steps, which replace or follow the standard filling.
 */
#include "reports/print/classe/print.h"
#include "reports/print/classe/pedido_relatorio.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "session/exportacao/excel.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/orm/logemail.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "reports/functions/classe/fast_functions.h"
#include "reports/runner/classe/criterio_report.h"
#include "reports/runner/classe/imp_repor.h"

namespace orvane::reports {

namespace fs = std::filesystem;
namespace report = platform::report;

// Set and cleared by FormAtiva alone in this code; null when no print is running, so a coded step
// may use it only during the call.
TfrmPrint* frmPrint = nullptr;

// Resets only the fields listed. cdreport, sqlwhere, nomepdf and filters such as cdcliente keep
// their values, so whoever reuses a request must set those again. Preview is on and the report is
// taken as a system one unless the caller changes that.
void TParamReport::inicializar() {
  sqlwhere2.clear();
  sqlwhere3.clear();
  dti = {};
  dtf = {};
  vlinteger = 0;
  parBloco = nullptr;
  dssaida.clear();
  email.clear();
  listaemail.clear();
  dstitulo.clear();
  dsassunto.clear();
  cdempresa.clear();
  cdcntcusto.clear();
  nucntcusto.clear();
  cdplconta.clear();
  nuplconta.clear();
  cdfuncionario.clear();
  codigo.clear();
  bomostrarpreview = true;
  Tabela = TipoTabela::ttReport;
  mtb = nullptr;
  dspath.clear();
  nucodigo.clear();
}

namespace {

// The coded reports of the print form itself; modules add theirs by number.
std::map<std::int32_t, RelatorioCodificado>& passos() {
  static std::map<std::int32_t, RelatorioCodificado> m = {{425, &relatorio425}};
  return m;
}
// Steps that run after the datasets are filled, whether a coded step or the standard runner filled
// them.
std::map<std::int32_t, RelatorioCodificado>& retrabalhos() {
  static std::map<std::int32_t, RelatorioCodificado> m;
  return m;
}
// The alternative report kept under the same number: it is chosen when the condition names
// `tabela`. An empty `passo` means the standard runner fills it.
struct Segundo {
  std::string tabela;
  RelatorioCodificado passo;
};
std::map<std::int32_t, Segundo>& segundos() {
  static std::map<std::int32_t, Segundo> m;
  return m;
}

// Whether the condition names `tabela` as a column's table ("tabela." not
// preceded by a letter, a digit or an underscore).
bool nomeiaTabela(const std::string& condicao, const std::string& tabela) {
  // For the table "item", "where (item.cd = 1" matches, as "(" stands before the name, while
  // "pedidoitem.cd = 1" does not, because of the "o". The search then goes on from the next
  // character, so a later true match still counts.
  const std::string t = core::lowerAscii(condicao), procurado = core::lowerAscii(tabela) + ".";
  for (std::size_t p = t.find(procurado); p != std::string::npos; p = t.find(procurado, p + 1)) {
    const char antes = p == 0 ? ' ' : t[p - 1];
    if (!std::isalnum(static_cast<unsigned char>(antes)) && antes != '_') return true;
  }
  return false;
}

// The print form of one call, in frmPrint while it runs.
struct FormAtiva {
  // The form is built before the constructor's body publishes it, and the destructor's body clears
  // the pointer before the form is destroyed. That also happens when an exception leaves the
  // print, so frmPrint does not point to a dead form.
  TfrmPrint form;
  FormAtiva() { frmPrint = &form; }
  ~FormAtiva() { frmPrint = nullptr; }
};

// Undoes SQL quoting: 'd''agua' with its outer quotes gives d'agua. Text not quoted at both ends,
// or a lone quote, is returned unchanged.
std::string semAspas(const std::string& s) {
  if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'')
    return core::replaceAll(s.substr(1, s.size() - 2), "''", "'");
  return s;
}

std::string dataTexto(core::Date d) { return d.isEmpty() ? std::string() : core::displayDate(d); }

}  // namespace

// Registering a number again replaces its earlier step, the built-in one included.
void TRelatoriosCodificados::registrar(std::int32_t cdreport, RelatorioCodificado passo) {
  passos()[cdreport] = std::move(passo);
}
void TRelatoriosCodificados::registrarRetrabalho(std::int32_t cdreport, RelatorioCodificado passo) {
  retrabalhos()[cdreport] = std::move(passo);
}
void TRelatoriosCodificados::registrarSegundo(std::int32_t cdreport, std::string tabela, RelatorioCodificado passo) {
  segundos()[cdreport] = {std::move(tabela), std::move(passo)};
}
// The pointer leads into the map. A std::map does not move its elements, so it stays valid while
// other numbers are registered.
const RelatorioCodificado* TRelatoriosCodificados::passo(std::int32_t cdreport) {
  auto it = passos().find(cdreport);
  return it == passos().end() ? nullptr : &it->second;
}
const RelatorioCodificado* TRelatoriosCodificados::retrabalho(std::int32_t cdreport) {
  auto it = retrabalhos().find(cdreport);
  return it == retrabalhos().end() ? nullptr : &it->second;
}

// Each dataset slot starts on the form's own query of the same position. Slot 0 may later be
// pointed elsewhere, by preencher or by the caller's dataset, without touching the queries, which
// the form owns.
TfrmPrint::TfrmPrint() {
  for (auto& q : fqry) q = std::make_unique<platform::db::Query>(persistence::session().confire());
  for (std::size_t i = 0; i < dbd.size(); ++i) dbd[i] = fqry[i].get();
}
TfrmPrint::~TfrmPrint() = default;

bool TfrmPrint::print(const TParamReport& param) {
  FormAtiva f;
  return f.form.executar(param);
}

bool TfrmPrint::print(std::int32_t acdreport, const std::string& asqlwhere) {
  TParamReport p;
  p.inicializar();
  p.cdreport = acdreport;
  p.sqlwhere = asqlwhere;
  return print(p);
}

// Without `parametro` only the number and the first condition are used; the other conditions and
// the period are ignored.
bool TfrmPrint::print(const PedidoRelatorio& pedido) {
  if (!pedido.parametro) return print(pedido.cdreport, pedido.sqlwhere);
  TParamReport p;
  p.inicializar();
  p.cdreport = pedido.cdreport;
  p.sqlwhere = pedido.sqlwhere;
  p.sqlwhere2 = pedido.sqlwhere2;
  p.sqlwhere3 = pedido.sqlwhere3;
  p.dti = pedido.dti;
  p.dtf = pedido.dtf;
  return print(p);
}

// Copies only the fields below, so title, addresses, target folder, hooks and the caller's dataset
// do not take part. With "pdf" the file therefore lands in the temporary folder. The path returned
// is filled only by the "pdf" and e-mail outputs, so `dssaida` has to be one of those.
std::string TfrmPrint::gerar_arquivo_relatorio(const TParamReport& param) {
  TParamReport p;
  p.inicializar();
  p.cdreport = param.cdreport;
  p.sqlwhere = param.sqlwhere;
  p.sqlwhere2 = param.sqlwhere2;
  p.sqlwhere3 = param.sqlwhere3;
  p.dti = param.dti;
  p.dtf = param.dtf;
  p.dssaida = param.dssaida;
  FormAtiva f;
  f.form.executar(p);
  return f.form.fdados.nmpdf;
}

fs::path TfrmPrint::PastaTemporaria() { return platform::os::userTempDir(); }

std::string TfrmPrint::NomeArquivo(const std::string& texto) {
  std::string out;
  for (char c : texto) {
    // Compared as unsigned: where char is signed, the bytes of accented letters would be negative
    // and be dropped as control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|')
      continue;
    out += c;
  }
  while (out.find("..") != std::string::npos) out = core::replaceAll(out, "..", "");
  // Worked case: "..\x:1" loses the backslash and the colon, then the pair of dots, and leaves
  // "x1". Three dots shrink to one, which the next loop removes, and the empty result becomes
  // "relatorio".
  out = core::trimBlanks(out);
  while (!out.empty() && out.front() == '.') out.erase(0, 1);
  return out.empty() ? std::string("relatorio") : out;
}

// The hooks and the caller's dataset are not copied; executar takes those from the request itself.
void TfrmPrint::copiar(const TParamReport& p) {
  persistence::TReportDados& d = fdados;
  d.cdproduto = p.cdproduto;
  d.cdgrupo = p.cdgrupo;
  d.bogrupo = p.bogrupo;
  d.bonegativo = p.bonegativo;
  d.boautpagtoduplicata = p.boautpagtoduplicata;
  d.cdreport = p.cdreport;
  d.sqlwhere = p.sqlwhere;
  d.sqlwhere2 = p.sqlwhere2;
  d.sqlwhere3 = p.sqlwhere3;
  d.cdempresa = p.cdempresa;
  d.codigo = p.codigo;
  d.dstitulo = p.dstitulo;
  d.dti = p.dti;
  d.dtf = p.dtf;
  d.dsassunto = p.dsassunto;
  d.email = p.email;
  // Lower-cased so that the comparisons in saida accept "PDF" as well as "pdf".
  d.dssaida = core::lowerAscii(p.dssaida);
  d.bomostrarpreview = p.bomostrarpreview;
  d.listaemail = p.listaemail;
  d.Tabela = static_cast<std::int32_t>(p.Tabela);
  d.vlinteger = p.vlinteger;
  d.cdcntcusto = p.cdcntcusto;
  d.nucntcusto = p.nucntcusto;
  d.cdplconta = p.cdplconta;
  d.nuplconta = p.nuplconta;
  d.cdfuncionario = p.cdfuncionario;
  d.parBloco = p.parBloco;
  d.cdnatureza = p.acdnatureza;
  d.dtvencimentoi = p.adtvencimentoi;
  d.dtvencimentof = p.adtvencimentof;
  d.dtbaixai = p.adtbaixai;
  d.dtbaixaf = p.adtbaixaf;
  d.dtemissaoi = p.adtemissaoi;
  d.dtemissaof = p.adtemissaof;
  d.dtentradai = p.adtentradai;
  d.dtentradaf = p.adtentradaf;
  d.cdconta = p.cdconta;
  d.cdcliente = p.cdcliente;
  d.cdfornecedor = p.cdfornecedor;
  d.dspath = p.dspath;
  d.nomepdf = p.nomepdf;
  // The file name used when a target folder is given: the document's number, or the condition text
  // when there is none.
  d.cdarquivo = p.nucodigo.empty() ? p.sqlwhere : p.nucodigo;
}

// User reports are looked up within the session's company, system reports by number alone. The
// left join keeps a report that has no e-mail event; an inner join would make it look nonexistent.
void TfrmPrint::lerDefinicao() {
  const bool usuario = fdados.Tabela == static_cast<std::int32_t>(TipoTabela::ttReportUser);
  platform::db::Query q(persistence::session().confire());
  // With the e-mail event of the report in the session's company, if any.
  if (usuario) {
    q.setSql("select r.boimprimirdireto, r.dsscript, r.nucopia, r.dsrelatorio, r.nmreportuser as nmreport, "
             "e.cdeventoemail from reportuser r left join eventoemail e on e.cdreportuser=r.cdreportuser and "
             "e.cdempresa=:e where r.cdreportuser=:c and r.cdempresa=:e");
  } else {
    q.setSql("select r.boimprimirdireto, r.dsscript, r.nucopia, r.dsrelatorio, r.nmreport, e.cdeventoemail "
             "from report r left join eventoemail e on e.cdreport=r.cdreport and e.cdempresa=:e "
             "where r.cdreport=:c");
  }
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("c", fdados.cdreport);
  q.open();
  if (q.isEmpty())
    throw core::ValidationError("Relatório não encontrado no banco de dados (Código " + std::to_string(fdados.cdreport) +
                                ").\r\nÉ necessário atualizar o Sistema.");
  // Trimmed because saida compares it with single letters, which a blank-padded column would not
  // equal.
  boimprimirdireto = core::trimBlanks(q.field("boimprimirdireto").asString());
  dsscript = q.field("dsscript").asString();
  nucopia = q.field("nucopia").asInteger();
  dsrelatorio = q.field("dsrelatorio").asString();
  nmreport = q.field("nmreport").asString();
  // Zero stands for "no event", and enviarPorEmail tests for it.
  cdeventoemail = q.field("cdeventoemail").isNull() ? 0 : q.field("cdeventoemail").asInteger();
}

// Some system reports keep two queries and two layouts under one number, and the table named in
// the condition decides which pair is used. Must run after lerDefinicao, whose query and layout
// texts it narrows to the chosen one, and before preencher, which runs that query.
void TfrmPrint::escolherRelatorio() {
  segundo_ = false;
  passoSegundo_ = nullptr;
  // User reports are numbered in their own table, so an equal number in the registry would refer
  // to a different report.
  if (fdados.Tabela == static_cast<std::int32_t>(TipoTabela::ttReportUser)) return;
  const auto s = segundos().find(fdados.cdreport);
  if (s == segundos().end()) return;
  segundo_ = nomeiaTabela(fdados.sqlwhere, s->second.tabela);
  const std::size_t k = segundo_ ? 1 : 0;
  std::vector<std::string> comandos;
  persistence::XRegistro::getsqlcommandText(dsrelatorio, comandos);
  const std::vector<std::string> layouts = TReport::Modelos(dsscript);
  // Both the query and the layout at position k must exist: the second report needs two of each,
  // the first only one.
  if (comandos.size() <= k || layouts.size() <= k)
    throw core::ValidationError("A definição do relatório " + std::to_string(fdados.cdreport) +
                                " não tem a consulta e o modelo de impressão deste relatório.\r\n"
                                "É necessário atualizar o Sistema.");
  dsrelatorio = comandos[k];
  dsscript = layouts[k];
  // The second report's own name (its layout's "report name=") for the file's title.
  if (segundo_) {
    // The name is what stands between this mark and the next quote: a layout holding report
    // name="Resumo" gives Resumo.
    const std::string marca = "report name=\"";
    if (const std::size_t p = dsscript.find(marca); p != std::string::npos)
      nmreport = dsscript.substr(p + marca.size(), dsscript.find('"', p + marca.size()) - p - marca.size());
  }
  // Left null when the second report has no step of its own; preencher then runs the standard
  // filling, not the first report's step.
  if (segundo_ && s->second.passo) passoSegundo_ = &s->second.passo;
}

// Coded steps belong to system reports only. The result is true after a coded step; otherwise it
// is whatever the standard runner returns.
bool TfrmPrint::preencher() {
  const bool usuario = fdados.Tabela == static_cast<std::int32_t>(TipoTabela::ttReportUser);
  bool resultado = true;
  const RelatorioCodificado* passo =
      usuario ? nullptr : segundo_ ? passoSegundo_ : TRelatoriosCodificados::passo(fdados.cdreport);
  if (passo) {
    (*passo)(*this);
  } else {
    // The runner receives pointers to the form's own queries and memory table, so the rows it
    // loads are still there when the pages are laid out.
    DadosRelatorio d;
    for (std::size_t i = 0; i < fqry.size(); ++i) d.qry[i] = fqry[i].get();
    d.mtbl = &fmtbl.m;
    resultado = TImp_repor::run(d, dsrelatorio, fdados.cdreport, fdados.sqlwhere, fdados.sqlwhere2, fdados.sqlwhere3,
                                fdados.dti, fdados.dtf, fdados.parBloco);
    // The runner may name another dataset as the main one; otherwise the first query stays in
    // place.
    if (d.dbd1) dbd[0] = d.dbd1;
  }
  // Runs last because it reworks rows already loaded. The second report of a number is left out,
  // since the rework was registered for the first.
  if (!usuario && !segundo_)
    if (const RelatorioCodificado* r = TRelatoriosCodificados::retrabalho(fdados.cdreport)) (*r)(*this);
  return resultado;
}

// The text for the template's vCriterio. The period sentence appears only when both conditions are
// empty and both dates are given; in the other cases the text is derived from the conditions.
std::string TfrmPrint::criterioTexto() const {
  const std::int32_t c = fdados.cdreport;
  const persistence::TReportDados& d = fdados;
  if (c == 90 || c == 231 || c == 575 || c == 576) return TCriterioReport(c, d.sqlwhere, d.sqlwhere2).get_criterio();
  if (!d.sqlwhere2.empty() || !d.sqlwhere.empty() || d.dti.isEmpty() || d.dtf.isEmpty()) {
    std::string t = TCriterioReport(c, d.sqlwhere, d.sqlwhere2).get_criterio();
    const std::string t2 = TCriterioReport(c, d.sqlwhere2, d.sqlwhere2).get_criterio();
    // Both conditions may describe the same criterion; it is then written once.
    if (t2 != t) t += t2;
    return t;
  }
  return "Data " + core::displayDate(d.dti) + " até " + core::displayDate(d.dtf);
}

bool TfrmPrint::executar(const TParamReport& param) {
  copiar(param);
  lerDefinicao();
  escolherRelatorio();
  const bool resultado = preencher();
  // After preencher, so that a dataset supplied by the caller wins over whatever the filling step
  // put in the main slot.
  if (param.mtb) dbd[0] = &param.mtb->m;
  if (core::trimBlanks(dsscript).empty())
    throw core::ValidationError("O relatório " + std::to_string(fdados.cdreport) + " não tem modelo de impressão.");
  const report::Template modelo = report::Template::parse(dsscript, "relatório " + std::to_string(fdados.cdreport));
  report::Report r(modelo);
  // The names count from 1: dbd[0] is "frxDBDataset1" to the template. Every slot is dereferenced
  // here, so none may be null.
  for (std::size_t i = 0; i < dbd.size(); ++i) r.bind("frxDBDataset" + std::to_string(i + 1), *dbd[i]);
  r.setFunctions(&TFastFunctions::funcoes());
  // The request's hooks on the names the template has: an installation's own
  // template without them prints as it is.
  if (!param.ganchos.empty()) {
    // Hook names are matched to the template's objects regardless of letter case.
    const std::vector<std::string> nomes = modelo.objectNames();
    for (const auto& [nome, gancho] : param.ganchos)
      if (std::any_of(nomes.begin(), nomes.end(), [&](const std::string& n) { return core::equalsIgnoreCase(n, nome); }))
        r.onBeforePrint(nome, gancho);
  }
  const app::TSessao* sessao = app::TSessao::instance();
  const persistence::TReportDados& d = fdados;
  r.setVariable("vNMEmpresa", sessao ? sessao->empresa.nmempresa : std::string());
  r.setVariable("vOrvane", std::string("Orvane"));
  r.setVariable("vTitulo", d.dstitulo);
  r.setVariable("vWhere", d.sqlwhere);
  r.setVariable("vWhere2", d.sqlwhere2);
  r.setVariable("vWhere3", d.sqlwhere3);
  // Empty values fall back on the conditions: vcdempresa on the first, vcodigo on the second.
  // Callers that pass a bare code as the condition thus still fill these variables.
  r.setVariable("vcdempresa", d.cdempresa.empty() ? d.sqlwhere : d.cdempresa);
  r.setVariable("vcodigo", d.codigo.empty() ? d.sqlwhere2 : d.codigo);
  r.setVariable("vnmusuario", sessao ? core::trimBlanks(sessao->usuario.nmusuario) : std::string());
  r.setVariable("vfieldquebra", sessao ? semAspas(sessao->qreportvfieldquebra) : std::string());
  r.setVariable("vCriterio", criterioTexto());
  // The dates are always there, empty without a period, so a template may use them.
  r.setVariable("vdti", dataTexto(d.dti));
  // The same start date as vdti but as a date value, so a template can calculate with it; Null
  // when there is none, where vdti is empty text.
  r.setVariable("vdatei", d.dti.isEmpty() ? core::Value(core::Null{}) : core::Value(d.dti));
  r.setVariable("vdtf", dataTexto(d.dtf));
  // A long report shows its pages as they are laid out and written.
  const std::string& titulo = d.dstitulo.empty() ? nmreport : d.dstitulo;
  progresso_ = persistence::session().interaction().startProgress(titulo.empty() ? "Relatório" : titulo, 1);
  progresso_->setText(0, "Preparando o relatório");
  r.onPage([this](int pagina) { progresso_->step(0, "Preparando a página " + std::to_string(pagina)); });
  // Kept in a member because saida works on it by reference; the layout takes place here, calling
  // the page hook above as it goes.
  documento_ = std::make_unique<report::Document>(r.prepare());
  saida();
  // Covers the outputs that still have the window open; for those that closed it earlier this does
  // nothing.
  progresso_.reset();
  return resultado;
}

// The same progress window served the layout with a maximum of 1, so the range is set anew to the
// page count before writing. Without a window the file is written silently.
void TfrmPrint::gravarPdf(const report::Document& doc, const fs::path& arquivo, const report::PdfInfo& info) {
  if (!progresso_) {
    doc.writePdf(arquivo, info);
    return;
  }
  progresso_->setMax(0, doc.pageCount());
  doc.writePdf(arquivo, info, [this](int pagina, int paginas) {
    progresso_->setText(0, "Gravando a página " + std::to_string(pagina) + " de " + std::to_string(paginas));
    progresso_->setPosition(0, pagina);
  });
}

// Explicit output kinds are tested first. An empty or unknown one falls through to the
// definition's own choice, or straight to the printer when the request turned the preview off.
void TfrmPrint::saida() {
  const persistence::TReportDados& d = fdados;
  const app::TSessao* sessao = app::TSessao::instance();
  const report::PdfInfo info{d.dstitulo.empty() ? nmreport : d.dstitulo, sessao ? sessao->empresa.nmempresa : "",
                             "Orvane", "Orvane"};
  const report::Document& doc = *documento_;
  // The printer and the preview have their own windows.
  if (d.dssaida != "pdf" && d.dssaida != "email" && d.dssaida != "emaildireto") progresso_.reset();
  if (d.dssaida == "printer") {
    report::print(doc, {});
  } else if (d.dssaida == "pdf") {
    // With the folder "out" and nucodigo "123" the file is out/123.pdf. Without a folder it goes
    // to the temporary one, named from the condition text, and nucodigo is not used.
    const fs::path arquivo = d.dspath.empty() ? PastaTemporaria() / (NomeArquivo(d.sqlwhere) + ".pdf")
                                              : fs::path(d.dspath) / (NomeArquivo(d.cdarquivo) + ".pdf");
    gravarPdf(doc, arquivo, info);
    // Recorded for gerar_arquivo_relatorio, which returns this path after the run.
    fdados.nmpdf = arquivo.string();
  } else if (d.dssaida == "email" || d.dssaida == "emaildireto") {
    enviarPorEmail(doc, info);
  } else if (d.dssaida == "csv") {
    // What the report shows as its main dataset.
    import::TExportacaoExcel::ExportarTocsv(*dbd[0], d.cdreport);
  } else if (d.bomostrarpreview) {
    const std::string modo = core::upperAscii(boimprimirdireto);
    // Zero or a negative number of copies in the definition counts as one.
    const int copias = nucopia > 1 ? nucopia : 1;
    if (modo == "S") report::print(doc, {"", copias, false});
    else if (modo == "I") report::print(doc, {"", copias, true});
    else report::preview(doc, {info.title, copias, true});
  } else {
    report::print(doc, {});
  }
}

// Finds the table name in the first query's text, for the name of the e-mailed file: "select p.*
// from  pedido p" gives "pedido", the extra blank being skipped. Empty when no FROM is found, for
// instance when the query has no text.
std::string TfrmPrint::tabelaPrincipal() const {
  const std::string sql = fqry[0] ? fqry[0]->sql() : std::string();
  std::size_t i = core::upperAscii(sql).find("FROM ");
  if (i == std::string::npos) return {};
  // Skips the five characters of "FROM ".
  i += 5;
  while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\r' || sql[i] == '\n' || sql[i] == '\t')) ++i;
  const std::size_t fim = sql.find_first_of(" \r\n\t", i);
  return sql.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
}

namespace {

// Tells a whole condition text from a bare code, since sqlwhere may carry either. Texts shorter
// than five characters simply do not match.
bool comecaComWhere(const std::string& t) { return core::lowerAscii(t.substr(0, 5)) == "where"; }

// The value that follows the column "cd" + table in a condition text
// ("where cliente.cdcliente = 12 and ..." gives 12).
std::string codigoDaCondicao(const std::string& condicao, const std::string& tabela) {
  // With an empty table the search would be for "CD" alone and stop at whichever code column came
  // first.
  if (tabela.empty()) return {};
  const std::string u = core::upperAscii(condicao);
  std::size_t i = u.find("CD" + core::upperAscii(tabela));
  if (i == std::string::npos) return {};
  // Steps over "CD" and the table name. In "where cliente.cdcliente = '12'" the loop then skips
  // the blanks, the equals sign and the opening quote, and the closing quote ends the value: 12.
  i += 2 + tabela.size();
  while (i < condicao.size() && (condicao[i] == ' ' || condicao[i] == '=' || condicao[i] == '\'')) ++i;
  // A list of codes, "in (1,2)", gives the list.
  if (u.compare(i, 2, "IN") == 0) {
    i += 2;
    while (i < condicao.size() && (condicao[i] == ' ' || condicao[i] == '(')) ++i;
  }
  const std::size_t fim = condicao.find_first_of(" '\r\n\t)", i);
  return condicao.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
}

}  // namespace

// Writes the PDF and passes it to the mail form. "emaildireto" sends at once with the request's
// own addresses, while "email" may take them from the report's event. The file has to be written
// first, since the message attaches it by path.
void TfrmPrint::enviarPorEmail(const report::Document& doc, const report::PdfInfo& info) {
  persistence::TReportDados& d = fdados;
  const bool direto = d.dssaida == "emaildireto";
  std::string nome;
  if (direto) {
    // An explicit name wins. A whole condition text would make a poor file name, so a temporary
    // one replaces it; a bare code is used as it is.
    if (!d.nomepdf.empty()) nome = d.nomepdf;
    else if (comecaComWhere(d.sqlwhere)) nome = persistence::TCmdSQLList::NomeTemporario();
    else nome = d.sqlwhere;
  } else {
    const app::TSessao* sessao = app::TSessao::instance();
    const std::string tabela = tabelaPrincipal();
    // Company, main table and code: for "where pedido.cdpedido = 12" on the table pedido the name
    // ends in "pedido 12".
    nome = (sessao ? sessao->empresa.nmempresa : std::string()) + " " + tabela + " " +
           (comecaComWhere(d.sqlwhere) ? codigoDaCondicao(d.sqlwhere, tabela) : d.sqlwhere);
  }
  const fs::path arquivo = PastaTemporaria() / (NomeArquivo(nome) + ".pdf");
  gravarPdf(doc, arquivo, info);
  progresso_.reset();  // the composer that follows is the person's
  fdados.nmpdf = arquivo.string();
  ffilename.push_back(arquivo.string());

  if (!direto && cdeventoemail != 0) {
    messaging::TEventoEmail ev;
    // An event that is found replaces the title, subject and addresses of the request together,
    // even with empty values; when it is not found the request's stay. The PDF is already written,
    // so its own title does not change.
    if (ev.Select(persistence::session().cdempresa(), static_cast<std::int32_t>(cdeventoemail))) {
      d.dstitulo = ev.dstitulo;
      d.dsassunto = ev.dsassunto;
      d.email = ev.dsdestinatario;
      d.listaemail = ev.emailcopia;
    }
  }
  messaging::TPFormatarEmail p;
  p.inicializar(false);
  p.dstitulo = d.dstitulo;
  p.dsassunto = d.dsassunto;
  p.listfile = arquivo.string();
  p.email = d.email;
  p.listaemail = d.listaemail;
  if (direto) {
    // Sent at once from the person's own SMTP login; the company's letter
    // chooses the road.
    p.nmusuario.clear();
    p.dssenha.clear();
    p.tpenvio.clear();
    p.nmtabela.clear();
    p.bodireto = true;
  }
  messaging::Formatar_Email(p);
}

}  // namespace orvane::reports
