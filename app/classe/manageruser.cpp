/*
 * Supplies the lists, links and deletions of a tree that manages groups, users, applications,
 * roles and permissions, and saves the dialogs that edit them. The tree works with names, so most
 * operations first translate a name into its code and then read or write with that code as a bound
 * value. Statements that change data mostly pass through TCmdSQLList, singly or as a collected
 * script, while the registration of rights trees uses a transaction of its own. Broken rules are
 * raised as ValidationError before anything is written, and deletions also ask for confirmation.
 */
#include "app/classe/manageruser.h"

#include <set>

#include "session/classe/permissao.h"
#include "session/classe/senha.h"
#include "session/orm/usuario.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"

namespace orvane::app {

namespace db = platform::db;
using persistence::SqlCommand;
using persistence::TCmdSQLList;
using persistence::TGetSQL;
using persistence::session;

namespace {

// With lit below, builds the spelled-out text of a command, where values stand in the statement
// itself; the parameterised SQL next to it binds the same values.
std::string num(std::int64_t v) { return core::formatInt(v); }
std::string lit(const std::string& s) { return core::quoteSql(s); }

// Runs `sql` and adds one item per row: the caption from `campo`, the
// sub-items from `sub` (a user's status as its text), blanks trimmed.
ConteudoLista preencher(std::vector<ColunaLista> colunas, const std::string& sql, const db::Params& params,
                        const char* campo, const std::vector<const char*>& sub, int imagem) {
  // The order of `sub` must follow the order of the columns after the first, since sub-items are
  // matched to columns by position alone.
  ConteudoLista c;
  c.colunas = std::move(colunas);
  db::Query q(session().confire());
  q.setSql(sql);
  for (const auto& [k, v] : params.items()) q.setParam(k, v);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    ItemLista it;
    it.caption = core::trimBlanks(q.field(campo).asString());
    for (const char* s : sub) {
      std::string t = core::trimBlanks(q.field(s).asString());
      // The string_view makes this a comparison of text; comparing the const char* directly would
      // compare addresses. A stored "A" is shown as "Ativado".
      if (std::string_view(s) == "usustatus") t = TModelManagerUser::TextoStatus(t);
      it.subitens.push_back(std::move(t));
    }
    it.imagem = imagem;
    c.itens.push_back(std::move(it));
  }
  return c;
}

std::vector<ColunaLista> colunasUsuario() { return {{"Login", 200}, {"Nome", 250}, {"Status", 200}}; }

// Table and column names are joined into the SQL, so they must be fixed names given by the code;
// only the code number is bound. UsuariosDoGrupo(7) selects the users whose cdusuario is in grpusu
// with cdgrupos = 7.
ConteudoLista usuariosDe(const char* tabela, const char* chave, std::int32_t codigo) {
  return preencher(colunasUsuario(),
                   std::string("SELECT * FROM usuario where cdusuario in (select cdusuario from ") + tabela +
                       " where " + chave + "=:c) order by usulogin",
                   {{"c", codigo}}, "usulogin", {"nmusuario", "usustatus"}, kImgUsuario);
}

ConteudoLista gruposDe(const char* tabela, const char* chave, std::int32_t codigo) {
  return preencher({{"grupo", 200}},
                   std::string("SELECT * FROM grupoS where cdgrupos in (select cdgrupos from ") + tabela + " where " +
                       chave + "=:c) order by nmgrupos",
                   {{"c", codigo}}, "nmgrupos", {}, kImgGrupo);
}

// Narrows the 64-bit result to 32 bits, so the codes must fit in that range.
std::int32_t codigo(const std::string& sql, const db::Params& params) {
  return static_cast<std::int32_t>(TGetSQL::getInt(sql, params));
}

// One link of a drop: the existence check on the link table and its insert,
// both with the same two codes.
void ligar(const char* tabela, const char* col1, std::int32_t v1, const char* col2, std::int32_t v2,
           const std::string& mensagem, const char* inserir) {
  // The check and the insert use the same pair, so an existing link gives the caller's message as
  // a ValidationError and no insert is tried.
  const std::string cond = std::string(col1) + "=:a and " + col2 + "=:b";
  if (TGetSQL::getInt(std::string("select count(*) from ") + tabela + " where " + cond, {{"a", v1}, {"b", v2}}) > 0)
    throw core::ValidationError(mensagem);
  // The column list in `inserir` must name col1 before col2, because the values follow in that
  // order. Application 2 and group 4 give "insert into aplgr(cdaplicacao,cdgrupos)values(2,4)".
  TCmdSQLList::Exec(SqlCommand{std::string(inserir) + "(" + num(v1) + "," + num(v2) + ")",
                               std::string(inserir) + "(:a,:b)", {{"a", v1}, {"b", v2}}});
}

// Whether user `usulogin` is active and may use this program, and no other
// active user may.
bool ultimoUsuarioDoPrograma(const std::string& usulogin) {
  // A user who is not active or cannot open the program is not the last one who can, so the answer
  // is false without looking at the others.
  if (TGetSQL::getStr("select usustatus from usuario where usulogin=:l", {{"l", usulogin}}) != "A") return false;
  if (!TModelUsuario::AcessaAplicacao(usulogin, kAplicacaoOrvane)) return false;
  db::Query q(session().confire());
  q.setSql("select usulogin from usuario where usustatus='A' and usulogin<>:l");
  q.setParam("l", usulogin);
  q.open();
  // One other active user with access is enough to answer false, so the loop stops at the first.
  // With no other active users it does not run and the answer is true.
  for (q.first(); !q.eof(); q.next())
    if (TModelUsuario::AcessaAplicacao(q.field("usulogin").asString(), kAplicacaoOrvane)) return false;
  return true;
}

}  // namespace

