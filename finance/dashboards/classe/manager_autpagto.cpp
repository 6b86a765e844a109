#include "finance/dashboards/classe/manager_autpagto.h"

#include <cstdio>
#include <map>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"

namespace orvane::accounting::dashboards {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;

void Consulta::aplicar(db::Query& q) const {
  q.close();
  q.setSql(sql);
  for (const auto& [n, v] : params.items()) q.setParam(n, v);
}

std::string RotuloMes(int ano, int mes) {
  static const char* const kMes[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                     "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
  return std::string(kMes[(mes - 1) % 12]) + "/" + std::to_string(ano);
}

std::int32_t ChaveDia(const Date& d) {
  const core::CivilDateTime c = d.civil();
  return c.year * 10000 + c.month * 100 + c.day;
}

std::int32_t ChaveMes(const Date& d) {
  const core::CivilDateTime c = d.civil();
  return c.year * 100 + c.month;
}

namespace {

Date seguinte(const Date& d) { return Date(d.dateTime().addDays(1)); }

std::string rotuloDia(const Date& d) { return core::displayDate(d); }

bool igual(const std::string& a, const char* b) { return core::lowerAscii(a) == core::lowerAscii(b); }

// The status condition of a listing; `pedido`: the orders' single open and settled statuses.
std::string condicaoStatus(const std::string& status, const std::string& coluna, bool pedido) {
  if (igual(status, "Aberta")) return pedido ? " and " + coluna + "=1" : " and " + coluna + " in (1,4)";
  if (igual(status, "Quitada")) return pedido ? " and " + coluna + "=2" : " and " + coluna + " in (2)";
  if (pedido) return {};
  if (igual(status, "Devolvida")) return " and " + coluna + " in (3)";
  if (igual(status, "Todos")) return " and " + coluna + " in (1,2,4)";
  return {};
}

// The instalment tables lack some of the titles' date and value columns.
void recusarColuna(const std::string& tabela, const std::string& tpdata, bool saldo) {
  const std::string coluna = TGerenciador::getnmdata(tpdata);
  const char* nome = tabela == "pedidotpag" || tabela == "pedido" ? "Pedido" : "Ordem Compra";
  const bool semData = (tabela == "pedidotpag" || tabela == "pedido")
                           ? coluna != "dtprorrogacao"
                           : (tabela == "ordcompraautpagto" || tabela == "ordcompra") && coluna == "dtbaixa";
  if (semData)
    throw core::ValidationError("A data \"" + tpdata + "\" não existe nas parcelas de " + nome + ".\rEscolha outra data.");
  if (saldo && (tabela == "pedidotpag" || tabela == "pedido"))
    throw core::ValidationError("O valor \"Saldo\" não existe nas parcelas de Pedido.\rEscolha o valor \"Original\".");
}

const char* const kCamposTitulo =
    "T.DTEMISSAO, T.dtbaixa, T.PRMORADIARIA, T.PRMULTA, T.dtprorrogacao DTVENCIMENTO, T.DTPRORROGACAO, T.VLSALDO, "
    "T.VLBAIXA, T.VLMULTA, T.VLJUROS, T.vltarifa, T.dshistorico, "
    "PLCONTA.NUNIVEL||' - '||PLCONTA.NMPLCONTA NMPLCONTA, CNTCUSTO.NUNIVEL||' - '||CNTCUSTO.NMcntcusto NMCNTCUSTO, "
    "CNTCUSTOPAI.NUNIVEL||' - '||CNTCUSTOPAI.NMCNTCUSTO NMCNTCUSTOPAI, T.VLDESCONTO, T.VLDEVOLUCAO, T.VLABATIMENTO, "
    "T.VLRECEBIDO, S.NUCOR, CONTA.NUCOR NUCORCONTA, CONTA.NMCONTA, TPCOBRANCA.NMTPCOBRANCA, TPAG.NMTPAG";

std::string juncoesTitulo(const std::string& t) {
  return " left join tpcobranca on tpcobranca.cdempresa=T.cdempresa and tpcobranca.cdtpcobranca=T.cdtpcobranca"
         " left join conta on conta.cdempresa=T.cdempresa and conta.cdconta=T.cdconta"
         " left join plconta on plconta.cdempresa=T.cdempresa and plconta.cdplconta=T.cdplconta"
         " left join cntcusto on cntcusto.cdempresa=T.cdempresa and cntcusto.cdcntcusto=T.cdcntcusto"
         " left join tpag on tpag.cdtpag=T.cdtpag"
         " left join st" +
         t + " S on S.cdst" + t + "=T.cdst" + t +
         " left join cntcusto cntcustopai on cntcustopai.cdempresa=cntcusto.cdempresa and "
         "cntcustopai.cdcntcusto=cntcusto.cdcntcustopai";
}

}  // namespace

std::string TGerenciador::getnmdata(const std::string& nmdata) {
  if (nmdata == "Emissão") return "dtemissao";
  if (nmdata == "Baixa") return "dtbaixa";
  if (nmdata == "Vencimento") return "dtprorrogacao";
  return {};
}

Currency TGerenciador::getSaldo() const {
  return persistence::TGetSQL::getCurr(
      "select sum(h.vlsaldo) from conta c inner join hcontasaldo h on h.cdconta=c.cdconta and h.cdempresa=c.cdempresa "
      "where c.cdempresa=:e and h.dthcontasaldo=(select max(x.dthcontasaldo) from hcontasaldo x where "
      "x.cdempresa=h.cdempresa and x.cdconta=h.cdconta and x.dthcontasaldo<=:d)",
      {{"e", session().cdempresa()}, {"d", dti}});
}

Consulta TGerenciador::makesqlautpagto() const {
  const std::string col = getnmdata(tpdata);
  if (col.empty()) throw core::ValidationError("Escolha a data.");
  Consulta r;
  r.sql = std::string("select T.cdautpagto, T.cdfornecedor, T.nuautpagto, fornecedor.nmfornecedor RZSOCIAL, "
                      "coalesce(fornecedor.NUCPF,'')||coalesce(fornecedor.NUCNPJ,'') NUCNPJCPF, ") +
          kCamposTitulo +
          ", T.vlautpagto, T.vltaxa, T.cdstautpagto, S.NMSTAUTPAGTO, usuario.nmusuario, T.tsaprovacao "
          "from autpagto T left join usuario on usuario.cdusuario=T.cdusuarioaprovacao"
          " left join fornecedor on fornecedor.cdempresa=T.cdempresa and fornecedor.cdfornecedor=T.cdfornecedor" +
          juncoesTitulo("autpagto") + " where T.cdempresa=:e and T." + col + " between :dti and :dtf" +
          condicaoStatus(status, "T.cdstautpagto", false) + " order by T." + col;
  r.params = {{"e", session().cdempresa()}, {"dti", dti}, {"dtf", dtf}};
  return r;
}

Consulta TGerenciador::makesqlduplicata() const {
  const std::string col = getnmdata(tpdata);
  if (col.empty()) throw core::ValidationError("Escolha a data.");
  Consulta r;
  r.sql = std::string("select T.cdduplicata, T.cdcliente, T.nuduplicata, cliente.rzsocial RZSOCIAL, "
                      "coalesce(cliente.NUCPF,'')||coalesce(cliente.NUCNPJ,'') NUCNPJCPF, ") +
          kCamposTitulo +
          ", T.vlduplicata, T.vljurosantecipacao, T.cdstduplicata, S.NMSTDUPLICATA, T.CDCTE, T.CDSAIDA, "
          "saida.nuchavenfe NUCHAVENFE55, saida.nudocfiscalicms NUDOCFISCALICMS, cte.nuchavenfe NUCHAVENFE57 "
          "from duplicata T"
          " left join cliente on cliente.cdempresa=T.cdempresa and cliente.cdcliente=T.cdcliente"
          " left join saida on saida.cdempresa=T.cdempresa and saida.cdsaida=T.cdsaida"
          " left join cte on cte.cdempresa=T.cdempresa and cte.cdcte=T.cdcte" +
          juncoesTitulo("duplicata") + " where T.cdempresa=:e and T." + col + " between :dti and :dtf" +
          condicaoStatus(status, "T.cdstduplicata", false) + " order by T." + col;
  r.params = {{"e", session().cdempresa()}, {"dti", dti}, {"dtf", dtf}};
  return r;
}

Consulta TGerenciador::MakesqlOrdCompra() const {
  recusarColuna("ordcompraautpagto", tpdata, false);
  const std::string col = "ordcompraautpagto." + getnmdata(tpdata);
  Consulta r;
  r.sql = "select ordcompra.cdordcompra, ordcompra.dtemissao, ordcompraautpagto.dtprorrogacao, "
          "ordcompraautpagto.VLORDCOMPRAAUTPAGTO, ordcompra.cdfornecedor, "
          "coalesce(fornecedor.NUCPF,'')||coalesce(fornecedor.NUCNPJ,'') NUCNPJCPF, fornecedor.rzsocial, "
          "stordcompra.nmstordcompra, stordcompra.nucor "
          "from ordcompra inner join ordcompraautpagto on ordcompraautpagto.cdempresa=ordcompra.cdempresa and "
          "ordcompraautpagto.cdordcompra=ordcompra.cdordcompra"
          " left join stordcompra on stordcompra.cdstordcompra=ordcompra.cdstordcompra"
          " left join fornecedor on fornecedor.cdempresa=ordcompra.cdempresa and "
          "fornecedor.cdfornecedor=ordcompra.cdfornecedor"
          " where ordcompra.cdempresa=:e and " +
          col + " between :dti and :dtf" + condicaoStatus(status, "ordcompra.cdstordcompra", true) + " order by " +
          col;
  r.params = {{"e", session().cdempresa()}, {"dti", dti}, {"dtf", dtf}};
  return r;
}

Consulta TGerenciador::MakesqlPedido() const {
  recusarColuna("pedidotpag", tpdata, false);
  const std::string col = "pedidotpag." + getnmdata(tpdata);
  Consulta r;
  r.sql = "select pedido.nupedido, pedido.dtemissao, pedidotpag.dtprorrogacao, pedidotpag.vlpedidotpag, pedido.cdpedido, "
          "tpag.nmtpag, pedido.cdcliente, coalesce(cliente.NUCPF,'')||coalesce(cliente.NUCNPJ,'') NUCNPJCPF, "
          "cliente.rzsocial, stpedido.nmstpedido, stpedido.nucor "
          "from pedido inner join pedidotpag on pedidotpag.cdempresa=pedido.cdempresa and "
          "pedidotpag.cdpedido=pedido.cdpedido"
          " left join stpedido on stpedido.cdempresa=pedido.cdempresa and stpedido.cdstpedido=pedido.cdstpedido"
          " left join cliente on cliente.cdempresa=pedido.cdempresa and cliente.cdcliente=pedido.cdcliente"
          " left join tpag on tpag.cdtpag=pedidotpag.cdtpag"
          " where pedido.cdempresa=:e and " +
          col + " between :dti and :dtf" + condicaoStatus(status, "pedido.cdstpedido", true) + " order by " + col;
  r.params = {{"e", session().cdempresa()}, {"dti", dti}, {"dtf", dtf}};
  return r;
}

Consulta TGerenciador::SqlListagem() const {
  if (tbl == "autpagto") return makesqlautpagto();
  if (tbl == "duplicata") return makesqlduplicata();
  if (tbl == "ordcompra") return MakesqlOrdCompra();
  if (tbl == "pedido") return MakesqlPedido();
  return {};
}

Consulta TGerenciador::makesqlgrafico(const std::string& t) const {
  std::string valor, juncoes, extra;
  if (t == "autpagto" || t == "duplicata") {
    valor = "vl" + t;
  } else if (t == "ordcompraautpagto") {
    valor = "vlordcompraautpagto";
    juncoes = " left join ordcompra o on o.cdordcompra=ordcompraautpagto.cdordcompra and "
              "o.cdempresa=ordcompraautpagto.cdempresa";
    extra = " and o.cdstordcompra=1";
  } else if (t == "pedidotpag") {
    valor = "vlpedidotpag";
    juncoes = " left join pedido on pedido.cdempresa=pedidotpag.cdempresa and pedido.cdpedido=pedidotpag.cdpedido"
              " left join stpedido on stpedido.cdempresa=pedido.cdempresa and stpedido.cdstpedido=pedido.cdstpedido";
    extra = " and stpedido.bogerarsaida='S'";
  } else {
    return {};
  }
  const bool mensal = tpfaixa != "Diário";
  const bool saldo = tpvalor == "Saldo" && (mensal || t != "pedidotpag");
  recusarColuna(t, tpdata, saldo);
  const std::string col = t + "." + getnmdata(tpdata);
  const std::string soma = "sum(" + t + "." + (saldo ? std::string("vlsaldo") : valor) + ") valor";
  Consulta r;
  if (mensal)
    r.sql = "select extract(year from " + col + ") ano, extract(month from " + col + ") mes, " + soma + " from " + t +
            juncoes + " where " + t + ".cdempresa=:e and " + col + " between :dti and :dtf" + extra +
            " group by 1, 2 order by 1, 2";
  else
    r.sql = "select " + col + " dia, " + soma + " from " + t + juncoes + " where " + t + ".cdempresa=:e and " + col +
            " between :dti and :dtf" + extra + " group by " + col + " order by " + col;
  r.params = {{"e", session().cdempresa()}, {"dti", dti}, {"dtf", dtf}};
  return r;
}

bool TGerenciador::graficoUm() const {
  return tpgrafico == "Despesas" || tpgrafico == "Receitas X Despesas" || tpgrafico == "Saldo (Receitas - Despesas)" ||
         tpgrafico == "Acumulado (Receita - Despesa)";
}

bool TGerenciador::graficoDois() const {
  return tpgrafico == "Receitas" || tpgrafico == "Receitas X Despesas" || tpgrafico == "Saldo (Receitas - Despesas)" ||
         tpgrafico == "Acumulado (Receita - Despesa)";
}

void TGerenciador::processar(const std::string& t) {
  const Consulta s = makesqlgrafico(t);
  db::Query q(session().confire());
  s.aplicar(q);
  q.open();
  const bool mensal = tpfaixa != "Diário";
  const bool liquido = tpgrafico == "Saldo (Receitas - Despesas)" || tpgrafico == "Acumulado (Receita - Despesa)";
  std::map<std::int32_t, Faixa*> porChave;
  for (Faixa& f : c) porChave[f.chave] = &f;
  for (q.first(); !q.eof(); q.next()) {
    const std::int32_t chave = mensal ? static_cast<std::int32_t>(q.field("ano").asInt64() * 100 + q.field("mes").asInt64())
                                      : ChaveDia(q.field("dia").asDate());
    auto it = porChave.find(chave);
    if (it == porChave.end()) continue;
    Faixa& f = *it->second;
    const Currency v = q.field("valor").isNull() ? Currency() : q.field("valor").asCurrency();
    const bool despesa = t == "autpagto" || t == "ordcompraautpagto";
    const bool parcela = t == "ordcompraautpagto" || t == "pedidotpag";
    (t == "autpagto" ? f.vlautpagto : t == "duplicata" ? f.vlduplicata : t == "pedidotpag" ? f.vlpedido : f.vlordcompra) = v;
    if (liquido) {
      f.valor = f.valor.value_or(Currency()) + (despesa ? -v : v);
    } else {
      std::optional<Currency>& lado = despesa ? f.vldespesa : f.vlreceita;
      lado = parcela ? lado.value_or(Currency()) + v : v;
    }
  }
}

void TGerenciador::SetDataSet() {
  c.clear();
  // A combination whose source lacks the column chosen is refused before anything is built.
  if (bopedidoordcompra == "S") {
    if (graficoUm()) makesqlgrafico("ordcompraautpagto");
    if (graficoDois()) makesqlgrafico("pedidotpag");
  }
  const bool mensal = tpfaixa != "Diário";
  for (Date d = dti; !dti.isEmpty() && d <= dtf; d = seguinte(d)) {
    const std::int32_t chave = mensal ? ChaveMes(d) : ChaveDia(d);
    if (!c.empty() && c.back().chave == chave) continue;
    Faixa f;
    f.chave = chave;
    f.dia = d;
    const core::CivilDateTime k = d.civil();
    f.rotulo = mensal ? RotuloMes(k.year, k.month) : rotuloDia(d);
    if (graficoUm()) f.valor = Currency();
    if (tpgrafico == "Receitas" || tpgrafico == "Receitas X Despesas") f.vlduplicata = Currency();
    c.push_back(f);
  }
  if (graficoUm()) {
    processar("autpagto");
    if (bopedidoordcompra == "S") processar("ordcompraautpagto");
  }
  if (graficoDois()) {
    processar("duplicata");
    if (bopedidoordcompra == "S") processar("pedidotpag");
  }
  if (tpgrafico == "Acumulado (Receita - Despesa)") {
    vlsaldoconta = bosaldoconta == "S" ? getSaldo() : Currency();
    for (Faixa& f : c) {
      vlsaldoconta += f.valor.value_or(Currency());
      f.valor = vlsaldoconta;
    }
  }
}

}  // namespace orvane::accounting::dashboards
