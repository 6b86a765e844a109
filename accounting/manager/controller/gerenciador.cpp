/*
 * Drives the tree screen shared by the chart of accounts and the cost centres, the table name in
 * `tbl_` choosing between them. The tree is held in `nos_` as a flat list in display order, each
 * parent directly followed by its sub-tree, with a node for the tree itself at the front. Actions
 * work on the selected code, write through the models or by direct SQL, then patch the list or
 * load it again. `versao_` goes up with each change of the list, and `Mostrar` has to run before
 * the actions, since the selection falls back to the front node.
 */
#include "accounting/manager/controller/gerenciador.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "accounting/accounts/model/plconta.h"
#include "accounting/accounts/orm/nivel.h"
#include "accounting/accounts/orm/referencias.h"
#include "accounting/costcentres/controller/cntcusto.h"
#include "accounting/costcentres/model/cntcusto.h"
#include "accounting/costcentres/orm/cntcusto.h"
#include "accounting/manager/controller/plconta_arquivo.h"
#include "session/classe/arquivo.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "core/text_choice.h"
#include "persistence/lista/comandosql.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::accounting {

using persistence::session;
namespace db = platform::db;

namespace {

std::int64_t EGerenciador() { return session().cdempresa(); }
core::Interaction& pessoa() { return session().interaction(); }

// What the person types as a name: without accents, upper case, trimmed.
std::string nomeDigitado(const std::string& texto) {
  return core::trimBlanks(core::upperLatin(app::TXStr::RetiraAcentos(texto, false)));
}

}  // namespace

TControllerGerenciador::TControllerGerenciador(platform::widgets::FormSurface& tela, std::string tbl,
                                               DialogosGerenciador dialogos)
    : tela_(tela), tbl_(std::move(tbl)), dialogos_(std::move(dialogos)) {
  // `tbl_` is joined to the SQL text and to column names throughout the class, so no other name
  // may get past this point.
  if (tbl_ != "plconta" && tbl_ != "cntcusto") throw std::invalid_argument("tree " + tbl_);
}

// Below the first level just the last segment is shown: "1.02.003" with the name CAIXA at level 3
// reads "003 - CAIXA". A code without a dot is shown whole.
std::string TControllerGerenciador::textoNo(int nivel, const std::string& nunivel, const std::string& nome) {
  std::string segmento = nunivel;
  if (nivel > 1) {
    const auto ponto = nunivel.rfind('.');
    if (ponto != std::string::npos) segmento = nunivel.substr(ponto + 1);
  }
  return segmento + " - " + nome;
}

void TControllerGerenciador::Mostrar() {
  fexibe_ = session().tabelas().nmexibe(tbl_);
  const MascaraNivel mascara = MascaraNivel::daEmpresa(tbl_);
  mascara.exigir();
  // The mask has one more level than it has dots: two dots mean three levels. `Novo` stops at this
  // depth.
  segmentos_ = static_cast<int>(std::count(mascara.texto().begin(), mascara.texto().end(), '.')) + 1;
  // The list must be loaded before a node is selected, as `selecionado` needs at least the front
  // node.
  Atualizar();
  Selecionar(0);
}

