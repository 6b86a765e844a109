// The Pamcard answer reader: the key/value pairs of the answer's return element read
// into TRetEnvio for the operation that was sent.
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "core/text.h"
#include "dfe/ciot/xml/reader.h"
#include "dfe/common/leitura.h"
#include "platform/dfe/xml.h"

namespace orvane::dfe::ciot {

namespace pd = platform::dfe;
pd::XmlDocument lerCorpo(const std::string& corpo);

namespace {

struct ErroPamcard : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The pairs of the answer, looked up without regard to letter case. An empty value
// keeps its own key. A key given twice with two values is remembered: the answer then
// says two things and is not read.
class Pares {
 public:
  void add(const std::string& chave, std::string valor) {
    ++total_;
    const auto [it, novo] = mapa_.emplace(core::lowerAscii(chave), valor);
    if (!novo && core::trimBlanks(it->second) != core::trimBlanks(valor) && repetida_.empty()) repetida_ = chave;
  }
  std::size_t total() const { return total_; }
  const std::string& repetida() const { return repetida_; }

  std::string t(std::string_view k) const {
    auto it = mapa_.find(core::lowerAscii(k));
    return it == mapa_.end() ? std::string() : core::trimBlanks(it->second);
  }
  // A whole number of digits only; absent or empty is 0. A sign, a separator or a
  // letter stops the reading: a number is never made of the digits a text holds.
  int i(std::string_view k) const {
    std::string s = t(k);
    long long v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') throw ErroPamcard(std::string(k) + ": número inválido [" + s + "]");
      v = v * 10 + (c - '0');
      if (v > 2147483647LL) throw ErroPamcard(std::string(k) + ": número fora do intervalo [" + s + "]");
    }
    return static_cast<int>(v);
  }
  // "." or "," before the decimals, only the last separator counting (1.234,56 is
  // 1234.56); absent or empty is 0, a text that is no number stops the reading.
  double d(std::string_view k) const {
    std::string s = t(k);
    if (s.empty()) return 0;
    return numero(k, s);
  }
  // A number that must be there: an empty or non-numeric text stops the reading.
  double n(std::string_view k) const {
    std::string s = t(k);
    if (s.empty()) throw ErroPamcard(std::string(k) + ": número inválido []");
    return numero(k, s);
  }
  // "dd/mm/yyyy"; absent or empty is no date, any other text stops the reading.
  DateTime dt(std::string_view k) const {
    std::string s = t(k);
    if (s.empty()) return {};
    core::Date d;
    if (s.size() != 10 || s[2] != '/' || s[5] != '/' || !core::parseDateText(s, d))
      throw ErroPamcard(std::string(k) + ": data inválida [" + s + "]");
    return d.dateTime();
  }
  bool s(std::string_view k) const { return t(k) == "S"; }
  // A count, never above the number of pairs present.
  std::size_t qtde(std::string_view k) const {
    int v = i(k);
    return v <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(v), total_);
  }

 private:
  static double numero(std::string_view k, const std::string& s) {
    try {
      return leitura::Decimal(s, k);
    } catch (const std::exception&) {
      throw ErroPamcard(std::string(k) + ": número inválido [" + s + "]");
    }
  }

  std::unordered_map<std::string, std::string> mapa_;
  std::size_t total_ = 0;
  std::string repetida_;
};

std::string k(std::string_view modelo, std::size_t n) {
  std::string s(modelo);
  auto at = s.find("%d");
  if (at != std::string::npos) s.replace(at, 2, std::to_string(n));
  return s;
}

void postos(const Pares& p, TPostoCollection& lista) {
  for (std::size_t n = 1, q = p.qtde("viagem.posto.qtde"); n <= q; ++n) {
    auto& o = lista.New();
    o.Bandeira = p.t(k("viagem.posto%d.bandeira", n));
    o.DocumentoNumero = p.t(k("viagem.posto%d.documento.numero", n));
    o.NomeFantasia = p.t(k("viagem.posto%d.nomefantasia", n));
    o.Endereco.Bairro = p.t(k("viagem.posto%d.endereco.bairro", n));
    o.Endereco.CEP = p.t(k("viagem.posto%d.endereco.cep", n));
    o.Endereco.xMunicipio = p.t(k("viagem.posto%d.endereco.cidade", n));
    o.Endereco.Complemento = p.t(k("viagem.posto%d.endereco.complemento", n));
    o.Endereco.Rua = p.t(k("viagem.posto%d.endereco.logradouro", n));
    o.Endereco.Numero = p.t(k("viagem.posto%d.endereco.numero", n));
    o.Endereco.xPais = p.t(k("viagem.posto%d.endereco.pais", n));
    o.Endereco.Uf = p.t(k("viagem.posto%d.endereco.uf", n));
  }
}

