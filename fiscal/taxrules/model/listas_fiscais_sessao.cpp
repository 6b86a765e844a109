/*
 * Registers the loaders that fill the shared fiscal lists, and derives an item's ICMS code from
 * one of them. getsticms reads sticms, so that list must be loaded first.
 */
#include "fiscal/taxrules/model/listas_fiscais_sessao.h"

#include <functional>
#include <string>

#include "session/classe/sessao.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"

namespace orvane::fiscal {

void instalarListasFiscais(app::TSessao& sessao) {
  TListasFiscais& f = listasFiscais();
  auto instalar = [&sessao](const std::string& nome, std::function<void()> ler) {
    // A name already present keeps its earlier loader.
    for (const app::TSessao::CodeList& l : sessao.codeLists())
      if (l.name == nome) return;
    sessao.addCodeList({nome, std::move(ler)});
  };
  f.Clear();
  instalar("sysalpis", [&f] { f.sysalpis.Ler(""); });
  instalar("sysalcofins", [&f] { f.sysalcofins.Ler(""); });
  instalar("DocFiscalICMS", [&f] { f.DocFiscalICMS.Ler("", "", false); });
  instalar("sticms", [&f] { f.sticms.Ler("", "", false); });
  instalar("cstibscbs", [&f] { f.cstibscbs.Ler("", "", false); });
  instalar("alicms2019", [&f] { f.alicms2019.Ler("", "", false); });
}

std::string getsticms(const app::TSessao& sessao, const std::string& anusticms) {
  const bool subtrib = listasFiscais().sticms.boicmssubtrib(anusticms);
  // A product whose code carries substitution gives "500" under the Simples Nacional and "60"
  // elsewhere.
  if (sessao.empresa.bo_simples_nacional()) return subtrib ? "500" : "102";
  return subtrib ? "60" : "00";
}

}  // namespace orvane::fiscal