void TControllerGerenciador::Atualizar() {
  auto progresso = pessoa().startProgress(fexibe_, 2);
  // The whole tree in one query; parents are placed before their children below.
  db::Query q(session().confire());
  // Both tables answer with the same field names; cost centres have no nature, so a constant 0
  // fills that column.
  q.setSql("select cd" + tbl_ + " as codigo, cd" + tbl_ + "pai as pai, nunivel, nm" + tbl_ + " as nome, " +
           (contas() ? "cdnatureza" : "0") + " as natureza from " + tbl_ + " where cdempresa=:e order by nunivel");
  q.setParam("e", EGerenciador());
  q.open();
  std::vector<No> lidos;
  for (q.first(); !q.eof(); q.next())
    lidos.push_back({q.field("codigo").asInt64(), q.field("pai").asInt64(), 0, q.field("nunivel").asString(),
                     q.field("nome").asString(), q.field("natureza").asInteger(), {}});
  // The pointers lead into `lidos`, which must not grow or be reordered from here until the walk
  // below is done.
  std::map<std::int64_t, std::vector<const No*>> filhos;
  std::map<std::int64_t, bool> existe;
  for (const No& n : lidos) existe[n.codigo] = true;
  // A record whose parent is not among those read is placed as a root, so it still shows in the
  // tree.
  for (const No& n : lidos) filhos[n.pai > 0 && existe.count(n.pai) ? n.pai : 0].push_back(&n);
  // Progress moves once for each root, not for each node.
  progresso->setMax(0, static_cast<double>(filhos[0].size()));

  std::vector<No> nos;
  // The front node stands for the whole tree; the actions take code 0 and level 0 to mean this
  // node.
  No topo;
  topo.texto = fexibe_;
  nos.push_back(topo);
  // Depth first, so a sub-tree is an unbroken run of deeper levels after its parent. `adicionar`
  // and `remover` find its end by that rule.
  std::function<void(std::int64_t, int)> descer = [&](std::int64_t pai, int nivel) {
    // For a leaf, `filhos[pai]` adds an empty entry while outer loops are still running over other
    // entries. That works because a `std::map` keeps references to its elements valid on
    // insertion.
    for (const No* f : filhos[pai]) {
      if (nivel == 1) progresso->step(0, f->nunivel);
      No n = *f;
      // The parent actually used is stored, which is 0 for a record moved up to the roots.
      n.pai = pai;
      n.nivel = nivel;
      n.texto = textoNo(nivel, n.nunivel, n.nome);
      nos.push_back(std::move(n));
      descer(f->codigo, nivel + 1);
    }
  };
  descer(0, 1);
  nos_ = std::move(nos);
  ++versao_;
}

// The pointer leads into `nos_` and must not be kept across a change of the list.
const TControllerGerenciador::No* TControllerGerenciador::no(std::int64_t codigo) const {
  for (const No& n : nos_)
    if (n.codigo == codigo) return &n;
  return nullptr;
}

const TControllerGerenciador::No& TControllerGerenciador::selecionado() const {
  const No* n = no(fcodigo_);
  return n ? *n : nos_.front();
}

void TControllerGerenciador::Selecionar(std::int64_t codigo) {
  // A code that is no longer listed selects the front node.
  fcodigo_ = no(codigo) ? codigo : 0;
  acoes(selecionado().nivel);
}

void TControllerGerenciador::acoes(int nivel) {
  // At the deepest level the mask has no segment left for a sub-item, so the action is hidden.
  tela_.setVisible("actnovo", nivel != segmentos_);
  for (const char* a : {"actexcluir", "actrenomear", "acttransferir", "actpropriedades"})
    tela_.setVisible(a, nivel != 0);
  // Colar is offered with Recortar, and works once something was cut.
  tela_.setVisible("actrecortar", nivel > 0);
  tela_.setVisible("actcolar", nivel > 0);
  tela_.setEnabled("actcolar", fvCodigoRecortar_ != 0);
}

// `TransferirCSV` reads an answer of 0 as "no such level code".
std::int64_t TControllerGerenciador::codigoDoNivel(const std::string& nunivel) const {
  return persistence::TGetSQL::getInt(
      "select cd" + tbl_ + " from " + tbl_ + " where cdempresa=:e and nunivel=:n", {{"e", EGerenciador()}, {"n", nunivel}});
}

// The record `codigo` read again and placed below `pai` in level-code order.
void TControllerGerenciador::adicionar(std::int64_t codigo, std::int64_t pai) {
  db::Query q(session().confire());
  q.setSql("select nunivel, nm" + tbl_ + " as nome, " + (contas() ? "cdnatureza" : "0") + " as natureza from " +
           tbl_ + " where cdempresa=:e and cd" + tbl_ + "=:c");
  q.setParam("e", EGerenciador());
  q.setParam("c", codigo);
  q.open();
  if (q.isEmpty()) return;
  const No* p = no(pai);
  // The level follows from the parent's; with an unlisted parent the node is treated as a root.
  No n{codigo, pai, p ? p->nivel + 1 : 1, q.field("nunivel").asString(), q.field("nome").asString(),
       q.field("natureza").asInteger(), {}};
  n.texto = textoNo(n.nivel, n.nunivel, n.nome);
  // Within the parent's sub-tree, before the first node whose level code
  // comes after the new one (level codes sort in tree order).
  auto it = std::find_if(nos_.begin(), nos_.end(), [&](const No& x) { return x.codigo == pai; });
  // An unlisted parent puts the node below the front one, which agrees with level 1 above.
  if (it == nos_.end()) it = nos_.begin();
  const int nivelPai = it->nivel;
  // Adding 1.02 below 1, where 1.01, 1.01.001 and 1.03 are listed, passes the first two and stops
  // at 1.03. The level test ends the search where the parent's sub-tree ends.
  auto pos = it + 1;
  while (pos != nos_.end() && pos->nivel > nivelPai && pos->nunivel < n.nunivel) ++pos;
  nos_.insert(pos, std::move(n));
  ++versao_;
}

