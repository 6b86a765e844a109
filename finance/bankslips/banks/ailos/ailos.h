#pragma once
#include <cstdint>
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Ailos (bank 085, the cooperative system): the 17-digit nosso numero of account
// and sequence, the bar code, CNAB 240 segments P, Q, R and S, CNAB 400 records 7
// and 5, both return readers and the code tables of each layout.
class TZAZiBancoAilos : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoAilos(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string GetLocalPagamento() override;
  // 17; raises while the beneficiary has no account.
  int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                   const std::string& convenio) override;
  void EhObrigatorioContaDV() override;
  std::string DefineCodigoNegativacao(const TZAZiTitulo& titulo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  std::string TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) override;
  std::string TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) override;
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
  std::string_view TiposRegistroRetorno400(const TLinhasRetorno& aRetorno) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;
  void LerRetorno240(const TLinhasRetorno& aRetorno) override;

  // Account and digit (8) followed by the title's sequence (9); raises for an
  // account or sequence that is not a number or does not fit.
  std::string ComporNossoNumero(const TZAZiTitulo& titulo);
  // The protest or negativation date and days of `titulo`, by its code.
  void DefineDataProtestoNegativacao(const TZAZiTitulo& titulo);
  core::Date DataProtestoNegativacao() const { return fDataProtestoNegativacao; }
  const std::string& DiasProtestoNegativacao() const { return fDiasProtestoNegativacao; }

 private:
  core::Date fDataProtestoNegativacao;
  std::string fDiasProtestoNegativacao;
  // The CNAB 240 remittance being written: segments so far, titles, R and S
  // segments and the titles' value in cents.
  int fSegmentos = 0;
  int fTitulos = 0;
  int fCountRegR = 0;
  int fCountRegS = 0;
  std::int64_t fCentavosTotalDocs = 0;
};

}  // namespace orvane::finance::bankslips
