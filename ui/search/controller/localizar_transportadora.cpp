/*
 * Runs the carrier search in its two forms, and the voucher search. The full carrier search and
 * the vouchers only supply a SELECT and conditions to the base class. The quick name list instead
 * has its own query and builds its statement in steps: MontarConsultaSimples gives the frame,
 * ConsultaSimples puts the condition in, and Padrao shapes the typed name. LocalizarSimples then
 * binds the pattern as a parameter, while SqlSimples writes it into the text.
 */
#include "ui/search/controller/localizar_transportadora.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace {

// Read from the session at each call, so a statement carries the company that was current when its
// text was built.
std::string empresa() { return std::to_string(persistence::session().cdempresa()); }

}  // namespace

// ---- carrier

TLocalizarTransportadora::TLocalizarTransportadora(platform::db::Connection& connection)
    : TLocalizarBase(connection, "transportadora", "transportadora"),
      simples_(std::make_unique<TListaParalela>(connection)) {
  for (const char* t : {"sttransportadora", "municipio", "uf"}) DeclararLookup(t);
  TRegistro::SetQueryLocalizar(*simples_, true);
}

TLocalizarTransportadora::~TLocalizarTransportadora() = default;

// The left joins keep carriers that have no status, municipality or state. The status is matched
// by company as well as by code, whereas municipalities and states are matched by code alone.
std::string TLocalizarTransportadora::SelectBase() const {
  return "SELECT CDTRANSPORTADORA,NMTRANSPORTADORA,RZSOCIAL,DSENDERECO,DSNUMERO,NMBAIRRO,NMMUNICIPIO,SGUF,NUCEP,"
         "TPPESSOA,sttransportadora.nmsttransportadora,sttransportadora.nucor,NUCXPOSTAL FROM TRANSPORTADORA "
         "LEFT JOIN MUNICIPIO M ON M.CDMUNICIPIO=TRANSPORTADORA.CDMUNICIPIO left join sttransportadora on "
         "sttransportadora.cdsttransportadora=transportadora.cdsttransportadora and "
         "sttransportadora.cdempresa=transportadora.cdempresa LEFT JOIN UF ON UF.CDUF=TRANSPORTADORA.cduf ";
}

// Lookups are declared by table word but added by their code column: "municipio" in the
// constructor becomes "cdmunicipio" here. A name that was not declared there has no criterion
// behind it.
void TLocalizarTransportadora::Criterios(std::string& w) const {
  const std::string a = alias();
  AdicionarFiltroLike(textos.nmtransportadora, a, "nmtransportadora", w, 0, true);
  AdicionarFiltroLike(textos.rzsocial, a, "rzsocial", w, 0, true);
  AdicionarFiltroLike(textos.dsendereco, a, "dsendereco", w, 0, true);
  AdicionarFiltroLike(textos.nmbairro, a, "nmbairro", w, 0, true);
  // The three phone columns travel as one argument, separated by line breaks.
  AdicionarFiltroTelefone(textos.fone, a, "nufone1\nnufone2\nnufone3", w, 0);
  for (const char* n : {"cdsttransportadora", "cdmunicipio", "cduf"}) AdicionarCriterio(n, w);
  AdicionarFiltroPessoa(textos.tppessoa, textos.documento, a, w, 0);
}

// Each document number is coalesced before the concatenation because joining text with a null
// gives null in SQL. A carrier with only a NUCNPJ of '123' therefore shows '123', and one with
// neither number shows an empty text.
std::string TLocalizarTransportadora::MontarConsultaSimples() {
  return "SELECT CDTRANSPORTADORA,NMTRANSPORTADORA,RZSOCIAL,coalesce(NUCPF,'')||coalesce(NUCNPJ,'') NUCNPJCPF,"
         "sttransportadora.nucor,NUFONE1 FROM TRANSPORTADORA left join sttransportadora on "
         "sttransportadora.cdsttransportadora=transportadora.cdsttransportadora and "
         "sttransportadora.cdempresa=transportadora.cdempresa %s ORDER BY NMTRANSPORTADORA";
}

std::string TLocalizarTransportadora::ConsultaSimples(const std::string& coluna) {
  // The column is one of two fixed names; the name itself is a parameter.
  const std::string c = coluna == "rzsocial" ? "rzsocial" : "nmtransportadora";
  // Any column name other than "rzsocial" falls back to nmtransportadora, so no caller text
  // reaches the statement through this name.
  const std::string where =
      "where transportadora.cdempresa=" + empresa() + " and transportadora." + c + " like :padrao";
  std::string sql = MontarConsultaSimples();
  // The frame must keep its "%s": without it find returns npos and replace throws
  // std::out_of_range.
  return sql.replace(sql.find("%s"), 2, where);
}

