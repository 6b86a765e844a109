#include "import/legacy/banco/classe/importacao_banco.h"

#include <stdexcept>
#include <vector>

#include "session/classe/principal.h"
#include "session/orm/usuario.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace {

constexpr const char* kPendente = "IMPORTACAOBANCO";

// A catalogue name as a quoted identifier (exactly as the catalogue writes it).
std::string q(const std::string& nome) { return "\"" + core::replaceAll(nome, "\"", "\"\"") + "\""; }

std::string colunasSql(const banco::TCampoList& campos) {
  std::string out;
  for (int i = 0; i < campos.Count(); ++i) out += (i ? "," : "") + q(campos.Items(i).nmcampo);
  return out;
}

bool textoVazio(const core::Value& v) {
  if (core::isNull(v)) return true;
  if (auto* s = std::get_if<std::string>(&v)) return core::trimBlanks(*s).empty();
  return false;
}

std::int64_t inteiro(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) return *l;
  if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  if (auto* c = std::get_if<core::Currency>(&v)) return static_cast<std::int64_t>(c->toDouble());
  if (auto* s = std::get_if<std::string>(&v)) {
    const std::string t = core::trimBlanks(*s);
    return t.empty() ? 0 : core::parseInt64(t);
  }
  return 0;
}

// Runs DDL statements in one transaction of the session's connection.
void executarDdl(const std::vector<std::string>& comandos) {
  if (comandos.empty()) return;
  db::Transaction tr(session().confire());
  for (const std::string& c : comandos) tr.execute(c);
  tr.commit();
}

bool restricaoExiste(db::Transaction& tr, const std::string& nome) {
  return inteiro(tr.scalar("select count(*) from rdb$relation_constraints where rdb$constraint_name=:n",
                           {{"n", nome}})) > 0;
}

// One source row's columns, with their destination positions.
struct Coluna {
  std::string nome;
  int origem = -1;  // -1: not in the source (a value the copy sets)
};

}  // namespace

TImportacaoBanco::TImportacaoBanco() : TImportacaoLegado("Importação de Banco de Dados", 3) {}

bool TImportacaoBanco::Administrador() {
  const core::Value v =
      session().confire().scalar("select usulogin from usuario where cdusuario=:u", {{"u", session().cdusuario()}});
  app::TUsuario u;
  u.usulogin = std::holds_alternative<std::string>(v) ? core::trimBlanks(std::get<std::string>(v)) : std::string();
  return app::EhAdministrador(u);
}

void TImportacaoBanco::ConferirExclusivo() {
  const std::int64_t outras = inteiro(session().confire().scalar(
      "select count(*) from mon$attachments where mon$attachment_id <> current_connection and "
      "coalesce(mon$system_flag, 0) = 0"));
  if (outras > 0)
    throw std::runtime_error("Há outras conexões com este banco de dados (" + std::to_string(outras) +
                             "). Feche-as antes de copiar outro banco para ele.");
}

bool TImportacaoBanco::Conectar() {
  Avancar(0, "Conectar");
  return ConectarServidor();
}

