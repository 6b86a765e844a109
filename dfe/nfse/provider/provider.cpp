/*
 * Runs the NFS-e services of a city's provider: it configures the provider, builds and signs a
 * message, checks it against a schema, sends it and reads the answer into a response record held
 * by the component. Configurar has to run first, because the later steps read the settings and
 * addresses it fills. The service methods hand their steps to Pipeline, and provider families
 * override the Preparar and TratarRetorno steps, whose defaults throw. Failures are gathered in
 * the response's Erros, and an entry there stops the steps that follow. The class for own layouts
 * adds the common assembly of batches, substitutions and queries.
 */
#include "dfe/nfse/provider/provider.h"

#include "dfe/nfse/xml/reader.h"
#include "dfe/nfse/xml/writer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <type_traits>
#include <vector>

#include "core/text.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/fabrica.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"

namespace orvane::dfe::nfse {

namespace pd = orvane::platform::dfe;

TZAZiNFSeXProvider::TZAZiNFSeXProvider(TZAZiNFSeX& owner) : owner_(owner) {}
TZAZiNFSeXProvider::~TZAZiNFSeXProvider() = default;

// The order matters: Configuracao resets the switches and elements, CarregarURL then adds the
// addresses and Params from the ini, and AposCarregarURL comes last so that a family can adjust
// what was loaded.
void TZAZiNFSeXProvider::Configurar() {
  Configuracao();
  CarregarURL();
  AposCarregarURL();
}

// Reads the document into a note that is thrown away. The result of LerXML is not looked at: an
// exception from the reader is what tells the caller that the text cannot be read.
void TZAZiNFSeXProvider::ConferirXmlNFSe(const std::string& xml) {
  TNFSe prova;
  TtpXML tipo = TtpXML::txmlNFSe;
  std::string tratado;
  LerXML(xml, prova, tipo, tratado);
}

// Adding an entry is enough to stop a service, since Pipeline and the emission methods count Erros
// after their steps. A caller that has more work of its own must still return by itself.
void TZAZiNFSeXProvider::AdicionarErro(TNFSeWebserviceResponse& r, const std::string& codigo,
                                       const std::string& descricao, const std::string& correcao) {
  TNFSeEventoCollectionItem& e = r.Erros.New();
  e.Codigo = codigo;
  e.Descricao = descricao;
  e.Correcao = correcao;
}

// Compares the number asked for with the one read from an answer and adds X204 when both are known
// and differ. The result is true only in that case; `verbo` is placed in the middle of the
// message's sentence.
bool TZAZiNFSeXProvider::CancelamentoDeOutraNFSe(TNFSeWebserviceResponse& r, const std::string& pedida,
                                                 const std::string& lida, const char* verbo) {
  // Leading zeros are dropped so that "000123" and "123" count as the same number. A number made
  // of zeros alone becomes empty.
  const auto numero = [](std::string t) {
    t = core::trimControl(t);
    const std::size_t z = t.find_first_not_of('0');
    return z == std::string::npos ? std::string() : t.substr(z);
  };
  const std::string p = numero(pedida), l = numero(lida);
  // A number that is empty after this treatment gives nothing to compare, so the answer is not
  // held against the request.
  if (p.empty() || l.empty() || l == p) return false;
  AdicionarErro(r, "X204", std::string("O cancelamento ") + verbo + " é da NFS-e " + l + ", não da NFS-e pedida " + p + ".");
  return true;
}

// Sets the base values that a family changes after calling this method. The signing and schema
// records are built anew and assigned whole, so switches turned on by an earlier configuration
// fall back to their defaults.
void TZAZiNFSeXProvider::Configuracao() {
  TConfigGeral& g = configGeral_;
  const TConfiguracoesNFSe& c = owner_.Configuracoes;
  g.UseCertificateHTTP = true;
  g.UseAuthorizationHeader = false;
  // The first limit counts for a single generation and the second for the other sending modes;
  // ComecarEmissao and Emite copy the fitting one into MaxRps.
  g.NumMaxRpsGerar = 1;
  g.NumMaxRpsEnviar = 50;
  g.NumMinRpsEnviar = 1;
  // Used when the caller asks for automatic sending. If the family leaves this value as it is,
  // metodoDoModo treats it as a generation and not as a batch.
  g.ModoEnvio = TmodoEnvio::meAutomatico;
  g.TabServicosExt = false;
  g.Identificador = "Id";
  g.ConsultaSitLote = false;
  g.ConsultaLote = true;
  g.ConsultaNFSe = true;
  g.ConsultaArquivoRetorno = false;
  g.QuebradeLinha = ";";
  g.ImprimirOptanteSN = true;
  // The ABRASF manual's codes: "RPS já informado", the RPS query's "no NFS-e found"
  // and "NFS-e já cancelada".
  g.CodigosRpsJaRecebido = {"E10"};
  g.CodigosRpsNaoEncontrado = {"E92"};
  g.CodigosJaCancelada = {"E79"};
  g.ConsultaRpsPorCodigo = false;
  g.Autenticacao = TAutenticacao();
  g.Autenticacao.RequerCertificado = true;
  // AssinarEmitir consults these flags and leaves the message of a mode that is not offered
  // unsigned, so a family has to switch on the modes it supports.
  g.ServicosDisponibilizados = TZAZiVOZuZOzadevarDispobilizados();
  g.Particularidades = TParticularidades();
  // These are copies of the component's settings. A city or environment changed in the component
  // afterwards reaches them when the configuration runs again.
  g.Provedor = c.Geral.Provedor;
  g.Versao = c.Geral.Versao();
  g.xMunicipio = c.Geral.xMunicipio();
  g.Ambiente = c.WebServices.Ambiente;
  g.CodIBGE = std::to_string(c.Geral.CodigoMunicipio());
  g.IniTabServicos = c.Arquivos.IniTabServicos().string();

  TConfigMsgDados& m = configMsgDados_;
  m.Prefixo.clear();
  m.PrefixoTS.clear();
  m.UsarNumLoteConsLote = false;
  // The three texts are the namespace, the element a signature refers to and the document element.
  // With an empty namespace RegraNameSpace writes no declaration for the message, and with an
  // empty second text Assinar signs without an Id attribute.
  m.XmlRps = {"", "InfRps", "Rps"};
  m.LoteRps = {"", "LoteRps", "EnviarLoteRpsEnvio"};
  m.LoteRpsSincrono = {"", "LoteRps", "EnviarLoteRpsSincronoEnvio"};
  m.ConsultarSituacao = {"", "", "ConsultarSituacaoLoteRpsEnvio"};
  m.ConsultarLote = {"", "", "ConsultarLoteRpsEnvio"};
  m.ConsultarNFSeRps = {"", "", "ConsultarNfseRpsEnvio"};
  m.ConsultarNFSe = {"", "", "ConsultarNfseEnvio"};
  m.ConsultarNFSePorFaixa = {"", "", "ConsultarNfseFaixaEnvio"};
  m.ConsultarNFSeServicoPrestado = {"", "", "ConsultarNfseServicoPrestadoEnvio"};
  m.ConsultarNFSeServicoTomado = {"", "", "ConsultarNfseServicoTomadoEnvio"};
  m.CancelarNFSe = {"", "InfPedidoCancelamento", "Pedido"};
  m.GerarNFSe = {"", "", "GerarNfseEnvio"};
  m.SubstituirNFSe = {"", "SubstituicaoNfse", "SubstituirNfseEnvio"};

  TConfigAssinar a;
  // The signature's reference names the Id of the signed element. A family that turns this off
  // gets a signature over the whole document, which also changes how SubstituiNFSe signs its
  // cancellation request.
  a.IncluirURI = true;
  a.Assinaturas = c.Geral.Assinaturas;
  configAssinar_ = a;

  TConfigSchemas s;
  // The list holds every schema name of the record. A name added to TConfigSchemas has to be added
  // here too, or it stays empty and ValidarSchema takes the road of the missing file. A family
  // puts "***" in the place of a service it does not offer.
  for (std::string* n : {&s.Recepcionar, &s.ConsultarSituacao, &s.ConsultarLote, &s.ConsultarNFSeRps, &s.ConsultarNFSe,
                         &s.ConsultarNFSePorChave, &s.ConsultarNFSePorFaixa, &s.ConsultarNFSeServicoPrestado,
                         &s.ConsultarNFSeServicoTomado, &s.CancelarNFSe, &s.GerarNFSe, &s.RecepcionarSincrono,
                         &s.SubstituirNFSe, &s.AbrirSessao, &s.FecharSessao, &s.Teste, &s.GerarToken,
                         &s.EnviarEvento, &s.ConsultarEvento, &s.ConsultarDFe, &s.ConsultarParam, &s.ConsultarSeqRps,
                         &s.ConsultarLinkNFSe, &s.ObterDANFSE})
    *n = "nfse.xsd";
  s.Validar = true;
  configSchemas_ = s;
  // Without an attribute name PrepararEmitir writes no version on the batch; a family that needs
  // one sets the name after this step.
  configWebServices_.AtribVerLote.clear();
}

// Gathers the addresses from three sections: the city's, then the provider's, then
// "PadraoNacional". What the city gives normally wins and the later sections fill gaps, except for
// the national provider, where the later sections take over.
void TZAZiNFSeXProvider::CarregarURL() {
  const TIniFile& ini = owner_.Configuracoes.Geral.PIniParams();
  const std::string cidade = std::to_string(owner_.Configuracoes.Geral.CodigoMunicipio());
  const std::string provedor = owner_.Configuracoes.Geral.xProvedor();
  TConfigWebServices& w = configWebServices_;
  // Reads the fields that LoadUrl leaves out. The two switches are apart because the later calls
  // want the link alone; the namespace fields are completed at the end, one by one, where the city
  // left them empty.
  auto outros = [&](TWebserviceInfo& info, const std::string& secao, const char* p, bool link, bool ns) {
    const std::string pre = p;
    if (link) info.LinkURL = ini.ReadString(secao, pre + "LinkURL", "");
    if (ns) {
      info.XMLNameSpace = ini.ReadString(secao, pre + "XMLNameSpace", "");
      info.NameSpace = ini.ReadString(secao, pre + "NameSpace", "");
      info.SoapAction = ini.ReadString(secao, pre + "SoapAction", "");
    }
  };
  TConfigWebServices::LoadUrl(w.Producao, ini, cidade, "Pro");
  TConfigWebServices::LoadUrl(w.Homologacao, ini, cidade, "Hom");
  outros(w.Producao, cidade, "Pro", true, true);
  outros(w.Homologacao, cidade, "Hom", true, true);
  configGeral_.LoadParams(ini, cidade);
  configGeral_.LoadParams(ini, provedor);
  // `nacional` looks at the configured provider, and `propria` at the Params text in the
  // provider's own section, not at the merged Params. A national provider without "APIPropria:"
  // there sets `sempre`, and the provider's addresses then replace the city's even when the city
  // has some.
  const bool nacional = owner_.Configuracoes.Geral.Provedor == TnfseProvedor::proPadraoNacional;
  const bool propria = ini.ReadString(provedor, "Params", "").find("APIPropria:") != std::string::npos;
  const bool sempre = nacional && !propria;
  // A city without a reception address takes the provider's; the services the city
  // names itself (an emission address alone, say) stay the city's.
  if (w.Producao.Recepcionar.empty() || sempre) TConfigWebServices::LoadUrl(w.Producao, ini, provedor, "Pro", !sempre);
  // The two environments are decided apart: a city may have its own production address and still
  // take the homologation one from the provider.
  if (w.Homologacao.Recepcionar.empty() || sempre)
    TConfigWebServices::LoadUrl(w.Homologacao, ini, provedor, "Hom", !sempre);
  // For the national provider the link is read again even when the city gave one. For the others
  // the first section with a link keeps it.
  if (w.Producao.LinkURL.empty() || nacional) outros(w.Producao, provedor, "Pro", true, false);
  if (w.Homologacao.LinkURL.empty() || nacional) outros(w.Homologacao, provedor, "Hom", true, false);
  // The names must be spelled as StrToServicoAPIPadraoNacional expects them, since an unknown name
  // throws and would end the configuration.
  for (const char* servico : {"ConsultarNFSeRPS", "ConsultarNFSePorChave", "EnviarEvento", "ConsultarEvento",
                              "ConsultarDFe", "ConsultarParam", "ObterDANFSE"}) {
    // A service goes to the national address when Params list it under ServicosPadraoNacional. The
    // same service listed under ServicosAPIPropria keeps the address loaded before, so the second
    // list wins over the first.
    if (!configGeral_.Params.ParamTemValor("ServicosPadraoNacional", servico) ||
        configGeral_.Params.ParamTemValor("ServicosAPIPropria", servico))
      continue;
    w.LoadUrlProducaoAPIPadraoNacional(ini, servico);
    w.LoadUrlHomologacaoAPIPadraoNacional(ini, servico);
  }
  // The last word on the link: for the national provider the value of this section replaces the
  // one just read from the provider's section, while the others come here only if neither earlier
  // section gave a link.
  if (w.Producao.LinkURL.empty() || nacional) outros(w.Producao, "PadraoNacional", "Pro", true, false);
  if (w.Homologacao.LinkURL.empty() || nacional) outros(w.Homologacao, "PadraoNacional", "Hom", true, false);
  // The three namespace fields are filled independently, so a city that gives a SoapAction alone
  // still takes the provider's NameSpace and XMLNameSpace.
  for (auto* info : {&w.Producao, &w.Homologacao}) {
    const std::string pre = info == &w.Producao ? "Pro" : "Hom";
    if (info->XMLNameSpace.empty()) info->XMLNameSpace = ini.ReadString(provedor, pre + "XMLNameSpace", "");
    if (info->NameSpace.empty()) info->NameSpace = ini.ReadString(provedor, pre + "NameSpace", "");
    if (info->SoapAction.empty()) info->SoapAction = ini.ReadString(provedor, pre + "SoapAction", "");
  }
}

// Asks the factory's table whether it names a class for this provider and version. It does not
// tell whether a family has registered that class, so a true answer is no promise that GetProvider
// returns one.
bool TZAZiNFSeXProvider::SuportaVersao(TVersaoNFSe v) {
  return !TZAZiNFSeXProviderManager::ClasseDoProvedor(configGeral_.Provedor, v, owner_.Configuracoes.Geral.APIPropria())
              .empty();
}

// Chooses the record by the environment copied at configuration time and gives the trimmed
// address. A missing address throws with the provider and city in the text, before a request could
// go out to nowhere.
std::string TZAZiNFSeXProvider::EnderecoDoServico(TMetodo metodo) {
  const bool producao = configGeral_.Ambiente == TZAZiTipoAmbiente::taProducao;
  const TWebserviceInfo& info = producao ? configWebServices_.Producao : configWebServices_.Homologacao;
  std::string url = core::trimControl(info.Endereco(metodo));
  if (url.empty())
    throw EZAZiDFeException("Não há endereço de " + std::string(producao ? "produção" : "homologação") +
                            " para o serviço no provedor " + owner_.Configuracoes.Geral.xProvedor() +
                            " (município " + configGeral_.CodIBGE + ").");
  // The production services carry fiscal documents and credentials: never in clear.
  if (producao && core::lowerAscii(url).rfind("https://", 0) != 0)
    throw EZAZiDFeException("O endereço de produção do serviço não usa https: " + url);
  return url;
}

// Without MontarPathSchema the configured folder is used as it stands. Otherwise the provider's
// name and the version are added as two subfolders, with "PadraoNacional" in the place of the name
// for a city on its own national API.
std::filesystem::path TZAZiNFSeXProvider::PastaSchemas() const {
  const TConfiguracoesNFSe& c = owner_.Configuracoes;
  std::filesystem::path base = c.Arquivos.PathSchemas;
  if (!c.Geral.MontarPathSchema) return base;
  return base / (c.Geral.APIPropria() ? std::string("PadraoNacional") : c.Geral.xProvedor()) /
         VersaoNFSeToStr(c.Geral.Versao());
}

// Checks ArquivoEnvio against the schema of the method and reports through Erros. A check that is
// switched off adds nothing, "***" gives X001, a missing file is left to SemArquivoDeSchema, and a
// refused message gives X800.
void TZAZiNFSeXProvider::ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) {
  if (!configSchemas_.Validar) return;
  const std::string& nome = configSchemas_.Schema(metodo);
  if (nome == "***") {
    AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
    return;
  }
  // The error code version of the file test makes an unreadable path count as absent instead of
  // throwing. The empty name is tested apart because the joined path would then be the folder
  // itself.
  const std::filesystem::path arquivo = PastaSchemas() / nome;
  std::error_code ec;
  if (nome.empty() || !std::filesystem::is_regular_file(arquivo, ec)) return SemArquivoDeSchema(r, metodo, arquivo);
  try {
    // The message is checked as built and signed. Changes made by AjustarDadosEnvio come later in
    // Pipeline and are not seen by the schema.
    pd::SchemaCheck check = pd::XmlSchema::load(arquivo)->validate(r.ArquivoEnvio);
    if (!check.valid)
      AdicionarErro(r, "X800", "Erro de Validação: " + (check.message.empty() ? std::string("mensagem recusada") : check.message));
  } catch (const std::exception& e) {
    // A schema that cannot be loaded, or a text that cannot be parsed, is reported like a refused
    // message, so Pipeline stops before sending.
    AdicionarErro(r, "X800", std::string("Erro de Validação: ") + e.what());
  }
}

