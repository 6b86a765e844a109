#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "persistence/lista/comandosql.h"

namespace orvane::app {

// Image numbers shared by the manager's tree nodes and list items.
enum ImagemSeguranca { kImgGrupo = 1, kImgUsuario = 2, kImgAplicacao = 3, kImgPapel = 4, kImgPermissao = 5 };

// What the manager's list shows: its columns and one item per row (caption,
// sub-item texts, image).
struct ColunaLista {
  std::string titulo;
  int largura = 200;
};
struct ItemLista {
  std::string caption;
  std::vector<std::string> subitens;
  int imagem = 0;
};
struct ConteudoLista {
  std::vector<ColunaLista> colunas;
  std::vector<ItemLista> itens;
};

// The path of a tree node below "Software": the category ("Grupos",
// "Usuários", "Aplicação") first, then the texts down to the node, so its
// level is the path's length ({"Aplicação", "ORVANE.EXE", "Papel"} is level 3).
using CaminhoNo = std::vector<std::string>;

// The rules of the security manager without the screen: the list fills, the
// codes found again from the captions (names bound as values), the links made
// by a drop, the rights rows of a new role or permission, and the deletions.
// Everything runs on the session's company connection.
class TModelManagerUser {
 public:
  // "A" "Ativado", "D" "Desativado", "E" "Excluído".
  static std::string TextoStatus(const std::string& usustatus);

  static ConteudoLista Grupos();
  static ConteudoLista Usuarios();
  static ConteudoLista Aplicacoes();
  static ConteudoLista UsuariosDoGrupo(std::int32_t cdgrupos);
  static ConteudoLista UsuariosDaAplicacao(std::int32_t cdaplicacao);
  static ConteudoLista GruposDaAplicacao(std::int32_t cdaplicacao);
  static ConteudoLista PapeisDaAplicacao(std::int32_t cdaplicacao);
  static ConteudoLista PermissoesDaAplicacao(std::int32_t cdaplicacao);
  static ConteudoLista GruposDoPapel(std::int32_t cdpapel);
  static ConteudoLista UsuariosDoPapel(std::int32_t cdpapel);

  // Codes by caption; 0 when none.
  static std::int32_t CodigoGrupo(const std::string& nmgrupos);
  static std::int32_t CodigoAplicacao(const std::string& aplexe);
  static std::int32_t CodigoPapel(std::int32_t cdaplicacao, const std::string& nmpapel);
  // A permission by its description, and by its form as well when one is
  // given (the same node of two screens' trees is two permissions).
  static std::int32_t CodigoPermissao(std::int32_t cdaplicacao, const std::string& comdesc,
                                      const std::string& comform = {});
  static std::int32_t CodigoUsuario(const std::string& usulogin);

  // Links one dropped item to the target node; a link that exists already
  // raises its message (core::ValidationError) and inserts nothing. Any
  // other combination links nothing. True.
  static bool InserirItem(const std::string& tabOrigem, const std::string& itemOrigem, const std::string& TabDestino,
                          const std::string& ItemDestino, const std::string& aplicacao);
  // Whether the tree takes a drop on a node of level `nivelDestino`: only a
  // group or an application (level 2) or a role (level 4), and only when its
  // parent's position among its siblings differs from the position of the
  // selected node (whose items are dragged) among its own. With the fixed
  // order of the categories this lets users go to groups, applications and
  // roles, groups to applications and roles, applications to groups.
  static bool AceitaSoltar(int nivelDestino, int posicaoPaiDestino, int posicaoSelecionado);

  // A new role gets every permission of its application, disabled and hidden.
  static bool InserirPermissaoPapel(std::int32_t cdaplicacao, std::int32_t cdpapel);
  // A permission given to every role of its application, enabled and visible.
  static bool InserirPapelPermissao(std::int32_t cdaplicacao, std::int32_t comcod);
  // The nodes of the query screens' trees (app::ArvoresDireitos) as
  // permissions of this program (`cdaplicacao` its "ORVANE.EXE" row; any
  // other application registers nothing): one permission (the screen's form,
  // "TRV", the node's text) for each node that has none yet, given to every
  // role of the program enabled and visible, so the roles keep what they
  // allowed; in one transaction. How many were added.
  static int RegistrarArvores(std::int32_t cdaplicacao);

  // The question and the statement that delete or unlink list item `item`
  // shown under the node at `no` (a permission's form in `formulario`, when
  // the list shows it); none for nodes that delete nothing.
  struct Exclusao {
    std::string pergunta;
    persistence::SqlCommand comando;
  };
  static std::optional<Exclusao> ComandoExclusao(const CaminhoNo& no, const std::string& item,
                                                 const std::string& formulario = {});
  // Asks the question and, with Yes, runs the statement. A user who is logged
  // in, or who is the last active user with access to this program, is
  // refused with its message before anything is asked. True when deleted.
  static bool Excluir(const CaminhoNo& no, const std::string& item, const std::string& formulario = {});
};

// What the user dialog hands over on "&Ok": the boxes as typed.
struct DadosUsuario {
  std::string usulogin;
  std::string senha;       // empty: an existing user keeps the stored password
  std::string nmusuario;
  core::Date dtsenha;      // empty: not given
  std::string email;
  std::string emailsenha;  // empty: the stored mail password stays
  std::string emailpadraotarefa;
  bool ativado = true;
  bool bocancelamento = false;
};

// The saves of the property dialogs, without the screen.
class TModelSegurancaDialogos {
 public:
  // A group by code (0: a new one, coded by the table's generator). The code.
  static std::int32_t SalvarGrupo(std::int32_t cdgrupos, const std::string& nmgrupos);
  // Checks the boxes in the dialog's order, raising the refusal's text with
  // the box to focus ("edtusulogin", "edtususenha", "edtnmusuario",
  // "edtdtsenha"); then stores the user (`inserir`: a new one, otherwise
  // user `cdusuario`), the password as a salted hash and the mail password in
  // its protected form. A new user may be given access to this program
  // ("Dá acesso administrador ao usuário?"). The user's code.
  static std::int32_t SalvarUsuario(const DadosUsuario& dados, bool inserir, std::int32_t cdusuario);
  // A permission of an application (comcod 0: a new one). The code.
  static std::int32_t SalvarPermissao(std::int32_t comcod, std::int32_t cdaplicacao, const std::string& comdesc,
                                      const std::string& comform, const std::string& comnome);
};

}  // namespace orvane::app
