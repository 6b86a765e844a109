/*
 * Binds one instance of each NF-e service to the component and runs the two calls that take more
 * than one step. Envia sends the batch and, when the answer is only a receipt, hands that receipt
 * from Enviar to Retorno. Inutiliza checks and loads its arguments, then runs Inutilizacao. In
 * both, a refusal goes through GerarException, whose result is inverted, so a handled refusal
 * comes back as false.
 */
#include "dfe/nfe/webservices/webservices.h"

#include "core/text.h"
#include "dfe/nfe/component.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

TWebServices::TWebServices(TZAZiNFe& owner)
    : ZAZiNFe(owner),
      StatusServico(owner),
      Enviar(owner, owner.NotasFiscais),
      Retorno(owner, owner.NotasFiscais),
      Recibo(owner, owner.NotasFiscais),
      Consulta(owner, owner.NotasFiscais),
      Inutilizacao(owner),
      ConsultaCadastro(owner),
      EnvEvento(owner, owner.EventoNFe),
      AdministrarCSCNFCe(owner),
      DistribuicaoDFe(owner),
      EnvioWebService(owner) {}
TWebServices::~TWebServices() = default;

bool TWebServices::Envia(std::int64_t lote, bool sincrono, bool zipado) {
  return Envia(std::to_string(lote), sincrono, zipado);
}

bool TWebServices::Envia(const std::string& lote, bool sincrono, bool zipado) {
  Enviar.Clear();
  Retorno.Clear();
  Enviar.Lote = lote;
  Enviar.Sincrono = sincrono;
  Enviar.Zipado = zipado;
  bool ok = Enviar.Executar();
  // A batch the authority took (103 with a receipt) is never a refusal, also when it
  // was sent for a synchronous answer: its receipt is redeemed.
  bool recebido = Enviar.cStat == 103 && !core::trimControl(Enviar.Recibo).empty();
  if (!ok && !recebido) return !ZAZiNFe.GerarException(Enviar.Msg);
  // A synchronous answer without a receipt is final and Retorno is not run. An asynchronous batch,
  // or a synchronous one answered 103 with a receipt, goes on to the query.
  if (Enviar.Sincrono && !recebido) return true;
  Retorno.Recibo = Enviar.Recibo;
  if (!Retorno.Executar()) return !ZAZiNFe.GerarException(Retorno.Msg);
  return true;
}

bool TWebServices::Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo,
                             int serie, int numeroInicial, int numeroFinal) {
  std::string digitos = platform::dfe::onlyDigits(cnpj);
  // Thrown before any field of Inutilizacao changes, so a bad CNPJ leaves the values of the
  // previous call in place.
  if (!platform::dfe::validarCNPJ(digitos)) throw EZAZiNFeException("CNPJ: " + digitos + ", inválido.");
  Inutilizacao.CNPJ = digitos;
  Inutilizacao.Modelo = modelo;
  Inutilizacao.Serie = serie;
  Inutilizacao.Ano = ano;
  Inutilizacao.NumeroInicial = numeroInicial;
  Inutilizacao.NumeroFinal = numeroFinal;
  Inutilizacao.SetJustificativa(justificativa);
  if (!Inutilizacao.Executar()) return !ZAZiNFe.GerarException(Inutilizacao.Msg);
  return true;
}

}  // namespace orvane::dfe::nfe
