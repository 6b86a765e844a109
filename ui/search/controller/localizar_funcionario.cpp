/*
 * Serves two independent employee searches from one object. The simple list has its own query,
 * simples_, whose statement is complete with its company condition; it is opened, narrowed by
 * name, filtered by status and refreshed here. The criteria search instead supplies SelectBase and
 * Criterios, fed by the textos fields and by the criteria declared in the constructor. Both start
 * from the same employee table but share no statement, so a column added to one does not appear in
 * the other.
 */
#include "ui/search/controller/localizar_funcionario.h"

#include "session/rotina/validadocumento.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

namespace {

// Read from the session at each call, so a statement built after the session's company changes
// uses the new company.
std::string empresaLocalizarFuncionario() { return std::to_string(persistence::session().cdempresa()); }

}  // namespace

// simples_ is a second query on the same connection, so opening or closing the simple list does
// not disturb the query used for the criteria search.
TLocalizarFuncionario::TLocalizarFuncionario(db::Connection& connection)
    : TLocalizarBase(connection, "funcionario", "f"), simples_(std::make_unique<db::Query>(connection)) {
  TRegistro::SetQueryLocalizar(*simples_, true);
  for (const char* t : {"funcao", "setor", "turno", "escolaridade", "municipio", "uf", "stfuncionario",
                        "localtrabalho", "cntcusto"})
    DeclararLookup(t);
  for (const char* c : {"vlsalario", "vlsalariohora", "prcomissao"}) DeclararFaixaValor(c);
  for (const char* c : {"dtadmissao", "dtdemissao", "dtnascimento"}) DeclararPeriodo(c);
}

// unique_ptr needs the full Query type wherever the destructor is generated; defining it here
// keeps that need out of the files that include the header.
TLocalizarFuncionario::~TLocalizarFuncionario() = default;

// The text ends inside a where clause, so further conditions can be appended with a plain " and".
// The cdstfuncionario column has to stay in the select because FiltrarStatus filters on it, and
// nmfuncionario because PosicionarSimples looks it up.
std::string TLocalizarFuncionario::BaseSimples() {
  return "SELECT CDFUNCIONARIO,NMFUNCIONARIO,NMFUNCAO,DTDEMISSAO,F.cdstfuncionario,nmstfuncionario,s.nucor,"
         "NMLOCALTRABALHO FROM FUNCIONARIO f LEFT JOIN FUNCAO fu ON FU.CDFUNCAO=F.CDFUNCAO and "
         "f.cdempresa=fu.cdempresa left join stfuncionario s on s.cdstfuncionario=f.cdstfuncionario LEFT JOIN "
         "LOCALTRABALHO l ON L.CDLOCALTRABALHO=F.CDLOCALTRABALHO and f.cdempresa=l.cdempresa WHERE f.cdempresa=" +
         empresaLocalizarFuncionario();
}

std::string TLocalizarFuncionario::ConsultaSimples(const std::string& nome) {
  if (nome.empty()) return BaseSimples();
  // The name only ever reaches the statement inside its quoted literal.
  std::string q = core::quoteSql(nome);
  // quoteSql returns the text with its surrounding quotes, which are cut off here so that the
  // percent signs can go inside the literal. D'Avila becomes 'D''Avila', then D''Avila, and ends
  // up as like '%D''Avila%'.
  q = q.substr(1, q.size() - 2);
  return BaseSimples() + " and nmfuncionario like '%" + q + "%'";
}

// The joins are all left joins, so an employee without a department, shift or cost centre still
// appears, with nulls in those columns. Status, state and municipality are joined by code alone,
// the other tables by company and code.
std::string TLocalizarFuncionario::SelectBase() const {
  return "SELECT f.CDFUNCIONARIO,f.NMFUNCIONARIO,f.DSENDERECO,f.DSNUMERO,f.DSCOMPLEMENTO,f.NMBAIRRO,m.NMMUNICIPIO,"
         "f.DTADMISSAO,f.DTNASCIMENTO,f.DTDEMISSAO,u.SGUF,f.NUCPF,f.NUTITULOELEITOR,f.nucarteiratrabalho,f.NUIDENTID,"
         "f.NUINSS,f.NUCRACHA,S.NUCOR,F.NUFONE1,F.NUFONE2,F.NUFONE3,f.nmmae,f.nmpai,f.nmconjuge,f.email,f.NUCEP,"
         "f.cdsexo,F.VLSALARIO,F.VLSALARIOHORA,F.PRCOMISSAO,f.cdestcivil,FUNCAO.NMFUNCAO,"
         "LOCALTRABALHO.NMLOCALTRABALHO,CNTCUSTO.NMCNTCUSTO,ESCOLARIDADE.NMESCOLARIDADE,turno.nmturno,"
         "setor.nmsetor,s.NMSTFUNCIONARIO FROM FUNCIONARIO f LEFT JOIN STFUNCIONARIO s ON "
         "S.CDSTFUNCIONARIO=F.CDSTFUNCIONARIO LEFT JOIN FUNCAO ON FUNCAO.CDEMPRESA=F.CDEMPRESA AND "
         "FUNCAO.CDFUNCAO=F.CDFUNCAO LEFT JOIN CNTCUSTO ON CNTCUSTO.CDEMPRESA=F.CDEMPRESA AND "
         "CNTCUSTO.CDCNTCUSTO=F.CDCNTCUSTO LEFT JOIN LOCALTRABALHO ON LOCALTRABALHO.CDEMPRESA=F.CDEMPRESA AND "
         "LOCALTRABALHO.CDLOCALTRABALHO=F.CDLOCALTRABALHO LEFT JOIN ESCOLARIDADE ON "
         "ESCOLARIDADE.CDEMPRESA=F.CDEMPRESA AND ESCOLARIDADE.CDESCOLARIDADE=F.CDESCOLARIDADE left join turno on "
         "turno.cdempresa=f.cdempresa and turno.cdturno=f.cdturno left join setor on setor.cdempresa=f.cdempresa "
         "and setor.cdsetor=f.cdsetor LEFT JOIN UF u ON U.CDUF=F.CDUF LEFT JOIN MUNICIPIO m ON "
         "M.CDMUNICIPIO=F.CDMUNICIPIO ";
}

