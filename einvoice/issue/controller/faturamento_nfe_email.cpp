// Handing an issued NF-e to someone: its XML written to a folder, the
// document shown, and e-mailed with its DANFE PDF to the recipient, the
// carrier or a typed address through the company's e-mail settings.
#include <fstream>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "invoicing/invoices/model/saida.h"
#include "masterdata/carriers/model/transportadora.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/checks.h"
#include "platform/os/system.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
namespace fs = std::filesystem;
using persistence::session;

namespace {

// These values go to TModelSaidaXML::dsxml as its second argument and select which stored XML of
// the invoice comes back. ExibirXML passes a literal 3 there.
constexpr int kXmlAutorizadoEmail = 1;
constexpr int kXmlCancelamentoEmail = 2;

// Binary mode keeps the bytes as given, so no platform turns line ends into something else and
// alters a signed XML. An existing file of the same name is replaced. The check after the write
// also catches a file that could not be opened, since the stream stays in its failed state.
void gravarTexto(const fs::path& arquivo, const std::string& texto) {
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << texto;
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
}

// The file name of an invoice's XML: its key, or its number when it has none.
std::string nomeXml(const invoicing::TSaida& s, const std::string& sufixo) {
  // The letters of an alphanumeric CNPJ inside the key stay in the name.
  const std::string chave = platform::dfe::chaveDoTexto(s.nuchavenfe);
  // An invoice numbered 1234 with no key and the suffix "_cancelada" gives "1234_cancelada.xml".
  return (chave.empty() ? std::to_string(s.nusaida) : chave) + sufixo + ".xml";
}

}  // namespace

// Throws when the invoice is not found, so code after this call can use fsaida without another
// check.
void TControllerFaturamentoNFE::carregar(std::int32_t acdsaida) {
  if (!fsaida->LerDados(acdsaida))
    throw core::ValidationError("Nota fiscal " + std::to_string(acdsaida) + " não encontrada.");
}

// ---------------------------------------------------------------- export

void TControllerFaturamentoNFE::ExportarXML(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  const invoicing::TSaida& s = *w.fsaida;
  const std::string xml = TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoEmail);
  // Tested before the folder is asked for, so nobody picks a folder with nothing to write into it.
  if (xml.empty()) throw core::ValidationError("Não há nota fiscal para ser exportada.");
  core::Interaction& pessoa = session().interaction();
  auto pasta = pessoa.chooseFolder("Selecione o diretório");
  // Closing the dialog without a folder ends the export quietly: no file, no message, no error.
  if (!pasta) return;
  gravarTexto(*pasta / nomeXml(s, ""), xml);
  pessoa.inform("Exportação concluída!");
}

void TControllerFaturamentoNFE::ExportarXMLCancel(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  const invoicing::TSaida& s = *w.fsaida;
  core::Interaction& pessoa = session().interaction();
  const std::string xml = TModelSaidaXML::dsxml(s.cdsaida, kXmlCancelamentoEmail);
  // Here a missing XML is only reported and the caller carries on, whereas ExportarXML throws.
  if (xml.empty()) {
    pessoa.inform("Não há nota fiscal cancelada para ser exportada.");
    return;
  }
  auto pasta = pessoa.chooseFolder("Selecione o diretório");
  if (!pasta) return;
  // The suffix keeps this file apart from the one ExportarXML writes. Both names come from the
  // same key, and gravarTexto would replace the first with the second in a shared folder.
  gravarTexto(*pasta / nomeXml(s, "_cancelada"), xml);
  pessoa.inform("Exportação concluída!");
}

bool TControllerFaturamentoNFE::Exportarxml(const fs::path& path, const std::vector<std::int64_t>& lista) {
  return invoicing::TControllerSaidaServicos::Exportarxml(path, lista);
}

std::string TControllerFaturamentoNFE::ExibirXML(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  // A document stored (sent, or offline) is shown as it is; otherwise it is made as
  // the invoice stands, writing nothing.
  if (w.fsaida->nustdocumento == "99" || w.fsaida->nustdocumento == "96") {
    // An empty copy does not end the method: it falls through and the document is built below.
    const std::string copia = TModelSaidaXML::dsxml(w.fsaida->cdsaida, 3);
    if (!copia.empty()) return copia;
  }
  w.preparar(false, true);
  if (w.fZAZiNFe->NotasFiscais.Count() == 0) return {};
  nfe::NotaFiscal& nota = w.fZAZiNFe->NotasFiscais.Items(0);
  return nota.XMLOriginal().empty() ? nota.XMLAssinado() : nota.XMLOriginal();
}

// ---------------------------------------------------------------- e-mail