// An unknown or empty status gives an empty text, so the list shows a blank cell for it.
std::string TModelManagerUser::TextoStatus(const std::string& usustatus) {
  if (usustatus == "A") return "Ativado";
  if (usustatus == "D") return "Desativado";
  if (usustatus == "E") return "Excluído";
  return {};
}

ConteudoLista TModelManagerUser::Grupos() {
  return preencher({{"grupo", 200}}, "SELECT * FROM grupoS order by nmgrupos", {}, "nmgrupos", {}, kImgGrupo);
}

ConteudoLista TModelManagerUser::Usuarios() {
  return preencher(colunasUsuario(), "SELECT * FROM usuario order by usulogin", {}, "usulogin",
                   {"nmusuario", "usustatus"}, kImgUsuario);
}

ConteudoLista TModelManagerUser::Aplicacoes() {
  // There is no order by here, so the applications come in whatever order the database returns
  // them.
  return preencher({{"Executável", 200}}, "SELECT * FROM aplicacao", {}, "aplexe", {}, kImgAplicacao);
}

// This list and the next four differ only in the link table and in the column that holds the code
// of the parent node.
ConteudoLista TModelManagerUser::UsuariosDoGrupo(std::int32_t g) { return usuariosDe("grpusu", "cdgrupos", g); }
ConteudoLista TModelManagerUser::UsuariosDaAplicacao(std::int32_t a) { return usuariosDe("aplusu", "cdaplicacao", a); }
ConteudoLista TModelManagerUser::GruposDaAplicacao(std::int32_t a) { return gruposDe("aplgr", "cdaplicacao", a); }
ConteudoLista TModelManagerUser::GruposDoPapel(std::int32_t p) { return gruposDe("grppapel", "cdpapel", p); }
ConteudoLista TModelManagerUser::UsuariosDoPapel(std::int32_t p) { return usuariosDe("usupapel", "cdpapel", p); }

ConteudoLista TModelManagerUser::PapeisDaAplicacao(std::int32_t a) {
  return preencher({{"Papel", 200}}, "SELECT * FROM PAPEL WHERE CDAPLICACAO=:c order by nmpapel", {{"c", a}},
                   "nmpapel", {}, kImgPapel);
}

