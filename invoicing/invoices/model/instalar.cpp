#include "invoicing/invoices/model/instalar.h"

#include "session/classe/sessao.h"
#include "invoicing/invoices/orm/saidareferenciada.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "persistence/rotina/retornasql.h"
#include "ui/record/classe/registro.h"

namespace orvane::invoicing {

void instalarListasNota(app::TSessao& sessao) {
  SessionLists& l = sessionLists();
  l.empresa = &sessao.empresa;
  l.cfop = &sessao.cfop;
  l.stpis = &sessao.stpis;
  l.stcofins = &sessao.stcofins;
  l.stipi = &sessao.stipi;
  // The freight modalities are named by their table (a code it does not hold
  // is shown as it is).
  l.nometpfrete = [](const std::string& cdtpfrete) {
    if (cdtpfrete.empty()) return cdtpfrete;
    const std::string nome =
        persistence::TGetSQL::getStr("select nmtpfrete from tpfrete where cdtpfrete=:c", {{"c", cdtpfrete}});
    return nome.empty() ? cdtpfrete : nome;
  };
  // The record forms' panel names an invoice's status from the list.
  ui::servicosRegistro().nomeStdocumento = [](const std::string& st) {
    std::string nome = st;
    listaStdocumento().nome(st, nome);
    return nome;
  };
  // The document statuses load at their place in the login order.
  listaStdocumento().Clear();
  for (const app::TSessao::CodeList& c : sessao.codeLists())
    if (c.name == "stdocumento") return;
  sessao.addCodeList({"stdocumento", [] { listaStdocumento().Ler("", "", false); }});
}

}  // namespace orvane::invoicing
