#include "dfe/nfse/providers/ipm/ler_xml.h"
#include "dfe/nfse/providers/comum/resposta.h"

#include <cstdio>
#include <cstdlib>

#include "core/currency.h"
#include "core/text.h"
#include "dfe/common/errors.h"
#include "dfe/common/interchange/inivalues.h"
#include "dfe/common/leitura.h"
#include "dfe/common/xmlwriter.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/model/dinheiro.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

using E = TNFSeRClass::XmlElement;

// The children `nome` of a group, its prefix ignored also when it is not declared. A list
// longer than a note holds is refused whole, naming the group, not kept entry by entry.
std::vector<E> iprRepetidos(E pai, const char* nome, std::size_t max) {
  std::vector<E> v;
  for (E c = pai.firstChild(); c; c = c.nextSibling()) {
    std::string n(c.name());
    const std::size_t dois = n.find(':');
    if (dois != std::string::npos) n = n.substr(dois + 1);
    if (n == nome) v.push_back(c);
  }
  if (v.size() > max)
    throw EZAZiDFeException("O grupo " + std::string(nome) + " de " + pai.name() + " se repete " +
                            std::to_string(v.size()) + " vezes; o leiaute admite até " + std::to_string(max) + ".");
  return v;
}

// The most instalments a payment of the layout holds.
constexpr std::size_t kMaxParcelasIPM = 999;

// A code or document number left-padded with zeros to its size; a longer one is not of
// the layout and refuses the document, naming its element, never cut to the size.
std::string iprPad(const std::string& s, std::size_t n, std::string_view nome) {
  if (s.size() > n)
    throw EZAZiDFeException("Conteúdo inválido em " + std::string(nome) + ": \"" + s + "\" tem mais de " +
                            std::to_string(n) + " caracteres");
  return std::string(n - s.size(), '0') + s;
}

int iprInteiro(const std::string& s) {
  const std::string d = digitsOf(s);
  if (d.empty() || d.size() > 9 || d != core::trimControl(s)) return 0;
  return static_cast<int>(std::strtol(d.c_str(), nullptr, 10));
}

// The IBGE code of a TOM code text; a code the TOM table does not hold refuses the
// document, naming its element.
std::string iprIbge(const std::string& tom, std::string_view nome) {
  const std::string t = core::trimControl(tom);
  if (t.empty()) return {};
  const std::string ibge = CodTOMToCodIBGE(t);
  if (ibge == "-1") interchange::ini::unreadableCode(t, nome);
  return ibge;
}

}  // namespace

core::DateTime TNFSeR_IPM::DataHoraIPM(const std::string& data, const std::string& hora, std::string_view nome) {
  const std::string dt = core::trimControl(data);
  if (dt.empty()) return {};
  // The hour may carry the service's offset ("10:20:30-03"); the clock time is kept.
  std::string hr = core::trimControl(hora);
  const std::size_t menos = hr.find('-');
  if (menos != std::string::npos) hr = core::trimControl(hr.substr(0, menos));
  return leitura::DataDiaMesAno(hr.empty() ? dt : dt + " " + hr, nome);
}

namespace {

// A date of the document: empty reads as no date; a text that is no date of the layout
// makes the document unreadable, naming its element, never a note without its date.
core::DateTime iprData(E no, const char* data, const char* hora = nullptr) {
  auto texto = [&](const char* nome) { return comum::TextoUnico(no, nome); };
  return TNFSeR_IPM::DataHoraIPM(texto(data), hora ? texto(hora) : std::string(), data);
}

}  // namespace

std::string TNFSeR_IPM::RemoverCodigoHtml(const std::string& texto) {
  const std::size_t p = texto.find("<codigo_html>");
  if (p == std::string::npos) return texto;
  return texto.substr(0, p) + "</retorno>";
}

std::string TNFSeR_IPM::TrocarQuebra(const std::string& s) const {
  return quebraLinha_.empty() ? s : core::replaceAll(s, quebraLinha_, "\r\n");
}

