/*
 * Sends an NFS-e and its events as SOAP operations that carry a national-layout document in CDATA,
 * while the queries stay GETs of the national paths. For a send, a Preparar method builds the
 * message and sets FPath and FMethod, CriarServiceClient picks the transport by method, and the
 * matching TratarRetorno method reads the answer text in r.ArquivoRetorno. TratarXmlRetornado
 * brings the answer to a form in which LerMensagens can find both lists of messages and a bare
 * text inside "return". The event request is built by the national provider first, then numbered
 * and placed inside an "evento" element. That number comes from the request files kept on disk, so
 * the file names are part of the logic.
 */
#include "dfe/nfse/providers/siltecnologia/apipropria.h"

#include <cstdio>
#include <filesystem>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/ler_xml.h"
#include "platform/dfe/timezone.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::nfse {

namespace {

namespace an = orvane::dfe::nfse::apinacional;

namespace psl = orvane::platform::dfe;

// The national NFS-e document as the root, numbered 0: the service gives the number.
class TNFSeW_SilTecnologiaAPIPropria : public TNFSeW_PadraoNacional {
 public:
  using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeW_SilTecnologiaAPIPropria"; }
  void Configuracao() override {
    TNFSeW_PadraoNacional::Configuracao();
    // Set after the inherited call so that this value stands whatever the base configures.
    NrOcorrnNFSe = -1;
  }
  bool GerarXml() override { return GerarXmlRaizNfse(); }
};

// The national reader; the issuer an INI text names is also the NFS-e's issuer.
class TNFSeR_SilTecnologiaAPIPropria : public TNFSeR_PadraoNacional {
 public:
  using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
  std::string NomeClasse() const override { return "TNFSeR_SilTecnologiaAPIPropria"; }

 protected:
  // The base call has to come first, since the copy reads infNFSe.emit after it. Without an
  // "Emitente" section NFSe.Emitente keeps what it had; with one, each field below is overwritten,
  // even by an empty value.
  void LerINIEmitente(const TIniFile& ini) override {
    TNFSeR_PadraoNacional::LerINIEmitente(ini);
    if (!ini.HasSection("Emitente")) return;
    const TDadosPessoa& e = NFSe.infNFSe.emit;
    TDadosPrestador& d = NFSe.Emitente;
    d.IdentificacaoPrestador.CpfCnpj = e.Identificacao.CpfCnpj;
    d.IdentificacaoPrestador.InscricaoMunicipal = e.Identificacao.InscricaoMunicipal;
    d.RazaoSocial = e.RazaoSocial;
    d.NomeFantasia = e.NomeFantasia;
    d.Endereco.Endereco = e.Endereco.Endereco;
    d.Endereco.Numero = e.Endereco.Numero;
    d.Endereco.Complemento = e.Endereco.Complemento;
    d.Endereco.Bairro = e.Endereco.Bairro;
    d.Endereco.CodigoMunicipio = e.Endereco.CodigoMunicipio;
    d.Endereco.UF = e.Endereco.UF;
    d.Endereco.CEP = e.Endereco.CEP;
    d.Contato.Telefone = e.Contato.Telefone;
    d.Contato.Email = e.Contato.Email;
  }
};

// The "return" element of an answer: the root itself or its child.
psl::XmlElement apisRetornoSil(psl::XmlElement raiz) {
  // An empty element in gives an empty element out, so a caller needs to test only the result.
  if (!raiz) return {};
  if (raiz.name() == "return") return raiz;
  return an::FilhoLocal(raiz, "return");
}

// The operation element around the document as CDATA in "xml".
std::string silOperacao(const std::string& operacao, const std::string& documento) {
  // The prefix "nfse" is not declared here: both senders pass its xmlns to Executar, and a change
  // of prefix must be made in the three places together.
  return "<nfse:" + operacao + "><xml>" + Cdata(an::SemDeclaracaoInicial(documento)) + "</xml></nfse:" + operacao + ">";
}

}  // namespace

const char* const TZAZiNFSeProviderSilTecnologiaAPIPropria::kNamespaceServico = "http://nfse.siltecnologia.com.br/nacional";

// ---------------- transport ----------------