void TControllerGerenciador::remover(std::int64_t codigo) {
  auto it = std::find_if(nos_.begin(), nos_.end(), [&](const No& x) { return x.codigo == codigo; });
  // The front node is never removed, as `selecionado` depends on it.
  if (it == nos_.end() || it == nos_.begin()) return;
  // The nodes that follow with a deeper level are the sub-tree and leave together with their
  // parent.
  auto fim = it + 1;
  while (fim != nos_.end() && fim->nivel > it->nivel) ++fim;
  nos_.erase(it, fim);
  ++versao_;
  Selecionar(0);
}

void TControllerGerenciador::Novo() {
  const No& sel = selecionado();
  if (sel.nivel == segmentos_) return;
  // A root is created by the properties dialog, called with code 0; without a dialog, or when it
  // answers no new code, nothing happens.
  if (sel.codigo == 0) {
    if (!dialogos_.propriedades) return;
    const std::int64_t novo = dialogos_.propriedades(tbl_, 0);
    if (novo > 0) adicionar(novo, 0);
    return;
  }
  // Copied out of the node, because `sel` refers into `nos_` and `adicionar` inserts there.
  const std::int64_t pai = sel.codigo;
  std::string nmtabela;
  bool transferir = false;
  // An item with postings does not simply gain a sub-item. For accounts the person may have the
  // postings moved to the new one; for cost centres the action is refused.
  if (contas() ? TModelPlconta::ExisteLancamento(static_cast<std::int32_t>(pai), nmtabela)
               : TModelCntCusto::ExisteLancamento(static_cast<std::int32_t>(pai), nmtabela)) {
    const std::string nome = session().tabelas().nmexibe(nmtabela);
    const std::string texto = "Existens lançamentos para este nível na tabela " + nome + ".\r";
    if (!contas()) throw core::ValidationError(texto + "Favor retirar os lançamentos antes de criar um subnivel.");
    if (!pessoa().confirm(texto + "Criar o novo subitem e transferir os lançamentos para ele?")) return;
    transferir = true;
  }
  const auto digitado = pessoa().askText("Nome do " + fexibe_, "Digite o nome do " + fexibe_, false);
  const std::string nome = digitado ? nomeDigitado(*digitado) : std::string();
  // A cancelled box and a name left blank after cleaning both end here, before anything is
  // written.
  if (nome.empty()) return;
  const std::int32_t pai32 = static_cast<std::int32_t>(pai);
  const std::int32_t novo =
      contas() ? TModelPlconta::Inserir(nome, pai32, transferir) : TControllerCntcusto::Inserir(nome, pai32);
  adicionar(novo, pai);
}

void TControllerGerenciador::Excluir() {
  const No sel = selecionado();
  if (sel.codigo == 0) return;
  const std::int32_t codigo = static_cast<std::int32_t>(sel.codigo);
  std::string relacionadas;
  std::string nunivel, nome;
  if (contas()) {
    TPlConta conta;
    if (!conta.Select(std::int64_t{codigo})) return;
    relacionadas = conta.TabelaRelacionada();
    nunivel = conta.nunivel;
    nome = conta.nmplconta;
  } else {
    TCntcusto centro;
    if (!centro.Select(std::int64_t{codigo})) return;
    relacionadas = centro.TabelaRelacionada();
    nunivel = centro.nunivel;
    nome = centro.nmcntcusto;
  }
  bool limpar = false;
  // The person is asked just when labelled references exist; the answer reaches the accounts model
  // as `limpar`, while the cost-centre model clears its references without being told.
  if (!relacionadas.empty()) {
    if (!pessoa().confirm((contas() ? "O plano de contas " : "O centro de custo ") + nunivel + " - " + nome + "\r" +
                          "está relacionada com as seguintes tabelas:\r" + relacionadas + "\r" +
                          "Excluir assim mesmo?"))
      return;
    limpar = true;
  }
  // The clearing, the removal and the former parent's synthetic flag are one
  // transaction of the model: a removal refused leaves the references too.
  const std::string feito = contas() ? TModelPlconta::Excluir(codigo, limpar) : TModelCntCusto::Excluir(codigo);
  // An empty text from the model means no row was removed, so the node stays in the list and the
  // person gets an error.
  if (feito.empty())
    throw core::ValidationError("Não foi possível excluir o " + fexibe_ + " " + std::to_string(codigo) + " - " + nome);
  // For an account, cutting the node and its sub-tree from the list is enough, without another
  // read.
  if (contas()) {
    remover(sel.codigo);
  } else {
    // The removed cost centre's sub-items became roots.
    Atualizar();
    Selecionar(0);
  }
}