// Decides between refusing the message and a smaller check of its fields.
void TZAZiNFSeXProvider::SemArquivoDeSchema(TNFSeWebserviceResponse& r, TMetodo metodo,
                                            const std::filesystem::path& arquivo) {
  // A schema package in place that lacks the file, or the national standard (whose
  // schemas are published and the program ships), is never a pass.
  std::error_code ec;
  // The folder's presence is what counts. If it exists without the wanted file, the message is
  // refused; if the folder is not there at all and the provider is not on the national layout, the
  // fields are checked instead.
  if (std::filesystem::exists(arquivo.parent_path(), ec) ||
      owner_.Configuracoes.Geral.Provedor == TnfseProvedor::proPadraoNacional || owner_.Configuracoes.Geral.APIPropria())
    return SemSchema(r, arquivo);
  ConferirSemSchema(r, metodo);
}

// Adds an error in each call, so the message is not sent. The text names the file and the folder
// searched, which is what the user needs to put the schema in its place.
void TZAZiNFSeXProvider::SemSchema(TNFSeWebserviceResponse& r, const std::filesystem::path& arquivo) {
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  AdicionarErro(r, "X800",
                "Erro de Validação: o programa não tem o schema " + arquivo.filename().string() + " do provedor " +
                    g.xProvedor() + " " + VersaoNFSeToStr(g.Versao()) + " (procurado em " +
                    arquivo.parent_path().string() + "): nada foi enviado.",
                "Copie o pacote de schemas que o município publica para essa pasta, ou indique a pasta dele em "
                "\"Schemas do Provedor\" na página NFSE da configuração.");
}

// Stands in for the schema when a provider has none: it looks for the few fields a note cannot do
// without. Notes and missing fields are gone through to the end, so the user gets the whole list
// in one attempt.
void TZAZiNFSeXProvider::ConferirSemSchema(TNFSeWebserviceResponse& r, TMetodo metodo) {
  const bool rps = metodo == TMetodo::tmRecepcionar || metodo == TMetodo::tmRecepcionarSincrono ||
                   metodo == TMetodo::tmGerar || metodo == TMetodo::tmSubstituirNFSe || metodo == TMetodo::tmTeste;
  // Queries, cancellations and the other messages without an RPS pass here with no check.
  if (!rps) return;
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  const TNotasFiscais& notas = owner_.NotasFiscais;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    const TNFSe& n = notas[i].NFSe();
    // A family that details the service writes each item's description as the service's.
    const TItemServicoCollection& itens = n.Servico.ItemServico;
    // With DetalharServico and two items of which one has a blank description, the description
    // counts as missing even if Discriminacao is filled. Without items, or without the switch,
    // Discriminacao decides.
    bool semDescricao = core::trimControl(n.Servico.Discriminacao).empty();
    if (configGeral_.DetalharServico && itens.Count() > 0) {
      semDescricao = false;
      for (std::size_t k = 0; k < itens.Count(); ++k)
        if (core::trimControl(itens[k].Descricao).empty()) semDescricao = true;
    }
    // The pair holds whether the field is missing and how the message names it. A service value of
    // zero or below counts as missing.
    const std::pair<bool, const char*> campos[] = {
        {core::trimControl(n.IdentificacaoRps.Numero).empty(), "o número do RPS"},
        {core::trimControl(n.Prestador.IdentificacaoPrestador.CpfCnpj).empty(), "o CNPJ ou CPF do prestador"},
        {semDescricao, "a discriminação do serviço"},
        {!(n.Servico.Valores.ValorServicos > 0), "o valor dos serviços"},
    };
    // One error per missing field: a note without a provider document and without a value gives
    // two entries.
    for (const auto& [falta, campo] : campos)
      if (falta)
        AdicionarErro(r, "X800",
                      "Erro de Validação: o RPS " + core::trimControl(n.IdentificacaoRps.Numero) + " não tem " + campo +
                          ", que o leiaute do provedor " + g.xProvedor() + " " + VersaoNFSeToStr(g.Versao()) +
                          " exige: nada foi enviado.",
                      "Complete a nota e envie de novo.");
  }
}

// Lets a family require one more field of the notes. `falta` answers whether a note lacks it, and
// `campo` goes into the sentence after "não tem", so it has to bring its article, as in "o número
// do RPS". The result is true when no note lacks the field, which includes an empty list.
bool TZAZiNFSeXProvider::ConferirCampoRps(TNFSeWebserviceResponse& r, const std::string& campo,
                                          bool (*falta)(const TNFSe&)) {
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  const TNotasFiscais& notas = owner_.NotasFiscais;
  bool ok = true;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    const TNFSe& n = notas[i].NFSe();
    if (!falta(n)) continue;
    // The loop goes on after a failure so that the other notes are reported in the same attempt.
    ok = false;
    AdicionarErro(r, "X800",
                  "Erro de Validação: o RPS " + core::trimControl(n.IdentificacaoRps.Numero) + " não tem " + campo +
                      ", que o leiaute do provedor " + g.xProvedor() + " " + VersaoNFSeToStr(g.Versao()) +
                      " exige: nada foi enviado.",
                  "Complete a nota e envie de novo.");
  }
  return ok;
}

// Reports the cities that have no TOM code, for providers that identify cities by it. The issuer's
// configured city is checked in every call; with a note, the cities of the parties, of the service
// and of its items are added.
void TZAZiNFSeXProvider::ConferirCodigosTOM(TNFSeWebserviceResponse& r, const TNFSe* nota) {
  const TGeralConfNFSe& g = owner_.Configuracoes.Geral;
  std::vector<std::string> codigos{std::to_string(g.CodigoMunicipio())};
  if (nota) {
    for (const std::string* c : {&nota->Prestador.Endereco.CodigoMunicipio, &nota->Tomador.Endereco.CodigoMunicipio,
                                 &nota->Intermediario.Endereco.CodigoMunicipio, &nota->Servico.CodigoMunicipio})
      codigos.push_back(*c);
    for (std::size_t i = 0; i < nota->Servico.ItemServico.Count(); ++i)
      codigos.push_back(nota->Servico.ItemServico[i].CodMunPrestacao);
  }
  // Remembers the codes already reported in this call, so a city that is both the provider's and
  // the taker's gives one error and not two.
  std::vector<std::string> vistos;
  for (const std::string& texto : codigos) {
    // Comparing texts works like comparing numbers here because the length is already known to be
    // seven digits. "3550308" lies in the range and is looked up; "9999999", a blank and "123" are
    // passed over.
    const std::string c = core::trimControl(texto);
    // A municipality's code: seven digits of a state (11 to 53); 9999999 is abroad.
    if (c.size() != 7 || c.find_first_not_of("0123456789") != std::string::npos || c < "1100000" ||
        c >= "5400000")
      continue;
    // The digits were checked above, so the conversion can neither fail nor overflow. A city with
    // a TOM code needs no further word.
    if (!CodIBGEToCodTOM(std::stoi(c)).empty() || std::find(vistos.begin(), vistos.end(), c) != vistos.end())
      continue;
    vistos.push_back(c);
    std::string uf;
    std::string nome = core::trimControl(g.PIniParams().ReadString(c, "Nome", ""));
    uf = core::trimControl(g.PIniParams().ReadString(c, "UF", ""));
    // With the name "Campinas" and the state "SP" the text becomes "Campinas-SP (3509502)".
    // Without a name in the table the bare code is shown.
    const std::string municipio = nome.empty() ? c : nome + (uf.empty() ? "" : "-" + uf) + " (" + c + ")";
    AdicionarErro(r, "X020",
                  "O município " + municipio + " não tem código TOM, e o provedor " + g.xProvedor() +
                      " identifica os municípios por esse código: nada foi enviado.",
                  "Confira o município no cadastro; um município sem código TOM não pode constar em NFS-e deste "
                  "provedor.");
  }
}

// Without notes the issuer's city is still checked once. With notes it is part of the check of
// each one, along with the cities the note names.
void TZAZiNFSeXProvider::ConferirCodigosTOMNotas(TNFSeWebserviceResponse& r) {
  const TNotasFiscais& notas = owner_.NotasFiscais;
  if (notas.Count() == 0) ConferirCodigosTOM(r, nullptr);
  for (std::size_t i = 0; i < notas.Count(); ++i) ConferirCodigosTOM(r, &notas[i].NFSe());
}

// Builds the Id attribute of the Signature element from the family's prefix and the Id of the
// signed element. With the prefix "Ass_" and an element whose Id is "R1", the result is the
// attribute Id="Ass_R1" with a leading blank. Without a prefix the result is empty and the
// signature gets no Id.
std::string TZAZiNFSeXProvider::GetSignatureId(const std::string& xml, const std::string& docElemento,
                                               const std::string& idAttr) {
  const std::string& prefixo = configAssinar_.IdSignatureValue;
  if (prefixo.empty()) return {};
  std::string valor;
  // Without a document element the search starts at the head of the text. If the element or its
  // attribute is not found, the value stays empty and the Id consists of the prefix alone.
  std::size_t ini = docElemento.empty() ? 0 : xml.find("<" + docElemento);
  if (ini != std::string::npos) {
    // The attribute is sought from the element's start onward, so an Id on an inner element serves
    // when the document element itself has none.
    const std::size_t atr = xml.find((idAttr.empty() ? std::string("Id") : idAttr) + "=", ini);
    if (atr != std::string::npos) {
      const std::size_t a = xml.find('"', atr);
      // The exceptions for missing quotes are caught in Assinar, where they become the signing
      // error X801.
      if (a == std::string::npos) throw EZAZiDFeException("Não encontrei inicio do URI: aspas inicial");
      const std::size_t b = xml.find('"', a + 1);
      if (b == std::string::npos) throw EZAZiDFeException("Não encontrei inicio do URI: aspas final");
      valor = xml.substr(a + 1, b - a - 1);
    }
  }
  return " Id=\"" + prefixo + valor + "\"";
}

