/*
 * Copies a manifest with its detail rows, finds another authorised manifest of a vehicle, and
 * writes stored XML to a folder. A copy is read whole, reset in memory to a manifest that was not
 * sent, and queued as INSERT commands that run together at the end, the header ahead of its
 * details. The export goes from text lines to batches of codes, from a batch to one query, and
 * from a row to one file. No state stays here between calls: connection, company and clock come
 * from the session.
 */
#include "transport/mdfe/controller/controller_mdfe.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "session/rotina/datahora.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "transport/mdfe/model/mdfe_gerar.h"
#include "transport/mdfe/orm/mdfe.h"

namespace orvane::transport {

using namespace persistence;

namespace {

// Each detail row of the copy as an INSERT with a new key where its key is a
// generated code.
template <class L>
void copiarLista(TCmdSQLList& sql, L& destino, const L& origem, std::int32_t cdmdfe, core::DateTime agora) {
  using T = typename std::decay_t<decltype(*origem.items.front())>;
  // The key to renew comes from the table's metadata: its one primary-key column besides
  // cdempresa. With two such columns, say cdmdfe and an item number, n is 2 and no code is
  // generated, so the item number keeps the source's value under the new cdmdfe.
  const RecordMeta& m = T::Meta();
  const Column* chave = nullptr;
  int n = 0;
  for (const Column* c : m.columns())
    if (c->has(Pk) && c->name() != "cdempresa") {
      chave = c;
      ++n;
    }
  // The count is tested first, so a table without such a column (n = 0) never reaches the null
  // pointer's name. A detail keyed by cdmdfe alone takes the new manifest's code and nothing from
  // the generator.
  if (n != 1 || chave->name() == "cdmdfe") chave = nullptr;
  for (const auto& o : origem.items) {
    T* r = destino.New();
    // The whole row is copied first and the columns that must differ are overwritten after it; in
    // the other order the copy would bring back the source's cdmdfe and key.
    r->CopiarObjeto(*o);
    r->cdmdfe = cdmdfe;
    if (chave) chave->set(*r, core::Value(TGerar::GerarCodigo(m.table())));
    r->cdempresa = 0;
    sql.Adicionar(ComandoInsercao(*r, agora));
  }
}

}  // namespace

// Works with two objects, `o` as read and `m` as the copy. An unknown source returns 0 before any
// code or number is drawn.
std::int32_t TControllerMDFE::Copiar(std::int32_t cdmdfe) {
  TMDFE o;
  if (!o.LerDados(cdmdfe)) return 0;
  // copiarLista queues only what is in memory, so these lists are read before their turn comes
  // below.
  o.mdfemunicipiopercurso.Ler(o.cdmdfe);
  o.mdfeautxml.Ler(o.cdmdfe);
  const core::DateTime agora = session().serverTimestamp();
  TMDFE m;
  m.CopiarObjeto(o);
  m.dtemissao = core::Date(session().serverTimestamp());
  m.hremissao = core::Time(session().serverTimestamp());
  // The new key is set before any detail is queued, since each detail row below receives m.cdmdfe.
  m.cdmdfe = TGerar::GerarCodigo("mdfe");
  m.numdfe = ProximoNumeroMDFE(o.cdserie);
  // From here the copy loses what the source gained by being issued: status, event sequence,
  // batch, key, protocols, receipt and event XML. Left in place, they would show another
  // manifest's authorisation as the copy's own.
  m.cdstmdfe = stmdfe::naoEnviado;
  m.nuseqevento = 0;
  m.nulote = 0;
  m.cmdf = 0;
  m.dsxml.clear();
  m.nuchavenfe.clear();
  m.nuchavenfeauxiliar.clear();
  m.nuprotocoloautorizacao.clear();
  m.tsprotocoloautorizacao = {};
  m.nurecibonfe.clear();
  m.dscancelamento.clear();
  m.nuprotocolocancelamento.clear();
  m.dsxmlcancel.clear();
  m.nuprotocoloencerramento.clear();
  m.dsxmlencerramento.clear();
  m.dtencerramento = {};
  m.cdempresa = 0;

  TCmdSQLList sql;
  sql.Adicionar(ComandoInsercao(m, agora));
  copiarLista(sql, m.mdfeinfprazo, o.mdfeinfprazo, m.cdmdfe, agora);
  copiarLista(sql, m.mdfecomp, o.mdfecomp, m.cdmdfe, agora);
  copiarLista(sql, m.mdfeufpercurso, o.mdfeufpercurso, m.cdmdfe, agora);
  copiarLista(sql, m.mdfemunicipiopercurso, o.mdfemunicipiopercurso, m.cdmdfe, agora);
  copiarLista(sql, m.mdfelacre, o.mdfelacre, m.cdmdfe, agora);
  // Unloading rows hold CT-e and NF-e lists of their own, so they are walked by hand: the row is
  // queued first, then its children. Besides the cleared cdempresa only cdmdfe changes on the row;
  // its other columns keep the source's values.
  for (const auto& d : o.mdfedescarregamento.items) {
    TMDFEDescarregamento* n = m.mdfedescarregamento.New();
    n->CopiarObjeto(*d);
    n->cdmdfe = m.cdmdfe;
    n->cdempresa = 0;
    sql.Adicionar(ComandoInsercao(*n, agora));
    // The CT-e rows keep their CT-e; their transport and cargo units stay behind.
    for (const auto& c : d->mdfecte.items) {
      TMDFECTE* x = n->mdfecte.New();
      x->CopiarObjeto(*c);
      x->cdmdfe = m.cdmdfe;
      x->numdfe = m.numdfe;
      x->cdmdfecte = TGerar::GerarCodigo("mdfecte");
      x->cdempresa = 0;
      sql.Adicionar(ComandoInsercao(*x, agora));
    }
    copiarLista(sql, n->mdfenfe, d->mdfenfe, m.cdmdfe, agora);
  }
  copiarLista(sql, m.mdfecarregamento, o.mdfecarregamento, m.cdmdfe, agora);
  copiarLista(sql, m.mdfeveiculo, o.mdfeveiculo, m.cdmdfe, agora);
  copiarLista(sql, m.mdfetransportadora, o.mdfetransportadora, m.cdmdfe, agora);
  copiarLista(sql, m.mdfepedagio, o.mdfepedagio, m.cdmdfe, agora);
  copiarLista(sql, m.mdfeaverbacao, o.mdfeaverbacao, m.cdmdfe, agora);
  copiarLista(sql, m.mdfeautxml, o.mdfeautxml, m.cdmdfe, agora);
  // Up to here the rows were only queued. The notice of the changed table follows the script, so a
  // script that raises gives no notice.
  sql.ExecutaScript(false, true);
  avisarTabela("mdfe");
  return m.cdmdfe;
}

// Only status 2 counts, so a manifest still at 99 is not found. The result is the manifest's
// number, not its code, and with several matches no order is set for which one comes back.
std::int32_t TControllerMDFE::ExisteMDFENaoEncerrado(std::int32_t cdmdfe, std::int32_t cdveiculo) {
  return static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 numdfe from mdfe where cdempresa=:e and cdmdfe<>:m and cdveiculo=:v "
                      "and cdstmdfe=2",
                      {{"e", session().cdempresa()}, {"m", cdmdfe}, {"v", cdveiculo}}));
}

