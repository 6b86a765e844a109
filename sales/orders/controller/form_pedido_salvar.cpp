// The save of the sales-order form: every check in its order, each refusal
// with its own text and nothing written before the apply; then the apply of
// the header, items, payment lines and lots together with what the order
// moves (counters, status, patient, production orders) in one transaction.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/controller/documentos_pedido.h"
#include "production/orders/model/ordproducao.h"
#include "sales/orders/controller/form_pedido.h"
#include "sales/pricelists/orm/listapreco.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/orders/model/pedido.h"
#include "ui/record/classe/registro.h"

namespace orvane::sales {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

using campos::inteiro;
using campos::moeda;
using campos::num;
using campos::vazio;

namespace {

std::string textoMoeda(Currency v) { return app::formatNumber("###,###,##0.00", v); }
// Day, month and year with leading zeros, so 5 March 2024 reads 05/03/2024. That takes ten
// characters, and snprintf would cut a longer text at the buffer's end instead of overrunning it.
std::string textoData(core::Date d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}
std::string textoTaxa(double v) { return core::formatDouble(v); }


// The parameters shared by nearly every lookup here: :e is the session's company and the code goes
// under :c unless another name is passed. Queries that need a third value add it to the returned
// list.
db::Params empCod(std::int64_t codigo, const char* nome = "c") { return {{"e", session().cdempresa()}, {nome, codigo}}; }

// One sentence for every minimum check. The caller passes in dono the closing phrase that says
// whose minimum it is, such as "do representante", already with its preposition.
std::string minimoPedido(Currency total, Currency min, const char* dono) {
  return "Valor do pedido (R$ " + textoMoeda(total) + ") " + "não pode ser menor que o valor mínimo " + "R$" + " " +
         textoMoeda(min) + " " + dono + ".";
}

}  // namespace

// Replaces all payment lines with the ones gerarparcelas works out. The dataset is first loaded
// into the form's object, the instalments are computed there, and the result is copied back row by
// row, so lines present before the call are lost. Salvar therefore calls it only when the lines
// are not marked as typed by hand.
void TControllerFormPedido::gerarLinhasPagamento() {
  TPedido& p = ftela.ftela;
  carregarTela(p);
  p.gerarparcelas();
  db::Query& pg = ds_.qrypedidotpag;
  // Held until the method returns, so that neither the deletes nor the appends below run the
  // order's handlers while the list is half rebuilt.
  db::SuspendHandlers s(ds_.qry, kGrupoPedido);
  pg.first();
  while (!pg.isEmpty()) pg.deleteRecord();
  // Only these three fields are carried over; the object keeps the rest of what gerarparcelas
  // produced.
  for (const auto& l : p.pedidotpag.items) {
    pg.append();
    pg.field("cdtpag").setInt64(l->cdtpag);
    pg.field("dtprorrogacao").setDate(l->dtprorrogacao);
    pg.field("vlpedidotpag").setCurrency(l->vlpedidotpag);
    pg.post();
  }
}

// Checks the order against the master data it refers to. It reads the form's object and not the
// datasets, so Salvar must have called carregarTela after its last change. The first broken rule
// throws ValidationError and the later ones are not looked at; a reference code of zero means "not
// chosen" and skips its block.
void TControllerFormPedido::consistirCadastros() {
  TPedido& p = ftela.ftela;
  const Currency total = p.vltotal;
  // 26-27. Minimums of the payment terms and of the payment means.
  if (p.cdcondpagto != 0) {
    const Currency m = TGetSQL::getCurr("select vlminimo from condpagto where cdempresa=:e and cdcondpagto=:c",
                                        empCod(p.cdcondpagto));
    // An order exactly at the minimum passes: with a minimum of 100, a total of 100 is accepted
    // and 99.99 is refused. The other minimum checks compare the same way.
    if (m > total) throw core::ValidationError(minimoPedido(total, m, "da condição de pagamento"));
  }
  if (p.cdtpag != 0) {
    // Payment means are looked up by their code alone, without the company that the payment terms
    // need.
    const Currency m = TGetSQL::getCurr("select vlminimo from tpag where cdtpag=:c", {{"c", p.cdtpag}});
    if (m > total) throw core::ValidationError(minimoPedido(total, m, "da condição de pagamento"));
  }
  // 28. Credit limit.
  if (p.cdcliente != 0) {
    // The limit applies if either the terms or the means ask for it. The terms are read first;
    // when there are none, the text is empty and the decision falls to the means.
    std::string bolimite = p.cdcondpagto != 0
                               ? TGetSQL::getStr("select bolimitecredito from condpagto where cdempresa=:e and "
                                                 "cdcondpagto=:c",
                                                 empCod(p.cdcondpagto))
                               : std::string();
    if (bolimite != "S" && p.cdtpag != 0)
      bolimite = TGetSQL::getStr("select bolimitecredito from tpag where cdtpag=:c", {{"c", p.cdtpag}});
    if (bolimite == "S") {
      const Currency limite = masterdata::TModelCliente::VlLimiteCredito(p.cdcliente);
      const Currency usado = masterdata::TModelCliente::VlCreditoUtilizado(p.cdcliente);
      // A limit of zero means the customer has no limit, not that nothing may be bought. Otherwise
      // the order may use the limit up fully: with a limit of 1000 and 700 used, a total of 300
      // passes and 301 is refused.
      if (!limite.isZero() && limite < usado + total)
        throw core::ValidationError("Valor excede o límite de crédito do cliente disponível.\rLímite de crédito do "
                                    "cliente R$ " +
                                    textoMoeda(limite) + ".\rLímite usado R$ " + textoMoeda(usado) + " + valor do pedido " +
                                    textoMoeda(total) + " = " + textoMoeda(usado + total) + ".");
    }
  }
  // 29. Price list: its minimum, then the items' discount and surcharge maximums.
  if (p.cdlistapreco != 0) {
    const Currency m = TGetSQL::getCurr("select vlminimo from listapreco where cdempresa=:e and cdlistapreco=:c",
                                        empCod(p.cdlistapreco));
    if (m > total) throw core::ValidationError(minimoPedido(total, m, "da lista de preço"));
    const std::string nmlista = TGetSQL::getStr(
        "select nmlistapreco from listapreco where cdempresa=:e and cdlistapreco=:c", empCod(p.cdlistapreco));
    TitlistaprecoList linhas;
    // The list's rows are loaded once, so that both maximums can be checked for each item without
    // loading the list again.
    linhas.Ler(p.cdlistapreco, "cdlistapreco");
    for (const auto& i : p.itpedido.items) {
      // Both checks answer with the maximum that was exceeded, which goes into the refusal text;
      // zero or less lets the item through.
      const double dmax = linhas.CheckDescontoMaximo(i->cdproduto, i->prdesconto);
      const double amax = linhas.CheckAcrescimoMaximo(i->cdproduto, i->pracrescimo);
      const std::string produto = "Produto " + i->cddigitado + " - " +
                                  TGetSQL::getStr("select nmproduto from produto where cdempresa=:e and cdproduto=:c",
                                                  empCod(i->cdproduto)) +
                                  "\r";
      const std::string lista = "\rda lista de preco " + std::to_string(p.cdlistapreco) + " - " + nmlista + ".";
      if (dmax > 0)
        throw core::ValidationError(produto + "está com a % de desconto acima do desconto máximo (" + textoTaxa(dmax) + ")" +
                                    lista);
      if (amax > 0)
        throw core::ValidationError(produto + "está com a % de desconto acima do acréscimo máximo (" + textoTaxa(amax) +
                                    ")" + lista);
    }
  }
  // 30-31. What the representative may use.
  if (p.cdrepresentante != 0) {
    const std::string nmrep = TGetSQL::getStr(
        "select nmrepresentante from representante where cdempresa=:e and cdrepresentante=:c", empCod(p.cdrepresentante));
    if (p.cdlistapreco != 0 && !masterdata::TrepresentantelistaprecoList::Permite(p.cdrepresentante, p.cdlistapreco))
      throw core::ValidationError(
          "A lista preço " +
          TGetSQL::getStr("select nmlistapreco from listapreco where cdempresa=:e and cdlistapreco=:c",
                          empCod(p.cdlistapreco)) +
          " " + "não é permitido para o representante " + nmrep + ".");
    // The group restriction exists only for a representative with at least one row in
    // representantegrupo. Without rows every product is allowed, so deleting the last row lifts
    // the restriction instead of closing it.
    if (TGetSQL::getInt("select count(*) from representantegrupo where cdempresa=:e and cdrepresentante=:c",
                        empCod(p.cdrepresentante)) > 0) {
      for (const auto& i : p.itpedido.items) {
        // A fresh copy per item, because :p changes with the product while :e and :c stay the
        // same.
        db::Params q = empCod(p.cdrepresentante);
        q.add("p", i->cdproduto);
        const std::int64_t permitido = TGetSQL::getInt(
            "select count(*) from representantegrupo r join produto p on p.cdempresa=r.cdempresa and "
            "p.cdgrupo=r.cdgrupo where r.cdempresa=:e and r.cdrepresentante=:c and p.cdproduto=:p",
            q);
        // The join matches the product's own cdgrupo exactly, so a row for a different group does
        // not let the product through.
        if (permitido > 0) continue;
        // Looked up only once the item is refused, to name the group in the text.
        const std::int64_t grupo =
            TGetSQL::getInt("select cdgrupo from produto where cdempresa=:e and cdproduto=:c", empCod(i->cdproduto));
        throw core::ValidationError(
            "Não pode ser usado o produto \r" + std::to_string(i->cdproduto) + " - " +
            TGetSQL::getStr("select nmproduto from produto where cdempresa=:e and cdproduto=:c", empCod(i->cdproduto)) +
            "\rdo grupo " +
            TGetSQL::getStr("select nunivel from grupo where cdempresa=:e and cdgrupo=:c", empCod(grupo)) + " - " +
            TGetSQL::getStr("select nmgrupo from grupo where cdempresa=:e and cdgrupo=:c", empCod(grupo)) +
            "\rcom o representante " + std::to_string(p.cdrepresentante) + " - " + nmrep + ".");
      }
    }
  }
  // 32-35. What the customer may use, and its discounts.
  if (p.cdcliente != 0) {
    const std::string nmcliente =
        TGetSQL::getStr("select nmcliente from cliente where cdempresa=:e and cdcliente=:c", empCod(p.cdcliente));
    // True when the customer has a list in the table and the value is not on it. No rows at all
    // means no restriction: a customer with terms 1 and 2 is refused term 3, while one without
    // rows may use any. The table and column names are joined into the SQL text, so they must
    // remain literals written in the code; the value itself goes in as a parameter.
    auto restrito = [&](const char* tabela, const char* campo, std::int64_t valor) {
      const std::string t(tabela);
      if (TGetSQL::getInt("select count(*) from " + t + " where cdempresa=:e and cdcliente=:c", empCod(p.cdcliente)) == 0)
        return false;
      db::Params q = empCod(p.cdcliente);
      q.add("v", valor);
      return TGetSQL::getInt("select count(*) from " + t + " where cdempresa=:e and cdcliente=:c and " + campo +
                                 "=:v",
                             q) == 0;
    };
    // The test for zero has to come first: an order without terms would otherwise look up code 0
    // and be refused for any customer that has a list.
    if (p.cdcondpagto != 0 && restrito("clientecondpagto", "cdcondpagto", p.cdcondpagto))
      throw core::ValidationError(
          "A condição de pagamento " +
          TGetSQL::getStr("select nmcondpagto from condpagto where cdempresa=:e and cdcondpagto=:c",
                          empCod(p.cdcondpagto)) +
          " " + "não é permitido para o cliente " + nmcliente + ".");
    if (p.cdrepresentante != 0 && restrito("clienterepresentante", "cdrepresentante", p.cdrepresentante))
      throw core::ValidationError(
          "O representante " +
          TGetSQL::getStr("select nmrepresentante from representante where cdempresa=:e and cdrepresentante=:c",
                          empCod(p.cdrepresentante)) +
          " " + "não é permitido para o cliente " + nmcliente + ".");
    if (p.cdtppedido != 0 && restrito("clientetppedido", "cdtppedido", p.cdtppedido))
      throw core::ValidationError("O tipo de pedido " + p.tppedido.nmtppedido + " " +
                                  "não é permitido para o cliente " + nmcliente + ".");
    // The agreed discount takes precedence over the maximum, which counts only when the agreement
    // is zero. With an agreement of 5 and a maximum of 10, an order at 7 is refused; with no
    // agreement it passes. A discount equal to the limit is accepted in both cases.
    const double acordo = TGetSQL::getDouble(
        "select prdescontoacordo from cliente where cdempresa=:e and cdcliente=:c", empCod(p.cdcliente));
    const double maximo = TGetSQL::getDouble(
        "select prdescontomaximo from cliente where cdempresa=:e and cdcliente=:c", empCod(p.cdcliente));
    if (acordo > 0 && acordo < p.prdesconto)
      throw core::ValidationError("A % de desconto do pedido é maior do que a % de desconto de acordo (" + textoTaxa(acordo) +
                                  ") do cliente.");
    if (acordo == 0 && maximo > 0 && maximo < p.prdesconto)
      throw core::ValidationError("A % de desconto do pedido é maior do que a % de desconto máximo (" + textoTaxa(maximo) +
                                  ") do cliente.");
  }
}

// 37. A medicine's lots must add up to its quantity; otherwise the person is
// told and the save stops without an error.
bool TControllerFormPedido::consistirLotes() {
  for (const auto& i : ftela.ftela.itpedido.items) {
    // Only products whose type is marked as medicine are compared; the rest go on to the next item
    // whatever their lots hold.
    if (TGetSQL::getStr("select t.bomedicamento from produto p join tpproduto t on t.cdempresa=p.cdempresa and "
                        "t.cdtpproduto=p.cdtpproduto where p.cdempresa=:e and p.cdproduto=:c",
                        empCod(i->cdproduto)) != "S")
      continue;
    // Stays zero when the lot dataset is closed or has no row for the item, so a medicine with a
    // quantity but no lots is reported as well.
    double soma = 0;
    db::Query& l = ds_.qryitlotepedido;
    if (l.active()) {
      // The loop moves the cursor of the dataset the form works with; the guard puts it back on
      // its row afterwards.
      db::DatasetPositionGuard g(l);
      for (l.first(); !l.eof(); l.next())
        if (l.field("cditpedido").asInt64() == i->cditpedido) soma += l.field("qtitem").asDouble();
    }
    // The sum is of doubles, so an exact comparison would refuse equal quantities: 0.1 + 0.2
    // differs from 0.3 by about 5e-17. The tolerance is far below any real difference in quantity.
    if (std::fabs(soma - i->qtitem) > 1e-9) {
      const std::string nome =
          TGetSQL::getStr("select nmproduto from produto where cdempresa=:e and cdproduto=:c", empCod(i->cdproduto));
      session().interaction().inform("O produto " + i->cddigitado + " - " + nome + "\restá com a quantidade (" +
                                     core::formatDouble(i->qtitem) + ") divergente do lote (" +
                                     core::formatDouble(soma) + ").");
      return false;
    }
  }
  return true;
}

// Runs the numbered steps in order and returns true only once the order is stored and opened
// again. It returns false when the header is not being edited, when the lots do not match or when
// the record's own save reports failure; broken rules of the master data leave as exceptions. The
// order of steps matters: totals come before payment lines, payment lines before their check, and
// the object is loaded again before whatever reads it.
bool TControllerFormPedido::Salvar() {
  db::Query& qry = ds_.qry;
  db::Query& it = ds_.qryitpedido;
  const TTPPedido& t = ftela.ftela.tppedido;
  // 1. Pending edits of the details are posted.
  for (db::Query* q : {&ds_.qryitlotepedido, &ds_.qrypedidotpag, &it})
    if (q->active() && q->editing()) q->post();
  // Tested after the details are posted, so pending rows are kept in their datasets even when the
  // header has nothing to save.
  if (!qry.editing()) return false;
  // 3. Delivery date.
  if (t.bodtentregavazio == "S" && qry.field("dtprventrega").isNull())
    recusar("edtdtprventrega", "Data de previsão de entrega é um campo obrigatório.");
  // Compared only when both dates are filled in; delivery on the day of issue is allowed.
  if (!qry.field("dtprventrega").isNull() && !qry.field("dtemissao").isNull() &&
      qry.field("dtemissao").asDate() > qry.field("dtprventrega").asDate())
    recusar("edtdtprventrega", "Data de previsão de entrega " + textoData(qry.field("dtprventrega").asDate()) + " " +
                                   "não pode ser menor do que a data de emissão " +
                                   textoData(qry.field("dtemissao").asDate()) + ".");
  // 4. Closing date.
  if (!qry.field("dtfechamento").isNull() && !qry.field("dtemissao").isNull() &&
      qry.field("dtfechamento").asDate() < qry.field("dtemissao").asDate())
    recusar("edtDTFECHAMENTO", "Data de fechamento não pode ser menor do que a data de emissão.");
  // 5. A discount that makes the total negative.
  if (qry.field("vldesconto").asCurrency() > Currency() && qry.field("vltotal").asCurrency() < Currency()) {
    // A refusal helps only if the person can see the discount and correct it. When the field is
    // absent or hidden, the discount is cleared instead and the save goes on; Calcular works on
    // the cleared value at step 19.
    if (tela_.has("edtvldesconto") && tela_.isVisible("edtvldesconto"))
      recusar("edtvldesconto", "Valor do total não pode ser negativo.");
    qry.field("vldesconto").setCurrency({});
  }
  // 6-11. What the order type requires.
  if (t.botransportadoraobrigatorio == "S" && vazio(qry, "cdtransportadora"))
    recusar("edtcdtransportadora", "transportadora é um campo obrigatório.");
  // Being mandatory counts only while the order type also uses the field. A type with the
  // mandatory flag set but the field switched off must not block the save, as the person would
  // have nowhere to fill it in. Freight, collection type and representative follow the same pair
  // of flags.
  if (t.bocotacao == "S" && t.bocotacaoobrigatorio == "S" && vazio(qry, "nucotacao"))
    recusar("edtnucotacao", "número da ordem de compra é um campo obrigatório.");
  if (t.botpfreteobrigatorio == "S" && t.bofrete == "S" && vazio(qry, "cdtpfrete"))
    recusar("cbxcdtpfrete", "Tipo de frete é um campo obrigatório.");
  if (t.botpcobrancaobrigatorio == "S" && t.botpcobranca == "S" && vazio(qry, "cdtpcobranca"))
    recusarCadastro("cbxcdtpcobranca", "Tipo de Cobrança é um campo obrigatório.", "tpcobranca");
  if (t.borepresentanteobrigatorio == "S" && t.borepresentante == "S" && vazio(qry, "cdrepresentante"))
    recusar("cbxcdrepresentante", "Representante é um campo obrigatório.");
  if (t.bocondpagtoobrigatorio == "S" && vazio(qry, "cdcondpagto"))
    recusarCadastro("cbxcdcondpagto", "Condição de Pagamento é um campo obrigatório.", "condpagto", "bosaida='S'");
  // 12. Items.
  if (!it.active() || it.isEmpty()) recusar("tbv", "Preenchimento dos produtos do " + fExibe + " obrigatório!");
  // 13-14. Account and cost centre per item.
  const bool plconta = t.boplconta == "S" && t.boplcontaobrigatorio == "S";
  // The cost centre also depends on the company using cost centres. That query comes last in the
  // condition, so it runs only for order types that demand one.
  const bool cntcusto = t.bocntcusto == "S" && t.bocntcustoobrigatorio == "S" &&
                        TGetSQL::getStr("select bocntcusto from empresa where cdempresa=:e",
                                        {{"e", session().cdempresa()}}) == "S";
  // Every item is checked for its account before any for its cost centre.
  for (const auto& [exige, campo, texto] : {std::tuple{plconta, "nuplconta", "Plano de contas não preenchido no item "},
                                            std::tuple{cntcusto, "nucntcusto", "Centro de Custo não preenchido no item "}}) {
    if (!exige) continue;
    // A separate cursor over the same items, so the search for an empty field does not move the
    // row selected in the form. It is released at the end of each pass.
    std::unique_ptr<db::Dataset> c = it.cloneCursor();
    for (c->first(); !c->eof(); c->next())
      if (vazio(*c, campo))
        recusar("tbv", texto + c->field("cddigitado").asString() + " - " + c->field("nmproduto").asString() + ".");
  }
  // 15. A purchase-order number used by another order.
  if (t.boordcompraunico == "S" && !vazio(qry, "nucotacao")) {
    const std::string nu = qry.field("nucotacao").asString();
    // This order's own header and items hold the number too: they are left
    // out, so that they never hide another order that holds it.
    const db::Params p{{"e", session().cdempresa()}, {"n", nu}, {"c", qry.field("cdpedido").asInt64()}};
    // The headers are searched first and the items only if no header matched. Zero stands for "not
    // found"; with several matches the lowest cdpedido is the one named in the text.
    std::int64_t outro = TGetSQL::getInt("select first 1 cdpedido from pedido where cdempresa=:e and nucotacao=:n "
                                         "and cdpedido<>:c order by cdpedido",
                                         p);
    if (outro == 0)
      outro = TGetSQL::getInt("select first 1 cdpedido from itpedido where cdempresa=:e and nucotacao=:n "
                              "and cdpedido<>:c order by cdpedido",
                              p);
    if (outro != 0)
      recusar("edtnucotacao", "Número de cotação " + nu + " repetido no pedido " +
                                  TGetSQL::getStr("select nupedido from pedido where cdempresa=:e and cdpedido=:c",
                                                  empCod(outro)) +
                                  ".");
  }
  // 16. The representative's minimum.
  if (!vazio(qry, "cdrepresentante")) {
    const Currency m = TGetSQL::getCurr(
        "select vlminimopedido from representante where cdempresa=:e and cdrepresentante=:c",
        empCod(qry.field("cdrepresentante").asInt64()));
    if (m > qry.field("vltotal").asCurrency())
      throw core::ValidationError(minimoPedido(qry.field("vltotal").asCurrency(), m, "do representante"));
  }
  // 17. The patient's dismissal date.
  demitirPaciente_ = false;
  // The answer is only remembered here and is acted on in passosNaTransacao, so a save refused
  // further down leaves the patient untouched. It is reset on every attempt, so an earlier yes
  // does not carry over.
  if (t.bopacientedtdemissao == "S")
    demitirPaciente_ = session().interaction().ask(
                           core::MessageKind::Confirmation,
                           "Preencher a data de demissão do paciente com a data de emissão do Pedido?",
                           core::ButtonYes | core::ButtonNo) == core::ButtonYes;
  // 18. The patient's profession and sector, asked of the person.
  cdprofissao_ = cdsetor_ = 0;
  // Both codes start again from zero on each save. The dialog is optional: without a registered
  // function the question is skipped and the zeros go on to step 44.
  if (t.bopacientealterarprofissao == "S" && documentosPedido().profissaoSetor) {
    std::string profissao, setor;
    if (documentosPedido().profissaoSetor(profissao, setor)) {
      // An empty choice becomes zero. Other text must start with a number, since std::stoi throws
      // when it does not.
      cdprofissao_ = profissao.empty() ? 0 : std::stoi(profissao);
      cdsetor_ = setor.empty() ? 0 : std::stoi(setor);
    }
  }
  // 19. Totals.
  Calcular();
  // 20. Payment lines from the terms unless typed by hand.
  const Currency soma = ds_.qrypedidotpag.active() && !ds_.qrypedidotpag.isEmpty()
                            ? core::Currency::fromDouble(ds_.qrypedidotpag.sumDouble("vlpedidotpag"))
                            : Currency();
  // Change given back is taken off what was paid, because the lines hold the amount handed over:
  // for a total of 95, lines of 100 with 5 of change agree and are left alone.
  const Currency troco = qry.field("vltroco").isNull() ? Currency() : qry.field("vltroco").asCurrency();
  // With no lines the sum is zero, so any total other than zero makes them be generated. Lines
  // marked as manual are never replaced, even if they disagree; judging them is left to CheckTpag.
  if (qry.field("botpagmanual").asString() != "S" && qry.field("vltotal").asCurrency() != soma - troco)
    gerarLinhasPagamento();
  // 21. The payment lines against the total.
  carregarTela(ftela.ftela);
  // Works on the object, which is why the lines, possibly just regenerated in the dataset, are
  // loaded into it first.
  ftela.ftela.CheckTpag();
  // 22-23. The order number.
  const std::string codigo = tela_.has("edtcodigo") ? core::trimBlanks(tela_.text("edtcodigo")) : std::string();
  // Refuses only a number made up entirely of zeros: "0" and "000" are refused, "010" passes, and
  // an empty or blank field passes because a number is drawn below.
  if (!codigo.empty() && codigo.find_first_not_of("0") == std::string::npos && codigo.find_first_not_of("0123456789") == std::string::npos)
    recusar("edtcodigo", "Número do pedido não pode ser zero.");
  // Drawn only after the checks above, so their refusals never reach the generator. Once set in
  // the dataset, the number is neither "0" nor null, so if a later check refuses the order the
  // next attempt keeps it and does not draw another.
  if (qry.field("nupedido").asString() == "0" || qry.field("nupedido").isNull()) {
    const std::string nu = persistence::TGerar::GerarCodigo("nupedido", "nupedido", "pedido");
    qry.field("nupedido").setString(nu);
    if (tela_.has("edtcodigo")) tela_.setText("edtcodigo", nu);
  }
  // 24. The order as it will be stored.
  carregarTela(ftela.ftela);
  // The stored status has to be noted before the apply, since step 45 compares it with the new one
  // to see whether the order has just changed. Zero marks an order that was not stored yet.
  cdstpedidoAntigo_ = ftela.fdado.cdpedido != 0 ? ftela.fdado.cdstpedido : 0;
  // 25.
  fbosalvar = true;
  // 26-35.
  consistirCadastros();
  // 36. Quantities available for shipping.
  ftela.CheckQtDisponivel();
  // 37. Lots.
  if (!consistirLotes()) return false;
  // 38. The apply; steps 40-45 run inside its transaction (passosNaTransacao).
  const std::int64_t cdpedido = qry.field("cdpedido").asInt64();
  // Declared outside the block so that the result outlives the guard, whose destructor must run
  // before the order is opened again.
  bool ok = false;
  {
    aplicacao_ = Aplicacao::salvar;
    // Resets both marks of a running save when the block ends, whether registro_.Salvar returns
    // true, returns false or throws. Without it, an exception would leave the controller behaving
    // as if a save were still under way.
    struct Fim {
      TControllerFormPedido& c;
      ~Fim() {
        c.aplicacao_ = Aplicacao::nenhuma;
        // 39.
        c.fbosalvar = false;
      }
    } fim{*this};
    ok = registro_.Salvar(false);
  }
  // The form keeps what was typed; opening the order again here would replace it with the stored
  // one.
  if (!ok) return false;
  // 46-47. The order is opened again as stored.
  Abrir(cdpedido);
  return true;
}

// Steps 40 to 45, after the order's rows are written and before the commit:
// a failure here leaves the stored order and the counters as they were.
void TControllerFormPedido::passosNaTransacao(db::Transaction& tr) {
  // Taken from the form's object, so it relies on the carregarTela of step 24. All the calls below
  // use this code and the transaction they are handed, so they are committed or undone with the
  // order's rows.
  const std::int32_t cdpedido = ftela.ftela.cdpedido;
  // 40. The counters move by the difference between the stored and the saved order.
  ftela.Salvar(tr);
  // 41. The status from the items.
  TModelPedidoUpdateStatus::Executar(tr, cdpedido);
  // 42. The production orders of a stored item follow its product and quantity.
  for (const auto& novo : ftela.ftela.itpedido.items)
    for (const auto& antigo : ftela.fdado.itpedido.items) {
      // Items are paired by cditpedido. An item added in this save has no stored partner and one
      // removed has no new partner, so neither reaches the calls below.
      if (antigo->cditpedido != novo->cditpedido) continue;
      if (antigo->cdproduto != novo->cdproduto)
        production::TModelOrdProducao::AlterarProduto(tr, novo->cditpedido, novo->cdproduto, novo->cddigitado);
      // Independent of the product test: an item whose product and quantity both changed gets both
      // calls, the product first.
      if (antigo->qtitem != novo->qtitem)
        production::TModelOrdProducao::AlterarQuantidadeOP(tr, novo->cditpedido, novo->qtitem, novo->cditorcamento);
    }
  // 43. The patient's dismissal, when the person asked for it.
  if (demitirPaciente_) TModelPedido::EmitirPaciente(tr, ftela.ftela);
  // 44. The patient's profession and sector chosen at step 18.
  TModelPedido::AlterarProfissaoPaciente(tr, ftela.ftela, cdprofissao_, cdsetor_);
  // 45. An order that has just become cancelled loses the production orders
  // nobody changed since they were made; all or nothing.
  const std::string novo = core::upperLatin(core::displayText(
      tr.scalar("select s.nmstpedido from pedido p join stpedido s on s.cdempresa=p.cdempresa and "
                "s.cdstpedido=p.cdstpedido where p.cdempresa=:e and p.cdpedido=:c",
                {{"e", session().cdempresa()}, {"c", cdpedido}})));
  // Read through the transaction and not from the form, because step 41 may have changed the
  // status after the rows were written.
  const std::string atualTexto = core::displayText(tr.scalar(
      "select cdstpedido from pedido where cdempresa=:e and cdpedido=:c", {{"e", session().cdempresa()}, {"c", cdpedido}}));
  // A missing status gives an empty text, which std::stoll would reject, so it counts as zero.
  const std::int64_t atual = atualTexto.empty() ? 0 : std::stoll(atualTexto);
  // Only the change into cancelled counts: saving an order that was already stored as cancelled
  // finds equal codes and deletes nothing. A new order saved straight as cancelled does qualify,
  // because its old status is zero.
  if (novo == "CANCELADO" && atual != cdstpedidoAntigo_) {
    const db::Params p{{"e", session().cdempresa()}, {"c", cdpedido}};
    // The count and the delete share this condition, so what is deleted is exactly the set that
    // was counted. Any change to the selection belongs here and not in one of the two statements.
    const std::string deles = "from ordproducao where cdempresa=:e and cditpedido in (select cditpedido from itpedido "
                              "where cdempresa=:e and cdpedido=:c)";
    // A production order counts as changed when its change time is filled in and differs from its
    // creation time; equal times are those of a row untouched since it was made.
    const core::Value mudadas = tr.scalar("select count(*) " + deles +
                                              " and tsalteracao is not null and tsalteracao<>tsinclusao",
                                          p);
    // With three production orders of which one was changed, the count is 1 and all three stay;
    // only a count of zero deletes them.
    if (core::displayText(mudadas) == "0") tr.execute("delete " + deles, p);
  }
}

}  // namespace orvane::sales
