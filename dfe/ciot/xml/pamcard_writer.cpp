#include "dfe/ciot/xml/pamcard_writer.h"

#include <string>

namespace orvane::dfe::ciot {

using K = TZAZiTipoCampo;
using Tp = TCIOTW_Pamcard::Tipo;

namespace {

}  // namespace

// A text of digits as a signed 32-bit integer; 0 when it is not one.
int inteiro32(std::string_view s) {
  if (s.empty() || s.size() > 10) return 0;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v > 2147483647LL ? 0 : static_cast<int>(v);
}

namespace {

std::string_view aparado(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) < 33) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) < 33) s.remove_suffix(1);
  return s;
}

}  // namespace

void TCIOTW_Pamcard::GerarCampo(Tipo tipo, std::string_view chave, int min, int max, bool obrigatorio,
                                const Val& valor) {
  bool ausente = false;
  K kind = K::tcStr;
  std::string flag;
  switch (tipo) {
    case Tipo::T:
      ausente = valor.kind == Val::Str && aparado(valor.s).empty();
      break;
    case Tipo::I:
      kind = K::tcInt;
      ausente = valor.i == 0;
      break;
    case Tipo::D2:
    case Tipo::D3:
      kind = tipo == Tipo::D2 ? K::tcDe2 : K::tcDe3;
      ausente = valor.d == 0;
      break;
    case Tipo::DT:
      kind = K::tcDatVcto;
      ausente = valor.t.dayNumber() == 0;
      break;
    case Tipo::F:
      break;
  }
  if (ausente && !obrigatorio) return;
  auto& g = Gerador;
  auto f = arg0_.addChild("fields");
  f.addChild("key", aparado(chave));
  if (tipo == Tipo::F) {
    flag = valor.i != 0 ? "S" : "N";
    g.campo(f, K::tcStr, chave, "value", min, max, 1, Val(flag), chave);
  } else {
    g.campo(f, kind, chave, "value", min, max, 1, valor, chave);
  }
}

// The freight contract after its header (pamcard_contract.cpp).
void escreverContratoPamcard(TCIOTW_Pamcard& w, const TAdicionarOperacao& a);

class PamcardEscritor {
 public:
  explicit PamcardEscritor(TCIOTW_Pamcard& w) : w_(w), c_(*w.CIOT) {}

  void gerar();

 private:
  void t(std::string_view k, std::string_view v, int max, bool obr) { w_.GerarCampo(Tp::T, k, 1, max, obr, Val(v)); }
  void i(std::string_view k, long long v, int max, bool obr, int largura = 0) {
    w_.GerarCampo(Tp::I, k, largura ? largura : 1, max, obr, Val(static_cast<std::int64_t>(v)));
  }
  void d2(std::string_view k, double v, int max, bool obr) { w_.GerarCampo(Tp::D2, k, 1, max, obr, Val(v)); }
  void f(std::string_view k, bool v, bool obr) { w_.GerarCampo(Tp::F, k, 1, 1, obr, Val(v ? 1 : 0)); }
  void dt(std::string_view k, DateTime v, int max, bool obr) { w_.GerarCampo(Tp::DT, k, 1, max, obr, Val(v)); }
  static std::string n(std::string_view modelo, std::size_t pos) {
    std::string s(modelo);
    auto at = s.find("%d");
    if (at != std::string::npos) s.replace(at, 2, std::to_string(pos));
    return s;
  }

  void contexto(const char* nome) {
    auto e = w_.Gerador.campo(w_.arg0_, K::tcStr, "context", "context", 1, 99, 1, Val(nome), "context");
    (void)e;
  }
  void cabecalho(const TObjectBase& b) {
    t("viagem.contratante.documento.numero", digitsOf(b.MatrizCNPJ), 20, true);
    std::string filial = digitsOf(b.FilialCNPJ);
    if (!filial.empty()) {
      i("viagem.unidade.documento.tipo", 1, 1, true);
      t("viagem.unidade.documento.numero", filial, 20, true);
    }
  }
  void identificacao(std::string_view id, std::string_view cliente, std::string_view ciot) {
    t("viagem.id", id, 10, false);
    t("viagem.id.cliente", cliente, 18, false);
    t("viagem.antt.ciot.numero", ciot, 12, false);
  }
  void blocoRota(const TRota& r);
  void portador(const TPessoa& p);

