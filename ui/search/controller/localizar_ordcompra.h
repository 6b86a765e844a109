#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/itens_escolhidos.h"
#include "ui/search/controller/localizar_base.h"

// The purchase-order search's model: the orders by supplier, type, status,
// application, terms, value, dates, item product, account, CR number,
// production order, quotation, purchase request, buyer, lot, critical
// supplier and freight type, in three views (orders; orders with their
// items; one row per item); the items of the listed orders; and the
// goods-receipt form's item picker (an order dropped adds its items still to
// receive, an item itself, each once). The dialog is
// ui/search/view/localizar_ordcompra.h.
namespace orvane::ui {

class TLocalizarOrdCompra : public TLocalizarBase {
 public:
  enum class Visao { OrdCompra, OrdCompraItens, OrdCompraProduto };
  explicit TLocalizarOrdCompra(platform::db::Connection& connection);
  ~TLocalizarOrdCompra() override;

  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by ORDCOMPRA.dtemissao desc,ORDCOMPRA.cdordcompra"; }
  void Criterios(std::string& where) const override;

  Visao visao = Visao::OrdCompra;
  std::string ConsultaItens() const;
  void LocalizarItens();
  platform::db::Query& itens() { return *itens_; }

  TItensEscolhidos& escolhidos() { return escolhidos_; }
  bool AdicionarOrdCompra(std::int64_t cdordcompra);
  bool AdicionarItemAtual();

  // Of the orders given (codes of rows of the result), those whose status is
  // the open one (a new order's status) or the fully received one: what
  // approval and the supplier rating act on. Decided by the status flag and
  // code, not by the names shown.
  std::vector<std::int64_t> Abertas(const std::vector<std::int64_t>& cdordcompras) const;
  std::vector<std::int64_t> Atendidas(const std::vector<std::int64_t>& cdordcompras) const;

  struct Textos {
    std::string cdfornecedor, cdproduto, nuplconta, nucr, cdordproducao, cdorcamento, cdsolicitacao,
        cdfuncionariocontato, nulote, cdtpfrete;
    int critico = 2;  // 0 "Sim", 1 "Não", 2 "Todas"
  };
  Textos textos;

 private:
  std::vector<std::int64_t> comStatus(const std::vector<std::int64_t>& cds,
                                      const std::function<bool(const platform::db::Dataset&)>& status) const;
  core::Value emissaoDe(std::int64_t cdordcompra);
  std::unique_ptr<platform::db::Query> itens_;
  TItensEscolhidos escolhidos_;
};

}  // namespace orvane::ui
