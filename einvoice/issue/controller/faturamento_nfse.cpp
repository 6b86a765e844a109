#include "einvoice/issue/controller/faturamento_nfse.h"

#include <fstream>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "einvoice/issue/zazi/nfse_gerar.h"
#include "einvoice/settings/zazi/dfe.h"
#include "einvoice/xmlstore/orm/saidaxml.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "masterdata/company/orm/empresa.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"
#include "printforms/nfse/classe/danfse_fr.h"

namespace orvane::einvoice {

namespace nfse = ::orvane::dfe::nfse;
namespace db = platform::db;
using persistence::session;

namespace {

constexpr std::int32_t kNFSeAutorizada = 1;

std::string codigoDoPrimeiroErro(const nfse::TNFSeWebserviceResponse& r) {
  return r.Erros.Count() > 0 ? r.Erros[0].Codigo : std::string();
}

}  // namespace

TControllerFaturamentoNFSE::TControllerFaturamentoNFSE()
    : fsaida(std::make_unique<invoicing::TSaida>()),
      fnfse(std::make_unique<nfse::TZAZiNFSeX>()),
      fdanfse(std::make_unique<printforms::TZAZiNFSeXDANFSeFR>()) {
  fdanfse->SetZAZiNFSe(fnfse.get());
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*fnfse);
  if (dfe.webservice.cdambiente == 1) session().interaction().inform("Está no ambiente de homologação.");
}

TControllerFaturamentoNFSE::~TControllerFaturamentoNFSE() {
  if (fdanfse) fdanfse->SetZAZiNFSe(nullptr);
}

void TControllerFaturamentoNFSE::mostrar(const nfse::TNFSeWebserviceResponse& r, const char* metodo,
                                         bool silencioso) {
  if (silencioso) return;
  std::string t = std::string("Método Executado: ") + metodo + "\r\nSucesso       : " + (r.Sucesso ? "True" : "False");
  if (r.Erros.Count() > 0) {
    t += "\r\nErro(s):";
    for (std::size_t i = 0; i < r.Erros.Count(); ++i)
      t += "\r\nCódigo  : " + r.Erros[i].Codigo + "\r\nMensagem: " + r.Erros[i].Descricao + "\r\nCorreção: " +
           r.Erros[i].Correcao;
  }
  if (r.Alertas.Count() > 0) {
    t += "\r\nAlerta(s):";
    for (std::size_t i = 0; i < r.Alertas.Count(); ++i)
      t += "\r\nCódigo  : " + r.Alertas[i].Codigo + "\r\nMensagem: " + r.Alertas[i].Descricao;
  }
  for (std::size_t i = 0; i < fnfse->NotasFiscais.Count(); ++i) {
    const nfse::TNFSe& n = fnfse->NotasFiscais[i].NFSe();
    t += "\r\nNFS-e Numero....: " + n.Numero + "\r\nCod. Verificacao: " + n.CodigoVerificacao +
         "\r\nPrestador.......: " + n.Prestador.RazaoSocial + "\r\nTomador.........: " + n.Tomador.RazaoSocial;
  }
  session().interaction().inform(t);
}

