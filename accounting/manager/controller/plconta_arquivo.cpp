#include "accounting/manager/controller/plconta_arquivo.h"

#include <fstream>
#include <map>

#include "accounting/accounts/orm/plconta.h"
#include "accounting/accounts/orm/referencias.h"
#include "session/classe/arquivo.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/firedacarraydml.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::accounting {

using persistence::session;
namespace db = platform::db;

namespace {

std::int64_t EPlcontaArquivo() { return session().cdempresa(); }

// The company's accounts in level-code order. Whoever calls, the chart of a
// company the user may not work in is not read.
TPlContaList contasDaEmpresa(std::int64_t acdempresa, const char* ordem = "nunivel") {
  if (acdempresa != session().cdempresa()) persistence::ConferirEmpresas(std::vector<std::int64_t>{acdempresa});
  TPlContaList lista;
  lista.LerSql(std::string("select * from plconta where cdempresa=:e order by ") + ordem, {{"e", acdempresa}});
  return lista;
}

// Every column of the account reference table that names an account of the
// session company is cleared, then the company's chart is removed: the
// statements of a whole-chart removal, for the caller's transaction.
std::vector<persistence::SqlCommand> remocaoDoPlano() {
  std::vector<persistence::SqlCommand> comandos;
  const TabelaReferencias tabela("plconta");
  for (const auto& l : tabela.linhas()) {
    const std::string& t = core::checkSqlIdentifier(l.ref.tabela);
    const std::string& c = core::checkSqlIdentifier(l.ref.coluna);
    std::string set = c + "=null";
    if (l.temNivel) set += ", " + core::checkSqlIdentifier(l.ref.colunaNivel()) + "=null";
    const std::string sql = "update " + t + " set " + set + " where cdempresa=:e and " + c + " is not null";
    comandos.push_back({sql, sql, {{"e", EPlcontaArquivo()}}});
  }
  const std::string del = "delete from plconta where cdempresa=:e";
  comandos.push_back({del, del, {{"e", EPlcontaArquivo()}}});
  return comandos;
}

void escrever(const std::string& arquivo, const std::string& texto) {
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << texto;
  out.close();
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo + ".");
}

}  // namespace

std::vector<LinhaPlanoContas> TPlanoContasArquivo::Linhas(std::int64_t acdempresa) {
  const TPlContaList contas = contasDaEmpresa(acdempresa);
  std::map<std::int32_t, std::string> niveis;
  for (const auto& c : contas) niveis[c->cdplconta] = c->nunivel;
  std::vector<LinhaPlanoContas> linhas;
  for (const auto& c : contas) {
    auto pai = c->cdplcontapai > 0 ? niveis.find(c->cdplcontapai) : niveis.end();
    linhas.push_back({c->nunivel, c->nmplconta, pai == niveis.end() ? std::string() : pai->second});
  }
  return linhas;
}

bool TPlanoContasArquivo::Exportar() {
  const std::string arquivo = app::TArquivo::SalvarArquivo({}, {});
  if (arquivo.empty()) return false;
  const std::vector<LinhaPlanoContas> linhas = Linhas(EPlcontaArquivo());
  // The fields are split at ";" and the accounts at line ends: an account
  // holding either would come back as another account, or not at all.
  for (const LinhaPlanoContas& l : linhas)
    if ((l.nunivel + l.nmplconta).find_first_of(";\r\n") != std::string::npos)
      throw core::ValidationError("A conta " + l.nunivel + " - " + l.nmplconta +
                                  " tem \";\" ou quebra de linha no código ou no nome e não pode ser exportada. "
                                  "Corrija a conta e exporte de novo.");
  auto progresso = session().interaction().startProgress("Exportar", 1);
  progresso->setMax(0, static_cast<double>(linhas.size()));
  std::string texto;
  for (const LinhaPlanoContas& l : linhas) {
    progresso->step(0, l.nunivel);
    texto += l.nunivel + ";" + l.nmplconta + ";" + l.nunivelpai + "\r\n";
  }
  escrever(arquivo, texto);
  return true;
}

