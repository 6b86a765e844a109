#pragma once
#include <string>

#include "core/datetime.h"
#include "dfe/ane/webservices/respostas.h"

namespace orvane::platform::dfe {
class XmlElement;
}

// The readers of the insurers' send answers: each fills the answer from its
// ArquivoRetorno and never raises; an empty answer is "X201", one that does not read
// "X999" with the reason.
namespace orvane::dfe::ane {

// The trimmed text of a child element (by local name); empty when there is none.
std::string TextoFilho(const platform::dfe::XmlElement& no, const std::string& nome);
// A child's date and time ("AAAA-MM-DDThh:mm:ss", any offset or fraction ignored, or
// "DD/MM/AAAA hh:mm:ss"); one that is no valid date raises naming the child.
core::DateTime DataHoraFilho(const platform::dfe::XmlElement& no, const std::string& nome);

// ATM: the "Response" (or "return") node: "Erros"/"Erro", "Infos"/"Info", the simple
// fields, "Averbado" with its "DadosSeguro", then "Declarado", which wins. A damaged
// answer leaves the fields as they were; one without errors and without a protocol is
// no success when a protocol is due (every kind of document but the e-mail list).
void LerRespostaATM(TANeEnviarResponse& resposta, bool exigeProtocolo = true);
// ELT and Porto Seguro: the result code of the root ("1" an alert, "3" and "7" errors)
// and the root's "CNPJ", "CTE", "DataHora", "Protocolo" and "status"; a damaged answer
// leaves the fields as they were. An answer whose "CTE" is the access key of another
// document than `chaveEnviada` is no endorsement of the one sent and is refused whole.
void LerRespostaELT(TANeEnviarResponse& resposta, const std::string& chaveEnviada = {});

}  // namespace orvane::dfe::ane
