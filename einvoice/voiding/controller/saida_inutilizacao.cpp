#include "einvoice/voiding/controller/saida_inutilizacao.h"

#include <vector>

#include "session/classe/zvversao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "einvoice/issue/controller/faturamento_nfe.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "session/company/orm/serie.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::einvoice {

namespace db = platform::db;
using persistence::session;

namespace {

TControllerFaturamentoSaidaInutilizacao::Dialogo& dialogoInutilizacao() {
  static TControllerFaturamentoSaidaInutilizacao::Dialogo d;
  return d;
}

std::int64_t contarNotas(std::int32_t cdserie, const std::string& condicao, const db::Params& extra) {
  db::Params p{{"e", session().cdempresa()}, {"s", cdserie}};
  for (const auto& [n, v] : extra.items()) p.add(n, v);
  return persistence::TGetSQL::getInt("select count(*) from saida where cdempresa = :e and cdserie = :s" + condicao, p);
}

void exigirSerie(std::int32_t cdserie) {
  if (cdserie == 0) throw core::ValidationError("série é um campo obrigatório.", "cbxcdserie");
}

void exigirInicio(std::int32_t inicio) {
  if (inicio == 0) throw core::ValidationError("Sequência tem que ser maior que zero.", "edtnusaidai");
}

void semNotaNoNumero(std::int32_t cdserie, std::int32_t numero, const char* campo) {
  if (contarNotas(cdserie, " and nusaida = :n", {{"n", numero}}) > 0)
    throw core::ValidationError("Já existe nota com o número " + std::to_string(numero) + " lançada no sistema.",
                                campo);
}

void semNotaNaFaixa(std::int32_t cdserie, std::int32_t inicio, std::int32_t termino, const char* campo) {
  if (contarNotas(cdserie, " and nusaida between :i and :f", {{"i", inicio}, {"f", termino}}) > 0)
    throw core::ValidationError(
        "Já existe nota lançada no sistema na faixa preenchida.\rAltere o número para poder continuar.", campo);
}

void emSequencia(std::int32_t inicio, std::int32_t termino, const char* campo) {
  if (inicio > termino)
    throw core::ValidationError(
        "Numeração tem que estar em sequência.\rAltere a faixa de valores para poder continuar.", campo);
}

}  // namespace

void TControllerFaturamentoSaidaInutilizacao::InstalarDialogo(Dialogo dialogo) {
  dialogoInutilizacao() = std::move(dialogo);
}

void TControllerFaturamentoSaidaInutilizacao::SairInicio(std::int32_t cdserie, std::int32_t inicio,
                                                         std::int32_t& termino, core::Date& emissao) {
  exigirInicio(inicio);
  exigirSerie(cdserie);
  semNotaNoNumero(cdserie, inicio, "edtnusaidai");
  if (contarNotas(cdserie, " and nusaida > :i", {{"i", inicio}}) == 0)
    throw core::ValidationError("Inutilização deve ser usada somente para pulo de número de nota fiscal.\rNão existe "
                                "nota acima do número " +
                                    std::to_string(inicio) + ".\rAltere o número para poder continuar.",
                                "edtnusaidai");
  if (termino != 0) semNotaNaFaixa(cdserie, inicio, termino, "edtnusaidai");
  if (termino == 0) termino = inicio;
  emSequencia(inicio, termino, "edtnusaidai");
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select first 1 dtemissao from saida where cdempresa = :e and cdserie = :s and nusaida > :i "
                       "order by nusaida");
  st.setAll({{"e", session().cdempresa()}, {"s", cdserie}, {"i", inicio}});
  st.execute();
  if (st.fetch()) {
    const core::Value v = st.value(0);
    if (const auto* d = std::get_if<core::Date>(&v)) emissao = *d;
  }
}

void TControllerFaturamentoSaidaInutilizacao::SairTermino(std::int32_t cdserie, std::int32_t inicio,
                                                          std::int32_t termino) {
  if (termino == 0) return;
  exigirSerie(cdserie);
  exigirInicio(inicio);
  semNotaNoNumero(cdserie, termino, "edtnusaidaf");
  semNotaNaFaixa(cdserie, inicio, termino, "edtnusaidaf");
  emSequencia(inicio, termino, "edtnusaidaf");
}

