/*
 * Gives events their texts and fills in the issuing body when it was not set. One constant table
 * maps each event type to a description and a printed title, and both lookups go through the same
 * search, so a new type needs just one row. They differ for a type without a row: the description
 * is empty, the title says it is undefined. The body's code comes from the stored value or else
 * from the event's key.
 */
#include "dfe/cte/events/evento.h"

#include <cctype>

namespace orvane::dfe::cte {

using E = TZAZiTipoEvento;

// The pieces are joined by the compiler without a separator, so each one carries its own trailing
// space; losing one would run two words together.
const char* const kCondicaoUsoCCeCTe =
    "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de "
    "carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais relativos a prestacao "
    "de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor "
    "do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da prestacao;II - a "
    "correcao de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do destinatario;III - a "
    "data de emissao ou de saida.";

namespace {

// One row per event type. A null titulo differs from an empty desc: the first falls back to desc,
// while the second is a real value, as in the row of teRegistroPassagemMDFe, which has an empty
// description and a title of its own.
struct Descricao {
  E tipo;
  const char* desc;
  const char* titulo;  // nullptr: the same as desc
};

// The texts are the system's own, as the printed forms and the authority know them.
constexpr Descricao kDescricoes[] = {
    {E::teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {E::teCancelamento, "Cancelamento", "CANCELAMENTO DO CT-e"},
    {E::teEPEC, "EPEC", "EPEC"},
    {E::teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {E::teGTV, "Informacoes da GTV", "Informações da GTV"},
    {E::teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
    {E::teCancComprEntrega, "Cancelamento do Comprovante de Entrega do CT-e", nullptr},
    {E::teInsucessoEntregaCTe, "Insucesso na Entrega do CT-e", nullptr},
    {E::teCancInsucessoEntregaCTe, "Cancelamento do Insucesso de Entrega do CT-e", nullptr},
    {E::teVinculoPgto, "Vinculacao do Pagamento", nullptr},
    {E::teCancVinculoPgto, "Cancelamento da vinculacao do pagamento", nullptr},
    {E::tePrestDesacordo, "Prestacao do Servico em Desacordo", "Prestação do Serviço em Desacordo"},
    {E::teCancPrestDesacordo, "Cancelamento Prestacao do Servico em Desacordo", nullptr},
    {E::teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {E::teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    {E::teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {E::teRegistroPassagemMDFe, "", "Não Definido"},
    {E::teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {E::teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {E::teManifDestDesconhecimento, "Resultonhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {E::teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {E::teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {E::teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {E::teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {E::teEPECNFe, "EPEC", "EPEC"},
    {E::teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {E::teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {E::teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {E::teCTeCancelado, "CT-e Cancelado", nullptr},
    {E::teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {E::teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {E::teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {E::teCTeAutorizado, "CT-e Autorizado", nullptr},
    {E::teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {E::teCancCteComplementar, "Cancelado CTe Complementar", nullptr},
    {E::teCTeSubstituicao, "CTe de Substituicao", nullptr},
    {E::teCTeAnulacao, "CTe de Anulacao", nullptr},
    {E::teLiberacaoEPEC, "Liberacao de EPEC", nullptr},
    {E::teLiberacaoPrazoCanc, "Liberacao Prazo Cancelamento", nullptr},
    {E::teAutorizadoRedespacho, "Autorizado Redespacho", nullptr},
    {E::teautorizadoRedespIntermed, "Autorizado Redespacho Intermediario", nullptr},
    {E::teAutorizadoSubcontratacao, "Autorizado Subcontratacao", nullptr},
    {E::teautorizadoServMultimodal, "Autorizado Servico Vinculado Multimodal", nullptr},
    {E::teAutCteComplementar, "Autorizado CTe Complemetnar", "Autorizado CTe Complementar"},
};

// A linear search in which the first matching row wins, so a second row for the same type would
// never be seen. The pointer leads into the constant table and stays valid; null means that the
// type has no row.
const Descricao* descricao(E t) {
  for (const Descricao& d : kDescricoes)
    if (d.tipo == t) return &d;
  return nullptr;
}

}  // namespace

// A type without a row gives an empty text, the same result as a row whose desc is empty, so
// callers cannot tell the two apart.
std::string DescEventoCTe(E t) {
  const Descricao* d = descricao(t);
  return d ? d->desc : "";
}

void TDetEvento::setinfCorrecao(const TInfCorrecaoCollection& l) {
  // Assigning the collection to itself must stop here, because Clear would empty the source before
  // it is copied.
  if (&l == &infCorrecao) return;
  infCorrecao.Clear();
  // New() adds an entry and the assignment fills it, so the order of the source is kept.
  for (const auto& c : l) infCorrecao.New() = c;
}

int TInfEvento::cOrgao() const {
  // A code that was set wins over the key, and 0 stands for not set. EnviarEvento does not fill it
  // in, so an event added by hand relies on the derivation below.
  if (cOrgao_ != 0) return cOrgao_;
  // Both leading characters must be digits: an empty key, or one still prefixed with letters,
  // gives 0. The cast is needed because isdigit is undefined for negative char values.
  if (chCTe.size() < 2 || !std::isdigit(static_cast<unsigned char>(chCTe[0])) ||
      !std::isdigit(static_cast<unsigned char>(chCTe[1])))
    return 0;
  // Subtracting the character 0 turns each digit into its value: a key starting with 35 gives 3 *
  // 10 + 5 = 35.
  return (chCTe[0] - '0') * 10 + (chCTe[1] - '0');
}

std::string TInfEvento::DescEvento() const { return DescEventoCTe(tpEvento); }

std::string TInfEvento::TipoEvento() const { return TipoEventoToStr(tpEvento); }

// Chooses in three steps: teCCe has its own title, teVinculoPgto has none and gives its
// description, and a type without a row gives the fixed text.
std::string TInfEvento::DescricaoTipoEvento(E t) {
  const Descricao* d = descricao(t);
  if (!d) return "Não Definido";
  return d->titulo ? d->titulo : d->desc;
}

}  // namespace orvane::dfe::cte
