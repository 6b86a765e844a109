#pragma once
#include <cstdint>
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Banestes (bank 021): the nosso numero with its two modulus-11 digits, the
// ASBACE key as the free field, CNAB 240 segments P, Q, R and S with the batch
// totals by portfolio, CNAB 400 records, both return readers and the code tables.
class TZAZiBancoBanestes : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoBanestes(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  void EhObrigatorioAgenciaDV() override;
  void EhObrigatorioContaDV() override;
  std::string CalcularDigitoVerificador(const TZAZiTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  std::string TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) override;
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
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;
  void LerRetorno240(const TLinhasRetorno& aRetorno) override;

  // The 25-digit ASBACE key of the title: nosso numero, account, modality ("4"
  // when blank), bank and the two key digits. Raises for a base that is not digits.
  std::string CalcularCampoASBACE(const TZAZiTitulo& titulo);
  // The key of the last bar code built.
  const std::string& ASBACE() const { return fASBACE; }

  // The species of the return layouts ("" for a CNAB 240 code not in the table).
  static std::string EspecieRetorno240(int codigo);
  static std::string EspecieRetorno400(std::string_view codigo);

 private:
  // The account and its digit as the CNAB 400 records write them (11 digits).
  std::string ContaCnab400() const;

  std::string fASBACE;
  // The CNAB 240 remittance being written: segments so far, and the titles and
  // their value in cents of the three portfolio groups of the batch trailer.
  int fSegmentos = 0;
  int fTitulos[3] = {0, 0, 0};
  std::int64_t fCentavos[3] = {0, 0, 0};
};

}  // namespace orvane::finance::bankslips
