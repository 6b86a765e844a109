#include "session/classe/catalogo.h"
#include "session/classe/permissao.h"
#include "session/classe/principal.h"
#include "session/view/formularios.h"
#include "reports/print/classe/print.h"
#include "core/interaction.h"
#include "persistence/sessioncontext.h"
#include "platform/report/engine.h"
#include "stock/products/classe/etiqueta.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "stock/products/controller/manager_produto.h"
#include "stock/products/orm/tpproduto.h"
#include "stock/products/view/consulta_produto.h"
#include "stock/products/view/etiqueta.h"
#include "stock/products/view/manager_produto.h"
#include "stock/products/view/produto.h"
#include "stock/products/view/tpproduto.h"
#include "ui/record/view/cadastro.h"

namespace orvane::stock::view {

void registerProductForms() {
  app::view::registerModuleForm("actProduto", [](QWidget* owner) -> QWidget* { return new TfrmProduto(owner); });
  app::registerOpener("produto", [](std::int64_t codigo) {
    if (TfrmProduto* f = TfrmProduto::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("acttpproduto", [](QWidget* owner) -> QWidget* { return new Tfrmtpproduto(owner); });
  app::registerOpener("tpproduto", [](std::int64_t codigo) {
    if (Tfrmtpproduto* f = Tfrmtpproduto::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actManagerproduto",
                                [](QWidget* owner) -> QWidget* { return new TfrmManagerproduto(owner); });
  // A group made from a form that needs one is made as the manager's "Novo"
  // on the tree's root makes it: its name asked, under the company's mask.
  ui::view::registro::registrarCadastro(
      "grupo",
      [](QWidget*) -> std::optional<core::Value> {
        TControllerManagerProduto::ExigirMascara();
        const auto nome =
            persistence::session().interaction().askText("Nome do Grupo", "Digite o nome do Grupo", false);
        if (!nome) return std::nullopt;
        const std::int32_t cd = TControllerManagerProduto::NovoGrupo(0, *nome);
        if (cd == 0) return std::nullopt;
        return core::Value(std::int64_t{cd});
      },
      "frmmanagerproduto", "actManagerproduto");
  app::view::registerModuleForm("actconsultaproduto",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaProduto(owner); });
  app::RegistrarArvoreDireitos(TControllerConsultaProduto::kForm, &TControllerConsultaProduto::Nos);
  // The labels ask their quantities in their dialog and print through the print form.
  Tfrmdlgetiqueta::Instalar();
  TEtiqueta::impressao() = [](std::int32_t cdreport, persistence::TDataClient& mtb) {
    reports::TParamReport p;
    p.inicializar();
    p.cdreport = cdreport;
    p.mtb = &mtb;
    // A row without a product is a position of the sheet already used: its
    // label keeps its place and prints nothing, not even its frame.
    p.ganchos.emplace_back("Etiqueta", [&mtb](platform::report::ObjectState& s) {
      if (!mtb.m.field("cdproduto").isNull()) return;
      s.visible = false;
      s.keepSpace = true;
    });
    reports::TfrmPrint::print(p);
  };
  app::view::registerModuleForm("actgrade", [](QWidget* owner) -> QWidget* { return new Tfrmgrade(owner); });
  // "Tabelas > Produto > Grade" is offered while some product type of the
  // company uses grade values.
  app::servicosPrincipal().gradeValorAtivado = [] {
    TtpprodutoList tipos;
    tipos.Ler("cdempresa=" + std::to_string(persistence::session().cdempresa()), "", false);
    return tipos.bogradevalorAtivadoEmAlgum();
  };
  app::registerOpener("grade", [](std::int64_t codigo) {
    if (Tfrmgrade* f = Tfrmgrade::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::stock::view
