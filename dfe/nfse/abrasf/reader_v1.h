#pragma once
// Reads an NFS-e (CompNfse, tcCompNfse, a bare Nfse, or cut out of an answer) or an RPS
// of the ABRASF 1.00 layout into the document model. As in the 2.0x reader, the
// authority's figures are kept as written and a net value the values contradict is
// reported in Alertas.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_ABRASFv1 : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_ABRASFv1"; }
  bool LerXmlNfse(XmlElement raiz);
  virtual bool LerXmlRps(XmlElement raiz);

 protected:
  bool FimDosItensIni(const TIniFile& ini, const std::string& secao) const override;
  virtual core::DateTime LerDataHoraCancelamento(XmlElement no);
  virtual core::DateTime LerDataHora(XmlElement no);
  virtual core::DateTime LerDataEmissao(XmlElement no);
  virtual core::DateTime LerDataEmissaoRps(XmlElement no);
  virtual core::DateTime LerCompetencia(XmlElement no);
  virtual void LerInfNfse(XmlElement no);
  virtual void LerServico(XmlElement no);
  virtual void LerValores(XmlElement no);
  virtual void LerTomador(XmlElement no);
  virtual void LerConstrucaoCivil(XmlElement no);
  // The families' hooks, run on InfRps: the base reads nothing there.
  virtual void LerEvento(XmlElement) {}
  virtual void LerCondicaoPagamento(XmlElement) {}
  virtual void LerDestinatarioRps(XmlElement) {}

  void LerIdentificacaoRps(XmlElement no);
  void LerRpsSubstituido(XmlElement no);
  void LerIdentificacaoPrestador(XmlElement no);
  void LerPrestador(XmlElement no);
  void LerPrestadorServico(XmlElement no);
  void LerEnderecoPrestador(XmlElement no, const std::string& nome);
  void LerIdentificacaoTomador(XmlElement no);
  void LerEnderecoTomador(XmlElement no);
  void LerIntermediarioServico(XmlElement no);
  void LerOrgaoGerador(XmlElement no);
  void LerNfseCancelamento(XmlElement no);
  void LerNfseSubstituicao(XmlElement no);
  // The fields an RPS and an NFS-e share at the head of their group.
  void LerCabecalho(XmlElement g);
  // A document number of 12 or 13 characters gains zeros to 14. A longer one is no CPF
  // or CNPJ and refuses the text, naming the element `nome`: cut, it would be another
  // person's number.
  static std::string Documento(std::string v, std::string_view nome = "CpfCnpj");
  // The provider's line-break marker as CR LF.
  std::string ComQuebras(const std::string& texto) const;
};

}  // namespace orvane::dfe::nfse
