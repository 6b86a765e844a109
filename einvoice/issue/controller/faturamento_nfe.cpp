#include "einvoice/issue/controller/faturamento_nfe.h"

#include <algorithm>
#include <functional>

#include "app/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/webservices/webservices.h"
#include "einvoice/issue/zazi/nfe_gerar.h"
#include "einvoice/issue/zazi/nfe_report.h"
#include "einvoice/settings/zazi/dfe.h"
#include "einvoice/xmlstore/orm/saidaxml.h"
#include "invoicing/invoices/model/saida.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/os/system.h"
#include "printforms/nfe/classe/danfe_fr.h"

namespace orvane::einvoice {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
namespace db = platform::db;
using persistence::session;

namespace {

constexpr int kAutorizado = 1;
constexpr int kEnviado = 3;

bool denegacao(int cStat) { return cStat == 110 || (cStat >= 301 && cStat <= 303); }
bool duplicidade(int cStat) { return cStat == 204 || cStat == 539; }

}  // namespace

TControllerFaturamentoNFE::TControllerFaturamentoNFE()
    : fexibe("Nota Fiscal"), fsaida(std::make_unique<invoicing::TSaida>()),
      fZAZiNFe(std::make_unique<nfe::TZAZiNFe>()), fdanfe(std::make_unique<printforms::TZAZiNFeDANFEFR>()) {
  TDfeZazi& dfe = TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*fZAZiNFe);
  // The certificate's expiry date, read once from the certificate itself.
  masterdata::TEmpresaCertificado& c = dfe.certificado;
  if (c.dtvencimento.isEmpty() && !c.nuserie.empty()) {
    try {
      if (auto cert = fZAZiNFe->Certificado()) {
        c.dtvencimento = core::Date(cert->summary().notAfter);
        c.Update();
      }
    } catch (const std::exception&) {
    }
  }
  if (!c.dtvencimento.isEmpty()) c.AvisoVencimento();
  if (dfe.webservice.cdambiente == 1) session().interaction().inform("Está no ambiente de homologação.");
}

TControllerFaturamentoNFE::~TControllerFaturamentoNFE() = default;

bool TControllerFaturamentoNFE::Enviar(std::int32_t acdsaida, bool aboautomatico) {
  TControllerFaturamentoNFE w;
  w.carregar(acdsaida);
  return w.enviar(0, aboautomatico);
}

void TControllerFaturamentoNFE::recarregar() { fsaida->LerDados(fsaida->cdsaida); }

void TControllerFaturamentoNFE::imprimir() {
  invoicing::TSaida& s = *fsaida;
  const TEmpresaDanfe& d = TDfeZazi::sessao().danfe;
  const bool nfce = s.nudocfiscalicms == "65";
  const nfe::TNFe& documento = fZAZiNFe->NotasFiscais.Items(0).NFe();
  auto preparar = [&](auto& r) {
    fZAZiNFe->SetDANFE(&r);
    r.FastFile() = ModeloDANFE(nfce ? "65" : "55").string();
    if (!d.dspathlogomarca.empty()) r.Logo = d.dspathlogomarca;
    r.PathPDF = platform::os::userTempDir().string();
    r.MostraPreview = s.tpsaida.bovisualizarimpressao == "S";
    r.MostraSetup = true;
    r.Cancelada = s.nustdocumento == "02";
    if (s.tpsaida.nucasadecimalquantidade > 0) r.CasasDecimais.qCom = s.tpsaida.nucasadecimalquantidade;
    if (s.tpsaida.nucasadecimalvlunitario > 0) r.CasasDecimais.vUnCom = s.tpsaida.nucasadecimalvlunitario;
    r.ImprimirDANFEPDF(&documento);
    r.ImprimirDANFE(&documento);
  };
  if (nfce) {
    fdanfce = std::make_unique<printforms::TZAZiNFeDANFCEFR>();
    preparar(*fdanfce);
  } else {
    preparar(*fdanfe);
  }
}

// ---------------------------------------------------------------- preparing

