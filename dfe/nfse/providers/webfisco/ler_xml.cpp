#include "dfe/nfse/providers/webfisco/ler_xml.h"

#include <unordered_map>
#include <unordered_set>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using core::Currency;
Currency wfrMoeda(double v) { return dinheiro(v); }

// A whole number of the document: empty reads 0; a text that is none refuses the
// document naming the element, never read as 0.
int wfrInteiro(const std::string& t, std::string_view nome) { return leitura::Inteiro(t, nome); }

// A code the writer puts as the ordinal of its table: empty reads as the table's first
// value; a number past the table's last value, or a text that is none, refuses the
// document naming the element, never kept as a value the table does not have.
template <class E>
E wfrCodigo(const std::string& t, std::string_view nome, E ultimo) {
  const int v = leitura::Inteiro(t, nome);
  if (v > static_cast<int>(ultimo)) interchange::ini::unreadableCode(t, nome);
  return static_cast<E>(v);
}

// The numbered elements of a document ("nfenumfatura1", "item1", ...) by name, the
// first of each name as a lookup would find it: the numbered lists are walked by name
// without scanning the document again for every number.
class WfrIndice {
 public:
  explicit WfrIndice(TNFSeRClass::XmlElement raiz) : pai_(raiz.name()) {
    for (TNFSeRClass::XmlElement c = raiz.firstChild(); c; c = c.nextSibling())
      if (!elementos_.emplace(c.name(), c).second) repetidos_.insert(c.name());
  }
  // A numbered element given twice (two "val1") is neither copy: the document is refused.
  std::string Texto(const std::string& nome) const {
    if (repetidos_.count(nome))
      throw EZAZiException("O elemento " + nome + " de " + pai_ +
                           " aparece mais de uma vez; o leiaute o admite uma só vez.");
    const auto it = elementos_.find(nome);
    return it == elementos_.end() ? std::string() : leitura::Texto(it->second);
  }
  double Decimal(const std::string& nome) const { return leitura::Decimal(Texto(nome), nome); }
  // The list ends at its first empty number: one filled further on would be dropped
  // without a word (an instalment or a service the note then lacks), so the document is
  // refused, naming both.
  void FimDaLista(const std::string& lista, int vazio, int max) const {
    for (int k = vazio + 1; k <= max; ++k)
      if (!Texto(lista + std::to_string(k)).empty())
        throw EZAZiException("O elemento " + lista + std::to_string(k) + " de " + pai_ + " vem depois de " + lista +
                             std::to_string(vazio) + " vazio; a lista não segue em sequência.");
  }

 private:
  std::string pai_;
  std::unordered_map<std::string, TNFSeRClass::XmlElement> elementos_;
  std::unordered_set<std::string> repetidos_;
};

// A numbered list past its limit refuses the text, naming the list and its parent,
// before the item is made: a text of millions of numbered elements would otherwise
// hold a model item for each. The RPS has the slots item1 to item8; a note carries
// at most the 99 instalments its interchange numbers (Parcelas01 to Parcelas99).
constexpr int wfrMaxItens = 8;
constexpr int wfrMaxParcelas = 99;
void wfrLimite(TNFSeRClass::XmlElement raiz, const char* lista, int n, int max) {
  if (n > max)
    throw EZAZiDFeException("O grupo " + std::string(lista) + " de " + raiz.name() + " se repete mais de " +
                            std::to_string(max) + " vezes; o leiaute admite até " + std::to_string(max) + ".");
}

}  // namespace

core::DateTime LerDataWebFisco(const std::string& data, std::string_view nomeData, const std::string& hora,
                               std::string_view nomeHora) {
  std::string t = core::trimControl(data);
  if (t.size() > 4 && t[4] == '/') t = core::replaceAll(t, "/", "-");
  const core::DateTime dia = leitura::DataResposta(t, nomeData);
  const core::DateTime h = leitura::Hora(hora, nomeHora.empty() ? nomeData : nomeHora);
  return dia.isEmpty() || h.isEmpty() ? dia : dia.addMs(h.msOfDay());
}

