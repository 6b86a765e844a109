// Printing the stored documents of outgoing invoices: the DANFE of one
// invoice, its PDF, the correction letters' event form, and the PDFs of a
// list or a period of invoices.
#include <algorithm>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "einvoice/issue/controller/faturamento_nfse.h"
#include "einvoice/issue/controller/nota_impressao.h"
#include "invoicing/invoices/controller/saida_servicos.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "einvoice/settings/zazi/dfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"
#include "einvoice/issue/zazi/cte_report.h"
#include "printforms/cte/classe/dacte_fr.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
namespace db = platform::db;
namespace fs = std::filesystem;
using persistence::session;

namespace {

// Kind number handed to TModelSaidaXML::dsxml for an authorised text. The issuing road keeps its
// own copies beside it under other kinds: 3 for the copy to send and 4 for the one signed before a
// contingency.
constexpr int kXmlAutorizadoImpressao = 1;
// Upper bound of codes spliced into one "in (...)" list. A list of 3200 codes is read in three
// rounds of 1500, 1500 and 200.
constexpr std::size_t kBlocoImpressao = 1500;

// Accepts both integer widths and numeric text, since the column type decides which alternative
// the value holds. Text is trimmed before parsing, so " 12 " gives 12.
std::int64_t inteiroImpressao(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* s = std::get_if<std::string>(&v)) {
    try {
      return core::parseInt64(core::trimBlanks(*s));
    } catch (const std::exception&) {
    }
  }
  // Null, text that is no number and the remaining value types all end here as 0. A null number of
  // decimal places therefore prints as zero places instead of stopping the document.
  return 0;
}

// Gives the text exactly as read, without trimming; null or a number gives an empty string.
// Callers that compare a code against a literal trim it themselves where padding matters.
std::string textoImpressao(const core::Value& v) {
  const auto* s = std::get_if<std::string>(&v);
  return s ? *s : std::string();
}

// The PDF of an invoice's authorised document into the folder, in a component of its own.
void pdfDaSaida(const fs::path& path, std::int32_t cdsaida, int casasQuantidade, int casasValor,
                const std::string& status) {
  // An invoice without an authorised text is passed over in silence, so one such row does not stop
  // the export of the others.
  const std::string xml = TModelSaidaXML::dsxml(cdsaida, kXmlAutorizadoImpressao);
  if (xml.empty()) return;
  // A new component for each invoice keeps the notes of the previous one out of this PDF.
  nfe::TZAZiNFe componente;
  // Applies the settings the session already holds without reading them again. The exports that
  // loop over invoices call LerConfiguracao once before they get here.
  TDfeZazi::sessao().AplicarConfiguracao(componente);
  TControllerFaturamentoNFE::carregarxml(componente, xml);
  if (componente.NotasFiscais.Count() > 0) GerarPDFDocumentoNFe(casasQuantidade, casasValor, componente, status, path);
}

// What "Gerar PDF" wrote is shown: opened in the desktop's viewer, and the
// person told where it is.
void mostrarPdfGerado(const std::string& arquivo) {
  platform::os::openFile(arquivo);
  session().interaction().inform("Gerado PDF com sucesso.\r" + arquivo);
}

}  // namespace

// Throws when the code is not a number, but answers nullopt when the code is valid and no row
// matches: an unknown invoice, one of another company, or one that has no access key yet.
std::optional<NotaParaImpressao> LerNotaParaImpressao(const std::string& cdsaida) {
  NotaParaImpressao n;
  try {
    n.cdsaida = core::parseInt64(core::trimBlanks(cdsaida));
  } catch (const std::exception&) {
    throw core::ValidationError("Código de nota inválido: " + cdsaida);
  }
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // The left join keeps an invoice whose type row is missing; its two decimal counts then come as
  // null and turn into 0.
  db::Statement st(tr, "select s.nustdocumento, t.nucasadecimalquantidade, t.nucasadecimalvlunitario from saida s "
                       "left join tpsaida t on t.cdempresa = s.cdempresa and t.cdtpsaida = s.cdtpsaida where "
                       "s.cdempresa = :e and s.nuchavenfe is not null and s.cdsaida = :s");
  st.setAll({{"e", session().cdempresa()}, {"s", n.cdsaida}});
  st.execute();
  if (!st.fetch()) return std::nullopt;
  n.status = textoImpressao(st.value(0));
  // Quantity is column 1 and unit value column 2 here. The list queries further down select them
  // the other way round, so an index must not be carried from one to the other.
  n.casasQuantidade = static_cast<int>(inteiroImpressao(st.value(1)));
  n.casasValor = static_cast<int>(inteiroImpressao(st.value(2)));
  return n;
}