namespace {

// Whether the level code follows the chart mask (one segment per level, each
// of the mask segment's width and all digits) and stands right below its
// parent's code (a root: one segment). An empty mask checks nothing.
bool segueMascara(const std::string& nunivel, const std::string& pai, const std::string& mascara) {
  if (core::trimBlanks(mascara).empty()) return true;
  const std::vector<std::string> larguras = core::split(mascara, '.');
  const std::vector<std::string> segmentos = core::split(nunivel, '.');
  if (segmentos.size() > larguras.size()) return false;
  for (std::size_t k = 0; k < segmentos.size(); ++k) {
    if (segmentos[k].size() != larguras[k].size()) return false;
    for (char c : segmentos[k])
      if (c < '0' || c > '9') return false;
  }
  if (pai.empty()) return segmentos.size() == 1;
  return nunivel.size() > pai.size() + 1 && nunivel.compare(0, pai.size() + 1, pai + ".") == 0 &&
         segmentos.size() == core::split(pai, '.').size() + 1;
}

}  // namespace

std::vector<LinhaPlanoContas> TPlanoContasArquivo::LerArquivo(const std::string& texto, const std::string& mascara) {
  std::vector<LinhaPlanoContas> linhas;
  std::map<std::string, bool> lidos;
  std::size_t numero = 0;
  for (std::string linha : core::split(core::replaceAll(texto, "\r\n", "\n"), '\n')) {
    ++numero;
    linha = core::replaceAll(std::move(linha), "\r", "");
    if (core::trimBlanks(linha).empty()) continue;
    std::vector<std::string> campos = core::split(linha, ';');
    const std::string onde = "Linha " + std::to_string(numero) + " do arquivo";
    if (campos.size() < 2 || core::trimBlanks(campos[1]).empty())
      throw core::ValidationError(onde + " sem o nome da conta: " + linha);
    // Level code, name and parent: a fourth field is a name holding ";" or a
    // file of another layout, never read as a shorter name.
    if (campos.size() > 3) throw core::ValidationError(onde + " com mais de três campos: " + linha);
    if (core::trimBlanks(campos[0]).empty()) throw core::ValidationError(onde + " sem o código da conta: " + linha);
    // The columns hold 100 characters: a longer text is refused, not cut.
    if (core::utf8Length(campos[0]) > 100 || core::utf8Length(campos[1]) > 100)
      throw core::ValidationError(onde + " com código ou nome da conta de mais de 100 caracteres.");
    LinhaPlanoContas l{campos[0], campos[1], campos.size() > 2 ? campos[2] : std::string()};
    if (lidos.count(l.nunivel)) throw core::ValidationError(onde + " repete a conta " + l.nunivel + ".");
    if (!l.nunivelpai.empty() && !lidos.count(l.nunivelpai))
      throw core::ValidationError("Conta pai " + l.nunivelpai + " não encontrada da conta " + l.nunivel + " - " +
                                  l.nmplconta + ".");
    if (!segueMascara(l.nunivel, l.nunivelpai, mascara))
      throw core::ValidationError(onde + ": a conta " + l.nunivel + " não segue a máscara do plano de contas (" +
                                  mascara + ")" + (l.nunivelpai.empty() ? std::string() : " abaixo da conta " + l.nunivelpai) +
                                  ".");
    lidos[l.nunivel] = true;
    linhas.push_back(std::move(l));
  }
  // An empty file is no chart: taken as one, it would replace the company's
  // chart with nothing.
  if (linhas.empty()) throw core::ValidationError("O arquivo não tem nenhuma conta.");
  return linhas;
}

bool TPlanoContasArquivo::Importar() {
  core::Interaction& pessoa = session().interaction();
  const std::string mascara =
      persistence::TGetSQL::getStr("select dsmaskplconta from empresa where cdempresa=:e", {{"e", EPlcontaArquivo()}});
  pessoa.inform("Para importar um plano de contas exclua o plano de contas atual\re verifique o máscara do plano "
                "contas (" + mascara + ") bate com a importação.");
  const std::string arquivo = app::TArquivo::AbrirArquivo("Importar", {});
  // The whole file is read and checked before the person is asked anything
  // that removes data.
  const std::vector<LinhaPlanoContas> linhas = LerArquivo(app::TArquivo::TextoDoArquivo(arquivo), mascara);
  const bool temContas =
      persistence::TGetSQL::getInt("select count(*) from plconta where cdempresa=:e", {{"e", EPlcontaArquivo()}}) > 0;
  const bool remover = temContas && pessoa.confirm("Excluir o plano de contas atual?");
  // Added to the current chart, a level code may stand only once.
  if (temContas && !remover)
    for (const LinhaPlanoContas& l : linhas)
      if (persistence::TGetSQL::getInt("select count(*) from plconta where cdempresa=:e and nunivel=:n",
                                       {{"e", EPlcontaArquivo()}, {"n", l.nunivel}}) > 0)
        throw core::ValidationError("A conta " + l.nunivel + " do arquivo já existe no plano de contas atual.");

  const core::DateTime agora = session().serverTimestamp();
  auto progresso = pessoa.startProgress("Importar", 1);
  progresso->setMax(0, static_cast<double>(linhas.size()));
  executarEmTransacao(remover ? remocaoDoPlano() : std::vector<persistence::SqlCommand>{}, [&](db::Transaction& tr) {
    TPlContaList novas;
    std::map<std::string, std::int32_t> codigos;
    for (const LinhaPlanoContas& l : linhas) {
      progresso->step(0, l.nunivel);
      TPlConta* c = novas.New();
      c->nunivel = l.nunivel;
      c->nmplconta = l.nmplconta;
      if (!l.nunivelpai.empty()) c->cdplcontapai = codigos.at(l.nunivelpai);
      c->cdplconta = persistence::TGerar::GerarCodigo(tr, "plconta");
      c->boativar = "S";
      c->cdempresa = EPlcontaArquivo();
      c->cdusuarioi = c->cdusuarioa = session().cdusuario();
      c->cdcomputadori = c->cdcomputadora = session().cdcomputador();
      c->tsinclusao = c->tsalteracao = agora;
      codigos[l.nunivel] = c->cdplconta;
    }
    persistence::TModelFiredacArrayDML::Insert(tr, novas);
  });
  return true;
}

