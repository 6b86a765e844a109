/*
 * Merges repeated customer contacts company by company. MesclarRepetido checks the user's access,
 * finds which reference tables exist here, reads the customer codes, then loads one customer's
 * contacts at a time and compares them with TItContCliente::Igual. For a match it builds a script
 * that moves the references and deletes the repeat.
 */
#include "masterdata/customers/model/itcontcliente.h"

#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/connection.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

using persistence::session;

// The list is built on the first call and then shared, so the returned reference stays valid.
const std::vector<std::string>& TModelItContCliente::TabelasReferencia() {
  static const std::vector<std::string> t = {"cte",     "lista",  "locacao", "orcamento",
                                             "ordserv", "pedido", "projeto", "tarefa"};
  return t;
}

int TModelItContCliente::MesclarRepetido(std::int64_t cdempresa) {
  // Whoever calls, the contacts of a company the user may not work in stay as they are.
  persistence::ConferirEmpresas(std::vector<std::int64_t>{cdempresa});
  const std::string empresa = core::formatInt(cdempresa);
  std::vector<std::string> tabelas;
  // Tables without the column are dropped here, because an update naming a missing column would
  // fail the whole script.
  for (const std::string& t : TabelasReferencia())
    if (persistence::TInterbase::ExisteCampoNaTabela(t, "cditcontcliente")) tabelas.push_back(t);

  std::vector<std::int64_t> clientes;
  {
    // The codes are read to the end and the transaction is closed before the first merge opens its
    // own.
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr, "select cdcliente from cliente where cdempresa=:e order by cdcliente");
    st.set("e", cdempresa);
    st.execute();
    while (st.fetch()) clientes.push_back(st.asInt64(0));
    tr.commit();
  }
  int removidos = 0;
  auto progresso = session().interaction().startProgress("Mesclar contato repetido", 1);
  progresso->setMax(0, static_cast<double>(clientes.size()));
  for (const std::int64_t cliente : clientes) {
    progresso->step(0, "Mesclando contato repetido do cliente");
    TitcontclienteList contatos;
    // Ordering by code makes the lowest code the survivor: if contacts 3, 5 and 9 exist and 9
    // equals 3, the documents of 9 move to 3.
    contatos.LerSql("select * from itcontcliente where cdempresa=:e and cdcliente=:c order by cditcontcliente",
                    {{"e", cdempresa}, {"c", cliente}});
    // Repeats are marked, not erased, so the indexes and the reference to the kept contact stay
    // valid.
    std::vector<bool> excluido(contatos.items.size(), false);
    for (std::size_t a = 0; a < contatos.items.size(); ++a) {
      if (excluido[a]) continue;
      const TItContCliente& mantido = contatos[a];
      for (std::size_t b = a + 1; b < contatos.items.size(); ++b) {
        if (excluido[b] || !mantido.Igual(contatos[b])) continue;
        const std::string de = core::formatInt(contatos[b].cditcontcliente);
        const std::string para = core::formatInt(mantido.cditcontcliente);
        persistence::TCmdSQLList lista;
        for (const std::string& t : tabelas)
          lista.Adicionar("update " + t + " set cditcontcliente=" + para + " where cdempresa=" + empresa +
                          " and cditcontcliente=" + de);
        // The deletion comes last, when no listed table points to the contact any more.
        lista.Adicionar("delete from itcontcliente where cdempresa=" + empresa + " and cditcontcliente=" + de);
        // One duplicate at a time, in one transaction: never half re-pointed; the merge shows its own progress.
        lista.ExecutaScript(false, true);
        excluido[b] = true;
        ++removidos;
      }
    }
  }
  return removidos;
}

}  // namespace orvane::masterdata