ConteudoLista TModelManagerUser::PermissoesDaAplicacao(std::int32_t a) {
  return preencher({{"Permissão", 200}, {"Formulário", 200}, {"Componente", 200}},
                   "SELECT * FROM COMREG WHERE CDAPLICACAO=:c order by comdesc", {{"c", a}}, "comdesc",
                   {"comform", "comnome"}, kImgPermissao);
}

// The lookups from here on turn the names shown in the tree into the codes that the tables link
// by.
std::int32_t TModelManagerUser::CodigoGrupo(const std::string& n) {
  return codigo("select cdgrupos from grupos where nmgrupos=:n", {{"n", n}});
}
std::int32_t TModelManagerUser::CodigoAplicacao(const std::string& n) {
  return codigo("select cdaplicacao from aplicacao where aplexe=:n", {{"n", n}});
}
// A role is searched within its application, so the same role name under two applications leads to
// two different codes.
std::int32_t TModelManagerUser::CodigoPapel(std::int32_t a, const std::string& n) {
  return codigo("select cdpapel from papel where cdaplicacao=:a and nmpapel=:n", {{"a", a}, {"n", n}});
}
// The form is optional. When given, it tells apart permissions that share a description within one
// application; blanks around it are ignored on both sides.
std::int32_t TModelManagerUser::CodigoPermissao(std::int32_t a, const std::string& n, const std::string& f) {
  if (f.empty()) return codigo("select comcod from comreg where cdaplicacao=:a and comdesc=:n", {{"a", a}, {"n", n}});
  return codigo("select comcod from comreg where cdaplicacao=:a and comdesc=:n and trim(comform)=:f",
                {{"a", a}, {"n", n}, {"f", core::trimBlanks(f)}});
}
std::int32_t TModelManagerUser::CodigoUsuario(const std::string& l) { return TModelUsuario::CodigoUsuario(l); }

// A non-empty `aplicacao` means the target is a role of that application, and ItemDestino is then
// the role's name. Otherwise the two node kinds choose the link table. An existing link is
// reported by the exception from ligar, not by the return value, which is true on every path that
// returns.
bool TModelManagerUser::InserirItem(const std::string& tabOrigem, const std::string& itemOrigem,
                                    const std::string& TabDestino, const std::string& ItemDestino,
                                    const std::string& aplicacao) {
  if (!aplicacao.empty()) {
    // Two lookups in a row: the application's name gives its code, and that code limits the search
    // for the role.
    const std::int32_t p = CodigoPapel(CodigoAplicacao(aplicacao), ItemDestino);
    if (tabOrigem == "Grupos")
      ligar("grppapel", "cdpapel", p, "cdgrupos", CodigoGrupo(itemOrigem), "Grupo já foi adicionado ao papel.",
            "Insert into grppapel(cdpapel,cdgrupos)values");
    else if (tabOrigem == "Usuários")
      ligar("usupapel", "cdpapel", p, "cdusuario", CodigoUsuario(itemOrigem), "Usuário já foi adicionado ao papel.",
            "Insert into usupapel(cdpapel,cdusuario)values");
    return true;
  }
  // Each link only onto the kind of node it names: a group never links to
  // another group's name taken for an application.
  if (tabOrigem == "Grupos" && TabDestino == "Aplicação")
    ligar("aplgr", "cdaplicacao", CodigoAplicacao(ItemDestino), "cdgrupos", CodigoGrupo(itemOrigem),
          "Grupo já foi adicionado à aplicação.", "insert into aplgr(cdaplicacao,cdgrupos)values");
  else if (tabOrigem == "Aplicação" && TabDestino == "Grupos")
    ligar("aplgr", "cdaplicacao", CodigoAplicacao(itemOrigem), "cdgrupos", CodigoGrupo(ItemDestino),
          "Grupo já foi adicionado à aplicação.", "insert into aplgr(cdaplicacao,cdgrupos)values");
  else if (tabOrigem == "Usuários" && TabDestino == "Grupos")
    ligar("grpusu", "cdusuario", CodigoUsuario(itemOrigem), "cdgrupos", CodigoGrupo(ItemDestino),
          "Usuário já foi adicionado ao grupo.", "insert into grpusu(cdusuario,cdgrupos)values");
  else if (tabOrigem == "Usuários" && TabDestino == "Aplicação")
    ligar("aplusu", "cdusuario", CodigoUsuario(itemOrigem), "cdaplicacao", CodigoAplicacao(ItemDestino),
          "Usuário já foi adicionado à aplicação.", "insert into aplusu(cdusuario,cdaplicacao)values");
  return true;
}

