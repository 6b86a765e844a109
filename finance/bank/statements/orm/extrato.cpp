/*
 * Maps the statement records to their tables and finds their rows by natural key. Each Meta
 * describes a table's columns once, on first use, and returns the same description afterwards. The
 * two getcodigo methods look in the list, then in the database, and insert a row when neither has
 * the name. AdicionarSeNaoExistir follows the first two steps for learned rules but does not
 * create one.
 */
#include "finance/bank/statements/orm/extrato.h"

#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

using namespace persistence;

const RecordMeta& TTPExtrato::Meta() {
  // A function-local static is built on the first call, under the language's guarantee of one
  // initialisation even with several threads.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTPExtrato::cdtpextrato, "cdtpextrato", Pk));
    c.push_back(col(&TTPExtrato::nmtpextrato, "nmtpextrato", AObrigatorio));
    return RecordMeta("tpextrato", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TTPExtrato>(); });
  }();
  return meta;
}

const RecordMeta& TCatExtrato::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TCatExtrato::cdcatextrato, "cdcatextrato", Pk));
    c.push_back(col(&TCatExtrato::nmcatextrato, "nmcatextrato", AObrigatorio));
    c.push_back(col(&TCatExtrato::boativar, "boativar", AObrigatorio));
    return RecordMeta("catextrato", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TCatExtrato>(); });
  }();
  return meta;
}

const RecordMeta& TExtrato::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TExtrato::cdextrato, "cdextrato", Pk));
    c.push_back(col(&TExtrato::cdcatextrato, "cdcatextrato", FK));
    c.push_back(col(&TExtrato::cdmovbancario, "cdmovbancario", FK));
    c.push_back(col(&TExtrato::cdconta, "cdconta", FK | AObrigatorio));
    c.push_back(col(&TExtrato::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TExtrato::cdnatureza, "cdnatureza", AObrigatorio));
    c.push_back(col(&TExtrato::cdtpextrato, "cdtpextrato"));
    c.push_back(col(&TExtrato::nuextrato, "nuextrato"));
    c.push_back(col(&TExtrato::vlextrato, "vlextrato"));
    c.push_back(col(&TExtrato::vlsaldo, "vlsaldo"));
    c.push_back(col(&TExtrato::boconciliado, "boconciliado"));
    c.push_back(col(&TExtrato::dsobservacao, "dsobservacao"));
    c.push_back(col(&TExtrato::vlpagamento, "vlpagamento", AZeroNulo));
    c.push_back(col(&TExtrato::vldeposito, "vldeposito", AZeroNulo));
    return RecordMeta("extrato", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TExtrato>(); });
  }();
  return meta;
}

const RecordMeta& TLinkExtrato::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLinkExtrato::cdlinkextrato, "cdlinkextrato", Pk));
    c.push_back(col(&TLinkExtrato::cdmovimentacao, "cdmovimentacao", FK | AObrigatorio));
    c.push_back(col(&TLinkExtrato::cdtpextrato, "cdtpextrato", FK | AObrigatorio));
    c.push_back(col(&TLinkExtrato::cdcatextrato, "cdcatextrato", FK | AObrigatorio));
    c.push_back(col(&TLinkExtrato::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TLinkExtrato::cdplconta, "cdplconta", FK));
    c.push_back(col(&TLinkExtrato::dsextrato, "dsextrato"));
    c.push_back(col(&TLinkExtrato::dshistorico, "dshistorico"));
    c.push_back(col(&TLinkExtrato::nuplconta, "nuplconta"));
    return RecordMeta("linkextrato", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TLinkExtrato>(); });
  }();
  return meta;
}

// Compares field by field over the whole list, so its cost grows with the list. An empty list
// gives false. The import builds its text key from these same five fields; a change to one test
// has to be made in the other.
bool TextratoList::ExisteOFX(const TExtrato& c) const {
  for (const auto& e : items)
    if (e->cdtpextrato == c.cdtpextrato && e->cdcatextrato == c.cdcatextrato && e->vlextrato == c.vlextrato &&
        e->dtemissao == c.dtemissao && e->nuextrato == c.nuextrato)
      return true;
  return false;
}

// New adds the record to the list before the lookup, so a name found or created here is answered
// from memory by the next call.
std::int32_t TtpextratoList::getcodigo(const std::string& nome) {
  int i = IndiceNome(nome);
  if (i >= 0) return items[i]->cdtpextrato;
  TTPExtrato* r = New();
  // The name is a bound parameter, so quotes in a bank's text cannot break the statement. The
  // company is part of the key: the same name in two companies has two codes.
  if (carregarRegistro(*r, "select * from tpextrato where cdempresa=:e and nmtpextrato=:n",
                       {{"e", session().cdempresa()}, {"n", nome}}))
    return r->cdtpextrato;
  // The record that the query did not fill is reused for the new row, which is why nothing is
  // appended a second time.
  r->cdtpextrato = TGerar::GerarCodigo("tpextrato");
  r->nmtpextrato = nome;
  r->Insert(false);
  return r->cdtpextrato;
}

// Works as the type lookup does, with the memo text as the name. Each distinct memo becomes a
// category of its own, because the list compares whole strings.
std::int32_t TcatextratoList::getcodigo(const std::string& nome) {
  int i = IndiceNome(nome);
  if (i >= 0) return items[i]->cdcatextrato;
  TCatExtrato* r = New();
  if (carregarRegistro(*r, "select * from catextrato where cdempresa=:e and nmcatextrato=:n",
                       {{"e", session().cdempresa()}, {"n", nome}}))
    return r->cdcatextrato;
  r->cdcatextrato = TGerar::GerarCodigo("catextrato");
  r->nmcatextrato = nome;
  r->boativar = "S";
  r->Insert(false);
  return r->cdcatextrato;
}

// Returns a position in items, not a code. Listed rules are tried first, and the first match wins.
int TlinkextratoList::AdicionarSeNaoExistir(std::int32_t acdtpextrato, std::int32_t acdcatextrato) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdtpextrato == acdtpextrato && items[i]->cdcatextrato == acdcatextrato) return static_cast<int>(i);
  // The empty record is appended so the query has something to fill. If it is filled, it is the
  // last item: with 3 rules listed before, the position is 3.
  TLinkExtrato* r = New();
  if (carregarRegistro(*r,
                       "select first 1 * from linkextrato where cdempresa=:e and cdtpextrato=:t and cdcatextrato=:c",
                       {{"e", session().cdempresa()}, {"t", acdtpextrato}, {"c", acdcatextrato}}))
    return static_cast<int>(items.size()) - 1;
  // Takes the unfilled record out again; left in, it would be listed as a rule with type 0 and
  // category 0. The miss is not remembered, so the same pair is queried again next time.
  items.pop_back();
  return -1;
}

}  // namespace orvane::finance
