#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// A product group of a company: a node of the group tree (`cdgrupopai`, 0 at
// the top; `nunivel` its level number) whose columns are the defaults its
// products take. `nucdproduto` is the last product code the group's own
// numbering gave (0: the group does not number).
class TGrupo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TGrupo)
 public:
  std::int32_t cdgrupo = 0;
  std::string cdorigem;
  std::int32_t cdtpproduto = 0;
  std::int32_t cdgrupopai = 0;
  std::string cdtpitem;
  std::int32_t cdunidade = 0;
  std::string nusticms;
  std::int32_t cdmaterial = 0;
  std::string cdnaturezaconta;
  std::string cdindicadortpconta;
  std::int32_t cdregrast = 0;
  std::int32_t cdtpcomissaoproduto = 0;
  std::int32_t cdforma = 0;
  std::int32_t cdnorma = 0;
  std::string cdbccalculocredito;
  std::string nustpis;
  std::string nustcofins;
  std::int32_t cdplconta = 0;
  std::int32_t cdplcontasaida = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdcntcustosaida = 0;
  std::string nucstibscbs;
  std::string nucclasstrib;
  std::string nmgrupo;
  std::string nunivel;
  std::string borecuperaipi;
  std::string borecuperaicms;
  std::string borecuperapis;
  std::string borecuperacofins;
  std::string boipi;
  std::string boicms;
  std::string bopis;
  std::string bocofins;
  double alipi = 0;
  double alicms = 0;
  double alpis = 0;
  double alcofins = 0;
  std::string bogerarlivroproducao;
  std::string nuclfiscal;
  std::string nucontaestoque;
  std::int32_t nucontaativo = 0;
  std::string cdcontaativo;
  std::string nmcontaativo;
  std::string bocomissao;
  double prcomissao = 0;
  std::string boproduto;
  std::string bompdobem;
  core::Currency vlmpdobem;
  std::string bosaida;
  std::string boentrada;
  std::string boordcompra;
  std::string bopedido;
  std::string boorcamento;
  std::string boordserv;
  std::string bomovto;
  std::string bopedidomaterial;
  std::int32_t nudiasvencimento = 0;
  std::string bodesativarprodutozerado;
  std::string nuplconta;
  std::string nuplcontasaida;
  std::string nucntcusto;
  std::string nucntcustosaida;
  std::string nucest;
  double alicmsred = 0;
  double prdescontomaximo = 0;
  std::int32_t nucdproduto = 0;
};

class TgrupoList : public TListaEstoque<TGrupo> {
 public:
  int Indice(std::int32_t acdgrupo) const { return indiceDe(&TGrupo::cdgrupo, acdgrupo); }
  // The entry's index; a missing one is appended and loaded by code (an empty
  // entry stays when no row exists).
  int CarregarRegistro(std::int32_t acodigo);
  // As CarregarRegistro; null when no row exists.
  TGrupo* RetornarCarregarRegistro(std::int32_t acodigo);
};

}  // namespace orvane::stock
