/*
 * Drives the cash screen of a bank account: it lists the accounts open to the user, loads the
 * movements and balances of one account for a period, and runs the commands on them. Abrir() comes
 * first, because Carregar() accepts just the accounts it listed. Carregar() then fills the shared
 * rows, account flags and balances that the detail, permission and caption methods read by row
 * index. Commands that change data go through the model classes and call Carregar() again, which
 * makes earlier row indexes stale.
 */
#include "finance/bank/moves/controller/caixa.h"

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/model/conta.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "finance/bank/moves/model/movbancario.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/office/workbook.h"
#include "platform/os/system.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Calendar step used to reach the following day, across month ends too: 31 March plus 1 is 1
// April.
Date diaCx(Date d, int n) { return Date(d.dateTime().addDays(n)); }
// A null gives an empty Date. std::get throws when the column holds another type, so this fits
// date columns alone.
Date dataCx(db::Statement& s, int i) { return s.isNull(i) ? Date() : std::get<Date>(s.value(i)); }
std::string textoCx(db::Statement& s, int i) { return s.isNull(i) ? std::string() : core::trimRight(s.asString(i)); }
std::int32_t inteiroCx(db::Statement& s, int i) { return s.isNull(i) ? 0 : static_cast<std::int32_t>(s.asInt64(i)); }
// Accepts what the driver may deliver for an amount: a Currency as it is, a double converted, and
// otherwise an integer handed to fromUnits. A null yields a default Currency.
Currency moedaCx(db::Statement& s, int i) {
  if (s.isNull(i)) return {};
  const core::Value v = s.value(i);
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  return Currency::fromUnits(s.asInt64(i));
}
std::string dinheiroCx(Currency v) { return app::formatNumber("###,###,##0.00", v); }
// Produces a quoted SQL literal, needed because the print filters are plain text without
// parameters.
std::string dataSqlCx(Date d) { return "'" + core::sqlDate(d) + "'"; }

}  // namespace

// Resets the period to today, rebuilds the account list and tries to restore the account the user
// last worked with.
void TControllerCaixaFinanceiro::Abrir() {
  dtinicio = dtfim = Date(session().serverTimestamp());
  contas_.clear();
  const std::int64_t e = session().cdempresa();
  const std::int32_t u = session().cdusuario();
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // An account with user rows is listed only for its users.
    db::Statement s(tr, "select c.nmconta, c.cdconta from conta c where c.cdempresa=:e and (not exists (select 1 from "
                        "contausuario x where x.cdempresa=c.cdempresa and x.cdconta=c.cdconta) or exists (select 1 from "
                        "contausuario x where x.cdempresa=c.cdempresa and x.cdconta=c.cdconta and x.cdusuario=:u)) "
                        "order by c.nmconta");
    s.setAll({{"e", e}, {"u", u}});
    s.execute();
    while (s.fetch()) contas_.push_back({inteiroCx(s, 1), textoCx(s, 0)});
    s.closeCursor();
    db::Statement p(tr, "select cdconta, cdempresaconta from usuario where cdusuario=:u");
    p.set("u", u);
    p.execute();
    // The remembered account is taken when it was saved under the current company and is still in
    // the list just read. Losing access to it, or changing company, therefore prevents it from
    // being preselected.
    if (p.fetch() && !p.isNull(0) && !p.isNull(1) && p.asInt64(1) == e) {
      const std::int32_t ultimo = inteiroCx(p, 0);
      for (const Conta& c : contas_)
        if (c.cdconta == ultimo) cdconta = ultimo;
    }
    p.closeCursor();
    tr.commit();
  }
}

// Tests membership in the list loaded by Abrir(), so a right granted or withdrawn later takes
// effect at the next Abrir().
bool TControllerCaixaFinanceiro::contaDoUsuario(std::int32_t conta) const {
  for (const Conta& c : contas_)
    if (c.cdconta == conta) return true;
  return false;
}