void TControllerFaturamentoNFE::preparar(bool automatico) {
  invoicing::TSaida& s = *fsaida;
  if (s.cdcliente == 0 && s.cdfornecedor == 0 && s.nudocfiscalicms != "65")
    throw core::ValidationError("cliente ou fornecedor é um campo obrigatório.");
  fZAZiNFe->NotasFiscais.Clear();
  if (s.tpsaida.bovlduplicatadiferentevltotal != "S") reconciliarDuplicatas(automatico);
  if (TNFEGerar::Executar(s.cdsaida, *fZAZiNFe)) {
    recarregar();
    fZAZiNFe->NotasFiscais.Assinar();
    fZAZiNFe->NotasFiscais.Validar();
  }
}

void TControllerFaturamentoNFE::regerarDuplicatas() {
  invoicing::TSaida& s = *fsaida;
  s.autpagto.Excluir(false);
  s.duplicata.Excluir(false);
  s.duplicata.Clear();
  invoicing::TModelSaida::GerarDuplicata(s);
  s.duplicata.SQLInsert(false);
}

void TControllerFaturamentoNFE::reconciliarDuplicatas(bool automatico) {
  invoicing::TSaida& s = *fsaida;
  const bool nfce = s.nudocfiscalicms == "65";
  const core::Currency soma = s.duplicata.vlduplicata();
  if (s.duplicata.Count() > 0 && (!soma.isZero() || !nfce || !s.vlliquido.isZero())) {
    if (soma != s.vlliquido) {
      const std::string pergunta = "O valor líquido da nota (" + app::TXStr::FormatarMoeda(s.vlliquido, 0, "") +
                                   ") difere do valor total das duplicatas (" +
                                   app::TXStr::FormatarMoeda(soma, 0, "") +
                                   ")\rO sistema vai ajustar o valor das duplicatas de acordo com o valor da nota.\r"
                                   "Ajustar?";
      if (automatico || session().interaction().ask(core::MessageKind::Confirmation, pergunta,
                                                    core::ButtonYes | core::ButtonNo) == core::ButtonYes)
        regerarDuplicatas();
    }
  } else if (s.duplicata.Count() > 0 && nfce) {
    s.Calcular();
    s.Update();
    regerarDuplicatas();
  } else if (s.duplicata.Count() == 0 && nfce) {
    if (s.cdtpag == 0) s.cdtpag = 99;
    if (s.cdcondpagto == 0) {
      s.cdcondpagto = static_cast<std::int32_t>(persistence::XRegistro::NameToCode("condpagto", "A VISTA"));
      if (s.cdcondpagto == 0)
        throw core::ValidationError(
            "Contas a Receber é obrigatório para NFC-e e a não existe a condição \"A VISTA\".");
    }
    if (s.vlliquido.isZero()) s.Calcular();
    s.Update();
    regerarDuplicatas();
  }
}

// ---------------------------------------------------------------- recording

void TControllerFaturamentoNFE::gravarAutorizacao(nfe::NotaFiscal& nota) {
  invoicing::TSaida& s = *fsaida;
  const nfe::TProcNFe& p = nota.NFe().procNFe;
  s.nuchavenfe = !p.chNFe.empty() ? p.chNFe : nota.NumID();
  if (core::lowerAscii(s.nuchavenfe).rfind("nfe", 0) == 0) s.nuchavenfe = s.nuchavenfe.substr(3);
  if (s.nuchavenfe.size() == 44) s.cnf = std::stoi(s.nuchavenfe.substr(35, 8));
  s.nuprotocoloautorizacao = p.nProt;
  s.tsprotocoloautorizacao = p.dhRecbto;
  s.nustdocumento = "00";
  s.Update();
  const std::string xml = nota.XMLOriginal();
  db::Transaction tr(session().confire());
  TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kAutorizado, xml, false);
  tr.execute("update saida set dsxml = :x where cdempresa = :e and cdsaida = :s",
             {{"x", xml}, {"e", s.cdempresa}, {"s", s.cdsaida}});
  tr.commit();
  recarregar();
}

void TControllerFaturamentoNFE::gravarDenegacao(const std::string& chave, const std::string& xml) {
  invoicing::TSaida& s = *fsaida;
  s.nustdocumento = "04";
  std::string c = core::lowerAscii(chave);
  if (c.find("nfe") != std::string::npos) c = c.substr(3);
  s.nuchavenfe = c;
  s.Update();
  TModelSaidaXML::AdicionarEnviado(s.cdsaida, kAutorizado, xml, false);
  invoicing::TModelSaida::CancelarNF(s.cdsaida, "04");
  recarregar();
}

