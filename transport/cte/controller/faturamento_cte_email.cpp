// The CT-e by e-mail.
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/cte/component.h"
#include "einvoice/settings/zazi/dfe.h"
#include "session/company/orm/empresa.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/sessioncontext.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

using persistence::session;

namespace {

// Cuts the text at line feeds and drops one carriage return from the end of a line, so both kinds
// of line break give the same list. An empty text gives one empty line, and a break at the very
// end adds an empty last line: "a\r\nb\n" becomes "a", "b" and "".
std::vector<std::string> emailLinhas(const std::string& texto) {
  std::vector<std::string> linhas;
  std::size_t ini = 0;
  while (ini <= texto.size()) {
    const std::size_t fim = texto.find('\n', ini);
    std::string l = texto.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(l);
    if (fim == std::string::npos) break;
    ini = fim + 1;
  }
  return linhas;
}

// Splits on semicolons, trims the pieces and leaves out the blank ones, so "a; ;b;" gives "a" and
// "b". An empty setting gives an empty list, which adds no copies.
std::vector<std::string> emailSeparar(const std::string& texto) {
  std::vector<std::string> r;
  std::size_t ini = 0;
  while (ini <= texto.size()) {
    const std::size_t fim = texto.find(';', ini);
    const std::string e = core::trimBlanks(texto.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini));
    if (!e.empty()) r.push_back(e);
    if (fim == std::string::npos) break;
    ini = fim + 1;
  }
  return r;
}

}  // namespace

void TControllerFaturamentoCTe::enviarParaCliente(std::int64_t acdcliente) {
  // A party left blank on the CT-e has code 0, and nothing is sent or told for it.
  if (acdcliente == 0) return;
  masterdata::TCliente cliente;
  cliente.Select(acdcliente);
  std::vector<std::string> lista;
  masterdata::TModelCliente::Listaemail(acdcliente, lista, "nfe");
  std::string para;
  if (!lista.empty()) {
    // The first address of the customer's "nfe" list is the recipient and is taken out of the
    // list, so that it does not get a copy as well. What stays in the list goes as copies,
    // followed by the company's own copy addresses.
    para = lista.front();
    lista.erase(lista.begin());
  } else {
    para = core::trimBlanks(cliente.email);
  }
  if (para.empty())
    throw core::ValidationError("Destinatário não possui e-mail para envio automático.\rAdicione um e-mail para envio "
                                "da Nota Fiscal Eletrônica.");
  for (const std::string& e : emailSeparar(sessaoCte().Empresa().emailcopiacte)) lista.push_back(e);
  const masterdata::TEmpresaEmail& cfg = einvoice::TDfeZazi::sessao().email;
  comDACTE([&] {
    // The PDF goes along when the company setting asks for it and the customer's bonenviarpdf is
    // not "S": that flag turns the attachment off for one customer.
    FZAZiCTe->Conhecimentos.Items(0).EnviarEmail(para, cfg.dsassunto, emailLinhas(cfg.dsmsg),
                                                 cfg.bopdf == "S" && cliente.bonenviarpdf != "S", lista);
  });
}

// Tells its callers the outcome through the component: without a stored XML the document list is
// emptied, and they must test Count() before touching Items(0).
void TControllerFaturamentoCTe::carregarParaEmail(std::int32_t acdcte) {
  carregar(acdcte);
  if (fcte->dsxml.empty()) {
    session().interaction().inform("Conhecimento eletrônico inexistente.\rNão é possível enviar e-mail.");
    FZAZiCTe->Conhecimentos.Clear();
    return;
  }
  carregarXML();
}

bool TControllerFaturamentoCTe::EnviarEmail(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregarParaEmail(acdcte);
  if (w.FZAZiCTe->Conhecimentos.Count() == 0) return false;
  const auto r = session().interaction().askText("Enviar e-mail", "Digite o e-mail para envio da CTe", false);
  // A cancelled prompt and a blank answer both end as an empty address, so they share the notice
  // and the false result below.
  const std::string para = r ? core::trimBlanks(*r) : std::string();
  if (para.empty()) {
    session().interaction().inform("E-mail não informado.");
    return false;
  }
  const masterdata::TEmpresaEmail& cfg = einvoice::TDfeZazi::sessao().email;
  w.comDACTE([&] {
    w.FZAZiCTe->Conhecimentos.Items(0).EnviarEmail(para, cfg.dsassunto, emailLinhas(cfg.dsmsg), cfg.bopdf == "S");
  });
  return true;
}

void TControllerFaturamentoCTe::EnviarEmailDestinatario(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregarParaEmail(acdcte);
  if (w.FZAZiCTe->Conhecimentos.Count() > 0) w.enviarParaCliente(w.fcte->cddestinatario);
}

void TControllerFaturamentoCTe::EnviarEmailRemetente(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregarParaEmail(acdcte);
  if (w.FZAZiCTe->Conhecimentos.Count() > 0) w.enviarParaCliente(w.fcte->cdremetente);
}

}  // namespace orvane::transport
