/*
 * Prints receivable titles as payment slips or as a carnet, or writes them to PDF files. The
 * public methods settle two things before the work starts, that the titles are open and which
 * setboleto applies, and then hand both to the lower methods, which expect them settled. Printed
 * slips and both carnet outputs go through a local TBoletoZazi that is prepared once, receives the
 * titles in list order and is then told to print or to write the PDF. Slip PDFs are delegated
 * title by title to TControllerDuplicata.
 */
#include "finance/titles/receivables/controller/boleto_duplicata.h"

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/model/setboleto.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using persistence::session;

const char* const kSemImpressaoBoleto =
    "Náo há impressão de boleto configurado.\rConfigure as informação em uma conta corrente para imprimir.";

namespace {

// Throws at the first title that is not open, before anything is prepared, so one closed title
// stops the whole list. An empty list passes.
void exigirAbertas(const TduplicataList& lista) {
  for (const auto& d : lista)
    if (!TControllerDuplicata::EmAberto(*d))
      throw core::ValidationError("Não pode imprimir boleto de Contas a Receber que não está em aberto.");
}

// The setting of a carnet whose first title has none: the only one of the
// company, or the person's choice (0 when cancelled).
std::int32_t setboletoDoCarne() {
  const std::int64_t n = persistence::TGetSQL::getInt("select count(*) from setboleto where cdempresa=:e",
                                                      {{"e", session().cdempresa()}});
  // The three cases are none (an error), exactly one (taken without asking) and several (the
  // person chooses). Callers must still test for 0, since the choice can be cancelled.
  if (n == 0) throw core::ValidationError(kSemImpressaoBoleto);
  if (n == 1)
    return static_cast<std::int32_t>(persistence::TGetSQL::getInt(
        "select first 1 cdsetboleto from setboleto where cdempresa=:e order by cdsetboleto",
        {{"e", session().cdempresa()}}));
  return escolherSetBoleto(0);
}

// The pages follow the list order: three titles are added as 1 of 3, 2 of 3 and 3 of 3. The glue
// comes from the caller, which decides afterwards whether the same pages are printed or become a
// PDF.
void adicionarCarne(TBoletoZazi& glue, TduplicataList& lista, std::int32_t cdsetboleto) {
  glue.PrepararImpressao(cdsetboleto, "dsboletocarne");
  const int n = lista.Count();
  for (int k = 0; k < n; ++k) glue.AdicionarTitulo(cdsetboleto, lista[static_cast<std::size_t>(k)], k + 1, n);
}

}  // namespace

bool TBoletoDuplicatas::ImprimirBoletoZazi(TduplicataList& lista, std::int32_t acdsetboleto, const std::string& atipo) {
  const std::int32_t ativos = TServiceSetBoleto::QtSetBoletoAtivo();
  if (ativos == 0) throw core::ValidationError(kSemImpressaoBoleto);
  exigirAbertas(lista);
  std::int32_t cd = acdsetboleto;
  // A setting passed by the caller wins. Otherwise one active setting is taken directly and
  // several lead to the choice, where 0 means cancelled.
  if (cd == 0) cd = ativos == 1 ? TServiceSetBoleto::cdSetBoletoAtivo() : escolherSetBoleto(0);
  if (cd == 0) return false;
  return ImprimirBoleto(lista, cd, atipo);
}

bool TBoletoDuplicatas::ImprimirBoleto(TduplicataList& lista, std::int32_t cdsetboleto, const std::string& tipo) {
  TBoletoZazi glue;
  glue.PrepararImpressao(cdsetboleto, tipo);
  auto progresso = session().interaction().startProgress("Boletos", 1);
  progresso->setMax(0, lista.Count());
  for (auto& d : lista) {
    // Each slip is numbered 1 of 1, which sets it apart from a carnet page. A refused title ends
    // the run before imprimir is reached.
    if (!glue.AdicionarTitulo(cdsetboleto, *d, 1, 1)) return false;
    progresso->step(0, "Contas a receber " + d->nuduplicata);
  }
  return glue.imprimir();
}

bool TBoletoDuplicatas::ImprimirCarneZazi(TduplicataList& lista) {
  if (lista.empty()) return false;
  exigirAbertas(lista);
  std::int32_t cd = lista[0].cdsetboleto;
  if (cd == 0) cd = setboletoDoCarne();
  if (cd == 0) return false;
  Imprimir_carne(lista, cd);
  return true;
}

bool TBoletoDuplicatas::Imprimir_carne(TduplicataList& lista, std::int32_t cdsetboleto) {
  TBoletoZazi glue;
  adicionarCarne(glue, lista, cdsetboleto);
  return glue.imprimir();
}

std::string TBoletoDuplicatas::GerarPDFCarne(TduplicataList& lista, std::int32_t cdsetboleto) {
  TBoletoZazi glue;
  adicionarCarne(glue, lista, cdsetboleto);
  return glue.GerarPDFCarneInterno();
}

std::string TBoletoDuplicatas::GerarListaPDFCarne(TduplicataList& lista) {
  if (lista.empty()) return {};
  exigirAbertas(lista);
  std::int32_t cd = lista[0].cdsetboleto;
  if (cd == 0) cd = setboletoDoCarne();
  // An empty name already stands for an empty list, so a cancelled choice leaves by exception
  // instead.
  if (cd == 0) throw core::Abort();
  return GerarPDFCarne(lista, cd);
}

std::string TBoletoDuplicatas::GerarPDFBoleto(TduplicataList& lista, std::int32_t acdduplicata,
                                              std::int32_t acdsetboleto, const std::string& alayout) {
  for (auto& d : lista)
    if (d->cdduplicata == acdduplicata) return TControllerDuplicata::gerarPDFBoletoZAZI(*d, acdsetboleto, alayout);
  return {};
}

std::string TBoletoDuplicatas::GerarListaPDFBoleto(TduplicataList& lista, std::int32_t acdsetboleto,
                                                   const std::string& alayout) {
  std::string nomes;
  for (auto& d : lista) {
    const std::string n = TControllerDuplicata::gerarPDFBoletoZAZI(*d, acdsetboleto, alayout);
    // Titles that yield no name are left out, so the result can hold fewer names than the list has
    // titles. The separator goes only between names.
    if (n.empty()) continue;
    if (!nomes.empty()) nomes += "\r";
    nomes += n;
  }
  return nomes;
}

}  // namespace orvane::finance
