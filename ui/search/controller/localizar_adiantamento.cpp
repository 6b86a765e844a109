/*
 * Serves the customer and the supplier advance searches with one model, choosing between them by
 * the table name. The constructor declares lookups, periods and ranges under names built from that
 * table, and Criterios later asks for them by matching names, so the two lists must change
 * together. SelectBase and OrderBy hold one fixed text per twin, because their joins and column
 * names differ.
 */
#include "ui/search/controller/localizar_adiantamento.h"

#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarAdiantamento::TLocalizarAdiantamento(platform::db::Connection& connection, std::string tabela)
    : TLocalizarBase(connection, tabela, tabela) {
  const std::string t = this->tabela();
  // Criterios refers to a lookup by its code column: "st" + t declared here is "cdst" + t there,
  // for example stadntcliente and cdstadntcliente.
  DeclararLookup("st" + t);
  DeclararLookup("tp" + t);
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtentrada");
  DeclararFaixaValor("vl" + t);
  DeclararFaixaValor("vlutilizado");
  DeclararFaixaValor("vlsaldo");
  DeclararFaixaValor("qtitem");
}

std::string TLocalizarAdiantamento::SelectBase() const {
  // The FROM uses the table's full name because the constructor passes that name as the alias too;
  // a short alias here would break the conditions Criterios qualifies with alias(). The status is
  // joined on its code alone, while the party and type joins also match cdempresa.
  if (cliente())
    return "SELECT ADNTCLIENTE.CDADNTCLIENTE,ADNTCLIENTE.CDCLIENTE,CLIENTE.NMCLIENTE,STADNTCLIENTE.NMSTADNTCLIENTE,"
           "ADNTCLIENTE.DSHISTORICO,ADNTCLIENTE.VLADNTCLIENTE,ADNTCLIENTE.VLUTILIZADO,ADNTCLIENTE.VLSALDO,"
           "adntcliente.qtitem,tpadntcliente.nmtpadntcliente,ADNTCLIENTE.DTEMISSAO,ADNTCLIENTE.DTENTRADA FROM "
           "ADNTCLIENTE INNER JOIN CLIENTE ON CLIENTE.CDCLIENTE=ADNTCLIENTE.CDCLIENTE and "
           "CLIENTE.cdempresa=ADNTCLIENTE.cdempresa LEFT JOIN STADNTCLIENTE ON "
           "STADNTCLIENTE.CDSTADNTCLIENTE=ADNTCLIENTE.CDSTADNTCLIENTE LEFT JOIN tpadntcliente ON "
           "tpadntcliente.CDtpadntcliente=ADNTCLIENTE.CDtpadntcliente and "
           "ADNTCLIENTE.cdempresa=tpadntcliente.cdempresa ";
  // The columns are not in the same order as in the customer text: the history and the balance
  // stand elsewhere, so a reader of both lists has to go by field name, not by position.
  return "SELECT ADNTFornecedor.CDADNTFornecedor,ADNTFornecedor.CDFornecedor,Fornecedor.NMFornecedor,"
         "STADNTFORNECEDOR.NMSTADNTFORNECEDOR,ADNTFornecedor.VLADNTFornecedor,ADNTFornecedor.DSHISTORICO,"
         "ADNTFornecedor.VLUTILIZADO,ADNTFornecedor.qtitem,tpADNTFornecedor.nmtpadntfornecedor,ADNTFornecedor.VLSALDO,"
         "ADNTFornecedor.DTEMISSAO,ADNTFornecedor.DTENTRADA FROM ADNTFornecedor LEFT JOIN STADNTFORNECEDOR ON "
         "STADNTFORNECEDOR.CDSTADNTFORNECEDOR=ADNTFornecedor.CDSTADNTFORNECEDOR LEFT JOIN tpADNTFORNECEDOR ON "
         "tpADNTFORNECEDOR.CDtpADNTFORNECEDOR=ADNTFornecedor.CDtpADNTFORNECEDOR and "
         "tpadntfornecedor.cdempresa=adntfornecedor.cdempresa INNER JOIN Fornecedor ON "
         "Fornecedor.CDFornecedor=ADNTFornecedor.CDFornecedor and Fornecedor.cdempresa=ADNTFornecedor.cdempresa ";
}

std::string TLocalizarAdiantamento::OrderBy() const {
  return cliente() ? " order by ADNTCLIENTE.cdadntcliente desc" : " order by ADNTFornecedor.cdadntfornecedor desc";
}

void TLocalizarAdiantamento::Criterios(std::string& w) const {
  const std::string a = alias();
  const std::string t = tabela();
  // The mark 0 means the text already holds its "where", so a filled criterion is joined with
  // "and".
  AdicionarFiltroCodigo(textos.cdpessoa, a, "cd" + pessoa(), w, 0);
  AdicionarCriterio("cdst" + t, w);
  AdicionarCriterio("cdtp" + t, w);
  AdicionarFiltroLike(textos.dshistorico, a, "dshistorico", w, 0, true);
  // Each name has to equal one declared in the constructor; the value column is the only one here
  // that varies with the table, vladntcliente or vladntfornecedor.
  for (const std::string& n : {std::string("dtemissao"), std::string("dtentrada"), "vl" + t, std::string("vlutilizado"),
                               std::string("vlsaldo"), std::string("qtitem")})
    AdicionarCriterio(n, w);
}

}  // namespace orvane::ui
