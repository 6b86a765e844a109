/*
 * Holds the values that the CIOT code passes around, with almost no behaviour of its own. A caller
 * picks the operation in TCIOT's Integradora.Operacao and fills the group for it, while the
 * operator's reply goes into a separate TRetEnvio. Groups are built by value from smaller structs
 * such as TPessoa, TRota and TPedagio, so a value set in one group does not appear in another.
 * Several of these structs serve both requests and replies, so a changed field reaches both
 * directions. Fields with no value assigned stay at the defaults declared here, and equality
 * compares whole trees member by member.
 */
#pragma once
// The CIOT document: everything one request to a freight-payment operator can carry,
// one group per operation, and the operator's answer (TRetEnvio). Plain data; the
// only rule is the vehicle plate, which drops blanks and - / * _ \ on assignment.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/datetime.h"
#include "dfe/ciot/codes/conversions.h"
#include "dfe/common/objectlist.h"

namespace orvane::dfe::ciot {

using core::DateTime;
// The collections below are all declared through this alias, so they are the same types as
// TZAZiObjectList<T>, and swapping the container means changing this one place.
template <class T>
using Lista = TZAZiObjectList<T>;

struct TTelefone {
  int OperadoraId = 0;
  // The area code stays apart from Numero, which keeps the number inside a 32-bit int: 987654321
  // fits, while 11987654321 would pass the limit of 2147483647. Being integers, neither field can
  // keep a leading zero or punctuation.
  int DDD = 0;
  int Numero = 0;
  // Defaulted equality takes in each member, so a new field joins the comparison by itself. If a
  // member's type has no operator==, this one becomes deleted, and so do those of the structs that
  // hold it, up to TCIOT.
  bool operator==(const TTelefone&) const = default;
};

struct TTelefones {
  TTelefone Celular, Fixo, Fax;
  bool operator==(const TTelefones&) const = default;
};

// Numero and CEP are text because an integer would lose information: a house number may be "12A",
// and the postal code "01001000" would turn into 1001000. ResideDesde is also text, unlike the
// DateTime fields elsewhere, so no date type checks it.
struct TEndereco {
  std::string Rua, Numero, Complemento, Bairro;
  int CodigoMunicipio = 0;
  std::string xMunicipio, CEP, xPais, Uf;
  int PropriedadeTipoId = 0;
  std::string ResideDesde;
  bool operator==(const TEndereco&) const = default;
};

struct TCartao {
  std::string Numero, NumeroControle, EmpresaNome, EmpresaCNPJ, EmpresaRNTRC;
  bool operator==(const TCartao&) const = default;
};

// Account data and card are both present at all times; nothing here records which of them applies.
// DigitoAgencia is text since a branch check digit can be a letter such as X.
struct TInformacoesBancarias {
  std::string InstituicaoBancaria, Agencia, DigitoAgencia, Conta;
  tpTipoConta TipoConta = tpTipoConta::tcIndefinido;
  TCartao Cartao;
  bool operator==(const TInformacoesBancarias&) const = default;
};

// One shape serves every role, from driver to consignee, so fields that do not concern a role
// simply stay at their defaults. An integer left at 0 cannot be told from one set to 0. CpfOuCnpj
// holds either document: a CPF has 11 characters and a CNPJ 14.
struct TPessoa {
  int CodigoNaIntegradora = 0;
  std::string NomeOuRazaoSocial, CpfOuCnpj, Rg, RgUf;
  int RgEmissorId = 0;
  DateTime RgDataEmissao, DataNascimento;
  TEndereco Endereco;
  std::string EMail, Sexo;
  TTelefones Telefones;
  std::string RNTRC;
  int MeioPagamentoId = 0;
  std::string ConsumoResponsavelCpf, ConsumoResponsavelNome;
  TInformacoesBancarias InformacoesBancarias;
  bool ResponsavelPeloPagamento = false;
  int NacionalidadeId = 0, NaturalidadeIbge = 0, Escolaridade = 0, Qualificacao = 0, EstadoCivil = 0;
  std::string NomeMae;
  int NumDependentes = 0;
  std::string PISPASEP;
  bool operator==(const TPessoa&) const = default;
};
using TPessoaCollection = Lista<TPessoa>;

// Assigning a TMotorista to a TPessoa slices off CNH and Celular, and comparing through a TPessoa
// reference ignores them too.
struct TMotorista : TPessoa {
  std::string CNH;
  // This is a second mobile number, apart from the inherited Telefones.Celular. Setting one leaves
  // the other unchanged, so code must use the one its reader expects.
  TTelefone Celular;
  bool operator==(const TMotorista&) const = default;
};

// The totals are stored, not computed: changing Combustivel or Pedagio leaves TotalOperacao as it
// was. Equality on these doubles is exact, so an amount built as 0.1 + 0.2 differs from one
// assigned 0.3 and makes the enclosing documents unequal.
struct TValoresOT {
  double TotalOperacao = 0, TotalViagem = 0, TotalDeAdiantamento = 0, TotalDeQuitacao = 0, Combustivel = 0,
         Pedagio = 0, OutrosCreditos = 0;
  std::string JustificativaOutrosCreditos;
  double Seguro = 0, OutrosDebitos = 0;
  std::string JustificativaOutrosDebitos;
  bool operator==(const TValoresOT&) const = default;
};

// Tipo and Valor are independent fields, so setting Valor alone leaves Tipo at tpNenhum. Set both
// together.
struct TToleranciaDePerdaDeMercadoria {
  TpTipoProporcao Tipo = TpTipoProporcao::tpNenhum;
  double Valor = 0;
  bool operator==(const TToleranciaDePerdaDeMercadoria&) const = default;
};

// Has the same fields as TToleranciaDePerdaDeMercadoria but is a distinct type, so the two cannot
// be assigned or compared to each other; copy field by field.
struct TDiferencaFreteMargem {
  TpTipoProporcao Tipo = TpTipoProporcao::tpNenhum;
  double Valor = 0;
  bool operator==(const TDiferencaFreteMargem&) const = default;
};

// Tolerance, gain margin and loss margin each carry their own Tipo, so one may use a different
// kind of proportion from the others. Base has a real calculation base as its default, even while
// Tipo is SemDiferenca.
struct TDiferencaDeFrete {
  TpDiferencaFrete Tipo = TpDiferencaFrete::SemDiferenca;
  TpDiferencaFreteBaseCalculo Base = TpDiferencaFreteBaseCalculo::QuantidadeDesembarque;
  TDiferencaFreteMargem Tolerancia, MargemGanho, MargemPerda;
  bool operator==(const TDiferencaDeFrete&) const = default;
};

// Each item embeds three complete TPessoa values, with addresses and bank data, so copying an item
// is costly; prefer references when walking a long list.
struct TNotaFiscalCollectionItem {
  tpTipoDocumentoPamcard TipoDocumentoPamcard = tpTipoDocumentoPamcard::tdpNaoAplicavel;
  // ChaveAcesso must be text: the access key of an electronic invoice has 44 digits, more than any
  // built-in integer type can be relied on to hold.
  std::string ChaveAcesso, Numero, Serie, CnpjEmissor;
  DateTime Data;
  double ValorTotal = 0, ValorDaMercadoriaPorUnidade = 0;
  int CodigoNCMNaturezaCarga = 0;
  std::string DescricaoDaMercadoria;
  TpUnidadeDeMedidaDaMercadoria UnidadeDeMedidaDaMercadoria = TpUnidadeDeMedidaDaMercadoria::umIndefinido;
  TpViagemTipoDeCalculo TipoDeCalculo = TpViagemTipoDeCalculo::SemQuebra;
  double ValorDoFretePorUnidadeDeMercadoria = 0, QuantidadeDaMercadoriaNoEmbarque = 0,
         QuantidadeDaMercadoriaNoDesembarque = 0;
  TToleranciaDePerdaDeMercadoria ToleranciaDePerdaDeMercadoria;
  TDiferencaDeFrete DiferencaDeFrete;
  std::string Especie;
  double Cubagem = 0, Peso = 0;
  TPessoa Remetente, Destinatario, Consignatario;
  bool operator==(const TNotaFiscalCollectionItem&) const = default;
};
using TNotaFiscalCollection = Lista<TNotaFiscalCollectionItem>;

struct TViagemCollectionItem {
  std::string DocumentoViagem;
  int CodigoMunicipioOrigem = 0, CodigoMunicipioDestino = 0;
  std::string CepOrigem, CepDestino;
  int DistanciaPercorrida = 0;
  // Coordinates are numbers here but text in TRota, so moving them between the two needs a
  // conversion that settles the decimal separator. A 0 may mean a missing coordinate or a point on
  // the equator or prime meridian.
  double LatitudeOrigem = 0, LongitudeOrigem = 0, LatitudeDestino = 0, LongitudeDestino = 0;
  TValoresOT Valores;
  // The default is a real payment type, not an undefined one, so a forgotten assignment looks the
  // same as a deliberate bank transfer.
  TpTipoPagamento TipoPagamento = TpTipoPagamento::TransferenciaBancaria;
  TInformacoesBancarias InformacoesBancarias;
  TNotaFiscalCollection NotasFiscais;
  bool operator==(const TViagemCollectionItem&) const = default;
};
using TViagemCollection = Lista<TViagemCollectionItem>;

// TipoPagamento and Categoria both start at real choices, bank transfer and advance, so a payment
// of another kind must set them explicitly. The Pix fields sit beside InformacoesBancarias, and
// filling one does not clear the other.
struct TPagamentoCollectionItem {
  std::string IdIntegradora, IdPagamentoCliente;
  DateTime DataDeLiberacao;
  double Valor = 0;
  TpTipoPagamento TipoPagamento = TpTipoPagamento::TransferenciaBancaria;
  TpTipoCategoriaPagamento Categoria = TpTipoCategoriaPagamento::tcpAdiantamento;
  std::string Documento, IndicadorPagamento, CpfCnpjCreditado;
  int NumeroParcela = 0;
  std::string CodigoPagamento;
  TInformacoesBancarias InformacoesBancarias;
  std::string InformacaoAdicional, TipoChavePix, ValorChavePix, IdentificadorPix, CnpjFilialAbastecimento;
  bool operator==(const TPagamentoCollectionItem&) const = default;
};
using TPagamentoCollection = Lista<TPagamentoCollectionItem>;

// A vehicle of an operation; the plate keeps letters and digits only.
class TVeiculoCollectionItem {
 public:
  const std::string& Placa() const { return placa_; }
  void setPlaca(std::string_view value);
  std::string RNTRC;
  bool operator==(const TVeiculoCollectionItem&) const = default;

