#include "persistence/rotina/erro_banco.h"

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>
#include <vector>

#include "core/text.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/fielddef.h"
#include "platform/os/system.h"

namespace orvane::persistence {

namespace db = platform::db;

namespace {

// The text between the double quotes that follow `marca` in the message.
std::string entreAspas(const std::string& mensagem, const std::string& marca) {
  std::size_t p = mensagem.find(marca);
  if (p == std::string::npos) return {};
  p += marca.size();
  const std::size_t fim = mensagem.find('"', p);
  return fim == std::string::npos ? std::string() : mensagem.substr(p, fim - p);
}

// The table an index or a constraint belongs to, read from the catalogue of
// the database; empty when it cannot be read.
std::string tabelaDoIndice(const std::string& indice) {
  if (indice.empty() || !hasSession()) return {};
  try {
    const core::Value v = session().confire().scalar(
        "select rdb$relation_name from rdb$indices where rdb$index_name=:i", {{"i", core::upperAscii(indice)}});
    return core::isNull(v) ? std::string() : core::trimRight(core::displayText(v));
  } catch (...) {
    return {};
  }
}

// The display name of a table (the catalogue's), else its name in lower case.
std::string exibeDaTabela(const std::string& tabela) {
  const std::string t = core::lowerAscii(core::trimBlanks(tabela));
  if (t.empty()) return {};
  if (hasSession()) {
    const std::string e = session().tabelas().nmexibe(t);
    if (!e.empty()) return e;
  }
  return t;
}

// The columns of the key value Firebird names ("Problematic key value is
// ("CDEMPRESA" = 1, "NUNIVEL" = '')"), the company's left out, by caption.
std::vector<std::string> colunasDaChave(const std::string& mensagem) {
  std::vector<std::string> out;
  std::size_t p = mensagem.find("key value is (");
  if (p == std::string::npos) return out;
  for (p = mensagem.find('"', p); p != std::string::npos; p = mensagem.find('"', p)) {
    const std::size_t fim = mensagem.find('"', p + 1);
    if (fim == std::string::npos) break;
    const std::string coluna = core::lowerAscii(mensagem.substr(p + 1, fim - p - 1));
    p = mensagem.find(", \"", fim);
    if (coluna == "cdempresa") continue;
    out.push_back(db::columnCaption(db::FieldDef::of(coluna, db::FieldType::Text)));
    if (p == std::string::npos) break;
    p += 2;
  }
  return out;
}

std::string lista(const std::vector<std::string>& itens) {
  std::string out;
  for (std::size_t i = 0; i < itens.size(); ++i) {
    if (i > 0) out += i + 1 == itens.size() ? " e " : ", ";
    out += itens[i];
  }
  return out;
}

std::string repetido(const std::string& mensagem) {
  std::string tabela = entreAspas(mensagem, "on table \"");
  if (tabela.empty()) tabela = tabelaDoIndice(entreAspas(mensagem, "unique index \""));
  const std::string exibe = exibeDaTabela(tabela);
  const std::vector<std::string> colunas = colunasDaChave(mensagem);
  std::string texto = "Já existe " + (exibe.empty() ? std::string("um registro") : "um registro de " + exibe);
  texto += colunas.empty() ? " com os mesmos dados." : " com o mesmo valor em " + lista(colunas) + ".";
  return texto + "\rAltere o valor repetido e salve de novo.";
}

std::string referencia(const std::string& mensagem) {
  const std::string exibe = exibeDaTabela(entreAspas(mensagem, "on table \""));
  if (mensagem.find("references are present") != std::string::npos)
    return "Não é possível excluir o registro porque está vinculado a tabela \r'" + exibe + "'";
  return "Um código informado em " + (exibe.empty() ? std::string("um campo") : exibe) +
         " não existe no cadastro a que se refere.\rEscolha um código que exista e salve de novo.";
}

// The text of an exception the database's own rules raise (a trigger's
// refusal, written for the person): the lines after the exception's number
// and name, without the place it was raised at ("At trigger ...").
std::string textoDaExcecao(const std::string& mensagem) {
  std::vector<std::string> linhas = core::split(mensagem, '\n');
  std::string out;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    std::string l = core::trimBlanks(linhas[i]);
    if (!l.empty() && l[0] == '-') l = core::trimBlanks(l.substr(1));
    if (i == 0 && l.find("exception") != std::string::npos) continue;
    if (i == 1 && !l.empty() && l.find(' ') == std::string::npos) continue;  // its name
    if (l.rfind("At ", 0) == 0) break;
    if (l.empty()) continue;
    if (!out.empty()) out += "\r";
    out += l;
  }
  return out;
}

// The database's code of an exception raised by its own rules.
constexpr long kExcecaoDoBanco = 335544517L;
// isc_convert_error: a text given where the column holds a number or a date.
constexpr long kConversao = 335544334L;

}  // namespace

