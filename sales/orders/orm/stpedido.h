#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "stock/lots/orm/itlote.h"
#include "stock/products/orm/lista.h"

namespace orvane::sales {

// An order status of the company. Codes 1 open, 2 settled, 3 partial and
// 4 cancelled have fixed meanings; the company adds its own. While an order
// is in a status with `boestoquedisponivel` its open quantities are also held
// for shipping; `bobloquearqtitemqtatendida` lets an order in only with every
// item served; `boinsercaoapp` marks the status of imported app orders.
class Tstpedido : public persistence::TRegistroOrvane {
  ORVANE_RECORD(Tstpedido)
 public:
  std::int32_t cdstpedido = 0;
  std::string nmstpedido;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::string bogerarsaida;
  std::string bogerartransporte;
  std::string bogerarordproducao;
  std::string boestoquedisponivel;
  std::string bobloquearqtitemqtatendida;
  std::string boexibir;
  std::string bocancelado;
  std::string bolimitecredito;
  std::string boativoapp;
  std::string boinsercaoapp;
  std::int32_t nuordem = 0;
};

class TstpedidoList : public stock::TListaEstoque<Tstpedido> {
 public:
  int indice(std::int32_t cdstpedido) const { return indiceDe(&Tstpedido::cdstpedido, cdstpedido); }
  // The status's flag is "S"; false for a code not in the list.
  bool boestoquedisponivel(std::int32_t cdstpedido) const;
  bool bogerarinfo(std::int32_t cdstpedido) const;
  bool bogerarsaida(std::int32_t cdstpedido) const;
  // The code of the last status whose name is exactly `nome`; -1 when none.
  std::int32_t Codigo(const std::string& nome) const;
  // The status's name into `nome`, left as it was for a code not in the list.
  void Nome(std::int32_t cdstpedido, std::string& nome) const;
};

// An order type of the company: its flags shape the orders made with it.
class TTPPedido : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTPPedido)
 public:
  std::int32_t cdtppedido = 0;
  std::int32_t cdfaturista = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdstpaciente = 0;
  std::int32_t cdprofissional = 0;
  std::int32_t cdtpordproducao = 0;
  std::string cdtpfrete;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdtpcobranca = 0;
  std::string nuplconta;
  std::string nucntcusto;
  std::string bopaciente;
  std::string bopacientealterarprofissao;
  std::string bopacientedtdemissao;
  std::string boitemtp;
  std::string boitemprecoprazo;
  std::string boitemdtemissao;
  std::string boitemacrescimo;
  std::string boitemvlunitariomaiorvenda;
  std::string boitemvlminimo;
  std::string boitemdescontomaximo;
  std::string boitemchecknuclfiscal;
  std::string boitemvlunitarionegativo;
  std::string boitemvlunitariozerado;
  std::string boitemobservacao;
  std::string boitemobservacaoinfadicional;
  std::string boitemprofissional;
  std::string boitemtprevisaocomercial;
  std::string boitemformula;
  std::string boitemobservacaointerna;
  std::string nmcditpedido;
  std::string emailcopia;
  std::string dsassuntoemail;
  std::int32_t cdtpsaida = 0;
  std::string nmtppedido;
  std::string dstituloemail;
  std::string boinfadicionalordcompra;
  std::string boacrescimo;
  std::string boinfadicionalformula;
  std::string boobservacaocopiarsaida;
  std::string bofornecedor;
  std::string boordproducaogerarautomatico;
  std::string boorcamento;
  std::string boredespacho;
  std::string bocomissao;
  std::string borepresentante;
  std::string boavisotarefa;
  std::string boordproducao;
  std::string boordproducaoqtitem;
  std::string boalterarvaloritem;
  std::string boreportmodotexto;
  std::string boreportmodotexto2;
  std::string boreportorcamento;
  std::string boreportvenda;
  std::string boreportvendasimples;
  std::string boclienteentrega;
  std::string boicmssubtrib;
  std::string bomadeira;
  std::string borepresentanteusuario;
  std::string bofuncionariousuario;
  std::string bofrete;
  std::string botransportadora;
  std::string botransportadoraobrigatorio;
  std::string bofuncionario;
  std::string bonudias;
  std::string boicms;
  std::string boipi;
  std::string bodesconto;
  std::string botpcobranca;
  std::string bodescontocomissao;
  std::string botpgrade;
  std::string bodtprventregaitem;
  std::string bocotacao;
  std::string bocotacaoobrigatorio;
  std::string bonuitem;
  std::string bocertificado;
  std::string bocotacaoitem;
  std::string bocotacaoitemobrigatorio;
  std::string bodsdesenho;
  std::string boclienteatraso;
  std::string boitcontcliente;
  std::string boreportordemproducao;
  std::string bodsobservacaocliente;
  std::string boclienteconsistir;
  std::string boprofissional;
  std::int32_t nudiasentrega = 0;
  std::string bodsreferenciaobrigatorio;
  std::string boiss;
  std::string botpfreteobrigatorio;
  std::string boitemvlunitariotpcobranca;
  std::string bofretentotal;
  std::string borepresentanteobrigatorio;
  std::string bocondpagtoobrigatorio;
  std::string botpcobrancaobrigatorio;
  std::string bodtentregaobrigatorio;
  std::string bodtentregavazio;
  std::string bodtfechamentodigitar;
  std::string bodigitardtemissao;
  std::string boinfadicionalmadeira;
  std::string boitemeditarqtatendida;
  std::string bocntcusto;
  std::string boplconta;
  std::string boclienteobrigatorio;
  std::string boplcontaobrigatorio;
  std::string bocntcustoobrigatorio;
  std::string bocomissaoexibir;
  std::string bonfceenviarautomaticamente;
  std::string bometrocubico;
  std::string bopsliquido;
  std::string bopsbruto;
  std::string bocor;
  std::string bohmf;
  std::string botpitordcompra;
  std::string boqtumidade;
  std::string boadntcliente;
  std::string borequisicaobaixada;
  std::string boclientediferente;
  std::string boordcompraunico;
  std::string boorcamentoobrigatorio;
  std::string boorcamentoatravesde;
  std::string botppreco;
  std::string boitemqtpecamultiplo;
  std::string boitemdesenhoinfadicional;
  std::string bolistapreco;
  std::string boespecie;
  std::string bocondpagto;
  std::string bocotacaoncopiar;
  std::string bocotacaogerarordproducao;
  std::string bolote;
  std::string botpband;
  std::string boproduto;
  std::string bonucotacaoorcamento;
  std::string boativar;
};