// Takes a drop only on levels 2 and 4, and only when the target's parent is not the selected
// position. (2, 5, 3) is accepted; (3, 5, 3) fails on the level and (2, 3, 3) on the parent.
bool TModelManagerUser::AceitaSoltar(int nivelDestino, int posicaoPaiDestino, int posicaoSelecionado) {
  return (nivelDestino == 2 || nivelDestino == 4) && posicaoPaiDestino != posicaoSelecionado;
}

// Prepares a role by giving it one comatrib row for each permission of the application, all
// switched off. InserirPapelPermissao below is the counterpart for a single permission across all
// roles, where the rows start switched on.
bool TModelManagerUser::InserirPermissaoPapel(std::int32_t cdaplicacao, std::int32_t cdpapel) {
  db::Query q(session().confire());
  q.setSql("select comcod from comreg where cdaplicacao=:a");
  q.setParam("a", cdaplicacao);
  q.open();
  auto progresso = session().interaction().startProgress("Inserindo permissões", 1);
  progresso->setMax(0, q.recordCount());
  TCmdSQLList lista;
  // The loop only collects the inserts; nothing reaches the database before ExecutaScript runs the
  // whole list.
  for (q.first(); !q.eof(); q.next()) {
    progresso->step(0, "");
    // A fresh object for each row, so no value from the previous permission is carried over.
    TComAtrib r;
    r.comcod = q.field("comcod").asInteger();
    r.cdpapel = cdpapel;
    r.comenabled = "N";
    r.comvisible = "N";
    lista.Adicionar(SqlCommand{r.Insert(true), r.SQLInsert(), r.AllParams()});
  }
  return lista.ExecutaScript();
}

// An application with 3 roles gets 3 rows for this permission, each enabled and visible. The
// inserts are collected and run together at the end.
bool TModelManagerUser::InserirPapelPermissao(std::int32_t cdaplicacao, std::int32_t comcod) {
  db::Query q(session().confire());
  q.setSql("select cdpapel from papel where cdaplicacao=:a");
  q.setParam("a", cdaplicacao);
  q.open();
  TCmdSQLList lista;
  for (q.first(); !q.eof(); q.next()) {
    TComAtrib r;
    r.comcod = comcod;
    r.cdpapel = q.field("cdpapel").asInteger();
    r.comenabled = "S";
    r.comvisible = "S";
    lista.Adicionar(SqlCommand{r.Insert(true), r.SQLInsert(), r.AllParams()});
  }
  return lista.ExecutaScript();
}

