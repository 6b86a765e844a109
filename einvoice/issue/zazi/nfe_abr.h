#pragma once
// A holder of an NF-e component for the screens that read a supplier's NF-e
// (goods receipt, transport documents): its settings, a document loaded from a
// text, its freight mode, and the download of an NF-e by its key from the
// national distribution service.
#include <memory>
#include <string>

namespace orvane::dfe::nfe {
class TZAZiNFe;
}

namespace orvane::einvoice {

class TNFEZazi {
 public:
  TNFEZazi();
  ~TNFEZazi();
  TNFEZazi(const TNFEZazi&) = delete;
  TNFEZazi& operator=(const TNFEZazi&) = delete;

  // The company's settings applied to the component.
  void ConfigurarINI();
  // The least settings, without the company's: the program's folder to save in,
  // the company's state, no waits.
  void ConfigurarZAZINFe();
  // Loads the text; false for an empty one.
  bool Loadnfe(const std::string& dsxml);
  // The freight-mode code of the loaded document ("0" issuer ... "9" none).
  std::string ObterCdTpFrete() const;
  // The authorised NF-e (nfeProc) of a key through the distribution service.
  // "Não foi encontrado o xml." when nothing came back; "Nota Fiscal não ainda
  // foi manifestada." when only the document's summary came (the recipient has
  // not yet manifested itself); the service's message when it found nothing.
  // What comes back is kept only as ConferirXMLBaixado accepts it.
  static std::string DownloadXML(const std::string& chave);
  // The authorised XML the company keeps of its own NF-e of that key (an
  // outgoing invoice authorised, not cancelled); empty when it issued none
  // with that key or keeps no XML of it.
  static std::string XMLProprio(const std::string& chave);
  // Refuses, with its reason, a downloaded text that is not an NF-e processed
  // by the authority (nfeProc with an authorised protocol, 100 or 150), whose
  // key is not the one asked for (in the protocol and in the document) or
  // whose signature does not verify.
  static void ConferirXMLBaixado(const std::string& xml, const std::string& chave);

  dfe::nfe::TZAZiNFe& componente() const { return *fZAZiNFe; }

 private:
  std::unique_ptr<dfe::nfe::TZAZiNFe> fZAZiNFe;
};

}  // namespace orvane::einvoice