// Blanks around a code are dropped and the rest must be one integer: " 12" gives 12, while "1 2",
// "12a", "+5" and a value beyond 32 bits are left out. Repeated codes are kept. 3,100 codes give
// batches of 1,500, 1,500 and 100.
std::vector<std::vector<std::int32_t>> TControllerMDFE::Lotes(const std::vector<std::string>& codigos) {
  constexpr std::size_t kLote = 1500;
  std::vector<std::vector<std::int32_t>> lotes;
  for (const std::string& linha : codigos) {
    std::size_t i = linha.find_first_not_of(" \t\r");
    std::size_t f = linha.find_last_not_of(" \t\r");
    if (i == std::string::npos) continue;
    std::int32_t v = 0;
    const char* fim = linha.data() + f + 1;
    auto [p, ec] = std::from_chars(linha.data() + i, fim, v);
    if (ec != std::errc() || p != fim) continue;
    // A batch is opened only when there is a code to put in it, so none is empty and the IN list
    // built by ExportarXML has at least one parameter.
    if (lotes.empty() || lotes.back().size() == kLote) lotes.emplace_back();
    lotes.back().push_back(v);
  }
  return lotes;
}

std::string TControllerMDFE::NomeArquivoXML(const std::string& nuchavenfe, std::int32_t numdfe,
                                            const std::string& dtemissao) {
  // The key names the file only when it is a key (44 digits, the CNPJ's letters
  // allowed): a damaged stored value never reaches the file's path.
  bool chave = nuchavenfe.size() == 44;
  for (std::size_t i = 0; chave && i < nuchavenfe.size(); ++i) {
    const char c = nuchavenfe[i];
    // Letters are accepted only at positions 6 to 17 counted from zero, and only capitals;
    // elsewhere a digit is required.
    chave = (c >= '0' && c <= '9') || (i >= 6 && i < 18 && c >= 'A' && c <= 'Z');
  }
  if (chave) return nuchavenfe + ".xml";
  // Number 57 issued on 5 March 2024 gives "MDFE 57 - Emissao 05-03-2024.xml" when the date comes
  // with hyphens, as ExportarXML passes it.
  return "MDFE " + std::to_string(numdfe) + " - Emissao " + dtemissao + ".xml";
}

