// ISSGoiania (ABRASF 2.00 in the municipality's "nfse_gyn_v02.xsd" and namespace): one
// RPS per "GerarNfse" call and the query by RPS, nothing else. The reduced RPS leaves
// out the service-list item and a row of optional elements, dates its issue with the
// time, and carries its Id "rps" + number + series on the inner "Rps". The whole message
// is signed and the signature then moved into the "Rps", after its declaration. The
// message travels escaped in "ws:ArquivoXML" without header; the answers are read in the
// municipality's layout ("CompNfse" directly under the root of the query's answer), a
// message coded "L000" is always an alert, and the addresses' municipality names (and
// an empty state) come from "CidadesISSGoiania.txt" beside the program.
#include <fstream>
#include <sstream>
#include <vector>

#include "core/arquivo.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/dfe/xml.h"
#include "platform/os/system.h"

namespace orvane::dfe::nfse {

namespace {

namespace pdG = ::orvane::platform::dfe;

const char* const kNsServicoGyn = "http://nfse.goiania.go.gov.br/ws/";
const char* const kNsMensagensGyn = "http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd";
const char* const kXsdGyn = "nfse_gyn_v02.xsd";
const char* const kArquivoCidadesGyn = "CidadesISSGoiania.txt";
// The most a list of every municipality of the country takes, with room to spare.
constexpr std::size_t kMaxBytesCidadesGyn = 1024 * 1024;

// A group or value the answer gives once; given twice it refuses the answer, naming it,
// rather than the first copy being taken as what the city said.
pdG::XmlElement filhoGyn(pdG::XmlElement e, const char* nome) {
  if (!e) return {};
  leitura::Unicos(e, {nome});
  return e.child(nome);
}
std::string textoGyn(pdG::XmlElement e, const char* nome) {
  pdG::XmlElement c = filhoGyn(e, nome);
  return c ? core::trimControl(c.text()) : std::string();
}
// A date-time of an answer, named by its element: a text that is no date refuses the
// answer (the answer steps report it) rather than reading as no date.
core::DateTime dataHoraGyn(const std::string& s, std::string_view nome) { return leitura::DataResposta(s, nome); }
// The first element of that name at or below `e`, in document order.
pdG::XmlElement procurarGyn(pdG::XmlElement e, const std::string& nome) {
  for (pdG::XmlElement c = e ? e.firstChild() : pdG::XmlElement(); c; c = c.nextSibling()) {
    std::string n = c.name();
    if (n.find(':') != std::string::npos) n = n.substr(n.find(':') + 1);
    if (n == nome) return c;
    if (pdG::XmlElement f = procurarGyn(c, nome)) return f;
  }
  return {};
}

class TNFSeW_ISSGoiania200 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeW_ISSGoiania200"; }
  void Configuracao() override {
    TNFSeW_ABRASFv2::Configuracao();
    FormatoEmissao = FormatoCompetencia = K::tcDatHor;
    using W = TNFSeW_ABRASFv2;
    static const TOcorrenciaEscritor k[] = {
        {&W::NrOcorrCodTribMun_1, 1},        {&W::NrOcorrItemListaServico, -1}, {&W::NrOcorrValorIss, -1},
        {&W::NrOcorrDescCond, -1},           {&W::NrOcorrIssRetido, -1},        {&W::NrOcorrRespRetencao, -1},
        {&W::NrOcorrCodigoCNAE, -1},         {&W::NrOcorrExigibilidadeISS, -1}, {&W::NrOcorrMunIncid, -1},
        {&W::NrOcorrCompetencia, -1},        {&W::NrOcorrOptanteSimplesNacional, -1},
        {&W::NrOcorrIncentCultural, -1}};
    AplicarOcorrencias(*this, k, std::size(k));
    GerarIDDeclaracao = false;
    GerarIDRps = true;
  }

 protected:
  // "rps" and the number's digits as they stand, then the series.
  void GerarIdRps() override {
    NFSe.InfID.ID = "rps" + digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
  }
};

class TNFSeR_ISSGoiania200 : public TNFSeR_ABRASFv2 {
 public:
  using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
  std::string NomeClasse() const override { return "TNFSeR_ISSGoiania200"; }