// Signs one element and returns the text without its XML declaration. When something fails, the
// unsigned text comes back together with an X801 entry, so a caller has to look at Erros before
// using the result.
std::string TZAZiNFSeXProvider::Assinar(TNFSeWebserviceResponse& r, const std::string& xml,
                                        const std::string& docElemento, const std::string& infElemento,
                                        const std::string& idAttr) {
  try {
    pd::SignatureOptions o;
    // Without the URI in the reference the signature covers the whole message; where the
    // layout signs the whole message, so does an element that carries no Id, and a
    // message that names no element to reference (a query signed with the URI on).
    o.idAttribute = !configAssinar_.IncluirURI || infElemento.empty() ? std::string() : idAttr.empty() ? "Id" : idAttr;
    o.emptyUriWithoutId = configAssinar_.ReferenciaDocumento;
    o.exclusiveC14n = configAssinar_.C14NExclusiva;
    o.sha256 = configAssinar_.SHA256;
    // The Signature's Id is sought from the element's plain name, as the message
    // steps name it.
    const std::size_t dp = docElemento.find(':');
    const std::string s = GetSignatureId(xml, dp == std::string::npos ? docElemento : docElemento.substr(dp + 1), idAttr);
    // The leading 5 characters and the final quote are cut: a text of 12 characters holding the
    // value "Ass_R1" leaves substr(5, 6), which is that value.
    if (!s.empty()) o.signatureId = s.substr(5, s.size() - 6);  // ' Id="' ... '"'
    std::string assinado = owner_.Assinador().signText(xml, docElemento, infElemento, nullptr, o);
    // The signed text may be placed inside a larger message, where a declaration in the middle
    // would not be valid XML.
    if (assinado.rfind("<?xml", 0) == 0) assinado = assinado.substr(assinado.find("?>") + 2);
    return core::trimControl(assinado);
  } catch (const std::exception& e) {
    AdicionarErro(r, "X801", std::string("Erro ao Assinar: ") + e.what());
    return xml;
  }
}

// Shared by the signing steps of the single services: the family's switch decides whether to sign,
// and the message is replaced by its signed form. The message prefix goes on the document element
// and not on the inner one, so with the prefix "ns" the cancellation is sought as "ns:Pedido" and
// "InfPedidoCancelamento".
void TZAZiNFSeXProvider::AssinarServico(TNFSeWebserviceResponse& r, bool ligado, const TDocElement& e) {
  if (!ligado) return;
  const std::string idAttr = configAssinar_.IncluirURI ? configGeral_.Identificador : "ID";
  const std::string p = configMsgDados_.Prefixo.empty() ? "" : configMsgDados_.Prefixo + ":";
  r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, p + e.DocElemento, e.InfElemento, idAttr);
}

// Returns the attribute with a leading blank, ready to follow a tag's name: the identifier "Id"
// and batch 15 give Id="Lote_15". A family without an identifier gets an empty text, so that
// nothing is added to the tag.
std::string TZAZiNFSeXProvider::DefinirIDLote(const std::string& numeroLote) {
  if (configGeral_.Identificador.empty()) return {};
  return " " + configGeral_.Identificador + "=\"Lote_" + numeroLote + "\"";
}

// The place for a family to change the message between the schema check and the sending; without
// an override the text goes out as it was signed.
std::string TZAZiNFSeXProvider::AjustarDadosEnvio(const std::string& mensagem, TMetodo) { return mensagem; }

namespace {
// Declared ahead because SalvarXmlRps uses these helpers before their bodies appear.
std::string extensaoDe(TFormatoArq f);
std::string semDeclaracaoXml(const std::string& t);
void gravarBytes(const std::filesystem::path& arquivo, const std::string& conteudo);
}  // namespace

// Writes the RPS to disk when saving is on. The note keeps its full text in memory for sending,
// and the file receives a copy with the issuer's secrets masked.
void TZAZiNFSeXProvider::SalvarXmlRps(TNotaFiscal& nota) {
  if (!owner_.Configuracoes.Arquivos.Salvar) return;
  // A family whose RPS is a JSON or text body keeps it without the XML declaration, in
  // a file of its own extension.
  const TFormatoArq formato = configGeral_.FormatoArqRecibo;
  if (formato != TFormatoArq::tfaXml) nota.XmlRps = semDeclaracaoXml(nota.XmlRps);
  // A name the note already has is kept, so saving the same note again writes to the same file.
  if (nota.NomeArqRps.empty()) nota.NomeArqRps = nota.CalcularNomeArquivoCompleto("", "").string();
  if (formato != TFormatoArq::tfaXml) {
    const std::string ext = extensaoDe(formato);
    // The position moves past the inserted extension before the next search. For a JSON family
    // "15-rps.xml" becomes "15-rps.json", which has no further match and ends the loop.
    for (std::size_t i = 0; (i = nota.NomeArqRps.find(".xml", i)) != std::string::npos; i += ext.size())
      nota.NomeArqRps.replace(i, 4, ext);
  }
  std::filesystem::path p(nota.NomeArqRps);
  std::error_code ec;
  // A failure to create the folder does not throw here; the write that follows is the step that
  // meets it.
  std::filesystem::create_directories(p.parent_path(), ec);
  // Own layouts carry the issuer's key or password inside the RPS: never in clear on disk.
  const std::string conteudo = MascararSegredosEmitente(owner_.Configuracoes.Geral.Emitente, nota.XmlRps);
  // XML goes through the component's writer, which takes name and folder apart. The other formats
  // are written directly, converted to Windows-1252.
  if (formato == TFormatoArq::tfaXml) owner_.Gravar(p.filename().string(), conteudo, p.parent_path());
  else gravarBytes(p, core::utf8ToCp1252(conteudo));
}

// ---------------- document files ----------------

namespace {

std::string extensaoDe(TFormatoArq f) {
  return f == TFormatoArq::tfaJson ? ".json" : f == TFormatoArq::tfaTxt ? ".txt" : ".xml";
}

// Removes the first processing instruction together with its closing mark and keeps what stands
// before and after it. A text without one, or with one that is not closed, comes back unchanged.
std::string semDeclaracaoXml(const std::string& t) {
  std::size_t i = t.find("<?");
  if (i == std::string::npos) return t;
  std::size_t f = t.find("?>", i);
  return f == std::string::npos ? t : t.substr(0, i) + t.substr(f + 2);
}

// A name taken from an answer becomes a file name: letters, digits and "-" only.
std::string nomeSeguro(const std::string& nome) {
  // The name "12/34.A" gives "1234A", so separators from an answer cannot lead to another folder.
  // The cast is needed because isalnum is undefined for the negative values that accented bytes
  // may have as char. A name with nothing left throws.
  std::string r;
  for (char c : nome)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-') r += c;
  if (r.empty()) throw EZAZiDFeException("Nome de arquivo não informado");
  return r;
}

// Binary mode keeps the line ends and bytes as given, and an existing file is replaced. The stream
// does not create folders, so a path that cannot be opened ends in the exception.
void gravarBytes(const std::filesystem::path& arquivo, const std::string& conteudo) {
  std::ofstream o(arquivo, std::ios::binary | std::ios::trunc);
  o << conteudo;
  if (!o) throw EZAZiDFeException("Erro ao salvar.\r\n" + arquivo.string());
}

}  // namespace

TNotaFiscal* TZAZiNFSeXProvider::CarregarXmlNFSe(TNotaFiscal* nota, const std::string& xml) {
  // Read aside first: a document that cannot be read leaves the note (or the list) as it was.
  ConferirXmlNFSe(xml);
  // With a note, the document goes into it and the same pointer is returned. Without one, the
  // component's list loads the text and its last note is returned, or null if the list is still
  // empty; callers have to expect that null.
  if (nota) {
    nota->SetXmlNfse(xml);
    return nota;
  }
  TNotasFiscais& notas = owner_.NotasFiscais;
  notas.LoadFromString(xml);
  return notas.Count() > 0 ? &notas[notas.Count() - 1] : nullptr;
}

// Returns false when the note has neither an NFS-e nor a mirror, and leaves it untouched.
// Otherwise the note gets its file name and is marked as confirmed even when saving to disk is
// off.
bool TZAZiNFSeXProvider::SalvarXmlNfse(TNotaFiscal& nota) {
  // The NFS-e, else the authority's mirror of it; an RPS alone is no NFS-e.
  const std::string& xml = core::trimControl(nota.XmlNfse).empty() ? nota.XmlEspelho : nota.XmlNfse;
  if (core::trimControl(xml).empty()) return false;
  const TConfiguracoesNFSe& c = owner_.Configuracoes;
  // The setting decides whether the folder follows the emission date or the present time, so the
  // same note saved on another day may land in another folder when the setting is off.
  core::DateTime d = c.Arquivos.EmissaoPathNFSe ? nota.NFSe().DataEmissao : owner_.Relogio.agora();
  const std::filesystem::path pasta =
      c.Arquivos.GetPathNFSe(d, c.Geral.Emitente.CNPJ, c.Geral.Emitente.DadosEmitente.InscricaoEstadual);
  // The long name is made of the note's emission date and provider document; a
  // note the authority issued without them is kept under its number instead of
  // turning its issue into a failure.
  std::string id;
  try {
    id = nomeSeguro(owner_.GetNumID(&nota.NFSe()));
  } catch (const EZAZiException&) {
    const TNFSe& n = nota.NFSe();
    // A note numbered "77" with an empty series gives "77". Without a number the RPS stands in:
    // number "15" and series "A" give "15A". If these are empty as well, the exception goes to the
    // caller.
    id = nomeSeguro(n.Numero.empty() ? n.IdentificacaoRps.Numero + n.IdentificacaoRps.Serie : n.Numero + n.SeriePrestacao);
  }
  // Set before the test of the save switch, so NomeArq tells where the document belongs even if it
  // is not written. A family with another format gets its own extension further down.
  nota.NomeArq = (pasta / (id + "-nfse.xml")).string();
  nota.Confirmada = true;
  if (!c.Arquivos.Salvar) return true;
  const TFormatoArq f = configGeral_.FormatoArqNota;
  if (f == TFormatoArq::tfaXml) {
    owner_.Gravar(id + "-nfse.xml", xml, pasta);
  } else {
    nota.NomeArq = (pasta / (id + "-nfse" + extensaoDe(f))).string();
    // The declaration would name an encoding and a format the file does not have, so it is dropped
    // before the text is written as Windows-1252.
    gravarBytes(nota.NomeArq, core::utf8ToCp1252(semDeclaracaoXml(xml)));
  }
  return true;
}

// For documents that come with a name but no note, which is why the folder is asked for without a
// date and issuer. The path is returned whether or not the file was written; the caller cannot
// tell from it that saving is off.
std::string TZAZiNFSeXProvider::SalvarXmlNfsePorNome(const std::string& nome, const std::string& conteudo) {
  const TConfiguracoesNFSe& c = owner_.Configuracoes;
  const std::filesystem::path pasta = c.Arquivos.GetPathNFSe({}, "", "");
  const std::string n = nomeSeguro(nome);
  const TFormatoArq f = configGeral_.FormatoArqNota;
  const std::filesystem::path arquivo = pasta / (n + "-nfse" + extensaoDe(f));
  if (!c.Arquivos.Salvar) return arquivo.string();
  if (f == TFormatoArq::tfaXml) owner_.Gravar(arquivo.filename().string(), semDeclaracaoXml(conteudo), pasta);
  else gravarBytes(arquivo, core::utf8ToCp1252(semDeclaracaoXml(conteudo)));
  return arquivo.string();
}

// Finds a PDF at the head of an answer after skipping a UTF-8 byte order mark and blanks; line
// breaks followed by "%PDF-1.4" give a view that starts at the percent sign. Another kind of text
// gives an empty view. The result points into the caller's buffer and is valid as long as that
// buffer lives.
std::string_view TZAZiNFSeXProvider::PdfDaResposta(std::string_view resposta) {
  std::string_view t = resposta;
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n')) t.remove_prefix(1);
  return t.substr(0, 5) == "%PDF-" ? t : std::string_view();
}

// Unlike the XML savers this one does not look at the save switch: the file is written in each
// call. The bytes go to disk as they came, since a conversion would break a PDF.
std::string TZAZiNFSeXProvider::SalvarPDFNfse(const std::string& nome, const std::string& conteudo) {
  const std::filesystem::path arquivo =
      owner_.Configuracoes.Arquivos.GetPathNFSe({}, "", "") / (nomeSeguro(nome) + "-nfse.pdf");
  gravarBytes(arquivo, conteudo);
  return arquivo.string();
}

// With saving off the path is returned with ".xml" whatever the family's format is, and no file is
// written. With saving on, XML is stored as it came, while JSON and text lose a declaration and
// are converted to Windows-1252.
std::string TZAZiNFSeXProvider::SalvarXmlEvento(const std::string& nome, const std::string& conteudo) {
  const TFormatoArq f = configGeral_.FormatoArqEvento;
  const std::filesystem::path arquivo = owner_.Configuracoes.Arquivos.GetPathEvento({}, "", "") /
                                        (nomeSeguro(nome) + (owner_.Configuracoes.Arquivos.Salvar ? extensaoDe(f) : ".xml"));
  if (!owner_.Configuracoes.Arquivos.Salvar) return arquivo.string();
  gravarBytes(arquivo, f == TFormatoArq::tfaXml ? conteudo : core::utf8ToCp1252(semDeclaracaoXml(conteudo)));
  return arquivo.string();
}

