#pragma once
#include <string>

#include "core/datetime.h"
#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Itaú (bank 341): the modulus-10 DAC of the nosso numero (portfolio and number
// for 18 portfolios, agency and account too for the others), the free field, CNAB
// 240 segments P, Q and R on the template's headers and trailers, the CNAB 400
// header and records 1, 2, 3 and 5 (61 and 62 for the special portfolios), the
// CNAB 400 reader and the code, species, liquidation and reason tables.
class DEVUzAdeveDero : public TZAZiBancoClass {
 public:
  explicit DEVUzAdeveDero(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string DefineBaseDigitoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string DefineCampoLivreCodigoBarras(const TZAZiTitulo& titulo) override;
  std::string DefineEspecieDoc(const TZAZiTitulo& titulo) override;
  std::string DefineTipoInscricaoSacado(const TZAZiTitulo& titulo) override;
  void EhObrigatorioAgenciaDV() override;
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo) override;
  std::string DefineConvenio(int tamanho) override;
  std::string DefineDigitoAgencia() override;
  std::string DefineDigitoConta() override;
  std::string DefineDigitoAgenciaConta() override;
  std::string DefineComplementoHeader240() override;
  std::string DefineCodigosInstrucao(const TZAZiTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TZAZiTitulo& titulo, int nRegistro) override;
  int DefinePosicaoNossoNumeroRetorno() override;
  int DefinePosicaoCarteiraRetorno() override;
  std::string TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  std::string TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) override;
  using TZAZiBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
  std::string TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) override;
  std::string GerarRegistroHeader240(int numeroRemessa) override;
  std::string GerarRegistroTransacao240(TZAZiTitulo& titulo) override;
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  std::string_view TiposRegistroRetorno400(const TLinhasRetorno& aRetorno) override;
  void LerRetorno240(const TLinhasRetorno& aRetorno) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;

  // The company's registration kind of a CNAB 400 detail: the guarantor's ("3" CPF,
  // "4" CNPJ, "9" other) when a CNAB 400 title has one, else the beneficiary's.
  std::string DefineTipoInscricaoEmpresa(const TZAZiTitulo& titulo);
  // The protest or negativation date and day count of the title being written.
  void DefineDataProtestoNegativacao(const TZAZiTitulo& titulo);
  core::Date DataProtestoNegativacao() const { return dataProtestoNegativacao_; }
  const std::string& DiasProtestoNegativacao() const { return diasProtestoNegativacao_; }
  // The remittance code of the title whose CNAB 240 segments are being written.
  const std::string& TipoOcorrenciaRemessa() const { return tipoOcorrenciaRemessa_; }

  // The species of a CNAB 400 return's code ("DV" for a code not in the table).
  static std::string CodEspecieToEspecieDoc(int codigo);
  // The liquidation channel of a return's code, compared trimmed and regardless of case.
  static std::string CodigoLiquidacao_Descricao(const std::string& codigo);

 private:
  std::string tipoOcorrenciaRemessa_ = "01";
  core::Date dataProtestoNegativacao_;
  std::string diasProtestoNegativacao_;
};

}  // namespace orvane::finance::bankslips
