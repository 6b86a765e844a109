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
// The codes that say nothing of the document itself: the batch received, processed
// or still in process, not found, or the document authorised (a failure after an
// authorisation is no rejection).
bool semDesfecho(int cStat) {
  return cStat == 0 || cStat == 100 || cStat == 150 || (cStat >= 103 && cStat <= 106);
}

}  // namespace

TReservaEnvio::TReservaEnvio(db::Connection& conexao, std::int64_t cdempresa, std::int32_t cdsaida,
                             std::int32_t cdcomputador)
    : tr_(std::make_unique<db::Transaction>(conexao, db::Transaction::Mode::ReadWriteNoWait)) {
  try {
    tr_->execute("insert into saidaenvio (cdempresa, cdsaida, cdcomputador, tsinicio) values (:e, :s, :c, "
                 "current_timestamp)",
                 {{"e", cdempresa}, {"s", cdsaida}, {"c", cdcomputador}});
  } catch (const db::DbError& e) {
    if (e.kind() != db::DbErrorKind::LockConflict && e.kind() != db::DbErrorKind::UniqueViolation) throw;
    throw core::ValidationError(
        "Nota fiscal sendo enviada por outra estação.\rAguarde o fim do envio e use \"Consultar\" para ver a situação "
        "da nota.");
  }
}

TReservaEnvio::~TReservaEnvio() {
  try {
    tr_->rollback();
  } catch (const std::exception&) {
    // a lost connection took the mark with it
  }
}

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
  // Taken before anything is signed; the invoice is read after it, as the other
  // workstation may have just sent it.
  TReservaEnvio reserva(session().confire(), session().cdempresa(), acdsaida, session().cdcomputador());
  w.carregar(acdsaida);
  // A document the authority has decided on is never sent again: a new one of
  // its number would be a duplicate, and the invoice would lose its key. In
  // automatic mode (a selection of invoices) it is passed over.
  const invoicing::TSaida& s = *w.fsaida;
  static const std::pair<const char*, const char*> kDecididas[] = {
      {"00", "autorizada"}, {"02", "cancelada"}, {"03", "cancelada"}, {"04", "denegada"}, {"05", "inutilizada"},
      {"97", "emitida na SEFAZ com outra chave"}};
  for (const auto& [st, descricao] : kDecididas)
    if (s.nustdocumento == st) {
      if (aboautomatico) return false;
      throw core::ValidationError("A nota " + std::to_string(s.nusaida) + " está " + descricao + " (situação " + st +
                                  "): nada foi enviado." +
                                  (s.nustdocumento == "97" ? "\rUse \"Consultar\" para registrar a nota que a SEFAZ tem."
                                                           : ""));
    }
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

void TControllerFaturamentoNFE::preparar(bool automatico, bool envio) {
  invoicing::TSaida& s = *fsaida;
  if (s.cdcliente == 0 && s.cdfornecedor == 0 && s.nudocfiscalicms != "65")
    throw core::ValidationError("cliente ou fornecedor é um campo obrigatório.");
  // A type that makes receivables sends them as the NF-e's instalments: an
  // invoice that has none yet is not sent without them.
  if (envio && s.nudocfiscalicms != "65" && s.tpsaida.boduplicata == "S" && s.duplicata.Count() == 0 &&
      !s.vlliquido.isZero())
    throw core::ValidationError("A nota fiscal " + std::to_string(s.nusaida) +
                                    " não tem contas a receber: nada foi enviado.\rPreencha a \"Condição Pagto\" da "
                                    "nota fiscal e salve-a antes de enviar.",
                                "cbxcdcondpagto");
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
    if (s.vlliquido.isZero()) s.Calcular();
    // Nothing to receive (the whole sale given as discount): no title, and the
    // document says it was not paid.
    if (s.vlliquido.isZero()) return;
    if (s.cdtpag == 0) s.cdtpag = 99;
    if (s.cdcondpagto == 0) {
      s.cdcondpagto = static_cast<std::int32_t>(persistence::XRegistro::NameToCode("condpagto", "A VISTA"));
      if (s.cdcondpagto == 0)
        throw core::ValidationError(
            "Contas a Receber é obrigatório para NFC-e e a não existe a condição \"A VISTA\".");
    }
    s.Update();
    regerarDuplicatas();
  }
}

// ---------------------------------------------------------------- recording

