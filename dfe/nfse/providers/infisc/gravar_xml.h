#pragma once
// The Infisc own layout (1.00 and 1.01): the document "NFS-e" holding "infNFSe", its
// identification with the reference key, the provider ("emit" in 1.00, "prest" in 1.01),
// the taker, one "det" per item with its withholdings, the totals and the instalments.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_Infisc : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_Infisc"; }

  // The state's IBGE code, the provider's CNPJ digits (14), the model, the series in
  // upper case (3), the number (9) and cNFSe (9); "-1" for an unknown state.
  static std::string ChaveReferencia(const std::string& uf, const std::string& cnpj, const std::string& modelo,
                                     const std::string& serie, const std::string& numero, int cNFSe);

  TVersaoNFSe FPVersao = TVersaoNFSe::ve100;
  double FPdTotBCISS = 0, FPdTotISS = 0;

 private:
  std::string numero_, serie_;  // the document's number and series as written

 protected:
  bool V101() const { return FPVersao == TVersaoNFSe::ve101; }
  XmlElement GerarIdentificacao();
  XmlElement GerarPrestador();
  XmlElement GerarTomador();
  XmlElement GerarObra();
  XmlElement GerarTransportadora();
  XmlElement GerarDet(std::size_t indice, bool ibscbs);
  XmlElement GerarTotal();
  void GerarEndereco(XmlElement pai, const char* nome, const TEndereco& e, bool tomador);
};

class TNFSeW_Infisc101 : public TNFSeW_Infisc {
 public:
  using TNFSeW_Infisc::TNFSeW_Infisc;
  void Configuracao() override;
  std::string NomeClasse() const override { return "TNFSeW_Infisc101"; }
};

}  // namespace orvane::dfe::nfse