void TControllerCaixaFinanceiro::Carregar() {
  // The rows go first, so an early return or a refusal leaves an empty grid instead of another
  // account's movements.
  linhas_.clear();
  // Only an account of the list: one kept for other users shows nothing.
  if (cdconta == 0 || !contaDoUsuario(cdconta)) return;
  const std::int64_t e = session().cdempresa();
  // Both dates are set to today before the refusal, so the next call finds a usable period.
  if (dtinicio.isEmpty() || dtfim.isEmpty()) {
    dtinicio = dtfim = Date(session().serverTimestamp());
    throw core::ValidationError("data é um campo obrigatório.");
  }
  {
    // Remembers company and account for the user's next Abrir(). It has its own transaction,
    // committed before the reading one starts, and so it stands even if the queries below fail.
    db::Transaction tr(session().confire());
    tr.execute("update usuario set cdempresaconta=:e, cdconta=:c where cdusuario=:u",
               {{"e", e}, {"c", cdconta}, {"u", session().cdusuario()}});
    tr.commit();
  }
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  {
    db::Statement s(tr, "select c.nmconta, c.cdstconta, c.cdtpconta, c.nuagencia, t.bobanco, c.dtextrato, "
                        "c.bodtconciliacao from conta c left join "
                        "tpconta t on t.cdempresa=c.cdempresa and t.cdtpconta=c.cdtpconta where c.cdempresa=:e and "
                        "c.cdconta=:c");
    s.setAll({{"e", e}, {"c", cdconta}});
    s.execute();
    // The account was listed but is gone by now. Setting cdconta to 0 makes the later commands
    // treat it as no account chosen.
    if (!s.fetch()) {
      s.closeCursor();
      tr.commit();
      cdconta = 0;
      return;
    }
    // These account flags stay cached until the next load; copiarHabilitado(), excluirHabilitado()
    // and Excluir() decide by them.
    nmconta_ = textoCx(s, 0);
    cdstconta_ = inteiroCx(s, 1);
    cdtpconta_ = inteiroCx(s, 2);
    comAgencia_ = !core::trimBlanks(textoCx(s, 3)).empty();
    bobanco_ = textoCx(s, 4) == "S";
    dtextrato_ = dataCx(s, 5);
    bodtconciliacao_ = core::trimBlanks(textoCx(s, 6));
    s.closeCursor();
  }
  {
    // The left joins keep a movement that has no type, destination account or closing. CAIXA reads
    // FECHADO when contafechada has a row for this account on exactly the movement's day. Ordering
    // by date and then code fixes the row indexes the other methods use.
    db::Statement s(tr,
                    "SELECT MOVBANCARIO.CDMOVBANCARIO, MOVBANCARIO.DTEMISSAO, MOVBANCARIO.NUMOVBANCARIO, "
                    "MOVBANCARIO.BOCONCILIADO, MOVBANCARIO.CDMOVIMENTACAO, MOVIMENTACAO.NMMOVIMENTACAO, "
                    "MOVBANCARIO.DSHISTORICO, MOVBANCARIO.VLPAGAMENTO, MOVBANCARIO.VLDEPOSITO, MOVBANCARIO.VLSALDO, "
                    "CONTADESTINO.NMCONTA NMCONTADESTINO, IIF(contafechada.dtemissao is null,'ABERTO','FECHADO') CAIXA, "
                    "MOVIMENTACAO.CDTPMODULO, MOVBANCARIO.CDEXTRATO FROM MOVBANCARIO "
                    "LEFT JOIN MOVIMENTACAO ON MOVIMENTACAO.CDEMPRESA=MOVBANCARIO.CDEMPRESA AND "
                    "MOVIMENTACAO.CDMOVIMENTACAO=MOVBANCARIO.CDMOVIMENTACAO "
                    "INNER JOIN CONTA ON CONTA.CDEMPRESA=MOVBANCARIO.CDEMPRESA AND CONTA.CDCONTA=MOVBANCARIO.CDCONTA "
                    "LEFT JOIN CONTA CONTADESTINO ON CONTADESTINO.CDEMPRESA=MOVBANCARIO.CDEMPRESA AND "
                    "CONTADESTINO.CDCONTA=MOVBANCARIO.CDCONTADESTINO "
                    "LEFT JOIN contafechada ON contafechada.cdempresa=MOVBANCARIO.CDEMPRESA AND "
                    "contafechada.cdconta=MOVBANCARIO.CDCONTA AND contafechada.dtemissao=MOVBANCARIO.DTEMISSAO "
                    "WHERE CONTA.CDEMPRESA=:CDEMPRESA AND CONTA.CDCONTA=:CDCONTA AND MOVBANCARIO.DTEMISSAO BETWEEN "
                    ":DTEMISSAOI AND :DTEMISSAOF ORDER BY MOVBANCARIO.DTEMISSAO,MOVBANCARIO.CDMOVBANCARIO");
    // BETWEEN includes both ends, so equal dates load a single day.
    s.setAll({{"CDEMPRESA", e}, {"CDCONTA", cdconta}, {"DTEMISSAOI", dtinicio}, {"DTEMISSAOF", dtfim}});
    s.execute();
    // The indexes below follow the order of the select list; a column put in the middle shifts
    // those after it.
    while (s.fetch()) {
      Linha l;
      l.cdmovbancario = inteiroCx(s, 0);
      l.dtemissao = dataCx(s, 1);
      l.numovbancario = textoCx(s, 2);
      l.boconciliado = textoCx(s, 3);
      l.cdmovimentacao = inteiroCx(s, 4);
      l.nmmovimentacao = textoCx(s, 5);
      l.dshistorico = textoCx(s, 6);
      l.vlpagamento = moedaCx(s, 7);
      l.vldeposito = moedaCx(s, 8);
      l.vlsaldo = moedaCx(s, 9);
      l.nmcontadestino = textoCx(s, 10);
      l.caixa = textoCx(s, 11);
      l.cdtpmodulo = inteiroCx(s, 12);
      l.cdextrato = inteiroCx(s, 13);
      linhas_.push_back(std::move(l));
    }
    s.closeCursor();
  }
  tr.commit();
  // Both balances are asked for as of the start of a day. For 1 to 31 March the opening one is
  // taken at 1 March and the closing one at 1 April, so the last day's movements count.
  saldoAnterior_ = TModelConta::ValorSaldoData(dtinicio, cdconta);
  saldoFinal_ = TModelConta::ValorSaldoData(diaCx(dtfim, 1), cdconta);
  // Mind the argument order: here the account comes before the date, the reverse of
  // ValorSaldoData.
  extratoAnterior_ = TModelConta::ValorExtratoData(cdconta, dtinicio);
  extratoFinal_ = TModelConta::ValorExtratoData(cdconta, diaCx(dtfim, 1));
}

