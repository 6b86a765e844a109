#pragma once
// The test issuer's NFCom (model 62) beside its NF-e (emitente.h): the series 3, a
// bank account with the slip setting whose line the bill's bar code carries, the cash
// payment terms, the product's communication-service class; saved NFCom invoices
// and the local NFCom authority the installation points at.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "core/datetime.h"
#include "tests/support/nfcom_authority.h"

namespace orvane::einvoicetest {

// The NFCom rows on top of the issuer's (prepararEmitente).
void prepararEmissorNFCom();
// A saved NFCom (model 62, status "98") of code `cd` and number `nusaida`, issued at
// `agora`: one item of 2 x 50.00 with ICMS 18%, PIS and COFINS, to customer 1, and
// one receivable of 100.00 on the slip setting.
void notaNFCom(std::int32_t cd, std::int64_t nusaida, core::DateTime agora);
// A local NFCom authority the installation's settings point at (its services file
// written into `pasta`).
std::unique_ptr<testkit::NFComAuthority> autoridadeNFCom(const std::filesystem::path& pasta);

}  // namespace orvane::einvoicetest
