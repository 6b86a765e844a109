/*
 * Wires the stock screens into the main program by handing factories, actions, openers and search
 * callbacks to the registries of the app and ui modules. The forms and searches passed as lambdas
 * are created when their entry is called, not while registering. The requisition and product forms
 * are registered by functions of their own, called at the end.
 */
#include "stock/moves/view/registro.h"

#include "session/classe/catalogo.h"
#include "session/classe/permissao.h"
#include "stock/moves/controller/consulta_movto.h"
#include "stock/moves/view/baixa_estoque.h"
#include "stock/moves/view/consulta_movto.h"
#include "stock/moves/view/dlg_gerar_movto.h"
#include "stock/moves/view/movto.h"
#include "stock/products/view/metodo_processo.h"
#include "stock/products/view/novo_produto.h"
#include "stock/products/view/produto.h"
#include "session/view/formularios.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_ordproducao.h"
#include "ui/search/view/localizar_produto.h"
#include "ui/search/view/localizar_requisicao.h"

namespace orvane::stock::view {

void registerStockForms() {
  // Static because its address is handed out and must stay valid after this function returns.
  static DialogoGerarMovtoQt dialogo;
  instalarDialogoGerarMovto(&dialogo);
  app::registerAction("actbaixaestoque", [] { TfrmBaixaEstoque::Baixar(); });
  app::registerAction("actentradaestoque", [] { TfrmBaixaEstoque::Entrar(); });
  app::view::registerModuleForm("actMovto", [](QWidget* owner) -> QWidget* { return new Tfrmmovto(owner); });
  // The opener creates no form: it loads the code into the move form that ativo() reports, and
  // does nothing when that pointer is null. The 64-bit code is narrowed because Abrir takes 32
  // bits.
  app::registerOpener("movto", [](std::int64_t codigo) {
    if (Tfrmmovto* f = Tfrmmovto::ativo()) f->Abrir(static_cast<std::int32_t>(codigo));
  });
  app::view::registerModuleForm("actConsultaMovto",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaMovto(owner); });
  app::RegistrarArvoreDireitos(TControllerConsultaMovto::kForm, &TControllerConsultaMovto::Nos);
  TfrmNovoProduto::Instalar();
  Tfrmdlgmetodoprocesso::Instalar();
  ui::registrarPesquisaTabela("produto", [] { return ui::view::LocalizarProduto(); });
  ui::instalarPesquisaProdutoParametros(
      [](const ui::TParametroLocalizarProduto& p) { return ui::view::LocalizarProdutoParametros(p); });
  ui::instalarPesquisaProdutosMultiplos(
      [](const std::string& tblorigem, bool bonovo) { return ui::view::LocalizarProdutosMultiplos(tblorigem, bonovo); });
  // Product lists of the search and report criteria take several at once.
  ui::registrarPesquisaMultipla("produto", [] { return ui::view::LocalizarProdutosMultiplos("", false); });
  ui::registrarPesquisaTabela("requisicao", [] { return ui::view::LocalizarRequisicao(); });
  // Production has no screens of its own yet: its orders' search comes with the stock's.
  ui::view::registrarPesquisaOrdProducao();
  registerRequisitionForms();
  registerProductForms();
}

}  // namespace orvane::stock::view
