// The items of a quotation that can still become an order or a production
// requisition, and the checks of the "Gerar Pedido" dialog.
#include "sales/quotations/controller/gerarpedido.h"

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/quotations/model/orcamento.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

// cdittabela holds the item's cditorcamento, the key by which Confirmar finds the copied item
// again. The table stays open from here on, so Preencher can empty and refill it.
TGerarPedidoOrcamento::TGerarPedidoOrcamento() {
  mtb.name = "mtb";
  mtb.defineFields({db::FieldDef::text("boativar", 1), db::FieldDef::text("cddigitado", 60),
                    db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                    db::FieldDef::of("cdittabela", db::FieldType::Integer),
                    db::FieldDef::of("dtprventrega", db::FieldType::Date), db::FieldDef::text("dsdesenho", 100),
                    db::FieldDef::text("dsdesenhoposicao", 100)});
  mtb.open();
}

// LerTipo has to come before the flags of tporcamento are read. Emptying the item list first keeps
// a second call on the same object from starting with the earlier items.
std::int32_t TGerarPedidoOrcamento::Preparar(const std::string& tabela, std::int32_t cdorcamento) {
  const std::int64_t e = session().cdempresa();
  if (!forcamento.Select(e, cdorcamento)) throw core::ValidationError("Orçamento " + std::to_string(cdorcamento) + " inexistente.");
  forcamento.LerTipo();
  forcamento.itorcamento.Clear();
  forcamento.itorcamento.Ler(cdorcamento);
  const TTPOrcamento& t = forcamento.tporcamento;
  if (t.boanalisecritica == "S" && t.boitemanalisecritica != "S" && !TModelOrcamento::AnaliseCriticaFoiFeito(cdorcamento))
    throw core::ValidationError("Não existe análise crítica para esta orçamento.");
  if (tabela == "pedido" &&
      TGetSQL::getInt("select count(*) from tppedido where cdempresa=:e and boorcamento='S'", {{"e", e}}) == 0)
    throw core::ValidationError("Não existe tipo de pedido com o parâmetro \"ORÇAMENTO\" ativado.");
  ftbl = tabela;
  Preencher(0);
  if (mtb.isEmpty())
    throw core::ValidationError(
        "Não existem itens com quantidade disponível ou com valor unitário preenchido para gerar pedido.");
  const std::string tp = "tp" + tabela;
  // With two or more types the user has to pick, so 0 goes back and the grid stays as filled for
  // no type. For "pedido" the earlier count has shown that a lone type carries boorcamento 'S', so
  // the filtered select finds it.
  if (TGetSQL::getInt("select count(*) from " + tp + " where cdempresa=:e", {{"e", e}}) != 1) return 0;
  const std::string filtro = tabela == "pedido" ? " and boorcamento='S'" : "";
  const std::int64_t cd = TGetSQL::getInt(
      "select first 1 cd" + tp + " from " + tp + " where cdempresa=:e" + filtro + " order by cd" + tp, {{"e", e}});
  if (cd != 0) MudarTipo(static_cast<std::int32_t>(cd));
  return static_cast<std::int32_t>(cd);
}

// An item is offered only while something is left to approve: 10 asked with 4 approved passes, 10
// with 10 does not. The tests that use the item alone come before its product is fetched.
bool TGerarPedidoOrcamento::oferecido(TITOrcamento& item, std::int32_t cdtp) {
  if (item.qtitem - item.qtaprovado <= 0) return false;
  if (!(item.vltotal > core::Currency())) return false;
  if (item.cdstitorcamento != 1 && item.cdstitorcamento != 3) return false;
  if (core::trimBlanks(item.cddigitado).empty()) return false;
  stock::TProduto& p = item.produtoCarregado();
  // A type with both flags takes services and goods alike, so the lookup is skipped. With only
  // boiss set goods drop out, with only boicms set services do.
  if (cdtp > 0 && !(ftppedido.boiss == "S" && ftppedido.boicms == "S")) {
    const bool servico = TGetSQL::getStr("select boservico from tpproduto where cdempresa=:e and cdtpproduto=:t",
                                         {{"e", session().cdempresa()}, {"t", p.cdtpproduto}}) == "S";
    if (ftppedido.boiss == "S" && !servico) return false;
    if (ftppedido.boicms == "S" && servico) return false;
  }
  stock::TControllerProduto::Checkcdtpitem(p);
  stock::TControllerProduto::Checkboativar(p);
  return true;
}

