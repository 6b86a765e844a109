#include "ui/dialogs/controller/selecionar_entrada.h"

#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui {

using persistence::TGetSQL;

namespace {

std::string empresa() { return core::formatInt(persistence::session().cdempresa()); }

}  // namespace

std::int64_t TfrmSelecionarEntrada::PorNumero(const std::string& tabela, const std::string& colunaNumero,
                                              const std::string& colunaCodigo, const std::string& numero,
                                              const std::string& condicao, const std::string& caption,
                                              const std::string& lista, const std::string& visao) {
  const std::string where = " where " + colunaNumero + "=" + numero + " and cdempresa=" + empresa() + condicao;
  const std::int64_t n = TGetSQL::getInt("select count(*) from " + tabela + where);
  if (n == 0) return 0;
  if (n == 1) return TGetSQL::getInt("select " + colunaCodigo + " from " + tabela + where);
  std::optional<std::int64_t> escolhido = pesquisas().EscolherDocumento(caption, lista, visao, colunaCodigo);
  return escolhido ? *escolhido : -1;
}

std::int64_t TfrmSelecionarEntrada::GetCdAutpagto(const std::string& anuautpagto) {
  const std::string nu = core::quoteSql(anuautpagto);
  return PorNumero("autpagto", "nuautpagto", "cdautpagto", nu, "", "Selecionar Contas a Pagar",
                   "select a.nuautpagto, a.dtemissao, a.cdfornecedor, f.nmfornecedor, a.vlautpagto, s.nmstautpagto, "
                   "s.nucor, a.cdautpagto from autpagto a "
                   "left join fornecedor f on f.cdfornecedor=a.cdfornecedor and f.cdempresa=a.cdempresa "
                   "left join stautpagto s on s.cdstautpagto=a.cdstautpagto "
                   "where a.cdempresa=" + empresa() + " and a.nuautpagto=" + nu + " order by a.dtemissao desc",
                   "autpagto");
}

std::int64_t TfrmSelecionarEntrada::GetcdDuplicata(const std::string& anuduplicata, bool aboativar) {
  const std::string nu = core::quoteSql(anuduplicata);
  const std::string ativas = aboativar ? " and cdstduplicata in (1,4) " : "";
  return PorNumero("duplicata", "nuduplicata", "cdduplicata", nu, ativas, "Selecionar Contas a Receber",
                   "select d.nuduplicata, d.dtemissao, d.cdcliente, c.nmcliente, d.vlduplicata, s.nmstduplicata, "
                   "s.nucor, d.cdempresa, d.cdduplicata from duplicata d "
                   "left join cliente c on c.cdcliente=d.cdcliente and c.cdempresa=d.cdempresa "
                   "left join stduplicata s on s.cdstduplicata=d.cdstduplicata "
                   "where d.cdempresa=" + empresa() + " and d.nuduplicata=" + nu +
                       (aboativar ? " and d.cdstduplicata in (1,4)" : "") + " order by d.dtemissao desc",
                   "duplicata");
}

std::int64_t TfrmSelecionarEntrada::GetCdCte(std::int64_t anucte) {
  const std::string nu = core::formatInt(anucte);
  return PorNumero("cte", "nucte", "cdcte", nu, "", "Selecionar CTE",
                   "select t.nucte, t.dtemissao, t.cdremetente, r.nmcliente nmremetente, t.cddestinatario, "
                   "d.nmcliente nmdestinatario, t.vlreceber, t.cdcte from cte t "
                   "left join cliente r on r.cdcliente=t.cdremetente and r.cdempresa=t.cdempresa "
                   "left join cliente d on d.cdcliente=t.cddestinatario and d.cdempresa=t.cdempresa "
                   "where t.cdempresa=" + empresa() + " and t.nucte=" + nu + " order by t.dtemissao desc",
                   "cte");
}

std::int64_t TfrmSelecionarEntrada::GetCdEntrada(std::int64_t anuentrada) {
  const std::string nu = core::formatInt(anuentrada);
  return PorNumero("entrada", "nuentrada", "cdentrada", nu, "", "Selecionar Compra",
                   "select e.nuentrada, e.dtemissao, e.dtsaida, t.nmtpentrada, e.vltotal, e.cdcfop, f.nmfornecedor, "
                   "c.nmcliente, e.cdentrada from entrada e "
                   "left join tpentrada t on t.cdtpentrada=e.cdtpentrada and t.cdempresa=e.cdempresa "
                   "left join fornecedor f on f.cdfornecedor=e.cdfornecedor and f.cdempresa=e.cdempresa "
                   "left join cliente c on c.cdcliente=e.cdcliente and c.cdempresa=e.cdempresa "
                   "where e.cdempresa=" + empresa() + " and e.nuentrada=" + nu + " order by e.dtemissao desc",
                   "entrada");
}