void TImportacaoBanco::DefinirCodigoEmpresa() {
  Avancar(0, "Definir código empresa");
  db::Transaction tr(origem(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nucnpj, nuversao from empresa");
  st.execute();
  std::string cnpj, versaoOrigem;
  if (st.fetch()) {
    cnpj = st.asString(0);
    versaoOrigem = st.isNull(1) ? std::string() : st.asString(1);
  }
  // The source company's CNPJ digits are the code its rows take here: a source
  // without them would write every row under a company that does not exist.
  const std::string digitos = app::TXStr::removechar(cnpj);
  if (digitos.empty())
    throw core::ValidationError("O CNPJ da empresa do banco de origem (" + core::trimBlanks(cnpj) +
                                ") não é válido: a cópia não foi feita.");
  fcdempresaorigem = core::parseInt64(digitos);
  const core::Value v =
      session().confire().scalar("select nuversao from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
  const std::string versaoDestino = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
  if (versaoOrigem != versaoDestino)
    throw std::runtime_error("A versão do banco de origem (" + versaoOrigem + ") está diferente do banco de destino (" +
                             versaoDestino + ")");
}

void TImportacaoBanco::LerEstrutura() {
  Avancar(0, "Lendo estrutura das tabelas");
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  std::vector<std::string> nomes;
  {
    db::Statement st(tr,
                     "select rdb$relation_name from rdb$relations where rdb$view_source is null and "
                     "coalesce(rdb$system_flag, 0) = 0 and coalesce(rdb$relation_type, 0) = 0 "
                     "order by rdb$relation_name");
    st.execute();
    while (st.fetch()) nomes.push_back(core::trimBlanks(st.asString(0)));
  }
  Iniciar(static_cast<int>(nomes.size()), "", 1);
  for (const std::string& n : nomes) {
    Avancar(1, "Lendo estrutura tabela " + n);
    if (n == kPendente) continue;  // the record of this very copy keeps its key
    ftabela.New(tr, n);
  }
}

void TImportacaoBanco::Anotar() {
  db::Transaction tr(session().confire());
  tr.execute(std::string("delete from ") + kPendente);
  db::Statement ins(tr, std::string("insert into ") + kPendente +
                            " (nuordem, tpcomando, nmobjeto, nmtabela, dscomando) values (:o, :t, :n, :tb, :c)");
  int ordem = 0;
  auto anotar = [&](const char* tipo, const std::string& nome, const std::string& tabela, const std::string& sql) {
    ins.setAll({{"o", ++ordem}, {"t", std::string(tipo)}, {"n", nome}, {"tb", tabela}, {"c", sql}});
    ins.execute();
  };
  for (const auto& t : ftabela.items)
    if (!t->nmpk.empty())
      anotar("P", t->nmpk, t->nmtabela,
             "alter table " + q(t->nmtabela) + " add constraint " + q(t->nmpk) + " primary key (" + colunasSql(t->pkfields) + ")");
  for (const auto& t : ftabela.items)
    for (int i = 0; i < t->fk.Count(); ++i) {
      const banco::TFK& fk = t->fk.Items(i);
      anotar("F", fk.nmfk, t->nmtabela,
             "alter table " + q(t->nmtabela) + " add constraint " + q(fk.nmfk) + " foreign key (" + colunasSql(fk.campo) +
                 ") references " + q(fk.nmtabela) + " (" + colunasSql(fk.camposref) + ")" + fk.regra);
    }
  for (const auto& t : ftabela.items)
    for (int i = 0; i < t->trigger.Count(); ++i)
      if (t->trigger.Items(i).boimportado)
        anotar("T", t->trigger.Items(i).nmcampo, t->nmtabela,
               "alter trigger " + q(core::upperAscii(t->trigger.Items(i).nmcampo)) + " active");
  tr.commit();
}

void TImportacaoBanco::DesativarTriggers() {
  Avancar(0, "Desativar Triggers");
  Iniciar(ftabela.Count(), "", 1);
  std::vector<std::string> cmds;
  for (const auto& t : ftabela.items) {
    Avancar(1, "Desativando triggers tabela " + t->nmtabela);
    for (int i = 0; i < t->trigger.Count(); ++i) {
      banco::TCampo& tg = t->trigger.Items(i);
      if (tg.boimportado) cmds.push_back("alter trigger " + q(core::upperAscii(tg.nmcampo)) + " inactive");
      tg.boimportado = !tg.boimportado;
    }
  }
  executarDdl(cmds);
}

void TImportacaoBanco::ExcluirFK() {
  Avancar(0, "Excluir FK");
  Iniciar(ftabela.Count(), "", 1);
  std::vector<std::string> cmds;
  for (const auto& t : ftabela.items) {
    Avancar(1, "Excluir FK tabela " + t->nmtabela);
    for (int i = 0; i < t->fk.Count(); ++i)
      cmds.push_back("alter table " + q(t->nmtabela) + " drop constraint " + q(t->fk.Items(i).nmfk));
  }
  executarDdl(cmds);
}

void TImportacaoBanco::ExcluirPK() {
  Avancar(0, "Excluir PK");
  Iniciar(ftabela.Count(), "", 1);
  std::vector<std::string> cmds;
  for (const auto& t : ftabela.items) {
    Avancar(1, "Excluir PK tabela " + t->nmtabela);
    if (!t->nmpk.empty()) cmds.push_back("alter table " + q(t->nmtabela) + " drop constraint " + q(t->nmpk));
  }
  executarDdl(cmds);
}

void TImportacaoBanco::ProcessarTabelas() {
  Avancar(0, "Processar Tabelas");
  Iniciar(ftabela.Count(), "", 1);
  for (const auto& t : ftabela.items) {
    Avancar(1, "Inserindo registros " + t->nmtabela);
    if (core::upperAscii(t->nmtabela) != "USUARIO" && t->campos.Indice("cdempresa") != -1) Importar(*t);
  }
}

void TImportacaoBanco::Importar(banco::TTabela& tabela) {
  const std::string nome = tabela.nmtabela;
  db::Transaction leitura(origem(), db::Transaction::Mode::ReadOnly);
  db::Statement src(leitura, "select * from " + q(core::upperAscii(nome)));
  src.execute();
  std::vector<Coluna> colunas;
  for (std::size_t i = 0; i < src.columns().size(); ++i) {
    const std::string c = core::trimBlanks(src.columns()[i].name);
    if (tabela.campos.Indice(c) == -1)
      throw std::runtime_error("Campo '" + c + "' não encontrado na tabela " + nome + " do banco de destino.");
    if (tabela.calculados.Indice(c) != -1) continue;
    colunas.push_back({c, static_cast<int>(i)});
  }
  const bool plconta = core::lowerAscii(nome) == "plconta";
  if (plconta && tabela.campos.Indice("cdnatureza") != -1) {
    bool tem = false;
    for (const Coluna& c : colunas) tem = tem || core::equalsIgnoreCase(c.nome, "cdnatureza");
    if (!tem) colunas.push_back({"CDNATUREZA", -1});
  }
  std::string campos, valores;
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    campos += (i ? "," : "") + q(colunas[i].nome);
    valores += (i ? ",:p" : ":p") + std::to_string(i);
  }
  db::Statement ins(destino(), "insert into " + q(nome) + " (" + campos + ") values (" + valores + ")");
  const std::int64_t total = inteiro(leitura.scalar("select count(*) from " + q(core::upperAscii(nome))));
  Iniciar(static_cast<int>(total), "", 2);
  std::int64_t n = 0;
  while (src.fetch()) {
    Avancar(2, "");
    ++n;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
      const Coluna& c = colunas[i];
      core::Value v = c.origem >= 0 ? src.value(c.origem) : core::Value{core::Null{}};
      const std::string up = core::upperAscii(c.nome);
      if (up == "CDEMPRESA") v = fcdempresaorigem;
      if (up.rfind("BO", 0) == 0 && textoVazio(v)) v = std::string("N");
      if (plconta && up == "CDNATUREZA" && inteiro(v) == 0) v = std::int32_t{1};
      ins.set(i, v);
    }
    ins.execute();
  }
  Passo(" Aplicando alterações", 2);
  copiados_[nome] += n;
}

void TImportacaoBanco::ImportarTabela(const std::string& anmtabela) {
  const std::string nome = core::upperAscii(anmtabela);
  const std::string chave = "CD" + nome;
  const bool produto = nome == "PRODUTO";
  const bool usuario = nome == "USUARIO";
  db::Transaction leitura(origem(), db::Transaction::Mode::ReadOnly);
  db::Statement src(leitura, "select * from " + q(nome));
  src.execute();
  std::vector<std::string> colunas;
  int posChave = -1, posLogin = -1;
  for (std::size_t i = 0; i < src.columns().size(); ++i) {
    colunas.push_back(core::upperAscii(core::trimBlanks(src.columns()[i].name)));
    if (colunas.back() == chave) posChave = static_cast<int>(i);
    if (colunas.back() == "USULOGIN") posLogin = static_cast<int>(i);
  }
  if (posChave < 0) throw std::runtime_error("Campo '" + chave + "' não encontrado na tabela " + nome + ".");
  std::string campos, valores;
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    campos += (i ? "," : "") + q(colunas[i]);
    valores += (i ? ",:p" : ":p") + std::to_string(i);
  }
  db::Statement ins(destino(), "insert into " + q(nome) + " (" + campos + ") values (" + valores + ")");
  // The third bar moves once per source row, the rows skipped included.
  Iniciar(static_cast<int>(inteiro(leitura.scalar("select count(*) from " + q(nome)))), "", 2);
  std::int64_t n = 0;
  while (src.fetch()) {
    Avancar(2, "");
    std::int64_t codigo = inteiro(src.value(posChave));
    if (produto) codigo += 10000;
    if (inteiro(destino().scalar("select count(*) from " + q(nome) + " where " + q(chave) + "=:k", {{"k", codigo}})) > 0)
      continue;
    std::string login;
    if (usuario && posLogin >= 0) {
      login = src.asString(posLogin);
      if (inteiro(destino().scalar("select count(*) from usuario where usulogin=:l", {{"l", login}})) > 0)
        login += std::to_string(fcdempresaorigem);
    }
    for (std::size_t i = 0; i < colunas.size(); ++i) {
      core::Value v = src.value(static_cast<int>(i));
      const std::string& c = colunas[i];
      if (c.rfind("BO", 0) == 0 && textoVazio(v)) v = std::string("N");
      if (static_cast<int>(i) == posChave && produto) v = static_cast<std::int32_t>(codigo);
      if (usuario) {
        if (c == "USULOGIN") v = login;
        // A user copied from elsewhere enters only after the administrator sets a password here.
        if (c == "USUSTATUS") v = std::string("D");
        if (c == "USUSENHA") v = core::Null{};
      }
      ins.set(i, v);
    }
    ins.execute();
    ++n;
  }
  Passo(" Aplicando alterações", 2);
  copiados_[nome] += n;
}

