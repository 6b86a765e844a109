#pragma once
// The WebFisco "EnvNfe": one flat list of typed fields (every filled one marked
// xsi:type="xsd:string"), in version 1.00 (instalments, eight item slots, the
// Simples Nacional block) or in the shorter 1.01 order. The Facundo, FGMaiss, PriMax
// and Sam families send the same documents.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

// What the two versions share: the field call and the number forms.
class TNFSeW_WebFiscoComum : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  // The field with its xsi:type when it carries a value (written empty without it).
  XmlElement CampoWebFisco(XmlElement pai, const char* tag, int min, int max, const std::string& texto);
  XmlElement CampoWebFisco(XmlElement pai, const char* tag, int min, int max, double valor);
  // "999.999.999-99" for 11 letters and digits, "99.999.999/9999-99" for 14, else as given.
  static std::string FormatarCpfCnpj(const std::string& valor);
  // The 14 places of a CNPJ (left-filled with zeros) in the dotted form.
  static std::string FormatarCnpj(const std::string& valor);

 protected:
  // The fields of the one table that the version has, in its order, into the root "EnvNfe".
  bool Escrever(bool versao101);
};

class TNFSeW_WebFisco : public TNFSeW_WebFiscoComum {
 public:
  using TNFSeW_WebFiscoComum::TNFSeW_WebFiscoComum;
  bool GerarXml() override { return Escrever(false); }
  std::string NomeClasse() const override { return "TNFSeW_WebFisco"; }
};

class TNFSeW_WebFisco101 : public TNFSeW_WebFiscoComum {
 public:
  using TNFSeW_WebFiscoComum::TNFSeW_WebFiscoComum;
  bool GerarXml() override { return Escrever(true); }
  std::string NomeClasse() const override { return "TNFSeW_WebFisco101"; }
};

}  // namespace orvane::dfe::nfse
