/*
 * Searches requisitions, lists the items behind the same criteria, and collects chosen items.
 * LocalizarItens must have opened the item query before AdicionarRequisicao or AdicionarItemAtual
 * can copy rows from it into escolhidos_. The item rows carry no issue date, so emissaoDe takes it
 * from the list's current row. CodigosEscolhidos then hands out the codes collected so far.
 */
#include "ui/search/controller/localizar_requisicao.h"

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace db = platform::db;

// Apart from dtemissao, the collected fields bear the names of columns in ConsultaItens; a renamed
// column there has to be renamed here too. The last two arguments name the item's key and its
// requisition's key.
TLocalizarRequisicao::TLocalizarRequisicao(db::Connection& connection)
    : TLocalizarBase(connection, "requisicao", "requisicao"),
      itens_(std::make_unique<db::Query>(connection)),
      escolhidos_({db::FieldDef::of("cdrequisicao", db::FieldType::Integer), db::FieldDef::text("cddigitado", 60),
                   db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                   db::FieldDef::of("cditrequisicao", db::FieldType::Integer),
                   db::FieldDef::of("dtemissao", db::FieldType::Date)},
                  "cditrequisicao", "cdrequisicao") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararLookup("tprequisicao");
  DeclararLookup("strequisicao");
  DeclararLookup("cntcusto");
  DeclararLookup("tpaplicacao");
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtprevista");
  // Header and item both have a dtprevista, so the item's period gets its own key, and both can be
  // filled in one search.
  DeclararPeriodo("dtprevista", "dtprevistaitem", "itrequisicao");
}

TLocalizarRequisicao::~TLocalizarRequisicao() = default;

std::string TLocalizarRequisicao::SelectBase() const {
  // Items of 10 (4 served) and 5 (5 served) give nuitem 2, qtitem 15, qtatendida 9 and qtaberta 6.
  // Counting the item's code rather than rows yields 0 for a requisition without items. Conditions
  // on itrequisicao act before the grouping: if only the first item matches, the row shows 1, 10,
  // 4 and 6.
  return "SELECT requisicao.CDrequisicao,requisicao.dtemissao,requisicao.dtprevista,cntcusto.nunivel,cntcusto.nmcntcusto,"
         "strequisicao.nmstrequisicao,tprequisicao.nmtprequisicao,tpaplicacao.nmtpaplicacao,funcionario.nmfuncionario,"
         "count(itrequisicao.cditrequisicao) nuitem,sum(itrequisicao.qtitem) qtitem,sum(itrequisicao.qtatendida) "
         "qtatendida,sum(itrequisicao.qtitem - itrequisicao.qtatendida) qtaberta FROM requisicao left join cntcusto on "
         "cntcusto.cdcntcusto=requisicao.cdcntcusto and requisicao.cdempresa=cntcusto.cdempresa left join strequisicao "
         "on strequisicao.cdstrequisicao=requisicao.cdstrequisicao left join tpaplicacao on "
         "tpaplicacao.cdtpaplicacao=requisicao.cdtpaplicacao and requisicao.cdempresa=tpaplicacao.cdempresa left join "
         "tprequisicao on tprequisicao.cdtprequisicao=requisicao.cdtprequisicao and "
         "requisicao.cdempresa=tprequisicao.cdempresa left join funcionario on "
         "funcionario.cdfuncionario=requisicao.cdfuncionario and requisicao.cdempresa=funcionario.cdempresa left join "
         "itrequisicao on itrequisicao.cdrequisicao=requisicao.cdrequisicao and "
         "requisicao.cdempresa=itrequisicao.cdempresa :criterio group by requisicao.CDrequisicao,requisicao.dtemissao,"
         "requisicao.dtprevista,cntcusto.nunivel,cntcusto.nmcntcusto,strequisicao.nmstrequisicao,"
         "tprequisicao.nmtprequisicao,tpaplicacao.nmtpaplicacao,funcionario.nmfuncionario";
}

void TLocalizarRequisicao::Criterios(std::string& where) const {
  const std::string cd = core::trimBlanks(cdrequisicao);
  if (!cd.empty()) {
    std::string c;
    AdicionarFiltroCodigo(cd, "requisicao", "cdrequisicao", c, 0);
    where += c + " ";
  }
  for (const char* l : {"cdtprequisicao", "cdstrequisicao", "cdcntcusto", "cdtpaplicacao"}) AdicionarCriterio(l, where);
  // The conditions may name only requisicao and itrequisicao, because ConsultaItens uses the same
  // WHERE text and joins neither the cost centre nor the status table.
  AdicionarFiltroCodigo(core::trimBlanks(cdproduto), "itrequisicao", "cdproduto", where, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdfuncionario), "requisicao", "cdfuncionario", where, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdordproducao), "itrequisicao", "cdordproducao", where, 0);
  for (const char* p : {"dtemissao", "dtprevista", "dtprevistaitem"}) AdicionarCriterio(p, where);
}

std::string TLocalizarRequisicao::ConsultaItens() const {
  // The inner join on produto removes requisitions without items, despite the left join before it.
  // Since the item's code is in the group by, two items are never merged into one row.
  return "select requisicao.cdrequisicao,requisicao.cdempresa,itrequisicao.cddigitado,itrequisicao.cditrequisicao,"
         "produto.nmproduto,itrequisicao.qtatendida,itrequisicao.qtitem from requisicao left JOIN itrequisicao ON "
         "itrequisicao.cdrequisicao=requisicao.cdrequisicao and itrequisicao.cdempresa=requisicao.cdempresa inner join "
         "produto on itrequisicao.cdproduto=produto.cdproduto and produto.cdempresa=itrequisicao.cdempresa " +
         MontarCriterio() +
         " group by requisicao.cdrequisicao,requisicao.cdempresa,itrequisicao.cddigitado,itrequisicao.cditrequisicao,"
         "produto.nmproduto,itrequisicao.qtatendida,itrequisicao.qtitem";
}

void TLocalizarRequisicao::LocalizarItens() {
  // The criteria are read at this moment; a later change shows in the items only after another
  // call.
  itens_->close();
  itens_->setSql(ConsultaItens());
  itens_->open();
}

core::Value TLocalizarRequisicao::emissaoDe(std::int64_t cdrequisicao) {
  db::Query& q = query();
  // Looks at the list's current row only and does not search the others. With the list on 120, an
  // item of 118 gets a null date.
  if (q.active() && !q.isEmpty() && q.field("cdrequisicao").asInt64() == cdrequisicao)
    return q.field("dtemissao").value();
  return core::Null{};
}

bool TLocalizarRequisicao::AdicionarRequisicao(std::int64_t cdrequisicao) {
  if (!itens_->active()) return false;
  escolhidos_.AdicionarDoMestre(*itens_, cdrequisicao, emissaoDe(cdrequisicao));
  // True says only that the item query was open, not that a row was added.
  return true;
}

bool TLocalizarRequisicao::AdicionarItemAtual() {
  // The emptiness test comes first because the next line reads a field of the current row.
  if (!itens_->active() || itens_->isEmpty()) return false;
  escolhidos_.Adicionar(*itens_, emissaoDe(itens_->field("cdrequisicao").asInt64()));
  return true;
}

void TLocalizarRequisicao::LimparEscolhidos() { escolhidos_.Limpar(); }

std::vector<std::int64_t> TLocalizarRequisicao::CodigosEscolhidos() { return escolhidos_.Codigos(); }

}  // namespace orvane::ui