 protected:
  void LerEnderecoPrestador(XmlElement no, const std::string& nome) override {
    XmlElement e = no.child(nome);
    if (!e) return;
    TEndereco& a = NFSe.Prestador.Endereco;
    LerEnderecoNacional(e, a);
    a.CodigoPais = Inteiro(e, "CodigoPais");
    completar(a);
  }
  void LerEnderecoTomador(XmlElement no) override {
    TEndereco& a = NFSe.Tomador.Endereco;
    if (XmlElement e = no.child("Endereco")) {
      // The taker's country is not read from the national address.
      LerEnderecoNacional(e, a);
      completar(a);
    }
    LerEnderecoExterior(no, a);
  }

 private:
  // The name from the city file (empty when it has none); its state only where the
  // address gives none.
  static void completar(TEndereco& a) {
    std::string nome, uf;
    MunicipioDoArquivoISSGoiania(a.CodigoMunicipio, nome, uf);
    a.xMunicipio = nome;
    if (a.UF.empty()) a.UF = uf;
  }
};

class TZAZiNFSeProviderISSGoiania200 : public TZAZiNFSeProviderFamiliaV2 {
 public:
  explicit TZAZiNFSeProviderISSGoiania200(TZAZiNFSeX& c)
      : TZAZiNFSeProviderFamiliaV2(c, FamiliaISSGoiania(), "TZAZiNFSeProviderISSGoiania200") {}

  bool TemCodigoL000(const std::string& codigo, const std::string& mensagem, const std::string& correcao) override {
    return codigo == "L000" || TZAZiNFSeProviderFamiliaV2::TemCodigoL000(codigo, mensagem, correcao);
  }
  bool TemCodigoL000Alerta(const std::string& codigo, const std::string& mensagem,
                           const std::string& correcao) override {
    return codigo != "L000" && TZAZiNFSeProviderFamiliaV2::TemCodigoL000Alerta(codigo, mensagem, correcao);
  }

