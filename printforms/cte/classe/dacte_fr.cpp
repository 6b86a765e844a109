/*
 * Lays out a CT-e, its events or a number voiding from a report template and sends the pages to a
 * printer, a preview or PDF. Every output path goes through a Preparar method, which parses the
 * template, sets the print options, drops the old pages, loads the datasets and runs the report; a
 * true result means impl_ holds at least one page. The three forms share one set of datasets, so a
 * document must be laid out before the next one is loaded. The two functions at the end follow the
 * same path starting from XML text.
 */
#include "printforms/cte/classe/dacte_fr.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <unistd.h>

#include "core/text.h"
#include "dfe/cte/component.h"
#include "dfe/cte/events/eventocte.h"
#include "dfe/cte/messages/inut.h"
#include "dfe/cte/model/cte.h"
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
using dfe::cte::TCTe;
using platform::db::Dataset;

namespace {

// Brings the kinds a dataset field or template expression may hold to one double. Blank text and
// kinds not tested here, such as a date, count as 0, so an unfilled field prints as zero instead
// of stopping the report.
double realDoValor(const Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* c = std::get_if<core::Currency>(&v)) return c->toDouble();
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* l = std::get_if<std::int64_t>(&v)) return static_cast<double>(*l);
  if (const auto* s = std::get_if<std::string>(&v); s && !core::trimBlanks(*s).empty()) return core::parseDouble(*s);
  return 0;
}



const char* nomeModal(const std::string& codigo) {
  static const char* nomes[] = {"RODOVIÁRIO", "AÉREO", "AQUAVIÁRIO", "FERROVIÁRIO", "DUTOVIÁRIO", "MULTIMODAL"};
  // Accepts two characters starting with '0' and turns the second into an index: "01" gives 0
  // (RODOVIÁRIO) and "06" gives 5 (MULTIMODAL). "00" gives -1 and "07" gives 6, both out of range,
  // so they yield an empty name like any other text.
  const int n = codigo.size() == 2 && codigo[0] == '0' ? codigo[1] - '1' : -1;
  return n >= 0 && n < 6 ? nomes[n] : "";
}

// The event type (ordinal of the shared enumeration) of a six-digit event code.
int tipoDoCodigo(const std::string& codigo) {
  using dfe::TZAZiTipoEvento;
  // The code text comes from TInfEvento itself: each candidate type is set on a scratch event and
  // its TipoEvento() compared with the code. An event kind must be in this list to be recognised;
  // a new band rule in prepararDACTE for another kind needs an entry here too.
  for (TZAZiTipoEvento t : {TZAZiTipoEvento::teCCe, TZAZiTipoEvento::teCancelamento,
                            TZAZiTipoEvento::teInclusaoCondutor, TZAZiTipoEvento::tePrestDesacordo,
                            TZAZiTipoEvento::teCancPrestDesacordo, TZAZiTipoEvento::teComprEntrega,
                            TZAZiTipoEvento::teCancComprEntrega, TZAZiTipoEvento::teInsucessoEntregaCTe,
                            TZAZiTipoEvento::teCancInsucessoEntregaCTe}) {
    dfe::cte::TInfEvento e;
    e.tpEvento = t;
    if (e.TipoEvento() == codigo) return static_cast<int>(t);
  }
  // An unlisted code gives 0, the value tipoAtual also returns when there is no current event row.
  return 0;
}

}  // namespace

// Working state kept between a Preparar call and the output that follows it. The function set is
// filled once in the constructor, and reports receive only its address, so it has to outlive each
// layout.
struct TZAZiCTeDACTEFR::Impl {
  report::FunctionSet funcoes;
  // Null until a preparation succeeds. The pointers handed out by Paginas and the PreparedReport
  // methods refer to this object and die with the next preparation that replaces it.
  std::unique_ptr<report::Document> paginas;
  report::PrintOptions impressao;
};