// Returns true on every path, also when there was nothing to print, so the result says nothing
// about a printed page. Trouble reaches the caller as an exception.
bool TControllerFaturamentoNFE::ImprimirDanfe(const std::string& cdsaida, bool boshowdialog, bool bomostrarview) {
  const std::optional<NotaParaImpressao> nota = LerNotaParaImpressao(cdsaida);
  if (!nota) return true;
  nfe::TZAZiNFe componente;
  TDfeZazi::sessao().AplicarConfiguracao(componente);
  carregarxml(componente, TModelSaidaXML::dsxml(nota->cdsaida, kXmlAutorizadoImpressao));
  if (componente.NotasFiscais.Count() == 0) return true;
  // The preview flag goes before the dialog flag, the reverse of this method's own parameters;
  // both are bool, so the compiler would not notice a swap. The last argument marks the DANFE of a
  // cancelled invoice, status "02".
  ImprimirDocumentoNFe(nota->casasQuantidade, nota->casasValor, componente, bomostrarview, boshowdialog, "saida",
                       nota->status == "02");
  return true;
}

// Picks the form by what is stored for the invoice. Model 98 with an authorised text goes to the
// NFS-e controller, models 55 and 65 print that text, an invoice without an authorised text tries
// the offline copy, and whatever loads no note ends in the plain invoice report.
void TControllerFaturamentoNFE::ImprimirSaida(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  // A service invoice with its NFS-e prints the DANFSe.
  if (s.nudocfiscalicms == "98" && !TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoImpressao).empty()) {
    TControllerFaturamentoNFSE::Imprimir(s.cdsaida);
    return;
  }
  bool carregado = false;
  if (!TModelSaidaXML::dsxml(s.cdsaida, kXmlAutorizadoImpressao).empty()) {
    // A service invoice prints its NFS-e.
    if (s.nudocfiscalicms == "98") return TControllerFaturamentoNFSE::Imprimir(s.cdsaida);
    // Only these two models are read as an NF-e. Another model with a stored text leaves carregado
    // false and so gets the invoice report.
    if (s.nudocfiscalicms == "55" || s.nudocfiscalicms == "65")
      carregado = CarregarXML(s, *w.fZAZiNFe) && w.fZAZiNFe->NotasFiscais.Count() > 0;
  } else {
    // Both conditions are needed: the load must succeed and must leave a note in the component,
    // because the print below works on that note.
    carregado = CarregarXMLofflINE(s, *w.fZAZiNFe) && w.fZAZiNFe->NotasFiscais.Count() > 0;
  }
  if (!carregado) {
    // Without a document the invoice report is printed, once the receivables
    // are in line with the invoice.
    if (s.tpsaida.bovlduplicatadiferentevltotal != "S") w.reconciliarDuplicatas(false);
    invoicing::TControllerSaidaServicos::Imprimir(s.cdsaida);
    return;
  }
  ImprimirDocumentoNFe(s.tpsaida.nucasadecimalquantidade, s.tpsaida.nucasadecimalvlunitario, *w.fZAZiNFe, true, true,
                       "saida", s.nustdocumento == "02");
}

// Unlike ImprimirSaida it has no fallback: without a loadable authorised note it throws, and
// neither the offline copy nor the invoice report is tried.
void TControllerFaturamentoNFE::GerarPDF(std::int32_t acdsaida) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  invoicing::TSaida& s = *w.fsaida;
  if (!CarregarXML(s, *w.fZAZiNFe) || w.fZAZiNFe->NotasFiscais.Count() == 0)
    throw core::ValidationError("Não há nota fiscal para gerar o PDF.");
  // The empty folder leaves the place to GerarPDFDocumentoNFe, which answers with the file's path.
  // An empty answer means there is no file, and then nothing is opened or announced.
  const std::string arquivo = GerarPDFDocumentoNFe(s.tpsaida.nucasadecimalquantidade,
                                                   s.tpsaida.nucasadecimalvlunitario, *w.fZAZiNFe, s.nustdocumento, {});
  if (!arquivo.empty()) mostrarPdfGerado(arquivo);
}

