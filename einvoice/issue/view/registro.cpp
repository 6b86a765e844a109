/*
 * Plugs the electronic-invoice operations into hook tables of other subsystems, so that the
 * invoice form, the billing run, the invoice search and the invoice query reach them through
 * stored callables. registerForms is the outer entry: it runs registerInvoiceOperations first,
 * then sets the dialog hooks and registers the distribution and PDV forms. Storing a hook does not
 * run the operation behind it; the controller is called when a screen uses the hook. Registration
 * therefore has to come before the first use.
 */
#include "einvoice/issue/view/registro.h"

#include <QClipboard>
#include <QGuiApplication>

#include "einvoice/distribution/view/managerdistribuicaodfe.h"
#include "einvoice/events/view/cartacorrecao.h"
#include "einvoice/imports/importacao/xml_arquivo.h"
#include "einvoice/imports/importacao/xml_cartacorrecao.h"
#include "einvoice/imports/importacao/xml_diretorio.h"
#include "einvoice/imports/importacao/xml_nfe.h"
#include "einvoice/imports/importacao/xml_nfse.h"
#include "einvoice/imports/importacao/xml_produto.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/issue/controller/faturamento_nfcom.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "einvoice/issue/controller/pesquisa_saida.h"
#include "einvoice/pdv/view/faturamento_nfce.h"
#include "einvoice/voiding/controller/saida_inutilizacao.h"
#include "einvoice/voiding/view/dlginutilizarnfe.h"
#include "einvoice/settings/view/zazi.h"
#include "einvoice/settings/zazi/dfe.h"
#include "einvoice/xmlstore/controller/saida_validar_xml.h"
#include "einvoice/xmlstore/view/xmltotreeview.h"
#include "invoicing/billing/controller/faturamento.h"
#include "invoicing/invoices/controller/consulta_saida.h"
#include "invoicing/invoices/controller/documentos_eletronicos.h"
#include "masterdata/customers/view/novo_pessoa.h"
#include "masterdata/suppliers/view/fornecedor.h"