void TControllerGerenciador::Renomear() {
  const No sel = selecionado();
  if (sel.codigo == 0) return;
  // The box starts with the current name.
  const auto digitado = core::askTextFrom(pessoa(), "Renomear", "Digite o novo nome",
                                          persistence::XRegistro::CodeToName(tbl_, sel.codigo));
  if (!digitado) return;
  const std::string nome = nomeDigitado(*digitado);
  // A name that is blank after cleaning leaves the old one in place.
  if (nome.empty()) return;
  persistence::TCmdSQLList::ExecParams(
      "Renomear", "update " + tbl_ + " set nm" + tbl_ + "=:n where cdempresa=:e and cd" + tbl_ + "=:c",
      {{"n", nome}, {"e", EGerenciador()}, {"c", sel.codigo}});
  // The level code does not change, so the node keeps its position and its text is rebuilt on the
  // spot.
  for (No& n : nos_)
    if (n.codigo == sel.codigo) {
      n.nome = nome;
      n.texto = textoNo(n.nivel, n.nunivel, n.nome);
    }
  ++versao_;
}

void TControllerGerenciador::Propriedades() {
  const No sel = selecionado();
  if (sel.codigo == 0 || !dialogos_.propriedades) return;
  // The answer is not looked at: the node is read again whether or not something was saved.
  dialogos_.propriedades(tbl_, sel.codigo);
  // The node shows the name and nature saved.
  db::Query q(session().confire());
  q.setSql("select nm" + tbl_ + " as nome, " + (contas() ? "cdnatureza" : "0") + " as natureza from " + tbl_ +
           " where cdempresa=:e and cd" + tbl_ + "=:c");
  q.setParam("e", EGerenciador());
  q.setParam("c", sel.codigo);
  q.open();
  if (q.isEmpty()) return;
  for (No& n : nos_)
    if (n.codigo == sel.codigo) {
      n.nome = q.field("nome").asString();
      n.natureza = q.field("natureza").asInteger();
      n.texto = textoNo(n.nivel, n.nunivel, n.nome);
    }
  ++versao_;
}

void TControllerGerenciador::Transferir() {
  const No sel = selecionado();
  if (sel.codigo == 0) return;
  bool feito = false;
  if (contas()) {
    std::int32_t origem = static_cast<std::int32_t>(sel.codigo), destino = 0;
    // The dialog fills in `destino` and says by its answer whether to go on.
    if (!dialogos_.transferir || !dialogos_.transferir(origem, destino)) return;
    feito = TModelPlconta::Transferir(origem, destino);
  } else {
    // An empty answer means that no cost centre was chosen; otherwise the level code is turned
    // into the record code below.
    const std::string nunivel = ui::pesquisas().Pesquisar("cntcusto", 0);
    if (nunivel.empty()) return;
    feito = TCntcusto::Transferir(static_cast<std::int32_t>(sel.codigo),
                                  static_cast<std::int32_t>(codigoDoNivel(nunivel)));
  }
  // When the model reports that nothing was transferred, the action ends without a message.
  if (feito) pessoa().inform("Transferência realizada.");
}