// Registers the functions that template expressions can call. They are stored for the life of the
// object and read the datasets at the moment of the call, so they follow whatever document is
// loaded then.
TZAZiCTeDACTEFR::TZAZiCTeDACTEFR() : dados_(std::make_unique<DadosDACTE>()), impl_(std::make_unique<Impl>()) {
  report::FunctionSet& f = impl_->funcoes;
  f.add("FormatFloat", [](const std::vector<Value>& a) -> Value {
    if (a.size() != 2) throw std::invalid_argument("FormatFloat recebe a máscara e o valor");
    return FormatarValorMascara(core::displayText(a[0]), realDoValor(a[1]));
  });
  f.add("FormatDateTime", [](const std::vector<Value>& a) -> Value {
    if (a.size() != 2) throw std::invalid_argument("FormatDateTime recebe a máscara e a data");
    const auto* d = std::get_if<core::DateTime>(&a[1]);
    if (!d || d->isEmpty()) return std::string();
    // The mask only decides between two fixed formats: one containing "hh" in any letter case,
    // such as "dd/mm/yyyy hh:nn", prints date and time, while "dd/mm/yyyy" prints the date alone.
    // The rest of the mask has no effect.
    return core::lowerAscii(core::displayText(a[0])).find("hh") == std::string::npos ? FormatarData(*d)
                                                                                       : FormatarDataHora(*d);
  });
  f.add("NomeModal", [](const std::vector<Value>& a) -> Value {
    return std::string(a.empty() ? "" : nomeModal(core::displayText(a[0])));
  });
  f.add("NomeAmbiente", [](const std::vector<Value>& a) -> Value {
    return std::string(!a.empty() && core::displayText(a[0]) == "2" ? "HOMOLOGAÇÃO - SEM VALOR FISCAL" : "");
  });
  // The lambdas capture the address of the DadosDACTE object, not of this class. It stays valid as
  // long as dados_ keeps the object created here, so replacing dados_ would require registering
  // these functions again.
  DadosDACTE* dados = dados_.get();
  f.add("UFsPercurso", [dados](const std::vector<Value>&) -> Value {
    Dataset& p = dados->Tabela("Percurso");
    if (p.isEmpty()) return std::string();
    // Moves the shared dataset to its first row and reads only that one; a band iterating Percurso
    // would see its position change.
    p.first();
    return p.field("UFsPer").asString();
  });
  f.add("AvisoHomologacao", [dados](const std::vector<Value>&) -> Value {
    return std::string(dados->Homologacao ? "EVENTO EMITIDO EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL" : "");
  });
}

// Defined here because destroying the pointer to Impl needs the complete type, which exists only
// in this source file.
TZAZiCTeDACTEFR::~TZAZiCTeDACTEFR() = default;

const report::Document* TZAZiCTeDACTEFR::Paginas() const { return impl_->paginas.get(); }

namespace {

// Selects the wording of the template errors and whether template text may be given in place of a
// path.
enum class Formulario { DACTE, EVENTO, INUTILIZACAO };

// Takes either a path or the template itself: a value whose last four characters are ".fr3" in any
// letter case is read as a file, anything else is parsed as template text. The voiding form
// accepts a path only. The margins of the component are applied to the text before parsing, so
// they hold for both sources.
report::Template carregarDACTE(const std::string& valor, Formulario f, const TZAZiCTeDACTEClass& dono) {
  const char* nome = f == Formulario::DACTE ? "DACTE" : f == Formulario::EVENTO ? "EVENTO" : "INUTILIZAÇÃO";
  if (core::trimBlanks(valor).empty())
    throw EZAZiCTeDACTEFR(std::string("Caminho do arquivo de impressão do ") + nome + " não assinalado.");
  const std::string fim = valor.size() >= 4 ? core::upperAscii(valor.substr(valor.size() - 4)) : "";
  std::string texto, origem;
  if (fim == ".FR3") {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(valor), ec))
      throw EZAZiCTeDACTEFR(std::string(f == Formulario::INUTILIZACAO ? "Caminho do arquivo de impressão de "
                                                                      : "Caminho do arquivo de impressão do ") +
                            nome + " \"" + valor + "\" inválido.");
    // The size limit applies while reading, before any parsing, and the name passed along
    // identifies the form in the error.
    texto = report::readFileBounded(valor, report::kMaxTemplateBytes, std::string("Arquivo de impressão do ") + nome);
    origem = valor;
  } else {
    if (f == Formulario::INUTILIZACAO)
      throw EZAZiCTeDACTEFR(std::string("Caminho do arquivo de impressão de ") + nome + " \"" + valor + "\" inválido.");
    texto = valor;
  }
  return report::Template::parse(
      ComMargens(texto, dono.MargemEsquerda, dono.MargemSuperior, dono.MargemDireita, dono.MargemInferior), origem);
}

