#include "services/rental/view/registro.h"

#include <QWidget>

#include <optional>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "persistence/sessioncontext.h"
#include "reports/catalogue/controller/funcoes.h"
#include "services/equipment/model/equipamento.h"
#include "services/equipment/view/equipamento.h"
#include "services/equipment/view/grpequipamento.h"
#include "services/equipment/view/novo_equipamento.h"
#include "services/equipment/view/tpequipamento.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/controller/locacao.h"
#include "services/rental/model/itlocacao.h"
#include "services/rental/view/locacao.h"
#include "services/rental/view/tplocacao.h"
#include "ui/record/view/cadastro.h"
#include "ui/search/view/localizar_equipamento.h"
#include "ui/search/view/localizar_locacao.h"

namespace orvane::services::view {

void registerForms() {
  // The equipment notes the form writes are rich text; the balance moves add their lines to them as such.
  TModelEquipamento::InstalarNotaRica();
  // The equipment readings posted in the generic table editor take their next revision.
  TModelEquipamento::InstalarRevisaoKmHorimetro();
  app::view::registerModuleForm("actLocacao", [](QWidget* owner) -> QWidget* { return new Tfrmlocacao(owner); });
  app::view::registerModuleForm("acttplocacao", [](QWidget* owner) -> QWidget* { return new Tfrmtplocacao(owner); });
  app::view::registerModuleForm("actequipamento",
                                [](QWidget* owner) -> QWidget* { return new Tfrmequipamento(owner); });
  app::view::registerModuleForm("acttpequipamento",
                                [](QWidget* owner) -> QWidget* { return new Tfrmtpequipamento(owner); });
  app::view::registerModuleForm("actgrpequipamento",
                                [](QWidget* owner) -> QWidget* { return new Tfrmgrpequipamento(owner); });
  app::registerOpener("tpequipamento", [](std::int64_t codigo) {
    if (Tfrmtpequipamento* f = Tfrmtpequipamento::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("grpequipamento", [](std::int64_t codigo) {
    if (Tfrmgrpequipamento* f = Tfrmgrpequipamento::ativo()) f->Abrir(codigo);
  });
  TModelEquipamento::novoHook() = &TfrmNovoEquipamento::equipamento_novo;
  // "&Novo" of the equipment search (and F2 on an equipment field) registers
  // the equipment in the quick form.
  ui::view::registro::registrarCadastro(
      "equipamento",
      [](QWidget*) -> std::optional<core::Value> {
        const std::int32_t cd = TModelEquipamento::Novo({}, {}, {}, {}, {}, {}, {});
        if (cd == 0) return std::nullopt;
        return core::Value{std::int64_t{cd}};
      },
      "frmnovoequipamento", "actequipamento");
  // The equipment an item is exchanged for comes from the equipment search, without a customer, without
  // its button for new equipment and only among the equipment the company owns.
  TControllerItLocacao::escolherHook() = [] {
    return static_cast<std::int32_t>(ui::view::LocalizarEquipamento({}, false, true));
  };
  // The rental and equipment searches, their status change and their "&Novo".
  ui::view::registrarPesquisaLocacao();
  ui::view::registrarPesquisaEquipamento();
  ui::view::TfrmLocalizarLocacao::InstalarOperacoes(
      {[](std::int32_t cd, std::int32_t status, const std::string& j) { return TControllerLocacao::MudarStatus(cd, status, j); },
       [](std::int32_t cd, std::int32_t status, const std::string& j) {
         return TControllerItLocacao::MudarStatus(cd, status, j);
       }});
  ui::view::TfrmLocalizarEquipamento::InstalarNovo([](const ui::view::TfrmLocalizarEquipamento::NovoEquipamento& n) {
    return std::int64_t{TModelEquipamento::Novo(n.cdcliente, n.nuserie, n.cdcor, n.cdmodelo, n.cdmarca,
                                                n.cdtpequipamento, n.nupatrimonio)};
  });
  app::registerOpener("equipamento", [](std::int64_t codigo) {
    if (Tfrmequipamento* f = Tfrmequipamento::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("locacao", [](std::int64_t codigo) {
    if (Tfrmlocacao* f = Tfrmlocacao::ativo()) f->Abrir(codigo);
  });
  app::registerOpener("tplocacao", [](std::int64_t codigo) {
    if (Tfrmtplocacao* f = Tfrmtplocacao::ativo()) f->Abrir(codigo);
  });
  reports::funcoes::registrar(
      "Locação", "Recalcular valor do equipamento",
      [](reports::TConsulta&) {
        TModelLocacao::RecalcularValorEquipamento(persistence::session().cdempresa());
        return std::string();
      },
      {"locacao", "itlocacao"});
}

}  // namespace orvane::services::view
