#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "sales/apporders/orm/pedidoapp.h"
#include "sales/quotations/orm/orcamento.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::sales {

// The critical-analysis dialog of a quotation (item code empty) or of an item;
// true when it ends with OK and its rows were written. The screen library
// installs it; without it no analysis can be made and the result is false.
using AnaliseCritica = std::function<bool(const std::string& cdorcamento, const std::string& cditorcamento)>;
void setAnaliseCritica(AnaliseCritica dialogo);
bool executarAnaliseCritica(const std::string& cdorcamento, const std::string& cditorcamento);

// The justification dialog (title, text in and out); false when cancelled.
// Without the screen library the person is asked for the text.
using Justificativa = std::function<bool(const std::string& titulo, std::string& texto)>;
void setJustificativa(Justificativa dialogo);

// The operations on stored quotations. Whatever one operation writes goes in
// one transaction; questions to the person come before it.
class TModelOrcamento {
 public:
  // A requisition of the materials of the quotation's production orders;
  // -1 when they have none.
  static std::int32_t GerarRequisicao(std::int64_t cdempresa, std::int32_t cdorcamento);
  // One purchase quotation per material product of the items' process
  // methods; their codes, one per line, in `codigos`.
  static void GerarCotacao(TOrcamento& orcamento, std::string& codigos);
  // One purchase quotation for the items' material rows; its code.
  static std::int32_t GerarCotacaoItOrcamento(TOrcamento& orcamento);
  // The payment-means rows from the payment terms (nothing written); false
  // without payment terms.
  static bool GerarDuplicata(TOrcamento& orcamento);
  // The new status with its history row; false, writing nothing, when the
  // critical analysis the status needs is cancelled. The justification is
  // asked before the write.
  static bool SetStatus(TOrcamento& orcamento, std::int32_t cdstorcamento);
  // The justification a status change of the quotation is recorded with:
  // the text given, or, when the type asks for one and none was given, what
  // the person types in the justification dialog (empty when cancelled).
  static std::string JustificativaMudancaStatus(const TOrcamento& orcamento, std::string justificativa);
  static bool RegistrarMudancaStatus(TOrcamento& orcamento, std::int32_t cdstorcamento,
                                     std::string dsjustificativa);
  static bool AnaliseCriticaFoiFeito(std::int32_t cdorcamento);
  static bool AnaliseCriticaItemFoiFeito(const std::string& cditorcamento);
  static bool AnaliseCriticaItemRestrita(const std::string& cditorcamento);
  // The item's surcharge becomes the sum of its analysis's answer values and
  // the quotation's total follows; nothing for a restricted analysis.
  static void calcular_acrescimo_analise_critica(const std::string& cditorcamento);
  // The quotation's product gets its items as process-method materials, and
  // each item's product the item's rows; false when the quotation does not exist.
  static bool CreateMetodoProcesso(std::int32_t cdorcamento);
  static void DataPrevisaoMenorDataAtual(const TOrcamento& orcamento);
  // Each item in turn updates the process method of its production orders;
  // stops at the first that finds none. False for no items.
  static bool AtualizarMetodoProcesso(const std::vector<std::int32_t>& itens);
  // A new quotation from an order of the external order source (nothing written).
  static void AtribuirPedidoPavo(TOrcamento& orcamento, const TPAVO_Pedidos& pedido, core::DateTime tsinclusao);
  // The order's items whose product the quotation does not hold yet; true when any.
  static bool ImportarItPedidoPavo(std::int32_t codigo_pedido, TOrcamento& orcamento, bool boinserir,
                                   TitorcamentoList& itens);
};

class TModelItorcamento {
 public:
  // `destino` becomes a copy of `origem` in the quotation `cdorcamento` with
  // its detail rows, taxes of the type and a new markup; inserted.
  static void Copiar(TITOrcamento& destino, std::int32_t cdorcamento, const std::string& bonaceitaret,
                     const TITOrcamento& origem, const TTPOrcamento& tipo);
  // The same without writing: the item and its rows get their new codes.
  static void PrepararCopia(TITOrcamento& destino, std::int32_t cdorcamento, const std::string& bonaceitaret,
                            const TITOrcamento& origem, const TTPOrcamento& tipo);
  // Inserts a prepared copy with its rows.
  static void GravarCopia(platform::db::Transaction& tr, TITOrcamento& item, core::DateTime agora);
  // The source item's file rows and stored files, copied under new codes
  // (never over an existing file; a failed copy is reported and skipped).
  static void CopiarArquivo(TITOrcamento& destino, std::int32_t cditorcamentoorigem);
  static bool CreateMetodoProcesso(std::int32_t cditorcamento);
  // The production order of every sales-order item made from the quotation
  // item takes the item's resources, materials and costs; false when no such
  // production order exists.
  static bool AtualizarMetodoProcesso(std::int32_t cditorcamento);
  static bool ImportarItOrcamentoPavo(std::int32_t cdorcamento, TITOrcamento& item, const TPAVO_Pedidos_Itens& it,
                                      core::DateTime tsinclusao);
  // The raw-material value of the quotation item behind a production order.
  static core::Currency ValorMateriaPrimaOrcamento(std::int32_t cdordproducao, const std::string& abosemipi);
};

class TModelOrcamentoCopiar {
 public:
  TOrcamento origem;
  TOrcamento destino;
  // The copy's code.
  std::int32_t Copiar(std::int32_t cdorcamento);
};

// The approval of discounts above a product's maximum through the signature
// dialog and the approval rule (the program and the tests install it).
void instalarAprovacoesOrcamento();

}  // namespace orvane::sales
