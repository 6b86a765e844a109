#pragma once
// The RPS of the IPM own layout (1.00 and 1.01): one "nfse" document per note, lower-case
// element names joined by underscores, decimals with a comma and dates as DD/MM/YYYY.
// Each group is a table of elements walked by the base's routine; the items, free
// fields and instalments are written one table pass per entry.
#include <functional>
#include <string>
#include <vector>

#include "dfe/nfse/xml/writer.h"

namespace orvane::dfe::nfse {

// How a writer writes the IPM IBS/CBS group: a new element, and a decimal of two places
// always written (its maximum size for the alert). The own layout puts the group in "nf",
// the ABRASF 2.04 writer in "Servico".
struct TEscritaGrupoIPM {
  std::function<ZERUdOveRuzize::XmlElement(const char*)> elemento;
  std::function<void(ZERUdOveRuzize::XmlElement, const char*, int, double)> de2;
};
// The group from each figure the NFS-e part of the document holds, else the RPS's own
// (its IBS/CBS rates and values, the service's base and total).
ZERUdOveRuzize::XmlElement GerarGrupoIBSCBSIPM(const TNFSe& nfse, const TEscritaGrupoIPM& w);
// Whether the RPS has the group: its IBS/CBS classified (a CST and a cClassTrib).
bool TemGrupoIBSCBSIPM(const TNFSe& nfse);

class TNFSeW_IPM : public TNFSeWClass {
 public:
  using TNFSeWClass::TNFSeWClass;
  using Linha = TLinhaXml<TNFSeW_IPM>;

  void Configuracao() override;
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TNFSeW_IPM"; }

  bool FpGerarID = false;
  int FpNrOcorrTagsTomador = 1;
  int FpNrOcorrCodigoAtividade = -1;
  bool FpNaoGerarGrupoRps = false;

  // The TOM code of a 7-digit IBGE municipality code (empty for an unknown one).
  static std::string CodigoTOM(const std::string& codigoIbge);

 protected:
  XmlElement GerarRps();
  XmlElement GerarNF();
  XmlElement GerarPisCofins();
  XmlElement GerarPrestador();
  XmlElement GerarTomador();
  XmlElement GerarItens();
  XmlElement GerarGenericos();
  XmlElement GerarFormaPagamento();
  // The IPM IBS/CBS group closing "nf": each figure the NFS-e part of the document holds,
  // else the RPS's own (its IBS/CBS rates and values, the service's base and total).
  XmlElement GerarGrupoIBSCBS();

  // The entries being written (set while their table is walked).
  const TItemServicoCollectionItem* item_ = nullptr;
  const TGenericosCollectionItem* generico_ = nullptr;
  const TParcelasCollectionItem* parcela_ = nullptr;
  bool estrangeiro_ = false;
  // The service's rate as the note gave it, before the items are consolidated.
  double aliquotaServico_ = 0;
};

class TNFSeW_IPM101 : public TNFSeW_IPM {
 public:
  using TNFSeW_IPM::TNFSeW_IPM;
  void Configuracao() override;
  std::string NomeClasse() const override { return "TNFSeW_IPM101"; }
};

}  // namespace orvane::dfe::nfse
