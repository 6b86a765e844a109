/*
 * Builds the SQL filter text for the sales-order reports, runs the maintenance functions of the
 * same tree and fills the dashboard datasets. A node is known by its caption alone: the caption is
 * checked against the user's rights, looked up in the list built for the company's settings, and
 * its condition set then decides which filters reach the WHERE text. That text is assembled with
 * literals, because it is handed out as plain text without parameters, while the queries run here
 * bind their values. The session supplies the company, which bounds the report conditions, the
 * functions' updates written here and both dashboard queries.
 */
#include "sales/orders/controller/consultapedido.h"

#include <cstdio>

#include "session/classe/permissao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "sales/orders/model/pedido.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The quotes are part of the result and the month comes first: 5 March 2024 gives '03/05/2024'.
std::string dataConsulta(core::Date d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "'%02d/%02d/%04d'", c.month, c.day, c.year);
  return b;
}

// Doubling each inner quote keeps a value inside its literal: D'Avila becomes 'D''Avila'. Filter
// values must pass through here before they join the text.
std::string literalConsulta(const std::string& s) { return "'" + core::replaceAll(s, "'", "''") + "'"; }

// The column name is joined into the SQL, so pass only a fixed name from the code, never typed
// text. Only "S" counts as on.
bool empresaLigada(const char* coluna) {
  return TGetSQL::getStr(std::string("select ") + coluna + " from empresa where cdempresa=:e",
                         {{"e", session().cdempresa()}}) == "S";
}

// The text being built: "and " before each condition, or "where " for the
// first of a text that has none yet.
struct Texto {
  std::string s;
  // True once s holds its "where"; a text started with a condition must set it, or add() would
  // write a second "where".
  bool aberto;
  // Nothing is put between two conditions, so each one passed in must end with a space, or the
  // next "and " would stick to it.
  void add(const std::string& cond) {
    s += (aberto ? "and " : "where ") + cond;
    aberto = true;
  }
  // The start date decides: without it the pair is ignored, even when an end date is filled. With
  // a start and no end, the period is that single day.
  void data(const std::string& coluna, core::Date i, core::Date f) {
    if (i.isEmpty()) return;
    add(coluna + " between " + dataConsulta(i) + " and " + dataConsulta(f.isEmpty() ? i : f) + " ");
  }
  // A list that is missing or empty adds nothing, so it does not restrict the report; an empty "in
  // ()" would be invalid SQL. Codes 3 and 7 give "in ('3','7')".
  void lista(const FiltroConsultaPedido& fl, const std::string& nome, const std::string& coluna) {
    auto it = fl.listas.find(nome);
    if (it == fl.listas.end() || it->second.empty()) return;
    std::string in;
    for (const std::string& c : it->second) in += (in.empty() ? "" : ",") + literalConsulta(c);
    add(coluna + " in (" + in + ") ");
  }
};

}  // namespace

// Reads the three settings that add optional nodes: an order type with patients, the company's own
// patient option, and production.
std::vector<RelatorioConsultaPedido> TControllerConsultaPedido::Relatorios() {
  const std::int64_t e = session().cdempresa();
  const bool paciente = TGetSQL::getInt("select count(*) from tppedido where cdempresa=:e and bopaciente='S'", {{"e", e}}) > 0;
  // Production counts only while no order type of the company lets the served quantity be edited;
  // the second query is skipped when the company option is off.
  const bool ordproducao = empresaLigada("boordproducao") &&
                           TGetSQL::getInt("select count(*) from tppedido where cdempresa=:e and boitemeditarqtatendida='S'",
                                           {{"e", e}}) == 0;
  return Relatorios(paciente, empresaLigada("bopaciente"), ordproducao);
}