// Lists the statement entries tied to the period's movements. An entry linked to two movements
// appears twice, and cdmovbancario tells which grid row each copy belongs to.
std::vector<TControllerCaixaFinanceiro::LinhaExtrato> TControllerCaixaFinanceiro::ExtratoAgregado() const {
  std::vector<LinhaExtrato> r;
  if (cdconta == 0) return r;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // The period applies to the movement's date, not the entry's, so an entry dated outside it still
  // shows under a movement that lies inside.
  db::Statement s(tr,
                  "SELECT m.cdmovbancario, E.cdextrato, E.dtemissao, E.nuextrato, T.NMTPEXTRATO, C.NMCATEXTRATO, "
                  "E.vlpagamento, E.vldeposito, E.vlsaldo FROM EXTRATO E inner join movbancario m on "
                  "m.cdempresa=e.cdempresa and m.cdextrato=e.cdextrato left join tpextrato T on T.cdempresa=E.cdempresa "
                  "and T.cdtpextrato=E.cdtpextrato left join catextrato C on C.cdempresa=E.cdempresa and "
                  "C.cdcatextrato=E.cdcatextrato where m.cdempresa=:e and m.cdconta=:c and m.dtemissao between :i and :f "
                  "order by m.dtemissao, m.cdmovbancario, E.dtemissao, E.cdextrato");
  s.setAll({{"e", session().cdempresa()}, {"c", cdconta}, {"i", dtinicio}, {"f", dtfim}});
  s.execute();
  while (s.fetch()) {
    LinhaExtrato l;
    l.cdmovbancario = inteiroCx(s, 0);
    l.cdextrato = inteiroCx(s, 1);
    l.dtemissao = dataCx(s, 2);
    l.nuextrato = textoCx(s, 3);
    l.nmtpextrato = textoCx(s, 4);
    l.nmcatextrato = textoCx(s, 5);
    l.vlpagamento = moedaCx(s, 6);
    l.vldeposito = moedaCx(s, 7);
    l.vlsaldo = moedaCx(s, 8);
    r.push_back(std::move(l));
  }
  s.closeCursor();
  tr.commit();
  return r;
}

