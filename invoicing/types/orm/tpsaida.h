#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "session/company/orm/serie.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::invoicing {

// An invoice type (`tpsaida`): the series (and through it the fiscal document
// model) of its invoices, their direction and counterpart, the CFOPs by
// destination and ICMS substitution, which taxes, retentions, titles and
// commission apply, the rounding rule and the switches of the invoice screen.
// It owns its series record, loaded on demand. The list is TtpsaidaList below;
// the class operations are model/tpsaida.h, the save checks controller/tpsaida.h.
class TTpSaida : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpSaida)
 public:
  std::int32_t cdtpsaida = 0;
  std::string nmtpsaida;
  std::string nmreduzido;
  std::int32_t cdserie = 0;
  std::string tpentsai;
  std::string tpforncliente;
  std::int32_t cdcfopduf = 0;
  std::int32_t cdcfopdufsubtrib = 0;
  std::int32_t cdcfopfuf = 0;
  std::int32_t cdcfopfufsubtrib = 0;
  std::int32_t cdcfopeuf = 0;
  std::int32_t cdcfopeufsubtrib = 0;
  std::string cdtpitem;
  std::string cdtpitemoutro;
  std::int32_t cdcfopdufoutro = 0;
  std::int32_t cdcfopdufoutrosubtrib = 0;
  std::int32_t cdcfopfufoutro = 0;
  std::int32_t cdcfopfufoutrosubtrib = 0;
  std::int32_t cdcfopeufoutro = 0;
  std::int32_t cdcfopeufsubtriboutro = 0;
  std::string dsnaturezaoperacao;
  std::string boicms;
  std::string boicmssubst;
  std::string boicmsred;
  std::string boipi;
  std::string boiss;
  std::string bopis;
  std::string bocofins;
  std::string bocontribsocial;
  double alcontribsocial = 0;
  std::string boinss;
  double alinss = 0;
  std::string boirrf;
  double alirrf = 0;
  double aliss = 0;
  std::string boissobrigatorio;
  std::string boipibcicms;
  std::string boicmsoutdespesareembolso;
  std::string bonaoconsistesticmscfop;
  std::string boalicmsnaoconsistir;
  std::string bonalicmsred;
  std::string boicmsajuste;
  double alicmsajuste = 0;
  std::int32_t cdspedc197ajuste = 0;
  std::int32_t cdtpregimeicms = 0;
  std::string boibscbs;
  std::string nucstibscbs;
  std::string nucclasstrib;
  double pcbs = 0;
  double pibsuf = 0;
  double pibsmun = 0;
  std::int32_t cdlistaservico = 0;
  std::int32_t cdnbs = 0;
  std::string cdnfsetribnac;
  // The municipal taxation code of the service its NFS-e carries.
  std::string nutribmunicipio;
  // The city's code of how the service is rendered (CFPS), where its layout requires it.
  std::string nucfps;
  std::string boduplicata;
  std::string boduplicataicmsst;
  std::string bovlduplicatadiferentevltotal;
  std::string boautpagto;
  std::string boautpagtofornecedor;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtpag = 0;
  std::int32_t cdtpcobranca = 0;
  std::string bocomissao;
  std::string botpcomissao;
  std::string bodescontocomissao;
  std::string borepresentanteobrigatorio;
  std::string borepresentanteusuario;
  std::string boarredondar;
  std::string bolucro;
  std::string bocheckcusto;
  std::string bocontrolepreco;
  std::string bovlunitarioobrigatorio;
  core::Currency vlunitariominimo;
  std::string boentrada;
  std::string bodevolucao;
  std::string bopedido;
  std::string bogerarpedidodireto;
  std::string boorcamento;
  std::string boorcamentoobrigatorio;
  std::string boordcompra;
  std::string boordserv;
  std::string boordproducao;
  std::string bolocacao;
  std::string bopedidocompra;
  std::string boimportacao;
  std::string boexportacao;
  std::string boobservacaotpsaida;
  std::string dsobservacao;
  std::string boobservacaocliente;
  std::string boobservacaofornecedor;
  std::string bodshistoriconf;
  std::string bodshistoricoobrigatorio;
  std::string boinfadicional;
  std::string boitemdsinfadicional;
  std::string boitemdsinfadicionallocalizacao;
  std::string dsespecie;
  std::string dsmarca;
  std::string boredespacho;
  std::string bofrete;
  std::string boexibirpeso;
  std::string bosumqtitem;
  std::string boitemunidade;
  std::string bonmproduto;
  std::string bolote;
  std::string boorigcomb;
  std::string boexibirvlbaseicms;
  std::string boexibirbaseicmsajuste;
  std::string boexibiralpis;
  std::string boexibiralcofins;
  std::string boexibirstpis;
  std::string boexibirstcofins;
  std::string boexibirstipi;
  std::string boexibircdorigem;
  std::string bocntcusto;
  std::string bocntcustofornecedor;
  std::string boplconta;
  std::string boplcontafornecedor;
  std::string boclienteatraso;
  std::string bolimitecredito;
  std::int32_t nucasadecimalquantidade = 0;
  std::int32_t nucasadecimalvlunitario = 0;
  std::string bovisualizarimpressao;
  std::string bogerarrpa;
  std::string boobra;
  std::string emailcopia;
  std::string dstituloemail;
  std::string dsassuntoemail;
  std::string emailenvioautomatico;
  masterdata::TSerie serie;

  // Loads `serie` by `cdserie` unless it already holds that series.
  void LerSerie();

  std::string NomeTpEntSai() const;         // "saída", or "entrada" when tpentsai is "E"
  std::int32_t cdnaturezaPeloTpEntSai() const;  // 1 for "S", else 2
  // The word "Cliente", or "Fornecedor" when tpforncliente is "F".
  std::string ObterTpFornCliente() const;
  bool CFOPEstaConfigurado(std::int32_t cdcfop) const;
  bool cfopincompleto() const;
  bool CFOPNaoPreenchido() const;
  bool preenchidoUmCFOP() const;
  // True when none of the tax switches is on (the invoice screen hides its tax panels).
  bool TributacaoAtivo() const;
  // The own-state CFOP for the company's state, else the other-state CFOP.
  std::int32_t ObterCfop(std::int32_t cduf) const;
  // The same, each falling back to its substitution CFOP when it is 0.
  std::int32_t ObterCFOPDestinatario(std::int32_t cduf) const;
  // The recipient CFOP for a product's ICMS situation and item type, the
  // recipient's state and table name (empty for none).
  std::int32_t ObterCFOPDestinatario(const std::string& nusticms, const std::string& acdtpitem, std::int32_t cduf,
                                     const std::string& tbldestinatario);
  // The invoice type of the order type of sales order `cdpedido` as the filter
  // text " and cdtpsaida=" + code; empty when the order type names none.
  static std::string get_cdtpsaida(std::int32_t cdpedido);
  // Loads type `acdtpsaida`: true when it does not exist or every CFOP column
  // of it is below 1 or names a CFOP that moves stock.
  bool cfopboestoque(std::int32_t acdtpsaida);
  bool se_cfop_nao_preenchido_tipo_nota_fiscal(std::int32_t acdtpsaida);

  void VerificarConfiguracaoCFOP() const;
  void VerificarCFOPPreenchido() const;
  void verificarConfiguracaoEmail() const;
};

