/*
 * Recomputes balances from the rows they derive from, lists the stored values that differ, and can
 * have the balance service recompute the records concerned. Titles and advances are compared with
 * sums of their settlements taken in one query; accounts are replayed in memory, movement by
 * movement, and the same run checks the movements, the account and its daily history. The findings
 * go through one collector into a single list. The repair reads the codes back out of the key
 * texts, so the "column=number" layout of a key must stay in step between the two.
 */
#include "finance/balances/model/balance_check.h"

#include <map>
#include <set>

#include "core/currency.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;

namespace {

// Accepts the different types a column or a sum can arrive in; integers are whole currency units.
// Null becomes zero, so a title whose left join finds no settlement is compared with 0.
Currency moedaBalanceCheck(const db::Statement& s, int i) {
  if (s.isNull(i)) return {};
  core::Value v = s.value(i);
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* n = std::get_if<std::int64_t>(&v)) return Currency::fromUnits(*n);
  if (const auto* n = std::get_if<std::int32_t>(&v)) return Currency::fromUnits(*n);
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  return {};
}

// A timestamp loses its time of day, so it compares equal to the plain date. Null becomes the
// empty date.
core::Date dataBalanceCheck(const db::Statement& s, int i) {
  if (s.isNull(i)) return {};
  core::Value v = s.value(i);
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  if (const auto* d = std::get_if<core::DateTime>(&v)) return core::Date(*d);
  return {};
}

std::int64_t inteiroBalanceCheck(const db::Statement& s, int i) { return s.isNull(i) ? 0 : s.asInt64(i); }

std::string texto(Currency v) { return core::displayText(core::Value(v)); }
std::string texto(core::Date d) { return d.isEmpty() ? std::string() : core::displayDate(d); }
std::string texto(std::int64_t v) { return core::formatInt(v); }

// Keeps a reference to the caller's list, which must outlive it.
class Coletor {
 public:
  explicit Coletor(std::vector<DiferencaSaldo>& out) : out_(out) {}
  template <class T>
  void comparar(const std::string& tabela, const std::string& chave, const char* coluna, T gravado, T recalculado) {
    // The values are compared in their own type and turned into text only when they differ.
    if (gravado != recalculado) out_.push_back({tabela, chave, coluna, texto(gravado), texto(recalculado)});
  }
  // Reports a value that should be stored and is not: the stored side stays empty and the expected
  // value goes on the recomputed side.
  void faltando(const std::string& tabela, const std::string& chave, const char* coluna, const std::string& valor) {
    out_.push_back({tabela, chave, coluna, std::string(), valor});
  }
  void faltando(const std::string& tabela, const std::string& chave, const char* coluna, const std::string& gravado,
                const std::string& esperado) {
    out_.push_back({tabela, chave, coluna, gravado, esperado});
  }

 private:
  std::vector<DiferencaSaldo>& out_;
};