// The order of insertion is the order of the tree, so an optional node has to be pushed at its
// place between the fixed ones. The captions double as keys for the lookup in CondicaoDoNo and for
// the rights, so a changed caption is a different node to both.
std::vector<RelatorioConsultaPedido> TControllerConsultaPedido::Relatorios(bool paciente, bool pacienteEmpresa,
                                                                           bool ordproducao) {
  std::vector<RelatorioConsultaPedido> r = {
      {"356 - Analítico", 356, 'B'}, {"667 - Analítico sem valores", 667, 'B'}, {"032 - Atendimento Pedido", 32, 'B'},
      {"170 - Curva ABC Qtd por Cliente", 170, 'A'}, {"172 - Curva ABC Qtd por Produto", 172, 'A'},
      {"169 - Curva ABC Valor por Cliente", 169, 'A'}, {"171 - Curva ABC Valor por Produto", 171, 'A'},
      {"357 - Diário", 357, 'B'}, {"525 - Diário Gráfico Valor", 525, 'B'},
      {"381 - Diário por Representante", 381, 'B'}, {"379 - Diário por Vendedor", 379, 'B'},
      {"005 - Estoque Pedido Carteira", 5, 'B'}};
  if (paciente) r.push_back({"054 - Lista de Exame do Funcionário por Cliente", 54, 'H'});
  const std::vector<RelatorioConsultaPedido> resto = {
      {"358 - Mensal", 358, 'B'}, {"116 - Mensal por Cliente (Quebra Mês)", 116, 'F'},
      {"117 - Mensal por Cliente (Quebra Cliente)", 117, 'F'}, {"063 - Mensal por Fornecedor (Quebra Mês)", 63, 'G'},
      {"606 - Mensal por Produto (Quebra Mês)", 606, 'F'}, {"607 - Mensal por Produto (Quebra Produto)", 607, 'F'},
      {"037 - Mensal por Produto com Valor Unitário (Quebra Mês)", 37, 'F'},
      {"115 - Mensal por Tipo de Pedido (Quebra Mês)", 115, 'F'},
      {"118 - Mensal por Tipo de Pedido (Quebra Tipo de Pedido)", 118, 'F'}, {"380 - Mensal por Vendedor", 380, 'B'},
      {"091 - Previsão de contas a receber em aberto", 91, 'E'}, {"359 - Sintético", 359, 'B'},
      {"518 - Sintético com Datas", 518, 'B'}, {"247 - Sintético indicação venda", 247, 'B'},
      {"371 - Sintético por Cliente", 371, 'B'}};
  r.insert(r.end(), resto.begin(), resto.end());
  if (pacienteEmpresa) r.push_back({"036 - Sintético por Paciente", 36, 'B'});
  r.push_back({"520 - Sintético por Produto", 520, 'C'});
  r.push_back({"360 - Sintético por Status", 360, 'B'});
  r.push_back({"361 - Sintético por Representante", 361, 'B'});
  r.push_back({"362 - Sintético por Vendedor", 362, 'B'});
  if (ordproducao) r.push_back({"201 - Sintético Produto Qtd não Atendida", 201, 'D'});
  r.push_back({"395 - Sintético Qtd não Atendida", 395, 'B'});
  return r;
}

// Executar compares against these same texts, so a caption changed here must be changed there too.
// The list is built once and the reference stays valid for the whole run.
const std::vector<std::string>& TControllerConsultaPedido::Funcoes() {
  static const std::vector<std::string> f = {"Ajustar quantidade pedido no produto",
                                             "Atribuir produto principal do orçamento ao pedido",
                                             "Atribuir cotação do orçamento ao pedido", "Recalcular Pedido - Qtd Atendida"};
  return f;
}

// All three settings are passed as true so that the optional reports are listed as well.
std::vector<std::string> TControllerConsultaPedido::Nos() {
  std::vector<std::string> nos{kDashboard};
  for (const RelatorioConsultaPedido& r : Relatorios(true, true, true)) nos.push_back(r.texto);
  nos.insert(nos.end(), Funcoes().begin(), Funcoes().end());
  return nos;
}

