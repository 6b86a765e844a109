#include "hr/hourbank/controller/pessoal_rhhora.h"

#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/rowupdate.h"
#include "platform/db/errors.h"
#include "platform/db/retry.h"

namespace orvane::hr {

namespace db = platform::db;
using persistence::session;

std::string TControllerRhHora::Tipo(std::int32_t cdtprhhora) {
  return core::trimBlanks(persistence::XRegistro::StrdoCodigo("tprhhora", "tpentsai", cdtprhhora));
}

void TControllerRhHora::Aplicar(db::Transaction& tr, const TItRhHora& item, const std::string& tipo) {
  const double h = tipo == "S" ? -item.qtitem : item.qtitem;
  const std::int64_t empresa = item.cdempresa != 0 ? item.cdempresa : session().cdempresa();
  const db::Params funcionario{{"e", empresa}, {"f", item.cdfuncionario}};
  // The employee's total moves first: its row is the turn the writers of one
  // employee's balances take, so a balance row the first entry of a kind
  // inserts is committed before another workstation looks for it. A row that
  // is there but that this transaction did not change is held by another
  // workstation, and the caller runs the transaction again.
  db::Params total = funcionario;
  total.add("h", h);
  db::updateOneRow(tr,
                   "update funcionario set qthoraextra=coalesce(qthoraextra,0)+:h where cdempresa=:e and "
                   "cdfuncionario=:f",
                   total, "select first 1 1 from funcionario where cdempresa=:e and cdfuncionario=:f", funcionario,
                   "O saldo de horas do funcionário " + std::to_string(item.cdfuncionario) +
                       " está sendo alterado em outra estação.");
  db::Statement st(tr, "update funcionariotphoraextra set qtitem=coalesce(qtitem,0)+:h where cdempresa=:e and "
                       "cdfuncionario=:f and cdtphoraextra=:t");
  st.setAll({{"h", h}, {"e", empresa}, {"f", item.cdfuncionario}, {"t", item.cdtphoraextra}});
  if (st.execute() == 0) {
    db::Statement ins(tr, "insert into funcionariotphoraextra (cdempresa, cdfuncionariotphoraextra, cdfuncionario, "
                          "cdtphoraextra, qtitem) values (:e, :c, :f, :t, :h)");
    ins.setAll({{"e", empresa},
                {"c", persistence::TGerar::GerarCodigo(tr, "funcionariotphoraextra")},
                {"f", item.cdfuncionario},
                {"t", item.cdtphoraextra},
                {"h", h}});
    ins.execute();
  }
}

namespace {

// The document as stored and committed now, with its items, read outside the
// save's own transaction (which has already written the screen's rows). What
// another workstation saved since this one opened the document is part of it,
// so it is what a save or a delete undoes; the document row the save writes
// keeps the next workstation's save waiting until this one ends. False when
// the company holds no such document (a new one).
bool Guardado(std::int32_t cdrhhora, TRhHora& doc) {
  if (cdrhhora == 0 || !doc.Select(session().cdempresa(), cdrhhora)) return false;
  doc.ItRhHora.Ler(std::string("cdrhhora"), static_cast<std::int64_t>(cdrhhora));
  return true;
}

}  // namespace

void TControllerRhHora::Salvar(db::Transaction& tr) {
  TRhHora guardado;
  const TRhHora& dado = Guardado(ftela.cdrhhora != 0 ? ftela.cdrhhora : fdado.cdrhhora, guardado) ? guardado : fdado;
  const std::string knew = Tipo(ftela.cdtprhhora);
  const std::string kold = dado.cdtprhhora == 0 ? std::string() : Tipo(dado.cdtprhhora);
  std::string tela = knew, desfeito = Inverter(kold);
  if (!(dado.cdtprhhora == 0 || dado.cdtprhhora == ftela.cdtprhhora || knew == kold))
    tela = desfeito = kold != "E" ? "E" : "S";
  for (const auto& it : ftela.ItRhHora) Aplicar(tr, *it, tela);
  for (const auto& it : dado.ItRhHora) Aplicar(tr, *it, desfeito);
}

void TControllerRhHora::Excluir(db::Transaction& tr) {
  TRhHora guardado;
  const TRhHora& dado = Guardado(ftela.cdrhhora, guardado) ? guardado : ftela;
  const std::string k = Inverter(Tipo(dado.cdtprhhora));
  for (const auto& it : dado.ItRhHora) Aplicar(tr, *it, k);
}

std::int32_t TControllerRhHora::Copiar(std::int64_t acodigo) {
  TRhHora doc;
  if (!doc.Select(session().cdempresa(), acodigo)) return 0;
  doc.ItRhHora.Ler(std::string("cdrhhora"), static_cast<std::int64_t>(acodigo));
  const std::string tipo = Tipo(doc.cdtprhhora);
  // Run again whole when a balance it moves is held by another workstation.
  return db::retryOnConflict([&] {
    db::Transaction tr(session().confire());
    const core::DateTime agora = session().serverTimestamp();
    doc.cdrhhora = persistence::TGerar::GerarCodigo(tr, "rhhora");
    doc.AtribuirInsercao(agora);
    {
      db::Statement st(tr, doc.SQLInsert());
      st.setAll(doc.AllParams());
      st.execute();
    }
    for (const auto& origem : doc.ItRhHora) {
      TItRhHora it = *origem;
      it.cdrhhora = doc.cdrhhora;
      it.cditrhhora = persistence::TGerar::GerarCodigo(tr, "itrhhora");
      it.AtribuirInsercao(agora);
      db::Statement st(tr, it.SQLInsert());
      st.setAll(it.AllParams());
      st.execute();
      Aplicar(tr, it, tipo);
    }
    tr.commit();
    return doc.cdrhhora;
  });
}

}  // namespace orvane::hr
