#pragma once
#include <string>

namespace orvane::persistence {
class TDataClient;
}

namespace orvane::reports {

// Report 308, the sales follow-up: per customer and product the quantities
// and values sold in the customer's twelve most recent periods (years,
// months or issue dates), column 01 the latest, beside the customer's address
// and first contact. `sqlwhere` holds four lines: the WHERE of the customers,
// of the periods and of the products, and the kind ("anual", "mensal" or
// "data"). Each of the four sources (customers, contacts, periods, products)
// is read once for every customer and split in memory.
class TAcompanhamentoVenda {
 public:
  static void Processar(persistence::TDataClient& mtb, const std::string& sqlwhere);
};

}  // namespace orvane::reports
