/*
 * Links receivables to collections: it compares the form's rows (`tela`) with the stored ones
 * (`dado`) by item code and writes the setting on the receivables that joined or left. Salvar
 * writes the setting first and then asks the model for other collections holding the receivable,
 * throwing before the commit when one turns up. The billing run takes another path, creating
 * collections from a list with the help of the same reservation call. `dado` must still hold the
 * earlier rows when Salvar, RemoverExcluidos or Excluir runs, since they read the earlier state
 * from it.
 */
#include "finance/titles/collection/controller/cobranca.h"

#include <set>

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/collection/model/cobranca.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Puts a setting on one receivable of the session's company, or takes it off: 0 is stored as null,
// so code 7 writes 7 and code 0 clears the column. The change stamp, user and workstation go along
// in the same update. The caller owns the transaction and its commit.
void definirSetboleto(db::Transaction& tr, std::int32_t cdduplicata, std::int32_t cdsetboleto) {
  tr.execute("update duplicata set cdsetboleto=:s, tsalteracao=:ts, cdusuarioa=:u, cdcomputadora=:c where "
             "cdempresa=:e and cdduplicata=:d",
             {{"s", cdsetboleto ? core::Value(cdsetboleto) : core::Value()},
              {"ts", session().serverTimestamp()},
              {"u", session().cdusuario()},
              {"c", session().cdcomputador()},
              {"e", session().cdempresa()},
              {"d", cdduplicata}});
}

bool contemItem(const TitcobrancaList& l, std::int32_t cditcobranca) {
  return l.indice(cditcobranca) >= 0;
}

}  // namespace

void TControllerCobranca::Carregar(std::int32_t acdcobranca) {
  tela.Ler(acdcobranca);
  dado.Ler(acdcobranca);
}

// Looks at the receivable in a read-only transaction of its own, so it sees committed data and not
// what the caller's transaction has written. A receivable with setting 3 and a slip number is
// refused for setting 5 and accepted for 3; with a null or blank number it may change setting,
// because the refusal needs both. A receivable that is not found gives no conflict.
std::string TControllerCobranca::ConflitoDeConfiguracao(std::int32_t acdduplicata, std::int32_t acdsetboleto) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nuduplicata, cdsetboleto, nunossonumero from duplicata where cdempresa=:e and cdduplicata=:d");
  st.set("e", session().cdempresa());
  st.set("d", acdduplicata);
  st.execute();
  std::string conflito;
  if (st.fetch()) {
    const std::int64_t outra = st.isNull(1) ? 0 : st.asInt64(1);
    const bool temBoleto = !st.isNull(2) && !core::trimBlanks(st.asString(2)).empty();
    if (outra != 0 && outra != acdsetboleto && temBoleto)
      conflito = "Contas a receber " + core::trimRight(st.asString(0)) + " já possui boleto de outra configuração.";
  }
  st.closeCursor();
  tr.commit();
  return conflito;
}

void TControllerCobranca::Salvar() {
  db::Transaction tr(session().confire());
  Salvar(tr);
  tr.commit();
}

// The caller commits. A ValidationError may come after updates were already made in `tr`, so the
// caller must not commit once this has thrown.
void TControllerCobranca::Salvar(db::Transaction& tr) {
  std::vector<std::int32_t> novos;
  for (const auto& i : tela.itcobranca)
    if (!contemItem(dado.itcobranca, i->cditcobranca) && i->cdduplicata != 0) novos.push_back(i->cdduplicata);
  // The new receivables are all checked before the first update, so a conflict on the last one
  // leaves nothing written by this method.
  for (std::int32_t d : novos)
    if (const std::string c = ConflitoDeConfiguracao(d, tela.cdsetboleto); !c.empty()) throw core::ValidationError(c);
  for (std::int32_t d : novos) definirSetboleto(tr, d, tela.cdsetboleto);
  // The check the billing run makes too: a collection another workstation
  // saved with one of them is waited for, committed and seen.
  for (const auto& i : tela.itcobranca) {
    if (i->cdduplicata == 0 || contemItem(dado.itcobranca, i->cditcobranca) || outrasAceitas.count(i->cdduplicata))
      continue;
    std::string outras;
    for (std::int64_t c : TModelCobranca::ReservarDuplicata(tr, session().cdempresa(), i->cdduplicata, tela.cdcobranca))
      outras += (outras.empty() ? "" : ", ") + core::formatInt(c);
    if (!outras.empty())
      throw core::ValidationError("Duplicata " + core::trimRight(i->nuduplicata) + " entrou na cobrança " + outras +
                                  " em outra estação enquanto esta era feita.\rRetire a duplicata desta cobrança "
                                  "(ou cancele e comece de novo) para gravar.");
  }
}

std::string TControllerCobranca::PerguntaOutrasCobrancas(std::int32_t acdduplicata, const std::string& anuduplicata,
                                                         std::int32_t acdcobranca) {
  std::vector<std::int64_t> outras;
  {
    // The block ends the read before the question's text is built, so no transaction stays open
    // while the person decides.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select cdcobranca from itcobranca where cdempresa=:e and cdduplicata=:d and cdcobranca<>:c "
                     "order by cdcobranca");
    st.set("e", session().cdempresa());
    st.set("d", acdduplicata);
    st.set("c", acdcobranca);
    st.execute();
    while (st.fetch()) outras.push_back(st.asInt64(0));
    st.closeCursor();
    tr.commit();
  }
  if (outras.empty()) return {};
  std::string t = "Duplicata " + anuduplicata + " já faz parte " + (outras.size() > 1 ? "das cobranças" : "da cobrança") +
                  "\r";
  for (std::int64_t c : outras) t += core::formatInt(c) + "\n";
  return t + "Deseja continuar com esta duplicata?";
}

