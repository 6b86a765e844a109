/*
 * Reads a period's postings from one basis table, totals them by account and rolls each total up
 * the chart of accounts. The constructor does all the reading: it resolves the chosen accounts and
 * cost centres to level codes, filters the postings, then adds the ancestors. linhasDre and
 * linhasAnaliticas only reshape the finished object and touch no database. impostosDoPeriodo
 * stands apart, summing taxes straight from the document tables in a transaction of its own.
 */
#include "accounting/statements/controller/demonstracao.h"

#include <cmath>
#include <functional>
#include <set>

#include "core/text.h"
#include "core/value.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::accounting {

namespace db = platform::db;
using core::Currency;
using persistence::session;

// The extern declaration in the header gives this constant external linkage; a const pointer is
// otherwise local to its file.
const char* const kContaNaoCadastrada = "Conta não cadastrada no plano de contas";

// The name is pasted into SQL, and "cd" + name must be the table's key column, because the
// constructor sorts by it. A value outside the enumerators ends up at baixabaixa.
const char* tabelaDaBase(BaseContabil b) {
  switch (b) {
    case BaseContabil::Competencia: return "baixacompetencia";
    case BaseContabil::Caixa: return "baixacaixa";
    case BaseContabil::Baixa: return "baixabaixa";
  }
  return "baixabaixa";
}

namespace {

// NULL or another type gives 0, which the walk up the chart reads as "no parent".
std::int64_t inteiro(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}
// Chart and posting codes both pass through here, so blanks around a level code cannot keep the
// two from matching as map keys.
std::string texto(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return core::trimBlanks(*s);
  return {};
}
Currency moeda(const core::Value& v) {
  if (const auto* m = std::get_if<Currency>(&v)) return *m;
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  // A whole number counts units, so it is scaled to the raw form: 5 becomes 5 × kScale.
  if (const auto* i = std::get_if<std::int64_t>(&v)) return Currency::fromRaw(*i * Currency::kScale);
  return {};
}
core::Date data(const core::Value& v) {
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  if (const auto* t = std::get_if<core::DateTime>(&v)) return core::Date(*t);
  return {};
}

// " and <coluna> in (:<p>0, :<p>1, ...)" with the codes bound.
void naLista(std::string& sql, db::Params& p, const char* coluna, const char* prefixo,
             const std::vector<std::int64_t>& codigos) {
  // No codes means no restriction; "in ()" would not be valid SQL.
  if (codigos.empty()) return;
  sql += std::string(" and ") + coluna + " in (";
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    // Codes 7 and 9 with prefix "c" give "(:c0, :c1)". Each call on the same statement needs its
    // own prefix, or the names would collide.
    const std::string nome = prefixo + std::to_string(i);
    sql += (i ? ", :" : ":") + nome;
    p.add(nome, codigos[i]);
  }
  sql += ")";
}

struct Registro {
  std::int32_t cd = 0, pai = 0;
  std::string nunivel, nome;
};

// The level codes of a company's accounts or cost centres, with a chosen
// code's whole subtree.
std::set<std::string> subarvores(const std::unordered_map<std::int32_t, Registro>& todos,
                                 const std::vector<std::int64_t>& escolhidos) {
  std::set<std::string> niveis;
  for (std::int64_t cd : escolhidos) {
    auto it = todos.find(static_cast<std::int32_t>(cd));
    // An empty level code is a prefix of every string and would select the whole chart.
    if (it == todos.end() || it->second.nunivel.empty()) continue;
    // Descent is read from the text of the code: choosing "1.02" also takes "1.02.003". Level
    // codes are returned, not account keys, because that is what the postings are compared by.
    for (const auto& [c, r] : todos)
      if (r.nunivel.rfind(it->second.nunivel, 0) == 0) niveis.insert(r.nunivel);
  }
  return niveis;
}

