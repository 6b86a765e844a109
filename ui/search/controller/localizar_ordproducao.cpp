#include "ui/search/controller/localizar_ordproducao.h"

#include <utility>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace {
const char* const kA = "ordproducao";
}

TLocalizarOrdProducao::TLocalizarOrdProducao(platform::db::Connection& connection)
    : TLocalizarBase(connection, "ordproducao", "ordproducao") {
  TRegistro::SetQueryLocalizar(query(), true);
  DeclararPeriodo("dtemissao");
  DeclararPeriodo("dtprventrega");
  DeclararPeriodo("dtentrega");
  DeclararPeriodo("dtmatprima");
  DeclararFaixaValor("qtitem");
  DeclararLookup("tpgradevalor");
  DeclararLookup("stordproducao");
  DeclararLookup("tpordproducao");
  DeclararLookup("tpequipamento");
}

TLocalizarOrdProducao::~TLocalizarOrdProducao() = default;

std::string TLocalizarOrdProducao::SelectBase() const {
  return "SELECT ordproducao.cdempresa,ordproducao.cdordproducao,tpordproducao.nmtpordproducao,ordproducao.DTEMISSAO,"
         "ordproducao.dtentrega,ordproducao.DTPRVENTREGA,ordproducao.dtterminoprevista,ordproducao.qtitem,"
         "ordproducao.qtproducao,ordproducao.qtfaturado,ordproducao.qtpeca,ordproducao.qtpecaproducao,"
         "ORDPRODUCAO.DSFORMULA,TPGRADEVALOR.NMTPGRADEVALOR,stordproducao.nmstordproducao,Cliente.nmcliente,"
         "itorcamento.cdorcamento,ordproducao.QTHORAORCADA,ordproducao.QTDURACAO,Stordproducao.NUCOR,pedido.nupedido,"
         "ordproducao.dsdesenho,ordproducao.DTMATPRIMA,itpedido.vltotal vlitpedido,itpedido.nucotacao,"
         "ordproducao.cddigitado,produto.nmproduto,itpedido.nuitem "
         "FROM ordproducao "
         "left join tpordproducao on tpordproducao.cdempresa=ordproducao.cdempresa and "
         "tpordproducao.cdtpordproducao=ordproducao.cdtpordproducao "
         "left join tpgradevalor on tpgradevalor.cdempresa=ordproducao.cdempresa and "
         "tpgradevalor.cdtpgradevalor=ordproducao.cdtpgradevalor "
         "left join produto on produto.cdempresa=ordproducao.cdempresa and produto.cdproduto=ordproducao.cdproduto "
         "left join itpedido on itpedido.cdempresa=ordproducao.cdempresa and itpedido.cditpedido=ORDPRODUCAO.cditpedido "
         "left join itorcamento on itorcamento.cdempresa=itpedido.cdempresa and "
         "itorcamento.cditorcamento=itpedido.cditorcamento "
         "left join pedido on pedido.cdempresa=itpedido.cdempresa and pedido.cdpedido=itpedido.cdpedido "
         "left join CLIENTE on CLIENTE.cdempresa=pedido.cdempresa and CLIENTE.CDCLIENTE=pedido.CDCLIENTE "
         "left join STordproducao on STordproducao.CDSTordproducao=ordproducao.CDSTordproducao ";
}

std::string TLocalizarOrdProducao::OrderBy() const { return " order by ordproducao.cdordproducao desc"; }

void TLocalizarOrdProducao::Criterios(std::string& w) const {
  for (const char* p : {"dtemissao", "dtprventrega", "dtentrega", "dtmatprima", "qtitem", "cdtpgradevalor",
                        "cdstordproducao", "cdtpordproducao"})
    AdicionarCriterio(p, w);
  AdicionarFiltroCodigo(core::trimBlanks(textos.cdproduto), kA, "cdproduto", w, 0);
  AdicionarCriterio("cdtpequipamento", w);
  AdicionarFiltroCodigo(core::trimBlanks(textos.cdcliente), "pedido", "cdcliente", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(textos.cdorcamento), "itorcamento", "cdorcamento", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(textos.nupedido), "pedido", "nupedido", w, 0);
  AdicionarFiltroLike(textos.dsformula, kA, "dsformula", w, 0, true);
  AdicionarFiltroLike(textos.dsdesenho, kA, "dsdesenho", w, 0, true);
  AdicionarFiltroLike(textos.dstag, kA, "dstag", w, 0, true);
  AdicionarFiltroLike(textos.nucotacao, "itpedido", "nucotacao", w, 0, true);
  AdicionarFiltroLike(textos.nuitem, "itpedido", "nuitem", w, 0, true);
}

namespace {
AcoesOrdProducao& acoes() {
  static AcoesOrdProducao a;
  return a;
}
}  // namespace

const AcoesOrdProducao& acoesOrdProducao() { return acoes(); }
void instalarAcoesOrdProducao(AcoesOrdProducao a) { acoes() = std::move(a); }

bool TLocalizarOrdProducao::TiposDePedido() { return AlgumTipo("bopedido"); }

bool TLocalizarOrdProducao::AlgumTipo(const std::string& flag) {
  if (!persistence::hasSession()) return false;
  platform::db::Query q(persistence::session().confire());
  q.setSql("select first 1 1 from tpordproducao where cdempresa = :e and " + core::checkSqlIdentifier(flag) + " = 'S'");
  q.setParam("e", persistence::session().cdempresa());
  q.open();
  return !q.eof();
}

}  // namespace orvane::ui
