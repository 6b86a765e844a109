#pragma once
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Caixa Econômica Federal (bank 104): portfolios "RG" and "SR", the 17-digit nosso
// numero of modality and number with its modulus-11 digit, the beneficiary code
// with its digit, the bar code, CNAB 400 (records 0, 1, 2, 9) and CNAB 240
// (segments P, Q, R and S) remittances, both return readers and the code tables.
class RAVIrOdiziZurerered : public TZAZiBancoClass {
 public:
  explicit RAVIrOdiziZurerered(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string GetLocalPagamento() override;
  std::string DefineAceiteImpressao(const TZAZiTitulo& titulo) override;
  void EhObrigatorioAgenciaDV() override;
  std::string CalcularDigitoVerificador(const TZAZiTitulo& titulo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  using TZAZiBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  std::string TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) override;
  std::string MontarCodigoBarras(const TZAZiTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo) override;
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) override;
  std::string GerarRegistroHeader240(int numeroRemessa) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  std::string GerarRegistroTransacao240(TZAZiTitulo& titulo) override;
  void GerarRegistroTrailler400(TCnabRemessa& aRemessa) override;
  std::string GerarRegistroTrailler240(TCnabRemessa& aRemessa) override;
  std::string_view SegmentosRetorno240() override;
  std::string_view TiposRegistroRetorno400(const TLinhasRetorno& aRetorno) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;
  void LerRetorno240(const TLinhasRetorno& aRetorno) override;
  // Segment T names the beneficiary by agency and beneficiary code.
  ColunasBeneficiario ColunasBeneficiarioSegmentoT() override;

  // The beneficiary code's check digit (modulus 11 of the code as sent).
  std::string CalcularDVCedente(const TZAZiTitulo& titulo);
  // The beneficiary code zero-filled to 6 characters (7 for the short code versions).
  std::string DefineCodigoCedente();
  // "11"/"14" for portfolio "RG", "21"/"24" for "SR" (the second digit 4 when the
  // beneficiary distributes the slips); raises for any other portfolio.
  std::string DefineModalidadeCarteira(const TZAZiTitulo& titulo);
  // The modality followed by the nosso numero zero-filled to 15 (17 digits).
  std::string DefineNossoNumeroCompleto(const TZAZiTitulo& titulo);
  // The portfolio of a return's modality ("RG" for 11 and 14, "SR" for 21 and 24).
  static std::string ModalidadeToCarteira(int modalidade);
  // The settlement channel of a return's code.
  static std::string CodigoLiquidacao_Descricao(int codigo);
  // The first two message lines (80 characters) and lines 3 to 7 (200 characters).
  static std::string MontarMensagemSegmentoR(const TZAZiTitulo& titulo);
  static std::string MontarMensagemSegmentoS(const TZAZiTitulo& titulo);

 private:
  // Whether the layout versions make the beneficiary code 7 characters.
  bool CodigoCurto() const;
  std::string MontarRegistroMensagem400(const TZAZiTitulo& titulo, const std::string& nossoNumero,
                                        const std::string& movimento, int sequencia);

  double fValorTotalDocs = 0;
  int fQtRegLote = 0;
  int fQtTitulos = 0;
};

}  // namespace orvane::finance::bankslips