// Adds the tree nodes from ArvoresDireitos that have no permission yet and returns how many it
// added. It can be run again: nodes already in comreg are skipped, so a second run with nothing
// new returns 0.
int TModelManagerUser::RegistrarArvores(std::int32_t cdaplicacao) {
  const auto arvores = ArvoresDireitos();
  if (arvores.empty() || cdaplicacao == 0) return 0;
  // The nodes belong to this program, so any other application is left alone.
  if (codigo("select cdaplicacao from aplicacao where aplexe=:e", {{"e", std::string(kAplicacaoOrvane)}}) != cdaplicacao)
    return 0;
  // A node is known by its form and its text as the rights compare it.
  auto chave = [](const std::string& form, const std::string& no) {
    // The bar keeps the two parts apart: form "AB" with node "C" gives "AB|C", while "A" with "BC"
    // gives "A|BC". Without it both would be the same key.
    return core::upperLatin(core::trimBlanks(form)) + "|" +
           core::upperLatin(core::trimBlanks(TXStr::RetiraAcentos(no, false)));
  };
  std::set<std::string> registrados;
  std::vector<std::int32_t> papeis;
  {
    // Existing nodes and roles are read into memory in a read-only transaction that is finished
    // before the writing one begins.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // Tree nodes are the rows whose component name is 'TRV', compared without regard to case or
    // outer blanks. The insert below writes the same mark, which is how the next run recognises
    // them.
    db::Statement st(tr, "select comform, comdesc from comreg where cdaplicacao=:a and upper(trim(comnome))='TRV'");
    st.set("a", cdaplicacao);
    st.execute();
    while (st.fetch()) registrados.insert(chave(st.isNull(0) ? "" : st.asString(0), st.isNull(1) ? "" : st.asString(1)));
    st.closeCursor();
    db::Statement p(tr, "select cdpapel from papel where cdaplicacao=:a");
    p.set("a", cdaplicacao);
    p.execute();
    while (p.fetch()) papeis.push_back(static_cast<std::int32_t>(p.asInt64(0)));
    p.closeCursor();
    tr.commit();
  }
  int novos = 0;
  // One transaction covers all the new permissions and their role rows, committed only after the
  // last node, so a permission is not committed without the rows for its roles.
  db::Transaction tr(session().confire());
  // Both statements are built once and executed again with new values for each node or role.
  db::Statement comreg(tr,
                       "insert into comreg (comcod, cdaplicacao, comform, comnome, comdesc) values (:c, :a, :f, 'TRV', :d)");
  db::Statement comatrib(tr,
                         "insert into comatrib (comcod, cdpapel, comenabled, comvisible) values (:c, :p, 'S', 'S')");
  for (const auto& [form, nos] : arvores)
    for (const std::string& no : nos) {
      // insert reports false for a node already in the database and also for one that came earlier
      // in this same loop, so a repeated node is written once.
      if (!registrados.insert(chave(form, no)).second) continue;
      // This form of GerarCodigo returns text, hence the conversion. The code is kept because the
      // role rows below have to refer to it.
      const std::int32_t comcod = std::stoi(persistence::TGerar::GerarCodigo("comcod", "comcod", "comreg"));
      comreg.set("c", comcod);
      comreg.set("a", cdaplicacao);
      comreg.set("f", form);
      comreg.set("d", no);
      comreg.execute();
      // The roles there are keep what they had: the new permission allowed.
      for (std::int32_t papel : papeis) {
        comatrib.set("c", comcod);
        comatrib.set("p", papel);
        comatrib.execute();
      }
      // Counts permissions, not role rows: 2 new nodes with 3 roles write 6 comatrib rows and
      // return 2.
      ++novos;
    }
  tr.commit();
  return novos;
}

