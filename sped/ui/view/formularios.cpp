/*
 * Connects the tax-file generators, the fiscal-book search and two form modules to the program,
 * through registerForms. The functions before it are handlers the search calls with a book's code.
 * A missing right or an unknown book is raised as a ValidationError, while a declined question or
 * a Sintegra run without a file comes back as false.
 */
#include "sped/ui/view/formularios.h"

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/controller/frm_livro.h"
#include "fiscal/books/model/lp1a.h"
#include "fiscal/books/orm/lp1a.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_contribuicoes/generator/classe/instalar_piscofins.h"
#include "sped/efd_contribuicoes/generator/classe/piscofins.h"
#include "sped/sintegra/classe/instalar_sintegra.h"
#include "sped/sintegra/classe/sintegra.h"
#include "sped/ui/view/empresa_f100.h"
#include "sped/ui/view/plcontabil0500.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/record/classe/form_rights.h"
#include "ui/search/view/localizar_lp1a.h"

namespace orvane::sped::view {

using persistence::session;

namespace {

// "Excluir" of the fiscal-book search: the user's delete right on the book
// form, only the latest book, the question, then the book's own deletion.
bool excluirLivro(QWidget*, std::int32_t cdlp1a) {
  const ui::FormRights direitos = ui::FormRights::ofSession("frmlivro");
  if (!direitos.mayEnable("actexcluir") || !direitos.mayShow("actexcluir"))
    throw core::ValidationError("Usuário sem permissão para excluir o livro fiscal.");
  // The book is loaded first because the last-book test works on its start date, not on its code.
  fiscal::TLp1a livro;
  if (!livro.Lerdados(cdlp1a)) throw core::ValidationError("Registro não existe.");
  if (!fiscal::TControllerFrmLivro::PodeExcluir(livro.dtinicio))
    throw core::ValidationError("Só é permitido excluir o último livro fiscal.");
  // Asked after the checks, so the user is not questioned about a book that would be refused
  // anyway.
  if (!session().interaction().confirm("Deseja excluir o livro fiscal " + core::formatInt(cdlp1a) + "?"))
    return false;
  return fiscal::TModelLp1a::Excluir(cdlp1a);
}

bool sintegraLivro(QWidget*, std::int32_t cdlp1a) {
  core::Interaction& p = session().interaction();
  // Discarded before the generation and offered again only after a file was written, so a notice
  // left from an earlier run is not shown with this one.
  fiscal::DescartarAvisoDaLista();
  const auto arquivo = TSintegra::Gerar_Sintegra(p, cdlp1a);
  // An empty result means no file: the function leaves without a message and without offering the
  // notice.
  if (!arquivo) return false;
  p.inform("Arquivo sintegra gerado.\r" + arquivo->string());
  fiscal::OferecerAvisoDaLista();
  return true;
}

// "Sped Contribuição" of the fiscal-book search: as "Gerar SPED PIS/COFINS" of
// the book form, under the same right.
bool spedContribuicaoLivro(QWidget*, std::int32_t cdlp1a) {
  const ui::FormRights direitos = ui::FormRights::ofSession("frmlivro");
  if (!direitos.mayEnable("btnpiscofins") || !direitos.mayShow("btnpiscofins"))
    throw core::ValidationError("Usuário sem permissão para gerar o Sped PIS/COFINS.");
  fiscal::TLp1a livro;
  if (!livro.Lerdados(cdlp1a)) throw core::ValidationError("Registro não existe.");
  return fiscal::TArquivosLivro::PisCofins(session().interaction(), livro, false);
}

}  // namespace

void registerForms() {
  instalarSintegra();
  instalarPisCofins();
  // The generator gets its period through this callback: the dialog receives both dates by
  // reference, and its bool goes back to the caller.
  TPisCofins::instalarDialogoPeriodo([](core::Date& inicio, core::Date& fim) {
    return ui::view::Tfrmdlgdatabalanco::dlgDataInicioFinal(inicio, fim, false, "Período");
  });
  ui::view::TfrmLocalizarlp1a::InstalarSpedContribuicao(&spedContribuicaoLivro);
  ui::view::registrarPesquisaLivroFiscal();
  ui::view::TfrmLocalizarlp1a::InstalarExclusao(&excluirLivro);
  ui::view::TfrmLocalizarlp1a::InstalarSintegra(&sintegraLivro);
  registrarEmpresaF100();
  registrarPlContabil0500();
}

}  // namespace orvane::sped::view
