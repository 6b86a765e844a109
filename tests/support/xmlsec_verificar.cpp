#include "tests/support/xmlsec_verificar.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xpath.h>
#include <xmlsec/crypto.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/list.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "platform/dfe/init.h"
#include "platform/dfe/signer.h"

namespace orvane::testkit {

namespace {

struct AtributoId {
  std::string atributo, ns, elemento;
};

const xmlChar* xsX(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// The attribute `a.atributo` of every element named `a.elemento` (of the namespace
// `a.ns` when one is given and the element has one) under `no`, registered as an ID.
bool registrarIds(xmlNodePtr no, const AtributoId& a, std::string& erro) {
  for (xmlNodePtr c = no->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && !registrarIds(c, a, erro)) return false;
  if (!xmlStrEqual(no->name, xsX(a.elemento))) return true;
  if (!a.ns.empty() && no->ns && !xmlStrEqual(xsX(a.ns), no->ns->href)) return true;
  xmlAttrPtr attr = no->properties;
  while (attr && !xmlStrEqual(attr->name, xsX(a.atributo))) attr = attr->next;
  if (!attr) return true;
  xmlChar* id = xmlNodeListGetString(no->doc, attr->children, 1);
  if (!id) return true;
  bool ok = true;
  xmlAttrPtr existente = xmlGetID(no->doc, id);
  if (!existente) {
    xmlAddID(nullptr, no->doc, id, attr);
  } else if (existente != attr) {
    erro = "duplicate ID attribute \"" + std::string(reinterpret_cast<const char*>(id)) + "\"";
    ok = false;
  }
  xmlFree(id);
  return ok;
}

// The document of `arquivo`, parsed with entities replaced and the defaults of its
// internal subset; null when it is not well formed.
xmlDocPtr lerArquivo(const std::string& arquivo) {
  xmlParserCtxtPtr ctxt = xmlCreateFileParserCtxt(arquivo.c_str());
  if (!ctxt) return nullptr;
  xmlCtxtUseOptions(ctxt, XML_PARSE_HUGE);
  ctxt->loadsubset = XML_DETECT_IDS | XML_COMPLETE_ATTRS;
  ctxt->replaceEntities = 1;
  xmlParseDocument(ctxt);
  xmlDocPtr doc = ctxt->myDoc;
  if (!ctxt->wellFormed && doc) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  ctxt->myDoc = nullptr;
  xmlFreeParserCtxt(ctxt);
  return doc;
}

// The node the signature is looked for from: the first of the XPath's nodes, or the root.
xmlNodePtr inicio(xmlDocPtr doc, const std::string& xpath) {
  if (xpath.empty()) return xmlDocGetRootElement(doc);
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
  if (!ctx) return nullptr;
  xmlXPathObjectPtr obj = xmlXPathEval(xsX(xpath), ctx);
  xmlNodePtr no = nullptr;
  if (obj && obj->nodesetval && obj->nodesetval->nodeNr > 0) no = obj->nodesetval->nodeTab[0];
  if (obj) xmlXPathFreeObject(obj);
  xmlXPathFreeContext(ctx);
  return no;
}

// A keys manager costs more to make than a verification (its store reads the system's
// certificates): one is kept for each set of trusted files, by their contents, so a file
// written again is trusted as it now reads. Verifications take turns on them.
class GerentesDeChaves {
 public:
  std::mutex vez;
  // The manager trusting `conteudos` (the texts of the PEM files), made when new; null
  // when a file holds no certificate the library reads. Called with `vez` held.
  xmlSecKeysMngrPtr para(const std::vector<std::string>& conteudos, std::string& erro) {
    std::string chave;
    for (const std::string& c : conteudos) chave += std::to_string(c.size()) + ":" + c;
    for (const auto& [k, m] : feitos_)
      if (k == chave) return m;
    xmlSecKeysMngrPtr m = xmlSecKeysMngrCreate();
    if (!m || xmlSecCryptoAppDefaultKeysMngrInit(m) < 0) {
      if (m) xmlSecKeysMngrDestroy(m);
      erro = "Error: failed to initialize keys manager";
      return nullptr;
    }
    for (const std::string& c : conteudos)
      if (xmlSecCryptoAppKeysMngrCertLoadMemory(m, reinterpret_cast<const xmlSecByte*>(c.data()), c.size(),
                                                xmlSecKeyDataFormatPem, xmlSecKeyDataTypeTrusted) < 0) {
        xmlSecKeysMngrDestroy(m);
        erro = "Error: failed to load pem certificate";
        return nullptr;
      }
    // A few sets at most: a test process trusts one or two authorities.
    if (feitos_.size() >= 8) {
      xmlSecKeysMngrDestroy(feitos_.front().second);
      feitos_.pop_front();
    }
    feitos_.emplace_back(std::move(chave), m);
    return m;
  }

 private:
  std::deque<std::pair<std::string, xmlSecKeysMngrPtr>> feitos_;
};

GerentesDeChaves& gerentes() {
  static GerentesDeChaves* g = new GerentesDeChaves;  // lives with the process, as the library does
  return *g;
}

}  // namespace

bool verificarComoXmlsec1(const std::vector<std::string>& argv, std::string* saida) {
  std::size_t i = 0;
  if (i < argv.size() && argv[i] == "xmlsec1") ++i;
  if (i >= argv.size() || argv[i] != "--verify") throw std::invalid_argument("verificarComoXmlsec1: only --verify");
  std::vector<AtributoId> ids;
  std::vector<std::string> confiaveis;
  std::string xpath, arquivo;
  for (++i; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    auto valor = [&]() -> const std::string& {
      if (i + 1 >= argv.size()) throw std::invalid_argument("verificarComoXmlsec1: " + a + " without its value");
      return argv[++i];
    };
    if (a.rfind("--id-attr", 0) == 0 && (a.size() == 9 || a[9] == ':')) {
      AtributoId id;
      id.atributo = a.size() > 10 ? a.substr(10) : "id";
      const std::string& nome = valor();
      const std::size_t p = nome.rfind(':');
      if (p == std::string::npos) {
        id.elemento = nome;
      } else {
        id.ns = nome.substr(0, p);
        id.elemento = nome.substr(p + 1);
      }
      ids.push_back(id);
    } else if (a == "--node-xpath") {
      xpath = valor();
    } else if (a == "--trusted-pem") {
      confiaveis.push_back(valor());
    } else if (a.rfind("--", 0) == 0 || !arquivo.empty()) {
      throw std::invalid_argument("verificarComoXmlsec1: unexpected argument " + a);
    } else {
      arquivo = a;
    }
  }
  if (arquivo.empty()) throw std::invalid_argument("verificarComoXmlsec1: no file");
  platform::dfe::initialize();

  // What the library reports goes with the verdict, as the program prints it.
  platform::dfe::XmlsecMessageCapture mensagens;
  std::string texto;
  bool ok = false;
  xmlDocPtr doc = lerArquivo(arquivo);
  std::unique_lock<std::mutex> vez;
  xmlSecKeysMngrPtr mngr = nullptr;
  xmlSecDSigCtxPtr ctx = nullptr;
  [&] {
    if (!doc || !xmlDocGetRootElement(doc)) {
      texto = "Error: failed to parse xml file \"" + arquivo + "\"";
      return;
    }
    for (const AtributoId& id : ids)
      if (!registrarIds(xmlDocGetRootElement(doc), id, texto)) return;
    xmlNodePtr no = inicio(doc, xpath);
    if (!no) {
      texto = "Error: failed to find node with XPath " + xpath;
      return;
    }
    xmlNodePtr assinatura = xmlSecFindNode(no, xmlSecNodeSignature, xmlSecDSigNs);
    if (!assinatura) {
      texto = "Error: failed to find default node with name=\"Signature\"";
      return;
    }
    std::vector<std::string> conteudos;
    for (const std::string& c : confiaveis) {
      std::ifstream in(c, std::ios::binary);
      if (!in) {
        texto = "Error: failed to load pem certificate from \"" + c + "\"";
        return;
      }
      conteudos.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    vez = std::unique_lock<std::mutex>(gerentes().vez);
    mngr = gerentes().para(conteudos, texto);
    if (!mngr) return;
    ctx = xmlSecDSigCtxCreate(mngr);
    if (!ctx) {
      texto = "Error: failed to create signature context";
      return;
    }
    if (xmlSecDSigCtxVerify(ctx, assinatura) < 0) {
      texto = "Error: signature failed";
      return;
    }
    ok = ctx->status == xmlSecDSigStatusSucceeded;
    std::size_t bons = 0;
    const xmlSecSize n = xmlSecPtrListGetSize(&ctx->signedInfoReferences);
    for (xmlSecSize k = 0; k < n; ++k) {
      auto* r = static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, k));
      if (r && r->status == xmlSecDSigStatusSucceeded) ++bons;
    }
    texto = std::string(ok ? "OK" : "FAIL") + "\nSignedInfo References (ok/all): " + std::to_string(bons) + "/" +
            std::to_string(n);
  }();
  if (ctx) xmlSecDSigCtxDestroy(ctx);
  if (vez.owns_lock()) vez.unlock();
  if (doc) xmlFreeDoc(doc);
  if (!ok && texto.rfind("FAIL", 0) != 0) texto = "FAIL\n" + texto;
  if (!mensagens.text.empty()) texto += "\n" + mensagens.text;
  if (saida) *saida = texto;
  return ok;
}

}  // namespace orvane::testkit