// The rights are checked before the lookup. The lookup uses the company's own list, so the caption
// of an optional report that its settings leave out is refused too. `numero` is written only when
// a report matches.
std::string TControllerConsultaPedido::CondicaoDoNo(const std::string& texto, const FiltroConsultaPedido& f,
                                                    std::int32_t& numero) {
  app::ConferirNoDaArvore(kForm, texto);
  for (const RelatorioConsultaPedido& r : Relatorios())
    if (r.texto == texto) {
      numero = r.numero;
      return Condicao(r.conjunto, r.numero, f);
    }
  throw core::ValidationError("O relatório \"" + texto + "\" não existe.");
}

// Conditions are appended in a fixed order to a text that already has its "where". For company 3,
// set 'A', an emission start of 5 March 2024 and customer 12 the result is: where
// pedido.cdempresa=3 and pedido.dtemissao between '03/05/2024' and '03/05/2024' and
// pedido.cdcliente in ('12'). The columns carry table names, so the report's SQL must bring in
// each table its set names: pedido, and by set also itpedido, produto, ordproducao or pedidotpag.
std::string TControllerConsultaPedido::Condicao(char c, std::int32_t numero, const FiltroConsultaPedido& f) {
  // Every set keeps to the session company (the employees' exams too).
  Texto t{"where pedido.cdempresa=" + std::to_string(session().cdempresa()) + " ", true};
  // The product filter is optional because it needs itpedido.cdproduto in the report's SQL.
  auto comuns = [&](bool produto) {
    t.lista(f, "cdtppedido", "pedido.cdtppedido");
    t.lista(f, "cdcliente", "pedido.cdcliente");
    t.lista(f, "cdstpedido", "pedido.cdstpedido");
    t.lista(f, "cdrepresentante", "pedido.cdrepresentante");
    t.lista(f, "cdpaciente", "pedido.cdpaciente");
    t.lista(f, "cdcondpagto", "pedido.cdcondpagto");
    t.lista(f, "cdtpcobranca", "pedido.cdtpcobranca");
    if (produto) t.lista(f, "cdproduto", "itpedido.cdproduto");
  };
  auto datasB = [&] {
    t.data("pedido.dtemissao", f.emissaoi, f.emissaof);
    t.data("itpedido.dtprventrega", f.previsaoitemi, f.previsaoitemf);
    t.data("pedido.dtprventrega", f.previsaoi, f.previsaof);
    t.data("pedido.dtfechamento", f.fechamentoi, f.fechamentof);
  };
  // A drawing of blanks only counts as none; otherwise the text is compared exactly as given.
  auto desenho = [&] {
    if (!core::trimBlanks(f.dsdesenho).empty()) t.add("itpedido.dsdesenho=" + literalConsulta(f.dsdesenho) + " ");
  };
  // Unlike data(), this does not test for empty dates, so sets 'F' and 'G' need both emission
  // dates filled.
  auto emissaoSempre = [&] {
    t.add("pedido.dtemissao between " + dataConsulta(f.emissaoi) + " and " + dataConsulta(f.emissaof) + " ");
  };
  switch (c) {
    case 'A':
      t.data("pedido.dtemissao", f.emissaoi, f.emissaof);
      t.data("pedido.dtprventrega", f.previsaoi, f.previsaof);
      t.data("pedido.dtfechamento", f.fechamentoi, f.fechamentof);
      t.lista(f, "cdtppedido", "pedido.cdtppedido");
      t.lista(f, "cdcliente", "pedido.cdcliente");
      t.lista(f, "cdstpedido", "pedido.cdstpedido");
      t.lista(f, "cdrepresentante", "pedido.cdrepresentante");
      t.lista(f, "cdcondpagto", "pedido.cdcondpagto");
      t.lista(f, "cdtpcobranca", "pedido.cdtpcobranca");
      t.lista(f, "cdproduto", "itpedido.cdproduto");
      break;
    case 'B':
      datasB();
      // Within this set only report 356 follows the product list; the others ignore it even when
      // it is filled.
      comuns(numero == 356);
      desenho();
      break;
    case 'C':
      datasB();
      comuns(true);
      t.lista(f, "cdgrupo", "produto.cdgrupo");
      desenho();
      break;
    case 'D':
      datasB();
      comuns(false);
      t.lista(f, "cdstordproducao", "ordproducao.cdstordproducao");
      desenho();
      break;
    case 'E':
      // A null flag counts as not received, which "<>" alone would miss, since comparing with null
      // is never true. The parentheses keep the OR from undoing the company condition before it.
      t.add("(pedidotpag.borecebido<>'S' OR pedidotpag.borecebido IS NULL) ");
      t.data("pedido.dtemissao", f.emissaoi, f.emissaof);
      t.data("pedidotpag.dtvencimento", f.vencimentoi, f.vencimentof);
      t.lista(f, "cdtppedido", "pedido.cdtppedido");
      t.lista(f, "cdstpedido", "pedido.cdstpedido");
      t.lista(f, "cdcondpagto", "pedido.cdcondpagto");
      t.lista(f, "cdtpcobranca", "pedido.cdtpcobranca");
      t.lista(f, "cdcliente", "pedido.cdcliente");
      break;
    case 'F':
    case 'G': {
      emissaoSempre();
      t.lista(f, "cdproduto", "itpedido.cdproduto");
      t.lista(f, "cdrepresentante", "pedido.cdrepresentante");
      t.lista(f, "cdpaciente", "pedido.cdpaciente");
      t.lista(f, "cdcliente", "pedido.cdcliente");
      auto g = f.listas.find("cdgrupo");
      // This is the one difference between the two sets: 'G' leaves the group list unused.
      if (c == 'F' && g != f.listas.end() && !g->second.empty()) {
        // The listed groups and their subgroups, by their level codes.
        std::string ou;
        for (const std::string& cd : g->second) {
          const std::string nivel = TGetSQL::getStr("select nunivel from grupo where cdempresa=:e and cdgrupo=:g",
                                                    {{"e", session().cdempresa()}, {"g", cd}});
          // An empty level would become like '%', which matches every group that has a level.
          if (nivel.empty()) continue;
          ou += (ou.empty() ? "" : " or ") + std::string("grupo.nunivel like ") + literalConsulta(nivel + "%");
        }
        // Levels 01 and 03 give "grupo.nunivel like '01%' or grupo.nunivel like '03%'". With no
        // level found the condition is left out, as empty parentheses would be invalid SQL.
        if (!ou.empty())
          t.add("produto.cdgrupo in (select grupo.cdgrupo from grupo where grupo.cdempresa=produto.cdempresa and (" + ou +
                ")) ");
      }
      break;
    }
    case 'H':
      t.data("pedido.dtemissao", f.emissaoi, f.emissaof);
      t.lista(f, "cdproduto", "itpedido.cdproduto");
      t.lista(f, "cdtppedido", "pedido.cdtppedido");
      t.lista(f, "cdcliente", "pedido.cdcliente");
      t.lista(f, "cdpaciente", "pedido.cdpaciente");
      break;
    // An unknown set leaves just the company condition.
    default: break;
  }
  return t.s;
}

