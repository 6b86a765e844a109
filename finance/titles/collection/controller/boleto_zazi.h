#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/bank/accounts/orm/conta.h"
#include "finance/bankslips/core/enums.h"
#include "finance/titles/collection/orm/setboleto.h"

namespace orvane::finance::bankslips {
class TZAZiBoleto;
class TZAZiBoletoFCClass;
}  // namespace orvane::finance::bankslips

namespace orvane::finance {

class TDuplicata;
class TCobranca;

// The bank-slip glue: joins a bank-slip setting, its bank account, the
// company and the receivables with their customers to the bank-slip
// component. It chooses the bank layout, fills the beneficiary, turns
// receivables into slip titles (numbering a receivable the first time), and
// lets the component print slips and carnets, write their PDFs and CNAB remittances; an
// automatic-debit collection goes to the automatic-debit builder. One instance
// serves one job.
class TBoletoZazi {
 public:
  TBoletoZazi();
  ~TBoletoZazi();
  TBoletoZazi(const TBoletoZazi&) = delete;
  TBoletoZazi& operator=(const TBoletoZazi&) = delete;

  TSetBoleto SetBoleto;
  TConta Conta;
  bankslips::TZAZiBoleto& ZAZiBoleto() { return *boleto_; }
  // The print component; raises when no printed form is installed.
  bankslips::TZAZiBoletoFCClass& ZAZiBoletoFC();

  // The printed form of the slips: the print component over our templates,
  // the test of a template of ours and the built-in FEBRABAN layout of a
  // setting's column. The printed forms stand above finance, so the program's
  // registration installs it; without one a slip cannot be printed.
  struct FormularioBoleto {
    std::function<std::unique_ptr<bankslips::TZAZiBoletoFCClass>()> criar;
    std::function<bool(const std::string& modelo)> ehModelo;
    std::function<std::string(const std::string& coluna)> padrao;
  };
  static void instalarFormulario(FormularioBoleto formulario);

  // Loads the setting and its account; raises when the setting does not exist.
  void Carregar(std::int32_t acdsetboleto);

  // The bank layout of the account's bank (15 banks; any other bank is
  // refused), the CNAB layout ("400", or 240 for any other text) and the
  // setting's remittance folder.
  void Configurarbanco();
  // The beneficiary from the company, the account and the setting.
  void ConfigurarCedente();
  // The template column of the setting ("dsboleto", "dsboletocarne",
  // "dsboletofatura") must hold a template; it is written to a ".fr3" file of
  // the column's name in the user's temporary folder for the print component,
  // which is attached. A column that holds no template of ours (a stored
  // report's code, a layout of another program) prints with the built-in
  // FEBRABAN layout of that column.
  void ConfigurarImpressao(const std::string& coluna);
  // Adds the slip title of a receivable (instalment `parcela` of `total`); a
  // receivable without nosso número takes the setting's next slip number,
  // the setting and the account's rates, saved at once.
  // With `provisorio` no number is taken: a receivable without one is shown with the
  // next number of the setting, nothing written. A stored receivable's slip carries
  // its value and due dates as stored, whatever the caller's copy holds.
  bool AdicionarTitulo(std::int32_t acdsetboleto, TDuplicata& duplicata, int parcela, int total,
                       bool provisorio = false);
  // The open receivables of a collection, each 1 of 1; the others are named
  // to the person. False when none was added.
  bool AdicionarTitulosCobranca(const TCobranca& cobranca);

  // Prints every title of the list through the print component (its preview
  // by default, from which the person prints).
  bool imprimir();
  // Every title in one carnet PDF; its full name.
  std::string GerarPDFCarneInterno();
  // The slip of a receivable with its own setting, printed as `imprimir`.
  bool ImprimirBoleto(TDuplicata& duplicata, const std::string& coluna);
  // The slip PDF of a receivable with the given setting; its full name.
  std::string GerarPDFBoleto(std::int32_t acdsetboleto, TDuplicata& duplicata, const std::string& coluna);
  // The remittance of a collection by its kind: the CNAB file (1) or the
  // automatic-debit file (2); the file name, empty when nothing was written
  // (no open receivable, no folder chosen).
  std::string GerarArquivoRemessa(TCobranca& cobranca);
  // Checks a return file against the configured layout; raises otherwise.
  bool ValidarArquivo(const std::string& arquivo);
  // The return in one step, without the confirmation dialog; the bank
  // move's code (0 when nothing was settled).
  std::int32_t ReceberArquivoRetorno(std::int32_t acdsetboleto, const std::string& arquivo);

  // Loads the setting, checks the template column and configures the bank
  // and the beneficiary in the order the slip roads use (the beneficiary
  // first for bank 237).
  void PrepararImpressao(std::int32_t acdsetboleto, const std::string& coluna);

  // The layout of a bank number; cobNenhum outside the 15 banks.
  static bankslips::TZAZiTipoCobranca LayoutDoBanco(std::int32_t cdbanco);
  // A file name of the per-user temporary folder made of `base` (without
  // path characters) that no file has yet, with the extension.
  static std::string ArquivoTemporario(const std::string& base, const std::string& extensao);

 private:
  // What the titles of one job share, read once for it (reset with the setting).
  struct Lidos;
  Lidos& lidos();
  std::string pdf(const std::string& base);

  std::unique_ptr<bankslips::TZAZiBoleto> boleto_;
  std::unique_ptr<bankslips::TZAZiBoletoFCClass> printer_;
  std::string arquivoModelo_;  // the template file written for this job, removed with it
  std::unique_ptr<Lidos> lidos_;
  bool tituloslidos_ = false;  // the titles being added were just read from the database
};

}  // namespace orvane::finance
