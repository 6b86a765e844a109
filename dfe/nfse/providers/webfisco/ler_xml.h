#pragma once
// Reads the WebFisco texts: the NFS-e data a query returns (flat "nfe..." and
// "destinatario..." fields) and the 1.00 "EnvNfe" the writer makes. The kind is the
// root element's: "EnvNfe" is an RPS, anything else the service's NFS-e. Every version
// and every family of the layout reads alike.
#include <string>
#include <string_view>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

// A year-first date of the answers ("2024-03-15" or "2024/03/15") with its "hh:mm:ss"
// time (empty for none); a text that does not read raises naming its element.
core::DateTime LerDataWebFisco(const std::string& data, std::string_view nomeData, const std::string& hora = {},
                               std::string_view nomeHora = {});

class TNFSeR_WebFisco : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_WebFisco"; }
  bool LerXmlNfse(XmlElement raiz);
  bool LerXmlRps(XmlElement raiz);

 protected:
  std::string TrocarQuebra(const std::string& s) const;
};

class TNFSeR_WebFisco101 : public TNFSeR_WebFisco {
 public:
  using TNFSeR_WebFisco::TNFSeR_WebFisco;
  std::string NomeClasse() const override { return "TNFSeR_WebFisco101"; }
};

}  // namespace orvane::dfe::nfse
