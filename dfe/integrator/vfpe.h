#pragma once
#include <string>

#include "dfe/integrator/integrador.h"

// The VFP-e messages between a point of sale and the payment validator, carried by the
// fiscal integrator as calls of the component "VFP-e".
namespace orvane::dfe::integrator {

class TEnviarPagamento {
 public:
  int Identificador = 0;
  std::string ChaveAcessoValidador, ChaveRequisicao, Estabelecimento, SerialPOS, CNPJ;
  double IcmsBase = 0;
  double ValorTotalVenda = 0;
  bool HabilitarMultiplosPagamentos = false;
  bool HabilitarControleAntiFraude = false;
  std::string CodigoMoeda;
  bool EmitirCupomNFCE = false;
  std::string OrigemPagamento;

  // Keeps the flags, CodigoMoeda and OrigemPagamento.
  void Clear();
  // The request; with the validator test key as ChaveAcessoValidador the sale total is
  // written the way the test environment reads it ("12,5").
  std::string AsXMLString(const std::string& chaveValidadorTeste) const;
  // Reads a payment request text; a missing identifier or one that is no whole
  // number, or an amount that is no number, raises naming the element and leaves
  // the request as it was.
  void SetAsXMLString(const std::string& xml);
};

class TStatusPagamento {
 public:
  int Identificador = 0;
  std::string ChaveAcessoValidador, CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
  int Parcelas = 0;
  std::string CodigoPagamento;
  double ValorPagamento = 0;
  int IDFila = 0;
  std::string Tipo;
  int UltimosQuatroDigitos = 0;
  void Clear() { *this = {}; }
  std::string AsXMLString() const;
};

class TVerificarStatusValidador {
 public:
  int Identificador = 0;
  std::string ChaveAcessoValidador;
  int IDFila = 0;
  std::string CNPJ;
  void Clear() { *this = {}; }
  std::string AsXMLString() const;
};

class TRespostaFiscal {
 public:
  int Identificador = 0;
  std::string ChaveAcessoValidador;
  int IDFila = 0;
  std::string ChaveAcesso, Nsu, NumerodeAprovacao, Bandeira, Adquirente, CNPJ, ImpressaoFiscal, NumeroDocumento;
  void Clear() { *this = {}; }
  std::string AsXMLString() const;
};

// What every answer has: the integrator's common part and the text it was read from.
class TRespostaIntegradorBase {
 public:
  virtual ~TRespostaIntegradorBase() = default;
  TIntegradorResposta IntegradorResposta;
  const std::string& XML() const { return xml_; }
  // Stores the text and reads it into the fields (cleared first).
  void SetXML(const std::string& xml);

 protected:
  virtual void Clear() = 0;
  virtual void Ler(const std::string& xml) = 0;

 private:
  std::string xml_;
};

class TRespostaPagamento : public TRespostaIntegradorBase {
 public:
  int IDPagamento = 0;
  std::string Mensagem, StatusPagamento, Retorno;

 protected:
  void Clear() override;
  void Ler(const std::string& xml) override;
};

class TRespostaStatusPagamento : public TRespostaIntegradorBase {
 public:
  std::string Retorno;

 protected:
  void Clear() override;
  void Ler(const std::string& xml) override;
};

class TRespostaVerificarStatusValidador : public TRespostaIntegradorBase {
 public:
  std::string CodigoAutorizacao, Bin, DonoCartao, DataExpiracao, InstituicaoFinanceira;
  int Parcelas = 0, UltimosQuatroDigitos = 0;
  std::string CodigoPagamento;
  double ValorPagamento = 0;
  int IDFila = 0;
  std::string Tipo, Retorno;

 protected:
  void Clear() override;
  void Ler(const std::string& xml) override;
};

class TRetornoRespostaFiscal : public TRespostaIntegradorBase {
 public:
  std::string IdRespostaFiscal;

 protected:
  void Clear() override;
  void Ler(const std::string& xml) override;
};

}  // namespace orvane::dfe::integrator