// Checks receivables or payables with the same code. The table name given in t also forms the
// column names, "cd" + t for instance, so it must be "duplicata" or "autpagto"; the company and
// code are bound as parameters.
void titulos(db::Transaction& tr, const std::string& t, std::int64_t e, std::int32_t codigo, Coletor& c) {
  const bool receber = t == "duplicata";
  const std::string face = receber ? "vlduplicata" : "vlautpagto";
  const std::string status = receber ? "cdstduplicata" : "cdstautpagto";
  // The reads below go by position: 0 to 12 are stored values, 13 to 20 the sums over the
  // settlements, 21 and 22 the date and user of the settlement with the highest code, 23 and 24
  // the commission. Payables select 0, 0 there to keep the positions equal. The left joins keep
  // titles that have no settlement.
  std::string sql =
      "select d.cd" + t + ", d." + face + ", d.vlbaixa, d.vlsaldo, d.vlrecebido, d.vldesconto, d.vlmulta, d.vljuros, "
      "d.vldevolucao, d.vlabatimento, d.dtbaixa, d.cdusuariobaixa, d." + status +
      ", s.n, s.vlbaixa, s.vlliquido, s.vldesconto, s.vlmulta, s.vljuro, s.vldevolucao, s.vlabatimento, u.dtbaixa, "
      "u.cdusuarioi, " + (receber ? "d.vlcomissao, d.vlcomissaoaberta" : "0, 0") + " from " + t +
      " d left join (select cd" + t +
      ", count(*) n, sum(vlbaixa) vlbaixa, sum(vlliquido) vlliquido, sum(vldesconto) vldesconto, sum(vlmulta) vlmulta, "
      "sum(vljuro) vljuro, sum(vldevolucao) vldevolucao, sum(vlabatimento) vlabatimento, max(cdbaixa) ultimo from "
      "baixa where cd" + t + " is not null group by cd" + t + ") s on s.cd" + t + " = d.cd" + t +
      " left join baixa u on u.cd" + t + " = s.cd" + t + " and u.cdbaixa = s.ultimo where d.cdempresa = :e";
  db::Params p{{"e", e}};
  // Code 0 means all the titles of the company.
  if (codigo) {
    sql += " and d.cd" + t + " = :c";
    p.add("c", codigo);
  }
  db::Statement s(tr, sql);
  s.setAll(p);
  s.execute();
  while (s.fetch()) {
    const std::string chave = "cd" + t + "=" + texto(inteiroBalanceCheck(s, 0));
    const Currency vlface = moedaBalanceCheck(s, 1);
    const std::int64_t n = inteiroBalanceCheck(s, 13);
    const Currency vlbaixa = moedaBalanceCheck(s, 14);
    const Currency saldo = vlface - vlbaixa;
    const std::int64_t st = inteiroBalanceCheck(s, 12);
    // Status 3 is kept as it is. Otherwise the count is tested before the balance, so a title of
    // face 0 without settlements is 1 and not 2. A face of 100.00 with 40.00 settled leaves 60.00
    // and expects 4; with 100.00 settled it expects 2.
    const std::int64_t esperado = st == 3 ? 3 : (n == 0 ? 1 : (saldo.isZero() ? 2 : 4));
    // A face value below the settlements: no recomputation mends it.
    if (saldo < Currency()) c.faltando(t, chave, face.c_str(), texto(vlface), "não menor que " + texto(vlbaixa));
    c.comparar(t, chave, "vlbaixa", moedaBalanceCheck(s, 2), vlbaixa);
    c.comparar(t, chave, "vlsaldo", moedaBalanceCheck(s, 3), saldo);
    // The received amount is checked against the sum of vlliquido, while the balance above uses
    // the sum of vlbaixa.
    c.comparar(t, chave, "vlrecebido", moedaBalanceCheck(s, 4), moedaBalanceCheck(s, 15));
    c.comparar(t, chave, "vldesconto", moedaBalanceCheck(s, 5), moedaBalanceCheck(s, 16));
    c.comparar(t, chave, "vlmulta", moedaBalanceCheck(s, 6), moedaBalanceCheck(s, 17));
    c.comparar(t, chave, "vljuros", moedaBalanceCheck(s, 7), moedaBalanceCheck(s, 18));
    c.comparar(t, chave, "vldevolucao", moedaBalanceCheck(s, 8), moedaBalanceCheck(s, 19));
    c.comparar(t, chave, "vlabatimento", moedaBalanceCheck(s, 9), moedaBalanceCheck(s, 20));
    c.comparar(t, chave, "dtbaixa", dataBalanceCheck(s, 10), dataBalanceCheck(s, 21));
    c.comparar(t, chave, "cdusuariobaixa", inteiroBalanceCheck(s, 11), inteiroBalanceCheck(s, 22));
    c.comparar(t, chave, status.c_str(), st, esperado);
    if (receber) {
      // The commission's share of what is still owed, as the service keeps it.
      const Currency comissao = moedaBalanceCheck(s, 23);
      // Stays zero for a face value of 0, which could not be divided by. Otherwise pr is the
      // percentage still open: a face of 200.00 with 50.00 settled gives 75, and a commission of
      // 10.00 leaves 7.50 open.
      Currency aberta;
      if (!vlface.isZero()) {
        const long double pr = (static_cast<long double>(vlface.raw()) - vlbaixa.raw()) * 100 / vlface.raw();
        aberta = finance::moeda(pr * comissao.raw() / 100 / Currency::kScale);
      }
      c.comparar(t, chave, "vlcomissaoaberta", moedaBalanceCheck(s, 24), aberta);
    }
  }
  s.closeCursor();
}