class TtppedidoList : public stock::TListaEstoque<TTPPedido> {
 public:
  int Indice(std::int32_t cdtppedido) const { return indiceDe(&TTPPedido::cdtppedido, cdtppedido); }
  // The index of the type, loaded and appended when missing; -1 (and the
  // list as it was) for a code the company does not have.
  int AdicionarSeNaoExistir(std::int32_t cdtppedido);
  // The type of that code; a code the company does not have raises.
  TTPPedido& AdicionarSeNaoExistirTpPedido(std::int32_t cdtppedido);
};

class TPedidoHistorico : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPedidoHistorico)
 public:
  std::int32_t cdpedidohistorico = 0;
  std::int32_t cdpedido = 0;
  std::string dsobservacao;
  core::DateTime tshistorico;
};
class TpedidohistoricoList : public stock::TListaEstoque<TPedidoHistorico> {};

class TPedidoDesenho : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TPedidoDesenho)
 public:
  std::int32_t cdpedidodesenho = 0;
  std::int32_t cdpedido = 0;
  std::string nmdesenho;
  std::int32_t nurevisao = 0;
};
class TpedidodesenhoList : public stock::TListaEstoque<TPedidoDesenho> {};

// The lots an order item is served from.
class TitlotepedidoList : public stock::TListaEstoque<stock::TItLotepedido> {
 public:
  double qtitem() const;
};

}  // namespace orvane::sales
