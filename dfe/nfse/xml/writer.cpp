#include "dfe/nfse/xml/writer.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/codes/arquivos.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

TNFSeWClass::TNFSeWClass(IZAZiNFSeXProvider& provider, TNFSe& nfse) : NFSe(nfse), provider_(provider) {
  usarOpcoes(&Opcoes);
}

void TNFSeWClass::Configuracao() {
  const TZAZiNFSeXConfigParams& p = provider_.ConfigGeral().Params;
  FormatoEmissao = FormatoCompetencia = K::tcDatHor;
  FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacao;
  if (p.TemParametro("NaoFormatarItemServico")) FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
  if (p.TemParametro("NaoFormatarItemServicoSemZeroEsquerda"))
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacaoSemZeroEsquerda;
  if (p.TemParametro("FormatarItemServicoSemZeroEsquerda"))
    FormatoItemListaServico = TFormatoItemListaServico::filsComFormatacaoSemZeroEsquerda;
  if (p.TemParametro("FormatarItemServicoNaoSeAplica"))
    FormatoItemListaServico = TFormatoItemListaServico::filsNaoSeAplica;
  FormatoAliq = p.TemParametro("Aliquota2Casas") ? K::tcDe2 : K::tcDe4;
  DivAliq100 = p.TemParametro("Dividir100");
  NrMinExigISS = NrMaxExigISS = NrOcorrItemListaServico = 1;
  GerarIDRps = false;
  GerarNSRps = true;
  NrOcorrfinNFSe = 1;
  NrOcorrindFinal = 0;
  NrOcorrcIndOp = 1;
  NrOcorrtpOper = 0;
  NrOcorrindDest = 1;
  NrOcorrCST = 1;
  NrOcorrcCredPres = 0;
  NrOcorrCSTReg = 1;
  NrOcorrtpAmb = 1;
  NrOcorrnNFSe = 1;
  TagIBSCBS = "IBSCBS";
  TagCST = "CST";
  TagCSTReg = "CSTReg";
  GerarDest = GerarImovel = GerargReeRepRes = GerarTribRegular = GerargDif = true;
  IDNFSeVazio = IDDPSVazio = GerarIBSCBSNFSe = false;
  TamMinimo = 1;
}

bool TNFSeWClass::GerarXml() {
  throw EZAZiNFSeException(NomeClasse() + ".GerarXml, não implementado");
}

std::string TNFSeWClass::Xml() const { return document_.toString(false, Opcoes.IdentarXML); }

std::string TNFSeWClass::ObterNomeArquivo() const { return digitsOf(NFSe.InfID.ID) + ".xml"; }