void TImportacaoBanco::ConferirChaves() {
  for (const auto& t : ftabela.items) {
    auto copiado = copiados_.find(t->nmtabela);
    if (copiado == copiados_.end() || copiado->second == 0) continue;
    if (!t->nmpk.empty()) {
      const std::string cols = colunasSql(t->pkfields);
      if (inteiro(destino().scalar("select count(*) from (select " + cols + " from " + q(t->nmtabela) + " group by " +
                                   cols + " having count(*) > 1)")) > 0)
        throw std::runtime_error("A cópia repetiria registros da tabela " + t->nmtabela +
                                 " (chave " + t->pkfields.Lista() + "): nada foi gravado.");
    }
    for (int i = 0; i < t->fk.Count(); ++i) {
      const banco::TFK& fk = t->fk.Items(i);
      if (fk.camposref.Count() != fk.campo.Count() || fk.campo.Count() == 0) continue;
      std::string naoNulos, liga;
      for (int k = 0; k < fk.campo.Count(); ++k) {
        naoNulos += (k ? " and " : "") + std::string("c.") + q(fk.campo.Items(k).nmcampo) + " is not null";
        liga += (k ? " and " : "") + std::string("p.") + q(fk.camposref.Items(k).nmcampo) + "=c." +
                q(fk.campo.Items(k).nmcampo);
      }
      if (inteiro(destino().scalar("select count(*) from " + q(t->nmtabela) + " c where " + naoNulos +
                                   " and not exists (select 1 from " + q(fk.nmtabela) + " p where " + liga + ")")) > 0)
        throw std::runtime_error("A cópia deixaria registros da tabela " + t->nmtabela + " sem o registro de " +
                                 fk.nmtabela + " a que se referem (" + fk.nmfk + "): nada foi gravado.");
    }
  }
}