// Letter case is ignored, so a template may spell an object name differently from the handlers
// below.
bool temObjeto(const std::vector<std::string>& objetos, std::string_view nome) {
  for (const std::string& o : objetos)
    if (core::equalsIgnoreCase(o, nome)) return true;
  return false;
}

// One CT-e, its events or a voiding laid out with the loaded datasets; the bands
// of the event kinds and of the road mode show as their data asks.
report::Document prepararDACTE(DadosDACTE& dados, const report::FunctionSet& funcoes, const report::Template& t,
                               const TCTe* cte) {
  report::Report r(t);
  // Every dataset is bound, even those the current form leaves empty, since a template may refer
  // to any of them by name.
  for (const DatasetDACTE& d : DatasetsDACTE()) r.bind(d.nome, dados.Tabela(d.nome));
  r.setFunctions(&funcoes);
  r.setVariable("HOMOLOGACAO", dados.Homologacao);
  const std::vector<std::string> objetos = t.objectNames();
  Dataset* eventos = &dados.Tabela("Eventos");
  // Evaluated each time a band is about to print, so it describes the event row the report is on,
  // not the last one loaded. The tests come first because there may be no row to read a field
  // from.
  auto tipoAtual = [eventos]() -> int {
    if (!eventos->active() || eventos->isEmpty() || eventos->eof()) return 0;
    return tipoDoCodigo(eventos->field("TipoEvento").asString());
  };
  using dfe::TZAZiTipoEvento;
  // Ties a band to the event types it serves; a template without the band gets no handler. The
  // result is combined with the current visibility, so a band hidden by the template stays hidden.
  // For a cancellation row, ChildCondicoes and ChildJustificativa stay visible while ChildCorrecao
  // is hidden.
  auto porTipo = [&](const char* banda, std::vector<TZAZiTipoEvento> tipos) {
    if (!temObjeto(objetos, banda)) return;
    // Both captures are copies because the handler runs later, inside prepare(), when this
    // lambda's parameters are gone.
    r.onBeforePrint(banda, [tipoAtual, tipos](report::ObjectState& s) {
      const int atual = tipoAtual();
      bool ok = false;
      for (TZAZiTipoEvento x : tipos) ok = ok || atual == static_cast<int>(x);
      s.visible = s.visible && ok;
    });
  };
  porTipo("ChildCorrecao", {TZAZiTipoEvento::teCCe});
  porTipo("DadosCorrecao", {TZAZiTipoEvento::teCCe});
  porTipo("ChildCondicoes", {TZAZiTipoEvento::teCCe, TZAZiTipoEvento::teCancelamento});
  porTipo("ChildJustificativa", {TZAZiTipoEvento::teCancelamento, TZAZiTipoEvento::tePrestDesacordo,
                                 TZAZiTipoEvento::teCancPrestDesacordo});
  porTipo("ChildComprovanteEntrega", {TZAZiTipoEvento::teComprEntrega});
  porTipo("ChildCancComp", {TZAZiTipoEvento::teCancComprEntrega, TZAZiTipoEvento::teInclusaoCondutor,
                            TZAZiTipoEvento::teInsucessoEntregaCTe, TZAZiTipoEvento::teCancInsucessoEntregaCTe});
  if (temObjeto(objetos, "ChildRodoviarioLotacao")) {
    Dataset* rodo = &dados.Tabela("ModalRodoviario");
    r.onBeforePrint("ChildRodoviarioLotacao", [rodo](report::ObjectState& s) {
      // With no road data the band keeps the visibility set in the template; only a first row with
      // exactly "Não" hides it.
      if (!rodo->isEmpty()) {
        rodo->first();
        if (rodo->field("LOTACAO").asString() == "Não") s.visible = false;
      }
    });
  }
  if (temObjeto(objetos, "Marca")) {
    Dataset* par = &dados.Tabela("Parametros");
    r.onBeforePrint("Marca", [par](report::ObjectState& s) {
      par->first();
      // Assigned outright, unlike the event bands: the mark shows whenever Mensagem0 has text,
      // even if the template hides it, and disappears when the text is blank or there is no row.
      s.visible = !par->isEmpty() && !core::trimBlanks(par->field("Mensagem0").asString()).empty();
    });
  }
  // Without a query address for the state the sentence ends at the portals it names,
  // not at a dangling "ou em".
  if (temObjeto(objetos, "Consulta")) {
    Dataset* id = &dados.Tabela("Identificacao");
    r.onBeforePrint("Consulta", [id](report::ObjectState& s) {
      id->first();
      if (!id->isEmpty() && !core::trimBlanks(id->field("URL").asString()).empty()) return;
      std::string t = core::trimBlanks(s.text);
      const std::string fim = ", ou em";
      // For example "no portal da SEFAZ, ou em" becomes "no portal da SEFAZ." A text with another
      // ending is left as the template has it.
      if (t.size() >= fim.size() && t.compare(t.size() - fim.size(), fim.size(), fim) == 0)
        s.text = t.substr(0, t.size() - fim.size()) + ".";
    });
  }
  // Events and voidings pass a null CT-e, so no code is drawn for them even if their template has
  // the object.
  if (cte && temObjeto(objetos, "ImgQrCode")) {
    const std::string qr = core::trimBlanks(cte->infCTeSupl.qrCodCTe);
    if (!qr.empty()) {
      TBitmap bmp;
      DesenharQRCode(qr, bmp, TQRCodeEncoding::qrUTF8NoBOM);
      const std::string imagem = BitmapParaPBM(bmp, 8);
      // The image and its text are captured by value, since the bitmap and the string are local to
      // this block and the handler runs during prepare().
      r.onBeforePrint("ImgQrCode", [imagem, qr](report::ObjectState& s) {
        s.picture = imagem;
        s.text = qr;
      });
    }
  }
  return r.prepare();
}