// Checks customer or supplier advances, with t again forming table and column names. The used
// amount is the sum of vlliquido over the linked settlements, leaving out those that carry the
// same bank movement as the advance itself. "is distinct from" also counts a settlement with a
// movement when the advance has none, which a plain inequality with null would drop.
void adiantamentos(db::Transaction& tr, const std::string& t, std::int64_t e, std::int32_t codigo, Coletor& c) {
  std::string sql = "select a.cd" + t + ", a.vl" + t + ", a.vlutilizado, a.vlsaldo, a.cdst" + t +
                    ", a.dtbaixa, s.usado, u.dtbaixa from " + t + " a left join (select b.cd" + t +
                    ", sum(b.vlliquido) usado, max(b.cdbaixa) ultimo from baixa b join " + t +
                    " x on x.cdempresa = b.cdempresa and x.cd" + t + " = b.cd" + t +
                    " where b.cdempresa = :e and (b.cdmovbancario is null or b.cdmovbancario is distinct from "
                    "x.cdmovbancario) group by b.cd" + t + ") s on s.cd" + t + " = a.cd" + t +
                    " left join baixa u on u.cdempresa = a.cdempresa and u.cdbaixa = s.ultimo where a.cdempresa = :e";
  db::Params p{{"e", e}};
  if (codigo) {
    sql += " and a.cd" + t + " = :c";
    p.add("c", codigo);
  }
  db::Statement s(tr, sql);
  s.setAll(p);
  s.execute();
  while (s.fetch()) {
    const std::string chave = "cd" + t + "=" + texto(inteiroBalanceCheck(s, 0));
    const Currency total = moedaBalanceCheck(s, 1), usado = moedaBalanceCheck(s, 6);
    const Currency saldo = total - usado;
    // The status follows from the balance alone. An advance of 500.00 with 300.00 used expects 1
    // and an empty date; with 500.00 used it expects 2 and the date of its settlement with the
    // highest code.
    const std::int64_t st = saldo.isZero() ? 2 : 1;
    c.comparar(t, chave, "vlutilizado", moedaBalanceCheck(s, 2), usado);
    c.comparar(t, chave, "vlsaldo", moedaBalanceCheck(s, 3), saldo);
    c.comparar(t, chave, ("cdst" + t).c_str(), inteiroBalanceCheck(s, 4), st);
    c.comparar(t, chave, "dtbaixa", dataBalanceCheck(s, 5), st == 2 ? dataBalanceCheck(s, 7) : core::Date());
  }
  s.closeCursor();
}

