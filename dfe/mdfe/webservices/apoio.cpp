/*
 * Shared steps for reading the authority's answers and applying a protocol to a manifest.
 * respostaDe turns the answer text into a document with the expected root, and unico, texto and
 * inteiro pick single values from its elements, treating a missing tag as empty and a repeated or
 * damaged one as a reason to refuse. manifestoDaChave leads from a key in the answer to the loaded
 * manifest. gravarProcessado joins the signed manifest with its protocol, replaces the manifest's
 * text and writes it to disk if the settings allow.
 */
#include "dfe/mdfe/webservices/apoio.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/messages.h"
#include "dfe/mdfe/component.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::mdfe::apoio {

namespace pd = platform::dfe;

// The buffer holds 15 characters and the terminator, enough for 12 digits before the point;
// snprintf cuts longer text instead of overrunning.
std::string duasCasas(double v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string nsAttr() { return std::string("xmlns=\"") + kMDFeNamespace + "\""; }

// The answer message, parsed as outside XML, whose root must be `raiz`.
pd::XmlDocument respostaDe(const std::string& retWS, const char* raiz) {
  pd::XmlDocument doc;
  try {
    doc = pd::XmlDocument::parseUntrusted(retWS);
  } catch (const std::exception& e) {
    throw EZAZiMDFeException(std::string("Resposta do webservice recusada: ") + e.what());
  }
  // The message shows only the names, so if both are equal in it, the namespace was what differed.
  if (doc.root().name() != raiz || doc.root().namespaceUri() != kMDFeNamespace)
    throw EZAZiMDFeException(std::string("Resposta do webservice recusada: esperado ") + raiz + ", recebido " +
                             doc.root().name());
  return doc;
}

// A value the answer gives once: said twice, the answer is refused, never read as its
// first copy.
std::string texto(pd::XmlElement e, const char* tag) {
  if (!e) return {};
  return core::trimControl(unico(e, tag).text());
}
// An empty parent gives an empty child, so lookups can be chained without testing each level.
pd::XmlElement unico(pd::XmlElement e, const char* tag) {
  if (!e) return {};
  std::vector<pd::XmlElement> v = e.children(tag);
  if (v.size() > 1)
    throw EZAZiMDFeException(std::string("Resposta do webservice recusada: a tag ") + tag + " de " + e.name() +
                             " aparece " + std::to_string(v.size()) + " vezes; o leiaute admite uma só.");
  return v.empty() ? pd::XmlElement() : v.front();
}
int inteiro(pd::XmlElement e, const char* tag) {
  std::string t = texto(e, tag);
  // An absent or blank tag gives 0, which the caller cannot tell from a literal 0.
  if (t.empty()) return 0;
  // A damaged code is no code: it is never read as 0 nor as the digits it holds.
  if (t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
    throw EZAZiMDFeException(std::string("Resposta do webservice recusada: conteúdo inválido em ") + tag + ": \"" + t +
                             "\"");
  // At most nine digits get here, and 999999999 fits a 32-bit int, so atoi cannot overflow.
  return std::atoi(t.c_str());
}

bool chaveDaResposta(const std::string& chave) {
  return chave.size() == 44 && chave.find_first_not_of("0123456789") == std::string::npos;
}

TManifesto* manifestoDaChave(TManifestos& lista, const std::string& chave) {
  return chaveDaResposta(chave) ? lista.DaChave(chave) : nullptr;
}

void conferirDigest(const TZAZiMDFe& c, const TManifesto& m, const std::string& digVal) {
  // The comparison is skipped when it is switched off or either digest is missing, so returning
  // without an exception does not prove a match.
  if (!c.Configuracoes.Geral.ValidarDigest || digVal.empty() || m.MDFe().signature.DigestValue.empty()) return;
  if (!core::equalsIgnoreCase(digVal, m.MDFe().signature.DigestValue))
    throw EZAZiMDFeException("DigestValue do documento " + m.NumID() + " não confere.");
}

// The signed MDFe element of a manifest's text (bare or processed).
std::string mdfeAssinado(const std::string& xml) {
  std::string m = ExtrairElemento(xml, "MDFe");
  if (m.empty()) throw EZAZiMDFeException("MDFe não encontrada no XML");
  return m;
}

// The processed document (mdfeProc) of the manifest with the protocol, written where
// the settings keep manifests.
void gravarProcessado(TZAZiMDFe& c, TManifesto& m, const std::string& protocolo, const std::string& versao) {
  TProcDFe proc(versao.empty() ? "3.00" : versao, nsAttr(), "mdfeProc", "MDFe");
  // Taking only the signed element lets this run again on a processed manifest: the old wrapper
  // and protocol are dropped, not nested.
  proc.XML_DFe = mdfeAssinado(m.XMLOriginal());
  proc.XML_prot = protocolo;
  std::string xml;
  try {
    xml = proc.GerarXML();
  } catch (const std::exception& e) {
    throw EZAZiMDFeException("Não foi possível montar o MDF-e processado " + m.NumID() + ": " + e.what());
  }
  // The text in memory is replaced before the save settings are looked at, so the manifest holds
  // the processed form even when nothing is written.
  m.SetXMLOriginal("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + xml);
  const TArquivosConfMDFe& a = c.Configuracoes.Arquivos;
  if (!a.Salvar || (a.SalvarApenasMDFeProcessados && !m.Processado())) return;
  std::error_code ec;
  // If the manifest names an existing file, that file is overwritten first. The computed path is
  // written too only when it differs, so one file is not written twice.
  std::string carregado = m.NomeArq;
  if (!carregado.empty() && std::filesystem::is_regular_file(carregado, ec)) {
    std::ofstream out(carregado, std::ios::binary | std::ios::trunc);
    out << m.XMLOriginal();
    // The stream keeps its error state, so this one test catches a failed open as well as a failed
    // write.
    if (!out.flush()) throw EZAZiMDFeException("Não foi possível gravar o arquivo " + carregado);
  }
  std::string padrao = m.CalcularNomeArquivoCompleto("", "");
  if (padrao != carregado && !m.GravarXML()) throw EZAZiMDFeException("Não foi possível gravar o arquivo " + padrao);
}


}  // namespace orvane::dfe::mdfe::apoio
