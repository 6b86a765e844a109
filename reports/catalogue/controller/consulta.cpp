/*
 * Drives the catalogue from a chosen node to its result: it loads the tree, works out which
 * filters the node shows, checks what was filled in, and runs a function, a CSV export, a printed
 * report or a spreadsheet. The filter values live in `estado`, the current filter names in
 * `flista` and the user reports in `freportuser`. CarregarArvore fills `freportuser`, so it must
 * run before Escolher or Gerar can resolve a user-report node. Refused input leaves as a
 * ValidationError, in several checks after `focar` has been given the field to correct.
 */
#include "reports/catalogue/controller/consulta.h"

#include "session/classe/controllermain.h"
#include "session/classe/permissao.h"
#include "session/classe/principal.h"
#include "session/classe/sessao.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/sqltexto.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "reports/catalogue/controller/funcoes.h"
#include "reports/definitions/model/modelreport.h"
#include "reports/print/classe/print.h"

namespace orvane::reports {

namespace db = platform::db;

namespace {

// Throws when there is no session, so the helpers below can use the reference without a null test.
app::TSessao& sessao() {
  app::TSessao* s = app::TSessao::instance();
  if (!s) throw std::logic_error("Não há sessão.");
  return *s;
}

// A switch is on only when the company's column holds the text "S" once trimmed. An unknown
// column, a value that is not text and a lower-case "s" all count as off, so a misspelt switch
// name hides its nodes without an error.
bool chaveLigada(std::string_view coluna) {
  const masterdata::TEmpresa& e = sessao().empresa;
  const persistence::Column* c = e.meta().find(coluna);
  if (!c) return false;
  const core::Value v = c->get(e);
  const auto* s = std::get_if<std::string>(&v);
  return s && core::trimBlanks(*s) == "S";
}

// Three filter names have no table checked under their own name: supervisor, atendente and
// responsavel are looked up as funcionario. An exception during the lookup counts as a missing
// table, so it does not interrupt the choice of a node.
bool tabelaExiste(const std::string& tabela) {
  std::string t = tabela;
  if (t == "supervisor" || t == "atendente" || t == "responsavel") t = "funcionario";
  try {
    return persistence::TInterbase::ExisteTabela(t);
  } catch (const std::exception&) {
    return false;
  }
}

// The caption just above the chosen node, or an empty string for a path of fewer than two levels.
std::string pai(const TConsulta::Caminho& c) { return c.size() >= 2 ? c[c.size() - 2] : std::string(); }

// The lines of a text whose lines end in CR, LF or both.
std::vector<std::string> linhas(const std::string& texto) {
  std::vector<std::string> out;
  std::string atual;
  for (char ch : texto) {
    // CR and LF each end a line, so CRLF yields an extra blank one, which is dropped: "a\r\nb"
    // gives two entries.
    if (ch == '\r' || ch == '\n') {
      if (!core::trimBlanks(atual).empty()) out.push_back(core::trimBlanks(atual));
      atual.clear();
    } else {
      atual += ch;
    }
  }
  // The last line may have no terminator and would be lost without this.
  if (!core::trimBlanks(atual).empty()) out.push_back(core::trimBlanks(atual));
  return out;
}

std::vector<std::string> filtrosDoTexto(const char* texto) {
  std::vector<std::string> out;
  for (const std::string& p : core::split(texto, ',')) {
    std::string t = core::trimBlanks(p);
    // A blank part is kept as " " so that the list does not come out empty: Escolher reads a
    // non-empty list as a node that can run. "cliente, ,produto" gives "cliente", " " and
    // "produto".
    out.push_back(t.empty() ? " " : t);
  }
  return out;
}

// Adding a day and comparing months copes with leap years: 28 February 2023 is a last day, 28
// February 2024 is not.
bool ultimoDiaDoMes(core::Date d) { return d.dateTime().addDays(1).civil().month != d.civil().month; }

// Gerar compares the full node text with this, so it must match the entry in the report table
// exactly or the period check is skipped.
constexpr const char* kCestaBasica = "001 - Lista de Cesta Básica";

}  // namespace

TConsulta::TConsulta() {
  // Held as a function, so the date is obtained when it is asked for and not fixed at
  // construction.
  estado.hojeBanco = [] { return app::TXDataHora::DtBanco(); };
}

std::vector<arvore::No> TConsulta::CarregarArvore() {
  estado.cdempresa = persistence::session().cdempresa();
  freportuser.Ler("cdstreport=1 and cdtpreport=4", "", false);
  return arvore::CarregarArvore(&chaveLigada, &freportuser);
}

// Offers nodes as if all switches were on, though functions that are not available still stay out.
// The user reports go into a local list so that the one behind the displayed tree is left alone.
std::vector<std::string> TConsulta::Nos() {
  TreportuserList usuarios;
  usuarios.Ler("cdstreport=1 and cdtpreport=4", "", false);
  return app::FolhasDaArvore(arvore::CarregarArvore([](std::string_view) { return true; }, &usuarios));
}

// Prepares the screen for a node without running it. A path with only a root leaves `flista` as it
// was, yet the visible filters are still worked out from it.
TConsulta::Escolha TConsulta::Escolher(const Caminho& caminho) {
  Escolha e;
  e.cabecalho = "Consulta";
  for (std::size_t i = 0; i < caminho.size() && i < 3; ++i) e.cabecalho += " \\ " + caminho[i];
  const std::string no = caminho.empty() ? std::string() : caminho.back();
  const std::string raiz = caminho.empty() ? std::string() : caminho.front();
  if (caminho.size() > 1) {
    std::vector<std::string> novas;
    if (raiz == arvore::kExportarExcel) {
      const int i = freportuser.indice(arvore::CodigoReportUser(no));
      if (i >= 0) novas = linhas(freportuser[static_cast<std::size_t>(i)].ListaCampoFiltro());
      // Unlike the other roots, a user report replaces the filters even when it has none, and can
      // still be generated. A code not in `freportuser` also ends here with no filters, and Gerar
      // refuses it later.
      flista = novas;
      e.gerar = true;
    } else {
      if (raiz == arvore::RaizRelatorio()) {
        novas = filtros::FiltrosDoCodigo(arvore::CodigoDoNo(no));
      } else if (raiz == arvore::RaizFuncao()) {
        if (const funcoes::Funcao* f = funcoes::Procurar(pai(caminho), no)) novas = filtrosDoTexto(f->filtros);
      } else if (raiz == arvore::RaizExportacao() && caminho.size() == 3) {
        novas = filtros::FiltrosDoCodigo(104);  // the CT-e filters of WhereCTe
      } else if (raiz == arvore::RaizImportacao() && caminho.size() == 3) {
        // The blank entry names no filter; it only makes the list non-empty, so that the import
        // item can run.
        novas = {" "};
      }
      // An area or folder runs nothing: the filters stay as they were.
      if (!novas.empty()) flista = novas;
      e.gerar = !novas.empty();
    }
  }
  e.visiveis = filtros::MostrarFiltros(flista, no, chaveLigada("bocntcusto"), &tabelaExiste);
  return e;
}

void TConsulta::LimparListas() { estado.listas.clear(); }

// Replaces the list of one filter, so an empty `itens` clears it. An unknown filter throws before
// any list is touched.
void TConsulta::DefinirLista(const std::string& filtro, const std::vector<std::string>& itens) {
  const filtros::Aba* aba = filtros::AbaDoFiltro(filtro);
  if (!aba) throw std::invalid_argument("Aba desconhecida: " + filtro);
  std::vector<std::string>& lista = estado.listas[aba->lista];
  lista.clear();
  for (const std::string& item : itens) {
    // These two filters are entered by their "nunivel" value and must become codes before the
    // criteria use them. An item that converts to 0 is left out of the list.
    if (filtro == "grupo" || filtro == "cntcusto") {
      const std::int64_t codigo = persistence::XRegistro::StrToCode(filtro, item, "nunivel");
      if (codigo != 0) lista.push_back(core::formatInt(codigo));
    } else {
      lista.push_back(item);
    }
  }
}

std::string TConsulta::Where(const std::string& nome) const {
  try {
    return criterios::Montar(nome, estado);
  } catch (const core::ValidationError& e) {
    // The field to focus is picked from the wording of the message: "inicial" selects the start
    // date, anything else the end date. The error is then rethrown unchanged for the caller to
    // show.
    if (nome == "WhereIQFGlobal" && focar) focar(std::string(e.what()).find("inicial") != std::string::npos ? "edtdti" : "edtdtf");
    throw;
  }
}

std::string TConsulta::WhereReportUser(const TReportUser& r) const {
  std::string sql = " ";
  // Marks where the clauses start, just after the opening blank. It stays fixed while `sql` grows
  // and goes to every clause call.
  const std::size_t pos = sql.size();
  const std::vector<std::string> campos = core::split(r.ListaCampoFiltro(), '\r');
  // Fields and tables pair up by position, so blank entries must stay in both lists; dropping
  // them, as linhas does, would shift a field onto another's table. A field beyond the end of the
  // table list gets an empty name.
  const std::vector<std::string> tabelas = core::split(r.ListaTabelaFiltro(), '\r');
  for (std::size_t i = 0; i < campos.size(); ++i) {
    const std::string campo = core::trimBlanks(campos[i]);
    std::string tabela = i < tabelas.size() ? core::trimBlanks(tabelas[i]) : std::string();
    if (campo.empty()) continue;
    // The name is joined into the SQL as text, not bound as a parameter, so it goes through this
    // call before any clause uses it.
    persistence::sqltexto::table(tabela);
    // Both names filter the column dtemissao; the field name only selects which period of `estado`
    // applies.
    if (campo == "dtemissao" || campo == "dtemissaosaida") {
      criterios::ClausulaData(estado.periodo(campo), tabela + ".dtemissao", sql, pos);
      continue;
    }
    // A list field must start with "cd" and name a known filter: "cdcliente" looks up "cliente"
    // and needs the list "fcdcliente". Fields that do not fit add no clause.
    if (campo.size() <= 2 || campo.rfind("cd", 0) != 0) continue;
    const filtros::Aba* aba = filtros::AbaDoFiltro(campo.substr(2));
    if (!aba || std::string(aba->lista) != "f" + campo) continue;
    criterios::ClausulaLista(estado.lista(aba->lista), aba->lista, tabela, campo, sql, pos);
  }
  return sql;
}

// Accepts exactly one whole calendar month, such as 1 to 31 March of one year. The year is
// compared apart from the month, since 1 March 2023 to 31 March 2024 passes every other test.
void TConsulta::ValidarCestaBasica() const {
  const Periodo p = estado.periodo("data");
  // Always throws, which is why the optional dates can be dereferenced after the two presence
  // checks.
  auto recusar = [&](const char* editor, const std::string& texto) {
    if (focar) focar(editor);
    throw core::ValidationError(texto, editor);
  };
  if (!p.inicio) recusar("edtdti", "data inicial é um campo obrigatório.");
  if (!p.fim) recusar("edtdtf", "data final é um campo obrigatório.");
  const core::CivilDateTime i = p.inicio->civil(), f = p.fim->civil();
  if (i.day != 1) recusar("edtdti", "A data inicial deve ser o primeiro dia do mês.");
  if (!ultimoDiaDoMes(*p.fim)) recusar("edtdtf", "A data final deve ser o último dia do mês.");
  if (i.month != f.month) recusar("edtdti", "Data inicial e data final devem ser do mesmo mês.");
  if (i.year != f.year) recusar("edtdti", "Data inicial e data final devem ser do mesmo ano.");
}

// Returns the code of the single company filtered, which must exist and differ from the one logged
// in. Every refusal goes through `recusar`, which throws, so later steps can rely on earlier ones.
std::int64_t TConsulta::ValidarEmpresaUnica() const {
  const std::vector<std::string>& empresas = estado.lista("fcdempresa");
  auto recusar = [&](const std::string& texto) {
    if (focar) focar("empresa");
    throw core::ValidationError(texto);
  };
  if (empresas.empty()) recusar("É obrigatório o preenchimento da empresa.");
  if (empresas.size() > 1) recusar("Deve preencher somente uma empresa.");
  const auto codigo = persistence::sqltexto::integerCode(core::trimBlanks(empresas.front()));
  if (codigo && *codigo == persistence::session().cdempresa())
    recusar("A empresa deve ser outra que a empresa logada.");
  // Text that is not an integer is refused without querying; past this point `codigo` holds a
  // value.
  if (!codigo || persistence::TGetSQL::getInt("select count(*) from empresa where cdempresa=:c", {{"c", *codigo}}) == 0)
    recusar("Empresa " + empresas.front() + " inexistente.");
  try {
    persistence::ConferirEmpresas(std::vector<std::int64_t>{*codigo});
  } catch (const core::ValidationError& e) {
    // Raised again through `recusar` so that this refusal also moves the focus to the company
    // field.
    recusar(e.what());
  }
  return *codigo;
}

void TConsulta::Gerar(const Caminho& caminho) {
  if (caminho.size() < 2) return;  // a root runs nothing
  const std::string& no = caminho.back();
  // The node check and the period check come before anything is recorded or run.
  app::ConferirNoDaArvore(kForm, no);
  if (no == kCestaBasica) ValidarCestaBasica();
  if (caminho.front() == arvore::kExportarExcel) {
    const int i = freportuser.indice(arvore::CodigoReportUser(no));
    if (i < 0) throw core::ValidationError("Relatório do usuário " + no + " inexistente.");
    ExportarPlanilha(freportuser[static_cast<std::size_t>(i)]);
    return;
  }
  // The import item is recorded once and runs nothing; any other node goes
  // through the three steps, each acting only on its own nodes, and is
  // recorded by the function step and again by the report step.
  if (ExecutarFuncao(caminho)) return;
  ExportarCSV(caminho);
  GerarRelatorio(caminho);
}

// True means Gerar must stop, which happens for the import item alone. A function returns false
// even after it has run or been declined, and the remaining steps then pass it over by its root.
bool TConsulta::ExecutarFuncao(const Caminho& caminho) {
  const std::string& no = caminho.back();
  if (caminho.size() == 3 && caminho.front() == arvore::RaizImportacao()) {
    app::TControllerMain::LogSiteAction(kForm, pai(caminho) + "/" + no);
    return true;
  }
  app::TControllerMain::LogSiteAction(kForm, no);
  if (caminho.size() != 3 || caminho.front() != arvore::RaizFuncao()) return false;
  const funcoes::Funcao* f = funcoes::Procurar(caminho[1], no);
  const funcoes::Rotina* r = funcoes::rotina(caminho[1], no);
  if (!f || !r) return false;
  core::Interaction& pessoa = persistence::session().interaction();
  // `exige` is a set of bits, so one function may need both an administrator and a single company.
  // Both are checked before the confirmation, so nobody confirms something that is then refused.
  if ((f->exige & funcoes::Administrador) && !app::EhAdministrador(sessao().usuario))
    throw core::ValidationError("Somente o administrador pode executar \"" + no + "\".");
  if (f->exige & funcoes::UmaEmpresa) ValidarEmpresaUnica();
  if (!pessoa.confirm("Confirma executar \"" + no + "\"?")) return false;
  // The routine receives this object and an empty message means there is nothing to tell the
  // person.
  const std::string mensagem = (*r)(*this);
  if (!mensagem.empty()) pessoa.inform(mensagem);
  return false;
}

// The result says whether the node was an export, not whether data was written; only the closing
// message depends on ExportarDataset.
bool TConsulta::ExportarCSV(const Caminho& caminho) {
  if (caminho.size() != 3 || caminho.front() != arvore::RaizExportacao()) return false;
  const std::string& no = caminho.back();
  const std::int32_t codigo = no == "RPA Contábil" ? 105 : no == "RPA Pessoa Jurídica" ? 106 : 0;
  if (codigo == 0) return false;
  if (TModelReport::ExportarDataset(codigo, Where("WhereCTe")))
    persistence::session().interaction().inform("Exportação concluída.");
  return true;
}

void TConsulta::imprimirCodigo(std::int32_t codigo, const std::string& where) { TfrmPrint::print(codigo, where); }

void TConsulta::GerarRelatorio(const Caminho& caminho) {
  const std::string& no = caminho.back();
  // Recorded before the root is tested, so nodes that print nothing here are logged too.
  app::TControllerMain::LogSiteAction(kForm, no);
  if (caminho.front() != arvore::RaizRelatorio()) return;
  const std::int32_t codigo = arvore::CodigoDoNo(no);
  const std::optional<filtros::Execucao> ex = filtros::ExecucaoDoCodigo(codigo);
  if (!ex) return;
  switch (ex->chamada) {
    case filtros::Chamada::Codigo: {
      // Built first because it may throw, in which case the session's break field keeps its value.
      // That field must be set before printing and includes its quotes: a break column "cliente"
      // gives 'nmcliente'.
      const std::string where = Where(ex->where);
      if (std::string_view(ex->where) == "WhereOrdServQuebra")
        sessao().qreportvfieldquebra = "'nm" + criterios::ColunaQuebra(estado.quebra) + "'";
      imprimirCodigo(codigo, where);
      return;
    }
    case filtros::Chamada::Param: {
      TParamReport p;
      p.inicializar();
      p.cdreport = codigo;
      p.sqlwhere = Where(ex->where);
      // An empty where2 or where3 means the report has no such criterion, and the parameter keeps
      // what inicializar gave it.
      if (*ex->where2) p.sqlwhere2 = Where(ex->where2);
      if (*ex->where3) p.sqlwhere3 = Where(ex->where3);
      if (ex->periodo != filtros::PeriodoParam::Nenhum) {
        const Periodo per = estado.periodo(ex->periodo == filtros::PeriodoParam::Geral ? "data" : "dtemissao");
        // An open end of the period is passed as a default Date, since the dates are not mandatory
        // for this kind of call.
        p.dti = per.inicio.value_or(core::Date());
        p.dtf = per.fim.value_or(core::Date());
      }
      TfrmPrint::print(p);
      return;
    }
    case filtros::Chamada::PorTexto: {
      // Here both issue dates are mandatory and are checked before the criteria are built, start
      // date first.
      const Periodo per = estado.periodo("dtemissao");
      if (!per.inicio) {
        if (focar) focar("edtdtemissaoi");
        throw core::ValidationError("Data emissão inicial deve ser preenchida.", "edtdtemissaoi");
      }
      if (!per.fim) {
        if (focar) focar("edtdtemissaof");
        // The system's own wording, without the accent of the start date's message.
        throw core::ValidationError("Data emissao final deve ser preenchida.", "edtdtemissaof");
      }
      imprimirCodigo(codigo, Where(ex->where));
      return;
    }
  }
}

}  // namespace orvane::reports
