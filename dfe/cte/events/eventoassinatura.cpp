/*
 * Signs the infEvento element of the document last written, copies the signature values into the
 * first event and renders XmlEnvio again; without that element or without an event it does
 * nothing.
 */
#include "dfe/cte/events/eventocte.h"
#include "platform/dfe/signer.h"

namespace orvane::dfe::cte {

namespace pd = platform::dfe;
using platform::dfe::XmlElement;

void TEventoCTe::Assinar(const pd::XmlSigner& signer) {
  XmlElement root = document_.root();
  XmlElement inf = root ? root.child("infEvento") : XmlElement();
  if (!inf || Evento.Count() == 0) return;
  pd::SignatureValues v = signer.sign(document_, root, inf);
  TSignature& s = Evento[0].signature;
  s.URI = v.uri;
  s.DigestValue = v.digestValue;
  s.SignatureValue = v.signatureValue;
  s.X509Certificate = v.certificate;
  XmlEnvio = semQuebras(document_.toString(false, false));
}

}  // namespace orvane::dfe::cte
