/*
 * Drives the CT-e form's business steps: recomputing the monthly taxes of the transporters
 * involved, choosing the CFOP and ICMS figures, composing observation lines and exporting the XML.
 * Saving and deleting both pass through recalcular, which gathers SQL commands, updates the
 * payment authorisations and keeps the resulting warnings in avisos until mostrarAvisos shows
 * them. The screen state (tela) and the stored state (dados) are compared there, so both must be
 * filled before a save. set_cfop writes to the dataset what calcularCfop works out, and the
 * observation builders all end in adicionarLinha.
 */
#include "transport/cte/controller/controller_cte.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "core/errors.h"
#include "core/interaction.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"

namespace orvane::transport {

using namespace persistence;
using core::Currency;

// ---------------------------------------------------------------- month taxes

void TControllerCTE::comandosRecalculo(TCmdSQLList& sql, bool comTela, platform::db::Transaction* tr,
                                       std::vector<AutpagtoRecalculado>* autpagtos) const {
  // The vector keeps owners in first-seen order while the set drops repeats, so an owner found
  // both on screen and in the stored CT-e is recomputed once per month.
  std::vector<std::int64_t> donos;
  std::set<std::int64_t> vistos;
  auto juntar = [&](const TCte& c) {
    for (const auto& r : c.ctetransportadora.items)
      if (vistos.insert(r->cdproprietario).second) donos.push_back(r->cdproprietario);
  };
  // Screen and stored owners are joined, because a transporter just removed from the screen still
  // needs its month recomputed without this CT-e.
  if (comTela) juntar(tela);
  juntar(dados);
  const core::Date dia = comTela ? tela.dtemissao : dados.dtemissao;
  for (std::int64_t d : donos) TctetransportadoraList::RecalcularImpostos(sql, d, dia, 0, tr, autpagtos);
  // A CT-e moved to another month leaves its old month to recompute too.
  if (comTela && dados.cdcte != 0 && !dados.dtemissao.isEmpty()) {
    // Only year and month matter: moving the issue from 10 to 20 January adds nothing, while
    // moving it from 31 January to 1 February also queues January for each owner.
    const core::CivilDateTime a = dados.dtemissao.civil(), b = tela.dtemissao.civil();
    if (a.year != b.year || a.month != b.month)
      for (std::int64_t d : donos)
        TctetransportadoraList::RecalcularImpostos(sql, d, dados.dtemissao, 0, tr, autpagtos);
  }
}

// With a caller's sql list the commands are only appended, and executing them is left to the
// caller; authorisations are then updated only if tr is given. Without a list, a transaction of
// its own is opened, executed and committed here.
void TControllerCTE::recalcular(TCmdSQLList* sql, bool comTela, platform::db::Transaction* tr) {
  avisos.clear();
  std::vector<AutpagtoRecalculado> autpagtos;
  if (sql) {
    comandosRecalculo(*sql, comTela, tr, &autpagtos);
    if (tr) avisos = TctetransportadoraList::AtualizarAutpagtos(*tr, autpagtos);
    return;
  }
  platform::db::Transaction t(session().confire());
  TCmdSQLList l;
  comandosRecalculo(l, comTela, &t, &autpagtos);
  // The queued commands run before the authorisations are updated, in the same transaction, so the
  // two are committed together.
  l.Executar(t);
  std::vector<std::string> pagos = TctetransportadoraList::AtualizarAutpagtos(t, autpagtos);
  t.commit();
  // The warnings are published only after the commit; if an earlier step throws, avisos stays
  // empty as cleared at the top.
  avisos = std::move(pagos);
}

void TControllerCTE::salvar(TCmdSQLList* sql, platform::db::Transaction* tr) { recalcular(sql, true, tr); }

// Passing false leaves the screen out: owners and date come from the stored CT-e alone.
void TControllerCTE::excluir(TCmdSQLList* sql, platform::db::Transaction* tr) { recalcular(sql, false, tr); }

void TControllerCTE::mostrarAvisos() {
  for (const std::string& a : avisos) session().interaction().warn(a);
  // Clearing after display keeps a second call from repeating the same warnings.
  avisos.clear();
}

// ---------------------------------------------------------------- lookups and tests

std::int32_t TControllerCTE::CodigoCTE(std::int32_t anucte, std::int32_t acdserie) {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select cdcte from cte where cdempresa=:e and cdserie=:s and nucte=:n",
      {{"e", session().cdempresa()}, {"s", acdserie}, {"n", anucte}}));
}

