#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/itens_escolhidos.h"
#include "ui/search/controller/localizar_base.h"

// The goods-receipt search's model ("Localizar Compra"): the receipts by some
// sixty criteria (documents, parties, values, dates, items, taxes), in three
// views (receipts with their totals; the same with their items; one row per
// item of the return-type receipts with the days left to send it back) and
// a per-product mode (one row per receipt item of one product); the items of
// the listed receipts; and the outgoing-invoice form's picker of received
// items to return (each item once, with what is left to return). The dialog
// is ui/search/view/localizar_entrada.h.
namespace orvane::ui {

class TLocalizarEntrada : public TLocalizarBase {
 public:
  enum class Visao { Compra, CompraItens, Devolucao };
  explicit TLocalizarEntrada(platform::db::Connection& connection);
  ~TLocalizarEntrada() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override;
  void Criterios(std::string& where) const override;

  Visao visao = Visao::Compra;
  // The item-selection mode of the invoice form's picker (items shown).
  bool padraoItens = false;
  // The product of the per-product mode (0 outside it).
  std::int64_t fcdproduto = 0;
  bool MostraItens() const { return padraoItens || visao == Visao::CompraItens; }

  std::string ConsultaItens() const;
  void LocalizarItens();
  platform::db::Query& itens() { return *itens_; }

  // ---- the items chosen to return
  TItensEscolhidos& escolhidos() { return escolhidos_; }
  // A receipt dropped: each item with something left to return is added once
  // with that quantity and its total; the items already returned whole are
  // named in the text given back (empty when there is none).
  std::string SoltarEntrada(std::int64_t cdentrada);

  // ---- typed criteria
  struct Textos {
    std::string cdfornecedor, cdcliente, cdtransportadora, cdcondpagto, cdordcompra, nusaida, cdproduto, nucntcusto,
        nuplconta, cdcfop, nuclfiscal;
    // Text lists: the chosen key ("" for none).
    std::string nustdocumento, nudocfiscalicms, nusticms, nustipi, nustpis, nustcofins, cdtpfornecedor,
        cdspedc197ajuste;
    bool tpfornecedorVazio = false;
    // Radio groups: 0 "Sim", 1 "Não", anything else "Ambos".
    int possuiXml = 2, bonaoconferido = 2, boretorno = 2, borecuperaicms = 2, borecuperaipi = 2, borecuperapis = 2,
        boretencaopis = 2, borecuperacofins = 2, boretencaocofins = 2;
  };
  Textos textos;

 private:
  std::unique_ptr<platform::db::Query> itens_;
  TItensEscolhidos escolhidos_;
};

}  // namespace orvane::ui