void ufs(const Pares& p, TUfsCollection& lista) {
  for (std::size_t n = 1, q = p.qtde("viagem.uf.qtde"); n <= q; ++n) lista.New().Sigla = p.t(k("viagem.uf%d.sigla", n));
}

void nomesRota(const Pares& p, TRota& r) {
  r.OrigemCidadeNome = p.t("viagem.origem.cidade.nome");
  r.OrigemEstadoNome = p.t("viagem.origem.estado.nome");
  r.OrigemPaisNome = p.t("viagem.origem.pais.nome");
  r.DestinoCidadeNome = p.t("viagem.destino.cidade.nome");
  r.DestinoEstadoNome = p.t("viagem.destino.estado.nome");
  r.DestinoPaisNome = p.t("viagem.destino.pais.nome");
}

void pracasComNome(const Pares& p, std::string_view chaveQtde, TPedagioPracaCollection& lista) {
  for (std::size_t n = 1, q = p.qtde(chaveQtde); n <= q; ++n) {
    auto& o = lista.New();
    o.Km = p.d(k("viagem.pedagio.praca%d.km", n));
    o.Nome = p.t(k("viagem.pedagio.praca%d.nome", n));
    o.Seq = p.i(k("viagem.pedagio.praca%d.seq", n));
    o.Valor = p.d(k("viagem.pedagio.praca%d.valor", n));
  }
}

void contrato(const Pares& p, TRetEnvio& r) {
  r.Digito = p.t("viagem.digito");
  r.Id = p.t("viagem.id");
  r.CodigoIdentificacaoOperacao = p.t("viagem.antt.ciot.numero");
  r.Protocolo = p.t("viagem.antt.ciot.protocolo");
  r.EstadoCiot = tpEstadoCIOT::ecEmViagem;
  r.Rota.Nome = p.t("viagem.rota.nome");
  r.Rota.DestinoCidadeNome = p.t("viagem.destino.cidade.nome");
  r.Rota.DestinoEstadoNome = p.t("viagem.destino.estado.nome");
  r.Rota.DestinoPaisNome = p.t("viagem.destino.pais.nome");
  r.Rota.OrigemCidadeNome = p.t("viagem.origem.cidade.nome");
  r.Rota.OrigemEstadoNome = p.t("viagem.origem.estado.nome");
  r.Rota.OrigemPaisNome = p.t("viagem.origem.pais.nome");
  r.Pedagio.Km = p.d("viagem.pedagio.km");
  r.Pedagio.Qtde = p.i("viagem.pedagio.qtde");
  r.Pedagio.TempoPercurso = p.t("viagem.pedagio.tempo.percurso");
  r.Pedagio.Valor = p.d("viagem.pedagio.valor");
  pracasComNome(p, "viagem.pedagio.praca.qtde", r.Pedagio.Pracas);
  for (std::size_t n = 1, q = p.qtde("viagem.ponto.qtde"); n <= q; ++n) {
    auto& o = r.Rota.Pontos.New();
    o.CidadeNome = p.t(k("viagem.ponto%d.cidade.nome", n));
    o.EstadoNome = p.t(k("viagem.ponto%d.estado.nome", n));
    o.PaisNome = p.t(k("viagem.ponto%d.pais.nome", n));
    o.Km = p.n(k("viagem.ponto%d.km", n));
  }
  ufs(p, r.Ufs);
  postos(p, r.Postos);
}