// Follows the same rules as SalvarXmlEvento, including the event format, but puts the file in the
// folder for cancellations.
std::string TZAZiNFSeXProvider::SalvarXmlCancelamento(const std::string& nome, const std::string& conteudo) {
  const TFormatoArq f = configGeral_.FormatoArqEvento;
  const std::filesystem::path arquivo = owner_.Configuracoes.Arquivos.GetPathCan({}, "", "") /
                                        (nomeSeguro(nome) + (owner_.Configuracoes.Arquivos.Salvar ? extensaoDe(f) : ".xml"));
  if (!owner_.Configuracoes.Arquivos.Salvar) return arquivo.string();
  gravarBytes(arquivo, f == TFormatoArq::tfaXml ? conteudo : core::utf8ToCp1252(semDeclaracaoXml(conteudo)));
  return arquivo.string();
}

// ---------------- the pipeline ----------------

namespace {

// Status goes back to idle however the service ends, also through an exception.
struct VoltaAoOcioso {
  TZAZiNFSeX& c;
  // Runs at the end of the enclosing block, so it covers early returns as well. The object has to
  // be given a name where it is used: a temporary would set the status back at once.
  ~VoltaAoOcioso() { c.SetStatus(TStatusZAZiNFSe::stNFSeIdle); }
};

// An answer that arrived but cannot be read is not a connection failure: the
// municipality may have taken the request, so the outcome is unknown.
const char* const kRespostaIlegivel =
    "Resposta do webservice não pôde ser lida; a situação do envio é desconhecida: consulte antes de enviar de novo. ";

}  // namespace

// The common road of a service: clear the response, prepare, sign, check the schema, adjust, send,
// read the answer. A step that adds an error ends the road. The method is taken by reference on
// purpose of use: a query's prepare step may change it in the response, and the schema check and
// the sending then see the new value. `ajustar`, `statusEnvio` and `validar` switch single stages
// off.
template <class R, class Preparar, class AssinarF, class TransmitirF, class Tratar>
void TZAZiNFSeXProvider::Pipeline(R& r, const TMetodo& metodo, int status, const std::string& prefixo,
                                  Preparar preparar, AssinarF assinar, TransmitirF transmitir, Tratar tratar,
                                  bool ajustar, bool statusEnvio, bool validar) {
  VoltaAoOcioso ocioso{owner_};
  // The response records belong to the component and are used again, so results of an earlier call
  // are cleared. The request's own fields, such as a protocol or a number, are left as the caller
  // filled them.
  r.Sucesso = false;
  r.Erros.Clear();
  r.Alertas.Clear();
  r.Resumos.Clear();
  owner_.SetStatus(static_cast<TStatusZAZiNFSe>(status));
  if (UsaCodigoTOM()) {
    // Decided at compile time by the response's type. An emission carries the notes, so their
    // cities are checked; the other services check the configured city alone.
    if constexpr (std::is_base_of_v<TNFSeEmiteResponse, R>) ConferirCodigosTOMNotas(r);
    else ConferirCodigosTOM(r, nullptr);
    if (r.Erros.Count() > 0) return;
  }
  // Runs outside the try block below: an exception from preparing, such as the one for a service
  // that is not implemented, goes to the caller and not into Erros.
  preparar();
  if (r.Erros.Count() > 0) return;
  assinar();
  if (r.Erros.Count() > 0) return;
  // A family's check may also put the message in its travelling form: a message kept
  // in that form is not checked (nor put so) twice.
  if (validar) ValidarSchema(r, metodo);
  if (r.Erros.Count() > 0) return;
  if (ajustar) r.ArquivoEnvio = AjustarDadosEnvio(r.ArquivoEnvio, metodo);
  // The specific handlers stand before the one for std::exception, which would otherwise take
  // their cases. They keep three outcomes apart: X201 when an answer came but its meaning is
  // unknown, X998 when nothing was sent, and X999 for another failure. In each of them Sucesso
  // stays false.
  try {
    owner_.SetStatus(statusEnvio ? TStatusZAZiNFSe::stNFSeEnvioWebService : static_cast<TStatusZAZiNFSe>(status));
    Transmitir(r, metodo, prefixo, transmitir);
    // Holds while the answer is being read, so that step can see that the transmission went
    // through; the last line of the method decides the final value.
    r.Sucesso = true;
  } catch (const EZAZiNFSeRespostaIlegivel& e) {
    AdicionarErro(r, "X201", std::string(kRespostaIlegivel) + e.what(), "Consulte o lote ou o RPS antes de reenviar.");
    return;
  } catch (const EZAZiDFeExceptionNaoEnviado& e) {
    // The request never left this machine (X998): the service holds nothing of it.
    AdicionarErro(r, "X998", e.what(), "Verifique o endereço do serviço e a rede, e envie de novo.");
    return;
  } catch (const std::exception& e) {
    // The address of a family that carries a key in its query is shown masked.
    AdicionarErro(r, "X999", "Erro de Conexão: " + MascararSegredosEmitente(owner_.Configuracoes.Geral.Emitente, e.what()));
    return;
  }
  owner_.SetStatus(TStatusZAZiNFSe::stNFSeAguardaProcesso);
  // Marks where the errors found while reading the answer begin, so the loop below looks at those
  // alone.
  const std::size_t antes = r.Erros.Count();
  try {
    tratar();
  } catch (const std::exception& e) {
    // A reader that throws has met an answer the city did send. The request may have been carried
    // out, hence the advice to consult before sending again.
    AdicionarErro(r, "X201", std::string(kRespostaIlegivel) + e.what(), "Consulte o lote ou o RPS antes de reenviar.");
  }
  // The connection held: an answer a family could not read ("Erro de Conexão" with the
  // reader's failure) is no connection failure ("send again") but an outcome not known.
  static const std::string kConexao = "Erro de Conexão: ";
  for (std::size_t i = antes; i < r.Erros.Count(); ++i)
    if (r.Erros[i].Codigo == "X999" && r.Erros[i].Descricao.rfind(kConexao, 0) == 0) {
      // An entry X999 "Erro de Conexão: texto" becomes X201 with the sentence about the unreadable
      // answer followed by "texto". The description is copied first because the entry is then
      // overwritten in place.
      TNFSeEventoCollectionItem& e = r.Erros[i];
      const std::string d = e.Descricao.substr(kConexao.size());
      e.Codigo = "X201";
      e.Descricao = std::string(kRespostaIlegivel) + d;
      e.Correcao = "Consulte o lote ou o RPS antes de reenviar.";
    }
  // Alerts do not count against success; an error from the reading step does, even though the
  // request was delivered.
  r.Sucesso = r.Erros.Count() == 0;
}

// Uses a new client for each transmission and keeps both envelopes in the response. They are
// copied on failure too, so that a failed attempt can be examined, and the exception goes on to
// Pipeline, which turns it into an error code.
void TZAZiNFSeXProvider::Transmitir(TNFSeWebserviceResponse& r, TMetodo metodo, const std::string& prefixo,
                                    const std::function<std::string(TZAZiNFSeXWebservice&)>& transmitir) {
  std::unique_ptr<TZAZiNFSeXWebservice> t = CriarServiceClient(metodo);
  t->Prefixo = prefixo;
  try {
    r.ArquivoRetorno = transmitir(*t);
  } catch (...) {
    // The client is destroyed when the exception leaves this method, so its texts have to be
    // fetched before the rethrow.
    r.EnvelopeEnvio = t->Envio();
    r.EnvelopeRetorno = t->Retorno();
    throw;
  }
  r.EnvelopeEnvio = t->Envio();
  r.EnvelopeRetorno = t->Retorno();
}

// An explicit mode is kept, even if the family does not offer it; the automatic one becomes the
// family's own choice from its configuration.
TmodoEnvio TZAZiNFSeXProvider::ModoEnvioEmitir(TmodoEnvio pedido) {
  return pedido == TmodoEnvio::meAutomatico ? configGeral_.ModoEnvio : pedido;
}

namespace {

// The method picks the address and the schema. A single generation and an automatic mode that no
// family has settled both end in tmGerar.
TMetodo metodoDoModo(TmodoEnvio m) {
  switch (m) {
    case TmodoEnvio::meLoteAssincrono: return TMetodo::tmRecepcionar;
    case TmodoEnvio::meLoteSincrono: return TMetodo::tmRecepcionarSincrono;
    case TmodoEnvio::meTeste: return TMetodo::tmTeste;
    default: return TMetodo::tmGerar;
  }
}

}  // namespace

// The common start of PreparaEmite and GeraLote, which do not go through Pipeline and therefore
// clear the response themselves. MinRps is left to the caller.
void TZAZiNFSeXProvider::ComecarEmissao(TNFSeEmiteResponse& r) {
  r.Sucesso = false;
  r.Erros.Clear();
  r.Alertas.Clear();
  r.Resumos.Clear();
  owner_.SetStatus(TStatusZAZiNFSe::stNFSeRecepcao);
  // The mode has to be settled before the limit is chosen: with the base settings a single
  // generation allows 1 RPS and the other modes allow 50.
  r.ModoEnvio = ModoEnvioEmitir(r.ModoEnvio);
  r.MaxRps = r.ModoEnvio == TmodoEnvio::meUnitario ? configGeral_.NumMaxRpsGerar : configGeral_.NumMaxRpsEnviar;
}

// Does the first half of an emission, up to the schema check, and leaves the message in
// ArquivoEnvio without sending it. AjustarDadosEnvio is not called here, because Emite applies it
// when a kept message goes out.
void TZAZiNFSeXProvider::PreparaEmite() {
  TNFSeEmiteResponse& r = owner_.WebService.Emite;
  VoltaAoOcioso ocioso{owner_};
  ComecarEmissao(r);
  r.MinRps = configGeral_.NumMinRpsEnviar;
  if (UsaCodigoTOM()) ConferirCodigosTOMNotas(r);
  if (r.Erros.Count() == 0) PrepararEmitir(r);
  if (r.Erros.Count() == 0) AssinarEmitir(r);
  if (r.Erros.Count() == 0) ValidarSchema(r, metodoDoModo(r.ModoEnvio));
  r.Sucesso = r.Erros.Count() == 0;
}

// Sends the component's notes, or a message built earlier. The mode is settled before Pipeline
// starts, since the method derived from it selects the client and the schema.
void TZAZiNFSeXProvider::Emite() {
  TNFSeEmiteResponse& r = owner_.WebService.Emite;
  r.ModoEnvio = ModoEnvioEmitir(r.ModoEnvio);
  r.MinRps = configGeral_.NumMinRpsEnviar;
  r.MaxRps = r.ModoEnvio == TmodoEnvio::meUnitario ? configGeral_.NumMaxRpsGerar : configGeral_.NumMaxRpsEnviar;
  const TMetodo metodo = metodoDoModo(r.ModoEnvio);
  const std::string cab = configMsgDados_.DadosCabecalho;
  // A message built before goes as it was kept: no step builds, signs or checks it again.
  const bool pronta = !r.MensagemPronta.empty();
  // The steps hold the response by reference, so the sending one reads ArquivoEnvio after it was
  // signed and adjusted. For a ready message the preparing step just copies it in; the last
  // argument then turns the schema check off, while the city check and the adjustment still run.
  Pipeline(
      r, metodo, static_cast<int>(TStatusZAZiNFSe::stNFSeRecepcao), r.NumeroLote,
      [&] {
        if (pronta) r.ArquivoEnvio = r.MensagemPronta;
        else PrepararEmitir(r);
      },
      [&] {
        if (!pronta) AssinarEmitir(r);
      },
      [&](TZAZiNFSeXWebservice& t) {
        // This choice must agree with metodoDoModo: the client was created for that method, and
        // the call made on it here has to be the matching one.
        switch (r.ModoEnvio) {
          case TmodoEnvio::meLoteAssincrono: return t.Recepcionar(cab, r.ArquivoEnvio);
          case TmodoEnvio::meLoteSincrono: return t.RecepcionarSincrono(cab, r.ArquivoEnvio);
          case TmodoEnvio::meTeste: return t.TesteEnvio(cab, r.ArquivoEnvio);
          default: {
            std::string s = t.GerarNFSe(cab, r.ArquivoEnvio);
            // The page returned by a generation is kept beside the answer, because the client that
            // holds it is gone once the transmission ends.
            r.HtmlRetorno = t.HtmlRetorno();
            return s;
          }
        }
      },
      [&] { TratarRetornoEmitir(r); }, true, true, !pronta);
}

