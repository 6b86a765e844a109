/*
 * Searches the accounts payable and prepares what follows a selection, settling and printing. The
 * constructor declares lookups, periods and ranges with the alias of the table that owns the
 * column, and Criterios asks for them by name, so SelectBase has to keep the aliases A and E. The
 * two Conferir methods check the selected rows and throw at the first one that fails, returning
 * nothing when all pass. Impressoes touches no data: it turns the selection into pairs of a number
 * and a WHERE text.
 */
#include "ui/search/controller/localizar_autpagto.h"

#include <tuple>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

// One shared instance, built on the first call and kept until the program ends; it is returned by
// reference, so a change made by one caller is seen by the others.
AcoesAutpagto& acoesAutpagto() {
  static AcoesAutpagto a;
  return a;
}

TLocalizarAutpagto::TLocalizarAutpagto(platform::db::Connection& connection)
    : TLocalizarBase(connection, "autpagto", "A") {
  DeclararLookup("tpcobranca", {}, {}, "A");
  DeclararLookup("tpag", {}, {}, "A");
  // The entry type belongs to the entry, not to the account payable, hence the alias E.
  DeclararLookup("tpentrada", {}, {}, "E");
  DeclararLookup("stautpagto", {}, {}, "A");
  for (const char* d : {"dtentrada", "dtemissao", "dtvencimento", "dtprorrogacao", "dtbaixa"}) DeclararPeriodo(d, {}, "A");
  DeclararFaixaValor("vlautpagto", {}, "A");
  for (const char* c : {"alpis", "vlbasepis", "vlpis", "alcofins", "vlbasecofins", "vlcofins"})
    DeclararFaixaValor(c, {}, "A");
}

bool TLocalizarAutpagto::TemF100(std::int64_t cdempresa) {
  return persistence::TGetSQL::getInt("select count(*) from empresaf100 where cdempresa=:e", {{"e", cdempresa}}) > 0;
}

void TLocalizarAutpagto::ConferirEmpresaDaSessao(const std::vector<Linha>& linhas) {
  const std::int64_t sessao = persistence::session().cdempresa();
  // A row whose company is 0 passes unchecked. With session company 1 and rows of companies 1, 0
  // and 3, the third row throws, and the message names its document and company 3.
  for (const Linha& l : linhas)
    if (l.cdempresa != 0 && l.cdempresa != sessao)
      throw core::ValidationError("Não é possível baixar contas a pagar de outra empresa (" + l.nuautpagto +
                                  ", empresa " + core::formatInt(l.cdempresa) + ").\rEntre na empresa " +
                                  core::formatInt(l.cdempresa) + " para isso.");
}

std::string TLocalizarAutpagto::SelectBase() const {
  // The joins are left joins, so an account without entry, supplier or cost centre is still
  // listed. condpagto and tpentrada are reached through the entry, so they have to follow it and
  // are null when there is none. The coalesce calls let a supplier with only a CPF or only a CNPJ
  // show that number, since joining text with a null gives null in standard SQL.
  return "SELECT A.CDEMPRESA,A.cdautpagto,E.NUENTRADA,a.nuautpagto,A.DTEMISSAO,A.DTENTRADA,A.DTVENCIMENTO,a.dtbaixa,A.dtprorrogacao,"
         "a.cdfornecedor,F.NMFORNECEDOR,coalesce(F.NUCPF,'')||coalesce(F.NUCNPJ,'') NUCNPJCPF,A.VLAUTPAGTO,A.VLSALDO,"
         "A.CDTPCOBRANCA,A.VLBAIXA,A.VLJUROS,A.VLMULTA,A.VLDESCONTO,A.VLRECEBIDO,A.NUSTPIS,A.NUSTCOFINS,A.VLBASEPIS,"
         "A.VLBASECOFINS,A.ALPIS,A.ALCOFINS,A.VLPIS,A.VLCOFINS,s.nucor,N.NMCONTA,N.NUCOR NUCORCONTA,S.NMSTAUTPAGTO,"
         "A.CDSTAUTPAGTO,A.CDENTRADA,A.DSHISTORICO,a.cdplconta,a.prmoradiaria,C.NUNIVEL||' - '|| C.NMCNTCUSTO NMCNTCUSTO,"
         "PLCONTA.NUNIVEL||' - '|| PLCONTA.NMPLCONTA NMPLCONTA,u.nmusuario,a.tsaprovacao,a.dsobservacao,"
         "TPCOBRANCA.NMTPCOBRANCA,TPAG.NMTPAG,condpagto.nmcondpagto,T.NMTPENTRADA FROM AUTPAGTO a LEFT JOIN ENTRADA e ON "
         "E.CDENTRADA=A.CDENTRADA AND A.CDEMPRESA=E.CDEMPRESA left join condpagto on condpagto.cdempresa=e.cdempresa and "
         "condpagto.cdcondpagto=e.cdcondpagto LEFT JOIN TPCOBRANCA ON TPCOBRANCA.CDEMPRESA=A.CDEMPRESA AND "
         "TPCOBRANCA.CDTPCOBRANCA=A.CDTPCOBRANCA LEFT JOIN TPAG ON TPAG.CDTPAG=A.CDTPAG left join usuario u on "
         "u.cdusuario=a.cdusuarioaprovacao LEFT JOIN TPENTRADA t ON T.CDTPENTRADA=E.CDTPENTRADA AND "
         "T.CDEMPRESA=E.CDEMPRESA LEFT JOIN FORNECEDOR f ON F.CDFORNECEDOR=A.CDFORNECEDOR AND F.CDEMPRESA=A.CDEMPRESA "
         "LEFT JOIN CNTCUSTO c ON C.CDCNTCUSTO=A.CDCNTCUSTO AND C.CDEMPRESA=A.CDEMPRESA LEFT JOIN PLCONTA ON "
         "PLCONTA.CDPLCONTA=A.CDPLCONTA AND PLCONTA.CDEMPRESA=A.CDEMPRESA LEFT JOIN CONTA N ON N.CDEMPRESA=A.CDEMPRESA "
         "AND N.CDCONTA=A.CDCONTA LEFT JOIN STAUTPAGTO s ON S.CDSTAUTPAGTO=A.CDSTAUTPAGTO ";
}