std::vector<TControllerCaixaFinanceiro::LinhaBaixa> TControllerCaixaFinanceiro::Baixas(int linha) const {
  std::vector<LinhaBaixa> r;
  // An index outside the loaded rows gives an empty list, so a grid without a current row can pass
  // -1.
  if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return r;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  // A settlement points to a receivable (duplicata) or to a payable (autpagto), and coalesce takes
  // whichever side is present. With no duplicata, titulo is nuautpagto and pessoa is the
  // supplier's rzsocial. The column that fills dtvencimento is dtprorrogacao.
  db::Statement s(tr,
                  "select b.cdbaixa, b.cdduplicata, b.cdautpagto, coalesce(d.nuduplicata, a.nuautpagto), "
                  "coalesce(c.rzsocial, f.rzsocial), coalesce(d.dshistorico, a.dshistorico), coalesce(d.dtemissao, "
                  "a.dtemissao), coalesce(d.dtprorrogacao, a.dtprorrogacao), b.vlbaixa, b.vlmulta, b.vljuro, "
                  "b.vldesconto, b.vlabatimento, b.vldevolucao, b.vltaxa, b.vlliquido, b.vljurosantecipacao from "
                  "baixa b left join duplicata d "
                  "on d.cdduplicata=b.cdduplicata left join cliente c on c.cdempresa=d.cdempresa and "
                  "c.cdcliente=d.cdcliente left join autpagto a on a.cdautpagto=b.cdautpagto left join fornecedor f on "
                  "f.cdempresa=a.cdempresa and f.cdfornecedor=a.cdfornecedor where b.cdempresa=:e and "
                  "b.cdmovbancario=:m and (b.cdduplicata is not null or b.cdautpagto is not null) order by b.cdbaixa");
  s.setAll({{"e", session().cdempresa()}, {"m", linhas_[static_cast<std::size_t>(linha)].cdmovbancario}});
  s.execute();
  while (s.fetch()) {
    LinhaBaixa l;
    l.cdbaixa = inteiroCx(s, 0);
    l.cdduplicata = inteiroCx(s, 1);
    l.cdautpagto = inteiroCx(s, 2);
    l.titulo = textoCx(s, 3);
    l.pessoa = textoCx(s, 4);
    l.dshistorico = textoCx(s, 5);
    l.dtemissao = dataCx(s, 6);
    l.dtvencimento = dataCx(s, 7);
    l.vlbaixa = moedaCx(s, 8);
    l.vlmulta = moedaCx(s, 9);
    l.vljuro = moedaCx(s, 10);
    l.vldesconto = moedaCx(s, 11);
    l.vlabatimento = moedaCx(s, 12);
    l.vldevolucao = moedaCx(s, 13);
    l.vltaxa = moedaCx(s, 14);
    l.vlliquido = moedaCx(s, 15);
    l.vljurosantecipacao = moedaCx(s, 16);
    r.push_back(std::move(l));
  }
  s.closeCursor();
  tr.commit();
  return r;
}

// Finds the detail tab by the name of the movement's module instead of its code. The name is
// trimmed and upper-cased first, so "Deposito" matches "DEPOSITO"; an unlisted module gives an
// empty text.
std::string TControllerCaixaFinanceiro::AbaDetalhe(int linha) const {
  if (linha < 0 || linha >= static_cast<int>(linhas_.size())) return {};
  const std::string nome = core::upperLatin(core::trimBlanks(TGetSQL::getStr(
      "select nmtpmodulo from tpmodulo where cdtpmodulo=:m", {{"m", linhas_[static_cast<std::size_t>(linha)].cdtpmodulo}})));
  // The left side is compared without accents; the right side is the title returned. Detalhe()
  // compares against these same titles, so a changed title has to be changed there too.
  static const std::pair<const char*, const char*> kAbas[] = {
      {"DEPOSITO", "Depósito"},
      {"PAGAMENTO", "Pagamento"},
      {"CONTAS A RECEBER", "Contas a Receber"},
      {"CONTAS A PAGAR", "Contas a Pagar"},
      {"ADIANTAMENTO CLIENTE", "Adiantamento Cliente"},
      {"ADIANTAMENTO FORNECEDOR", "Adiantamento Fornecedor"},
      {"TRANSFERENCIA", "Transferência"}};
  for (const auto& [modulo, aba] : kAbas)
    if (nome == modulo) return aba;
  return {};
}

