/*
 * Moves service orders between stages and keeps their entry and exit check-lists, along with the
 * counts and meter readings that go with them. A stage move runs from the optional confirmation,
 * through the MudarEtapa that owns the transaction and shows the errors, to the one that does the
 * writes in a given transaction. That last one keeps the order row, its stage history and its
 * status in step, so its writes must be committed or dropped together. For the check-lists,
 * checkList creates the answer rows, opens the dialog through a hook and then lets setCheckList
 * decide whether the order may go on.
 */
#include "services/orders/model/ordserv.h"

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "messaging/email/orm/etapa.h"
#include "services/orders/orm/ordserv.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::TGetSQL;
using persistence::session;

namespace {


// A count can arrive as a 32-bit or a 64-bit value; null or another type counts as 0.
std::int64_t inteiro(const core::Value& v) {
  if (const auto* a = std::get_if<std::int32_t>(&v)) return *a;
  if (const auto* b = std::get_if<std::int64_t>(&v)) return *b;
  return 0;
}

constexpr const char* kOutroUsuario =
    "Registro sendo atualizado por outro usuário.\rEspere durante certo tempo e depois tente novamente.";


std::string nomeEtapa(std::int32_t cdetapa) {
  return TGetSQL::getStr("select nmetapa from etapa where cdempresa=:e and cdetapa=:c", {{"e", empresaOrdserv()}, {"c", cdetapa}});
}

// The check-list kind as the table and column names take it.
std::string tipoCheckList(const std::string& tipo) {
  // The kind becomes part of table and column names, which cannot be bound as parameters, so just
  // these two spellings get through.
  if (tipo != "entrada" && tipo != "saida") throw std::invalid_argument("check-list kind " + tipo);
  return tipo;
}

// `coluna` goes straight into the SQL and must be a column name fixed in code. The reading is that
// of the latest qualifying order by entry date and hour, not the highest one on record.
double leituraFinal(const char* coluna, std::int32_t cdequipamento, core::Date data) {
  return TGetSQL::getDouble(std::string("select first 1 o.") + coluna +
                                " from ordserv o inner join tpordserv t on t.cdempresa=o.cdempresa and "
                                "t.cdtpordserv=o.cdtpordserv where o.cdempresa=:e and o.cdequipamento=:q and "
                                "o.dtentrada<=:d and t.bokmhorimetro='S' order by o.dtentrada desc, o.hrentrada desc",
                            {{"e", empresaOrdserv()}, {"q", cdequipamento}, {"d", data}});
}

}  // namespace

// Stages sharing a `nuordem` are not neighbours of each other. With orders 10, 20, 20 and 30,
// going back from 30 gives the lower code of the two at 20, and from either of those the stage at
// 10.
std::int32_t TModelEtapa::Anterior(std::int32_t cdetapa) {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdetapa from etapa where cdempresa=:e and nuordem<(select nuordem from etapa where "
      "cdempresa=:e and cdetapa=:c) order by nuordem desc, cdetapa",
      {{"e", empresaOrdserv()}, {"c", cdetapa}}));
}

// An unknown stage makes the inner select null, the comparison then matches no row, and the result
// is 0 as at the last stage.
std::int32_t TModelEtapa::Proxima(std::int32_t cdetapa) {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdetapa from etapa where cdempresa=:e and nuordem>(select nuordem from etapa where "
      "cdempresa=:e and cdetapa=:c) order by nuordem, cdetapa",
      {{"e", empresaOrdserv()}, {"c", cdetapa}}));
}

bool TModelOrdserv::AlterarEtapa(std::int32_t cdordserv, std::int32_t cdetapaatual, const std::string& dsjustificativa,
                                 std::int32_t cdetapa) {
  return AlterarEtapaOrdserv(cdordserv, cdetapaatual, dsjustificativa, cdetapa);
}

