/*
 * Writes one RPS as an "nfse" document by building detached groups and appending them to the root
 * in a fixed order. GerarXml drives the work: it resets the writer's document and alerts, then
 * calls a method for each group. Those methods read the same NFSe record and return an element
 * that the caller must append. The people share GerarDocumento and GerarEndereco, while codes that
 * depend on the family, such as the taxation kind, come from the provider. The finished "nfse" is
 * later opened by the provider, which moves its content into the batch.
 */
#include "dfe/nfse/providers/ctaconsult/gravar_xml.h"

#include "core/text.h"
#include "dfe/nfse/codes/municipios.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {

// Keeps only the characters 0 to 9, so "14.01" gives "1401" and a text without digits gives an
// empty one.
std::string ctcDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// The TOM code of an IBGE code held as text; empty when unknown.
std::string ctcTom(const std::string& ibge) {
  // The code must be made of digits alone once trimmed: "3550308" passes, while "35-50308" has 8
  // characters but 7 digits and gives an empty text.
  const std::string d = ctcDigitos(core::trimControl(ibge));
  if (d.empty() || d.size() != core::trimControl(ibge).size() || d.size() > 9) return {};
  // The limit of 9 digits above keeps the number within 32 bits: the largest, 999,999,999, is
  // below 2,147,483,647.
  return CodIBGEToCodTOM(static_cast<std::int32_t>(std::stol(d)));
}

}  // namespace

// The same text serves both "descricaoServico" and "descricaoNota", which pass different size
// limits (100 and 256).
std::string TNFSeW_CTAConsult::Descricao() const { return TrocarQuebraLinha(NFSe.Servico.Discriminacao); }

void TNFSeW_CTAConsult::GerarDocumento(XmlElement pai, const std::string& cpfCnpj) {
  // The digits decide: a CPF written with its dots is still a CPF, and goes as its
  // 11 digits (the element holds no punctuation).
  const std::string digitos = ctcDigitos(cpfCnpj);
  // "123.456.789-09" has 11 digits, so it is sent as kind "1" with a "cpf". Fewer than 14 digits,
  // none included, takes this branch; 14 or more takes the "cnpj" one.
  const bool cpf = digitos.size() < 14;
  campo(pai, K::tcStr, "#1", "tipoPessoa", 1, 1, 1, cpf ? "1" : "2");
  if (cpf) campo(pai, K::tcStr, "#2", "cpf", 11, 11, 1, digitos);
  else campo(pai, K::tcStr, "#3", "cnpj", 14, 14, 1, digitos);
}

ZERUdOveRuzize::XmlElement TNFSeW_CTAConsult::GerarEndereco(const TEndereco& e) {
  XmlElement x = CriarElemento("endereco");
  // Street and number share one element: "Rua A" and "10" become "Rua A, 10". The comma is added
  // even when the number is empty.
  campo(x, K::tcStr, "#4", "logradouro", 1, 60, 1, e.Endereco + ", " + e.Numero);
  campo(x, K::tcStr, "#5", "complemento", 1, 60, 1, e.Complemento);
  campo(x, K::tcStr, "#6", "bairro", 1, 60, 1, e.Bairro);
  campo(x, K::tcStr, "#7", "cep", 1, 8, 1, e.CEP);
  // The TOM code is empty when the IBGE code is malformed or unknown; the municipality's name
  // still goes in the next element.
  campo(x, K::tcStr, "#8", "codigoMunipio", 1, 5, 1, ctcTom(e.CodigoMunicipio));
  campo(x, K::tcStr, "#9", "descricaoMunicipio", 1, 60, 1, e.xMunicipio);
  campo(x, K::tcStr, "#10", "codigoEstado", 2, 2, 1, e.UF);
  // The two-letter UF fills both the code and the description of the state.
  campo(x, K::tcStr, "#11", "descricaoEstado", 2, 2, 1, e.UF);
  return x;
}

ZERUdOveRuzize::XmlElement TNFSeW_CTAConsult::GerarParte(const char* nome, const std::string& cpfCnpj,
                                                        const std::string& im, const std::string& razao,
                                                        const TEndereco& e, const TContato& c) {
  // The provider and the intermediary differ only in the element name passed in. The address is
  // appended between the name and the e-mail, and the order of these calls is the order of the
  // elements in the XML.
  XmlElement x = CriarElemento(nome);
  GerarDocumento(x, cpfCnpj);
  campo(x, K::tcStr, "#12", "inscricaoMunicipal", 1, 16, 1, im);
  campo(x, K::tcStr, "#13", "razaoSocial", 1, 60, 1, razao);
  x.append(GerarEndereco(e));
  campo(x, K::tcStr, "#14", "email", 1, 100, 1, c.Email);
  campo(x, K::tcStr, "#15", "telefoneDdd", 1, 2, 1, c.DDD);
  campo(x, K::tcStr, "#16", "telefoneNumero", 1, 10, 1, c.Telefone);
  return x;
}

