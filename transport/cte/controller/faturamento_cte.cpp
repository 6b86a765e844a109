#include "transport/cte/controller/faturamento_cte.h"

#include <cctype>
#include <functional>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/cte/component.h"
#include "dfe/cte/webservices/webservices.h"
#include "einvoice/issue/controller/dialogos_nfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "masterdata/company/orm/empresa.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/dfe/certificate.h"
#include "transport/cte/controller/cte_gerar.h"
#include "transport/cte/controller/distribuicao_cte.h"
#include "transport/cte/model/ctetransportadora.h"
#include "transport/cte/model/model_cte.h"
#include "transport/cte/orm/cte.h"

namespace orvane::transport {

namespace c = ::orvane::dfe::cte;
using persistence::session;

namespace {

// The codes that say nothing of the document itself: no answer, the batch
// received, in process or not found, or the document authorised (a failure
// after an authorisation is no rejection).
bool faturamentoSemDesfecho(int cStat) {
  return cStat == 0 || cStat == 100 || cStat == 150 || (cStat >= 103 && cStat <= 106);
}

bool faturamentoCaractereChave(char ch, std::size_t pos) {
  if (ch >= '0' && ch <= '9') return true;
  // The CNPJ occupies positions 7 to 18 (zero-based 6 to 17); its first twelve
  // characters may be letters.
  return ch >= 'A' && ch <= 'Z' && pos >= 6 && pos < 18;
}

std::string faturamentoEscapar(const std::string& t) {
  std::string r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char ch = t[i];
    if (ch == '&') {
      // An entity already written stays as it is.
      static const char* const kEntidades[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
      bool entidade = false;
      for (const char* e : kEntidades)
        if (t.compare(i, std::char_traits<char>::length(e), e) == 0) entidade = true;
      r += entidade ? "&" : "&amp;";
    } else if (ch == '<') {
      r += "&lt;";
    } else if (ch == '>') {
      r += "&gt;";
    } else {
      r += ch;
    }
  }
  return r;
}

std::string faturamentoSemCdata(std::string xml, const std::string& tag) {
  const std::string abre = "<" + tag + "><![CDATA[", fecha = "]]></" + tag + ">";
  std::size_t p = 0;
  while ((p = xml.find(abre, p)) != std::string::npos) {
    const std::size_t ini = p + abre.size();
    const std::size_t fim = xml.find(fecha, ini);
    if (fim == std::string::npos) break;
    const std::string texto = "<" + tag + ">" + faturamentoEscapar(xml.substr(ini, fim - ini)) + "</" + tag + ">";
    xml.replace(p, fim + fecha.size() - p, texto);
    p += texto.size();
  }
  return xml;
}

std::string faturamentoChaveDoId(const std::string& id) {
  return core::startsWithIgnoreCase(id, "cte") ? id.substr(3) : id;
}

}  // namespace

std::string TControllerFaturamentoCTe::ChaveDoTexto(const std::string& texto) {
  for (std::size_t i = 0; i + 44 <= texto.size(); ++i) {
    std::size_t n = 0;
    while (n < 44 && faturamentoCaractereChave(texto[i + n], n)) ++n;
    if (n == 44) return texto.substr(i, 44);
  }
  return {};
}

std::string TControllerFaturamentoCTe::TratarXML(const std::string& xml) {
  return faturamentoSemCdata(faturamentoSemCdata(xml, "qrCodCTe"), "qrCodMDFe");
}

TControllerFaturamentoCTe::TControllerFaturamentoCTe()
    : fcte(std::make_unique<TCte>()), FZAZiCTe(std::make_unique<c::TZAZiCTe>()) {
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*FZAZiCTe);
  masterdata::TEmpresaCertificado& cert = dfe.certificado;
  if (cert.dtvencimento.isEmpty()) {
    try {
      if (auto c = FZAZiCTe->Certificado()) {
        cert.dtvencimento = core::Date(c->summary().notAfter);
        cert.Update();
      }
    } catch (const std::exception&) {
      // the expiry date is only a reminder
    }
  }
  if (!cert.dtvencimento.isEmpty()) cert.AvisoVencimento();
  if (dfe.webservice.cdambiente == 1) session().interaction().inform("Está no ambiente de homologação.");
}