std::string TZAZiNFSeXWebserviceSilTecnologiaAPIPropria::GerarNFSe(const std::string&, const std::string& m) {
  msgOrig_ = m;
  return Executar("", silOperacao("NotaFiscalNacionalGerar", m), {"return", "Retorno"},
                  {std::string("xmlns:nfse=\"") + TZAZiNFSeProviderSilTecnologiaAPIPropria::kNamespaceServico + "\""});
}

std::string TZAZiNFSeXWebserviceSilTecnologiaAPIPropria::EnviarEvento(const std::string&, const std::string& m) {
  msgOrig_ = m;
  // The operation is chosen by text search, not by parsing: a message containing "e105102" goes to
  // the substitution, and every other event goes to the cancellation.
  const std::string op = an::SemDeclaracaoInicial(m).find("e105102") != std::string::npos
                             ? "NotaFiscalNacionalSubstituir"
                             : "NotaFiscalNacionalCancelar";
  return Executar("", silOperacao(op, m), {"return", "Retorno"},
                  {std::string("xmlns:nfse=\"") + TZAZiNFSeProviderSilTecnologiaAPIPropria::kNamespaceServico + "\""});
}

// Two ways out. A "return" whose text is itself a document comes back unescaped:
// <return>&lt;Nota/&gt;</return> becomes <return><Nota/></return>. Anything else, such as a plain
// text, real child elements, no "return" at all or a text that does not parse, falls through to
// the last line.
std::string TZAZiNFSeXWebserviceSilTecnologiaAPIPropria::TratarXmlRetornado(const std::string& resposta) {
  const std::string t = an::SemQuebras(ExtrairCorpoSoap(resposta));
  // The answer document is the text of "return", escaped once: the parser takes the
  // escaping off, entities and all, and the document goes on without its declaration.
  try {
    psl::XmlDocument d = psl::XmlDocument::parseUntrusted(t);
    psl::XmlElement ret = apisRetornoSil(d.root());
    if (ret) {
      // Trimmed first, so that blanks ahead of the document do not hide the "<" that tells a
      // document from a plain sentence.
      const std::string texto = core::trimControl(ret.text());
      if (!texto.empty() && texto.front() == '<') return "<return>" + an::SemDeclaracaoInicial(texto) + "</return>";
    }
  } catch (const std::exception&) {
  }
  // Prefixes must go because LerMensagens searches for the literal "<return>":
  // <ns2:return>Falha</ns2:return> would not be found by it.
  return tratamento::RemoverPrefixos(tratamento::RemoverDeclaracoes(t));
}

// ---------------- provider ----------------

std::shared_ptr<TZAZiNFSeXProvider> criarProviderSilTecnologiaAPIPropria(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderSilTecnologiaAPIPropria>(c);
}

void TZAZiNFSeProviderSilTecnologiaAPIPropria::Configuracao() {
  TZAZiNFSeProviderPadraoNacional::Configuracao();
  TConfigGeral& g = ConfigGeral();
  g.QuebradeLinha = "|";
  g.FormatoArqEnvio = g.FormatoArqRetorno = g.FormatoArqEnvioSoap = g.FormatoArqRetornoSoap = TFormatoArq::tfaXml;
  TConfigMsgDados& m = ConfigMsgDados();
  // These names have to match the documents really built; "evento" and "infEvento" are the
  // elements PrepararEnviarEvento creates.
  m.XmlRps.InfElemento = "infNFSe";
  m.XmlRps.DocElemento = "NFSe";
  m.EnviarEvento.InfElemento = "infEvento";
  m.EnviarEvento.DocElemento = "evento";
  ConfigSchemas().Validar = false;
}

std::unique_ptr<TNFSeWClass> TZAZiNFSeProviderSilTecnologiaAPIPropria::CriarGeradorXml(TNFSe& nfse) {
  auto w = TNFSeWClass::Criar<TNFSeW_SilTecnologiaAPIPropria>(*this, nfse);
  w->FusoHorario = owner_.Configuracoes.WebServices.TimeZoneConf;
  return w;
}

std::unique_ptr<TNFSeRClass> TZAZiNFSeProviderSilTecnologiaAPIPropria::CriarLeitorXml(TNFSe& nfse) {
  auto r = TNFSeRClass::Criar<TNFSeR_SilTecnologiaAPIPropria>(*this, nfse);
  r->Relogio = owner_.Relogio;
  return r;
}