// Only builds the question and the command; Excluir runs them. The length of the path tells what
// the item is: 1 for a main list, 2 for a member of a group, 3 for a branch of an application, 5
// for a branch of a role. A path that fits none of these gives nullopt.
std::optional<TModelManagerUser::Exclusao> TModelManagerUser::ComandoExclusao(const CaminhoNo& no,
                                                                            const std::string& item,
                                                                            const std::string& formulario) {
  const std::string base = "Tem certeza que deseja excluir ";
  auto por = [](std::string pergunta, std::string texto, std::string sql, db::Params p) {
    return Exclusao{std::move(pergunta), SqlCommand{std::move(texto), std::move(sql), std::move(p)}};
  };
  // At this level the item is deleted itself, by its name, without looking up a code.
  if (no.size() == 1) {
    if (no[0] == "Grupos")
      return por(base + "o grupo " + item + "?", "delete from grupos where nmgrupos=" + lit(item),
                 "delete from grupos where nmgrupos=:n", {{"n", item}});
    if (no[0] == "Usuários")
      return por(base + "o usuário " + item + "?", "delete from usuario where usulogin=" + lit(item),
                 "delete from usuario where usulogin=:n", {{"n", item}});
    if (no[0] == "Aplicação")
      return por(base + "a aplicação " + item + "?", "delete from aplicacao where aplexe=" + lit(item),
                 "delete from aplicacao where aplexe=:n", {{"n", item}});
    return std::nullopt;
  }
  if (no.size() == 2 && no[0] == "Grupos") {
    // Only the membership goes; group and user both remain. The path {"Grupos", "Vendas"} with
    // item "USER1" deletes the grpusu row that holds both codes.
    const std::int32_t g = CodigoGrupo(no[1]), u = CodigoUsuario(item);
    return por("Tem certeza que deseja excluir o usuário " + item + " do grupo " + no[1] + "?",
               "delete from grpusu where cdgrupos=" + num(g) + " and cdusuario=" + num(u),
               "delete from grpusu where cdgrupos=:a and cdusuario=:b", {{"a", g}, {"b", u}});
  }
  if (no.size() == 3 && no[0] == "Aplicação") {
    const std::string& aplicacao = no[1];
    const std::int32_t a = CodigoAplicacao(aplicacao);
    // For "Grupos" and "Usuários" this removes a row of a link table. For "Papel" and "Permissão"
    // the table is that of the item, so the role or permission itself is deleted.
    auto ligacao = [&](const char* artigo, const char* tabela, const char* coluna, std::int32_t c) {
      const std::string t = std::string("delete from ") + tabela + " where cdaplicacao=";
      return por(base + artigo + item + " da aplicação " + aplicacao + "?",
                 t + num(a) + " and " + coluna + "=" + num(c), t + ":a and " + coluna + "=:b", {{"a", a}, {"b", c}});
    };
    if (no[2] == "Grupos") return ligacao("o grupo ", "aplgr", "cdgrupos", CodigoGrupo(item));
    if (no[2] == "Usuários") return ligacao("o usuário ", "aplusu", "cdusuario", CodigoUsuario(item));
    if (no[2] == "Papel") return ligacao("o papel ", "papel", "cdpapel", CodigoPapel(a, item));
    // The form is needed only here, because two permissions of one application may have the same
    // description.
    if (no[2] == "Permissão") return ligacao("a permissão ", "comreg", "comcod", CodigoPermissao(a, item, formulario));
    return std::nullopt;
  }
  if (no.size() == 5 && no[0] == "Aplicação") {
    // For {"Aplicação", app, "Papel", role, "Grupos"} the role's name is at index 3 and its
    // application's at index 1; both are needed to find the role's code.
    const std::string& papel = no[3];
    const std::int32_t p = CodigoPapel(CodigoAplicacao(no[1]), papel);
    // Same shape as the helper above, but tied to the role's code, so the group or user keeps its
    // links with other roles.
    auto ligacao = [&](const char* artigo, const char* tabela, const char* coluna, std::int32_t c) {
      const std::string t = std::string("delete from ") + tabela + " where cdpapel=";
      return por(base + artigo + item + " do papel " + papel + "?", t + num(p) + " and " + coluna + "=" + num(c),
                 t + ":a and " + coluna + "=:b", {{"a", p}, {"b", c}});
    };
    if (no[4] == "Grupos") return ligacao("o grupo ", "grppapel", "cdgrupos", CodigoGrupo(item));
    if (no[4] == "Usuários") return ligacao("o usuário ", "usupapel", "cdusuario", CodigoUsuario(item));
  }
  return std::nullopt;
}