TindIEDest TControllerCTE::ObterTpcnindIEDest(const TCte& acte) {
  return static_cast<TindIEDest>(indIEDestTomador(acte));
}

bool TControllerCTE::CTEDifal(const TCte& acte) { return acte.Difal(); }

void TControllerCTE::check_preenchimento_ramo_atividade_no_tomador_de_servico(std::int32_t acdrmatividade,
                                                                               std::int64_t acdcliente) {
  // A zero client passes, since there is no registration to complete; the error carries the client
  // code and field name of the missing setting.
  if (acdcliente != 0 && acdrmatividade == 0)
    throw core::MissingSetting("O ramo de atividade não está definido no tomador de serviço.", "cliente", {},
                               acdcliente, "cdrmatividade");
}

// Changes cte as well as returning the result: client data, payer and cdcfop are all updated. The
// payer must be determined before tomadorC is read.
CfopCte TControllerCTE::calcularCfop(TCte& cte) {
  cte.AtualizarCliente();
  cte.DeterminarTomador();
  const masterdata::TCliente& t = cte.tomadorC;
  check_preenchimento_ramo_atividade_no_tomador_de_servico(t.cdrmatividade, t.cdcliente);

  const SessaoCte& s = sessaoCte();
  const masterdata::TEmpresa& empresa = s.Empresa();
  const std::int32_t C = empresa.cduf, R = cte.remetente.cduf, D = cte.destinatario.cduf;
  // A zero activity code gets past the check above only when there is no payer, and then the name
  // lookup is skipped.
  const std::string ramo = t.cdrmatividade ? XRegistro::CodeToName("rmatividade", t.cdrmatividade) : std::string();

  CfopCte r;
  if (t.cdcliente == 0) {
    r.cdcfop = 0;
  } else if (R == C && D == C) {
    // The code follows from the company state C, origin R and destination D, then the payer's
    // activity. With C=35, R=35, D=31 and "INDUSTRIA" it is 6352; with D=35 it would be 5352.
    r.cdcfop = 5357;
    if (ramo == "INDUSTRIA") r.cdcfop = 5352;
    else if (ramo == "COMERCIO") r.cdcfop = 5353;
    else if (ramo == "GERADOR DE ENERGIA" || ramo == "DISTRIBUIDOR DE ENERGIA ELETRICA" ||
             ramo == "DISTRIBUIDOR ENERGIA ELETRICA" || ramo == "DISTRIBUIDOR DE ENERGIA ELÉTRICA")
      r.cdcfop = 5355;
  } else if (R == C) {
    r.cdcfop = 6357;
    if (ramo == "INDUSTRIA") r.cdcfop = 6352;
    else if (ramo == "COMERCIO") r.cdcfop = 6353;
  } else if (D == C) {
    r.cdcfop = 6932;
  } else {
    // Neither end is in the company's state here, so activity plays no part: equal origin and
    // destination give 5932, different ones 6932.
    r.cdcfop = R == D ? 5932 : 6932;
  }
  // Stored even when the CFOP table lacks the code; conhecido then stays false and the tax fields
  // are not worked out.
  cte.cdcfop = r.cdcfop;

  const masterdata::TcfopList& cfops = s.Cfop();
  const int i = cfops.indice(r.cdcfop);
  if (i < 0) return r;
  r.conhecido = true;
  const masterdata::TCFOP& cfop = cfops[static_cast<std::size_t>(i)];

  r.nusticms = D == 99 ? "40" : cfop.nusticms;
  // The rate.
  double al = cfop.alicms;
  // These tests are applied in order and the last match wins. With alicms 12 and
  // alicmsncontribuinte 18, a payer with cdindiedest 3 gets 18, but goes back to 12 if
  // boicmstomadorfora is "S" and the payer is outside the company's state.
  if (t.cdindiedest == 3 && cfop.alicmsncontribuinte > 0) al = cfop.alicmsncontribuinte;
  if (cfop.boicmsdestino == "S") al = empresa.get_aliquota_destino(D, s.Uf());
  if (cfop.boicmstomadorfora == "S" && t.cduf != C) al = cfop.alicms;
  if (cfop.boicmstomadordentro == "S" && t.cduf == C) al = empresa.get_aliquota_destino(D, s.Uf());
  r.alicms = al;
  r.vlbaseicms = cte.vlbaseicms;
  r.vlicms = cte.vlicms;
  r.aloutra = cte.aloutra;
  r.vlbaseoutra = cte.vlbaseoutra;
  r.vloutra = cte.vloutra;
  if (r.nusticms == "40") r.zerar = true;
  // Simples Nacional replaces whatever situation the CFOP gave and zeroes the figures, so the
  // origin-destination rate below is considered only for other companies.
  if (empresa.bo_simples_nacional()) {
    r.nusticms = "SS";
    r.zerar = true;
  } else if (r.nusticms == "90" && cfop.boicmsdestino == "S") {
    r.aloutra = s.Uf().alicmsorigemdestino(R, D);
  }
  if (r.zerar) {
    r.vlbaseicms = r.vlicms = r.vlbaseoutra = r.vloutra = Currency();
    r.alicms = r.aloutra = 0;
  }
  // Rounds to four decimals, so 7.123456 becomes 7.1235.
  r.aloutra = std::round(r.aloutra * 10000.0) / 10000.0;
  return r;
}