// Replays the bank movements of the accounts from their opening balances and compares each result
// on the way. An opening of 100.00, a "C" of 50.00 and then another movement of 30.00 on the same
// day expect 150.00 and 120.00 on the movements, and 50.00 in, 30.00 out and 120.00 for the day.
void contas(db::Transaction& tr, std::int64_t e, std::int32_t codigo, Coletor& c) {
  struct Conta {
    core::Date dtsaldo;
    Currency inicial, gravado;
  };
  std::map<std::int32_t, Conta> lista;
  {
    std::string sql = "select cdconta, dtsaldo, vlsaldoinicial, vlsaldo from conta where cdempresa = :e";
    db::Params p{{"e", e}};
    if (codigo) {
      sql += " and cdconta = :c";
      p.add("c", codigo);
    }
    db::Statement s(tr, sql);
    s.setAll(p);
    s.execute();
    while (s.fetch())
      lista[static_cast<std::int32_t>(s.asInt64(0))] = {dataBalanceCheck(s, 1), moedaBalanceCheck(s, 2), moedaBalanceCheck(s, 3)};
    s.closeCursor();
  }
  struct Dia {
    Currency entrada, saida, saldo;
  };
  // Holds just the days that have a counted movement; days without one are derived from the
  // nearest earlier day in the history check.
  std::map<std::int32_t, std::map<core::Date, Dia>> dias;
  std::map<std::int32_t, Currency> saldos;
  // Set for all accounts beforehand, so an account without later movements is expected to stand at
  // its opening balance.
  for (auto& [cd, conta] : lista) saldos[cd] = conta.inicial;
  {
    std::string sql =
        "select cdconta, cdmovbancario, dtemissao, cdnatureza, vllancamento, vlsaldo from movbancario where cdempresa = "
        ":e";
    db::Params p{{"e", e}};
    if (codigo) {
      sql += " and cdconta = :c";
      p.add("c", codigo);
    }
    // The running balance depends on this order: by date within the account, then by movement code
    // within the day.
    db::Statement s(tr, sql + " order by cdconta, dtemissao, cdmovbancario");
    s.setAll(p);
    s.execute();
    while (s.fetch()) {
      const std::int32_t cd = static_cast<std::int32_t>(s.asInt64(0));
      auto it = lista.find(cd);
      if (it == lista.end()) continue;
      const core::Date dia = dataBalanceCheck(s, 2);
      // Movements up to and including dtsaldo are not replayed, and the opening balance stands for
      // them. The history query further down applies the same cut-off to its days.
      if (!(dia > it->second.dtsaldo)) continue;
      const Currency v = moedaBalanceCheck(s, 4);
      Currency& saldo = saldos[cd];
      Dia& d = dias[cd][dia];
      // Trailing blanks are dropped before the test. "C" adds to the balance and any other nature
      // subtracts.
      if (core::trimRight(s.asString(3)) == "C") {
        saldo += v;
        d.entrada += v;
      } else {
        saldo -= v;
        d.saida += v;
      }
      // Overwritten by each movement, so it ends as the balance after the day's last one.
      d.saldo = saldo;
      const std::string chave = "cdmovbancario=" + texto(s.asInt64(1));
      // A null balance is reported as missing. Read as a currency it would become 0.00 and go
      // unnoticed whenever the expected balance is zero.
      if (s.isNull(5))
        c.faltando("movbancario", chave, "vlsaldo", texto(saldo));
      else
        c.comparar("movbancario", chave, "vlsaldo", moedaBalanceCheck(s, 5), saldo);
    }
    s.closeCursor();
  }
  for (auto& [cd, conta] : lista) c.comparar("conta", "cdconta=" + texto(cd), "vlsaldo", conta.gravado, saldos[cd]);
  {
    std::string sql =
        "select h.cdconta, h.dthcontasaldo, h.vlsaldo, h.vlentrada, h.vlsaida from hcontasaldo h join conta c on "
        "c.cdempresa = h.cdempresa and c.cdconta = h.cdconta where h.cdempresa = :e and (c.dtsaldo is null or "
        "h.dthcontasaldo > c.dtsaldo)";
    db::Params p{{"e", e}};
    if (codigo) {
      sql += " and h.cdconta = :c";
      p.add("c", codigo);
    }
    db::Statement s(tr, sql + " order by h.cdconta, h.dthcontasaldo");
    s.setAll(p);
    s.execute();
    // Remembers which days have a history row, so that the loop at the end can find the days that
    // lack one.
    std::map<std::int32_t, std::set<core::Date>> vistos;
    while (s.fetch()) {
      const std::int32_t cd = static_cast<std::int32_t>(s.asInt64(0));
      if (!lista.count(cd)) continue;
      const core::Date dia = dataBalanceCheck(s, 1);
      vistos[cd].insert(dia);
      auto& porDia = dias[cd];
      Dia esperado{};
      // The entry before the upper bound is the last movement day not after this date. With
      // movements on the 3rd and the 7th, a history row for the 5th expects the closing balance of
      // the 3rd with nothing in or out, and one for the 7th expects that day's own figures. A date
      // before the first movement expects the opening balance.
      auto it = porDia.upper_bound(dia);
      if (it != porDia.begin()) {
        auto anterior = std::prev(it);
        esperado.saldo = anterior->second.saldo;
        if (anterior->first == dia) esperado = anterior->second;
      } else {
        esperado.saldo = lista[cd].inicial;
      }
      const std::string chave = "cdconta=" + texto(cd) + " dthcontasaldo=" + texto(dia);
      c.comparar("hcontasaldo", chave, "vlsaldo", moedaBalanceCheck(s, 2), esperado.saldo);
      c.comparar("hcontasaldo", chave, "vlentrada", moedaBalanceCheck(s, 3), esperado.entrada);
      c.comparar("hcontasaldo", chave, "vlsaida", moedaBalanceCheck(s, 4), esperado.saida);
    }
    s.closeCursor();
    // A day with movements but no history row is reported with its closing balance. Days without
    // movements need no row.
    for (auto& [cd, porDia] : dias)
      for (auto& [dia, d] : porDia)
        if (!vistos[cd].count(dia))
          c.faltando("hcontasaldo", "cdconta=" + texto(cd) + " dthcontasaldo=" + texto(dia), "vlsaldo", texto(d.saldo));
  }
}

}  // namespace

// Runs the checks the scope asks for on the caller's transaction. A full check passes 0 in place
// of the code, because one code cannot apply to several tables.
std::vector<DiferencaSaldo> BalanceCheck::Verificar(db::Transaction& tr, std::int64_t e, Alcance a, std::int32_t codigo) {
  std::vector<DiferencaSaldo> out;
  Coletor c(out);
  if (a == Alcance::Tudo || a == Alcance::Duplicata) titulos(tr, "duplicata", e, a == Alcance::Tudo ? 0 : codigo, c);
  if (a == Alcance::Tudo || a == Alcance::Autpagto) titulos(tr, "autpagto", e, a == Alcance::Tudo ? 0 : codigo, c);
  if (a == Alcance::Tudo || a == Alcance::AdntCliente)
    adiantamentos(tr, "adntcliente", e, a == Alcance::Tudo ? 0 : codigo, c);
  if (a == Alcance::Tudo || a == Alcance::AdntFornecedor)
    adiantamentos(tr, "adntfornecedor", e, a == Alcance::Tudo ? 0 : codigo, c);
  if (a == Alcance::Tudo || a == Alcance::Conta) contas(tr, e, a == Alcance::Tudo ? 0 : codigo, c);
  return out;
}