void TLocalizarFuncionario::Criterios(std::string& w) const {
  const Textos& c = textos;
  const std::string a = "F";
  // The last argument decides whether the text may stand anywhere in the column. The name takes it
  // from the user's choice, while the other text filters here pass true.
  AdicionarFiltroLike(c.nmfuncionario, a, "nmfuncionario", w, 0, c.nmfuncionarioContem);
  // The pairs point into textos instead of copying the strings, which is fine because they are
  // used only within this call. A new free-text criterion needs a field in Textos and a pair here.
  const std::pair<const std::string*, const char*> textosLivres[] = {
      {&c.dsendereco, "dsendereco"},   {&c.nmmae, "nmmae"},       {&c.nmpai, "nmpai"},
      {&c.email, "email"},             {&c.nmconjuge, "nmconjuge"}, {&c.dsnumero, "dsnumero"},
      {&c.dscomplemento, "dscomplemento"}, {&c.nmbairro, "nmbairro"}, {&c.nutituloeleitor, "nutituloeleitor"},
      {&c.nuidentid, "nuidentid"},     {&c.nucarteiratrabalho, "nucarteiratrabalho"}, {&c.nuinss, "nuinss"},
      {&c.nucracha, "nucracha"}};
  for (auto [valor, coluna] : textosLivres) AdicionarFiltroLike(*valor, a, coluna, w, 0, true);
  AdicionarFiltroTelefone(c.fone, a, "nufone1\nnufone2\nnufone3", w, 0);
  // The field holds masked text, so one left blank may still contain the mask's punctuation;
  // CPFVazio catches that case, which empty() alone would miss.
  if (!c.cpf.empty() && !app::TCheckDocument::CPFVazio(c.cpf)) AdicionarFiltroLike(c.cpf, a, "nucpf", w, 0, true);
  // The columns are compared with the first letter of the choice's text, so "Masculino" filters by
  // "M". New choices must keep distinct first letters.
  if (!c.sexo.empty()) AdicionarFiltroLike(c.sexo.substr(0, 1), a, "cdsexo", w, 0, true);
  if (!c.estcivil.empty()) AdicionarFiltroLike(c.estcivil.substr(0, 1), a, "cdestcivil", w, 0, true);
  for (const char* n : {"cdfuncao", "cdsetor", "cdturno", "cdescolaridade", "cdmunicipio", "cduf", "cdstfuncionario",
                        "cdlocaltrabalho", "cdcntcusto", "vlsalario", "vlsalariohora", "prcomissao", "dtadmissao",
                        "dtdemissao", "dtnascimento"})
    AdicionarCriterio(n, w);
  // A start of 10 with an end of 0 means just employee 10, as between 10 and 10; 10 and 20 give
  // the whole range. Without a positive start the end is ignored.
  if (c.cdfuncionarioi > 0)
    w += "and f.cdfuncionario between " + std::to_string(c.cdfuncionarioi) + " and " +
         std::to_string(c.cdfuncionariof == 0 ? c.cdfuncionarioi : c.cdfuncionariof) + " ";
}

void TLocalizarFuncionario::AbrirSimples() {
  simples_->close();
  simples_->setSql(BaseSimples());
  simples_->open();
}

void TLocalizarFuncionario::ConsultarSimples(const std::string& nome) {
  simples_->close();
  simples_->setSql(ConsultaSimples(nome));
  simples_->open();
}

// The search covers the rows already in the list, so it needs an open list and runs no new
// statement.
bool TLocalizarFuncionario::PosicionarSimples(const std::string& nome) {
  if (nome.empty() || !simples_->active() || simples_->isEmpty()) return false;
  // The first name in the list's order (its second field) that begins with the text.
  return simples_->locate("nmfuncionario", core::Value(nome), {.caseInsensitive = true, .partialKey = true});
}

// Changes the filter and leaves the statement alone, so the status choice combines with a name
// already applied by ConsultarSimples.
void TLocalizarFuncionario::FiltrarStatus(int escolha) {
  if (escolha == 0)
    simples_->setFilter("cdstfuncionario=1");
  else if (escolha == 1)
    simples_->setFilter("cdstfuncionario=3");
  else
    simples_->setFilter("");
  simples_->setFiltered(escolha == 0 || escolha == 1);
}

void TLocalizarFuncionario::AtualizarSimples() {
  if (!simples_->active()) {
    AbrirSimples();
    return;
  }
  // The statement is copied before closing, so a list narrowed by name is refreshed with the same
  // name instead of falling back to the full list. A list that was not open has no statement worth
  // keeping and gets the base one.
  const std::string sql = simples_->sql();
  simples_->close();
  simples_->setSql(sql);
  simples_->open();
}

}  // namespace orvane::ui
