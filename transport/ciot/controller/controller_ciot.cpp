/*
 * Builds the requests for a CIOT record from its database rows, sends them to the configured
 * operator and writes the answers back to those rows. Enviar first checks the record and the rows
 * it names. Operations that change what the operator holds for the record then run through
 * einvoice::IssueRoad under a TReservaEnvio, with one of three RoadDocument subclasses; the others
 * go straight through pedidoCiot and chamarCiot. Every path shares one component, whose contract
 * list and last answer are reused, so an answer must be read or copied before the next request
 * goes. Requests are kept with masked credentials before sending, so a lost answer can be settled
 * later.
 */
#include "transport/ciot/controller/controller_ciot.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "dfe/ciot/component.h"
#include "dfe/ciot/webservices/webservices.h"
#include "einvoice/issue/controller/issue_road.h"
#include "session/classe/reserva_envio.h"
#include "einvoice/settings/zazi/dfe.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/dfe/xml.h"
#include "transport/ciot/orm/ciotdoc.h"

namespace orvane::transport {

namespace ct = dfe::ciot;
namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;
using persistence::XRegistro;

namespace {

core::Interaction& pessoaCiot() { return session().interaction(); }
// Documents and telephones pass through here before their length or emptiness is tested, so
// punctuation typed by the user does not decide which branch they take.
std::string digitosCiot(const std::string& s) { return app::TXStr::removechar(s); }

// The k-th value of an enumeration of `n` values; any code outside 1..n the first.
template <class E>
E conversao(std::int32_t codigo, int n) {
  // Column codes count from 1 and enumerators from 0: with n = 5, code 3 gives the value 2, while
  // 0 or 6 gives the value 0. An unfilled column therefore becomes the first enumerator and raises
  // nothing. The cast needs enumerators that run from 0 without gaps, in the order of the column's
  // codes.
  return codigo >= 1 && codigo <= n ? static_cast<E>(codigo - 1) : static_cast<E>(0);
}

// Returns the open query even when no row matches, so a caller that requires the row must test
// isEmpty itself. The caller owns the query, and references taken from it last as long as the
// pointer does.
std::unique_ptr<db::Query> linhaCiot(const std::string& tabela, std::int64_t codigo) {
  auto q = std::make_unique<db::Query>(session().confire());
  // A table name cannot be bound as a parameter, so it is joined into the text after
  // checkSqlIdentifier. The key column is derived from it: "veiculo" is searched by cdveiculo,
  // within the session's company.
  q->setSql("select * from " + core::checkSqlIdentifier(tabela) + " where cdempresa=:e and cd" + tabela + "=:c");
  q->setParam("e", session().cdempresa());
  q->setParam("c", codigo);
  q->open();
  return q;
}
// No row, no such column and a null all read as an empty string. A column that is renamed in the
// table thus shows up as an empty field in the request and not as an error here.
std::string tx(db::Query& q, const char* c) {
  return q.isEmpty() || q.fieldIndex(c) < 0 || q.field(c).isNull() ? std::string() : q.field(c).asString();
}
// Follows the same rule as tx with 0 as the empty value, so callers cannot tell a stored 0 from a
// null.
int in(db::Query& q, const char* c) {
  return q.isEmpty() || q.fieldIndex(c) < 0 || q.field(c).isNull() ? 0 : q.field(c).asInteger();
}
// The CPF is used for a person of type "F" and also for any row without a CNPJ; in the other cases
// the CNPJ wins even when both are filled. A row with neither gives an empty string.
std::string documento(db::Query& q) {
  const std::string cnpj = digitosCiot(tx(q, "nucnpj"));
  return tx(q, "tppessoa") == "F" || cnpj.empty() ? digitosCiot(tx(q, "nucpf")) : cnpj;
}
// Splits a typed telephone into area code and number. Thirteen digits 5511987654321 lose the 55
// and give DDD 11 and Numero 987654321; eleven digits 01133334444 lose the 0 and give 11 and
// 33334444. An eleven-digit number that begins with 55 is left whole, because there 55 is the area
// code. Empty text returns the structure untouched.
ct::TTelefone fone(const std::string& texto) {
  ct::TTelefone t;
  std::string d = digitosCiot(texto);
  // Typed with the country code (55) or the trunk prefix (0) in front, a number keeps
  // the area code and the number the operators' layouts take; a longer text is no
  // phone and is never cut into one.
  if ((d.size() == 12 || d.size() == 13) && d.compare(0, 2, "55") == 0) d.erase(0, 2);
  else if ((d.size() == 11 || d.size() == 12) && d[0] == '0') d.erase(0, 1);
  // At most eleven digits pass this test, so what reaches atoi below has at most nine digits and
  // fits an int. The exception leaves through whatever is filling the request, so one overlong
  // telephone of a party stops it.
  if (d.size() > 11) throw core::ValidationError("Telefone \"" + texto + "\" não é um número de telefone válido.");
  if (d.size() >= 10) {
    t.DDD = std::atoi(d.substr(0, 2).c_str());
    t.Numero = std::atoi(d.substr(2).c_str());
  } else if (!d.empty()) {
    // Fewer than ten digits hold no area code: 33334444 fills Numero alone and DDD keeps its
    // default.
    t.Numero = std::atoi(d.c_str());
  }
  return t;
}
// The same column names are read from the customer, carrier and company rows. A column that one of
// those tables lacks is simply left empty by tx or 0 by in.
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
  // Code 0 means the record names no such party. The query is skipped and p keeps its defaults.
  if (cdcliente == 0) return;
  auto q = linhaCiot("cliente", cdcliente);
  // A code whose row is not found is treated like no party at all, unlike the carrier and the
  // driver, whose absence raises in operacaoPrincipal.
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
  // An empty complement of a carrier or driver is sent as one blank. It must follow endereco,
  // which would otherwise overwrite it; addresses filled by endereco alone keep theirs empty.
  if (p.Endereco.Complemento.empty()) p.Endereco.Complemento = " ";
  p.Telefones.Celular = fone(tx(q, "nufone2"));
  p.Telefones.Fixo = fone(tx(q, "nufone1"));
  p.Telefones.Fax = fone(tx(q, "nufax"));
  p.Rg = tx(q, "nuidentid");
  p.Sexo = tx(q, "cdsexo");
  p.RNTRC = tx(q, "nurntrc");
  p.MeioPagamentoId = 2;
  // The row holds the state as a code while the party takes its abbreviation, so it is looked up
  // in the uf table.
  p.RgUf = TGetSQL::getStr("select sguf from uf where cduf=:u", {{"u", in(q, "cdufrg")}});
  // Dates have no helper like tx, so the empty row and the null are tested here and in the next
  // statement; a null leaves the party's date at its default.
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
    // Takes the category value not named above and any that is added later, so the function
    // returns a text for every input.
    default: return "SemCategoria";
  }
}

// The payment; `creditado` is the document of the party paid (the contracted carrier).
void pagamentoItem(ct::TPagamentoCollectionItem& i, const TCiotPagto& p, const std::string& creditado) {
  i.CpfCnpjCreditado = creditado;
  // The payment row's own code is the client's id at the operator. It stays the same when a
  // request is repeated, which is what lets the operator answer that it already holds the payment
  // (see pagamentoJaTomado).
  i.IdPagamentoCliente = std::to_string(p.cdciotpagto);
  i.DataDeLiberacao = p.dtliberacao.dateTime();
  i.Valor = p.vlpagto.toDouble();
  i.TipoPagamento = conversao<ct::TpTipoPagamento>(p.cdtppagtociot, 5);
  i.Categoria = conversao<ct::TpTipoCategoriaPagamento>(p.cdtpcategoriaciot, 5);
  i.Documento = p.nudocumento;
  // Derived from the category converted just above, so it must stay after that assignment.
  i.IndicadorPagamento = indicadorPagamento(i.Categoria);
  // A bank code of 0 stands for no bank and is sent as empty text, not as "0".
  i.InformacoesBancarias.InstituicaoBancaria = p.cdbanco ? std::to_string(p.cdbanco) : std::string();
  i.InformacoesBancarias.Agencia = p.nuagencia;
  i.InformacoesBancarias.Conta = p.nuconta;
  i.InformacoesBancarias.TipoConta = conversao<ct::tpTipoConta>(p.cdtpcontaciot, 4);
  i.InformacaoAdicional = p.dsinfadicional;
  i.CnpjFilialAbastecimento = p.nucnpjSemCaracter();
}

