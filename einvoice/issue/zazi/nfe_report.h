#pragma once
// Printing an NF-e or NFC-e held in a component: the DANFE or DANFC-e from the
// company's template (or the shipped one beside the program), its PDF, and the
// event form of the loaded event batch. A document without an authorisation
// protocol, unless issued offline, prints in homologation form (no fiscal
// value). A missing template stops the print before anything is laid out.
#include <filesystem>
#include <string>

namespace orvane::dfe::nfe {
class TZAZiNFe;
}

namespace orvane::einvoice {

// The first document of the component, previewed (`preview`) or printed (with
// the printer dialog when `dialogo`); `origem` "entrada", "distribuicaodfe" or
// "entradaxml" (a supplier's document) prints without the company's logo. True.
bool ImprimirDocumentoNFe(int casasQuantidade, int casasValor, dfe::nfe::TZAZiNFe& nfe, bool preview, bool dialogo,
                          const std::string& origem, bool cancelado);
// The first document's PDF into `pasta` (a folder the person chooses when empty;
// nothing when none is chosen): the file's path, "<key>-nfe.pdf" or
// "<key>-nfce.pdf"; `status` "02" marks it cancelled.
std::string GerarPDFDocumentoNFe(int casasQuantidade, int casasValor, dfe::nfe::TZAZiNFe& nfe,
                                 const std::string& status, const std::filesystem::path& pasta);
// The loaded event batch printed (preview and printer dialog by the flags), or
// its PDF into `pasta` (a chosen one when empty): the file's path.
void ImprimirEventoNFe(dfe::nfe::TZAZiNFe& nfe, bool dialogo, bool preview);
std::string GerarPDFEventoNFe(dfe::nfe::TZAZiNFe& nfe, const std::filesystem::path& pasta);

// The template file of a model: "55" the company's DANFE, else the installation's
// kept in the database (report 508, written to the user's temporary folder), else
// Danfe.fr3 beside the program; "65" the company's NFC-e one or DANFeNFCe.fr3.
std::filesystem::path ModeloDANFE(const std::string& modelo);

}  // namespace orvane::einvoice
