#include "transport/mdfe/controller/imprimir_damdfe.h"

#include <vector>

#include "core/text.h"
#include "dfe/mdfe/component.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa_detalhe.h"
#include "persistence/model/instalacao.h"
#include "persistence/sessioncontext.h"
#include "platform/os/system.h"
#include "printforms/mdfe/classe/damdfe_fr.h"
#include "transport/mdfe/orm/mdfe.h"

namespace orvane::transport {

namespace {

core::Interaction& pessoaDamdfe() { return persistence::session().interaction(); }

// The print component linked to the MDF-e component for one operation.
struct DAMDFELigado {
  printforms::TZAZiMDFeDAMDFEFR damdfe;
  dfe::mdfe::TZAZiMDFe& comp;
  explicit DAMDFELigado(dfe::mdfe::TZAZiMDFe& c) : comp(c) {
    damdfe.FastFile = printforms::ModeloDAMDFE().string();
    damdfe.FastFileEvento = printforms::ModeloDAMDFEEventos().string();
    damdfe.NumCopias = 1;
    damdfe.EspessuraBorda = 1;
    damdfe.MostraStatus = true;
    // The company's own MDF-e margins (0 keeps the form's), the software house named on the form.
    const einvoice::TDfeZazi& cfg = einvoice::TDfeZazi::sessao();
    damdfe.MargemInferior = cfg.mdfe.qtmargeminferior;
    damdfe.MargemSuperior = cfg.mdfe.qtmargemsuperior;
    damdfe.MargemEsquerda = cfg.mdfe.qtmargemesquerda;
    damdfe.MargemDireita = cfg.mdfe.qtmargemdireita;
    damdfe.Sistema = persistence::installationSetting(einvoice::kSettingRespTecSite);
    damdfe.SetZAZiMDFe(&comp);
  }
  ~DAMDFELigado() { damdfe.SetZAZiMDFe(nullptr); }
};

// A manifest without protocol has no fiscal value: it prints as homologation.
void marcarSemProtocolo(dfe::mdfe::TZAZiMDFe& comp) {
  for (std::size_t i = 0; i < comp.Manifestos.Count(); ++i) {
    dfe::mdfe::TMDFe& m = comp.Manifestos.Items(i).MDFe();
    if (core::trimBlanks(m.procMDFe.nProt).empty()) m.Ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao;
  }
}

std::vector<std::string> enderecosDe(const std::string& texto) {
  std::vector<std::string> r;
  std::string atual;
  auto fechar = [&] {
    const std::string e = core::trimBlanks(atual);
    if (!e.empty()) r.push_back(e);
    atual.clear();
  };
  for (char c : texto) {
    if (c == '\n' || c == '\r' || c == ';') fechar();
    else atual += c;
  }
  fechar();
  return r;
}

std::vector<std::string> linhasDe(const std::string& texto) {
  std::vector<std::string> linhas;
  std::string atual;
  for (char c : texto) {
    if (c == '\n') {
      linhas.push_back(atual);
      atual.clear();
    } else if (c != '\r') {
      atual += c;
    }
  }
  linhas.push_back(atual);
  return linhas;
}

}  // namespace

void ImprimirDAMDFE(std::int32_t cdmdfe) {
  TMDFE m;
  if (!m.Select(cdmdfe) || m.dsxml.empty()) {
    pessoaDamdfe().inform("O MDF-e não possui XML autorizado para impressão.");
    return;
  }
  dfe::mdfe::TZAZiMDFe comp;
  if (!comp.Manifestos.LoadFromString(m.dsxml) || comp.Manifestos.Count() == 0) {
    pessoaDamdfe().inform("O XML do MDF-e não pôde ser lido.");
    return;
  }
  ImprimirDAMDFE(comp, m.cdstmdfe == stmdfe::cancelado, true, m.cdstmdfe == stmdfe::encerrado);
}

bool ImprimirDAMDFE(dfe::mdfe::TZAZiMDFe& comp, bool cancelada, bool previa, bool encerrado) {
  std::error_code ec;
  if (!std::filesystem::exists(printforms::ModeloDAMDFE(), ec)) {
    pessoaDamdfe().inform(
        "Arquivo damdfe_retrato.fr3 não está disponível no diretório do executável.\rRestaure o arquivo para realizar "
        "a impressão.");
    return false;
  }
  if (comp.Manifestos.Count() == 0) return false;
  DAMDFELigado d(comp);
  d.damdfe.MostraPreview = previa;
  d.damdfe.Cancelada = cancelada;
  d.damdfe.Encerrado = encerrado;
  marcarSemProtocolo(comp);
  comp.Manifestos.Items(0).Imprimir();
  return true;
}

bool GerarPDFDAMDFE(dfe::mdfe::TZAZiMDFe& comp, std::filesystem::path pasta, bool cancelada) {
  if (pasta.empty()) {
    const auto escolhida = pessoaDamdfe().chooseFolder("Gerar PDF");
    if (!escolhida) return false;
    pasta = *escolhida;
  }
  DAMDFELigado d(comp);
  d.damdfe.PathPDF = pasta.string();
  d.damdfe.Cancelada = cancelada;
  marcarSemProtocolo(comp);
  comp.Manifestos.ImprimirPDF();
  return true;
}

void EnviarEmailMDFE(dfe::mdfe::TZAZiMDFe& comp, std::string enderecos, bool cancelada) {
  if (core::trimBlanks(enderecos).empty()) {
    const auto r = pessoaDamdfe().askText("Enviar e-mail", "Digite o e-mail para envio da MDFE", false);
    enderecos = r ? *r : std::string();
  }
  std::vector<std::string> copias = enderecosDe(enderecos);
  if (copias.empty()) {
    pessoaDamdfe().inform("E-mail não informado.");
    return;
  }
  const std::string para = copias.front();
  copias.erase(copias.begin());
  const masterdata::TEmpresaEmail& cfg = einvoice::TDfeZazi::sessao().email;
  // The PDF is written into the person's own temporary folder and kept there: the
  // desktop mail client reads it after this call.
  DAMDFELigado d(comp);
  d.damdfe.PathPDF = platform::os::userTempDir().string();
  d.damdfe.Cancelada = cancelada;
  marcarSemProtocolo(comp);
  comp.Manifestos.Items(0).EnviarEmail(para, cfg.dsassunto, linhasDe(cfg.dsmsg), cfg.bopdf == "S", copias);
}

}  // namespace orvane::transport
