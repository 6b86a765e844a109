#pragma once
// The RPS of the ABRASF 1.00 layout: "Rps" holding one "InfRps". As in the 2.0x writer,
// each group's elements are rows of a table walked by one routine, the groups are
// generators a provider family overrides, and the NrOcorr* switches are the families'
// occurrence rules (-1 never, 0 only with a value, 1 always).
#include <string>
#include <vector>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_ABRASFv1 : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  using Linha = TLinhaXml<TNFSeW_ABRASFv1>;

  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_ABRASFv1"; }

  int NrOcorrComplTomador = 0, NrOcorrOutrasRet = 0, NrOcorrAliquota = 0, NrOcorrBaseCalc = 0,
      NrOcorrDescIncond = 0, NrOcorrDescCond = 0, NrOcorrFoneTomador = 0, NrOcorrEmailTomador = 0,
      NrOcorrValLiq = 0, NrOcorrOptanteSN = 1, NrOcorrIncentCult = 1, NrOcorrCodigoCnae = 0, NrOcorrCodTribMun = 0,
      NrOcorrValorISSRetido_1 = 0, NrOcorrValorISSRetido_2 = -1, NrOcorrValorTotalRecebido = -1,
      NrOcorrInformacoesComplemetares = -1, NrOcorrInscEstTomador = -1, NrOcorrOutrasInformacoes = -1,
      NrOcorrNaturezaOperacao = 1, NrOcorrRegimeEspecialTributacao = 0, NrOcorrValorDeducoes = 0,
      NrOcorrRazaoSocialInterm = 0, NrOcorrRespRetencao = -1, NrOcorrMunIncid = 0, NrOcorrIdCidade = -1,
      NrOcorrCodigoPaisTomador = 0, NrOcorrStatus = 1, NrOcorrValorPis = 0, NrOcorrValorInss = 0,
      NrOcorrValorIr = 0, NrOcorrValorCsll = 0, NrOcorrValorIss = 0, NrOcorrValorCofins = 0,
      NrOcorrInscMunTomador = 0;
  bool GerarTagTomadorMesmoVazia = false;
  bool GerarAtividadeEventoAposConstrucaoCivil = false;
  bool GerarAtividadeEventoAposIncentivoFiscal = false;

 protected:
  virtual XmlElement GerarInfRps();
  virtual XmlElement GerarIdentificacaoRps();
  virtual XmlElement GerarRpsSubstituido();
  virtual XmlElement GerarServico();
  virtual XmlElement GerarValores();
  virtual std::vector<XmlElement> GerarItensServico() { return {}; }
  virtual XmlElement GerarPrestador();
  virtual XmlElement GerarTomador();
  virtual XmlElement GerarIdentificacaoTomador();
  virtual XmlElement GerarEnderecoTomador();
  virtual XmlElement GerarContatoTomador();
  virtual XmlElement GerarIntermediarioServico();
  virtual XmlElement GerarConstrucaoCivil();
  // The families' hooks: the base writes nothing there.
  virtual XmlElement GerarAtividadeEvento() { return {}; }
  virtual XmlElement GerarCondicaoPagamento() { return {}; }
  virtual XmlElement GerarDestinatario() { return {}; }
  virtual XmlElement GerarImovelRps() { return {}; }
  virtual XmlElement GerarExportacao() { return {}; }
  // Single elements a family writes otherwise; each adds to `pai`.
  virtual void GerarMunicipioServico(XmlElement pai);
  virtual void GerarMunicipioTomador(XmlElement pai);
};

}  // namespace orvane::dfe::nfse