void TControllerFaturamentoSaidaInutilizacao::Confirmar(const TTipoInutilizarNFE& p) {
  exigirSerie(p.cdserie);
  exigirInicio(p.nusaidai);
  if (p.dtemissao.isEmpty()) throw core::ValidationError("data de emissão é um campo obrigatório.", "edtdtemissao");
  if (core::trimBlanks(p.dsjustificativa).empty())
    throw core::ValidationError("justificativa é um campo obrigatório.", "memdsjustificativa");
}

std::int32_t TControllerFaturamentoSaidaInutilizacao::Processar() {
  TTipoInutilizarNFE pedido;
  if (!dialogoInutilizacao() || !dialogoInutilizacao()(pedido)) return 0;
  return Processar(pedido);
}

std::int32_t TControllerFaturamentoSaidaInutilizacao::Processar(TTipoInutilizarNFE& pedido) {
  if (pedido.nusaidaf == 0) pedido.nusaidaf = pedido.nusaidai;
  exigirSerie(pedido.cdserie);
  exigirInicio(pedido.nusaidai);
  emSequencia(pedido.nusaidai, pedido.nusaidaf, "edtnusaidai");
  if (contarNotas(pedido.cdserie, " and nusaida between :i and :f", {{"i", pedido.nusaidai}, {"f", pedido.nusaidaf}}) >
      0)
    throw core::ValidationError(
        "Existe(m) número(s) da faixa que não podem ser inutilizados porque já existe na sua base de dados.");
  masterdata::TSerie serie;
  if (!serie.Select(session().cdempresa(), pedido.cdserie))
    throw core::ValidationError("Série " + std::to_string(pedido.cdserie) + " inexistente.");
  // One invoice code per voided number, taken before the request goes out, so that
  // no invoice another workstation creates meanwhile can take one of them.
  std::vector<std::int32_t> codigos;
  for (std::int32_t n = pedido.nusaidai; n <= pedido.nusaidaf; ++n)
    codigos.push_back(persistence::TGerar::GerarCodigo("saida"));
  if (!pedido.boreprocessar && !TControllerFaturamentoNFE::Inutilizar(pedido)) return 0;

  const std::int64_t empresa = session().cdempresa();
  const std::string versao = app::TControllerZVVersao::NuVersao();
  db::Transaction tr(session().confire());
  const core::DateTime agora = session().serverTimestamp();
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    tr.execute("insert into saida (cdempresa, cdsaida, nusaida, cdserie, nudocfiscalicms, tpentsai, nustdocumento, "
               "dtemissao, verproc, nuprotocoloinutilizacao, tsinclusao, tsalteracao, cdusuarioi, cdusuarioa, "
               "cdcomputadori, cdcomputadora) values (:e, :c, :n, :s, :m, 'S', '05', :d, :v, :p, :t, :t, :u, :u, :w, "
               ":w)",
               {{"e", empresa},
                {"c", codigos[i]},
                {"n", pedido.nusaidai + static_cast<std::int32_t>(i)},
                {"s", pedido.cdserie},
                {"m", serie.nudocfiscalicms},
                {"d", pedido.dtemissao},
                {"v", versao},
                {"p", pedido.nuprotocolo.empty() ? core::Value() : core::Value(pedido.nuprotocolo)},
                {"t", agora},
                {"u", session().cdusuario()},
                {"w", session().cdcomputador()}});
    TModelSaidaXML::AdicionarEnviado(tr, codigos[i], 1, pedido.dsxml, false);
  }
  tr.execute("insert into saidainutilizacao (cdempresa, cdsaidainutilizacao, nusaidainicial, nusaidafinal, "
             "cdsaidainicial, cdsaidafinal, dtemissao, dsjustificativa, nuprotocolo, dsxml, tsinclusao, tsalteracao, "
             "cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora) values (:e, :c, :ni, :nf, :ci, :cf, :d, :j, :p, "
             ":x, :t, :t, :u, :u, :w, :w)",
             {{"e", empresa},
              {"c", persistence::TGerar::GerarCodigo(tr, "saidainutilizacao")},
              {"ni", pedido.nusaidai},
              {"nf", pedido.nusaidaf},
              {"ci", codigos.front()},
              {"cf", codigos.back()},
              {"d", pedido.dtemissao},
              {"j", pedido.dsjustificativa},
              {"p", pedido.nuprotocolo},
              {"x", pedido.dsxml},
              {"t", agora},
              {"u", session().cdusuario()},
              {"w", session().cdcomputador()}});
  tr.commit();
  session().interaction().inform("Inutilização enviada com sucesso!");
  return codigos.front();
}

}  // namespace orvane::einvoice
