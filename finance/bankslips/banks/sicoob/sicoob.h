#pragma once
#include <cstdint>
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Sicoob (bank 756): the nosso numero by portfolio with its weighted modulus-11
// digit, the free field of portfolios 1, 3 and 9, CNAB 240 segments P, Q, R and S,
// CNAB 400 records, both return readers (segments T, U and W) and the code tables.
class TZAZiBancoSicoob : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoSicoob(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string CalcularDigitoVerificador(const TZAZiTitulo& titulo) override;
  // 7 digits for portfolios 1 to 5 (8 while a return is read whole), 9 for portfolio 9.
  int CalcularTamMaximoNossoNumero(const std::string& carteira, const std::string& nossoNumero,
                                   const std::string& convenio) override;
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
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;
  void LerRetorno240(const TLinhasRetorno& aRetorno) override;
  // Segment T names the beneficiary's agency and account where segment P writes them.
  ColunasBeneficiario ColunasBeneficiarioSegmentoT() override;

 private:
  // The title's nosso numero read from `linha` at `coluna`, seven digits or, when
  // the component reads it whole, eight.
  void LerNossoNumero(TZAZiTitulo& titulo, const CnabLine& linha, std::size_t coluna);

  // The CNAB 240 remittance being written: segments of the batch and the titles' value in cents.
  std::int64_t FNumeroSequencialRegistroNoLote = 0;
  std::int64_t fCentavosTotalDocs = 0;
};

}  // namespace orvane::finance::bankslips
