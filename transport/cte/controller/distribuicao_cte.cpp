/*
 * Asks the national distribution service for what follows the company's stored CT-e NSU and
 * records the answer. Processar reads the company in a read-only transaction whose scope ends
 * before the service is called, so none stays open during waits and questions. The answer's status
 * and NSUs are checked before a second transaction stores packets and pointers. What the person is
 * told of the result comes after the commit.
 */
#include "transport/cte/controller/distribuicao_cte.h"

#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/distdfe.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "einvoice/distribution/controller/distribuicao.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"

namespace orvane::transport {

namespace db = platform::db;
using persistence::session;

namespace {

// An 18-digit number always fits a signed 64-bit integer, while a 19-digit one may not and would
// make stoll throw. So "000000000000123" gives 123, and text without digits or with more than 18
// of them gives 0.
std::int64_t distribuicaoNSU(const std::string& nsu) {
  const std::string d = platform::dfe::onlyDigits(nsu);
  if (d.empty() || d.size() > 18) return 0;
  return std::stoll(d);
}

// Takes an integer of either width or text; null and other types give 0, which Processar treats as
// no NSU yet.
std::int64_t distribuicaoInteiro(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* s = std::get_if<std::string>(&v)) return distribuicaoNSU(*s);
  return 0;
}

std::string distribuicaoTexto(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

}  // namespace

int TControllerFaturamentoCTEDistribuicao::Processar(dfe::cte::TZAZiCTe& componente) {
  core::Interaction& pessoa = session().interaction();
  const std::int64_t empresa = session().cdempresa();
  std::int64_t nsu = 0;
  int cduf = 0;
  std::string cnpj;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select nunsucte, cduf, nucnpj from empresa where cdempresa = :e");
    st.setAll({{"e", empresa}});
    st.execute();
    if (st.fetch()) {
      nsu = distribuicaoInteiro(st.value(0));
      cduf = static_cast<int>(distribuicaoInteiro(st.value(1)));
      cnpj = platform::dfe::onlyDigits(distribuicaoTexto(st.value(2)));
    }
  }
  dfe::cte::TDistribuicaoDFe& ws = componente.WebServices().DistribuicaoDFe;
  // A passing failure is asked again a few times, each after a longer wait, so
  // that the service's limit of queries is not spent on one failure.
  int espera = 2000;
  // With kTentativas at 3, the first failure waits 2000 and the second 4000, each after a yes; the
  // third returns 0 without asking. Errors that are not passing leave the loop at once as a
  // ValidationError.
  for (int tentativa = 1;; ++tentativa) {
    try {
      if (nsu != 0) componente.DistribuicaoDFePorUltNSU(cduf, cnpj, std::to_string(nsu));
      else componente.DistribuicaoDFe(cduf, cnpj, "", "", "");
      break;
    } catch (const std::exception& erro) {
      const std::string texto = erro.what();
      if (!einvoice::FalhaDeConexao(erro, ws.InternalErrorCode) && texto != "Lote em processamento")
        throw core::ValidationError(" =>  Ocorreu um Erro ao Consultar.\r" + texto);
      if (tentativa >= kTentativas ||
          pessoa.ask(core::MessageKind::Confirmation, texto + "\rEnviar novamente?", core::ButtonYes | core::ButtonNo,
                     "Envio") != core::ButtonYes)
        return 0;
      componente.Relogio.aguardar(espera);
      espera *= 2;
    }
  }
  // A call that raised nothing may still have left no answer object, so this stands before the
  // dereference.
  if (!ws.retDistDFeInt) throw core::ValidationError(" =>  Ocorreu um Erro ao Consultar.\rSem resposta.");
  dfe::TRetDistDFeInt& r = *ws.retDistDFeInt;
  if (r.cStat != 137 && r.cStat != 138)
    throw core::ValidationError("Falha ao realizar a consulta.\rcStat: " + std::to_string(r.cStat) + "\r" +
                                "xMotivo: " + r.xMotivo);
  einvoice::TControllerFaturamentoNFEDistribuicao::ConferirNSUs(r);
  // The packets, their keys and the company's NSU in one transaction, the NSU
  // last: a query that stops half way stores nothing and is asked again from the
  // same NSU.
  int novas = 0;
  std::string ilegiveis;
  {
    db::Transaction tr(session().confire());
    for (const auto& item : r.docZip) {
      std::int32_t nova = 0;
      if (einvoice::TControllerFaturamentoNFEDistribuicao::GuardarPacote(tr, item, 2, nova)) ++novas;
    }
    // Unreadable packets are gathered in ilegiveis here and shown only after the commit, so an
    // open message box holds no transaction.
    const std::int64_t ult = einvoice::TControllerFaturamentoNFEDistribuicao::NSUAposResposta(r, ilegiveis),
                       max = distribuicaoNSU(r.maxNSU);
    // When both pointers are 0 the stored ones stay, otherwise the next query would start from the
    // beginning again.
    if (ult != 0 || max != 0)
      tr.execute("update empresa set nunsucte = :u, numaxnsucte = :m where cdempresa = :e",
                 {{"u", ult}, {"m", max}, {"e", empresa}});
    tr.commit();
  }
  if (!ilegiveis.empty()) pessoa.warn(ilegiveis);
  // A CT-e key takes no acknowledgement: nothing is sent for it.
  if (r.cStat == 138) pessoa.inform("Foram encontrados " + std::to_string(novas) + " cte´s.");
  return novas;
}

}  // namespace orvane::transport
