/*
 * Repairs stored goods receipts and their items over a period, and compares receipts with NF-e
 * documents, access keys and tax rules. Two runners carry most period repairs: one reads the
 * entries and lets each step write by itself, the other loads, repairs and commits the whole
 * period in one transaction. Every query written here filters by `cdempresa`, passed in, taken
 * from the entry or taken from the session. Helpers that read many rows first collect them in a
 * read-only transaction and close it before working on them. Numbers and series are compared
 * without their leading zeros, on the SQL side and on the C++ side alike.
 */
#include "receipts/entries/model/entrada.h"

#include <map>
#include <memory>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/notafiscal.h"
#include "fiscal/taxrules/model/regrast.h"
#include "session/company/orm/empresa.h"
#include "persistence/lista/recordlist.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "receipts/entries/orm/listas_compra.h"

namespace orvane::receipts {

using persistence::session;
using persistence::TGetSQL;
namespace db = platform::db;

namespace {

using TentradaList = persistence::TRecordList<TEntrada>;

// The last date comes before the first, as in the public methods; both have the same type, so
// swapped arguments would still compile. With both empty, the message is about the first date.
void exigirPeriodo(core::Date dtf, core::Date dti) {
  if (dti.isEmpty()) throw core::ValidationError("Data inicial é um campo obrigatório.");
  if (dtf.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.");
}

// The session company's entries matching `condicao` (with :i and :f the
// period), each repaired by `passo` with the progress form stepping.
template <class F>
bool repararPeriodo(const std::string& condicao, core::Date dtf, core::Date dti, bool rotular, F&& passo) {
  // Checked before anything else, so a missing date stops the run with no query made and no
  // progress form opened.
  exigirPeriodo(dtf, dti);
  TentradaList entradas;
  // `condicao` is pasted after an `and`, so an OR inside it must be in parentheses. The ordering
  // by date, then code, fixes the sequence in which entries are repaired.
  entradas.LerSql("select * from entrada where cdempresa=:e and " + condicao + " order by dtsaida, cdentrada",
                  {{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}});
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Compra", 1);
  progresso->setMax(0, entradas.Count());
  for (auto& e : entradas) {
    progresso->step(0, rotular ? "Compra: " + e->nuentrada : std::string());
    passo(*e);
  }
  // True means the run reached its end, even with no entry in the period; a failure leaves as an
  // exception.
  return true;
}

// The same over one transaction: every entry of the period is repaired, or
// none is (a refusal, a booked month, rolls the whole run back).
template <class F>
bool repararPeriodoNumaTransacao(const std::string& condicao, core::Date dtf, core::Date dti, F&& passo) {
  exigirPeriodo(dtf, dti);
  // The list is read through the same transaction that `passo` receives, so reading and repairing
  // belong to one unit. A step must write through `tr`; what it wrote elsewhere would not be
  // undone with the rest.
  db::Transaction tr(session().confire());
  TentradaList entradas;
  entradas.LerSql(tr, "select * from entrada where cdempresa=:e and " + condicao + " order by dtsaida, cdentrada",
                  {{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}});
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Compra", 1);
  progresso->setMax(0, entradas.Count());
  for (auto& e : entradas) {
    progresso->step(0, std::string());
    passo(*e, tr);
  }
  // The only commit of the run. If the third of five entries throws, this line is not reached and
  // the two already repaired are undone too.
  tr.commit();
  return true;
}

}  // namespace

// An item with no outgoing rows gives 0 rather than null, thanks to the coalesce; rows of 3 and 2
// give 5.
double TModelItentrada::qtsaidaReal(std::int32_t acditentrada, std::int64_t acdempresa) {
  return TGetSQL::getDouble("select coalesce(sum(qtitem), 0) from itsaida where cdempresa=:e and cditentrada=:i",
                            {{"e", acdempresa}, {"i", acditentrada}});
}

// Works in two phases: the codes of the negative items are collected first, then each is updated
// with the sum from `qtsaidaReal`. The result counts the items found, so 0 means none was
// negative.
std::int32_t TModelItentrada::AjustarQtSaida(std::int64_t acdempresa) {
  std::vector<std::int32_t> itens;
  {
    // Ended before the updates start, so they do not run while this cursor is still open.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cditentrada from itentrada where cdempresa=:e and qtsaida<0");
    st.set("e", acdempresa);
    st.execute();
    while (st.fetch()) itens.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
  }
  for (std::int32_t cd : itens)
    session().confire().execute("update itentrada set qtsaida=:q where cdempresa=:e and cditentrada=:i",
                                {{"q", qtsaidaReal(cd, acdempresa)}, {"e", acdempresa}, {"i", cd}});
  return static_cast<std::int32_t>(itens.size());
}

// Recomputes every item of the entry, not just the negative ones as the item repair does, and
// writes the items before the entry.
bool TModelEntrada::AjustarQtSaida(std::int32_t acdentrada) {
  TEntrada e;
  if (!e.LerTudo(acdentrada)) return false;
  for (auto& it : e.itentrada) {
    it->qtsaida = TModelItentrada::qtsaidaReal(it->cditentrada, e.cdempresa);
    it->Update();
  }
  // Must follow the loop: the flag is derived from the item list, which has to hold the new
  // quantities by then.
  e.boretorno = e.itentrada.boretorno();
  e.Update();
  return true;
}

bool TModelEntrada::AjustarControleRetorno(core::Date adtsaidaf, core::Date adtsaidai) {
  // Only the code is handed on, and `AjustarQtSaida` loads the entry again together with its
  // items. Its false for an entry no longer there is ignored, and the run goes on.
  return repararPeriodo("dtsaida between :i and :f", adtsaidaf, adtsaidai, true,
                        [](TEntrada& e) { AjustarQtSaida(e.cdentrada); });
}

bool TModelEntrada::AjustarDesconto(core::Date adtsaidaf, core::Date adtsaidai) {
  // The parentheses around the three amounts matter. Without them a row with only `vlicmssubtrib`
  // above zero would match whatever its company, model or date. An entry whose three amounts are
  // zero or null is left out.
  return repararPeriodoNumaTransacao(
      "nudocfiscalicms='55' and ((vldesconto>0) or (vlicmssubtrib>0) or (vloutdespesa>0)) and dtsaida between :i "
      "and :f",
      adtsaidaf, adtsaidai, [](TEntrada& e, db::Transaction& tr) { e.RecalcularDesconto(tr); });
}

bool TModelEntrada::AjustarCustoReal(core::Date adtsaidaf, core::Date adtsaidai) {
  // Unlike the discount repair, this takes every entry of the period, whatever its model or
  // amounts.
  return repararPeriodoNumaTransacao("dtsaida between :i and :f", adtsaidaf, adtsaidai,
                                     [](TEntrada& e, db::Transaction& tr) { e.ReCalcularCustoReal(tr); });
}

// Reads all the XML texts, then extracts the species in memory, and writes once at the end. The
// period is matched on the issue date, while the other repairs here go by `dtsaida`.
bool TModelEntrada::AjustarDsEspecia(core::Date adtf, core::Date adti) {
  struct Xml {
    std::int32_t cdentrada;
    std::string dsxml;
  };
  std::vector<Xml> xmls;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select entradaxml.cdentrada, entradaxml.dsxml from entradaxml inner join entrada on "
                     "entrada.cdempresa=entradaxml.cdempresa and entrada.cdentrada=entradaxml.cdentrada "
                     "where entradaxml.cdempresa=:e and entrada.dtemissao between :i and :f");
    st.setAll({{"e", session().cdempresa()}, {"i", adti}, {"f", adtf}});
    st.execute();
    while (st.fetch()) xmls.push_back({static_cast<std::int32_t>(st.asInt64(0)), st.asString(1)});
    tr.commit();
  }
  TentradaList especies;
  {
    std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Espécie", 1);
    progresso->setMax(0, static_cast<double>(xmls.size()));
    for (const Xml& x : xmls) {
      progresso->step(0, "Compra " + core::formatInt(x.cdentrada));
      dfe::nfe::TZAZiNFe nfe;
      bool lido = false;
      try {
        lido = nfe.NotasFiscais.LoadFromString(x.dsxml);
      } catch (const std::exception&) {
        lido = false;  // a stored text that is not a document adds nothing
      }
      if (!lido || nfe.NotasFiscais.Count() == 0) continue;
      // The species of the first volume that states one.
      std::string especie;
      // Blanks are trimmed only for the test; the text is kept as the document has it. Volumes "",
      // "CAIXA" and "PALLET" give "CAIXA".
      for (const auto& v : nfe.NotasFiscais.Items(0).NFe().Transp.Vol)
        if (!core::trimBlanks(v.esp).empty()) {
          especie = v.esp;
          break;
        }
      if (especie.empty()) continue;
      // The species column holds what the document layout allows (60
      // characters); a longer one is a damaged text, and nothing is written.
      if (core::utf8Length(especie) > 60)
        throw core::ValidationError("A espécie do volume no XML da compra " + core::formatInt(x.cdentrada) +
                                    " passa de 60 caracteres.\rNenhuma espécie foi alterada.");
      // The record is not read from the database: it carries just the company and entry codes and
      // the new species, which the array update below works from.
      TEntrada* e = especies.New();
      e->cdempresa = session().cdempresa();
      e->cdentrada = x.cdentrada;
      e->dsespecie = especie;
    }
  }
  // Kept outside the loop on purpose of the refusal above: since nothing is written until every
  // document has been examined, its message that no species was changed holds.
  persistence::TModelFiredacArrayDML::UpdateDsespecie(especies);
  return true;
}

