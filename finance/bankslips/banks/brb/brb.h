#pragma once
#include <string>
#include <string_view>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// BRB - Banco de Brasília (bank 70): the ASBACE key of agency, account, modality
// and nosso numero with its two check digits (the shared ASBACE routine), the bar
// code around it, the CNAB 400 remittance with its 39-character header (no CNAB
// 240 remittance) and its CNAB 400 return reader; CNAB 240 returns are read by the
// template reader.
class TZAZiBancoBRB : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoBRB(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string MontarCodigoBarras(const TZAZiTitulo& titulo) override;
  // Characters 14 to 25 of the ASBACE key: modality, sequence, "070" and the digits.
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  // "000-" agency "." account as 000.000 "-" digit (000-058.604.312-7).
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  // The header is 39 characters wide, and declared so to the remittance writer.
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) override;
  // Leaves the title's Instrucao1 and Instrucao2 as the detail writes them.
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;

  // The 25-digit ASBACE key: "000", agency (3), account (6), account digit,
  // modality, nosso numero (6), "070" and the two check digits. Raises when the
  // beneficiary has no modality, and when a number does not fit its columns.
  std::string MontarChaveASBACE(const TZAZiTitulo& titulo);
  // The two check digits of the first 23 characters of `chave`.
  std::string CalculaDigitosChaveASBACE(std::string_view chave);
};

}  // namespace orvane::finance::bankslips
