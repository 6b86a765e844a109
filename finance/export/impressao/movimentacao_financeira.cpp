/*
 * Turns the bank movements and settlements of a period into double-entry lines and writes them to
 * a file for import. imp_movimentacao_financeira checks the period, asks for the folder and calls
 * Gerar, which loads ten sources through abrir and walks them day by day. Each row goes to
 * postings, which picks the debit and credit codes and hands each posting to lancar for
 * formatting. Incomplete data gathers in ferro while the lines are still built, so a caller must
 * look at erros() before using them; a missing company setting throws at once instead.
 */
#include "finance/export/impressao/movimentacao_financeira.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/bank/accounts/model/conta.h"
#include "session/company/orm/empresa.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::accounting {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;

namespace {

// A field between quotes, a quote in it doubled. A line break or another control
// character (a name typed or imported with one) goes as a blank: the accounting
// programs read one posting per line.
std::string aspas(const std::string& campo) {
  std::string s = "\"";
  for (char c : campo) {
    if (c == '"') s += '"';
    // The cast matters where char is signed: the bytes of an accented UTF-8 letter would be
    // negative there, compare below 0x20 and turn into blanks.
    s += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? ' ' : c;
  }
  return s + "\"";
}

// The quotes keep a separator inside a field from splitting it: the amount 1234,5 in a
// comma-separated line stays one field. An empty text is written as a pair of quotes and still
// holds its place.
std::string juntar(const std::vector<std::string>& campos, char sep) {
  std::string l;
  for (std::size_t i = 0; i < campos.size(); ++i) {
    if (i) l += sep;
    l += aspas(campos[i]);
  }
  return l;
}

// Code texts as numbers, so that nothing of them reaches the statement as text.
std::vector<std::int64_t> codigos(const std::vector<std::string>& v) {
  std::vector<std::int64_t> r;
  for (const std::string& s : v) {
    const std::string t = core::trimBlanks(s);
    // A blank entry is dropped, not refused, so a list of nothing but blanks comes out empty and
    // counts as no filter.
    if (t.empty()) continue;
    try {
      r.push_back(core::parseInt64(t));
    } catch (const std::exception&) {
      throw core::ValidationError("Código inválido: " + t + ".");
    }
  }
  return r;
}

// {3, 7} gives "3,7". An empty vector would leave "in ()", which is not valid SQL, so abrir tests
// the filters before calling this and the constructor sees to it that there is at least one
// company.
std::string lista(const std::vector<std::int64_t>& v) {
  std::string s;
  for (std::int64_t c : v) s += (s.empty() ? "" : ",") + core::formatInt(c);
  return s;
}

// True for an empty text as well. checkDebito therefore refuses an empty code with its
// missing-point message, while checkCredito tests for empty first.
bool soDigitos(const std::string& s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The ten sources in the order each day reads them.
enum Fonte {
  // The numbers matter beyond naming. Gerar loops from kDuplicata to kPagamento and turns a vector
  // index back into a source by adding kDuplicata, abrir compares with kTransferencia to choose
  // the sort column, and postings tests the range kAdntCliente to kDeposito. A new or moved source
  // must fit all of these.
  kDuplicata = 1,
  kAutpagto,
  kBaixaAdntFornecedor,
  kBaixaAdntCliente,
  kAdntCliente,
  kAdntFornecedor,
  kTransferencia,
  kRecebimento,
  kDeposito,
  kPagamento
};

// Expects movbancario under the alias m. The account must exist for the row to survive the join;
// its type may be missing, and then ctipo is null.
const char* const kConta =
    " join conta c on c.cdempresa=m.cdempresa and c.cdconta=m.cdconta"
    " left join tpconta t on t.cdempresa=c.cdempresa and t.cdtpconta=c.cdtpconta";
// Both codes come from a column named nucntcontabil. Linha keeps columns by name, so without the
// aliases ccont and ctipo one would overwrite the other.
const char* const kColunasConta = ", m.cdconta, c.nmconta, c.nucntcontabil ccont, t.nucntcontabil ctipo";

// What abrir needs to finish a statement. The company column is given with its table alias because
// several joined tables have a cdempresa, and banco may be true only where movbancario is joined
// as m.
struct Consulta {
  std::string sql;        // up to the WHERE of the period
  std::string empresa;    // the column of the company
  bool banco;             // takes the account and movement-type filters
  bool semFiltro;         // read only when no account and no movement type is chosen
};

// Each statement selects its date first, as dt: abrir sorts by column 1 and Linha::dt looks for
// that name. The other aliases are read by name in postings, where a renamed column would come
// back empty and raise no error. Each text ends inside its WHERE, ready for further "and"
// conditions.
Consulta consulta(int fonte) {
  const std::string cliente = ", cl.rzsocial, cl.tppessoa, cl.nucntcontabil cpessoa";
  const std::string fornecedor = ", f.rzsocial, f.tppessoa, f.nucntcontabil cpessoa";
  const std::string valores = ", b.vlbaixa, b.vljuro, b.vlmulta, b.vldesconto, b.vltarifa";
  switch (fonte) {
    // The inner join to movbancario leaves out settlements without a bank movement. Customer and
    // sale are left joins, so a receivable without a customer still arrives and postings decides
    // which code it gets.
    case kDuplicata:
      return {"select b.dtbaixa dt, d.cdempresa, d.cdcliente cdpessoa, d.nuduplicata nudoc, s.nudocfiscalicms" +
                  std::string(kColunasConta) + cliente + valores +
                  " from baixa b join duplicata d on d.cdempresa=b.cdempresa and d.cdduplicata=b.cdduplicata"
                  " join movbancario m on m.cdempresa=b.cdempresa and m.cdmovbancario=b.cdmovbancario" +
                  kConta +
                  " left join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida"
                  " left join cliente cl on cl.cdempresa=d.cdempresa and cl.cdcliente=d.cdcliente"
                  " where b.dtbaixa between :i and :f",
              "d.cdempresa", true, false};
    case kAutpagto:
      return {"select b.dtbaixa dt, a.cdempresa, a.cdfornecedor cdpessoa, a.nuautpagto nudoc, mv.nmmovimentacao,"
              " mv.nucntcontabil cmov" +
                  std::string(kColunasConta) + fornecedor + valores +
                  " from baixa b join autpagto a on a.cdempresa=b.cdempresa and a.cdautpagto=b.cdautpagto"
                  " join movbancario m on m.cdempresa=b.cdempresa and m.cdmovbancario=b.cdmovbancario" +
                  kConta +
                  " left join movimentacao mv on mv.cdempresa=m.cdempresa and mv.cdmovimentacao=m.cdmovimentacao"
                  " left join fornecedor f on f.cdempresa=a.cdempresa and f.cdfornecedor=a.cdfornecedor"
                  " where b.dtbaixa between :i and :f",
              "a.cdempresa", true, false};
    // A settlement by advance is read without its bank movement, so there is no m to filter on.
    // That is why banco is false here and semFiltro drops the whole source once an account or
    // movement type is chosen.
    case kBaixaAdntFornecedor:
      return {"select b.dtbaixa dt, a.cdempresa, a.cdfornecedor cdpessoa, a.nuautpagto nudoc" + fornecedor + valores +
                  " from baixa b join autpagto a on a.cdempresa=b.cdempresa and a.cdautpagto=b.cdautpagto"
                  " left join fornecedor f on f.cdempresa=a.cdempresa and f.cdfornecedor=a.cdfornecedor"
                  " where b.cdadntfornecedor is not null and b.dtbaixa between :i and :f",
              "a.cdempresa", false, true};
    case kBaixaAdntCliente:
      return {"select b.dtbaixa dt, d.cdempresa, d.cdcliente cdpessoa, d.nuduplicata nudoc" + cliente + valores +
                  " from baixa b join duplicata d on d.cdempresa=b.cdempresa and d.cdduplicata=b.cdduplicata"
                  " left join cliente cl on cl.cdempresa=d.cdempresa and cl.cdcliente=d.cdcliente"
                  " where b.cdadntcliente is not null and b.dtbaixa between :i and :f",
              "d.cdempresa", false, true};
    // Takes only settlements of the advance that name no receivable. Those that name one are read
    // by kBaixaAdntCliente, so the two sources do not share a settlement.
    case kAdntCliente:
      return {"select b.dtbaixa dt, ac.cdempresa, ac.cdcliente cdpessoa, m.dshistorico" + std::string(kColunasConta) +
                  cliente + valores +
                  " from adntcliente ac join baixa b on b.cdempresa=ac.cdempresa and b.cdadntcliente=ac.cdadntcliente"
                  " and b.cdduplicata is null"
                  " join movbancario m on m.cdempresa=ac.cdempresa and m.cdmovbancario=ac.cdmovbancario" +
                  kConta +
                  " left join cliente cl on cl.cdempresa=ac.cdempresa and cl.cdcliente=ac.cdcliente"
                  " where b.dtbaixa between :i and :f",
              "ac.cdempresa", true, false};
    // As with customers, settlements tied to a payable belong to kBaixaAdntFornecedor. Those that
    // name a destination advance are left out as well.
    case kAdntFornecedor:
      return {"select b.dtbaixa dt, af.cdempresa, af.cdfornecedor cdpessoa, m.dshistorico" +
                  std::string(kColunasConta) + fornecedor + valores +
                  " from adntfornecedor af join baixa b on b.cdempresa=af.cdempresa and"
                  " b.cdadntfornecedor=af.cdadntfornecedor and b.cdautpagto is null and"
                  " b.cdadntfornecedordestino is null"
                  " join movbancario m on m.cdempresa=af.cdempresa and m.cdmovbancario=af.cdmovbancario" +
                  kConta +
                  " left join fornecedor f on f.cdempresa=af.cdempresa and f.cdfornecedor=af.cdfornecedor"
                  " where b.dtbaixa between :i and :f",
              "af.cdempresa", true, false};
    case kTransferencia:
      return {"select m.dtemissao dt, m.cdempresa, m.vllancamento, cd.nmconta nmcontadestino,"
              " cd.nucntcontabil cdestino, td.nucntcontabil ctipodestino" +
                  std::string(kColunasConta) + " from movbancario m" + kConta +
                  " left join conta cd on cd.cdempresa=m.cdempresa and cd.cdconta=m.cdcontadestino"
                  " left join tpconta td on td.cdempresa=cd.cdempresa and td.cdtpconta=cd.cdtpconta"
                  " where m.cdmovimentacao=11 and m.dtemissao between :i and :f",
              "m.cdempresa", true, false};
    // A movement that another one points to through cdmovbancariodestino is left out: the transfer
    // posting already debits the destination account, and a second posting would count the amount
    // twice.
    case kRecebimento:
      return {"select m.dtemissao dt, m.cdempresa, m.vllancamento" + std::string(kColunasConta) +
                  " from movbancario m" + kConta +
                  " where m.cdmovimentacao=12 and not exists (select 1 from movbancario o where"
                  " o.cdempresa=m.cdempresa and o.cdmovbancariodestino=m.cdmovbancario)"
                  " and m.dtemissao between :i and :f",
              "m.cdempresa", true, false};
    // Deposits and payments share one statement and differ only in the module of the movement
    // type, 6 for kDeposito and 5 otherwise. Any number not handled above ends up here as a
    // payment.
    default:
      return {"select m.dtemissao dt, m.cdempresa, m.vllancamento, mv.nmmovimentacao, mv.nucntcontabil cmov" +
                  std::string(kColunasConta) + " from movbancario m" + kConta +
                  " join movimentacao mv on mv.cdempresa=m.cdempresa and mv.cdmovimentacao=m.cdmovimentacao"
                  " where mv.cdtpmodulo=" +
                  (fonte == kDeposito ? "6" : "5") + " and m.dtemissao between :i and :f",
              "m.cdempresa", true, false};
  }
}

// The company settings the postings take, with the refusal of each when empty.
const std::pair<const char*, const char*> kAjustes[] = {
    {"cddebitoadntcliente", "Código do débito do adiantamento de cliente"},
    {"cddebitoadntfornecedor", "Código do débito do adiantamento de fornecedor"},
    {"cddebitoautpagtojuros", "Código do débito do juros do contas a pagar"},
    {"cddebitoautpagtomulta", "Código do débito da multa do contas a pagar"},
    {"cddebitoautpagtodesconto", "Código do débito do desconto do contas a pagar"},
    {"cddebitoautpagtotarifa", "Código do débito do tarifa do contas a pagar"},
    {"cdcreditoduplicatajuros", "Código do crédito do juros do contas a receber"},
    {"cdcreditoduplicatamulta", "Código do crédito da multa do contas a receber"},
    {"cdcreditoduplicatadesconto", "Código do crédito do desconto do contas a receber"},
    {"cdcreditoduplicatatarifa", "Código do crédito do tarifa do contas a receber"},
    {"cdcreditorecebimento", "Código do crédito do recebimento"},
    {"cddebitotransferencia", "Código do débito da transferência"},
    {"nucntcontabilnfce", nullptr}};

}  // namespace

// One row of a source: its columns by name.
struct TReport::Linha {
  // The sources select different columns. A missing one reads as empty text, as null or as a
  // default amount, which lets postings read shared fields such as vljuro before it looks at the
  // source.
  std::map<std::string, core::Value> v;
  std::string s(const char* c) const {
    auto it = v.find(c);
    return it == v.end() ? std::string() : core::trimBlanks(core::displayText(it->second));
  }
  bool nulo(const char* c) const {
    auto it = v.find(c);
    return it == v.end() || std::holds_alternative<core::Null>(it->second);
  }
  Currency m(const char* c) const {
    auto it = v.find(c);
    if (it == v.end()) return {};
    if (const auto* x = std::get_if<Currency>(&it->second)) return *x;
    if (const auto* d = std::get_if<double>(&it->second)) return Currency::fromDouble(*d);
    if (const auto* i = std::get_if<std::int64_t>(&it->second)) return Currency::fromDouble(static_cast<double>(*i));
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return Currency::fromDouble(*i);
    return {};
  }
  // Drops the time of day when the column holds one. Gerar compares this value with a whole day
  // for equality, and a row with a time left in it would match no day.
  Date dt() const {
    auto it = v.find("dt");
    if (it == v.end()) return {};
    if (const auto* d = std::get_if<Date>(&it->second)) return *d;
    if (const auto* t = std::get_if<core::DateTime>(&it->second)) return Date(*t);
    return {};
  }
};

// ---- TContabil ----

void TContabil::inverterconta() {
  contaaux = contadebito;
  contadebito = contacredito;
  contacredito = contaaux;
  std::swap(tbldebito, tblcredito);
}

// cdcntcusto and cdhistorico are not filled by postings, yet they are written as empty fields so
// that the later ones keep their positions.
std::string TContabil::GerarAlterdata() const {
  return juntar({"", contadebito, contacredito, core::displayDate(dtlancamento), TReport::Valor(vllancamento),
                 cdcntcusto, cdhistorico, dshistorico, nudocumento},
                ',');
}

// The layout goes by position, so the empty and constant fields must stay where they are. acount
// is shared with the credit line of the same posting and ties the two together; the last field
// tells them apart, 1 here and 2 there.
std::string TContabil::GerarContaDebito(int acount, const std::string& cnpj) const {
  const std::string v = TReport::Valor(vllancamento);
  return juntar({std::to_string(acount), core::displayDate(dtlancamento), v, "1", "", contadebito, "D", v, cnpj, "",
                 nudocumento, dshistorico, "N", "D", "", "", "", "", "1"},
                ';');
}

// Differs from the debit line in three fields: the account code, C in place of D in the seventh
// field, and 2 in the last. Both must be built from the same posting and the same acount.
std::string TContabil::GerarContaCredito(int acount, const std::string& cnpj) const {
  const std::string v = TReport::Valor(vllancamento);
  return juntar({std::to_string(acount), core::displayDate(dtlancamento), v, "1", "", contacredito, "C", v, cnpj, "",
                 nudocumento, dshistorico, "N", "D", "", "", "", "", "2"},
                ';');
}

namespace {
// Common ending of the refusals. It carries document, amount, date and history so that the user
// can find the record behind a bad code.
std::string resto(const TContabil& c) {
  return " para o " + c.tbldocumento + " " + c.nudocumento + " de valor " + TReport::Valor(c.vllancamento) +
         ", data " + core::displayDate(c.dtlancamento) + ", histórico " + c.dshistorico + ".";
}
}  // namespace

// A code passes once it contains anything but digits: "1.1.02" is accepted, "1102" is refused. The
// position of the point is not looked at.
std::string TContabil::checkDebito() const {
  if (!soDigitos(contadebito)) return {};
  return "Conta de débito " + contadebito + " em " + tbldebito + " inválido (falta ponto (.) entre os números)" +
         resto(*this);
}

std::string TContabil::checkCredito() const {
  if (contacredito.empty()) return "Conta de crédito não preenchida em " + tblcredito + resto(*this);
  if (!soDigitos(contacredito)) return {};
  return "Conta de crédito " + contacredito + " em " + tblcredito + " inválido (falta ponto (.) entre os números)" +
         resto(*this);
}

// ---- TReport ----

TReport::TReport(std::vector<std::string> pcdempresa, std::vector<std::string> pcdconta,
                 std::vector<std::string> pcdmovimentacao, Date pdti, Date pdtf)
    : fcdempresa(persistence::ConferirEmpresas(pcdempresa)),
      fcdconta(codigos(pcdconta)),
      fcdmovimentacao(codigos(pcdmovimentacao)),
      fdti(pdti),
      fdtf(pdtf) {
  // Runs after the company check in the initializer list, so an empty choice falls back to the
  // session's company and the "in (...)" list of abrir has at least one entry.
  if (fcdempresa.empty()) fcdempresa.push_back(session().cdempresa());
  // Settings and CNPJ are read once, from the session's company, and serve the rows of all chosen
  // companies. The two CNPJ columns come first, which is why setting i of kAjustes is found at
  // column i + 2.
  std::string colunas = "nucnpj, nucnpjalterdata";
  for (const auto& [c, _] : kAjustes) colunas += (colunas.empty() ? "" : ", ") + std::string(c);
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select " + colunas + " from empresa where cdempresa=:e");
  st.set("e", session().cdempresa());
  st.execute();
  const bool tem = st.fetch();
  // Without a company row, or with a null column, the text is empty. Nothing is refused here;
  // ajuste does that when a posting first needs the setting.
  auto texto = [&](int i) { return tem && !st.isNull(i) ? core::trimBlanks(st.asString(i)) : std::string(); };
  masterdata::TEmpresa e;
  e.nucnpj = texto(0);
  e.nucnpjalterdata = texto(1);
  fcnpj = e.ObterCNPJAlterdata();
  for (int i = 0; i < static_cast<int>(std::size(kAjustes)); ++i) fajustes.emplace_back(kAjustes[i].first, texto(i + 2));
  st.closeCursor();
  tr.commit();
}

std::string TReport::Valor(Currency v) { return core::formatDouble(v.toDouble(), ','); }

// Throws for an empty setting that has a message in kAjustes, which stops the whole run instead of
// adding to ferro. nucntcontabilnfce has no message, so it comes back empty and the caller deals
// with it. The reference points into fajustes or to a static text, so it outlives the call.
const std::string& TReport::ajuste(const char* coluna) const {
  for (const auto& [c, v] : fajustes)
    if (c == coluna) {
      if (v.empty())
        for (const auto& [k, msg] : kAjustes)
          if (msg && c == k) throw core::ValidationError(std::string(msg) + " não está definido no Cadastro=>Empresa.");
      return v;
    }
  static const std::string vazio;
  return vazio;
}

std::vector<TReport::Linha> TReport::abrir(int fonte) {
  const Consulta q = consulta(fonte);
  // These sources cannot be narrowed by account or movement type. Reading them anyway would mix
  // unfiltered rows into a filtered export.
  if (q.semFiltro && (!fcdconta.empty() || !fcdmovimentacao.empty())) return {};
  std::string sql = q.sql + " and " + q.empresa + " in (" + lista(fcdempresa) + ")";
  if (q.banco) {
    // Accounts chosen by the user are taken as they are, even when marked with
    // bonaoexportacaofinanceira. The mark only counts when no account was chosen.
    if (!fcdconta.empty())
      sql += " and m.cdconta in (" + lista(fcdconta) + ")";
    else
      sql += " and not exists (select 1 from conta x where x.cdempresa=m.cdempresa and x.cdconta=m.cdconta and "
             "x.bonaoexportacaofinanceira='S')";
    if (!fcdmovimentacao.empty()) sql += " and m.cdmovimentacao in (" + lista(fcdmovimentacao) + ")";
  }
  // Gerar moves forward through each source and depends on this date order. The second key fixes
  // the order within a day; from kTransferencia on there is no settlement table in the statement,
  // so the movement code takes its place.
  sql += std::string(" order by 1, ") + (fonte >= kTransferencia ? "m.cdmovbancario" : "b.cdbaixa");
  std::vector<Linha> r;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.set("i", fdti);
  st.set("f", fdtf);
  st.execute();
  while (st.fetch()) {
    Linha l;
    // Names are lowered because the lookups in Linha use lower-case literals, whatever case the
    // driver reports.
    for (int i = 0; i < static_cast<int>(st.columns().size()); ++i) l.v[core::lowerAscii(st.columns()[i].name)] = st.value(i);
    r.push_back(std::move(l));
  }
  st.closeCursor();
  tr.commit();
  return r;
}

// The account's own code goes before that of its type. lugar receives the matching place name for
// the messages, even when the type's code turns out empty.
std::string TReport::banco(const Linha& l, std::string& lugar) const {
  if (!l.s("ccont").empty()) {
    lugar = "conta";
    return l.s("ccont");
  }
  lugar = "tipo de conta";
  return l.s("ctipo");
}

// One of the two codes is enough, matching the fallback in banco. The set key joins company and
// account, since account 5 of company 1 is not account 5 of company 2, and it limits the message
// to one per account.
bool TReport::verificarConta(const Linha& l) {
  if (!l.s("ccont").empty() || !l.s("ctipo").empty()) return true;
  const std::string chave = l.s("cdempresa") + "|" + l.s("cdconta");
  if (fnmconta.insert(chave).second) ferro.push_back("Conta " + l.s("nmconta") + " está sem conta contábil.");
  return false;
}

// Reports the first gap in the order name, person type, accounting code, and only once per person
// and run; a second gap shows up after the first has been filled. conta is false for advances,
// whose postings use a company setting and not the person's code.
bool TReport::verificarPessoa(const Linha& l, const char* tabela, bool conta) {
  std::set<std::string>& vistos = std::string(tabela) == "Cliente" ? fnmcliente : fnmfornecedor;
  std::string falta;
  if (l.s("rzsocial").empty()) falta = "razão social";
  else if (l.s("tppessoa").empty()) falta = "tipo de pessoa";
  else if (conta && l.s("cpessoa").empty()) falta = "conta contábil";
  if (falta.empty()) return true;
  if (vistos.insert(l.s("cdempresa") + "|" + l.s("cdpessoa")).second)
    ferro.push_back(std::string(tabela) + " " + (falta == "razão social" ? l.s("cdpessoa") : l.s("rzsocial")) +
                    " está sem " + falta + ".");
  return false;
}

bool TReport::verificarMovimentacao(const Linha& l) {
  if (!l.s("cmov").empty()) return true;
  ferro.push_back("Movimentacao " + l.s("nmmovimentacao") + " está sem conta contábil.");
  return false;
}

// Takes the posting by value, so the caller can go on reusing its own. Anything other than
// "alterdata" gets the two-line layout, and the code checks below apply to that layout only.
void TReport::lancar(const std::string& atipo, TContabil c) {
  if (atipo == "alterdata") {
    farquivo.push_back(c.GerarAlterdata());
    return;
  }
  for (const std::string& e : {c.checkDebito(), c.checkCredito()})
    if (!e.empty()) ferro.push_back(e);
  // Raised before the two lines are written, so the first posting has number 1 and both of its
  // lines carry it.
  ++fcount;
  farquivo.push_back(c.GerarContaDebito(fcount, fcnpj));
  farquivo.push_back(c.GerarContaCredito(fcount, fcnpj));
}

// Turns one row into one or more postings. The verificar calls only record what is missing and the
// posting is built regardless, so a single run collects the gaps of many rows.
void TReport::postings(int fonte, const Linha& l, const std::string& atipo) {
  // Closing of the row's account at the last day, once per company and account.
  if (fonte == kDuplicata || fonte == kAutpagto || (fonte >= kAdntCliente && fonte <= kDeposito)) {
    const std::string chave = l.s("cdempresa") + "|" + l.s("cdconta");
    // Asks about the last day of the period, not the row's date, so one call per account covers
    // the whole run. The insert comes first and keeps later rows from repeating the query.
    if (fcdcontaverificada.insert(chave).second)
      finance::TModelConta::ContaEstaFechadaNaData(core::parseInt64(l.s("cdempresa")),
                                                   static_cast<std::int32_t>(core::parseInt64(l.s("cdconta"))), fdtf,
                                                   false);
  }
  TContabil c;
  c.dtlancamento = l.dt();
  std::string lugarBanco;
  // Rows of the two settlement-by-advance sources have no cdconta column; they get an empty code,
  // which their branches do not use.
  const std::string bancoCd = l.v.count("cdconta") ? banco(l, lugarBanco) : std::string();
  // Fills the shared posting and sends it off. Date, document number and document kind stay from
  // one call to the next, so a branch must set nudocumento and tbldocumento before its first call.
  auto conj = [&](const std::string& d, const std::string& ld, const std::string& cr, const std::string& lc,
                  Currency v, const std::string& hist) {
    c.contadebito = d;
    c.tbldebito = ld;
    c.contacredito = cr;
    c.tblcredito = lc;
    c.vllancamento = v;
    c.dshistorico = hist;
    lancar(atipo, c);
  };
  const Currency vlbaixa = l.m("vlbaixa"), juro = l.m("vljuro"), multa = l.m("vlmulta"), desconto = l.m("vldesconto"),
                 tarifa = l.m("vltarifa");
  const std::string rz = l.s("rzsocial"), doc = l.s("nudoc");
  switch (fonte) {
    case kDuplicata: {
      std::string cust = l.s("cpessoa"), lugar = "cliente";
      // Without a customer the name checks make no sense. Fiscal document code 65 takes the
      // company's nucntcontabilnfce instead; other codes leave cust empty, and checkCredito
      // reports that in the two-line layout.
      if (l.nulo("cdpessoa")) {
        cust.clear();
        if (l.s("nudocfiscalicms") == "65") {
          cust = ajuste("nucntcontabilnfce");
          lugar = "empresa=>nfce";
          if (cust.empty()) ferro.push_back("Empresa nfce está sem conta contábil.");
        }
      } else {
        verificarPessoa(l, "Cliente", true);
        verificarConta(l);
      }
      c.nudocumento = doc;
      c.tbldocumento = "contas A receber";
      const std::string tit = "DOC/NF/RECIBO " + doc + " " + rz;
      // The bank gets the amount that really moved, and the postings below bring the customer back
      // to the settled value. With vlbaixa 100, juro 5 and desconto 10 the bank is debited 95; the
      // customer is credited 95, debited 5 and credited 10, which nets to 100.
      conj(bancoCd, lugarBanco, cust, lugar, vlbaixa - tarifa - desconto + juro + multa, "RECEBIMENTO " + tit);
      if (!juro.isZero())
        conj(cust, lugar, ajuste("cdcreditoduplicatajuros"), "empresa=>juros", juro, "RECEBIMENTO JUROS " + tit);
      if (!multa.isZero())
        conj(cust, lugar, ajuste("cdcreditoduplicatamulta"), "empresa=>multa", multa, "RECEBIMENTO MULTA " + tit);
      if (!desconto.isZero())
        conj(ajuste("cdcreditoduplicatadesconto"), "empresa=>desconto", cust, lugar, desconto,
             "DESCONTO CONCEDIDO " + tit);
      if (!tarifa.isZero())
        conj(ajuste("cdcreditoduplicatatarifa"), "empresa=>tarifa", cust, lugar, tarifa, "TARIFA CONCEDIDO " + tit);
      break;
    }
    case kAutpagto: {
      verificarPessoa(l, "Fornecedor", true);
      verificarConta(l);
      const std::string supp = l.s("cpessoa");
      c.nudocumento = doc;
      c.tbldocumento = "contas A pagar";
      const std::string tit = "DOC/NF/RECIBO " + doc + " " + rz;
      // A code on the movement type takes the place of the bank account as the credit side. Only
      // without one does the posting fall back to the account or its type.
      const bool mov = !l.s("cmov").empty();
      conj(supp, "fornecedor", mov ? l.s("cmov") : bancoCd, mov ? "movimentacao" : lugarBanco,
           vlbaixa - tarifa - desconto + juro + multa, "PAGAMENTO " + tit);
      // Mirror image of the receivable: interest and fine credit the supplier, discount and fee
      // debit it. With vlbaixa 100, juro 5 and desconto 10 the supplier is debited 95, credited 5
      // and debited 10, again 100.
      if (!juro.isZero())
        conj(ajuste("cddebitoautpagtojuros"), "empresa=>juros", supp, "fornecedor", juro, "PAGAMENTO JUROS " + tit);
      if (!multa.isZero())
        conj(ajuste("cddebitoautpagtomulta"), "empresa=>multa", supp, "fornecedor", multa, "PAGAMENTO MULTA " + tit);
      if (!desconto.isZero())
        conj(supp, "fornecedor", ajuste("cddebitoautpagtodesconto"), "empresa=>desconto", desconto,
             "DESCONTO OBTIDO " + tit);
      if (!tarifa.isZero())
        conj(supp, "fornecedor", ajuste("cddebitoautpagtotarifa"), "empresa=>tarifa", tarifa, "TARIFA OBTIDO " + tit);
      break;
    }
    // No money moves here; the advance is used up. An advance of 500 debited to
    // cddebitoadntfornecedor by kAdntFornecedor falls to 300 when 200 of it settles a payable and
    // is credited to the same setting.
    case kBaixaAdntFornecedor:
      verificarPessoa(l, "Fornecedor", true);
      c.nudocumento = doc;
      c.tbldocumento = "adiantamento de fornecedor";
      conj(l.s("cpessoa"), "fornecedor", ajuste("cddebitoadntfornecedor"), "empresa=>adiantamento de fornecedor",
           vlbaixa, "PAGAMENTO DOC/NF/RECIBO " + doc + " " + rz);
      break;
    // The reverse of the supplier case: kAdntCliente credited cddebitoadntcliente when the advance
    // came in, and this debit takes the used part off again.
    case kBaixaAdntCliente:
      if (!l.nulo("cdpessoa")) verificarPessoa(l, "Cliente", true);
      c.nudocumento = doc;
      c.tbldocumento = "adiantamento de cliente";
      conj(ajuste("cddebitoadntcliente"), "empresa=>adiantamento de cliente", l.s("cpessoa"), "cliente", vlbaixa,
           "RECEBIMENTO DOC/NF/RECIBO " + doc + " " + rz);
      break;
    case kAdntCliente:
      // The bank faces the advance setting, not the customer, so the customer's accounting code is
      // not required. Name and person type still are, unless the row has no customer at all.
      if (!l.nulo("cdpessoa")) verificarPessoa(l, "Cliente", false);
      verificarConta(l);
      c.tbldocumento = "adiantamento de cliente";
      conj(bancoCd, lugarBanco, ajuste("cddebitoadntcliente"), "empresa=>adiantamento cliente", vlbaixa,
           "RECEBIMENTO ADIANTAMENTO (" + l.s("dshistorico") + ") " + rz);
      break;
    case kAdntFornecedor:
      verificarPessoa(l, "Fornecedor", false);
      verificarConta(l);
      c.tbldocumento = "adiantamento de fornecedor";
      conj(ajuste("cddebitoadntfornecedor"), "empresa=>adiantamento fornecedor", bancoCd, lugarBanco, vlbaixa,
           "PAGAMENTO ADIANTAMENTO (" + l.s("dshistorico") + ") " + rz);
      break;
    case kTransferencia: {
      verificarConta(l);
      std::string destino = l.s("cdestino"), lugar = "conta destino";
      // Destination account, then its type, then the company setting. The setting must stay last
      // and inside the test, because ajuste throws when it is empty and would refuse transfers
      // that have a code of their own.
      if (destino.empty()) {
        destino = l.s("ctipodestino");
        lugar = "tipo de conta destino";
      }
      if (destino.empty()) {
        destino = ajuste("cddebitotransferencia");
        lugar = "empresa=>débito de transferência";
      }
      c.tbldocumento = "movimento bancário=>transferência";
      conj(destino, lugar, bancoCd, lugarBanco, l.m("vllancamento"),
           "TRANSFERENCIA DA CONTA " + l.s("nmconta") + " PARA " + l.s("nmcontadestino"));
      break;
    }
    case kRecebimento:
      verificarConta(l);
      c.tbldocumento = "movimento bancário=>recebimento de transferência";
      conj(bancoCd, lugarBanco, ajuste("cdcreditorecebimento"), "empresa=>recebimento", l.m("vllancamento"),
           "RECEBIMENTO DE TRANSFERENCIA PARA A CONTA " + l.s("nmconta"));
      break;
    // Bank debited, movement type credited; the payment branch below turns the two sides round.
    // Both take the code of the movement type, so a type without one is recorded as an error.
    case kDeposito:
      verificarMovimentacao(l);
      verificarConta(l);
      c.tbldocumento = "movimento bancário=>depósito";
      conj(bancoCd, lugarBanco, l.s("cmov"), "movimentacao", l.m("vllancamento"),
           "RECEBIMENTO DE " + l.s("nmmovimentacao"));
      break;
    default:
      verificarMovimentacao(l);
      verificarConta(l);
      c.tbldocumento = "movimento bancário=>pagamento";
      conj(l.s("cmov"), "movimentacao", bancoCd, lugarBanco, l.m("vllancamento"),
           "PAGAMENTO DE " + l.s("nmmovimentacao"));
      break;
  }
}

// Empty days are refused first, so the comparison works on two real dates. The second argument of
// each error names the input field concerned.
void TReport::checarPeriodo() const {
  if (fdti.isEmpty()) throw core::ValidationError("Data de início é um campo obrigatório.", "edtdti");
  if (fdtf.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.", "edtdtf");
  if (fdti > fdtf)
    throw core::ValidationError("A data de início " + core::displayDate(fdti) + " é posterior à data final " +
                                    core::displayDate(fdtf) + ".",
                                "edtdti");
}

std::vector<std::string> TReport::Gerar(const std::string& atipo) {
  checarPeriodo();
  // Clears the results, the numbering and the sets of reported items, so a second call on the same
  // object starts from 1 and repeats its messages.
  farquivo.clear();
  ferro.clear();
  fcount = 0;
  fcdcontaverificada.clear();
  fnmcliente.clear();
  fnmfornecedor.clear();
  fnmconta.clear();
  std::vector<std::vector<Linha>> fontes;
  // All sources are loaded completely before the first posting, each in its own read-only
  // transaction, so memory grows with the length of the period.
  for (int f = kDuplicata; f <= kPagamento; ++f) fontes.push_back(abrir(f));
  std::vector<std::size_t> pos(fontes.size(), 0);
  const std::unique_ptr<core::Progress> fpgb = session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  // Both ends count: from the 1st to the 31st is 30 days of difference plus 1, giving 31 steps.
  const std::int64_t dias = fdtf.dateTime().dayNumber() - fdti.dateTime().dayNumber() + 1;
  fpgb->setMax(0, static_cast<double>(dias));
  for (std::int64_t n = 0; n < dias; ++n) {
    const Date dia(fdti.dateTime().addDays(n));
    fpgb->step(0, "Lendo registros. Aguarde...");
    // Merges the sources by day: within a day they follow the order of Fonte, and each keeps its
    // own position in pos. The position moves forward only, which works because abrir sorted by
    // date. Rows before the current day are passed over without a posting.
    for (std::size_t f = 0; f < fontes.size(); ++f)
      for (; pos[f] < fontes[f].size() && fontes[f][pos[f]].dt() <= dia; ++pos[f])
        if (fontes[f][pos[f]].dt() == dia) postings(static_cast<int>(f) + kDuplicata, fontes[f][pos[f]], atipo);
  }
  return farquivo;
}

std::string TReport::NomeArquivo(const std::string& atipo) const {
  if (atipo == "alterdata") return "MOVCTB_" + fcnpj + ".csv";
  auto d = [](Date x) {
    // The slashes of the displayed date would be read as folder separators in a path.
    std::string s = core::displayDate(x);
    for (char& ch : s)
      if (ch == '/') ch = '-';
    return s;
  };
  return "movimentacao financeira de " + d(fdti) + " ate " + d(fdtf) + ".txt";
}

bool TReport::imp_movimentacao_financeira(const std::string& atipo, const std::vector<std::string>& pcdempresa,
                                          const std::vector<std::string>& pcdconta,
                                          const std::vector<std::string>& cdmovimentacao, Date pdti, Date pdtf) {
  TReport r(pcdempresa, pcdconta, cdmovimentacao, pdti, pdtf);
  // Gerar checks the period too, but only after the folder dialog; checking here refuses a bad
  // period before the user has to pick a folder.
  r.checarPeriodo();
  const auto pasta = session().interaction().chooseFolder("Selecione a pasta");
  if (!pasta || pasta->empty()) return false;
  const std::filesystem::path caminho = *pasta / r.NomeArquivo(atipo);
  const std::vector<std::string> linhas = r.Gerar(atipo);
  if (!r.erros().empty()) {
    std::vector<std::string> v = r.erros();
    // Caps the list shown to the user at 10000 messages. The export stops below even for a single
    // one.
    if (v.size() > 10000) v.resize(10000);
    session().interaction().showText(core::join(v, "\n"), "Movimentação Financeira");
    throw core::Abort();
  }
  std::string texto;
  for (const std::string& l : linhas) texto += l + "\r\n";
  const std::string bytes = core::utf8ToCp1252(texto);
  // Written beside its name and renamed into place: a failed write leaves the
  // previous file as it was, never a half one for the accountant to import.
  std::filesystem::path parcial = caminho;
  // Staying in the same folder keeps both names on one file system, where a rename needs no
  // copying.
  parcial += ".parcial";
  std::error_code ec;
  {
    // Binary mode keeps the CR LF pairs as built; text mode on Windows would expand each LF again
    // and give CR CR LF.
    std::ofstream out(parcial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, so one check covers a failed open, a failed write and data that could
    // not be flushed. The stream is already closed, which Windows needs before the file can be
    // removed.
    if (!out) {
      std::filesystem::remove(parcial, ec);
      throw core::ValidationError("Não foi possível gravar o arquivo " + caminho.string() + ".");
    }
  }
  std::filesystem::rename(parcial, caminho, ec);
  if (ec) {
    std::filesystem::remove(parcial, ec);
    throw core::ValidationError("Não foi possível gravar o arquivo " + caminho.string() + ".");
  }
  return true;
}

}  // namespace orvane::accounting
