/*
 * Hands out the SoftHSM2 test tokens by label, creating the whole set on the first call and
 * sharing it with later ones.
 */
#include "tests/einvoice/settings/tokens.h"

#include <map>

namespace orvane::einvoicetest {

const testdfe::TestToken& token(const std::string& label) {
  static const std::map<std::string, testdfe::TestToken> tokens = testdfe::softHsm().createTokens({
      {"ESCOLHA-A", "/C=BR/O=ICP-Brasil/CN=EMPRESA TESTE:12345678000195", "1234"},
      {"ESCOLHA-B", "/C=BR/O=ICP-Brasil/CN=OUTRA EMPRESA:11222333000181", "4321"},
      {"SEM-CNPJ", "/C=BR/O=ICP-Brasil/CN=SEM DOCUMENTO", "5678"},
  });
  // An unknown label throws std::out_of_range.
  return tokens.at(label);
}

}  // namespace orvane::einvoicetest
