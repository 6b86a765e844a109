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
  std::int32_t cdittabela = 0;  // the requisition item
};

// The rules of the move generation dialog over the open lines of a
// requisition: the lines and settings of its mode, the date and quantity
// rules, the checks of "&OK" and the settlement or return it then runs. The
// dialog itself (Qt, or the person's script in tests) is installed as a
// DialogoGerarMovto.
class TControllerGerarMovto {
 public:
  enum class Modo { GerarMovto, GerarMovtoBaixa };

  TControllerGerarMovto(Modo modo, TRequisicao& requisicao, std::int32_t cdtpmovto, core::Date adtestoque = {});

  // The return mode (the requisition form's "Devolver"): a move of the type,
  // the date editable. True when the person confirmed and the moves were written.
  static bool GerarMovto(TRequisicao& requisicao, std::int32_t cdtpmovto);
  // The settlement mode: the quantities fixed, the date the stock date when
  // it is earlier than today (then fixed).
  static bool GerarMovtoBaixa(TRequisicao& requisicao, std::int32_t cdtpmovto, core::Date adtestoque);

  Modo modo() const { return fmodo; }
  const std::string& caption() const { return fcaption; }
  const TTpMovto& tpmovto() const { return ftpmovto; }
  bool borequisicaobaixa() const { return fborequisicaobaixa; }
  bool dataEditavel() const { return fdataeditavel; }
  bool quantidadeEditavel() const { return fqteditavel; }
  // Whether any line has a production order (the two order columns show).
  bool temOrdProducao() const;

  std::vector<LinhaGerarMovto> linhas;
  core::Date data;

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

  Modo fmodo;
  TRequisicao& frequisicao;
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

}  // namespace orvane::stock
