/*
 * Keeps the fixed texts of the event types in one constant table and answers the text queries of
 * TInfEvento from it. DescEvento goes through DescEventoDoTipo, which shares a lookup with
 * DescricaoTipoEvento, but the two treat a type without a row differently: one gives an empty
 * text, the other a placeholder title. The authority code and the type code do not use the table;
 * they come from the event's own fields and from the conversion function. Nothing here changes an
 * event, so the queries can be made in any order and reflect the fields as they are at the call.
 */
#include "dfe/nfe/events/evento.h"

#include <utility>

namespace orvane::dfe::nfe {

// TDetEvento::setxCondUso stores this text when it is given an empty one. The adjacent literals
// are joined with nothing between them, so each piece that continues must keep its trailing space.
// The extern declaration in the header gives this const pointer external linkage; without it the
// name would be local to this file.
const char* const kCondicaoUsoCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja "
    "relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
    "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

namespace {

using E = TZAZiTipoEvento;

// One row per event type. The lookup stops at the first match, so a second row for the same type
// would never be reached. Different types may share a text, as tePedProrrog1 and tePedProrrog2 do,
// so a description does not identify its type.
struct Texts {
  E tipo;
  // Must not be null: it is turned into a std::string, and it is also the fallback for a null
  // titulo.
  const char* desc;
  const char* titulo;  // nullptr: the same as desc
};

// DescEvento (written as descEvento, so it must match exactly) and the printed title.
constexpr Texts kTexts[] = {
    {E::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {E::teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {E::teCancSubst, "Cancelamento por substituicao", nullptr},
    {E::teEPECNFe, "EPEC", nullptr},
    {E::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {E::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {E::teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {E::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {E::tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {E::tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {E::teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {E::teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {E::teComprEntregaNFe, "Comprovante de Entrega da NF-e", nullptr},
    {E::teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {E::teAtorInteressadoNFe, "Ator interessado na NF-e", nullptr},
    {E::teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", nullptr},
    {E::teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {E::teConcFinanceira, "ECONF", nullptr},
    {E::teCancConcFinanceira, "Cancelamento Conciliação Financeira", nullptr},
    {E::teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento"},
    {E::tePagIntegLibCredPresAdq,
     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", nullptr},
    {E::teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção", nullptr},
    {E::tePerecPerdaRouboFurtoTranspContratFornec,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {E::teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado", nullptr},
    {E::teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", "Não Definido"},
    {E::teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido", nullptr},
    {E::teDestItemConsPessoal, "Destinação de item para consumo pessoal", nullptr},
    {E::tePerecPerdaRouboFurtoTranspContratAqu,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {E::teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito", nullptr},
    {E::teImobilizacaoItem, "Imobilização de Item", nullptr},
    {E::teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {E::teSolicApropCredBensServicos,
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente", nullptr},
    {E::teManifPedTransfCredIBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {E::teManifPedTransfCredCBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    // Types of the other families that share the enumeration.
    {E::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {E::teEPEC, "EPEC", "EPEC"},
    {E::teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {E::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {E::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {E::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {E::teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {E::teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {E::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {E::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {E::teCTeCancelado, "CT-e Cancelado", nullptr},
    {E::teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {E::teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {E::teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {E::teEventoFiscoPP1, "Evento Fisco", nullptr},
    {E::teEventoFiscoPP2, "Evento Fisco", nullptr},
    {E::teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {E::teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {E::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {E::teCTeAutorizado, "CT-e Autorizado", nullptr},
    {E::teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {E::teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    {E::teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
};

// Scans the table in order and returns null for a type without a row, such as teNaoMapeado. The
// pointer refers to static data, so it stays valid and is not to be freed.
const Texts* textsOf(E tipo) {
  // Bound by reference because the address is returned; a copy would leave the caller with a
  // dangling pointer.
  for (const auto& t : kTexts)
    if (t.tipo == tipo) return &t;
  return nullptr;
}

}  // namespace

std::string DescEventoDoTipo(TZAZiTipoEvento tipo) {
  const Texts* t = textsOf(tipo);
  // A missing row gives "" because a std::string cannot be built from a null pointer.
  return t ? t->desc : "";
}

// Zero means "not set", so setcOrgao(0) brings back the value derived from the key. That value is
// worked out at each call and follows later changes of chNFe. LerXMLFromString stores the result
// back, which fixes any nonzero code.
int TInfEvento::cOrgao() const {
  if (cOrgao_ != 0) return cOrgao_;
  // The length test comes first so that short-circuiting protects both index reads. A key starting
  // with "35" gives 3 * 10 + 5 = 35, while "3A" or a one-character key falls through to 0. The
  // rest of the key is not checked.
  if (chNFe.size() >= 2 && chNFe[0] >= '0' && chNFe[0] <= '9' && chNFe[1] >= '0' && chNFe[1] <= '9')
    return (chNFe[0] - '0') * 10 + (chNFe[1] - '0');
  return 0;
}

// Follows the current tpEvento; the descEvento text held in detEvento is not consulted.
std::string TInfEvento::DescEvento() const { return DescEventoDoTipo(tpEvento); }

std::string TInfEvento::TipoEvento() const {
  try {
    return TipoEventoToStr(tpEvento);
  } catch (const std::exception&) {
    // A conversion that throws a std::exception becomes an empty text, so callers test for empty
    // instead of catching.
    return {};
  }
}

std::string TInfEvento::DescricaoTipoEvento(TZAZiTipoEvento tipo) {
  const Texts* t = textsOf(tipo);
  // The row of teAtualizacaoDataPrevisaoEntrega carries this same title, so getting it back does
  // not prove that the type has no row.
  if (!t) return "Não Definido";
  // teCCe has its own title and returns it; teEPECNFe has a null one and returns its description,
  // "EPEC".
  return t->titulo ? t->titulo : t->desc;
}

}  // namespace orvane::dfe::nfe