bool TControllerFaturamentoNFE::consultar() {
  nfe::NotaFiscal& nota = fZAZiNFe->NotasFiscais.Items(0);
  nfe::TNFeConsulta& q = fZAZiNFe->WebServices().Consulta;
  q.SetNFeChave(nota.NumID());
  const bool achou = q.Executar();
  if (achou && nota.Confirmada()) {
    gravarAutorizacao(nota);
    return true;
  }
  if (denegacao(q.cStat)) {
    gravarDenegacao(nota.NumID(), nota.XMLAssinado());
    return true;
  }
  if (q.cStat == 217) return false;
  throw core::ValidationError("Código de retorno: " + std::to_string(q.cStat) + "\rMotivo: " + q.Msg);
}

bool TControllerFaturamentoNFE::perguntarReenvio(const std::string& erro) {
  return session().interaction().ask(core::MessageKind::Confirmation, erro + "\rEnviar novamente?",
                                     core::ButtonYes | core::ButtonNo, "Envio") == core::ButtonYes;
}

// ---------------------------------------------------------------- the send step

bool TControllerFaturamentoNFE::enviar(int reenvios, bool automatico) {
  invoicing::TSaida& s = *fsaida;
  const bool nfce = s.nudocfiscalicms == "65";
  core::Interaction& pessoa = session().interaction();
  // An NFC-e emission form never set (0) means normal.
  if (nfce) {
    const std::int32_t forma = TDfeZazi::sessao().nfe.cdformaemissaonfce;
    fZAZiNFe->Configuracoes.Geral.FormaEmissao = TDfeZazi::ObterTpcnTipoEmissao(forma == 0 ? 1 : forma);
  }
  preparar(automatico);
  if (fZAZiNFe->NotasFiscais.Count() == 0) return false;

  // An NFC-e issued too long ago gets the server's date and time.
  if (nfce && s.nustdocumento == "98") {
    const core::DateTime emissao = s.dtemissao.dateTime().addMs(s.hremissao.msOfDay());
    const core::DateTime agora = session().serverTimestamp();
    if ((agora.ms() - emissao.ms()) > 300000 &&
        (automatico || pessoa.ask(core::MessageKind::Confirmation, "NFC-e com Data-Hora de emissão atrasada.\rCorrigir?",
                                  core::ButtonYes | core::ButtonNo) == core::ButtonYes)) {
      s.AtualizarDataHoraEmissao();
      preparar(automatico);
    }
  }

  nfe::NotaFiscal& nota = fZAZiNFe->NotasFiscais.Items(0);
  nfe::TWebServices& ws = fZAZiNFe->WebServices();
  bool sucesso = false;
  try {
    // NFC-e offline contingency: after the series' number of confirmed resends, or
    // when the settings issue offline, the document is signed again with emission
    // type 9 (a new key), kept as the sent document and printed; nothing is sent.
    const bool offlinePelaSerie = nfce && s.nustdocumento != "96" && s.serie.nutentativaoffline != 0 &&
                                  reenvios == s.serie.nutentativaoffline;
    const bool offlinePelaForma = nfce && s.nustdocumento == "98" &&
                                  nota.NFe().Ide.tpEmis == dfe::TZAZiTipoEmissao::teOffLine;
    if (offlinePelaSerie || offlinePelaForma) {
      nfe::TIde& ide = nota.NFe().Ide;
      ide.tpEmis = dfe::TZAZiTipoEmissao::teOffLine;
      ide.dhCont = session().serverTimestamp();
      ide.xJust = TDfeZazi::sessao().nfe.dscontingencia;
      nota.Assinar();
      nota.Validar();
      s.GerarNumeroLote();
      s.LimparDadosEnvio();
      TModelSaidaXML::AdicionarEnviado(s.cdsaida, kEnviado, nota.XMLAssinado(), true);
      s.nustdocumento = "96";
      s.Update();
      if (!automatico) {
        try {
          imprimir();
        } catch (const std::exception& e) {
          pessoa.ask(core::MessageKind::Error, e.what(), core::ButtonOk);
        }
      }
      return true;
    }
    // A document whose earlier send has no known outcome: the authority is asked first.
    if (s.nustdocumento == "99" && !TModelSaidaXML::dsxml(s.cdsaida, kEnviado).empty()) {
      if (consultar()) return s.nustdocumento == "00";
    }
    s.GerarNumeroLote();
    if (s.nustdocumento != "99") {
      s.nustdocumento = "99";
      s.Update();
    }
    // Every signed document replaces the stored one before it goes out.
    TModelSaidaXML::AdicionarEnviado(s.cdsaida, kEnviado, nota.XMLAssinado(), true);
    fZAZiNFe->Enviar(s.nulote, true, true, false);
    if (nota.Confirmada()) {
      gravarAutorizacao(nota);
      sucesso = true;
    }
  } catch (const std::exception& e) {
    const std::string texto = e.what();
    // The answer the authority gave, directly or through the receipt query.
    int cStat = ws.Retorno.cStat != 0 ? ws.Retorno.cStat : ws.Enviar.cStat;
    std::string motivo = ws.Retorno.cStat != 0 ? ws.Retorno.xMotivo : ws.Enviar.xMotivo;
    const bool desconhecido = dynamic_cast<const dfe::EZAZiDFeExceptionTimeOut*>(&e) != nullptr || cStat == 0 ||
                              cStat == 105 || texto == "Lote em processamento";
    if (desconhecido) {
      // Nothing is known of the document: it stays "99" and is asked for before it goes again.
      s.LimparDadosEnvio();
      if (perguntarReenvio(texto)) return enviar(reenvios + 1, automatico);
      return false;
    }
    if (denegacao(cStat)) {
      gravarDenegacao(nota.NumID(), nota.XMLAssinado());
      return false;
    }
    if (duplicidade(cStat)) {
      s.LimparDadosEnvio();
      const std::string chave = cStat == 539 ? ChaveDoMotivo(motivo) : nota.NumID();
      if (!chave.empty() &&
          pessoa.ask(core::MessageKind::Information,
                     motivo + "\rNota não foi enviada porque já foi emitida na sefaz.\rConsultar a nota com a chave " +
                         chave + " gerada?",
                     core::ButtonYes | core::ButtonNo) == core::ButtonYes) {
        if (chave == nota.NumID()) return consultar() && s.nustdocumento == "00";
        // The authority holds a document of another key for this invoice.
        s.cnf = std::stoi(chave.substr(35, 8));
        s.nustdocumento = "97";
        s.nuchavenfe = chave;
        s.Update();
      }
      return false;
    }
    if (cStat != 0) {
      // A rejection: the invoice goes back to "98" and the next send signs a new document.
      s.LimparDadosEnvio();
      s.nustdocumento = "98";
      s.Update();
      TModelSaidaXML::ExcluirEnviado(s.cdsaida, kEnviado);
      pessoa.ask(core::MessageKind::Error,
                 "Código de retorno: " + std::to_string(cStat) + "\rMotivo: " + motivo, core::ButtonOk);
      return false;
    }
    s.LimparDadosEnvio();
    throw core::ValidationError(texto);
  }
  if (!sucesso) return false;
  posEnvio(automatico);
  return true;
}

