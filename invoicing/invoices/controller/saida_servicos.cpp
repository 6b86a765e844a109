/*
 * Works on invoices already stored, plus one calculation on an invoice held in memory. The stock
 * entries read an invoice's items first, then replace the moves that differ in a single
 * transaction, and the period version repeats this invoice by invoice. The checks on unsent
 * documents count rows and leave the display to a callback, while the export reads invoice rows in
 * blocks and writes one file per stored XML. Each query is restricted to the session's company,
 * which must therefore be set beforehand. The commission calculation touches no database and
 * leaves saving to its caller.
 */
#include "invoicing/invoices/controller/saida_servicos.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <fstream>
#include <vector>

#include "core/interaction.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "core/text.h"
#include "invoicing/invoices/orm/arredondamento.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"

namespace orvane::invoicing {

namespace db = platform::db;
using core::Currency;
using persistence::TGerar;
using persistence::TGetSQL;
using persistence::session;

namespace {

// Turns a database value of varying numeric type into a double. Null, text or a date falls through
// to 0, which is how the null sum of an item without moves becomes a quantity of 0.
double duploDe(const core::Value& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* c = std::get_if<Currency>(&v)) return c->toDouble();
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

// A whole number as the form's rounding gives it (ties to even).
double inteiro(double v) { return std::nearbyint(v); }

std::int64_t codigoDe(const std::string& cdsaida) {
  return core::parseInt64(cdsaida);
}

}  // namespace

// ---------------------------------------------------------------- production book

bool TControllerSaidaServicos::EntradaProduto(const std::string& cdsaida, std::int32_t dias) {
  const std::int64_t e = session().cdempresa();
  // The same transaction reads the items and rewrites their moves, so the comparison and the
  // replacement belong together.
  db::Transaction tr(session().confire());
  struct Linha {
    std::int32_t cditsaida = 0, cdproduto = 0;
    double qtitem = 0, qtmovto = 0;
    core::Date dtemissao;
  };
  // The rows are gathered first and the statement's block ends before the deletes and inserts
  // below change the tables it reads.
  std::vector<Linha> linhas;
  {
    // The item's move line for its product; several moves of one item add up.
    db::Statement st(tr,
                     "select i.cditsaida, i.cdproduto, i.qtitem, s.dtemissao, "
                     "(select sum(im.qtitem) from movto m join itmovto im on im.cdempresa = m.cdempresa and "
                     "im.cdmovto = m.cdmovto and im.cdproduto = i.cdproduto where m.cdempresa = i.cdempresa and "
                     "m.cditsaida = i.cditsaida) "
                     "from itsaida i join saida s on s.cdempresa = i.cdempresa and s.cdsaida = i.cdsaida "
                     "join cfop c on c.cdcfop = i.cdcfop "
                     "where i.cdempresa = :e and i.cdsaida = :s and s.tpentsai = 'S' and c.bolivroproducao = 'S' "
                     "order by i.cditsaida");
    st.setAll({{"e", e}, {"s", codigoDe(cdsaida)}});
    st.execute();
    while (st.fetch()) {
      Linha l;
      l.cditsaida = static_cast<std::int32_t>(sales::inteiroDe(st.value(0)));
      l.cdproduto = static_cast<std::int32_t>(sales::inteiroDe(st.value(1)));
      l.qtitem = duploDe(st.value(2));
      const core::Value d = st.value(3);
      // A null issue date leaves `dtemissao` at its default value.
      if (const auto* dt = std::get_if<core::Date>(&d)) l.dtemissao = *dt;
      l.qtmovto = duploDe(st.value(4));
      linhas.push_back(l);
    }
  }
  // No item qualifies, for example when the invoice is not outgoing or no CFOP carries the flag;
  // this counts as success, with nothing written.
  if (linhas.empty()) return true;
  // Read once, so that the moves written in this run share one inclusion time.
  const core::DateTime agora = sales::agoraEm(tr);
  for (const Linha& l : linhas) {
    // Only whole quantities are compared, ties going to the even number. Item 10.4 against move 10
    // compares 10 with 10 and is left alone; item 10 without a move compares 10 with 0 and is
    // written; item 0.4 without a move compares 0 with 0 and gets none.
    if (inteiro(l.qtitem) == inteiro(l.qtmovto)) continue;
    // The lines go before their moves because this delete finds them through `movto`; with the
    // moves already gone the subquery would return nothing and the lines would stay behind.
    tr.execute("delete from itmovto where cdempresa = :e and cdmovto in (select cdmovto from movto where cdempresa = "
               ":e and cditsaida = :i)",
               {{"e", e}, {"i", l.cditsaida}});
    tr.execute("delete from movto where cdempresa = :e and cditsaida = :i", {{"e", e}, {"i", l.cditsaida}});
    // Kept in a variable because the move and its line below must carry the same code.
    const std::int32_t cdmovto = TGerar::GerarCodigo("movto");
    // `dias` is subtracted, so with `dias` 3 an invoice issued on the 10th gets a move dated the
    // 7th; a negative value would date it after the issue.
    tr.execute("insert into movto (cdempresa, cdmovto, cdtpmovto, cditsaida, dtemissao, cdusuarioi, cdcomputadori, "
               "tsinclusao) values (:e, :m, 2, :i, :d, :u, :c, :t)",
               {{"e", e},
                {"m", cdmovto},
                {"i", l.cditsaida},
                {"d", core::Date(l.dtemissao.dateTime().addDays(-dias))},
                {"u", session().cdusuario()},
                {"c", session().cdcomputador()},
                {"t", agora}});
    // The line takes the item's exact quantity, not the rounded one used in the comparison: an
    // item of 10.4 that had no move is stored as 10.4.
    tr.execute("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, cddigitado, cdusuarioi, "
               "cdcomputadori, tsinclusao) values (:e, :im, :m, :p, :q, :dg, :u, :c, :t)",
               {{"e", e},
                {"im", TGerar::GerarCodigo("itmovto")},
                {"m", cdmovto},
                {"p", l.cdproduto},
                {"q", l.qtitem},
                {"dg", core::formatInt(l.cdproduto)},
                {"u", session().cdusuario()},
                {"c", session().cdcomputador()},
                {"t", agora}});
  }
  // One commit covers the items of the invoice, so their old moves disappear and the new ones
  // appear together.
  tr.commit();
  return true;
}

// Each invoice is committed by its own EntradaProduto call. An exception midway leaves the earlier
// invoices done, and running the period again skips their items, as the quantities now agree.
bool TControllerSaidaServicos::EntradaProdutoData(core::Date inicio, core::Date fim, std::int32_t dias) {
  std::vector<std::int32_t> notas;
  {
    // The read-only transaction lives only in this block, so it has ended before the first
    // EntradaProduto opens its own. `between` includes both end dates.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdsaida from saida where cdempresa = :e and dtemissao between :i and :f order by "
                         "cdsaida");
    st.setAll({{"e", session().cdempresa()}, {"i", inicio}, {"f", fim}});
    st.execute();
    while (st.fetch()) notas.push_back(static_cast<std::int32_t>(sales::inteiroDe(st.value(0))));
  }
  auto progresso = session().interaction().startProgress("Entrada de produto", 1);
  progresso->setMax(0, static_cast<double>(notas.size()));
  for (std::int32_t cd : notas) {
    progresso->step(0, "Nota Fiscal " + core::formatInt(cd));
    EntradaProduto(core::formatInt(cd), dias);
  }
  return true;
}

