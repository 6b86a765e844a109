/*
 * Returns response objects to a blank state between calls, and decides whether a cancellation
 * record counts as one. The base Clear empties the shared results; the derived versions call it
 * first and then reset their own fields. Clear is virtual, so a call through a base reference
 * reaches the derived version. A field added to a response class needs its line here, or the value
 * of the previous call stays in it.
 */
#include "dfe/nfse/core/respostas.h"

#include "core/text.h"

namespace orvane::dfe::nfse {

bool TNFSeCancelamento::Cancelada() const { return DataHora > DateTime() && !core::trimControl(Motivo).empty(); }

void TNFSeWebserviceResponse::Clear() {
  Situacao.clear();
  DescSituacao.clear();
  NumeroLote.clear();
  Sucesso = false;
  NumeroNota.clear();
  SerieNota.clear();
  Data = {};
  DataCanc = {};
  SucessoCanc = false;
  idNota.clear();
  idRps.clear();
  Link.clear();
  LinkVerificacao.clear();
  Status = 0;
  Protocolo.clear();
  NumeroRps.clear();
  SerieRps.clear();
  CodigoVerificacao.clear();
  idEvento.clear();
  tpEvento = TtpEvento::teCancelamento;
  nSeqEvento = 0;
  NumNotaSubstituidora.clear();
  PathNome.clear();
  Alertas.Clear();
  Erros.Clear();
  Resumos.Clear();
  HtmlRetorno.clear();
  EnvelopeEnvio.clear();
  EnvelopeRetorno.clear();
  ArquivoEnvio.clear();
  ArquivoRetorno.clear();
}

void TNFSeEmiteResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  // A prepared message is lost here, so code that means to send one has to take it out before
  // Clear and put it back afterwards.
  MensagemPronta.clear();
  MaxRps = 0;
  MinRps = 0;
  ModoEnvio = TmodoEnvio::meLoteAssincrono;
  // The class declares this name again, so this empties its own string; the base's copy is a
  // separate one, emptied by the call above.
  CodigoVerificacao.clear();
  ChaveNotaNacional.clear();
  NomeArq.clear();
}

void TNFSeConsultaSituacaoResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  // The base Clear has just set teCancelamento, so this line has to come after it.
  tpEvento = TtpEvento::teNenhum;
}

void TNFSeConsultaLoteRpsResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  CodigoVerificacao.clear();
}

void TNFSeConsultaNFSeporRpsResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  NumeroRps.clear();
  SerieRps.clear();
  TipoRps.clear();
  CodigoVerificacao.clear();
  CNPJCPFTomador.clear();
  Cancelamento = TNFSeCancelamento();
  InfConsultaNFSe = TInfConsultaNFSe();
}

void TNFSeConsultaNFSeResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  InfConsultaNFSe = TInfConsultaNFSe();
  Metodo = TMetodo::tmConsultarNFSe;
}

void TNFSeConsultaLinkNFSeResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  Metodo = TMetodo::tmConsultarLinkNFSe;
  InfConsultaLinkNFSe = TInfConsultaLinkNFSe();
}

void TNFSeCancelaNFSeResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  CodigoVerificacao.clear();
  InfCancelamento = TInfCancelamento();
  RetCancelamento = TRetCancelamento();
}

void TNFSeSubstituiNFSeResponse::Clear() {
  // Runs the base and the cancellation resets. The object then holds three strings named
  // CodigoVerificacao, one per class, and the one of this class is still to be emptied below.
  TNFSeCancelaNFSeResponse::Clear();
  NumeroRps.clear();
  SerieRps.clear();
  TipoRps.clear();
  CodigoVerificacao.clear();
  PedCanc.clear();
  NumNotaSubstituida.clear();
  NumNotaSubstituidora.clear();
}

void TNFSeGerarTokenResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  Token.clear();
  DataExpiracao = {};
}

void TNFSeEnviarEventoResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  Token.clear();
  DataExpiracao = {};
  InfEvento = TInfEvento();
}

void TNFSeConsultarEventoResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  ChaveNFSe.clear();
  tpEvento = TtpEvento::teNenhum;
  nSeqEvento = 0;
}

void TNFSeConsultarDFeResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  // A cleared object holds -1 and a newly built one 0, so a test for an unset number has to allow
  // for both.
  NSU = -1;
  ChaveNFSe.clear();
  Cnpj.clear();
}

void TNFSeConsultarParamResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  tpParamMunic = TParamMunic::pmConvenio;
  CodigoMunicipio = 0;
  CodigoServico.clear();
  Competencia = {};
  NumeroBeneficio.clear();
  Parametros.clear();
}

void TNFSeConsultarSeqRpsResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  CodCid.clear();
  IMPrestador.clear();
  CPFCNPJRemetente.clear();
  NroUltimoRps = 0;
}

void TNFSeObterDANFSEResponse::Clear() {
  TNFSeWebserviceResponse::Clear();
  Metodo = TMetodo::tmObterDANFSE;
  ChaveNFSe.clear();
}

}  // namespace orvane::dfe::nfse