TControllerFaturamentoCTe::~TControllerFaturamentoCTe() = default;

void TControllerFaturamentoCTe::carregar(std::int32_t acdcte) {
  if (!fcte->Select(acdcte)) throw core::ValidationError("CTE Inexistente no banco de dados.");
  fcte->duplicata.Ler(acdcte, "cdcte");
  fcte->ctetransportadora.Ler(acdcte, "cdcte");
}

void TControllerFaturamentoCTe::recarregar() { carregar(fcte->cdcte); }

void TControllerFaturamentoCTe::carregarXML() {
  FZAZiCTe->Conhecimentos.Clear();
  if (fcte->dsxml.empty() || !FZAZiCTe->Conhecimentos.LoadFromString(fcte->dsxml))
    throw core::ValidationError("XML não é um documento válido.");
}

void TControllerFaturamentoCTe::gerar(bool silencioso) {
  TCte& t = *fcte;
  if (!t.nuchavenfe.empty()) throw core::ValidationError("Conhecimento já foi enviad0.");
  auto obrigatorio = [](const char* campo) {
    throw core::ValidationError(std::string(campo) + " é um campo obrigatório.");
  };
  if (t.dtemissao.isEmpty()) obrigatorio("data emissão");
  if ((t.ConsistirDtPrevisaoi() && t.dtprevisaoi.isEmpty()) ||
      (t.cdctetpprevisaoentrega == 5 && t.dtprevisaoF.isEmpty()))
    obrigatorio("data previsão de entrega");
  t.CheckProdutoPredominante();
  t.VerificarVlDuplicataMaiorVlReceber();
  TCTEGerar::Gerar(*FZAZiCTe, t.cdcte);
  FZAZiCTe->Conhecimentos.Assinar();
  FZAZiCTe->Conhecimentos.Validar();
  if (silencioso) return;
  c::Conhecimento& doc = FZAZiCTe->Conhecimentos.Items(0);
  session().interaction().ask(core::MessageKind::Information,
                              "Chave\r" + faturamentoChaveDoId(doc.CTe().infCTe.Id), core::ButtonOk,
                              fexibe + " " + std::to_string(t.nucte) + " Validada");
  try {
    imprimirDACTE(t.nustdocumento == stcte::cancelado);
  } catch (const std::exception& e) {
    session().interaction().warn(e.what());
  }
  if (t.cdcteformaemissao == 5 && t.nuchavecontingencia.empty()) {
    const std::string chave = faturamentoChaveDoId(doc.CTe().infCTe.Id);
    session().confire().execute(
        "update cte set nuchavecontingencia = :n, nuchavenfe = :k, dsxml = :x where cdempresa = :e and cdcte = :c",
        {{"n", FZAZiCTe->GerarChaveContingencia(doc.CTe())},
         {"k", chave},
         {"x", doc.XMLAssinado()},
         {"e", t.cdempresa},
         {"c", t.cdcte}});
    recarregar();
  }
}

void TControllerFaturamentoCTe::Validar(std::int32_t acdcte, bool abosilencioso) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  w.gerar(abosilencioso);
}

std::string TControllerFaturamentoCTe::ExibirXML(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  w.gerar(true);
  return w.FZAZiCTe->Conhecimentos.Items(0).XMLOriginal();
}

void TControllerFaturamentoCTe::StatusServico() {
  TControllerFaturamentoCTe w;
  c::TCTeStatusServico& s = w.FZAZiCTe->WebServices().StatusServico;
  s.Executar();
  session().interaction().inform(s.xMotivo);
}