std::vector<DiferencaSaldo> BalanceCheck::Verificar(std::int64_t e, Alcance a, std::int32_t codigo) {
  // For callers without a transaction of their own: the queries share one read-only transaction,
  // which is closed before the list is returned.
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  auto out = Verificar(tr, e, a, codigo);
  tr.commit();
  return out;
}

// Runs the check inside the service's transaction, reduces the differences to distinct records and
// has each one recomputed. The return value is the number of records recomputed, not the number of
// differences found.
int BalanceCheck::Reparar(BalanceService& servico, std::int64_t e, Alcance a, std::int32_t codigo,
                          core::Progress* progresso) {
  const std::vector<DiferencaSaldo> diferencas = Verificar(servico.transacao(), e, a, codigo);
  // Filled first with the titles whose face value was reported. Their other differences then fail
  // the insert further down, so these titles never become targets.
  std::set<std::pair<std::string, std::int32_t>> feitos;
  // A title below its settlements is left for a person to mend.
  for (const DiferencaSaldo& d : diferencas)
    if (d.coluna == "vlduplicata" || d.coluna == "vlautpagto")
      feitos.insert({d.tabela, static_cast<std::int32_t>(core::parseInt64(d.chave.substr(d.chave.find('=') + 1)))});
  // Each record once, in the order the check found it.
  std::vector<std::pair<std::string, std::int32_t>> alvos;
  for (const DiferencaSaldo& d : diferencas) {
    // The code is the number after the first "=" of the key.
    const std::size_t igual = d.chave.find('=');
    // A history key has a second part after a space: "cdconta=5 dthcontasaldo=..." gives 5.
    // Without a space the code runs to the end of the key.
    std::size_t fim = d.chave.find(' ', igual);
    const std::int32_t cd =
        static_cast<std::int32_t>(core::parseInt64(d.chave.substr(igual + 1, fim == std::string::npos ? fim : fim - igual - 1)));
    // Movement and history differences are mended by recomputing the account, so they are all
    // filed under "conta".
    std::string tipo = d.tabela == "movbancario" || d.tabela == "hcontasaldo" ? "conta" : d.tabela;
    std::int32_t alvo = cd;
    // The key of a movement holds the movement's own code, so its account has to be looked up.
    if (d.tabela == "movbancario") {
      db::Statement s(servico.transacao(), "select cdconta from movbancario where cdempresa=:e and cdmovbancario=:m");
      s.setAll({{"e", e}, {"m", cd}});
      s.execute();
      alvo = s.fetch() ? static_cast<std::int32_t>(s.asInt64(0)) : 0;
      s.closeCursor();
    }
    // The insert succeeds only the first time, so an account with 40 wrong movements is recomputed
    // once.
    if (feitos.insert({tipo, alvo}).second) alvos.emplace_back(tipo, alvo);
  }
  // Set after the duplicates are folded, so the maximum counts records and matches the one step
  // made for each.
  if (progresso) progresso->setMax(0, static_cast<double>(alvos.size()));
  for (const auto& [tipo, alvo] : alvos) {
    if (progresso) {
      const char* nome = tipo == "duplicata"        ? "Contas a receber "
                         : tipo == "autpagto"       ? "Contas a pagar "
                         : tipo == "adntcliente"    ? "Adiantamento de cliente "
                         : tipo == "adntfornecedor" ? "Adiantamento de fornecedor "
                                                    : "Conta ";
      progresso->step(0, nome + core::formatInt(alvo));
    }
    // Titles are recomputed by code alone; advances and accounts also need the company.
    if (tipo == "duplicata") servico.recalcularDuplicata(alvo);
    else if (tipo == "autpagto") servico.recalcularAutpagto(alvo);
    else if (tipo == "adntcliente") servico.recalcularAdntCliente(e, alvo);
    else if (tipo == "adntfornecedor") servico.recalcularAdntFornecedor(e, alvo);
    else if (tipo == "conta") servico.recalcularConta(e, alvo);
  }
  return static_cast<int>(alvos.size());
}

}  // namespace orvane::finance
