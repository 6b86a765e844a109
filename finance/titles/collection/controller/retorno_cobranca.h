#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/bankslips/core/enums.h"

namespace orvane::finance {

// One title of a bank return file as the confirmation dialog shows it, with
// the receivable matched to it (code 0: none).
struct LinhaRetorno {
  int posicao = 0;  // in the file, from 0
  std::string cliente, status;
  std::string documento, nossoNumero, retorno;
  core::Date vencimento, ocorrencia, credito;
  core::Currency recebido, juros, desconto, abatimento, despesa;
  std::int32_t cdduplicata = 0;
  int encontrados = 0;  // receivables that answer to the title
};

// What the confirmation dialog ("Importar Retorno de Cobrança") shows.
struct DialogoRetorno {
  std::string arquivo;
  std::int32_t cdbanco = 0;
  std::int32_t cdsetboleto = 0;
  bankslips::TZAZiLayoutRemessa layout = bankslips::c400;
  bankslips::TZAZiTipoCobranca banco = bankslips::cobNenhum;
  std::vector<LinhaRetorno> linhas;
};

// The bank return of a bank-slip setting: reads a CNAB 240/400 return file,
// matches every title with the setting's receivables, asks the person to
// confirm and settles the paid open receivables through the balance service:
// one bank move on the setting's account for the money of all, one settlement
// per receivable, and the file with its SHA-256, in one transaction. A file
// already imported is refused; titles that cannot be settled (refused
// registrations, receivables not found, found more than once, settled
// already or worth less than the amount) are listed to the person and left.
class TRetornoCobranca {
 public:
  // The bank move's code; 0 when nothing was settled or the person cancelled.
  static std::int32_t ReceberArquivoRetorno(std::int32_t acdsetboleto, const std::string& arquivo);
  // "Retorno Cobrança" of the cash box: the account's setting (the only one,
  // or the person's choice), the file the person picks, then the import.
  static std::int32_t ReceberArquivoRetornoDaConta(std::int32_t acdconta);
  // The same without the dialog: titles are matched with any open receivable
  // of the company by document or slip number; a refused registration or a
  // title without receivable stops the import before anything is written.
  static std::int32_t ReceberArquivoRetornoDireto(std::int32_t acdsetboleto, const std::string& arquivo);

  // The slip number in the form receivables store it for a bank layout
  // (Bancoob: 1 to 6 digits padded to 7; Santander CNAB 240: without its last
  // character).
  static std::string NossoNumeroGuardado(const std::string& mostrado, bankslips::TZAZiTipoCobranca banco,
                                         bankslips::TZAZiLayoutRemessa layout);
  // The SHA-256 of a file's bytes, lower-case hex.
  static std::string Sha256Arquivo(const std::string& bytes);
};

}  // namespace orvane::finance