bool TModelOrdserv::AlterarEtapaOrdserv(std::int32_t cdordserv, std::int32_t cdetapaatual,
                                        const std::string& dsjustificativa, std::int32_t cdetapa) {
  // Any value other than "S" moves the order without asking.
  const bool confirmar =
      TGetSQL::getStr("select boworkboxconfirmarmudancaetapa from empresa where cdempresa=:e", {{"e", empresaOrdserv()}}) == "S";
  if (confirmar) {
    const std::int64_t nuordserv = TGetSQL::getInt("select nuordserv from ordserv where cdempresa=:e and cdordserv=:o",
                                                   {{"e", empresaOrdserv()}, {"o", cdordserv}});
    // The question is asked before MudarEtapa opens its transaction, so no lock on the order is
    // held while the person decides. A move made elsewhere meanwhile is caught through
    // `cdetapaatual`.
    if (!session().interaction().confirm("Deseja realmente mudar a \rOrdem de Servivo : " + std::to_string(nuordserv) +
                                         "\r" + "da etapa : " + nomeEtapa(cdetapaatual) + "\r" +
                                         "para a etapa: " + nomeEtapa(cdetapa) + "?"))
      return false;
  }
  return MudarEtapa(cdordserv, cdetapa, dsjustificativa, cdetapaatual);
}

// Being a ValidationError with the full text, a conflict can be shown by a handler that knows only
// the base class.
TModelOrdserv::Conflito::Conflito() : core::ValidationError(kOutroUsuario) {}

// The transaction lives inside the try block, so it has already ended when a handler shows its
// message and does not stay open behind the dialog.
bool TModelOrdserv::MudarEtapa(std::int32_t cdordserv, std::int32_t cdetapa, const std::string& dsjustificativa,
                               std::int32_t cdetapaatual) {
  try {
    db::Transaction tr(session().confire());
    MudarEtapa(tr, cdordserv, cdetapa, dsjustificativa, cdetapaatual);
    tr.commit();
    return true;
  } catch (const db::DbError& e) {
    // A conflict reported by the database gets the same text as a Conflito, which arrives in the
    // ValidationError handler below.
    if (e.isConflict())
      session().interaction().error(kOutroUsuario);
    else
      session().interaction().error(std::string("Não foi possível mudar a etapa da ordem de serviço.\r") + persistence::MensagemErro(e));
  } catch (const core::ValidationError& e) {
    session().interaction().error(e.what());
  }
  return false;
}

