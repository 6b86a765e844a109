#include "transport/insurance/controller/faturamento_averbacao.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/ane/component.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/certificate.h"
#include "transport/cte/orm/cte.h"
#include "transport/mdfe/orm/mdfe.h"

namespace orvane::transport {

namespace ane = ::orvane::dfe::ane;
namespace db = platform::db;
using persistence::session;

namespace {

// The reference under which the component reads the taker's insurer password.
constexpr const char* kReferenciaSenhaTomador = "cliente.dssenhaatm";

core::Value averbacaoTexto(const std::string& s) { return s.empty() ? core::Value() : core::Value(s); }

}  // namespace

TControllerFaturamentoAverbacao::TControllerFaturamentoAverbacao()
    : fcte(std::make_unique<TCte>()), fZAZiANe(std::make_unique<ane::TZAZiANe>()) {
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*fZAZiANe);
  masterdata::TEmpresaCertificado& cert = dfe.certificado;
  if (cert.dtvencimento.isEmpty()) {
    try {
      if (auto c = fZAZiANe->Certificado()) {
        cert.dtvencimento = core::Date(c->summary().notAfter);
        cert.Update();
      }
    } catch (const std::exception&) {
      // the expiry date is only a reminder
    }
  }
  if (!cert.dtvencimento.isEmpty()) cert.AvisoVencimento();
}

TControllerFaturamentoAverbacao::~TControllerFaturamentoAverbacao() = default;

bool TControllerFaturamentoAverbacao::Enviar(std::int32_t acdcte) {
  TControllerFaturamentoAverbacao w;
  return w.enviar(acdcte);
}

bool TControllerFaturamentoAverbacao::enviar(std::int32_t acdcte) {
  TCte& t = *fcte;
  if (!t.Select(acdcte)) throw core::ValidationError("CTE Inexistente no banco de dados.");
  t.AtualizarCliente();
  if (t.dsxml.empty() || t.nustdocumento != stcte::autorizado)
    throw core::ValidationError("O CT-e " + std::to_string(t.nucte) + " não está autorizado: não há o que averbar.");

  const std::int32_t cdaverbacao =
      linhaAverbacao("cdcte", acdcte, "nucte", std::to_string(t.nucte), "O CT-e " + std::to_string(t.nucte));
  if (cdaverbacao == 0) return false;

  fZAZiANe->Documentos.Clear();
  ane::TDocumento& doc = fZAZiANe->Documentos.New();
  auto& g = fZAZiANe->Configuracoes.Geral;
  g.TipoDoc = ane::TTipoDoc::tdCTe;
  std::string usuario, senha, codatm;
  if (t.usuarioSenhaAverbacao(usuario, senha, codatm)) {
    // The taker's own account; its password reaches the component only as a
    // reference resolved when the request is written.
    g.Usuario = usuario;
    g.CodATM = codatm;
    g.Senha = kReferenciaSenhaTomador;
    const platform::dfe::SecretResolver anterior = fZAZiANe->Configuracoes.Segredos;
    fZAZiANe->Configuracoes.Segredos = [anterior, senha](std::string_view referencia) {
      if (referencia == kReferenciaSenhaTomador) return senha;
      return anterior(referencia);
    };
  }
  doc.ANe.usuario = g.Usuario;
  doc.ANe.codatm = g.CodATM;
  doc.ANe.CNPJ = g.CNPJEmitente;
  doc.ANe.xmlDFe = t.dsxml;
  doc.LerXML(t.dsxml);
  return enviarDocumento(cdaverbacao);
}

std::int32_t TControllerFaturamentoAverbacao::linhaAverbacao(const char* coluna, std::int32_t codigo,
                                                             const char* colunaNumero, const std::string& numero,
                                                             const std::string& documento) {
  const std::int64_t e = session().cdempresa();
  std::int32_t cdaverbacao = static_cast<std::int32_t>(persistence::TGetSQL::getInt(
      std::string("select first 1 cdaverbacao from averbacao where cdempresa = :e and ") + coluna +
          " = :c order by cdaverbacao",
      {{"e", e}, {"c", codigo}}));
  if (cdaverbacao == 0) {
    cdaverbacao = persistence::TGerar::GerarCodigo("averbacao");
    const core::DateTime agora = session().serverTimestamp();
    session().confire().execute(std::string("insert into averbacao (cdempresa, cdaverbacao, ") + coluna + ", " +
                                    colunaNumero + ", dtemissao, hremissao) values (:e, :a, :c, :n, :d, :h)",
                                {{"e", e},
                                 {"a", cdaverbacao},
                                 {"c", codigo},
                                 {"n", numero},
                                 {"d", core::Date(agora)},
                                 {"h", core::Time(agora)}});
  } else if (persistence::TGetSQL::getStr("select nustdocumento from averbacao where cdempresa = :e and cdaverbacao = :a",
                                          {{"e", e}, {"a", cdaverbacao}}) == "00") {
    // Endorsed already: a new endorsement is the person's choice.
    const std::string protocolo = persistence::TGetSQL::getStr(
        "select nuprotocolo from averbacao where cdempresa = :e and cdaverbacao = :a", {{"e", e}, {"a", cdaverbacao}});
    if (!session().interaction().confirm(documento + " já foi averbado (protocolo " + protocolo +
                                         ").\rDeseja averbar novamente?"))
      return 0;
  }
  return cdaverbacao;
}

