#pragma once
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Santander (bank 033): the modulus-11 digit of the nosso numero, the free field,
// CNAB 240 segments P, Q, R, Y and S numbered by a running counter and CNAB 400
// records 1, 8 and 2 with the trailer's total, both return readers (with the PIX
// records) and the code and reason tables.
class TZAZiBancoSantander : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoSantander(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string DefineBaseDigitoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string DefineCampoLivreCodigoBarras(const TZAZiTitulo& titulo) override;
  std::string DefineEspecieDoc(const TZAZiTitulo& titulo) override;
  std::string DefineTipoInscricaoSacado(const TZAZiTitulo& titulo) override;
  std::string DefineCaracTitulo(const TZAZiTitulo& titulo) override;
  std::string DefineTipoDiasProtesto(const TZAZiTitulo& titulo) override;
  int DefinePosicaoNossoNumeroRetorno() override;
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  using TZAZiBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  std::string TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) override;
  std::string GerarRegistroHeader240(int numeroRemessa) override;
  std::string GerarRegistroTransacao240(TZAZiTitulo& titulo) override;
  std::string GerarRegistroTrailler240(TCnabRemessa& aRemessa) override;
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  void GerarRegistroTrailler400(TCnabRemessa& aRemessa) override;
  std::string_view SegmentosRetorno240() override;
  std::string_view TiposRegistroRetorno400(const TLinhasRetorno& aRetorno) override;
  std::span<const TotalTrailer400> TotaisTrailer400() override;
  void LerRetorno240(const TLinhasRetorno& aRetorno) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;
  // Segment T names the beneficiary's agency and account where segment P writes them.
  ColunasBeneficiario ColunasBeneficiarioSegmentoT() override;

  // The species of a CNAB 400 return's code ("" for a code not in the table).
  static std::string CodEspecieDocToTipo(int codigo);
  // The total of the titles of the CNAB 400 remittance being written.
  double vTotalTitulos() const { return FvTotalTitulos; }

 private:
  // The protest and write-off instructions of a CNAB 240 segment P (stored back
  // into the title's Instrucao1 and Instrucao2).
  std::string InstrucoesCnab240(TZAZiTitulo& titulo);
  // The protest days of a CNAB 400 detail; may store "06" into an instruction.
  std::string InstrucoesCnab400(TZAZiTitulo& titulo);

  double FvTotalTitulos = 0;
};

}  // namespace orvane::finance::bankslips