void TControllerFaturamentoCTe::DistribuicaoDFE() {
  TControllerFaturamentoCTe w;
  TControllerFaturamentoCTEDistribuicao::Processar(*w.FZAZiCTe);
}

void TControllerFaturamentoCTe::ImprimirCte(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  w.carregarXML();
  w.imprimirDACTE(w.fcte->nustdocumento == stcte::cancelado);
}

// ---------------------------------------------------------------- recording

void TControllerFaturamentoCTe::gravarAutorizacao(c::Conhecimento& doc) {
  TCte& t = *fcte;
  const c::TProcCTe& p = doc.CTe().procCTe;
  const std::string chave = faturamentoChaveDoId(!p.chCTe.empty() ? p.chCTe : doc.CTe().infCTe.Id);
  TModelCTE::SalvarXmlnoBanco(t, tretornocte{TratarXML(doc.XMLOriginal()), chave, p.nProt});
  recarregar();
}

bool TControllerFaturamentoCTe::registrarAutorizacao(c::Conhecimento& doc) {
  try {
    gravarAutorizacao(doc);
  } catch (const std::exception& e) {
    avisarPendente(std::string("A autorização não foi gravada: ") + e.what());
    return false;
  }
  posAutorizacao();
  return true;
}

void TControllerFaturamentoCTe::avisarPendente(const std::string& erro) {
  session().interaction().ask(
      core::MessageKind::Warning,
      "O envio do CT-e " + std::to_string(fcte->nucte) + " não foi concluído:\r" + erro +
          "\rA SEFAZ pode ter recebido o CT-e: ele fica na situação 99 com o XML assinado guardado.\r"
          "Use \"Consultar\" (ou \"Enviar\" de novo) para buscar na SEFAZ o resultado antes de qualquer novo envio.",
      core::ButtonOk, fexibe);
}

void TControllerFaturamentoCTe::posAutorizacao() {
  core::Interaction& pessoa = session().interaction();
  // Printing and e-mail come after the authorisation is recorded; a failure of
  // one of them stops neither the others nor the record.
  auto protegido = [&](const std::function<void()>& passo) {
    try {
      passo();
    } catch (const std::exception& e) {
      pessoa.ask(core::MessageKind::Error, e.what(), core::ButtonOk);
    }
  };
  protegido([&] { imprimirDACTE(false); });
  const TCte& t = *fcte;
  protegido([&] {
    if (pessoa.confirm("Enviar email remetente?")) enviarParaCliente(t.cdremetente);
  });
  protegido([&] {
    if (!pessoa.confirm("Enviar email destinatário?")) return;
    switch (t.cdctetptomador) {
      case 1: enviarParaCliente(t.cdremetente); break;
      case 2: enviarParaCliente(t.cdexpedidor); break;
      case 3: enviarParaCliente(t.cdrecebedor); break;
      case 4: enviarParaCliente(t.cddestinatario); break;
      case 5: enviarParaCliente(t.cdtomador); break;
      default: break;
    }
  });
  // The vehicle owner's payable of the first carrier line, unless it has one.
  protegido([&] {
    if (TModelCTETransportadora::GerarAutpagtoCte(t.cdcte)) pessoa.inform("Contas a Pagar gerado!");
  });
}

// ---------------------------------------------------------------- the query

void TControllerFaturamentoCTe::mostrarResposta() {
  einvoice::ExibirXMLEmArvore("Consulta CTE na SEFAZ", FZAZiCTe->WebServices().Consulta.RetWS);
}

