/*
 * Builds the request list and the item list of the purchase-request search, and feeds the chosen
 * items from them. The base class holds the main query, one row per request, while the items are
 * read by a second query that LocalizarItens opens on its own. Adding to the chosen list draws on
 * both: the item rows come from the second query and the issue date from the current row of the
 * main one. So LocalizarItens has to run before anything can be added.
 */
#include "ui/search/controller/localizar_solicitacao.h"

#include "core/text.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

TLocalizarSolicitacao::TLocalizarSolicitacao(db::Connection& connection)
    : TLocalizarBase(connection, "solicitacao", "solicitacao"),
      itens_(std::make_unique<db::Query>(connection)),
      escolhidos_({db::FieldDef::of("cdsolicitacao", db::FieldType::Integer), db::FieldDef::text("cddigitado", 60),
                   db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                   db::FieldDef::of("cditsolicitacao", db::FieldType::Integer),
                   db::FieldDef::of("dtemissao", db::FieldType::Date)},
                  "cditsolicitacao", "cdsolicitacao") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("tpsolicitacao");
  DeclararLookup("stsolicitacao");
  DeclararLookup("tpaplicacao");
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtprevista");
  // The same column name exists on the request and on its items, so the item's period is declared
  // under its own name, dtprevistaitem, which Criterios uses to tell the two apart.
  DeclararPeriodo("dtprevista", "dtprevistaitem", "itsolicitacao");
}

TLocalizarSolicitacao::~TLocalizarSolicitacao() = default;

std::string TLocalizarSolicitacao::SelectBase() const {
  // The join to itsolicitacao is there only so that conditions can test item columns; none of them
  // is selected. It multiplies the rows, and the GROUP BY folds them back: a request with three
  // items still gives one row. The :criterio mark has to stay between the joins and the GROUP BY,
  // and a column added to the list must be added to the grouping too.
  return "SELECT solicitacao.CDsolicitacao,solicitacao.dtemissao,solicitacao.dtprevista,stsolicitacao.nmstsolicitacao,"
         "tpsolicitacao.nmtpsolicitacao,tpaplicacao.nmtpaplicacao,funcionario.nmfuncionario FROM solicitacao left join "
         "stsolicitacao on stsolicitacao.cdstsolicitacao=solicitacao.cdstsolicitacao and "
         "stsolicitacao.cdempresa=solicitacao.cdempresa left join tpaplicacao on "
         "tpaplicacao.cdtpaplicacao=solicitacao.cdtpaplicacao and tpaplicacao.cdempresa=solicitacao.cdempresa left "
         "join tpsolicitacao on tpsolicitacao.cdtpsolicitacao=solicitacao.cdtpsolicitacao and "
         "tpsolicitacao.cdempresa=solicitacao.cdempresa left join funcionario on "
         "funcionario.cdfuncionario=solicitacao.cdfuncionario and funcionario.cdempresa=solicitacao.cdempresa left "
         "join itsolicitacao on itsolicitacao.cdsolicitacao=solicitacao.cdsolicitacao and "
         "itsolicitacao.cdempresa=solicitacao.cdempresa :criterio group by solicitacao.CDsolicitacao,"
         "solicitacao.dtemissao,solicitacao.dtprevista,stsolicitacao.nmstsolicitacao,tpsolicitacao.nmtpsolicitacao,"
         "tpaplicacao.nmtpaplicacao,funcionario.nmfuncionario";
}

void TLocalizarSolicitacao::Criterios(std::string& w) const {
  const std::string cd = core::trimBlanks(cdsolicitacao);
  // The typed code goes into the text as a quoted literal with its quotes doubled: 12 adds "and
  // solicitacao.cdsolicitacao='12' ".
  if (!cd.empty()) w += "and solicitacao.cdsolicitacao='" + core::replaceAll(cd, "'", "''") + "' ";
  for (const char* l : {"cdtpsolicitacao", "cdstsolicitacao", "cdtpaplicacao"}) AdicionarCriterio(l, w);
  AdicionarFiltroCodigo(core::trimBlanks(cdproduto), "itsolicitacao", "cdproduto", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionario), "solicitacao", "cdfuncionario", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdordproducao), "itsolicitacao", "cdordproducao", w, 0);
  for (const char* p : {"dtemissao", "dtprevista", "dtprevistaitem"}) AdicionarCriterio(p, w);
}

std::string TLocalizarSolicitacao::ConsultaItens() const {
  // A condition on an item column also narrows the items listed, so a search by product shows only
  // that product's items and not the whole request. The inner join on produto drops requests
  // without items, which the left join before it would keep as a row of nulls.
  return "select solicitacao.cdsolicitacao,solicitacao.cdempresa,itsolicitacao.cddigitado,itsolicitacao.cditsolicitacao,"
         "produto.nmproduto,itsolicitacao.qtitem from solicitacao left join itsolicitacao on "
         "itsolicitacao.cdsolicitacao=solicitacao.cdsolicitacao and itsolicitacao.cdempresa=solicitacao.cdempresa "
         "inner join produto on produto.cdproduto=itsolicitacao.cdproduto and produto.cdempresa=itsolicitacao.cdempresa " +
         MontarCriterio() +
         " group by solicitacao.cdsolicitacao,solicitacao.cdempresa,itsolicitacao.cddigitado,"
         "itsolicitacao.cditsolicitacao,produto.nmproduto,itsolicitacao.qtitem";
}

void TLocalizarSolicitacao::LocalizarItens() {
  itens_->close();
  itens_->setSql(ConsultaItens());
  itens_->open();
}

// ConsultaItens does not select the issue date, so it is taken from the main query, and only when
// that query stands on the same request. With the current row on request 12, asking for 15 gives
// null; the cursor is not moved to look for it.
core::Value TLocalizarSolicitacao::emissaoDe(std::int64_t cd) {
  db::Query& q = query();
  if (q.active() && !q.isEmpty() && q.field("cdsolicitacao").asInt64() == cd) return q.field("dtemissao").value();
  return core::Null{};
}

// True means that the item query was open, not that rows were added.
bool TLocalizarSolicitacao::AdicionarSolicitacao(std::int64_t cd) {
  if (!itens_->active()) return false;
  escolhidos_.AdicionarDoMestre(*itens_, cd, emissaoDe(cd));
  return true;
}

bool TLocalizarSolicitacao::AdicionarItemAtual() {
  if (!itens_->active() || itens_->isEmpty()) return false;
  escolhidos_.Adicionar(*itens_, emissaoDe(itens_->field("cdsolicitacao").asInt64()));
  return true;
}

}  // namespace orvane::ui