void consulta(const Pares& p, TRetEnvio& r) {
  r.Digito = p.t("viagem.digito");
  r.Id = p.t("viagem.id");
  r.CodigoIdentificacaoOperacao = p.t("viagem.antt.ciot.numero");
  r.Protocolo = p.t("viagem.antt.protocolo");
  r.Data = p.dt("viagem.antt.ciot.geracao.data");
  r.DataEncerramento = p.dt("viagem.antt.ciot.encerramento.data");
  r.ProtocoloEncerramento = p.t("viagem.antt.ciot.encerramento.protocolo");
  r.DataCancelamento = p.dt("viagem.antt.ciot.cancelamento.data");
  r.ProtocoloCancelamento = p.t("viagem.antt.ciot.cancelamento.protocolo");
  r.AvisoTransportador = p.t("viagem.antt.ciot.aviso.transportador");
  r.EstadoCiot = tpEstadoCIOT::ecEmViagem;
  if (!r.ProtocoloEncerramento.empty()) r.EstadoCiot = tpEstadoCIOT::ecEncerrado;
  if (!r.ProtocoloCancelamento.empty()) r.EstadoCiot = tpEstadoCIOT::ecCancelado;
  r.CodigoIdentificacaoOperacaoPrincipal = p.t("viagem.contrato.numero");
  r.IdOperacaoCliente = p.t("viagem.id.cliente");
  r.DataInicioViagem = p.dt("viagem.data.partida");
  r.DataFimViagem = p.dt("viagem.data.termino");
  for (std::size_t n = 1, q = p.qtde("viagem.veiculo.qtde"); n <= q; ++n) {
    auto& v = r.Veiculos.New();
    v.setPlaca(p.t(k("viagem.veiculo%d.placa", n)));
    v.RNTRC = p.t(k("viagem.veiculo%d.rntrc", n));
  }
  r.DistanciaPercorrida = p.i("viagem.distancia.km");
  try {
    r.CodigoTipoCarga = StrToTpTipoCarga(std::to_string(p.i("viagem.carga.tipo")));
  } catch (const EZAZiException& e) {
    throw ErroPamcard(e.what());
  }
  r.CodigoNCMNaturezaCarga = p.i("viagem.carga.natureza");
  r.PesoCarga = p.d("viagem.carga.peso");
  r.CargaPerfilId = p.i("viagem.carga.perfil.id");
  r.CargaValorUnitario = p.d("viagem.carga.valorunitario");
  auto& ro = r.Rota;
  ro.Id = p.i("viagem.rota.id");
  ro.Nome = p.t("viagem.rota.nome");
  ro.OrigemCidadeNome = p.t("viagem.origem.cidade.nome");
  ro.OrigemEstadoNome = p.t("viagem.origem.estado.nome");
  ro.OrigemPaisNome = p.t("viagem.origem.pais.nome");
  ro.OrigemCidadeIbge = p.i("viagem.origem.cidade.ibge");
  ro.OrigemCidadeLatitude = p.t("viagem.origem.cidade.latitude");
  ro.OrigemCidadeLongitude = p.t("viagem.origem.cidade.longitude");
  ro.OrigemCidadeCep = p.t("viagem.origem.cidade.cep");
  ro.DestinoCidadeNome = p.t("viagem.destino.cidade.nome");
  ro.DestinoEstadoNome = p.t("viagem.destino.estado.nome");
  ro.DestinoPaisNome = p.t("viagem.destino.pais.nome");
  ro.DestinoCidadeIbge = p.i("viagem.destino.cidade.ibge");
  ro.DestinoCidadeLatitude = p.t("viagem.destino.cidade.latitude");
  ro.DestinoCidadeLongitude = p.t("viagem.destino.cidade.longitude");
  ro.DestinoCidadeCep = p.t("viagem.destino.cidade.cep");
  for (std::size_t n = 1, q = p.qtde("viagem.ponto.qtde"); n <= q; ++n) {
    auto& o = ro.Pontos.New();
    o.CidadeNome = p.t(k("viagem.ponto%d.cidade.nome", n));
    o.EstadoNome = p.t(k("viagem.ponto%d.estado.nome", n));
    o.PaisNome = p.t(k("viagem.ponto%d.pais.nome", n));
    o.CidadeIbge = p.i(k("viagem.ponto%d.cidade.ibge", n));
  }
  ro.ObterPostos = p.s("viagem.obter.postos");
  ro.ObterUf = p.s("viagem.obter.uf");
  r.VeiculoCategoria = p.t("viagem.veiculo.categoria");
  auto& pe = r.Pedagio;
  pe.CartaoNumero = p.t("viagem.pedagio.cartao.numero");
  pe.Tag = p.t("viagem.pedagio.tag");
  pe.IdaVolta = p.s("viagem.pedagio.idavolta");
  pe.ObterPraca = p.s("viagem.pedagio.obter.praca");
  pe.Roteirizar = p.s("viagem.pedagio.roteirizar");
  pe.SolucaoId = p.i("viagem.pedagio.solucao.id");
  pe.StatusId = p.i("viagem.pedagio.status.id");
  pe.Valor = p.d("viagem.pedagio.valor");
  pe.ValorCarregado = p.d("viagem.pedagio.valor.carregado");
  pe.Protocolo = p.t("viagem.pedagio.protocolo");
  for (std::size_t n = 1, q = p.qtde("viagem.pedagio.praca.qtde"); n <= q; ++n) {
    auto& o = pe.Pracas.New();
    o.Id = p.i(k("viagem.pedagio.praca%d.id", n));
    o.Valor = p.d(k("viagem.pedagio.praca%d.valor", n));
  }
  for (std::size_t n = 1, q = p.qtde("viagem.posto.qtde"); n <= q; ++n)
    r.Postos.New().DocumentoNumero = p.t(k("viagem.posto%d.documento.numero", n));
  r.Frete.ValorBruto = p.d("viagem.frete.valor.bruto");
  r.Frete.ValorBaseApuracao = p.d("viagem.frete.valor.base.apuracao");
  for (std::size_t n = 1, q = p.qtde("viagem.frete.item.qtde"); n <= q; ++n) {
    auto& o = r.Frete.Itens.New();
    o.Tipo = p.i(k("viagem.frete.item%d.tipo", n));
    o.Valor = p.d(k("viagem.frete.item%d.valor", n));
    o.TarifaQuantidade = p.i(k("viagem.frete.item%d.tarifa.quantidade", n));
  }
  for (std::size_t n = 1, q = p.qtde("viagem.parcela.qtde"); n <= q; ++n) {
    auto& o = r.Parcelas.New();
    o.Data = p.dt(k("viagem.parcela%d.data", n));
    o.EfetivacaoTipo = p.i(k("viagem.parcela%d.efetivacao.tipo", n));
    o.FavorecidoTipoId = p.i(k("viagem.parcela%d.favorecido.tipo.id", n));
    o.NumeroCliente = p.t(k("viagem.parcela%d.numero.cliente", n));
    o.StatusId = p.i(k("viagem.parcela%d.status.id", n));
    o.Subtipo = p.i(k("viagem.parcela%d.tipo", n));
    o.Valor = p.d(k("viagem.parcela%d.valor", n));
  }
  auto& q = r.Quitacao;
  q.EntregaRessalva = p.s("viagem.quitacao.entrega.ressalva");
  q.Indicador = p.s("viagem.quitacao.indicador");
  q.Prazo = p.i("viagem.quitacao.prazo");
  q.OrigemPagamento = p.i("viagem.quitacao.origem.pagamento");
  q.DescontoTipo = p.i("viagem.quitacao.desconto.tipo");
  q.DescontoTolerancia = p.d("viagem.quitacao.desconto.tolerancia");
  for (std::size_t n = 1, c = p.qtde("viagem.quitacao.desconto.faixa.qtde"); n <= c; ++n) {
    auto& o = q.DescontoFaixas.New();
    o.Ate = p.d(k("viagem.quitacao.desconto.faixa%d.ate", n));
    o.Percentual = p.d(k("viagem.quitacao.desconto.faixa%d.percentual", n));
  }
  r.DiferencaFreteCredito = p.s("viagem.diferencafrete.credito");
  r.DiferencaFreteDebito = p.s("viagem.diferencafrete.debito");
  r.DiferencaFreteTarifaMotorista = p.d("viagem.diferencafrete.tarifamotorista");
}

