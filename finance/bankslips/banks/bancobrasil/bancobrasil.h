#pragma once
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Banco do Brasil (bank 001): the nosso numero tied to the beneficiary's agreement
// (`Convenio` of 4 to 7 digits), its modulus-11 digit ("X" for remainder 10), the
// bar code, CNAB 240 (segments P, Q, R and S) and CNAB 400 (types 1 and 7, with the
// fine and negativation records) remittances and both return readers.
class TZAZiBancoBrasil : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoBrasil(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string CalcularDigitoVerificador(const TZAZiTitulo& titulo) override;
  int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                   const std::string& convenio) override;
  std::string TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  std::string TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) override;
  using TZAZiBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
  std::string MontarCodigoBarras(const TZAZiTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCarteira(const TZAZiTitulo& titulo) override;
  std::string GerarRegistroHeader240(int numeroRemessa) override;
  std::string GerarRegistroTransacao240(TZAZiTitulo& titulo) override;
  std::string GerarRegistroTrailler240(TCnabRemessa& aRemessa) override;
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  void GerarRegistroTrailler400(TCnabRemessa& aRemessa) override;
  void LerRetorno240(const TLinhasRetorno& aRetorno) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;
  std::string_view TiposRegistroRetorno400(const TLinhasRetorno& aRetorno) override;

  // Segments S (payer's e-mail) written into the current CNAB 240 batch.
  int QtMsg() const { return fQtMsg; }

 private:
  // The nosso numero as printed, placed in the bar code and sent in the remittances.
  std::string ComporNossoNumero(const TZAZiTitulo& titulo);
  // Whether the nosso numero is printed and sent without its check digit.
  bool SemDigito(const TZAZiTitulo& titulo);
  // The CNAB 400 details of a beneficiary with a 7-digit agreement, or a shorter one.
  void LerRetorno400Convenio(const TLinhasRetorno& aRetorno, bool convenio7);

  int fQtMsg = 0;
  int sequencialLote_ = 0;
  bool lendoRetorno240_ = false;
};

}  // namespace orvane::finance::bankslips
