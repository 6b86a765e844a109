// The recipients of an invoice's e-mails.
#include <string>
#include <vector>

#include "core/text.h"
#include "invoicing/invoices/model/saida.h"
#include "masterdata/carriers/model/transportadora.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/suppliers/model/fornecedor.h"

namespace orvane::invoicing {

// Gathers the e-mail addresses of the invoice's customer, supplier and carrier, then the copy
// address of its type, and splits them into one main recipient and a list. The order of the blocks
// decides who is main: the first non-blank address found. Both output strings are overwritten, and
// stay empty when no address exists.
void TModelSaida::set_lista_cco(const TSaida& saida, std::string& email, std::string& listaemail) {
  std::vector<std::string> enderecos;
  auto juntar = [&enderecos](const std::string& e) {
    const std::string a = core::trimBlanks(e);
    // Blanks are dropped and repeats are matched without regard to case, the first spelling being
    // kept.
    if (a.empty()) return;
    for (const std::string& b : enderecos)
      if (core::equalsIgnoreCase(a, b)) return;
    enderecos.push_back(a);
  };
  auto parte = [&juntar](const std::string& principal, const std::vector<std::string>& outros) {
    juntar(principal);
    for (const std::string& e : outros) juntar(e);
  };
  {
    std::string principal;
    std::vector<std::string> outros;
    masterdata::TModelCliente::BuscarListaEmail(saida.cdcliente, outros, principal);
    parte(principal, outros);
  }
  {
    std::string principal;
    std::vector<std::string> outros;
    masterdata::TModelFornecedor::BuscarListaEmail(saida.cdfornecedor, outros, principal);
    parte(principal, outros);
  }
  {
    bool semPdf = false;
    std::string principal;
    std::vector<std::string> outros;
    masterdata::TModelTransportadora::ObterEmail(saida.cdtransportadora, semPdf, principal, outros);
    parte(principal, outros);
  }
  juntar(saida.tpsaida.emailcopia);
  email.clear();
  listaemail.clear();
  for (const std::string& e : enderecos) {
    // With addresses A, B and C gathered, email becomes "A" and listaemail "B; C".
    if (email.empty()) {
      email = e;
      continue;
    }
    listaemail += (listaemail.empty() ? "" : "; ") + e;
  }
}

}  // namespace orvane::invoicing
