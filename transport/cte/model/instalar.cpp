/*
 * Connects the CT-e rules to the running session, by pointers into it and by loaders it can call
 * for the code lists. Pointers and captured references both refer to the session object itself, so
 * it must outlive their use.
 */
#include "transport/cte/model/instalar.h"

#include "session/classe/sessao.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/orm/tpcte.h"

namespace orvane::transport {

void instalarListasCte(app::TSessao& sessao) {
  SessaoCte& s = sessaoCte();
  s.empresa = &sessao.empresa;
  s.cfop = &sessao.cfop;
  s.uf = &sessao.uf;
  // The first list's name marks the whole set as registered: a repeated call refreshes the
  // pointers above and adds no duplicate lists.
  for (const app::TSessao::CodeList& c : sessao.codeLists())
    if (c.name == "ctetpprevisaoentrega") return;
  sessao.addCodeList({"ctetpprevisaoentrega", [] {
                        listasCte().ctetpprevisaoentrega.Ler("", "cdctetpprevisaoentrega", false);
                      }});
  sessao.addCodeList({"ctetpprevisaoentregah", [] {
                        listasCte().ctetpprevisaoentregah.Ler("", "cdctetpprevisaoentregah", false);
                      }});
  sessao.addCodeList({"ctetpdocumentoanterior", [] {
                        listasCte().ctetpdocumentoanterior.Ler("", "nuctetpdocumentoanterior", false);
                      }});
  // The filter is built when the loader runs, not at registration, so a reload uses the company
  // current at that moment.
  sessao.addCodeList({"ctetpmedida", [&sessao] {
                        listasCte().ctetpmedida.Ler("cdempresa=" + std::to_string(sessao.empresa.cdempresa),
                                                    "cdctetpmedida", false);
                      },
                      true});
  sessao.addCodeList({"ctetpvlprestacao", [&sessao] {
                        listasCte().ctetpvlprestacao.Ler("cdempresa=" + std::to_string(sessao.empresa.cdempresa),
                                                         "cdctetpvlprestacao", false);
                      },
                      true});
}

}  // namespace orvane::transport
