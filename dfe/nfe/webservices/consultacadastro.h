#pragma once
#include <memory>
#include <string>

#include "core/datetime.h"
#include "dfe/common/retconsreci.h"
#include "dfe/nfe/webservices/webservice.h"

namespace orvane::dfe::nfe {

// Looks a taxpayer up in a state's register (ConsCad) by state registration, CNPJ or
// CPF; setting one of the three empties the other two. 111 and 112 (found) are true;
// any other code (259: not registered) is false with the authority's text in Msg.
// In layout 4.00 the message goes inside "consultaCadastro", wrapped in nfeDadosMsg,
// except for the state "MT", which takes it unwrapped in nfeDadosMsg.
class TNFeConsultaCadastro : public TNFeWebService {
 public:
  explicit TNFeConsultaCadastro(TZAZiNFe& owner);
  ~TNFeConsultaCadastro() override;
  std::string NomeClasse() const override { return "TNFeConsultaCadastro"; }
  void Clear() override;

  // The configured state when empty.
  std::string UF;
  const std::string& IE() const { return ie_; }
  const std::string& CNPJ() const { return cnpj_; }
  const std::string& CPF() const { return cpf_; }
  void SetIE(const std::string& v);
  void SetCNPJ(const std::string& v);
  void SetCPF(const std::string& v);

  std::string versao;
  std::string verAplic;
  int cStat = 0;
  std::string xMotivo;
  core::DateTime DhCons;
  int cUF = 0;
  TRetConsCad& RetConsCad() { return *retConsCad_; }

 protected:
  void PrepararServico() override;
  void DefinirURL() override;
  void DefinirServicoEAction() override;
  void DefinirDadosMsg() override;
  std::string ElementoCUF() override;
  bool TratarResposta() override;
  void EncerrarServico() override;
  std::string TextoDeLog() override;

 private:
  bool embrulhar() const;
  std::string ie_, cnpj_, cpf_;
  std::string bodySalvo_;
  bool bodyGuardado_ = false;
  std::unique_ptr<TRetConsCad> retConsCad_;
};

}  // namespace orvane::dfe::nfe
