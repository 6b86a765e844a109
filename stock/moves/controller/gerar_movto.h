#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "stock/moves/orm/movto.h"
#include "stock/requisitions/orm/requisicao.h"

namespace orvane::stock {

// One line of the move generation dialog: a requisition item with the
// quantity to move now.
struct LinhaGerarMovto {
  std::string boativar = "S";  // the tick
  std::string cddigitado;
  std::string nmproduto;
  double qtitem = 0;
  std::string dsobservacao;
  std::int32_t cdordproducao = 0;
  core::Date dtentrega;
  std::int32_t cdproduto = 0;
  double qtestoque = 0;
  std::int32_t cdittabela = 0;  // the requisition item or the purchase-request item
};

// The purchase request the purchase modes work on, as purchasing hands it in:
// its items, and the material order or purchase order made of the lines the
// person ticked (each line's `cdittabela` the request item; only lines ticked
// with a quantity). The generators answer the document's code, 0 for none,
// and bring the request's status up to date.
class SolicitacaoGerarMovto {
 public:
  struct Item {
    std::int32_t cditsolicitacao = 0;
    std::int32_t cdproduto = 0;
    std::string cddigitado;
    double qtitem = 0;
    double qtatendida = 0;
    std::string dsobservacao;
    std::int32_t cdordproducao = 0;
  };
  virtual ~SolicitacaoGerarMovto() = default;
  virtual std::vector<Item> itens() const = 0;
  virtual std::int32_t GerarCotacao(std::int32_t cdtppedidomaterial, const std::vector<LinhaGerarMovto>& marcadas) = 0;
  virtual std::int32_t GerarOrdCompra(std::int32_t cdtpordcompra, std::int32_t cdcondpagto, std::int64_t cdfornecedor,
                                      const std::vector<LinhaGerarMovto>& marcadas) = 0;
};

// The rules of the move generation dialog over the open lines of a
// requisition or of a purchase request: the lines and settings of its mode,
// the date and quantity rules, the checks of "&OK" and what it then
// generates (a settlement or return, a purchase request, a material order or
// a purchase order). The dialog itself (Qt, or the person's script in tests)
// is installed as a DialogoGerarMovto; the purchase documents are generated
// by what purchasing installs (ComprasGerarMovto).
class TControllerGerarMovto {
 public:
  enum class Modo { GerarMovto, GerarMovtoBaixa, GerarSolicitacao, GerarCotacao, GerarOrdCompra };

  TControllerGerarMovto(Modo modo, TRequisicao& requisicao, std::int32_t cdtpmovto, core::Date adtestoque = {});
  // The purchase-request modes (GerarCotacao, GerarOrdCompra).
  TControllerGerarMovto(Modo modo, SolicitacaoGerarMovto& solicitacao);

  // The return mode (the requisition form's "Devolver"): a move of the type,
  // the date editable. True when the person confirmed and the moves were written.
  static bool GerarMovto(TRequisicao& requisicao, std::int32_t cdtpmovto);
  // The settlement mode: the quantities fixed, the date the stock date when
  // it is earlier than today (then fixed).
  static bool GerarMovtoBaixa(TRequisicao& requisicao, std::int32_t cdtpmovto, core::Date adtestoque);
  // A purchase request of the requisition's items not yet in one, each with
  // what is left to serve. Its code; 0 when cancelled.
  static std::int32_t GerarSolicitacao(TRequisicao& requisicao);
  // A material order of the request's items not yet in one. Its code; 0 when cancelled.
  static std::int32_t GerarCotacao(SolicitacaoGerarMovto& solicitacao);
  // A purchase order of the request's items not fully served, for the
  // supplier and payment terms chosen. Its code; 0 when cancelled.
  static std::int32_t GerarOrdCompra(SolicitacaoGerarMovto& solicitacao);

  Modo modo() const { return fmodo; }
  const std::string& caption() const { return fcaption; }
  const TTpMovto& tpmovto() const { return ftpmovto; }
  bool borequisicaobaixa() const { return fborequisicaobaixa; }
  bool dataEditavel() const { return fdataeditavel; }
  bool quantidadeEditavel() const { return fqteditavel; }
  // Whether any line has a production order (the two order columns show).
  bool temOrdProducao() const;
  // Some row's production order has a delivery date.
  bool temDtEntrega() const;
  // The table the type box lists: "tpmovto", "tpsolicitacao", "tppedidomaterial" or "tpordcompra".
  const std::string& tabelaTipo() const { return ftabelatipo; }
  // Whether the date box shows (the stock modes) and the supplier and
  // payment-terms boxes show (the purchase-order mode).
  bool dataVisivel() const { return fmodo == Modo::GerarMovto || fmodo == Modo::GerarMovtoBaixa; }
  bool fornecedorVisivel() const { return fmodo == Modo::GerarOrdCompra; }

  std::vector<LinhaGerarMovto> linhas;
  core::Date data;
  // The type chosen in the purchase modes (the stock modes take the move type given).
  std::int32_t cdtipo = 0;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdcondpagto = 0;
  // The code of the document generated in a purchase mode.
  std::int32_t codigoGerado() const { return fcodigo; }

  // Leaving the supplier box: a code that is not a supplier is refused
  // ("Código <n> inexistente na tabela fornecedor."); the supplier's name.
  std::string ValidarFornecedor() const;

  // A quantity above the line's stock, for an exit type: "Quantidade da baixa
  // não pode ser maior do que a quantidade em estoque (...) do produto.".
  void ValidarQuantidade(const LinhaGerarMovto& linha) const;
  // The date rules of the settlement mode (run as the date is changed or
  // left): not after today, not before the requisition, and the ticked
  // quantities lowered to what the stock holds at that date.
  void ValidarData();
  // The checks of "&OK", in their order; each raises the person's text.
  void Confirmar();
  // After "&OK": the ticked lines settled or returned.
  bool Gerar();

 private:
  TitrequisicaoList itensMarcados(bool comQuantidade) const;
  bool gerarCompras();
  void linhaSolicitacao(std::int32_t cdproduto, const std::string& cddigitado, double qtitem,
                        const std::string& dsobservacao, std::int32_t cdordproducao, std::int32_t cdittabela);

  Modo fmodo;
  TRequisicao* frequisicao = nullptr;
  SolicitacaoGerarMovto* fsolicitacao = nullptr;
  std::string ftabelatipo = "tpmovto";
  std::int32_t fcodigo = 0;
  TTpMovto ftpmovto;
  std::string fcaption;
  bool fborequisicaobaixa = false;
  bool fdataeditavel = true;
  bool fqteditavel = true;
  core::Date fdtrequisicao;
};

// What shows the dialog to the person: lets the lines be ticked and their
// quantities and the date changed, runs Confirmar on "&OK" (a refusal keeps it
// open) and answers whether it ended with "&OK".
class DialogoGerarMovto {
 public:
  virtual ~DialogoGerarMovto() = default;
  virtual bool Executar(TControllerGerarMovto& dialogo) = 0;
};
void instalarDialogoGerarMovto(DialogoGerarMovto* dialogo);
DialogoGerarMovto* dialogoGerarMovto();

// What generates the purchase request of a requisition (the dialog's
// request mode); purchasing installs it. Without it that mode refuses.
class ComprasGerarMovto {
 public:
  virtual ~ComprasGerarMovto() = default;
  virtual std::int32_t GerarSolicitacao(std::int32_t cdtpsolicitacao, TRequisicao& requisicao) = 0;
};
void instalarComprasGerarMovto(ComprasGerarMovto* compras);
ComprasGerarMovto* comprasGerarMovto();

}  // namespace orvane::stock
