#include "finance/bank/advances/model/adiantamentos.h"

#include <string>
#include <variant>

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/advances/orm/adntcliente.h"
#include "finance/bank/advances/orm/adntfornecedor.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;

namespace {

std::int64_t inteiroDeAdiantamentos(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

// `tabela` "adntcliente" or "adntfornecedor"; `pessoa` its person column.
bool possui(const char* tabela, const char* pessoa, std::int64_t e, std::int64_t cd) {
  if (cd == 0) return false;
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const std::int64_t n = inteiroDeAdiantamentos(tr.scalar(std::string("select count(*) from ") + tabela +
                                                 " where cdempresa=:e and vlsaldo>0 and " + pessoa + "=:p",
                                             {{"e", e}, {"p", cd}}));
  tr.commit();
  return n > 0;
}

template <class Lista>
bool abertos(const char* tabela, const char* pessoa, std::int64_t e, std::int64_t cd, Lista& lista) {
  if (!possui(tabela, pessoa, e, cd)) return false;
  lista.LerSql(std::string("select * from ") + tabela + " where cdempresa=" +
               core::formatInt(e) + " and vlsaldo>0 and " + pessoa + "=" + core::formatInt(cd) + " order by cd" +
               tabela);
  return true;
}

bool excluirTransferencia(const std::string& tabela, std::int32_t cdbaixa) {
  bool ok = false;
  BalanceService::emTransacao([&](BalanceService& sv) {
    db::Transaction& tr = sv.transacao();
    const std::int64_t e = persistence::session().cdempresa();
    TBaixa b;
    if (!carregarRegistro(tr, b, "select * from baixa where cdempresa=:e and cdbaixa=:b", {{"e", e}, {"b", cdbaixa}}))
      return;
    const bool cliente = tabela == "adntcliente";
    const std::int32_t origem = cliente ? b.cdadntcliente : b.cdadntfornecedor;
    const std::int32_t destino = cliente ? b.cdadntclientedestino : b.cdadntfornecedordestino;
    if (origem == 0 || destino == 0) return;
    auto existe = [&](std::int32_t cd) {
      return inteiroDeAdiantamentos(tr.scalar("select count(*) from " + tabela + " where cdempresa=:e and cd" + tabela + "=:a",
                                 {{"e", e}, {"a", cd}})) > 0;
    };
    if (!existe(destino) || !existe(origem)) return;
    // Used: some row consumes the destination, or it gave part of itself on.
    const std::int64_t usos = inteiroDeAdiantamentos(tr.scalar(
        "select count(*) from baixa where cdempresa=:e and cd" + tabela + "=:a", {{"e", e}, {"a", destino}}));
    if (usos > 0)
      throw core::ValidationError("Adiantamento destino " + core::formatInt(destino) + " já foi utilizado.");
    sv.excluirBaixa(e, cdbaixa);
    tr.execute("delete from " + tabela + " where cdempresa=:e and cd" + tabela + "=:a", {{"e", e}, {"a", destino}});
    ok = true;
  });
  return ok;
}

}  // namespace

bool TModelAdntCliente::ClientePossuiAdiantamento(std::int64_t acdempresa, std::int64_t acdcliente) {
  return possui("adntcliente", "cdcliente", acdempresa, acdcliente);
}

bool TModelAdntCliente::ClientePossuiAdiantamento(std::int64_t acdempresa, std::int64_t acdcliente,
                                                  TadntclienteList& lista) {
  return abertos("adntcliente", "cdcliente", acdempresa, acdcliente, lista);
}

bool TModelAdntCliente::ExcluirTransferencia(std::int32_t acdbaixa) {
  return excluirTransferencia("adntcliente", acdbaixa);
}

bool TModelAdntfornecedor::fornecedorPossuiAdiantamento(std::int64_t acdempresa, std::int64_t acdfornecedor) {
  return possui("adntfornecedor", "cdfornecedor", acdempresa, acdfornecedor);
}

bool TModelAdntfornecedor::fornecedorPossuiAdiantamento(std::int64_t acdempresa, std::int64_t acdfornecedor,
                                                        TAdntFornecedorList& lista) {
  return abertos("adntfornecedor", "cdfornecedor", acdempresa, acdfornecedor, lista);
}

bool TModelAdntfornecedor::ExcluirTransferencia(std::int32_t acdbaixa) {
  return excluirTransferencia("adntfornecedor", acdbaixa);
}

}  // namespace orvane::finance
