/*
 * Builds the production-order search: one statement whose optional columns and joins follow the
 * grupos flags, and the conditions that go with it. A condition may name just the tables the
 * statement has joined, so grupos must be the same when SelectBase and Criterios run. Alongside
 * are the process-wide set of actions on an order, filled by instalarAcoesOrdProducao and read
 * through acoesOrdProducao, and two questions about the company's production types that need an
 * open session.
 */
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
  DeclararLookup("etapa");
}

TLocalizarOrdProducao::~TLocalizarOrdProducao() = default;

std::string TLocalizarOrdProducao::SelectBase() const {
  std::string sql =
      "SELECT ordproducao.cdempresa,ordproducao.cdordproducao,tpordproducao.nmtpordproducao,ordproducao.DTEMISSAO,"
      "ordproducao.dtentrega,ordproducao.DTPRVENTREGA,ordproducao.dtterminoprevista,ordproducao.qtitem,"
      "ordproducao.qtproducao,ordproducao.qtfaturado,ordproducao.qtpeca,ordproducao.qtpecaproducao,"
      "ORDPRODUCAO.DSFORMULA,TPGRADEVALOR.NMTPGRADEVALOR,stordproducao.nmstordproducao,Cliente.nmcliente,"
      "itorcamento.cdorcamento,ordproducao.QTHORAORCADA,ordproducao.QTDURACAO,Stordproducao.NUCOR,pedido.nupedido,"
      "ordproducao.dsdesenho,ordproducao.DTMATPRIMA,itpedido.vltotal vlitpedido,itpedido.nucotacao";
  // These columns need the joins added under the same flag further down. A sales item invoiced
  // twice gives two rows, each repeating the order's quantities, so adding up the rows would count
  // them twice.
  if (grupos.notaFiscal) sql += ",tpsaida.nmtpsaida,saida.nusaida,saida.dtemissao dtemissaonf,itsaida.cdcfop";
  sql += ",ordproducao.cddigitado,produto.nmproduto,ETAPA.NMETAPA,itpedido.nuitem";
  // The sums are subselects and not joins so that they cannot multiply the rows: 3 moves and 2
  // purchases joined side by side would make 6 rows of one order. Entry moves of 4 and 6 give
  // qtentradamovto 10, and an order with no moves gives 0 through coalesce.
  if (grupos.movto)
    for (const auto& [tipo, nome] : {std::pair{"E", "qtentradamovto"}, std::pair{"S", "qtsaidamovto"}})
      sql += std::string(",coalesce((select sum(itmovto.qtitem) from itmovto inner join movto on "
                         "movto.cdempresa=itmovto.cdempresa and movto.cdmovto=itmovto.cdmovto inner join tpmovto on "
                         "tpmovto.cdempresa=movto.cdempresa and tpmovto.cdtpmovto=movto.cdtpmovto where "
                         "movto.cdempresa=ordproducao.cdempresa and movto.cdordproducao=ordproducao.cdordproducao and "
                         "tpmovto.tpmovto='") +
             tipo + "'),0) " + nome;
  if (grupos.compra)
    for (const auto& [coluna, nome] :
         {std::pair{"qtitem", "qtitementrada"}, std::pair{"vlcontabil", "vlcontabilentrada"},
          std::pair{"vlicms", "vlicmsentrada"}, std::pair{"vlipi", "vlipientrada"},
          std::pair{"vltotal", "vlprodutoentrada"}})
      sql += std::string(",coalesce((select sum(itentrada.") + coluna +
             ") from itentrada where itentrada.cdempresa=ordproducao.cdempresa and "
             "itentrada.cdordproducao=ordproducao.cdordproducao),0) " + nome;
  // Each of the three sums has its own coalesce because null plus a number is null in SQL.
  // Resources of 150, no materials and other costs of 50 give 200; a single coalesce around the
  // whole would give 0.
  if (grupos.planejado)
    sql += ",coalesce((select sum(r.vltotaloperacao+r.vltotalpreparacao) from itordproducaorecurso r where "
           "r.cdempresa=ordproducao.cdempresa and r.cdordproducao=ordproducao.cdordproducao),0)+coalesce((select "
           "sum(m.vlfinal) from itordproducaomaterial m where m.cdempresa=ordproducao.cdempresa and "
           "m.cdordproducao=ordproducao.cdordproducao),0)+coalesce((select sum(c.vltotal) from itordproducaocusto c "
           "where c.cdempresa=ordproducao.cdempresa and c.cdordproducao=ordproducao.cdordproducao),0) vlorcada";
  sql +=
      " FROM ordproducao "
      "left join tpordproducao on tpordproducao.cdempresa=ordproducao.cdempresa and "
      "tpordproducao.cdtpordproducao=ordproducao.cdtpordproducao "
      "left join tpgradevalor on tpgradevalor.cdempresa=ordproducao.cdempresa and "
      "tpgradevalor.cdtpgradevalor=ordproducao.cdtpgradevalor "
      "left join produto on produto.cdempresa=ordproducao.cdempresa and produto.cdproduto=ordproducao.cdproduto "
      "left join ETAPA on ETAPA.cdempresa=ordproducao.cdempresa and ETAPA.cdetapa=ordproducao.cdetapa "
      "left join itpedido on itpedido.cdempresa=ordproducao.cdempresa and itpedido.cditpedido=ORDPRODUCAO.cditpedido ";
  if (grupos.notaFiscal)
    sql += "left join itsaida on itsaida.cdempresa=ordproducao.cdempresa and itsaida.cditpedido=itpedido.cditpedido "
           "left join saida on saida.cdempresa=itsaida.cdempresa and saida.cdsaida=itsaida.cdsaida "
           "left join tpsaida on tpsaida.cdempresa=saida.cdempresa and tpsaida.cdtpsaida=saida.cdtpsaida ";
  // The quotation item, the sales order and, through it, the customer all hang on itpedido, so
  // these joins must come after it. They are left joins: an order not made for a sale stays in the
  // list with those columns null.
  sql += "left join itorcamento on itorcamento.cdempresa=itpedido.cdempresa and "
         "itorcamento.cditorcamento=itpedido.cditorcamento "
         "left join pedido on pedido.cdempresa=itpedido.cdempresa and pedido.cdpedido=itpedido.cdpedido "
         "left join CLIENTE on CLIENTE.cdempresa=pedido.cdempresa and CLIENTE.CDCLIENTE=pedido.CDCLIENTE "
         "left join STordproducao on STordproducao.CDSTordproducao=ordproducao.CDSTordproducao ";
  return sql;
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
  // The table saida is in the statement just while this group is on. Naming it otherwise would
  // make the SQL fail, so text left in nusaida is ignored then.
  if (grupos.notaFiscal) AdicionarFiltroLike(textos.nusaida, "saida", "nusaida", w, 0, true);
  AdicionarFiltroLike(textos.nuitem, "itpedido", "nuitem", w, 0, true);
  AdicionarCriterio("cdetapa", w);
  // A certificate is a condition on the order's certificates, so an order with
  // several is still listed once.
  if (!textos.nmordproducaocertificado.empty()) {
    // The condition is built in its own string because it belongs inside the subselect's
    // parentheses, where the alias c exists.
    std::string certificado;
    AdicionarFiltroLike(textos.nmordproducaocertificado, "c", "nmordproducaocertificado", certificado, 0, true);
    w += " and exists (select 1 from ordproducaocertificado c where c.cdempresa=ordproducao.cdempresa and "
         "c.cdordproducao=ordproducao.cdordproducao " +
         certificado + ")";
  }
}

