/*
 * Prints NFCom documents and their events, writes them as PDF and mails them to the recipient.
 * Each print method creates a form, gives it the company's settings, links it to the component,
 * adjusts the environment of a document without protocol and then asks the component to print. The
 * component works through that link, and the form passes its settings and the component's
 * documents to its own report object just before each job. The link is a plain pointer to a local
 * form, so a small guard clears it when the method ends. Mailing writes the XML to the temporary
 * folder and attaches it, with the PDF when the settings allow.
 */
#include "einvoice/issue/zazi/nfcom_report.h"

#include "platform/dfe/checks.h"

#include <fstream>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfcom/component.h"
#include "dfe/nfcom/danfcomreport.h"
#include "einvoice/issue/controller/faturamento_nfcom.h"
#include "einvoice/issue/zazi/nfcom_nomes.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "persistence/model/instalacao.h"
#include "invoicing/invoices/orm/saida.h"
#include "masterdata/customers/model/cliente.h"
#include "persistence/sessioncontext.h"
#include "platform/os/system.h"
#include "printforms/nfcom/classe/danfcom_rl.h"

namespace orvane::einvoice::nfcom {

namespace fs = std::filesystem;
using einvoice::TDfeZazi;

namespace {

// Kind of stored XML that is preferred as the mail attachment.
constexpr int kXmlAutorizadoRelatorio = 1;

// The printed form set up as every NFCom print wants it: the software house's address,
// the company's margins and logo, the invoice type's decimals, linked to the component.
void prepararForm(TZAZiNFComDANFComClass& d, TZAZiNFCom& nfcom, int casasQuantidade, int casasValor) {
  const einvoice::TEmpresaNFE& cfg = TDfeZazi::sessao().nfe;
  d.Sistema = persistence::installationSetting(kSettingRespTecSite);
  d.MostraPreview = true;
  d.MostraStatus = true;
  d.NumCopias = 1;
  // A margin that is zero or negative counts as not configured and leaves the form's default.
  if (cfg.qtmargeminferior > 0) d.MargemInferior = cfg.qtmargeminferior;
  if (cfg.qtmargemsuperior > 0) d.MargemSuperior = cfg.qtmargemsuperior;
  if (cfg.qtmargemesquerda > 0) d.MargemEsquerda = cfg.qtmargemesquerda;
  if (cfg.qtmargemdireita > 0) d.MargemDireita = cfg.qtmargemdireita;
  d.Logo = TDfeZazi::sessao().danfe.dspathlogomarca;
  // Zero keeps the form's default decimals; the event prints pass 0 for both counts for that
  // reason.
  if (casasQuantidade > 0) d.CasasDecimais.qCom = casasQuantidade;
  if (casasValor > 0) d.CasasDecimais.vUnCom = casasValor;
  // The component keeps the address of this form, so the caller must keep the form alive until it
  // clears the link.
  nfcom.SetDANFCom(&d);
}

// A document without protocol prints without fiscal value unless it was issued
// offline; the event forms of such a document never carry fiscal value.
void semValorFiscal(TZAZiNFCom& nfcom, bool eventos = false) {
  if (nfcom.NotasFiscais.Count() == 0) return;
  TNFCom& n = nfcom.NotasFiscais[0].NFCom();
  // With normal issuing and no protocol the note is switched to the test environment; an offline
  // one is left alone unless an event is being printed. The change is made on the caller's own
  // document, and only on the first note.
  if (n.procNFCom.nProt.empty() && (eventos || n.Ide.tpEmis != TZAZiTipoEmissao::teOffLine))
    n.Ide.tpAmb = TZAZiTipoAmbiente::taHomologacao;
}

}  // namespace

// The DANFCom of our report engine behind the NFCom component's print link: it
// prints the component's documents and event batch with the settings the print
// road set on this link.
class TDANFComComponente : public TZAZiNFComDANFComClass {
 public:
  std::string ClassName() const override { return "TZAZiNFComDANFComRL"; }
  void ImprimirDANFCom(const TNFCom* n) override { preparar().ImprimirDANFCom(n); }
  void ImprimirDANFComCancelado(const TNFCom* n) override {
    // Set before preparar, which copies the flag to the report object. It stays set for later jobs
    // on this link.
    Cancelada = true;
    preparar().ImprimirDANFCom(n);
  }
  // The PDF of the list also gives every note the name of its own file.
  void ImprimirDANFComPDF(const TNFCom* n) override {
    printforms::TZAZiNFComDANFComRL& r = preparar();
    r.ImprimirDANFComPDF(n);
    FArquivoPDF = r.ArquivoPDF();
    TZAZiNFCom* c = ZAZiNFCom();
    // Only a job over the whole list, with no note given, hands out file names. For a single note
    // the path in FArquivoPDF is enough.
    if (n || !c) return;
    const std::vector<std::string>& arquivos = r.ArquivosPDF();
    // Files and notes are paired by position, which holds because preparar adds the notes in the
    // component's order. Both sizes bound the loop in case fewer files were produced.
    for (std::size_t i = 0; i < c->NotasFiscais.Count() && i < arquivos.size(); ++i)
      c->NotasFiscais[i].NomeArqPDF = arquivos[i];
  }
  void ImprimirDANFComPDF(std::ostream& saida, const TNFCom* n) override { preparar().ImprimirDANFComPDF(saida, n); }
  void ImprimirEVENTO(const TNFCom* n) override { preparar().ImprimirEVENTO(n); }
  void ImprimirEVENTOPDF(const TNFCom* n) override {
    printforms::TZAZiNFComDANFComRL& r = preparar();
    r.ImprimirEVENTOPDF(n);
    FArquivoPDF = r.ArquivoPDF();
  }

