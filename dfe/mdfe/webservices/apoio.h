#pragma once
// What the MDF-e services share in reading answers and applying protocols.
#include <string>

#include "dfe/mdfe/component.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::mdfe::apoio {

// "3.00" for 3.
std::string duasCasas(double v);
// xmlns="<the MDF-e namespace>".
std::string nsAttr();
// The answer message, parsed as outside XML, whose root must be `raiz` in the MDF-e
// namespace; anything else is refused (EZAZiMDFeException).
platform::dfe::XmlDocument respostaDe(const std::string& retWS, const char* raiz);
std::string texto(platform::dfe::XmlElement e, const char* tag);
// The child `tag` the answer gives once (none when absent); a second one refuses it.
platform::dfe::XmlElement unico(platform::dfe::XmlElement e, const char* tag);
int inteiro(platform::dfe::XmlElement e, const char* tag);
// A key an answer may name a file or a manifest by: 44 digits.
bool chaveDaResposta(const std::string& chave);
// The loaded manifest of a 44-digit key; none for any other text.
TManifesto* manifestoDaChave(TManifestos& lista, const std::string& chave);
// "DigestValue do documento <key> não confere." when the protocol names another digest.
void conferirDigest(const TZAZiMDFe& c, const TManifesto& m, const std::string& digVal);
// The signed MDFe element of a manifest's text (bare or processed).
std::string mdfeAssinado(const std::string& xml);
// The processed document (mdfeProc) of the manifest with the protocol, written where
// the settings keep manifests.
void gravarProcessado(TZAZiMDFe& c, TManifesto& m, const std::string& protocolo, const std::string& versao);

}  // namespace orvane::dfe::mdfe::apoio
