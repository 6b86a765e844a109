#pragma once
// Reads what the ISSBarueri system returns: the positional NFS-e file of an imported
// remessa (header "1", NFS-e "2", service "3" and values "4" lines) or the XML NFS-e
// ("CompNfe", and each note of the services-taken answer).
#include <string>

#include "dfe/nfse/xml/reader.h"

namespace orvane::dfe::nfse {

class TNFSeR_ISSBarueri : public TNFSeRClass {
 public:
  using TNFSeRClass::TNFSeRClass;

  bool LerXml() override;
  std::string NomeClasse() const override { return "TNFSeR_ISSBarueri"; }
  bool LerXmlNfse(XmlElement no);
  // Whether the text is the XML form of the NFS-e.
  static bool ArquivoEhXml(const std::string& texto);
  // The widths of the lines of the NFS-e file: the NFS-e ("2", up to its identification),
  // service ("3") and values ("4") records.
  static constexpr std::size_t kLarguraNfse = 1678;
  static constexpr std::size_t kLarguraServico = 95;
  static constexpr std::size_t kLarguraValores = 18;

 protected:
  void LerRegistroTipo1(const std::string& l);
  void LerRegistroTipo2(const std::string& l);
  void LerRegistroTipo3(const std::string& l);
  void LerRegistroTipo4(const std::string& l);
  std::string TrocarQuebra(const std::string& s) const;
};

}  // namespace orvane::dfe::nfse
