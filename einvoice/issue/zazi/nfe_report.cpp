/*
 * Prints the DANFE or an event form of the document loaded in an NF-e component, or writes either
 * to a PDF. The document paths take the component's first document, pick a report template by its
 * model, set up a print form and lend that form to the component for a single run. Margins, logo
 * and template paths come from the session's TDfeZazi settings. The event functions share one
 * helper, which sets up the form and then runs the print or PDF step passed to it. Templates are
 * checked before a form is built, so a missing one stops the run with a ValidationError.
 */
#include "einvoice/issue/zazi/nfe_report.h"

#include <fstream>

#include "core/errors.h"
#include "core/folder_choice.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/os/system.h"
#include "printforms/nfe/classe/danfe_fr.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
namespace fs = std::filesystem;

namespace {

// The error_code overload keeps is_regular_file from throwing: a path that cannot be read counts
// as absent, as does a folder of that name.
bool arquivoExiste(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

void exigirModelo(const fs::path& p) {
  if (!arquivoExiste(p))
    throw core::ValidationError("Arquivo " + p.string() +
                                " não está disponível no diretório do executável.\rRestaure o arquivo para realizar "
                                "a impressão.");
}

fs::path modeloEvento(bool nfce) {
  return platform::os::executableDir() / (nfce ? "EventosNFCe.fr3" : "eventos.fr3");
}

// What both print components share: margins, system text, decimals, taxes per item.
template <class R>
void prepararRelatorio(R& r, int casasQuantidade, int casasValor) {
  const TDfeZazi& d = TDfeZazi::sessao();
  r.MargemSuperior = d.nfe.qtmargemsuperior;
  r.MargemInferior = d.nfe.qtmargeminferior;
  r.MargemEsquerda = d.nfe.qtmargemesquerda;
  r.MargemDireita = d.nfe.qtmargemdireita;
  r.Sistema = persistence::installationSetting(kSettingRespTecSite);
  r.NumCopias = 1;
  r.ImprimeTotalLiquido = false;
  r.ExibeInforAdicProduto = nfe::TZAZiDFeDANFeReport::TinfAdcProd::infDescricao;
  r.QuebraLinhaEmDetalhamentos = true;
  r.ExibeTotalTributosItem = d.nfe.boexibirtottribitem == "S";
  // Zero or less leaves the form's own number of decimals in place; the event form relies on this
  // by passing 0 for both.
  if (casasQuantidade > 0) r.CasasDecimais.qCom = casasQuantidade;
  if (casasValor > 0) r.CasasDecimais.vUnCom = casasValor;
}

// A document without protocol prints as homologation unless it was issued offline.
void semValorFiscal(nfe::TNFe& n) {
  // Works on the component's own document, not a copy, so the changed environment stays after
  // printing. With an empty nProt, a normal emission turns to taHomologacao while a teOffLine one
  // keeps its tpAmb.
  if (n.procNFe.nProt.empty() && n.Ide.tpEmis != dfe::TZAZiTipoEmissao::teOffLine)
    n.Ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao;
}

bool ehNFCe(const nfe::TNFe& n) { return n.Ide.modelo == 65; }

// The component holds the print form only while it prints: a failing report
// engine leaves no pointer to the form behind.
struct SoltarDanfe {
  nfe::TZAZiNFe& c;
  ~SoltarDanfe() { c.SetDANFE(nullptr); }
};

}  // namespace

// Picks the template in order of precedence. Model "65" has the configured path or the shipped
// file; any other value has the configured path, then report 508 from the database, then the
// shipped file. Only the path is returned, so callers check that it exists.
fs::path ModeloDANFE(const std::string& modelo) {
  const TEmpresaDanfe& d = TDfeZazi::sessao().danfe;
  if (modelo == "65")
    return d.dspathdanfenfce.empty() ? platform::os::executableDir() / "DANFeNFCe.fr3" : fs::path(d.dspathdanfenfce);
  if (!d.dspathdanfe.empty()) return d.dspathdanfe;
  // The installation's own DANFE kept in the database (report 508) takes the shipped
  // one's place; it is a template of the report engine, written only to the user's
  // temporary folder.
  const std::string script = persistence::ScriptRelatorio(508);
  // A script of nothing but blanks counts as none and falls through to the shipped template.
  if (!core::trimBlanks(script).empty()) {
    const fs::path arquivo = platform::os::userTempDir() / "DANFe.fr3";
    // The stream is a temporary, closed at the end of this statement, so the text is flushed
    // before the path is handed out. Each call overwrites the previous copy.
    std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << script;
    return arquivo;
  }
  return platform::os::executableDir() / "Danfe.fr3";
}

bool ImprimirDocumentoNFe(int casasQuantidade, int casasValor, nfe::TZAZiNFe& componente, bool preview, bool dialogo,
                          const std::string& origem, bool cancelado) {
  if (componente.NotasFiscais.Count() == 0) throw core::ValidationError("Nenhuma nota fiscal carregada.");
  nfe::TNFe& n = componente.NotasFiscais.Items(0).NFe();
  const bool nfce = ehNFCe(n);
  const fs::path modelo = ModeloDANFE(nfce ? "65" : "55");
  exigirModelo(modelo);
  // For these three origins the logo stays empty, so the configured logo is not put on a document
  // that came in from elsewhere.
  const bool recebido = origem == "entrada" || origem == "distribuicaodfe" || origem == "entradaxml";
  const std::string logo = recebido ? std::string() : TDfeZazi::sessao().danfe.dspathlogomarca;
  semValorFiscal(n);
  // Generic because the NFC-e and NF-e forms are separate classes set up through the same members.
  // The form is owned by the caller's branch and outlives the call.
  auto imprimir = [&](auto& r) {
    prepararRelatorio(r, casasQuantidade, casasValor);
    r.FastFile() = modelo.string();
    r.FastFileEvento() = modeloEvento(nfce).string();
    r.Logo = logo;
    r.MostraPreview = preview;
    r.MostraSetup = dialogo;
    r.Cancelada = cancelado;
    r.PathPDF = componente.Configuracoes.Arquivos.PathNFe.empty() ? platform::os::userTempDir().string()
                                                                   : componente.Configuracoes.Arquivos.PathNFe.string();
    componente.SetDANFE(&r);
    // Declared after the form is lent, so the pointer is cleared on leaving the lambda, by return
    // or by exception, while the form still exists.
    SoltarDanfe soltar{componente};
    r.ImprimirDANFE(&n);
  };
  if (nfce) {
    printforms::TZAZiNFeDANFCEFR r;
    imprimir(r);
  } else {
    printforms::TZAZiNFeDANFEFR r;
    r.ExibeResumoCanhoto = true;
    r.SetTipoDANFE(n.Ide.tpImp);
    imprimir(r);
  }
  return true;
}

// Returns the full path of the PDF, or an empty string when the user cancels the folder choice.
// The choice comes before any change to the document, so cancelling leaves it untouched.
std::string GerarPDFDocumentoNFe(int casasQuantidade, int casasValor, nfe::TZAZiNFe& componente,
                                 const std::string& status, const fs::path& pastaDada) {
  if (componente.NotasFiscais.Count() == 0) throw core::ValidationError("Nenhuma nota fiscal carregada.");
  fs::path pasta = pastaDada;
  if (pasta.empty()) {
    // The choice starts at the folder the printed documents' PDFs go to.
    auto escolhida = core::chooseFolderFrom(persistence::session().interaction(), "Selecione o diretório",
                                            componente.Configuracoes.Arquivos.PathNFe);
    if (!escolhida) return {};
    pasta = *escolhida;
  }
  nfe::TNFe& n = componente.NotasFiscais.Items(0).NFe();
  const bool nfce = ehNFCe(n);
  const fs::path modelo = ModeloDANFE(nfce ? "65" : "55");
  exigirModelo(modelo);
  semValorFiscal(n);
  // The file is named after the access key as the component reads it (its
  // letters and digits): the document's Id is outside text, and a separator or
  // ".." in it would put the PDF outside the folder.
  const std::string chave = componente.NotasFiscais.Items(0).NumID();
  if (chave.empty()) throw core::ValidationError("A nota fiscal não tem chave de acesso; o PDF não foi gerado.");
  // A model 65 document with key K gives K-nfce.pdf in the folder, and any other model gives
  // K-nfe.pdf.
  const fs::path arquivo = pasta / (chave + (nfce ? "-nfce.pdf" : "-nfe.pdf"));
  auto gerar = [&](auto& r) {
    prepararRelatorio(r, casasQuantidade, casasValor);
    r.FastFile() = modelo.string();
    r.Logo = TDfeZazi::sessao().danfe.dspathlogomarca;
    r.PathPDF = pasta.string();
    r.NomeDocumento = arquivo.string();
    // Here cancellation is derived from the status code "02", whereas ImprimirDocumentoNFe is told
    // by its caller.
    r.Cancelada = status == "02";
    componente.SetDANFE(&r);
    SoltarDanfe soltar{componente};
    r.ImprimirDANFEPDF(&n);
  };
  if (nfce) {
    printforms::TZAZiNFeDANFCEFR r;
    gerar(r);
  } else {
    printforms::TZAZiNFeDANFEFR r;
    r.ExibeResumoCanhoto = true;
    r.SetTipoDANFE(n.Ide.tpImp);
    gerar(r);
  }
  return arquivo.string();
}

namespace {

// The event form on the NF-e print component: the document's print type (1
// without a document), homologation without protocol.
template <class F>
std::string comEvento(nfe::TZAZiNFe& componente, F&& fazer) {
  const fs::path modelo = modeloEvento(false);
  if (!arquivoExiste(modelo))
    throw core::ValidationError(
        "Arquivo eventos.fr3 não está disponível no diretório do executável.\rRestaure o arquivo para realizar a "
        "impressão.");
  printforms::TZAZiNFeDANFEFR r;
  prepararRelatorio(r, 0, 0);
  r.FastFileEvento() = modelo.string();
  r.ExibeResumoCanhoto = true;
  // An event can be printed without its document loaded; portrait is then the print type.
  if (componente.NotasFiscais.Count() > 0) {
    nfe::TNFe& n = componente.NotasFiscais.Items(0).NFe();
    r.SetTipoDANFE(n.Ide.tpImp);
    semValorFiscal(n);
  } else {
    r.SetTipoDANFE(dfe::TZAZiTipoImpressao::tiRetrato);
  }
  componente.SetDANFE(&r);
  SoltarDanfe soltar{componente};
  return fazer(r);
}

}  // namespace

// The flags come as dialogo, then preview, the reverse of ImprimirDocumentoNFe; both are bool, so
// a swapped call still compiles.
void ImprimirEventoNFe(nfe::TZAZiNFe& componente, bool dialogo, bool preview) {
  comEvento(componente, [&](printforms::TZAZiNFeDANFEFR& r) {
    r.MostraPreview = preview;
    r.MostraSetup = dialogo;
    componente.ImprimirEvento();
    // Printing has no path to report; the empty string only satisfies the helper's return type.
    return std::string();
  });
}

std::string GerarPDFEventoNFe(nfe::TZAZiNFe& componente, const fs::path& pastaDada) {
  fs::path pasta = pastaDada;
  if (pasta.empty()) {
    auto escolhida = persistence::session().interaction().chooseFolder("Selecione o diretório");
    // A cancelled choice returns an empty string before any form is created.
    if (!escolhida) return {};
    pasta = *escolhida;
  }
  return comEvento(componente, [&](printforms::TZAZiNFeDANFEFR& r) {
    r.PathPDF = pasta.string();
    componente.ImprimirEventoPDF();
    // Read after the PDF step and inside the callback, because the form is gone once comEvento
    // returns.
    return r.ArquivoPDF();
  });
}

}  // namespace orvane::einvoice
