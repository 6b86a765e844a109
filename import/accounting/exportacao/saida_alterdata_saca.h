#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

// The série D invoices (model "02") of a period as the fixed-width import file
// of the Alterdata accounting software: per invoice a header line of 896
// characters, a blank line of 250, a values line of 866 and one line of 418
// per item, each laid out by its table of fields. The fiscal book form's
// "Série D" starts it. The file is written in Windows-1252.
namespace orvane::import {

class TExportar {
 public:
  // The kinds of field of the layout.
  enum class Tipo {
    Texto,         // left-aligned, cut to the width, blanks on the right
    Simples,       // the same without accents, "|" and "'"
    Numero,        // right-aligned, zeros on the left
    NumeroBranco,  // right-aligned, blanks on the left
    Digitos,       // only 0 to 9 of the value, as a number
    Valor,         // cents without separator, zeros on the left
    Quantidade,    // thousandths without separator, zeros on the left
    Data,          // DDMMYY
    Fixo,          // the text given, as it stands
    Brancos,
    Zeros
  };
  struct Campo {
    int de, ate;         // positions from 1, both included
    Tipo tipo;
    const char* origem;  // the column read (the text itself for Fixo)
    const char* nome;    // how a refusal names it
  };
  // The four line kinds.
  static const std::vector<Campo>& Cabecalho();
  static const std::vector<Campo>& Branco();
  static const std::vector<Campo>& Valores();
  static const std::vector<Campo>& Item();

  // The lines of the session company's "02" invoices issued from `dti` to `dtf`.
  // A number wider than its field is refused naming the invoice and the field.
  static std::vector<std::string> Linhas(core::Date dti, core::Date dtf);
  // "Serie D " + company + " " + yyyymm of the start + ".txt".
  static std::string NomeArquivo(const std::string& nmempresa, core::Date dti);
  // Builds the lines, offers the save dialog with the name above and saves them
  // there; whether the person confirmed the dialog.
  static bool gerar(core::Date dtf, core::Date dti);
  // Writes the bytes to the file and reads them back: a write the disk did
  // not keep whole is refused naming the file, and a regular file it left
  // is removed.
  static void gravarConferido(const std::filesystem::path& arquivo, const std::string& bytes);

  // The fields of the kinds above; nullopt-free: a value that does not fit a
  // number, digit, amount or quantity field throws std::length_error.
  static std::string Texto(const std::string& valor, int largura);
  static std::string TextoSimples(const std::string& valor, int largura);
  static std::string Numero(const std::string& valor, int largura, char enchimento = '0');
  static std::string Digitos(const std::string& valor, int largura);
  static std::string Valor(core::Currency valor, int largura);
  static std::string Quantidade(double valor, int largura);
  static std::string Data(core::Date data);
};

// TExportar::gerar for the period (end date first).
bool ExportarSaidaPeriodo(core::Date dtf, core::Date dti);

}  // namespace orvane::import
