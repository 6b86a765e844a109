/*
 * Lists the certificates the component finds and checks the one chosen. Ler builds the rows and
 * sets their status from the given date; Confirmar relies on that status to refuse an expired
 * certificate, but only informs when the CNPJ is not the company's.
 */
#include "einvoice/settings/controller/selecionar_certificado.h"

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"

namespace orvane::einvoice {

namespace {

// The characters of a CNPJ without its punctuation (letters of the alphanumeric
// CNPJ upper-cased), so a masked and an unmasked CNPJ compare equal.
std::string semPontuacao(std::string_view cnpj) {
  // Other characters are dropped: "12.abc.345/01de-35" becomes "12ABC34501DE35".
  std::string out;
  for (char c : cnpj) {
    if (c >= '0' && c <= '9') out += c;
    if (c >= 'A' && c <= 'Z') out += c;
    if (c >= 'a' && c <= 'z') out += static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::vector<LinhaCertificado> TControllerSelecionarCertificado::Ler(dfe::nfe::TZAZiNFe& componente, core::Date hoje,
                                                                    core::Interaction& pessoa) {
  // Failures are collected and shown after the loop, so the certificates that could be read are
  // still listed.
  std::vector<std::string> falhas;
  std::vector<LinhaCertificado> linhas;
  for (const auto& d : componente.LerCertificadosStore(&falhas)) {
    const auto& c = d.certificado;
    // Without a CNPJ there is nothing for Confirmar to compare with the company's.
    if (c.cnpj.empty()) continue;
    LinhaCertificado l;
    l.nuserie = c.serialNumber;
    l.rzsocial = c.holderName;
    l.nucnpj = app::TXStr::formatarCNPJ(c.cnpj);
    l.nmcertificadora = c.authority;
    l.dtvalidade = core::Date(c.notAfter);
    // The last day still counts as valid: a certificate ending on 10 March becomes "desativado" on
    // 11 March.
    l.status = hoje > l.dtvalidade ? "desativado" : "ativo";
    l.origem = d.origem;
    l.local = d.local;
    linhas.push_back(std::move(l));
  }
  for (const std::string& f : falhas) pessoa.warn(f);
  return linhas;
}

void TControllerSelecionarCertificado::Confirmar(const LinhaCertificado& escolhida, std::string_view nucnpjEmpresa,
                                                 core::Interaction& pessoa) {
  // Compares with the exact text Ler writes, so both must change together.
  if (escolhida.status == "desativado") {
    pessoa.inform("Certificado está vencido.");
    // The message has already been shown; the exception stops the caller from using the
    // certificate.
    throw core::Abort();
  }
  // A different CNPJ does not throw, so the choice stands after the message.
  if (semPontuacao(escolhida.nucnpj) != semPontuacao(nucnpjEmpresa))
    pessoa.inform("CNPJ (" + escolhida.nucnpj + ") do Certificado é diferente do\rCNPJ (" + std::string(nucnpjEmpresa) +
                  ") da empresa.");
}

}  // namespace orvane::einvoice