std::string TControllerFaturamentoNFE::CaminhaoArquivoPDF(invoicing::TSaida& asaida, nfe::TZAZiNFe& anfe,
                                                          bool boquebra) {
  // An empty path means "no PDF to attach". That is the answer unless bopdf is "S", and also when
  // VerificarEnviarPDFDestinatario returns true.
  if (TDfeZazi::sessao().email.bopdf != "S" || asaida.VerificarEnviarPDFDestinatario()) return {};
  const std::string arquivo =
      GerarPDFDocumentoNFe(asaida.tpsaida.nucasadecimalquantidade, asaida.tpsaida.nucasadecimalvlunitario, anfe,
                           asaida.nustdocumento, platform::os::userTempDir());
  if (arquivo.empty()) return {};
  // The trailing "\r" is for emailNFE, which joins paths in one string. enviarEmailDocumento keeps
  // them in a vector and asks for the bare path.
  return boquebra ? arquivo + "\r" : arquivo;
}

// Expects fsaida loaded and fZAZiNFe filled by CarregarXML, because the PDF is made from the
// latter. It returns true whenever it reaches the end; a failed file write leaves by exception
// instead.
bool TControllerFaturamentoNFE::enviarEmailDocumento(bool semPdf, const std::vector<std::string>& extras,
                                                     const std::string& principal) {
  invoicing::TSaida& s = *fsaida;
  const masterdata::TEmpresaEmail& cfg = TDfeZazi::sessao().email;
  std::string texto = TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoEmail);
  // Falls back on the document held in the component when no XML is stored. EnviarEmail has
  // already refused that case, so this serves emailDestinatario.
  if (texto.empty() && fZAZiNFe->NotasFiscais.Count() > 0) texto = fZAZiNFe->NotasFiscais.Items(0).XMLOriginal();
  const fs::path xml = platform::os::userTempDir() / nomeXml(s, "");
  gravarTexto(xml, texto);
  std::vector<std::string> anexos{xml.string()};
  // semPdf is the choice made for this recipient and bopdf the company's; either one can leave the
  // PDF out.
  if (cfg.bopdf == "S" && !semPdf) {
    const std::string pdf = CaminhaoArquivoPDF(s, *fZAZiNFe, false);
    if (!pdf.empty()) anexos.push_back(pdf);
  }
  std::string cc;
  // The separator goes in only once cc has content, so a, b and c become "a;b;c" with no stray
  // semicolon at either end.
  for (const std::string& e : extras) cc += (cc.empty() ? "" : ";") + e;
  TEmailDFe::EnviarEmpresa(cfg, principal, cc, cfg.dsassunto, cfg.dsmsg, anexos, true, "saida",
                           std::to_string(s.cdsaida));
  return true;
}

void TControllerFaturamentoNFE::EnviarEmail(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  CarregarXML(s, *w.fZAZiNFe);
  // Any other value returns without a message, before the address is asked for.
  if (s.nudocfiscalicms != "55") return;
  if (TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoEmail).empty())
    throw core::ValidationError("NF-e inexistente.\rNão é possível enviar e-mail.");
  auto email = session().interaction().askText("Enviar e-mail", "Digite o e-mail para envio da NF-e", false);
  // Cancelling the prompt and typing only blanks both end in the same error.
  if (!email || core::trimBlanks(*email).empty()) throw core::ValidationError("E-mail não informado.");
  w.enviarEmailDocumento(TDfeZazi::sessao().email.bopdf != "S", {}, core::trimBlanks(*email));
}

void TControllerFaturamentoNFE::EnviarEmailNFE(std::int32_t acdsaida, const platform::db::Dataset& qry) {
  emailNFE(acdsaida, qry, false);
}

void TControllerFaturamentoNFE::EnviarEmailNFEBoleto(std::int32_t acdsaida, const platform::db::Dataset& qry) {
  emailNFE(acdsaida, qry, true);
}

