#pragma once
#include <string>

#include "core/datetime.h"
#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// HSBC (bank 399), with its two collection forms told apart by the portfolio:
// "CSB" (registered) and "CNR" (without registration). The CNR check digits and
// the CSB printed nosso numero, both bar codes, the CNAB 400 remittance of CSB
// titles (no CNAB 240 remittance), both return readers and the code tables.
class TZAZiBancoHSBC : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoHSBC(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  void EhObrigatorioAgenciaDV() override;  // the agency has no digit
  int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                   const std::string& convenio) override;
  std::string CalcularDigitoVerificador(const TZAZiTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo) override;
  std::string MontarCodigoBarras(const TZAZiTitulo& titulo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  using TZAZiBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;
  void LerRetorno240(const TLinhasRetorno& aRetorno) override;
  // Segment T names the beneficiary's agency and its code (account and digit).
  ColunasBeneficiario ColunasBeneficiarioSegmentoT() override;

  // Day of the year (3 digits) and the year's last digit; "0000" without a date.
  static std::string DataJuliana(core::Date vencimento);
  // The reason texts by occurrence type, shared with the Banco do Nordeste layout.
  static std::string MotivoRejeicao(TZAZiTipoOcorrencia tipo, int codMotivo);
  // Whether the title is of the CSB form.
  static bool CSB(const TZAZiTitulo& titulo);
};

}  // namespace orvane::finance::bankslips