// For callers with no transaction of their own. The other overload joins the caller's transaction
// and leaves the commit to it.
void TModelEntrada::AtualizarChaveDFE(const TEntrada& a) {
  db::Transaction tr(session().confire());
  AtualizarChaveDFE(tr, a);
  tr.commit();
}

// Looks for a key row already linked to the entry, then takes one of three paths: mark it, link
// one by its key, or release it. An entry of another model with no linked row changes nothing.
void TModelEntrada::AtualizarChaveDFE(db::Transaction& tr, const TEntrada& a) {
  // An entry that carries no company yet, code 0, is taken as belonging to the session's.
  const std::int64_t empresa = a.cdempresa != 0 ? a.cdempresa : session().cdempresa();
  const core::Value ligada = tr.scalar("select first 1 cdchavedfe from chavedfe where cdempresa=:e and cdentrada=:c",
                                       {{"e", empresa}, {"c", a.cdentrada}});
  const bool temLigada = !core::isNull(ligada);
  if (a.nudocfiscalicms == "55") {
    // The row is found by its own code here, not by the access key. `is distinct from` also
    // matches a null `bolancado`, which `<>` would skip, and a row already at 'S' is not written
    // again.
    if (temLigada)
      tr.execute("update chavedfe set bolancado='S' where cdempresa=:e and cdchavedfe=:k and "
                 "bolancado is distinct from 'S'",
                 {{"e", empresa}, {"k", ligada}});
    else
      tr.execute("update chavedfe set cdentrada=:c, bolancado='S' where cdempresa=:e and nuchavenfe=:n",
                 {{"c", a.cdentrada}, {"e", empresa}, {"n", app::TXStr::removechar(a.nuchavenfe)}});
  } else if (temLigada) {
    // Clears both the link and the mark, so the row no longer counts as entered and a later NF-e
    // entry can be linked to it by key.
    tr.execute("update chavedfe set cdentrada=null, bolancado='N' where cdempresa=:e and cdchavedfe=:k",
               {{"e", empresa}, {"k", ligada}});
  }
}