ZERUdOveRuzize::XmlElement TNFSeW_CTAConsult::GerarTomador() {
  const TDadosTomador& t = NFSe.Tomador;
  XmlElement x = CriarElemento("tomador");
  // The document number alone decides whether the taker is identified. Without it the group holds
  // only "2", even if a name or an address was filled in.
  const bool identificado = !t.IdentificacaoTomador.CpfCnpj.empty();
  campo(x, K::tcStr, "#17", "tomadorIdentificado", 1, 1, 1, identificado ? "1" : "2");
  if (!identificado) return x;
  GerarDocumento(x, t.IdentificacaoTomador.CpfCnpj);
  // Here and in the contact fields below the number before the value is 0, where GerarParte passes
  // 1 for the same elements; the taker therefore has its own code instead of calling GerarParte.
  campo(x, K::tcStr, "#18", "inscricaoMunicipal", 1, 16, 0, t.IdentificacaoTomador.InscricaoMunicipal);
  campo(x, K::tcStr, "#19", "razaoSocial", 1, 60, 1, t.RazaoSocial);
  x.append(GerarEndereco(t.Endereco));
  campo(x, K::tcStr, "#20", "email", 1, 100, 0, t.Contato.Email);
  campo(x, K::tcStr, "#21", "telefoneDdd", 1, 2, 0, t.Contato.DDD);
  campo(x, K::tcStr, "#22", "telefoneNumero", 1, 10, 0, t.Contato.Telefone);
  campo(x, K::tcStr, "#23", "apelido", 1, 60, 0, t.NomeFantasia);
  return x;
}

ZERUdOveRuzize::XmlElement TNFSeW_CTAConsult::GerarAtividadeExecutada() {
  const TDadosServico& s = NFSe.Servico;
  XmlElement x = CriarElemento("atividadeExecutada");
  // The service item loses its punctuation: "14.01" is sent as "1401".
  campo(x, K::tcStr, "#24", "codigoServico", 1, 5, 1, ctcDigitos(s.ItemListaServico));
  campo(x, K::tcStr, "#25", "descricaoServico", 1, 100, 1, Descricao());
  campo(x, K::tcStr, "#26", "codigoAtividade", 1, 20, 1, s.CodigoCnae);
  campo(x, K::tcStr, "#27", "descricaoAtividade", 1, 100, 1, s.Descricao);
  // The place of service is built apart and appended before "tipoTributacao", which fixes its
  // position between the activity and the taxation.
  XmlElement l = CriarElemento("localPrestacao");
  campo(l, K::tcStr, "#28", "codigoEstado", 2, 2, 1, s.UFPrestacao);
  campo(l, K::tcStr, "#29", "descricaoEstado", 2, 2, 1, s.UFPrestacao);
  campo(l, K::tcStr, "#30", "codigoMunipio", 1, 5, 1, ctcTom(s.CodigoMunicipio));
  campo(l, K::tcStr, "#31", "descricaoMunicipio", 1, 60, 1, s.MunicipioPrestacaoServico);
  x.append(l);
  // The provider's table gives the code, for example "4" for ttTributavel; a kind missing from
  // that table gives an empty text.
  campo(x, K::tcStr, "#32", "tipoTributacao", 1, 1, 1, provider_.TributacaoToStr(s.Tributacao));
  campo(x, K::tcStr, "#33", "tipoRecolhimento", 1, 1, 1, NFSe.TipoRecolhimento);
  campo(x, K::tcDe4, "#34", "aliquota", 1, 7, 1, s.Valores.Aliquota);
  return x;
}