// The command is built first but runs only at the end, after the rules for users and the
// confirmation. False means that the path names nothing to delete or that the person did not
// answer Yes; a broken rule throws instead.
bool TModelManagerUser::Excluir(const CaminhoNo& no, const std::string& item, const std::string& formulario) {
  auto e = ComandoExclusao(no, item, formulario);
  if (!e) return false;
  // These two rules apply where the user's own row is deleted, and they are checked before the
  // question so that nobody confirms a deletion that is then refused.
  if (no.size() == 1 && no[0] == "Usuários") {
    // Nobody may lock everyone out: the user working now, and the last
    // active user who may open this program, stay.
    if (CodigoUsuario(item) == session().cdusuario())
      throw core::ValidationError("O usuário " + item + " está conectado e não pode ser excluído.");
    if (ultimoUsuarioDoPrograma(item))
      throw core::ValidationError("O usuário " + item + " é o último usuário ativo com acesso a " +
                                  kAplicacaoOrvane + " e não pode ser excluído.");
  }
  // Any answer other than Yes keeps the item, so No and Cancel have the same effect.
  if (session().interaction().ask(core::MessageKind::Confirmation, e->pergunta,
                                  core::ButtonYes | core::ButtonNo | core::ButtonCancel) != core::ButtonYes)
    return false;
  return TCmdSQLList::Exec(e->comando);
}

// ---------------------------------------------------------------- dialogs

std::int32_t TModelSegurancaDialogos::SalvarGrupo(std::int32_t cdgrupos, const std::string& nmgrupos) {
  TGrupos g;
  // Code 0 means a new group. A code that is no longer found also falls through to the insert and
  // gets a new code, so the caller must take the returned one.
  if (cdgrupos != 0 && g.Select(std::int64_t{cdgrupos})) {
    g.nmgrupos = nmgrupos;
    TCmdSQLList::Exec(SqlCommand{g.Update(true), g.SQLUpdate(), g.AllParams()});
    return g.cdgrupos;
  }
  g.cdgrupos = persistence::TGerar::GerarCodigo("grupos");
  g.nmgrupos = nmgrupos;
  TCmdSQLList::Exec(SqlCommand{g.Insert(true), g.SQLInsert(), g.AllParams()});
  return g.cdgrupos;
}