bool TNFSeR_IPM::LerXml() {
  if (core::trimControl(Arquivo).empty()) throw EZAZiDFeException("Arquivo xml não carregado.");
  CarregarIniParamsTab();
  Arquivo = RemoverCodigoHtml(Arquivo);
  platform::dfe::XmlDocument d = CarregarDocumento();
  tpXML = Arquivo.find("nfse") != std::string::npos ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
  NFSe.tpXML = tpXML;
  const bool r = tpXML == TtpXML::txmlNFSe ? LerXmlNfse(d.root()) : LerXmlRps(d.root());
  LerItensDaDiscriminacao(NFSe.Servico.Discriminacao);
  return r;
}

bool TNFSeR_IPM::LerXmlNfse(E no) {
  if (!no) return true;
  E n = FilhoOuProprio(no, "nfse");
  if (E g = Grupo(n, "rps")) LerRps(g);
  // The provider comes before the taker: the taker's kind compares both municipalities.
  if (E g = Grupo(n, "prestador")) LerPrestador(g);
  if (E g = Grupo(n, "tomador")) LerTomador(g);
  if (E g = Grupo(n, "itens")) LerItens(g);
  if (E g = Grupo(n, "nf")) LerNF(g);
  if (E g = Grupo(n, "forma_pagamento")) LerFormaPagamento(g);
  return true;
}

void TNFSeR_IPM::LerRps(E no) {
  NFSe.DataEmissao = NFSe.DataEmissaoRps =
      iprData(no, "data_emissao_recibo_provisorio", "hora_emissao_recibo_provisorio");
  NFSe.IdentificacaoRps.Numero = Texto(no, "nro_recibo_provisorio");
  NFSe.IdentificacaoRps.Serie = Texto(no, "serie_recibo_provisorio");
}

void TNFSeR_IPM::LerTomador(E no) {
  TDadosTomador& t = NFSe.Tomador;
  t.RazaoSocial = Texto(no, "nome_razao_social");
  t.NomeFantasia = Texto(no, "sobrenome_nome_fantasia");
  t.Endereco.EnderecoInformado = Codigo(no, "endereco_informado", &IZAZiNFSeXProvider::StrToSimNaoOpc);
  t.Endereco.Endereco = Texto(no, "logradouro");
  t.Endereco.Numero = Texto(no, "numero_residencia");
  t.Endereco.Complemento = Texto(no, "complemento");
  t.Endereco.PontoReferencia = Texto(no, "ponto_referencia");
  t.Endereco.Bairro = Texto(no, "bairro");
  t.IdentificacaoTomador.CpfCnpj = digitsOf(Texto(no, "cpfcnpj"));
  const std::string tipo = Texto(no, "tipo");
  if (tipo != "E") {
    t.Endereco.CodigoMunicipio = iprIbge(Texto(no, "cidade"), "cidade");
    t.Endereco.CEP = Texto(no, "cep");
    std::string uf, nome;
    ObterNomeMunicipio(iprInteiro(t.Endereco.CodigoMunicipio), uf, nome);
    t.Endereco.xMunicipio = nome;
    if (t.Endereco.UF.empty()) t.Endereco.UF = uf;
    if (tipo == "J" || tipo == "2") {
      t.IdentificacaoTomador.CpfCnpj = iprPad(t.IdentificacaoTomador.CpfCnpj, 14, "cpfcnpj");
      t.IdentificacaoTomador.Tipo = t.Endereco.CodigoMunicipio == NFSe.Prestador.Endereco.CodigoMunicipio
                                        ? TTipoPessoa::tpPJdoMunicipio
                                        : TTipoPessoa::tpPJforaMunicipio;
    } else {
      t.IdentificacaoTomador.CpfCnpj = iprPad(t.IdentificacaoTomador.CpfCnpj, 11, "cpfcnpj");
      t.IdentificacaoTomador.Tipo = TTipoPessoa::tpPF;
    }
    t.IdentificacaoTomador.InscricaoEstadual = Texto(no, "ie");
  } else {
    t.IdentificacaoTomador.DocEstrangeiro = Texto(no, "identificador");
    t.Endereco.UF = Texto(no, "estado");
    t.Endereco.xPais = Texto(no, "pais");
    t.Endereco.xMunicipio = Texto(no, "cidade");
  }
  t.Contato.DDD = Texto(no, "ddd_fone_comercial");
  t.Contato.Telefone = Texto(no, "fone_comercial");
  t.Contato.Email = Texto(no, "email");
}