// Reverse of Salvar: it walks the stored rows and clears the setting of those whose item code is
// gone from the form. Reloading `dado` before this call would make both lists equal and clear
// nothing.
void TControllerCobranca::RemoverExcluidos() {
  db::Transaction tr(session().confire());
  for (const auto& i : dado.itcobranca)
    if (!contemItem(tela.itcobranca, i->cditcobranca)) definirSetboleto(tr, i->cdduplicata, 0);
  tr.commit();
}

void TControllerCobranca::Excluir() {
  db::Transaction tr(session().confire());
  for (const auto& i : dado.itcobranca) definirSetboleto(tr, i->cdduplicata, 0);
  tr.commit();
}

std::string TControllerCobranca::cdclienteonvalidate(std::int64_t acdcliente, bool abodebito) {
  if (acdcliente == 0) return {};
  if (abodebito && !TModelClienteDebitoAutomatico::ClientePossuiDebitoAutomatico(acdcliente))
    throw core::ValidationError("Cliente " + core::formatInt(acdcliente) + " não possui configuração de débito automático.");
  return core::trimRight(TGetSQL::getStr("select rzsocial from cliente where cdempresa=:e and cdcliente=:c",
                                         {{"e", session().cdempresa()}, {"c", acdcliente}}));
}

// Runs in one transaction, with the list's order deciding the grouping: settings 1, 1, 2 give two
// collections, while 1, 2, 1 give three. A caller that wants one collection per setting sorts by
// setting first.
std::int32_t TControllerCobranca::gerar_Cobranca_Faturamento(TduplicataList& lista) {
  if (lista.empty()) return -1;
  auto progresso = session().interaction().startProgress("Gerando cobrança", 1);
  progresso->setMax(0, lista.Count());
  const core::DateTime agora = session().serverTimestamp();
  db::Transaction tr(session().confire());
  std::int32_t atual = 0, setboleto = 0;
  bool primeira = true;
  for (auto& d : lista) {
    progresso->step(0, "Contas a receber " + d->nuduplicata);
    const std::string naoCobrar = core::trimRight(core::trimBlanks(TGetSQL::getStr(
        "select bongerarcobranca from cliente where cdempresa=:e and cdcliente=:c",
        {{"e", session().cdempresa()}, {"c", d->cdcliente}})));
    if (naoCobrar == "S") continue;
    // Free when the list was read, it may have entered a workstation's
    // collection since: checked again here, as the collection form does, its
    // row locked until the run commits; one taken stays where it went.
    if (!TModelCobranca::ReservarDuplicata(tr, session().cdempresa(), d->cdduplicata, 0).empty()) continue;
    // `primeira` opens the first collection even when the first setting is 0, which equals the
    // starting value of `setboleto`. Coming after both skips, a collection is written once it has
    // a receivable to hold, so none is left empty.
    if (primeira || d->cdsetboleto != setboleto) {
      primeira = false;
      setboleto = d->cdsetboleto;
      TCobranca c;
      c.cdempresa = session().cdempresa();
      c.cdcobranca = persistence::TGerar::GerarCodigo(tr, "cobranca");
      c.dtemissao = core::Date(agora);
      c.cdsetboleto = d->cdsetboleto;
      c.cdtpremessa = 1;
      c.AtribuirInsercao(agora);
      tr.execute(c.SQLInsert(), c.AllParams());
      atual = c.cdcobranca;
    }
    TItCobranca i;
    i.cdempresa = session().cdempresa();
    i.cditcobranca = persistence::TGerar::GerarCodigo(tr, "itcobranca");
    i.cdcobranca = atual;
    i.cdduplicata = d->cdduplicata;
    i.nuduplicata = d->nuduplicata;
    i.AtribuirInsercao(agora);
    tr.execute(i.SQLInsert(), i.AllParams());
    // The receivable's change stamp tells it joined a collection.
    tr.execute("update duplicata set tsalteracao=:ts, cdusuarioa=:u, cdcomputadora=:c where cdduplicata=:d",
               {{"ts", agora}, {"u", session().cdusuario()}, {"c", session().cdcomputador()}, {"d", d->cdduplicata}});
  }
  tr.commit();
  return atual;
}

std::int32_t TControllerCobranca::gerar_Cobranca_Faturamento(std::int32_t acdfaturamento) {
  TduplicataList lista;
  // The left join with the null test keeps receivables found in no collection. The coalesce is
  // needed since a null flag compared with 'S' is neither true nor false in SQL and would drop the
  // customer. Ordering by setting first brings equal settings together, which the grouping in the
  // other overload relies on.
  lista.LerSql(
      "select duplicata.* from duplicata inner join saida on saida.cdsaida=duplicata.cdsaida and "
      "duplicata.cdempresa=saida.cdempresa inner join cliente on cliente.cdempresa=duplicata.cdempresa and "
      "cliente.cdcliente=duplicata.cdcliente left join itcobranca on itcobranca.cdduplicata=duplicata.cdduplicata "
      "where duplicata.nunossonumero is not null and itcobranca.cdduplicata is null and duplicata.cdsetboleto is not "
      "null and duplicata.cdempresa=:e and saida.cdfaturamento=:f and coalesce(cliente.bongerarcobranca,'')<>'S' "
      "order by duplicata.cdsetboleto, duplicata.cdduplicata",
      {{"e", session().cdempresa()}, {"f", acdfaturamento}});
  return gerar_Cobranca_Faturamento(lista);
}

}  // namespace orvane::finance
