/*
 * Derives the statements of a name search from the table name alone, by the rule "cd" or "nm" plus
 * table, with exceptions for a few tables. The constructor settles the columns; MontarSQLBusca and
 * MontarSQLDigitado then share selectDaLista for columns and joins and condicoes for the
 * conditions, so the typed list differs from the first one by a single LIKE. A SELECT given by the
 * caller replaces both statements unchanged.
 */
#include "ui/search/controller/localizar.h"

#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"

namespace orvane::ui {

TLocalizarGenerico::TLocalizarGenerico(const std::string& tabela, const std::string& tblchamada, int acdnatureza,
                                       std::string sql)
    : ftblchamada(core::lowerAscii(tblchamada)), fnatureza(acdnatureza), fsql(std::move(sql)) {
  // Must run first: it stores the checked, lower-case table name that ftbl and the nmexibe lookup
  // take below.
  DefinirCamposBusca(tabela);
  ftbl = fsearch.tabela;
  fexibe = persistence::session().tabelas().nmexibe(ftbl);
}

void TLocalizarGenerico::DefinirCamposBusca(const std::string& tabela) {
  const std::string t = core::lowerAscii(core::checkSqlIdentifier(tabela));
  fsearch.tabela = t;
  fsearch.cdfield = "cd" + t;
  fsearch.nmfield = fsearch.nmorderby = "nm" + t;
  // For these tables nunivel is both the code shown and the sort column, while the name keeps the
  // rule: plconta lists nunivel and nmplconta, ordered by nunivel.
  if (t == "cntcusto" || t == "plconta" || t == "grupo") fsearch.cdfield = fsearch.nmorderby = "nunivel";
  if (t == "stdocumento") fsearch.cdfield = fsearch.nmorderby = "nustdocumento";
}

std::string TLocalizarGenerico::MontarWhereBusca() const {
  // An empty result also tells condicoes that no "where" has been opened yet. The calling
  // document's flag is added only behind the company condition, so a table without that condition
  // is not limited by document either.
  if (ftbl == "empresa" || !persistence::session().tabelas().boempresa(ftbl)) return {};
  std::string w = " where " + ftbl + ".cdempresa=" + core::formatInt(persistence::session().cdempresa());
  if (ftblchamada == "entrada" || ftblchamada == "saida") w += " and BO" + ftblchamada + "='S' ";
  return w;
}

std::string TLocalizarGenerico::condicoes() const {
  std::string w = MontarWhereBusca();
  if (fnatureza != 0) w += std::string(w.empty() ? " where " : " and ") + "cdnatureza=" + core::formatInt(fnatureza) + " ";
  return w;
}

std::string TLocalizarGenerico::selectDaLista() const {
  std::string s = "SELECT " + ftbl + "." + fsearch.cdfield + "," + ftbl + "." + fsearch.nmfield + " ";
  if (ftbl == "itcontcliente") s += ",nmcliente ";
  if (ftbl == "municipio") s += ",sguf ";
  s += "FROM " + ftbl + " ";
  if (ftbl == "municipio") s += "inner join uf on uf.cduf=municipio.cduf ";
  if (ftbl == "itcontcliente")
    s += "inner join cliente on cliente.cdcliente=itcontcliente.cdcliente and "
         "cliente.cdempresa=itcontcliente.cdempresa ";
  return s;
}

std::string TLocalizarGenerico::MontarSQLBusca() const {
  if (!fsql.empty()) return fsql;
  return selectDaLista() + condicoes() + " ORDER BY " + ftbl + "." + fsearch.nmorderby;
}

std::string TLocalizarGenerico::MontarSQLDigitado(const std::string& digitado, bool qualquerParte) const {
  if (!fsql.empty()) return fsql;
  const std::string w = condicoes();
  // With "d'o" typed for municipio the condition is municipio.nmmunicipio like 'd''o%'; the
  // doubled quote keeps the text inside its literal, and a typed "%" still works as a wildcard.
  return selectDaLista() + w + (w.empty() ? " WHERE " : " and ") + ftbl + "." + fsearch.nmfield + " like '" +
         (qualquerParte ? "%" : "") + core::replaceAll(digitado, "'", "''") + "%' order by " + ftbl + "." +
         fsearch.nmorderby;
}

std::string TLocalizarGenerico::campoExtra() const {
  if (ftbl == "itcontcliente") return "nmcliente";
  if (ftbl == "municipio") return "sguf";
  return {};
}

std::string TLocalizarGenerico::captionExtra() const {
  if (ftbl == "itcontcliente") return "Cliente";
  if (ftbl == "municipio") return "UF";
  return {};
}

int TLocalizarGenerico::larguraExtra() const { return ftbl == "municipio" ? 70 : 0; }

}  // namespace orvane::ui