 private:
  // Private so that the plate can change only through setPlaca or by copying or moving a whole
  // item. This also stops the class from being an aggregate, so unlike its neighbours it cannot be
  // brace-initialised field by field.
  std::string placa_;
};
using TVeiculoCollection = Lista<TVeiculoCollectionItem>;

struct TImpostos {
  double IRRF = 0, SestSenat = 0, INSS = 0, ISSQN = 0, OutrosImpostos = 0;
  std::string DescricaoOutrosImpostos;
  bool operator==(const TImpostos&) const = default;
};

struct TRotaPontoCollectionItem {
  std::string PaisNome, EstadoNome, CidadeNome;
  int CidadeIbge = 0;
  std::string CidadeCep, CidadeLatitude, CidadeLongitude;
  bool EixoSuspenso = false;
  double Km = 0;
  bool operator==(const TRotaPontoCollectionItem&) const = default;
};
using TRotaPontosCollection = Lista<TRotaPontoCollectionItem>;

// Origin and destination are flat fields with their own prefixes, not entries of Pontos, so a loop
// over Pontos alone does not visit them. Latitude and longitude are text, as in
// TRotaPontoCollectionItem.
struct TRota {
  int Id = 0, IdCliente = 0;
  std::string Nome, OrigemCidadeNome;
  int OrigemCidadeIbge = 0;
  std::string OrigemCidadeLatitude, OrigemCidadeLongitude, OrigemCidadeCep, OrigemEstadoNome, OrigemPaisNome;
  bool OrigemEixoSuspenso = false;
  std::string DestinoCidadeNome;
  int DestinoCidadeIbge = 0;
  std::string DestinoCidadeLatitude, DestinoCidadeLongitude, DestinoCidadeCep, DestinoEstadoNome, DestinoPaisNome;
  bool DestinoEixoSuspenso = false;
  TRotaPontosCollection Pontos;
  bool ObterPostos = false, ObterUf = false;
  bool operator==(const TRota&) const = default;
};

struct TPedagioPracaCollectionItem {
  int Id = 0, Seq = 0;
  std::string Nome;
  double Km = 0, Valor = 0;
  bool operator==(const TPedagioPracaCollectionItem&) const = default;
};
using TPedagioPracaCollection = Lista<TPedagioPracaCollectionItem>;

// Shared by AdicionarOperacao, IncluirRota, Roterizar and the reply, so it mixes request switches
// such as ObterPraca with values such as Protocolo. Valor is not derived from the Valor of each
// entry in Pracas; code that changes the list must update it if the two should agree.
struct TPedagio {
  std::string CartaoNumero, Tag;
  bool IdaVolta = false, ObterPraca = false, ObterRota = false, Roteirizar = false;
  int SolucaoId = 0, StatusId = 0;
  double Valor = 0, ValorCarregado = 0;
  int TagEmissorId = 0, Caminho = 0;
  std::string Protocolo;
  double Km = 0, Qtde = 0;
  std::string TempoPercurso;
  TPedagioPracaCollection Pracas;
  bool operator==(const TPedagio&) const = default;
};

struct TPostoCollectionItem {
  std::string Bandeira, DocumentoNumero, NomeFantasia;
  TEndereco Endereco;
  bool operator==(const TPostoCollectionItem&) const = default;
};
using TPostoCollection = Lista<TPostoCollectionItem>;

struct TFreteItemCollectionItem {
  int Tipo = 0;
  // Starts at 4 rather than zero, so an item whose quantity is never assigned carries 4 into
  // comparisons and output.
  int TarifaQuantidade = 4;
  double Valor = 0;
  bool operator==(const TFreteItemCollectionItem&) const = default;
};
using TFreteItemCollection = Lista<TFreteItemCollectionItem>;

struct TFrete {
  double ValorBruto = 0, ValorBaseApuracao = 0;
  TFreteItemCollection Itens;
  bool operator==(const TFrete&) const = default;
};

struct TParcelaCollectionItem {
  DateTime Data;
  int EfetivacaoTipo = 0, FavorecidoTipoId = 0;
  std::string NumeroCliente;
  int StatusId = 0, Subtipo = 0;
  double Valor = 0;
  bool operator==(const TParcelaCollectionItem&) const = default;
};
using TParcelaCollection = Lista<TParcelaCollectionItem>;

// The type sets no order or limits for Ate and Percentual; whoever fills DescontoFaixas decides
// both.
struct TDescontoFaixaCollectionItem {
  double Ate = 0, Percentual = 0;
  bool operator==(const TDescontoFaixaCollectionItem&) const = default;
};
using TDescontoFaixaCollection = Lista<TDescontoFaixaCollectionItem>;

struct TQuitacao {
  bool Indicador = false;
  int OrigemPagamento = 0, Prazo = 0;
  bool EntregaRessalva = false;
  int DescontoTipo = 0;
  double DescontoTolerancia = 0;
  TDescontoFaixaCollection DescontoFaixas;
  bool operator==(const TQuitacao&) const = default;
};

// A struct around a single string keeps this list a different type from TMensagemCollection, so
// the two cannot be passed in place of each other.
struct TUfsCollectionItem {
  std::string Sigla;
  bool operator==(const TUfsCollectionItem&) const = default;
};
using TUfsCollection = Lista<TUfsCollectionItem>;

struct TMensagemCollectionItem {
  std::string Mensagem;
  bool operator==(const TMensagemCollectionItem&) const = default;
};
using TMensagemCollection = Lista<TMensagemCollectionItem>;

struct TConsultaTipoCargaCollectionItem {
  int Codigo = 0;
  // Despite its name this is an enum value, not a text, and nothing keeps it in step with Codigo.
  tpTipoCarga Descricao = tpTipoCarga::tpNaoAplicavel;
  bool operator==(const TConsultaTipoCargaCollectionItem&) const = default;
};
using TConsultaTipoCargaCollection = Lista<TConsultaTipoCargaCollectionItem>;

// ---- operation groups ----

struct TIntegradora {
  std::string Token, Integrador, Senha, Usuario;
  // Names the operator, and shares its name with the TCIOT member that holds this struct, so it is
  // reached as Integradora.Integradora. It starts at iNone and must be chosen.
  TCIOTIntegradora Integradora = TCIOTIntegradora::iNone;
  // GravarIni writes the operation chosen here, so set it before the call. The default, opLogin,
  // has no group of its own in TCIOT. Changing the operation does not clear groups filled earlier.
  TpOperacao Operacao = TpOperacao::opLogin;
  bool operator==(const TIntegradora&) const = default;
};

// The contracting company of the groups that name it.
struct TObjectBase {
  // Only groups derived from this struct carry these fields; TRetificarOperacao and
  // TAdicionarViagem, for example, do not. Comparing two groups through TObjectBase references
  // checks just these two values.
  std::string MatrizCNPJ, FilialCNPJ;
  bool operator==(const TObjectBase&) const = default;
};

struct TGravarProprietario {
  std::string CNPJ;
  tpTipoPessoa TipoPessoa = tpTipoPessoa::tpIndefinido;
  std::string RazaoSocial, RNTRC;
  TEndereco Endereco;
  TTelefones Telefones;
  TpTipoProprietario Tipo = TpTipoProprietario::tpTAC;
  bool TACouEquiparado = false;
  DateTime DataValidadeRNTRC;
  bool RNTRCAtivo = false;
  bool operator==(const TGravarProprietario&) const = default;
};

struct TGravarVeiculo {
  // Placa is a plain string here and is stored as given: "ABC-1234" stays "ABC-1234", while
  // TVeiculoCollectionItem would hold "ABC1234". Bring both to one form before comparing them.
  std::string Placa, Renavam, Chassi, RNTRC;
  int NumeroDeEixos = 0, CodigoMunicipio = 0;
  std::string Marca, Modelo;
  int AnoFabricacao = 0, AnoModelo = 0;
  std::string Cor;
  int Tara = 0, CapacidadeKg = 0, CapacidadeM3 = 0;
  TpTipoRodado TipoRodado = TpTipoRodado::trNaoAplicavel;
  TpTipoCarroceria TipoCarroceria = TpTipoCarroceria::tcNaoAplicavel;
  bool operator==(const TGravarVeiculo&) const = default;
};

// Unrelated to TMotorista by type, so driver data is not carried from this registration group into
// AdicionarOperacao; a caller fills both.
struct TGravarMotorista {
  std::string CPF, Nome, CNH;
  DateTime DataNascimento;
  std::string NomeDeSolteiraDaMae;
  TEndereco Endereco;
  TTelefones Telefones;
  bool operator==(const TGravarMotorista&) const = default;
};

// The largest group. Its TipoPagamento is separate from the one in each trip and each payment, and
// setting it here does not pass down to them.
struct TAdicionarOperacao : TObjectBase {
  TpTipoViagem TipoViagem = TpTipoViagem::Indefinido;
  TpTipoPagamento TipoPagamento = TpTipoPagamento::TransferenciaBancaria;
  bool EmissaoGratuita = false, BloquearNaoEquiparado = false;
  std::string IdOperacaoCliente;
  DateTime DataInicioViagem, DataFimViagem;
  int CodigoNCMNaturezaCarga = 0;
  double PesoCarga = 0;
  tpTipoEmbalagem TipoEmbalagem = tpTipoEmbalagem::teIndefinido;
  TViagemCollection Viagens;
  TImpostos Impostos;
  TPagamentoCollection Pagamentos;
  TPessoa Contratado;
  TMotorista Motorista;
  TPessoa Destinatario, Contratante, Subcontratante, Consignatario, TomadorServico, Remetente, ProprietarioCarga;
  TVeiculoCollection Veiculos;
  std::string CodigoIdentificacaoOperacaoPrincipal;
  TMensagemCollection ObservacoesAoTransportador, ObservacoesAoCredenciado;
  TpEntregaDocumentacao EntregaDocumentacao = TpEntregaDocumentacao::edNenhum;
  int QuantidadeSaques = 0, QuantidadeTransferencias = 0;
  double ValorSaques = 0, ValorTransferencias = 0;
  int CiotNumero = 0;
  tpTipoCarga CodigoTipoCarga = tpTipoCarga::tpNaoAplicavel;
  bool AltoDesempenho = false;
  TPessoaCollection ContratantesCargaFracionada;
  bool ComposicaoVeicular = false, RetornoVazio = false, DestinacaoComercial = false, FreteRetorno = false;
  std::string CepRetorno;
  int DistanciaRetorno = 0;
  TRota Rota;
  std::string VeiculoCategoria, VeiculoCategoriaEixoSuspenso;
  TPedagio Pedagio;
  TPostoCollection Postos;
  TFrete Frete;
  TParcelaCollection Parcelas;
  TQuitacao Quitacao;
  int CargaPerfilId = 0;
  double CargaValorUnitario = 0;
  bool DiferencaFreteCredito = false, DiferencaFreteDebito = false;
  double DiferencaFreteTarifaMotorista = 0;
  std::string ComprovacaoObservacao;
  TPessoa CiotEmissor;
  int ContratacaoTipo = 0;
  std::string Integrador;
  bool operator==(const TAdicionarOperacao&) const = default;
};

struct TObterOperacaoTransportePDF {
  std::string CodigoIdentificacaoOperacao, DocumentoViagem;
  bool operator==(const TObterOperacaoTransportePDF&) const = default;
};

struct TRetificarOperacao {
  std::string CodigoIdentificacaoOperacao;
  DateTime DataInicioViagem, DataFimViagem;
  int CodigoNCMNaturezaCarga = 0;
  double PesoCarga = 0;
  int CodigoMunicipioOrigem = 0, CodigoMunicipioDestino = 0;
  // Starts empty and independent of AdicionarOperacao.Veiculos, as do the other fields this group
  // repeats; nothing copies the original operation's values into a correction.
  TVeiculoCollection Veiculos;
  int QuantidadeSaques = 0, QuantidadeTransferencias = 0;
  double ValorSaques = 0, ValorTransferencias = 0;
  tpTipoCarga CodigoTipoCarga = tpTipoCarga::tpNaoAplicavel;
  std::string CepOrigem, CepDestino;
  int DistanciaPercorrida = 0;
  bool operator==(const TRetificarOperacao&) const = default;
};

struct TCancelarOperacao : TObjectBase {
  std::string CodigoIdentificacaoOperacao, IdOperacaoIntegradora, IdOperacaoCliente, Motivo;
  bool operator==(const TCancelarOperacao&) const = default;
};

struct TAdicionarViagem {
  std::string CodigoIdentificacaoOperacao;
  TViagemCollection Viagens;
  TPagamentoCollection Pagamentos;
  bool NaoAdicionarParcialmente = false;
  bool operator==(const TAdicionarViagem&) const = default;
};

struct TAdicionarPagamento : TObjectBase {
  std::string CodigoIdentificacaoOperacao, IdOperacaoIntegradora, IdOperacaoCliente;
  TPagamentoCollection Pagamentos;
  bool operator==(const TAdicionarPagamento&) const = default;
};

struct TCancelarPagamento {
  std::string CodigoIdentificacaoOperacao, IdPagamentoCliente, Motivo;
  bool operator==(const TCancelarPagamento&) const = default;
};

// Weight, taxes, trips and withdrawal counts are held again here, apart from those in
// AdicionarOperacao, so the closing values must be filled in their own right.
struct TEncerrarOperacao : TObjectBase {
  std::string CodigoIdentificacaoOperacao, IdOperacaoIntegradora, IdOperacaoCliente;
  double PesoCarga = 0;
  TViagemCollection Viagens;
  TPagamentoCollection Pagamentos;
  TImpostos Impostos;
  int QuantidadeSaques = 0, QuantidadeTransferencias = 0;
  double ValorSaques = 0, ValorTransferencias = 0;
  TFrete Frete;
  bool operator==(const TEncerrarOperacao&) const = default;
};

struct TObterCodigoOperacaoTransporte : TObjectBase {
  std::string IdOperacaoIntegradora, IdOperacaoCliente, CodigoIdentificacaoOperacao;
  // All switches start false, so a caller turns on each part it wants. They are separate from the
  // like-named switches in TPedagio and TRota, and setting those has no effect here.
  bool PedagioObterPraca = false, PedagioObterRota = false, ObterFavorecido = false, ObterDocumento = false,
       ObterValores = false, ObterVeiculo = false, ObterQuitacao = false, ObterUf = false, ObterPostos = false;
  bool operator==(const TObterCodigoOperacaoTransporte&) const = default;
};

struct TAlterarDataLiberacaoPagamento {
  std::string CodigoIdentificacaoOperacao, IdPagamentoCliente;
  DateTime DataDeLiberacao;
  std::string Motivo;
  bool operator==(const TAlterarDataLiberacaoPagamento&) const = default;
};

// Reuses the full invoice item, where QuantidadeDaMercadoriaNoDesembarque starts at 0; an unloaded
// quantity that was never filled therefore looks like a measured zero.
struct TRegistrarQuantidadeDaMercadoriaNoDesembarque {
  std::string CodigoIdentificacaoOperacao;
  TNotaFiscalCollection NotasFiscais;
  bool operator==(const TRegistrarQuantidadeDaMercadoriaNoDesembarque&) const = default;
};

struct TRegistrarPagamentoQuitacao {
  std::string CodigoIdentificacaoOperacao, TokenCompra;
  TNotaFiscalCollection NotasFiscais;
  bool operator==(const TRegistrarPagamentoQuitacao&) const = default;
};

struct TIncluirCartaoPortador : TObjectBase {
  TPessoa Portador;
  bool operator==(const TIncluirCartaoPortador&) const = default;
};

struct TIncluirRota : TObjectBase {
  TRota Rota;
  TPedagio Pedagio;
  bool operator==(const TIncluirRota&) const = default;
};

struct TRoterizar : TObjectBase {
  std::string VeiculoCategoria, VeiculoCategoriaEixoSuspenso;
  TRota Rota;
  TPedagio Pedagio;
  bool operator==(const TRoterizar&) const = default;
};

struct TPagamentoPedagio : TObjectBase {
  std::string CodigoIdentificacaoOperacao, IdOperacaoIntegradora, IdOperacaoCliente;
  bool operator==(const TPagamentoPedagio&) const = default;
};

// ---- the answer ----

struct TRetEnvio {
  std::string Mensagem, Codigo;
  int Versao = 0;
  // Sucesso is text, not a bool: a reply holding "false" is still a non-empty string, so test its
  // content.
  std::string Sucesso, ProtocoloServico, Token;
  TGravarProprietario Proprietario;
  TGravarVeiculo Veiculo;
  TGravarMotorista Motorista;
  // Binary data may contain zero bytes, so use size() with data(); treating it as a C string would
  // cut it at the first zero.
  std::string PDF;  // raw bytes
  std::string PDFNomeArquivo, CodigoIdentificacaoOperacao;
  DateTime DataRetificacao, Data;
  std::string Protocolo;
  int QuantidadeViagens = 0, QuantidadePagamentos = 0;
  TMensagemCollection DocumentoViagem, DocumentoPagamento;
  std::string IdPagamentoCliente;
  // Starts as in transit, so a reply that carried no state reads the same as one that reported it.
  // Check that the operation returns a state before relying on this.
  tpEstadoCIOT EstadoCiot = tpEstadoCIOT::ecEmViagem;
  TConsultaTipoCargaCollection TipoCarga;
  TAlterarDataLiberacaoPagamento AlterarDataLiberacaoPagamento;
  double ValorLiquido = 0, ValorQuebra = 0, ValorDiferencaDeFrete = 0;
  std::string CartaoNumero, Digito, Id;
  TRota Rota;
  TPedagio Pedagio;
  TPostoCollection Postos;
  TUfsCollection Ufs;
  DateTime DataEncerramento;
  std::string ProtocoloEncerramento;
  DateTime DataCancelamento;
  std::string ProtocoloCancelamento, AvisoTransportador, CodigoIdentificacaoOperacaoPrincipal, IdOperacaoCliente;
  DateTime DataInicioViagem, DataFimViagem;
  int DistanciaPercorrida = 0;
  tpTipoCarga CodigoTipoCarga = tpTipoCarga::tpNaoAplicavel;
  int CodigoNCMNaturezaCarga = 0;
  double PesoCarga = 0;
  int CargaPerfilId = 0;
  double CargaValorUnitario = 0;
  std::string VeiculoCategoria;
  TVeiculoCollection Veiculos;
  TFrete Frete;
  TParcelaCollection Parcelas;
  TQuitacao Quitacao;
  bool DiferencaFreteCredito = false, DiferencaFreteDebito = false;
  double DiferencaFreteTarifaMotorista = 0;
  bool operator==(const TRetEnvio&) const = default;
};

// The root: the operator and operation of the request and one group per operation,
// all present for the whole life of the document.
struct TCIOT {
  // TCIOTIniWriter and TCIOTIniReader keep a reference to the document, not a copy, so it must
  // outlive them. A change made after a writer is built shows up in its next GravarIni.
  TIntegradora Integradora;
  TGravarProprietario GravarProprietario;
  TGravarVeiculo GravarVeiculo;
  TGravarMotorista GravarMotorista;
  TAdicionarOperacao AdicionarOperacao;
  TObterOperacaoTransportePDF ObterOperacaoTransportePDF;
  TRetificarOperacao RetificarOperacao;
  TCancelarOperacao CancelarOperacao;
  TAdicionarViagem AdicionarViagem;
  TAdicionarPagamento AdicionarPagamento;
  TCancelarPagamento CancelarPagamento;
  TEncerrarOperacao EncerrarOperacao;
  TObterCodigoOperacaoTransporte ObterCodigoOperacaoTransporte;
  TAlterarDataLiberacaoPagamento AlterarDataLiberacaoPagamento;
  TRegistrarQuantidadeDaMercadoriaNoDesembarque RegistrarQuantidadeDaMercadoriaNoDesembarque;
  TRegistrarPagamentoQuitacao RegistrarPagamentoQuitacao;
  TIncluirCartaoPortador IncluirCartaoPortador;
  TIncluirRota IncluirRota;
  TRoterizar Roterizar;
  TPagamentoPedagio PagamentoPedagio;
  bool operator==(const TCIOT&) const = default;
};

}  // namespace orvane::dfe::ciot
