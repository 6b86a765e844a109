/*
 * Loads the data of a manifest or its events, runs it through a report template and keeps the
 * pages for preview, printing or PDF. The print calls go through PrepararDAMDFe or PrepararEvento,
 * which read the template, set the printer options, fill the datasets and store the document in
 * Impl. The output step then uses that stored document, so it may run only after a preparation
 * returned true. Datasets, functions and pages belong to the component and are reused from one job
 * to the next.
 */
#include "printforms/mdfe/classe/damdfe_fr.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <unistd.h>

#include "core/text.h"
#include "dfe/mdfe/component.h"
#include "dfe/mdfe/events/evento.h"
#include "dfe/mdfe/model/mdfe.h"
#include "platform/db/dataset.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "printforms/common/rotina/formatos.h"
#include "printforms/common/rotina/modelo.h"
#include "printforms/common/rotina/qrcode.h"

namespace orvane::printforms {

namespace fs = std::filesystem;
namespace report = platform::report;
using core::Value;
using dfe::mdfe::TMDFe;
using platform::db::Dataset;

namespace {

// Template functions receive variants, so the numeric alternatives are tried in turn and a
// non-blank string is parsed last. Other values, such as a date or a blank string, count as 0
// instead of stopping the report.
double realMDFe(const Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* l = std::get_if<std::int64_t>(&v)) return static_cast<double>(*l);
  if (const auto* s = std::get_if<std::string>(&v); s && !core::trimBlanks(*s).empty()) return core::parseDouble(*s);
  return 0;
}


// The last four characters decide what `valor` is: "x.fr3" or "x.FR3" is a path and must name a
// regular file, while other text is taken as the template itself. A blank value throws in both
// cases. `origem` stays empty for inline text.
report::Template carregarMDFe(const std::string& valor, bool evento, const dfe::mdfe::TZAZiMDFeDAMDFeClass& dono) {
  const char* nome = evento ? "EVENTO" : "DAMDFe";
  if (core::trimBlanks(valor).empty())
    throw EZAZiMDFeDAMDFEFR(std::string("Caminho do arquivo de impressão do ") + nome + " não assinalado.");
  const std::string fim = valor.size() >= 4 ? core::upperAscii(valor.substr(valor.size() - 4)) : "";
  std::string texto = valor, origem;
  if (fim == ".FR3") {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(valor), ec))
      throw EZAZiMDFeDAMDFEFR(std::string("Caminho do arquivo de impressão do ") + nome + " \"" + valor + "\" inválido.");
    texto = report::readFileBounded(valor, report::kMaxTemplateBytes, std::string("Arquivo de impressão do ") + nome);
    origem = valor;
  }
  // ComMargens works on the template text, so it has to come before the parse.
  return report::Template::parse(
      ComMargens(texto, dono.MargemEsquerda, dono.MargemSuperior, dono.MargemDireita, dono.MargemInferior), origem);
}

// Turns a missing link into this component's exception, so callers can use the reference without a
// null check.
dfe::mdfe::TZAZiMDFe& componenteMDFe(const dfe::mdfe::TZAZiMDFeDAMDFeClass& dono) {
  if (!dono.ZAZiMDFe()) throw EZAZiMDFeDAMDFEFR("Propriedade ZAZiMDFe não assinalada.");
  return *dono.ZAZiMDFe();
}

}  // namespace

// The constructor fills funcoes once and reports receive its address, so it must outlive each
// prepare. paginas is null until a preparation stores its document, and is dropped again when the
// next one starts work.
struct TZAZiMDFeDAMDFEFR::Impl {
  report::FunctionSet funcoes;
  std::unique_ptr<report::Document> paginas;
  report::PrintOptions impressao;
};