namespace orvane::einvoice::view {

namespace {

// The operations of one document model whose controller has the NF-e's shape.
template <class C, bool (*Cancelar)(std::int32_t)>
invoicing::OperacoesModelo operacoesModelo() {
  // The members are bound to C's static functions by name, so a controller that lacks one of them,
  // or declares it with arguments that do not fit, fails to compile when this template is
  // instantiated for it.
  invoicing::OperacoesModelo m;
  m.enviar = [](std::int32_t cd, bool automatico) { return C::Enviar(cd, automatico); };
  // Cancelling is a template argument of its own because the function's name differs by
  // controller: cancelar_nfe in one, cancelar_nfcom in the other.
  m.cancelar = Cancelar;
  m.statusServico = [] { C::StatusServico(); };
  // The invoice search calls the NF-e Consulta with a message list and false; here there is no
  // list and the last argument is true. A change to that signature touches both places.
  m.consultar = [](std::int32_t cd) { C::Consulta(cd, nullptr, true); };
  m.validar = [](std::int32_t cd) { C::Validar(cd); };
  m.gerarPdf = [](std::int32_t cd) { C::GerarPDF(cd); };
  m.enviarEmail = [](std::int32_t cd) { C::EnviarEmail(cd); };
  m.enviarEmailDestinatario = [](std::int32_t cd) { C::EnviarEmailDestinatario(cd); };
  m.exportarXml = [](std::int32_t cd) { C::ExportarXML(cd); };
  m.exportarXmlCancelado = [](std::int32_t cd) { C::ExportarXMLCancel(cd); };
  m.imprimir = [](std::int32_t cd) { C::ImprimirSaida(cd); };
  m.exibirXml = [](std::int32_t cd) { return C::ExibirXML(cd); };
  m.emailNota = [](std::int32_t cd, const platform::db::Dataset& nota) { C::EnviarEmailNFE(cd, nota); };
  m.emailNotaBoleto = [](std::int32_t cd, const platform::db::Dataset& nota) { C::EnviarEmailNFEBoleto(cd, nota); };
  return m;
}

}  // namespace

void registerInvoiceOperations() {
  using NFe = TControllerFaturamentoNFE;
  using NFSe = TControllerFaturamentoNFSE;
  invoicing::DocumentosEletronicos& d = invoicing::documentosEletronicos();
  // NF-e and NFCom share one table shape. NFS-e is wired member by member below, since its
  // functions take other arguments, such as the two flags of Enviar and the folder of ExportarXML.
  d.nfe = operacoesModelo<NFe, &NFe::cancelar_nfe>();
  d.nfcom = operacoesModelo<nfcom::TControllerFaturamentoNFCOM, &nfcom::TControllerFaturamentoNFCOM::cancelar_nfcom>();
  d.consultaCadastro = [](std::int32_t cd) { NFe::ConsultaCadastro(cd); };
  d.consultarReceita = [](std::int32_t cd) { NFe::ConsultarReceita(cd); };
  d.cartaCorrecao = [](std::int32_t cd) { NFe::CartaCorrecao(cd); };
  d.emailCartaCorrecao = [](std::int32_t cd, std::int32_t carta) { NFe::EnviarEmailCartaCorrecao(cd, carta); };
  d.imprimirCartaCorrecao = [](std::int32_t cd, const std::string& xml) { NFe::ImprimirCartaCorrecao(cd, xml); };
  d.pdfCartaCorrecao = [](std::int32_t cd, const std::string& xml) { NFe::GerarPDFCartaCorrecao(cd, xml); };
  d.importarCartaCorrecao = [](std::int32_t cd) {
    return TImportacaoXMLCartaCorrecao::ImportarArquivoNFECartaCorrecao(cd);
  };
  // The flags are false, true here and true, false in the billing run's hook below. Both are plain
  // bools, so the compiler does not notice if they are swapped.
  d.nfseEnviar = [](std::int32_t cd) { return NFSe::Enviar(cd, false, true); };
  d.nfseConsultarRps = [](std::int32_t cd) { return NFSe::ConsultarNFSEporRPS(cd, false, true); };
  d.nfseCancelar = [](std::int32_t cd) { return NFSe::Cancelar(cd); };
  d.nfsePdf = [](std::int32_t cd, const std::filesystem::path& pasta) { return NFSe::ImprimirPDF(cd, pasta); };
  d.nfseExportarXml = [](std::int32_t cd, const std::filesystem::path& pasta) { return NFSe::ExportarXML(cd, pasta); };
  d.nfseEmail = [](std::int32_t cd, const platform::db::Dataset& nota) { NFSe::EnviarEmailNFSE(cd, nota); };
  d.nfseEmailBoleto = [](std::int32_t cd, const platform::db::Dataset& nota) { NFSe::EnviarEmailNFSEBoleto(cd, nota); };
  d.nfseImportarXml = [](std::int32_t cd) { return TImportacaoXMLNFSE::Executar(cd); };
  d.configurar = [](const std::string& tipo) { Tfrmsetzazi::dlgsetNFEZazi(tipo); };
  d.inutilizar = [] { return TControllerFaturamentoSaidaInutilizacao::Processar(); };
  // The hook takes no argument, so the braces pass Executar a default-initialised one.
  d.importarArquivoXml = [] { return TImportacaoXMLArquivo::Executar({}); };
  d.importarDiretorioXml = [] { return TImportacaoXMLDiretorio::Executar(); };
  d.importarProdutoXml = [] { return TImportacaoXMLProduto::Executar(); };
  // The text travels by non-const reference, so the wording can come back through it, separately
  // from the returned value.
  d.justificativa = [](std::string& texto) { return GerarTextoEvento(texto); };
  d.exibirXmlArvore = [](const std::string& titulo, const std::string& xml) { ExibirXMLEmArvore(titulo, xml); };
  d.imprimirArmazenado = [](const std::string& tabela, std::int64_t codigo) { TDfeZazi::ImprimirBanco(tabela, codigo); };
  // "Enviar NFSE" of a billing run sends each invoice's NFS-e, silently; the
  // answers are fetched later by the query by RPS. The run's invoice tab sends
  // one invoice with its answer recorded, and asks for one by its RPS; the
  // run's e-mails send an invoice's NFS-e with its slips.
  services::TControllerFaturamento::RegistrarEnvioNFSE([](std::int32_t cd) { NFSe::EnviarSomente(cd, true); });
  // Both lambdas hand the controller's result back to the run, unlike the send hook above, which
  // returns nothing. The query fixes its second argument to true and leaves the third to the
  // caller through enviar.
  services::TControllerFaturamento::RegistrarNotaNFSE(
      [](std::int32_t cd) { return NFSe::Enviar(cd, true, false); },
      [](std::int32_t cd, bool enviar) { return NFSe::ConsultarNFSEporRPS(cd, true, enviar); });
  services::TControllerFaturamento::RegistrarEmailNFSE(
      [](const std::string& enderecos, std::int32_t cd, std::int32_t cdsetboleto, const std::string& layout) {
        // This overload takes the addresses, the slip setting and the layout from the run; the
        // form's nfseEmailBoleto hook uses the one that takes the invoice's dataset.
        NFSe::EnviarEmailNFSEBoleto(enderecos, cd, true, cdsetboleto, layout);
      });
  // The NF-e actions of the invoices chosen in the invoice search.
  InstalarAcoesPesquisaSaida();
  // The invoice query's "Importar itens do XML" and "Validar XML".
  invoicing::TControllerConsultaSaida::Ganchos& g = invoicing::TControllerConsultaSaida::ganchos();
  g.importarItensXml = [](core::Date inicio, core::Date fim) {
    return TImportacaoXMLNFE::ImportarItensDoPeriodo(inicio, fim);
  };
  g.validarXml = [](core::Date inicio, core::Date fim) {
    TControllerFaturamentoSaidaValidarXML::Executar(inicio, fim);
    // True means that Executar came back, not that the XML was found valid.
    return true;
  };
}

void registerForms() {
  registerInvoiceOperations();
  DialogosNFe& d = dialogosNFe();
  // The form class is called directly here with a fixed true, while the invoice form's
  // exibirXmlArvore goes through a free function with only the title and the text.
  d.exibirXML = [](const std::string& titulo, const std::string& xml) {
    Tfrmdlgxmltotreeview::ExibirXMLEmArvore(titulo, xml, true);
  };
  d.textoEvento = [](std::string& texto) { return Tfrmdlgcartacorrecao::GerarCartaCorrecao(texto); };
  // motivoAlteracaoIQF() gives access to the supplier form's stored callable, so assigning to the
  // call's result sets the hook without an instance of the form.
  masterdata::view::TfrmFornecedor::motivoAlteracaoIQF() = [](std::string& motivo) {
    return Tfrmdlgcartacorrecao::getMotivoAlteracaoIQF(motivo);
  };
  d.copiar = [](const std::string& texto) {
    // fromStdString reads the text as UTF-8. With no clipboard object the hook does nothing and
    // reports nothing.
    if (auto* c = QGuiApplication::clipboard()) c->setText(QString::fromStdString(texto));
  };
  // The customer stays the caller's object and is passed on by address, so the pointer holds only
  // as long as that object lives.
  d.novoCliente = [](const masterdata::TCliente& cliente) {
    return masterdata::view::TfrmNovoPessoa::NovoCliente(&cliente);
  };
  // The request is passed by non-const reference, so what the dialog changes in it is seen by the
  // controller that opened it.
  TControllerFaturamentoSaidaInutilizacao::InstalarDialogo(
      [](TTipoInutilizarNFE& pedido) { return Tfrmdlginutilizarnfe::Inutilizar_NFE(pedido); });
  registerDistribuicaoForms();
  registerPdvForms();
}

}  // namespace orvane::einvoice::view
