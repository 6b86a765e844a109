#pragma once
// Reads the national standard's documents into the document model: the authorised
// NFS-e (root "NFSe", with the DPS it holds) and a DPS read alone (root "DPS"). The
// kind is the root's local name; groups and elements are found by local name, and
// what is absent reads as empty, zero or the first value of its code table.
#include <string>

#include "dfe/common/component.h"
#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_PadraoNacional : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  // The INI interchange of a DPS, or of an NFS-e when TipoXML is exactly "NFSE".
  bool LerIni() override;
  std::string NomeClasse() const override { return "TNFSeR_PadraoNacional"; }

 protected:
  virtual void LerInfNfse(XmlElement raiz);
  virtual void LerInfDps(XmlElement dps);

  void LerSubstituicao(XmlElement no);
  void LerPrestador(XmlElement no);
  // The taker, the intermediary and a deduction's supplier.
  void LerParte(XmlElement no, TIdentificacao& id, std::string& nome, TEndereco& end, TContato& contato,
                bool tabelaMunicipios);
  void LerEnderecoSitio(XmlElement end, TEndereco& d);
  void LerServico(XmlElement no);
  void LerValores(XmlElement no);
  // The kind of inscription that filled the provider: its own identification.
  std::string TrocarQuebra(const std::string& s) const;
  virtual void LerINIEmitente(const TIniFile& ini);
  void LerIniNacional(const TIniFile& ini, bool nfse);
  // The federal withholdings the NFS-e values imply, by the PIS/COFINS withholding kind.
  static double RetencoesPorTipo(const TValores& v);
  static double ValorLiquido(const TValores& v);
  static double TotalDaNota(const TValores& v);

  // The clock of the dates an INI leaves out.
 public:
  TRelogioDFe Relogio;

 protected:
  // The INI's TipoXML.
  std::string FpTipoXML;
};

}  // namespace orvane::dfe::nfse
