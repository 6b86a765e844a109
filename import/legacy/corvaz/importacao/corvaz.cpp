/*
 * Reads each row of `pessoas` once and sorts it into one of two lists, by whether the session's
 * company already has a customer with that code. `preencher` maps the columns the same way for
 * both lists. Nothing is written until the loop ends; then the new customers are inserted and the
 * known ones updated.
 */
#include "import/legacy/corvaz/importacao/corvaz.h"

#include <stdexcept>

#include "session/classe/cep.h"
#include "core/text.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/sessioncontext.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace corvaz {
namespace {

std::string texto(db::Query& q, const char* campo) { return q.field(campo).asString(); }

void preencher(TImportacaoLegado& imp, db::Query& q, masterdata::TCliente& c) {
  c.rzsocial = texto(q, "RAZAOSOCIAL");
  c.nmcliente = texto(q, "NOMEFANTASIA");
  c.dsendereco = texto(q, "ENDERECO");
  c.nmbairro = texto(q, "BAIRRO");
  c.nufone1 = TTelefone::formartarTelefone(texto(q, "TELEFONE"));
  c.nufone2 = TTelefone::formartarTelefone(texto(q, "TELEFONE2"));
  c.nufax = TTelefone::formartarTelefone(texto(q, "FAX"));
  c.email = texto(q, "EMAIL");
  c.homepage = texto(q, "SITE");
  c.nucep = app::TCep::FormatarCep(texto(q, "CEP"));
  c.nuinscest = texto(q, "IE");
  c.nuinscmunicipal = texto(q, "IM");
  c.dsobservacao = texto(q, "OBSERVACOES");
  c.cduf = imp.Estado(texto(q, "UF"));
  // The municipality is looked up within the state, so `cduf` must be set first; an unresolved
  // state leaves 0.
  c.cdmunicipio = c.cduf > 0 ? imp.Municipio(c.cduf, texto(q, "CIDADE")) : 0;
  c.cdstcliente = 1;
  // Any text but this exact one makes a natural person. The other document is cleared because a
  // known customer may have changed type.
  if (texto(q, "TIPO") == "Pessoa jurídica") {
    c.tppessoa = "J";
    c.nucnpj = texto(q, "CNPJ");
    c.nucpf.clear();
  } else {
    c.tppessoa = "F";
    c.nucpf = texto(q, "CNPJ");
    c.nucnpj.clear();
  }
}

}  // namespace
}  // namespace corvaz

void TImportacaoCorvaz::Importar() {
  TImportacaoLegado imp("Importação Corvaz");
  if (!imp.ConectarArquivo()) return;
  // A row the layout does not fit (no code, a code or column that cannot be
  // read) refuses the whole run, naming the row, before anything is written.
  imp.Executar([&imp] {
    auto q = imp.Ler("select * from pessoas");
    imp.Iniciar(q->recordCount(), "Cliente");
    masterdata::TclienteList novos, conhecidos;
    for (; !q->eof(); q->next()) {
      imp.Avancar();
      const db::Field id = q->field("IDPESSOA");
      if (id.isNull() || core::trimBlanks(id.asString()).empty())
        throw std::invalid_argument("A pessoa não tem código (IDPESSOA).");
      const std::int64_t codigo = id.asInt64();
      masterdata::TCliente atual;
      // `atual` only tells whether the code exists; the row is loaded again into the list's own
      // record, so columns `preencher` does not set keep their values.
      if (atual.Select(imp.destino(), session().cdempresa(), codigo)) {
        masterdata::TCliente& c = *imp.Novo(conhecidos);
        c.Select(imp.destino(), session().cdempresa(), codigo);
        corvaz::preencher(imp, *q, c);
        c.AtribuirEdicao();
      } else {
        masterdata::TCliente& c = *imp.Novo(novos);
        c.cdcliente = codigo;
        corvaz::preencher(imp, *q, c);
        c.AtribuirInsercao(imp.Agora());
      }
    }
    imp.Inserir(novos);
    imp.Atualizar(conhecidos);
  });
  imp.Concluir();
  imp.pessoa().inform("Importação concluída!");
}

}  // namespace orvane::import