// Cuts the key at the position and size of each expected part and compares the pieces. Findings
// are appended, so lines already in `aerro` stay; an empty key adds none.
void TModelEntrada::CheckChaveNFE(const TEntrada& a, std::int32_t acduf, const std::string& anucnpj,
                                  std::vector<std::string>& aerro) {
  const std::string chave = app::TXStr::removechar(a.nuchavenfe);
  if (chave.empty()) return;
  const std::vector<TEntrada::ParteChave> partes = a.PartesChaveAcesso(acduf, anucnpj);
  // Parallel to `partes`: the reason at index i describes part i, so the order here must follow
  // that of `PartesChaveAcesso`. Index 5, the number, is read while building the array, so six
  // parts must exist.
  const std::string motivos[] = {
      "não é uma chave válida. O código da unidade federativa do emitente não confere.",
      "não é uma chave válida. O ano e mês da data de emissão da nota não confere.",
      "não é uma chave válida. O CNPJ do emitente da nota não confere.",
      "não é uma chave válida. O modelo da nota não confere.",
      "não é uma chave válida. A série da nota não confere.",
      "não é uma chave válida. O número da nota (" + partes[5].esperado + ") não confere.",
  };
  for (std::size_t i = 0; i < partes.size(); ++i) {
    if (i == 2 && a.nustdocumento == "08") continue;  // no CNPJ under a special regime
    const TEntrada::ParteChave& p = partes[i];
    // `substr` throws when the start lies past the end. A key of 10 characters yields an empty
    // piece for a part starting at 20, which is reported as a mismatch instead of raising.
    const std::string trecho = chave.size() > p.inicio ? chave.substr(p.inicio, p.tamanho) : std::string();
    if (trecho != p.esperado)
      aerro.push_back("A chave " + a.nuchavenfe + " da nota de compra " + a.nuentrada + " " + motivos[i]);
  }
}