// Returns label and value pairs for the tab. "Contas a Receber" and "Contas a Pagar" match no
// branch and give an empty list; settled titles come from Baixas().
std::vector<std::pair<std::string, std::string>> TControllerCaixaFinanceiro::Detalhe(int linha) const {
  std::vector<std::pair<std::string, std::string>> r;
  const std::string aba = AbaDetalhe(linha);
  if (aba.empty()) return r;
  const Linha& l = linhas_[static_cast<std::size_t>(linha)];
  const db::Params p{{"e", session().cdempresa()}, {"m", l.cdmovbancario}};
  if (aba == "Depósito" || aba == "Pagamento") {
    r.emplace_back("Histórico", l.dshistorico);
    r.emplace_back("Nominal", core::trimRight(TGetSQL::getStr(
                                  "select dsnominal from movbancario where cdempresa=:e and cdmovbancario=:m", p)));
    r.emplace_back("Observação", core::trimRight(TGetSQL::getStr(
                                     "select dsobservacao from movbancario where cdempresa=:e and cdmovbancario=:m", p)));
  } else if (aba == "Adiantamento Cliente" || aba == "Adiantamento Fornecedor") {
    const bool cliente = aba == "Adiantamento Cliente";
    // Table and column names are derived from these two words: "adntcliente" also yields
    // cdadntcliente. They are fixed texts chosen here, while company and movement travel as
    // parameters.
    const std::string t = cliente ? "adntcliente" : "adntfornecedor";
    const std::string pessoa = cliente ? "cliente" : "fornecedor";
    r.emplace_back("Adiantamento", core::trimRight(TGetSQL::getStr(
                                       "select first 1 cd" + t + " from " + t + " where cdempresa=:e and cdmovbancario=:m", p)));
    r.emplace_back(cliente ? "Cliente" : "Fornecedor",
                   core::trimRight(TGetSQL::getStr("select first 1 a.cd" + pessoa + " || ' - ' || coalesce(x.rzsocial, '') from " +
                                                       t + " a left join " + pessoa + " x on x.cdempresa=a.cdempresa and x.cd" +
                                                       pessoa + "=a.cd" + pessoa +
                                                       " where a.cdempresa=:e and a.cdmovbancario=:m",
                                                   p)));
  } else if (aba == "Transferência") {
    r.emplace_back("Movimento Destino",
                   core::trimRight(TGetSQL::getStr(
                       "select cdmovbancariodestino from movbancario where cdempresa=:e and cdmovbancario=:m", p)));
    r.emplace_back("Conta Destino", l.nmcontadestino);
  }
  return r;
}

// Composes the text of an identified deposit, one string per line. Both codes are required, and
// the settlement must belong to the given payable.
std::vector<std::string> TControllerCaixaFinanceiro::DepositoIdentificado(std::int32_t cdautpagto, std::int32_t cdbaixa) {
  std::vector<std::string> r;
  if (cdautpagto == 0 || cdbaixa == 0) return r;
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr,
                  "select f.rzsocial,f.nucnpj,e.nuentrada,e.dtemissao,b.nmbanco,f.NUAGENCIA,f.NUCNTCORRENTE,x.vlliquido "
                  "from autpagto a left join fornecedor f on f.cdempresa=a.cdempresa and f.cdfornecedor=a.cdfornecedor "
                  "left join entrada e on e.cdempresa=a.cdempresa and e.cdentrada=a.cdentrada left join banco b on "
                  "b.cdbanco=f.cdbanco inner join baixa x on x.cdempresa=a.cdempresa and x.cdautpagto=a.cdautpagto "
                  "where a.cdempresa=:e and a.cdautpagto=:a and x.cdbaixa=:b");
  s.setAll({{"e", e}, {"a", cdautpagto}, {"b", cdbaixa}});
  s.execute();
  // A pair that does not match finds no row, and the list then stays empty.
  if (s.fetch()) {
    // Entry, supplier and bank come through left joins, so a missing one leaves its line with the
    // label alone.
    const Date emissao = dataCx(s, 3);
    r = {"DEPOSITO IDENTIFICADO EM CONTA CORRENTE",
         textoCx(s, 0),
         "CNPJ: " + textoCx(s, 1),
         "REFERENTE A NF Nº " + textoCx(s, 2) + ", EMITIDA DIA " + (emissao.isEmpty() ? std::string() : core::displayDate(emissao)),
         textoCx(s, 4),
         "AGENCIA: " + textoCx(s, 5),
         "CONTA/C: " + textoCx(s, 6),
         "TOTAL " + dinheiroCx(moedaCx(s, 7))};
  }
  s.closeCursor();
  // The company's name closes the text, and it is read only when there is a deposit to describe.
  if (!r.empty()) {
    db::Statement c(tr, "select rzsocial from empresa where cdempresa=:e");
    c.set("e", e);
    c.execute();
    r.push_back("IDENTIFICADOR: " + (c.fetch() ? textoCx(c, 0) : std::string()));
    c.closeCursor();
  }
  tr.commit();
  return r;
}

void TControllerCaixaFinanceiro::GravarDepositoIdentificado(const std::vector<std::string>& linhas,
                                                           const std::string& arquivo) {
  platform::office::Workbook w(arquivo);
  w.addSheet("deposito");
  // One line per row, all in the first column; the list index is the row number.
  for (std::size_t i = 0; i < linhas.size(); ++i) w.write(static_cast<int>(i), 0, core::Value(linhas[i]));
  w.setColumnWidth(0, 60);
  w.close();
}