int TControllerFaturamentoCTe::consultarChave(const std::string& chave, bool mostrar) {
  TCte& t = *fcte;
  core::Interaction& pessoa = session().interaction();
  c::TCTeConsulta& q = FZAZiCTe->WebServices().Consulta;
  q.SetCTeChave(chave);
  q.Executar();
  c::Conhecimento* doc = nullptr;
  for (std::size_t i = 0; i < FZAZiCTe->Conhecimentos.Count() && !doc; ++i)
    if (FZAZiCTe->Conhecimentos.Items(i).NumID() == q.CTeChave()) doc = &FZAZiCTe->Conhecimentos.Items(i);
  const std::string& st = t.nustdocumento;
  switch (q.cStat) {
    case 100:
    case 150:
      if (st == stcte::autorizado || !doc || doc->CTe().procCTe.nProt.empty()) {
        if (mostrar) mostrarResposta();
        return 0;
      }
      return registrarAutorizacao(*doc) ? 1 : 0;
    case 101:
      if (st == stcte::autorizado || st == stcte::naoEnviado) {
        if (!pessoa.confirm("CT-e está cancelado na SEFAZ mas não está cancelado no sistema.\r"
                            "Processar cancelamento no sistema?"))
          return 0;
        t.VerificarSePodeCancelar();
        if (!t.Cancelar()) return 0;
        session().confire().execute(
            "update cte set nuchavenfe = :k, dsxmlcancel = :x where cdempresa = :e and cdcte = :c",
            {{"k", q.CTeChave()}, {"x", q.RetWS}, {"e", t.cdempresa}, {"c", t.cdcte}});
        recarregar();
        return 1;
      }
      if (st == stcte::cancelado) pessoa.inform("CT-e está cancelado na SEFAZ e também está cancelado no sistema.");
      return 0;
    case 110:
      if (st == stcte::autorizado || st == stcte::naoEnviado) {
        if (!pessoa.confirm("CT-e está denegado na SEFAZ mas não está denegado no sistema.\rProcessar no sistema?"))
          return 0;
        t.VerificarSePodeCancelar();
        if (!t.Denegar()) return 0;
        session().confire().execute(
            "update cte set nuchavenfe = :k, dsxmlcancel = :x where cdempresa = :e and cdcte = :c",
            {{"k", q.CTeChave()}, {"x", q.RetWS}, {"e", t.cdempresa}, {"c", t.cdcte}});
        recarregar();
        return 1;
      }
      return 0;
    case 217:
      if (mostrar) mostrarResposta();
      return -1;
    default:
      if (mostrar) mostrarResposta();
      return 0;
  }
}

bool TControllerFaturamentoCTe::consultarComPergunta(const std::string& chave) {
  // The box offers the CT-e's key: an answer left empty keeps it.
  const auto r = session().interaction().askText("Consulta CT", "Chave: " + chave, false);
  if (!r) return false;
  const std::string digitada = core::trimBlanks(*r);
  return consultarChave(digitada.empty() ? chave : digitada, true) == 1;
}

bool TControllerFaturamentoCTe::Consultar(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  std::string chave = w.fcte->nuchavenfe;
  if (chave.empty()) {
    // A pending send is asked for by the very document that went out.
    if (w.fcte->nustdocumento == stcte::enviado && !w.fcte->dsxml.empty()) w.carregarXML();
    else if (w.FZAZiCTe->Conhecimentos.Count() == 0) w.gerar(true);
    chave = faturamentoChaveDoId(w.FZAZiCTe->Conhecimentos.Items(0).CTe().infCTe.Id);
  } else if (!w.fcte->dsxml.empty()) {
    try {
      w.carregarXML();
    } catch (const std::exception&) {
      w.FZAZiCTe->Conhecimentos.Clear();
    }
  }
  return w.consultarComPergunta(chave);
}

// ---------------------------------------------------------------- the send

bool TControllerFaturamentoCTe::Enviar(std::int32_t acdcte) {
  TControllerFaturamentoCTe w;
  w.carregar(acdcte);
  return w.enviar();
}