bool TControllerSaidaServicos::NotaFiscalFazParteLivroProducao(const std::string& cdsaida) {
  // Looks for book lines that point directly at the invoice's items; lines reached through stock
  // moves are the matter of EntradaEstoqueNotaFazParteLivroProducao.
  return TGetSQL::getInt("select count(*) from itlivro l join itsaida i on i.cdempresa = l.cdempresa and i.cditsaida = "
                         "l.cditsaida where i.cdempresa = :e and i.cdsaida = :s",
                         {{"e", session().cdempresa()}, {"s", codigoDe(cdsaida)}}) > 0;
}

bool TControllerSaidaServicos::EntradaEstoqueNotaFazParteLivroProducao(const std::string& cdsaida) {
  // Follows the book line to its move line, then to the move and from there to the invoice item,
  // so it sees the entries that EntradaProduto writes with `cditsaida`.
  return TGetSQL::getInt("select count(*) from itlivro l join itmovto im on im.cdempresa = l.cdempresa and "
                         "im.cditmovto = l.cditmovto join movto m on m.cdempresa = im.cdempresa and m.cdmovto = "
                         "im.cdmovto join itsaida i on i.cdempresa = m.cdempresa and i.cditsaida = m.cditsaida "
                         "where i.cdempresa = :e and i.cdsaida = :s",
                         {{"e", session().cdempresa()}, {"s", codigoDe(cdsaida)}}) > 0;
}