namespace {
// A text too long for its statement's parameter is told by the connection with
// the parameter's name, which is the column's: the person reads the column's
// caption, or no name at all.
std::string comLegenda(db::DbErrorKind tipo, const std::string& mensagem) {
  static const std::string inicio = "O valor do campo ";
  if (tipo != db::DbErrorKind::Truncation || mensagem.rfind(inicio, 0) != 0) return mensagem;
  const std::size_t fim = mensagem.find(" é longo demais", inicio.size());
  if (fim == std::string::npos) return mensagem;
  const std::string nome = mensagem.substr(inicio.size(), fim - inicio.size());
  if (nome.empty() || nome.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
    return mensagem;  // a caption already
  if (const std::string legenda = legendaDoCampo(nome); !legenda.empty())
    return inicio + legenda + mensagem.substr(fim);
  return "Um valor" + mensagem.substr(fim);
}
}  // namespace

std::string MensagemErroBanco(const db::DbError& erro) {
  const std::string mensagem = erro.what();
  // The data layer's own refusals are written for the person already, and so
  // is the text of a connection it found closed (the action wrapper asks what
  // to do about a lost connection before this text is shown).
  if (erro.code() == 0) return comLegenda(erro.kind(), mensagem);
  if (erro.kind() == db::DbErrorKind::ConnectionLost)
    return "A conexão com o banco de dados foi perdida e a operação não foi concluída.\rVerifique a rede e o "
           "servidor de banco de dados e faça a operação de novo.";
  if (erro.code() == kExcecaoDoBanco)
    if (const std::string t = textoDaExcecao(mensagem); !t.empty()) return t;
  if (erro.code() == kConversao) {
    const std::string valor = entreAspas(mensagem, "from string \"");
    return "Um valor informado" + (valor.empty() ? std::string() : " (\"" + valor + "\")") +
           " não tem a forma que o campo pede (um número ou uma data) e a operação não foi feita.\rCorrija o valor e "
           "tente de novo.";
  }
  switch (erro.kind()) {
    case db::DbErrorKind::UniqueViolation:
      return repetido(mensagem);
    case db::DbErrorKind::ForeignKey:
      return referencia(mensagem);
    case db::DbErrorKind::Truncation:
      return "Um valor digitado é maior do que o campo aceita.\rEncurte o texto (ou o número) e salve de novo.";
    case db::DbErrorKind::LockConflict:
      return "O registro está sendo alterado em outra estação ou janela.\rAguarde a outra alteração terminar e "
             "tente de novo.";
    case db::DbErrorKind::ConnectionLost:
    case db::DbErrorKind::Other:
      break;
  }
  return "O banco de dados recusou a operação e nada foi gravado.\rDetalhe do banco de dados: " + mensagem;
}

bool RecusaDaRegraDoBanco(const db::DbError& erro) {
  if (erro.code() != kExcecaoDoBanco) return false;
  // The schema's own exceptions are named orvane_*: the line after the
  // exception's number.
  const std::vector<std::string> linhas = core::split(erro.what(), '\n');
  if (linhas.size() < 2) return false;
  std::string nome = core::trimBlanks(linhas[1]);
  if (!nome.empty() && nome[0] == '-') nome = core::trimBlanks(nome.substr(1));
  return core::upperAscii(nome).rfind("ORVANE_", 0) == 0 && !textoDaExcecao(erro.what()).empty();
}

namespace {

// The routines of the library that read numbers name only themselves.
bool numeroDaBiblioteca(const std::string& t) {
  static const char* const kRotinas[] = {"stoi", "stol", "stoll", "stoul", "stoull", "stof", "stod", "stold"};
  for (const char* r : kRotinas)
    if (t == r) return true;
  return false;
}

// Whether the text is the C++ library's own (a number that std::stoi or
// std::stod could not read, a position out of a text or a list, memory that
// ran out, a JSON value of another type), which names the library's routine
// and not what failed. The system's own exceptions are runtime or logic errors.
bool textoDaBiblioteca(const std::exception& erro) {
  if (dynamic_cast<const std::bad_alloc*>(&erro) || dynamic_cast<const std::bad_cast*>(&erro) ||
      dynamic_cast<const std::bad_function_call*>(&erro) || dynamic_cast<const std::bad_optional_access*>(&erro) ||
      dynamic_cast<const std::bad_variant_access*>(&erro) || dynamic_cast<const std::bad_weak_ptr*>(&erro))
    return true;
  if (!dynamic_cast<const std::logic_error*>(&erro) && !dynamic_cast<const std::runtime_error*>(&erro)) return true;
  const std::string t = erro.what();
  if (numeroDaBiblioteca(t)) return true;
  static const char* const kPrefixos[] = {"basic_string", "vector::", "deque::", "map::at", "unordered_map::at",
                                          "array::at", "bitset", "std::", "__gnu_cxx::", "filesystem error:"};
  for (const char* p : kPrefixos)
    if (t.rfind(p, 0) == 0) return true;
  return false;
}

}  // namespace

std::string MensagemErro(const std::exception& erro) {
  if (const auto* d = dynamic_cast<const db::DbError*>(&erro)) return MensagemErroBanco(*d);
  if (!textoDaBiblioteca(erro)) return erro.what();
  // The library's text stays for the error log (the handler writes it there).
  if (numeroDaBiblioteca(erro.what()))
    return "Um valor que devia ser um número não pôde ser lido (está vazio, tem letras ou é grande demais) e a "
           "operação não foi concluída.\rConfira os valores informados; o detalhe técnico ficou anotado no registro de "
           "erros do sistema.";
  if (dynamic_cast<const std::bad_alloc*>(&erro))
    return "Faltou memória no computador e a operação não foi concluída.\rFeche outras janelas ou programas e "
           "tente de novo.";
  return "Ocorreu um erro interno no programa e a operação não foi concluída.\rAvise o suporte; o detalhe "
         "técnico ficou anotado no registro de erros do sistema.";
}

namespace {

bool contem(const std::string& texto, const char* trecho) { return texto.find(trecho) != std::string::npos; }

// The file an I/O error of the engine names ('... for file "<path>"'), else
// the folder the last line of an operating-system failure names.
std::string arquivoDaFalha(const std::string& tecnico) {
  if (std::string a = entreAspas(tecnico, "for file \""); !a.empty()) return a;
  std::vector<std::string> linhas = core::split(tecnico, '\n');
  while (!linhas.empty()) {
    std::string l = core::trimBlanks(linhas.back());
    linhas.pop_back();
    if (!l.empty() && l[0] == '-') l = core::trimBlanks(l.substr(1));
    if (!l.empty() && l[0] == '/') return l;
    if (!l.empty()) break;
  }
  return {};
}

std::string doUsuario() {
  const std::string u = platform::os::userName();
  return u.empty() ? std::string("deste programa") : "\"" + u + "\"";
}

}  // namespace

FalhaAbertura MensagemFalhaAbertura(const std::string& banco, const std::string& tecnico) {
  const std::string arquivo = arquivoDaFalha(tecnico);
  const std::string pedir = "\rPeça ao administrador do computador que dê ao usuário " + doUsuario() +
                            " permissão de leitura e gravação ";
  if (contem(tecnico, "Permission denied") || contem(tecnico, "Operation not permitted")) {
    if (contem(tecnico, "operating system directive") || (!arquivo.empty() && arquivo.back() == '/'))
      return {"O motor do banco de dados não pôde usar a pasta " + (arquivo.empty() ? std::string("temporária") : arquivo) +
                  ": o sistema negou o acesso ao usuário " + doUsuario() + "." + pedir +
                  "nessa pasta (ou que a apague, se nenhum programa a usa) e inicie o programa de novo.",
              true};
    return {"O sistema negou ao usuário " + doUsuario() + " o acesso ao banco de dados " +
                (arquivo.empty() ? banco : arquivo) + "." + pedir +
                "no arquivo e na sua pasta, ou escolha nas configurações de conexão um banco de dados numa pasta "
                "sua; depois inicie o programa de novo.",
            true};
  }
  if (contem(tecnico, "already opened with engine instance") || contem(tecnico, "\"lock\" operation") ||
      contem(tecnico, "Resource temporarily unavailable"))
    return {"O banco de dados " + banco +
                " já está aberto em outro programa (o de outro usuário deste computador ou o servidor de banco de "
                "dados).\rFeche o outro programa e inicie este de novo; para usar o banco de dados em vários "
                "programas ao mesmo tempo, configure a conexão pelo servidor (protocolo TCP/IP).",
            true};
  if (contem(tecnico, "No space left on device") || contem(tecnico, "Disk quota exceeded"))
    return {"Não há espaço livre no disco do banco de dados " + banco +
                ".\rLibere espaço no disco e inicie o programa de novo.",
            true};
  if (contem(tecnico, "is not a valid database") || contem(tecnico, "File size is less than expected") ||
      contem(tecnico, "unsupported on-disk structure") || contem(tecnico, "database file appears corrupt"))
    return {"O arquivo " + banco +
                " não é um banco de dados que este programa possa abrir (ou está danificado).\rRestaure a última "
                "cópia de segurança do banco de dados, ou escolha outro nas configurações de conexão.",
            true};
  if (contem(tecnico, "Error loading plugin") || contem(tecnico, "Engine12") ||
      contem(tecnico, "Failed to locate host database"))
    return {"O motor do banco de dados embutido não foi encontrado neste computador.\rInstale o pacote "
            "firebird3.0-server-core (sudo apt install firebird3.0-server-core) e inicie o programa de novo.",
            true};
  if (contem(tecnico, "Unable to complete network request") || contem(tecnico, "Connection refused") ||
      contem(tecnico, "Failed to establish a connection"))
    return {"Não foi possível falar com o servidor de banco de dados de " + banco +
                ".\rVerifique se o servidor está ligado e se o endereço das configurações de conexão está certo.",
            false};
  if (contem(tecnico, "user name and password are not defined") || contem(tecnico, "no permission for"))
    return {"O servidor de banco de dados recusou a conta das configurações de conexão para " + banco +
                ".\rVerifique o usuário e a senha das configurações de conexão.",
            false};
  if (contem(tecnico, "No such file or directory") || contem(tecnico, "Arquivo de banco de dados não encontrado"))
    return {"O banco de dados " + banco + " não existe.\rVerifique o caminho do banco de dados nas configurações "
                                          "de conexão.",
            false};
  return {"O motor do banco de dados não abriu o banco de dados " + banco +
              ".\rVerifique as configurações de conexão; se não for isso, mande ao suporte o arquivo erros.log, "
              "onde o motivo ficou anotado.",
          false};
}

}  // namespace orvane::persistence