// Neither commits nor shows anything. A failure is thrown and may come after some of the writes,
// so the caller must not commit the transaction once this has thrown.
void TModelOrdserv::MudarEtapa(db::Transaction& tr, std::int32_t cdordserv, std::int32_t cdetapa,
                               const std::string& dsjustificativa, std::int32_t cdetapaatual) {
  messaging::TEtapa etapa;
  if (!etapa.Select(tr, empresaOrdserv(), cdetapa))
    throw core::ValidationError("Código " + std::to_string(cdetapa) + " inexistente na tabela Etapa");
  // One reading of the clock serves the whole move: the closed entry ends at the very date and
  // hour at which the new one begins, leaving no gap or overlap in the history.
  const core::DateTime agora = session().serverTimestamp();
  const core::Date hoje(agora);
  const core::Time hora(agora);
  const db::Params chave{{"e", empresaOrdserv()}, {"o", cdordserv}};

  // The order first: a second workstation moving it waits here and then
  // finds the entry it read already closed.
  if (tr.execute("update ordserv set cdetapa=:c where cdempresa=:e and cdordserv=:o",
                 {{"c", cdetapa}, {"e", empresaOrdserv()}, {"o", cdordserv}}) != 1) {
    // The count of changed rows can come back as 0 for an order another
    // workstation moved while this one waited for it: that is a conflict,
    // only a missing order is "inexistente".
    if (core::isNull(tr.scalar("select first 1 1 from ordserv where cdempresa=:e and cdordserv=:o", chave)))
      throw core::ValidationError("Ordem de serviço " + std::to_string(cdordserv) + " inexistente.");
    throw Conflito{};
  }
  // The stage it was moved from, as this workstation last saw it.
  if (cdetapaatual != -1 &&
      inteiro(tr.scalar("select count(*) from itetapa where cdempresa=:e and cdordserv=:o and dtfinal is null and "
                        "cdetapa<>:a",
                        {{"e", empresaOrdserv()}, {"o", cdordserv}, {"a", cdetapaatual}})) > 0)
    throw Conflito{};
  // The name is compared exactly, including case. A stage called "ENTREGUE" sets the date by
  // itself, but the hour still depends on `bohrsaida`.
  if (etapa.bodtsaida == "S" || etapa.nmetapa == "ENTREGUE")
    tr.execute("update ordserv set dtsaida=:d where cdempresa=:e and cdordserv=:o",
               {{"d", hoje}, {"e", empresaOrdserv()}, {"o", cdordserv}});
  if (etapa.bohrsaida == "S")
    tr.execute("update ordserv set hrsaida=:h where cdempresa=:e and cdordserv=:o",
               {{"h", hora}, {"e", empresaOrdserv()}, {"o", cdordserv}});

  // The highest code is taken as the latest entry. An order without history gives null: nothing is
  // closed and the new entry becomes its first.
  const core::Value ultima =
      tr.scalar("select max(cditetapa) from itetapa where cdempresa=:e and cdordserv=:o", chave);
  if (!core::isNull(ultima)) {
    const db::Params fim{{"d", hoje},
                         {"h", hora},
                         {"u", session().cdusuario()},
                         {"m", session().cdcomputador()},
                         {"t", agora},
                         {"e", empresaOrdserv()},
                         {"i", ultima}};
    // The test on `dtfinal` keeps an entry that is already closed from getting a second end date
    // and user. With entries 10 and 12 both closed, the move goes on to open a new one; with 10
    // still open and 12 closed, it is a conflict.
    if (tr.execute("update itetapa set dtfinal=:d, hrfinal=:h, cdusuarioa=:u, cdcomputadora=:m, tsalteracao=:t "
                   "where cdempresa=:e and cditetapa=:i and dtfinal is null",
                   fim) == 0) {
      // Closed already: by another workstation's move unless some entry of
      // the order is still open besides the latest (a move of an order whose
      // history ended closed simply opens the new entry).
      if (!core::isNull(tr.scalar("select first 1 cditetapa from itetapa where cdempresa=:e and cdordserv=:o and "
                                  "cditetapa>:i",
                                  {{"e", empresaOrdserv()}, {"o", cdordserv}, {"i", ultima}})) ||
          !core::isNull(tr.scalar("select first 1 cditetapa from itetapa where cdempresa=:e and cdordserv=:o and "
                                  "dtfinal is null",
                                  chave)))
        throw Conflito{};
    }
  }

  // Inserted only after the previous entry was dealt with; the other way round, max(cditetapa)
  // could pick the new entry and close it.
  TItEtapa nova;
  nova.cdempresa = empresaOrdserv();
  // The code is drawn in the same transaction as the insert that uses it.
  nova.cditetapa = persistence::TGerar::GerarCodigo(tr, "itetapa");
  nova.cdordserv = cdordserv;
  nova.cdetapa = cdetapa;
  nova.cdstitetapa = 1;
  nova.dtinicio = hoje;
  nova.hrinicio = hora;
  nova.dsobservacao = dsjustificativa;
  nova.Insert(true);
  tr.execute(nova.SQLInsert(), nova.AllParams());

  // No status of that name leaves the order's status as it was, one is taken over, and several
  // stop the move. The last case is found after the stage and history were written, so it relies
  // on the transaction not being committed.
  const std::int64_t mesmoNome = inteiro(tr.scalar(
      "select count(*) from stordserv where cdempresa=:e and nmstordserv=:n", {{"e", empresaOrdserv()}, {"n", etapa.nmetapa}}));
  if (mesmoNome > 1)
    throw core::ValidationError("Há mais de um status de ordem de serviço com o nome da etapa " + etapa.nmetapa +
                                ".\rDeixe um só para poder prosseguir.");
  // The inner select must give a single row, which the count has just established.
  if (mesmoNome == 1)
    tr.execute("update ordserv set cdstordserv=(select cdstordserv from stordserv where cdempresa=:e and "
               "nmstordserv=:n) where cdempresa=:e and cdordserv=:o",
               {{"e", empresaOrdserv()}, {"n", etapa.nmetapa}, {"o", cdordserv}});
}