bool TControllerFaturamentoCTe::enviar() {
  TCte& t = *fcte;
  const masterdata::TEmpresa& empresa = sessaoCte().Empresa();
  if (!t.nuchavenfe.empty()) throw core::ValidationError("Conhecimento já foi enviad0.");
  if (empresa.bocteseguradora == "S" &&
      (t.ctetransportadora.items.empty() || t.ctetransportadora.items[0]->nuseguradora.empty()))
    throw core::ValidationError("número da seguradora é um campo obrigatório.");
  c::TWebServices& ws = FZAZiCTe->WebServices();

  // A send whose outcome is not known: the authority is asked for the key of the
  // document that went out, and only without a record of it the same document
  // goes again.
  const bool pendente = t.nustdocumento == stcte::enviado && !t.dsxml.empty();
  if (pendente) {
    carregarXML();
    c::Conhecimento& doc = FZAZiCTe->Conhecimentos.Items(0);
    int r = 0;
    try {
      r = consultarChave(doc.NumID(), false);
    } catch (const std::exception& e) {
      avisarPendente(e.what());
      return false;
    }
    if (r == 1) return fcte->nustdocumento == stcte::autorizado;
    if (r == 0) {
      avisarPendente("Código de retorno: " + std::to_string(ws.Consulta.cStat) + "\rMotivo: " + ws.Consulta.XMotivo);
      return false;
    }
  } else {
    const std::int32_t forma = einvoice::TDfeZazi::sessao().cte.cdformaemissaocte;
    session().confire().execute("update cte set cdcteformaemissao = :f where cdempresa = :e and cdcte = :c",
                                {{"f", forma}, {"e", t.cdempresa}, {"c", t.cdcte}});
    t.cdcteformaemissao = forma;
    gerar(true);
  }
  c::Conhecimento& doc = FZAZiCTe->Conhecimentos.Items(0);
  const std::int64_t lote = persistence::TGetSQL::getInt("select gen_id(numlote, 1) from rdb$database");
  // "99" and the signed document together, before anything goes out.
  session().confire().execute(
      "update cte set nustdocumento = '99', dsxml = :x where cdempresa = :e and cdcte = :c",
      {{"x", doc.XMLAssinado()}, {"e", t.cdempresa}, {"c", t.cdcte}});
  t.nustdocumento = stcte::enviado;
  t.dsxml = doc.XMLAssinado();

  std::string erro;
  bool autorizado = false;
  try {
    autorizado = FZAZiCTe->Enviar(lote, false, false) && doc.Confirmado();
    if (!autorizado) erro = ws.Retorno.Msg.empty() ? ws.Enviar.Msg : ws.Retorno.Msg;
  } catch (const std::exception& e) {
    erro = e.what();
  }
  if (autorizado) return registrarAutorizacao(doc);

  // The authority's answer about the document: that of the send, or of the
  // receipt once a batch was received.
  const bool recebido = ws.Enviar.cStat == 103;
  const int cStat = recebido ? ws.Retorno.cStat : ws.Enviar.cStat;
  const std::string motivo = recebido ? ws.Retorno.xMotivo : ws.Enviar.xMotivo;
  if (faturamentoSemDesfecho(cStat)) {
    const std::string duplicada = "Rejeicao: Duplicidade de CT-e, com diferenca na Chave de Acesso";
    if (erro.compare(0, duplicada.size(), duplicada) == 0) {
      const std::string chave = ChaveDoTexto(erro);
      session().interaction().inform(erro);
      if (!chave.empty()) return consultarChave(chave, true) == 1;
    }
    avisarPendente(erro);
    return false;
  }
  if (cStat == 204) return consultarComPergunta(doc.NumID());
  // A refusal of the document itself: back to "98" without key, protocol or XML.
  session().confire().execute(
      "update cte set nustdocumento = '98', dsxml = null, nuchavenfe = null, nuprotocolo = null where cdempresa = :e "
      "and cdcte = :c",
      {{"e", t.cdempresa}, {"c", t.cdcte}});
  recarregar();
  throw core::ValidationError("Código de retorno: " + std::to_string(cStat) + "\r" + "Motivo: " + motivo);
}

}  // namespace orvane::transport
