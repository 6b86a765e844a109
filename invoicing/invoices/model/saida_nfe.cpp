// The invoice model's NF-e preparation, the record of an NF-e cancellation
// and the normalisation of a municipal query answer.
#include <string>

#include "session/classe/zvversao.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "invoicing/invoices/model/saida.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/xml.h"
#include "platform/os/random.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

// Completes the record in memory first and decides at the end what reaches the database. With
// ensaio set, the verproc and party changes stay in the caller's object and no more than a newly
// drawn cnf is stored.
void TModelSaida::AtualizarDadosSaidaParaNFE(TSaida& saida, bool ensaio) {
  bool mudou = false;
  if (saida.verproc.empty()) {
    saida.verproc = app::TControllerZVVersao::NuVersao();
    mudou = true;
  }
  // An invoice naming both a client and a supplier keeps the side its type asks for: F clears the
  // client, C clears the supplier, and another value leaves both. The type is reloaded first when
  // the one held belongs to a different cdtpsaida.
  if (saida.cdcliente != 0 && saida.cdfornecedor != 0) {
    if (saida.tpsaida.cdtpsaida != saida.cdtpsaida && saida.cdtpsaida != 0)
      saida.tpsaida.Select(saida.cdempresa, saida.cdtpsaida);
    if (saida.tpsaida.tpforncliente == "F") {
      saida.cdcliente = 0;
      mudou = true;
    } else if (saida.tpsaida.tpforncliente == "C") {
      saida.cdfornecedor = 0;
      mudou = true;
    }
  }
  bool codigo = false;
  if (saida.cnf == 0) {
    std::int32_t n = 0;
    // Zero stands for not drawn yet, and a draw equal to the low eight digits of the invoice
    // number is refused: for nusaida 123456789 the remainder is 23456789, so that n is drawn
    // again.
    while (n == 0 || n == saida.nusaida % 100000000)
      n = static_cast<std::int32_t>(platform::os::randomUpTo(99999999));
    saida.cnf = n;
    codigo = true;
  }
  if (ensaio) {
    // Drawn once and kept, so that the key shown is the key sent; nothing else.
    if (codigo)
      session().confire().execute("update saida set cnf = :n where cdempresa = :e and cdsaida = :s and "
                                  "coalesce(cnf, 0) = 0",
                                  {{"n", saida.cnf}, {"e", saida.cdempresa}, {"s", saida.cdsaida}});
    return;
  }
  if (!mudou && !codigo) return;
  db::Transaction tr(session().confire());
  // A party code of zero is bound as an empty value, so clearing one side above does not store a 0
  // as a code.
  tr.execute("update saida set verproc = :v, cdcliente = :c, cdfornecedor = :f, cnf = :n where cdempresa = :e and "
             "cdsaida = :s",
             {{"v", saida.verproc},
              {"c", saida.cdcliente == 0 ? core::Value() : core::Value(saida.cdcliente)},
              {"f", saida.cdfornecedor == 0 ? core::Value() : core::Value(saida.cdfornecedor)},
              {"n", saida.cnf},
              {"e", saida.cdempresa},
              {"s", saida.cdsaida}});
  tr.commit();
}

namespace {

// The search resumes after each replacement and is case-sensitive, so CPFCNPJ becomes CpfCnpj and
// a name already in that form is left as it is.
std::string renomeado(std::string nome) {
  for (const auto& [de, para] : {std::pair<std::string, std::string>{"CNPJ", "Cnpj"}, {"CPF", "Cpf"}})
    for (std::size_t p = nome.find(de); p != std::string::npos; p = nome.find(de, p + para.size()))
      nome.replace(p, de.size(), para);
  return nome;
}

void tratar(platform::dfe::XmlElement e) {
  for (; e; e = e.nextSibling()) {
    const std::string nome = e.name();
    if (nome == "DataEmissao") {
      std::string t;
      // A separator in the third position marks a day-first date: 31/12/2024 becomes 2024/12/31,
      // keeping its own separator, while 2024-12-31 has a digit there and passes unchanged.
      if (e.firstChildText(t) && t.size() == 10 && (t[2] == '-' || t[2] == '/'))
        e.setText(t.substr(6, 4) + t[2] + t.substr(3, 2) + t[2] + t.substr(0, 2));
    }
    const std::string novo = renomeado(nome);
    if (novo != nome) e.setName(novo);
    tratar(e.firstChild());
  }
}

void removerPrimeiro(std::string& s, const std::string& trecho) {
  const std::size_t p = s.find(trecho);
  if (p != std::string::npos) s.erase(p, trecho.size());
}

}  // namespace

void TModelSaida::AtualizarCancelamentoNota(const std::string& nuprotocolo, const std::string& dsxml,
                                           const std::string& dscancelamento, std::int32_t acdsaida) {
  db::Transaction tr(session().confire());
  AtualizarCancelamentoNota(tr, nuprotocolo, dsxml, dscancelamento, acdsaida);
  tr.commit();
}

// Works inside the caller's transaction and leaves the commit to it. The three parts are
// independent and an empty argument skips its own, so a reason without a protocol is stored while
// nustdocumento stays as it was.
void TModelSaida::AtualizarCancelamentoNota(db::Transaction& tr, const std::string& nuprotocolo,
                                           const std::string& dsxml, const std::string& dscancelamento,
                                           std::int32_t acdsaida) {
  if (!dscancelamento.empty())
    tr.execute("update saida set dscancelamento = :j where cdempresa = :e and cdsaida = :s",
               {{"j", dscancelamento}, {"e", session().cdempresa()}, {"s", acdsaida}});
  if (!nuprotocolo.empty())
    tr.execute("update saida set nuprotocolocancelamento = :p, nustdocumento = '02' where cdempresa = :e and "
               "cdsaida = :s",
               {{"p", nuprotocolo}, {"e", session().cdempresa()}, {"s", acdsaida}});
  if (!dsxml.empty()) einvoice::TModelSaidaXML::AdicionarEnviado(tr, acdsaida, 2, dsxml, true);
}

std::string TModelSaida::TratarDataEmissaoNFSEXML(const std::string& xml) {
  platform::dfe::XmlDocument doc = platform::dfe::XmlDocument::parseUntrusted(xml);
  // A document of the national layout keeps its schema's names: its CNPJ and CPF
  // elements are read by those names (renamed, the DANFSe lost both parties' CNPJ).
  // The normalising is for the municipal answers.
  if (doc.root().namespaceUri() == "http://www.sped.fazenda.gov.br/nfse") return xml;
  tratar(doc.root());
  std::string s = doc.toString(false);
  // The wrapper is cut from the serialised text, opening and closing tags separately, and a pair
  // matches just where its two tags stand directly next to each other.
  removerPrimeiro(s, "<ConsultarNfseServicoPrestadoResposta><ListaNfse>");
  removerPrimeiro(s, "</ListaNfse></ConsultarNfseServicoPrestadoResposta>");
  return s;
}

}  // namespace orvane::invoicing