ZERUdOveRuzize::XmlElement TNFSeW_CTAConsult::GerarDetalhamentoNota() {
  const TDadosServico& s = NFSe.Servico;
  const TValores& v = s.Valores;
  XmlElement x = CriarElemento("detalhamentoNota");
  campo(x, K::tcStr, "#35", "descricaoNota", 1, 256, 1, Descricao());
  XmlElement itens = CriarElemento("itensServico");
  for (std::size_t i = 0; i < s.ItemServico.Count(); ++i) {
    // The quantity below is rounded to the nearest whole number, halves away from zero, because a
    // bare cast cuts: 2.9999999 plus 0.5 becomes 3, where the cast alone would give 2.
    const TItemServicoCollectionItem& it = s.ItemServico[i];
    XmlElement e = CriarElemento("item");
    // Numbering starts at 1, so the item at index 0 has nItem="1".
    e.setAttribute("nItem", std::to_string(i + 1));
    campo(e, K::tcStr, "#36", "tributavel", 1, 5, 1, provider_.SimNaoToStr(it.Tributavel));
    campo(e, K::tcStr, "#37", "descricao", 1, 60, 1, it.Descricao);
    // The layout takes whole quantities (the provider refuses a fraction before this).
    campo(e, K::tcInt, "#38", "quantidade", 1, 4, 1, static_cast<std::int64_t>(it.Quantidade + (it.Quantidade < 0 ? -0.5 : 0.5)));
    campo(e, K::tcDe2, "#39", "valorUnitario", 1, 15, 1, it.ValorUnitario);
    campo(e, K::tcDe2, "#40", "valorTotal", 1, 15, 1, it.ValorTotal);
    itens.append(e);
  }
  // The count is checked against 99 after the loop, which has written every item; nothing is cut
  // from the list here.
  limite("#41", "item", "", s.ItemServico.Count(), 99, "99");
  x.append(itens);
  XmlElement t = CriarElemento("totais");
  // The note's total is the net value, while the services total on the next line is the gross one,
  // so the two differ whenever something is withheld.
  campo(t, K::tcDe2, "#42", "valotTotalNota", 1, 15, 1, v.ValorLiquidoNfse);
  campo(t, K::tcDe2, "#43", "valorTotalServico", 1, 15, 1, v.ValorServicos);
  campo(t, K::tcDe2, "#44", "valorTotalDeducao", 1, 15, 1, v.ValorDeducoes);
  campo(t, K::tcDe2, "#45", "valorTotalISS", 1, 15, 1, v.ValorIss);
  // The same deduction amount fills "valorTotalDeducao" and "valorReducaoBC", so a change to one
  // source should consider both.
  campo(t, K::tcDe2, "#46", "valorReducaoBC", 1, 15, 1, v.ValorDeducoes);
  x.append(t);
  // Without taxes the whole "impostosFederais" group is left out, so no empty group is sent. When
  // present, its entries are numbered from 1 like the items.
  if (s.Imposto.Count() > 0) {
    XmlElement f = CriarElemento("impostosFederais");
    for (std::size_t i = 0; i < s.Imposto.Count(); ++i) {
      const TImpostoCollectionItem& im = s.Imposto[i];
      XmlElement e = CriarElemento("imposto");
      e.setAttribute("nItem", std::to_string(i + 1));
      campo(e, K::tcInt, "#47", "codigoImposto", 1, 4, 1, im.Codigo);
      campo(e, K::tcStr, "#48", "descricaoImposto", 1, 60, 1, im.Descricao);
      campo(e, K::tcDe4, "#49", "aliquota", 1, 8, 1, im.Aliquota);
      campo(e, K::tcDe2, "#50", "valorImposto", 1, 15, 1, im.Valor);
      f.append(e);
    }
    limite("#51", "imposto", "", s.Imposto.Count(), 99, "99");
    x.append(f);
  }
  return x;
}

bool TNFSeW_CTAConsult::GerarXml() {
  // The reset lets the same writer run again: without it, alerts and elements of an earlier run
  // could mix with the new ones.
  Configuracao();
  clearAlerts();
  document_.clear();
  // The root has no namespace of its own. Only its content is used in the batch, whose root
  // declares the namespace.
  XmlElement raiz = document_.createRoot("nfse", "");
  const TDadosPrestador& p = NFSe.Prestador;
  raiz.append(GerarParte("prestador", p.IdentificacaoPrestador.CpfCnpj, p.IdentificacaoPrestador.InscricaoMunicipal,
                         p.RazaoSocial, p.Endereco, p.Contato));
  raiz.append(GerarTomador());
  const TDadosIntermediario& in = NFSe.Intermediario;
  // An intermediary without a document number is left out entirely, unlike the taker, whose group
  // is written in either case.
  if (!in.Identificacao.CpfCnpj.empty())
    raiz.append(GerarParte("intermediador", in.Identificacao.CpfCnpj, in.Identificacao.InscricaoMunicipal,
                           in.RazaoSocial, in.Endereco, in.Contato));
  raiz.append(GerarAtividadeExecutada());
  XmlElement d = CriarElemento("deducoes");
  // Only the kind of deduction goes here; the amounts are in the totals of "detalhamentoNota".
  campo(d, K::tcStr, "#52", "tipo", 1, 1, 1, provider_.TipoDeducaoToStr(NFSe.Servico.Valores.TipoDeducao));
  raiz.append(d);
  raiz.append(GerarDetalhamentoNota());
  return true;
}

}  // namespace orvane::dfe::nfse