// Runs one query per call and returns an empty document when the carrier's row is missing, without
// raising. Callers that need the carrier test for it on their own.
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
    // A damaged NCM stops the whole request before anything is sent.
    std::int64_t ncm = 0;
    // The parser's own error names neither the record nor the invoice, so it is turned into a
    // ValidationError that gives the invoice number and keeps the parser's reason.
    try {
      ncm = core::parseInt64(n->nuncmciot);
    } catch (const std::invalid_argument& e) {
      throw core::ValidationError("NCM da nota " + x.Numero + ": " + e.what());
    }
    // An NCM has eight digits at most: 12345678 passes, while -1 and 123456789 are refused. The
    // narrowing to int that follows relies on this range.
    if (ncm < 0 || ncm > 99999999)
      throw core::ValidationError("NCM da nota " + x.Numero + ": '" + n->nuncmciot + "' não é um número inteiro válido.");
    x.CodigoNCMNaturezaCarga = static_cast<int>(ncm);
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

// Used by both the registration and the closing, so the two report taxes from the same columns of
// the record.
void impostos(ct::TImpostos& i, const TCiotDoc& d) {
  i.IRRF = d.vlirrf.toDouble();
  i.SestSenat = d.vlsestsenat.toDouble();
  i.INSS = d.vlinss.toDouble();
  i.ISSQN = d.vlissqn.toDouble();
  i.OutrosImpostos = d.vloutrosimpostos.toDouble();
  i.DescricaoOutrosImpostos = d.dsimpostos;
}

// The codes are compared as text: "01" is a truck, but "1", an empty string or an unlisted code
// gives trNaoAplicavel. An unknown code is never refused.
ct::TpTipoRodado rodadoCiot(const std::string& c) {
  if (c == "01") return ct::TpTipoRodado::trTruck;
  if (c == "02") return ct::TpTipoRodado::trToco;
  if (c == "03") return ct::TpTipoRodado::trCavalo;
  return ct::TpTipoRodado::trNaoAplicavel;
}
// Same rule as rodadoCiot: two-character codes compared as text, everything else not applicable.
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
  // The record is taken by non-const reference because its instalment, payment and trip lists are
  // read again from the database here. A missing carrier, driver or named vehicle, or a last
  // payment without a branch number, raises, so no request is built from a record that lacks them.
  a.TipoViagem = conversao<ct::TpTipoViagem>(d.cdtpviagemciot, 4);
  a.TipoPagamento = conversao<ct::TpTipoPagamento>(d.cdtppagtociot, 5);
  // Depends on the payment type converted just above: the issue is marked as free for a bank
  // transfer and for no other type.
  a.EmissaoGratuita = a.TipoPagamento == ct::TpTipoPagamento::TransferenciaBancaria;
  a.BloquearNaoEquiparado = d.bobloquearnaoequiparado == "S";
  a.MatrizCNPJ = digitosCiot(session().nucnpjEmpresa());
  // The record's code is the id under which the operator files the operation. The ObterCodigo
  // query sends the same value, and that is how an operation whose answer was lost is found again;
  // the two must stay equal.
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
  // The remarks go out only together with the code of a main operation. On a record without that
  // code they are left out even when they are filled.
  if (!d.nuciotoperacaoprincipal.empty()) {
    a.CodigoIdentificacaoOperacaoPrincipal = d.nuciotoperacaoprincipal;
    if (!d.dsobservacoesaotransportador.empty())
      a.ObservacoesAoTransportador.New().Mensagem = d.dsobservacoesaotransportador;
    if (!d.dsobservacoesaocredenciado.empty()) a.ObservacoesAoCredenciado.New().Mensagem = d.dsobservacoesaocredenciado;
  }
  // The list is read from the database at this point, so instalments changed in memory but not
  // saved do not reach the request.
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
  // Points at an element owned by d.ciotpagto. It stays valid because that list is not read again
  // before the bank data is copied further down.
  const TCiotPagto* ultimo = nullptr;
  for (const auto& p : d.ciotpagto) {
    pagamentoItem(a.Pagamentos.New(), *p, creditadoDe(d));
    ultimo = p.get();
  }
  // LerTudo has to come before the loop, since viagemItem takes each trip's invoices from memory.
  d.ciotviagem.LerTudo(d.cdciotdoc);
  for (const auto& v : d.ciotviagem) {
    a.Rota.OrigemCidadeIbge = v->cdmunicipioorigem;
    a.Rota.DestinoCidadeIbge = v->cdmunicipiodestino;
    viagemItem(a.Viagens.New(), *v);
  }
  // enviar has already looked for this row, but before the sending reservation was taken and the
  // record read again, so the test is repeated where the row is used.
  auto contratado = linhaCiot("transportadora", d.cdtransportadora);
  if (contratado->isEmpty()) throw core::ValidationError("Transportadora não está preenchida no CIOT.");
  transportadoraParte(a.Contratado, *contratado);
  // A record without payments leaves the contracted party's bank data at its defaults. With at
  // least one payment, the branch number of the last becomes mandatory.
  if (ultimo) {
    if (ultimo->nuagencia.empty()) throw core::ValidationError("Número da agência não está preenchido no pagamento.");
    auto& b = a.Contratado.InformacoesBancarias;
    b.InstituicaoBancaria = std::to_string(ultimo->cdbanco);
    b.Agencia = ultimo->nuagencia;
    // The check digit is the fifth character of the branch text: "12345" gives "5", and "1234"
    // gives none. Agencia above still carries the whole text. The length test also keeps substr
    // away from a start position past the end, which would throw.
    b.DigitoAgencia = ultimo->nuagencia.size() >= 5 ? ultimo->nuagencia.substr(4, 1) : std::string();
    b.Conta = ultimo->nuconta;
    b.TipoConta = ct::tpTipoConta::tcContaCorrente;
  }
  // Drivers are rows of the same carrier table, found by the record's cdmotorista, which is why
  // one function fills both parties.
  auto motorista = linhaCiot("transportadora", d.cdmotorista);
  if (motorista->isEmpty()) throw core::ValidationError("Motorista não está preenchido no CIOT.");
  transportadoraParte(a.Motorista, *motorista);
  a.Motorista.CNH = tx(*motorista, "nucnh");
  a.Motorista.Celular = fone(tx(*motorista, "nufone2"));
  clienteParte(a.Destinatario, d.cddestinatario);
  {
    // For this table the derived key column and the company filter are both cdempresa, so the
    // query compares the same column twice with the same value and finds the session's company.
    auto e = linhaCiot("empresa", session().cdempresa());
    a.Contratante.NomeOuRazaoSocial = tx(*e, "nmempresa");
    a.Contratante.CpfOuCnpj = digitosCiot(tx(*e, "nucnpj"));
    a.Contratante.EMail = tx(*e, "email");
    a.Contratante.ResponsavelPeloPagamento = true;
    endereco(a.Contratante.Endereco, *e);
    a.Contratante.Telefones.Fixo = fone(tx(*e, "nufone1"));
  }
  // These three parties are optional: a code of 0 on the record leaves each of them empty.
  clienteParte(a.Subcontratante, d.cdsubcontratante);
  clienteParte(a.Consignatario, d.cdconsignatario);
  clienteParte(a.TomadorServico, d.cdtomador);
  // A record may name no vehicle, and the request then carries none. A code that is filled but
  // finds no row raises.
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