// Rebuilt on every preparation from the component's current settings. A copy count of 0 or below
// becomes 1.
void opcoesDACTE(report::PrintOptions& o, const TZAZiCTeDACTEClass& dono) {
  if (core::trimBlanks(dono.Impressora).empty()) {
    SelecionarImpressoraPadrao(o);
  } else {
    // Starts from fresh options so nothing chosen for an earlier printer carries over to the named
    // one.
    o = report::PrintOptions{};
    o.printerName = dono.Impressora;
  }
  o.copies = dono.NumCopias < 1 ? 1 : dono.NumCopias;
  o.dialog = dono.MostraSetup;
}

dfe::cte::TZAZiCTe& componenteCTe(const TZAZiCTeDACTEClass& dono) {
  dfe::cte::TZAZiCTe* c = dono.ZAZiCTE();
  if (!c) throw EZAZiCTeDACTEFR("Propriedade ZAZiCTe não assinalada.");
  return *c;
}

}  // namespace

// With a CT-e given, prepares that one alone; with null, prepares every CT-e of the linked
// component into a single document. Returns false when there are no pages. The template is parsed
// before the old pages are dropped, so a bad path throws with the previous document still held.
bool TZAZiCTeDACTEFR::PrepararDACTE(const TCTe* cte) {
  const report::Template t = carregarDACTE(FastFile, Formulario::DACTE, *this);
  opcoesDACTE(impl_->impressao, *this);
  impl_->paginas.reset();
  if (cte) {
    // CTE only points at the document; the caller or the component owns it and must keep it alive
    // while it is in use.
    CTE = cte;
    dados_->CarregarDACTE(*cte, *this);
    impl_->paginas = std::make_unique<report::Document>(prepararDACTE(*dados_, impl_->funcoes, t, cte));
    return impl_->paginas->pageCount() > 0;
  }
  dfe::cte::TZAZiCTe& comp = componenteCTe(*this);
  if (comp.Conhecimentos.Count() == 0) return false;
  // Collected in a local document and moved to impl_ at the end, so an exception halfway leaves no
  // partial result behind.
  auto todas = std::make_unique<report::Document>();
  for (std::size_t k = 0; k < comp.Conhecimentos.Count(); ++k) {
    CTE = &comp.Conhecimentos.Items(k).CTe();
    // Loading replaces the rows of the previous CT-e, hence each one is laid out and appended
    // within the same pass.
    dados_->CarregarDACTE(*CTE, *this);
    todas->append(prepararDACTE(*dados_, impl_->funcoes, t, CTE));
  }
  impl_->paginas = std::move(todas);
  return impl_->paginas->pageCount() > 0;
}