  TCIOTW_Pamcard& w_;
  TCIOT& c_;
};

void PamcardEscritor::gerar() {
  switch (c_.Integradora.Operacao) {
    case TpOperacao::opAdicionar:
      contexto("InsertFreightContract");
      cabecalho(c_.AdicionarOperacao);
      escreverContratoPamcard(w_, c_.AdicionarOperacao);
      break;
    case TpOperacao::opAdicionarPagamento: {
      const auto& o = c_.AdicionarPagamento;
      contexto("PayParcel");
      cabecalho(o);
      identificacao(o.IdOperacaoIntegradora, o.IdOperacaoCliente, o.CodigoIdentificacaoOperacao);
      i("viagem.parcela.qtde", static_cast<long long>(o.Pagamentos.Count()), 10, false);
      std::size_t k = 0;
      for (const auto& p : o.Pagamentos) {
        ++k;
        t(n("viagem.parcela%d.numero", k), p.IdIntegradora, 2, false);
        t(n("viagem.parcela%d.numero.cliente", k), p.IdPagamentoCliente, 18, false);
      }
      break;
    }
    case TpOperacao::opObterCodigoIOT: {
      const auto& o = c_.ObterCodigoOperacaoTransporte;
      contexto("FindFreightContract");
      cabecalho(o);
      identificacao(o.IdOperacaoIntegradora, o.IdOperacaoCliente, o.CodigoIdentificacaoOperacao);
      f("viagem.pedagio.obter.praca", o.PedagioObterPraca, true);
      f("viagem.pedagio.obter.rota", o.PedagioObterRota, true);
      f("viagem.obter.favorecido", o.ObterFavorecido, true);
      f("viagem.obter.documento", o.ObterDocumento, true);
      f("viagem.obter.valores", o.ObterValores, true);
      f("viagem.obter.veiculo", o.ObterVeiculo, true);
      f("viagem.obter.quitacao", o.ObterQuitacao, true);
      f("viagem.obter.uf", o.ObterUf, true);
      f("viagem.obter.postos", o.ObterPostos, true);
      break;
    }
    case TpOperacao::opCancelar: {
      const auto& o = c_.CancelarOperacao;
      contexto("CancelTrip");
      cabecalho(o);
      identificacao(o.IdOperacaoIntegradora, o.IdOperacaoCliente, o.CodigoIdentificacaoOperacao);
      t("viagem.antt.cancelamento.motivo", o.Motivo, 500, true);
      break;
    }
    case TpOperacao::opEncerrar: {
      const auto& o = c_.EncerrarOperacao;
      contexto("CloseFreightContract");
      cabecalho(o);
      t("viagem.id.cliente", o.IdOperacaoCliente, 18, false);
      t("viagem.id", o.IdOperacaoIntegradora, 10, false);
      t("viagem.antt.ciot.numero", o.CodigoIdentificacaoOperacao, 12, false);
      d2("viagem.frete.valor.bruto", o.Frete.ValorBruto, 11, true);
      i("viagem.frete.item.qtde", static_cast<long long>(o.Frete.Itens.Count()), 2, true);
      std::size_t k = 0;
      for (const auto& it : o.Frete.Itens) {
        ++k;
        i(n("viagem.frete.item%d.tipo", k), it.Tipo, 3, true);
        d2(n("viagem.frete.item%d.valor", k), it.Valor, 17, true);
      }
      d2("viagem.carga.peso", o.PesoCarga, 5, true);
      break;
    }
    case TpOperacao::opIncluirRota: {
      const auto& o = c_.IncluirRota;
      contexto("InsertRoute");
      cabecalho(o);
      i("viagem.rota.id.cliente", o.Rota.IdCliente, 10, false);
      t("viagem.rota.nome", o.Rota.Nome, 50, false);
      blocoRota(o.Rota);
      f("viagem.rota.idavolta", o.Pedagio.IdaVolta, false);
      i("viagem.pedagio.caminho", o.Pedagio.Caminho, 1, true);
      break;
    }
    case TpOperacao::opRoteirizar: {
      const auto& o = c_.Roterizar;
      contexto("Router");
      cabecalho(o);
      t("viagem.veiculo.categoria", o.VeiculoCategoria, 3, false);
      t("viagem.veiculo.categoria.eixo.suspenso", o.VeiculoCategoriaEixoSuspenso, 3, true);
      i("viagem.rota.id", o.Rota.Id, 10, false);
      t("viagem.rota.nome", o.Rota.Nome, 50, false);
      blocoRota(o.Rota);
      f("viagem.pedagio.obter.praca", o.Pedagio.ObterPraca, false);
      f("viagem.pedagio.obter.rota", o.Pedagio.ObterRota, false);
      f("viagem.pedagio.idavolta", o.Pedagio.IdaVolta, false);
      i("viagem.pedagio.roteirizar.tipo", 1, 1, false);
      i("viagem.pedagio.solucao.id", o.Pedagio.SolucaoId, 1, false);
      i("viagem.pedagio.caminho", o.Pedagio.Caminho, 1, true);
      f("viagem.obter.uf", o.Rota.ObterUf, true);
      f("viagem.obter.posto", o.Rota.ObterPostos, true);
      break;
    }
    case TpOperacao::opIncluirCartaoPortador: {
      const auto& o = c_.IncluirCartaoPortador;
      contexto("InsertCardFreight");
      cabecalho(o);
      portador(o.Portador);
      break;
    }
    case TpOperacao::opPagamentoPedagio: {
      const auto& o = c_.PagamentoPedagio;
      contexto("PayToll");
      cabecalho(o);
      identificacao(o.IdOperacaoIntegradora, o.IdOperacaoCliente, o.CodigoIdentificacaoOperacao);
      break;
    }
    default:
      break;
  }
}

