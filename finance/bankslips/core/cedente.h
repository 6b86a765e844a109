#pragma once
#include <string>
#include <string_view>

#include "finance/bankslips/core/enums.h"

namespace orvane::finance::bankslips {

class TZAZiBoleto;

class TZAZiBoletoChavePIX {
 public:
  TZAZiPIXTipoChave TipoChavePIX = tchNenhuma;
  std::string Chave;
};

// The beneficiary: the company that issues the slips, one per component.
class TZAZiCedente {
 public:
  explicit TZAZiCedente(TZAZiBoleto& boleto) : boleto_(&boleto) {}
  TZAZiCedente(const TZAZiCedente&) = delete;
  TZAZiCedente& operator=(const TZAZiCedente&) = delete;

  TZAZiBoleto& ZAZiBoleto() const { return *boleto_; }

  std::string Nome;
  std::string FantasiaCedente;
  std::string CodigoCedente;
  std::string CodigoTransmissao;
  std::string AgenciaDigito;
  std::string ContaDigito;
  std::string DigitoVerificadorAgenciaConta;
  std::string Modalidade;
  std::string Convenio;
  std::string Operacao;
  TZAZiTipoCarteira TipoCarteira = tctSimples;
  int TipoDocumento = 1;
  TZAZiResponEmissao ResponEmissao = tbCliEmite;
  TZAZiIdentDistribuicao IdentDistribuicao = tbClienteDistribui;
  TZAZiCaracTitulo CaracTitulo = tcSimples;
  TZAZiPessoaCedente TipoInscricao = pJuridica;
  std::string Logradouro, NumeroRes, Complemento, Bairro, Cidade, UF, CEP;
  std::string Telefone;
  TZAZiBoletoChavePIX PIX;

  // A numeric value is zero-filled to the width of the bank layout selected at
  // the moment of the assignment.
  const std::string& Agencia() const { return agencia_; }
  void setAgencia(std::string_view v);
  const std::string& Conta() const { return conta_; }
  void setConta(std::string_view v);
  // Validated as CPF or CNPJ and stored in its printed form; an invalid number
  // raises and leaves the stored value.
  const std::string& CNPJCPF() const { return cnpjcpf_; }
  void setCNPJCPF(std::string_view v);

 private:
  TZAZiBoleto* boleto_;
  std::string agencia_;
  std::string conta_;
  std::string cnpjcpf_;
};

}  // namespace orvane::finance::bankslips
