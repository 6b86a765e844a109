#pragma once

#include "fiscal/taxrules/model/registroregrast.h"
#include "invoicing/invoices/orm/itsaida.h"

namespace orvane::invoicing {

// The tax columns of an invoice item handed to the tax-rule lookup and back:
// a builder fills the rule's item from the invoice item, asks the rules, and
// takes back what they decided.
void ItemParaRegraST(const TITSaida& it, fiscal::TaxItem& t);
void RegraSTParaItem(const fiscal::TaxItem& t, TITSaida& it);

}  // namespace orvane::invoicing
