/*
 * Builds the signed blocks appended to an order's or a customer's notes and supplies the kinds and
 * templates to start them from. The stored text is parsed into a document, the block goes in
 * paragraph by paragraph after the old ones, and the whole is written back as rich text. Only
 * reads reach the database: the caller has to store the string it gets back. Stamp, user and
 * company come from the session, so one must be in place before a call.
 */
#include "services/orders/model/anotacao.h"

#include <cstdio>

#include "core/text.h"
#include "messaging/email/classe/rtf.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "services/orders/orm/ordserv.h"

namespace orvane::services {

using persistence::session;
using persistence::TGetSQL;

namespace {

// An empty text gives a paragraph without runs, which is how the blank lines of the block are
// made.
messaging::Paragrafo paragrafo(const std::string& texto, messaging::FormatoTexto f) {
  messaging::Paragrafo p;
  if (!texto.empty()) p.trechos.push_back({texto, f});
  return p;
}

// Uses the server's clock rather than the workstation's. Fields are zero-padded, as in "05/03/2024
// 09:07:00": 19 characters, well within the buffer.
std::string carimbo() {
  const core::CivilDateTime d = session().serverTimestamp().civil();
  char b[32];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d %02d:%02d:%02d", d.day, d.month, d.year, d.hour, d.minute, d.second);
  return b;
}

}  // namespace

std::vector<std::string> TModelAnotacao::Tipos() {
  // The fixed kinds come first and names are not compared, so a company type also called "Aviso"
  // is listed twice.
  std::vector<std::string> t = {"Anotação", "Aviso", "Comunicação", "Contato", "Observação", "Solução"};
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement q(tr, "select nmtpanotacao from tpanotacao where cdempresa=:e order by cdtpanotacao");
  q.set("e", empresaOrdserv());
  q.execute();
  while (q.fetch()) t.push_back(q.asString(0));
  return t;
}

std::string TModelAnotacao::Modelo(const std::string& tipo) {
  return TGetSQL::getStr("select dslayout from tpanotacao where cdempresa=:e and nmtpanotacao=:n",
                         {{"e", empresaOrdserv()}, {"n", tipo}});
}

std::string TModelAnotacao::Adicionar(const std::string& atual, const std::string& tabela, std::int64_t codigo,
                                      const std::string& tipo, const std::string& texto) {
  messaging::DocumentoRtf doc = messaging::lerCorpo(atual);
  const std::string t = core::lowerAscii(tabela);
  std::string cabecalho = carimbo() + " " + core::upperLatin(tipo);
  const platform::db::Params chave{{"e", empresaOrdserv()}, {"c", codigo}};
  if (t == "ordserv") {
    // Status and stage are copied as text at this moment; the header keeps them when the order
    // moves on later.
    cabecalho += " (Status: " +
                 TGetSQL::getStr("select s.nmstordserv from ordserv o join stordserv s on s.cdempresa=o.cdempresa and "
                                 "s.cdstordserv=o.cdstordserv where o.cdempresa=:e and o.cdordserv=:c",
                                 chave) +
                 " - Etapa: " +
                 TGetSQL::getStr("select e.nmetapa from ordserv o join etapa e on e.cdempresa=o.cdempresa and "
                                 "e.cdetapa=o.cdetapa where o.cdempresa=:e and o.cdordserv=:c",
                                 chave) +
                 ")";
  } else if (t != "cliente") {
    // Returned exactly as it came, without passing through the rich text writer.
    return atual;
  }
  messaging::FormatoTexto titulo;
  titulo.negrito = titulo.sublinhado = true;
  titulo.tamanho = 12;
  messaging::FormatoTexto corpo;
  corpo.tamanho = 10;
  messaging::FormatoTexto assinatura;
  assinatura.negrito = true;

  doc.paragrafos.push_back(paragrafo({}, corpo));
  doc.paragrafos.push_back(paragrafo(cabecalho, titulo));
  doc.paragrafos.push_back(paragrafo({}, corpo));
  // The typed text may carry formatting of its own: the size is forced to 10 on each run and the
  // rest of its format stays. Paragraphs are taken by copy so that they can be changed and moved
  // into the document.
  for (messaging::Paragrafo p : messaging::lerCorpo(texto).paragrafos) {
    for (auto& r : p.trechos) r.formato.tamanho = 10;
    doc.paragrafos.push_back(std::move(p));
  }
  doc.paragrafos.push_back(paragrafo({}, corpo));
  doc.paragrafos.push_back(paragrafo(
      "Assinatura: " + TGetSQL::getStr("select nmusuario from usuario where cdusuario=:u", {{"u", session().cdusuario()}}),
      assinatura));
  // The signer's job function: the employee record tied to the user.
  const std::string funcao = TGetSQL::getStr(
      "select first 1 n.nmfuncao from funcionario f join funcao n on n.cdempresa=f.cdempresa and n.cdfuncao=f.cdfuncao "
      "where f.cdempresa=:e and f.cdusuario=:u",
      {{"e", empresaOrdserv()}, {"u", session().cdusuario()}});
  // A user without an employee record, or whose employee has no function, ends the block at the
  // signature line.
  if (!funcao.empty()) doc.paragrafos.push_back(paragrafo(funcao, assinatura));
  return messaging::escreverRtf(doc);
}

}  // namespace orvane::services
