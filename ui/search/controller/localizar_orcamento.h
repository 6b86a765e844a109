#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_base.h"

// The quotation search's model: one row per quotation (or per quotation item
// while it serves the order-item link), the items of the listed quotations,
// the items collected for the sales-order form, and the texts of its prints;
// and the order-checking search's model. The dialogs are
// ui/search/view/localizar_orcamento.h.
namespace orvane::ui {

class TLocalizarOrcamento : public TLocalizarBase {
 public:
  explicit TLocalizarOrcamento(platform::db::Connection& connection);
  ~TLocalizarOrcamento() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by O.DTEMISSAO desc"; }
  std::string CondicoesFixas() const override;
  void Criterios(std::string& where) const override;

  bool fvinculo = false;  // one row per item (linking an order item)
  // A representative the company binds to the user: a fixed condition.
  std::int64_t cdrepresentanteFixo = 0;

  // ---- typed criteria
  std::string nucontrato, dsdesenho, dsobservacaoitem, dsdesenhoposicao, nuitem, nucotacao, cdproduto, cdordproducao,
      cdcliente, cdfuncionario, cdprodutoprincipal, cditcontcliente, cdmunicipio;

  std::string ConsultaItens() const;
  void LocalizarItens();
  platform::db::Query& itens() { return *itens_; }
  platform::db::Dataset& coletados() { return *coletados_; }
  // Collects every item of the quotation (from the item query) or the item
  // query's current row, each item once.
  void ColetarOrcamento(std::int64_t cdorcamento);
  void ColetarItemAtual();
  std::vector<std::int64_t> CodigosColetados() const;
  void LimparColetados();

  // The WHERE text of one report 333 over the given quotations of the session
  // company, one quotation or several: "where orcamento.cdempresa=<n> and
  // orcamento.cdorcamento in (<codes>)"; empty for none.
  static std::string WhereTodos(const std::vector<std::int64_t>& cdorcamentos);

 private:
  void coletar(const platform::db::Dataset& item);
  std::unique_ptr<platform::db::Query> itens_;
  std::unique_ptr<platform::db::Dataset> coletados_;
};

class TLocalizarConferenciaPedido : public TLocalizarBase {
 public:
  explicit TLocalizarConferenciaPedido(platform::db::Connection& connection);
  std::string SelectBase() const override;
  void Criterios(std::string& where) const override;
  std::string cdfuncionario, cdproduto, nupedido;
};

}  // namespace orvane::ui