// ---------------------------------------------------------------- unsent documents

bool TControllerSaidaServicos::VerificarNFEStDocumento(core::Date inicio, core::Date fim,
                                                      const std::string& nustdocumento, const std::string& descricao,
                                                      const MostrarLista& mostrar) {
  // `inicio` alone decides whether there is a period; `fim` is ignored when `inicio` is empty.
  const bool periodo = !inicio.isEmpty();
  // The condition text and the parameter set switch on the same flag, so :i and :f are bound only
  // when the statement contains them.
  const std::int64_t n = TGetSQL::getInt(
      std::string("select count(*) from saida where cdempresa = :e and nustdocumento = :d") +
          (periodo ? " and dtemissao between :i and :f" : ""),
      periodo ? db::Params{{"e", session().cdempresa()}, {"d", nustdocumento}, {"i", inicio}, {"f", fim}}
              : db::Params{{"e", session().cdempresa()}, {"d", nustdocumento}});
  if (n == 0) return false;
  const std::string texto = "Existe(m) " + core::formatInt(n) + " nota(s) " + descricao + ".";
  // The question is asked even when no callback was given, and the answer affects only the
  // display: the method returns true after a No as well.
  if (session().interaction().confirm(texto + "\rDeseja visualizar?") && mostrar) mostrar(nustdocumento, inicio, fim, texto);
  return true;
}

bool TControllerSaidaServicos::VerificarNFEStatus(core::Date inicio, core::Date fim, const MostrarLista& mostrar) {
  // The order is the priority of the warnings. With two invoices in "97" and five in "98", only
  // the question about the two is asked in this call.
  static const std::pair<const char*, const char*> status[] = {{"96", "enviada em offline"},
                                                              {"97", "enviada com chave diferente da SEFAZ"},
                                                              {"98", "não enviada"},
                                                              {"99", "enviada mas sem a chave"}};
  for (const auto& [codigo, descricao] : status)
    if (VerificarNFEStDocumento(inicio, fim, codigo, descricao, mostrar)) return true;
  return false;
}

// ---------------------------------------------------------------- XML export