void TImportacaoBanco::Restaurar(char tipo) {
  std::vector<std::string> cmds;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, std::string("select nmobjeto, dscomando from ") + kPendente +
                             " where tpcomando=:t order by nuordem");
    st.set("t", std::string(1, tipo));
    st.execute();
    while (st.fetch()) {
      const std::string objeto = core::trimBlanks(st.asString(0));
      if (tipo != 'T') {
        db::Transaction olhar(session().confire(), db::Transaction::Mode::ReadOnly);
        if (restricaoExiste(olhar, objeto)) continue;
      }
      cmds.push_back(st.asString(1));
    }
  }
  executarDdl(cmds);
  db::Transaction tr(session().confire());
  tr.execute(std::string("delete from ") + kPendente + " where tpcomando=:t", {{"t", std::string(1, tipo)}});
  tr.commit();
}

// The second bar names each table of the catalogue as its commands come back.
void TImportacaoBanco::AvancarTabelas(const std::string& texto) {
  Iniciar(ftabela.Count(), "", 1);
  for (const auto& t : ftabela.items) Avancar(1, texto + t->nmtabela);
}

void TImportacaoBanco::IncluirPK() {
  Avancar(0, "Incluir PK");
  AvancarTabelas("Incluir PK tabela ");
  Restaurar('P');
}

