// The Pamcard freight contract (context "InsertFreightContract"): favoured parties,
// trip, vehicles, the first trip's documents with their fiscal parties, route, tolls,
// freight, instalments and settlement.
#include <string>

#include "dfe/ciot/xml/pamcard_writer.h"

namespace orvane::dfe::ciot {

using Tp = TCIOTW_Pamcard::Tipo;

// Declared outside the unnamed namespace on purpose: inside it, this would name a different
// function with internal linkage, and the calls below would not link.
int inteiro32(std::string_view s);

namespace {

// Joins prefix, number and suffix into one key, so "viagem.favorecido", 2 and ".nome" give
// "viagem.favorecido2.nome".
std::string chave(std::string_view prefixo, std::size_t n, std::string_view sufixo) {
  return std::string(prefixo) + std::to_string(n) + std::string(sufixo);
}

// Puts the number where the template has "%d", so "viagem.veiculo%d.placa" with 1 gives
// "viagem.veiculo1.placa". Only the first "%d" is replaced, and a template without one comes back
// unchanged. This is plain text replacement, not printf formatting.
std::string numerar(std::string_view modelo, std::size_t a) {
  std::string s(modelo);
  auto at = s.find("%d");
  if (at != std::string::npos) s.replace(at, 2, std::to_string(a));
  return s;
}

// Keeps only ASCII letters and digits, whatever the locale, so separators, spaces and the bytes of
// accented letters are dropped. Case is left as it came: "abc-1D23" becomes "abc1D23".
std::string letrasEDigitos(std::string_view s) {
  std::string out;
  for (char c : s)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  return out;
}

// Holds one pass over one operation. Both constructor arguments are kept as references, so the
// writer and the operation must outlive the object. The running indexes of favoured and fiscal
// parties live in the writer, not here, which is why the methods reset them before numbering.
class Contrato {
 public:
  Contrato(TCIOTW_Pamcard& w, const TAdicionarOperacao& a) : w_(w), a_(a) {}

  void gerar();

 private:
  // The short helpers below fix the field type and the smallest size of 1, leaving key, value,
  // largest size and the obr flag to the caller. Every field of the contract goes through one of
  // them, so the order of calls is the order in which fields reach the writer.
  void t(std::string_view k, std::string_view v, int max, bool obr) { w_.GerarCampo(Tp::T, k, 1, max, obr, Val(v)); }
  // A nonzero largura replaces the usual 1 passed ahead of max. Callers give it the same value as
  // max, as in 4 and 4 for the cargo nature, so both sizes agree and the field has a fixed width.
  // The cast gives Val one definite integer type on every platform.
  void i(std::string_view k, long long v, int max, bool obr, int largura = 0) {
    w_.GerarCampo(Tp::I, k, largura ? largura : 1, max, obr, Val(static_cast<std::int64_t>(v)));
  }
  void d2(std::string_view k, double v, int max, bool obr) { w_.GerarCampo(Tp::D2, k, 1, max, obr, Val(v)); }
  void d3(std::string_view k, double v, int max, bool obr) { w_.GerarCampo(Tp::D3, k, 1, max, obr, Val(v)); }
  // A flag travels as the number 1 or 0, so false is still passed on as a value, not as empty
  // text.
  void f(std::string_view k, bool v, bool obr) { w_.GerarCampo(Tp::F, k, 1, 1, obr, Val(v ? 1 : 0)); }
  void dt(std::string_view k, DateTime v, int max, bool obr) { w_.GerarCampo(Tp::DT, k, 1, max, obr, Val(v)); }

  // A party exists for this contract only if digitsOf leaves something of its document number; a
  // name or address alone does not count. The counts and the block writers share this test, which
  // keeps them in agreement.
  static bool presente(const TPessoa& p) { return !digitsOf(p.CpfOuCnpj).empty(); }
  // Eleven digits mean a CPF. Any other length, not just the 14 digits of a CNPJ, takes the
  // company branch in the callers.
  static bool cpf(const TPessoa& p) { return digitsOf(p.CpfOuCnpj).size() == 11; }

  void favorecido(const TPessoa& p, int tipo);
  void documentos();
  void pessoaFiscal(std::size_t d, const TPessoa& p, int tipo);
  void rota();
  void pedagio();

