#pragma once
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Banco do Nordeste (bank 4): the nosso numero digit (weights 2 to 8), the free
// field with the operation kind of the portfolio, the CNAB 400 remittance (no CNAB
// 240 remittance), its CNAB 400 return reader with the rejections flagged by
// column, and its code tables (the reasons are HSBC's); CNAB 240 returns are read
// by the template reader.
class TZAZiBancoNordeste : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoNordeste(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  void EhObrigatorioAgenciaDV() override;  // the agency has no digit
  std::string CalcularDigitoVerificador(const TZAZiTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCarteira(const TZAZiTitulo& titulo) override;
  std::string MontarCodigoBarras(const TZAZiTitulo& titulo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  using TZAZiBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;

  // The operation kind printed and written for a portfolio ("01" gives "21").
  static std::string CarteiraToTipoOperacao(const std::string& carteira);
  // The rejection text of a flag column (280 to 356) of the return detail.
  static std::string MotivoRejeicaoColuna(int coluna);
};

}  // namespace orvane::finance::bankslips
