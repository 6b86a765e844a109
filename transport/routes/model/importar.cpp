// The customer import of a route from a text file (one code a line).
#include "session/classe/arquivo.h"
#include "core/interaction.h"
#include "persistence/sessioncontext.h"
#include "transport/routes/orm/rota.h"

namespace orvane::transport {

using namespace persistence;

// Works on the stops already held in ItRota, so the caller loads them first; otherwise repeated
// customers go unnoticed and the sequence starts over.
bool TRota::ImportarCliente() {
  // No file chosen: nothing to import.
  const std::string arquivo = app::TArquivo::AbrirArquivo(
      app::topendialogrecord{"Importar Clientes", "txt", "Arquivos texto (*.txt)|*.txt|Todos os arquivos (*.*)|*.*"});
  if (arquivo.empty()) return false;
  std::vector<std::string> linhas;
  {
    const std::string texto = app::TArquivo::TextoDoArquivo(arquivo);
    std::string linha;
    // Splits on CR, LF or the CR LF pair, which counts as one break: "10\r\n\r\n20" gives "10", ""
    // and "20". The blank line is kept so that LerClientes can report it.
    for (std::size_t i = 0; i < texto.size(); ++i) {
      const char c = texto[i];
      if (c == '\r' || c == '\n') {
        if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        linhas.push_back(linha);
        linha.clear();
      } else {
        linha += c;
      }
    }
    if (!linha.empty()) linhas.push_back(linha);
  }
  core::Interaction& p = session().interaction();
  ImportacaoRota r;
  {
    // The inner scope ends the progress object before the questions below are asked.
    auto progresso = p.startProgress("Importar Clientes", 1);
    progresso->setMax(0, static_cast<int>(linhas.size()));
    r = LerClientes(linhas, progresso.get());
  }
  if (!r.erros.empty() && p.confirm("Existem erro. Gostaria de visualizá-los?")) {
    std::string texto;
    for (const std::string& e : r.erros) texto += e + "\r\n";
    p.showText(texto, "Erros");
  }
  // Answering no returns false but leaves the new stops in ItRota, still in insert state.
  if (r.adicionados == 0 || !p.confirm("Inserir os clientes?")) return false;
  TCmdSQLList sql;
  ItRota.sql_insert(sql);
  return sql.ExecutaScript(false);
}

}  // namespace orvane::transport