// The invoice types of the company (the session keeps one list of them).
class TtpsaidaList : public persistence::TRecordList<TTpSaida> {
 public:
  using TRecordList::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(const std::string& cdfield, std::int64_t codigo);

  int Indice(std::int32_t acdtpsaida) const;
  int CarregarRegistro(std::int32_t acdtpsaida);
  TTpSaida* AdicionarSeNaoExistir(std::int32_t acdtpsaida);
  std::string boduplicataicmsst(std::int32_t acdtpsaida);
  std::string boiss(std::int32_t acdtpsaida) const;
  std::string tpentsai(std::int32_t acdtpsaida) const;
  std::string tpforncliente(std::int32_t acdtpsaida) const;
  std::int32_t cdtpsaida98();
  std::int32_t cdserie98();
  std::int32_t codigoSerie(std::int32_t acdserie) const;
  std::string getcdtpsaida() const;
  std::int32_t cdtpsaidafromcfop(std::int32_t acdcfop) const;
  std::int32_t cdtpsaidadocfop(std::int32_t acdcfop, std::int32_t acdserie, bool abodiretorio, bool aboerro);
  std::int32_t cdtpsaidadocfop(std::int32_t acdcfop, bool abodiretorio, bool aboerro);

 private:
  std::int32_t primeiroComCfop(std::int32_t acdcfop, bool abodiretorio, bool aboerro) const;
};

}  // namespace orvane::invoicing
