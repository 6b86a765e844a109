/*
 * Fills the two address records of a provider, production and homologation, from sections of the
 * ini table, and later tells which address or schema file belongs to a given method. A key is the
 * environment's prefix, "Pro" or "Hom", followed by the service's name. LoadUrl reads a whole
 * environment and lets services without a key of their own fall back to the reception address,
 * while the national loaders overwrite one service at a time and so have to run after it. Endereco
 * and Schema are matching lookups over the method enumeration, and both answer an empty string for
 * a method they do not list.
 */
#include "dfe/nfse/provider/parametros.h"

#include "dfe/nfse/codes/conversao.h"

namespace orvane::dfe::nfse {

// CarregarURL calls this first for the city's section and then for the provider's, so the
// parameters of both are in Params before the national services are looked up there.
void TConfigGeral::LoadParams(const TIniFile& ini, const std::string& secao) {
  Params.SetAsString(ini.ReadString(secao, "Params", ""));
}

void TConfigWebServices::LoadUrl(TWebserviceInfo& w, const TIniFile& ini, const std::string& secao,
                                 const char* prefixo, bool manterLidos) {
  const std::string p = prefixo;
  // Read before the loop because its value is the default of the services below. It is replaced
  // even with manterLidos, which protects the other services but not this one.
  w.Recepcionar = ini.ReadString(secao, p + "Recepcionar", "");
  const std::pair<const char*, std::string*> servicos[] = {
      {"ConsultarSituacao", &w.ConsultarSituacao},
      {"ConsultarLote", &w.ConsultarLote},
      {"ConsultarNFSeRps", &w.ConsultarNFSeRps},
      {"ConsultarNFSe", &w.ConsultarNFSe},
      {"ConsultarLinkNFSe", &w.ConsultarLinkNFSe},
      {"CancelarNFSe", &w.CancelarNFSe},
      {"GerarNFSe", &w.GerarNFSe},
      {"RecepcionarSincrono", &w.RecepcionarSincrono},
      {"SubstituirNFSe", &w.SubstituirNFSe},
      {"AbrirSessao", &w.AbrirSessao},
      {"FecharSessao", &w.FecharSessao},
      {"GerarToken", &w.GerarToken},
      {"EnviarEvento", &w.EnviarEvento},
      {"ConsultarEvento", &w.ConsultarEvento},
      {"ConsultarDFe", &w.ConsultarDFe},
      {"ConsultarParam", &w.ConsultarParam},
      {"ObterDANFSE", &w.ObterDANFSE},
      {"ConsultarNFSePorChave", &w.ConsultarNFSePorChave},
      {"ConsultarNFSePorFaixa", &w.ConsultarNFSePorFaixa},
      {"ConsultarNFSeServicoPrestado", &w.ConsultarNFSeServicoPrestado},
      {"ConsultarNFSeServicoTomado", &w.ConsultarNFSeServicoTomado},
      {"TesteEnvio", &w.TesteEnvio},
      {"ConsultarSeqRps", &w.ConsultarSeqRps},
  };
  // With "Pro", a section holding ProRecepcionar = A and no ProConsultarLote gives ConsultarLote
  // the value A. If manterLidos is set and ConsultarLote already holds B, it stays B unless the
  // section names ProConsultarLote. A field that is still empty takes the reception address in
  // both modes.
  for (const auto& [chave, campo] : servicos)
    *campo = ini.ReadString(secao, p + chave, manterLidos && !campo->empty() ? *campo : w.Recepcionar);
}

namespace {

// Overwrites a single field of the record and leaves the rest alone. A key absent from the section
// empties that field, so an address loaded earlier from the city or the provider does not survive
// for a service asked for here.
void loadUrlAPIPadraoNacional(TWebserviceInfo& w, const TIniFile& ini, const std::string& servico,
                              const std::string& prefixo) {
  using S = TServicoAPIPadraoNacional;
  const std::string secao = "PadraoNacional";
  switch (StrToServicoAPIPadraoNacional(servico)) {
    // The service's name and the ini key differ in letter case: "ConsultarNFSeRPS" with prefix
    // "Pro" reads the key ProConsultarNFSeRps.
    case S::sapConsultarNFSeRPS: w.ConsultarNFSeRps = ini.ReadString(secao, prefixo + "ConsultarNFSeRps", ""); break;
    case S::sapConsultarNFSePorChave:
      w.ConsultarNFSePorChave = ini.ReadString(secao, prefixo + "ConsultarNFSePorChave", "");
      break;
    case S::sapEnviarEvento: w.EnviarEvento = ini.ReadString(secao, prefixo + "EnviarEvento", ""); break;
    case S::sapConsultarEvento: w.ConsultarEvento = ini.ReadString(secao, prefixo + "ConsultarEvento", ""); break;
    case S::sapConsultarDFe: w.ConsultarDFe = ini.ReadString(secao, prefixo + "ConsultarDFe", ""); break;
    case S::sapConsultarParam: w.ConsultarParam = ini.ReadString(secao, prefixo + "ConsultarParam", ""); break;
    case S::sapObterDANFSE: w.ObterDANFSE = ini.ReadString(secao, prefixo + "ObterDANFSE", ""); break;
  }
}

}  // namespace

void TConfigWebServices::LoadUrlProducaoAPIPadraoNacional(const TIniFile& ini, const std::string& servico) {
  loadUrlAPIPadraoNacional(Producao, ini, servico, "Pro");
}

void TConfigWebServices::LoadUrlHomologacaoAPIPadraoNacional(const TIniFile& ini, const std::string& servico) {
  loadUrlAPIPadraoNacional(Homologacao, ini, servico, "Hom");
}

// The reference points into this record, so a later load changes what it shows. A service added to
// the record needs its case here, or its method answers empty and EnderecoDoServico refuses to
// send.
const std::string& TWebserviceInfo::Endereco(TMetodo m) const {
  switch (m) {
    case TMetodo::tmRecepcionar: return Recepcionar;
    case TMetodo::tmConsultarSituacao: return ConsultarSituacao;
    case TMetodo::tmConsultarLote: return ConsultarLote;
    case TMetodo::tmConsultarNFSePorRps: return ConsultarNFSeRps;
    case TMetodo::tmConsultarNFSe: return ConsultarNFSe;
    case TMetodo::tmConsultarNFSePorFaixa: return ConsultarNFSePorFaixa;
    case TMetodo::tmConsultarNFSeServicoPrestado: return ConsultarNFSeServicoPrestado;
    case TMetodo::tmConsultarNFSeServicoTomado: return ConsultarNFSeServicoTomado;
    case TMetodo::tmCancelarNFSe: return CancelarNFSe;
    case TMetodo::tmGerar: return GerarNFSe;
    case TMetodo::tmRecepcionarSincrono: return RecepcionarSincrono;
    case TMetodo::tmSubstituirNFSe: return SubstituirNFSe;
    case TMetodo::tmAbrirSessao: return AbrirSessao;
    case TMetodo::tmFecharSessao: return FecharSessao;
    case TMetodo::tmTeste: return TesteEnvio;
    case TMetodo::tmGerarToken: return GerarToken;
    case TMetodo::tmEnviarEvento: return EnviarEvento;
    case TMetodo::tmConsultarEvento: return ConsultarEvento;
    case TMetodo::tmConsultarDFe: return ConsultarDFe;
    case TMetodo::tmConsultarParam: return ConsultarParam;
    case TMetodo::tmConsultarSeqRps: return ConsultarSeqRps;
    case TMetodo::tmConsultarLinkNFSe: return ConsultarLinkNFSe;
    case TMetodo::tmConsultarNFSePorChave: return ConsultarNFSePorChave;
    case TMetodo::tmObterDANFSE: return ObterDANFSE;
    default: break;
  }
  // Static, so that the reference handed back still names a living string after the call.
  static const std::string vazio;
  return vazio;
}

// The names come from the provider's Configuracao step and are read by ValidarSchema, which joins
// them to the schema folder. An empty answer is treated there like a file that does not exist, not
// like a service without a check.
const std::string& TConfigSchemas::Schema(TMetodo m) const {
  switch (m) {
    case TMetodo::tmRecepcionar: return Recepcionar;
    case TMetodo::tmConsultarSituacao: return ConsultarSituacao;
    case TMetodo::tmConsultarLote: return ConsultarLote;
    case TMetodo::tmConsultarNFSePorRps: return ConsultarNFSeRps;
    case TMetodo::tmConsultarNFSe: return ConsultarNFSe;
    case TMetodo::tmConsultarNFSePorFaixa: return ConsultarNFSePorFaixa;
    case TMetodo::tmConsultarNFSeServicoPrestado: return ConsultarNFSeServicoPrestado;
    case TMetodo::tmConsultarNFSeServicoTomado: return ConsultarNFSeServicoTomado;
    case TMetodo::tmCancelarNFSe: return CancelarNFSe;
    case TMetodo::tmGerar: return GerarNFSe;
    case TMetodo::tmRecepcionarSincrono: return RecepcionarSincrono;
    case TMetodo::tmSubstituirNFSe: return SubstituirNFSe;
    case TMetodo::tmAbrirSessao: return AbrirSessao;
    case TMetodo::tmFecharSessao: return FecharSessao;
    case TMetodo::tmTeste: return Teste;
    case TMetodo::tmGerarToken: return GerarToken;
    case TMetodo::tmEnviarEvento: return EnviarEvento;
    case TMetodo::tmConsultarEvento: return ConsultarEvento;
    case TMetodo::tmConsultarDFe: return ConsultarDFe;
    case TMetodo::tmConsultarParam: return ConsultarParam;
    case TMetodo::tmConsultarSeqRps: return ConsultarSeqRps;
    case TMetodo::tmConsultarLinkNFSe: return ConsultarLinkNFSe;
    case TMetodo::tmConsultarNFSePorChave: return ConsultarNFSePorChave;
    case TMetodo::tmObterDANFSE: return ObterDANFSE;
    default: break;
  }
  static const std::string vazio;
  return vazio;
}

}  // namespace orvane::dfe::nfse