// The request of operation `op` from the record (and its trip, payment or reason).
void preencher(int op, TCiotDoc& d, std::int32_t cdciotviagem, std::int32_t cdciotpagto,
               const std::string& justificativa, ct::TCIOT& c) {
  using Op = TControllerCiot::Operacao;
  // Each listed case sets Integradora.Operacao beside its own section of the request. pedidoCiot
  // reads it back to ask whether the operator offers the operation and to tell its caller what was
  // built, so a new case must set it too.
  switch (op) {
    case Op::Login: c.Integradora.Operacao = ct::TpOperacao::opLogin; break;
    case Op::Logout: c.Integradora.Operacao = ct::TpOperacao::opLogout; break;
    case Op::GravarProprietario: {
      auto t = linhaCiot("transportadora", d.cdtransportadora);
      if (t->isEmpty()) throw core::ValidationError("Transportadora não está preenchida no CIOT.");
      c.Integradora.Operacao = ct::TpOperacao::opGravarProprietario;
      auto& g = c.GravarProprietario;
      g.CNPJ = documento(*t);
      // Any person type other than "J", including an empty one, is registered as a natural person.
      g.TipoPessoa = tx(*t, "tppessoa") == "J" ? ct::tpTipoPessoa::tpJuridica : ct::tpTipoPessoa::tpFisica;
      g.RazaoSocial = tx(*t, "rzsocial");
      g.RNTRC = tx(*t, "nurntrc");
      endereco(g.Endereco, *t);
      g.Telefones.Celular = fone(tx(*t, "nufone1"));
      g.Telefones.Fixo = fone(tx(*t, "nufone2"));
      g.Telefones.Fax = fone(tx(*t, "nufax"));
      break;
    }
    case Op::GravarVeiculo: {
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
      // The vehicle row keeps the make, model and colour as codes; the request takes their names,
      // so each is looked up in its own table.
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
    case Op::GravarMotorista: {
      auto m = linhaCiot("transportadora", d.cdmotorista);
      if (m->isEmpty()) throw core::ValidationError("Motorista não está preenchido no CIOT.");
      c.Integradora.Operacao = ct::TpOperacao::opGravarMotorista;
      auto& g = c.GravarMotorista;
      g.CPF = documento(*m);
      g.Nome = tx(*m, "nmtransportadora");
      g.CNH = tx(*m, "nucnh");
      g.NomeDeSolteiraDaMae = tx(*m, "nmmae");
      // The row was shown to exist just above, so only the null needs testing; without a birth
      // date the field keeps its default.
      if (!m->field("dtnascimento").isNull()) g.DataNascimento = m->field("dtnascimento").asDate().dateTime();
      endereco(g.Endereco, *m);
      g.Telefones.Celular = fone(tx(*m, "nufone2"));
      g.Telefones.Fixo = fone(tx(*m, "nufone1"));
      g.Telefones.Fax = fone(tx(*m, "nufax"));
      break;
    }
    case Op::Adicionar:
      c.Integradora.Operacao = ct::TpOperacao::opAdicionar;
      operacaoPrincipal(c.AdicionarOperacao, d);
      break;
    // A trip is added together with exactly one payment, so both codes must find their rows or
    // nothing is built.
    case Op::AdicionarViagem: {
      TCiotViagem v;
      if (!v.Select(cdciotviagem)) throw core::ValidationError("Viagem não está preenchida no CIOT.");
      TCiotPagto p;
      if (!p.Select(cdciotpagto)) throw core::ValidationError("Pagamento não está preenchido no CIOT.");
      // Select brought the trip alone. Without this read viagemItem would find no invoices and
      // send the trip bare.
      v.ciotnota.Ler(v.cdciotviagem);
      c.Integradora.Operacao = ct::TpOperacao::opAdicionarViagem;
      auto& a = c.AdicionarViagem;
      // cdretorno holds the operation's code that the operator returned and recordAuthorisation
      // stored. enviar lets this case through only for a registered record.
      a.CodigoIdentificacaoOperacao = d.cdretorno;
      viagemItem(a.Viagens.New(), v);
      pagamentoItem(a.Pagamentos.New(), p, creditadoDe(d));
      a.NaoAdicionarParcialmente = true;
      break;
    }
    case Op::AdicionarPagamento: {
      TCiotPagto p;
      if (!p.Select(cdciotpagto)) throw core::ValidationError("Pagamento não está preenchido no CIOT.");
      c.Integradora.Operacao = ct::TpOperacao::opAdicionarPagamento;
      c.AdicionarPagamento.CodigoIdentificacaoOperacao = d.cdretorno;
      pagamentoItem(c.AdicionarPagamento.Pagamentos.New(), p, creditadoDe(d));
      break;
    }
    case Op::ObterCodigo:
      // The operator's operation of this record, by the id the registration gave it.
      c.Integradora.Operacao = ct::TpOperacao::opObterCodigoIOT;
      c.ObterCodigoOperacaoTransporte.MatrizCNPJ = digitosCiot(session().nucnpjEmpresa());
      // Must match the IdOperacaoCliente sent with the registration. It identifies the operation
      // even when cdretorno is still empty because the registration's answer never arrived.
      c.ObterCodigoOperacaoTransporte.IdOperacaoCliente = std::to_string(d.cdciotdoc);
      c.ObterCodigoOperacaoTransporte.CodigoIdentificacaoOperacao = d.cdretorno;
      break;
    case Op::Cancelar:
      c.Integradora.Operacao = ct::TpOperacao::opCancelar;
      c.CancelarOperacao.CodigoIdentificacaoOperacao = d.cdretorno;
      // The reason goes out with the cancellation alone; no other case of this switch reads it.
      c.CancelarOperacao.Motivo = justificativa;
      break;
    case Op::Encerrar: {
      c.Integradora.Operacao = ct::TpOperacao::opEncerrar;
      auto& e = c.EncerrarOperacao;
      e.CodigoIdentificacaoOperacao = d.cdretorno;
      e.PesoCarga = d.qtpesocarga;
      // The closing sends the trips and payments again in full, read afresh from the database and
      // not taken from what the registration carried.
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
    case Op::ConsultarTipoCarga: c.Integradora.Operacao = ct::TpOperacao::opConsultarTipoCarga; break;
    // An operation without a case leaves the request as it came, with the operation the new
    // contract had.
    default: break;
  }
}

// ---- the request kept and sent

// What takes the place of a credential in a request kept before it is sent: the
// operator's session token and the integrator's hash are put back only when it goes.
constexpr const char* kCredencialGuardada = "********";

// Puts the real credentials into the text that is about to go. For the token abc,
// "Token>********</" becomes "Token>abc</". The element's name is part of the search, so the same
// asterisks in another field stay as they are. The copy stored in the database is not touched,
// since xml is taken by value.
std::string comCredenciais(std::string xml, const std::string& token, const std::string& integrador) {
  for (const auto& [nome, valor] : {std::pair<std::string, const std::string*>{"Token>", &token},
                                    {"Integrador>", &integrador}}) {
    const std::string marca = nome + kCredencialGuardada + "</";
    // The value is set into finished XML text, so characters such as & and < must be escaped here;
    // no writer does it afterwards.
    const std::string novo = nome + platform::dfe::escapeXml(*valor) + "</";
    // The search resumes after the inserted text. Resuming at the start of it would loop forever
    // if a value contained the mark itself.
    for (std::size_t p = xml.find(marca); p != std::string::npos; p = xml.find(marca, p + novo.size()))
      xml.replace(p, marca.size(), novo);
  }
  return xml;
}

// The request of `op` as it is kept and sent: written by the operator's writer from
// the record, its credentials as marks. A refusal raises its message; nothing is sent.
std::string pedidoCiot(ct::TZAZiCIOT& comp, int op, TCiotDoc& d, std::int32_t cdciotviagem = 0,
                       std::int32_t cdciotpagto = 0, const std::string& justificativa = {},
                       ct::TpOperacao* operacao = nullptr) {
  // The component is shared by successive calls, so a contract left by an earlier one is dropped
  // first and the list holds just the request being built.
  comp.Contratos.Clear();
  ct::TContrato& k = comp.Contratos.Add();
  ct::TCIOT& c = k.CIOT();
  preencher(op, d, cdciotviagem, cdciotpagto, justificativa, c);
  const ct::TCIOTIntegradora integradora = comp.Configuracoes.Geral.Integradora;
  // Tested once preencher has set the operation and before any XML is written, so an operation the
  // configured operator does not offer ends here with a message.
  if (!ct::OperacaoDisponivel(integradora, c.Integradora.Operacao))
    throw core::ValidationError("Opção não implementada: " + ct::TpOperacaoToStr(c.Integradora.Operacao));
  // Only eFrete works with a session token. Its mark must be present in the kept text, because
  // comCredenciais replaces marks and does not add elements.
  if (integradora == ct::TCIOTIntegradora::ieFrete) c.Integradora.Token = kCredencialGuardada;
  // An integrator value that is empty gets no mark, so there is nothing to replace for it later.
  if (!c.Integradora.Integrador.empty()) c.Integradora.Integrador = kCredencialGuardada;
  if (operacao) *operacao = c.Integradora.Operacao;
  std::string xml = k.GerarXML();
  // Raises before xml is returned, so a request with mandatory data missing is neither kept in the
  // database nor sent.
  if (k.FaltaObrigatorio()) throw core::ValidationError("Dados obrigatórios não informados:\r" + k.Alertas());
  // k and c refer into this list and must not be used after it is emptied; the operation was
  // handed out through the pointer beforehand.
  comp.Contratos.Clear();
  return xml;
}

// What the operator answered to one request, in the road's terms.
struct RespostaCiot {
  // failure (nothing read; Rejected when nothing went), cStat (the operator's code),
  // reason, processed (the answer's body)
  einvoice::ServiceAnswer a;
  // Decides whether the two fields below mean anything: while it is false, a false sucesso is
  // silence and not a refusal.
  bool lida = false;          // the operator's answer was read
  bool sucesso = false;
  // Kept as text beside the numeric cStat because the operators' codes are compared as text, in
  // semOperacao and pagamentoJaTomado.
  std::string codigo;         // the operator's message code, as text
};

// eFrete's session token for one request (none for the other operators); raises.
std::string tokenCiot(ct::TZAZiCIOT& comp) {
  // The token is not cached: each eFrete request other than the login asks for a new one, at the
  // price of one more call to the operator.
  if (comp.Configuracoes.Geral.Integradora != ct::TCIOTIntegradora::ieFrete) return {};
  comp.Contratos.Clear();
  comp.Contratos.Add().CIOT().Integradora.Operacao = ct::TpOperacao::opLogin;
  comp.Enviar({});
  // Copied by value, because the login's answer sits in the component and is replaced by that of
  // the request that follows.
  const std::string token = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio.Token;
  comp.Contratos.Clear();
  return token;
}

// The kept request of `op` to the operator, its credentials put back. An answer the
// operator did not give (none, an empty or unreadable one, a fault, HTTP 5xx) is no
// answer: the operator may have taken the request.
RespostaCiot chamarCiot(ct::TZAZiCIOT& comp, ct::TpOperacao op, const std::string& pedido, const std::string& chave = {}) {
  RespostaCiot r;
  r.a.key = chave;
  std::string token;
  try {
    // A login request goes without a token, since it is the request that obtains one.
    if (op != ct::TpOperacao::opLogin) token = tokenCiot(comp);
  } catch (const std::exception& e) {
    // Nothing went: a refusal, the record taken back.
    r.a.failure = std::string("Login na operadora: ") + persistence::MensagemErro(e);
    r.a.reason = r.a.failure;
    // This outcome applies to the login step alone. After the request itself has been attempted, a
    // failure must not be turned into Rejected, as the operator may have taken it.
    r.a.outcome = einvoice::Outcome::Rejected;
    return r;
  }
  comp.Contratos.Clear();
  ct::TContrato& k = comp.Contratos.Add();
  k.CIOT().Integradora.Operacao = op;
  // The argument is evaluated before LerXML runs, so the integrator's value comes from the new
  // contract and not from the mark in the kept text.
  k.LerXML(comCredenciais(pedido, token, k.CIOT().Integradora.Integrador));
  ct::TCIOTEnviar& ws = comp.WebServices().CIOTEnviar;
  // The login above used this same service. Without the Clear, its answer could be taken for the
  // answer of a request that got none.
  ws.Clear();
  r.a = einvoice::callService([&] { comp.Enviar({}); }, [&] { return ws.InternalErrorCode; });
  // callService replaced the whole answer, including the key set at the start, so the key is set
  // again; the confirms methods compare it.
  r.a.key = chave;
  const ct::TRetEnvio& ret = ws.RetornoEnvio().RetEnvio;
  // An empty Sucesso means the operator stated no result. lida stays false and the outcome stays
  // as callService left it, with a text supplied if there is none.
  if (core::trimControl(ret.Sucesso).empty()) {
    if (r.a.failure.empty()) r.a.failure = "Sem resposta da operadora.";
    return r;
  }
  r.lida = true;
  r.sucesso = SucessoCiot(ret.Sucesso);
  r.codigo = core::trimControl(ret.Codigo);
  // An answer was read, so a transport error noted on the way no longer matters; left in place, it
  // would make an answered request look unanswered.
  r.a.failure.clear();
  r.a.connection = false;
  // A code that is not a number gives 0 here, and textoRecusa then leaves it out of the message.
  // The text in codigo remains exact.
  r.a.cStat = std::atoi(r.codigo.c_str());
  r.a.reason = core::trimControl(ret.Mensagem);
  r.a.processed = ws.RetWS;
  return r;
}

// The operator's codes the road reads: what it answers when it holds no operation
// for the id asked, and when it holds the payment sent already (by the client's id).
bool semOperacao(ct::TCIOTIntegradora i, const std::string& codigo) {
  // A code counts only together with its operator: "201" means no operation for eFrete and nothing
  // special for Pamcard. For any other operator the function returns false, so a refused query
  // there ends as a failure and not as NotFound.
  return (i == ct::TCIOTIntegradora::ieFrete && codigo == "201") || (i == ct::TCIOTIntegradora::iPamcard && codigo == "3");
}
bool pagamentoJaTomado(ct::TCIOTIntegradora i, const std::string& codigo) {
  // Same pairing of operator and code. A true result makes EstradaLinha count a refused payment as
  // recorded.
  return (i == ct::TCIOTIntegradora::ieFrete && codigo == "203") || (i == ct::TCIOTIntegradora::iPamcard && codigo == "5");
}

std::string textoRecusa(const einvoice::ServiceAnswer& a) {
  // With the reason "Dados inválidos" and cStat 12 the text is "Mensagem: Dados inválidos (código
  // 12)"; a cStat of 0 drops the parenthesis.
  return "Mensagem: " + (a.reason.empty() ? std::string("a operadora recusou o pedido.") : a.reason) +
         (a.cStat ? " (código " + std::to_string(a.cStat) + ")" : std::string());
}

// The mark names the ciotdoc row for trips and payments too, so every send that concerns one
// record competes for the same reservation.
einvoice::MarcaEnvio marcaCiot(std::int32_t cdciotdoc) {
  return {"ciotdoc", cdciotdoc,
          "CIOT sendo enviado por outra estação.\rAguarde o fim do envio e use \"Consultar\" para ver a situação do CIOT."};
}

// The operator asked for the operation of the record by the id its registration gave
// it: Authorised (the operation's code in `protocol`, its state beside), Cancelled
// (the answer in `event`), NotFound, or None when it did not say.
einvoice::ServiceAnswer consultarOperacao(ct::TZAZiCIOT& comp, TCiotDoc& d, ct::tpEstadoCIOT& estado) {
  einvoice::ServiceAnswer a;
  std::string pedido;
  try {
    pedido = pedidoCiot(comp, TControllerCiot::ObterCodigo, d);
  } catch (const std::exception& e) {
    // The request could not be built, so the operator was not asked. The reason is returned as a
    // failure for the caller to show.
    a.failure = persistence::MensagemErro(e);
    return a;
  }
  RespostaCiot r = chamarCiot(comp, ct::TpOperacao::opObterCodigoIOT, pedido, std::to_string(d.cdciotdoc));
  a = r.a;
  // chamarCiot reports a failed login as Rejected, which is right for a registration. For a query
  // the same outcome would read as if the operator had refused the record.
  if (!r.lida) {
    a.outcome = einvoice::Outcome::None;  // a query that did not go says nothing
    return a;
  }
  const ct::TRetEnvio& ret = comp.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
  const std::string codigo = core::trimControl(ret.CodigoIdentificacaoOperacao);
  if (r.sucesso && !codigo.empty()) {
    // Written only when the operator gave an operation code; otherwise the caller's variable keeps
    // its initial state.
    estado = ret.EstadoCiot;
    a.protocol = codigo;
    a.outcome = einvoice::Outcome::Authorised;
    if (estado == ct::tpEstadoCIOT::ecCancelado) {
      a.outcome = einvoice::Outcome::Cancelled;
      a.event = r.a.processed;
      a.eventProtocol = core::trimControl(ret.ProtocoloCancelamento);
    } else if (estado == ct::tpEstadoCIOT::ecEncerrado) {
      // A closed operation is still reported as Authorised, because it was registered. The closing
      // protocol travels beside it and the caller tells the two apart by estado.
      a.eventProtocol = core::trimControl(ret.ProtocoloEncerramento);
    }
    return a;
  }
  // NotFound rests on an explicit code from the operator. Any other refusal becomes a failure
  // below, since it does not prove that the operation does not exist.
  if (!r.sucesso && semOperacao(comp.Configuracoes.Geral.Integradora, r.codigo)) {
    a.outcome = einvoice::Outcome::NotFound;
    return a;
  }
  a.failure = textoRecusa(r.a);
  return a;
}

// Turns an empty text into a database null. The coalesce in recordAuthorisation depends on this to
// keep a stored protocol when none was received.
core::Value textoOuNulo(const std::string& s) { return s.empty() ? core::Value() : core::Value(s); }

}  // namespace

// ------------------------------------------------------------------ the CIOT on the issuing road

// The registration of the operation (code 4): its request kept in `dsxmlenvio` with
// status 99 before it goes; a lost or refused answer settled by the operator's query of
// the record's id (code 7); the code, the protocol and the answer recorded together,
// the trips and payments the registration carried taken with it.
class TControllerCiot::EstradaRegistro : public einvoice::RoadDocument {
 public:
  EstradaRegistro(ct::TZAZiCIOT& comp, std::int32_t cdciotdoc) : comp_(comp), cd_(cdciotdoc) { reload(); }
  // Changes the wording of tellPending and nothing else.
  void modoConsulta() { consulta_ = true; }
  TCiotDoc& doc() { return d_; }

  einvoice::MarcaEnvio mark() const override { return marcaCiot(cd_); }
  void reload() override {
    if (!d_.Select(cd_)) throw core::ValidationError("CIOT " + std::to_string(cd_) + " inexistente.");
    // The kept request is read by its own query, so reload refreshes the record and the copy
    // together; pending and storedCopy then speak of the same moment.
    copia_ = persistence::TGetSQL::getStr("select dsxmlenvio from ciotdoc where cdempresa=:e and cdciotdoc=:c",
                                          {{"e", session().cdempresa()}, {"c", cd_}});
  }
  bool pending() const override { return d_.cdstciotdoc == stciot::enviado; }
  std::string storedCopy() override { return copia_; }
  std::string_view idPrefix() const override { return {}; }
  // The key is the record's code as text. send passes it on to chamarCiot, which puts it in the
  // answer, and confirms compares the two.
  einvoice::SignedCopy copyOf(const std::string& stored) override {
    einvoice::SignedCopy c;
    c.xml = stored;
    c.key = std::to_string(cd_);
    return c;
  }
  bool confirms(const einvoice::SignedCopy& copy, const einvoice::ServiceAnswer& a) override {
    // An answer must belong to this record and carry an operation code before it can count as its
    // registration.
    return a.key == copy.key && !a.protocol.empty();
  }
  std::string build() override { return pedidoCiot(comp_, Adicionar, d_); }
  void storePending(platform::db::Transaction& tr, const std::string& xml) override {
    // Written before the request goes, so a break in between leaves both the status and the exact
    // text to settle from. The previous answer is cleared so it cannot be taken for the answer to
    // this request.
    tr.execute("update ciotdoc set cdstciotdoc = 99, dsxmlenvio = :x, dsxmlretorno = null where cdempresa = :e and "
               "cdciotdoc = :c",
               {{"x", xml}, {"e", session().cdempresa()}, {"c", cd_}});
  }

  einvoice::ServiceAnswer send(const einvoice::SignedCopy& copy) override {
    // A query may have left another state here. recordAuthorisation reads it, so a fresh
    // registration must start as travelling or it could be stored as closed.
    estado_ = ct::tpEstadoCIOT::ecEmViagem;
    RespostaCiot r = chamarCiot(comp_, ct::TpOperacao::opAdicionar, copy.xml, copy.key);
    einvoice::ServiceAnswer a = r.a;
    if (!r.lida) return a;
    const ct::TRetEnvio& ret = comp_.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
    mensagens_.clear();
    // The messages are copied now because the query made after a refusal replaces the answer held
    // by the component.
    for (const auto& m : ret.DocumentoViagem) mensagens_.push_back(m.Mensagem);
    if (r.sucesso) {
      // Two different values: a.protocol is the operation's code and ends in cdretorno, while
      // protocolo_ is the protocol of the registration and ends in cdprotocolo.
      a.protocol = core::trimControl(ret.CodigoIdentificacaoOperacao);
      protocolo_ = core::trimControl(ret.Protocolo);
      // Success without an operation code cannot be recorded as authorised, since later operations
      // need that code; it is passed on as a failure.
      if (!a.protocol.empty()) a.outcome = einvoice::Outcome::Authorised;
      else a.failure = "A operadora aceitou o pedido sem informar o código da operação.";
      return a;
    }
    // Refused: whether the operator holds an operation for this record (an earlier send
    // whose answer was lost) only its query says.
    einvoice::ServiceAnswer q = query(copy);
    // The operator holds nothing for this record, so the refusal stands, and the first answer is
    // returned with its own reason.
    if (q.outcome == einvoice::Outcome::NotFound) {
      a.outcome = einvoice::Outcome::Rejected;
      return a;
    }
    if (q.outcome == einvoice::Outcome::Cancelled) {
      // Held cancelled: the road asks again and records it from this answer.
      consultada_ = q;
      a.outcome = einvoice::Outcome::Held;
      return a;
    }
    // Both texts are joined, so the user sees why the send was refused as well as why the query
    // did not settle it.
    if (q.outcome == einvoice::Outcome::None)
      q.failure = textoRecusa(a) + "\rA consulta da operação não teve resposta: " + q.failure;
    // An operation was found although this send was refused: the answer of the query is used, and
    // an earlier registration is recorded through it.
    return q;
  }
  einvoice::ServiceAnswer query(const einvoice::SignedCopy&) override {
    // The answer saved by send serves one query and is then dropped, so a later query goes to the
    // operator again.
    if (consultada_) {
      const einvoice::ServiceAnswer q = *consultada_;
      consultada_.reset();
      return q;
    }
    // The query brings no registration protocol. Clearing the old one makes recordAuthorisation
    // pass null and keep what the column holds.
    protocolo_.clear();
    return consultarOperacao(comp_, d_, estado_);
  }

  void recordAuthorisation(platform::db::Transaction& tr, const einvoice::SignedCopy&,
                           const einvoice::ServiceAnswer& a) override {
    // A query can find the operation already closed at the operator; the record then goes straight
    // to closed, with the closing protocol, instead of to registered.
    const std::int32_t st = estado_ == ct::tpEstadoCIOT::ecEncerrado ? stciot::encerrado : stciot::registrado;
    tr.execute("update ciotdoc set cdstciotdoc = :s, cdretorno = :r, cdprotocolo = coalesce(:p, cdprotocolo), "
               "dsxmlretorno = :x, cdprotocoloencerramento = :pe where cdempresa = :e and cdciotdoc = :c",
               {{"s", st},
                {"r", a.protocol},
                {"p", textoOuNulo(protocolo_)},
                {"x", textoOuNulo(a.processed)},
                {"pe", textoOuNulo(st == stciot::encerrado ? a.eventProtocol : std::string())},
                {"e", session().cdempresa()},
                {"c", cd_}});
    // Same transaction as the record's status, so the operation and the rows it carried change
    // together or not at all.
    carregadas(tr);
  }
  // An operation is never denied: taken as a refusal.
  void recordDenial(platform::db::Transaction& tr, const einvoice::SignedCopy&, const einvoice::ServiceAnswer& a) override {
    recordRejection(tr, a);
  }
  void recordRejection(platform::db::Transaction& tr, const einvoice::ServiceAnswer&) override {
    // Back to an editable status with the kept request dropped, so the next send builds a new one
    // from the corrected record.
    tr.execute("update ciotdoc set cdstciotdoc = 1, dsxmlenvio = null where cdempresa = :e and cdciotdoc = :c",
               {{"e", session().cdempresa()}, {"c", cd_}});
  }
  bool recordCancelled(platform::db::Transaction& tr, const einvoice::SignedCopy&,
                       const einvoice::ServiceAnswer& a) override {
    tr.execute("update ciotdoc set cdstciotdoc = 3, cdretorno = :r, dsxmlcancelamento = :x, "
               "cdprotocolocancelamento = :p where cdempresa = :e and cdciotdoc = :c",
               {{"r", a.protocol},
                {"x", textoOuNulo(a.event)},
                {"p", textoOuNulo(a.eventProtocol)},
                {"e", session().cdempresa()},
                {"c", cd_}});
    // The operation did exist at the operator before it was cancelled, so its trips and payments
    // are marked as taken here too.
    carregadas(tr);
    return true;
  }
  void tellPending(const std::string& why) override {
    // The word endings follow the noun: "A consulta ... concluída" and "O envio ... concluído".
    pessoaCiot().ask(core::MessageKind::Warning,
                     std::string(consulta_ ? "A consulta" : "O envio") + " do CIOT " + std::to_string(cd_) +
                         " não foi concluíd" + (consulta_ ? "a" : "o") + ":\r" + why +
                         "\rA operadora pode ter registrado a operação: o CIOT fica na situação Enviado com o pedido "
                         "guardado.\rUse \"Consultar\" (ou \"Enviar\" de novo) para buscar na operadora o resultado "
                         "antes de qualquer novo envio.",
                     core::ButtonOk);
  }
  void tellRejection(const einvoice::ServiceAnswer& a) override { pessoaCiot().inform(textoRecusa(a)); }
  void tellNotFound() override {
    pessoaCiot().inform("A operadora não tem operação de transporte para o CIOT " + std::to_string(cd_) +
                        ": ele volta para Digitado.");
  }
  bool askAgain(const std::string&, const char*) override { return false; }
  const std::vector<std::string>& mensagens() const { return mensagens_; }

 private:
  // The trips and payments the registration carried: the operator took them with it.
  void carregadas(platform::db::Transaction& tr) {
    // The null test is needed because in SQL a null nustenvio compared with '00' is not true, so
    // rows never sent would be skipped. Rows already at '00' are not written again.
    for (const char* t : {"ciotviagem", "ciotpagto"})
      tr.execute(std::string("update ") + t + " set nustenvio = '00' where cdempresa = :e and cdciotdoc = :c and "
                                              "(nustenvio is null or nustenvio <> '00')",
                 {{"e", session().cdempresa()}, {"c", cd_}});
  }
  ct::TZAZiCIOT& comp_;
  std::int32_t cd_;
  TCiotDoc d_;
  // copia_ is the request as of the last reload; protocolo_ belongs to the last successful send
  // and is emptied by a query.
  std::string copia_, protocolo_;
  // Set by send and query, read by recordAuthorisation to choose between registered and closed.
  ct::tpEstadoCIOT estado_ = ct::tpEstadoCIOT::ecEmViagem;
  std::vector<std::string> mensagens_;
  // Filled when a refused registration turns out to be held as cancelled, and emptied by the next
  // query.
  std::optional<einvoice::ServiceAnswer> consultada_;
  bool consulta_ = false;
};

// A trip (code 5, with its payment) or a payment (code 6) added to a registered
// operation: its request kept in the row with '99' before it goes, the answer recorded
// with '00'. The operator has no query of a trip or a payment: a pending one is settled
// by its kept request sent again, which the operator takes once (by the client's id
// of the payment) and refuses as held otherwise.
class TControllerCiot::EstradaLinha : public einvoice::RoadDocument {
 public:
  // For a payment alone cdciotviagem is 0. The payment's code is given in both operations, since a
  // trip carries one.
  EstradaLinha(ct::TZAZiCIOT& comp, TCiotDoc& d, int op, std::int32_t cdciotviagem, std::int32_t cdciotpagto)
      : comp_(comp), d_(d), op_(op), viagem_(cdciotviagem), pagto_(cdciotpagto) {
    reload();
  }
  // Names the row that keeps the request: the trip's when a trip is sent, even though its payment
  // goes in the same request.
  const char* tabela() const { return op_ == AdicionarViagem ? "ciotviagem" : "ciotpagto"; }
  std::int32_t codigo() const { return op_ == AdicionarViagem ? viagem_ : pagto_; }
  std::string situacao() const { return situacao_; }

  einvoice::MarcaEnvio mark() const override { return marcaCiot(d_.cdciotdoc); }
  void reload() override {
    const std::string t = tabela();
    const db::Params p{{"e", session().cdempresa()}, {"c", codigo()}};
    // State and copy are read together because pending needs both. A payment sent inside a trip
    // stands at '99' with no copy of its own, so taken alone it is not pending, and enviar refuses
    // it.
    situacao_ = persistence::TGetSQL::getStr("select nustenvio from " + t + " where cdempresa=:e and cd" + t + "=:c", p);
    copia_ = persistence::TGetSQL::getStr("select dsxmlenvio from " + t + " where cdempresa=:e and cd" + t + "=:c", p);
  }
  // Sent and its outcome not known, with the request this row keeps.
  bool pending() const override { return situacao_ == "99" && !copia_.empty(); }
  std::string storedCopy() override { return copia_; }
  std::string_view idPrefix() const override { return {}; }
  einvoice::SignedCopy copyOf(const std::string& stored) override {
    einvoice::SignedCopy c;
    c.xml = stored;
    c.key = std::to_string(codigo());
    return c;
  }
  // No protocol is demanded here, unlike in the registration: a payment the operator already holds
  // counts as authorised whether or not a protocol comes with that answer.
  bool confirms(const einvoice::SignedCopy& copy, const einvoice::ServiceAnswer& a) override { return a.key == copy.key; }
  std::string build() override { return pedidoCiot(comp_, op_, d_, viagem_, pagto_); }
  // Answer and protocol are passed empty, so those of an earlier attempt become null along with
  // the new state.
  void storePending(platform::db::Transaction& tr, const std::string& xml) override { marcar(tr, "'99'", xml, {}, {}); }

  einvoice::ServiceAnswer send(const einvoice::SignedCopy& copy) override {
    // When reenvio_ already holds a refusal for this copy, it is returned and the request does not
    // go out again.
    if (const einvoice::ServiceAnswer* recusa = reenvio_.refusal(copy)) return *recusa;
    const ct::TpOperacao op =
        op_ == AdicionarViagem ? ct::TpOperacao::opAdicionarViagem : ct::TpOperacao::opAdicionarPagamento;
    RespostaCiot r = chamarCiot(comp_, op, copy.xml, copy.key);
    einvoice::ServiceAnswer a = r.a;
    if (!r.lida) return a;
    const ct::TRetEnvio& ret = comp_.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
    a.protocol = core::trimControl(ret.ProtocoloServico);
    // An eFrete refusal with code "203" counts as authorised, because it says the payment is
    // already there. Any other refusal that was read is Rejected, which frees the row.
    if (r.sucesso || pagamentoJaTomado(comp_.Configuracoes.Geral.Integradora, r.codigo))
      a.outcome = einvoice::Outcome::Authorised;
    else
      a.outcome = einvoice::Outcome::Rejected;
    return a;
  }
  // The kept request again: taken now, or refused as held, it is at the operator once.
  einvoice::ServiceAnswer query(const einvoice::SignedCopy& copy) override {
    // The resend goes through send with the same text and so the same client id of the payment, on
    // which the recognition of a repeat depends.
    return reenvio_.ask(copy, [&] { return send(copy); });
  }

  void recordAuthorisation(platform::db::Transaction& tr, const einvoice::SignedCopy& copy,
                           const einvoice::ServiceAnswer& a) override {
    // The request is written again beside its answer, so the row keeps both once it reaches '00'.
    marcar(tr, "'00'", copy.xml, a.processed, a.protocol);
  }
  void recordDenial(platform::db::Transaction& tr, const einvoice::SignedCopy&, const einvoice::ServiceAnswer& a) override {
    recordRejection(tr, a);
  }
  void recordRejection(platform::db::Transaction& tr, const einvoice::ServiceAnswer&) override {
    // State, request, answer and protocol all return to null, so the next send builds its request
    // from the row as it then stands.
    marcar(tr, "null", {}, {}, {});
  }
  void tellPending(const std::string& why) override {
    pessoaCiot().ask(core::MessageKind::Warning,
                     std::string("O envio ") + (op_ == AdicionarViagem ? "da viagem " : "do pagamento ") +
                         std::to_string(codigo()) + " não foi concluído:\r" + why +
                         "\rA operadora pode tê-lo recebido: o pedido fica guardado e o próximo envio manda o mesmo "
                         "pedido, que a operadora não registra duas vezes.",
                     core::ButtonOk);
  }
  void tellRejection(const einvoice::ServiceAnswer& a) override { pessoaCiot().inform(textoRecusa(a)); }
  bool askAgain(const std::string&, const char*) override { return false; }

 private:
  // The trip and the payment it carries, or the payment: their state, request, answer
  // and protocol.
  void marcar(platform::db::Transaction& tr, const char* estado, const std::string& pedido, const std::string& resposta,
              const std::string& protocolo) {
    // The state is joined into the SQL as it is written, quotes included, so it must come from the
    // constants passed in this class. The table name also gives the key column: "ciotpagto" is
    // searched by cdciotpagto.
    auto linha = [&](const std::string& t, std::int32_t cd, const std::string& x) {
      tr.execute("update " + t + " set nustenvio = " + estado +
                     ", dsxmlenvio = :x, dsxmlretorno = :r, cdprotocolo = :p where cdempresa = :e and cd" + t + " = :c",
                 {{"x", textoOuNulo(x)},
                  {"r", textoOuNulo(resposta)},
                  {"p", textoOuNulo(protocolo)},
                  {"e", session().cdempresa()},
                  {"c", cd}});
    };
    // The request is kept by the row it is of: the trip's carries its payment.
    if (op_ == AdicionarViagem) linha("ciotviagem", viagem_, pedido);
    // When a trip is sent, its payment takes the same state but a null request; that null is what
    // tells enviar the request lies in another row.
    if (pagto_) linha("ciotpagto", pagto_, op_ == AdicionarViagem ? std::string() : pedido);
  }
  ct::TZAZiCIOT& comp_;
  // The caller's record is used by reference, unlike in EstradaRegistro, which loads its own.
  TCiotDoc& d_;
  int op_;
  std::int32_t viagem_, pagto_;
  std::string situacao_, copia_;
  einvoice::ResendQuery reenvio_;
};

// The cancellation (code 10) or the closing (code 12) of the registered operation on
// the road's cancellation: the answer recorded with the new status; a lost answer, or a
// refusal, settled by the operator's query of the operation's state.
class TControllerCiot::EstradaEvento : public einvoice::RoadDocument {
 public:
  EstradaEvento(ct::TZAZiCIOT& comp, TCiotDoc& d, int op) : comp_(comp), d_(d), op_(op) {}
  // Carries the key alone: no request is kept for a cancellation or a closing, so the copy has no
  // text.
  einvoice::SignedCopy operacao() const {
    einvoice::SignedCopy c;
    c.key = std::to_string(d_.cdciotdoc);
    return c;
  }

  einvoice::MarcaEnvio mark() const override { return marcaCiot(d_.cdciotdoc); }
  void reload() override { d_.Select(d_.cdciotdoc); }
  // Nothing is stored before this road sends, so there is never a kept request to settle. A lost
  // answer is resolved by asking the operator for the operation's state, and the methods for
  // building, keeping and sending a document are empty.
  bool pending() const override { return false; }
  std::string storedCopy() override { return {}; }
  std::string build() override { return {}; }
  std::string_view idPrefix() const override { return {}; }
  void storePending(platform::db::Transaction&, const std::string&) override {}
  einvoice::ServiceAnswer send(const einvoice::SignedCopy&) override { return {}; }

  einvoice::ServiceAnswer sendCancellation(const einvoice::SignedCopy& copy, const std::string& justificativa) override {
    // Built at the moment of sending from the record as it stands. A failure to build raises
    // before the operator is contacted.
    const std::string pedido = pedidoCiot(comp_, op_, d_, 0, 0, justificativa);
    RespostaCiot r =
        chamarCiot(comp_, cancelar() ? ct::TpOperacao::opCancelar : ct::TpOperacao::opEncerrar, pedido, copy.key);
    einvoice::ServiceAnswer a = r.a;
    if (!r.lida) return a;
    const ct::TRetEnvio& ret = comp_.WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
    if (r.sucesso) {
      a.outcome = einvoice::Outcome::Cancelled;
      a.event = r.a.processed;
      a.eventProtocol = core::trimControl(ret.Protocolo);
      // The event must not be empty for a completed cancellation, so the operator's success text
      // stands in when the answer has no body.
      if (a.event.empty()) a.event = ret.Sucesso;
      return a;
    }
    // Refused: the operator's state of the operation decides (a cancellation or a
    // closing whose answer was lost is refused as done already).
    a.outcome = einvoice::Outcome::Held;
    return a;
  }
  einvoice::ServiceAnswer query(const einvoice::SignedCopy&) override {
    // Starts as travelling, which counts as not done for both events, so a query that does not set
    // the state cannot report the event as completed.
    ct::tpEstadoCIOT estado = ct::tpEstadoCIOT::ecEmViagem;
    einvoice::ServiceAnswer q = consultarOperacao(comp_, d_, estado);
    // The event of this road: the closing found counts as done for a closing, and a
    // cancellation for a cancellation.
    const bool feito = cancelar() ? estado == ct::tpEstadoCIOT::ecCancelado : estado == ct::tpEstadoCIOT::ecEncerrado;
    // Here Cancelled means that this road's event took place. In a closing, a state of ecEncerrado
    // turns Authorised into Cancelled; in a cancellation the same state stays Authorised, because
    // the operation was not cancelled. A closing that finds the operation cancelled becomes
    // Authorised, so it is not stored as closed.
    if (q.outcome == einvoice::Outcome::Authorised || q.outcome == einvoice::Outcome::Cancelled) {
      q.outcome = feito ? einvoice::Outcome::Cancelled : einvoice::Outcome::Authorised;
      // consultarOperacao fills the event for a cancelled operation only, so a closing that was
      // found takes the body of the query's answer.
      if (feito && q.event.empty()) q.event = q.processed;
    }
    return q;
  }
  // The record is already registered, so these outcomes change nothing in it; recordCancelled
  // alone writes for this road.
  void recordAuthorisation(platform::db::Transaction&, const einvoice::SignedCopy&, const einvoice::ServiceAnswer&) override {}
  void recordDenial(platform::db::Transaction&, const einvoice::SignedCopy&, const einvoice::ServiceAnswer&) override {}
  void recordRejection(platform::db::Transaction&, const einvoice::ServiceAnswer&) override {}
  bool recordCancelled(platform::db::Transaction& tr, const einvoice::SignedCopy&,
                       const einvoice::ServiceAnswer& a) override {
    // The suffix selects the pair of columns: dsxmlcancelamento with cdprotocolocancelamento, or
    // dsxmlencerramento with cdprotocoloencerramento. It comes from these two constants, so it can
    // be joined into the SQL.
    const std::string coluna = cancelar() ? "cancelamento" : "encerramento";
    tr.execute("update ciotdoc set cdstciotdoc = :s, dsxml" + coluna + " = :x, cdprotocolo" + coluna +
                   " = :p where cdempresa = :e and cdciotdoc = :c",
               {{"s", cancelar() ? stciot::cancelado : stciot::encerrado},
                {"x", textoOuNulo(a.event)},
                {"p", textoOuNulo(a.eventProtocol)},
                {"e", session().cdempresa()},
                {"c", d_.cdciotdoc}});
    return true;
  }
  void tellPending(const std::string& why) override { tellCancellationPending(why); }
  void tellCancellationPending(const std::string& why) override {
    pessoaCiot().ask(core::MessageKind::Warning,
                     std::string(cancelar() ? "O cancelamento" : "O encerramento") + " do CIOT " +
                         std::to_string(d_.cdciotdoc) + " não teve resposta da operadora:\r" + why +
                         "\rO CIOT continua registrado no sistema; um novo \"" + (cancelar() ? "Cancelar" : "Encerrar") +
                         "\" busca na operadora o que ela registrou antes de qualquer novo envio.",
                     core::ButtonOk);
  }
  void tellRejection(const einvoice::ServiceAnswer& a) override { pessoaCiot().inform(textoRecusa(a)); }

 private:
  // The object is created for Cancelar or Encerrar, so whatever is not a cancellation is handled
  // as a closing.
  bool cancelar() const { return op_ == Cancelar; }
  ct::TZAZiCIOT& comp_;
  TCiotDoc& d_;
  int op_;
};

// Letter case does not matter: "TRUE" and "True" count as success, while "1" and an empty text do
// not. chamarCiot sorts out the empty text first, so false there means a refusal.
bool SucessoCiot(const std::string& sucesso) { return core::lowerAscii(core::trimControl(sucesso)) == "true"; }

TControllerCiot::TControllerCiot() : comp_(std::make_unique<ct::TZAZiCIOT>()) {
  // The settings must be read before they are applied to the component; the later calls rely on
  // the operator and credentials set here.
  einvoice::TDfeZazi& dfe = einvoice::TDfeZazi::sessao();
  dfe.LerConfiguracao();
  dfe.AplicarConfiguracao(*comp_);
  // The certificate's expiry date kept and its reminder, and the homologation notice.
  dfe.AvisarEmissao(*comp_, false);
}

TControllerCiot::~TControllerCiot() = default;

bool TControllerCiot::Enviar(std::int32_t acdtpoperacao, std::int32_t acdciotdoc, std::int32_t acdciotviagem,
                             std::int32_t acdciotpagto, const std::string& adsjustificativa) {
  // Operations whose request would carry sample values instead of the record's.
  switch (acdtpoperacao) {
    // Refused before a controller is created, so neither the settings nor the operator are
    // touched.
    case ObterPdf: case Retificar: case CancelarPagamento: case AlterarDataLiberacao: case RegistrarDesembarque:
    case RegistrarQuitacao:
      throw core::ValidationError("Operação " + std::to_string(acdtpoperacao) +
                                  " do CIOT ainda não envia os dados do registro: nada foi enviado.");
    default: break;
  }
  // Each call gets its own controller, so the settings are read anew and no contract or answer is
  // left over from an earlier operation.
  TControllerCiot w;
  return w.enviar(acdtpoperacao, acdciotdoc, acdciotviagem, acdciotpagto, adsjustificativa);
}

bool TControllerCiot::EnviarEFrete(std::int32_t acdciotdoc) {
  // Owner, vehicle and driver are registered in this order before the operation that names them.
  // The first one refused ends the sequence with false, and a missing row raises out of it. The
  // vehicle is mandatory on this path, whereas Adicionar by itself accepts a record without one.
  for (int op : {GravarProprietario, GravarVeiculo, GravarMotorista})
    if (!Enviar(op, acdciotdoc)) return false;
  return Enviar(Adicionar, acdciotdoc);
}

bool TControllerCiot::enviar(std::int32_t op, std::int32_t cdciotdoc, std::int32_t cdciotviagem,
                             std::int32_t cdciotpagto, const std::string& justificativa) {
  TCiotDoc d;
  // Login and logout concern no record, so d stays blank and the code passed in is ignored.
  if (op != Login && op != Logout) {
    if (!d.Select(cdciotdoc)) throw core::ValidationError("CIOT " + std::to_string(cdciotdoc) + " inexistente.");
    // A record in the sent status is let through as well, so that sending again settles the
    // request it keeps.
    if (op == Adicionar && d.cdstciotdoc != stciot::digitado && d.cdstciotdoc != stciot::enviado)
      throw core::ValidationError("CIOT já foi registrado na operadora.");
    if ((op == Cancelar || op == Encerrar || op == AdicionarViagem || op == AdicionarPagamento) &&
        d.cdstciotdoc != stciot::registrado)
      throw core::ValidationError("CIOT não está registrado na operadora.");
  }
  // What the request names must exist before anything goes out.
  auto exigir = [](const char* tabela, std::int64_t codigo, const char* mensagem) {
    // Code 0 is refused without a query. These tests come before the reservation and the login, so
    // an incomplete record costs no call to the operator.
    if (codigo == 0 || linhaCiot(tabela, codigo)->isEmpty()) throw core::ValidationError(mensagem);
  };
  if (op == GravarProprietario || op == Adicionar)
    exigir("transportadora", d.cdtransportadora, "Transportadora não está preenchida no CIOT.");
  // Required only when the vehicle itself is registered; for Adicionar the vehicle is optional and
  // is tested while the request is built.
  if (op == GravarVeiculo) exigir("veiculo", d.cdveiculo, "Veículo não está preenchido no CIOT.");
  if (op == GravarMotorista || op == Adicionar)
    exigir("transportadora", d.cdmotorista, "Motorista não está preenchido no CIOT.");
  if (op == AdicionarViagem) exigir("ciotviagem", cdciotviagem, "Viagem não está preenchida no CIOT.");
  if (op == AdicionarViagem || op == AdicionarPagamento)
    exigir("ciotpagto", cdciotpagto, "Pagamento não está preenchido no CIOT.");

  if (op == Adicionar || op == AdicionarViagem || op == AdicionarPagamento || op == Cancelar || op == Encerrar) {
    // What the operator registers goes on the issuing road, under the record's mark.
    einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), marcaCiot(cdciotdoc),
                                    session().cdcomputador());
    // Read again now that the reservation is held, because another station may have changed the
    // record since the first read. The reservation lasts until this block returns.
    if (!d.Select(cdciotdoc)) throw core::ValidationError("CIOT " + std::to_string(cdciotdoc) + " inexistente.");
    if (op == Adicionar) {
      EstradaRegistro estrada(*comp_, cdciotdoc);
      const einvoice::RoadEnd fim = einvoice::IssueRoad(estrada).send(false);
      // Shown after the road has ended, from the copies kept by send, so the answers and messages
      // of the road do not mix with them.
      for (const std::string& m : estrada.mensagens()) pessoaCiot().inform("Mensagem: " + m);
      return fim == einvoice::RoadEnd::Authorised;
    }
    if (op == AdicionarViagem || op == AdicionarPagamento) {
      EstradaLinha estrada(*comp_, d, op, op == AdicionarViagem ? cdciotviagem : 0, cdciotpagto);
      // A payment (or trip) the operator took is never sent again; one in "99" goes as it was kept.
      for (auto [tabela, cd, nome] : {std::tuple{"ciotviagem", op == AdicionarViagem ? cdciotviagem : 0, "A viagem"},
                                      {"ciotpagto", cdciotpagto, "O pagamento"}}) {
        // When a payment is sent alone there is no trip to examine, and its code is 0.
        if (cd == 0) continue;
        const std::string t = tabela;
        const std::string st = persistence::TGetSQL::getStr(
            "select nustenvio from " + t + " where cdempresa=:e and cd" + t + "=:c",
            {{"e", session().cdempresa()}, {"c", cd}});
        // '00' marks a row the operator took. For a trip both the trip and its payment are tested,
        // so a payment already sent cannot go a second time inside a trip.
        if (st == "00")
          throw core::ValidationError(std::string(nome) + " " + std::to_string(cd) +
                                      " já foi enviado à operadora: nada foi enviado.");
        // Example: payment 8 went inside trip 5 and got no answer. Its row is at '99' without a
        // request, so sending it alone is refused, and sending trip 5 again settles both. A row at
        // '99' that keeps its own request passes and is resent as it was.
        if (st == "99" && !estrada.pending())
          throw core::ValidationError(std::string(nome) + " " + std::to_string(cd) +
                                      " tem um envio sem resposta em outro pedido: envie aquele pedido de novo.");
      }
      return einvoice::IssueRoad(estrada).send(false) == einvoice::RoadEnd::Authorised;
    }
    EstradaEvento estrada(*comp_, d, op);
    return einvoice::IssueRoad(estrada).cancel(estrada.operacao(), justificativa) == einvoice::RoadEnd::Cancelled;
  }

  // The registrations of the parties and the queries: nothing of the record changes.
  ct::TpOperacao operacao = ct::TpOperacao::opLogin;
  // operacao receives the operation preencher chose; chamarCiot needs it to route the request, so
  // its initial value is just a placeholder.
  const std::string pedido = pedidoCiot(*comp_, op, d, cdciotviagem, cdciotpagto, justificativa, &operacao);
  const RespostaCiot r = chamarCiot(*comp_, operacao, pedido);
  // These operations keep no pending state in the record, so silence from the operator is raised
  // to the caller instead of being settled later.
  if (!r.lida) throw core::ValidationError(r.a.failure);
  const ct::TRetEnvio& ret = comp_->WebServices().CIOTEnviar.RetornoEnvio().RetEnvio;
  for (const auto& m : ret.DocumentoViagem) pessoaCiot().inform("Mensagem: " + m.Mensagem);
  // The general message is shown when a refusal brought no message of its own per document, so the
  // user sees a reason without seeing it twice.
  if (!r.sucesso && ret.DocumentoViagem.Count() == 0 && !ret.Mensagem.empty())
    pessoaCiot().inform("Mensagem: " + ret.Mensagem);
  comp_->Contratos.Clear();
  return r.sucesso;
}

