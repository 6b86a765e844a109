#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"

namespace orvane::stock {

// The columns of a product row (table `produto`), in column order; the record
// with its rules and owned lists is TProduto (produto.h). Flags hold "S" or
// "N". `qtdisponivel` is `qtestoque` - `qtpedido` and `qttransportedisponivel`
// `qtestoque` - `qttransporte`; `dtestoque` is the earliest stock date still
// to be replayed by the average-cost engine.
class TProdutoColunas : public persistence::TRegistroOrvane {
 public:
  std::int32_t cdproduto = 0;
  std::int32_t cdunidade = 0;
  std::int32_t cdtpproduto = 0;
  std::int32_t cdprodutoauxiliar = 0;
  std::int32_t cdgrupo = 0;
  std::string cdorigem;
  std::int64_t cdfornecedor = 0;
  std::int32_t cdcor = 0;
  std::int32_t cdtamanho = 0;
  std::int32_t cdmodbcicms = 0;
  std::int32_t cdgrade = 0;
  std::int32_t cdmodbcsticms = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdplcontasaida = 0;
  std::int32_t cdmaterial = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdcntcustosaida = 0;
  std::int32_t cdforma = 0;
  std::int32_t cdtpcomissaoproduto = 0;
  std::int32_t cdregrast = 0;
  std::string cdindicadortpconta;
  std::string cdnaturezaconta;
  std::string nusticms;
  std::int32_t cditentrada = 0;
  std::string nustpis;
  std::string nustcofins;
  std::string nustipi;  // the IPI situation the quick new-product form sets
  std::string cdbccalculocredito;
  std::int32_t cdnorma = 0;
  std::int32_t cdunidade2 = 0;
  std::string cdtpitem;
  std::int32_t cdtpqtitemordproducao = 0;
  std::int32_t cdindescala = 0;
  std::int32_t cdplcontabil0500 = 0;
  std::int32_t cdlistaservico = 0;
  std::string cdgeneroitem;
  std::string nucstibscbs;
  std::string nucclasstrib;
  std::int32_t cdnbs = 0;
  std::int32_t cdcclass = 0;
  std::string nmproduto;
  std::string cdalternativo;
  double qtestoque = 0;
  double qtestmin = 0;
  double qtestmax = 0;
  double qtestprev = 0;
  std::string borecuperaicms;
  std::string borecuperaipi;
  std::string borecuperapis;
  std::string borecuperacofins;
  double alipi = 0;
  double alicms = 0;
  double alpis = 0;
  double alcofins = 0;
  std::string boipi;
  std::string boicms;
  std::string bopis;
  std::string bocofins;
  core::Currency vlcustomedio;
  core::Currency vlvenda;
  core::Currency vlcusto;
  double prlucro = 0;
  std::string dsproduto;
  core::Currency vlsaldovalor;
  std::string bocomissao;
  double prcomissao = 0;
  std::string dsobservacao;
  std::int32_t cdprodutosistemaantigo = 0;
  std::string bogerarlivroproducao;
  double psliquido = 0;
  double psbruto = 0;
  std::string nunivel;
  std::string dslocalizacao;
  std::int32_t nudiasgarantia = 0;
  core::Currency vllucro;
  std::string cdcodfornecedor;
  std::string nucnpj;
  std::string clenq;
  std::string cdenq;
  std::string nuclfiscal;
  std::string nucontaestoque;
  std::string nuplconta;
  std::string nuplcontasaida;
  double almva = 0;
  core::Currency vlcustoproducao;
  core::Currency vlcustoproducaototal;
  double alicmsred = 0;
  std::string boativar;
  double qtespessura = 0;
  double qtlargura = 0;
  double qtkilometro = 0;
  double qtpedido = 0;
  double qtordcompra = 0;
  std::string boitemvenda;
  std::string boitemestoque;
  std::string boitemcompra;
  double qtdisponivel = 0;
  std::string dsfuncaobem;
  std::int32_t nuvidautil = 0;
  std::string nucntcusto;
  std::string nucntcustosaida;
  std::int32_t nucontaativo = 0;
  std::string cdcontaativo;
  std::string nmcontaativo;
  std::string bocritico;
  double qtmultiplo = 0;
  core::Currency vlminimo;
  double prdescontomaximo = 0;
  std::string dsdesenho;
  std::string dspolegada;
  double qtcomprimento = 0;
  std::string dstag1;
  std::string dstag2;
  std::string bosaida;
  std::string boentrada;
  std::string boordcompra;
  std::string bopedido;
  std::string boorcamento;
  std::string boordserv;
  std::string bomovto;
  std::string bopedidomaterial;
  core::Currency vlprazo;
  double prlucroprazo = 0;
  std::string cean;
  std::string ceantrib;
  double qtestoque2 = 0;
  double prunidade = 0;
  std::string bodividir;
  double prqtitem = 0;
  std::string nucest;
  core::Currency vlatacado;
  std::string bodescricaonfe;
  std::int32_t nucor = 0;
  std::string boindicadorrelevancia;
  std::string cdbeneficiofiscal;
  std::string nucnpjfabricante;
  std::string dsinfadicional;
  core::Date dtestoque;
  std::string bocombustivel;
  std::string borequisicao;
  double qtminimopedido = 0;
  core::DateTime tsestoque;
  std::string boauxiliar;
  double qttransporte = 0;
  double qttransportedisponivel = 0;
  std::int32_t cddcb = 0;
  std::string dsdcb;
  std::string dsapresentacao;
  double predaliq = 0;
  double qtdiametro = 0;
};

}  // namespace orvane::stock
