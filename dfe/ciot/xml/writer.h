#pragma once
// The operator-writer frame of a CIOT contract: the generator every writer fills (the
// DOM of the request body, its current element prefix and its alerts), the writer base
// and the factory that holds the writer of the chosen operator.
#include <memory>
#include <string>
#include <string_view>

#include "dfe/ciot/model/ciot.h"
#include "dfe/common/xmlwriter.h"

namespace orvane::dfe::ciot {

// The writers' own options; kept for the operators' layouts, read by no writer.
struct TGeradorOpcoes {
  bool AjustarTagNro = true;
  bool NormatizarMunicipios = false;
  std::string PathArquivoMunicipios;
  bool ValidarInscricoes = false;
};

// The request being built. Element names are written behind the current prefix
// ("obj:Token"); the namespaces behind the prefixes are declared by the envelope.
class TGerador : public ZERUdOveRuzize {
 public:
  TGerador() { usarOpcoes(&Opcoes); }
  ZERUdOveRuzizeOptions Opcoes;
  std::string Prefixo;

  // Empties the document and the alerts.
  void Limpar();
  // The body as text without the XML declaration; empty when nothing was written.
  std::string ArquivoFormatoXML() const;
  // Opens a group under the current prefix: the root when `parent` is no element.
  XmlElement wGrupo(XmlElement parent, std::string_view name);
  // A field under the current prefix, with the base's kinds, limits and omission rule;
  // a required value that is absent is written empty (or as zero) with the alert
  // "Nenhum valor informado".
  XmlElement wCampo(XmlElement parent, K kind, std::string_view name, int min, int max, bool required,
                    const Val& value);
};

class TCIOTW;

// The writer base: generation is the operator's.
class TCIOTWClass {
 public:
  explicit TCIOTWClass(TCIOTW* owner) : pCIOTW(owner) {}
  virtual ~TCIOTWClass() = default;
  TCIOTWClass(const TCIOTWClass&) = delete;
  TCIOTWClass& operator=(const TCIOTWClass&) = delete;

  virtual std::string ObterNomeArquivo();
  // Writes the request of CIOT->Integradora.Operacao; true when no alert was raised.
  virtual bool GerarXml();
  virtual std::string NomeClasse() const { return "TCIOTWClass"; }

  int Ambiente = 1;  // 1 production, 2 homologation
  TCIOTW* pCIOTW;
  TGerador Gerador;
  TGeradorOpcoes Opcoes;
  TCIOT* CIOT = nullptr;
};

// REPOM has no published message: an empty request without alerts.
class TCIOTW_REPOM : public TCIOTWClass {
 public:
  using TCIOTWClass::TCIOTWClass;
  std::string ObterNomeArquivo() override { return {}; }
  bool GerarXml() override;
  std::string NomeClasse() const override { return "TCIOTW_REPOM"; }
  TVersaoCIOT VersaoDF = TVersaoCIOT::ve500;
};

// Holds the writer of the current operator; changing the operator replaces it.
class TCIOTW {
 public:
  explicit TCIOTW(TCIOT& ciot);
  void Clear();
  TCIOTIntegradora Integradora() const { return integradora_; }
  void setIntegradora(TCIOTIntegradora v);
  TCIOTWClass& CIOTWClass() { return *writer_; }
  bool GerarXml() { return writer_->GerarXml(); }
  int Ambiente = 1;

 private:
  TCIOT& ciot_;
  TCIOTIntegradora integradora_ = TCIOTIntegradora::iNone;
  std::unique_ptr<TCIOTWClass> writer_;
};

}  // namespace orvane::dfe::ciot