// Dispatches by caption after the rights check. The two assignments touch only orders that have a
// value to receive, whereas the recalculation rewrites each item of the company, with 0 where no
// standing invoice serves it.
void TControllerConsultaPedido::Executar(const std::string& funcao) {
  app::ConferirNoDaArvore(kForm, funcao);
  const db::Params e{{"e", session().cdempresa()}};
  // Handed to the model before the transaction below is opened, so that one covers only the
  // updates written here.
  if (funcao == "Ajustar quantidade pedido no produto") {
    TModelPedido::ajustarqtpedido();
    return;
  }
  db::Transaction tr(session().confire());
  // Leads from an order's items through the quote items to the quotes. `pedido` is the row of the
  // surrounding update, so this text works only inside a subquery of it.
  const std::string origem =
      "from itpedido ip join itorcamento io on io.cdempresa=ip.cdempresa and io.cditorcamento=ip.cditorcamento "
      "join orcamento o on o.cdempresa=io.cdempresa and o.cdorcamento=io.cdorcamento "
      "where ip.cdempresa=pedido.cdempresa and ip.cdpedido=pedido.cdpedido";
  if (funcao == "Atribuir produto principal do orçamento ao pedido") {
    // The exists test repeats the subquery's condition, so an order without such a quote keeps its
    // product instead of being set to null. Both columns use that same condition.
    tr.execute("update pedido set cdproduto=(select first 1 o.cdproduto " + origem +
                   " and o.cdproduto is not null), cddigitado=(select first 1 o.cddigitado " + origem +
                   " and o.cdproduto is not null) where pedido.cdempresa=:e and exists (select 1 " + origem +
                   " and o.cdproduto is not null)",
               e);
  } else if (funcao == "Atribuir cotação do orçamento ao pedido") {
    // Same pattern as above: orders whose quotes have no quotation number keep the one they hold.
    tr.execute("update pedido set nucotacaoorcamento=(select first 1 o.nucotacao " + origem +
                   " and o.nucotacao is not null) where pedido.cdempresa=:e and exists (select 1 " + origem +
                   " and o.nucotacao is not null)",
               e);
  } else if (funcao == "Recalcular Pedido - Qtd Atendida") {
    // Only the session company, and only invoices that still stand.
    tr.execute(
        "update itpedido set qtatendida = coalesce((select sum(coalesce(itsaida.qtitem, 0)) from itsaida join saida on "
        "saida.cdempresa=itsaida.cdempresa and saida.cdsaida=itsaida.cdsaida where itsaida.cdempresa=itpedido.cdempresa "
        "and itsaida.cditpedido=itpedido.cditpedido and coalesce(saida.nustdocumento, '00') not in "
        "('02', '03', '04', '05')), 0) where "
        "itpedido.cdempresa=:e",
        e);
  } else {
    // A permitted node that is no function, such as a report, ends here without running any
    // update.
    return;
  }
  // Committed before the message, so the transaction is not held open while the user reads it.
  tr.commit();
  if (funcao == "Recalcular Pedido - Qtd Atendida") session().interaction().inform("Finalizado.");
}