bool TControllerMDFE::ExportarXML(const std::filesystem::path& pasta, const std::vector<std::string>& codigos) {
  bool algum = false;
  for (const auto& lote : Lotes(codigos)) {
    std::string sql =
        "select nuchavenfe, numdfe, cdmdfe, dsxml, dsxmlcancel, dtemissao from mdfe where dsxml is not null "
        "and cdempresa=:e and cdmdfe in (";
    platform::db::Query q(session().confire());
    // One named parameter per code, :c0, :c1 and on, bound below under the same names; the codes
    // themselves never enter the SQL text.
    for (std::size_t i = 0; i < lote.size(); ++i) sql += (i ? ", :c" : ":c") + std::to_string(i);
    sql += ")";
    q.setSql(sql);
    q.setParam("e", session().cdempresa());
    for (std::size_t i = 0; i < lote.size(); ++i) q.setParam("c" + std::to_string(i), lote[i]);
    auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
    q.open();
    struct Linha {
      std::string nome;
      std::string xml;
    };
    // The batch is read to its end before the first file is written, which gives the progress bar
    // its total.
    std::vector<Linha> linhas;
    for (q.first(); !q.eof(); q.next()) {
      const std::string cancel = q.field("dsxmlcancel").asString();
      const core::CivilDateTime dt = q.field("dtemissao").asDate().civil();
      char data[16];
      std::snprintf(data, sizeof data, "%02d-%02d-%04d", dt.day, dt.month, dt.year);
      linhas.push_back({NomeArquivoXML(q.field("nuchavenfe").asString(),
                                       static_cast<std::int32_t>(q.field("numdfe").asInteger()), data),
                        cancel.empty() ? q.field("dsxml").asString() : cancel});
    }
    progresso->setMax(0, static_cast<double>(linhas.size()));
    for (const Linha& l : linhas) {
      progresso->step(0, "Lendo registros. Aguarde...");
      std::ofstream out(pasta / l.nome, std::ios::binary | std::ios::trunc);
      out << l.xml;
      // A failed file ends the whole export; the files written before it stay in the folder.
      if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + (pasta / l.nome).string() + ".");
      algum = true;
    }
  }
  return algum;
}

}  // namespace orvane::transport