std::string TLocalizarAutpagto::OrderBy() const { return "order by a.dtemissao desc"; }

void TLocalizarAutpagto::Criterios(std::string& w) const {
  // The two options add up with "and" instead of replacing each other: with both set, (1, 4) and
  // (2, 4) leave only status 4. The leading "and" relies on a "where" already in the text.
  if (textos.saldoAberto) w += " and A.cdstautpagto in (1, 4) ";
  if (textos.quitadoParcial) w += " and A.cdstautpagto in (2, 4) ";
  AdicionarFiltroCodigo(textos.cdfornecedor, "A", "cdfornecedor", w, 0);
  for (const char* c : {"cdtpcobranca", "cdtpag", "cdtpentrada", "cdstautpagto"}) AdicionarCriterio(c, w);
  AdicionarFiltroLike(textos.dshistorico, "A", "dshistorico", w, 0, true);
  AdicionarFiltroLike(textos.dsobservacao, "A", "dsobservacao", w, 0, true);
  AdicionarFiltroLike(textos.nuautpagto, "A", "nuautpagto", w, 0, true);
  // A condition on E also drops the accounts that have no entry, because their E columns are null
  // after the left join.
  AdicionarFiltroCodigo(textos.nuentrada, "E", "nuentrada", w, 0);
  AdicionarFiltroCodigo(textos.cdcondpagto, "E", "cdcondpagto", w, 0);
  for (const char* c : {"dtentrada", "dtemissao", "dtvencimento", "dtprorrogacao", "dtbaixa", "vlautpagto", "alpis",
                        "vlbasepis", "vlpis", "alcofins", "vlbasecofins", "vlcofins"})
    AdicionarCriterio(c, w);
  AdicionarFiltroTextoIgualSimples(core::trimBlanks(textos.nustpis), "A", "nustpis", w, 0);
  AdicionarFiltroTextoIgualSimples(core::trimBlanks(textos.nustcofins), "A", "nustcofins", w, 0);
  // The person types a level, but the account row stores a code, so the level is first looked up
  // in its own table and the condition is then written on A.cdcntcusto or A.cdplconta.
  for (auto [nivel, tabela, coluna] : {std::tuple{textos.nucntcusto, "cntcusto", "cdcntcusto"},
                                       std::tuple{textos.nuplconta, "plconta", "cdplconta"}}) {
    const std::string n = core::trimBlanks(nivel);
    // A blank level is skipped before the lookup, so no code is searched for an unfilled
    // criterion.
    if (n.empty()) continue;
    AdicionarFiltroValor(core::Value(persistence::XRegistro::StrToCode(tabela, n, "nunivel")), "A", coluna, w, 0, false);
  }
}

// Statuses 1 and 4 may be settled, the same pair the open-balance option filters by. A single row
// with another status refuses the whole selection.
void TLocalizarAutpagto::ConferirBaixa(const std::vector<Linha>& linhas) {
  for (const Linha& l : linhas)
    if (l.cdstautpagto != 1 && l.cdstautpagto != 4)
      throw core::ValidationError("Não é possível baixar.\rSelecione somente documentos abertos ou parciais.");
}

std::vector<std::pair<std::int32_t, std::string>> TLocalizarAutpagto::Impressoes(Impressao tipo,
                                                                                 const std::vector<Linha>& linhas,
                                                                                 std::int64_t cdempresa) {
  std::vector<std::pair<std::int32_t, std::string>> out;
  // Without this return an empty selection would give "in()", which is not valid SQL.
  if (linhas.empty()) return out;
  const std::string empresa = core::formatInt(cdempresa);
  if (tipo == Impressao::Matricial) {
    // This kind gives one pair per document, in selection order, and its condition uses the alias
    // a; the others below name the table in full, so the texts are not interchangeable.
    for (const Linha& l : linhas)
      out.emplace_back(567, "where a.cdautpagto=" + core::formatInt(l.cdautpagto) + " and a.cdempresa=" + empresa);
    return out;
  }
  std::vector<std::string> codigos;
  for (const Linha& l : linhas) codigos.push_back(core::formatInt(l.cdautpagto));
  // The other kinds cover the whole selection with one pair: documents 10 and 11 of company 3 as
  // Recibo give 542 and "where autpagto.cdautpagto in(10,11) and autpagto.cdempresa=3". The
  // company is part of the condition because the document code is matched together with it
  // throughout this search.
  out.emplace_back(tipo == Impressao::Recibo ? 542 : 500,
                   "where autpagto.cdautpagto in(" + core::join(codigos, ",") + ") and autpagto.cdempresa=" + empresa);
  return out;
}

}  // namespace orvane::ui