std::unordered_map<std::int32_t, Registro> lerArvore(db::Transaction& tr, const std::string& tabela,
                                                     std::int64_t empresa) {
  std::unordered_map<std::int32_t, Registro> m;
  // Both queries give key, parent, level code and name in the same order, so the loop below reads
  // either by position. A table name other than "plconta" reads the cost centres.
  const std::string sql = tabela == "plconta"
                              ? "select cdplconta, cdplcontapai, nunivel, nmplconta from plconta where cdempresa=:e"
                              : "select cdcntcusto, cdcntcustopai, nunivel, nmcntcusto from cntcusto where cdempresa=:e";
  db::Statement st(tr, sql);
  st.set("e", empresa);
  st.execute();
  while (st.fetch()) {
    Registro r;
    r.cd = static_cast<std::int32_t>(inteiro(st.value(0)));
    r.pai = static_cast<std::int32_t>(inteiro(st.value(1)));
    r.nunivel = texto(st.value(2));
    r.nome = texto(st.value(3));
    m.emplace(r.cd, std::move(r));
  }
  return m;
}

// `a` ÷ `b` × 100 rounded half to even to four places, in exact integers;
// empty for b = 0.
std::optional<double> percentual(Currency a, Currency b) {
  if (b.isZero()) return std::nullopt;
  // 128 bits because a 64-bit raw amount times a million can overflow 64. The scale of the two
  // amounts cancels out, so raw values can be divided directly.
  __int128 n = static_cast<__int128>(a.raw()) * 1000000;  // ×100, and four places
  __int128 d = b.raw();
  // With a positive divisor, the remainder and the rounding direction depend on the sign of n
  // alone.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  __int128 q = n / d;
  const __int128 r = n % d;
  const __int128 dobro = 2 * (r < 0 ? -r : r);
  // Raw 2 ÷ 3 gives q = 666666 and r = 2; twice the remainder, 4, exceeds 3, so q becomes 666667,
  // or 66.6667. On an exact half only an odd q moves. The sign comes from n because q may be 0.
  if (dobro > d || (dobro == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
  return static_cast<double>(q) / 10000;
}

}  // namespace

Demonstracao::Demonstracao(BaseContabil base, const FiltroDemonstracao& f, core::Progress& progresso,
                           std::string_view aviso) {
  const std::int64_t empresa = session().cdempresa();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  const auto plano = lerArvore(tr, "plconta", empresa);
  // Postings carry the level code and not the account key, so this leads from a posting back to
  // its chart row.
  std::unordered_map<std::string, std::int32_t> contaDoNivel;
  for (const auto& [cd, r] : plano) contaDoNivel[r.nunivel] = cd;
  const std::set<std::string> contasEscolhidas = subarvores(plano, f.plcontas);
  std::set<std::string> centrosEscolhidos;
  if (!f.cntcustos.empty()) centrosEscolhidos = subarvores(lerArvore(tr, "cntcusto", empresa), f.cntcustos);

  const std::string tabela = tabelaDaBase(base);
  std::string sql = "select nuplconta, nucntcusto, nubaixa, dshistorico, dtbaixa, vlbaixa from " + tabela +
                    " where cdempresa=:e and dtbaixa between :i and :f";
  db::Params p{{"e", empresa}, {"i", f.dti}, {"f", f.dtf}};
  // This works because the posting records store a key of 0 as NULL.
  if (f.somenteTitulos) sql += " and (cdduplicata is not null or cdautpagto is not null)";
  naLista(sql, p, "cdfuncionario", "u", f.funcionarios);
  naLista(sql, p, "cdcliente", "c", f.clientes);
  naLista(sql, p, "cdfornecedor", "o", f.fornecedores);
  // Key order fixes the order of the postings, and through their first postings that of the
  // accounts.
  sql += " order by cd" + tabela;
  progresso.setText(0, aviso);
  // Own totals stay apart from vlsaldo until the roll-up; adding them there while reading would
  // count them twice.
  std::unordered_map<std::string, Currency> proprio;
  {
    db::Statement st(tr, sql);
    st.setAll(p);
    st.execute();
    while (st.fetch()) {
      progresso.step(0, aviso);
      Lancamento l;
      l.nuplconta = texto(st.value(0));
      const std::string nucntcusto = texto(st.value(1));
      // The test is on the filter, not on the resolved set: a choice that matches no account must
      // give no postings, not all of them.
      if (!f.plcontas.empty() && !contasEscolhidas.count(l.nuplconta)) continue;
      if (!f.cntcustos.empty() && !centrosEscolhidos.count(nucntcusto)) continue;
      l.nubaixa = texto(st.value(2));
      l.dshistorico = texto(st.value(3));
      l.dtbaixa = data(st.value(4));
      l.vlbaixa = moeda(st.value(5));
      if (!porNivel_.count(l.nuplconta)) {
        ContaDemonstracao c;
        auto cd = contaDoNivel.find(l.nuplconta);
        if (cd != contaDoNivel.end()) {
          const Registro& r = plano.at(cd->second);
          c.cdplconta = r.cd;
          c.cdplcontapai = r.pai;
          c.nmplconta = r.nome;
        } else {
          // The key and parent stay 0, so the roll-up finds no ancestor and linhasDre makes the
          // line a root.
          c.nmplconta = kContaNaoCadastrada;
        }
        c.nunivel = l.nuplconta;
        // The index is taken before push_back, when size() is still the position the new account
        // will get.
        porNivel_[c.nunivel] = contas_.size();
        contas_.push_back(std::move(c));
      }
      proprio[l.nuplconta] += l.vlbaixa;
      lancamentos_.push_back(std::move(l));
    }
  }
  tr.commit();
  // Each account's own postings go to it and to every ancestor, which is
  // added to the list when it received none of its own.
  const std::size_t lancadas = contas_.size();
  for (std::size_t i = 0; i < lancadas; ++i) {
    // Held by value, and accounts are reached by index throughout, because push_back below may
    // move the vector's elements. With 100 on "1.01.001" and 50 on its parent "1.01", the parent
    // ends at 150 and so does "1" above it.
    const Currency v = proprio[contas_[i].nunivel];
    contas_[i].vlsaldo += v;
    std::int32_t pai = contas_[i].cdplcontapai;
    // Parent codes already visited, so that a loop in the chart ends the walk instead of running
    // forever.
    std::set<std::int32_t> vistos;
    while (pai != 0 && vistos.insert(pai).second) {
      auto r = plano.find(pai);
      if (r == plano.end()) break;
      auto at = porNivel_.find(r->second.nunivel);
      if (at == porNivel_.end()) {
        ContaDemonstracao c;
        c.cdplconta = r->second.cd;
        c.cdplcontapai = r->second.pai;
        c.nunivel = r->second.nunivel;
        c.nmplconta = r->second.nome;
        at = porNivel_.emplace(c.nunivel, contas_.size()).first;
        contas_.push_back(std::move(c));
      }
      contas_[at->second].vlsaldo += v;
      pai = r->second.pai;
    }
  }
}

// Null for a level that neither had postings nor was reached as an ancestor. The pointer leads
// into contas_ and must not outlive the object.
const ContaDemonstracao* Demonstracao::conta(const std::string& nunivel) const {
  auto it = porNivel_.find(nunivel);
  return it == porNivel_.end() ? nullptr : &contas_[it->second];
}

std::vector<LinhaDre> linhasDre(const Demonstracao& d) {
  std::vector<LinhaDre> linhas;
  const auto& contas = d.contas();
  std::unordered_map<std::int32_t, std::vector<std::size_t>> filhos;
  std::vector<std::size_t> raizes;
  // Keys of the accounts present. Those outside the chart all have key 0 and are left out, so that
  // nothing is hung under them.
  std::set<std::int32_t> naLista;
  for (const ContaDemonstracao& c : contas)
    if (c.cdplconta != 0) naLista.insert(c.cdplconta);
  for (std::size_t i = 0; i < contas.size(); ++i) {
    const ContaDemonstracao& c = contas[i];
    // An account whose parent is not in the statement becomes a root, so its amount still shows.
    if (c.cdplcontapai != 0 && naLista.count(c.cdplcontapai))
      filhos[c.cdplcontapai].push_back(i);
    else
      raizes.push_back(i);
  }
  // Indexes from the root to the account being visited; andar pushes on entry and pops on exit, so
  // siblings start from the same path.
  std::vector<std::size_t> caminho;
  std::function<void(std::size_t)> andar = [&](std::size_t i) {
    caminho.push_back(i);
    const ContaDemonstracao& c = contas[i];
    auto f = c.cdplconta != 0 ? filhos.find(c.cdplconta) : filhos.end();
    // At the fifth level a line is written even if there are children, whose amounts its vlsaldo
    // already holds. A parent's own postings get no line: with 50 of its own and a child of 100,
    // the level shows 150 and the child 66.6667 percent.
    if (caminho.size() < 5 && f != filhos.end() && !f->second.empty()) {
      for (std::size_t k : f->second) andar(k);
    } else {
      LinhaDre l;
      l.cdplconta = c.cdplconta;
      l.nunivel = c.nunivel;
      l.nmplconta = c.nmplconta;
      for (std::size_t j = 0; j < caminho.size(); ++j) {
        const ContaDemonstracao& n = contas[caminho[j]];
        NivelDre nivel;
        nivel.nunivel = n.nunivel;
        nivel.nmplconta = n.nmplconta;
        nivel.vlplconta = n.vlsaldo;
        // The root has nothing to be compared with, so its shares stay empty; at the second level
        // both shares are equal, the parent being the root.
        if (j > 0) {
          nivel.prplconta = percentual(n.vlsaldo, contas[caminho[j - 1]].vlsaldo);
          nivel.prTplconta = percentual(n.vlsaldo, contas[caminho[0]].vlsaldo);
        }
        l.niveis.push_back(std::move(nivel));
      }
      linhas.push_back(std::move(l));
    }
    caminho.pop_back();
  };
  for (std::size_t r : raizes) andar(r);
  return linhas;
}

std::vector<LinhaAnalitica> linhasAnaliticas(const Demonstracao& d) {
  std::vector<LinhaAnalitica> v;
  std::set<std::string> comLancamento;
  for (const Lancamento& l : d.lancamentos()) {
    // Never null here: the constructor creates an account for each posting it keeps.
    const ContaDemonstracao* c = d.conta(l.nuplconta);
    LinhaAnalitica a;
    a.cdplconta = c->cdplconta;
    a.cdplcontapai = c->cdplcontapai;
    a.nunivel = l.nuplconta;
    a.nmplconta = c->nmplconta;
    a.nubaixa = l.nubaixa;
    a.nmproduto = l.dshistorico;
    a.vltotal = l.vlbaixa;
    // The account's whole total repeats on each of its postings, so this column must not be summed
    // over the lines; vltotal is the one that adds up.
    a.vlsaldo = c->vlsaldo;
    a.dtbaixa = l.dtbaixa;
    v.push_back(std::move(a));
    comLancamento.insert(l.nuplconta);
  }
  for (const ContaDemonstracao& c : d.contas()) {
    // What remains are ancestors without postings of their own; their line keeps vltotal at 0 and
    // the posting fields empty.
    if (comLancamento.count(c.nunivel)) continue;
    LinhaAnalitica a;
    a.cdplconta = c.cdplconta;
    a.cdplcontapai = c.cdplcontapai;
    a.nunivel = c.nunivel;
    a.nmplconta = c.nmplconta;
    a.vlsaldo = c.vlsaldo;
    v.push_back(std::move(a));
  }
  return v;
}

ImpostosPeriodo impostosDoPeriodo(const core::Date& dti, const core::Date& dtf, bool comAjuste) {
  ImpostosPeriodo r;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  const db::Params p{{"e", session().cdempresa()}, {"i", dti}, {"f", dtf}};
  // The same three parameters are bound for each query, so each uses :e, :i and :f.
  auto soma = [&](const std::string& sql) { return moeda(tr.scalar(sql, p)); };
  struct Credito {
    const char* coluna;
    const char* flag;
    Currency ImpostosPeriodo::*campo;
  };
  // A cancelled, denied or voided document bore no tax: none of its items counts.
  const std::string valida = "coalesce(%.nustdocumento,'') not in ('02','03','04','05')";
  // "%" stands for the table alias, n for receipts and s for outgoing documents. A NULL status
  // becomes '' and counts as valid.
  const std::string entradaValida = core::replaceAll(valida, "%", "n"), saidaValida = core::replaceAll(valida, "%", "s");
  // The member pointer lets one loop body fill four different totals, each from its own column and
  // recovery flag.
  for (const Credito& c : {Credito{"vlicms", "borecuperaicms", &ImpostosPeriodo::vlicmsentrada},
                           Credito{"vlipi", "borecuperaipi", &ImpostosPeriodo::vlipientrada},
                           Credito{"vlpis", "borecuperapis", &ImpostosPeriodo::vlpisentrada},
                           Credito{"vlcofins", "borecuperacofins", &ImpostosPeriodo::vlcofinsentrada}}) {
    const std::string col = c.coluna, flag = c.flag;
    // A credit has two parts: receipt items, dated by the receipt's dtsaida, and itsaida items,
    // dated by dtemissao. Both must have the flag at 'S'.
    r.*c.campo = soma("select coalesce(sum(i." + col + "), 0) from itentrada i join entrada n on "
                      "n.cdempresa=i.cdempresa and n.cdentrada=i.cdentrada where i.cdempresa=:e and i." + flag +
                      "='S' and n.dtsaida between :i and :f and " + entradaValida) +
                 soma("select coalesce(sum(i." + col + "), 0) from itsaida i join saida s on s.cdempresa=i.cdempresa "
                      "and s.cdsaida=i.cdsaida where i.cdempresa=:e and i." + flag +
                      "='S' and s.dtemissao between :i and :f and " + saidaValida);
  }
  if (comAjuste)
    r.vlicmsentrada += soma("select coalesce(sum(i.vlicmsajuste), 0) from itentrada i join entrada n on "
                            "n.cdempresa=i.cdempresa and n.cdentrada=i.cdentrada where i.cdempresa=:e and "
                            "n.dtsaida between :i and :f and " + entradaValida);
  // Shared tail of the debit queries; the leading blank lets it follow the select list directly.
  const std::string saida = " from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida "
                            "where i.cdempresa=:e and s.tpentsai='S' and s.dtemissao between :i and :f and " +
                            saidaValida;
  // The cte table takes the alias s so that saidaValida applies to it unchanged.
  r.vlicmssaida = soma("select coalesce(sum(i.vlicms), 0)" + saida) +
                  soma("select coalesce(sum(s.vlicms), 0) from cte s where s.cdempresa=:e and s.dtemissao between :i "
                       "and :f and " + saidaValida);
  r.vlipisaida = soma("select coalesce(sum(i.vlipi), 0)" + saida);
  r.vlpissaida = soma("select coalesce(sum(i.vlpis), 0)" + saida);
  r.vlcofinssaida = soma("select coalesce(sum(i.vlcofins), 0)" + saida);
  // With comAjuste this query is skipped and vlisssaida stays 0.
  if (!comAjuste) r.vlisssaida = soma("select coalesce(sum(i.vliss), 0)" + saida);
  tr.commit();
  return r;
}

}  // namespace orvane::accounting
