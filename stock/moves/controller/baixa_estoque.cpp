/*
 * Holds the state and rules of one line of the quick stock form and saves it as an item of a
 * manual move. Preparar starts a line, ProdutoDigitado fills in the product with its limit and
 * lots, and the change handlers keep the two quantities and the limit in step. Salvar runs
 * Confirmar first, then joins the line to a move of the same type and date or creates one. The
 * letter given to the constructor decides the behaviour: with "S" the stock shown is also proposed
 * as the quantity and caps it.
 */
#include "stock/moves/controller/baixa_estoque.h"

#include "session/classe/sessao.h"
#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/comandos.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::stock {

using persistence::session;
using persistence::TGetSQL;

namespace {

std::int64_t empresaBaixaEstoque() { return session().cdempresa(); }
core::Date hojeBaixaEstoque() { return core::Date(session().serverTimestamp()); }
std::string obrigatorioBaixaEstoque(const std::string& campo) { return campo + " é um campo obrigatório."; }

}  // namespace

TControllerBaixaEstoque::TControllerBaixaEstoque(const std::string& tpmovtopadrao) : ftpmovtopadrao(tpmovtopadrao) {
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr, "select cdtpmovto, nmtpmovto from tpmovto where cdempresa=:e and tpmovto=:t "
                                 "order by cdtpmovto");
  st.set("e", empresaBaixaEstoque());
  st.set("t", tpmovtopadrao);
  st.execute();
  while (st.fetch()) ftipos.emplace_back(static_cast<std::int32_t>(st.asInt64(0)), st.asString(1));
  tr.commit();
  // Without a session object the cost centre is simply not required.
  const app::TSessao* s = app::TSessao::instance();
  fbocntcusto = s && s->empresa.bocntcusto == "S";
}

void TControllerBaixaEstoque::Preparar(bool manterData) {
  cddigitado.clear();
  cdproduto = 0;
  nmproduto.clear();
  nmunidade.clear();
  qtitem = qtitem2 = 0;
  vlunitario = {};
  dsobservacao.clear();
  nulote.clear();
  lotes.clear();
  qtestoque = 0;
  fprodutolote = false;
  fprunidade = 0;
  fcdmovto = 0;
  // A single type of this letter leaves no choice, so it is proposed; with none or several the
  // fixed code for the letter is used.
  if (ftipos.size() == 1)
    cdtpmovto = ftipos.front().first;
  else
    cdtpmovto = ftpmovtopadrao == "S" ? 1 : 2;
  if (!manterData || data.isEmpty()) data = hojeBaixaEstoque();
}

// A type with either flag takes its unit value from the product in Salvar, so typing is closed for
// it. A type that is not found leaves the value open.
bool TControllerBaixaEstoque::valorDigitado() const {
  TTpMovto t;
  if (!t.Select(empresaBaixaEstoque(), cdtpmovto)) return true;
  return t.bovalor != "S" && t.bovlvenda != "S";
}

void TControllerBaixaEstoque::ProdutoDigitado(const std::string& texto, bool daBusca) {
  const std::int32_t cd = TControllerProduto::CodigoProdutoDigitado(texto);
  if (cd == 0) throw core::Abort();
  TProduto p;
  if (!p.Select(empresaBaixaEstoque(), cd))
    throw core::ValidationError("Código " + core::formatInt(cd) + " inexistente na tabela Produto", "cdproduto");
  cddigitado = core::formatInt(cd);
  p.CheckMovto();
  if (daBusca) TControllerProduto::CheckDados(p, "movto", false);
  if (p.boativar != "S")
    throw core::ValidationError("Produto " + cddigitado + " - " + p.nmproduto + "\r" + "está desativado.",
                                "cdproduto");
  TtpprodutoList& tipos = listasProdutos().tpproduto;
  if (!tipos.boestoque(p.cdtpproduto))
    throw core::ValidationError("produto " + cddigitado + " - " + p.nmproduto + "\r" +
                                    "não pode ser usado porque está configurado que não controla estoque.",
                                "cdproduto");
  // The code is stored only after the checks above have passed, and must be set before limite and
  // the lot query, which both read it.
  cdproduto = cd;
  nmproduto = p.nmproduto;
  nmunidade = TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
                              {{"e", empresaBaixaEstoque()}, {"u", p.cdunidade}});
  // Both conversion fields must be set before limite is called, because for an issue it
  // recalculates the second quantity with them.
  fprunidade = p.prunidade;
  fbodividir = p.bodividir;
  // Medicines are handled by lot too, even when their product type does not have the lot flag.
  fprodutolote = tipos.bolote(p.cdtpproduto) || tipos.bomedicamento(p.cdtpproduto);
  limite();
  lotes.clear();
  nulote.clear();
  if (fprodutolote) {
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr, "select nulote from itlote where cdempresa=:e and cdproduto=:p and qtestoque>0 "
                                   "order by dtvalidade, cditlote");
    st.set("e", empresaBaixaEstoque());
    st.set("p", cdproduto);
    st.execute();
    while (st.fetch()) lotes.push_back(st.asString(0));
    tr.commit();
    // The lots come ordered by expiry date, so the first one is proposed. This replaces the
    // product-wide limit that limite has just set by the stock of that lot.
    if (!lotes.empty()) LoteEscolhido(lotes.front());
  }
}

