#pragma once
#include <cstdint>
#include <string>

#include "ui/search/controller/itens_escolhidos.h"
#include "ui/search/controller/localizar_base.h"

// The service-order search's model: the orders by equipment, notes, the
// customer or supplier (as the company's person-based order types say), type,
// status, people, four periods, values and stage (with its start date), newest
// number first; the items of the listed orders; and the outgoing-invoice
// form's item picker (an order dropped adds its items, an item itself, each
// once). The dialog is ui/search/view/localizar_ordserv.h.
namespace orvane::ui {

// What the company's service-order and equipment types use.
struct ConfiguracaoOrdserv {
  // "cliente" or "fornecedor" when some order type is person-based; empty otherwise.
  std::string tpforncliente;
  bool equipamento = false, serie = false, patrimonio = false, cor = false;
  std::string nomeSerie = "Série", nomePatrimonio = "Patrimônio";
  static ConfiguracaoOrdserv DaEmpresa(platform::db::Connection& connection, std::int64_t cdempresa);
};

class TLocalizarOrdserv : public TLocalizarBase {
 public:
  explicit TLocalizarOrdserv(platform::db::Connection& connection);
  std::string SelectBase() const override;
  std::string OrderBy() const override { return "order by ordserv.nuordserv desc"; }
  void Criterios(std::string& where) const override;

  std::string ConsultaItens() const;
  void LocalizarItens();
  platform::db::Query& itens() { return *itens_; }
  TItensEscolhidos& escolhidos() { return escolhidos_; }
  bool AdicionarOrdserv(std::int64_t cdordserv);
  bool AdicionarItemAtual();

  // The stage start date needs a stage; raised before the search.
  void ValidarEtapa() const;

  std::string tpforncliente;  // the person kind the person criterion filters (empty: none)
  std::string nuserie, nupatrimonio, dsobservacao, cdpessoa, cdfuncionarioatendente, cdfuncionariotecnico,
      cdfuncionarioconserto, cdfuncionariovendedor;
  std::string tppessoa;  // "F" or "J" (the first letter of "Física"/"Jurídica"); empty for none

 private:
  bool comDataEtapa() const;
  std::unique_ptr<platform::db::Query> itens_;
  TItensEscolhidos escolhidos_;
};

}  // namespace orvane::ui