std::int64_t TfrmSelecionarEntrada::GetCdSaida(std::int64_t anusaida) {
  const std::string nu = core::formatInt(anusaida);
  return PorNumero("saida", "nusaida", "cdsaida", nu, "", "Selecionar Nota fiscal",
                   "select s.nusaida, r.nmserie, s.dtemissao, s.dtsaida, t.nmreduzido, s.vltotal, f.nmfornecedor, "
                   "c.nmcliente, s.cdsaida from saida s "
                   "left join serie r on r.cdserie=s.cdserie and r.cdempresa=s.cdempresa "
                   "left join tpsaida t on t.cdtpsaida=s.cdtpsaida and t.cdempresa=s.cdempresa "
                   "left join fornecedor f on f.cdfornecedor=s.cdfornecedor and f.cdempresa=s.cdempresa "
                   "left join cliente c on c.cdcliente=s.cdcliente and c.cdempresa=s.cdempresa "
                   "where s.cdempresa=" + empresa() + " and s.nusaida=" + nu + " order by s.dtemissao desc",
                   "saida");
}

std::int64_t TfrmSelecionarEntrada::GetCdmdfe(std::int64_t anumdfe) {
  const std::string nu = core::formatInt(anumdfe);
  return PorNumero("mdfe", "numdfe", "cdmdfe", nu, "", "Selecionar MDFE",
                   "select m.numdfe, m.dtemissao, v.nuplaca, s.nmstmdfe, t.nmtpmdfe, m.vlcarga, m.qtcarga, m.cdmdfe "
                   "from mdfe m left join veiculo v on v.cdempresa=m.cdempresa and v.cdveiculo=m.cdveiculo "
                   "left join stmdfe s on s.cdstmdfe=m.cdstmdfe "
                   "left join tpmdfe t on t.cdempresa=m.cdempresa and t.cdtpmdfe=m.cdtpmdfe "
                   "where m.cdempresa=" + empresa() + " and m.numdfe=" + nu + " order by m.dtemissao, m.numdfe desc",
                   "mdfe");
}

std::int64_t TfrmSelecionarEntrada::GetCdItOrcamento(std::int64_t acdorcamento, std::int64_t acdproduto) {
  const std::string sql =
      "select o.cdorcamento, i.cditorcamento, i.cddigitado, p.nmproduto, i.qtitem, i.qtaprovada qtatendida, "
      "i.dtprventrega, i.vlunitario, i.vltotal from orcamento o "
      "left join itorcamento i on i.cdorcamento=o.cdorcamento and i.cdempresa=o.cdempresa "
      "left join produto p on p.cdproduto=i.cdproduto and p.cdempresa=i.cdempresa "
      "where o.cdempresa=" + empresa() + " and o.cdorcamento=" + core::formatInt(acdorcamento) +
      " and i.cdproduto=" + core::formatInt(acdproduto);
  return pesquisas().EscolherDocumento("Selecionar Item do orçamento", sql, "orcamento", "cditorcamento").value_or(0);
}

std::int64_t TfrmSelecionarEntrada::GetCdItPedido(std::int64_t acdpedido, std::int64_t acdproduto) {
  const std::string where = " where cdempresa=" + empresa() + " and cdpedido=" + core::formatInt(acdpedido) +
                            " and cdproduto=" + core::formatInt(acdproduto);
  const std::int64_t n = TGetSQL::getInt("select count(*) from itpedido" + where);
  if (n == 0) return 0;
  if (n == 1) return TGetSQL::getInt("select cditpedido from itpedido" + where);
  const std::string sql =
      "select p.nupedido, i.cditpedido, i.cddigitado, r.nmproduto, i.qtitem, i.dtprventrega, i.qtatendida, "
      "i.vlunitario, i.vltotal from pedido p "
      "left join itpedido i on i.cdpedido=p.cdpedido and i.cdempresa=p.cdempresa "
      "left join produto r on r.cdproduto=i.cdproduto and r.cdempresa=i.cdempresa "
      "where p.cdempresa=" + empresa() + " and p.cdpedido=" + core::formatInt(acdpedido) +
      " and i.cdproduto=" + core::formatInt(acdproduto);
  return pesquisas().EscolherDocumento("Selecionar Item do Pedido", sql, "pedido", "cditpedido").value_or(0);
}

void TfrmSelecionarEntrada::GetListaSaida(const std::string& acaption, const std::string& asql) {
  pesquisas().MostrarDocumentos(acaption, asql, "saida");
}

}  // namespace orvane::ui