void TControllerFaturamentoNFSE::gravar() {
  invoicing::TSaida& s = *fsaida;
  nfse::TNotaFiscal& nota = fnfse->NotasFiscais[0];
  // The document as the provider returned it, read again into the model.
  const std::string xml = nota.XmlNfse;
  const nfse::TNFSe& n = nota.NFSe();
  std::string numero;
  for (char c : n.Numero)
    if (c >= '0' && c <= '9') numero += c;
  if (numero.empty()) throw core::ValidationError("NFS-e sem número retornada pelo provedor.");
  const std::int64_t nunfse = std::stoll(numero.size() > 18 ? numero.substr(numero.size() - 18) : numero);
  const std::int64_t nusaida = std::stoll(numero.size() > 9 ? numero.substr(numero.size() - 9) : numero);
  // The key the provider gave (the national access key); else the file key.
  const std::string chave = fnfse->GetNumID(&n);
  db::Transaction tr(session().confire());
  tr.execute("update saida set nunfse = :n, nurps = :r, nusaida = :s, nuchavenfse = :k, nustdocumento = '00', "
             "nudocfiscalicms = '98' where cdempresa = :e and cdsaida = :c",
             {{"n", nunfse},
              {"r", static_cast<std::int32_t>(s.nusaida)},
              {"s", nusaida},
              {"k", chave.substr(0, 50)},
              {"e", s.cdempresa},
              {"c", s.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kNFSeAutorizada, xml, false);
  tr.commit();
  fsaida->LerDados(s.cdsaida);
  fsaida->AtualizarNumeroDuplicata();
}

bool TControllerFaturamentoNFSE::enviar(std::int32_t cdsaida, bool silencioso) {
  invoicing::TSaida& s = *fsaida;
  if (!s.LerDados(cdsaida)) return false;
  s.VerificarDataEmissao();
  s.ConsistirReponsavelRetencao();
  if (s.nulote == 0) s.GerarNumeroLote();
  if (!TNFSEGerar::Executar(cdsaida, *fnfse)) return false;
  fnfse->Emitir(std::to_string(s.nulote), nfse::TmodoEnvio::meAutomatico, !silencioso);
  const nfse::TNFSeEmiteResponse& r = fnfse->WebService.Emite;
  mostrar(r, "Enviar", silencioso);
  if (!codigoDoPrimeiroErro(r).empty()) return false;
  if (fnfse->NotasFiscais.Count() == 0 || !fnfse->NotasFiscais[0].Confirmada) return false;
  gravar();
  return true;
}

bool TControllerFaturamentoNFSE::consultar(std::int32_t cdsaida, bool silencioso) {
  invoicing::TSaida& s = *fsaida;
  if (!s.LerDados(cdsaida)) return false;
  if (!TNFSEGerar::Executar(cdsaida, *fnfse)) return false;
  nfse::TNFSeConsultaNFSeporRpsResponse& c = fnfse->WebService.ConsultaNFSeporRps;
  c.Clear();
  // The national provider asks by the DPS id, the municipal ones by the RPS number.
  nfse::TNFSe& n = fnfse->NotasFiscais[0].NFSe();
  std::string xml, alertas;
  fnfse->Provider()->GerarXml(n, xml, alertas);
  c.NumeroRps = fnfse->Configuracoes.Geral.Provedor == nfse::TnfseProvedor::proPadraoNacional
                    ? n.InfID.ID
                    : std::to_string(s.nurps != 0 ? s.nurps : static_cast<std::int32_t>(s.nusaida));
  c.SerieRps = s.serie.nuserie;
  c.TipoRps = "1";
  fnfse->Provider()->ConsultaNFSeporRps();
  mostrar(c, "Consultar NFSe por RPS", silencioso);
  if (!c.Sucesso) {
    fsaida->nustdocumento = "98";
    db::Transaction tr(session().confire());
    tr.execute("update saida set nustdocumento = '98' where cdempresa = :e and cdsaida = :c",
               {{"e", s.cdempresa}, {"c", s.cdsaida}});
    tr.commit();
    return false;
  }
  // The national query answers the key; the NFS-e comes from the query by key.
  if (!c.idNota.empty() && !fnfse->NotasFiscais[0].Confirmada) {
    nfse::TNFSeConsultaNFSeResponse& k = fnfse->WebService.ConsultaNFSe;
    fnfse->ConsultarNFSePorChave(c.idNota);
    mostrar(k, "Consultar NFSe por Chave", silencioso);
  }
  nfse::TNotaFiscal* autorizada = nullptr;
  for (std::size_t i = 0; i < fnfse->NotasFiscais.Count(); ++i)
    if (fnfse->NotasFiscais[i].Confirmada) autorizada = &fnfse->NotasFiscais[i];
  if (!autorizada) return false;
  if (autorizada != &fnfse->NotasFiscais[0]) {
    fnfse->NotasFiscais[0].XmlNfse = autorizada->XmlNfse;
    fnfse->NotasFiscais[0].SetXmlNfse(autorizada->XmlNfse);
    fnfse->NotasFiscais[0].Confirmada = true;
  }
  gravar();
  if (!silencioso) fnfse->NotasFiscais[0].Imprimir();
  return true;
}

bool TControllerFaturamentoNFSE::Enviar(std::int32_t cdsaida, bool silencioso) {
  TControllerFaturamentoNFSE c;
  return c.enviar(cdsaida, silencioso);
}

bool TControllerFaturamentoNFSE::ConsultarNFSEporRPS(std::int32_t cdsaida, bool silencioso) {
  TControllerFaturamentoNFSE c;
  return c.consultar(cdsaida, silencioso);
}

bool TControllerFaturamentoNFSE::Cancelar(std::int32_t cdsaida) {
  TControllerFaturamentoNFSE c;
  invoicing::TSaida& s = *c.fsaida;
  if (!s.LerDados(cdsaida)) return false;
  // The national standard cancels by an event on the NFS-e's key.
  if (c.fnfse->Configuracoes.Geral.Provedor == nfse::TnfseProvedor::proPadraoNacional) {
    nfse::TInfEvento ev;
    ev.pedRegEvento.tpAmb = c.fnfse->Configuracoes.WebServices.Ambiente == dfe::TZAZiTipoAmbiente::taProducao ? 1 : 2;
    ev.pedRegEvento.verAplic = "Orvane";
    ev.pedRegEvento.dhEvento = c.fnfse->Relogio.agora();
    ev.pedRegEvento.chNFSe = s.nuchavenfse;
    ev.pedRegEvento.tpEvento = nfse::TtpEvento::teCancelamento;
    ev.pedRegEvento.cMotivo = 1;
    ev.pedRegEvento.xMotivo = "Erro na emissão da nota fiscal de serviço";
    c.fnfse->EnviarEvento(ev);
    const nfse::TNFSeEnviarEventoResponse& r = c.fnfse->WebService.EnviarEvento;
    c.mostrar(r, "Cancelar NFSe", false);
    // The cancellation the interface registered is the invoice's: cancelled ("02").
    if (r.Sucesso && r.SucessoCanc) {
      db::Transaction tr(session().confire());
      tr.execute("update saida set nustdocumento = '02' where cdempresa = :e and cdsaida = :c",
                 {{"e", s.cdempresa}, {"c", s.cdsaida}});
      tr.commit();
    }
    return r.Sucesso;
  }
  nfse::TInfCancelamento inf;
  inf.NumeroNFSe = std::to_string(s.nusaida);
  inf.SerieNFSe = s.serie.nuserie;
  inf.ChaveNFSe = std::to_string(s.nusaida);
  inf.NumeroLote = std::to_string(s.nulote);
  inf.NumeroRps = s.nurps;
  inf.SerieRps = s.serie.nuserie;
  inf.ValorNFSe = s.vltotal.toDouble();
  // The municipal layouts ask for the reason's code: "1", an error in the issue, as the
  // national event says.
  inf.CodCancelamento = "1";
  inf.MotCancelamento = "Erro na emissão da nota fiscal de serviço";
  c.fnfse->CancelarNFSe(inf);
  const nfse::TNFSeCancelaNFSeResponse& r = c.fnfse->WebService.CancelaNFSe;
  c.mostrar(r, "Cancelar NFSe", false);
  // Cancelled only on the municipality's confirmation.
  if (r.Sucesso && r.RetCancelamento.Situacao == "Cancelado") {
    db::Transaction tr(session().confire());
    tr.execute("update saida set nustdocumento = '02' where cdempresa = :e and cdsaida = :c",
               {{"e", s.cdempresa}, {"c", s.cdsaida}});
    tr.commit();
  }
  return r.Sucesso;
}

void TControllerFaturamentoNFSE::prepararDANFSe(const std::filesystem::path& pastaPdf) {
  invoicing::TSaida& s = *fsaida;
  const std::string arquivo = fdanfse->FastFile;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(arquivo, ec))
    throw core::ValidationError("Arquivo " + arquivo + " não está disponível no diretório do executável.\r" +
                                "Restaure o arquivo para realizar a impressão.");
  if (!pastaPdf.empty()) fdanfse->PathPDF = pastaPdf.string();
  fdanfse->MostraPreview = true;
  fdanfse->MostraSetup = true;
  fdanfse->Cancelada = s.nustdocumento == "02";
  const std::string xml = invoicing::TModelSaida::TratarDataEmissaoNFSEXML(TModelSaidaXML::dsxml(s.cdsaida, kNFSeAutorizada));
  if (xml.empty()) throw core::ValidationError("Nota Fiscal eletrônica de serviço inexistente.");
  fnfse->NotasFiscais.Clear();
  fnfse->NotasFiscais.LoadFromString(xml);
  // The provider data printed is the company's current one.
  const masterdata::TEmpresa& e = invoicing::sessionLists().Empresa();
  nfse::TDadosPrestador& p = fnfse->NotasFiscais[0].NFSe().Prestador;
  p.RazaoSocial = e.rzsocial;
  p.NomeFantasia = e.nmempresa;
  p.Endereco.Endereco = e.dsendereco;
  p.Endereco.Numero = e.dsnumero;
  p.Endereco.Complemento = e.dscomplemento;
  p.Endereco.Bairro = e.nmbairro;
  p.Endereco.CEP = e.nucep;
  p.Contato.Telefone = e.nufone1;
  p.Contato.Email = e.email;
}

void TControllerFaturamentoNFSE::Imprimir(std::int32_t cdsaida) {
  TControllerFaturamentoNFSE c;
  if (!c.fsaida->LerDados(cdsaida)) return;
  c.prepararDANFSe({});
  c.fnfse->NotasFiscais[0].Imprimir();
}

std::string TControllerFaturamentoNFSE::ImprimirPDF(std::int32_t cdsaida, const std::filesystem::path& pasta) {
  TControllerFaturamentoNFSE c;
  if (!c.fsaida->LerDados(cdsaida)) return {};
  const std::filesystem::path destino = pasta.empty() ? platform::os::userTempDir() : pasta;
  c.prepararDANFSe(destino);
  c.fdanfse->ImprimirDANFSePDF(&c.fnfse->NotasFiscais[0].NFSe());
  return c.fdanfse->ArquivoPDF();
}

std::string TControllerFaturamentoNFSE::ExportarXML(std::int32_t cdsaida, const std::filesystem::path& pasta) {
  TControllerFaturamentoNFSE c;
  if (!c.fsaida->LerDados(cdsaida)) return {};
  const std::string xml = TModelSaidaXML::dsxml(cdsaida, kNFSeAutorizada);
  if (xml.empty()) throw core::ValidationError("Nota Fiscal eletrônica de serviço inexistente.");
  const std::filesystem::path destino = pasta.empty() ? platform::os::userTempDir() : pasta;
  std::filesystem::create_directories(destino);
  std::string chave;
  for (char ch : c.fsaida->nuchavenfse)
    if (ch >= '0' && ch <= '9') chave += ch;
  if (chave.empty()) chave = std::to_string(c.fsaida->nunfse);
  const std::filesystem::path arquivo = destino / (chave + "-nfse.xml");
  std::ofstream(arquivo, std::ios::binary) << xml;
  return arquivo.string();
}

bool TControllerFaturamentoNFSE::EnviarEmailNFSE(std::int32_t cdsaida, const platform::db::Dataset& qry) {
  return email(cdsaida, qry, false);
}

bool TControllerFaturamentoNFSE::EnviarEmailNFSEBoleto(std::int32_t cdsaida, const platform::db::Dataset& qry) {
  return email(cdsaida, qry, true);
}

bool TControllerFaturamentoNFSE::email(std::int32_t cdsaida, const platform::db::Dataset& qry, bool boletos) {
  invoicing::TSaida s;
  if (!s.LerDados(cdsaida)) return false;
  if (TModelSaidaXML::dsxml(cdsaida, kNFSeAutorizada).empty()) {
    const char* texto = "Nota Fiscal eletrônica de serviço inexistente.\rNão é possível enviar e-mail.";
    if (boletos) throw core::ValidationError(texto);
    session().interaction().inform(texto);
    return false;
  }
  s.tpsaida.verificarConfiguracaoEmail();
  messaging::TPFormatarEmail pedido;
  pedido.inicializarNota();
  invoicing::TModelSaida::set_lista_cco(s, pedido.email, pedido.listaemail);
  pedido.dstitulo = messaging::TModelEventoEmail::TratarTitulo(s.tpsaida.dstituloemail, qry);
  pedido.dsassunto = messaging::TModelEventoEmail::TratarAssunto(s.tpsaida.dsassuntoemail, qry);
  const std::filesystem::path temp = platform::os::userTempDir();
  pedido.listfile = ExportarXML(cdsaida, temp) + "\r" + ImprimirPDF(cdsaida, temp) + "\r";
  if (boletos) {
    finance::TduplicataList duplicatas;
    duplicatas.LerSql("select * from duplicata where cdempresa=:e and cdsaida=:s order by cdduplicata",
                      {{"e", session().cdempresa()}, {"s", s.cdsaida}});
    pedido.listfile += finance::TBoletoDuplicatas::GerarListaPDFBoleto(duplicatas, 0, "dsboleto");
  }
  messaging::Formatar_Email(pedido);
  return true;
}

}  // namespace orvane::einvoice