// Returns the path of the workbook, or an empty text when there is no such deposit, in which case
// no file is written.
std::string TControllerCaixaFinanceiro::DepositoIdentificadoEmArquivo(std::int32_t cdautpagto, std::int32_t cdbaixa) {
  const std::vector<std::string> linhas = DepositoIdentificado(cdautpagto, cdbaixa);
  if (linhas.empty()) return {};
  // The name depends on the settlement alone: code 12 gives deposito-identificado-12.xlsx, and a
  // repeated request uses the same path.
  const std::string arquivo =
      (platform::os::userTempDir() / ("deposito-identificado-" + core::formatInt(cdbaixa) + ".xlsx")).string();
  GravarDepositoIdentificado(linhas, arquivo);
  return arquivo;
}

// The captions format balances kept by the last Carregar() and run no query, so they can lag
// behind changes made since then.
std::string TControllerCaixaFinanceiro::tituloSaldo() const { return "Saldo Anterior R$ " + dinheiroCx(saldoAnterior_); }
std::string TControllerCaixaFinanceiro::rodapeSaldo() const { return "R$ " + dinheiroCx(saldoFinal_); }
std::string TControllerCaixaFinanceiro::tituloExtrato() const {
  return "Saldo Anterior R$ " + dinheiroCx(extratoAnterior_);
}

// Moves the screen to the movement's account and day, loads it, and returns the movement's row
// index, or -1 when it is not found.
int TControllerCaixaFinanceiro::AbrirMovimento(std::int32_t cdmovbancario) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr, "select cdconta, dtemissao from movbancario where cdempresa=:e and cdmovbancario=:m");
  s.setAll({{"e", session().cdempresa()}, {"m", cdmovbancario}});
  s.execute();
  const bool achou = s.fetch();
  if (achou) {
    // Account and period are replaced before access is checked, because the check needs the
    // movement's account.
    cdconta = inteiroCx(s, 0);
    dtinicio = dtfim = dataCx(s, 1);
  }
  s.closeCursor();
  tr.commit();
  if (!achou) return -1;
  // On a refusal the account is cleared and the rows are dropped, so the screen does not keep an
  // account the user may not see. The code is copied first for the message.
  if (!contaDoUsuario(cdconta)) {
    const std::int32_t conta = cdconta;
    cdconta = 0;
    linhas_.clear();
    throw core::ValidationError("O usuário não tem acesso à conta " + core::formatInt(conta) + ".");
  }
  Carregar();
  // The index is searched after loading because it depends on the order of the new rows.
  for (int i = 0; i < static_cast<int>(linhas_.size()); ++i)
    if (linhas_[i].cdmovbancario == cdmovbancario) return i;
  return -1;
}

// Needs an account whose cdstconta is 1 and a movement of module 5 or 6; Copiar() repeats this
// test itself.
bool TControllerCaixaFinanceiro::copiarHabilitado(int i) const {
  if (i < 0 || i >= static_cast<int>(linhas_.size())) return false;
  return cdstconta_ == 1 && (linhas_[i].cdtpmodulo == 5 || linhas_[i].cdtpmodulo == 6);
}

bool TControllerCaixaFinanceiro::excluirHabilitado(int i) const {
  if (i < 0 || i >= static_cast<int>(linhas_.size())) return false;
  // A reconciled movement is held back when the account's type is flagged as a bank. With
  // boconciliado "S" and bobanco_ false the answer is still true.
  return linhas_[i].boconciliado != "S" || !bobanco_;
}

// excluirHabilitado() comes first because it also checks the range; the short circuit keeps a bad
// index away from linhas_.
bool TControllerCaixaFinanceiro::editarHabilitado(int i) const {
  return excluirHabilitado(i) && linhas_[i].cdmovimentacao != 11 && linhas_[i].cdmovimentacao != 12;
}

