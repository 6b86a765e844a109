#include "receipts/entries/view/registro.h"

#include <QWidget>

#include "session/classe/catalogo.h"
#include "session/classe/permissao.h"
#include "session/view/formularios.h"
#include "einvoice/distribution/controller/distribuicao.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "persistence/sessioncontext.h"
#include "masterdata/company/model/empresa.h"
#include "masterdata/suppliers/view/fornecedor.h"
#include "purchasing/orders/controller/form_ordcompra.h"
#include "receipts/entries/controller/aquisicao_entrada.h"
#include "receipts/entries/controller/consulta_entrada.h"
#include "receipts/entries/controller/markup_entrada.h"
#include "receipts/entries/model/instalar.h"
#include "receipts/entries/view/aquisicao_tpentrada.h"
#include "receipts/entries/view/consulta_entrada.h"
#include "receipts/entries/view/entrada.h"
#include "receipts/entries/view/gerar_entrada.h"
#include "receipts/xmlimport/controller/entrada_importar_xml.h"
#include "receipts/xmlimport/view/entrada_importar_xml.h"
#include "ui/search/view/localizar_entrada.h"

namespace orvane::receipts::view {

void registerForms() {
  // The receipt a return invoice is made from ("Devolução" of the receipt form).
  instalarDevolucaoEntrada();
  // The markups readjusted from the company's options (the Super Simples rate)
  // and from the supplier's markup consultation (a percentage).
  masterdata::registrarOpcaoEmpresa("actreajustarmarkup", [](std::int64_t) {
    if (TControllerMarkupEntrada::ReajustarAlSimples()) persistence::session().interaction().inform("Produtos reajustados.");
    return false;
  });
  masterdata::view::TfrmFornecedor::reajusteMarkup() = [](const std::vector<std::int32_t>& codigos, double pr) {
    TControllerMarkupEntrada::Reajustar(codigos, pr);
  };
  app::view::registerModuleForm("acttpentrada", [](QWidget* owner) -> QWidget* { return new Tfrmtpentrada(owner); });
  app::registerOpener("tpentrada", [](std::int64_t codigo) {
    if (Tfrmtpentrada* f = Tfrmtpentrada::ativo()) f->Abrir(codigo);
  });
  app::view::registerModuleForm("actentrada", [](QWidget* owner) -> QWidget* { return new Tfrmentrada(owner); });
  app::registerOpener("entrada", [](std::int64_t codigo) {
    if (Tfrmentrada* f = Tfrmentrada::ativo()) f->Abrir(codigo);
  });
  // The goods-receipt search, and the stored XML or the printed form of the receipts it
  // chose into a folder.
  ui::view::registrarPesquisaEntrada();
  ui::view::TfrmLocalizarEntrada::InstalarExportacoes(
      {[](const std::filesystem::path& pasta, const std::vector<std::int64_t>& codigos) {
         return TControllerAquisicaoEntrada::ExportarEntradaXML(pasta, codigos);
       },
       [](const std::filesystem::path& pasta, const std::vector<std::int64_t>& codigos) {
         return einvoice::TControllerFaturamentoNFE::exportarEntradapdf(pasta, codigos);
       }});
  // The DF-e manager's "Importar": a received document through the XML import.
  einvoice::TControllerManagerDistribuicaoDFE::importarEntrada() = [](const std::string& xml) {
    return TControllerEntradaImportarXML::Executar(xml, &Tfrmentradaimportarxml::ImportarXML);
  };
  // The purchase-order form's "Gerar compra".
  purchasing::TControllerFormOrdCompra::gerarCompra() = [](std::int32_t cdordcompra) {
    return TfrmgerarEntrada::Gerarentrada(cdordcompra) != 0;
  };
  // The outgoing-invoice form's "Devolução" > "Compra".
  invoicing::view::Tfrmsaida::gerarEntradaDevolucao() = [](std::int32_t cdsaida) {
    return static_cast<std::int32_t>(TfrmgerarEntrada::GerarentradaDevolucao(cdsaida));
  };
  app::view::registerModuleForm("actconsultaentrada",
                                [](QWidget* owner) -> QWidget* { return new TfrmConsultaEntrada(owner); });
  app::RegistrarArvoreDireitos(TControllerConsultaEntrada::kForm, &TControllerConsultaEntrada::Nos);
}

}  // namespace orvane::receipts::view