void PamcardEscritor::blocoRota(const TRota& r) {
  t("viagem.origem.pais.nome", r.OrigemPaisNome, 50, false);
  t("viagem.origem.estado.nome", r.OrigemEstadoNome, 50, false);
  i("viagem.origem.cidade.ibge", r.OrigemCidadeIbge, 7, false);
  t("viagem.origem.cidade.nome", r.OrigemCidadeNome, 50, false);
  t("viagem.origem.cidade.latitude", r.OrigemCidadeLatitude, 10, false);
  t("viagem.origem.cidade.longitude", r.OrigemCidadeLongitude, 10, false);
  t("viagem.origem.cidade.cep", digitsOf(r.OrigemCidadeCep), 8, false);
  f("viagem.origem.eixo.indicador", r.OrigemEixoSuspenso, true);
  t("viagem.destino.pais.nome", r.DestinoPaisNome, 50, false);
  t("viagem.destino.estado.nome", r.DestinoEstadoNome, 50, false);
  i("viagem.destino.cidade.ibge", r.DestinoCidadeIbge, 7, false);
  t("viagem.destino.cidade.nome", r.DestinoCidadeNome, 50, false);
  t("viagem.destino.cidade.latitude", r.DestinoCidadeLatitude, 10, false);
  t("viagem.destino.cidade.longitude", r.DestinoCidadeLongitude, 10, false);
  t("viagem.destino.cidade.cep", digitsOf(r.DestinoCidadeCep), 8, false);
  f("viagem.destino.eixo.indicador", r.DestinoEixoSuspenso, true);
  i("viagem.ponto.qtde", static_cast<long long>(r.Pontos.Count()), 10, false);
  std::size_t k = 0;
  for (const auto& p : r.Pontos) {
    ++k;
    t(n("viagem.ponto%d.pais.nome", k), p.PaisNome, 50, false);
    t(n("viagem.ponto%d.estado.nome", k), p.EstadoNome, 50, false);
    t(n("viagem.ponto%d.cidade.nome", k), p.CidadeNome, 50, false);
    i(n("viagem.ponto%d.cidade.ibge", k), p.CidadeIbge, 50, false);
    t(n("viagem.ponto%d.cidade.cep", k), digitsOf(p.CidadeCep), 8, false);
    t(n("viagem.ponto%d.cidade.latitude", k), p.CidadeLatitude, 10, false);
    t(n("viagem.ponto%d.cidade.longitude", k), p.CidadeLongitude, 10, false);
    f(n("viagem.ponto%d.eixo.indicador", k), p.EixoSuspenso, true);
  }
}