namespace {
// The stored event of the note, read whole: a text that does not read as an event of a
// document is never printed from what part of it held.
void lerEventoGravado(nfe::TZAZiNFe& componente, std::int64_t nusaida, const std::string& dsxml) {
  auto& eventos = componente.EventoNFe;
  // Emptied before reading so that Evento[0] below can only come from this text.
  eventos.Evento.Clear();
  // The order of the tests matters: the count is checked before Evento[0] is touched, and an event
  // without the key of its document is refused as well.
  if (!eventos.LerXMLFromString(dsxml) || eventos.Evento.Count() == 0 ||
      core::trimBlanks(eventos.Evento[0].InfEvento.chNFe).empty()) {
    // What was read in part is dropped before the throw, so a caller that catches the error does
    // not hold a component with half an event.
    eventos.Evento.Clear();
    throw core::ValidationError("O evento gravado da nota " + std::to_string(nusaida) +
                                " não é um XML de evento válido.\rO evento não pode ser impresso.");
  }
}
}  // namespace

// Needs two texts in the same component: the invoice's authorised note, loaded from the store, and
// the event, given by the caller. Only the event is mandatory here, since the answer of
// CarregarXML is not tested.
void TControllerFaturamentoNFE::ImprimirCartaCorrecao(std::int32_t acdsaida, const std::string& dsxml) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  CarregarXML(*w.fsaida, *w.fZAZiNFe);
  lerEventoGravado(*w.fZAZiNFe, w.fsaida->nusaida, dsxml);
  ImprimirEventoNFe(*w.fZAZiNFe, true, true);
}

// Same loading order as the printed letter, but it produces a file; an empty path from
// GerarPDFEventoNFe shows nothing to the user.
void TControllerFaturamentoNFE::GerarPDFCartaCorrecao(std::int32_t acdsaida, const std::string& adsxml) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  CarregarXML(*w.fsaida, *w.fZAZiNFe);
  lerEventoGravado(*w.fZAZiNFe, w.fsaida->nusaida, adsxml);
  if (const std::string arquivo = GerarPDFEventoNFe(*w.fZAZiNFe, {}); !arquivo.empty()) mostrarPdfGerado(arquivo);
}

// Works from the text alone, with no invoice row behind it. The decimal places are therefore fixed
// at 3 for quantities and 2 for values, and the status is always "00". Empty means the text held
// no note.
std::string TControllerFaturamentoNFE::exportarpdf(const fs::path& path, const std::string& adsxml) {
  nfe::TZAZiNFe componente;
  TDfeZazi::sessao().AplicarConfiguracao(componente);
  carregarxml(componente, adsxml);
  if (componente.NotasFiscais.Count() == 0) return {};
  return GerarPDFDocumentoNFe(3, 2, componente, "00", path);
}

