#pragma once
#include <string>

#include "core/currency.h"
#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Banco Safra (bank 422): a nosso numero of nine digits without check digit, the
// free field, CNAB 240 segments P, Q and R with batch totals by collection kind,
// CNAB 400 detail and trailer with the file's total, both return readers and the
// code tables. Every counter is a member of the layout object, so two remittances
// of one process are independent.
class TZAZiBancoSafra : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoSafra(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string MontarCodigoBarras(const TZAZiTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo) override;
  std::string GerarRegistroHeader240(int numeroRemessa) override;
  std::string GerarRegistroTransacao240(TZAZiTitulo& titulo) override;
  std::string GerarRegistroTrailler240(TCnabRemessa& aRemessa) override;
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  void GerarRegistroTrailler400(TCnabRemessa& aRemessa) override;
  void LerRetorno240(const TLinhasRetorno& aRetorno) override;
  void LerRetorno400(const TLinhasRetorno& aRetorno) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  using TZAZiBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;
  // Segment T names the beneficiary's agency and account where segment P writes them.
  ColunasBeneficiario ColunasBeneficiarioSegmentoT() override;

  // The CNAB 240 batch: segments written and the titles and their values by
  // collection kind (simple, bound, pledged, discounted).
  int FNumeroRemessa = 0;
  int FSequencia = 0;
  int FQuantidadeCobrancaSimples = 0, FQuantidadeCobrancaVinculada = 0, FQuantidadeCobrancaCaucionada = 0,
      FQuantidadeCobrancaDescontada = 0;
  core::Currency FValorCobrancaSimples, FValorCobrancaVinculada, FValorCobrancaCaucionada, FValorCobrancaDescontada;
  // The CNAB 400 file: the total of its titles' values and their count.
  long double FTotalTitulos400 = 0;
  int FQuantidadeTitulos400 = 0;
};

}  // namespace orvane::finance::bankslips