// Sends nothing itself: it fills a request with addresses, title, subject and attachments and
// hands it to Formatar_Email. The title and subject texts come from the invoice's tpsaida and are
// worked out with qry.
void TControllerFaturamentoNFE::emailNFE(std::int32_t acdsaida, const platform::db::Dataset& qry, bool boletos) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  s.tpsaida.verificarConfiguracaoEmail();
  const std::string texto = TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoEmail);
  // The order matters: CarregarXML must have run before the notes are counted, and it is skipped
  // when no XML is stored.
  if (texto.empty() || !CarregarXML(s, *w.fZAZiNFe) || w.fZAZiNFe->NotasFiscais.Count() == 0)
    throw core::ValidationError("Nota Fiscal eletrônica inexistente.\rNão é possível enviar e-mail.");
  messaging::TPFormatarEmail pedido;
  pedido.inicializarNota();
  invoicing::TModelSaida::set_lista_cco(s, pedido.email, pedido.listaemail);
  pedido.dstitulo = messaging::TModelEventoEmail::TratarTitulo(s.tpsaida.dstituloemail, qry);
  pedido.dsassunto = messaging::TModelEventoEmail::TratarAssunto(s.tpsaida.dsassuntoemail, qry);
  const fs::path xml = platform::os::userTempDir() / nomeXml(s, "");
  gravarTexto(xml, texto);
  // The list ends with "\r" with or without a PDF: "a.xml\rb.pdf\r" or "a.xml\r". The boleto paths
  // can therefore be appended directly.
  pedido.listfile = xml.string() + "\r" + CaminhaoArquivoPDF(s, *w.fZAZiNFe, true);
  if (boletos) {
    finance::TduplicataList duplicatas;
    duplicatas.LerSql("select * from duplicata where cdempresa=:e and cdsaida=:s order by cdduplicata",
                      {{"e", persistence::session().cdempresa()}, {"s", s.cdsaida}});
    const std::string pdfs = finance::TBoletoDuplicatas::GerarListaPDFBoleto(duplicatas, 0, "dsboleto");
    // The list above ends with a line break.
    pedido.listfile += pdfs;
    // Set only when boletos go along; otherwise tpenvio keeps what the request already had.
    pedido.tpenvio = core::formatInt(persistence::TGetSQL::getInt(
        "select tpenvio from empresaemail where cdempresa=:e", {{"e", persistence::session().cdempresa()}}));
  }
  messaging::Formatar_Email(pedido);
}

void TControllerFaturamentoNFE::EnviarEmailDestinatario(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  w.emailDestinatario();
}

// Works on the invoice already loaded, so carregar must come first. The recipient is served before
// the carrier, and the carrier only if the recipient's message went through.
void TControllerFaturamentoNFE::emailDestinatario() {
  invoicing::TSaida& s = *fsaida;
  if (!CarregarXML(s, *fZAZiNFe) || fZAZiNFe->NotasFiscais.Count() == 0)
    throw core::ValidationError("Nota Fiscal eletrônica inexistente.\rNão é possível enviar e-mail.");
  bool enviado = false;
  // With neither a customer nor a supplier, enviado stays false and the method ends without
  // sending or raising an error.
  if (s.cdcliente != 0 || s.cdfornecedor != 0) {
    bool semPdf = false;
    std::string principal;
    std::vector<std::string> extras;
    // Merges the customer's and supplier's addresses into one message. The first non-empty main
    // address wins and a later one becomes a copy: customer a and supplier b give principal a,
    // extras b. If either asks for no PDF, the shared message has none.
    auto juntar = [&](bool sp, const std::string& p, const std::vector<std::string>& l) {
      semPdf = semPdf || sp;
      if (principal.empty()) principal = p;
      else if (!p.empty()) extras.push_back(p);
      extras.insert(extras.end(), l.begin(), l.end());
    };
    if (s.cdcliente != 0) {
      bool sp = false;
      std::string p;
      std::vector<std::string> l;
      masterdata::TModelCliente::get_email_cliente(s.cdcliente, sp, p, l);
      juntar(sp, core::trimBlanks(p), l);
    }
    if (s.cdfornecedor != 0) {
      bool sp = false;
      std::string p;
      std::vector<std::string> l;
      masterdata::TModelFornecedor::get_email_fornecedor(s.cdfornecedor, sp, p, l);
      juntar(sp, core::trimBlanks(p), l);
    }
    // Checked before emailcopia is added, so the copy address alone never counts as having a
    // recipient.
    if (principal.empty() && extras.empty())
      throw core::ValidationError(
          "Destinatário não possui e-mail para envio automático.\rAdicione um e-mail para envio da Nota Fiscal "
          "Eletrônica.");
    if (!core::trimBlanks(s.tpsaida.emailcopia).empty()) extras.push_back(core::trimBlanks(s.tpsaida.emailcopia));
    // The check above guarantees an entry in extras here, so front() is valid. With no main
    // address and extras a, b, the message goes to a with b in copy.
    if (principal.empty()) {
      principal = extras.front();
      extras.erase(extras.begin());
    }
    enviado = enviarEmailDocumento(semPdf, extras, principal);
  }
  if (enviado && s.cdtransportadora != 0) {
    bool semPdf = false;
    std::string principal;
    std::vector<std::string> extras;
    masterdata::TModelTransportadora::ObterEmail(s.cdtransportadora, semPdf, principal, extras);
    principal = core::trimBlanks(principal);
    // A carrier with no address at all is passed over silently, unlike the recipient. Its message
    // follows its own semPdf and does not include emailcopia.
    if (principal.empty() && !extras.empty()) {
      principal = extras.front();
      extras.erase(extras.begin());
    }
    if (!principal.empty()) enviarEmailDocumento(semPdf, extras, principal);
  }
}

}  // namespace orvane::einvoice
