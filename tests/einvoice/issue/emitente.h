#pragma once
// The test issuer of NF-e against the local tax authority, in the session's
// company 1: CNPJ 12.345.678/0001-95 in SP, homologation, its PKCS#12 file and
// password in the certificate row, the DANFE templates, customer 1, product 1,
// invoice type 1 and the series 1 (NF-e) and 2 (NFC-e, two tries before going
// offline); and saved invoices to send.
#include <cstdint>
#include <filesystem>

#include "core/datetime.h"
#include "tests/support/tax_authority.h"

namespace orvane::einvoicetest {

// Writes the issuer's rows; `pasta` receives the component's XML folder.
void prepararEmitente(const std::filesystem::path& pasta);
// A saved NF-e (model 55, status "98") of code and number `cd`, issued at
// `agora`: one item of 2 x 50.00 with ICMS 18%, PIS and COFINS, and
// `duplicatas` receivables (the first due on the issue date, then 30 days
// apart) summing the total.
void notaEmitente(std::int32_t cd, core::DateTime agora, int duplicatas = 1);
// A saved NFC-e (model 65, series 2 with two tries before going offline, no
// customer) of code and number `cd` issued at `emissao`, one item as `notaEmitente`
// and one cash receivable.
void nfceEmitente(std::int32_t cd, core::DateTime emissao);
// The authority's files (server identity, CA, schemas, event signer).
testkit::AuthorityFiles arquivosAutoridade();
// A services address file of the authority, NFC-e addresses included.
std::filesystem::path servicosAutoridade(const testkit::TaxAuthority& a, const std::filesystem::path& pasta);
// Points the installation at the authority's services and trust root.
void usarAutoridade(const std::filesystem::path& servicos);

}  // namespace orvane::einvoicetest