 protected:
  void Configuracao() override {
    TZAZiNFSeProviderFamiliaV2::Configuracao();
    TConfigGeral& g = ConfigGeral();
    g.QuebradeLinha = "\\s\\n";
    g.ModoEnvio = TmodoEnvio::meUnitario;
    g.ConsultaNFSe = false;
    using S = TServicosDispobilizados;
    static const TServicoOferecido fora[] = {&S::EnviarLoteAssincrono,     &S::EnviarLoteSincrono,
                                             &S::ConsultarLote,            &S::ConsultarFaixaNfse,
                                             &S::ConsultarServicoPrestado, &S::ConsultarServicoTomado,
                                             &S::CancelarNfse,             &S::SubstituirNfse};
    DesligarServicos(g.ServicosDisponibilizados, fora, std::size(fora));
    ConfigAssinar().LoteGerarNFSe = true;
    ConfigAssinar().IncluirURI = false;
    TConfigSchemas& e = ConfigSchemas();
    SchemaUnico(e, kXsdGyn);
    e.Validar = false;
  }
  // Every message in the municipality's namespace.
  void AposCarregarURL() override {
    TZAZiNFSeProviderFamiliaV2::AposCarregarURL();
    TConfigMsgDados& m = ConfigMsgDados();
    MensagensNoNamespace(m, kNsMensagensGyn);
  }
  // The signature of the whole message moved into the "Rps", after its declaration.
  void ValidarSchema(TNFSeWebserviceResponse& r, TMetodo metodo) override {
    if (metodo == TMetodo::tmGerar) r.ArquivoEnvio = MoverAssinaturaISSGoiania(r.ArquivoEnvio);
    TZAZiNFSeProviderFamiliaV2::ValidarSchema(r, metodo);
  }
  void TratarRetornoEmitir(TNFSeEmiteResponse& r) override {
    pdG::XmlDocument d;
    if (!AbrirResposta(r, d)) return;
    try {
      pdG::XmlElement raiz = d.root();
      ProcessarMensagemErros(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
      r.Data = dataHoraGyn(textoGyn(raiz, "DataRecebimento"), "DataRecebimento");
      r.Protocolo = textoGyn(raiz, "Protocolo");
      if (r.ModoEnvio != TmodoEnvio::meLoteSincrono && r.ModoEnvio != TmodoEnvio::meUnitario) return;
      pdG::XmlElement lista = filhoGyn(raiz, "ListaNfse");
      if (!lista) {
        if (r.Erros.Count() == 0) AdicionarErro(r, "X202", "Lista de NFSe não encontrada! (ListaNfse)");
        return;
      }
      ProcessarMensagemErros(lista, r, "ListaMensagemRetorno", "MensagemRetorno");
      std::vector<pdG::XmlElement> comps = lista.children("CompNfse");
      if (comps.empty()) {
        AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
        return;
      }
      // An entry without its NFS-e or its RPS is said, and the later ones are still read.
      std::vector<pdG::XmlElement> completas;
      for (pdG::XmlElement comp : comps) {
        pdG::XmlElement inf = filhoGyn(filhoGyn(comp, "Nfse"), "InfNfse");
        if (!inf || !procurarGyn(filhoGyn(inf, "DeclaracaoPrestacaoServico"), "IdentificacaoRps")) {
          AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
          continue;
        }
        completas.push_back(comp);
      }
      // One NFS-e that does not read refuses them all before any note takes one.
      ConferirNFSesRetornadas(completas);
      for (pdG::XmlElement comp : completas) {
        pdG::XmlElement inf = filhoGyn(filhoGyn(comp, "Nfse"), "InfNfse");
        pdG::XmlElement id = procurarGyn(filhoGyn(inf, "DeclaracaoPrestacaoServico"), "IdentificacaoRps");
        r.NumeroNota = textoGyn(inf, "Numero");
        r.CodigoVerificacao = textoGyn(inf, "CodigoVerificacao");
        CarregarXmlNFSe(comp.standaloneXml(), textoGyn(id, "Numero"), r.NumeroNota);
      }
    } catch (const std::exception& e) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    }
  }
  // "CompNfse" directly under the root.
  void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& r) override {
    pdG::XmlDocument d;
    if (!AbrirResposta(r, d)) return;
    try {
      pdG::XmlElement raiz = d.root();
      ProcessarMensagemErros(raiz, r, "ListaMensagemRetorno", "MensagemRetorno");
      pdG::XmlElement comp = filhoGyn(raiz, "CompNfse");
      if (!comp) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      if (pdG::XmlElement canc = filhoGyn(comp, "NfseCancelamento")) {
        if (pdG::XmlElement conf = filhoGyn(canc, "Confirmacao")) r.Data = dataHoraGyn(textoGyn(conf, "DataHora"), "Confirmacao/DataHora");
        r.DescSituacao = "Nota Cancelada";
      }
      pdG::XmlElement nfse = filhoGyn(comp, "Nfse");
      if (!nfse) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      // An NFS-e without its data names no note: never a query answered.
      pdG::XmlElement inf = filhoGyn(nfse, "InfNfse");
      if (!inf) return AdicionarErro(r, "X203", "Não foi retornado nenhuma NFSe.");
      r.NumeroNota = textoGyn(inf, "Numero");
      r.CodigoVerificacao = textoGyn(inf, "CodigoVerificacao");
      r.Data = dataHoraGyn(textoGyn(inf, "DataEmissao"), "InfNfse/DataEmissao");
      pdG::XmlElement id = procurarGyn(filhoGyn(inf, "DeclaracaoPrestacaoServico"), "IdentificacaoRps");
      CarregarXmlNFSe(comp.standaloneXml(), textoGyn(id, "Numero"), r.NumeroNota);
    } catch (const std::exception& e) {
      AdicionarErro(r, "X999", std::string("Erro de Conexão: ") + e.what());
    }
  }
  std::string ServicoNamespace() override { return kNsServicoGyn; }
  std::unique_ptr<TNFSeW_ABRASFv2> CriarGerador(TNFSe& nfse) override {
    return TNFSeWClass::Criar<TNFSeW_ISSGoiania200>(*this, nfse);
  }
  std::unique_ptr<TNFSeRClass> CriarLeitorXml(TNFSe& nfse) override {
    return TNFSeRClass::Criar<TNFSeR_ISSGoiania200>(*this, nfse);
  }
};

}  // namespace