bool TZAZiCTeDACTEFR::PrepararEvento() {
  const report::Template t = carregarDACTE(FastFileEvento, Formulario::EVENTO, *this);
  opcoesDACTE(impl_->impressao, *this);
  impl_->paginas.reset();
  dfe::cte::TZAZiCTe& comp = componenteCTe(*this);
  // The event form also shows data of the CT-e, taken from the first one of the component. Events
  // can be printed without any CT-e, in which case CTE is null.
  if (comp.Conhecimentos.Count() > 0) {
    CTE = &comp.Conhecimentos.Items(0).CTe();
    dados_->CarregarDACTE(*CTE, *this);
  } else {
    CTE = nullptr;
  }
  if (comp.EventoCTe.Evento.Count() == 0) throw EZAZiCTeDACTEFR("Evento não foi assinalado.");
  Evento = &comp.EventoCTe;
  // Has to follow CarregarDACTE, which empties the Eventos dataset along with the others. It also
  // sets Homologacao from the batch, so the adjustment below must come after it.
  dados_->CarregarEventos(*Evento);
  // The event of a CT-e in homologation has no fiscal value either.
  if (CTE && CTE->ide.tpAmb == dfe::TZAZiTipoAmbiente::taHomologacao) dados_->Homologacao = true;
  impl_->paginas = std::make_unique<report::Document>(prepararDACTE(*dados_, impl_->funcoes, t, nullptr));
  return impl_->paginas->pageCount() > 0;
}

bool TZAZiCTeDACTEFR::PrepararInutilizacao() {
  const report::Template t = carregarDACTE(FastFileInutilizacao, Formulario::INUTILIZACAO, *this);
  opcoesDACTE(impl_->impressao, *this);
  impl_->paginas.reset();
  dfe::cte::TZAZiCTe& comp = componenteCTe(*this);
  // Without a voiding request there is nothing to print: an empty form is not written.
  if (core::trimBlanks(comp.InutCTe.ID).empty() && core::trimBlanks(comp.InutCTe.RetInutCTe.Id).empty())
    throw EZAZiCTeDACTEFR("INUTILIZAÇÃO não foi assinalada.");
  Inutilizacao = &comp.InutCTe.RetInutCTe;
  dados_->CarregarInutilizacao(*Inutilizacao);
  impl_->paginas = std::make_unique<report::Document>(prepararDACTE(*dados_, impl_->funcoes, t, nullptr));
  return impl_->paginas->pageCount() > 0;
}

// Unlike the printing methods, gives null instead of throwing when no template is set. Other
// errors, such as an unreadable template, still propagate. The caller does not own the returned
// document.
const report::Document* TZAZiCTeDACTEFR::PreparedReport() {
  if (core::trimBlanks(FastFile).empty()) return nullptr;
  return PrepararDACTE(nullptr) ? impl_->paginas.get() : nullptr;
}
const report::Document* TZAZiCTeDACTEFR::PreparedReportEvento() {
  if (core::trimBlanks(FastFileEvento).empty()) return nullptr;
  return PrepararEvento() ? impl_->paginas.get() : nullptr;
}
const report::Document* TZAZiCTeDACTEFR::PreparedReportInutilizacao() {
  if (core::trimBlanks(FastFileInutilizacao).empty()) return nullptr;
  return PrepararInutilizacao() ? impl_->paginas.get() : nullptr;
}

