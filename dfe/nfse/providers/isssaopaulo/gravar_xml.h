#pragma once
// The São Paulo own layout (versions 1 and 2): one "RPS" per note, its fixed-order
// children with the signature of the note's fixed-width text in "Assinatura", decimals
// with a point and without decimals when whole, the rate as a fraction. Version 2 adds
// the charged values, IPI, NBS, the place of the service and the IBS/CBS group with the
// works' property ("imovelobra").
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_ISSSaoPaulo : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_ISSSaoPaulo"; }

  // The rate as the layout writes it: a fraction with two to four places ("0" for none).
  static std::string AliquotaFracao(double aliquota);

  // Occurrence of the five federal withholdings: 0 written only when not zero, 1 always.
  int FNrOcorr = 0;

 protected:
  XmlElement GerarChaveRPS();
  XmlElement GerarCPFCNPJTomador();
  XmlElement GerarEnderecoTomador();
  XmlElement GerarCPFCNPJIntermediario();
  XmlElement GerarIBSCBSNacional(const TIBSCBSDPS& ibscbs) override;
  // The base's, with the layout's "NaoNIF" and the reimbursement kind as a number.
  XmlElement GerarDestinatarioIBSCBS(const TDadosdaPessoa& dest) override;
  std::vector<XmlElement> GerarDocumentos(const TdocumentosCollection& documentos) override;
  XmlElement GerarImovelObra();

 private:
  bool v2() const { return VersaoNFSe == TVersaoNFSe::ve200; }
};

}  // namespace orvane::dfe::nfse