namespace {

// The number and the series are stored as typed; "0702" and "702", "001" and
// "1" name one document, so entries are found by them without the zeros on
// their left.
constexpr const char* kNumeroDaEntrada = "trim(leading '0' from trim(nuentrada))";
// The coalesce makes a null series equal to an empty one; a series of only zeros also ends up
// empty.
constexpr const char* kSerieDaEntrada = "trim(leading '0' from trim(coalesce(nuserie, '')))";

// The C++ counterpart of the two SQL expressions above; both sides must strip alike or equal
// numbers would not meet. "0702" gives "702", and "000" gives an empty text.
std::string semZerosAEsquerda(const std::string& numero) {
  const std::string n = core::trimBlanks(numero);
  const std::size_t p = n.find_first_not_of('0');
  return p == std::string::npos ? std::string() : n.substr(p);
}

}  // namespace

// With no partner there is nothing to compare, and the answer is false without a query. The
// supplier decides when both codes are filled. The entry's own code is excluded, so a stored entry
// does not find itself.
bool TModelEntrada::existeNotaFiscal(const TEntrada& e) {
  if (e.cdfornecedor == 0 && e.cdcliente == 0) return false;
  const bool fornecedor = e.cdfornecedor != 0;
  return TGetSQL::getInt(std::string("select first 1 cdentrada from entrada where cdempresa=:e and ") +
                             kNumeroDaEntrada +
                             "=:n and " + kSerieDaEntrada + "=:s and nudocfiscalicms=:m and cdentrada<>:c and " +
                             (fornecedor ? "cdfornecedor=:p" : "cdcliente=:p"),
                         {{"e", e.cdempresa != 0 ? e.cdempresa : session().cdempresa()},
                          {"n", semZerosAEsquerda(e.nuentrada)},
                          {"s", semZerosAEsquerda(e.nuserie)},
                          {"m", e.nudocfiscalicms},
                          {"c", e.cdentrada},
                          {"p", fornecedor ? e.cdfornecedor : e.cdcliente}}) > 0;
}

namespace {

// Gives the first note of the component, however many it holds, and turns an empty component into
// a message for the user. The cast is there to call `Items` on a const component.
const dfe::nfe::TNFe& documento(const dfe::nfe::TZAZiNFe& nfe) {
  if (nfe.NotasFiscais.Count() == 0) throw core::ValidationError("Nenhuma nota fiscal eletrônica carregada.");
  return const_cast<dfe::nfe::TZAZiNFe&>(nfe).NotasFiscais.Items(0).NFe();
}

// The code of the partner of that formatted CNPJ in the table; 0 when none.
std::int64_t parceiroDoCnpj(const std::string& tabela, const std::string& cnpj) {
  // The table name also builds the column: "fornecedor" reads `cdfornecedor`. It goes into the SQL
  // as text, so it must stay one of the fixed names the callers pass. The CNPJ is matched exactly,
  // hence formatted by the callers.
  return TGetSQL::getInt("select first 1 cd" + tabela + " from " + tabela + " where cdempresa=:e and nucnpj=:n",
                         {{"e", session().cdempresa()}, {"n", cnpj}});
}

}  // namespace

bool TModelEntrada::nfeDaDmpresa(const dfe::nfe::TZAZiNFe& nfe) {
  // Both sides are reduced the same way, so a CNPJ with punctuation equals one without.
  return app::TXStr::removechar(documento(nfe).Dest.CNPJCPF) == app::TXStr::removechar(session().nucnpjEmpresa());
}

bool TModelEntrada::nfeExiste(const TEntrada& entrada, const dfe::nfe::TZAZiNFe& nfe) {
  const dfe::nfe::TNFe& n = documento(nfe);
  // Only "F" means a supplier; any other value looks among customers.
  const std::string tabela = entrada.tpentrada.tpforncliente == "F" ? "fornecedor" : "cliente";
  // An unregistered issuer gives 0 here and the count still runs with that code, whereas
  // `nfeCodigoInterno` refuses it.
  const std::int64_t codigo = parceiroDoCnpj(tabela, app::TXStr::formatarCNPJ(n.Emit.CNPJCPF));
  return TGetSQL::getInt("select count(*) from entrada where cdempresa=:e and cd" + tabela + "=:p and " +
                             kNumeroDaEntrada + "=:n and dtemissao=:d",
                         {{"e", session().cdempresa()},
                          {"p", codigo},
                          {"n", core::formatInt(n.Ide.nNF)},
                          {"d", core::Date(n.Ide.dEmi)}}) > 0;
}

