#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::sales {

// A quotation type: its settings switch the fields of the quotation screen and
// steer the rules of the quotation, its items and their markup.
class TTPOrcamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTPOrcamento)
 public:
  std::int32_t cdtporcamento = 0;
  std::int32_t cdtppedidomaterialitorcamento = 0;
  std::int32_t cdeventoemail = 0;
  std::int32_t cdtpregime = 0;
  std::int32_t cdtpipi = 0;
  std::string cdtpfrete;
  std::int32_t cdtppedidomaterial = 0;
  std::string nmtporcamento;
  std::string boicms;
  std::string boipi;
  std::string bodesconto;
  std::string botpcobranca;
  std::string botpgrade;
  std::string bocotacao;
  std::string bodtprventregaitem;
  std::string bocalculo;
  std::string bofuncionariovendedor;
  std::string bofuncionarioorcamentista;
  std::string bonudias;
  std::string bofrete;
  std::string botransportadora;
  std::string boicmssubtrib;
  std::string bodsdesenho;
  std::string boexibiralternativo;
  std::string bocotacaoitem;
  std::string bonuitem;
  std::string bomadeira;
  std::int32_t nudiasentrega = 0;
  std::string boexibirnmcliente;
  std::string bofuncionario;
  std::string bofuncionariousuario;
  std::string bodsobservacaoitem;
  std::string boitemalterarvalor;
  std::string bodsobservacaocliente;
  std::string boitemtpicms;
  std::string boitemtpipi;
  std::string boitemdesenhoposicao;
  std::string boitemdesenhorevisao;
  std::string boitemmaterial;
  std::string boitemcusto;
  std::string boitemrecurso;
  std::string boclientereferencia;
  std::string boitemperfil;
  std::string borepresentante;
  std::string boclienteentrega;
  std::string boobservacao;
  std::string boobservacaointerna;
  std::int32_t nudiasvalidade = 0;
  std::string boitemnuprazoentrega;
  std::string boitemdtaprovacao;
  std::string boitemmaterialcofins;
  std::string boitemmaterialpis;
  double prmarkupfrete = 0;
  double prmarkupembalagem = 0;
  double prmarkupseguro = 0;
  double prmarkupdespesaadministrativa = 0;
  double prmarkupdespesacomercial = 0;
  double prmarkuplucro = 0;
  double prmarkupircs = 0;
  std::string bomarkupfrete;
  std::string bomarkupembalagem;
  std::string bomarkupseguro;
  std::string bomarkupdespesaadministrativa;
  std::string bomarkupdespesacomercial;
  std::string bomarkupcpp;
  double aliss = 0;
  double alicms = 0;
  double alpisservico = 0;
  double alpis = 0;
  double alcofinsservico = 0;
  double alcofins = 0;
  double alirpj = 0;
  double alirpjservico = 0;
  double alcsll = 0;
  double alcsllservico = 0;
  double alsimples = 0;
  double alsimplesservico = 0;
  double alipi = 0;
  std::string boitemrecursoalteravalor;
  std::string boitemrecursopreparacao;
  std::string boitemrecursooperacao;
  std::string boitcontcliente;
  std::string boanalisecritica;
  std::string boitemdesconto;
  std::string dstituloemail;
  std::string dsassuntoemail;
  std::string emailcopia;
  std::string boitemdescricao;
  std::string bocomercial;
  std::string bocaldeiraria;
  std::string bocertificado;
  std::string boinftecnica;
  std::string boitemetapa;
  std::string boreportanalitico;
  std::string boreportorcamento;
  std::string boitemmaterialformula;
  std::string boitemcondpagto;
  std::string boobservacaocopiar;
  std::string dsobservacao;
  std::string boitemvlminimo;
  std::string boitemdescontomaximo;
  std::string bocontrato;
  std::string boitemdesenhoanterior;
  std::string bocopiardiasemana;
  std::string bogerarrequisicaoproducao;
  std::string boitemanalisecritica;
  std::string boacrescimo;
  std::string boitemacrescimo;
  std::string boproduto;
  std::string boitemtp;
  std::string boprmulta;
  std::string boprmoradiaria;
  std::string boitemperiodicidade;
  std::string bonudiasrescisao;
  std::string boitemcdperiodicidade;
  std::string bodstag;
  std::string bodstag2;
  std::string bodstag3;
  std::string bonudiasmedicao;
  std::string nmdstag;
  std::string nmdstag2;
  std::string nmdstag3;
  std::string bodstag4;
  std::string nmdstag4;
  std::string boiss;
  std::string bojustificarmudancastatus;
  std::string boitemvlunitariotpcobranca;
  std::string nmperiodicidade;
  std::string dsnudias;
  std::string dsreferencia;
  std::string dsorcamentista;
  std::string dsrepresentante;
  std::string dsresponsavel;
  std::string nmdstag5;
  std::string bodstag5;
  std::string bodigitardtemissao;
  std::string boprioridade;
  std::string boitemdesenho;
  std::string bogerarcotacao;
  std::string bogerarcotacaoitorcamento;
  std::string boitemprecoinicialfinal;
  std::string boclienteobrigatorio;
  std::string boorcamentistausuario;
  std::string botpag;
  std::string boipiproduto;
  std::string borepresentanteusuario;
  std::string borepresentanteobrigatorio;
  std::string boitemcustoproduto;
  std::string bocopiaratualizarvlunitario;
  std::string boitemavisoprodutorepetido;
  std::string boitematendidoalterar;
  std::string boitemmaterialmetodoprocesso;
  std::string boitemvlunitariomaiorvenda;
  std::string bofretentotal;
  std::string bonurevisao;
  std::string botppreco;
  std::string boitemqtpecamultiplo;
  std::string boorcamentoatravesdeobrigatorio;
  std::string boclienteentregaobrigatorio;
  std::string bolistapreco;
  std::string bohidetpequipamentodisable;
  std::string bocondpagto;
  std::string boitemfreteitem;
  std::string boitemmaterialnrecupera;
  std::string boircsnabaterlucro;
  std::string dslbldtentrega;
  std::string botpband;
  std::string boativar;
  std::string boaplicaricms;
  std::string bocopiaratualizarimpostos;
  std::string boatualizarvaloratual;
  double alicmsret = 0;
  double alicmsretnormal = 0;
  std::string bondeclinarautomaticamente;

  bool bo_simples_nacional() const { return cdtpregime == 1 || cdtpregime == 2; }
  // The type's regime, or the company's when the type has none.
  std::int32_t obterTpRegime(std::int32_t cdtpregimeempresa) const {
    return cdtpregime != 0 ? cdtpregime : cdtpregimeempresa;
  }
  // The ICMS rate of an item: 0 when the type has none; the RET rate when the
  // type has one, the NCM's digits (as an integer) are in "ncmret" and the
  // customer does not refuse RET; otherwise the type's rate. An NCM that is
  // empty or not a number is not in "ncmret".
  double ObterAlicms(const std::string& nuclfiscal, const std::string& bonaceitaret) const;
};

