#pragma once
// Reads an NFS-e (CompNfse, whole or cut out of an answer, or a bare Nfse) or an RPS of
// the ABRASF 2.0x layouts into the document model. The authority's figures are kept as
// written: a net value, an ISS value or a service value the NFS-e gives is never
// replaced by one the reader works out; when they disagree the reader says so in its
// Alertas.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_ABRASFv2 : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  // The INI text as the shared reader takes it, with what the 2.0x layouts add: a taker
  // that does not say it is a tax substitute is none, and the place of service is the
  // service's municipality as a number.
  bool LerIni() override;
  std::string NomeClasse() const override { return "TNFSeR_ABRASFv2"; }
  virtual bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 protected:
  bool FimDosItensIni(const TIniFile& ini, const std::string& secao) const override;
  virtual core::DateTime LerDataHoraCancelamento(XmlElement no);
  virtual core::DateTime LerDataHora(XmlElement no);
  virtual core::DateTime LerDataEmissao(XmlElement no);
  virtual core::DateTime LerDataEmissaoRps(XmlElement no);
  virtual core::DateTime LerCompetencia(XmlElement no);
  virtual int LerCodigoPaisServico(XmlElement no);
  virtual int LerCodigoPaisTomador(XmlElement no);
  virtual void LerInfNfse(XmlElement no);
  virtual void LerPrestadorServico(XmlElement no);
  virtual void LerEnderecoPrestador(XmlElement no, const std::string& nome);
  virtual void LerInfDeclaracaoPrestacaoServico(XmlElement no);
  virtual void LerListaServicos(XmlElement no);
  virtual void LerServicosDaLista(XmlElement lista);
  virtual void LerServico(XmlElement no);
  virtual void LerValores(XmlElement no);
  virtual void LerEnderecoTomador(XmlElement no);
  virtual void LerConstrucaoCivil(XmlElement no);

  void LerRps(XmlElement no);
  void LerIdentificacaoRps(XmlElement no);
  void LerRpsSubstituido(XmlElement no);
  void LerPrestador(XmlElement no);
  void LerIdentificacaoPrestador(XmlElement no);
  void LerContato(XmlElement no);
  void LerTomador(XmlElement no);
  void LerIdentificacaoTomador(XmlElement no);
  void LerContatoTomador(XmlElement no);
  void LerIntermediario(XmlElement no);
  void LerValoresNfse(XmlElement no);
  void LerNfseCancelamento(XmlElement no);
  void LerNfseSubstituicao(XmlElement no);
  // The service's place (its municipality named from the city table), country, ISS
  // enforceability, municipality of incidence and process number, from "Servico".
  void LerLocalExigibilidade(XmlElement g, bool& ok);
  TnfseExigibilidadeISS LerExigibilidade(XmlElement no) const;
  // An address's street, number, complement, district, municipality code, state and
  // postal code as the element gives them.
  void LerEnderecoNacional(XmlElement e, TEndereco& a);
  // The municipality's name from the city table, and its state where the address gives
  // none.
  void NomearMunicipio(TEndereco& a);
  // The foreign address of "EnderecoExterior" under `no`, when there is one: the full
  // address over the street, the country, and state "EX" abroad.
  void LerEnderecoExterior(XmlElement no, TEndereco& a);

  // The retained ISS, the federal retentions, the net value and the note's total from
  // the values read; a net value the document gives and the figures contradict is kept
  // and reported.
  void Totalizar(bool comTaxaTurismo);
  // The provider's line-break marker as CR LF.
  std::string ComQuebras(const std::string& texto) const;
};

}  // namespace orvane::dfe::nfse