// Builds, signs and checks the message like PreparaEmite, but works on the response record Gerar
// and writes the result to a file instead of sending it. Sucesso becomes true only after the file
// has been written.
void TZAZiNFSeXProvider::GeraLote() {
  TNFSeEmiteResponse& r = owner_.WebService.Gerar;
  VoltaAoOcioso ocioso{owner_};
  ComecarEmissao(r);
  TMetodo metodo = r.ModoEnvio == TmodoEnvio::meLoteAssincrono ? TMetodo::tmRecepcionar
                   : r.ModoEnvio == TmodoEnvio::meLoteSincrono ? TMetodo::tmRecepcionarSincrono
                   : r.ModoEnvio == TmodoEnvio::meTeste        ? TMetodo::tmTeste
                                                               : TMetodo::tmGerar;
  if (UsaCodigoTOM()) ConferirCodigosTOMNotas(r);
  if (r.Erros.Count() == 0) PrepararEmitir(r);
  if (r.Erros.Count() == 0) AssinarEmitir(r);
  if (r.Erros.Count() == 0) ValidarSchema(r, metodo);
  if (r.Erros.Count() > 0) return;
  // The batch number names a file: letters and digits only.
  std::string nome;
  // A batch "2024/15" gives the file "202415-env-lot.xml". A number with no letter or digit leaves
  // nothing to name the file by and ends in X111.
  for (char c : r.NumeroLote)
    if (std::isalnum(static_cast<unsigned char>(c))) nome += c;
  if (nome.empty()) {
    AdicionarErro(r, "X111", "Número do Lote não informado.");
    return;
  }
  nome += "-env-lot.xml";
  // The name given back is the file written: one folder for both, the save folder.
  const std::filesystem::path pasta = owner_.Configuracoes.Arquivos.GetPath({}, "", "", "", owner_.Relogio.agora(), "");
  owner_.Gravar(nome, r.ArquivoEnvio, pasta);
  r.NomeArq = (pasta / nome).string();
  r.Sucesso = true;
}

// Signs the message as a whole; the signature of the single RPS, where a family wants one, has
// been made while preparing. The message stays unsigned when the mode is not offered or its switch
// is off, and neither case adds an error.
void TZAZiNFSeXProvider::AssinarEmitir(TNFSeEmiteResponse& r) {
  const TZAZiVOZuZOzadevarDispobilizados& s = configGeral_.ServicosDisponibilizados;
  const TmodoEnvio m = r.ModoEnvio;
  if ((m == TmodoEnvio::meTeste && !s.TestarEnvio) || (m == TmodoEnvio::meLoteSincrono && !s.EnviarLoteSincrono) ||
      (m == TmodoEnvio::meLoteAssincrono && !s.EnviarLoteAssincrono) ||
      (m == TmodoEnvio::meUnitario && !s.EnviarUnitario))
    return;
  const bool lote = m == TmodoEnvio::meLoteAssincrono || m == TmodoEnvio::meLoteSincrono || m == TmodoEnvio::meTeste;
  // Batches and the test mode follow the switch LoteRps, a generation follows LoteGerarNFSe.
  if (!(lote ? configAssinar_.LoteRps : configAssinar_.LoteGerarNFSe)) return;
  const std::string idAttr = configAssinar_.IncluirURI ? configGeral_.Identificador : "ID";
  const std::string p = configMsgDados_.Prefixo.empty() ? "" : configMsgDados_.Prefixo + ":";
  const std::string pts = configMsgDados_.PrefixoTS.empty() ? "" : configMsgDados_.PrefixoTS + ":";
  const TDocElement& e = m == TmodoEnvio::meLoteSincrono ? configMsgDados_.LoteRpsSincrono
                         : lote                          ? configMsgDados_.LoteRps
                                                         : configMsgDados_.GerarNFSe;
  // The prefix of the inner element depends on the mode. With the message prefix "ns" and the type
  // prefix "tp", a synchronous batch looks for "ns:LoteRps", an asynchronous one for "LoteRps",
  // and a generation puts "tp:" before its element.
  const std::string inf = m == TmodoEnvio::meLoteSincrono ? p + e.InfElemento
                          : lote                          ? e.InfElemento
                                                          : pts + e.InfElemento;
  r.ArquivoEnvio = Assinar(r, r.ArquivoEnvio, p + e.DocElemento, inf, idAttr);
}

namespace {
// Marked as not returning, so functions with a result can end in this call. Thrown while
// preparing, the exception leaves Pipeline; thrown while reading an answer, it is caught there and
// becomes X201. A family should therefore supply both steps of a service.
[[noreturn]] void naoImplementado(const char* servico) {
  throw EZAZiDFeException(std::string("Serviço ") + servico + " não implementado para este provedor.");
}
}  // namespace

void TZAZiNFSeXProvider::PrepararEmitir(TNFSeEmiteResponse&) { naoImplementado("Emitir"); }
void TZAZiNFSeXProvider::TratarRetornoEmitir(TNFSeEmiteResponse&) { naoImplementado("Emitir"); }
void TZAZiNFSeXProvider::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse&) {
  naoImplementado("Consultar Situação");
}
void TZAZiNFSeXProvider::TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse&) {
  naoImplementado("Consultar Situação");
}
void TZAZiNFSeXProvider::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse&) { naoImplementado("Consultar Lote"); }
void TZAZiNFSeXProvider::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse&) {
  naoImplementado("Consultar Lote");
}

// The caller fills the request fields of the component's record before this call, and Pipeline
// leaves them in place while clearing the results. The other service methods below are built in
// the same way and differ in record, method, status and prefix.
void TZAZiNFSeXProvider::ConsultaSituacao() {
  TNFSeConsultaSituacaoResponse& r = owner_.WebService.ConsultaSituacao;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmConsultarSituacao, static_cast<int>(TStatusZAZiNFSe::stNFSeConsultaSituacao), r.Protocolo,
      [&] { PrepararConsultaSituacao(r); },
      [&] { AssinarConsultaSituacao(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.ConsultarSituacao(cab, r.ArquivoEnvio); },
      [&] { TratarRetornoConsultaSituacao(r); });
}

// The protocol of an earlier asynchronous send serves as the prefix of this exchange.
void TZAZiNFSeXProvider::ConsultaLoteRps() {
  TNFSeConsultaLoteRpsResponse& r = owner_.WebService.ConsultaLoteRps;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmConsultarLote, static_cast<int>(TStatusZAZiNFSe::stNFSeConsulta), r.Protocolo,
      [&] { PrepararConsultaLoteRps(r); },
      [&] { AssinarConsultaLoteRps(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.ConsultarLote(cab, r.ArquivoEnvio); },
      [&] { TratarRetornoConsultaLoteRps(r); });
}

void TZAZiNFSeXProvider::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse&) { naoImplementado("Consultar NFSe"); }
void TZAZiNFSeXProvider::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse&) { naoImplementado("Consultar NFSe"); }
void TZAZiNFSeXProvider::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse&) { naoImplementado("Cancelar"); }
void TZAZiNFSeXProvider::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse&) { naoImplementado("Cancelar"); }

// Makes a text that identifies a query. A period from 1 to 31 January 2024 gives
// "2024010120240131". Numbers 12 to 20 on page 1 give "000000000000012", "000000000000020" and
// "000001" joined together.
std::string TZAZiNFSeXProvider::PrefixoConsultaNFSe(const TInfConsultaNFSe& inf) {
  auto data = [](core::DateTime d) {
    core::CivilDateTime c = d.civil();
    char b[16];
    std::snprintf(b, sizeof b, "%04d%02d%02d", c.year, c.month, c.day);
    return std::string(b);
  };
  // Both dates have to be set; a query with just one of them is identified by its numbers.
  if (!inf.DataInicial.isEmpty() && !inf.DataFinal.isEmpty() && inf.DataInicial > core::DateTime() &&
      inf.DataFinal > core::DateTime())
    return data(inf.DataInicial) + data(inf.DataFinal);
  auto numero = [](const std::string& s) {
    long long v = 0;
    std::string t = core::trimControl(s);
    // A blank, a text with other characters or more than 15 digits counts as zero. The limit keeps
    // the value within the 15 places and within what stoll can hold.
    bool ok = !t.empty() && t.size() <= 15 && t.find_first_not_of("0123456789") == std::string::npos;
    if (ok) v = std::stoll(t);
    char b[32];
    std::snprintf(b, sizeof b, "%015lld", v);
    return std::string(b);
  };
  char p[16];
  std::snprintf(p, sizeof p, "%06d", inf.Pagina);
  return numero(inf.NumeroIniNFSe) + numero(inf.NumeroFinNFSe) + p;
}

// The three parts follow "Canc_" with nothing between them: "12", "3" and an empty text with the
// identifier "Id" give Id="Canc_123". As with the batch, a family without an identifier gets no
// attribute.
std::string TZAZiNFSeXProvider::DefinirIDCancelamento(const std::string& a, const std::string& b,
                                                      const std::string& c) {
  if (configGeral_.Identificador.empty()) return {};
  return " " + configGeral_.Identificador + "=\"Canc_" + a + b + c + "\"";
}

void TZAZiNFSeXProvider::ConsultaNFSe() {
  TNFSeConsultaNFSeResponse& r = owner_.WebService.ConsultaNFSe;
  const std::string cab = configMsgDados_.DadosCabecalho;
  // A range query whose method is still the general one is moved to the range service. A method
  // chosen explicitly by the caller is kept.
  if (r.InfConsultaNFSe.tpConsulta == TtpConsulta::tcPorFaixa && r.Metodo == TMetodo::tmConsultarNFSe)
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
  // Pipeline receives r.Metodo itself and not a copy, so a method set while preparing decides the
  // schema and the client. The prefix argument is computed before that step, which is why the
  // sending step computes it again.
  Pipeline(
      r, r.Metodo, static_cast<int>(TStatusZAZiNFSe::stNFSeConsulta), PrefixoConsultaNFSe(r.InfConsultaNFSe),
      [&] { PrepararConsultaNFSe(r); },
      [&] { AssinarConsultaNFSe(r); },
      [&](TZAZiNFSeXWebservice& t) {
        // The query's method (the family's Preparar may have set it) chooses the
        // service called and the query type the answer is read by.
        t.Prefixo = PrefixoConsultaNFSe(r.InfConsultaNFSe);
        std::string s;
        // The query type is brought in line with the service called, because the reading step
        // branches on it. A period query sent through the range service is therefore read as
        // tcPorFaixa.
        switch (r.Metodo) {
          case TMetodo::tmConsultarNFSePorFaixa:
            r.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorFaixa;
            s = t.ConsultarNFSePorFaixa(cab, r.ArquivoEnvio);
            break;
          case TMetodo::tmConsultarNFSeServicoPrestado:
            r.InfConsultaNFSe.tpConsulta = TtpConsulta::tcServicoPrestado;
            s = t.ConsultarNFSeServicoPrestado(cab, r.ArquivoEnvio);
            break;
          case TMetodo::tmConsultarNFSeServicoTomado:
            r.InfConsultaNFSe.tpConsulta = TtpConsulta::tcServicoTomado;
            s = t.ConsultarNFSeServicoTomado(cab, r.ArquivoEnvio);
            break;
          case TMetodo::tmConsultarNFSePorChave:
            r.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorChave;
            s = t.ConsultarNFSePorChave(cab, r.ArquivoEnvio);
            break;
          // Methods without a case of their own go to the query by number, and their answer is
          // read as one.
          default:
            r.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorNumero;
            s = t.ConsultarNFSe(cab, r.ArquivoEnvio);
            break;
        }
        r.HtmlRetorno = t.HtmlRetorno();
        return s;
      },
      [&] { TratarRetornoConsultaNFSe(r); });
}