std::unique_ptr<TZAZiNFSeXWebservice> TZAZiNFSeProviderSilTecnologiaAPIPropria::CriarServiceClient(TMetodo metodo) {
  const std::string url = EnderecoDoServico(metodo);
  // The SOAP calls post to the bare service address and ignore FPath and FMethod. The GET branch
  // uses both, so the Preparar step of a query must have filled them before the client is created.
  if (metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento)
    return std::make_unique<TZAZiNFSeXWebserviceSilTecnologiaAPIPropria>(owner_, metodo, url, "POST", "text/xml");
  // The queries are GETs of the national paths: no envelope to carry.
  return std::make_unique<TZAZiNFSeXWebservicePadraoNacional>(owner_, metodo, url + FPath, FMethod, "application/json");
}

std::string TZAZiNFSeProviderSilTecnologiaAPIPropria::AjustarDadosEnvio(const std::string& mensagem, TMetodo metodo) {
  // Must name the same two methods as the SOAP branch of CriarServiceClient; other messages pass
  // unchanged.
  if (metodo == TMetodo::tmGerar || metodo == TMetodo::tmEnviarEvento) return an::SemQuebras(mensagem);
  return mensagem;
}

// Reads in a fixed order: the named list, then the alert list, then, if comErroSimples, a single
// error at the root or a bare text. A present alert list ends the reading, even when it is empty.
// Messages are added to r, and what it already holds stays.
void TZAZiNFSeProviderSilTecnologiaAPIPropria::LerMensagens(psl::XmlElement raiz, TNFSeWebserviceResponse& r,
                                                           const std::string& lista, const std::string& mensagem,
                                                           bool comErroSimples) {
  if (!raiz) return;
  auto itens = [&](psl::XmlElement l) {
    // The entries are the children of that name holding elements; else the list itself.
    std::vector<psl::XmlElement> v;
    for (psl::XmlElement c : l.children(mensagem))
      if (c.firstChild()) v.push_back(c);
    // "mensagem" names both an entry and the text inside one. With
    // <listaMensagens><codigo>E1</codigo><mensagem>Falha</mensagem></listaMensagens> the child
    // holds only text, so the list itself is read as the one entry.
    if (v.empty()) v.push_back(l);
    return v;
  };
  // A list given twice is refused whole: reading the first alone would drop what the
  // second says (an error, maybe).
  auto unica = [&](const std::string& nome) {
    // Siblings are compared by local name, so a repeat under another prefix counts too. The
    // exception is caught by the TratarRetorno methods and becomes an X999 error; a repeated alert
    // list throws after the first list's messages were already added.
    psl::XmlElement l = an::FilhoLocal(raiz, nome);
    for (psl::XmlElement o = l ? l.nextSibling() : psl::XmlElement(); o; o = o.nextSibling())
      if (an::NomeLocal(o.name()) == nome)
        throw EZAZiException("A tag " + nome + " de " + raiz.name() + " aparece mais de uma vez; o leiaute admite uma só.");
    return l;
  };
  if (psl::XmlElement l = unica(lista))
    for (psl::XmlElement m : itens(l)) {
      const std::string codigo = an::TextoLocal(m, "codigo"), texto = an::TextoLocal(m, "mensagem"),
                        correcao = an::TextoLocal(m, "correcao");
      // A code without text or correction is still the service's refusal, named by its
      // code; only an entry with neither code nor text says nothing.
      if (codigo.empty() && texto.empty()) continue;
      // A code containing "L000" is only an alert and does not stop success: "L0001" goes to
      // Alertas, "E0014" or an empty code with a text goes to Erros.
      TNFSeEventoCollectionItem& e = codigo.find("L000") != std::string::npos ? r.Alertas.New() : r.Erros.New();
      e.Codigo = codigo;
      e.Descricao = texto;
      e.Correcao = correcao;
    }
  if (psl::XmlElement l = unica("ListaMensagemAlertaRetorno")) {
    for (psl::XmlElement m : itens(l)) {
      // Stricter than the list above: an alert with a code but no text is dropped.
      if (an::TextoLocal(m, "mensagem").empty()) continue;
      TNFSeEventoCollectionItem& e = r.Alertas.New();
      e.Codigo = an::TextoLocal(m, "codigo");
      e.Descricao = an::TextoLocal(m, "mensagem");
      e.Correcao = an::TextoLocal(m, "correcao");
    }
    return;
  }
  if (!comErroSimples) return;
  const std::string simples = an::TextoLocal(raiz, "MensagemErro");
  if (!simples.empty()) {
    AdicionarErro(r, an::TextoLocal(raiz, "codigo"), simples, an::TextoLocal(raiz, "correcao"));
  } else if (r.ArquivoRetorno.substr(0, 20).find("<return>") != std::string::npos) {
    // The 8 is the length of "<return>". For <return>Falha</return>, a is 8 and f is 13, so 5
    // characters are taken; with no closing tag the rest of the text is taken.
    const std::size_t a = r.ArquivoRetorno.find("<return>") + 8;
    const std::size_t f = r.ArquivoRetorno.find("</return>", a);
    AdicionarErro(r, "X201", r.ArquivoRetorno.substr(a, f == std::string::npos ? std::string::npos : f - a));
  }
}

