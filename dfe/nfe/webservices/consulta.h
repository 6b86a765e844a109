#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "dfe/nfe/messages/conssit.h"
#include "dfe/nfe/model/nfe.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

class NotaFiscal;

// Asks the authority for the situation of one document by its access key (consSitNFe)
// and brings the matching invoice of the collection up to date: its protocol group,
// its authorised nfeProc, the document with its events (NFeDFe) and, on request, one
// file per event. A code other than processed or cancelled (217: not found) is false
// with the authority's text in Msg, and no invoice is touched.
class TNFeConsulta : public TNFeWebService {
 public:
  TNFeConsulta(TZAZiNFe& owner, TNotasFiscais& notas);
  ~TNFeConsulta() override;
  std::string NomeClasse() const override { return "TNFeConsulta"; }
  void Clear() override;

  // Keeps the digits of a valid access key; raises "Chave "<value>" inválida." otherwise,
  // before anything is sent.
  void SetNFeChave(const std::string& valor);
  const std::string& NFeChave() const { return chave_; }
  bool ExtrairEventos = false;

  std::string Protocolo;
  core::DateTime DhRecbto;
  std::string XMotivo;
  std::string versao;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  int cUF = 0;
  // The document and its events as one XML (NFeDFe); empty when the answer has no event.
  std::string RetNFeDFe;
  TProcNFe& protNFe() { return *protNFe_; }
  TRetCancNFe& retCancNFe() { return *retCancNFe_; }
  TRetEventoNFeCollection& procEventoNFe() { return *procEventoNFe_; }
  // Each procEventoNFe of the answer as a text of its own (its namespace declared).
  const std::vector<std::string>& Eventos() const { return eventos_; }

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  std::string ElementoCUF() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string PrefixoArquivo() override;

 private:
  // Each procEventoNFe element of the answer, as a file of its own named by its event
  // id, into the event folder (Arquivos.SalvarEvento).
  void GravarEventosDaConsulta();
  void atualizarNota(NotaFiscal& nota);

  TNotasFiscais& notas_;
  std::string chave_;
  std::unique_ptr<TProcNFe> protNFe_;
  std::unique_ptr<TRetCancNFe> retCancNFe_;
  std::unique_ptr<TRetEventoNFeCollection> procEventoNFe_;
  // The events of the answer as texts of their own.
  std::vector<std::string> eventos_;
  std::string protocoloXml_;
};

}  // namespace orvane::dfe::nfe