// Also true when several statuses bear the name, a case in which MudarEtapa refuses the move.
bool TModelOrdserv::ExisteStatusMesmoNomeEtapa(std::int32_t cdetapa) {
  return TGetSQL::getInt("select count(*) from stordserv s where s.cdempresa=:e and s.nmstordserv=(select nmetapa "
                         "from etapa where cdempresa=:e and cdetapa=:c)",
                         {{"e", empresaOrdserv()}, {"c", cdetapa}}) > 0;
}

// Counts by the stage on the order row, whereas the count per employee below goes by open history
// entries; the two need not add up.
std::int64_t TModelOrdserv::QtdItensEtapa(std::int32_t cdetapa) {
  return TGetSQL::getInt("select count(*) from ordserv where cdempresa=:e and cdetapa=:c",
                         {{"e", empresaOrdserv()}, {"c", cdetapa}});
}

// An entry fresh from MudarEtapa has no holder and so counts for nobody until an employee is put
// on it.
std::int64_t TModelOrdserv::QtdItensEtapaFuncionario(std::int32_t cdetapa, std::int32_t cdfuncionario) {
  return TGetSQL::getInt(
      "select count(*) from itetapa where cdempresa=:e and dtfinal is null and cdetapa=:c and cdfuncionario=:f",
      {{"e", empresaOrdserv()}, {"c", cdetapa}, {"f", cdfuncionario}});
}

// Either returns true or throws; false is never returned. The rows must exist before the dialog
// opens, because the dialog works on them.
bool TModelOrdserv::checkList(const TTPOrdserv& tpordserv, std::int32_t cdordserv, const std::string& tipo) {
  const std::string k = tipoCheckList(tipo);
  // Each kind looks at its own flag on the order's type: "saida" is skipped when `bosaida` is not
  // "S", whatever `boentrada` says.
  if ((k == "entrada" ? tpordserv.boentrada : tpordserv.bosaida) != "S") return true;
  inserirRegistroCheckList(cdordserv, k);
  const db::Params chave{{"e", empresaOrdserv()}, {"o", cdordserv}};
  if (TGetSQL::getStr("select bo" + k + " from ordserv where cdempresa=:e and cdordserv=:o", chave) == "S") return true;
  // Answers can be changed only while the order has no exit date.
  const bool editar = core::isNull(TGetSQL::scalar("select dtsaida from ordserv where cdempresa=:e and cdordserv=:o", chave));
  // The hook must have stored the answers by the time it returns, since they are counted again
  // right after. With no hook installed, unanswered questions lead straight to the abort.
  if (auto& d = dialogoCheckListHook()) d("ordserv" + k, cdordserv, editar);
  if (!setCheckList(cdordserv, k)) throw core::Abort();
  return true;
}