void TControllerFaturamentoNFE::posEnvio(bool automatico) {
  invoicing::TSaida& s = *fsaida;
  const bool nfce = s.nudocfiscalicms == "65";
  core::Interaction& pessoa = session().interaction();
  // Settlement of an NFC-e, printing and mailing come after the authorisation is
  // recorded; a failure of one of them stops neither the others nor the record.
  auto protegido = [&](const std::function<void()>& passo) {
    try {
      passo();
    } catch (const std::exception& e) {
      pessoa.ask(core::MessageKind::Error, e.what(), core::ButtonOk);
    }
  };
  if (nfce) protegido([&] { invoicing::TModelSaida::BaixaAutomaticaNFCe(s); });
  if (automatico) return;
  protegido([&] { imprimir(); });
  if (!nfce)
    protegido([&] {
      if (pessoa.ask(core::MessageKind::Confirmation, "Enviar email destinatário?", core::ButtonYes | core::ButtonNo) ==
          core::ButtonYes)
        emailDestinatario();
    });
  const std::string automaticoEmail = core::trimBlanks(s.tpsaida.emailenvioautomatico);
  if (!automaticoEmail.empty())
    protegido([&] {
      if (!CarregarXML(s, *fZAZiNFe) || fZAZiNFe->NotasFiscais.Count() == 0)
        throw core::ValidationError("Nota Fiscal eletrônica inexistente.\rNão é possível enviar e-mail.");
      enviarEmailDocumento(false, {}, automaticoEmail);
    });
}

}  // namespace orvane::einvoice
