#pragma once
#include <string>

#include "tests/platform/dfe/softhsm.h"

// The SoftHSM2 tokens of the settings tests, made before the module is first loaded.
namespace orvane::einvoicetest {

// "ESCOLHA-A": EMPRESA TESTE, CNPJ 12345678000195 (the company's); "ESCOLHA-B":
// OUTRA EMPRESA, CNPJ 11222333000181; "SEM-CNPJ": a certificate without a CNPJ.
const testdfe::TestToken& token(const std::string& label);

}  // namespace orvane::einvoicetest
