#pragma once
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

// The série D invoices (model "02") of a period as the fixed-width import file
// of the Alterdata accounting software: per invoice a header line of 896
// characters, a blank line of 250, a values line of 866 and one line of 418
// per item. The fiscal book form's "Série D" starts it.
namespace orvane::import {

class TExportar {
 public:
  // The lines of the session company's "02" invoices issued from `dti` to `dtf`.
  static std::vector<std::string> Linhas(core::Date dti, core::Date dtf);
  // "Serie D " + company + " " + yyyymm of the start + ".txt".
  static std::string NomeArquivo(const std::string& nmempresa, core::Date dti);
  // Builds the lines, offers the save dialog with the name above and saves them
  // there; whether the person confirmed the dialog.
  static bool gerar(core::Date dtf, core::Date dti);

  // The layout's fields: texts left-aligned and blank-filled, numbers
  // right-aligned and zero-filled (cut to their first characters), amounts
  // as cents zero-filled on the left, dates DDMMYY.
  static std::string Texto(const std::string& valor, int largura);
  static std::string TextoSimples(const std::string& valor, int largura);
  static std::string Numero(const std::string& valor, int largura, char enchimento = '0');
  static std::string Digitos(const std::string& valor, int largura);
  static std::string Valor(core::Currency valor, int largura);
  static std::string Data(core::Date data);
};

// TExportar::gerar for the period (end date first).
bool ExportarSaidaPeriodo(core::Date dtf, core::Date dti);

}  // namespace orvane::import
