#pragma once
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Sicredi (bank 748): the nosso numero of year, generation byte and sequence with
// its modulus-11 digit over cooperative, post and beneficiary code, the free field
// with its own digit, CNAB 400 records 1, 2, 5E, 6, 7, 8 and 9, CNAB 240 segments
// P, Q, R and Y, its file names (CCCCCMdd.crm), both return readers and the code
// tables.
class TZAZiBancoSicredi : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoSicredi(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string GetLocalPagamento() override;
  std::string DefineDataDesconto(const TZAZiTitulo& titulo, std::string_view formato) override;
  std::string DefineNossoNumeroRetorno(const CnabLine& linha) override;
  int DefinePosicaoNossoNumeroRetorno() override;
  std::string CalcularDigitoVerificador(const TZAZiTitulo& titulo) override;
  std::string TipoDescontoToString(TZAZiTipoDesconto valor) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  // A numeric reason reads as its two-digit code.
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, const std::string& codMotivo) override;
  std::string CompOcorrenciaOutrosDadosToCodigo(TZAZiComplementoOcorrenciaOutrosDados v) override;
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
  std::string CalcularNomeArquivoRemessa() override;

  // The cooperative post: the agency digit as stored, "00" when it holds a letter.
  std::string DefinePosto() const;
  // The mora letter of a CNAB 400 detail: "A" (amount) or "B" (percentage).
  static std::string DefineCodigoMora400(const TZAZiTitulo& titulo);
  // The daily interest amount of `ValorMoraJuros` after its kind.
  static double CalcularMoraDiaria(const TZAZiTitulo& titulo);
  // The fine as a percentage of the value (a fixed fine is turned into one).
  static double CalcularPercentualMulta(const TZAZiTitulo& titulo);

 private:
  // The year and generation byte that start the nosso numero ("242").
  std::string AnoGeracao(const TZAZiTitulo& titulo) const;

  // Titles of the CNAB 240 remittance written so far.
  int fTitulos240 = 0;
};

}  // namespace orvane::finance::bankslips