void TNFSeR_IPM::LerPrestador(E no) {
  TDadosPrestador& p = NFSe.Prestador;
  p.IdentificacaoPrestador.CpfCnpj = iprPad(digitsOf(Texto(no, "cpfcnpj")), 14, "cpfcnpj");
  p.Endereco.CodigoMunicipio = iprIbge(Texto(no, "cidade"), "cidade");
  std::string uf, nome;
  ObterNomeMunicipio(iprInteiro(p.Endereco.CodigoMunicipio), uf, nome);
  p.Endereco.xMunicipio = nome;
  if (p.Endereco.UF.empty()) p.Endereco.UF = uf;
}

void TNFSeR_IPM::LerItens(E no) {
  TDadosServico& s = NFSe.Servico;
  TValores& v = s.Valores;
  v.ValorIssRetido = v.BaseCalculo = v.ValorIss = v.ValorInss = v.Aliquota = 0;
  std::vector<E> itens;
  for (const char* nome : {"lista", "item"}) {
    itens = iprRepetidos(no, nome, kMaxItensServico);
    if (!itens.empty()) break;
  }
  // The document's items are the note's whole: a sent note that reads its NFS-e back
  // does not keep its services twice.
  if (!itens.empty()) s.ItemServico.Clear();
  // The items' amounts are added up in money, not in binary fractions.
  auto soma = [](double& total, double parcela) {
    total = somaDinheiro({total, parcela});
  };
  for (E i : itens) {
    TItemServicoCollectionItem& it = s.ItemServico.New();
    it.TribMunPrestador = Codigo(i, "tributa_municipio_prestador", &IZAZiNFSeXProvider::StrToSimNao);
    it.CodMunPrestacao = iprIbge(Texto(i, "codigo_local_prestacao_servico"), "codigo_local_prestacao_servico");
    // A national service code (item, subitem and detail, six digits) gives its item and
    // subitem, its first four digits.
    const std::string item = Texto(i, "codigo_item_lista_servico");
    it.ItemListaServico = item.size() > 4 ? item.substr(0, 4) : iprPad(item, 4, "codigo_item_lista_servico");
    it.xItemListaServico = ObterDescricaoServico(it.ItemListaServico);
    it.TipoUnidade = Codigo(i, "unidade_codigo", &StrToUnidade);
    if (!Texto(i, "codigo_atividade").empty()) it.CodigoCnae = iprPad(Texto(i, "codigo_atividade"), 9, "codigo_atividade");
    it.Quantidade = Decimal(i, "unidade_quantidade");
    it.ValorUnitario = Decimal(i, "unidade_valor_unitario");
    it.Descricao = TrocarQuebra(Texto(i, "descritivo"));
    it.Aliquota = Decimal(i, "aliquota_item_lista_servico");
    it.SituacaoTributaria = Inteiro(i, "situacao_tributaria");
    it.ValorTributavel = Decimal(i, "valor_tributavel");
    it.ValorDeducoes = Decimal(i, "valor_deducao");
    it.BaseCalculo = it.ValorTributavel;
    it.ValorISSRetido = Decimal(i, "valor_issrf");
    // The service's NFS-e names the item's discount one way, the RPS the other.
    it.DescontoIncondicionado = i.child("ValorDescontoIncondicional") ? Decimal(i, "ValorDescontoIncondicional")
                                                                       : Decimal(i, "valor_desconto_incondicional");
    if (it.ValorTotal == 0) it.ValorTotal = it.ValorUnitario * it.Quantidade;
    it.ValorISS = it.Aliquota * it.BaseCalculo / 100;
    it.CodCNO = Texto(i, "cno");
    v.Aliquota = it.Aliquota;
    soma(v.ValorIssRetido, it.ValorISSRetido);
    soma(v.BaseCalculo, it.BaseCalculo);
    soma(v.ValorIss, it.ValorISS);
    soma(v.ValorInss, Decimal(i, "valor_inss"));
  }
  if (v.ValorIssRetido > 0) v.IssRetido = TnfseSituacaoTributaria::stRetencao;
  if (s.ItemServico.Count() == 0) return;
  const TItemServicoCollectionItem& p = s.ItemServico[0];
  s.CodigoMunicipio = p.CodMunPrestacao;
  s.MunicipioIncidencia = p.TribMunPrestador == TnfseSimNao::snNao ? iprInteiro(NFSe.Tomador.Endereco.CodigoMunicipio)
                                                                   : iprInteiro(s.CodigoMunicipio);
  s.xMunicipioIncidencia.clear();
  if (s.MunicipioIncidencia > 0) {
    std::string uf, nome;
    ObterNomeMunicipio(s.MunicipioIncidencia, uf, nome);
    s.xMunicipioIncidencia = nome + "/" + uf;
  }
  // The field names where the service is taxed.
  s.MunicipioPrestacaoServico = s.xMunicipioIncidencia;
}

