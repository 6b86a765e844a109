#include "transport/ciot/controller/controller_ciot.h"

#include <cstdlib>

#include "app/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "dfe/ciot/component.h"
#include "dfe/ciot/webservices/webservices.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "transport/ciot/orm/ciotdoc.h"

namespace orvane::transport {

namespace ct = dfe::ciot;
namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {

core::Interaction& pessoaCiot() { return session().interaction(); }
std::string digitosCiot(const std::string& s) { return app::TXStr::removechar(s); }

// The k-th value of an enumeration of `n` values; any code outside 1..n the first.
template <class E>
E conversao(std::int32_t codigo, int n) {
  return codigo >= 1 && codigo <= n ? static_cast<E>(codigo - 1) : static_cast<E>(0);
}

std::unique_ptr<db::Query> linhaCiot(const std::string& tabela, std::int64_t codigo) {
  auto q = std::make_unique<db::Query>(session().confire());
  q->setSql("select * from " + core::checkSqlIdentifier(tabela) + " where cdempresa=:e and cd" + tabela + "=:c");
  q->setParam("e", session().cdempresa());
  q->setParam("c", codigo);
  q->open();
  return q;
}
std::string tx(db::Query& q, const char* c) {
  return q.isEmpty() || q.fieldIndex(c) < 0 || q.field(c).isNull() ? std::string() : q.field(c).asString();
}
int in(db::Query& q, const char* c) {
  return q.isEmpty() || q.fieldIndex(c) < 0 || q.field(c).isNull() ? 0 : q.field(c).asInteger();
}
std::string documento(db::Query& q) {
  const std::string cnpj = digitosCiot(tx(q, "nucnpj"));
  return tx(q, "tppessoa") == "F" || cnpj.empty() ? digitosCiot(tx(q, "nucpf")) : cnpj;
}
ct::TTelefone fone(const std::string& texto) {
  ct::TTelefone t;
  const std::string d = digitosCiot(texto);
  if (d.size() >= 10) {
    t.DDD = std::atoi(d.substr(0, 2).c_str());
    t.Numero = std::atoi(d.substr(2).c_str());
  } else if (!d.empty()) {
    t.Numero = std::atoi(d.c_str());
  }
  return t;
}
void endereco(ct::TEndereco& e, db::Query& q) {
  e.Bairro = tx(q, "nmbairro");
  e.Rua = tx(q, "dsendereco");
  e.Numero = tx(q, "dsnumero");
  e.Complemento = tx(q, "dscomplemento");
  e.CEP = tx(q, "nucep");
  e.CodigoMunicipio = in(q, "cdmunicipio");
}

// A customer as a party; empty when there is none.
void clienteParte(ct::TPessoa& p, std::int64_t cdcliente) {
  if (cdcliente == 0) return;
  auto q = linhaCiot("cliente", cdcliente);
  if (q->isEmpty()) return;
  p.NomeOuRazaoSocial = tx(*q, "nmcliente");
  p.CpfOuCnpj = documento(*q);
  p.EMail = tx(*q, "email");
  endereco(p.Endereco, *q);
  p.Telefones.Celular = fone(tx(*q, "nufone2"));
  p.Telefones.Fixo = fone(tx(*q, "nufone1"));
  p.Telefones.Fax = fone(tx(*q, "nufax"));
}

// A carrier row as a party (the contracted party, the driver).
void transportadoraParte(ct::TPessoa& p, db::Query& q) {
  p.CodigoNaIntegradora = in(q, "cdtransportadora");
  p.NomeOuRazaoSocial = tx(q, "nmtransportadora");
  p.CpfOuCnpj = documento(q);
  p.EMail = tx(q, "email");
  endereco(p.Endereco, q);
  if (p.Endereco.Complemento.empty()) p.Endereco.Complemento = " ";
  p.Telefones.Celular = fone(tx(q, "nufone2"));
  p.Telefones.Fixo = fone(tx(q, "nufone1"));
  p.Telefones.Fax = fone(tx(q, "nufax"));
  p.Rg = tx(q, "nuidentid");
  p.Sexo = tx(q, "cdsexo");
  p.RNTRC = tx(q, "nurntrc");
  p.MeioPagamentoId = 2;
  p.RgUf = TGetSQL::getStr("select sguf from uf where cduf=:u", {{"u", in(q, "cdufrg")}});
  if (!q.isEmpty() && !q.field("dtemissaorg").isNull()) p.RgDataEmissao = q.field("dtemissaorg").asDate().dateTime();
  if (!q.isEmpty() && !q.field("dtnascimento").isNull()) p.DataNascimento = q.field("dtnascimento").asDate().dateTime();
  p.NacionalidadeId = 1058;
  p.NaturalidadeIbge = in(q, "cdmunicipionaturalidade");
  p.NomeMae = tx(q, "nmmae");
  p.NumDependentes = in(q, "nudependentes");
  p.PISPASEP = tx(q, "nupis");
}

// The payment's indicator as the operator names the category.
std::string indicadorPagamento(ct::TpTipoCategoriaPagamento c) {
  switch (c) {
    case ct::TpTipoCategoriaPagamento::tcpAdiantamento: return "Adiantamento";
    case ct::TpTipoCategoriaPagamento::tcpEstadia: return "Estadia";
    case ct::TpTipoCategoriaPagamento::tcpQuitacao: return "Quitacao";
    case ct::TpTipoCategoriaPagamento::tcpFrota: return "Frota";
    default: return "SemCategoria";
  }
}

// The payment; `creditado` is the document of the party paid (the contracted carrier).
void pagamentoItem(ct::TPagamentoCollectionItem& i, const TCiotPagto& p, const std::string& creditado) {
  i.CpfCnpjCreditado = creditado;
  i.IdPagamentoCliente = std::to_string(p.cdciotpagto);
  i.DataDeLiberacao = p.dtliberacao.dateTime();
  i.Valor = p.vlpagto.toDouble();
  i.TipoPagamento = conversao<ct::TpTipoPagamento>(p.cdtppagtociot, 5);
  i.Categoria = conversao<ct::TpTipoCategoriaPagamento>(p.cdtpcategoriaciot, 5);
  i.Documento = p.nudocumento;
  i.IndicadorPagamento = indicadorPagamento(i.Categoria);
  i.InformacoesBancarias.InstituicaoBancaria = p.cdbanco ? std::to_string(p.cdbanco) : std::string();
  i.InformacoesBancarias.Agencia = p.nuagencia;
  i.InformacoesBancarias.Conta = p.nuconta;
  i.InformacoesBancarias.TipoConta = conversao<ct::tpTipoConta>(p.cdtpcontaciot, 4);
  i.InformacaoAdicional = p.dsinfadicional;
  i.CnpjFilialAbastecimento = p.nucnpjSemCaracter();
}

std::string creditadoDe(const TCiotDoc& d) {
  auto t = linhaCiot("transportadora", d.cdtransportadora);
  return t->isEmpty() ? std::string() : documento(*t);
}

void viagemItem(ct::TViagemCollectionItem& i, const TCiotViagem& v) {
  i.DocumentoViagem = std::to_string(v.cdciotviagem);
  i.CodigoMunicipioOrigem = v.cdmunicipioorigem;
  i.CodigoMunicipioDestino = v.cdmunicipiodestino;
  i.CepOrigem = v.nuceporigem;
  i.CepDestino = v.nucepdestino;
  i.DistanciaPercorrida = v.qtdistancia;
  auto& val = i.Valores;
  val.TotalOperacao = v.vloperacao.toDouble();
  val.TotalViagem = v.vlviagem.toDouble();
  val.TotalDeAdiantamento = v.vladiantamento.toDouble();
  val.TotalDeQuitacao = v.vlquitacao.toDouble();
  val.Combustivel = v.vlcombustivel.toDouble();
  val.Pedagio = v.vlpedagio.toDouble();
  val.OutrosCreditos = v.vlcredito.toDouble();
  val.JustificativaOutrosCreditos = v.dsjustificativacredito;
  val.Seguro = v.vlseguro.toDouble();
  val.OutrosDebitos = v.vldebito.toDouble();
  val.JustificativaOutrosDebitos = v.dsjustificativadebito;
  i.TipoPagamento = conversao<ct::TpTipoPagamento>(v.cdtppagtoviagem, 5);
  for (const auto& n : v.ciotnota) {
    auto& x = i.NotasFiscais.New();
    x.TipoDocumentoPamcard = conversao<ct::tpTipoDocumentoPamcard>(n->cdtpdocpamcard, 14);
    x.Numero = std::to_string(n->nunota);
    x.Serie = std::to_string(n->nuserie);
    x.Data = n->dtemissao.dateTime();
    x.ValorTotal = n->vltotal.toDouble();
    x.ValorDaMercadoriaPorUnidade = n->vlmercadoria.toDouble();
    x.CodigoNCMNaturezaCarga = std::atoi(n->nuncmciot.c_str());
    x.DescricaoDaMercadoria = n->dsmercadoria;
    x.UnidadeDeMedidaDaMercadoria = conversao<ct::TpUnidadeDeMedidaDaMercadoria>(n->cdciotunidade, 3);
    x.TipoDeCalculo = conversao<ct::TpViagemTipoDeCalculo>(n->cdciottpcalculo, 3);
    x.ValorDoFretePorUnidadeDeMercadoria = n->vlfrete.toDouble();
    x.QuantidadeDaMercadoriaNoEmbarque = n->qtembarque;
    x.ToleranciaDePerdaDeMercadoria.Tipo = conversao<ct::TpTipoProporcao>(n->cdciottpperda, 3);
    x.ToleranciaDePerdaDeMercadoria.Valor = n->vlperda.toDouble();
    x.DiferencaDeFrete.Tipo = conversao<ct::TpDiferencaFrete>(n->cdciottpdiferencafrete, 3);
    x.DiferencaDeFrete.Base = conversao<ct::TpDiferencaFreteBaseCalculo>(n->cdciotbasediferencafrete, 2);
    x.DiferencaDeFrete.Tolerancia.Tipo = conversao<ct::TpTipoProporcao>(n->cdciottpdiferencafretetolera, 3);
    x.DiferencaDeFrete.Tolerancia.Valor = n->qtdiferencafretetolerante;
    x.DiferencaDeFrete.MargemGanho.Tipo = conversao<ct::TpTipoProporcao>(n->cdciottpmargemganho, 3);
    x.DiferencaDeFrete.MargemGanho.Valor = n->qtmargemganho;
    x.DiferencaDeFrete.MargemPerda.Tipo = conversao<ct::TpTipoProporcao>(n->cdciottpmargemperda, 3);
    x.DiferencaDeFrete.MargemPerda.Valor = n->qtmargemperda;
  }
}

void impostos(ct::TImpostos& i, const TCiotDoc& d) {
  i.IRRF = d.vlirrf.toDouble();
  i.SestSenat = d.vlsestsenat.toDouble();
  i.INSS = d.vlinss.toDouble();
  i.ISSQN = d.vlissqn.toDouble();
  i.OutrosImpostos = d.vloutrosimpostos.toDouble();
  i.DescricaoOutrosImpostos = d.dsimpostos;
}

ct::TpTipoRodado rodadoCiot(const std::string& c) {
  if (c == "01") return ct::TpTipoRodado::trTruck;
  if (c == "02") return ct::TpTipoRodado::trToco;
  if (c == "03") return ct::TpTipoRodado::trCavalo;
  return ct::TpTipoRodado::trNaoAplicavel;
}
ct::TpTipoCarroceria carroceriaCiot(const std::string& c) {
  using C = ct::TpTipoCarroceria;
  if (c == "01") return C::tcAberta;
  if (c == "02") return C::tcFechadaOuBau;
  if (c == "03") return C::tcGranelera;
  if (c == "04") return C::tcPortaContainer;
  if (c == "05") return C::tcSider;
  return C::tcNaoAplicavel;
}

// The main operation of the record.
void operacaoPrincipal(ct::TAdicionarOperacao& a, TCiotDoc& d) {
  a.TipoViagem = conversao<ct::TpTipoViagem>(d.cdtpviagemciot, 4);
  a.TipoPagamento = conversao<ct::TpTipoPagamento>(d.cdtppagtociot, 5);
  a.EmissaoGratuita = a.TipoPagamento == ct::TpTipoPagamento::TransferenciaBancaria;
  a.BloquearNaoEquiparado = d.bobloquearnaoequiparado == "S";
  a.MatrizCNPJ = digitosCiot(session().nucnpjEmpresa());
  a.IdOperacaoCliente = std::to_string(d.cdciotdoc);
  a.DataInicioViagem = d.dtinicioviagem.dateTime();
  a.DataFimViagem = d.dtfimviagem.dateTime();
  a.CodigoNCMNaturezaCarga = d.cdncm;
  a.PesoCarga = d.qtpesocarga;
  a.TipoEmbalagem = conversao<ct::tpTipoEmbalagem>(d.cdtpembalagemciot, 10);
  impostos(a.Impostos, d);
  a.EntregaDocumentacao = conversao<ct::TpEntregaDocumentacao>(d.cdtpentregadocumentacaociot, 3);
  a.QuantidadeSaques = d.qtsaque;
  a.QuantidadeTransferencias = d.qttransferencia;
  a.ValorSaques = d.vlsaque.toDouble();
  a.ValorTransferencias = d.vltransferencia.toDouble();
  a.CodigoTipoCarga = conversao<ct::tpTipoCarga>(d.cdtpcargaciot, 13);
  a.AltoDesempenho = d.boaltodesempenho == "S";
  a.DestinacaoComercial = d.bodestinacaocomercial == "S";
  a.FreteRetorno = d.bofreteretorno == "S";
  a.CepRetorno = d.nucepretorno;
  a.DistanciaRetorno = d.qtdistanciaretorno;
  a.Frete.ValorBruto = d.vlfrete.toDouble();
  if (!d.nuciotoperacaoprincipal.empty()) {
    a.CodigoIdentificacaoOperacaoPrincipal = d.nuciotoperacaoprincipal;
    if (!d.dsobservacoesaotransportador.empty())
      a.ObservacoesAoTransportador.New().Mensagem = d.dsobservacoesaotransportador;
    if (!d.dsobservacoesaocredenciado.empty()) a.ObservacoesAoCredenciado.New().Mensagem = d.dsobservacoesaocredenciado;
  }
  d.ciotparcela.Ler(d.cdciotdoc);
  for (const auto& p : d.ciotparcela) {
    auto& x = a.Parcelas.New();
    x.Data = p->dtemissao.dateTime();
    x.EfetivacaoTipo = p->cdtpefetivacaociot;
    x.FavorecidoTipoId = p->cdtpfavorecidociot;
    x.NumeroCliente = std::to_string(p->nucliente);
    x.StatusId = p->cdstciotparcela;
    x.Subtipo = p->cdtpsubciot;
    x.Valor = p->vlparcela.toDouble();
  }
  // Payments in code order: the last one gives the contracted party its bank data.
  d.ciotpagto.Ler(d.cdciotdoc);
  const TCiotPagto* ultimo = nullptr;
  for (const auto& p : d.ciotpagto) {
    pagamentoItem(a.Pagamentos.New(), *p, creditadoDe(d));
    ultimo = p.get();
  }
  d.ciotviagem.LerTudo(d.cdciotdoc);
  for (const auto& v : d.ciotviagem) {
    a.Rota.OrigemCidadeIbge = v->cdmunicipioorigem;
    a.Rota.DestinoCidadeIbge = v->cdmunicipiodestino;
    viagemItem(a.Viagens.New(), *v);
  }
  auto contratado = linhaCiot("transportadora", d.cdtransportadora);
  if (contratado->isEmpty()) throw core::ValidationError("Transportadora não está preenchida no CIOT.");
  transportadoraParte(a.Contratado, *contratado);
  if (ultimo) {
    if (ultimo->nuagencia.empty()) throw core::ValidationError("Número da agência não está preenchido no pagamento.");
    auto& b = a.Contratado.InformacoesBancarias;
    b.InstituicaoBancaria = std::to_string(ultimo->cdbanco);
    b.Agencia = ultimo->nuagencia;
    b.DigitoAgencia = ultimo->nuagencia.size() >= 5 ? ultimo->nuagencia.substr(4, 1) : std::string();
    b.Conta = ultimo->nuconta;
    b.TipoConta = ct::tpTipoConta::tcContaCorrente;
  }
  auto motorista = linhaCiot("transportadora", d.cdmotorista);
  if (motorista->isEmpty()) throw core::ValidationError("Motorista não está preenchido no CIOT.");
  transportadoraParte(a.Motorista, *motorista);
  a.Motorista.CNH = tx(*motorista, "nucnh");
  a.Motorista.Celular = fone(tx(*motorista, "nufone2"));
  clienteParte(a.Destinatario, d.cddestinatario);
  {
    auto e = linhaCiot("empresa", session().cdempresa());
    a.Contratante.NomeOuRazaoSocial = tx(*e, "nmempresa");
    a.Contratante.CpfOuCnpj = digitosCiot(tx(*e, "nucnpj"));
    a.Contratante.EMail = tx(*e, "email");
    a.Contratante.ResponsavelPeloPagamento = true;
    endereco(a.Contratante.Endereco, *e);
    a.Contratante.Telefones.Fixo = fone(tx(*e, "nufone1"));
  }
  clienteParte(a.Subcontratante, d.cdsubcontratante);
  clienteParte(a.Consignatario, d.cdconsignatario);
  clienteParte(a.TomadorServico, d.cdtomador);
  if (d.cdveiculo != 0) {
    auto v = linhaCiot("veiculo", d.cdveiculo);
    if (v->isEmpty()) throw core::ValidationError("Veículo não está preenchido no CIOT.");
    auto& x = a.Veiculos.New();
    x.setPlaca(tx(*v, "nuplaca"));
    x.RNTRC = tx(*v, "nurntrc");
    a.VeiculoCategoria = tx(*v, "nutpcategoriaveiculo");
    // The suspended axles of the category, from the vehicle categories' table.
    a.VeiculoCategoriaEixoSuspenso =
        a.VeiculoCategoria.empty()
            ? std::string()
            : TGetSQL::getStr("select nueixo from tpcategoriaveiculo where nutpcategoriaveiculo=:n",
                              {{"n", a.VeiculoCategoria}});
  }
}

}  // namespace

bool SucessoCiot(const std::string& sucesso) { return core::lowerAscii(core::trimControl(sucesso)) == "true"; }

TControllerCiot::TControllerCiot() : comp_(std::make_unique<ct::TZAZiCIOT>()) {
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*comp_);
  if (comp_->Configuracoes.WebServices.Ambiente == dfe::TZAZiTipoAmbiente::taHomologacao)
    pessoaCiot().inform("Está no ambiente de homologação.");
}