std::string MoverAssinaturaISSGoiania(const std::string& mensagem) {
  std::string x = mensagem;
  std::string assinatura;
  const std::size_t ini = x.find("<Signature");
  if (ini != std::string::npos) {
    const std::size_t fim = x.find("</Signature>", ini);
    assinatura = x.substr(ini, fim == std::string::npos ? std::string::npos : fim + 12 - ini);
    x = core::replaceAll(std::move(x), assinatura, "");
  }
  const std::string fecha = "</InfDeclaracaoPrestacaoServico>";
  const std::size_t f = x.find(fecha);
  if (f == std::string::npos) return x;
  return x.substr(0, f + fecha.size()) + assinatura + "</Rps></GerarNfseEnvio>";
}

void MunicipioDoArquivoISSGoiania(const std::string& codigo, std::string& nome, std::string& uf) {
  nome.clear();
  uf.clear();
  const std::filesystem::path arquivo = platform::os::executableDir() / kArquivoCidadesGyn;
  std::ifstream in(arquivo, std::ios::binary);
  if (!in || codigo.empty()) return;
  // A list of municipalities, one a line: read in pieces and no further than such a list
  // can be, so a file that never ends is refused instead of filling the memory.
  std::string texto;
  if (!core::lerFluxoAte(in, kMaxBytesCidadesGyn, texto))
    throw EZAZiDFeException(std::string("O arquivo ") + kArquivoCidadesGyn + " tem mais de 1 MB e não pode ser lido.");
  // Every line is "código;nome;UF": a line of another shape refuses the file, named by its
  // number, before any name is taken from it.
  struct Linha {
    std::string chave, nome, uf;
  };
  std::vector<Linha> linhas;
  std::istringstream ls(texto);
  std::string linha;
  for (int n = 1; std::getline(ls, linha); ++n) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (core::trimBlanks(linha).empty()) continue;
    const std::size_t a = linha.find(';');
    const std::size_t b = a == std::string::npos ? a : linha.find(';', a + 1);
    if (b == std::string::npos)
      throw EZAZiDFeException("Linha " + std::to_string(n) + " do arquivo " + kArquivoCidadesGyn +
                              " fora do leiaute código;nome;UF: \"" + linha.substr(0, 60) + "\"");
    linhas.push_back({linha.substr(0, a), core::trimBlanks(linha.substr(a + 1, b - a - 1)),
                      core::trimBlanks(linha.substr(b + 1))});
  }
  const std::string chave = codigo.substr(1);
  for (const Linha& l : linhas)
    if (l.chave == chave) {
      nome = l.nome;
      uf = l.uf;
      return;
    }
}

const TFamiliaSoap& FamiliaISSGoiania() {
  using M = TMetodo;
  auto o = [](M m, const char* elemento, const char* resposta) {
    TOperacaoSoap x{m, std::string("ws:") + elemento, TFormaCorpo::EscapadoUnico, std::string("{ns}") + elemento,
                    {std::string(elemento) + "Result", resposta}};
    x.campoDados = "ws:ArquivoXML";
    return x;
  };
  static const TFamiliaSoap f{"ISSGoiania200",
                              false,
                              "ws",
                              {o(M::tmGerar, "GerarNfse", "GerarNfseResposta"),
                               o(M::tmConsultarNFSePorRps, "ConsultarNfseRps", "ConsultarNfseRpsResposta")},
                              {tratamento::CorpoSoap, tratamento::DecodificarEntidades, tratamento::RemoverDeclaracao,
                               tratamento::ApertarTags}};
  return f;
}

std::shared_ptr<TZAZiNFSeXProvider> criarProviderISSGoiania200(TZAZiNFSeX& c) {
  return std::make_shared<TZAZiNFSeProviderISSGoiania200>(c);
}

}  // namespace orvane::dfe::nfse
