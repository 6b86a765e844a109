/*
 * Builds the SQL of the production-request search: the constructor declares the lookups and
 * periods, SelectBase gives the query and Criterios adds the conditions. The item table is joined
 * only so that a product condition can name its column, and the grouping folds the joined rows
 * back to one per request. The WHERE text has to replace the :criterio marker, which stands before
 * the group by; text added at the end would break the statement.
 */
#include "ui/search/controller/localizar_requisicaoproducao.h"

#include "core/text.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

TLocalizarRequisicaoProducao::TLocalizarRequisicaoProducao(platform::db::Connection& connection)
    : TLocalizarBase(connection, "requisicaoproducao", "RequisicaoProducao") {
  // Criterios asks for these four by column name, as cdtprequisicaoproducao for
  // tprequisicaoproducao, so a criterion declared here also needs its line there.
  DeclararLookup("tprequisicaoproducao");
  DeclararLookup("strequisicaoproducao");
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtprventrega");
}

// The group by repeats the selected columns one for one, so a column added to one list must go
// into the other. A request with three items leaves the joins as three equal rows and the grouping
// as one.
std::string TLocalizarRequisicaoProducao::SelectBase() const {
  // The request statuses are the same for every company (their table has no
  // company column), so they are joined by code alone.
  return "SELECT RequisicaoProducao.CDEMPRESA,RequisicaoProducao.CDRequisicaoProducao,RequisicaoProducao.dtemissao,"
         "RequisicaoProducao.dtprventrega,RequisicaoProducao.qtitem,RequisicaoProducao.qtproducao,"
         "stRequisicaoProducao.nmstRequisicaoProducao,strequisicaoproducao.nucor,"
         "tpRequisicaoProducao.nmtpRequisicaoProducao,solicitante.nmfuncionario nmfuncionariosolicitante,"
         "funcionario.nmfuncionario FROM RequisicaoProducao left join stRequisicaoProducao on "
         "stRequisicaoProducao.cdstRequisicaoProducao=RequisicaoProducao.cdstRequisicaoProducao left join "
         "tpRequisicaoProducao on tpRequisicaoProducao.cdtpRequisicaoProducao=RequisicaoProducao.cdtpRequisicaoProducao "
         "and RequisicaoProducao.cdempresa=tpRequisicaoProducao.cdempresa left join funcionario on "
         "funcionario.cdfuncionario=RequisicaoProducao.cdfuncionario and "
         "RequisicaoProducao.cdempresa=funcionario.cdempresa left join funcionario solicitante on "
         "solicitante.cdfuncionario=RequisicaoProducao.cdfuncionariosolicitante and "
         "RequisicaoProducao.cdempresa=solicitante.cdempresa left join itRequisicaoProducao on "
         "itRequisicaoProducao.cdRequisicaoProducao=RequisicaoProducao.cdRequisicaoProducao and "
         "RequisicaoProducao.cdempresa=itRequisicaoProducao.cdempresa :criterio group by "
         "RequisicaoProducao.CDEMPRESA,RequisicaoProducao.CDRequisicaoProducao,RequisicaoProducao.dtemissao,"
         "RequisicaoProducao.dtprventrega,RequisicaoProducao.qtitem,RequisicaoProducao.qtproducao,"
         "stRequisicaoProducao.nmstRequisicaoProducao,strequisicaoproducao.nucor,"
         "tpRequisicaoProducao.nmtpRequisicaoProducao,solicitante.nmfuncionario,funcionario.nmfuncionario";
}

void TLocalizarRequisicaoProducao::Criterios(std::string& w) const {
  AdicionarCriterio("cdtprequisicaoproducao", w);
  AdicionarCriterio("cdstrequisicaoproducao", w);
  // This condition reads the joined item table, while the two person codes below are columns of
  // the request itself.
  AdicionarFiltroCodigo(core::trimBlanks(cdproduto), "itrequisicaoproducao", "cdproduto", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionario), "requisicaoproducao", "cdfuncionario", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionariosolicitante), "requisicaoproducao", "cdfuncionariosolicitante",
                        w, 0);
  AdicionarCriterio("dtemissao", w);
  AdicionarCriterio("dtprventrega", w);
}

}  // namespace orvane::ui