TControllerCiot::~TControllerCiot() = default;

bool TControllerCiot::Enviar(std::int32_t acdtpoperacao, std::int32_t acdciotdoc, std::int32_t acdciotviagem,
                             std::int32_t acdciotpagto, const std::string& adsjustificativa) {
  // Operations whose request would carry sample values instead of the record's.
  switch (acdtpoperacao) {
    case ObterPdf: case Retificar: case CancelarPagamento: case AlterarDataLiberacao: case RegistrarDesembarque:
    case RegistrarQuitacao:
      throw core::ValidationError("Operação " + std::to_string(acdtpoperacao) +
                                  " do CIOT ainda não envia os dados do registro: nada foi enviado.");
    default: break;
  }
  TControllerCiot w;
  return w.enviar(acdtpoperacao, acdciotdoc, acdciotviagem, acdciotpagto, adsjustificativa);
}

bool TControllerCiot::EnviarEFrete(std::int32_t acdciotdoc) {
  for (int op : {GravarProprietario, GravarVeiculo, GravarMotorista})
    if (!Enviar(op, acdciotdoc)) return false;
  return Enviar(Adicionar, acdciotdoc);
}

bool TControllerCiot::enviar(std::int32_t op, std::int32_t cdciotdoc, std::int32_t cdciotviagem,
                             std::int32_t cdciotpagto, const std::string& justificativa) {
  TCiotDoc d;
  if (op != Login && op != Logout) {
    if (!d.Select(cdciotdoc)) throw core::ValidationError("CIOT " + std::to_string(cdciotdoc) + " inexistente.");
    if (op == Adicionar && d.cdstciotdoc != stciot::digitado)
      throw core::ValidationError("CIOT já foi registrado na operadora.");
    if ((op == Cancelar || op == Encerrar || op == AdicionarViagem || op == AdicionarPagamento) &&
        d.cdstciotdoc != stciot::registrado)
      throw core::ValidationError("CIOT não está registrado na operadora.");
  }
  // What the request names must exist before anything goes out.
  auto exigir = [](const char* tabela, std::int64_t codigo, const char* mensagem) {
    if (codigo == 0 || linhaCiot(tabela, codigo)->isEmpty()) throw core::ValidationError(mensagem);
  };
  if (op == GravarProprietario || op == Adicionar)
    exigir("transportadora", d.cdtransportadora, "Transportadora não está preenchida no CIOT.");
  if (op == GravarVeiculo) exigir("veiculo", d.cdveiculo, "Veículo não está preenchido no CIOT.");
  if (op == GravarMotorista || op == Adicionar)
    exigir("transportadora", d.cdmotorista, "Motorista não está preenchido no CIOT.");
  if (op == AdicionarViagem) exigir("ciotviagem", cdciotviagem, "Viagem não está preenchida no CIOT.");
  if (op == AdicionarViagem || op == AdicionarPagamento)
    exigir("ciotpagto", cdciotpagto, "Pagamento não está preenchido no CIOT.");
  // The operator's session: eFrete takes a token from a login for every other request.
  std::string token;
  if (op != Login && op != Logout && comp_->Configuracoes.Geral.Integradora == ct::TCIOTIntegradora::ieFrete) {
    comp_->Contratos.Clear();
    comp_->Contratos.Add().CIOT().Integradora.Operacao = ct::TpOperacao::opLogin;
    comp_->Enviar({});
    token = comp_->WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.Token;
  }
  comp_->Contratos.Clear();
  ct::TCIOT& c = comp_->Contratos.Add().CIOT();
  c.Integradora.Token = token;
  if (op == Login) c.Integradora.Operacao = ct::TpOperacao::opLogin;
  if (op == Logout) c.Integradora.Operacao = ct::TpOperacao::opLogout;
  switch (op) {
    case GravarProprietario: {
      auto t = linhaCiot("transportadora", d.cdtransportadora);
      if (t->isEmpty()) throw core::ValidationError("Transportadora não está preenchida no CIOT.");
      c.Integradora.Operacao = ct::TpOperacao::opGravarProprietario;
      auto& g = c.GravarProprietario;
      g.CNPJ = documento(*t);
      g.TipoPessoa = tx(*t, "tppessoa") == "J" ? ct::tpTipoPessoa::tpJuridica : ct::tpTipoPessoa::tpFisica;
      g.RazaoSocial = tx(*t, "rzsocial");
      g.RNTRC = tx(*t, "nurntrc");
      endereco(g.Endereco, *t);
      g.Telefones.Celular = fone(tx(*t, "nufone1"));
      g.Telefones.Fixo = fone(tx(*t, "nufone2"));
      g.Telefones.Fax = fone(tx(*t, "nufax"));
      break;
    }
    case GravarVeiculo: {
      auto v = linhaCiot("veiculo", d.cdveiculo);
      if (v->isEmpty()) throw core::ValidationError("Veículo não está preenchido no CIOT.");
      c.Integradora.Operacao = ct::TpOperacao::opGravarVeiculo;
      auto& g = c.GravarVeiculo;
      g.Placa = tx(*v, "nuplaca");
      g.Renavam = tx(*v, "nurenavam");
      g.Chassi = tx(*v, "nuchassi");
      g.RNTRC = tx(*v, "nurntrc");
      g.NumeroDeEixos = in(*v, "nueixos");
      g.CodigoMunicipio = in(*v, "cdmunicipio");
      g.Marca = XRegistro::CodeToName("marca", in(*v, "cdmarca"));
      g.Modelo = XRegistro::CodeToName("modelo", in(*v, "cdmodelo"));
      g.AnoFabricacao = in(*v, "nuano");
      g.AnoModelo = in(*v, "nuanomodelo");
      g.Cor = XRegistro::CodeToName("cor", in(*v, "cdcor"));
      g.Tara = in(*v, "pstara");
      g.CapacidadeKg = in(*v, "pscapacidade");
      g.CapacidadeM3 = in(*v, "pscapacidadem3");
      g.TipoRodado = rodadoCiot(tx(*v, "cdctetprodado"));
      g.TipoCarroceria = carroceriaCiot(tx(*v, "cdctetpcarroceria"));
      break;
    }
    case GravarMotorista: {
      auto m = linhaCiot("transportadora", d.cdmotorista);
      if (m->isEmpty()) throw core::ValidationError("Motorista não está preenchido no CIOT.");
      c.Integradora.Operacao = ct::TpOperacao::opGravarMotorista;
      auto& g = c.GravarMotorista;
      g.CPF = documento(*m);
      g.Nome = tx(*m, "nmtransportadora");
      g.CNH = tx(*m, "nucnh");
      g.NomeDeSolteiraDaMae = tx(*m, "nmmae");
      if (!m->field("dtnascimento").isNull()) g.DataNascimento = m->field("dtnascimento").asDate().dateTime();
      endereco(g.Endereco, *m);
      g.Telefones.Celular = fone(tx(*m, "nufone2"));
      g.Telefones.Fixo = fone(tx(*m, "nufone1"));
      g.Telefones.Fax = fone(tx(*m, "nufax"));
      break;
    }
    case Adicionar:
      c.Integradora.Operacao = ct::TpOperacao::opAdicionar;
      operacaoPrincipal(c.AdicionarOperacao, d);
      break;
    case AdicionarViagem: {
      TCiotViagem v;
      if (!v.Select(cdciotviagem)) throw core::ValidationError("Viagem não está preenchida no CIOT.");
      TCiotPagto p;
      if (!p.Select(cdciotpagto)) throw core::ValidationError("Pagamento não está preenchido no CIOT.");
      v.ciotnota.Ler(v.cdciotviagem);
      c.Integradora.Operacao = ct::TpOperacao::opAdicionarViagem;
      auto& a = c.AdicionarViagem;
      a.CodigoIdentificacaoOperacao = d.cdretorno;
      viagemItem(a.Viagens.New(), v);
      pagamentoItem(a.Pagamentos.New(), p, creditadoDe(d));
      a.NaoAdicionarParcialmente = true;
      break;
    }
    case AdicionarPagamento: {
      TCiotPagto p;
      if (!p.Select(cdciotpagto)) throw core::ValidationError("Pagamento não está preenchido no CIOT.");
      c.Integradora.Operacao = ct::TpOperacao::opAdicionarPagamento;
      c.AdicionarPagamento.CodigoIdentificacaoOperacao = d.cdretorno;
      pagamentoItem(c.AdicionarPagamento.Pagamentos.New(), p, creditadoDe(d));
      break;
    }
    case ObterCodigo:
      c.Integradora.Operacao = ct::TpOperacao::opObterCodigoIOT;
      c.ObterCodigoOperacaoTransporte.MatrizCNPJ = digitosCiot(session().nucnpjEmpresa());
      c.ObterCodigoOperacaoTransporte.IdOperacaoCliente = std::to_string(d.cdciotdoc);
      break;
    case Cancelar:
      c.Integradora.Operacao = ct::TpOperacao::opCancelar;
      c.CancelarOperacao.CodigoIdentificacaoOperacao = d.cdretorno;
      c.CancelarOperacao.Motivo = justificativa;
      break;
    case Encerrar: {
      c.Integradora.Operacao = ct::TpOperacao::opEncerrar;
      auto& e = c.EncerrarOperacao;
      e.CodigoIdentificacaoOperacao = d.cdretorno;
      e.PesoCarga = d.qtpesocarga;
      d.ciotviagem.LerTudo(d.cdciotdoc);
      for (const auto& v : d.ciotviagem) viagemItem(e.Viagens.New(), *v);
      d.ciotpagto.Ler(d.cdciotdoc);
      for (const auto& p : d.ciotpagto) pagamentoItem(e.Pagamentos.New(), *p, creditadoDe(d));
      impostos(e.Impostos, d);
      e.QuantidadeSaques = d.qtsaque;
      e.QuantidadeTransferencias = d.qttransferencia;
      e.ValorSaques = d.vlsaque.toDouble();
      e.ValorTransferencias = d.vltransferencia.toDouble();
      break;
    }
    case ConsultarTipoCarga:
      c.Integradora.Operacao = ct::TpOperacao::opConsultarTipoCarga;
      break;
    default:
      break;
  }
  try {
    comp_->Enviar({});
  } catch (const std::exception&) {
    // A refusal the operator answered is shown below; anything else (no answer) goes up.
    if (comp_->WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.Sucesso.empty()) throw;
  }
  const ct::TRetEnvio& r = comp_->WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
  const bool sucesso = SucessoCiot(r.Sucesso);
  if (sucesso && (op == Adicionar || op == Cancelar || op == Encerrar)) {
    TCiotDoc x;
    x.Select(cdciotdoc);
    if (op == Adicionar) {
      x.cdretorno = r.CodigoIdentificacaoOperacao;
      x.cdprotocolo = r.Protocolo;
      x.cdstciotdoc = stciot::registrado;
    } else {
      x.cdstciotdoc = op == Cancelar ? stciot::cancelado : stciot::encerrado;
    }
    x.Update();
  }
  for (const auto& m : r.DocumentoViagem) pessoaCiot().inform("Mensagem: " + m.Mensagem);
  if (!sucesso && r.DocumentoViagem.Count() == 0 && !r.Mensagem.empty()) pessoaCiot().inform("Mensagem: " + r.Mensagem);
  comp_->Contratos.Clear();
  return sucesso;
}

}  // namespace orvane::transport