// The result tells only that the list was not empty: algum is set for each block before anything
// is read. A list whose invoices are all filtered out by the query still gives true.
// exportarEntradapdf differs, as it counts PDFs really written.
bool TControllerFaturamentoNFE::exportarpdf(const fs::path& path, const std::vector<std::int64_t>& lista,
                                            std::vector<std::size_t>* blocos) {
  TDfeZazi::sessao().LerConfiguracao();
  bool algum = false;
  for (std::size_t inicio = 0; inicio < lista.size(); inicio += kBlocoImpressao) {
    const std::size_t fim = std::min(lista.size(), inicio + kBlocoImpressao);
    // Records how many codes were asked for in the block, not how many rows the query found or
    // PDFs were written.
    if (blocos) blocos->push_back(fim - inicio);
    algum = true;
    auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
    std::string codigos;
    // Builds "10,11,12" from integers formatted here, so no text of the caller enters the
    // statement. A code repeated inside a block yields one row, but repeated in two blocks it is
    // exported twice.
    for (std::size_t i = inicio; i < fim; ++i) codigos += (codigos.empty() ? "" : ",") + core::formatInt(lista[i]);
    struct Nota {
      std::int32_t cdsaida;
      std::int64_t nusaida;
      int casasValor, casasQuantidade;
      std::string modelo;
    };
    std::vector<Nota> notas;
    {
      // The rows are collected and the transaction closed with this scope before the first PDF, so
      // it is not held open during the slow part.
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      // Only status "00" passes, and the inner join drops invoices without a type row. Both kinds
      // disappear without notice. The column order follows the members of Nota, since push_back
      // fills it by position.
      db::Statement st(tr, "select s.cdsaida, s.nusaida, t.nucasadecimalvlunitario, t.nucasadecimalquantidade, "
                           "s.nudocfiscalicms from "
                           "saida s inner join tpsaida t on t.cdempresa = s.cdempresa and t.cdtpsaida = s.cdtpsaida "
                           "where s.nustdocumento = '00' and s.cdempresa = :e and s.cdsaida in (" +
                               codigos + ") order by s.cdsaida");
      st.setAll({{"e", session().cdempresa()}});
      st.execute();
      while (st.fetch())
        notas.push_back({static_cast<std::int32_t>(inteiroImpressao(st.value(0))), inteiroImpressao(st.value(1)),
                         static_cast<int>(inteiroImpressao(st.value(2))),
                         static_cast<int>(inteiroImpressao(st.value(3))),
                         core::trimBlanks(textoImpressao(st.value(4)))});
    }
    // The bar is sized by the rows found, not by the codes asked for, so it still reaches its end
    // when the query left some out.
    progresso->setMax(0, static_cast<double>(notas.size()));
    for (const Nota& n : notas) {
      progresso->step(0, "Exportando");
      // Service invoices take the NFS-e road, which checks company, model and status again by
      // itself. Each other model is printed from its authorised NF-e text.
      if (n.modelo == "98")
        TControllerFaturamentoNFSE::exportarpdfnfse(path, n.cdsaida);
      else
        pdfDaSaida(path, n.cdsaida, n.casasQuantidade, n.casasValor, "00");
    }
  }
  return algum;
}

// The PDF of a received document's stored text: the DANFE of an NF-e, the DACTE
// of a CT-e; a stored text that is no CT-e is passed over, as an unreadable NF-e is.
std::string TControllerFaturamentoNFE::pdfRecebido(const fs::path& path, const std::string& modelo,
                                                   const std::string& xml) {
  // Received NF-e texts use the overload with fixed decimal places. A model other than 55 and 57
  // gives an empty path, which callers count as nothing exported.
  if (modelo == "55") return exportarpdf(path, xml);
  if (modelo != "57") return {};
  // Only a stored text that is no CT-e is passed over; a form that is missing or
  // cannot be laid out stops the export with its reason.
  try {
    return DACTEPDFDaEmpresa(xml, path, false, false);
  } catch (const printforms::EXMLNaoCTe&) {
    return {};
  }
}

bool TControllerFaturamentoNFE::exportarentradapdf(const fs::path& path, core::Date dti, core::Date dtf) {
  TDfeZazi::sessao().LerConfiguracao();
  struct Documento {
    std::string modelo, xml;
  };
  std::vector<Documento> documentos;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // Both dates are included in the period. A null status is accepted beside "00", and the join
    // returns one row for each stored text of an entry.
    db::Statement st(tr,
                     "select e.nudocfiscalicms, x.dsxml from entrada e inner join entradaxml x on x.cdempresa = "
                     "e.cdempresa and x.cdentrada = e.cdentrada where e.cdempresa = :e and (e.nustdocumento = '00' "
                     "or e.nustdocumento is null) and (e.nudocfiscalicms = '55' or e.nudocfiscalicms = '57') and "
                     "e.dtsaida between :i and :f order by e.cdentrada");
    st.setAll({{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}});
    st.execute();
    while (st.fetch()) documentos.push_back({core::trimBlanks(st.asString(0)), st.asString(1)});
    tr.commit();
  }
  bool algum = false;
  // True needs at least one PDF written; documents that were passed over do not count, but they do
  // not stop the loop either.
  for (const Documento& d : documentos)
    if (!pdfRecebido(path, d.modelo, d.xml).empty()) algum = true;
  return algum;
}