// Checks all chosen rows before deleting the first, so one refused movement leaves the others in
// place. False means nothing was deleted.
bool TControllerCaixaFinanceiro::Excluir(const std::vector<int>& selecionadas, int focada) {
  if (linhas_.empty()) return false;
  if (!session().interaction().confirm("Tem certeza que deseja excluir?")) return false;
  std::vector<std::int32_t> codigos;
  // Throws for a movement that may not go and collects the code of one that may. The flag
  // separates the focused row from rows picked by selection.
  auto conferir = [&](const Linha& l, bool focado) {
    // The day is tested against the current closings, not the CAIXA text loaded earlier, which may
    // be out of date.
    if (!TControllerMovbancario::CaixaAberto(cdconta, l.dtemissao))
      throw core::ValidationError("Caixa encontra-se fechado na data " + core::displayDate(l.dtemissao) +
                                  ".\rNão é possível excluir o registro.");
    // A reconciled movement is refused when it is the focused row, whatever the account type, and
    // within a selection when cdtpconta_ is 1.
    if (l.boconciliado == "S" && (focado || cdtpconta_ == 1))
      throw core::ValidationError("Movimento " + core::formatInt(l.cdmovbancario) + " conciliado.");
    codigos.push_back(l.cdmovbancario);
  };
  // A selection takes precedence; the focused row counts when nothing is selected. Indexes outside
  // the list are passed over.
  if (!selecionadas.empty()) {
    for (int i : selecionadas)
      if (i >= 0 && i < static_cast<int>(linhas_.size())) conferir(linhas_[i], false);
  } else if (focada >= 0 && focada < static_cast<int>(linhas_.size())) {
    conferir(linhas_[focada], true);
  }
  if (codigos.empty()) return false;
  // The deletions share the one BalanceService of this call, so they run as a unit and not as
  // separate transactions.
  BalanceService::emTransacao([&](BalanceService& sv) {
    for (std::int32_t c : codigos) TModelMovbancario::Delete(sv, c);
  });
  Carregar();
  return true;
}

// Returns the new movement's code, or 0 when copying is not allowed or the model made no copy.
std::int32_t TControllerCaixaFinanceiro::Copiar(int i) {
  if (!copiarHabilitado(i)) return 0;
  const std::int32_t novo = TModelMovbancario::copiar(linhas_[i].cdmovbancario);
  if (novo == 0) return 0;
  session().interaction().inform("Cópia realizada com sucesso.");
  // The period moves to today before the reload, so the user's former range is lost after a copy.
  dtinicio = dtfim = Date(session().serverTimestamp());
  Carregar();
  return novo;
}

// Common entry test of the opening and closing commands: an account must be chosen and its balance
// date filled. That date goes back through the parameter.
void TControllerCaixaFinanceiro::conferirConta(Date& dtsaldo) {
  if (cdconta == 0) throw core::ValidationError("Selecione uma conta antes de alterar o caixa.");
  dtsaldo = Date();
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr, "select dtsaldo from conta where cdempresa=:e and cdconta=:c");
  s.setAll({{"e", session().cdempresa()}, {"c", cdconta}});
  s.execute();
  if (s.fetch()) dtsaldo = dataCx(s, 0);
  s.closeCursor();
  tr.commit();
  // An account row that was not found and one with a null date end in the same refusal, as dtsaldo
  // stays empty in both cases.
  if (dtsaldo.isEmpty()) throw core::ValidationError("A data do saldo da conta não foi preenchido.");
}

// Suggests the later of the balance date and the start of the period: with a balance date of 10
// March and a period from 1 March, it is 10 March.
Date TControllerCaixaFinanceiro::dataAbertura() {
  Date dtsaldo;
  conferirConta(dtsaldo);
  return dtsaldo > dtinicio ? dtsaldo : dtinicio;
}

// Suggests the latest of three dates: the balance date, the end of the period and the day after
// the last closing. With 1 March, 5 March and a last closing on 5 March, the answer is 6 March.
Date TControllerCaixaFinanceiro::dataFechamento() {
  Date dtsaldo;
  conferirConta(dtsaldo);
  Date d = dtsaldo > dtfim ? dtsaldo : dtfim;
  const Date ultimo = TModelContaFechada::Maxdtemissao(session().cdempresa(), cdconta);
  if (!ultimo.isEmpty() && diaCx(ultimo, 1) > d) d = diaCx(ultimo, 1);
  return d;
}

std::string TControllerCaixaFinanceiro::AbrirCaixa(Date d) {
  Date dtsaldo;
  // Called for its refusals; the balance date it returns is not used further here.
  conferirConta(dtsaldo);
  // An empty text tells the caller that the model did not open the cash; the rows are then not
  // reloaded.
  if (!TModelConta::AbrirCaixa(cdconta, d)) return {};
  Carregar();
  return "Caixa aberto a partir de " + core::displayDate(d) + ".";
}

