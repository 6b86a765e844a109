/*
 * Makes and verifies enveloped XML signatures on libxml2 trees. Signing removes earlier signatures
 * from the parent, attaches an empty Signature, then fills it in a fixed order: digest of the
 * canonical content, signature over the canonical SignedInfo, certificate. Verification finds the
 * element and its signature, insists that the Reference names that element, and leaves the
 * cryptographic work to xmlsec with a short list of permitted algorithms. Both sides resolve "#id"
 * references through the document's Id table, which registerId() fills. The text of xmlsec errors
 * travels through a thread-local pointer that XmlsecMessageCapture sets and restores.
 */
#include "platform/dfe/signer.h"

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/strings.h>
#include <xmlsec/xmltree.h>

#include <mutex>

#include <libxml/c14n.h>

#include "platform/dfe/crypto.h"
#include "platform/dfe/init.h"
#include "platform/dfe/internal.h"

namespace orvane::platform::dfe {

using detail::S;
using detail::X;

namespace {

// xmlsec reports through a process-wide callback; the messages of the calling thread
// are gathered here while an operation runs.
thread_local std::string* xmlsecMessages = nullptr;

// Joins xmlsec's general text for `reason` with the specific `msg`, as "general: specific", and
// adds it as one line to the capture of the current thread. Without a capture on this thread the
// message is dropped.
void xmlsecCallback(const char* file, int line, const char* func, const char* errorObject, const char* errorSubject,
                    int reason, const char* msg) {
  if (!xmlsecMessages) return;
  std::string m;
  for (xmlSecSize i = 0; i < XMLSEC_ERRORS_MAX_NUMBER; ++i) {
    // The table of messages ends at the first null entry.
    if (xmlSecErrorsGetMsg(i) == nullptr) break;
    if (xmlSecErrorsGetCode(i) == reason) {
      m = xmlSecErrorsGetMsg(i);
      break;
    }
  }
  if (msg && *msg) {
    if (!m.empty()) m += ": ";
    m += msg;
  }
  if (m.empty()) return;
  // The limit is tested before appending, so the last message may pass it: with 1990 characters
  // gathered, a message of 300 still goes in (2291 with the line break) and later ones are
  // dropped.
  if (xmlsecMessages->size() < 2000) {
    if (!xmlsecMessages->empty()) *xmlsecMessages += '\n';
    *xmlsecMessages += m;
  }
}

using XmlsecMessages = XmlsecMessageCapture;

xmlNodePtr findElement(xmlNodePtr start, std::string_view name) {
  return XmlElement(start).find(name).native();
}

std::string idOf(xmlNodePtr element, std::string_view attribute) {
  const std::string a(attribute);
  // xmlGetProp hands out a copy that the caller owns, hence the copy into a std::string before
  // xmlFree.
  xmlChar* v = xmlGetProp(element, X(a.c_str()));
  std::string s = S(v);
  xmlFree(v);
  return s;
}

// Registers the identifying attribute of `element` so that "#id" references resolve to it.
void registerId(xmlDocPtr doc, xmlNodePtr element, std::string_view attribute) {
  const std::string a(attribute);
  xmlAttrPtr attr = xmlHasProp(element, X(a.c_str()));
  if (!attr) throw DfeError("O elemento " + S(element->name) + " não tem o atributo " + a + ".");
  xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
  std::string id = S(value);
  xmlFree(value);
  // An empty Id would give the reference "#", which names no element.
  if (id.empty()) throw DfeError("O atributo Id do elemento " + S(element->name) + " está vazio.");
  // Finding this same attribute means it was registered before, as when one document is signed
  // twice. A different attribute with the same value would leave "#id" ambiguous, so the document
  // is refused.
  xmlAttrPtr existing = xmlGetID(doc, X(id.c_str()));
  if (existing == attr) return;
  if (existing) throw DfeError("O documento tem mais de um elemento com o Id " + id + ".");
  if (!xmlAddID(nullptr, doc, X(id.c_str()), attr)) throw DfeError("Não foi possível registrar o Id " + id + ".");
}

// Text of the first XML-DSig element called `name` under `parent`, with whitespace removed, since
// Base64 may be broken into lines: "AB\nCD" gives "ABCD". Empty when there is no such element.
std::string childText(xmlNodePtr parent, const char* name) {
  xmlNodePtr n = xmlSecFindNode(parent, X(name), xmlSecDSigNs);
  if (!n) return {};
  xmlChar* c = xmlNodeGetContent(n);
  std::string s = S(c);
  xmlFree(c);
  std::string clean;
  for (char ch : s)
    if (ch != '\n' && ch != '\r' && ch != ' ' && ch != '\t') clean += ch;
  return clean;
}

// The part of the tree to canonicalize: what lies under `apex`, less the subtree at `excluded`. A
// null `excluded` leaves nothing out.
struct Visibility {
  xmlNodePtr apex;
  xmlNodePtr excluded;
};

// Called by libxml2 for each node, attribute and namespace; 1 means it is written out. The walk
// goes up from the node until it meets `excluded` or `apex`, so a DigestValue inside the excluded
// Signature stops at Signature and gives 0, although the apex lies further up.
int visible(void* user, xmlNodePtr node, xmlNodePtr parent) {
  auto* v = static_cast<Visibility*>(user);
  // A namespace declaration is not a full node and has no parent link to follow, so the walk
  // starts at the element that libxml2 passes as `parent`; attributes are treated the same way.
  xmlNodePtr n = (node == nullptr || node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
  if (node && node->type == XML_COMMENT_NODE) return 0;
  for (; n; n = n->parent) {
    if (n == v->excluded) return 0;
    if (n == v->apex) return 1;
  }
  return 0;
}

// Returning the full length tells libxml2 that the whole chunk was taken; a negative value would
// be an error.
int appendToString(void* context, const char* buffer, int len) {
  static_cast<std::string*>(context)->append(buffer, static_cast<std::size_t>(len));
  return len;
}

// Canonical XML 1.0, inclusive or exclusive (no comments), of the subtree at `apex`,
// less `excluded`.
bool canonicalize(xmlDocPtr doc, xmlNodePtr apex, xmlNodePtr excluded, std::string& out, bool exclusive) {
  out.clear();
  out.reserve(64 * 1024);
  xmlOutputBufferPtr buf = xmlOutputBufferCreateIO(appendToString, nullptr, &out, nullptr);
  if (!buf) return false;
  Visibility v{apex, excluded};
  int rc = xmlC14NExecute(doc, visible, &v, exclusive ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0, nullptr, 0, buf);
  // Closing flushes what is still buffered into `out` and frees the buffer. It is the left operand
  // so that it also runs when canonicalization failed.
  return xmlOutputBufferClose(buf) >= 0 && rc >= 0;
}

// In xmlsec an empty list of enabled transforms permits all of them, and the first entry turns it
// into a closed list. XSLT or XPath transforms, not being listed, make verification fail. The URI
// setting likewise keeps references inside the document.
void limitTransforms(xmlSecDSigCtxPtr ctx) {
  ctx->enabledReferenceUris = static_cast<xmlSecTransformUriType>(xmlSecTransformUriTypeSameDocument);
  xmlSecDSigCtxEnableReferenceTransform(ctx, xmlSecTransformEnvelopedId);
  xmlSecDSigCtxEnableReferenceTransform(ctx, xmlSecTransformInclC14NId);
  xmlSecDSigCtxEnableReferenceTransform(ctx, xmlSecTransformExclC14NId);
  xmlSecDSigCtxEnableReferenceTransform(ctx, xmlSecTransformSha1Id);
  xmlSecDSigCtxEnableReferenceTransform(ctx, xmlSecTransformSha256Id);
  xmlSecDSigCtxEnableSignatureTransform(ctx, xmlSecTransformInclC14NId);
  xmlSecDSigCtxEnableSignatureTransform(ctx, xmlSecTransformExclC14NId);
  xmlSecDSigCtxEnableSignatureTransform(ctx, xmlSecTransformRsaSha1Id);
  xmlSecDSigCtxEnableSignatureTransform(ctx, xmlSecTransformRsaSha256Id);
}

}  // namespace

// The callback is installed once for the process, while the target pointer belongs to the thread.
// The earlier pointer is kept so that captures can nest: the inner one receives the messages until
// it ends. Captures must therefore end in reverse order, on the thread that created them.
XmlsecMessageCapture::XmlsecMessageCapture() : previous_(xmlsecMessages) {
  static std::once_flag once;
  std::call_once(once, [] { xmlSecErrorsSetCallback(xmlsecCallback); });
  xmlsecMessages = &text;
}

XmlsecMessageCapture::~XmlsecMessageCapture() { xmlsecMessages = previous_; }

XmlSigner::XmlSigner(std::shared_ptr<const Certificate> certificate) : certificate_(std::move(certificate)) {
  initialize();
  if (!certificate_) throw DfeError("Nenhum certificado informado para a assinatura.");
  // Fail early with a clear message when the key cannot sign.
  certificate_->signSha1("teste");
}

XmlSigner::~XmlSigner() = default;

SignatureValues XmlSigner::sign(XmlDocument& doc, std::string_view documentElement, std::string_view signedElement,
                                const SignatureOptions& options) const {
  xmlDocPtr d = doc.native();
  xmlNodePtr root = d ? xmlDocGetRootElement(d) : nullptr;
  if (!root) throw DfeError("Documento vazio: nada a assinar.");
  // A signature over the whole document names no element: the root is signed.
  xmlNodePtr target = signedElement.empty() && options.idAttribute.empty() ? root : findElement(root, signedElement);
  if (!target) throw DfeError("Elemento " + std::string(signedElement) + " não encontrado para assinar.");
  // With `documentElement` empty and the root as target, the parent is the document node, not an
  // element, and the next test throws. To sign the root, the caller has to name the element that
  // receives the Signature.
  xmlNodePtr parent = documentElement.empty() ? target->parent : findElement(root, documentElement);
  if (!parent || parent->type != XML_ELEMENT_NODE)
    throw DfeError("Elemento " + std::string(documentElement) + " não encontrado para assinar.");
  return sign(doc, XmlElement(parent), XmlElement(target), options);
}

SignatureValues XmlSigner::sign(XmlDocument& doc, XmlElement documentElement, XmlElement signedElement,
                                const SignatureOptions& options) const {
  xmlDocPtr d = doc.native();
  xmlNodePtr target = signedElement.native();
  xmlNodePtr parent = documentElement.native();
  // Both elements must belong to this very tree: the Id table and the canonicalization work on
  // `d`, and a node of another document would not be found there.
  if (!d || !target || !parent || target->doc != d || parent->doc != d)
    throw DfeError("Elemento a assinar não pertence ao documento.");
  // Checked at each signature, because a certificate may expire during the life of the signer.
  certificate_->checkValidity();
  const std::string signedName = signedElement.name();
  std::string_view signedElementName = signedName;
  // Without an identifying attribute the reference is the whole document (URI "").
  const bool semAtributo = options.idAttribute.empty();
  if (!semAtributo && options.idAttribute != "Id" && options.idAttribute != "id" && options.idAttribute != "ID")
    throw DfeError("Atributo de identificação da assinatura inválido: " + options.idAttribute + ".");
  // The document's root without an Id is referenced whole too, as XML-DSig allows; so is
  // an element without an Id where the layout asks for it (its batch carries none): the
  // whole document is then the signed content. Any other element goes by its Id.
  const bool semId = semAtributo || !xmlHasProp(target, X(options.idAttribute.c_str()));
  // Example with idAttribute "Id" and a target that has no Id: the root gives URI "", an inner
  // element gives URI "" only with emptyUriWithoutId, and otherwise registerId() below throws.
  const bool inteiro = semAtributo || (semId && (target == xmlDocGetRootElement(d) || options.emptyUriWithoutId));
  // From here `target` is what gets digested, so for an empty URI it moves up to the root,
  // whatever element was asked for.
  if (inteiro) target = xmlDocGetRootElement(d);
  else registerId(d, target, options.idAttribute);
  std::string uri = inteiro ? std::string() : "#" + idOf(target, options.idAttribute);
  const char* c14n = options.exclusiveC14n ? "http://www.w3.org/2001/10/xml-exc-c14n#"
                                           : "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";

  // Earlier signatures go before the digest is taken: only the new one is excluded from it, so an
  // old one inside the signed content would be digested too. `next` is read first because `c` may
  // be freed.
  for (xmlNodePtr c = parent->children; c;) {
    xmlNodePtr next = c->next;
    if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, xmlSecNodeSignature)) {
      xmlUnlinkNode(c);
      xmlFreeNode(c);
    }
    c = next;
  }