// A quotation status; `bonovo` marks the status of new and copied
// quotations, `boanalisecritica` the statuses that need a critical analysis.
class TStOrcamento : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStOrcamento)
 public:
  std::int32_t cdstorcamento = 0;
  std::string nmstorcamento;
  std::int32_t nucor = 0;
  std::string bonovo;
  std::string boalterar;
  std::string boexcluir;
  std::string bogerarinfo;
  std::int32_t nuordem = 0;
  std::string boanalisecritica;
  std::string boativar;
};

class TstorcamentoList : public stock::TListaEstoque<TStOrcamento> {
 public:
  using stock::TListaEstoque<TStOrcamento>::Ler;
  int indice(std::int32_t cdstorcamento) const { return indiceDe(&TStOrcamento::cdstorcamento, cdstorcamento); }
  // False for a code that is not in the list.
  bool bogerarinfo(std::int32_t cdstorcamento) const;
  // Empty for a code that is not in the list.
  std::string nmstorcamento(std::int32_t cdstorcamento) const;
};

// A payment-means row of a quotation: an amount by payment means (1 is cash)
// and due date.
class TOrcamentoTPag : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TOrcamentoTPag)
 public:
  std::int32_t cdorcamentotpag = 0;
  std::int32_t cdorcamento = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdtband = 0;
  core::Currency vlorcamentotpag;
  core::Date dtprorrogacao;
};

class TorcamentoTPagList : public stock::TListaEstoque<TOrcamentoTPag> {
 public:
  using stock::TListaEstoque<TOrcamentoTPag>::Ler;
  bool Ler(std::int32_t cdorcamento) { return LerMestre("cdorcamento", cdorcamento); }
  bool Ler(platform::db::Transaction& tr, std::int32_t cdorcamento) { return LerMestre(tr, "cdorcamento", cdorcamento); }
  core::Currency vlorcamentotpag() const;
  // The amount of the first cash row; 0 without one.
  core::Currency F_vldinheiro() const;
  // The change owed on `vltotal`: what the rows pass it by, only when a cash
  // row with an amount exists.
  core::Currency f_vltroco(core::Currency vltotal) const;
  // Every row deleted, inserted or updated (`boscript` true only builds the texts).
  void Excluir(bool boscript = false);
  void SQLInsert(bool boscript = false);
  void update();
};

}  // namespace orvane::sales
