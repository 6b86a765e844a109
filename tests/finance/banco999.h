#pragma once
#include <string>

#include "finance/bankslips/template/bancoclass.h"

// A made-up bank 999 on the template layout, as a bank layout of the system is
// written: constants in the constructor, a free field for the bar code, CNAB 400
// detail records and CNAB 240 segments P, Q and R, and its occurrence codes. Tests
// and benchmarks install it with TZAZiBanco::InstalarLayout.
namespace orvane::finance::bankslips::testing {

class TBanco999 : public TZAZiBancoClass {
 public:
  explicit TBanco999(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  // Portfolio (2), nosso numero (8), agency (4), account (7) and beneficiary code (4).
  std::string DefineCampoLivreCodigoBarras(const TZAZiTitulo& titulo) override;
  std::string TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  std::string TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) override;
  using TZAZiBancoClass::CodMotivoRejeicaoToDescricao;
  std::string CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) override;

  std::string GerarRegistroHeader240(int numeroRemessa) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  std::string GerarRegistroTransacao240(TZAZiTitulo& titulo) override;

  // Segments per CNAB 240 title: 3 (P, Q, R) or 2 (P, Q).
  int segmentos = 3;

 private:
  int sequencialLote_ = 0;
};

}  // namespace orvane::finance::bankslips::testing
