/*
 * Turns the open lines of a requisition or purchase request into a stock move or a purchase
 * document, after the person has chosen among them. A static entry point constructs the controller
 * for its mode, hands it to the installed dialog and calls Gerar only when the dialog answers
 * true. The constructors fill `linhas`; the dialog edits them in place, and the checks and the
 * generation read them back. Gerar does not repeat the checks of Confirmar, so the dialog has to
 * run Confirmar before it answers true.
 */
#include "stock/moves/controller/gerar_movto.h"

#include <algorithm>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/requisitions/classe/requisicao_baixa.h"
#include "stock/requisitions/model/requisicao.h"

namespace orvane::stock {

using persistence::session;
using persistence::TGetSQL;

namespace {

// Held without ownership: whoever installs the dialog keeps it alive while an entry point may run.
// While it is null the entry points answer false or 0 and generate nothing.
DialogoGerarMovto* gDialogo = nullptr;
ComprasGerarMovto* gCompras = nullptr;

struct ProdutoLinha {
  std::string nmproduto;
  double qtestoque = 0;
};

ProdutoLinha produtoLinhaGerarMovto(std::int32_t cdproduto) {
  ProdutoLinha p;
  p.nmproduto = TGetSQL::getStr("select nmproduto from produto where cdempresa=:e and cdproduto=:p",
                                {{"e", session().cdempresa()}, {"p", cdproduto}});
  p.qtestoque = TGetSQL::getDouble("select qtestoque from produto where cdempresa=:e and cdproduto=:p",
                                   {{"e", session().cdempresa()}, {"p", cdproduto}});
  return p;
}

// Today by the session's server timestamp, so the date limits of ValidarData and Confirmar do not
// depend on the workstation's clock.
core::Date hojeGerarMovto() { return core::Date(session().serverTimestamp()); }

}  // namespace

void instalarDialogoGerarMovto(DialogoGerarMovto* dialogo) { gDialogo = dialogo; }
DialogoGerarMovto* dialogoGerarMovto() { return gDialogo; }
void instalarComprasGerarMovto(ComprasGerarMovto* c) { gCompras = c; }
ComprasGerarMovto* comprasGerarMovto() { return gCompras; }

// Both constructors add their purchase lines here, so `fmodo` must be set before the first call.
// `cdittabela` is the key back to the source item: a requisition item for GerarSolicitacao, a
// request item otherwise. Only GerarSolicitacao fills the production order, delivery date and
// stock; the other two modes leave them at their defaults, so temOrdProducao and temDtEntrega
// answer false there.
void TControllerGerarMovto::linhaSolicitacao(std::int32_t cdproduto, const std::string& cddigitado, double qtitem,
                                             const std::string& dsobservacao, std::int32_t cdordproducao,
                                             std::int32_t cdittabela) {
  const ProdutoLinha p = produtoLinhaGerarMovto(cdproduto);
  LinhaGerarMovto l;
  l.cddigitado = cddigitado;
  l.nmproduto = p.nmproduto;
  l.qtitem = qtitem;
  l.dsobservacao = dsobservacao;
  l.cdproduto = cdproduto;
  l.cdittabela = cdittabela;
  if (fmodo == Modo::GerarSolicitacao) {
    l.cdordproducao = cdordproducao;
    l.dtentrega = TitrequisicaoList::VerificarOrdproducaoDtEntrega(cdordproducao);
    l.qtestoque = p.qtestoque;
  }
  linhas.push_back(std::move(l));
}

// Leaves `frequisicao` null and `ftpmovto` unloaded, so whatever these modes run later must not
// reach itensMarcados. The request is kept by pointer and has to outlive the controller.
TControllerGerarMovto::TControllerGerarMovto(Modo modo, SolicitacaoGerarMovto& solicitacao)
    : fmodo(modo), fsolicitacao(&solicitacao) {
  fqteditavel = false;
  fdataeditavel = false;
  data = hojeGerarMovto();
  const bool cotacao = modo == Modo::GerarCotacao;
  fcaption = cotacao ? "Gerar Cotação" : "Gerar Ordem Compra";
  ftabelatipo = cotacao ? "tppedidomaterial" : "tpordcompra";
  const std::int64_t e = session().cdempresa();
  for (const SolicitacaoGerarMovto::Item& i : solicitacao.itens()) {
    if (cotacao) {
      // One row in itpedidomaterial is enough to leave the item out, whatever its quantity, so the
      // same request item is not offered for a second material order.
      if (TGetSQL::getInt("select count(*) from itpedidomaterial where cdempresa=:e and cditsolicitacao=:i",
                          {{"e", e}, {"i", i.cditsolicitacao}}) > 0)
        continue;
    } else if (!(i.qtitem > i.qtatendida)) {
      // An item of 10 with 10 served has nothing left to buy and is skipped; with 4 served it
      // stays.
      continue;
    }
    linhaSolicitacao(i.cdproduto, i.cddigitado, i.qtitem, i.dsobservacao, i.cdordproducao, i.cditsolicitacao);
  }
}

// Keeps a pointer to the caller's requisition, which the generation later works on, so it must
// outlive the controller. GerarSolicitacao builds its lines and returns early; the two stock modes
// share the loop at the end.
TControllerGerarMovto::TControllerGerarMovto(Modo modo, TRequisicao& requisicao, std::int32_t cdtpmovto,
                                             core::Date adtestoque)
    : fmodo(modo), frequisicao(&requisicao), fcaption("Gerar Movimentação de Estoque") {
  fdtrequisicao = requisicao.dtemissao;
  data = hojeGerarMovto();
  if (modo == Modo::GerarSolicitacao) {
    fcaption = "Gerar Solicitação de Compras";
    ftabelatipo = "tpsolicitacao";
    fqteditavel = false;
    fdataeditavel = false;
    const std::int64_t e = session().cdempresa();
    for (const auto& i : requisicao.itrequisicao.items) {
      if (TGetSQL::getInt("select count(*) from itsolicitacao where cdempresa=:e and cditrequisicao=:i",
                          {{"e", e}, {"i", i->cditrequisicao}}) > 0)
        continue;
      // The line starts with what is left to serve: 10 asked and 4 served gives 6. An item already
      // served in full gives 0, and itensMarcados(true) drops it unless the quantity is raised.
      linhaSolicitacao(i->cdproduto, i->cddigitado, i->qtitem - i->qtatendida, i->dsobservacao, i->cdordproducao,
                       i->cditrequisicao);
    }
    // The move type stays unloaded in this mode; Confirmar and gerarCompras use `cdtipo` instead.
    return;
  }
  // Loaded before the loop because the direction of the type decides which items are offered and
  // with what quantity.
  ftpmovto.Select(session().cdempresa(), cdtpmovto);
  const bool saida = ftpmovto.tpmovto == "S";
  if (modo == Modo::GerarMovtoBaixa) {
    fborequisicaobaixa = true;
    fqteditavel = false;
    // An earlier stock date replaces today and locks the date box. An empty date, today or a later
    // one leaves today in place and the box editable.
    if (!adtestoque.isEmpty() && adtestoque < data) {
      data = adtestoque;
      fdataeditavel = false;
    }
  }
  for (const auto& i : requisicao.itrequisicao.items) {
    const ProdutoLinha p = produtoLinhaGerarMovto(i->cdproduto);
    LinhaGerarMovto l;
    // A return offers what was already served, so an item with nothing served has no line. A
    // settlement takes the other branch whatever its type.
    if (modo == Modo::GerarMovto && !saida) {
      if (i->qtatendida == 0) continue;
      l.qtitem = i->qtatendida;
    } else {
      if (i->qtatendida >= i->qtitem || p.qtestoque <= 0) continue;
      // The smaller of what is open and what is in stock: 10 asked, 4 served and 5 in stock gives
      // min(6, 5) = 5. The test above has already removed items without a positive value on both
      // sides.
      l.qtitem = std::min(i->qtitem - i->qtatendida, p.qtestoque);
    }
    l.cddigitado = i->cddigitado;
    l.nmproduto = p.nmproduto;
    l.dsobservacao = i->dsobservacao;
    l.cdordproducao = i->cdordproducao;
    l.dtentrega = TitrequisicaoList::VerificarOrdproducaoDtEntrega(i->cdordproducao);
    l.cdproduto = i->cdproduto;
    l.qtestoque = p.qtestoque;
    l.cdittabela = i->cditrequisicao;
    linhas.push_back(std::move(l));
  }
}

bool TControllerGerarMovto::GerarMovto(TRequisicao& requisicao, std::int32_t cdtpmovto) {
  TControllerGerarMovto c(Modo::GerarMovto, requisicao, cdtpmovto);
  // False stands alike for no dialog, a cancelled dialog and a generation that wrote nothing.
  if (!gDialogo || !gDialogo->Executar(c)) return false;
  return c.Gerar();
}

bool TControllerGerarMovto::GerarMovtoBaixa(TRequisicao& requisicao, std::int32_t cdtpmovto, core::Date adtestoque) {
  TControllerGerarMovto c(Modo::GerarMovtoBaixa, requisicao, cdtpmovto, adtestoque);
  if (!gDialogo || !gDialogo->Executar(c)) return false;
  return c.Gerar();
}

std::int32_t TControllerGerarMovto::GerarSolicitacao(TRequisicao& requisicao) {
  TControllerGerarMovto c(Modo::GerarSolicitacao, requisicao, 0);
  if (!gDialogo || !gDialogo->Executar(c)) return 0;
  // The result can be ignored because `fcodigo` starts at 0 and is set only from the generator's
  // answer, so codigoGerado already tells failure from success.
  c.Gerar();
  return c.codigoGerado();
}

std::int32_t TControllerGerarMovto::GerarCotacao(SolicitacaoGerarMovto& solicitacao) {
  TControllerGerarMovto c(Modo::GerarCotacao, solicitacao);
  if (!gDialogo || !gDialogo->Executar(c)) return 0;
  c.Gerar();
  return c.codigoGerado();
}

std::int32_t TControllerGerarMovto::GerarOrdCompra(SolicitacaoGerarMovto& solicitacao) {
  TControllerGerarMovto c(Modo::GerarOrdCompra, solicitacao);
  if (!gDialogo || !gDialogo->Executar(c)) return 0;
  c.Gerar();
  return c.codigoGerado();
}

std::string TControllerGerarMovto::ValidarFornecedor() const {
  // Zero means no supplier chosen and is accepted here with an empty name; Confirmar demands one
  // in the purchase-order mode.
  if (cdfornecedor == 0) return {};
  const std::string nome = TGetSQL::getStr("select rzsocial from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                           {{"e", session().cdempresa()}, {"f", cdfornecedor}});
  // Existence is decided by the count and not by the name, so a supplier stored with a blank name
  // is still accepted.
  if (TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:f",
                      {{"e", session().cdempresa()}, {"f", cdfornecedor}}) == 0)
    throw core::ValidationError("Código " + core::formatInt(cdfornecedor) + " inexistente na tabela fornecedor.",
                                "cdfornecedor");
  return nome;
}

bool TControllerGerarMovto::temOrdProducao() const {
  return std::any_of(linhas.begin(), linhas.end(), [](const LinhaGerarMovto& l) { return l.cdordproducao != 0; });
}

bool TControllerGerarMovto::temDtEntrega() const {
  return std::any_of(linhas.begin(), linhas.end(), [](const LinhaGerarMovto& l) { return !l.dtentrega.isEmpty(); });
}

void TControllerGerarMovto::ValidarQuantidade(const LinhaGerarMovto& linha) const {
  if (ftpmovto.tpmovto == "S" && linha.qtitem > linha.qtestoque)
    throw core::ValidationError("Quantidade da baixa não pode ser maior do que a quantidade em estoque (" +
                                    core::formatDouble(linha.qtestoque, ',') + ") do produto.",
                                "qtitem");
  // A return gives back at most what the item was served: more would enter
  // stock that never left and leave the item served below zero.
  if (fmodo == Modo::GerarMovto && ftpmovto.tpmovto != "S" && frequisicao) {
    // The served quantity is read from the requisition itself, since the line only holds the
    // amount being returned. With 3 served, 3 passes and 4 is refused. A line whose item is not in
    // the requisition has no limit to compare with and passes.
    const int k = frequisicao->itrequisicao.get_indice(linha.cdittabela);
    if (k < 0) return;
    const double atendida = frequisicao->itrequisicao[static_cast<std::size_t>(k)].qtatendida;
    if (linha.qtitem > atendida)
      throw core::ValidationError("Quantidade da devolução não pode ser maior do que a quantidade atendida (" +
                                      core::formatDouble(atendida, ',') + ") do produto.",
                                  "qtitem");
  }
}

// Builds a separate list of requisition items from the ticked lines, leaving the requisition
// untouched. It reads `frequisicao`, so it serves only the modes built on a requisition. With
// `comQuantidade` lines at zero or below are dropped as well.
TitrequisicaoList TControllerGerarMovto::itensMarcados(bool comQuantidade) const {
  TitrequisicaoList itens;
  for (const LinhaGerarMovto& l : linhas) {
    if (l.boativar != "S" || (comQuantidade && l.qtitem <= 0)) continue;
    TItRequisicao* i = itens.New();
    const int k = frequisicao->itrequisicao.get_indice(l.cdittabela);
    // The item in memory is preferred, and the database is read only for one the requisition does
    // not hold.
    if (k >= 0) *i = frequisicao->itrequisicao[static_cast<std::size_t>(k)];
    else i->Select(session().cdempresa(), l.cdittabela);
    // The copy stands for this operation alone: its quantity is what the line moves now and its
    // served part restarts at 0. An item of 10 with 4 served and 6 on the line becomes 6 with 0
    // served.
    i->qtitem = l.qtitem;
    i->qtatendida = 0;
    i->dsobservacao = l.dsobservacao;
  }
  return itens;
}

void TControllerGerarMovto::ValidarData() {
  if (!fborequisicaobaixa || linhas.empty()) return;
  if (data > hojeGerarMovto()) throw core::ValidationError("Data da baixa não pode ser maior do que a data atual.", "data");
  if (data < fdtrequisicao)
    throw core::ValidationError("Data da baixa não pode ser menor do que a data da requisição.", "data");
  // Ticked lines at zero go along too, so the quantity worked out for them is also copied back
  // below.
  TitrequisicaoList itens = itensMarcados(false);
  if (itens.Count() == 0) return;
  core::Date dt = data;
  std::string mensagem;
  TCclasseRequisicaoBaixa::ListaBaixaTelaDtEstoque(itens, dt, true, mensagem);
  // The call receives `dt` by reference; a changed value means the stock cannot meet the chosen
  // date. Aborting here leaves both `data` and the line quantities as they were.
  if (dt != data) {
    session().interaction().warn("Não há estoque disponível para esta data.\rNa data " + core::displayDate(dt) +
                                 "\r" + itens.msgqtd());
    throw core::Abort();
  }
  for (LinhaGerarMovto& l : linhas) {
    const int k = itens.get_indice(l.cdittabela);
    if (k >= 0) l.qtitem = itens[static_cast<std::size_t>(k)].qtitem;
  }
}

// The first broken rule throws, so the order below decides which message the person sees. In the
// purchase modes the type comes from `cdtipo`, in the stock modes from the loaded move type.
void TControllerGerarMovto::Confirmar() {
  const bool compra = !dataVisivel();
  if ((compra ? cdtipo : ftpmovto.cdtpmovto) == 0) throw core::ValidationError("tipo é um campo obrigatório.", "tipo");
  if (std::none_of(linhas.begin(), linhas.end(), [](const LinhaGerarMovto& l) { return l.boativar == "S"; }))
    throw core::ValidationError("Seleção de algum produto é obrigatório!");
  // One ticked line with a quantity is enough; other ticked lines at zero are silently left out
  // when the documents are generated.
  if (std::none_of(linhas.begin(), linhas.end(),
                   [](const LinhaGerarMovto& l) { return l.boativar == "S" && l.qtitem > 0; }))
    throw core::ValidationError("O produto selecionado deve ter a quantidade maior do que zero!");
  // The delivery day itself is still allowed: with delivery on the 10th, a move on the 10th passes
  // and one on the 11th is refused. Lines without a delivery date are not tested.
  for (const LinhaGerarMovto& l : linhas)
    if (!compra && !l.dtentrega.isEmpty() && l.dtentrega < data)
      throw core::ValidationError("A ordem de produção " + core::formatInt(l.cdordproducao) +
                                  " está com a data de entrega preenchida " + core::displayDate(l.dtentrega) + ".\r" +
                                  "A baixa não pode ser maior que a data de entrega.");
  for (const LinhaGerarMovto& l : linhas)
    if (l.boativar == "S") ValidarQuantidade(l);
  if (fborequisicaobaixa) {
    TitrequisicaoList itens = itensMarcados(true);
    std::string mensagem;
    TCclasseRequisicaoBaixa::ListaBaixaTela(itens, mensagem);
    if (mensagem.empty() && data < hojeGerarMovto()) {
      // Rebuilt from the lines so the dated check starts from the quantities on screen, whatever
      // the first call left in the list. It runs only for a past date and only when the first
      // check gave no message, and `dt` is a copy so `data` cannot change here.
      itens = itensMarcados(true);
      core::Date dt = data;
      TCclasseRequisicaoBaixa::ListaBaixaTelaDtEstoque(itens, dt, false, mensagem);
    }
    if (!mensagem.empty()) throw core::ValidationError(mensagem);
  }
  if (fmodo == Modo::GerarOrdCompra) {
    if (cdfornecedor == 0) throw core::ValidationError("FORNECEDOR é um campo obrigatório.", "cdfornecedor");
    if (cdcondpagto == 0)
      throw core::ValidationError("CONDIÇÃO DE PAGAMENTO é um campo obrigatório.", "cdcondpagto");
  }
}

bool TControllerGerarMovto::gerarCompras() {
  if (fmodo == Modo::GerarSolicitacao) {
    // The copy keeps the requisition's header but holds only the ticked items, so the caller's own
    // item list is not cut down. The new status is the one thing carried back to the original.
    TRequisicao copia = *frequisicao;
    copia.itrequisicao.Clear();
    TitrequisicaoList itens = itensMarcados(true);
    for (auto& i : itens.items) copia.itrequisicao.items.push_back(std::move(i));
    if (copia.itrequisicao.Count() == 0) return false;
    fcodigo = TModelRequisicao::GerarSolicitacao(cdtipo, copia);
    frequisicao->cdstrequisicao = copia.cdstrequisicao;
    return fcodigo != 0;
  }
  std::vector<LinhaGerarMovto> marcadas;
  for (const LinhaGerarMovto& l : linhas)
    if (l.boativar == "S" && l.qtitem > 0) marcadas.push_back(l);
  // Both generators find the request item through each line's `cdittabela`. Confirmar has already
  // required at least one ticked line with a quantity, so the list is not empty after it.
  fcodigo = fmodo == Modo::GerarCotacao ? fsolicitacao->GerarCotacao(cdtipo, marcadas)
                                        : fsolicitacao->GerarOrdCompra(cdtipo, cdcondpagto, cdfornecedor, marcadas);
  return fcodigo != 0;
}

bool TControllerGerarMovto::Gerar() {
  if (!dataVisivel()) return gerarCompras();
  TRequisicao copia = *frequisicao;
  copia.itrequisicao.Clear();
  TitrequisicaoList itens = itensMarcados(true);
  for (auto& i : itens.items) copia.itrequisicao.items.push_back(std::move(i));
  if (copia.itrequisicao.Count() == 0) return false;
  // Only GerarMovto with a type other than exit is a return; a settlement, or GerarMovto with an
  // exit type, goes to Baixar. Both calls take the full requisition and, beside it, the copy with
  // just the quantities to move now.
  if (fmodo == Modo::GerarMovto && ftpmovto.tpmovto != "S")
    return TModelRequisicao::Estornar(*frequisicao, copia, ftpmovto.cdtpmovto, data);
  return TModelRequisicao::Baixar(*frequisicao, copia, ftpmovto.cdtpmovto, data);
}

}  // namespace orvane::stock