std::string TNFSeR_WebFisco::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_WebFisco::LerXml() {
  quebraLinha_ = provider_.ConfigGeral().QuebradeLinha;
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  platform::dfe::XmlDocument d = CarregarDocumento();
  if (!d.root()) throw EZAZiDFeException("Arquivo xml vazio.");
  XmlElement raiz = d.root();
  tpXML = raiz.name() == "EnvNfe" ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
  NFSe.tpXML = tpXML;
  const bool r = tpXML == TtpXML::txmlRPS ? LerXmlRps(raiz) : LerXmlNfse(raiz);
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_WebFisco::LerXmlNfse(XmlElement n) {
  NFSe.Numero = Texto(n, "nfenumero");
  NFSe.DataEmissao = LerDataWebFisco(Texto(n, "nfedata"), "nfedata", Texto(n, "nfehora"), "nfehora");
  NFSe.CodigoVerificacao = Texto(n, "nfeautenticacao");
  NFSe.SituacaoNfse = core::upperLatin(Texto(n, "nfestatus")) == "SIM" ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
  NFSe.InfID.ID = Texto(n, "nfecontrole");
  NFSe.Prestador.IdentificacaoPrestador.CpfCnpj = Texto(n, "emitentecnpj");
  NFSe.IdentificacaoRps.Numero = Texto(n, "nfenumerorps");
  NFSe.Link = core::replaceAll(Texto(n, "nfelink"), "&amp;", "&");
  NFSe.MotivoCancelamento = Texto(n, "nfeobservacoes");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(n, "destinatariorsocial");
  t.IdentificacaoTomador.CpfCnpj = Texto(n, "destinatariocnpj");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(n, "destinatarioinscest");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(n, "destinatarioinscmun");
  t.Endereco.Endereco = Texto(n, "destinatarioendereco");
  t.Endereco.Numero = Texto(n, "destinatarionumero");
  t.Endereco.Complemento = Texto(n, "destinatariocomplemento");
  t.Endereco.Bairro = Texto(n, "destinatariobairro");
  t.Endereco.xMunicipio = Texto(n, "destinatariocidade");
  t.Endereco.UF = Texto(n, "destinatarioestado");
  t.Endereco.CEP = Texto(n, "destinatariocep");
  // The document's lists are the note's whole: a sent note that reads its NFS-e back
  // keeps no instalment or service twice.
  const WfrIndice indice(n);
  if (!indice.Texto("nfenumfatura1").empty()) NFSe.CondicaoPagamento.Parcelas.Clear();
  for (int i = 1;; ++i) {
    const std::string k = std::to_string(i);
    const std::string numero = indice.Texto("nfenumfatura" + k);
    if (numero.empty()) {
      indice.FimDaLista("nfenumfatura", i, wfrMaxParcelas);
      break;
    }
    wfrLimite(n, "nfenumfatura", i, wfrMaxParcelas);
    TParcelasCollectionItem& p = NFSe.CondicaoPagamento.Parcelas.New();
    p.Parcela = numero;
    p.DataVencimento = LerDataWebFisco(indice.Texto("nfedatfatura" + k), "nfedatfatura" + k);
    p.Valor = indice.Decimal("nfevalfatura" + k);
  }
  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = Decimal(n, "nfevalor");
  if (v.ValorServicos == 0) v.ValorServicos = Decimal(n, "nfevaltributavel");
  v.ValorLiquidoNfse = v.ValorServicos;
  v.ValorIss = Decimal(n, "nfevaliss");
  v.ValorIssRetido = Decimal(n, "nfevalissretido");
  v.DescontoIncondicionado = Decimal(n, "nfevaldescincondicional");
  v.DescontoCondicionado = Decimal(n, "nfevaldescoutros");
  v.AliquotaPis = Decimal(n, "nfealiqpis");
  v.ValorPis = Decimal(n, "nfevalpis");
  v.AliquotaCofins = Decimal(n, "nfealiqcofins");
  v.ValorCofins = Decimal(n, "nfevalcofins");
  v.AliquotaCsll = Decimal(n, "nfealiqcsll");
  v.ValorCsll = Decimal(n, "nfevalcsll");
  v.AliquotaInss = Decimal(n, "nfealiqinss");
  v.ValorInss = Decimal(n, "nfevalinss");
  v.AliquotaIr = Decimal(n, "nfealiqirrf");
  v.ValorIr = Decimal(n, "nfevalirrf");
  v.RetencoesFederais = (wfrMoeda(v.ValorPis) + wfrMoeda(v.ValorCofins) + wfrMoeda(v.ValorInss) +
                         wfrMoeda(v.ValorIr) + wfrMoeda(v.ValorCsll))
                            .toDouble();
  v.ValorTotalNotaFiscal =
      (wfrMoeda(v.ValorServicos) - wfrMoeda(v.DescontoCondicionado) - wfrMoeda(v.DescontoIncondicionado)).toDouble();
  const std::string descricao = Texto(n, "nfedescricaoservicos");
  if (!descricao.empty()) {
    NFSe.Servico.ItemServico.Clear();
    NFSe.Servico.ItemServico.New().Descricao = TrocarQuebra(descricao);
  }
  return true;
}

bool TNFSeR_WebFisco::LerXmlRps(XmlElement r) {
  TDadosPrestador& p = NFSe.Prestador;
  p.IdentificacaoPrestador.CpfCnpj = Texto(r, "usr");
  p.ValorReceitaBruta = Decimal(r, "ssrecbr");
  p.DataInicioAtividade = DataDiaMesAno(r, "ssdtini");
  NFSe.IdentificacaoRps.Numero = Texto(r, "ctr");
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(r, "cnpjcpfnifnome");
  t.IdentificacaoTomador.CpfCnpj = Texto(r, "cnpjcpfnif");
  t.IdentificacaoTomador.InscricaoEstadual = Texto(r, "ie");
  t.IdentificacaoTomador.InscricaoMunicipal = Texto(r, "im");
  t.Endereco.Endereco = Texto(r, "lgr");
  t.Endereco.Numero = Texto(r, "num");
  t.Endereco.Complemento = Texto(r, "cpl");
  t.Endereco.Bairro = Texto(r, "bai");
  t.Endereco.xMunicipio = Texto(r, "cid");
  t.Endereco.UF = Texto(r, "est");
  t.Endereco.CEP = Texto(r, "cep");
  t.Contato.Telefone = Texto(r, "fon");
  t.Contato.Email = Texto(r, "mail");
  NFSe.DataEmissao = DataDiaMesAno(r, "dataemissao");
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  s.CodigoNBS = Texto(r, "codnbs");
  s.cClassTrib = Texto(r, "clatribscbs");
  // A code outside its table refuses the RPS naming the element, never read as the first one.
  if (!Texto(r, "sittribpiscofins").empty()) v.CSTPis = Codigo(r, "sittribpiscofins", StrToCSTPis);
  if (!Texto(r, "tipretpiscofins").empty()) v.tpRetPisCofins = Codigo(r, "tipretpiscofins", StrTotpRetPisCofins);
  v.tribFed.vBCPCP = Decimal(r, "binss");
  v.tribFed.vBCPIRRF = Decimal(r, "birrf");
  v.tribFed.vBCCSLL = Decimal(r, "bcsll");
  v.AliquotaIr = Decimal(r, "airrf");
  v.AliquotaCsll = Decimal(r, "acsll");
  v.AliquotaInss = Decimal(r, "ainss");
  TDadosConstrucaoCivil& o = NFSe.ConstrucaoCivil;
  o.infobrasopcao = wfrInteiro(Texto(r, "infobrasopcao"), "infobrasopcao");
  o.CodigoObra = Texto(r, "infobrascodobra");
  o.inscImobFisc = Texto(r, "infobrasim");
  o.Cib = wfrInteiro(Texto(r, "ccib"), "ccib");
  o.Endereco.CEP = Texto(r, "infobrascep");
  o.Endereco.CodigoMunicipio = Texto(r, "infobrasmunicipio");
  o.Endereco.UF = Texto(r, "infobrasufproviciaregiao");
  o.Endereco.Endereco = Texto(r, "infobraslogradouro");
  o.Endereco.Numero = Texto(r, "infobrasnumero");
  o.Endereco.Complemento = Texto(r, "infobrascomplemento");
  o.Endereco.Bairro = Texto(r, "infobrasbairro");
  TEvento& e = s.Evento;
  e.infoatividadeeventoopcao = wfrInteiro(Texto(r, "infoatividadeeventoopcao"), "infoatividadeeventoopcao");
  if (!Texto(r, "infoatividadeeventodatainicial").empty())
    e.dtIni = DataDiaMesAno(r, "infoatividadeeventodatainicial");
  if (!Texto(r, "infoatividadeeventodatafinal").empty())
    e.dtFim = DataDiaMesAno(r, "infoatividadeeventodatafinal");
  e.xNome = Texto(r, "infoatividadeeventodescricao");
  e.idAtvEvt = Texto(r, "infoatividadeeventoidentificacao");
  e.Endereco.CEP = Texto(r, "infoatividadeeventocep");
  e.Endereco.CodigoMunicipio = Texto(r, "infoatividadeeventomunicipio");
  e.Endereco.UF = Texto(r, "infoatividadeeventoufregiaoestado");
  e.Endereco.Endereco = Texto(r, "infoatividadeeventologradouro");
  e.Endereco.Numero = Texto(r, "infoatividadeeventonumero");
  e.Endereco.Complemento = Texto(r, "infoatividadeeventocomplemento");
  e.Endereco.Bairro = Texto(r, "infoatividadeeventobairro");
  TComExterior& x = s.comExt;
  x.mdPrestacao = wfrCodigo(Texto(r, "infocomextmodoprest"), "infocomextmodoprest", TmdPrestacao::mpNenhum);
  x.vincPrest = wfrCodigo(Texto(r, "infocomextvinculo"), "infocomextvinculo", TvincPrest::vpDesconhecido);
  x.mecAFComexP = wfrCodigo(Texto(r, "infocomextmecprest"), "infocomextmecprest", TmecAFComexP::mapsPROEXFinanc);
  x.mecAFComexT = wfrCodigo(Texto(r, "infocomextmectomador"), "infocomextmectomador", TmecAFComexT::matsZPE);
  x.movTempBens = wfrCodigo(Texto(r, "vincopemovtempbens"), "vincopemovtempbens", TMovTempBens::mtVincDeclExport);
  x.tpMoeda = wfrInteiro(Texto(r, "infocomextmoeda_codigo"), "infocomextmoeda_codigo");
  x.mdic = wfrInteiro(Texto(r, "compartdpsmdic"), "compartdpsmdic");
  x.vServMoeda = Decimal(r, "infocomextvlrmoeda");
  x.nDI = Texto(r, "didsidadri");
  x.nRE = Texto(r, "reaverb");
  s.CodigoMunicipio = Texto(r, "loc");
  s.ItemListaServico = Texto(r, "iteser1");
  s.xItemListaServico = ObterDescricaoServico(s.ItemListaServico);
  v.IssRetido = Texto(r, "impret") == "SIM" ? TnfseSituacaoTributaria::stRetencao : TnfseSituacaoTributaria::stNormal;
  v.ValorServicos = Decimal(r, "val");
  v.ValorIss = Decimal(r, "iss");
  v.ValorIssRetido = Decimal(r, "issret");
  v.ValorLiquidoNfse = Decimal(r, "liqpag");
  v.DescontoIncondicionado = Decimal(r, "desci");
  v.DescontoCondicionado = Decimal(r, "desco");
  v.AliquotaPis = Decimal(r, "apis");
  v.ValorPis = Decimal(r, "pis");
  v.AliquotaCofins = Decimal(r, "acofins");
  v.ValorCofins = Decimal(r, "cofins");
  v.ValorInss = Decimal(r, "inss");
  v.Aliquota = Decimal(r, "alqser1");
  v.totalAproxTrib =
      (wfrMoeda(Decimal(r, "impfederal")) + wfrMoeda(Decimal(r, "impestadual")) + wfrMoeda(Decimal(r, "impmunicipal")))
          .toDouble();
  NFSe.OptanteSimplesNacional = core::upperLatin(Texto(r, "ssusr")) == "SIM" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
  v.AliquotaDeducoes = Decimal(r, "per2");
  // The 1.01 document has no "val" and names its fields otherwise: the service value is
  // "valtrib", the telephone "fone", and "cid" holds the municipality's code.
  if (!r.child("val")) {
    v.ValorServicos = Decimal(r, "valtrib");
    t.Contato.Telefone = Texto(r, "fone");
    t.Endereco.CodigoMunicipio = t.Endereco.xMunicipio;
    t.Endereco.xMunicipio.clear();
  }
  s.xPais = Texto(r, "paisloc");
  t.Endereco.xPais = Texto(r, "pais");
  if (!Texto(r, "epr").empty()) t.Endereco.UF = Texto(r, "epr");
  const WfrIndice indice(r);
  if (!indice.Texto("item1").empty()) s.ItemServico.Clear();
  for (int i = 1;; ++i) {
    const std::string k = std::to_string(i);
    const std::string item = indice.Texto("item" + k);
    if (item.empty()) {
      indice.FimDaLista("item", i, wfrMaxItens);
      break;
    }
    wfrLimite(r, "item", i, wfrMaxItens);
    TItemServicoCollectionItem& it = s.ItemServico.New();
    it.ItemListaServico = item;
    it.Aliquota = indice.Decimal("aliq" + k);
    it.ValorUnitario = indice.Decimal("val" + k);
    if (i == 1) it.Descricao = TrocarQuebra(Texto(r, "txt"));
  }
  return true;
}

}  // namespace orvane::dfe::nfse