  XmlsecMessages msgs;
  // The template is built without formatting whitespace, so that a writer that puts
  // the same elements back from the signature values reproduces the signed bytes.
  xmlNodePtr sig = xmlNewDocNode(d, nullptr, xmlSecNodeSignature, nullptr);
  // The null prefix makes XML-DSig the default namespace of Signature. It is set before any child
  // is added, since `add` gives each child the namespace of its parent.
  xmlSetNs(sig, xmlNewNs(sig, xmlSecDSigNs, nullptr));
  if (!options.signatureId.empty()) xmlSetProp(sig, X("Id"), X(options.signatureId.c_str()));
  // Attached before anything is canonicalized: inclusive canonical XML writes the namespaces in
  // scope from the ancestors onto SignedInfo, so a detached Signature could yield different bytes
  // from those a verifier computes.
  xmlAddChild(parent, sig);
  auto add = [](xmlNodePtr p, const xmlChar* name, const char* algorithm = nullptr) {
    xmlNodePtr n = xmlNewDocNode(p->doc, p->ns, name, nullptr);
    xmlAddChild(p, n);
    if (algorithm) xmlSetProp(n, xmlSecAttrAlgorithm, X(algorithm));
    return n;
  };
  xmlNodePtr signedInfo = add(sig, xmlSecNodeSignedInfo);
  add(signedInfo, xmlSecNodeCanonicalizationMethod, c14n);
  add(signedInfo, xmlSecNodeSignatureMethod,
      options.sha256 ? "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256" : "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
  xmlNodePtr ref = add(signedInfo, xmlSecNodeReference);
  xmlSetProp(ref, xmlSecAttrURI, X(uri.c_str()));
  xmlNodePtr transforms = add(ref, xmlSecNodeTransforms);
  // The order of the transforms counts: enveloped-signature works on the node set, and
  // canonicalization then turns that set into the bytes to digest.
  add(transforms, xmlSecNodeTransform, "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
  add(transforms, xmlSecNodeTransform, c14n);
  add(ref, xmlSecNodeDigestMethod,
      options.sha256 ? "http://www.w3.org/2001/04/xmlenc#sha256" : "http://www.w3.org/2000/09/xmldsig#sha1");
  add(ref, xmlSecNodeDigestValue);
  add(sig, xmlSecNodeSignatureValue);
  add(add(add(sig, xmlSecNodeKeyInfo), xmlSecNodeX509Data), xmlSecNodeX509Certificate);

  // Reference digest and signature: inclusive canonical XML 1.0 without comments of
  // the signed element (the signature itself excluded, as the enveloped transform
  // does), SHA-1, and RSA-SHA1 over the canonical SignedInfo. libxml2 canonicalises
  // with a visibility test that only walks up the parents, which keeps signing linear
  // in the size of the document; xmlsec1 verifies the result (verifySignature).
  xmlNodePtr digestNode = xmlSecFindNode(sig, xmlSecNodeDigestValue, xmlSecDSigNs);
  xmlNodePtr valueNode = xmlSecFindNode(sig, xmlSecNodeSignatureValue, xmlSecDSigNs);
  xmlNodePtr certNode = xmlSecFindNode(sig, xmlSecNodeX509Certificate, xmlSecDSigNs);
  std::string canonical;
  // On failure the half-built Signature is taken out of the document again.
  if (!canonicalize(d, target, sig, canonical, options.exclusiveC14n)) {
    xmlUnlinkNode(sig);
    xmlFreeNode(sig);
    throw DfeError("Falha ao canonicalizar o elemento " + std::string(signedElementName) + ".");
  }
  // Base64 of the raw digest: 28 characters for the 20 bytes of SHA-1, 44 for the 32 bytes of
  // SHA-256.
  std::string digest = base64Encode(options.sha256 ? sha256(canonical) : sha1(canonical));
  xmlNodeAddContentLen(digestNode, X(digest.c_str()), static_cast<int>(digest.size()));
  // SignedInfo is canonicalized only now that DigestValue is filled, because the signature has to
  // cover the digest. Changing anything inside SignedInfo after this point would break the
  // signature.
  if (!canonicalize(d, signedInfo, nullptr, canonical, options.exclusiveC14n)) {
    xmlUnlinkNode(sig);
    xmlFreeNode(sig);
    throw DfeError("Falha ao canonicalizar a assinatura.");
  }
  // The same option chose the SignatureMethod written above; the two must agree or verification
  // fails.
  std::string value =
      base64Encode(options.sha256 ? certificate_->signSha256(canonical) : certificate_->signSha1(canonical));
  xmlNodeAddContentLen(valueNode, X(value.c_str()), static_cast<int>(value.size()));
  std::string cert = certificate_->certificateBase64();
  xmlNodeAddContentLen(certNode, X(cert.c_str()), static_cast<int>(cert.size()));
  (void)msgs;

  SignatureValues v;
  v.uri = uri;
  v.digestValue = childText(sig, "DigestValue");
  v.signatureValue = childText(sig, "SignatureValue");
  v.certificate = childText(sig, "X509Certificate");
  return v;
}

std::string XmlSigner::signText(std::string_view xml, std::string_view documentElement,
                                std::string_view signedElement, SignatureValues* values,
                                const SignatureOptions& options) const {
  XmlDocument doc = XmlDocument::parseUntrusted(xml);
  SignatureValues v = sign(doc, documentElement, signedElement, options);
  // `values` is written only after signing has succeeded; when sign() throws, the caller's object
  // stays as it was.
  if (values) *values = std::move(v);
  return doc.toString(true, false);
}

// Problems with the signature or the document found here come back as a message with valid =
// false. Although `doc` is const, the Id is registered in its underlying tree, so one document
// should not be verified from two threads at once.
SignatureCheck verifySignature(const XmlDocument& doc, std::string_view signedElement,
                               const std::filesystem::path& trustedCaPem, std::string_view idAttribute) {
  initialize();
  SignatureCheck result;
  xmlDocPtr d = doc.native();
  xmlNodePtr root = d ? xmlDocGetRootElement(d) : nullptr;
  if (!root) {
    result.message = "Documento vazio.";
    return result;
  }
  xmlNodePtr target = findElement(root, signedElement);
  if (!target) {
    result.message = "Elemento " + std::string(signedElement) + " não encontrado.";
    return result;
  }
  // The enveloped signature beside the signed element (an NFS-e holds the DPS's own
  // signature inside the group its authority signs), else the document's first.
  xmlNodePtr sig = xmlSecFindChild(target->parent, xmlSecNodeSignature, xmlSecDSigNs);
  if (!sig) sig = xmlSecFindNode(root, xmlSecNodeSignature, xmlSecDSigNs);
  if (!sig) {
    result.message = "Assinatura não encontrada no documento.";
    return result;
  }
  try {
    // Lets xmlsec resolve "#id" to this element, and refuses a document where another registered
    // element holds the same Id.
    registerId(d, target, idAttribute);
  } catch (const DfeError& e) {
    result.message = e.what();
    return result;
  }
  xmlNodePtr ref = xmlSecFindNode(sig, xmlSecNodeReference, xmlSecDSigNs);
  std::string uri;
  if (ref) {
    xmlChar* u = xmlGetProp(ref, X("URI"));
    uri = S(u);
    xmlFree(u);
  }
  // A signature may be correct and still cover another element: with the target's Id "A1" and the
  // URI "#A2" the check stops here. An absent Reference leaves `uri` empty, which cannot match a
  // text that starts with "#".
  if (uri != "#" + idOf(target, idAttribute)) {
    result.message = "A assinatura não se refere ao elemento " + std::string(signedElement) + ".";
    return result;
  }

  // Opened before the first xmlsec call below, so that the reasons for a failure are at hand for
  // the result.
  XmlsecMessages msgs;
  xmlSecKeysMngrPtr mngr = xmlSecKeysMngrCreate();
  if (!mngr || xmlSecCryptoAppDefaultKeysMngrInit(mngr) < 0) {
    if (mngr) xmlSecKeysMngrDestroy(mngr);
    result.message = "Falha ao preparar a verificação: " + msgs.text;
    return result;
  }
  if (!trustedCaPem.empty() &&
      xmlSecCryptoAppKeysMngrCertLoad(mngr, trustedCaPem.string().c_str(), xmlSecKeyDataFormatPem,
                                      xmlSecKeyDataTypeTrusted) < 0) {
    xmlSecKeysMngrDestroy(mngr);
    result.message = "Não foi possível ler a cadeia confiável " + trustedCaPem.string() + ".";
    return result;
  }
  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
  if (!ctx) {
    xmlSecKeysMngrDestroy(mngr);
    result.message = "Falha ao preparar a verificação: " + msgs.text;
    return result;
  }
  limitTransforms(ctx);
  // Without a CA file the chain is not checked: a valid result then says that the content matches
  // the key in the embedded certificate, not who issued that certificate.
  if (trustedCaPem.empty()) ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
  // Level 0 keeps xmlsec from following a RetrievalMethod to key material held elsewhere.
  ctx->keyInfoReadCtx.maxRetrievalMethodLevel = 0;
  // As with the transforms, a list with entries is a closed one. The casts are needed because
  // xmlsec's list takes plain void pointers.
  xmlSecPtrListAdd(&ctx->keyInfoReadCtx.enabledKeyData, const_cast<void*>(static_cast<const void*>(xmlSecKeyDataX509Id)));
  xmlSecPtrListAdd(&ctx->keyInfoReadCtx.enabledKeyData, const_cast<void*>(static_cast<const void*>(xmlSecKeyDataRsaId)));
  // A negative result means the signature could not be processed. Zero means only that processing
  // finished: altered content also returns zero, and `status` tells the two outcomes apart.
  int rc = xmlSecDSigCtxVerify(ctx, sig);
  if (rc < 0) {
    result.message = msgs.text.empty() ? "Assinatura inválida." : msgs.text;
  } else if (ctx->status == xmlSecDSigStatusSucceeded) {
    result.valid = true;
  } else {
    result.message = "Assinatura inválida: o conteúdo assinado foi alterado ou a assinatura não confere.";
  }
  // The context was created over the key manager, so it is destroyed first.
  xmlSecDSigCtxDestroy(ctx);
  xmlSecKeysMngrDestroy(mngr);
  return result;
}

SignatureCheck verifySignature(std::string_view xml, std::string_view signedElement,
                               const std::filesystem::path& trustedCaPem, std::string_view idAttribute) {
  try {
    XmlDocument doc = XmlDocument::parseUntrusted(xml);
    return verifySignature(doc, signedElement, trustedCaPem, idAttribute);
  } catch (const DfeError& e) {
    // Text that cannot be parsed is reported like any other invalid signature, so the caller has
    // one path to handle.
    return SignatureCheck{false, e.what()};
  }
}

}  // namespace orvane::platform::dfe