// All checks on the typed data come before the first write, and the second argument of
// ValidationError names the edit or check box concerned. Returns the user's code, newly generated
// when inserting.
std::int32_t TModelSegurancaDialogos::SalvarUsuario(const DadosUsuario& d, bool inserir, std::int32_t cdusuario) {
  // Always throws, so each call below ends the function although it reads like an ordinary
  // statement.
  auto obrigatorio = [](const char* nome, const char* campo) {
    throw core::ValidationError(std::string(nome) + " é um campo obrigatório.", campo);
  };
  // The trimmed form is both checked and stored, so outer blanks are dropped silently and only
  // blanks inside the login are refused.
  const std::string login = core::trimBlanks(d.usulogin);
  if (login.empty()) obrigatorio("Login", "edtusulogin");
  if (login.find(' ') != std::string::npos)
    throw core::ValidationError("Login do usuário não pode conter espaços.", "edtusulogin");
  // A login names one user: checked against every other user, for a changed
  // login of an existing user as well.
  const std::int32_t dono = TModelUsuario::CodigoUsuario(login);
  // When user 7 is edited, a login owned by 7 passes and one owned by 9 is refused. When
  // inserting, any existing owner is a conflict.
  if (dono > 0 && (inserir || dono != cdusuario)) throw core::ValidationError("Login repetido.", "edtusulogin");
  if (inserir && core::trimBlanks(d.senha).empty()) obrigatorio("senha", "edtususenha");
  if (core::trimBlanks(d.nmusuario).empty()) obrigatorio("nome", "edtnmusuario");
  // Compared with the server's date, so the workstation's clock has no say. An empty date passes
  // and later leaves the stored one as it is.
  if (!d.dtsenha.isEmpty() && d.dtsenha > core::Date(session().serverTimestamp()))
    throw core::ValidationError("Data da senha não pode ser maior do que a atual.", "edtdtsenha");

  // For an existing user the Select in the chain below loads u before the last-user check runs.
  // That check therefore uses the stored login, not the one typed, which may be new and unknown to
  // the database.
  TUsuario u;
  if (inserir) {
    u.usustatus = "A";
    u.tppermissao = "P";
    u.bocancelamento = "N";
  } else if (!u.Select(std::int64_t{cdusuario})) {
    throw core::ValidationError("Usuário não encontrado.");
  } else if (!d.ativado && ultimoUsuarioDoPrograma(u.usulogin)) {
    // Deactivating locks out as surely as deleting: the last active user who
    // may open this program stays active.
    throw core::ValidationError("O usuário " + u.usulogin + " é o último usuário ativo com acesso a " +
                                    kAplicacaoOrvane + " e não pode ser desativado.",
                                "ckbusustatus");
  }
  u.email = d.email;
  // Set on updates too: saving an existing user moves it to the company of the current session.
  u.cdempresa = session().cdempresa();
  u.usulogin = login;
  // A blank password on an update keeps the stored one; a new user cannot get here without one.
  // The mail password below follows the same rule when empty.
  if (!core::trimBlanks(d.senha).empty()) u.ususenha = TSenha::encriptarsenha(d.senha);
  u.nmusuario = d.nmusuario;
  u.emailpadraotarefa = d.emailpadraotarefa;
  if (!d.emailsenha.empty()) u.setSenhaEmail(d.emailsenha);
  u.bocancelamento = d.bocancelamento ? "S" : "N";
  if (!d.dtsenha.isEmpty()) u.dtsenha = d.dtsenha;
  u.usustatus = d.ativado ? "A" : "D";
  if (!inserir) {
    TCmdSQLList::Exec(SqlCommand{u.Update(true), u.SQLUpdate(), u.AllParams()});
    return u.cdusuario;
  }
  // The code is generated only after every check has passed.
  u.cdusuario = persistence::TGerar::GerarCodigo("usuario");
  TCmdSQLList::Exec(SqlCommand{u.Insert(true), u.SQLInsert(), u.AllParams()});
  // Asked after the insert because the access is given by the user's code, which must already
  // exist. Any answer but Yes leaves the user saved without that access.
  if (session().interaction().ask(core::MessageKind::Confirmation, "Dá acesso administrador ao usuário?",
                                  core::ButtonYes | core::ButtonNo) == core::ButtonYes)
    TModelUsuario::AdicionarUsuarioAoOrvane(u.cdusuario);
  return u.cdusuario;
}

std::int32_t TModelSegurancaDialogos::SalvarPermissao(std::int32_t comcod, std::int32_t cdaplicacao,
                                                      const std::string& comdesc, const std::string& comform,
                                                      const std::string& comnome) {
  TComreg r;
  // Both code and application must match, so a code from another application is not updated here;
  // that case goes on to the insert and receives a new code.
  if (comcod != 0 &&
      r.SelectWhere("comcod=" + num(comcod) + " and cdaplicacao=" + num(cdaplicacao))) {
    r.comdesc = comdesc;
    r.comform = comform;
    r.comnome = comnome;
    TCmdSQLList::Exec(SqlCommand{r.Update(true), r.SQLUpdate(), r.AllParams()});
    return r.comcod;
  }
  // Writes only the permission. The rows that tie it to the roles are a separate step, done by
  // InserirPapelPermissao with the code returned here.
  r.comcod = std::stoi(persistence::TGerar::GerarCodigo("comcod", "comcod", "comreg"));
  r.cdaplicacao = cdaplicacao;
  r.comdesc = comdesc;
  r.comform = comform;
  r.comnome = comnome;
  TCmdSQLList::Exec(SqlCommand{r.Insert(true), r.SQLInsert(), r.AllParams()});
  return r.comcod;
}

}  // namespace orvane::app