// The parts are joined as digits: 2024 and 3 give 20243, 2024 and 12 give 202412. With four-digit
// years each month has its own code, but the codes do not sort by date: 20251 is smaller than
// 202412.
std::int64_t TControllerConsultaPedido::CodigoMes(int ano, int mes) {
  return std::stoll(std::to_string(ano) + std::to_string(mes));
}

// Both joined columns must match, so a status without orders in the period gets no row.
void TControllerConsultaPedido::DashboardStatus(const FiltroConsultaPedido& f, db::Dataset& st) {
  app::ConferirNoDaArvore(kForm, kDashboard);
  if (f.emissaoi.isEmpty() || f.emissaof.isEmpty())
    throw core::ValidationError("Preencha a data de emissão inicial e final.");
  // The fields are defined just on first use; later calls keep the open dataset and only replace
  // its rows.
  if (!st.active()) {
    st.defineFields({db::FieldDef::of("cdstpedido", db::FieldType::Integer), db::FieldDef::text("nmstpedido", 100),
                     db::FieldDef::of("qtitem", db::FieldType::Integer), db::FieldDef::of("vltotal", db::FieldType::Numeric)});
    st.open();
  }
  st.emptyDataset();
  db::Query q(session().confire());
  q.setSql("select stpedido.cdstpedido, stpedido.nmstpedido, count(pedido.cdpedido) as qtitem, sum(pedido.vltotal) as "
           "vltotal from pedido join stpedido on stpedido.cdempresa=pedido.cdempresa and "
           "stpedido.cdstpedido=pedido.cdstpedido where pedido.cdempresa=:e and pedido.dtemissao between :i and :f "
           "group by stpedido.cdstpedido, stpedido.nmstpedido");
  q.setParam("e", session().cdempresa());
  q.setParam("i", f.emissaoi);
  q.setParam("f", f.emissaof);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    st.append();
    st.field("cdstpedido").setInt64(q.field("cdstpedido").asInt64());
    st.field("nmstpedido").setString(q.field("nmstpedido").asString());
    st.field("qtitem").setInt64(q.field("qtitem").asInt64());
    st.field("vltotal").setCurrency(q.field("vltotal").asCurrency());
    st.post();
  }
}

