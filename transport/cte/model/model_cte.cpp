/*
 * Stores an authorised document in its CT-e row and exports XML files or DACTE PDFs to a folder.
 * The two exports that take a list of codes split it into blocks and run one query for each; the
 * export by period runs a single query. Both PDF exports pass their open query to
 * modeloPdfsDasLinhas, which needs the columns dsxml and nustdocumento. The folder is used as
 * given, and queries are limited to the session's company.
 */
#include "transport/cte/model/model_cte.h"

#include <fstream>
#include <optional>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "einvoice/issue/zazi/cte_report.h"
#include "printforms/cte/classe/dacte_fr.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

using persistence::session;

namespace {

// Checks length and characters only, not the check digit. Positions 6 to 17, counted from 0, may
// also hold capital letters; elsewhere just digits pass, so a lowercase letter or a space makes
// the key fail.
bool modeloChavePublicada(const std::string& k) {
  if (k.size() != 44) return false;
  for (std::size_t i = 0; i < k.size(); ++i) {
    const char c = k[i];
    const bool letra = i >= 6 && i < 18 && c >= 'A' && c <= 'Z';
    if (!(c >= '0' && c <= '9') && !letra) return false;
  }
  return true;
}

// Day, month and year are joined by hyphens because the text goes into a file name, where a slash
// would act as a path separator.
std::string modeloDataArquivo(core::Date d) {
  const core::CivilDateTime c = d.dateTime().civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d-%02d-%04d", c.day, c.month, c.year);
  return b;
}

// The DACTE PDF of each row of `q` (dsxml, nustdocumento) into the folder.
bool modeloPdfsDasLinhas(platform::db::Query& q, const std::filesystem::path& path, const char* passo) {
  bool escreveu = false;
  auto progresso = session().interaction().startProgress(passo, 1);
  // Stays empty until a row with a document turns up, so a run without documents never loads the
  // form. GerarPDF calls this once per block, and so loads it again for each block that has
  // documents.
  std::optional<printforms::FormaDACTE> forma;
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, passo);
    const std::string xml = q.field("dsxml").asString();
    // The period query does not filter out rows without a document, so they are dropped here.
    if (xml.empty()) continue;
    // The company's form, read once for the run.
    if (!forma) forma = einvoice::FormaDACTEDaEmpresa(true);
    const bool cancelado = q.field("nustdocumento").asString() == stcte::cancelado;
    if (!printforms::DACTEPDFDoXML(xml, path, cancelado, *forma).empty()) escreveu = true;
  }
  return escreveu;
}

}  // namespace

// Binary mode keeps the bytes of the XML unchanged by line-end translation, and an existing file
// is replaced.
void tretornocte::SalvarXml(const std::filesystem::path& apath) const {
  std::ofstream out(apath, std::ios::binary | std::ios::trunc);
  out << XML;
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + apath.string() + ".");
}

bool TModelCTE::SalvarXmlnoBanco(TCte& cte, const tretornocte& r) {
  session().confire().execute(
      "update cte set dsxml = :x, nuchavenfe = :k, nuprotocolo = :p, nustdocumento = '00' where cdempresa = :e and "
      "cdcte = :c",
      {{"x", r.XML}, {"k", r.chCTe}, {"p", r.nProt}, {"e", cte.cdempresa}, {"c", cte.cdcte}});
  // The record is changed after the statement has run, so a database error leaves it with its
  // former values.
  cte.dsxml = r.XML;
  cte.nuchavenfe = r.chCTe;
  cte.nuprotocolo = r.nProt;
  cte.nustdocumento = stcte::autorizado;
  return true;
}

