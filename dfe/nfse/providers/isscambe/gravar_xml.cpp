#include "dfe/nfse/providers/isscambe/gravar_xml.h"

#include "core/text.h"
#include "dfe/nfse/provider/provider.h"

namespace orvane::dfe::nfse {

namespace {
using K = TZAZiTipoCampo;
}  // namespace

void TNFSeW_ISSCambe::Configuracao() {
  TNFSeWClass::Configuracao();
  Opcoes.QuebraLinha = "\r\n";
  Opcoes.RetirarEspacos = false;
}

bool TNFSeW_ISSCambe::GerarXml() {
  Configuracao();
  Opcoes.DecimalChar = '.';
  Opcoes.SuprimirDecimais = false;
  clearAlerts();
  document_.clear();
  XmlElement raiz = document_.createRoot("declaracaoPrestacaoServico", "");
  const TNFSe& n = NFSe;
  if (!n.IdentificacaoRps.Numero.empty()) {
    XmlElement rps = raiz.addChild("RPS");
    campo(rps, K::tcStr, "#1", "RPSNumero", 1, 10, 1, n.IdentificacaoRps.Numero);
    campo(rps, K::tcDat, "#2", "RPSDataEmissao", 1, 10, 1, n.DataEmissao);
  }
  XmlElement pre = raiz.addChild("dadosPrestador");
  campo(pre, K::tcStr, "#3", "prestadorCMC", 1, 9, 1, n.Prestador.IdentificacaoPrestador.InscricaoMunicipal);

  const TDadosTomador& t = n.Tomador;
  XmlElement tom = raiz.addChild("dadosTomador");
  campo(tom, K::tcStr, "#4", "tipoTomador", 1, 1, 1, provider_.TipoPessoaToStr(t.IdentificacaoTomador.Tipo));
  campo(tom, K::tcStr, "#5", "tomadorCPFCNPJ", 1, 14, 0, t.IdentificacaoTomador.CpfCnpj);
  campo(tom, K::tcStr, "#6", "tomadorInscricaoEstadual", 1, 15, 0, t.IdentificacaoTomador.InscricaoEstadual);
  campo(tom, K::tcStr, "#7", "tomadorCMC", 1, 9, 0, t.IdentificacaoTomador.InscricaoMunicipal);
  campo(tom, K::tcStr, "#8", "tomadorRazaoSocial", 1, 60, 0, t.RazaoSocial);
  campo(tom, K::tcStr, "#9", "tomadorLogradouro", 1, 40, 0, t.Endereco.Endereco);
  campo(tom, K::tcStr, "#10", "tomadorNumero", 1, 6, 0, t.Endereco.Numero);
  campo(tom, K::tcStr, "#11", "tomadorComplemento", 1, 30, 0, t.Endereco.Complemento);
  campo(tom, K::tcStr, "#12", "tomadorBairro", 1, 40, 0, t.Endereco.Bairro);
  campo(tom, K::tcStr, "#13", "tomadorCEP", 1, 8, 0, digitsOf(t.Endereco.CEP));
  campo(tom, K::tcStr, "#14", "tomadorMunicipio", 1, 9, 0, digitsOf(t.Endereco.CodigoMunicipio));
  campo(tom, K::tcStr, "#15", "tomadorUF", 1, 2, 0, t.Endereco.UF);
  campo(tom, K::tcStr, "#16", "tomadorEmail", 1, 50, 0, t.Contato.Email);
  campo(tom, K::tcInt, "#17", "tomadorPais", 1, 5, 0, static_cast<std::int64_t>(t.Endereco.CodigoPais));

  const TDadosServico& s = n.Servico;
  const TValores& v = s.Valores;
  XmlElement dem = raiz.addChild("demaisDados");
  campo(dem, K::tcStr, "#18", "servicoISS", 1, 9, 1, digitsOf(s.ItemListaServico));
  campo(dem, K::tcStr, "#19", "codigoObra", 1, 15, 0, n.ConstrucaoCivil.CodigoObra);
  campo(dem, K::tcStr, "#20", "ART", 1, 20, 0, n.ConstrucaoCivil.Art);
  campo(dem, K::tcStr, "#21", "incentivoFiscal", 1, 5, 1, "false");
  campo(dem, K::tcStr, "#22", "optanteSimplesNacional", 1, 5, 1,
        n.OptanteSimplesNacional == TnfseSimNao::snSim ? "true" : "false");
  campo(dem, FormatoAliq, "#23", "aliquota", 1, 6, 1, NormatizarAliquota(v.Aliquota, DivAliq100));
  campo(dem, K::tcStr, "#24", "ISSDevido", 1, 1, 1, provider_.SituacaoTribToStr(n.SituacaoTrib));
  campo(dem, K::tcInt, "#25", "paisPrestacao", 1, 5, 0, static_cast<std::int64_t>(s.CodigoPais));
  campo(dem, K::tcStr, "#26", "municipioPrestacao", 1, 9, 0, s.CodigoMunicipio);
  campo(dem, K::tcDe2, "#27", "servicoValor", 1, 15, 1, v.ValorServicos);
  campo(dem, K::tcDe2, "#28", "valorBaseCalculo", 1, 15, 1, v.BaseCalculo);
  campo(dem, K::tcStr, "#29", "tipoDeducao", 1, 1, 1, "1");
  campo(dem, K::tcDe2, "#30", "valorDeducao", 1, 15, 1, v.ValorDeducoes);
  campo(dem, K::tcDe2, "#31", "valorIR", 1, 15, 1, v.ValorIr);
  campo(dem, K::tcDe2, "#32", "valorPIS", 1, 15, 1, v.ValorPis);
  campo(dem, K::tcDe2, "#33", "valorCOFINS", 1, 15, 1, v.ValorCofins);
  campo(dem, K::tcDe2, "#34", "valorCSLL", 1, 15, 1, v.ValorCsll);
  campo(dem, K::tcDe2, "#35", "valorINSS", 1, 15, 1, v.ValorInss);
  campo(dem, K::tcStr, "#36", "servicoDiscriminacao", 1, 1400, 0, TrocarQuebraLinha(s.Discriminacao));
  return true;
}

}  // namespace orvane::dfe::nfse
