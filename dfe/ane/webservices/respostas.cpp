/*
 * Fills and empties the answer objects that the readers load: errors and alerts are appended as
 * items, and each derived Clear first empties the shared fields through the base one.
 */
#include "dfe/ane/webservices/respostas.h"

namespace orvane::dfe::ane {

void TANeWebserviceResponse::AdicionarErro(const std::string& codigo, const std::string& descricao) {
  TANeEventoCollectionItem& e = Erros.New();
  e.Codigo = codigo;
  e.Descricao = descricao;
}

void TANeWebserviceResponse::AdicionarAlerta(const std::string& codigo, const std::string& descricao) {
  TANeEventoCollectionItem& e = Alertas.New();
  e.Codigo = codigo;
  e.Descricao = descricao;
}

// ArquivoRetorno goes too, so call this before storing a new answer: emptied between storing and
// reading, it would make the readers report "X201".
void TANeWebserviceResponse::Clear() {
  Numero.clear();
  Serie.clear();
  Filial.clear();
  CNPJCliente.clear();
  CTe.clear();
  tpDoc.clear();
  DataHora = {};
  Protocolo.clear();
  Status.clear();
  DadosSeguro.Clear();
  Info.Clear();
  Erros.Clear();
  Alertas.Clear();
  Resumos.Clear();
  ArquivoEnvio.clear();
  ArquivoRetorno.clear();
  EnvelopeEnvio.clear();
  EnvelopeRetorno.clear();
}

void TANeEnviarResponse::Clear() {
  TANeWebserviceResponse::Clear();
  MaxRps = MinRps = 0;
  CodigoVerificacao.clear();
  NomeArq.clear();
}

void TANeConsultarResponse::Clear() {
  TANeWebserviceResponse::Clear();
  Chave.clear();
}

}  // namespace orvane::dfe::ane