bool TControllerFaturamentoAverbacao::EnviarMDFE(std::int32_t acdmdfe) {
  TControllerFaturamentoAverbacao w;
  return w.enviarMDFE(acdmdfe);
}

bool TControllerFaturamentoAverbacao::enviarMDFE(std::int32_t acdmdfe) {
  TMDFE m;
  if (!m.Select(acdmdfe)) throw core::ValidationError("MDFE Inexistente no banco de dados.");
  if (m.dsxml.empty() || m.cdstmdfe != stmdfe::autorizado)
    throw core::ValidationError("O MDF-e " + std::to_string(m.numdfe) + " não está autorizado: não há o que averbar.");
  const std::int32_t cdaverbacao =
      linhaAverbacao("cdmdfe", acdmdfe, "numdfe", std::to_string(m.numdfe), "O MDF-e " + std::to_string(m.numdfe));
  if (cdaverbacao == 0) return false;
  fZAZiANe->Documentos.Clear();
  ane::TDocumento& doc = fZAZiANe->Documentos.New();
  auto& g = fZAZiANe->Configuracoes.Geral;
  g.TipoDoc = ane::TTipoDoc::tdMDFe;
  doc.ANe.usuario = g.Usuario;
  doc.ANe.codatm = g.CodATM;
  doc.ANe.CNPJ = g.CNPJEmitente;
  doc.ANe.xmlDFe = m.dsxml;
  doc.LerXML(m.dsxml);
  return enviarDocumento(cdaverbacao);
}

bool TControllerFaturamentoAverbacao::enviarDocumento(std::int32_t cdaverbacao) {
  core::Interaction& pessoa = session().interaction();
  const std::int64_t e = session().cdempresa();
  ane::TDocumento& doc = fZAZiANe->Documentos[0];
  // "99" while sending; an endorsed row keeps its answer and status until a new one is stored.
  session().confire().execute(
      "update averbacao set nustdocumento = '99' where cdempresa = :e and cdaverbacao = :a and "
      "(nustdocumento is null or nustdocumento <> '00')",
      {{"e", e}, {"a", cdaverbacao}});
  try {
    if (!fZAZiANe->Enviar()) {
      const auto& erros = fZAZiANe->WebService.Enviar.Erros;
      std::string texto;
      for (std::size_t i = 0; i < erros.Count(); ++i)
        texto += (texto.empty() ? "" : "\r") + erros[i].Codigo + " - " + erros[i].Descricao;
      throw core::ValidationError(!texto.empty() ? texto
                                  : fZAZiANe->Configuracoes.Geral.TipoDoc == ane::TTipoDoc::tdMDFe
                                      ? std::string("A seguradora não averbou o MDF-e.")
                                      : std::string("A seguradora não averbou o CT-e."));
    }
    gravarResposta(cdaverbacao);
  } catch (const std::exception& erro) {
    pessoa.inform(erro.what());
    return false;
  }
  try {
    fZAZiANe->Documentos.GerarANe();
    if (doc.GravarXML()) pessoa.inform("Arquivo gerado em: " + doc.NomeArq);
  } catch (const std::exception& erro) {
    pessoa.ask(core::MessageKind::Error, erro.what(), core::ButtonOk);
  }
  return true;
}

