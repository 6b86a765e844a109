/*
 * Writes the two RPS documents from the same note model. The ISSMap writer lists its elements in a
 * table and passes them through one loop that enciphers each value not marked as plain. The Smart4
 * writer adds its fields one by one, in plain text, with groups for the taker, the taxes and the
 * services. Both call Configuracao first and clear the alerts and the document before creating the
 * root, so an object can be used again without keeping the previous result.
 */
#include "dfe/nfse/providers/issmap/gravar_xml.h"

#include <cmath>
#include <cstdio>

#include "core/text.h"
#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/provider/provider.h"
#include "dfe/nfse/providers/issmap/cifra.h"

namespace orvane::dfe::nfse {

namespace {

using K = TZAZiTipoCampo;

// Day number zero stands for a date not filled in and gives an empty string, which
// CifrarCampoISSMap then leaves empty.
std::string imDataHora(core::DateTime d) {
  if (d.dayNumber() == 0) return {};
  const core::CivilDateTime c = d.civil();
  char b[32];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return b;
}

// One row of the ISSMap table: the element, its maximum, its occurrence and the plain value.
struct ImLinha {
  const char* tag;
  int max;
  int occ;
  std::string valor;
  // When set, the value skips the cipher; the row of the access key is the one that uses it.
  bool plano = false;
};

}  // namespace

std::string TNFSeW_ISSMap::ValorISSMap(double v, bool vazioSeNaoPositivo) {
  if (vazioSeNaoPositivo && v <= 0) return {};
  // Works in whole cents, rounded without the sign, so the integer and decimal parts cannot
  // disagree. For -3.07 there are 307 cents: 3 and 07, written "-3,07". Zero has no integer digits
  // and gives ",00", unless the flag has already made it empty.
  const long long centavos = std::llround(std::fabs(v) * 100);
  std::string inteiro = centavos / 100 ? std::to_string(centavos / 100) : std::string();
  char f[8];
  std::snprintf(f, sizeof f, "%02lld", centavos % 100);
  return (v < 0 ? "-" : "") + inteiro + "," + f;
}

bool TNFSeW_ISSMap::GerarXml() {
  Configuracao();
  clearAlerts();
  document_.clear();
  XmlElement raiz = document_.createRoot("rps", "");
  const TNFSe& d = NFSe;
  const TDadosServico& s = d.Servico;
  const TValores& v = s.Valores;
  const TDadosPrestador& p = d.Prestador;
  const TDadosTomador& t = d.Tomador;
  const std::string data = imDataHora(d.DataEmissaoRps);
  // The rows are written from top to bottom, so their order here is the order of the elements in
  // the document. The true or false given to ValorISSMap decides whether a zero amount is left
  // empty or written as ",00": deductions and credit keep the zero, while the rate, base, tax and
  // note value do not.
  const ImLinha linhas[] = {
      {"aliquota", 5, 1, ValorISSMap(v.Aliquota, true)},
      {"status", 10, 1, "normal"},
      {"cepPrestador", 8, 1, p.Endereco.CEP},
      {"cepTomador", 8, 1, t.Endereco.CEP},
      {"cidadePrestador", 100, 1, p.Endereco.xMunicipio},
      {"cidadeTomador", 100, 1, t.Endereco.xMunicipio},
      {"codigoServicoPrestado", 5, 1, s.ItemListaServico},
      {"cpfCnpjPrestador", 14, 1, p.IdentificacaoPrestador.CpfCnpj},
      {"cpfCnpjTomador", 14, 1, t.IdentificacaoTomador.CpfCnpj},
      {"numeroNfse", 15, 1, d.Numero},
      {"dataHoraEmissao", 19, 1, data},
      {"descServico", 4000, 1, TrocarQuebraLinha(s.Discriminacao)},
      {"emailPrestador", 60, 0, p.Contato.Email},
      {"emailTomador", 60, 0, t.Contato.Email},
      {"enderecoPrestador", 120, 1, p.Endereco.Endereco},
      {"enderecoTomador", 120, 1, t.Endereco.Endereco},
      {"estadoPrestador", 2, 1, p.Endereco.UF},
      {"estadoTomador", 2, 1, t.Endereco.UF},
      {"ieRgPrestador", 30, 0, p.IdentificacaoPrestador.InscricaoEstadual},
      {"ieRgTomador", 30, 0, t.IdentificacaoTomador.InscricaoEstadual},
      {"imPrestador", 30, 0, p.IdentificacaoPrestador.InscricaoMunicipal},
      {"imTomador", 30, 0, t.IdentificacaoTomador.InscricaoMunicipal},
      {"Key", 19, 1, ChaveAcesso, true},
      {"localExecucao", 32, 1, s.MunicipioPrestacaoServico},
      {"motivoCancelamento", 500, 0, d.MotivoCancelamento},
      {"nomeRazaoPrestador", 120, 1, p.RazaoSocial},
      {"nomeRazaoTomador", 120, 1, t.RazaoSocial},
      {"numeroRPS", 19, 1, d.IdentificacaoRps.Numero},
      {"retidoNaFonte", 1, 1, v.IssRetido == TnfseSituacaoTributaria::stRetencao ? "S" : "N"},
      {"servicoPrestado", 1000, 0, s.xItemListaServico},
      {"valorBaseCalculo", 15, 1, ValorISSMap(v.BaseCalculo, true)},
      {"valorDeducoes", 15, 1, ValorISSMap(v.ValorDeducoes, false)},
      {"valorIss", 15, 1, ValorISSMap(v.ValorIss, true)},
      {"valorNota", 15, 1, ValorISSMap(v.ValorLiquidoNfse, true)},
      {"naturezaOperacao", 100, 1, NaturezaOperacaoToStr(d.NaturezaOperacao)},
      {"valorCredito", 15, 1, ValorISSMap(d.ValorCredito, false)},
      {"numeroNFSE", 19, 1, d.Numero},
      {"dataHoraEmissaoRPS", 19, 1, data},
      {"resposta", 3, 1, d.NumeroLote},
  };
  for (const ImLinha& l : linhas) {
    // Base64 text is longer than what it stands for: a 14-digit CNPJ is completed to 16 bytes and
    // becomes 24 characters. The row's maximum describes the plain value.
    const std::string texto = l.plano ? l.valor : CifrarCampoISSMap(ChaveAutoriz, l.valor);
    campo(raiz, K::tcStr, "", l.tag, 1, l.max, l.occ, texto, {}, l.plano);
  }
  return true;
}

bool TNFSeW_Smart4::GerarXml() {
  Configuracao();
  // Set after Configuracao so that these choices prevail over whatever it put there.
  Opcoes.DecimalChar = '.';
  Opcoes.SuprimirDecimais = false;
  clearAlerts();
  document_.clear();
  XmlElement r = document_.createRoot("NOTA", "");
  const TNFSe& d = NFSe;
  const TDadosServico& s = d.Servico;
  const TValores& v = s.Valores;
  const TDadosTomador& t = d.Tomador;
  campo(r, K::tcStr, "#1", "RPS", 1, 15, 1, d.IdentificacaoRps.Numero);
  campo(r, K::tcStr, "#2", "LOTE", 1, 15, 1, d.NumeroLote);
  // Date and time come from the same DataEmissao; the field type picks the part that each element
  // shows.
  campo(r, K::tcDatVcto, "#3", "DATAEMISSAO", 1, 10, 1, d.DataEmissao);
  campo(r, K::tcHor, "#4", "HORAEMISSAO", 1, 10, 1, d.DataEmissao);
  // The service's municipality is text and the one of incidence is a number, so the number is
  // turned into text to compare them. "3550308" against 3550308 gives "D"; a different code gives
  // "F" and adds the two elements below, which are absent otherwise.
  const bool fora = s.CodigoMunicipio != std::to_string(s.MunicipioIncidencia);
  campo(r, K::tcStr, "#5", "LOCAL", 1, 1, 1, fora ? "F" : "D");
  if (fora) {
    campo(r, K::tcStr, "#6", "UFFORA", 1, 1, 1, s.UFPrestacao);
    campo(r, K::tcStr, "#7", "MUNICIPIOFORA", 1, 1, 1, std::to_string(s.MunicipioIncidencia));
  }
  // Writes the numeric value of the enumerator, so reordering or renumbering that enumeration
  // would change the document.
  campo(r, K::tcInt, "#8", "SITUACAO", 1, 4, 1, static_cast<std::int64_t>(d.Situacao));
  campo(r, K::tcStr, "#9", "RETIDO", 1, 1, 1, v.IssRetido == TnfseSituacaoTributaria::stRetencao ? "S" : "N");
  campo(r, K::tcStr, "#10", "ATIVIDADE", 1, 10, 1, s.CodigoCnae);
  campo(r, K::tcDe2, "#11", "ALIQUOTAAPLICADA", 1, 5, 1, v.Aliquota);
  campo(r, K::tcDe2, "#12", "DEDUCAO", 1, 15, 1, v.ValorDeducoes);
  campo(r, K::tcDe2, "#13", "IMPOSTO", 1, 15, 1, v.valorOutrasRetencoes);
  campo(r, K::tcDe2, "#14", "RETENCAO", 1, 15, 1, v.ValorIssRetido);
  campo(r, K::tcStr, "#15", "OBSERVACAO", 1, 1000, 0, TrocarQuebraLinha(s.Discriminacao));
  campo(r, K::tcStr, "#16", "DEDMATERIAIS", 1, 1, 1, "S");
  XmlElement tom = r.addChild("TOMADOR");
  // The length alone chooses NATUREZA: 11 characters give "F", and any other length, an empty
  // document included, gives "J". The choice therefore relies on a CPF stored as bare digits,
  // since punctuation would lengthen it.
  const std::string doc = core::trimControl(t.IdentificacaoTomador.CpfCnpj);
  campo(tom, K::tcStr, "#17", "NATUREZA", 1, 1, 1, doc.size() == 11 ? "F" : "J");
  // The document goes as stored; only the choice of NATUREZA ignores surrounding blanks.
  campo(tom, K::tcStrOrig, "#18", "CPFCNPJ", 1, 14, 1, t.IdentificacaoTomador.CpfCnpj, {}, false);
  campo(tom, K::tcStr, "#19", "NOMERAZAO", 1, 60, 1, t.RazaoSocial);
  campo(tom, K::tcStr, "#20", "NOMEFANTASIA", 1, 60, 0, t.NomeFantasia);
  campo(tom, K::tcStr, "#21", "MUNICIPIO", 1, 7, 1, t.Endereco.CodigoMunicipio);
  campo(tom, K::tcStr, "#22", "BAIRRO", 1, 60, 1, t.Endereco.Bairro);
  campo(tom, K::tcStr, "#23", "CEP", 1, 10, 1, t.Endereco.CEP);
  campo(tom, K::tcStr, "#24", "PREFIXO", 1, 10, 1, t.Endereco.TipoLogradouro);
  campo(tom, K::tcStr, "#25", "LOGRADOURO", 1, 60, 1, t.Endereco.Endereco);
  campo(tom, K::tcStr, "#26", "COMPLEMENTO", 1, 60, 1, t.Endereco.Complemento);
  campo(tom, K::tcStr, "#27", "NUMERO", 1, 10, 1, t.Endereco.Numero);
  campo(tom, K::tcStr, "#28", "DENTROPAIS", 1, 1, 1, "S");
  XmlElement imp = r.addChild("IMPOSTOS");
  campo(imp, K::tcStr, "#29", "RESPONSAVELIMPOSTO", 1, 1, 1, "P");
  campo(imp, K::tcDe2, "#30", "PIS", 1, 15, 1, v.ValorPis);
  campo(imp, K::tcDe2, "#31", "COFINS", 1, 15, 1, v.ValorCofins);
  campo(imp, K::tcDe2, "#32", "INSS", 1, 15, 1, v.ValorInss);
  campo(imp, K::tcDe2, "#33", "IR", 1, 15, 1, v.ValorIr);
  campo(imp, K::tcDe2, "#34", "CSLL", 1, 15, 1, v.ValorCsll);
  campo(imp, K::tcDe2, "#35", "OUTRASRETENCOES", 1, 15, 1, v.valorOutrasRetencoes);
  XmlElement servicos = r.addChild("SERVICOS");
  const std::size_t n = s.ItemServico.Count();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& it = s.ItemServico[i];
    XmlElement e = servicos.addChild("SERVICO");
    campo(e, K::tcStr, "#55", "SERVDESCRICAO", 1, 60, 1, it.Descricao);
    campo(e, K::tcDe2, "#56", "SERVVALORUNIT", 1, 15, 1, it.ValorUnitario);
    campo(e, K::tcDe2, "#57", "SERVQUANTIDADE", 1, 10, 1, it.Quantidade);
  }
  // Items beyond the tenth are still written, not cut: with 11 items the document has 11 SERVICO
  // elements and one alert. The alert does not change the return value, so a caller has to look at
  // the alerts to learn of it.
  if (n > 10) alerta("#54", "SERVICO", "", "Número de ocorrências maior que o máximo permitido - Máximo 10");
  return true;
}

}  // namespace orvane::dfe::nfse
