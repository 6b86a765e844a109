// The component's texts, files and streams of its invoices and events, and its mail.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "core/text.h"
#include "dfe/common/leitura.h"
#include "dfe/common/maillink.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/danfereport.h"
#include "dfe/nfe/interchange/inireader.h"
#include "dfe/nfe/interchange/iniwriter.h"
#include "dfe/nfe/interchange/jsonreader.h"
#include "dfe/nfe/interchange/jsonwriter.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

namespace fs = std::filesystem;

// ---------------- NotaFiscal ----------------

bool NotaFiscal::LerArqIni(const std::string& ini) {
  // Version, environment and emission type come from the settings and must be on the reader before
  // LerIni runs. The XML is then built from the filled invoice, so an error in either step reaches
  // the caller as an exception.
  const TConfiguracoesNFe& c = owner_.Configuracoes;
  TNFeIniReader r(nfe_);
  r.VersaoDF = c.Geral.VersaoDF();
  r.Ambiente = std::atoi(tpAmbToStr(c.WebServices.Ambiente).c_str());
  r.tpEmis = c.Geral.FormaEmissaoCodigo();
  r.LerIni(ini);
  GerarXML();
  return true;
}

std::string NotaFiscal::GerarNFeIni() const { return TNFeIniWriter(nfe_).GravarIni(); }

bool NotaFiscal::LerJSON(const std::string& json) {
  TNFeJSONReader(nfe_).LerJSON(json);
  GerarXML();
  return true;
}

std::string NotaFiscal::GerarJSON() const { return TNFeJSONWriter(nfe_).GerarJSON(); }

bool NotaFiscal::GravarStream(std::ostream& saida) {
  // XML text already held is written as it stands; it is generated only when there is none.
  // Changes made to the invoice afterwards do not show here until GerarXML runs again.
  if (xmlOriginal_.empty()) GerarXML();
  saida.write(xmlOriginal_.data(), static_cast<std::streamsize>(xmlOriginal_.size()));
  return static_cast<bool>(saida);
}

bool NotaFiscal::GravarTXT(const std::string& nomeArquivo, const std::string& pathArquivo) {
  fs::path p = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
  // Only the extension changes: a computed name "nota.xml" becomes "nota.txt" in the same folder.
  p.replace_extension(".txt");
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << GerarTXT();
  // Closing flushes the buffer, so the check that follows also catches a write that fails only at
  // this point, such as on a full disk.
  out.close();
  return !out.fail();
}

void NotaFiscal::EnviarEmail(const std::string& para, const std::string& assunto,
                             const std::vector<std::string>& mensagem, bool enviaPDF, const std::vector<std::string>& cc,
                             const std::vector<std::string>& anexos, const std::vector<std::string>& replyTo,
                             bool manterPDFSalvo, const std::vector<std::string>& bcc) {
  if (!owner_.MAIL) throw EZAZiNFeException("Componente ZAZiMail não associado");
  // Filled by position, in an order that differs from the parameters: cc, bcc, replyTo, anexos.
  // All four are string lists, so a swapped pair would still compile.
  TMensagemDFe m{para, assunto, mensagem, cc, bcc, replyTo, anexos};
  std::ostringstream xml;
  GravarStream(xml);
  m.Documento = xml.str();
  m.NomeDocumento = NumID() + "-nfe.xml";
  std::string pdf;
  if (enviaPDF && owner_.DANFE()) {
    owner_.DANFE()->ImprimirDANFEPDF(&nfe_);
    pdf = owner_.DANFE()->ArquivoPDF();
    // The PDF is attached by path, so the file has to exist until the component's EnviarEmail has
    // returned. It is deleted below after both success and failure, unless manterPDFSalvo is set.
    if (!pdf.empty()) m.Anexos.push_back(pdf);
  }
  try {
    owner_.EnviarEmail(m);
  } catch (...) {
    // The error_code form of remove does not throw on a failed deletion, so the mail's own
    // exception is the one passed on.
    std::error_code ec;
    if (!pdf.empty() && !manterPDFSalvo) fs::remove(pdf, ec);
    throw;
  }
  std::error_code ec;
  if (!pdf.empty() && !manterPDFSalvo) fs::remove(pdf, ec);
}

// ---------------- TNotasFiscais ----------------

bool TNotasFiscais::LoadFromStream(std::istream& entrada, bool gerar) {
  // The error state is cleared before the rewind, because seekg fails on a stream whose failbit is
  // set by an earlier read. Reading then starts at the beginning, wherever the caller had left the
  // position.
  entrada.clear();
  entrada.seekg(0);
  std::string text = leitura::TextoDoFluxo(entrada, kMaxBytesLote);
  if (text.size() > kMaxBytesLote)
    throw EZAZiNFeException("O texto tem mais de " + std::to_string(kMaxBytesLote) +
                            " bytes, mais do que um arquivo de NF-e.");
  return LoadFromString(text, gerar);
}