namespace {

void mostrarDACTE(const report::Document& d, const TZAZiCTeDACTEClass& dono, const report::PrintOptions& o,
                  const std::string& titulo) {
  report::PreviewOptions p;
  p.title = titulo;
  p.copies = o.copies;
  report::printOrPreview(d, o, p, dono.MostraPreview);
}

// The document writes PDF to a path, so the stream version goes through a temporary file. Process
// id and document address in the name keep apart documents that exist at the same time.
void escreverPdf(const report::Document& d, std::ostream& saida, const report::PdfInfo& info) {
  const fs::path tmp = platform::os::userTempDir() /
                       ("dacte-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(&d)) + ".pdf");
  d.writePdf(tmp, info);
  {
    // The inner block closes the file before it is removed. The removal uses an error code so that
    // a failed cleanup does not throw after the PDF has been copied.
    std::ifstream in(tmp, std::ios::binary);
    saida << in.rdbuf();
  }
  std::error_code ec;
  fs::remove(tmp, ec);
}

}  // namespace

// The name of the `ordem`-th file (from 0) of one PDF operation: NomeDocumento when
// set (the second and later files with "-2", "-3"... before the extension), else
// the default name; under PathPDF, whose folder is created.
std::string TZAZiCTeDACTEFR::nomePDF(const std::string& padrao, int ordem) {
  std::string nome = core::trimBlanks(NomeDocumento);
  fs::path arquivo;
  if (nome.empty()) {
    arquivo = padrao;
  } else {
    arquivo = nome;
    if (ordem > 0) {
      // With NomeDocumento "lote.pdf", ordem 0 keeps "lote.pdf" and ordem 1 gives "lote-2.pdf"; a
      // name without extension gets ".pdf" here. The default name ignores ordem.
      const std::string ext = arquivo.has_extension() ? arquivo.extension().string() : std::string(".pdf");
      arquivo.replace_extension();
      arquivo += "-" + std::to_string(ordem + 1) + ext;
    }
  }
  // Relative names, including those with a folder of their own, go under PathPDF; an absolute name
  // is used as given.
  if (!arquivo.has_parent_path() || arquivo.is_relative())
    arquivo = fs::path(UsaSeparadorPathPDF ? AjustarPathPDF(PathPDF) : PathPDF) / arquivo;
  // With an empty PathPDF and a bare file name there is no folder to create, and the file goes to
  // the working directory.
  if (arquivo.has_parent_path()) fs::create_directories(arquivo.parent_path());
  return arquivo.string();
}

void TZAZiCTeDACTEFR::gravarPDF(const report::Document& paginas, const std::string& padrao, int ordem,
                                const std::string& titulo) {
  const std::string arquivo = nomePDF(padrao, ordem);
  paginas.writePdf(arquivo, {titulo, Sistema, Sistema, Sistema, titulo, titulo});
  // Recorded only after the write returned, so a failed write is not listed. FArquivoPDF keeps the
  // latest file, arquivos_ all files of the operation.
  FArquivoPDF = arquivo;
  arquivos_.push_back(arquivo);
}

void TZAZiCTeDACTEFR::ImprimirDACTE(const TCTe* cte) {
  if (PrepararDACTE(cte)) mostrarDACTE(*impl_->paginas, *this, impl_->impressao, "DACTE");
}

// Each PDF operation starts with no file named: a run that writes nothing, or
// fails halfway, never hands on the file of an earlier run.
void TZAZiCTeDACTEFR::ImprimirDACTEPDF(const TCTe* cte) {
  arquivos_.clear();
  FArquivoPDF.clear();
  const report::Template t = carregarDACTE(FastFile, Formulario::DACTE, *this);
  std::vector<const TCTe*> lista;
  if (cte) {
    lista.push_back(cte);
  } else {
    dfe::cte::TZAZiCTe& comp = componenteCTe(*this);
    for (std::size_t k = 0; k < comp.Conhecimentos.Count(); ++k) lista.push_back(&comp.Conhecimentos.Items(k).CTe());
  }
  // Each CT-e is prepared alone, which gives one file per document, where preparing with null
  // would merge them all. One that yields no pages is skipped.
  for (std::size_t k = 0; k < lista.size(); ++k) {
    if (!PrepararDACTE(lista[k])) continue;
    gravarPDF(*impl_->paginas, SomenteNumeros(lista[k]->infCTe.Id) + "-cte.pdf", static_cast<int>(k),
              "Conhecimento de Transporte Eletrônico");
  }
  (void)t;
}

// Writes one PDF to the stream, holding every CT-e of the component when cte is null. The recorded
// file names are left untouched.
void TZAZiCTeDACTEFR::ImprimirDACTEPDF(std::ostream& saida, const TCTe* cte) {
  if (!PrepararDACTE(cte)) return;
  const std::string titulo = "Conhecimento de Transporte Eletrônico";
  escreverPdf(*impl_->paginas, saida, {titulo, Sistema, Sistema, Sistema, titulo, titulo});
}

// The argument is ignored: the events come from the component's batch, and all of them go into one
// document, unlike the PDF version.
void TZAZiCTeDACTEFR::ImprimirEVENTO(const TCTe*) {
  if (PrepararEvento()) mostrarDACTE(*impl_->paginas, *this, impl_->impressao, "Eventos do CT-e");
}

void TZAZiCTeDACTEFR::ImprimirEVENTOPDF(const TCTe*) {
  arquivos_.clear();
  FArquivoPDF.clear();
  dfe::cte::TZAZiCTe& comp = componenteCTe(*this);
  if (comp.EventoCTe.Evento.Count() == 0) throw EZAZiCTeDACTEFR("Evento não foi assinalado.");
  // One file per event: each is loaded on its own into a batch of one.
  const dfe::cte::TInfEventoCollection todos = comp.EventoCTe.Evento;
  // Puts the full batch back on every way out, including an exception in a preparation. It is
  // declared after the copy it refers to, so it is destroyed first.
  struct Restaurar {
    dfe::cte::TEventoCTe& batch;
    const dfe::cte::TInfEventoCollection& todos;
    ~Restaurar() { batch.setEvento(todos); }
  } restaurar{comp.EventoCTe, todos};
  for (std::size_t k = 0; k < todos.Count(); ++k) {
    dfe::cte::TInfEventoCollection um;
    um.New() = todos[k];
    comp.EventoCTe.setEvento(um);
    if (!PrepararEvento() || dados_->Tabela("Eventos").isEmpty()) continue;
    gravarPDF(*impl_->paginas, SomenteNumeros(todos[k].InfEvento.Id) + "-procEventoCTe.pdf",
              static_cast<int>(arquivos_.size()), "Conhecimento de Transporte Eletrônico - Evento");
  }
}

void TZAZiCTeDACTEFR::ImprimirINUTILIZACAO(const TCTe*) {
  if (PrepararInutilizacao()) mostrarDACTE(*impl_->paginas, *this, impl_->impressao, "Inutilização");
}

void TZAZiCTeDACTEFR::ImprimirINUTILIZACAOPDF(const TCTe*) {
  arquivos_.clear();
  FArquivoPDF.clear();
  if (!PrepararInutilizacao()) return;
  // Inutilizacao was set by the preparation above, so this line depends on its success.
  gravarPDF(*impl_->paginas, SomenteNumeros(Inutilizacao->Id) + "-procInutCTe.pdf", 0, "Inutilização de Numeração");
}

// The default templates are expected beside the executable, whatever the working directory.
// Existence is not checked here; a missing file shows up when the template is loaded.
fs::path ModeloDACTE() { return platform::os::executableDir() / "DACTE.fr3"; }
fs::path ModeloDACTEEventos() { return platform::os::executableDir() / "DACTE_EVENTOS.fr3"; }
fs::path ModeloDACTEInutilizacao() { return platform::os::executableDir() / "DACTE_INUTILIZACAO.fr3"; }

namespace {

// After it returns there is at least one CT-e, which lets both callers use Items(0) without a
// test.
void carregarXMLCTe(dfe::cte::TZAZiCTe& comp, const std::string& xml) {
  if (!comp.Conhecimentos.LoadFromString(xml) || comp.Conhecimentos.Count() == 0)
    throw EXMLNaoCTe();
}

}  // namespace

// Only the first CT-e of the XML is written. The callback runs after the default template is set,
// so it may replace it, but before PathPDF and Cancelada, which therefore always come from the
// arguments.
std::string DACTEPDFDoXML(const std::string& xml, const fs::path& pasta, bool cancelada, const FormaDACTE& forma) {
  dfe::cte::TZAZiCTe comp;
  carregarXMLCTe(comp, xml);
  TZAZiCTeDACTEFR dacte;
  dacte.FastFile = ModeloDACTE().string();
  if (forma) forma(dacte);
  dacte.PathPDF = pasta.string();
  dacte.Cancelada = cancelada;
  dacte.SetZAZiCTE(&comp);
  comp.Conhecimentos.Items(0).ImprimirPDF();
  // Unlinks the two locals before either is destroyed, so neither is left pointing at the other.
  dacte.SetZAZiCTE(nullptr);
  return dacte.ArquivoPDF();
}

void VisualizarDACTEDoXML(const std::string& xml, bool cancelada, const FormaDACTE& forma) {
  dfe::cte::TZAZiCTe comp;
  carregarXMLCTe(comp, xml);
  TZAZiCTeDACTEFR dacte;
  dacte.FastFile = ModeloDACTE().string();
  if (forma) forma(dacte);
  dacte.Cancelada = cancelada;
  // Set after the callback, so the preview is requested whatever the callback chose.
  dacte.MostraPreview = true;
  dacte.SetZAZiCTE(&comp);
  comp.Conhecimentos.Items(0).Imprimir();
  dacte.SetZAZiCTE(nullptr);
}

}  // namespace orvane::printforms