// For "AB" the result is "%AB%" with contem and "AB%" without. An empty name with contem gives
// "%%", which is not empty and so does query, matching every carrier whose column is not null.
std::string TLocalizarTransportadora::Padrao(const std::string& nome, bool contem) {
  if (contem) return "%" + nome + "%";
  return nome.empty() ? std::string() : nome + "%";
}

std::string TLocalizarTransportadora::SqlSimples(const std::string& coluna, const std::string& nome, bool contem) {
  const std::string padrao = Padrao(nome, contem);
  if (padrao.empty()) return {};
  std::string sql = ConsultaSimples(coluna);
  // The 7 is the length of ":padrao". The replacement happens once and the result is not scanned
  // again, so a typed name that itself contains ":padrao" stays as typed.
  return sql.replace(sql.find(":padrao"), 7, core::quoteSql(padrao));
}

bool TLocalizarTransportadora::LocalizarSimples(const std::string& coluna, const std::string& nome, bool contem) {
  const std::string padrao = Padrao(nome, contem);
  // Leaving before the close is what keeps the old rows on the list when there is nothing to
  // query.
  if (padrao.empty()) return false;
  simples_->close();
  simples_->setSql(ConsultaSimples(coluna));
  simples_->setParam("padrao", padrao);
  // Counted before the open, so a statement that fails is counted as well.
  ++consultas_;
  simples_->open();
  return true;
}

// The statement and pattern of the last query stay in place, including the company written into
// the text; a change of company only shows after a new LocalizarSimples. A closed list stays
// closed and nothing is counted.
void TLocalizarTransportadora::AtualizarSimples() {
  if (!simples_->active()) return;
  simples_->close();
  ++consultas_;
  simples_->open();
}

// ---- carrier voucher

TLocalizarTransportadoraVale::TLocalizarTransportadoraVale(platform::db::Connection& connection)
    : TLocalizarBase(connection, "transportadoravale", "transportadoravale") {
  DeclararLookup("tptransportadoravale");
  DeclararLookup("sttransportadoravale");
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtbaixa");
  DeclararFaixaValor("vlvalor");
}

TLocalizarTransportadoraVale::~TLocalizarTransportadoraVale() = default;

std::string TLocalizarTransportadoraVale::SelectBase() const {
  // The voucher's history is its `nmtransportadoravale`, shown as DSHISTORICO.
  return "SELECT transportadoravale.CDtransportadoravale,transportadoravale.DTEMISSAO,transportadoravale.DTBAIXA,"
         "transportadoravale.CDTRANSPORTADORA,tptransportadoravale.nmtptransportadoravale,"
         "transportadoravale.nmtransportadoravale DSHISTORICO,transportadoravale.VLSALDO,transportadoravale.VLBAIXA,"
         "transportadoravale.VLvalor,transportadora.NMtransportadora,STtransportadoravale.NUCOR,"
         "STtransportadoravale.NMSTtransportadoravale FROM transportadoravale LEFT JOIN transportadora ON "
         "transportadora.CDtransportadora=transportadoravale.CDtransportadora and "
         "transportadoravale.CDEMPRESA=transportadora.CDEMPRESA LEFT JOIN STtransportadoravale ON "
         "STtransportadoravale.CDSTtransportadoravale=transportadoravale.CDSTtransportadoravale LEFT JOIN "
         "tptransportadoravale ON tptransportadoravale.CDtptransportadoravale=transportadoravale.CDtptransportadoravale "
         "and transportadoravale.cdempresa=tptransportadoravale.cdempresa ";
}

void TLocalizarTransportadoraVale::Criterios(std::string& w) const {
  const std::string a = alias();
  // The condition names the real column, since a SELECT alias such as DSHISTORICO cannot be used
  // in a WHERE clause.
  AdicionarFiltroLike(textos.dshistorico, a, "nmtransportadoravale", w, 0, true);
  AdicionarFiltroCodigo(textos.cdtransportadora, a, "cdtransportadora", w, 0);
  for (const char* n : {"cdtptransportadoravale", "cdsttransportadoravale", "dtemissao", "dtbaixa", "vlvalor"})
    AdicionarCriterio(n, w);
}

}  // namespace orvane::ui