// Three outcomes: an exception for an issuer not registered, an empty text for a document not yet
// entered, or the entry's code as text.
std::string TModelEntrada::nfeCodigoInterno(const dfe::nfe::TZAZiNFe& nfe) {
  const dfe::nfe::TNFe& n = documento(nfe);
  const std::string cnpj = app::TXStr::formatarCNPJ(n.Emit.CNPJCPF);
  const std::int64_t fornecedor = parceiroDoCnpj("fornecedor", cnpj);
  if (fornecedor == 0)
    throw core::ValidationError("Fornecedor " + n.Emit.xNome + " do CNPJ " + cnpj + " não está cadastrado.\r" +
                                "Cadastre o fornecedor antes de continuar.");
  const std::int64_t cd = TGetSQL::getInt(
      std::string("select first 1 cdentrada from entrada where cdempresa=:e and cdfornecedor=:f and ") +
          kNumeroDaEntrada + "=:n and dtemissao=:d",
      {{"e", session().cdempresa()}, {"f", fornecedor}, {"n", core::formatInt(n.Ide.nNF)},
       {"d", core::Date(n.Ide.dEmi)}});
  return cd == 0 ? std::string() : core::formatInt(cd);
}

// For each entry, recomputes and stores the items first, then rebuilds the entry's four totals
// from them.
bool TRecalculoEntradaBasePISCOFINS::Calcular(core::Date adtf, core::Date adti) {
  TentradaList entradas;
  entradas.LerSql(
      "select * from entrada where cdempresa=:e and dtsaida between :i and :f and vlicms>0 order by dtsaida, "
      "cdentrada",
      {{"e", session().cdempresa()}, {"i", adti}, {"f", adtf}});
  const masterdata::TEmpresa& empresa = listasCompra().Empresa();
  // Keeps each entry type after its first use: 200 entries of 3 types cost 3 reads of the type,
  // not 200.
  std::map<std::int32_t, TTpEntrada> tipos;
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Recalcular base PIS e COFINS", 1);
  progresso->setMax(0, entradas.Count());
  for (auto& p : entradas) {
    TEntrada& e = *p;
    progresso->step(0, "Compra " + e.nuentrada);
    auto t = tipos.find(e.cdtpentrada);
    if (t == tipos.end()) {
      t = tipos.emplace(e.cdtpentrada, TTpEntrada()).first;
      t->second.Select(e.cdempresa, e.cdtpentrada);
    }
    e.itentrada.LerSql("select * from itentrada where cdempresa = :e and cdentrada = :c order by cditentrada",
                       {{"e", e.cdempresa}, {"c", e.cdentrada}});
    for (auto& it : e.itentrada) {
      // The company's current flags replace those stored on the item before the two calculations
      // run.
      it->bobasesemicms = empresa.bobasesemicmsentrada;
      it->bobasesemipi = empresa.bobasesemipientrada;
      it->CalcularPis(e.boarredondar, t->second.bopis);
      it->CalcularCofins(e.boarredondar, t->second.bocofins);
      it->UpdateSemLog();
    }
    // Summed after the loop, so the totals come from recomputed items: bases of 100 and 50 give
    // 150.
    e.vlbasecofins = e.itentrada.Soma(&TITentrada::vlbasecofins);
    e.vlcofins = e.itentrada.Soma(&TITentrada::vlcofins);
    e.vlbasepis = e.itentrada.Soma(&TITentrada::vlbasepis);
    e.vlpis = e.itentrada.Soma(&TITentrada::vlpis);
    e.UpdateSemLog();
  }
  return true;
}