// Sets the product-wide limit. An entry shows the current stock; an issue takes the lowest stock
// from the chosen date on, so that a back-dated issue does not push a later day below zero. If
// stock was 10 on the date and fell to 4 afterwards, the limit is 4.
void TControllerBaixaEstoque::limite() {
  TProduto p;
  p.Select(empresaBaixaEstoque(), cdproduto);
  qtestoque = p.qtestoque;
  if (ftpmovtopadrao == "S") {
    core::Date d = data;
    qtestoque = TModelProduto::MenorEstoqueAPartirdaData(empresaBaixaEstoque(), cdproduto, d);
    qtitem = qtestoque;
    QuantidadeAlterada();
  }
}

double TControllerBaixaEstoque::estoqueLote(const std::string& n) const {
  return TGetSQL::getDouble("select qtestoque from itlote where cdempresa=:e and cdproduto=:p and nulote=:n",
                            {{"e", empresaBaixaEstoque()}, {"p", cdproduto}, {"n", n}});
}

void TControllerBaixaEstoque::DataAlterada() {
  if (data.isEmpty()) throw core::ValidationError(obrigatorioBaixaEstoque("data"), "data");
  if (cdproduto == 0) return;
  // For an issue both paths put the limit back into qtitem, so a quantity typed before the date
  // change is replaced.
  if (!nulote.empty()) LoteEscolhido(nulote);
  else limite();
}

void TControllerBaixaEstoque::LoteEscolhido(const std::string& n) {
  nulote = n;
  // The chosen lot's stock is what the form shows; an issue is also limited
  // to it and proposes it.
  qtestoque = estoqueLote(n);
  if (ftpmovtopadrao == "S") {
    qtitem = qtestoque;
    QuantidadeAlterada();
  }
}

double TControllerBaixaEstoque::qtestoque2() const {
  return fprunidade > 0 ? TControllerProduto::CalcularQtItem2(fbodividir, qtestoque, fprunidade) : 0;
}

// This and Quantidade2Alterada are a pair: each derives the other quantity from the one just
// edited. Without a second unit fprunidade is 0 and nothing is converted.
void TControllerBaixaEstoque::QuantidadeAlterada() {
  if (fprunidade > 0) qtitem2 = TControllerProduto::CalcularQtItem2(fbodividir, qtitem, fprunidade);
}

void TControllerBaixaEstoque::Quantidade2Alterada() {
  if (fprunidade > 0) qtitem = TControllerProduto::CalcularQtitem(fbodividir, qtitem2, fprunidade);
}

// Stops at the first failed check, so only one message is raised at a time. The quantity checks
// come last, after the product, lot and type they depend on.
void TControllerBaixaEstoque::Confirmar() const {
  if (data.isEmpty()) throw core::ValidationError(obrigatorioBaixaEstoque("data"), "data");
  if (cdproduto == 0) throw core::ValidationError(obrigatorioBaixaEstoque("produto"), "cdproduto");
  if (fprodutolote && nulote.empty()) throw core::ValidationError("Lote é campo obrigatório.", "nulote");
  if (cdtpmovto == 0) throw core::ValidationError(obrigatorioBaixaEstoque("tipo"), "cdtpmovto");
  if (fbocntcusto && cdcntcusto == 0) throw core::ValidationError(obrigatorioBaixaEstoque("Centro de Custo"), "cdcntcusto");
  if (qtitem == 0) throw core::ValidationError(obrigatorioBaixaEstoque("quantidade"), "qtitem");
  if (qtitem < 0) throw core::ValidationError("Quantidade não pode ser menor do que zero!", "qtitem");
  // Only issues are capped, and taking everything is allowed: with 10 in stock, 10 passes and 12
  // is refused. The limit is the one last shown, not read again here.
  if (ftpmovtopadrao == "S" && qtitem > qtestoque)
    throw core::ValidationError("Quantidade em estoque inferior a baixa.\rQuantidade em estoque atual " +
                                    app::formatNumber("###,###,##0.0000", qtestoque) + ".\r" +
                                    "Altere a quantidade da baixa para a faixa atual do estoque.",
                                "qtitem");
}