void TControllerGerenciador::TransferirCSV() {
  const std::string arquivo = app::TArquivo::AbrirArquivo("Transferir CSV", {});
  // Carriage returns are dropped so that lines ending in "\r\n" split cleanly at "\n".
  const std::string texto = core::replaceAll(app::TArquivo::TextoDoArquivo(arquivo), "\r", "");
  // The whole file must hold "origin;destination" lines before anything is
  // transferred: a line of another layout refuses the file, naming the line.
  struct Par {
    std::string origem, destino;
  };
  std::vector<Par> pares;
  int numero = 0;
  for (const std::string& linha : core::split(texto, '\n')) {
    // Counted before blank lines are skipped, so the number in the message matches the line in the
    // file.
    ++numero;
    if (core::trimBlanks(linha).empty()) continue;
    const auto sep = linha.find(';');
    Par par;
    // Exactly one semicolon is accepted. "1.01;1.02" gives a pair, while "1.01" or "1.01;1.02;x"
    // leaves both fields empty and is refused just below.
    if (sep != std::string::npos && linha.find(';', sep + 1) == std::string::npos) {
      par.origem = core::trimBlanks(linha.substr(0, sep));
      par.destino = core::trimBlanks(linha.substr(sep + 1));
    }
    if (par.origem.empty() || par.destino.empty())
      throw core::ValidationError("Linha " + std::to_string(numero) +
                                  " do arquivo sem a origem e o destino separados por \";\": " + linha);
    pares.push_back(std::move(par));
  }
  // Every line's codes and checks before anything is carried over, then all
  // the transfers in one transaction: a refused line (or a failing statement)
  // leaves every posting where it was, not the lines before it transferred.
  std::vector<persistence::SqlCommand> comandos;
  for (const Par& par : pares) {
    const std::int64_t cdorigem = codigoDoNivel(par.origem);
    if (cdorigem == 0) throw core::ValidationError("Não foi encontrado a origem " + par.origem + ".");
    const std::int64_t cddestino = codigoDoNivel(par.destino);
    if (cddestino == 0) throw core::ValidationError("Não foi encontrado o destino " + par.destino + ".");
    const auto o = static_cast<std::int32_t>(cdorigem), d = static_cast<std::int32_t>(cddestino);
    // The checks see the data as it stands before any transfer of this file; a line that yields no
    // statements adds nothing.
    std::vector<persistence::SqlCommand> linha =
        contas() ? TModelPlconta::ComandosTransferencia(o, d) : TCntcusto::ComandosTransferencia(o, d);
    comandos.insert(comandos.end(), std::make_move_iterator(linha.begin()), std::make_move_iterator(linha.end()));
  }
  if (!comandos.empty()) executarEmTransacao(comandos);
}

// Nothing is written here: the code is just remembered until `Colar`, and another cut replaces it.
void TControllerGerenciador::Recortar() {
  const No& sel = selecionado();
  if (sel.codigo == 0) return;
  fvCodigoRecortar_ = sel.codigo;
  // Run again so that the paste action becomes enabled now that a code is held.
  acoes(sel.nivel);
}

void TControllerGerenciador::Colar() {
  const No sel = selecionado();
  if (fvCodigoRecortar_ == 0 || sel.codigo == 0) return;
  const auto origem = static_cast<std::int32_t>(fvCodigoRecortar_);
  const auto destino = static_cast<std::int32_t>(sel.codigo);
  if (contas())
    TModelPlconta::Recortar(origem, destino);
  else
    TModelCntCusto::Colar(origem, destino);
  // Cleared after the model has returned: if the paste raises, the cut is kept and another
  // destination can be tried.
  fvCodigoRecortar_ = 0;
  // The whole tree is loaded again, since a paste moves a sub-tree and a cost centre comes back
  // under new codes.
  Atualizar();
  Selecionar(0);
}

void TControllerGerenciador::Importar() {
  if (!contas()) return;
  // The question about another company is put only when there is more than one; answering no leads
  // to the import from a file.
  const bool outras = persistence::TGetSQL::getInt("select count(*) from empresa") > 1;
  if (outras && pessoa().confirm("Importar de outra empresa?")) {
    const std::int64_t empresa = ui::pesquisas().Localizar("empresa", false, "");
    // Leaving the search without a choice ends the import and does not fall through to the file.
    if (empresa <= 0) return;
    persistence::ConferirEmpresas(std::vector<std::int64_t>{empresa});
    if (TPlanoContasArquivo::ImportarOutraEmpresa(empresa)) pessoa().inform("Importação concluída.");
  } else {
    if (!TPlanoContasArquivo::Importar()) return;
    pessoa().inform("Importação concluída.");
  }
  // Loaded again at once, because an import can change any part of the tree and the old nodes
  // would be stale.
  Atualizar();
  Selecionar(0);
}

void TControllerGerenciador::Exportar() {
  if (!contas()) return;
  if (TPlanoContasArquivo::Exportar()) pessoa().inform("Exportação concluída.");
}

}  // namespace orvane::accounting
