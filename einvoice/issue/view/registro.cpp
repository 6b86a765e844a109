#include "einvoice/issue/view/registro.h"

#include <QClipboard>
#include <QGuiApplication>

#include "einvoice/distribution/view/managerdistribuicaodfe.h"
#include "einvoice/events/view/cartacorrecao.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/controller/pesquisa_saida.h"
#include "einvoice/pdv/view/faturamento_nfce.h"
#include "einvoice/voiding/controller/saida_inutilizacao.h"
#include "einvoice/voiding/view/dlginutilizarnfe.h"
#include "einvoice/xmlstore/view/xmltotreeview.h"
#include "masterdata/customers/view/novo_pessoa.h"

namespace orvane::einvoice::view {

void registerForms() {
  DialogosNFe& d = dialogosNFe();
  d.exibirXML = [](const std::string& titulo, const std::string& xml) {
    Tfrmdlgxmltotreeview::ExibirXMLEmArvore(titulo, xml, true);
  };
  d.textoEvento = [](std::string& texto) { return Tfrmdlgcartacorrecao::GerarCartaCorrecao(texto); };
  d.copiar = [](const std::string& texto) {
    if (auto* c = QGuiApplication::clipboard()) c->setText(QString::fromStdString(texto));
  };
  d.novoCliente = [](const masterdata::TCliente& cliente) {
    return masterdata::view::TfrmNovoPessoa::NovoCliente(&cliente);
  };
  TControllerFaturamentoSaidaInutilizacao::InstalarDialogo(
      [](TTipoInutilizarNFE& pedido) { return Tfrmdlginutilizarnfe::Inutilizar_NFE(pedido); });
  registerDistribuicaoForms();
  registerPdvForms();
  InstalarAcoesPesquisaSaida();
}

}  // namespace orvane::einvoice::view