// Rebuilds the grid and fitorcamento together, so ticks, dates and deletions made in the grid
// before are lost. A type that cannot be loaded leaves a blank ftppedido, so no flag of the
// previous type lingers.
void TGerarPedidoOrcamento::Preencher(std::int32_t cdtp) {
  mtb.emptyDataset();
  fitorcamento.Clear();
  if (cdtp > 0 && ftbl == "pedido") {
    if (!ftppedido.Select(session().cdempresa(), cdtp)) ftppedido = TTPPedido();
  } else {
    ftppedido = TTPPedido();
  }
  const core::Date previsao = forcamento.dtprventrega;
  for (const auto& i : forcamento.itorcamento.items) {
    if (!oferecido(*i, cdtp)) continue;
    // The list gets its own copy, so the quantities and dates Confirmar writes do not touch the
    // items in forcamento.
    TITOrcamento* c = fitorcamento.New();
    *c = *i;
    mtb.append();
    mtb.field("boativar").setString("S");
    mtb.field("cddigitado").setString(i->cddigitado);
    mtb.field("nmproduto").setString(i->produtoCarregado().nmproduto);
    mtb.field("qtitem").setDouble(i->qtitem);
    mtb.field("cdittabela").setInt64(i->cditorcamento);
    if (!i->dtprventrega.isEmpty()) mtb.field("dtprventrega").setDate(i->dtprventrega);
    else if (!previsao.isEmpty()) mtb.field("dtprventrega").setDate(previsao);
    mtb.field("dsdesenho").setString(i->dsdesenho);
    mtb.field("dsdesenhoposicao").setString(i->dsdesenhoposicao);
    mtb.post();
  }
  if (!mtb.isEmpty()) mtb.first();
}

// For a production requisition or no type both flags stay false and the grid is left alone.
// Otherwise Preencher must run first, because it loads the ftppedido that the flags are read from.
TGerarPedidoOrcamento::Tela TGerarPedidoOrcamento::MudarTipo(std::int32_t cdtp) {
  Tela t;
  if (ftbl != "pedido" || cdtp == 0) return t;
  Preencher(cdtp);
  t.ordemCompra = ftppedido.bocotacao == "S" || ftppedido.bocotacaoitem == "S";
  t.dataPrevisao = ftppedido.bodtprventregaitem == "S";
  return t;
}

// Empty text gives an empty date and is accepted. Words match only in the spellings listed; other
// text must parse to today or later. If today is 10 May, "amanha" gives 11 May and 9 May throws.
core::Date TGerarPedidoOrcamento::DataPrevisao(const std::string& texto) {
  const std::string t = core::trimBlanks(texto);
  core::Date data;
  const core::Date hoje = app::TXDataHora::DtBanco();
  if (t.empty()) {
  } else if (t == "hoje" || t == "HOJE") {
    data = hoje;
  } else if (t == "amanha" || t == "amanhã" || t == "AMANHA" || t == "AMANHÃ") {
    data = core::Date(hoje.dateTime().addDays(1));
  } else if (t == "ontem" || !core::parseDateText(t, data) || data < hoje) {
    throw core::ValidationError("Data de previsão de entrega não pode ser menor do que data atual.");
  }
  return data;
}

void TGerarPedidoOrcamento::Previsao(const std::string& texto) {
  // Parsed before any row is edited, so a refused text leaves the grid as it was.
  const core::Date data = DataPrevisao(texto);
  if (mtb.isEmpty()) return;
  db::DatasetPositionGuard g(mtb);
  for (mtb.first(); !mtb.eof(); mtb.next()) {
    mtb.edit();
    if (data.isEmpty()) mtb.field("dtprventrega").setNull();
    else mtb.field("dtprventrega").setDate(data);
    mtb.post();
  }
}

void TGerarPedidoOrcamento::Selecionar(char modo) {
  if (mtb.isEmpty()) return;
  db::DatasetPositionGuard g(mtb);
  for (mtb.first(); !mtb.eof(); mtb.next()) {
    mtb.edit();
    const bool era = mtb.field("boativar").asString() == "S";
    // Any mode other than 'S' or 'I' clears the tick, which is how 'N' works. With 'I', rows S, N,
    // S become N, S, N.
    const bool fica = modo == 'S' || (modo == 'I' && !era);
    mtb.field("boativar").setString(fica ? "S" : "N");
    mtb.post();
  }
}