namespace {
// Created on first use, so installing works even while other static objects are being initialized.
// An action not installed is an empty std::function, and calling it throws std::bad_function_call,
// so callers test it first.
AcoesOrdProducao& acoes() {
  static AcoesOrdProducao a;
  return a;
}
}  // namespace

const AcoesOrdProducao& acoesOrdProducao() { return acoes(); }
// Replaces the whole set: a member left empty in the new one clears the action installed before.
// References from acoesOrdProducao stay valid and see the new set.
void instalarAcoesOrdProducao(AcoesOrdProducao a) { acoes() = std::move(a); }

bool TLocalizarOrdProducao::TiposDePedido() { return AlgumTipo("bopedido"); }

bool TLocalizarOrdProducao::AlgumTipo(const std::string& flag) {
  if (!persistence::hasSession()) return false;
  platform::db::Query q(persistence::session().confire());
  // A column name cannot be a bound parameter, so flag goes through checkSqlIdentifier before it
  // joins the text, while the company is bound. The query asks for one row at most, and the
  // presence of that row is the answer.
  q.setSql("select first 1 1 from tpordproducao where cdempresa = :e and " + core::checkSqlIdentifier(flag) + " = 'S'");
  q.setParam("e", persistence::session().cdempresa());
  q.open();
  return !q.eof();
}

}  // namespace orvane::ui
