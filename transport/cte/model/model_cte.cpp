#include "transport/cte/model/model_cte.h"

#include <fstream>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

using persistence::session;

namespace {

bool modeloChavePublicada(const std::string& k) {
  if (k.size() != 44) return false;
  for (std::size_t i = 0; i < k.size(); ++i) {
    const char c = k[i];
    const bool letra = i >= 6 && i < 18 && c >= 'A' && c <= 'Z';
    if (!(c >= '0' && c <= '9') && !letra) return false;
  }
  return true;
}

std::string modeloDataArquivo(core::Date d) {
  const core::CivilDateTime c = d.dateTime().civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d-%02d-%04d", c.day, c.month, c.year);
  return b;
}

}  // namespace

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
  cte.dsxml = r.XML;
  cte.nuchavenfe = r.chCTe;
  cte.nuprotocolo = r.nProt;
  cte.nustdocumento = stcte::autorizado;
  return true;
}

bool TModelCTE::Exportarxml(const std::filesystem::path& path, const std::vector<std::int64_t>& lista,
                            std::vector<std::size_t>* blocos) {
  bool escreveu = false;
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
      if (modeloChavePublicada(chave)) nome = chave + (cancelado ? " cancelado.xml" : ".xml");
      else
        nome = "NF " + std::to_string(q.field("cdcte").asInt64()) + " - Emissao " +
               modeloDataArquivo(q.field("dtemissao").asDate()) + ".xml";
      std::ofstream out(path / nome, std::ios::binary | std::ios::trunc);
      out << q.field(cancelado ? "dsxmlcancel" : "dsxml").asString();
      if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + (path / nome).string() + ".");
      escreveu = true;
    }
  }
  return escreveu;
}

}  // namespace orvane::transport
