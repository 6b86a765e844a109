#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "core/currency.h"
#include "core/datetime.h"
#include "core/interaction.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::fiscal {

class TLp1a;
class TAtivoPISCOFINS;

// The rules of the "Livro Fiscal" form that do not depend on the screen: the
// new-book and delete checks, the live assessment of a line being typed, the
// checks of the 1400 and 1601 rows, and the questions and names of the print
// and tax-file actions. The form is fiscal/books/view/livro.h.
class TControllerFrmLivro {
 public:
  // "Livro não pode ser gerado acima da data atual." unless `hoje` is after the latest end.
  static void VerificarNovo(core::Date hoje);
  // Whether no book of the company starts after `dtinicio` (only the latest may go).
  static bool PodeExcluir(core::Date dtinicio);
  static void VerificarExcluir(core::Date dtinicio);
  // The assessment line of the current row again, as Calcular does (IPI without
  // the credit adjustments); each step rounded to currency.
  static void Recalcular(platform::db::Dataset& linha, bool ipi);
  // The fields whose change recomputes a line of that tax kind.
  static bool CampoRecalcula(const std::string& campo, std::int32_t cdtpimposto);
  // The E111 editor of an assessment line: after each change of its
  // adjustments of nature "C" ("Outros Créditos") or "D" ("Estorno Débito"),
  // `vlcoutros` or `vlcestorno` of the stored line becomes their sum, and the
  // line is recomputed and stored.
  static void RecalcularAjustesE111(std::int32_t cditregapuracao, const std::string& cdnatureza);
  // ---- the "CIAPI" tab: the CIAP rows of the shown book
  // A new row of the book: its code, instalment and item 1, active, no values.
  static void NovoCiapi(platform::db::Dataset& ds, std::int64_t cdempresa, std::int32_t cdlp1a);
  // A row taken from a purchase or an invoice item: it is not deleted, and its
  // document, date, product, instalment and values are not typed over.
  static bool CiapiDeDocumento(const platform::db::Dataset& ds);
  static bool CampoCiapiEditavel(const platform::db::Dataset& ds, const std::string& campo);
  // "Data de emissão não pode ser maior do que a data final do livro."
  static void ValidarEmissaoCiapi(const platform::db::Dataset& ds, core::Date dtfinal);
  // The item's number inside its document: 1 to 999.
  static void ValidarItemCiapi(const platform::db::Dataset& ds);
  // "Código" (the typed code, `cddigitado`): a fixed asset (item type "08")
  // that is active and has its asset account data; fills the product and its name.
  static void ValidarProdutoCiapi(platform::db::Dataset& ds);
  // Before a row is posted: another row of the product and kind refused; the
  // instalment, deduction and balance of the row again.
  static void AntesPostarCiapi(platform::db::Dataset& ds, core::Date dtfinal, double coeficiente);
  // The form a double click on a CIAP column opens (table word and code); empty when none.
  static std::pair<std::string, std::int64_t> AberturaCiapi(const platform::db::Dataset& ds, const std::string& campo);

  // ---- the "Ativo" tab: the book's asset instalments
  // The PIS (COFINS) credit of the row's base and rate; a rate of 0 or below refused.
  static void RecalcularCreditoAtivo(platform::db::Dataset& ds, bool pis);
  // The product of a row: an empty code clears the name, an unknown or inactive one is refused.
  static void ValidarProdutoAtivo(platform::db::Dataset& ds);

  // Before posting a 1400 / 1601 row (the texts name the field to focus).
  static void Validar1400(platform::db::Dataset& ds);
  static void Validar1601(platform::db::Dataset& ds);
  // The default name of the EFD ICMS/IPI file: "Sped Fiscal " + company + " " +
  // yyyymm + ".txt", without the characters a file name does not allow.
  static std::string NomeArquivoSped(const std::string& nmempresa, core::Date dtinicio);
  // MG books before March 2022 need the employee count ("número de funcionário").
  static void VerificarFuncionarios(const std::string& sguf, core::Date dtinicio, std::int32_t nufuncionarios);
  // "Série D" needs the company's Alterdata code.
  static void VerificarAlterdata(const std::string& cdalterdata);

  // The five inputs of the opening and closing term, checked one by one.
  struct Termo {
    int tipo = 0;
    int ordem = 0;
    int ultimaPagina = 0;
    core::Date inicio, termino;
  };
  // Nothing when the person closes an input; the first bad answer raises its message.
  static bool PerguntarTermo(core::Interaction& pessoa, Termo& termo);
};

// The asset's instalment plan, typed on the asset form: the first month is the
// issue month; instalments of months the latest book already covered count as taken.
class TControllerAtivoPisCofins {
 public:
  // `ultimolivro`: the end of the company's latest book (empty: none).
  static void CalcularPlano(TAtivoPISCOFINS& ativo, core::Date ultimolivro);
  // A PIS (COFINS) credit of a base at a rate; a rate of zero or below is refused.
  static core::Currency CalcularPis(core::Currency base, double aliquota);
  static core::Currency CalcularCofins(core::Currency base, double aliquota);
  // "Fornecedor" and "Produto" of the asset form: the code must exist, the
  // supplier's status allow new information and the product be active; the
  // name follows the code (an empty code clears it). The supplier's answer is
  // its company name, the hint of the name box.
  static std::string ValidarFornecedor(platform::db::Dataset& ds);
  static void ValidarProduto(platform::db::Dataset& ds);
  // "Plano Contábil 0500": the account must exist in the company's 0500 chart;
  // its name follows the code (an empty code clears it).
  static void ValidarPlcontabil0500(platform::db::Dataset& ds);
  // Leaving the "Fornecedor", "Produto" or "Plano Contábil 0500" box of an asset
  // whose code (`codigo`, as the box shows it) names no row of its table, as a
  // code kept since that row went: the supplier and the product warn and answer
  // false (the focus goes back to the box); the account, while the asset is
  // edited, is refused. An empty code, or one that exists, answers true.
  static bool CodigoSaiu(const platform::db::Dataset& ds, const std::string& campo, const std::string& codigo);
};

// The book's CIAP credit after a save: the instalments of its CIAP rows times
// its coefficient, rounded to currency, as the stored credit of its ICMS line.
void AtualizarCreditoCiapi(TLp1a& lp1a);

}  // namespace orvane::fiscal
