#pragma once
// The glue between an NFCom component and its printed form, the DANFCom: printing,
// PDF files and the e-mail of the authorised document with its XML and PDF.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvane::invoicing {
class TSaida;
}
namespace orvane::dfe::nfcom {
class TZAZiNFCom;
class TZAZiNFComDANFComClass;
}  // namespace orvane::dfe::nfcom

namespace orvane::einvoice::nfcom {

using ::orvane::dfe::nfcom::TZAZiNFCom;
using ::orvane::dfe::nfcom::TZAZiNFComDANFComClass;

// The DANFCom print component of the installation, or none while the printed form is
// not available: every print then stops with the component's "Componente DANFCom não
// associado." and the e-mails go without a PDF.
std::unique_ptr<TZAZiNFComDANFComClass> NovoDANFCom();

class TNFCOMReport {
 public:
  // Prints the first document (the cancelled mark with `bonfecancelada`); a document
  // without protocol prints as homologation unless it was issued offline.
  static bool NFCOMImprimir(int nucasadecimal, int nucasadecimalvlunitario, TZAZiNFCom& nfcom, bool bonfecancelada,
                            const std::string& tbl, bool boshowdialog, bool bomostrarpreview);
  // The PDF of the first document into `path` (the person picks one when empty); its
  // file name, empty when nothing was written.
  static std::string NFCOMGerarPDF(int nucasadecimal, int nucasadecimalvlunitario, TZAZiNFCom& nfcom,
                                   const std::filesystem::path& path);
  // The component's loaded events (a correction letter) on the event form, printed
  // with the setup dialog and preview as asked.
  static bool NFcomImprimirCartaCorrecao(TZAZiNFCom& nfcom, bool boshowdialog, bool bomostrarpreview);
  // The loaded events as a PDF into `adiretorio` (the person picks one when empty);
  // its file name, empty when nothing was written.
  static std::string gerarPDFCartaCorrecao(TZAZiNFCom& nfcom, const std::filesystem::path& adiretorio,
                                           bool boshowdialog, bool bomostrarpreview);
  // The authorised document to the invoice's customer (and the type's copy address).
  static void NFcomEnviarDestinatario(invoicing::TSaida& saida, TZAZiNFCom& nfcom);
  // The authorised document (kind 1 as "<key>.xml") and, unless `bonenviarpdf`, the
  // PDF when the company sends PDFs, to `email1` with `lstemail` as copies, through the
  // company's SMTP settings.
  static bool EnviarEmailNFcom(invoicing::TSaida& saida, TZAZiNFCom& nfcom, bool bonenviarpdf,
                               const std::string& email1, const std::vector<std::string>& lstemail);
};

}  // namespace orvane::einvoice::nfcom