// The exchange is identified by the NFS-e's number, or by its access key for a request that has no
// number.
void TZAZiNFSeXProvider::CancelaNFSe() {
  TNFSeCancelaNFSeResponse& r = owner_.WebService.CancelaNFSe;
  const std::string cab = configMsgDados_.DadosCabecalho;
  const TInfCancelamento& i = r.InfCancelamento;
  Pipeline(
      r, TMetodo::tmCancelarNFSe, static_cast<int>(TStatusZAZiNFSe::stNFSeCancelamento),
      i.NumeroNFSe.empty() ? i.ChaveNFSe : i.NumeroNFSe, [&] { PrepararCancelaNFSe(r); },
      [&] { AssinarCancelaNFSe(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.Cancelar(cab, r.ArquivoEnvio); }, [&] { TratarRetornoCancelaNFSe(r); });
}

// The callers use the result of these two factories without a null test, so an override has to
// return an object or throw.
std::unique_ptr<TNFSeWClass> TZAZiNFSeXProvider::CriarGeradorXml(TNFSe&) { naoImplementado("Gerar XML"); }
std::unique_ptr<TNFSeRClass> TZAZiNFSeXProvider::CriarLeitorXml(TNFSe&) { naoImplementado("Ler XML"); }

namespace {

// The writer's context and options from the component's settings.
void prepararGerador(TNFSeWClass& w, const TConfiguracoesNFSe& c) {
  // Copies the settings before the document is generated. The issuer's credentials are among them,
  // as some layouts carry them inside the RPS.
  const TGeralConfNFSe& g = c.Geral;
  w.Ambiente = c.WebServices.Ambiente;
  w.CodMunEmit = g.CodigoMunicipio();
  w.CNPJPrefeitura = g.CNPJPrefeitura;
  w.CNPJEmitente = g.Emitente.CNPJ;
  w.Usuario = g.Emitente.WSUser;
  w.Senha = g.Emitente.WSSenha;
  w.ChaveAcesso = g.Emitente.WSChaveAcesso;
  w.ChaveAutoriz = g.Emitente.WSChaveAutoriz;
  w.FraseSecreta = g.Emitente.WSFraseSecr;
  w.Provedor = g.Provedor;
  w.VersaoNFSe = g.Versao();
  // A borrowed pointer: the ini belongs to the settings and has to outlive the writer, which here
  // lives for a single call.
  w.IniParams = &g.PIniParams();
  w.FormatoDiscriminacao = g.FormatoDiscriminacao;
  w.Opcoes.FormatoAlerta = g.FormatoAlerta;
  w.Opcoes.RetirarAcentos = g.RetirarAcentos;
  w.Opcoes.RetirarEspacos = g.RetirarEspacos;
  w.Opcoes.IdentarXML = g.IdentarXML;
  w.Opcoes.QuebraLinha = c.WebServices.QuebradeLinha;
}

// A reader needs less than a writer: the environment, the provider and the table, the last again
// as a borrowed pointer.
void prepararLeitor(TNFSeRClass& r, const TConfiguracoesNFSe& c) {
  r.Ambiente = c.WebServices.Ambiente;
  r.Provedor = c.Geral.Provedor;
  r.IniParams = &c.Geral.PIniParams();
}

}  // namespace

// Creates the family's writer for this one document. The result is the writer's own verdict, and
// the alerts are handed back in both cases.
bool TZAZiNFSeXProvider::GerarXml(TNFSe& nfse, std::string& xml, std::string& alertas) {
  std::unique_ptr<TNFSeWClass> w = CriarGeradorXml(nfse);
  prepararGerador(*w, owner_.Configuracoes);
  const bool r = w->GerarXml();
  // A layout that is not XML leaves its body in ConteudoTxt, and that text then takes the place of
  // the XML.
  xml = w->ConteudoTxt.empty() ? w->Xml() : w->ConteudoTxt;
  alertas = w->Alertas();
  return r;
}

bool TZAZiNFSeXProvider::LerXML(const std::string& xml, TNFSe& nfse, TtpXML& tipo, std::string& xmlTratado) {
  // Read into a copy: a text refused half-way leaves the document as it was.
  TNFSe lido = nfse;
  // The reader fills the copy it was built on, not the caller's document. An exception from here
  // on leaves `nfse` as it was, while a plain false from the reader still lets the copy through.
  std::unique_ptr<TNFSeRClass> r = CriarLeitorXml(lido);
  prepararLeitor(*r, owner_.Configuracoes);
  r->Arquivo = xml;
  const bool ok = r->LerXml();
  tipo = r->tpXML;
  // Taken after reading, since the reader may have changed the text it was given.
  xmlTratado = r->Arquivo;
  // The reader was created on this copy, so it is released before the copy's contents are moved
  // away.
  r.reset();
  // A document without a taker's name gets this fixed text, so a note read from XML does not come
  // out with the field empty.
  if (lido.Tomador.RazaoSocial.empty()) lido.Tomador.RazaoSocial = "Tomador Não Identificado";
  nfse = std::move(lido);
  return ok;
}

// Uses the same writer as GerarXml, with two more options that must be set before GerarIni runs.
std::string TZAZiNFSeXProvider::GerarIni(TNFSe& nfse) {
  std::unique_ptr<TNFSeWClass> w = CriarGeradorXml(nfse);
  prepararGerador(*w, owner_.Configuracoes);
  w->Opcoes.GerarTodasSecoes = owner_.Configuracoes.Geral.GerarTodasSecoes;
  w->Opcoes.Documentar = owner_.Configuracoes.Geral.Documentar;
  return w->GerarIni();
}

// Works on a copy like LerXML, so a text that throws half-way does not touch the caller's note.
// The taker's name is left as read; the fixed text of LerXML is not applied here.
bool TZAZiNFSeXProvider::LerIni(const std::string& ini, TNFSe& nfse) {
  TNFSe lido = nfse;
  std::unique_ptr<TNFSeRClass> r = CriarLeitorXml(lido);
  prepararLeitor(*r, owner_.Configuracoes);
  r->Arquivo = ini;
  const bool ok = r->LerIni();
  r.reset();
  nfse = std::move(lido);
  return ok;
}


void TZAZiNFSeXProvider::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse&) { naoImplementado("Consultar NFSe Por RPS"); }
void TZAZiNFSeXProvider::TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse&) { naoImplementado("Consultar NFSe Por RPS"); }

// Number and series are joined as the prefix: "15" and "A" give "15A".
void TZAZiNFSeXProvider::ConsultaNFSeporRps() {
  TNFSeConsultaNFSeporRpsResponse& r = owner_.WebService.ConsultaNFSeporRps;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmConsultarNFSePorRps, static_cast<int>(TStatusZAZiNFSe::stNFSeConsulta), r.NumeroRps + r.SerieRps, [&] { PrepararConsultaNFSeporRps(r); },
      [&] { AssinarConsultaNFSeporRps(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.ConsultarNFSePorRps(cab, r.ArquivoEnvio); }, [&] { TratarRetornoConsultaNFSeporRps(r); });
}

void TZAZiNFSeXProvider::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) { naoImplementado("Consultar Link NFSe"); }
void TZAZiNFSeXProvider::TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) { naoImplementado("Consultar Link NFSe"); }

void TZAZiNFSeXProvider::ConsultaLinkNFSe() {
  TNFSeConsultaLinkNFSeResponse& r = owner_.WebService.ConsultaLinkNFSe;
  const std::string cab = configMsgDados_.DadosCabecalho;
  // The method comes from the response, so the caller or the prepare step can choose another
  // service. The two final switches keep the message as signed, without AjustarDadosEnvio, and
  // leave the status at the query while it is being sent.
  Pipeline(
      r, r.Metodo, static_cast<int>(TStatusZAZiNFSe::stNFSeConsulta), r.Protocolo, [&] { PrepararConsultaLinkNFSe(r); },
      [&] { AssinarConsultaLinkNFSe(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.ConsultarLinkNFSe(cab, r.ArquivoEnvio); }, [&] { TratarRetornoConsultaLinkNFSe(r); },
      false, false);
}

void TZAZiNFSeXProvider::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse&) { naoImplementado("Substituir NFSe"); }
void TZAZiNFSeXProvider::TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse&) { naoImplementado("Substituir NFSe"); }

void TZAZiNFSeXProvider::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  const TConfigAssinar& a = configAssinar_;
  const TConfigMsgDados& m = configMsgDados_;
  // Goes by the query type and not by the method. At this point it is still the type of the
  // request, since the sending step rewrites it later; a period shares the switch and element of a
  // range. A query by key falls under the number's settings unless a class overrides this step.
  switch (r.InfConsultaNFSe.tpConsulta) {
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo: AssinarServico(r, a.ConsultarNFSePorFaixa, m.ConsultarNFSePorFaixa); break;
    case TtpConsulta::tcServicoPrestado:
      AssinarServico(r, a.ConsultarNFSeServicoPrestado, m.ConsultarNFSeServicoPrestado);
      break;
    case TtpConsulta::tcServicoTomado: AssinarServico(r, a.ConsultarNFSeServicoTomado, m.ConsultarNFSeServicoTomado); break;
    default: AssinarServico(r, a.ConsultarNFSe, m.ConsultarNFSe); break;
  }
}

void TZAZiNFSeXProvider::AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& r) {
  AssinarServico(r, configAssinar_.CancelarNFSe, configMsgDados_.CancelarNFSe);
}

void TZAZiNFSeXProvider::AssinarSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  AssinarServico(r, configAssinar_.SubstituirNFSe, configMsgDados_.SubstituirNFSe);
}

// Works in two stages: the cancellation request is prepared and signed into PedCanc, then Pipeline
// builds and sends the substitution that carries it. The first stage is not checked by a schema or
// sent on its own.
void TZAZiNFSeXProvider::SubstituiNFSe() {
  TNFSeSubstituiNFSeResponse& r = owner_.WebService.SubstituiNFSe;
  const std::string cab = configMsgDados_.DadosCabecalho;
  {
    // The substitution carries a signed cancellation request, built first with the
    // cancellation steps on a response of its own: the component's cancellation
    // answer is left as it was.
    VoltaAoOcioso ocioso{owner_};
    r.Sucesso = false;
    r.Erros.Clear();
    r.Alertas.Clear();
    r.Resumos.Clear();
    owner_.SetStatus(TStatusZAZiNFSe::stNFSeSubstituicao);
    TNFSeCancelaNFSeResponse c;
    const TInfCancelamento& s = r.InfCancelamento;
    TInfCancelamento& d = c.InfCancelamento;
    // The fields are copied one by one into the separate request. A field added to
    // TInfCancelamento that the cancellation steps need has to be added here too.
    d.NumeroNFSe = s.NumeroNFSe;
    d.SerieNFSe = s.SerieNFSe;
    d.CodCancelamento = s.CodCancelamento;
    d.MotCancelamento = s.MotCancelamento;
    d.NumeroLote = s.NumeroLote;
    d.CodVerificacao = s.CodVerificacao;
    d.NumeroNFSeSubst = s.NumeroNFSeSubst;
    d.CodMunicipio = s.CodMunicipio;
    d.ChaveNFSe = s.ChaveNFSe;
    // The caller looks at the substitution's response, so errors from the temporary cancellation
    // are brought over before the method returns.
    auto copiarErros = [&] {
      for (std::size_t i = 0; i < c.Erros.Count(); ++i) {
        TNFSeEventoCollectionItem& e = r.Erros.New();
        e.Codigo = c.Erros[i].Codigo;
        e.Descricao = c.Erros[i].Descricao;
      }
    };
    PrepararCancelaNFSe(c);
    // Returning here leaves Sucesso false and lets the guard put the status back; Pipeline is not
    // entered, so its clearing cannot remove the copied errors.
    if (c.Erros.Count() > 0) return copiarErros();
    if (c.ArquivoEnvio.empty()) {
      // A family whose substitution carries no cancellation request built none.
    } else if (!configAssinar_.IncluirURI && configAssinar_.CancelarNFSe) {
      // A signature without URI covers the document it is made in: the request that goes
      // inside the substitution is signed as a document of its own, with the message's
      // namespace declarations, so it still verifies where it is carried.
      std::string pedido = ExtrairConteudoTag(c.ArquivoEnvio, "CancelarNfseEnvio", false, true);
      // `abre` will hold the start tag of the message's first element without its closing bracket,
      // which is where the namespace declarations are looked for.
      const std::size_t raiz = c.ArquivoEnvio.find('<');
      const std::size_t fimRaiz = raiz == std::string::npos ? raiz : c.ArquivoEnvio.find('>', raiz);
      std::string declaracoes;
      if (fimRaiz != std::string::npos) {
        const std::string abre = c.ArquivoEnvio.substr(raiz, fimRaiz - raiz);
        // Collects the default and the prefixed declarations, each with its leading blank and
        // closing quote, in the order they stand. A declaration without both quotes ends the
        // search.
        for (std::size_t x = abre.find(" xmlns"); x != std::string::npos; x = abre.find(" xmlns", x + 1)) {
          const std::size_t a = abre.find('"', x);
          const std::size_t b = a == std::string::npos ? a : abre.find('"', a + 1);
          if (b == std::string::npos) break;
          declaracoes += abre.substr(x, b + 1 - x);
        }
      }
      // The insertion point is the first blank, slash or bracket after the tag's name. The
      // collected declarations bring their own leading blanks, so they fit there whether or not
      // the tag has attributes.
      const std::size_t nome = pedido.find_first_of(" />", pedido.find('<') + 1);
      if (nome != std::string::npos) pedido.insert(nome, declaracoes);
      const std::string pre = configMsgDados_.Prefixo.empty() ? "" : configMsgDados_.Prefixo + ":";
      const TDocElement& e = configMsgDados_.CancelarNFSe;
      // Signing reports to the temporary response, whose errors are tested next; on failure
      // PedCanc holds the unsigned request, but the method returns before it is used.
      r.PedCanc = Assinar(c, pedido, pre + e.DocElemento, e.InfElemento, "ID");
      if (c.Erros.Count() > 0) return copiarErros();
    } else {
      // Otherwise the whole cancellation message is signed first if its switch is on, and the
      // content of CancelarNfseEnvio is cut out afterwards, with the signature where the signing
      // step put it.
      AssinarCancelaNFSe(c);
      if (c.Erros.Count() > 0) return copiarErros();
      r.PedCanc = ExtrairConteudoTag(c.ArquivoEnvio, "CancelarNfseEnvio", false, true);
    }
  }
  // Pipeline clears the response's lists once more but not PedCanc, which the prepare step of the
  // own layouts requires.
  Pipeline(
      r, TMetodo::tmSubstituirNFSe, static_cast<int>(TStatusZAZiNFSe::stNFSeSubstituicao), r.InfCancelamento.NumeroNFSe,
      [&] { PrepararSubstituiNFSe(r); }, [&] { AssinarSubstituiNFSe(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.SubstituirNFSe(cab, r.ArquivoEnvio); },
      [&] { TratarRetornoSubstituiNFSe(r); });
}

void TZAZiNFSeXProvider::PrepararGerarToken(TNFSeGerarTokenResponse&) { naoImplementado("Gerar Token"); }
void TZAZiNFSeXProvider::TratarRetornoGerarToken(TNFSeGerarTokenResponse&) { naoImplementado("Gerar Token"); }

// A token request has no number or key to be known by, so the prefix is empty.
void TZAZiNFSeXProvider::GerarToken() {
  TNFSeGerarTokenResponse& r = owner_.WebService.GerarToken;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmGerarToken, static_cast<int>(TStatusZAZiNFSe::stNFSeGerarToken), std::string(), [&] { PrepararGerarToken(r); },
      [&] { AssinarGerarToken(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.GerarToken(cab, r.ArquivoEnvio); }, [&] { TratarRetornoGerarToken(r); });
}

void TZAZiNFSeXProvider::PrepararEnviarEvento(TNFSeEnviarEventoResponse&) { naoImplementado("Enviar Evento"); }
void TZAZiNFSeXProvider::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse&) { naoImplementado("Enviar Evento"); }

