/*
 * Picks a freedesktop icon name for a catalogue action by trying up to three tables in turn: the
 * action's own icon, the icon of the top menu it sits in, and the icon of its catalogue image. The
 * first hit wins, and a miss in all of them gives an empty string. The action's name is lowered
 * before the first two steps, while menu names and image names are matched exactly as the
 * catalogue spells them. The tables and the action-to-menu index are built on first use and only
 * read afterwards.
 */
#include "app/classe/icones.h"

#include <functional>
#include <map>
#include <string_view>

#include "session/classe/catalogo.h"
#include "core/text.h"

namespace orvane::app {

namespace {

using Tabela = std::map<std::string, std::string, std::less<>>;

// Entries with an icon of their own (names in lower case). The toolbar's
// entries are all here, each with an icon no other toolbar entry uses.
const Tabela& iconesProprios() {
  // A key with a capital letter here would never be found, because NomeIconeAcao lowers the
  // action's name before it searches.
  static const Tabela t = {
      // records
      {"actcliente", "system-users"},
      {"actfornecedor", "x-office-address-book"},
      {"actrepresentante", "user-info"},
      {"acttransportadora", "network-transmit"},
      {"actfuncionario", "user-available"},
      {"actprofissional", "preferences-desktop-personal"},
      {"actproduto", "package-x-generic"},
      {"actconta", "x-office-spreadsheet"},
      {"actequipamento", "drive-harddisk"},
      {"actveiculo", "network-wireless"},
      {"actcontrato", "mail-signed"},
      {"actlistapreco", "x-office-spreadsheet-template"},
      {"actrota", "mark-location"},
      {"actempresa", "user-home"},
      // sales, invoicing and transport
      {"actorcamento", "x-office-presentation"},
      {"actpedido", "x-office-document"},
      {"actconferenciapedido", "emblem-default"},
      {"actpdv", "input-dialpad"},
      {"actsaida", "text-x-generic"},
      {"actcte", "network-transmit-receive"},
      {"actmdfe", "x-package-repository"},
      {"actciot", "emblem-documents"},
      {"actfaturamento", "x-office-document-template"},
      {"actlocacao", "x-office-calendar"},
      // purchasing and stock
      {"actrequisicao", "edit-paste"},
      {"actsolicitacao", "mail-message-new"},
      {"actpedidomaterial", "mail-reply-all"},
      {"actordcompra", "emblem-package"},
      {"actentrada", "emblem-downloads"},
      {"actmovto", "view-refresh"},
      {"actbaixaestoque", "list-remove"},
      {"actentradaestoque", "list-add"},
      // services and production
      {"actordserv", "applications-system"},
      {"actworkbox", "mail-unread"},
      {"actmetrologia", "zoom-fit-best"},
      {"actordproducao", "emblem-system"},
      {"actmanagertarefa", "task-due"},
      // money
      {"actautpagto", "go-up"},
      {"actduplicata", "go-down"},
      {"actcaixafinanceiro", "accessories-calculator"},
      {"actcheque", "mail-read"},
      {"actcobranca", "printer"},
      {"actparcelamento", "x-office-drawing"},
      {"actnegociacao", "mail-replied"},
      {"actadntcliente", "go-previous"},
      {"actadntfornecedor", "go-next"},
      // the session
      {"actlogin", "dialog-password"},
      {"actlogoff", "system-log-out"},
      {"actsair", "application-exit"},
      {"actfechar", "window-close"},
      {"actsobre", "help-about"},
      {"actparametro", "preferences-system"},
  };
  return t;
}

// Module forms without an icon of their own take their module's.
const Tabela& iconesModulo() {
  // Keys keep their capitals: moduloDasAcoes stores the top menu's name unchanged, so a key in
  // lower case would not match. A top menu absent from this table sends its actions on to the
  // image table.
  static const Tabela t = {
      {"mnuCadastro", "contact-new"},
      {"mnuMovimentacao", "document-new"},
      {"mnuConsultas", "system-search"},
      {"mnuGerenciador", "preferences-desktop"},
      {"mnuTabelas", "x-office-spreadsheet"},
      {"mnuUtilitarios", "applications-utilities"},
      {"mnuAjuda", "help-contents"},
  };
  return t;
}

// By the catalogue's image.
const Tabela& iconesImagem() {
  // Searched last. The "formulario" row is therefore reached only by an action that has no icon of
  // its own and whose top menu is unknown or has no row in iconesModulo.
  static const Tabela t = {
      {"fechar", "window-close"},
      {"logoff", "system-log-out"},
      {"login", "dialog-password"},
      {"sair", "application-exit"},
      {"ajuda", "help-about"},
      {"suporte", "help-browser"},
      {"versao", "software-update-available"},
      {"download", "emblem-downloads"},
      {"aviso", "dialog-warning"},
      {"pesquisar", "system-search"},
      {"atualizar", "view-refresh"},
      {"exportar", "document-save-as"},
      {"parametro", "preferences-system"},
      {"formulario", "x-office-document"},
      {"tabela", "x-office-spreadsheet"},
      {"pagina", "web-browser"},
      {"utilitario", "applications-utilities"},
  };
  return t;
}

// The result points into one of the static tables, so it stays valid after the call; null lets the
// caller go on to the next table. The tables use std::less<>, which lets find take the string_view
// without building a std::string.
const std::string* procurar(const Tabela& t, std::string_view chave) {
  auto it = t.find(chave);
  return it == t.end() ? nullptr : &it->second;
}

// The top menu each action sits in first (component name), from the catalogue.
const std::map<std::string, std::string>& moduloDasAcoes() {
  // The index is a snapshot of the catalogue taken at the first call and kept for the rest of the
  // run.
  static const std::map<std::string, std::string> m = [] {
    std::map<std::string, std::string> r;
    // A std::function, because the lambda has to call itself by name to go down into submenus.
    std::function<void(const std::vector<MenuEntry>&, const std::string&)> visitar =
        [&](const std::vector<MenuEntry>& itens, const std::string& modulo) {
          for (const MenuEntry& e : itens) {
            // emplace leaves an existing key alone, so an action listed in several menus keeps the
            // first one visited. The key is lowered to match the search in NomeIconeAcao.
            if (!e.action.empty()) r.emplace(core::lowerAscii(e.action), modulo);
            // The same modulo is handed down, so an action two submenus deep still counts for its
            // top menu and not for the inner submenu.
            if (e.kind == MenuEntry::Kind::Submenu) visitar(e.items, modulo);
          }
        };
    // Only submenus are walked at this level; an action lying directly on the menu bar gets no
    // module from that place.
    for (const MenuEntry& topo : ActionCatalogue::instance().mainMenu())
      if (topo.kind == MenuEntry::Kind::Submenu) visitar(topo.items, topo.name);
    return r;
  }();
  return m;
}

}  // namespace

std::string NomeIconeAcao(const ActionEntry& acao) {
  const std::string nome = core::lowerAscii(acao.name);
  if (const std::string* s = procurar(iconesProprios(), nome)) return *s;
  // Only the image "formulario" asks for the menu. Such an action under mnuMovimentacao, without
  // an icon of its own, gets "document-new"; one with the image "tabela" skips this step and gets
  // "x-office-spreadsheet".
  if (acao.image == "formulario") {
    auto it = moduloDasAcoes().find(nome);
    if (it != moduloDasAcoes().end())
      if (const std::string* s = procurar(iconesModulo(), it->second)) return *s;
  }
  if (const std::string* s = procurar(iconesImagem(), acao.image)) return *s;
  return {};
}

std::string NomeIconeSubmenu(const std::string& nome) {
  // The name is lowered first, so "mnuSuporte" matches as well as "suporte"; any name without that
  // word gets the general icon.
  if (core::lowerAscii(nome).find("suporte") != std::string::npos) return "help-browser";
  return "applications-accessories";
}

}  // namespace orvane::app
