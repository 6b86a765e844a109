#pragma once
#include <string>

#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

// Banco Mercantil (bank 389): the nosso numero of agency, modality, portfolio and
// number with its modulus-11 digit, the free field with the discount indicator,
// CNAB 400 header and detail records (no CNAB 240 remittance), and its occurrence
// tables; both return layouts are read by the template readers.
class TZAZiBancoMercantil : public TZAZiBancoClass {
 public:
  explicit TZAZiBancoMercantil(TZAZiBanco& owner);

  bool PossuiRemessa(TZAZiLayoutRemessa layout) const override;
  std::string CalcularDigitoVerificador(const TZAZiTitulo& titulo) override;
  std::string TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
  std::string TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) override;
  TZAZiTipoOcorrencia CodOcorrenciaToTipoRemessa(int codigo) override;
  std::string MontarCodigoBarras(const TZAZiTitulo& titulo) override;
  std::string MontarCampoNossoNumero(const TZAZiTitulo& titulo) override;
  std::string MontarCampoCodigoCedente(const TZAZiTitulo& titulo) override;
  void GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) override;
  void GerarRegistroTransacao400(TZAZiTitulo& titulo, TCnabRemessa& aRemessa) override;
  // The template's CNAB 400 reader takes the account over this many columns from
  // column 30: the seven of the return detail (its digit in column 37), not the
  // layout's ten, which would run into the seu numero at column 38.
  int DefineTamanhoConta() override;

  // Agency (4), modality (2), portfolio, nosso numero (6) and its digit: 15
  // characters for a portfolio of two.
  std::string MontarNossoNumeroCompleto(const TZAZiTitulo& titulo);
  // The beneficiary's modality when it has two characters, else "22".
  std::string Modalidade() const;
};

}  // namespace orvane::finance::bankslips