 private:
  // Refreshes the single report object before a job, so settings changed on the link since the
  // previous job take effect. The notes are passed as pointers into the component's list, so that
  // list must not change while the job runs.
  printforms::TZAZiNFComDANFComRL& preparar() {
    printforms::TZAZiNFComDANFComRL& r = rl_;
    r.Impressora = Impressora;
    r.NomeDocumento = NomeDocumento;
    r.NumCopias = NumCopias;
    r.MostraPreview = MostraPreview;
    r.MostraSetup = MostraSetup;
    r.MostraStatus = MostraStatus;
    r.PathPDF = PathPDF;
    r.UsaSeparadorPathPDF = UsaSeparadorPathPDF;
    r.Logo = Logo;
    r.Sistema = Sistema;
    r.Usuario = Usuario;
    r.Site = Site;
    r.Email = Email;
    r.MargemInferior = MargemInferior;
    r.MargemSuperior = MargemSuperior;
    r.MargemEsquerda = MargemEsquerda;
    r.MargemDireita = MargemDireita;
    r.ExpandeLogoMarca = ExpandeLogoMarca;
    r.CasasDecimais = CasasDecimais;
    r.Cancelada = Cancelada;
    r.PrintDialog = MostraSetup;
    // The report object is reused, so notes and event of the previous job are dropped first;
    // otherwise they would print again. Without a linked component both stay empty.
    r.Notas.clear();
    r.EventoNFCom = nullptr;
    if (TZAZiNFCom* c = ZAZiNFCom()) {
      for (std::size_t i = 0; i < c->NotasFiscais.Count(); ++i) r.Notas.push_back(&c->NotasFiscais[i].NFCom());
      r.EventoNFCom = &c->EventoNFCom;
      r.QuebradeLinha = c->Configuracoes.WebServices.QuebradeLinha;
      // The separator option: the PDF folder takes the sub-folders of the NFCom file
      // settings for the first note (literal and model "NFCom", issuer, date).
      if (UsaSeparadorPathPDF && c->NotasFiscais.Count() > 0) {
        const TNFCom& n = c->NotasFiscais[0].NFCom();
        const auto& a = c->Configuracoes.Arquivos;
        // The issue date takes part in the path only when the file settings ask for it; otherwise
        // an empty date is passed.
        r.PathPDF = a.GetPath(PathPDF, "NFCom", n.Emit.CNPJ, n.Emit.IE,
                              a.EmissaoPathNFCom ? n.Ide.dhEmi : core::DateTime(), "NFCom")
                        .string();
        // The sub-folders are already in the path, so the report must not add them again. Only the
        // report's copy is changed: the link keeps its base folder and option, and the next job
        // starts from them.
        r.UsaSeparadorPathPDF = false;
      }
    }
    return r;
  }
  printforms::TZAZiNFComDANFComRL rl_;
};

std::unique_ptr<TZAZiNFComDANFComClass> NovoDANFCom() { return std::make_unique<TDANFComComponente>(); }

bool TNFCOMReport::NFCOMImprimir(int nucasadecimal, int nucasadecimalvlunitario, TZAZiNFCom& nfcom,
                                 bool bonfecancelada, const std::string&, bool boshowdialog, bool bomostrarpreview) {
  std::unique_ptr<TZAZiNFComDANFComClass> d = NovoDANFCom();
  if (d) {
    prepararForm(*d, nfcom, nucasadecimal, nucasadecimalvlunitario);
    // These come after prepararForm because it turns the preview on by default.
    d->MostraPreview = bomostrarpreview;
    d->MostraSetup = boshowdialog;
    d->Cancelada = bonfecancelada;
    // Without a configured NFCom folder, PDF files go to the user's temporary folder.
    d->PathPDF = nfcom.Configuracoes.Arquivos.PathNFCom.empty() ? platform::os::userTempDir().string()
                                                                : nfcom.Configuracoes.Arquivos.PathNFCom.string();
  }
  semValorFiscal(nfcom);
  // Declared after the form, so it is destroyed before it: the link is cleared while the form
  // still exists, also when printing throws.
  struct Desligar {
    TZAZiNFCom& c;
    ~Desligar() { c.SetDANFCom(nullptr); }
  } desligar{nfcom};
  // Only the first note is printed. An empty list prints nothing and the result is still true.
  if (nfcom.NotasFiscais.Count() > 0) nfcom.NotasFiscais[0].Imprimir();
  return true;
}

std::string TNFCOMReport::NFCOMGerarPDF(int nucasadecimal, int nucasadecimalvlunitario, TZAZiNFCom& nfcom,
                                        const fs::path& path) {
  fs::path pasta = path;
  if (pasta.empty()) {
    auto escolhida = persistence::session().interaction().chooseFolder("Selecione a pasta do PDF");
    // A cancelled folder choice gives an empty path, before any form is created.
    if (!escolhida) return {};
    pasta = *escolhida;
  }
  std::unique_ptr<TZAZiNFComDANFComClass> d = NovoDANFCom();
  if (d) {
    prepararForm(*d, nfcom, nucasadecimal, nucasadecimalvlunitario);
    d->PathPDF = pasta.string();
  }
  semValorFiscal(nfcom);
  struct Desligar {
    TZAZiNFCom& c;
    ~Desligar() { c.SetDANFCom(nullptr); }
  } desligar{nfcom};
  if (nfcom.NotasFiscais.Count() == 0) return {};
  nfcom.NotasFiscais[0].ImprimirPDF();
  // The path is read through the link, and the result is ready before the guard clears that link
  // on the way out.
  return nfcom.DANFComOuErro().ArquivoPDF();
}

bool TNFCOMReport::NFcomImprimirCartaCorrecao(TZAZiNFCom& nfcom, bool boshowdialog, bool bomostrarpreview) {
  std::unique_ptr<TZAZiNFComDANFComClass> d = NovoDANFCom();
  if (d) {
    prepararForm(*d, nfcom, 0, 0);
    d->MostraPreview = bomostrarpreview;
    d->MostraSetup = boshowdialog;
  }
  // Events of a document without protocol are marked even when it was issued offline, hence the
  // true.
  semValorFiscal(nfcom, true);
  struct Desligar {
    TZAZiNFCom& c;
    ~Desligar() { c.SetDANFCom(nullptr); }
  } desligar{nfcom};
  nfcom.ImprimirEvento();
  return true;
}

std::string TNFCOMReport::gerarPDFCartaCorrecao(TZAZiNFCom& nfcom, const fs::path& adiretorio, bool boshowdialog,
                                                bool bomostrarpreview) {
  std::unique_ptr<TZAZiNFComDANFComClass> d = NovoDANFCom();
  if (d) {
    prepararForm(*d, nfcom, 0, 0);
    d->MostraPreview = bomostrarpreview;
    d->MostraSetup = boshowdialog;
    // With no note loaded, the portrait layout is chosen explicitly.
    if (nfcom.NotasFiscais.Count() == 0) d->SetTipoDANFCom(::orvane::dfe::TZAZiTipoImpressao::tiRetrato);
  }
  semValorFiscal(nfcom, true);
  fs::path pasta = adiretorio;
  if (pasta.empty()) {
    auto escolhida = persistence::session().interaction().chooseFolder("Selecione a pasta do PDF");
    if (!escolhida) return {};
    pasta = *escolhida;
  }
  // The folder can be set after linking because the form copies its settings to the report only
  // when the job starts.
  if (d) d->PathPDF = pasta.string();
  struct Desligar {
    TZAZiNFCom& c;
    ~Desligar() { c.SetDANFCom(nullptr); }
  } desligar{nfcom};
  nfcom.ImprimirEventoPDF();
  return nfcom.DANFComOuErro().ArquivoPDF();
}

// Picks the addresses for the automatic mail and leaves the sending to EnviarEmailNFcom. An
// invoice with neither customer nor supplier is skipped silently.
void TNFCOMReport::NFcomEnviarDestinatario(invoicing::TSaida& saida, TZAZiNFCom& nfcom) {
  if (saida.cdcliente == 0 && saida.cdfornecedor == 0) return;
  bool semPdf = false;
  std::string principal;
  std::vector<std::string> lista;
  masterdata::TModelCliente::get_email_cliente(saida.cdcliente, semPdf, principal, lista);
  principal = core::trimBlanks(principal);
  if (principal.empty() && lista.empty())
    throw core::ValidationError(
        "Destinatário não possui e-mail para envio automático.\rAdicione um e-mail para envio da Nota Fiscal "
        "Eletrônica.");
  // The copy address of the invoice type joins only after the check above, so it cannot stand in
  // for a missing recipient address.
  if (!core::trimBlanks(saida.tpsaida.emailcopia).empty()) lista.push_back(core::trimBlanks(saida.tpsaida.emailcopia));
  if (principal.empty()) {
    // The check above guarantees an entry here. With no main address and a list of A and B plus
    // copy C, A becomes the main one, and B and C go in copy.
    principal = lista.front();
    lista.erase(lista.begin());
  }
  EnviarEmailNFcom(saida, nfcom, semPdf, principal, lista);
}

bool TNFCOMReport::EnviarEmailNFcom(invoicing::TSaida& saida, TZAZiNFCom& nfcom, bool bonenviarpdf,
                                    const std::string& email1, const std::vector<std::string>& lstemail) {
  const masterdata::TEmpresaEmail& cfg = TDfeZazi::sessao().email;
  std::string texto = einvoice::TModelSaidaXML::dsxml(saida.cdsaida, kXmlAutorizadoRelatorio);
  // When no XML is stored, the text of the document loaded in the component is used.
  if (texto.empty() && nfcom.NotasFiscais.Count() > 0) texto = nfcom.NotasFiscais[0].XMLOriginal();
  // The key names a file: only its letters and digits, so a stored text never reaches
  // outside the temporary folder.
  const std::string chave = platform::dfe::lettersAndDigits(saida.nuchavenfe);
  // An invoice without a key names the file by its number instead.
  const fs::path xml = platform::os::userTempDir() / ((chave.empty() ? std::to_string(saida.nusaida) : chave) + ".xml");
  {
    // The file is opened in binary mode so its bytes stay exactly as stored, and a leftover of the
    // same name is replaced. The block closes the stream before the file is attached.
    std::ofstream out(xml, std::ios::binary | std::ios::trunc);
    out << texto;
    if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + xml.string() + ".");
  }
  std::vector<std::string> anexos{xml.string()};
  // The flag has a negative sense: true means the recipient wants no PDF. It is attached only when
  // the company setting is "S" and the flag is false; if no path comes back, the mail goes with
  // the XML alone.
  if (cfg.bopdf == "S" && !bonenviarpdf) {
    const std::string pdf = TControllerFaturamentoNFCOM::CaminhaoArquivoPDF(saida, nfcom, false);
    if (!pdf.empty()) anexos.push_back(pdf);
  }
  std::string cc;
  // The separator goes only between addresses: A and B give "A;B", and an empty list gives an
  // empty text.
  for (const std::string& e : lstemail) cc += (cc.empty() ? "" : ";") + e;
  einvoice::TEmailDFe::EnviarEmpresa(cfg, email1, cc, cfg.dsassunto, cfg.dsmsg, anexos, true, "saida",
                                     std::to_string(saida.cdsaida));
  return true;
}

}  // namespace orvane::einvoice::nfcom