bool TPlanoContasArquivo::ImportarOutraEmpresa(std::int64_t acdempresa) {
  // Level-code order puts every parent before its sub-accounts, whatever
  // their codes, so each copy finds its parent's copy in the map.
  const TPlContaList origem = contasDaEmpresa(acdempresa);
  std::map<std::int32_t, std::string> niveis;
  for (const auto& c : origem) niveis[c->cdplconta] = c->nunivel;
  const core::DateTime agora = session().serverTimestamp();
  executarEmTransacao({}, [&](db::Transaction& tr) {
    TPlContaList copias;
    std::map<std::string, std::int32_t> codigos;
    for (const auto& o : origem) {
      TPlConta* c = copias.New();
      c->CopiarObjeto(*o);
      c->cdplcontapai = 0;
      if (o->cdplcontapai > 0) {
        auto nivel = niveis.find(o->cdplcontapai);
        auto copia = nivel == niveis.end() ? codigos.end() : codigos.find(nivel->second);
        // A parent missing from the source company: the copy becomes a root.
        if (copia != codigos.end()) c->cdplcontapai = copia->second;
      }
      c->cdplconta = persistence::TGerar::GerarCodigo(tr, "plconta");
      c->cdempresa = EPlcontaArquivo();
      c->cdusuarioi = c->cdusuarioa = session().cdusuario();
      c->cdcomputadori = c->cdcomputadora = session().cdcomputador();
      c->tsinclusao = c->tsalteracao = agora;
      codigos[c->nunivel] = c->cdplconta;
    }
    persistence::TModelFiredacArrayDML::Insert(tr, copias);
  });
  return true;
}

void TPlanoContasArquivo::ImportarOutroCNPJ(std::int64_t acdempresa) {
  const TPlContaList origem = contasDaEmpresa(acdempresa);
  const TPlContaList atuais = contasDaEmpresa(EPlcontaArquivo());
  std::map<std::string, std::int32_t> nomes;
  for (const auto& c : atuais) nomes.emplace(c->nmplconta, c->cdplconta);
  // A source account left out stands for the company's account of its name:
  // its sub-accounts hang below that one, not below whatever account of the
  // company happens to have the source code.
  std::map<std::int32_t, std::int32_t> trocados;
  for (const auto& o : origem)
    if (auto n = nomes.find(o->nmplconta); n != nomes.end()) trocados[o->cdplconta] = n->second;
  auto progresso = session().interaction().startProgress("Importar", 1);
  progresso->setMax(0, static_cast<double>(origem.Count()));
  TPlContaList copias;
  std::int32_t maior = 0;
  for (const auto& o : origem) {
    progresso->step(0, o->nunivel);
    if (nomes.count(o->nmplconta)) continue;
    TPlConta* c = copias.New();
    c->CopiarObjeto(*o);
    c->cdempresa = EPlcontaArquivo();
    if (auto t = trocados.find(c->cdplcontapai); t != trocados.end()) c->cdplcontapai = t->second;
    maior = std::max(maior, c->cdplconta);
  }
  if (copias.empty()) return;
  persistence::TModelFiredacArrayDML::Insert(copias);
  // The company's generator must not hand out a code just copied.
  persistence::TGerar::AlterarSequencia("plconta", maior, session().nucnpjEmpresa());
}

}  // namespace orvane::accounting