bool TControllerSaidaServicos::Exportarxml(const std::filesystem::path& pasta, const std::vector<std::int64_t>& codigos,
                                           std::vector<std::size_t>* blocos) {
  // Limits the length of the IN list built below. 3,200 codes give blocks of 1,500, 1,500 and 200.
  constexpr std::size_t kBloco = 1500;
  bool gravou = false;
  for (std::size_t inicio = 0; inicio < codigos.size(); inicio += kBloco) {
    const std::size_t fim = std::min(codigos.size(), inicio + kBloco);
    // Records how many codes were asked for, not how many files result; sizes are appended, so a
    // vector reused between calls keeps its earlier entries.
    if (blocos) blocos->push_back(fim - inicio);
    auto progresso = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
    std::string lista;
    // The list varies in length, so it goes into the statement as text; its elements are formatted
    // from 64-bit integers, which leaves only numbers and commas.
    for (std::size_t i = inicio; i < fim; ++i) {
      if (!lista.empty()) lista += ',';
      lista += core::formatInt(codigos[i]);
    }
    struct Nota {
      std::int32_t cdsaida;
      std::string chave;
      std::int64_t nusaida;
      core::Date dtemissao;
    };
    std::vector<Nota> notas;
    {
      // Invoices without any stored XML are dropped here, so the progress maximum counts only the
      // candidates. The rows are copied to memory and the transaction ends before the files are
      // written.
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      db::Statement st(tr, "select s.cdsaida, s.nuchavenfe, s.nusaida, s.dtemissao from saida s where s.cdempresa = :e "
                           "and s.cdsaida in (" + lista + ") and (s.dsxml is not null or exists (select 1 from "
                           "saidaxml x where x.cdempresa = s.cdempresa and x.cdsaida = s.cdsaida and x.cdtpsaidaxml "
                           "in (1, 2))) order by s.cdsaida");
      st.setAll({{"e", session().cdempresa()}});
      st.execute();
      while (st.fetch()) {
        Nota n;
        n.cdsaida = static_cast<std::int32_t>(sales::inteiroDe(st.value(0)));
        const core::Value k = st.value(1);
        // A null key leaves `chave` empty, which later selects the name built from number and
        // date.
        if (const auto* t = std::get_if<std::string>(&k)) n.chave = *t;
        n.nusaida = sales::inteiroDe(st.value(2));
        const core::Value d = st.value(3);
        if (const auto* dt = std::get_if<core::Date>(&d)) n.dtemissao = *dt;
        notas.push_back(std::move(n));
      }
    }
    progresso->setMax(0, static_cast<double>(notas.size()));
    for (const Nota& n : notas) {
      progresso->step(0, "Nota Fiscal " + core::formatInt(n.nusaida));
      // Type 2 is preferred and type 1 read only when it is empty. If both come back empty the
      // invoice gets no file and raises no error.
      std::string xml = einvoice::TModelSaidaXML::dsxml(n.cdsaida, 2);
      if (xml.empty()) xml = einvoice::TModelSaidaXML::dsxml(n.cdsaida, 1);
      if (xml.empty()) continue;
      // A key's CNPJ may hold capital letters (alphanumeric CNPJ).
      const bool chave44 =
          n.chave.size() == 44 && n.chave.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
      std::string nome;
      if (chave44) {
        nome.append(n.chave).append(".xml");
      } else {
        // Day and month are padded to two digits, so invoice 123 issued on 5 March gives a name
        // starting "NF 123 - Emissao 05-03-". The ten characters of the date and the terminator
        // fit in `data`.
        const core::CivilDateTime c = n.dtemissao.civil();
        char data[16];
        std::snprintf(data, sizeof data, "%02d-%02d-%04d", c.day, c.month, c.year);
        nome = "NF " + core::formatInt(n.nusaida) + " - Emissao " + data + ".xml";
      }
      // A file that could not be written whole (no folder, a full disk) is
      // told, never counted as exported.
      std::ofstream f(pasta / nome, std::ios::binary | std::ios::trunc);
      if (f) f << xml;
      // Closing flushes the buffered bytes, so a full disk may show only here; that is why the
      // stream is tested after the close and not just after the write. The exception ends the
      // export, while files already written stay in the folder.
      if (f) f.close();
      if (!f) throw std::runtime_error("Não foi possível gravar o arquivo " + (pasta / nome).string() + ".");
      gravou = true;
    }
  }
  // False when the code list is empty or no listed invoice yielded any XML.
  return gravou;
}

// ---------------------------------------------------------------- commission of the open invoice

bool TControllerSaidaServicos::RecalcularComissao(TSaida& saida, const std::string& boarredondar) {
  // Adds up the amounts already rounded, so the invoice's commission equals the sum of what its
  // items show.
  Currency soma;
  for (auto& p : saida.itsaida) {
    TITSaida& it = *p;
    // The percentage comes from the invoice, not from the item. An item of 200.00 at 2.5 gets
    // 5.00; another item without "S" keeps its amount, say 3.00, and still counts, giving 8.00 for
    // the invoice.
    if (it.bocomissao == "S") it.vlcomissao = arredondar(it.vltotal.toDouble() * saida.prcomissao / 100, boarredondar);
    soma += it.vlcomissao;
  }
  saida.vlcomissao = soma;
  return true;
}

}  // namespace orvane::invoicing