bool TControllerCiot::Consultar(std::int32_t acdciotdoc) {
  TControllerCiot w;
  einvoice::TReservaEnvio reserva(session().confire(), session().cdempresa(), marcaCiot(acdciotdoc),
                                  session().cdcomputador());
  EstradaRegistro estrada(*w.comp_, acdciotdoc);
  estrada.modoConsulta();
  einvoice::IssueRoad road(estrada);
  // A reference into the road object, so it reflects whatever its reload reads later.
  const TCiotDoc& d = estrada.doc();
  if (estrada.pending() && !estrada.storedCopy().empty()) {
    const einvoice::RoadEnd r = road.settle(false);
    // True means that the matter was settled, whichever way it ended; a refusal or an operation
    // not found also counts.
    return r != einvoice::RoadEnd::Pending && r != einvoice::RoadEnd::Nothing;
  }
  // Reached when there is no kept request to settle. A record in any other status has been through
  // the operator already, so there is no code to look for.
  if (d.cdstciotdoc != stciot::digitado && d.cdstciotdoc != stciot::enviado)
    throw core::ValidationError("O CIOT " + std::to_string(acdciotdoc) + " já tem o código " + d.cdretorno +
                                " da operadora.");
  // A record without its code: the operator is asked whether it holds the operation.
  const einvoice::SignedCopy copia = estrada.copyOf({});
  const einvoice::ServiceAnswer q = estrada.query(copia);
  // Silence proves nothing about the operation, so the record is left as it is and the user is
  // told.
  if (q.outcome == einvoice::Outcome::None) {
    pessoaCiot().inform("A consulta do CIOT " + std::to_string(acdciotdoc) + " não teve resposta da operadora:\r" +
                        (q.failure.empty() ? std::string("Sem resposta da operadora.") : q.failure));
    return false;
  }
  if (q.outcome == einvoice::Outcome::NotFound) {
    pessoaCiot().inform("A operadora não tem operação de transporte para o CIOT " + std::to_string(acdciotdoc) + ".");
    return false;
  }
  // An operation was found: the road judges the answer already obtained and records it through
  // estrada, without asking the operator a first time again.
  const einvoice::RoadEnd r = road.judgeQuery(copia, q, false, false);
  return r == einvoice::RoadEnd::Authorised || r == einvoice::RoadEnd::Other;
}

}  // namespace orvane::transport
