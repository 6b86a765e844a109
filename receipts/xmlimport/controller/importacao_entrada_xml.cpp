#include "receipts/xmlimport/controller/importacao_entrada_xml.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "session/rotina/rotinas.h"
#include "core/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/xml/reader.h"
#include "einvoice/issue/zazi/nfe_abr.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/xml.h"
#include "receipts/xmlimport/controller/importar_xml.h"

namespace orvane::receipts {

namespace fs = std::filesystem;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;

namespace {

std::string& ultimaPasta() {
  static std::string p;
  return p;
}

// The file's text; empty for a file larger than any document the XML reader
// takes, which is then reported as not a document without being read.
std::string lerArquivo(const fs::path& arquivo) {
  std::error_code ec;
  const std::uintmax_t tamanho = fs::file_size(arquivo, ec);
  if (ec || tamanho > platform::dfe::ParseLimits{}.maxBytes) return {};
  std::ifstream in(arquivo, std::ios::binary);
  std::string texto;
  if (!core::lerFluxoAte(in, platform::dfe::ParseLimits{}.maxBytes, texto)) return {};  // grown since
  return texto;
}

// One file: read once, checked, attached.
double segundosDesde(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void anexar(platform::db::Transaction& tr, const fs::path& arquivo) {
  core::Interaction& pessoa = session().interaction();
  TImportacaoEntradaXML::TemposArquivo tempos;
  tempos.arquivo = arquivo;
  auto inicio = std::chrono::steady_clock::now();
  const std::string texto = lerArquivo(arquivo);
  // The text is parsed once: the reader's document serves the checks of the
  // authorisation and the signature.
  dfe::nfe::TNFe n;
  dfe::nfe::TNFeXmlReader leitor(&n);
  leitor.Arquivo = texto;
  bool lido = false;
  try {
    lido = !texto.empty() && leitor.LerXml() && !n.infNFe.ID.empty();
  } catch (const std::exception&) {
    lido = false;
  }
  if (!lido) {
    pessoa.inform("XML inválido do arquivo \r" + arquivo.filename().string());
    return;
  }
  tempos.leitura = segundosDesde(inicio);
  const std::string numero = std::to_string(n.Ide.nNF);
  if (n.Ide.tpAmb == dfe::TZAZiTipoAmbiente::taHomologacao)
    throw ValidationError("Nota " + numero + " enviada no ambiente de homologação.");
  for (const auto& det : n.Det) {
    const std::string cfop = core::trimBlanks(det.Prod.CFOP);
    // A CFOP that is no number is not in the table either.
    const bool numero4 =
        cfop.size() == 4 && std::all_of(cfop.begin(), cfop.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!numero4 || TGetSQL::getInt("select count(*) from cfop where cdcfop=:c", {{"c", core::parseInt64(cfop)}}) == 0)
      throw ValidationError("Cfop " + cfop + " inexistente na nota " + numero);
  }
  const std::string chave = n.procNFe.chNFe;
  const std::int64_t empresa = session().cdempresa();
  const std::int64_t cdentrada =
      chave.empty() ? 0
                    : TGetSQL::getInt("select first 1 cdentrada from entrada where cdempresa=:e and nuchavenfe=:k",
                                      {{"e", empresa}, {"k", chave}});
  if (chave.empty()) {
    pessoa.inform("Nota " + numero + " não possui a autorização da SEFAZ.");
    return;
  }
  if (cdentrada == 0) {
    pessoa.inform("Nota " + numero + " com a chave " + chave + " não está lançado dentro do Orvane.");
    return;
  }
  // Only the authorised document of that key replaces what is stored.
  inicio = std::chrono::steady_clock::now();
  try {
    TControllerImportarXML::ConferirAutorizacao(leitor.Document());
  } catch (const ValidationError& e) {
    pessoa.inform("Nota " + numero + " do arquivo " + arquivo.filename().string() + " não foi anexada:\r" + e.what());
    return;
  }
  tempos.conferencia = segundosDesde(inicio);
  inicio = std::chrono::steady_clock::now();
  const platform::db::Params k{{"e", empresa}, {"c", cdentrada}};
  const bool existe = !core::isNull(tr.scalar("select cdentrada from entradaxml where cdempresa=:e and cdentrada=:c", k));
  const core::DateTime agora = session().serverTimestamp();
  if (existe)
    tr.execute("update entradaxml set dsxml=:x, tsalteracao=:t, cdusuarioa=:u, cdcomputadora=:m where cdempresa=:e and "
               "cdentrada=:c",
               {{"x", texto}, {"t", agora}, {"u", session().cdusuario()}, {"m", session().cdcomputador()},
                {"e", empresa}, {"c", cdentrada}});
  else
    tr.execute("insert into entradaxml (cdempresa, cdentrada, dsxml, tsinclusao, cdusuarioi, cdcomputadori) values "
               "(:e, :c, :x, :t, :u, :m)",
               {{"e", empresa}, {"c", cdentrada}, {"x", texto}, {"t", agora}, {"u", session().cdusuario()},
                {"m", session().cdcomputador()}});
  tempos.gravacao = segundosDesde(inicio);
  if (const auto& medir = TImportacaoEntradaXML::aoMedir()) medir(tempos);
}

}  // namespace

std::function<void(const TImportacaoEntradaXML::TemposArquivo&)>& TImportacaoEntradaXML::aoMedir() {
  static std::function<void(const TemposArquivo&)> f;
  return f;
}

bool TImportacaoEntradaXML::ImportarDiretorioNFE() {
  const std::string pasta = app::TXRotinas::SelecionarDiretorio(ultimaPasta());
  if (pasta.empty()) return false;
  ultimaPasta() = pasta;
  return ImportarDiretorioNFE(fs::path(pasta));
}

bool TImportacaoEntradaXML::ImportarDiretorioNFE(const fs::path& pasta) {
  // Every file of the folder, in name order.
  std::vector<fs::path> arquivos;
  for (const auto& e : fs::directory_iterator(pasta))
    if (e.is_regular_file()) arquivos.push_back(e.path());
  std::sort(arquivos.begin(), arquivos.end());
  auto progresso = session().interaction().startProgress("Importando XML", 1);
  progresso->setMax(0, static_cast<double>(arquivos.size()));
  // One transaction for the whole folder: a document that stops the run (of
  // the test environment, or with a CFOP the table lacks) leaves every stored
  // text as it was before the run.
  platform::db::Transaction tr(session().confire());
  for (const fs::path& a : arquivos) {
    progresso->step(0, a.filename().string());
    anexar(tr, a);
  }
  tr.commit();
  return true;
}

}  // namespace orvane::receipts