void TZAZiNFSeProviderSilTecnologiaAPIPropria::PrepararEmitir(TNFSeEmiteResponse& r) {
  TZAZiNFSeProviderPadraoNacional::PrepararEmitir(r);
  // Cleared after the base call, so that no national path or method it may have set remains for
  // this send.
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderSilTecnologiaAPIPropria::TratarRetornoEmitir(TNFSeEmiteResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    psl::XmlDocument d = psl::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    psl::XmlElement raiz = d.root();
    LerMensagens(raiz, r, "listaMensagens", "mensagem", true);
    r.Data = an::DataHora(an::TextoLocal(raiz, "dhRecebimento"), "dhRecebimento");
    r.Protocolo = an::TextoLocal(raiz, "protocolo");
    r.Situacao = an::TextoLocal(raiz, "Status");
    r.NumeroNota = an::TextoLocal(raiz, "nNFSe");
    // Link receives the access key, not an address; the check below accepts either it or the
    // number as proof of an NFS-e.
    r.Link = an::TextoLocal(raiz, "chaveAcesso");
    // An answer that names no NFS-e authorised nothing.
    if (r.Erros.Count() == 0 && r.NumeroNota.empty() && r.Link.empty())
      AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
  } catch (const std::exception& e) {
    // Also reached by a message list given twice. Errors and fields read before the exception stay
    // in r.
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  // Only errors count here; an answer with nothing but alerts is still a success.
  r.Sucesso = r.Erros.Count() == 0;
}

// Gives the highest number found plus one, so gaps are not refilled: files 001 and 004 give 5. A
// number from the caller is returned without looking at the folder, and a folder that cannot be
// opened gives 1.
int TZAZiNFSeProviderSilTecnologiaAPIPropria::ProximoPedido(const std::filesystem::path& pasta, const std::string& id,
                                                            int informado) {
  if (informado > 0) return informado;
  int seq = 1;
  std::error_code ec;
  for (const auto& f : std::filesystem::directory_iterator(pasta, ec)) {
    const std::string nome = f.path().filename().string();
    // Matches id, three digits, "-pedRegEvento" and at least one more character, 16 being 3 + 13.
    // For id "PRE9", "PRE9004-pedRegEvento.xml" gives 4 and the next number 5. The size test comes
    // first because compare throws when its start lies past the end. The pattern must follow the
    // name given to SalvarXmlEvento, or kept requests are no longer counted.
    if (nome.size() > id.size() + 16 && nome.rfind(id, 0) == 0 && nome.compare(id.size() + 3, 13, "-pedRegEvento") == 0) {
      const int n = std::atoi(nome.substr(id.size(), 3).c_str());
      if (n >= seq) seq = n + 1;
    }
  }
  return seq;
}

void TZAZiNFSeProviderSilTecnologiaAPIPropria::PrepararEnviarEvento(TNFSeEnviarEventoResponse& r) {
  TpedRegEvento& p = r.InfEvento.pedRegEvento;
  if (p.chNFSe.empty()) return AdicionarErro(r, "X004", "Nenhum Evento adicionado ao componente");
  // The national request, as the national interface takes it.
  TZAZiNFSeProviderPadraoNacional::PrepararEnviarEvento(r);
  if (r.Erros.Count() > 0) return;
  const std::string pedido = an::SemDeclaracaoInicial(r.ArquivoEnvio);
  std::error_code ec;
  // Removes the file at the path the national step left in r, since the wrapped event is saved
  // instead. It comes before the count, as a leftover file with a matching name would raise the
  // number. A failed removal is ignored.
  if (owner_.Configuracoes.Arquivos.Salvar) std::filesystem::remove(r.PathNome, ec);
  // The next request of this kind for the note, unless the caller gave its number: the
  // request files already kept for the key and kind count, so two events never share an
  // Id or a file.
  const int seq = ProximoPedido(owner_.Configuracoes.Arquivos.GetPathEvento({}, "", ""), p.ID, p.nPedRegEvento);
  // p refers into r, so the number is kept there for TratarRetornoEnviarEvento to report as
  // nSeqEvento.
  p.nPedRegEvento = seq;
  char s3[16];
  // Three digits with leading zeros, 7 becoming "007", as ProximoPedido reads exactly three. The
  // same text goes into the Id, nSeqEvento and the file name.
  std::snprintf(s3, sizeof s3, "%03d", seq);
  const std::string dh = psl::formatDateTimeWithZone(p.dhEvento, owner_.Configuracoes.WebServices.UF,
                                                     owner_.Configuracoes.WebServices.TimeZoneConf);
  psl::XmlDocument d;
  psl::XmlElement raiz = d.createRoot("evento", ConfigMsgDados().EnviarEvento.xmlns);
  raiz.setAttribute("versao", ConfigWebServices().VersaoAtrib);
  psl::XmlElement inf = raiz.addChild("infEvento");
  inf.setAttribute("Id", "EVT" + p.ID + s3);
  inf.addChild("verAplic", p.verAplic);
  inf.addChild("ambGer", "1");
  inf.addChild("nSeqEvento", s3);
  inf.addChild("dhProc", dh);
  inf.addChild("nDFSe", "1");
  // The request goes in as it was built, after the parser took it whole.
  psl::XmlDocument ped = psl::XmlDocument::parseUntrusted(pedido);
  const std::string casca = an::SemQuebras(FormaUtf8(d.toString(false, false)));
  // The request is spliced in as text, as the last child of "infEvento": ...<nDFSe>1</nDFSe>, the
  // request, then </infEvento></evento>. The closing tag is sure to exist because the element was
  // given children above.
  const std::size_t fim = casca.rfind("</infEvento>");
  r.ArquivoEnvio = casca.substr(0, fim) + ped.root().outerXml() + casca.substr(fim);
  r.PathNome = SalvarXmlEvento(p.ID + s3 + "-pedRegEvento", r.ArquivoEnvio);
  FPath.clear();
  FMethod = "POST";
}

void TZAZiNFSeProviderSilTecnologiaAPIPropria::TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& r) {
  if (core::trimControl(r.ArquivoRetorno).empty()) return AdicionarErro(r, "X201", "WebService retornou um XML vazio.");
  try {
    psl::XmlDocument d = psl::XmlDocument::parseUntrusted(r.ArquivoRetorno);
    psl::XmlElement raiz = d.root();
    LerMensagens(raiz, r, "listaMensagens", "mensagem", true);
    r.Data = an::DataHora(an::TextoLocal(raiz, "dhRecebimento"), "dhRecebimento");
    r.Protocolo = an::TextoLocal(raiz, "protocolo");
    r.Situacao = an::TextoLocal(raiz, "status");
    // Without its protocol the event was not registered.
    if (r.Erros.Count() == 0 && r.Protocolo.empty()) AdicionarErro(r, "X202", "Resposta sem o evento registrado.");
  } catch (const std::exception& e) {
    AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
  }
  // Must be settled before ConcluirEvento gets r, since the note's cancellation depends on the
  // outcome. An empty answer returns earlier and reaches neither this nor nSeqEvento.
  r.Sucesso = r.Erros.Count() == 0;
  r.nSeqEvento = r.InfEvento.pedRegEvento.nPedRegEvento;
  // Only a registered cancellation cancels the note.
  an::ConcluirEvento(r, true);
}

}  // namespace orvane::dfe::nfse
