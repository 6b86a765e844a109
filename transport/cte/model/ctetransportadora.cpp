/*
 * Creates and updates the payable for a driver's freight on a CT-e. The entry for a whole CT-e
 * picks its first row and hands it to the entry for one row, which finds the owner's supplier code
 * and passes the loaded row to GearAutpagto. That method does the writing inside one
 * BalanceService transaction and repeats the checks there, because the row in memory may be older
 * than the database. The update path runs in its own transaction and does nothing for a row
 * without a payable.
 */
#include "transport/cte/model/ctetransportadora.h"

#include "core/errors.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "session/company/orm/empresa.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;
using core::Currency;

namespace {

// Accepts both integer widths a scalar can hold; null or another type gives 0, so a null payable
// code counts as no payable.
std::int64_t inteiroDoValor(const core::Value& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

}  // namespace

// The number passed in is ignored: the CT-e number is read again inside the transaction, so the
// payable's texts follow the stored one.
bool TModelCTETransportadora::GearAutpagto(TCTETransportadora& linha, std::int64_t cdfornecedor, std::int32_t nucte) {
  (void)nucte;
  const masterdata::TEmpresa& e = sessaoCte().Empresa();
  const std::int64_t empresa = session().cdempresa();
  finance::TAutPagto a;
  a.cdempresa = empresa;
  // Two layers of defaults: the "rpa" pair is set first and the "cterpa" pair, when filled,
  // replaces it further down. Cost centre and account are decided separately, so a company with
  // nucntcustorpa and nuplcontacterpa filled gets the first layer's cost centre and the second
  // layer's account. Reversing the order would let the general pair win.
  if (!e.nucntcustorpa.empty()) {
    a.cdcntcusto = e.cdcntcustorpa;
    a.nucntcusto = e.nucntcustorpa;
  }
  if (!e.nuplcontarpa.empty()) {
    a.cdplconta = e.cdplcontarpa;
    a.nuplconta = e.nuplcontarpa;
  }
  a.cdfornecedor = cdfornecedor;
  a.vlautpagto = linha.GetVlAutpagto();
  a.vlsaldo = a.vlautpagto;
  if (!e.nucntcustocterpa.empty()) {
    a.cdcntcusto = e.cdcntcustocterpa;
    a.nucntcusto = e.nucntcustocterpa;
  }
  if (!e.nuplcontacterpa.empty()) {
    a.cdplconta = e.cdplcontacterpa;
    a.nuplconta = e.nuplcontacterpa;
  }
  // The server's time gives the day, so the workstation's clock has no effect; entry, issue, due
  // and extended dates all start on it.
  const core::Date hoje(session().serverTimestamp());
  a.dtentrada = a.dtemissao = hoje;
  a.dtvencimento = a.dtprorrogacao = a.dtentrada;
  a.cdstautpagto = 1;
  bool gravou = false;
  finance::BalanceService::emTransacao([&](finance::BalanceService& sv) {
    db::Transaction& tr = sv.transacao();
    const db::Params chave{{"e", empresa}, {"c", linha.cdcte}, {"t", linha.cdtransportadora}};
    // The row is locked for the check: two clicks make one payable.
    if (inteiroDoValor(tr.scalar("select count(*) from ctetransportadora where cdempresa=:e and cdcte=:c and "
                                 "cdtransportadora=:t",
                                 chave)) == 0)
      throw core::ValidationError("Frete do motorista não está gravado no CTE.");
    // Setting the column to itself changes no data but takes the row's write lock. It has to come
    // before the read of cdautpagto below; read first, two sessions could both see 0 and both go
    // on to insert.
    tr.execute("update ctetransportadora set cdautpagto=cdautpagto where cdempresa=:e and cdcte=:c and "
               "cdtransportadora=:t",
               chave);
    if (inteiroDoValor(tr.scalar("select coalesce(cdautpagto,0) from ctetransportadora where cdempresa=:e and "
                                 "cdcte=:c and cdtransportadora=:t",
                                 chave)) != 0)
      throw core::ValidationError("Contas a Pagar já foi gerado para o frete deste motorista.");
    const core::Value numero =
        tr.scalar("select nucte from cte where cdempresa=:e and cdcte=:c", {{"e", empresa}, {"c", linha.cdcte}});
    // CT-e 1234 gives the number "1234/RPA" and the history "PAGTO DE FRETE DO CTE 1234".
    a.nuautpagto = std::to_string(inteiroDoValor(numero)) + "/RPA";
    a.dshistorico = "PAGTO DE FRETE DO CTE " + std::to_string(inteiroDoValor(numero));
    a.cdautpagto = TGerar::GerarCodigo(tr, "autpagto");
    a.persistence::TRegistroID::Insert(true);
    tr.execute(a.SQLInsert(), a.AllParams());
    // Linking the row in the same transaction is what makes a later call find a nonzero code and
    // refuse.
    tr.execute("update ctetransportadora set cdautpagto=:a where cdempresa=:e and cdcte=:c and cdtransportadora=:t",
               {{"a", a.cdautpagto}, {"e", empresa}, {"c", linha.cdcte}, {"t", linha.cdtransportadora}});
    // The advance is settled through the same service object, so it shares this transaction, and
    // after the insert, because the settlement refers to the payable's new code.
    if (linha.cdadntfornecedor != 0) {
      finance::TBaixa b;
      b.cdempresa = empresa;
      b.cdautpagto = a.cdautpagto;
      b.vlbaixa = b.vlliquido = linha.vlutilizado;
      b.cdadntfornecedor = linha.cdadntfornecedor;
      b.dtbaixa = hoje;
      sv.incluirBaixa(b);
      const core::Value h = tr.scalar("select dshistorico from adntfornecedor where cdempresa=:e and cdadntfornecedor=:a",
                                      {{"e", empresa}, {"a", linha.cdadntfornecedor}});
      // The advance's own history is appended after " - " and the whole cut to 250 bytes; a null
      // or empty one leaves the payable's text as inserted.
      if (auto* texto = std::get_if<std::string>(&h); texto && !texto->empty())
        tr.execute("update autpagto set dshistorico=:h where cdempresa=:e and cdautpagto=:a",
                   {{"h", (a.dshistorico + " - " + *texto).substr(0, 250)}, {"e", empresa}, {"a", a.cdautpagto}});
    }
    gravou = true;
  });
  // The caller's record takes the code after the transaction call has returned; an exception skips
  // this line and leaves the record as it was.
  if (gravou) linha.cdautpagto = a.cdautpagto;
  return gravou;
}

void TModelCTETransportadora::AtualizarAutpagto(const TCTETransportadora& linha) {
  if (linha.cdautpagto == 0) return;
  // A payable with any settlement or amount received keeps its amount.
  db::Transaction tr(session().confire());
  TctetransportadoraList::AtualizarAutpagtos(tr, {{linha.cdautpagto, linha.GetVlAutpagto()}});
  tr.commit();
}

bool TModelCTETransportadora::GerarAutpagtoLinha(std::int32_t cdcte, std::int64_t cdtransportadora) {
  TctetransportadoraList l;
  l.LerSql("select * from ctetransportadora where cdempresa=:e and cdcte=:c and cdtransportadora=:t",
           {{"e", session().cdempresa()}, {"c", cdcte}, {"t", cdtransportadora}});
  if (l.empty()) throw core::ValidationError("Frete do motorista não está gravado no CTE.");
  TCTETransportadora& linha = l[0];
  // An early refusal that spares the owner lookup; the check under the lock in GearAutpagto is the
  // one that settles concurrent calls.
  if (linha.cdautpagto != 0) throw core::ValidationError("Contas a Pagar já foi gerado para o frete deste motorista.");
  masterdata::TTransportadora dono;
  if (linha.cdproprietario == 0 || !dono.Select(linha.cdproprietario))
    throw core::ValidationError("Não está identificado o proprietário do veiculo.");
  const std::int64_t fornecedor = dono.codigo_transportadora_como_fornecedor();
  const std::int32_t nucte = static_cast<std::int32_t>(TGetSQL::getInt(
      "select nucte from cte where cdempresa=:e and cdcte=:c", {{"e", session().cdempresa()}, {"c", cdcte}}));
  return GearAutpagto(linha, fornecedor, nucte);
}

bool TModelCTETransportadora::GerarAutpagtoCte(std::int32_t cdcte) {
  TctetransportadoraList l;
  l.LerSql("select * from ctetransportadora where cdempresa=:e and cdcte=:c order by cdtransportadora",
           {{"e", session().cdempresa()}, {"c", cdcte}});
  if (l.empty()) return false;
  const TCTETransportadora& primeira = l[0];
  // These cases return false quietly, whereas GerarAutpagtoLinha would throw for an existing
  // payable or a missing owner. Only the row with the lowest cdtransportadora is considered: if it
  // fails a test, later rows are not tried.
  if (primeira.cdautpagto != 0 || primeira.cdproprietario == 0 || primeira.vlfrete <= Currency()) return false;
  // An owner that is not a carrier record gets no payable here, and no message.
  masterdata::TTransportadora dono;
  if (!dono.Select(primeira.cdproprietario)) return false;
  return GerarAutpagtoLinha(cdcte, primeira.cdtransportadora);
}

}  // namespace orvane::transport
