#pragma once
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Bradesco (bank 237): the nosso numero digit of portfolio and number (weights 2
// to 7, "P" for remainder 1), its free field, the CNAB 240 segments P, Q and R and
// the CNAB 400 records 1 (444 characters with an NF-e key), 2 and 7 on the
// template's headers and trailers, and its code tables; the returns are the
// template's readers with the PIX record of CNAB 400.
class TZAZiBancoBradesco : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoBradesco(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string DefineDigitoModulo() override;
  std::string DefineCampoLivreCodigoBarras(const TZAZiTitulo& titulo) override;
  void DefineNossoNumeroRemessa(std::string& nossoNumero, std::string& digito, const TZAZiTitulo& titulo) override;
  std::string MontaInstrucoesCNAB400(const TZAZiTitulo& titulo, int nRegistro) override;
  std::string DefineEspecieDoc(const TZAZiTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string GerarRegistroHeader240(int numeroRemessa) override;
  std::string GerarRegistroTransacao240(TZAZiTitulo& titulo) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  std::string_view TiposRegistroRetorno400(const TLinhasRetorno& aRetorno) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;
  std::string DefineNossoNumeroRetorno(const CnabLine& linha) override;
  void LerRetorno400Transacao4(TZAZiTitulo& titulo, const CnabLine& linha) override;
  std::string TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  std::string TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) override;
  // The reasons are kept by their text; a numeric reason is looked up as its two digits.
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, const std::string& codMotivo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
  std::string TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) override;
};

}  // namespace orvane::finance::bankslips
