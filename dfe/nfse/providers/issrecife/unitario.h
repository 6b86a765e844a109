#pragma once
// What ISS Recife and ISS Rio share beside their operations: the unitary send through
// GerarNfse, which carries the RPS in a GerarNfseEnvio of their own (no batch element,
// number or count), and the reading of its answer, where each family puts the NFS-e in
// its own place.
#include "dfe/nfse/providers/comum/familias_v1.h"

namespace orvane::dfe::nfse {

class TZAZiNFSeProviderGerarRecifeRio : public TZAZiNFSeProviderFamiliaV1 {
 public:
  using TZAZiNFSeProviderFamiliaV1::TZAZiNFSeProviderFamiliaV1;

 protected:
  void PrepararEmitir(TNFSeEmiteResponse& r) override;
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override;
  // The NFS-e of the unitary answer read into the notes: the family's place for them.
  virtual void LerNfseGerar(pd_xml::XmlElement raiz, TNFSeEmiteResponse& r) = 0;
};

// The RPS namespace of each municipality's own schema, on its service's host.
inline constexpr const char* kNamespaceRpsRecife = "http://nfse.recife.pe.gov.br/WSNacional/XSD/1/nfse_recife_v01.xsd";
inline constexpr const char* kNamespaceRpsRio = "http://notacarioca.rio.gov.br/WSNacional/XSD/1/nfse_pcrj_v01.xsd";

}  // namespace orvane::dfe::nfse