void roteirizar(const Pares& p, TRetEnvio& r) {
  nomesRota(p, r.Rota);
  r.Pedagio.Km = p.d("viagem.pedagio.km");
  r.Pedagio.TempoPercurso = p.t("viagem.pedagio.tempo.percurso");
  r.Pedagio.Valor = p.d("viagem.pedagio.valor");
  pracasComNome(p, "viagem.pedagio.pracas.quantidade", r.Pedagio.Pracas);
  for (std::size_t n = 1, q = p.qtde("viagem.ponto.qtde"); n <= q; ++n) {
    auto& o = r.Rota.Pontos.New();
    o.CidadeNome = p.t(k("viagem.ponto%d.cidade.nome", n));
    o.EstadoNome = p.t(k("viagem.ponto%d.estado.nome", n));
    o.PaisNome = p.t(k("viagem.ponto%d.pais.nome", n));
    o.Km = p.d(k("viagem.ponto%d.km", n));
  }
  ufs(p, r.Ufs);
  postos(p, r.Postos);
}

void operacao(TpOperacao op, const Pares& p, TRetEnvio& r) {
  switch (op) {
    case TpOperacao::opAdicionar:
      contrato(p, r);
      break;
    case TpOperacao::opObterCodigoIOT:
      consulta(p, r);
      break;
    case TpOperacao::opEncerrar:
      r.ProtocoloEncerramento = p.t("viagem.antt.ciot.encerramento.numero");
      r.CodigoIdentificacaoOperacao = p.t("viagem.antt.ciot.numero");
      r.Protocolo = p.t("viagem.antt.ciot.protocolo");
      break;
    case TpOperacao::opIncluirRota:
      // The id the operator gave the route is a whole number: "12.7" names no route.
      r.Rota.Id = p.i("viagem.rota.id");
      if (r.Rota.Id <= 0) throw ErroPamcard("viagem.rota.id: número inválido [" + p.t("viagem.rota.id") + "]");
      break;
    case TpOperacao::opRoteirizar:
      roteirizar(p, r);
      break;
    case TpOperacao::opIncluirCartaoPortador:
      r.CartaoNumero = p.t("viagem.cartao.numero");
      break;
    case TpOperacao::opPagamentoPedagio:
      r.Pedagio.Valor = p.d("viagem.pedagio.valor");
      r.Pedagio.ValorCarregado = p.d("viagem.pedagio.valor.carregado");
      r.Pedagio.Protocolo = p.t("viagem.pedagio.protocolo");
      break;
    case TpOperacao::opAdicionarPagamento:
      for (std::size_t n = 1, q = p.qtde("mensagem.parcela.qtde"); n <= q; ++n)
        r.DocumentoPagamento.New().Mensagem =
            p.t(k("mensagem.parcela%d.codigo", n)) + " - " + p.t(k("mensagem.parcela%d.descricao", n));
      break;
    default:
      break;
  }
}

}  // namespace

