#include "production/orders/model/ordproducao.h"

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "production/orders/orm/ordproducao.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/detalhes.h"

namespace orvane::production {

using persistence::SqlCommand;
using persistence::TCmdSQLList;
using persistence::TGerar;

namespace {

SqlCommand exclusaoDasLinhas(const char* tabela, std::int32_t cdordproducao) {
  const std::string sql = std::string("delete from ") + tabela + " where cdempresa=:cdempresa and cdordproducao=:ordem";
  const std::int64_t empresa = persistence::session().cdempresa();
  return SqlCommand{std::string("delete from ") + tabela + " where cdempresa=" + std::to_string(empresa) +
                        " and cdordproducao=" + std::to_string(cdordproducao),
                    sql,
                    {{"cdempresa", empresa}, {"ordem", std::int64_t{cdordproducao}}}};
}

}  // namespace

void TModelOrdProducao::GerarRecursoProduto(TOrdProducao& ordem, std::int32_t cdproduto) {
  stock::TitprodutorecursoList recursos;
  if (!recursos.Ler(cdproduto, "cdproduto")) return;
  for (const auto& p : recursos) {
    if (p->boativado != "S") continue;
    TItOrdProducaoRecurso* r = ordem.ItOrdProducaoRecurso.New();
    r->cditordproducaorecurso = TGerar::GerarCodigo("itordproducaorecurso");
    r->cdordproducao = ordem.cdordproducao;
    r->cdtpequipamento = p->cdtpequipamento;
    r->cdtpduracao = p->cdtpduracao;
    r->qtpreparacao = p->qtpreparacao * ordem.qtitem;
    r->qtoperacao = p->qtoperacao * ordem.qtitem;
    r->dsobservacao = p->dsobservacao;
    r->nusequencia = p->nusequencia;
    r->cdtpduracaoliberacao = p->cdtpduracaoliberacao;
    r->cdstitordproducaorecurso = p->nusequencia == 1 ? 2 : 1;
  }
  ordem.qthoraorcada = ordem.ItOrdProducaoRecurso.getQthoraorcada();
}

bool TModelOrdProducao::GerarMaterialProduto(TOrdProducao& ordem, std::int32_t cdproduto) {
  stock::TitprodutomaterialList materiais;
  if (!materiais.Ler(cdproduto, "cdproduto")) return false;
  for (const auto& p : materiais) {
    TItOrdProducaoMaterial* m = ordem.ItOrdProducaoMaterial.New();
    m->cditordproducaomaterial = TGerar::GerarCodigo("itordproducaomaterial");
    m->cdordproducao = ordem.cdordproducao;
    m->cdproduto = p->cdprodutomaterial;
    m->cddigitado = p->cddigitado;
    m->cdtpequipamento = p->cdtpequipamento;
    m->qtitem = p->qtitem * ordem.qtitem;
    m->qtitem2 = p->qtitem2 * ordem.qtitem;
    m->qtpeca = p->qtpeca * ordem.qtitem;
    m->vlunitario = stock::TModelProduto::VlUltimaCompra(p->cdprodutomaterial);
    m->vltotal = m->vlunitario.times(m->qtitem);
  }
  return true;
}

void TModelOrdProducao::GerarCustodoProduto(TOrdProducao& ordem, std::int32_t cdproduto) {
  stock::TitprodutocustoList custos;
  custos.Ler(cdproduto, "cdproduto");
  for (const auto& p : custos) {
    TItOrdproducaoCusto* c = ordem.ItOrdProducaoCusto.New();
    c->cditordproducaocusto = TGerar::GerarCodigo("itordproducaocusto");
    c->cdordproducao = ordem.cdordproducao;
    c->cdproduto = p->cdprodutocusto;
    c->cddigitado = p->cddigitado;
    c->qtitem = p->qtitem * ordem.qtitem;
    c->nusequencia = 1;
  }
  ordem.nudiascusto = ordem.ItOrdProducaoCusto.qtdiasMaximo();
}

void TModelOrdProducao::RecriarOPMetodoProcessoProduto(TOrdProducao& ordem) {
  TCmdSQLList script;
  script.Adicionar(exclusaoDasLinhas("itordproducaocusto", ordem.cdordproducao));
  script.Adicionar(exclusaoDasLinhas("itordproducaomaterial", ordem.cdordproducao));
  script.Adicionar(exclusaoDasLinhas("itordproducaorecurso", ordem.cdordproducao));
  ordem.ItOrdProducaoCusto.Clear();
  ordem.ItOrdProducaoMaterial.Clear();
  ordem.ItOrdProducaoRecurso.Clear();
  GerarRecursoProduto(ordem, ordem.cdproduto);
  GerarMaterialProduto(ordem, ordem.cdproduto);
  GerarCustodoProduto(ordem, ordem.cdproduto);

  const core::DateTime agora = persistence::session().serverTimestamp();
  for (auto& r : ordem.ItOrdProducaoRecurso) script.Adicionar(persistence::ComandoInsercao(*r, agora));
  for (auto& m : ordem.ItOrdProducaoMaterial) script.Adicionar(persistence::ComandoInsercao(*m, agora));
  for (auto& c : ordem.ItOrdProducaoCusto) script.Adicionar(persistence::ComandoInsercao(*c, agora));
  std::string texto = ordem.Update(true, agora);
  script.Adicionar(SqlCommand{std::move(texto), ordem.SQLUpdate(), ordem.AllParams()});
  script.ExecutaScript(false, true);
}

std::vector<std::int32_t> TModelOrdProducao::OrdensAbertasDoProduto(std::int32_t cdproduto) {
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr,
                             "select cdordproducao from ordproducao where cdempresa=:cdempresa and cdproduto=:cdproduto "
                             "and cdstordproducao=1 and cdtpordproducao=1 order by cdordproducao");
  st.setAll({{"cdempresa", persistence::session().cdempresa()}, {"cdproduto", std::int64_t{cdproduto}}});
  st.execute();
  std::vector<std::int32_t> codigos;
  while (st.fetch()) codigos.push_back(static_cast<std::int32_t>(st.asInt64(0)));
  tr.commit();
  return codigos;
}

void TModelOrdProducao::RegistrarMudancaStatus(platform::db::Transaction& tr, const TOrdProducao& ordem) {
  THstordproducao h;
  h.cdempresa = ordem.cdempresa != 0 ? ordem.cdempresa : persistence::session().cdempresa();
  h.cdhstordproducao = TGerar::GerarCodigo(tr, "hstordproducao");
  h.cdordproducao = ordem.cdordproducao;
  h.cdstordproducao = ordem.cdstordproducao;
  h.tsinclusao = std::get<core::DateTime>(tr.scalar("select current_timestamp from rdb$database"));
  h.tsalteracao = h.tsinclusao;
  h.Insert(true);
  tr.execute(h.SQLInsert(), h.AllParams());
}

}  // namespace orvane::production
