#pragma once
#include <cstdint>
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Banrisul (bank 041): the nosso numero with its two ASBACE digits, the free field
// and bar code, CNAB 240 segments P, Q, R and Y numbered as they are written,
// CNAB 400 records with the file's total, both return readers and the code tables.
class TZAZiBanrisul : public TZAZiBancoClass {
 public:
  explicit TZAZiBanrisul(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  void EhObrigatorioAgenciaDV() override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, const std::string& codMotivo) override;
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

  // The two ASBACE check digits of a string of digits.
  static std::string CalculaDigitosChaveASBACE(std::string_view chave);
  // 40 by default; 103 or more selects the bank's later form of several fields.
  void setLayoutVersaoArquivo(int versao) { fpLayoutVersaoArquivo = versao; }

  // The R and Y segments of the CNAB 240 batch being written.
  int FiQtdSegmentoR = 0;
  int FiQtdSegmentoY = 0;

 private:
  bool Versao103() const { return fpLayoutVersaoArquivo >= 103; }
  // The beneficiary code of the CNAB 400 records: agency and code, 13 digits.
  std::string CodigoCnab400() const;
  // The CNAB 240 return once its bank is known (LerRetorno240 names the file
  // in what it cannot read).
  void LerRetorno240Banrisul(const TLinhasRetorno& aRetorno);

  // The CNAB 240 remittance being written: segments so far (their sequence
  // numbers), titles and their value in cents.
  int fSegmentos = 0;
  int fTitulos = 0;
  std::int64_t fCentavos240 = 0;
  // The CNAB 400 remittance being written: the titles' value in cents.
  std::int64_t fCentavos400 = 0;
};

}  // namespace orvane::finance::bankslips