bool TRetornoEnvio::LerRetorno_Pamcard() {
  ErroLeitura.clear();
  pd::XmlDocument doc;
  try {
    doc = lerCorpo(Arquivo);
  } catch (const std::exception& e) {
    ErroLeitura = e.what();
    return false;
  }
  pd::XmlElement ret = doc.root().find("return");
  if (!ret) {
    ErroLeitura = "elemento return ausente em " + doc.root().name();
    return false;
  }
  // A second answer beside the first, or a pair holding two keys or two values, says two
  // things at once: the answer is not read, rather than its first copy being taken.
  for (pd::XmlElement e = ret.nextSibling(); e; e = e.nextSibling())
    if (e.name() == "return") {
      RetEnvio.Sucesso = "false";
      ErroLeitura = "elemento return repetido em " + ret.parent().name();
      return false;
    }
  Pares pares;
  for (pd::XmlElement f : ret.children("fields")) {
    const std::vector<pd::XmlElement> chaves = f.children("key"), valores = f.children("value");
    if (chaves.size() > 1 || valores.size() > 1) {
      RetEnvio.Sucesso = "false";
      ErroLeitura = (chaves.empty() ? std::string("fields") : core::trimBlanks(chaves.front().text())) +
                    (chaves.size() > 1 ? " com duas chaves no mesmo par" : " com dois valores no mesmo par");
      return false;
    }
    if (chaves.empty() || valores.empty()) continue;  // a pair without its value: only that pair is lost
    pares.add(core::trimBlanks(chaves.front().text()), valores.front().text());
  }
  if (!pares.repetida().empty()) {
    RetEnvio.Sucesso = "false";
    ErroLeitura = pares.repetida() + " repetida com outro valor";
    return false;
  }
  RetEnvio.Codigo = pares.t("mensagem.codigo");
  RetEnvio.Mensagem = pares.t("mensagem.descricao");
  // Without the operator's code nothing says what became of the request.
  if (RetEnvio.Codigo.empty()) {
    RetEnvio.Sucesso = "false";
    ErroLeitura = "mensagem.codigo ausente";
    return false;
  }
  // The outcome is the operator's code; a field that cannot be read afterwards is
  // reported apart and never turns an issued CIOT into a failed send. A route is
  // the exception: without the id the operator gave it, nothing was included that
  // could be used, so the send is not a success.
  RetEnvio.Sucesso = RetEnvio.Codigo == "0" ? "true" : "false";
  if (RetEnvio.Codigo == "0" || Operacao == TpOperacao::opAdicionarPagamento) {
    try {
      operacao(Operacao, pares, RetEnvio);
    } catch (const ErroPamcard& e) {
      ErroLeitura = e.what();
      if (Operacao == TpOperacao::opIncluirRota) RetEnvio.Sucesso.clear();
      return false;
    }
  }
  return true;
}

}  // namespace orvane::dfe::ciot
