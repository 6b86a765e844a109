#pragma once
// The DSF own layout (1.00, shared by ISSDSF, ISSCampinas and Siat): one "RPS" per note
// whose "Assinatura" is the SHA-1 (40 lower-case hex digits) of its fixed-width text,
// the taker's and the place's municipalities as TOM codes, the phones split into area
// code and number, and the deductions and service items in groups of their own.
#include <string>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_ISSDSF : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;

  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_ISSDSF"; }

  // The text the hash covers, and the hash as the layout writes it.
  std::string TextoAssinatura() const;
  static std::string HashAssinatura(const std::string& texto);
  // A phone's area code (3 digits of 11, 2 of 10, none otherwise) and its last 8 digits.
  static void DividirTelefone(const std::string& telefone, std::string& ddd, std::string& numero);

 protected:
  XmlElement GerarDeducoes();
  XmlElement GerarItens();
  // The text a deduction type is written with.
  virtual std::string TipoDeducaoTexto(TTipoDeducao t) const;

  std::string FPSituacao, FPTipoRecolhimento;
};

class TNFSeW_ISSCampinas : public TNFSeW_ISSDSF {
 public:
  using TNFSeW_ISSDSF::TNFSeW_ISSDSF;
  std::string NomeClasse() const override { return "TNFSeW_ISSCampinas"; }

 protected:
  std::string TipoDeducaoTexto(TTipoDeducao t) const override;
};

class TNFSeW_Siat : public TNFSeW_ISSDSF {
 public:
  using TNFSeW_ISSDSF::TNFSeW_ISSDSF;
  std::string NomeClasse() const override { return "TNFSeW_Siat"; }
};

}  // namespace orvane::dfe::nfse
