#include "transport/cte/view/registro.h"

#include <QWidget>

#include <fstream>

#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "transport/cte/controller/controller_cte.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/view/cte.h"
#include "reports/catalogue/controller/consulta.h"
#include "reports/catalogue/controller/funcoes.h"
#include "transport/cte/view/tabirpf.h"
#include "transport/routes/view/rota.h"
#include "transport/vehicles/model/veiculo.h"
#include "transport/cte/view/tpcte.h"
#include "transport/dispatch/view/transporte.h"
#include "ui/search/view/localizar_cte.h"

namespace orvane::transport::view {

void registerForms() {
  app::view::registerModuleForm("actcte", [](QWidget* owner) -> QWidget* { return new TfrmCTE(owner); });
  app::registerOpener("cte", [](std::int64_t codigo) {
    if (TfrmCTE* f = TfrmCTE::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("acttransporte", [](QWidget* owner) -> QWidget* { return new Tfrmtransporte(owner); });
  app::registerOpener("transporte", [](std::int64_t codigo) {
    if (Tfrmtransporte* f = Tfrmtransporte::ativo()) f->Abrir(codigo);
  });
  // The CT-e and dispatch searches; the stored XML of the chosen CT-e into a folder.
  ui::view::registrarPesquisasTransporte();
  ui::view::TfrmLocalizarCTE::InstalarExportacaoXml(
      [](const std::filesystem::path& pasta, const std::vector<std::int64_t>& codigos) {
        bool algum = false;
        platform::db::Query q(persistence::session().confire());
        q.setSql("select nuchavenfe, nucte, nustdocumento, dsxml, dsxmlcancel from cte where cdempresa=:e and cdcte=:c");
        for (std::int64_t cd : codigos) {
          q.close();
          q.setParam("e", persistence::session().cdempresa());
          q.setParam("c", cd);
          q.open();
          if (q.isEmpty()) continue;
          const bool cancelado = q.field("nustdocumento").asString() == stcte::cancelado;
          const std::string xml = q.field(cancelado ? "dsxmlcancel" : "dsxml").asString();
          if (xml.empty()) continue;
          const std::string nome =
              TControllerCTE::NomeArquivoXML(q.field("nuchavenfe").asString(), q.field("nucte").asInteger());
          std::ofstream out(pasta / nome, std::ios::binary | std::ios::trunc);
          out << xml;
          algum = algum || static_cast<bool>(out);
        }
        return algum;
      });
  app::view::registerModuleForm("acttpcte", [](QWidget* owner) -> QWidget* { return new Tfrmtpcte(owner); });
  // The vehicle imports of the report catalogue's "Veículo" nodes (one other
  // company the user may open, checked by the catalogue).
  reports::funcoes::registrar("Veículo", "Importar Veículo de outro CNPJ", [](reports::TConsulta& c) {
    const int n = TModelVeiculo::ImportarOutroCNPJ(c.ValidarEmpresaUnica());
    return std::to_string(n) + " veículo(s) importado(s).";
  });
  reports::funcoes::registrar("Veículo", "Importar Veículo - transportadora de outro CNPJ", [](reports::TConsulta& c) {
    const int n = TModelVeiculo::ImportarOutroCNPJTransportadora(c.ValidarEmpresaUnica());
    return std::to_string(n) + " veículo(s) atualizado(s).";
  });
  app::view::registerModuleForm("actrota", [](QWidget* owner) -> QWidget* { return new Tfrmrota(owner); });
  app::registerOpener("rota", [](std::int64_t codigo) {
    if (Tfrmrota* f = Tfrmrota::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("acttabirpf", [](QWidget* owner) -> QWidget* { return new Tfrmtabirpf(owner); });
  app::registerOpener("tpcte", [](std::int64_t codigo) {
    if (Tfrmtpcte* f = Tfrmtpcte::ativo()) f->Abrir(codigo);
  });
}

}  // namespace orvane::transport::view