  TCIOTW_Pamcard& w_;
  const TAdicionarOperacao& a_;
};

// Writes the whole contract in order. Each repeated group announces its quantity first and then
// its numbered entries, so a change to what a loop or block writer skips must also be made in the
// count before it.
void Contrato::gerar() {
  // favorecido increments this index and it belongs to the writer, so without the reset a second
  // contract on the same writer would continue the numbering of the first.
  w_.FIndiceFavorecido = 0;
  // Counts with the same test that favorecido uses to return early. With Contratado and Motorista
  // filled and Subcontratante empty, the quantity is 2 and the blocks are favorecido1 with tipo 1
  // and favorecido2 with tipo 3.
  int favorecidos = static_cast<int>(presente(a_.Contratado)) + static_cast<int>(presente(a_.Subcontratante)) +
                    static_cast<int>(presente(a_.Motorista));
  i("viagem.favorecido.qtde", favorecidos, 2, true);
  favorecido(a_.Contratado, 1);
  favorecido(a_.Subcontratante, 2);
  favorecido(a_.Motorista, 3);
  t("viagem.contrato.numero", a_.CodigoIdentificacaoOperacaoPrincipal, 30, false);
  t("viagem.id.cliente", a_.IdOperacaoCliente, 18, true);
  dt("viagem.data.partida", a_.DataInicioViagem, 10, true);
  dt("viagem.data.termino", a_.DataFimViagem, 10, true);

  t("viagem.veiculo.categoria", a_.VeiculoCategoria, 3, true);
  t("viagem.veiculo.categoria.eixo.suspenso", a_.VeiculoCategoriaEixoSuspenso, 2, false);
  f("viagem.veiculo.altodesempenho.indicador", a_.AltoDesempenho, true);
  i("viagem.veiculo.qtde", static_cast<long long>(a_.Veiculos.Count()), 1, true);
  // Keys are numbered from 1, so n starts at 0 and is raised before use. The same variable serves
  // the freight items, instalments and discount bands further down, and must be set back to 0
  // before each of those loops.
  std::size_t n = 0;
  for (const auto& v : a_.Veiculos) {
    ++n;
    // Stripping the separator lets a plate such as "ABC-1234" fit the limit of 7 characters.
    t(numerar("viagem.veiculo%d.placa", n), letrasEDigitos(v.Placa()), 7, true);
    t(numerar("viagem.veiculo%d.rntrc", n), digitsOf(v.RNTRC), 8, false);
  }

  // The distance comes from the first trip only, and the guard keeps Items(0) from being read on
  // an empty list. Without trips this key and all the documents are left out, while route and
  // tolls are still written.
  if (a_.Viagens.Count() > 0) i("viagem.distancia.km", a_.Viagens.Items(0).DistanciaPercorrida, 10, true);
  i("viagem.carga.tipo", inteiro32(TpTipoCargaToStr(a_.CodigoTipoCarga)), 2, true);
  i("viagem.carga.natureza", a_.CodigoNCMNaturezaCarga, 4, true, 4);
  d2("viagem.carga.peso", a_.PesoCarga, 7, true);
  i("viagem.carga.perfil.id", a_.CargaPerfilId, 1, false);
  d2("viagem.carga.valorunitario", a_.CargaValorUnitario, 11, false);
  f("viagem.carga.destinacaocomercial.indicador", a_.DestinacaoComercial, false);

  if (a_.Viagens.Count() > 0) documentos();
  rota();
  pedagio();

  const auto& fr = a_.Frete;
  d2("viagem.frete.valor.bruto", fr.ValorBruto, 10, true);
  i("viagem.frete.item.qtde", static_cast<long long>(fr.Itens.Count()), 2, true);
  n = 0;
  for (const auto& it : fr.Itens) {
    ++n;
    i(numerar("viagem.frete.item%d.tipo", n), it.Tipo, 3, true);
    i(numerar("viagem.frete.item%d.tarifa.quantidade", n), it.TarifaQuantidade, 2, true);
    d2(numerar("viagem.frete.item%d.valor", n), it.Valor, 19, true);
  }

  i("viagem.parcela.qtde", static_cast<long long>(a_.Parcelas.Count()), 10, false);
  n = 0;
  for (const auto& p : a_.Parcelas) {
    ++n;
    dt(numerar("viagem.parcela%d.data", n), p.Data, 10, true);
    i(numerar("viagem.parcela%d.efetivacao.tipo", n), p.EfetivacaoTipo, 2, true);
    i(numerar("viagem.parcela%d.favorecido.tipo.id", n), p.FavorecidoTipoId, 2, true);
    t(numerar("viagem.parcela%d.numero.cliente", n), p.NumeroCliente, 18, true);
    i(numerar("viagem.parcela%d.status.id", n), p.StatusId, 2, true);
    // Unlike the other codes of the instalment, this one goes as text. std::to_string never yields
    // an empty string, so a subtype of 0 is passed as "0".
    t(numerar("viagem.parcela%d.subtipo", n), std::to_string(p.Subtipo), 2, true);
    d2(numerar("viagem.parcela%d.valor", n), p.Valor, 11, true);
  }

  const auto& q = a_.Quitacao;
  // False is passed as empty text rather than as a negative letter, with obr false. The ressalva
  // flag below follows the same pattern, unlike the flags that go through f as 1 or 0.
  t("viagem.quitacao.indicador", q.Indicador ? "S" : "", 1, false);
  i("viagem.quitacao.origem.pagamento", q.OrigemPagamento, 2, false);
  i("viagem.quitacao.prazo", q.Prazo, 2, false);
  t("viagem.quitacao.entrega.ressalva", q.EntregaRessalva ? "S" : "", 1, false);
  i("viagem.quitacao.desconto.tipo", q.DescontoTipo, 1, false);
  d2("viagem.quitacao.desconto.tolerancia", q.DescontoTolerancia, 3, false);
  i("viagem.quitacao.desconto.faixa.qtde", static_cast<long long>(q.DescontoFaixas.Count()), 9, false);
  n = 0;
  for (const auto& fx : q.DescontoFaixas) {
    ++n;
    d3(numerar("viagem.quitacao.desconto.faixa%d.ate", n), fx.Ate, 9, true);
    d2(numerar("viagem.quitacao.desconto.faixa%d.percentual", n), fx.Percentual, 3, true);
  }

  i("viagem.diferencafrete.credito", a_.DiferencaFreteCredito ? 1 : 0, 1, false);
  i("viagem.diferencafrete.debito", a_.DiferencaFreteDebito ? 1 : 0, 1, false);
  d2("viagem.diferencafrete.tarifamotorista", a_.DiferencaFreteTarifaMotorista, 11, false);
  t("viagem.comprovacao.observacao", a_.ComprovacaoObservacao, 4000, false);
  f("viagem.retorno.frete.indicador", a_.FreteRetorno, false);
  t("viagem.retorno.cep", digitsOf(a_.CepRetorno), 8, false);
  i("viagem.retorno.distancia.km", a_.DistanciaRetorno, 10, false);
  // The issuer's three keys are written together or not at all, depending on whether it has a
  // document number.
  if (presente(a_.CiotEmissor)) {
    t("viagem.ciot.emissor.cliente.documento.tipo", cpf(a_.CiotEmissor) ? "2" : "1", 1, false);
    t("viagem.ciot.emissor.cliente.documento.numero", a_.CiotEmissor.CpfOuCnpj, 14, false);
    t("viagem.ciot.emissor.cliente.nome", a_.CiotEmissor.NomeOuRazaoSocial, 60, false);
  }
  i("viagem.contratacao.tipo", a_.ContratacaoTipo, 1, false);
}

// Writes one favoured party under the next free number. An absent party returns before the index
// moves, so the numbering has no gaps; tipo carries the role, since the number alone does not
// reveal it.
void Contrato::favorecido(const TPessoa& p, int tipo) {
  if (!presente(p)) return;
  const std::size_t n = static_cast<std::size_t>(++w_.FIndiceFavorecido);
  const bool ehCpf = cpf(p);
  auto k = [&](std::string_view sufixo) { return chave("viagem.favorecido", n, sufixo); };
  i(k(".tipo"), tipo, 1, true);
  // The quantity must match the document blocks below: 1 and 2 are written for everyone, 3 and 4
  // only for a CPF. Adding or removing a block means changing this number too.
  i(k(".documento.qtde"), ehCpf ? 4 : 2, 1, true);
  i(k(".documento1.tipo"), ehCpf ? 2 : 1, 1, true);
  t(k(".documento1.numero"), digitsOf(p.CpfOuCnpj), 30, true);
  // The second document is the RNTRC in both cases; only its type code depends on the holder, 5
  // for a CPF and 6 otherwise.
  i(k(".documento2.tipo"), ehCpf ? 5 : 6, 1, false);
  t(k(".documento2.numero"), digitsOf(p.RNTRC), 30, false);
  if (ehCpf) {
    i(k(".documento3.tipo"), 3, 1, false);
    t(k(".documento3.numero"), digitsOf(p.Rg), 30, false);
    t(k(".documento3.uf"), p.RgUf, 2, false);
    i(k(".documento4.tipo"), 7, 1, false);
    t(k(".documento4.numero"), digitsOf(p.PISPASEP), 30, false);
  }
  t(k(".nome"), p.NomeOuRazaoSocial, 40, true);
  dt(k(".data.nascimento"), p.DataNascimento, 10, false);
  const auto& e = p.Endereco;
  t(k(".endereco.logradouro"), e.Rua, 40, true);
  t(k(".endereco.numero"), e.Numero, 5, true);
  t(k(".endereco.bairro"), e.Bairro, 30, true);
  t(k(".endereco.complemento"), e.Complemento, 15, true);
  t(k(".endereco.cep"), digitsOf(e.CEP), 8, true);
  i(k(".endereco.cidade.ibge"), e.CodigoMunicipio, 7, false);
  t(k(".endereco.pais"), e.xPais, 30, false);
  t(k(".endereco.uf"), e.Uf, 2, false);
  t(k(".endereco.cidade"), e.xMunicipio, 30, false);
  i(k(".endereco.propriedade.tipo.id"), e.PropriedadeTipoId, 2, false);
  t(k(".endereco.reside.desde"), e.ResideDesde, 7, false);
  // Area code and number use a largura equal to their max. The landline fields are passed with obr
  // true, the mobile ones below with obr false.
  i(k(".telefone.ddd"), p.Telefones.Fixo.DDD, 3, true, 3);
  i(k(".telefone.numero"), p.Telefones.Fixo.Numero, 8, true, 8);
  i(k(".celular.operadora.id"), p.Telefones.Celular.OperadoraId, 2, false);
  i(k(".celular.ddd"), p.Telefones.Celular.DDD, 3, false, 3);
  i(k(".celular.numero"), p.Telefones.Celular.Numero, 9, false, 9);
  t(k(".email"), p.EMail, 40, false);
  t(k(".sexo"), p.Sexo, 1, false);
  // The operator's nationality code is one digit: a longer code (such as the
  // country code 1058) is left out instead of refusing the whole contract.
  if (p.NacionalidadeId >= 0 && p.NacionalidadeId <= 9) i(k(".nacionalidade.id"), p.NacionalidadeId, 1, false);
  i(k(".naturalidade.ibge"), p.NaturalidadeIbge, 9, false);
  t(k(".meio.pagamento"), std::to_string(p.MeioPagamentoId), 1, false);
  t(k(".consumo.responsavel.cpf"), digitsOf(p.ConsumoResponsavelCpf), 11, false);
  t(k(".consumo.responsavel.nome"), p.ConsumoResponsavelNome, 50, false);
  const auto& b = p.InformacoesBancarias;
  t(k(".conta.banco"), b.InstituicaoBancaria, 4, false);
  t(k(".conta.agencia"), b.Agencia, 10, false);
  t(k(".conta.agencia.digito"), b.DigitoAgencia, 1, false);
  t(k(".conta.numero"), b.Conta, 20, false);
  i(k(".conta.tipo"), TpTipoContaToInt(b.TipoConta), 2, false);
  t(k(".cartao.numero"), b.Cartao.Numero, 16, false);
  t(k(".empresa.nome"), b.Cartao.EmpresaNome, 50, false);
  t(k(".empresa.cnpj"), b.Cartao.EmpresaCNPJ, 14, false);
  t(k(".empresa.rntrc"), digitsOf(b.Cartao.EmpresaRNTRC), 8, false);
  i(k(".escolaridade"), p.Escolaridade, 2, false);
  i(k(".qualificacao"), p.Qualificacao, 2, false);
  i(k(".estado.civil"), p.EstadoCivil, 2, false);
  t(k(".nome.mae"), p.NomeMae, 60, false);
  i(k(".numDependentes"), p.NumDependentes, 2, false);
}

// Covers the notes of the first trip only and reads Items(0) unconditionally, so the caller must
// first check that a trip exists, as gerar does.
void Contrato::documentos() {
  const auto& notas = a_.Viagens.Items(0).NotasFiscais;
  i("viagem.documento.qtde", static_cast<long long>(notas.Count()), 10, true);
  std::size_t d = 0;
  for (const auto& nf : notas) {
    ++d;
    // Fiscal parties are numbered afresh inside each document; without this reset the second note
    // would not start at pessoafiscal1.
    w_.FIndicePessoaFiscal = 0;
    auto k = [&](std::string_view sufixo) { return chave("viagem.documento", d, sufixo); };
    i(k(".tipo"), inteiro32(TpTipoDocumentoPamcardToStr(nf.TipoDocumentoPamcard)), 2, true);
    t(k(".numero"), nf.Numero, 30, true);
    t(k(".serie"), nf.Serie, 5, false);
    d2(k(".quantidade"), nf.QuantidadeDaMercadoriaNoEmbarque, 9, false);
    t(k(".especie"), nf.Especie, 15, false);
    d3(k(".cubagem"), nf.Cubagem, 7, false);
    i(k(".natureza"), nf.CodigoNCMNaturezaCarga, 4, false, 4);
    d2(k(".peso"), nf.Peso, 7, false);
    d2(k(".mercadoria.valor"), nf.ValorTotal, 19, false);
    t(k(".chaveacesso"), nf.ChaveAcesso, 46, false);
    // Uses the same test as pessoaFiscal's early return, so the quantity equals the number of
    // blocks that follow.
    int partes = static_cast<int>(presente(nf.Remetente)) + static_cast<int>(presente(nf.Destinatario)) +
                 static_cast<int>(presente(nf.Consignatario));
    i(k(".pessoafiscal.qtde"), partes, 2, true);
    pessoaFiscal(d, nf.Remetente, 1);
    pessoaFiscal(d, nf.Destinatario, 2);
    pessoaFiscal(d, nf.Consignatario, 3);
  }
}

// Writes one fiscal party of document d, numbered like favorecido: absent parties use up no
// number, and tipo keeps the role. A note with only Destinatario filled gets pessoafiscal1 with
// tipo 2.
void Contrato::pessoaFiscal(std::size_t d, const TPessoa& p, int tipo) {
  if (!presente(p)) return;
  const std::size_t n = static_cast<std::size_t>(++w_.FIndicePessoaFiscal);
  // Two numbers go into this key, the document and the party. With d as 2 and n as 1, ".nome"
  // gives "viagem.documento2.pessoafiscal1.nome".
  auto k = [&](std::string_view sufixo) {
    return chave("viagem.documento", d, ".pessoafiscal") + std::to_string(n) + std::string(sufixo);
  };
  i(k(".tipo"), tipo, 1, true);
  i(k(".codigo"), p.CodigoNaIntegradora, 10, false);
  // A nonzero integrator code is enough to identify the party, so its document, name and address
  // are left out. With code 0 the full details follow.
  if (p.CodigoNaIntegradora != 0) return;
  i(k(".documento.tipo"), cpf(p) ? 2 : 1, 1, true);
  t(k(".documento.numero"), digitsOf(p.CpfOuCnpj), 20, true);
  t(k(".nome"), p.NomeOuRazaoSocial, 40, true);
  t(k(".endereco.logradouro"), p.Endereco.Rua, 40, true);
  t(k(".endereco.numero"), p.Endereco.Numero, 5, true);
  t(k(".endereco.complemento"), p.Endereco.Complemento, 15, false);
  t(k(".endereco.bairro"), p.Endereco.Bairro, 30, true);
  i(k(".endereco.cidade.ibge"), p.Endereco.CodigoMunicipio, 7, false);
  t(k(".endereco.cep"), digitsOf(p.Endereco.CEP), 8, false);
}

void Contrato::rota() {
  const auto& r = a_.Rota;
  i("viagem.rota.id", r.Id, 10, false);
  t("viagem.rota.nome", r.Nome, 50, false);
  i("viagem.origem.cidade.ibge", r.OrigemCidadeIbge, 7, false);
  t("viagem.origem.cidade.latitude", r.OrigemCidadeLatitude, 10, false);
  t("viagem.origem.cidade.longitude", r.OrigemCidadeLongitude, 10, false);
  t("viagem.origem.cidade.cep", digitsOf(r.OrigemCidadeCep), 8, false);
  f("viagem.origem.eixo.indicador", r.OrigemEixoSuspenso, true);
  i("viagem.destino.cidade.ibge", r.DestinoCidadeIbge, 7, false);
  t("viagem.destino.cidade.latitude", r.DestinoCidadeLatitude, 10, false);
  t("viagem.destino.cidade.longitude", r.DestinoCidadeLongitude, 10, false);
  t("viagem.destino.cidade.cep", digitsOf(r.DestinoCidadeCep), 8, false);
  f("viagem.destino.eixo.indicador", r.DestinoEixoSuspenso, true);
  i("viagem.ponto.qtde", static_cast<long long>(r.Pontos.Count()), 10, false);
  std::size_t n = 0;
  for (const auto& p : r.Pontos) {
    ++n;
    t(numerar("viagem.ponto%d.pais.nome", n), p.PaisNome, 50, false);
    t(numerar("viagem.ponto%d.estado.nome", n), p.EstadoNome, 50, false);
    t(numerar("viagem.ponto%d.cidade.nome", n), p.CidadeNome, 50, false);
    i(numerar("viagem.ponto%d.cidade.ibge", n), p.CidadeIbge, 7, false);
    t(numerar("viagem.ponto%d.cidade.cep", n), digitsOf(p.CidadeCep), 8, false);
    t(numerar("viagem.ponto%d.cidade.latitude", n), p.CidadeLatitude, 10, false);
    t(numerar("viagem.ponto%d.cidade.longitude", n), p.CidadeLongitude, 10, false);
    f(numerar("viagem.ponto%d.eixo.indicador", n), p.EixoSuspenso, true);
  }
  f("viagem.obter.postos", r.ObterPostos, false);
  f("viagem.obter.uf", r.ObterUf, false);
}

void Contrato::pedagio() {
  const auto& p = a_.Pedagio;
  t("viagem.pedagio.cartao.numero", p.CartaoNumero, 16, false);
  f("viagem.pedagio.idavolta", p.IdaVolta, false);
  f("viagem.pedagio.obter.praca", p.ObterPraca, false);
  f("viagem.pedagio.roteirizar", p.Roteirizar, false);
  i("viagem.pedagio.solucao.id", p.SolucaoId, 1, false);
  i("viagem.pedagio.status.id", p.StatusId, 2, false);
  d2("viagem.pedagio.valor", p.Valor, 10, false);
  i("viagem.pedagio.tag.emissor.id", p.TagEmissorId, 4, false);
  // Fixed at 1; nothing in the operation's toll data changes it, not even Roteirizar being false.
  i("viagem.pedagio.roteirizar.tipo", 1, 1, false);
  i("viagem.pedagio.caminho", p.Caminho, 1, false);
  i("viagem.pedagio.praca.qtde", static_cast<long long>(p.Pracas.Count()), 2, false);
  std::size_t n = 0;
  for (const auto& pr : p.Pracas) {
    ++n;
    i(numerar("viagem.pedagio.praca%d.id", n), pr.Id, 5, false);
    d2(numerar("viagem.pedagio.praca%d.valor", n), pr.Valor, 10, false);
  }
}

}  // namespace

// The entry point to the class above, which is local to this file. The temporary lives until the
// end of the statement, so its references to w and a stay valid throughout gerar.
void escreverContratoPamcard(TCIOTW_Pamcard& w, const TAdicionarOperacao& a) { Contrato(w, a).gerar(); }

}  // namespace orvane::dfe::ciot