// Only the grid row goes here; its item stays in fitorcamento until Confirmar compares the two.
void TGerarPedidoOrcamento::ExcluirLinha() {
  if (mtb.recordCount() <= 1) throw core::ValidationError("É necessário que exista ao menos um ítem para continuar.");
  mtb.deleteRecord();
}

// The checks come before the first change to fitorcamento, so a refusal leaves that list whole.
// ftppedido must already hold the type cdtp: the code itself is only tested against 0.
void TGerarPedidoOrcamento::Confirmar(std::int32_t cdtp, const std::string& nucotacao) {
  if (mtb.editing()) mtb.post();
  if (cdtp == 0) throw core::ValidationError("tipo é um campo obrigatório.", "cbxtipo");
  // One ticked row with a quantity is enough: rows S with 5 and S with 0 pass, and the second is
  // dropped further down.
  bool algum = false, quantidade = false;
  for (mtb.first(); !mtb.eof(); mtb.next()) {
    if (mtb.field("boativar").asString() != "S") continue;
    algum = true;
    if (mtb.field("qtitem").asDouble() > 0) quantidade = true;
  }
  if (!algum) throw core::ValidationError("Seleção de algum produto é obrigatório!");
  if (!quantidade) throw core::ValidationError("O produto selecionado deve ter a quantidade maior do que zero!");
  if (ftbl == "pedido") {
    const TTPPedido& t = ftppedido;
    if ((t.bocotacao == "S" || t.bocotacaoitem == "S") &&
        (t.bocotacaoobrigatorio == "S" || t.bocotacaoitemobrigatorio == "S") && core::trimBlanks(nucotacao).empty())
      throw core::ValidationError("número da ordem de compra é um campo obrigatório.", "edtnucotacao");
    if (t.boordcompraunico == "S" && !core::trimBlanks(nucotacao).empty()) {
      const db::Params p{{"e", session().cdempresa()}, {"n", nucotacao}};
      // The number may sit on an order or on one of its items, so the items are searched when no
      // order has it. Zero means not found.
      std::int64_t outro = TGetSQL::getInt("select first 1 cdpedido from pedido where cdempresa=:e and nucotacao=:n", p);
      if (outro == 0)
        outro = TGetSQL::getInt("select first 1 cdpedido from itpedido where cdempresa=:e and nucotacao=:n", p);
      if (outro != 0)
        throw core::ValidationError(
            "Número de cotação " + nucotacao + " " + "repetido no pedido " +
                TGetSQL::getStr("select nupedido from pedido where cdempresa=:e and cdpedido=:c",
                                {{"e", session().cdempresa()}, {"c", outro}}) +
                ".",
            "edtnucotacao");
    }
  }
  // The chosen rows' quantities and dates; the other items leave the list.
  for (mtb.first(); !mtb.eof(); mtb.next()) {
    const std::int32_t cd = static_cast<std::int32_t>(mtb.field("cdittabela").asInt64());
    // Looked up anew for each row, because excluir shortens the list and can shift positions.
    const int i = fitorcamento.indice(cd);
    if (i < 0) continue;
    if (mtb.field("boativar").asString() != "S" || mtb.field("qtitem").asDouble() <= 0) {
      fitorcamento.excluir(cd);
      continue;
    }
    TITOrcamento& item = *fitorcamento.items[static_cast<std::size_t>(i)];
    item.qtitem = mtb.field("qtitem").asDouble();
    item.dtprventrega = mtb.field("dtprventrega").isNull() ? core::Date() : mtb.field("dtprventrega").asDate();
  }
  // Items whose rows were deleted from the grid are not handed over either.
  for (std::size_t k = fitorcamento.items.size(); k-- > 0;) {
    // Going from the last item down, a removal shifts only positions already visited.
    const std::int32_t cd = fitorcamento.items[k]->cditorcamento;
    bool naGrade = false;
    for (mtb.first(); !mtb.eof(); mtb.next())
      if (mtb.field("cdittabela").asInt64() == cd) naGrade = true;
    if (!naGrade) fitorcamento.excluir(cd);
  }
}

}  // namespace orvane::sales