void TControllerFaturamentoAverbacao::gravarResposta(std::int32_t cdaverbacao) {
  const std::int64_t e = session().cdempresa();
  const ane::TANeEnviarResponse& r = fZAZiANe->WebService.Enviar;
  const bool elt = fZAZiANe->Configuracoes.Geral.Seguradora() == ane::TSeguradora::segELT;
  const bool mdfe = fZAZiANe->Configuracoes.Geral.TipoDoc == ane::TTipoDoc::tdMDFe;
  const std::string xml = fZAZiANe->Documentos.Count() > 0 ? fZAZiANe->Documentos[0].Xml : std::string();
  // The insurer's answer as received first: a conversion below that fails
  // leaves it stored beside the row.
  session().confire().execute("update averbacao set dsxml = :x where cdempresa = :e and cdaverbacao = :a",
                              {{"x", averbacaoTexto(xml)}, {"e", e}, {"a", cdaverbacao}});
  const core::Value codigo =
      r.CodigoVerificacao.empty() ? core::Value() : core::Value(std::stoi(r.CodigoVerificacao));
  const core::Value tipo = r.tpDoc.empty() ? core::Value() : core::Value(std::stoi(r.tpDoc));
  const core::Value data = r.DataHora.isEmpty() ? core::Value() : core::Value(core::Date(r.DataHora));
  db::Transaction tr(session().confire());
  if (elt) {
    tr.execute("update averbacao set nucnpj = :cnpj, nucte = :cte, tsemissao = :ts, dsarquivo = :arq, nudocumento = :n, "
               "nucodigo = :cod, nuprotocolo = :p, dsstatus = :st, dsxml = :x, nustdocumento = '00' where cdempresa = "
               ":e and cdaverbacao = :a",
               {{"cnpj", averbacaoTexto(r.CNPJCliente)},
                {"cte", averbacaoTexto(r.CTe)},
                {"ts", r.DataHora.isEmpty() ? core::Value() : core::Value(r.DataHora)},
                {"arq", averbacaoTexto(r.NomeArq)},
                {"n", averbacaoTexto(r.Numero)},
                {"cod", codigo},
                {"p", averbacaoTexto(r.Protocolo)},
                {"st", averbacaoTexto(r.Status)},
                {"x", averbacaoTexto(xml)},
                {"e", e},
                {"a", cdaverbacao}});
  } else {
    tr.execute(std::string("update averbacao set nudocumento = :n, nuserie = :s, dsfilial = :f, nucnpj = :cnpj, "
                           "cdtpdocumento = :tp, ") +
                   (mdfe ? "dtchancela" : "dtaverbado") +
                   " = :d, nuprotocolo = :p, dsxml = :x, nustdocumento = '00' where cdempresa = :e and cdaverbacao = :a",
               {{"n", averbacaoTexto(r.Numero)},
                {"s", averbacaoTexto(r.Serie)},
                {"f", averbacaoTexto(r.Filial)},
                {"cnpj", averbacaoTexto(r.CNPJCliente)},
                {"tp", tipo},
                {"d", data},
                {"p", averbacaoTexto(r.Protocolo)},
                {"x", averbacaoTexto(xml)},
                {"e", e},
                {"a", cdaverbacao}});
    for (std::size_t i = 0; i < r.DadosSeguro.Count(); ++i) {
      const auto& s = r.DadosSeguro[i];
      tr.execute("insert into averbacaoseguro (cdempresa, cdaverbacaoseguro, cdaverbacao, nmaverbacao, nucnpjseguradora, "
                 "nmseguradora, nuapolice, dstpmov, dstpddr, vlaverbado, nmrmaverbado) values (:e, :c, :a, :n, :cnpj, "
                 ":nm, :ap, :mov, :ddr, :v, :ramo)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "averbacaoseguro")},
                  {"a", cdaverbacao},
                  {"n", averbacaoTexto(s.NumeroAverbacao)},
                  {"cnpj", averbacaoTexto(s.CNPJSeguradora)},
                  {"nm", averbacaoTexto(s.NomeSeguradora)},
                  {"ap", averbacaoTexto(s.NumApolice)},
                  {"mov", averbacaoTexto(s.TpMov)},
                  {"ddr", averbacaoTexto(s.TpDDR)},
                  {"v", core::Currency::fromDouble(s.ValorAverbado)},
                  {"ramo", averbacaoTexto(s.RamoAverbado)}});
    }
    for (std::size_t i = 0; i < r.Info.Count(); ++i)
      tr.execute("insert into averbacaoinformacao (cdempresa, cdaverbacaoinformacao, cdaverbacao, nucodigo, dsdescricao) "
                 "values (:e, :c, :a, :n, :d)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "averbacaoinformacao")},
                  {"a", cdaverbacao},
                  {"n", averbacaoTexto(r.Info[i].Codigo)},
                  {"d", averbacaoTexto(r.Info[i].Descricao)}});
    for (std::size_t i = 0; i < r.Erros.Count(); ++i)
      tr.execute("insert into averbacaoerro (cdempresa, cdaverbacaoerro, cdaverbacao, nucodigo, dsdescricao, vlesperado, "
                 "vlinformado) values (:e, :c, :a, :n, :d, :ve, :vi)",
                 {{"e", e},
                  {"c", persistence::TGerar::GerarCodigo(tr, "averbacaoerro")},
                  {"a", cdaverbacao},
                  {"n", averbacaoTexto(r.Erros[i].Codigo)},
                  {"d", averbacaoTexto(r.Erros[i].Descricao)},
                  {"ve", averbacaoTexto(r.Erros[i].ValorEsperado)},
                  {"vi", averbacaoTexto(r.Erros[i].ValorInformado)}});
  }
  tr.commit();
}

}  // namespace orvane::transport