void TImportacaoBanco::IncluirFK() {
  Avancar(0, "Incluir FK");
  AvancarTabelas("Incluir FK tabela ");
  Restaurar('F');
}

void TImportacaoBanco::AtivarTriggers() {
  Avancar(0, "Ativar Triggers");
  AvancarTabelas("Ativar triggers tabela ");
  Restaurar('T');
  for (const auto& t : ftabela.items)
    for (int i = 0; i < t->trigger.Count(); ++i) t->trigger.Items(i).boimportado = !t->trigger.Items(i).boimportado;
}

bool TImportacaoBanco::RestaurarPendente() {
  if (inteiro(session().confire().scalar(std::string("select count(*) from ") + kPendente)) == 0) return false;
  Restaurar('P');
  Restaurar('F');
  Restaurar('T');
  return true;
}

void TImportacaoBanco::Executar() {
  core::Interaction& pessoa = session().interaction();
  if (!Administrador()) {
    pessoa.warn("Somente o administrador pode copiar outro banco de dados para este.");
    return;
  }
  TImportacaoBanco imp;
  imp.Iniciar(10, "", 0);
  if (!imp.Conectar()) return;
  imp.DefinirCodigoEmpresa();
  ConferirExclusivo();
  RestaurarPendente();
  imp.LerEstrutura();
  imp.Anotar();
  try {
    imp.DesativarTriggers();
    imp.ExcluirFK();
    imp.ExcluirPK();
    imp.ProcessarTabelas();
    for (const char* t : {"computador", "usuario", "grupos", "tabela"}) imp.ImportarTabela(t);
    imp.ConferirChaves();
    imp.Concluir();
  } catch (...) {
    imp.Desfazer();
    try {
      RestaurarPendente();
    } catch (...) {
      // The next run puts back what is still written down.
    }
    throw;
  }
  imp.IncluirPK();
  imp.IncluirFK();
  imp.AtivarTriggers();
  pessoa.inform("Exportação concluída!");
}

void TImportacaoBanco::ExecutarTabela(const std::string& anmtabela) {
  core::Interaction& pessoa = session().interaction();
  if (!Administrador()) {
    pessoa.warn("Somente o administrador pode copiar outro banco de dados para este.");
    return;
  }
  TImportacaoBanco imp;
  imp.Iniciar(10, "", 0);
  if (!imp.Conectar()) return;
  imp.DefinirCodigoEmpresa();
  ConferirExclusivo();
  RestaurarPendente();
  imp.ImportarTabela("usuario");
  imp.ImportarTabela("computador");
  if (anmtabela == "produto") imp.ImportarTabela("unidade");
  imp.ImportarTabela(anmtabela);
  imp.Concluir();
  pessoa.inform("Exportação concluída!");
}

}  // namespace orvane::import
