#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace orvane::dfe::mdfe {
class TZAZiMDFe;
}

// The DAMDFE of the manifests loaded into an MDF-e component (the first one for
// the preview and the e-mail): printed with the shipped form, written as PDF,
// and the document mailed with the company's e-mail settings.
namespace orvane::transport {

// Previews the DAMDFE of the manifest from its stored document (the cancelled or
// closed mark after its status). A manifest without a stored document prints
// nothing and the person is told so.
void ImprimirDAMDFE(std::int32_t cdmdfe);

// The DAMDFE of the component's first manifest, previewed (or printed); a
// manifest without authorisation protocol carries the homologation mark. False
// when the form's template is missing.
bool ImprimirDAMDFE(dfe::mdfe::TZAZiMDFe& comp, bool cancelada, bool previa = true, bool encerrado = false);
// Every loaded manifest as PDF into `pasta` (asked when empty); false when the
// person chose none.
bool GerarPDFDAMDFE(dfe::mdfe::TZAZiMDFe& comp, std::filesystem::path pasta, bool cancelada = false);
// The first manifest by e-mail: the first line of `enderecos` (asked when empty)
// is the recipient, the other lines (or ";"-separated addresses) the copies; the
// DAMDFE PDF goes along when the company's settings attach PDFs.
void EnviarEmailMDFE(dfe::mdfe::TZAZiMDFe& comp, std::string enderecos, bool cancelada = false);

}  // namespace orvane::transport