void TNFSeWClass::GerarIdRps() {
  NFSe.InfID.ID = "Rps_" + digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

void TNFSeWClass::GerarIdDeclaracao() {
  NFSe.InfID.ID = "Dec_" + digitsOf(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

ZERUdOveRuzize::XmlElement TNFSeWClass::CriarElemento(const std::string& nome) {
  // In the document's namespace, so that a signature over it reads the same after a parse.
  return document_.createElement(PrefixoPadrao.empty() ? nome : PrefixoPadrao + ":" + nome, document_.root());
}

ZERUdOveRuzize::XmlElement TNFSeWClass::GerarCpfCnpj(const std::string& cpfCnpj) {
  XmlElement e = CriarElemento("CpfCnpj");
  const std::string d = digitsOf(cpfCnpj);
  if (d.size() > 11)
    campo(e, K::tcStr, "#34", "Cnpj", 14, 14, 1, d, "CNPJ(MF)");
  else
    campo(e, K::tcStr, "#34", "Cpf", 11, 11, 1, d, "CPF");
  return e;
}

std::string TNFSeWClass::TrocarQuebraLinha(const std::string& texto) const {
  const std::string& de = Opcoes.QuebraLinha;
  if (de.empty()) return texto;
  return core::replaceAll(texto, de, provider_.ConfigGeral().QuebradeLinha);
}

std::string TNFSeWClass::FormatarItemServico(const std::string& codigo, TFormatoItemListaServico formato) {
  using F = TFormatoItemListaServico;
  if (formato == F::filsNaoSeAplica) return codigo;
  const std::string d = digitsOf(codigo);
  std::string pontuado, digitos;
  if (d.size() > 4) {
    long long v = 0;
    for (char c : d) v = v * 10 + (c - '0');
    char b[32];
    std::snprintf(b, sizeof b, "%06lld", v);
    digitos = b;
    pontuado = digitos.substr(0, 2) + "." + digitos.substr(2, 2) + "." + digitos.substr(4);
  } else {
    digitos = std::string(4 - d.size(), '0') + d;
    pontuado = digitos.substr(0, 2) + "." + digitos.substr(2, 2);
  }
  switch (formato) {
    case F::filsSemFormatacao: return digitos;
    case F::filsComFormatacaoSemZeroEsquerda: return pontuado[0] == '0' ? pontuado.substr(1) : pontuado;
    case F::filsSemFormatacaoSemZeroEsquerda: return digitos[0] == '0' ? digitos.substr(1) : digitos;
    default: return pontuado;
  }
}

double TNFSeWClass::NormatizarAliquota(double aliquota, bool dividir100) {
  double a = aliquota < 1 ? aliquota * 100 : aliquota;
  if (dividir100) a /= 100;
  return a;
}

std::string TNFSeWClass::ObterNomeMunicipio(int codigoIbge, std::string& uf) const {
  uf.clear();
  if (!IniParams) return {};
  const std::string secao = std::to_string(codigoIbge);
  uf = IniParams->ReadString(secao, "UF", "");
  return IniParams->ReadString(secao, "Nome", "");
}

void TNFSeWClass::CarregarIniParamsTab(bool somenteUmaVez) {
  if (somenteUmaVez && tabelaCarregada_) return;
  if (ParamsTabW.empty()) {
    const std::string& nome = provider_.ConfigGeral().IniTabServicos;
    if (!core::trimControl(nome).empty()) {
      std::ifstream in(nome, std::ios::binary);
      if (in) ParamsTabW.assign(std::istreambuf_iterator<char>(in), {});
      if (!core::isValidUtf8(ParamsTabW)) ParamsTabW = core::cp1252ToUtf8(ParamsTabW);
    }
  }
  tabela_ = TIniFile::fromText(ParamsTabW);
  tabelaCarregada_ = true;
}

std::string TNFSeWClass::ObterDescricaoServico(const std::string& codigo) {
  const std::string d = digitsOf(codigo);
  if (provider_.ConfigGeral().TabServicosExt) return ObterDescricaoServicoArquivo(d);
  tabela_ = TIniFile::fromText(ParamsTabW);
  return tabela_.ReadString(d, "Descricao", "");
}

namespace {

// A number as a JSON value: integral values without a fraction.
nlohmann::ordered_json numeroJson(double v) {
  if (std::floor(v) == v && std::fabs(v) < 1e15) return static_cast<long long>(v);
  return v;
}

}  // namespace

void TNFSeWClass::ConsolidarServicos() {
  TDadosServico& s = NFSe.Servico;
  const std::size_t n = s.ItemServico.Count();
  if (n == 0) return;
  struct Somas {
    double QtdeDiaria = 0, ValorTaxaTurismo = 0, ValorDeducoes = 0, ValorRecebido = 0, ValorTotal = 0,
           DescontoCondicionado = 0, DescontoIncondicionado = 0, BaseCalculo = 0, ValorPIS = 0, ValorCOFINS = 0,
           ValorINSS = 0, ValorIRRF = 0, ValorCSLL = 0, ValorISS = 0, ValorISSRetido = 0;
  } t;
  const char sep = Opcoes.DecimalChar;
  std::string texto;
  nlohmann::ordered_json lista = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < n; ++i) {
    const TItemServicoCollectionItem& it = s.ItemServico[i];
    t.QtdeDiaria += it.QtdeDiaria;
    t.ValorTaxaTurismo += it.ValorTaxaTurismo;
    t.ValorDeducoes += it.ValorDeducoes;
    t.ValorRecebido += it.ValorRecebido;
    t.ValorTotal += it.ValorTotal;
    t.DescontoCondicionado += it.DescontoCondicionado;
    t.DescontoIncondicionado += it.DescontoIncondicionado;
    t.BaseCalculo += it.BaseCalculo;
    t.ValorPIS += it.ValorPIS;
    t.ValorCOFINS += it.ValorCOFINS;
    t.ValorINSS += it.ValorINSS;
    t.ValorIRRF += it.ValorIRRF;
    t.ValorCSLL += it.ValorCSLL;
    t.ValorISS += it.ValorISS;
    t.ValorISSRetido += it.ValorISSRetido;
    switch (FormatoDiscriminacao) {
      case TFormatoDiscriminacao::fdTabulado:
        texto += "[[Descricao=" + it.Descricao + "][ItemServico=" + it.ItemListaServico +
                 "][Quantidade=" + core::formatDouble(it.Quantidade, sep) +
                 "][ValorUnitario=" + core::formatDouble(it.ValorUnitario, sep) +
                 "][ValorServico=" + core::formatDouble(it.ValorTotal, sep) +
                 "][ValorBaseCalculo=" + core::formatDouble(it.BaseCalculo, sep) +
                 "][Aliquota=" + core::formatDouble(it.Aliquota, sep) +
                 "][DescontoIncondicionado=" + core::formatDouble(it.DescontoIncondicionado, sep) + "]]";
        break;
      case TFormatoDiscriminacao::fdJson: {
        // Built with the JSON library: a quotation mark in a description stays text.
        nlohmann::ordered_json o;
        o["Descricao"] = it.Descricao;
        o["ItemServico"] = it.ItemListaServico;
        o["Quantidade"] = numeroJson(it.Quantidade);
        o["ValorUnitario"] = numeroJson(it.ValorUnitario);
        o["ValorServico"] = numeroJson(it.ValorTotal);
        o["ValorBaseCalculo"] = numeroJson(it.BaseCalculo);
        o["Aliquota"] = numeroJson(it.Aliquota);
        lista.push_back(std::move(o));
        break;
      }
      default: texto += provider_.ConfigGeral().QuebradeLinha + it.Descricao; break;
    }
  }
  switch (FormatoDiscriminacao) {
    case TFormatoDiscriminacao::fdTabulado: s.Discriminacao = "{" + texto + "}"; break;
    case TFormatoDiscriminacao::fdJson: s.Discriminacao = lista.dump(); break;
    default: s.Discriminacao = texto; break;
  }
  const TItemServicoCollectionItem& u = s.ItemServico[n - 1];
  s.CodigoMunicipio = std::to_string(u.CodigoMunicipio);
  s.CodigoPais = u.CodigoPais;
  s.ItemListaServico = u.ItemListaServico;
  s.xItemListaServico = u.xItemListaServico;
  s.CodigoTributacaoMunicipio = u.CodigoTributacaoMunicipio;
  s.CodigoNBS = u.CodigoNBS;
  s.CodigoInterContr = u.CodigoInterContr;
  s.CodigoCnae = u.CodigoCnae;
  s.ResponsavelRetencao = u.ResponsavelRetencao;
  s.ExigibilidadeISS = u.ExigibilidadeISS;
  s.MunicipioIncidencia = u.MunicipioIncidencia;
  s.xMunicipioIncidencia = u.xMunicipioIncidencia;
  s.NumeroProcesso = u.NumeroProcesso;
  s.InfAdicional = u.InfAdicional;
  s.CodigoServicoNacional = u.CodigoServicoNacional;
  s.CodigoTributacaoNacional = u.CodigoTributacaoNacional;
  NFSe.infNFSe.xNBS = u.xNBS;
  TValores& v = s.Valores;
  v.Aliquota = u.Aliquota;
  v.AliquotaDeducoes = u.AliqDeducoes;
  v.AliquotaPis = u.AliqRetPIS;
  v.AliquotaCofins = u.AliqRetCOFINS;
  v.AliquotaInss = u.AliqRetINSS;
  v.AliquotaIr = u.AliqRetIRRF;
  v.AliquotaCsll = u.AliqRetCSLL;
  v.RetidoCsll = u.RetidoCSLL;
  v.RetidoPis = u.RetidoPIS;
  v.RetidoCofins = u.RetidoCOFINS;
  v.RetidoInss = u.RetidoINSS;
  v.RetidoIr = u.RetidoIRRF;
  v.RetidoCpp = u.RetidoCPP;
  // A total already set stays; a zero one takes the sum of the items.
  auto soma = [](double& total, double valor) {
    if (total == 0) total = valor;
  };
  soma(v.QtdeDiaria, t.QtdeDiaria);
  soma(v.ValorTaxaTurismo, t.ValorTaxaTurismo);
  soma(v.ValorDeducoes, t.ValorDeducoes);
  soma(v.ValorRecebido, t.ValorRecebido);
  soma(v.ValorServicos, t.ValorTotal);
  soma(v.DescontoCondicionado, t.DescontoCondicionado);
  soma(v.DescontoIncondicionado, t.DescontoIncondicionado);
  soma(v.BaseCalculo, t.BaseCalculo);
  soma(v.ValorPis, t.ValorPIS);
  soma(v.ValorCofins, t.ValorCOFINS);
  soma(v.ValorInss, t.ValorINSS);
  soma(v.ValorIr, t.ValorIRRF);
  soma(v.ValorCsll, t.ValorCSLL);
  soma(v.ValorIss, t.ValorISS);
  soma(v.ValorIssRetido, t.ValorISSRetido);
}

}  // namespace orvane::dfe::nfse
