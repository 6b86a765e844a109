#pragma once
// The CTAConsult RPS: "nfse" with the provider, taker and intermediary (each with its
// address, the municipality as a TOM code), the service executed, the deductions and
// the note's detail (items, totals and federal taxes, each item numbered "nItem").
#include <string>
#include <vector>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

class TNFSeW_CTAConsult : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_CTAConsult"; }

 private:
  // The person's kind, "1" (CPF) or "2" (CNPJ) by the count of digits, and the number.
  void GerarDocumento(XmlElement pai, const std::string& cpfCnpj);
  XmlElement GerarEndereco(const TEndereco& e);
  XmlElement GerarParte(const char* nome, const std::string& cpfCnpj, const std::string& im, const std::string& razao,
                        const TEndereco& e, const TContato& c);
  XmlElement GerarTomador();
  XmlElement GerarAtividadeExecutada();
  XmlElement GerarDetalhamentoNota();
  std::string Descricao() const;
};

}  // namespace orvane::dfe::nfse