// Reads and exports in blocks of 1500 like the outgoing list, holding the texts of one block in
// memory at a time. The result is true only when some document gave a PDF.
bool TControllerFaturamentoNFE::exportarEntradapdf(const fs::path& path, const std::vector<std::int64_t>& lista,
                                                   std::vector<std::size_t>* blocos) {
  TDfeZazi::sessao().LerConfiguracao();
  bool algum = false;
  for (std::size_t inicio = 0; inicio < lista.size(); inicio += kBlocoImpressao) {
    const std::size_t fim = std::min(lista.size(), inicio + kBlocoImpressao);
    if (blocos) blocos->push_back(fim - inicio);
    auto progresso = session().interaction().startProgress("Exportando", 1);
    std::string codigos;
    for (std::size_t i = inicio; i < fim; ++i) codigos += (codigos.empty() ? "" : ",") + core::formatInt(lista[i]);
    struct Documento {
      std::string modelo, xml;
    };
    std::vector<Documento> documentos;
    {
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      // Neither status nor model is filtered here, because the caller chose these entries one by
      // one. pdfRecebido leaves out the models it has no form for.
      db::Statement st(tr, "select e.nudocfiscalicms, x.dsxml from entrada e inner join entradaxml x on x.cdempresa = "
                           "e.cdempresa and x.cdentrada = e.cdentrada where e.cdempresa = :e and e.cdentrada in (" +
                               codigos + ") order by e.cdentrada");
      st.setAll({{"e", session().cdempresa()}});
      st.execute();
      while (st.fetch()) documentos.push_back({core::trimBlanks(st.asString(0)), st.asString(1)});
      tr.commit();
    }
    progresso->setMax(0, static_cast<double>(documentos.size()));
    for (const Documento& d : documentos) {
      progresso->step(0, "Exportando");
      if (!pdfRecebido(path, d.modelo, d.xml).empty()) algum = true;
    }
  }
  return algum;
}

// Always true, even when the period holds no invoice. Cancelled invoices are included, and each
// PDF gets its own invoice's status, where the list export passes "00" for all.
bool TControllerFaturamentoNFE::exportarpdfNFE(const fs::path& path, core::Date dti, core::Date dtf,
                                               const std::string& cdcliente) {
  TDfeZazi::sessao().LerConfiguracao();
  struct Nota {
    std::int32_t cdsaida;
    std::string status;
    int casasValor, casasQuantidade;
  };
  std::vector<Nota> notas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    std::string sql =
        "select s.cdsaida, s.nustdocumento, t.nucasadecimalvlunitario, t.nucasadecimalquantidade from saida s "
        "inner join tpsaida t on t.cdempresa = s.cdempresa and t.cdtpsaida = s.cdtpsaida where s.cdempresa = :e "
        "and (s.nustdocumento = '00' or s.nustdocumento = '02') and s.dtemissao between :i and :f";
    db::Params p{{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}};
    // A blank customer means all customers. Other text must be a number, otherwise parseInt64
    // throws before the query runs.
    if (!core::trimBlanks(cdcliente).empty()) {
      sql += " and s.cdcliente = :c";
      p.add("c", core::parseInt64(core::trimBlanks(cdcliente)));
    }
    db::Statement st(tr, sql + " order by s.cdsaida");
    st.setAll(p);
    st.execute();
    while (st.fetch())
      notas.push_back({static_cast<std::int32_t>(inteiroImpressao(st.value(0))), textoImpressao(st.value(1)),
                       static_cast<int>(inteiroImpressao(st.value(2))),
                       static_cast<int>(inteiroImpressao(st.value(3)))});
  }
  auto progresso = session().interaction().startProgress("Exportando", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (const Nota& n : notas) {
    progresso->step(0, "Exportando");
    // Nota holds value before quantity, while pdfDaSaida takes quantity first; both are int, so
    // the order here has to be kept by hand.
    pdfDaSaida(path, n.cdsaida, n.casasQuantidade, n.casasValor, n.status);
  }
  return true;
}

}  // namespace orvane::einvoice