void TControllerBaixaEstoque::Salvar() {
  Confirmar();
  const std::int64_t e = empresaBaixaEstoque();
  persistence::TCmdSQLList sql;
  // Looks for a move of this type and date that came from no other document, which is what the
  // null columns test. A move made by an invoice, order or requisition is never extended with
  // manual lines; the lowest code wins if there are several.
  std::int32_t cdmovto = static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdmovto from movto where cdempresa=:e and cdtpmovto=:t and dtemissao=:d and "
      "cdordproducao is null and cditrequisicao is null and cditsaida is null and cditentrada is null and "
      "cditordserv is null and cditmovtobaixa is null and cditlocacaoacessorio is null and "
      "cditordproducaorecurso is null and cditordproducaomaterial is null and cditordproducao is null and "
      "cdapontamento is null order by cdmovto",
      {{"e", e}, {"t", cdtpmovto}, {"d", data}}));
  if (cdmovto == 0) {
    TMovto m;
    m.cdempresa = e;
    m.cdmovto = persistence::TGerar::GerarCodigo("movto");
    m.cdtpmovto = cdtpmovto;
    m.dtemissao = data;
    m.VerificarSepodeInserir();
    // The new move is queued before its item, which refers to it, and both run in the same script.
    sql.Adicionar(comandoInsert(m));
    cdmovto = m.cdmovto;
  }
  TTpMovto tipo;
  tipo.Select(e, cdtpmovto);
  TItmovto i;
  i.cdempresa = e;
  i.cdmovto = cdmovto;
  i.cditmovto = persistence::TGerar::GerarCodigo("itmovto");
  if (cdcntcusto != 0) {
    i.cdcntcusto = cdcntcusto;
    i.nucntcusto = persistence::XRegistro::StrdoCodigo("cntcusto", "nunivel", cdcntcusto);
  }
  i.cdproduto = cdproduto;
  i.qtitem = qtitem;
  i.qtitem2 = qtitem2;
  // bovalor takes precedence over bovlvenda when a type has both; the typed value is used only
  // when it has neither, matching valorDigitado.
  if (tipo.bovalor == "S")
    i.vlunitario = TControllerProduto::VLCustoMedioNaData(core::formatInt(cdproduto), hojeBaixaEstoque());
  else if (tipo.bovlvenda == "S")
    i.vlunitario = TGetSQL::getCurr("select vlvenda from produto where cdempresa=:e and cdproduto=:p",
                                    {{"e", e}, {"p", cdproduto}});
  else
    i.vlunitario = vlunitario;
  // The total follows from the unit value chosen above, not from a typed one: 3 units at 2.50 give
  // 7.50.
  i.vltotal = core::Currency::fromDouble(qtitem * i.vlunitario.toDouble());
  i.cddigitado = cddigitado;
  i.dsobservacao = dsobservacao;
  if (!nulote.empty()) {
    const std::int64_t lote = TGetSQL::getInt(
        "select first 1 cditlote from itlote where cdempresa=:e and cdproduto=:p and nulote=:n order by cditlote",
        {{"e", e}, {"p", cdproduto}, {"n", nulote}});
    if (lote != 0) {
      i.cditlote = static_cast<std::int32_t>(lote);
      i.nulote = nulote;
      carimbarLote(sql, e, i.cditlote);
    }
  }
  sql.Adicionar(comandoInsert(i));
  sql.ExecutaScript();
  // Set only once the script has run; after an exception it keeps the 0 from Preparar, so
  // cdmovtoGravado names no move that was not saved.
  fcdmovto = cdmovto;
}

void TControllerBaixaEstoque::Avisos() const {
  if (ftpmovtopadrao != "S" || cdproduto == 0) return;
  // The product is read afresh because the issue has just changed its stock.
  TProduto p;
  if (!p.Select(empresaBaixaEstoque(), cdproduto)) return;
  core::Interaction& pessoa = session().interaction();
  const std::string nome = "Produto " + core::formatInt(p.cdproduto) + " - " + p.nmproduto + "\r";
  // A level of 0 means that none is set. With a minimum of 5, a stock of 4 warns and a stock of 5
  // does not. The two levels are tested separately, so both messages can appear.
  if (p.qtestmin > 0 && p.qtestoque < p.qtestmin) pessoa.inform(nome + "está abaixo do estoque mínimo.");
  if (p.qtestprev > 0 && p.qtestoque < p.qtestprev) pessoa.inform(nome + "está abaixo do estoque de gatilho.");
}

}  // namespace orvane::stock
