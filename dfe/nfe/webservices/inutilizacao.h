#pragma once
#include <string>

#include "core/datetime.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// Voids a range of numbers that will never be issued (inutNFe, signed). On approval
// (102) the processed voiding (ProcInutNFe: the signed request and the answer) is kept
// in XML_ProcInutNFe and, when saving, written as "<digits of the Id>-procInutNFe.xml"
// into the voiding folder. Any other code is false; with 563 the processed voiding is
// still produced.
class TNFeInutilizacao : public TNFeWebService {
 public:
  explicit TNFeInutilizacao(TZAZiNFe& owner);
  std::string NomeClasse() const override { return "TNFeInutilizacao"; }
  void Clear() override;
  // A justification refused when it was set stops the call (false, Msg) before
  // anything is sent.
  bool Executar() override;

  std::string CNPJ;
  int Modelo = 55;
  int Serie = 0;
  int Ano = 0;
  int NumeroInicial = 0;
  int NumeroFinal = 0;
  std::string ID;
  std::string Protocolo;
  std::string NomeArquivo;

  // Trimmed; an empty one or one of fewer than 15 characters is refused: logged as
  // "ERRO: " and raised, or, when the log handler marks it handled, kept so that the
  // next call stops with it.
  void SetJustificativa(const std::string& valor);
  const std::string& Justificativa() const { return justificativa_; }

  std::string versao;
  TZAZiTipoAmbiente TpAmb = TZAZiTipoAmbiente::taHomologacao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  int cUF = 0;
  core::DateTime dhRecbto;
  std::string XML_ProcInutNFe;

 protected:
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  bool TratarResposta() override;
  std::string TextoDeLog() override;
  std::string PrefixoArquivo() override;

 private:
  // The voiding folder of the CNPJ and the model.
  std::filesystem::path PastaInutilizacao() const;
  TpcnModeloDF modelo() const;

  std::string justificativa_;
  std::string erroJustificativa_;
};

}  // namespace orvane::dfe::nfe