TZAZiMDFeDAMDFEFR::TZAZiMDFeDAMDFEFR() : dados_(std::make_unique<DadosDAMDFE>()), impl_(std::make_unique<Impl>()) {
  report::FunctionSet& f = impl_->funcoes;
  f.add("FormatFloat", [](const std::vector<Value>& a) -> Value {
    if (a.size() != 2) throw std::invalid_argument("FormatFloat recebe a máscara e o valor");
    return FormatarValorMascara(core::displayText(a[0]), realMDFe(a[1]));
  });
  f.add("FormatDateTime", [](const std::vector<Value>& a) -> Value {
    if (a.size() != 2) throw std::invalid_argument("FormatDateTime recebe a máscara e a data");
    // Of the mask, only the presence of "hh" matters: "dd/mm/yyyy hh:nn" gives date and time,
    // "dd/mm/yyyy" the date alone. An empty date, or a value of another type, prints as nothing.
    const auto* d = std::get_if<core::DateTime>(&a[1]);
    if (!d || d->isEmpty()) return std::string();
    return core::lowerAscii(core::displayText(a[0])).find("hh") == std::string::npos ? FormatarData(*d)
                                                                                       : FormatarDataHora(*d);
  });
  f.add("NomeModalMDFe", [](const std::vector<Value>& a) -> Value {
    static const char* nomes[] = {"RODOVIÁRIO", "AÉREO", "AQUAVIÁRIO", "FERROVIÁRIO"};
    // The code counts from 1, so 2 picks nomes[1], "AÉREO". A missing argument counts as 0 and,
    // like 5, gives an empty text.
    const long long n = a.empty() ? 0 : static_cast<long long>(realMDFe(a[0]));
    return std::string(n >= 1 && n <= 4 ? nomes[n - 1] : "");
  });
  // The marks of the form: a text when its variable is true, empty otherwise.
  f.add("Se", [](const std::vector<Value>& a) -> Value {
    if (a.size() != 2) throw std::invalid_argument("Se recebe a condição e o texto");
    // Only a real bool counts: the number 1 or the text "true" gives an empty string.
    const auto* b = std::get_if<bool>(&a[0]);
    return b && *b ? core::displayText(a[1]) : std::string();
  });
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
TZAZiMDFeDAMDFEFR::~TZAZiMDFeDAMDFEFR() = default;

const report::Document* TZAZiMDFeDAMDFEFR::Paginas() const { return impl_->paginas.get(); }

namespace {

// Reports on whatever the datasets hold now, so they must be loaded first. `mdfe` is null for
// events without a manifest; the cancelled and homologation marks then depend on the flags alone
// and no QR code is drawn.
report::Document prepararMDFe(DadosDAMDFE& dados, const report::FunctionSet& funcoes, const report::Template& t,
                              const TMDFe* mdfe, const TZAZiMDFeDAMDFEFR& dono) {
  report::Report r(t);
  for (const DatasetDAMDFE& d : DatasetsDAMDFE()) r.bind(d.nome, dados.Tabela(d.nome));
  r.setFunctions(&funcoes);
  r.setVariable("CANCELADO", dono.Cancelada || (mdfe && mdfe->procMDFe.cStat == 101));
  r.setVariable("ENCERRADO", dono.Encerrado);
  r.setVariable("PREVISAO", false);
  r.setVariable("MUNDESCARGA", dono.ExibirMunicipioDescarregamento);
  r.setVariable("HOMOLOGACAO", dados.Homologacao ||
                                   (mdfe && mdfe->Ide.tpAmb == dfe::TZAZiTipoAmbiente::taHomologacao));
  const std::vector<std::string> objetos = t.objectNames();
  bool temQr = false;
  for (const std::string& o : objetos) temQr = temQr || core::equalsIgnoreCase(o, "ImgQrCode");
  if (mdfe && temQr) {
    const std::string qr = core::trimBlanks(mdfe->infMDFeSupl.qrCodMDFe);
    if (!qr.empty()) {
      TBitmap bmp;
      DesenharQRCode(qr, bmp, TQRCodeEncoding::qrUTF8NoBOM);
      const std::string imagem = BitmapParaPBM(bmp, 8);
      // The image is captured by value because the callback runs inside prepare, after the locals
      // of this block are gone.
      r.onBeforePrint("ImgQrCode", [imagem](report::ObjectState& s) { s.picture = imagem; });
    }
  }
  return r.prepare();
}

// A named printer starts from default options, so settings of an earlier job do not carry over. A
// copy count of 0 or less becomes 1.
void opcoesMDFe(report::PrintOptions& o, const dfe::mdfe::TZAZiMDFeDAMDFeClass& dono) {
  if (core::trimBlanks(dono.Impressora).empty()) {
    SelecionarImpressoraPadrao(o);
  } else {
    o = report::PrintOptions{};
    o.printerName = dono.Impressora;
  }
  o.copies = dono.NumCopias < 1 ? 1 : dono.NumCopias;
  o.dialog = dono.MostraSetup;
}

}  // namespace

bool TZAZiMDFeDAMDFEFR::PrepararDAMDFe(const TMDFe* mdfe) {
  // Loaded before the old pages are dropped, so a bad path throws while the previous document is
  // still there.
  const report::Template t = carregarMDFe(FastFile, false, *this);
  opcoesMDFe(impl_->impressao, *this);
  impl_->paginas.reset();
  // An earlier event run may have left this flag on, which would mark a production manifest as
  // homologation.
  dados_->Homologacao = false;
  if (mdfe) {
    MDFe = mdfe;
    dados_->CarregaDados(*mdfe, *this, URLConsulta);
    impl_->paginas = std::make_unique<report::Document>(prepararMDFe(*dados_, impl_->funcoes, t, mdfe, *this));
    return impl_->paginas->pageCount() > 0;
  }
  dfe::mdfe::TZAZiMDFe& comp = componenteMDFe(*this);
  // Returns false with paginas null, so there is nothing to show or write.
  if (comp.Manifestos.Count() == 0) return false;
  auto todas = std::make_unique<report::Document>();
  for (std::size_t k = 0; k < comp.Manifestos.Count(); ++k) {
    MDFe = &comp.Manifestos.Items(k).MDFe();
    // The same datasets serve each manifest in turn, so the pages must be prepared before the next
    // load replaces the rows. MDFe ends up on the last manifest.
    dados_->CarregaDados(*MDFe, *this, URLConsulta);
    todas->append(prepararMDFe(*dados_, impl_->funcoes, t, MDFe, *this));
  }
  // Stored only after the loop: an exception halfway leaves paginas null rather than a partial
  // document.
  impl_->paginas = std::move(todas);
  return impl_->paginas->pageCount() > 0;
}

bool TZAZiMDFeDAMDFEFR::PrepararEvento() {
  const report::Template t = carregarMDFe(FastFileEvento, true, *this);
  opcoesMDFe(impl_->impressao, *this);
  impl_->paginas.reset();
  dfe::mdfe::TZAZiMDFe& comp = componenteMDFe(*this);
  if (comp.EventoMDFe.Evento.Count() == 0) throw EZAZiMDFeDAMDFEFR("Evento não foi assinalado.");
  Evento = &comp.EventoMDFe;
  // Cleared before the events load, since loading them is what can set it.
  dados_->Homologacao = false;
  dados_->CarregaDadosEventos(*Evento);
  if (comp.Manifestos.Count() > 0) {
    // Only the first manifest of the component accompanies the events, even when several are
    // loaded.
    MDFe = &comp.Manifestos.Items(0).MDFe();
    dados_->CarregaDados(*MDFe, *this, URLConsulta);
  } else {
    MDFe = nullptr;
    // Without this the form would show rows of a manifest loaded earlier. The events just loaded
    // are kept.
    dados_->LimpaDados();
  }
  impl_->paginas = std::make_unique<report::Document>(prepararMDFe(*dados_, impl_->funcoes, t, MDFe, *this));
  return impl_->paginas->pageCount() > 0;
}

// A blank FastFile gives null here, where PrepararDAMDFe would throw. The returned document stays
// owned by the component and is valid until the next preparation.
const report::Document* TZAZiMDFeDAMDFEFR::PreparedReport() {
  if (core::trimBlanks(FastFile).empty()) return nullptr;
  return PrepararDAMDFe(nullptr) ? impl_->paginas.get() : nullptr;
}
const report::Document* TZAZiMDFeDAMDFEFR::PreparedReportEvento() {
  if (core::trimBlanks(FastFileEvento).empty()) return nullptr;
  return PrepararEvento() ? impl_->paginas.get() : nullptr;
}

std::string TZAZiMDFeDAMDFEFR::AjustarPathPDF(const std::string& pasta) const {
  const dfe::mdfe::TZAZiMDFe* c = ZAZiMDFe();
  if (!c || c->Manifestos.Count() == 0) return pasta;
  const dfe::mdfe::TMDFe& m = c->Manifestos.Items(0).MDFe();
  const auto& arquivos = c->Configuracoes.Arquivos;
  const core::DateTime data = arquivos.EmissaoPathMDFe ? m.Ide.dhEmi : core::DateTime();  // empty: today
  return arquivos.GetPath(pasta, "MDFe", m.emit.CNPJCPF, m.emit.IE, data, "MDFe").string();
}

// The `ordem`-th file of one PDF operation under PathPDF: NomeDocumento when set
// (with "-2", "-3"... before the extension from the second on), else the default.
void TZAZiMDFeDAMDFEFR::gravar(const std::string& padrao, int ordem, const std::string& titulo) {
  // Needs pages already prepared, since it writes impl_->paginas as it stands.
  const std::string nome = core::trimBlanks(NomeDocumento);
  fs::path arquivo = nome.empty() ? fs::path(padrao) : fs::path(nome);
  // With NomeDocumento "lote.pdf", ordem 0 keeps the name and ordem 1 gives "lote-2.pdf". Default
  // names get no number, as they come from each document's own Id.
  if (!nome.empty() && ordem > 0) {
    const std::string ext = arquivo.has_extension() ? arquivo.extension().string() : std::string(".pdf");
    arquivo.replace_extension();
    arquivo += "-" + std::to_string(ordem + 1) + ext;
  }
  // An absolute NomeDocumento skips both PathPDF and the sub-folders.
  if (arquivo.is_relative()) arquivo = fs::path(UsaSeparadorPathPDF ? AjustarPathPDF(PathPDF) : PathPDF) / arquivo;
  if (arquivo.has_parent_path()) fs::create_directories(arquivo.parent_path());
  FArquivoPDF = arquivo.string();
  impl_->paginas->writePdf(arquivo, {titulo, Sistema, Sistema, Sistema, titulo, titulo});
  arquivos_.push_back(arquivo.string());
}

namespace {

void mostrarMDFe(const report::Document& d, const dfe::mdfe::TZAZiMDFeDAMDFeClass& dono,
                 const report::PrintOptions& o, const std::string& titulo) {
  report::PreviewOptions p;
  p.title = titulo;
  p.copies = o.copies;
  report::printOrPreview(d, o, p, dono.MostraPreview);
}

}  // namespace

void TZAZiMDFeDAMDFEFR::ImprimirDAMDFe(const TMDFe* mdfe) {
  if (PrepararDAMDFe(mdfe)) mostrarMDFe(*impl_->paginas, *this, impl_->impressao, "DAMDFE");
}

void TZAZiMDFeDAMDFEFR::ImprimirDAMDFePDF(const TMDFe* mdfe) {
  arquivos_.clear();
  std::vector<const TMDFe*> lista;
  if (mdfe) {
    lista.push_back(mdfe);
  } else {
    dfe::mdfe::TZAZiMDFe& comp = componenteMDFe(*this);
    for (std::size_t k = 0; k < comp.Manifestos.Count(); ++k) lista.push_back(&comp.Manifestos.Items(k).MDFe());
  }
  // `k` is the position in the list, so a manifest that yields no pages still uses up its number.
  for (std::size_t k = 0; k < lista.size(); ++k)
    if (PrepararDAMDFe(lista[k]))
      gravar(SomenteNumeros(lista[k]->infMDFe.Id) + "-mdfe.pdf", static_cast<int>(k),
             "Manifesto de Documento Eletrônico");
}

void TZAZiMDFeDAMDFEFR::ImprimirDAMDFePDF(std::ostream& saida, const TMDFe* mdfe) {
  if (!PrepararDAMDFe(mdfe)) return;
  // Process id and object address keep two processes, or two components of one process, from
  // sharing a temporary file.
  const fs::path tmp = platform::os::userTempDir() /
                       ("damdfe-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pdf");
  impl_->paginas->writePdf(tmp, {"Manifesto de Documento Eletrônico", Sistema, Sistema, Sistema,
                                  "Manifesto de Documento Eletrônico", "Manifesto de Documento Eletrônico"});
  {
    // The inner block closes the file before it is removed. A failed removal is ignored, as the
    // caller already has the PDF.
    std::ifstream in(tmp, std::ios::binary);
    saida << in.rdbuf();
  }
  std::error_code ec;
  fs::remove(tmp, ec);
}

void TZAZiMDFeDAMDFEFR::ImprimirEVENTO(const TMDFe*) {
  if (PrepararEvento()) mostrarMDFe(*impl_->paginas, *this, impl_->impressao, "Eventos do MDF-e");
}

void TZAZiMDFeDAMDFEFR::ImprimirEVENTOPDF(const TMDFe*) {
  arquivos_.clear();
  dfe::mdfe::TZAZiMDFe& comp = componenteMDFe(*this);
  if (comp.EventoMDFe.Evento.Count() == 0) throw EZAZiMDFeDAMDFEFR("Evento não foi assinalado.");
  // PrepararEvento prints the whole batch of the component, so the batch is swapped for one event
  // at a time. This copy feeds the loop and the restoration.
  const dfe::mdfe::TInfEventoCollection todos = comp.EventoMDFe.Evento;
  struct Restaurar {
    dfe::mdfe::TEventoMDFe& lote;
    const dfe::mdfe::TInfEventoCollection& todos;
    ~Restaurar() { lote.Evento = todos; }
  } restaurar{comp.EventoMDFe, todos};
  for (std::size_t k = 0; k < todos.Count(); ++k) {
    dfe::mdfe::TInfEventoCollection um;
    um.New() = todos[k];
    comp.EventoMDFe.Evento = um;
    if (PrepararEvento())
      gravar(SomenteNumeros(todos[k].InfEvento.Id) + "-procEventoMDFe.pdf", static_cast<int>(k),
             "Manifesto de Documento Eletrônico - Evento");
  }
}

fs::path ModeloDAMDFE() { return platform::os::executableDir() / "DAMDFe_Retrato.fr3"; }
fs::path ModeloDAMDFEEventos() { return platform::os::executableDir() / "EVENTOS_MDFE.fr3"; }

// Builds a component and a report just for this call and prints the first manifest of the XML.
// Text that loads no manifest throws.
std::string DAMDFEPDFDoXML(const std::string& xml, const fs::path& pasta, bool cancelada, bool encerrado) {
  dfe::mdfe::TZAZiMDFe comp;
  if (!comp.Manifestos.LoadFromString(xml) || comp.Manifestos.Count() == 0)
    throw EZAZiMDFeDAMDFEFR("O XML informado não é de um MDF-e.");
  TZAZiMDFeDAMDFEFR damdfe;
  damdfe.FastFile = ModeloDAMDFE().string();
  damdfe.PathPDF = pasta.string();
  damdfe.Cancelada = cancelada;
  damdfe.Encerrado = encerrado;
  damdfe.SetZAZiMDFe(&comp);
  comp.Manifestos.Items(0).ImprimirPDF();
  // Unlinks the two local objects before they are destroyed.
  damdfe.SetZAZiMDFe(nullptr);
  return damdfe.ArquivoPDF();
}

}  // namespace orvane::printforms
