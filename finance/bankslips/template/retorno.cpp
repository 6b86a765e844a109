#include "finance/bankslips/template/retorno.h"

#include "core/text.h"
#include "finance/bankslips/core/titulo.h"
#include "finance/bankslips/template/bancoclass.h"

namespace orvane::finance::bankslips {

std::string_view nomeDoValor(ValorRetorno v) {
  switch (v) {
    case ValorRetorno::Documento: return "valor do título";
    case ValorRetorno::MoraJuros: return "juros de mora";
    case ValorRetorno::Desconto: return "valor do desconto";
    case ValorRetorno::Abatimento: return "valor do abatimento";
    case ValorRetorno::IOF: return "valor do IOF";
    case ValorRetorno::Pago: return "valor pago";
    case ValorRetorno::Recebido: return "valor recebido";
    case ValorRetorno::OutrasDespesas: return "outras despesas";
    case ValorRetorno::OutrosCreditos: return "outros créditos";
    case ValorRetorno::DespesaCobranca: return "tarifa de cobrança";
  }
  return "valor";
}

void LerValoresRetorno(const CnabLine& linha, TZAZiTitulo& titulo, std::span<const ColunaValor> colunas) {
  for (const ColunaValor& c : colunas) {
    const core::Currency v = linha.valor(c.coluna, c.tamanho, nomeDoValor(c.valor));
    switch (c.valor) {
      case ValorRetorno::Documento: titulo.setValorDocumento(v); break;
      case ValorRetorno::MoraJuros: titulo.ValorMoraJuros = v.toDouble(); break;
      case ValorRetorno::Desconto: titulo.ValorDesconto = v; break;
      case ValorRetorno::Abatimento: titulo.ValorAbatimento = v; break;
      case ValorRetorno::IOF: titulo.ValorIOF = v; break;
      case ValorRetorno::Pago: titulo.ValorPago = v; break;
      case ValorRetorno::Recebido: titulo.ValorRecebido = v; break;
      case ValorRetorno::OutrasDespesas: titulo.ValorOutrasDespesas = v; break;
      case ValorRetorno::OutrosCreditos: titulo.ValorOutrosCreditos = v; break;
      case ValorRetorno::DespesaCobranca: titulo.ValorDespesaCobranca = v; break;
    }
  }
}

void TZAZiBancoClass::LerMotivosRetorno(const CnabLine& linha, TZAZiTitulo& titulo, const RegraMotivos& regra) {
  for (std::size_t k = 0; k < regra.quantos; ++k) {
    const std::string codigo(linha.copy(regra.coluna + k * regra.largura, regra.largura));
    const bool brancos = core::trimBlanks(codigo).empty();
    const std::int64_t numero = toIntOr(codigo, 0);
    switch (regra.ignorar) {
      case MotivoIgnorado::Brancos:
        if (brancos) continue;
        break;
      case MotivoIgnorado::BrancosOuZeros:
        if (brancos || codigo == "00") continue;
        break;
      case MotivoIgnorado::SemNumero:
        if (numero <= 0) continue;
        break;
    }
    titulo.MotivoRejeicaoComando.push_back(codigo);
    titulo.DescricaoMotivoRejeicaoComando.push_back(
        regra.descricaoPorTexto ? CodMotivoRejeicaoToDescricao(titulo.OcorrenciaOriginal.Tipo, codigo)
                                : CodMotivoRejeicaoToDescricao(titulo.OcorrenciaOriginal.Tipo, static_cast<int>(numero)));
  }
}

}  // namespace orvane::finance::bankslips