// Existing rows of the kind end the call at once, so questions activated later are not added to a
// check-list already started.
void TModelOrdserv::inserirRegistroCheckList(std::int32_t cdordserv, const std::string& tipo) {
  const std::string k = tipoCheckList(tipo);
  const db::Params chave{{"e", empresaOrdserv()}, {"o", cdordserv}};
  if (TGetSQL::getInt("select count(*) from ordserv" + k + " where cdempresa=:e and cdordserv=:o", chave) > 0) return;
  const core::Value tpequipamento =
      TGetSQL::scalar("select cdtpequipamento from ordserv where cdempresa=:e and cdordserv=:o", chave);
  if (core::isNull(tpequipamento)) return;
  db::Transaction tr(session().confire());
  std::vector<std::int64_t> perguntas;
  {
    // The questions are read to the end and the statement is gone with this block, before the
    // inserts begin in the same transaction.
    db::Statement q(tr, "select cdtpequipamento" + k + " from tpequipamento" + k +
                            " where boativo='S' and cdempresa=:e and cdtpequipamento=:t order by nusequencia");
    q.setAll({{"e", empresaOrdserv()}, {"t", tpequipamento}});
    q.execute();
    while (q.fetch()) perguntas.push_back(q.asInt64(0));
  }
  const core::DateTime agora = session().serverTimestamp();
  // For "entrada" the rows go to ordserventrada under the key cdordserventrada. The null answer is
  // what marks a question as open: setCheckList looks for it.
  for (std::int64_t pergunta : perguntas)
    tr.execute("insert into ordserv" + k + " (cdordserv" + k + ", cdordserv, cdtpequipamento" + k +
                   ", cdtprespostachecklist, cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, "
                   "tsalteracao, cdempresa) values (:c, :o, :p, null, :u, :u, :m, :m, :t, :t, :e)",
               {{"c", persistence::TGerar::GerarCodigo(tr, "ordserv" + k)},
                {"o", cdordserv},
                {"p", pergunta},
                {"u", session().cdusuario()},
                {"m", session().cdcomputador()},
                {"t", agora},
                {"e", empresaOrdserv()}});
  tr.commit();
}

// With five questions and one still null the result is false and the flag is not touched. An order
// without rows has nothing unanswered, so it counts as complete and gets its flag.
bool TModelOrdserv::setCheckList(std::int32_t cdordserv, const std::string& tipo) {
  const std::string k = tipoCheckList(tipo);
  const db::Params chave{{"e", empresaOrdserv()}, {"o", cdordserv}};
  if (TGetSQL::getInt("select count(*) from ordserv" + k +
                          " where cdempresa=:e and cdordserv=:o and cdtprespostachecklist is null",
                      chave) != 0)
    return false;
  db::Transaction tr(session().confire());
  tr.execute("update ordserv set bo" + k + "='S' where cdempresa=:e and cdordserv=:o", chave);
  tr.commit();
  return true;
}

// Rows and flags go in one transaction. A flag left at "S" would make checkList pass an order
// whose answers are gone; once cleared, the next call builds new rows from the questions active
// then.
void TModelOrdserv::limparCheckList(std::int32_t cdordserv) {
  const db::Params chave{{"e", empresaOrdserv()}, {"o", cdordserv}};
  db::Transaction tr(session().confire());
  tr.execute("delete from ordserventrada where cdempresa=:e and cdordserv=:o", chave);
  tr.execute("delete from ordservsaida where cdempresa=:e and cdordserv=:o", chave);
  tr.execute("update ordserv set boentrada=null, bosaida=null where cdempresa=:e and cdordserv=:o", chave);
  tr.commit();
}

double TModelOrdserv::NuKmFinal(std::int32_t cdequipamento, core::Date data) {
  return leituraFinal("nukmfinal", cdequipamento, data);
}

double TModelOrdserv::NuHorimetroFinal(std::int32_t cdequipamento, core::Date data) {
  return leituraFinal("nuhorimetrofinal", cdequipamento, data);
}

// Returns a reference so that the dialog can be assigned to it. The function object is made on the
// first call and stays empty until then, so installing it does not depend on the order in which
// globals are initialised.
TModelOrdserv::DialogoCheckListFn& TModelOrdserv::dialogoCheckListHook() {
  static DialogoCheckListFn f;
  return f;
}

}  // namespace orvane::services