void TZAZiNFSeXProvider::EnviarEvento() {
  TNFSeEnviarEventoResponse& r = owner_.WebService.EnviarEvento;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmEnviarEvento, static_cast<int>(TStatusZAZiNFSe::stNFSeGerarToken), r.InfEvento.pedRegEvento.ID, [&] { PrepararEnviarEvento(r); },
      [&] { AssinarEnviarEvento(r); },
      [&](TZAZiNFSeXWebservice& t) {
        // The folder for the issuer's events is set on the client before the call. The client is
        // created inside Transmitir, so this step is the first place where it can be reached.
        const TEmitenteConfNFSe& e = owner_.Configuracoes.Geral.Emitente;
        t.Path = owner_.Configuracoes.Arquivos.GetPathEvento({}, e.CNPJ, e.DadosEmitente.InscricaoEstadual);
        return t.EnviarEvento(cab, r.ArquivoEnvio);
      },
      [&] { TratarRetornoEnviarEvento(r); }, true);
}

void TZAZiNFSeXProvider::PrepararConsultarEvento(TNFSeConsultarEventoResponse&) { naoImplementado("Consultar Evento"); }
void TZAZiNFSeXProvider::TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse&) { naoImplementado("Consultar Evento"); }

// The access key in the response identifies the exchange, as it does in ConsultarDFe.
void TZAZiNFSeXProvider::ConsultarEvento() {
  TNFSeConsultarEventoResponse& r = owner_.WebService.ConsultarEvento;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmConsultarEvento, static_cast<int>(TStatusZAZiNFSe::stNFSeConsultarEvento), r.ChaveNFSe, [&] { PrepararConsultarEvento(r); },
      [&] { AssinarConsultarEvento(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.ConsultarEvento(cab, r.ArquivoEnvio); }, [&] { TratarRetornoConsultarEvento(r); });
}

void TZAZiNFSeXProvider::PrepararConsultarDFe(TNFSeConsultarDFeResponse&) { naoImplementado("Consultar DFe"); }
void TZAZiNFSeXProvider::TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse&) { naoImplementado("Consultar DFe"); }

void TZAZiNFSeXProvider::ConsultarDFe() {
  TNFSeConsultarDFeResponse& r = owner_.WebService.ConsultarDFe;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmConsultarDFe, static_cast<int>(TStatusZAZiNFSe::stNFSeConsultarDFe), r.ChaveNFSe, [&] { PrepararConsultarDFe(r); },
      [&] { AssinarConsultarDFe(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.ConsultarDFe(cab, r.ArquivoEnvio); }, [&] { TratarRetornoConsultarDFe(r); });
}

void TZAZiNFSeXProvider::PrepararConsultarParam(TNFSeConsultarParamResponse&) { naoImplementado("Consultar Parâmetro"); }
void TZAZiNFSeXProvider::TratarRetornoConsultarParam(TNFSeConsultarParamResponse&) { naoImplementado("Consultar Parâmetro"); }

// The prefix joins the city's code and the text of the parameter asked for with a hyphen, so
// queries for different parameters of one city stay apart.
void TZAZiNFSeXProvider::ConsultarParam() {
  TNFSeConsultarParamResponse& r = owner_.WebService.ConsultarParam;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmConsultarParam, static_cast<int>(TStatusZAZiNFSe::stNFSeConsultarParam), std::to_string(r.CodigoMunicipio) + "-" + ParamMunicToStr(r.tpParamMunic), [&] { PrepararConsultarParam(r); },
      [&] { AssinarConsultarParam(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.ConsultarParam(cab, r.ArquivoEnvio); }, [&] { TratarRetornoConsultarParam(r); });
}

void TZAZiNFSeXProvider::PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse&) { naoImplementado("Consultar Sequencial RPS"); }
void TZAZiNFSeXProvider::TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse&) { naoImplementado("Consultar Sequencial RPS"); }

void TZAZiNFSeXProvider::ConsultarSeqRps() {
  TNFSeConsultarSeqRpsResponse& r = owner_.WebService.ConsultarSeqRps;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmConsultarSeqRps, static_cast<int>(TStatusZAZiNFSe::stNFSeConsultarSeqRps), std::string(), [&] { PrepararConsultarSeqRps(r); },
      [&] { AssinarConsultarSeqRps(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.ConsultarSeqRps(cab, r.ArquivoEnvio); }, [&] { TratarRetornoConsultarSeqRps(r); });
}

void TZAZiNFSeXProvider::PrepararObterDANFSE(TNFSeObterDANFSEResponse&) { naoImplementado("Obter DANFSE"); }
void TZAZiNFSeXProvider::TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse&) { naoImplementado("Obter DANFSE"); }

// Goes through the same stages as the other queries, schema check included. The request's prefix
// is empty, so the document's key is not part of it.
void TZAZiNFSeXProvider::ObterDANFSE() {
  TNFSeObterDANFSEResponse& r = owner_.WebService.ObterDANFSE;
  const std::string cab = configMsgDados_.DadosCabecalho;
  Pipeline(
      r, TMetodo::tmObterDANFSE, static_cast<int>(TStatusZAZiNFSe::stNFSEObterDANFSE), std::string(), [&] { PrepararObterDANFSE(r); },
      [&] { AssinarObterDANFSE(r); },
      [&](TZAZiNFSeXWebservice& t) { return t.ObterDANFSE(cab, r.ArquivoEnvio); }, [&] { TratarRetornoObterDANFSE(r); });
}

// The signing steps of the services: each signs with its own switch and element.
void TZAZiNFSeXProvider::AssinarConsultaSituacao(TNFSeConsultaSituacaoResponse& r) {
  // The base settings name no inner element for the queries, so with the switch on Assinar works
  // without an Id attribute unless the family names one.
  AssinarServico(r, configAssinar_.ConsultarSituacao, configMsgDados_.ConsultarSituacao);
}

void TZAZiNFSeXProvider::AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& r) {
  AssinarServico(r, configAssinar_.ConsultarLote, configMsgDados_.ConsultarLote);
}

void TZAZiNFSeXProvider::AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) {
  AssinarServico(r, configAssinar_.ConsultarNFSeRps, configMsgDados_.ConsultarNFSeRps);
}

void TZAZiNFSeXProvider::AssinarConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& r) {
  // Configuracao names no document element for the link query, nor for the token, event, DFe,
  // parameter, RPS sequence and DANFSE services. A family that switches one of these signatures on
  // has to set the element as well, or Assinar is called with an empty name.
  AssinarServico(r, configAssinar_.ConsultarLinkNFSe, configMsgDados_.ConsultarLinkNFSe);
}

void TZAZiNFSeXProvider::AssinarGerarToken(TNFSeGerarTokenResponse& r) {
  AssinarServico(r, configAssinar_.GerarToken, configMsgDados_.GerarToken);
}

void TZAZiNFSeXProvider::AssinarEnviarEvento(TNFSeEnviarEventoResponse& r) {
  AssinarServico(r, configAssinar_.EnviarEvento, configMsgDados_.EnviarEvento);
}

void TZAZiNFSeXProvider::AssinarConsultarEvento(TNFSeConsultarEventoResponse& r) {
  AssinarServico(r, configAssinar_.ConsultarEvento, configMsgDados_.ConsultarEvento);
}

void TZAZiNFSeXProvider::AssinarConsultarDFe(TNFSeConsultarDFeResponse& r) {
  AssinarServico(r, configAssinar_.ConsultarDFe, configMsgDados_.ConsultarDFe);
}

void TZAZiNFSeXProvider::AssinarConsultarParam(TNFSeConsultarParamResponse& r) {
  AssinarServico(r, configAssinar_.ConsultarParam, configMsgDados_.ConsultarParam);
}

void TZAZiNFSeXProvider::AssinarConsultarSeqRps(TNFSeConsultarSeqRpsResponse& r) {
  AssinarServico(r, configAssinar_.ConsultarSeqRps, configMsgDados_.ConsultarSeqRps);
}

void TZAZiNFSeXProvider::AssinarObterDANFSE(TNFSeObterDANFSEResponse& r) {
  AssinarServico(r, configAssinar_.ObterDANFSE, configMsgDados_.ObterDANFSE);
}

// ---------------- own layout ----------------

namespace {

constexpr const char* kDeclaracaoUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The XML declaration at the head of a text (after blanks), empty when there is none.
std::string_view proprioDeclaracao(std::string_view t) {
  const std::size_t i = t.find_first_not_of(" \t\r\n");
  if (i == std::string_view::npos || t.compare(i, 5, "<?xml") != 0) return {};
  const std::size_t f = t.find("?>", i);
  // The view starts at the head of the text, blanks included, so its length is what has to be cut
  // to remove the declaration. A declaration that is not closed counts as none.
  return f == std::string_view::npos ? std::string_view() : t.substr(0, f + 2);
}

// An XML text in UTF-8 under a UTF-8 declaration (as it is when its declaration names
// UTF-8 already); a text that is no XML, as it is.
std::string proprioUtf8(const std::string& t) {
  const std::size_t i = t.find_first_not_of(" \t\r\n");
  // A body such as JSON does not begin with an opening bracket and is left alone, so it gets no
  // XML declaration.
  if (i == std::string::npos || t[i] != '<') return t;
  const std::string_view d = proprioDeclaracao(t);
  if (!d.empty() && core::lowerAscii(std::string(d)).find("utf-8") != std::string::npos) return t;
  std::string corpo = t.substr(d.empty() ? i : d.size());
  // Bytes that are not valid UTF-8 are taken for Windows-1252. The bytes decide and not the old
  // declaration: a text declared as ISO-8859-1 whose bytes are valid UTF-8 keeps its body and just
  // gets the new declaration.
  if (!core::isValidUtf8(corpo)) corpo = core::cp1252ToUtf8(corpo);
  return kDeclaracaoUtf8 + corpo;
}

// Without a declaration the length is zero and the whole text is returned, leading blanks
// included.
std::string proprioSemDeclaracao(const std::string& t) { return t.substr(proprioDeclaracao(t).size()); }

}  // namespace

// Line breaks are dropped and nothing is put in their place, so two words parted by a break alone
// are joined. Blanks and tabs stay, and a text made of blanks is returned as it is.
std::string TZAZiNFSeProviderProprio::RemoverQuebraLinha(const std::string& texto) const {
  if (core::trimControl(texto).empty()) return texto;
  std::string r;
  r.reserve(texto.size());
  for (char c : texto)
    if (c != '\r' && c != '\n') r += c;
  return r;
}

// A family of this kind calls this step first and then sets its own values, so the layout and the
// base values are in place before its changes.
void TZAZiNFSeProviderProprio::Configuracao() {
  TZAZiNFSeXProvider::Configuracao();
  ConfigGeral().Layout = TLayout::loProprio;
}