// Reads the items of the period, asks the tax rules for the four situations of each, and sorts the
// outcome into findings and ready update statements.
std::vector<std::string> TModelEntrada::setst(core::Date dtf, core::Date dti) {
  struct Linha {
    std::int32_t cdentrada, cditentrada, cdproduto, cdcfop;
    // The arrays share one order, icms, ipi, pis, cofins, which is also that of the select columns
    // and of `kImposto`. A change to one must be made in all.
    std::string nmproduto, st[4], recupera[4], nuentrada;
    core::Date dtsaida;
  };
  std::vector<Linha> linhas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // The left join keeps items whose product row is missing; they appear with an empty name.
    db::Statement st(
        tr,
        "select i.cdentrada,i.cditentrada,i.cdproduto,p.nmproduto,i.nusticms,i.nustipi,i.nustpis,i.nustcofins,"
        "e.dtsaida,e.nuentrada,i.borecuperaicms,i.borecuperaipi,i.borecuperapis,i.borecuperacofins,i.cdcfop "
        "from itentrada i inner join entrada e on e.cdempresa=i.cdempresa and e.cdentrada=i.cdentrada "
        "left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
        "where i.cdempresa=:e and e.dtsaida between :i and :f order by e.dtsaida");
    st.setAll({{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}});
    st.execute();
    while (st.fetch()) {
      Linha l;
      l.cdentrada = static_cast<std::int32_t>(st.asInt64(0));
      l.cditentrada = static_cast<std::int32_t>(st.asInt64(1));
      l.cdproduto = static_cast<std::int32_t>(st.asInt64(2));
      l.nmproduto = core::trimBlanks(st.asString(3));
      for (int k = 0; k < 4; ++k) l.st[k] = core::trimBlanks(st.asString(4 + k));
      l.dtsaida = st.isNull(8) ? core::Date() : std::get<core::Date>(st.value(8));
      l.nuentrada = core::trimBlanks(st.asString(9));
      for (int k = 0; k < 4; ++k) l.recupera[k] = core::trimBlanks(st.asString(10 + k));
      l.cdcfop = static_cast<std::int32_t>(st.asInt64(14));
      linhas.push_back(std::move(l));
    }
    tr.commit();
  }
  static const char* const kImposto[4] = {"icms", "ipi", "pis", "cofins"};
  // Compared only for a tax the item recovers. A recovered pis whose rule gives "50" is reported;
  // one that gives "53" is not.
  static const char* const kPadrao[4] = {"00", "00", "53", "53"};
  std::vector<std::string> relatorio, comandos;
  {
    std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Situação Tributária", 1);
    progresso->setMax(0, static_cast<double>(linhas.size()));
    for (const Linha& l : linhas) {
      progresso->step(0, "Processando dia " + core::displayDate(l.dtsaida));
      std::string novo[4];
      bool todos = true;
      for (int k = 0; k < 4; ++k) {
        novo[k] = fiscal::TModelRegraSt::GetST("entrada", l.cdproduto, l.cdcfop, kImposto[k]);
        if (novo[k].empty()) {
          todos = false;
          // The remaining taxes are still looked up, so the line reported for the item shows which
          // situations were found and which are blank.
          continue;
        }
        if (l.recupera[k] == "S" && novo[k] != kPadrao[k])
          relatorio.push_back("Nota Fiscal: " + l.nuentrada + " - CFOP " + core::formatInt(l.cdcfop) + " - " +
                              kImposto[k] + " atual " + l.st[k] + " - " + kImposto[k] + " novo  " + novo[k] +
                              " - Produto: " + core::formatInt(l.cdproduto) + " - " + l.nmproduto);
      }
      // The statement sets all four columns, so it is built only when every rule answered;
      // otherwise a blank would be written. An item may yield both a finding above and a statement
      // here.
      if (todos)
        comandos.push_back("update itentrada set nusticms='" + novo[0] + "',nustipi='" + novo[1] + "',nustpis='" +
                           novo[2] + "',nustcofins='" + novo[3] + "'where cdempresa=" +
                           core::formatInt(session().cdempresa()) + " and cdentrada=" + core::formatInt(l.cdentrada) +
                           " and cditentrada=" + core::formatInt(l.cditentrada) + ";");
      else
        relatorio.push_back("nusticms=" + novo[0] + " - nustipi=" + novo[1] + " - nustpis=" + novo[2] +
                            " - nustcofins=" + novo[3] + " - Nota Fiscal: " + l.nuentrada +
                            " - Produto: " + core::formatInt(l.cdproduto));
    }
  }
  // A single finding hides all the statements: with 10 items and one difference, only that line is
  // shown. The statements appear once the findings are gone.
  const std::vector<std::string>& mostrar = relatorio.empty() ? comandos : relatorio;
  if (!mostrar.empty()) {
    std::string texto;
    for (const std::string& s : mostrar) texto += s + "\n";
    session().interaction().showText(texto, "Situação Tributária");
  }
  return mostrar;
}

}  // namespace orvane::receipts