void TControllerCTE::set_cfop(platform::db::Dataset& dataset, TCte& cte) {
  cte.Select(dataset);
  const CfopCte r = calcularCfop(cte);
  // An unknown CFOP leaves these dataset fields untouched, although cte.cdcfop has already
  // changed.
  if (!r.conhecido) return;
  dataset.field("nusticms").setString(r.nusticms);
  dataset.field("vlbaseicms").setCurrency(r.vlbaseicms);
  dataset.field("vlicms").setCurrency(r.vlicms);
  dataset.field("alicms").setDouble(r.alicms);
  dataset.field("cdcfop").setInteger(r.cdcfop);
  dataset.field("aloutra").setDouble(r.aloutra);
  dataset.field("vlbaseoutra").setCurrency(r.vlbaseoutra);
  dataset.field("vloutra").setCurrency(r.vloutra);
}

std::string TControllerCTE::get_codigo_tomador(platform::db::Dataset& dataset) {
  // The order must match payer types 1 to 5, as the type less one is the index: type 3 reads
  // cdrecebedor. Other values return an empty string before the array is touched.
  static const char* const campos[] = {"cdremetente", "cdexpedidor", "cdrecebedor", "cddestinatario", "cdtomador"};
  const std::int32_t t = dataset.field("cdctetptomador").asInteger();
  if (t < 1 || t > 5) return {};
  return dataset.field(campos[t - 1]).asString();
}

// ---------------------------------------------------------------- observation lines

std::string TControllerCTE::adicionarLinha(const std::string& observacao, const std::string& linha) {
  std::string atual;
  // The added "\n" makes the last line get compared too. Whole lines must match, so "Nota 1" is
  // still added when "Nota 12" is present; linha itself must hold no line break for a repeat to be
  // recognised.
  for (char c : observacao + "\n") {
    if (c == '\r' || c == '\n') {
      if (atual == linha) return observacao;
      atual.clear();
    } else {
      atual += c;
    }
  }
  return observacao.empty() ? linha : observacao + "\r\n" + linha;
}

std::string TControllerCTE::getduplicata(platform::db::Dataset& qryduplicata, const std::string& observacao) {
  finance::TduplicataList l;
  l.Ler(qryduplicata);
  std::string texto = "Contas a Receber ";
  bool primeiro = true;
  for (const auto& d : l.items) {
    if (!primeiro) texto += ", ";
    const core::CivilDateTime v = d->dtvencimento.civil();
    char data[16];
    std::snprintf(data, sizeof data, "%02d/%02d/%04d", v.day, v.month, v.year);
    texto += d->nuduplicata + " (" + data + ")";
    primeiro = false;
  }
  return adicionarLinha(observacao, texto);
}

