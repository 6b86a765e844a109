#pragma once
// The RPS of the ABRASF 2.0x layouts: "Rps" holding one "InfDeclaracaoPrestacaoServico".
// Each group's elements are rows of a table (element, type, lengths, occurrence rule,
// value, reference, description) walked by one routine; the groups are generators a
// provider family overrides, and the occurrence rules (NrOcorr*: -1 never, 0 only with a
// value, 1 always) are switches a family sets in its Configuracao. Versions 2.00 to 2.02
// write the same layout; 2.03 adds the taker's NIF and the intermediary's municipality,
// 2.04 also the foreign taker's address.
#include <string>
#include <vector>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_ABRASFv2 : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_ABRASFv2"; }

  bool GerarTagRps = true;
  bool GerarIDDeclaracao = true;
  bool GerarTagServicos = true;
  bool GerarTagNifTomador = false;
  bool GerarEnderecoExterior = false;
  std::string TagTomador = "Tomador";
  std::string TagIntermediario = "Intermediario";
  bool GerarAtividadeEventoAposConstrucaoCivil = false;
  bool GerarAtividadeEventoAposIncentivoFiscal = false;

  int NrOcorrIssRetido = 1, NrOcorrOptanteSimplesNacional = 1, NrOcorrIncentCultural = 1, NrOcorrCompetencia = 1,
      NrOcorrSerieRPS = 1, NrOcorrTipoRPS = 1, NrOcorrDiscriminacao_1 = 1, NrOcorrExigibilidadeISS = 1,
      NrOcorrCodigoMunic_1 = 1;
  int NrOcorrRazaoSocialInterm = 0, NrOcorrValorDeducoes = 0, NrOcorrRegimeEspecialTributacao = 0,
      NrOcorrValorIss = 0, NrOcorrAliquota = 0, NrOcorrDescIncond = 0, NrOcorrDescCond = 0, NrOcorrMunIncid = 0,
      NrOcorrInscEstInter = 0, NrOcorrOutrasRet = 0, NrOcorrCodigoCNAE = 0, NrOcorrEndereco = 0,
      NrOcorrCodigoPaisTomador = 0, NrOcorrUFTomador = 0, NrOcorrCepTomador = 0, NrOcorrCodTribMun_1 = 0,
      NrOcorrNumProcesso = 0, NrOcorrInscMunTomador = 0, NrOcorrCodigoPaisServico = 0, NrOcorrRespRetencao = 0,
      NrOcorrValorInss = 0, NrOcorrCodigoNBS = 0;
  int NrOcorrComplTomador = 0, NrOcorrFoneTomador = 0, NrOcorrEmailTomador = 0, NrOcorrValorPis = 0,
      NrOcorrValorCofins = 0, NrOcorrValorIr = 0, NrOcorrValorCsll = 0;
  int NrOcorrCodTribMun_2 = -1, NrOcorrDiscriminacao_2 = -1, NrOcorrNaturezaOperacao = -1, NrOcorrIdCidade = -1,
      NrOcorrValorTotalRecebido = -1, NrOcorrInscEstTomador_1 = -1, NrOcorrInscEstTomador_2 = -1,
      NrOcorrOutrasInformacoes = -1, NrOcorrOutrasInformacoes_2 = -1, NrOcorrTipoNota = -1, NrOcorrSiglaUF = -1,
      NrOcorrEspDoc = -1, NrOcorrSerieTal = -1, NrOcorrFormaPag = -1, NrOcorrNumParcelas = -1,
      NrOcorrBaseCalcCRS = -1, NrOcorrIrrfInd = -1, NrOcorrRazaoSocialPrest = -1, NrOcorrPercCargaTrib = -1,
      NrOcorrValorCargaTrib = -1, NrOcorrPercCargaTribMun = -1, NrOcorrValorCargaTribMun = -1,
      NrOcorrPercCargaTribEst = -1, NrOcorrValorCargaTribEst = -1, NrOcorrInformacoesComplemetares = -1,
      NrOcorrValTotTrib = -1, NrOcorrTipoLogradouro = -1, NrOcorrLogradouro = -1, NrOcorrDDD = -1,
      NrOcorrTipoTelefone = -1, NrOcorrProducao = -1, NrOcorrAtualizaTomador = -1, NrOcorrCepTomador_2 = -1,
      NrOcorrTomadorExterior = -1, NrOcorrCodigoMunic_2 = -1, NrOcorrCodigoMunicInterm = -1, NrOcorrID = -1,
      NrOcorrToken = -1, NrOcorrSenha = -1, NrOcorrFraseSecreta = -1, NrOcorrAliquotaPis = -1,
      NrOcorrRetidoPis = -1, NrOcorrAliquotaCofins = -1, NrOcorrRetidoCofins = -1, NrOcorrAliquotaInss = -1,
      NrOcorrRetidoInss = -1, NrOcorrAliquotaIr = -1, NrOcorrRetidoIr = -1, NrOcorrAliquotaCsll = -1,
      NrOcorrRetidoCsll = -1, NrOcorrValorCpp = -1, NrOcorrAliquotaCpp = -1, NrOcorrRetidoCpp = -1,
      NrOcorrValorTTS = -1, NrOcorrQuantDiarias = -1, NrOcorrDataPagamento = -1, NrOcorrInfAdicional = -1,
      NrOcorrCidadeNome = -1;

  using Linha = TLinhaXml<TNFSeW_ABRASFv2>;

 protected:

  virtual std::string ObterNameSpaceDeclaracao() { return {}; }
  virtual XmlElement GerarInfDeclaracaoPrestacaoServico();
  virtual XmlElement GerarRps();
  virtual XmlElement GerarIdentificacaoRps();
  virtual XmlElement GerarRpsSubstituido();
  virtual XmlElement GerarServico();
  virtual XmlElement GerarValores();
  virtual XmlElement GerarPrestador();
  virtual XmlElement GerarTomador();
  virtual XmlElement GerarIdentificacaoTomador();
  virtual XmlElement GerarEnderecoTomador();
  virtual XmlElement GerarContatoTomador();
  virtual XmlElement GerarIntermediarioServico();
  virtual XmlElement GerarIdentificacaoIntermediarioServico();
  virtual XmlElement GerarConstrucaoCivil();
  virtual XmlElement GerarEnderecoTomadorExterior();
  // The families' hooks: the base writes nothing there.
  virtual XmlElement GerarAtividadeEvento() { return {}; }
  virtual XmlElement GerarListaServicos() { return {}; }
  virtual std::vector<XmlElement> GerarServicos() { return {}; }
  virtual XmlElement GerarValoresServico() { return {}; }
  virtual XmlElement GerarItensServico() { return {}; }
  virtual XmlElement GerarQuartos() { return {}; }
  // Single elements a family may write otherwise; each adds its element to `pai`.
  virtual void GerarStatus(XmlElement pai);
  virtual void GerarTipoRps(XmlElement pai);
  virtual void GerarCodigoPaisServico(XmlElement pai);
  virtual void GerarCodigoPaisTomador(XmlElement pai);
  virtual void GerarCodigoPaisTomadorExterior(XmlElement pai);
};

}  // namespace orvane::dfe::nfse