std::string TControllerCaixaFinanceiro::FecharCaixa(Date d, bool comTransferencia) {
  Date dtsaldo;
  conferirConta(dtsaldo);
  const std::int64_t e = session().cdempresa();
  const Date ultimo = TModelContaFechada::Maxdtemissao(e, cdconta);
  // Only an earlier day is refused. With the last closing on 10 March, 9 March fails while 10
  // March goes on to the model.
  if (!ultimo.isEmpty() && ultimo > d)
    throw core::ValidationError("O caixa já está fechado até a data " + core::displayDate(ultimo) + ".");
  // A closing on the balance date itself is accepted.
  if (d < dtsaldo)
    throw core::ValidationError("A data do saldo (" + core::displayDate(dtsaldo) + ") é maior do que a data informada.");
  if (comTransferencia) {
    if (!TModelConta::fecharCaixaTransferencia(e, cdconta, d)) return {};
    Carregar();
    return "Fechamento de caixa realizado nas datas " + core::displayDate(dtinicio) + " e " + core::displayDate(dtfim) + ".";
  }
  // As with the transfer variant above, a refusal by the model returns an empty text and skips the
  // reload.
  if (!TModelConta::fecharCaixa(e, cdconta, d)) return {};
  Carregar();
  return "Fechamento de caixa realizado até a data " + core::displayDate(d) + ".";
}

namespace {
// The type is read as text and trimmed before the comparison, so padding in the column does not
// matter.
bool empresaTipo2Cx() {
  return core::trimBlanks(TGetSQL::getStr("select cdtpempresa from empresa where cdempresa=:e",
                                          {{"e", session().cdempresa()}})) == "2";
}
}  // namespace

// Does nothing without an account or for a company of type 2. An empty text covers these cases as
// well as a recalculation that reports failure.
std::string TControllerCaixaFinanceiro::RecalcularConta() {
  if (cdconta == 0 || empresaTipo2Cx()) return {};
  if (!TRecalcularSaldoConta::RecalcularSaldo(session().cdempresa(), cdconta)) return {};
  // The balances held by the rows and captions predate the recalculation, hence the reload.
  Carregar();
  return "Saldo da conta recalculado!";
}

std::string TControllerCaixaFinanceiro::RecalcularExtrato() {
  if (cdconta == 0 || empresaTipo2Cx()) return {};
  if (!TModelConta::RecalcularExtrato(cdconta)) return {};
  Carregar();
  return "Saldo do extrato da conta recalculado!";
}

// Offers the prints for the current account and period, each with its report number, SQL condition
// and account text. Without an account the list is empty.
std::vector<TControllerCaixaFinanceiro::Impressao> TControllerCaixaFinanceiro::impressoes() const {
  std::vector<Impressao> r;
  if (cdconta == 0) return r;
  const std::string empresa = core::formatInt(session().cdempresa());
  // The conditions use the alias m and carry no "where", so the report's own SQL has to supply
  // both.
  const std::string periodo = "m.dtemissao between " + dataSqlCx(dtinicio) + " and " + dataSqlCx(dtfim) + " ";
  // For company 1 and account 7 this adds "and m.cdempresa=1 and m.cdconta=7" to the period.
  const std::string daConta = periodo + "and m.cdempresa=" + empresa + " " + "and m.cdconta=" + core::formatInt(cdconta);
  const std::string conta = core::formatInt(cdconta);
  r.push_back({"334 - Extrato da Conta", 334, daConta, conta, dtinicio, dtfim});
  r.push_back({"142 - Extrato com juros da Conta", 142, daConta, conta, dtinicio, dtfim});
  r.push_back({"152 - Extrato Detalhado", 152, daConta, conta, dtinicio, dtfim});
  r.push_back({"197 - Extrato Simples", 197, daConta, conta, dtinicio, dtfim});
  r.push_back({"098 - Extrato da Conta - Abatimento", 98, daConta, conta, dtinicio, dtfim});
  // The print for all accounts leaves the account out of its condition and passes the text from
  // ListaContasAtiva() in place of a single code.
  r.push_back({"487 - Extrato de Todas as Contas", 487, periodo + "and m.cdempresa=" + empresa,
               TModelConta::ListaContasAtiva(), dtinicio, dtfim});
  return r;
}

// Describes the print of one movement. Unlike the conditions of impressoes(), this filter starts
// with "where" and uses the full table name; account and dates stay empty. A bad index gives an
// empty Impressao.
TControllerCaixaFinanceiro::Impressao TControllerCaixaFinanceiro::impressaoMovimento(int i) const {
  if (i < 0 || i >= static_cast<int>(linhas_.size())) return {};
  return {"064 - Movimento Bancário", 64,
          "where movbancario.cdempresa=" + core::formatInt(session().cdempresa()) +
              " and movbancario.cdmovbancario=" + core::formatInt(linhas_[i].cdmovbancario),
          {},
          {},
          {}};
}

}  // namespace orvane::finance