void PamcardEscritor::portador(const TPessoa& p) {
  const auto& cartao = p.InformacoesBancarias.Cartao;
  const std::string doc = digitsOf(p.CpfOuCnpj);
  t("viagem.cartao.numero", cartao.Numero, 16, true);
  t("viagem.cartao.numero.controle", cartao.NumeroControle, 10, false);
  i("viagem.cartao.portador.documento.tipo", doc.size() == 11 ? 2 : 1, 2, true);
  t("viagem.cartao.portador.documento.numero", doc, 20, true);
  t("viagem.cartao.portador.rg", digitsOf(p.Rg), 17, true);
  t("viagem.cartao.portador.uf.rg", p.RgUf, 2, true);
  i("viagem.cartao.portador.rg.emissor.id", p.RgEmissorId, 2, false);
  dt("viagem.cartao.portador.rg.emissao.data", p.RgDataEmissao, 10, false);
  t("viagem.cartao.portador.rntrc", digitsOf(p.RNTRC), 14, false);
  t("viagem.cartao.portador.nome", p.NomeOuRazaoSocial, 40, true);
  dt("viagem.cartao.portador.data.nascimento", p.DataNascimento, 10, false);
  i("viagem.cartao.portador.nacionalidade.id", p.NacionalidadeId, 1, false);
  i("viagem.cartao.portador.naturalidade.ibge", p.NaturalidadeIbge, 9, false);
  t("viagem.cartao.portador.sexo", p.Sexo, 1, false);
  const auto& e = p.Endereco;
  t("viagem.cartao.portador.endereco.logradouro", e.Rua, 40, true);
  t("viagem.cartao.portador.endereco.numero", e.Numero, 5, true);
  t("viagem.cartao.portador.endereco.complemento", e.Complemento, 15, false);
  t("viagem.cartao.portador.endereco.bairro", e.Bairro, 30, true);
  t("viagem.cartao.portador.endereco.cidade", e.xMunicipio, 30, true);
  t("viagem.cartao.portador.endereco.uf", e.Uf, 2, true);
  t("viagem.cartao.portador.endereco.pais", e.xPais, 30, true);
  t("viagem.cartao.portador.endereco.cep", digitsOf(e.CEP), 8, true);
  i("viagem.cartao.portador.endereco.propriedade.tipo.id", e.PropriedadeTipoId, 2, false);
  t("viagem.cartao.portador.endereco.reside.desde", e.ResideDesde, 7, false);
  i("viagem.cartao.portador.telefone.ddd", p.Telefones.Fixo.DDD, 3, true, 3);
  i("viagem.cartao.portador.telefone.numero", p.Telefones.Fixo.Numero, 8, true, 8);
  i("viagem.cartao.portador.celular.operadora.id", p.Telefones.Celular.OperadoraId, 2, false);
  i("viagem.cartao.portador.celular.ddd", p.Telefones.Celular.DDD, 3, false, 3);
  i("viagem.cartao.portador.celular.numero", p.Telefones.Celular.Numero, 9, false, 9);
  t("viagem.cartao.portador.email", p.EMail, 40, false);
  t("viagem.cartao.empresa.nome", cartao.EmpresaNome, 50, false);
  t("viagem.cartao.empresa.cnpj", digitsOf(cartao.EmpresaCNPJ), 14, false);
  i("viagem.cartao.empresa.rntrc", inteiro32(digitsOf(cartao.EmpresaRNTRC)), 8, false);
}

bool TCIOTW_Pamcard::GerarXml() {
  Gerador.Limpar();
  Gerador.Prefixo.clear();
  arg0_ = Gerador.wGrupo({}, "arg0");
  if (CIOT) PamcardEscritor(*this).gerar();
  return Gerador.ListaDeAlertas().empty();
}

}  // namespace orvane::dfe::ciot
