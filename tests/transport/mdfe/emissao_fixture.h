#pragma once
// A company ready to issue MDF-e against the local MDF-e authority: the MDF-e
// settings row with the schemas, the series 7 and type 1, the driver, the truck,
// the contractor, the insurer and an authorised CT-e to carry, and a builder of
// manifests ready to send from SP to RJ.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "core/datetime.h"
#include "tests/support/mdfe_authority.h"

namespace orvane::transporttest {

// The issuer's company rows (name, CNPJ, address, certificate, web services in
// homologation) when `comEmpresa`, then the MDF-e's own; `pasta` takes its XML.
void prepararEmissorMdfe(const std::filesystem::path& pasta, bool comEmpresa = true);
// A manifest ready to send from SP to RJ with the one CT-e, of code `cd` and
// number `numero`, issued on `emissao` at 09:00.
void salvarMdfeEmissao(std::int32_t cd, std::int32_t numero, core::Date emissao);
// A local MDF-e authority (the 3.00 schemas).
std::unique_ptr<testkit::MDFeAuthority> autoridadeMdfe();

}  // namespace orvane::transporttest