// A text that does not read is refused whole: the invoice added for it goes away
// again, and the collection keeps only what it held before.
bool TNotasFiscais::LoadFromIni(const std::string& ini) {
  const std::size_t antes = items_.size();
  try {
    Add().LerArqIni(ini);
  } catch (...) {
    items_.resize(antes);
    throw;
  }
  return Count() > 0;
}

// Follows the same all-or-nothing rule as LoadFromIni. After a successful read Count() is at least
// 1, so a text that cannot be read shows as an exception, not as false.
bool TNotasFiscais::LoadFromJSON(const std::string& json) {
  const std::size_t antes = items_.size();
  try {
    Add().LerJSON(json);
  } catch (...) {
    items_.resize(antes);
    throw;
  }
  return Count() > 0;
}

// Both texts cover only the first loaded invoice; an empty collection gives an empty string.
std::string TNotasFiscais::GerarIni() { return Count() == 0 ? std::string() : Items(0).GerarNFeIni(); }
std::string TNotasFiscais::GerarJSON() { return Count() == 0 ? std::string() : Items(0).GerarJSON(); }

// Splits the path into name and folder for the invoice's own GravarXML: "saida/nota.xml" gives
// "nota.xml" and "saida". The first failure stops the loop and leaves the files already written.
bool TNotasFiscais::GravarXML(const std::string& pathNomeArquivo) {
  fs::path p(pathNomeArquivo);
  std::string nome = pathNomeArquivo.empty() ? std::string() : p.filename().string();
  std::string pasta = pathNomeArquivo.empty() ? std::string() : p.parent_path().string();
  for (std::size_t i = 0; i < Count(); ++i)
    if (!Items(i).GravarXML(nome, pasta)) return false;
  return true;
}

bool TNotasFiscais::GravarTXT(const std::string& pathNomeArquivo) {
  if (Count() == 0) return false;
  // The header carries the number of invoices, "NOTA FISCAL|2" for two. Their texts follow in
  // collection order with blank lines dropped.
  std::string texto = "NOTA FISCAL|" + std::to_string(Count()) + "\n";
  for (std::size_t i = 0; i < Count(); ++i) {
    std::istringstream linhas(Items(i).GerarTXT());
    for (std::string l; std::getline(linhas, l);)
      if (!core::trimControl(l).empty()) texto += l + "\n";
  }
  fs::path p = pathNomeArquivo.empty() ? owner_.Configuracoes.Arquivos.PathSalvar / "NFe.TXT" : fs::path(pathNomeArquivo);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << texto;
  out.close();
  return !out.fail();
}

// ---------------- TZAZiNFe ----------------

bool TZAZiNFe::Enviar(std::int64_t lote, bool imprimir, bool sincrono, bool zipado) {
  bool ok = Enviar(lote, sincrono, zipado);
  // Printing happens only after a successful send, with a report attached, and only for confirmed
  // invoices. It does not alter the returned result.
  if (ok && imprimir && DANFE())
    for (std::size_t i = 0; i < NotasFiscais.Count(); ++i)
      if (NotasFiscais.Items(i).Confirmada()) NotasFiscais.Items(i).Imprimir();
  return ok;
}

bool TZAZiNFe::GravarStream(std::ostream& saida) {
  if (EventoNFe.XmlEnvio.empty()) EventoNFe.GerarXml();
  saida.write(EventoNFe.XmlEnvio.data(), static_cast<std::streamsize>(EventoNFe.XmlEnvio.size()));
  return true;
}

void TZAZiNFe::EnviarEmail(const TMensagemDFe& mensagem) {
  if (!MAIL) throw EZAZiNFeException("Componente ZAZiMail não associado");
  // The callback shows the mail status while sending is under way and goes back to idle when it is
  // told that sending has ended.
  EnviarPeloMail(mensagem, [this](bool enviando) { SetStatus(enviando ? TStatusZAZiNFe::stNFeEmail : TStatusZAZiNFe::stIdle); });
}

void TZAZiNFe::EnviarEmailEvento(const std::string& para, const std::string& assunto,
                                 const std::vector<std::string>& mensagem, const std::vector<std::string>& cc,
                                 const std::vector<std::string>& anexos, const std::vector<std::string>& replyTo) {
  TMensagemDFe m{para, assunto, mensagem, cc, {}, replyTo, anexos};
  std::ostringstream xml;
  GravarStream(xml);
  m.Documento = xml.str();
  // The PDF has to be produced before ArquivoPDF is read on the next line. Unlike the invoice
  // mail, this method does not delete the file afterwards.
  ImprimirEventoPDF();
  if (DANFE() && !DANFE()->ArquivoPDF().empty()) m.Anexos.push_back(DANFE()->ArquivoPDF());
  // The document is named after the digits of the first event's id: "ID110111" would give
  // "110111-procEventoNFe.xml". Without events only the suffix remains.
  std::string id = EventoNFe.Evento.empty() ? std::string() : platform::dfe::onlyDigits(EventoNFe.Evento[0].InfEvento.id);
  m.NomeDocumento = id + "-procEventoNFe.xml";
  EnviarEmail(m);
}

}  // namespace orvane::dfe::nfe