// Turns months into rows and statuses into column pairs. `statuses` returns the codes and names in
// the order of those columns, so a caller can find qt and vl by code.
void TControllerConsultaPedido::DashboardMensal(const FiltroConsultaPedido& f, db::Dataset& meses,
                                                std::vector<std::pair<std::int64_t, std::string>>& statuses) {
  statuses.clear();
  db::Query s(session().confire());
  s.setSql("select cdstpedido, nmstpedido from stpedido where cdempresa=:e order by cdstpedido");
  s.setParam("e", session().cdempresa());
  s.open();
  for (s.first(); !s.eof(); s.next()) statuses.emplace_back(s.field("cdstpedido").asInt64(), s.field("nmstpedido").asString());
  // The columns depend on the statuses that exist now, so the dataset is closed and its fields
  // defined anew on each call.
  if (meses.active()) meses.close();
  std::vector<db::FieldDef> defs = {db::FieldDef::of("cdmes", db::FieldType::Integer), db::FieldDef::text("nmmes", 100)};
  // Status 4 gets the columns qt4 and vl4.
  for (const auto& [cd, nome] : statuses) {
    defs.push_back(db::FieldDef::of("qt" + std::to_string(cd), db::FieldType::Integer));
    defs.push_back(db::FieldDef::of("vl" + std::to_string(cd), db::FieldType::Numeric));
  }
  meses.defineFields(defs);
  meses.open();
  db::Query q(session().confire());
  q.setSql("select extract(year from dtemissao) as ano, extract(month from dtemissao) as mes, count(*) as qtitem, "
           "sum(vltotal) as vltotal from pedido where cdempresa=:e and cdstpedido=:s and dtemissao between :i and :f "
           "group by 1, 2 order by 1, 2");
  // The same query runs once per status, closed before its parameters change.
  for (const auto& [cd, nome] : statuses) {
    q.close();
    q.setParam("e", session().cdempresa());
    q.setParam("s", cd);
    q.setParam("i", f.emissaoi);
    q.setParam("f", f.emissaof);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      const int ano = static_cast<int>(q.field("ano").asInt64()), mes = static_cast<int>(q.field("mes").asInt64());
      const std::int64_t cdmes = CodigoMes(ano, mes);
      // An earlier status may already have created the month's row; it is then edited, so the
      // month stays a single row. If status 1 has orders in 3/2024 and status 2 in 3/2024 and
      // 4/2024, the second pass fills qt2 in the first row and appends another. Rows therefore
      // stand in order of first appearance.
      if (!meses.locate("cdmes", cdmes)) {
        meses.append();
        meses.field("cdmes").setInt64(cdmes);
        meses.field("nmmes").setString(std::to_string(mes) + "/" + std::to_string(ano));
      } else {
        meses.edit();
      }
      // Only this status's pair is written; a status without orders in the month leaves its pair
      // untouched.
      meses.field("qt" + std::to_string(cd)).setInt64(q.field("qtitem").asInt64());
      meses.field("vl" + std::to_string(cd)).setCurrency(q.field("vltotal").asCurrency());
      meses.post();
    }
  }
}

}  // namespace orvane::sales
