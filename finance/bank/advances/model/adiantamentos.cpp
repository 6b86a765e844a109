/*
 * Tells whether a person has open advances, undoes a transfer between advances and offers to
 * settle a title with an advance. The customer and supplier classes share helpers that take the
 * table and column names, so a change there affects both. The two check methods go step by step
 * through reading the title, listing the advances, asking, choosing and settling, and return false
 * as soon as one step gives nothing.
 */
#include "finance/bank/advances/model/adiantamentos.h"

#include <string>
#include <variant>

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/advances/orm/adntcliente.h"
#include "finance/bank/advances/orm/adntfornecedor.h"
#include "finance/bank/settlements/model/baixa.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;

namespace {

// The count may arrive in either integer width. Anything else, null included, becomes 0 and reads
// as "no rows".
std::int64_t inteiroDeAdiantamentos(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

// `tabela` "adntcliente" or "adntfornecedor"; `pessoa` its person column.
bool possui(const char* tabela, const char* pessoa, std::int64_t e, std::int64_t cd) {
  // Zero means no person; without this test it would match advances stored with person zero.
  if (cd == 0) return false;
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const std::int64_t n = inteiroDeAdiantamentos(tr.scalar(std::string("select count(*) from ") + tabela +
                                                 " where cdempresa=:e and vlsaldo>0 and " + pessoa + "=:p",
                                             {{"e", e}, {"p", cd}}));
  tr.commit();
  return n > 0;
}

// A template because the two list types are used only through LerSql. When nothing is open the
// list is left as the caller passed it.
template <class Lista>
bool abertos(const char* tabela, const char* pessoa, std::int64_t e, std::int64_t cd, Lista& lista) {
  if (!possui(tabela, pessoa, e, cd)) return false;
  // The values are joined into the text, which works because they are integers and the names are
  // literals from this file. It is a separate read from the test above, so the list can still come
  // back empty; the check methods test for that.
  lista.LerSql(std::string("select * from ") + tabela + " where cdempresa=" +
               core::formatInt(e) + " and vlsaldo>0 and " + pessoa + "=" + core::formatInt(cd) + " order by cd" +
               tabela);
  return true;
}

// True only when both the settlement row and the destination advance were deleted. A row that is
// not a transfer gives false, and a destination already used raises a ValidationError.
bool excluirTransferencia(const std::string& tabela, std::int32_t cdbaixa) {
  bool ok = false;
  BalanceService::emTransacao([&](BalanceService& sv) {
    db::Transaction& tr = sv.transacao();
    const std::int64_t e = persistence::session().cdempresa();
    TBaixa b;
    // This return, like those below, leaves only the lambda: emTransacao finishes normally and ok
    // stays false.
    if (!carregarRegistro(tr, b, "select * from baixa where cdempresa=:e and cdbaixa=:b", {{"e", e}, {"b", cdbaixa}}))
      return;
    const bool cliente = tabela == "adntcliente";
    const std::int32_t origem = cliente ? b.cdadntcliente : b.cdadntfornecedor;
    const std::int32_t destino = cliente ? b.cdadntclientedestino : b.cdadntfornecedordestino;
    // An ordinary settlement names no destination, so it is not taken for a transfer.
    if (origem == 0 || destino == 0) return;
    auto existe = [&](std::int32_t cd) {
      return inteiroDeAdiantamentos(tr.scalar("select count(*) from " + tabela + " where cdempresa=:e and cd" + tabela + "=:a",
                                 {{"e", e}, {"a", cd}})) > 0;
    };
    if (!existe(destino) || !existe(origem)) return;
    // Used: some row consumes the destination, or it gave part of itself on.
    const std::int64_t usos = inteiroDeAdiantamentos(tr.scalar(
        "select count(*) from baixa where cdempresa=:e and cd" + tabela + "=:a", {{"e", e}, {"a", destino}}));
    // The transfer's own row does not count. For a transfer from advance 40 to 41 it holds 40 in
    // the ordinary column and 41 in the destino one, so only rows that consume 41 are found.
    if (usos > 0)
      throw core::ValidationError("Adiantamento destino " + core::formatInt(destino) + " já foi utilizado.");
    // The settlement row goes before the advance it points to. Nothing here changes the source's
    // balance directly; that is left to the service.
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

namespace {

// The title's company, person, number and status, and the person's name.
struct TituloOferta {
  std::int64_t cdempresa = 0, cdpessoa = 0, status = 0;
  std::string numero, nome;
  bool existe = false;
};
// Both queries must return the same five columns in the same order, because they are read by
// position. The left join keeps a title whose person is not found, with an empty name. The company
// comes from the title, not from the session.
TituloOferta lerTituloOferta(bool receber, std::int32_t codigo) {
  TituloOferta t;
  const std::string sql =
      receber ? "select d.cdempresa, d.cdcliente, d.cdstduplicata, d.nuduplicata, c.nmcliente from duplicata d "
                "left join cliente c on c.cdempresa=d.cdempresa and c.cdcliente=d.cdcliente where d.cdduplicata=:c"
              : "select a.cdempresa, a.cdfornecedor, a.cdstautpagto, a.nuautpagto, f.nmfornecedor from autpagto a "
                "left join fornecedor f on f.cdempresa=a.cdempresa and f.cdfornecedor=a.cdfornecedor where a.cdautpagto=:c";
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.set("c", codigo);
  st.execute();
  if (st.fetch()) {
    t.existe = true;
    t.cdempresa = st.isNull(0) ? 0 : st.asInt64(0);
    // A null person becomes 0, for which possui answers false, so no offer is made.
    t.cdpessoa = st.isNull(1) ? 0 : st.asInt64(1);
    t.status = st.isNull(2) ? 0 : st.asInt64(2);
    t.numero = st.isNull(3) ? std::string() : core::trimRight(st.asString(3));
    t.nome = st.isNull(4) ? std::string() : core::trimRight(st.asString(4));
  }
  st.closeCursor();
  tr.commit();
  return t;
}

// Any answer other than Yes counts as a refusal.
bool perguntar(const std::string& texto) {
  return persistence::session().interaction().ask(core::MessageKind::Information, texto,
                                                  core::ButtonYes | core::ButtonNo) == core::ButtonYes;
}

// Blank or non-numeric text gives 0, which the callers take as nothing chosen: " 125 " gives 125,
// "" gives 0.
std::int32_t codigoEscolhido(const std::string& escolha) {
  try {
    return static_cast<std::int32_t>(core::parseInt64(core::trimBlanks(escolha)));
  } catch (...) {
    return 0;
  }
}

}  // namespace

bool TModelAdntCliente::check_adnt_cliente(std::int32_t acdduplicata) {
  const TituloOferta t = lerTituloOferta(true, acdduplicata);
  // The status is tested before the advances are searched, so a title that cannot be settled never
  // leads to a question.
  if (!t.existe || !TModelBaixa::StatusBaixa(static_cast<std::int32_t>(t.status))) return false;
  TadntclienteList lista;
  if (!ClientePossuiAdiantamento(t.cdempresa, t.cdpessoa, lista) || lista.empty()) return false;
  if (!perguntar("Cliente " + t.nome + " possui adiantamento.\r" + "Deseja baixar contas a receber " + t.numero +
                 " com adiantamento?"))
    return false;
  const auto& escolher = entradasBaixa().EscolherAdiantamento;
  // The chooser may not be set; the empty text then becomes 0 and the offer ends without a
  // settlement. The customer list goes in the second argument, the supplier list in the third.
  const std::int32_t cd = codigoEscolhido(escolher ? escolher({}, &lista, nullptr) : std::string());
  if (cd < 1) return false;
  // The result is that of the settlement itself, so false can also come from here after the person
  // agreed.
  return BaixarAdiantamento(acdduplicata, "duplicata", cd);
}

// The same steps as check_adnt_cliente, for a payable title; a change to the order or the tests
// belongs in both.
bool TModelAdntfornecedor::check_adnt_fornecedor(std::int32_t acdautpagto) {
  const TituloOferta t = lerTituloOferta(false, acdautpagto);
  if (!t.existe || !TModelBaixa::StatusBaixa(static_cast<std::int32_t>(t.status))) return false;
  TAdntFornecedorList lista;
  if (!fornecedorPossuiAdiantamento(t.cdempresa, t.cdpessoa, lista) || lista.empty()) return false;
  if (!perguntar("Fornecedor " + t.nome + " possui adiantamento.\r" + "Deseja baixar contas a pagar " + t.numero +
                 " com adiantamento?"))
    return false;
  const auto& escolher = entradasBaixa().EscolherAdiantamento;
  // The supplier list takes the third argument and the customer one is null, the reverse of the
  // customer check.
  const std::int32_t cd = codigoEscolhido(escolher ? escolher({}, nullptr, &lista) : std::string());
  if (cd < 1) return false;
  return BaixarAdiantamento(acdautpagto, "autpagto", cd);
}

}  // namespace orvane::finance