void TNFSeR_IPM::LerNF(E no) {
  NFSe.Numero = Texto(no, "numero");
  NFSe.CodigoVerificacao = Texto(no, "codigo_autenticidade");
  if (core::trimControl(NFSe.CodigoVerificacao).empty()) NFSe.CodigoVerificacao = Texto(no, "cod_verificador_autenticidade");
  NFSe.ChaveAcesso = Texto(no, "chave_acesso_nfse_nacional");
  NFSe.Link = core::replaceAll(Texto(no, "link_nfse"), "&amp;", "&");
  NFSe.Competencia = iprData(no, "data_fato_gerador");
  if (NFSe.Competencia.dayNumber() == 0) NFSe.Competencia = iprData(no, "data_fato");
  if (NFSe.Numero.empty()) {
    NFSe.Numero = Texto(no, "numero_nfse");
    NFSe.SeriePrestacao = Texto(no, "serie_nfse");
    NFSe.DataEmissao = iprData(no, "data_nfse", "hora_nfse");
  }
  NFSe.SituacaoNfse = Texto(no, "situacao") == "C" ? TStatusNFSe::snCancelado
                                                    : Codigo(no, "situacao_codigo_nfse", &StrToStatusNFSe);
  NFSe.OutrasInformacoes = TrocarQuebra(Texto(no, "observacao"));
  TValores& v = NFSe.Servico.Valores;
  v.ValorServicos = Decimal(no, "valor_total");
  v.ValorIr = Decimal(no, "valor_ir");
  v.ValorInss = Decimal(no, "valor_inss");
  v.ValorCsll = Decimal(no, "valor_contribuicao_social");
  v.ValorPis = Decimal(no, "valor_pis");
  v.ValorCofins = Decimal(no, "valor_cofins");
  v.DescontoIncondicionado = Decimal(no, "valor_desconto");
  // The derived amounts are worked in money, not in binary fractions.
  auto m = [](double x) { return dinheiro(x); };
  const core::Currency retencoes = m(v.ValorPis) + m(v.ValorCofins) + m(v.ValorInss) + m(v.ValorIr) + m(v.ValorCsll);
  const core::Currency descontos = m(v.DescontoCondicionado) + m(v.DescontoIncondicionado);
  v.RetencoesFederais = retencoes.toDouble();
  v.ValorLiquidoNfse = (m(v.ValorServicos) - retencoes - m(v.ValorDeducoes) - descontos - m(v.ValorIssRetido)).toDouble();
  v.ValorTotalNotaFiscal = (m(v.ValorServicos) - descontos).toDouble();
}

void TNFSeR_IPM::LerFormaPagamento(E no) {
  TCondicaoPagamento& c = NFSe.CondicaoPagamento;
  c.Condicao = Codigo(no, "tipo_pagamento", &IZAZiNFSeXProvider::StrToCondicaoPag);
  if (E ps = Grupo(no, "parcelas")) {
    c.Parcelas.Clear();
    for (E p : iprRepetidos(ps, "parcela", kMaxParcelasIPM)) {
      TParcelasCollectionItem& i = c.Parcelas.New();
      i.Parcela = Texto(p, "numero");
      i.Valor = Decimal(p, "valor");
      i.DataVencimento = iprData(p, "data_vencimento");
    }
  }
  c.QtdParcela = static_cast<int>(c.Parcelas.Count());
}

}  // namespace orvane::dfe::nfse