void TControllerFaturamentoNFE::gravarAutorizacao(nfe::NotaFiscal& nota) {
  invoicing::TSaida& s = *fsaida;
  const nfe::TProcNFe& p = nota.NFe().procNFe;
  std::string chave = !p.chNFe.empty() ? p.chNFe : nota.NumID();
  if (core::lowerAscii(chave).rfind("nfe", 0) == 0) chave = chave.substr(3);
  const std::string xml = nota.XMLOriginal();
  db::Transaction tr(session().confire());
  tr.execute("update saida set nustdocumento = '00', nuchavenfe = :k, cnf = :n, nuprotocoloautorizacao = :p, "
             "tsprotocoloautorizacao = :t, dsxml = :x where cdempresa = :e and cdsaida = :s",
             {{"k", chave},
              {"n", chave.size() == 44 ? core::Value(std::int64_t{std::stoi(chave.substr(35, 8))}) : core::Value(s.cnf)},
              {"p", p.nProt},
              {"t", p.dhRecbto.isEmpty() ? core::Value() : core::Value(p.dhRecbto)},
              {"x", xml},
              {"e", s.cdempresa},
              {"s", s.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kAutorizado, xml, false);
  tr.commit();
  recarregar();
}

void TControllerFaturamentoNFE::gravarDenegacao(const std::string& chave, const std::string& xml) {
  invoicing::TSaida& s = *fsaida;
  std::string c = core::lowerAscii(chave);
  if (c.find("nfe") != std::string::npos) c = c.substr(3);
  db::Transaction tr(session().confire());
  // What the invoice moved is taken back as it had it; the row keeps its
  // number and series as "04", then takes the key.
  invoicing::TModelSaida::CancelarNF(tr, s.cdsaida, "04");
  tr.execute("update saida set nuchavenfe = :k where cdempresa = :e and cdsaida = :s",
             {{"k", c}, {"e", s.cdempresa}, {"s", s.cdsaida}});
  TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kAutorizado, xml, false);
  tr.commit();
  recarregar();
}

void TControllerFaturamentoNFE::avisarPendente(const std::string& erro) {
  invoicing::TSaida& s = *fsaida;
  session().interaction().ask(
      core::MessageKind::Warning,
      "O envio da nota " + std::to_string(s.nusaida) + " não foi concluído:\r" + erro +
          "\rA SEFAZ pode ter recebido a nota: ela fica na situação 99 (enviada mas sem a chave) com o XML assinado "
          "guardado.\rUse \"Consultar\" (ou \"Enviar\" de novo) para buscar na SEFAZ o resultado antes de qualquer novo "
          "envio; a nota não pode ser excluída enquanto estiver na situação 99.",
      core::ButtonOk, fexibe);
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
  preparar(automatico, true);
  if (fZAZiNFe->NotasFiscais.Count() == 0) return false;

  // An NFC-e issued too long ago gets the server's date and time.
  if (nfce && s.nustdocumento == "98") {
    const core::DateTime emissao = s.dtemissao.dateTime().addMs(s.hremissao.msOfDay());
    const core::DateTime agora = session().serverTimestamp();
    if ((agora.ms() - emissao.ms()) > 300000 &&
        (automatico || pessoa.ask(core::MessageKind::Confirmation, "NFC-e com Data-Hora de emissão atrasada.\rCorrigir?",
                                  core::ButtonYes | core::ButtonNo) == core::ButtonYes)) {
      s.AtualizarDataHoraEmissao();
      preparar(automatico, true);
    }
  }

  nfe::NotaFiscal& nota = fZAZiNFe->NotasFiscais.Items(0);
  nfe::TWebServices& ws = fZAZiNFe->WebServices();
  {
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
  }
  // A document whose earlier send has no known outcome: the authority is asked
  // first, and the same document goes again only when it has no record of it.
  if (s.nustdocumento == "99" && !TModelSaidaXML::dsxml(s.cdsaida, kEnviado).empty()) {
    try {
      if (consultar()) return s.nustdocumento == "00";
    } catch (const std::exception& e) {
      if (FalhaDeConexao(e, ws.Consulta.InternalErrorCode) && perguntarReenvio(e.what()))
        return enviar(reenvios + 1, automatico);
      avisarPendente(e.what());
      return false;
    }
  }
  s.GerarNumeroLote();
  {
    // "99" and the signed document together, before anything goes out: whatever
    // happens next, the very document that may reach the authority is kept.
    db::Transaction tr(session().confire());
    tr.execute("update saida set nustdocumento = '99' where cdempresa = :e and cdsaida = :s",
               {{"e", s.cdempresa}, {"s", s.cdsaida}});
    TModelSaidaXML::AdicionarEnviado(tr, s.cdsaida, kEnviado, nota.XMLAssinado(), true);
    tr.commit();
    s.nustdocumento = "99";
  }
  try {
    fZAZiNFe->Enviar(s.nulote, true, true, false);
    if (!nota.Confirmada()) throw dfe::EZAZiDFeException(ws.Retorno.Msg.empty() ? ws.Enviar.Msg : ws.Retorno.Msg);
  } catch (const std::exception& e) {
    bool resultado = false;
    depoisDaFalha(e, reenvios, automatico, resultado);
    return resultado;
  }
  try {
    gravarAutorizacao(nota);
  } catch (const std::exception& e) {
    // Authorised, but not recorded (a lock, a lost connection): the invoice stays
    // as it was before the answer, and the query records it later.
    avisarPendente(e.what());
    return false;
  }
  posEnvio(automatico);
  return true;
}

bool TControllerFaturamentoNFE::depoisDaFalha(const std::exception& e, int reenvios, bool automatico,
                                              bool& resultado) {
  invoicing::TSaida& s = *fsaida;
  core::Interaction& pessoa = session().interaction();
  nfe::NotaFiscal& nota = fZAZiNFe->NotasFiscais.Items(0);
  nfe::TWebServices& ws = fZAZiNFe->WebServices();
  const std::string texto = e.what();
  resultado = false;
  // The authority's answer about the document: that of the send, or of the
  // receipt once the batch was received (103).
  const bool recebido = ws.Enviar.cStat == 103;
  const int cStat = recebido ? ws.Retorno.cStat : ws.Enviar.cStat;
  const std::string motivo = recebido ? ws.Retorno.xMotivo : ws.Enviar.xMotivo;
  if (semDesfecho(cStat)) {
    // The authority may hold the document: the invoice stays "99" with it, as it
    // was; nothing is written. A failure of the connection offers to send again
    // (which asks the authority first).
    if (FalhaDeConexao(e, recebido ? ws.Retorno.InternalErrorCode : ws.Enviar.InternalErrorCode) &&
        perguntarReenvio(texto)) {
      resultado = enviar(reenvios + 1, automatico);
      return true;
    }
    avisarPendente(texto);
    return true;
  }
  if (denegacao(cStat)) {
    try {
      gravarDenegacao(nota.NumID(), nota.XMLAssinado());
    } catch (const std::exception& falha) {
      avisarPendente(falha.what());
    }
    return true;
  }
  if (duplicidade(cStat)) {
    s.LimparDadosEnvio();
    const std::string chave = cStat == 539 ? ChaveDoMotivo(motivo) : nota.NumID();
    if (!chave.empty() &&
        pessoa.ask(core::MessageKind::Information,
                   motivo + "\rNota não foi enviada porque já foi emitida na sefaz.\rConsultar a nota com a chave " +
                       chave + " gerada?",
                   core::ButtonYes | core::ButtonNo) == core::ButtonYes) {
      if (chave == nota.NumID()) {
        resultado = consultar() && s.nustdocumento == "00";
        return true;
      }
      // The authority holds a document of another key for this invoice.
      s.cnf = std::stoi(chave.substr(35, 8));
      s.nustdocumento = "97";
      s.nuchavenfe = chave;
      s.Update();
    }
    return true;
  }
  // A rejection of the document itself: back to "98" without its signed text, so
  // that the next send signs a new one.
  {
    db::Transaction tr(session().confire());
    tr.execute("update saida set nustdocumento = '98', nuchavenfe = null, nuprotocoloautorizacao = null, "
               "nurecibonfe = null where cdempresa = :e and cdsaida = :s",
               {{"e", s.cdempresa}, {"s", s.cdsaida}});
    TModelSaidaXML::ExcluirEnviado(tr, s.cdsaida, kEnviado);
    tr.commit();
  }
  recarregar();
  pessoa.ask(core::MessageKind::Error, "Código de retorno: " + std::to_string(cStat) + "\rMotivo: " + motivo,
             core::ButtonOk);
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