// Builds the message of a sending from the component's notes: it checks the batch, generates,
// signs and saves the RPS, and hands the joined text to the family, which wraps it. The signature
// of the whole message is left to AssinarEmitir.
void TZAZiNFSeProviderProprio::PrepararEmitir(TNFSeEmiteResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (core::trimControl(r.NumeroLote).empty()) AdicionarErro(r, "X111", "Número do Lote não informado.");
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  // The checks add their errors without returning, so a missing batch number and a wrong count are
  // reported together. With a limit of 50, a list of 51 notes gives X003.
  if (static_cast<int>(notas.Count()) > r.MaxRps)
    AdicionarErro(r, "X003",
                  "Conjunto de RPS transmitidos (máximo de " + std::to_string(r.MaxRps) +
                      " RPS) excedido. Quantidade atual: " + std::to_string(notas.Count()));
  // The minimum does not apply to a single generation, which is not a batch.
  if (r.ModoEnvio != TmodoEnvio::meUnitario && static_cast<int>(notas.Count()) < r.MinRps)
    AdicionarErro(r, "X005",
                  "Conjunto de RPS transmitidos (mínimo de " + std::to_string(r.MinRps) +
                      " RPS). Quantidade atual: " + std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  // A note keeps the batch it was given; the others go in this one.
  for (std::size_t i = 0; i < notas.Count(); ++i)
    if (notas[i].NFSe().NumeroLote.empty()) notas[i].NFSe().NumeroLote = r.NumeroLote;
  const TConfigMsgDados& m = ConfigMsgDados();
  const TmodoEnvio modo = r.ModoEnvio;
  // The test mode has no element of its own and uses the one of the asynchronous batch.
  const TDocElement& e = modo == TmodoEnvio::meLoteSincrono ? m.LoteRpsSincrono
                         : modo == TmodoEnvio::meUnitario   ? m.GerarNFSe
                                                            : m.LoteRps;
  TNFSeParamsResponse p;
  // Has to run before the loop, because signing needs Prefixo2 to name the RPS element.
  RegraNameSpace(e, p, m.LoteRps);
  // The RPS of a batch is signed by its own switch, the RPS of a single generation by
  // the generation's.
  const bool emLote = modo == TmodoEnvio::meLoteAssincrono || modo == TmodoEnvio::meLoteSincrono ||
                      modo == TmodoEnvio::meTeste;
  const bool assinar =
      (ConfigAssinar().Rps && emLote) || (ConfigAssinar().RpsGerarNFSe && modo == TmodoEnvio::meUnitario);
  // The same documents are joined twice: `rps` keeps their own start tags, while `lista` gets the
  // plain tag from AjustarTagRps. The family receives both and can use the form its layout wants.
  std::string rps, lista;
  for (std::size_t i = 0; i < notas.Count(); ++i) {
    TNotaFiscal& n = notas[i];
    // Each RPS as UTF-8 on one line (a family whose RPS is no XML keeps its text).
    n.XmlRps = RemoverQuebraLinha(proprioUtf8(GerarRps(n)));
    // The text is already on one line at this point. Were the breaks taken out after signing, the
    // signed content would no longer match its digest.
    if (assinar) {
      n.XmlRps = Assinar(r, n.XmlRps, p.Prefixo2 + m.XmlRps.DocElemento, m.XmlRps.InfElemento,
                         ConfigGeral().Identificador);
      // A failed signature ends the preparation at once, without building a message; the notes
      // handled before this one have already been saved.
      if (r.Erros.Count() > 0) return;
    }
    // Saved after signing, so the file shows the RPS as it is sent, apart from masked secrets.
    SalvarXmlRps(n);
    rps += proprioSemDeclaracao(n.XmlRps);
    lista += AjustarTagRps(proprioSemDeclaracao(n.XmlRps));
  }
  p.TagEnvio = e.DocElemento;
  // The namespace is repeated on the batch element just for the families that ask for it; for the
  // others this text is empty.
  p.NameSpace2 = m.GerarNSLoteRps ? p.NameSpace : std::string();
  const TConfigWebServices& w = ConfigWebServices();
  // With the attribute name "versao" and the data version "2.04" the result is versao="2.04" with
  // a leading blank. Without a name there is no attribute.
  p.Versao = w.AtribVerLote.empty() ? std::string() : " " + w.AtribVerLote + "=\"" + w.VersaoDados + "\"";
  p.IdAttr = DefinirIDLote(r.NumeroLote);
  p.Xml = RemoverQuebraLinha(lista);
  r.ArquivoEnvio = GerarMsgDadosEmitir(r, p, RemoverQuebraLinha(rps));
  // Keeps the message as it is before AssinarEmitir signs it.
  notas.XMLLoteOriginal = r.ArquivoEnvio;
}

// Joins the two forms a family may override. One that needs the namespaces and attributes in the
// parameters overrides this form; one that overrides the shorter form is reached through this
// call.
std::string TZAZiNFSeProviderProprio::GerarMsgDadosEmitir(TNFSeEmiteResponse& r, TNFSeParamsResponse&,
                                                          const std::string& rpsDoLote) {
  return GerarMsgDadosEmitir(r, rpsDoLote);
}

// Works out the namespace declarations and tag prefixes of a message. With the prefix "ns1" and
// the namespace "u" the declaration is xmlns:ns1="u" and the tags get "ns1:"; without a prefix it
// becomes the default namespace and the tags stay plain. The texts start with a blank, ready to
// follow a tag's name.
void TZAZiNFSeProviderProprio::RegraNameSpace(const TDocElement& e, TNFSeParamsResponse& p,
                                              const TDocElement& comparar) {
  const TConfigMsgDados& m = ConfigMsgDados();
  p.Prefixo.clear();
  p.Prefixo2.clear();
  p.NameSpace.clear();
  if (!e.xmlns.empty()) {
    if (!m.Prefixo.empty()) {
      p.NameSpace = " xmlns:" + m.Prefixo + "=\"" + e.xmlns + "\"";
      p.Prefixo = m.Prefixo + ":";
    } else {
      p.NameSpace = " xmlns=\"" + e.xmlns + "\"";
    }
  }
  // Without a namespace for the RPS no second declaration is written, and Prefixo2 stays empty
  // even if the family has a type prefix.
  if (m.XmlRps.xmlns.empty()) return;
  // The RPS needs a declaration of its own when its namespace differs from the one compared with
  // and some prefix exists to keep the two apart.
  if (m.XmlRps.xmlns != comparar.xmlns && (!m.Prefixo.empty() || !m.PrefixoTS.empty())) {
    if (!m.PrefixoTS.empty()) {
      p.NameSpace += " xmlns:" + m.PrefixoTS + "=\"" + m.XmlRps.xmlns + "\"";
      p.Prefixo2 = m.PrefixoTS + ":";
    } else {
      // Reached only with a message prefix, so the default namespace has not been used above and
      // the tag does not get two of them.
      p.NameSpace += " xmlns=\"" + m.XmlRps.xmlns + "\"";
    }
  } else if (!m.PrefixoTS.empty()) {
    // The type prefix is used without a further declaration here, since the namespace is the same
    // as the one compared with.
    p.Prefixo2 = m.PrefixoTS + ":";
  }
}

// Replaces the start tag of the RPS by one without attributes, because the namespace is declared
// further out in the message. A tag Rps with an xmlns attribute becomes a plain Rps; with the type
// prefix "tp" the new tag is "tp:Rps". The end tag is not touched, so it has to carry the same
// prefix.
std::string TZAZiNFSeProviderProprio::AjustarTagRps(const std::string& rps) {
  const std::size_t fim = rps.find('>');
  const std::string resto = fim == std::string::npos ? std::string() : rps.substr(fim + 1);
  // A plain Rps tag in the text wins over the configured type prefix.
  if (rps.find("<Rps>") != std::string::npos) return "<Rps>" + resto;
  const std::string& pts = ConfigMsgDados().PrefixoTS;
  return "<" + (pts.empty() ? std::string() : pts + ":") + "Rps>" + resto;
}

// Prepares a substitution from the request left in PedCanc by SubstituiNFSe and from exactly one
// note, the one that replaces the cancelled NFS-e. Without the request the other checks are
// skipped.
void TZAZiNFSeProviderProprio::PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& r) {
  TNotasFiscais& notas = owner_.NotasFiscais;
  if (core::trimControl(r.PedCanc).empty()) return AdicionarErro(r, "X107", "Pedido de Cancelamento não informado.");
  if (notas.Count() == 0) AdicionarErro(r, "X002", "Nenhum RPS adicionado ao componente.");
  if (notas.Count() > 1)
    AdicionarErro(r, "X003", "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: " +
                                 std::to_string(notas.Count()));
  if (r.Erros.Count() > 0) return;
  const TConfigMsgDados& m = ConfigMsgDados();
  TNFSeParamsResponse p;
  // The message's element is compared with itself, so the RPS gets a second declaration when its
  // namespace differs from the substitution's.
  RegraNameSpace(m.SubstituirNFSe, p, m.SubstituirNFSe);
  TNotaFiscal& n = notas[0];
  n.XmlRps = RemoverQuebraLinha(proprioUtf8(GerarRps(n)));
  // The RPS of a substitution has a switch of its own, apart from those for batches and
  // generations.
  if (ConfigAssinar().RpsSubstituirNFSe) {
    n.XmlRps = Assinar(r, n.XmlRps, p.Prefixo2 + m.XmlRps.DocElemento, m.XmlRps.InfElemento,
                       ConfigGeral().Identificador);
    if (r.Erros.Count() > 0) return;
  }
  SalvarXmlRps(n);
  const std::string& id = ConfigGeral().Identificador;
  // RPS number 15 with the identifier "Id" gives Id="Sub_15"; the attribute is left out for a
  // family without an identifier.
  p.IdAttr = id.empty() ? std::string() : " " + id + "=\"Sub_" + digitsOf(n.NFSe().IdentificacaoRps.Numero) + "\"";
  p.TagEnvio = m.SubstituirNFSe.DocElemento;
  p.Xml = AjustarTagRps(proprioSemDeclaracao(n.XmlRps));
  // As in an emission, the family gets two forms: p.Xml with the plain start tag and the last
  // argument with the tag as generated.
  r.ArquivoEnvio = GerarMsgDadosSubstituiNFSe(r, p, proprioSemDeclaracao(n.XmlRps));
}

// A family has to override this form or the one below. If it does neither, the exception is raised
// while preparing, before a request is sent.
std::string TZAZiNFSeProviderProprio::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse&, const std::string&) {
  naoImplementado("Gerar MSG Dados Substitui NFSe");
}

// Passes on to the shorter form, so a family without need of the namespace parameters can
// implement that one alone.
std::string TZAZiNFSeProviderProprio::GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& r, TNFSeParamsResponse&,
                                                                 const std::string& rps) {
  return GerarMsgDadosSubstituiNFSe(r, rps);
}

// Sets the method before calling the step for the query type, since Pipeline reads it afterwards
// to choose schema and client. A period is sent as a range. An unknown type adds an error, which
// stops Pipeline before signing.
void TZAZiNFSeProviderProprio::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  switch (r.InfConsultaNFSe.tpConsulta) {
    case TtpConsulta::tcPorNumero:
      r.Metodo = TMetodo::tmConsultarNFSe;
      return PrepararConsultaNFSeporNumero(r);
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo:
      r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
      return PrepararConsultaNFSeporFaixa(r);
    case TtpConsulta::tcServicoPrestado:
      r.Metodo = TMetodo::tmConsultarNFSeServicoPrestado;
      return PrepararConsultaNFSeServicoPrestado(r);
    case TtpConsulta::tcServicoTomado:
      r.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
      return PrepararConsultaNFSeServicoTomado(r);
    case TtpConsulta::tcPorChave:
      r.Metodo = TMetodo::tmConsultarNFSePorChave;
      return PrepararConsultaNFSeporChave(r);
    default:
      r.Metodo = TMetodo::tmConsultarNFSe;
      return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  }
}

// Differs from the base step in two cases: a query by key is signed with its own switch and
// element, and an unknown type is an error instead of being signed as a query by number.
void TZAZiNFSeProviderProprio::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  switch (r.InfConsultaNFSe.tpConsulta) {
    case TtpConsulta::tcPorNumero:
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo:
    case TtpConsulta::tcServicoPrestado:
    case TtpConsulta::tcServicoTomado: return TZAZiNFSeXProvider::AssinarConsultaNFSe(r);
    case TtpConsulta::tcPorChave: return AssinarConsultaNFSeporChave(r);
    default: return AdicionarErro(r, "X001", "Serviço não implementado pelo Provedor.");
  }
}

void TZAZiNFSeProviderProprio::TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& r) {
  // The type seen here is the one the sending step wrote to match the service called, so the
  // answer is read according to what was really asked. A type without a case leaves the response
  // as it is.
  switch (r.InfConsultaNFSe.tpConsulta) {
    case TtpConsulta::tcPorNumero: return TratarRetornoConsultaNFSeporNumero(r);
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo: return TratarRetornoConsultaNFSeporFaixa(r);
    case TtpConsulta::tcServicoPrestado: return TratarRetornoConsultaNFSeServicoPrestado(r);
    case TtpConsulta::tcServicoTomado: return TratarRetornoConsultaNFSeServicoTomado(r);
    case TtpConsulta::tcPorChave: return TratarRetornoConsultaNFSeporChave(r);
    default: return;
  }
}

// These refusals hold for a family that does not offer the service; they are raised while
// preparing, so nothing is signed or sent. A family overrides the ones it supports.
void TZAZiNFSeProviderProprio::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse&) { naoImplementado("Consulta Situação"); }
void TZAZiNFSeProviderProprio::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse&) { naoImplementado("Consulta Lote RPS"); }
void TZAZiNFSeProviderProprio::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse&) { naoImplementado("ConsultaNFSe Por RPS"); }
void TZAZiNFSeProviderProprio::PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) { naoImplementado("Preparar Consulta Link NFSe"); }
void TZAZiNFSeProviderProprio::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse&) { naoImplementado("Preparar Cancela NFSe"); }
void TZAZiNFSeProviderProprio::PrepararGerarToken(TNFSeGerarTokenResponse&) { naoImplementado("Preparar Gerar Token"); }
void TZAZiNFSeProviderProprio::PrepararEnviarEvento(TNFSeEnviarEventoResponse&) { naoImplementado("Preparar Enviar Evento"); }
void TZAZiNFSeProviderProprio::PrepararConsultarEvento(TNFSeConsultarEventoResponse&) { naoImplementado("Preparar Consultar Evento"); }
void TZAZiNFSeProviderProprio::PrepararConsultarDFe(TNFSeConsultarDFeResponse&) { naoImplementado("Preparar Consultar DFe"); }
void TZAZiNFSeProviderProprio::PrepararConsultarParam(TNFSeConsultarParamResponse&) { naoImplementado("Preparar Consultar Param"); }
void TZAZiNFSeProviderProprio::PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse&) { naoImplementado("Preparar Consultar Seq RPS"); }
void TZAZiNFSeProviderProprio::PrepararObterDANFSE(TNFSeObterDANFSEResponse&) { naoImplementado("Preparar Obter Danfse"); }
// The steps per query type are reached through PrepararConsultaNFSe, which has already set the
// method. An override fills ArquivoEnvio and may still change that method.
void TZAZiNFSeProviderProprio::PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse&) {
  naoImplementado("Preparar Consulta NFSe por Numero");
}
void TZAZiNFSeProviderProprio::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse&) {
  naoImplementado("Preparar Consulta NFSe por Faixa");
}
void TZAZiNFSeProviderProprio::PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse&) {
  naoImplementado("Preparar Consulta NFSe Servico Prestado");
}
void TZAZiNFSeProviderProprio::PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse&) {
  naoImplementado("Preparar Consulta NFSe Servico Tomado");
}
void TZAZiNFSeProviderProprio::PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse&) {
  naoImplementado("Prepara Consulta NFSe por Chave");
}

// The base configuration names no element for the query by key, so a family that turns this switch
// on has to set the element too.
void TZAZiNFSeProviderProprio::AssinarConsultaNFSeporChave(TNFSeConsultaNFSeResponse& r) {
  AssinarServico(r, ConfigAssinar().ConsultarNFSePorChave, ConfigMsgDados().ConsultarNFSePorChave);
}

}  // namespace orvane::dfe::nfse
