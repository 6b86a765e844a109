/*
 * Queries a state's taxpayer register by one identification and refuses an answer about someone
 * else. The state is settled first, because the address, the message and its wrapping depend on
 * it. The body element is changed for the call and put back when the service ends. The answer is
 * compared with the identification and the state asked for before its values reach the public
 * fields.
 */
#include "dfe/nfe/webservices/consultacadastro.h"

#include <algorithm>

#include "core/text.h"
#include "dfe/common/messages.h"
#include "dfe/common/leitura.h"
#include "dfe/nfe/component.h"
#include "platform/dfe/checks.h"

namespace orvane::dfe::nfe {

TNFeConsultaCadastro::TNFeConsultaCadastro(TZAZiNFe& owner) : TNFeWebService(owner) { Clear(); }
TNFeConsultaCadastro::~TNFeConsultaCadastro() = default;

// The state and the three identifications are the query, not the result, and stay as they were
// set.
void TNFeConsultaCadastro::Clear() {
  TNFeWebService::Clear();
  Status = TStatusZAZiNFe::stNFeCadastro;
  Layout = TLayOut::LayNfeCadastro;
  ArqEnv = "ped-cad";
  ArqResp = "cad";
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  DhCons = {};
  cUF = Cfg().WebServices.UFCodigo();
  retConsCad_ = std::make_unique<TRetConsCad>();
}

// Only a filled value empties the other two: after SetCNPJ with a number, SetIE("") leaves the
// CNPJ in place. The other two setters follow the same rule.
void TNFeConsultaCadastro::SetIE(const std::string& v) {
  ie_ = v;
  if (!v.empty()) cnpj_.clear(), cpf_.clear();
}
void TNFeConsultaCadastro::SetCNPJ(const std::string& v) {
  cnpj_ = v;
  if (!v.empty()) ie_.clear(), cpf_.clear();
}
void TNFeConsultaCadastro::SetCPF(const std::string& v) {
  cpf_ = v;
  if (!v.empty()) ie_.clear(), cnpj_.clear();
}

// Asked both when the body element is chosen and when the message is built. The two must agree, so
// the condition is kept in one place; the state's letter case does not matter.
bool TNFeConsultaCadastro::embrulhar() const {
  return nfe_.Configuracoes.Geral.VersaoDF() == TpcnVersaoDF::ve400 && core::upperAscii(UF) != "MT";
}

void TNFeConsultaCadastro::PrepararServico() {
  TNFeWebService::PrepararServico();
  bodySalvo_ = BodyElement;
  bodyGuardado_ = true;
  // Filled in before embrulhar is asked: with UF still empty and "MT" configured, the message
  // would be taken for one that needs wrapping.
  if (UF.empty()) UF = Cfg().WebServices.UF;
  if (embrulhar()) BodyElement = "consultaCadastro";
}

void TNFeConsultaCadastro::EncerrarServico() {
  TNFeWebService::EncerrarServico();
  // The flag makes the restore happen once per PrepararServico; without a saved value BodyElement
  // is left alone.
  if (bodyGuardado_) BodyElement = bodySalvo_;
  bodyGuardado_ = false;
}

void TNFeConsultaCadastro::DefinirURL() {
  if (UF.empty()) UF = Cfg().WebServices.UF;
  Layout = TLayOut::LayNfeCadastro;
  // The address is that of the state whose register is searched, which may differ from the
  // configured one.
  LerServico(Cfg().Geral.ModeloDF(), UF, Cfg().WebServices.Ambiente, VersaoDFToDbl(Cfg().Geral.VersaoDF()));
}

void TNFeConsultaCadastro::DefinirServicoEAction() {
  if (Cfg().Geral.VersaoDF() == TpcnVersaoDF::ve400) {
    DefinirServicoPadrao("CadConsultaCadastro4", "consultaCadastro");
  } else {
    Servico = UrlBaseWsdl() + "CadConsultaCadastro2";
    SoapAction = Servico;
  }
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
  TConsCad m;
  m.UF = UF;
  m.IE = ie_;
  m.CNPJ = cnpj_;
  m.CPF = cpf_;
  m.Versao = VersaoServico;
  DadosMsg = m.GerarXML();
  if (embrulhar()) DadosMsg = "<nfeDadosMsg>" + DadosMsg + "</nfeDadosMsg>";
}

// A state the table does not hold goes out as code 0, never as -1.
std::string TNFeConsultaCadastro::ElementoCUF() {
  return "<cUF>" + std::to_string(std::max(UFtoCUF(UF), 0)) + "</cUF>";
}

namespace {

// Two identifications of the same kind name the same taxpayer when their digits agree
// apart from leading zeros (a registration written with dots, or one zero short).
std::string semZerosAEsquerda(const std::string& v) {
  std::string d = platform::dfe::onlyDigits(v);
  // A value without digits is compared as text, so "isento" and "ISENTO" agree. One made of zeros
  // only becomes "0" rather than an empty text.
  if (d.empty()) return core::upperAscii(core::trimControl(v));
  std::size_t i = d.find_first_not_of('0');
  return i == std::string::npos ? "0" : d.substr(i);
}

bool mesmoContribuinte(const std::string& perguntado, const std::string& respondido) {
  // An identification the answer leaves out is no contradiction and passes.
  return respondido.empty() || semZerosAEsquerda(perguntado) == semZerosAEsquerda(respondido);
}

}  // namespace

bool TNFeConsultaCadastro::TratarResposta() {
  LerResultado({"consultaCadastroResult", "consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
  ExigirResposta();
  retConsCad_ = std::make_unique<TRetConsCad>();
  retConsCad_->XmlRetorno = RetWS;
  // An answer read only in part would show the taxpayers found before the damaged entry
  // as the whole register.
  if (!retConsCad_->LerXML())
    throw EZAZiDFeException("Não foi possível ler a resposta da consulta cadastro (retConsCad): " + retConsCad_->Erro);
  // An answer about another taxpayer than the one asked is no answer to this query:
  // its establishments would be shown (and filled into a register) as the asked one's.
  {
    const TRetConsCad& r = *retConsCad_;
    const char* tipo = !ie_.empty() ? "IE" : !cnpj_.empty() ? "CNPJ" : "CPF";
    const std::string& perguntado = !ie_.empty() ? ie_ : !cnpj_.empty() ? cnpj_ : cpf_;
    // Only the kind asked for is compared: in a query by CNPJ the state registrations found are
    // not looked at, as one taxpayer can have several.
    auto doTipo = [&](const std::string& ie, const std::string& cnpj, const std::string& cpf) -> const std::string& {
      return !ie_.empty() ? ie : !cnpj_.empty() ? cnpj : cpf;
    };
    // Holds a copy, not a reference, because the object it is read from is replaced before the
    // message is put together. It also stops the loop at the first mismatch.
    std::string outro;
    if (!perguntado.empty()) {
      if (!mesmoContribuinte(perguntado, doTipo(r.IE, r.CNPJ, r.CPF))) outro = doTipo(r.IE, r.CNPJ, r.CPF);
      for (std::size_t i = 0; outro.empty() && i < r.InfCad.Count(); ++i) {
        const TInfCadCollectionItem& c = r.InfCad[i];
        if (!mesmoContribuinte(perguntado, doTipo(c.IE, c.CNPJ, c.CPF))) outro = doTipo(c.IE, c.CNPJ, c.CPF);
      }
    }
    if (!outro.empty()) {
      // Emptied before raising, so that RetConsCad() does not hand out the other taxpayer's data
      // to a caller who catches the error.
      retConsCad_ = std::make_unique<TRetConsCad>();
      throw EZAZiDFeException("A resposta da consulta cadastro (retConsCad) é de outro contribuinte: " +
                              std::string(tipo) + " " + leitura::ValorMostrado(outro) + ", consultado " + perguntado);
    }
    // The same registration in another state's register is another taxpayer too.
    auto outraUF = [&](const std::string& uf) {
      // A missing state is accepted, and "sp" equals "SP".
      return !core::trimControl(uf).empty() && core::upperAscii(core::trimControl(uf)) != core::upperAscii(UF);
    };
    // Copied for the same reason as outro. The head of the answer is tested first, then each entry
    // until one differs.
    std::string uf = outraUF(r.UF) ? r.UF : "";
    for (std::size_t i = 0; uf.empty() && i < r.InfCad.Count(); ++i)
      if (outraUF(r.InfCad[i].UF)) uf = r.InfCad[i].UF;
    if (!uf.empty()) {
      retConsCad_ = std::make_unique<TRetConsCad>();
      throw EZAZiDFeException("A resposta da consulta cadastro (retConsCad) é do cadastro de outra UF: " +
                              leitura::ValorMostrado(uf) + ", consultada " + UF);
    }
  }
  const TRetConsCad& r = *retConsCad_;
  versao = r.versao;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  DhCons = r.dhCons;
  // From here on cUF is the state code the answer gives, and the log shows that one.
  cUF = r.cUF;
  Msg = xMotivo;
  return cStat == 111 || cStat == 112;
}

std::string TNFeConsultaCadastro::TextoDeLog() {
  return "Versão Layout: " + versao + " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " +
         std::to_string(cStat) + " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + CUFtoUF(cUF) +
         " \r\nConsulta: " + DataHoraLog(DhCons) + " \r\n";
}

}  // namespace orvane::dfe::nfe
