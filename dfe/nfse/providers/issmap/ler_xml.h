#pragma once
// The one reader layout of ISSMap and Smart4: an NFS-e answer ("NOTA" anywhere in the
// text) or an RPS. The two differ only in joining a date and a time: ISSMap always joins
// the NFS-e date with its time, and the cancellation's only when both have digits;
// Smart4 appends the time only when it has digits.
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_ISSMap : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;
  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_ISSMap"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);
  void LerCancelamento(XmlElement no);

 protected:
  // The date-time of a date text and a time text, or none.
  virtual core::DateTime JuntarDataHora(const std::string& data, const std::string& hora, bool cancelamento) const;
  std::string quebras(const std::string& s) const;
  std::string FpQuebradeLinha;
};

class TNFSeR_Smart4 : public TNFSeR_ISSMap {
 public:
  using TNFSeR_ISSMap::TNFSeR_ISSMap;
  std::string NomeClasse() const override { return "TNFSeR_Smart4"; }

 protected:
  core::DateTime JuntarDataHora(const std::string& data, const std::string& hora, bool cancelamento) const override;
};

}  // namespace orvane::dfe::nfse