bool TModelCTE::Exportarxml(const std::filesystem::path& path, const std::vector<std::int64_t>& lista,
                            std::vector<std::size_t>* blocos) {
  bool escreveu = false;
  // With 3,200 codes the blocks hold 1500, 1500 and 200; an empty list runs no query and returns
  // false.
  for (std::size_t ini = 0; ini < lista.size(); ini += kBloco) {
    const std::size_t n = std::min(kBloco, lista.size() - ini);
    if (blocos) blocos->push_back(n);
    // The codes are numbers; the list is written from them, never from text.
    std::string codigos;
    for (std::size_t i = 0; i < n; ++i) codigos += (i ? "," : "") + std::to_string(lista[ini + i]);
    platform::db::Query q(session().confire());
    q.setSql("select nuchavenfe, dsxml, cdcte, dtemissao, dsxmlcancel, nustdocumento from cte where ((dsxml is not "
             "null and nustdocumento = '00') or (dsxmlcancel is not null and nustdocumento = '02')) and cdempresa = :e "
             "and cdcte in (" +
             codigos + ")");
    q.setParam("e", session().cdempresa());
    q.open();
    auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
    for (q.first(); !q.eof(); q.next()) {
      progresso->step(0, "Lendo registros. Aguarde...");
      const bool cancelado = q.field("nustdocumento").asString() == stcte::cancelado;
      const std::string chave = q.field("nuchavenfe").asString();
      std::string nome;
      // The key goes into a path, so it is used only after passing the check. Otherwise code 57
      // gives a name starting "NF 57 - Emissao ", followed by the issue date.
      if (modeloChavePublicada(chave)) nome = chave + (cancelado ? " cancelado.xml" : ".xml");
      else
        nome = "NF " + std::to_string(q.field("cdcte").asInt64()) + " - Emissao " +
               modeloDataArquivo(q.field("dtemissao").asDate()) + ".xml";
      std::ofstream out(path / nome, std::ios::binary | std::ios::trunc);
      // The column follows the status just as the query's condition does, so the one read here is
      // not null.
      out << q.field(cancelado ? "dsxmlcancel" : "dsxml").asString();
      if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + (path / nome).string() + ".");
      escreveu = true;
    }
  }
  return escreveu;
}

bool TModelCTE::GerarPDF(const std::filesystem::path& path, const std::vector<std::int64_t>& lista) {
  bool escreveu = false;
  for (std::size_t ini = 0; ini < lista.size(); ini += kBloco) {
    const std::size_t n = std::min(kBloco, lista.size() - ini);
    std::string codigos;
    for (std::size_t i = 0; i < n; ++i) codigos += (i ? "," : "") + std::to_string(lista[ini + i]);
    platform::db::Query q(session().confire());
    q.setSql("select dsxml, nustdocumento from cte where dsxml is not null and (nustdocumento = '00' or "
             "nustdocumento = '02') and cdempresa = :e and cdcte in (" +
             codigos + ") order by cdcte");
    q.setParam("e", session().cdempresa());
    q.open();
    // The call stands left of the "||" on purpose: the other way round, the first block that wrote
    // a PDF would stop later blocks from being processed.
    escreveu = modeloPdfsDasLinhas(q, path, "Lendo registros. Aguarde...") || escreveu;
  }
  return escreveu;
}

bool TModelCTE::exportarpdf(const std::filesystem::path& path, core::Date dti, core::Date dtf, const std::string& pessoa,
                            const std::string& codigo) {
  std::string sql =
      "select dsxml, nustdocumento from cte where nustdocumento <> '05' and cdempresa = :e and dtemissao between :i "
      "and :f";
  // Each taker type is matched with its own party column. Customer 7 as cddestinatario counts only
  // where cdctetptomador is 4; on a CT-e paid by the sender (type 1) that customer is left out.
  // Any other `pessoa`, or a blank `codigo`, exports the whole period.
  const bool doCliente = pessoa == "cliente" && !core::trimBlanks(codigo).empty();
  if (doCliente)
    sql += " and ((cdremetente = :p and cdctetptomador = 1) or (cddestinatario = :p and cdctetptomador = 4) or "
           "(cdtomador = :p and cdctetptomador = 5) or (cdrecebedor = :p and cdctetptomador = 3) or "
           "(cdexpedidor = :p and cdctetptomador = 2))";
  platform::db::Query q(session().confire());
  q.setSql(sql + " order by cdcte");
  q.setParam("e", session().cdempresa());
  q.setParam("i", dti);
  q.setParam("f", dtf);
  // Bound only when the condition that uses :p was added. The code must begin with a number, since
  // stoll throws otherwise.
  if (doCliente) q.setParam("p", static_cast<std::int64_t>(std::stoll(core::trimBlanks(codigo))));
  q.open();
  return modeloPdfsDasLinhas(q, path, "Exportando");
}

}  // namespace orvane::transport