std::string TControllerCTE::getnota(platform::db::Dataset& dtscteinfdocnfe, platform::db::Dataset& dtscteinfdocoutro,
                                    const std::string& observacao) {
  // Reading replaces the document lists held in tela, not just local copies. When there are other
  // documents, their text is used and the NF-e list is ignored.
  tela.cteinfdocnfe.Ler(dtscteinfdocnfe);
  tela.cteinfdocoutro.Ler(dtscteinfdocoutro);
  const std::string texto =
      tela.cteinfdocoutro.empty() ? tela.cteinfdocnfe.NotaFiscal() : tela.cteinfdocoutro.NotaFiscal();
  return adicionarLinha(observacao, texto);
}

TControllerCTE::TextoFretes& TControllerCTE::observacaoRodoviario() {
  // One function-local instance serves the whole process, and the returned reference lets a caller
  // install its own text builder. While it is empty, getRodoviario falls back to the list's
  // standard text.
  static TextoFretes f;
  return f;
}
TControllerCTE::TextoFretes& TControllerCTE::observacaoSubcontratado() {
  static TextoFretes f;
  return f;
}

std::string TControllerCTE::getRodoviario(platform::db::Dataset& dts, const std::string& observacao) {
  tela.ctetransportadora.Ler(dts);
  const std::string texto = observacaoRodoviario() ? observacaoRodoviario()(tela.ctetransportadora)
                                                   : tela.ctetransportadora.ObservacaoRodovirario();
  // An empty text returns the observation unchanged, which avoids appending a blank line.
  return texto.empty() ? observacao : adicionarLinha(observacao, texto);
}

std::string TControllerCTE::getSubcontratado(platform::db::Dataset& dts, const std::string& observacao) {
  tela.ctetransportadora.Ler(dts);
  const std::string texto = observacaoSubcontratado() ? observacaoSubcontratado()(tela.ctetransportadora)
                                                      : tela.ctetransportadora.ObservacaoSubContratado();
  return texto.empty() ? observacao : adicionarLinha(observacao, texto);
}

// ---------------------------------------------------------------- XML export

std::string TControllerCTE::NomeArquivoXML(const std::string& nuchavenfe, std::int32_t nucte) {
  // Without an access key the number names the file, so nucte 123 gives "123.xml". A key that is
  // present must have 44 characters, or the export stops with an error.
  if (nuchavenfe.empty()) return std::to_string(nucte) + ".xml";
  bool valida = nuchavenfe.size() == 44;
  for (std::size_t i = 0; valida && i < nuchavenfe.size(); ++i) {
    const char c = nuchavenfe[i];
    // The CNPJ positions (7 to 18) may hold upper-case letters.
    const bool cnpj = i >= 6 && i < 18;
    valida = (c >= '0' && c <= '9') || (cnpj && c >= 'A' && c <= 'Z');
  }
  if (!valida) throw core::ValidationError("Chave de acesso inválida: " + nuchavenfe + ".");
  return nuchavenfe + ".xml";
}

void TControllerCTE::ExportarXML(platform::db::Dataset& dataset, const std::string& xmlComponente) {
  if (dataset.field("dsxml").isNull() && xmlComponente.empty())
    throw core::ValidationError("Não há conhecimento para ser exportado.");
  const std::string nome =
      NomeArquivoXML(dataset.field("nuchavenfe").asString(), dataset.field("nucte").asInteger());
  core::Interaction& p = session().interaction();
  const std::optional<std::filesystem::path> pasta = p.chooseFolder("Exportar XML");
  // Cancelling the folder choice ends the export quietly, with nothing written.
  if (!pasta) return;
  std::string conteudo;
  // A cancelled CT-e exports its cancellation XML, even if xmlComponente was supplied; otherwise
  // xmlComponente takes precedence over the stored dsxml.
  if (dataset.field("nustdocumento").asString() == stcte::cancelado)
    conteudo = dataset.field("dsxmlcancel").asString();
  else
    conteudo = xmlComponente.empty() ? dataset.field("dsxml").asString() : xmlComponente;
  const std::filesystem::path arquivo = *pasta / nome;
  // Binary mode keeps line endings from being translated, so the XML bytes are written as stored;
  // an existing file of the same name is overwritten.
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  out << conteudo;
  // Closing flushes the buffer, so the test that follows also catches write errors that appear
  // only then, as well as a failed open.
  out.close();
  if (!out) throw core::ValidationError("Não foi possível gravar o arquivo " + arquivo.string() + ".");
  p.ask(core::MessageKind::Information, "Exportação concluída!", core::ButtonOk);
}

}  // namespace orvane::transport
